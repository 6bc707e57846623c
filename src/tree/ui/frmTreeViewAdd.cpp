// frmTreeView: adding records under nodes (new and existing records, equipment on stations,
// the test case's certification) and the record editor's events.
#include <QApplication>

#include "controls/ui/frmNomenclature.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeAddChild.h"
#include "tree/TreeDelete.h"
#include "tree/TreeEquipment.h"
#include "tree/TreeViewRules.h"
#include "tree/ui/frmTreeView.h"
#include "platform/db/DbError.h"


// ---- Adding child records -------------------------------------------------------------------

int frmTreeView::AddChildNode(int parentNode, const QString& entity, const QString& sqlKey, const QString& fieldNames,
                              const QString& fieldValues, bool createJoinRow, bool selectNewNode, int loadDepth,
                              const std::function<void()>& inTransaction, bool stampWhenKept)
{
    // An invalid parent row or a missing dictionary ends the call with -1, the same answer as a
    // record that could not be written, so callers need to test only for a negative row.
    if (!IsValidNode(parentNode) || !m_DD_Dsp)
        return -1;
    // The parent's children are there before the record is written, so that the new one is
    // inserted once.
    ExpandNode(parentNode);
    // The parent is described by entity, table and keys, not by its row number. Rows shift once
    // children are inserted, so the loop further down finds the parent's nodes again through
    // parentEntity and parentSqlKey.
    TreeAddChild::Request r;
    r.dd = m_DD_Dsp;
    r.connection = m_Connection;
    r.accessRights = m_AccessRights;
    r.parentEntity = GetNodeEntity(parentNode);
    r.parentTable = GetNodeTableName(parentNode);
    r.parentSqlKey = GetNodeSqlKey(parentNode);
    r.parentLogicalRecordName = GetNodeLogicalRecordName(parentNode);
    r.parentLogicalRecordSqlKey = GetNodeLogicalRecordSqlKey(parentNode);
    r.entity = entity;
    r.sqlKey = sqlKey;
    r.fieldNames = fieldNames;
    r.fieldValues = fieldValues;
    r.createJoinRow = createJoinRow;
    r.inTransaction = inTransaction;
    r.stampWhenKept = stampWhenKept;
    TreeAddChild::Result added;
    {
        CWaitCursor wait;
        wait.SetCursor(11);
        added = TreeAddChild::AddChildRecord(r);
    }
    if (!added.ok)
        return -1;
    if (added.stampPending) {
        // The timestamp as it stands right after the add is remembered beside the record's name
        // and key. ApplyPendingStamp compares it later to see whether something else stamped the
        // record in between.
        PendingStamp pending{added.stampedName, added.stampedSqlKey, std::nullopt};
        try {
            pending.stampAtAdd = m_DD_Dsp->RecordTimestamp(added.stampedName, added.stampedSqlKey);
        } catch (const std::exception&) {
            pending.stampAtAdd.reset();
        }
        // The entry is filed under the new record's own entity and key, as its node will carry
        // them, while the stamp belongs to the logical record named in stampedName.
        m_pendingStamps.insert(PendingStampKey(entity, added.sqlKey), pending);
    }

    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(entity, true);
    const bool locationPoint = entity == QLatin1String("Location Point");
    // working follows the row of the node the caller asked for. With that node in row 10 and
    // another node of the same record in row 4 that gains 3 rows, working becomes 13, and the
    // child found or added when c reaches 13 becomes selected.
    int working = parentNode;
    int selected = -1;
    // Every node that shows the parent's record gets the new node, each at its sorted place;
    // nodes further down move as rows are inserted above them.
    for (int c = m_grdTree->FixedRows(); c < m_grdTree->Rows(); ++c) {
        const bool shows = IsNodeEntityAndKey(c, r.parentEntity, r.parentSqlKey) ||
                           (locationPoint && IsNodeTableAndKey(c, r.parentTable, r.parentSqlKey));
        if (!shows)
            continue;
        // Counted before ExpandNode, because loading the children inserts rows as well as AddNode
        // does, and both push later rows down. The loop reads Rows() afresh on each turn for the
        // same reason.
        const int before = m_grdTree->Rows();
        ExpandNode(c);
        int node = -1;
        // A node whose children were loaded just now (or after an earlier write of the record)
        // has the record already.
        for (int child = GetFirstChildNode(c); IsValidNode(child) && node < 0; child = GetNextSiblingNode(child))
                if (IsNodeEntityAndKey(child, entity, added.sqlKey))
                    node = child;
        // Only a node that lacks the record reads it and inserts a row. The join table and join
        // key go into the node so that DeleteNode can later remove the link instead of the record.
        if (node < 0) {
            RecordsetPtr record = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select * from ") + added.tableName +
                                                                       QStringLiteral(" where ") + added.sqlKey);
            node = AddNode(c, entityRow, record, added.sqlKey, added.logicalRecordName, added.logicalRecordSqlKey,
                           added.joinTable, added.joinSqlKey, r.parentLogicalRecordName, r.parentLogicalRecordSqlKey,
                           loadDepth);
            ddrs::Close(record);
            // The mark is True for a record written by this add and False for an existing one that
            // was linked. AddExistingRecord and Paste set it to True afterwards for records that
            // count as new.
            SetNodeCellText(node, colNewNode, added.newRecord ? QStringLiteral("True") : QStringLiteral("False"));
        }
        if (c == working)
            selected = node;
        else if (c < working)
            working += m_grdTree->Rows() - before;
    }
    ddrs::Close(entityRow);
    if (selectNewNode && IsValidNode(selected)) {
        SelectNode(selected, -1);
        DoNodeClick(selected, colLabel, true);
    }
    if (m_ActionMgr)
        m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), added.stampedName, added.stampedSqlKey);
    emit DataChanged();
    // The broadcast may have refreshed rows; the new node is found again by its record.
    return IsValidNode(selected) && IsNodeEntityAndKey(selected, entity, added.sqlKey)
               ? selected
               : FindNode(entity, added.sqlKey);
}

