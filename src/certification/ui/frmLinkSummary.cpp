/*
 * Shows the links of one certification in a grid, for either the selected or the accepted modes,
 * and lets the user hide groups of columns. ShowFor drives it: it hands over the key, connection
 * and dictionary, calls Setup and runs the window only if Ready finds rows. Setup guards FillGrid,
 * which reads, orders and draws the rows, and then fits the window to them. Changing the mode set
 * runs Setup again on the same window, so the column order is saved beforehand and restored during
 * the fill.
 */
#include "certification/ui/frmLinkSummary.h"

#include "certification/FrequencyList.h"
#include "certification/LinkModeTexts.h"
#include "certification/LinkModeViews.h"
#include "certification/ui/LinkEditorServices.h"
#include "certification/ui/LinkViewGrid.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"
#include "shared/ui/GridUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "platform/core/MissingService.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The column order is saved and restored under this one name, so both mode sets share it.
const QString kSection = QStringLiteral("LinkSummaryGrid");
// Columns are addressed by key and looked up when needed, since the user can reorder them and
// positions do not last.
const QString kBandwidthKey = QStringLiteral("6"), kDesignatorKey = QStringLiteral("7"), kLocationKey = QStringLiteral("13");

}  // namespace

frmLinkSummary::frmLinkSummary(QWidget* parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("View Links Summary"));
    setObjectName(QStringLiteral("frmLinkSummary"));
    // With no close button in the title bar, the user leaves through OK, whose handler saves the
    // column order.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    BuildControls();
    modKavloUtilities::ApplyScreenFont(this);
}

frmLinkSummary::~frmLinkSummary() = default;

void frmLinkSummary::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    m_chkHideReceivers = new QCheckBox(QStringLiteral("Hide &receivers"), this);
    m_chkHideModes = new QCheckBox(QStringLiteral("Hide &modes"), this);
    m_chkHideLocations = new QCheckBox(QStringLiteral("Hide &locations"), this);
    m_chkHideStations = new QCheckBox(QStringLiteral("Hide &stations and equipment"), this);
    for (QCheckBox* box : {m_chkHideReceivers, m_chkHideModes, m_chkHideLocations, m_chkHideStations}) {
        boxes->addWidget(box);
        // The clicked signal answers the user only, not a box set from code. The lambda captures
        // its box, so one handler serves all four.
        connect(box, &QCheckBox::clicked, this, [this, box] { HideColumns(box); });
    }
    boxes->addStretch();
    layout->addLayout(boxes);
    m_grid = new FlexGrid(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    m_cmdRadHaz = new QPushButton(QStringLiteral("Radiation &Hazard..."), this);
    m_cmdFAT = new QPushButton(QStringLiteral("&Frequency Allocation Table..."), this);
    m_optSelectedModes = new QRadioButton(QStringLiteral("S&elected modes"), this);
    m_optAcceptedModes = new QRadioButton(QStringLiteral("&Accepted modes"), this);
    m_optSelectedModes->setChecked(true);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    buttons->addWidget(m_cmdRadHaz);
    buttons->addWidget(m_cmdFAT);
    buttons->addWidget(m_optSelectedModes);
    buttons->addWidget(m_optAcceptedModes);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    layout->addLayout(buttons);

    connect(m_optSelectedModes, &QRadioButton::clicked, this, &frmLinkSummary::SwitchModeSet);
    connect(m_optAcceptedModes, &QRadioButton::clicked, this, &frmLinkSummary::SwitchModeSet);
    connect(m_cmdFAT, &QPushButton::clicked, this, &frmLinkSummary::OpenAllocationTable);
    // The model calculator offers no way yet to ask for one model of a whole certification.
    connect(m_cmdRadHaz, &QPushButton::clicked, this, [this] {
        if (LinkEditorServices* services = InstalledLinkEditorServices())
            services->ShowModel(this, m_dd, QString(), QString(), m_logicalRecordSqlKey, QStringLiteral("RadiationHazard"),
                                false);
        else
            MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmLinkSummary::Close);
    // OK is the cancel button as well, so cancelling also goes through Close and keeps the column
    // order.
    SetCancelButton(m_cmdOK);
    LinkViewGrid::Connect(m_grid, kBandwidthKey, kDesignatorKey);
}

void frmLinkSummary::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_dd = dd;
    if (m_dd)
        m_dd->GetCachedItemClassification(QString(), QString(), QString());
}

