// frmTreeView: the tree's commands from the command bus, node deletion, node menus and keys, the
// node clipboard with drag and drop, references between certifications, the diagram's events and
// the compliance results pane.
#include <QApplication>
#include <QMimeData>
#include <QSplitter>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/clsClipboard.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ReferencedCert.h"
#include "tree/TreeClipboard.h"
#include "tree/TreeCommands.h"
#include "tree/TreeDeepCopy.h"
#include "tree/TreeDelete.h"
#include "tree/TreeLink.h"
#include "tree/TreeNodeMenu.h"
#include "tree/ui/CompliancePane.h"
#include "tree/ui/DiagramPane.h"
#include "tree/ui/frmTreeView.h"

#include "curves/ui/CurveEditor.h"
#include "shared/modKavloUtilities.h"
#include "platform/core/MissingService.h"
#include "platform/db/DbError.h"

// State behind the tree's commands, made once per window by SetupCommands. deleteServices and
// linkServices start out pointing at members of the same object, so a copied or moved CommandState
// would point into the old one; it is held through a shared pointer and stays in place.
struct frmTreeView::CommandState
{
    clsClipboard clipboard;
    qint16 format = 0;
    TreeDeleteServices defaultDelete;
    TreeDeleteServices* deleteServices = &defaultDelete;
    TreeLinkServices defaultLink;
    TreeLinkServices* linkServices = &defaultLink;
    // Left empty, it makes Paste copy with TreeDeepCopy.
    TreeCopyEngine copyEngine;
    // The row under the pointer when a button went down, recorded before the press is handled. The
    // menu click and the start of a drag both read it; -1 until the first press.
    int mouseDownRow = -1;
    int pointer = 0;            // the grid's pointer after the last mouse move was handled
    bool treeActive = true;     // the tree grid is the window's active control
    bool diagramActive = false;
    // True while OLEDrag runs, so that mouse moves arriving meanwhile do not start a second drag.
    bool dragging = false;
    CompliancePane* pane = nullptr;
    // Null whenever the tree grid sits in its usual place; LayoutComplianceResults and
    // ShowCompliance test it to know which layout is on.
    QSplitter* complianceSplitter = nullptr;
    // The last query of the pane. NodeHasFindings, ShowNodeFindings and ShowFirstFinding change
    // the filter of this one recordset, so none of them may rely on the filter it finds.
    RecordsetPtr findings;
};

namespace {

const QString kBlueLabel = QStringLiteral("blue");
constexpr qint32 kBlue = 0xFF0000;  // red 0, green 0, blue 255 as the grid's colours are written

QString TextOfField(const RecordsetPtr& rs, const QString& field)
{
    return ddrs::HasField(rs, field) ? ddrs::Text(rs, field) : QString();
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------

void frmTreeView::SetupCommands()
{
    // Runs once. Methods that need the state call it first, and without this test each call would
    // connect every handler again.
    if (m_commands)
        return;
    m_commands = std::make_shared<CommandState>();
    m_commands->format = m_commands->clipboard.RegisterClipboardFormat(TreeClipboard::FormatName());
    FlexGrid* grid = m_grdTree;
    grid->SetOLEDropMode(1);
    // Keys used here are zeroed so that the grid does not act on them as well; the default case
    // leaves code alone and the grid moves the selection.
    connect(grid, &FlexGrid::KeyDown, this, [this](int& code, int shift) {
        using TreeNodeMenu::KeyTarget;
        // The shift mask is taken apart bit by bit: a mask of 5 sets the first and third flag and
        // leaves the second clear.
        const KeyTarget t = TreeNodeMenu::KeyEffect(TreeNodeMenu::QtKeyOf(code), shift & 1, shift & 2, shift & 4);
        const int current = CurrentRow();
        switch (t) {
        case KeyTarget::Copy:
        case KeyTarget::Cut:
            code = 0;
            // A failed copy or cut beeps. After a good one the open edits are stored, and the node
            // is clicked again only if storing was not refused.
            if (!(t == KeyTarget::Copy ? Copy(false, current) : Cut(current)))
                QApplication::beep();
            else if (IsValidNode(current) && StoreCurrentEditor())
                DoNodeClick(current, colLabel, true);   // the node copied stays the selected one
            UpdateClipboardActions();
            break;
        case KeyTarget::Paste:
            code = 0;
            if (!Paste(current))
                QApplication::beep();
            break;
        case KeyTarget::MenuArrow:
        case KeyTarget::MenuKey:
            if (IsValidNode(current)) {
                code = 0;
                // A refusal to store keeps the menu shut, though the key has been used up.
                if (!StoreCurrentEditor())
                    break;
                // The node is selected again first, as a click on its menu mark selects it:
                // Alt+Down, Insert and Delete let a dialog node open its dialog, the menu key not.
                DoNodeClick(current, colMenuArrow, t == KeyTarget::MenuKey);
                if (IsValidNode(current))
                    ShowNodeMenu(current, true);
            }
            break;
        default:
            break;  // moving through the tree is the grid's own
        }
    });
    connect(grid, &FlexGrid::BeforeMouseDown, this,
            [this](int, int, double, double, bool&) { m_commands->mouseDownRow = m_grdTree->MouseRow(); });
    connect(grid, &FlexGrid::MouseDown, this, [this](int button, int, double, double) {
        m_commands->treeActive = true;
        m_commands->diagramActive = false;
        const int row = m_commands->mouseDownRow;
        // The right button's selection and menu are the tree's mouse handling.
        if (button == 1 && IsValidNode(row) && m_grdTree->MouseCol() == colMenuArrow) {
            ShowNodeMenu(row);
        }
    });
    connect(grid, &FlexGrid::MouseMove, this, [this](int button, int, double, double) {
        // A drag starts when the left button, pressed where the pointer showed the hand (over a
        // copyable node, set by the tree's own mouse handling before this), leaves that row.
        const bool handShown = m_commands->pointer == FlexGrid::PointerHand;
        // Updated after handShown was taken: the test needs the pointer as the previous move left
        // it, since on leaving the row it may already have changed.
        m_commands->pointer = m_grdTree->MousePointer();
        if (!m_AllowDragAndDrop || button != 1 || m_commands->dragging || !handShown)
            return;
        const int from = m_commands->mouseDownRow;
        const int over = m_grdTree->MouseRow();
        // Pressed on row 7, moves within row 7 return here, and the first move over row 8 can
        // start the drag.
        if (over == from || !IsValidNode(from) || !IsCopyable(from))
            return;
        m_commands->dragging = true;
        m_grdTree->OLEDrag();
        m_commands->dragging = false;
        m_commands->pointer = m_grdTree->MousePointer();
    });
    connect(grid, &FlexGrid::OLEStartDrag, this, [this](QMimeData* data, int& allowed) {
        // The node travels through the clipboard; the drag's data only marks it as ours. A drag
        // never cuts.
        allowed = Copy(false, m_commands->mouseDownRow) ? 1 : 0;
        if (allowed)
            data->setData(QStringLiteral("application/x-kavlo-tree-node"), QByteArray("1"));
    });
    connect(grid, &FlexGrid::OLEDragOver, this, [this](const QMimeData*, int& effect, int, int, double, double, int) {
        m_commands->treeActive = true;
        effect = IsPasteable(m_grdTree->MouseRow()) ? 1 : 0;
    });
    connect(grid, &FlexGrid::OLEDragDrop, this, [this](const QMimeData*, int& effect, int, int, double, double) {
        m_commands->treeActive = true;
        Paste(m_grdTree->MouseRow());
        // Paste does any deletion of a source itself, so the drag source is told that nothing was
        // moved.
        effect = 0;
    });
    connect(grid, &FlexGrid::GotFocus, this, [this] {
        m_commands->treeActive = true;
        m_commands->diagramActive = false;
        UpdateClipboardActions();
    });
    connect(grid, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { UpdateClipboardActions(); });
    // Another control of the window taking the focus ends the tree's clipboard commands; the
    // diagram taking it ends them on the menus too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        // Focus going to another window, a dialog or nowhere leaves the flags as they are, so the
        // tree's commands still apply when it comes back.
        if (!now || !isAncestorOf(now))
            return;
        const auto inDiagram = [this](QWidget* w) { return w && m_diagram && (w == m_diagram || m_diagram->isAncestorOf(w)); };
        if (inDiagram(now)) {
            if (!inDiagram(before))
                DiagramGotFocus();
            return;
        }
        const bool tree = now == m_grdTree || m_grdTree->isAncestorOf(now);
        // With a control outside the tree focused this becomes false, and IsCopyable and Paste
        // then refuse.
        m_commands->treeActive = tree;
        m_commands->diagramActive = false;
    });

