// The approval window's controls, its three panes in a splitter, the fitting of the modes grid
// and the window's size.
#include "approval/ui/frmCertify.h"

#include "controls/frmUnitsConverter.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/GridUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/DictionaryUnitsLink.h"
#include "shell/clsActionMgr.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace col = ApprovalColumns;

namespace {

// A check box ticked or cleared by the user in the column that column() names (-1: none now)
// reaches changed with its grid row.
void ConnectCertifyChecks(FlexGrid* grid, const std::function<int()>& column, const std::function<void(int)>& changed)
{
    // The grid is also the connection's context object, so the handler goes away with it.
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid,
                     [grid, column, changed](const QModelIndex& from, const QModelIndex& to) {
                         // The column is asked for at each signal because it can move, or be out
                         // of use for the moment. A column of -1 lies left of any changed range,
                         // so the test below drops the signal.
                         const int c = column();
                         if (c < from.column() || c > to.column())
                             return;
                         // One signal can cover a block of rows. Model rows leave out the fixed
                         // rows: with one fixed row, model rows 0 to 2 are reported as grid rows 1
                         // to 3.
                         for (int r = from.row(); r <= to.row(); ++r)
                             changed(r + grid->FixedRows());
                     });
}

}  // namespace

frmCertify::frmCertify(QWidget* parent) : DialogBase(parent)
{
    // Closing without an Apply has to read as canceled, so the window starts that way and Apply
    // clears it once it has stored.
    SetCanceled(true);
    setObjectName(QStringLiteral("frmCertify"));
    setWindowTitle(QStringLiteral("Approval Operating Characteristics and Recommendations"));
    // CustomizeWindowHint drops the default title bar buttons and leaves the title alone. The ways
    // out are the Close button, Esc and a close request from the window manager, which all end in
    // CloseWindow.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Lucida Sans Unicode"), 9));
    resize(640, 452);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->setChildrenCollapsible(false);
    auto* linkInfo = new QGroupBox(QStringLiteral("&Link info"), m_splitter);
    auto* locations = new QGroupBox(QStringLiteral("L&ocations"), m_splitter);
    auto* comments = new QGroupBox(QStringLiteral("Reco&mmendations"), m_splitter);
    BuildLinkInfo(linkInfo);
    BuildLocations(locations);
    BuildRecommendations(comments);

    m_cmdRadHaz = new QPushButton(QStringLiteral("Radiation Ha&zard..."), this);
    m_cmdFAT = new QPushButton(QStringLiteral("&Frequency Allocation Table..."), this);
    m_cmdPrintCoSS = new QPushButton(QStringLiteral("Print CoSS..."), this);
    m_chkApprove = new QCheckBox(QStringLiteral("Certification Appro&ved"), this);
    m_cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    // The picks work on the Apply button, so it must exist by now. Its enabled state doubles as
    // the mark of pending changes: Apply refuses to run and OfferToApply asks nothing while it is
    // disabled.
    m_classPicks.SetApplyButton(m_cmdApply);
    m_cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    m_cmdClose->setDefault(true);
    // Without this, Apply would become the default button whenever it had the focus, and Enter
    // would store instead of close.
    m_cmdApply->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdRadHaz);
    bottom->addWidget(m_cmdFAT);
    bottom->addWidget(m_cmdPrintCoSS);
    bottom->addStretch(1);
    bottom->addWidget(m_chkApprove);
    bottom->addWidget(m_cmdApply);
    bottom->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(bottom);
    // The recommendations keep their rows fitted to the pane's width.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { FitRecommendationRows(); });

    connect(m_cmdApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_cmdClose, &QPushButton::clicked, this, [this] { CloseWindow(); });
    // The clicked signal comes from the user only, unlike toggled, so code that sets the box while
    // loading does not mark a change.
    connect(m_chkApprove, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    connect(m_cmdRadHaz, &QPushButton::clicked, this, [this] { ShowRadiationHazard(); });
    connect(m_cmdFAT, &QPushButton::clicked, this, [this] { ShowAllocationTable(); });
    connect(m_cmdPrintCoSS, &QPushButton::clicked, this, [this] { PrintCoSS(); });
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

// Defined here and not in the header because the unique_ptr members point to types that the header
// only declares; destroying them needs the full types included above.
frmCertify::~frmCertify() = default;

void frmCertify::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A new width changes how the recommendation texts wrap, and with that the height their rows
    // need.
    FitRecommendationRows();
}

