// frmTreeView: hosting the certification diagram on the "Diagram" node, and following its events.
#include <QStackedWidget>

#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/DiagramPane.h"
#include "tree/ui/frmTreeView.h"

namespace {

// The diagram's announcements go out on the command bus of the tree's main window.
class ActionBus : public ActionBroadcaster
{
public:
    explicit ActionBus(clsActionMgr* actions) : m_actions(actions) {}
    void Broadcast(const QString& action, const QString& info1, const QString& info2) override
    {
        // Without an action manager the announcement is dropped silently, so the diagram can
        // broadcast without checking for one.
        if (m_actions)
            m_actions->DoClick(action, Variant(info1), Variant(info2));
    }

private:
    clsActionMgr* m_actions;
};

} // namespace

// Returns false, with the editor pane untouched, when no maker is installed; otherwise it returns
// true with the diagram as the pane's current widget.
bool frmTreeView::ShowDiagram(int row)
{
    const DiagramPane::Maker& maker = DiagramPane::InstalledMaker();
    if (!maker)
        return false;
    // The pane is made on the first visit and kept. The connections belong in this block because
    // connecting again on a later visit would run each handler twice per signal.
    if (!m_diagram) {
        m_diagram = maker(m_dataPane);
        m_dataPane->addWidget(m_diagram);
        connect(m_diagram, &DiagramPane::StationRenamed, this, &frmTreeView::DiagramStationRenamed);
        // Told by the diagram: a record found gone is not said again when the next node shows.
        connect(m_diagram, &DiagramPane::RefusedForChangeElsewhere, this, [this] {
            if (RecordGone(false))
                m_goneSaid = true;
        });
        connect(m_diagram, &DiagramPane::StationAdded, this, &frmTreeView::DiagramStationAdded);
        connect(m_diagram, &DiagramPane::StationDeleted, this,
                [this](const QString& key) { DiagramRecordDeleted(QStringLiteral("Station"), key); });
        connect(m_diagram, &DiagramPane::LinkAdded, this, &frmTreeView::DiagramLinkAdded);
        connect(m_diagram, &DiagramPane::LinkDeleted, this,
                [this](const QString& key) { DiagramRecordDeleted(QStringLiteral("Link"), key); });
        connect(m_diagram, &DiagramPane::LinkModified, this, &frmTreeView::DiagramLinkModified);
        connect(m_diagram, &DiagramPane::TrunkingAdded, this, &frmTreeView::DiagramTrunkingAdded);
        connect(m_diagram, &DiagramPane::StatusChanged, this, [this](const QString& text) {
            if (m_ActionMgr)
                m_ActionMgr->DoClick(QStringLiteral("Status"), Variant(text), Variant(QString()));
        });
        // The handler reads m_diagramCertKey when the signal arrives, not when it is connected, so
        // it reports the certification shown at that moment.
        connect(m_diagram, &DiagramPane::SelectionChanged, this, [this](const QString& entity, const QString& key) {
            if (m_ActionMgr)
                m_ActionMgr->DoClick(QStringLiteral("BroadcastSelectedEntityChange"),
                                     Variant(m_diagramCertKey), Variant(entity),
                                     Variant(key));
        });
    }
    // The member keeps the bus alive, since ShowCertification below is handed only a raw pointer.
    // Each visit makes a new bus around the current action manager.
    m_diagramBroadcaster = std::make_shared<ActionBus>(m_ActionMgr);
    // Set before ShowCertification, so that a selection reported during loading already carries
    // the new certification's key.
    m_diagramCertKey = GetNodeLogicalRecordSqlKey(row);
    m_dataPane->setCurrentWidget(m_diagram);
    const bool palette = m_ActionMgr && m_ActionMgr->Pressed(QStringLiteral("CertificationStationsPalette"));
    m_diagram->SetActionMgr(m_ActionMgr);
    m_diagram->ShowCertification(m_Connection, m_DD_Dsp, m_diagramBroadcaster.get(), m_diagramCertKey,
                                 palette);
    return true;
}

// Rows are walked from the bottom because removing one moves those below it up. If rows 5 and 6
// both match, removing 6 leaves 5 in place; going upwards, removing 5 would put the other match at
// 5 and the loop would step past it.
void frmTreeView::DiagramRecordDeleted(const QString& entity, const QString& sqlKey)
{
    // The dictionary's delete event has usually taken the nodes already; any left go now.
    for (int row = m_grdTree->Rows() - 1; row >= 0; --row)
        if (IsValidNode(row) && IsNodeEntityAndKey(row, entity, sqlKey))
            RemoveNode(row);
}
