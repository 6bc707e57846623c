// A record window whose record another program deleted: the window says so when it shows the
// record, a refused store is said once, and a row dialog refused for it keeps its text.
#include <gtest/gtest.h>

#include <QTest>

#include "../../shell/ui/ShellUiFixture.h"
#include "TreeUiFixture.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"

namespace {

class DeletedElsewhereTest : public MainWindowTest
{
protected:
    void startAs()
    {
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        TreeViewOpener::Install(*window);
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
    }
    frmTreeView* open(const QString& action, const QString& key)
    {
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick(action);
        return dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    }
    // Another program on the same file runs the statements.
    void other(const QStringList& statements)
    {
        db::Connection c;
        c.Open("Data Source=" + folder + "/KAVLO.mdb");
        for (const QString& sql : statements)
            c.Execute(sql);
        c.Close();
    }
    int indexOf(ManagedForm* form)
    {
        const QList<ManagedForm*> forms = window->FormMgr()->Forms();
        return int(forms.indexOf(form));
    }
};

QString GoneText(const QString& what)
{
    return "This " + what + " was deleted by another user or program: it is no longer in the database.\r\n\r\n"
                            "Close its window.";
}

// Switched back to through the Window menu, the window of an antenna another program deleted
// says so, and only that; it shows no editor, Save says the same, and moving about the tree
// adds no word.
TEST_F(DeletedElsewhereTest, SwitchingBackToAWindowWhoseRecordWasDeletedSaysSoAlone)
{
    startAs();
    frmTreeView* antenna = open("FileOpenAntenna", "AntID = 8");
    ASSERT_NE(antenna, nullptr) << shownTexts().join(" | ").toStdString();
    frmTreeView* second = open("FileOpenAntenna", "AntID = 5");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, antenna);
    other({"delete from AntRemark where AntID = 8", "delete from Antenna where AntID = 8"});
    dialogs.ClearShown();
    window->FormMgr()->WindowMenuItemClick(indexOf(antenna));
    ASSERT_EQ(window->FormMgr()->CurrentForm(), antenna);
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{GoneText("Antenna")});
    EXPECT_EQ(antenna->CurrentEditorKind(), "");
    EXPECT_FALSE(antenna->RecordEditor()->isVisible());
    window->ActionMgr()->DoClick("FileSave");
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{GoneText("Antenna")});
    for (int r = 0; r < antenna->Tree()->Rows(); ++r)
        antenna->Tree()->SetRow(r);
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
    // The other window, on a record that is there, goes on as before.
    window->FormMgr()->WindowMenuItemClick(indexOf(second));
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
    EXPECT_EQ(second->CurrentEditorKind(), "RecordEditor");
}

// The window is on show while another program deletes its certification: the next node shown
// says so (not a warning about its table of allocation over an empty diagram), once.
TEST_F(DeletedElsewhereTest, TheNextNodeShownSaysTheRecordIsGone)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    other({"delete from Certification where CertificationID = 2"});
    dialogs.ClearShown();
    view->Tree()->SetRow(view->FindNodeByEntity("Diagram"));
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{GoneText("Certification")});
    EXPECT_EQ(view->CurrentEditorKind(), "");
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
    EXPECT_FALSE(view->RecordEditor()->isVisible());
}

// A change refused because another program deleted the record, abandoned with Cancel: the
// refusal is said once, the next node changes say nothing more, and nothing is written back.
TEST_F(DeletedElsewhereTest, ARefusedStoreAbandonedIsSaidOnce)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    ctlRecordEditor* ed = view->RecordEditor();
    ASSERT_EQ(view->CurrentEditorKind(), "RecordEditor");
    ed->DataRecord()->Fields("SPSDocketNum").SetValue(QStringLiteral("26/0001"));
    other({"delete from Certification where CertificationID = 2"});
    dialogs.ClearShown();
    dialogs.Answer(vbCancel);
    view->Tree()->SetRow(view->FindNodeByEntity("Spectrum Support"));
    const QStringList refusal = TakeMessageTexts(dialogs);
    ASSERT_EQ(refusal.size(), 1) << refusal.join(" | ").toStdString();
    EXPECT_TRUE(refusal[0].contains("was deleted by another user or program since you opened it"));
    EXPECT_TRUE(refusal[0].endsWith("Click Cancel to abandon your changes."));
    for (const char* node : {"General Information", "Diagram", "Spectrum Support"}) {
        SCOPED_TRACE(node);
        view->Tree()->SetRow(view->FindNodeByEntity(node));
        EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
    }
    EXPECT_EQ(StoredValue(window->Connection(), "select count(*) from Certification where CertificationID = 2"), "0");
}

