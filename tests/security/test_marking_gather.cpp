// Gathering the marking over records of the demo data: by key, as rows and over a query grid.
#include "SecurityFixture.h"

#include "security/MarkingGather.h"

namespace {

// A query grid: row 0 the captions, then one row per record with its key.
class Grid : public MarkingGrid
{
public:
    QStringList keys;       // column keys (field names)
    QStringList captions;
    // Holds the records only, without the caption row: grid row 1 is rows[0]. Each entry needs one
    // cell for each column key.
    QList<QStringList> rows;
    // Runs parallel to rows, with one key for each record in the same order.
    QStringList rowKeys;
    // May be shorter than the column list; columns past its end count as shown. The tests leave it
    // empty, so all their columns are shown.
    QList<bool> hidden;
    int Rows() const override { return 1 + int(rows.size()); }
    int Cols() const override { return int(keys.size()); }
    QString Text(int row, int col) const override { return row == 0 ? captions[col] : rows[row - 1][col]; }
    QString ColKey(int col) const override { return keys[col]; }
    bool ColHidden(int col) const override { return col < hidden.size() && hidden[col]; }
    bool IsHighlighted(int) const override { return false; }
    // Valid from row 1 on, because the caption row has no key and row 0 would index -1.
    QString RowSqlKey(int row) const override { return rowKeys[row - 1]; }
};

}  // namespace

// Builds on the security fixture, whose SetUp provides the demo data and the dictionary object
// both helpers rely on.
class MarkingGatherTest : public SecurityTest
{
protected:
    // Returns a gatherer with an empty state for one kind of record. Results add up over
    // successive calls on the same object, so a test takes a new one for each independent case.
    // The dictionary pointer is borrowed from the fixture, so the gatherer must not outlive the
    // test.
    MarkingGather Gather(const QString& kind)
    {
        MarkingGather g;
        g.logicalRecordName = kind;
        g.dd = dd.get();
        g.connection = data;
        g.Reset();
        return g;
    }
    // A grid of the demo certifications with the classification and special handling columns.
    Grid Certifications(const QList<QStringList>& cells, const QStringList& keys)
    {
        Grid grid;
        // Only the shown fields' classes count: the description of the harbor radar is classified.
        grid.keys = {"CertificationID", "AppSecurity", "SpHandCode", "SysDescript"};
        grid.captions = {"Certification ID", "Classification", "SpHandCode", "Description"};
        grid.rows = cells;
        grid.rowKeys = keys;
        return grid;
    }
};

TEST_F(MarkingGatherTest, CertificationsByKeyAndAsRows)
{
    MarkingGather g = Gather("Certification");
    EXPECT_EQ(g.CalcMarkingsGivenSqlKey(HarborRadar()), 2);
    // The return value is the level of this record alone, 1, while state.highestLevel keeps the 2
    // of the record before it.
    EXPECT_EQ(g.CalcMarkingsGivenSqlKey(PolarStation()), 1);
    EXPECT_EQ(g.state.highestLevel, 2);
    // Codes are appended in the order the records come. The A stays beside the B because only
    // PostProcess, not called here, removes it.
    EXPECT_EQ(g.state.specialHandling, "BA");
    EXPECT_EQ(g.state.declassInstructions, "DEX5");
    // The unclassified second record adds no source, so the text still names a single one.
    EXPECT_EQ(g.state.classSource, "Derived From: J/F 12: 9034");

    MarkingGather rows = Gather("Certification");
    // Takes the whole row, so the gatherer finds in the recordset the security columns it would
    // otherwise look up by key.
    RecordsetPtr cert = Rows("select * from Certification where " + CoastalRadio());
    EXPECT_EQ(rows.CalcMarkingsGivenRecord(cert, "Certification"), 2);
    EXPECT_EQ(rows.state.specialHandling, "A");
    EXPECT_EQ(rows.state.classSource, "Derived From: J/F 12: 7761");
}

TEST_F(MarkingGatherTest, OtherKindsNameTheirSource)
{
    MarkingGather g = Gather("Transmitter");
    EXPECT_EQ(g.CalcMarkingsGivenSqlKey("TxID = 2"), 2);
    EXPECT_TRUE(g.state.classSource.startsWith("Derived From: ")) << g.state.classSource.toStdString();
    // One classified transmitter is one source; the shared text for several appears only after a
    // second classified one, TxID 3.
    EXPECT_NE(g.state.classSource, MarkingState::MultipleSources());
    g.CalcMarkingsGivenSqlKey("TxID = 1");   // unclassified: changes nothing
    EXPECT_NE(g.state.classSource, MarkingState::MultipleSources());
    g.CalcMarkingsGivenSqlKey("TxID = 3");
    EXPECT_EQ(g.state.classSource, MarkingState::MultipleSources());
    EXPECT_EQ(g.state.highestLevel, 2);
    // Kinds other than certifications contribute a level and a source but no declassification
    // instruction.
    EXPECT_TRUE(g.state.declassInstructions.isEmpty());
}

