/*
 * Draws a certification's stations and links on a canvas measured in twips and handles the pane's
 * life from showing to leaving. ShowCertification stores the context, Setup finds the table of
 * allocation and makes the palette, and Activate reads and draws everything through
 * RecreateDiagram. m_lines and m_lineItems run in parallel by index, stations are found by id and
 * arrows by link id. Moved stations or knobs are pending while m_layoutChanged is set, so the pane
 * saves before it switches, leaves or is destroyed.
 */
#include "ctlDiagramEditor.h"

#include "certification/DiagramGeometry.h"
#include "certification/DiagramStore.h"
#include "certification/ui/ctlFrequencyList.h"
#include "certification/ui/frmIcon.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shell/clsActionMgr.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace DiagramGeometry;

using namespace Utilities;

namespace {
// Drawing order: labels at the back, pictures, then lines and arrows, knobs on top.
constexpr double kZLabel = 1, kZPicture = 2, kZLine = 3, kZArrow = 4, kZKnob = 5;
// Side of the square knob by which a station's link to itself is shaped, in twips.
constexpr double kKnobSize = 210;

// A station without a picture still needs an item with a real size, because the label, the border
// and the ends of the link lines are all computed from the picture's rectangle.
QPixmap PictureOrBlank(const QPixmap& p)
{
    if (!p.isNull())
        return p;
    QPixmap blank(57, 57);
    blank.fill(Qt::lightGray);
    return blank;
}
} // namespace

ctlDiagramEditor::ctlDiagramEditor(QWidget* parent) : DiagramPane(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_banner = new QLabel(QStringLiteral("LINK MODE !!"), this);
    m_banner->setAutoFillBackground(true);
    QPalette bp = m_banner->palette();
    bp.setColor(QPalette::Window, ColorToQColor(0x00C0FFFF));
    m_banner->setPalette(bp);
    QFont bf = m_banner->font();
    bf.setBold(true);
    bf.setPointSize(12);
    m_banner->setFont(bf);
    m_banner->hide();
    // The banner's events go through this pane's event filter, since a QLabel has no click signal
    // of its own.
    m_banner->installEventFilter(this);
    auto* header = new QHBoxLayout;
    m_chkFrequencyList = new QCheckBox(QStringLiteral("Show frequency list"), this);
    m_chkFrequencyList->hide();
    header->addWidget(m_chkFrequencyList);
    header->addWidget(m_banner);
    header->addStretch();
    layout->addLayout(header);
    // The clicked signal comes only from the user. The setChecked call in Activate does not raise
    // it, so loading the setting does not write it back.
    connect(m_chkFrequencyList, &QCheckBox::clicked, this, [this](bool on) {
        ShowFrequencyList();
        IniFile ini;
        ini.SectionName(QStringLiteral("DiagramFrequencyList"));
        const QString value = on ? QStringLiteral("True") : QStringLiteral("False");
        // The file is written only when the stored value differs. With no entry yet the default is
        // "True", so ticking the box writes nothing and clearing it writes "False".
        if (ini.ReadString(QStringLiteral("DiagramFrequencyList"), QStringLiteral("True")) != value)
            ini.WriteString(QStringLiteral("DiagramFrequencyList"), value);
    });
    m_canvas = new Canvas(kCanvasWidth, kCanvasHeight, this);
    m_canvas->SetDropMimeType(QString::fromLatin1(kStationKindMime));
    layout->addWidget(m_canvas);
    // The frequency list floats over the drawing and follows every change the diagram shows.
    m_frequencyList = new ctlFrequencyList(m_canvas->viewport());
    m_frequencyList->move(m_frequencyList->Grid()->TwipsToPixelsX(120), m_frequencyList->Grid()->TwipsToPixelsY(120));
    m_frequencyList->resize(m_frequencyList->Grid()->TwipsToPixelsX(2160), m_frequencyList->Grid()->TwipsToPixelsY(1335));
    m_frequencyList->hide();
    // The list reports the size it wants in twips; the margins are added before the conversion to
    // pixels.
    connect(m_frequencyList, &ctlFrequencyList::SizeMe, this, [this](int width, int height) {
        m_frequencyList->resize(m_frequencyList->Grid()->TwipsToPixelsX(width + 100), m_frequencyList->Grid()->TwipsToPixelsY(height + 1000));
    });
    connect(m_canvas->scene(), &QGraphicsScene::changed, this, [this] {
        if (!m_frequencyList->isHidden())
            m_frequencyList->Refresh();
    });
    // The canvas only reports input. The connections pass it to the handlers here, which tell
    // stations and knobs apart by the data stored on each item.
    connect(m_canvas, &Canvas::MousePressed, this,
            [this](QGraphicsItem* item, Qt::MouseButton b, Qt::KeyboardModifiers, QPointF at) { OnPressed(item, b, at); });
    connect(m_canvas, &Canvas::MouseMoved, this,
            [this](QGraphicsItem* item, Qt::MouseButtons b, QPointF at) { OnMoved(item, b, at); });
    connect(m_canvas, &Canvas::MouseReleased, this, [this] { OnReleased(); });
    connect(m_canvas, &Canvas::KeyPressed, this, [this](int key, Qt::KeyboardModifiers m) { OnKey(key, m); });
    connect(m_canvas, &Canvas::Dropped, this, [this](const QByteArray& payload, double x, double y) {
        DragDropEvent(QString::fromUtf8(payload), x, y);
    });
}

