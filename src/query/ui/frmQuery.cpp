// frmQuery: the window, its two tabs, the query name, the record type and the form protocol.
#include "query/ui/frmQuery.h"

#include "shell/ui/MdiChildWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/ui/qv7dcPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsAccessRights.h"
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"

namespace {

const QString kBuilderStatus =
    QStringLiteral("Ready.  Choose Select Record on left, enter query conditions on right, and click Run Query button.");
const QString kResultsStatus = QStringLiteral("Ready.  Click on rows to highlight.  Right-click for options.");

// Tells a placeholder name from a chosen one by its first seven letters in any case: "Unnamed3"
// and "UNNAMED query" both match, while a shorter name cannot.
bool BeginsWithUnnamed(const QString& name)
{
    return name.left(7).toUpper() == QLatin1String("UNNAMED");
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The name box is already connected when it gets its text, so a non-empty name from the core also
// runs NameChanged. Fonts and colours come last, when the children exist.
frmQuery::frmQuery(QWidget* parent) : QWidget(parent)
{
    BuildChildren();
    m_name->setText(m_builder->Core()->QueryName());
    // The tab signal was connected after the pages had been added, so the first page's state has
    // to be set here directly.
    ShowTabControls(0);
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

frmQuery::~frmQuery() = default;

void frmQuery::BuildChildren()
{
    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(m_tabs);

    auto* build = new QWidget(m_tabs);
    auto* b = new QGridLayout(build);
    auto* nameLabel = new QLabel(tr("Quer&y name:"), build);
    m_name = new QLineEdit(build);
    m_name->setObjectName(QStringLiteral("txtQueryName"));
    // UniqueQueryName uses the same limit when it adds a number, so the box does not cut that
    // number off.
    m_name->setMaxLength(MaxQueryNameLength);
    nameLabel->setBuddy(m_name);
    m_load = Button(tr("Loa&d..."), "cmdLoad", build);
    m_save = Button(tr("Sa&ve..."), "cmdSave", build);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_load);
    nameRow->addWidget(m_save);
    auto* frame = new QGroupBox(tr("&Select Record"), build);
    frame->setObjectName(QStringLiteral("fraSelectWhat"));
    auto* f = new QVBoxLayout(frame);
    m_recordType = new qv7dcPickList(frame);
    m_recordType->setObjectName(QStringLiteral("gplLogicalRecordName"));
    m_recordType->setLabelVisible(false);
    m_recordType->setClassificationVisible(false);
    m_recordType->setAllowBlank(false);
    // The pick list places its parts itself and gives the layout no height of its own.
    m_recordType->setFixedHeight(m_name->sizeHint().height() + 4);
    m_recordType->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QStringLiteral("Table of Allocation")) + 40);
    f->addWidget(m_recordType);
    m_older = new QCheckBox(tr("Old versions of records only"), build);
    m_older->setObjectName(QStringLiteral("chkOlder"));
    m_builder = new ctlQueryBuilder(build);
    m_builder->setObjectName(QStringLiteral("ctlQueryBuilder"));
    b->addWidget(nameLabel, 0, 0);
    b->addLayout(nameRow, 0, 1, 1, 2);
    b->addWidget(frame, 1, 0, 1, 2, Qt::AlignTop);
    b->addWidget(m_older, 2, 0, 1, 2, Qt::AlignTop);
    // The builder spans rows 1 to 3 on the right. The empty row 3 on the left takes the spare
    // height and keeps the record type and the check box at the top.
    b->addWidget(m_builder, 1, 2, 3, 1);
    b->setColumnStretch(2, 1);
    b->setRowStretch(3, 1);
    m_tabs->addTab(build, tr("&Build Query"));

    auto* results = new QWidget(m_tabs);
    BuildResultsTab(results);
    m_tabs->addTab(results, tr("Query &Results"));

