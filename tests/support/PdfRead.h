/*
 * Each reader runs a command-line tool through RunTool, takes its standard output as text and
 * picks the values out with a regular expression. A tool that fails to start or hangs gives an
 * empty text, so the readers then return their own "nothing found" value instead of reporting an
 * error. Pages count from 1.
 */
#pragma once
// Reading back a PDF the program wrote, through poppler's pdftotext and pdfinfo.
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

#include <vector>

namespace testsupport {

inline QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // Also false when the tool could not be started; a run of over a minute is given up.
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of pages first..last (all pages when 0), in reading order.
inline QString PdfText(const QString& path, int first = 0, int last = 0)
{
    QStringList args;
    // Each bound stands alone: first = 3 with last = 0 reads from page 3 to the end.
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    // The closing "-" sends the text to standard output, where RunTool reads it, instead of to a
    // file.
    args << QStringLiteral("-layout") << path << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), args);
}

// One word of a page with its box in points from the page's top-left corner.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PdfWord> PdfWords(const QString& path, int page)
{
    const QString html = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The text is the fifth capture but the first field of PdfWord.
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

inline int PdfPageCount(const QString& path)
{
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))"))
                       .match(RunTool(QStringLiteral("pdfinfo"), {path}));
    // -1 tells an unreadable file from a count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height of one page in points.
inline QSizeF PdfPageSize(const QString& path, int page)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                             QStringLiteral("-l"), QString::number(page), path});
    // Given a page range, pdfinfo names the page in the line and pads its number: "Page    2 size:
    // 612 x 792 pts" gives 612 by 792.
    const auto m = QRegularExpression(QStringLiteral(R"(Page\s+%1 size:\s+([0-9.]+) x ([0-9.]+))").arg(page))
                       .match(info);
    // The default QSizeF is invalid (-1 by -1), so isValid() tells a page not found.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace testsupport
