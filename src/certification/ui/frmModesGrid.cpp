/*
 * Loads one directed link and shows it as a header with two stations and an arrow, a grid of modes
 * and a list of radio services. ShowFor hands over the connection, dictionary, table key and link
 * id before Setup, which reads them and fills header, grid and list in that order. Reverse Link
 * changes the link id and runs the same Setup again, so one window serves both directions. The
 * grid's row count tells whether loading worked: a failed load leaves just the header row, and
 * ShowFor then returns without showing the window.
 */
#include "certification/ui/frmModesGrid.h"

#include "certification/LinkModeTexts.h"
#include "certification/LinkModeViews.h"
#include "certification/ui/LinkViewGrid.h"
#include "certification/ui/frmIcon.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/GridUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// FillGrid restores the column order from this section and Close saves to it, so both must use the
// same name.
const QString kViewLinkSection = QStringLiteral("ViewLinkGrid");
// Columns are named by key and not by position, because a restored order can put them anywhere.
const QString kModeBandwidthKey = QStringLiteral("4"), kModeDesignatorKey = QStringLiteral("5");

// The arrow from the transmitting to the receiving station: solid for a valid link, dashed for
// an invalid one, pointing left after a Reverse Link.
class LinkArrow : public QWidget
{
public:
    using QWidget::QWidget;
    // Set from outside: FillHeader sets dashed and calls update, while ReverseLink sets reversed
    // and leaves the repaint to the FillHeader run that follows.
    bool dashed = false, reversed = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(palette().color(QPalette::WindowText), 1, dashed ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        // At the minimum size of 72 by 16 the shaft runs from x 2 to x 69 at y 8, and the head
        // spans y 2 to 14, inside the widget.
        const int y = height() / 2, left = 2, right = width() - 3, head = 6;
        p.drawLine(left, y, right, y);
        // The head is drawn solid even for an invalid link; dashes would break up strokes this
        // short.
        pen.setStyle(Qt::SolidLine);
        pen.setWidth(2);
        p.setPen(pen);
        // For a width of 72, tip and back are 69 and 63, or 2 and 8 when reversed.
        const int tip = reversed ? left : right, back = reversed ? left + head : right - head;
        p.drawLine(back, y - head, tip, y);
        p.drawLine(tip, y, back, y + head);
    }
};

// Turns an empty or null value into 0, which the window reads as "no such record". The reverse
// link search relies on this, since min() over no rows yields null.
qint64 IdOf(const Variant& v) { return IsEmpty(v) || IsNull(v) ? 0 : qint64(CDbl(v)); }

}  // namespace

