/*
 * Moves one standard curve between the database and the dialog's StdCurveContents. Save asks
 * Refusal first and then runs Write inside a WriteTransaction; Write replaces the segments and
 * criteria and finishes with the approval or time stamp. Delete works the other way round,
 * stamping first and then cascading. An exception or an early return leaves the transaction
 * uncommitted, and its destructor rolls everything back. Load does not fetch the criteria, which
 * come from LoadCriteria.
 */
#include "curves/StdCurveStore.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

namespace {

// The position in this list is the column in a segment's cells, both in Load and in Write.
// Reordering it on one side only would put values into the wrong fields.
const QStringList& SegmentFields()
{
    static const QStringList fields{"XLow", "XLowOp", "XVariable", "XHighOp", "XHigh", "YVariable", "YOp", "Y", "Severity"};
    return fields;
}

// Only the fields a user fills in, without the keys, because WriteCriteria also uses the list to
// tell whether a row is empty.
const QStringList& CriteriaFields()
{
    static const QStringList fields{"Qualifier", "Criteria1", "Criteria2", "Criteria3", "Criteria4"};
    return fields;
}

QString CurveKey(qint32 id) { return QStringLiteral("StdCurveID = ") + QString::number(id); }

// Without an access rights object the user counts as no certifier.
bool IsCertifier(const clsDD_Dsp& dd) { return dd.AccessRights() && dd.AccessRights()->IsCertifier(); }

// Rolls the transaction back unless committed, so that a failure leaves the stored curve as it was.
class WriteTransaction {
public:
    // If BeginTrans throws, the object was never constructed and its destructor does not run, so
    // nothing is rolled back that was not begun.
    explicit WriteTransaction(db::Connection& c) : m_conn(c) { m_conn.BeginTrans(); }
    ~WriteTransaction()
    {
        if (!m_done)
            m_conn.RollbackTrans();
    }
    void Commit()
    {
        // The flag is set only after CommitTrans has returned; a commit that throws still ends in
        // a rollback.
        m_conn.CommitTrans();
        m_done = true;
    }

private:
    db::Connection& m_conn;
    bool m_done = false;
};

// Thrown by Write when the dictionary declines the stamp. It is a type of its own so that Save can
// tell it from VbError and show no second message.
struct Refused {};

}  // namespace

StdCurveStore::StdCurveStore(clsDD_Dsp& dd, const ConnectionPtr& connection) : m_dd(dd), m_conn(connection) {}

// An unknown id gives an open recordset at EOF, not a failure. Callers test IsEOF, and Write adds
// the new row to that same recordset.
RecordsetPtr StdCurveStore::OpenStdCurve(qint32 stdCurveID, bool forUpdate) const
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select * from StdCurve where StdCurveID = ") + QString::number(stdCurveID), m_conn,
             forUpdate ? db::adOpenKeyset : db::adOpenForwardOnly, forUpdate ? db::adLockOptimistic : db::adLockReadOnly,
             db::adCmdText);
    return rs;
}

RecordsetPtr StdCurveStore::LoadCriteria(qint32 stdCurveID) const
{
    auto rs = std::make_shared<db::Recordset>();
    // With batch locking, edits stay in the recordset until a batch update, and none is made here.
    // Sorting by key returns the rows in the order in which WriteCriteria numbered them.
    rs->Open(QStringLiteral("select * from StdCurveCriteria where StdCurveID = ") + QString::number(stdCurveID) +
                 QStringLiteral(" order by StdCurveCriteriaID"),
             m_conn, db::adOpenKeyset, db::adLockBatchOptimistic, db::adCmdText);
    return rs;
}

// When the id has no row, found stays false and the other members keep their defaults.
StdCurveStore::Loaded StdCurveStore::Load(qint32 stdCurveID) const
{
    Loaded curve;
    RecordsetPtr row = OpenStdCurve(stdCurveID, false);
    if (!row->IsEOF()) {
        curve.found = true;
        curve.name = ddrs::Text(row, QStringLiteral("Name"));
        curve.approved = ddrs::Text(row, QStringLiteral("Approved")) == u"Approved";
        const QString entities = ddrs::Text(row, QStringLiteral("Entities"));
        // Splitting an empty text would give a list with one empty code, so an empty field leaves
        // the list empty. "A|B" gives the two codes A and B.
        if (!entities.isEmpty())
            curve.entityCodes = entities.split(u'|');
        // Built from the row's fields, so it must come before the row is released.
        curve.displayId = m_dd.SqlIdToDisplayId(m_dd.MakeLogicalRecordSqlId(QStringLiteral("StdCurve"), row));
        // Stored in grid order under ascending keys.
        RecordsetPtr segments = ddrs::OpenReadOnly(
            m_conn, QStringLiteral("select * from StdCurveSegment where StdCurveID = ") + QString::number(stdCurveID) +
                        QStringLiteral(" order by StdCurveSegmentID"));
        for (; !segments->IsEOF(); segments->MoveNext()) {
            QStringList cells;
            for (const QString& f : SegmentFields())
                cells << ddrs::Text(segments, f);
            curve.segments.push_back(cells);
        }
        modAdoUtilities::ReleaseRecordset(segments);
    }
    modAdoUtilities::ReleaseRecordset(row);
    return curve;
}

