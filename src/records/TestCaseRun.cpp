/*
 * Reads from the TestCase tables what a compliance run needs, and writes back what the run found.
 * The readers come first; StoreResults comes after the run, once the findings stand in
 * ComplianceResult, because it counts them from there. Nothing is kept between calls, so the
 * database carries the state. Test-case keys handed in pass through TestCaseKey before they become
 * part of a statement.
 */
#include "records/TestCaseRun.h"

#include <QStringList>

#include "dictionary/CascadeSupport.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace TestCaseRun {

namespace {

QString TestCaseKey(const ConnectionPtr& connection, const QString& sqlKey)
{
    return clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("TestCase"), sqlKey);
}

Variant TestCaseValue(const ConnectionPtr& connection, const QString& sqlKey, const QString& field)
{
    // The field name goes into the statement as it is, so it must be a column name fixed in the
    // code; both callers pass a literal.
    return ddrs::Scalar(connection, QStringLiteral("select ") + field + QStringLiteral(" from TestCase where ") +
                                        TestCaseKey(connection, sqlKey));
}

}  // namespace

// Reads the first row only. StoreResults looks this text up in
// ComplianceResult.LogicalRecordSqlKey, so its form, such as "CertificationID = 12", must stay
// that of the key the findings are stored under.
QString CertificationKey(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& testCaseSqlKey)
{
    (void)dd;
    RecordsetPtr rs = ddrs::OpenReadOnly(connection, QStringLiteral("select CertificationID from TestCaseCertification "
                                                                    "where ") +
                                                         TestCaseKey(connection, testCaseSqlKey));
    QString key;
    if (!ddrs::AtEnd(rs) && !IsNull(ddrs::Value(rs, QStringLiteral("CertificationID"))))
        key = QStringLiteral("CertificationID = ") + QString::number(CLng(ddrs::Value(rs, QStringLiteral("CertificationID"))));
    ddrs::Close(rs);
    return key;
}

QStringList Categories(const ConnectionPtr& connection, const QString& testCaseSqlKey)
{
    const Variant value = TestCaseValue(connection, testCaseSqlKey, QStringLiteral("Categories"));
    if (IsNull(value) || IsEmpty(value) || CStr(value).isEmpty())
        return {};
    // "A|B" gives two categories. Empty text was turned away above because split would make one
    // empty category of it, not an empty list.
    return CStr(value).split(QLatin1Char('|'));
}

QString Filter(const ConnectionPtr& connection, const QString& testCaseSqlKey)
{
    const Variant value = TestCaseValue(connection, testCaseSqlKey, QStringLiteral("Filter"));
    return IsNull(value) || IsEmpty(value) ? QString() : CStr(value);
}

void StoreResults(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& newSqlKey, const QString& runSqlKey,
                  const QString& certificationSqlKey, const QString& summary)
{
    const QString newKey = TestCaseKey(connection, newSqlKey);
    const QString runKey = TestCaseKey(connection, runSqlKey);
    const QString newId = QString::number(CLng(ddrs::Scalar(connection, "select TestCaseID from TestCase where " + newKey)));
    const QString runId = QString::number(CLng(ddrs::Scalar(connection, "select TestCaseID from TestCase where " + runKey)));
    CascadeTransaction transaction(connection);
    // Three findings of one check with one severity become a single row with Found = 3. Grouping
    // is by the check's name, not its id, and the comparison below matches rows by name too.
    RecordsetPtr groups = ddrs::OpenReadOnly(
        connection, QStringLiteral("select c.Name, r.Severity, count(r.CplSqlKey) as Found from ComplianceResult r "
                                   "inner join ComplianceCheck c on r.ComplianceCheckID = c.ComplianceCheckID where "
                                   "r.LogicalRecordSqlKey = ") +
                        modAdoUtilities::SqlLiteral(Variant(certificationSqlKey)) +
                        QStringLiteral(" group by c.Name, r.Severity"));
    for (; !ddrs::AtEnd(groups); ddrs::MoveNext(groups))
        ddrs::Execute(connection,
                      QStringLiteral("insert into TestCaseResult (TestCaseResultID, TestCaseID, Name, Severity, Count) "
                                     "values (") +
                          QString::number(dd.GetNextKey(QStringLiteral("TestCaseResult"))) + QStringLiteral(", ") +
                          newId + QStringLiteral(", ") + modAdoUtilities::SqlLiteral(ddrs::Value(groups, "Name")) +
                          QStringLiteral(", ") + modAdoUtilities::SqlLiteral(ddrs::Value(groups, "Severity")) +
                          QStringLiteral(", ") + QString::number(CLng(ddrs::Value(groups, "Found"))) +
                          QLatin1Char(')'));
    ddrs::Close(groups);
    // Counts what differs in either direction: rows of the new version without an equal in the one
    // that was run, then the reverse, then the new version's syntax errors. If the run version
    // holds 3 for a check and the new one 2, both rows lack a partner and the count is 2. A syntax
    // error present in both versions matches, yet the last part still counts it. Two versions
    // without results give 0, a pass.
    const QString differ =
        QStringLiteral("select count(*) from (select Name from TestCaseResult n where n.TestCaseID = %1 and not exists "
                       "(select 1 from TestCaseResult o where o.TestCaseID = %2 and o.Name = n.Name and o.Severity = "
                       "n.Severity and o.Count = n.Count) union all select Name from TestCaseResult o where "
                       "o.TestCaseID = %2 and not exists (select 1 from TestCaseResult n where n.TestCaseID = %1 and "
                       "n.Name = o.Name and n.Severity = o.Severity and n.Count = o.Count) union all select Name from "
                       "TestCaseResult n where n.TestCaseID = %1 and n.Severity = 'SYNTAX ERROR')")
            .arg(newId, runId);
    const bool pass = CLng(ddrs::Scalar(connection, differ)) == 0;
    ddrs::Execute(connection, QStringLiteral("update TestCase set Results = ") +
                                  modAdoUtilities::SqlLiteral(Variant(summary)) + QStringLiteral(", PassFail = ") +
                                  (pass ? QStringLiteral("'PASS'") : QStringLiteral("'FAIL'")) +
                                  QStringLiteral(" where ") + newKey);
    transaction.Commit();
}

}  // namespace TestCaseRun
