// Opening a recordset over a 100,000-row table and walking it, against a bare sqlite3_step loop
// over the same query in the same run; many small opens of one query and many small statements,
// as the printouts and the import make them; the cost of a repeated Jet text; and the quick check
// the start-up runs on the data database, over the same 100,000 records.
#include "platform/db/Connection.h"
#include "platform/db/JetParser.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QSet>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kItems = 2000;
constexpr int kItemColumns = 10;  // groups of four columns, besides the key and the kind
const char* const kQuery = "SELECT * FROM Reading";

struct Data {
    QTemporaryDir dir;
    ConnectionPtr conn;

    Data()
    {
        const QString path = dir.filePath(QStringLiteral("bench.mdb"));
        db::Connection::CreateDatabase(path);
        conn = std::make_shared<db::Connection>();
        conn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(path));
        conn->Execute("CREATE TABLE Reading (ReadingId COUNTER PRIMARY KEY, Station TEXT(50), Channel LONG, "
                      "Level DOUBLE, Valid YESNO, Taken DATETIME, Remark TEXT(255))");
        conn->BeginTrans();
        sqlite3_stmt* s = conn->Prepare(QStringLiteral(
            "INSERT INTO Reading (Station, Channel, Level, Valid, Taken, Remark) VALUES (?, ?, ?, ?, ?, ?)"));
        const QDateTime start(QDate(2005, 1, 1), QTime(0, 0));
        for (int i = 0; i < kRows; ++i) {
            db::Connection::Bind(s, 1, QStringLiteral("Station %1").arg(i % 250));
            db::Connection::Bind(s, 2, i % 64);
            db::Connection::Bind(s, 3, i * 0.25);
            db::Connection::Bind(s, 4, i % 3 == 0);
            db::Connection::Bind(s, 5, start.addSecs(i * 60));
            db::Connection::Bind(s, 6, i % 5 == 0 ? Null() : Variant(QStringLiteral("checked")));
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        conn->Release(s);
        // A wide table of equipment-like rows, read one row at a time as the printouts do.
        QStringList cols = {QStringLiteral("ItemId COUNTER PRIMARY KEY"), QStringLiteral("Kind TEXT(20)")};
        for (int c = 0; c < kItemColumns; ++c)
            cols << QStringLiteral("Text%1 TEXT(50)").arg(c) << QStringLiteral("Number%1 DOUBLE").arg(c)
                 << QStringLiteral("Count%1 LONG").arg(c) << QStringLiteral("When%1 DATETIME").arg(c);
        conn->Execute(QStringLiteral("CREATE TABLE Item (%1)").arg(cols.join(QStringLiteral(", "))));
        sqlite3_stmt* item = conn->Prepare(QStringLiteral("INSERT INTO Item (Kind, Text0, Number0, Count0, When0) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kItems; ++i) {
            db::Connection::Bind(item, 1, QStringLiteral("K%1").arg(i % 7));
            db::Connection::Bind(item, 2, QStringLiteral("Item %1").arg(i));
            db::Connection::Bind(item, 3, i * 1.5);
            db::Connection::Bind(item, 4, i);
            db::Connection::Bind(item, 5, start.addDays(i));
            sqlite3_step(item);
            sqlite3_reset(item);
        }
        conn->Release(item);
        conn->CommitTrans();
    }
};

Data& data()
{
    static Data d;
    return d;
}

// The Reading table of the given size: the 100,000 rows above, or a table of the same shape
// holding their first rows, or all of them repeated; made on first use.
QString ReadingTable(int rows)
{
    if (rows == kRows)
        return QStringLiteral("Reading");
    static QSet<int> made;
    const QString name = QStringLiteral("Reading%1").arg(rows);
    if (made.contains(rows))
        return name;
    const ConnectionPtr& conn = data().conn;
    conn->Execute(QStringLiteral("CREATE TABLE %1 (ReadingId COUNTER PRIMARY KEY, Station TEXT(50), Channel LONG, "
                                 "Level DOUBLE, Valid YESNO, Taken DATETIME, Remark TEXT(255))").arg(name));
    conn->BeginTrans();
    for (int from = 0; from < rows; from += kRows)
        sqlite3_exec(conn->Handle(),
                     QStringLiteral("INSERT INTO %1 (Station, Channel, Level, Valid, Taken, Remark) SELECT Station, Channel, "
                                    "Level, Valid, Taken, Remark FROM Reading WHERE ReadingId <= %2")
                         .arg(name).arg(std::min(kRows, rows - from)).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
    conn->CommitTrans();
    made.insert(rows);
    return name;
}

// Opening the recordset alone: the rows fetched into it, no value asked for.
long long OpenOnly(const ConnectionPtr& conn, const QString& query)
{
    db::Recordset rs;
    rs.Open(query, conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    const long long n = rs.RecordCount();
    rs.Close();
    return n;
}

// The values a walk of rows rows reads, made and dropped one by one from plain arrays, without a
// recordset: what returning each value as a Variant costs in itself.
struct PlainRows {
    std::vector<QString> stations;
    QString remark = QStringLiteral("checked");
    Variant null = Null();
    std::vector<qint64> taken;
    explicit PlainRows(int rows)
    {
        for (int i = 0; i < 250; ++i)
            stations.push_back(QStringLiteral("Station %1").arg(i));
        const qint64 start = QDateTime(QDate(2005, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        for (int i = 0; i < rows; ++i)
            taken.push_back(start + qint64(i % kRows) * 60000);
    }
};

[[gnu::noinline]] Variant PlainValue(const PlainRows& p, int row, int column)
{
    switch (column) {
    case 0: return Variant(row + 1);
    case 1: return Variant(p.stations[size_t(row % 250)]);
    case 2: return Variant(row % 64);
    case 3: return Variant(row * 0.25);
    case 4: return Variant(row % 3 == 0);
    case 5: return Variant(QDateTime::fromMSecsSinceEpoch(p.taken[size_t(row)], Qt::UTC));
    default: return row % 5 == 0 ? p.null : Variant(p.remark);
    }
}

long long ValuesAlone(const PlainRows& p)
{
    long long sum = 0;
    const int rows = int(p.taken.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 7; ++c)
            sum += PlainValue(p, r, c).isValid();
    return sum;
}

// One pass of each walk over a query's rows, giving a sum of what it read.
long long StepAll(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    const int n = sqlite3_column_count(s);
    long long sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(s, i); break;
            case SQLITE_FLOAT: sum += (long long)sqlite3_column_double(s, i); break;
            case SQLITE_TEXT: sum += sqlite3_column_bytes(s, i) + (sqlite3_column_text(s, i)[0]); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(s);
    return sum;
}

long long WalkAll(const ConnectionPtr& conn, const QString& query)
{
    db::Recordset rs;
    rs.Open(query, conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    const int n = rs.Fields().Count();
    long long sum = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        for (int i = 0; i < n; ++i)
            sum += rs.Fields(i).Value().isValid();
    rs.Close();
    return sum;
}

// The same walk, each field found by its name as most callers do.
long long WalkAllByName(const ConnectionPtr& conn, const QString& query)
{
    static const QStringList names = {QStringLiteral("ReadingId"), QStringLiteral("Station"), QStringLiteral("Channel"),
                                      QStringLiteral("Level"), QStringLiteral("Valid"), QStringLiteral("Taken"),
                                      QStringLiteral("Remark")};
    db::Recordset rs;
    rs.Open(query, conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    long long sum = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        for (const QString& name : names)
            sum += rs.Fields(name).Value().isValid();
    rs.Close();
    return sum;
}

void BareStep(benchmark::State& state)
{
    sqlite3* db = data().conn->Handle();
    for (auto _ : state)
        benchmark::DoNotOptimize(StepAll(db, kQuery));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RecordsetWalk(benchmark::State& state)
{
    const ConnectionPtr conn = data().conn;
    const QString query = QString::fromLatin1(kQuery);
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkAll(conn, query));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RecordsetWalkByName(benchmark::State& state)
{
    const ConnectionPtr conn = data().conn;
    const QString query = QString::fromLatin1(kQuery);
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkAllByName(conn, query));
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Sorting a large set on two keys, then filtering it.
void RecordsetSortFilter(benchmark::State& state)
{
    const ConnectionPtr conn = data().conn;
    const QString query = QString::fromLatin1(kQuery);
    for (auto _ : state) {
        db::Recordset rs;
        rs.Open(query, conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        rs.SetSort(QStringLiteral("Station, Level DESC"));
        rs.SetFilter(QStringLiteral("Channel = 5"));
        benchmark::DoNotOptimize(rs.RecordCount());
        rs.Close();
    }
}

void TranslateRepeated(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "SELECT r.Station, r.Level FROM Reading AS r WHERE r.Valid = True AND r.Taken >= #1/15/2005# "
        "AND r.Station Like 'Station 1*' ORDER BY r.Level DESC");
    db::JetSql::Translate(sql);
    const long before = db::JetSql::TranslationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(db::JetSql::Translate(sql));
    state.counters["translations"] = double(db::JetSql::TranslationCount() - before);
}

void TranslateFresh(benchmark::State& state)
{
    long i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db::JetSql::Translate(QStringLiteral(
            "SELECT r.Station, r.Level FROM Reading AS r WHERE r.Valid = True AND r.Channel = %1 "
            "AND r.Station Like 'Station 1*' ORDER BY r.Level DESC").arg(++i)));
}

// A generated condition of many terms, translated without the cache: the cost grows with the
// number of terms, not with its square.
void TranslateLongChain(benchmark::State& state)
{
    const QString sql = QStringLiteral("SELECT * FROM Reading WHERE ") +
                        QStringLiteral("Channel = 5 OR ").repeated(int(state.range(0))) + QStringLiteral("Valid");
    for (auto _ : state)
        benchmark::DoNotOptimize(db::jet::TranslateStatement(sql));
    state.SetComplexityN(state.range(0));
}

// Many small opens, as a printout does for each piece of equipment: one row of a wide table by
// its key, every field read by its name. Arg 0: the same text each time; 1: the key in the text.
void SmallOpens(benchmark::State& state)
{
    const ConnectionPtr conn = data().conn;
    const bool varying = state.range(0) != 0;
    const QStringList names = {QStringLiteral("ItemId"), QStringLiteral("Kind"), QStringLiteral("Text0"),
                               QStringLiteral("Number0"), QStringLiteral("Count0"), QStringLiteral("When0")};
    constexpr int kOpens = 500;
    for (auto _ : state) {
        long long sum = 0;
        for (int k = 1; k <= kOpens; ++k) {
            db::Recordset rs;
            rs.Open(QStringLiteral("select * from Item where ItemId = %1").arg(varying ? k : 7), conn,
                    db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
            for (; !rs.IsEOF(); rs.MoveNext())
                for (const QString& name : names)
                    sum += rs.Fields(name).Value().isValid();
            rs.Close();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kOpens);
}

// Parameterised statements run one after the other, as an import writes its rows.
void SmallStatements(benchmark::State& state)
{
    const ConnectionPtr conn = data().conn;
    constexpr int kStatements = 500;
    long round = 0;
    for (auto _ : state) {
        ++round;
        conn->BeginTrans();
        for (int k = 1; k <= kStatements; ++k)
            conn->Execute(QStringLiteral("UPDATE Item SET Count1 = %1, Text1 = 'r%1' WHERE ItemId = %2").arg(round).arg(k));
        conn->CommitTrans();
    }
    state.SetItemsProcessed(state.iterations() * kStatements);
}

// The thread's CPU time in milliseconds: the machine is shared, so wall time says little.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The three walks side by side over range(0) rows, round after round in one run, so that a
// loaded machine slows them alike: a bare sqlite3_step loop, the recordset walk by index and by
// name. The counters are the medians of the rounds and their ratios to the bare loop. The open
// alone is timed too: what the walk adds to it is the reading of the values, of which making the
// same values from plain arrays takes the part given as values_ratio.
void WalkAgainstBareStep(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString query = QStringLiteral("SELECT * FROM ") + ReadingTable(rows);
    const QByteArray native = query.toUtf8();
    const ConnectionPtr conn = data().conn;
    const int rounds = rows >= 1000000 ? 7 : 21;
    std::vector<double> bare, walk, byName, open, values;
    const PlainRows plain(rows);
    long long sum = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            double t = CpuMs();
            sum += StepAll(conn->Handle(), native.constData());
            bare.push_back(CpuMs() - t);
            t = CpuMs();
            sum += WalkAll(conn, query);
            walk.push_back(CpuMs() - t);
            t = CpuMs();
            sum += WalkAllByName(conn, query);
            byName.push_back(CpuMs() - t);
            t = CpuMs();
            sum += OpenOnly(conn, query);
            open.push_back(CpuMs() - t);
            t = CpuMs();
            sum += ValuesAlone(plain);
            values.push_back(CpuMs() - t);
        }
    }
    benchmark::DoNotOptimize(sum);
    const double b = Median(bare), w = Median(walk), bn = Median(byName), o = Median(open), va = Median(values);
    state.counters["rows"] = rows;
    state.counters["bare_ms"] = b;
    state.counters["walk_ms"] = w;
    state.counters["by_name_ms"] = bn;
    state.counters["walk_ratio"] = b > 0 ? w / b : 0;
    state.counters["by_name_ratio"] = b > 0 ? bn / b : 0;
    state.counters["open_ratio"] = b > 0 ? o / b : 0;
    state.counters["values_ratio"] = b > 0 ? va / b : 0;
    // The fastest round of each: what another program's load adds only ever slows a round down.
    const double bMin = *std::min_element(bare.begin(), bare.end());
    state.counters["walk_ratio_min"] = bMin > 0 ? *std::min_element(walk.begin(), walk.end()) / bMin : 0;
    state.counters["by_name_ratio_min"] = bMin > 0 ? *std::min_element(byName.begin(), byName.end()) / bMin : 0;
}

}  // namespace

BENCHMARK(WalkAgainstBareStep)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SmallOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallStatements)->Unit(benchmark::kMillisecond);
BENCHMARK(BareStep)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetWalkByName)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetSortFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslateRepeated);
BENCHMARK(TranslateFresh);
BENCHMARK(TranslateLongChain)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();

namespace {
void RecordsetOpenOnly(benchmark::State& state)
{
    const ConnectionPtr conn = data().conn;
    const QString query = QString::fromLatin1(kQuery);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenOnly(conn, query));
    state.SetItemsProcessed(state.iterations() * kRows);
}
}  // namespace
BENCHMARK(RecordsetOpenOnly)->Unit(benchmark::kMillisecond);

namespace {
// The start-up's damage check of the data database: pages, free list and index entries.
void StartupQuickCheck(benchmark::State& state)
{
    const ConnectionPtr conn = data().conn;
    for (auto _ : state)
        benchmark::DoNotOptimize(conn->QuickCheck());
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["file_MB"] = QFileInfo(conn->DataSource()).size() / 1e6;
}
}  // namespace
BENCHMARK(StartupQuickCheck)->Unit(benchmark::kMillisecond);
