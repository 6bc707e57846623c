/*
 * Lets the user sort a record type's check categories into two lists and runs the checks of the
 * chosen ones. Setup fills both lists through a ComplianceRunner and puts the mandatory categories
 * on the chosen side; after that each arrow button ends in Move for the row and AfterMove for
 * captions, totals and enabled buttons. The caption of m_apply is the dialog's state: RunOrLeave
 * compares it to decide between running the checks and leaving with the results. Run changes that
 * caption after a run that has something to show, and a later move sets it back, so results are
 * offered only for the selection they came from.
 */
#include "compliance/ui/frmCompliance.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "compliance/ComplianceRun.h"
#include "compliance/ui/ComplianceUi.h"
#include "compliance/ui/frmComplianceAdvanced.h"
#include "editors/ui/frmGridEditor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {

// The number of checks in the row's category, which the totals below the lists add up. Move has to
// carry it along with the category.
constexpr int kCountRole = Qt::UserRole;
// The category a row stands for (its text shows it; the checks without one show an empty name).
constexpr int kCategoryRole = Qt::UserRole + 1;

QString CategoryOf(const QListWidgetItem* item) { return item->data(kCategoryRole).toString(); }

// Names come in row order, and a category with an empty name stays in as an empty entry, so the
// result has one entry per row.
QStringList CategoriesOf(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << CategoryOf(list->item(i));
    return names;
}

// These captions are compared as well as shown: RunOrLeave runs the checks only while m_apply
// carries exactly kRunChecks. Set the button's text from these constants, or the click takes the
// other branch.
const QString kRunChecks = QStringLiteral("&Run Checks");
const QString kViewResults = QStringLiteral("View &Results...");
const QString kPrint = QStringLiteral("&Print");
const QString kClose = QStringLiteral("&Close");
const QString kCancel = QStringLiteral("&Cancel");

// An empty list gives 0; rows with counts 3 and 5 give 8.
qint32 SumOfCounts(const QListWidget* list)
{
    qint32 sum = 0;
    for (int i = 0; i < list->count(); ++i)
        sum += list->item(i)->data(kCountRole).toInt();
    return sum;
}

}  // namespace

