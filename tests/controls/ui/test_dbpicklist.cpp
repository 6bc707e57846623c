// Database pick list and its Choose Item dialog on the built dictionary and an empty data
// database: typing, checking against the list, choosing, adding, changing and deleting rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "OtherWriter.h"
#include "PressEscape.h"
#include "RecordingWaitWindow.h"
#include "TestPaths.h"
#include "controls/ui/frmGenericDBPickList.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shared/clsWaitWindow.h"

#include <QCoreApplication>
#include <QTest>
#include <QHeaderView>
#include "test_data_item_recorders.h"

namespace
{
// Each test gets its own copies of the two databases, three manufacturers with fixed keys and a
// control whose events go to log. A test drives the control directly, or registers a callback with
// OnModal that plays the user inside the chooser and returns the dialog's result. The chooser is
// modal, so that callback has finished by the time PickList or a click on the button returns.
class DbPickList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString built = testsupport::BinaryDir() + "/data/";
        for (const auto& [from, to] : {std::pair{"DD_Dsp.mdb", "DD_Dsp.mdb"}, {"Kavlo_Empty.mdb", "KAVLO.mdb"}}) {
            ASSERT_TRUE(QFile::copy(built + from, dir.filePath(to)));
            // QFile::copy carries the source's permissions over, so a write-protected built
            // database would give a copy the tests could not change.
            QFile::setPermissions(dir.filePath(to), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        conn = std::make_shared<db::Connection>();
        conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.filePath("KAVLO.mdb") + ";");
        // Emptied first so that keys 1 to 3 are the whole table. Tests compare the complete
        // contents and expect 4 as the next generated key, which any leftover row would upset.
        conn->Execute("DELETE FROM Manufacturer");
        conn->Execute("INSERT INTO Manufacturer VALUES (1, 'Acme', 'ACM')");
        conn->Execute("INSERT INTO Manufacturer VALUES (2, 'Bolt', 'BLT')");
        // The doubled quote is SQL for one apostrophe, so the stored name is O'Neil. It makes
        // lookups by name cope with a quote inside the text.
        conn->Execute("INSERT INTO Manufacturer VALUES (3, 'O''Neil', 'ONL')");
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(conn));
        c = std::make_unique<qv7dcGenericDBPickList>();
        c->resize(400, 24);
        c->setDbConnection(conn);
        c->setTable("Manufacturer");
        c->setDisplayFields("Manufacturer|Code|ManufacturerID");
        // The return field is what the box shows and the bound field is the code behind it: for
        // row 2 the box reads Bolt and the bound value is BLT. Many expectations below turn on
        // which of the two a call gives.
        c->setReturnField("Manufacturer");
        c->setBoundField("Code");
        c->setChooseString("Manufacturer");
        c->setDD_Dsp(dd.get());
        // Connected after the properties are set, so log does not start with events from the
        // setup.
        RecordEvents(c.get(), &log);
    }
    // The control was given a plain pointer to dd, so it goes first. The connection is closed
    // last, when neither of the two is left to use it.
    void TearDown() override
    {
        c.reset();
        dd.reset();
        conn->Close();
    }
    // The rows of Manufacturer as "ID:Name:Code", by ID.
    QStringList Stored()
    {
        QStringList out;
        db::Recordset rs;
        rs.Open("SELECT ManufacturerID, Manufacturer, Code FROM Manufacturer ORDER BY ManufacturerID", conn,
                db::adOpenStatic, db::adLockReadOnly);
        while (!rs.IsEOF()) {
            out << CStr(rs.Fields(0).Value()) + ":" + CStr(rs.Fields(1).Value()) + ":" + CStr(rs.Fields(2).Value());
            rs.MoveNext();
        }
        return out;
    }
    // Selecting everything makes the first key replace the old text. The keys arrive one at a
    // time, so the control also sees each beginning of the word: B, Bo, Bol and then Bolt.
    void Type(const QString& text)
    {
        c->TextBox()->selectAll();
        QTest::keyClicks(c->TextBox(), text);
    }
    // Listed rows start at grid row 5, below the heading rows, so Acme, Bolt and O'Neil stand in
    // rows 5, 6 and 7. Gives the first match, or -1 when the name is not listed. It is static so
    // that callbacks without captures can call it.
    static int RowOf(FlexGrid* g, const QString& name)
    {
        for (int r = 5; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == name)
                return r;
        return -1;
    }

    // Declared before conn so that it is destroyed after it; the folder is removed once the
    // connection to the database inside it has been released.
    QTemporaryDir dir;
    ConnectionPtr conn;
    std::unique_ptr<clsDD_Dsp> dd;
    std::unique_ptr<qv7dcGenericDBPickList> c;
    QStringList log;
    // Built with the fixture, before SetUp creates the control, so the scripted dialogs and the
    // recording launcher are in place from the control's first use.
    ServicesScope services;
};
}

