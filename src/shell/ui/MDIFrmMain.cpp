/*
 * Builds the frame window of the program and serves as the host that the action manager, the form
 * manager and the scripts call back into. Menus and toolbar buttons are wrapped in action
 * controls, and a click passes the control's tag to the action manager, which decides what runs.
 * The form manager's list of forms is the reference for which documents exist; window switches
 * made through the MDI area are reported to it or taken back. When a form is activated or closed,
 * the caption, the security box and the availability of commands are worked out again. Closing
 * goes through ShutDown, which closes the documents first and lets one refusal stop everything,
 * and then through unload, which runs its teardown once.
 */
#include "shell/ui/MDIFrmMain.h"

#include "approval/clsStatusLogger.h"
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/SqlKeyText.h"
#include "shell/DictionaryUnitsLink.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shell/MainMenuTree.h"
#include "shell/MainWindowLogic.h"
#include "shell/clsAccessRights.h"
#include "shell/ui/DocumentArea.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGuiApplication>
#include <QMenu>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QStyle>
#include <QToolBar>

namespace {
// Converts between pixels and twips, of which 1440 make an inch: at 96 dots per inch that is 15
// for one pixel. A frame 1024 pixels wide is 15360 twips.
constexpr double kTwipsPerPixel = 15.0;

// The members point at string literals, so nothing here is owned or freed. The key does double
// duty: it becomes the action's object name, from which applyToolbarIcons later finds the picture
// again.
struct ButtonDef {
    const char* key;
    const char* tag;
    const char* tip;
    const char* description;
};
// Key (also the image), action, tool tip, description. Of a button's two help texts the second
// (in words, "Edit in TreeView") is its tool tip and the first its description; the Link button
// has a tool tip only.
const ButtonDef kButtons[] = {
    {"New", "FileNewCertification", "Create new Certification", "Create a new Certification in Diagram View"},
    {"Open", "FileOpenCertification", "Open existing Certification", "Open an existing Certification in Diagram View"},
    {"Save", "FileSave", "Save", "Save"},
    {"Print", "FilePrint", "Print", "Print"},
    {"Query", "FileNewQuery", "New Query", "Query"},
    {"Compliance", "FileCompliance", "Compliance Checks", "Compliance"},
    {"Clone", "FileClone", "Clone Record", "Clone"},
    {"Delete", "FileDelete", "Delete Entire Record", "Delete"},
    {"Import", "FileImport", "Import", "Import"},
    {"Export", "FileExport", "Export", "Export"},
    {"Preferences", "EditPreferences", "Preferences", "Preferences"},
    {"StationsPalette", "CertificationStationsPalette", "Show/hide Stations Palette", "Station Palette"},
    {"Link", "CertificationLinkMode", "Create new links", ""},
    {"TreeView", "CertificationEditTreeView", "Edit in TreeView", "CertificationTreeView"},
    {"LinksSummary", "CertificationLinksSummary", "Summarize all link info in Certification", "Links Summary"},
    {"ITU", "CertificationItu", "ITU", "ITU"},
    {"Compare", "QueryHighlightedCompare", "Compare Records", "Compare"},
    {"TvTreeView", "QueryHighlightedEditTreeView", "Edit in TreeView", "TreeView"},
    {"Help", "HelpContents", "Help", "Display Help"},
};

// The table is built at the first call and kept. A key it does not hold gets the plain file icon,
// so a new button without an entry still shows a picture.
QStyle::StandardPixmap PixmapOf(const QString& key)
{
    static const QHash<QString, QStyle::StandardPixmap> map{
        {"New", QStyle::SP_FileIcon},           {"Open", QStyle::SP_DialogOpenButton},
        {"Save", QStyle::SP_DialogSaveButton},  {"Print", QStyle::SP_FileDialogDetailedView},
        {"Query", QStyle::SP_FileDialogContentsView}, {"Compliance", QStyle::SP_DialogApplyButton},
        {"Clone", QStyle::SP_FileDialogNewFolder}, {"Delete", QStyle::SP_TrashIcon},
        {"Import", QStyle::SP_ArrowDown},       {"Export", QStyle::SP_ArrowUp},
        {"Preferences", QStyle::SP_FileDialogInfoView}, {"StationsPalette", QStyle::SP_DesktopIcon},
        {"Link", QStyle::SP_CommandLink},       {"TreeView", QStyle::SP_DirIcon},
        {"LinksSummary", QStyle::SP_FileDialogListView}, {"ITU", QStyle::SP_DriveNetIcon},
        {"Compare", QStyle::SP_BrowserReload},  {"TvTreeView", QStyle::SP_DirOpenIcon},
        {"Help", QStyle::SP_DialogHelpButton}};
    return map.value(key, QStyle::SP_FileIcon);
}

// Read from the palette at the time of the call. It is the neutral background of the security box,
// for no record and for level 1.
QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

// Changes only the Base role of a copy of the box's own palette, so the text color and the other
// roles stay as they were.
void SetBoxColor(QPlainTextEdit* box, const QColor& color)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, color);
    box->setPalette(p);
}
}  // namespace

