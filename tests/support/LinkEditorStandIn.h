#pragma once
// A link editor that records what the record tree or the diagram asks of it, installed for the
// lifetime of the object (the program installs the real one at start-up).
#include <QStringList>

#include "certification/LinkEditorDialogs.h"

class LinkEditorStandIn : public LinkEditorDialogs
{
public:
    LinkEditorStandIn() { SetLinkEditorDialogs(this); }
    ~LinkEditorStandIn() override
    {
        if (InstalledLinkEditorDialogs() == this)
            SetLinkEditorDialogs(nullptr);
    }
    LinkEditorStandIn(const LinkEditorStandIn&) = delete;
    LinkEditorStandIn& operator=(const LinkEditorStandIn&) = delete;

    bool EditLink(const Context& c, qint64 linkId, qint64 couplingId) override
    {
        calls << QStringLiteral("edit %1 %2").arg(linkId).arg(c.certificationSqlKey) +
                     (couplingId ? QStringLiteral(" coupling %1").arg(couplingId) : QString());
        return true;
    }
    bool ViewModes(const Context&, const QString& toa, qint64 linkId) override
    {
        calls << QStringLiteral("view %1 %2").arg(linkId).arg(toa.isEmpty() ? "-" : "toa");
        return true;
    }
    bool ShowSummary(const Context& c) override
    {
        calls << QStringLiteral("summary %1").arg(c.certificationSqlKey);
        return true;
    }
    QStringList calls;
};
