// The window itself: its controls, loading, layout, focus, the Close button and unloading.
#include "tree/ui/frmTreeView.h"

#include "shell/ui/MdiChildWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>

#include "curves/ui/CurveEditor.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/TreeViewRules.h"

namespace {
// Sizes given in twips are divided by this to get pixels. Integer division drops the remainder:
// the Close button is 1100 / 15 = 73 by 350 / 15 = 23 pixels.
constexpr int kTwipsPerPixel = 15;
constexpr int kCloseWidth = 1100;
constexpr int kCloseHeight = 350;
constexpr int kMenuArrowWidth = 250;

// Draws one 12 by 12 picture on a transparent ground: a circle for a record used once, two cards
// for a shared one, with the fill colour telling approved from unapproved. The half-pixel offsets
// centre the one-pixel outline on whole pixels.
QPixmap ApprovalPicture(const QColor& fill, bool shared)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    if (shared) {
        // Two overlapping cards: the record is used by more than one super record.
        p.drawRect(QRectF(0.5, 3.5, 7, 7));
        p.drawRect(QRectF(3.5, 0.5, 7, 7));
    } else {
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    }
    return pm;
}
}  // namespace

frmTreeView::frmTreeView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTreeView"));
    m_SSSplitter1 = new QSplitter(Qt::Horizontal, this);
    m_SSSplitter1->setObjectName(QStringLiteral("SSSplitter1"));
    m_SSSplitter1->setChildrenCollapsible(false);
    m_grdTree = new FlexGrid(m_SSSplitter1);
    m_grdTree->setObjectName(QStringLiteral("grdTree"));
    m_grdTree->SetCopyKeys(false);  // the tree's copy keys copy, cut and open the node menu
    m_dataPane = new QStackedWidget(m_SSSplitter1);
    m_dataPane->setObjectName(QStringLiteral("Data"));
    m_emptyPane = new QWidget(m_dataPane);
    m_ctlRecordEditor = new ctlRecordEditor(m_dataPane);
    m_ctlRecordEditor->setObjectName(QStringLiteral("ctlRecordEditor"));
    m_ctlGridEditor = new ctlGridEditor(m_dataPane);
    m_ctlGridEditor->setObjectName(QStringLiteral("ctlGridEditor"));
    m_ctlSpectralCurveEditor = new ctlSpectralCurveEditor(m_dataPane);
    m_dataPane->addWidget(m_ctlSpectralCurveEditor);
    // Reset shows the curve as it is stored now (another program may have changed or deleted it).
    connect(m_ctlSpectralCurveEditor, &ctlSpectralCurveEditor::ResetClicked, this, [this] {
        // The name and key are copied and the timestamp is read before ShowStoredCurve refills the
        // editor, so the comparison below is about the record that was on show when Reset was
        // clicked.
        const QString lr = m_ctlSpectralCurveEditor->LogicalRecordName();
        const QString lrKey = m_ctlSpectralCurveEditor->LogicalRecordSqlKey();
        std::optional<QString> stamp;
        try {
            stamp = m_DD_Dsp ? m_DD_Dsp->RecordTimestamp(lr, lrKey) : std::nullopt;
        } catch (const std::exception&) {
            // If the timestamp can't be read, the one already held stands in for it, so the
            // failure alone doesn't count as a change.
            stamp = m_curveReadTimestamp;
        }
        ShowStoredCurve(CurrentRow(), false);
        if (stamp != m_curveReadTimestamp)
            ShowStoredStamp(lr, lrKey);
    });
    for (QWidget* w : {m_emptyPane, static_cast<QWidget*>(m_ctlRecordEditor), static_cast<QWidget*>(m_ctlGridEditor)})
        m_dataPane->addWidget(w);
    m_dataPane->setCurrentWidget(m_emptyPane);
    // The tree must be pane 0 and the data pane 1: LayoutPanes, OnSplitterMoved and Unload read
    // and set the sizes by these positions.
    m_SSSplitter1->addWidget(m_grdTree);
    m_SSSplitter1->addWidget(m_dataPane);
    // Lets eventFilter see the pane's layout requests, which is how the window learns that an
    // editor needs more room.
    m_dataPane->installEventFilter(this);

    m_cmdClose = new QPushButton(QStringLiteral("Cl&ose"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->resize(kCloseWidth / kTwipsPerPixel, kCloseHeight / kTwipsPerPixel);
    connect(m_cmdClose, &QPushButton::clicked, this, [this] {
        if (!m_FormMgr)
            return;
        ManagedForm* self = this;
        m_FormMgr->CloseForm(self, false);
    });

    connect(m_SSSplitter1, &QSplitter::splitterMoved, this, [this](int, int) { OnSplitterMoved(); });
    connect(m_grdTree, &FlexGrid::GotFocus, this, [this] { OnTreeGotFocus(); });
    connect(m_grdTree, &FlexGrid::LostFocus, this, [this] { OnTreeLostFocus(); });
    connect(m_grdTree, &FlexGrid::BeforeRowColChange, this,
            [this](int o, int oc, int n, int nc, bool& cancel) { OnGridBeforeRowColChange(o, oc, n, nc, cancel); });
    connect(m_grdTree, &FlexGrid::AfterRowColChange, this,
            [this](int o, int oc, int n, int nc) { OnGridAfterRowColChange(o, oc, n, nc); });
    connect(m_grdTree, &FlexGrid::BeforeCollapse, this,
            [this](int row, int state, bool& cancel) { OnGridBeforeCollapse(row, state, cancel); });
    // Labels of the rows under a node are fitted when the node opens, from the row below it down
    // to its last descendant. Collapsing shows no new rows and needs nothing.
    connect(m_grdTree, &FlexGrid::AfterCollapse, this, [this](int row, int state) {
        if (state == FlexGrid::OutlineExpanded)
            ShowLabelsWhole(row + 1, GetLastDescendantNode(row));
    });
    // F6 goes between the tree and the editor beside it (Tab walks the whole window).
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        auto* pane = new QShortcut(key, this);
        pane->setContext(Qt::WidgetWithChildrenShortcut);
        connect(pane, &QShortcut::activated, this, [this] { SwitchPane(); });
    }
    // The tree's own mouse and navigation keys first; the clipboard and menu keys after them.
    SetupMouseAndKeys();
    SetupCommands();
    SetupRecordEditorRules();
}

