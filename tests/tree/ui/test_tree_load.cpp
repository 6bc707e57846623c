// Loading the tree: the nodes read for a whole level at once are the nodes read one by one, in
// the same order, with the same cells, labels, pictures and classification colours; nodes taken
// out by a deletion that was rolled back come back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSplitter>
#include <QTest>
#include <stdexcept>

#include "../../shell/ui/ShellUiFixture.h"
#include "curves/ui/CurveEditor.h"
#include "TreeUiFixture.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "tree/TreeDelete.h"
#include "tree/ui/frmTreeView.h"

namespace {

class TreeLoadTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        dialogs.ClearShown();
    }
    std::unique_ptr<frmTreeView> newView(const QString& rootEntity, const QString& key)
    {
        auto view = std::make_unique<frmTreeView>();
        view->SetConnection(window->Connection());
        view->SetDD_Dsp(window->DD_Dsp());
        view->SetAccessRights(window->AccessRights());
        view->LoadForm();
        view->SetRootEntity(rootEntity);
        view->SetLogicalRecordSqlKey(key);
        return view;
    }
    // Every node of the whole tree with what the user sees of it and its hidden cells.
    // Opened level by level, or (deep) every level below the root in one load.
    QStringList wholeTree(frmTreeView* view, bool batched, bool deep = false)
    {
        view->SetBatchLoading(batched);
        view->ActivateForm();
        if (deep) {
            view->RemoveChildNodes(0);
            view->ReloadNodeChildren(0, 99);
        } else {
            view->ExpandSubtree(0);
        }
        QStringList rows;
        for (int r = 0; r < view->Tree()->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c <= frmTreeView::colLabel; ++c)
                cells << view->NodeCellText(r, c);
            cells << QString::number(view->NodeLevel(r)) << view->NodePictureKey(r)
                  << QString::number(view->NodeLabelBackColor(r)) << (view->NodeHasMenuArrow(r) ? "arrow" : "");
            rows << cells.join('|');
        }
        return rows;
    }
    // The rows as the user sees them: label, level, picture, colour, expanded.
    static QStringList shown(frmTreeView* view)
    {
        QStringList rows;
        for (int r = 0; r < view->Tree()->Rows(); ++r)
            rows << QString("%1|%2|%3|%4|%5|%6")
                        .arg(view->GetNodeLabel(r))
                        .arg(view->NodeLevel(r))
                        .arg(view->NodePictureKey(r))
                        .arg(view->NodeLabelBackColor(r))
                        .arg(view->IsNodeExpanded(r))
                        .arg(view->GetNodeSqlKey(r));
        return rows;
    }
    void execute(const QString& sql) { window->Connection()->Execute(sql); }
    void classify(const QString& table, const QString& key, const QString& field, int level)
    {
        execute(QString("delete from Field_Supp where TableName = '%1' and SqlKey = '%2' and FieldName = '%3'")
                    .arg(table, key, field));
        execute(QString("insert into Field_Supp (TableName, SqlKey, LogicalRecordSqlKey, FieldName, Class) "
                        "values ('%1', '%2', 'CertificationID = 2', '%3', %4)")
                    .arg(table, key, field)
                    .arg(level));
    }
};

// The dictionary's cascade delete, then a failure before the deletion is committed.
class FailingDelete : public TreeDeleteServices
{
public:
    void CascadeDeleteRecord(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& table,
                             const QString& sqlKey, QList<QPair<QString, QString>>& removed) override
    {
        TreeDeleteServices::CascadeDeleteRecord(dd, connection, table, sqlKey, removed);
        throw std::runtime_error("The disk is full.");
    }
};

}  // namespace

