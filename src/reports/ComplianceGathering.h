#pragma once
// The gathering of stored compliance findings into CompChkTmp, shared by the report form (which
// files each printed record's findings with its page) and the compliance walk (which only files
// them). What differs between the two is a profile: whether the page number is written, and
// whether repeated checks are folded into their first row.
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class ComplianceGathering {
public:
    struct Profile {
        // The report form writes the page a record printed on; the compliance walk leaves it empty.
        bool writePageNo = true;
        // The compliance walk lists a "DARE-Gen" check once per report; the report form files
        // every finding each time.
        bool fold = false;
    };
    static Profile ReportProfile() { return {true, false}; }
    static Profile WalkProfile() { return {false, true}; }

    // Drops CompChkTmp when it exists and, when asked, creates it empty: the one place the
    // table is made.
    static void ResetTable(const ConnectionPtr& connection, bool create);

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    // Forgets the findings read and the names filed: for a table just reset.
    void Reset();
    // Files into CompChkTmp, under the title, the findings stored for the logical record
    // (logicalKey) about the record cplSqlKey, in check name order. A sub-record's rows carry the
    // check's name beside its category and their message untrimmed. Returns the number of
    // findings stored for the record, filed or folded.
    int Gather(const Profile& profile, const QString& logicalKey, const QString& cplSqlKey, const QString& title,
               bool subRecord, const Variant& pageNo);
    // Whether any finding is stored for the logical record about the record cplSqlKey: a record
    // without findings needs no title.
    bool Has(const QString& logicalKey, const QString& cplSqlKey)
    {
        return FindingsOf(logicalKey).contains(cplSqlKey.toLower());
    }

private:
    struct Finding {
        QString severity;
        QString message;
        QString category;
        QString name;
    };
    using Findings = QHash<QString, QList<Finding>>;   // by the lower-case record key
    const Findings& FindingsOf(const QString& logicalKey);
    // Whether a row of that check name is filed (names compared without regard to case).
    bool Filed(const QString& name);

    ConnectionPtr m_connection;
    // The findings of a logical record read once: nothing changes them while a printout runs.
    QHash<QString, Findings> m_findings;
    QSet<QString> m_filedNames;
    bool m_namesRead = false;
};