// The document area must exist before its signals are connected, and the status boxes before a
// resize event arrives, because LayoutStatusBar uses them without a null check. The managers are
// not needed yet: the handlers connected here and in the build steps test for them when they run.
MDIFrmMain::MDIFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIFrmMain"));
    setWindowTitle(QStringLiteral("KAVLO"));
    auto* area = new DocumentArea(this);
    m_mdi = area;
    m_mdi->setBackground(QColor(128, 128, 128));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    // The window in front is the form manager's current window, whichever way it came forward.
    connect(area, &DocumentArea::SwitchRequested, this, &MDIFrmMain::SwitchDocument);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MDIFrmMain::FollowWindowInFront);
    buildMenus();
    buildToolbar();
    buildStatusBar();
    resize(1024, 720);
}

MDIFrmMain::~MDIFrmMain()
{
    // The document area outlives this part of the window: its windows going away must not call
    // back into it.
    if (m_mdi)
        disconnect(m_mdi, nullptr, this, nullptr);
    // After a completed unload this pointer is already empty; the test covers a window destroyed
    // by another route.
    if (m_ActionMgr)
        disconnect(m_ActionMgr.get(), nullptr, this, nullptr);
    if (m_FormMgr)
        disconnect(m_FormMgr.get(), nullptr, this, nullptr);
    // The dictionary lets go of the logger before either goes.
    if (m_DD_Dsp)
        m_DD_Dsp->SetStatusLogger(nullptr);
}

// Creates the menus in one pass over the entry list. An entry finds its parent through the array
// name under which the parent menu was stored, so a parent has to come before its children in the
// list: separators and plain commands use the parent menu without checking it.
void MDIFrmMain::buildMenus()
{
    QHash<QString, QMenu*> menus;  // child array -> its menu
    for (const MenuEntry& e : MainMenuTree::Entries()) {
        QAction* action = nullptr;
        QMenu* parentMenu = e.level == 0 ? nullptr : menus.value(e.array);
        // An entry becomes a menu if it has children or stands at the top level. A menu without a
        // child array is named after its index, so index 34 would give "mnu34"; one with children
        // takes the array name, which its children look up.
        if (!e.childArray.isEmpty() || e.level == 0) {
            auto* menu = new QMenu(e.caption, this);
            menu->setObjectName(e.childArray.isEmpty() ? QStringLiteral("mnu%1").arg(e.index) : e.childArray);
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                menuBar()->addMenu(menu);
            // The menu's own action stands for it from here on, so that enabling, hiding and the
            // tag work alike for submenus and commands.
            action = menu->menuAction();
            menus.insert(menu->objectName(), menu);
            // This top-level entry receives the list of open windows. If the entry list held no
            // such index, SetWindowMenuItems would have nowhere to write and would return at once.
            if (e.level == 0 && e.index == 34)
                m_windowMenu = menu;
        } else if (e.caption == QLatin1String("-")) {
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu->addAction(e.caption);
        }
        action->setEnabled(!e.disabled);
        auto control = std::make_unique<QtActionControl>(ActionControl::MenuItem, action);
        control->SetVisible(!e.hidden);
        // The control stays at its address when its owning pointer moves into m_menuItems, so the
        // lookup table and the click handler can keep this plain pointer. It is valid as long as
        // the entry stays in m_menuItems.
        QtActionControl* raw = control.get();
        m_menuByName.insert(e.array + QLatin1Char('(') + QString::number(e.index) + QLatin1Char(')'), raw);
        m_menuItems.push_back(std::move(control));
        // Separators, submenus and top-level entries run no command, so only the remaining entries
        // are connected.
        if (e.caption != QLatin1String("-") && e.childArray.isEmpty() && e.level > 0)
            connect(action, &QAction::triggered, this, [this, raw] {
                // The tag is read at the click, not when the menu is built, so a tag set or
                // changed later takes effect without a new connection.
                if (m_ActionMgr)
                    m_ActionMgr->DoClick(raw->Tag(), QString(), QString());
            });
    }
    // The Window menu's first entry is the placeholder of the form manager.
    SetWindowMenuItems({});
}

// The text must be put together just as buildMenus stores it: array "mnuX" with index 2 is looked
// up as "mnuX(2)". A pair that was never stored gives null, which callers have to expect.
QtActionControl* MDIFrmMain::MenuItem(const QString& array, int index) const
{
    return m_menuByName.value(array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
}

// Fills the toolbar in the order of kButtons. Each button is wrapped in a control that m_buttons
// owns, and the icons are drawn only at the end, since applyToolbarIcons walks m_buttons.
void MDIFrmMain::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("TBMain"));
    m_toolbar->setObjectName(QStringLiteral("TBMain"));
    m_toolbar->setMovable(false);
    m_toolbarControl = std::make_unique<QtToolbarControl>(m_toolbar, QStringLiteral("TBMain"));
    for (const ButtonDef& b : kButtons) {
        QAction* action = m_toolbar->addAction(QString::fromLatin1(b.key));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        // The description is kept with the button, not shown in the status bar: a status tip
        // there would cover the status and security boxes and linger after the pointer left.
        action->setWhatsThis(QString::fromLatin1(b.description));
        auto control = std::make_unique<QtActionControl>(ActionControl::Button, action);
        control->SetTag(QString::fromLatin1(b.tag));
        // These two buttons show a state that is on or off, so they stay pressed; the others act
        // once at a click.
        const bool switchButton = QLatin1String(b.key) == "StationsPalette" || QLatin1String(b.key) == "Link";
        control->SetCheckStyle(switchButton);
        QtActionControl* raw = control.get();
        connect(action, &QAction::triggered, this, [this, raw] {
            if (m_ActionMgr)
                m_ActionMgr->DoClick(raw->Tag());
        });
        m_buttons.push_back(std::move(control));
    }
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    applyToolbarIcons(true);
}

