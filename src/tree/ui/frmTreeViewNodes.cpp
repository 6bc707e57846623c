// The node model: navigation, cells, tests, finding, expanding, placing and removing nodes.
#include "tree/ui/frmTreeView.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "tree/TreeViewRules.h"

// Answers questions about the tree's rows and changes which of them exist, are open or are
// current. A node is nothing but its grid row number, so a number goes stale once rows are added
// or removed above it. Most reads test the number through IsValidNode and give -1, 0, false or an
// empty text for a row that does not exist. Children load when ExpandNode opens their parent, and
// searches see just the rows loaded so far. A rebuild captures the tree's shape first, then loads
// and applies it again by node paths, which outlive the row numbers.
bool frmTreeView::IsValidNode(int row) const
{
    return row >= 0 && row < m_grdTree->Rows();
}

// A row that does not exist also gives 0, so a caller that must tell it from a real level tests
// the row first.
int frmTreeView::NodeLevel(int row) const
{
    return IsValidNode(row) ? m_grdTree->RowOutlineLevel(row) : 0;
}

bool frmTreeView::IsNodeExpanded(int row) const
{
    return IsValidNode(row) && m_grdTree->IsCollapsed(row) == FlexGrid::OutlineExpanded;
}

int frmTreeView::GetParentNode(int row) const
{
    return IsValidNode(row) ? m_grdTree->GetNodeRow(row, FlexGrid::NodeParent) : -1;
}

// The search starts at the row itself, so a node of the wanted entity is its own answer; otherwise
// the nearest ancestor wins.
int frmTreeView::EnclosingNode(int row, const QString& entity) const
{
    for (; IsValidNode(row); row = GetParentNode(row))
        if (GetNodeEntity(row) == entity)
            return row;
    return -1;
}

QString frmTreeView::SelectedRecordSqlKey(const QString& logicalRecordName) const
{
    // The node the selection names: the current one, or the station or link chosen in the
    // diagram beside it.
    int row = CurrentRow();
    // The chosen entity and key can name another node than the current row. That node takes over
    // when it is loaded; if it is not, the current row stays.
    if (!m_SelectedEntity.isEmpty() && !IsNodeEntityAndKey(row, m_SelectedEntity, m_SelectedSqlKey)) {
        const int named = FindNode(m_SelectedEntity, m_SelectedSqlKey);
        if (IsValidNode(named))
            row = named;
    }
    // With no current node the search falls back on the top row, which can still carry the wanted
    // record.
    if (!IsValidNode(row))
        row = 0;
    // Each node carries the record it is part of: a station or a link its certification's, a
    // frequency its transmitter's.
    for (; IsValidNode(row); row = GetParentNode(row))
        if (GetNodeLogicalRecordName(row) == logicalRecordName)
            return GetNodeLogicalRecordSqlKey(row);
    return QString();
}

int frmTreeView::GetFirstChildNode(int row) const
{
    return IsValidNode(row) ? m_grdTree->GetNodeRow(row, FlexGrid::NodeFirstChild) : -1;
}

int frmTreeView::GetLastDescendantNode(int row) const
{
    return IsValidNode(row) ? m_grdTree->GetNodeRow(row, FlexGrid::NodeLastChild) : -1;
}

// The grid gives the last row of the whole branch, which may lie several levels down. With the
// parent on level 1 and that row on level 4, the loop steps up row by row until it meets level 2,
// the last direct child.
int frmTreeView::GetLastChildNode(int row) const
{
    if (!IsValidNode(row))
        return -1;
    const int level = NodeLevel(row) + 1;
    int r = GetLastDescendantNode(row);
    if (!IsValidNode(r))
        return r;
    while (NodeLevel(r) > level)
        --r;
    return r;
}

int frmTreeView::GetNextSiblingNode(int row) const
{
    return IsValidNode(row) ? m_grdTree->GetNodeRow(row, FlexGrid::NodeNextSibling) : -1;
}

int frmTreeView::GetPreviousSiblingNode(int row) const
{
    return IsValidNode(row) ? m_grdTree->GetNodeRow(row, FlexGrid::NodePreviousSibling) : -1;
}

// Gives the node that follows in reading order: the first child of an open node, else the next
// sibling, else the next sibling of the nearest ancestor that has one. The children of a closed
// node are passed over unless expand opens it, which can load rows below it.
int frmTreeView::GetNextNode(int row, bool expand)
{
    if (!IsValidNode(row))
        return -1;
    if (expand)
        ExpandNode(row);
    if (IsNodeExpanded(row)) {
        const int child = GetFirstChildNode(row);
        if (child >= 0)
            return child;
    }
    for (int r = row; r >= 0; r = GetParentNode(r)) {
        const int next = GetNextSiblingNode(r);
        if (next >= 0)
            return next;
    }
    return -1;
}

