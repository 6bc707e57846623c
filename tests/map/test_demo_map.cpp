// The demo data folder make-demo lays out: its points and circles lie in their layers, so the map
// check finds nothing, and a change in the tree's way moves the feature.
#include <QProcess>

#include "MapFixture.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/core/Variant.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "TestPaths.h"

namespace {

class DemoMapTest : public MapTest
{
protected:
    // make-demo's folder in place of the test's: its database, settings and map folder.
    bool UseMadeDemo()
    {
        const QString demo = made.filePath("demo");
        QProcess p;
        p.start("bash", {testsupport::SourceDir() + "/scripts/make-demo", testsupport::BinaryDir(), demo});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return false;
        data->Close();
        modKavloUtilities::SetDataPath(demo);
        data->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + demo + "/KAVLO.mdb");
        return true;
    }
    QTemporaryDir made;
};

TEST_F(DemoMapTest, TheMapCheckFindsTheDemoInStepAndAMovedPointFollows)
{
    ASSERT_TRUE(UseMadeDemo());
    EXPECT_EQ(Stored("select count(*) from Location where LayerName = 'Demo Sites'"), "7");
    EXPECT_EQ(Stored("select count(*) from Location where LayerName = 'Demo Areas'"), "2");
    modRuroDozUtilities::CheckMapDatabase(data);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Harbor Point moves: its feature follows, and the check still finds nothing.
    RecordsetPtr row = LocationRow("Harbor Point");
    ddrs::FieldOf(row, QStringLiteral("Latitude")).SetValue(37.0);
    ASSERT_TRUE(modRuroDozUtilities::UpdateLocationRecord(row, "Latitude", 37.0, QString()));
    row->Update();
    QString label;
    const auto moved = modRuroDozUtilities::GetGeometryInMapDb("Demo Sites", CLng(ddrs::Value(row, QStringLiteral("LocationID"))),
                                                               label, clsLocationGeometry::Point);
    EXPECT_DOUBLE_EQ(moved->AltaGeometry()->y(), 37.0);
    EXPECT_EQ(label, "Harbor Point");
    modRuroDozUtilities::CheckMapDatabase(data);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
