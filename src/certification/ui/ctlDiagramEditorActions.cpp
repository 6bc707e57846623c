// ctlDiagramEditor: the commands of the menus and toolbar that the diagram holds while it is shown,
// and their visibility, enabled and pressed states for the present mode and selection.
#include "ctlDiagramEditor.h"

#include "certification/ui/ctlFrequencyList.h"

#include "certification/DiagramStore.h"
#include "certification/LinkEditorDialogs.h"
#include "certification/LinkEditorEvents.h"
#include "certification/ui/frmIcon.h"
#include "shared/DialogService.h"
#include "shell/clsActionMgr.h"
#include "platform/core/MissingService.h"

namespace {

// Taken over in this order on activation; released together on deactivation.
const char* const kOwnedActions[] = {"CertificationStationsPalette", "CertificationLinkMode", "Link", "LinkEdit",
                                     "LinkView", "LinkDelete", "Station", "StationRename", "StationDelete",
                                     "StationGeneric"};

} // namespace

void ctlDiagramEditor::TakeOverActions()
{
    clsActionMgr* am = m_actions;
    if (!am)
        return;
    am->SetSuppressRefreshMenuBar(true);
    am->ShowAction(QStringLiteral("Certification"));
    for (const char* name : kOwnedActions)
        am->TakeOwnership(QLatin1String(name), Handle());
    am->SetPressedState(QStringLiteral("CertificationStationsPalette"), m_paletteVisible);
    for (const char* name : {"EditCut", "EditCopy", "EditPaste"})
        am->DisableAction(QLatin1String(name));
    am->SetSuppressRefreshMenuBar(false);
}

void ctlDiagramEditor::ReleaseActions()
{
    clsActionMgr* am = m_actions;
    if (!am)
        return;
    am->ReleaseAllOwnership(Handle());
    for (const char* name : {"Certification", "Station", "Link"})
        am->HideAction(QLatin1String(name));
    am->DisableAction(QStringLiteral("CertificationStationsPalette"));
    am->DisableAction(QStringLiteral("CertificationLinkMode"));
    am->SetUnPressed(QStringLiteral("CertificationLinkMode"));
}

void ctlDiagramEditor::ShowActionStates(const QString& kind)
{
    clsActionMgr* am = m_actions;
    if (!am)
        return;
    am->SetPressedState(QStringLiteral("CertificationLinkMode"), m_mode != 0);
    am->SetVisible(QStringLiteral("Station"), kind == QLatin1String("Station"));
    am->SetVisible(QStringLiteral("Link"), kind == QLatin1String("Link"));
    const bool writable = !m_readOnly;
    if (kind == QLatin1String("Station")) {
        const DiagramStation* s = FindStation(m_selectedStation);
        const bool data = s && s->data;
        am->SetEnabled(QStringLiteral("StationRename"), writable);
        am->SetEnabled(QStringLiteral("StationDelete"), writable);
        am->SetEnabled(QStringLiteral("StationGeneric"), s && s->sid != QLatin1String("Target") && writable);
        am->SetPressedState(QStringLiteral("StationGeneric"), s && !s->data);
        am->SetEnabled(QStringLiteral("StationAddLocation"), writable);
        for (const char* name : {"StationAddTx", "StationAddRx", "StationAddAnt"})
            am->SetEnabled(QLatin1String(name), data && writable);
    } else if (kind == QLatin1String("Link")) {
        am->SetEnabled(QStringLiteral("LinkDelete"), writable);
        bool valid = false;
        if (m_selectedLine >= 0 && size_t(m_selectedLine) < m_lines.size()) {
            const DiagramLine& l = m_lines[size_t(m_selectedLine)];
            valid = m_selectedSecond ? l.link2Valid : l.link1Valid;
        }
        am->SetEnabled(QStringLiteral("LinkView"), valid);
    } else {
        am->SetEnabled(QStringLiteral("Certification"), true);
        am->SetEnabled(QStringLiteral("CertificationStationsPalette"), true);
        am->SetEnabled(QStringLiteral("CertificationLinkMode"), writable);
    }
}

