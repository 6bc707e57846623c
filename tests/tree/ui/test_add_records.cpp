// Filling a certification's stations as a user does it: new equipment with a nomenclature, an
// antenna by its type, existing equipment from the list, the tree's "Add" commands, and the
// refusals (a nomenclature in use, a generic station, an approved certification).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "LinkEditorStandIn.h"
#include "TreeUiFixture.h"
#include "TreeProgramFixture.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/frmNomenclature.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/ui/QtActionControls.h"
#include "tree/TreeCommands.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"

namespace {

// Drives the tree through the main window's commands and checks the result in three places: the
// database through stored(), the tree through the view, and the message boxes through messages().
// The helpers that answer a dialog only register the answer, so they must be called before the
// command that opens the dialog.
class TreeAddTest : public TreeProgramTest
{
protected:
    // The record picked in the logical-record picker the next time it shows.
    void pickNext(const QString& key) { PickRecordWhenAsked(dialogs, key); }
    // The antenna type chosen in the type pick list the next time it shows.
    void pickAntennaType(const QString& code)
    {
        dialogs.OnModal("frmGridEditor", [code](QObject* d) {
            auto* form = qobject_cast<frmGridEditor*>(d);
            ctlGridEditor* editor = form->Editor();
            // Starts below the fixed header rows. A code that is not in the list leaves the grid's
            // row as the form had set it, and OK then confirms that row.
            for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows(); ++r)
                if (editor->RowSqlKey(r) == "AntennaTypeCode = '" + code + "'")
                    editor->SetGridRow(r);
            form->OK();
            return ModalAccepted;
        });
    }
    void typeNomenclature(const QString& text)
    {
        // The text is captured by value, because the handler runs later, when the command opens
        // the dialog and this function has long returned.
        dialogs.OnModal("frmNomenclature", [text](QObject* d) {
            auto* dialog = qobject_cast<frmNomenclature*>(d);
            dialog->NomenclatureBox()->setText(text);
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return ModalAccepted;
        });
    }
    frmTreeView* open(const QString& key)
    {
        // The picker is modal and opens inside DoClick, so its answer has to be registered first.
        pickNext(key);
        window->ActionMgr()->DoClick("FileOpenCertification");
        // Gives null when the current form is no tree view, so callers assert on the result before
        // they use it.
        return dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    }
    // Opens the certification and selects its station.
    frmTreeView* onStation(const QString& cert, const QString& station)
    {
        frmTreeView* view = open(cert);
        if (!view)
            return nullptr;
        view->Tree()->setFocus();
        // Station nodes are loaded only when their parent is expanded. Without this step FindNode
        // would find no station.
        view->ExpandNode(view->FindNodeByEntity("Diagram"));
        const int row = view->FindNode("Station", station);
        // FindNode answers with a negative row when the node is not in the tree; the null returned
        // here then stops the test at its ASSERT_NE.
        if (row < 0)
            return nullptr;
        view->Tree()->SetRow(row);
        // Lets events queued by the change of row run, so the test starts with the selection
        // settled.
        QApplication::processEvents();
        // Drops the messages shown while opening and selecting, so that messages() later reports
        // those of the tested command alone.
        dialogs.ClearShown();
        return view;
    }
    QString stored(const QString& sql) { return StoredValue(window->Connection(), sql); }
    // Reading also clears the list: a second call returns only what was shown after the first.
    QStringList messages() { return TakeMessageTexts(dialogs); }
};

}  // namespace

// One command has to do all of this: store the transmitter, link it to the station, stamp the
// certification, log one status row and select the new node.
TEST_F(TreeAddTest, NewTransmitterOnAStationIsStoredLinkedStampedAndSelected)
{
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    // Stamp and log count are read before the command, since the test checks how they change and
    // not which values they have.
    const QString stampBefore = stored("select Timestamp from Certification where CertificationID = 2");
    const QString logBefore = stored("select count(*) from CertificationStatusLog where CertificationID = 2");
    typeNomenclature("HPR-9 Coastal");
    window->ActionMgr()->DoClick("StationAddTxNew");
    // The texts are joined into one string so that a failure prints whatever message was shown.
    EXPECT_EQ(messages().join(" | ").toStdString(), "");

    // The key is given out during the store and is not known beforehand, so the new record is
    // found by the nomenclature typed for it.
    const QString txId = stored("select TxID from Transmitter where TxNomenclature = 'HPR-9 Coastal'");
    ASSERT_NE(txId, "<none>");
    EXPECT_EQ(stored("select count(*) from StationTransmitter where StationID = 201 and TxID = " + txId), "1");
    EXPECT_NE(stored("select Timestamp from Certification where CertificationID = 2"), stampBefore);
    // Exactly one row more: a change logged twice would fail here as well as one not logged.
    EXPECT_EQ(stored("select count(*) from CertificationStatusLog where CertificationID = 2"),
              QString::number(logBefore.toInt() + 1));
    // The query gives its first row, so the sort puts the newest entry there. Ord decides between
    // entries that have the same Timestamp.
    EXPECT_EQ(stored("select Status from CertificationStatusLog where CertificationID = 2 order by Timestamp desc, "
                     "Ord desc"),
              "MODIFIED BY");

    // The new node is the current one, under the station, new and showing its record.
    const int current = view->CurrentRow();
    EXPECT_TRUE(view->IsNodeEntityAndKey(current, "Transmitter", "TxID = " + txId));
    EXPECT_TRUE(view->IsNodeEntityAndKey(view->GetParentNode(current), "Station", "StationID = 201"));
    EXPECT_TRUE(view->IsNewNode(current));
    // The node remembers the table that links its record to the parent, which is not the table the
    // record itself is stored in.
    EXPECT_EQ(view->GetNodeJoinTableName(current), "StationTransmitter");
    EXPECT_EQ(view->GetNodeLogicalRecordSqlKey(current), "TxID = " + txId);
    EXPECT_EQ(view->GetNodeLabel(current), "[Transmitter] HPR-9 Coastal");
    EXPECT_EQ(view->CurrentEditorKind(), "RecordEditor");
    // Showing the new record gave it the kind its station calls for, so leaving it asks for nothing.
    EXPECT_EQ(stored("select count(*) from Transmitter where TxID = " + txId +
                     " and Nz(TXRadarComm, '') <> ''"),
              "1");
}

