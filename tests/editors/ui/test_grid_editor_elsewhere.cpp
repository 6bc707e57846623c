// A grid row that another program on the same data folder changed or deleted after the grid read
// it: Modify (the row dialog's OK) and Delete store nothing over it, stamp nothing and log nothing;
// the user reads what happened, and the grid lists what is stored.
#include "../EditorFixture.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"

namespace {

// The two grids: the transmitters (their table keeps a Timestamp, which every store renews) and
// a certification's remarks (no Timestamp of their own; their certification keeps one).
struct Grid {
    const char* name;
    QString key;        // the row the user works on
    QString sibling;    // another row of the same record
    QString field;      // the value the user changes in the row dialog
    QString stampSql;   // the stamp of the record the row belongs to
};

const Grid kTransmitters{"transmitters", "TxID = 6", "TxID = 7", "TxModel",
                         "select Timestamp from Transmitter where TxID = 6"};
const Grid kRemarks{"remarks", "CertificationID = 2 and Ord = 1", "CertificationID = 2 and Ord = 2", "Remark",
                    "select Timestamp from Certification where CertificationID = 2"};

class GridEditorElsewhereTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // A second remark, so that the certification has a row beside the one worked on.
        data->Execute("insert into CertificationRemark (CertificationID, Ord, Remark) values (2, 2, 'Second.')");
    }
    void Open(const Grid& g)
    {
        editor = std::make_unique<ctlGridEditor>();
        editor->SetDD_Dsp(dd.get());
        editor->SetConnection(data);
        editor->SetAccessRights(&rights);
        if (&g == &kRemarks) {
            editor->SetConfigName("CertificationRemarkGrid");
            editor->SetFilter("CertificationID = 2");
        } else {
            editor->SetEntity("Transmitter");
            editor->SetListViewName("Transmitter");
        }
        editor->SetReadOnly(false);
        editor->ShowRecord();
    }
    int RowOf(const QString& key)
    {
        for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows(); ++r)
            if (editor->RowSqlKey(r) == key)
                return r;
        return -1;
    }
    // The text the grid shows for the field in the row with that key.
    QString Shown(const QString& key, const QString& field)
    {
        const int r = RowOf(key);
        const int c = editor->Grid()->ColIndex(field);
        return r < 0 || c < 0 ? QStringLiteral("<not listed>") : editor->Grid()->TextMatrix(r, c);
    }
    QString table(const Grid& g) { return &g == &kRemarks ? "CertificationRemark" : "Transmitter"; }
    // The databases as the demo has them, for the next case.
    void Renew()
    {
        editor.reset();
        TearDown();
        ASSERT_TRUE(QFile::remove(folder.filePath("KAVLO.mdb")));
        ASSERT_TRUE(QFile::remove(folder.filePath("DD_Dsp.mdb")));
        SetUp();
    }
    std::unique_ptr<ctlGridEditor> editor;
};

enum class Command { Modify, Delete };