    // The pane exists from the start but hidden; LayoutComplianceResults puts it under the tree
    // when there are findings to show.
    m_commands->pane = TreeCompliance::MakePane(this);
    m_commands->pane->setObjectName(QStringLiteral("ctlComplianceResults"));
    m_commands->pane->hide();
    m_commands->pane->SetBackColor(m_grdTree->BackColor());
    CompliancePane* pane = m_commands->pane;
    connect(pane, &CompliancePane::CloseClick, this, [this] { ShowCompliance(false); });
    // A finding's limit curves over the curve being edited.
    connect(pane, &CompliancePane::ComplianceCheckSelected, this, [this](qint32 id) { CurveComplianceSelected(id); });
    connect(pane, &CompliancePane::ComplianceCheckUnselected, this, [this] { CurveComplianceUnselected(); });
    // Runs after the connection made above, as Qt calls slots in the order they were connected:
    // the pane is closed first, then the curve lets go of the finding.
    connect(pane, &CompliancePane::CloseClick, this, [this] { CurveComplianceUnselected(); });
    connect(pane, &CompliancePane::GotFocus, this, [this] {
        if (m_ActionMgr)
            for (const char* a : {"EditCopy", "EditCut", "EditPaste"})
                m_ActionMgr->DisableAction(QLatin1String(a));
    });
    // Next and Prev share this walk. It goes from the current node in the given direction to the
    // first label in italics, which is how a node with findings is marked, and clicks it. Pending
    // edits must be stored first, or the step is not made.
    auto step = [this](bool forward) {
        if (!StoreCurrentEditor())
            return;
        const int r = CurrentRow();
        // Without a current node the walk starts at row 0 in either direction; ShowFirstFinding
        // relies on this after clearing the selection.
        int row = IsValidNode(r) ? (forward ? GetNextNode(r, true) : GetPreviousNode(r, true)) : 0;
        while (IsValidNode(row)) {
            if (CBool(m_grdTree->Cell(FlexGrid::CellFontItalic, row, colLabel))) {
                DoNodeClick(row, colLabel, true);
                return;
            }
            row = forward ? GetNextNode(row, true) : GetPreviousNode(row, true);
        }
        Dialogs().MsgBox(forward ? QStringLiteral("Bottom of tree.") : QStringLiteral("Top of tree."), vbOKOnly);
    };
    connect(pane, &CompliancePane::NextClick, this, [step] { step(true); });
    connect(pane, &CompliancePane::PrevClick, this, [step] { step(false); });
    connect(pane, &CompliancePane::EditComplianceCheck, this, [this](qint32 id) {
        if (id == 0 || !StoreCurrentEditor())
            return;
        // The editor is a function that may not have been set; the command then reports a missing
        // service instead of calling an empty function.
        if (!TreeCompliance::CheckEditor()) {
            MissingService::Report(QStringLiteral("TreeCompliance::CheckEditor"));
            return;
        }
        // The findings shown stay those of the last run.
        TreeCompliance::CheckEditor()({m_Connection, m_DD_Dsp, m_AccessRights, id,
                                       m_commands->pane->LogicalRecordName(),
                                       m_commands->pane->LogicalRecordSqlKey(), this});
    });
}

void frmTreeView::SetDeleteServices(TreeDeleteServices* services)
{
    SetupCommands();
    // Null restores the built-in services. The object is not copied or owned here, so it must
    // outlive its use by this tree.
    m_commands->deleteServices = services ? services : &m_commands->defaultDelete;
}

void frmTreeView::SetLinkServices(TreeLinkServices* services)
{
    SetupCommands();
    m_commands->linkServices = services ? services : &m_commands->defaultLink;
}

void frmTreeView::SetCopyEngine(TreeCopyEngine engine)
{
    SetupCommands();
    m_commands->copyEngine = std::move(engine);
}

// ---- Commands -------------------------------------------------------------------------------

namespace {

// The rules of the current node are checked again before a command writes anything. A command
// that changes only the rows that put the node's record under its parent (the replacement of a
// station's equipment) is judged by the parent's record, as removing the node is.
bool GuardCurrentNode(frmTreeView& w, const QString& entity, bool parentsRows = false)
{
    // Tells the user why and returns false when the change is not allowed. Without a current node
    // or a dictionary it returns false silently.
    const int row = w.CurrentRow();
    if (!w.IsValidNode(row) || !w.DD_Dsp())
        return false;
    // A node without a parent logical record falls back to its own record, even when the parent's
    // rows were asked for.
    const bool parent = parentsRows && !w.GetNodeParentLogicalRecordName(row).isEmpty();
    const QString book = parent ? w.GetNodeParentLogicalRecordName(row) : w.GetNodeLogicalRecordName(row);
    const QString bookKey = parent ? w.GetNodeParentLogicalRecordSqlKey(row) : w.GetNodeLogicalRecordSqlKey(row);
    QString refusal;
    if (TreeDelete::MayChange(*w.DD_Dsp(), w.Connection(), w.AccessRights(),
                              entity.isEmpty() ? w.GetNodeEntity(row) : entity, book, bookKey, refusal))
        return true;
    Dialogs().MsgBox(refusal, vbExclamation);
    return false;
}

}  // namespace