TEST_F(TreeLoadTest, LevelsReadAtOnceEqualLevelsReadNodeByNode)
{
    // Classified rows of a station, a transmitter frequency and a link's coupling, so that the
    // levels and the roll-up under links are not all the lowest.
    const Variant station = modAdoUtilities::ScalarQuery(window->Connection(),
                                                         "select min(StationID) from Stations where CertificationID = 2");
    ASSERT_FALSE(IsNull(station));
    classify("Stations", "StationID = " + CStr(station), "Name", 3);
    const Variant freq = modAdoUtilities::ScalarQuery(window->Connection(), "select min(TxFreqID) from TxFreq");
    if (!IsNull(freq))
        classify("TxFreq", "TxFreqID = " + CStr(freq), "FixedFreq", 2);

    // Every record of the demo data that opens in a tree window.
    const struct {
        const char* root;
        const char* table;
        const char* key;
    } roots[] = {
        {"Certification", "Certification", "CertificationID"}, {"Transmitter", "Transmitter", "TxID"},
        {"Receiver", "Receiver", "RxID"},                      {"Antenna", "Antenna", "AntID"},
        {"Location", "Location", "LocationID"},                {"TestCase", "TestCase", "TestCaseID"},
    };
    int compared = 0;
    for (const auto& r : roots) {
        RecordsetPtr rows = modAdoUtilities::NewRecordset();
        rows->Open(QString("select %1 from %2 order by %1").arg(r.key, r.table), window->Connection());
        for (; !rows->IsEOF(); rows->MoveNext(), ++compared) {
            const QString key = QString(r.key) + " = " + CStr(rows->Fields(r.key).Value());
            auto view = newView(r.root, key);
            const QStringList oneByOne = wholeTree(view.get(), false);
            const QStringList atOnce = wholeTree(view.get(), true);
            ASSERT_FALSE(oneByOne.isEmpty()) << key.toStdString();
            if (key == "CertificationID = 1") {
                // Frequencies in a label read with their units; a single frequency has no upper one.
                const QString all = atOnce.join('\n');
                EXPECT_TRUE(all.contains("|[Selected Mode] Fixed - 6945.000 MHz|")) << all.toStdString();
                EXPECT_TRUE(all.contains("|[Test Case] MW - 1 - 1|") || !all.contains("[Test Case]")) << all.toStdString();
                EXPECT_TRUE(all.contains("|[Certification Stage] 1|")) << all.toStdString();
            }
            EXPECT_EQ(atOnce.join('\n').toStdString(), oneByOne.join('\n').toStdString()) << key.toStdString();
            if (QLatin1String(r.root) == QLatin1String("Certification")) {
                EXPECT_EQ(wholeTree(view.get(), true, true).join('\n').toStdString(),
                          wholeTree(view.get(), false, true).join('\n').toStdString())
                    << key.toStdString();
            }
        }
    }
    EXPECT_GE(compared, 20);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
}

TEST_F(TreeLoadTest, ClassifiedLinksAreRolledUpAndColouredLikeTheirCouplings)
{
    const Variant coupling = modAdoUtilities::ScalarQuery(
        window->Connection(), "select min(c.CouplingID) from Couplings c inner join Links l on l.LinkID = c.LinkID "
                              "inner join Stations s on s.StationID = l.TxStationID where s.CertificationID = 2");
    ASSERT_FALSE(IsNull(coupling));
    classify("Couplings", "CouplingID = " + CStr(coupling), "TransmitterID", 4);
    auto view = newView("Certification", "CertificationID = 2");
    const QStringList oneByOne = wholeTree(view.get(), false);
    EXPECT_EQ(wholeTree(view.get(), true).join('\n').toStdString(), oneByOne.join('\n').toStdString());
    // The link of that coupling carries the highest colour.
    const QString linkKey = "LinkID = " + CStr(modAdoUtilities::ScalarQuery(
                                              window->Connection(),
                                              QString("select LinkID from Couplings where CouplingID = %1").arg(CLng(coupling))));
    const int link = view->FindNode("Link", linkKey);
    ASSERT_GE(link, 0);
    EXPECT_EQ(view->NodeLabelBackColor(link), modKavloUtilities::ClassificationBackgroundColor(4));
    EXPECT_NE(view->NodeLabelBackColor(link), 0);
}

TEST_F(TreeLoadTest, NodesOfARolledBackDeletionComeBackInEveryWindow)
{
    // Two windows show the certification; the deletion runs in the first.
    auto view = newView("Certification", "CertificationID = 2");
    auto other = newView("Certification", "CertificationID = 2");
    for (frmTreeView* v : {view.get(), other.get()}) {
        v->ActivateForm();
        v->ExpandNode(v->FindNodeByEntity("Diagram"));
    }
    const int station = view->FindNode("Station", "StationID = 201");
    ASSERT_GE(station, 0);
    view->ExpandNode(station);
    other->ExpandNode(other->FindNode("Station", "StationID = 201"));
    const QStringList before = shown(other.get());
    view->Tree()->SetRow(station);

    FailingDelete failing;
    view->SetDeleteServices(&failing);
    view->DeleteNode(station, false);
    ASSERT_EQ(CLng(modAdoUtilities::ScalarQuery(window->Connection(), "select count(*) from Stations where StationID = 201")), 1);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().last().startsWith("The record was not deleted; nothing was changed."));
    QTest::qWait(20);

    for (frmTreeView* v : {view.get(), other.get()}) {
        const int back = v->FindNode("Station", "StationID = 201");
        ASSERT_GE(back, 0);
        EXPECT_EQ(v->GetNodeLabel(back), before[other->FindNode("Station", "StationID = 201")].section('|', 0, 0));
        // Read again from the database: collapsed, its children waiting to be loaded.
        EXPECT_FALSE(v->IsNodeExpanded(back));
        EXPECT_TRUE(v->ExpandNode(back));
    }
    // Expanded again, the second window shows what it showed before.
    EXPECT_EQ(shown(other.get()).join('\n').toStdString(), before.join('\n').toStdString());

    // A deletion that stands keeps the nodes out.
    view->SetDeleteServices(nullptr);
    view->DeleteNode(view->FindNode("Station", "StationID = 201"), false);
    QTest::qWait(20);
    EXPECT_LT(view->FindNode("Station", "StationID = 201"), 0);
    EXPECT_LT(other->FindNode("Station", "StationID = 201"), 0);
}