TEST_F(DbPickList, TypedTextIsCheckedAgainstTheListWithPickOnly)
{
    c->setPickOnly(true);
    // The cases run in order on one control. Before Bolts the bound value is ONL; typing passes
    // through Bolt, which sets BLT, and the final s makes the text invalid without clearing it.
    // That is why BLT is expected there and not ONL.
    struct Case { const char* typed; const char* last; const char* bound; } cases[] = {
        {"Bolt", "UserNoError", "BLT"},
        {"O'Neil", "UserNoError", "ONL"},
        {"Bolts", "UserError:Not in valid list", "BLT"},   // the bound value stays at the last valid text
        {"Acme", "UserNoError", "ACM"},
    };
    for (const auto& k : cases) {
        log.clear();
        Type(k.typed);
        ASSERT_FALSE(log.isEmpty()) << k.typed;
        EXPECT_EQ(log.last(), QString::fromUtf8(k.last)) << k.typed;
        EXPECT_EQ(c->BoundValue().toString(), QString::fromUtf8(k.bound)) << k.typed;
    }
    // Reading the value is what announces the change. The loop ended with UserNoError as the last
    // entry, and after this call the last one is the change from the empty start to Acme, not from
    // one of the texts typed in between.
    EXPECT_EQ(c->Value().toString(), "ACM");
    EXPECT_EQ(log.last(), "UserChangedValue:>Acme");
}

TEST_F(DbPickList, LeavingWithATextNotInTheListPutsTheAcceptedTextBack)
{
    c->setPickOnly(true);
    // With PickOnly the value goes in as the bound code and the box shows the matching name. This
    // is the accepted text that leaving the box must bring back.
    c->setValue("BLT");
    EXPECT_EQ(c->Text(), "Bolt");
    Type("Nobody");
    // Drops what was reported while Nobody was being typed, so the log holds just what leaving the
    // box causes.
    log.clear();
    c->SimulateLostFocus();
    EXPECT_EQ(c->Text(), "Bolt");
    // The box change and the restore each report the restored text valid.
    EXPECT_EQ(log, (QStringList{"UserNoError", "UserNoError"}));
    EXPECT_EQ(c->Value().toString(), "BLT");
}

TEST_F(DbPickList, ValueLetAndGet)
{
    // A value that matches a bound code shows that row's name. Value then gives the name, or the
    // code with PickOnly: ONL shows O'Neil and reads back as O'Neil or ONL. An unknown ZZZ is kept
    // and returned either way, but is valid only without PickOnly. An empty value is accepted and
    // clears the box.
    struct Case { bool pickOnly; const char* set; const char* shown; bool valid; const char* value; } cases[] = {
        {false, "ONL", "O'Neil", true, "O'Neil"},
        {true, "ONL", "O'Neil", true, "ONL"},
        {false, "ZZZ", "ZZZ", true, "ZZZ"},
        {true, "ZZZ", "ZZZ", false, "ZZZ"},
        {false, "", "", true, ""},
    };
    for (const auto& k : cases) {
        c->setPickOnly(k.pickOnly);
        c->setValue(QString::fromUtf8(k.set));
        EXPECT_EQ(c->Text(), QString::fromUtf8(k.shown)) << k.set;
        QString msg;
        EXPECT_EQ(c->IsValid(msg), k.valid) << k.set;
        EXPECT_EQ(c->Value().toString(), QString::fromUtf8(k.value)) << k.set;
    }
    // Null is not treated like the empty string: it is refused with an error.
    EXPECT_THROW(c->setValue(Null()), VbError);
}

TEST_F(DbPickList, EscRestoresAndEnterDoesNothing)
{
    // Setting the text makes Acme the accepted one. Enter neither completes nor accepts the typed
    // Bol, so Esc still goes back to Acme.
    c->setText("Acme");
    Type("Bol");
    QTest::keyClick(c->TextBox(), Qt::Key_Return);
    EXPECT_EQ(c->Text(), "Bol");
    QTest::keyClick(c->TextBox(), Qt::Key_Escape);
    EXPECT_EQ(c->Text(), "Acme");
}

TEST_F(DbPickList, ChoosingARowRaisesOneChangeWithTheBoundValue)
{
    c->setText("Acme");
    QStringList clicks;
    QObject::connect(c.get(), &qv7dcGenericDBPickList::PickListClick, [&] { clicks << "PickListClick"; });
    QObject::connect(c.get(), &qv7dcGenericDBPickList::Click, [&] { clicks << "Click"; });
    QString caption;
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        clicks << "dialog";
        caption = f->windowTitle();
        // OK takes the grid's current row, so making a row current is all it needs to be picked.
        f->Grid()->SetRow(RowOf(f->Grid(), "O'Neil"));
        f->OK();
        return ModalAccepted;
    });
    log.clear();
    // This one click runs the whole exchange: the chooser opens, the callback picks a row and the
    // control raises its events, so clicks and caption are filled when it returns.
    QTest::mouseClick(c->PickListButton(), Qt::LeftButton);
    EXPECT_EQ(caption, "Select Manufacturer");
    EXPECT_FALSE(c->Cancel());
    EXPECT_EQ(c->Text(), "O'Neil");
    // The chosen row's other fields can be read by name, including ones that are neither shown in
    // the box nor bound.
    EXPECT_EQ(c->GetValueByFieldName("ManufacturerID"), "3");
    // The host hears of the click after the row is taken.
    EXPECT_EQ(clicks, (QStringList{"dialog", "Click", "PickListClick"}));
    // The change names the old text but the new bound code, Acme and ONL, while Value below gives
    // the name because PickOnly is off.
    const QStringList expected{"UserNoError", "UserChangedValue:Acme>ONL"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(c->Value().toString(), "O'Neil");
    EXPECT_EQ(log, expected);  // no second change when the value is read
}