// Meaningful after Setup. Row 0 is the header, so a grid with one row has nothing to show; a load
// the user cancelled does not count either.
bool frmLinkSummary::Ready() const { return m_grid->Rows() > 1 && !m_canceled; }

void frmLinkSummary::Setup()
{
    // Setup can run more than once, so a cancellation from the run before must not linger.
    m_canceled = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a dictionary from the caller, the window makes its own. m_privateDd owns it and m_dd
    // only points to it, so a second Setup finds it and makes no other.
    if (!m_dd) {
        m_privateDd = LinkModeViews::PrivateDictionary(m_connection);
        m_dd = m_privateDd.get();
    }
    try {
        FillGrid(m_optAcceptedModes->isChecked());
    } catch (const VbError& e) {
        // The window then has no rows and is not shown.
        m_grid->SetRows(1);
        // Each path out of Setup takes back the one wait cursor set at the top; here that happens
        // before the message, which waits for the user.
        QApplication::restoreOverrideCursor();
        Dialogs().MsgBox(e.Description(), vbCritical, QStringLiteral("Error in module frmLinkSummary.Setup"));
        m_cmdRadHaz->setEnabled(false);
        return;
    }
    FitWidth();
    m_cmdRadHaz->setEnabled(m_grid->Rows() > 1);
    QApplication::restoreOverrideCursor();
}

