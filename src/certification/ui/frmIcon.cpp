/*
 * Fills a floating palette with one picture button for each station kind that
 * StationsPalette::Load returned, and answers clicks, pointing and dragging on them. The order of
 * calls is SetToaSqlKey, SetConnection, then Setup, because the load needs the key and the buttons
 * are made from the loaded data. Each button carries its position in an "index" property, which
 * the event filter turns back into a kind for HoverButton and StartDrag. A click stores the
 * selected kind; hovering pairs that kind with the one pointed at, and a change of preference
 * colours runs the selection again.
 */
#include "frmIcon.h"

#include "certification/DiagramGeometry.h"
#include "platform/db/DbError.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDrag>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include <cstdlib>

using namespace Utilities;

using Utilities::Px;

namespace {


QLabel* Legend(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    // A child label paints the palette colour that Paint gives it only with this flag on.
    label->setAutoFillBackground(true);
    // LayoutControls counts on the width of 2055 twips to centre a legend in its half of the
    // palette, so the two must change together.
    label->resize(Px(2055), Px(255));
    return label;
}

// The caption under a station picture shows whole: a long station kind gets a smaller face and,
// when even that is too wide, a second line.
QFont FittingFont(QFont font, const QString& text, int width)
{
    // The font shrinks by half a point at a time and stops at 6 points, so the text may still be
    // too wide on return and the caller has to measure again. A font set in pixels reports a point
    // size of -1 and comes back unchanged.
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

// The button must have its final geometry before this call, since the caption is fitted to its
// current width.
void SetCaption(QToolButton* b, const QString& kind, const QFont& bold)
{
    const int width = b->width() - 8;
    QFont font = FittingFont(bold, kind, width);
    QString caption = kind;
    const int blank = int(kind.indexOf(QLatin1Char(' ')));
    if (QFontMetrics(font).horizontalAdvance(kind) > width && blank > 0) {
        // Two lines, broken at the blank nearest the middle.
        int best = blank;
        // Visits every blank and keeps the one closest to the middle; on a tie the earlier one
        // stays. "Land Mobile Base" has 16 characters and blanks at 4 and 11: their distances from
        // 8 are 4 and 3, so it breaks into "Land Mobile" and "Base".
        for (int i = blank; i >= 0; i = int(kind.indexOf(QLatin1Char(' '), i + 1)))
            if (std::abs(i - int(kind.size()) / 2) < std::abs(best - int(kind.size()) / 2))
                best = i;
        caption = kind.left(best) + QLatin1Char('\n') + kind.mid(best + 1);
        const QString longer = kind.left(best).size() > kind.mid(best + 1).size() ? kind.left(best) : kind.mid(best + 1);
        // The fitting starts again from the full bold size, because a single line is shorter than
        // the whole caption and may allow a larger face. The longer line is chosen by its number
        // of characters, not by its measured width.
        font = FittingFont(bold, longer, width);
    }
    b->setFont(font);
    b->setText(caption);
}

// Sets both roles because the same function serves labels, which fill with Window, and tool
// buttons, which draw with Button.
void Paint(QWidget* w, qint32 color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColorToQColor(color));
    p.setColor(QPalette::Button, ColorToQColor(color));
    w->setPalette(p);
}

// The values are positional, so their order has to follow PaletteColors. They are read anew on
// each call, which is how changed preferences reach the buttons.
StationsPalette::PaletteColors Colors()
{
    return {modKavloUtilities::CompatibleTxColor(), modKavloUtilities::CompatibleRxColor(),
            modKavloUtilities::CompatibleTxRxColor(), modKavloUtilities::IncompatibleColor(),
            QColorToColor(QPalette().color(QPalette::Button))};
}

} // namespace

// A tool window floats over its main window only: a message box it opens comes over it whole.
frmIcon::frmIcon(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Stations Palette"));
    m_lblTx = Legend(QStringLiteral("Linkable Tx Station"), this);
    m_lblRx = Legend(QStringLiteral("Linkable Rx Station"), this);
    m_lblTxRx = Legend(QStringLiteral("Linkable Tx and Rx"), this);
    m_lblIncompatible = Legend(QStringLiteral("Non-linkable Station"), this);
    m_verbose = new QCheckBox(QStringLiteral("Display available Radio Service/Station Classes"), this);
    m_lblStations = new QLabel(this);
    m_lblStations->setAlignment(Qt::AlignCenter);
    m_list = new QListWidget(this);
    connect(m_verbose, &QCheckBox::toggled, this, [this] { LayoutControls(); });
    hide();
}