// Redraws the pictures of all buttons at 32 or 16 pixels and remembers the choice. It can be
// called again at any time after buildToolbar, because it starts from the object names and not
// from the previous icons.
void MDIFrmMain::applyToolbarIcons(bool large)
{
    m_largeIcons = large;
    const int size = large ? 32 : 16;
    m_toolbar->setIconSize(QSize(size, size));
    for (const auto& b : m_buttons) {
        const QString key = b->Action()->objectName();
        if (key.isEmpty())
            continue;
        // Every button at the one size: a style icon that has no picture that large is scaled,
        // not left at its smaller size beside the others.
        const QPixmap drawn = style()->standardIcon(PixmapOf(key)).pixmap(QSize(size, size));
        // A new pixmap has undefined content, so it is made transparent before drawing. If the
        // style has no picture at all, the button gets this blank square and keeps its size.
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        if (!drawn.isNull()) {
            const QPixmap fitted = drawn.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QPainter painter(&picture);
            // Centers a picture that is not square: one fitted to 32 by 24 in a 32 pixel button is
            // drawn at x 0, y 4.
            painter.drawPixmap((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
        }
        b->Action()->setIcon(QIcon(picture));
    }
}

// Both boxes are children of one plain widget without a layout of its own; LayoutStatusBar places
// them by hand, which is why it is called here and after every change of size or font.
void MDIFrmMain::buildStatusBar()
{
    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("picStatusBar"));
    m_txtStatus = new QPlainTextEdit(m_statusBar);
    m_txtStatus->setObjectName(QStringLiteral("txtStatus"));
    m_txtSecurity = new QPlainTextEdit(m_statusBar);
    m_txtSecurity->setObjectName(QStringLiteral("txtSecurity"));
    for (QPlainTextEdit* box : {m_txtStatus, m_txtSecurity}) {
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The text sits a pixel inside the border, as in a plain text box: the bar's height then
        // holds two lines, and a status of two lines shows whole.
        box->document()->setDocumentMargin(1);
    }
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_statusBar, 1);
    LayoutStatusBar();
}

// The geometry is computed in twips by MainWindowLogic and converted here. The bar's height
// follows the font of the status box, so the font has to be set before this runs.
void MDIFrmMain::LayoutStatusBar()
{
    // A font whose size was set in pixels reports a point size of -1; 9 points is used then.
    const double points = m_txtStatus->font().pointSizeF() > 0 ? m_txtStatus->font().pointSizeF() : 9.0;
    const int widthTwips = int(std::max(width(), 1) * kTwipsPerPixel);
    const auto g = MainWindowLogic::LayoutStatusBar(widthTwips, points);
    // Rounds to the nearest pixel instead of cutting off: 100 twips are 6.67 pixels and become 7.
    // The fixed top of 60 twips is 4 pixels.
    const auto px = [](int twips) { return int(std::lround(twips / kTwipsPerPixel)); };
    m_statusBar->setFixedHeight(px(g.height));
    m_txtStatus->setGeometry(px(g.statusLeft), px(60), px(g.statusWidth), px(g.boxHeight));
    m_txtSecurity->setGeometry(px(g.securityLeft), px(60), px(g.securityWidth), px(g.boxHeight));
}

void MDIFrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayoutStatusBar();
}

QString MDIFrmMain::StatusText() const { return m_txtStatus->toPlainText(); }
QString MDIFrmMain::SecurityText() const { return m_txtSecurity->toPlainText(); }

// ---- ActionHost --------------------------------------------------------------------------------

QList<ActionControl*> MDIFrmMain::MenuItems() const
{
    // The list holds plain pointers to controls that the window owns; callers must not delete them
    // or keep them beyond the window's life.
    QList<ActionControl*> list;
    for (const auto& m : m_menuItems)
        list.append(m.get());
    return list;
}

QList<ActionControl*> MDIFrmMain::Toolbars() const { return {m_toolbarControl.get()}; }

QList<ActionControl*> MDIFrmMain::ToolbarButtons(ActionControl* toolbar) const
{
    QList<ActionControl*> list;
    // The frame has one toolbar, so a different control, or null, yields an empty list.
    if (toolbar != m_toolbarControl.get())
        return list;
    for (const auto& b : m_buttons)
        list.append(b.get());
    return list;
}

void MDIFrmMain::RedrawMenuBar() { menuBar()->update(); }
void MDIFrmMain::Beep() { QApplication::beep(); }

