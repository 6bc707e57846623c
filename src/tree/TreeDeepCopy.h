#pragma once
// The record tree's deep copy: a row of a logical record and every row below it in the same
// logical record (a station with its equipment links, a frequency with its emission designators)
// copied with new keys. The subtree first goes unchanged into a scratch database made from the
// empty template, where every generated key found belongs to the copy; each of them gets a new
// number, and the rows come back table by table with their keys and the references between them
// rewritten. References to rows outside the subtree (the equipment a station uses, the top row's
// parent) stay as they were; the caller re-parents the top row. Field classifications and
// attachment files of the copied rows come along.
//
// All writes to the target run in one transaction (nested in the caller's when one is open): a
// failed copy leaves the target as it was, its attachment folders too, and says why in a message.
// The scratch database is removed afterwards, also after a failure.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dictionary/DictionarySeams.h"
#include "dictionary/SqlKeyFieldCache.h"
#include "platform/core/Variant.h"

class clsDD_Dsp;
class TreeCopyRows;
class AttachmentPlacement;

class TreeDeepCopy
{
public:
    // Rows are read from `source` and written to `target` (the tree passes its connection twice).
    TreeDeepCopy(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target);

    // What a caller other than the tree's paste does differently.
    struct Settings
    {
        QString copyTitle = QStringLiteral("ERROR in module frmTreeView.DoCopy");
        QString recordTitle = QStringLiteral("ERROR in module frmTreeView.CopyRecord");
        // The failed row copy's message begins with this, then the record kind and " at table ".
        QString recordMessage = QStringLiteral("Error copying record ");
        // With a message set, a failure while the classifications are copied says it (+ ".")
        // under its own title instead of the row copy's message.
        QString classificationsMessage;
        QString classificationsTitle;
        // A source attachment whose file is gone: warn and keep its row (else the copy stops).
        bool skipMissingAttachmentFiles = false;
        // The import: the rows already stand in a database of their own (UseScratch), their map
        // features are not in any layer, and only some tables are copied.
        bool copyMapGeometry = true;
        // A classification row whose row was not copied is left out (else the copy stops).
        bool dropUnmatchedClassifications = false;
        // Only these tables are copied back (all when empty).
        QStringList onlyTables;
        // References that go to rows the target already holds: "TABLE|FIELD|old value" (upper
        // case) -> the target's value; applied after the key map and winning over it.
        const QHash<QString, Variant>* targetReferences = nullptr;
        // Called for every copied row with its source row, after its keys and references are
        // set and before it is stored.
        std::function<void(const QString& table, const RecordsetPtr& from, TreeCopyRows& to)> adjustRow;
        // The progress of a run that shows it. copyingIn: before the rows of each table the walk
        // copies into the scratch database; False stops the copy as cancelled (CopyRecord then
        // returns False without a message). copyingBack: before each table that has rows comes
        // back. copyingClassifications: before the field classifications come back.
        std::function<bool(const QString& table)> copyingIn;
        std::function<void(const QString& table)> copyingBack;
        std::function<void()> copyingClassifications;
        // The progress of the copy back as a walk over its tables (table counted from 1 of
        // tables): rekeyed after each table's new keys are taken, copied after each table's rows
        // are written. Either may throw to stop the copy (before any row is written, for rekeyed).
        std::function<void(int table, int tables)> rekeyed;
        std::function<void(int table, int tables)> copied;
    };
    void SetSettings(const Settings& settings) { m_settings = settings; }
    const Settings& GetSettings() const { return m_settings; }

    // The template and the shared scratch folder (by default Kavlo_Empty.mdb and Temp of the data
    // folder); each copy works in a folder of its own inside it.
    void SetTemplatePath(const QString& path) { m_templatePath = path; }
    void SetTempFolder(const QString& folder) { m_tempFolder = folder; }
    QString TemplatePath() const;
    // The program's data folder, without a trailing separator.
    QString DataFolder() const;
    QString TempFolder() const;
    static QString TempDatabaseName() { return QStringLiteral("TempClone.mdb"); }