// The reverse of GetNextNode: the last open descendant of the previous sibling, or the parent when
// there is no previous sibling. With expand, rows can be loaded above the starting node, so the
// caller must not go on using its old row number.
int frmTreeView::GetPreviousNode(int row, bool expand)
{
    if (!IsValidNode(row))
        return -1;
    const int previous = GetPreviousSiblingNode(row);
    if (previous < 0)
        return GetParentNode(row);
    int current = previous;
    if (expand)
        ExpandNode(current);
    // Goes down from last child to last child and stops at a node that is closed or has no
    // children. Rows loaded on the way go in below current, so its number still holds.
    for (;;) {
        if (!IsNodeExpanded(current))
            return current;
        const int last = GetLastChildNode(current);
        if (last < 0)
            return current;
        current = last;
        if (expand)
            ExpandNode(current);
    }
}

QString frmTreeView::NodeCellText(int row, int col) const
{
    return IsValidNode(row) ? m_grdTree->TextMatrix(row, col) : QString();
}

void frmTreeView::SetNodeCellText(int row, int col, const QString& text)
{
    if (IsValidNode(row))
        m_grdTree->SetTextMatrix(row, col, text);
}

// Text that is empty or not a number counts as 0, so such a node sorts ahead of those with a
// positive order.
int frmTreeView::GetNodeDisplayOrder(int row) const
{
    return NodeCellText(row, colDisplayOrder).toInt();
}

