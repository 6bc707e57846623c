// The diagram's gestures and commands: selection, drags of stations and knobs, link mode, drops
// from the palette, keys, and deleting stations and links.
#include "ctlDiagramEditor.h"

#include "certification/DiagramGeometry.h"
#include "certification/DiagramStore.h"
#include "certification/StationNaming.h"
#include "certification/ui/frmChangeName.h"
#include "certification/ui/frmIcon.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/Canvas.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/core/VbError.h"
#include "platform/db/DbError.h"
#include "shared/StationRules.h"
#include "shared/DialogService.h"
#include "shell/clsActionMgr.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QScreen>

using namespace DiagramGeometry;

namespace {
Segment Seg(const QGraphicsLineItem* l) { return Segment{l->line().x1(), l->line().y1(), l->line().x2(), l->line().y2()}; }
Rect R(const QRectF& r) { return Rect{r.left(), r.top(), r.width(), r.height()}; }
} // namespace

// The dictionary's display id is a nicety here: without a dictionary, with an empty id or after a
// failed lookup the raw key is returned, so status texts can be built without a catch of their
// own.
QString ctlDiagramEditor::DisplayName() const
{
    try {
        if (m_dd) {
            const QString sqlId = m_dd->ConvertLogicalRecordSqlKeyToSqlId(m_certKey, QStringLiteral("Certification"), m_connection);
            if (!sqlId.isEmpty())
                return m_dd->SqlIdToDisplayId(sqlId);
        }
    } catch (const VbError&) {
    }
    return m_certKey;
}

// The result points into m_stations, so it holds only until that vector grows or is rebuilt;
// CreateStationAt's push_back may already move the elements. An unknown id gives null.
DiagramStation* ctlDiagramEditor::FindStation(qint64 stationId)
{
    for (DiagramStation& s : m_stations)
        if (s.stationId == stationId)
            return &s;
    return nullptr;
}

// Changes marks only and tells the host nothing; SelectStationById adds the signals. As the ids
// are compared one by one, 0 or an id without drawn items hides all borders and leaves
// m_selectedStation at 0.
void ctlDiagramEditor::HighlightStation(qint64 stationId)
{
    for (auto& [id, items] : m_stationItems)
        items.border->setVisible(id == stationId);
    m_selectedStation = m_stationItems.count(stationId) ? stationId : 0;
}

// Changing from one station to another emits twice: first "Station" with an empty key, then
// "Station" with the new key. An id of 0 only withdraws the old selection, and is silent when
// there was none.
void ctlDiagramEditor::SelectStationById(qint64 stationId)
{
    // A station that was highlighted is withdrawn first, so the host never keeps pointing at it.
    if (m_selectedStation > 0) {
        HighlightStation(0);
        emit SelectionChanged(QStringLiteral("Station"), QString());
    }
    if (stationId > 0) {
        HighlightStation(stationId);
        emit SelectionChanged(QStringLiteral("Station"), StationSqlKey());
    }
}

void ctlDiagramEditor::UnHighlight()
{
    // The selection is dropped before the line is drawn again, so the redraw finds it unselected.
    // The range check covers an index that outlived a shorter m_lines.
    const int was = m_selectedLine;
    m_selectedLine = -1;
    if (was >= 0 && was < int(m_lines.size()))
        ShowLinkValidity(was);
}

// One drawn line can stand for two links. The index picks the line, and second says whether
// linkId2 rather than linkId1 is meant by later commands.
void ctlDiagramEditor::HighlightLine(int index, bool second)
{
    UnHighlight();
    m_selectedLine = index;
    m_selectedSecond = second;
    ShowLinkValidity(index);
}

