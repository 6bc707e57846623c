// Security classification at scale: the marking of a query grid of 10,000 certifications, half
// of them classified (goal: under 1 s), and the classified items view of a certification with
// 200 stations over 18, 200 and 2,000 classified fields (goal: under 0.5 s at 2,000, linear).
#include <QApplication>

#include "platform/grid/FlexGrid.h"
#include "security/ClassifiedItems.h"
#include "security/MarkingGather.h"
#include "security/ui/frmClassifiedDataItems.h"
#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertification.h"

namespace {

// Sets both the rows generated in the database and the rows of the grid, which must describe the
// same certifications, 200001 to 210000.
constexpr int kGridCertifications = 10000;

// Certifications in bulk: every second one confidential, with a classified title, special
// handling and an exemption; the others unclassified.
void GenerateCertifications(const ConnectionPtr& c)
{
    // The recursive query k counts from 1 to kGridCertifications and is put in front of both
    // inserts, so the database makes the rows itself in two statements instead of 15,000.
    const QString ids = QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < ") +
                        QString::number(kGridCertifications) + QStringLiteral(") ");
    c->BeginTrans();
    // For i = 2 the first insert gives certification 200002 with 'C', 'B', 'DEX3' (1 + 2 % 7) and
    // the date 2020-01-03; for i = 1 it gives 'U', 'A' and no exemption. The second adds a class 2
    // mark on the title of each even i, 5,000 rows. Its key text has to match what Grid::RowSqlKey
    // builds, character for character, for a comparison of the two as text to succeed.
    for (const QString& insert :
         {QStringLiteral("insert into Certification (CertificationID, System, Title, Stage, Approved, Timestamp, "
                         "CoordinationNum, AppSecurity, SpHandCode, DeclassInstructions, DateOfPreparation) "
                         "select 200000 + i, 'System ' || i, 'Title ' || i, 1, 'Unapproved', '2026-01-01 00:00:00', "
                         "'N' || i, case when i % 2 = 0 then 'C' else 'U' end, case when i % 2 = 0 then 'B' else 'A' "
                         "end, case when i % 2 = 0 then 'DEX' || (1 + i % 7) else null end, "
                         "date('2020-01-01', '+' || (i % 2000) || ' days') from k"),
          QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                         "select 'Certification', 'CertificationID = ' || (200000 + i), 'Title', "
                         "'CertificationID = ' || (200000 + i), 2 from k where i % 2 = 0")})
        c->ExecuteNative(ids + insert);
    c->CommitTrans();
}

// The query grid as the window holds it: key, classification, special handling and title.
class Grid : public MarkingGrid
{
public:
    // Fills the rows by the same parity rule as GenerateCertifications, without a query. A change
    // to the rule there must be made here too, or grid and database disagree.
    Grid()
    {
        for (int i = 1; i <= kGridCertifications; ++i)
            rows.push_back({QString::number(200000 + i), i % 2 == 0 ? QStringLiteral("C") : QStringLiteral("U"),
                            i % 2 == 0 ? QStringLiteral("B") : QStringLiteral("A"), QStringLiteral("Title %1").arg(i)});
    }
    // Row 0 holds the captions, so the grid has 10,001 rows and grid row r is rows[r - 1].
    int Rows() const override { return 1 + int(rows.size()); }
    int Cols() const override { return 4; }
    QString Text(int row, int col) const override
    {
        static const QStringList captions = {"Certification ID", "Classification", "SpHandCode", "Title"};
        return row == 0 ? captions[col] : rows[row - 1][col];
    }
    // Keys are field names and can differ from the captions: column 1 is shown as "Classification"
    // but has the key "AppSecurity".
    QString ColKey(int col) const override
    {
        static const QStringList keys = {"CertificationID", "AppSecurity", "SpHandCode", "Title"};
        return keys[col];
    }
    bool ColHidden(int) const override { return false; }
    bool IsHighlighted(int) const override { return false; }
    // Valid from row 1 on; unlike Text it has no case for the caption row, which would index rows
    // at -1.
    QString RowSqlKey(int row) const override { return QStringLiteral("CertificationID = ") + rows[row - 1][0]; }
    std::vector<QStringList> rows;
};