void frmCertify::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fitted again on showing, when the layout has given the grid its real width.
    FitRecommendationRows();
}

void frmCertify::SetDD_Dsp(clsDD_Dsp* dd)
{
    // The dictionary is borrowed and must outlive its use by the window. Null is accepted and only
    // skips the call below.
    m_dd = dd;
    // A fresh window reads the classifications afresh.
    if (m_dd)
        m_dd->GetCachedItemClassification(QString(), QString(), QString());
}

void frmCertify::BuildLinkInfo(QGroupBox* frame)
{
    m_chkHideReceivers = new QCheckBox(QStringLiteral("Hide receivers"), frame);
    m_chkHideModes = new QCheckBox(QStringLiteral("Hide modes"), frame);
    m_chkHideStations = new QCheckBox(QStringLiteral("Hide stations and equipment"), frame);
    m_chkHideLocations = new QCheckBox(QStringLiteral("&Hide station locations"), frame);
    m_chkHideLocations->setChecked(true);
    m_cmdAcceptAll = new QPushButton(QStringLiteral("Accept All"), frame);
    m_grdModes = new FlexGrid(frame);
    m_grdModes->setObjectName(QStringLiteral("grdModes"));
    // The user can sort the rows and move the columns, so neither position is stable. Code that
    // works on this grid finds a column with ModesCol and a row's record with ModeAt or Mode.
    m_grdModes->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerMove);
    m_grdModes->SetWordWrap(true);
    auto* boxes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_chkHideReceivers, m_chkHideModes, m_chkHideStations,
                                                      m_chkHideLocations})
        boxes->addWidget(w);
    boxes->addStretch(1);
    boxes->addWidget(m_cmdAcceptAll);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(boxes);
    layout->addWidget(m_grdModes, 1);

    connect(m_cmdAcceptAll, &QPushButton::clicked, this, [this] { AcceptAll(); });
    connect(m_chkHideReceivers, &QCheckBox::clicked, this,
            [this](bool on) { HideColumns({col::RxAntenna, col::Receiver}, on); });
    connect(m_chkHideModes, &QCheckBox::clicked, this,
            [this](bool on) { HideColumns({col::Power, col::EmDes, col::Justification, col::TxAntenna}, on); });
    connect(m_chkHideStations, &QCheckBox::clicked, this, [this](bool on) {
        HideColumns({col::TxStation, col::Transmitter, col::TxAntenna, col::RxAntenna, col::RxStation}, on);
    });
    // This box does not go through HideColumns, because the Location column's contents are also
    // redone after its visibility has changed.
    connect(m_chkHideLocations, &QCheckBox::clicked, this, [this](bool on) {
        const int c = ModesCol(col::Location);
        if (c >= 0)
            m_grdModes->SetColHidden(c, on);
        FillLocationColumn();
    });
    connect(m_grdModes, &FlexGrid::BeforeEdit, this, &frmCertify::OnModesBeforeEdit);
    connect(m_grdModes, &FlexGrid::ValidateEdit, this, &frmCertify::OnModesValidateEdit);
    connect(m_grdModes, &FlexGrid::AfterEdit, this, &frmCertify::OnModesAfterEdit);
    connect(m_grdModes, &FlexGrid::BeforeSort, this, &frmCertify::OnModesBeforeSort);
    connect(m_grdModes, &FlexGrid::MouseMove, this, [this](int, int, double, double) { OnModesMouseMove(); });
    // While m_filling is set the column is given as -1, so cells written by the program are not
    // taken for the user's ticks. Code that fills the grid must set the flag first.
    ConnectCertifyChecks(m_grdModes, [this] { return m_filling ? -1 : ModesCol(col::Accepted); },
                         [this](int row) { OnModesCheckChanged(row); });
}

