// The rules of the record editor inside the tree: the values that follow from where a record
// stands (on a new node's record before it shows, and after each store), the engineering
// calculators, the checks of a changed item, and the radar and designator facts of a node.
#include "tree/ui/frmTreeView.h"

#include <QApplication>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorRules.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"
#include "tree/TreeCalculators.h"
#include "tree/TreeFieldDefaults.h"
#include "tree/TreeItemChecks.h"
#include "tree/TreeRecordChecks.h"
#include "platform/db/DbError.h"

namespace {

// Fills in and checks the values of a record edited in the tree, judging by the nodes around it.
// SetupRecordEditorRules ties the editor's signals to this code: a record about to show goes
// through ApplyFieldChangeDefaults, a changed item through TreeItemChecks, a calculated one
// through TreeCalculators. The defaults climb with GetParentNode to the station, transmitter or
// designator whose fields decide the value, and leave the change in the editor or write it to the
// row. WindowItemCheckHost answers the item checks from the current node and the record editor, so
// the window must have that editor when its record is asked for.
class WindowItemCheckHost : public TreeItemCheckHost
{
public:
    explicit WindowItemCheckHost(frmTreeView& view) : m_view(view) {}
    RecordsetPtr Record() override { return m_view.RecordEditor()->DataRecord(); }
    bool UsedInApprovedRecord() override
    {
        const int row = m_view.CurrentRow();
        return m_view.RecordServices()->IsUsedInApprovedLogicalRecord(m_view.GetNodeLogicalRecordName(row),
                                                                      m_view.GetNodeSqlKey(row), QString());
    }
    bool IsRadarTransmitter() override { return m_view.IsRadarTransmitterNode(m_view.CurrentRow()); }
    // Asks the three join tables in one query. A union drops duplicates, so at most one row comes
    // back however much equipment there is, and no row at all means the station has none.
    bool StationHasEquipment() override
    {
        clsDD_Dsp* dd = m_view.DD_Dsp();
        const QString key = dd->CheckedTableKey(QStringLiteral("Stations"), m_view.RecordEditor()->SqlKey(),
                                                m_view.Connection());
        const QString sql = QStringLiteral("select 'x' from StationTransmitter where ") + key +
                            QStringLiteral(" union select 'x' from StationReceiver where ") + key +
                            QStringLiteral(" union select 'x' from StationAntenna where ") + key;
        RecordsetPtr rs = ddrs::OpenReadOnly(m_view.Connection(), sql);
        const bool any = !ddrs::AtEnd(rs);
        ddrs::Close(rs);
        return any;
    }
    bool IsLogicalRecordIdField(const QString& table, const QString& field) override
    {
        return m_view.DD_Dsp()->IsLogicalRecordIdField(table, field);
    }
    void RefreshDataItem(const QString& field) override { m_view.RecordEditor()->RefreshDataItem(field); }
    void RefreshModulationNodeColors(const QString& field) override { m_view.RefreshModulationNodeColors(field); }

private:
    frmTreeView& m_view;
};

}  // namespace

// Must run once per editor: a second call would connect the handlers again, and each change would
// then be handled twice.
void frmTreeView::SetupRecordEditorRules()
{
    // Every record shown for editing is brought in line with its surroundings. Viewing never writes:
    // the values of a node just added are stored with it; on any other node they wait in the editor
    // and go to the row when the node is left, stamped only with a change of the user's.
    connect(m_ctlRecordEditor, &ctlRecordEditor::BeforeShowRecord, this,
            [this](const QString&, const RecordsetPtr& rec, const RecordsetPtr&) {
                if (m_ctlRecordEditor->ReadOnly())
                    return;
                const int row = CurrentRow();
                try {
                    ApplyFieldChangeDefaults(row, rec, /*keepInEditor*/ !IsNewNode(row));
                } catch (const std::exception& e) {
                    Dialogs().MsgBox(db::ReasonOf(e), vbExclamation,
                                     QStringLiteral("Error in module frmTreeView.ctlRecordEditor_BeforeShowRecord"));
                }
            });
    // The new values are passed by reference so that the checks can alter what the editor goes on
    // with. This works because the slot runs directly inside the signal; a queued connection could
    // not hand the values back.
    connect(m_ctlRecordEditor, &ctlRecordEditor::DataItemChanged, this,
            [this](const RecordsetPtr& items, const Variant& o, Variant& n, const Variant& o2, Variant& n2) {
                ctlRecordEditor_DataItemChanged(items, o, n, o2, n2);
            });
    connect(m_ctlRecordEditor, &ctlRecordEditor::CalculateItemRequested, this,
            [this](const RecordsetPtr& items, const RecordsetPtr& rec, const RecordsetPtr& supp, Variant& value,
                   qint32& classIndex, QString& err, QString& info) {
                ctlRecordEditor_CalculateItemRequested(items, rec, supp, value, classIndex, err, info);
            });
}