// Each case must end in a single message and leave tables, links and tree rows as they were. The
// cases differ in what stands in the way: the nomenclature, the station or the approval of the
// certification.
TEST_F(TreeAddTest, EquipmentThatMayNotBeAddedIsRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char* what;
        const char* cert;
        const char* station;
        const char* action;
        const char* nomenclature;
        const char* message;  // a part of the one message shown
    };
    // The second case shows that a nomenclature is looked up across equipment kinds for the user's
    // purpose: VTR-150 is refused for a new receiver too. The last case relies on the fixture's
    // user not being a certifier.
    const Case cases[] = {
        {"nomenclature in use", "CertificationID = 2", "StationID = 201", "StationAddTxNew", "SR-2700",
         "This Nomenclature already exists."},
        {"nomenclature in use by a receiver", "CertificationID = 2", "StationID = 201", "StationAddRxNew", "VTR-150",
         "This Nomenclature already exists."},
        {"generic station", "CertificationID = 2", "StationID = 202", "StationAddTxNew", "TX-Generic",
         "Cannot add equipment to a generic station."},
        {"approved certification, no certifier", "CertificationID = 1", "StationID = 101", "StationAddRxNew",
         "RX-Approved", "Approved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmTreeView* view = onStation(c.cert, c.station);
        ASSERT_NE(view, nullptr);
        // The counts are taken anew for each case, after the certification is open, so that they
        // cover the command alone.
        const QString tx = stored("select count(*) from Transmitter");
        const QString rx = stored("select count(*) from Receiver");
        // Both link counts go into one text, for example "5/3", so one comparison covers
        // transmitters and receivers.
        const QString links = stored("select count(*) from StationTransmitter") + "/" +
                              stored("select count(*) from StationReceiver");
        const int rows = view->Tree()->Rows();
        // Registered for every case, whether or not the command gets as far as asking for a
        // nomenclature.
        typeNomenclature(c.nomenclature);
        window->ActionMgr()->DoClick(c.action);
        const QStringList shown = messages();
        // This has to be an ASSERT: with an empty list, shown[0] below would read past its end.
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].contains(c.message)) << shown[0].toStdString();
        EXPECT_EQ(stored("select count(*) from Transmitter"), tx);
        EXPECT_EQ(stored("select count(*) from Receiver"), rx);
        EXPECT_EQ(stored("select count(*) from StationTransmitter") + "/" +
                      stored("select count(*) from StationReceiver"),
                  links);
        EXPECT_EQ(view->Tree()->Rows(), rows);
    }
}

