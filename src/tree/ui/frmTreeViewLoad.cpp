// Building the tree from the dictionary: the root, one node, a child entity's nodes, lazy loading
// on expansion, missing mandatory records, labels.
#include "tree/ui/frmTreeView.h"

#include <QSet>
#include <algorithm>
#include <functional>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"
#include "tree/TreeViewRules.h"

namespace {
// An absent recordset, one at its end and a missing field all give an empty text, so callers
// cannot tell these from a field that is really blank. Dictionary columns can therefore be asked
// for without testing for them first.
QString TextOf(const RecordsetPtr& rs, const char* field)
{
    const QString name = QLatin1String(field);
    return rs && !ddrs::AtEnd(rs) && ddrs::HasField(rs, name) ? ddrs::Text(rs, name) : QString();
}
// Blank, missing and non-numeric text all count as 0. For MaxOccurs the loading code takes 0 as no
// upper limit, and for MinOccurs as nothing required.
int NumberOf(const RecordsetPtr& rs, const char* field)
{
    const QString text = TextOf(rs, field);
    return text.isEmpty() ? 0 : int(CLng(Variant(text.toDouble())));
}
// Stricter than a null test: the recordset must be open and stand on a row, since callers go on to
// read fields from the current position.
bool HasRow(const RecordsetPtr& rs)
{
    return rs && ddrs::IsOpen(rs) && !ddrs::AtEnd(rs) && !rs->IsBOF();
}

// Lists of literals go into IN lists and OR chains of this many items at most.
constexpr int kChunk = 250;
// OR chains nest in the SQL text: they stay short.
constexpr int kOrChunk = 20;

// A value as the database compares it in a condition (text without regard to case).
QString MatchForm(const Variant& value)
{
    // Both sides of the match in AddJoinedNodesBatched must go through this form: the join row's
    // value and the child row's value meet as hash keys, so 'abc' and 'ABC' have to give the same
    // text.
    return modAdoUtilities::SqlLiteral(value).toUpper();
}

// Sets a member for the length of a scope and puts the previous value back, also on an error.
template <class T>
class ScopedValue
{
public:
    // The old value is moved out before the new one goes in. Scopes nest with the recursion of the
    // load: a child's load puts its own hint or batch in place, and the parent's is back when the
    // child's scope ends.
    ScopedValue(T& slot, T value) : m_slot(slot), m_saved(std::move(slot)) { m_slot = std::move(value); }
    ~ScopedValue() { m_slot = std::move(m_saved); }
    // A copy would restore the slot a second time, from a saved value of its own, so copying is
    // ruled out.
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_slot;
    T m_saved;
};
}  // namespace

// What the nodes of one batch need and would otherwise read one node at a time.
struct frmTreeView::LoadBatch
{
    // A batch answers for this entity alone. The check matters because the join-row-by-join-row
    // load sets no batch of its own, so nodes added there may still run under the batch of a level
    // above.
    QString entity;
    QSet<QString> keys;                  // upper-cased SqlKeys of the batch
    bool classified = false;             // `classification` answers every key of the batch
    QHash<QString, int> classification;  // upper-cased SqlKey -> level; absent = 1
    bool linkNames = false;              // `stationNames` holds the stations of the batch's links
    QHash<QString, QString> stationNames;  // StationID as a literal -> Name
};

QString frmTreeView::SqlLiteral(const Variant& value)
{
    return modAdoUtilities::SqlLiteral(value);
}

// Without a record the node takes the logical record's key as its own. The two keys are then
// equal, which makes SetNodeApproval look at the node's own approval before its parent's. No join
// values are passed, so the join cells stay unset.
int frmTreeView::LoadRootNode(int parent, const QString& entity, const RecordsetPtr& record,
                              const QString& logicalRecordSqlKey, int depth)
{
    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(entity);
    const QString table = TextOf(entityRow, "TableName");
    const QString lr = m_DD_Dsp->TablenameToLogicalRecordName(table);
    const QString key = HasRow(record) ? MakeSqlKey(table, record) : logicalRecordSqlKey;
    return AddNode(parent, entityRow, record, key, lr, logicalRecordSqlKey, {}, {}, {}, {}, depth);
}