// A row dialog of a grid editor, refused because another program deleted the record: the dialog
// stays open with what was typed, so that the user can note it; Cancel then stores nothing.
TEST_F(DeletedElsewhereTest, ARefusedRowDialogStaysOpenWithItsText)
{
    startAs();
    frmTreeView* view = open("FileOpenAntenna", "AntID = 8");
    ASSERT_NE(view, nullptr);
    int remarks = -1;
    for (int r = 0; r < view->Tree()->Rows(); ++r)
        if (view->GetNodeEntity(r).endsWith("Remarks"))
            remarks = r;
    ASSERT_GE(remarks, 0);
    view->Tree()->SetRow(remarks);
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    other({"delete from AntRemark where AntID = 8", "delete from Antenna where AntID = 8"});
    dialogs.ClearShown();
    bool closedByOk = true;
    QString kept;
    QStringList saidInside;
    dialogs.OnModal("frmRecordEditor", [&](QObject* e) {
        auto* editor = qobject_cast<frmRecordEditor*>(e);
        bool finished = false;
        QObject::connect(editor, &QDialog::finished, editor, [&] { finished = true; });
        editor->Editor()->DataRecord()->Fields("Remark").SetValue(QStringLiteral("Too late."));
        editor->OK();
        closedByOk = finished;
        kept = editor->Editor()->DataRecord()->Fields("Remark").Value().toString();
        saidInside = TakeMessageTexts(dialogs);
        editor->Cancel();
        return ModalRejected;
    });
    QTest::mouseClick(view->GridEditor()->AddButton(), Qt::LeftButton);
    EXPECT_FALSE(closedByOk);
    EXPECT_EQ(kept, "Too late.");
    ASSERT_EQ(saidInside.size(), 1) << saidInside.join(" | ").toStdString();
    EXPECT_TRUE(saidInside[0].contains("deleted by another user or program")) << saidInside[0].toStdString();
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
    EXPECT_EQ(StoredValue(window->Connection(), "select count(*) from AntRemark where AntID = 8"), "0");
}

// Edit on a listed row whose record another program deleted (its rows with it): the user reads
// that the row is gone, not an error of the editor, no dialog opens on nothing, and the list shows
// what is stored.
TEST_F(DeletedElsewhereTest, EditingARowOfADeletedRecordSaysTheRowIsGone)
{
    startAs();
    frmTreeView* view = open("FileOpenAntenna", "AntID = 1");
    ASSERT_NE(view, nullptr);
    int remarks = -1;
    for (int r = 0; r < view->Tree()->Rows(); ++r)
        if (view->GetNodeEntity(r).endsWith("Remarks"))
            remarks = r;
    ASSERT_GE(remarks, 0);
    view->Tree()->SetRow(remarks);
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    ctlGridEditor* grid = view->GridEditor();
    ASSERT_GE(grid->Grid()->Rows(), 2);
    grid->Grid()->SetRow(1);
    other({"delete from AntRemark where AntID = 1", "delete from Antenna where AntID = 1"});
    dialogs.ClearShown();
    bool opened = false;
    dialogs.OnModal("frmRecordEditor", [&](QObject*) {
        opened = true;
        return ModalRejected;
    });
    QTest::mouseClick(grid->ModifyButton(), Qt::LeftButton);
    const QStringList texts = TakeMessageTexts(dialogs);
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts[0], "This Remark was deleted by another user or program since this list was read, so it was not "
                        "opened.\r\n\r\nThe list now shows what is stored.");
    EXPECT_FALSE(opened);
    EXPECT_EQ(grid->RecordCount(), 0);
}

}  // namespace
