/*
 * Works out what the main window shows and allows: the state of its actions, the role a command
 * needs, the record kind it acts on, caption texts and the status bar boxes. The action state
 * lives in the clsActionMgr passed in and is changed by action name. AddMainWindowActions
 * registers actions and their users, and UpdateNoDocumentActions resets them when no document is
 * open, handing over to ApplyRoleVisibility once rights are known. HideActionsOfOtherRoles is the
 * counterpart for document windows. The two database functions put a key into SQL only after
 * clsDD_Dsp::RebuildKeyText has rebuilt it.
 */
#include "shell/MainWindowLogic.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace MainWindowLogic {

QString AntennaEntityOf(const ConnectionPtr& connection, const QString& sqlKey)
{
    // The rebuilt text, not the caller's, goes after "where"; a key that yields no value is never
    // queried.
    const std::optional<QString> key = clsDD_Dsp::RebuildKeyText(sqlKey);
    if (!key || !connection)
        return QString();
    try {
        RecordsetPtr rs = ddrs::OpenReadOnly(connection, QStringLiteral("select AntType from Antenna where ") + *key);
        QString entity;
        // No row or several rows leave the entity empty, since one key must name one antenna
        // before its type can choose a window.
        if (rs && rs->RecordCount() == 1) {
            const QString type = ddrs::TextIfAny(rs, QStringLiteral("AntType"));
            entity = type == QLatin1String("01")   ? QStringLiteral("Aperture")
                     : type == QLatin1String("40") ? QStringLiteral("Linear")
                                                   : QStringLiteral("PhasedArray");
        }
        ddrs::Close(rs);
        return entity;
    } catch (const std::exception&) {
        // A database error gives the same "" as an antenna that was not found, so callers cannot
        // tell the two apart.
        return QString();
    }
}

void UpdateNoDocumentActions(clsActionMgr& mgr, bool documentsOpen, const clsAccessRights* rights,
                             bool allowTestCases)
{
    if (!documentsOpen) {
        // Runs before the single changes below, so that they have the last word over whatever it
        // sets for the main window.
        mgr.ConfigActionsForUser(QStringLiteral("MDIFrmMain"));
        for (const char* name : {"EditCut", "EditCopy", "EditPaste", "FileClose", "FileCloseAll", "FileSave",
                                 "FileExport", "FileClone", "FileDelete", "FilePrint", "FileCompliance"})
            mgr.DisableAction(QLatin1String(name));
        // A document window's own commands act on such a window; with none open they do nothing.
        for (const char* form : {"frmQuery", "frmTreeView"})
            mgr.DisableActionsOnlyOf(QLatin1String(form));
        mgr.HideAction(QStringLiteral("Window"));
        if (rights) {
            ApplyRoleVisibility(mgr, *rights, allowTestCases);
        } else {
            // Before the login: no role is known yet.
            mgr.HideAction(QStringLiteral("MaintenanceRefreshDictionary"));
            // The test case commands follow the flag and not a role, so they are settled even
            // before the login.
            for (const char* name : {"FileNewTestCase", "FileOpenTestCase", "FileOpenScript"})
                mgr.SetVisible(QLatin1String(name), allowTestCases);
        }
        mgr.RefreshMenuBar();
    }
    // These two run in both cases; with a document open they are all this function does.
    mgr.SetEnabled(QStringLiteral("Maintenance"), !documentsOpen);
    mgr.SetEnabled(QStringLiteral("ToolsTOA"), !documentsOpen);
}

// Sets each role action both ways, shown or hidden, so a later call with other rights undoes the
// earlier one. The dictionary refresh is hidden whatever the role.
void ApplyRoleVisibility(clsActionMgr& mgr, const clsAccessRights& rights, bool allowTestCases)
{
    mgr.HideAction(QStringLiteral("MaintenanceRefreshDictionary"));
    mgr.SetVisible(QStringLiteral("MaintenanceSyncComplianceChecks"), rights.IsCertifier());
    mgr.SetVisible(QStringLiteral("FileNewPolicy"), rights.IsReviewEngineer());
    mgr.SetVisible(QStringLiteral("FileNewRecommendation"), rights.IsReviewEngineer());
    mgr.SetVisible(QStringLiteral("FileNewAntennaType"), rights.IsCertifier());
    mgr.SetVisible(QStringLiteral("FileNewAntennaScanType"), rights.IsCertifier());
    for (const char* name : {"FileNewTestCase", "FileOpenTestCase", "FileOpenScript"})
        mgr.SetVisible(QLatin1String(name), allowTestCases);
}

