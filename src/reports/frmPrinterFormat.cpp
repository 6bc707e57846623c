// Every printed value: one stored field formatted by a hidden data-entry control configured from
// the dictionary, as an editor would show it, with its class prefix.
#include "reports/frmPrinter.h"

#include "dictionary/ControlMembers.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportFormat, "kavlo.reports.format")

namespace {
QString TextOf(const RecordsetPtr& rs, const char* field)
{
    const Variant v = rs->Fields(QString::fromLatin1(field)).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}
} // namespace

void frmPrinter::LoadItemInfoForTable(const QString& tableName)
{
    if (tableName.compare(m_itemInfoTable, Qt::CaseInsensitive) == 0)
        return;
    if (!tableName.isEmpty())
        m_itemInfo = m_dd ? m_dd->GetItemInfoListByTableName(tableName) : RecordsetPtr();
    m_itemInfoTable = tableName;
}

bool frmPrinter::FindItemInfoRow(const QString& fieldName)
{
    if (!m_itemInfo || m_itemInfo->RecordCount() <= 0)
        return false;
    auto matches = [&] { return TextOf(m_itemInfo, "FieldName").compare(fieldName, Qt::CaseInsensitive) == 0; };
    if (!m_itemInfo->IsEOF() && !m_itemInfo->IsBOF() && matches())
        return true;
    for (m_itemInfo->MoveFirst(); !m_itemInfo->IsEOF(); m_itemInfo->MoveNext())
        if (matches())
            return true;
    return false;
}

QObject* frmPrinter::ItemControl()
{
    if (!m_controls || !m_itemInfo || m_itemInfo->IsEOF() || m_itemInfo->IsBOF())
        return nullptr;
    return m_controls->Control(TextOf(m_itemInfo, "ControlType").trimmed().toUpper());
}

Variant frmPrinter::FormatField2(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                                 const RecordsetPtr& rec)
{
    try {
        LoadItemInfoForTable(aTableName);
        if (!FindItemInfoRow(aFieldName)) {
            const QString source = rec ? rec->Source() : QString();
            Dialogs().MsgBox(QStringLiteral("aFieldName and aTableName do not match in frmPrinter.FormatField2\r\n"
                                            "aTableName: %1\r\naFieldName: %2\r\nSqlKey:     %3\r\nRec.Source: %4")
                                 .arg(aTableName, aFieldName, sqlKey, source),
                             vbOKOnly | vbCritical, modKavloUtilities::ProgramName());
            return Empty();
        }
        const QString controlType = TextOf(m_itemInfo, "ControlType").trimmed().toUpper();
        QObject* control = ItemControl();
        if (!control || !m_dd || !m_dd->SetupControl(control, m_itemInfo, rec, false, false))
            return Empty();
        const QString text = m_dd->GetControlText(control);
        QString letter;
        const Variant hasClass = m_itemInfo->Fields(QStringLiteral("HasClassification")).Value();
        if (!text.isEmpty() && !IsNull(hasClass) && !IsEmpty(hasClass) && CBool(hasClass))
            letter = ClassLetter(m_dd->GetCachedItemClassification(aTableName, sqlKey, aFieldName));
        QString units;
        if (controlType == u"STDUNITS2") {
            if (CLng(ddctl::Get(control, "Kind")) == 0)
                units = CStr(ddctl::Get(control, "UnitsCaption"));
            else
                units = CStr(ddctl::Call(control, "UnitsToAbbr", {ddctl::Get(control, "Units")})).trimmed();
        }
        QString result;
        if (letter.isEmpty())
            result = text + u' ' + units;
        else if (units != u"$")
            result = u'(' + letter + QStringLiteral(") ") + text + u' ' + units;
        else
            result = u'(' + letter + QStringLiteral(") $ ") + text;
        if (result.endsWith(QStringLiteral("date"), Qt::CaseInsensitive))
            result.chop(5);
        return result.trimmed();
    } catch (const std::exception& e) {
        // A value that cannot be formatted prints empty; the printout goes on.
        qCDebug(lcReportFormat) << "field" << aTableName << aFieldName << "not formatted:" << e.what();
        return Empty();
    }
}

void frmPrinter::FormatField2(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                              const RecordsetPtr& rec, QString& result)
{
    const Variant v = FormatField2(aTableName, aFieldName, sqlKey, rec);
    result = IsEmpty(v) || IsNull(v) ? QString() : CStr(v);
}
