// Working copies of a table of allocation and its save as a new version.
#include "ToaFixture.h"

#include "allocation/ToaCheck.h"
#include "allocation/ToaSave.h"
#include "platform/db/Connection.h"

#include <functional>
#include <optional>

namespace {

ToaSave::Header DemoHeader()
{
    return {QStringLiteral("J/F 12 Table of Frequency Allocations"), QStringLiteral("Edited"), QStringLiteral("J/F 12"),
            QStringLiteral("Approved")};
}

// Adds a row to a working recordset with the given field values.
void AddRow(const RecordsetPtr& rs, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    rs->AddNew();
    for (const auto& [f, v] : values)
        rs->Fields(QLatin1String(f)).SetValue(v);
    rs->Update();
}

}  // namespace

TEST_F(ToaTest, WorkingCopiesAreTemporaryAndDroppedOnEveryWayOut)
{
    clsToaWorkspace& w = Open();
    EXPECT_EQ(WorkingTables(), 10);  // the seven copies, the two band tables and the pair services
    EXPECT_EQ(Count("TmpToa_AllocationFrequency"), Count(QStringLiteral("AllocationFrequency where ToaID = %1").arg(demoToaId)));
    // Band rows are keyed by the upper edge; every pair of station types is kept once, lower first.
    EXPECT_EQ(Count("TmpToa_AllocationStationClass where ToaID <> 0 or AllocationSeq <> 0"), 0);
    EXPECT_EQ(Count("TmpToa_StationTypePairRadioService where StnType1 > StnType2"), 0);
    EXPECT_EQ(Count("TmpToa_AllocationRadioService where PrimarySecondary is null"), 0);
    // The stored tables are not touched and the copies are not visible as stored tables.
    EXPECT_EQ(Count("sqlite_master where Left(name, 7) = 'TmpToa_'"), 0);
    w.DropWorkingTables();
    EXPECT_EQ(WorkingTables(), 0);
    Open();
    toa.reset();
    EXPECT_EQ(WorkingTables(), 0);
}

TEST_F(ToaTest, KeyIsCheckedBeforeItReachesSql)
{
    clsToaWorkspace w(data, dd.get());
    for (const char* key : {"ToaID = 1 or 1=1", "ToaID = 99999", "", "NO TOA FOUND", "StdCurveID = 1"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(w.SetToaSqlKey(QLatin1String(key)));
        EXPECT_TRUE(w.ToaSqlKey().isEmpty());
    }
}

TEST_F(ToaTest, SaveWritesNewVersionAndDeletesTheOld)
{
    const long bands = Count(QStringLiteral("AllocationFrequency where ToaID = %1").arg(demoToaId));
    const long rules = Count(QStringLiteral("RSStnClass where ToaID = %1").arg(demoToaId));
    const double top = Scalar(QStringLiteral("select max(HighFreq) from AllocationFrequency where ToaID = %1").arg(demoToaId)).toDouble();
    clsToaWorkspace& w = Open();
    // A new band above the highest, without a number; a new station type.
    AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", demoToaId}, {"HighFreq", top + 1e9}});
    AddRow(w.StationTypeRecordSet, {{"ToaID", demoToaId}, {"StationType", "Test Type"},
                                    {"PaletteType", w.StationPaletteRecordSet->Fields("PaletteType").Value()},
                                    {"StationIconFilename", "test.bmp"}, {"GenericIconFilename", "testg.bmp"}});
    const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
    ASSERT_TRUE(out.saved) << TakeMessages().join("\n").toStdString();
    EXPECT_NE(out.newToaID, demoToaId);
    EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 0);
    for (const char* t : {"AllocationFrequency", "RSStnClass", "StationType", "AllocationStationClass"})
        EXPECT_EQ(Count(QStringLiteral("%1 where ToaID = %2").arg(t).arg(demoToaId)), 0) << t;
    const QString n = QString::number(out.newToaID);
    EXPECT_EQ(Count("AllocationFrequency where ToaID = " + n), bands + 1);
    EXPECT_EQ(Count("RSStnClass where ToaID = " + n), rules);
    EXPECT_EQ(Count("StationType where StationType = 'Test Type' and ToaID = " + n), 1);
    EXPECT_EQ(Scalar("select Description from TableOfAllocation where ToaID = " + n).toString(), "Edited");
    // The new band: the next number and the old top as its lower edge; the bands tile from 0.
    EXPECT_EQ(Scalar("select LowFreq from AllocationFrequency where ToaID = " + n + " and HighFreq = " +
                     QString::number(top + 1e9, 'g', 17)).toDouble(), top);
    EXPECT_EQ(Count("AllocationFrequency t1 where ToaID = " + n + " and LowFreq <> 0 and not exists (select True "
                    "from AllocationFrequency t2 where t2.ToaID = t1.ToaID and t2.HighFreq = t1.LowFreq)"), 0);
    EXPECT_EQ(Count("AllocationFrequency t1 where ToaID = " + n + " and exists (select True from AllocationFrequency t2 "
                    "where t2.ToaID = t1.ToaID and t2.AllocationSeq = t1.AllocationSeq and t2.HighFreq <> t1.HighFreq)"), 0);
    // Every band allocation and radio-service row found its band again; rule keys are new.
    EXPECT_EQ(Count("AllocationStationClass t1 where ToaID = " + n + " and not exists (select True from "
                    "AllocationFrequency t2 where t2.ToaID = t1.ToaID and t2.AllocationSeq = t1.AllocationSeq)"), 0);
    EXPECT_GT(Count("AllocationStationClass where ToaID = " + n), 0);
    EXPECT_GT(Count("AllocationRadioService where ToaID = " + n), 0);
    EXPECT_EQ(Count("RSStnClass where ToaID = " + n + " and RSStnClassID <= (select max(RSStnClassID) from RSStnClass "
                    "where ToaID <> " + n + ")"), 0);
}

