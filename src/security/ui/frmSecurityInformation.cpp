/*
 * Edits the security information of one certification through a form object, m_form, that holds
 * the state while the widgets only show it. Setup reads the record into m_form and Refresh paints
 * the widgets from it. Handlers that change the form follow one path: Collect takes the typed
 * values in, one form method makes the change, and Refresh paints everything again. The flag
 * m_filling keeps the signals raised by that painting and reading from starting the path anew.
 * Nothing reaches the database before OnOK hands m_form to SecurityInfoStore.
 */
#include "security/ui/frmSecurityInformation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/ClassificationLetters.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "security/SecurityInfoStore.h"
#include "security/ui/SecurityCheckGrid.h"
#include "security/ui/SecurityDateField.h"
#include "security/ui/frmClassifiedDataItems.h"
#include "security/ui/frmDerivativeClassSource.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsActionMgr.h"

namespace sir = SecurityInfoRecord;
namespace sdf = SecurityDateField;

namespace {
// The most characters typed into the authority, the reason text and the declassification event.
constexpr int kTypedAuthority = 60;
constexpr int kTypedReason = 35;
constexpr int kTypedEvent = 60;
}  // namespace

frmSecurityInformation::frmSecurityInformation(QWidget* parent) : DialogBase(parent)
{
    // Canceled starts as true, so an opener that gives up after a failed Setup does not take the
    // dialog for accepted.
    SetCanceled(true);
    setObjectName(QStringLiteral("frmSecurityInformation"));
    setWindowTitle(QStringLiteral("Security Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Build comes first because the calls after it work on the widgets it creates; the list given
    // to DrawChangesAsUnchanged would hold null pointers before it.
    Build();
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
    sdf::DrawChangesAsUnchanged(
        {m_gplDowngradeLevel, m_sutDowngradeDate, m_sutDeclassDate, m_sutDateOfPreparation});
    // At 15 twips to the pixel, 9825 / 15 = 655 and 7395 / 15 = 493.
    setMinimumSize(655, 493);   // 9825 by 7395 twips
    Utilities::RestoreFormSize(this);
}

// The three check grid helpers are deleted by hand while the tab pages still exist; the child
// widgets go afterwards, in the base class destructor.
frmSecurityInformation::~frmSecurityInformation()
{
    delete m_reasons;
    delete m_exemptions;
    delete m_spHand;
}

void frmSecurityInformation::Build()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The order in which the tabs are added is their index, 0 for sources up to 3 for special
    // handling. The form's tabEnabled and selectedTab and the tab of a failed check use the same
    // indexes, so a tab that moves here must move there too.
    m_tabs->addTab(BuildSourcesTab(), QStringLiteral("Classification Sou&rce(s)"));
    m_tabs->addTab(BuildDeclassTab(), QStringLiteral("D&eclassification Instructions"));
    m_tabs->addTab(BuildDowngradeTab(), QStringLiteral("Down&grading Instructions"));
    auto* spPage = new QWidget(m_tabs);
    m_spHand = new SecurityCheckGrid(spPage, QStringLiteral("grdSpHand"),
                                     {QStringLiteral("Code"), QStringLiteral("Description")}, [this](int row, bool on) {
                                         // Collect has to come before the change and Refresh after
                                         // it. Refresh writes every box from m_form, so an
                                         // authority typed but not yet collected would be replaced
                                         // by the old one as soon as a row is ticked.
                                         Collect();
                                         m_form.SetSpecialHandlingTick(row, on);
                                         Refresh();
                                     });
    auto* spLayout = new QVBoxLayout(spPage);
    spLayout->addWidget(m_spHand->Grid());
    m_tabs->addTab(spPage, QStringLiteral("Special &Handling"));

    m_lblClassification = new QLabel(this);
    m_lblClassification->setObjectName(QStringLiteral("lblClassification"));
    m_lblClassification->setAutoFillBackground(true);
    m_chkFOIA = new QCheckBox(QStringLiteral("Exempt from Freedom of Information Act?"), this);
    m_chkFOIA->setEnabled(false);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmSecurityInformation::OnOK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmSecurityInformation::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Classification:"), this));
    bottom->addWidget(m_lblClassification);
    bottom->addSpacing(12);
    bottom->addWidget(m_chkFOIA);
    bottom->addStretch();
    bottom->addWidget(m_cmdOK);
    bottom->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(bottom);
}

QWidget* frmSecurityInformation::BuildSourcesTab()
{
    auto* page = new QWidget(m_tabs);
    m_lblSources = new QLabel(QStringLiteral("Derivative Classification Source(s):"), page);
    m_grdDcs = new FlexGrid(page);
    m_grdDcs->setObjectName(QStringLiteral("grdDcs"));
    m_grdDcs->SetCols(3);
    m_grdDcs->SetRows(1);
    // Row 0 is the heading, so source i of the form stands in grid row i + 1 here and in Refresh.
    m_grdDcs->SetFixedRows(1);
    m_grdDcs->SetFixedCols(0);
    m_grdDcs->SetEditable(FlexGrid::EditNone);
    m_grdDcs->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdDcs->SetTextMatrix(0, 0, QStringLiteral("Date"));
    m_grdDcs->SetTextMatrix(0, 1, QStringLiteral("Title"));
    m_grdDcs->SetTextMatrix(0, 2, QStringLiteral("Organization"));
    // Refresh changes the row count and moves the current row, which can raise this signal as
    // well; m_filling tells that from a move by the user. Grid row 3 selects source 2, while the
    // heading or no row at all gives -1, no current source.
    connect(m_grdDcs, &FlexGrid::AfterRowColChange, this, [this](int, int, int newRow, int) {
        if (m_filling)
            return;
        Collect();
        m_form.currentSource = newRow >= 1 ? newRow - 1 : -1;
        Refresh();
    });
    m_cmdDcsAdd = new QPushButton(QStringLiteral("Add"), page);
    m_cmdDcsDelete = new QPushButton(QStringLiteral("Delete"), page);
    m_cmdDcsEdit = new QPushButton(QStringLiteral("Edit"), page);
    connect(m_cmdDcsAdd, &QPushButton::clicked, this, &frmSecurityInformation::AddSource);
    connect(m_cmdDcsEdit, &QPushButton::clicked, this, &frmSecurityInformation::EditSource);
    // Deletes from the form's list without asking. The stored sources stay as they are until OK,
    // and Cancel brings the deleted one back.
    connect(m_cmdDcsDelete, &QPushButton::clicked, this, [this] {
        Collect();
        m_form.DeleteSource();
        Refresh();
    });
    m_lblAuthority = new QLabel(QStringLiteral("Original Classification &Authority (OCR):"), page);
    m_txtOCR = new QLineEdit(page);
    m_txtOCR->setObjectName(QStringLiteral("txtOCR"));
    m_txtOCR->setMaxLength(kTypedAuthority);
    m_lblAuthority->setBuddy(m_txtOCR);
    m_lblReason = new QLabel(QStringLiteral("Reaso&n For Classification (CLR):"), page);
    m_reasons = new SecurityCheckGrid(page, QStringLiteral("grdClassReason"),
                                      {QStringLiteral("Code"), QStringLiteral("Reason")}, [this](int row, bool on) {
                                          Collect();
                                          m_form.SetReasonTick(row, on);
                                          Refresh();
                                      });
    m_lblReason->setBuddy(m_reasons->Grid());
    m_gtbCLR = new QLineEdit(page);
    m_gtbCLR->setObjectName(QStringLiteral("gtbCLR"));
    m_gtbCLR->setMaxLength(kTypedReason);
    // editingFinished also comes when the cursor leaves the box with nothing changed, and equal
    // text ends the handler there. The comparison must stand before Collect, which copies the box
    // into reasonText and so makes the two equal.
    connect(m_gtbCLR, &QLineEdit::editingFinished, this, [this] {
        if (m_filling || m_gtbCLR->text() == m_form.reasonText)
            return;
        Collect();
        m_form.SetReasonText(m_gtbCLR->text());
        Refresh();
    });
    m_cmdListClassItems = new QPushButton(QStringLiteral("List Classified Items..."), page);
    connect(m_cmdListClassItems, &QPushButton::clicked, this, &frmSecurityInformation::ListClassifiedItems);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdDcsAdd);
    buttons->addWidget(m_cmdDcsDelete);
    buttons->addWidget(m_cmdDcsEdit);
    buttons->addStretch();
    auto* sources = new QHBoxLayout;
    sources->addWidget(m_grdDcs, 1);
    sources->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_lblSources);
    layout->addLayout(sources, 2);
    layout->addWidget(m_lblAuthority);
    layout->addWidget(m_txtOCR);
    layout->addWidget(m_lblReason);
    layout->addWidget(m_reasons->Grid(), 3);
    layout->addWidget(m_gtbCLR);
    auto* list = new QHBoxLayout;
    list->addStretch();
    list->addWidget(m_cmdListClassItems);
    layout->addLayout(list);
    return page;
}