// The order of the tests is the precedence: link mode, then a station, then a link, then the
// certification itself. The station branch emits nothing because SelectStationById has already
// done so. With announce false only the status text and the action states follow, which keeps a
// selection received from the host from being sent back to it.
void ctlDiagramEditor::UpdateState(bool announce)
{
    if (m_mode == 1) {
        SelectStationById(0);
        SetStatusText(QStringLiteral("Click start link station. Click link button to exit Link Mode."));
        ShowActionStates(QStringLiteral("Certification"));
    } else if (m_mode == 2) {
        SetStatusText(QStringLiteral("Click end link station. Click link button to exit Link Mode."));
        ShowActionStates(QStringLiteral("Certification"));
    } else if (m_selectedStation > 0) {
        SetStatusText(QStringLiteral("Station selected       <Right click> -- for options."));
        ShowActionStates(QStringLiteral("Station"));
    } else if (m_selectedLine >= 0) {
        SetStatusText(QStringLiteral("Link selected       <Right click> -- for options."));
        ShowActionStates(QStringLiteral("Link"));
        const DiagramLine& l = m_lines[size_t(m_selectedLine)];
        if (announce)
            emit SelectionChanged(QStringLiteral("Link"),
                                  QStringLiteral("LinkID = ") + QString::number(m_selectedSecond ? l.linkId2 : l.linkId1));
    } else {
        SetStatusText(QStringLiteral("Ready"));
        ShowActionStates(QStringLiteral("Certification"));
        if (announce)
            emit SelectionChanged(QStringLiteral("Certification"), m_certKey);
    }
}

void ctlDiagramEditor::FollowSelection(const QString& entity, const QString& sqlKey)
{
    // Any selection about this certification clears the station mark; a station is marked again.
    const qint64 was = m_selectedStation;
    HighlightStation(0);
    // The key has the form "StationID = 12"; the part after " = " gives 12. Text that is no number
    // converts to 0 and so leaves no station marked.
    if (entity == QLatin1String("Station") && !sqlKey.isEmpty())
        HighlightStation(sqlKey.section(QStringLiteral(" = "), 1).trimmed().toLongLong());
    // During link mode the prompts stay as they are, and an unchanged mark needs no new state.
    if (m_selectedStation != was && m_mode == 0)
        UpdateState(false);
}

// m_mode is 0 outside link mode, 1 while a start station is awaited and 2 while the end station is
// awaited. The result is whether link mode is on afterwards, not whether the call changed it. Each
// refusal returns before banner, background or mode is touched, and asking for link mode while it
// is already on keeps the current step.
bool ctlDiagramEditor::SetLinkMode(bool on)
{
    if (on && m_mode == 0) {
        if (m_readOnly)
            return false;
        if (m_rules.empty()) {
            Dialogs().MsgBox(QStringLiteral("No table of allocation applies to this certification, so no links can be drawn."),
                             vbInformation);
            return false;
        }
        if (m_stations.empty())
            return false;
        m_mode = 1;
    } else if (!on) {
        m_mode = 0;
    }
    m_banner->setVisible(m_mode != 0);
    m_canvas->setBackgroundBrush(QApplication::palette().color(m_mode != 0 ? QPalette::Base : QPalette::Button));
    ShowFrequencyList();
    UpdateState();
    return m_mode != 0;
}