// Inserts one row at its sorted place, fills it and, down to `depth`, loads what belongs under it.
// `depth` is an outline level and not a number of levels to add: with a parent at level 2 and
// depth 3 the node is at level 3, so it gets a placeholder instead of children. PlaceChildNode and
// NodePlaced must bracket the insertion, because the second corrects the rows the first has
// cached. The row returned is that of the new node, not of its last descendant.
int frmTreeView::AddNode(int parent, const RecordsetPtr& entityRow, const RecordsetPtr& record, const QString& sqlKey,
                         const QString& logicalRecordName, const QString& logicalRecordSqlKey,
                         const QString& joinTableName, const QString& joinSqlKey,
                         const QString& parentLogicalRecordName, const QString& parentLogicalRecordSqlKey, int depth,
                         const QString* knownLabel)
{
    const QString entity = TextOf(entityRow, "Entity");
    const QString table = TextOf(entityRow, "TableName");
    const int order = NumberOf(entityRow, "DisplayOrder");
    const bool hasRecord = HasRow(record);
    // A label worked out beforehand is taken as it is, which saves a second lookup and keeps the
    // text the nodes were sorted by. A node without a record shows the entity's label in square
    // brackets.
    const QString label = knownLabel ? *knownLabel
                          : hasRecord ? NodeLabel(entityRow, record)
                                      : QStringLiteral("[") + TextOf(entityRow, "Label") + QStringLiteral("]");

    const int row = PlaceChildNode(parent, order, label);
    m_grdTree->AddItem(QString(), row);
    // Every row inserted or removed in this load is reported here with its sign, +1 or -1; a
    // change of rows without this call would leave the kept row number behind.
    AdjustSelectedRow(row, 1);
    SetNodeCellText(row, colEntity, entity);
    SetNodeCellText(row, colTableName, table);
    SetNodeCellText(row, colSqlKey, sqlKey);
    SetNodeCellText(row, colLogicalRecordName, logicalRecordName);
    SetNodeCellText(row, colLogicalRecordSqlKey, logicalRecordSqlKey);
    SetNodeCellText(row, colLabel, label);
    SetNodeCellText(row, colDisplayOrder, QString::number(order));
    SetNodeCellText(row, colTreeViewEditor, TextOf(entityRow, "TreeViewEditor"));
    SetNodeCellText(row, colEditorExtra, TextOf(entityRow, "EditorExtra"));
    const int level = parent < 0 ? 1 : NodeLevel(parent) + 1;
    m_grdTree->SetRowOutlineLevel(row, level);
    // The join cells tell which join row links this node to its parent, so that a node can also be
    // found by that link, as the deletion event does. The parent's logical record is kept as well,
    // since the node's own may differ.
    if (!joinTableName.isEmpty()) {
        SetNodeCellText(row, colJoinEntity, entity);
        SetNodeCellText(row, colJoinTableName, joinTableName);
        SetNodeCellText(row, colJoinSqlKey, joinSqlKey);
        SetNodeCellText(row, colParentLogicalRecordName, parentLogicalRecordName);
        SetNodeCellText(row, colParentLogicalRecordSqlKey, parentLogicalRecordSqlKey);
    }
    if (hasRecord) {
        // The level comes from the current batch when that covers the key, else from a lookup for
        // this node. A colour of 0 leaves the cell as the grid draws it.
        const qint32 color = modKavloUtilities::ClassificationBackgroundColor(NodeClassification(entity, sqlKey));
        if (color != 0)
            m_grdTree->SetCell(FlexGrid::CellBackColor, row, colLabel, Variant(color));
    }
    // Must come before the menu test below, which depends on the approval stored in the row.
    SetNodeApproval(row, parent, entityRow, record, sqlKey, logicalRecordName, logicalRecordSqlKey);

    // The arrow tells that the node's popup menu opens: its entity has one, and the node's
    // approval leaves the user something to do in it.
    QString menu;
    if (!TextOf(entityRow, "MenuName").isEmpty() && PrepareNodeMenu(row, menu, false, parent)) {
        m_grdTree->SetCell(FlexGrid::CellPicture, row, colMenuArrow,
                           Variant(QVariant::fromValue(m_ImageList1.value(QStringLiteral("ArrowDown")))));
        m_grdTree->SetCell(FlexGrid::CellBackColor, row, colMenuArrow, Variant(m_grdTree->BackColorFixed()));
    } else {
        m_grdTree->SetCell(FlexGrid::CellBackColor, row, colMenuArrow, Variant(m_grdTree->BackColor()));
    }

    // Below the limit the children are loaded now, and each of them comes back through this
    // method. At the limit a placeholder row stands in for them, which gives the node something to
    // expand; LoadExpandedNodeChildren recognises it by its label and swaps it for the real nodes.
    if (level < depth) {
        LoadAllChildNodes(row, entityRow, record, sqlKey, logicalRecordName, logicalRecordSqlKey, depth);
    } else if (hasRecord && HasDisplayedChildEntities(entity)) {
        m_grdTree->AddItem(QString(), row + 1);
        AdjustSelectedRow(row + 1, 1);
        SetNodeCellText(row + 1, colLabel, WaitLabel());
        SetNodeCellText(row + 1, colEntity, WaitLabel());
        m_grdTree->SetRowOutlineLevel(row + 1, level + 1);
    }
    m_grdTree->SetIsCollapsed(row, level < depth ? FlexGrid::OutlineExpanded : FlexGrid::OutlineCollapsed);
    // The limit itself is excluded: with a limit of 3, levels 1 and 2 are bold and level 3 is not.
    m_grdTree->SetCell(FlexGrid::CellFontBold, row, colLabel, Variant(level < m_BoldLevelLimit));
    // Nodes the last compliance run found something at.
    if (NodeHasFindings(entity, sqlKey))
        m_grdTree->SetCell(FlexGrid::CellFontItalic, row, colLabel, Variant(true));
    // Comes after the children are loaded, because NodePlaced takes the growth of the grid since
    // PlaceChildNode as the size of the whole new branch.
    NodePlaced(parent, row, order, label);
    ShowLabelsWhole(row, row);
    return row;
}

namespace {
// a before b in the order of the nodes: by display order, then by label exactly, character by
// character.
bool NodeSortsBefore(const std::pair<int, QString>& a, const std::pair<int, QString>& b)
{
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}
}  // namespace

// Finds the row for a new child. While AddChildEntityNodes holds a hint active, the start rows and
// sort keys of the parent's children are kept between calls, so a long run of siblings does not
// walk the tree again for each one. With children (10, A), (10, C), (20, B) at rows 5, 6 and 9, a
// new (10, C) goes to row 9: after its equal, before the first child it sorts before.
int frmTreeView::PlaceChildNode(int parent, int displayOrder, const QString& label)
{
    InsertHint& h = m_insertHint;
    if (!h.active || parent < 0 || !IsValidNode(parent))
        return FindChildInsertRow(parent, displayOrder, label);
    // The row count serves as the test for a stale cache. Rows added or removed without passing
    // through NodePlaced make the counts differ, and the children are then read afresh.
    if (h.parent != parent || h.rows != m_grdTree->Rows()) {
        h.parent = parent;
        h.starts.clear();
        h.keys.clear();
        h.sorted = true;
        int last = -1;
        for (int c = GetFirstChildNode(parent); IsValidNode(c); c = GetNextSiblingNode(c)) {
            h.starts.push_back(c);
            h.keys.emplace_back(GetNodeDisplayOrder(c), GetNodeLabel(c));
            // Children already in the tree may be out of order. A binary search needs sorted keys,
            // so one pair out of order switches the search below to the plain walk.
            if (h.keys.size() > 1 && NodeSortsBefore(h.keys.back(), h.keys[h.keys.size() - 2]))
                h.sorted = false;
            last = c;
        }
        // The end is the row after the last child's whole branch: a last child at row 9 with
        // descendants down to row 12 gives 13. A parent without children gives the row right below
        // itself.
        const int lastRow = last < 0 ? parent : GetLastDescendantNode(last);
        h.end = (lastRow >= 0 ? lastRow : last) + 1;
    }
    // The first child the new node sorts before, as FindChildInsertRow walks to it.
    const std::pair<int, QString> key(displayOrder, label);
    size_t at = 0;
    if (h.sorted) {
        at = size_t(std::upper_bound(h.keys.begin(), h.keys.end(), key, NodeSortsBefore) - h.keys.begin());
    } else {
        while (at < h.keys.size() && !NodeSortsBefore(key, h.keys[at]))
            ++at;
    }
    // Kept for NodePlaced, which has to know where the node went in and how many rows the grid had
    // before its branch was added.
    h.pending = int(at);
    h.rowsBefore = m_grdTree->Rows();
    return at < h.starts.size() ? h.starts[at] : h.end;
}