    // Copies the row of `tableName` named by `sqlKey` (logical record `logicalRecordName`) with
    // its subtree. Classifications whose logical record is not part of the copy are given
    // `parentLogicalRecordSqlKey`, the record that receives the copy. Returns the SqlKey of the
    // copy of the row, or "" after a message.
    QString DoCopy(const QString& logicalRecordName, const QString& tableName, const QString& sqlKey,
                   const QString& parentLogicalRecordSqlKey);

    // The steps of DoCopy for a caller that copies several records through one scratch database:
    // OpenScratch (throws), CopyRecord per record (the scratch rows may then be changed through
    // the connection it returned), CopyBack inside the caller's transaction on the target
    // (throws), NewRowKey for the copies, CloseScratch (also after a failure).
    ConnectionPtr OpenScratch();
    // The rows to copy back already stand in `rows` (the import database), with their own keys:
    // CopyBack then copies them; CloseScratch leaves that database open.
    void UseScratch(const ConnectionPtr& rows);
    void CopyBack(const QString& parentLogicalRecordSqlKey);
    QString NewRowKey(const QString& table, const QString& scratchKey) const;
    void CloseScratch();
    // The table's name as the dictionary spells it; throws for a table of no logical record.
    QString KnownTable(const QString& tableName);

    // Attachment files (and map features) the last successful copy wrote; RemoveCopiedFiles takes them away again
    // when the caller rolls back the rows: the attachment folders they replaced come back as they were until the
    // rows are committed.
    QStringList CopiedFiles() const;
    void RemoveCopiedFiles();
    // The same removal as work for later (a caller's outer transaction that rolls back).
    std::function<void()> CopiedFilesRemover() const;

    // Copies the row `source` stands on and, below it, the child rows of the same logical record
    // that are marked to be cloned, keys unchanged, into `scratch`. Level 1 is the top row.
    // False after a message. The rows are first found level by level, the children of many rows
    // in one statement, then written parent before children, as a walk from the top row meets
    // them.
    bool CopyRecord(const QString& logicalRecordName, const QString& tableName, const RecordsetPtr& source,
                    const ConnectionPtr& scratch, int level);
    // The new key of the row that field `fieldName` of `tableName` refers to through a chain of
    // foreign keys, or Empty when the chain reaches no re-keyed row.
    Variant FindMappedKey(const QString& tableName, const QString& fieldName, const Variant& oldValue) const;