bool StdCurveStore::IsUsedInApprovedCheck(qint32 stdCurveID) const
{
    // Id 0 is answered without a query.
    return stdCurveID != 0 && m_dd.IsUsedInApprovedLogicalRecord(QStringLiteral("StdCurve"), CurveKey(stdCurveID), m_conn);
}

// The tests run from the plainest reason to the most specific, and the first that applies is
// returned. They read the stored state, not what the dialog shows.
QString StdCurveStore::Refusal(qint32 stdCurveID, bool approvalChanges) const
{
    const bool certifier = IsCertifier(m_dd);
    // Comes before the test for a stored row, so it also covers a new curve: saving one with the
    // Approved box ticked counts as a change from unapproved and needs a certifier.
    if (approvalChanges && !certifier)
        return QStringLiteral("Only a Certifier may approve or unapprove a standard curve.");
    RecordsetPtr row = OpenStdCurve(stdCurveID, false);
    const bool stored = !row->IsEOF();
    const bool approved = stored && ddrs::Text(row, QStringLiteral("Approved")) == u"Approved";
    modAdoUtilities::ReleaseRecordset(row);
    if (!stored)
        return {};
    if (approved && !certifier)
        return QStringLiteral("This standard curve is approved.  Only a Certifier may change or delete it.");
    const bool usedInApproved = IsUsedInApprovedCheck(stdCurveID);
    if (usedInApproved && !certifier)
        return QStringLiteral("An approved compliance check uses this standard curve.  Only a Certifier may change or "
                              "delete it.");
    // The one rule that binds a certifier too: other changes are allowed, but not the approval
    // itself.
    if (usedInApproved && approvalChanges)
        return QStringLiteral("An approved compliance check uses this standard curve, so its approval cannot change.");
    return {};
}

qint32 StdCurveStore::Save(qint32 stdCurveID, const StdCurveContents& curve)
{
    try {
        RecordsetPtr row = OpenStdCurve(stdCurveID, false);
        // A curve without a row counts as unapproved.
        const bool wasApproved = !row->IsEOF() && ddrs::Text(row, QStringLiteral("Approved")) == u"Approved";
        modAdoUtilities::ReleaseRecordset(row);
        const QString refusal = Refusal(stdCurveID, wasApproved != curve.approved);
        if (!refusal.isEmpty()) {
            Dialogs().MsgBox(refusal + QStringLiteral("  Nothing was stored."), vbExclamation, Title());
            return 0;
        }
        // Lives inside the try block, so on a failure the rollback is done before a catch block
        // opens its message box, and no transaction stays open while the user reads.
        WriteTransaction transaction(*m_conn);
        const qint32 id = Write(stdCurveID, curve);
        transaction.Commit();
        return id;
    } catch (const Refused&) {
        // The dictionary has said why.
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The standard curve could not be stored.  Nothing was changed.\r\n\r\n") +
                             e.Description(),
                         vbCritical, Title());
    }
    return 0;
}

