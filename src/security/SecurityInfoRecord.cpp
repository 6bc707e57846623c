/*
 * Turns the declassification and reason columns into codes and back, and reads the lists those
 * codes come from. One character counts as one code when a text is split, so a joined text can be
 * taken apart again only while the codes are one character long. The exemption and permanent code
 * functions cut by position without testing the form, so the form has to be known first, for
 * instance from RecognizeChoice.
 */
#include "security/SecurityInfoRecord.h"

#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"

namespace SecurityInfoRecord {

QStringList DeclassChoiceTexts()
{
    return {QStringLiteral("Declassify on : (date)"), QStringLiteral("Exempt from automatic declassification"),
            QStringLiteral("Permanently valuable information"),
            QStringLiteral("Originating agency determination required"), QStringLiteral("Declassify on event")};
}

QString ReasonText(const QStringList& codes)
{
    return codes.isEmpty() ? QString() : QStringLiteral("1.4") + codes.join(QString());
}

QStringList ReasonCodesOf(const QString& text, const QStringList& known)
{
    if (!text.startsWith(QLatin1String("1.4")))
        return {};
    QStringList codes;
    // "1.4AC" with A and C known gives A and C. One character outside the known codes, compared
    // with case, discards those already gathered, so a sentence that happens to begin with 1.4
    // names no reasons.
    for (const QChar ch : text.mid(3)) {
        if (!known.contains(QString(ch)))
            return {};
        codes << QString(ch);
    }
    return codes;
}

QStringList ExemptionCodesOf(const QString& instructions)
{
    QStringList codes;
    // "DEX13" gives "1" and "3". Trimming removes only outer blanks; a blank between numbers would
    // become a code of its own.
    for (const QChar ch : instructions.mid(3).trimmed())
        codes << QString(ch);
    return codes;
}

QString PermanentCodeOf(const QString& instructions)
{
    // "DE25X3" gives "3"; a text of five characters or fewer gives an empty string.
    return instructions.mid(5, 1);
}

QDateTime DateValueOf(const QVariant& value)
{
    if (IsNull(value) || IsEmpty(value))
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return MakeDateTime(value.toDate());
    return TextToDate(CStr(value));
}

QString DeclassDateCode(const QDate& date)
{
    // 5 March 2031 becomes "DE310305". The century is dropped, so the full date cannot be
    // recovered from this code alone.
    return QStringLiteral("DE") + date.toString(QStringLiteral("yyMMdd"));
}

DeclassChoice RecognizeChoice(const QString& instructions, bool instructionsNull, bool declassDateNull)
{
    if (instructionsNull)
        return NoChoice;
    if (!declassDateNull)
        return DeclassifyOnDate;
    // The tests do not return early, so a later match replaces an earlier one. "DE25X3" fails the
    // first test, which looks only at the start, and passes the second.
    DeclassChoice choice = NoChoice;
    if (instructions.startsWith(QLatin1String("DEX")))
        choice = ExemptFromAutomatic;
    if (instructions.contains(QLatin1String("DE25X")))
        choice = PermanentlyValuable;
    if (instructions.contains(QLatin1String("DEOADR")))
        choice = OriginatingAgency;
    if (instructions.contains(QLatin1String("DEON")))
        choice = DeclassifyOnEvent;
    return choice;
}

namespace {
QList<Lookup> Read(const ConnectionPtr& connection, const QString& sql, const QString& code, const QString& text,
                   const QString& x25 = QString())
{
    QList<Lookup> rows;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Lookup row;
        row.code = CStr(rs->Fields(code).Value());
        row.text = CStr(rs->Fields(text).Value());
        // Without a column name the flag stays false, so a query for a list that has no such
        // column need not select one.
        if (!x25.isEmpty())
            row.x25 = CBool(rs->Fields(x25).Value());
        rows << row;
    }
    rs->Close();
    return rows;
}
}  // namespace

Lookups ReadLookups(const ConnectionPtr& connection)
{
    Lookups lookups;
    lookups.specialHandling = Read(connection, QStringLiteral("select SpHandCode, SpHand from SpHand order by SpHandCode"),
                                   QStringLiteral("SpHandCode"), QStringLiteral("SpHand"));
    lookups.reasons = Read(connection, QStringLiteral("select code, Reason from ClassificationReason"),
                           QStringLiteral("code"), QStringLiteral("Reason"));
    lookups.exemptions = Read(connection, QStringLiteral("select DeclassNum, DeclassDescr, X25 from DeclassifyExemption"),
                              QStringLiteral("DeclassNum"), QStringLiteral("DeclassDescr"), QStringLiteral("X25"));
    return lookups;
}

}  // namespace SecurityInfoRecord
