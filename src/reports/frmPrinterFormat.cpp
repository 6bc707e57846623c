// Every printed value: one stored field formatted by a hidden data-entry control configured from
// the dictionary, as an editor would show it, with its class prefix.
#include "reports/frmPrinter.h"

#include "dictionary/ControlMembers.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"

#include <QLoggingCategory>

#include <cmath>
#include <cstring>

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
    if (!tableName.isEmpty()) {
        // A printout goes back and forth between a few tables: each table's list is read once.
        const QString key = tableName.toLower();
        auto known = m_itemInfoByTable.constFind(key);
        if (known != m_itemInfoByTable.constEnd()) {
            m_itemInfo = *known;
        } else {
            m_itemInfo = m_dd ? m_dd->GetItemInfoListByTableName(tableName) : RecordsetPtr();
            if (m_itemInfo)
                m_itemInfoByTable.insert(key, m_itemInfo);
        }
    }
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

// A field's data item as formatting needs it, and the control kept set up for it.
struct frmPrinter::FieldFormat {
    QString controlType;
    bool hasClassification = false;
    clsDD_Dsp::ControlValueRule rule;
    QObject* control = nullptr;        // the field's own control; null: set up a shared one per value
    bool controlReady = false;         // set up for this field by this printout
    ConnectionPtr setUpFor;            // the data connection it was set up with
    // What the set-up control showed for each stored value (text and units): the control's text
    // depends on the value(s) alone once it is set up, and large printouts show the same
    // frequencies, powers and names many times. Emptied whenever the control is set up again.
    QHash<QString, std::pair<QString, QString>> shown;
    bool memoAllowed = false;          // a list read from the data, or a file, is asked every time
};

namespace {
// A stored value as a memo key. A number keys by its value, whatever type the query gave it (one
// query reads a column as a whole number where another reads it as a double); a double that is
// no whole number by its exact bits.
void AppendFormatMemoKey(QString& key, const Variant& v)
{
    if (!v.isValid()) {
        key += QStringLiteral("E\x1f");
        return;
    }
    if (v.isNull()) {
        key += QStringLiteral("N\x1f");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        key += u'i' + QString::number(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15) {
            key += u'i' + QString::number(qint64(d));
        } else {
            quint64 bits = 0;
            static_assert(sizeof bits == sizeof d);
            std::memcpy(&bits, &d, sizeof bits);
            key += u'd' + QString::number(bits, 16);
        }
        break;
    }
    case QMetaType::QString:
        key += u's' + v.toString();
        break;
    default:
        key += QString::number(v.typeId()) + u':' + v.toString();
        break;
    }
    key += u'\x1f';
}

// The memo key of the row's value(s) for the rule, or empty where the row cannot give one
// (no row, at its end, a column it lacks).
QString FormatMemoKey(const clsDD_Dsp::ControlValueRule& rule, const RecordsetPtr& rec)
{
    if (!rec || ddrs::AtEnd(rec))
        return QString();
    try {
        QString key;
        AppendFormatMemoKey(key, rec->Fields(rule.fieldName).Value());
        if (!rule.fieldName2.isEmpty())
            AppendFormatMemoKey(key, rec->Fields(rule.fieldName2).Value());
        return key;
    } catch (const std::exception&) {
        return QString();
    }
}
} // namespace

std::shared_ptr<frmPrinter::FieldFormat> frmPrinter::FieldFormatOf(const QString& aTableName,
                                                                  const QString& aFieldName)
{
    LoadItemInfoForTable(aTableName);
    QHash<QString, std::shared_ptr<FieldFormat>>& asNamed = m_fieldFormatsAsNamed[aTableName];
    const auto named = asNamed.constFind(aFieldName);
    if (named != asNamed.constEnd())
        return *named;
    const QString key = aTableName.toLower() + QLatin1Char('.') + aFieldName.toLower();
    auto known = m_fieldFormats.constFind(key);
    if (known != m_fieldFormats.constEnd()) {
        // The item list stays on the field's row, as a search would leave it.
        asNamed.insert(aFieldName, *known);
        return *known;
    }
    if (!FindItemInfoRow(aFieldName))
        return nullptr;
    auto format = std::make_shared<FieldFormat>();
    format->controlType = TextOf(m_itemInfo, "ControlType").trimmed().toUpper();
    const Variant hasClass = m_itemInfo->Fields(QStringLiteral("HasClassification")).Value();
    format->hasClassification = !IsNull(hasClass) && !IsEmpty(hasClass) && CBool(hasClass);
    format->rule = clsDD_Dsp::ControlValueRuleOf(m_itemInfo);
    format->memoAllowed = !QStringList{QStringLiteral("DBPICKLIST"), QStringLiteral("FIXEDDBPICKLIST"),
                                       QStringLiteral("GRIDEDITORPICKLIST"), QStringLiteral("ATTACHMENT")}
                               .contains(format->controlType);
    if (m_controls)
        format->control = m_controls->FieldControl(key, format->controlType);
    m_fieldFormats.insert(key, format);
    m_fieldFormatsAsNamed[aTableName].insert(aFieldName, format);
    return format;
}