void frmCertify::BuildLocations(QGroupBox* frame)
{
    m_grdLocations = new FlexGrid(frame);
    m_grdLocations->setObjectName(QStringLiteral("grdLocations"));
    m_grdLocations->SetWordWrap(true);
    m_cmdAddLocation = new QPushButton(QStringLiteral("Add..."), frame);
    m_cmdRemoveLocation = new QPushButton(QStringLiteral("Re&move"), frame);
    m_cmdEditLocation = new QPushButton(QStringLiteral("Edi&t..."), frame);
    m_cmdRemoveLocation->setEnabled(false);
    m_cmdEditLocation->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdAddLocation);
    buttons->addWidget(m_cmdRemoveLocation);
    buttons->addWidget(m_cmdEditLocation);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(m_grdLocations, 1);
    layout->addLayout(buttons);

    connect(m_cmdAddLocation, &QPushButton::clicked, this, [this] { ShowAddLocation(QString()); });
    connect(m_cmdEditLocation, &QPushButton::clicked, this, [this] {
        const int r = m_grdLocations->Row();
        // Row 0 holds the headings, so row r shows m_locations[r - 1] and the grid must keep the
        // order of that vector. Row 3 reads element 2; if its locationId is 42, the key passed is
        // "LocationID = 42". The test also covers having no current row.
        if (r >= 1 && r < m_grdLocations->Rows())
            ShowAddLocation(QStringLiteral("LocationID = ") + QString::number(m_locations[std::size_t(r - 1)].locationId));
    });
    connect(m_cmdRemoveLocation, &QPushButton::clicked, this, [this] { RemoveLocation(); });
    connect(m_grdLocations, &FlexGrid::BeforeEdit, this, &frmCertify::OnLocationsBeforeEdit);
    // Moving to another cell runs the same handler as starting an edit. Its verdict is dropped
    // here, since there is no edit to cancel; the call is made for the handler's other effects.
    connect(m_grdLocations, &FlexGrid::AfterRowColChange, this, [this](int, int, int newRow, int newCol) {
        bool cancel = false;
        OnLocationsBeforeEdit(newRow, newCol, cancel);
    });
    connect(m_grdLocations, &FlexGrid::MouseMove, this, [this](int, int, double, double) {
        const int r = m_grdLocations->MouseRow();
        const int c = m_grdLocations->MouseCol();
        const QString tip =
            r >= 1 && r < m_grdLocations->Rows() && c == 6 && m_grdLocations->TextMatrix(r, c).isEmpty()
                ? QStringLiteral("Blank station name means this location applies to entire Certification as a whole.")
                : QString();
        // Mouse moves come in a stream, so the tip is set only when it differs from the one in
        // place.
        if (m_grdLocations->toolTip() != tip)
            m_grdLocations->setToolTip(tip);
    });
    // Here the check column is the constant 5, and the tip above relies on 6. Inserting or moving
    // a column in this grid means changing both numbers.
    ConnectCertifyChecks(m_grdLocations, [this] { return m_filling ? -1 : 5; },
                         [this](int row) { OnLocationsCheckChanged(row); });
}

