// scripts/make-demo: lays out a complete demo data folder and keeps what the user changed.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "SqliteReader.h"
#include "TestPaths.h"

namespace datatest {
namespace {

// Runs the script and waits for it; extra options go before the two folders, the build first and
// the demo second. Returns the script's exit code, or -1 when it could not be started, ran past 60
// seconds or crashed, so a caller expecting 0 fails in each of these cases.
int MakeDemo(const QStringList& extra, const QString& demo, QString* err = nullptr)
{
    QProcess p;
    p.start("bash", QStringList{testsupport::SourceDir() + "/scripts/make-demo"} + extra +
                        QStringList{testsupport::BinaryDir(), demo});
    if (!p.waitForFinished(60000))
        return -1;
    // Filled only once the process has finished; after a timeout the caller's text stays as it
    // was.
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A missing or unreadable file gives the same empty array as an empty file, so comparing with a
// known text also shows that the file exists.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder's database is the demo's, its points and circles naming their map layers.
std::string DemoRows(const QString& path)
{
    // Joins the results with a '|' after each: two counts, then id:layer pairs in LocationID
    // order, '-' standing for a Null layer, for example "4|9|1:Demo Sites 2:-|".
    SqliteReader db(path.toStdString());
    std::string out;
    for (const char* sql : {"select count(*) from Certification", "select count(*) from Stations",
                            "select group_concat(LocationID || ':' || ifnull(LayerName, '-'), ' ') from "
                            "(select LocationID, LayerName from Location order by LocationID)"})
        out += *db.Rows(sql).at(0).at(0) + "|";
    return out;
}

// Builds the same text from the build's own database, but takes the layer name from LocationType
// for 'C' and 'R' rows. Equality therefore shows that the script filled in those names and left
// the other locations' layers alone. Both functions must keep the same queries, order and
// separators.
std::string ExpectedDemoRows()
{
    SqliteReader db((testsupport::BinaryDir() + "/data/KAVLO.demo.mdb").toStdString());
    std::string out;
    for (const char* sql : {"select count(*) from Certification", "select count(*) from Stations",
                            "select group_concat(LocationID || ':' || (case when LocationType = 'C' then 'Demo Sites' "
                            "when LocationType = 'R' then 'Demo Areas' else ifnull(LayerName, '-') end), ' ') from "
                            "(select * from Location order by LocationID)"})
        out += *db.Rows(sql).at(0).at(0) + "|";
    return out;
}

// Returns void because ASSERT_TRUE needs it; a failed open leaves only this helper, not the
// calling test. The folder must exist already, and the file is closed on return, so the script
// sees the new content.
void Overwrite(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

TEST(MakeDemo, LaysOutTheDataFolder)
{
    QTemporaryDir tmp;
    const QString demo = tmp.filePath("demo");
    QString err;
    ASSERT_EQ(MakeDemo({}, demo, &err), 0) << err.toStdString();
    for (const char* f : {"KAVLO.mdb", "DD_Dsp.mdb", "Kavlo_Empty.mdb", "KAVLO.ini", "Icons/Unknown.ico",
                          "Icons/Land.ico", "Icons/Land-Grey.ico", "Attachments/1/PathProfiles.txt",
                          "User/Query/Certifications with repeater stations.txt"})
        EXPECT_TRUE(QFileInfo(demo + "/" + f).isFile()) << f;
    for (const char* d : {"Attachments", "Map", "Icons", "Temp", "User/Query", "User/Scripts"})
        EXPECT_TRUE(QFileInfo(demo + "/" + d).isDir()) << d;
    EXPECT_EQ(DemoRows(demo + "/KAVLO.mdb"), ExpectedDemoRows());
    // The section header is part of the searched text, so the key must be the first one in its own
    // section.
    EXPECT_TRUE(Read(demo + "/KAVLO.ini").contains("[Startup]\nCompactDb=False"));
    EXPECT_TRUE(Read(demo + "/KAVLO.ini").contains("[Logon]\nCertifierLoginEnabled=True")) << "the demo can be tried as a certifier";
    // The map: base layers, the world picture with its world file, the demo locations' layers,
    // and settings that name them, the location layers selectable.
    for (const char* f : {"Countries", "States", "Counties", "Cities", "Interstates", "Demo Sites", "Demo Areas"})
        for (const char* ext : {".shp", ".shx", ".dbf"})
            EXPECT_TRUE(QFileInfo(demo + "/Map/" + f + ext).isFile()) << f << ext;
    EXPECT_TRUE(QFileInfo(demo + "/Map/World Topo.bmp").isFile());
    // A world file starts with the pixel width, two rotation terms and the pixel height, negative
    // because rows run southwards. At 0.5 degrees a pixel, a world of 360 by 180 degrees takes 720
    // by 360 pixels.
    EXPECT_TRUE(Read(demo + "/Map/World Topo.bmw").startsWith("0.5\r\n0.0\r\n0.0\r\n-0.5\r\n"));
    EXPECT_TRUE(Read(demo + "/KAVLO.ini").contains("[MapLayer_Demo Sites]\nLayerType=0\nFileExtension=shp\nSelectableEnabled=True"));
    EXPECT_TRUE(Read(demo + "/KAVLO.ini").contains("[MapLayers]\nLayer1=World Topo\n"));
    const auto perms = QFileInfo(demo + "/Attachments/1/PathProfiles.txt").permissions();
    EXPECT_FALSE(perms & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        << "attachments are stored read-only";
}

TEST(MakeDemo, KeepsTheUsersDataUnlessReset)
{
    QTemporaryDir tmp;
    const QString demo = tmp.filePath("demo");
    ASSERT_EQ(MakeDemo({}, demo), 0);
    // Plain text instead of a database, so any rewrite by the next run would show.
    Overwrite(demo + "/KAVLO.mdb", "edited by the user");
    Overwrite(demo + "/KAVLO.ini", "[Startup]\nCompactDb=True\n");
    Overwrite(demo + "/User/Query/mine.qry", "kept");
    Overwrite(demo + "/Map/Demo Sites.dbf", "moved by the user");
    Overwrite(demo + "/Map/States.dbf", "an old base layer");
    {
        // Overwrite has just given the file the current time, so it is dated back to count as
        // older than the build's copy. ReadWrite keeps the content, and the block closes the file
        // before the script runs.
        QFile old(demo + "/Map/States.dbf");
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        old.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    }
    Overwrite(demo + "/User/Query/Certifications with repeater stations.txt", "changed by the user");

    // A second run over an existing folder, without options.
    ASSERT_EQ(MakeDemo({}, demo), 0);
    EXPECT_EQ(Read(demo + "/KAVLO.mdb"), "edited by the user");
    EXPECT_EQ(Read(demo + "/KAVLO.ini"), "[Startup]\nCompactDb=True\n");
    // The locations' layers stay with the user's database; an older base layer is refreshed.
    EXPECT_EQ(Read(demo + "/Map/Demo Sites.dbf"), "moved by the user");
    EXPECT_EQ(Read(demo + "/Map/States.dbf"), Read(testsupport::BinaryDir() + "/data/Map/States.dbf"));

    // The reset replaces the database, the settings and the location layers, each with the user's
    // copy kept as .bak, but leaves User/Query alone, even the changed sample query.
    ASSERT_EQ(MakeDemo({"--reset"}, demo), 0);
    EXPECT_EQ(Read(demo + "/Map/Demo Sites.dbf"), Read(testsupport::BinaryDir() + "/data/Map/Demo Sites.dbf"));
    EXPECT_EQ(Read(demo + "/Map/Demo Sites.dbf.bak"), "moved by the user");
    EXPECT_EQ(DemoRows(demo + "/KAVLO.mdb"), ExpectedDemoRows());
    EXPECT_EQ(Read(demo + "/KAVLO.mdb.bak"), "edited by the user");
    EXPECT_EQ(Read(demo + "/KAVLO.ini.bak"), "[Startup]\nCompactDb=True\n");
    EXPECT_EQ(Read(demo + "/User/Query/mine.qry"), "kept");
    EXPECT_EQ(Read(demo + "/User/Query/Certifications with repeater stations.txt"), "changed by the user");
}

TEST(MakeDemo, RefusesABuildWithoutDatabases)
{
    QTemporaryDir tmp;
    QProcess p;
    // Started directly because MakeDemo passes the real build folder; "nobuild" is never created.
    p.start("bash", {testsupport::SourceDir() + "/scripts/make-demo", tmp.filePath("nobuild"), tmp.filePath("demo")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("kavlo_databases"));
    // The refusal must come before a database is put in place.
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("demo/KAVLO.mdb")));
}

}  // namespace
}  // namespace datatest
