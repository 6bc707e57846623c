// The status log: one line per log entry on landscape pages of their own, with heading, column
// heads, page number and the classification marking on every page.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include <QRegularExpression>

using reportvalue::Text;

namespace {

constexpr double kStatusLogRowLimit = 10500;   // a row below this y opens the next page
constexpr double kStatusLogTextLimit = 11200;  // a description line below this continues overleaf

// Lines of at most width characters, broken between words; a longer word is cut.
QStringList StatusLogLines(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        QString w = word;
        while (!w.isEmpty()) {
            const qsizetype room = line.isEmpty() ? width : width - line.size() - 1;
            if (w.size() <= room) {
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + w;
                w.clear();
            } else if (line.isEmpty()) {
                lines << w.left(width);
                w = w.mid(width);
            } else {
                lines << line;
                line.clear();
            }
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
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
        text(6500, 500, systemText);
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
        const QString description = Text(statusLog->Fields(QStringLiteral("Description")).Value()).trimmed();
        if (!description.isEmpty()) {
            // A long description goes on under the next page's column heads.
            const QStringList lines = StatusLogLines(description, 80);
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0) {
                    last += 200;
                    if (last > kStatusLogTextLimit) {
                        newPage();
                        last = d.CurrentY();
                        d.SetFontSize(10);
                    }
                }
                text(8000, last, lines[i]);
            }
        }
        d.SetCurrentY(last + 250);
        rule(last + 250);
    }
    if (page > 0)
        footMarking();
    d.SetOrientation(0);
}