frmModesGrid::frmModesGrid(QWidget* parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("View Link"));
    setObjectName(QStringLiteral("frmModesGrid"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    // Reverse Link keeps the window's design font whatever the screen font is.
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The copy has to be taken before ApplyScreenFont, so that the button can get the design font
    // back afterwards.
    const QFont reverseFont = Utilities::CopyFont(font());
    BuildControls();
    modKavloUtilities::ApplyScreenFont(this);
    m_cmdReverseLink->setFont(reverseFont);
    modKavloUtilities::ApplyClassificationColors(this, true);
    modKavloUtilities::ApplyStateColors(this, true);
}

frmModesGrid::~frmModesGrid() = default;

// Creates the controls once, without data; Setup can then refill them any number of times.
void frmModesGrid::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_fraLink = new QFrame(this);
    m_fraLink->setToolTip(QStringLiteral("Click for link status."));
    auto* frame = new QGridLayout(m_fraLink);
    m_imgFromStn = new QLabel(m_fraLink);
    m_imgToStn = new QLabel(m_fraLink);
    m_lblFromStn = new QLabel(QStringLiteral("From Station"), m_fraLink);
    m_lblToStn = new QLabel(QStringLiteral("To Station"), m_fraLink);
    // The labels cover much of the frame, so they are watched as well and a click on a picture or
    // caption counts as a click on the frame.
    for (QLabel* l : {m_imgFromStn, m_imgToStn, m_lblFromStn, m_lblToStn}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->installEventFilter(this);
    }
    m_fraLink->installEventFilter(this);
    auto* arrow = new LinkArrow(m_fraLink);
    arrow->setMinimumSize(72, 16);
    // Held as a plain QWidget because LinkArrow is local to this source. FillHeader and
    // ReverseLink cast it back with static_cast, so nothing but a LinkArrow may be stored here.
    m_arrow = arrow;
    m_cmdReverseLink = new QPushButton(QStringLiteral("Reverse &Link"), m_fraLink);
    // Stations stand in columns 0 and 2 with the arrow between them; ReverseLink uses the same
    // cell numbers and must change with them.
    frame->addWidget(m_imgFromStn, 0, 0);
    frame->addWidget(m_arrow, 0, 1);
    frame->addWidget(m_imgToStn, 0, 2);
    frame->addWidget(m_cmdReverseLink, 1, 1);
    frame->addWidget(m_lblFromStn, 2, 0);
    frame->addWidget(m_lblToStn, 2, 2);
    top->addStretch();
    top->addWidget(m_fraLink);
    top->addStretch();
    m_cmdFAT = new QPushButton(QStringLiteral("&Frequency Allocation Table..."), this);
    top->addWidget(m_cmdFAT, 0, Qt::AlignBottom);
    layout->addLayout(top);
    m_grid = new FlexGrid(this);
    layout->addWidget(m_grid, 1);
    auto* bottom = new QGridLayout;
    m_lblRsStnClass = new QLabel(QStringLiteral("&Radio Service / Station Class:"), this);
    m_lstRsStnClass = new QListWidget(this);
    m_lstRsStnClass->setMaximumHeight(60);
    m_lblRsStnClass->setBuddy(m_lstRsStnClass);
    m_cmdLinkStatus = new QPushButton(QStringLiteral("Link is Invalid..."), this);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    // The link status stands level with OK at the foot of the list, just left of OK.
    bottom->addWidget(m_lblRsStnClass, 0, 0);
    bottom->addWidget(m_lstRsStnClass, 1, 0);
    bottom->addWidget(m_cmdLinkStatus, 1, 1, Qt::AlignBottom);
    bottom->addWidget(m_cmdOK, 1, 2, Qt::AlignBottom);
    bottom->setColumnStretch(0, 1);
    m_bottom = bottom;
    layout->addLayout(bottom);

    connect(m_cmdReverseLink, &QPushButton::clicked, this, &frmModesGrid::ReverseLink);
    connect(m_cmdLinkStatus, &QPushButton::clicked, this, &frmModesGrid::ShowLinkStatus);
    connect(m_cmdFAT, &QPushButton::clicked, this, &frmModesGrid::OpenAllocationTable);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmModesGrid::Close);
    // OK is also the cancel button: Esc keeps the column order as OK does.
    SetEscapeButton(m_cmdOK);
    LinkViewGrid::Connect(m_grid, kModeBandwidthKey, kModeDesignatorKey);
}

// Call before Setup. The dictionary stays the caller's, as a bare pointer is kept; with null,
// Setup makes a private one that the window owns.
void frmModesGrid::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_dd = dd;
    if (m_dd)
        m_dd->GetCachedItemClassification(QString(), QString(), QString());
}

// Row 0 holds the headers, so one row means there is nothing to show.
bool frmModesGrid::Ready() const { return m_grid->Rows() > 1; }