// Brings the cached rows up to date after an insertion. Take starts 5, 6, 9 and end 13, and a node
// placed at row 9 with two rows under it: three rows were added, so the starts become 5, 6, 9, 12
// and the end 16. Nothing happens when no placement is pending for this parent, as when the row
// came from FindChildInsertRow.
void frmTreeView::NodePlaced(int parent, int row, int displayOrder, const QString& label)
{
    InsertHint& h = m_insertHint;
    if (!h.active || h.parent != parent || h.pending < 0)
        return;
    const int added = m_grdTree->Rows() - h.rowsBefore;
    const size_t at = size_t(h.pending);
    for (size_t j = at; j < h.starts.size(); ++j)
        h.starts[j] += added;
    h.starts.insert(h.starts.begin() + qsizetype(at), row);
    h.keys.insert(h.keys.begin() + qsizetype(at), {displayOrder, label});
    h.end += added;
    // Storing the new count marks the cache as current, so the next sibling does not trigger a
    // rebuild.
    h.rows = m_grdTree->Rows();
    h.pending = -1;
}

// Decides whether an unloaded node gets a placeholder. The constraint is compared as text, not
// evaluated: anything but the literal False counts as displayed. A node may therefore offer to
// expand and then show nothing, once the load evaluates the constraint or finds no rows. The
// answer, a negative one too, is kept per entity, since this is asked for many nodes.
bool frmTreeView::HasDisplayedChildEntities(const QString& entity)
{
    const auto known = m_hasChildEntities.constFind(entity);
    if (known != m_hasChildEntities.constEnd())
        return *known;
    bool any = false;
    RecordsetPtr children = m_DD_Dsp->GetAllChildEntities(entity);
    for (; children && !ddrs::AtEnd(children) && !any; ddrs::MoveNext(children))
        any = ddrs::Text(children, QStringLiteral("DisplayedConstraint")) != QLatin1String("False");
    m_hasChildEntities.insert(entity, any);
    return any;
}

// A node inside its parent's logical record copies the parent's state. One that heads a logical
// record, its key being the record's key, uses its own Approved field if that is filled, and
// otherwise the parent's state. What is left are nodes without a valid parent, where the entity's
// WriteAccess decides. The parent's cells must be filled before its children are added, as AddNode
// does.
void frmTreeView::SetNodeApproval(int row, int parent, const RecordsetPtr& entityRow, const RecordsetPtr& record,
                                  const QString& sqlKey, const QString& lr, const QString& lrKey)
{
    const auto picture = [](const QString& approved, bool shared) {
        // Any status other than Approved falls back to the unapproved picture, so a key is built
        // for unknown or empty text as well: a shared record with no status gives
        // SharedUnapproved.
        const QString base = approved == QLatin1String("Approved") ? approved : QStringLiteral("Unapproved");
        return shared ? QStringLiteral("Shared") + base : base;
    };
    const bool parentValid = IsValidNode(parent);
    // Differing keys mean that the node is a part of the record and not its head; even an Approved
    // field of its own is then not looked at.
    if (sqlKey != lrKey && parentValid) {
        SetNodeCellText(row, colApproved, NodeCellText(parent, colApproved));
        SetNodeCellText(row, colShared, NodeCellText(parent, colShared));
        SetNodePictureKey(row, NodePictureKey(parent));
        return;
    }
    QString approved;
    if (HasRow(record) && ddrs::HasField(record, QStringLiteral("Approved")))
        approved = ddrs::Text(record, QStringLiteral("Approved"));
    if (!approved.isEmpty()) {
        const bool shared = m_services->IsShared(lr, lrKey);
        SetNodeCellText(row, colApproved, approved);
        SetNodeCellText(row, colShared, shared ? QStringLiteral("True") : QStringLiteral("False"));
        // The two known states have pictures. Any other text is still stored in the cell, but the
        // picture is the parent's, or the unapproved one when there is no parent.
        if (approved == QLatin1String("Approved") || approved == QLatin1String("Unapproved"))
            SetNodePictureKey(row, picture(approved, shared));
        else
            SetNodePictureKey(row, parentValid ? NodePictureKey(parent) : picture(QString(), shared));
        return;
    }
    if (parentValid) {
        SetNodeCellText(row, colApproved, NodeCellText(parent, colApproved));
        SetNodeCellText(row, colShared, NodeCellText(parent, colShared));
        SetNodePictureKey(row, NodePictureKey(parent));
        return;
    }
    // Last resort without a parent or a status: an entity with no WriteAccess entry counts as
    // Unapproved, one that has an entry as Approved.
    approved = TextOf(entityRow, "WriteAccess").isEmpty() ? QStringLiteral("Unapproved") : QStringLiteral("Approved");
    const bool shared = m_services->IsShared(lr, lrKey);
    SetNodeCellText(row, colApproved, approved);
    SetNodeCellText(row, colShared, shared ? QStringLiteral("True") : QStringLiteral("False"));
    SetNodePictureKey(row, picture(approved, shared));
}

// The order of the tables matters: the first field of a pair belongs to table1 and the second to
// table2, and the two directions are cached separately. A missing relation is cached as an empty
// list, so it is not looked up again for every node.
QList<QPair<QString, QString>> frmTreeView::RelationFields(const QString& table1, const QString& table2)
{
    const QString cacheKey = table1.toUpper() + QLatin1Char('|') + table2.toUpper();
    const auto known = m_relationFields.constFind(cacheKey);
    if (known != m_relationFields.constEnd())
        return *known;
    QList<QPair<QString, QString>> fields;
    RecordsetPtr relation = m_DD_Dsp->GetRelation(table1, table2);
    if (relation && !ddrs::AtEnd(relation)) {
        RecordsetPtr pairs = m_DD_Dsp->GetRelationFields(ddrs::Text(relation, QStringLiteral("JoinName")));
        for (; pairs && !ddrs::AtEnd(pairs); ddrs::MoveNext(pairs))
            fields.append({ddrs::Text(pairs, QStringLiteral("Field1")), ddrs::Text(pairs, QStringLiteral("Field2"))});
    }
    m_relationFields.insert(cacheKey, fields);
    return fields;
}