frmTreeView::~frmTreeView()
{
    // The base destructor hides the window and destroys the controls, which moves the focus and
    // makes the controls signal; none of that may reach this half-destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
    // Each descendant is disconnected, not only the direct children, because the editors and the
    // grid lie deeper, inside the splitter.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    if (m_subWindow)
        m_subWindow->removeEventFilter(this);
    m_dataPane->removeEventFilter(this);
}

void frmTreeView::SetSubWindow(QMdiSubWindow* sub)
{
    m_subWindow = sub;
}

QMdiSubWindow* frmTreeView::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(m_subWindow.data());
}

// Moves the delete notification from the old dictionary to the new one, so that a replaced
// dictionary can't call back into this window. Services supplied by a caller keep a dictionary
// they already have; only an empty slot is filled. LoadForm passes the dictionary to the record
// editor, so it should be set before that.
void frmTreeView::SetDD_Dsp(clsDD_Dsp* dd)
{
    if (m_DD_Dsp)
        disconnect(m_DD_Dsp, nullptr, this, nullptr);
    m_DD_Dsp = dd;
    m_defaultServices.dd = dd;
    if (m_services)
        m_services->dd = m_services->dd ? m_services->dd : dd;
    if (dd)
        connect(dd, &clsDD_Dsp::BeforeRecordDelete, this,
                [this](const QString& table, const QString& key) { m_DD_Dsp_BeforeRecordDelete(table, key); });
}

void frmTreeView::SetActionMgr(clsActionMgr* actionMgr)
{
    if (m_ActionMgr)
        disconnect(m_ActionMgr, nullptr, this, nullptr);
    m_ActionMgr = actionMgr;
    m_defaultServices.actionMgr = actionMgr;
    // Unlike the dictionary, the action manager is replaced in a caller's services even when one
    // is already set there.
    if (m_services && m_services != &m_defaultServices)
        m_services->actionMgr = actionMgr;
    if (actionMgr)
        connect(actionMgr, &clsActionMgr::ActionInvoked, this,
                [this](const clsAction& action) { m_ActionMgr_ActionInvoked(action); });
}

// Null goes back to the window's own services. The window keeps just the pointer and fills empty
// slots in the caller's structure, so that structure must outlive its use here.
void frmTreeView::SetRecordServices(TreeRecordServices* services)
{
    m_services = services ? services : &m_defaultServices;
    if (!m_services->dd)
        m_services->dd = m_DD_Dsp;
    if (!m_services->actionMgr)
        m_services->actionMgr = m_ActionMgr;
}

bool frmTreeView::AllowTopSecret()
{
    LoadForm();
    return m_ctlRecordEditor->AllowTopSecret();
}

