// The record tree's replacement of a station's equipment: the node's transmitter, receiver or
// antenna is replaced by another in its certification through the dialog the program installs.
#include "tree/ui/EquipmentReplaceOpener.h"
#include "tree/ui/frmTreeView.h"

#include "editors/ui/ctlRecordEditor.h"
#include "platform/core/MissingService.h"

void frmTreeView::ReplaceNodeEquipment(int row)
{
    if (!IsValidNode(row))
        return;
    const EquipmentReplaceOpener::Opener& open = EquipmentReplaceOpener::Installed();
    if (!open) {
        MissingService::Report(QStringLiteral("EquipmentReplaceOpener::Installed"));
        return;
    }
    const int parent = GetParentNode(row);
    EquipmentReplaceOpener::Request request;
    request.parent = this;
    request.connection = Connection();
    request.dd = DD_Dsp();
    request.actions = ActionMgr();
    request.rights = AccessRights();
    request.logicalRecordName = GetNodeLogicalRecordName(row);
    request.logicalRecordSqlKey = GetNodeLogicalRecordSqlKey(row);
    if (IsValidNode(parent)) {
        request.parentRecordSqlKey = GetNodeSqlKey(parent);
        request.parentTableName = GetNodeTableName(parent);
        request.certificationSqlKey = GetNodeLogicalRecordSqlKey(parent);
    }
    if (open(request))
        return;
    // The tree is built again on the replaced equipment.
    if (RecordEditor())
        RecordEditor()->Clear();
    DeactivateForm();
    ActivateForm();
}