qint64 ctlDiagramEditor::SelectedLinkId() const
{
    if (m_selectedLine < 0 || size_t(m_selectedLine) >= m_lines.size())
        return 0;
    const DiagramLine& l = m_lines[size_t(m_selectedLine)];
    return m_selectedSecond ? l.linkId2 : l.linkId1;
}

void ctlDiagramEditor::RebuildKeepingSelection()
{
    // The stored layout first, so that a rebuild from the database loses no move.
    if (m_layoutChanged)
        SaveDiagram();
    const qint64 link = SelectedLinkId();
    RecreateDiagram();
    for (size_t i = 0; link > 0 && i < m_lines.size(); ++i)
        if (m_lines[i].linkId1 == link || m_lines[i].linkId2 == link)
            HighlightLine(int(i), m_lines[i].linkId2 == link);
}

void ctlDiagramEditor::SwitchGeneric()
{
    DiagramStation* s = FindStation(m_selectedStation);
    if (!s || m_readOnly || s->sid == QLatin1String("Target"))
        return;
    const bool generic = s->data;
    if (generic && (s->txCount > 0 || s->rxCount > 0 || s->antCount > 0)) {
        Dialogs().MsgBox(QStringLiteral("This station has equipment."), vbInformation);
        return;
    }
    if (!generic) {
        // The station is a data station first, drawn so; then the user is told what goes.
        const qint64 id = s->stationId;
        if (!Store()->MakeDataStation(id))
            return;
        RebuildKeepingSelection();
        Dialogs().MsgBox(QStringLiteral("Any previously selected modes for this link will be deleted."), vbInformation);
        if (Store()->DeleteReceivedCouplings(id))
            RebuildKeepingSelection();
        return;
    }
    // The links it transmits go with a switch to generic; the tree drops their nodes.
    std::vector<qint64> gone;
    for (const DiagramLine& l : m_lines) {
        if (generic && l.txStationId == s->stationId)
            gone.push_back(l.linkId1);
        if (generic && l.rxStationId == s->stationId && l.linkId2 > 0)
            gone.push_back(l.linkId2);
    }
    if (!Store()->SetGeneric(s->stationId, generic))
        return;
    RebuildKeepingSelection();
    for (qint64 link : gone)
        emit LinkDeleted(QStringLiteral("LinkID = ") + QString::number(link));
}

void ctlDiagramEditor::OpenSelectedLink(bool view)
{
    const qint64 link = SelectedLinkId();
    if (link <= 0)
        return;
    LinkEditorDialogs* dialogs = InstalledLinkEditorDialogs();
    if (!dialogs) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorDialogs"));
        return;
    }
    LinkEditorDialogs::Context c;
    c.connection = m_connection;
    c.dd = m_dd;
    c.actionMgr = m_actions;
    c.certificationSqlKey = m_certKey;
    // The palette floats over everything; it steps aside while the link's window is open.
    const bool palette = m_palette && m_palette->isVisible();
    if (m_palette)
        m_palette->hide();
    if (view) {
        dialogs->ViewModes(c, m_toaSqlKey, link);
    } else {
        // While the window is up, each of its stores redraws the diagram behind it.
        QList<QMetaObject::Connection> redraws;
        if (LinkEditorEvents* events = dialogs->Events()) {
            redraws << connect(events, &LinkEditorEvents::LinkModesSaved, this, [this] { RebuildKeepingSelection(); });
            redraws << connect(events, &LinkEditorEvents::RadioServiceOrStationClassesSaved, this,
                               [this] { RebuildKeepingSelection(); });
        }
        dialogs->EditLink(c, link, 0);
        for (const QMetaObject::Connection& r : redraws)
            disconnect(r);
    }
    if (m_palette)
        m_palette->setVisible(palette);
    if (!m_frequencyList->isHidden())
        m_frequencyList->Refresh();
    if (view)
        return;
    RebuildKeepingSelection();
    emit LinkModified(QStringLiteral("LinkID = ") + QString::number(link));
}
