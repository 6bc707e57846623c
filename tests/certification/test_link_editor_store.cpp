// What the link editor reads and writes on a copy of the demo data: the automatic choice of the only
// permitted radio service and station class, the modes of a combination, and Apply with its merges,
// stale modes and unused coupling, each write stamped and logged.
#include "../editors/EditorFixture.h"
#include "approval/clsStatusLogger.h"
#include "certification/LinkEditorStore.h"

using namespace LinkEditor;
using namespace LinkModes;

namespace {

constexpr double kMegahertz = 1e6;

class LinkEditorStoreTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        logger.SetConnection(data);
        logger.SetAgencyCode("DARE");
        dd->SetStatusLogger(&logger);
        store = std::make_unique<LinkEditorStore>(*dd, data, "CertificationID = 4", DisplayText{});
        QString message;
        ASSERT_TRUE(store->LoadLink(13, &link, &message)) << message.toStdString();
    }
    QString Stamp() { return Stored("select Timestamp from Certification where CertificationID = 4"); }

    clsStatusLogger logger;
    std::unique_ptr<LinkEditorStore> store;
    LinkData link;
};

} // namespace

TEST_F(LinkEditorStoreTest, TheOnlyPermittedChoiceIsStoredOnlyForAnEditableWindow)
{
    data->Execute("delete from SelRadioSrvc where LineID = 8");
    data->Execute("delete from SelStnClasses where LineID = 8");
    const QString before = Stamp();

    const RadioServices readOnly = store->LoadRadioServices(link, false);
    EXPECT_TRUE(readOnly.rows.empty());
    EXPECT_FALSE(readOnly.modesEditable);
    EXPECT_EQ(Stamp(), before);
    EXPECT_EQ(Stored("select count(*) from SelRadioSrvc where LineID = 8"), "0");

    const RadioServices editable = store->LoadRadioServices(link, true);
    EXPECT_TRUE(editable.stored);
    ASSERT_EQ(editable.rows.size(), 1u);
    EXPECT_EQ(editable.rows[0].radioService, "Fixed-Satellite");
    EXPECT_TRUE(editable.modesEditable);
    EXPECT_EQ(Stored("select StationClassCode from SelStnClasses where LinkID = 13"), "TC");
    EXPECT_NE(Stamp(), before);
}

TEST_F(LinkEditorStoreTest, ApplyMergesTouchingModesAndDropsStaleOnesInOneStamp)
{
    const AllocatedBands bands = store->Bands({"TC"}, "Fixed-Satellite");
    ASSERT_FALSE(bands.empty());
    const Combination combination{11, 13, 12, 14};
    ModeLayout layout = store->LoadModes(13, combination, "Fixed-Satellite", "TC", bands);
    ASSERT_EQ(layout.selected.size(), 1u);
    EXPECT_EQ(layout.selected[0].key.lowFreq, 6175 * kMegahertz);
    ASSERT_EQ(layout.available.size(), 2u);  // the tuned range on either side of the stored frequency

    // The band below the stored frequency is selected too: they touch and merge into one band.
    ApplyRequest request;
    request.link = link;
    request.combination = combination;
    request.radioService = "Fixed-Satellite";
    request.coupling.couplingLoss = Variant(3.5);
    request.selected = layout.selected;
    request.selected.push_back(layout.available[0]);
    const QString logBefore = Stored("select count(*) from CertificationStatusLog where CertificationID = 4");
    ApplyResult result;
    ASSERT_TRUE(store->Apply(request, &result));
    EXPECT_EQ(result.merged, 1);
    EXPECT_EQ(Stored("select count(*) from RequestedModes where LinkEqID = 13"), "1");
    EXPECT_EQ(Stored("select LowFreq & '-' & HighFreq & '-' & PrimarySecondary from RequestedModes where LinkEqID = 13"),
              "5925000000-6175000000-P");
    EXPECT_EQ(Stored("select CouplingLoss from Couplings where CouplingID = 13"), "3.5");
    EXPECT_NE(Stored("select count(*) from CertificationStatusLog where CertificationID = 4"), logBefore);

    // Nothing selected for a transmitter antenna without link equipment leaves no coupling behind.
    data->Execute("insert into StationAntenna (StationAntennaID, StationID, AntID) values (99, 401, 5)");
    ApplyRequest empty = request;
    empty.combination = {11, 99, 12, 14};
    empty.selected.clear();
    ASSERT_TRUE(store->Apply(empty, &result));
    EXPECT_EQ(result.couplingId, 0);
    EXPECT_EQ(Stored("select count(*) from Couplings where TxAntennaID = 99"), "0");
}