// Builds the widgets, lays them out and connects them. The lists stay empty here, because the
// connection and the record type are set only after construction and Setup reads them.
frmCompliance::frmCompliance(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmCompliance"));
    setWindowTitle(QStringLiteral("Compliance"));
    // Without a close button in the title bar, the ways out are the dialog's own buttons and Esc,
    // which reaches CloseDialog through reject.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    m_available = new QListWidget(this);
    m_available->setObjectName(QStringLiteral("grdAvailableCategories"));
    m_selected = new QListWidget(this);
    m_selected->setObjectName(QStringLiteral("grdSelectedCategories"));
    auto* lblAvailable = new QLabel(QStringLiteral("A&vailable Categories:"), this);
    lblAvailable->setBuddy(m_available);
    auto* lblSelected = new QLabel(QStringLiteral("Categories to c&heck:"), this);
    lblSelected->setBuddy(m_selected);
    m_results = new QLabel(QStringLiteral("Results: NOT CHECKED"), this);
    m_results->setObjectName(QStringLiteral("lblResults"));
    m_checksAvailable = new QLabel(QStringLiteral("Total checks available:"), this);
    m_checksAvailable->setObjectName(QStringLiteral("lblChecksAvailable"));
    m_checksSelected = new QLabel(QStringLiteral("Total checks selected:"), this);
    m_checksSelected->setObjectName(QStringLiteral("lblChecksSelected"));
    m_checksSelected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With autoDefault left on, a focused button would take Enter for itself. Switched off, Enter
    // stays with the one default button, m_apply.
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_advanced = button(QStringLiteral("&Advanced..."), "cmdAdvanced");
    m_mandatory = button(QStringLiteral("Mandatory Categories..."), "cmdMandatory");
    m_mandatory->setVisible(false);
    m_apply = button(kRunChecks, "cmdApply");
    m_apply->setDefault(true);
    m_close = button(kClose, "cmdClose");
    m_select = button(QStringLiteral(">"), "cmdSelect");
    m_unselect = button(QStringLiteral("<"), "cmdUnselect");
    m_selectAll = button(QStringLiteral(">>"), "cmdSelectAll");
    m_unselectAll = button(QStringLiteral("<<"), "cmdUnselectAll");
    // This comes before the widths below are measured, since they depend on the font.
    modKavloUtilities::ApplyScreenFont(this);
    for (QPushButton* b : {m_select, m_unselect, m_selectAll, m_unselectAll}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral(">>")) + 24);
    }
    // The width is reserved for the "View Results" caption from the start, so the button need not
    // grow when Run swaps the caption.
    m_apply->setMinimumWidth(m_apply->fontMetrics().horizontalAdvance(kViewResults) + 14);

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    for (QPushButton* b : {m_select, m_unselect, m_selectAll, m_unselectAll})
        arrows->addWidget(b);
    arrows->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(lblAvailable, 0, 0);
    lists->addWidget(lblSelected, 0, 2);
    lists->addWidget(m_available, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(m_selected, 1, 2);
    lists->addWidget(m_checksAvailable, 2, 0);
    lists->addWidget(m_checksSelected, 2, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_advanced);
    bottom->addWidget(m_mandatory);
    bottom->addStretch();
    bottom->addWidget(m_apply);
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(m_results);
    layout->addLayout(bottom);
    // At 15 twips to the pixel, 7200 / 15 = 480 and 4815 / 15 = 321.
    setMinimumSize(480, 321);  // 7200 by 4815 twips
    Utilities::RestoreFormSize(this);

    connect(m_select, &QPushButton::clicked, this, &frmCompliance::Select);
    connect(m_unselect, &QPushButton::clicked, this, &frmCompliance::Unselect);
    connect(m_selectAll, &QPushButton::clicked, this, &frmCompliance::SelectAll);
    connect(m_unselectAll, &QPushButton::clicked, this, &frmCompliance::UnselectAll);
    connect(m_apply, &QPushButton::clicked, this, &frmCompliance::RunOrLeave);
    connect(m_close, &QPushButton::clicked, this, &frmCompliance::CloseDialog);
    connect(m_advanced, &QPushButton::clicked, this, &frmCompliance::Advanced);
    connect(m_mandatory, &QPushButton::clicked, this, &frmCompliance::MandatoryCategories);
    // The row number is ignored because a current row is not enough here: a mandatory category can
    // be current and still may not be taken out, which UpdateUnselect looks up.
    connect(m_selected, &QListWidget::currentRowChanged, this, [this](int) { UpdateUnselect(); });
    connect(m_available, &QListWidget::currentRowChanged, this,
            [this](int row) { m_select->setEnabled(row >= 0); });
}

bool frmCompliance::IsCertifier() const
{
    return ComplianceUi::IsCertifier(m_rights, m_dd);
}

// May be called again on an open dialog, as MandatoryCategories does. Both lists are then rebuilt
// from the database, and optional categories the user had chosen go back to the available side.
void frmCompliance::Setup()
{
    m_mandatory->setVisible(IsCertifier());
    compliance::ComplianceRunner runner(m_connection, m_dd);
    m_available->clear();
    for (const compliance::CategoryCount& c : runner.AvailableCategories(m_logicalRecordName)) {
        auto* item = new QListWidgetItem(c.name, m_available);
        item->setData(kCountRole, c.count);
        item->setData(kCategoryRole, c.name);
    }
    m_selected->clear();
    // Must be set before the loop below, because IsMandatoryCategory and the tool tip in Move both
    // read it.
    m_mandatoryNames = runner.MandatoryCategories(m_logicalRecordName, m_logicalRecordSqlKey);
    bool moved = false;
    // Goes from the bottom up because Move takes the row out of the list, which shifts only the
    // rows below it. Since Move appends, the order turns round: with A and C mandatory among A, B,
    // C, the chosen list reads C, A.
    for (int row = m_available->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = m_available->item(row);
        if (IsMandatoryCategory(CategoryOf(item))) {
            Move(m_available, m_selected, item);
            moved = true;
        }
    }
    // A setup makes the dialog ready: results of an earlier selection no longer stand (after
    // "Mandatory Categories..." the lists are new). The mandatory categories are moved as ">"
    // moves them, captions and totals and all.
    m_apply->setText(kRunChecks);
    m_close->setText(m_printMode ? kCancel : kClose);
    m_results->setText(moved ? QStringLiteral("NOT CHECKED") : QStringLiteral("Results: NOT CHECKED"));
    if (moved)
        RefreshTotals();
    for (int i = 0; i < m_selected->count(); ++i)
        if (IsMandatoryCategory(CategoryOf(m_selected->item(i))))
            m_selected->item(i)->setToolTip(QStringLiteral("Mandatory Category"));
    // At this point the chosen list holds mandatory categories only, so there is nothing that "<<"
    // could move.
    m_unselectAll->setEnabled(false);
    UpdateUnselect();
    m_select->setEnabled(m_available->currentRow() >= 0);
    m_selectAll->setEnabled(m_available->count() > 0);
    if (m_printMode)
        m_advanced->setVisible(false);
    // Run is not offered for an empty selection, so its request names at least one category.
    m_apply->setEnabled(m_selected->count() > 0);
}