    // The key map of the last copy: "Table|Field|old value" -> new key.
    const QHash<QString, qint32>& KeyMap() const { return m_keyMap; }

private:
    struct ForeignKey
    {
        QString primaryTable, primaryField, foreignField;
    };
    // A row of the subtree: where it was read, its place in the walk and the rows below it.
    struct FoundRow
    {
        QString table;
        QString key;  // its SqlKey
        RecordsetPtr rows;
        long position;  // in rows
        std::vector<int> children;  // indexes into m_found, in the order the walk meets them
    };
    void ForgetLastCopy();
    int AddFound(const QString& table, const QString& key, const RecordsetPtr& rows);
    void FindRows(const QString& logicalRecordName, const QString& topTable, const RecordsetPtr& top, int topLevel);
    void FindChildren(const QString& logicalRecordName, const QString& table, const std::vector<int>& parents,
                      int level, std::vector<int>& next);
    void InsertRow(int index, const ConnectionPtr& scratch, int level);
    void CopyClassificationsToScratch(const ConnectionPtr& scratch);
    void BuildKeyMap(const QStringList& tables, const ConnectionPtr& scratch);
    void CopyTableBack(const QString& table, const ConnectionPtr& scratch);
    void CopyGeometry(const RecordsetPtr& from, const TreeCopyRows& to);
    void CopyClassificationsBack(const QString& parentLogicalRecordSqlKey, const ConnectionPtr& scratch);
    // An attachment's file is checked while its row is copied and placed when every row is: the
    // folders of all attachments are looked through before any of them is touched, and they are
    // filled anew together (AttachmentPlacement).
    void CopyAttachment(const Variant& oldId, const Variant& newId, const Variant& fileName);
    void PlaceAttachments();
    // One recordset per table appends the rows copied into the scratch database.
    RecordsetPtr ScratchAppender(const ConnectionPtr& scratch, const QString& table);
    QStringList LogicalRecordTables();
    const QList<ForeignKey>& ForeignKeysOf(const QString& table) const;
    Variant FindMappedKeyStep(const QString& tableName, const QString& fieldName, const QString& oldValue,
                              QSet<QString>& visited) const;
    static QString MapKey(const QString& table, const QString& field, const Variant& value);
    // MapKey's part before the value.
    static QString MapKeyPrefix(const QString& table, const QString& field);
    static QString KeyText(const Variant& value);
    // A value whose KeyText is a whole number, as that number.
    static bool WholeKey(const Variant& value, qint64& number);
    // The new key the map gives `value` under `prefix` (`numbers`: the prefix's whole numbers).
    std::optional<qint32> MappedKey(const QString& prefix, const QHash<qint64, qint32>* numbers,
                                    const Variant& value) const;
    // The keys of the rows copied back, made into SqlKey texts (m_rowKeys) only when a table's
    // are asked for: most tables' never are.
    struct CopiedRowKey
    {
        QList<Variant> oldKey, newKey;
        QString oldText, newText;  // for a row whose key was read back
    };
    struct CopiedKeys
    {
        sqlkeyfields::Fields fields;  // the table's key fields and their types, as SqlKeys name them
        std::vector<CopiedRowKey> rows;
        size_t indexed = 0;
    };
    void IndexRowKeys(const QString& table) const;
    // Where a copied row's keys are kept: its table (upper case) and its place among the rows.
    struct CopiedRowAt
    {
        QString table;
        size_t row = 0;
    };
    // The SqlKey text of the copy of that row, made when asked for: few rows' ever are.
    QString NewKeyText(const CopiedRowAt& at) const;

    clsDD_Dsp& m_dd;
    ConnectionPtr m_source;
    ConnectionPtr m_target;
    QString m_templatePath;
    QString m_tempFolder;
    QHash<QString, qint32> m_keyMap;
    // The key map's whole-number values by their MapKeyPrefix.
    QHash<QString, QHash<qint64, qint32>> m_numericKeys;
    // SqlKey of each copied row in the scratch database -> where the copy's key is kept, per
    // table, made from m_copiedKeys (by table, upper case) when asked for.
    mutable QHash<QString, CopiedRowAt> m_rowKeys;
    mutable QHash<QString, CopiedKeys> m_copiedKeys;
    mutable QHash<QString, QList<ForeignKey>> m_foreignKeys;
    // "TABLE|SqlKey" of every row in the scratch database, and its appenders by table.
    QSet<QString> m_scratchKeys;
    QString m_tableCopyingIn;  // the table last announced to copyingIn
    QHash<QString, RecordsetPtr> m_appenders;
    // The rows of the subtree being copied, the top row first; "TABLE|SqlKey" -> index.
    std::vector<FoundRow> m_found;
    QHash<QString, int> m_foundIndex;
    // The attachment folders the last copy filled (none before PlaceAttachments).
    std::shared_ptr<AttachmentPlacement> m_placement;
    struct PendingAttachment {
        QString from, folder, to;
    };
    QList<PendingAttachment> m_pendingAttachments;  // checked, not yet placed
    QList<std::pair<QString, qint32>> m_copiedGeometries;  // layer, LocationID
    Settings m_settings;
    ConnectionPtr m_scratch;
    bool m_ownsScratch = true;
    QString m_scratchFolder;
};
