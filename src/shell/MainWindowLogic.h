#pragma once
// The main window's rules that need no window: the action states without document windows, the
// role-dependent visibility, the actions it adds at start-up, the role each gated command needs,
// and the geometry of the status bar.
#include "platform/db/Connection.h"

#include <QString>

class clsAccessRights;
class clsActionMgr;

namespace MainWindowLogic {

// The no-document action set (documentsOpen False), and in every case "Maintenance" and
// "ToolsTOA" enabled exactly when no document window is open. rights may be null (before login).
void UpdateNoDocumentActions(clsActionMgr& mgr, bool documentsOpen, const clsAccessRights* rights,
                             bool allowTestCases);
// Visibility by role after the login.
void ApplyRoleVisibility(clsActionMgr& mgr, const clsAccessRights& rights, bool allowTestCases);
// In a document window, which shows the actions it uses: hides those of roles the user lacks
// (all of them before a login) and the dictionary refresh, which never shows.
void HideActionsOfOtherRoles(clsActionMgr& mgr, const clsAccessRights* rights);
// "Status", "HiClassification" (owned by the main window) and the three broadcasts;
// "StationGeneric" toggleable; the users of "TBMain" and of DD_Dsp_Action_Form.
void AddMainWindowActions(clsActionMgr& mgr, qint64 mainWindowHandle, const ConnectionPtr& dictionary);

// The role a command needs ("Certifier", "ReviewEngineer"), or "" for a free command.
QString RequiredRole(const QString& actionName);
// A menu caption as a sentence names it: without its access key marks ("&&" stays one "&") and
// without a trailing "...".
QString PlainCaption(const QString& caption);
// A caption without its access key: its "&" mark dropped, a literal "&&" kept.
QString WithoutAccessKey(const QString& caption);
// A text shown in a menu as it stands: each "&" doubled, so that none is taken for an access key.
QString LiteralMenuText(const QString& text);
// The refusal shown when the user lacks the role; the command as the user knows it.
QString RoleRefusal(const QString& command, const QString& role);

// The record kind of the menu a command on a record sits in ("Certification", "Transmitter",
// "Receiver", "Antenna", "Location"): the command acts on the record of that kind the selection
// belongs to, whichever node below it is selected. "" for a command of no such menu.
QString RecordMenuOf(const QString& actionName);

// The entity that shows the antenna of the key: "Aperture" for type code "01", "Linear" for "40",
// "PhasedArray" for any other; "" unless exactly one antenna has the key.
QString AntennaEntityOf(const ConnectionPtr& connection, const QString& sqlKey);

// Converts old radar-type codes of the transmitter modulations of the certification named by the
// SqlKey ("CertificationID = n"): for radar rows with spread spectrum of type 2 or 4, RadarType 2
// becomes 3 and 1 becomes 4. Nothing for any other key. Returns the number of rows changed.
int ConvertRadarTypes(const ConnectionPtr& connection, const QString& certificationSqlKey);

// Status bar boxes in twips.
struct StatusBarGeometry {
    int height = 0;      // of the bar
    int boxHeight = 0;
    int statusLeft = 60, statusWidth = 0;
    int securityLeft = 0, securityWidth = 0;
};
StatusBarGeometry LayoutStatusBar(int barWidthTwips, double statusFontPoints);

}  // namespace MainWindowLogic
