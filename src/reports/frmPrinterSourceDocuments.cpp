// Section 3 of the support certificate: the application, the references and the attachments the
// certificate rests on, by date, one bulleted entry each with its date at the right.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <QRegularExpression>

using reportvalue::Blank;
using reportvalue::OpenRows;
using reportvalue::Text;

namespace {

// Null and empty become 0 before CDbl is reached, so an id column without a value can be compared
// like any other.
double SourceNumber(const Variant& v) { return IsNull(v) || IsEmpty(v) ? 0 : CDbl(v); }
bool SourceFlag(const Variant& v) { return !(IsNull(v) || IsEmpty(v)) && CBool(v); }

// The date's unit word goes; " date" inside a title is never in a date text.
QString SourceDateText(QString date)
{
    // The pattern is built once and kept for later calls. It needs a space before the word: "1 Mar
    // 2001 date" becomes "1 Mar 2001", while a text that begins with "date" keeps it there.
    static const QRegularExpression word(QStringLiteral(" date"), QRegularExpression::CaseInsensitiveOption);
    return date.remove(word);
}


} // namespace

// Builds the entry from the record the recordset stands on, so PrintSourceDocuments must have
// placed it with find first.
frmPrinter::SourceText frmPrinter::GetReferenceSourceText(const RecordsetPtr& reference)
{
    const QString key = m_dd->MakeSqlKey(QStringLiteral("CertificationReference"), reference);
    auto f = [&](const char* name) { return reference->Fields(QLatin1String(name)).Value(); };
    SourceText out;
    // With identifier "A-100" and title "Radar" the text is "(U) SPS - A-100  Radar". The
    // classification and stage endings below are tested on their own and do not depend on the
    // title.
    if (!IsNull(f("ReferenceTitle"))) {
        out.description = QStringLiteral("(U) SPS - ");
        if (!IsNull(f("ReferenceIdentifier")))
            out.description += Text(f("ReferenceIdentifier")) + QStringLiteral("  ");
        out.description += Text(f("ReferenceTitle"));
    }
    if (SourceFlag(f("RefIsClassified")))
        out.description += QStringLiteral(" (Classified)");
    // The stage is added only for a previous certification whose ReferenceToCert flag is off or
    // null, for example " Stage 3".
    if (Text(f("TypeofReference")).compare(u"Previous Certification", Qt::CaseInsensitive) == 0 &&
        !SourceFlag(f("ReferenceToCert")) && !IsNull(f("ReferenceStage")))
        out.description += QStringLiteral(" Stage ") + Text(f("ReferenceStage"));
    if (!Blank(f("ReferenceDate")))
        out.date = SourceDateText(CStr(FormatField2(QStringLiteral("CertificationReference"),
                                                    QStringLiteral("ReferenceDate"), key, reference)));
    return out;
}

frmPrinter::SourceText frmPrinter::GetAttachmentSourceText(const RecordsetPtr& attachment)
{
    auto f = [&](const char* name) { return attachment->Fields(QLatin1String(name)).Value(); };
    SourceText out;
    // Without a file name both the description and the date come back empty.
    if (Blank(f("FileName")))
        return out;
    const QString key = m_dd->MakeSqlKey(QStringLiteral("CertificationAttachment"), attachment);
    auto formatted = [&](const char* field) {
        return CStr(FormatField2(QStringLiteral("CertificationAttachment"), QLatin1String(field), key, attachment));
    };
    const QString docket = formatted("SPSDocketNum");
    // PrintSourceDocuments leaves out attachments whose docket number is null, but an empty one
    // still gets here and then the prefix is omitted.
    if (!docket.isEmpty())
        out.description = QStringLiteral("(U) SPS - ") + docket + QStringLiteral("  ");
    out.description += formatted("Filename") + QStringLiteral("  ");
    // The space put in front lets SourceDateText find the word also when the formatted text begins
    // with it.
    if (!Blank(f("DateofAttachment")))
        out.date = SourceDateText(u' ' + formatted("DateofAttachment"));
    return out;
}