// Returns a bit sum: Shift 1, Ctrl 2, Alt 4, so Ctrl and Shift together give 3. The keyboard is
// asked directly, because the state remembered from the last event can be out of date while a
// command runs.
int MDIFrmMain::ShiftState() const
{
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    return (keys & Qt::ShiftModifier ? 1 : 0) + (keys & Qt::ControlModifier ? 2 : 0) + (keys & Qt::AltModifier ? 4 : 0);
}

void MDIFrmMain::PopupMenu(QObject* window, ActionControl* menu, const QList<int>& arguments,
                           ActionControl** boldCommand)
{
    // A control of another kind, or one whose action has no submenu, has nothing to pop up and is
    // ignored.
    auto* control = dynamic_cast<QtActionControl*>(menu);
    if (!control || !control->Action() || !control->Action()->menu())
        return;
    // The mouse position is the default. With at least three arguments the second and third are
    // taken as x and y in twips within the window, so 1500 and 300 mean 100 and 20 pixels from its
    // top left corner. If the window is not a widget, the mouse position stays.
    QPoint at = QCursor::pos();
    if (arguments.size() >= 3)
        if (auto* w = qobject_cast<QWidget*>(window))
            at = w->mapToGlobal(QPoint(int(arguments[1] / kTwipsPerPixel), int(arguments[2] / kTwipsPerPixel)));
    QMenu* popup = control->Action()->menu();
    if (boldCommand)
        if (auto* bold = dynamic_cast<QtActionControl*>(*boldCommand))
            popup->setDefaultAction(bold->Action());
    // This call returns while the menu is still open, so code after PopupMenu must not assume that
    // a choice has been made.
    popup->popup(at);
}

// ---- FormMgrHost -------------------------------------------------------------------------------

void MDIFrmMain::SetWindowMenuItems(const QList<WindowItem>& items)
{
    if (!m_windowMenu)
        return;
    // The entries of the previous call are taken out first, so the list is replaced and not
    // extended. Deletion is put off to the event loop, which allows the list to be rebuilt while
    // one of these actions is still delivering its click.
    for (QAction* a : m_windowItems)
        m_windowMenu->removeAction(a), a->deleteLater();
    m_windowItems.clear();
    // With no window open a disabled entry without text holds the place, so the menu is not left
    // without a window item. It is recorded like the others and goes away at the next call.
    if (items.isEmpty()) {
        QAction* placeholder = m_windowMenu->addAction(QString());
        placeholder->setObjectName(QStringLiteral("mnuWindowItem"));
        placeholder->setEnabled(false);
        m_windowItems.append(placeholder);
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        // A window's caption is its record's name, which may hold "&" of its own.
        QAction* a = m_windowMenu->addAction(MainWindowLogic::LiteralMenuText(items[i].caption));
        a->setObjectName(QStringLiteral("mnuWindowItem"));
        a->setCheckable(true);
        a->setChecked(items[i].checked);
        // The entry reports its position in the list passed in, not the window itself. The
        // position has to mean the same window to the form manager until the list is set again.
        connect(a, &QAction::triggered, this, [this, i] {
            if (m_FormMgr)
                m_FormMgr->WindowMenuItemClick(i);
        });
        m_windowItems.append(a);
    }
}

ManagedForm* MDIFrmMain::ActiveChild() const
{
    // The window in front, also while another program has the focus (the platform's "active"
    // child is none then, and a script or a deletion running meanwhile would find no window).
    return FormOf(m_mdi->currentSubWindow());
}

// Translates a window of the MDI area into its managed form. A form may give either the subwindow
// or the widget inside it as its window, so both are compared; a window the form manager does not
// know gives null.
ManagedForm* MDIFrmMain::FormOf(const QMdiSubWindow* sub) const
{
    if (!m_FormMgr || !sub)
        return nullptr;
    for (ManagedForm* f : m_FormMgr->Forms())
        if (f->Window() && (f->Window() == sub || f->Window() == sub->widget()))
            return f;
    return nullptr;
}

// Steps through the forms in the form manager's order and wraps at both ends. With fewer than two
// there is nothing to switch to.
void MDIFrmMain::SwitchDocument(int direction)
{
    if (!m_FormMgr)
        return;
    const QList<ManagedForm*> forms = m_FormMgr->Forms();
    if (forms.size() < 2)
        return;
    const qsizetype at = forms.indexOf(m_FormMgr->CurrentForm());
    // Adding the count keeps the value from going negative at a step of -1. With three forms,
    // going back from 0 gives (0 - 1 + 3) % 3 = 2, and going on from 2 gives (2 + 1 + 3) % 3 = 0.
    // Without a current form a forward step starts at the first and a backward step at the last.
    const qsizetype next = at < 0 ? (direction > 0 ? 0 : forms.size() - 1) : (at + direction + forms.size()) % forms.size();
    m_FormMgr->ActivateForm(forms[next]);
}

