/*
 * Lists the single checks behind a selection of categories in a grid and lets the user run, add,
 * edit, delete and search them. Request describes the selection for both the listing and the run,
 * so the two cover the same checks. LoadChecks opens them as a recordset, FillGrid copies that
 * into the grid, and from then on the grid is what the other methods read: the current check's ID
 * and approval come from hidden columns, its status from column 0. A stored change reloads the
 * list, which resets the statuses and disables View Results until the next completed run. Openers
 * set the properties and call Setup before showing the dialog.
 */
#include "compliance/ui/frmComplianceAdvanced.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "compliance/ComplianceRun.h"
#include "compliance/clsComplianceCheck.h"
#include "compliance/ui/ComplianceCheckWrites.h"
#include "compliance/ui/ComplianceUi.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shared/ui/GridUtilities.h"

namespace {

const QString kSection = QStringLiteral("ComplianceChecksAdvanced");
const QString kStatus = QStringLiteral("Status");

// Hidden columns are still filled, because CurrentCheckID reads ComplianceCheckID and
// UpdateButtons reads Approved from the grid. FindText passes over them, so a search does not stop
// at a cell the user can't see.
bool IsHiddenColumn(const QString& name)
{
    static const QStringList hidden{"ComplianceCheckID", "Approved", "Timestamp", "LogicalRecordName"};
    return hidden.contains(name, Qt::CaseInsensitive);
}

}  // namespace

// Builds the dialog and restores its stored size and word wrap. The grid stays without checks
// until Setup, which needs the properties set after construction.
frmComplianceAdvanced::frmComplianceAdvanced(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmComplianceAdvanced"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdChecks"));
    m_grid->SetEditable(FlexGrid::EditNone);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    auto* lblFind = new QLabel(QStringLiteral("&Search:"), this);
    lblFind->setBuddy(m_find);
    m_wordWrap = new QCheckBox(QStringLiteral("&Word wrap"), this);
    m_wordWrap->setChecked(true);
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_findFirst = button(QStringLiteral("Find &First"), "cmdFindFirst");
    m_findNext = button(QStringLiteral("Find Ne&xt"), "cmdFindNext");
    m_add = button(QStringLiteral("&Add..."), "cmdAdd");
    m_edit = button(QStringLiteral("&Edit..."), "cmdEdit");
    m_delete = button(QStringLiteral("&Delete"), "cmdDelete");
    m_viewSql = button(QStringLiteral("&View SQL..."), "cmdViewSql");
    m_viewResults = button(QStringLiteral("View Res&ults..."), "cmdViewResults");
    m_run = button(QStringLiteral("&Run Checks"), "cmdRun");
    // Enter runs the checks, except while the search box has the focus; eventFilter switches the
    // default button then.
    m_run->setDefault(true);
    m_close = button(QStringLiteral("&Close"), "cmdClose");

    auto* top = new QHBoxLayout;
    top->addWidget(m_wordWrap);
    top->addWidget(lblFind);
    top->addWidget(m_find, 1);
    top->addWidget(m_findFirst);
    top->addWidget(m_findNext);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_edit, m_delete, m_viewSql})
        bottom->addWidget(b);
    bottom->addStretch();
    for (QPushButton* b : {m_run, m_viewResults, m_close})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    modKavloUtilities::ApplyScreenFont(this);
    resize(760, 480);

    IniFile ini;
    ini.SectionName(kSection);
    // A stored height is the sign that settings exist. Without one, the 760 by 480 size and the
    // ticked Word wrap box stand.
    const QString height = ini.ReadString(QStringLiteral("Height"), QString());
    if (!height.isEmpty()) {
        // Sizes are stored in twips, 15 to the pixel: a stored 7200 becomes 480. Text that is not
        // a number gives 0 and is turned down by the test for positive sizes below.
        const int h = height.toInt() / 15;
        const int w = ini.ReadString(QStringLiteral("Width"), QString::number(width() * 15)).toInt() / 15;
        // A size stored on a larger screen would put the buttons out of reach here.
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        const bool fits = !shown || (h < shown->geometry().height() && w < shown->geometry().width());
        if (h > 0 && w > 0 && fits)
            resize(w, h);
        // Done before the toggled signal is connected, so restoring the box does not start
        // ApplyWordWrap on a grid that is not filled yet. With a height stored but no WordWrap
        // entry, the fallback "False" is not "1" and the box is cleared.
        m_wordWrap->setChecked(ini.ReadString(QStringLiteral("WordWrap"), QStringLiteral("False")) == QLatin1String("1"));
    }

    connect(m_run, &QPushButton::clicked, this, &frmComplianceAdvanced::DoCompliance);
    connect(m_viewResults, &QPushButton::clicked, this, &frmComplianceAdvanced::ViewResults);
    connect(m_close, &QPushButton::clicked, this, &frmComplianceAdvanced::CloseDialog);
    connect(m_add, &QPushButton::clicked, this, &frmComplianceAdvanced::AddCheck);
    connect(m_edit, &QPushButton::clicked, this, &frmComplianceAdvanced::EditCurrentCheck);
    connect(m_delete, &QPushButton::clicked, this, &frmComplianceAdvanced::DeleteCurrentCheck);
    connect(m_viewSql, &QPushButton::clicked, this, &frmComplianceAdvanced::ViewSql);
    connect(m_wordWrap, &QCheckBox::toggled, this, [this] { ApplyWordWrap(); });
    connect(m_findFirst, &QPushButton::clicked, this, [this] { FindText(m_find->text(), true); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { FindText(m_find->text(), false); });
    // Typed text is turned into capitals on the spot. textEdited fires for the user's edits only,
    // so the setText here does not call this again; it does move the cursor to the end, hence the
    // saved position.
    connect(m_find, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int pos = m_find->cursorPosition();
            m_find->setText(text.toUpper());
            m_find->setCursorPosition(pos);
        }
    });
    m_find->installEventFilter(this);
    connect(m_grid, &FlexGrid::DblClick, this, &frmComplianceAdvanced::EditCurrentCheck);
    // The buttons depend on the current row's approval, so they are worked out again on each move
    // in the grid.
    connect(m_grid, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { UpdateButtons(); });
}