// The row an Add command works on. On the Diagram node it is the row of the selected entity and
// key, which a selection broadcast may have set without moving the tree's current row; -1 means
// there is none.
int frmTreeView::AddTargetNode() const
{
    int row = CurrentRow();
    if (IsValidNode(row) && GetNodeEntity(row) == QLatin1String("Diagram"))
        row = FindNode(m_SelectedEntity, m_SelectedSqlKey);
    return IsValidNode(row) ? row : -1;
}

// Chooses the parent from the current row and lets AddChildNode do the work, with a join row and
// with the new node selected. Returns the new row, or -1 when there is no row to add under.
int frmTreeView::AddChildNodeToCurrent(const QString& entity, const QString& sqlKey, const QString& fieldNames,
                                       const QString& fieldValues, int loadDepth, bool stampWhenKept)
{
    int target = AddTargetNode();
    if (target < 0)
        return -1;
    // From a node below the record the entity belongs under (a frequency or a curve of a
    // transmitter, for a harmonic) the record is added to that record, not to the node's own.
    RecordsetPtr info = m_DD_Dsp ? m_DD_Dsp->GetEntityInfo(entity, true) : nullptr;
    const QString parent = info && !ddrs::AtEnd(info) ? ddrs::Text(info, QStringLiteral("ParentEntity")) : QString();
    ddrs::Close(info);
    if (!parent.isEmpty() && GetNodeEntity(target) != parent) {
        // Without an enclosing node of that entity the target is kept, and the add is tried on the
        // node itself.
        const int above = EnclosingNode(target, parent);
        if (IsValidNode(above))
            target = above;
    }
    // A stamp can wait only for a record made here: with a key given an existing record is linked,
    // and the flag is dropped.
    return AddChildNode(target, entity, sqlKey, fieldNames, fieldValues, true, true, loadDepth, {},
                        stampWhenKept && sqlKey.isEmpty());
}

