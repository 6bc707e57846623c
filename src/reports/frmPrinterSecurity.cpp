// The security summary page: the first page of every printout, stating its classification, the
// record's names (or that they are classified), the cover text and the special handling.
#include "reports/frmPrinter.h"
#include "reports/ReportValues.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

using reportvalue::Blank;
using reportvalue::OpenRows;

namespace {

// A formatted value counts as unclassified when its class prefix is "(U) ".
bool Unclassified(const QString& formatted)
{
    // The class letter stands at index 1: "(U) Radar" gives U, "(S) Radar" gives S. The size test
    // keeps at(1) inside the string, so an empty value counts as classified and the caller prints
    // the starred notice instead of a name.
    return formatted.size() >= 2 && formatted.at(1).toUpper() == u'U';
}

QString AppSecurityName(const Variant& letter)
{
    // Null and empty both become an empty letter, because CStr is kept away from them; ClassIndex
    // then decides which name that gets.
    const QString l = IsNull(letter) || IsEmpty(letter) ? QString() : CStr(letter).toUpper();
    return frmPrinter::ClassificationName(frmPrinter::ClassIndex(l));
}

// The wording for one kind of equipment record. The name is matched against the logical record and
// also serves as the table name in the query, so it has to stay spelled like the table.
struct EquipmentWords {
    const char* name;
    const char* field;
    const char* nomenclature;
    const char* overall;
};

// Returns a pointer into a static table, so callers may keep it and must not free it. A record
// name that is not listed gives null.
const EquipmentWords* EquipmentOf(const QString& logicalRecord)
{
    static const EquipmentWords words[] = {
        {"Transmitter", "TxNomenclature", "The nomenclature of the Transmitter is: ",
         "The overall classification of this Transmitter is :     "},
        {"Receiver", "RxNomenclature", "The nomenclature of the Receiver is: ",
         "The overall classification of this Receiver is :     "},
        {"Antenna", "AntNomenclature", "The nomenclature of the Antenna is: ",
         "The overall classification of this Antenna is :     "},
    };
    for (const EquipmentWords& w : words)
        if (logicalRecord.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0)
            return &w;
    return nullptr;
}

} // namespace