void frmCertify::BuildRecommendations(QGroupBox* frame)
{
    m_grdComments = new FlexGrid(frame);
    m_grdComments->setObjectName(QStringLiteral("grdComments"));
    m_grdComments->SetWordWrap(true);
    m_cmdUp = new QToolButton(frame);
    m_cmdUp->setArrowType(Qt::UpArrow);
    m_cmdUp->setToolTip(QStringLiteral("Move the recommendation up"));
    m_cmdDown = new QToolButton(frame);
    m_cmdDown->setArrowType(Qt::DownArrow);
    m_cmdDown->setToolTip(QStringLiteral("Move the recommendation down"));
    m_qv7dcCommentClass = new qv7dcClassification(frame);
    m_qv7dcCommentClass->setSecretColor(12632319);
    m_cmdNewComment = new QPushButton(QStringLiteral("&New..."), frame);
    m_cmdEditComment = new QPushButton(QStringLiteral("&Edit..."), frame);
    m_cmdDeleteComment = new QPushButton(QStringLiteral("&Delete"), frame);
    m_cmdPolicy = new QPushButton(QStringLiteral("&Policy Library..."), frame);
    m_cmdRecommendation = new QPushButton(QStringLiteral("&Recommendations Library..."), frame);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(m_cmdUp);
    arrows->addWidget(m_cmdDown);
    arrows->addWidget(m_qv7dcCommentClass, 1);
    auto* edits = new QHBoxLayout;
    edits->addWidget(m_cmdNewComment);
    edits->addWidget(m_cmdEditComment);
    edits->addWidget(m_cmdDeleteComment);
    auto* side = new QVBoxLayout;
    side->addLayout(arrows);
    side->addLayout(edits);
    side->addWidget(m_cmdPolicy);
    side->addWidget(m_cmdRecommendation);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(m_grdComments, 1);
    layout->addLayout(side);

    connect(m_cmdNewComment, &QPushButton::clicked, this, [this] { EditRecommendation(true); });
    connect(m_cmdEditComment, &QPushButton::clicked, this, [this] { EditRecommendation(false); });
    connect(m_cmdDeleteComment, &QPushButton::clicked, this, [this] { DeleteRecommendation(); });
    // The argument is the step in rows: -1 moves the recommendation towards the top, 1 towards the
    // bottom.
    connect(m_cmdUp, &QToolButton::clicked, this, [this] { MoveRecommendation(-1); });
    connect(m_cmdDown, &QToolButton::clicked, this, [this] { MoveRecommendation(1); });
    connect(m_cmdPolicy, &QPushButton::clicked, this, [this] { ShowPolicyLibrary(); });
    connect(m_cmdRecommendation, &QPushButton::clicked, this, [this] { ShowRecommendationsLibrary(); });
    connect(m_qv7dcCommentClass, &qv7dcClassification::UserChangedValue, this, [this] { OnCommentClassChanged(); });
    connect(m_grdComments, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { OnCommentRowChanged(); });
    // A double-click does the work of the Edit button but cannot be disabled like one, so an empty
    // grid and a read-only window are ruled out here.
    connect(m_grdComments, &FlexGrid::DblClick, this, [this] {
        if (m_grdComments->Rows() > 0 && !m_readOnly)
            EditRecommendation(false);
    });
    // Text typed straight into the grid is a pending change too, and it may now wrap to a
    // different number of lines.
    connect(m_grdComments, &FlexGrid::AfterEdit, this, [this](int, int) {
        MarkChanged();
        FitRecommendationRows();
    });
}

// Each column carries its key as text, so the index found is right after the user has moved
// columns. A negative result means the grid has no such column, and callers must test for it
// before using the index.
int frmCertify::ModesCol(int key) const { return m_grdModes->ColIndex(QString::number(key)); }

const ApprovalModeRow& frmCertify::ModeAt(int row) const
{
    // A row's data is its index in m_modes, which travels with the row when the grid is sorted: a
    // row holding 4 shows m_modes[4] wherever it stands. The index is not checked, so row must be
    // a data row, and m_modes must not be reordered or shortened without renewing the row data.
    return m_modes[std::size_t(m_grdModes->RowData(row).toInt())];
}

// The writable counterpart of ModeAt, private so that only the window changes a mode; the same
// conditions hold.
ApprovalModeRow& frmCertify::Mode(int row) { return m_modes[std::size_t(m_grdModes->RowData(row).toInt())]; }