TEST_F(GridEditorElsewhereTest, ARowChangedOrDeletedElsewhereIsNeitherStoredOverNorDeleted)
{
    const QString changedTx = "update Transmitter set TxModel = 'Theirs', Timestamp = '2030-01-02 03:04:05' where "
                              "TxID = 6";
    const QString changedRemark = "update CertificationRemark set Remark = 'Theirs' where CertificationID = 2 and Ord = 1";
    const QString deletedRemark = "delete from CertificationRemark where CertificationID = 2 and Ord = 1";
    // What a program that stamps the record it changes writes besides.
    const QString stampCertification = "update Certification set Timestamp = '2030-01-02 03:04:05' where "
                                       "CertificationID = 2";
    const QString listShows = "\r\n\r\nThe list now shows what is stored";
    struct Case {
        const char* name;
        Command command;
        const Grid& grid;
        QStringList other;    // what the other program does while the user works
        bool beforeDialog;    // Modify: the other program is done before the dialog opens
        QString said;         // the message (a start of it, where it ends in further advice)
        bool saidExactly;
        const char* stored;   // the row's value stored at the end; nullptr: the row is gone
    } cases[] = {
        // The row dialog of a record stamped since it opened stays open and says so; after its
        // Cancel the grid shows the other program's row.
        {"modify a transmitter changed", Command::Modify, kTransmitters, {changedTx}, false,
         "This Transmitter was changed by another user or program since you opened it, so your changes were not "
         "stored.", false, "Theirs"},
        {"modify a transmitter deleted", Command::Modify, kTransmitters, {"delete from Transmitter where TxID = 6"},
         false, "This Transmitter was deleted by another user or program since you opened it", false, nullptr},
        {"modify a remark changed, its certification stamped", Command::Modify, kRemarks,
         {changedRemark, stampCertification}, false,
         "This Certification was changed by another user or program since you opened it", false, "Theirs"},
        {"modify a remark deleted, its certification stamped", Command::Modify, kRemarks,
         {deletedRemark, stampCertification}, false,
         "This Remark was deleted by another user or program since you opened it, so your changes were not stored."
         "\r\n\r\nYour changes are still shown: note what you need, then click Cancel.",
         true, nullptr},
        // A row changed or deleted without a new stamp of its record: the row itself tells.
        {"modify a remark changed", Command::Modify, kRemarks, {changedRemark}, false,
         "This Remark was changed by another user or program since this list was read, so your changes were not "
         "stored." + listShows + ": make your changes again if you still need them.", true, "Theirs"},
        {"modify a remark deleted", Command::Modify, kRemarks, {deletedRemark}, false,
         "This Remark was deleted by another user or program since this list was read, so your changes were not "
         "stored." + listShows + ".", true, nullptr},
        {"modify a remark deleted before its dialog opens", Command::Modify, kRemarks, {deletedRemark}, true,
         "This Remark was deleted by another user or program since this list was read, so it was not opened." +
             listShows + ".",
         true, nullptr},
        {"delete a transmitter changed", Command::Delete, kTransmitters, {changedTx}, false,
         "This Transmitter was changed by another user or program since this list was read, so it was not deleted." +
             listShows + ": delete it again if you still mean to.",
         true, "Theirs"},
        {"delete a transmitter deleted", Command::Delete, kTransmitters, {"delete from Transmitter where TxID = 6"},
         false, "This Transmitter was already deleted by another user or program since this list was read." + listShows +
                    ".",
         true, nullptr},
        {"delete a remark changed", Command::Delete, kRemarks, {changedRemark}, false,
         "This Remark was changed by another user or program since this list was read, so it was not deleted." +
             listShows + ": delete it again if you still mean to.",
         true, "Theirs"},
        {"delete a remark changed, its certification stamped", Command::Delete, kRemarks,
         {changedRemark, stampCertification}, false,
         "This Remark was changed by another user or program since this list was read, so it was not deleted." +
             listShows + ": delete it again if you still mean to.",
         true, "Theirs"},
        {"delete a remark deleted", Command::Delete, kRemarks, {deletedRemark}, false,
         "This Remark was already deleted by another user or program since this list was read." + listShows + ".",
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->Execute("delete from CertificationStatusLog");
        Open(c.grid);
        const int listed = editor->RecordCount();
        const int row = RowOf(c.grid.key);
        ASSERT_GE(row, 0);
        editor->SetGridRow(row);
        // Where the row is gone, the row that takes its place is current.
        const QString neighbour = editor->RowSqlKey(row + 1 < editor->Grid()->Rows() ? row + 1 : row - 1);
        QString stampAfterOther;
        auto otherProgram = [&] {
            OtherProgramStores(c.other);
            stampAfterOther = Stored(c.grid.stampSql);
        };
        if (c.command == Command::Delete || c.beforeDialog)
            otherProgram();
        bool opened = false;
        dialogs.OnModal("frmRecordEditor", [&](QObject* dialog) {
            opened = true;
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            form->Editor()->DataRecord()->Fields(c.grid.field).SetValue(QStringLiteral("Mine"));
            otherProgram();
            form->OK();
            if (!form->isVisible())
                return ModalAccepted;
            form->Cancel();   // refused inside the dialog: the user gives up the edit
            return ModalRejected;
        });
        QTest::mouseClick(c.command == Command::Modify ? editor->ModifyButton() : editor->DeleteButton(),
                          Qt::LeftButton);
        const QStringList said = TakeMessages();
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        if (c.saidExactly)
            EXPECT_EQ(said[0], c.said);
        else
            EXPECT_TRUE(said[0].startsWith(c.said)) << said[0].toStdString();
        EXPECT_EQ(opened, c.command == Command::Modify && !c.beforeDialog);
        // Nothing of the user's stored, nothing stamped or logged after the other program.
        const QString rowSql = "select " + c.grid.field + " from " + table(c.grid) + " where " + c.grid.key;
        EXPECT_EQ(Stored(rowSql), c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("<none>"));
        EXPECT_EQ(Stored(c.grid.stampSql), stampAfterOther);
        EXPECT_EQ(Stored("select count(*) from CertificationStatusLog"), "0");
        // The grid lists what is stored: the other program's row, or the rows left.
        EXPECT_EQ(Shown(c.grid.key, c.grid.field), c.stored ? QString::fromLatin1(c.stored) : "<not listed>");
        EXPECT_EQ(editor->RecordCount(), c.stored ? listed : listed - 1);
        if (!c.stored) {
            EXPECT_EQ(editor->SelectedSqlKey(), neighbour);
        }
        EXPECT_TRUE(editor->DeleteButton()->isEnabled());
        Renew();
    }
}

// Rows nobody else touched, or beside a row another program changed, are modified and deleted as
// before; a change the dialog opens on is the user's to store over.
TEST_F(GridEditorElsewhereTest, RowsNobodyElseTouchedSinceTheyWereReadAreStoredAndDeletedAsBefore)
{
    const QString changedSibling = "update CertificationRemark set Remark = 'Theirs' where CertificationID = 2 and "
                                   "Ord = 2";
    struct Case {
        const char* name;
        Command command;
        const Grid& grid;
        QStringList other;
        bool beforeDialog;
    } cases[] = {
        {"modify a remark", Command::Modify, kRemarks, {}, false},
        {"delete a remark", Command::Delete, kRemarks, {}, false},
        {"modify a remark beside one changed", Command::Modify, kRemarks, {changedSibling}, false},
        {"delete a remark beside one changed", Command::Delete, kRemarks, {changedSibling}, false},
        {"delete a transmitter beside one changed", Command::Delete, kTransmitters,
         {"update Transmitter set TxModel = 'Theirs', Timestamp = '2030-01-02 03:04:05' where TxID = 7"}, false},
        {"modify a remark changed before its dialog opens", Command::Modify, kRemarks,
         {"update CertificationRemark set Remark = 'Theirs' where CertificationID = 2 and Ord = 1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.grid);
        const int listed = editor->RecordCount();
        editor->SetGridRow(RowOf(c.grid.key));
        if (c.command == Command::Delete || c.beforeDialog)
            OtherProgramStores(c.other);
        QString shownInDialog;
        dialogs.OnModal("frmRecordEditor", [&](QObject* dialog) {
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            shownInDialog = CStr(form->Editor()->DataRecord()->Fields(c.grid.field).Value());
            form->Editor()->DataRecord()->Fields(c.grid.field).SetValue(QStringLiteral("Mine"));
            if (!c.beforeDialog)
                OtherProgramStores(c.other);
            form->OK();
            return form->isVisible() ? ModalRejected : ModalAccepted;
        });
        QTest::mouseClick(c.command == Command::Modify ? editor->ModifyButton() : editor->DeleteButton(),
                          Qt::LeftButton);
        EXPECT_EQ(TakeMessages(), QStringList());
        const QString rowSql = "select " + c.grid.field + " from " + table(c.grid) + " where " + c.grid.key;
        if (c.command == Command::Modify) {
            if (c.beforeDialog) {
                EXPECT_EQ(shownInDialog, "Theirs");
            }
            EXPECT_EQ(Stored(rowSql), "Mine");
            EXPECT_EQ(Shown(c.grid.key, c.grid.field), "Mine");
            EXPECT_EQ(editor->RecordCount(), listed);
        } else {
            EXPECT_EQ(Stored(rowSql), "<none>");
            EXPECT_EQ(editor->RecordCount(), listed - 1);
        }
        Renew();
    }
}

}  // namespace