// The old data goes first, so a null connection leaves an empty palette. Setup has to follow,
// because existing buttons still carry indexes into the former data.
void frmIcon::SetConnection(db::Connection* connection)
{
    m_data = {};
    if (!connection)
        return;
    try {
        m_data = StationsPalette::Load(*connection, m_toaSqlKey);
    } catch (const db::DbError&) {
        // A table of allocation that cannot be read offers no station kinds.
        m_data = {};
    }
}

// May be called again after new data was loaded: the old buttons are deleted and the pointers
// dropped before new ones are made.
void frmIcon::Setup()
{
    for (QToolButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < m_data.buttons.size(); ++i) {
        const QString kind = m_data.buttons[i];
        auto* b = new QToolButton(this);
        const DiagramGeometry::Rect r = DiagramGeometry::PaletteButton(i);
        b->setGeometry(Px(int(r.left)), Px(int(r.top)), Px(int(r.width)), Px(int(r.height)));
        b->setIcon(SidToPicture(kind));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(kind + QStringLiteral(" Station"));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        SetCaption(b, kind, bold);
        b->setAutoFillBackground(true);
        b->setProperty("index", i);
        b->installEventFilter(this);
        // The index is captured by value, so each button keeps its own position after the loop has
        // moved on.
        connect(b, &QToolButton::clicked, this, [this, i] { SelectKind(i); });
        m_buttons.push_back(b);
    }
    Paint(m_lblTx, modKavloUtilities::CompatibleTxColor());
    Paint(m_lblRx, modKavloUtilities::CompatibleRxColor());
    Paint(m_lblIncompatible, modKavloUtilities::IncompatibleColor());
    Paint(m_lblTxRx, modKavloUtilities::CompatibleTxRxColor());
    LayoutControls();
}

// Needs the loaded data but no buttons. A file that cannot be read gives a null pixmap.
QPixmap frmIcon::SidToPicture(const QString& sid) const { return QPixmap(m_data.ImageFile(sid)); }

QStringList frmIcon::HintLines() const
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines << m_list->item(i)->text();
    return lines;
}

QString frmIcon::HintTitle() const { return m_lblStations->text(); }

void frmIcon::SelectKind(int index)
{
    if (index < 0 || index >= ButtonCount())
        return;
    m_selectedIndex = index;
    m_selectedType = m_data.buttons[index];
    // Forgetting the hovered kind makes the next hover rebuild the hints, even over the same
    // button, since they depend on the selected kind too.
    m_hoverType.clear();
    const std::vector<qint32> colors = StationsPalette::ButtonColors(m_data.buttons, m_data.rules, index, Colors());
    for (size_t i = 0; i < m_buttons.size(); ++i)
        Paint(m_buttons[i], colors[i]);
}

void frmIcon::HoverButton(int index)
{
    if (!m_verbose->isChecked() || index < 0 || index >= ButtonCount())
        return;
    const QString h = m_data.buttons[index];
    // Repeated mouse moves over one button end here, so the list is not refilled and does not
    // flicker back to its top.
    if (h == m_hoverType)
        return;
    m_hoverType = h;
    m_list->clear();
    m_lblStations->clear();
    if (m_selectedType.isEmpty())
        return;
    m_lblStations->setText(m_selectedType + QStringLiteral(" station to ") + h + QStringLiteral(" station"));
    m_list->addItems(StationsPalette::HintLines(m_data.rules, m_selectedType, h));
}

// The index must be that of an existing button; the event filter takes it from the button's own
// property.
void frmIcon::StartDrag(int index)
{
    if (m_denyDragging)
        return;
    QToolButton* b = m_buttons[size_t(index)];
    // Half the button's size as laid out in twips, rounded once: the pixel size would carry its
    // own rounding into the point where the station lands.
    const DiagramGeometry::Rect r = DiagramGeometry::PaletteButton(index);
    // The offset is announced before exec, which does not return until the drag has ended, so a
    // receiver knows it by the time of the drop.
    emit StationDrag(index, DiagramGeometry::RoundTwip(r.width / 2.0), DiagramGeometry::RoundTwip(r.height / 2.0));
    auto* drag = new QDrag(b);
    // The drag object takes ownership of the mime data in setMimeData, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kStationKindMime), m_data.buttons[index].toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(b->icon().pixmap(32, 32));
    drag->setHotSpot(QPoint(16, 16));
    drag->exec(Qt::CopyAction);
}