namespace {

// The station's equipment commands and the test case's certification; False for a command
// that is not one of them.
bool RunAddProcedure(frmTreeView& w, const QString& action)
{
    // Maps each action to the kind that TreeEquipment::KindOf understands. ByAntennaType is the
    // one that makes AddNewEquipment ask for an antenna type first.
    static const QHash<QString, QString> newEquipment = {
        {QStringLiteral("StationAddTxNew"), QStringLiteral("Transmitter")},
        {QStringLiteral("StationAddRxNew"), QStringLiteral("Receiver")},
        {QStringLiteral("StationAddAntAperture"), QStringLiteral("Aperture")},
        {QStringLiteral("StationAddAntLinear"), QStringLiteral("Linear")},
        {QStringLiteral("StationAddAntPhasedArray"), QStringLiteral("PhasedArray")},
        {QStringLiteral("StationAddAntByAntTypeCode"), QStringLiteral("ByAntennaType")},
    };
    // The flag beside the entity is AddExistingRecord's fromMap: StationAddLocationFromMap picks
    // on the map, the other four from a list.
    static const QHash<QString, QPair<QString, bool>> existing = {
        {QStringLiteral("StationAddTxExisting"), {QStringLiteral("Transmitter"), false}},
        {QStringLiteral("StationAddRxExisting"), {QStringLiteral("Receiver"), false}},
        {QStringLiteral("StationAddAntExisting"), {QStringLiteral("Antenna"), false}},
        {QStringLiteral("StationAddLocationExisting"), {QStringLiteral("Station Location"), false}},
        {QStringLiteral("StationAddLocationFromMap"), {QStringLiteral("Station Location"), true}},
    };
    // True means that the action was recognised, not that anything was added: a cancelled dialog
    // or a refused right also ends in true.
    if (const auto kind = newEquipment.constFind(action); kind != newEquipment.constEnd()) {
        w.AddNewEquipment(*kind);
        return true;
    }
    if (const auto e = existing.constFind(action); e != existing.constEnd()) {
        w.AddExistingRecord(e->first, e->second);
        return true;
    }
    if (action == QLatin1String("TestCaseCertification")) {
        w.ReplaceTestCaseCertification();
        return true;
    }
    if (action == QLatin1String("TransmitterReplace") || action == QLatin1String("ReceiverReplace") ||
        action == QLatin1String("AntennaReplace")) {
        w.ReplaceNodeEquipment(w.CurrentRow());
        return true;
    }
    static const QHash<QString, void (frmTreeView::*)()> structure = {
        {QStringLiteral("LinksAdd"), &frmTreeView::AddLink},
        {QStringLiteral("CertificationAddStationExisting"), &frmTreeView::AddExistingStation},
        {QStringLiteral("LinkEdit"), &frmTreeView::EditLink},
        {QStringLiteral("LinkView"), &frmTreeView::ViewLink},
        {QStringLiteral("LinkDelete"), &frmTreeView::DeleteLink},
        {QStringLiteral("StationGeneric"), &frmTreeView::ToggleGenericStation},
    };
    // The iterator is dereferenced first to get the pointer to member, which is then called on w;
    // the six actions here take no arguments.
    if (const auto run = structure.constFind(action); run != structure.constEnd()) {
        (w.**run)();
        return true;
    }
    if (action == QLatin1String("TransmitterAddMultipleHarmonics")) {
        w.AddMultipleHarmonics(w.CurrentRow());
        return true;
    }
    if (action == QLatin1String("TrunkingAddMultipleAssignments")) {
        w.AddMultipleTrunkingAssignments();
        return true;
    }
    if (action == QLatin1String("LocationInfoAddNew")) {
        w.AddStageLocation(false, false, QStringLiteral("LocationType"), QStringLiteral("C"));
        return true;
    }
    if (action == QLatin1String("LocationInfoAddFromMap")) {
        w.AddStageLocation(true, true, QString(), QString());
        return true;
    }
    if (action == QLatin1String("LocationInfoGetExisting")) {
        w.AddStageLocation(true, false, QString(), QString());
        return true;
    }
    if (action == QLatin1String("CertificationAddStationNew") ||
        action == QLatin1String("CertificationAddStationRepeater")) {
        w.AddStation(action.endsWith(QLatin1String("Repeater")));
        return true;
    }
    return false;
}

void RunTreeCommand(frmTreeView& w, const TreeCommands::Command& c)
{
    using TreeCommands::Kind;
    const int row = w.CurrentRow();
    switch (c.kind) {
    case Kind::AddOnce: {
        const int cert = w.FindNodeByEntity(QStringLiteral("Certification"));
        if (!w.IsValidNode(cert))
            return;
        // The certification's own key is used as the condition on the command's table, so an
        // existing row there stops the second add with the command's message.
        if (modAdoUtilities::RecordExists(w.Connection(), c.table, w.GetNodeSqlKey(cert))) {
            Dialogs().MsgBox(c.message, vbExclamation | vbOKOnly);
            return;
        }
        // The certification is made current first, because GuardCurrentNode and
        // AddChildNodeToCurrent both work from the current row.
        w.SelectNode(cert, -1);
        // The tree's Add commands make a blank record for the user to fill in or abandon: its
        // stamp waits until it is kept.
        if (GuardCurrentNode(w, c.entity))
            w.AddChildNodeToCurrent(c.entity, QString(), QString(), QString(), 99, true);
        return;
    }
    case Kind::AddChild:
        if (GuardCurrentNode(w, c.entity))
            w.AddChildNodeToCurrent(c.entity, QString(), c.fieldNames,
                                    IsEmpty(c.fieldValues) ? QString() : CStr(c.fieldValues), 99, true);
        return;
    case Kind::Delete:
        // Removes the join row where the node has one, so a shared record stays and just its link
        // goes. StationDelete below passes false and deletes the station's own record.
        w.DeleteNode(row, true);
        return;
    case Kind::StationDelete:
        if (!w.IsValidNode(row))
            return;
        if (Dialogs().MsgBox(QStringLiteral("Are you sure you want to delete this station and all related data?"),
                             vbQuestion | vbYesNo, QStringLiteral("Delete Station")) == vbYes)
            w.DeleteNode(row, false);
        return;
    case Kind::StationRename:
        if (w.RecordEditor() && w.RecordEditor()->isVisible())
            w.RecordEditor()->setFocus();
        return;
    case Kind::ShowReferenced:
        w.ShowReferencedCert();
        return;
    case Kind::AddExistingReference:
        w.AddExistingReference();
        return;
    case Kind::LinksSummary:
        w.ShowLinksSummary();
        return;
    case Kind::AttachmentView:
        if (w.RecordEditor() && w.RecordEditor()->isVisible())
            w.RecordEditor()->Browse(QStringLiteral("FileName"));
        return;
    case Kind::Procedure: {
        const bool replace = c.action == QLatin1String("TransmitterReplace") ||
                             c.action == QLatin1String("ReceiverReplace") || c.action == QLatin1String("AntennaReplace");
        // Just the procedures marked as adding are tested here; the three replacements are judged
        // by the parent's record.
        if (c.adds && !GuardCurrentNode(w, QString(), replace))
            return;
        // A command listed without a procedure is reported by name rather than dropped in silence.
        if (!RunAddProcedure(w, c.action))
            MissingService::Report(QStringLiteral("the procedure of the tree command ") + c.action);
        return;
    }
    }
}

}  // namespace

void frmTreeView::HandleCommandAction(const clsAction& action)
{
    // Three kinds of action arrive here. Tree commands run when the action has no owner or this
    // window owns it, FileClose and FileSave need this window as owner, and a selection broadcast
    // is heard whoever sent it.
    SetupCommands();
    const QString& name = action.Name;
    const WindowHandle owner = action.Owner();
    const bool mine = owner == Handle();
    if (owner == 0 || mine) {
        if (const TreeCommands::Command* command = TreeCommands::Find(name)) {
            // The pending edits first; a refusal has told the user already.
            if (!StoreChanges())
                return;
            // A guarded pointer: if the command destroys the focused control it becomes null, and
            // GiveFocusBack can then put the keys on the tree.
            const QPointer<QWidget> focus = window()->focusWidget();
            const QString entity = m_SelectedEntity, key = m_SelectedSqlKey;
            RunTreeCommand(*this, *command);
            GiveFocusBack(focus, entity != m_SelectedEntity || key != m_SelectedSqlKey);
        }
    }
    if (mine) {
        if (name == QLatin1String("FileClose") && m_FormMgr) {
            ManagedForm* self = this;
            // Returns straight away, as the window may be gone once CloseForm has run.
            m_FormMgr->CloseForm(self, false);
            return;
        }
        if (name == QLatin1String("FileSave")) {
            // Nothing of a record another program deleted can be stored: say so, not nothing.
            m_goneSaid = false;
            if (!RecordGone())
                Validate();
        }
    }
    if (name == QLatin1String("BroadcastSelectedEntityChange")) {
        const QString record = CStr(action.Info1);
        // The window listens for its own record; a test case also listens for the record shown in
        // row 2.
        const bool concerns =
            record == m_LogicalRecordSqlKey ||
            (m_LogicalRecordName == QLatin1String("TestCase") && IsValidNode(2) && record == GetNodeSqlKey(2));
        if (concerns) {
            // Empty or Null clears the selection, and HighlightNodes with an empty entity then
            // removes the marks.
            m_SelectedEntity = IsEmpty(action.Info2) || IsNull(action.Info2) ? QString() : CStr(action.Info2);
            m_SelectedSqlKey = IsEmpty(action.Info3) || IsNull(action.Info3) ? QString() : CStr(action.Info3);
            HighlightNodes(m_SelectedEntity, m_SelectedSqlKey);
        }
        // The diagram marks what was announced for its certification, and nothing else.
        if (m_diagram && !m_diagramCertKey.isEmpty() && record == m_diagramCertKey)
            m_diagram->FollowSelection(IsEmpty(action.Info2) || IsNull(action.Info2) ? QString() : CStr(action.Info2),
                                       IsEmpty(action.Info3) || IsNull(action.Info3) ? QString() : CStr(action.Info3));
    }
}