// Brings rec in line with the nodes above it, by the entity of its node. Returns true only when
// rec itself was changed. With keepInEditor the change stays pending in the record; without it the
// row is written at once. A missing node or a record without a current row changes nothing.
bool frmTreeView::ApplyFieldChangeDefaults(int row, const RecordsetPtr& rec, bool keepInEditor)
{
    // Kept in the editor, a changed record stays in edit mode for the store to write.
    const auto WriteIfChanged = [keepInEditor](const RecordsetPtr& rs, bool changed) {
        // A rule may report a change while the record is not in edit mode; there is then nothing
        // pending to write, and it counts as unchanged.
        if (!changed || rs->EditMode() == db::adEditNone)
            return false;
        if (!keepInEditor)
            rs->Update();
        return true;
    };
    if (!IsValidNode(row) || !rec || ddrs::AtEnd(rec))
        return false;
    const QString entity = GetNodeEntity(row);
    QString table;
    // These four entities share one rule, which applies to a review engineer and a record that has
    // an Approved field.
    if (entity == QLatin1String("Certification") || entity == QLatin1String("General Information") ||
        entity == QLatin1String("Recommending Authority") || entity == QLatin1String("Approval Authority")) {
        if (!m_AccessRights || !m_AccessRights->IsReviewEngineer() || !ddrs::HasField(rec, QStringLiteral("Approved")))
            return false;
        const Variant approved = ddrs::Value(rec, QStringLiteral("Approved"));
        // A record already approved, or with no approval state at all, is left as it is.
        if (IsNull(approved) || CStr(approved) == QLatin1String("Approved"))
            return false;
        return WriteIfChanged(rec, m_DD_Dsp->ApplyCertificationApprovalDefaults(rec));
    }
    if (entity == QLatin1String("Transmitter")) {
        // The default fills an empty field; a value already there is kept.
        if (!ddrs::TextIfAny(rec, QStringLiteral("TXRadarComm")).isEmpty())
            return false;
        const int station = GetParentNode(row);
        // The top row is not taken as a station, so a transmitter directly below it gets no
        // default.
        if (station <= 0)
            return false;
        // The station type is a field of the station's own row, not of a join row above it.
        RecordsetPtr p = OpenNodeRecordset(station, false, table);
        if (!p || ddrs::AtEnd(p) || !ddrs::HasField(p, QStringLiteral("SID")))
            return false;   // no station above it to take the kind from
        const QString sid = ddrs::TextIfAny(p, QStringLiteral("SID"));
        ddrs::Close(p);
        return WriteIfChanged(rec, TreeFieldDefaults::ApplyTransmitterRule(*m_DD_Dsp, rec, sid));
    }
    if (entity == QLatin1String("Emission Designator")) {
        // The modulations are records of their own: they follow the designator once it is stored.
        if (keepInEditor)
            return false;
        // Every modulation of the designator follows it, whether its node is loaded or not.
        const int frequency = GetParentNode(row);
        const int txRow = IsValidNode(frequency) ? GetParentNode(frequency) : -1;
        RecordsetPtr t = IsValidNode(txRow) ? OpenNodeRecordset(txRow, false, table) : nullptr;
        if (!t || ddrs::AtEnd(t))
            return false;
        const QString radar = ddrs::TextIfAny(t, QStringLiteral("TXRadarComm"));
        ddrs::Close(t);
        const QString modTable = m_DD_Dsp->EntityToTableName(QStringLiteral("Modulation"));
        // The designator's own key picks its rows in the modulation table. Without a key or a
        // table name there would be no condition to limit the update, so nothing is done.
        const QString key = GetNodeSqlKey(row);
        if (modTable.isEmpty() || key.isEmpty())
            return false;
        // Opened with a keyset cursor and optimistic locking because the loop changes the rows; a
        // read-only recordset would not do.
        RecordsetPtr mods = ddrs::Open(m_Connection, QStringLiteral("select * from ") + modTable +
                                                         QStringLiteral(" where ") +
                                                         m_DD_Dsp->CheckedTableKey(modTable, key, m_Connection),
                                       /*adOpenKeyset*/ 1, /*adLockOptimistic*/ 3);
        // The designator's text is taken from rec, which holds the values just stored, so the row
        // need not be read again.
        const QString emDes = ddrs::TextIfAny(rec, QStringLiteral("EmDes"));
        for (; !ddrs::AtEnd(mods); ddrs::MoveNext(mods))
            ApplyModulationDefaults(mods, emDes, radar);
        ddrs::Close(mods);
        return false;   // the designator's own record is not written here
    }
    if (entity == QLatin1String("Modulation")) {
        // Climbs three steps: modulation, designator, frequency, transmitter. The first and the
        // last of those above supply the values, so both must be there; the frequency just leads
        // to the transmitter.
        const int designator = GetParentNode(row);
        const int frequency = IsValidNode(designator) ? GetParentNode(designator) : -1;
        const int tx = IsValidNode(frequency) ? GetParentNode(frequency) : -1;
        if (!IsValidNode(designator) || !IsValidNode(tx))
            return false;
        RecordsetPtr d = OpenNodeRecordset(designator, false, table);
        RecordsetPtr t = OpenNodeRecordset(tx, false, table);
        if (!d || ddrs::AtEnd(d) || !t || ddrs::AtEnd(t))
            return false;
        // Both texts are copied out before the recordsets are closed, as the rule below runs after
        // that.
        const QString emDes = ddrs::TextIfAny(d, QStringLiteral("EmDes"));
        const QString radar = ddrs::TextIfAny(t, QStringLiteral("TXRadarComm"));
        ddrs::Close(d);
        ddrs::Close(t);
        return ApplyModulationDefaults(rec, emDes, radar, keepInEditor);
    }
    // The location takes its values from the SID and Name of the station right above it. Without
    // access rights the user counts as no certifier.
    if (entity == QLatin1String("Station Location")) {
        const int station = GetParentNode(row);
        if (!IsValidNode(station))
            return false;
        RecordsetPtr p = OpenNodeRecordset(station, false, table);
        if (!p || ddrs::AtEnd(p))
            return false;
        const QString sid = ddrs::TextIfAny(p, QStringLiteral("SID"));
        const QString name = ddrs::TextIfAny(p, QStringLiteral("Name"));
        ddrs::Close(p);
        TreeRecordChecks checks(*m_DD_Dsp, *m_services, m_AccessRights && m_AccessRights->IsCertifier());
        return WriteIfChanged(rec, TreeFieldDefaults::ApplyStationLocationRule(checks, rec, sid, name));
    }
    // Other entities have no values that depend on where they stand.
    return false;
}