// Builds the condition that picks the rows of table2 belonging to the current row of table1: for
// the pair (A, B) and a row whose A is 5, it is B = 5. Without relation fields the result is
// empty, and a caller must not put that after "where".
QString frmTreeView::RelationCondition(const QString& table1, const QString& table2, const RecordsetPtr& row1)
{
    QStringList parts;
    for (const auto& [field1, field2] : RelationFields(table1, table2))
        parts << field2 + QStringLiteral(" = ") + SqlLiteral(ddrs::Value(row1, field1));
    return parts.join(QStringLiteral(" and "));
}

// Null is an ordinary answer and not an error: NodeClassification and NodeLabel then ask for one
// node at a time. A single key gets no batch, because there is nothing to share between nodes.
std::shared_ptr<frmTreeView::LoadBatch> frmTreeView::PrepareLoadBatch(const RecordsetPtr& entityRow,
                                                                       const QList<RecordsetPtr>& rowsets,
                                                                       const QStringList& keys)
{
    // Services put in by a caller answer node by node, as they always have.
    if (!m_batchLoading || keys.size() < 2 || m_services != &m_defaultServices)
        return nullptr;
    try {
        return ReadLoadBatch(entityRow, rowsets, keys);
    } catch (const std::exception&) {
        // Whatever cannot be read at once is read node by node, where an error is reported.
        return nullptr;
    }
}

// Builds the batch without touching any member, so an error half way leaves the load as it was.
// Levels and link names are separate parts, each with a flag of its own; one can be usable while
// the other is left to the node-by-node lookup.
std::shared_ptr<frmTreeView::LoadBatch> frmTreeView::ReadLoadBatch(const RecordsetPtr& entityRow,
                                                                    const QList<RecordsetPtr>& rowsets,
                                                                    const QStringList& keys)
{
    auto batch = std::make_shared<LoadBatch>();
    batch->entity = TextOf(entityRow, "Entity");
    const QString table = TextOf(entityRow, "TableName");
    const QString editor = TextOf(entityRow, "TreeViewEditor");
    QStringList literals;
    for (const QString& key : keys) {
        // Keys are compared without regard to case here and in NodeClassification. Spellings that
        // differ in case share one literal, which keeps the IN lists short.
        const QString upper = key.toUpper();
        if (!batch->keys.contains(upper)) {
            batch->keys.insert(upper);
            literals << SqlLiteral(Variant(key));
        }
    }
    // The classification levels of the batch, by the rule of GetNodeHiClassification: the
    // highest Class of the rows' Field_Supp rows that pass `keep` (table and field, upper-cased).
    const auto readLevels = [&](const std::function<bool(const QString&, const QString&)>& keep) {
        // 600 keys give three queries, of 250, 250 and 100 literals. The flag is set after the
        // last of them, so levels that were read in part are not taken as complete.
        for (int i = 0; i < literals.size(); i += kChunk) {
            RecordsetPtr supp = ddrs::OpenReadOnly(
                m_Connection, QStringLiteral("select SqlKey, TableName, FieldName, Class from Field_Supp where SqlKey in (") +
                                  literals.mid(i, kChunk).join(QStringLiteral(", ")) + QStringLiteral(")"));
            for (; !ddrs::AtEnd(supp); ddrs::MoveNext(supp)) {
                if (!keep(ddrs::Text(supp, QStringLiteral("TableName")).toUpper(),
                          ddrs::Text(supp, QStringLiteral("FieldName")).toUpper()))
                    continue;
                int& level = batch->classification[ddrs::Text(supp, QStringLiteral("SqlKey")).toUpper()];
                // A new hash entry starts at 0 and is lifted to at least 1. Rows with Class 2 and
                // 4 for one key give 4; a single row with Class 0 gives 1.
                level = std::max({level, 1, int(CLng(ddrs::Value(supp, QStringLiteral("Class"))))});
            }
        }
        batch->classified = true;
    };
    if (editor == QLatin1String("RecordEditor")) {
        // The Field_Supp rows of the fields that are the entity's items.
        RecordsetPtr items = ddrs::OpenReadOnly(m_DD_Dsp->Connection(),
                                                QStringLiteral("select TableName, FieldName from DD_Dsp_Item where "
                                                               "ParentEntity = ") +
                                                    SqlLiteral(Variant(batch->entity)));
        // Pairs of table and field, since the same field name may occur in several tables. They
        // come through the dictionary's connection, while the Field_Supp rows come through the
        // tree's own.
        QSet<QString> pairs;
        for (; !ddrs::AtEnd(items); ddrs::MoveNext(items))
            pairs.insert(ddrs::Text(items, QStringLiteral("TableName")).toUpper() + QLatin1Char('|') +
                         ddrs::Text(items, QStringLiteral("FieldName")).toUpper());
        // Without items no Field_Supp row can count. The batch is then complete as it stands, and
        // each of its keys gets level 1.
        if (pairs.isEmpty())
            batch->classified = true;
        else
            readLevels([&](const QString& t, const QString& f) { return pairs.contains(t + QLatin1Char('|') + f); });
    } else if (editor == QLatin1String("Link") && batch->entity != QLatin1String("Coupling")) {
        // A link's level rolls up the rows below it, read a table at a time for all links; what
        // the dictionary cannot roll up here is left to it node by node.
        try {
            const QHash<QString, qint32> levels =
                m_DD_Dsp->GetHiClassificationsOfRecordsAndChildren(QStringLiteral("Certification"), table, keys);
            // The keys are stored as the dictionary returns them, but NodeClassification looks
            // them up upper-cased. A key in another form would not be found and would read as
            // level 1.
            for (auto it = levels.cbegin(); it != levels.cend(); ++it)
                batch->classification.insert(it.key(), it.value());
            batch->classified = true;
        } catch (const VbError&) {
            // Just the levels are given up. The batch goes on to the station names below and is
            // still returned with them.
            batch->classified = false;
        }
    } else if (!editor.isEmpty() && editor != QLatin1String("Diagram") &&
               editor != QLatin1String("Security Information") &&
               editor != QLatin1String("Certification Status Log") &&
               editor != QLatin1String("Operating Characteristics") && editor != QLatin1String("GridEditor")) {
        // The remaining editors, and Coupling among the links, count every Field_Supp row of the
        // entity's table, whatever its field. The editors excluded above stay unclassified, so
        // their nodes go through GetNodeHiClassification.
        const QString upper = table.toUpper();
        readLevels([&](const QString& t, const QString&) { return t == upper; });
    }

    // Link names name both stations: all of them in one query.
    if (TextOf(entityRow, "NameFunc") == QLatin1String("Link")) {
        QStringList ids;
        QSet<QString> known;
        for (const RecordsetPtr& rows : rowsets) {
            // One rowset without both station fields ends the collecting. The batch goes back with
            // its levels, and the names are then made by the dictionary.
            if (!rows || !ddrs::HasField(rows, QStringLiteral("TxStationID")) ||
                !ddrs::HasField(rows, QStringLiteral("RxStationID")))
                return batch;
            // The scan runs on a clone, so that the position of the rowset the nodes are built
            // from does not move.
            RecordsetPtr scan = rows->Clone();
            for (; !ddrs::AtEnd(scan); ddrs::MoveNext(scan))
                for (const QString& field : {QStringLiteral("TxStationID"), QStringLiteral("RxStationID")}) {
                    const Variant id = ddrs::Value(scan, field);
                    // Blank ids are left out. NodeLabel then finds no name for that station and
                    // leaves the whole label to the dictionary.
                    if (!IsNull(id) && !IsEmpty(id) && !known.contains(SqlLiteral(id))) {
                        known.insert(SqlLiteral(id));
                        ids << SqlLiteral(id);
                    }
                }
        }
        for (int i = 0; i < ids.size(); i += kChunk) {
            RecordsetPtr stations = ddrs::OpenReadOnly(
                m_Connection, QStringLiteral("select StationID, Name from Stations where StationID in (") +
                                  ids.mid(i, kChunk).join(QStringLiteral(", ")) + QStringLiteral(")"));
            for (; !ddrs::AtEnd(stations); ddrs::MoveNext(stations))
                batch->stationNames.insert(SqlLiteral(ddrs::Value(stations, QStringLiteral("StationID"))),
                                           ddrs::Text(stations, QStringLiteral("Name")));
        }
        batch->linkNames = true;
    }
    return batch;
}

