#include "editors/GridEditorPickListTable.h"

#include <QStringList>

#include "platform/core/Variant.h"
#include "platform/db/Field.h"
#include "shared/modAdoUtilities.h"

GridEditorPickListTable::~GridEditorPickListTable()
{
    try {
        modAdoUtilities::ReleaseRecordset(m_rows);
    } catch (...) {
    }
}

void GridEditorPickListTable::SetTable(const QString& table)
{
    m_table = table;
    m_stale = true;
}

void GridEditorPickListTable::SetDistinct(bool v)
{
    if (v == m_distinct)
        return;
    m_distinct = v;
    m_stale = true;
}

void GridEditorPickListTable::SetReturnField(const QString& v)
{
    if (v == m_returnField)
        return;
    m_returnField = v;
    if (m_boundField.isEmpty())
        m_boundField = v;
}

QString GridEditorPickListTable::Filter(int index) const
{
    if (index < 0 || m_filters.isEmpty())
        return QString();
    const QStringList parts = m_filters.split(QLatin1Char('|'));
    return index < parts.size() ? parts.at(index) : QString();
}

bool GridEditorPickListTable::IsRunMode() const
{
    try {
        return m_runMode ? m_runMode() : true;
    } catch (...) {
        return false;
    }
}

QString GridEditorPickListTable::Statement(bool distinct) const
{
    QStringList conditions;
    for (int i = 0;; ++i) {
        const QString f = Filter(i);
        if (f.isEmpty())
            break;
        conditions << f;
    }
    QString sql = (distinct ? QStringLiteral("select distinct * from ") : QStringLiteral("select * from ")) + m_table;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return sql;
}

bool GridEditorPickListTable::RowsOpen() const
{
    try {
        return m_rows && m_rows->State() == db::adStateOpen;
    } catch (...) {
        return false;
    }
}

bool GridEditorPickListTable::HasCurrentRow() const
{
    try {
        return RowsOpen() && !m_rows->IsEOF() && !m_rows->IsBOF();
    } catch (...) {
        return false;
    }
}

void GridEditorPickListTable::InitTable()
{
    if (!IsRunMode())
        return;
    if (m_table.isEmpty()) {
        // Rows handed in by the host are the list as they stand.
        m_stale = !m_rows;
        return;
    }
    try {
        modAdoUtilities::ReleaseRecordset(m_rows);
    } catch (...) {
        m_rows.reset();
    }
    m_rows = modAdoUtilities::NewRecordset();
    m_lastError.clear();
    const auto open = [this](const QString& sql) {
        try {
            m_rows->Open(sql, m_connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        } catch (const std::exception& e) {
            m_lastError = QString::fromUtf8(e.what());
        } catch (...) {
            m_lastError = QStringLiteral("The rows could not be read.");
        }
    };
    if (m_distinct)
        open(Statement(true));
    if (!RowsOpen())
        open(Statement(false));
    if (RowsOpen())
        m_lastError.clear();
    else if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("The rows could not be read.");
    m_stale = false;
}

void GridEditorPickListTable::EnsureTable()
{
    if (!m_rows || m_stale || !RowsOpen())
        InitTable();
}

void GridEditorPickListTable::RefreshTable()
{
    try {
        if (RowsOpen())
            m_rows->Requery();
    } catch (...) {
    }
}

RecordsetPtr GridEditorPickListTable::DataRecordSet()
{
    EnsureTable();
    return m_rows;
}

bool GridEditorPickListTable::FindInTable(const QString& field, const QString& text)
{
    try {
        EnsureTable();
        if (!RowsOpen())
            return false;
        const QString t = text.isEmpty() ? QStringLiteral(" ") : text;
        m_rows->MoveFirst();
        m_rows->Find(field + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(Variant(t)));
        return !m_rows->IsEOF();
    } catch (...) {
        return false;
    }
}

bool GridEditorPickListTable::CurrentValue(const QString& field, QString& out) const
{
    try {
        if (!HasCurrentRow())
            return false;
        const Variant v = m_rows->Fields(field).Value();
        out = (IsNull(v) || IsEmpty(v)) ? QString() : CStr(v);
        return true;
    } catch (...) {
        return false;
    }
}

QString GridEditorPickListTable::GetValueByFieldName(const QString& field)
{
    if (!IsRunMode())
        return QString();
    try {
        EnsureTable();
    } catch (...) {
    }
    if (field.isEmpty())
        return QString();
    QString out;
    return CurrentValue(field, out) ? out : QString();
}

QString GridEditorPickListTable::Lookup(const QString& text, const QString& from, const QString& to)
{
    if (!IsRunMode() || m_loading)
        return text;
    try {
        EnsureTable();
    } catch (...) {
    }
    if (text.isEmpty())
        return QString();
    QString current;
    if (CurrentValue(from, current) && current == text)
        return GetValueByFieldName(to);
    if (FindInTable(from, text))
        return GetValueByFieldName(to);
    return QString();
}

QString GridEditorPickListTable::GetBoundValue(const QString& text)
{
    return Lookup(text, m_returnField, m_boundField);
}

QString GridEditorPickListTable::GetReturnValue(const QString& value)
{
    return Lookup(value, m_boundField, m_returnField);
}

bool GridEditorPickListTable::InPickList(const QString& text, bool allowBlank, QString& ErrMsg)
{
    ErrMsg.clear();
    if (!IsRunMode())
        return true;
    if (text.trimmed().isEmpty()) {
        if (allowBlank)
            return true;
        ErrMsg = QStringLiteral("May Not Be Blank");
        return false;
    }
    try {
        EnsureTable();
    } catch (...) {
    }
    // Rows that cannot be read admit nothing: the user learns why instead of storing an
    // unchecked value.
    if (!RowsOpen()) {
        ErrMsg = QStringLiteral("The list could not be read") +
                 (m_lastError.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + m_lastError);
        return false;
    }
    bool found = false;
    if (HasCurrentRow()) {
        QString current;
        if (!CurrentValue(m_returnField, current)) {
            ErrMsg = QStringLiteral("The list has no column ") + m_returnField + QLatin1Char('.');
            return false;
        }
        found = current == text;
    }
    if (!found)
        found = FindInTable(m_returnField, text);
    if (!found)
        ErrMsg = QStringLiteral("Not in valid list");
    return found;
}