TEST_F(ToaTest, ValidationRefusesWithItsMessageAndTab)
{
    struct Case {
        const char* name;
        std::function<void(clsToaWorkspace&)> change;
        int tab;
        QString message;
    };
    const std::vector<Case> cases{
        {"duplicate band edge",
         [](clsToaWorkspace& w) {
             const QVariant high = w.AllocationFrequencyRecordSet->Fields("HighFreq").Value();
             AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", 0}, {"HighFreq", high}});
         },
         ToaTabBands, QString()},
        {"blank palette icon",
         [](clsToaWorkspace& w) {
             w.StationPaletteRecordSet->Fields("PaletteIconFilename").SetValue(QVariant::fromValue(nullptr));
             w.StationPaletteRecordSet->Update();
         },
         ToaTabStationTypes, "PaletteIconFilename may not be blank."},
        {"icon path",
         [](clsToaWorkspace& w) {
             w.StationTypeRecordSet->Fields("StationIconFilename").SetValue("../../etc/passwd");
             w.StationTypeRecordSet->Update();
         },
         ToaTabStationTypes, "StationIconFilename must name a file in the Icons folder, not a path: ../../etc/passwd."},
        {"missing palette entry",
         [](clsToaWorkspace& w) {
             w.StationTypeRecordSet->Fields("PaletteType").SetValue("Nowhere");
             w.StationTypeRecordSet->Update();
         },
         ToaTabStationTypes,
         "The PaletteType Nowhere in the Diagram Station Types grid is not one of the PaletteTypes in the Palette "
         "Station Types grid."},
        {"duplicate radio service",
         [](clsToaWorkspace& w) { AddRow(w.RadioServiceRecordSet, {{"ToaID", 0}, {"RadioService", "FIXED"}}); },
         ToaTabRadioServices, "Duplicates not allowed: FIXED."},
        {"bar in a class code",
         [](clsToaWorkspace& w) {
             AddRow(w.StationClassRecordSet, {{"ToaID", 0}, {"StationClassCode", "A|B"}, {"Name", "Bar"}});
         },
         ToaTabStationClasses, "StationClassCode may not contain \"|\": A|B."},
        {"class without a name",
         [](clsToaWorkspace& w) { AddRow(w.StationClassRecordSet, {{"ToaID", 0}, {"StationClassCode", "ZZ"}}); },
         ToaTabStationClasses, "Name may not be blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsToaWorkspace& w = Open();
        c.change(w);
        TakeMessages();
        const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
        EXPECT_FALSE(out.saved);
        EXPECT_EQ(out.tab, c.tab);
        const QStringList shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1);
        if (!c.message.isEmpty())
            EXPECT_EQ(shown[0], c.message);
        else
            EXPECT_TRUE(shown[0].startsWith("Duplicates not allowed: ")) << shown[0].toStdString();
        EXPECT_EQ(Count("TableOfAllocation"), 1);
        EXPECT_EQ(Scalar("select ToaID from TableOfAllocation").toInt(), demoToaId);
    }
}