// The order matters: the grid is filled from the recordset LoadChecks opens, and the buttons and
// column widths are worked out from the filled grid.
void frmComplianceAdvanced::Setup()
{
    m_viewResults->setEnabled(false);
    LoadChecks();
    FillGrid();
    UpdateButtons();
    setWindowTitle(QStringLiteral("Compliance Checks on ") + m_logicalRecordName + QStringLiteral("s"));
    ApplyWordWrap();
}

compliance::RunRequest frmComplianceAdvanced::Request() const
{
    compliance::RunRequest request;
    request.logicalRecordName = m_logicalRecordName;
    request.logicalRecordSqlKey = m_logicalRecordSqlKey;
    request.categories = m_categories;
    // No categories means all of them, not none: opened with nothing chosen, the dialog lists the
    // checks of every category that the filter lets through.
    request.allCategories = m_categories.isEmpty();
    request.checksFilter = m_filter;
    request.summary = compliance::RunRequest::Summary::ChecksList;
    return request;
}

// Leaves m_checks closed when the filter can't be used or there is no selection to open; FillGrid
// then shows the header alone. The literal status is selected ahead of c.*, which makes Status
// field 0 and so grid column 0, where DoCompliance and StatusOf expect it.
void frmComplianceAdvanced::LoadChecks()
{
    ddrs::Close(m_checks);
    const compliance::RunRequest request = Request();
    compliance::ComplianceRunner runner(m_connection, m_dd);
    QString checks;
    try {
        checks = runner.ChecksSql(request);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The filter of the compliance checks cannot be used.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation);
    }
    if (checks.isEmpty())
        return;
    // The run's selection, listed by category and name.
    m_checks = ddrs::OpenReadOnly(m_connection, QStringLiteral("select 'NOT CHECKED' as Status, c.* from (") +
                                                    checks + QStringLiteral(") as c order by Category, Name"));
}

