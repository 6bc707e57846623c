// The commands that shape a certification from its tree: new stations and repeaters, links
// between its stations, the link editor's windows and the links summary.
#include <QApplication>

#include "certification/LinkEditorDialogs.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmDisplayTableView.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "tree/TreeCommands.h"
#include "tree/TreeDelete.h"
#include "tree/TreeExistingStation.h"
#include "tree/TreeStructure.h"
#include "tree/ui/frmTreeView.h"
#include "platform/core/MissingService.h"
#include "platform/db/DbError.h"

namespace {

qint64 KeyOf(const QString& sqlKey)
{
    const Variant v = clsDD_Dsp::ExtractValueFromSqlKey(sqlKey, 1);
    return IsNumeric(v) ? qint64(CDbl(v)) : 0;
}

LinkEditorDialogs::Context LinkEditorContext(frmTreeView& w, const QString& certificationSqlKey)
{
    LinkEditorDialogs::Context c;
    c.connection = w.Connection();
    c.dd = w.DD_Dsp();
    c.actionMgr = w.ActionMgr();
    c.accessRights = w.AccessRights();
    c.certificationSqlKey = certificationSqlKey;
    c.allowTopSecret = w.RecordEditor() && w.RecordEditor()->AllowTopSecret();
    return c;
}

}  // namespace

int frmTreeView::CertificationNode() const
{
    return FindNodeByEntity(QStringLiteral("Certification"));
}

// The certification's current table of allocation; "" after the dictionary's own message.
QString frmTreeView::CertificationToaSqlKey(int cert)
{
    const Variant coordination = ddrs::Scalar(m_Connection, QStringLiteral("select CoordinationID from Certification where ") +
                                                                GetNodeSqlKey(cert));
    const QString key = m_DD_Dsp->LatestToaSqlKey(coordination);
    return key == clsDD_Dsp::NoToaFound() ? QString() : key;
}

bool frmTreeView::MayShapeCertification(int cert, const QString& entity)
{
    QString refusal;
    if (TreeDelete::MayChange(*m_DD_Dsp, m_Connection, m_AccessRights, entity, QStringLiteral("Certification"),
                              GetNodeSqlKey(cert), refusal))
        return true;
    Dialogs().MsgBox(refusal, vbExclamation);
    return false;
}

void frmTreeView::AddStation(bool repeater)
{
    const int cert = CertificationNode();
    if (!IsValidNode(cert) || !m_DD_Dsp)
        return;
    const QString certKey = GetNodeSqlKey(cert);
    const qint64 certId = KeyOf(certKey);
    QString stationType;
    if (repeater) {
        if (TreeStructure::TrunkingIdOf(m_Connection, certId) == 0 &&
            Dialogs().MsgBox(
                QStringLiteral("Convert this Certification into a Trunking System (add a Trunking Information node)?"),
                vbQuestion | vbYesNo) != vbYes)
            return;
        stationType = QStringLiteral("Land");
    } else {
        const QString toa = CertificationToaSqlKey(cert);
        if (toa.isEmpty())
            return;
        frmGridEditor picker(this);
        picker.SetMemoryMode(false);
        picker.SetDD_Dsp(m_DD_Dsp);
        picker.SetConnection(m_Connection);
        picker.SetAccessRights(m_AccessRights);
        picker.SetActionMgr(m_ActionMgr);
        picker.SetConfigName(QStringLiteral("StationTypePickList"));
        picker.SetAllowTopSecret(false);
        picker.SetMinimumRows(0);
        picker.SetFilter(toa);
        picker.Setup();
        Dialogs().RunModal(&picker);
        if (picker.Canceled() || picker.SelectedSqlKey().isEmpty())
            return;
        stationType = CStr(clsDD_Dsp::ExtractValueFromSqlKeyByName(picker.SelectedSqlKey(), QStringLiteral("StationType")));
        if (stationType.isEmpty())
            return;
    }
    const QString base = repeater ? QStringLiteral("Repeater") : TreeStructure::StationNameOfType(stationType);
    const TreeCommands::StationPlace place = TreeCommands::FindFreeStationPosition(m_Connection, certId, base);
    if (CurrentRow() != cert)
        SelectNode(cert, -1);
    if (!MayShapeCertification(cert, QStringLiteral("Station")))
        return;
    const bool data = TreeStructure::StationCarriesEquipment(stationType, repeater);
    const QString values = QStringList{stationType, place.name, data ? QStringLiteral("True") : QStringLiteral("False"),
                                       QString::number(place.top), QString::number(place.left)}
                               .join(QLatin1Char('|'));
    qint64 trunkingId = 0;
    std::function<void()> countRepeater;
    if (repeater)
        countRepeater = [&] { TreeStructure::CountRepeater(*m_DD_Dsp, m_Connection, certId, trunkingId); };
    // Stations stand under the certification's Diagram node, as they do when the tree is loaded.
    const int diagram = FindNodeByEntity(QStringLiteral("Diagram"));
    const int node = AddChildNode(IsValidNode(diagram) ? diagram : cert, QStringLiteral("Station"), QString(),
                                  QStringLiteral("SID|Name|Data|Top|Left"), values, true, true, 99, countRepeater);
    if (node < 0)
        return;
    if (trunkingId > 0) {
        AddChildNode(cert, QStringLiteral("Trunking Information"), QStringLiteral("TrunkingID = ") + QString::number(trunkingId),
                     QString(), QString(), false, false, 99);
        SelectNode(FindNode(QStringLiteral("Station"), GetNodeSqlKey(node)), -1);
    }
}

