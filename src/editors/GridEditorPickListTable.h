#pragma once
// The rows behind a grid-editor pick list: every column of one table (optionally distinct,
// narrowed by "|"-separated conditions of the dictionary), and the two lookups between the text
// a user sees (the return field) and the value an item stores (the bound field). Typed text
// reaches SQL only as a literal, and is matched whole: a text longer than its column matches
// nothing rather than a row the user did not type.
#include <QString>
#include <functional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class GridEditorPickListTable
{
public:
    GridEditorPickListTable() = default;
    ~GridEditorPickListTable();
    GridEditorPickListTable(const GridEditorPickListTable&) = delete;
    GridEditorPickListTable& operator=(const GridEditorPickListTable&) = delete;

    QString Table() const { return m_table; }
    void SetTable(const QString& table);  // always marks the rows stale
    QString Filters() const { return m_filters; }
    void SetFilters(const QString& v) { m_filters = v; }  // takes effect at the next reopening
    // Part `index` of Filters (from 0); empty beyond the last one.
    QString Filter(int index) const;
    bool Distinct() const { return m_distinct; }
    void SetDistinct(bool v);
    QString ReturnField() const { return m_returnField; }
    void SetReturnField(const QString& v);  // an empty bound field follows it
    QString BoundField() const { return m_boundField; }
    void SetBoundField(const QString& v) { m_boundField = v; }
    ConnectionPtr DbConnection() const { return m_connection; }
    void SetDbConnection(const ConnectionPtr& c) { m_connection = c; }

    // Whether the host runs (no rows while it is being designed), and whether it is reading its
    // stored properties (lookups hand their input back then).
    void SetRunModeProvider(std::function<bool()> f) { m_runMode = std::move(f); }
    bool IsRunMode() const;
    void SetLoading(bool v) { m_loading = v; }

    // The statement of the rows; the distinct form when asked for.
    QString Statement(bool distinct) const;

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
    QString LastError() const { return m_lastError; }

    // Moves to the first row whose field equals the whole text (an empty text is one blank).
    bool FindInTable(const QString& field, const QString& text);
    QString GetValueByFieldName(const QString& field);
    QString GetBoundValue(const QString& text);
    QString GetReturnValue(const QString& value);
    // Whether the text is a return value of the rows; rows that cannot be read admit nothing.
    bool InPickList(const QString& text, bool allowBlank, QString& ErrMsg);

private:
    QString Lookup(const QString& text, const QString& from, const QString& to);
    // The current row's value of field as text (Null as empty); false when it cannot be read.
    bool CurrentValue(const QString& field, QString& out) const;

    QString m_table;
    QString m_filters;
    bool m_distinct = false;
    QString m_returnField;
    QString m_boundField;
    ConnectionPtr m_connection;
    RecordsetPtr m_rows;
    bool m_stale = true;
    bool m_loading = false;
    QString m_lastError;
    std::function<bool()> m_runMode;
};