// Rebuilds the grid from m_checks, one column per field in field order and one row per check. A
// closed recordset leaves a single Status heading and no checks.
void frmComplianceAdvanced::FillGrid()
{
    m_grid->SetRedraw(false);
    // Cutting the grid down to its header row drops the checks of an earlier fill.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    const int fields = ddrs::IsOpen(m_checks) ? ddrs::FieldCount(m_checks) : 1;
    m_grid->SetCols(fields);
    m_grid->SetTextMatrix(0, 0, kStatus);
    if (ddrs::IsOpen(m_checks)) {
        for (int c = 0; c < fields; ++c) {
            const QString name = ddrs::NameOf(ddrs::FieldAt(m_checks, c));
            // The key keeps the field's name while the heading may differ, as with "Reported At"
            // for EntityName. ColumnOf searches the keys, so a heading can change without breaking
            // the lookups.
            m_grid->SetColKey(c, name);
            m_grid->SetTextMatrix(0, c, name == QLatin1String("EntityName") ? QStringLiteral("Reported At") : name);
            m_grid->SetColHidden(c, IsHiddenColumn(name));
        }
        // An empty recordset has no first row to move to; the loop below then ends at once.
        if (!ddrs::NoRows(m_checks))
            ddrs::MoveFirst(m_checks);
        for (; !ddrs::AtEnd(m_checks); ddrs::MoveNext(m_checks)) {
            // The row count is also the index of the row about to be added: with only the header
            // there, Rows() is 1 and the first check goes to row 1.
            const int row = m_grid->Rows();
            m_grid->SetRows(row + 1);
            for (int c = 0; c < fields; ++c) {
                const Variant v = ddrs::ValueOf(ddrs::FieldAt(m_checks, c));
                m_grid->SetTextMatrix(row, c, IsNull(v) || IsEmpty(v) ? QString() : CStr(v));
            }
        }
    }
    m_grid->SetWordWrap(true);
    m_grid->SetRedraw(true);
    // Selecting the first check gives the buttons a row to act on straight away.
    if (m_grid->Rows() > 1)
        m_grid->Select(1, 0);
}