void ctlDiagramEditor::PressStation(qint64 stationId, Qt::MouseButton button, QPointF at)
{
    // Both selections are withdrawn before the lookup, so a press on an id that is no longer known
    // still ends with nothing selected.
    UnHighlight();
    SelectStationById(0);
    DiagramStation* s = FindStation(stationId);
    if (!s)
        return;
    if (m_mode == 1) {
        // A station without data may not start a link. The mode stays 1, so the next press is
        // again taken as a start.
        if (!s->data) {
            Dialogs().MsgBox(QStringLiteral("Cannot draw a link from a Generic (no equipment) station."), vbInformation);
        } else {
            SelectStationById(stationId);
            // Id and SID of the start are both kept: the id is needed to create the link, the SID
            // to test the rules against each candidate end, here and in ShowLinkPointer.
            m_linkStart = stationId;
            m_linkStartSid = s->sid;
            m_mode = 2;
        }
    } else if (m_mode == 2) {
        QString message;
        const qint64 start = m_linkStart;
        // The step goes back to 1 before the outcome is known. Whether the link is created,
        // refused or not attempted, the next press starts a new one, and UpdateState below then
        // withdraws the mark of the old start.
        m_mode = 1;
        if (!DiagramRules::IsLinkAllowed(m_rules, m_linkStartSid, s->sid, &message)) {
            // The rules are asked before the two ids are compared, so pressing the start station
            // again can still bring a refusal message; if the rules allow the pair, nothing is
            // created.
            Dialogs().MsgBox(message, vbOKOnly);
        } else if (start != stationId) {
            const DiagramLink link = Store()->CreateLink(start, stationId);
            if (link.linkId > 0) {
                CreateLink(link);
                emit LinkAdded(QStringLiteral("LinkID = ") + QString::number(link.linkId));
            }
        }
    } else {
        SelectStationById(stationId);
        if (button == Qt::LeftButton) {
            m_dragStation = stationId;
            // The grab is the pointer's distance from the station's corner, and OnMoved subtracts
            // it so that the picture does not jump under the pointer. With the station at x 1200
            // and a press at 1500 the grab is 300; moving the pointer to 2000 asks for x 1700.
            m_grab = QPointF(RoundTwip(at.x() - StationPlace(stationId).x()), RoundTwip(at.y() - StationPlace(stationId).y()));
        }
        // The action states are brought up to date before the menu opens. The menu comes last
        // because its command may close the diagram, after which no member may be used.
        UpdateState();
        if (button == Qt::RightButton)
            ShowPopup(QStringLiteral("Station"));
        return;
    }
    UpdateState();
}

// Items carry their kind in data(0) and their station id or line index in data(1). Stations and
// knobs are handled by that tag; a press on anything else, including the lines, is decided by
// geometry against the drawn segments.
void ctlDiagramEditor::OnPressed(QGraphicsItem* item, Qt::MouseButton button, QPointF at)
{
    const QString kind = item ? item->data(0).toString() : QString();
    if (kind == QLatin1String("station")) {
        PressStation(item->data(1).toLongLong(), button, at);
        return;
    }
    if (kind == QLatin1String("knob")) {
        if (m_mode != 0)
            return;
        const int index = item->data(1).toInt();
        HighlightLine(index, false);
        if (button == Qt::LeftButton) {
            m_dragKnob = index;
            // Unlike a station's grab this one is not rounded. The knob index is also the index
            // into m_lines and m_lineItems.
            m_grab = at - KnobPlace(index);
        }
        UpdateState();
        if (button == Qt::RightButton)
            ShowPopup(QStringLiteral("Link"));
        return;
    }
    SelectStationById(0);
    // While the program is busy a press only withdraws the station selection.
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
        return;
    UnHighlight();
    if (m_mode == 0) {
        std::vector<std::vector<Segment>> hit;
        for (const LineItems& items : m_lineItems) {
            std::vector<Segment> segs;
            for (const QGraphicsLineItem* l : {items.line, items.self1, items.self2})
                if (l)
                    segs.push_back(Seg(l));
            // An entry is added for each line, even one without segments, so that the position
            // returned by FirstLineHit is also the index into m_lines.
            hit.push_back(segs);
        }
        const int index = FirstLineHit(hit, at.x(), at.y());
        if (index >= 0) {
            const DiagramLine& l = m_lines[size_t(index)];
            bool second = false;
            if (!l.IsSelf() && l.linkId2 > 0) {
                const QLineF line = m_lineItems[size_t(index)].line->line();
                const double d1 = QLineF(at, line.p1()).length(), d2 = QLineF(at, line.p2()).length();
                // Where two links share a line, the end nearer to the press decides. At 400 from
                // p1 and 900 from p2 the second link is taken; at 900 and 400 the first. Equal
                // distances give the second.
                second = !(d1 > d2);
            }
            HighlightLine(index, second);
        }
    }
    UpdateState();
    if (m_mode == 0 && button == Qt::RightButton)
        ShowPopup(m_selectedLine >= 0 ? QStringLiteral("Link") : QStringLiteral("Certification"));
}