void MDIFrmMain::FollowWindowInFront(QMdiSubWindow* sub)
{
    // While the form manager is switching, it brings windows forward itself; answering those
    // signals would start a second switch inside the first.
    if (!m_FormMgr || m_FormMgr->Switching())
        return;
    ManagedForm* front = FormOf(sub);
    ManagedForm* current = m_FormMgr->CurrentForm();
    // The MDI area also reports a null window, for instance when none is active any more. That,
    // and the window that is already current, call for no switch.
    if (!front || front == current)
        return;
    // Brought forward behind the form manager's back: the switch is made (the window left may
    // refuse it) or taken back, never left half done. Nothing switches under a modal window.
    if (!QApplication::activeModalWidget() && m_FormMgr->ActivateForm(front))
        return;
    // The switch did not take place, so the previous form is brought back and the window in front
    // agrees with CurrentForm again.
    if (current)
        current->SetFocus();
}

// ---- ScriptHost --------------------------------------------------------------------------------

bool MDIFrmMain::SendKeys(const QString& keys)
{
    // The keys go to the widget that has the focus in this program; without one, false tells the
    // caller that nothing was sent.
    QWidget* target = QApplication::focusWidget();
    // With no document window open nothing takes keys: the frame's empty area is no control.
    if (!target || (!ActiveChild() && (target == this || target == m_mdi || m_mdi->isAncestorOf(target))))
        return false;
    // The plain characters of the keys; "^x" is Ctrl+x, "%x" Alt+x, "+x" Shift+x, "{ENTER}" Enter.
    Qt::KeyboardModifiers mods;
    // A modifier sign sends nothing itself but is collected for the next key, and it is dropped
    // after that key. "^ab" is therefore Ctrl+A followed by a plain b, and "^+a" is Ctrl+Shift+A.
    for (int i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == QLatin1Char('^')) {
            mods |= Qt::ControlModifier;
            continue;
        }
        if (c == QLatin1Char('%')) {
            mods |= Qt::AltModifier;
            continue;
        }
        if (c == QLatin1Char('+')) {
            mods |= Qt::ShiftModifier;
            continue;
        }
        // Qt's codes for letter keys are those of the capitals, so "a" is sent with the code of
        // "A", while the text keeps the letter as written.
        int key = c.toUpper().unicode();
        QString text(c);
        if (c == QLatin1Char('{')) {
            const int close = int(keys.indexOf(QLatin1Char('}'), i + 1));
            const QString name = keys.mid(i + 1, close - i - 1).toUpper();
            // Moves on to the closing brace, so that the letters of the name are not sent one by
            // one. If the brace is missing, the loop ends after this key.
            i = close < 0 ? int(keys.size()) : close;
            static const QHash<QString, int> named{{"ENTER", Qt::Key_Return}, {"TAB", Qt::Key_Tab},
                                                   {"ESC", Qt::Key_Escape},   {"DEL", Qt::Key_Delete},
                                                   {"BS", Qt::Key_Backspace}, {"DOWN", Qt::Key_Down},
                                                   {"UP", Qt::Key_Up},        {"LEFT", Qt::Key_Left},
                                                   {"RIGHT", Qt::Key_Right},  {"HOME", Qt::Key_Home},
                                                   {"END", Qt::Key_End}};
            key = named.value(name, 0);
            text = key == Qt::Key_Return ? QStringLiteral("\r") : key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
            if (!key)
                continue;
        }
        // With Ctrl held the key is a command: without text, an edit field does not insert the
        // letter.
        if (mods & Qt::ControlModifier)
            text.clear();
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        // The focus is looked up again for both events, because a key can move it: after Tab the
        // release goes to the field that now has the focus. The first target serves only when
        // nothing has the focus.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &press);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
        mods = {};
    }
    // Lets the work queued by the keys run before the caller goes on, so that a script's next line
    // finds its results.
    QApplication::processEvents();
    return true;
}

// ---- Caption, security box, validation -----------------------------------------------------------

void MDIFrmMain::RefreshCaption()
{
    // The caption depends on the database, so it stays unchanged until there is a connection.
    if (!m_Connection)
        return;
    int level = 0;
    try {
        const Variant max = modAdoUtilities::ScalarQuery(m_Connection, QStringLiteral("select max(Class) from Field_Supp"));
        // The maximum of a table without rows is null, which counts as 0 here.
        level = IsNull(max) || IsEmpty(max) ? 0 : CLng(max);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Unable to read the highest classification.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation);
    }
    // An empty table and a failed query both arrive here with 0, and the caption then shows level
    // 1. After a failure the user has already seen the message.
    if (level == 0)
        level = 1;
    setWindowTitle(StartupLogic::CaptionForLevel(level));
}

// This and the next two methods ask the form manager for its current form, while the "Active" ones
// below ask the MDI area for the window in front. During a switch the two can differ for a moment.
QString MDIFrmMain::GetCurrentLogicalRecordName() const
{
    ManagedForm* f = m_FormMgr ? m_FormMgr->CurrentForm() : nullptr;
    return f ? f->LogicalRecordName() : QString();
}

QString MDIFrmMain::GetCurrentLogicalRecordSqlKey() const
{
    ManagedForm* f = m_FormMgr ? m_FormMgr->CurrentForm() : nullptr;
    return f ? f->LogicalRecordSqlKey() : QString();
}

