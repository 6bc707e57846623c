// The File, New commands of standalone records and the status logger the start-up makes: each
// command's row lands in the database with its key, name and further fields and opens a tree
// window; cancelled, duplicate, refused or failing commands create nothing.
#include "ShellUiFixture.h"
#include "ProgrammingErrors.h"
#include "approval/clsStatusLogger.h"
#include "controls/ui/frmNomenclature.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The tree window the dispatcher opens, standing in for the real one: it keeps the request.
struct OpenedTree : ManagedForm {
    // The request arrives by value and is moved in, so the window keeps its own copy and tests can
    // read it long after the command has returned.
    explicit OpenedTree(MDIFrmMain::TreeViewRequest r) : request(std::move(r)) {}
    QString FormName() const override { return "frmTreeView"; }
    // The object's own address serves as the handle. The fixture keeps each window alive in trees
    // for the whole test, so no two of them share a handle.
    WindowHandle Handle() const override { return WindowHandle(reinterpret_cast<quintptr>(this)); }
    QString Caption() const override { return request.rootEntity; }
    // Name and key come straight from the request. Together with FormName they are the three
    // values the lookup through FormMgr is given in the first test.
    QString LogicalRecordName() const override { return request.rootEntity; }
    QString LogicalRecordSqlKey() const override { return request.logicalRecordSqlKey; }
    void SetFormMgr(clsFormMgr*) override {}
    void SetActionMgr(clsActionMgr*) override {}
    void ActivateForm() override { active = true; }
    void DeactivateForm() override { active = false; }
    bool Validate() override { return true; }
    // Answers from a plain flag that the test sets by hand, so one window can play both an entry
    // not yet stored and a stored one.
    bool HoldsUnstoredNewRecord() const override { return unstored; }
    bool IsVisible() const override { return shown; }
    void Show() override { shown = true; }
    void SetFocus() override {}
    // Does nothing on purpose: the object belongs to the fixture's trees, so references to it held
    // by a test stay valid.
    void Unload() override {}
    MDIFrmMain::TreeViewRequest request;
    bool active = false;
    bool shown = false;
    bool unstored = false;  // holds the entry with nothing of it stored yet
};

// Starts the main window on the demo data, logged in as DARE without extra roles, and replaces the
// two places where a command would need a user: the tree window and the name dialog. Commands then
// run to their end inside DoClick, and a test compares row counts, messages and trees before and
// after.
class NewRecordTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The login's answer has to be ready before start, which asks for it.
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        // The dispatcher gets a bare pointer while ownership stays in trees. A test may replace
        // this factory, as the one with the null window does.
        window->CreateTreeView = [this](MDIFrmMain&, const MDIFrmMain::TreeViewRequest& r) -> ManagedForm* {
            trees.push_back(std::make_unique<OpenedTree>(r));
            return trees.back().get();
        };
        // Cancel is the default, so a command that asks for a name creates nothing until the test
        // gives one.
        answerNomenclature("");
    }
    // The "Add Nomenclature" dialog: the text typed and OK, or Cancel when text is empty.
    void answerNomenclature(const QString& text)
    {
        // The text is captured by value because the handler runs later, inside DoClick, when the
        // argument is gone. It stays in place, so a second click of the same command gets the same
        // answer.
        dialogs.OnModal("frmNomenclature", [text](QObject* d) {
            // The cast is unchecked and holds only because the handler is registered under this
            // dialog's name.
            auto* dlg = static_cast<frmNomenclature*>(d);
            if (text.isEmpty()) {
                dlg->CancelButton()->click();
                return ModalRejected;
            }
            dlg->NomenclatureBox()->setText(text);
            dlg->OkButton()->click();
            return ModalAccepted;
        });
    }
    QString Value(const QString& sql)
    {
        // A null becomes the visible text <null>, so it cannot be mistaken for an empty field.
        // Read with toInt it gives 0, so the max of an empty table counts as 0 and the first key
        // expected is 1.
        const Variant v = modAdoUtilities::ScalarQuery(window->Connection(), sql);
        return IsNull(v) ? QStringLiteral("<null>") : CStr(v);
    }
    // The message boxes shown since the last ClearShown.
    QStringList messages() const
    {
        QStringList list;
        // Shown also lists dialogs such as the login, so only the entries of kind MsgBox count as
        // messages.
        for (const auto& r : dialogs.Shown())
            if (r.kind == QLatin1String("MsgBox"))
                list << r.text;
        return list;
    }
    int Count(const QString& table) { return Value("select count(*) from " + table).toInt(); }
    // The two roles that the policy, recommendation, antenna type and scan type commands ask for.
    // It has to run before the click, as the login alone does not bring them.
    void grantAll()
    {
        window->AccessRights()->AddAccessRight("ReviewEngineer");
        window->AccessRights()->AddAccessRight("Certifier");
    }

    // Holds pointers rather than objects, so a reference to one window survives when the vector
    // grows with the next.
    std::vector<std::unique_ptr<OpenedTree>> trees;
};