TEST_F(ToaTest, FailureDuringTheSaveKeepsTheOldVersion)
{
    clsToaWorkspace& w = Open();
    data->ExecuteNative("CREATE TRIGGER fail_toa BEFORE INSERT ON RSStnClass BEGIN SELECT RAISE(ABORT, 'disk on fire'); END;");
    const long before = Count("RSStnClass");
    const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
    EXPECT_FALSE(out.saved);
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("disk on fire")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("\n\nTOA not saved."));
    EXPECT_EQ(Count("TableOfAllocation"), 1);
    EXPECT_EQ(Count("RSStnClass"), before);
    EXPECT_EQ(Count(QStringLiteral("AllocationFrequency where ToaID <> %1").arg(demoToaId)), 0);
    // The editor can go on: its working copies are as they were and open again.
    ASSERT_TRUE(w.RSStnClassRecordSet);
    EXPECT_EQ(Count(QStringLiteral("TmpToa_RSStnClass where ToaID = %1").arg(demoToaId)), before);
    data->ExecuteNative("DROP TRIGGER fail_toa;");
    EXPECT_TRUE(ToaSave::SaveToa(w, DemoHeader(), true).saved);
}

// Another program saves the same table (a new version, the opened one deleted) or stores it in
// place while this one edits it: this save is refused, its edits kept in the working tables.
TEST_F(ToaTest, ASaveByAnotherProgramSinceTheTableWasOpenedIsNotOverwritten)
{
    struct Case {
        const char* name;
        const char* other;
        const char* told;
    };
    const Case cases[] = {
        {"stored in place", "update TableOfAllocation set Description = 'Theirs', Timestamp = '2027-07-07 07:07:07'",
         "was changed by another user or program since you opened it"},
        // The table opened is gone: it cannot be opened again as it was.
        {"saved as a new version", "update TableOfAllocation set ToaID = 777",
         "was deleted by another user or program since you opened it (or replaced by a newer version)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsToaWorkspace& w = Open();
        db::Connection other;
        other.Open(QStringLiteral("Data Source=") + folder.filePath(QStringLiteral("KAVLO.mdb")) + u';');
        other.Execute(QString::fromLatin1(c.other) + QStringLiteral(" where ToaID = %1").arg(demoToaId));
        other.Close();
        const long versions = Count("TableOfAllocation");
        const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
        EXPECT_FALSE(out.saved);
        const QStringList shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("This ")) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QLatin1String(c.told))) << shown[0].toStdString();
        EXPECT_EQ(Count("TableOfAllocation"), versions);
        EXPECT_EQ(Count("TableOfAllocation where Description = 'Edited'"), 0);
        toa.reset();
        data->Execute(QStringLiteral("update TableOfAllocation set ToaID = %1").arg(demoToaId));
    }
}

TEST_F(ToaTest, ApprovalChangesOnlyForACertifier)
{
    ToaSave::Header h = DemoHeader();
    h.approved = "Unapproved";
    const ToaSave::Outcome a = ToaSave::SaveToa(Open(), h, false);
    ASSERT_TRUE(a.saved);
    EXPECT_EQ(Scalar(QStringLiteral("select Approved from TableOfAllocation where ToaID = %1").arg(a.newToaID)).toString(), "Approved");
    const ToaSave::Outcome b = ToaSave::SaveToa(Open(a.newToaID), h, true);
    ASSERT_TRUE(b.saved);
    EXPECT_EQ(Scalar(QStringLiteral("select Approved from TableOfAllocation where ToaID = %1").arg(b.newToaID)).toString(), "Unapproved");
}

TEST_F(ToaTest, BandEdgesAndNumbersAreDerived)
{
    clsToaWorkspace& w = Open();
    w.Run("delete from TmpToa_AllocationFrequency");
    w.OpenWorkingRecordSets();
    AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", 0}, {"AllocationSeq", 7}, {"HighFreq", 400e6}});
    AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", 0}, {"HighFreq", 100e6}});
    AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", 0}, {"AllocationSeq", 7}, {"HighFreq", 200e6}});
    EXPECT_TRUE(ToaSave::ValidateBands(w));
    RecordsetPtr rs = data->Execute("select HighFreq, LowFreq, AllocationSeq from TmpToa_AllocationFrequency order by HighFreq");
    std::vector<std::tuple<double, double>> edges;
    QList<int> numbers;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        edges.emplace_back(rs->Fields(0).Value().toDouble(), rs->Fields(1).Value().toDouble());
        numbers << rs->Fields(2).Value().toInt();
    }
    EXPECT_EQ(edges, (std::vector<std::tuple<double, double>>{{100e6, 0}, {200e6, 100e6}, {400e6, 200e6}}));
    // The new band gets the highest number plus one; of the two sevens one keeps it, the other
    // gets the next free number, and the user is told.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int>{7, 8, 9}));
    EXPECT_EQ(TakeMessages(), QStringList{"The band ending at 400000000 Hz had band number 7, which another band has: "
                                          "it is band 9 now."});
}