QString frmCompliance::SelectedCategoriesSql() const
{
    return compliance::ComplianceRunner::SelectedCategoriesSql(CategoriesOf(m_selected));
}

// Compares the whole name and its case: "Safety" is not mandatory because "SAFETY" is. The empty
// name counts only if the mandatory names contain it.
bool frmCompliance::IsMandatoryCategory(const QString& category) const
{
    return m_mandatoryNames.contains(category, Qt::CaseSensitive);
}

// Appends a copy of the row to the other list and deletes the original, so the caller's item
// pointer is dead afterwards. Captions, totals and most buttons are left to the caller, which lets
// Setup move several rows and refresh once.
void frmCompliance::Move(QListWidget* from, QListWidget* to, QListWidgetItem* item)
{
    auto* moved = new QListWidgetItem(item->text(), to);
    moved->setData(kCountRole, item->data(kCountRole));
    moved->setData(kCategoryRole, item->data(kCategoryRole));
    if (to == m_selected && IsMandatoryCategory(CategoryOf(item)))
        moved->setToolTip(QStringLiteral("Mandatory Category"));
    // Making the row current fires currentRowChanged, and for the chosen list UpdateUnselect then
    // reads the row's category. The data roles therefore have to be copied before this.
    to->setCurrentItem(moved);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete from->takeItem(from->row(item));
}

void frmCompliance::Select()
{
    QListWidgetItem* item = m_available->currentItem();
    if (!item)
        return;
    Move(m_available, m_selected, item);
    AfterMove();
}

// The mandatory test is repeated here besides the disabled button, because UnselectAll calls this
// for every row and relies on it to leave the mandatory ones in place.
void frmCompliance::Unselect()
{
    QListWidgetItem* item = m_selected->currentItem();
    if (!item || IsMandatoryCategory(CategoryOf(item)))
        return;
    Move(m_selected, m_available, item);
    AfterMove();
}

// Works from the last row up, so the rows still to come keep their numbers. The categories arrive
// in reverse: A, B, C are appended as C, B, A.
void frmCompliance::SelectAll()
{
    for (int row = m_available->count() - 1; row >= 0; --row) {
        m_available->setCurrentRow(row);
        Select();
    }
}

// Unselect skips mandatory rows. With row 1 of rows 0 to 2 mandatory, rows 2 and 0 move and row 1
// stays.
void frmCompliance::UnselectAll()
{
    for (int row = m_selected->count() - 1; row >= 0; --row) {
        m_selected->setCurrentRow(row);
        Unselect();
    }
}

// Brings everything that depends on the selection up to date after a move by the user. Setting the
// caption back to kRunChecks is what withdraws earlier results: the next click runs the checks
// again instead of leaving.
void frmCompliance::AfterMove()
{
    m_apply->setText(kRunChecks);
    m_close->setText(m_printMode ? kCancel : kClose);
    m_results->setText(QStringLiteral("NOT CHECKED"));
    UpdateUnselect();
    m_select->setEnabled(m_available->currentItem() != nullptr);
    m_selectAll->setEnabled(m_available->count() > 0);
    bool anyOptional = false;
    for (int i = 0; i < m_selected->count(); ++i)
        anyOptional = anyOptional || !IsMandatoryCategory(CategoryOf(m_selected->item(i)));
    // "<<" needs at least one row it may move; a list of mandatory categories alone keeps it
    // disabled.
    m_unselectAll->setEnabled(anyOptional);
    RefreshTotals();
    m_apply->setEnabled(m_selected->count() > 0);
}

void frmCompliance::UpdateUnselect()
{
    const QListWidgetItem* item = m_selected->currentItem();
    m_unselect->setEnabled(item && !IsMandatoryCategory(CategoryOf(item)));
}