// Uses the batch when it is complete for this very entity and key; a covered key without an entry
// has level 1. The key is checked because nodes outside the batch can be added while it is set,
// such as a record CreateMissingRecord makes at the end of a direct load.
int frmTreeView::NodeClassification(const QString& entity, const QString& sqlKey)
{
    const LoadBatch* batch = m_loadBatch.get();
    if (batch && batch->classified && batch->entity == entity && batch->keys.contains(sqlKey.toUpper()))
        return batch->classification.value(sqlKey.toUpper(), 1);
    return GetNodeHiClassification(entity, sqlKey);
}

QString frmTreeView::NodeLabel(const RecordsetPtr& entityRow, const RecordsetPtr& record)
{
    const LoadBatch* batch = m_loadBatch.get();
    if (batch && batch->linkNames && batch->entity == TextOf(entityRow, "Entity")) {
        // The dictionary's rule for links, with the station names read for the whole batch; a
        // station that is not there is left to the dictionary, which reports it.
        const auto tx = batch->stationNames.constFind(SqlLiteral(ddrs::Value(record, QStringLiteral("TxStationID"))));
        const auto rx = batch->stationNames.constFind(SqlLiteral(ddrs::Value(record, QStringLiteral("RxStationID"))));
        if (tx != batch->stationNames.constEnd() && rx != batch->stationNames.constEnd())
            return QStringLiteral("[Link] from ") + *tx + QStringLiteral(" to ") + *rx;
    }
    return m_DD_Dsp->GetEntityInstanceNameGivenEntityInfo(entityRow, record);
}