TEST_F(DbPickList, CancelChangesNothingButCancel)
{
    c->setText("Bolt");
    services.dialogs.OnModal("frmGenericDBPickList", [](QObject* o) {
        static_cast<frmGenericDBPickList*>(o)->CancelDialog();
        return ModalRejected;
    });
    log.clear();
    // False says that no row was taken, and Cancel tells the host why. The empty log shows that
    // cancelling does not even report the text as valid again.
    EXPECT_FALSE(c->PickList());
    EXPECT_TRUE(c->Cancel());
    EXPECT_EQ(c->Text(), "Bolt");
    EXPECT_TRUE(log.isEmpty());
}

// Esc with another row highlighted is Cancel: the box keeps its text, unchanged, and says nothing.
TEST_F(DbPickList, EscInTheChooserChangesNothingButCancel)
{
    c->setText("Bolt");
    services.dialogs.OnModal("frmGenericDBPickList", [](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        // Another row is made current first, so an Esc that wrongly took the current row would put
        // O'Neil in the box.
        f->Grid()->SetRow(RowOf(f->Grid(), "O'Neil"));
        return testsupport::PressEscape(o);
    });
    log.clear();
    EXPECT_FALSE(c->PickList());
    EXPECT_TRUE(c->Cancel());
    EXPECT_EQ(c->Text(), "Bolt");
    EXPECT_TRUE(log.isEmpty()) << log.join(" | ").toStdString();
}

// While a new row is open the New button becomes Save and OK is disabled, so an unsaved row cannot
// be picked. Saving fills in the key, ends the edit and raises RecordModified once.
TEST_F(DbPickList, DialogAddsAGeneratedKeyAndStoresTheRow)
{
    c->setAllowAdd(true);
    c->setAllowModify(true);
    QStringList modified;
    QObject::connect(c.get(), &qv7dcGenericDBPickList::RecordModified, [&](const RecordsetPtr& r) {
        modified << CStr(r->Fields("Manufacturer").Value());
    });
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        EXPECT_EQ(f->NewButton()->text(), "&New");
        f->New();
        EXPECT_EQ(f->NewButton()->text(), "&Save");
        EXPECT_FALSE(f->OKButton()->isEnabled());
        // Kept in a variable because EditRow goes back to 0, meaning no row is being edited, as
        // soon as the row is saved.
        const int row = f->EditRow();
        f->Grid()->SetTextMatrix(row, 0, "Zeta");
        f->Grid()->SetTextMatrix(row, 1, "ZET");
        EXPECT_TRUE(f->SaveEditedRow());
        // Column 2 is the key and was left blank. The save gives it 4, the number after the stored
        // 1, 2 and 3.
        EXPECT_EQ(f->Grid()->TextMatrix(row, 2), "4");
        EXPECT_EQ(f->EditRow(), 0);
        f->Grid()->SetRow(row);
        f->OK();
        return ModalAccepted;
    });
    EXPECT_TRUE(c->PickList());
    EXPECT_EQ(modified, QStringList{"Zeta"});
    EXPECT_EQ(c->Text(), "Zeta");
    EXPECT_EQ(Stored(), (QStringList{"1:Acme:ACM", "2:Bolt:BLT", "3:O'Neil:ONL", "4:Zeta:ZET"}));
}

TEST_F(DbPickList, ARowAddedWhileAnotherProgramStoresOneTakesTheNextKey)
{
    c->setAllowAdd(true);
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        f->New();
        const int row = f->EditRow();
        f->Grid()->SetTextMatrix(row, 0, "Zeta");
        f->Grid()->SetTextMatrix(row, 1, "ZET");
        // The other program's row with key 4 arrives after New was pressed and the cells were
        // filled in. A key fixed at New would be 4 as well and clash, so the key has to be settled
        // while storing, which gives 5.
        OtherWriter other(dir.filePath("KAVLO.mdb"), {"INSERT INTO Manufacturer VALUES (4, 'Other', 'OTH')"}, 300);
        EXPECT_TRUE(f->SaveEditedRow());
        EXPECT_EQ(other.Finish(), "");
        EXPECT_EQ(f->Grid()->TextMatrix(row, 2), "5");
        // A saved row is stored at once. Cancelling the chooser afterwards does not take it back,
        // as the list below shows.
        f->CancelDialog();
        return ModalRejected;
    });
    c->PickList();
    EXPECT_EQ(Stored(), (QStringList{"1:Acme:ACM", "2:Bolt:BLT", "3:O'Neil:ONL", "4:Other:OTH", "5:Zeta:ZET"}));
}

TEST_F(DbPickList, DialogModifiesAndDeletesRows)
{
    c->setAllowModify(true);
    c->setAllowDelete(true);
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        FlexGrid* g = f->Grid();
        g->SetRow(RowOf(g, "Bolt"));
        EXPECT_EQ(g->HighLight(), 1);
        f->Modify();
        // Highlighting is switched off during an edit and has to come back once the row is saved,
        // which the check on the next row covers.
        EXPECT_EQ(g->HighLight(), 0) << "the edited row shows its own colour";
        g->SetTextMatrix(f->EditRow(), 0, "Bolton");
        EXPECT_TRUE(f->SaveEditedRow());
        g->SetRow(RowOf(g, "Acme"));
        EXPECT_EQ(g->HighLight(), 1);
        f->Delete();
        EXPECT_EQ(RowOf(g, "Acme"), -1);
        // The row is looked up again because deleting Acme moved the rows below it up: Bolton was
        // in row 6 and is now in row 5.
        g->SetRow(RowOf(g, "Bolton"));
        f->OK();
        return ModalAccepted;
    });
    EXPECT_TRUE(c->PickList());
    EXPECT_EQ(c->Text(), "Bolton");
    EXPECT_EQ(Stored(), (QStringList{"2:Bolton:BLT", "3:O'Neil:ONL"}));
}

