/*
 * Lists one table of allocation in a grid, lets the user hide column groups and searches the rows
 * by text or by frequency. The caller sets the connection and the key before Setup, which checks
 * the key, has the listing prepared and queried, and fills the grid; a click on a hide box runs
 * Setup again. Each column's key is its place in the listing, and by that key Find and the saved
 * column order still know a column after the user has moved it. Closing through done() stores the
 * order for a later Setup.
 */
#include "allocation/ui/frmAllocationTable.h"

#include "allocation/AllocationListing.h"
#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/clsWaitWindow.h"
#include "shared/ui/GridUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>
#include <QVBoxLayout>


frmAllocationTable::frmAllocationTable(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmAllocationTable"));
    setWindowTitle(QStringLiteral("Frequency Allocation Table"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Search:"));
    m_txtFind = new QLineEdit;
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    label->setBuddy(m_txtFind);
    m_cmdFindFirst = new QPushButton(QStringLiteral("Find &First"));
    m_cmdFindNext = new QPushButton(QStringLiteral("Find Ne&xt"));
    search->addWidget(label);
    search->addWidget(m_txtFind, 1);
    search->addWidget(m_cmdFindFirst);
    search->addWidget(m_cmdFindNext);
    layout->addLayout(search);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdResult"));
    // Typed frequencies are read as every frequency is typed: "150", "150M", "1.5G", "900 kHz". The
    // converter is never shown, so it stands apart from the window and keeps its own state colours.
    m_sutFreqConverter = std::make_unique<StdUnits2>();
    m_sutFreqConverter->setObjectName(QStringLiteral("sutFreqConverter"));
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    m_chkHideStationClasses = new QCheckBox(QStringLiteral("Hide Station &Classes"));
    m_chkHideFreqs = new QCheckBox(QStringLiteral("&Hide frequencies"));
    m_chkHideStationTypes = new QCheckBox(QStringLiteral("Hide FROM/&TO Stations"));
    m_chkHideStationTypes->setChecked(true);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"));
    m_cmdOK->setDefault(true);
    bottom->addWidget(m_chkHideStationClasses);
    bottom->addWidget(m_chkHideFreqs);
    bottom->addWidget(m_chkHideStationTypes);
    bottom->addStretch(1);
    bottom->addWidget(m_cmdOK);
    layout->addLayout(bottom);
    resize(900, 600);
    connect(m_cmdOK, &QPushButton::clicked, this, &DialogBase::accept);
    connect(m_cmdFindFirst, &QPushButton::clicked, this, [this] { Find(true); });
    connect(m_cmdFindNext, &QPushButton::clicked, this, [this] { Find(false); });
    // The filter uses both m_cmdOK and m_cmdFindFirst, so it goes in only once the two buttons
    // exist.
    m_txtFind->installEventFilter(this);
    // textEdited comes from typing only, so the setText here does not call back into this lambda,
    // and the "MHz" that Find writes keeps its small z. setText sends the cursor to the end, hence
    // the saved position.
    connect(m_txtFind, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int at = m_txtFind->cursorPosition();
            m_txtFind->setText(t.toUpper());
            m_txtFind->setCursorPosition(at);
        }
    });
    // clicked, unlike toggled, stays silent on setChecked: code that sets a box itself must call
    // Setup afterwards.
    for (QCheckBox* box : {m_chkHideStationClasses, m_chkHideFreqs, m_chkHideStationTypes})
        connect(box, &QCheckBox::clicked, this, [this] { Setup(); });
    m_grid->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerMove);
    modKavloUtilities::ApplyScreenFont(this);
    Utilities::RestoreFormSize(this);
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

// Defined here, where StdUnits2 is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
frmAllocationTable::~frmAllocationTable() = default;