namespace {

// The dictionary of the data folder asks for one trunking record under every certification,
// writable only with the right "Engineer".
class TreeMandatoryRecordsTest : public TreeLoadTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto dictionary = std::make_shared<db::Connection>();
        dictionary->Open("Data Source=" + folder + "/DD_Dsp.mdb");
        dictionary->Execute("update DD_Dsp_Entity set MinOccurs = 1 where Entity = 'Trunking Information'");
        dictionary->Execute("update DD_Dsp_Entity set WriteAccess = 'Engineer' where Entity = 'Certification'");
        dictionary->Close();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        dialogs.ClearShown();
    }
    int trunking(int certification)
    {
        return CLng(modAdoUtilities::ScalarQuery(
            window->Connection(), QString("select count(*) from Trunking where CertificationID = %1").arg(certification)));
    }
};

// Settings of the tree window that are not what they should be.
class TreeSettingsTest : public TreeLoadTest
{
protected:
    QByteArray iniText() const override
    {
        return kDemoIni + "[TreeView]\nSplitterPosition=" + splitter + "\nAllowDragAndDrop=" + dragAndDrop + "\n";
    }
    QByteArray splitter;
    QByteArray dragAndDrop;
};

}  // namespace

TEST_F(TreeMandatoryRecordsTest, MissingRecordIsMadeOnceAndOnlyForUsersWhoMayWriteIt)
{
    const struct {
        int certification;  // 1 is approved, 2 is not
        QStringList rights;
        int made;
    } cases[] = {
        {2, {}, 0},
        {2, {"Engineer"}, 1},
        {1, {"Engineer"}, 0},
        {1, {"Engineer", "Certifier"}, 1},
    };
    for (const auto& c : cases) {
        clsAccessRights rights;
        for (const QString& r : c.rights)
            rights.AddAccessRight(r);
        const QString key = QString("CertificationID = %1").arg(c.certification);
        const QString trace = key + " " + c.rights.join(',');
        auto view = newView("Certification", key);
        // The program has one login: the window and the dictionary answer with the same rights.
        view->SetAccessRights(&rights);
        window->DD_Dsp()->SetAccessRights(&rights);
        const int before = trunking(c.certification);
        // Opened twice: the record is made the first time only.
        for (int pass = 0; pass < 2; ++pass) {
            view->ActivateForm();
            EXPECT_EQ(trunking(c.certification), before + c.made) << trace.toStdString();
            EXPECT_EQ(view->FindNodeByEntity("Trunking Information") >= 0, before + c.made > 0) << trace.toStdString();
            // The record made is added as the tree's Add adds it: its node is the one selected.
            if (pass == 0 && c.made) {
                EXPECT_EQ(view->CurrentRow(), view->FindNodeByEntity("Trunking Information")) << trace.toStdString();
            }
        }
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
        view->SetAccessRights(window->AccessRights());
        window->DD_Dsp()->SetAccessRights(window->AccessRights());
    }
}

// Two records asked for and none there: each opening makes one, until the record holds both.
TEST_F(TreeMandatoryRecordsTest, EachOpeningMakesOneOfTheMissingRecords)
{
    {
        auto dictionary = std::make_shared<db::Connection>();
        dictionary->Open("Data Source=" + folder + "/DD_Dsp.mdb");
        dictionary->Execute("update DD_Dsp_Entity set MinOccurs = 2, MaxOccurs = 0 where Entity = 'Trunking Information'");
        dictionary->Close();
        window->DD_Dsp()->ClearAllCaches();
    }
    clsAccessRights rights;
    rights.AddAccessRight("Engineer");
    auto view = newView("Certification", "CertificationID = 2");
    view->SetAccessRights(&rights);
    const int before = trunking(2);
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        view->ActivateForm();
        EXPECT_EQ(trunking(2), std::min(before + pass, std::max(before, 2)));
    }
    view->SetAccessRights(window->AccessRights());
}