QWidget* frmSecurityInformation::BuildDeclassTab()
{
    auto* page = new QWidget(m_tabs);
    m_cboDeclass = new QComboBox(page);
    m_cboDeclass->setObjectName(QStringLiteral("cboDeclass"));
    // The texts go in before the signal is connected. The first text added to an empty combo box
    // selects index 0, and the handler would then collect from date and event fields that are
    // still null.
    m_cboDeclass->addItems(sir::DeclassChoiceTexts());
    connect(m_cboDeclass, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        Collect();
        m_form.SetChoice(index);
        Refresh();
    });
    m_exemptions = new SecurityCheckGrid(page, QStringLiteral("grdDeclass"),
                                         {QStringLiteral("Code"), QStringLiteral("Reason for Exemption")},
                                         [this](int row, bool on) {
                                             Collect();
                                             m_form.SetExemptionTick(row, on);
                                             Refresh();
                                         });
    // The label has no text yet: Refresh fills it from the form's dateLabel whenever the state
    // changes.
    m_lblDeclassDate = new QLabel(page);
    m_sutDeclassDate = sdf::Make(page);
    m_sutDeclassDate->setObjectName(QStringLiteral("sutDeclassDate"));
    m_lblDeclassDate->setBuddy(m_sutDeclassDate);
    m_lblEvent = new QLabel(QStringLiteral("Declass E&vent:"), page);
    m_gtbDeclassEvent = new QLineEdit(page);
    m_gtbDeclassEvent->setObjectName(QStringLiteral("gtbDeclassEvent"));
    m_gtbDeclassEvent->setMaxLength(kTypedEvent);
    m_lblEvent->setBuddy(m_gtbDeclassEvent);
    auto* preparation = new QLabel(QStringLiteral("Date of Creation/&Preparation:"), page);
    m_sutDateOfPreparation = sdf::Make(page, false);
    m_sutDateOfPreparation->setObjectName(QStringLiteral("sutDateOfPreparation"));
    preparation->setBuddy(m_sutDateOfPreparation);

    auto* fields = new QGridLayout;
    fields->addWidget(m_lblDeclassDate, 0, 0);
    fields->addWidget(m_sutDeclassDate, 0, 1);
    fields->addWidget(m_lblEvent, 1, 0);
    fields->addWidget(m_gtbDeclassEvent, 1, 1);
    fields->addWidget(preparation, 2, 0);
    fields->addWidget(m_sutDateOfPreparation, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_cboDeclass);
    layout->addWidget(m_exemptions->Grid(), 1);
    layout->addLayout(fields);
    // Without the exemption reasons (they show for two choices only) the room stays below the fields.
    layout->addStretch(0);
    return page;
}

