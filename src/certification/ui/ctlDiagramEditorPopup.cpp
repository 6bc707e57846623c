// ctlDiagramEditor: the pop-up menus of stations, links and the background, the pointer that tells
// in link mode whether a station may take part in a link, and the "LINK MODE !!" banner that ends it.
#include "ctlDiagramEditor.h"

#include "certification/DiagramRules.h"
#include "platform/canvas/Canvas.h"
#include "shell/clsActionMgr.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsItem>
#include <QLabel>

bool ctlDiagramEditor::ShowPopup(const QString& actionName)
{
    if (m_mode != 0 || !m_actions)
        return false;
    // The menu's command may close or leave the diagram; then nothing of it is touched again.
    QPointer<ctlDiagramEditor> self(this);
    m_actions->PopupMenu(this, actionName, 2);
    if (!self || !m_actions->IsOwnedBy(QStringLiteral("CertificationStationsPalette"), Handle()))
        return false;
    update();
    m_canvas->viewport()->update();
    return true;
}

void ctlDiagramEditor::ShowSelectionPopup()
{
    if (m_mode != 0)
        return;
    UpdateState();
    if (m_selectedLine >= 0)
        ShowPopup(QStringLiteral("Link"));
    else if (m_selectedStation > 0)
        ShowPopup(QStringLiteral("Station"));
    else
        ShowPopup(QStringLiteral("Certification"));
}

void ctlDiagramEditor::ShowLinkPointer(QGraphicsItem* item, Qt::MouseButtons buttons)
{
    if ((buttons & Qt::RightButton) || m_mode == 0 || m_readOnly || QApplication::overrideCursor())
        return;
    const bool station = item && item->data(0).toString() == QLatin1String("station");
    const DiagramStation* s = station ? FindStation(item->data(1).toLongLong()) : nullptr;
    if (!s) {
        m_canvas->viewport()->unsetCursor();
        return;
    }
    bool allowed = false;
    if (m_mode == 1)
        allowed = s->data && DiagramRules::CanTransmit(m_rules, s->sid);
    else
        allowed = s->stationId != m_linkStart && DiagramRules::IsLinkAllowed(m_rules, m_linkStartSid, s->sid, nullptr);
    if (allowed)
        m_canvas->viewport()->unsetCursor();
    else
        m_canvas->viewport()->setCursor(Qt::ForbiddenCursor);
}

bool ctlDiagramEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the banner ends link mode, as the command's own button does.
    if (watched == m_banner && event->type() == QEvent::MouseButtonPress && m_mode != 0) {
        if (!m_actions || !m_actions->DoClick(QStringLiteral("CertificationLinkMode")))
            RunCommand(QStringLiteral("CertificationLinkMode"));
        return true;
    }
    return DiagramPane::eventFilter(watched, event);
}