    auto* buttons = new QHBoxLayout;
    m_run = Button(tr("R&un Query"), "cmdRunQuery", this);
    m_print = Button(tr("&Print..."), "cmdPrint", this);
    m_viewSql = Button(tr("View SQL..."), "cmdViewSql", this);
    m_close = Button(tr("&Close"), "cmdClose", this);
    buttons->addWidget(m_run);
    buttons->addWidget(m_print);
    buttons->addWidget(m_viewSql);
    buttons->addStretch();
    buttons->addWidget(m_close);
    outer->addLayout(buttons);
    // Escape closes the window, as its Close button does, but asks first while the query holds
    // changes not saved: a stray second Esc after one that took back a typed value would drop the
    // query. In a dropped-down list it closes only the list, which would otherwise never see the key.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // The shortcut works while the focus is in this window or one of its children, and it gets the
    // key before the focused control would.
    connect(escape, &QShortcut::activated, this, [this] {
        QWidget* popup = QApplication::activePopupWidget();
        // Qt may report no active popup although the focus is inside a popup window, so the
        // focused widget's window is tried as well.
        if (!popup && QApplication::focusWidget() && QApplication::focusWidget()->window()->windowType() == Qt::Popup)
            popup = QApplication::focusWidget()->window();
        if (popup) {
            // A combo box is the parent of its dropped-down list and closes it through hidePopup;
            // another popup is closed directly. Either way the key is used up and the window stays
            // open.
            if (auto* combo = qobject_cast<QComboBox*>(popup->parentWidget()))
                combo->hidePopup();
            else
                popup->close();
            return;
        }
        if (ConfirmEscape())
            m_close->click();
    });

    connect(m_tabs, &QTabWidget::currentChanged, this, &frmQuery::TabChanged);
    connect(m_run, &QPushButton::clicked, this, &frmQuery::DoQuery);
    connect(m_close, &QPushButton::clicked, this, &frmQuery::CloseWindow);
    connect(m_print, &QPushButton::clicked, this, &frmQuery::PrintClicked);
    connect(m_viewSql, &QPushButton::clicked, this, &frmQuery::ViewSql);
    connect(m_load, &QPushButton::clicked, this, [this] { ClickAction(QStringLiteral("QueryLoad")); });
    connect(m_save, &QPushButton::clicked, this, [this] { ClickAction(QStringLiteral("QuerySave")); });
    connect(m_recordType, &qv7dcPickList::UserChangedValue, this, [this] { RecordTypeChanged(); });
    // The clicked signal comes from the user's clicks and not from setChecked, so code that
    // changes the box has to update OlderRecordsOnly itself, as SetLogicalRecordName does.
    connect(m_older, &QCheckBox::clicked, this,
            [this] { m_builder->Core()->OlderRecordsOnly = m_older->isChecked() && m_older->isEnabled(); });
    connect(m_name, &QLineEdit::textChanged, this, &frmQuery::NameChanged);
    // textEdited fires for typing but not for setText, while textChanged above fires for both.
    // This is how a typed name is told from one set by DefaultQueryName.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_nameGivenByUser = true; });
    // Brings the window in line with the core after a change: the name goes to the box, and the
    // record type follows the main table.
    connect(m_builder, &ctlQueryBuilder::QueryChange, this, [this] {
        const QString name = m_builder->Core()->QueryName();
        if (m_name->text() != name) {
            // A loaded query brings its own name; the user chose it as much as a typed one.
            if (!BeginsWithUnnamed(name))
                m_nameGivenByUser = true;
            m_name->setText(name);
        }
        // Setting the box runs NameChanged, which may have altered the name, so the box's final
        // text goes back to the core. If another query window holds "Radars", a loaded "Radars"
        // ends up as "Radars2" in both places.
        m_builder->Core()->SetQueryName(m_name->text());
        if (m_dd) {
            const QString record = m_dd->TablenameToLogicalRecordName(m_builder->Core()->MainTable());
            // The record type is set only when it really differs; an unknown table gives an empty
            // name and leaves the choice as it is.
            if (!record.isEmpty() && record != LogicalRecordName())
                SetLogicalRecordName(record);
        }
    });
}

