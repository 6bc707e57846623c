#pragma once
// Opening the program's help pages: the contents for Help, Contents, and a record part's page
// for F1. The pages are written from the dictionary at build time into a folder "Help" beside
// the program (or in the data folder, where the program folder has none).
#include <QString>

class QWidget;

namespace modHelp {
// The help file to open at its contents: Help/index.html of the program folder when it exists,
// else that of the data folder, else (to name it in the message) the program folder's.
QString HelpFileIn(const QString& programFolder, const QString& dataFolder);
// HelpFileIn for this run's program and data folders.
QString DefaultHelpFile();
// Opens the help file (the program's own when none is given) at its contents; False, after a
// message, when there is no such file.
bool ShowHelpContents(QWidget* owner, const QString& helpFile = QString());
// Opens a page ("page.html" or "page.html#anchor") of the folder of the help file; the contents
// when the page is empty or missing.
bool ShowHelpPage(QWidget* owner, const QString& helpFile, const QString& page);
// F1 opens the page of the focused item or window from now on.
void InstallF1(QWidget* owner, const QString& helpFile);
}  // namespace modHelp