// The station must have drawn items, as at() throws otherwise. The picture and the station's
// record move first, and the lines touching the station are drawn afterwards from the new place. A
// move to the same position returns early and so does not mark the layout as changed.
void ctlDiagramEditor::MoveStation(qint64 stationId, double left, double top)
{
    StationItems& items = m_stationItems.at(stationId);
    const QPointF old = items.picture->pos();
    if (old == QPointF(left, top))
        return;
    items.picture->setPos(left, top);
    PlaceLabel(stationId);
    if (DiagramStation* s = FindStation(stationId)) {
        s->left = left;
        s->top = top;
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const DiagramLine& l = m_lines[i];
        if (l.txStationId != stationId && l.rxStationId != stationId)
            continue;
        if (l.IsSelf()) {
            QGraphicsRectItem* knob = m_lineItems[i].knob;
            // The knob shifts by the same distance as its station, keeping the shape of the loop.
            // From (1000, 1000) to (1200, 900) it moves by +200 and -100. It must be moved before
            // DrawSelf.
            knob->setRect(knob->rect().translated(left - old.x(), top - old.y()));
            DrawSelf(int(i));
        } else {
            DrawLine(int(i));
        }
    }
    m_layoutChanged = true;
}

void ctlDiagramEditor::OnMoved(QGraphicsItem* item, Qt::MouseButtons buttons, QPointF at)
{
    // The link pointer is refreshed even with no button down, which is why this precedes the test
    // for the left button.
    if (m_dragStation <= 0)
        ShowLinkPointer(item, buttons);
    if (!(buttons & Qt::LeftButton))
        return;
    // A read-only diagram keeps its stations where they are; a knob still follows the pointer,
    // though nothing of it is stored.
    if (m_dragStation > 0 && m_mode == 0 && buttons == Qt::LeftButton && !m_readOnly) {
        const QRectF r = StationRect(m_dragStation);
        const Point p = StationDragPlace(at.x() - m_grab.x(), at.y() - m_grab.y(), r.width(), r.height());
        MoveStation(m_dragStation, p.x, p.y);
    } else if (m_dragKnob >= 0) {
        QGraphicsRectItem* knob = m_lineItems[size_t(m_dragKnob)].knob;
        // The knob's place is worked out against the rectangle of the station it belongs to, not
        // the canvas alone. For a self link the transmitting station is that station.
        const Point p = KnobDragPlace(R(knob->rect()), at.x() - m_grab.x(), at.y() - m_grab.y(),
                                      R(StationRect(m_lines[size_t(m_dragKnob)].txStationId)));
        knob->setRect(p.x, p.y, knob->rect().width(), knob->rect().height());
        DrawSelf(m_dragKnob);
        if (!m_readOnly)
            m_layoutChanged = true;
    }
}

void ctlDiagramEditor::OnReleased()
{
    // The two resting values differ because station ids in use are above 0, while 0 is a valid
    // knob index.
    m_dragStation = 0;
    m_dragKnob = -1;
}

// Ctrl with C, X or Insert copies the picture; X removes nothing from the diagram. An arrow key
// scrolls by a small step, and by a full visible page when Shift is the only modifier.
void ctlDiagramEditor::OnKey(int key, Qt::KeyboardModifiers mods)
{
    if (mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Insert)) {
        // The diagram as drawn, not whatever lies over it on the screen; the beep says it is taken.
        // What the clipboard held goes first, also when no picture can be made.
        Clipboard::Clear();
        Dialogs().Beep();
        Clipboard::SetImage(m_canvas->Image());
        return;
    }
    const QSizeF page = m_canvas->VisibleTwips();
    const bool large = mods == Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Down: m_canvas->ScrollBy(0, large ? int(page.height()) : Canvas::kSmallChange); break;
    case Qt::Key_Up: m_canvas->ScrollBy(0, -(large ? int(page.height()) : Canvas::kSmallChange)); break;
    case Qt::Key_Right: m_canvas->ScrollBy(large ? int(page.width()) : Canvas::kSmallChange, 0); break;
    case Qt::Key_Left: m_canvas->ScrollBy(-(large ? int(page.width()) : Canvas::kSmallChange), 0); break;
    case Qt::Key_Menu:
        ShowSelectionPopup();
        break;
    default: break;  // the commands are reached through the menus and the toolbar
    }
}

