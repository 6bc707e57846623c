#include "controls/GenericDBPickListQuery.h"

#include "platform/db/Enums.h"
#include "platform/db/Field.h"
#include "shared/modAdoUtilities.h"

PickListRows::~PickListRows()
{
    try {
        modAdoUtilities::ReleaseRecordset(m_rows);
    } catch (...) {
    }
}

QString PickListRows::ListElement(const QString& list, int index)
{
    if (index < 0)
        return QString();
    const QStringList parts = list.split(QLatin1Char('|'));
    return index < parts.size() ? parts.at(index) : QString();
}

void PickListRows::SetTable(const QString& table)
{
    m_table = table;
    m_stale = true;
}

void PickListRows::SetDistinct(bool v)
{
    if (v != m_distinct)
        m_stale = true;
    m_distinct = v;
}

void PickListRows::SetReturnField(const QString& v)
{
    if (m_boundField.isEmpty())
        m_boundField = v;
    m_returnField = v;
}

bool PickListRows::IsRunMode() const
{
    try {
        return m_runMode ? m_runMode() : true;
    } catch (...) {
        return false;
    }
}

bool PickListRows::RowsOpen() const
{
    try {
        return m_rows && m_rows->State() == db::adStateOpen;
    } catch (...) {
        return false;
    }
}

bool PickListRows::HasCurrentRow() const
{
    try {
        return RowsOpen() && !m_rows->IsEOF() && !m_rows->IsBOF();
    } catch (...) {
        return false;
    }
}

void PickListRows::InitTable()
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
    for (const QString& sql : Statements()) {
        if (RowsOpen())
            break;
        try {
            m_rows->Open(sql, m_connection, db::adOpenStatic, RowsLock(), db::adCmdText);
        } catch (const std::exception& e) {
            m_lastError = QString::fromUtf8(e.what());
        } catch (...) {
            m_lastError = QStringLiteral("The rows could not be read.");
        }
    }
    if (RowsOpen())
        m_lastError.clear();
    else if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("The rows could not be read.");
    m_stale = false;
}

void PickListRows::EnsureTable()
{
    if (!m_rows || m_stale || !RowsOpen())
        InitTable();
}

void PickListRows::RefreshTable()
{
    try {
        if (RowsOpen())
            m_rows->Requery();
    } catch (...) {
    }
}

RecordsetPtr PickListRows::DataRecordSet()
{
    EnsureTable();
    return m_rows;
}

bool PickListRows::FindRow(const QString& field, const QString& value)
{
    try {
        EnsureTable();
        if (!RowsOpen())
            return false;
        QString v = value.isEmpty() ? QStringLiteral(" ") : value;
        // A typed text longer than its column finds the row whose value is its start, as the
        // column would have stored it. Only text columns are cut: a number's size counts bytes.
        // The column's size is read whether or not the rows stand on one, so a search never
        // depends on where the last one ended.
        {
            const db::Field& f = m_rows->Fields(field);
            const int type = f.Type();
            const bool text = type == db::adChar || type == db::adWChar || type == db::adVarChar ||
                              type == db::adVarWChar || type == db::adLongVarWChar;
            if (text && f.DefinedSize() > 0 && v.size() > f.DefinedSize())
                v = v.left(f.DefinedSize());
        }
        m_rows->MoveFirst();
        m_rows->Find(field + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(Variant(v)));
        return !m_rows->IsEOF();
    } catch (...) {
        return false;
    }
}

bool PickListRows::CurrentValue(const QString& field, QString& out) const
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

QString PickListRows::GetValueByFieldName(const QString& field)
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

QString PickListRows::Lookup(const QString& text, const QString& from, const QString& to)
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
    const bool readable = CurrentValue(from, current);
    if (readable && current == text)
        return GetValueByFieldName(to);
    if (!readable && UnreadableRowMatches() && (HasCurrentRow() || !RowsOpen()))
        return GetValueByFieldName(to);
    if (FindRow(from, text))
        return GetValueByFieldName(to);
    return QString();
}

QString PickListRows::GetBoundValue(const QString& text)
{
    return Lookup(text, m_returnField, BoundColumn());
}

QString PickListRows::GetReturnValue(const QString& value)
{
    return Lookup(value, BoundColumn(), m_returnField);
}

bool PickListRows::InPickList(const QString& text, bool allowBlank, QString& ErrMsg)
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
    if (HasCurrentRow()) {
        QString current;
        if (!CurrentValue(m_returnField, current)) {
            ErrMsg = QStringLiteral("The list has no column ") + m_returnField + QLatin1Char('.');
            return false;
        }
        if (current == text)
            return true;
    }
    if (FindRow(m_returnField, text))
        return true;
    ErrMsg = QStringLiteral("Not in valid list");
    return false;
}

// ---- the database pick list's rows ---------------------------------------------------------------------

QString GenericDBPickListQuery::FieldListText() const
{
    QStringList fields;
    for (int i = 0;; ++i) {
        const QString f = DisplayField(i);
        if (f.isEmpty())
            break;
        fields << f;
    }
    return fields.join(QStringLiteral(", "));
}

QString GenericDBPickListQuery::SourceText() const
{
    QString s = FieldListText() + QStringLiteral(" from ") + Table() + QLatin1Char(' ');
    for (int i = 0;; ++i) {
        const QString f = Filter(i);
        if (f.isEmpty())
            break;
        s += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + f;
    }
    return s;
}

QStringList GenericDBPickListQuery::Statements() const
{
    const QString F = FieldListText();
    const QString S = SourceText();
    QStringList statements;
    if (Distinct())
        statements << QStringLiteral("select distinct ") + S + QStringLiteral(" order by ") + F;
    statements << QStringLiteral("select ") + S + QStringLiteral(" order by ") + F;
    if (Distinct())
        statements << QStringLiteral("select distinct ") + S;
    statements << QStringLiteral("select ") + S;
    return statements;
}
