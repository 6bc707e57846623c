#pragma once
// The comparison of two records of one kind: an outline of the entity rows that differ, each with
// the data items whose values differ below it; rows present on one side only show with the other
// side missing. Child rows pair by their entity's sort fields, compared without regard to case as
// the database orders them, so that the order of the statements and the pairing agree.
#include <QList>
#include <memory>
#include <QString>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class clsWaitWindow;

class RecordCompare
{
public:
    RecordCompare(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target);
    ~RecordCompare();

    enum Kind { EntityLine, ItemLine, CanceledLine };
    struct Line
    {
        Kind kind = ItemLine;
        int level = 0;
        QString label;
        QString source, target;
        bool sourceMissing = false, targetMissing = false;
    };

    // The outline of the two records' differences; an empty list for identical records. False
    // (no lines) when either record was not found.
    bool Compare(const QString& logicalRecordName, const QString& sourceSqlId, const QString& targetSqlId,
                 clsWaitWindow* wait);
    const QList<Line>& Lines() const { return m_lines; }

    // -1 when the source row comes first in the database's ascending order (Null first, text
    // without regard to case), 1 when the target does, 0 when they pair.
    static int CompareKeyValues(const Variant& a, const Variant& b);
    static QString CellValueText(const Variant& value);

private:
    void CompareEntity(const RecordsetPtr& entity, const RecordsetPtr& source, const RecordsetPtr& target,
                       int parentLevel);
    void CompareItems(const RecordsetPtr& entity, const RecordsetPtr& source, const RecordsetPtr& target, int level);
    void AddItem(const QString& label, const RecordsetPtr& source, const RecordsetPtr& target, const QString& field,
                 int level, const QString& field2 = QString());
    // A "Geometry" line when the two locations' map geometries (their GML) differ.
    void CompareGeometry(const RecordsetPtr& source, const RecordsetPtr& target, int level);
    QString LocationGml(const RecordsetPtr& location) const;
    void CompareChildEntities(const RecordsetPtr& entity, const RecordsetPtr& source, const RecordsetPtr& target,
                              int level);
    RecordsetPtr ChildRows(const RecordsetPtr& child, const QString& parentTable, const RecordsetPtr& parent,
                           const ConnectionPtr& connection);
    void AddSupplementaryJoins(const QString& table, const QString& alias, QString& join, QString& columns,
                               QStringList& order, int& counter, int depth);
    int CompareRowKeys(const QStringList& sortFields, const RecordsetPtr& source, const RecordsetPtr& target);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_source;
    ConnectionPtr m_target;
    QString m_logicalRecordName;
    clsWaitWindow* m_wait = nullptr;
    bool m_stop = false;
    QList<Line> m_lines;
};
