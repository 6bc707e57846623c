/*
 * Splits the command text at blanks and hands the words out to the fields in a fixed order. Values
 * are blanked in the word list as they are taken, so the words left over that are no switch form
 * the import file. The list keeps its length, and the switch words stay in it as the borders
 * between values.
 */
#include "shell/CommandLine.h"

#include <QDir>

// Only the program's own switch words are switches: every other word, "/data" or "/Scripts"
// included, is part of a value (paths of this platform begin with "/").
bool CommandLine::IsOptionWord(const QString& word, QStringView letters)
{
    // Only the word is folded to upper case, so a caller's own set of letters must be given in
    // upper case.
    return word.size() == 2 && word[0] == QLatin1Char('/') && letters.contains(word[1].toUpper());
}

namespace {
bool IsOptionWord(const QString& word) { return CommandLine::IsOptionWord(word); }

bool IsSwitch(const QString& word, const char* sw)
{
    return IsOptionWord(word) && word.toUpper() == QLatin1String(sw);
}

int FindSwitch(const QStringList& words, const char* sw)
{
    for (int i = 0; i < words.size(); ++i)
        if (IsSwitch(words[i], sw))
            return i;
    return -1;
}

// The words after the switch up to the next switch word, blanked in the list.
QString TakeValue(QStringList& words, int at)
{
    // Empty words from doubled blanks are joined back in, so the spacing inside a path survives:
    // "my  file" is split into three words and comes back unchanged.
    QStringList taken;
    for (int i = at + 1; i < words.size() && !IsOptionWord(words[i]); ++i) {
        taken.append(words[i]);
        words[i].clear();
    }
    return taken.join(QLatin1Char(' ')).trimmed();
}
}  // namespace

QString CommandLine::Join(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

CommandLine CommandLine::Parse(const QString& text)
{
    CommandLine c;
    if (text.isEmpty())
        return c;
    QStringList words = text.split(QLatin1Char(' '));
    int at = FindSwitch(words, "/D");
    if (at >= 0)
        c.dataFolder = TakeValue(words, at);
    at = FindSwitch(words, "/L");
    // Takes one word only: in "/L CG my file.kvl" the code is CG, and "my file.kvl" remains as the
    // import file.
    if (at >= 0 && at + 1 < words.size()) {
        c.agencyCode = words[at + 1].trimmed();
        words[at + 1].clear();
    }
    if (FindSwitch(words, "/N") >= 0)
        c.noPrompt = true;
    at = FindSwitch(words, "/S");
    if (at >= 0)
        c.scriptFile = TakeValue(words, at);
    at = FindSwitch(words, "/X");
    if (at >= 0)
        c.exportFile = TakeValue(words, at);
    at = FindSwitch(words, "/Q");
    if (at >= 0)
        c.queryFile = TakeValue(words, at);
    // An export needs a query. The words after /X are blanked by now, so a dropped export name
    // does not turn up as the import file.
    if (c.queryFile.isEmpty())
        c.exportFile.clear();
    else
        c.noPrompt = true;
    if (c.queryFile.isEmpty()) {
        QStringList rest;
        for (const QString& w : words)
            if (!IsOptionWord(w))
                rest.append(w);
        c.importFile = rest.join(QLatin1Char(' ')).trimmed();
    }
    for (const QString& w : words)
        if (w.compare(QLatin1String("/E"), Qt::CaseInsensitive) == 0)
            c.editDictionary = true;
    return c;
}

QString CommandLine::WorkNotDone() const
{
    if (!importFile.isEmpty())
        return QStringLiteral("The file ") + QDir::toNativeSeparators(importFile) + QStringLiteral(" was not imported");
    if (!queryFile.isEmpty() && !exportFile.isEmpty())
        return QStringLiteral("The records of the query ") + QDir::toNativeSeparators(queryFile) +
               QStringLiteral(" were not exported");
    if (!scriptFile.isEmpty())
        return QStringLiteral("The script ") + QDir::toNativeSeparators(scriptFile) + QStringLiteral(" was not run");
    return QStringLiteral("KAVLO did not do what was asked");
}