// Draws the upper part of the security page, in one of two ways. An equipment record is completed
// here, down to the line at 4000. A certification stops at the line at 2500, and
// PrintSpecialHandling draws the guidance sentence, the line at 4000 and what follows. The heading
// is drawn before any record is looked up, so it appears even when no row is found.
void frmPrinter::PrintSecuritySummary(print::PrintDoc& d, const QString& className)
{
    auto at = [&](double x, double y) { d.SetCurrentX(x); d.SetCurrentY(y); };
    auto across = [&](double y) { d.DrawLine(BorderLeft, y, BorderRight, y); };
    // The page's class is stored in the members before any drawing; the system name further down
    // is wrapped with PageClassLevel.
    PageClassName = className;
    PageClassLevel = Utilities::ClassificationLetterToLevel(className);

    d.SetFontName(QStringLiteral("Arial"));
    d.SetFontBold(true);
    d.SetFontSize(12);
    at(1200, 600);
    d.PrintText(className);
    d.DrawLine(8000, 600, 8000, 1000);
    across(1000);
    at(3000, 1150);
    d.SetFontSize(10);
    d.PrintText(QStringLiteral("SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    across(1500);

    if (LogicalRecordName().compare(QLatin1String("Certification"), Qt::CaseInsensitive) != 0) {
        const EquipmentWords* w = EquipmentOf(LogicalRecordName());
        if (!w)
            return;
        const QString table = QLatin1String(w->name);
        RecordsetPtr rs = OpenRows(QStringLiteral("select * from ") + table + QStringLiteral(" where ") +
                                       CheckedKey(LogicalRecordSqlKey()),
                                   m_connection);
        if (rs->IsEOF()) {
            modAdoUtilities::ReleaseRecordset(rs);
            return;
        }
        // The formatted value is needed here because the raw field carries no class marker to
        // test. An unclassified name is printed with its marker; any other is withheld and the
        // notice takes its place.
        const QString value = CStr(FormatField2(table, QLatin1String(w->field), LogicalRecordSqlKey(), rs));
        at(1000, 1900);
        d.SetFontSize(8);
        d.PrintText(Unclassified(value) ? QLatin1String(w->nomenclature) + value
                                        : QStringLiteral("*** Nomenclature is classified.  See rest of report. ***"));
        d.SetCurrentX(1550);
        d.SetCurrentY(d.CurrentY() + 300);
        d.SetFontBold(true);
        d.PrintText(QLatin1String(w->overall));
        d.SetFontSize(10);
        d.PrintText(className);
        across(2500);
        at(1700, 3200);
        d.SetFontSize(8);
        d.PrintText(QStringLiteral("Refer to your Security Manual for further guidance."));
        d.SetCurrentY(4000);
        across(4000);
        modAdoUtilities::ReleaseRecordset(rs);
        return;
    }

    // The row belongs to the frmPrinter object and is used by other methods too, so it is not
    // released here, unlike the recordset opened in the equipment branch.
    const RecordsetPtr& row = CertificationRow;
    if (!row || row->IsEOF())
        return;
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Certification"), row);
    const Variant title = row->Fields(QStringLiteral("Title")).Value();
    const Variant system = row->Fields(QStringLiteral("System")).Value();
    bool titleLine = false;
    if (KyeLogin && !Blank(title)) {
        titleLine = true;
        at(1000, 1600);
        d.SetFontSize(8);
        d.SetFontBold(true);
        // The formatted text only decides whether the title may be shown. What gets printed is the
        // raw title, so no "(U) " appears in the sentence.
        if (Unclassified(CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("Title"), key, row)))) {
            d.PrintText(QStringLiteral("The Application Title is : "));
            d.SetFontBold(false);
            d.PrintText(CStr(title));
        } else {
            d.PrintText(QStringLiteral("*** Title is classified.  See rest of report. ***"));
        }
    }
    if (!Blank(system)) {
        // The step is 300 below a title line, or 500 when no title was printed and the text would
        // otherwise start closer to the heading.
        d.SetCurrentY(d.CurrentY() + (titleLine ? 300 : 500));
        d.SetCurrentX(1000);
        d.SetFontSize(8);
        d.SetFontBold(true);
        if (Unclassified(CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("System"), key, row)))) {
            d.PrintText(QStringLiteral("The System Name is : "));
            d.SetFontBold(false);
            // Both positions are read after the caption is printed, so the name goes on along the
            // same line. PrintWrappedText moves y with each line it adds, and y is then written
            // back to the document.
            qint32 y = qint32(d.CurrentY());
            const qint32 x = qint32(d.CurrentX());
            // At most 80 characters a line, fewer where the name's letters would reach the border.
            PrintWrappedText(x, y, CStr(system), WrapWidthToEdge(CStr(system), x, 80, BorderRight - 60), QString(),
                             PageClassLevel);
            d.SetCurrentY(y);
        } else {
            d.PrintText(QStringLiteral("*** System Name is classified.  See rest of report. ***"));
        }
        d.SetFontBold(false);
        if (titleLine)
            d.SetCurrentY(d.CurrentY() + 300);
    }
    d.SetCurrentX(1550);
    d.SetCurrentY(d.CurrentY() + 300);
    d.SetFontSize(8);
    d.SetFontBold(true);
    d.PrintText(QStringLiteral("The overall classification of this application is :     "));
    d.SetFontSize(10);
    d.PrintText(AppSecurityName(row->Fields(QStringLiteral("AppSecurity")).Value()));
    // This line has a fixed height and does not follow the text above it.
    across(2500);
}