void frmQuery::BuildResultsTab(QWidget* results)
{
    auto* r = new QVBoxLayout(results);
    auto* findRow = new QHBoxLayout;
    auto* findLabel = new QLabel(tr("&Search:"), results);
    m_find = new QLineEdit(results);
    m_find->setObjectName(QStringLiteral("txtFind"));
    findLabel->setBuddy(m_find);
    m_findFirst = Button(tr("F&ind First"), "cmdFindFirst", results);
    m_findNext = Button(tr("Find Ne&xt"), "cmdFindNext", results);
    findRow->addWidget(findLabel);
    findRow->addWidget(m_find, 1);
    findRow->addWidget(m_findFirst);
    findRow->addWidget(m_findNext);
    r->addLayout(findRow);
    // Searches compare upper-cased texts; the box shows what is compared.
    connect(m_find, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end, so its position is read first and put back;
        // otherwise a letter typed in mid-text would throw the user to the end. setText does not
        // emit textEdited, so this handler is not entered again.
        const int cursor = m_find->cursorPosition();
        m_find->setText(upper);
        m_find->setCursorPosition(cursor);
    });
    // Enter in the search box is Find First.
    connect(m_find, &QLineEdit::returnPressed, m_findFirst, &QPushButton::click);
    connect(m_findFirst, &QPushButton::clicked, this, [this] { FindText(m_find->text(), true); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { FindText(m_find->text(), false); });

    m_grid = BuildResultsGrid(results);
    r->addWidget(m_grid);
    auto* counts = new QHBoxLayout;
    m_selectCount = new QLabel(tr("Highlighted records: 0"), results);
    m_recordCount = new QLabel(tr("Total records found: 0"), results);
    counts->addWidget(m_selectCount);
    counts->addStretch();
    counts->addWidget(m_recordCount);
    r->addLayout(counts);
}

void frmQuery::SetConnection(const ConnectionPtr& connection)
{
    m_connection = connection;
    m_builder->SetDbConnection(connection);
}

// Passes the dictionary on to the builder and fills the record type list from it. Null detaches
// both from the dictionary but leaves the list's entries standing.
void frmQuery::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_dd = dd;
    m_builder->SetDD_Dsp(dd);
    if (!dd)
        return;
    // The access rights are read at this moment, so they must be in place before this call for a
    // review engineer to get the other list.
    const bool reviewEngineer = m_accessRights && m_accessRights->IsReviewEngineer();
    dd->SetupPickListControl(m_recordType, reviewEngineer ? QStringLiteral("CertifierLogicalRecordNamePickList")
                                                          : QStringLiteral("LogicalRecordNamePickList"));
    // ListXlat holds the stored names and List the shown ones, both separated by bars and matched
    // by position, so an entry has to be added to both. The test keeps a second call from adding
    // it twice.
    if (modKavloUtilities::AllowTestCases() && !m_recordType->ListXlat().contains(QLatin1String("TestCase"))) {
        m_recordType->setListXlat(m_recordType->ListXlat() + QStringLiteral("|TestCase"));
        m_recordType->setList(m_recordType->List() + u'|' + dd->EntityToDisplayName(QStringLiteral("TestCase")));
    }
}

// Null is allowed and leaves the window without a manager, as Unload needs. The former manager is
// disconnected first, so its signals no longer arrive here.
void frmQuery::SetActionMgr(clsActionMgr* actionMgr)
{
    if (m_actions)
        disconnect(m_actions, nullptr, this, nullptr);
    m_actions = actionMgr;
    m_builder->SetActionMgr(actionMgr);
    if (actionMgr) {
        connect(actionMgr, &clsActionMgr::ActionInvoked, this, &frmQuery::OnActionInvoked);
        connect(actionMgr, &clsActionMgr::ActionStateChange, this, &frmQuery::OnActionStateChange);
    }
}