// Serves both a single modulation shown in the editor and each row of the designator's loop. True
// means that the rule changed the record and that a change was pending.
bool frmTreeView::ApplyModulationDefaults(const RecordsetPtr& mod, const QString& emDes, const QString& radar,
                                          bool keepInEditor)
{
    if (!TreeFieldDefaults::ApplyModulationRule(*m_DD_Dsp, mod, emDes, radar) || mod->EditMode() == db::adEditNone)
        return false;
    if (!keepInEditor)
        mod->Update();
    // Every node of the row shows its new label.
    const QString table = m_DD_Dsp->EntityToTableName(QStringLiteral("Modulation"));
    // The key is built from the record itself because in the designator's loop no node is at hand,
    // and the modulation may not be loaded in the tree.
    const QString key = MakeSqlKey(table, mod);
    // The same modulation can stand under several nodes, so the search does not stop at the first.
    // The label is made from mod, so it shows the new values even while they still wait in the
    // editor.
    for (int r = 0; r < m_grdTree->Rows(); ++r)
        if (IsNodeTableAndKey(r, table, key))
            RefreshNodeLabel(r, QStringLiteral("Modulation"), mod);
    return true;
}

// Colours the modulation nodes again after a change to a field their classification depends on.
// The current node is the starting point: the designator for EmDes, the transmitter for
// TxRadarComm. Other fields change no colour, and modulations not loaded yet are not touched.
void frmTreeView::RefreshModulationNodeColors(const QString& fieldName)
{
    const int s = CurrentRow();
    if (!IsValidNode(s))
        return;
    const auto recolour = [this](int c) {
        m_grdTree->SetCell(FlexGrid::CellBackColor, c, colLabel,
                           Variant(modKavloUtilities::ClassificationBackgroundColor(
                               GetNodeHiClassification(QStringLiteral("Modulation"), GetNodeSqlKey(c)))));
    };
    // Visits the direct children whose key starts with the given field name. This passes over
    // children of another kind that stand under the same parent.
    const auto children = [this](int parent, const char* prefix, const auto& each) {
        for (int c = GetFirstChildNode(parent); IsValidNode(c); c = GetNextSiblingNode(c))
            if (GetNodeSqlKey(c).startsWith(QLatin1String(prefix)))
                each(c);
    };
    if (fieldName.compare(QLatin1String("EmDes"), Qt::CaseInsensitive) == 0) {
        children(s, "ModID", recolour);
    } else if (fieldName.compare(QLatin1String("TxRadarComm"), Qt::CaseInsensitive) == 0) {
        // The transmitter is three levels above its modulations, so the walk goes by way of each
        // frequency and each designator. The lambdas capture by reference, which holds because
        // each runs before the call returns.
        children(s, "TxFreqID", [&](int f) { children(f, "TxEmDesID", [&](int e) { children(e, "ModID", recolour); }); });
    }
}

