/*
 * Drives the window listing locations without map data, from filling its grid to closing or
 * printing it. Row builds the sample records, and both tests pass them in after Setup has fixed
 * the mode. The first test reads back captions, cells and the cancel state; the second prints and
 * looks at which marking option the dialog then has checked.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../MapFixture.h"
#include "map/ui/frmMissingGeomList.h"
#include "security/ui/frmClassificationMarkings.h"
#include "platform/grid/FlexGrid.h"

namespace {
MissingGeometryRow Row(qint32 id, int level, const QString& city)
{
    MissingGeometryRow r;
    r.locationId = id;
    r.classification = level;
    r.city = city;
    r.stateCountry = "CO";
    r.layerName = "Sites";
    // An XInclude reference to a file, not the geometry itself.
    r.geometry = "<xi:include href=\"Gone.xml\" parse=\"text\"/>";
    return r;
}
}  // namespace

TEST_F(MapTest, MissingGeometryListShowsTheRowsAndCancelsByDefault)
{
    struct Case {
        bool isImport;
        const char* label;
    } cases[] = {{false, "The following location records in the KAVLO database have a Layer Name but are missing map data:"},
                 {true, "The following locations have a Layer Name, but are missing the map data file:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isImport);
        frmMissingGeomList list;
        list.SetDD_Dsp(dd.get());
        list.SetSourceConnection(data);
        list.Setup(c.isImport);
        // Data rows count from 1 because row 0 holds the column captions.
        list.FillResultsGrid(1, Row(12, 2, "Eagle Ridge"));
        list.FillResultsGrid(2, Row(13, 4, ""));
        list.SetContinueCaption("Continue");
        EXPECT_EQ(list.windowTitle(), "Locations Missing Map Data");
        EXPECT_EQ(list.lblMissingLocs()->text(), c.label);
        FlexGrid* grid = list.grdResults();
        EXPECT_EQ(grid->Cols(), 23);
        EXPECT_EQ(grid->ColHidden(7), c.isImport);   // the Location ID only for the repair
        EXPECT_TRUE(grid->ColHidden(0));
        EXPECT_EQ(grid->TextMatrix(0, 22), "Geometry File");
        EXPECT_EQ(grid->TextMatrix(1, 8), "C");
        EXPECT_EQ(grid->TextMatrix(2, 8), "") << "the list names no level above Secret";
        EXPECT_EQ(grid->TextMatrix(2, 11), "");
        // Checked in both cases: the ID is filled in even where its column is hidden.
        EXPECT_EQ(grid->TextMatrix(1, 7), "12");
        // The level 4 row counts here although its cell is blank: of levels 2 and 4 the highest is
        // 4.
        EXPECT_EQ(list.HighestClassification(), 4);
        EXPECT_FALSE(list.Canceled());
        EXPECT_TRUE(list.cmdCancel()->isDefault());
    }

    // Enter presses the default Cancel; the close box is Cancel too; Continue goes on.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        frmMissingGeomList list;
        list.Setup(false);
        list.FillResultsGrid(1, Row(12, 1, "Eagle Ridge"));
        list.show();
        // The key goes to the window, not to a button, so it reaches Cancel only by way of the
        // default button.
        if (way == 0)
            QTest::keyClick(&list, Qt::Key_Return);
        else if (way == 1)
            list.close();
        else
            list.cmdContinue()->click();
        EXPECT_EQ(list.Canceled(), way != 2);
        EXPECT_FALSE(list.isVisible());
    }
}

// The printed list's marking dialog starts at the list's highest level up to Secret; a Top Secret
// row leaves the dialog's own choice.
TEST_F(MapTest, MissingGeometryListPresetsTheMarkingUpToSecret)
{
    for (const int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        frmMissingGeomList list;
        list.SetDD_Dsp(dd.get());
        list.SetSourceConnection(data);
        list.Setup(false);
        list.FillResultsGrid(1, Row(12, level, "Eagle Ridge"));
        int chosen = 0;
        // Registered before PrintList, which brings up the dialog; chosen is captured by reference
        // so that it can be read afterwards. For a level 3 row, option 3 is found checked and
        // chosen becomes 3.
        dialogs.OnModal("frmClassificationMarkings", [&chosen](QObject* o) {
            auto* d = static_cast<frmClassificationMarkings*>(o);
            for (int option = 1; option <= 4; ++option)
                if (d->Option(option)->isChecked())
                    chosen = option;
            return ModalRejected;
        });
        list.PrintList();
        if (level == 4)
            EXPECT_NE(chosen, 4) << "not preset";
        else
            EXPECT_EQ(chosen, level);
    }
}