// The store goes first: when it gives no id, 0 is returned and neither the list nor the canvas has
// changed. On success the station is listed and drawn before the host hears of it. Pointers from
// FindStation must be fetched again after this call.
qint64 ctlDiagramEditor::CreateStationAt(const QString& type, const QString& name, double left, double top)
{
    const DiagramStation s = Store()->CreateStation(type, name, left, top, false);
    if (s.stationId <= 0)
        return 0;
    m_stations.push_back(s);
    ShowStation(s);
    emit StationAdded(QStringLiteral("StationID = ") + QString::number(s.stationId));
    return s.stationId;
}

void ctlDiagramEditor::DragDropEvent(const QString& kind, double x, double y)
{
    if (m_readOnly || kind.isEmpty())
        return;
    const double pw = 855, ph = 855, lh = 300;
    const Point place = DropPlace(x - m_paletteGrab.x(), y - m_paletteGrab.y(), pw, ph, lh);
    // The type keeps the palette's own spelling, and only the name shown to the user is written
    // out.
    const QString base = kind == QLatin1String("2ndary Radar") ? QStringLiteral("Secondary Radar") : kind;
    const qint64 first = CreateStationAt(kind, base, place.x, place.y);
    if (first <= 0)
        return;
    // The station is already stored when its dialog opens, so cancelling the dialog keeps it under
    // its default name.
    RenameStation(first);
    // The second station of a pair is held on the canvas too.
    const Point second = DropPlace(place.x - m_paletteGrab.x() + 1000, place.y - m_paletteGrab.y() + 1000, pw, ph, lh);
    qint64 pair = 0;
    if (kind == QLatin1String("2ndary Radar"))
        pair = CreateStationAt(kind, base, second.x, second.y);
    else if (kind == QLatin1String("METAIDS Radiosonde"))
        pair = CreateStationAt(QStringLiteral("METAIDS Ground"), QStringLiteral("METAIDS Ground"), second.x, second.y);
    if (pair > 0)
        RenameStation(pair);
    // A radiosonde's ground station starts as a generic station, without equipment of its own.
    if (pair > 0 && kind == QLatin1String("METAIDS Radiosonde")) {
        // The pair is marked without a signal because SwitchGeneric takes no station as argument.
        // The host is told only of the first station, which ends up selected below.
        HighlightStation(pair);
        SwitchGeneric();
    }
    SelectStationById(first);
    UpdateState();
}

void ctlDiagramEditor::RenameStation(qint64 stationId)
{
    DiagramStation* s = FindStation(stationId);
    if (!s || m_readOnly)
        return;
    std::vector<StationRules::NamedStation> names;
    std::vector<StationNaming::StationType> types;
    try {
        // The names come from the database rather than from m_stations, so stations stored by
        // others take part in the dialog's checks. If they cannot be read, no dialog is shown.
        for (const DiagramStation& other :
             DiagramModel::ReadStations(*m_connection, DiagramModel::CertificationId(m_certKey)))
            names.push_back({other.stationId, other.name});
        types = StationNaming::ReadStationTypes(*m_connection, m_toaSqlKey);
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation);
        return;
    }
    frmChangeName dialog(this);
    const qint64 toa = DiagramModel::ToaId(m_toaSqlKey);
    dialog.Setup(stationId, s->name, s->sid, names, types, [this, stationId, toa](const QString& name, const QString& type) {
        try {
            // An exception is turned into a text like any refusal instead of passing through the
            // dialog's own code.
            return StationRules::TypeRefusal(m_connection, stationId, name, type, toa);
        } catch (const std::exception& e) {
            return QStringLiteral("The links of the station could not be checked:\r\n\r\n") + db::ReasonOf(e);
        }
    });
    if (m_palette && m_palette->isVisible()) {
        // PlaceDialog calculates in twips, while Qt's geometry is in pixels. At 15 twips per pixel
        // a palette 200 pixels wide is passed as 3000, and an answer of 4500 moves the dialog to
        // pixel 300.
        const double tpp = Canvas::TwipsPerPixel();
        const QRect screen = window()->screen() ? window()->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const QRect pg = m_palette->frameGeometry();
        const Point at = PlaceDialog(true, Rect{pg.x() * tpp, pg.y() * tpp, pg.width() * tpp, pg.height() * tpp},
                                     dialog.sizeHint().width() * tpp, dialog.sizeHint().height() * tpp,
                                     screen.width() * tpp, screen.height() * tpp);
        dialog.move(int(at.x / tpp), int(at.y / tpp));
    }
    if (Dialogs().RunModal(&dialog) != ModalAccepted)
        return;
    // Only fields that differ are sent. When none differ, or the store refuses the update, the
    // station on the canvas stays as it was.
    std::map<QString, Variant> changed;
    if (dialog.Name() != s->name)
        changed[QStringLiteral("Name")] = Variant(dialog.Name());
    if (dialog.Sid() != s->sid)
        changed[QStringLiteral("SID")] = Variant(dialog.Sid());
    if (changed.empty() || !Store()->UpdateStation(stationId, changed))
        return;
    // Must be worked out before the name is copied into the station, since the two are equal
    // afterwards. A change of type alone emits no StationRenamed.
    const bool renamed = dialog.Name() != s->name;
    s->name = dialog.Name();
    s->sid = dialog.Sid();
    StationItems& items = m_stationItems.at(stationId);
    if (m_palette)
        items.picture->setPixmap(m_palette->SidToPicture(s->PictureKey()));
    items.label->setText(s->name);
    for (QGraphicsItem* i : {static_cast<QGraphicsItem*>(items.picture), static_cast<QGraphicsItem*>(items.label)})
        i->setToolTip(s->sid + QStringLiteral(" Station"));
    // The new text can have another width, so the label is placed again after it is set.
    PlaceLabel(stationId);
    if (renamed)
        emit StationRenamed(s->name, QStringLiteral("StationID = ") + QString::number(stationId));
}

