// Building the tree from the dictionary: the root, one node, a child entity's nodes, lazy loading
// on expansion, missing mandatory records, labels.
#include "tree/ui/frmTreeView.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"

namespace {
QString TextOf(const RecordsetPtr& rs, const char* field)
{
    const QString name = QLatin1String(field);
    return rs && !ddrs::AtEnd(rs) && ddrs::HasField(rs, name) ? ddrs::Text(rs, name) : QString();
}
int NumberOf(const RecordsetPtr& rs, const char* field)
{
    const QString text = TextOf(rs, field);
    return text.isEmpty() ? 0 : int(CLng(Variant(text.toDouble())));
}
bool HasRow(const RecordsetPtr& rs)
{
    return rs && ddrs::IsOpen(rs) && !ddrs::AtEnd(rs) && !rs->IsBOF();
}
}  // namespace

QString frmTreeView::SqlLiteral(const Variant& value)
{
    return modAdoUtilities::SqlLiteral(value);
}

int frmTreeView::LoadRootNode(int parent, const QString& entity, const RecordsetPtr& record,
                              const QString& logicalRecordSqlKey, int depth)
{
    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(entity);
    const QString table = TextOf(entityRow, "TableName");
    const QString lr = m_DD_Dsp->TablenameToLogicalRecordName(table);
    const QString key = HasRow(record) ? MakeSqlKey(table, record) : logicalRecordSqlKey;
    return AddNode(parent, entityRow, record, key, lr, logicalRecordSqlKey, {}, {}, {}, {}, depth);
}

int frmTreeView::AddNode(int parent, const RecordsetPtr& entityRow, const RecordsetPtr& record, const QString& sqlKey,
                         const QString& logicalRecordName, const QString& logicalRecordSqlKey,
                         const QString& joinTableName, const QString& joinSqlKey,
                         const QString& parentLogicalRecordName, const QString& parentLogicalRecordSqlKey, int depth)
{
    const QString entity = TextOf(entityRow, "Entity");
    const QString table = TextOf(entityRow, "TableName");
    const int order = NumberOf(entityRow, "DisplayOrder");
    const bool hasRecord = HasRow(record);
    const QString label = hasRecord ? m_DD_Dsp->GetEntityInstanceNameGivenEntityInfo(entityRow, record)
                                    : QStringLiteral("[") + TextOf(entityRow, "Label") + QStringLiteral("]");

    const int row = FindChildInsertRow(parent, order, label);
    m_grdTree->AddItem(QString(), row);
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
    if (!joinTableName.isEmpty()) {
        SetNodeCellText(row, colJoinEntity, entity);
        SetNodeCellText(row, colJoinTableName, joinTableName);
        SetNodeCellText(row, colJoinSqlKey, joinSqlKey);
        SetNodeCellText(row, colParentLogicalRecordName, parentLogicalRecordName);
        SetNodeCellText(row, colParentLogicalRecordSqlKey, parentLogicalRecordSqlKey);
    }
    if (hasRecord) {
        const qint32 color = modKavloUtilities::ClassificationBackgroundColor(GetNodeHiClassification(entity, sqlKey));
        if (color != 0)
            m_grdTree->SetCell(FlexGrid::CellBackColor, row, colLabel, Variant(color));
    }
    SetNodeApproval(row, parent, entityRow, record, sqlKey, logicalRecordName, logicalRecordSqlKey);

    // The arrow tells that a popup menu belongs to the node's entity.
    if (!TextOf(entityRow, "MenuName").isEmpty()) {
        m_grdTree->SetCell(FlexGrid::CellPicture, row, colMenuArrow,
                           Variant(QVariant::fromValue(m_ImageList1.value(QStringLiteral("ArrowDown")))));
        m_grdTree->SetCell(FlexGrid::CellBackColor, row, colMenuArrow, Variant(m_grdTree->BackColorFixed()));
    } else {
        m_grdTree->SetCell(FlexGrid::CellBackColor, row, colMenuArrow, Variant(m_grdTree->BackColor()));
    }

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
    m_grdTree->SetCell(FlexGrid::CellFontBold, row, colLabel, Variant(level < m_BoldLevelLimit));
    return row;
}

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

