#pragma once
// The link editor's three windows (edit a link, view its modes, the links summary) as the
// record tree and the certification diagram reach them. The program installs the link editor's
// implementation with SetLinkEditorDialogs when it starts (one missing is a programming error,
// see MissingService).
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
    // False when the window did not open.
    virtual bool EditLink(const Context& c, qint64 linkId, qint64 couplingId) = 0;
    virtual bool ViewModes(const Context& c, const QString& toaSqlKey, qint64 linkId) = 0;
    virtual bool ShowSummary(const Context& c) = 0;
    // What an open link information window tells: its stores. Nothing when there is none.
    virtual LinkEditorEvents* Events() { return nullptr; }
};

// The installed dialogs; nullptr only before the program installed them.
inline LinkEditorDialogs*& InstalledLinkEditorDialogs()
{
    static LinkEditorDialogs* installed = nullptr;
    return installed;
}
inline void SetLinkEditorDialogs(LinkEditorDialogs* dialogs)
{
    InstalledLinkEditorDialogs() = dialogs;
}