QString frmTreeView::GetNodeKeyValue(int row) const
{
    const QString key = GetNodeSqlKey(row);
    const int eq = key.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    // Skips the equals sign and one blank, so the key must be written in that form: "ID = 5" gives
    // 5. Quotes around a text value are then cut off, so "ID = 'AB'" gives AB.
    QString value = key.mid(eq + 2);
    if (value.startsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool frmTreeView::IsNodeApproved(int row) const
{
    return NodeCellText(row, colApproved) == QLatin1String("Approved");
}

bool frmTreeView::IsNodeShared(int row) const
{
    return NodeCellText(row, colShared) == QLatin1String("True");
}

bool frmTreeView::IsNewNode(int row) const
{
    return IsValidNode(row) && NodeCellText(row, colNewNode) == QLatin1String("True");
}

bool frmTreeView::IsPlaceholder(int row) const
{
    return IsValidNode(row) && GetNodeLabel(row) == WaitLabel();
}

bool frmTreeView::IsNodeEntityAndKey(int row, const QString& entity, const QString& sqlKey) const
{
    return GetNodeEntity(row) == entity && GetNodeSqlKey(row) == sqlKey;
}

bool frmTreeView::IsNodeTableAndKey(int row, const QString& table, const QString& sqlKey) const
{
    return GetNodeTableName(row) == table && GetNodeSqlKey(row) == sqlKey;
}

// Compares the node's own key, not the key of the record it is part of. Nodes further down that
// carry the same record name therefore do not match by that name alone.
bool frmTreeView::IsNodeLogicalRecordAndKey(int row, const QString& name, const QString& sqlKey) const
{
    return GetNodeLogicalRecordName(row) == name && GetNodeSqlKey(row) == sqlKey;
}

bool frmTreeView::IsNodeJoinTableAndKey(int row, const QString& table, const QString& sqlKey) const
{
    return GetNodeJoinTableName(row) == table && GetNodeJoinSqlKey(row) == sqlKey;
}

bool frmTreeView::IsNodeParentLogicalRecordAndJoinKey(int row, const QString& name, const QString& sqlKey) const
{
    return GetNodeParentLogicalRecordName(row) == name && GetNodeJoinSqlKey(row) == sqlKey;
}

int frmTreeView::FindNodeByEntity(const QString& entity) const
{
    for (int r = 0; r < m_grdTree->Rows(); ++r)
        if (GetNodeEntity(r) == entity)
            return r;
    return -1;
}

// Gives the first match from the top. Rows in closed branches count too, but a node in a branch
// not yet loaded is not found.
int frmTreeView::FindNode(const QString& entity, const QString& sqlKey) const
{
    for (int r = 0; r < m_grdTree->Rows(); ++r)
        if (IsNodeEntityAndKey(r, entity, sqlKey))
            return r;
    return -1;
}

int frmTreeView::FindNodeByTableAndKey(const QString& table, const QString& sqlKey) const
{
    for (int r = 0; r < m_grdTree->Rows(); ++r)
        if (IsNodeTableAndKey(r, table, sqlKey))
            return r;
    return -1;
}

// Returns true only when this call opened the node; a missing row or one already open gives false.
// The last descendant is asked for after loading, so the labels just added count when the column
// is widened.
bool frmTreeView::ExpandNode(int row)
{
    if (!IsValidNode(row) || IsNodeExpanded(row))
        return false;
    m_grdTree->SetIsCollapsed(row, FlexGrid::OutlineExpanded);
    LoadExpandedNodeChildren(row);
    ShowLabelsWhole(row + 1, GetLastDescendantNode(row));
    return true;
}

void frmTreeView::ShowLabelsWhole(int row1, int row2)
{
    m_grdTree->WidenColToRows(colLabel, row1, row2);
}

void frmTreeView::SetNodeLabel(int row, const QString& text)
{
    SetNodeCellText(row, colLabel, text);
    ShowLabelsWhole(row, row);
}

// Opens each node before asking for its first child, since the real children may not exist until
// then. Rows loaded under c lie below it, so c can still be used to find its next sibling. The -1
// after the last sibling ends both the loop and the recursion.
void frmTreeView::ExpandSubtree(int row)
{
    if (row < 0)
        return;
    ExpandNode(row);
    int c = GetFirstChildNode(row);
    ExpandSubtree(c);
    while (c > 0) {
        c = GetNextSiblingNode(c);
        ExpandSubtree(c);
    }
}

namespace {
// What a node's shape entry says: closed and never loaded, closed with its children loaded, open.
enum ShapeState { kNeverLoaded = 0, kClosed = 1, kOpen = 2 };

// The separator keeps the three parts apart, so that "A" with "BC" does not read the same as "AB"
// with "C". The join key tells apart nodes that show the same record through different joins.
QString NodeIdentity(const frmTreeView& w, int row)
{
    return w.GetNodeEntity(row) + QChar(0x1f) + w.GetNodeSqlKey(row) + QChar(0x1f) + w.GetNodeJoinSqlKey(row);
}

// Visits, in row order, the nodes with children of the whole tree (top -1) or of the subtree at
// top, top included, each with its path; rows a visit inserts below its node are visited next.
void ForEachBranch(const frmTreeView& w, int top, const std::function<void(int, const QString&)>& visit)
{
    const int first = top < 0 ? 0 : top;
    if (!w.IsValidNode(first))
        return;
    const int topLevel = w.NodeLevel(first);
    QStringList path;  // the identities of the row and its ancestors, from the root
    for (int r = w.GetParentNode(first); w.IsValidNode(r); r = w.GetParentNode(r))
        path.prepend(NodeIdentity(w, r));
    // Turns grid levels into path depths, as the root need not be on level 0. With top on level 3
    // and two ancestors, base is 1; a child on level 4 then has depth 3 and keeps three identities
    // ahead of its own.
    const int base = topLevel - int(path.size());
    // The row count is read again on each turn, so rows loaded by a visit are reached. For a
    // subtree the walk ends at the first later row that is not deeper than top.
    for (int r = first; w.IsValidNode(r) && (r == first || top < 0 || w.NodeLevel(r) > topLevel); ++r) {
        const int depth = std::max(0, w.NodeLevel(r) - base);
        while (path.size() > depth)
            path.removeLast();
        // Fills a jump of more than one level with empty entries, so that the path length still
        // matches the depth.
        while (path.size() < depth)
            path.append(QString());
        path.append(NodeIdentity(w, r));
        // A node has children exactly when the next row is deeper. Visits can therefore rely on
        // row + 1 being there.
        if (w.IsPlaceholder(r) || !w.IsValidNode(r + 1) || w.NodeLevel(r + 1) <= w.NodeLevel(r))
            continue;
        visit(r, path.join(QChar(0x1e)));
    }
}
}  // namespace

// Uses the same identities and separator as ForEachBranch, so a node can be found again after its
// row number has changed.
QString frmTreeView::NodePath(int row) const
{
    QStringList path;
    for (int r = row; IsValidNode(r); r = GetParentNode(r))
        path.prepend(NodeIdentity(*this, r));
    return path.join(QChar(0x1e));
}

// The same record can stand in several places of the tree; the path picks the right one. Entity
// and key are compared first, which spares building a path for most rows.
int frmTreeView::FindNodeByPath(const QString& entity, const QString& sqlKey, const QString& path) const
{
    for (int r = 0; r < m_grdTree->Rows(); ++r)
        if (IsNodeEntityAndKey(r, entity, sqlKey) && NodePath(r) == path)
            return r;
    return -1;
}

// The placeholder is tested before the open state, so a node whose children were not loaded is
// noted as such even if the grid shows it open.
frmTreeView::TreeShape frmTreeView::CaptureShape(int top) const
{
    TreeShape shape;
    ForEachBranch(*this, top, [this, &shape](int row, const QString& path) {
        shape.insert(path, IsPlaceholder(row + 1) ? kNeverLoaded : IsNodeExpanded(row) ? kOpen : kClosed);
    });
    return shape;
}

// Opens the nodes that had their children loaded, including those that were closed, because
// opening is what loads them. Children loaded by one visit are visited next, so one pass restores
// all the levels. ApplyShape must follow to close the nodes that were closed.
void frmTreeView::LoadShape(const TreeShape& shape, int top)
{
    if (shape.isEmpty())
        return;
    ForEachBranch(*this, top, [this, &shape](int row, const QString& path) {
        if (shape.value(path, kNeverLoaded) != kNeverLoaded)
            ExpandNode(row);
    });
}

void frmTreeView::ApplyShape(const TreeShape& shape, int top)
{
    if (shape.isEmpty())
        return;
    ForEachBranch(*this, top, [this, &shape](int row, const QString& path) {
        const auto state = shape.constFind(path);
        // A node the shape does not know, such as one added since, stays as it is.
        if (state == shape.constEnd())
            return;
        if (*state == kOpen)
            ExpandNode(row);
        else if (IsNodeExpanded(row))
            m_grdTree->SetIsCollapsed(row, FlexGrid::OutlineCollapsed);
    });
}

// Exchanges the rows below a node for fresh ones and puts back which nodes were open and which was
// chosen. The shape, the path and the chosen node's keys must be read before the removal, as they
// cannot be read from rows that are gone.
void frmTreeView::RebuildKeepingShape(int row, int depth)
{
    if (!IsValidNode(row))
        return;
    // Taking the branch away lets go of the node chosen in it, its editor and its menu; the same
    // node is chosen again once the branch is back (the branch's own node when it is gone).
    const int current = CurrentRow();
    const bool chosenInBranch = current == row || (current > row && current <= GetLastDescendantNode(row));
    const QString entity = GetNodeEntity(current), key = GetNodeSqlKey(current), path = NodePath(current);
    const TreeShape shape = CaptureShape(row);
    RemoveChildNodes(row);
    ReloadNodeChildren(row, depth);
    LoadShape(shape, row);
    ApplyShape(shape, row);
    if (!chosenInBranch)
        return;
    const int again = FindNodeByPath(entity, key, path);
    const int chosen = IsValidNode(again) ? again : row;
    // A node whose rows open in a modal grid editor only becomes current again, so that no
    // dialog comes up unasked.
    if (TreeViewRules::EditorKind(GetNodeTreeViewEditor(chosen)) == QLatin1String("GridEditorModal"))
        SelectNode(chosen, -1);
    else
        DoNodeClick(chosen, colLabel, true);
}

// Children are ordered by display order, then by label. With children 1 A, 2 B and 2 D, a new 2 C
// goes in at the row of D; a full tie goes behind the node already there.
int frmTreeView::FindChildInsertRow(int parent, int displayOrder, const QString& label) const
{
    if (parent < 0)
        return 0;
    int child = GetFirstChildNode(parent);
    while (IsValidNode(child)) {
        const int order = GetNodeDisplayOrder(child);
        // Exact, character by character: upper case sorts before lower case.
        if (displayOrder < order || (displayOrder == order && label < GetNodeLabel(child)))
            return child;
        child = GetNextSiblingNode(child);
    }
    // Past the last descendant, not the last child, or the new row would split that child's
    // branch. Without children the row right below the parent is used.
    const int last = GetLastDescendantNode(parent);
    return last >= 0 ? last + 1 : parent + 1;
}

int frmTreeView::CurrentRow() const
{
    return m_noCurrentRow || !IsValidNode(m_grdTree->Row()) ? -1 : m_grdTree->Row();
}

// Keeps the same node current when rows are added or removed at or above it. With row 10 current
// and rows 4 to 6 going, a count of -3 gives 7, the number that node has afterwards.
void frmTreeView::AdjustSelectedRow(int row, int count)
{
    const int current = CurrentRow();
    if (current >= 0 && current >= row)
        SelectNode(current + count, -1);
}

// Moves the selection from code; any row out of range means no selection, and a negative col
// leaves the column alone. The flag and the lock are put back to what they were, not simply reset,
// so calls may be nested.
void frmTreeView::SelectNode(int row, int col)
{
    const bool was = m_selectingNode;
    m_selectingNode = true;
    // The lock keeps the mouse from moving the selection, not the window itself.
    const bool locked = std::exchange(m_SelectionLocked, false);
    if (row < 0 || row >= m_grdTree->Rows()) {
        // The grid always keeps a cursor row; the window remembers that no node is selected.
        m_noCurrentRow = true;
        m_grdTree->clearSelection();
    } else {
        m_noCurrentRow = false;
        m_grdTree->SetRow(row);
        if (col >= 0)
            m_grdTree->SetCol(col);
        m_grdTree->ShowCell(row, colLabel);
    }
    m_SelectionLocked = locked;
    m_selectingNode = was;
}

void frmTreeView::RemoveNode(int row)
{
    if (!IsValidNode(row))
        return;
    if (CurrentRow() == row)
        DoNodeClick(-1, colLabel, false);
    const int last = GetLastDescendantNode(row);
    // Counts the node and its whole branch: row 4 with last descendant 6 makes three rows, and a
    // node without children makes one.
    const int n = last >= 0 ? last - row + 1 : 1;
    // Read again because the click above may have changed it. A selection inside the branch is
    // dropped first, so that AdjustSelectedRow then moves just a selection that lies below it.
    const int current = CurrentRow();
    if (current >= row && current < row + n)
        SelectNode(-1, -1);
    AdjustSelectedRow(row, -n);
    // Each removal moves the following rows up by one, so the same row number is removed n times.
    for (int i = 0; i < n; ++i)
        m_grdTree->RemoveItem(row);
}

void frmTreeView::RemoveChildNodes(int row)
{
    if (!IsValidNode(row))
        return;
    // Comes before the test for children, so a current node is let go even when nothing lies below
    // it.
    if (CurrentRow() == row)
        DoNodeClick(-1, colLabel, false);
    const int last = GetLastDescendantNode(row);
    if (last < 0)
        return;
    const int first = row + 1;
    const int n = last - row;
    const int current = CurrentRow();
    if (current >= first && current < first + n)
        SelectNode(-1, -1);
    AdjustSelectedRow(first, -n);
    for (int i = 0; i < n; ++i)
        m_grdTree->RemoveItem(first);
}

QString frmTreeView::MakeSqlKey(const QString& table, const RecordsetPtr& record) const
{
    if (!m_DD_Dsp)
        return QString();
    // The key fields of a table are looked up once per window: the dictionary does not change.
    RecordsetPtr& keys = m_keyFields[table.toUpper()];
    if (!keys)
        keys = m_DD_Dsp->TableNameToKeyFields(table);
    return m_DD_Dsp->MakeSqlKeyGivenPrimaryKeys(record, keys);
}

QString frmTreeView::NodePictureKey(int row) const
{
    if (!IsValidNode(row))
        return {};
    const Variant v = m_grdTree->Cell(FlexGrid::CellData, row, colMenuArrow);
    return IsEmpty(v) ? QString() : CStr(v);
}

// The key and the picture lie in different cells and must change together, or NodePictureKey would
// report a picture that is not shown. An empty key takes the picture away.
void frmTreeView::SetNodePictureKey(int row, const QString& key)
{
    if (!IsValidNode(row))
        return;
    // The key rides in the hidden data of the arrow cell, so the picture can be compared and copied.
    m_grdTree->SetCell(FlexGrid::CellData, row, colMenuArrow, Variant(key));
    m_grdTree->SetCell(FlexGrid::CellPicture, row, colLabel,
                       key.isEmpty() ? Variant() : Variant(QVariant::fromValue(m_ImageList1.value(key))));
}

qint32 frmTreeView::NodeLabelBackColor(int row) const
{
    if (!IsValidNode(row))
        return 0;
    return CLng(m_grdTree->Cell(FlexGrid::CellBackColor, row, colLabel));
}

bool frmTreeView::NodeHasMenuArrow(int row) const
{
    if (!IsValidNode(row))
        return false;
    // The arrow's picture marks a node with a menu; the grid's default colours (-1) cannot tell
    // the arrow cell's background from the grid's.
    const Variant picture = m_grdTree->Cell(FlexGrid::CellPicture, row, colMenuArrow);
    if (picture.canConvert<QPixmap>() && !picture.value<QPixmap>().isNull())
        return true;
    const qint32 c = CLng(m_grdTree->Cell(FlexGrid::CellBackColor, row, colMenuArrow));
    return c != 0 && c != m_grdTree->BackColor();
}