void frmQuery::OnActionInvoked(const clsAction& action)
{
    // A renamed record may stand in the results of the window in front, whoever owns the broadcast.
    if (action.Name == QLatin1String("BroadcastLogicalRecordRenamed")) {
        // Only the active window with its results showing and the same record type reruns its
        // query at once; another window refreshes when it is activated or its results tab is
        // opened.
        if (m_active && m_tabs->currentIndex() == 1 && CStr(action.Info1) == LogicalRecordName())
            RefreshQuery();
        return;
    }
    // An action owned by another window is ignored, while one without an owner (0) passes this
    // test.
    const WindowHandle owner = action.Owner();
    if (owner != 0 && owner != Handle())
        return;
    if (action.Name == QLatin1String("QueryRun")) {
        DoQuery();
    } else if (action.Name == QLatin1String("QueryGridHighlightAll")) {
        HighlightAll();
    } else if (action.Name == QLatin1String("QueryGridExport")) {
        ExportGridToFile(CStr(action.Info1));
    } else if (action.Name == QLatin1String("QueryGridPrint")) {
        PrintGrid();
    } else if (action.Name == QLatin1String("QueryHighlightedExport")) {
        ExportHighlighted(CStr(action.Info1));
    } else if (action.Name == QLatin1String("QueryHighlightedCompare")) {
        CompareHighlighted();
    } else if (action.Name == QLatin1String("QueryHighlightedReplace")) {
        ReplaceHighlighted();
    } else if (action.Name == QLatin1String("FileClose") && owner == Handle()) {
        // Ownership is tested again for this action: a FileClose without an owner passes the
        // general test above and would otherwise close each query window that hears it.
        CloseWindow();
    }
}

// Carries the state of the actions over to the buttons that trigger them. The Print button stands
// for two actions, as PrintClicked chooses between them by tab.
void frmQuery::OnActionStateChange(clsAction* action)
{
    if (!action)
        return;
    if (action->Name == QLatin1String("FilePrint") || action->Name == QLatin1String("QueryPrint"))
        m_print->setEnabled(action->Enabled);
    else if (action->Name == QLatin1String("QuerySave"))
        m_save->setEnabled(action->Enabled);
}

// The buttons go through the action manager, so that a button and a menu entry take the same path.
// Without a manager the click does nothing.
void frmQuery::ClickAction(const QString& name)
{
    if (m_actions)
        m_actions->DoClick(name);
}

void frmQuery::PrintClicked()
{
    ClickAction(m_tabs->currentIndex() == 0 ? QStringLiteral("QueryPrint") : QStringLiteral("FilePrint"));
}