// Joins entity and key with a line feed. ApplyAllPendingStamps splits at the first one, so entity
// Harmonic with key HarmonicID = 7 comes back as those two parts, and further line feeds would
// stay in the key. An entity name must not contain one.
QString frmTreeView::PendingStampKey(const QString& entity, const QString& sqlKey)
{
    return entity + QLatin1Char('\n') + sqlKey;
}

bool frmTreeView::HasPendingStamp(int row) const
{
    return IsValidNode(row) && m_pendingStamps.contains(PendingStampKey(GetNodeEntity(row), GetNodeSqlKey(row)));
}

void frmTreeView::ApplyPendingStamp(int row)
{
    // Kept: a stage made for it stays.
    if (IsValidNode(row))
        m_stagesMadeFor.remove(PendingStampKey(GetNodeEntity(row), GetNodeSqlKey(row)));
    // The stage entry above is dropped before this test, so it goes even when no stamp is waiting
    // or there is no dictionary.
    if (!HasPendingStamp(row) || !m_DD_Dsp)
        return;
    // take removes the entry before the database is asked, so a failure is reported once and the
    // stamp is not tried again.
    const PendingStamp p = m_pendingStamps.take(PendingStampKey(GetNodeEntity(row), GetNodeSqlKey(row)));
    try {
        if (m_DD_Dsp->RecordTimestamp(p.logicalRecordName, p.logicalRecordSqlKey) != p.stampAtAdd)
            return;   // stamped since, with the record as it now stands
        if (m_DD_Dsp->UpdateTimestamp(p.logicalRecordName, p.logicalRecordSqlKey, Variant(), true) && m_ActionMgr)
            m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), p.logicalRecordName,
                                 p.logicalRecordSqlKey);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The timestamp of the record added was not updated.\r\n\r\n") +
                             db::ReasonOf(e),
                         vbExclamation);
    }
}

void frmTreeView::ApplyAllPendingStamps()
{
    // Each waiting record, found by its node, or stamped as it is when its node is gone.
    m_stagesMadeFor.clear();
    // A copy of the keys, since ApplyPendingStamp and take both remove entries while the loop
    // runs.
    const QStringList keys = m_pendingStamps.keys();
    for (const QString& key : keys) {
        const int row = FindNode(key.section(QLatin1Char('\n'), 0, 0), key.section(QLatin1Char('\n'), 1));
        if (IsValidNode(row)) {
            ApplyPendingStamp(row);
            continue;
        }
        const PendingStamp p = m_pendingStamps.take(key);
        try {
            if (m_DD_Dsp && m_DD_Dsp->RecordTimestamp(p.logicalRecordName, p.logicalRecordSqlKey) == p.stampAtAdd)
                m_DD_Dsp->UpdateTimestamp(p.logicalRecordName, p.logicalRecordSqlKey, Variant(), true);
        } catch (const std::exception&) {
            // The record is gone with its node: nothing is left to stamp.
        }
    }
}

// ---- Equipment and existing records ---------------------------------------------------------

