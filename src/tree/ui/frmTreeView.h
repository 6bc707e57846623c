#pragma once
#include <vector>
// The document window of one logical record: on the left the record tree (an outline grid whose
// rows are the nodes), on the right the editor of the selected node, a Close button. Nodes are
// grid rows only: everything known about a node lives in the 18 cells of its row, and a node is
// found again by its entity and SqlKey because row numbers move when rows come and go.
//
// The members spread over files by topic: frmTreeView.cpp (creation, loading, layout, unloading),
// frmTreeViewNodes.cpp (node operations), frmTreeViewLoad.cpp (building the tree),
// frmTreeViewActivate.cpp (activation, deactivation), frmTreeViewSelect.cpp (selection and the
// editor pane), frmTreeViewStore.cpp (storing pending edits), frmTreeViewEvents.cpp (node
// classification, record events), frmTreeViewCommands.cpp (commands, menus, clipboard),
// frmTreeViewRules.cpp (the record editor's defaults, calculators and item checks).
#include <QHash>
#include <optional>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/ManagedForm.h"
#include "tree/TreeRecordServices.h"

class FlexGrid;
class QMdiSubWindow;
class QPushButton;
class QSplitter;
class QStackedWidget;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;
class clsFormMgr;
class ctlGridEditor;
class DiagramPane;
class ctlSpectralCurveEditor;
class ActionBroadcaster;
class ctlRecordEditor;

class frmTreeView : public QWidget, public ManagedForm
{
    Q_OBJECT
    // F1 in the window opens the help page of the selected node's entity.
    Q_PROPERTY(QString kavloHelpPage READ HelpPage)

public:
    // The cells of a node row, in their persistent order (the node clipboard text carries 0 to 15).
    enum NodeCell {
        colEntity = 0,
        colTableName = 1,
        colSqlKey = 2,
        colLogicalRecordName = 3,
        colLogicalRecordSqlKey = 4,
        colJoinEntity = 5,
        colJoinTableName = 6,
        colJoinSqlKey = 7,
        colParentLogicalRecordName = 8,
        colParentLogicalRecordSqlKey = 9,
        colApproved = 10,
        colShared = 11,
        colDisplayOrder = 12,
        colTreeViewEditor = 13,
        colEditorExtra = 14,
        colNewNode = 15,
        colMenuArrow = 16,
        colLabel = 17,
    };
    static QString WaitLabel() { return QStringLiteral("Wait..."); }
    static QString ReadyText() { return QStringLiteral("Ready.  Click on nodes of tree to view data.  "); }

    explicit frmTreeView(QWidget* parent = nullptr);
    ~frmTreeView() override;

    // ---- Services, set by the opener in this order before the window loads ----
    ConnectionPtr Connection() const { return m_Connection; }
    void SetConnection(const ConnectionPtr& connection) { m_Connection = connection; }
    clsDD_Dsp* DD_Dsp() const { return m_DD_Dsp; }
    void SetDD_Dsp(clsDD_Dsp* dd);
    clsAccessRights* AccessRights() const { return m_AccessRights; }
    void SetAccessRights(clsAccessRights* rights) { m_AccessRights = rights; }
    clsActionMgr* ActionMgr() const { return m_ActionMgr; }
    void SetActionMgr(clsActionMgr* actionMgr) override;
    clsFormMgr* FormMgr() const { return m_FormMgr; }
    void SetFormMgr(clsFormMgr* formMgr) override { m_FormMgr = formMgr; }
    // Record services of the dictionary's logical-record layer; the default reads them itself.
    TreeRecordServices* RecordServices() const { return m_services; }
    void SetRecordServices(TreeRecordServices* services);

    // ---- The record shown ----
    QString RootEntity() const { return m_RootEntity; }
    void SetRootEntity(const QString& entity) { m_RootEntity = entity; }
    QString LogicalRecordName() const override { return m_LogicalRecordName; }
    QString LogicalRecordSqlKey() const override { return m_LogicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& key) { m_LogicalRecordSqlKey = key; }
    QString SelectedEntity() const override { return m_SelectedEntity; }
    void SetSelectedEntity(const QString& entity) { m_SelectedEntity = entity; }
    QString SelectedSqlKey() const override { return m_SelectedSqlKey; }
    void SetSelectedSqlKey(const QString& key) { m_SelectedSqlKey = key; }
    // The record of the logical record the selected node belongs to, at it or above it; with no
    // node selected, the window's own record when it is of that kind.
    QString SelectedRecordSqlKey(const QString& logicalRecordName) const override;
    bool AllowTopSecret();
    void SetAllowTopSecret(bool allow);
    QString RootTableName() const { return m_RootTableName; }
    // The record was made by File, New for the user to fill in: the first store of the user's
    // keeps it; closed before that, the window deletes it, so that nothing of it is left.
    void SetNewRecordUnstored(bool unstored) { m_newRecordUnstored = unstored; }
    bool HoldsUnstoredNewRecord() const override { return m_newRecordUnstored; }