void frmTreeView::AddLink()
{
    const int cert = CertificationNode();
    if (!IsValidNode(cert) || !m_DD_Dsp)
        return;
    const QString toa = CertificationToaSqlKey(cert);
    if (toa.isEmpty())
        return;
    if (!MayShapeCertification(cert, QStringLiteral("Link")))
        return;
    qint64 tx = 0;
    qint64 rx = 0;
    try {
        TreeStructure::OfferTable offer(m_Connection, KeyOf(GetNodeSqlKey(cert)), KeyOf(toa));
        if (offer.Count() == 0) {
            Dialogs().MsgBox(offer.Allowed() == 0
                                 ? QStringLiteral("No link can be created: the table of allocation allows no link "
                                                  "between the station types of this certification's stations.")
                                 : QStringLiteral("All possible links have already been created."),
                             vbInformation);
            return;
        }
        frmDisplayTableView list(this);
        list.SetConnection(m_Connection);
        list.SetDD_Dsp(m_DD_Dsp);
        list.SetTitle(QStringLiteral("Select Link"));
        list.SetListView(QStringLiteral("AvailableLink"));
        list.SetTableName(TreeStructure::OfferTable::Name());
        list.SetPickMode(true);
        list.Setup();
        Dialogs().RunModal(&list);
        RecordsetPtr chosen = list.DataRecord();
        if (!list.Canceled() && chosen && !ddrs::AtEnd(chosen)) {
            tx = qint64(CDbl(ddrs::Value(chosen, QStringLiteral("TxStationID"))));
            rx = qint64(CDbl(ddrs::Value(chosen, QStringLiteral("RxStationID"))));
        }
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The links could not be listed.\r\n\r\n") + db::ReasonOf(e),
                         vbExclamation);
        return;
    }
    if (tx < 1 || rx < 1)
        return;
    // The line and link rows, the node's timestamp and its status row are kept or lost together.
    m_Connection->BeginTrans();
    qint64 link = 0;
    const int links = FindNodeByEntity(QStringLiteral("Links"));
    try {
        link = TreeStructure::AddLinkRows(*m_DD_Dsp, m_Connection, tx, rx);
        // Without a Links node to show it, the certification is stamped here.
        if (!IsValidNode(links) &&
            !m_DD_Dsp->UpdateTimestamp(QStringLiteral("Certification"), GetNodeSqlKey(cert), Variant(), true))
            throw std::runtime_error("The timestamp was not updated.");
    } catch (const std::exception& e) {
        m_Connection->RollbackTrans();
        Dialogs().MsgBox(QStringLiteral("The link was not added; nothing was changed.\r\n\r\n") +
                             db::ReasonOf(e),
                         vbExclamation);
        return;
    }
    const int node = IsValidNode(links) ? AddChildNode(links, QStringLiteral("Link"),
                                                       QStringLiteral("LinkID = ") + QString::number(link), QString(),
                                                       QString(), false, false, 99)
                                        : -1;
    if (node < 0 && IsValidNode(links)) {
        m_Connection->RollbackTrans();
        return;
    }
    m_Connection->CommitTrans();
}

bool frmTreeView::LinkEditorAvailable()
{
    if (InstalledLinkEditorDialogs())
        return true;
    MissingService::Report(QStringLiteral("InstalledLinkEditorDialogs"));
    return false;
}

