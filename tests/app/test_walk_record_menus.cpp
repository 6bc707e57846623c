// The walk of the record menus: each command of the Certification, Transmitter, Receiver, Antenna
// and Location menus, given with any node of a record selected, acts on that record (the window's
// certification from a station, a link or a selected mode; a transmitter from its frequency or
// its modulation), as it does from the record's own node, and never on the node's own row.
#include "ProgramWalk.h"

#include <QApplication>

#include "compliance/ui/frmCompliance.h"
#include "dictionary/clsDD_Dsp.h"
#include "map/ui/frmRuroDoz.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "records/ui/frmClone.h"
#include "records/ui/frmDeleteLogicalRecords.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ui/frmTreeView.h"

namespace {

// A record menu: the node entities that stand for its record, and its commands that open a
// window on the record.
struct RecordMenu {
    QStringList ownEntities;
    QStringList commands;
};

const QList<RecordMenu>& RecordMenus()
{
    static const QList<RecordMenu> menus{
        {{"Certification"},
         {"CertificationCompliance", "CertificationShowOnMap", "CertificationShowSimilarVersions",
          "CertificationDelete"}},
        {{"Transmitter"}, {"TransmitterShowUsingCerts", "TransmitterShowSimilarVersions", "TransmitterClone"}},
        {{"Receiver"}, {"ReceiverShowUsingCerts", "ReceiverShowSimilarVersions", "ReceiverClone"}},
        {{"Aperture", "Linear", "PhasedArray"},
         {"AntennaShowUsingCerts", "AntennaShowSimilarVersions", "AntennaClone"}},
        {{"Station Location", "Stage Location"},
         {"LocationEditOnMap", "LocationShowUsingCerts", "LocationShowSimilarVersions", "LocationClone"}},
    };
    return menus;
}

class WalkRecordMenus : public ProgramWalk
{
protected:
    void SetUp() override
    {
        ProgramWalk::SetUp();
        if (HasFatalFailure())
            return;
        // Each window a command opens says what it was opened on, and is left as Cancel leaves it.
        dialogs.OnModal("frmCompliance", [this](QObject* d) {
            auto* c = qobject_cast<frmCompliance*>(d);
            acted = "compliance " + c->LogicalRecordName() + " " + c->LogicalRecordSqlKey();
            c->cmdClose()->click();
            return ModalRejected;
        });
        dialogs.OnModal("frmClone", [this](QObject* d) {
            auto* c = qobject_cast<frmClone*>(d);
            acted = "clone " + c->LogicalRecordName() + " " + c->SourceSqlRecordId();
            c->NoButton()->click();
            return ModalRejected;
        });
        dialogs.OnModal("frmRuroDoz", [this](QObject* d) {
            auto* map = qobject_cast<frmRuroDoz*>(d);
            acted = "map " + map->LogicalRecordName() + " " + map->LogicalRecordSqlKey();
            map->cmdCancel()->click();
            return ModalRejected;
        });
        dialogs.OnModal("frmDeleteLogicalRecords", [this](QObject* d) {
            auto* del = qobject_cast<frmDeleteLogicalRecords*>(d);
            clsDD_Dsp* dd = window->DD_Dsp();
            const RecordsetPtr records = del->LogicalRecords();
            acted = "delete " + del->LogicalRecordName() + " " +
                    (records && !records->IsEOF()
                         ? dd->MakeSqlKey(dd->LogicalRecordToBaseTablename(del->LogicalRecordName()), records)
                         : QString());
            del->NoButton()->click();
            return ModalRejected;
        });
    }

    // Runs the command with the node selected: what its dialog or its query window was opened
    // on, "" when nothing opened. The tree window is the current one again afterwards.
    QString ActedOn(frmTreeView* view, int row, const QString& action)
    {
        acted.clear();
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        window->ActionMgr()->DoClick(action);
        QApplication::processEvents();
        ManagedForm* now = window->FormMgr()->CurrentForm();
        if (now && now != view && now->FormName() == QLatin1String("frmQuery")) {
            acted = "query " + now->QueryName();
            window->FormMgr()->CloseForm(now, true);
        }
        if (window->FormMgr()->CurrentForm() != view)
            window->FormMgr()->ActivateForm(view);
        return acted;
    }