// Only ever hides. An action this window does not use therefore stays hidden even when the user
// has the role, which SetVisible with true would break.
void HideActionsOfOtherRoles(clsActionMgr& mgr, const clsAccessRights* rights)
{
    mgr.HideAction(QStringLiteral("MaintenanceRefreshDictionary"));
    // Null rights make both flags false, so all five role actions are hidden before a login.
    const bool certifier = rights && rights->IsCertifier();
    const bool reviewer = rights && rights->IsReviewEngineer();
    for (const char* name : {"MaintenanceSyncComplianceChecks", "FileNewAntennaType", "FileNewAntennaScanType"})
        if (!certifier)
            mgr.HideAction(QLatin1String(name));
    for (const char* name : {"FileNewPolicy", "FileNewRecommendation"})
        if (!reviewer)
            mgr.HideAction(QLatin1String(name));
}

void AddMainWindowActions(clsActionMgr& mgr, qint64 mainWindowHandle, const ConnectionPtr& dictionary)
{
    // These actions have no visible menu item but are enabled, so they can be used from code.
    for (const char* name : {"Status", "HiClassification", "BroadcastSelectedEntityChange",
                             "BroadcastLogicalRecordRenamed", "BroadcastPreferencesChange"}) {
        clsAction a;
        a.Name = QLatin1String(name);
        a.Visible = false;
        a.Enabled = true;
        a.Toggleable = false;
        mgr.AddAction(a);
    }
    mgr.TakeOwnership(QStringLiteral("Status"), mainWindowHandle);
    mgr.TakeOwnership(QStringLiteral("HiClassification"), mainWindowHandle);
    // The action may be absent from the manager, so it is looked up before it is changed; the same
    // holds for "TBMain".
    if (mgr.GetAction(QStringLiteral("StationGeneric")))
        mgr.SetToggleable(QStringLiteral("StationGeneric"));
    if (mgr.GetAction(QStringLiteral("TBMain")))
        for (const char* user : {"MDIFrmMain", "frmTreeView", "frmQuery"})
            mgr.AddUser(QStringLiteral("TBMain"), QLatin1String(user));
    // Without a dictionary the fixed actions above are still registered; only the users listed in
    // the table are left out.
    if (!dictionary)
        return;
    // The brackets keep User from being read as a keyword.
    RecordsetPtr rs = dictionary->Execute(QStringLiteral("SELECT ActionName, FormName, [User] FROM DD_Dsp_Action_Form"));
    while (!rs->IsEOF()) {
        const Variant user = rs->Fields(QStringLiteral("User")).Value();
        // A Null flag counts as no. It is tested first so that CBool never receives a Null.
        if (!IsNull(user) && CBool(user)) {
            const QString action = CStr(modAdoUtilities::FieldValueNullToDefault(rs->Fields(QStringLiteral("ActionName")), false));
            const QString form = CStr(modAdoUtilities::FieldValueNullToDefault(rs->Fields(QStringLiteral("FormName")), false));
            mgr.AddUser(action, form);
        }
        // Stands outside the condition: a row that is passed over must still advance, or the loop
        // would never end.
        rs->MoveNext();
    }
    modAdoUtilities::ReleaseRecordset(rs);
}

// Names the same five actions that ApplyRoleVisibility and HideActionsOfOtherRoles gate, with the
// same roles; a newly gated command has to be added in all three.
QString RequiredRole(const QString& actionName)
{
    if (actionName == QLatin1String("FileNewPolicy") || actionName == QLatin1String("FileNewRecommendation"))
        return clsAccessRights::ReviewEngineer();
    if (actionName == QLatin1String("FileNewAntennaType") || actionName == QLatin1String("FileNewAntennaScanType") ||
        actionName == QLatin1String("MaintenanceSyncComplianceChecks"))
        return clsAccessRights::Certifier();
    return {};
}

QString RecordMenuOf(const QString& actionName)
{
    // The commands of these menus that the main window runs on a record; the menus' other
    // commands are the tree window's own.
    static const QHash<QString, QString> menus{
        {"CertificationCompliance", "Certification"},  {"CertificationShowOnMap", "Certification"},
        {"CertificationShowSimilarVersions", "Certification"},
        {"TransmitterShowUsingCerts", "Transmitter"},   {"TransmitterShowSimilarVersions", "Transmitter"},
        {"TransmitterClone", "Transmitter"},            {"ReceiverShowUsingCerts", "Receiver"},
        {"ReceiverShowSimilarVersions", "Receiver"},    {"ReceiverClone", "Receiver"},
        {"AntennaShowUsingCerts", "Antenna"},           {"AntennaShowSimilarVersions", "Antenna"},
        {"AntennaClone", "Antenna"},                    {"LocationEditOnMap", "Location"},
        {"LocationShowUsingCerts", "Location"},         {"LocationShowSimilarVersions", "Location"},
        {"LocationClone", "Location"}};
    // The name must match exactly, case included. "LocationClone" gives "Location"; a name not in
    // the table gives an empty string.
    return menus.value(actionName);
}

// Any role other than Certifier is worded as a Review Engineer, so call it only with a role that
// RequiredRole returned and not with "".
QString RoleRefusal(const QString& command, const QString& role)
{
    const QString who = role == clsAccessRights::Certifier() ? QStringLiteral("a Certifier")
                                                             : QStringLiteral("a Review Engineer");
    return QStringLiteral("Only ") + who + QStringLiteral(" may use the command \"") + command +
           QStringLiteral("\". Log in with that role to use it.");
}