ctlDiagramEditor::~ctlDiagramEditor()
{
    if (m_layoutChanged)
        SaveDiagram();
    // The palette's parent is the top-level window, so it would outlive this pane if it were not
    // deleted here.
    delete m_palette;
}

QString ctlDiagramEditor::StationSqlKey() const
{
    return m_selectedStation > 0 ? QStringLiteral("StationID = ") + QString::number(m_selectedStation) : QString();
}

// Builds a new store for each call from the current connection, key and read stamp, so a store
// should not be kept across a change of certification. The dictionary is dereferenced and must
// have been set before.
std::unique_ptr<DiagramStore> ctlDiagramEditor::Store() const
{
    return std::make_unique<DiagramStore>(*m_dd, m_connection, m_certKey, m_broadcaster, m_readTimestamp);
}

// Finds the table of allocation for the certification's coordination and creates the palette on
// the first run. It does nothing until both connection and dictionary are set. RecreateDiagram
// needs both results: the key for the link rules and the palette for the station pictures.
void ctlDiagramEditor::Setup()
{
    if (!m_connection || !m_dd)
        return;
    Variant coordination;
    try {
        RecordsetPtr rs = m_connection->Execute(QStringLiteral("select CoordinationID from Certification where CertificationID = ") +
                                                modAdoUtilities::SqlLiteral(Variant(DiagramModel::CertificationId(m_certKey))));
        if (!rs->IsEOF())
            coordination = rs->Fields(0).Value();
    } catch (const VbError&) {
        coordination = Variant();
    }
    // A database Null is passed on as an empty string; a missing row stays an empty Variant.
    m_toaSqlKey = m_dd->LatestToaSqlKey(IsNull(coordination) ? Variant(QString()) : coordination);
    if (!m_palette) {
        m_palette = new frmIcon(window());
        m_palette->SetToaSqlKey(m_toaSqlKey);
        m_palette->SetConnection(m_connection.get());
        m_palette->Setup();
        connect(m_palette, &frmIcon::StationDrag, this, [this](int, int x, int y) { m_paletteGrab = QPointF(x, y); });
        connect(m_palette, &frmIcon::StationsPaletteHidden, this, [this] {
            // The user closed it: its toolbar button no longer shows it pressed.
            m_paletteVisible = false;
            if (m_actions)
                m_actions->SetUnPressed(QStringLiteral("CertificationStationsPalette"));
        });
    }
}

