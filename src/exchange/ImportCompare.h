#pragma once
// Filling the import list: every top record of the import database, and under each super record
// the dependent records it uses, compared with the data database by its identity (SqlId), with a
// comparison text and a proposed decision; and the dependents pass of the apply, which removes
// identical dependents from the import database and maps the keys by which imported parents refer
// to them onto the data database's records.
#include "dictionary/DictionarySeams.h"
#include "exchange/ImportListRows.h"
#include "platform/core/Variant.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class clsDD_Dsp;

// "LINKTABLE|FIELD|import value" (upper-cased) -> the data database's value.
using ImportKeyMap = QHash<QString, Variant>;

class ImportCompare
{
public:
    ImportCompare(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target, const QString& logicalRecordName);

    // Called once per top record with its position; True stops the build (Cancel).
    std::function<bool(long position, long total)> progress;

    // Lists the records of the kind from `records` (key and id fields, rows of its top table) at
    // the outline level. False when the build was stopped (Cancel or a timestamp in the future,
    // after its message).
    bool BuildImportList(ImportListRows& rows, const QString& logicalRecordName, const QString& tableName,
                         const RecordsetPtr& records, int level);

    // The dependents pass of the apply for the dependents of `parentKind`. True when cancelled.
    bool SkipIdenticalDependents(ImportListRows& rows, ImportKeyMap& keyMap, const QString& parentKind,
                                 const std::function<bool(int row)>& step);

    static QString RemoveTimestampFromSqlId(const QString& sqlId);
    static QString RemoveApprovedFromSqlId(const QString& sqlId, QString& approvedValue);
    // An identity or key text as a condition: Null parts match Null columns.
    static QString Condition(const QString& keyText);
    static QString MapKey(const QString& table, const QString& field, const Variant& value);
    static QString KeyValueText(const Variant& value);
    // As DeleteLogicalRecord for each SqlKey in turn (the top rows and their classification rows),
    // in a few statements for many records.
    static void DeleteLogicalRecords(clsDD_Dsp& dd, const QString& logicalRecordName, const QStringList& sqlKeys,
                                     const ConnectionPtr& connection);

private:
    // The rows of one child kind of every super record, read once per build: where each super
    // record's rows stand, in the order they are listed.
    struct ChildRows {
        struct Entry {
            int road;
            long position;
            QString sqlKey;
        };
        QList<RecordsetPtr> roads;
        QHash<QString, QList<Entry>> byParent;  // the super record's key value as text
    };
    // The data database's rows of a table, read once per build: whether it has any, and by
    // identity (SqlId) the SqlKey of one row that gave it. A hint only: the comparison still asks
    // the database which rows meet an identity, unless the table is empty.
    struct TargetRows {
        bool empty = true;
        QHash<QString, QString> byIdentity;
        QString keyField;  // its one whole-number key field, if so
    };
    const TargetRows& targetRows(const QString& logicalRecordName, const QString& tableName);
    // A kind's key and id select list, asked of the dictionary once.
    const QString& idSelectList(const QString& logicalRecordName);
    // The forms in which the data database holds an empty id field of a table: Null, and what the
    // store writes for a blank instead (an empty text; a column's blank where it takes no Null).
    // By upper-cased field name: the literals that count as empty and the condition meeting any.
    struct BlankForm {
        QStringList literals;
        QString condition;
    };
    const QHash<QString, BlankForm>& blankForms(const QString& tableName);
    // The blank form of the part's field when the part holds one of its empty literals.
    static const BlankForm* emptyPart(const QHash<QString, BlankForm>& forms, const QString& part);
    // An identity as the condition that finds the data database's rows of it, an empty field
    // meeting every form of empty; and as a text that is alike for identities alike so.
    QString identityCondition(const QString& tableName, const QString& sqlId);
    QString identityKey(const QString& tableName, const QString& sqlId);
    // The identity of the first data-database row the query gives, "" for none.
    QString foundIdentity(const QString& logicalRecordName, const QString& sql);
    // The dependents pass's deletions of the records that still stand in the import database.
    void deleteStanding(const QString& kind, const QString& table, QStringList& keys);
    // The child kinds of a super kind and their base tables (nothing for another kind).
    void childKinds(const QString& kind, QStringList& children, QStringList& tables);
    // The fields of a child kind's rows that listing them reads (none named: all of them).
    QStringList childFields(const QString& childKind, const QString& childTable);
    const ChildRows& childRows(const QString& superKind, const QString& childKind, const QString& childTable);
    // Lists one record (the current row of `record`) and, below it, the records it uses; a stop
    // (the timestamp stop) sets m_canceled.
    void listRecord(ImportListRows& rows, const QString& logicalRecordName, const QString& tableName,
                    const RecordsetPtr& record, const QString& sqlKey, int level, const QDateTime& now,
                    const QStringList& children, const QStringList& childTables);
    void compare(ImportListRows::Row& row, const QString& logicalRecordName, const QString& tableName, const QString& sqlId, const RecordsetPtr& record);
    void fillKeyMap(const ImportListRows& rows, int row, const QString& kind, ImportKeyMap& keyMap);
    void pairTransmitterRows(const QString& sourceKey, const QString& targetKey, ImportKeyMap& keyMap);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_source, m_target;
    QString m_logicalRecordName;
    bool m_versioned = false;
    bool m_canceled = false;
    bool m_inBuild = false;
    QHash<QString, ChildRows> m_childRows;  // "superKind|childKind", during a build
    QHash<QString, TargetRows> m_targetRows;  // by table, during a build
    QHash<QString, QString> m_idSelectLists;  // by kind
    QHash<QString, QHash<QString, BlankForm>> m_blankForms;  // by upper-cased table
};
