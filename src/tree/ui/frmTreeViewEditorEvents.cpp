// frmTreeView: what the tree does when the record editor of its pane reports (Reset, a control
// about to show, a row changed through a pick list, the focus), the rules these need about the
// node shown, and the window's caption.
#include <QApplication>
#include <QMdiSubWindow>

#include "controls/ui/ctlEmissionDesignator.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/SqlKeyText.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/TreeViewRules.h"
#include "tree/ui/frmTreeView.h"

namespace {

// A null recordset, one at its end and a missing field all give an empty string, so the handlers
// below can compare the result without checking first.
QString ItemText(const RecordsetPtr& items, const QString& field)
{
    return items && !ddrs::AtEnd(items) && ddrs::HasField(items, field) ? ddrs::Text(items, field) : QString();
}

}  // namespace

// Meant to run once per record editor: these are lambda connections, which Qt cannot recognise as
// duplicates, so a second call would make each handler run twice.
void frmTreeView::ConnectRecordEditorEvents()
{
    ctlRecordEditor* ed = m_ctlRecordEditor;
    connect(ed, &ctlRecordEditor::ResetClicked, this, [this](const QString&, const RecordsetPtr&, const RecordsetPtr& items) {
        // Every node that shows the record takes the label of the values put back.
        QString table = ItemText(items, QStringLiteral("TableName"));
        if (table.isEmpty())
            table = m_ctlRecordEditor->DataRecordTableName();  // no item is current
        // Table and key together identify the record, so the loop also relabels nodes elsewhere in
        // the tree that show the same one, not just the current row.
        const QString key = GetNodeSqlKey(CurrentRow());
        for (int row = 0; row < m_grdTree->Rows(); ++row)
            if (IsNodeTableAndKey(row, table, key))
                RefreshNodeLabel(row, GetNodeEntity(row), m_ctlRecordEditor->DataRecord());
    });
    connect(ed, &ctlRecordEditor::BeforeControlShow, this,
            [this](const QString& entity, QWidget* control, const RecordsetPtr& record, const RecordsetPtr& items) {
                // Only the EmDes field of these two entities goes further. The flag then separates
                // them, because a Sensitivity record gives the box less to work with.
                const bool designator = entity == QLatin1String("Emission Designator");
                if (!control || (!designator && entity != QLatin1String("Sensitivity")) ||
                    ItemText(items, QStringLiteral("FieldName")).compare(QLatin1String("EmDes"), Qt::CaseInsensitive) != 0)
                    return;
                const int row = CurrentRow();
                // Both properties are set on the control itself, before the search for the box, so
                // a control that holds no ctlEmissionDesignator still carries them.
                control->setProperty("TxRadar", IsRadarTransmitterNode(row));
                control->setProperty("DisallowedEmissionDesignators", GetDisallowedEmissionDesignators(row));
                // The control may be the designator box or merely contain it, so the cast is tried
                // first and the children are searched after.
                auto* box = qobject_cast<ctlEmissionDesignator*>(control);
                if (!box)
                    box = control->findChild<ctlEmissionDesignator*>();
                if (!box)
                    return;
                box->setDD_Dsp(m_DD_Dsp);
                // For Sensitivity the entity, table and record are set to empty values rather than
                // skipped, so nothing from an earlier Emission Designator showing stays in the
                // box.
                box->setEntity(designator ? entity : QString());
                box->setTableName(designator ? ItemText(items, QStringLiteral("TableName")) : QString());
                box->setDataRecord(designator ? QVariant::fromValue(record) : QVariant());
            });
    connect(ed, &ctlRecordEditor::DbPickListModified, this,
            [](const QString&, const RecordsetPtr& row, const RecordsetPtr& items) {
                // A manufacturer entered in the tree gets the code of one not yet coded; a row
                // that has a code keeps it.
                if (ItemText(items, QStringLiteral("DbPickListRef")) != QLatin1String("ManufacturerPickList") || !row ||
                    !ddrs::HasField(row, QStringLiteral("code")) || row->EditMode() != db::adEditAdd)
                    return;
                // Null, empty and blank text all count as not yet coded.
                const Variant code = ddrs::Value(row, QStringLiteral("code"));
                if (IsNull(code) || IsEmpty(code) || CStr(code).trimmed().isEmpty())
                    ddrs::FieldOf(row, QStringLiteral("code")).SetValue(Variant(QStringLiteral("XXX")));
            });
    // The signal covers the whole application, hence the test of both widgets. Passing this as
    // context ends the connection when the window is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The Edit menu's copy, cut and paste serve the record editor while it has the focus.
        const auto inside = [this](QWidget* w) { return w && (w == m_ctlRecordEditor || m_ctlRecordEditor->isAncestorOf(w)); };
        // Acts only when the focus enters the editor from outside; a move between two of its own
        // controls changes nothing.
        if (!m_ActionMgr || !inside(now) || inside(old))
            return;
        for (const char* a : {"EditCopy", "EditCut", "EditPaste"})
            m_ActionMgr->EnableAction(QLatin1String(a));
    });
}

