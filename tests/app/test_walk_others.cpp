// The walk with a second program on the same data folder: it deletes records the walk's windows
// show. Each window says so when it shows its record, once, and keeps what the user typed where
// it refuses to store it.
#include "ProgramWalk.h"

#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "shell/MainWindowLogic.h"
#include "shell/clsFormMgr.h"
#include "tree/ui/frmTreeView.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

class WalkOthers : public ProgramWalk
{
protected:
    // The other program deletes the record as its Delete command does.
    void deleteElsewhere(const QString& logicalRecord, const QString& key)
    {
        QProcess other;
        other.start(QStringLiteral(KAVLO_RECORD_DELETER), {folder, logicalRecord, key});
        ASSERT_TRUE(other.waitForFinished(60000));
        ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    }
    // The Window menu's entry of the window, clicked.
    void switchTo(frmTreeView* view)
    {
        const QString caption = view->Caption();
        QAction* entry = nullptr;
        for (QAction* a : window->findChildren<QAction*>("mnuWindowItem"))
            if (a->text().contains(MainWindowLogic::LiteralMenuText(caption)))
                entry = a;
        ASSERT_NE(entry, nullptr) << caption.toStdString();
        entry->trigger();
        QApplication::processEvents();
        ASSERT_EQ(window->FormMgr()->CurrentForm(), view);
    }
    void select(frmTreeView* view, int row)
    {
        view->Tree()->SetRow(row);
        QApplication::processEvents();
    }
    int stored(const QString& sql)
    {
        return CStr(modAdoUtilities::ScalarQuery(window->Connection(), sql)).toInt();
    }
    static QString gone(const QString& what)
    {
        return "This " + what + " was deleted by another user or program: it is no longer in the database.\r\n\r\n"
                                "Close its window.";
    }
};

TEST_F(WalkOthers, WindowsOfRecordsAnotherProgramDeletedSaySoOnceAndKeepWhatWasTyped)
{
    frmTreeView* antenna = OpenRecord("FileOpenAntenna", "AntID = 8");
    ASSERT_NE(antenna, nullptr) << shownTexts().join(" | ").toStdString();
    frmTreeView* certification = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(certification, nullptr) << shownTexts().join(" | ").toStdString();
    ASSERT_NE(antenna, certification);

    // A change typed in the certification's General Information, then the other program deletes
    // both records.
    select(certification, certification->FindNodeByEntity("General Information"));
    ctlRecordEditor* editor = certification->RecordEditor();
    ASSERT_EQ(editor->Entity(), "General Information");
    editor->Grid()->Select(editor->RowOfField("Title"), 2);
    QApplication::processEvents();
    QWidget* control = editor->CurrentDataControl();
    ASSERT_NE(control, nullptr);
    auto* box = control->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "Typed before the delete");
    deleteElsewhere("Antenna", "AntID = 8");
    deleteElsewhere("Certification", "CertificationID = 2");
    ASSERT_EQ(stored("select count(*) from Certification where CertificationID = 2"), 0);
    Said();

    // Leaving the node: the store is refused once; Cancel abandons the change, and moving on
    // through the tree brings no second refusal and no word more.
    dialogs.Answer(vbCancel);
    select(certification, certification->FindNodeByEntity("Spectrum Support"));
    const QStringList refusal = Said();
    ASSERT_EQ(refusal.size(), 1) << refusal.join(" | ").toStdString();
    EXPECT_TRUE(refusal[0].contains("was deleted by another user or program since you opened it"));
    for (const char* node : {"General Information", "Diagram", "Spectrum Support"}) {
        SCOPED_TRACE(node);
        select(certification, certification->FindNodeByEntity(node));
        EXPECT_EQ(Said(), QStringList{});
    }
    EXPECT_EQ(stored("select count(*) from Certification where CertificationID = 2"), 0);

    // Back to the antenna through the Window menu: only the word that it is gone, no editor.
    switchTo(antenna);
    EXPECT_EQ(Said(), QStringList{gone("Antenna")});
    EXPECT_FALSE(antenna->RecordEditor()->isVisible());
    window->ActionMgr()->DoClick("FileSave");
    EXPECT_EQ(Said(), QStringList{gone("Antenna")});
    EXPECT_EQ(stored("select count(*) from Antenna where AntID = 8"), 0);
    Finish();
}

