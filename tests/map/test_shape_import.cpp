/*
 * Checks the filter language on rows held in memory, then uses it to choose which features of a
 * shapefile become Location rows and features of a map layer. The evaluator sees a row only
 * through FilterRecord, which FilterRow backs with a map from field name to text. The import test
 * must save its source file and create the target layer before importing, since the import is
 * given a path and a layer name. Complaints gather in the fixture until TakeMessages hands them
 * over and empties the list, so each check takes them before the next step.
 */
#include "MapFixture.h"
#include "platform/db/Field.h"

using modRuroDozUtilities::CleanImportedText;
using modRuroDozUtilities::CreateNewShapeFile;
using modRuroDozUtilities::EvaluateFilter;
using modRuroDozUtilities::FilterIsValid;
using modRuroDozUtilities::FilterRecord;
using modRuroDozUtilities::ImportShapeFile;

namespace {

class FilterRow : public FilterRecord
{
public:
    explicit FilterRow(QMap<QString, QString> values) : m_values(std::move(values)) {}
    QString FieldText(const QString& field) const override
    {
        // An unknown field throws, with the number ADO uses for an item not in the collection, so
        // a misspelled name cannot pass for an empty value.
        if (!m_values.contains(field))
            throw VbError(3265, "Item cannot be found");
        return m_values.value(field);
    }

private:
    QMap<QString, QString> m_values;
};

}  // namespace

TEST_F(MapTest, FilterExpressions)
{
    // AND binds tighter than OR: NY passes with POP 5, NJ does not. "in" looks for the value
    // inside the quoted text, so "Alas" matches but an empty value does not. MID counts from 1:
    // MID(CODE,2,2) of "USA" is "SA". ">" compares numbers, while "=" compares text, so "01000" is
    // not 1000. [B] is the value of field B.
    struct Case {
        const char* filter;
        QMap<QString, QString> row;
        bool result;
    } cases[] = {
        {"", {}, true},
        {"false", {}, false},
        {"STATE = 'NY' OR STATE = 'NJ' AND POP > 1000", {{"STATE", "NY"}, {"POP", "5"}}, true},
        {"STATE = 'NY' OR STATE = 'NJ' AND POP > 1000", {{"STATE", "NJ"}, {"POP", "5"}}, false},
        {"STATE = 'NY' OR STATE = 'NJ' AND POP > 1000", {{"STATE", "NJ"}, {"POP", "1001"}}, true},
        {"name in 'Alaska,Hawaii'", {{"name", "Alas"}}, true},
        {"name in 'Alaska,Hawaii'", {{"name", ""}}, false},
        {"MID(CODE,1,2) = US", {{"CODE", "USA"}}, true},
        {"MID(CODE,2,2) = US", {{"CODE", "USA"}}, false},
        {"POP > 1e3", {{"POP", "1000.5"}}, true},
        {"POP = 1000", {{"POP", "01000"}}, false},
        {"A = [B]", {{"A", "x"}, {"B", "x"}}, true},
        {"A <> \"x\"", {{"A", "x"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(EvaluateFilter(QString::fromLatin1(c.filter), FilterRow(c.row)), c.result);
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
    // An operator the filter does not know is reported and lets the row through, whereas MID
    // without its positions throws.
    EXPECT_TRUE(EvaluateFilter("Name LIKE 'x'", FilterRow({{"Name", "y"}})));
    EXPECT_EQ(TakeMessages(), QStringList({"Invalid filter {LIKE 'x'}.\r\n\r\n"}));
    EXPECT_THROW(EvaluateFilter("MID(CODE) = x", FilterRow({{"CODE", "y"}})), VbError);

    QString problem;
    // Validation needs only the field names, not a row, and matches them without regard to case:
    // pop finds POP.
    EXPECT_TRUE(FilterIsValid("pop > 3 and MID(code,1,2) = US", {"POP", "Code"}, problem));
    EXPECT_FALSE(FilterIsValid("Name LIKE 'x'", {"Name"}, problem));
    EXPECT_EQ(problem, "Invalid filter {LIKE 'x'}.");
    EXPECT_FALSE(FilterIsValid("Other = 1", {"Name"}, problem));
    EXPECT_EQ(CleanImportedText("Trinidad and Tobago|West"), "Trinidad & Tobago West");
}

TEST_F(MapTest, ImportShapeFileTakesTheFilteredLabelledFeaturesAsLocations)
{
    // The source: a point layer of four places.
    const QString source = folder.filePath("source.shp");
    QString error;
    ASSERT_TRUE(mapkit::ShapeLayer::Create(source, mapkit::atPoint,
                                           {{"STATE", mapkit::atChar, 80}, {"CITY", mapkit::atChar, 80}, {"POP", mapkit::atInteger, 9}},
                                           error));
    mapkit::ShapeLayer layer;
    ASSERT_TRUE(layer.Open(source, error));
    // Each place tests one rule under POP > 1000. The first has a state but no city and is taken;
    // the second has a city name to be cut; the third passes the filter but has no label at all
    // and is skipped; the fourth fails the filter. That leaves 2.
    struct Place {
        const char* state;
        const char* city;
        int pop;
        double x, y;
    } places[] = {{"Trinidad and Tobago", "", 5000, -61.5, 10.5},
                  {"CO", "A very long city name that runs past thirty characters", 9000, -105, 39},
                  {"", "", 9000, 1, 1},
                  {"NY", "Small", 10, 2, 2}};
    for (const Place& p : places) {
        auto g = mapkit::Geometry::New(mapkit::atPoint);
        g->AddPoint(p.x, p.y);
        layer.Append({g, {QString::fromLatin1(p.state), QString::fromLatin1(p.city), p.pop}});
    }
    ASSERT_TRUE(layer.Save(error));
    ASSERT_TRUE(CreateNewShapeFile("Imported", mapkit::atPoint));

    // A bad filter is refused before anything is written.
    const QString before = Stored("select count(*) from Location");
    EXPECT_FALSE(ImportShapeFile(source, "Imported", true, "STATE", "CITY", "POP LIKE 3", data, *dd));
    ASSERT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(Stored("select count(*) from Location"), before);

    int count = 0;
    ASSERT_TRUE(ImportShapeFile(source, "Imported", true, "STATE", "CITY", "POP > 1000", data, *dd, &count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(TakeMessages().isEmpty());
    RecordsetPtr rows = Rows("select * from Location where LayerName = 'Imported' order by LocationID");
    ASSERT_FALSE(rows->IsEOF());
    EXPECT_EQ(CStr(rows->Fields("StateCountry").Value()), "Trinidad & Tobago");
    EXPECT_EQ(CStr(rows->Fields("LocationType").Value()), "C");
    // A point's y becomes the latitude.
    EXPECT_DOUBLE_EQ(rows->Fields("Latitude").Value().toDouble(), 10.5);
    const QString firstId = CStr(rows->Fields("LocationID").Value());
    rows->MoveNext();
    EXPECT_EQ(CStr(rows->Fields("City").Value()).size(), 30);
    // The feature keeps the source's own spelling, while the Location row holds the cleaned
    // "Trinidad & Tobago". The row's key in front ties the two together.
    EXPECT_EQ(Features("Imported").first(), firstId + ":Trinidad and Tobago");
    EXPECT_EQ(Features("Imported").size(), 2);
}
