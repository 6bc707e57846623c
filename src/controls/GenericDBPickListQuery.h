#pragma once
// The row source of the database pick list: builds and opens the query of a table's rows, and
// translates between the text a user sees (the return column) and the stored value (the bound
// column). The table and filter texts come from the dictionary; every value a user typed reaches
// SQL only as a literal (modAdoUtilities::SqlLiteral).
#include <QString>
#include <functional>

#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"

class GenericDBPickListQuery
{
public:
    GenericDBPickListQuery() = default;
    ~GenericDBPickListQuery();
    GenericDBPickListQuery(const GenericDBPickListQuery&) = delete;
    GenericDBPickListQuery& operator=(const GenericDBPickListQuery&) = delete;

    // Element i of a "|"-separated list; past the end, the empty text.
    static QString ListElement(const QString& list, int index);

    QString Table() const { return m_table; }
    void SetTable(const QString& table);  // always marks the query stale
    QString DisplayFields() const { return m_displayFields; }
    void SetDisplayFields(const QString& v) { m_displayFields = v; }
    QString Filters() const { return m_filters; }
    void SetFilters(const QString& v) { m_filters = v; }
    bool Distinct() const { return m_distinct; }
    void SetDistinct(bool v);
    QString ReturnField() const { return m_returnField; }
    void SetReturnField(const QString& v);  // an empty bound column follows it
    QString BoundField() const { return m_boundField; }
    void SetBoundField(const QString& v) { m_boundField = v; }
    ConnectionPtr DbConnection() const { return m_connection; }
    void SetDbConnection(const ConnectionPtr& c) { m_connection = c; }

    QString DisplayField(int index) const { return ListElement(m_displayFields, index); }
    QString Filter(int index) const { return ListElement(m_filters, index); }

    // Whether the host runs (no query while it is being designed), and whether stored
    // properties are being read (no lookups then).
    void SetUserModeProvider(std::function<bool()> f) { m_userMode = std::move(f); }
    void SetReading(bool v) { m_reading = v; }
    bool IsUserMode() const;

    // The statement the first attempt runs, for the table and lists as they stand.
    QString SourceText() const;
    QString FieldListText() const;

    void InitTable();
    void RefreshTable();
    void EnsureTable();
    RecordsetPtr DataRecordSet();          // ensures the rows first
    RecordsetPtr HeldRecordSet() const { return m_rows; }
    void SetDataRecordSet(const RecordsetPtr& rows) { m_rows = rows; }
    bool Stale() const { return m_stale; }
    bool RowsOpen() const;
    // Why the rows could not be read (empty when they could).
    QString LastError() const { return m_lastError; }

    QString GetBoundValue(const QString& text);
    QString GetReturnValue(const QString& text);
    QString GetValueByFieldName(const QString& field);
    // Tests text against the list; ErrMsg gets the reason when it is not in it.
    bool InPickList(const QString& text, bool allowBlank, QString& ErrMsg);
    bool FindRow(const QString& field, const QString& value);

private:
    QString lookup(const QString& text, const QString& from, const QString& to);
    // The current row's value of field; false when the row or field cannot be read.
    bool currentValue(const QString& field, QString& out) const;

    QString m_table;
    QString m_displayFields;
    QString m_filters;
    bool m_distinct = true;
    QString m_returnField;
    QString m_boundField;
    ConnectionPtr m_connection;
    RecordsetPtr m_rows;
    bool m_stale = true;
    bool m_reading = false;
    QString m_lastError;
    std::function<bool()> m_userMode;
};
