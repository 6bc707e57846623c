// The compliance walk over demo certifications and small changes to them: which stored findings
// reach CompChkTmp, under which titles and in which order; and the same mends on the report
// form's own filing.
#include "ReportFixture.h"
#include "compliance/ComplianceRun.h"
#include "reports/ComplianceGathering.h"
#include "reports/ComplianceWalk.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One row of CompChkTmp as text. The page stays a Variant so that a row without a page can be told
// from page 0.
struct FiledRow {
    QString title, category, name, severity, message;
    Variant page;
};

} // namespace

// Plants findings in the database, runs the walk over one certification and reads back what it
// filed. The form and connection come from the base fixture, and a test may replace the form
// between walks.
class ComplianceWalkTest : public ReportFixture {
public:
    // The case table's set-ups reach the fixture through a reference.
    using ReportFixture::conn;
    using ReportFixture::Query;
    // Looks the id up by system name, so the cases need not know it. The name must be one of the
    // demo certifications.
    int CertificationOf(const QString& system)
    {
        return CLng(Query("select CertificationID from Certification where System = " +
                          modAdoUtilities::SqlLiteral(Variant(system)))
                        ->Fields("CertificationID")
                        .Value());
    }
    // A finding of the named check (made when missing) about the record, stored for the certification.
    void Finding(int certification, const QString& cplSqlKey, const QString& check, const QString& message,
                 const QString& severity = "WARNING")
    {
        const QString name = modAdoUtilities::SqlLiteral(Variant(check));
        // A check is made once and then shared by name: a second finding under "Path Check" refers
        // to the same check. A new one takes the next id after the highest and the category "Walk
        // Test".
        if (Query("select * from ComplianceCheck where Name = " + name)->IsEOF())
            conn->Execute("insert into ComplianceCheck (ComplianceCheckID, Name, Category, LogicalRecordName) select "
                          "max(ComplianceCheckID) + 1, " + name + ", 'Walk Test', 'Certification' from ComplianceCheck");
        // The first key ties the finding to its certification and the second names the record it
        // is about. Finding(1, "LinkID = 3", ...) stores "CertificationID = 1" and "LinkID = 3".
        // The check's id is picked up by name in the same statement.
        conn->Execute("insert into ComplianceResult (LogicalRecordSqlKey, CplSqlKey, ComplianceCheckID, Severity, Message) "
                      "select " + modAdoUtilities::SqlLiteral(Variant(QString("CertificationID = %1").arg(certification))) +
                      ", " + modAdoUtilities::SqlLiteral(Variant(cplSqlKey)) + ", ComplianceCheckID, " +
                      modAdoUtilities::SqlLiteral(Variant(severity)) + ", " + modAdoUtilities::SqlLiteral(Variant(message)) +
                      " from ComplianceCheck where Name = " + name);
    }
    // The certification set up as the compliance report's page driver sets it.
    void SetUpCertification(int certification)
    {
        // Works on whatever form is current, so a test that replaces the form must call this
        // again. It also turns Compliance on, so a test that wants it off has to clear it
        // afterwards.
        form->SetLogicalRecordSqlKey(QString("CertificationID = %1").arg(certification));
        form->Compliance = true;
        form->Setup();
        form->CertificationId = Variant(certification);
        // Without a legacy row the id is 0 and the type "None". The skeleton source gives "VXQ-SK"
        // and another source gives "VXQ", so "Legacy import" would be "VXQ".
        const RecordsetPtr legacy = Query(QString("select * from LegacyData where CertificationID = %1").arg(certification));
        legacyId = legacy->IsEOF() ? 0 : CLng(legacy->Fields("LegacyDataID").Value());
        form->LegacyType = legacy->IsEOF() ? "None"
                           : CStr(legacy->Fields("Source").Value()) == "VXQ-to-KAVLO (Skeleton)" ? "VXQ-SK"
                                                                                                  : "VXQ";
    }
    // The usual way to run the walk: set up the form, walk, then read the table. The result is
    // checked with EXPECT because ASSERT needs a function that returns nothing.
    std::vector<FiledRow> Walk(int certification)
    {
        SetUpCertification(certification);
        EXPECT_TRUE(ComplianceWalk::PrintDetail(*form, legacyId, 1, nullptr));
        return Filed();
    }
    std::vector<FiledRow> Filed()
    {
        std::vector<FiledRow> rows;
        // Ordering by rowid returns the rows as they were inserted, which is the order under test.
        // Without it the database promises no order.
        const RecordsetPtr rs = Query("select * from CompChkTmp order by rowid");
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const auto cell = [&](const char* c) { return CStr(rs->Fields(c).Value()); };
            rows.push_back({cell("compchk_title"), cell("compchk_category"), cell("compchk_name"), cell("compchk_severity"),
                            cell("compchk_msg"), rs->Fields("page_no").Value()});
        }
        return rows;
    }
    // The messages alone, in order. Tests give each finding its own message, so this list shows
    // which findings arrived and where.
    static QStringList Messages(const std::vector<FiledRow>& rows)
    {
        QStringList out;
        for (const FiledRow& r : rows)
            out << r.message;
        return out;
    }
    // The formatted value the report prints for a column of a row, as a title oracle.
    QString Formatted(const QString& table, const QString& column, const QString& where)
    {
        // The condition should pick one row, as the key is made from the row found. Going through
        // the form's own formatting keeps location type texts out of the expectations.
        const RecordsetPtr row = Query("select * from " + table + " where " + where);
        return CStr(form->FormatField2(table, column, dd->MakeSqlKey(table, row), row));
    }
    // Set by SetUpCertification and passed on by Walk. It is 0 when the certification has no
    // legacy row.
    qint32 legacyId = 0;
};