int ConvertRadarTypes(const ConnectionPtr& connection, const QString& certificationSqlKey)
{
    // Only a certification's own key is put into SQL: one part, its CertificationID.
    const std::optional<QString> key = clsDD_Dsp::RebuildKeyText(certificationSqlKey);
    // The first word must be the field name and there must be no second field: "CertificationID =
    // 12" passes, while a key with a further "and" part returns 0 before any SQL runs.
    if (!key || key->section(QLatin1Char(' '), 0, 0) != QLatin1String("CertificationID") ||
        clsDD_Dsp::ExtractFieldNameFromSqlKey(*key, 2) != QString())
        return 0;
    const QString& certificationKey = *key;
    int changed = 0;
    RecordsetPtr stations = connection->Execute(QStringLiteral("select StationID from Stations where ") + certificationKey);
    for (; !stations->IsEOF(); stations->MoveNext()) {
        const Variant stationId = stations->Fields(0).Value();
        // The path goes from the certification's stations to their transmitters; the update below
        // then reaches the modulations through TxFreq and TxEmDes.
        RecordsetPtr txs = connection->Execute(
            QStringLiteral("SELECT Transmitter.TxID FROM Transmitter INNER JOIN StationTransmitter ON "
                           "Transmitter.TxID = StationTransmitter.TxID WHERE StationTransmitter.StationID = ") +
            modAdoUtilities::SqlLiteral(stationId));
        for (; !txs->IsEOF(); txs->MoveNext()) {
            const QString tx = modAdoUtilities::SqlLiteral(txs->Fields(0).Value());
            // Each modulation row of the transmitter; a Null or non-numeric type never qualifies.
            for (const auto& [from, to] : {std::pair{2, 3}, std::pair{1, 4}}) {
                long n = 0;
                // The new values 3 and 4 are never source values, so the two updates cannot feed
                // each other. A transmitter shared by two stations is visited twice, but the
                // second visit finds nothing left to change and the count stays right.
                connection->Execute(
                    QStringLiteral("UPDATE TxModulations SET RadarType = ") + QString::number(to) +
                        QStringLiteral(" WHERE RadarType = ") + QString::number(from) +
                        QStringLiteral(" AND TxRadarComm = 'R' AND TxSpreadSpectrum = True"
                                       " AND SpreadSpecType IN (2, 4) AND TxEmDesID IN (SELECT TxEmDes.TxEmDesID FROM"
                                       " TxEmDes INNER JOIN TxFreq ON TxEmDes.TxFreqID = TxFreq.TxFreqID WHERE"
                                       " TxFreq.TxID = ") + tx + QLatin1Char(')'),
                    &n);
                changed += int(n);
            }
        }
    }
    return changed;
}

StatusBarGeometry LayoutStatusBar(int barWidthTwips, double statusFontPoints)
{
    StatusBarGeometry g;
    // Scales linearly from 660 twips at 9 points: 12 points give 880. The box loses 60 twips above
    // and below, so 660 leaves 540.
    g.height = int(std::lround(statusFontPoints * 660.0 / 9.0));
    g.boxHeight = std::max(0, int(std::lround(double(g.height) - 60 - 60)));
    g.statusLeft = 60;
    // A third of the bar, capped at 5200: a bar of 12000 gives 4000, and the cap takes over above
    // 15600.
    g.statusWidth = std::min(barWidthTwips / 3, 5200);
    g.securityLeft = g.statusLeft + g.statusWidth + 120;
    // With a bar of 12000 the second box starts at 60 + 4000 + 120 = 4180 and is 12000 - 4180 - 60
    // = 7760 wide. A very narrow bar would give a negative width, hence the floor of 0.
    g.securityWidth = std::max(0, barWidthTwips - g.securityLeft - 60);
    return g;
}

QString PlainCaption(const QString& caption)
{
    QString plain;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A doubled mark yields one "&" and the index moves past the second; a single mark is
            // dropped. "Cut && &Paste..." becomes "Cut & Paste".
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    // Trimmed before the dots are removed, as trailing blanks would hide them, and again
    // afterwards for captions like "Open ...".
    plain = plain.trimmed();
    while (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    return plain.trimmed();
}

// The result is still menu text, unlike that of PlainCaption: "Cut && &Paste" becomes "Cut &&
// Paste", with the pair and any dots kept.
QString WithoutAccessKey(const QString& caption)
{
    QString plain;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size() && caption[i + 1] != QLatin1Char('&'))
            continue;
        plain += caption[i];
        // Copies the pair as a whole. Otherwise the second "&" of "&&File" would be taken for the
        // access key mark of "F" and lost.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            plain += caption[++i];
    }
    return plain;
}

QString LiteralMenuText(const QString& text)
{
    // A copy, because replace changes the string it is called on. "Q&A" becomes "Q&&A".
    QString literal = text;
    return literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace MainWindowLogic