// Another program on the same data folder changes or deletes a manufacturer after the chooser
// read its rows: a change, a deletion or a pick of that row is refused in words, nothing is
// written over theirs, and the chooser shows the rows as stored. A chooser that lists the key
// tells a change from a deletion; one that lists only names and codes (as the dictionary's does)
// cannot.
TEST_F(DbPickList, ARowAnotherProgramChangedOrDeletedSinceTheListWasReadIsRefused)
{
    // What the user does in the chooser while the other program interferes. Modify opens its edit
    // before the other write; Delete and Pick act after it.
    enum Action { Modify, Delete, Pick };
    struct Case {
        const char* name;
        Action action;
        const char* other;
        // The message must begin with this text; whatever follows is not checked, which is why one
        // of the texts below is cut short. The keyed one applies when ManufacturerID is among the
        // listed fields, the other when it is not.
        const char* keyedMessage;
        const char* unkeyedMessage;
        QStringList stored;
    } cases[] = {
        {"change after theirs", Modify, "UPDATE Manufacturer SET Code = 'BOL' WHERE ManufacturerID = 2",
         "This Manufacturer was changed by another user or program since this list was read, so your changes were "
         "not stored.",
         "This Manufacturer was changed or deleted by another user or program since this list was read, so your "
         "changes were not stored.",
         {"1:Acme:ACM", "2:Bolt:BOL", "3:O'Neil:ONL"}},
        {"change after their deletion", Modify, "DELETE FROM Manufacturer WHERE ManufacturerID = 2",
         "This Manufacturer was deleted by another user or program since this list was read, so your changes were "
         "not stored.",
         "This Manufacturer was changed or deleted", {"1:Acme:ACM", "3:O'Neil:ONL"}},
        {"deletion after their change", Delete, "UPDATE Manufacturer SET Manufacturer = 'Bolt Inc' WHERE ManufacturerID = 2",
         "This Manufacturer was changed by another user or program since this list was read, so it was not deleted.",
         "This Manufacturer was changed or deleted by another user or program since this list was read, so it was "
         "not deleted.",
         {"1:Acme:ACM", "2:Bolt Inc:BLT", "3:O'Neil:ONL"}},
        {"pick after their deletion", Pick, "DELETE FROM Manufacturer WHERE ManufacturerID = 2",
         "This Manufacturer was deleted by another user or program since this list was read, so it was not taken.",
         "This Manufacturer was changed or deleted by another user or program since this list was read, so it was "
         "not taken.",
         {"1:Acme:ACM", "3:O'Neil:ONL"}},
    };
    for (bool keyed : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (keyed ? ", key listed" : ", key not listed"));
            // Each round starts from the same three rows, because the round before had the other
            // program change or delete row 2.
            conn->Execute("DELETE FROM Manufacturer");
            conn->Execute("INSERT INTO Manufacturer VALUES (1, 'Acme', 'ACM')");
            conn->Execute("INSERT INTO Manufacturer VALUES (2, 'Bolt', 'BLT')");
            conn->Execute("INSERT INTO Manufacturer VALUES (3, 'O''Neil', 'ONL')");
            // A new control per round, so no row set read or display field set in an earlier round
            // carries over.
            c = std::make_unique<qv7dcGenericDBPickList>();
            c->setDbConnection(conn);
            c->setTable("Manufacturer");
            c->setDisplayFields(keyed ? "Manufacturer|Code|ManufacturerID" : "Manufacturer|Code");
            c->setReturnField("Manufacturer");
            c->setChooseString("Manufacturer");
            c->setDD_Dsp(dd.get());
            c->setAllowModify(true);
            c->setAllowDelete(true);
            c->setText("Acme");
            bool stayedOpen = false;
            services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
                auto* f = static_cast<frmGenericDBPickList*>(o);
                FlexGrid* g = f->Grid();
                g->SetRow(RowOf(g, "Bolt"));
                // The edit is begun and a cell changed before the other program writes, so the
                // save finds a stored row that differs from the one the edit started with.
                if (k.action == Modify) {
                    f->Modify();
                    g->SetTextMatrix(f->EditRow(), 0, "Bolton");
                }
                // A second connection stands for the other program, so its write does not pass
                // through the row set the chooser is holding.
                db::Connection other;
                other.Open("Data Source=" + dir.filePath("KAVLO.mdb") + ";");
                other.Execute(QString::fromUtf8(k.other));
                other.Close();
                if (k.action == Modify) {
                    // A refused save also ends the edit. The buttons return to their normal state,
                    // so the user can go on with the refreshed list.
                    EXPECT_FALSE(f->SaveEditedRow());
                    EXPECT_EQ(f->EditRow(), 0) << "the edit is left";
                    EXPECT_EQ(f->ModifyButton()->text(), "&Modify");
                    EXPECT_TRUE(f->NewButton()->isEnabled() && f->DeleteButton()->isEnabled() &&
                                f->OKButton()->isEnabled());
                } else if (k.action == Delete) {
                    f->Delete();
                } else {
                    // A refused pick must not close the chooser. The dialog's result becomes
                    // Accepted when a pick succeeds, so any other result means it stayed open.
                    f->OK();
                    stayedOpen = f->result() != QDialog::Accepted;
                }
                // The rows as stored now.
                QStringList listed;
                for (int r = 5; r < g->Rows(); ++r)
                    listed << g->TextMatrix(r, 0) + ":" + g->TextMatrix(r, 1);
                // Sorted because the order of the rows after they are read again is not part of
                // the test. The expected rows are not sorted, so those in the cases must already
                // stand in name order.
                listed.sort();
                QStringList expected;
                // The grid is compared without the key, so the key is cut off: 2:Bolt:BOL becomes
                // Bolt:BOL.
                for (const QString& row : k.stored)
                    expected << row.section(':', 1);
                EXPECT_EQ(listed, expected);
                f->CancelDialog();
                return ModalRejected;
            });
            // Messages gather over the whole test, so without this the count of one would fail
            // from the second round on.
            services.dialogs.ClearShown();
            c->PickList();
            EXPECT_EQ(Stored(), k.stored);
            EXPECT_EQ(c->Text(), "Acme");
            if (k.action == Pick) {
                EXPECT_TRUE(stayedOpen);
            }
            const QStringList messages = services.Messages();
            // Must stop here on a wrong count, as the next line reads the first message. Messages
            // come as flags and text with a bar between them, so the text starts after the first
            // bar.
            ASSERT_EQ(messages.size(), 1);
            const QString text = messages[0].mid(messages[0].indexOf('|') + 1);
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(keyed ? k.keyedMessage : k.unkeyedMessage)))
                << text.toStdString();
        }
    }
}