void frmCompliance::RefreshTotals()
{
    m_checksAvailable->setText(QStringLiteral("Total available checks: ") + QString::number(SumOfCounts(m_available)));
    m_checksSelected->setText(QStringLiteral("Total selected checks: ") + QString::number(SumOfCounts(m_selected)));
}

void frmCompliance::RunOrLeave()
{
    if (m_apply->text() == kRunChecks) {
        Run();
        return;
    }
    SetCanceled(false);
    // The size is kept on every way out, not only on Close.
    Utilities::SaveFormSize(this);
    done(QDialog::Accepted);
}

// Runs the chosen categories' checks behind a progress window and shows the totals. If the run
// fails, the results label and the captions stay as they were before the click.
void frmCompliance::Run()
{
    compliance::RunRequest request;
    request.logicalRecordName = m_logicalRecordName;
    request.logicalRecordSqlKey = m_logicalRecordSqlKey;
    request.categories = CategoriesOf(m_selected);
    request.checksFilter = m_filter;
    request.summary = compliance::RunRequest::Summary::RunDialog;

    compliance::ComplianceRunner runner(m_connection, m_dd);
    ComplianceUi::RunProgress progress;
    progress.Open(runner.CountChecks(request));
    runner.SetProgress(progress.Callback(true));
    runner.SetCancelCheck(progress.CancelCheck());
    compliance::RunResult result;
    const bool ran = runner.Run(request, result);
    // Closed before the outcome is looked at, so that the progress window is gone when the error
    // message appears.
    progress.Close();
    if (!ran) {
        Dialogs().MsgBox(QStringLiteral("The compliance checks could not be run.\r\n\r\n") + result.error,
                         vbOKOnly | vbExclamation);
        return;
    }
    // In print mode any completed run turns the button into Print, even one without findings.
    // Otherwise a finding is needed: 0 failures, 2 warnings and 0 notes give "View Results", while
    // all zeros keep "Run Checks", and another click runs again.
    const compliance::RunTotals& t = result.totals;
    m_results->setText(QStringLiteral("Results: ") + t.Line1() + QStringLiteral(", ") + t.Line2());
    if (m_printMode) {
        m_apply->setText(kPrint);
        m_close->setText(kCancel);
    } else if (t.failures + t.warnings + t.notes > 0) {
        m_apply->setText(kViewResults);
        m_close->setText(kClose);
    }
}

void frmCompliance::CloseDialog()
{
    SetCanceled(true);
    Utilities::SaveFormSize(this);
    done(QDialog::Rejected);
}

// Hands the connection, record and current selection to the checks list and takes over its answer,
// so whoever opened this dialog reads Canceled the same way whichever of the two the user left by.
void frmCompliance::Advanced()
{
    // The list gets this dialog's parent as its own, since this dialog is hidden while the list is
    // shown.
    frmComplianceAdvanced list(parentWidget());
    list.SetConnection(m_connection);
    list.SetDD_Dsp(m_dd);
    list.SetAccessRights(m_rights);
    list.SetAgencyCode(m_agencyCode);
    list.SetLogicalRecordName(m_logicalRecordName);
    list.SetLogicalRecordSqlKey(m_logicalRecordSqlKey);
    list.SetCategories(CategoriesOf(m_selected));
    list.SetComplianceChecksFilter(m_filter);
    list.Setup();
    // The size is saved here because this way out passes through neither CloseDialog nor
    // RunOrLeave.
    Utilities::SaveFormSize(this);
    hide();
    Dialogs().RunModal(&list);
    SetCanceled(list.Canceled());
    done(Canceled() ? QDialog::Rejected : QDialog::Accepted);
}

// Once the editor is accepted, Setup reads the mandatory names again and rebuilds the lists; a
// cancelled editor leaves the current selection alone.
void frmCompliance::MandatoryCategories()
{
    frmGridEditor editor(this);
    editor.SetDD_Dsp(m_dd);
    editor.SetConnection(m_connection);
    editor.SetAccessRights(m_rights);
    editor.SetMemoryMode(false);
    editor.SetConfigName(QStringLiteral("ComplianceMandatoryCategory"));
    editor.Setup();
    Dialogs().RunModal(&editor);
    if (!editor.Canceled())
        Setup();
}