// What identifies a document depends on its kind: a tree view goes by the key of its record, a
// query by its name. Other windows give an empty string.
QString MDIFrmMain::GetCurrentDocumentKey() const
{
    ManagedForm* f = m_FormMgr ? m_FormMgr->CurrentForm() : nullptr;
    if (!f)
        return {};
    if (f->FormName() == QLatin1String("frmTreeView"))
        return f->LogicalRecordSqlKey();
    if (f->FormName() == QLatin1String("frmQuery"))
        return f->QueryName();
    return {};
}

QString MDIFrmMain::GetActiveSelectedEntity() const
{
    ManagedForm* f = ActiveChild();
    if (!f)
        return {};
    if (f->FormName() == QLatin1String("frmTreeView"))
        return f->SelectedEntity();
    // A query window has an entity only while it has a record key; the entity is then derived from
    // the name of its logical record.
    if (f->FormName() == QLatin1String("frmQuery") && !f->LogicalRecordSqlKey().isEmpty() && m_DD_Dsp)
        return m_DD_Dsp->LogicalRecordToEntityName(f->LogicalRecordName());
    return {};
}

QString MDIFrmMain::GetActiveSelectedSqlKey() const
{
    ManagedForm* f = ActiveChild();
    if (!f)
        return {};
    if (f->FormName() == QLatin1String("frmTreeView"))
        return f->SelectedSqlKey();
    if (f->FormName() == QLatin1String("frmQuery"))
        return f->LogicalRecordSqlKey();
    return {};
}

// Finds the record a command applies to. If the action belongs to a record menu, the window is
// asked for its selected record of that kind; otherwise the selected entity is used and translated
// to its logical record. Without a key the name is empty too, so a caller can test the key alone.
MDIFrmMain::SelectedRecordRef MDIFrmMain::SelectedRecord(const QString& action) const
{
    const QString kind = MainWindowLogic::RecordMenuOf(action);
    if (!kind.isEmpty()) {
        ManagedForm* f = ActiveChild();
        const QString key = f ? f->SelectedRecordSqlKey(kind) : QString();
        return {key.isEmpty() ? QString() : kind, key};
    }
    const QString entity = GetActiveSelectedEntity();
    const QString key = GetActiveSelectedSqlKey();
    if (entity.isEmpty() || key.isEmpty() || !m_DD_Dsp)
        return {};
    return {m_DD_Dsp->EntityToLogicalRecordName(entity), key};
}

// Turns a record's key into the id shown to the user. An empty result means no dictionary or a
// failed lookup, so a lookup error does not stop the update of the window.
QString MDIFrmMain::displayIdOf(const QString& sqlKey, const QString& logicalRecord) const
{
    if (!m_DD_Dsp)
        return QString();
    try {
        return m_DD_Dsp->SqlIdToDisplayId(sqlkey::WithBooleansAsWords(
            m_DD_Dsp->ConvertLogicalRecordSqlKeyToSqlId(sqlKey, logicalRecord, m_Connection)));
    } catch (const std::exception&) {
        // A record removed under an open window: the box shows its name without an id.
        return QString();
    }
}

// Replaces the record part of the security box and keeps the classification in front of it. The
// text is split at the first " [": "LEVEL [Old] 12" becomes "LEVEL [New] 15". Without a record the
// box is emptied and loses its color.
void MDIFrmMain::ShowRecordInSecurityBox()
{
    const QString name = GetCurrentLogicalRecordName();
    QString key = GetCurrentLogicalRecordSqlKey();
    ManagedForm* active = ActiveChild();
    // The key in a query window belongs to a selected row, not to an opened record, so the box
    // stays empty for it.
    if (active && active->FormName() == QLatin1String("frmQuery"))
        key.clear();
    if (key.isEmpty()) {
        m_txtSecurity->setPlainText(QString());
        SetBoxColor(m_txtSecurity, ButtonFace());
        return;
    }
    const QString display = displayIdOf(key, name);
    QString text = m_txtSecurity->toPlainText();
    const int at = int(text.indexOf(QStringLiteral(" [")));
    const QString levelPart = at >= 1 ? text.left(at) : text;
    m_txtSecurity->setPlainText(levelPart + QStringLiteral(" [") + name + QStringLiteral("] ") + display);
}

