#include "shared/DialogService.h"
#include "shared/DialogScripted.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace DialogFlags {

// The three masks do not overlap, and vbWorkDoneNote (0x10000) lies outside them all, so adding it
// changes no button, icon or default.
int Buttons(int flags) { return flags & 0x0F; }
int Icon(int flags) { return flags & 0x70; }
// vbDefaultButton2 is 256, and 256 >> 8 gives 1, the second entry of ButtonResults.
int DefaultIndex(int flags) { return (flags & 0x300) >> 8; }

QList<int> ButtonResults(int flags)
{
    switch (Buttons(flags)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    // Button values above 5 also end here, so the list is never empty and first() is valid for the
    // callers.
    default: return {vbOK};
    }
}

int DefaultResult(int flags)
{
    const QList<int> results = ButtonResults(flags);
    const int index = DefaultIndex(flags);
    // A default beyond the last button falls back to the first, as message boxes do.
    return index < results.size() ? results[index] : results.first();
}

int EscapeResult(int flags)
{
    const QList<int> results = ButtonResults(flags);
    if (results.contains(vbCancel))
        return vbCancel;
    if (results.size() == 1)
        return results.first();
    // Yes/No and Abort/Retry/Ignore come here: several buttons and no Cancel among them.
    return 0;
}

} // namespace DialogFlags

namespace {

// The user-perceived characters (grapheme clusters) of text[from, to).
qsizetype CharactersIn(const QString& text, qsizetype from, qsizetype to)
{
    if (from >= to)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    qsizetype count = 0;
    // The finder starts at 0 and returns -1 past the end, so each step closes one character; a
    // letter with a combining accent counts once.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// The last character boundary at or before at, so that no character is cut in two.
qsizetype BoundaryAtOrBefore(const QString& text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return std::clamp<qsizetype>(at, 0, text.size());
    // Only the stretch before at decides; a cluster is short, a few dozen units at most.
    const qsizetype from = std::max<qsizetype>(0, at - 64);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, text.size() - from);
    finder.setPosition(at - from);
    if (finder.isAtBoundary())
        return at;
    const qsizetype before = finder.toPreviousBoundary();
    // The finder counts from the window's start: with at 100, from is 36, and a boundary found at
    // 62 means 98 in the text.
    return before < 0 ? from : from + before;
}

}  // namespace

QString CutForBox(const QString& text, qsizetype maxLength, qsizetype maxLines)
{
    // With fewer than five lines, maxLines / 5 would leave no line for the tail.
    maxLines = std::max<qsizetype>(maxLines, 5);
    // The line breaks that matter: no more than the box shows.
    QList<qsizetype> breaks;
    for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0 && breaks.size() < maxLines;
         at = text.indexOf(QLatin1Char('\n'), at + 1))
        breaks << at;
    // Forty lines have 39 breaks and pass a limit of 40; a closing break counts as one more.
    if (text.size() <= maxLength && breaks.size() < maxLines)
        return text;
    // The tail: the whole lines that start within the last fifth, no more than a fifth of the lines.
    qsizetype tailFrom = text.indexOf(QLatin1Char('\n'), std::max<qsizetype>(0, text.size() - maxLength / 5));
    // The tail starts after the break found. With no break in the last fifth there is no tail, and
    // tailFrom is the text's end.
    tailFrom = tailFrom < 0 ? text.size() : tailFrom + 1;
    const qsizetype tailLines = maxLines / 5;
    qsizetype seen = 0;
    // Counts breaks backwards, passing over a closing one because no line follows it. With
    // maxLines 40 the eighth break stops the scan, which leaves eight lines in the tail.
    for (qsizetype at = text.size() - 1; at >= tailFrom; --at)
        if (text.at(at) == QLatin1Char('\n') && at + 1 < text.size() && ++seen >= tailLines) {
            tailFrom = at + 1;
            break;
        }
    // The head: what room is left, in characters and in lines.
    qsizetype headLength = std::max<qsizetype>(0, maxLength - (text.size() - tailFrom));
    const qsizetype headLines = maxLines - tailLines;
    // With 40 lines allowed and 8 for the tail, breaks[31] ends the 32nd line; the head stops
    // there if the character limit has not ended it sooner.
    if (breaks.size() >= headLines && breaks[headLines - 1] < headLength) {
        headLength = breaks[headLines - 1];
        // The mark brings its own line break, so the carriage return before the cut goes too.
        if (headLength > 0 && text.at(headLength - 1) == QLatin1Char('\r'))
            --headLength;
    }
    // Stepping back to a boundary comes before the count, so that the number in the mark covers
    // whole characters.
    headLength = BoundaryAtOrBefore(text, std::min(headLength, tailFrom));
    const QString mark =
        QStringLiteral("[... %1 characters not shown ...]").arg(CharactersIn(text, headLength, tailFrom));
    // OutputLine's text has no line feeds, so when cut it leaves here and stays one line.
    if (tailFrom == text.size())
        return text.left(headLength) + QLatin1Char(' ') + mark;
    return text.left(headLength) + QStringLiteral("\r\n") + mark + QStringLiteral("\r\n") + text.mid(tailFrom);
}