// Each case: changes to the demo data, findings stored, and the rows the walk must file, as
// (title, message) in walk order; a title starting with "~" need only be contained.
namespace {

struct ExpectedRow {
    QString title, message;
};

// The system name is turned into the certification id that setUp receives. setUp runs before the
// walk and expected after it, so expected may use the form as the walk left it, for instance
// through Formatted.
struct WalkCase {
    const char* name;
    const char* system;
    std::function<void(ComplianceWalkTest&, int)> setUp;
    std::function<std::vector<ExpectedRow>(ComplianceWalkTest&)> expected;
};

// Built on first use and then kept. The test registration and the test body both call this, and an
// index must mean the same case in both.
const std::vector<WalkCase>& WalkCases()
{
    using Expected = ExpectedRow;
    // Static, so the lambdas below can use it without capturing it.
    static const QString ridgeline = "Ridgeline Microwave Backbone";
    static const std::vector<WalkCase> cases = {
        {"links sharing station names and classes", "Ridgeline Microwave Backbone",
         [](ComplianceWalkTest& t, int c) {
             // Link 3 now runs between the stations of link 1, with the same station class.
             t.conn->Execute("update Links set TxStationID = 101, RxStationID = 102 where LinkID = 3");
             // Links 1 and 3 now look alike by station name and class. A walk that told links
             // apart by these would merge them or list one twice; each must be filed once.
             t.Finding(c, "LinkID = 1", "Link Check", "link 1");
             t.Finding(c, "LinkID = 3", "Link Check", "link 3");
         },
         [](ComplianceWalkTest&) {
             return std::vector<Expected>{{"Link/Selected Modes", "link 1"}, {"Link/Selected Modes", "link 3"}};
         }},
        {"a coupling behind two combinations and a link with its receiving station gone",
         "Ridgeline Microwave Backbone",
         [](ComplianceWalkTest& t, int c) {
             // Coupling 1 gets another equipment row, with mode 16 on it. A query joined down to
             // the equipment would return the coupling once for each row, yet its finding is
             // expected once.
             t.conn->Execute("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (15, 1, 5, 2)");
             t.conn->Execute("insert into RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID, "
                             "RadioService, LowFreq, HighFreq, InBand, PrimarySecondary, Accepted) values "
                             "(16, 15, 1, 1, 1, 1, 'Fixed', 6760000000, 0, 1, 'P', 0)");
             // An inner join to the receiving station would drop link 4 with station 999. Its
             // finding must be filed all the same.
             t.conn->Execute("update Links set RxStationID = 999 where LinkID = 4");
             t.Finding(c, "CouplingID = 1", "Coupling Check", "coupling 1");
             t.Finding(c, "LinkID = 4", "Link Check", "link 4");
         },
         [](ComplianceWalkTest&) {
             // Bald Mountain's link comes before Fort Carver's.
             return std::vector<Expected>{{"Link/Selected Modes", "link 4"}, {"Link/Selected Modes", "coupling 1"}};
         }},
        {"three trunking assignments and the system", "Coastal Tactical Radio Network",
         [](ComplianceWalkTest& t, int c) {
             // Stored as 3, 1, 2 and expected as 1, 2, 3, so the order of storage cannot pass for
             // the order of the walk. The system's finding is stored last and expected first.
             for (int a : {3, 1, 2})
                 t.Finding(c, QString("TrunkingAssignmentID = %1").arg(a), "Assignment Check", QString("assignment %1").arg(a));
             t.Finding(c, "TrunkingID = 1", "Trunking Check", "trunking");
         },
         [](ComplianceWalkTest&) {
             return std::vector<Expected>{{"Trunking System", "trunking"},
                                          {"Trunking Assignments", "assignment 1"},
                                          {"Trunking Assignments", "assignment 2"},
                                          {"Trunking Assignments", "assignment 3"}};
         }},
        {"a location in two stages, one in stage 5", "Coastal Tactical Radio Network",
         [](ComplianceWalkTest& t, int c) {
             t.conn->Execute("insert into Location (LocationID, StateCountry, City, LocationType) values (90, 'AK', 'Far', 'C')");
             t.conn->Execute("insert into Location (LocationID, StateCountry, City, LocationType) values (91, 'AK', 'Five', 'C')");
             // Location 90 belongs to stages 31 and 33, so its one stored finding is expected
             // twice, once for each stage.
             t.conn->Execute("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) values (90, 31, 90)");
             t.conn->Execute("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) values (91, 33, 90)");
             // Location 91 hangs on this stage 5 alone. Its finding is stored like the others but
             // is missing from the expected rows, because the walk passes stage 5 by.
             t.conn->Execute("insert into CertificationStage (CertificationStageID, CertificationID, Stage) values (35, 3, '5')");
             t.conn->Execute("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) values (92, 35, 91)");
             t.Finding(c, "LocationID = 90", "Location Check", "location 90");
             t.Finding(c, "LocationID = 91", "Location Check", "location 91");
         },
         [](ComplianceWalkTest& t) {
             const QString title = t.Formatted("Location", "LocationType", "LocationID = 90");
             // Guards the oracle: two empty titles would compare as equal and prove nothing.
             EXPECT_FALSE(title.isEmpty());
             return std::vector<Expected>{{title, "location 90"}, {title, "location 90"}};
         }},
        {"equipment on two stations with ids that sort as text", "Ridgeline Microwave Backbone",
         [](ComplianceWalkTest& t, int c) {
             t.conn->Execute("insert into Transmitter (TxID, TxNomenclature) values (9, 'NINE-TX')");
             t.conn->Execute("insert into Transmitter (TxID, TxNomenclature) values (10, 'TEN-TX')");
             // Each row is a link id, a station and a transmitter. Transmitter 9 stands on
             // stations 101 and 102, transmitter 10 on 101 and 103, and each finding is still
             // expected once.
             for (const char* row : {"90, 101, 9", "91, 102, 9", "92, 101, 10", "93, 103, 10"})
                 t.conn->Execute(QString("insert into StationTransmitter (StationTransmitterID, StationID, TxID) values (%1)")
                                     .arg(QLatin1String(row)));
             // Ids 9 and 10 swap places when sorted as text, where "10" comes before "9". The
             // findings are stored as 1, 10, 9 and expected as 9, 10, 1.
             for (int tx : {1, 10, 9})
                 t.Finding(c, QString("TxID = %1").arg(tx), "Transmitter Check", QString("tx %1").arg(tx));
             t.Finding(c, "AntID = 1", "Antenna Check", "antenna 1");
             t.Finding(c, "RxID = 1", "Receiver Check", "receiver 1");
         },
         [](ComplianceWalkTest&) {
             return std::vector<Expected>{{"~NINE-TX", "tx 9"}, {"~TEN-TX", "tx 10"}, {"~MRL-7000", "tx 1"},
                                          {"~Receiver: ", "receiver 1"}, {"~Antenna: ", "antenna 1"}};
         }},
        {"fixed frequencies and tuning ranges of a transmitter and a receiver", "Ridgeline Microwave Backbone",
         [](ComplianceWalkTest& t, int c) {
             // The frequency is written out in full without decimals: 20 gives 7000000020. The
             // default number format could turn it into exponent form.
             for (int f : {20, 21})
                 t.conn->Execute(QString("insert into TxFreq (TxFreqID, TxID, FixedFreq, FixedFreqInd) values (%1, 1, %2, 1)")
                                     .arg(f)
                                     .arg(7000000000.0 + f, 0, 'f', 0));
             t.conn->Execute("insert into RxFreq (RxFreqID, RxID, FixedFreq, FixedFreqInd) values (20, 1, 6500000000, 1)");
             // The key serves as the message too, so an expected row names the record it came
             // from. The transmitter's emission designator is expected between its tuned and its
             // fixed frequencies.
             for (const char* key : {"TxFreqID = 1", "TxEmDesID = 1", "TxFreqID = 20", "TxFreqID = 21", "RxFreqID = 1",
                                     "RxFreqID = 20"})
                 t.Finding(c, QLatin1String(key), "Frequency Check", QLatin1String(key));
         },
         [](ComplianceWalkTest&) {
             // Each fixed transmitter frequency under "Frequencies", whatever came before it.
             return std::vector<Expected>{{"Tuned Frequency", "TxFreqID = 1"},
                                          {"~Emission Designator ", "TxEmDesID = 1"},
                                          {"Frequencies", "TxFreqID = 20"},
                                          {"Frequencies", "TxFreqID = 21"},
                                          {"Tuned Frequency", "RxFreqID = 1"},
                                          {"Fixed Frequency", "RxFreqID = 20"}};
         }},
        {"a generic station and its locations", "Harbor Approach Surveillance Radar",
         [](ComplianceWalkTest& t, int c) {
             // Stored with the target station first, while the walk is expected to reach the radar
             // station first. The one finding on location 5 is expected twice: once for the stage
             // and once after the radar station.
             t.Finding(c, "StationID = 202", "Station Check", "target station");
             t.Finding(c, "StationID = 201", "Station Check", "radar station");
             t.Finding(c, "LocationID = 5", "Location Check", "radar location");
         },
         [](ComplianceWalkTest& t) {
             const QString location = t.Formatted("Location", "LocationType", "LocationID = 5");
             return std::vector<Expected>{{location, "radar location"},  // stage 2 location first
                                          {"~Harbor Point ASR", "radar station"},
                                          {location, "radar location"},
                                          {"~Approach Target - Generic", "target station"}};
         }},
        {"DARE-Gen and curve findings repeated over records", "Ridgeline Microwave Backbone",
         [](ComplianceWalkTest& t, int c) {
             // The certification comes first in the walk, so its finding stands for the check. The
             // same check at the link and at the curve is then left out, although the letter case
             // of its name differs.
             t.Finding(c, "CertificationID = 1", "dare-gen Coverage", "dare on certification");
             t.Finding(c, "LinkID = 1", "DARE-Gen Coverage", "dare on link");
             // The same check is used again at curve 1 below. It has no "DARE-Gen" name, so both
             // places are expected.
             t.Finding(c, "LinkID = 1", "Path Check", "path on link");
             t.Finding(c, "TxHarmonicCurveID = 1", "Curve Shape", "curve 1");
             t.Finding(c, "TxHarmonicCurveID = 1", "Path Check", "path on curve");
             t.Finding(c, "TxHarmonicCurveID = 2", "Curve Shape", "curve 2");
             t.Finding(c, "TxHarmonicCurveID = 2", "DARE-Gen Coverage", "dare on curve");
         },
         [](ComplianceWalkTest&) {
             // Only a "DARE-Gen" check is listed once; one check's finding at a link and at a
             // curve, or at two curves, is listed at each.
             return std::vector<Expected>{{"System Name: (U) " + ridgeline, "dare on certification"},
                                          {"Link/Selected Modes", "path on link"},
                                          {"Harmonic Curve", "curve 1"},
                                          {"Harmonic Curve", "path on curve"},
                                          {"Harmonic Curve", "curve 2"}};
         }},
        {"findings at the selected modes of a link", "Ridgeline Microwave Backbone",
         [](ComplianceWalkTest& t, int c) {
             // A mode has no link of its own: it leads to an equipment row, that to a coupling,
             // and the coupling to the link. The lowest mode id on link 1 is used.
             const RecordsetPtr modes = t.Query(
                 "select ReqModeID from RequestedModes inner join LinkEquipments on RequestedModes.LinkEqID = "
                 "LinkEquipments.LinkEqID inner join Couplings on LinkEquipments.CouplingID = Couplings.CouplingID "
                 "where Couplings.LinkID = 1 order by ReqModeID");
             // A failed assertion leaves this lambda only. The test goes on without the findings
             // and then fails on the number of rows.
             ASSERT_FALSE(modes->IsEOF());
             // The mode's finding is stored before the link's, so the expected order can only come
             // from the walk.
             t.Finding(c, QString("ReqModeID = %1").arg(CLng(modes->Fields(0).Value())), "Mode Check", "on the mode");
             t.Finding(c, "LinkID = 1", "Mode Check", "on the link");
         },
         [](ComplianceWalkTest&) {
             // The mode follows its link, under the link section's title.
             return std::vector<Expected>{{"Link/Selected Modes", "on the link"}, {"Link/Selected Modes", "on the mode"}};
         }},
        {"a legacy skeleton certification", "Ridgeline Microwave Backbone",
         [](ComplianceWalkTest& t, int c) {
             // This exact source makes SetUpCertification choose "VXQ-SK". For that type only the
             // certification's own finding is expected, under an empty title; the station's
             // finding is not filed.
             t.conn->Execute("insert into LegacyData (LegacyDataID, CertificationID, Source) values (900, 1, 'VXQ-to-KAVLO (Skeleton)')");
             t.Finding(c, "CertificationID = 1", "Legacy Check", "certification");
             t.Finding(c, "StationID = 101", "Station Check", "station");
         },
         [](ComplianceWalkTest&) { return std::vector<Expected>{{"", "certification"}}; }},
    };
    return cases;
}

} // namespace