void ctlDiagramEditor::Install()
{
    // Code that knows only DiagramPane can create this editor through the maker. The new pane
    // belongs to the parent it is given.
    DiagramPane::InstalledMaker() = [](QWidget* parent) { return new ctlDiagramEditor(parent); };
}

void ctlDiagramEditor::ShowCertification(const ConnectionPtr& connection, clsDD_Dsp* dd, ActionBroadcaster* broadcaster,
                                         const QString& certificationSqlKey, bool paletteVisible)
{
    // Must run before the setters: the pending positions belong to the certification shown until
    // now, and after the setters the store would be built with the new key.
    if (m_layoutChanged)
        SaveDiagram();
    SetConnection(connection);
    SetDD_Dsp(dd);
    SetBroadcaster(broadcaster);
    SetLogicalRecordSqlKey(certificationSqlKey);
    SetPaletteVisible(paletteVisible);
    // Setup comes before Activate, because drawing uses the key and palette it prepares.
    Setup();
    Activate();
}

void ctlDiagramEditor::DropKind(const QString& kind, const QPoint& at)
{
    // The point arrives in this pane's pixels. It is mapped to the viewport and then to twips, so
    // that a drop from outside follows the same path as one made on the canvas.
    const QPointF p = m_canvas->ToTwips(m_canvas->viewport()->mapFrom(this, at));
    DragDropEvent(kind, p.x(), p.y());
}

// Brings the pane to the front: it takes the actions, reads whether the certification may be
// changed, redraws from the database and restores palette, frequency list and selection. The
// redraw comes before the selection is announced, so that the station's new items exist by then.
void ctlDiagramEditor::Activate()
{
    TakeOverActions();
    m_readOnly = Store()->ReadOnly();
    if (m_palette) {
        m_palette->SetDenyDragging(m_readOnly);
        m_palette->setVisible(m_paletteVisible);
    }
    // The main window shows the classification of what is now in front.
    if (m_actions)
        m_actions->DoClick(QStringLiteral("HiClassification"), Variant(QString()), Variant(QString()));
    RecreateDiagram();
    IniFile ini;
    ini.SectionName(QStringLiteral("DiagramFrequencyList"));
    m_chkFrequencyList->setChecked(
        CBool(Variant(ini.ReadString(QStringLiteral("DiagramFrequencyList"), QStringLiteral("True")))));
    // Has to precede ShowFrequencyList, which treats a hidden check box as switched off.
    m_chkFrequencyList->show();
    m_frequencyList->SetConnection(m_connection);
    m_frequencyList->SetDD_Dsp(m_dd);
    m_frequencyList->SetLogicalRecordSqlKey(m_certKey);
    ShowFrequencyList();
    // No drag survives a change of pane: 0 stands for no station and -1 for no knob.
    m_dragStation = 0;
    m_dragKnob = -1;
    // A station still selected is announced again, so the tree and the other windows mark it.
    if (m_selectedStation > 0)
        SelectStationById(m_selectedStation);
    UpdateState();
    if (m_actions)
        m_actions->RefreshMenuBar();
}

// Leaving is never refused; pending positions are simply stored first.
bool ctlDiagramEditor::Validate()
{
    if (m_layoutChanged)
        SaveDiagram();
    return true;
}

void ctlDiagramEditor::Deactivate()
{
    if (m_layoutChanged)
        SaveDiagram();
    if (m_palette) {
        // Read before hiding, since afterwards it would be false and the next Activate would not
        // bring the palette back.
        m_paletteVisible = m_palette->isVisible();
        m_palette->hide();
    }
    SetLinkMode(false);
    ReleaseActions();
}

void ctlDiagramEditor::SetStatusText(const QString& text)
{
    m_status = text;
    emit StatusChanged(text);
}

// Clearing the scene deletes its items, and the containers hold plain pointers to them. All are
// emptied together so that none is left dangling and the line lists stay parallel.
void ctlDiagramEditor::ClearDrawing()
{
    m_canvas->scene()->clear();
    m_stationItems.clear();
    m_lineItems.clear();
    m_arrows.clear();
    m_lines.clear();
    m_stations.clear();
}