// Shown in a window, every button the chooser offers stands whole inside it and clear of the
// others, whichever of New, Delete and Modify it offers (each keeps its place when another is not
// offered).
TEST_F(DbPickList, EveryOfferedButtonStandsClearOfTheOthers)
{
    // The mix matters as well as the number: with Delete alone, for instance, its neighbours are
    // missing and it must still stand in its own place. The last case leaves just OK and Cancel.
    struct Case {
        bool add, remove, modify;
    } cases[] = {{true, false, true}, {false, false, true}, {true, true, true}, {false, true, false}, {false, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("add %1 delete %2 modify %3").arg(k.add).arg(k.remove).arg(k.modify).toStdString());
        c->setAllowAdd(k.add);
        c->setAllowDelete(k.remove);
        c->setAllowModify(k.modify);
        services.dialogs.OnModal("frmGenericDBPickList", [](QObject* o) {
            auto* f = static_cast<frmGenericDBPickList*>(o);
            // Shown for real, because isVisible is false for buttons in a window that is not shown
            // and the geometry is settled by the layout.
            f->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
            QList<QPushButton*> shown;
            for (QPushButton* b : {f->NewButton(), f->DeleteButton(), f->ModifyButton(), f->OKButton()})
                if (b->isVisible())
                    shown << b;
            // Cancel is found by its object name and added in every case, as it does not depend on
            // what the chooser offers.
            shown << f->findChild<QPushButton*>("cmdCancel");
            for (int i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(f->rect().contains(shown[i]->geometry())) << shown[i]->objectName().toStdString();
                // Starting at i + 1 compares each pair once and no button with itself.
                for (int j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                        << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString();
            }
            f->CancelDialog();
            return ModalRejected;
        });
        c->PickList();
    }
}

TEST_F(DbPickList, DoubleClickOnTheHeadingsEditsNothing)
{
    c->setAllowModify(true);
    // Starts as true, so the test fails if the callback never runs.
    bool editing = true;
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        FlexGrid* g = f->Grid();
        // A row that may be modified is made current, so a double click on the heading that was
        // passed on to the current cell would have something to edit.
        g->SetRow(RowOf(g, "Bolt"));
        g->SetCol(1);
        QHeaderView* header = g->horizontalHeader();
        const int col = 1;
        // The point is the last pixel inside the column's heading, at the border where it is
        // dragged wider: a column starting at 100 and 80 wide gives 179.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) - 1, 3));
        editing = g->IsEditing();
        f->CancelDialog();
        return ModalRejected;
    });
    c->PickList();
    EXPECT_FALSE(editing);
}

