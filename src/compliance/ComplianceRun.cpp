// A compliance run over chosen categories or given checks, in one transaction.
#include "compliance/ComplianceRun.h"

#include "compliance/ComplianceConditionGuard.h"
#include "compliance/ForcedReceiverRows.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

// Runs compliance checks on one record inside a transaction and gathers their counts, status words
// and summary text. Run and RunOne both lead to RunWith, which builds the select, writes the
// forced rows for a certification, and puts the checks one after another through a single
// evaluator, each in a nested transaction. The flag set by the connection's interrupt check is
// shared by the polling callback, the check loop and the error path. The select has to be built
// before the transaction opens, and the forced rows have to be gone before it commits.
Q_DECLARE_LOGGING_CATEGORY(lcCompliance)

namespace compliance {

namespace {

// Keeps the connection's interrupt check for the time of the checks.
class InterruptCheckScope
{
public:
    // An empty check installs nothing, and End then leaves the connection alone. End sets an empty
    // check and does not put back an earlier one, so two of these scopes must not overlap on one
    // connection.
    InterruptCheckScope(db::Connection& connection, std::function<bool()> check) : m_connection(connection)
    {
        if (check) {
            m_connection.SetInterruptCheck(std::move(check));
            m_set = true;
        }
    }
    // Covers the exits by exception. After an explicit End, m_set is False and this second call
    // does nothing.
    ~InterruptCheckScope() { End(); }
    void End()
    {
        if (m_set)
            m_connection.SetInterruptCheck({});
        m_set = false;
    }

private:
    db::Connection& m_connection;
    bool m_set = false;
};

// Null and Empty both give a null QString, which Qt compares as equal to "", so callers can match
// missing and empty text with one test.
QString TextValue(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

}  // namespace

// Reads the evaluator's counters as they stand, so it belongs after a check and before the next
// ClearErrorCounts. With 2 failures, 1 missing required value and 4 warnings, failures grows by 3
// and warnings by 4.
void RunTotals::Add(const clsComplianceCheck& check)
{
    failures += check.ErrorCount(clsComplianceCheck::Failure) + check.ErrorCount(clsComplianceCheck::RequiredValueMissing);
    warnings += check.ErrorCount(clsComplianceCheck::Warning);
    notes += check.ErrorCount(clsComplianceCheck::Note);
    syntaxErrors += check.ErrorCount(clsComplianceCheck::SyntaxError);
}

QString RunTotals::Line1() const
{
    return QString::number(failures) + QStringLiteral(" FAILUREs, ") + QString::number(warnings) + QStringLiteral(" WARNINGs");
}

QString RunTotals::Line2(const QString& syntaxWords) const
{
    QString line = QString::number(notes) + QStringLiteral(" NOTEs");
    if (syntaxErrors > 0)
        line += QStringLiteral(", ") + QString::number(syntaxErrors) + syntaxWords;
    return line;
}

QString CheckOutcome::Status() const
{
    if (result == 0)
        return QStringLiteral("OK");
    // Later levels replace earlier ones: 4, 3, 2, 1, then 5.
    static const std::pair<int, const char*> order[] = {
        {4, "REQUIREDVALUEMISSING"}, {3, "FAILURE"}, {2, "WARNING"}, {1, "NOTE"}, {5, "SYNTAX ERROR"}};
    // Stays empty when the result is not 0 but levels 1 to 5 have no count.
    QString status;
    for (const auto& [level, word] : order)
        if (counts[size_t(level)] > 0)
            status = QString::fromLatin1(word);
    return status;
}

ComplianceRunner::ComplianceRunner(ConnectionPtr connection, clsDD_Dsp* dd) : m_connection(std::move(connection)), m_dd(dd) {}

QList<CategoryCount> ComplianceRunner::AvailableCategories(const QString& logicalRecordName) const
{
    // count(*): checks without a category are counted too, and can be chosen and run.
    QList<CategoryCount> list;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select count(*) as Cnt, Category from ComplianceCheck where LogicalRecordName = ") +
                 modAdoUtilities::SqlLiteral(logicalRecordName) + QStringLiteral(" group by Category"),
             m_connection, db::adOpenForwardOnly, db::adLockReadOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = TextValue(rs->Fields("Category").Value());
        // Null and "" are one category for the user.
        auto it = std::find_if(list.begin(), list.end(), [&](const CategoryCount& c) { return c.name == name; });
        // The query groups Null and "" apart: a Null row with 2 checks and a "" row with 3 become
        // one entry with 5.
        if (it != list.end())
            it->count += CLng(rs->Fields("Cnt").Value());
        else
            list.append({name, CLng(rs->Fields("Cnt").Value())});
    }
    rs->Close();
    return list;
}

QStringList ComplianceRunner::MandatoryCategories(const QString& logicalRecordName, const QString& logicalRecordSqlKey) const
{
    QStringList mandatory;
    if (!m_dd)
        return mandatory;
    RecordsetPtr top = m_dd->GetLogicalRecordBySqlKey(logicalRecordSqlKey, logicalRecordName, m_connection, false);
    if (!top)
        return mandatory;
    RecordsetPtr items = m_dd->GetItemInfoListByTableName(m_dd->LogicalRecordToBaseTablename(logicalRecordName));
    auto rules = std::make_shared<db::Recordset>();
    rules->Open(QStringLiteral("select * from ComplianceMandatoryCategory"), m_connection, db::adOpenForwardOnly,
                db::adLockReadOnly);
    QStringList collected;
    for (; !rules->IsEOF(); rules->MoveNext()) {
        if (TextValue(rules->Fields("LogicalRecordName").Value()) != logicalRecordName)
            continue;
        QString constraint = TextValue(rules->Fields("Constraint").Value());
        // A blank constraint becomes True, so its rule applies to the record without a condition.
        if (constraint.trimmed().isEmpty())
            constraint = QStringLiteral("True");
        bool holds = false;
        try {
            // The IsEOF test comes first: for a key that finds no record, no constraint is
            // evaluated and no rule holds.
            holds = !top->IsEOF() && m_dd->EvaluateConstraint(constraint, items, top, nullptr, QString(), QString(), false);
        } catch (const VbError& e) {
            // A rule that cannot be read keeps its categories mandatory rather than let them go unchecked.
            qCWarning(lcCompliance) << "mandatory category rule not evaluated:" << constraint << e.Description();
            holds = true;
        }
        if (holds)
            collected << TextValue(rules->Fields("Categories").Value());
    }
    rules->Close();
    modAdoUtilities::ReleaseRecordset(items);
    modAdoUtilities::ReleaseRecordset(top);
    // One Categories field may name several categories separated by "|". Fields "A|B" and "C" are
    // joined to "A|B|C" and split into A, B and C; a name given by two rules stays in the list
    // twice. The emptiness test is needed because splitting an empty text gives one category ""
    // instead of none.
    if (!collected.isEmpty())
        mandatory = collected.join(u'|').split(u'|');
    return mandatory;
}

QString ComplianceRunner::SelectedCategoriesSql(const QStringList& categories)
{
    QStringList literals;
    for (const QString& c : categories)
        literals << modAdoUtilities::SqlLiteral(c);
    return literals.join(u',');
}

QString ComplianceRunner::ChecksSql(const RunRequest& request) const
{
    // An empty text is different from a select that finds no rows: RunWith then opens no recordset
    // at all.
    if (!request.allCategories && request.categories.isEmpty())
        return QString();
    QString sql = QStringLiteral("select * from ComplianceCheck where LogicalRecordName = ") +
                  modAdoUtilities::SqlLiteral(request.logicalRecordName);
    if (!request.allCategories) {
        // For the names A and "" this gives (Category in ('A','') or Category is null). The outer
        // parentheses are needed because "and" binds tighter than "or"; without them the checks
        // without a category of other record types would be selected too.
        QString in = QStringLiteral("Category in (") + SelectedCategoriesSql(request.categories) + u')';
        if (request.categories.contains(QString()))
            in = u'(' + in + QStringLiteral(" or Category is null)");
        sql += QStringLiteral(" and ") + in;
    }
    if (!request.checksFilter.trimmed().isEmpty()) {
        const QString problem = ComplianceConditionGuard::CheckCondition(request.checksFilter);
        if (!problem.isEmpty())
            throw VbError(5, QStringLiteral("The compliance checks filter is not used. ") + problem);
        // The parentheses keep an "or" in the filter from loosening the record type and category
        // conditions before it.
        sql += QStringLiteral(" and (") + request.checksFilter + u')';
    }
    // Order is a reserved word in SQL, hence the brackets.
    return sql + QStringLiteral(" order by [Order]");
}

qint32 ComplianceRunner::CountChecks(const RunRequest& request) const
{
    // The catch takes in database errors as well as a refused filter, so a count of 0 does not
    // prove that the request selects nothing.
    try {
        const QString sql = ChecksSql(request);
        return sql.isEmpty() ? 0 : modAdoUtilities::QueryRecordCount(m_connection, sql);
    } catch (const VbError&) {
        return 0;
    }
}

bool ComplianceRunner::Run(const RunRequest& request, RunResult& result)
{
    return RunWith(request, result, nullptr);
}

// The check is already loaded, so the request's filter and categories select nothing here; the
// categories still appear in the summary text.
bool ComplianceRunner::RunOne(clsComplianceCheck& check, const RunRequest& request, RunResult& result)
{
    return RunWith(request, result, &check);
}

bool ComplianceRunner::RunWith(const RunRequest& request, RunResult& result, clsComplianceCheck* single)
{
    // Outcomes are appended and totals added up below, so what an earlier run left in the caller's
    // object has to go first.
    result = RunResult();
    // The checks without a category add nothing but their comma.
    const QString categories = SelectedCategoriesSql(request.categories).remove(u'\'');
    bool open = false;
    long outer = 0;  // the caller's transaction level
    bool interrupted = false;
    try {
        QString checksSql;
        // Done before BeginTrans: a refused filter throws while open is still False, and there is
        // nothing to roll back.
        if (!single)
            checksSql = ChecksSql(request);
        outer = m_connection->TransactionLevel();
        m_connection->BeginTrans();
        open = true;
        // The forced rows have to be in the tables before the first check reads them.
        if (request.logicalRecordName == QLatin1String("Certification"))
            ForcedReceiverRows::ForceRxComplianceChkOnGeneric(
                ForcedReceiverRows::GetCertificationID(request.logicalRecordSqlKey), m_connection);
        RecordsetPtr checks;
        if (!checksSql.isEmpty()) {
            checks = std::make_shared<db::Recordset>();
            checks->Open(checksSql, m_connection, db::adOpenStatic, db::adLockReadOnly);
            result.checksSelected = checks->RecordCount();
        } else if (single) {
            result.checksSelected = 1;
        }
        // The checks list with nothing selected keeps the findings of the previous run; in the
        // other cases the old findings are deleted, within the transaction, so that a rollback
        // brings them back.
        const bool listWithoutChecks = request.summary == RunRequest::Summary::ChecksList && result.checksSelected == 0;
        if (!listWithoutChecks)
            m_connection->Execute(QStringLiteral("delete * from ComplianceResult"));

        std::unique_ptr<clsComplianceCheck> own;
        // A check passed in keeps the dictionary, connection and editor mode its caller gave it.
        // Otherwise one evaluator is made here and reloaded for each row, and own keeps it alive
        // until the run ends.
        clsComplianceCheck* evaluator = single;
        if (!evaluator) {
            own = std::make_unique<clsComplianceCheck>();
            evaluator = own.get();
            evaluator->SetDD_Dsp(m_dd);
            evaluator->SetConnection(m_connection);
            evaluator->SetEditorMode(false);
        }
        evaluator->SetLogicalRecordSqlKey(request.logicalRecordSqlKey);

        // A check's statement may run long (a costly subquery): Cancel stops it where it is, and
        // the run ends after the checks that ran before it.
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        bool inCheck = false;
        // The callback captures locals by reference, so the scope is declared after them and is
        // destroyed before them. It asks the user's function only inside a check and when 50 ms
        // have passed since the last question: a call after 30 ms just returns the flag. Once the
        // flag is True it stays True, and later statements would be stopped as well until End is
        // called.
        InterruptCheckScope interruptible(*m_connection, m_cancelCheck ? [&] {
            if (inCheck && !interrupted && sinceAsked.elapsed() >= kCancelPollMs) {
                interrupted = m_cancelCheck();
                sinceAsked.restart();
            }
            return interrupted;
        } : std::function<bool()>());

        qint32 position = 0;
        // Runs the check now loaded in the evaluator and returns True when the run should stop,
        // either because the check was interrupted or because the progress callback asked for it.
        // In the first case no outcome is recorded; in the second the finished check keeps its
        // outcome and findings.
        auto runLoaded = [&]() {
            evaluator->ClearErrorCounts();
            CheckOutcome outcome;
            // The check in a savepoint of its own: stopped part-way, it leaves nothing (it may
            // have taken the stopped statement for a finding of its own), and the run stops there.
            const long checkLevel = m_connection->TransactionLevel();
            m_connection->BeginTrans();
            inCheck = true;
            try {
                outcome.result = evaluator->ExecuteComplianceCheck();
            } catch (const VbError&) {
                // Its clean-up may have been stopped too; anything else is the run's failure.
                if (!interrupted)
                    throw;
            }
            inCheck = false;
            if (interrupted) {
                // Has to come before the rollback, because the callback goes on answering True and
                // could stop the rollback too.
                interruptible.End();
                // Back to where the check began. Where the engine itself ended the whole
                // transaction (an interrupted write), the run's next statement is refused and
                // the run fails with nothing kept.
                while (m_connection->TransactionLevel() > checkLevel)
                    m_connection->RollbackTrans();
                evaluator->ClearErrorCounts();
                return true;
            }
            // Ends the check's own level only; its findings still depend on the outer transaction.
            m_connection->CommitTrans();
            const Variant id = evaluator->ComplianceCheckID();
            // A check that was never saved has no key and is reported with 0.
            outcome.complianceCheckID = IsNull(id) || IsEmpty(id) ? 0 : CLng(id);
            outcome.name = evaluator->Name();
            // With result 0 the outcome's counts stay at zero and the totals are left alone,
            // whatever the evaluator counted.
            if (outcome.result != 0) {
                for (int level = 0; level <= 5; ++level)
                    outcome.counts[size_t(level)] = evaluator->ErrorCount(level);
                result.totals.Add(*evaluator);
            }
            result.outcomes.append(outcome);
            if (m_outcomeShown)
                m_outcomeShown(outcome);
            ++position;
            return m_progress && m_progress(position, result.checksSelected, result.totals.Line1(), result.totals.Line2());
        };
        if (checks) {
            for (; !checks->IsEOF(); checks->MoveNext()) {
                // The evaluator copies the fields of the current row, so this has to precede
                // runLoaded in each pass.
                evaluator->SetComplianceRecord(checks);
                if (runLoaded()) {
                    result.canceled = true;
                    break;
                }
            }
            checks->Close();
        } else if (single) {
            // With a single check, a cancel from the progress callback comes after the work is
            // complete, so it does not count as cancelled; an interrupt does.
            if (runLoaded() && interrupted)
                result.canceled = true;
        }
        // The summary, the clean-up and the commit must not run under the user's cancel check.
        interruptible.End();

        if (request.summary == RunRequest::Summary::RunDialog) {
            result.summary = QStringLiteral("In categories ") + categories + QStringLiteral(": ") + result.totals.Line1() +
                             QStringLiteral(", ") + result.totals.Line2();
        } else if (request.summary == RunRequest::Summary::ChecksList && !result.canceled) {
            result.summary = QStringLiteral("In categories ") + categories + QStringLiteral(": ") + result.totals.Line1() +
                             QStringLiteral(", ") + result.totals.Line2(QStringLiteral(" SYNTAX ERRORS"));
        }
        // With Summary::None, or a cancelled list run, the summary is empty and no log entry is
        // written.
        if (!result.summary.isEmpty() && m_dd && m_dd->StatusLogger())
            m_dd->StatusLogger()->AddStatus(request.logicalRecordName, request.logicalRecordSqlKey, 9, result.summary,
                                            Variant());
        // The forced rows go before anything is committed: no reader ever sees them.
        ForcedReceiverRows::ForcedComplianceCheckCleanUp(m_connection);
        m_connection->CommitTrans();
        return true;
    } catch (const VbError& e) {
        // With the caller at level 0, the run is at 1 and a check at 2. A failure inside a check
        // therefore rolls back twice, and the caller's own transaction is left open. A rollback
        // that fails is logged, so that the first error still reaches the caller.
        if (open) {
            try {
                // A check's own savepoint too, when it failed inside one.
                while (m_connection->TransactionLevel() > outer)
                    m_connection->RollbackTrans();
            } catch (const VbError& again) {
                qCWarning(lcCompliance) << "compliance run not rolled back:" << again.Description();
            }
        }
        result.error = interrupted ? QStringLiteral("The run was cancelled while a check was running; nothing of "
                                                    "it was kept.")
                                   : e.Description();
        result.canceled = interrupted;
        // The rolled-back findings no longer exist, so their outcomes and totals go too;
        // checksSelected keeps its value.
        result.outcomes.clear();
        result.totals = RunTotals();
        result.summary.clear();
        return false;
    }
}

}  // namespace compliance
