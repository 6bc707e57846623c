// A store leaves nothing pending: after Save, the commands that store the pending work of a tree
// window (Save again, Print, the switch to another window, leaving the node, Close) find nothing
// to store and stamp nothing, whatever road the change took: a value or a class in the record
// editor on the record's own node or a child's, a row of a grid edited, added or deleted, a
// curve's level.
#include <gtest/gtest.h>

#include <QString>

#include "QtPrint.h"

#include <functional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "EditorInput.h"
#include "TreeProgramFixture.h"
#include "TreeUiFixture.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "curves/ui/CurveEditor.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ui/frmTreeView.h"

namespace {

// The item's class chosen in its class cell by the class's letter.
void ChooseClass(ctlRecordEditor* ed, const char* field, Qt::Key letter)
{
    const int row = ed->RowOfField(QString::fromLatin1(field));
    ASSERT_GT(row, 0) << field;
    ed->Grid()->Select(row, 1);
    QApplication::processEvents();
    EXPECT_FALSE(ChooseByKey(ed->ClassificationChooser()->Combo(), letter).isEmpty()) << field;
}

class StoredOnceTest : public TreeProgramTest
{
protected:
    void SetUp() override
    {
        TreeProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // A certifier may change the approved demo receiver.
        window->AccessRights()->AddAccessRight("Certifier");
        window->PrintRecord = [this](MDIFrmMain&, const QString&, const QString&, const QString&) { ++prints; };
    }
    // The stamps a store writes: the receiver's, the certifications' that use it (the newest), and
    // the certifications' status log (its newest time and its rows).
    QString Stamps()
    {
        const ConnectionPtr c = window->Connection();
        return StoredValue(c, "select Timestamp from Receiver where RxID = 2") + " | " +
               StoredValue(c, "select max(Timestamp) from Certification") + " | " +
               StoredValue(c, "select max(Timestamp) from CertificationStatusLog") + " | " +
               StoredValue(c, "select count(*) from CertificationStatusLog");
    }
    int NodeOfKey(frmTreeView* view, const QString& key)
    {
        for (int r = 0; r < view->Tree()->Rows(); ++r)
            if (view->IsValidNode(r) && view->GetNodeSqlKey(r) == key)
                return r;
        return -1;
    }
public:
    // The next row dialog: the edit done in it, then Save.
    void SaveRowDialogAfter(std::function<void(ctlRecordEditor*)> edit)
    {
        dialogs.OnModal("frmRecordEditor", [edit](QObject* d) {
            auto* form = qobject_cast<frmRecordEditor*>(d);
            form->show();
            QApplication::processEvents();
            edit(form->Editor());
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            return ModalAccepted;
        });
    }
    int prints = 0;
};

}  // namespace