    // One node of each kind in the whole tree, the root first.
    static QList<QPair<QString, QString>> NodeKinds(frmTreeView* view)
    {
        view->ExpandSubtree(0);
        QList<QPair<QString, QString>> kinds;
        QStringList seen;
        for (int row = 0; view->IsValidNode(row); ++row) {
            const QString entity = view->GetNodeEntity(row);
            if (entity.isEmpty() || seen.contains(entity))
                continue;
            seen << entity;
            kinds.append({entity, view->GetNodeSqlKey(row)});
        }
        return kinds;
    }

    // The node itself or the nearest node above it that stands for a record of the menu.
    static int OwnNode(frmTreeView* view, int row, const RecordMenu& menu)
    {
        for (; view->IsValidNode(row); row = view->GetParentNode(row))
            if (menu.ownEntities.contains(view->GetNodeEntity(row)))
                return row;
        return -1;
    }

    // Every command of the menus, from every kind of node of the window: it acts on the record
    // the node belongs to, as from that record's own node, or opens nothing (and says nothing)
    // from a node that belongs to no record of its menu.
    void WalkMenus(frmTreeView* view, const QList<RecordMenu>& menus)
    {
        const QList<QPair<QString, QString>> kinds = NodeKinds(view);
        ASSERT_FALSE(kinds.isEmpty());
        NewErrorMessages();
        for (const RecordMenu& menu : menus) {
            for (const QString& command : menu.commands) {
                QHash<QString, QString> fromOwnNode;  // own node's key -> what the command acted on
                for (const auto& [entity, key] : kinds) {
                    SCOPED_TRACE((command + " from " + entity + " " + key).toStdString());
                    const int row = view->FindNode(entity, key);
                    ASSERT_GE(row, 0);
                    const int own = OwnNode(view, row, menu);
                    QString expected;
                    if (own >= 0) {
                        const QString ownKey = view->GetNodeSqlKey(own);
                        if (!fromOwnNode.contains(ownKey))
                            fromOwnNode.insert(ownKey, ActedOn(view, own, command));
                        expected = fromOwnNode.value(ownKey);
                        EXPECT_FALSE(expected.isEmpty()) << "nothing opened from the record's own node";
                    }
                    EXPECT_EQ(ActedOn(view, view->FindNode(entity, key), command), expected);
                    EXPECT_EQ(NewErrorMessages(), QStringList());
                }
            }
        }
    }

    QString acted;
};

}  // namespace

// Polar Ground Station C-band Terminal: the certification's commands from each of its nodes (the
// root, a station, a link, its coupling, link equipment and selected mode, the equipment, the
// locations and stages, ...) and each equipment menu's commands from the nodes of its equipment.
TEST_F(WalkRecordMenus, EachCommandActsOnTheRecordTheSelectedNodeBelongsTo)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // From the root the compliance run is the certification's, with its checks.
    EXPECT_EQ(ActedOn(view, 0, "CertificationCompliance"), "compliance Certification CertificationID = 4");
    WalkMenus(view, RecordMenus());
    Finish();
}

// In a transmitter's, receiver's, antenna's or location's own window its menu acts on the window's
// record from each of its nodes.
TEST_F(WalkRecordMenus, InAnEquipmentsOwnWindowItsMenuActsOnTheWindowsRecord)
{
    frmTreeView* cert = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(cert, nullptr);
    cert->ExpandSubtree(0);
    struct Own {
        const char* logicalRecord;
        int menu;  // of RecordMenus()
    } owns[] = {{"Transmitter", 1}, {"Receiver", 2}, {"Antenna", 3}, {"Location", 4}};
    for (const Own& o : owns) {
        SCOPED_TRACE(o.logicalRecord);
        const RecordMenu& menu = RecordMenus()[o.menu];
        int node = -1;
        for (const QString& entity : menu.ownEntities)
            if ((node = cert->FindNodeByEntity(entity)) >= 0)
                break;
        ASSERT_GE(node, 0);
        window->openTreeView(o.logicalRecord, o.logicalRecord, cert->GetNodeSqlKey(node), QString(), QString());
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_TRUE(view && view != cert);
        EXPECT_EQ(view->LogicalRecordSqlKey(), cert->GetNodeSqlKey(node));
        WalkMenus(view, {menu});
        ManagedForm* closing = view;
        window->FormMgr()->CloseForm(closing, true);
        window->FormMgr()->ActivateForm(cert);
    }
    Finish();
}