TEST_F(NewRecordTest, EachCommandStoresItsRowAndOpensItsWindow)
{
    grantAll();
    struct Case {
        const char* action;
        const char* typed;  // "" for the commands that name the record themselves
        const char* table;
        // Empty for the tables whose window key is built from the name field instead of a number.
        const char* keyField;
        const char* nameField;
        const char* name;
        const char* further;  // "Field=value" joined by ";"
        const char* rootEntity;
        bool stamped;
    };
    // The three antenna commands write to the same table and are told apart only by AntType: 40,
    // 01 or 74. The values are compared as text, so the leading zeros of 01, 00 and 000 count.
    const Case cases[] = {
        {"FileNewTransmitter", "TX-9 Beacon", "Transmitter", "TxID", "TxNomenclature", "TX-9 Beacon", "", "Transmitter", true},
        {"FileNewReceiver", "RX-9 Scanner", "Receiver", "RxID", "RxNomenclature", "RX-9 Scanner", "", "Receiver", true},
        {"FileNewAntennaLinear", "Whip 9", "Antenna", "AntID", "AntNomenclature", "Whip 9", "AntType=40", "Antenna", true},
        {"FileNewAntennaAperture", "Dish 9", "Antenna", "AntID", "AntNomenclature", "Dish 9", "AntType=01", "Antenna", true},
        {"FileNewAntennaPhasedArray", "Array 9", "Antenna", "AntID", "AntNomenclature", "Array 9", "AntType=74", "Antenna",
         true},
        {"FileNewPolicy", "", "Policy", "PolicyID", "Policy", "EDIT ME", "", "Policy", false},
        {"FileNewRecommendation", "", "Recommendation", "RecommendationID", "Name", "EDIT ME", "", "Recommendation", true},
        {"FileNewAntennaType", "", "AntennaType", "", "AntennaTypeCode", "EDIT ME", "Code=XXX;EntityType=Linear",
         "AntennaType", false},
        {"FileNewAntennaScanType", "", "AntennaScanType", "", "AntennaScanType", "EDIT ME", "Code=X", "AntennaScanType",
         false},
        {"FileNewTestCase", "", "TestCase", "TestCaseID", "TestGroup", "X",
         "Thread=00;CaseNum=000;Categories=DARE Chapter 5", "TestCase", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        answerNomenclature(QString::fromLatin1(c.typed));
        const QString table = QString::fromLatin1(c.table);
        const QString nameField = QString::fromLatin1(c.nameField);
        // The row is found again by its name, so the name must not occur in the demo data. The
        // count of exactly 1 below checks this as well.
        const QString where = " where " + nameField + " = " + modAdoUtilities::SqlLiteral(Variant(QString(c.name)));
        // Read before the click, since afterwards the maximum would already include the new row.
        const QString keyBefore = *c.keyField ? Value(QString("select max(%1) from %2").arg(c.keyField, table)) : QString();
        const int before = Count(table);
        const size_t windows = trees.size();
        // One second of slack, because stamps are compared in whole seconds. In this ISO form the
        // order of the texts is the order of the times, so a string comparison is enough.
        const QString from = DateToIso(Utilities::GmtNow().addSecs(-1));
        dialogs.ClearShown();

        window->ActionMgr()->DoClick(c.action);

        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        // Stops the test here on failure, as the queries that follow rely on the row being there.
        ASSERT_EQ(Count(table), before + 1);
        ASSERT_EQ(Value("select count(*) from " + table + where), "1");
        QString key;
        if (*c.keyField) {
            const QString id = Value(QString("select %1 from %2").arg(c.keyField, table) + where);
            EXPECT_EQ(id.toInt(), keyBefore.toInt() + 1);  // the next key of the table
            // The text must match the dispatcher's key exactly, spaces included. With a highest
            // TxID of 12 before the click, the new id is 13 and the key reads TxID = 13. An
            // antenna type gives AntennaTypeCode = 'EDIT ME'.
            key = QString::fromLatin1(c.keyField) + " = " + id;
        } else {
            key = nameField + " = '" + QString::fromLatin1(c.name) + "'";
        }
        // Code=XXX;EntityType=Linear becomes two checks: field Code must hold XXX and field
        // EntityType must hold Linear. An empty text yields no pairs and so no checks.
        for (const QString& pair : QString::fromLatin1(c.further).split(';', Qt::SkipEmptyParts)) {
            const QString field = pair.section('=', 0, 0);
            EXPECT_EQ(Value("select " + field + " from " + table + where), pair.section('=', 1)) << field.toStdString();
        }
        if (c.stamped) {
            EXPECT_GE(DateToIso(CDate(modAdoUtilities::ScalarQuery(window->Connection(),
                                                                   "select Timestamp from " + table + where))),
                      from);
        }
        // One new window on the new record, active.
        ASSERT_EQ(trees.size(), windows + 1);
        const OpenedTree& tree = *trees.back();
        EXPECT_EQ(tree.request.rootEntity, c.rootEntity);
        EXPECT_EQ(tree.request.logicalRecordSqlKey, key);
        // Nothing is selected below the root, so the window opens on the new record itself.
        EXPECT_TRUE(tree.request.selectedEntity.isEmpty());
        EXPECT_TRUE(tree.request.selectedSqlKey.isEmpty());
        // The window gives an entry named by the command up unless the user stores it.
        EXPECT_EQ(tree.request.newRecordUnstored, !*c.typed);
        EXPECT_TRUE(tree.active);
        // The window must also be registered with the form manager under this key, since that is
        // how an open window can be found again.
        EXPECT_EQ(window->FormMgr()->FindFormByNameAndLogicalRecordSqlKey("frmTreeView", c.rootEntity, key), &tree);
    }
}

// A new antenna type gets its number, as every stored type has one: the largest plus one, also
// when a type was stored meanwhile by another program.
TEST_F(NewRecordTest, ANewAntennaTypeIsNumberedAfterTheStoredOnes)
{
    grantAll();
    const int highest = Value("select max(AntennaTypeID) from AntennaType").toInt();
    // A failed or null query would read as 0, and the comparison below would then prove nothing.
    ASSERT_GT(highest, 0);
    window->ActionMgr()->DoClick("FileNewAntennaType");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(Value("select AntennaTypeID from AntennaType where AntennaTypeCode = 'EDIT ME'"), QString::number(highest + 1));
    // Frees the name EDIT ME. Otherwise the second command would be refused as a duplicate and no
    // new number would be given.
    window->Connection()->Execute("update AntennaType set AntennaTypeCode = 'RENAMED' where AntennaTypeCode = 'EDIT ME'");
    // Goes straight to the table, past the command, so a number remembered from the first click
    // would be wrong now. The expected 41 needs 40 to be the highest, so the demo data must stay
    // below 40.
    window->Connection()->Execute("insert into AntennaType (AntennaTypeCode, AntennaTypeID, Code, EntityType) values "
                                  "('OTHER', 40, 'OTH', 'Linear')");
    window->ActionMgr()->DoClick("FileNewAntennaType");
    EXPECT_EQ(Value("select AntennaTypeID from AntennaType where AntennaTypeCode = 'EDIT ME'"), "41");
}

TEST_F(NewRecordTest, CancelledNomenclatureCreatesNothing)
{
    for (const char* action : {"FileNewTransmitter", "FileNewReceiver", "FileNewAntennaAperture"}) {
        // The three tables are counted for each command, so a row landing in the wrong table is
        // noticed too.
        const int tx = Count("Transmitter"), rx = Count("Receiver"), ant = Count("Antenna");
        answerNomenclature("");
        window->ActionMgr()->DoClick(action);
        EXPECT_EQ(Count("Transmitter"), tx) << action;
        EXPECT_EQ(Count("Receiver"), rx) << action;
        EXPECT_EQ(Count("Antenna"), ant) << action;
    }
    EXPECT_TRUE(trees.empty());
}

TEST_F(NewRecordTest, DuplicateNamesAreRefusedWithTheirWord)
{
    grantAll();
    struct Case {
        const char* action;
        const char* typed;
        const char* table;
        const char* message;
    };
    // The apostrophe in O'Hare checks both sides: the name must get through the SQL of the
    // duplicate search, and the message must show it with a single quote, not a doubled one.
    const Case cases[] = {
        {"FileNewPolicy", "", "Policy", "A record with Policy 'EDIT ME' already exists."},
        {"FileNewTestCase", "", "TestCase", "A record with Thread 'X' already exists."},
        {"FileNewTransmitter", "O'Hare Beacon", "Transmitter", "A record with Nomenclature 'O'Hare Beacon' already exists."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        answerNomenclature(QString::fromLatin1(c.typed));
        // The first click creates the record. Its window reports nothing unstored, so the second
        // click meets a stored name and is refused instead of bringing the window back.
        window->ActionMgr()->DoClick(c.action);
        // Counted after the first click, so the comparison below concerns the refused one alone.
        const int rows = Count(c.table);
        const size_t windows = trees.size();
        dialogs.ClearShown();
        window->ActionMgr()->DoClick(c.action);
        ASSERT_EQ(messages(), QStringList{c.message});
        EXPECT_TRUE(dialogs.Last()->title.isEmpty());
        EXPECT_EQ(Count(c.table), rows);
        EXPECT_EQ(trees.size(), windows);
    }
}

// File, New over an entry that an open window holds with nothing stored yet brings that window
// back; once the entry is stored, the name is in the way as any stored record's.
TEST_F(NewRecordTest, FileNewAgainBringsBackTheEntryNobodyStoredYet)
{
    grantAll();
    for (const char* action : {"FileNewPolicy", "FileNewAntennaType", "FileNewTestCase"}) {
        SCOPED_TRACE(action);
        window->ActionMgr()->DoClick(action);
        ASSERT_FALSE(trees.empty());
        OpenedTree& first = *trees.back();
        first.unstored = true;
        // Cleared so that a true value afterwards can only come from the second click activating
        // this window again.
        first.active = false;
        const size_t windows = trees.size();
        // For these three commands the root entity is also the name of the table, so it can be
        // counted directly.
        const int rows = Count(first.request.rootEntity);
        dialogs.ClearShown();
        window->ActionMgr()->DoClick(action);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        EXPECT_EQ(trees.size(), windows);
        EXPECT_TRUE(first.active);
        EXPECT_EQ(Count(first.request.rootEntity), rows);
        // Stored by the user, it is a record like any other.
        first.unstored = false;
        window->ActionMgr()->DoClick(action);
        // Exactly one, because the list was last cleared before the second click and that click
        // showed no message.
        EXPECT_EQ(messages().size(), 1);
        EXPECT_EQ(trees.size(), windows);
        EXPECT_EQ(Count(first.request.rootEntity), rows);
    }
}

// An entry the command names itself whose window cannot be made is not left behind.
TEST_F(NewRecordTest, AnEntryWithoutItsWindowIsNotLeftBehind)
{
    grantAll();
    // Replaces the fixture's factory. A null pointer means that no window could be made.
    window->CreateTreeView = [](MDIFrmMain&, const MDIFrmMain::TreeViewRequest&) -> ManagedForm* { return nullptr; };
    for (const char* table : {"Policy", "Recommendation", "AntennaType", "AntennaScanType", "TestCase"}) {
        SCOPED_TRACE(table);
        const int rows = Count(table);
        // The action name is built from the table name: FileNew and Policy give FileNewPolicy. A
        // table added to the list must follow this pattern.
        window->ActionMgr()->DoClick(QStringLiteral("FileNew") + table);
        EXPECT_EQ(Count(table), rows);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    }
}

TEST_F(NewRecordTest, CommandsOfARoleAreRefusedWithoutIt)
{
    // No roles are granted in this test, so each command has to stop at its check before it writes
    // a row.
    struct Case {
        const char* action;
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"FileNewPolicy", "Policy", "Only a Review Engineer may use the command \"File, New, Policy\"."},
        {"FileNewRecommendation", "Recommendation", "Only a Review Engineer may use the command \"File, New, Recommendation\"."},
        {"FileNewAntennaType", "AntennaType", "Only a Certifier may use the command \"File, New, Antenna Type\"."},
        {"FileNewAntennaScanType", "AntennaScanType", "Only a Certifier may use the command \"File, New, Antenna Scan Type\"."},
    };
    for (const Case& c : cases) {
        const int rows = Count(c.table);
        dialogs.ClearShown();
        window->ActionMgr()->DoClick(c.action);
        ASSERT_NE(dialogs.Last(), nullptr) << c.action;
        // Only the beginning is compared, so the message may go on after this sentence.
        EXPECT_TRUE(dialogs.Last()->text.startsWith(c.message)) << dialogs.Last()->text.toStdString();
        EXPECT_EQ(Count(c.table), rows) << c.action;
    }
    EXPECT_TRUE(trees.empty());
}

TEST_F(NewRecordTest, AFailedStampLeavesNoRowBehind)
{
    // The stamp of the new row fails after the row itself was written.
    window->Connection()->ExecuteNative("CREATE TRIGGER refuse_stamp BEFORE UPDATE OF Timestamp ON Transmitter "
                                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;");
    const int rows = Count("Transmitter");
    answerNomenclature("Half Written");
    dialogs.ClearShown();
    window->ActionMgr()->DoClick("FileNewTransmitter");
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_TRUE(dialogs.Last()->text.startsWith("The new record cannot be created.")) << dialogs.Last()->text.toStdString();
    // The database's own reason has to reach the user, not just the general sentence.
    EXPECT_TRUE(dialogs.Last()->text.contains("the disk is full"));
    EXPECT_EQ(dialogs.Last()->title, "FileNewTransmitter");
    EXPECT_EQ(Count("Transmitter"), rows);
    EXPECT_TRUE(trees.empty());
    // Level 0 shows that the failed command closed its transaction. One left open would take in
    // the writes of later commands.
    EXPECT_EQ(window->Connection()->TransactionLevel(), 0);
}

TEST_F(NewRecordTest, NewCertificationWaitsForItsDialog)
{
    // The program installs the dialog; missing, it is a programming error and nothing is made.
    {
        // The block limits the collector to the first click, so the cancelled dialog below runs
        // without it.
        testsupport::ExpectProgrammingErrors errors;
        dialogs.ClearShown();
        window->ActionMgr()->DoClick("FileNewCertification");
        // The missing dialog is reported as a programming error only; the user sees no message.
        EXPECT_EQ(dialogs.Last(), nullptr);
        ASSERT_EQ(errors.Reported().size(), 1);
        EXPECT_TRUE(errors.Reported()[0].contains("FileNewCertification"));
    }
    // A cancelled dialog opens nothing.
    int asked = 0;
    // An empty string stands for Cancel. The counter proves that the dialog was really asked,
    // since an unopened window alone would also fit a command that did nothing.
    window->NewCertification = [&asked](MDIFrmMain&) {
        ++asked;
        return QString();
    };
    window->ActionMgr()->DoClick("FileNewCertification");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(trees.empty());
}

TEST_F(NewRecordTest, StampsAfterStartUpAreLoggedWithTheLoginsAgency)
{
    ASSERT_NE(window->StatusLogger(), nullptr);
    // Both must be the same object, because the stamps below go through DD_Dsp and are expected in
    // this logger's table.
    EXPECT_EQ(window->DD_Dsp()->StatusLogger(), window->StatusLogger());
    EXPECT_EQ(window->StatusLogger()->Connection(), window->Connection());
    // The placeholder takes the field to read. Ord decides between rows with the same time, so the
    // query gives the row logged last.
    const QString newest = "select top 1 %1 from CertificationStatusLog where CertificationID = 2 "
                           "order by Timestamp desc, Ord desc";

    // A fixed time makes the logged value exact. It has to be later than the log rows the demo
    // data holds for certification 2, or the query would return one of those.
    const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
    ASSERT_TRUE(window->DD_Dsp()->UpdateTimestamp("Certification", "CertificationID = 2", Variant(t), false));
    EXPECT_EQ(Value(newest.arg("Status")), "MODIFIED BY");
    EXPECT_EQ(Value(newest.arg("Agency")), "DARE");
    EXPECT_EQ(DateToIso(CDate(modAdoUtilities::ScalarQuery(window->Connection(), newest.arg("Timestamp")))),
              "2026-01-02 03:04:05");

    // A script's login changes the agency of later rows.
    const QString script = folder + "/User/Scripts/login.txt";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("LOGIN AF\n");
    // Closing writes the buffered line to disk before the command opens the file.
    f.close();
    window->ActionMgr()->DoClick("FileOpenScript", script);
    ASSERT_EQ(window->AgencyCode(), "AF");
    EXPECT_EQ(window->StatusLogger()->AgencyCode(), "AF");
    // Stamped at 03:05:05, a minute after the first, so this row is the newest by time alone.
    ASSERT_TRUE(window->DD_Dsp()->UpdateTimestamp("Certification", "CertificationID = 2",
                                                  Variant(t.addSecs(60)), false));
    EXPECT_EQ(Value(newest.arg("Agency")), "AF");
    EXPECT_EQ(Value(newest.arg("Status")), "MODIFIED BY");
}

}  // namespace

// Uses the base fixture because NewRecordTest has already started the window with a login in
// SetUp. Here the agency comes from the arguments of start, and no login answer is prepared.
TEST_F(MainWindowTest, StatusLoggerTakesTheAgencyOfTheCommandLine)
{
    ASSERT_TRUE(start({"/L", "AF"})) << shownTexts().join(" | ").toStdString();
    ASSERT_NE(window->StatusLogger(), nullptr);
    EXPECT_EQ(window->StatusLogger()->AgencyCode(), "AF");
    EXPECT_EQ(window->DD_Dsp()->StatusLogger(), window->StatusLogger());
}
