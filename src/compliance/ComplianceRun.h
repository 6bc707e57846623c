#pragma once
// A compliance run: the checks of chosen categories (or given checks) run in their Order on one
// record by one evaluator, their findings left in ComplianceResult, and the totals the run
// dialogs show. The run dialog, the checks list, the editor's Test and the test-case runner use
// it; the windows only show what it gives.
//
// The whole run is one transaction on the program's connection: for a certification the forced
// receiver rows are written first and removed again before it commits, so no other reader and
// no crash ever sees them, and a failed run leaves nothing of itself (ComplianceResult as before).
#include "compliance/clsComplianceCheck.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class clsDD_Dsp;

namespace compliance {

// Totals of a run; a REQUIRED VALUE MISSING finding counts as a failure.
struct RunTotals {
    qint32 failures = 0;
    qint32 warnings = 0;
    qint32 notes = 0;
    qint32 syntaxErrors = 0;
    // Adds the evaluator's counts of its last check.
    void Add(const clsComplianceCheck& check);
    // F + " FAILUREs, " + W + " WARNINGs"
    QString Line1() const;
    // N + " NOTEs", then ", " + S + syntaxWords when S is above 0.
    QString Line2(const QString& syntaxWords = QStringLiteral(" SYNTAX ERRORs")) const;
};

// What one check of a run gave.
struct CheckOutcome {
    qint32 complianceCheckID = 0;
    QString name;
    qint32 result = 0;               // ExecuteComplianceCheck's result (0: no finding)
    std::array<qint32, 6> counts{};  // findings per severity level
    // "OK", or the status the checks list shows for the worst level found ("REQUIREDVALUEMISSING",
    // "FAILURE", "WARNING", "NOTE"; "SYNTAX ERROR" over all).
    QString Status() const;
};

// A category of the record type and its number of checks; checks without a category form the
// category "" (isNull).
struct CategoryCount {
    QString name;
    qint32 count = 0;
};

struct RunRequest {
    QString logicalRecordName;
    QString logicalRecordSqlKey;
    // The chosen categories by name ("" = the checks without a category). Empty with
    // allCategories False runs nothing.
    QStringList categories;
    bool allCategories = false;
    // A further condition over ComplianceCheck columns from outside (a test case's filter); it
    // is checked like a condition text before it is used.
    QString checksFilter;
    // How the status-log entry is written: by the run dialog (written also after a cancel,
    // " SYNTAX ERRORs"), by the checks list (not after a cancel, " SYNTAX ERRORS"), or not at all.
    enum class Summary { RunDialog, ChecksList, None };
    Summary summary = Summary::RunDialog;
};

struct RunResult {
    RunTotals totals;
    QList<CheckOutcome> outcomes;   // in the order run
    bool canceled = false;
    qint32 checksSelected = 0;
    // "In categories " + names + ": " + line 1 + ", " + line 2 (empty for a cancelled list run).
    QString summary;
    QString error;                  // why the run failed (then nothing of it stays)
};

class ComplianceRunner
{
public:
    ComplianceRunner(ConnectionPtr connection, clsDD_Dsp* dd);

    // Called after each check with its position (from 1), the number of checks and the two
    // total lines; returns True when the user cancels (the run ends after that check).
    using Progress = std::function<bool(qint32 position, qint32 total, const QString& line1, const QString& line2)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // Told each check's outcome as soon as that check has run, before the progress.
    using OutcomeShown = std::function<void(const CheckOutcome& outcome)>;
    void SetOutcomeShown(OutcomeShown shown) { m_outcomeShown = std::move(shown); }
    // Asked now and then while a check's statement runs (at most every kCancelPollMs); True
    // stops that statement at once, and the run fails and leaves nothing of itself. It must not
    // use the database.
    using CancelCheck = std::function<bool()>;
    void SetCancelCheck(CancelCheck check) { m_cancelCheck = std::move(check); }
    static constexpr int kCancelPollMs = 50;

    // The categories that have checks for the record type, in the order the query gives them.
    // Throws (DbError) when the database cannot be read.
    QList<CategoryCount> AvailableCategories(const QString& logicalRecordName) const;
    // The categories the rules of ComplianceMandatoryCategory make mandatory for the record; a
    // rule whose constraint cannot be evaluated counts as holding.
    QStringList MandatoryCategories(const QString& logicalRecordName, const QString& logicalRecordSqlKey) const;
    // The chosen names as SQL literals joined by "," ('A','B'); "" for none.
    static QString SelectedCategoriesSql(const QStringList& categories);
    // The select of the request's checks in Order ("" when nothing can be selected); throws
    // VbError when the filter is refused.
    QString ChecksSql(const RunRequest& request) const;
    // The number of checks the request selects (0 when the filter is refused).
    qint32 CountChecks(const RunRequest& request) const;

    // Runs the request. False (result.error says why) when the run failed: then it left nothing.
    bool Run(const RunRequest& request, RunResult& result);
    // The editor's Test: `check` as it is loaded (also unsaved), with its run properties set by
    // the caller, on the record of request; ComplianceResult holds its findings only.
    bool RunOne(clsComplianceCheck& check, const RunRequest& request, RunResult& result);

private:
    bool RunWith(const RunRequest& request, RunResult& result, clsComplianceCheck* single);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    Progress m_progress;
    OutcomeShown m_outcomeShown;
    CancelCheck m_cancelCheck;
};

}  // namespace compliance