namespace {

// A band's allocations in a stored version, by its number: "class CODE" and "service NAME/P".
QStringList StoredBandAllocations(const ConnectionPtr& data, qint32 toaId, qint32 seq)
{
    QStringList found;
    const QString where = QStringLiteral(" where ToaID = %1 and AllocationSeq = %2").arg(toaId).arg(seq);
    for (RecordsetPtr rs = data->Execute("select StationClassCode from AllocationStationClass" + where); !rs->IsEOF();
         rs->MoveNext())
        found << "class " + rs->Fields(0).Value().toString();
    for (RecordsetPtr rs = data->Execute("select RadioService, PrimarySecondary from AllocationRadioService" + where);
         !rs->IsEOF(); rs->MoveNext())
        found << "service " + rs->Fields(0).Value().toString() + u'/' + rs->Fields(1).Value().toString();
    found.sort();
    return found;
}

// Changes a field of the band of a number in the working copy (its upper edge unless told), or
// deletes the band.
void EditBand(const RecordsetPtr& rs, qint32 seq, std::optional<double> value, const char* field = "HighFreq")
{
    rs->MoveFirst();
    while (!rs->IsEOF() && rs->Fields("AllocationSeq").Value().toInt() != seq)
        rs->MoveNext();
    ASSERT_FALSE(rs->IsEOF()) << "no band " << seq;
    if (!value) {
        rs->Delete();
        return;
    }
    rs->Fields(field).SetValue(*value);
    rs->Update();
}

}  // namespace