TEST_F(TreeSettingsTest, BadValuesFallBackToTheDefaults)
{
    const struct {
        const char* splitter;
        const char* dragAndDrop;
        int percent;
        bool allow;
    } cases[] = {
        {"50", "True", 50, true},
        {"wide", "perhaps", 33, false},
        {"250", "", 33, false},
    };
    for (const auto& c : cases) {
        splitter = c.splitter;
        dragAndDrop = c.dragAndDrop;
        QFile ini(folder + "/" + modKavloUtilities::ProgramName() + ".ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(iniText());
        ini.close();
        auto view = newView("Certification", "CertificationID = 2");
        EXPECT_EQ(view->TreePanePercent(), c.percent) << c.splitter;
        EXPECT_EQ(view->AllowDragAndDropSetting(), c.allow) << c.dragAndDrop;
        view->resize(1000, 600);
        view->show();
        QApplication::processEvents();
        const QList<int> sizes = view->findChild<QSplitter*>("SSSplitter1")->sizes();
        ASSERT_EQ(sizes.size(), 2);
        EXPECT_NEAR(100.0 * sizes[0] / (sizes[0] + sizes[1]), c.percent, 2.0) << c.splitter;
    }
}

TEST_F(TreeSettingsTest, ChangedPreferencesTakeEffectInAnOpenTreeOnTheirBroadcast)
{
    auto view = newView("Certification", "CertificationID = 2");
    view->SetActionMgr(window->ActionMgr());
    // The preferences dialog writes the settings, then the main window tells the open windows;
    // each time the open tree takes what was written, whichever way it changed.
    for (const bool on : {false, true, false}) {
        dragAndDrop = on ? "True" : "False";
        const QByteArray curve = on ? "True" : "False";
        QFile ini(folder + "/" + modKavloUtilities::ProgramName() + ".ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(iniText() + "[CurveEditor]\nShowRuler=" + curve + "\nUseMouse=" + curve + "\n");
        ini.close();
        window->ActionMgr()->DoClick("BroadcastPreferencesChange");
        EXPECT_EQ(view->AllowDragAndDropSetting(), on);
        EXPECT_EQ(view->SpectralCurveEditor()->ShowRuler(), on);
        EXPECT_EQ(view->SpectralCurveEditor()->UseMouse(), on);
    }
}

TEST_F(TreeLoadTest, NodesReadOutOfTheirOrderStandSortedBatchedAndNodeByNode)
{
    // Links whose labels come in an order of their own: stations named backwards, each with a
    // link to the next and one to the one after, the second round read after the first.
    for (int s = 0; s < 12; ++s)
        execute(QString("insert into Stations (StationID, CertificationID, Name, SID, Data, Top, Left) values "
                        "(%1, 2, 'Bench %2', 'Fixed', 1, 0, 0)")
                    .arg(70000 + s)
                    .arg(QChar('L' - s)));
    for (int l = 0; l < 24; ++l) {
        const int a = 70000 + l % 12, b = 70000 + (l % 12 + 1 + l / 12) % 12;
        execute(QString("insert into Lines (LineID, Station1ID, Station2ID) values (%1, %2, %3)").arg(71000 + l).arg(a).arg(b));
        execute(QString("insert into Links (LinkID, LineID, TxStationID, RxStationID) values (%1, %2, %3, %4)")
                    .arg(72000 + l)
                    .arg(71000 + l)
                    .arg(l % 2 ? b : a)
                    .arg(l % 2 ? a : b));
    }
    auto view = newView("Certification", "CertificationID = 2");
    for (const bool batched : {true, false}) {
        SCOPED_TRACE(batched ? "batched" : "node by node");
        view->SetBatchLoading(batched);
        view->ActivateForm();
        const int links = view->FindNodeByEntity("Links");
        ASSERT_GE(links, 0);
        view->ExpandNode(links);
        QStringList labels;
        for (int c = view->GetFirstChildNode(links); view->IsValidNode(c); c = view->GetNextSiblingNode(c)) {
            EXPECT_EQ(view->GetNodeDisplayOrder(c), view->GetNodeDisplayOrder(view->GetFirstChildNode(links)));
            labels << view->GetNodeLabel(c);
        }
        QStringList sorted = labels;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(labels, sorted);
        EXPECT_GE(labels.size(), 24);
        EXPECT_EQ(labels.filter("Bench").size(), 24);
    }
}

namespace {

// The dictionary of the data folder asks for one linear antenna on every station; antennas are
// linked to stations through a join table.
class TreeMandatoryLinkedRecordsTest : public TreeLoadTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto dictionary = std::make_shared<db::Connection>();
        dictionary->Open("Data Source=" + folder + "/DD_Dsp.mdb");
        dictionary->Execute("update DD_Dsp_Entity set MinOccurs = 1 where Entity = 'Linear'");
        dictionary->Close();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        dialogs.ClearShown();
    }
    // The linear antennas linked to the station.
    QStringList linear(int station)
    {
        QStringList keys;
        RecordsetPtr rs = ddrs::OpenReadOnly(
            window->Connection(), QString("select a.AntID from StationAntenna sa inner join Antenna a on a.AntID = sa.AntID "
                                          "where sa.StationID = %1 and a.AntType = '40' order by a.AntID")
                                      .arg(station));
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            keys << "AntID = " + ddrs::Text(rs, "AntID");
        ddrs::Close(rs);
        return keys;
    }
};

}  // namespace

