// The status log: one line per log entry on landscape pages of their own, with heading, column
// heads, page number and the classification marking on every page.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include <algorithm>

using reportvalue::Text;

namespace {

constexpr double kStatusLogRowLimit = 10500;   // a row below this y opens the next page
constexpr double kStatusLogTextLimit = 11200;  // a description line below this continues overleaf
constexpr double kStatusLogLineHeight = 200;   // the text writer's lines without a page kind
constexpr double kStatusLogHeadingRight = 15380;  // the heading keeps left of the page's right edge

// As the frame's text writer tells a class marker at the front of its text.
bool StartsWithClassMarker(const QString& text)
{
    const QString head = text.left(3).toUpper();
    return head == u"(U)" || head == u"(C)" || head == u"(S)" || head == u"(T)";
}

} // namespace

void frmPrinter::PrintStatusLogPage(const RecordsetPtr& statusLog, const QString& systemText, const QString& levelName)
{
    RecordPageProcedure(QStringLiteral("PrintStatusLogPage"),
                        {QString::number(statusLog ? statusLog->RecordCount() : 0), systemText, levelName});
    print::PrintDoc& d = m_doc;
    // Never marked below the highest class of the printed record.
    QString marking = levelName;
    if (ClassIndex(marking.left(1)) < HighLevel && HighLevel > 0)
        marking = ClassificationName(HighLevel);
    d.SetFontName(QStringLiteral("Arial"));
    d.SetFontSize(11);
    d.SetFontBold(true);
    d.SetOrientation(1);
    int page = 0;
    auto text = [&](double x, double y, const QString& t) {
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.PrintText(t);
    };
    auto rule = [&](double y) { d.DrawLine(415, y, 15440, y); };
    auto footMarking = [&] {
        d.SetFontSize(11);
        d.SetFontBold(true);
        text(13000, 11500, marking);
    };
    auto newPage = [&] {
        if (page > 0)
            footMarking();
        ++page;
        d.NewPage();
        d.SetOrientation(1);
        d.SetFillStyle(1);
        d.SetFontSize(11);
        d.SetFontBold(true);
        text(500, 300, marking);
        text(6500, 300, QStringLiteral("KAVLO STATUS LOG"));
        d.SetFontSize(10);
        text(14000, 300, QStringLiteral("Page  ") + QString::number(page));
        // A long system name wraps above the rule, its later lines under the name after its marker.
        {
            const QString marker = StartsWithClassMarker(systemText) ? systemText.left(4) : QString();
            const double indent = d.TextWidth(marker);
            const QStringList lines =
                LinesInRoom(systemText.mid(marker.size()), kStatusLogHeadingRight - 6500 - indent);
            if (lines.isEmpty())
                text(6500, 500, systemText);
            for (int i = 0; i < lines.size(); ++i)
                text(i == 0 ? 6500 : 6500 + indent, 500 + i * kStatusLogLineHeight, (i == 0 ? marker : QString()) + lines[i]);
        }
        rule(1100);
        text(500, 1200, QStringLiteral("Date/Time Stamp (GMT)"));
        text(4000, 1200, QStringLiteral("Status"));
        text(6500, 1200, QStringLiteral("Agency"));
        text(8000, 1200, QStringLiteral("Description"));
        rule(1500);
        d.SetFontBold(false);
        d.SetCurrentY(1500);
    };
    if (!statusLog)
        return;
    for (; !statusLog->IsEOF(); statusLog->MoveNext()) {
        if (page == 0 || d.CurrentY() > kStatusLogRowLimit)
            newPage();
        const double y = d.CurrentY();
        d.SetFontSize(10);
        d.SetFontBold(false);
        text(600, y, CStr(CDate(statusLog->Fields(QStringLiteral("Timestamp")).Value())));
        text(4000, y, CStr(statusLog->Fields(QStringLiteral("Status")).Value()));
        const Variant agency = statusLog->Fields(QStringLiteral("Agency")).Value();
        if (!IsNull(agency))
            text(6500, y, Text(agency));
        double last = y;
        QString description = Text(statusLog->Fields(QStringLiteral("Description")).Value()).trimmed();
        if (!description.isEmpty()) {
            // The frame's text writer keeps the lines a comment was typed on; a description too
            // long for the page goes on under the next page's column heads.
            qint32 lineY = qint32(y);
            while (true) {
                d.SetFontSize(10);
                d.SetFontBold(false);
                // The writer takes a class marker off the front of its text: it prints here.
                qint32 x = 8000;
                if (StartsWithClassMarker(description)) {
                    text(x, lineY, description.left(4));
                    x = qint32(d.CurrentX());
                    description = description.mid(4).trimmed();
                }
                const int fit = std::max(1, int((kStatusLogTextLimit - lineY) / kStatusLogLineHeight) + 1);
                PrintWrappedText(x, lineY, description, 80, QString(), 0, fit);
                last = lineY;
                if (MemoToPrint <= 0)
                    break;
                const qsizetype before = description.size();
                description = description.mid(MemoToPrint - 1).trimmed();
                // Each page takes some of the text, so that the pages end.
                if (description.isEmpty() || description.size() >= before)
                    break;
                newPage();
                lineY = qint32(d.CurrentY());
            }
        }
        d.SetCurrentY(last + 250);
        rule(last + 250);
    }
    if (page > 0)
        footMarking();
    d.SetOrientation(0);
}