// Called after each tree command. The early returns leave the keys where they are; the tree takes
// them only if this window is in front and either the selected record changed or the former
// control lost them.
void frmTreeView::GiveFocusBack(const QPointer<QWidget>& before, bool nodeChanged)
{
    // The window was closed, or another came to the front (a query window the command opened).
    if (!m_FormMgr || m_FormMgr->CurrentForm() != this || !isVisible())
        return;
    QWidget* main = window();
    // Another window (one the command left open, the map) has the keys.
    if (QWidget* active = QApplication::activeWindow(); active && active != main && active->isVisible())
        return;
    // The node the user was on is still current, and so is the control: the keys go on there.
    if (!nodeChanged && before && before->isVisible() && before->isEnabled() && main->focusWidget() == before)
        return;
    // The tree, on the node the command made current (or left current, when the control the
    // keys were on went with what the command changed), takes the keys.
    m_grdTree->setFocus(Qt::OtherFocusReason);
}

// Colours the labels that show the record and sets the others back to the grid's own colour, so an
// earlier mark needs no separate clearing. Returns whether a row was marked.
bool frmTreeView::HighlightNodes(const QString& entity, const QString& sqlKey)
{
    bool marked = false;
    const int rows = m_grdTree->Rows();
    for (int row = m_grdTree->FixedRows(); row < rows; ++row) {
        const bool hit = !entity.isEmpty() && IsNodeEntityAndKey(row, entity, sqlKey);
        m_grdTree->SetCell(FlexGrid::CellForeColor, row, colLabel, Variant(hit ? kBlue : m_grdTree->ForeColor()));
        marked = marked || hit;
    }
    return marked;
}

// True when there is at least one complete link. With 3 links of which 1 is complete the user is
// warned and the answer is true; with none of 3 complete the warning comes too but the answer is
// false; without links there is a message and false.
bool frmTreeView::CheckLinksComplete()
{
    const int cert = FindNodeByEntity(QStringLiteral("Certification"));
    // Expanded first, because the Links node can be found only once the certification's children
    // are loaded.
    if (IsValidNode(cert))
        ExpandNode(cert);
    const int links = IsValidNode(cert) ? FindNodeByEntity(QStringLiteral("Links")) : -1;
    if (!IsValidNode(links))
        return false;
    const TreeCommands::LinkCheck check = TreeCommands::CheckLinks(m_Connection, GetNodeSqlKey(links));
    if (check.links == 0) {
        Dialogs().MsgBox(TreeCommands::NoLinksMessage(), vbInformation);
        return false;
    }
    if (check.complete < check.links)
        Dialogs().MsgBox(TreeCommands::IncompleteLinksWarning(), vbExclamation | vbOKOnly);
    return check.complete > 0;
}

// The usual form, with the stamp switched on; DeleteAbandonedNode is what switches it off.
bool frmTreeView::DeleteNode(int row, bool useJoinRow) { return DeleteNode(row, useJoinRow, true); }

// Builds a request from the row and hands it to TreeDelete. The row itself is not removed here,
// and the caller must expect row numbers to have changed once this returns true.
bool frmTreeView::DeleteNode(int row, bool useJoinRow, bool stamp)
{
    SetupCommands();
    if (!IsValidNode(row) || !m_DD_Dsp)
        return false;
    TreeDeleteRequest r;
    r.dd = m_DD_Dsp;
    r.connection = m_Connection;
    r.accessRights = m_AccessRights;
    r.actionMgr = m_ActionMgr;
    r.entity = GetNodeEntity(row);
    r.logicalRecordName = GetNodeLogicalRecordName(row);
    r.logicalRecordSqlKey = GetNodeLogicalRecordSqlKey(row);
    r.parentLogicalRecordName = GetNodeParentLogicalRecordName(row);
    if (!r.parentLogicalRecordName.isEmpty())
        r.parentLogicalRecordSqlKey = GetNodeParentLogicalRecordSqlKey(row);
    // Table and key come from the same side. With a join table and useJoinRow set they name the
    // linking row; otherwise they name the record itself, which is then deleted.
    const bool join = useJoinRow && !GetNodeJoinTableName(row).isEmpty();
    r.tableName = join ? GetNodeJoinTableName(row) : GetNodeTableName(row);
    r.sqlKey = join ? GetNodeJoinSqlKey(row) : GetNodeSqlKey(row);
    if (r.sqlKey.isEmpty())
        return false;
    r.stamp = stamp;
    if (!TreeDelete::DeleteRecordAndDependants(r, *m_commands->deleteServices))
        return false;
    emit DataChanged();
    return true;
}

bool frmTreeView::DeleteAbandonedNode(int row)
{
    // Added and abandoned before anything was stamped: nothing of it is left, not even a stamp.
    const QString key = PendingStampKey(GetNodeEntity(row), GetNodeSqlKey(row));
    // Both entries are taken out before the deletion, while the row still tells the entity and
    // key. A stamp that was still waiting means the add was not stamped, so the deletion is made
    // without one.
    const bool pending = m_pendingStamps.remove(key) > 0;
    const QString stageKey = m_stagesMadeFor.take(key);
    if (!DeleteNode(row, false, !pending))
        return false;
    // The stage made for it goes with it, unless another location came under it meanwhile.
    const int stage = stageKey.isEmpty() ? -1 : FindNode(QStringLiteral("Certification Stage"), stageKey);
    // The tree and the table are both asked, as a stage's locations may not have been loaded as
    // nodes.
    if (IsValidNode(stage) && !IsValidNode(GetFirstChildNode(stage)) &&
        !modAdoUtilities::RecordExists(m_Connection, QStringLiteral("StageLocation"), stageKey))
        DeleteNode(stage, true, !pending);
    return true;
}

// ---- Node menus -----------------------------------------------------------------------------

QString frmTreeView::GetNodeMenuName(int row)
{
    // Empty means the node has no menu: no entity on the row, no dictionary, no entity row or no
    // MenuName in it.
    const QString entity = GetNodeEntity(row);
    if (entity.isEmpty() || !m_DD_Dsp)
        return QString();
    RecordsetPtr info = m_DD_Dsp->GetEntityInfo(entity, true);
    const QString menu = ddrs::NoRows(info) ? QString() : TextOfField(info, QStringLiteral("MenuName"));
    ddrs::Close(info);
    return menu;
}

bool frmTreeView::PrepareNodeMenu(int row, QString& menuName, bool setStates)
{
    return PrepareNodeMenu(row, menuName, setStates, GetParentNode(row));
}

// Works out what the node's menu may offer and returns whether it is usable. With setStates false
// the action manager is left alone, so the call is a plain question.
bool frmTreeView::PrepareNodeMenu(int row, QString& menuName, bool setStates, int parent)
{
    menuName = GetNodeMenuName(row);
    if (menuName.isEmpty())
        return false;
    TreeNodeMenu::NodeFacts facts;
    facts.entity = GetNodeEntity(row);
    facts.menuName = menuName;
    facts.approved = IsNodeApproved(row);
    facts.hasParent = IsValidNode(parent);
    facts.parentApproved = facts.hasParent && IsNodeApproved(parent);
    facts.isCertifier = m_AccessRights && m_AccessRights->IsCertifier();
    facts.rootEntity = m_RootEntity;
    // The record is read only when the states are to be set, or for a Reference, even when the
    // call is just a question.
    if (setStates || facts.entity == QLatin1String("Reference"))
        TreeNodeMenu::ReadRecordFacts(*m_DD_Dsp, m_Connection, GetNodeTableName(row), GetNodeSqlKey(row), facts);
    const TreeNodeMenu::MenuStates states = TreeNodeMenu::Prepare(facts);
    if (setStates && m_ActionMgr)
        TreeNodeMenu::Apply(*m_ActionMgr, menuName, states);
    return states.usable;
}

