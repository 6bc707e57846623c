// The transfer run with the real KAVLO programs: an old installation on the demo records, a new
// one on the empty template, Tamblin in quiet mode between them.
#include "TamblinFixture.h"
#include "upgrade/ui/frmMain.h"

#include "shared/Utilities.h"

#include <sqlite3.h>

namespace {

// The records of a kind as their content: every column but the generated key, sorted.
QStringList TamblinRows(const QString& database, const QString& sql)
{
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"cannot open " + database};
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            rows << cols.join('|');
        }
    } else {
        rows << QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    rows.sort();
    return rows;
}

struct TamblinKindRows {
    const char* kind;
    const char* sql;  // names of the unapproved records of the kind
};
const TamblinKindRows kTamblinKindRows[] = {
    {"Certifications", "select Agency, System, Title, Stage from Certification where Approved = 'Unapproved'"},
    {"Transmitters", "select TxNomenclature from Transmitter where Approved = 'Unapproved'"},
    {"Receivers", "select RxNomenclature from Receiver where Approved = 'Unapproved'"},
    {"Antennas", "select AntNomenclature from Antenna where Approved = 'Unapproved'"},
    {"Locations", "select StateCountry, City, LocationType from Location where Approved = 'Unapproved'"},
};

class TamblinTransferTest : public TamblinFixture
{
protected:
    int RunQuiet(const QString& extra = QString())
    {
        dialogs.ClearShown();
        frmMain window(tamblinFolder);
        EXPECT_FALSE(window.Load("/Q " + extra + "/O " + oldProgram + " /N " + newProgram));
        report = window.Wizard().ReportLines();
        return window.QuietExitCode();
    }
    QStringList report;  // the lines the quiet run wrote on the standard output
};

}  // namespace

TEST_F(TamblinTransferTest, QuietRunStoppedByAFailureThenRunAgainMovesEveryRecordOnce)
{
    if (!PlaceRealPrograms())
        GTEST_SKIP() << "the kavlo program is not built";
    // The first run fails at the receivers: their query file names no table of a record.
    const QString receivers = tamblinFolder + "/All Unapproved Standalone Receivers.txt";
    const QByteArray goodQuery = ReadTamblinFile(receivers);
    WriteTamblinFile(receivers, "[KAVLO Query]\nMainTable=NoSuchTable\nPrimaryFields=NoSuchID\nConditionCount=0\n");
    const int result = RunQuiet();
    const QString shown = ShownTexts().join("\n");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CompactDbOf(oldData), "True");
    EXPECT_EQ(CompactDbOf(newData), "True");
    EXPECT_FALSE(QFileInfo::exists(newData + "/Tamblin_tmp.kvl"));
    EXPECT_FALSE(QFileInfo::exists(newData + "/stestfolder"));
    EXPECT_TRUE(shown.contains("\r\n\r\nReceivers: the old KAVLO program reported: ")) << shown.toStdString();
    // One line per kind; the receivers' says why.
    ASSERT_EQ(report.size(), 5) << report.join("\n").toStdString();
    const int certifications =
        int(TamblinRows(oldData + "/KAVLO.mdb", QString::fromLatin1(kTamblinKindRows[0].sql)).size());
    EXPECT_EQ(report[0], QStringLiteral("Certifications: %1 moved").arg(certifications));
    EXPECT_TRUE(report[2].startsWith("Receivers: failed: the old KAVLO program reported: ")) << report[2].toStdString();
    for (const TamblinKindRows& k : kTamblinKindRows) {
        if (QLatin1String(k.kind) == "Receivers")
            continue;
        SCOPED_TRACE(k.kind);
        const QStringList old = TamblinRows(oldData + "/KAVLO.mdb", QString::fromLatin1(k.sql));
        EXPECT_FALSE(old.isEmpty());
        EXPECT_EQ(TamblinRows(newData + "/KAVLO.mdb", QString::fromLatin1(k.sql)), old);
    }

    // Again, mended, with /K: what moved before does not move twice, the rest moves, the old
    // program folder goes and its data folder elsewhere stays.
    WriteTamblinFile(receivers, goodQuery);
    EXPECT_EQ(RunQuiet("/K "), 0) << ShownTexts().join("\n").toStdString();
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    // What moved before is there already: the report says that nothing of it moved again.
    ASSERT_EQ(report.size(), 5) << report.join("\n").toStdString();
    EXPECT_EQ(report[0],
              QStringLiteral("Certifications: nothing moved, all %1 already present in the new database").arg(certifications));
    EXPECT_EQ(report[2], "Receivers: nothing to move") << "every receiver of the demo serves a certification";
    for (const TamblinKindRows& k : kTamblinKindRows) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(TamblinRows(newData + "/KAVLO.mdb", QString::fromLatin1(k.sql)),
                  TamblinRows(oldData + "/KAVLO.mdb", QString::fromLatin1(k.sql)));
    }
    EXPECT_EQ(CompactDbOf(newData), "True");
    EXPECT_FALSE(QFileInfo::exists(oldProgram));
    EXPECT_TRUE(QFileInfo::exists(oldData + "/KAVLO.mdb"));
}

TEST_F(TamblinTransferTest, RealExportReportsWhatItDid)
{
    if (!PlaceRealPrograms())
        GTEST_SKIP() << "the kavlo program is not built";
    // The old program's unattended export, as the run starts it: a file for a query that finds
    // records, none (and exit 0) for one that finds nothing, exit 1 for a missing query file.
    const QString transfer = newData + "/Tamblin_tmp.kvl";
    struct Case {
        const char* query;
        int exitCode;
        bool file;
    } const cases[] = {
        {"All Unapproved Transmitters.txt", 0, true},
        // Every demo transmitter is used by a certification: none stands alone.
        {"All Unapproved Standalone Transmitters.txt", 0, false},
        {"no such query.txt", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        QFile::remove(transfer);
        const Utilities::RunResult run = Utilities::RunAndWait(
            oldProgram + "/kavlo", {"/L", "DARE", "/Q", tamblinFolder + "/" + c.query, "/X", transfer});
        EXPECT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errorOutput.toStdString();
        EXPECT_EQ(QFileInfo(transfer).isFile(), c.file);
        if (c.exitCode != 0) {
            EXPECT_TRUE(run.errorOutput.contains("does not exist")) << run.errorOutput.toStdString();
        }
    }
    QFile::remove(transfer);
    // An empty new database has no unapproved transmitters: 0 and no file.
    const Utilities::RunResult none = Utilities::RunAndWait(
        newProgram + "/kavlo", {"/L", "DARE", "/Q", tamblinFolder + "/All Unapproved Transmitters.txt", "/X", transfer});
    EXPECT_EQ(none.exitCode, 0) << none.errorOutput.toStdString();
    EXPECT_FALSE(QFileInfo::exists(transfer));
}
