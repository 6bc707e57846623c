#include "upgrade/TamblinCommandLine.h"

#include "shell/CommandLine.h"

#include <QStringList>

namespace {
constexpr QStringView kTamblinSwitchLetters = u"QRKON";

int FindTamblinSwitch(const QStringList& words, QChar letter)
{
    for (int i = 0; i < words.size(); ++i)
        if (TamblinCommandLine::IsSwitchWord(words[i]) && words[i][1].toUpper() == letter)
            return i;
    return -1;
}

// The words after the switch up to the next switch word, joined with single blanks and trimmed,
// so a run of blanks inside a folder name survives.
QString TamblinFolderAfter(const QStringList& words, int at)
{
    QString folder;
    for (int i = at + 1; i < words.size() && !TamblinCommandLine::IsSwitchWord(words[i]); ++i)
        folder += QLatin1Char(' ') + words[i];
    return folder.trimmed();
}
}  // namespace

bool TamblinCommandLine::IsSwitchWord(const QString& word)
{
    return CommandLine::IsOptionWord(word, kTamblinSwitchLetters);
}

TamblinCommandLine TamblinCommandLine::Parse(const QString& text)
{
    TamblinCommandLine c;
    if (text.isEmpty())
        return c;
    const QStringList words = text.split(QLatin1Char(' '));
    c.quiet = FindTamblinSwitch(words, u'Q') >= 0;
    c.removeRunValue = FindTamblinSwitch(words, u'R') >= 0;
    c.deleteOldFolder = FindTamblinSwitch(words, u'K') >= 0;
    int at = FindTamblinSwitch(words, u'O');
    if (at >= 0) {
        c.oldGiven = true;
        c.oldFolder = TamblinFolderAfter(words, at);
    }
    at = FindTamblinSwitch(words, u'N');
    if (at >= 0) {
        c.newGiven = true;
        c.newFolder = TamblinFolderAfter(words, at);
    }
    return c;
}