    // The process-wide spread-spectrum values live on the shared state of the dictionary layer;
    // a window opened for a record reads the window's own (always the initial values).
    qint16 SprdSpecIdx() const { return m_spreadSpectrum.SprdSpecIdx; }
    void SetSprdSpecIdx(qint16 v) { m_spreadSpectrum.SprdSpecIdx = v; }
    QString SprdSpecYesNo() const { return m_spreadSpectrum.SprdSpecYesNo; }
    void SetSprdSpecYesNo(const QString& v) { m_spreadSpectrum.SprdSpecYesNo = v; }

    // ---- ManagedForm ----
    QString FormName() const override { return QStringLiteral("frmTreeView"); }
    WindowHandle Handle() const override { return WindowHandle(reinterpret_cast<quintptr>(this)); }
    QString Caption() const override;
    void ActivateForm() override;
    bool BeforeDeactivate() override { return Validate(); }
    void DeactivateForm() override;
    bool Validate() override;
    bool IsVisible() const override;
    void Show() override;
    void SetFocus() override;
    QObject* Window() const override;
    void Unload() override;
    // The sub-window of the main window's document area that holds this window (set by the opener).
    void SetSubWindow(QMdiSubWindow* sub);

    // Loads the controls (preferences, editors, grid layout, splitter and drag-and-drop settings);
    // runs once, at the first operation that needs them.
    void LoadForm();
    int TreePanePercent() const { return m_TreePanePercent; }
    bool AllowDragAndDropSetting() const { return m_AllowDragAndDrop; }
    // Rereads AllowDragAndDrop of the INI section TreeView (after the preferences changed).
    void ReadDragAndDropSetting();

    // ---- Node operations (a node is a row; -1 is no node) ----
    FlexGrid* Tree() const { return m_grdTree; }
    bool IsValidNode(int row) const;
    int GetParentNode(int row) const;
    // The node itself or the nearest node above it of the entity; -1 when there is none.
    int EnclosingNode(int row, const QString& entity) const;
    int GetFirstChildNode(int row) const;
    int GetLastDescendantNode(int row) const;
    int GetLastChildNode(int row) const;
    int GetNextSiblingNode(int row) const;
    int GetPreviousSiblingNode(int row) const;
    int GetNextNode(int row, bool expand);
    int GetPreviousNode(int row, bool expand);
    int NodeLevel(int row) const;
    bool IsNodeExpanded(int row) const;

    QString NodeCellText(int row, int col) const;
    void SetNodeCellText(int row, int col, const QString& text);
    QString GetNodeEntity(int row) const { return NodeCellText(row, colEntity); }
    QString GetNodeTableName(int row) const { return NodeCellText(row, colTableName); }
    QString GetNodeSqlKey(int row) const { return NodeCellText(row, colSqlKey); }
    QString GetNodeLogicalRecordName(int row) const { return NodeCellText(row, colLogicalRecordName); }
    QString GetNodeLogicalRecordSqlKey(int row) const { return NodeCellText(row, colLogicalRecordSqlKey); }
    QString GetNodeJoinEntity(int row) const { return NodeCellText(row, colJoinEntity); }
    QString GetNodeJoinTableName(int row) const { return NodeCellText(row, colJoinTableName); }
    QString GetNodeJoinSqlKey(int row) const { return NodeCellText(row, colJoinSqlKey); }
    QString GetNodeParentLogicalRecordName(int row) const { return NodeCellText(row, colParentLogicalRecordName); }
    QString GetNodeParentLogicalRecordSqlKey(int row) const
    {
        return NodeCellText(row, colParentLogicalRecordSqlKey);
    }
    QString GetNodeTreeViewEditor(int row) const { return NodeCellText(row, colTreeViewEditor); }
    QString GetNodeEditorExtra(int row) const { return NodeCellText(row, colEditorExtra); }
    QString GetNodeLabel(int row) const { return NodeCellText(row, colLabel); }
    void SetNodeLabel(int row, const QString& text);
    int GetNodeDisplayOrder(int row) const;
    QString GetNodeKeyValue(int row) const;
    bool IsNodeApproved(int row) const;
    bool IsNodeShared(int row) const;
    bool IsNewNode(int row) const;
    bool IsPlaceholder(int row) const;
    bool IsNodeEntityAndKey(int row, const QString& entity, const QString& sqlKey) const;
    bool IsNodeTableAndKey(int row, const QString& table, const QString& sqlKey) const;
    bool IsNodeLogicalRecordAndKey(int row, const QString& name, const QString& sqlKey) const;
    bool IsNodeJoinTableAndKey(int row, const QString& table, const QString& sqlKey) const;
    bool IsNodeParentLogicalRecordAndJoinKey(int row, const QString& name, const QString& sqlKey) const;
    int FindNodeByEntity(const QString& entity) const;
    int FindNode(const QString& entity, const QString& sqlKey) const;
    int FindNodeByTableAndKey(const QString& table, const QString& sqlKey) const;
    bool ExpandNode(int row);
    void ExpandSubtree(int row);
    // How the user left the branches of the tree (or of the subtree at top): every node with
    // children, by its path from the root, open, closed, or closed and never loaded. A rebuild
    // loads what was loaded again (LoadShape) and then opens and closes it as it was (ApplyShape);
    // nodes the shape does not know keep how they were loaded.
    using TreeShape = QHash<QString, int>;
    TreeShape CaptureShape(int top = -1) const;
    void LoadShape(const TreeShape& shape, int top = -1);
    void ApplyShape(const TreeShape& shape, int top = -1);
    // The path of a node from the root, as the shape knows it; the node of a record at that path.
    QString NodePath(int row) const;
    int FindNodeByPath(const QString& entity, const QString& sqlKey, const QString& path) const;
    // The node's children removed and loaded again from the database, to depth, their branches
    // then open and closed as they were. The node chosen in the branch, or the branch's own node,
    // is chosen again and shows its editor and its menu, which taking the children away closed.
    void RebuildKeepingShape(int row, int depth);
    int FindChildInsertRow(int parent, int displayOrder, const QString& label) const;
    // FindChildInsertRow through the insert hint while one is kept; NodePlaced after the node
    // and its rows are in.
    int PlaceChildNode(int parent, int displayOrder, const QString& label);
    void NodePlaced(int parent, int row, int displayOrder, const QString& label);
    void AdjustSelectedRow(int row, int count);
    void RemoveNode(int row);
    void RemoveChildNodes(int row);
    QString MakeSqlKey(const QString& table, const RecordsetPtr& record) const;
    // Makes the row (and column, -1 keeps it) current without running the node selection.
    void SelectNode(int row, int col);
    // The selected node; -1 when none.
    int CurrentRow() const;
    // The help page of the selected node's entity ("" when no node is selected).
    QString HelpPage() const;
    // The approval picture of a node's label ("Approved", "Unapproved", "SharedApproved",
    // "SharedUnapproved"); empty for none.
    QString NodePictureKey(int row) const;
    void SetNodePictureKey(int row, const QString& key);
    qint32 NodeLabelBackColor(int row) const;
    bool NodeHasMenuArrow(int row) const;

