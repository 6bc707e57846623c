#pragma once
// Reading, storing and deleting one standard curve as the standard-curve dialog edits it: the
// StdCurve row, its segments in order and its selection criteria. A store is one transaction,
// refused before anything is written when the user's rights or the approval forbid it.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db { class Connection; class Recordset; }
using ConnectionPtr = std::shared_ptr<db::Connection>;
using RecordsetPtr = std::shared_ptr<db::Recordset>;
class clsDD_Dsp;

// The curve as the dialog holds it.
struct StdCurveContents {
    QString name;                          // as typed; stored with blanks trimmed at both ends
    QStringList entityCodes;               // stored values of the entity rows, in grid order
    bool approved = false;                 // the Approved box
    std::vector<QStringList> segments;     // XLow .. Severity of each segment, in grid order
    RecordsetPtr criteria;                 // StdCurveCriteria rows edited in memory
};

class StdCurveStore {
public:
    // The dictionary's access rights decide who is a certifier.
    StdCurveStore(clsDD_Dsp& dd, const ConnectionPtr& connection);

    // The StdCurve row of the id: keyset and optimistic locking for update, else read only.
    RecordsetPtr OpenStdCurve(qint32 stdCurveID, bool forUpdate) const;
    // The curve's criteria rows, held in memory: adding, changing and deleting rows reaches the
    // database only through Save.
    RecordsetPtr LoadCriteria(qint32 stdCurveID) const;

    struct Loaded {
        bool found = false;
        QString name;
        bool approved = false;
        QStringList entityCodes;
        std::vector<QStringList> segments;  // in stored order
        QString displayId;                  // the curve's SqlId as shown
    };
    Loaded Load(qint32 stdCurveID) const;

    // A compliance check that is approved refers to the curve.
    bool IsUsedInApprovedCheck(qint32 stdCurveID) const;
    // Why the user may not store (approvalChanges: with a changed approval) or delete the curve
    // of that id as it stands in the database; empty when allowed.
    QString Refusal(qint32 stdCurveID, bool approvalChanges) const;

    // Stores the curve under the id, or as a new curve when no StdCurve row has it: the row, all
    // segments and criteria rewritten under new keys, the approval change or the time stamp.
    // Returns the key stored under; 0 when refused or failed, after a message, with nothing
    // written.
    qint32 Save(qint32 stdCurveID, const StdCurveContents& curve);
    // Deletes the curve with the rows that depend on it, stamping the checks that used it. False
    // when the id has no row, or after a message when refused or failed (then nothing is deleted).
    bool Delete(qint32 stdCurveID);

    static QString Title() { return QStringLiteral("Standard Curve"); }

private:
    qint32 Write(qint32 stdCurveID, const StdCurveContents& curve);
    void WriteCriteria(qint32 stdCurveID, const RecordsetPtr& criteria);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_conn;
};