TEST_F(MarkingGatherTest, QueryGridRows)
{
    const QString harbor = HarborRadar(), polar = PolarStation(), coastal = CoastalRadio();
    struct Case {
        const char* name;
        QList<QStringList> cells;
        QStringList keys;
        int level;
        const char* specialHandling;
        bool missing;
    };
    // In the first case the harbor radar's class cell is blank, which counts as unclassified. The
    // record is not looked up and the level stays 0, although by its key it is classified 2; its
    // code B still joins the A. In the last case "?" names no level, so the record is looked up,
    // which gives 2 and sets the missing flag.
    const Case cases[] = {
        {"unclassified rows are not looked up but their codes count",
         {{"4", "U", "A", "Polar"}, {"2", "", "B", "Harbor"}}, {polar, harbor}, 0, "AB", false},
        {"classified rows are merged", {{"2", "C", "B", "Harbor"}, {"3", "c", "A", "Coastal"}}, {harbor, coastal}, 2,
         "BA", false},
        {"levels by name, as the results grid shows them",
         {{"4", "Unclassified", "A", "Polar"}, {"2", "Confidential", "B", "Harbor"}}, {polar, harbor}, 2, "AB", false},
        {"a class cell that names no level is looked up and flagged", {{"2", "?", "B", "Harbor"}}, {harbor}, 2, "B",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkingGather g = Gather("Certification");
        g.CalcMarkingsFromQueryGrid(Certifications(c.cells, c.keys), true, false);
        EXPECT_EQ(g.state.highestLevel, c.level);
        EXPECT_EQ(g.state.specialHandling, QString::fromLatin1(c.specialHandling));
        EXPECT_EQ(g.state.missingSecurityInfo, c.missing);
    }
    // Kinds that hold nothing classified gather nothing; a cancel ends the walk.
    MarkingGather none = Gather("Manufacturer");
    none.CalcMarkingsFromQueryGrid(Certifications({{"2", "C", "B", "Harbor"}}, {harbor}), true, false);
    // The "C" in the class cell does not count either; the kind alone decides.
    EXPECT_EQ(none.state.highestLevel, 0);
    MarkingGather canceled = Gather("Certification");
    int steps = 0;
    // A step that returns true cancels. The counter is captured by reference to show that no
    // further step follows.
    canceled.progress.step = [&steps](int) { return ++steps == 1; };
    canceled.CalcMarkingsFromQueryGrid(Certifications({{"2", "C", "B", "Harbor"}, {"3", "C", "A", "Coastal"}},
                                                      {harbor, coastal}),
                                       true, false);
    EXPECT_TRUE(canceled.state.canceled);
    EXPECT_EQ(steps, 1);
    // The first row had already been merged when the cancel took effect, so its B remains and the
    // second row's A is absent.
    EXPECT_EQ(canceled.state.specialHandling, "B");
}

TEST_F(MarkingGatherTest, ShownFieldsOrWholeRecord)
{
    // Without a class column every row is looked up: only the shown fields, or the whole record.
    Grid grid;
    grid.keys = {"CertificationID", "System"};
    grid.captions = {"Certification ID", "System"};
    grid.rows = {{"2", "Harbor"}};
    grid.rowKeys = {HarborRadar()};
    MarkingGather shown = Gather("Certification");
    shown.CalcMarkingsFromQueryGrid(grid, true, false);
    // The record was looked up, hence 1 and not 0, but the one descriptive field shown is
    // unclassified.
    EXPECT_EQ(shown.state.highestLevel, 1);
    // Only the column key changes; the cell still reads "Harbor". The level therefore comes from
    // the field's name and the record, not from the cell's text.
    grid.keys[1] = "SysDescript";
    MarkingGather classifiedField = Gather("Certification");
    classifiedField.CalcMarkingsFromQueryGrid(grid, true, false);
    EXPECT_EQ(classifiedField.state.highestLevel, 2);
    grid.keys[1] = "System";
    MarkingGather full = Gather("Certification");
    // The last argument asks for the whole record, so the classified description counts even
    // though the grid does not show it.
    full.CalcMarkingsFromQueryGrid(grid, true, true);
    EXPECT_EQ(full.state.highestLevel, 2);
}
