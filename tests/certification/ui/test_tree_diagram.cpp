// The record tree hosting the diagram: its "Diagram" node shows the certification's diagram, a
// station dropped there appears in the tree, and a station moved there is stored when the user
// leaves the node.
#include "../../shell/ui/ShellUiFixture.h"
#include "app/ProgramWindows.h"
#include "certification/ui/ctlDiagramEditor.h"
#include "certification/ui/frmNewSystem.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/Canvas.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TreeDiagramTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ctlDiagramEditor::Install();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        view = std::make_unique<frmTreeView>();
        view->SetConnection(window->Connection());
        view->SetDD_Dsp(window->DD_Dsp());
        view->SetAccessRights(window->AccessRights());
        view->SetActionMgr(window->ActionMgr());
        view->LoadForm();
        view->SetRootEntity("Certification");
        view->SetLogicalRecordSqlKey("CertificationID = 2");
        view->resize(1200, 900);
        view->show();
        view->ActivateForm();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        view.reset();
        DiagramPane::InstalledMaker() = nullptr;
        MainWindowTest::TearDown();
    }
    void Select(const QString& entity)
    {
        view->Tree()->SetRow(view->FindNodeByEntity(entity));
        QApplication::processEvents();
    }
    QString Stored(const QString& sql)
    {
        RecordsetPtr rs = window->Connection()->Execute(sql);
        return rs->IsEOF() ? QStringLiteral("<none>") : CStr(rs->Fields(0).Value());
    }
    std::unique_ptr<frmTreeView> view;
};

} // namespace

TEST_F(TreeDiagramTest, DiagramNodeShowsTheDiagramAndTheTreeFollowsIt)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(diagram->isVisible());
    EXPECT_EQ(diagram->Stations().size(), 2u);
    EXPECT_EQ(diagram->Lines().size(), 1u);

    // The menus' link mode command reaches the diagram through the tree window.
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    window->ActionMgr()->DoClick("CertificationLinkMode");
    EXPECT_EQ(diagram->Mode(), 1);
    window->ActionMgr()->DoClick("CertificationLinkMode");
    EXPECT_EQ(diagram->Mode(), 0);

    diagram->DragDropEvent("Fixed", 6000, 6000);
    const QString added = Stored("select StationID from Stations where CertificationID = 2 and Name = 'Fixed'");
    ASSERT_NE(added, "<none>");
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    EXPECT_GE(view->FindNode("Station", "StationID = " + added), 0);

    // A station moved on the diagram is stored as the user leaves the node.
    const QPointF from = diagram->StationPlace(201) + QPointF(210, 210);
    const QPoint p = diagram->canvas()->mapFromScene(from);
    QTest::mousePress(diagram->canvas()->viewport(), Qt::LeftButton, {}, p);
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(60, 0)),
                     diagram->canvas()->viewport()->mapToGlobal(QPointF(p + QPoint(60, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(diagram->canvas()->viewport(), &move);
    QTest::mouseRelease(diagram->canvas()->viewport(), Qt::LeftButton, {}, p + QPoint(60, 0));
    const QString left = QString::number(diagram->StationPlace(201).x());
    ASSERT_NE(left, "1200");
    Select("Links");
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 201"), left);
    EXPECT_FALSE(diagram->isVisible());
}

TEST_F(TreeDiagramTest, FileNewCertificationOpensTheNewTreeOnItsDiagram)
{
    ProgramWindows::Install(*window);
    dialogs.OnModal("frmNewSystem", [](QObject* d) {
        auto* dialog = qobject_cast<frmNewSystem*>(d);
        dialog->SystemBox()->setText("Quarry Relay");
        dialog->StageOption(1)->setChecked(true);
        dialog->OKButton()->click();
        return dialog->result() == QDialog::Accepted ? ModalAccepted : ModalRejected;
    });
    window->ActionMgr()->DoClick("FileNewCertification");
    QApplication::processEvents();
    const QString id = Stored("select CertificationID from Certification where System = 'Quarry Relay' and Stage = 2");
    ASSERT_NE(id, "<none>");
    EXPECT_EQ(Stored("select count(*) from CertificationStatusLog where CertificationID = " + id +
                     " and Status in ('CREATED BY', 'MODIFIED BY')"),
              "2");
    EXPECT_TRUE(window->ActionMgr()->Pressed("CertificationStationsPalette"));
    frmTreeView* tree = nullptr;
    for (frmTreeView* t : window->findChildren<frmTreeView*>())
        if (t->LogicalRecordSqlKey() == "CertificationID = " + id)
            tree = t;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetNodeEntity(tree->CurrentRow()), "Diagram");
}
