// Widths and sizes at which texts stay inside their boxes: a value's width in characters is given
// for a column that may be narrower at its x, and a box may be narrower than its text in the
// printout's fonts, so long values would run past the border or a column's line.
#include "reports/frmPrinter.h"

#include <QRegularExpression>

#include <algorithm>

int frmPrinter::MemoWidthToBorder(const QString& text, qint32 x, int width)
{
    // The memo writer prints the marker at x and the text 300 twips right of it; the border's
    // line keeps a little room.
    return WrapWidthToEdge(text, x + 300, width, BorderRight - 60);
}

int frmPrinter::WrapWidthToEdge(const QString& text, double x, int width, double right)
{
    // Every wrapped line begins with a blank.
    QString value = text.trimmed();
    if (value.size() >= 4 && value.at(0) == u'(' && value.at(2) == u')')
        value = value.mid(4);
    const double room = right - x;
    static const QRegularExpression breaks(QStringLiteral("[ \r\n]+"));
    const QStringList words = value.split(breaks, Qt::SkipEmptyParts);
    const auto fits = [&](int w) {
        QString line;
        qsizetype length = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString& word = words.at(i);
            // As the wrapped text counts: a word that would not fit starts the next line; the
            // last word, which no blank follows, stays on a line it just fills.
            const bool stays = i + 1 == words.size() ? length + word.size() <= w : length + word.size() + 1 < w;
            if (length > 0 && !stays) {
                if (m_doc.TextWidth(line) > room)
                    return false;
                line.clear();
                length = 0;
            }
            line += u' ' + word;
            length += word.size() + 1;
        }
        return m_doc.TextWidth(line) <= room;
    };
    constexpr int narrowest = 8;
    for (int w = width; w > narrowest; --w)
        if (fits(w))
            return w;
    return std::min(width, narrowest);
}

double frmPrinter::SizeToFit(const QString& text, double points, double room) const
{
    print::FontSpec font = m_doc.Font();
    for (font.size = points; font.size > 6; font.size -= 0.5)
        if (print::TextWidth(font, text) <= room)
            return font.size;
    return 6;
}

void frmPrinter::PrintFitted(double x, double y, const QString& text, double right)
{
    const double size = m_doc.FontSize();
    m_doc.SetFontSize(SizeToFit(text, size, right - 60 - x));
    m_doc.SetCurrentX(x);
    m_doc.SetCurrentY(y);
    m_doc.PrintText(text);
    m_doc.SetFontSize(size);
}

void frmPrinter::PrintFittedInBox(double x, double y, const QString& text, double right, double bottom)
{
    const double room = right - 60 - x;
    const double size = m_doc.FontSize();
    print::FontSpec font = m_doc.Font();
    font.size = SizeToFit(text, size, room);
    if (print::TextWidth(font, text) <= room || bottom <= y) {
        PrintFitted(x, y, text, right);
        return;
    }
    // Lines of the room at the document's font: broken at blanks, and a word wider than a line at
    // the last letter that fits.
    const auto lines = [&] {
        QStringList out;
        for (QString line : LinesInRoom(text, room)) {
            while (line.size() > 1 && m_doc.TextWidth(line) > room) {
                qsizetype n = 1;
                while (n + 1 < line.size() && m_doc.TextWidth(line.left(n + 1)) <= room)
                    ++n;
                out << line.left(n);
                line = line.mid(n);
            }
            out << line;
        }
        return out;
    };
    QStringList shown;
    for (double at = size;; at -= 0.5) {
        m_doc.SetFontSize(std::max(at, 4.0));
        shown = lines();
        if (at <= 4 || shown.size() * print::LineHeight(m_doc.Font()) <= bottom - y)
            break;
    }
    const double step = print::LineHeight(m_doc.Font());
    for (int i = 0; i < shown.size(); ++i) {
        m_doc.SetCurrentX(x);
        m_doc.SetCurrentY(y + i * step);
        m_doc.PrintText(shown.at(i));
    }
    m_doc.SetFontSize(size);
}

qsizetype frmPrinter::FittingLength(const print::PrintDoc& d, QStringView rest, double room)
{
    qsizetype end = -1;
    bool whole = true;
    for (qsizetype blank = rest.indexOf(u' ', 1); blank > 0; blank = rest.indexOf(u' ', blank + 1)) {
        if (d.TextWidth(rest.left(blank).toString()) > room) {
            whole = false;
            if (end < 0)
                end = blank;
            break;
        }
        end = blank;
    }
    return (whole && d.TextWidth(rest.toString()) <= room) || end < 0 ? rest.size() : end;
}

QStringList frmPrinter::LinesInRoom(const QString& text, double room) const
{
    QStringList lines;
    for (QStringView rest = QStringView(text).trimmed(); !rest.isEmpty();) {
        const qsizetype length = FittingLength(m_doc, rest, room);
        lines << rest.left(length).trimmed().toString();
        rest = rest.mid(length).trimmed();
    }
    return lines;
}
