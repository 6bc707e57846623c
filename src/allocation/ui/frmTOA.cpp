/*
 * Runs the editing window for one table of allocations, from building its nine tabs to saving or
 * dropping the result. Setup has a workspace copy the stored table into working tables, and the
 * editors, matrices and grid then act on the workspace's recordsets. Tab changes, OK and Check go
 * through TabChanged, which commits and validates the tab being left before the next one is
 * filled. Setup must have succeeded before the handlers do anything useful: it creates m_toa and
 * resets it on failure, and they test that pointer first. m_readOnly, decided once while loading,
 * governs both what can be edited and what is written back.
 */
#include "allocation/ui/frmTOA.h"

#include "allocation/ToaBandEdges.h"
#include "allocation/ToaSave.h"
#include "allocation/ui/ctlGenericMatrix.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/dialog/TabPageKeys.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/GridUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// What sets one grid editor apart: its Qt object name, used in BuildControls, and the title and
// configuration name, used in SetupEditors.
struct ToaEditorSpec {
    const char* name;
    const char* title;
    const char* config;
};
// The position here is also the index into m_editors and into the recordset arrays of SetupEditors
// and CommitEditor, so a change of order has to be made in all of them together.
const ToaEditorSpec kToaEditors[5] = {
    {"geStationPalette", "Station Palette Types:", "ToaStationPalette"},
    {"geStationType", "Diagram Station Types:", "ToaStationType"},
    {"geRadioService", "Radio Services:", "ToaRadioService"},
    {"geStationClass", "Station Classes:", "ToaStationClass"},
    {"geAllocationFrequency", "Allocation Frequencies:", "ToaAllocationFrequency"},
};

}  // namespace

frmTOA::frmTOA(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmTOA"));
    setWindowTitle(QStringLiteral("Table of Allocations"));
    // Without the title bar's close button the user leaves by OK or Cancel, whose handlers drop
    // the working tables.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    BuildControls();
    // At 15 twips to the pixel, 12585 / 15 = 839 and 7650 / 15 = 510.
    resize(839, 510);   // 12585 by 7650 twips
}

frmTOA::~frmTOA() = default;

// Returns null for a tab that holds no matrix. ShowTab relies on that to tell matrix tabs from the
// others.
ctlGenericMatrix* frmTOA::Matrix(int tab) const
{
    switch (tab) {
    case ToaTabLinks: return m_matrices[0];
    case ToaTabPairRadioServices: return m_matrices[1];
    case ToaTabLinkStationClasses: return m_matrices[2];
    case ToaTabStationClassBands: return m_matrices[3];
    default: return nullptr;
    }
}