    // ---- Loading ----
    int LoadRootNode(int parent, const QString& entity, const RecordsetPtr& record,
                     const QString& logicalRecordSqlKey, int depth);
    // knownLabel: the label already worked out for the record (AddPlannedNodes).
    int AddNode(int parent, const RecordsetPtr& entityRow, const RecordsetPtr& record, const QString& sqlKey,
                const QString& logicalRecordName, const QString& logicalRecordSqlKey, const QString& joinTableName,
                const QString& joinSqlKey, const QString& parentLogicalRecordName,
                const QString& parentLogicalRecordSqlKey, int depth, const QString* knownLabel = nullptr);
    // The nodes of one child entity's rows, each row at its position in its recordset.
    struct PlannedNode {
        RecordsetPtr rows;
        long position = 0;
        QString sqlKey, logicalRecordName, logicalRecordSqlKey, joinTable, joinSqlKey;
        QString label;
    };
    // Adds the nodes in the order of their labels (the order they stand in under the parent).
    void AddPlannedNodes(int parent, const RecordsetPtr& entityRow, std::vector<PlannedNode>& nodes,
                         const QString& parentLogicalRecordName, const QString& parentLogicalRecordSqlKey, int depth);
    void AddChildEntityNodes(int parent, const RecordsetPtr& parentEntityRow, const RecordsetPtr& childEntityRow,
                             const RecordsetPtr& parentRecord, const QString& parentSqlKey,
                             const QString& parentLogicalRecordName, const QString& parentLogicalRecordSqlKey,
                             int depth);
    void LoadAllChildNodes(int row, const RecordsetPtr& entityRow, const RecordsetPtr& record, const QString& sqlKey,
                           const QString& logicalRecordName, const QString& logicalRecordSqlKey, int depth);
    void LoadChildEntityNodes(int row, const QString& childEntity, int depth);
    void ReloadNodeChildren(int row, int depth);
    void LoadExpandedNodeChildren(int row);
    void RefreshNodeLabel(int row, const QString& entity, const RecordsetPtr& record);
    static QString SqlLiteral(const Variant& value);
    // Loading reads what the nodes of one child entity need (rows through a join table,
    // classifications, link names) for all of them at once; off, it reads them node by node.
    // Both give the same nodes.
    void SetBatchLoading(bool on) { m_batchLoading = on; }

    // ---- Selection and the editor pane ----
    void DoNodeClick(int row, int column, bool suppressDialogs);
    void HideEditor(const QString& kind);
    RecordsetPtr OpenNodeRecordset(int row, bool useJoinRow, QString& tableName);
    RecordsetPtr OpenSensitivityReceiver(int row);
    QString CurrentEditorKind() const { return m_CurrentEditorKind; }
    QString StatusText() const { return m_StatusText; }
    int TopBranchRow() const { return m_TopBranchRow; }
    ctlRecordEditor* RecordEditor() const { return m_ctlRecordEditor; }
    ctlSpectralCurveEditor* SpectralCurveEditor() const { return m_ctlSpectralCurveEditor; }
    ctlGridEditor* GridEditor() const { return m_ctlGridEditor; }
    // Read-only by approval: the node's record is approved and the user is no certifier.
    bool IsReadOnlyByApproval(int row) const;
    // The store that leaving the node runs: the editor's result, or True when no editor is shown.
    bool StoreCurrentEditor();
    // While set, the grid's selection moves only to the row of the last mouse-down (and through
    // SelectNode): holding the button and moving over other rows neither moves nor extends it.
    bool SelectionLocked() const { return m_SelectionLocked; }
    int MouseDownRow() const { return m_MouseDownRow; }