bool frmPrinter::MayBeClassified(const QString& tableName, const QString& sqlKey)
{
    const QString table = tableName.toLower();
    auto known = m_classifiedKeys.constFind(table);
    if (known == m_classifiedKeys.constEnd()) {
        QSet<QString> keys;
        RecordsetPtr rows = ddrs::OpenReadOnly(m_dd->DataConnection(),
                                               QStringLiteral("select distinct SqlKey from Field_Supp where ") +
                                                   ddtext::Eq(QStringLiteral("TableName"), tableName));
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            keys.insert(ddrs::Text(rows, QStringLiteral("SqlKey")).toLower());
        ddrs::Close(rows);
        known = m_classifiedKeys.insert(table, keys);
    }
    // Keys compare without regard to case, as the table compares them.
    return !known->isEmpty() && known->contains(sqlKey.toLower());
}

Variant frmPrinter::FormatField2(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                                 const RecordsetPtr& rec)
{
    return FormatFieldAs(aTableName, aFieldName, sqlKey, rec, false);
}

Variant frmPrinter::FormatLatitudeFirst(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                                        const RecordsetPtr& rec)
{
    return FormatFieldAs(aTableName, aFieldName, sqlKey, rec, true);
}

Variant frmPrinter::FormatFieldAs(const QString& aTableName, const QString& aFieldName, const QString& sqlKey,
                                  const RecordsetPtr& rec, bool secondValueFirst)
{
    try {
        const std::shared_ptr<FieldFormat> format = FieldFormatOf(aTableName, aFieldName);
        if (!format) {
            const QString source = rec ? rec->Source() : QString();
            Dialogs().MsgBox(QStringLiteral("aFieldName and aTableName do not match in frmPrinter.FormatField2\r\n"
                                            "aTableName: %1\r\naFieldName: %2\r\nSqlKey:     %3\r\nRec.Source: %4")
                                 .arg(aTableName, aFieldName, sqlKey, source),
                             vbOKOnly | vbCritical, modKavloUtilities::ProgramName());
            return Empty();
        }
        if (!m_dd || !m_controls)
            return Empty();
        QObject* control = format->control;
        const ConnectionPtr connection = rec ? ddrs::ActiveConnection(rec) : ConnectionPtr();
        bool ready = false;
        const bool setUp = control && format->controlReady && format->setUpFor == connection;
        QString memoKey = setUp && format->memoAllowed ? FormatMemoKey(format->rule, rec) : QString();
        if (!memoKey.isEmpty() && secondValueFirst)
            memoKey.prepend(QStringLiteral("2\x1f"));
        const auto memo = memoKey.isEmpty() ? format->shown.constEnd() : format->shown.constFind(memoKey);
        if (memo != format->shown.constEnd())
            return FinishFormattedValue(*format, aTableName, aFieldName, sqlKey, memo->first, memo->second);
        if (setUp) {
            // Set up for this field already: only the row's value goes in.
            try {
                m_dd->SetControlRecordValue(control, format->rule, rec);
                ready = true;
            } catch (const VbError&) {
                // Set up again below, which reports what is wrong as it always has.
            }
        }
        if (!ready) {
            format->shown.clear();
            if (!control) {
                control = m_controls->Control(format->controlType);
            } else {
                format->controlReady = false;
            }
            if (!control || !FindItemInfoRow(aFieldName) || !m_dd->SetupControl(control, m_itemInfo, rec, false, m_profile->quietFormat))
                return Empty();
            if (format->control) {
                format->controlReady = true;
                format->setUpFor = connection;
            }
        }
        const QString text = secondValueFirst ? SecondValueFirst(control) : m_dd->GetControlText(control);
        QString units;
        if (format->controlType == u"STDUNITS2") {
            if (CLng(ddctl::Get(control, "Kind")) == 0)
                units = CStr(ddctl::Get(control, "UnitsCaption"));
            else
                units = CStr(ddctl::Call(control, "UnitsToAbbr", {ddctl::Get(control, "Units")})).trimmed();
        }
        if (ready && !memoKey.isEmpty())
            format->shown.insert(memoKey, {text, units});
        return FinishFormattedValue(*format, aTableName, aFieldName, sqlKey, text, units);
    } catch (const std::exception& e) {
        // A value that cannot be formatted prints empty; the printout goes on.
        qCDebug(lcReportFormat) << "field" << aTableName << aFieldName << "not formatted:" << e.what();
        return Empty();
    }
}

QString frmPrinter::SecondValueFirst(QObject* control) const
{
    return m_dd->GetControlTextAsShown(control);
}

Variant frmPrinter::FinishFormattedValue(const FieldFormat& format, const QString& aTableName,
                                         const QString& aFieldName, const QString& sqlKey, const QString& text,
                                         const QString& units)
{
    try {
        QString letter;
        if (!text.isEmpty() && format.hasClassification)
            letter = ClassLetter(MayBeClassified(aTableName, sqlKey)
                                     ? m_dd->GetCachedItemClassification(aTableName, sqlKey, aFieldName)
                                     : 1);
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