// The form is loaded first because LoadForm sets up the record editor; both editors then get the
// same setting, while AllowTopSecret reads it back from the record editor.
void frmTreeView::SetAllowTopSecret(bool allow)
{
    LoadForm();
    m_ctlRecordEditor->SetAllowTopSecret(allow);
    m_ctlSpectralCurveEditor->SetAllowTopSecret(allow);
}

QString frmTreeView::Caption() const
{
    const QMdiSubWindow* sub = SubWindow();
    return sub ? sub->windowTitle() : windowTitle();
}

void frmTreeView::MakePictures()
{
    m_ImageList1.insert(QStringLiteral("Unapproved"), ApprovalPicture(QColor(255, 255, 255), false));
    m_ImageList1.insert(QStringLiteral("Approved"), ApprovalPicture(QColor(0, 160, 0), false));
    m_ImageList1.insert(QStringLiteral("SharedUnapproved"), ApprovalPicture(QColor(255, 255, 255), true));
    m_ImageList1.insert(QStringLiteral("SharedApproved"), ApprovalPicture(QColor(0, 160, 0), true));
    // 250 / 15 is 16.67, which rounds to 17 pixels; truncating as elsewhere would give 16.
    const int n = int(std::lround(double(kMenuArrowWidth) / kTwipsPerPixel));
    // A small raised button with its arrow, as a drop-down button looks: a bare triangle beside
    // the outline would read as a second expand marker.
    const QPalette colours = palette();
    QPixmap arrow(n, n);
    arrow.fill(colours.color(QPalette::Button));
    QPainter p(&arrow);
    p.setPen(colours.color(QPalette::Light));
    p.drawLine(0, 0, n - 1, 0);
    p.drawLine(0, 0, 0, n - 1);
    p.setPen(colours.color(QPalette::Dark));
    p.drawLine(n - 1, 0, n - 1, n - 1);
    p.drawLine(0, n - 1, n - 1, n - 1);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.color(QPalette::ButtonText));
    // For 17 pixels half is 3.4, so the arrow is 6.8 wide and 3.4 high. Its centre lies 0.85 below
    // the middle of the button.
    const double half = n / 5.0;
    const QPointF centre(n / 2.0, n / 2.0 + half / 4.0);
    p.drawPolygon(QPolygonF({centre + QPointF(-half, -half / 2.0), centre + QPointF(half, -half / 2.0),
                             centre + QPointF(0, half / 2.0)}));
    p.end();
    m_ImageList1.insert(QStringLiteral("ArrowDown"), arrow);
}

// Does the one-time setup that needs the services: editors, grid columns, pictures and stored
// settings. Later calls return at once, so other methods can call it freely to make sure the form
// is loaded.
void frmTreeView::LoadForm()
{
    if (m_loaded)
        return;
    // Set before the work starts, so that a call to a method that itself calls LoadForm doesn't
    // begin the setup again.
    m_loaded = true;
    CWaitCursor wait;
    wait.SetCursor(11);
    setFont(QFont(QStringLiteral("Lucida Sans Unicode"), 9));
    modKavloUtilities::ApplyScreenFont(this, true);
    modKavloUtilities::ApplyClassificationColors(this, true);
    modKavloUtilities::ApplyStateColors(this, true);
    // Skipped while the root entity or record key is still empty, as when TreeViewOpener sets them
    // after loading.
    if (!m_RootEntity.isEmpty() && !m_LogicalRecordSqlKey.isEmpty())
        UpdateCaption();
    m_ExpandLoadDepth = 1;
    m_InitialLoadDepth = 2;
    m_BoldLevelLimit = 3;

    m_ctlRecordEditor->SetDD_Dsp(m_DD_Dsp);
    m_ctlRecordEditor->SetAccessRights(m_AccessRights);
    m_ctlRecordEditor->SetShowCancelButton(true);
    m_ctlRecordEditor->SetLanguageCode(QStringLiteral("EN"));
    m_ctlRecordEditor->SetActionMgr(m_ActionMgr);
    m_ctlRecordEditor->SetSupportModels(true);
    ConnectRecordEditorEvents();

    // Both colours are taken from the grid after the colour settings above were applied.
    // OnTreeGotFocus and OnTreeLostFocus switch between them to show whether the tree has the
    // focus.
    m_ActiveSelectionColor = m_grdTree->BackColorSel();
    m_InactiveSelectionColor = m_grdTree->BackColorFixed();
    m_grdTree->SetRedraw(false);
    m_grdTree->SetFixedRows(0);
    m_grdTree->SetRows(0);
    m_grdTree->SetCols(18);
    m_grdTree->SetFixedCols(17);
    m_grdTree->SetOutlineCol(colLabel);
    m_grdTree->SetBackColorBkg(m_grdTree->BackColor());
    // Everything up to colNewNode holds data about the node and stays hidden; the user sees the
    // columns after it.
    for (int c = 0; c <= colNewNode; ++c)
        m_grdTree->SetColHidden(c, true);
    m_grdTree->SetColWidth(colMenuArrow, kMenuArrowWidth);
    m_grdTree->SetEditable(FlexGrid::EditNone);
    m_grdTree->SetSelectionMode(FlexGrid::SelectByRow);
    // One node at a time: Shift with a click opens the node's branch, it selects no range.
    m_grdTree->SetAllowSelection(false);
    MakePictures();

    IniFile ini;
    ini.SectionName(QStringLiteral("TreeView"));
    // The tree's share of the width is kept as a percentage, 33 when nothing is stored, so it
    // holds for any window size.
    m_TreePanePercent = TreeViewRules::SplitterPercent(ini.ReadString(QStringLiteral("SplitterPosition"), QStringLiteral("33")));
    ReadDragAndDropSetting();
    LayoutPanes();
}