bool frmAllocationTable::Setup()
{
    // An empty result ends Setup with the grid untouched. The message appears only if a key had
    // been set; with no key at all the return is silent.
    const QString key = AllocationListing::CheckedKey(m_connection, m_sqlKey);
    if (key.isEmpty()) {
        if (!m_sqlKey.isEmpty())
            Dialogs().MsgBox(QStringLiteral("The table of allocation to show no longer exists."), vbOKOnly | vbExclamation);
        return false;
    }
    CWaitCursor wait;
    wait.SetCursor(11);
    // The listing may have to be built anew from the four tables: say so while it is.
    clsWaitWindow building;
    building.CancelButtonVisible(false);
    building.CreateWaitWindow(0, 0, QStringLiteral("Building Allocation Table"), QString(), QString());
    RecordsetPtr rows;
    AllocationListing::Shown shown;
    shown.hideFreqs = m_chkHideFreqs->isChecked();
    shown.hideStationClasses = m_chkHideStationClasses->isChecked();
    shown.hideStationTypes = m_chkHideStationTypes->isChecked();
    try {
        if (m_dd) {
            RecordsetPtr row = m_connection->Execute(QStringLiteral("select * from TableOfAllocation where ") + key);
            setWindowTitle(QStringLiteral("[Frequency Allocation Table] ") +
                           m_dd->SqlIdToDisplayId(m_dd->MakeLogicalRecordSqlId(QStringLiteral("TableOfAllocation"), row)));
        }
        // Query is not given the key, so it depends on Prepare having run for this table first.
        AllocationListing::Prepare(m_connection, key);
        rows = AllocationListing::Query(m_connection, shown);
    } catch (const std::exception& e) {
        // The wait window goes before the message comes up. The grid is filled only after this
        // block, so a failure leaves the former listing in place.
        building.CloseWaitWindow();
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
        return false;
    }
    const QStringList headings = AllocationListing::Headings(shown);
    FlexGrid* g = m_grid;
    g->SetRedraw(false);
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->SetRows(1);
    g->SetCols(int(headings.size()));
    g->SetFixedRows(1);
    g->SetSelectionMode(FlexGrid::SelectFree);
    g->SetMergeCells(FlexGrid::MergeFree);
    for (int c = 0; c < headings.size(); ++c) {
        g->SetTextMatrix(0, c, headings[c]);
        // The key is the column's number in the listing and moves with the column. "0" and "1" are
        // the band's lower and upper limit while frequencies are shown; these two serve Find and
        // stay hidden.
        g->SetColKey(c, QString::number(c));
        g->SetColHidden(c, !shown.hideFreqs && c < 2);
        g->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        g->SetMergeCol(c, true);
    }
    // The loop below adds no rows itself, so the count must cover the records: 12 records make 13
    // rows with the heading.
    g->SetRows(1 + std::max(0L, rows->RecordCount()));
    int r = 1;
    for (; !rows->IsEOF(); rows->MoveNext(), ++r)
        for (int c = 0; c < headings.size(); ++c) {
            const Variant v = rows->Fields(c).Value();
            g->SetTextMatrix(r, c, IsNull(v) || IsEmpty(v) ? QString()
                                   : v.metaType().id() == QMetaType::Double ? NumberToText(v.toDouble())
                                                                            : CStr(v));
        }
    g->AutoSize(0, g->Cols() - 1);
    // The heading's index is also its grid column only until RestoreColumnOrder moves columns, so
    // the widening comes first. Adding 0.5 rounds: a width of 1001 becomes 1751.75 and is set to
    // 1752.
    const int service = int(headings.indexOf(QStringLiteral("Radio Service")));
    g->SetColWidth(service, int(g->ColWidth(service) * 1.75 + 0.5));
    RestoreColumnOrder();
    g->SetRedraw(true);
    // The starting frequency is in Hz and 0 means none: 150000000 is searched as "150 MHz". This
    // runs on every Setup, so also after a hide box is clicked.
    if (!shown.hideFreqs && m_startingFreq != 0) {
        m_txtFind->setText(NumberToText(m_startingFreq / 1000000) + QStringLiteral(" MHz"));
        Find(true);
    }
    building.CloseWaitWindow();
    return true;
}