// Completes the security page with the guidance sentence, the cover text for the class letter and
// the application's special handling code. It continues from the document's current position, so
// it has to follow PrintSecuritySummary.
void frmPrinter::PrintSpecialHandling(const QString& classLetter)
{
    print::PrintDoc& d = m_doc;
    const int level = ClassIndex(classLetter);
    try {
        // Dropping a table that does not exist throws, which is normal on a first run. Should the
        // drop fail for another reason, the create below fails in turn and that exception reaches
        // the caller.
        m_connection->Execute(QStringLiteral("drop table rptSecPge"));
    } catch (const std::exception&) {
        // It is not there yet.
    }
    m_connection->Execute(QStringLiteral("create table rptSecPge (System TEXT(105), Title TEXT(100), "
                                         "SpHandCode TEXT(1), SpHand TEXT(250), classification_name TEXT(50))"));
    RecordsetPtr work = modAdoUtilities::NewRecordset();
    work->Open(QStringLiteral("rptSecPge"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);

    d.SetCurrentX(1700);
    d.SetCurrentY(3200);
    d.SetFontSize(8);
    d.PrintText(QStringLiteral("Refer to your Security Manual for further guidance."));
    d.SetCurrentY(4000);
    d.DrawLine(BorderLeft, 4000, BorderRight, 4000);
    d.SetCurrentX(1700);
    PrintCoverText(classLetter);
    d.SetCurrentY(d.CurrentY() + 500);
    d.SetFontBold(false);
    d.SetFontSize(10);

    // With no certification row the code is an empty Variant, which is treated below like a null
    // or empty field and leads to the "No Application Level" lines.
    const Variant code = CertificationRow && !CertificationRow->IsEOF()
                             ? CertificationRow->Fields(QStringLiteral("SpHandCode")).Value()
                             : Variant();
    const QString codeText = IsNull(code) || IsEmpty(code) ? QString() : CStr(code);
    if (!codeText.isEmpty()) {
        RecordsetPtr sp = OpenRows(QStringLiteral("SELECT * FROM SpHand WHERE [SpHandCode] = ") +
                                       modAdoUtilities::SqlLiteral(Variant(codeText)),
                                   m_connection);
        // A code without a row in SpHand prints neither its handling text nor the "No Application
        // Level" lines, as those depend on the code being empty.
        if (!sp->IsEOF()) {
            d.SetCurrentX(1700);
            d.SetFontBold(true);
            d.PrintText(QStringLiteral("The Application Level Special Handling is : ") + codeText);
            d.SetFontBold(false);
            qint32 y = qint32(d.CurrentY()) + 300;
            PrintWrappedText(2000, y, CStr(sp->Fields(QStringLiteral("SpHand")).Value()).trimmed(), 100,
                             QStringLiteral("Security"), level);
            // By now y has moved past the wrapped lines, so the next text starts 300 below the
            // last of them, however many there were.
            d.SetCurrentY(y + 300);
        }
        modAdoUtilities::ReleaseRecordset(sp);
    } else {
        d.SetCurrentX(1700);
        d.PrintText(QStringLiteral("No Application Level Special Handling"));
        d.SetCurrentX(2700);
        d.SetCurrentY(d.CurrentY() + 500);
        d.PrintText(QStringLiteral("No Page Level Special Handling"));
    }
    modAdoUtilities::ReleaseRecordset(work);
}

// Picks the cover file by class letter and prints it between temporary margins. A letter outside
// U, C, S and T reads no file and leaves the text empty, while the position and font are still
// set.
void frmPrinter::PrintCoverText(const QString& classLetter)
{
    static const std::pair<const char*, const char*> files[] = {
        {"U", "UnclassifiedCover.txt"}, {"C", "ConfidentialCover.txt"}, {"S", "SecretCover.txt"}, {"T", "TopSecretCover.txt"}};
    QString text;
    const QString folder = CoverFolder.isEmpty() ? modKavloUtilities::ProgramFolder() : CoverFolder;
    for (const auto& [letter, file] : files)
        if (classLetter.compare(QLatin1String(letter), Qt::CaseInsensitive) == 0) {
            text = modKavloUtilities::ReadTextFileAsParagraphs(folder + u'/' + QLatin1String(file));
            break;
        }
    print::PrintDoc& d = m_doc;
    d.SetCurrentX(500);
    d.SetCurrentY(d.CurrentY() + 500);
    d.SetFontBold(false);
    d.SetFontSize(9);
    // The text wraps inside the frame; the lines below start from its first line.
    const double y = d.CurrentY();
    // The margins apply to the whole document object, so the old ones are kept and put back once
    // the paragraph is printed.
    const double left = d.MarginLeft(), right = d.MarginRight();
    d.SetMarginLeft(500);
    // The right margin is measured from the page's right edge. With a page 12000 wide and
    // BorderRight at 11000 it becomes 1100, so the text ends at 10900, which is 100 inside the
    // border.
    d.SetMarginRight(d.PageWidth() - BorderRight + 100);
    d.PrintParagraph(text);
    d.SetMarginLeft(left);
    d.SetMarginRight(right);
    d.SetCurrentY(y);
}