    // ---- Storing ----
    bool StoreChanges();
    // True when the window's record is no longer stored (another program deleted it); with say,
    // says so the first time since the window was activated.
    bool RecordGone(bool say = true);
    bool CheckSecurityInformation();
    // Opens the installed security information dialog on the certification; DataChanged when
    // it stored.
    void EditSecurityInformation(const QString& certificationSqlKey, bool readOnly);
    QString PendingHoppingWarning() const { return m_PendingHoppingWarning; }
    QString PendingPulseWarning() const { return m_PendingPulseWarning; }

    // ---- The record editor's rules (frmTreeViewRules.cpp) ----
    // The values of the node's record that follow from the tree around it; True when it changed
    // some. With keepInEditor the record is left in edit mode for the store instead of written.
    bool ApplyFieldChangeDefaults(int row, const RecordsetPtr& dataRecord, bool keepInEditor = false);
    // Recolours the modulation nodes below the current node after "EmDes" or "TxRadarComm" changed.
    void RefreshModulationNodeColors(const QString& fieldName);
    void ctlRecordEditor_DataItemChanged(const RecordsetPtr& itemList, const Variant& oldValue, Variant& newValue,
                                         const Variant& oldValue2, Variant& newValue2);
    void ctlRecordEditor_CalculateItemRequested(const RecordsetPtr& itemList, const RecordsetPtr& record,
                                                const RecordsetPtr& suppFieldData, Variant& calculatedValue,
                                                qint32& calculatedClassIndex, QString& errMsg, QString& info);

    // ---- Node classification and record events ----
    int GetNodeHiClassification(const QString& entity, const QString& sqlKey);
    void RefreshLogicalRecordNodes(const QString& logicalRecordName, const QString& sqlKey);
    void PropagateNodePicture(int row);
    void m_DD_Dsp_BeforeRecordDelete(const QString& tableName, const QString& sqlKey);
    // Broadcasts and the window's own actions from the command bus.
    void m_ActionMgr_ActionInvoked(const clsAction& action);
    // Caption "Tree View [root entity] " and the display id of the root record.
    void UpdateCaption();