void frmTreeView::ReadDragAndDropSetting()
{
    IniFile ini;
    ini.SectionName(QStringLiteral("TreeView"));
    m_AllowDragAndDrop = TreeViewRules::AllowDragAndDrop(ini.ReadString(QStringLiteral("AllowDragAndDrop"), QStringLiteral("False")));
}

// Turns the percentage into pixels. At a width of 900 with a handle of 5, 33 percent gives the
// tree 297 and the data pane 598. The splitter may still enlarge a pane to its least size.
void frmTreeView::LayoutPanes()
{
    const int total = m_SSSplitter1->width();
    const int tree = total * m_TreePanePercent / 100;
    m_SSSplitter1->setSizes({tree, std::max(0, total - tree - m_SSSplitter1->handleWidth())});
}

void frmTreeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_SSSplitter1->setGeometry(0, 0, width(), height());
    // Comes to 3 pixels, as 50 / 15 is cut to a whole number.
    const int margin = 50 / kTwipsPerPixel;
    m_cmdClose->move(std::max(0, width() - m_cmdClose->width() - margin),
                     std::max(0, height() - m_cmdClose->height() - margin));
    // The splitter fills the whole window, so the button lies over it and must be raised to stay
    // visible.
    m_cmdClose->raise();
    LayoutPanes();
}

QSize frmTreeView::minimumSizeHint() const
{
    return m_SSSplitter1->minimumSizeHint();
}

void frmTreeView::FitPanesLeastSize()
{
    // The splitter reads the editors' least sizes again and keeps each pane at its least; the
    // window, smaller than both need, grows to them within the main window.
    m_SSSplitter1->refresh();
    updateGeometry();
    QMdiSubWindow* sub = SubWindow();
    if (!sub || (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        return;
    // A window of 500 by 400 with a least size of 640 by 300 becomes 640 by 400: each side grows
    // if it must and neither shrinks. The bound keeps the growth within the document area.
    // Maximized and minimized windows have left above, as their size is not theirs to set.
    QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    if (const QWidget* area = sub->parentWidget())
        least = least.boundedTo(area->size());
    if (sub->size().expandedTo(least) != sub->size())
        sub->resize(sub->size().expandedTo(least));
}

// Holds each pane at a fifth of the width or more, then remembers the new percentage for later
// resizes. At a width of 1000, sizes of 100 and 895 become 200 and 795: the other pane gives up
// what the small one gains, so the sum stays the same. setSizes doesn't emit splitterMoved, so
// this isn't entered again.
void frmTreeView::OnSplitterMoved()
{
    const int total = m_SSSplitter1->width();
    const int minimum = int(std::lround(total * 0.2));
    QList<int> sizes = m_SSSplitter1->sizes();
    if (sizes.size() >= 2 && total > 0) {
        bool changed = false;
        const int whole = sizes[0] + sizes[1];
        for (int i = 0; i < 2; ++i)
            if (sizes[i] < minimum) {
                sizes[i] = minimum;
                sizes[1 - i] = whole - minimum;
                changed = true;
            }
        if (changed)
            m_SSSplitter1->setSizes(sizes);
    }
    m_TreePanePercent = TreeViewRules::PanePercent(m_SSSplitter1->sizes().value(0), total, m_TreePanePercent);
}

void frmTreeView::OnTreeGotFocus()
{
    m_grdTree->SetBackColorSel(m_ActiveSelectionColor);
}

void frmTreeView::OnTreeLostFocus()
{
    m_grdTree->SetBackColorSel(m_InactiveSelectionColor);
}

// From the tree, or a control inside it, the focus goes to the editor; from anywhere else it goes
// to the tree. The function given to NextTabStop marks widgets outside the data pane as unwanted,
// which keeps the Close button from being taken for an editor.
void frmTreeView::SwitchPane()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == m_grdTree || m_grdTree->isAncestorOf(focus))) {
        // The editor's first control, as Tab from the tree reaches it.
        QWidget* first = Utilities::NextTabStop(m_grdTree, true, [this](const QWidget* w) {
            return !m_dataPane->isAncestorOf(w);
        });
        if (first)
            first->setFocus(Qt::TabFocusReason);
        else
            QApplication::beep();  // the node shows no editor
        return;
    }
    m_grdTree->setFocus(Qt::OtherFocusReason);
}