TEST_F(TreeMandatoryLinkedRecordsTest, AStationWithAntennasButNoLinearOneGetsOneWithItsJoinRow)
{
    const int joinRows = CLng(modAdoUtilities::ScalarQuery(window->Connection(), "select count(*) from StationAntenna"));
    // Node by node and a level at once make the same record.
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "node by node");
        clsAccessRights rights;
        rights.AddAccessRight("Engineer");
        auto view = newView("Certification", "CertificationID = 2");
        view->SetAccessRights(&rights);
        view->SetBatchLoading(batched);
        // Opened twice: the record is made the first time only.
        for (int pass = 0; pass < 2; ++pass) {
            view->ActivateForm();
            view->ExpandSubtree(0);
            // Station 201 has an aperture antenna: a linear one is made and linked.
            const QStringList made = linear(201);
            ASSERT_EQ(made.size(), 1);
            EXPECT_EQ(StoredValue(window->Connection(), "select AntType from Antenna where " + made[0]), "40");
            EXPECT_EQ(CLng(modAdoUtilities::ScalarQuery(window->Connection(), "select count(*) from StationAntenna")),
                      joinRows + 1);
            const int node = view->FindNode("Linear", made[0]);
            ASSERT_GE(node, 0);
            if (pass == 0) {
                EXPECT_EQ(view->CurrentRow(), node) << "the record made is selected";
            }
            EXPECT_EQ(view->GetNodeSqlKey(view->GetParentNode(node)), "StationID = 201");
            EXPECT_EQ(view->GetNodeJoinTableName(node), "StationAntenna");
            EXPECT_EQ(StoredValue(window->Connection(), "select StationID from StationAntenna where " +
                                                            view->GetNodeJoinSqlKey(node)),
                      "201");
            // The antenna is a record of its own.
            EXPECT_EQ(view->GetNodeLogicalRecordName(node), "Antenna");
            EXPECT_EQ(view->GetNodeLogicalRecordSqlKey(node), made[0]);
            // Station 202 is linked to no antenna at all: nothing is made for it.
            EXPECT_TRUE(linear(202).isEmpty());
        }
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
        view->SetAccessRights(window->AccessRights());
        // As it was, for the other way of loading.
        const QString made = linear(201).value(0);
        execute("delete from StationAntenna where StationID = 201 and " + made);
        execute("delete from Antenna where " + made);
    }
}

TEST_F(TreeMandatoryLinkedRecordsTest, UnderAnApprovedCertificationOnlyACertifierGetsTheRecord)
{
    // The program's own rights: the dictionary stamps the new record with them.
    clsAccessRights& rights = *window->AccessRights();
    ASSERT_FALSE(rights.IsCertifier());
    for (const bool certifier : {false, true}) {
        if (certifier)
            rights.AddAccessRight("Certifier");
        auto view = newView("Certification", "CertificationID = 1");
        view->ActivateForm();
        view->ExpandSubtree(0);
        EXPECT_EQ(linear(101).size(), certifier ? 1 : 0) << certifier;
        EXPECT_EQ(view->FindNodeByEntity("Linear") >= 0, certifier) << certifier;
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
    }
    // Linked to an approved certification, the new antenna is approved with it.
    EXPECT_EQ(StoredValue(window->Connection(), "select Approved from Antenna where " + linear(101).value(0)),
              "Approved");
}