void ctlDiagramEditor::DeleteSelectedStation()
{
    // The id is copied because the selection is cleared before the signal that still needs it.
    const qint64 id = m_selectedStation;
    if (id <= 0 || m_readOnly)
        return;
    SetStatusText(QStringLiteral("Deleting station from ") + DisplayName() + QStringLiteral("..."));
    if (!Store()->DeleteStation(id)) {
        UpdateState();
        return;
    }
    m_selectedStation = 0;
    // Moves not yet stored are saved before the diagram is recreated.
    const bool layoutChanged = m_layoutChanged;
    if (layoutChanged)
        SaveDiagram();
    RecreateDiagram();
    emit StationDeleted(QStringLiteral("StationID = ") + QString::number(id));
    UpdateState();
}

void ctlDiagramEditor::DeleteSelectedLink()
{
    if (m_selectedLine < 0 || m_readOnly)
        return;
    // The line is copied and the link id taken while the selection still stands: UnHighlight
    // resets the index, and RecreateDiagram rebuilds the lines before the id is used in the
    // signal.
    const DiagramLine l = m_lines[size_t(m_selectedLine)];
    const qint64 link = m_selectedSecond ? l.linkId2 : l.linkId1;
    UnHighlight();
    if (!Store()->DeleteLink(link))
        return;
    if (m_layoutChanged)
        SaveDiagram();
    RecreateDiagram();
    emit LinkDeleted(QStringLiteral("LinkID = ") + QString::number(link));
    UpdateState();
}

