// The rows of a certification's frequency list: which modes it lists, the widening of the first
// band of each run of overlapping bands, and the classification marks of the printed list.
#include "../editors/EditorFixture.h"
#include "certification/FrequencyList.h"

namespace {

using FrequencyList::Row;

// Builds rows that agree in stations, service and station class, so only the designator, the
// limits and the class can decide how they merge. A high limit of 0 makes the row a single
// frequency.
Row Band(const char* emDes, double low, double high, int claz = 1)
{
    Row r;
    r.txStation = QStringLiteral("A");
    r.rxStation = QStringLiteral("B");
    r.emDes = QString::fromLatin1(emDes);
    r.radioService = QStringLiteral("Fixed");
    r.stationClasses = QStringLiteral("FX");
    r.lowFreq = low;
    r.highFreq = high;
    r.freqClaz = claz;
    return r;
}

// The part of a row that merging may change. The defaulted comparison lets whole lists be compared
// at once.
struct Span
{
    double low, high;
    int claz;
    bool operator==(const Span&) const = default;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Span; a failure
// then prints "100-300 (3)" instead of raw bytes.
void PrintTo(const Span& s, std::ostream* os) { *os << s.low << "-" << s.high << " (" << s.claz << ")"; }

// Takes the rows by value because merging changes them in place. Sorting afterwards puts the spans
// in display order, so the cases may list their bands in any order.
std::vector<Span> Merged(std::vector<Row> rows)
{
    FrequencyList::MergeBands(rows);
    FrequencyList::SortForDisplay(rows);
    std::vector<Span> spans;
    for (const Row& r : rows)
        spans.push_back({r.lowFreq, r.highFreq, r.freqClaz});
    return spans;
}

TEST(FrequencyListMerge, FirstBandOfEachRunIsWidened)
{
    struct Case
    {
        const char* name;
        std::vector<Row> rows;
        std::vector<Span> expected;
    };
    // Merging removes no row. In the first case 100-200 is reached by 150-300, so it grows to
    // 100-300 and takes class 3, while 150-300 stays as it was. The class comes only from a band
    // that extends the run: 150-200 of class 4 lies inside 100-400 and leaves it at class 1. A
    // single frequency has 0 as its high limit and so cannot extend anything.
    const Case cases[] = {
        {"overlap widens the first and takes the higher class",
         {Band("E", 150, 300, 3), Band("E", 100, 200)},
         {{100, 300, 3}, {150, 300, 3}}},
        {"a gap starts a new run",
         {Band("E", 100, 200), Band("E", 300, 400), Band("E", 350, 500)},
         {{100, 200, 1}, {300, 500, 1}, {350, 500, 1}}},
        {"touching bands join",
         {Band("E", 100, 200), Band("E", 200, 250)},
         {{100, 250, 1}, {200, 250, 1}}},
        {"a band inside changes nothing",
         {Band("E", 100, 400), Band("E", 150, 200, 4)},
         {{100, 400, 1}, {150, 200, 4}}},
        {"a single frequency at the run's end extends nothing",
         {Band("E", 100, 200), Band("E", 200, 0)},
         {{100, 200, 1}, {200, 0, 1}}},
        {"other designators never merge",
         {Band("E1", 100, 200), Band("E2", 150, 300)},
         {{100, 200, 1}, {150, 300, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Merged(c.rows), c.expected);
    }
}

TEST(FrequencyListMerge, MarksAndKeys)
{
    EXPECT_EQ(FrequencyList::ClassificationMark(1), QStringLiteral("(U) "));
    EXPECT_EQ(FrequencyList::ClassificationMark(4), QStringLiteral("(T) "));
    // Class 0 has no letter but keeps the brackets and the space.
    EXPECT_EQ(FrequencyList::ClassificationMark(0), QStringLiteral("() "));
    EXPECT_EQ(FrequencyList::CertificationNumber(QStringLiteral("CertificationID = 3")), 3);
    // The whole text must be the key: anything after the number gives no result, as does an empty
    // text.
    EXPECT_FALSE(FrequencyList::CertificationNumber(QStringLiteral("CertificationID = 3 or 1 = 1")));
    EXPECT_FALSE(FrequencyList::CertificationNumber(QString()));
}

// Adds nothing to the base fixture; it only gives the tests that need the demo data a suite name
// of their own.
class FrequencyListLoad : public EditorTest
{
};

TEST_F(FrequencyListLoad, ApprovedListsAcceptedBandsAndUnapprovedTheRequested)
{
    // Certification 3 is approved: the UHF simplex mode shows the band the certifier accepted.
    const FrequencyList::List approved = FrequencyList::Load(data, 3);
    EXPECT_TRUE(approved.approved);
    ASSERT_EQ(approved.rows.size(), 8u);
    // Looked up by mode id, since the place of a row depends on the display order.
    const auto simplex = std::find_if(approved.rows.begin(), approved.rows.end(), [](const Row& r) { return r.reqModeId == 13; });
    // Must be an ASSERT: going on with the end iterator would read past the rows.
    ASSERT_NE(simplex, approved.rows.end());
    EXPECT_EQ(simplex->highFreq, 407000000.0);
    EXPECT_EQ(simplex->stationClasses, QStringLiteral("ML"));
    // The first row also checks that Load returns the rows already in display order.
    EXPECT_EQ(approved.rows.front().txStation, QStringLiteral("Dismounted Teams"));

    // Certification 4 is not: both directions with their own station classes.
    const FrequencyList::List requested = FrequencyList::Load(data, 4);
    EXPECT_FALSE(requested.approved);
    ASSERT_EQ(requested.rows.size(), 2u);
    EXPECT_EQ(requested.rows[0].txStation, QStringLiteral("Fairbanks Earth Station"));
    EXPECT_EQ(requested.rows[0].stationClasses, QStringLiteral("TC"));
    EXPECT_EQ(requested.rows[1].stationClasses, QStringLiteral("EC"));
}

// A band is marked no lower than the mode's own class of it, where the transmitter frequency it
// was taken from is unclassified: the requested band's, or the accepted band's once approved.
TEST_F(FrequencyListLoad, BandIsMarkedAtTheModesOwnClassOfIt)
{
    const FrequencyList::List radar = FrequencyList::Load(data, 2);
    // Mode 5 belongs to certification 2, where the class has to come from the demo data itself;
    // the second half of the test adds its own.
    const auto mode5 = std::find_if(radar.rows.begin(), radar.rows.end(), [](const Row& r) { return r.reqModeId == 5; });
    ASSERT_NE(mode5, radar.rows.end());
    EXPECT_EQ(mode5->freqClaz, 2) << "the mode's frequencies are confidential";

    // Only the accepted high limit gets class 3. One classified limit is enough to raise the mark
    // of the whole band.
    data->Execute(QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                                 "('RequestedModes', 'ReqModeID = 13', 'AcceptedHighFreq', 'CertificationID = 3', 3)"));
    // Loaded after the insert, because the classes are read along with the rows.
    const FrequencyList::List approved = FrequencyList::Load(data, 3);
    const auto simplex = std::find_if(approved.rows.begin(), approved.rows.end(), [](const Row& r) { return r.reqModeId == 13; });
    ASSERT_NE(simplex, approved.rows.end());
    EXPECT_EQ(simplex->freqClaz, 3);
}

}  // namespace
