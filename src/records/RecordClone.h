#pragma once
// The clone of one logical record into a new, unapproved version of it. The record (and, for a
// deep clone, the records it uses, each once) is copied unchanged into a scratch database with the
// tree's deep-copy engine; there it is fixed up (numbers and approvals cleared, a reference to the
// source, accepted modes and locations reset, test results dropped) and given its new identity;
// then it comes back with new keys. The copy back, the classification copy back, the overall
// classification and the status-log row are one transaction on the target (a savepoint inside
// the caller's): a failure or a cancel leaves the target as it was.
#include <QDateTime>
#include <QSet>
#include <QString>

#include "dictionary/DictionarySeams.h"
#include "tree/TreeDeepCopy.h"

class clsDD_Dsp;
class clsWaitWindow;

class RecordClone
{
public:
    RecordClone(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target);
    // The engine's progress handlers refer to this object.
    RecordClone(const RecordClone&) = delete;
    RecordClone& operator=(const RecordClone&) = delete;

    // The clone dialog's three boxes (all off at first).
    bool deepClone = false;
    bool cloneReferences = false;
    bool cloneAttachments = false;
    // The run's progress and Cancel; none for a run without a window.
    void SetWaitWindow(clsWaitWindow* wait) { m_wait = wait; }

    // Copies the record of sourceSqlId under targetSqlId. True when the copy was made; False after
    // a message, or silently after Cancel or when the source was not found.
    bool DoClone(const QString& logicalRecordName, const QString& sourceSqlId, const QString& targetSqlId);

    // The SqlId of a new version: Timestamp (the given time, else now in GMT to the second),
    // Approved 'Unapproved', Agency and Baseline False replaced; the other parts stay.
    static QString MakeNewLogicalRecordSqlId(const QString& sqlId, const QString& agency,
                                             const QDateTime& timestamp = QDateTime());
    // sqlId itself, or with its timestamp moved on a second at a time until no record of the kind
    // on `connection` and no id in `taken` has it.
    QString FreeSqlId(const QString& logicalRecordName, const QString& sqlId, const QSet<QString>& taken);

    TreeDeepCopy& Engine() { return m_engine; }

private:
    bool CloneLogicalRecord(const QString& logicalRecordName, const QString& sourceSqlId, const QString& targetSqlId,
                            bool top);
    bool CloneUsedRecords(const QString& logicalRecordName, const QString& sourceSqlId);
    // The copy in the scratch database is named by its key there (the source's).
    void DoFixups(const QString& logicalRecordName, const QString& scratchKey, const QString& sourceSqlId, bool top);
    void SetTargetIdFields(const QString& logicalRecordName, const QString& scratchKey, const QString& targetSqlId);
    void DropClassificationsOfRemovedData();
    bool Canceled(const QString& message1, const QString& message2 = QStringLiteral("#"));

    clsDD_Dsp& m_dd;
    ConnectionPtr m_source;
    ConnectionPtr m_target;
    TreeDeepCopy m_engine;
    ConnectionPtr m_scratch;
    clsWaitWindow* m_wait = nullptr;
    QString m_topTimestampSqlId;       // the top copy's SqlId: its timestamp goes to every copy
    QString m_topScratchKey;           // the top copy's key in the scratch database
    QSet<QString> m_cloned;            // "Kind|source SqlId" of the records copied in
    QSet<QString> m_targetIds;         // SqlIds given to the copies of this run
    QString m_errorTitle;
};
