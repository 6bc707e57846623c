#pragma once
// The results of a query without their window: the display SELECT over the record type's top
// table with the columns of its list view, and the SqlKey of a result row from its key values.
//
// A window that shows many rows reads them in two steps: KeySql gives the keys of every row
// found, in display order (cheap, so the count and the highlight keys are known at once);
// RowsSql gives the shown columns of a chosen set of those rows when they come into view.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "editors/GridEditorListView.h"
#include "platform/db/Connection.h"
#include "platform/core/Variant.h"

class QueryBuilderCore;
class clsGeoselectData;

namespace QueryResults {

// The parts of the display SELECT of one query over one record type.
struct DisplayQuery {
    QString table;                               // the record type's top table, aliased v1
    QStringList keyFields, keyTypes;             // its key fields and their ADO types, by field name
    QList<GridEditorListView::Column> columns;   // the list view, in display order
    QStringList items;                           // one select item per column
    QString where;                               // the builder's condition, may be empty
    QStringList order;                           // the ORDER BY items, may be empty

    // The display statement: the list view's columns of every row found, in display order.
    QString Sql() const;
    // The key fields of the same rows in the same order (the key fields break ties, so the order
    // is the same on every run).
    QString KeySql() const;
    // The shown columns, followed by the key fields as KeyAlias(i), of the rows whose key values
    // are given (one list per row, in keyFields order). Values go in as literals of their types.
    // The record classification columns are left Null here: ClassSql reads them.
    QString RowsSql(const QList<QList<Variant>>& keys) const;
    // True for a column that shows the highest classification of the record's fields.
    bool IsRecordClass(int column) const;
    // The highest classification of the fields of each record whose SqlKey is given: rows of
    // (LogicalRecordSqlKey, class), none for a record without classified fields (class 0). One
    // pass over Field_Supp for many records, where the display statement asks once per record.
    QString ClassSql(const QStringList& sqlKeys) const;
    // RowsSql's columns of every row found, in no order (the rows are placed by their keys): one
    // pass for a search or an output that reads the whole result, where a statement per run of
    // keys costs several times more.
    QString AllRowsSql() const;
    // ClassSql's rows for every record of the kind (a superset of those the query finds).
    QString AllClassSql() const;
    static QString KeyAlias(int i);
    // The items of RowsSql and AllRowsSql: the shown columns, classes Null, then the key fields.
    QStringList RowItems() const;
};

// The geo-select of one geographic condition into its hit table ("TmpMapQuery" followed by the
// condition's index): True when the table was made; False with the reason in error.
using GeoSelectFunction = std::function<bool(const ConnectionPtr& connection, const clsGeoselectData& selection,
                                             const QString& table, QString& error)>;
// The geo-select of the map window's hidden use, without a window.
bool GeoSelectOnMap(const ConnectionPtr& connection, const clsGeoselectData& selection, const QString& table,
                    QString& error);

// Prepares the display SELECT of the builder's query over the record type. False, with the reason
// in error, when the query cannot be written safely. Each geographic condition is selected on the
// map's layers (geoSelect, GeoSelectOnMap when empty) into its hit table, whose LocationIDs then
// stand in the statement as a list of numbers: the table is dropped before this returns, so the
// statement stays true while the results are shown and no other run on the connection meets it.
bool PrepareDisplayQuery(QueryBuilderCore& builder, const QString& logicalRecord, DisplayQuery& query,
                         QString& error, const GeoSelectFunction& geoSelect = {});

// The display SELECT of the builder's query over the record type, to be read: geographic
// conditions name their hit tables and are not run. Empty, with the reason in error, when the
// query cannot be written safely.
QString BuildDisplaySql(QueryBuilderCore& builder, const QString& logicalRecord, QString& error);

// The SqlKey of a row from its key values, the key fields' names and ADO types in the same order.
QString RowSqlKey(const QStringList& keyFields, const QStringList& keyTypes, const QList<Variant>& values);

} // namespace QueryResults