// Runs once for each index into WalkCases, and the same index yields the case's name for the test.
class ComplianceWalkCase : public ComplianceWalkTest, public testing::WithParamInterface<size_t> {};

TEST_P(ComplianceWalkCase, FilesTheFindingsInWalkOrder)
{
    const WalkCase& c = WalkCases()[GetParam()];
    SCOPED_TRACE(c.name);
    // Results already stored with the demo data would add rows, so only the findings of the case
    // remain.
    conn->Execute("delete from ComplianceResult");
    const int certification = CertificationOf(QString::fromLatin1(c.system));
    // The order matters: the data must be changed before the walk reads it, and the expected
    // titles may need the form that Walk has set up.
    c.setUp(*this, certification);
    const std::vector<FiledRow> rows = Walk(certification);
    const std::vector<ExpectedRow> expected = c.expected(*this);
    // Both lists are indexed together below, so a difference in length has to stop the test here.
    ASSERT_EQ(rows.size(), expected.size()) << Messages(rows).join(" | ").toStdString();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].message.toStdString());
        EXPECT_EQ(rows[i].message, expected[i].message);
        // The mark is cut off before the search: "~Receiver: " passes for a title that contains
        // "Receiver: ".
        if (expected[i].title.startsWith('~'))
            EXPECT_TRUE(rows[i].title.contains(expected[i].title.mid(1))) << rows[i].title.toStdString();
        else
            EXPECT_EQ(rows[i].title, expected[i].title);
        EXPECT_TRUE(IsNull(rows[i].page) || IsEmpty(rows[i].page)) << "the walk files no page";
    }
    // The walk's equipment work table must be gone when it returns.
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpEquip", conn));
}