void frmTreeView::HideNodeMenus()
{
    if (m_ActionMgr && m_DD_Dsp)
        TreeNodeMenu::HideNodeMenus(*m_ActionMgr, *m_DD_Dsp);
}

void frmTreeView::ShowNodeMenu(int row, bool atNode)
{
    // The record's own menu stays on the menu bar beside the node's, as a selection leaves them.
    HideNodeMenus();
    // The steps come in this order: node menus off, window menus back, then the node's own menu; a
    // node whose menu is not usable leaves just the window's.
    ShowWindowMenus();
    PrepareWindowMenu();
    QString menu;
    if (!PrepareNodeMenu(row, menu, true) || !m_ActionMgr)
        return;
    m_ActionMgr->ShowAction(menu);
    auto* host = qobject_cast<QWidget*>(Window());
    if (!atNode || !host) {
        m_ActionMgr->PopupMenu(Window(), menu);
        return;
    }
    // Below the node's label, in twips of the window the menu pops up over.
    const QModelIndex label = m_grdTree->model()->index(row - m_grdTree->FixedRows(), colLabel);
    // Scrolled into view before measuring, since visualRect depends on the scroll position. The
    // model does not count fixed rows: with 1 fixed row, grid row 5 is model row 4.
    m_grdTree->scrollTo(label);
    const QRect cell = m_grdTree->visualRect(label);
    // From the grid's viewport to the screen and back into the host, because the two need not
    // share an origin.
    const QPoint at = host->mapFromGlobal(m_grdTree->viewport()->mapToGlobal(cell.bottomLeft()));
    constexpr int kTwipsPerPixel = 15;
    // A point 40 pixels from the left is passed as 600 twips.
    m_ActionMgr->PopupMenu(Window(), menu, 2, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
}

// ---- Node clipboard -------------------------------------------------------------------------

bool frmTreeView::IsCopyable(int node)
{
    try {
        SetupCommands();
        if (!m_commands->treeActive || !m_DD_Dsp)
            return false;
        // A negative row stands for the current one, here as in Copy, Cut and Paste.
        if (node < 0)
            node = CurrentRow();
        if (!IsValidNode(node))
            return false;
        const QString entity = GetNodeEntity(node);
        const QString lr = m_services->EntityToLogicalRecordName(entity);
        // The node that stands for a whole logical record, recognised by its base table, cannot be
        // copied; what hangs below it can.
        if (GetNodeTableName(node).compare(m_DD_Dsp->LogicalRecordToBaseTablename(lr), Qt::CaseInsensitive) == 0)
            return false;
        if (entity == QLatin1String("Link") || entity == QLatin1String("Coupling") ||
            entity == QLatin1String("Certification Stage"))
            return false;
        RecordsetPtr info = m_DD_Dsp->GetEntityInfo(entity, true);
        // MaxOccurs 0 means no limit and is the one value that allows copying; 1 or Null does not,
        // as a second copy might not be permitted under the parent.
        const bool unlimited = !ddrs::NoRows(info) && !IsNull(ddrs::Value(info, QStringLiteral("MaxOccurs"))) &&
                               CLng(ddrs::Value(info, QStringLiteral("MaxOccurs"))) == 0;
        ddrs::Close(info);
        return unlimited;
    } catch (...) {
        // A failure counts as not copyable, since this runs on each change of row and must not
        // interrupt the user.
        return false;
    }
}

bool frmTreeView::IsCutable(int node)
{
    try {
        if (node < 0)
            node = CurrentRow();
        if (!IsCopyable(node))
            return false;
        const int parent = GetParentNode(node);
        // A cut takes something away from the parent, so the parent must exist and, unless the
        // user is a certifier, must not be approved.
        return IsValidNode(parent) && ((m_AccessRights && m_AccessRights->IsCertifier()) || !IsNodeApproved(parent));
    } catch (...) {
        return false;
    }
}

// The first NodeCellCount cells joined with bars, which is the form Copy splits again for the
// clipboard text.
QString frmTreeView::GetNodeCellsText(int row) const
{
    if (!IsValidNode(row))
        return QString();
    QStringList cells;
    for (int c = 0; c < TreeClipboard::NodeCellCount; ++c)
        cells << NodeCellText(row, c);
    return cells.join(QLatin1Char('|'));
}

// Puts the node's text on the clipboard and changes nothing in the tree or database. With cutIt
// the text is marked, and Paste deletes the source once the copy is made.
bool frmTreeView::Copy(bool cutIt, int sourceNode)
{
    try {
        SetupCommands();
        if (sourceNode < 0)
            sourceNode = CurrentRow();
        if (!IsCopyable(sourceNode))
            return false;
        const QString text = TreeClipboard::NodeText(cutIt, m_LogicalRecordName, m_RootTableName,
                                                     m_LogicalRecordSqlKey, GetNodeCellsText(sourceNode).split('|'));
        return m_commands->clipboard.SetText(text, m_commands->format) != 0;
    } catch (...) {
        return false;
    }
}

// Takes node text made elsewhere and makes the tree the active control, so that Paste accepts it
// even if the focus was elsewhere.
bool frmTreeView::SetNodeClipboardText(const QString& text)
{
    try {
        SetupCommands();
        m_commands->treeActive = true;
        m_commands->diagramActive = false;
        return m_commands->clipboard.SetText(text, m_commands->format) != 0;
    } catch (...) {
        return false;
    }
}

// Asks IsCutable first, then copies with the cut mark; the source stays until it is pasted.
bool frmTreeView::Cut(int sourceNode)
{
    if (sourceNode < 0)
        sourceNode = CurrentRow();
    return IsCutable(sourceNode) && Copy(true, sourceNode);
}

// Returns 0 when the entity cannot go there, 1 when it becomes a child of the target and 2 when it
// becomes a sibling. A station pasted on a station gives 2, and the receiver is then the target's
// parent.
int frmTreeView::GetPasteMode(const QString& entity, int targetNode)
{
    if (!IsValidNode(targetNode) || entity.isEmpty() || !m_DD_Dsp)
        return 0;
    const QString target = GetNodeEntity(targetNode);
    int mode = 0;
    if (target == entity) {
        // The same entity is tested first, so it is pasted beside the target without asking the
        // dictionary.
        mode = 2;
    } else {
        RecordsetPtr children = m_DD_Dsp->GetAllChildEntities(target);
        for (; !ddrs::AtEnd(children) && mode == 0; ddrs::MoveNext(children))
            if (TextOfField(children, QStringLiteral("Entity")) == entity)
                mode = 1;
        ddrs::Close(children);
    }
    if (mode == 0)
        return 0;
    // The node that receives the copy must be there and open to this user.
    const int receiver = mode == 1 ? targetNode : GetParentNode(targetNode);
    // An approved receiver takes a copy only from a certifier.
    if (!IsValidNode(receiver) || (IsNodeApproved(receiver) && !(m_AccessRights && m_AccessRights->IsCertifier())))
        return 0;
    return mode;
}

namespace {

// The node text on the clipboard, checked against the database, and where it would go. False
// when there is nothing to paste there; `refusal` is set when the user should be told why (a
// text that names no record that may be pasted, or missing rights).
bool ReadPasteSource(frmTreeView& w, int targetNode, TreeClipboard::NodeSource& source, int& mode, int& parent,
                     QString* refusal)
{
    // The clipboard format is tested before the database is asked, which matters because
    // IsPasteable comes through here at each change of row and drag move.
    if (!w.m_commands->clipboard.GetFormat(w.m_commands->format))
        return false;
    QString reason;
    if (!TreeClipboard::Read(w.m_commands->clipboard.GetText(w.m_commands->format), *w.DD_Dsp(), w.Connection(),
                             source, &reason)) {
        if (refusal)
            *refusal = TreeClipboard::RefusalMessage(reason);
        return false;
    }
    mode = w.GetPasteMode(source.entity, targetNode);
    if (mode == 0)
        return false;
    parent = mode == 1 ? targetNode : w.GetParentNode(targetNode);
    if (!w.IsValidNode(parent))
        return false;
    // The copy is written into the parent's logical record; a cut also removes the source, so
    // the right to change the source's record is checked again now.
    QString why;
    // The second right is asked only for a cut and only when the first was granted, so why holds
    // the reason of the test that failed.
    if (!TreeDelete::MayChange(*w.DD_Dsp(), w.Connection(), w.AccessRights(), source.entity,
                               w.GetNodeLogicalRecordName(parent), w.GetNodeLogicalRecordSqlKey(parent), why) ||
        (source.cut && !TreeDelete::MayChange(*w.DD_Dsp(), w.Connection(), w.AccessRights(), source.entity,
                                              source.logicalRecordName, source.logicalRecordSqlKey, why))) {
        if (refusal)
            *refusal = why;
        return false;
    }
    // A station brought from another certification must not mix versions of its equipment and
    // locations with those the target already uses.
    if (source.entity == QLatin1String("Station")) {
        const QString conflicts = TreeCommands::CheckStationVersionConflicts(
            *w.DD_Dsp(), w.Connection(), w.GetNodeLogicalRecordSqlKey(parent), source.sqlKey);
        if (!conflicts.isEmpty()) {
            if (refusal)
                *refusal = QStringLiteral("The station cannot be pasted here: it uses other versions of records "
                                          "that this certification already uses.\r\n\r\n") +
                           conflicts;
            return false;
        }
    }
    return true;
}

// The copy engine reported its own failure.
struct CopyNotMade
{
};

}  // namespace

bool frmTreeView::IsPasteable(int node)
{
    try {
        SetupCommands();
        // Pasting is allowed from the diagram too, while IsCopyable asks for the tree alone.
        if (!(m_commands->treeActive || m_commands->diagramActive) || !m_DD_Dsp)
            return false;
        if (node < 0)
            node = CurrentRow();
        TreeClipboard::NodeSource source;
        int mode = 0;
        int parent = -1;
        // The same checks as Paste makes, with a null refusal so that nothing is shown.
        return ReadPasteSource(*this, node, source, mode, parent, nullptr);
    } catch (...) {
        return false;
    }
}

bool frmTreeView::Paste(int targetNode)
{
    try {
        SetupCommands();
        if (!(m_commands->treeActive || m_commands->diagramActive) || !m_DD_Dsp)
            return false;
        if (targetNode < 0)
            targetNode = CurrentRow();
        // The clipboard is read afresh: it may have changed since the command was enabled.
        TreeClipboard::NodeSource src;
        int mode = 0;
        int parent = -1;
        QString refusal;
        // An empty refusal is a plain no, such as other text on the clipboard, and stays silent.
        if (!ReadPasteSource(*this, targetNode, src, mode, parent, &refusal)) {
            if (!refusal.isEmpty())
                Dialogs().MsgBox(refusal, vbExclamation);
            return false;
        }
        // The parent is remembered by entity and key, as Validate below stores edits and its row
        // number may not survive.
        const QString parentEntity = GetNodeEntity(parent);
        const QString parentKey = GetNodeSqlKey(parent);
        if (!Validate())
            return false;
        // Storing may have moved the rows.
        parent = FindNode(parentEntity, parentKey);
        if (!IsValidNode(parent))
            return false;
        if (mode == 1 && !IsNodeExpanded(parent)) {
            ExpandNode(parent);
            parent = FindNode(parentEntity, parentKey);
        }
        const QString parentTable = GetNodeTableName(parent);
        const QString parentLr = GetNodeLogicalRecordName(parent);
        const QString parentLrKey = GetNodeLogicalRecordSqlKey(parent);
        QList<QPair<QString, QString>> removed;
        QString newKey;
        bool classChanged = false;
        TreeDeleteServices& services = *m_commands->deleteServices;
        TreeDeepCopy engine(*m_DD_Dsp, m_Connection, m_Connection);
        // The whole paste lands or nothing of it does: the copy, the new parent, the station's
        // name, a cut's deletion and the record's classification and timestamp.
        m_Connection->BeginTrans();
        try {
            // Gives the key of the new record, whichever engine made it. The key is used as the
            // where condition of the updates that follow.
            newKey = m_commands->copyEngine
                         ? m_commands->copyEngine(src.logicalRecordName, src.tableName, src.sqlKey, parentLrKey)
                         : engine.DoCopy(src.logicalRecordName, src.tableName, src.sqlKey, parentLrKey);
            // An empty key leaves through CopyNotMade, which rolls back without a second message.
            if (newKey.isEmpty())
                throw CopyNotMade();
            // The copy still names the source's parent: point it at the new one.
            RecordsetPtr relation = m_DD_Dsp->GetRelation(parentTable, src.tableName);
            if (!ddrs::NoRows(relation)) {
                RecordsetPtr parentRow = ddrs::OpenReadOnly(
                    m_Connection, QStringLiteral("select * from ") + parentTable + QStringLiteral(" where ") + parentKey);
                if (ddrs::AtEnd(parentRow))
                    throw std::runtime_error("The record that receives the copy no longer exists.");
                // Each pair of fields gives one assignment: Field1 CertificationID holding 12 in
                // the parent and Field2 CertificationID become CertificationID = 12 in the copy.
                RecordsetPtr fields = m_DD_Dsp->GetRelationFields(TextOfField(relation, QStringLiteral("JoinName")));
                QStringList sets;
                for (; !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
                    sets << TextOfField(fields, QStringLiteral("Field2")) + QStringLiteral(" = ") +
                                modAdoUtilities::SqlLiteral(
                                    ddrs::Value(parentRow, TextOfField(fields, QStringLiteral("Field1"))));
                ddrs::Close(fields);
                ddrs::Close(parentRow);
                if (!sets.isEmpty())
                    m_Connection->Execute(QStringLiteral("update ") + src.tableName + QStringLiteral(" set ") +
                                          sets.join(QStringLiteral(", ")) + QStringLiteral(" where ") + newKey);
            }
            ddrs::Close(relation);
            if (src.tableName.compare(QLatin1String("Stations"), Qt::CaseInsensitive) == 0) {
                // A name and a diagram place not yet taken in the target certification; no
                // point-to-point flag yet.
                const QString name = CStr(modAdoUtilities::ScalarQuery(
                    m_Connection, QStringLiteral("select Name from Stations where ") + newKey));
                // Read after the update above, so it is the receiving certification and not the
                // source's.
                const Variant certification = modAdoUtilities::ScalarQuery(
                    m_Connection, QStringLiteral("select CertificationID from Stations where ") + newKey);
                const TreeCommands::StationPlace place =
                    TreeCommands::FindFreeStationPosition(m_Connection, certification, name, newKey);
                // Left and Top stand in brackets because they are reserved words in SQL.
                m_Connection->Execute(QStringLiteral("update Stations set PointToPointFlag = NULL, Name = ") +
                                      modAdoUtilities::SqlLiteral(Variant(place.name)) + QStringLiteral(", [Left] = ") +
                                      QString::number(place.left) + QStringLiteral(", [Top] = ") +
                                      QString::number(place.top) + QStringLiteral(" where ") + newKey);
            }
            if (src.cut) {
                // The source goes only after the copy stands. removed collects what was deleted,
                // for the signals sent after the commit.
                services.CascadeDeleteRecord(*m_DD_Dsp, m_Connection, src.tableName, src.sqlKey, removed);
                services.UpdateTimestamp(*m_DD_Dsp, src.logicalRecordName, src.logicalRecordSqlKey);
            }
            // Calculated after the copy and the deletion, so that it reflects the final set of
            // records.
            classChanged = services.CalcAppSecurity(*m_DD_Dsp, m_Connection, parentLr, parentLrKey);
            services.UpdateTimestamp(*m_DD_Dsp, parentLr, parentLrKey);
            m_Connection->CommitTrans();
        } catch (const CopyNotMade&) {
            // The engine has told the user.
            m_Connection->RollbackTrans();
            return false;
        } catch (const std::exception& e) {
            m_Connection->RollbackTrans();
            // Files are outside the transaction, so the copies made of them are removed by hand.
            engine.RemoveCopiedFiles();
            Dialogs().MsgBox(QStringLiteral("The node was not pasted; nothing was changed.\r\n\r\n") +
                                 db::ReasonOf(e),
                             vbExclamation);
            return false;
        } catch (...) {
            // A step of the dictionary refused and said so.
            m_Connection->RollbackTrans();
            engine.RemoveCopiedFiles();
            return false;
        }
        // Sent after the commit: announced earlier, nodes could vanish for a deletion that was
        // then rolled back.
        for (const auto& [table, key] : removed)
            emit m_DD_Dsp->BeforeRecordDelete(table, key);
        const int added = AddPastedNodes(src.entity, newKey, parentEntity, parentKey);
        if (IsValidNode(added)) {
            m_grdTree->SetIsCollapsed(added, FlexGrid::OutlineCollapsed);
            if (m_ctlRecordEditor && m_ctlRecordEditor->isVisible()) {
                // Leaving the pasted node validates and stores it like a new one.
                SetNodeCellText(added, colNewNode, QStringLiteral("True"));
                RecordsetPtr record = m_ctlRecordEditor->DataRecord();
                if (record && !ddrs::AtEnd(record) && ddrs::FieldCount(record) > 0) {
                    // The first field is given its own value again, which changes no data but
                    // touches the record open in the editor.
                    db::Field& first = ddrs::FieldAt(record, 0);
                    first.SetValue(first.Value());
                }
            }
        }
        if (m_ActionMgr) {
            // The classification is announced only when it changed, the receiving record after
            // each paste.
            if (classChanged)
                m_ActionMgr->DoClick(QStringLiteral("HiClassification"));
            m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), parentLr, parentLrKey);
        }
        emit DataChanged();
        return true;
    } catch (...) {
        return false;
    }
}

