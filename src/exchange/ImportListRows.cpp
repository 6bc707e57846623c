#include "exchange/ImportListRows.h"

#include "dictionary/clsDD_Dsp.h"

#include <QHash>

namespace {
const ImportListRows::Row& EmptyImportRow()
{
    static const ImportListRows::Row empty{};
    return empty;
}
}  // namespace

const ImportListRows::Row& ImportListRows::At(int row) const
{
    if (row < 1 || row > RowCount())
        return EmptyImportRow();
    return m_rows[size_t(row - 1)];
}

ImportListRows::Row& ImportListRows::Append(const Row& row)
{
    m_first.insert(row.type + QLatin1Char('\n') + row.srcSqlId, RowCount() + 1);  // kept when already there
    m_rows.push_back(row);
    return m_rows.back();
}

void ImportListRows::SetAction(int row, const QString& action)
{
    if (row >= 1 && row <= RowCount())
        m_rows[size_t(row - 1)].action = action;
}

QString ImportListRows::CellText(int row, int column) const
{
    const Row& r = At(row);
    switch (column) {
    case ColSrcSqlId: return r.srcSqlId;
    case ColSrcSqlKey: return r.srcSqlKey;
    case ColTarSqlId: return r.tarSqlId;
    case ColSpHand: return r.spHand;
    case ColAction: return r.action;
    case ColType: return r.type;
    case ColID: return r.id;
    case ColComparisonResults: return r.comparison;
    default: return QString();
    }
}

bool ImportListRows::IsActionChangeable(int row) const
{
    const Row& r = At(row);
    if (r.level <= 1)
        return true;
    const QString super = clsDD_Dsp::GetSuperLogicalRecordName(r.type);
    bool superSkipped = false;  // no super row seen yet counts as not skipped
    for (const Row& other : m_rows) {
        if (other.type == super)
            superSkipped = other.action == ImportTexts::kSkip;
        if (other.type == r.type && other.id == r.id && !superSkipped)
            return false;
    }
    return true;
}

bool ImportListRows::MayEdit(int row, bool applied) const
{
    if (applied || row < 1 || row > RowCount())
        return false;
    if (At(row).comparison == ImportTexts::kIdentical)
        return false;
    return IsActionChangeable(row);
}

void ImportListRows::setSameRecord(int row, const QString& action)
{
    const Row& r = At(row);
    const QString type = r.type, id = r.id;
    for (Row& other : m_rows)
        if (other.type == type && other.id == id)
            other.action = action;
}

void ImportListRows::UserChangedAction(int row, const QString& action)
{
    if (row < 1 || row > RowCount())
        return;
    SetAction(row, action);
    setSameRecord(row, action);
    const QString type = At(row).type;
    if (!clsDD_Dsp::IsSuperLogicalRecordName(type))
        return;
    const int level = At(row).level;
    for (int i = row + 1; i <= RowCount() && At(i).level > level; ++i) {
        if (action == ImportTexts::kSkip) {
            if (At(i).action != ImportTexts::kSkip && IsActionChangeable(i))
                setSameRecord(i, ImportTexts::kSkip);
        } else if (action == ImportTexts::kAdd) {
            if (At(i).action != ImportTexts::kAdd && At(i).comparison != ImportTexts::kIdentical)
                setSameRecord(i, ImportTexts::kAdd);
        }
    }
}

int ImportListRows::FindListedRecord(const QString& logicalRecord, const QString& sqlId, int start) const
{
    if (start <= 1)
        return m_first.value(logicalRecord + QLatin1Char('\n') + sqlId, -1);
    for (int i = std::max(start, 1); i <= RowCount(); ++i)
        if (At(i).srcSqlId == sqlId && At(i).type == logicalRecord)
            return i;
    return -1;
}

QSet<QString> ImportListRows::FixedRecords() const
{
    // One walk for all rows: a record is fixed when one of its rows stands below a super record
    // row that is not skipped (or below none); top rows stay changeable all the same.
    QSet<QString> fixed;
    QHash<QString, bool> superSkipped;  // by super kind: its latest row is skipped
    for (const Row& r : m_rows) {
        superSkipped.insert(r.type, r.action == ImportTexts::kSkip);
        const QString super = clsDD_Dsp::GetSuperLogicalRecordName(r.type);
        if (!superSkipped.value(super, false))
            fixed.insert(r.type + QLatin1Char('\n') + r.id);
    }
    return fixed;
}

void ImportListRows::ForceDependentsOfAddedParents()
{
    const QSet<QString> fixed = FixedRecords();
    for (Row& r : m_rows)
        if (r.level > 1 && r.comparison != ImportTexts::kIdentical && fixed.contains(r.type + QLatin1Char('\n') + r.id))
            r.action = ImportTexts::kAdd;
}

QSet<QString> ImportListRows::UnderAddedParent(const QString& parentKind, const QString& kind) const
{
    QSet<QString> ids;
    bool inside = false;
    for (const Row& r : m_rows) {
        if (r.type == parentKind)
            inside = r.action == ImportTexts::kAdd;
        else if (inside && r.type == kind)
            ids.insert(r.srcSqlId);
    }
    return ids;
}

bool ImportListRows::IsUnderAddedParent(int row, const QString& parentKind) const
{
    const Row& r = At(row);
    bool inside = false;
    for (const Row& other : m_rows) {
        if (other.type == parentKind)
            inside = other.action == ImportTexts::kAdd;
        else if (inside && other.type == r.type && other.srcSqlId == r.srcSqlId)
            return true;
    }
    return false;
}
