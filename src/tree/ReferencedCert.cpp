/*
 * Takes a reference's title apart into the fields of a certification and opens a query window that
 * searches for it. ShowReferencedCert drives the path: BuildQuery turns title and identifier into
 * a list of sections, WriteQueryFile puts them into a temporary INI file, and the registered
 * opener receives that file's path and the query's name. The opener is a callback that must be set
 * through SetQueryWindowOpener beforehand; without it the command only reports a missing service.
 */
#include "tree/ReferencedCert.h"

#include <QDir>
#include <QTemporaryDir>

#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "platform/core/MissingService.h"

namespace ReferencedCert {

namespace {

// Created at first use, so an opener can be registered at any time, even while other static
// objects are still being set up.
QueryWindowOpener& Opener()
{
    static QueryWindowOpener opener;
    return opener;
}

// One numbered section that compares a field of the Certification table for equality, respecting
// case. The value is written twice, as Value1 and as Texts1.
Section FieldTest(int number, const QString& entity, const QString& displayEntity, const QString& field,
                  const QString& value)
{
    return Section{QStringLiteral("Condition") + QString::number(number),
                   {{QStringLiteral("Type"), QStringLiteral("1")},
                    {QStringLiteral("Entity"), entity},
                    {QStringLiteral("DisplayEntity"), displayEntity},
                    {QStringLiteral("TableName"), QStringLiteral("Certification")},
                    {QStringLiteral("FieldName"), field},
                    {QStringLiteral("Operator"), QStringLiteral("==")},
                    {QStringLiteral("Not"), QStringLiteral("False")},
                    {QStringLiteral("IgnoreCase"), QStringLiteral("False")},
                    {QStringLiteral("ValueCount"), QStringLiteral("1")},
                    {QStringLiteral("Value1"), value},
                    {QStringLiteral("Texts1"), value},
                    {QStringLiteral("Units1"), QStringLiteral("0")}}};
}

// A section that has a Type and nothing else; it takes a number from the same sequence as the
// field tests.
Section Marker(int number, const char* type)
{
    return Section{QStringLiteral("Condition") + QString::number(number),
                   {{QStringLiteral("Type"), QString::fromLatin1(type)}}};
}

QString InternalError(const QString& description)
{
    return QStringLiteral("Internal error in frmTreeView.ShowReferencedCert.\r\n\r\n") + description;
}

}  // namespace

// On failure it returns false with the reason in error, and sections is left empty. On success
// error is not touched, so it means something only after false.
bool BuildQuery(const Variant& referenceTitle, const Variant& referenceIdentifier, QList<Section>& sections,
                QString& queryName, QString& error)
{
    sections.clear();
    if (IsNull(referenceTitle) || IsEmpty(referenceTitle)) {
        error = QStringLiteral("The reference has no title.");
        return false;
    }
    const QString title = CStr(referenceTitle);
    // Only a hyphen with a space on both sides separates; "AB-12" stays one part.
    const QStringList parts = title.split(QStringLiteral(" - "));
    const int n = parts.size();
    // The last three parts are read by counting back from the end, so with fewer than three the
    // index n - 3 would be negative.
    if (n < 3) {
        error = QStringLiteral("The reference title \"") + title +
                QStringLiteral("\" does not name a certification.");
        return false;
    }
    queryName = QStringLiteral("Referenced Certification ") + title;
    QString system = n > 1 ? parts[1] : QString();
    // The system name may itself contain the separator, so the parts between the agency and the
    // last three are joined again. For "A - X - Y - 4 - Yes - C1", n is 6 and the loop runs for i
    // = 2 only: the system becomes "X - Y", the stage "4", the approval "Yes" and the coordination
    // ID "C1".
    for (int i = 2; i <= n - 4; ++i)
        system += QStringLiteral(" - ") + parts[i];
    const QString general = QStringLiteral("General Information");
    QList<Section> conditions;
    // Raised before each condition, so the sections run from Condition1 without gaps and the final
    // value is their count: 9 with an identifier, 7 without.
    int number = 0;
    if (!IsNull(referenceIdentifier) && !IsEmpty(referenceIdentifier)) {
        conditions << FieldTest(++number, QStringLiteral("Spectrum Support"),
                                QStringLiteral("Certification of Spectrum Support"), QStringLiteral("SPSDocketNum"),
                                CStr(referenceIdentifier));
        conditions << Marker(++number, "3");
    }
    conditions << Marker(++number, "6");
    conditions << FieldTest(++number, general, general, QStringLiteral("Agency"), parts[0]);
    conditions << FieldTest(++number, general, general, QStringLiteral("System"), system);
    conditions << FieldTest(++number, general, general, QStringLiteral("Stage"), parts[n - 3]);
    conditions << FieldTest(++number, general, general, QStringLiteral("Approved"), parts[n - 2]);
    conditions << FieldTest(++number, general, general, QStringLiteral("CoordinationID"), parts[n - 1]);
    conditions << Marker(++number, "7");
    // Built last because ConditionCount needs the final number, yet placed ahead of the conditions
    // in the list.
    sections << Section{QStringLiteral("KAVLO Query"),
                        {{QStringLiteral("QueryName"), queryName},
                         {QStringLiteral("MainTable"), QStringLiteral("Certification")},
                         {QStringLiteral("PrimaryFields"), QStringLiteral("CertificationID")},
                         {QStringLiteral("ConditionCount"), QString::number(number)}}};
    sections += conditions;
    return true;
}

bool WriteQueryFile(const QString& path, const QList<Section>& sections)
{
    IniFile ini;
    ini.FileName(path);
    for (const Section& s : sections) {
        ini.SectionName(s.name);
        for (const auto& [key, value] : s.keys) {
            // One value per line: a line break in a title must not start a key or section.
            QString v = value;
            // A "\r\n" pair becomes two spaces.
            v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            // The first failed write ends the work, and the sections before it may already be in
            // the file.
            if (!ini.WriteString(key, v))
                return false;
        }
    }
    return true;
}

void SetQueryWindowOpener(QueryWindowOpener opener)
{
    Opener() = std::move(opener);
}

const QueryWindowOpener& QueryWindow()
{
    return Opener();
}

void ShowReferencedCert(const Variant& referenceToCert, const Variant& referenceTitle,
                        const Variant& referenceIdentifier)
{
    // A Null flag does not stop the command; only False does.
    if (!IsNull(referenceToCert) && !IsEmpty(referenceToCert) && !CBool(referenceToCert))
        return;
    QList<Section> sections;
    QString queryName;
    QString error;
    if (!BuildQuery(referenceTitle, referenceIdentifier, sections, queryName, error)) {
        Dialogs().MsgBox(InternalError(error), vbExclamation, QString());
        return;
    }
    // Tested before the temporary folder is made, so nothing is written when there is no window to
    // read it.
    if (!QueryWindow()) {
        MissingService::Report(QStringLiteral("ReferencedCert::QueryWindow"));
        return;
    }
    // A private folder of our own: nobody else can put or swap the file, and it goes with the
    // folder when the command ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tmp.txt"));
    // The folder is checked first, so no write is tried when it could not be created.
    if (!folder.isValid() || !WriteQueryFile(path, sections)) {
        Dialogs().MsgBox(InternalError(QStringLiteral("The query file could not be written.")), vbExclamation,
                         QString());
        return;
    }
    // The folder and the file are deleted as soon as this function returns, so the opener has to
    // finish reading the file before it comes back.
    QueryWindow()(path, queryName);
}

}  // namespace ReferencedCert