bool frmAllocationTable::Find(bool fromFirst)
{
    FlexGrid* g = m_grid;
    const QString text = m_txtFind->text();
    const bool freqs = !m_chkHideFreqs->isChecked();
    std::optional<double> hz;
    // Text with a digit is first tried as a frequency, and a plain "150" counts as MHz, giving
    // 150000000 Hz. If the converter yields no value, hz stays empty and the same text is searched
    // in the cells.
    if (freqs && text.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        StdUnits2* units = m_sutFreqConverter.get();
        units->SetKind(StdUnits::ukFrequency);
        units->SetProgrammerUnits(StdUnits::suHz);
        units->SetDefaultDisplayUnits(StdUnits::suMHz);
        units->SetAllowBlank(true);
        // The frequency is written back as typed, not cut to three digits.
        units->SetSignificantDigits(0);
        // Blanked first, so that a value from the previous search cannot pass for this one.
        units->SetValue(units->BlankValue());
        units->SetText(text);
        units->SimulateLostFocus();
        const double value = units->Value();
        if (value != units->Undefined() && value != units->BlankValue()) {
            hz = value;
            m_txtFind->setText(units->Text() + QStringLiteral(" ") + units->UnitsToAbbr(units->Units()).trimmed());
        }
    }
    int start = 1;
    // A merged block counts as one hit: from a cell merged over rows 5 to 9 the search goes on at
    // row 10. Past the last row it does not wrap round but ends in the beep.
    if (!fromFirst && g->Row() >= 1 && g->Row() < g->Rows()) {
        int r1, c1, r2, c2;
        g->GetMergedRange(g->Row(), g->Col(), r1, c1, r2, c2);
        start = r2 + 1;
    }
    for (int r = start; r < g->Rows(); ++r) {
        if (hz) {
            const int low = g->ColIndex(QStringLiteral("0"));
            const int high = g->ColIndex(QStringLiteral("1"));
            const double lo = g->TextMatrix(r, low).toDouble();
            const double hi = g->TextMatrix(r, high).toDouble();
            // Both limits belong to the band, so a frequency on the border of two bands is found
            // in each, one after the other with Find Next.
            if (lo <= *hz && *hz <= hi) {
                g->Select(r, g->ColIndex(QStringLiteral("2")));
                g->ShowCell(r, g->ColIndex(QStringLiteral("2")));
                return true;
            }
            continue;
        }
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColHidden(c))
                continue;
            // Every text contains the empty string, so an empty search stops at the first visible
            // cell that is filled; the isEmpty test passes over blank ones.
            if (g->TextMatrix(r, c).toUpper().contains(text.toUpper()) && !g->TextMatrix(r, c).isEmpty()) {
                g->Select(r, c);
                g->ShowCell(r, c);
                return true;
            }
        }
    }
    Dialogs().Beep();
    return false;
}

// Writes which key stands at each position: if the column with key "3" was dragged to the front,
// Column0 is 3.
void frmAllocationTable::SaveColumnOrder() const
{
    IniFile ini;
    ini.SectionName(QStringLiteral("FatGrid"));
    ini.WriteString(QStringLiteral("TotalColumns"), QString::number(m_grid->Cols()));
    for (int c = 0; c < m_grid->Cols(); ++c)
        ini.WriteString(QStringLiteral("Column") + QString::number(c), m_grid->ColKey(c));
}

void frmAllocationTable::RestoreColumnOrder()
{
    IniFile ini;
    ini.SectionName(QStringLiteral("FatGrid"));
    // An order saved for another number of columns is ignored. With nothing saved the text is
    // empty and reads as 0, which also differs.
    if (ini.ReadString(QStringLiteral("TotalColumns"), QString()).toInt() != m_grid->Cols())
        return;
    // Works from left to right, so places already filled stay put. With keys 0, 1, 2 and a saved
    // order 2, 0, 1, the first step moves key 2 to the front and the other two then stand right.
    for (int position = 0; position < m_grid->Cols(); ++position) {
        const QString key = ini.ReadString(QStringLiteral("Column") + QString::number(position), QString());
        const int col = m_grid->ColIndex(key);
        if (col >= 0 && col != position)
            m_grid->SetColPosition(col, position);
    }
}

bool frmAllocationTable::eventFilter(QObject* watched, QEvent* event)
{
    // While the search box has the focus, Enter searches from the first row.
    if (watched == m_txtFind && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool searching = event->type() == QEvent::FocusIn;
        m_cmdOK->setDefault(!searching);
        m_cmdFindFirst->setDefault(searching);
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog's accept and reject both end here, so order and size are stored whichever way the dialog
// closes.
void frmAllocationTable::done(int result)
{
    SaveColumnOrder();
    Utilities::SaveFormSize(this);
    QDialog::done(result);
}
