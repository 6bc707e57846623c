/*
 * Opens the link editor's windows for callers that know only the LinkEditorDialogs interface.
 * EditLink builds a Link Information window for each call, hands it the caller's context and
 * passes its save signals on through m_events, which outlives the window. The other two calls go
 * straight to their own windows.
 */
#include "certification/ui/LinkEditorWindows.h"

#include "certification/ui/frmLinkInfo.h"
#include "certification/ui/frmLinkSummary.h"
#include "certification/ui/frmModesGrid.h"
#include "platform/core/VbError.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"

#include <QApplication>

LinkEditorWindows::LinkEditorWindows(std::function<frmUnitsConverter*()> converter) : m_converter(std::move(converter))
{
}

bool LinkEditorWindows::EditLink(const Context& c, qint64 linkId, qint64 couplingId)
{
    // False means only that the connection or dictionary is missing. Once past this check the
    // result is true, even if the window was not ready or reading failed.
    if (!c.connection || !c.dd)
        return false;
    CWaitCursor wait;
    wait.SetCursor();
    frmLinkInfo window(Utilities::DialogOwner());
    window.SetConnection(c.connection);
    window.SetDD_Dsp(c.dd);
    window.SetActionMgr(c.actionMgr);
    window.SetLogicalRecordSqlKey(c.certificationSqlKey);
    window.SetLinkID(linkId);
    window.SetCouplingID(couplingId);
    window.SetAllowTopSecret(c.allowTopSecret);
    window.SetUnitsConverter(m_converter ? m_converter() : nullptr);
    // Listeners connect once to m_events and need not know the short-lived window. The relays are
    // made before Setup, so a signal sent from then on gets through, and they end when the window
    // is destroyed.
    QObject::connect(window.Events(), &LinkEditorEvents::LinkModesSaved, &m_events, &LinkEditorEvents::LinkModesSaved);
    QObject::connect(window.Events(), &LinkEditorEvents::RadioServiceOrStationClassesSaved, &m_events,
                     &LinkEditorEvents::RadioServiceOrStationClassesSaved);
    try {
        window.Setup();
        // The normal cursor returns before the modal loop starts, otherwise the user would work in
        // the window under a wait cursor.
        wait.Restore();
        if (window.Ready())
            Dialogs().RunModal(&window);
    } catch (const VbError& e) {
        // A link that cannot be read is not shown; the opener refreshes from the database.
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("The link could not be read.\r\n\r\n") + e.Description(), vbExclamation);
    }
    return true;
}

bool LinkEditorWindows::ViewModes(const Context& c, const QString& toaSqlKey, qint64 linkId)
{
    return frmModesGrid::ShowFor(c, toaSqlKey, linkId);
}

bool LinkEditorWindows::ShowSummary(const Context& c)
{
    return frmLinkSummary::ShowFor(c);
}

void LinkEditorWindows::Install(std::function<frmUnitsConverter*()> converter)
{
    // One instance for the program's life; each installation brings its own converter, so that
    // none of an earlier main window is asked.
    static LinkEditorWindows windows;
    // The static object is constructed only once, so a later call could not pass its converter
    // through the constructor and assigns it here.
    windows.m_converter = std::move(converter);
    SetLinkEditorDialogs(&windows);
}