TEST_F(LinkEditorStoreTest, AStoreByAnotherProgramSinceTheLinkWasLoadedRefusesApply)
{
    const Combination combination{11, 13, 12, 14};
    ApplyRequest request;
    request.link = link;
    request.combination = combination;
    request.radioService = "Fixed-Satellite";
    request.coupling.couplingLoss = Variant(3.5);
    request.selected = store->LoadModes(13, combination, "Fixed-Satellite", "TC", store->Bands({"TC"}, "Fixed-Satellite"))
                           .selected;
    OtherProgramStores({"update Couplings set CouplingLoss = 7 where CouplingID = 13",
                        "update Certification set Timestamp = '2027-07-07 07:07:07' where CertificationID = 4"});
    ApplyResult result;
    EXPECT_FALSE(store->Apply(request, &result));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("This Certification was changed by another user or program")) << shown[0].toStdString();
    EXPECT_EQ(Stored("select CouplingLoss from Couplings where CouplingID = 13"), "7");

    // Loaded again, Apply stores, and stores again after its own store.
    QString message;
    ASSERT_TRUE(store->LoadLink(13, &link, &message)) << message.toStdString();
    ASSERT_TRUE(store->Apply(request, &result));
    request.coupling.couplingLoss = Variant(4.5);
    ASSERT_TRUE(store->Apply(request, &result));
    EXPECT_EQ(Stored("select CouplingLoss from Couplings where CouplingID = 13"), "4.5");
}

TEST_F(LinkEditorStoreTest, APieceInABandNarrowerThanTheEmissionAsksTheBandsAround)
{
    // 600 kMegahertz of necessary bandwidth on the 500 kMegahertz tuning range: the band below (secondary for the
    // station class) decides; the band above has no row of the class, so its pass speaks not.
    data->Execute("update TxEmDes set NecessaryBW = 600000000 where TxEmDesID = 7");
    const AllocatedBands bands = store->Bands({"TC"}, "Fixed-Satellite");
    const ModeLayout layout = store->LoadModes(13, {11, 13, 12, 14}, "Fixed-Satellite", "TC", bands);
    ASSERT_FALSE(layout.available.empty());
    for (const ModeRow& row : layout.available)
        EXPECT_EQ(row.code, kSecondary);
    // The stored single frequency itself is too narrow for the emission.
    ASSERT_EQ(layout.selected.size(), 1u);
    EXPECT_EQ(layout.selected[0].code, kTooNarrow);
    EXPECT_TRUE(layout.inBandMismatch);
}

// The point-to-multipoint question is decided on the station's modes as this Apply leaves them:
// the Apply that stores the first qualifying band asks, one that replaces the only one does not.
TEST_F(LinkEditorStoreTest, ThePointToMultipointQuestionCountsTheModesBeingApplied)
{
    const Combination combination{11, 13, 12, 14};
    const ModeLayout layout =
        store->LoadModes(13, combination, "Fixed-Satellite", "TC", store->Bands({"TC"}, "Fixed-Satellite"));
    ASSERT_EQ(layout.selected.size(), 1u);  // 6175 MHz, a single frequency: no qualifying band
    ASSERT_FALSE(layout.available.empty());
    ASSERT_NE(layout.available[0].key.highFreq, 0);  // a band of the 5925 to 6425 MHz range
    data->Execute("update Stations set SID = 'Fixed', PointToPointFlag = NULL where StationID = 401");
    struct Case {
        const char* what;
        const char* before;  // run first
        bool band;           // the request selects the band, else the single frequency
        bool asked;
    };
    const Case cases[] = {
        {"the first qualifying band is being applied", "", true, true},
        {"nothing qualifies", "", false, false},
        {"the stored band is replaced by a single frequency",
         "update RequestedModes set HighFreq = 6200000000 where LinkEqID = 13", false, false},
        {"a band under another radio service stays",
         "update RequestedModes set RadioService = 'Fixed' where LinkEqID = 13", false, true},
        {"the flag is set", "update Stations set PointToPointFlag = 'P' where StationID = 401", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.before)
            data->Execute(c.before);
        ApplyRequest request;
        request.link = link;
        request.combination = combination;
        request.radioService = "Fixed-Satellite";
        request.selected = {c.band ? layout.available[0] : layout.selected[0]};
        EXPECT_EQ(store->PointToPointFlagMissing(request), c.asked);
    }
}
