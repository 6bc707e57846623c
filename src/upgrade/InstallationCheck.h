#pragma once
// What the wizard checks of a KAVLO installation before it starts the program: the program
// folder, its version, its data folder (found and judged by KAVLO's own rules, without changing
// anything) and whether a path reaches KAVLO's command line whole.
#include <QString>

namespace InstallationCheck {

// The KAVLO program file of a program folder (the folder trimmed of blanks at its ends).
QString ProgramFile(const QString& folder);
// The entry of the folder with that name, found without regard to case; "" when there is none.
QString EntryNoCase(const QString& folder, const QString& name);

// The installation's problem in the wizard's words, "" when it passes. `which` ("old", "new")
// goes into the messages. dataFolder receives the installation's data folder (ending in "/")
// once it is known, also when a later step fails.
QString ProgramFolderProblem(const QString& folder, const QString& which, QString& dataFolder);

// "" when KAVLO's command-line parser hands the path on whole; else why it would not (a word of
// the path reads as one of KAVLO's switches, or blanks at its ends would be lost).
QString CommandLineProblem(const QString& path);

// Whether path is folder or lies inside it, after links are resolved (false when either is missing).
bool IsSameOrInside(const QString& path, const QString& folder);

}  // namespace InstallationCheck
