#pragma once
// The record writer of the exchange document: the rows of one logical record kind as Rec_
// elements with their id and Ref_ attributes, one element per non-Null field (with its
// classification letter), memo text as CDATA, child rows of the same kind inside Rel_ wrappers,
// and the attachment, icon and geometry files the rows name, copied into the work folder.
//
// Rows are read by sets, not one by one: the classification rows of all rows of a table at
// once, and the children of all rows of a table through one relation in a few statements.
#include "dictionary/DictionarySeams.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class clsDD_Dsp;
class ExchangeStream;

// The per-table facts of one export run, read once per table and shared by the record writer and
// the schema: the key field names (in field-name order), and the references (JoinName,
// referenced table, referring field) written as Ref_ attributes.
class ExchangeTableCache {
public:
    explicit ExchangeTableCache(clsDD_Dsp& dd) : m_dd(dd) {}
    struct Reference {
        QString joinName;
        QString table;
        QString field;
    };
    struct TableInfo {
        QStringList keyNames;
        QStringList keyTypes;  // ADO type names of the key fields
        QList<Reference> references;
    };
    const TableInfo& CacheTableXmlInfo(const QString& table);
    // The SqlKey of the current row of `rows`, a row of `table` (as the dictionary makes it).
    QString SqlKey(const QString& table, const RecordsetPtr& rows);

private:
    clsDD_Dsp& m_dd;
    QHash<QString, TableInfo> m_tables;
};

class ExchangeWriter {
public:
    using Reference = ExchangeTableCache::Reference;
    using TableInfo = ExchangeTableCache::TableInfo;

    ExchangeWriter(clsDD_Dsp& dd, ExchangeTableCache& cache, ConnectionPtr data, ExchangeStream& out,
                   const QString& dataFolder, const QString& workFolder);

    // The map layers' geometries; without it no Location gets a geometry file.
    void SetGeometrySource(LocationGeometrySource* source) { m_geometry = source; }
    // Called after each top row with its position (from 1); True cancels after that row.
    std::function<bool(long position)> progress;

    // Writes every row of `rows` (from its first) as a row of `table` of kind `logicalRecord`, at
    // nesting level `level` (2 for the top rows of a LogRec_ element). True when cancelled.
    // Database and file errors are thrown (std::exception) to the caller.
    bool WriteRecordXml(const QString& logicalRecord, const QString& table, const RecordsetPtr& rows, int level);

    // Attachment and icon files that were not copied because their stored name is not a bare
    // file name, each with the record that names it.
    const QStringList& Skipped() const { return m_skipped; }

    const TableInfo& CacheTableXmlInfo(const QString& table) { return m_cache.CacheTableXmlInfo(table); }

private:
    struct RowRef {
        RecordsetPtr rs;
        long position;  // from 1
    };
    // The columns of one recordset as the writer needs them, found once per recordset.
    struct Shape {
        const db::Recordset* rs = nullptr;
        QStringList names;
        QStringList foldedNames;
        QList<int> types;
        QList<int> keyFields;        // per key name, -1 when missing
        QList<int> referenceFields;  // per reference row, -1 when missing
    };
    const Shape& shapeOf(const QString& table, const RecordsetPtr& rs);
    // The rows of one table under a set of parents, with their keys, classifications and, per
    // relation inside the kind, the children of each row (indexes into the child set).
    struct TableSet {
        QString table;
        std::vector<RowRef> rows;
        QStringList keys;
        QHash<QString, QHash<QString, int>> classes;
        struct Rel {
            QString joinName;
            std::unique_ptr<TableSet> child;
            std::vector<std::vector<int>> perRow;
        };
        std::vector<Rel> rels;
    };
    std::unique_ptr<TableSet> prefetch(const QString& logicalRecord, const QString& table, std::vector<RowRef> rows);
    bool writeSet(const QString& logicalRecord, const TableSet& set, const std::vector<int>& which, int level,
                  bool showProgress, long& position);
    void writeRow(const QString& logicalRecord, const QString& table, const RowRef& row, const QString& sqlKey,
                  const QHash<QString, int>& classes, int level);
    QHash<QString, QHash<QString, int>> classesOf(const QString& table, const QStringList& sqlKeys);
    void copyFiles(const QString& table, const RecordsetPtr& rs, const QString& sqlKey);
    void copyOne(const QString& from, const QString& to, const QString& table, const QString& sqlKey,
                 const QString& name);
    bool writeGeometry(const QString& logicalRecord, const RecordsetPtr& rs, const QString& fill,
                       const QString& indent);

    clsDD_Dsp& m_dd;
    ExchangeTableCache& m_cache;
    ConnectionPtr m_data;
    ExchangeStream& m_out;
    QString m_dataFolder;
    QString m_workFolder;
    LocationGeometrySource* m_geometry = nullptr;
    QHash<QString, QString> m_geometryNames;
    QHash<const db::Recordset*, Shape> m_shapes;  // while the recordset is being written  // cleaned name (case-folded) -> the record it is for
    QStringList m_skipped;
};