void frmCertify::MarkChanged()
{
    // A read-only window never reports a change through here, so user actions that reach this
    // method cannot put it into the pending state.
    if (!m_readOnly)
        m_classPicks.Changed();
}

void frmCertify::AutoSizeModes()
{
    // The widths first, then every row's height to its (wrapped) texts, so that a row raised for
    // a Location column now hidden comes down again.
    m_grdModes->SetRedraw(false);
    m_grdModes->AutoSizeColumnsThenRows();
    m_grdModes->SetRedraw(true);
    // The second pass is needed only when the locations can be seen; with the column hidden or
    // absent, the heights just computed stand.
    const int location = ModesCol(col::Location);
    if (location < 0 || m_grdModes->ColHidden(location))
        return;
    // Rows with several locations grow to their lines, spread over the rows merged with them.
    modKavloUtilities::RaiseRowsToTheirLines(m_grdModes, location);
}

void frmCertify::HideColumns(const std::vector<int>& keys, bool hidden)
{
    for (int key : keys) {
        // Keys without a column are skipped, so callers can name a whole group without checking
        // which of its columns the grid has.
        const int c = ModesCol(key);
        if (c >= 0)
            m_grdModes->SetColHidden(c, hidden);
    }
    // Sized once after the whole group has changed, since hidden columns no longer count towards
    // the row heights and shown ones do again.
    AutoSizeModes();
}

void frmCertify::SizeWindow()
{
    // Adds up the visible columns in pixels, with one more for each column's grid line. At 15
    // twips to the pixel, two visible columns of 1500 twips give 2 * (100 + 1) = 202, and 204
    // after the 2 added below.
    int width = 0;
    for (int c = 0; c < m_grdModes->Cols(); ++c)
        if (!m_grdModes->ColHidden(c))
            width += m_grdModes->TwipsToPixelsX(m_grdModes->ColWidth(c)) + 1;
    width += 2;
    // A window may have no screen yet and the application may have no primary one; a fixed area
    // then stands in, so the arithmetic below still works.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
    const int margin = m_grdModes->TwipsToPixelsX(900);
    const int frame = width + 4 * layout()->contentsMargins().left() + 8;
    // The width follows the columns up to the screen's width less the margin, while the height
    // takes all the screen offers less the same margin. With 1920 x 1040 available and a margin of
    // 60, the limit is 1860 and the height 980. The inner max keeps the upper bound from falling
    // below 0, which std::clamp does not allow.
    resize(std::clamp(frame, 0, std::max(0, available.width() - margin)), std::max(0, available.height() - margin));
    const int pane = m_splitter->height() / 3;
    // QSplitter shares out its real height in proportion to these numbers, so three equal values
    // give equal panes even when rounding loses a pixel or two.
    m_splitter->setSizes({pane, pane, pane});
}

void frmCertify::SetCaption()
{
    // The ID is worked out from the SqlKey at each call, and Apply calls this after storing, so
    // the title follows an ID that has changed. The dictionary, connection and key must be set
    // before.
    const QString sqlId = m_dd->ConvertLogicalRecordSqlKeyToSqlId(m_sqlKey, QStringLiteral("Certification"), m_connection);
    setWindowTitle(QStringLiteral("Approval Operating Characteristics and Recommendations - ") +
                   (m_readOnly ? QStringLiteral("READONLY - ") : QString()) + m_dd->SqlIdToDisplayId(sqlId));
}

void frmCertify::Broadcast(const QString& action, const QString& info1, const QString& info2)
{
    // Without an action manager nothing is sent. A null text, which is what an omitted argument
    // gives, goes out as an Empty Variant, while an empty but non-null text stays a string;
    // Apply's "HiClassification" thus carries two Empty values.
    if (m_actions)
        m_actions->DoClick(action, info1.isNull() ? Empty() : Variant(info1), info2.isNull() ? Empty() : Variant(info2));
}