// Runs the command twice. A type whose EntityType the tree does not know is refused and named in
// the message; YAGI then gives an antenna that takes its type code, its AntType and its node
// entity from the chosen type.
TEST_F(TreeAddTest, AntennaByTypeCodeTakesTheKindAndCodeOfTheType)
{
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    // A type of no antenna kind the tree knows is refused before anything is asked or written.
    window->Connection()->Execute(
        "insert into AntennaType (AntennaTypeCode, AntennaTypeID, Code, EntityType) values ('LENS', 99, 'LNS', 'Lens')");
    const QString antennas = stored("select count(*) from Antenna");
    pickAntennaType("LENS");
    // This handler turns the mere opening of the nomenclature dialog into a failure, which proves
    // that the refusal comes before the question.
    dialogs.OnModal("frmNomenclature", [](QObject*) {
        ADD_FAILURE() << "no nomenclature is asked for";
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("StationAddAntByAntTypeCode");
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("\"Lens\"")) << shown[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Antenna"), antennas);

    pickAntennaType("YAGI");
    typeNomenclature("YG-12 Harbor");
    window->ActionMgr()->DoClick("StationAddAntByAntTypeCode");
    EXPECT_EQ(messages(), QStringList());
    // Found by its nomenclature, as the new AntID is not known in advance.
    const QString antId = stored("select AntID from Antenna where AntNomenclature = 'YG-12 Harbor'");
    ASSERT_NE(antId, "<none>");
    EXPECT_EQ(stored("select AntennaTypeCode from Antenna where AntID = " + antId), "YAGI");
    EXPECT_EQ(stored("select AntType from Antenna where AntID = " + antId), "40");  // a linear antenna
    // The link is checked apart from the antenna row, since an antenna stored without it would not
    // belong to the station.
    EXPECT_EQ(stored("select count(*) from StationAntenna where StationID = 201 and AntID = " + antId), "1");
    EXPECT_EQ(view->GetNodeEntity(view->CurrentRow()), "Linear");
}

// Linking an existing record adds a row to the join table and leaves the record's own table
// untouched, in its number of rows as in its timestamp.
TEST_F(TreeAddTest, ExistingEquipmentAndLocationsAreLinkedToTheStationWithoutCopyingThem)
{
    // Entity is the name the tree gives the node and table is where the record is stored. They
    // differ for the location: the node is a "Station Location", the row is in Location.
    struct Case
    {
        const char* action;
        const char* key;
        const char* entity;
        const char* table;
        const char* joinTable;
    };
    const Case cases[] = {
        {"StationAddRxExisting", "RxID = 3", "Receiver", "Receiver", "StationReceiver"},
        {"StationAddTxExisting", "TxID = 4", "Transmitter", "Transmitter", "StationTransmitter"},
        {"StationAddLocationExisting", "LocationID = 2", "Station Location", "Location", "StationLocation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
        ASSERT_NE(view, nullptr);
        const QString rows = stored(QString("select count(*) from ") + c.table);
        const QString stamp = stored(QString("select Timestamp from ") + c.table + " where " + c.key);
        // The same key text serves three times: to pick the record, to find its row and to find
        // its link, because the join table carries the same key column.
        pickNext(c.key);
        window->ActionMgr()->DoClick(c.action);
        EXPECT_EQ(messages().join(" | ").toStdString(), "");
        // For the first case this counts StationReceiver rows where StationID = 201 and RxID = 3.
        // A count of 1 shows that the link exists and was not made twice.
        EXPECT_EQ(stored(QString("select count(*) from ") + c.joinTable + " where StationID = 201 and " + c.key), "1");
        EXPECT_EQ(stored(QString("select count(*) from ") + c.table), rows);
        // Nothing of the record changed: it keeps its stamp.
        EXPECT_EQ(stored(QString("select Timestamp from ") + c.table + " where " + c.key), stamp);
        const int current = view->CurrentRow();
        EXPECT_TRUE(view->IsNodeEntityAndKey(current, c.entity, c.key));
        // The record existed before the command, so its node is not flagged as new, unlike the
        // node of a record the command creates.
        EXPECT_FALSE(view->IsNewNode(current));
        // Its children wait until the node is opened.
        EXPECT_FALSE(view->IsNodeExpanded(current));
    }
}

// The commands run on one transmitter in turn, and the new child is read back through the table
// name and key its own node reports.
TEST_F(TreeAddTest, AddCommandsCreateTheChildRecordWithTheirFieldValues)
{
    struct Case
    {
        const char* action;
        const char* entity;
        const char* column;  // read back from the new row
        const char* expected;
    };
    // Fixed and tuned frequency create the same kind of record and differ in FixedFreqInd alone.
    // For Power it is enough that the row exists, so the row is counted.
    const Case cases[] = {
        {"TransmitterAddFixedFreq", "Frequency", "FixedFreqInd", "True"},
        {"TransmitterAddTunedFreq", "Frequency", "FixedFreqInd", "False"},
        {"TransmitterAddPower", "Power", "count(*)", "1"},
    };
    // The demo's transmitters are approved: a certifier changes them.
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    const int station = view->CurrentRow();
    view->ExpandNode(station);
    int tx = -1;
    // Stops at the first transmitter among the station's children, because tx is then no longer
    // negative. A negative c means there are no more siblings.
    for (int c = view->GetFirstChildNode(station); c >= 0 && tx < 0; c = view->GetNextSiblingNode(c))
        if (view->GetNodeEntity(c) == "Transmitter")
            tx = c;
    ASSERT_GE(tx, 0);
    // The key is kept and not the row: each added child shifts the rows below it, so the loop
    // looks the transmitter up again every time.
    const QString txKey = view->GetNodeSqlKey(tx);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The previous pass left the new child selected, so the transmitter has to become the
        // current node again before the next command.
        view->Tree()->SetRow(view->FindNode("Transmitter", txKey));
        QApplication::processEvents();
        window->ActionMgr()->DoClick(c.action);
        EXPECT_EQ(messages().join(" | ").toStdString(), "");
        const int added = view->CurrentRow();
        ASSERT_EQ(view->GetNodeEntity(added), c.entity);
        // The child must hang below this transmitter, even if the station has others.
        EXPECT_EQ(view->GetNodeSqlKey(view->GetParentNode(added)), txKey);
        // For the first case this reads FixedFreqInd from the table of the new node, with that
        // node's key as the condition.
        EXPECT_EQ(stored(QString("select ") + c.column + " from " + view->GetNodeTableName(added) + " where " +
                         view->GetNodeSqlKey(added)),
                  c.expected);
    }
}

// The second call must be refused with a message and leave the count at 1.
TEST_F(TreeAddTest, TrunkingInformationIsAddedOnceToTheCertification)
{
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    window->ActionMgr()->DoClick("CertificationAddTrunking");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    EXPECT_EQ(stored("select count(*) from Trunking where CertificationID = 2"), "1");
    EXPECT_EQ(view->GetNodeEntity(view->CurrentRow()), "Trunking Information");
    // Given while the new trunking node is still selected: the command has to find the
    // certification from there as well.
    window->ActionMgr()->DoClick("CertificationAddTrunking");
    EXPECT_EQ(messages(), QStringList{"Trunking Information already exists in this Certification."});
    EXPECT_EQ(stored("select count(*) from Trunking where CertificationID = 2"), "1");
}

// A new node that fails its check on leaving can be given up. Cancel then has to remove the
// record, its station link and its tree node together.
TEST_F(TreeAddTest, InvalidNewNodeAbandonedWithCancelGoesWithItsRecord)
{
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    const QString links = stored("select count(*) from StationReceiver");
    typeNomenclature("RX-Abandoned");
    window->ActionMgr()->DoClick("StationAddRxNew");
    // The key of the new receiver, taken while its node is current. It is needed after the node is
    // gone, to show that the row is gone too.
    const QString txKey = view->GetNodeSqlKey(view->CurrentRow());
    ASSERT_EQ(stored("select RxNomenclature from Receiver where " + txKey), "RX-Abandoned");
    ASSERT_TRUE(view->IsNewNode(view->CurrentRow()));
    ASSERT_TRUE(view->NodeHasMenuArrow(view->CurrentRow()));
    // The user empties a required item and leaves the node: then gives the record up.
    ddrs::Assign(ddrs::FieldOf(view->RecordEditor()->DataRecord(), "CoordinationID"), Null());
    // Leaving the node raises the question inside SetRow, so the answer must be waiting before the
    // row changes.
    dialogs.Answer(vbCancel);
    view->Tree()->SetRow(view->FindNode("Station", "StationID = 201"));
    QApplication::processEvents();
    const QStringList shown = messages();
    // At least one message must be there before the first is read. The first one is the question
    // that offers to abandon the node.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].endsWith("Click Cancel to abandon and delete this node.")) << shown[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Receiver where " + txKey), "0");
    // The total is back to the count taken before the command, so the link went with the receiver
    // and no other link was touched.
    EXPECT_EQ(stored("select count(*) from StationReceiver"), links);
    EXPECT_LT(view->FindNode("Receiver", txKey), 0);
}

// A new location of a station, given up before it has its name, goes with its station link: the
// location is the certification's through the station, not only through a stage.
TEST_F(TreeAddTest, ANewStationLocationAbandonedWithCancelGoesWithItsLink)
{
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    const QString locations = stored("select count(*) from Location");
    const QString links = stored("select count(*) from StationLocation where StationID = 201");
    // No nomenclature answer is registered here: the location is created at once and still lacks
    // its name when the node is left.
    window->ActionMgr()->DoClick("StationAddLocationNew");
    const int added = view->CurrentRow();
    ASSERT_EQ(view->GetNodeEntity(added), "Station Location");
    const QString key = view->GetNodeSqlKey(added);
    ASSERT_EQ(stored("select count(*) from Location where " + key), "1");
    ASSERT_TRUE(view->IsNewNode(added));
    // Discards whatever the add command showed, so that the single message expected below is the
    // question asked on leaving.
    messages();
    dialogs.Answer(vbCancel);
    view->Tree()->SetRow(view->FindNode("Station", "StationID = 201"));
    QApplication::processEvents();
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].endsWith("Click Cancel to abandon and delete this node.")) << shown[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Location where " + key), "0");
    // The first count shows that the new row is gone, this one that no other location went with
    // it.
    EXPECT_EQ(stored("select count(*) from Location"), locations);
    EXPECT_EQ(stored("select count(*) from StationLocation where StationID = 201"), links);
    EXPECT_LT(view->FindNode("Station Location", key), 0);
}

// An attachment added to an approved certification and given up at once leaves the certification
// and its test case as they were: no stamp, no status row. One that is kept stamps them once.
TEST_F(TreeAddTest, AnAttachmentAddedAndAbandonedLeavesNoStampAndNoStatusRow)
{
    // The certification is approved, so without this right the command would be refused.
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    frmTreeView* view = open("CertificationID = 3");
    ASSERT_NE(view, nullptr) << messages().join(" | ").toStdString();
    // Takes the four values in a fixed order: certification stamp, test case stamp, number of
    // status rows, number of attachments. The checks below refer to them by position. The first
    // three must not move while the record is undecided; the attachment's own row may already be
    // counted.
    const auto state = [this] {
        return QStringList{stored("select Timestamp from Certification where CertificationID = 3"),
                           stored("select Timestamp from TestCase where TestCaseID = 2"),
                           stored("select count(*) from CertificationStatusLog where CertificationID = 3"),
                           stored("select count(*) from CertificationAttachment where CertificationID = 3")};
    };
    const QStringList before = state();
    // The abandoned pass has to come first. It must leave everything equal to before, so the same
    // starting values still hold for the kept pass.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "abandoned");
        view->Tree()->setFocus();
        view->Tree()->SetRow(view->FindNodeByEntity("Attachments"));
        QApplication::processEvents();
        messages();
        window->ActionMgr()->DoClick("AttachmentsAdd");
        const int added = view->CurrentRow();
        ASSERT_EQ(view->GetNodeEntity(added), "Attachment") << messages().join(" | ").toStdString();
        ASSERT_TRUE(view->IsNewNode(added));
        // Nothing is stamped while the user has not kept the record.
        EXPECT_EQ(state().mid(0, 3), before.mid(0, 3));
        // A file name makes the record complete, so leaving the node keeps it. A Null leaves the
        // required item blank, and leaving brings up the question that Cancel answers.
        if (keep)
            ddrs::Assign(ddrs::FieldOf(view->RecordEditor()->DataRecord(), "FileName"), Variant(QStringLiteral("kept.txt")));
        else
            ddrs::Assign(ddrs::FieldOf(view->RecordEditor()->DataRecord(), "FileName"), Null());
        dialogs.Answer(vbCancel);
        view->Tree()->SetRow(view->FindNodeByEntity("Attachments"));
        QApplication::processEvents();
        const QStringList after = state();
        if (!keep) {
            // Here all four values are compared, so the attachment's row must be gone as well.
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_NE(after[0], before[0]);
        EXPECT_NE(after[1], before[1]);
        // One row more, although the attachment was first added and then completed: keeping it
        // counts as a single change.
        EXPECT_EQ(after[2].toInt(), before[2].toInt() + 1);
        EXPECT_EQ(after[3].toInt(), before[3].toInt() + 1);
    }
}

// A file chosen for a new attachment is stored with its row as the user leaves the node, however
// often chosen; a choice given up (Reset, or Cancel on the store's question) takes its copy back
// out of the row's folder, so it may be chosen again.
TEST_F(TreeAddTest, AFileChosenForANewAttachmentIsStoredWithItsRow)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr) << messages().join(" | ").toStdString();
    // The source files lie outside the data folder, so a file found under Attachments can only be
    // a copy made by the program. The directory is deleted when the test ends.
    QTemporaryDir outside;
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        QFile f(outside.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    // Returns the ID of the new row, which also names its folder under Attachments, or an empty
    // string when no attachment node was made. ASSERT macros need a function returning void, so
    // the caller does the asserting.
    const auto addAttachment = [&]() -> QString {
        view->Tree()->setFocus();
        view->Tree()->SetRow(view->FindNodeByEntity("Attachments"));
        QApplication::processEvents();
        messages();
        window->ActionMgr()->DoClick("AttachmentsAdd");
        const int added = view->CurrentRow();
        if (view->GetNodeEntity(added) != "Attachment")
            return QString();
        return CStr(ddrs::Value(view->RecordEditor()->DataRecord(), "CertificationAttachmentID"));
    };
    // Chooses a file as a user would, through the Browse button. The ASSERT inside leaves only
    // this lambda and not the test, so the checks on the folder afterwards are what show that the
    // choice worked.
    const auto choose = [&](const char* name) {
        ctlRecordEditor* editor = view->RecordEditor();
        // The attachment control is shown only for the current grid row, so the row of FileName is
        // made current before the control is fetched.
        editor->Grid()->Select(editor->RowOfField("FileName"), 2);
        editor->SetGridRow(editor->RowOfField("FileName"));
        auto* control = qobject_cast<ctlAttachment*>(editor->CurrentDataControl());
        ASSERT_TRUE(control && control->isVisible());
        // The file dialog opens within the click on Browse, so the chosen path is registered
        // first.
        dialogs.AnswerFile(outside.path() + "/" + name);
        QTest::mouseClick(control->BrowseButton(), Qt::LeftButton);
        QApplication::processEvents();
    };
    // Sorted by name, so that lists can be compared directly. A folder that does not exist gives
    // an empty list, the same as an empty folder.
    const auto files = [&](const QString& id) {
        return QDir(folder + "/Attachments/" + id).entryList(QDir::Files, QDir::Name);
    };

    const QString id = addAttachment();
    ASSERT_FALSE(id.isEmpty()) << messages().join(" | ").toStdString();
    // Each choice replaces the one before: after three of them the folder holds three.txt alone,
    // without copies of one.txt and two.txt.
    for (const char* name : {"one.txt", "two.txt", "three.txt"})
        choose(name);
    EXPECT_EQ(files(id), QStringList{"three.txt"});
    // Moving to another node is what stores the row. The folder is checked again afterwards, since
    // the store must keep the copy.
    view->Tree()->SetRow(view->FindNodeByEntity("Attachments"));
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(stored("select FileName from CertificationAttachment where CertificationAttachmentID = " + id), "three.txt");
    EXPECT_EQ(files(id), QStringList{"three.txt"});

    // Given up: Reset, then Cancel on the question the blank row asks as the node is left.
    const QString second = addAttachment();
    ASSERT_FALSE(second.isEmpty());
    choose("one.txt");
    EXPECT_EQ(files(second), QStringList{"one.txt"});
    // Reset must remove the copied file at once and not wait until the node is left.
    QTest::mouseClick(view->RecordEditor()->ResetButton(), Qt::LeftButton);
    EXPECT_EQ(files(second), QStringList{});
    // Choosing the same name again must pass without a message; a copy left behind by the first
    // choice would stand in its way.
    choose("one.txt");
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(files(second), QStringList{"one.txt"});
    // Blanks the file name again, so the store finds the required item missing and asks. The
    // Cancel registered next then deletes the row.
    view->RecordEditor()->DoReset();
    dialogs.Answer(vbCancel);
    view->Tree()->SetRow(view->FindNodeByEntity("Attachments"));
    QApplication::processEvents();
    EXPECT_EQ(stored("select count(*) from CertificationAttachment where CertificationAttachmentID = " + second), "0");
    EXPECT_EQ(files(second), QStringList{});
}

