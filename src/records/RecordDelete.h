#pragma once
// The deletion of whole logical records of one kind: which of them the user may delete, which
// super records each leaves, and the deletion itself, with (deep delete) the unshared records
// they use, followed by the clean-up of the rows the deletions orphaned. One run is one
// transaction on the connection: an error leaves the database as it was; Cancel keeps the records
// deleted so far, with their clean-up.
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class clsWaitWindow;
class AccessRightsView;

class RecordDelete
{
public:
    RecordDelete(clsDD_Dsp& dd, ConnectionPtr connection, const AccessRightsView* rights);

    bool deepDelete = false;

    // One line of the list: the record's readable id, whether the run will delete it, and one
    // super record that uses it ("None" when none does; "" for a kind without super records).
    struct Line
    {
        QString record;
        bool deletable = false;
        QString superRecord;
    };
    // The lines of the records from the first row of `records` on; the recordset is moved back to
    // its first row. deletableCount gets the number of records the run will delete.
    QList<Line> List(const QString& logicalRecordName, const RecordsetPtr& records, int& deletableCount);

    // Deletes the records the user may delete from the first row of `records` on, then cleans up.
    // False after a message (nothing deleted). `changedClassification` tells whether an overall
    // classification changed, for the caller to announce once the work is stored.
    bool DeleteRecords(const QString& logicalRecordName, const RecordsetPtr& records, clsWaitWindow* wait);
    int DeletedCount() const { return m_deletedCount; }
    bool ChangedClassification() const { return m_changedClassification; }

    // Whether the user may delete the record of the kind (any certifier; others when it is not
    // approved itself and no approved super record but the parent being deleted uses it).
    bool Permitted(const QString& logicalRecordName, const QString& sqlKey, bool approved,
                   const QString& parentSqlKey = QString());

private:
    bool DeleteRecordsRecursive(const QString& logicalRecordName, const RecordsetPtr& records, int level,
                                const QString& parentSqlKey, clsWaitWindow* wait);
    void CleanupOrphans(const QString& logicalRecordName, QSet<QString>& done);
    // The keys (upper case) of the kind's records that some super record uses, read through the
    // super records when they are fewer than `records`; nothing when they are not.
    std::optional<QSet<QString>> UsedKeys(const QString& logicalRecordName, const QString& superKind, qsizetype records);
    QStringList ChildKinds(const QString& logicalRecordName);
    // Whether the record is approved: from its row when the row holds the column, else as stored.
    bool Approved(const QString& topTable, const QString& sqlKey, const RecordsetPtr& row);
    // The record's id as the user reads it.
    QString ReadableId(const QString& logicalRecordName, const QString& sqlId);
    // The top rows and classifications of records of the kind, many in one statement.
    void DeleteTopRows(const QString& logicalRecordName, const QStringList& keys);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_connection;
    const AccessRightsView* m_rights;
    int m_deletedCount = 0;
    bool m_changedClassification = false;
};