void frmTreeView::AddNewEquipment(const QString& kind)
{
    // All questions come before the write: the generic station test, the antenna type, the
    // nomenclature and the duplicate test can each end the command with nothing changed.
    // AddChildNode at the end is the one step that writes.
    TreeEquipment::Kind k;
    const int target = AddTargetNode();
    // KindOf both checks the name of the kind and fills k, so k may be read only after it has
    // returned true.
    if (target < 0 || !m_DD_Dsp || !TreeEquipment::KindOf(kind, k))
        return;
    // The nomenclature is searched in the table of the entity asked for, whatever antenna type
    // is chosen.
    const QString searchTable = m_DD_Dsp->EntityToTableName(k.entity);
    {
        QString table;
        RecordsetPtr station = OpenNodeRecordset(target, false, table);
        const bool generic = station && !ddrs::AtEnd(station) && ddrs::HasField(station, QStringLiteral("Data")) &&
                             TreeEquipment::IsGenericStation(ddrs::Value(station, QStringLiteral("Data")));
        ddrs::Close(station);
        if (generic) {
            Dialogs().MsgBox(TreeEquipment::GenericStationMessage(), vbExclamation);
            return;
        }
    }
    QString entity = k.entity;
    QString typeCode;
    // For this kind k.entity is provisional: the EntityType of the chosen antenna type decides
    // which entity is added.
    if (kind == QLatin1String("ByAntennaType")) {
        frmGridEditor picker(this);
        picker.SetMemoryMode(false);
        picker.SetConnection(m_Connection);
        picker.SetDD_Dsp(m_DD_Dsp);
        picker.SetAccessRights(m_AccessRights);
        picker.SetConfigName(QStringLiteral("AntennaTypeCodePickList"));
        picker.Setup();
        Dialogs().RunModal(&picker);
        if (picker.Canceled() || picker.SelectedSqlKey().isEmpty())
            return;
        QString entityType;
        try {
            const QString key = m_DD_Dsp->CheckedTableKey(QStringLiteral("AntennaType"), picker.SelectedSqlKey(),
                                                          m_Connection);
            RecordsetPtr type = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select * from AntennaType where ") + key);
            if (ddrs::AtEnd(type))
                return;
            typeCode = ddrs::TextIfAny(type, QStringLiteral("AntennaTypeCode"));
            entityType = ddrs::TextIfAny(type, QStringLiteral("EntityType"));
            ddrs::Close(type);
        } catch (const VbError& e) {
            Dialogs().MsgBox(TreeAddChild::NotAddedMessage() + QStringLiteral("\r\n\r\n") + db::ReasonOf(e),
                             vbExclamation);
            return;
        }
        entity = TreeEquipment::EntityOfAntennaType(entityType);
        // A bar in the type code would split into an extra value in the list handed to
        // AddChildNode, so it is refused together with an antenna type that maps to no entity.
        if (entity.isEmpty() || typeCode.contains(QLatin1Char('|'))) {
            Dialogs().MsgBox(TreeEquipment::UnknownAntennaTypeMessage(entityType), vbExclamation);
            return;
        }
    }
    QString nomenclature;
    {
        frmNomenclature dialog(this);
        const int answer = Dialogs().RunModal(&dialog);
        if (answer != ModalAccepted || dialog.Canceled())
            return;
        nomenclature = dialog.Nomenclature();
    }
    // The dialog refuses these; a list of values cannot carry them.
    if (nomenclature.isEmpty() || nomenclature.contains(QLatin1Char('|')))
        return;
    const QString field = TreeEquipment::NomenclatureField(entity);
    if (TreeEquipment::NomenclatureExists(m_Connection, searchTable, field, nomenclature)) {
        Dialogs().MsgBox(TreeEquipment::NomenclatureExistsMessage(), vbExclamation);
        return;
    }
    QString names = field;
    QString values = nomenclature;
    // Names and values are parallel lists parted by bars: nomenclature ABC-1 with type code T9
    // gives the value ABC-1|T9 against two field names.
    if (!typeCode.isEmpty()) {
        names += QStringLiteral("|AntennaTypeCode");
        values += QLatin1Char('|') + typeCode;
    }
    AddChildNode(target, entity, QString(), names, values, true, true, 99);
}

