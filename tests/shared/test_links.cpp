// Link validation and the allocation status of a frequency range, on small fixture tables.
#include "DbFixture.h"

#include "shared/modKavloUtilities.h"

#include <QLocale>

using namespace modKavloUtilities;

namespace {

// Runs functions from modKavloUtilities against small tables whose expected results can be worked
// out by hand. Each of the two fixtures lets DbTest set up first, then creates and fills its own
// tables through exec, and the tests query them over the inherited conn. LinksTest covers the
// result codes, messages and station class lists of links. AllocationTest covers the status of a
// frequency range, both in one call and in two steps, where AllocationRows reads the bands and
// AllocationStatusOf judges ranges against them.
class LinksTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A requested mode reaches its line through a chain: RequestedModes to LinkEquipments to
        // Couplings to Links to Lines. Links that share a LineID are the two directions of one
        // line, so mode 1 hangs on equipment 2100, coupling 210 and link 21, and still counts for
        // link 20. The first digit of a LinkID is its line, which keeps the cases below readable.
        exec(QStringLiteral(
            "CREATE TABLE Lines (LineID INTEGER PRIMARY KEY);"
            "CREATE TABLE Links (LinkID INTEGER PRIMARY KEY, LineID INTEGER);"
            "CREATE TABLE SelRadioSrvc (LineID INTEGER, RadioService TEXT COLLATE NOCASE);"
            "CREATE TABLE SelStnClasses (LinkID INTEGER, RadioService TEXT COLLATE NOCASE, StationClassCode TEXT COLLATE NOCASE);"
            "CREATE TABLE Couplings (CouplingID INTEGER PRIMARY KEY, LinkID INTEGER);"
            "CREATE TABLE LinkEquipments (LinkEqID INTEGER PRIMARY KEY, CouplingID INTEGER);"
            "CREATE TABLE RequestedModes (ReqModeID INTEGER PRIMARY KEY, LinkEqID INTEGER, RadioService TEXT COLLATE NOCASE);"
            // Line 1: one service, a coupling without requested modes.
            "INSERT INTO Lines VALUES (1),(2),(3),(4),(5),(6);"
            "INSERT INTO Links VALUES (10,1),(11,1),(20,2),(21,2),(30,3),(40,4),(50,5),(60,6);"
            "INSERT INTO SelRadioSrvc VALUES (1,'FIXED');"
            "INSERT INTO SelStnClasses VALUES (10,'FIXED','FX');"
            "INSERT INTO Couplings VALUES (100,10);"
            // Line 2: services A and B; only A has a requested mode, on the reverse link.
            "INSERT INTO SelRadioSrvc VALUES (2,'A'),(2,'B');"
            "INSERT INTO SelStnClasses VALUES (20,'A','FX'),(20,'B','FX');"
            "INSERT INTO Couplings VALUES (200,20),(210,21);"
            "INSERT INTO LinkEquipments VALUES (2000,200),(2100,210);"
            "INSERT INTO RequestedModes VALUES (1,2100,'A');"
            // Line 3: no station classes. Line 4: station classes, no service. Line 5: no coupling.
            "INSERT INTO SelRadioSrvc VALUES (3,'X'),(5,'X');"
            "INSERT INTO SelStnClasses VALUES (40,'X','FX'),(50,'X','FX');"
            // Line 6: station classes listed out of order and twice, under a service with a quote.
            "INSERT INTO SelStnClasses VALUES (60,'O''Neil','D'),(60,'O''Neil','A'),(60,'O''Neil','D'),(60,'O''Neil','C');"));
    }
};

// Ends each failing message but not the valid one. It is compared character for character,
// including the leading blank line.
const QString kExplanation = QStringLiteral(
    "\r\n\r\nFor a link to be valid, there must be 1) at least one Station Class (forward and reverse) and 2) at least "
    "one Selected Mode (forward and reverse), and 3) for links with multiple Radio Services (space), at least one "
    "Selected Mode for each Radio Service (forward or reverse).");

// Code 1 means station classes or radio services are absent, 2 that nothing is selected, 3 that
// some service of several has no mode. Link 10 passes with a coupling alone because its line has a
// single service; link 50 has no coupling and gets 2. Link 20 gets 3 and its message names just B,
// since A is covered from link 21.
TEST_F(LinksTest, ValidateLink)
{
    struct Case { int link; int code; QString message; };
    const Case cases[] = {
        {10, 0, QStringLiteral("Link is valid.")},
        {20, 3,
         QStringLiteral("The following Radio Services do not have any Selected Modes for any equipment combination "
                        "(forward or reverse link):\r\n\r\n    B")
             + kExplanation},
        {30, 1, QStringLiteral("The link does not have any Station Classes.") + kExplanation},
        {40, 1, QStringLiteral("The link's line does not have any Radio Services.") + kExplanation},
        {50, 2, QStringLiteral("The link does not have any Selected Modes.") + kExplanation},
    };
    for (const Case& c : cases) {
        // The old text must be replaced on success as well as on failure; a function that
        // appended, or left the message alone when valid, would fail here.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(ValidateLink(c.link, conn, message), c.code) << c.link;
        EXPECT_EQ(message, c.message) << c.link;
    }
}