int frmTreeView::AddPastedNodes(const QString& entity, const QString& sqlKey, const QString& parentEntity,
                                const QString& parentSqlKey)
{
    const int parent = FindNode(parentEntity, parentSqlKey);
    if (!IsValidNode(parent))
        return -1;
    // No join row is made, as Paste has already written the parent's key into the copy.
    return AddChildNode(parent, entity, sqlKey, QString(), QString(), false, true, 99);
}

void frmTreeView::UpdateClipboardActions()
{
    if (!m_ActionMgr)
        return;
    // The -1 asks about the current row, and each test answers false rather than throwing.
    m_ActionMgr->SetEnabled(QStringLiteral("EditCopy"), IsCopyable(-1));
    m_ActionMgr->SetEnabled(QStringLiteral("EditCut"), IsCutable(-1));
    m_ActionMgr->SetEnabled(QStringLiteral("EditPaste"), IsPasteable(-1));
}

// ---- References -----------------------------------------------------------------------------

void frmTreeView::ShowReferencedCert()
{
    QString table;
    RecordsetPtr rs;
    try {
        rs = OpenNodeRecordset(CurrentRow(), false, table);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Internal error in frmTreeView.ShowReferencedCert.\r\n\r\n") +
                             db::ReasonOf(e),
                         vbExclamation);
        return;
    }
    if (!rs || ddrs::AtEnd(rs))
        return;
    const Variant toCert = ddrs::Value(rs, QStringLiteral("ReferenceToCert"));
    const Variant title = ddrs::Value(rs, QStringLiteral("ReferenceTitle"));
    const Variant identifier = ddrs::Value(rs, QStringLiteral("ReferenceIdentifier"));
    ddrs::Close(rs);
    ReferencedCert::ShowReferencedCert(toCert, title, identifier);
}