// Defaults appear in two steps: the editor puts them into the record it shows, and the database
// gets them when the node is left. The test looks at both sides, for a new receiver and for an
// existing certification.
TEST_F(TreeAddTest, ShownRecordsTakeTheirDefaultsInTheEditorAndTheStoreWritesThem)
{
    // A new receiver: its coordination body is the dictionary's default, so leaving it asks nothing.
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    typeNomenclature("RX-Defaults");
    window->ActionMgr()->DoClick("StationAddRxNew");
    const QString rxKey = view->GetNodeSqlKey(view->CurrentRow());
    ctlRecordEditor* editor = view->RecordEditor();
    // The grid row is looked up by field name, because the position depends on which items the
    // dictionary lists. The value stands in column 2.
    const int row = editor->RowOfField("CoordinationID");
    ASSERT_GT(row, 0);
    EXPECT_EQ(editor->Grid()->TextMatrix(row, 2), "J/F 12");
    // The record counts as changed although nothing was typed. Otherwise leaving the node would
    // have nothing to store and the default would be lost.
    EXPECT_TRUE(editor->RecordChanged());
    view->Tree()->SetRow(view->FindNode("Station", "StationID = 201"));
    QApplication::processEvents();
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    EXPECT_EQ(stored("select CoordinationID from Receiver where " + rxKey), "J/F 12");

    // An existing unapproved certification shown to a review engineer: the approval block is
    // pre-filled in the editor, written only once the node is stored.
    window->AccessRights()->AddAccessRight(clsAccessRights::ReviewEngineer());
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    ASSERT_EQ(stored("select Nz(RecommendingAuthorityName, '<null>') from Certification where CertificationID = 2"),
              "<null>");
    // This node shows a part of the certification's own record, so the row read before and after
    // is the one of CertificationID 2.
    const int block = view->FindNodeByEntity("Recommending Authority");
    ASSERT_GE(block, 0);
    view->Tree()->SetRow(block);
    QApplication::processEvents();
    // The editor fetched for the receiver is used again: the view shows the records of different
    // nodes in the same editor.
    const int authority = editor->RowOfField("RecommendingAuthorityName");
    ASSERT_GT(authority, 0);
    EXPECT_EQ(editor->Grid()->TextMatrix(authority, 2), "Recommending Authority");
    // Looking at the block must not write. The value is on the screen by now, but the column is
    // still Null.
    EXPECT_EQ(stored("select Nz(RecommendingAuthorityName, '<null>') from Certification where CertificationID = 2"),
              "<null>");
    // Leaving the block stores the certification, and with it the pre-filled name.
    view->Tree()->SetRow(view->FindNode("Station", "StationID = 201"));
    QApplication::processEvents();
    EXPECT_EQ(stored("select RecommendingAuthorityName from Certification where CertificationID = 2"),
              "Recommending Authority");
}