QWidget* frmSecurityInformation::BuildDowngradeTab()
{
    auto* page = new QWidget(m_tabs);
    m_gplDowngradeLevel = new qv7dcPickList(page);
    m_gplDowngradeLevel->setObjectName(QStringLiteral("gplDowngradeLevel"));
    m_gplDowngradeLevel->setLabelVisible(false);
    m_gplDowngradeLevel->setClassificationVisible(false);
    // No form method is called between the two steps because Collect itself passes the picked
    // level to SetDowngradeLevel. Refresh then shows what the form made of it.
    connect(m_gplDowngradeLevel, &DataItemControl::UserChangedValue, this, [this] {
        if (m_filling)
            return;
        Collect();
        Refresh();
    });
    m_sutDowngradeDate = sdf::Make(page);
    m_sutDowngradeDate->setObjectName(QStringLiteral("sutDowngradeDate"));
    auto* level = new QLabel(QStringLiteral("Downgrade &Level:"), page);
    level->setBuddy(m_gplDowngradeLevel);
    auto* date = new QLabel(QStringLiteral("Do&wngrade Date:"), page);
    date->setBuddy(m_sutDowngradeDate);
    auto* layout = new QGridLayout(page);
    layout->addWidget(level, 0, 0);
    layout->addWidget(m_gplDowngradeLevel, 0, 1);
    layout->addWidget(date, 1, 0);
    layout->addWidget(m_sutDowngradeDate, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

// The connection, the dictionary, the key and the read-only flag must be set before this call. A
// certification that is not found gives false without a message from here; a VbError gives the
// message and then false.
bool frmSecurityInformation::Setup()
{
    // Without OK the one button left is Close, which still runs reject, so Canceled reads true
    // after a display-only run.
    if (m_readOnly) {
        m_cmdOK->hide();
        m_cmdCancel->setText(QStringLiteral("Close"));
        setWindowTitle(QStringLiteral("Security Information (Display Only)"));
    }
    try {
        const SecurityInfoStore::Stored stored = SecurityInfoStore::Read(*m_dd, m_connection, m_sqlKey);
        if (!stored.found)
            return false;
        m_form.Load(stored.row, stored.sources, sir::ReadLookups(m_connection), m_readOnly);
        // Kept from the same read as the values and handed to Store unchanged at OK.
        m_readTimestamp = stored.timestamp;
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The security information cannot be read.\r\n\r\n") + e.Description(),
                         vbExclamation);
        return false;
    }
    const int level = ClassificationLetters::LevelOfFirstLetter(m_form.appSecurity);
    m_lblClassification->setText(modKavloUtilities::MarkingName(m_form.appSecurity));
    QPalette palette = m_lblClassification->palette();
    // A colour of 0 means none for this level, and the label keeps the palette it has.
    if (const qint32 color = modKavloUtilities::ClassLevelToColor(level))
        palette.setColor(QPalette::Window, Utilities::ColorToQColor(color));
    m_lblClassification->setPalette(palette);
    Refresh();
    // The tab is chosen after Refresh because Refresh enables and disables tabs, and Qt moves to
    // another tab when the current one is disabled.
    m_tabs->setCurrentIndex(m_form.selectedTab);
    return true;
}

// Paints the whole dialog from m_form, whatever changed. While m_filling is set the guarded
// handlers return at once, so painting cannot change the form. A return added in the middle would
// have to clear the flag, or Collect and those handlers would stay off for good.
void frmSecurityInformation::Refresh()
{
    m_filling = true;
    const SecurityInfoForm& f = m_form;
    for (int tab = 0; tab < 4; ++tab)
        m_tabs->setTabEnabled(tab, f.tabEnabled[tab]);

    // Two sources make three rows, the heading included; with no source only the heading is left.
    m_grdDcs->SetRows(1 + int(f.sources.size()));
    for (int r = 0; r < f.sources.size(); ++r) {
        m_grdDcs->SetTextMatrix(r + 1, 0, QLocale().toString(f.sources[r].date, QLocale::ShortFormat));
        m_grdDcs->SetTextMatrix(r + 1, 1, f.sources[r].title);
        m_grdDcs->SetTextMatrix(r + 1, 2, f.sources[r].organization);
    }
    m_grdDcs->AutoSize(0, 2);
    // With no current source (-1) the grid's own row is left alone.
    if (f.currentSource >= 0) {
        m_grdDcs->SetRow(f.currentSource + 1);
        m_grdDcs->SetCol(0);
        m_grdDcs->ShowCell(f.currentSource + 1, 0);
    }
    QFont bold = m_lblSources->font();
    // Bold and enabled go together: both labels stand out only while the form lets an authority or
    // sources be given.
    bold.setBold(f.authorityEnabled);
    m_lblSources->setFont(bold);
    m_lblAuthority->setFont(bold);
    m_lblSources->setEnabled(f.authorityEnabled);
    m_lblAuthority->setEnabled(f.authorityEnabled);
    m_lblReason->setEnabled(f.authorityEnabled);
    // A read-only form may still have the authority part enabled, so that its text is drawn
    // normally; Editable is what keeps Add off there.
    m_cmdDcsAdd->setEnabled(f.authorityEnabled && f.Editable());
    m_cmdDcsEdit->setEnabled(f.SourceCommandsEnabled());
    m_cmdDcsDelete->setEnabled(f.SourceCommandsEnabled());
    Utilities::SetLimitedBoxText(m_txtOCR, f.ocr, kTypedAuthority);
    m_txtOCR->setEnabled(f.authorityEnabled);
    // Read-only rather than disabled, so the text can still be selected and copied.
    m_txtOCR->setReadOnly(f.readOnly);
    Utilities::SetLimitedBoxText(m_gtbCLR, f.reasonText, kTypedReason);
    m_gtbCLR->setEnabled(f.authorityEnabled);
    m_gtbCLR->setReadOnly(f.readOnly);
    m_reasons->Show(f.reasons, f.reasonsEnabled);
    m_reasons->Grid()->setEnabled(f.authorityEnabled);

    m_cboDeclass->setCurrentIndex(f.choice);
    m_cboDeclass->setEnabled(f.choiceEnabled);
    m_exemptions->Show(f.exemptions, f.exemptionsEnabled && f.Editable());
    m_exemptions->Grid()->setVisible(f.exemptionsVisible);
    m_lblDeclassDate->setText(f.dateLabel);
    // The date is shown even when its field is disabled. CollectValues skips a disabled field, so
    // what stands there does not come back into the form.
    sdf::SetDate(m_sutDeclassDate, f.declassDate);
    m_sutDeclassDate->setEnabled(f.dateEnabled);
    m_lblDeclassDate->setEnabled(f.dateEnabled);
    Utilities::SetLimitedBoxText(m_gtbDeclassEvent, f.declassEvent, kTypedEvent);
    m_gtbDeclassEvent->setEnabled(f.eventEnabled);
    m_lblEvent->setEnabled(f.eventEnabled);
    sdf::SetDate(m_sutDateOfPreparation, f.dateOfPreparation);

    // The control is set up again only when the form names another pick list, not on each Refresh.
    // Without a dictionary the name is not remembered either, so a later Refresh tries again. The
    // list must be in place before the value is set below.
    if (m_pickList != f.downgradePickList && m_dd) {
        m_pickList = f.downgradePickList;
        m_dd->SetupPickListControl(m_gplDowngradeLevel, m_pickList);
    }
    m_gplDowngradeLevel->setValue(f.downgradeLevel);
    m_gplDowngradeLevel->setControlEnabled(f.downgradeLevelEnabled);
    sdf::SetDate(m_sutDowngradeDate, f.downgradeDate);
    m_sutDowngradeDate->setEnabled(f.downgradeDateEnabled);

    m_spHand->Show(f.specialHandling, f.Editable());
    m_filling = false;
}

void frmSecurityInformation::Collect()
{
    // Reading a control may commit it and raise its change event: the reading goes on as it is.
    if (m_filling)
        return;
    // With the flag set, a change event raised by a read ends in its handler. Otherwise it would
    // start a Refresh in the middle and overwrite the controls not yet read with old values.
    m_filling = true;
    CollectValues();
    m_filling = false;
}

void frmSecurityInformation::CollectValues()
{
    SecurityInfoForm& f = m_form;
    // In a read-only form the date of preparation is the one value taken from the screen; the rest
    // of the form stays as loaded.
    if (f.readOnly) {
        f.dateOfPreparation = sdf::Date(m_sutDateOfPreparation);
        return;
    }
    f.ocr = m_txtOCR->text();
    f.reasonText = m_gtbCLR->text();
    // Only an enabled field is read. If the choice disables the date, the form's declassDate stays
    // what the form made it, whatever the field shows.
    if (f.dateEnabled)
        f.declassDate = sdf::Date(m_sutDeclassDate);
    if (f.eventEnabled)
        f.declassEvent = m_gtbDeclassEvent->text();
    // The level goes through the form's setter and not straight into the field. The flag for the
    // downgrade date is tested after the setter has run, so the order of the two matters.
    if (f.downgradeLevelEnabled)
        f.SetDowngradeLevel(CStr(m_gplDowngradeLevel->Value()));
    if (f.downgradeDateEnabled)
        f.downgradeDate = sdf::Date(m_sutDowngradeDate);
    f.dateOfPreparation = sdf::Date(m_sutDateOfPreparation);
}

void frmSecurityInformation::AddSource()
{
    // Collected before the dialog opens, so the Refresh after OK does not wipe what was typed on
    // the tabs. After a cancel no Refresh is needed, as the widgets already show these values.
    Collect();
    frmDerivativeClassSource dialog(this);
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return;
    // The values have passed the dialog's own check by now; the order is date, title,
    // organization.
    m_form.AddSource({dialog.DCD(), dialog.DCT(), dialog.DCO()});
    Refresh();
}

void frmSecurityInformation::EditSource()
{
    Collect();
    // With no current source, or an index past the end of the list, there is nothing to edit and
    // no dialog opens.
    if (m_form.currentSource < 0 || m_form.currentSource >= m_form.sources.size())
        return;
    // This refers into the form's list, so the fields are copied to the dialog before
    // ReplaceSource changes that list; it is not used afterwards.
    const SecuritySource& current = m_form.sources[m_form.currentSource];
    frmDerivativeClassSource dialog(this);
    dialog.SetDCD(current.date);
    dialog.SetDCT(current.title);
    dialog.SetDCO(current.organization);
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return;
    m_form.ReplaceSource({dialog.DCD(), dialog.DCT(), dialog.DCO()});
    Refresh();
}

// The list gets the connection and the key but not m_form, so edits that OK has not stored yet do
// not reach it. Its Setup needs the four values set before it.
void frmSecurityInformation::ListClassifiedItems()
{
    frmClassifiedDataItems view(this);
    view.SetConnection(m_connection);
    view.SetDD_Dsp(m_dd);
    view.SetActionMgr(m_actions);
    view.SetLogicalRecordSqlKey(m_sqlKey);
    view.Setup();
    Dialogs().RunModal(&view);
}

void frmSecurityInformation::OnOK()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    // The size is saved before the checks, so it is kept even when the values are refused and the
    // dialog stays open.
    Utilities::SaveFormSize(this);
    if (m_readOnly) {
        SetCanceled(false);
        done(QDialog::Accepted);
        return;
    }
    Collect();
    std::optional<SecurityCheckFailure> failure;
    // All edits go to the store in one call. failure holds a value when the result is CheckFailed,
    // and only that branch reads it.
    const SecurityInfoStore::Result result = SecurityInfoStore::Store(*m_dd, m_connection, m_sqlKey, m_form, failure,
                                                                      m_readTimestamp);
    if (result == SecurityInfoStore::Result::CheckFailed) {
        // The tab with the refused value comes to the front before the message, and the normal
        // cursor returns first so that the message box is not shown under the wait cursor.
        m_tabs->setCurrentIndex(failure->tab);
        wait.Restore();
        Dialogs().MsgBox(failure->message, failure->plain ? vbOKOnly : vbOKOnly | vbInformation);
        return;
    }
    // For another failure the dialog stays open with the edits kept and nothing is announced.
    if (result != SecurityInfoStore::Result::Stored)
        return;
    // Sent only after the store has succeeded, so listeners that read the certification again find
    // the new values. Without an action manager the step is skipped.
    if (m_actions)
        m_actions->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(QStringLiteral("Certification")),
                           Variant(m_sqlKey));
    SetCanceled(false);
    done(QDialog::Accepted);
}

// Cancel, Close and Escape come here. The edits live only in m_form, so they go with the dialog
// and nothing has to be undone.
void frmSecurityInformation::reject()
{
    SetCanceled(true);
    Utilities::SaveFormSize(this);
    DialogBase::reject();
}