    // ---- Commands, menus, clipboard ----
    // Wires the grid's keys, mouse and drops to the commands; called once when the window is made.
    void SetupCommands();
    // The tree's commands (actions owned by this window or by nobody), the window's own
    // "FileClose" and "FileSave", and the selection broadcast. Every command that writes checks
    // the node's approval, the certifier role and the entity's write access before it starts.
    void HandleCommandAction(const clsAction& action);
    // After a command: the tree takes the keys, unless the command left the node current and the
    // keys where they were, or another window came to the front.
    void GiveFocusBack(const QPointer<QWidget>& before, bool nodeChanged);
    bool HighlightNodes(const QString& entity, const QString& sqlKey);
    bool CheckLinksComplete();
    // Deletes the node's record (from its join row when asked and there is one) with its dependants;
    // False when nothing was deleted.
    bool DeleteNode(int row, bool useJoinRow);
    // The same; with stamp False the record's logical record is not stamped for its going.
    bool DeleteNode(int row, bool useJoinRow, bool stamp);
    QString GetNodeMenuName(int row);
    bool PrepareNodeMenu(int row, QString& menuName, bool setStates);
    // The same for a node whose parent row is known (finding it walks the rows above).
    bool PrepareNodeMenu(int row, QString& menuName, bool setStates, int parent);
    void HideNodeMenus();
    // The menus the window keeps on the menu bar whatever node is selected: its record's own.
    void ShowWindowMenus();
    // The window's own menu on the menu bar takes the states of the window's record, as its
    // node's popup would.
    void PrepareWindowMenu();
    // Prepares and pops up the node's menu: at the mouse (a click), or just below the node (a
    // key, which the mouse has nothing to do with).
    void ShowNodeMenu(int row, bool atNode = false);
    // The node clipboard; a negative node is the current row.
    bool IsCopyable(int node);
    bool IsCutable(int node);
    bool IsPasteable(int node);
    bool Copy(bool cutIt, int sourceNode);
    // Puts a node text on the node clipboard, as Copy does, for a paste on the tree that follows
    // (the tree becomes the active control); False when the clipboard refuses it.
    bool SetNodeClipboardText(const QString& text);
    bool Cut(int sourceNode);
    bool Paste(int targetNode);
    // 2 beside the target, 1 under it, 0 not at all.
    int GetPasteMode(const QString& entity, int targetNode);
    QString GetNodeCellsText(int row) const;
    // "EditCopy", "EditCut" and "EditPaste" enabled as the current node allows.
    void UpdateClipboardActions();
    void ShowReferencedCert();
    void AddExistingReference();
    // Services of the dictionary's write side and the deep copy; not owned; null = the defaults.
    void SetDeleteServices(class TreeDeleteServices* services);
    void SetLinkServices(class TreeLinkServices* services);
    // The deep copy of a row and its dependants: (logical record, table, SqlKey, new parent's
    // logical record SqlKey) -> the copy's SqlKey, "" after its own message. Unset (the default),
    // the tree's own deep copy (TreeDeepCopy) is used.
    using TreeCopyEngine = std::function<QString(const QString&, const QString&, const QString&, const QString&)>;
    void SetCopyEngine(TreeCopyEngine engine);
    // The map window's pick of a location for a station or a stage: the picked location's SqlKey
    // (one drawn there is created first, and said to be), empty when cancelled. The program
    // installs it; without it the map's add commands say they are not available.
    struct MapLocationPick {
        QString sqlKey;
        bool created = false;   // the map made the Location (and its feature) for this pick
    };
    using MapLocationPicker = std::function<MapLocationPick(QWidget* parent, const ConnectionPtr& connection,
                                                            clsDD_Dsp* dd, bool allowTopSecret)>;
    static void SetMapLocationPicker(MapLocationPicker picker);
    // Adds the node of a pasted row under every loaded node of the parent's record; the first.
    int AddPastedNodes(const QString& entity, const QString& sqlKey, const QString& parentEntity,
                       const QString& parentSqlKey);
    // The certification diagram's events, for the diagram control to call on its host.
    void DiagramStationRenamed(const QString& name, const QString& stationSqlKey);
    void DiagramStationAdded(const QString& stationSqlKey);
    void DiagramTrunkingAdded(const QString& trunkingSqlKey);
    void DiagramLinkAdded(const QString& linkSqlKey);
    void DiagramLinkModified(const QString& linkSqlKey);
    // A station or link the diagram deleted: its nodes leave the tree.
    void DiagramRecordDeleted(const QString& entity, const QString& sqlKey);
    void DiagramGotFocus();
    void AddLinkNode(const QString& linkSqlKey);
    // The compliance results pane below the tree.
    void ShowCompliance(bool show, const QString& logicalRecordName = QString(),
                        const QString& logicalRecordSqlKey = QString());
    bool ShowingCompliance() const;
    class CompliancePane* ComplianceResultsPane() const;
    // Loads the record's findings and lays out the pane as requested (on activation).
    void LayoutComplianceResults();
    // Whether the loaded findings name the node (its label is then italic).
    bool NodeHasFindings(const QString& entity, const QString& sqlKey);
    // Node selection: the node's findings go to the pane.
    void ShowNodeFindings(const QString& entity, const QString& sqlKey);
    // After activation: a selected node without findings gives way to the first node with some.
    void ShowFirstFinding();
    static QString NodeFindingsFilter(const QString& entity, const QString& sqlKey);
    struct CommandState;
    std::shared_ptr<CommandState> m_commands;
    // ---- end of commands, menus, clipboard ----

    // ---- Adding records (frmTreeViewAdd.cpp) ----
    // Adds a new record (sqlKey "") or an existing one under the node and a node for it under
    // every node that shows the parent's record; one transaction behind the parent's guard. The
    // node under parentNode (selected when asked), or -1 when nothing was added (after a message).
    // With stampWhenKept a new record's stamp waits until its node is first left with the record
    // kept (ApplyPendingStamp); abandoned at once, it leaves no stamp.
    int AddChildNode(int parentNode, const QString& entity, const QString& sqlKey, const QString& fieldNames,
                     const QString& fieldValues, bool createJoinRow, bool selectNewNode, int loadDepth,
                     const std::function<void()>& inTransaction = {}, bool stampWhenKept = false);
    // The stamps new records added by the tree's Add commands still wait for, by node entity and
    // SqlKey: the logical record to stamp and its Timestamp when the record was added.
    struct PendingStamp {
        QString logicalRecordName;
        QString logicalRecordSqlKey;
        std::optional<QString> stampAtAdd;
    };
    QHash<QString, PendingStamp> m_pendingStamps;
    // Stages made for a new location, by the location node's key (as PendingStampKey): the stage's
    // SqlKey. A location given up takes its stage along; one kept lets it go.
    QHash<QString, QString> m_stagesMadeFor;
    static QString PendingStampKey(const QString& entity, const QString& sqlKey);
    bool HasPendingStamp(int row) const;
    // Writes the stamp the node's new record waits for, unless its logical record was stamped
    // since the addition (the node's first store stamps it itself).
    void ApplyPendingStamp(int row);
    void ApplyAllPendingStamps();
    // Deletes a new node's record the user abandoned; unstamped when its addition was.
    bool DeleteAbandonedNode(int row);
    // The same under the node that the tree's commands act on (AddTargetNode), with a join row.
    int AddChildNodeToCurrent(const QString& entity, const QString& sqlKey, const QString& fieldNames,
                              const QString& fieldValues, int loadDepth, bool stampWhenKept = false);
    // The current node, or, on the Diagram node, the node of the element selected in the diagram;
    // -1 when there is none.
    int AddTargetNode() const;
    // New equipment with a nomenclature on the target station ("Transmitter", "Receiver",
    // "Aperture", "Linear", "PhasedArray", "ByAntennaType").
    void AddNewEquipment(const QString& kind);
    // Links an existing record picked from the list under the target node; True when linked.
    bool AddExistingRecord(const QString& entity, bool fromMap);
    // Links another existing certification to the test case and unlinks the former one.
    void ReplaceTestCaseCertification();
    // The node's transmitter, receiver or antenna replaced by another in its certification.
    void ReplaceNodeEquipment(int row);

