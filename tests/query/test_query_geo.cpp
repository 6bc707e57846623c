// Queries with a drawn area, run without a window on the demo locations put on map layers: the
// locations inside are found and those outside are not, for locations and certifications.
#include "QueryFixture.h"

#include "DemoMapLayers.h"
#include "query/QueryResults.h"
#include "shared/modAdoUtilities.h"

namespace {

namespace geoq = QueryResults;

// The order of the rows is not relied on: the keys are sorted here, as numbers, because as texts
// 10 would come before 2. Found and expected lists can then be compared directly.
QList<QString> Column0(const ConnectionPtr& data, const QString& sql)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, data, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    QStringList values;
    for (; !rs->IsEOF(); rs->MoveNext())
        values << CStr(rs->Fields(0).Value());
    std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return values;
}

// A ring around the box.
QString Ring(double x0, double y0, double x1, double y1)
{
    // Each arg call fills every place of its marker, so four numbers give five points, the first
    // repeated to close the ring. Ring(-106, 38, -104, 40) runs -106,38 -104,38 -104,40 -106,40
    // -106,38.
    return QStringLiteral("<gml:LinearRing><gml:coordinates>%1,%2 %3,%2 %3,%4 %1,%4 %1,%2</gml:coordinates>"
                          "</gml:LinearRing>")
        .arg(x0)
        .arg(y0)
        .arg(x1)
        .arg(y1);
}

}  // namespace

// Adds the demo locations on map layers and a scripted dialog service to the query fixture. Its
// Found hides the one used in the other tests and goes through PrepareDisplayQuery, since the area
// has to be searched on the layers before there is a statement to run.
class GeoQuery : public QueryTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the layers are filled through the data connection it
        // provides.
        QueryTest::SetUp();
        previousDialogs = SetDialogs(&dialogs);
        testsupport::PutDemoLocationsOnLayers(data);
    }
    void TearDown() override
    {
        // The service set in SetUp is a member of this fixture, so the previous one must be back
        // in place before the fixture is destroyed.
        SetDialogs(previousDialogs);
        QueryTest::TearDown();
    }
    QueryConditionPtr AddArea(const QString& layers, const QString& gml, bool negate = false)
    {
        builder->SelectRow(builder->ConditionCount());
        QueryConditionPtr g = builder->InsertCondition();
        g->ConditionType = clsQueryCondition::ctGeoSelect;
        g->Entity = QStringLiteral("GeoSelect");
        g->Operator = QStringLiteral("$$");
        g->Accepted = QStringLiteral("True");
        g->Negate = negate;
        g->GeoselectData.Layers = layers;
        g->GeoselectData.Geometry = gml;
        g->GeoselectData.GeometryDescription = QStringLiteral("Polygon");
        return g;
    }
    // The keys the query finds, as the results window reads them.
    QStringList Found(const QString& record, QString& error)
    {
        // A refusal comes back as a single marker entry, so it cannot be taken for a query that
        // ran and found nothing.
        geoq::DisplayQuery query;
        if (!geoq::PrepareDisplayQuery(*builder, record, query, error))
            return {QStringLiteral("<refused>")};
        return Column0(data, query.KeySql());
    }
    ScriptedDialogs dialogs;
    DialogService* previousDialogs = nullptr;
    const QString colorado = Ring(-106, 38, -104, 40);
};

TEST_F(GeoQuery, ADrawnAreaFindsTheLocationsInsideAndNotThoseOutside)
{
    Query(QStringLiteral("Location"), QStringLiteral("LocationID"));
    AddArea(QStringLiteral("Demo Sites|Demo Areas"), colorado);
    QString error;
    EXPECT_EQ(Found("Location", error), (QStringList{"1", "2", "3", "4"})) << error.toStdString();
    // The hit table is gone once the statement stands; the statement needs it no more.
    EXPECT_FALSE(modAdoUtilities::QueryIsValid(QStringLiteral("TmpMapQuery1"), data));

    // Only the layers named are searched; the default names none of the demo's.
    builder->Condition(1)->GeoselectData.Layers = QStringLiteral("Demo Areas");
    // The same box now gives only 4, so locations 1 to 3 were found through Demo Sites.
    EXPECT_EQ(Found("Location", error), QStringList{"4"});
    builder->Condition(1)->GeoselectData.Layers.clear();
    EXPECT_TRUE(Found("Location", error).isEmpty());

    // Not inside: every other location, those without a map feature too.
    builder->Condition(1)->GeoselectData.Layers = QStringLiteral("Demo Sites|Demo Areas");
    builder->Condition(1)->Negate = true;
    EXPECT_EQ(Found("Location", error), (QStringList{"5", "6", "7", "8", "9", "10"}));
    builder->Condition(1)->GeoselectData.Geometry = Ring(-40, 0, -30, 10);   // the ocean: nothing inside
    // With no hit, Negate keeps all ten locations; an empty hit table must not turn into an empty
    // result here.
    EXPECT_EQ(Found("Location", error).size(), 10);

    // The statement shown to be read names the hit table and runs nothing.
    const QString shown = geoq::BuildDisplaySql(*builder, QStringLiteral("Location"), error);
    EXPECT_TRUE(shown.contains(QStringLiteral("select TmpLocationID from TmpMapQuery1"))) << shown.toStdString();
}

TEST_F(GeoQuery, CertificationsAreFoundByTheirStationsAndStagesInTheArea)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    AddArea(QStringLiteral("Demo Sites|Demo Areas"), colorado);
    QString error;
    const QStringList found = Found("Certification", error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The expected keys come from both paths, stations and stages, for the four locations the test
    // before finds in the same box.
    const QStringList expected = Column0(
        data, "select distinct s.CertificationID from Stations s inner join StationLocation sl on s.StationID = "
              "sl.StationID where sl.LocationID in (1, 2, 3, 4) union select distinct cs.CertificationID from "
              "CertificationStage cs inner join StageLocation sl on cs.CertificationStageID = sl.CertificationStageID "
              "where sl.LocationID in (1, 2, 3, 4)");
    // Two empty lists would be equal as well, so the demo data must give at least one
    // certification.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(found, expected);
}

TEST_F(GeoQuery, AnAreaThatCannotBeUsedRunsNothing)
{
    Query(QStringLiteral("Location"), QStringLiteral("LocationID"));
    QueryConditionPtr g = AddArea(QStringLiteral("Demo Sites"), QString());
    QString error;
    struct Case {
        const char* what;
        QString gml;
        const char* said;
    };
    // Only the length of this line is at issue: 3000 points, 0.001 apart, run from -106 to just
    // short of -103.
    QString tooMany = QStringLiteral("<gml:LineString><gml:coordinates>");
    for (int i = 0; i < 3000; ++i)
        tooMany += QStringLiteral("%1,39 ").arg(-106 + i * 0.001);
    tooMany += QStringLiteral("</gml:coordinates></gml:LineString>");
    const Case cases[] = {
        {"no area drawn", QString(), "no area"},
        {"a text the geometry reader refuses", QStringLiteral("<!DOCTYPE g [<!ENTITY e \"x\">]><gml:Point/>"),
         "cannot be read"},
        {"too many points", tooMany, "too complex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the geometry of the one condition changes, and each case must be refused with its
        // own reason and leave no hit table behind.
        g->GeoselectData.Geometry = c.gml;
        EXPECT_EQ(Found("Location", error), QStringList{"<refused>"});
        EXPECT_TRUE(error.contains(QLatin1String(c.said))) << error.toStdString();
        EXPECT_FALSE(modAdoUtilities::QueryIsValid(QStringLiteral("TmpMapQuery1"), data));
    }
}