void frmTreeView::AddExistingReference()
{
    SetupCommands();
    const int row = CurrentRow();
    const int parent = GetParentNode(row);
    if (!IsValidNode(parent) || !m_DD_Dsp)
        return;
    // The reference belongs to the parent node's record, whose key serves as the certification's
    // key in the rights test and in the request.
    const QString target = GetNodeSqlKey(parent);
    QString refusal;
    if (!TreeDelete::MayChange(*m_DD_Dsp, m_Connection, m_AccessRights, QStringLiteral("Reference"),
                               QStringLiteral("Certification"), target, refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation);
        return;
    }
    QString source;
    {
        frmPickLogicalRecord picker(this);
        picker.SetConnection(m_Connection);
        picker.SetDD_Dsp(m_DD_Dsp);
        picker.SetLogicalRecordName(QStringLiteral("Certification"));
        picker.SetParentLogicalRecordName(QString());
        picker.SetParentTableName(QString());
        picker.SetFilter(TreeLink::ExcludingFilter(target));
        picker.Setup();
        if (picker.PickCount() > 0)
            Dialogs().RunModal(&picker);
        if (picker.Canceled() || picker.PickCount() <= 0)
            return;
        source = picker.LogicalRecordSqlKey();
    }
    if (source.isEmpty())
        return;
    TreeLink::ReferenceRequest r;
    r.dd = m_DD_Dsp;
    r.connection = m_Connection;
    r.accessRights = m_AccessRights;
    r.actionMgr = m_ActionMgr;
    r.targetSqlKey = target;
    r.sourceSqlKey = source;
    // An empty answer means no reference was made, and the tree is left as it is.
    const QString reference = TreeLink::AddReference(r, *m_commands->linkServices);
    if (reference.isEmpty())
        return;
    AddChildNode(row, QStringLiteral("Reference"), reference, QString(), QString(), true, true, 99);
}

// ---- Diagram events -------------------------------------------------------------------------

void frmTreeView::DiagramStationRenamed(const QString& name, const QString& stationSqlKey)
{
    const int station = FindNode(QStringLiteral("Station"), stationSqlKey);
    if (IsValidNode(station))
        SetNodeLabel(station, QStringLiteral("[Station] ") + name);
    const int links = FindNodeByEntity(QStringLiteral("Links"));
    if (!IsValidNode(links))
        return;
    // Link labels name their stations.
    for (int child = GetFirstChildNode(links); IsValidNode(child); child = GetNextSiblingNode(child)) {
        // Each link is read again, because its label is built from the record and not from the new
        // station name.
        QString table;
        RecordsetPtr rs = OpenNodeRecordset(child, false, table);
        if (rs && !ddrs::AtEnd(rs))
            RefreshNodeLabel(child, QStringLiteral("Link"), rs);
        ddrs::Close(rs);
    }
}

void frmTreeView::DiagramStationAdded(const QString& stationSqlKey)
{
    // Stations are shown under the certification's Diagram node, which stands for the same record.
    const int diagram = FindNodeByEntity(QStringLiteral("Diagram"));
    // The record exists already, so no join row is made, and the tree's selection is left where
    // the user had it.
    if (IsValidNode(diagram))
        AddChildNode(diagram, QStringLiteral("Station"), stationSqlKey, QString(), QString(), false, false, 99);
}

void frmTreeView::DiagramTrunkingAdded(const QString& trunkingSqlKey)
{
    const int cert = FindNodeByEntity(QStringLiteral("Certification"));
    if (IsValidNode(cert))
        AddChildNode(cert, QStringLiteral("Trunking Information"), trunkingSqlKey, QString(), QString(), false, false,
                     99);
}