// Throws the drawing away and rebuilds it from the database, ending link mode and the line
// selection. The selected station is kept by id and highlighted again at the end. The read order
// is fixed: rules, then stations, then links, because a link is drawn only between stations
// already on the canvas.
void ctlDiagramEditor::RecreateDiagram()
{
    SetStatusText(QStringLiteral("Recreating diagram..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearDrawing();
    m_selectedLine = -1;
    m_mode = 0;
    m_banner->hide();
    m_canvas->setBackgroundBrush(QApplication::palette().color(QPalette::Button));
    m_linkStart = 0;
    m_linkStartSid.clear();
    const qint64 cert = DiagramModel::CertificationId(m_certKey);
    // What is drawn is what was stored at this stamp: a later store by another program refuses the
    // diagram's writes until it is drawn again.
    m_readTimestamp.reset();
    try {
        // The stamp is read before the data. If someone stores in between, the stamp is older than
        // what is drawn and later writes are refused; read afterwards, it would hide that change.
        m_readTimestamp = m_dd->RecordTimestamp(QStringLiteral("Certification"), m_certKey);
    } catch (const std::exception&) {
        m_readTimestamp.reset();
    }
    try {
        m_rules = DiagramModel::ReadLinkRules(*m_connection, m_toaSqlKey);
        m_stations = DiagramModel::ReadStations(*m_connection, cert);
        for (const DiagramStation& s : m_stations)
            ShowStation(s);
        for (const DiagramLink& l : DiagramModel::ReadLinks(*m_connection, cert))
            CreateLink(l);
    } catch (const VbError& e) {
        // Override cursors stack, so this undoes the one set above, and it does so before the
        // messages in order that they do not appear under a wait cursor.
        QApplication::restoreOverrideCursor();
        // Name the certification by its display id so the user knows which one failed.
        Dialogs().MsgBox(e.Description());
        Dialogs().MsgBox(QStringLiteral("Error In recreating diagram!  Please ensure that ") +
                         DisplayName() +
                         QStringLiteral(" is a valid KAVLO file."));
        return;
    }
    // The drawing now equals what is stored. Without this reset, positions of the discarded
    // drawing would still count as unsaved.
    m_layoutChanged = false;
    if (m_selectedStation > 0)
        HighlightStation(m_selectedStation);
    SetStatusText(QStringLiteral("Ready"));
    QApplication::restoreOverrideCursor();
}

// Creates the items of one station, registers them and places the label last. The station must
// already be in m_stations so that its name can be found there.
void ctlDiagramEditor::ShowStation(const DiagramStation& s)
{
    StationItems items;
    const QPixmap picture = PictureOrBlank(m_palette ? m_palette->SidToPicture(s.PictureKey()) : QPixmap());
    items.picture = m_canvas->AddPicture(picture, kZPicture);
    items.picture->setPos(s.left, s.top);
    items.picture->setData(0, QStringLiteral("station"));
    // The tag and the id let a mouse press be traced back to its station. The label and its
    // background get the same pair below, so all three react as one.
    items.picture->setData(1, s.stationId);
    items.picture->setToolTip(s.sid + QStringLiteral(" Station"));
    items.labelBack = m_canvas->AddBox(kZLabel);
    items.label = m_canvas->AddText(s.name, kZLabel + 0.1);
    QFont f = m_canvas->font();
    f.setBold(s.Bold());
    // The font is set before the label is placed, because bold text is wider and changes where the
    // name wraps.
    items.label->setFont(f);
    for (QGraphicsItem* i : {static_cast<QGraphicsItem*>(items.label), static_cast<QGraphicsItem*>(items.labelBack)}) {
        i->setData(0, QStringLiteral("station"));
        i->setData(1, s.stationId);
        i->setToolTip(s.sid + QStringLiteral(" Station"));
    }
    // Level 1 is also the fallback when the level cannot be read; such a label gets the plain
    // button colour, and only levels above 1 get a classification colour.
    int level = 1;
    try {
        level = DiagramModel::StationClassLevel(*m_connection, s.stationId);
    } catch (const VbError&) {
        level = 1;
    }
    const QColor back = level > 1 ? ColorToQColor(modKavloUtilities::ClassificationBackgroundColor(level))
                                  : QApplication::palette().color(QPalette::Button);
    items.labelBack->setBrush(back);
    items.border = m_canvas->AddBox(kZPicture + 0.1);
    // A pen of width 0 is cosmetic: it is drawn one pixel wide whatever the scale from twips to
    // pixels.
    items.border->setPen(QPen(QApplication::palette().color(QPalette::WindowText), 0));
    items.border->setBrush(Qt::NoBrush);
    items.border->hide();
    // Registered before the next call, since PlaceLabel looks the items up by id and throws if
    // they are absent.
    m_stationItems[s.stationId] = items;
    PlaceLabel(s.stationId);
}

// The picture's position on the canvas is the source for the rectangle, so a moved station gives
// its new place at once. An unknown id gives an empty rectangle.
QRectF ctlDiagramEditor::StationRect(qint64 stationId) const
{
    const auto it = m_stationItems.find(stationId);
    if (it == m_stationItems.end())
        return {};
    return QRectF(it->second.picture->pos(), Canvas::PictureSize(it->second.picture));
}

namespace {
// The name broken at blanks into lines no wider than the width (in pixels); a word wider than
// that stays whole on its own line.
QString WrapName(const QString& name, const QFontMetricsF& fm, double width)
{
    QStringList lines;
    QString line;
    // Skipping empty parts means that repeated blanks shrink to one and an empty name yields no
    // lines.
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The check for an empty line keeps an overlong first word from leaving a blank line above
        // it.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

// Wraps the name, centres it under the picture and fits background and border. It starts from the
// picture's present rectangle, so it can be called again after a move.
void ctlDiagramEditor::PlaceLabel(qint64 stationId)
{
    const StationItems& items = m_stationItems.at(stationId);
    const QRectF pic = StationRect(stationId);
    // A long name wraps into a roughly square block: the width is the side of the square of the
    // one-line text's area, plus the margin.
    const double tpp = Canvas::TwipsPerPixel();
    const DiagramStation* station = FindStation(stationId);
    // The label's own text may already contain line breaks from an earlier wrap, so the stored
    // name is preferred.
    const QString name = station ? station->name : items.label->text();
    const QFontMetricsF fm(items.label->font());
    const double oneLineWidth = fm.horizontalAdvance(name) * tpp, oneLineHeight = fm.height() * tpp;
    // A name 2400 twips wide and 150 high covers 360000, whose root is 600, so the block is 700
    // wide with its margin. The name then wraps at 600 twips, converted to pixels for the font
    // metrics.
    const double square = std::floor(std::sqrt(oneLineWidth * oneLineHeight)) + 100;
    items.label->setText(WrapName(name, fm, (square - 100) / tpp));
    // The text item measures itself in pixels while the scene counts in twips, hence the factor.
    const QSizeF text = items.label->boundingRect().size() * tpp;
    // A single word can be wider than the square, and the background must still cover it.
    const double width = std::max(square, text.width() + 100);
    const double left = pic.left() + std::floor(RoundTwip(pic.width()) / 2) - std::floor(RoundTwip(width) / 2);
    items.labelBack->setRect(left, pic.bottom(), width, text.height());
    items.label->setPos(left + 50, pic.bottom());
    items.border->setRect(pic);
}

QPointF ctlDiagramEditor::StationPlace(qint64 stationId) const { return StationRect(stationId).topLeft(); }

QPointF ctlDiagramEditor::KnobPlace(int line) const
{
    // A line between two different stations has no knob and gives (-1, -1), just like an index out
    // of range.
    if (line < 0 || line >= int(m_lineItems.size()) || !m_lineItems[size_t(line)].knob)
        return {-1, -1};
    return m_lineItems[size_t(line)].knob->rect().topLeft();
}

QString ctlDiagramEditor::LabelText(qint64 stationId) const
{
    const auto it = m_stationItems.find(stationId);
    // The text comes back as displayed, with line breaks where the name was wrapped.
    return it == m_stationItems.end() ? QString() : it->second.label->text();
}

QRectF ctlDiagramEditor::LabelRect(qint64 stationId) const
{
    const auto it = m_stationItems.find(stationId);
    return it == m_stationItems.end() ? QRectF() : it->second.labelBack->rect();
}

QColor ctlDiagramEditor::LabelBackground(qint64 stationId) const
{
    const auto it = m_stationItems.find(stationId);
    return it == m_stationItems.end() ? QColor() : it->second.labelBack->brush().color();
}

bool ctlDiagramEditor::LabelBold(qint64 stationId) const
{
    const auto it = m_stationItems.find(stationId);
    return it != m_stationItems.end() && it->second.label->font().bold();
}

// Files one link and draws it in one of three ways: as the second direction of a line already
// there, as a loop on its own station, or as a new line. A link is skipped when either of its
// stations is not drawn.
void ctlDiagramEditor::CreateLink(const DiagramLink& link)
{
    if (!m_stationItems.count(link.txStationId) || !m_stationItems.count(link.rxStationId))
        return;
    QString why;
    // ValidateLink returns 0 for a valid link. The reason it may give is not used here.
    const bool valid = modKavloUtilities::ValidateLink(QVariant(link.linkId), m_connection, why) == 0;
    bool second = false;
    const int index = DiagramModel::FileLink(m_lines, link, valid, &second);
    if (size_t(index) >= m_lineItems.size())
        m_lineItems.resize(size_t(index) + 1);
    // The reference is taken after the resize, because growing the vector can move its elements.
    LineItems& items = m_lineItems[size_t(index)];
    // The opposite direction shares the existing line item, so DrawLine only has to run again to
    // add the second arrow head.
    if (second) {
        DrawLine(index);
    } else if (link.txStationId == link.rxStationId) {
        items.self1 = m_canvas->AddLine(kZLine);
        items.self2 = m_canvas->AddLine(kZLine);
        items.knob = m_canvas->AddBox(kZKnob);
        items.knob->setBrush(QApplication::palette().color(QPalette::WindowText));
        items.knob->setData(0, QStringLiteral("knob"));
        items.knob->setData(1, index);
        const QRectF s = StationRect(link.txStationId);
        // A knob position stored with the link wins; otherwise a default place is computed from
        // the station's rectangle.
        const Point place = link.knobPlaced ? Point{link.knobLeft, link.knobTop}
                                            : DefaultKnobPlace(Rect{s.left(), s.top(), s.width(), s.height()}, kKnobSize);
        items.knob->setRect(place.x, place.y, kKnobSize, kKnobSize);
        DrawSelf(index);
    } else {
        items.line = m_canvas->AddLine(kZLine);
        DrawLine(index);
    }
    ShowLinkValidity(index);
}

void ctlDiagramEditor::DrawArrows(qint64 linkId, const QLineF& line, bool atFirstEnd)
{
    auto& pair = m_arrows[linkId];
    // The strokes are created when the link is first drawn and only moved afterwards, so redrawing
    // does not pile up items on the canvas.
    if (!pair.first) {
        pair.first = m_canvas->AddLine(kZArrow);
        pair.second = m_canvas->AddLine(kZArrow);
    }
    const ArrowHead h = ArrowHeadOn(Segment{line.x1(), line.y1(), line.x2(), line.y2()}, atFirstEnd);
    Canvas::SetLine(pair.first, h.stroke1.x1, h.stroke1.y1, h.stroke1.x2, h.stroke1.y2);
    Canvas::SetLine(pair.second, h.stroke2.x1, h.stroke2.y1, h.stroke2.x2, h.stroke2.y2);
}

// Recomputes the line and its arrow heads from where the two stations now stand. The line item
// must already exist, which CreateLink sees to.
void ctlDiagramEditor::DrawLine(int index)
{
    const DiagramLine& l = m_lines[size_t(index)];
    LineItems& items = m_lineItems[size_t(index)];
    const QRectF a = StationRect(l.txStationId), b = StationRect(l.rxStationId);
    const Segment s = LinkLineEnds(Rect{a.left(), a.top(), a.width(), a.height()}, Rect{b.left(), b.top(), b.width(), b.height()});
    Canvas::SetLine(items.line, s.x1, s.y1, s.x2, s.y2);
    const QLineF line(s.x1, s.y1, s.x2, s.y2);
    // The first link's head sits at the second end of the line and the opposite link's at the
    // first end. A second id of 0 means that the line carries one direction only.
    DrawArrows(l.linkId1, line, false);
    if (l.linkId2 > 0)
        DrawArrows(l.linkId2, line, true);
}

// The loop is two strokes computed from the knob and the station, so moving either one reshapes
// it. The knob must have been placed before, and the arrow head sits at the end of the second
// stroke.
void ctlDiagramEditor::DrawSelf(int index)
{
    const DiagramLine& l = m_lines[size_t(index)];
    LineItems& items = m_lineItems[size_t(index)];
    const QRectF s = StationRect(l.txStationId), k = items.knob->rect();
    const SelfLoop loop =
        SelfLoopStrokes(Rect{k.left(), k.top(), k.width(), k.height()}, Rect{s.left(), s.top(), s.width(), s.height()});
    Canvas::SetLine(items.self1, loop.stroke1.x1, loop.stroke1.y1, loop.stroke1.x2, loop.stroke1.y2);
    Canvas::SetLine(items.self2, loop.stroke2.x1, loop.stroke2.y1, loop.stroke2.x2, loop.stroke2.y2);
    DrawArrows(l.linkId1, QLineF(loop.stroke2.x1, loop.stroke2.y1, loop.stroke2.x2, loop.stroke2.y2), false);
}

// Sets the pen of a line and its arrow heads from validity and selection. The line is dashed or
// solid and gets thicker when selected. On a line with two directions, only the selected link's
// head turns blue and thick.
void ctlDiagramEditor::ShowLinkValidity(int index)
{
    const DiagramLine& l = m_lines[size_t(index)];
    const LineItems& items = m_lineItems[size_t(index)];
    const bool selected = index == m_selectedLine;
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // A line has either one straight stroke or two loop strokes, so the pointers it does not use
    // are null.
    for (QGraphicsLineItem* line : {items.line, items.self1, items.self2})
        if (line)
            Canvas::SetLineStyle(line, l.Dashed(), selected ? 2 : 1, text);
    for (qint64 link : {l.linkId1, l.linkId2}) {
        // Uses find because the index operator would add an empty pair for an id without arrows.
        const auto it = m_arrows.find(link);
        if (link <= 0 || it == m_arrows.end())
            continue;
        const bool highlighted = selected && (link == (m_selectedSecond ? l.linkId2 : l.linkId1));
        for (QGraphicsLineItem* stroke : {it->second.first, it->second.second})
            Canvas::SetLineStyle(stroke, false, highlighted ? 2 : 1, highlighted ? QColor(Qt::blue) : text);
    }
}

void ctlDiagramEditor::ShowFrequencyList()
{
    // The list shows only in mode 0. isHidden asks whether the box itself was hidden, so the
    // answer is right even while the whole pane is not yet on screen.
    const bool show = !m_chkFrequencyList->isHidden() && m_chkFrequencyList->isChecked() && m_mode == 0;
    m_frequencyList->setVisible(show);
    if (show)
        m_frequencyList->Refresh();
}