// The database and grid shared by the three benchmarks. Only the set of classified fields changes
// between them, through Mark.
struct Fixture {
    DemoDataBench data;
    Grid grid;
    Fixture()
    {
        // Mark selects from Stations and Transmitter, so LargeCertification::Add has to come
        // first. `marked` is already 0 here although it is declared last, because member
        // initializers run before the constructor body.
        GenerateCertifications(data.connection);
        LargeCertification::Add(data.connection);
        data.MakeDictionary();
        Mark(200);
    }
    // Nine classified fields of each of the first n stations and four of each of the first n / 4
    // transmitters: 2,000 fields at 200.
    void Mark(int stations)
    {
        // The marks in place already fit, so nothing is rewritten.
        if (stations == marked)
            return;
        const QString cert = QString::number(LargeCertification::kCert);
        const ConnectionPtr& c = data.connection;
        c->BeginTrans();
        // Clears the previous set so that a smaller one can follow a larger. Each underscore in
        // the pattern stands for exactly one character, so it covers TxID 9000 to 9099, which
        // includes the 50 benchmark transmitters. The marks on the generated certifications'
        // titles stay.
        c->ExecuteNative(QStringLiteral("delete from Field_Supp where (TableName = 'Stations' and "
                                        "LogicalRecordSqlKey = 'CertificationID = %1') or (TableName = 'Transmitter' "
                                        "and SqlKey like 'TxID = 90__')")
                             .arg(cert));
        // One insert per field name, each covering all chosen stations. Ordering by StationID
        // before the limit makes the choice repeatable: the stations of a smaller set are also in
        // each larger one.
        for (const char* field : {"Name", "SID", "Data", "Top", "Left", "PointToPointFlag", "AntennaHeight",
                                  "SiteElevation", "MinPointAngle"})
            c->ExecuteNative(
                QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                               "select 'Stations', 'StationID = ' || StationID, '%1', 'CertificationID = %2', 2 "
                               "from (select StationID from Stations where CertificationID = %2 order by StationID "
                               "limit %3)")
                    .arg(QLatin1String(field), cert)
                    .arg(stations));
        // These marks have class 3, against 2 on the stations, and name the transmitter itself as
        // their logical record. The upper bound is 9049 for 200 stations and 9004 for 20; for 2 it
        // is 8999, an empty range, so no transmitter is marked.
        for (const char* field : {"TxModel", "TxNomenclature", "TxManufacturer", "TxType"})
            c->ExecuteNative(
                QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                               "select 'Transmitter', 'TxID = ' || TxID, '%1', 'TxID = ' || TxID, 3 "
                               "from Transmitter where TxID between 9000 and %2")
                    .arg(QLatin1String(field))
                    .arg(9000 + stations / 4 - 1));
        c->CommitTrans();
        marked = stations;
    }
    int marked = 0;
};

// Built at the first call, which comes from a benchmark and so after RunGuiBenchmarks has created
// the application object.
Fixture& Shared()
{
    static Fixture f;
    return f;
}

// Each pass gathers from a fresh MarkingGather, so nothing carries over from an earlier pass.
void BM_MarkingOfQueryGrid(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        MarkingGather gather;
        gather.logicalRecordName = QStringLiteral("Certification");
        gather.dd = f.data.dd.get();
        gather.connection = f.data.connection;
        gather.Reset();
        gather.CalcMarkingsFromQueryGrid(f.grid, true, false);
        gather.state.PostProcess();
        benchmark::DoNotOptimize(gather.state.declassInstructions);
        // Class 2 is what the even certifications' titles carry, and those rows also have
        // exemptions, so a result with another level or no instructions means the time measured is
        // not that of a full gathering.
        if (gather.state.highestLevel != 2 || gather.state.declassInstructions.isEmpty())
            state.SkipWithError("the gathered marking is wrong");
    }
}
BENCHMARK(BM_MarkingOfQueryGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

// The view over 18, 200 and 2,000 classified fields (2, 20 and 200 stations marked).
void BM_ClassifiedItemsView(benchmark::State& state)
{
    Fixture& f = Shared();
    const int stations = int(state.range(0));
    // Done before the loop, so rewriting the marks is not timed.
    f.Mark(stations);
    // The division comes first and rounds down, as in Mark: 2 stations give 18 + 4 * 0 = 18, 20
    // give 180 + 4 * 5 = 200, and 200 give 1800 + 4 * 50 = 2000.
    const int fields = 9 * stations + 4 * (stations / 4);
    const QString key = QStringLiteral("CertificationID = ") + QString::number(LargeCertification::kCert);
    for (auto _ : state) {
        frmClassifiedDataItems view;
        view.SetConnection(f.data.connection);
        view.SetDD_Dsp(f.data.dd.get());
        view.SetLogicalRecordSqlKey(key);
        view.Setup();
        // At least one row more than the fields is required; further rows are accepted.
        if (view.Items()->Rows() < 1 + fields)
            state.SkipWithError("not every classified field is listed");
    }
    state.counters["fields"] = fields;
}
BENCHMARK(BM_ClassifiedItemsView)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// The list's reading alone, values shown as stored (no formatting, no grid).
void BM_ClassifiedItemsReading(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString key = QStringLiteral("CertificationID = ") + QString::number(LargeCertification::kCert);
    // Needed even though the fixture starts at 200: a command line filter may have run the view
    // benchmark with a smaller set last.
    f.Mark(200);
    for (auto _ : state) {
        const QList<ClassifiedItems::Line> lines =
            ClassifiedItems::Read(*f.data.dd, f.data.connection, key, {});
        // 2000 is 9 * 200 station fields plus 4 * 50 transmitter fields.
        if (lines.size() < 2000)
            state.SkipWithError("not every classified field is listed");
    }
}
BENCHMARK(BM_ClassifiedItemsReading)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