// Reads the children of all join rows in a few queries instead of one per join row. False means
// that nothing was added and the two counts were not set, so the caller can run its own loop from
// the start. An error while the child rows are read therefore has to come before the first
// AddNode.
bool frmTreeView::AddJoinedNodesBatched(int parent, const RecordsetPtr& childEntityRow, const QString& joinTable,
                                        const QString& joinCondition, const QString& filterCondition,
                                        const QString& parentLr, const QString& parentLrKey, int maxOccurs,
                                        int depth, int& joinRowCount, int& nodeCount)
{
    // Only nodes at the loading limit: a node that loads its own children at once is given the
    // rows of its own join row, as the node-by-node load gives them.
    const QString childTable = TextOf(childEntityRow, "TableName");
    // The first field of each pair is read from the join row and the second from the child row;
    // the grouping below relies on that order.
    const QList<QPair<QString, QString>> fields = RelationFields(joinTable, childTable);
    if (!m_batchLoading || fields.isEmpty() || NodeLevel(parent) + 1 < depth)
        return false;

    struct JoinRow {
        QString key;
        QString match;       // the values its child rows must hold, in MatchForm
        QString condition;   // the child rows' condition, per join row
        QList<Variant> values;
    };
    QList<JoinRow> joinRows;
    RecordsetPtr joins = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select * from ") + joinTable +
                                                               QStringLiteral(" where ") + joinCondition);
    for (; joins && !ddrs::AtEnd(joins); ddrs::MoveNext(joins)) {
        JoinRow j;
        j.key = MakeSqlKey(joinTable, joins);
        QStringList parts;
        QStringList match;
        // One blank value among several fields is enough to leave the join row without a match. It
        // is still appended to joinRows and counted, since the caller asks whether the parent has
        // join rows at all.
        bool null = false;
        for (const auto& [field1, field2] : fields) {
            const Variant v = ddrs::Value(joins, field1);
            null = null || IsNull(v) || IsEmpty(v);
            j.values << v;
            match << MatchForm(v);
            parts << field2 + QStringLiteral(" = ") + SqlLiteral(v);
        }
        // A Null value matches no row, in the database as here.
        if (!null) {
            // The separator keeps combinations of values apart that would read the same when run
            // together.
            j.match = match.join(QLatin1Char('\x1f'));
            j.condition = parts.join(QStringLiteral(" and "));
        }
        joinRows << j;
    }
    ddrs::Close(joins);

    // The child rows of all join rows, a chunk of join rows per query, grouped by join row.
    struct ChildRef {
        // Many nodes share one rowset, so a child row is remembered as the rowset and a position
        // in it. Whoever reads the row must set the position first.
        RecordsetPtr rows;
        long position;
    };
    QHash<QString, QList<ChildRef>> byMatch;
    QStringList conditions;
    QSet<QString> seen;
    for (const JoinRow& j : joinRows)
        if (!j.match.isEmpty() && !seen.contains(j.match)) {
            // Join rows with equal values need one condition between them. Each still gets its own
            // nodes later, because the plan looks the children up once per join row.
            seen.insert(j.match);
            conditions << (fields.size() == 1 ? SqlLiteral(j.values.first()) : QStringLiteral("(") + j.condition + ")");
        }
    QList<RecordsetPtr> chunks;
    // A relation of one field uses an IN list, longer ones an OR chain with the lower limit: 45
    // different pairs of values give queries of 20, 20 and 5 conditions.
    const int chunk = fields.size() == 1 ? kChunk : kOrChunk;
    for (int i = 0; i < conditions.size(); i += chunk) {
        const QStringList part = conditions.mid(i, chunk);
        // The brackets round the OR chain matter once the filter is added: "and" binds tighter
        // than "or", so without them the filter would apply to the last alternative alone.
        QString where = fields.size() == 1 ? fields.first().second + QStringLiteral(" in (") +
                                                 part.join(QStringLiteral(", ")) + QStringLiteral(")")
                                           : QStringLiteral("(") + part.join(QStringLiteral(" or ")) + QStringLiteral(")");
        if (!filterCondition.isEmpty())
            where += QStringLiteral(" and ") + filterCondition;
        RecordsetPtr rows;
        try {
            rows = ddrs::OpenReadOnly(m_Connection,
                                      QStringLiteral("select * from ") + childTable + QStringLiteral(" where ") + where);
        } catch (const std::exception&) {
            // Nothing is added yet: the rows are read join row by join row, as they always were.
            return false;
        }
        for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            QStringList match;
            for (const auto& pair : fields)
                match << MatchForm(ddrs::Value(rows, pair.second));
            // Grouped under the same text the join rows carry, with the fields in the same order.
            // Within a group the rows keep the order in which they were read.
            byMatch[match.join(QLatin1Char('\x1f'))].append({rows, rows->AbsolutePosition()});
        }
        chunks << rows;
    }

    // The nodes, join row by join row, in the order the node-by-node load adds them.
    struct Planned {
        ChildRef ref;
        QString joinKey;
    };
    QList<Planned> planned;
    int count = 0;
    for (const JoinRow& j : joinRows) {
        if (j.match.isEmpty())
            continue;
        // maxOccurs limits the children of the parent as a whole, not those of one join row. With
        // a limit of 3 and join rows that have 2 and 4 children, two nodes come from the first and
        // one from the second.
        for (const ChildRef& ref : byMatch.value(j.match)) {
            planned.append({ref, j.key});
            if (maxOccurs > 0 && ++count >= maxOccurs)
                break;
        }
        if (maxOccurs > 0 && count >= maxOccurs)
            break;
    }
    QStringList keys;
    for (Planned& p : planned) {
        // MakeSqlKey reads the current row, so the shared rowset is moved to the planned one
        // first.
        p.ref.rows->SetAbsolutePosition(p.ref.position);
        keys << MakeSqlKey(childTable, p.ref.rows);
    }
    const QString childLr = m_DD_Dsp->TablenameToLogicalRecordName(childTable);
    // Holds the batch in place until the nodes below are added; the previous one, if any, comes
    // back on return.
    ScopedValue<std::shared_ptr<LoadBatch>> batch(m_loadBatch, PrepareLoadBatch(childEntityRow, chunks, keys));
    std::vector<PlannedNode> nodes;
    nodes.reserve(size_t(planned.size()));
    for (int i = 0; i < planned.size(); ++i) {
        const Planned& p = planned[i];
        // A child of another logical record heads its own, so its key is also its record key, and
        // SetNodeApproval then looks at its own status. A child of the same logical record carries
        // the parent's record key.
        nodes.push_back({p.ref.rows, p.ref.position, keys[i], childLr, childLr != parentLr ? keys[i] : parentLrKey,
                         joinTable, p.joinKey, QString()});
    }
    AddPlannedNodes(parent, childEntityRow, nodes, parentLr, parentLrKey, depth);
    joinRowCount = int(joinRows.size());
    // Taken from the plan, because the running count above advances only when there is a limit.
    nodeCount = int(planned.size());
    return true;
}

// Works in two passes: all labels first, then the insertions in label order. The nodes are of one
// entity and so share a display order, which makes the label the whole sort key. The sort is
// stable and PlaceChildNode puts equals after one another, so nodes with the same label keep the
// order in which they were read.
void frmTreeView::AddPlannedNodes(int parent, const RecordsetPtr& entityRow, std::vector<PlannedNode>& nodes,
                                  const QString& parentLr, const QString& parentLrKey, int depth)
{
    // Each node goes in at its sorted place; placed in that order, each follows the one before,
    // so that no row already placed moves for the next (in the order the rows were read, each
    // insert would move the rows after it: the square of the nodes).
    const QString bare = QStringLiteral("[") + TextOf(entityRow, "Label") + QStringLiteral("]");
    for (PlannedNode& n : nodes) {
        if (n.rows)
            n.rows->SetAbsolutePosition(n.position);
        n.label = HasRow(n.rows) ? NodeLabel(entityRow, n.rows) : bare;
    }
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const PlannedNode& a, const PlannedNode& b) { return a.label < b.label; });
    for (const PlannedNode& n : nodes) {
        // The first pass left each shared rowset on some other row, and AddNode reads the record
        // at its current position.
        if (n.rows)
            n.rows->SetAbsolutePosition(n.position);
        AddNode(parent, entityRow, n.rows, n.sqlKey, n.logicalRecordName, n.logicalRecordSqlKey, n.joinTable,
                n.joinSqlKey, n.joinTable.isEmpty() ? QString() : parentLr,
                n.joinTable.isEmpty() ? QString() : parentLrKey, depth, &n.label);
    }
}