void frmLinkSummary::FillGrid(bool accepted)
{
    // A key without a certification number ends in an exception, which Setup turns into a message
    // and a grid with only its header.
    const std::optional<qint64> certification = FrequencyList::CertificationNumber(m_logicalRecordSqlKey);
    if (!certification)
        throw VbError(VbError::InvalidCall, QStringLiteral("No certification was given."));
    const Variant coordination = modAdoUtilities::ScalarQuery(
        m_connection, QStringLiteral("select CoordinationID from Certification where CertificationID = ") +
                          QString::number(*certification));
    // Kept in a member because OpenAllocationTable needs it later. A null coordination is passed
    // on as an empty string.
    m_latestToaSqlKey = m_dd->LatestToaSqlKey(Variant(IsNull(coordination) ? QString() : CStr(coordination)));

    LinkModeTexts texts(m_dd);
    clsWaitWindow wait;
    wait.CancelButtonVisible(false);
    wait.CreateWaitWindow(0, 0, QStringLiteral("Retrieving link information..."), QString(), QString());
    const QString loading = QStringLiteral("Loading link information...");
    std::vector<LinkModeViews::Row> rows = LinkModeViews::SummaryRows(
        m_connection, *m_dd, texts, *certification, m_latestToaSqlKey, accepted,
        [&](int row, int total) {
            // The first progress call brings the total, so only then does the wait window change
            // to counted progress with a Cancel button.
            if (row == 1) {
                wait.CancelButtonVisible(true);
                wait.CreateWaitWindow(1, total, loading, QString(), QString());
            }
            return wait.UpdateWaitWindow(row, loading, QStringLiteral("#"));
        },
        &m_canceled);
    wait.CloseWaitWindow();
    if (rows.empty()) {
        // The arrow cursor is shown for the message only. The wait cursor is set again afterwards,
        // so the restore at the end of Setup still has one to take back.
        QApplication::restoreOverrideCursor();
        Dialogs().MsgBox(QStringLiteral("There are no records to view."), vbInformation);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    LinkViewGrid::Setup(m_grid, LinkModeViews::SummaryHeaders(texts), kBandwidthKey);
    Utilities::RestoreGridColumnOrder(m_grid, kSection);
    // The restored order may have parted these two columns, so the pair is joined again after the
    // restore and before sorting.
    LinkViewGrid::KeepBandwidthBesideDesignator(m_grid, kBandwidthKey, kDesignatorKey);
    // The columns of ticked boxes stay hidden and so take no part in the first order.
    for (QCheckBox* box : {m_chkHideReceivers, m_chkHideModes, m_chkHideLocations, m_chkHideStations})
        if (box->isChecked())
            SetHidden(box);
    // Sorting reads the grid's column order and hidden columns, so it must come after both are in
    // place and before the rows are filled in.
    LinkViewGrid::SortRows(rows, m_grid, kBandwidthKey);
    LinkViewGrid::Fill(m_grid, rows);
    m_grid->SetRow(0);
    for (int c = 0; c < m_grid->Cols(); ++c)
        m_grid->SetMergeCol(c, m_grid->ColKey(c) != u"16" && m_grid->ColKey(c) != kBandwidthKey);
    AdjustRowHeights();
}

// FillGrid calls SetHidden directly instead, as it adjusts the heights once, after the rows are
// in.
void frmLinkSummary::HideColumns(QCheckBox* box)
{
    SetHidden(box);
    AdjustRowHeights();
}

void frmLinkSummary::SetHidden(QCheckBox* box)
{
    static const QStringList receivers = {QStringLiteral("10"), QStringLiteral("11")};
    static const QStringList modes = {QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("15"),
                                      QStringLiteral("9")};
    static const QStringList locations = {kLocationKey};
    static const QStringList stations = {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("10"),
                                         QStringLiteral("12")};
    const QStringList& keys = box == m_chkHideReceivers ? receivers
                              : box == m_chkHideModes   ? modes
                              : box == m_chkHideLocations ? locations
                                                          : stations;
    for (const QString& key : keys) {
        const int col = m_grid->ColIndex(key);
        // A key the grid does not have gives a negative index and is passed over.
        if (col >= 0)
            m_grid->SetColHidden(col, box->isChecked());
    }
}

void frmLinkSummary::AdjustRowHeights()
{
    // The automatic sizing goes first, as it would otherwise undo the raised rows. Rows are raised
    // for the location text only while that column is visible.
    m_grid->AutoSizeColumnsThenRows();
    const int location = m_grid->ColIndex(kLocationKey);
    if (!m_chkHideLocations->isChecked())
        modKavloUtilities::RaiseRowsToTheirLines(m_grid, location);
    m_grid->viewport()->update();
}

void frmLinkSummary::FitWidth()
{
    // A fixed size stands in when no primary screen is reported.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int maxWidth = screen.width() - m_grid->TwipsToPixelsX(900);
    // The grid asks for its content plus a scroll bar, but no more than the screen less 900 twips.
    // At 15 twips a pixel on a screen 1920 wide, the limit is 1860. The result is a minimum of at
    // least 300, so the window can still be made larger.
    const int width = std::min(m_grid->TwipsToPixelsX(LinkViewGrid::ContentWidth(m_grid)) + Utilities::VerticalScrollBarWidth(),
                               maxWidth);
    m_grid->setMinimumWidth(std::max(width, 300));
    m_grid->setMinimumHeight(std::min(m_grid->TwipsToPixelsY(LinkViewGrid::ContentHeight(m_grid)) +
                                          Utilities::HorizontalScrollBarHeight(),
                                      screen.height() / 2));
    adjustSize();
}

void frmLinkSummary::SwitchModeSet()
{
    // Must come before Setup, which restores the stored order; otherwise columns moved since the
    // last save would jump back.
    Utilities::SaveGridColumnOrder(m_grid, kSection);
    Setup();
}

void frmLinkSummary::OpenAllocationTable()
{
    LinkModeTexts texts(m_dd);
    LinkViewGrid::OpenAllocationTable(this, m_grid, QStringLiteral("5"), texts, m_connection, m_dd, m_latestToaSqlKey);
}

void frmLinkSummary::Close()
{
    Utilities::SaveGridColumnOrder(m_grid, kSection);
    accept();
}

// Returns false without showing the window when the load failed, was cancelled or found nothing;
// otherwise it returns true after the user has closed it. The key, connection and dictionary must
// be set before Setup, which reads all three.
bool frmLinkSummary::ShowFor(const LinkEditorDialogs::Context& c)
{
    frmLinkSummary window(Utilities::DialogOwner());
    window.SetLogicalRecordSqlKey(c.certificationSqlKey);
    window.SetConnection(c.connection);
    window.SetDD_Dsp(c.dd);
    window.Setup();
    if (!window.Ready())
        return false;
    Dialogs().RunModal(&window);
    return true;
}