// The working copies name a band's allocations by its upper edge: an edge the user moves takes
// them along, and a deleted band's go with it, not to a band that takes its edge.
TEST_F(ToaTest, ABandsAllocationsFollowItsEdgeAndGoWithTheBand)
{
    qint32 version = demoToaId;
    const auto edge = [&](qint32 seq) {
        return Scalar(QStringLiteral("select HighFreq from AllocationFrequency where ToaID = %1 and AllocationSeq = %2")
                          .arg(version)
                          .arg(seq))
            .toDouble();
    };
    const auto allocations = [&](qint32 seq) { return StoredBandAllocations(data, version, seq); };
    const auto numbers = [&] {
        QList<qint32> all;
        for (RecordsetPtr rs = data->Execute(
                 QStringLiteral("select AllocationSeq from AllocationFrequency where ToaID = %1").arg(version));
             !rs->IsEOF(); rs->MoveNext())
            all << rs->Fields(0).Value().toInt();
        return all;
    };
    ASSERT_FALSE(allocations(13).isEmpty());
    ASSERT_FALSE(allocations(14).isEmpty());
    ASSERT_NE(allocations(13), allocations(14));
    struct Case {
        const char* what;
        // Edits of the bands, each followed by the band check (as leaving the tab runs it).
        std::function<void(clsToaWorkspace&)> edit;
        // The bands whose allocations must stay their own; the numbers that must have none.
        QList<qint32> keep, none;
    };
    const QStringList before13 = allocations(13), before14 = allocations(14), before12 = allocations(12);
    const Case cases[] = {
        {"an upper edge moved down",
         [&](clsToaWorkspace& w) { EditBand(w.AllocationFrequencyRecordSet, 13, edge(13) - 13e6); },
         {12, 13, 14},
         {}},
        {"an edge moved onto its neighbour's (refused), then the neighbour's moved away",
         [&](clsToaWorkspace& w) {
             const double twelve = edge(12);
             EditBand(w.AllocationFrequencyRecordSet, 13, twelve);
             EXPECT_FALSE(ToaSave::ValidateBands(w));
             EXPECT_EQ(TakeMessages().size(), 1u);
             EditBand(w.AllocationFrequencyRecordSet, 12, twelve - 1e6);
         },
         {12, 13, 14},
         {}},
        {"a band given another number by the user, its edge kept",
         [&](clsToaWorkspace& w) {
             EditBand(w.AllocationFrequencyRecordSet, 12, 90, "AllocationSeq");
             EXPECT_TRUE(ToaSave::ValidateBands(w));
             EditBand(w.AllocationFrequencyRecordSet, 90, 12, "AllocationSeq");
         },
         {12, 13, 14},
         {}},
        {"a deleted band's edge taken by the band above it",
         [&](clsToaWorkspace& w) {
             const double thirteen = edge(13);
             EditBand(w.AllocationFrequencyRecordSet, 13, std::nullopt);
             EditBand(w.AllocationFrequencyRecordSet, 14, thirteen);
         },
         {12, 14},
         {13}},
        {"a deleted band's edge taken by a new band",
         [&](clsToaWorkspace& w) {
             const double fourteen = edge(14);
             EditBand(w.AllocationFrequencyRecordSet, 14, std::nullopt);
             AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", 0}, {"HighFreq", fourteen}});
         },
         {12},
         {14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsToaWorkspace& w = Open(version);
        c.edit(w);
        EXPECT_TRUE(ToaSave::ValidateBands(w)) << TakeMessages().join("\n").toStdString();
        const QList<qint32> had = numbers();
        const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
        ASSERT_TRUE(out.saved) << TakeMessages().join("\n").toStdString();
        version = out.newToaID;
        for (const qint32 seq : c.keep)
            EXPECT_EQ(allocations(seq), seq == 12 ? before12 : seq == 13 ? before13 : before14) << "band " << seq;
        for (const qint32 seq : c.none)
            EXPECT_TRUE(allocations(seq).isEmpty()) << "band " << seq;
        // A band the user added starts without allocations, whatever edge it has.
        for (const qint32 seq : numbers()) {
            if (!had.contains(seq)) {
                EXPECT_TRUE(allocations(seq).isEmpty()) << "new band " << seq;
            }
        }
    }
}

// A radio service deleted on its tab takes its band rows with it, as it takes its station-class
// rules, also when the tab that derives the band rows was not shown again.
TEST_F(ToaTest, ADeletedRadioServiceLeavesNoBandRows)
{
    const QString service =
        Scalar(QStringLiteral("select RadioService from AllocationRadioService where ToaID = %1").arg(demoToaId)).toString();
    ASSERT_FALSE(service.isEmpty());
    clsToaWorkspace& w = Open();
    const RecordsetPtr& rs = w.RadioServiceRecordSet;
    rs->MoveFirst();
    while (!rs->IsEOF() && rs->Fields("RadioService").Value().toString() != service)
        rs->MoveNext();
    ASSERT_FALSE(rs->IsEOF());
    rs->Delete();
    const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
    ASSERT_TRUE(out.saved) << TakeMessages().join("\n").toStdString();
    const QString where = QStringLiteral(" where ToaID = %1 and RadioService = '%2'").arg(out.newToaID).arg(service);
    EXPECT_EQ(Count("RSStnClass" + where), 0);
    EXPECT_EQ(Count("AllocationRadioService" + where), 0);
}

namespace {

// The allocations of the band with an upper edge in a stored version, as StoredBandAllocations.
QStringList StoredAllocationsAt(const ConnectionPtr& data, qint32 toaId, double high)
{
    const QVariant seq = [&]() -> QVariant {
        RecordsetPtr rs = data->Execute(QStringLiteral("select AllocationSeq from AllocationFrequency where ToaID = %1 and "
                                                       "HighFreq = %2")
                                            .arg(toaId)
                                            .arg(QString::number(high, 'g', 17)));
        return rs->IsEOF() ? QVariant() : rs->Fields(0).Value();
    }();
    if (!seq.isValid())
        return {QStringLiteral("(no band)")};
    return StoredBandAllocations(data, toaId, seq.toInt());
}

// Sets a field of every working band whose number is `seq`, or deletes them.
void EditBandsNumbered(const RecordsetPtr& rs, qint32 seq, std::optional<QVariant> value, const char* field)
{
    std::vector<QVariant> marks;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        if (rs->Fields("AllocationSeq").Value().toInt() == seq)
            marks.push_back(rs->Bookmark());
    ASSERT_FALSE(marks.empty()) << "no band " << seq;
    for (const QVariant& m : marks) {
        rs->SetBookmark(m);
        if (!value) {
            rs->Delete();
            continue;
        }
        rs->Fields(field).SetValue(*value);
        rs->Update();
    }
}

}  // namespace

// A band is its own row of the working copy: the user edits its number (and New fills one in),
// but its station classes and radio services stay with the band whatever number it ends with,
// a band added starts with none whatever number and edge it is given, and a deleted band takes
// its own with it.
TEST_F(ToaTest, ABandKeepsItsAllocationsWhateverNumberItIsGiven)
{
    const auto edgeOf = [&](qint32 seq) {
        return Scalar(QStringLiteral("select HighFreq from AllocationFrequency where ToaID = %1 and AllocationSeq = %2")
                          .arg(demoToaId)
                          .arg(seq))
            .toDouble();
    };
    const long bandCount = Count(QStringLiteral("AllocationFrequency where ToaID = %1").arg(demoToaId));
    const qint32 top = Scalar(QStringLiteral("select max(AllocationSeq) from AllocationFrequency where ToaID = %1").arg(demoToaId)).toInt();
    ASSERT_EQ(Scalar(QStringLiteral("select max(HighFreq) from AllocationFrequency where ToaID = %1").arg(demoToaId)).toDouble(),
              edgeOf(top));
    const double e12 = edgeOf(12), e13 = edgeOf(13), eTop = edgeOf(top), eBelowTop = edgeOf(top - 2);
    const QStringList a12 = StoredBandAllocations(data, demoToaId, 12), a13 = StoredBandAllocations(data, demoToaId, 13),
                      aBelowTop = StoredBandAllocations(data, demoToaId, top - 2);
    ASSERT_FALSE(a12.isEmpty());
    ASSERT_FALSE(a13.isEmpty());
    ASSERT_NE(a12, a13);
    const double eSecond = edgeOf(top - 1);
    ASSERT_FALSE(StoredBandAllocations(data, demoToaId, top - 1).isEmpty());
    const QStringList none;
    struct Case {
        const char* what;
        std::function<void(clsToaWorkspace&)> edit;
        // Upper edges of the saved version and the allocations each must have.
        std::vector<std::pair<double, QStringList>> expected;
    };
    const Case cases[] = {
        {"band 13 given the number of band 12",
         [](clsToaWorkspace& w) { EditBandsNumbered(w.AllocationFrequencyRecordSet, 13, QVariant(12), "AllocationSeq"); },
         {{e12, a12}, {e13, a13}}},
        {"bands 12 and 13 exchange their numbers",
         [](clsToaWorkspace& w) {
             EditBandsNumbered(w.AllocationFrequencyRecordSet, 12, QVariant(9999), "AllocationSeq");
             EditBandsNumbered(w.AllocationFrequencyRecordSet, 13, QVariant(12), "AllocationSeq");
             EditBandsNumbered(w.AllocationFrequencyRecordSet, 9999, QVariant(13), "AllocationSeq");
         },
         {{e12, a12}, {e13, a13}}},
        {"the top two bands deleted and a band added with New's number and a deleted band's edge",
         [&](clsToaWorkspace& w) {
             EditBandsNumbered(w.AllocationFrequencyRecordSet, top, std::nullopt, "");
             EditBandsNumbered(w.AllocationFrequencyRecordSet, top - 1, std::nullopt, "");
             AddRow(w.AllocationFrequencyRecordSet,
                    {{"ToaID", 0}, {"AllocationSeq", int(bandCount - 2 + 1)}, {"HighFreq", eSecond}});
         },
         {{eSecond, none}, {eBelowTop, aBelowTop}}},
        {"the top two bands deleted and a band added with New's number and an edge of its own",
         [&](clsToaWorkspace& w) {
             EditBandsNumbered(w.AllocationFrequencyRecordSet, top, std::nullopt, "");
             EditBandsNumbered(w.AllocationFrequencyRecordSet, top - 1, std::nullopt, "");
             AddRow(w.AllocationFrequencyRecordSet,
                    {{"ToaID", 0}, {"AllocationSeq", int(bandCount - 2 + 1)}, {"HighFreq", eTop / 2}});
         },
         {{eTop / 2, none}, {eBelowTop, aBelowTop}}},
        {"band 13 renumbered while an edge is repeated, then the edge corrected",
         [&](clsToaWorkspace& w) {
             EditBandsNumbered(w.AllocationFrequencyRecordSet, 13, QVariant(12), "AllocationSeq");
             AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", 0}, {"HighFreq", e12}});
             EXPECT_FALSE(ToaSave::ValidateBands(w));
             // Refused for the edge; the number another band has is changed, and said.
             const QStringList m = TakeMessages();
             ASSERT_EQ(m.size(), 2u) << m.join(" || ").toStdString();
             EXPECT_EQ(m[0], "Duplicates not allowed: " + NumberToText(e12) + ".");
             EXPECT_TRUE(m[1].startsWith("The band ending at " + NumberToText(e13) + " Hz had band number 12, which another "
                                         "band has: it is band "))
                 << m[1].toStdString();
             const double fresh = eTop * 2;
             for (w.AllocationFrequencyRecordSet->MoveFirst(); !w.AllocationFrequencyRecordSet->IsEOF();
                  w.AllocationFrequencyRecordSet->MoveNext())
                 if (w.AllocationFrequencyRecordSet->Fields("HighFreq").Value().toDouble() == e12 &&
                     w.AllocationFrequencyRecordSet->Fields("AllocationSeq").Value().toInt() > 13) {
                     w.AllocationFrequencyRecordSet->Fields("HighFreq").SetValue(fresh);
                     w.AllocationFrequencyRecordSet->Update();
                     break;
                 }
         },
         {{e12, a12}, {e13, a13}, {eTop * 2, none}}},
        {"a band added, given a station class, then its edge moved",
         [&](clsToaWorkspace& w) {
             AddRow(w.AllocationFrequencyRecordSet, {{"ToaID", 0}, {"AllocationSeq", int(bandCount + 1)}, {"HighFreq", eTop * 2}});
             EXPECT_TRUE(ToaSave::ValidateBands(w));
             // A tick on the classes per band names the band by its edge.
             AddRow(w.AllocationStationClassRecordSet,
                    {{"ToaID", 0}, {"AllocationSeq", 0}, {"StationClassCode", "FX"}, {"HighFreq", eTop * 2}});
             for (w.AllocationFrequencyRecordSet->MoveFirst(); !w.AllocationFrequencyRecordSet->IsEOF();
                  w.AllocationFrequencyRecordSet->MoveNext())
                 if (w.AllocationFrequencyRecordSet->Fields("HighFreq").Value().toDouble() == eTop * 2) {
                     w.AllocationFrequencyRecordSet->Fields("HighFreq").SetValue(eTop * 3);
                     w.AllocationFrequencyRecordSet->Update();
                     break;
                 }
         },
         {{eTop * 3, QStringList{"class FX"}}, {e13, a13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsToaWorkspace& w = Open();
        TakeMessages();
        c.edit(w);
        EXPECT_TRUE(ToaSave::ValidateBands(w)) << TakeMessages().join("\n").toStdString();
        const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
        ASSERT_TRUE(out.saved) << TakeMessages().join("\n").toStdString();
        for (const auto& [high, allocations] : c.expected)
            EXPECT_EQ(StoredAllocationsAt(data, out.newToaID, high), allocations) << "band up to " << high;
        // Every other band kept its own; no band has another's.
        EXPECT_EQ(Count(QStringLiteral("AllocationFrequency where ToaID = %1 and HighFreq = %2")
                            .arg(out.newToaID)
                            .arg(QString::number(e13, 'g', 17))),
                  1);
        // The next case starts from the demo table again.
        FreshDemo();
    }
}

// An upper edge may move within the band next to it, which then gives up (or takes) the part
// between the old and the new edge; an edge past the far edge of its neighbour would make the two
// bands overlap: the band check, the save and Check refuse it in words naming the two bands,
// nothing of the working bands moves and nothing is stored.
TEST_F(ToaTest, AnUpperEdgeMovesWithinItsNeighbourAndNeverPastIt)
{
    const auto edgeOf = [&](qint32 seq) {
        return Scalar(QStringLiteral("select HighFreq from AllocationFrequency where ToaID = %1 and AllocationSeq = %2")
                          .arg(demoToaId)
                          .arg(seq))
            .toDouble();
    };
    const double e12 = edgeOf(12), e13 = edgeOf(13), e14 = edgeOf(14), e15 = edgeOf(15);
    ASSERT_LT(e12, e13);
    ASSERT_LT(e13, e14);
    ASSERT_LT(e14, e15);
    const qint32 lowest =
        Scalar(QStringLiteral("select AllocationSeq from AllocationFrequency where ToaID = %1 and LowFreq = 0").arg(demoToaId))
            .toInt();
    const QStringList a12 = StoredBandAllocations(data, demoToaId, 12), a13 = StoredBandAllocations(data, demoToaId, 13),
                      a14 = StoredBandAllocations(data, demoToaId, 14);
    ASSERT_FALSE(a13.isEmpty());
    ASSERT_NE(a13, a14);
    const auto hz = [](double v) { return NumberToText(v) + QStringLiteral(" Hz"); };
    struct Case {
        const char* what;
        std::vector<std::pair<qint32, double>> edges;   // band number and its new upper edge, in order
        QString refusal;                                // empty: saved
        // Saved: each band's stored edges (number, low, high).
        std::vector<std::tuple<qint32, double, double>> stored;
    };
    const Case cases[] = {
        {"band 13 past the upper edge of band 14",
         {{13, e14 + 1e6}},
         "Band 13 cannot end at " + hz(e14 + 1e6) + ": that is past the upper edge of band 14, " + hz(e14) +
             ", and bands may not overlap. Give band 13 an upper edge below " + hz(e14) +
             ", or first move the upper edge of band 14.",
         {}},
        {"band 13 below its lower edge, the upper edge of band 12",
         {{13, e12 - 1e6}},
         "Band 13 cannot end at " + hz(e12 - 1e6) + ": that is below its lower edge, the upper edge of band 12, " +
             hz(e12) + ", and bands may not overlap. Give band 13 an upper edge above " + hz(e12) +
             ", or first move the upper edge of band 12.",
         {}},
        {"the lowest band ending at 0 Hz",
         {{lowest, 0}},
         "Band " + QString::number(lowest) +
             " cannot end at 0 Hz: the lowest band starts at 0 Hz, and a band's upper edge must lie above its lower edge.",
         {}},
        {"band 13 up within band 14", {{13, (e13 + e14) / 2}}, "", {{13, e12, (e13 + e14) / 2}, {14, (e13 + e14) / 2, e14}}},
        {"band 13 down within its own band", {{13, (e12 + e13) / 2}}, "", {{13, e12, (e12 + e13) / 2}, {14, (e12 + e13) / 2, e14}}},
        {"band 14 moved up first, then band 13 past band 14's old edge",
         {{14, (e14 + e15) / 2}, {13, (3 * e14 + e15) / 4}},
         "",
         {{13, e12, (3 * e14 + e15) / 4}, {14, (3 * e14 + e15) / 4, (e14 + e15) / 2}, {15, (e14 + e15) / 2, e15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsToaWorkspace& w = Open();
        TakeMessages();
        for (const auto& [seq, high] : c.edges)
            EditBand(w.AllocationFrequencyRecordSet, seq, high);
        const auto workingLow = [&](qint32 seq) {
            return Scalar(QStringLiteral("select LowFreq from TmpToa_AllocationFrequency where AllocationSeq = %1").arg(seq))
                .toDouble();
        };
        const double low14 = workingLow(14);
        const long versions = Count("TableOfAllocation");
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(ToaSave::ValidateBands(w));
            EXPECT_EQ(TakeMessages(), QStringList{c.refusal});
            // Nothing was derived from the refused edge.
            EXPECT_EQ(workingLow(14), low14);
            // Check lists it last, in the same words.
            const auto sections = ToaCheck::Run(w);
            ASSERT_TRUE(sections);
            EXPECT_EQ(sections->back().rows, QStringList{c.refusal});
            const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
            EXPECT_FALSE(out.saved);
            EXPECT_EQ(out.tab, int(ToaTabBands));
            EXPECT_EQ(TakeMessages(), QStringList{c.refusal});
            EXPECT_EQ(Count("TableOfAllocation"), versions);
            EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 1);
            EXPECT_EQ(StoredBandAllocations(data, demoToaId, 13), a13);
            continue;
        }
        EXPECT_TRUE(ToaSave::ValidateBands(w)) << TakeMessages().join("\n").toStdString();
        const ToaSave::Outcome out = ToaSave::SaveToa(w, DemoHeader(), true);
        ASSERT_TRUE(out.saved) << TakeMessages().join("\n").toStdString();
        for (const auto& [seq, low, high] : c.stored) {
            SCOPED_TRACE(seq);
            const QString band = QStringLiteral("AllocationFrequency where ToaID = %1 and AllocationSeq = %2").arg(out.newToaID).arg(seq);
            EXPECT_EQ(Scalar("select LowFreq from " + band).toDouble(), low);
            EXPECT_EQ(Scalar("select HighFreq from " + band).toDouble(), high);
        }
        // Every band keeps its own station classes and radio services wherever its edges went.
        EXPECT_EQ(StoredBandAllocations(data, out.newToaID, 12), a12);
        EXPECT_EQ(StoredBandAllocations(data, out.newToaID, 13), a13);
        EXPECT_EQ(StoredBandAllocations(data, out.newToaID, 14), a14);
        FreshDemo();
    }
}