// In a list whose rows may be modified, a double click on a listed row chooses it, and neither it
// nor typing on the row starts an edit of the library entry in place; only the row being modified
// (after Modify) takes a double click or typing into its cells.
TEST_F(DbPickList, ADoubleClickOnARowChoosesItAndOnlyTheRowBeingModifiedIsEdited)
{
    c->setAllowModify(true);
    c->setText("Acme");
    // Grid rows count the fixed heading rows and the model's rows do not, so those are subtracted.
    // The point is in the viewport's coordinates, which is why the clicks go to viewport().
    const auto cellOf = [](FlexGrid* g, int row, int col) {
        return g->visualRect(g->model()->index(row - g->FixedRows(), col)).center();
    };
    struct Seen {
        // Each flag starts with the value that fails the test, so a step that is skipped cannot
        // pass unnoticed.
        bool editingAfterTyping = true, visibleAfterDoubleClick = true, editingInEditRow = false;
    } seen;
    for (const bool modify : {false, true}) {
        SCOPED_TRACE(modify ? "the row being modified" : "a listed row");
        services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
            auto* f = static_cast<frmGenericDBPickList*>(o);
            f->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
            FlexGrid* g = f->Grid();
            const int bolt = RowOf(g, "Bolt");
            g->SetRow(bolt);
            g->SetCol(0);
            g->setFocus();
            if (!modify) {
                QTest::keyClicks(g, "Zed");
                seen.editingAfterTyping = g->IsEditing();
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellOf(g, bolt, 0));
                seen.visibleAfterDoubleClick = f->isVisible();
                // If the double click did not close the chooser it is closed here, and Canceled
                // then decides the result, so a failure shows as a row not chosen.
                if (f->isVisible())
                    f->CancelDialog();
                return f->Canceled() ? int(ModalRejected) : int(ModalAccepted);
            }
            f->Modify();
            g->Select(bolt, 1);
            g->SetRow(bolt);
            g->SetCol(1);
            // Modify or moving to the cell may already have opened an editor. It is closed so that
            // an open editor after the double click can only come from that click.
            if (g->IsEditing())
                g->FinishEditing(false);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellOf(g, bolt, 1));
            seen.editingInEditRow = g->IsEditing();
            f->CancelDialog();
            return int(ModalRejected);
        });
        // In the first pass nobody presses OK, so a true result comes from the double click alone.
        // The second pass is cancelled and leaves the box as it was.
        const bool chosen = c->PickList();
        if (!modify) {
            EXPECT_TRUE(chosen);
            EXPECT_EQ(c->Text(), "Bolt");
        }
    }
    EXPECT_FALSE(seen.editingAfterTyping);
    EXPECT_FALSE(seen.visibleAfterDoubleClick) << "the double-clicked row was not chosen";
    EXPECT_TRUE(seen.editingInEditRow);
    EXPECT_EQ(Stored(), (QStringList{"1:Acme:ACM", "2:Bolt:BLT", "3:O'Neil:ONL"}));
}

TEST_F(DbPickList, AFailedFieldWriteStoresNothing)
{
    c->setAllowModify(true);
    c->setAllowAdd(true);
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        FlexGrid* g = f->Grid();
        g->SetRow(RowOf(g, "Bolt"));
        f->Modify();
        // One good cell and one bad one in the same row: the name would be accepted, but the key
        // column cannot take text. The row has to be refused as a whole.
        g->SetTextMatrix(f->EditRow(), 0, "Bolton");
        g->SetTextMatrix(f->EditRow(), 2, "not a number");
        EXPECT_FALSE(f->SaveEditedRow());
        EXPECT_EQ(f->SelectedRecordNum(), -1);
        // A later store of another row must not write the refused change.
        f->CancelDialog();
        return ModalRejected;
    });
    EXPECT_FALSE(c->PickList());
    const QStringList messages = services.Messages();
    // A failed save gives two messages in this order: the field that refused its value, then the
    // save that failed because of it.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("Error setting Field ManufacturerID to value [not a number]."));
    EXPECT_TRUE(messages[1].contains("Error saving modified data."));
    EXPECT_EQ(Stored(), (QStringList{"1:Acme:ACM", "2:Bolt:BLT", "3:O'Neil:ONL"}));
    // The row set holds no pending change either: a save through it now writes nothing.
    RecordsetPtr rows = c->DataRecordSet();
    // UpdateBatch writes whatever changes the row set still holds. Had the name stayed pending
    // after the refusal, Bolton would be stored now.
    rows->UpdateBatch();
    EXPECT_EQ(Stored(), (QStringList{"1:Acme:ACM", "2:Bolt:BLT", "3:O'Neil:ONL"}));
}

TEST_F(DbPickList, DialogListsAndCaptions)
{
    // Fewer headers and widths than the three fields. A missing header falls back to the field's
    // name in the grid, so column 1 reads Code, while DisplayHeaders pads the list to Name
    // followed by two empty entries. A width of -1 hides its column.
    c->setDisplayHeaders("Name");
    c->setDisplayWidths("1000|-1");
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        FlexGrid* g = f->Grid();
        EXPECT_EQ(g->TextMatrix(0, 0), "Name");
        EXPECT_EQ(g->TextMatrix(0, 1), "Code");
        EXPECT_TRUE(g->ColHidden(1));
        EXPECT_EQ(f->DisplayFields(), "Manufacturer|Code|ManufacturerID");
        EXPECT_EQ(f->DisplayHeaders(), "Name||");
        // Fields count from 0, so 3 is one past the last and gives an empty name instead of an
        // error.
        EXPECT_EQ(f->DisplayField(3), "");
        EXPECT_EQ(g->TextMatrix(5, 0), "Acme");
        EXPECT_EQ(g->TextMatrix(7, 0), "O'Neil");
        // Adding was not allowed, so New is hidden. isHidden is asked because the dialog itself is
        // not shown here, which would make isVisible false for every button.
        EXPECT_TRUE(f->NewButton()->isHidden());
        f->OK();
        return ModalAccepted;
    });
    c->PickList();
}