// The order of the addTab calls fixes the tab indexes, and these have to agree with the ToaTab
// constants that the rest of the class passes to setCurrentIndex and switches on. Inserting a page
// in the middle shifts the ones behind it.
void frmTOA::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(m_tabs, 1);
    // Created as children of the dialog, then moved to their pages by addWidget or addTab. Qt's
    // parent ownership deletes them, so the member pointers own nothing.
    for (int i = 0; i < 5; ++i) {
        m_editors[i] = new ctlGridEditor(this);
        m_editors[i]->setObjectName(QLatin1String(kToaEditors[i].name));
    }
    for (int i = 0; i < 4; ++i)
        m_matrices[i] = new ctlGenericMatrix(this);
    m_matrices[0]->setObjectName(QStringLiteral("gmLink"));
    m_matrices[1]->setObjectName(QStringLiteral("gmStationTypePairRadioService"));
    m_matrices[2]->setObjectName(QStringLiteral("gmTxStationTypeRSStnClass"));
    m_matrices[3]->setObjectName(QStringLiteral("gmAllocationStationClass"));

    // The widgets made without a parent from here on get one when a layout or the tab widget takes
    // them in, so they too are freed with the window.
    auto* types = new QWidget;
    auto* typesLayout = new QVBoxLayout(types);
    typesLayout->addWidget(m_editors[0], 1);
    typesLayout->addWidget(m_editors[1], 1);
    m_tabs->addTab(types, QStringLiteral("Station Types"));
    m_tabs->addTab(m_matrices[0], QStringLiteral("Links"));
    m_tabs->addTab(m_editors[2], QStringLiteral("Radio Services"));
    m_tabs->addTab(m_matrices[1], QStringLiteral("Station Types <-> Radio Services"));
    m_tabs->addTab(m_editors[3], QStringLiteral("Station Classes"));
    m_tabs->addTab(m_matrices[2], QStringLiteral("Links <-> Station Classes"));

    auto* bands = new QWidget;
    auto* bandsLayout = new QHBoxLayout(bands);
    bandsLayout->addWidget(m_editors[4], 1);
    // The four header fields, stacked right of the bands.
    auto* header = new QVBoxLayout;
    m_gtbToaName = new qv7dcTextBox;
    m_gtbToaName->setObjectName(QStringLiteral("gtbToaName"));
    m_gtbDescription = new qv7dcTextBox;
    m_gtbDescription->setObjectName(QStringLiteral("gtbDescription"));
    m_gtbCoordinationID = new qv7dcTextBox;
    m_gtbCoordinationID->setObjectName(QStringLiteral("gtbCoordinationID"));
    m_gplApproved = new qv7dcPickList;
    m_gplApproved->setObjectName(QStringLiteral("gplApproved"));
    // The element type is spelled out because the list mixes text boxes and a pick list, which
    // meet only in their common base class.
    for (DataItemControl* c : std::initializer_list<DataItemControl*>{m_gtbToaName, m_gtbDescription,
                                                                      m_gtbCoordinationID, m_gplApproved})
        header->addWidget(c);
    header->addStretch(1);
    auto* headerBox = new QWidget;
    headerBox->setLayout(header);
    bandsLayout->addWidget(headerBox, 1);
    m_tabs->addTab(bands, QStringLiteral("Bands"));
    m_tabs->addTab(m_matrices[3], QStringLiteral("Station Classes <-> Bands"));

    auto* services = new QWidget;
    auto* servicesLayout = new QVBoxLayout(services);
    auto* labels = new QHBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("Radio Service and Bands:")));
    m_lblCount = new QLabel;
    m_lblCount->setObjectName(QStringLiteral("lblAllocationRadioServiceCount"));
    labels->addWidget(m_lblCount);
    labels->addStretch(1);
    servicesLayout->addLayout(labels);
    m_grdAllocationRadioService = new FlexGrid;
    m_grdAllocationRadioService->setObjectName(QStringLiteral("grdAllocationRadioService"));
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grdAllocationRadioService, 2);
    gridRow->addStretch(1);
    servicesLayout->addLayout(gridRow, 1);
    m_tabs->addTab(services, QStringLiteral("Radio Services <-> Bands"));
    // Selected before currentChanged is connected, so no handler runs yet and m_shownTab has to be
    // set by hand. Starting on Bands is what later lets Setup leave that tab and so have the bands
    // validated.
    m_tabs->setCurrentIndex(ToaTabBands);
    m_shownTab = ToaTabBands;

    auto* buttons = new QHBoxLayout;
    m_cmdCheck = new QPushButton(QStringLiteral("Check..."));
    m_cmdCheck->setObjectName(QStringLiteral("cmdCheck"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_cmdCheck);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmTOA::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmTOA::cmdCancel_Click);
    connect(m_cmdCheck, &QPushButton::clicked, this, &frmTOA::cmdCheck_Click);
    // The signal brings only the new index, so m_shownTab remembers the tab being left. It is
    // updated before TabChanged because a refusal in there selects the old tab again and re-enters
    // this handler. Going from Bands to Links gives previous = Bands; being sent back gives
    // previous = Links.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_shownTab;
        m_shownTab = index;
        TabChanged(previous);
    });
    // Only the PrimarySecondary column can be edited, and only on a writable table with an open
    // recordset. StoreRadioServiceBand repeats the same conditions before it writes.
    connect(m_grdAllocationRadioService, &FlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) {
        const RecordsetPtr& rs = m_toa ? m_toa->AllocationRadioServiceRecordSet : RecordsetPtr();
        cancel = m_readOnly || !rs || m_grdAllocationRadioService->ColKey(col) != QLatin1String("PrimarySecondary");
    });
    connect(m_grdAllocationRadioService, &FlexGrid::AfterEdit, this,
            [this](int row, int col) { StoreRadioServiceBand(row, col); });
    // A press on the header row sorts by that column; a press on a data row, or outside the
    // columns, passes through untouched.
    connect(m_grdAllocationRadioService, &FlexGrid::BeforeMouseDown, this, [this](int, int, double, double, bool&) {
        if (m_grdAllocationRadioService->MouseRow() == 0 && m_grdAllocationRadioService->MouseCol() >= 0)
            SortRadioServiceBands(m_grdAllocationRadioService->MouseCol());
    });
    // This signal covers the whole application, other windows included, so FocusChanged has to
    // sort out the moves that concern this dialog.
    connect(qApp, &QApplication::focusChanged, this, &frmTOA::FocusChanged);
    TabPageKeys::Install(m_tabs, this);
    // The user's font, and colours for unchanged, changed and refused values, in every control inside.
    modKavloUtilities::ApplyScreenFont(this);
    // Like the font, applied after the last control has been made, so that none is passed over.
    modKavloUtilities::ApplyStateColors(this, true);
}

