#pragma once
// The rows of the import list: one per listed record, nine columns (five of them hidden in the
// window), an outline level, and the rules by which a decision may change and spreads to related
// rows. The window shows these rows; the comparison fills them and the apply reads and writes
// them, all through this model.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace ImportTexts {
inline const QString kAdd = QStringLiteral("Add");
inline const QString kSkip = QStringLiteral("Skip");
inline const QString kReplace = QStringLiteral("Replace");
inline const QString kAdded = QStringLiteral("ADDED");
inline const QString kSkipped = QStringLiteral("SKIPPED");
inline const QString kReplaced = QStringLiteral("REPLACED");
inline const QString kIdentical = QStringLiteral("IDENTICAL record found in database");
inline const QString kNoMatch = QStringLiteral("No matching record in database");
inline const QString kOlder = QStringLiteral("OLDER record found in database");
inline const QString kNewer = QStringLiteral("NEWER record found in database");
inline const QString kNewerUnapproved = QStringLiteral("NEWER UNAPPROVED record found in database");
inline const QString kOlderAndNewer = QStringLiteral("OLDER AND NEWER records found in database");
}  // namespace ImportTexts

class ImportListRows
{
public:
    // Column numbers of the window's grid.
    enum Column { ColSrcSqlId = 0, ColSrcSqlKey, ColTarSqlId, ColDupFlag, ColSpHand, ColAction, ColType, ColID,
                  ColComparisonResults, ColumnCount };
    static QString HeaderFormat()
    {
        return QStringLiteral("SrcSqlId|SrcSqlKey|TarSqlId|DupFlag|SpHand|Action|Type|ID|Comparison Results");
    }

    struct Row {
        QString srcSqlId, srcSqlKey, tarSqlId;
        bool duplicate = false;
        QString spHand, action, type, id, comparison;
        int level = 1;
    };

    // Rows count from 1; a number outside 1..RowCount reads empty and writes nothing.
    int RowCount() const { return int(m_rows.size()); }
    const Row& At(int row) const;
    Row& Append(const Row& row);
    void Clear()
    {
        m_rows.clear();
        m_first.clear();
    }

    QString SourceSqlId(int row) const { return At(row).srcSqlId; }
    QString SourceSqlKey(int row) const { return At(row).srcSqlKey; }
    QString TargetSqlId(int row) const { return At(row).tarSqlId; }
    bool IsDuplicateRow(int row) const { return At(row).duplicate; }
    QString Action(int row) const { return At(row).action; }
    void SetAction(int row, const QString& action);
    QString RowLogicalRecordName(int row) const { return At(row).type; }
    QString SourceId(int row) const { return At(row).id; }
    QString Comparison(int row) const { return At(row).comparison; }
    int Level(int row) const { return At(row).level; }
    // The text of a grid cell (DupFlag shows nothing).
    QString CellText(int row, int column) const;

    // Whether the user may change the row's decision: a top row always, a dependent only while
    // every super record above each of its rows is skipped.
    bool IsActionChangeable(int row) const;
    // Whether an edit of the Action cell may begin (before the apply, not identical, changeable).
    bool MayEdit(int row, bool applied) const;
    // The user chose `action` for the row: the same record's other rows follow, and a super
    // record's choice spreads to the rows below it.
    void UserChangedAction(int row, const QString& action);
    // The first row at or after `start` whose SrcSqlId is sqlId and whose Type is the kind; -1.
    int FindListedRecord(const QString& logicalRecord, const QString& sqlId, int start) const;
    // After a super kind's build: dependents of imported parents are imported too.
    void ForceDependentsOfAddedParents();
    // Whether the row stands under a row of `parentKind` marked "Add" (same record counts).
    bool IsUnderAddedParent(int row, const QString& parentKind) const;
    // The SqlIds of the records of `kind` of which a row stands under a `parentKind` row marked
    // "Add": IsUnderAddedParent for all rows in one walk.
    QSet<QString> UnderAddedParent(const QString& parentKind, const QString& kind) const;
    // "Type\nID" of every record the user may not change (IsActionChangeable False), in one walk.
    QSet<QString> FixedRecords() const;

private:
    void setSameRecord(int row, const QString& action);
    std::vector<Row> m_rows;
    QHash<QString, int> m_first;  // "Type\nSrcSqlId" -> its first row
};