TEST_F(StoredOnceTest, AfterSaveNoCommandStoresOrStampsAgain)
{
    struct Road {
        const char* name;
        const char* node;   // the SqlKey of the node the change is made on
        std::function<void(StoredOnceTest&, frmTreeView*)> change;
    };
    const Road roads[] = {
        {"a child record's class", "SensID = 2",
         [](StoredOnceTest&, frmTreeView* v) { ChooseClass(v->RecordEditor(), "Sensitivity", Qt::Key_S); }},
        {"a child record's value", "SensID = 2",
         [](StoredOnceTest&, frmTreeView* v) { EXPECT_TRUE(TypeIntoItem(v->RecordEditor(), "Sensitivity", "-100")); }},
        {"the record's own class", "RxID = 2",
         [](StoredOnceTest&, frmTreeView* v) { ChooseClass(v->RecordEditor(), "RxCommModel", Qt::Key_C); }},
        {"the record's own value and class", "RxID = 2",
         [](StoredOnceTest&, frmTreeView* v) {
             EXPECT_TRUE(TypeIntoItem(v->RecordEditor(), "RxCommModel", "SR-2701R"));
             ChooseClass(v->RecordEditor(), "RxManufacturer", Qt::Key_C);
         }},
        {"a grid row's class", "RxID = 2|Receiver Remarks",
         [](StoredOnceTest& t, frmTreeView* v) {
             t.SaveRowDialogAfter([](ctlRecordEditor* ed) { ChooseClass(ed, "Remark", Qt::Key_S); });
             v->GridEditor()->Grid()->SetRow(v->GridEditor()->Grid()->FixedRows());
             EXPECT_TRUE(v->GridEditor()->ModifyRow());
         }},
        {"a grid row added", "RxID = 2|Receiver Installations",
         [](StoredOnceTest& t, frmTreeView* v) {
             t.SaveRowDialogAfter([](ctlRecordEditor* ed) { EXPECT_TRUE(TypeIntoItem(ed, "RxInstallation", "Mast top")); });
             v->GridEditor()->NewRow();
         }},
        {"a grid row deleted", "RxID = 2|Receiver Installations",
         [](StoredOnceTest&, frmTreeView* v) {
             v->GridEditor()->Grid()->SetRow(v->GridEditor()->Grid()->FixedRows());
             v->GridEditor()->DeleteRow();
         }},
        {"a curve's level", "RFSelectCurveID = 2",
         [](StoredOnceTest&, frmTreeView* v) {
             ctlSpectralCurveEditor* ed = v->SpectralCurveEditor();
             const int last = ed->grdPoints->Rows() - 1;
             ed->grdPoints->SetRow(last);
             emit ed->grdPoints->MouseDown(1, 0, 0, 0);
             ed->sutGain->ValueBox()->setFocus();
             ed->sutGain->ValueBox()->selectAll();
             QTest::keyClicks(ed->sutGain->ValueBox(), "-45");
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        PickRecordWhenAsked(dialogs, "RxID = 2");
        window->ActionMgr()->DoClick("FileOpenReceiver");
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(view, nullptr);
        view->ExpandSubtree(0);
        const QString node = QString::fromLatin1(road.node);
        const int row = node.contains('|') ? view->FindNodeByEntity(node.section('|', 1)) : NodeOfKey(view, node);
        ASSERT_GE(row, 0) << road.node;
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        TakeMessageTexts(dialogs);
        const QString looked = Stamps();

        road.change(*this, view);
        window->ActionMgr()->DoClick("FileSave");
        QApplication::processEvents();
        EXPECT_EQ(TakeMessageTexts(dialogs), QStringList());
        const QString saved = Stamps();
        EXPECT_NE(saved, looked) << "Save stored and stamped the change";
        // The clock moves on past the store's second, so a store again would show.
        QTest::qWait(1100);

        const auto unchanged = [&](const char* after) {
            QApplication::processEvents();
            EXPECT_EQ(Stamps(), saved) << "after " << after;
            EXPECT_EQ(TakeMessageTexts(dialogs), QStringList()) << "after " << after;
        };
        window->ActionMgr()->DoClick("FileSave");
        unchanged("Save again");
        const int printed = prints;
        window->ActionMgr()->DoClick("FilePrint");
        EXPECT_EQ(prints, printed + 1);
        unchanged("Print");
        window->ActionMgr()->DoClick("FilePrint");
        unchanged("a second Print");
        // Another window comes to the front and this one back again.
        PickRecordWhenAsked(dialogs, "TxID = 1");
        window->ActionMgr()->DoClick("FileOpenTransmitter");
        ManagedForm* other = window->FormMgr()->CurrentForm();
        ASSERT_NE(other, static_cast<ManagedForm*>(view));
        unchanged("another window came to the front");
        window->FormMgr()->CloseForm(other, false);
        window->FormMgr()->ActivateForm(view);
        unchanged("the window came back");
        view->Tree()->SetRow(0);
        unchanged("the node was left");
        window->ActionMgr()->DoClick("FileClose");
        unchanged("Close");
        EXPECT_EQ(window->FormMgr()->FindFormByName("frmTreeView"), nullptr);
    }
}
