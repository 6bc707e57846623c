#pragma once
// The link editor's windows as the record tree and the diagram open them: Link Information (shown
// only when it is ready), View Link and the links summary.
#include "certification/LinkEditorDialogs.h"
#include "certification/LinkEditorEvents.h"

#include <functional>

class frmUnitsConverter;

class LinkEditorWindows : public LinkEditorDialogs
{
public:
    // converter: the program's units converter, asked for at each opening (may give nullptr).
    explicit LinkEditorWindows(std::function<frmUnitsConverter*()> converter = {});

    bool EditLink(const Context& c, qint64 linkId, qint64 couplingId) override;
    bool ViewModes(const Context& c, const QString& toaSqlKey, qint64 linkId) override;
    bool ShowSummary(const Context& c) override;

    // Tells while a Link Information window is up what it stored.
    LinkEditorEvents* Events() override { return &m_events; }

    // Installs the program's instance, with the converter of the main window now installing it.
    static void Install(std::function<frmUnitsConverter*()> converter);

private:
    std::function<frmUnitsConverter*()> m_converter;
    LinkEditorEvents m_events;
};