// Returns true when the window may close. The second button, No, is the default, so a stray Enter
// keeps the query.
bool frmQuery::ConfirmEscape()
{
    const QueryBuilderCore* core = m_builder->Core();
    // A script's keys are not asked about: it gets what Close does.
    if (!core->HoldsUnsavedChanges() || (m_actions && m_actions->NoPrompt()))
        return true;
    return Dialogs().MsgBox(QStringLiteral("The ") + core->BuilderName() + QStringLiteral(" \"") + QueryName() +
                                QStringLiteral("\" has changes that are not saved.  Close it and lose them?"),
                            vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Close ") + core->BuilderName()) ==
           vbYes;
}

// The Close button, Esc, the FileClose action and the frame's own close all end here, and the form
// manager does the closing. Without a manager nothing happens.
void frmQuery::CloseWindow()
{
    ManagedForm* self = this;
    if (m_formMgr)
        m_formMgr->CloseForm(self, false);
}

void frmQuery::SetQueryName(const QString& name)
{
    m_name->setText(name);
    // The text is read back from the box, because its length limit or NameChanged may have altered
    // the name passed in.
    m_builder->Core()->SetQueryName(m_name->text());
    // A placeholder name does not count as the user's, so DefaultQueryName may still replace it.
    m_nameGivenByUser = !BeginsWithUnnamed(m_name->text());
}

QString frmQuery::QueryName() const
{
    return m_name->text();
}

// Keeps the name unique among the open query windows as it changes, then hands it to the core and
// the caption.
void frmQuery::NameChanged()
{
    // The setText below emits textChanged again; the flag stops that inner call, and the outer one
    // finishes the work with the final text.
    if (m_inNameChange)
        return;
    m_inNameChange = true;
    const QString text = m_name->text();
    const QString unique = UniqueQueryName(text);
    if (unique != text) {
        // Selection and cursor are read before setText, which resets both.
        const bool selected = m_name->hasSelectedText();
        const int cursor = m_name->cursorPosition();
        m_name->setText(unique);
        // The cursor stays where the user was typing, in front of the added number: "Radar" turned
        // into "Radar2" keeps it after the r, and an s typed next gives "Radars2".
        if (!selected && cursor > 1)
            m_name->setCursorPosition(cursor);
    }
    m_builder->Core()->SetQueryName(m_name->text());
    SetCaption();
    m_inNameChange = false;
}

void frmQuery::SetCaption()
{
    setWindowTitle(m_name->text() + u' ' + m_builder->Core()->BuilderName());
    if (m_formMgr)
        m_formMgr->UpdateMenuCaption(this);
}

// Returns the name itself if no other query window has it, otherwise the name with the first free
// number from 2 up: with "Radars" and "Radars2" taken, the result is "Radars3". The comparison is
// case-sensitive and leaves out this window. Without a form manager there is nothing to compare
// with, and the name comes back as it is.
QString frmQuery::UniqueQueryName(const QString& name) const
{
    if (!m_formMgr)
        return name;
    const auto taken = [this](const QString& candidate) {
        for (ManagedForm* f : m_formMgr->Forms())
            if (f != this && f->FormName() == QLatin1String("frmQuery") && f->QueryName() == candidate)
                return true;
        return false;
    };
    if (!taken(name))
        return name;
    for (int n = 2;; ++n) {
        // The number stays even where the name box would cut a long name.
        const QString number = QString::number(n);
        const QString candidate = name.left(MaxQueryNameLength - int(number.size())) + number;
        if (!taken(candidate))
            return candidate;
    }
}

// Names the query after its record type and conditions unless the user has given a name; an empty
// box is filled in any case. For "Receiver", no conditions give "All Receivers" and two give
// "Receivers on multiple conditions". Since setText does not mark the name as the user's, it is
// worked out anew the next time the results are opened.
void frmQuery::DefaultQueryName()
{
    if (!m_name->text().isEmpty() && m_nameGivenByUser)
        return;
    const QString record = LogicalRecordName();
    QueryBuilderCore* core = m_builder->Core();
    const int n = core->ConditionCount();
    // Conditions are numbered from 1, so Condition(1) is the single one there is.
    if (n == 1)
        m_name->setText(record + QStringLiteral("s on ") + core->ConditionEntityAndFieldToDisplayString(*core->Condition(1)));
    else if (n > 1)
        m_name->setText(record + QStringLiteral("s on multiple conditions"));
    else
        m_name->setText(QStringLiteral("All ") + record + u's');
}

QString frmQuery::LogicalRecordName() const
{
    return m_recordType->Value().toString();
}

// Selects the record type and adjusts what depends on it. The list is split at its bars to compare
// whole names, so that "Antenna" is not taken as present because "AntennaType" is.
void frmQuery::SetLogicalRecordName(const QString& name)
{
    // A saved query of a kind that the user's list does not offer (the unattended export of
    // compliance checks) still runs as its own kind, with its own columns: the list shows it.
    if (m_dd && !name.isEmpty() && !m_recordType->ListXlat().split(u'|').contains(name)) {
        // The list shows the record's entity by its label; the record's name is no entity.
        QString shown = m_dd->EntityToDisplayName(m_dd->LogicalRecordToEntityName(name));
        if (shown.isEmpty())
            shown = name;
        // Worked out before either list changes: it is empty for an empty list, which avoids a
        // leading bar, and after the first setListXlat the test would give another answer.
        const QString bar = m_recordType->ListXlat().isEmpty() ? QString() : QStringLiteral("|");
        m_recordType->setListXlat(m_recordType->ListXlat() + bar + name);
        m_recordType->setList(m_recordType->List() + bar + shown);
    }
    // Set after the lists have been extended, so that the value has an entry to stand on.
    m_recordType->setValue(name);
    m_older->setEnabled(clsDD_Dsp::IsVersioned(name));
    // A type without versions cannot be searched for old ones, so the tick and the core's flag are
    // cleared together; setChecked does not reach the clicked handler that would otherwise update
    // the core.
    if (!m_older->isEnabled()) {
        m_older->setChecked(false);
        m_builder->Core()->OlderRecordsOnly = false;
    }
}

bool frmQuery::LoadQueryFile(const QString& fileName, bool runFollows)
{
    // The run that follows (always without prompts) gives the refusal, once; a refused file
    // leaves the window as it was.
    return m_builder->Core()->QueryLoadFromFile(fileName, runFollows || (m_actions && m_actions->NoPrompt()));
}

void frmQuery::DoLoad()
{
    m_builder->Core()->QueryLoad();
}

void frmQuery::DoInsert()
{
    m_builder->ConditionsInsert();
}

// Expects the dictionary to be set already, because RecordTypeChanged returns at once without it
// and the core would get no main table. A record type chosen earlier is kept; Certification fills
// an empty choice.
void frmQuery::Setup()
{
    SetCaption();
    if (LogicalRecordName().isEmpty())
        SetLogicalRecordName(QStringLiteral("Certification"));
    // Kept for the results' delete command; nothing reads it yet.
    m_allowDeleteComplianceChecks =
        GeneralSettings::ReadBool(QStringLiteral("QueryResults"), QStringLiteral("AllowDeleteComplianceChecks"), false);
    m_viewSql->setVisible(modKavloUtilities::ShowQueryViewSql());
    RecordTypeChanged();
}

// Turns the chosen record type into the core's main table and key fields. The field names are
// joined with bars, so two keys A and B become "A|B"; with no recordset the text is empty.
void frmQuery::RecordTypeChanged()
{
    if (!m_dd)
        return;
    const QString record = LogicalRecordName();
    const QString table = m_dd->LogicalRecordToBaseTablename(record);
    QStringList keys;
    RecordsetPtr rs = m_dd->TableNameToKeyFields(table);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        keys << rs->Fields(QStringLiteral("FieldName")).Value().toString();
    if (rs)
        rs->Close();
    m_builder->Core()->SetMainTable(table);
    m_builder->Core()->SetPrimaryFields(keys.join(u'|'));
    // Sets the same record type again for its side effect: the box for old versions is enabled or
    // cleared to suit it.
    SetLogicalRecordName(record);
}

void frmQuery::ShowTabControls(int index)
{
    // The hidden tab's controls take no keys, mnemonics or focus.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->setEnabled(i == index);
}

// Runs for a switch of tabs and also, called by DoQuery, to repeat the query while the results are
// already showing. The tab widget has changed page by now, so the tab left behind is known only
// from m_shownTab.
void frmQuery::TabChanged(int index)
{
    const int previous = m_shownTab;
    m_shownTab = index;
    // An entry still pending in the builder is settled before the query is named and run below.
    if (previous == 0)
        m_builder->Core()->SimulateLostFocus();
    // A repeated call for the results tab goes on, since it means running the query again; for the
    // builder tab there is nothing to do.
    if (index == previous && index != 1)
        return;
    ShowTabControls(index);
    // The actions are shared with other windows, so only the active window may claim or release
    // them; a tab changed by code in a background window leaves them alone.
    const bool owning = m_actions && m_active;
    if (owning) {
        if (previous == 0 && index != 0)
            m_builder->Deactivate();
        else if (previous == 1)
            ReleaseResultActions();
    }
    if (index == 0) {
        if (owning)
            m_builder->Activate();
        // Focus is set after ShowTabControls, because a disabled control cannot take it.
        Utilities::TrySetFocus(m_name);
    } else {
        // The name is settled before the query runs.
        DefaultQueryName();
        RefreshQuery();
        Utilities::TrySetFocus(m_find);
    }
    if (m_active)
        UpdateStatusText();
}

void frmQuery::DoQuery()
{
    // setCurrentIndex emits nothing when the results tab is already current, so the handler is
    // called directly to rerun the query.
    if (m_tabs->currentIndex() == 1)
        TabChanged(1);
    else
        m_tabs->setCurrentIndex(1);
    UpdateStatusText();
}

void frmQuery::UpdateStatusText()
{
    const QString text = m_tabs->currentIndex() == 0 ? kBuilderStatus : kResultsStatus;
    // The last text sent is remembered, so that repeated calls do not send it again.
    // DeactivateForm clears it, which makes the next activation send its text anew.
    if (text == m_statusText)
        return;
    m_statusText = text;
    if (m_actions)
        m_actions->DoClick(QStringLiteral("Status"), Variant(text));
}

// Claims the shared menu actions for this window. The user's general configuration comes first,
// and the window's own choices are then laid over it.
void frmQuery::ActivateForm()
{
    m_active = true;
    if (clsActionMgr* am = m_actions) {
        am->ConfigActionsForUser(QStringLiteral("frmQuery"));
        const bool reviewEngineer = m_accessRights && m_accessRights->IsReviewEngineer();
        const bool certifier = m_accessRights && m_accessRights->IsCertifier();
        const bool testCases = modKavloUtilities::AllowTestCases();
        am->SetVisible(QStringLiteral("FileNewPolicy"), reviewEngineer);
        am->SetVisible(QStringLiteral("FileNewRecommendation"), reviewEngineer);
        am->SetVisible(QStringLiteral("FileNewAntennaType"), certifier);
        am->SetVisible(QStringLiteral("FileNewAntennaScanType"), certifier);
        for (const char* name : {"FileNewTestCase", "FileOpenTestCase", "FileOpenScript"})
            am->SetVisible(QLatin1String(name), testCases);
        for (const char* name : {"EditCut", "EditCopy", "EditPaste", "FileClose", "FileCloseAll", "Query", "QueryRun"})
            am->EnableAction(QLatin1String(name));
        for (const char* name : {"FileExport", "FileClone", "FileDelete", "FilePrint", "FileCompliance", "ToolsTOA"})
            am->DisableAction(QLatin1String(name));
        // OnActionInvoked compares the owner with this window's handle, so these two actions now
        // act on this window and not on other query windows.
        am->TakeOwnership(QStringLiteral("FileClose"), Handle());
        am->TakeOwnership(QStringLiteral("QueryRun"), Handle());
        UpdateStatusText();
        am->DoClick(QStringLiteral("HiClassification"));
        // The tab that is not showing gives up its actions before the showing one sets its own.
        if (m_tabs->currentIndex() == 0) {
            ReleaseResultActions();
            m_builder->Activate();
        } else {
            m_builder->Deactivate();
            UpdateResultActions();
        }
    }
    UpdateStatusText();
    if (m_actions)
        m_actions->RefreshMenuBar();
    RefreshQuery();
}

void frmQuery::DeactivateForm()
{
    // Cleared first, so that a tab change or a rename broadcast arriving from here on no longer
    // treats this window as the one in front.
    m_active = false;
    RememberHighlightedRows();
    m_builder->Deactivate();
    ReleaseResultActions();
    if (m_actions) {
        m_actions->DisableAction(QStringLiteral("FileClose"));
        m_actions->ReleaseAllOwnership(Handle());
        // No query window is in front now: none of the query commands can act.
        m_actions->DisableActionsOnlyOf(QStringLiteral("frmQuery"));
    }
    m_statusText.clear();
    if (m_actions)
        m_actions->DoClick(QStringLiteral("Status"), Variant(QString()));
}

// Null when the widget does not sit directly in an MDI frame; Unload then takes down the widget
// alone.
QMdiSubWindow* frmQuery::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

bool frmQuery::IsVisible() const
{
    return MdiChildWindow::IsVisible(SubWindow(), this);
}

void frmQuery::Show()
{
    MdiChildWindow::Show(SubWindow(), this);
}

void frmQuery::SetFocus()
{
    MdiChildWindow::Activate(SubWindow());
    m_name->setFocus();
}

QObject* frmQuery::Window() const
{
    return MdiChildWindow::Window(SubWindow(), this);
}

bool frmQuery::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the frame goes through the form manager like the Close button.
    if (watched == SubWindow() && event->type() == QEvent::Close && m_formMgr) {
        // The event is ignored and also kept from the frame, so the frame does not close itself
        // behind the manager's back. Once Unload has cleared m_formMgr, a close event goes
        // through.
        event->ignore();
        CloseWindow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmQuery::Unload()
{
    // The action manager goes first, so that no action reaches a window that is partly taken down.
    SetActionMgr(nullptr);
    m_rememberedKeys.clear();
    m_builder->SetDD_Dsp(nullptr);
    m_builder->SetDbConnection(nullptr);
    m_dd = nullptr;
    m_formMgr = nullptr;
    if (QMdiSubWindow* sub = SubWindow()) {
        // The filter is removed before the frame is hidden and deleted, so that none of its
        // remaining events come back to this object.
        sub->removeEventFilter(this);
        sub->hide();
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        // The frame is this widget's parent and deletes it along with itself. Deletion is deferred
        // because the call may come from a signal of one of this window's own buttons, whose
        // handler has still to return.
        sub->deleteLater();
    } else {
        hide();
        deleteLater();
    }
}