bool frmIcon::eventFilter(QObject* watched, QEvent* event)
{
    // Objects without the property get -1 and pass through untouched.
    const int index = watched->property("index").isValid() ? watched->property("index").toInt() : -1;
    if (index >= 0) {
        // Enter covers plain pointing: a widget without mouse tracking gets moves only while a
        // mouse button is held.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            HoverButton(index);
        if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            StartDrag(index);
    }
    return QWidget::eventFilter(watched, event);
}

void frmIcon::LayoutControls()
{
    const int half = DiagramGeometry::kPaletteInnerWidth / 2;
    const int legendTop = DiagramGeometry::PaletteLegendTop(ButtonCount());
    const int legendLeft = std::max(half - 2055, 0) / 2;
    m_lblTx->move(Px(legendLeft), Px(legendTop));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a label at top 100 with
    // height 17 has bottom 116, and the next free row is 117. Each control is placed from the one
    // above it, so the order of these lines matters.
    m_lblRx->move(Px(legendLeft), m_lblTx->geometry().bottom() + 1 + Px(50));
    m_lblTxRx->move(Px(legendLeft + half), Px(legendTop));
    m_lblIncompatible->move(Px(legendLeft + half), m_lblTxRx->geometry().bottom() + 1 + Px(50));
    const int inner = Px(DiagramGeometry::kPaletteInnerWidth);
    m_verbose->setGeometry(Px(50), m_lblRx->geometry().bottom() + 1 + Px(50), inner - Px(100), Px(255));
    m_lblStations->setGeometry(Px(50), m_verbose->geometry().bottom() + 1 + Px(50), inner - Px(100), Px(255));
    m_list->setGeometry(Px(50), m_lblStations->geometry().bottom() + 1, inner - Px(100), Px(2400));
    m_list->setVisible(m_verbose->isChecked());
    m_lblStations->setVisible(m_verbose->isChecked());
    // With the hints hidden the window ends below the tick box instead of the list, so ticking the
    // box makes the window grow.
    const int bottom = m_verbose->isChecked() ? m_list->geometry().bottom() + 1 : m_verbose->geometry().bottom() + 1;
    setFixedSize(inner, bottom + Px(50));
}

void frmIcon::showEvent(QShowEvent* event)
{
    // Placed only once, so that a later show keeps the position the user moved the palette to.
    if (!m_placed) {
        // First shown near the lower left corner of the screen, clear of the windows it serves.
        m_placed = true;
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            move(area.left() + Px(100), std::max(area.top(), area.bottom() - frameGeometry().height() - Px(760)));
        }
    }
    // Preferences may have changed while the palette was hidden.
    ShowPreferenceColors();
    QWidget::showEvent(event);
}

bool frmIcon::event(QEvent* event)
{
    // Each activation takes the colours the preferences hold now.
    if (event->type() == QEvent::WindowActivate)
        ShowPreferenceColors();
    return QWidget::event(event);
}

void frmIcon::ShowPreferenceColors()
{
    Paint(m_lblTx, modKavloUtilities::CompatibleTxColor());
    Paint(m_lblRx, modKavloUtilities::CompatibleRxColor());
    Paint(m_lblIncompatible, modKavloUtilities::IncompatibleColor());
    Paint(m_lblTxRx, modKavloUtilities::CompatibleTxRxColor());
    // Selecting the same kind again recolours the buttons; with nothing selected they keep their
    // plain face.
    if (m_selectedIndex >= 0)
        SelectKind(m_selectedIndex);
}

void frmIcon::closeEvent(QCloseEvent* event)
{
    // The user's close only hides the palette; its owner decides when it ends.
    event->ignore();
    hide();
    // Sent only for a close request; an owner that calls hide() itself gets no signal.
    emit StationsPaletteHidden();
}