// Reads the certification's own record, so no search is needed before the call. The description
// ends in spaces when nothing follows; PrintSourceDocuments trims them.
frmPrinter::SourceText frmPrinter::GetApplicationSourceText(const RecordsetPtr& certification)
{
    auto f = [&](const char* name) { return certification->Fields(QLatin1String(name)).Value(); };
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Certification"), certification);
    SourceText out;
    out.description = QStringLiteral("(U) SPS - ") + Text(f("SPSDocketNum")) + QStringLiteral("  ") +
                      CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("System"), key, certification)) +
                      QStringLiteral("  Certification Application  ");
    const QString security = Text(f("AppSecurity"));
    // An empty security value counts as unclassified, the same as "U" in either case.
    if (!security.isEmpty() && security.compare(u"U", Qt::CaseInsensitive) != 0)
        out.description += QStringLiteral("(Classified)");
    if (!Blank(f("SubmittalDate")))
        out.date = SourceDateText(
            CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("SubmittalDate"), key, certification)));
    return out;
}

// Gathers dates and ids from three sources in a work table, lets the database sort them, and then
// goes back to the source record of each for its text. It handles its own page breaks and returns
// the position below the last entry, so the caller must go on from there and not from the y it
// passed.
qint32 frmPrinter::PrintSourceDocuments(qint32 x, qint32 y, int width, const QString& kind, int classLevel)
{
    print::PrintDoc& d = m_doc;
    // Formatting the entries may load the item information of other tables, so the name of the one
    // loaded on entry is kept and put back at the end.
    const QString noted = ItemInfoTable();
    const Variant certId = CertificationRow->Fields(QStringLiteral("CertificationID")).Value();
    // The documents in a work table, dropped also when the section fails part-way.
    reportvalue::WorkTable table(QStringLiteral("TmpSource"), m_connection);
    m_connection->Execute(QStringLiteral("create table TmpSource(TmpDate DATE, TmpID Long, TmpType TEXT (1))"));
    RecordsetPtr refs = OpenRows(QStringLiteral("select * from CertificationReference where [CertificationID] = ") +
                                     modAdoUtilities::SqlLiteral(certId),
                                 m_connection, db::adLockReadOnly);
    RecordsetPtr atts = OpenRows(QStringLiteral("select * from CertificationAttachment where [CertificationID] = ") +
                                     modAdoUtilities::SqlLiteral(certId),
                                 m_connection, db::adLockReadOnly);
    RecordsetPtr source = modAdoUtilities::NewRecordset();
    source->Open(QStringLiteral("TmpSource"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    // The letter tells the print loop which record to go back to: R for a reference, A for an
    // attachment, C for the application.
    auto add = [&](const Variant& date, const Variant& id, const char* type) {
        source->AddNew();
        source->Fields(QStringLiteral("TmpDate")).SetValue(date);
        source->Fields(QStringLiteral("TmpID")).SetValue(id);
        source->Fields(QStringLiteral("TmpType")).SetValue(QString::fromLatin1(type));
        source->Update();
    };
    // Only references with an identifier are listed, and likewise only attachments and an
    // application with a docket number. Both loops leave their recordset at its end, which is why
    // find starts with MoveFirst.
    for (; !refs->IsEOF(); refs->MoveNext())
        if (!IsNull(refs->Fields(QStringLiteral("ReferenceIdentifier")).Value()))
            add(refs->Fields(QStringLiteral("ReferenceDate")).Value(), refs->Fields(QStringLiteral("ReferenceID")).Value(), "R");
    for (; !atts->IsEOF(); atts->MoveNext())
        if (!IsNull(atts->Fields(QStringLiteral("SPSDocketNum")).Value()))
            add(atts->Fields(QStringLiteral("DateofAttachment")).Value(),
                atts->Fields(QStringLiteral("CertificationAttachmentID")).Value(), "A");
    if (!IsNull(CertificationRow->Fields(QStringLiteral("SPSDocketNum")).Value()))
        add(CertificationRow->Fields(QStringLiteral("SubmittalDate")).Value(), certId, "C");
    modAdoUtilities::ReleaseRecordset(source);

    // By date; equal dates (and no date) in the order written.
    RecordsetPtr rows = OpenRows(QStringLiteral("select * from TmpSource order by TmpDate, TmpType, TmpID"), m_connection,
                                 db::adLockReadOnly);
    if (rows->IsEOF()) {
        y += 50;
        d.SetFontBold(false);
        d.SetFontSize(9);
        d.SetCurrentX(4000);
        d.SetCurrentY(y);
        d.PrintText(QStringLiteral("None"));
        AdvanceLine(y, kind, classLevel);
        AdvanceLine(y, kind, classLevel);
        // The return value is read from the document's current position, so y has to be written
        // back to it.
        d.SetCurrentY(y);
    } else {
        // The top of the dates' column line on the current page; it is set again after each page
        // break.
        qint32 startY = y;
        d.SetCurrentY(y);
        // On success the recordset is left on the matching record, and the text functions read it
        // from there. MoveFirst always has a record to go to, because a row of type R or A exists
        // only if its recordset had one.
        auto find = [](const RecordsetPtr& rs, const char* idColumn, const Variant& id) {
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                if (SourceNumber(rs->Fields(QLatin1String(idColumn)).Value()) == CDbl(id))
                    return true;
            return false;
        };
        // The loop steps forward in its body, because the gap after an entry depends on whether
        // another one follows.
        for (; !rows->IsEOF();) {
            const QString type = Text(rows->Fields(QStringLiteral("TmpType")).Value());
            const Variant id = rows->Fields(QStringLiteral("TmpID")).Value();
            SourceText entry;
            if (type == u"C")
                entry = GetApplicationSourceText(CertificationRow);
            else if (type == u"R" && find(refs, "ReferenceID", id))
                entry = GetReferenceSourceText(refs);
            else if (type == u"A" && find(atts, "CertificationAttachmentID", id))
                entry = GetAttachmentSourceText(atts);
            const QString description = entry.description.trimmed();
            // The description wraps before the dates' column.
            const int fitted = WrapWidthToEdge(description, x + 100, width, 8900 - 60);
            // A trial run that yields the number of lines. It works on cy, a copy of the position,
            // and the flag must be off again before the real printing below.
            CountingLines = true;
            qint32 cy = qint32(d.CurrentY());
            const int n = int(PrintWrappedText(x + 100, cy, description, fitted, kind, classLevel));
            CountingLines = false;
            // Lines are reckoned at 200 units down to 12000. At 11500 there is room for 2.5, which
            // rounds half to even to 2: an entry of two lines stays on the page and one of three
            // moves to the next.
            const int spare = int(RoundHalfEven((12000 - d.CurrentY()) / 200.0));
            if (spare < n) {
                // The dates' column line ends with its page and starts again under the next heading.
                const double breakY = d.CurrentY();
                d.DrawLine(8900, startY - 100, 8900, breakY);
                PrintLabel(4000, qint32(breakY) + 200, 0, QStringLiteral("(Continued on next page)"), false, false, 10);
                // The footer belongs to the page being left, so it is printed before the page
                // number goes up and the new page begins.
                PrintFooter(QStringLiteral("Cert"), QString(), PageClassLevel, false);
                ++PageNumber;
                d.NewPage();
                DrawPageBorder();
                // The header returns where the text may start; both the entry and the new piece of
                // column line take their position from it.
                d.SetCurrentY(PrintCossHeader(PageClassLevel, 0, 0, 0));
                startY = qint32(d.CurrentY());
            }
            const qint32 y0 = qint32(d.CurrentY());
            qint32 cur = y0;
            AdvanceLine(cur, kind, classLevel);
            d.SetFontBold(false);
            d.SetCurrentX(x);
            d.SetCurrentY(cur);
            d.PrintText(QStringLiteral("\u2022"));
            PrintFitted(9000, y0, entry.date, BorderRight);
            PrintWrappedText(x + 100, cur, description, fitted, kind, classLevel);
            rows->MoveNext();
            // The extra 100 units stand between entries only, so the section does not end with a
            // gap.
            if (!rows->IsEOF())
                cur += 100;
            // The next round takes its room and its starting point from the document's position,
            // so it must be brought up to date here.
            d.SetCurrentY(cur);
        }
        d.DrawLine(8900, startY - 100, 8900, d.CurrentY());
    }
    modAdoUtilities::ReleaseRecordset(rows);
    modAdoUtilities::ReleaseRecordset(refs);
    modAdoUtilities::ReleaseRecordset(atts);
    // Reloads only if another table's information is in place now; when none was loaded on entry
    // there is nothing to put back.
    if (!noted.isEmpty() && noted.compare(ItemInfoTable(), Qt::CaseInsensitive) != 0)
        LoadItemInfoForTable(noted);
    return qint32(d.CurrentY());
}