// The connection and the key have to be set beforehand. The dictionary and the access rights may
// be null: the header then falls back to plain fields, and the user counts as no certifier. Each
// failure closes the progress window, shows a message and resets m_toa, after which ToaSqlKey()
// answers with the key that was passed in.
bool frmTOA::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    // Loading takes a while on a large table: a progress window of eight steps, no Cancel.
    clsWaitWindow progress;
    progress.CancelButtonVisible(false);
    const QString loading = QStringLiteral("Loading Table of Allocation..");
    progress.CreateWaitWindow(1, 8, loading, QString(), QString());
    m_toa = std::make_unique<clsToaWorkspace>(m_connection, m_dd);
    QString why;
    // Checked before any working table is made, so a refused key leaves nothing to clean up here.
    if (!m_toa->SetToaSqlKey(m_toaSqlKey, &why)) {
        progress.CloseWaitWindow();
        Dialogs().MsgBox(QStringLiteral("The table of allocation cannot be opened. ") + why, vbOKOnly | vbExclamation);
        m_toa.reset();
        return false;
    }
    try {
        // The copies have to exist before the working recordsets are opened on them.
        m_toa->MakeWorkingCopies();
        progress.UpdateWaitWindow(2, loading);
        m_toa->OpenWorkingRecordSets();
        // The header comes from the stored table itself, not from a working copy. SetupHeader
        // reads fields of this row, so an empty result has to stop the loading first.
        RecordsetPtr row = m_connection->Execute(QStringLiteral("select * from TableOfAllocation where ") + m_toa->ToaSqlKey());
        if (row->IsEOF())
            throw VbError(3021, QStringLiteral("No table of allocation is stored under this key."));
        SetupHeader(row);
        m_approvedAtLoad = NzStr(row->Fields(QStringLiteral("Approved")).Value());
        const bool certifier = m_rights && m_rights->IsCertifier();
        // An unapproved table, in upper or lower case, can be edited by anyone. With any other
        // status, such as "Approved", it is read-only except for a certifier.
        m_readOnly = !(m_approvedAtLoad.compare(QLatin1String("Unapproved"), Qt::CaseInsensitive) == 0 || certifier);
        // Without a dictionary the caption takes the name from its text box, which is why
        // SetupHeader has to run before this.
        m_caption = QStringLiteral("[Table Of Allocation] ") +
                    (m_dd ? m_dd->SqlIdToDisplayId(m_dd->MakeLogicalRecordSqlId(QStringLiteral("TableOfAllocation"), row))
                          : m_gtbToaName->Text());
        for (qv7dcTextBox* e : {m_gtbToaName, m_gtbDescription, m_gtbCoordinationID})
            e->setEnabled(!m_readOnly);
        // Changing the approval status is left to certifiers, even on a table that others may
        // edit.
        m_gplApproved->setEnabled(certifier);
        // With OK hidden, the cancel button is the one way out and is relabelled to match.
        m_cmdOK->setVisible(!m_readOnly);
        if (m_readOnly) {
            m_cmdCancel->setText(QStringLiteral("Close"));
            m_caption += QStringLiteral(" (READONLY)");
        }
        setWindowTitle(m_caption);
        // The editors report as i = 0 to 4, which gives steps 3 to 7, between step 2 above and
        // step 8 below. m_readOnly must be settled by now, because SetupEditors passes it on to
        // each editor.
        SetupEditors([&progress, &loading](int i) { progress.UpdateWaitWindow(3 + i, loading); });
        // Loading selects the first tab away from "Bands", which derives the bands' edges.
        m_tabs->setCurrentIndex(ToaTabStationTypes);
        // Fills the current tab without leaving one: -1 matches no case in LeaveTab, and
        // TabChanged skips the removal of orphans for a negative index.
        TabChanged(-1);
        progress.UpdateWaitWindow(8, loading);
    } catch (const std::exception& e) {
        // The progress window is closed first, so that it does not stay up beside the message box.
        progress.CloseWaitWindow();
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
        m_toa.reset();
        return false;
    }
    progress.CloseWaitWindow();
    return true;
}

