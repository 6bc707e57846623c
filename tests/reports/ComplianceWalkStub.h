/*
 * Builds a callback that a report form can run where it would run the compliance walk. When
 * called, it makes the findings table anew on the form's own connection, writes one row a finding
 * inside a transaction, commits, and then hands the form and the index recordset to an optional
 * hook. A second helper makes lists of findings of a chosen length to feed it.
 */
#pragma once
// A stand-in for the compliance walk: it creates CompChkTmp as the walk does and files the
// findings it is given, in their order, so the report's pages can be checked alone.
#include "platform/db/Connection.h"
#include "reports/ComplianceReportForm.h"
#include "shared/modAdoUtilities.h"

#include <QString>
#include <functional>
#include <vector>

struct StubFinding {
    QString title, category, name, severity, message;
};

// The returned lambda owns its findings and changes none of them, so it may outlive the caller's
// list and be run again with the same result.
inline frmCompChkRpt::ComplianceWalk FilingWalk(std::vector<StubFinding> findings,
                                                std::function<void(frmCompChkRpt&, const RecordsetPtr&)> seen = nullptr)
{
    return [findings = std::move(findings), seen](frmCompChkRpt& form, qint32, int, const RecordsetPtr& tmpIndex) {
        const ConnectionPtr c = form.Connection();
        // A second run on one connection meets the table of the first; dropping it lets the create
        // succeed and keeps old rows out.
        if (modAdoUtilities::QueryIsValid(QStringLiteral("CompChkTmp"), c))
            c->Execute(QStringLiteral("drop table CompChkTmp"));
        c->Execute(QStringLiteral("create table CompChkTmp (compchk_title TEXT, page_no NUMBER, compchk_category TEXT, "
                                  "compchk_name TEXT,  compchk_severity TEXT,  compchk_msg MEMO)"));
        c->BeginTrans();
        for (const StubFinding& f : findings) {
            using modAdoUtilities::SqlLiteral;
            // Each row gets page number 1, whatever its place in the list.
            c->Execute(QStringLiteral("insert into CompChkTmp (compchk_title, page_no, compchk_category, compchk_name, "
                                      "compchk_severity, compchk_msg) values (") +
                       SqlLiteral(Variant(f.title)) + QStringLiteral(", 1, ") + SqlLiteral(Variant(f.category)) +
                       QStringLiteral(", ") + SqlLiteral(Variant(f.name)) + QStringLiteral(", ") +
                       SqlLiteral(Variant(f.severity)) + QStringLiteral(", ") + SqlLiteral(Variant(f.message)) +
                       QStringLiteral(")"));
        }
        c->CommitTrans();
        if (seen)
            seen(form, tmpIndex);
    };
}

// n findings of the same shape, numbered in their titles and messages.
inline std::vector<StubFinding> NumberedFindings(int n)
{
    std::vector<StubFinding> out;
    // Odd numbers are errors and even ones warnings, so 3 gives Error, Warning, Error; 0 gives an
    // empty list.
    for (int i = 1; i <= n; ++i)
        out.push_back({QStringLiteral("Transmitter %1").arg(i), QStringLiteral("Power"),
                       QStringLiteral("Output Power Limit"), i % 2 ? QStringLiteral("Error") : QStringLiteral("Warning"),
                       QStringLiteral("Finding %1: the rated output power exceeds the limit of the band allocated to "
                                      "this service, so the assignment must be reviewed before approval.")
                           .arg(i)});
    return out;
}