// True means that the name belongs to this diagram, even if the command did nothing because of a
// missing selection, a read-only diagram or a "No". False leaves the name to the caller.
bool ctlDiagramEditor::RunCommand(const QString& name)
{
    if (name == QLatin1String("CertificationLinkMode")) {
        if (m_mode == 0 && m_stations.empty()) {
            Dialogs().MsgBox(QStringLiteral("You must have a station displayed in order to link."), vbInformation);
            // The click has already pressed the button in, so it is released again when link mode
            // cannot start.
            if (m_actions)
                m_actions->SetUnPressed(QStringLiteral("CertificationLinkMode"));
        } else {
            // Either step of link mode, 1 or 2, counts as on and is switched off here.
            SetLinkMode(m_mode == 0);
        }
    } else if (name == QLatin1String("CertificationStationsPalette")) {
        // The button's state, already turned over by the click, says what the user asked for.
        const bool show = m_actions ? m_actions->Pressed(QStringLiteral("CertificationStationsPalette"))
                                    : !(m_palette && m_palette->isVisible());
        if (m_palette)
            m_palette->setVisible(show);
        m_paletteVisible = show;
        SetStatusText(show ? QStringLiteral("Drag a station to diagram.") : QString());
        // Returns ahead of the common UpdateState, which would replace the hint about dragging
        // with its own status text.
        return true;
    } else if (name == QLatin1String("StationAddRepeater")) {
        AddRepeater();
    } else if (name == QLatin1String("StationGeneric")) {
        SwitchGeneric();
    } else if (name == QLatin1String("LinkEdit") || name == QLatin1String("LinkView")) {
        OpenSelectedLink(name == QLatin1String("LinkView"));
    } else if (name == QLatin1String("StationRename")) {
        if (m_selectedStation > 0)
            RenameStation(m_selectedStation);
    } else if (name == QLatin1String("StationDelete")) {
        if (m_selectedStation > 0 && !m_readOnly &&
            Dialogs().MsgBox(QStringLiteral("Are you sure you want to delete this station and all related data?"),
                             vbYesNo, QStringLiteral("Delete Station")) == vbYes)
            DeleteSelectedStation();
    } else if (name == QLatin1String("LinkDelete")) {
        if (m_selectedLine < 0 || m_readOnly)
            return true;
        if (Dialogs().MsgBox(QStringLiteral("Are you sure you want to delete this link?"), vbYesNo) == vbYes)
            DeleteSelectedLink();
        else
            Dialogs().MsgBox(QStringLiteral("Link will not be deleted."), vbInformation);
    } else {
        return false;
    }
    UpdateState();
    return true;
}

void ctlDiagramEditor::AddRepeater()
{
    if (m_readOnly)
        return;
    // One store object serves both the question and the insertion. Any answer but Yes leaves
    // before something is written.
    std::unique_ptr<DiagramStore> store = Store();
    if (!store->IsTrunking() &&
        Dialogs().MsgBox(QStringLiteral("Convert this Certification into a Trunking System (add a Trunking Information node)?"),
                         vbQuestion | vbYesNo) != vbYes)
        return;
    std::vector<Point> places;
    for (const DiagramStation& s : m_stations)
        places.push_back(Point{s.left, s.top});
    const Point cell = RepeaterCell(places);
    QString trunking;
    const DiagramStation s = store->AddRepeater(cell.x, cell.y, &trunking);
    if (s.stationId <= 0)
        return;
    m_stations.push_back(s);
    ShowStation(s);
    emit StationAdded(QStringLiteral("StationID = ") + QString::number(s.stationId));
    // The text is filled only when a trunking record came into being with the repeater; the host
    // then hears of it after the station.
    if (!trunking.isEmpty())
        emit TrunkingAdded(trunking);
}

// Ends in one of three ways: stored, refused because the certification changed elsewhere, or
// failed for another reason. Only the last keeps m_layoutChanged set, so that a later save tries
// again.
void ctlDiagramEditor::SaveDiagram()
{
    if (m_mode != 0)
        SetLinkMode(false);
    if (m_readOnly) {
        // Nothing of a read-only certification is stored, not even its layout.
        m_layoutChanged = false;
        return;
    }
    std::vector<DiagramStore::KnobPlace> knobs;
    // Only self links have a knob whose place is kept, and such a link is identified by linkId1.
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].IsSelf() && m_lineItems[i].knob)
            knobs.push_back({m_lines[i].linkId1, m_lineItems[i].knob->rect().left(), m_lineItems[i].knob->rect().top()});
    if (Store()->SaveLayout(m_stations, knobs)) {
        SetStatusText(QStringLiteral("Diagram saved."));
        m_layoutChanged = false;
    } else if (m_readTimestamp &&
               m_dd->ChangedSinceRead(QStringLiteral("Certification"), m_certKey, *m_readTimestamp)) {
        // Refused, since another program stored or deleted the certification: the user has been
        // told, and asking again at every turn would not change it.
        m_layoutChanged = false;
        emit RefusedForChangeElsewhere();
    }
}