    // ---- Shaping the certification (frmTreeViewStructure.cpp) ----
    // A new station of a type of the table of allocation, or a repeater (the certification
    // becoming a trunking system after a question); named freely, placed on a free diagram cell.
    void AddStation(bool repeater);
    // A link between two of the certification's stations, chosen from the pairs the table of
    // allocation allows that are not linked yet.
    void AddLink();
    // A station of any certification, picked from the list with its equipment, copied into the
    // certification by the tree's paste (free name and place, its equipment linked).
    void AddExistingStation();
    // The link editor's windows for the current link (or coupling) node and the certification.
    void EditLink();
    void ViewLink();
    void DeleteLink();
    void ShowLinksSummary();
    // Switches the station in the record editor between generic and carrying equipment, as a
    // pending edit (a station with equipment stays as it is).
    void ToggleGenericStation();
    // Adds, changes and deletes the assignments of the current trunking node in one dialog.
    void AddMultipleTrunkingAssignments();
    // A new or existing location under a stage of the certification: on the Location Information
    // node the stage is asked first (and made when the certification has none of it yet); a stage
    // left without locations goes again. True when the stage ends up with a location.
    bool AddStageLocation(bool existing, bool fromMap, const QString& fieldNames, const QString& fieldValues);
    // The transmitter's second, third and other harmonic in one dialog; every loaded place that
    // shows the transmitter shows the new harmonics.
    void AddMultipleHarmonics(int node);
    // Reloads the children of that entity under every loaded node of the node's record.
    void RefreshChildEntityNodes(int node, const QString& entity);
    // The record's Approved value as text; "" when it has none or it is Null.
    static QString GetApprovedValue(const RecordsetPtr& record);
    // The transmitter at or above the node (Transmitter, Frequency, Emission Designator or
    // Modulation) is a radar; a receiver's Sensitivity node gives False; any other node beeps and
    // gives False.
    bool IsRadarTransmitterNode(int row);
    // The designators of the node's siblings under a Frequency or RxFrequency node, "|"-joined,
    // so that one frequency gets no designator twice; any other parent beeps and gives "".
    QString GetDisallowedEmissionDesignators(int row);