// Each field is first bound through its dictionary item. If there is no dictionary, no item, or
// the binding fails, the stored value is put in directly, so the header is filled either way.
void frmTOA::SetupHeader(const RecordsetPtr& row)
{
    struct HeaderField {
        DataItemControl* control;
        const char* field;
        const char* label;
    };
    const HeaderField fields[] = {{m_gtbToaName, "ToaName", "TOA Name:"},
                                  {m_gtbDescription, "Description", "Description:"},
                                  {m_gtbCoordinationID, "CoordinationID", "Coordination ID:"},
                                  {m_gplApproved, "Approved", "Approval Status:"}};
    for (const HeaderField& f : fields) {
        RecordsetPtr item = m_dd ? m_dd->GetItemInfo(QStringLiteral("Table Of Allocation"),
                                                     QStringLiteral("TableOfAllocation"), QLatin1String(f.field))
                                 : RecordsetPtr();
        // The order of the tests matters: a null m_dd gives a null item, so the last test is
        // reached only when there is a dictionary to call.
        if (!item || item->IsEOF() || !m_dd->SetupControl(f.control, item, row, false, false)) {
            // Without its dictionary item the field still shows the stored value.
            const Variant value = row->Fields(QLatin1String(f.field)).Value();
            if (f.control == m_gplApproved) {
                // The word "Unapproved" has to stay as it is, since Setup compares the stored
                // status with it to decide who may edit.
                m_gplApproved->setList(QStringLiteral("Approved|Unapproved"));
                m_gplApproved->setListXlat(QStringLiteral("Approved|Unapproved"));
                m_gplApproved->setValue(NzStr(value));
            } else {
                f.control->setText(NzStr(value));
            }
        }
        // Done after both branches, so the captions are the same whether or not the dictionary
        // supplied the field.
        f.control->setLabel(QLatin1String(f.label));
        f.control->setLabelVisible(true);
        f.control->setClassificationVisible(false);
    }
}