// Returns the key of the record chosen, or an empty string for a refusal, a cancel or an empty
// list. classification is set only when the dialog was accepted. The callers make sure first that
// target is valid and the dictionary is there.
QString frmTreeView::PickExistingRecord(int target, const QString& entity, QString& classification)
{
    RecordsetPtr entityRow = m_DD_Dsp->GetEntityInfo(entity, true);
    if (ddrs::NoRows(entityRow))
        return QString();
    const QString logicalRecord = m_DD_Dsp->TablenameToLogicalRecordName(ddrs::TextIfAny(entityRow, QStringLiteral("TableName")));
    const QString pickList = ddrs::TextIfAny(entityRow, QStringLiteral("DbPickListRef"));
    ddrs::Close(entityRow);
    // Nobody is offered a list of records that could not be linked here.
    QString refusal;
    if (!TreeDelete::MayChange(*m_DD_Dsp, m_Connection, m_AccessRights, entity, GetNodeLogicalRecordName(target),
                               GetNodeLogicalRecordSqlKey(target), refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation);
        return QString();
    }
    frmPickLogicalRecord picker(this);
    picker.SetConnection(m_Connection);
    picker.SetDD_Dsp(m_DD_Dsp);
    picker.SetLogicalRecordName(logicalRecord);
    picker.SetParentLogicalRecordName(GetNodeLogicalRecordName(target));
    picker.SetParentLogicalRecordSqlKey(GetNodeLogicalRecordSqlKey(target));
    picker.SetParentTableName(m_DD_Dsp->EntityToTableName(GetNodeEntity(target)));
    picker.SetParentRecordSqlKey(GetNodeSqlKey(target));
    picker.SetReplacedSqlKey(QString());
    picker.SetPickListName(pickList);
    picker.Setup();
    if (picker.Canceled() || picker.PickCount() < 1)
        return QString();
    Dialogs().RunModal(&picker);
    if (picker.Canceled())
        return QString();
    classification = picker.Classification();
    return picker.LogicalRecordSqlKey();
}

namespace {
// One picker serves every tree window. Being a static inside a function, it is built on first use
// and starts empty, whatever order other static objects are built in.
frmTreeView::MapLocationPicker& TreeMapLocationPicker()
{
    static frmTreeView::MapLocationPicker picker;
    return picker;
}
}  // namespace

void frmTreeView::SetMapLocationPicker(MapLocationPicker picker) { TreeMapLocationPicker() = std::move(picker); }

QString frmTreeView::PickLocationOnMap(int target, const QString& entity, QString& classification, bool& created)
{
    created = false;
    if (!TreeMapLocationPicker()) {
        Dialogs().MsgBox(QStringLiteral("Locations cannot be picked on the map in this version of the program.  "
                                        "Nothing was changed."),
                         vbInformation);
        return QString();
    }
    // Nobody picks or draws a location that could not be linked here.
    QString refusal;
    if (!TreeDelete::MayChange(*m_DD_Dsp, m_Connection, m_AccessRights, entity, GetNodeLogicalRecordName(target),
                               GetNodeLogicalRecordSqlKey(target), refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation);
        return QString();
    }
    const MapLocationPick pick = TreeMapLocationPicker()(this, m_Connection, m_DD_Dsp, AllowTopSecret());
    const QString key = pick.sqlKey;
    if (key.isEmpty())
        return QString();
    created = pick.created;
    const qint32 level = m_DD_Dsp->GetClassificationOfLogicalRecord(QStringLiteral("Location"), key);
    // Levels 1 to 4 select the letters U, C, S and T: level 3 reads index 2 and gives S. Other
    // levels give U, which also keeps at() within the string.
    classification = level >= 1 && level <= 4 ? QString(QStringLiteral("UCST").at(level - 1)) : QStringLiteral("U");
    return key;
}

// Links the record under target and returns its row, or -1 when the record cannot be read or the
// add fails. A classification other than U makes the target's logical record recalculate its own.
int frmTreeView::LinkExistingRecord(int target, const QString& entity, const QString& sqlKey,
                                    const QString& classification, bool stampWhenKept)
{
    const QString logicalRecord = m_services->EntityToLogicalRecordName(entity);
    RecordsetPtr record = m_DD_Dsp->GetLogicalRecordBySqlKey(sqlKey, logicalRecord, m_Connection, false);
    if (!record || ddrs::AtEnd(record))
        return -1;
    QString linked = entity;
    if (entity == QLatin1String("Aperture"))
        linked = TreeViewRules::RefineAntennaEntity(entity, ddrs::TextIfAny(record, QStringLiteral("AntType")));
    ddrs::Close(record);
    const QString targetLr = GetNodeLogicalRecordName(target);
    const QString targetLrKey = GetNodeLogicalRecordSqlKey(target);
    bool classChanged = false;
    // A classified record raises the overall classification of the record it is linked into.
    const auto rollUp = [&] {
        if (classification != QLatin1String("U"))
            classChanged = m_DD_Dsp->CalcAppSecurity(targetLr, targetLrKey, m_Connection);
    };
    const int node = AddChildNode(target, linked, sqlKey, QString(), QString(), true, true, NodeLevel(CurrentRow()),
                                  rollUp, stampWhenKept);
    if (node >= 0 && classChanged && m_ActionMgr)
        m_ActionMgr->DoClick(QStringLiteral("HiClassification"));
    return node;
}