void frmTreeView::AddLinkNode(const QString& linkSqlKey)
{
    const int links = FindNodeByEntity(QStringLiteral("Links"));
    if (IsValidNode(links))
        AddChildNode(links, QStringLiteral("Link"), linkSqlKey, QString(), QString(), false, false, 99);
}

void frmTreeView::DiagramLinkAdded(const QString& linkSqlKey)
{
    AddLinkNode(linkSqlKey);
}

void frmTreeView::DiagramLinkModified(const QString& linkSqlKey)
{
    const int link = FindNode(QStringLiteral("Link"), linkSqlKey);
    if (!IsValidNode(link) || !m_DD_Dsp)
        return;
    const int level = GetNodeHiClassification(QStringLiteral("Link"), linkSqlKey);
    const qint32 color = modKavloUtilities::ClassLevelToColor(level);
    // The label's background shows the class level found for the link, so it is set again after
    // the change.
    m_grdTree->SetCell(FlexGrid::CellBackColor, link, colLabel, Variant(color));
    // The rebuilt link keeps its branches open and closed as the user had them, and the node
    // chosen in it.
    RebuildKeepingShape(link, 99);
}

void frmTreeView::DiagramGotFocus()
{
    SetupCommands();
    // Copy and Cut need treeActive and so stop; IsPasteable and Paste also accept diagramActive,
    // so a paste called from the diagram can still work with the menu actions disabled.
    m_commands->treeActive = false;
    m_commands->diagramActive = true;
    if (m_ActionMgr)
        for (const char* a : {"EditCopy", "EditCut", "EditPaste"})
            m_ActionMgr->DisableAction(QLatin1String(a));
}

// ---- Compliance results pane ----------------------------------------------------------------

CompliancePane* frmTreeView::ComplianceResultsPane() const
{
    // Null until SetupCommands has run; this does not create the state.
    return m_commands ? m_commands->pane : nullptr;
}

bool frmTreeView::ShowingCompliance() const
{
    return m_commands && m_commands->pane->ShowCompliance();
}

void frmTreeView::ShowCompliance(bool show, const QString& logicalRecordName, const QString& logicalRecordSqlKey)
{
    SetupCommands();
    CompliancePane* pane = m_commands->pane;
    // Hiding takes effect at once. Showing just sets the flag, name and key below, and
    // LayoutComplianceResults then does the query and the layout.
    if (pane->ShowCompliance() && !show) {
        // Closed at once, as by its "X" button.
        pane->SetShowCompliance(false);
        if (m_commands->complianceSplitter) {
            // The grid first takes the splitter's place and the pane moves back to this window;
            // both must leave before the splitter is deleted, because Qt deletes a widget's
            // children with it.
            m_SSSplitter1->replaceWidget(0, m_grdTree);
            pane->setParent(this);
            m_commands->complianceSplitter->deleteLater();
            m_commands->complianceSplitter = nullptr;
        }
        pane->hide();
        // The curve shown loses the limits of the findings that went with the pane.
        if (m_ctlSpectralCurveEditor && m_ctlSpectralCurveEditor->isVisible()) {
            // An empty list of curves removes the limits drawn, and DrawCurve shows the result.
            const CurveList none;
            m_ctlSpectralCurveEditor->SetCplCurves(&none);
            m_ctlSpectralCurveEditor->DrawCurve();
        }
    }
    pane->SetShowCompliance(show);
    pane->SetLogicalRecordName(logicalRecordName);
    pane->SetLogicalRecordSqlKey(logicalRecordSqlKey);
}

void frmTreeView::LayoutComplianceResults()
{
    SetupCommands();
    CompliancePane* pane = m_commands->pane;
    if (pane->ShowCompliance()) {
        // Reads the findings for the record named in the pane, with the check's name and category
        // joined in. The result is kept for the filters set per node.
        m_commands->findings = ddrs::OpenReadOnly(
            m_Connection,
            QStringLiteral("select ComplianceResult.*, Name, Category from ComplianceResult inner join ComplianceCheck "
                           "on ComplianceResult.ComplianceCheckID = ComplianceCheck.ComplianceCheckID "
                           "where LogicalRecordSqlKey = ") +
                modAdoUtilities::SqlLiteral(Variant(pane->LogicalRecordSqlKey())) + QStringLiteral(" order by Name"));
        if (ddrs::AtEnd(m_commands->findings)) {
            ddrs::Close(m_commands->findings);
            ShowCompliance(false);
            return;
        }
        // Built only once, so running the layout again keeps the sizes the user chose.
        if (!m_commands->complianceSplitter) {
            auto* split = new QSplitter(Qt::Vertical);
            split->setObjectName(QStringLiteral("Compliance"));
            // The new splitter takes the grid's place before the grid is added to it; a widget has
            // one parent at a time.
            m_SSSplitter1->replaceWidget(0, split);
            split->addWidget(m_grdTree);
            split->addWidget(pane);
            const int h = height();
            // A height of 1000 gives 667 to the tree and 333 to the pane; subtracting keeps the
            // sum exact in whole-number division.
            split->setSizes({h - h / 3, h / 3});
            m_commands->complianceSplitter = split;
        }
        pane->show();
    } else {
        ShowCompliance(false);
    }
}

bool frmTreeView::NodeHasFindings(const QString& entity, const QString& sqlKey)
{
    if (!ShowingCompliance() || !ddrs::IsOpen(m_commands->findings) || entity.isEmpty())
        return false;
    try {
        // Leaves its filter on the shared recordset, so the next user of findings has to set its
        // own.
        ddrs::SetFilter(m_commands->findings, NodeFindingsFilter(entity, sqlKey));
        return !ddrs::AtEnd(m_commands->findings);
    } catch (const std::exception&) {
        return false;  // the label stays upright
    }
}

QString frmTreeView::NodeFindingsFilter(const QString& entity, const QString& sqlKey)
{
    // Both values go in as literals. The key is itself a condition such as LinkID = 5 and is
    // compared as a whole text, not evaluated.
    return QStringLiteral("Entity = ") + modAdoUtilities::SqlLiteral(Variant(entity)) +
           QStringLiteral(" and CplSqlKey = ") + modAdoUtilities::SqlLiteral(Variant(sqlKey));
}

void frmTreeView::ShowNodeFindings(const QString& entity, const QString& sqlKey)
{
    if (!ShowingCompliance() || entity.isEmpty())
        return;
    m_StatusText += QStringLiteral("Click Next or Prev to view compliance messages.  ");
    RecordsetPtr& findings = m_commands->findings;
    if (!ddrs::IsOpen(findings))
        return;
    try {
        ddrs::SetFilter(findings, NodeFindingsFilter(entity, sqlKey));
    } catch (const std::exception&) {
        ddrs::SetFilter(findings, QString());  // the whole recordset when the filter fails
    }
    if (!ddrs::AtEnd(findings))
        ddrs::MoveFirst(findings);
    // The pane receives the same recordset, filtered and at its first row if it has one.
    m_commands->pane->SetComplianceResults(findings);
}

void frmTreeView::ShowFirstFinding()
{
    if (!ShowingCompliance() || !ddrs::IsOpen(m_commands->findings))
        return;
    // The filter of the last node is dropped, so the next test asks about the whole record.
    ddrs::SetFilter(m_commands->findings, QString());
    if (ddrs::AtEnd(m_commands->findings))
        return;
    const int row = CurrentRow();
    // A current node that has findings stays selected.
    if (IsValidNode(row) && CBool(m_grdTree->Cell(FlexGrid::CellFontItalic, row, colLabel)))
        return;
    // With no current row, Next starts from row 0, so this lands on the first node in italics.
    SelectNode(-1, -1);
    emit m_commands->pane->NextClick();
}
