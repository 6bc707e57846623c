#include "controls/GenericDBPickListQuery.h"

#include "platform/db/DbError.h"
#include "shared/modAdoUtilities.h"

GenericDBPickListQuery::~GenericDBPickListQuery()
{
    try {
        if (m_rows && m_rows->State() == db::adStateOpen)
            m_rows->Close();
    } catch (...) {
    }
}

QString GenericDBPickListQuery::ListElement(const QString& list, int index)
{
    if (index < 0)
        return QString();
    const QStringList parts = list.split(QLatin1Char('|'));
    return index < parts.size() ? parts.at(index) : QString();
}

void GenericDBPickListQuery::SetTable(const QString& table)
{
    m_table = table;
    m_stale = true;
}

void GenericDBPickListQuery::SetDistinct(bool v)
{
    if (v != m_distinct)
        m_stale = true;
    m_distinct = v;
}

void GenericDBPickListQuery::SetReturnField(const QString& v)
{
    if (m_boundField.isEmpty())
        m_boundField = v;
    m_returnField = v;
}

bool GenericDBPickListQuery::IsUserMode() const
{
    try {
        return m_userMode ? m_userMode() : true;
    } catch (...) {
        return false;
    }
}

bool GenericDBPickListQuery::RowsOpen() const
{
    return m_rows && m_rows->State() == db::adStateOpen;
}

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
    QString s = FieldListText() + QStringLiteral(" from ") + m_table + QLatin1Char(' ');
    for (int i = 0;; ++i) {
        const QString f = Filter(i);
        if (f.isEmpty())
            break;
        s += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + f;
    }
    return s;
}

void GenericDBPickListQuery::InitTable()
{
    if (!IsUserMode())
        return;
    if (m_table.isEmpty()) {
        // A row set handed in by the host is the row source as it stands.
        m_stale = !m_rows;
        return;
    }
    const QString F = FieldListText();
    const QString S = SourceText();
    if (m_rows) {
        try {
            if (m_rows->State() == db::adStateOpen)
                m_rows->Close();
        } catch (...) {
        }
        m_rows.reset();
    }
    m_rows = std::make_shared<db::Recordset>();
    m_rows->SetCursorLocation(db::adUseClient);
    QStringList statements;
    if (m_distinct)
        statements << QStringLiteral("select distinct ") + S + QStringLiteral(" order by ") + F;
    statements << QStringLiteral("select ") + S + QStringLiteral(" order by ") + F;
    if (m_distinct)
        statements << QStringLiteral("select distinct ") + S;
    statements << QStringLiteral("select ") + S;
    m_lastError.clear();
    for (const QString& sql : statements) {
        if (m_rows->State() == db::adStateOpen)
            break;
        try {
            m_rows->Open(sql, m_connection, db::adOpenStatic, db::adLockOptimistic);
        } catch (const std::exception& e) {
            m_lastError = QString::fromUtf8(e.what());
        }
    }
    if (m_rows->State() == db::adStateOpen)
        m_lastError.clear();
    else if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("The rows could not be read.");
    m_stale = false;
}

void GenericDBPickListQuery::RefreshTable()
{
    try {
        if (RowsOpen())
            m_rows->Requery();
    } catch (...) {
    }
}

void GenericDBPickListQuery::EnsureTable()
{
    if (!m_rows || m_stale || m_rows->State() != db::adStateOpen)
        InitTable();
}

RecordsetPtr GenericDBPickListQuery::DataRecordSet()
{
    if (IsUserMode())
        EnsureTable();
    return m_rows;
}

bool GenericDBPickListQuery::FindRow(const QString& field, const QString& value)
{
    try {
        EnsureTable();
        if (!RowsOpen())
            return false;
        // The whole value is looked up: a text cut to the column's width would match a row the
        // user never typed.
        const QString v = value.isEmpty() ? QStringLiteral(" ") : value;
        m_rows->MoveFirst();
        m_rows->Find(field + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(Variant(v)));
        return !m_rows->IsEOF();
    } catch (...) {
        return false;
    }
}

bool GenericDBPickListQuery::currentValue(const QString& field, QString& out) const
{
    try {
        if (!RowsOpen())
            return false;
        const Variant v = m_rows->Fields(field).Value();
        out = (IsNull(v) || IsEmpty(v)) ? QString() : CStr(v);
        return true;
    } catch (...) {
        return false;
    }
}

QString GenericDBPickListQuery::GetValueByFieldName(const QString& field)
{
    if (!IsUserMode())
        return QString();
    EnsureTable();
    if (field.isEmpty())
        return QString();
    try {
        if (!RowsOpen() || m_rows->IsEOF() || m_rows->IsBOF())
            return QString();
    } catch (...) {
        return QString();
    }
    QString out;
    return currentValue(field, out) ? out : QString();
}

QString GenericDBPickListQuery::lookup(const QString& text, const QString& from, const QString& to)
{
    if (!IsUserMode() || m_reading)
        return text;
    EnsureTable();
    if (text.isEmpty())
        return text;
    bool atRow = false;
    try {
        atRow = RowsOpen() && !m_rows->IsEOF() && !m_rows->IsBOF();
    } catch (...) {
    }
    if (atRow) {
        QString current;
        if (!currentValue(from, current) || current == text)
            return GetValueByFieldName(to);
    } else if (!RowsOpen()) {
        return GetValueByFieldName(to);
    }
    if (FindRow(from, text))
        return GetValueByFieldName(to);
    return QString();
}

QString GenericDBPickListQuery::GetBoundValue(const QString& text)
{
    return lookup(text, m_returnField, m_boundField);
}

QString GenericDBPickListQuery::GetReturnValue(const QString& text)
{
    return lookup(text, m_boundField, m_returnField);
}

bool GenericDBPickListQuery::InPickList(const QString& text, bool allowBlank, QString& ErrMsg)
{
    ErrMsg.clear();
    if (!IsUserMode())
        return true;
    if (text.trimmed().isEmpty()) {
        if (allowBlank)
            return true;
        ErrMsg = QStringLiteral("May Not Be Blank");
        return false;
    }
    EnsureTable();
    // Rows that cannot be read admit nothing: the user learns why instead of storing an
    // unchecked value.
    if (!RowsOpen()) {
        ErrMsg = QStringLiteral("The list could not be read: ") + m_lastError;
        return false;
    }
    QString current;
    bool atRow = false;
    try {
        atRow = !m_rows->IsEOF() && !m_rows->IsBOF();
    } catch (...) {
    }
    if (atRow) {
        if (!currentValue(m_returnField, current)) {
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