// The counterpart of ShowRecordInSecurityBox: it replaces what stands before the first " [" and
// keeps the rest, and it also sets the background. Both rely on that separator, so a change to the
// format has to be made in both.
void MDIFrmMain::ShowClassificationInSecurityBox()
{
    ManagedForm* w = m_FormMgr ? m_FormMgr->CurrentForm() : nullptr;
    QString name, key;
    if (w) {
        name = w->LogicalRecordName();
        key = w->FormName() == QLatin1String("frmQuery") ? QString() : w->LogicalRecordSqlKey();
    }
    if (key.isEmpty()) {
        m_txtSecurity->setPlainText(QString());
        SetBoxColor(m_txtSecurity, ButtonFace());
        return;
    }
    int level = 1;
    try {
        if (m_DD_Dsp)
            level = m_DD_Dsp->GetClassificationOfLogicalRecord(name, key);
    } catch (const std::exception&) {
        level = 1;  // the record is gone; the caption still shows the database's highest level
    }
    // The lowest level shown is 1, also when the dictionary has no positive level for the record.
    if (level <= 0)
        level = 1;
    const QString text = m_txtSecurity->toPlainText();
    QString recordPart;
    if (!text.isEmpty()) {
        const int at = int(text.indexOf(QStringLiteral(" [")));
        recordPart = at >= 0 ? text.mid(at) : QString();
    } else {
        // The box was empty, so there is no record part to keep and it is built here in the same
        // format.
        recordPart = QStringLiteral(" [") + name + QStringLiteral("] ") + displayIdOf(key, name);
    }
    if (level == 1) {
        SetBoxColor(m_txtSecurity, ButtonFace());
    } else {
        const qint32 c = modKavloUtilities::ClassificationBackgroundColor(level);
        // The color value has red in its lowest byte, then green, then blue, the reverse of the
        // usual RGB order. A value of 255 therefore gives pure red.
        SetBoxColor(m_txtSecurity, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    m_txtSecurity->setPlainText(StartupLogic::ClassificationName(level) + recordPart);
}

// With no form open there is nothing to object to, so the result is true.
bool MDIFrmMain::ValidateCurrentForm()
{
    ManagedForm* f = m_FormMgr ? m_FormMgr->CurrentForm() : nullptr;
    return !f || f->Validate();
}

bool MDIFrmMain::ValidateAllForms()
{
    if (!m_FormMgr)
        return true;
    // Only tree views and queries are validated. The first one that fails ends the check, so the
    // forms after it are not asked.
    for (ManagedForm* f : m_FormMgr->Forms())
        if ((f->FormName() == QLatin1String("frmTreeView") || f->FormName() == QLatin1String("frmQuery")) &&
            !f->Validate())
            return false;
    return true;
}

// Counts only tree views and queries as documents; other managed windows do not block the commands
// that need all documents closed.
bool MDIFrmMain::documentsOpen() const
{
    if (!m_FormMgr)
        return false;
    for (ManagedForm* f : m_FormMgr->Forms())
        if (f->FormName() == QLatin1String("frmTreeView") || f->FormName() == QLatin1String("frmQuery"))
            return true;
    return false;
}

// Has to be called after any change to the open documents or the user's rights, since the result
// is not kept up to date by itself. The rights object may be null.
void MDIFrmMain::UpdateNoDocumentActions()
{
    if (m_ActionMgr)
        MainWindowLogic::UpdateNoDocumentActions(*m_ActionMgr, documentsOpen(), m_AccessRights.get(),
                                                 modKavloUtilities::AllowTestCases());
}

// Starts the external program from the path in the preferences. A missing setting, a missing file
// and a folder in place of a file each end with a message and start nothing.
void MDIFrmMain::RunItuProgram(const QString& path)
{
    if (path.trimmed().isEmpty()) {
        // Saved empty in the preferences: there is no path to name.
        Dialogs().MsgBox(QStringLiteral("The location of the ITU Satellite Registration program is not set. ") +
                             QStringLiteral("Please enter its location in KAVLO Preferences."),
                         vbOKOnly | vbInformation);
        return;
    }
    // The path in capitals is tried first and also appears in the message, even when the path as
    // given was tried after it.
    const QString upper = path.toUpper();
    QFileInfo info(upper);
    if (!info.exists()) {
        // Paths are case-sensitive here: try the path as it was given too.
        info = QFileInfo(path);
    }
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        Dialogs().MsgBox(QStringLiteral("Can't find ") + upper + QStringLiteral(". Please check setting in Preferences."),
                         vbOKOnly | vbInformation);
        return;
    }
    // The program is started from its own folder. The current directory belongs to the whole
    // process, so it is put back afterwards; otherwise relative paths used later would resolve
    // against the program's folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(info.absolutePath());
    Utilities::RunAndWait(info.absoluteFilePath(), {}, 3);
    QDir::setCurrent(before);
}

// Runs on each activation of a form, with the key of the current record. Errors from the update
// are shown here and not passed on, so FormActivated can finish its remaining steps.
void MDIFrmMain::ConvertRadarTypes()
{
    ManagedForm* active = ActiveChild();
    if (!m_Connection || (active && active->FormName() == QLatin1String("frmQuery")))
        return;
    try {
        MainWindowLogic::ConvertRadarTypes(m_Connection, GetCurrentLogicalRecordSqlKey());
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Unable to update the radar types of the certification.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation);
    }
}

// ---- Window events and shut-down ----------------------------------------------------------------

void MDIFrmMain::FormActivated(ManagedForm*)
{
    RefreshCaption();
    // The order matters little to the text, because each step keeps the other's part, but an
    // emptied box gets its record part here and the level is then put in front of it.
    ShowRecordInSecurityBox();
    ShowClassificationInSecurityBox();
    ConvertRadarTypes();
    // The window in front showed the actions it uses; those of other roles stay hidden, and the
    // commands that need every document closed stay off.
    if (m_ActionMgr)
        MainWindowLogic::HideActionsOfOtherRoles(*m_ActionMgr, m_AccessRights.get());
    UpdateNoDocumentActions();
    UpdateImportAction();
    RedrawMenuBar();
}

