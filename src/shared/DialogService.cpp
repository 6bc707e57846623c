#include "shared/DialogService.h"
#include "shared/DialogScripted.h"

#include <QRegularExpression>

namespace DialogFlags {

int Buttons(int flags) { return flags & 0x0F; }
int Icon(int flags) { return flags & 0x70; }
int DefaultIndex(int flags) { return (flags & 0x300) >> 8; }

QList<int> ButtonResults(int flags)
{
    switch (Buttons(flags)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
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
    return 0;
}

} // namespace DialogFlags

QString CutForBox(const QString& text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    // The tail: the whole lines that start within the last fifth.
    qsizetype tailFrom = text.indexOf(QLatin1Char('\n'), text.size() - maxLength / 5);
    tailFrom = tailFrom < 0 ? text.size() : tailFrom + 1;
    qsizetype headLength = maxLength - (text.size() - tailFrom);
    if (headLength > 0 && text.at(headLength - 1).isHighSurrogate())
        --headLength;
    const QString mark = QStringLiteral("[... %1 characters not shown ...]").arg(tailFrom - headLength);
    if (tailFrom == text.size())
        return text.left(headLength) + QLatin1Char(' ') + mark;
    return text.left(headLength) + QStringLiteral("\r\n") + mark + QStringLiteral("\r\n") + text.mid(tailFrom);
}

QStringList FileFilterToQt(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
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
    DialogService* previous = g_current;
    g_current = service;
    return previous;
}