// Returning true ends the event here; otherwise a release on a label could travel on to the frame
// and open the message a second time. The test does not look at which mouse button was used.
bool frmModesGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == m_fraLink || watched == m_imgFromStn || watched == m_imgToStn || watched == m_lblFromStn ||
         watched == m_lblToStn)) {
        ShowLinkStatus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs once from ShowFor and again after each Reverse Link, so it must leave no trace of the link
// shown before.
void frmModesGrid::Setup()
{
    // Override cursors are stacked, so each way out below has to restore this one exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Made on the first run at most; after Reverse Link m_dd is already set and the same
    // dictionary is used again.
    if (!m_dd) {
        m_privateDd = LinkModeViews::PrivateDictionary(m_connection);
        m_dd = m_privateDd.get();
    }
    LinkViewGrid::Setup(m_grid, {}, kModeBandwidthKey);
    // FillList only appends, so without this a second run would list the services of both
    // directions.
    m_lstRsStnClass->clear();
    try {
        // The header comes first: it throws when the link is gone, and it reads the line id that
        // FillList puts in its query.
        FillHeader();
        FillGrid();
        FillList();
    } catch (const VbError& e) {
        // The window then has no rows and is not shown.
        m_grid->SetRows(1);
        // Restored before the message, so the user does not answer it under a wait cursor.
        QApplication::restoreOverrideCursor();
        Dialogs().MsgBox(e.Description(), vbCritical, QStringLiteral("Error in module frmModesGrid.Setup"));
        return;
    }
    // Sizes are computed from the filled grid, so this has to follow the loading.
    Layout();
    QApplication::restoreOverrideCursor();
}

// Reads the link's line and stations, finds its counterpart, then sets captions, pictures, arrow
// and status button. Each value is derived anew because the window may have shown the other
// direction before.
void frmModesGrid::FillHeader()
{
    RecordsetPtr link = m_connection->Execute(QStringLiteral("select LineID, TxStationID, RxStationID from Links where LinkID = ") +
                                              QString::number(m_linkId));
    // Setup catches this, shows the text and leaves the grid without rows.
    if (link->IsEOF())
        throw VbError(3021, QStringLiteral("The link no longer exists."));
    m_lineId = IdOf(link->Fields(0).Value());
    m_txStationId = IdOf(link->Fields(1).Value());
    m_rxStationId = IdOf(link->Fields(2).Value());
    // The counterpart is another link on the same line, the lowest id if there are several. With
    // links 11 and 12 on one line, 11 finds 12 and 12 finds 11, so a second Reverse Link returns
    // to the start. With none the result is 0 and the button is disabled.
    m_reverseLinkId = IdOf(modAdoUtilities::ScalarQuery(
        m_connection, QStringLiteral("select min(LinkID) from Links where LineID = ") + QString::number(m_lineId) +
                          QStringLiteral(" and LinkID <> ") + QString::number(m_linkId)));
    m_cmdReverseLink->setEnabled(m_reverseLinkId != 0);

    // Used here as a source of station pictures and not shown. It needs its key and connection
    // before Setup, and Setup before the first picture is asked for.
    frmIcon palette;
    palette.SetToaSqlKey(m_toaSqlKey);
    palette.SetConnection(m_connection.get());
    palette.Setup();
    const auto station = [&](qint64 id, const QString& caption, QLabel* label, QLabel* picture) {
        RecordsetPtr rs = m_connection->Execute(QStringLiteral("select Name, SID, Data from Stations where StationID = ") +
                                                QString::number(id));
        if (rs->IsEOF())
            return;
        const QString sid = CStr(rs->Fields(1).Value());
        const Variant data = rs->Fields(2).Value();
        label->setText(caption + CStr(rs->Fields(0).Value()));
        // A station whose Data is null or false gets the grey picture: the name looked up is then
        // the SID with "-Grey" added.
        picture->setPixmap(palette.SidToPicture(!IsNull(data) && CBool(data) ? sid : sid + QStringLiteral("-Grey")));
        picture->setToolTip(sid + QStringLiteral(" Station"));
    };
    station(m_txStationId, QStringLiteral("From Station: "), m_lblFromStn, m_imgFromStn);
    station(m_rxStationId, QStringLiteral("To Station: "), m_lblToStn, m_imgToStn);
    m_lblFromStn->setToolTip(m_fraLink->toolTip());
    m_lblToStn->setToolTip(m_fraLink->toolTip());

    QString explanation;
    // Zero means valid. The explanation is not kept, as ShowLinkStatus asks for it again.
    const bool valid = modKavloUtilities::ValidateLink(Variant(double(m_linkId)), m_connection, explanation) == 0;
    auto* arrow = static_cast<LinkArrow*>(m_arrow);
    arrow->dashed = m_arrowDashed = !valid;
    arrow->update();
    m_cmdLinkStatus->setText(valid ? QStringLiteral("Link is Valid") : QStringLiteral("Link is Invalid..."));
    // A valid link disables the button, but a click on the frame still opens the status.
    m_cmdLinkStatus->setEnabled(!valid);
    m_cmdLinkStatus->setToolTip(valid ? QString() : QStringLiteral("Click for explanation."));
    QPalette pal = m_cmdLinkStatus->palette();
    // The valid case sets the normal colour explicitly, because the previous direction may have
    // left the button highlighted.
    pal.setColor(QPalette::Button, valid ? QApplication::palette().color(QPalette::Button) : Utilities::ColorToQColor(0x8080FF));
    m_cmdLinkStatus->setPalette(pal);
    m_cmdLinkStatus->setAutoFillBackground(!valid);
}

// The order matters: headers create the columns, the stored order moves them, and the bandwidth
// column is then brought back beside its designator. Sorting takes the grid, so it waits until the
// columns stand in their final places.
void frmModesGrid::FillGrid()
{
    LinkModeTexts texts(m_dd);
    std::vector<LinkModeViews::Row> rows = LinkModeViews::ViewLinkRows(m_connection, *m_dd, texts, m_linkId, m_toaSqlKey);
    // Filling goes on with no rows after this message; Ready then keeps the window from opening.
    if (rows.empty())
        Dialogs().MsgBox(QStringLiteral("There are no Selected Modes for this link."), vbInformation);
    LinkViewGrid::Setup(m_grid, LinkModeViews::ViewLinkHeaders(texts), kModeBandwidthKey);
    Utilities::RestoreGridColumnOrder(m_grid, kViewLinkSection);
    LinkViewGrid::KeepBandwidthBesideDesignator(m_grid, kModeBandwidthKey, kModeDesignatorKey);
    LinkViewGrid::SortRows(rows, m_grid, kModeBandwidthKey);
    LinkViewGrid::Fill(m_grid, rows);
    m_grid->AutoSizeColumnsThenRows();
    // Merging is on for all columns but the one with key "12", found by key since its position can
    // vary.
    for (int c = 0; c < m_grid->Cols(); ++c)
        m_grid->SetMergeCol(c, m_grid->ColKey(c) != u"12");
}

// Needs m_lineId from FillHeader. The outer join to StationClass keeps a code that has no entry
// there; it is listed with nothing after the dash.
void frmModesGrid::FillList()
{
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select distinct SelRadioSrvc.RadioService, SelStnClasses.StationClassCode, StationClass.Name from "
                            "(SelRadioSrvc left outer join SelStnClasses on SelRadioSrvc.LineID = SelStnClasses.LineID and "
                            "SelRadioSrvc.RadioService = SelStnClasses.RadioService) left outer join StationClass on "
                            "SelStnClasses.StationClassCode = StationClass.StationClassCode where SelRadioSrvc.LineID = ") +
                 QString::number(m_lineId) + QStringLiteral(" and SelStnClasses.LinkID = ") + QString::number(m_linkId) +
                 QStringLiteral(" order by SelRadioSrvc.RadioService, SelStnClasses.StationClassCode, StationClass.Name"),
             m_connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString service = CStr(rs->Fields(0).Value());
        const Variant code = rs->Fields(1).Value();
        const Variant name = rs->Fields(2).Value();
        QString item = service + QStringLiteral(" / ");
        if (IsNull(code) || CStr(code).isEmpty()) {
            item += QStringLiteral("???");
        } else {
            item += CStr(code) + QStringLiteral(" - ");
            if (!IsNull(name))
                item += CStr(name);
        }
        m_lstRsStnClass->addItem(item);
    }
    modAdoUtilities::ReleaseRecordset(rs);
}