// Adds the nodes of one child entity under one parent, by one of three routes: through a join
// table, by the relation between two tables, or, when parent and child use the same table, from
// the parent's own record. All three gather a plan first and pass it to AddPlannedNodes. A
// shortfall against MinOccurs is dealt with after the nodes are in, because the count has to be
// known.
void frmTreeView::AddChildEntityNodes(int parent, const RecordsetPtr& parentEntityRow,
                                      const RecordsetPtr& childEntityRow, const RecordsetPtr& parentRecord,
                                      const QString& parentSqlKey, const QString& parentLr,
                                      const QString& parentLrKey, int depth)
{
    if (!m_DD_Dsp->EvaluateConstraint(TextOf(childEntityRow, "DisplayedConstraint"), childEntityRow, nullptr))
        return;
    // Each child entity starts with an empty hint. Loads further down replace it for their own
    // parent and give it back, so a placement pending here survives them.
    InsertHint fresh;
    fresh.active = true;
    ScopedValue<InsertHint> hint(m_insertHint, fresh);
    const QString childEntity = TextOf(childEntityRow, "Entity");
    const QString joinTable = TextOf(childEntityRow, "JoinTable");
    const QString joinFilter = TextOf(childEntityRow, "JoinTableFilter");
    const QString childTable = TextOf(childEntityRow, "TableName");
    const QString filterField = TextOf(childEntityRow, "TableFilterField");
    const QString filterCondition =
        filterField.isEmpty() ? QString()
                              : filterField + QStringLiteral(" = ") + SqlLiteral(Variant(TextOf(childEntityRow, "TableFilterValue")));
    const int minOccurs = NumberOf(childEntityRow, "MinOccurs");
    const int maxOccurs = NumberOf(childEntityRow, "MaxOccurs");
    const QString parentTable = TextOf(parentEntityRow, "TableName");
    const RecordsetPtr& entityRow = childEntityRow;
    int count = 0;
    // Joins two conditions and leaves out an empty one, so that no stray "and" appears. Two empty
    // conditions give an empty text, which the callers take as a reason not to query.
    const auto andJoin = [](QString a, const QString& b) {
        if (b.isEmpty())
            return a;
        return a.isEmpty() ? b : a + QStringLiteral(" and ") + b;
    };

    if (!joinTable.isEmpty()) {
        const QString joinCondition = andJoin(RelationCondition(parentTable, joinTable, parentRecord), joinFilter);
        // A relation without fields would list every row: such a child entity shows nothing.
        if (joinCondition.isEmpty())
            return;
        int joinRows = 0;
        // When the batch is refused, both counts are still 0 and the loop below does the whole
        // work with one query per join row.
        if (!AddJoinedNodesBatched(parent, childEntityRow, joinTable, joinCondition, filterCondition, parentLr,
                                   parentLrKey, maxOccurs, depth, joinRows, count)) {
            RecordsetPtr joins = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select * from ") + joinTable +
                                                                       QStringLiteral(" where ") + joinCondition);
            const QString childLr = m_DD_Dsp->TablenameToLogicalRecordName(childTable);
            std::vector<PlannedNode> nodes;
            for (; joins && !ddrs::AtEnd(joins); ddrs::MoveNext(joins)) {
                // Counted before the condition is looked at: a join row that leads to no child
                // still shows that the parent is linked.
                ++joinRows;
                const QString joinKey = MakeSqlKey(joinTable, joins);
                const QString condition = andJoin(RelationCondition(joinTable, childTable, joins), filterCondition);
                if (condition.isEmpty())
                    continue;
                RecordsetPtr rows = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select * from ") + childTable +
                                                                          QStringLiteral(" where ") + condition);
                for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                    const QString key = MakeSqlKey(childTable, rows);
                    // The plan keeps the rowset alive beyond this loop and notes the position, as
                    // the node is made later.
                    nodes.push_back({rows, rows->AbsolutePosition(), key, childLr,
                                     childLr != parentLr ? key : parentLrKey, joinTable, joinKey, QString()});
                    ++count;
                    if (maxOccurs > 0 && count >= maxOccurs)
                        break;
                }
                if (maxOccurs > 0 && count >= maxOccurs)
                    break;
            }
            AddPlannedNodes(parent, entityRow, nodes, parentLr, parentLrKey, depth);
        }
        // A parent linked to none of these records gets none made: only one that has join rows
        // but fewer linked records than the dictionary asks for.
        if (joinRows > 0 && count < minOccurs && !(maxOccurs > 0 && count >= maxOccurs))
            CreateMissingRecord(parent, parentEntityRow, entityRow, parentLr);
        return;
    }

    RecordsetPtr rows;
    if (childTable.compare(parentTable, Qt::CaseInsensitive) != 0) {
        const QString condition = andJoin(RelationCondition(parentTable, childTable, parentRecord), filterCondition);
        if (condition.isEmpty())
            return;
        rows = ddrs::OpenReadOnly(m_Connection,
                                  QStringLiteral("select * from ") + childTable + QStringLiteral(" where ") + condition);
    } else {
        // Parent and child are two views of the same table, so no query is needed. The clone is
        // walked from its first row, after a check that it has one.
        rows = ddrs::CloneOf(parentRecord);
        if (rows && !(rows->IsBOF() && rows->IsEOF()))
            rows->MoveFirst();
    }
    const long total = rows ? rows->RecordCount() : 0;
    // The keys first, so that what the nodes need can be read for all of them at once.
    QStringList keys;
    for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        // When several rows are there but a single node is allowed, that node carries the parent's
        // key instead of the key of the row it is read from. With three rows, a limit of 1 gives
        // one node with the parent's key; no limit gives three nodes with their own keys.
        keys << (total > 1 && maxOccurs == 1 ? parentSqlKey : MakeSqlKey(childTable, rows));
        if (maxOccurs > 0 && keys.size() >= maxOccurs)
            break;
    }
    // The first pass has used up the rows. The second starts again at the top, so that keys[count]
    // belongs to the row being planned.
    if (rows && !(rows->IsBOF() && rows->IsEOF()))
        rows->MoveFirst();
    ScopedValue<std::shared_ptr<LoadBatch>> batch(m_loadBatch, PrepareLoadBatch(entityRow, {rows}, keys));
    std::vector<PlannedNode> nodes;
    nodes.reserve(size_t(keys.size()));
    for (; rows && !ddrs::AtEnd(rows) && count < keys.size(); ddrs::MoveNext(rows)) {
        // Without a join table the child belongs to the parent's logical record, whatever its own
        // table is, and so takes over the parent's approval unless its key is the record's key.
        nodes.push_back({rows, rows->AbsolutePosition(), keys[count], parentLr, parentLrKey, {}, {}, QString()});
        ++count;
    }
    AddPlannedNodes(parent, entityRow, nodes, {}, {}, depth);
    // Unlike the route through a join table, a parent without any rows qualifies here: with
    // MinOccurs 1 and nothing found, a record is made.
    if (count < minOccurs)
        CreateMissingRecord(parent, parentEntityRow, entityRow, parentLr);
}