TEST_F(WalkOthers, ARowDialogRefusedForADeletedRecordStaysOpenWithItsText)
{
    frmTreeView* view = OpenRecord("FileOpenAntenna", "AntID = 6");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    int remarks = -1;
    for (int r = 0; r < view->Tree()->Rows(); ++r)
        if (view->GetNodeEntity(r).endsWith("Remarks"))
            remarks = r;
    ASSERT_GE(remarks, 0);
    select(view, remarks);
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    deleteElsewhere("Antenna", "AntID = 6");
    Said();

    bool closedByOk = true;
    QString kept;
    QStringList saidInside;
    dialogs.OnModal("frmRecordEditor", [&](QObject* d) {
        auto* form = qobject_cast<frmRecordEditor*>(d);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        bool finished = false;
        QObject::connect(form, &QDialog::finished, form, [&] { finished = true; });
        ctlRecordEditor* editor = form->Editor();
        editor->Grid()->Select(editor->RowOfField("Remark"), 2);
        QApplication::processEvents();
        QWidget* control = editor->CurrentDataControl();
        auto* box = control ? control->findChild<QLineEdit*>() : nullptr;
        if (box) {
            box->setFocus();
            QTest::keyClicks(box, "Noted after the delete");
        } else {
            editor->DataRecord()->Fields("Remark").SetValue(QStringLiteral("Noted after the delete"));
        }
        form->OK();
        closedByOk = finished;
        kept = editor->DataRecord()->Fields("Remark").Value().toString();
        saidInside = Said();
        form->Cancel();
        return ModalRejected;
    });
    QTest::mouseClick(view->GridEditor()->AddButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(closedByOk);
    EXPECT_EQ(kept, "Noted after the delete");
    ASSERT_EQ(saidInside.size(), 1) << saidInside.join(" | ").toStdString();
    EXPECT_TRUE(saidInside[0].contains("deleted by another user or program")) << saidInside[0].toStdString();
    EXPECT_EQ(Said(), QStringList{});
    EXPECT_EQ(stored("select count(*) from AntRemark where AntID = 6 or Remark = 'Noted after the delete'"), 0);
    // The next node shown says the antenna is gone, once.
    select(view, 0);
    EXPECT_EQ(Said(), QStringList{gone("Antenna")});
    select(view, remarks);
    EXPECT_EQ(Said(), QStringList{});
    Finish();
}

// Clone on the window of a record another program deleted, from the node's menu or the File
// menu: the window says the record is gone, as its other commands do, and opens nothing.
TEST_F(WalkOthers, CloneOnAWindowWhoseRecordWasDeletedSaysItIsGone)
{
    frmTreeView* view = OpenRecord("FileOpenAntenna", "AntID = 8");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    deleteElsewhere("Antenna", "AntID = 8");
    select(view, 0);
    Said();
    bool cloneOpened = false;
    dialogs.OnModal("frmClone", [&cloneOpened](QObject*) {
        cloneOpened = true;
        return int(ModalRejected);
    });
    const int windows = window->FormMgr()->Count();
    for (const char* action : {"AntennaClone", "FileClone"}) {
        SCOPED_TRACE(action);
        window->ActionMgr()->DoClick(action);
        QApplication::processEvents();
        EXPECT_EQ(Said(), QStringList{gone("Antenna")});
        EXPECT_FALSE(cloneOpened);
        EXPECT_EQ(window->FormMgr()->Count(), windows);
    }
    Finish();
}

}  // namespace