INSTANTIATE_TEST_SUITE_P(FixtureCertifications, ComplianceWalkCase, testing::Range(size_t(0), WalkCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             QString name = QString::fromLatin1(WalkCases()[info.param].name);
                             // Test names may hold only letters, digits and underscores. A run of
                             // other characters becomes one underscore, so "a location in two
                             // stages, one in stage 5" ends in "stages_one_in_stage_5". Case names
                             // must stay distinct after this.
                             name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                             return name.toStdString();
                         });

// The demo rule set run over every demo certification: each stored finding about a record the
// walk visits is filed, a selected mode's and a curve's too; a folded "DARE-Gen" check at least
// under its name.
TEST_F(ComplianceWalkTest, EveryStoredFindingOfTheDemoCertificationsIsFiled)
{
    // Key columns in lower case, as the column is lowered before the lookup. A rule that reports
    // on another kind of record fails with its own message; a new kind of record in the walk has
    // to be added here.
    const QSet<QString> visited{"certificationid", "stationid", "locationid", "trunkingid", "trunkingassignmentid",
                                "referenceid", "linkid", "couplingid", "reqmodeid", "txid", "powerid", "txfreqid",
                                "txemdesid", "modid", "rxid", "rxfreqid", "sensid", "antid", "txharmoniccurveid",
                                "txspuriousemcurveid", "txfundamentalcurveid", "ifselectcurveid", "rfselectcurveid"};
    // This count and the one of checked findings are tested at the end, because the loop would
    // also pass if the rules found nothing.
    int modeFindings = 0;
    // The ids are read to the end before the loop starts, since each round writes results to the
    // same database.
    QList<int> certifications;
    for (RecordsetPtr rs = Query("select CertificationID from Certification order by CertificationID"); !rs->IsEOF();
         rs->MoveNext())
        certifications << CLng(rs->Fields("CertificationID").Value());
    int checked = 0;
    for (int certification : certifications) {
        SCOPED_TRACE(certification);
        const QString key = QString("CertificationID = %1").arg(certification);
        // The findings come from the real rules here and are not planted. All categories are run,
        // so the stored results cover the whole rule set.
        compliance::ComplianceRunner runner(conn, dd.get());
        compliance::RunRequest request;
        request.logicalRecordName = "Certification";
        request.logicalRecordSqlKey = key;
        request.allCategories = true;
        request.summary = compliance::RunRequest::Summary::None;
        compliance::RunResult result;
        ASSERT_TRUE(runner.Run(request, result)) << result.error.toStdString();
        // A new form for each certification, so nothing set for the previous one carries over.
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        const std::vector<FiledRow> rows = Walk(certification);
        // With a null message the name alone decides. Otherwise one filed row must match in name,
        // severity and message together.
        const auto filed = [&](const QString& name, const QString& severity, const QString* message) {
            return std::any_of(rows.begin(), rows.end(), [&](const FiledRow& r) {
                return r.name == name && (!message || (r.severity == severity && r.message == *message));
            });
        };
        RecordsetPtr stored = Query("select ComplianceResult.CplSqlKey, ComplianceResult.Severity, ComplianceResult.Message, "
                                    "ComplianceCheck.Name from ComplianceResult inner join ComplianceCheck on "
                                    "ComplianceCheck.ComplianceCheckID = ComplianceResult.ComplianceCheckID "
                                    "where ComplianceResult.LogicalRecordSqlKey = " + modAdoUtilities::SqlLiteral(Variant(key)));
        for (; !stored->IsEOF(); stored->MoveNext()) {
            const QString cpl = CStr(stored->Fields("CplSqlKey").Value());
            // The column before the equals sign: "LinkID = 3" gives "linkid".
            const QString field = cpl.section(" = ", 0, 0).trimmed().toLower();
            const QString name = CStr(stored->Fields("Name").Value());
            // The walk files messages without their outer blanks, so the stored text is trimmed
            // before it is compared.
            const QString message = CStr(stored->Fields("Message").Value()).trimmed();
            SCOPED_TRACE((cpl + ": " + name).toStdString());
            modeFindings += field == "reqmodeid";
            // A folded check may have been filed for another record, with that record's severity
            // and message, so only its name can be asked for.
            if (name.startsWith("DARE-Gen", Qt::CaseInsensitive)) {
                EXPECT_TRUE(filed(name, QString(), nullptr));
            } else {
                ASSERT_TRUE(visited.contains(field)) << "a finding about a record the walk does not visit";
                EXPECT_TRUE(filed(name, CStr(stored->Fields("Severity").Value()), &message));
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "the demo rule set finds something";
    EXPECT_GT(modeFindings, 0) << "the demo rule set reports at a selected mode";
}

TEST_F(ComplianceWalkTest, NamesAndMessagesWithQuotesAndSqlWordsAreFiledVerbatim)
{
    conn->Execute("delete from ComplianceResult");
    const int c = CertificationOf("Ridgeline Microwave Backbone");
    // Quotes, a statement separator and a comment mark in one name. It must pass through each
    // query as plain data and come back unchanged, with CompChkTmp still there to read.
    const QString odd = "O'Brien's \"path\" and drop table CompChkTmp; --";
    const QString dare = "DARE-Gen 'quoted' or 1 = 1";
    // The blanks around the message are there to be trimmed; the quotes and words inside it must
    // stay.
    Finding(c, "CertificationID = 1", odd, "  it's 'quoted' and select * from x  ", "NOTE");
    Finding(c, "CertificationID = 1", dare, "first");
    // The same name in lower case, at a record visited later. It folds into the finding above, so
    // three stored findings give two rows.
    Finding(c, "LinkID = 1", dare.toLower(), "second, folded");
    const std::vector<FiledRow> rows = Walk(c);
    ASSERT_EQ(rows.size(), 2u) << Messages(rows).join(" | ").toStdString();
    EXPECT_EQ(rows[0].name, dare);
    EXPECT_EQ(rows[0].message, "first");
    EXPECT_EQ(rows[1].name, odd);
    EXPECT_EQ(rows[1].category, "Walk Test");
    EXPECT_EQ(rows[1].severity, "NOTE");
    EXPECT_EQ(rows[1].message, "it's 'quoted' and select * from x");
}

TEST_F(ComplianceWalkTest, WithoutComplianceTheTableIsDroppedAndAFailedWalkLeavesNoEquipmentList)
{
    const int c = CertificationOf("Ridgeline Microwave Backbone");
    // The table is reset first, so that its absence after the walk is the walk's doing.
    ComplianceGathering::ResetTable(conn, true);
    SetUpCertification(c);
    // Cleared after the set-up, which turns it on.
    form->Compliance = false;
    EXPECT_TRUE(ComplianceWalk::PrintDetail(*form, 0, 1, nullptr));
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("CompChkTmp", conn));

    // A record walk that fails ends the walk; what was filed stays, the work table goes.
    Finding(c, "CertificationID = 1", "Any Check", "kept");
    // The walk files the certification's finding first and fails later, when it needs the power
    // records of a transmitter.
    conn->Execute("drop table TxPower");
    form->Compliance = true;
    EXPECT_ANY_THROW(ComplianceWalk::PrintDetail(*form, 0, 1, nullptr));
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpEquip", conn));
    // Only this message is counted, because the results stored earlier were not deleted in this
    // test and may be filed as well.
    EXPECT_EQ(Messages(Filed()).count("kept"), 1);
}

// The report form's link section files with the same mends as the walk, each on its page.
TEST_F(ComplianceWalkTest, ReportFormFilesEveryLinkCouplingAndModeOnceWithItsPage)
{
    conn->Execute("delete from ComplianceResult");
    const int c = CertificationOf("Ridgeline Microwave Backbone");
    // Links 1 and 3 share their stations and coupling 1 gets a second equipment row, as in the
    // walk's cases. Each finding must still be filed once.
    conn->Execute("update Links set TxStationID = 101, RxStationID = 102 where LinkID = 3");
    conn->Execute("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (15, 1, 5, 2)");
    conn->Execute("insert into RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID, RadioService, "
                  "LowFreq, HighFreq, InBand, PrimarySecondary, Accepted) values "
                  "(16, 15, 1, 1, 1, 1, 'Fixed', 6760000000, 0, 1, 'P', 0)");
    // A link whose receiving station is gone prints and files as any other.
    conn->Execute("update Links set RxStationID = 999 where LinkID = 4");
    Finding(c, "LinkID = 4", "Link Check", "link 4");
    Finding(c, "LinkID = 3", "Link Check", "link 3");
    Finding(c, "CouplingID = 1", "Coupling Check", "coupling 1");
    Finding(c, "ReqModeID = 16", "Mode Check", "mode 16");
    SetUpCertification(c);
    // The link section is called directly here, so the table has to be made ready by hand.
    form->ResetComplianceTable();
    form->PrintLinkInformation(1600, "Detail", 1);
    const std::vector<FiledRow> rows = Filed();
    // Mode 16 sits on coupling 1 through equipment row 15, yet it comes after link 3: the links
    // that share their stations are filed before the modes. The findings were stored in another
    // order.
    EXPECT_EQ(Messages(rows), (QStringList{"link 4", "coupling 1", "link 3", "mode 16"}));
    for (const FiledRow& r : rows) {
        EXPECT_EQ(r.title, "Link/Selected Modes");
        // The report form draws pages and so files a page number, where the walk leaves it out.
        EXPECT_GE(CLng(r.page), 1);
    }
}

// The Full Record Print and the compliance walk are one walk with two ends: the findings of the
// stations and of every piece of their equipment are filed in the same order by both, each under
// its record's title, also where most records have none.
TEST_F(ComplianceWalkTest, BothPrintoutsFileTheStationsAndEquipmentInOneOrder)
{
    conn->Execute("delete from ComplianceResult");
    const int c = CertificationOf("Coastal Tactical Radio Network");
    // Used in two ways: as the list of stations itself and as the inner query that limits the
    // equipment to these stations.
    const QString stations = QString("select StationID from Stations where CertificationID = %1").arg(c);
    // The key column of each kind and the table that ties it to a station. A null table means the
    // stations themselves.
    const struct {
        const char* column;
        const char* link;
    } kinds[] = {{"StationID", nullptr}, {"TxID", "StationTransmitter"}, {"RxID", "StationReceiver"}, {"AntID", "StationAntenna"}};
    int planted = 0;
    for (const auto& kind : kinds) {
        // Distinct, because a piece of equipment on two stations must get one finding and not two.
        const QString sql = kind.link ? QString("select distinct %1 as ID from %2 where StationID in (%3)")
                                            .arg(kind.column, kind.link, stations)
                                      : stations;
        // Every other record has a finding: the others pass by without a title.
        int n = 0;
        // Takes the first, third, fifth record and so on, so five records give three findings. The
        // count starts again for each kind.
        for (RecordsetPtr rs = Query(sql); !rs->IsEOF(); rs->MoveNext())
            if (n++ % 2 == 0) {
                // The message carries the key, for instance "on TxID = 4", so both the record and
                // its kind can be read back from a filed row.
                const QString key = QString("%1 = %2").arg(kind.column).arg(CLng(rs->Fields(0).Value()));
                Finding(c, key, "Walk Order Check", "on " + key);
                ++planted;
            }
    }
    // The comparison says little with hardly any findings, so the demo data must yield at least
    // five.
    ASSERT_GT(planted, 4);
    const auto planted_rows = [](const std::vector<FiledRow>& rows) {
        std::vector<FiledRow> out;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                     [](const FiledRow& r) { return r.message.startsWith("on "); });
        return out;
    };
    // The rows are copied out here, before the second run fills the table anew.
    const std::vector<FiledRow> walked = planted_rows(Walk(c));
    ASSERT_EQ(int(walked.size()), planted);

    form = std::make_unique<frmPrinter>();
    form->SetConnection(conn);
    form->SetDD_Dsp(dd.get());
    form->SetItemControls(controls.get());
    // This form really draws, so its document is opened before printing. The set-up comes after
    // the form was replaced, as it works on the current one.
    form->vsPrinter().StartDoc();
    SetUpCertification(c);
    form->FullPrint = true;
    form->PrintDetail(0, 1, nullptr);
    const std::vector<FiledRow> printed = planted_rows(Filed());
    // Equal lists also mean equal lengths, which the indexing below relies on.
    ASSERT_EQ(Messages(printed), Messages(walked));
    for (size_t i = 0; i < walked.size(); ++i) {
        SCOPED_TRACE(walked[i].message.toStdString());
        // The second word of the message is the key column: "on TxID = 4" gives "TxID".
        const QString record = walked[i].message.section(' ', 1, 1);
        if (record == "StationID") {
            EXPECT_TRUE(walked[i].title.startsWith("Station Name: "));
            EXPECT_EQ(printed[i].title, walked[i].title);
        } else {
            // The report form names the kind before the nomenclature; the walk names a
            // transmitter by its nomenclature alone.
            EXPECT_FALSE(walked[i].title.isEmpty());
            EXPECT_TRUE(printed[i].title.endsWith(walked[i].title)) << printed[i].title.toStdString();
        }
        EXPECT_GE(CLng(printed[i].page), 1);
    }
}