void frmTreeView::SetNodeApproval(int row, int parent, const RecordsetPtr& entityRow, const RecordsetPtr& record,
                                  const QString& sqlKey, const QString& lr, const QString& lrKey)
{
    const auto picture = [](const QString& approved, bool shared) {
        const QString base = approved == QLatin1String("Approved") ? approved : QStringLiteral("Unapproved");
        return shared ? QStringLiteral("Shared") + base : base;
    };
    const bool parentValid = IsValidNode(parent);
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
    approved = TextOf(entityRow, "WriteAccess").isEmpty() ? QStringLiteral("Unapproved") : QStringLiteral("Approved");
    const bool shared = m_services->IsShared(lr, lrKey);
    SetNodeCellText(row, colApproved, approved);
    SetNodeCellText(row, colShared, shared ? QStringLiteral("True") : QStringLiteral("False"));
    SetNodePictureKey(row, picture(approved, shared));
}

QString frmTreeView::RelationCondition(const QString& table1, const QString& table2, const RecordsetPtr& row1)
{
    RecordsetPtr relation = m_DD_Dsp->GetRelation(table1, table2);
    if (!relation || ddrs::AtEnd(relation))
        return {};
    RecordsetPtr pairs = m_DD_Dsp->GetRelationFields(ddrs::Text(relation, QStringLiteral("JoinName")));
    QStringList parts;
    for (; pairs && !ddrs::AtEnd(pairs); ddrs::MoveNext(pairs))
        parts << ddrs::Text(pairs, QStringLiteral("Field2")) + QStringLiteral(" = ") +
                     SqlLiteral(ddrs::Value(row1, ddrs::Text(pairs, QStringLiteral("Field1"))));
    return parts.join(QStringLiteral(" and "));
}

void frmTreeView::AddChildEntityNodes(int parent, const RecordsetPtr& parentEntityRow,
                                      const RecordsetPtr& childEntityRow, const RecordsetPtr& parentRecord,
                                      const QString& parentSqlKey, const QString& parentLr,
                                      const QString& parentLrKey, int depth)
{
    if (!m_DD_Dsp->EvaluateConstraint(TextOf(childEntityRow, "DisplayedConstraint"), childEntityRow, nullptr))
        return;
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
        RecordsetPtr joins = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select * from ") + joinTable +
                                                                   QStringLiteral(" where ") + joinCondition);
        const QString childLr = m_DD_Dsp->TablenameToLogicalRecordName(childTable);
        for (; joins && !ddrs::AtEnd(joins); ddrs::MoveNext(joins)) {
            const QString joinKey = MakeSqlKey(joinTable, joins);
            const QString condition = andJoin(RelationCondition(joinTable, childTable, joins), filterCondition);
            if (condition.isEmpty())
                continue;
            RecordsetPtr rows = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select * from ") + childTable +
                                                                      QStringLiteral(" where ") + condition);
            for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                const QString key = MakeSqlKey(childTable, rows);
                const QString lrKey = childLr != parentLr ? key : parentLrKey;
                AddNode(parent, entityRow, rows, key, childLr, lrKey, joinTable, joinKey, parentLr, parentLrKey, depth);
                if (maxOccurs > 0 && ++count >= maxOccurs)
                    break;
            }
            if (maxOccurs > 0 && count >= maxOccurs)
                break;
        }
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
        rows = ddrs::CloneOf(parentRecord);
        if (rows && !(rows->IsBOF() && rows->IsEOF()))
            rows->MoveFirst();
    }
    const long total = rows ? rows->RecordCount() : 0;
    for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString key = total > 1 && maxOccurs == 1 ? parentSqlKey : MakeSqlKey(childTable, rows);
        AddNode(parent, entityRow, rows, key, parentLr, parentLrKey, {}, {}, {}, {}, depth);
        if (maxOccurs > 0 && ++count >= maxOccurs)
            break;
    }
    if (count < minOccurs)
        CreateMissingRecords(parent, parentEntityRow, entityRow, parentRecord, parentSqlKey, parentLr, parentLrKey,
                             minOccurs - count);
}