// Runs while loading and again after a save that failed past its checks. The recordsets are
// therefore fetched from the workspace on each call, as that failure leaves newly opened ones
// there.
void frmTOA::SetupEditors(const std::function<void(int)>& step)
{
    const RecordsetPtr sets[5] = {m_toa->StationPaletteRecordSet, m_toa->StationTypeRecordSet,
                                  m_toa->RadioServiceRecordSet, m_toa->StationClassRecordSet,
                                  m_toa->AllocationFrequencyRecordSet};
    for (int i = 0; i < 5; ++i) {
        ctlGridEditor* e = m_editors[i];
        e->SetConnection(m_connection);
        e->SetDD_Dsp(m_dd);
        e->SetAccessRights(m_rights);
        e->SetMemoryMode(true);
        e->SetConfigName(QLatin1String(kToaEditors[i].config));
        if (i == 1 && e->ItemList()) {
            // The palette type of a diagram station type is chosen from the working palette.
            RecordsetPtr items = e->ItemList();
            // The list is rebuilt in a copy of the same structure, leaving the editor's own
            // recordset unchanged. Just one value differs: a DbPickListRef of
            // "PaletteTypePickList" becomes "TmpToaPaletteTypePickList", so the choices include
            // palette types not yet saved. A value already replaced no longer matches and is
            // copied as it is, which makes a second run harmless.
            RecordsetPtr copy = modAdoUtilities::CloneRecordsetStructure(items);
            copy->Open();
            // Moving to the first row of an empty recordset is an error in ADO, hence the count
            // test here and before the copy is handed over.
            if (items->RecordCount() > 0)
                items->MoveFirst();
            for (; !items->IsEOF(); items->MoveNext()) {
                copy->AddNew();
                for (int f = 0; f < items->Fields().Count(); ++f) {
                    Variant v = items->Fields(f).Value();
                    if (items->Fields(f).Name().compare(QLatin1String("DbPickListRef"), Qt::CaseInsensitive) == 0 &&
                        NzStr(v).compare(QLatin1String("PaletteTypePickList"), Qt::CaseInsensitive) == 0)
                        v = QStringLiteral("TmpToaPaletteTypePickList");
                    copy->Fields(f).SetValue(v);
                }
                copy->Update();
            }
            if (copy->RecordCount() > 0)
                copy->MoveFirst();
            e->SetItemList(copy);
        }
        if (i == 4)
            // A band's dialog refuses an edge past a neighbour's and a number another band has.
            e->SetRowCheck([this](const RecordsetPtr& edited, const QString& rowKey, QString& message, QString& field) {
                // The check is kept by the editor and called later, so it looks the workspace up
                // each time. Without one there are no neighbours to compare with and the row
                // passes.
                if (!m_toa)
                    return true;
                const ToaBands::Refusal refused = ToaBands::RefusalOfEditedBand(*m_toa, edited, rowKey);
                // An empty text means the band is accepted. Otherwise the text and the field at
                // fault go back through the two reference parameters.
                message = refused.text;
                field = refused.field;
                return message.isEmpty();
            });
        e->SetTitle(QLatin1String(kToaEditors[i].title));
        e->SetShowTitle(true);
        e->SetShowRecordCount(true);
        e->SetReadOnly(m_readOnly);
        // The data comes last, after the configuration, item list, row check and read-only state
        // it is to be shown with.
        e->SetDataRecord(sets[i]);
        e->ShowRecord();
        // The call after a failed save passes no callback, and calling an empty std::function
        // would throw.
        if (step)
            step(i);
    }
}

// Goes through all five, whichever tab is being left. An exception from one stops the loop and
// reaches the caller.
void frmTOA::CommitEditors()
{
    for (int i = 0; i < 5; ++i)
        CommitEditor(i);
}