// The broadcast arrives before the station's node exists in this tree. The view has to remember
// the selection and apply the mark when expanding Diagram loads the node.
TEST_F(TreeAddTest, ARecordSelectedElsewhereIsMarkedOnceItsNodeIsLoaded)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    ASSERT_LT(view->FindNode("Station", "StationID = 201"), 0) << "not loaded before its parent is expanded";
    window->ActionMgr()->DoClick("BroadcastSelectedEntityChange", Variant(QStringLiteral("CertificationID = 2")),
                                 Variant(QStringLiteral("Station")), Variant(QStringLiteral("StationID = 201")));
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    const int station = view->FindNode("Station", "StationID = 201");
    ASSERT_GE(station, 0);
    FlexGrid* grid = view->Tree();
    // The colour is held with red in the lowest byte, so FF in the highest of the three bytes is
    // blue.
    EXPECT_EQ(CLng(grid->Cell(FlexGrid::CellForeColor, station, frmTreeView::colLabel)), 0xFF0000) << "marked blue";
}

TEST_F(TreeAddTest, ATestCaseCaptionNamesItsBaselineInWords)
{
    // Test case 1 is a baseline, test case 2 is not.
    for (const auto& [key, baseline] : {std::pair{"TestCaseID = 1", true}, std::pair{"TestCaseID = 2", false}}) {
        // Both keys run through the same checks, so the second pass shows that the word Baseline
        // is left out as well as put in.
        pickNext(key);
        window->ActionMgr()->DoClick("FileOpenTestCase");
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(view, nullptr) << messages().join(" | ").toStdString();
        const QString caption = view->Caption();
        EXPECT_TRUE(caption.startsWith("Tree View [TestCase] ")) << caption.toStdString();
        // The flag is part of the record's key, so its raw True or False could slip into the
        // caption. Neither word may appear.
        EXPECT_FALSE(caption.contains("False") || caption.contains("True")) << caption.toStdString();
        // Has to hold both ways: the word is present for test case 1 and absent for test case 2.
        EXPECT_EQ(caption.contains(" - Baseline - "), baseline) << caption.toStdString();
        // The main window's security box names the record the same way.
        const QString box = window->findChild<QPlainTextEdit*>("txtSecurity")->toPlainText();
        // Cuts the nine characters of "Tree View" off the caption. The rest, starting with "
        // [TestCase] ", must be the end of the text in the box.
        EXPECT_TRUE(box.endsWith(caption.mid(QString("Tree View").size()))) << box.toStdString();
    }
    // What is stored keeps every part as it was.
    EXPECT_EQ(window->DD_Dsp()->SqlIdToDisplayId("TestGroup = 'LM' and Baseline = False and CaseNum = '001'"),
              "LM - False - 001");
}