// Loading can write to the database through this method, so the tests come before anything is
// selected or added. A missing parent, missing access rights or missing write access to the
// parent's entity ends it quietly.
void frmTreeView::CreateMissingRecord(int parent, const RecordsetPtr& parentEntityRow,
                                      const RecordsetPtr& childEntityRow, const QString& parentLr)
{
    if (!IsValidNode(parent) || !m_AccessRights)
        return;
    // Only a user who may write the parent record gets one; browsing by others changes nothing
    // (and leaves the current node where it was).
    if (!m_AccessRights->HasAccess(TextOf(parentEntityRow, "WriteAccess")))
        return;
    // Under an approved node of a versioned logical record, a certifier alone gets the record
    // made; for other users the approved record stays as it is.
    if (clsDD_Dsp::IsVersioned(parentLr) && IsNodeApproved(parent) && !m_AccessRights->IsCertifier())
        return;
    // One record, however many are missing: the next load finds the rest. It is added as the
    // tree's own Add adds it, under the parent made current, and selected; its subtree loads
    // whole and may make missing records of its own.
    SelectNode(parent, -1);
    // Restored on errors too. When the new record's subtree makes further records, the inner scope
    // puts back true, and the flag stays set until the outermost call ends.
    ScopedValue<bool> dictionaryAsked(m_makingMissingRecord, true);
    AddChildNode(parent, TextOf(childEntityRow, "Entity"), QString(), QString(), QString(), true, true, 99);
}

// One turn of the recursion that builds a branch: AddNode calls this, AddChildEntityNodes plans
// each child entity, and AddPlannedNodes calls AddNode again, until a node's level reaches
// `depth`. A node without a record ends it, since there are no values to relate children to.
void frmTreeView::LoadAllChildNodes(int row, const RecordsetPtr& entityRow, const RecordsetPtr& record,
                                    const QString& sqlKey, const QString& lr, const QString& lrKey, int depth)
{
    if (!HasRow(record))
        return;
    RecordsetPtr children = m_DD_Dsp->GetAllChildEntities(TextOf(entityRow, "Entity"));
    for (; children && !ddrs::AtEnd(children); ddrs::MoveNext(children)) {
        AddChildEntityNodes(row, entityRow, children, record, sqlKey, lr, lrKey, depth);
    }
}

// Adds the nodes of a single child entity and removes none. Nodes of that entity already under the
// row have to be taken out first, as RefreshChildEntityNodes does, or they would appear twice.
// `depth` is an outline level here too.
void frmTreeView::LoadChildEntityNodes(int row, const QString& childEntity, int depth)
{
    if (!IsValidNode(row))
        return;
    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(GetNodeEntity(row));
    RecordsetPtr childRow = m_DD_Dsp->GetEntityInfo(childEntity);
    QString table;
    RecordsetPtr record = OpenNodeRecordset(row, false, table);
    if (!HasRow(record))
        return;
    AddChildEntityNodes(row, entityRow, childRow, record, GetNodeSqlKey(row), GetNodeLogicalRecordName(row),
                        GetNodeLogicalRecordSqlKey(row), depth);
}

// Loads the children of all entities under the node from a freshly opened record. Like
// LoadChildEntityNodes it removes nothing, so the row should have no children left when this is
// called.
void frmTreeView::ReloadNodeChildren(int row, int depth)
{
    if (!IsValidNode(row))
        return;
    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(GetNodeEntity(row));
    QString table;
    RecordsetPtr record = OpenNodeRecordset(row, false, table);
    LoadAllChildNodes(row, entityRow, record, GetNodeSqlKey(row), GetNodeLogicalRecordName(row),
                      GetNodeLogicalRecordSqlKey(row), depth);
}

// Swaps the placeholder for the real children. The test on the row below makes repeated calls
// harmless: once the children are there, the label no longer matches and nothing is loaded again.
void frmTreeView::LoadExpandedNodeChildren(int row)
{
    if (!IsValidNode(row + 1) || GetNodeLabel(row + 1) != WaitLabel())
        return;
    CWaitCursor wait;
    wait.SetCursor(11);
    // Everything about the node is read before the placeholder goes. If opening the record fails,
    // the placeholder is still there and the node can be expanded again.
    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(GetNodeEntity(row));
    QString table;
    RecordsetPtr record = OpenNodeRecordset(row, false, table);
    const QString key = GetNodeSqlKey(row);
    const QString lr = GetNodeLogicalRecordName(row);
    const QString lrKey = GetNodeLogicalRecordSqlKey(row);
    // The grid is drawn once with all the new rows, where it would lay out its rows again for
    // each of them; the rows in view stay in view.
    struct SuspendDrawing {
        FlexGrid* grid;
        bool was;
        int top;
        explicit SuspendDrawing(FlexGrid* g) : grid(g), was(g->Redraw()), top(g->TopRow()) { grid->SetRedraw(false); }
        ~SuspendDrawing()
        {
            // Drawing that was already off belongs to a caller further out, who turns it on again.
            // The destructor also runs on an error, so the grid is not left without drawing.
            if (!was)
                return;
            grid->SetRedraw(true);
            grid->SetTopRow(top);
        }
    } suspend(m_grdTree);
    AdjustSelectedRow(row + 1, -1);
    m_grdTree->RemoveItem(row + 1);
    // At level 2 with a load depth of 1 the limit is 3: the children appear, and those with
    // children of their own get placeholders. With Shift held for the press, the limit lies 99
    // levels further down and the branch loads whole.
    const int depth = NodeLevel(row) + (m_ShiftClicked ? 99 : m_ExpandLoadDepth);
    LoadAllChildNodes(row, entityRow, record, key, lr, lrKey, depth);
    // The record selected elsewhere may be among the new nodes.
    HighlightNodes(m_SelectedEntity, m_SelectedSqlKey);
}

// Changes the label alone; the sort keys held for a running load are not touched here. A
// placeholder keeps its text, which marks the node above it as not yet loaded, and without a
// record the old label stays.
void frmTreeView::RefreshNodeLabel(int row, const QString& entity, const RecordsetPtr& record)
{
    if (!IsValidNode(row) || IsPlaceholder(row) || !HasRow(record))
        return;
    const QString label = m_DD_Dsp->GetEntityInstanceName(entity, record);
    // An unchanged label ends here, which spares the grid the update when many nodes are refreshed
    // after a broadcast.
    if (label == GetNodeLabel(row))
        return;
    // A renamed node shows its whole new name (SetNodeLabel widens the column).
    SetNodeLabel(row, label);
}