// Hands the item's field, parent entity and table to the shared checks. They may change newValue,
// which goes back to the editor by reference. The second pair of values is not used, so it has no
// names.
void frmTreeView::ctlRecordEditor_DataItemChanged(const RecordsetPtr& items, const Variant& oldValue,
                                                  Variant& newValue, const Variant&, Variant&)
{
    WindowItemCheckHost host(*this);
    TreeItemChecks::DataItemChanged(host, ddrs::TextIfAny(items, QStringLiteral("FieldName")).trimmed(),
                                    ddrs::TextIfAny(items, QStringLiteral("ParentEntity")),
                                    ddrs::TextIfAny(items, QStringLiteral("TableName")), oldValue, newValue);
}

// The item's field name selects the calculation, and record supplies the inputs. All four outputs
// are set on each call, so a message left from an earlier calculation does not remain.
void frmTreeView::ctlRecordEditor_CalculateItemRequested(const RecordsetPtr& items, const RecordsetPtr& record,
                                                         const RecordsetPtr& supp, Variant& calculatedValue,
                                                         qint32& calculatedClassIndex, QString& errMsg, QString& info)
{
    TreeCalculators::InputLevel level;
    const bool classified = items && !ddrs::AtEnd(items) && ddrs::HasField(items, QStringLiteral("HasClassification")) &&
                            ddrs::Flag(items, QStringLiteral("HasClassification"));
    // The lookup is set just for an item flagged as classified and with supp at hand; otherwise
    // Calculate gets an empty one. The lambda holds its own copy of the pointer supp.
    if (supp && classified)
        level = [this, supp](const QString& field) {
            return RecordEditorRules::ClassLevel(m_DD_Dsp->GetFieldClassification(field, supp));
        };
    const TreeCalculators::Result r =
        TreeCalculators::Calculate(ddrs::TextIfAny(items, QStringLiteral("FieldName")), record, level);
    calculatedValue = r.value;
    calculatedClassIndex = r.classIndex;
    errMsg = r.errMsg;
    info = r.info;
}

// Turns the yes/no field Data of the station in the record editor into its opposite. It does
// nothing when another kind of editor is current, when no record is loaded, or when the record is
// not from Stations.
void frmTreeView::ToggleGenericStation()
{
    ctlRecordEditor* ed = m_ctlRecordEditor;
    // A missing editor gives a null record here, so the test below returns before ed is used.
    const RecordsetPtr record = ed ? ed->DataRecord() : nullptr;
    if (m_CurrentEditorKind != QLatin1String("RecordEditor") || !record || ddrs::AtEnd(record) ||
        !ddrs::HasField(record, QStringLiteral("Data")) ||
        ed->DataRecordTableName().compare(QLatin1String("Stations"), Qt::CaseInsensitive) != 0)
        return;
    const Variant old = ddrs::Value(record, QStringLiteral("Data"));
    // A value that is null or empty is neither yes nor no, so there is nothing to turn round.
    if (IsNull(old) || IsEmpty(old))
        return;
    Variant now = Variant(!CBool(old));
    // The same rule as a change typed into the editor: a station with equipment stays equipped.
    WindowItemCheckHost host(*this);
    // The check may put now back to the old value. With old False, now starts as True; if the
    // check refuses, now is False again and the comparison below ends the method with the record
    // untouched.
    TreeItemChecks::DataItemChanged(host, QStringLiteral("Data"), QStringLiteral("Station"), QStringLiteral("Stations"),
                                    old, now);
    if (CBool(now) == CBool(old))
        return;
    // The field is set in the editor's own record and is not written to the database here. The
    // refresh is needed because the value did not come through the editor's own input.
    ddrs::FieldOf(record, QStringLiteral("Data")).SetValue(now);
    ed->RefreshDataItem(QStringLiteral("Data"));
}