// Asking about one service is stricter than asking about the link: link 10 with FIXED gives 2
// here, though ValidateLink accepts the link, because no mode is requested for it. B on link 20
// gives 3 instead, as that line does have a mode, but for A. Code 1 needs just one half to be
// absent: link 40 has the class without the service, link 30 the service without a class.
TEST_F(LinksTest, ValidateLinkRadioService)
{
    struct Case { int link; const char* service; int code; };
    for (const Case& c : {Case{10, "FIXED", 2}, Case{20, "A", 0}, Case{20, "B", 3}, Case{10, "OTHER", 1},
                          Case{40, "X", 1}, Case{30, "X", 1}})
        EXPECT_EQ(ValidateLinkRadioService(c.link, QLatin1String(c.service), conn), c.code) << c.link << c.service;
}

TEST_F(LinksTest, StationClasses)
{
    // The stored order D, A, D, C comes back sorted, without the duplicate and joined by bare
    // commas. The quote in the name must not break the query.
    EXPECT_EQ(GetStationClassesGivenLinkIDAndRadioService(60, QStringLiteral("O'Neil"), conn), QStringLiteral("A,C,D"));
    EXPECT_EQ(GetStationClassesGivenLinkIDAndRadioService(10, QStringLiteral("FIXED"), conn), QStringLiteral("FX"));
    EXPECT_EQ(GetStationClassesGivenLinkIDAndRadioService(99, QStringLiteral("FIXED"), conn), QString());
    // Closing comes last because the earlier checks need the connection. A closed one must give an
    // empty text, not an exception.
    conn->Close();
    EXPECT_EQ(GetStationClassesGivenLinkIDAndRadioService(10, QStringLiteral("FIXED"), conn), QString());
}

class AllocationTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A band is identified by ToaID and AllocationSeq together, and its range, service and
        // station class sit in three tables under that pair. 'P' shows up as PRI in the status and
        // 'S' as SEC.
        exec(QStringLiteral(
            "CREATE TABLE AllocationFrequency (ToaID INTEGER, AllocationSeq INTEGER, LowFreq DOUBLE, HighFreq DOUBLE);"
            "CREATE TABLE AllocationRadioService (ToaID INTEGER, AllocationSeq INTEGER, RadioService TEXT COLLATE NOCASE, "
            "PrimarySecondary TEXT COLLATE NOCASE);"
            "CREATE TABLE AllocationStationClass (ToaID INTEGER, AllocationSeq INTEGER, StationClassCode TEXT COLLATE NOCASE);"
            // Table 1: primary 100-200, secondary 200-300.
            "INSERT INTO AllocationFrequency VALUES (1,1,100,200),(1,2,200,300);"
            "INSERT INTO AllocationRadioService VALUES (1,1,'FIXED','P'),(1,2,'FIXED','S');"
            "INSERT INTO AllocationStationClass VALUES (1,1,'FX'),(1,2,'FX');"
            // Table 2: two primary bands that meet at 150.
            "INSERT INTO AllocationFrequency VALUES (2,1,100,150),(2,2,150,200);"
            "INSERT INTO AllocationRadioService VALUES (2,1,'FIXED','P'),(2,2,'FIXED','P');"
            "INSERT INTO AllocationStationClass VALUES (2,1,'FX'),(2,2,'FX');"));
    }
};