// Finds a column by its field name, in any case, and returns -1 if there is none. Callers have to
// test for that before they use the result as an index.
int frmComplianceAdvanced::ColumnOf(const QString& name) const
{
    for (int c = 0; c < m_grid->Cols(); ++c)
        if (m_grid->ColKey(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int frmComplianceAdvanced::CheckIDColumn() const
{
    return ColumnOf(QStringLiteral("ComplianceCheckID"));
}

// Row 0 is the header: in a grid of 4 rows, rows 1 to 3 are checks. A row of -1, meaning no
// current row, fails the first test.
bool frmComplianceAdvanced::IsCheckRow(int row) const
{
    return row >= m_grid->FixedRows() && row < m_grid->Rows();
}

// 0 stands for no check: no check row is current, the ID column is missing, or its text is not a
// number. Callers stop on 0, and must, because EditCheck takes 0 as a request for a new check.
qint32 frmComplianceAdvanced::CurrentCheckID() const
{
    const int col = CheckIDColumn();
    return IsCheckRow(m_grid->Row()) && col >= 0 ? m_grid->TextMatrix(m_grid->Row(), col).toInt() : 0;
}

// Gives the status of the first row with exactly this name. An empty result can mean an unknown
// name or a row whose status is blank, as during a run.
QString frmComplianceAdvanced::StatusOf(const QString& checkName) const
{
    const int nameCol = ColumnOf(QStringLiteral("Name"));
    for (int r = m_grid->FixedRows(); nameCol >= 0 && r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, nameCol) == checkName)
            return m_grid->TextMatrix(r, 0);
    return QString();
}

void frmComplianceAdvanced::UpdateButtons()
{
    m_run->setEnabled(m_grid->Rows() > m_grid->FixedRows());
    const bool check = IsCheckRow(m_grid->Row());
    m_edit->setEnabled(check);
    m_viewSql->setEnabled(check);
    const int approvedCol = ColumnOf(QStringLiteral("Approved"));
    // A certifier may change any check, others only one marked "Unapproved". For an approved
    // check, such a user finds Delete disabled and the Edit button reading "View", still enabled
    // so that the check can be looked at.
    const bool mayChange =
        check && (ComplianceUi::IsCertifier(m_rights, m_dd) ||
                  (approvedCol >= 0 && m_grid->TextMatrix(m_grid->Row(), approvedCol) == QLatin1String("Unapproved")));
    m_delete->setEnabled(mayChange);
    m_edit->setText(!check || mayChange ? QStringLiteral("&Edit...") : QStringLiteral("Vi&ew..."));
}

// Reads the checks afresh after a stored change. The query delivers "NOT CHECKED" in every row, so
// the outcomes of an earlier run disappear from the list.
void frmComplianceAdvanced::ReloadChecks()
{
    LoadChecks();
    FillGrid();
    // The filled grid wraps; the Word wrap box decides again, and columns and rows are fitted.
    ApplyWordWrap();
}

void frmComplianceAdvanced::ApplyWordWrap()
{
    m_grid->SetWordWrap(m_wordWrap->isChecked());
    // Widths are fitted first and heights only after the cap below, because how many lines a
    // wrapped text needs depends on the final width of its column.
    m_grid->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    m_grid->AutoSize(0, m_grid->Cols() - 1);
    if (m_wordWrap->isChecked()) {
        // These two columns can hold long text. When wrapping, a fitted width of 6000 is cut to
        // 4000 and the text runs on in further lines; a width of 2500 stays.
        for (const char* name : {"Test", "Message"}) {
            const int c = ColumnOf(QLatin1String(name));
            if (c >= 0 && m_grid->ColWidth(c) > 4000)
                m_grid->SetColWidth(c, 4000);
        }
    }
    m_grid->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    m_grid->AutoSize(0, m_grid->Cols() - 1);
    // Changed row heights can push the current check out of view, so it is scrolled back. The
    // column is raised to 0 in case none is current.
    if (IsCheckRow(m_grid->Row()))
        m_grid->ShowCell(m_grid->Row(), std::max(0, m_grid->Col()));
}

// Runs the listed checks and writes each outcome into its row. View Results is enabled only after
// a run that got through; a cancelled one keeps the statuses shown so far, with the summary left
// empty.
void frmComplianceAdvanced::DoCompliance()
{
    m_summary.clear();
    const compliance::RunRequest request = Request();
    // Blanks the statuses first, so that during the run a filled cell is an outcome of this run
    // and a blank one a check not reached yet.
    for (int r = m_grid->FixedRows(); r < m_grid->Rows(); ++r)
        m_grid->SetTextMatrix(r, 0, QString());

    compliance::ComplianceRunner runner(m_connection, m_dd);
    ComplianceUi::RunProgress progress;
    const qint32 total = runner.CountChecks(request);
    // With nothing to run, no progress window is opened and no callbacks are set.
    if (total > 0) {
        progress.Open(total);
        runner.SetProgress(progress.Callback(false));
        runner.SetCancelCheck(progress.CancelCheck());
    }
    // Each outcome goes to the first row of that name as soon as its check has run, so the
    // statuses appear one by one.
    const int nameCol = ColumnOf(QStringLiteral("Name"));
    runner.SetOutcomeShown([this, nameCol](const compliance::CheckOutcome& outcome) {
        for (int r = m_grid->FixedRows(); nameCol >= 0 && r < m_grid->Rows(); ++r) {
            if (m_grid->TextMatrix(r, nameCol) == outcome.name) {
                m_grid->SetRow(r);
                m_grid->SetTextMatrix(r, 0, outcome.Status());
                m_grid->ShowCell(r, 0);
                // repaint draws at once, where update would wait for the event loop, which the
                // running checks may hold up.
                m_grid->repaint();
                break;
            }
        }
    });
    compliance::RunResult result;
    const bool ran = runner.Run(request, result);
    progress.Close();
    if (!ran) {
        // The failed run left no finding: no row keeps a status of it.
        for (int r = m_grid->FixedRows(); r < m_grid->Rows(); ++r)
            m_grid->SetTextMatrix(r, 0, QString());
        Dialogs().MsgBox(QStringLiteral("The compliance checks could not be run.\r\n\r\n") + result.error,
                         vbOKOnly | vbExclamation);
        return;
    }
    // Cancelling is not an error, so no message appears.
    if (result.canceled)
        return;
    m_summary = result.summary;
    m_viewResults->setEnabled(true);
}

void frmComplianceAdvanced::ViewResults()
{
    SetCanceled(false);
    // The settings are kept on every way out, not only on Close.
    SaveSettings();
    done(QDialog::Accepted);
}

void frmComplianceAdvanced::CloseDialog()
{
    SetCanceled(true);
    SaveSettings();
    done(QDialog::Rejected);
}

// Writes what the constructor reads back, in the same unit: 760 pixels are stored as 11400 and
// come back as 760.
void frmComplianceAdvanced::SaveSettings()
{
    IniFile ini;
    ini.SectionName(kSection);
    ini.WriteString(QStringLiteral("Height"), QString::number(height() * 15));
    ini.WriteString(QStringLiteral("Width"), QString::number(width() * 15));
    ini.WriteString(QStringLiteral("WordWrap"), m_wordWrap->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmComplianceAdvanced::EditCurrentCheck()
{
    const qint32 id = CurrentCheckID();
    if (id != 0)
        EditCheck(id);
}

// Opens the editor on one check, or on a new one for ID 0, and returns whether the user accepted
// it. False does not mean the list is unchanged: a new check stored by a test is listed although
// the editor was cancelled.
bool frmComplianceAdvanced::EditCheck(qint32 complianceCheckID)
{
    frmComplianceCheckEditor editor(this);
    editor.SetConnection(m_connection);
    editor.SetDD_Dsp(m_dd);
    editor.SetAccessRights(m_rights);
    editor.SetComplianceCheckSqlKey(complianceCheckID == 0 ? QString()
                                                           : QStringLiteral("ComplianceCheckID = ") +
                                                                 QString::number(complianceCheckID));
    editor.SetLogicalRecordName(m_logicalRecordName);
    editor.SetLogicalRecordSqlKey(m_logicalRecordSqlKey);
    editor.SetAgencyCode(m_agencyCode);
    editor.Setup();
    Dialogs().RunModal(&editor);
    // Read after the editor has closed, because a new check has an empty key until it is stored.
    const QString key = editor.ComplianceCheckSqlKey();
    // Test stores a new check before it runs it: cancelled afterwards, the check stays stored
    // and the list shows it.
    const bool storedByTest = complianceCheckID == 0 && !key.isEmpty();
    // Here nothing was stored that the list has to show, so its rows and statuses and the View
    // Results button are left as they are.
    if (editor.Canceled() && !storedByTest) {
        UpdateButtons();
        return false;
    }
    // Takes the ID out of the key: "ComplianceCheckID = 42" gives " 42" after the equals sign and
    // "42" once trimmed, which can be compared with the grid's text.
    const QString id = key.section(QLatin1Char('='), 1).trimmed();
    ReloadChecks();
    // The Status column is 1500 twips wide, or wider where its "NOT CHECKED" needs more.
    if (m_grid->ColWidth(0) < 1500)
        m_grid->SetColWidth(0, 1500);
    const int col = CheckIDColumn();
    // Goes back to the edited check, since the refill selected the first row. If the check no
    // longer belongs to the listed selection, no row matches and the first stays selected.
    for (int r = m_grid->FixedRows(); col >= 0 && r < m_grid->Rows(); ++r) {
        if (m_grid->TextMatrix(r, col) == id) {
            m_grid->Select(r, 0);
            m_grid->ShowCell(r, 0);
            break;
        }
    }
    // The last run's results are from before this change, so they are not offered until the checks
    // run again.
    m_viewResults->setEnabled(false);
    UpdateButtons();
    return !editor.Canceled();
}

// DeleteCheck is told whether the user is a certifier and can refuse by itself, apart from the
// Delete button being enabled or not. Only a deletion that was carried out reloads the list; after
// a refusal or an error the grid and its statuses stay.
void frmComplianceAdvanced::DeleteCurrentCheck()
{
    const qint32 id = CurrentCheckID();
    if (id == 0)
        return;
    QString error;
    switch (ComplianceCheckWrites::DeleteCheck(m_connection, id, ComplianceUi::IsCertifier(m_rights, m_dd), error)) {
    case ComplianceCheckWrites::Outcome::Refused:
        Dialogs().MsgBox(QStringLiteral("May not delete this Compliance Check."), vbOKOnly);
        return;
    case ComplianceCheckWrites::Outcome::Failed:
        Dialogs().MsgBox(QStringLiteral("The Compliance Check could not be deleted.\r\n\r\n") + error,
                         vbOKOnly | vbExclamation);
        return;
    case ComplianceCheckWrites::Outcome::Done:
        break;
    }
    ReloadChecks();
    m_viewResults->setEnabled(false);
    UpdateButtons();
}

// Sets up a check object of its own for the display, with the key taken from the current row and
// the same record key the run uses.
void frmComplianceAdvanced::ViewSql()
{
    const qint32 id = CurrentCheckID();
    if (id == 0)
        return;
    clsComplianceCheck check;
    check.SetDD_Dsp(m_dd);
    check.SetConnection(m_connection);
    check.SetEditorMode(false);
    check.SetLogicalRecordSqlKey(m_logicalRecordSqlKey);
    check.SetComplianceSqlKey(QStringLiteral("ComplianceCheckID = ") + QString::number(id));
    ComplianceUi::DisplaySql(check, this);
}

// Searches the visible cells row by row, left to right, ignoring case, and selects the first hit.
// It does not start over at the top: past the last row it beeps and leaves the selection alone. An
// empty text matches any cell, so it stops at the first row searched.
void frmComplianceAdvanced::FindText(const QString& text, bool fromTop)
{
    const QString wanted = text.toUpper();
    // Find Next begins below the current row: from row 3 it goes on at row 4, so a second hit
    // within row 3 is passed over.
    const int start = fromTop ? m_grid->FixedRows() : m_grid->Row() + 1;
    // With no current row, Row() + 1 can be 0, the header; the lower bound keeps the search among
    // the checks.
    for (int r = std::max(start, m_grid->FixedRows()); r < m_grid->Rows(); ++r) {
        for (int c = 0; c < m_grid->Cols(); ++c) {
            if (m_grid->ColHidden(c))
                continue;
            if (m_grid->TextMatrix(r, c).toUpper().contains(wanted)) {
                m_grid->Select(r, c);
                m_grid->ShowCell(r, c);
                return;
            }
        }
    }
    Dialogs().Beep();
}

bool frmComplianceAdvanced::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the search box finds; elsewhere it runs the checks.
    if (watched == m_find && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool in = event->type() == QEvent::FocusIn;
        m_findFirst->setDefault(in);
        m_run->setDefault(!in);
    }
    // The focus event is only watched and goes on to the base class, so the search box still
    // handles it as usual.
    return QDialog::eventFilter(watched, event);
}