TEST_F(DbPickList, ReadingManyRowsShowsTheWaitWindowPerBlockThenPerRow)
{
    conn->Execute("DELETE FROM Manufacturer");
    for (int i = 1; i <= 250; ++i)
        conn->Execute(QString("INSERT INTO Manufacturer VALUES (%1, 'M%1', 'C%1')").arg(i));
    testsupport::RecordingWaitLibrary wait;
    // The recorder is a local object installed for the whole program, so the previous library has
    // to be put back before the test ends.
    WaitWindowLibrary* previous = SetWaitWindowLibrary(&wait);
    // The wait window is titled with the program's name, not its file's.
    const QString programName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("KAVLO");
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        EXPECT_EQ(static_cast<frmGenericDBPickList*>(o)->Grid()->Rows(), 5 + 250);
        static_cast<frmGenericDBPickList*>(o)->CancelDialog();
        return ModalRejected;
    });
    c->PickList();
    SetWaitWindowLibrary(previous);
    QCoreApplication::setApplicationName(programName);
    EXPECT_EQ(wait.title, "KAVLO");
    // Progress is reported once per full block of 100 and then for each remaining row: 250 rows
    // give 100, 200 and 201 to 250, which is 52 updates.
    QList<int> expected{100, 200};
    for (int i = 201; i <= 250; ++i)
        expected << i;
    EXPECT_EQ(wait.updates, expected);
    EXPECT_EQ(wait.last, "Reading Records... / Record #250");
    EXPECT_TRUE(wait.calls.contains("init 250 no cancel")) << wait.calls.join(",").toStdString();
    EXPECT_EQ(wait.calls.last(), "gone");
}

TEST_F(DbPickList, ARowOfAVersionedRecordIsStampedWhenChanged)
{
    conn->Execute("DELETE FROM StdCurve");
    // Neither this insert nor the edit below names Timestamp, so the value checked at the end is
    // not one the test wrote.
    conn->Execute("INSERT INTO StdCurve (StdCurveID, Name, Approved) VALUES (7, 'Mask A', 'Unapproved')");
    c->setTable("StdCurve");
    c->setDisplayFields("Name|StdCurveID");
    c->setReturnField("Name");
    c->setBoundField("StdCurveID");
    c->setAllowModify(true);
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        FlexGrid* g = f->Grid();
        g->SetRow(RowOf(g, "Mask A"));
        f->Modify();
        g->SetTextMatrix(f->EditRow(), 0, "Mask B");
        EXPECT_TRUE(f->SaveEditedRow());
        f->CancelDialog();
        return ModalRejected;
    });
    c->PickList();
    db::Recordset rs;
    rs.Open("SELECT Name, Timestamp FROM StdCurve WHERE StdCurveID = 7", conn, db::adOpenStatic, db::adLockReadOnly);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(CStr(rs.Fields(0).Value()), "Mask B");
    EXPECT_FALSE(IsNull(rs.Fields(1).Value()));
}

TEST_F(DbPickList, ADeletionWhoseLogFailsLeavesTheRowStoredAndListed)
{
    conn->Execute("DELETE FROM StdCurve");
    conn->Execute("INSERT INTO StdCurve (StdCurveID, Name, Approved) VALUES (7, 'Mask A', 'Unapproved')");
    conn->Execute("INSERT INTO StdCurve (StdCurveID, Name, Approved) VALUES (8, 'Mask B', 'Unapproved')");
    c->setTable("StdCurve");
    c->setDisplayFields("Name|StdCurveID");
    c->setReturnField("Name");
    c->setBoundField("StdCurveID");
    c->setAllowModify(true);
    c->setAllowDelete(true);
    // These steps are shared by the program and taken by reference, so replacing one affects every
    // chooser. The copy is what puts them back at the end.
    frmGenericDBPickList::StoreSteps& steps = frmGenericDBPickList::RecordStoreSteps();
    const frmGenericDBPickList::StoreSteps saved = steps;
    // Lets the deletion past the approval check so that it gets as far as the status log, which
    // then fails.
    steps.approvalGuard = [](const QString&, const RecordsetPtr&, QString&) { return true; };
    steps.statusLog = [](const QString&, const RecordsetPtr&, const QString&) {
        throw VbError(db::errProvider, QStringLiteral("The status log is full."));
    };
    services.dialogs.OnModal("frmGenericDBPickList", [&](QObject* o) {
        auto* f = static_cast<frmGenericDBPickList*>(o);
        FlexGrid* g = f->Grid();
        g->SetRow(RowOf(g, "Mask A"));
        f->Delete();
        EXPECT_NE(RowOf(g, "Mask A"), -1);
        // The rows still line up with the grid: changing the other row changes that one.
        steps.statusLog = nullptr;
        g->SetRow(RowOf(g, "Mask B"));
        f->Modify();
        g->SetTextMatrix(f->EditRow(), 0, "Mask C");
        EXPECT_TRUE(f->SaveEditedRow());
        f->CancelDialog();
        return ModalRejected;
    });
    c->PickList();
    steps = saved;
    ASSERT_FALSE(services.Messages().isEmpty());
    EXPECT_TRUE(services.Messages().front().contains("Error deleting data."));
    db::Recordset rs;
    rs.Open("SELECT StdCurveID, Name FROM StdCurve ORDER BY StdCurveID", conn, db::adOpenStatic, db::adLockReadOnly);
    QStringList rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << CStr(rs.Fields(0).Value()) + ":" + CStr(rs.Fields(1).Value());
    // Row 7 survived its failed deletion and row 8 took the new name. If the grid and the row set
    // had slipped by one, the edit of Mask B would have landed on another row or none.
    EXPECT_EQ(rows, (QStringList{"7:Mask A", "8:Mask C"}));
}