// Fits the window to its content within the screen's free area. Lengths in twips are converted
// through the grid; at 96 dpi 15 twips make one pixel.
void frmModesGrid::Layout()
{
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int maxWidth = screen.width() - m_grid->TwipsToPixelsX(900);
    // The scroll bar's width is added so that a vertical bar does not cover the last column. On a
    // 1280 pixel screen at 96 dpi the limit is 1280 - 60 = 1220.
    const int gridWidth = std::min(m_grid->TwipsToPixelsX(LinkViewGrid::ContentWidth(m_grid)) +
                                       Utilities::VerticalScrollBarWidth(),
                                   maxWidth);
    // The grid is as tall as its rows, but leaves the screen room for the header frame, the radio
    // service list with its label, two margins and 900 twips.
    const int margin = m_grid->TwipsToPixelsY(120);
    // At 96 dpi, with 1024 pixels of height, a label of 15 and a frame of 100, this leaves 1024 -
    // 60 - 15 - 60 - 16 - 100 = 773.
    const int room = screen.height() - m_grid->TwipsToPixelsY(900) - m_lblRsStnClass->sizeHint().height() -
                     m_lstRsStnClass->maximumHeight() - 2 * margin - m_fraLink->sizeHint().height();
    const int gridHeight = std::min(m_grid->TwipsToPixelsY(LinkViewGrid::ContentHeight(m_grid)) +
                                        Utilities::HorizontalScrollBarHeight(),
                                    room);
    // The floors of 200 and 60 keep the grid usable when it is nearly empty or the room on a small
    // screen comes out negative.
    m_grid->setMinimumSize(std::max(gridWidth, 200), std::max(gridHeight, 60));
    // As wide as its longer caption needs, 120 twips left of OK.
    m_cmdLinkStatus->setFixedWidth(m_cmdLinkStatus->fontMetrics().horizontalAdvance(QStringLiteral("Link is Invalid...")) +
                                   m_grid->TwipsToPixelsX(200));
    m_bottom->setHorizontalSpacing(m_grid->TwipsToPixelsX(120));
    // Comes last, as it packs the window around the minimum sizes and spacing set above.
    adjustSize();
}

