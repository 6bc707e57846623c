#pragma once
// The list-view SELECT: one grid column per row of a dictionary list view, with the derived
// columns (local time, classes, coordinates, dictionary texts) computed by the database, so a
// listing is one query bound to the grid in one step.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class clsDD_Dsp;

namespace GridEditorListView {

struct Column {
    QString fieldName;
    QString headerName;
    QString colDataType;
    QString colFormat;
    QString colComboList;
    QString sort;
    bool hidden = false;         // a Null ColHidden reads as shown
    // False for a Null ColHidden: the grid editor selects nothing for such a row (its sort and
    // grouping still count); the picker and the table viewer show it.
    bool listed = true;
};

// A table or column name from the dictionary that may stand in a statement as it is: letters,
// digits and "_" only, not empty.
bool IsPlainName(const QString& name);
// The rows of DD_Dsp_ListView named `name`, in display order (none for an unknown name).
QList<Column> ReadListView(clsDD_Dsp& dd, const QString& name);
// The primary-key fields of a table and their ADO type names, in field-name order.
void KeyFields(clsDD_Dsp& dd, const QString& table, QStringList& names, QStringList& adoTypes);
// The same for a statement: False when the table has no key or a name is not plain.
bool PlainKeyFields(clsDD_Dsp& dd, const QString& table, QStringList& names, QStringList& adoTypes);

// SQL text expression of a row's SqlKey from its own key fields: 'A = ' & v1.A & ' and B = ' & v1.B.
// A field whose ADO type (same position in keyTypes) is text gets its value quoted as a literal.
QString KeyExpression(const QStringList& keyFields, const QStringList& keyTypes = {});

struct Query {
    QString table;
    QStringList keyFields;
    QStringList keyTypes;          // ADO type names of keyFields, where known
    QString languageCode = QStringLiteral("EN");
    int timeZoneBiasMinutes = 0;
    QString coordinateUnits;       // DisplayUnits of 'Geographic Coordinates'
    bool supportClassification = false;
    bool distinct = false;
    QString filterFields;          // "|"-separated conditions
    QString filter;
};

// One select item of a column by its data type (the plain field for other types).
QString SelectItem(const Column& column, const Query& query);
// The grid editor's listing statement.
QString GridEditorSelect(const QList<Column>& columns, const Query& query);
// Every column of the rows that listing selects, as stored.
QString StoredRowsSelect(const Query& query);
// The record picker's listing statement: every row yields its item, hidden or not; the class
// column only for the equipment and location records; `where` already gathered.
QString PickerSelect(const QList<Column>& columns, const Query& query, const QString& logicalRecord,
                     const QString& where);

// The preferred display units of geographic coordinates in the data database ("" when unset).
QString CoordinateUnits(const ConnectionPtr& data);

// The first part of a SqlKey: its field name, and its value (quotes removed, doubled quotes
// made single; a #date# as text; anything else as the number it begins with).
QString ExtractFieldNameFromSqlKey(const QString& sqlKey);
Variant ExtractValueFromSqlKey(const QString& sqlKey, int part = 1);

}  // namespace GridEditorListView