void MDIFrmMain::FormClosed(ManagedForm*)
{
    // The window contents are worked out from what the managers hold at this moment. When no form
    // is current any more, the two security box steps empty the box and reset its color.
    RefreshCaption();
    ShowRecordInSecurityBox();
    ShowClassificationInSecurityBox();
    UpdateNoDocumentActions();
    UpdateImportAction();
}

void MDIFrmMain::ApplyScreenFontToFrame()
{
    // The frame's own controls: menus, toolbars, status bar. The document windows take the font
    // themselves when the preferences change.
    const Utilities::FontSpec spec = Utilities::TextToFont(modKavloUtilities::ScreenFontText());
    // Without a font name in the preferences the frame keeps the font it has.
    if (spec.name.isEmpty())
        return;
    setFont(Utilities::SpecToQFont(spec));
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != centralWidget())
            modKavloUtilities::ApplyScreenFont(child, true);
    // The status bar is as high as two lines of its font.
    LayoutStatusBar();
}

void MDIFrmMain::UpdateImportAction()
{
    // An import cannot run beside an open certification: the command waits for them to close.
    if (m_ActionMgr && m_FormMgr)
        m_ActionMgr->SetEnabled(QStringLiteral("FileImport"),
                                !m_FormMgr->FindFormByNameAndLogicalRecordName(QStringLiteral("frmTreeView"),
                                                                               QStringLiteral("Certification")));
}

void MDIFrmMain::ScripterLoginChanged()
{
    // Does nothing until both the scripter and the action manager are there; the rights, the
    // logger and the dictionary may be missing and are tested one by one.
    if (!m_Scripter || !m_ActionMgr)
        return;
    m_ActionMgr->HideAction(QStringLiteral("MaintenanceRefreshDictionary"));
    m_ActionMgr->SetVisible(QStringLiteral("MaintenanceSyncComplianceChecks"),
                            m_AccessRights && m_AccessRights->IsCertifier());
    // The new agency code goes to the logger and the dictionary before the displays below are
    // refreshed, because the security box reads its ids and levels through the dictionary.
    m_AgencyCode = m_Scripter->AgencyCode();
    if (m_StatusLogger)
        m_StatusLogger->SetAgencyCode(m_AgencyCode);
    if (m_DD_Dsp) {
        m_DD_Dsp->SetAgencyCode(m_AgencyCode);
        m_DD_Dsp->SetIsKyeLogin(m_AgencyCode == QLatin1String("CG") || m_AgencyCode == QLatin1String("N") ||
                                m_AgencyCode == QLatin1String("AR") || m_AgencyCode == QLatin1String("AF"));
    }
    RefreshCaption();
    ShowRecordInSecurityBox();
    ShowClassificationInSecurityBox();
}

// Closes the tree views, then the queries, and unloads the frame only when all of them are gone. A
// refusal returns false and leaves the program running, but windows closed before it stay closed.
bool MDIFrmMain::ShutDown()
{
    if (m_FormMgr) {
        for (const char* kind : {"frmTreeView", "frmQuery"}) {
            // The form is looked up afresh after every close, since closing changes the list. The
            // loop relies on a successful CloseForm removing the form; one that stayed listed
            // would be found again without end.
            while (ManagedForm* f = m_FormMgr->FindFormByName(QLatin1String(kind))) {
                ManagedForm* ref = f;
                if (!m_FormMgr->CloseForm(ref, false))
                    return false;
            }
        }
    }
    unload();
    return true;
}

// Takes the frame apart after the documents have closed. It can be reached more than once, so a
// flag lets the work below happen a single time. While a script is running the action manager must
// stay, and the work is postponed.
void MDIFrmMain::unload()
{
    if (m_unloaded)
        return;
    if (m_scriptDepth > 0) {
        // Ends the running scripts after their current line; fileOpenScript unloads then.
        m_unloadPending = true;
        clsScripter::StopRunningScripts();
        return;
    }
    m_unloaded = true;
    // Other visible windows would keep the program running after the frame is gone. Open menus are
    // passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w))
            w->close();
    if (m_ActionMgr) {
        // The frame gives up its own claims first, so an action that still has an owner afterwards
        // belongs to some other window; each of these is signalled with a beep. Only then is the
        // manager dropped, and the click handlers find it missing and do nothing.
        m_ActionMgr->ReleaseAllOwnership(Handle());
        for (clsAction* a : m_ActionMgr->Actions())
            if (a->Owner() != 0)
                Beep();
        disconnect(m_ActionMgr.get(), nullptr, this, nullptr);
        m_ActionMgr.reset();
    }
    // Must be set before close(): closeEvent then accepts at once and does not start another
    // shut-down. If unload was reached from closeEvent, that event already closes the window and
    // close() is not called again.
    m_shuttingDown = true;
    if (!m_inCloseEvent)
        close();
}

void MDIFrmMain::closeEvent(QCloseEvent* event)
{
    // This is the close that unload itself asked for: the documents are gone and there is nothing
    // left to ask.
    if (m_shuttingDown) {
        event->accept();
        return;
    }
    // A document window that refuses to close keeps the program open: no pending edit is lost.
    m_inCloseEvent = true;
    const bool done = ShutDown();
    m_inCloseEvent = false;
    if (!done) {
        event->ignore();
        return;
    }
    event->accept();
}