QString OutputLine(const QString& text, qsizetype maxLength)
{
    // Control characters would reach a terminal as commands: each is shown as its code.
    QString line;
    const QString simple = text.simplified();
    line.reserve(simple.size());
    for (const QChar c : simple) {
        const ushort u = c.unicode();
        // Tabs and line feeds are already blanks after simplified(); what remains is written out,
        // an escape character as \x1B.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            line += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            line += c;
    }
    return CutForBox(line, maxLength);
}

QString CharacterCode(char32_t c)
{
    // Four is the least width, so longer codes keep all their digits.
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

bool IsUnshowableCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
    case QChar::Other_Format:
        return true;
    case QChar::Separator_Space:
        return c != U' ';
    default:
        return false;
    }
}

QString QuotedText(const QString& text, qsizetype maxLength)
{
    QString shown;
    shown.reserve(std::min(text.size(), maxLength) + 8);
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tested before the next character is taken, so a text of exactly maxLength characters
        // gets no dots. A bracketed code counts as one character.
        if (characters == maxLength)
            return shown + QStringLiteral("...");
        ++characters;
        const QChar c = text.at(i);
        // A surrogate pair is copied whole and counts once; a lone half falls through and is shown
        // by its code.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            shown += c;
            shown += text.at(++i);
            continue;
        }
        if (IsUnshowableCharacter(c.unicode()))
            shown += QLatin1Char('[') + CharacterCode(c.unicode()) + QLatin1Char(']');
        else
            shown += c;
    }
    return shown;
}

QStringList FileFilterToQt(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Description and patterns come in pairs; a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        // Qt separates patterns with blanks: "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        // A description that already ends in its patterns ("Text (*.txt)") is a Qt filter as is.
        static const QRegularExpression trailing(QStringLiteral("\\(([^()]*)\\)\\s*$"));
        const QRegularExpressionMatch m = trailing.match(description);
        if (m.hasMatch() && m.captured(1).replace(QLatin1Char(';'), QLatin1Char(' ')).simplified() == patterns)
            out << description;
        else
            out << QStringLiteral("%1 (%2)").arg(description.isEmpty() ? patterns : description, patterns);
    }
    // A filter without a bar forms no pair and serves as both parts: "*.txt" gives "*.txt
    // (*.txt)".
    if (out.isEmpty() && !filter.trimmed().isEmpty())
        out << QStringLiteral("%1 (%1)").arg(filter.trimmed());
    return out;
}

QString DialogService::OpenFile(const QString& filter, const QString& fileName, const QString& title)
{
    FileDialogOptions o;
    o.filter = filter;
    o.fileName = fileName;
    o.title = title;
    // The options are local, so the caller learns the path but not the chosen filterIndex.
    return OpenFile(o);
}

QString DialogService::SaveFile(const QString& filter, const QString& fileName, const QString& title)
{
    FileDialogOptions o;
    o.filter = filter;
    o.fileName = fileName;
    o.title = title;
    return SaveFile(o);
}

namespace {
DialogService* g_current = nullptr;

ScriptedDialogs& StandIn()
{
    // Built on first use, with warnings already on before any dialog can reach it.
    static ScriptedDialogs standIn = [] {
        ScriptedDialogs s;
        s.SetWarnOnShow(true);
        return s;
    }();
    return standIn;
}
} // namespace

DialogService& Dialogs()
{
    return g_current ? *g_current : StandIn();
}

DialogService* SetDialogs(DialogService* service)
{
    // Nested scoped services rely on this value: each puts back the one before it, so they must
    // end in reverse order.
    DialogService* previous = g_current;
    g_current = service;
    return previous;
}

bool OfferToSavePending(const std::function<bool()>& store)
{
    if (Dialogs().MsgBox(QStringLiteral("Changes not saved.  Save now?"), vbQuestion | vbYesNo) != vbYes)
        return true;
    return store();
}