// Validates again at each call, so the text reflects the database now and not when the header was
// filled. It appears for valid links too.
void frmModesGrid::ShowLinkStatus()
{
    QString explanation;
    modKavloUtilities::ValidateLink(Variant(double(m_linkId)), m_connection, explanation);
    Dialogs().MsgBox(explanation, vbInformation, QStringLiteral("Link Status"));
}

void frmModesGrid::ReverseLink()
{
    if (m_reverseLinkId == 0)
        return;
    m_arrowReversed = !m_arrowReversed;
    auto* arrow = static_cast<LinkArrow*>(m_arrow);
    arrow->reversed = m_arrowReversed;
    // The stations keep their sides of the header; the captions and pictures change places.
    auto* frame = static_cast<QGridLayout*>(m_fraLink->layout());
    // The From members must always point to the transmitting station's labels, because FillHeader
    // writes through them. With A on the left and B on the right, reversing makes B the
    // transmitter; the From pointers now name the right-hand labels, so B stays on the right and
    // the arrow points left.
    std::swap(m_imgFromStn, m_imgToStn);
    std::swap(m_lblFromStn, m_lblToStn);
    frame->addWidget(m_imgFromStn, 0, m_arrowReversed ? 2 : 0);
    frame->addWidget(m_imgToStn, 0, m_arrowReversed ? 0 : 2);
    frame->addWidget(m_lblFromStn, 2, m_arrowReversed ? 2 : 0);
    frame->addWidget(m_lblToStn, 2, m_arrowReversed ? 0 : 2);
    // Setup reloads everything from this id, including the new m_reverseLinkId, so the id must
    // change first.
    m_linkId = m_reverseLinkId;
    Setup();
}

// m_dd is set by the time the button can be pressed, as Setup runs before the window is shown.
void frmModesGrid::OpenAllocationTable()
{
    LinkModeTexts texts(m_dd);
    LinkViewGrid::OpenAllocationTable(this, m_grid, QStringLiteral("3"), texts, m_connection, m_dd, m_toaSqlKey);
}

// Both OK and Esc end here. A window that never opened does not reach this, so a failed load
// cannot overwrite the stored column order.
void frmModesGrid::Close()
{
    Utilities::SaveGridColumnOrder(m_grid, kViewLinkSection);
    accept();
}

// The setters must precede Setup, which reads what they store. False means that nothing was shown;
// Setup or FillGrid has then already told the user why.
bool frmModesGrid::ShowFor(const LinkEditorDialogs::Context& c, const QString& toaSqlKey, qint64 linkId)
{
    frmModesGrid window(Utilities::DialogOwner());
    window.SetToaSqlKey(toaSqlKey);
    window.SetConnection(c.connection);
    window.SetDD_Dsp(c.dd);
    window.SetLinkID(linkId);
    window.Setup();
    if (!window.Ready())
        return false;
    Dialogs().RunModal(&window);
    return true;
}