void frmTOA::CommitEditor(int index)
{
    if (!m_toa)
        return;
    const RecordsetPtr sets[5] = {m_toa->StationPaletteRecordSet, m_toa->StationTypeRecordSet,
                                  m_toa->RadioServiceRecordSet, m_toa->StationClassRecordSet,
                                  m_toa->AllocationFrequencyRecordSet};
    // Comes before the EditMode test, because committing the cell being typed can itself put the
    // row into edit.
    m_editors[index]->SimulateLostFocus();
    const RecordsetPtr& set = sets[index];
    // Writes only when there is something pending: the set exists, is open, stands on a row, and
    // its EditMode is not 0, ADO's value for no edit in progress. The state is tested before IsEOF
    // because a closed recordset cannot answer that.
    if (set && set->State() == db::adStateOpen && !set->IsEOF() && set->EditMode() != 0)
        set->Update();
}

void frmTOA::FocusChanged(QWidget* old, QWidget* now)
{
    // An editor loses the focus when it moves to another control of this window; a list it
    // drops down, a dialog it opens or another program taking the focus is no leaving.
    if (!m_toa || !old || !now || now->window() != this)
        return;
    // An editor counts as left when the focus was on it or inside it and is now on neither. Moving
    // between two cells of the palette editor commits nothing; moving from there to the station
    // type editor commits the palette row.
    for (int i = 0; i < 5; ++i) {
        ctlGridEditor* e = m_editors[i];
        const bool left = (old == e || e->isAncestorOf(old)) && !(now == e || e->isAncestorOf(now));
        if (!left)
            continue;
        // The row just made or changed reaches its working table at once, so that the other
        // editors of the tab (a pick list over the palette types) offer it.
        try {
            // Qt does not support exceptions that travel through a signal, so a refused row is
            // reported here. The focus stays where the user put it.
            CommitEditor(i);
        } catch (const std::exception& e) {
            Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
        }
    }
}

// Leaves the current tab as a tab change would, then saves. There are three ways on: saved and
// closed, refused with the tab to correct selected, or failed and set up again from the reopened
// working copies.
void frmTOA::cmdOK_Click()
{
    if (!m_toa || m_readOnly)
        return;
    // A tab that refused what it holds has said why: the save refuses at its checks in silence.
    const int shown = m_tabs->currentIndex();
    const bool passed = TabChanged(shown);
    const ToaSave::Header header{m_gtbToaName->Text(), m_gtbDescription->Text(), m_gtbCoordinationID->Text(),
                                 NzStr(Variant(m_gplApproved->Value()))};
    // The last argument names the tab that has already shown its refusal, or is -1 when the
    // current tab passed.
    const ToaSave::Outcome out =
        ToaSave::SaveToa(*m_toa, header, m_rights && m_rights->IsCertifier(), passed ? -1 : shown);
    if (out.saved) {
        SetCanceled(false);
        // The working tables are dropped before accept() closes the dialog; the save is complete
        // by then.
        m_toa->DropWorkingTables();
        accept();
        return;
    }
    if (out.tab >= 0) {
        // If this is a different tab, the usual tab change runs, with its validation. If it is
        // already shown, Qt emits no signal and everything stays as it was.
        m_tabs->setCurrentIndex(out.tab);
        return;
    }
    // A failure after the checks: the working copies were rolled back and opened again.
    SetupEditors();
    TabChanged(-1);
}

// m_toa is null when Setup failed, and then there is nothing to drop.
void frmTOA::cmdCancel_Click()
{
    SetCanceled(true);
    if (m_toa)
        m_toa->DropWorkingTables();
    // The base version is named explicitly: the virtual reject() of this class calls
    // cmdCancel_Click, and the two would call each other without end.
    DialogBase::reject();
}

// Sends other ways of dismissing the dialog, such as Escape, through the cancel handler, so the
// working tables are dropped there as well.
void frmTOA::reject()
{
    cmdCancel_Click();
}

void frmTOA::cmdCheck_Click()
{
    if (!m_toa)
        return;
    // Brings the edits of the current tab into the working tables before they are checked. The
    // result is not used, so the report also runs when that tab has just refused its contents. A
    // read-only table has no edits to bring in.
    if (!m_readOnly)
        TabChanged(m_tabs->currentIndex());
    CheckToa();
}