TEST_F(DbPickList, TheChooseButtonShowsInsideTheControlAfterItsBox)
{
    // With the caption and the classification shown or hidden, and with or without a set number
    // of characters, the row is caption, combo, box, a gap and "...", all within the control;
    // the caption is never covered.
    const int gap = TwipsToPixels(50);
    c->setLabel("Manufacturer");
    c->show();
    struct Case
    {
        bool label, classification;
        // 0 means no set number of characters, so the box stretches; 10 gives it a fixed width.
        short maxLen;
    };
    for (const Case k : {Case{true, true, 0}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0},
                         Case{true, false, 10}, Case{false, false, 10}}) {
        SCOPED_TRACE(testing::Message() << "label " << k.label << ", classification " << k.classification
                                        << ", MaxLen " << k.maxLen);
        c->setLabelVisible(k.label);
        c->setClassificationVisible(k.classification);
        c->setMaxLen(k.maxLen);
        c->resize(400, 24);
        QPushButton* button = c->PickListButton();
        QLineEdit* box = c->TextBox();
        EXPECT_TRUE(c->rect().contains(button->geometry())) << button->x() << "+" << button->width();
        // A box of no set width takes the room; one of a set width is followed by "...".
        if (k.maxLen == 0) {
            // QRect's right is the last pixel inside, so in a control 400 wide the button ends at
            // 399. The same rule explains the + 1 in the checks below.
            EXPECT_EQ(button->geometry().right(), c->width() - 1);
        }
        EXPECT_EQ(button->x(), box->geometry().right() + 1 + gap);
        if (k.maxLen > 0) {
            // The box is sized for one character more than the limit: MaxLen 10 gives the width of
            // eleven X.
            EXPECT_EQ(box->width(), c->fontMetrics().horizontalAdvance(QString(k.maxLen + 1, 'X')));
        }
        if (k.label) {
            const int captionRight = c->CaptionLabel()->fontMetrics().horizontalAdvance(c->CaptionLabel()->text());
            EXPECT_LE(captionRight, c->CaptionLabel()->width());
            EXPECT_GE(box->x(), c->CaptionLabel()->geometry().right() + 1 + gap);
        }
    }
    // Narrower than its caption and the set characters need, the box takes what the caption
    // leaves, and "..." still shows; narrower still, the widths that come out below 0 are 0.
    c->setLabelVisible(true);
    c->setClassificationVisible(false);
    c->setMaxLen(40);
    c->resize(200, 24);
    EXPECT_TRUE(c->rect().contains(c->PickListButton()->geometry()));
    EXPECT_LE(c->CaptionLabel()->fontMetrics().horizontalAdvance(c->CaptionLabel()->text()), c->CaptionLabel()->width());
    c->resize(TwipsToPixels(300), 24);
    EXPECT_EQ(c->TextBox()->width(), 0);
    // A rectangle of width 0 has its right one less than its left, so the box's left is already
    // where the gap begins.
    EXPECT_EQ(c->PickListButton()->x(), c->TextBox()->geometry().left() + gap);
}

TEST_F(DbPickList, DisablingGreysTheListAndTellsTheHostOnlyOfAChange)
{
    QWidget window;
    c->setParent(&window);
    c->setLabel("Manufacturer");
    c->setValue("BLT");
    window.show();
    QStringList changed;
    QObject::connect(c.get(), &DataItemControl::PropertyChanged, c.get(),
                     [&changed](const QString& name) { changed << name; });
    c->setControlEnabled(false);
    // The value keeps the weight of an editable one, in the box and in what the layout measures.
    EXPECT_FALSE(c->TextBox()->font().bold());
    EXPECT_FALSE(c->font().bold());
    EXPECT_FALSE(c->TextBox()->isEnabled());
    EXPECT_FALSE(c->PickListButton()->isEnabled());
    EXPECT_FALSE(c->ClassificationCombo()->isEnabled());
    EXPECT_EQ(c->CaptionLabel()->palette().color(QPalette::WindowText),
              DataItemColor::ToQColor(DataItemColor::GrayText));
    EXPECT_EQ(c->TextBox()->text(), "Bolt");
    // Disabling a control that is already disabled changes nothing, so the host still has a single
    // notice.
    c->setControlEnabled(false);
    EXPECT_EQ(changed, QStringList{"Enabled"});

    // Disabled inside a disabled window, the list stays disabled when the window comes back.
    window.setEnabled(false);
    // With the window disabled the control is effectively disabled throughout, yet both calls
    // count as changes. The control goes by its own setting, not by isEnabled, which brings the
    // notices to three.
    c->setControlEnabled(true);
    c->setControlEnabled(false);
    window.setEnabled(true);
    EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(changed, (QStringList{"Enabled", "Enabled", "Enabled"}));

    c->setControlEnabled(true);
    EXPECT_TRUE(c->TextBox()->isEnabled());
    EXPECT_TRUE(c->PickListButton()->isEnabled());
    EXPECT_EQ(c->CaptionLabel()->palette().color(QPalette::WindowText), c->palette().color(QPalette::WindowText));
    EXPECT_FALSE(c->TextBox()->font().bold());
    // The window is a local object and a Qt parent deletes its children, while the fixture owns
    // the control too. Detaching it here keeps it from being deleted twice.
    c->setParent(nullptr);
}