// A test case has one certification at a time, so picking another replaces the link. The test
// first cancels the picker and then confirms it, and each time compares the link in the database.
TEST_F(TreeAddTest, TestCaseTakesAnotherCertificationInPlaceOfItsFormerOne)
{
    pickNext("TestCaseID = 2");
    window->ActionMgr()->DoClick("FileOpenTestCase");
    auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(view, nullptr) << messages().join(" | ").toStdString();
    ASSERT_EQ(view->GetNodeEntity(0), "TestCase");
    view->Tree()->setFocus();
    // The command acts on the current node, so the test case at row 0 is selected first.
    view->Tree()->SetRow(0);
    QApplication::processEvents();
    messages();
    // Cancelled in the picker: the former certification stays.
    dialogs.OnModal("frmPickLogicalRecord", [](QObject* d) {
        QTest::mouseClick(qobject_cast<frmPickLogicalRecord*>(d)->CancelButton(), Qt::LeftButton);
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("TestCaseCertification");
    EXPECT_EQ(stored("select CertificationID from TestCaseCertification where TestCaseID = 2"), "3");
    // Picked: linked and the former one unlinked, in the database and in the tree.
    view->Tree()->SetRow(0);
    // Registers the answer for the second opening of the picker; the first was answered with
    // Cancel.
    pickNext("CertificationID = 2");
    window->ActionMgr()->DoClick("TestCaseCertification");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    // A count of 1 together with ID 2 shows that the link was replaced. Had the new one merely
    // been added, the count would be 2.
    EXPECT_EQ(stored("select count(*) from TestCaseCertification where TestCaseID = 2"), "1");
    EXPECT_EQ(stored("select CertificationID from TestCaseCertification where TestCaseID = 2"), "2");
    // Giving up the certification removes its link, not the certification itself.
    EXPECT_EQ(stored("select count(*) from Certification where CertificationID = 3"), "1");
    EXPECT_GE(view->FindNode("Certification", "CertificationID = 2"), 0);
    EXPECT_LT(view->FindNode("Certification", "CertificationID = 3"), 0);
}

// The former certification is found and unlinked also while the test case's node is collapsed.
TEST_F(TreeAddTest, TestCaseWithItsNodeCollapsedStillGivesUpItsFormerCertification)
{
    pickNext("TestCaseID = 2");
    window->ActionMgr()->DoClick("FileOpenTestCase");
    auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(view, nullptr) << messages().join(" | ").toStdString();
    // The former certification's node is in the tree at first. It is then hidden by collapsing, so
    // the command has to find it below a closed node.
    ASSERT_GE(view->FindNode("Certification", "CertificationID = 3"), 0);
    view->Tree()->SetIsCollapsed(0, FlexGrid::OutlineCollapsed);
    ASSERT_FALSE(view->IsNodeExpanded(0));
    view->Tree()->setFocus();
    view->Tree()->SetRow(0);
    QApplication::processEvents();
    messages();
    pickNext("CertificationID = 2");
    window->ActionMgr()->DoClick("TestCaseCertification");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    // If the collapsed node were overlooked, the former link would stay and the count would be 2.
    EXPECT_EQ(stored("select count(*) from TestCaseCertification where TestCaseID = 2"), "1");
    EXPECT_EQ(stored("select CertificationID from TestCaseCertification where TestCaseID = 2"), "2");
    EXPECT_LT(view->FindNode("Certification", "CertificationID = 3"), 0);
    EXPECT_GE(view->FindNode("Certification", "CertificationID = 2"), 0);
}

// When the new certification cannot be linked, the former one stays linked, and its node stays.
TEST_F(TreeAddTest, TestCaseKeepsItsFormerCertificationWhenTheNewOneCannotBeLinked)
{
    pickNext("TestCaseID = 2");
    window->ActionMgr()->DoClick("FileOpenTestCase");
    auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(view, nullptr) << messages().join(" | ").toStdString();
    ASSERT_GE(view->FindNode("Certification", "CertificationID = 3"), 0);
    // The trigger aborts inserts into the link table and nothing else. Deleting would still work,
    // so the test would notice if the former link were removed before the new one is stored.
    window->Connection()->ExecuteNative("create trigger StopLink before insert on TestCaseCertification "
                                        "begin select raise(abort, 'the disk is full'); end");
    view->Tree()->setFocus();
    view->Tree()->SetRow(0);
    QApplication::processEvents();
    messages();
    pickNext("CertificationID = 2");
    window->ActionMgr()->DoClick("TestCaseCertification");
    EXPECT_EQ(stored("select count(*) from TestCaseCertification where TestCaseID = 2"), "1");
    EXPECT_EQ(stored("select CertificationID from TestCaseCertification where TestCaseID = 2"), "3");
    // Lets queued tree updates run before the nodes are checked, so that a late removal of the
    // former node would be seen.
    QApplication::processEvents();
    EXPECT_GE(view->FindNode("Certification", "CertificationID = 3"), 0) << "the former node stays";
    EXPECT_LT(view->FindNode("Certification", "CertificationID = 2"), 0);
}

namespace {

// The dictionary's items of an entity, positioned on the item of the field.
RecordsetPtr ItemOf(clsDD_Dsp* dd, const QString& entity, const QString& field)
{
    // Returns null when there is no item list, and a recordset at its end when the field is not in
    // it. Field names are compared without regard to case.
    RecordsetPtr items = dd->GetItemInfoList(entity);
    while (items && !items->IsEOF() && CStr(items->Fields("FieldName").Value()).compare(field, Qt::CaseInsensitive) != 0)
        items->MoveNext();
    return items;
}

}  // namespace

// The designator control gets its facts from the view when the editor is about to show it. The two
// designators of certification 3 must get different lists, while the one of certification 2 is on
// a radar and has nothing disallowed.
TEST_F(TreeAddTest, DesignatorControlLearnsTheRadarAndTheSiblingsDesignators)
{
    struct Case
    {
        const char* cert;
        const char* designator;
        bool radar;
        const char* disallowed;
    };
    const Case cases[] = {
        {"CertificationID = 2", "TxEmDesID = 2", true, ""},
        {"CertificationID = 3", "TxEmDesID = 4", false, "11K2F3E"},
        {"CertificationID = 3", "TxEmDesID = 3", false, "8K10F1E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designator);
        frmTreeView* view = open(c.cert);
        ASSERT_NE(view, nullptr);
        // The designators lie several levels below Diagram, so the whole subtree has to be loaded
        // before one can be found.
        view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
        const int row = view->FindNode("Emission Designator", c.designator);
        ASSERT_GE(row, 0);
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        // A control of the test's own, not the one in the editor. Emitting the signal by hand runs
        // the view's handler on it, and its properties then show what the handler set.
        ctlEmissionDesignator control;
        emit view->RecordEditor()->BeforeControlShow("Emission Designator", &control,
                                                     view->RecordEditor()->DataRecord(),
                                                     ItemOf(window->DD_Dsp(), "Emission Designator", "EmDes"));
        EXPECT_EQ(control.TxRadar(), c.radar);
        EXPECT_EQ(control.DisallowedEmissionDesignators().toStdString(), c.disallowed);
        EXPECT_EQ(control.Entity().toStdString(), "Emission Designator");
        EXPECT_EQ(control.DD_Dsp(), window->DD_Dsp());
    }
}

// The code XXX is filled in only when three things hold: the row is new, it has no code, and the
// pick list belongs to TxManufacturer. Each of the other cases breaks one of them and must keep
// its code as it was.
TEST_F(TreeAddTest, ManufacturerNewThroughThePickListGetsTheCodeOfOneNotYetCoded)
{
    struct Case
    {
        const char* what;
        bool newRow;
        const char* code;
        const char* field;  // the item whose pick list reports the row
        const char* after;
    };
    const Case cases[] = {
        {"new, no code", true, "", "TxManufacturer", "XXX"},
        {"new with a code", true, "NMS", "TxManufacturer", "NMS"},
        {"changed, no code", false, "", "TxManufacturer", ""},
        {"another pick list", true, "", "TxModel", ""},
    };
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // Serves the case of a changed row: a manufacturer already stored, whose code is Null.
    window->Connection()->Execute("insert into Manufacturer (ManufacturerID, Manufacturer, Code) values (901, 'Old', NULL)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The condition 1 = 0 opens an empty recordset that still has the table's columns, which
        // is what AddNew needs.
        auto row = std::make_shared<db::Recordset>();
        row->Open(c.newRow ? "select * from Manufacturer where 1 = 0" : "select * from Manufacturer where ManufacturerID = 901",
                  window->Connection(), db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        if (c.newRow) {
            row->AddNew();
            row->Fields("ManufacturerID").SetValue(Variant(902));
        }
        // An empty text in the table stands for Null, so a manufacturer without a code is tested
        // and not one with an empty code.
        row->Fields("Code").SetValue(*c.code ? Variant(QString(c.code)) : Null());
        // The row is still pending when the signal is sent, so the handler sees a new one in its
        // add state and can set the code before it is stored.
        emit view->RecordEditor()->DbPickListModified("Transmitter", row, ItemOf(window->DD_Dsp(), "Transmitter", c.field));
        const Variant code = row->Fields("Code").Value();
        EXPECT_EQ((IsNull(code) ? QString() : CStr(code)).toStdString(), c.after);
        // Drops the pending row, so ID 902 can be used by the next case and row 901 keeps its
        // Null.
        row->CancelUpdate();
    }
}

// Reset must put back the tree label along with the record, since the label may already show what
// the user typed.
TEST_F(TreeAddTest, ResetGivesEveryNodeOfTheRecordTheLabelOfTheValuesPutBack)
{
    frmTreeView* view = onStation("CertificationID = 2", "StationID = 201");
    ASSERT_NE(view, nullptr);
    const int row = view->CurrentRow();
    // Read before anything is changed; this is the text Reset has to bring back.
    const QString label = view->GetNodeLabel(row);
    // A name typed and shown in the tree, not stored.
    view->RecordEditor()->DataRecord()->Fields("Name").SetValue(QStringLiteral("Typed"));
    view->SetNodeLabel(row, "[Station] Typed");
    ASSERT_TRUE(view->RecordEditor()->RecordChanged());
    QTest::mouseClick(view->RecordEditor()->ResetButton(), Qt::LeftButton);
    EXPECT_EQ(view->GetNodeLabel(row).toStdString(), label.toStdString());
}

// The value is read as text, and whatever is missing gives an empty text: a Null, a recordset
// without the field, or no recordset at all.
TEST_F(TreeAddTest, ApprovedValueOfARecordAsText)
{
    struct Case
    {
        const char* what;
        const char* sql;
        const char* expected;
    };
    // The queries select constants, so the cases depend on no table of the demo data.
    const Case cases[] = {
        {"approved", "select 'Approved' as Approved", "Approved"},
        {"null", "select NULL as Approved", ""},
        {"no such field", "select 1 as Other", ""},
    };
    const ConnectionPtr connection = window->Connection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(c.sql, connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        EXPECT_EQ(frmTreeView::GetApprovedValue(rs).toStdString(), c.expected);
    }
    EXPECT_EQ(frmTreeView::GetApprovedValue(nullptr).toStdString(), "");
}

namespace {

// The commands of the tree a user can reach on the main window's menu bar: the item and every
// menu above it shown and enabled.
QStringList ReachableTreeCommands(const MDIFrmMain& window)
{
    QStringList names;
    for (ActionControl* control : window.MenuItems()) {
        // Skips controls that are not Qt menu items, and items whose tag is no tree command.
        auto* item = dynamic_cast<QtActionControl*>(control);
        if (!item || !TreeCommands::Find(item->Tag()))
            continue;
        bool reachable = true;
        // Climbs from the item to the menu that holds it, then to that menu's own action, and so
        // on. One hidden or disabled step ends the climb and makes the command unreachable.
        for (const QAction* step = item->Action(); step && reachable;) {
            reachable = step->isVisible() && step->isEnabled();
            const QMenu* menu = nullptr;
            // An action can sit in several widgets, such as a menu and a toolbar. The first menu
            // among them is taken as the level above.
            for (QObject* o : step->associatedObjects())
                if ((menu = qobject_cast<const QMenu*>(o)))
                    break;
            // The action of a top menu sits in the menu bar, which is no QMenu. The climb then
            // ends with null and reachable still true.
            step = menu ? menu->menuAction() : nullptr;
        }
        if (reachable)
            names << item->Tag();
    }
    return names;
}

}  // namespace

// Compares what the menus offer with what the commands accept. Without the certifier right, each
// writing command still offered is really run on each node; with the right, the named commands
// must be offered.
TEST_F(TreeAddTest, OnAnApprovedCertificationOnlyACertifierIsOfferedTheCommandsThatChangeIt)
{
    LinkEditorStandIn linkEditor;
    // The writing commands reachable on the menu bar while the node is selected.
    auto offeredOn = [&](frmTreeView* view, int row) {
        // The state of the menus follows the selected node, so the row is set and events are
        // processed before the menus are read.
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        QStringList writing;
        for (const QString& name : ReachableTreeCommands(*window))
            if (TreeCommands::Find(name)->adds)
                writing << name;
        return writing;
    };
    // Every one of them is tried on every node: none may end in the refusal for an approved record.
    auto refusedIn = [&](frmTreeView* view) {
        view->Tree()->setFocus();
        view->ExpandSubtree(0);
        QApplication::processEvents();
        // The tree is fully expanded by now, so the number of rows is fixed and a change in it can
        // only come from a command.
        const int rows = view->Tree()->Rows();
        QStringList refused;
        for (int row = view->Tree()->FixedRows(); row < rows; ++row) {
            if (!view->IsValidNode(row))
                continue;
            // Entity and key are kept, because a command may move the selection. The node is found
            // again by them before each command.
            const QString node = view->GetNodeEntity(row);
            const QString key = view->GetNodeSqlKey(row);
            for (const QString& name : offeredOn(view, row)) {
                view->Tree()->SetRow(view->FindNode(node, key));
                QApplication::processEvents();
                // Clears older messages, so that a refusal found below belongs to this command.
                messages();
                window->ActionMgr()->DoClick(name);
                for (const QString& text : messages())
                    if (text.contains("not a Certifier"))
                        refused << node + ": " + name;
            }
        }
        // The same number of rows at the end shows that no command left an added node behind.
        EXPECT_EQ(view->Tree()->Rows(), rows);
        return refused.join(" | ").toStdString();
    };
    frmTreeView* certification = open("CertificationID = 1");
    ASSERT_NE(certification, nullptr);
    EXPECT_EQ(refusedIn(certification), "");
    // The certification's transmitter in a window of its own: the Transmitter menu is the window's.
    const QString tx = certification->GetNodeSqlKey(certification->FindNodeByEntity("Transmitter"));
    // A second window, with the transmitter as its root, is needed to reach the commands of the
    // Transmitter menu.
    window->openTreeView("Transmitter", "Transmitter", tx, QString(), QString());
    auto* transmitter = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    // The form must differ from the first one; otherwise the certification's tree would be tested
    // twice.
    ASSERT_TRUE(transmitter && transmitter != certification);
    EXPECT_EQ(refusedIn(transmitter), "");

    // A certifier is offered them.
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    // Row 0 is the transmitter itself in this window. The right was added while the window was
    // open, so the menus have to take it up without reopening.
    const QStringList onTransmitter = offeredOn(transmitter, 0);
    for (const char* name : {"TransmitterAddPower", "TransmitterAddFixedFreq", "TransmitterAddTunedFreq",
                             "TransmitterAddMultipleHarmonics", "TransmitterAddHarmonic", "TransmitterAddSpuriousEm"})
        EXPECT_TRUE(onTransmitter.contains(name)) << name;
    // The menus belong to the active window, so the certification's window is brought back before
    // its commands are read.
    window->FormMgr()->ActivateForm(static_cast<ManagedForm*>(certification));
    const QStringList onCertification = offeredOn(certification, certification->FindNodeByEntity("Certification"));
    for (const char* name : {"CertificationAddTrunking", "CertificationAddLegacyData"})
        EXPECT_TRUE(onCertification.contains(name)) << name;
}