TEST_F(AllocationTest, StatusOfRanges)
{
    // A high of 0, or one equal to low, asks about a single frequency. The status joins what the
    // range touches, with No last for any part outside the bands: 50 to 350 runs past both ends of
    // 100 to 300 and so gives all three. ERROR is kept for a key or class list that is refused,
    // while a table without bands, such as 3, gives No.
    struct Case { const char* key; const char* classes; double low, high, bw; const char* status; };
    const Case cases[] = {
        {"ToaID = 1", "'FX'", 120, 180, 10, "PRI"},
        {"ToaID = 1", "'FX'", 150, 250, 10, "PRI and SEC"},
        {"ToaID = 1", "'FX'", 250, 350, 10, "SEC and No"},
        {"ToaID = 1", "'FX'", 50, 350, 10, "PRI and SEC and No"},
        {"ToaID = 1", "'FX'", 150, 0, 150, "No"},   // narrower than the bandwidth
        // A single frequency on a band edge is inside; the edge two bands share goes to the lower.
        {"ToaID = 1", "'FX'", 200, 0, 10, "PRI"},
        {"ToaID = 1", "'FX'", 100, 0, 10, "PRI"},
        {"ToaID = 1", "'FX'", 300, 0, 10, "SEC"},
        {"ToaID = 1", "'FX'", 250, 250, 0, "SEC"},
        {"ToaID = 1", "'FX'", 99, 0, 0, "No"},
        {"ToaID = 1", "'FX'", 301, 0, 0, "No"},
        {"ToaID = 1", "'FX'", 200, 0, 150, "No"},   // the lower band is narrower than the bandwidth
        {"ToaID = 2", "'FX'", 150, 0, 90, "PRI"},   // the bands meeting at 150 count as one
        {"ToaID = 1", "'FX'", 120.5, 180.25, 10, "PRI"},
        {"ToaID = 1", "'XX','FX'", 120, 180, 10, "PRI"},
        {"ToaID = 1", "FX", 120, 180, 10, "PRI"},
        {"ToaID = 1", "'XX'", 120, 180, 10, "No"},
        {"ToaID = 2", "'FX'", 120, 180, 90, "PRI"},  // the bands meeting at 150 count as one
        {"ToaID = 3", "'FX'", 120, 180, 10, "No"},
        {"ToaID = 1", "", 120, 180, 10, "ERROR"},
        {"", "'FX'", 120, 180, 10, "ERROR"},
        {"ToaID = 1 or 1 = 1", "'FX'", 120, 180, 10, "ERROR"},
        {"ToaID = 1", "'FX') or ('1' = '1", 120, 180, 10, "ERROR"},
    };
    // The default locale belongs to the whole process, so it is kept here and put back after the
    // loop. The loop uses EXPECT, which lets a failed case carry on to that restore.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // "," decimal point must not leak in
    for (const Case& c : cases)
        EXPECT_EQ(AllocationStatus(QLatin1String(c.key), QLatin1String(c.classes), QStringLiteral("FIXED"), c.low, c.high,
                                   c.bw, conn),
                  QLatin1String(c.status))
            << c.key << " " << c.classes << " " << c.low << "-" << c.high;
    QLocale::setDefault(saved);
}

TEST_F(AllocationTest, BandsReadOnceAnswerEachRange)
{
    // The bands of a table read once give every range the status it has alone, also after the
    // table changed (what was read stays as it was read).
    const auto rows = AllocationRows(QStringLiteral("ToaID = 1"), QStringLiteral("'FX'"), QStringLiteral("FIXED"), conn);
    // Stops the test here on failure, because the rows are dereferenced below.
    ASSERT_TRUE(rows.has_value());
    const std::pair<double, double> ranges[] = {{120, 180}, {150, 250}, {250, 350}, {200, 0}};
    QStringList alone;
    // These answers must be collected before the delete, in the order of ranges, since the later
    // loop matches them by index.
    for (const auto& [low, high] : ranges)
        alone << AllocationStatus(QStringLiteral("ToaID = 1"), QStringLiteral("'FX'"), QStringLiteral("FIXED"), low, high,
                                  10, conn);
    // Removes the secondary band 200 to 300 from the table, but not from the rows already read.
    exec(QStringLiteral("DELETE FROM AllocationFrequency WHERE ToaID = 1 AND AllocationSeq = 2"));
    int i = 0;
    // The range 150 to 250 must still give PRI and SEC from the kept rows.
    for (const auto& [low, high] : ranges)
        EXPECT_EQ(AllocationStatusOf(*rows, low, high, 10), alone[i++]) << low << "-" << high;
    // A fresh call reads the table again and finds nothing above 200, which also proves that the
    // delete took effect.
    EXPECT_EQ(AllocationStatus(QStringLiteral("ToaID = 1"), QStringLiteral("'FX'"), QStringLiteral("FIXED"), 150, 250, 10,
                               conn),
              QStringLiteral("PRI and No"));
    // A refused key yields no value at all, so a caller can tell it from a table that has no
    // bands.
    EXPECT_FALSE(AllocationRows(QStringLiteral("ToaID = 1 or 1 = 1"), QStringLiteral("'FX'"), QStringLiteral("FIXED"), conn)
                     .has_value());
}

}  // namespace
