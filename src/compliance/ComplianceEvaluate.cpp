// clsComplianceCheck: the qualifying stage, the test stage, the evaluation-error row, duplicate
// removal and the result tables the stages make.
#include "compliance/clsComplianceCheck.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace {

// The check whose failure in the test stage is logged and reported as no finding. A failure in its
// qualifying stage still writes an evaluation-error row.
const QString kDareSystemCheck = QStringLiteral("DARE-SYS-0001");

// A transaction level (a savepoint inside the caller's transaction) rolled back unless kept.
class CheckScope {
public:
    explicit CheckScope(const ConnectionPtr& c) : m_conn(c) { m_conn->BeginTrans(); }
    ~CheckScope()
    {
        if (!m_done) {
            try {
                m_conn->RollbackTrans();
            } catch (const VbError&) {
                // The connection is already unusable; the caller sees its next failure.
            }
        }
    }
    void Commit()
    {
        // m_done is set after the call has returned, so a commit that throws still leaves the
        // level to be rolled back by a later Rollback or by the destructor.
        m_conn->CommitTrans();
        m_done = true;
    }
    void Rollback()
    {
        m_conn->RollbackTrans();
        m_done = true;
    }

private:
    ConnectionPtr m_conn;
    bool m_done = false;
};

}  // namespace

void clsComplianceCheck::Drop(const QString& table)
{
    // An empty name stands for "no table yet", as in the qualifying stage, where no earlier table
    // has to go.
    if (!table.isEmpty())
        modAdoUtilities::DropTable(table, m_connection);
}

qint32 clsComplianceCheck::RowCount(const QString& table)
{
    return CLng(modAdoUtilities::ScalarQuery(m_connection, QStringLiteral("select count(*) from ") + table));
}

void clsComplianceCheck::SelectInto(const QString& table, const QString& select)
{
    m_connection->Execute(QStringLiteral("select * into ") + table + QStringLiteral(" from (") + select + u')');
}

void clsComplianceCheck::MakeNewCplResultsTable(const QString& tableName)
{
    // "where False" copies the columns of ComplianceResult but no rows. Message is then made again
    // as MEMO and so becomes the last column, as in SetResultMessages; "insert ... select *"
    // carries rows between these tables by column position.
    m_connection->Execute(QStringLiteral("select * into ") + tableName +
                          QStringLiteral(" from ComplianceResult where False"));
    m_connection->Execute(QStringLiteral("alter table ") + tableName + QStringLiteral(" drop column Message"));
    m_connection->Execute(QStringLiteral("alter table ") + tableName + QStringLiteral(" add column Message MEMO"));
}

void clsComplianceCheck::SetResultMessages(const QString& table)
{
    // The selected Message column is replaced, not just filled, so the check's text goes into a
    // MEMO column whatever type the select gave it.
    m_connection->Execute(QStringLiteral("alter table ") + table + QStringLiteral(" drop column Message"));
    m_connection->Execute(QStringLiteral("alter table ") + table + QStringLiteral(" add column Message MEMO"));
    m_connection->Execute(QStringLiteral("update ") + table + QStringLiteral(" set Message = ") +
                          modAdoUtilities::SqlLiteral(m_message));
}

void clsComplianceCheck::EliminateDuplicates(const QString& tableName)
{
    // Every SQLite row has its rowid, so the earliest of equal rows is kept without the key
    // column Jet needed. Texts compare exactly here, as the findings' readers compare them.
    const QString t = u'"' + QString(tableName).replace(u'"', QStringLiteral("\"\"")) + u'"';
    // Rows that agree in these five columns are duplicates even when their messages differ. In the
    // text columns coalesce makes null and '' one value. Example: rowids 3 and 7 agree, min(rowid)
    // is 3, so row 7 is deleted; 'Abc' and 'abc' stay two findings.
    m_connection->ExecuteNative(
        QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT min(rowid) FROM %1 GROUP BY "
                       "coalesce(LogicalRecordSqlKey, '') COLLATE BINARY, coalesce(Entity, '') COLLATE BINARY, "
                       "coalesce(CplSqlKey, '') COLLATE BINARY, ComplianceCheckID, "
                       "coalesce(Severity, '') COLLATE BINARY)")
            .arg(t));
}

// Returns the number of qualifying rows, 0 also when a flag test stops the check, or -1 with
// errorText filled when a step throws. The caller owns the table named in tableName; after -1 its
// rollback takes the table away.
qint32 clsComplianceCheck::ExecuteQualifyingConditions(QString& errorText, QString& tableName)
{
    errorText.clear();
    try {
        QStringList calls;
        QString sqlPart = ExtractUserFunctions(m_qualifyingConditions.trimmed(), calls);
        // Pass 1 handles the flags before any SQL is run, so a flag test that fails ends the stage
        // without making a table.
        if (!RunUserFunctions(calls, tableName, 1))
            return 0;
        // Conditions made of braced functions alone leave no SQL part; "True" takes its place and
        // the choice is left to the pass-2 functions.
        if (sqlPart.trimmed().isEmpty())
            sqlPart = QStringLiteral("True");
        const QString select = CheckedSelect(sqlPart);
        const QString oldName = tableName;
        tableName = GetTmpTableName();
        Drop(tableName);
        SelectInto(tableName, select);
        SetResultMessages(tableName);
        Drop(oldName);
        const qint32 n = RowCount(tableName);
        if (n <= 0)
            return n;
        // A pass-2 function puts a new table in place of this one, so n no longer holds and the
        // rows are counted again.
        return RunUserFunctions(calls, tableName, 2) ? RowCount(tableName) : 0;
    } catch (const VbError& e) {
        errorText = e.Description();
        return -1;
    }
}