void frmTreeView::EditLink()
{
    const int row = CurrentRow();
    if (!IsValidNode(row) || !LinkEditorAvailable())
        return;
    // A node below a link (its coupling, the link equipment, a selected mode) opens the link it
    // hangs under, on the coupling above it; a node's own key never stands for a link's.
    const int linkNode = EnclosingNode(row, QStringLiteral("Link"));
    if (!IsValidNode(linkNode))
        return;
    const int couplingNode = EnclosingNode(row, QStringLiteral("Coupling"));
    const qint64 link = KeyOf(GetNodeSqlKey(linkNode));
    const qint64 couplingId = couplingNode > linkNode ? KeyOf(GetNodeSqlKey(couplingNode)) : 0;
    const QString entity = GetNodeEntity(row), key = GetNodeSqlKey(row), path = NodePath(row);
    InstalledLinkEditorDialogs()->EditLink(LinkEditorContext(*this, GetNodeLogicalRecordSqlKey(row)), link, couplingId);
    // The link's branch is built again: the node the command started from is found anew.
    DiagramLinkModified(GetNodeSqlKey(linkNode));
    const int again = FindNodeByPath(entity, key, path);
    SelectNode(IsValidNode(again) ? again : EnclosingNode(CurrentRow(), QStringLiteral("Link")), -1);
    m_grdTree->setFocus();
}

void frmTreeView::ViewLink()
{
    const int row = EnclosingNode(CurrentRow(), QStringLiteral("Link"));
    if (!IsValidNode(row) || !LinkEditorAvailable())
        return;
    const int cert = CertificationNode();
    const QString toa = IsValidNode(cert) ? CertificationToaSqlKey(cert) : QString();
    if (toa.isEmpty())
        return;
    InstalledLinkEditorDialogs()->ViewModes(LinkEditorContext(*this, GetNodeLogicalRecordSqlKey(row)), toa, KeyOf(GetNodeSqlKey(row)));
}

void frmTreeView::DeleteLink()
{
    // The link goes, whichever of its nodes is current.
    const int row = EnclosingNode(CurrentRow(), QStringLiteral("Link"));
    if (!IsValidNode(row))
        return;
    if (Dialogs().MsgBox(QStringLiteral("Are you sure you want to delete this link?"), vbQuestion | vbYesNo) == vbYes)
        DeleteNode(row, false);
    else
        Dialogs().MsgBox(QStringLiteral("Link will not be deleted."), vbInformation);
}

void frmTreeView::ShowLinksSummary()
{
    if (!CheckLinksComplete() || !LinkEditorAvailable())
        return;
    const int cert = CertificationNode();
    InstalledLinkEditorDialogs()->ShowSummary(LinkEditorContext(*this, GetNodeSqlKey(cert)));
}

void frmTreeView::AddExistingStation()
{
    const int cert = CertificationNode();
    if (!IsValidNode(cert) || !m_DD_Dsp)
        return;
    // Approval and rights are told as such, before the list is built.
    if (!MayShapeCertification(cert, QStringLiteral("Station")))
        return;
    QString chosen;
    try {
        TreeExistingStation::PlatformTable platforms(m_Connection);
        RecordsetPtr rows = platforms.Rows();
        frmGridEditor picker(this);
        picker.SetMemoryMode(false);
        picker.SetConnection(m_Connection);
        picker.SetDD_Dsp(m_DD_Dsp);
        picker.SetAccessRights(m_AccessRights);
        picker.SetConfigName(QStringLiteral("PlatformPickList"));
        picker.SetDataRecord(rows);
        picker.Setup();
        Dialogs().RunModal(&picker);
        if (!picker.Canceled())
            chosen = picker.SelectedSqlKey();
        ddrs::Close(rows);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The stations could not be listed.\r\n\r\n") + db::ReasonOf(e),
                         vbExclamation);
        return;
    }
    const qint64 station = KeyOf(chosen);
    if (station < 1)
        return;
    const Variant certId = ddrs::Scalar(m_Connection, QStringLiteral("select CertificationID from Stations where StationID = ") +
                                                          QString::number(station));
    if (!IsNumeric(certId))
        return;
    // The copy goes through the tree's own paste, which checks the text like any other.
    if (!SetNodeClipboardText(TreeExistingStation::NodeText(station, qint64(CDbl(certId)))))
        return;
    // The Diagram node shows the same record as the certification.
    const int diagram = FindNodeByEntity(QStringLiteral("Diagram"));
    const int target = IsValidNode(diagram) ? diagram : CertificationNode();
    m_grdTree->setFocus();
    if (IsPasteable(target)) {
        Paste(target);
        return;
    }
    const QString conflicts = TreeCommands::CheckStationVersionConflicts(
        *m_DD_Dsp, m_Connection, GetNodeLogicalRecordSqlKey(target), QStringLiteral("StationID = ") + QString::number(station));
    Dialogs().MsgBox(conflicts.isEmpty() ? QStringLiteral("The selected Station cannot be added to this Certification.")
                                         : TreeExistingStation::ConflictWarning(conflicts),
                     vbExclamation | vbOKOnly);
}