// Climbs a fixed number of parents to the transmitter and reads its TXRadarComm. From a Modulation
// node, 3 steps pass through the emission designator and the frequency to reach the transmitter.
bool frmTreeView::IsRadarTransmitterNode(int row)
{
    int steps = -1;
    const QString entity = GetNodeEntity(row);
    if (entity == QLatin1String("Modulation"))
        steps = 3;
    else if (entity == QLatin1String("Emission Designator"))
        steps = 2;
    else if (entity == QLatin1String("Frequency"))
        steps = 1;
    else if (entity == QLatin1String("Transmitter"))
        steps = 0;
    else if (entity == QLatin1String("Sensitivity"))
        return false;  // a receiver's: no transmitter above it
    // Still -1 means the entity is none of those listed. That beeps, as an invalid row does, while
    // Sensitivity has already returned quietly.
    if (steps < 0 || !IsValidNode(row)) {
        QApplication::beep();
        return false;
    }
    int tx = row;
    for (int i = 0; i < steps && IsValidNode(tx); ++i)
        tx = GetParentNode(tx);
    if (!IsValidNode(tx))
        return false;
    QString table;
    RecordsetPtr rs = OpenNodeRecordset(tx, false, table);
    // Only an exact capital R counts as radar; no record or no such field gives false.
    const bool radar = rs && !ddrs::AtEnd(rs) && ddrs::HasField(rs, QStringLiteral("TXRadarComm")) &&
                       ddrs::Text(rs, QStringLiteral("TXRadarComm")) == QLatin1String("R");
    ddrs::Close(rs);
    return radar;
}

// Lists the designators already used by the other records under the same parent frequency, joined
// with a bar: two records holding A and B give A|B. An empty result disallows nothing.
QString frmTreeView::GetDisallowedEmissionDesignators(int row)
{
    const int parent = GetParentNode(row);
    const QString parentEntity = GetNodeEntity(parent);
    QString table;
    if (parentEntity == QLatin1String("Frequency"))
        table = QStringLiteral("TXEmDes");
    else if (parentEntity == QLatin1String("RxFrequency"))
        table = QStringLiteral("Sensitivity");
    if (table.isEmpty() || !m_DD_Dsp) {
        QApplication::beep();
        return QString();
    }
    QString condition;
    try {
        // The parent's key is applied to the child table, which selects all the records under that
        // frequency. The node's own record is then excluded, or its present designator would count
        // as taken; a node with no key yet has nothing to exclude.
        condition = m_DD_Dsp->CheckedTableKey(table, GetNodeSqlKey(parent), m_Connection);
        if (!GetNodeSqlKey(row).isEmpty())
            condition += QStringLiteral(" and not (") + m_DD_Dsp->CheckedTableKey(table, GetNodeSqlKey(row), m_Connection) +
                         QStringLiteral(")");
    } catch (...) {
        // A key that cannot be turned into a condition gives an empty list, without the beep.
        return QString();
    }
    QStringList used;
    RecordsetPtr rs = ddrs::OpenReadOnly(m_Connection, QStringLiteral("select EmDes from ") + table +
                                                           QStringLiteral(" where ") + condition);
    for (; rs && !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        used << ddrs::Text(rs, QStringLiteral("EmDes"));
    ddrs::Close(rs);
    return used.join(QLatin1Char('|'));
}

// Leaves the caption as it is until the dictionary, the root entity and the record key are all
// set.
void frmTreeView::UpdateCaption()
{
    if (!m_DD_Dsp || m_RootEntity.isEmpty() || m_LogicalRecordSqlKey.isEmpty())
        return;
    // The mapped entity serves only to find the logical record name for the key conversion.
    const QString entity = TreeViewRules::MapRootEntity(m_RootEntity);
    const QString lr = m_DD_Dsp->EntityToLogicalRecordName(entity);
    const QString sqlId = m_DD_Dsp->ConvertLogicalRecordSqlKeyToSqlId(m_LogicalRecordSqlKey, lr, m_Connection);
    // The caption names the root entity itself ("Antenna", "Location").
    const QString caption = QStringLiteral("Tree View [") + m_RootEntity + QStringLiteral("] ") +
                            m_DD_Dsp->SqlIdToDisplayId(sqlkey::WithBooleansAsWords(sqlId));
    setWindowTitle(caption);
    if (QMdiSubWindow* sub = SubWindow())
        sub->setWindowTitle(caption);
    if (m_FormMgr)
        m_FormMgr->UpdateMenuCaption(this);
}
