// The approval window's location commands: "Add..." attaches a location through the add-location
// dialog and "Edi&t..." edits the chosen one through the dialog's location edit; the window then
// shows the lists anew.
#include "../ApprovalFixture.h"

#include <QPushButton>

#include "../../editors/RecordEditorTyping.h"
#include "approval/ui/frmCertify.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "editors/ui/frmRecordEditor.h"
#include "map/ui/frmAddLocation.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsActionMgr.h"

class CertifyLocationsTest : public ApprovalTest
{
protected:
    std::unique_ptr<frmCertify> Open(const QString& key, clsActionMgr* actions = nullptr)
    {
        auto w = std::make_unique<frmCertify>();
        w->SetActionMgr(actions);
        w->SetConnection(data);
        w->SetDD_Dsp(dd.get());
        w->SetUnitsConverter(&converter);
        w->SetAccessRights(&rights);
        w->SetLogicalRecordSqlKey(key);
        EXPECT_TRUE(w->Setup());
        return w;
    }
    // The record editor answers with the city typed and confirms.
    void AnswerCity(const QString& city)
    {
        dialogs.OnModal("frmRecordEditor", [city](QObject* o) {
            auto* form = qobject_cast<frmRecordEditor*>(o);
            form->show();
            TypeIntoRecordEditor(*form, "City", city);
            form->OK();
            return int(ModalAccepted);
        });
    }
    QStringList LocationRows(frmCertify& w)
    {
        QStringList rows;
        FlexGrid* g = w.LocationsGrid();
        for (int r = 1; r < g->Rows(); ++r)
            rows << g->TextMatrix(r, 8);
        return rows;
    }
};

TEST_F(CertifyLocationsTest, AddAndEditLocationGoThroughTheLocationDialog)
{
    AsCertifier();
    const QString harbor = HarborRadar();
    auto w = Open(harbor);
    const int before = w->LocationsGrid()->Rows();

    dialogs.OnModal("frmPickLogicalRecord", [](QObject* o) {
        auto* picker = static_cast<frmPickLogicalRecord*>(o);
        FlexGrid* g = picker->Grid();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex("City")) == "Eagle Ridge")
                g->SetRow(r);
        picker->OKButton()->click();
        return int(ModalAccepted);
    });
    dialogs.OnModal("frmAddLocation", [](QObject* o) {
        auto* d = static_cast<frmAddLocation*>(o);
        d->cmdPickExisting()->click();
        d->cmdOK()->click();
        return int(ModalAccepted);
    });
    w->AddLocationButton()->click();
    EXPECT_EQ(w->LocationsGrid()->Rows(), before + 1);
    EXPECT_EQ(Stored("select AddedByCertifier from StageLocation where CertificationStageID = 22 and LocationID = 2"), "True");

    // Edit the new row's location: its city changes and the list shows it.
    FlexGrid* g = w->LocationsGrid();
    int row = -1;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 4).contains("Eagle Ridge"))
            row = r;
    ASSERT_GT(row, 0);
    g->SetRow(row);
    AnswerCity("Eagle Ridge South");
    // Eagle Ridge is approved: only shown, nothing stored, the list stays.
    w->EditLocationButton()->setEnabled(true);
    w->EditLocationButton()->click();
    EXPECT_EQ(Stored("select City from Location where LocationID = 2"), "Eagle Ridge");
    // Harbor Point is not: its edit is stored and the list shows it.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 4).contains("Harbor Point"))
            g->SetRow(r);
    AnswerCity("Harbor Point East");
    w->EditLocationButton()->click();
    EXPECT_EQ(Stored("select City from Location where LocationID = 5"), "Harbor Point East");
    EXPECT_TRUE(LocationRows(*w).join('|').contains("Harbor Point East")) << LocationRows(*w).join('|').toStdString();
}

// An edited location belongs to the certification: the window stamps the certification with its
// "MODIFIED BY" row and tells the certification's other windows, as an added location does.
TEST_F(CertifyLocationsTest, AnEditedLocationStampsTheCertificationAndTellsItsWindows)
{
    AsCertifier();
    clsActionMgr actions;
    for (const char* name : {"HiClassification", "BroadcastLogicalRecordRenamed"}) {
        clsAction a;
        a.Name = QString::fromLatin1(name);
        actions.AddAction(a);
    }
    QStringList heard;
    QObject::connect(&actions, &clsActionMgr::ActionInvoked, [&](const clsAction& a) {
        heard << a.Name + "|" + CStr(a.Info1) + "|" + CStr(a.Info2);
    });
    const QString harbor = HarborRadar();
    const QString stampBefore = Stored("select Timestamp from Certification where " + harbor);
    const QStringList logBefore = LogOf(harbor);
    auto w = Open(harbor, &actions);
    FlexGrid* g = w->LocationsGrid();
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 4).contains("Harbor Point"))
            g->SetRow(r);
    ASSERT_TRUE(g->TextMatrix(g->Row(), 4).contains("Harbor Point"));
    w->EditLocationButton()->setEnabled(true);

    // A look that changes nothing stamps nothing.
    dialogs.OnModal("frmRecordEditor", [](QObject*) { return int(ModalRejected); });
    w->EditLocationButton()->click();
    EXPECT_EQ(Stored("select Timestamp from Certification where " + harbor), stampBefore);
    EXPECT_TRUE(heard.isEmpty()) << heard.join(", ").toStdString();

    AnswerCity("Harbor Point East");
    w->EditLocationButton()->click();
    EXPECT_EQ(Stored("select City from Location where LocationID = 5"), "Harbor Point East");
    EXPECT_NE(Stored("select Timestamp from Certification where " + harbor), stampBefore);
    const QStringList log = LogOf(harbor);
    ASSERT_EQ(log.size(), logBefore.size() + 1);
    EXPECT_TRUE(log.last().startsWith("MODIFIED BY|")) << log.last().toStdString();
    EXPECT_TRUE(heard.contains("BroadcastLogicalRecordRenamed|Certification|" + harbor)) << heard.join(", ").toStdString();
    EXPECT_TRUE(heard.contains("BroadcastLogicalRecordRenamed|Location|LocationID = 5")) << heard.join(", ").toStdString();
}
