#include "reports/ComplianceGathering.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

#include <exception>

void ComplianceGathering::ResetTable(const ConnectionPtr& connection, bool create)
{
    if (modAdoUtilities::QueryIsValid(QStringLiteral("CompChkTmp"), connection))
        connection->Execute(QStringLiteral("drop table CompChkTmp"));
    if (create)
        connection->Execute(QStringLiteral("create table CompChkTmp (compchk_title TEXT, page_no NUMBER, compchk_category "
                                           "TEXT, compchk_name TEXT,  compchk_severity TEXT,  compchk_msg MEMO)"));
}

void ComplianceGathering::Reset()
{
    m_findings.clear();
    m_filedNames.clear();
    m_namesRead = false;
}

const ComplianceGathering::Findings& ComplianceGathering::FindingsOf(const QString& logicalKey)
{
    using reportvalue::Text;
    const QString lower = logicalKey.toLower();
    auto it = m_findings.find(lower);
    if (it != m_findings.end())
        return it.value();
    // One read of all the record's findings, in check name order, grouped by the record they
    // are about; the keys are compared as the stored ones are, without regard to case.
    RecordsetPtr rows = reportvalue::OpenRows(
        QStringLiteral("select ComplianceResult.Severity, ComplianceResult.CplSqlKey, ComplianceResult.Message, "
                       "ComplianceCheck.Category, ComplianceCheck.Name from ComplianceResult "
                       "inner join ComplianceCheck on ComplianceCheck.ComplianceCheckID = ComplianceResult.ComplianceCheckID "
                       "where ComplianceResult.LogicalRecordSqlKey = ") +
            modAdoUtilities::SqlLiteral(Variant(logicalKey)) + QStringLiteral(" order by ComplianceCheck.Name ASC"),
        m_connection, db::adLockReadOnly);
    Findings found;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const auto cell = [&](const char* name) { return Text(rows->Fields(QLatin1String(name)).Value()); };
        found[cell("CplSqlKey").toLower()].append({cell("Severity"), cell("Message"), cell("Category"), cell("Name")});
    }
    modAdoUtilities::ReleaseRecordset(rows);
    return m_findings.insert(lower, found).value();
}

bool ComplianceGathering::Filed(const QString& name)
{
    if (!m_namesRead) {
        // Rows filed before this gathering began count too.
        RecordsetPtr rows = reportvalue::OpenRows(QStringLiteral("select compchk_name from CompChkTmp"), m_connection,
                                                  db::adLockReadOnly);
        for (; !rows->IsEOF(); rows->MoveNext())
            m_filedNames.insert(reportvalue::Text(rows->Fields(QStringLiteral("compchk_name")).Value()).toLower());
        modAdoUtilities::ReleaseRecordset(rows);
        m_namesRead = true;
    }
    return m_filedNames.contains(name.toLower());
}

int ComplianceGathering::Gather(const Profile& profile, const QString& logicalKey, const QString& cplSqlKey,
                                const QString& title, bool subRecord, const Variant& pageNo)
{
    const QList<Finding> findings = FindingsOf(logicalKey).value(cplSqlKey.toLower());
    if (findings.isEmpty())
        return 0;
    // Rows are only added: the table is opened without reading what earlier records filed.
    RecordsetPtr table = reportvalue::OpenRows(QStringLiteral("select * from CompChkTmp where 1 = 0"), m_connection);
    // One write of the record's findings, not one for each; what was filed stays on a failure.
    m_connection->BeginTrans();
    struct Commit {
        ConnectionPtr connection;
        ~Commit()
        {
            // A failed commit must not replace an error that is already leaving the filing.
            try {
                connection->CommitTrans();
            } catch (const std::exception&) {
            }
        }
    } commit{m_connection};
    for (const Finding& f : findings) {
        // Only a "DARE-Gen" check is listed once per report; every other finding, of a record or
        // of a curve, is listed wherever it was stored.
        if (profile.fold && f.name.left(8).compare(QLatin1String("DARE-Gen"), Qt::CaseInsensitive) == 0 && Filed(f.name))
            continue;
        table->AddNew();
        table->Fields(QStringLiteral("compchk_title")).SetValue(Variant(title));
        if (profile.writePageNo)
            table->Fields(QStringLiteral("page_no")).SetValue(pageNo);
        table->Fields(QStringLiteral("compchk_category"))
            .SetValue(Variant(subRecord ? f.category + QStringLiteral("  ") + f.name : f.category));
        table->Fields(QStringLiteral("compchk_name")).SetValue(Variant(f.name));
        table->Fields(QStringLiteral("compchk_severity")).SetValue(Variant(f.severity));
        table->Fields(QStringLiteral("compchk_msg")).SetValue(Variant(subRecord ? f.message : f.message.trimmed()));
        table->Update();
        m_filedNames.insert(f.name.toLower());
    }
    modAdoUtilities::ReleaseRecordset(table);
    return int(findings.size());
}
