#pragma once
// The row sources of the pick lists: a table's rows (narrowed by "|"-separated conditions of the
// dictionary), and the lookups between the text a user sees (the return field) and the value an
// item stores (the bound field). Typed text reaches SQL only as a literal
// (modAdoUtilities::SqlLiteral), and is matched whole: a text longer than its column matches
// nothing rather than a row the user did not type.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"

// What every pick list's row source does; a kind of list names its statements and how its rows
// are opened.
class PickListRows
{
public:
    virtual ~PickListRows();
    PickListRows(const PickListRows&) = delete;
    PickListRows& operator=(const PickListRows&) = delete;

    // Element i of a "|"-separated list; past the end, the empty text.
    static QString ListElement(const QString& list, int index);

    QString Table() const { return m_table; }
    void SetTable(const QString& table);  // always marks the rows stale
    QString Filters() const { return m_filters; }
    void SetFilters(const QString& v) { m_filters = v; }  // takes effect at the next reopening
    QString Filter(int index) const { return ListElement(m_filters, index); }
    bool Distinct() const { return m_distinct; }
    void SetDistinct(bool v);
    QString ReturnField() const { return m_returnField; }
    void SetReturnField(const QString& v);  // an empty bound field follows it
    QString BoundField() const { return m_boundField; }
    // The column whose value is returned: an empty bound field is the return field (as the
    // dictionary's pick lists leave it).
    QString BoundColumn() const { return m_boundField.isEmpty() ? m_returnField : m_boundField; }
    void SetBoundField(const QString& v) { m_boundField = v; }
    ConnectionPtr DbConnection() const { return m_connection; }
    void SetDbConnection(const ConnectionPtr& c) { m_connection = c; }

    // Whether the host runs (no rows while it is being designed), and whether it is reading its
    // stored properties (lookups hand their input back then).
    void SetRunModeProvider(std::function<bool()> f) { m_runMode = std::move(f); }
    bool IsRunMode() const;
    void SetLoading(bool v) { m_loading = v; }

    void InitTable();
    void EnsureTable();
    void RefreshTable();
    void MarkStale() { m_stale = true; }
    bool Stale() const { return m_stale; }
    bool RowsOpen() const;
    // The rows, opened first when needed; the set form replaces the reference only.
    RecordsetPtr DataRecordSet();
    RecordsetPtr HeldRecordSet() const { return m_rows; }
    void SetDataRecordSet(const RecordsetPtr& rows) { m_rows = rows; }
    // Whether the rows sit on a row.
    bool HasCurrentRow() const;
    // Why the rows could not be read (empty when they could).
    QString LastError() const { return m_lastError; }

    // Moves to the first row whose field equals the whole value (an empty value is one blank).
    bool FindRow(const QString& field, const QString& value);
    QString GetValueByFieldName(const QString& field);
    QString GetBoundValue(const QString& text);
    QString GetReturnValue(const QString& value);
    // Whether the text is a return value of the rows; rows that cannot be read admit nothing.
    bool InPickList(const QString& text, bool allowBlank, QString& ErrMsg);

protected:
    explicit PickListRows(bool distinct) : m_distinct(distinct) {}
    // The statements tried in turn until one opens.
    virtual QStringList Statements() const = 0;
    virtual db::LockTypeEnum RowsLock() const { return db::adLockReadOnly; }
    // Whether a current row whose column cannot be read counts as the looked-up row.
    virtual bool UnreadableRowMatches() const { return false; }

private:
    QString Lookup(const QString& text, const QString& from, const QString& to);
    // The current row's value of field as text (Null as empty); false when it cannot be read.
    bool CurrentValue(const QString& field, QString& out) const;

    QString m_table;
    QString m_filters;
    bool m_distinct;
    QString m_returnField;
    QString m_boundField;
    ConnectionPtr m_connection;
    RecordsetPtr m_rows;
    bool m_stale = true;
    bool m_loading = false;
    QString m_lastError;
    std::function<bool()> m_runMode;
};

// The database pick list's rows: the display fields of a table, in their order, tried distinct
// and ordered first; opened for change, as the Choose Item dialog edits them.
class GenericDBPickListQuery : public PickListRows
{
public:
    GenericDBPickListQuery() : PickListRows(true) {}

    QString DisplayFields() const { return m_displayFields; }
    void SetDisplayFields(const QString& v) { m_displayFields = v; }
    QString DisplayField(int index) const { return ListElement(m_displayFields, index); }

    // The statement the first attempt runs, for the table and lists as they stand.
    QString SourceText() const;
    QString FieldListText() const;

protected:
    QStringList Statements() const override;
    db::LockTypeEnum RowsLock() const override { return db::adLockOptimistic; }
    bool UnreadableRowMatches() const override { return true; }

private:
    QString m_displayFields;
};
