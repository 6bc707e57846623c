// The small rich-text reader of header and footer texts.
#include "platform/print/HeaderText.h"

namespace print {

namespace {
// The settings in force within one "{...}" group. Each "{" pushes a copy of the innermost one, so
// a size or bold set inside the group ends at its "}".
struct State {
    double size;
    bool bold;
};
} // namespace

QList<HeaderPart> ParseHeaderText(const QString& text, const FontSpec& font, int pageNumber)
{
    const QString& src = text;
    QList<HeaderPart> parts(1);
    parts.back().lines.append(HeaderLine{});
    QList<State> stack{State{font.size, font.bold}};
    // Gives the run that the next character joins. A new one begins only where size or bold
    // differs from the line's last run, and only when there is text to add, so "\b\b0" alone
    // leaves no empty run.
    auto run = [&]() -> HeaderRun& {
        HeaderLine& line = parts.back().lines.back();
        const State& s = stack.back();
        if (line.runs.isEmpty() || line.runs.back().size != s.size || line.runs.back().bold != s.bold)
            line.runs.append(HeaderRun{QString(), s.size, s.bold});
        return line.runs.back();
    };
    for (qsizetype i = 0; i < src.size(); ++i) {
        const QChar c = src.at(i);
        if (c == u'{') {
            stack.append(stack.back());
        } else if (c == u'}') {
            // The bottom entry stays even for an unmatched "}", because stack.back() is read for
            // the rest of the text.
            if (stack.size() > 1)
                stack.removeLast();
        } else if (c == u'|') {
            if (parts.size() < 3) {
                parts.append(HeaderPart{});
                parts.back().lines.append(HeaderLine{});
            } else {
                // From the third "|" on the bar is plain text: "a|b|c|d" ends with the part "c|d".
                run().text += c;
            }
        } else if (c == u'\\' && i + 1 < src.size() && src.at(i + 1).isLetter()) {
            qsizetype j = i + 1;
            while (j < src.size() && src.at(j).isLetter())
                ++j;
            const QString word = src.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < src.size() && src.at(k) == u'-')
                ++k;
            while (k < src.size() && src.at(k).isDigit())
                ++k;
            const QString arg = src.mid(j, k - j);
            if (k < src.size() && src.at(k) == u' ')
                ++k;   // the blank that ends a control word belongs to it
            // The loop's ++i then lands on k. For "\fs24 Total" the word is "fs", the argument
            // "24", the blank is skipped, the size becomes 12 and the text goes on at "T". Words
            // not handled below vanish with their argument.
            i = k - 1;
            if (word == u"fs" && arg.toInt() > 0)
                stack.back().size = arg.toInt() / 2.0;
            else if (word == u"b")
                stack.back().bold = arg != u"0";
            else if (word == u"line" || word == u"par")
                parts.back().lines.append(HeaderLine{});
            else if (word == u"qc")
                parts.back().lines.back().centred = true;
        } else if (c == u'%' && i + 1 < src.size() && src.at(i + 1) == u'd') {
            run().text += QString::number(pageNumber);
            ++i;
        } else if (c == u'\\' && i + 1 < src.size()) {
            run().text += src.at(++i);
        } else {
            run().text += c;
        }
    }
    // Parts added here hold no line at all, unlike those begun by "|", so users of the result must
    // not count on a first line.
    while (parts.size() < 3)
        parts.append(HeaderPart{});
    return parts;
}

QString HeaderLiteral(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    // "50%d" becomes "50\%d", which ParseHeaderText turns back into "50%d" instead of putting in
    // the page number.
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}' || c == u'|' || c == u'%')
            plain += u'\\';
        plain += c;
    }
    return plain;
}

QString PlainText(const HeaderPart& part)
{
    QStringList lines;
    for (const HeaderLine& line : part.lines) {
        QString s;
        for (const HeaderRun& r : line.runs)
            s += r.text;
        lines.append(s);
    }
    // Only blank lines at the end go; those at the start or between others stay, which keeps the
    // later lines in their place.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace print