// Must run inside a transaction: the old segments and criteria are deleted before the new ones are
// written, and a failure in between would otherwise lose them.
qint32 StdCurveStore::Write(qint32 stdCurveID, const StdCurveContents& curve)
{
    RecordsetPtr row = OpenStdCurve(stdCurveID, true);
    // Keys continue from the stored maxima, also after another program added rows.
    m_dd.InitializeMaxKeys();
    qint32 id = stdCurveID;
    // The database decides whether the curve is new, not the id passed in: if row 17 has gone
    // meanwhile, the curve is stored under a fresh key, and that key is returned.
    if (row->IsEOF()) {
        row->AddNew();
        id = m_dd.GetNextKey(QStringLiteral("StdCurve"));
    }
    ddrs::Assign(ddrs::FieldOf(row, QStringLiteral("StdCurveID")), id);
    ddrs::Assign(ddrs::FieldOf(row, QStringLiteral("Name")), curve.name.trimmed());
    ddrs::Assign(ddrs::FieldOf(row, QStringLiteral("Entities")), curve.entityCodes.join(u'|'));
    // The Approved field is only compared here, not assigned; a change goes through the
    // dictionary's approval call below.
    const bool wasApproved = ddrs::Text(row, QStringLiteral("Approved")) == u"Approved";
    const bool approvalChanged = wasApproved != curve.approved;
    row->Update();
    // Taken after Update, when the row holds its final id, and before the release, because the
    // stamp needs the key later.
    const QString sqlKey = m_dd.MakeSqlKey(QStringLiteral("StdCurve"), row);
    modAdoUtilities::ReleaseRecordset(row);

    // The rows are replaced, not matched one by one, so removed or reordered segments leave
    // nothing behind, and the fresh keys follow the grid order that Load sorts by.
    m_conn->Execute(QStringLiteral("delete from StdCurveSegment where StdCurveID = ") + QString::number(id));
    auto segments = std::make_shared<db::Recordset>();
    segments->Open(QStringLiteral("StdCurveSegment"), m_conn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    for (const QStringList& cells : curve.segments) {
        segments->AddNew();
        ddrs::Assign(ddrs::FieldOf(segments, QStringLiteral("StdCurveSegmentID")),
                     m_dd.GetNextKey(QStringLiteral("StdCurveSegment")));
        ddrs::Assign(ddrs::FieldOf(segments, QStringLiteral("StdCurveID")), id);
        // A short list of cells is filled up with empty text; cells beyond the known fields are
        // ignored.
        for (int c = 0; c < SegmentFields().size(); ++c)
            ddrs::Assign(ddrs::FieldOf(segments, SegmentFields().at(c)), c < cells.size() ? cells.at(c) : QString());
        segments->Update();
    }
    modAdoUtilities::ReleaseRecordset(segments);

    // Runs whatever the criteria hold: a curve passed without a criteria recordset ends up with
    // none stored.
    m_conn->Execute(QStringLiteral("delete from StdCurveCriteria where StdCurveID = ") + QString::number(id));
    WriteCriteria(id, curve.criteria);

    // One call or the other, never both, and only after all rows are written.
    const bool stamped =
        approvalChanged
            ? m_dd.ApproveOrUnapproveLogicalRecord(curve.approved, QStringLiteral("StdCurve"), sqlKey, m_conn, nullptr)
            : m_dd.UpdateTimestamp(QStringLiteral("StdCurve"), sqlKey, Variant(), true);
    // Leaving by exception takes the rows written above back with the transaction.
    if (!stamped)
        throw Refused{};
    return id;
}

void StdCurveStore::WriteCriteria(qint32 stdCurveID, const RecordsetPtr& criteria)
{
    // Covers a null pointer, a closed recordset (state 0) and one without rows, so that MoveFirst
    // has a row to go to.
    if (!criteria || criteria->State() == 0 || criteria->RecordCount() <= 0)
        return;
    auto table = std::make_shared<db::Recordset>();
    table->Open(QStringLiteral("StdCurveCriteria"), m_conn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    for (criteria->MoveFirst(); !criteria->IsEOF(); criteria->MoveNext()) {
        bool any = false;
        for (const QString& f : CriteriaFields())
            any = any || !CStr(m_dd.GetFieldValue(criteria->Fields(f), false)).isEmpty();
        // Decided before AddNew, so an empty row neither opens a record nor uses up a key.
        if (!any)
            continue;  // a row left empty is not kept
        table->AddNew();
        ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("StdCurveCriteriaID")),
                     m_dd.GetNextKey(QStringLiteral("StdCurveCriteria")));
        ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("StdCurveID")), stdCurveID);
        for (const QString& f : CriteriaFields())
            m_dd.SetFieldValue(table->Fields(f), m_dd.GetFieldValue(criteria->Fields(f), true), true);
        table->Update();
    }
    // The loop leaves the caller's recordset at its end; this puts it back on the first row.
    criteria->MoveFirst();
    modAdoUtilities::ReleaseRecordset(table);
}

bool StdCurveStore::Delete(qint32 stdCurveID)
{
    try {
        RecordsetPtr row = OpenStdCurve(stdCurveID, false);
        if (row->IsEOF()) {
            modAdoUtilities::ReleaseRecordset(row);
            // A missing row is not an error: no message and no transaction.
            return false;
        }
        // Deleting does not count as an approval change, so a certifier may delete a curve that an
        // approved check uses.
        const QString refusal = Refusal(stdCurveID, false);
        if (!refusal.isEmpty()) {
            modAdoUtilities::ReleaseRecordset(row);
            Dialogs().MsgBox(refusal + QStringLiteral("  Nothing was deleted."), vbExclamation, Title());
            return false;
        }
        // The compliance checks that use the curve lose their link to it: they are stamped with
        // the delete, in one transaction, and the stamp refuses before anything is deleted.
        WriteTransaction transaction(*m_conn);
        if (!m_dd.UpdateTimestamp(QStringLiteral("StdCurve"), CurveKey(stdCurveID), Variant(), true)) {
            modAdoUtilities::ReleaseRecordset(row);
            return false;
        }
        const bool deleted = m_dd.CascadeDeleteRecord(QStringLiteral("StdCurve"), row, false);
        modAdoUtilities::ReleaseRecordset(row);
        // When the cascade reports false, the commit is skipped and the destructor takes the stamp
        // back as well.
        if (deleted)
            transaction.Commit();
        return deleted;
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The standard curve could not be deleted.  Nothing was changed.\r\n\r\n") +
                             e.Description(),
                         vbCritical, Title());
    }
    return false;
}