bool frmTreeView::AddExistingRecord(const QString& entity, bool fromMap)
{
    const int target = AddTargetNode();
    if (target < 0 || !m_DD_Dsp)
        return false;
    const QString picked = entity == QLatin1String("Antenna") ? QStringLiteral("Aperture") : entity;
    QString classification;
    bool created = false;
    const QString key = fromMap ? PickLocationOnMap(target, entity, classification, created)
                                : PickExistingRecord(target, picked, classification);
    if (key.isEmpty())
        return false;
    // A location the map made for this pick is a new record of the node: given up before it has
    // what it needs, it goes with its link and its map feature, and leaves no stamp.
    const int node = LinkExistingRecord(target, picked, key, classification, created);
    if (created && IsValidNode(node))
        SetNodeCellText(node, colNewNode, QStringLiteral("True"));
    m_grdTree->update();
    return node >= 0;
}

// Swaps the certification inside one transaction. The pick comes before BeginTrans, so no
// transaction stays open while the dialog waits for the user.
void frmTreeView::ReplaceTestCaseCertification()
{
    const int target = AddTargetNode();
    if (target < 0 || !m_DD_Dsp)
        return;
    QString classification;
    const QString key = PickExistingRecord(target, QStringLiteral("Certification"), classification);
    if (key.isEmpty())
        return;
    // The former certification is unlinked and the new one linked together, or neither; a test
    // case holds one certification, so the former link goes first.
    m_Connection->BeginTrans();
    bool ok = false;
    int added = -1;
    try {
        // Every row, collapsed branches too: the former link is found wherever its node hides.
        int former = -1;
        for (int row = 0; row < m_grdTree->Rows() && former < 0; ++row)
            if (IsValidNode(row) && row != target && GetNodeEntity(row) == QLatin1String("Certification"))
                former = row;
        // No former certification counts as success, so an empty test case simply gets its first
        // one. Passing true removes the join row where the node has one, not the certification.
        ok = former < 0 || DeleteNode(former, true);
        if (ok) {
            // The target is looked up again because the deletion may have moved rows.
            added = LinkExistingRecord(AddTargetNode(), QStringLiteral("Certification"), key, classification);
            ok = added >= 0;
        }
    } catch (...) {
        // An exception is treated like a refusal, so it ends in the rollback below rather than
        // leaving the transaction open.
        ok = false;
    }
    if (ok) {
        m_Connection->CommitTrans();
        return;
    }
    // The database goes back first, then the row that AddChildNode inserted is checked by entity
    // and key before it is removed, since added may be -1 or stale.
    m_Connection->RollbackTrans();
    // The new link did not stand: its node goes again (the former one comes back by itself).
    if (IsValidNode(added) && IsNodeEntityAndKey(added, QStringLiteral("Certification"), key))
        RemoveNode(added);
}

// Gives the text of the Approved field. No record, no such field, Null, Empty and an error while
// reading are all answered with an empty string, so a caller cannot tell them apart.
QString frmTreeView::GetApprovedValue(const RecordsetPtr& record)
{
    try {
        if (!record || ddrs::AtEnd(record) || !ddrs::HasField(record, QStringLiteral("Approved")))
            return QString();
        const Variant v = ddrs::Value(record, QStringLiteral("Approved"));
        return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
    } catch (...) {
        return QString();
    }
}