    // As small as its two panes allow: the tree and the editor the node shows, each whole.
    QSize minimumSizeHint() const override;

signals:
    // After each completed store, a closed security dialog and a deletion.
    void DataChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // After an editor's least size changed: the panes and the window keep it.
    void FitPanesLeastSize();
    // F6: from the tree to the editor pane's first control, from anywhere else to the tree.
    void SwitchPane();
    // Loading helpers.
    void SetNodeApproval(int row, int parent, const RecordsetPtr& entityRow, const RecordsetPtr& record,
                         const QString& sqlKey, const QString& logicalRecordName,
                         const QString& logicalRecordSqlKey);
    // A record of the child entity that the dictionary asks for and the parent lacks.
    void CreateMissingRecord(int parent, const RecordsetPtr& parentEntityRow, const RecordsetPtr& childEntityRow,
                             const QString& parentLogicalRecordName);
    bool HasDisplayedChildEntities(const QString& entity);
    QString RelationCondition(const QString& table1, const QString& table2, const RecordsetPtr& row1);
    // The field pairs (Field1, Field2) of the relation from table1 to table2; none when unrelated.
    QList<QPair<QString, QString>> RelationFields(const QString& table1, const QString& table2);
    // The facts of a batch of rows of one entity, read at once (frmTreeViewLoad.cpp).
    struct LoadBatch;
    std::shared_ptr<LoadBatch> PrepareLoadBatch(const RecordsetPtr& entityRow, const QList<RecordsetPtr>& rowsets,
                                                const QStringList& keys);
    std::shared_ptr<LoadBatch> ReadLoadBatch(const RecordsetPtr& entityRow, const QList<RecordsetPtr>& rowsets,
                                             const QStringList& keys);
    int NodeClassification(const QString& entity, const QString& sqlKey);
    QString NodeLabel(const RecordsetPtr& entityRow, const RecordsetPtr& record);
    bool AddJoinedNodesBatched(int parent, const RecordsetPtr& childEntityRow, const QString& joinTable,
                               const QString& joinCondition, const QString& filterCondition,
                               const QString& parentLr, const QString& parentLrKey, int maxOccurs, int depth,
                               int& joinRowCount, int& nodeCount);
    // Selection helpers.
    // The certification diagram for the Diagram node; False when the program installed none.
    bool ShowDiagram(int row);
    bool IsCommandTarget(const clsAction& action) const;
    void SetupRecordEditor(int row, const QString& entity);
    // The record editor's current item on the current node, kept while the node's record is shown
    // again (read again after a store, the tree rebuilt): put back, without opening its control,
    // only when the same node's record is in the editor again.
    struct EditorItem {
        QString entity, sqlKey, field;
    };
    EditorItem CurrentEditorItem() const;
    void RestoreEditorItem(const EditorItem& item);
    // The record editor's row and its per-field classes are closed and dropped.
    void ReleaseRecordEditorRecord();
    // Hands the record editor the node's row, its per-field classes and its keys; ShowRecord is
    // the caller's.
    void GiveRecordEditorRecord(int row, const QString& entity, const RecordsetPtr& record, const QString& table);
    void SetupGridEditor(int row, const QString& entity, const QString& extra);
    void SendStatus(const QString& text);
    // The record editor's rules.
    void SetupRecordEditorRules();
    bool ApplyModulationDefaults(const RecordsetPtr& modulation, const QString& emissionDesignator,
                                 const QString& txRadarComm, bool keepInEditor = false);
    // The record editor's events (frmTreeViewAdd.cpp).
    void ConnectRecordEditorEvents();
    // The existing record the user picks to go under the node ("" when none); its class letter.
    QString PickExistingRecord(int target, const QString& entity, QString& classification);
    // With `created` set when the map made the Location for this pick.
    QString PickLocationOnMap(int target, const QString& entity, QString& classification, bool& created);
    // Links the picked record under the node, with the overall classification in the same transaction.
    // With stampWhenKept (a record made for this link) the stamp waits as for a new record.
    int LinkExistingRecord(int target, const QString& entity, const QString& sqlKey, const QString& classification,
                           bool stampWhenKept = false);
    // Storing helpers.
    bool StoreRecordEditor();
    // Abandoned edits of a record another program changed meanwhile: the editor shows the node's
    // record as it is stored now, read again (so that a later store is judged against that).
    void ShowStoredRecord(int row);
    // The record's names (its stamp in the caption, the root node and the main window) read
    // again, once the window shows what another program stored.
    void ShowStoredStamp(const QString& logicalRecordName, const QString& logicalRecordSqlKey);
    // The focus moves out of the editor pane to the window's next control in tab order, as a Tab
    // key from within the editor moves it; nothing when the focus is elsewhere already.
    void TabOutOfEditor();
    int CertificationNode() const;
    QString CertificationToaSqlKey(int cert);
    bool MayShapeCertification(int cert, const QString& entity);
    bool LinkEditorAvailable();
    // After a store: when the row's key fields were edited, the nodes, the window's record and
    // the editor take the new key (the editor reads the row again). False when the key stayed.
    bool FollowChangedKey(int row, const QString& table, const QString& oldKey, const RecordsetPtr& record);
    void EvaluateModulationWarnings(const RecordsetPtr& record);
    // Nodes removed while the deletion of their rows was not yet committed: once the
    // transaction has ended, the children of their parents are read again where a row is still
    // there (the deletion was rolled back).
    struct RemovedNode {
        QString table;
        QString sqlKey;
        QString parentEntity;
        QString parentSqlKey;
    };
    QList<RemovedNode> m_removedInTransaction;
    bool m_removalCheckPending = false;
    void CheckRemovedNodes();
    // The tree grid's mouse and navigation keys (frmTreeViewEvents.cpp); the clipboard and menu
    // keys are the commands'.
    void SetupMouseAndKeys();
    void OnTreeBeforeMouseDown(int button, int shift, bool& cancel);
    void OnTreeMouseDown(int button, int shift);
    void EndMouseDown();
    void OnTreeMouseMove(int button, int shift);
    void OnTreeKeyDown(int& keyCode, int shift);
    void OnTreeDblClick();
    bool m_MouseDownInProgress = false;
    // The press being handled has stored (or dropped) the edits of the node it leaves: the row
    // change it makes does not store them a second time, so a refusal is said once per click.
    bool m_pressStored = false;
    int m_MouseDownRow = -1;
    bool m_SelectionLocked = false;
    int m_copyableRow = -1;          // the row whose IsCopyable answer is kept in m_copyableAnswer
    bool m_copyableAnswer = false;
    void OnTreeGotFocus();
    void OnTreeLostFocus();
    void OnSplitterMoved();
    void OnGridAfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void OnGridBeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void OnGridBeforeCollapse(int row, int state, bool& cancel);
    // The label column widens where the labels of rows row1 to row2 would be cut, as it was
    // sized to its labels when the tree was loaded; it never narrows.
    void ShowLabelsWhole(int row1, int row2);
    void LayoutPanes();
    void MakePictures();

