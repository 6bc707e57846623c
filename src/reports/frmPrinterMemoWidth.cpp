// The width of a wrapped value that stays inside the page border: a value's width in characters
// is given for a column that may be narrower at its x, so long values would run past the border.
#include "reports/frmPrinter.h"

#include <QRegularExpression>

#include <algorithm>

int frmPrinter::MemoWidthToBorder(const QString& text, qint32 x, int width)
{
    // The memo writer prints the marker at x and the text 300 twips right of it, every line
    // beginning with a blank; the border's line keeps a little room.
    QString value = text.trimmed();
    if (value.size() >= 4 && value.at(0) == u'(' && value.at(2) == u')')
        value = value.mid(4);
    const double room = BorderRight - 60 - (x + 300);
    static const QRegularExpression breaks(QStringLiteral("[ \r\n]+"));
    const QStringList words = value.split(breaks, Qt::SkipEmptyParts);
    const auto fits = [&](int w) {
        QString line;
        qsizetype length = 0;
        for (const QString& word : words) {
            // As the wrapped text counts: a word that would not fit starts the next line.
            if (length > 0 && !(length + word.size() + 1 < w)) {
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