void frmTreeView::CreateMissingRecords(int parent, const RecordsetPtr& parentEntityRow,
                                       const RecordsetPtr& childEntityRow, const RecordsetPtr& parentRecord,
                                       const QString& parentSqlKey, const QString& parentLr,
                                       const QString& parentLrKey, int missing)
{
    Q_UNUSED(parentSqlKey);
    if (!IsValidNode(parent) || !m_AccessRights)
        return;
    // Only a user who may write the parent record gets them; browsing by others changes nothing.
    if (!m_AccessRights->HasAccess(TextOf(parentEntityRow, "WriteAccess")))
        return;
    if (clsDD_Dsp::IsVersioned(parentLr) && IsNodeApproved(parent) && !m_AccessRights->IsCertifier())
        return;
    const QString parentTable = TextOf(parentEntityRow, "TableName");
    const QString childTable = TextOf(childEntityRow, "TableName");
    RecordsetPtr relation = m_DD_Dsp->GetRelation(parentTable, childTable);
    if (!relation || ddrs::AtEnd(relation))
        return;
    RecordsetPtr pairs = m_DD_Dsp->GetRelationFields(ddrs::Text(relation, QStringLiteral("JoinName")));
    QList<QPair<QString, Variant>> values;
    for (; pairs && !ddrs::AtEnd(pairs); ddrs::MoveNext(pairs))
        values.append({ddrs::Text(pairs, QStringLiteral("Field2")),
                       ddrs::Value(parentRecord, ddrs::Text(pairs, QStringLiteral("Field1")))});
    if (values.isEmpty())
        return;
    const QString filterField = TextOf(childEntityRow, "TableFilterField");
    if (!filterField.isEmpty())
        values.append({filterField, Variant(TextOf(childEntityRow, "TableFilterValue"))});

    // Every missing record in one go, so that the next load finds none missing.
    QStringList keys;
    m_Connection->BeginTrans();
    try {
        RecordsetPtr rs = ddrs::Open(m_Connection, QStringLiteral("select * from ") + childTable +
                                                       QStringLiteral(" where 1 = 0"),
                                     db::adOpenKeyset, db::adLockOptimistic);
        for (int i = 0; i < missing; ++i) {
            rs->AddNew();
            RecordsetPtr keyFields = m_DD_Dsp->TableNameToKeyFields(childTable);
            for (; keyFields && !ddrs::AtEnd(keyFields); ddrs::MoveNext(keyFields))
                if (ddrs::Flag(keyFields, QStringLiteral("Generated")))
                    rs->Fields(ddrs::Text(keyFields, QStringLiteral("FieldName")))
                        .SetValue(Variant(m_DD_Dsp->GetNextKey(childTable)));
            for (const auto& v : values)
                rs->Fields(v.first).SetValue(v.second);
            rs->Update();
            keys << MakeSqlKey(childTable, rs);
        }
        rs->Close();
        m_Connection->CommitTrans();
    } catch (const std::exception&) {
        m_Connection->RollbackTrans();
        throw;
    }
    for (const QString& key : keys) {
        RecordsetPtr row = ddrs::Open(m_Connection, QStringLiteral("select * from ") + childTable +
                                                        QStringLiteral(" where ") + key,
                                      db::adOpenForwardOnly, db::adLockReadOnly);
        AddNode(parent, childEntityRow, row, key, parentLr, parentLrKey, {}, {}, {}, {}, NodeLevel(parent) + 99);
    }
}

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

void frmTreeView::LoadExpandedNodeChildren(int row)
{
    if (!IsValidNode(row + 1) || GetNodeLabel(row + 1) != WaitLabel())
        return;
    CWaitCursor wait;
    wait.SetCursor(11);
    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(GetNodeEntity(row));
    QString table;
    RecordsetPtr record = OpenNodeRecordset(row, false, table);
    const QString key = GetNodeSqlKey(row);
    const QString lr = GetNodeLogicalRecordName(row);
    const QString lrKey = GetNodeLogicalRecordSqlKey(row);
    AdjustSelectedRow(row + 1, -1);
    m_grdTree->RemoveItem(row + 1);
    const int depth = NodeLevel(row) + (m_ShiftClicked ? 99 : m_ExpandLoadDepth);
    LoadAllChildNodes(row, entityRow, record, key, lr, lrKey, depth);
}

void frmTreeView::RefreshNodeLabel(int row, const QString& entity, const RecordsetPtr& record)
{
    if (!IsValidNode(row) || IsPlaceholder(row) || !HasRow(record))
        return;
    SetNodeLabel(row, m_DD_Dsp->GetEntityInstanceName(entity, record));
}
