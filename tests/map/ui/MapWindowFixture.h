#pragma once
// The map window on a fresh copy of make-demo's data folder (its settings file the program's, no
// factory settings), opened the way its openers open it.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "../MapFixture.h"
#include "TestPaths.h"
#include "map/ui/frmRuroDoz.h"
#include "platform/mapkit/ui/MapWidget.h"
#include "dictionary/DictionarySeams.h"

struct MapWindowBroadcasts : ActionBroadcaster {
    QStringList sent;
    void Broadcast(const QString& action, const QString& info1, const QString& info2) override
    {
        sent << action + "|" + info1 + "|" + info2;
    }
};

class MapWindowTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        const QString demo = made.filePath("demo");
        QProcess p;
        p.start("bash", {testsupport::SourceDir() + "/scripts/make-demo", testsupport::BinaryDir(), demo});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        data->Close();
        modKavloUtilities::SetDataPath(demo);
        data->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + demo + "/KAVLO.mdb");
        frmRuroDoz::SetDefaultsPath(made.filePath("none.ini"));
        // The demo's settings file is the program's.
        previousName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("KAVLO");
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(previousName);
        MapTest::TearDown();
    }
    void Open(frmRuroDoz& form, int mode, const QString& record, const QString& key)
    {
        form.SetMode(mode);
        form.SetLogicalRecordName(record);
        form.SetConnection(data);
        form.SetDD_Dsp(dd.get());
        form.SetAccessRights(&rights);
        form.SetActionMgr(&broadcasts);
        form.SetLogicalRecordSqlKey(key);
        form.resize(1000, 700);
        form.Setup();
    }
    void OpenShown(frmRuroDoz& form, int mode, const QString& record, const QString& key)
    {
        Open(form, mode, record, key);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The key of the first location on the demo's layer of sites.
    QString FirstDemoSite()
    {
        return "LocationID = " + Stored("select min(LocationID) from Location where LayerName = 'Demo Sites'");
    }
    // A certification whose stations stand on mapped locations.
    QString MappedCertification()
    {
        return "CertificationID = " +
               Stored("select min(s.CertificationID) from (Stations s inner join StationLocation sl on s.StationID = "
                      "sl.StationID) inner join Location l on sl.LocationID = l.LocationID where l.LayerName is not null");
    }
    // The user draws a rectangle over the whole world, which selects on the given layers.
    static void SelectWorld(frmRuroDoz& form, const QString& layers)
    {
        form.SetSelectableLayers(layers);
        auto world = mapkit::Geometry::New(mapkit::atRectangle);
        world->MakeRectangle(-179, -89, 179, 89);
        form.ShapeDrawn(mapkit::atInputRectangle, world, QPointF(179, 89));
    }
    int HighlightedFeatures(const frmRuroDoz& form)
    {
        int n = 0;
        for (int i = 0; i < form.MapControl1()->LayerCount(); ++i)
            n += form.MapControl1()->Layer(i)->Selection.size();
        return n;
    }
    QTemporaryDir made;
    QString previousName;
    MapWindowBroadcasts broadcasts;
};
