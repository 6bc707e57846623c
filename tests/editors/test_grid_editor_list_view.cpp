/*
 * Builds the listing's SQL expression for a coordinate column, lets the database evaluate it on a
 * literal value and compares the text, so rounding and carrying are tested where they happen.
 */
#include "EditorFixture.h"

#include "editors/GridEditorListView.h"

namespace {

using GridEditorListViewTest = EditorTest;

// Coordinates as the listing shows them, computed by the database from the stored degrees.
TEST_F(GridEditorListViewTest, CoordinateSecondsCarryIntoMinutesAndDegrees)
{
    struct Case { double value; const char* type; const char* units; const char* shown; };
    // 10.9999999 degrees is 10 degrees 59 minutes 59.99964 seconds; the seconds round to 60 and
    // must carry twice, giving 11 00 00 and not 10 59 60.
    const Case cases[] = {
        {10.9999999, "kavloLat", "", "110000N"},
        {10.5, "kavloLat", "", "103000N"},
        {-10.9999999, "kavloLat", "", "110000S"},
        {-77.0166667, "kavloLon", "", "0770100W"},
        {10.9999999, "kavloLat", "suLatLon", "11 00'00\"N"},
    };
    for (const Case& c : cases) {
        GridEditorListView::Column column;
        column.fieldName = QStringLiteral("Deg");
        column.colDataType = QString::fromLatin1(c.type);
        GridEditorListView::Query query;
        query.coordinateUnits = QString::fromLatin1(c.units);
        const QString item = GridEditorListView::SelectItem(column, query);
        // The inner select supplies one row with the value under the column's field name, so no
        // table is needed.
        EXPECT_EQ(Stored(QStringLiteral("select ") + item + QStringLiteral(" from (select ") +
                         QString::number(c.value, 'g', 12) + QStringLiteral(" as Deg) v1")),
                  QString::fromLatin1(c.shown))
            << c.value << c.units;
    }
}

}  // namespace
