// The Certification of Spectrum Support: accepted operating characteristics, certification
// locations, source documents, recommendations with the recommending official, and the
// certification statement with the certifying official, on pages headed like the regulator's form.
#include "reports/LinkModesQuery.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <QRegularExpression>

using reportvalue::Blank;
using reportvalue::OpenRows;
using reportvalue::Text;

namespace {

// Null and empty values count as a flag not set and never reach the conversion.
bool CossFlag(const Variant& v) { return !(IsNull(v) || IsEmpty(v)) && CBool(v); }

// Every "{Stage}" replaced by the certification's stage; a Null stage gives an empty text.
QString CossStageText(const QString& text, const Variant& stage)
{
    // The expression is built once and kept. The braces are escaped because they would otherwise
    // read as a repeat count.
    static const QRegularExpression placeholder(QStringLiteral("\\{Stage\\}"), QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // The replacement changes its text in place, hence the copy. With stage " 2 ", "Stage {stage}
    // support" becomes "Stage 2 support".
    return out.replace(placeholder, Text(stage).trimmed());
}

} // namespace

// Prints the form from top to bottom with one running position, y, which the small lambdas below
// move and which they keep equal to the document's own position. Each section checks the room left
// before it starts and calls pageBreak when there is too little. CertificationRow must stand on
// the certification, as every field is read from its current row.
void frmPrinter::PrintCertificationOfSpectrumSupport(int classIndex)
{
    RecordPageProcedure(QStringLiteral("PrintCertificationOfSpectrumSupport"), {QString::number(classIndex)});
    print::PrintDoc& d = m_doc;
    const QString cert = QStringLiteral("Cert");
    int level = classIndex;
    const RecordsetPtr& row = CertificationRow;
    const QString certKey = m_dd->MakeSqlKey(QStringLiteral("Certification"), row);
    // `field` gives the stored value, for tests and ids; `certText` gives the formatted text that
    // is printed.
    auto field = [&](const char* name) { return row->Fields(QLatin1String(name)).Value(); };
    auto certText = [&](const char* name) {
        return CStr(FormatField2(QStringLiteral("Certification"), QLatin1String(name), certKey, row));
    };
    const qint32 certId = qint32(CLng(field("CertificationID")));
    qint32 y = 0;
    // PrintLabel takes y as an argument, while PrintText writes at the document's position.
    // Changing y through here keeps both in step; a bare assignment would let them drift apart.
    auto setY = [&](qint32 v) {
        y = v;
        d.SetCurrentY(y);
    };
    auto advance = [&] {
        AdvanceLine(y, cert, level);
        d.SetCurrentY(y);
    };
    auto rule = [&] { d.DrawLine(BorderLeft, y, BorderRight, y); };
    // Lines of 200 units down to 12000, less one held back. At y 11000 this is 5 - 1 = 4; at 11300
    // it is 2.5, which rounds to the even 2. Past the limit the result is negative, so the
    // comparisons still ask for a break.
    auto linesLeft = [&] { return int(RoundHalfEven((12000 - y) / 200.0 - 1)); };
    auto pageBreak = [&] {
        // The footer belongs to the page being left, so it comes before the page number is raised
        // and the new page opened. The header returns the y at which the new page's text may
        // start.
        PrintFooter(cert, QString(), PageClassLevel, false);
        ++PageNumber;
        d.NewPage();
        DrawPageBorder();
        setY(PrintCossHeader(PageClassLevel, 0, 0, 0));
    };
    auto continuedBreak = [&] {
        // The notice has to go out before the break, at the current y of the old page.
        PrintLabel(3500, y, 0, QStringLiteral("(Continued on next page)"), false, false, 10);
        pageBreak();
        advance();
    };
    auto counted = [&](const QString& text) {
        CountingLines = true;
        // A copy of y is passed, so measuring does not move the real position. CountingLines must
        // be off again before returning, or the next text would be counted too instead of printed.
        qint32 cy = y;
        const int n = int(PrintWrappedText(1500, cy, text, 95, cert, level));
        CountingLines = false;
        return n;
    };
    auto wrapped = [&](qint32 x, const QString& text) {
        // The writer moves a copy, and setY then brings y and the document's position to the end
        // of the text together.
        qint32 wy = y;
        PrintWrappedText(x, wy, text, 95, cert, level);
        setY(wy);
    };
    auto heading = [&](const QString& text) {
        d.SetCurrentX(3000);
        // Bold stays on after a heading, and y is not moved; what follows has to turn bold off and
        // advance by itself.
        d.SetFontBold(true);
        d.SetFontSize(9);
        d.SetCurrentY(y);
        d.PrintText(text);
    };
    auto none = [&](qint32 atY, double size, bool bold) {
        d.SetFontBold(bold);
        d.SetFontSize(size);
        d.SetCurrentX(4000);
        d.SetCurrentY(atY);
        d.PrintText(QStringLiteral("None"));
    };

    // Preparation.
    CountingLines = false;
    DrawPageBorder();
    LoadItemInfoForTable(QStringLiteral("RequestedModes"));
    RecordsetPtr modes = OpenRows(
        linkmodes::Filled(clsDD_Dsp::AddAliasToSqlKey(CheckedKey(LogicalRecordSqlKey()), QStringLiteral("Cert")), true),
        m_connection, db::adLockReadOnly);
    // This default stays when there are no modes or when the first mode's frequency has no word
    // after its number.
    UnitsHeader = QStringLiteral("MHz");
    if (!modes->IsEOF()) {
        // Only the first mode is looked at; its units word serves the whole table.
        const QString low = CStr(FormatField2(QStringLiteral("RequestedModes"), QStringLiteral("AcceptedLowFreq"),
                                              m_dd->MakeSqlKey(QStringLiteral("RequestedModes"), modes), modes));
        // The units word after the value, never a class marker.
        QString body = low;
        // The marker goes first because its own blank would otherwise be found as the one before
        // the units. "(U) 4400 GHz" becomes "4400 GHz", and the text after its blank is "GHz".
        if (body.size() >= 4 && body.at(0) == u'(' && body.at(2) == u')')
            body = body.mid(4);
        const qsizetype blank = body.trimmed().indexOf(u' ');
        if (blank >= 0)
            UnitsHeader = body.trimmed().mid(blank + 1).trimmed();
    }
    PrintCossHeader(level, 0, 1, 1);
    LoadItemInfoForTable(QStringLiteral("Certification"));
    setY(3600);
    SectionTopY = 3600;

    // Section 1.
    if (modes->IsEOF()) {
        setY(y - 50);
        none(y, 9, true);
        advance();
        advance();
    } else {
        BuildAcceptedModeTable(qint32(d.CurrentX()), 3600, cert, level, modes, certId);
        // The table builder leaves its end in the document's position, so y is read back from
        // there before anything else is placed.
        setY(qint32(d.CurrentY()));
        LoadItemInfoForTable(QStringLiteral("Certification"));
    }
    modAdoUtilities::ReleaseRecordset(modes);
    rule();
    advance();
    // An advance followed by a step back of 100 gives a gap smaller than a full line; the pattern
    // returns around the later headings and rules.
    setY(y - 100);
    // Section 2 needs 800 units for its heading and column heads. At y 11200 it still fits
    // exactly; one unit lower it starts on a new page.
    if (y + 800 > 12000) {
        pageBreak();
        advance();
    }

    // Section 2: certification locations.
    heading(QStringLiteral("Section 2: CERTIFICATION LOCATIONS"));
    advance();
    advance();
    rule();
    advance();
    setY(y - 100);
    d.SetFontBold(false);
    d.SetFontSize(9);
    PrintLabel(700, y, 0, QStringLiteral("Station"), false, false, 9);
    // The top is noted here so that the column lines can be drawn after the rows, when their lower
    // end is known.
    SectionTopY = y + 300;
    PrintLabel(3500, y, 0, QStringLiteral("Added by Certifier"), false, false, 9);
    PrintLabel(LineFreq + 1000, y, 0, QStringLiteral("Location"), false, false, 9);
    advance();
    setY(y + 100);
    rule();
    advance();
    // Counts location rows from both sources, the stage's and the stations'. It decides on the gap
    // between rows and, if still 0 at the end, on the word None.
    int i = 0;
    {
        // The join on both stage and id limits the rows to the certification's present stage;
        // locations of its other stages do not appear, nor do those not accepted.
        RecordsetPtr stage = OpenRows(
            QStringLiteral("Select StageLocation.* from ((Certification inner join CertificationStage on "
                           "Certification.Stage = CertificationStage.Stage and Certification.CertificationID = "
                           "CertificationStage.CertificationID) inner join StageLocation on "
                           "StageLocation.CertificationStageID = CertificationStage.CertificationStageID) inner join "
                           "Location on StageLocation.LocationID = Location.LocationID where StageLocation.Accepted = "
                           "True and Certification.CertificationID = ") +
                QString::number(certId) + QStringLiteral(" order by StageLocation.StageLocationID"),
            m_connection, db::adLockReadOnly);
        if (!stage->IsEOF()) {
            LoadItemInfoForTable(QStringLiteral("StageLocation"));
            for (; !stage->IsEOF(); stage->MoveNext()) {
                ++i;
                // In the station rows' type: the column heads left 9 points set, and only a "Yes"
                // set 10 again, so one column held two sizes.
                d.SetFontBold(false);
                d.SetFontSize(10);
                if (CossFlag(stage->Fields(QStringLiteral("AddedByCertifier")).Value()))
                    PrintLabel(3550, y, 0, QStringLiteral("Yes"), false, false, 10);
                PrintLocation(stage, y, level, cert);
                d.SetCurrentY(y);
            }
            LoadItemInfoForTable(QStringLiteral("Certification"));
        }
        modAdoUtilities::ReleaseRecordset(stage);
    }
    if (StationRows && StationRows->RecordCount() > 0) {
        // This walk moves the form's shared station rows and leaves them past the last one, so a
        // later reader must go back to the first row itself.
        for (StationRows->MoveFirst(); !StationRows->IsEOF(); StationRows->MoveNext()) {
            RecordsetPtr locs = OpenRows(QStringLiteral("select * from StationLocation where [StationID] = ") +
                                             modAdoUtilities::SqlLiteral(StationRows->Fields(QStringLiteral("StationID")).Value()) +
                                             QStringLiteral(" and [Accepted] = True"),
                                         m_connection, db::adLockReadOnly);
            for (; !locs->IsEOF(); locs->MoveNext()) {
                // Rows after the first are set 100 lower; stage locations printed above count as
                // earlier rows.
                if (i > 0)
                    setY(y + 100);
                // Counted before the location is looked up, so a station's printed name is enough
                // to keep None away.
                ++i;
                // A long station name is set smaller to stay left of the certifier's column.
                d.SetFontBold(false);
                d.SetFontSize(10);
                // The name is printed again for each accepted location of the station. Its limit
                // of 3400 is where the column line is drawn.
                PrintFitted(750, y,
                            CStr(FormatField2(QStringLiteral("Stations"), QStringLiteral("Name"),
                                              m_dd->MakeSqlKey(QStringLiteral("Stations"), StationRows), StationRows)),
                            3400);
                if (CossFlag(locs->Fields(QStringLiteral("AddedByCertifier")).Value()))
                    PrintLabel(3550, y, 0, QStringLiteral("Yes"), false, false, 10);
                RecordsetPtr loc = OpenRows(QStringLiteral("select * from Location where [LocationID] = ") +
                                                modAdoUtilities::SqlLiteral(locs->Fields(QStringLiteral("LocationID")).Value()),
                                            m_connection, db::adLockReadOnly);
                if (!loc->IsEOF())
                    PrintLocation(loc, y, level, cert);
                modAdoUtilities::ReleaseRecordset(loc);
                d.SetCurrentY(y);
            }
            modAdoUtilities::ReleaseRecordset(locs);
        }
        LoadItemInfoForTable(QStringLiteral("Certification"));
        advance();
        // The lines run from just above the column heads to the present y, so they must come after
        // the last row.
        d.DrawLine(3400, SectionTopY - 100, 3400, y);
        d.DrawLine(LineFreq + 900, SectionTopY - 100, LineFreq + 900, y);
    }
    if (i == 0)
        none(y - 300, 9, false);
    rule();
    advance();
    setY(y - 100);

    // Section 3: source documents.
    heading(QStringLiteral("Section 3: SOURCE DOCUMENTS"));
    advance();
    advance();
    setY(y - 100);
    rule();
    advance();
    setY(y - 100);
    d.SetFontSize(8);
    // The source documents' printer returns the y where it stopped, and setY carries it over to
    // the document.
    setY(PrintSourceDocuments(700, y, 95, cert, level));
    advance();
    rule();
    advance();
    setY(y - 100);

    // Section 4: recommendations.
    heading(QString());
    // At y 11000 four lines are left and the section starts here; at 11200 only three are, and the
    // heading moves to the next page with its text.
    if (linesLeft() < 4) {
        pageBreak();
        advance();
    }
    heading(QStringLiteral("Section 4: SPS RECOMMENDATIONS"));
    advance();
    advance();
    setY(y - 100);
    rule();
    {
        // The order by Ord fixes the numbers that the comments get below.
        RecordsetPtr comments = OpenRows(QStringLiteral("select * from ApprovalComment where [CertificationID] = ") +
                                             QString::number(certId) + QStringLiteral(" order by Ord ASC"),
                                         m_connection, db::adLockReadOnly);
        if (comments->IsEOF()) {
            setY(y + 50);
            none(y, 9, false);
            advance();
            advance();
        } else {
            setY(y + 50);
            d.SetFontBold(false);
            d.SetFontSize(10);
            const QString p = CossStageText(certText("RecommendationsPreamble"), field("Stage"));
            // The stage is already filled in, so the count is of the text as it will print. A text
            // that does not fit in the rest of the page moves to the next as a whole.
            if (linesLeft() < counted(p.trimmed()))
                continuedBreak();
            d.SetFontSize(10);
            d.SetCurrentX(1500);
            d.SetCurrentY(y);
            // The first four characters, the room of a class marker with its blank, are printed by
            // themselves; the wrapped text goes on from the x where they end.
            d.PrintText(p.left(4));
            wrapped(qint32(d.CurrentX()), p.mid(4));
            int n = 0;
            for (; !comments->IsEOF(); comments->MoveNext()) {
                // Blank comments are passed over before the number is raised, so the printed
                // numbers have no gaps: with the second of three blank, the others are 1 and 2.
                if (Blank(comments->Fields(QStringLiteral("Comment")).Value()))
                    continue;
                ++n;
                advance();
                d.SetFontBold(false);
                const QString c = CStr(FormatField2(QStringLiteral("ApprovalComment"), QStringLiteral("Comment"),
                                                    m_dd->MakeSqlKey(QStringLiteral("ApprovalComment"), comments),
                                                    comments));
                // The number goes between marker and text: "(U) Use low power" as the second
                // comment prints as "(U) 2. Use low power".
                const QString t = QString::number(n) + QStringLiteral(". ") + c.mid(4);
                if (linesLeft() < counted(t.trimmed()))
                    continuedBreak();
                d.SetFontSize(10);
                d.SetCurrentX(1500);
                d.SetCurrentY(y);
                d.PrintText(c.left(4));
                wrapped(qint32(d.CurrentX()), t);
            }
            advance();
            LoadItemInfoForTable(QStringLiteral("Certification"));
        }
        modAdoUtilities::ReleaseRecordset(comments);
    }
    LoadItemInfoForTable(QStringLiteral("Certification"));
    if (y > 12000)
        pageBreak();

    // The officials' blocks.
    auto officialBlock = [&](const QString& caption, const char* name, const char* title, const char* date) {
        rule();
        // The block's top is kept because the two column lines are drawn last, when the bottom is
        // known.
        const qint32 top = y;
        setY(y + 50);
        d.SetFontBold(false);
        PrintLabel(600, y, 0, caption, false, false, 8);
        PrintLabel(5000, y, 0, QStringLiteral("Signature"), false, false, 8);
        PrintLabel(9000, y, 0, QStringLiteral("Date"), false, false, 8);
        // Everything in the block hangs on this line. From a top of 5000 the captions are at 5050,
        // names at 5350, titles at 5550 and the closing rule at 5850.
        const qint32 g = y + 300;
        // Names, titles and dates stay in their boxes: a long one is set smaller.
        d.SetFontSize(10);
        if (!Blank(field(name)))
            PrintFitted(600, g, certText(name), 4900);
        if (!Blank(field(title)))
            PrintFitted(600, g + 200, certText(title), 4900);
        // The signature note and the date appear only for an approved certification that has a
        // date; otherwise both boxes stay empty under their captions.
        if (Text(field("Approved")).compare(u"Approved", Qt::CaseInsensitive) == 0 && !Blank(field(date))) {
            PrintLabel(5000, g, 0, QStringLiteral("Original signature on file"), false, false, 10);
            PrintFitted(9200, g, certText(date), BorderRight);
        }
        d.SetFontSize(8);
        setY(g + 500);
        d.DrawLine(4900, top, 4900, y);
        d.DrawLine(8900, top, 8900, y);
        rule();
    };
    officialBlock(QStringLiteral("Name/Title of Recommending Official"), "RecommendingAuthorityName",
                  "RecommendingAuthorityTitle", "RecommendingDateSigned");

    // Section 5: certification.
    if (linesLeft() < 4) {
        pageBreak();
        advance();
    }
    d.SetCurrentX(3000);
    d.SetFontSize(9);
    advance();
    setY(y - 100);
    heading(QStringLiteral("Section 5: DARE CERTIFICATION"));
    advance();
    advance();
    setY(y - 100);
    rule();
    setY(y + 50);
    d.SetFontBold(false);
    d.SetFontSize(10);
    const QString statement = CossStageText(certText("ApprovalStatement"), field("Stage"));
    // The second test also moves a short statement: with two lines left, one of a single line
    // would fit but still goes to the next page.
    if (linesLeft() < counted(statement.trimmed()) || linesLeft() < 3)
        continuedBreak();
    d.SetFontSize(10);
    d.SetCurrentX(600);
    d.SetCurrentY(y);
    d.PrintText(statement.left(4));
    wrapped(qint32(d.CurrentX()), statement.trimmed());
    advance();
    // Without an approving comment nothing is printed and no room is taken.
    if (!Blank(field("ApprovingComment"))) {
        const QString a = CossStageText(certText("ApprovingComment"), field("Stage"));
        if (linesLeft() < counted(a.trimmed()))
            continuedBreak();
        d.SetFontSize(10);
        d.SetCurrentX(600);
        d.SetCurrentY(y);
        d.PrintText(a.left(4));
        wrapped(qint32(d.CurrentX()), a.trimmed());
    }
    advance();
    // The 1000 units are what the block uses: 100 above it, 850 for the block itself and 50 before
    // the last rule. At y 11000 it ends exactly at 12000.
    if (y + 1000 > 12000)
        pageBreak();
    setY(y + 100);
    officialBlock(QStringLiteral("Name/Title of Certifying Official"), "ApprovingAuthorityName",
                  "ApprovingAuthorityTitle", "ApprovingDateSigned");
    setY(y + 50);
    rule();
    d.SetFontSize(11);
    // pageBreak writes a footer only for pages that are followed by another, so the last page gets
    // its own here.
    PrintFooter(cert, QString(), PageClassLevel, false);
}
