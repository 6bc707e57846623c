#pragma once
// The record operations as the main window and the other windows reach them: clone, delete, the
// purge of older versions and the test-case runs from the main window's commands, and the clone
// of a predefined trunked system for a new certification.
#include <QString>

class MDIFrmMain;

namespace RecordOperationWindows {

// Installs the main window's record commands and the new certification's clone engine.
void Install(MDIFrmMain& main);

// The main window's steps, for the commands and for tests.
// Runs a test case: a new version of it, the compliance run on its certification and its results;
// the new version's SqlKey, "" when the test case names no certification or the run failed.
QString RunTestCase(MDIFrmMain& main, const QString& testCaseSqlKey);
void RunTestCasesOfCurrentWindow(MDIFrmMain& main);
// The older versions the user's rights kept from the purge: how many, and " N <kind>s" for each kind.
struct OlderVersionsKept {
    int count = 0;
    QString summary;
};
// The purge of the older versions of one kind: adds the records deleted to total and summary, and
// those it may not delete to kept; True when the user cancelled.
bool DeleteOlderVersions(MDIFrmMain& main, const QString& logicalRecordName, int& total, QString& summary,
                         OlderVersionsKept* kept = nullptr);

}  // namespace RecordOperationWindows