    ConnectionPtr m_Connection;
    clsDD_Dsp* m_DD_Dsp = nullptr;
    clsAccessRights* m_AccessRights = nullptr;
    clsActionMgr* m_ActionMgr = nullptr;
    clsFormMgr* m_FormMgr = nullptr;
    TreeRecordServices m_defaultServices;
    TreeRecordServices* m_services = &m_defaultServices;
    SpreadSpectrumState m_spreadSpectrum;

    QString m_RootEntity;
    QString m_LogicalRecordName;
    QString m_LogicalRecordSqlKey;
    QString m_SelectedEntity;
    QString m_SelectedSqlKey;
    QString m_RootTableName;
    QString m_caption;
    bool m_loaded = false;
    int m_TreePanePercent = 33;
    bool m_AllowDragAndDrop = false;
    int m_InitialLoadDepth = 2;
    int m_ExpandLoadDepth = 1;
    int m_BoldLevelLimit = 3;
    qint32 m_ActiveSelectionColor = 0;
    qint32 m_InactiveSelectionColor = 0;
    QString m_CurrentEditorKind;
    QString m_StatusText;
    int m_TopBranchRow = 0;
    bool m_RightClicked = false;
    bool m_ShiftClicked = false;
    bool m_DictionaryRequested = false;
    bool m_selectingNode = false;
    bool m_noCurrentRow = true;
    QString m_PendingHoppingWarning;
    QString m_PendingPulseWarning;
    bool m_goneSaid = false;  // the user was told that the window's record is gone
    bool m_newRecordUnstored = false;   // SetNewRecordUnstored
    bool m_makingMissingRecord = false; // a record the dictionary asks for is made: no store of the user's
    // Hears the stores of the window's record: one of the user's keeps a record made by File, New.
    void NoteRecordStored(const QString& logicalRecordName, const QString& logicalRecordSqlKey);
    // Deletes the record made by File, New that nobody stored (the window is closing).
    void GiveUpUnstoredNewRecord(clsDD_Dsp* dd);
    // The tree windows' own commands, as this window left them when another came to the front:
    // disabled meanwhile (they cannot act on this window then), put back when it comes back.
    QHash<QString, bool> m_ownActionStates;
    bool m_ownActionsPutAway = false;
    bool m_ownActionsTaken = false;
    QHash<QString, QPixmap> m_ImageList1;
    QHash<QString, bool> m_hasChildEntities;  // per entity; the dictionary does not change while open
    QHash<QString, QList<QPair<QString, QString>>> m_relationFields;  // "TABLE1|TABLE2", likewise
    mutable QHash<QString, RecordsetPtr> m_keyFields;                   // per upper-cased table, likewise
    std::shared_ptr<LoadBatch> m_loadBatch;                             // while a batch of nodes is added
    // While the nodes of one child entity are added one after the other: the children of the
    // parent met last, in row order, with their sort keys and where each begins, so that a node
    // finds its place without walking the rows (by halving while the children are in order).
    // Right while the grid has `rows` rows.
    struct InsertHint {
        bool active = false;
        int parent = -1;
        int rows = -1;
        bool sorted = true;
        std::vector<int> starts;
        std::vector<std::pair<int, QString>> keys;   // display order and label
        int end = -1;                                // the row after the parent's subtree
        int pending = -1;                            // the index of the node being added
        int rowsBefore = -1;
    };
    InsertHint m_insertHint;
    bool m_batchLoading = true;

    QSplitter* m_SSSplitter1 = nullptr;
    FlexGrid* m_grdTree = nullptr;
    QStackedWidget* m_dataPane = nullptr;
    ctlRecordEditor* m_ctlRecordEditor = nullptr;
    // The curve editor of "SpectralCurve" nodes (frmTreeViewCurves.cpp).
    ctlSpectralCurveEditor* m_ctlSpectralCurveEditor = nullptr;
    std::optional<QString> m_curveReadTimestamp;   // the curve's record, when the curve was shown
    void SetupCurveEditor(int row, const QString& entity);
    // The node's curve as it is stored now; a curve another program deleted takes its nodes
    // with it (`leaving`: once the tree has moved on to the node chosen).
    void ShowStoredCurve(int row, bool leaving);
    // Removes every node of the row; the node above a current one that goes is shown.
    void RemoveNodesOfRow(const QString& table, const QString& sqlKey);
    bool StoreCurveEditor();
    void CurveComplianceSelected(qint32 complianceCheckID);
    void CurveComplianceUnselected();
    ctlGridEditor* m_ctlGridEditor = nullptr;
    DiagramPane* m_diagram = nullptr;
    std::shared_ptr<ActionBroadcaster> m_diagramBroadcaster;
    QString m_diagramCertKey;
    QWidget* m_emptyPane = nullptr;
    QPushButton* m_cmdClose = nullptr;
    // Held as a plain object: the sub-window's own destructor still sends it events (which pass this
    // window's filter) when it is no longer a QMdiSubWindow. SubWindow() gives it while it is one.
    QPointer<QObject> m_subWindow;
    QMdiSubWindow* SubWindow() const;
};