void frmTreeView::keyPressEvent(QKeyEvent* event)
{
    // Alt+F7 writes the focused control's object name into the title, of the sub-window too, and
    // beeps. The title is not put back here.
    if (event->key() == Qt::Key_F7 && (event->modifiers() & Qt::AltModifier)) {
        QWidget* active = QApplication::focusWidget();
        const QString name = active ? active->objectName() : QString();
        setWindowTitle(name);
        if (QMdiSubWindow* sub = SubWindow())
            sub->setWindowTitle(name);
        QApplication::beep();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmTreeView::eventFilter(QObject* watched, QEvent* event)
{
    // An editor that needs another least size (the curve editor of another kind of curve, or
    // after a change of font) has asked the pane to lay out again.
    if (watched == m_dataPane && event->type() == QEvent::LayoutRequest)
        FitPanesLeastSize();
    // The sub-window's own close goes through the form manager, which may refuse it.
    if (watched == m_subWindow.data() && event->type() == QEvent::Close && m_FormMgr) {
        // The event is ignored and also consumed, so the sub-window doesn't close by itself. If
        // the manager agrees, the window goes away through Unload; without a manager the event
        // passes on as usual.
        event->ignore();
        ManagedForm* self = this;
        m_FormMgr->CloseForm(self, false);
        return true;
    }
    if (watched == m_subWindow.data() && event->type() == QEvent::FocusIn)
        m_cmdClose->raise();
    return QWidget::eventFilter(watched, event);
}

bool frmTreeView::IsVisible() const
{
    return MdiChildWindow::IsVisible(SubWindow(), this);
}

void frmTreeView::Show()
{
    MdiChildWindow::Show(SubWindow(), this);
}

void frmTreeView::SetFocus()
{
    MdiChildWindow::Activate(SubWindow());
    m_grdTree->setFocus();
}

QObject* frmTreeView::Window() const
{
    return MdiChildWindow::Window(SubWindow(), this);
}

// Takes the window apart for good: cuts the links to the services, gives up a new record that was
// not stored, saves the splitter position and schedules deletion. The order matters, as the steps
// set off signals and events that must not come back here.
void frmTreeView::Unload()
{
    if (m_DD_Dsp)
        disconnect(m_DD_Dsp, nullptr, this, nullptr);
    // Runs after the disconnect, so that a BeforeRecordDelete signal it may cause doesn't reach
    // this window, and before the pointer is cleared, because it still needs the dictionary.
    GiveUpUnstoredNewRecord(m_DD_Dsp);
    m_DD_Dsp = nullptr;
    if (m_ActionMgr)
        disconnect(m_ActionMgr, nullptr, this, nullptr);
    m_ActionMgr = nullptr;
    // Without LoadForm the stored position was not read, so writing one now would replace the
    // user's setting with a chance value.
    if (m_loaded) {
        IniFile ini;
        ini.SectionName(QStringLiteral("TreeView"));
        const int percent = TreeViewRules::PanePercent(m_SSSplitter1->sizes().value(0), m_SSSplitter1->width(),
                                                       m_TreePanePercent);
        ini.WriteString(QStringLiteral("SplitterPosition"), QString::number(percent));
    }
    HideEditor(m_CurrentEditorKind);
    if (QMdiSubWindow* sub = SubWindow()) {
        // The filter comes off first; a close event arriving during the removal would otherwise be
        // sent to the form manager again.
        sub->removeEventFilter(this);
        sub->hide();
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        // The view is the sub-window's inner widget and is deleted along with it. deleteLater
        // waits for the event loop, so the Close button's click handler, which may have led here,
        // can still return. Without a sub-window the view schedules its own deletion.
        sub->deleteLater();
    } else {
        hide();
        deleteLater();
    }
}
