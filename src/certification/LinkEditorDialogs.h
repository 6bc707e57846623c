#pragma once
// The link editor's three windows (edit a link, view its modes, the links summary) as the
// record tree and the certification diagram reach them. The link editor installs its own
// implementation with SetLinkEditorDialogs; until then every call says that it is missing.
#include <QString>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class clsActionMgr;
class clsAccessRights;
class LinkEditorEvents;

class LinkEditorDialogs
{
public:
    virtual ~LinkEditorDialogs() = default;
    struct Context {
        ConnectionPtr connection;
        clsDD_Dsp* dd = nullptr;
        clsActionMgr* actionMgr = nullptr;
        const clsAccessRights* accessRights = nullptr;
        QString certificationSqlKey;
        bool allowTopSecret = false;
    };
    // False when there is no link editor in this program (after saying so).
    virtual bool EditLink(const Context& c, qint64 linkId, qint64 couplingId) = 0;
    virtual bool ViewModes(const Context& c, const QString& toaSqlKey, qint64 linkId) = 0;
    virtual bool ShowSummary(const Context& c) = 0;
    // What an open link information window tells: its stores. Nothing when there is none.
    virtual LinkEditorEvents* Events() { return nullptr; }
};

// The installed dialogs, or nullptr while the program has no link editor.
inline LinkEditorDialogs*& InstalledLinkEditorDialogs()
{
    static LinkEditorDialogs* installed = nullptr;
    return installed;
}
inline void SetLinkEditorDialogs(LinkEditorDialogs* dialogs)
{
    InstalledLinkEditorDialogs() = dialogs;
}