// Turns the qualifying rows into findings. Without an SQL part the qualifying table itself goes
// on, and its rows are the findings unless a pass-2 function replaces them.
qint32 clsComplianceCheck::RunTestStage(qint32 n, QString& table)
{
    QStringList calls;
    const QString sqlPart = ExtractUserFunctions(m_test.trimmed(), calls);
    if (!RunUserFunctions(calls, table, 1))
        return 0;
    if (!sqlPart.isEmpty()) {
        const QString select = CheckedSelect(sqlPart);
        const QString oldName = table;
        table = GetTmpTableName();
        Drop(table);
        // The test's select does not know which rows qualified, so its rows are cut down to the
        // CplSqlKey values of the earlier table. That table must exist until this statement has
        // run.
        m_connection->Execute(QStringLiteral("select * into ") + table + QStringLiteral(" from (") + select +
                              QStringLiteral(") where CplSqlKey in (select CplSqlKey from ") + oldName + u')');
        SetResultMessages(table);
        Drop(oldName);
    }
    n = RowCount(table);
    if (n <= 0)
        return n;
    return RunUserFunctions(calls, table, 2) ? RowCount(table) : 0;
}

qint32 clsComplianceCheck::ExecuteComplianceCheck()
{
    ClearErrorCounts();
    if (!m_connection)
        throw VbError(91, QStringLiteral("The compliance check has no connection."));
    QString errorText;
    QString table;
    CheckScope scope(m_connection);
    qint32 n = ExecuteQualifyingConditions(errorText, table);
    if (n < 0) {
        WriteLog(QStringLiteral("No qualifying record ") + m_name);
        // The rollback has to come before the error row is written; the other way round the row
        // would go with the savepoint.
        scope.Rollback();
        return WriteEvaluationError(errorText);
    }
    WriteLog(QString::number(n) + QStringLiteral(" qualifying records ") + m_name);
    try {
        if (n == 0) {
            Drop(table);
            scope.Commit();
            return 0;
        }
        if (m_editorMode && m_viewer)
            m_viewer(table, n);
        n = RunTestStage(n, table);
        if (n > 0) {
            // Duplicates go first, so that the counts and the rows added to ComplianceResult
            // describe the same findings.
            EliminateDuplicates(table);
            CountResultsBySeverity(table);
            m_connection->Execute(QStringLiteral("insert into ComplianceResult select * from ") + table);
        }
        Drop(table);
        scope.Commit();
        return n;
    } catch (const VbError& e) {
        // Nothing of the check stays: its result tables and findings go with the savepoint.
        scope.Rollback();
        // The counts may already have been raised when a later statement failed; they must not
        // speak of findings that were rolled back.
        ClearErrorCounts();
        if (m_name == kDareSystemCheck) {
            WriteLog(QStringLiteral("Error in ") + m_name + QStringLiteral(": ") + e.Description());
            return 0;
        }
        return WriteEvaluationError(e.Description());
    }
}

qint32 clsComplianceCheck::WriteEvaluationError(const QString& description)
{
    // Without a dictionary the logical record's own name serves as the entity.
    const QString entity = m_dd ? m_dd->LogicalRecordToEntityName(m_logicalRecordName) : m_logicalRecordName;
    m_connection->Execute(
        QStringLiteral("insert into ComplianceResult  (LogicalRecordSqlKey, Entity, CplSqlKey, ComplianceCheckID, "
                       "Severity, Message) values (") +
        modAdoUtilities::SqlLiteral(m_recordKey) + QStringLiteral(", ") + modAdoUtilities::SqlLiteral(entity) +
        QStringLiteral(", ") + modAdoUtilities::SqlLiteral(m_recordKey) + QStringLiteral(", ") +
        modAdoUtilities::SqlLiteral(IsEmpty(m_id) ? Variant(0) : m_id) + QStringLiteral(", ") +
        modAdoUtilities::SqlLiteral(LevelToSeverity(SyntaxError)) + QStringLiteral(", ") +
        modAdoUtilities::SqlLiteral(description) + u')');
    // The error row counts as the one finding of the check, hence the return value 1.
    ++m_counts[SyntaxError];
    return 1;
}

qint32 clsComplianceCheck::CountResultsBySeverity(const QString& table)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select Severity from ") + table, m_connection, db::adOpenForwardOnly, db::adLockReadOnly);
    qint32 rows = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++rows) {
        const Variant v = rs->Fields(0).Value();
        // This adds to the counts, so they have to be cleared before a run, as
        // ExecuteComplianceCheck does. A null severity is looked up as an empty text.
        ++m_counts[size_t(SeverityToLevel(IsNull(v) ? QString() : CStr(v)))];
    }
    rs->Close();
    return rows;
}
