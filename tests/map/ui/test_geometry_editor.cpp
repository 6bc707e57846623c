/*
 * Drives the geometry editor control and the symbol dialog through their own widgets and checks
 * the geometry, grid, signals and messages that come out. Text goes into a coordinate field by
 * focus and key events and counts as committed once the field is told it lost the focus. Modal
 * dialogs are answered by handlers given to dialogs.OnModal before the click that opens them.
 * TakeMessages hands over the messages so far and empties the list, so each call tells only what
 * came since the last one. Grid rows count from 1 below the heading, while Parts() and its points
 * count from 0.
 */
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "../MapFixture.h"
#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "map/GeometryEditing.h"
#include "map/ui/ctlGeometryEditor.h"
#include "map/ui/frmGeometryPart.h"
#include "map/ui/SymbolPreview.h"
#include "map/ui/frmSymbolProperties.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "PressEscape.h"
#include "shared/IniFile.h"

namespace {
// The ring is five longitude,latitude pairs and closes on its first corner: Square(-105, 39, 1)
// gives -105,39 then -105,40 then -104,40 then -104,39 and -105,39 again. Tests count on those
// five points when they check rows and point counts.
QString Square(double x, double y, double d)
{
    // Each arg() fills every place of the lowest number still open, so the four calls must stay in
    // the order x, y, far x, far y.
    return QStringLiteral("<gml:LinearRing><gml:coordinates>%1,%2 %1,%4 %3,%4 %3,%2 %1,%2</gml:coordinates>"
                          "</gml:LinearRing>")
        .arg(x).arg(y).arg(x + d).arg(y + d);
}
// Joins columns 0 and 1 of the rows a user can see. A polygon's hidden closing point is left out,
// so a ring of five points gives four entries.
QStringList VisibleRows(FlexGrid* grid)
{
    QStringList out;
    // Row 0 is the heading, so the walk starts at 1.
    for (int r = 1; r < grid->Rows(); ++r)
        if (!grid->RowHidden(r))
            out << grid->TextMatrix(r, 0) + "|" + grid->TextMatrix(r, 1);
    return out;
}
// Types a coordinate into the editor's field in its display units and commits the typing.
void TypeInto(QLineEdit* box, const QString& text)
{
    // The focus event is sent straight to the box, because several tests never show the editor and
    // a hidden widget gets no focus event from setFocus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
    // Selecting and deleting first makes the keys replace the old text; otherwise "95" would land
    // inside what the box already holds.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}
// The first text is the longitude and the second the latitude when the display units use two
// boxes. For units written as one text the second argument is not used, which is why it may be
// left out.
void TypeCoordinate(StdUnits2* field, const QString& first, const QString& second = QString())
{
    // The box is fetched from the field at the time of typing, after the test has set the display
    // units it wants.
    TypeInto(field->ValueBox(), first);
    if (field->IsTwoValuedDisplay(field->Units()))
        TypeInto(field->ValueBox2(), second);
    // This commits the typing. TypeInto alone leaves the text in the box uncommitted, a state the
    // latitude test needs when it presses Apply in the middle of an entry.
    field->SimulateLostFocus();
}
// Runs the part command with one action.
void RunPartCommand(ScriptedDialogs& dialogs, ctlGeometryEditor& editor, const QString& action,
                    bool* deleteEnabled = nullptr, bool* pasteEnabled = nullptr)
{
    // The handler has to be registered before cmdPart is clicked below, because the modal dialog
    // opens and closes within that click. For the same reason it may capture the arguments by
    // reference.
    dialogs.OnModal("frmGeometryPart", [&](QObject* o) {
        auto* d = static_cast<frmGeometryPart*>(o);
        // The two flags are read before an option is chosen, so they tell how the dialog offers
        // Delete and Paste when it opens. A caller that does not care passes no pointer.
        if (deleteEnabled)
            *deleteEnabled = d->optDelete()->isEnabled();
        if (pasteEnabled)
            *pasteEnabled = d->optPaste()->isEnabled();
        // Any action other than "Delete", "Copy" and "Paste" ends at Add, so a misspelt action
        // would add a part instead of failing.
        QRadioButton* option = action == "Delete" ? d->optDelete() : action == "Copy" ? d->optCopy()
                             : action == "Paste" ? d->optPaste() : d->optAdd();
        option->setChecked(true);
        d->cmdOK()->click();
        return int(ModalAccepted);
    });
    editor.cmdPart()->click();
}
}  // namespace

// Follows the list from "Empty", where grid, radius and the five buttons are off, to a polygon
// pick, which brings a message and a grid of blank points.
TEST_F(MapTest, GeometryEditorStartsEmptyAndAPolygonPickStartsFourPoints)
{
    ctlGeometryEditor editor;
    EXPECT_EQ(editor.cboType()->currentText(), "Empty");
    EXPECT_FALSE(editor.grdPoints()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.sutRadius()->isVisibleTo(&editor));
    // The button's text is added to the failure output, since the loop's line alone would not tell
    // which of the five was on.
    for (QPushButton* b : {editor.cmdAdd(), editor.cmdInsert(), editor.cmdDelete(), editor.cmdPart(), editor.cmdApply()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(ctlGeometryEditor::MinimumWidth(), 3255);
    EXPECT_NE(editor.ClipboardFormat(), 0);

    QSignalSpy typeChanged(&editor, &ctlGeometryEditor::GeometryTypeChanged);
    // QComboBox emits activated only for a choice made by the user, so the test emits it itself
    // after setting the index. Entry 5 is the polygon.
    editor.cboType()->setCurrentIndex(5);
    emit editor.cboType()->activated(5);
    EXPECT_EQ(typeChanged.count(), 1);
    EXPECT_EQ(TakeMessages(), QStringList{"When selecting a polygon shape, you must enter at least 3 lat and long points "
                                          "to pass as a valid certification. The last point will be the same as the first. "});
    // Five rows are the heading and four points. Row 4, the closing point, is hidden, which leaves
    // the three rows the user fills in, and with only three Delete stays off.
    EXPECT_EQ(editor.grdPoints()->Rows(), 5);
    EXPECT_TRUE(editor.grdPoints()->RowHidden(4));
    EXPECT_EQ(VisibleRows(editor.grdPoints()).size(), 3);
    EXPECT_FALSE(editor.cmdDelete()->isEnabled());
    EXPECT_TRUE(editor.cmdPart()->isEnabled());

    // Setting the type alone changes the list but not the grid.
    editor.SetGeometryType(2);
    EXPECT_EQ(editor.cboType()->currentText(), "Line");
    // Still the five rows of the polygon picked above, although the list now says "Line".
    EXPECT_EQ(editor.grdPoints()->Rows(), 5);
    // A null geometry is accepted and puts the list back on "Empty".
    editor.SetGeometry(nullptr);
    EXPECT_EQ(editor.cboType()->currentText(), "Empty");
}

// One ring goes through typing in two kinds of units, then Add, Insert and Delete, then a position
// pushed in from outside. Each stage works on the points the stage before it left.
TEST_F(MapTest, GeometryEditorEditsPointsInOtherUnits)
{
    ctlGeometryEditor editor;
    editor.resize(260, 420);
    // The ring's five points fill rows 1 to 5. Row 5 is the closing point and hidden, so four rows
    // show, and row 1, at latitude 39 and longitude -105, is current.
    editor.SetGml(Square(-105, 39, 1));
    FlexGrid* grid = editor.grdPoints();
    // Column 0 holds the part number and is hidden as long as there is only one part.
    EXPECT_TRUE(grid->ColHidden(0));
    EXPECT_EQ(VisibleRows(grid).size(), 4);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_NEAR(editor.Latitude(), 39, 1e-9);
    EXPECT_NEAR(editor.Longitude(), -105, 1e-9);

    // Signed decimal degrees typed into the first point move the closing point too.
    editor.sutCoord()->SetDefaultDisplayUnits(StdUnits::suSignedDecimalDegrees);
    // Longitude goes first. The pair is for row 1, the current row after SetGml.
    TypeCoordinate(editor.sutCoord(), "-104.5", "38.5");
    QSignalSpy applied(&editor, &ctlGeometryEditor::ApplyClicked);
    editor.cmdApply()->click();
    EXPECT_EQ(applied.count(), 1);
    const QList<QPointF> ring = editor.AltaGeometry()->Parts()[0];
    // A ring has to stay closed, so moving its first point must move the last to the same place.
    // QPointF holds longitude as x and latitude as y.
    EXPECT_EQ(ring.front(), QPointF(-104.5, 38.5));
    EXPECT_EQ(ring.back(), QPointF(-104.5, 38.5));

    // A UTM text typed into the third point, committed by a press on another row.
    const double lat = 39.75;
    const double lon = -104.25;
    editor.ClickRow(3);
    editor.sutCoord()->SetDefaultDisplayUnits(StdUnits::suUtm);
    StdUnits2 utm;   // the UTM text of the new point, as the units control writes it
    utm.SetKind(StdUnits::ukGeoCoordinate);
    utm.SetProgrammerUnits(StdUnits::suDecimalDegrees);
    utm.SetDefaultDisplayUnits(StdUnits::suUtm);
    utm.SetLatitude(lat);
    utm.SetLongitude(lon);
    TypeCoordinate(editor.sutCoord(), utm.Text());
    // The spy is made after the typing, so the one signal it counts is that of the row press.
    QSignalSpy current(&editor, &ctlGeometryEditor::CurrentPointChanged);
    editor.ClickRow(2);
    EXPECT_EQ(current.count(), 1);
    // Row 3 is index 2. The tolerance of 1e-4 degree, about 11 m of latitude, leaves room for the
    // rounding of the UTM text on its way in and out.
    const QPointF third = editor.AltaGeometry()->Parts()[0][2];
    EXPECT_NEAR(third.x(), lon, 1e-4);
    EXPECT_NEAR(third.y(), lat, 1e-4);

    // "Add" on a polygon goes before the closing point, whatever point is current; "Ins" before the
    // current one; "Del" is then allowed in the middle.
    QSignalSpy changed(&editor, &ctlGeometryEditor::GeometryChanged);
    // The ring has five points, so the new 0,0 point takes index 4 in row 5, the closing point
    // moves on to the hidden row 6, and the count becomes 6.
    editor.cmdAdd()->click();
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(editor.AltaGeometry()->Parts()[0][4], QPointF(0, 0));
    EXPECT_EQ(editor.AltaGeometry()->PartPointCount(1), 6);
    EXPECT_TRUE(grid->RowHidden(6));
    EXPECT_TRUE(editor.cmdDelete()->isEnabled());
    // With row 2 current the inserted point takes index 1 and pushes the old second point down,
    // which makes seven points.
    editor.ClickRow(2);
    editor.cmdInsert()->click();
    EXPECT_EQ(editor.AltaGeometry()->Parts()[0][1], QPointF(0, 0));
    EXPECT_EQ(editor.AltaGeometry()->PartPointCount(1), 7);
    // The first Delete takes out the inserted point, which moves the added one back to row 5,
    // where the second Delete finds it. The original five points are left.
    editor.cmdDelete()->click();
    editor.ClickRow(5);
    editor.cmdDelete()->click();
    EXPECT_EQ(editor.AltaGeometry()->PartPointCount(1), 5);
    // One signal each for Add, Insert and the two Deletes.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(editor.PolyNonZero());

    // The map pushes mouse positions in; Reset brings the current point back.
    editor.SetCoordinates(10, 20);
    EXPECT_DOUBLE_EQ(editor.Latitude(), 10);
    editor.ResetCoordinates();
    EXPECT_NE(editor.Latitude(), 10);
}

// Follows a refused value through Apply, through leaving the box and through Esc. As long as the
// text is refused, the geometry keeps latitude 39 and ApplyClicked is not raised.
TEST_F(MapTest, GeometryEditorSaysWhyItDoesNotTakeALatitudeBeyondNinetyDegrees)
{
    ctlGeometryEditor editor;
    editor.resize(260, 420);
    editor.SetGml("<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>");
    editor.sutCoord()->SetDefaultDisplayUnits(StdUnits::suSignedDecimalDegrees);
    QSignalSpy applied(&editor, &ctlGeometryEditor::ApplyClicked);

    // Apply while the typed latitude is still in its box (as Alt+A leaves it): said, not applied.
    TypeInto(editor.sutCoord()->ValueBox2(), "95");
    // Nothing has committed the "95" at this point, so Apply itself has to read the box and refuse
    // what stands in it.
    editor.cmdApply()->click();
    EXPECT_EQ(applied.count(), 0);
    QStringList told = TakeMessages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("latitude \"95\"") && told[0].contains("between 90 S and 90 N")) << told[0].toStdString();
    // Both the geometry and the editor's current value are checked, since either could have taken
    // the 95 alone.
    EXPECT_DOUBLE_EQ(editor.AltaGeometry()->y(), 39);
    EXPECT_DOUBLE_EQ(editor.Latitude(), 39);

    // Leaving the box for another control: nothing pops up over the next box's typing, and the
    // refused text stays, red; Apply says why and applies nothing. Esc takes the typing back.
    TypeInto(editor.sutCoord()->ValueBox2(), "-95.5");
    // The focus-out event is sent by hand, and processEvents then runs whatever the editor may
    // have posted, so a message raised a moment later would be caught as well.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(editor.sutCoord()->ValueBox2(), &out);
    QApplication::processEvents();
    EXPECT_EQ(TakeMessages(), QStringList{});
    EXPECT_EQ(editor.sutCoord()->ValueBox2()->text(), "-95.5");
    editor.cmdApply()->click();
    told = TakeMessages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("latitude \"-95.5\"")) << told[0].toStdString();
    EXPECT_EQ(applied.count(), 0);
    EXPECT_DOUBLE_EQ(editor.AltaGeometry()->y(), 39);
    QTest::keyClick(editor.sutCoord()->ValueBox2(), Qt::Key_Escape);
    EXPECT_NE(editor.sutCoord()->ValueBox2()->text(), "-95.5");
    // With the typing withdrawn the same button works again: the count goes from 0 to 1 and the
    // latitude applied is the old 39.
    editor.cmdApply()->click();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_DOUBLE_EQ(editor.AltaGeometry()->y(), 39);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // A longitude beyond 180 degrees is said as such; a good latitude is taken without a word.
    TypeInto(editor.sutCoord()->ValueBox(), "190");
    // TypedValueRefusal returns the reason as text and shows no message, which the empty
    // TakeMessages further down confirms.
    EXPECT_TRUE(editor.TypedValueRefusal().contains("longitude \"190\"")) << editor.TypedValueRefusal().toStdString();
    // Both boxes are typed anew, because the refused 190 would otherwise still stand in the
    // longitude's box when Apply is pressed.
    TypeCoordinate(editor.sutCoord(), "-104", "38.5");
    editor.cmdApply()->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_DOUBLE_EQ(editor.AltaGeometry()->y(), 38.5);
}

// The radius is typed in metres but kept in kilometres, so each check converts: 2500 typed must
// come back as 2.5.
TEST_F(MapTest, GeometryEditorTakesACircleRadiusInOtherUnits)
{
    ctlGeometryEditor editor;
    editor.show();
    // Entry 3 is the circle. It is described by a centre and a radius, so the radius field takes
    // the place of the point grid.
    editor.cboType()->setCurrentIndex(3);
    emit editor.cboType()->activated(3);
    EXPECT_FALSE(editor.grdPoints()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.sutRadius()->isVisibleTo(&editor));
    EXPECT_TRUE(editor.lblRadius()->isVisibleTo(&editor));
    editor.SetLatitude(40);
    editor.SetLongitude(-105);
    editor.sutRadius()->SetDefaultDisplayUnits(StdUnits::suMeters);
    TypeCoordinate(editor.sutRadius(), "2500");
    // DoApply is called directly here instead of through the button.
    editor.DoApply();
    EXPECT_NEAR(GeometryEditing::CircleRadiusKm(*editor.Geometry()), 2.5, 1e-6);
    EXPECT_NEAR(editor.sutRadius()->Value(), 2.5, 1e-6);
    double lat = 0;
    double lon = 0;
    // Part and point are counted from 1 in this call, and latitude comes before longitude. The
    // circle's first point is its centre.
    editor.Geometry()->ExtractPointFromGeometry(1, 1, lat, lon);
    EXPECT_NEAR(lat, 40, 1e-6);
    EXPECT_NEAR(lon, -105, 1e-6);

    // With the radius field active, a map position becomes the radius around the unchanged centre.
    editor.sutRadius()->ValueBox()->setFocus();
    // The focus decides what a position means: with the radius box active, 0.1 degree due north of
    // the centre gives a radius of about 11 km instead of moving the centre.
    editor.SetCoordinates(40.1, -105);
    editor.DoApply();
    EXPECT_NEAR(GeometryEditing::CircleRadiusKm(*editor.Geometry()), GeometryEditing::DistanceKm(40, -105, 40.1, -105), 1e-3);
    editor.Geometry()->ExtractPointFromGeometry(1, 1, lat, lon);
    EXPECT_NEAR(lat, 40, 1e-6);
}

// Runs the part command through Copy, Paste, Add and Delete on a five-point target. The row
// numbers checked follow from the point counts of the parts above them.
TEST_F(MapTest, GeometryPartsCopyAndPasteBetweenEditors)
{
    // A part left on the clipboard would turn Paste on and spoil the first check of the dialog.
    Clipboard::Clear();
    ctlGeometryEditor source;
    source.SetGml(Square(-105, 39, 1));
    ctlGeometryEditor target;
    target.SetGml(Square(10, 10, 2));

    bool deleteEnabled = true;
    bool pasteEnabled = true;
    QSignalSpy copied(&source, &ctlGeometryEditor::GeometryChanged);
    RunPartCommand(dialogs, source, "Copy", &deleteEnabled, &pasteEnabled);
    // Delete is off because the source has a single part, Paste because the clipboard is empty.
    EXPECT_FALSE(deleteEnabled);
    EXPECT_FALSE(pasteEnabled);
    EXPECT_EQ(copied.count(), 1);
    EXPECT_EQ(Clipboard::GetText(source.ClipboardFormat()).count("<gml:LinearRing"), 1);

    RunPartCommand(dialogs, target, "Paste", &deleteEnabled, &pasteEnabled);
    EXPECT_TRUE(pasteEnabled);
    EXPECT_EQ(target.AltaGeometry()->PartCount(), 2);
    EXPECT_EQ(target.AltaGeometry()->Parts()[1], source.AltaGeometry()->Parts()[0]);
    // With two parts the number column is needed to tell them apart, so it shows.
    EXPECT_FALSE(target.grdPoints()->ColHidden(0));
    // The heading and two rings of five points make 11 rows. Row 10, the last one, is current
    // after the paste.
    EXPECT_EQ(target.grdPoints()->Rows(), 11);
    EXPECT_EQ(target.grdPoints()->Row(), 10);
    // The first part's closing point stays visible; the pasted rows show their coordinates.
    EXPECT_FALSE(target.grdPoints()->RowHidden(5));
    // Part 2 begins in row 6, after the heading and the five rows of part 1. FormatLatLon takes
    // the latitude first, unlike the coordinate pairs in the GML.
    EXPECT_EQ(target.grdPoints()->TextMatrix(6, 0), "2");
    EXPECT_EQ(target.grdPoints()->TextMatrix(6, 1), target.FormatLatLon(39, -105));

    // Add appends four rows numbered 3; deleting part 1 renumbers and hides nothing wrongly.
    RunPartCommand(dialogs, target, "Add", &deleteEnabled);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_EQ(target.AltaGeometry()->PartCount(), 3);
    EXPECT_EQ(target.grdPoints()->TextMatrix(14, 0), "3");
    EXPECT_EQ(target.grdPoints()->Row(), 14);
    // Delete acts on the part of the current row, so row 2 selects part 1. The pasted ring then
    // becomes the first part.
    target.ClickRow(2);
    RunPartCommand(dialogs, target, "Delete");
    EXPECT_EQ(target.AltaGeometry()->PartCount(), 2);
    EXPECT_EQ(target.AltaGeometry()->Parts()[0], source.AltaGeometry()->Parts()[0]);
    EXPECT_EQ(target.grdPoints()->Row(), 1);
    EXPECT_EQ(target.grdPoints()->TextMatrix(1, 0), "1");
    EXPECT_EQ(target.grdPoints()->TextMatrix(6, 0), "2");
    // Rows 1 to 5 are now the pasted ring and rows 6 to 9 the four added points, so row 7 picks
    // part 2.
    target.ClickRow(7);
    RunPartCommand(dialogs, target, "Delete");
    EXPECT_EQ(target.AltaGeometry()->PartCount(), 1);
    EXPECT_TRUE(target.grdPoints()->ColHidden(0));
    EXPECT_EQ(target.grdPoints()->Row(), 5);

    // A hostile paste ends in a message and changes nothing.
    const char* hostile[] = {"<gml:LinearRing><gml:coordinates>1,2 3,x</gml:coordinates></gml:LinearRing>",
                             "<gml:Point><gml:coordinates>1,2</gml:coordinates></gml:Point>", "<<<"};
    // The texts are a ring with a coordinate that is no number, a point where a ring is needed,
    // and text that is no markup at all. After each one the target must keep its one part and six
    // rows.
    for (const char* h : hostile) {
        SCOPED_TRACE(h);
        Clipboard::SetText(QString::fromUtf8(h), target.ClipboardFormat());
        // Emptied before the paste, so the list compared below holds this paste's message alone.
        TakeMessages();
        RunPartCommand(dialogs, target, "Paste");
        EXPECT_EQ(TakeMessages(), QStringList{"The clipboard does not hold a polygon part that can be pasted."});
        EXPECT_EQ(target.AltaGeometry()->PartCount(), 1);
        EXPECT_EQ(target.grdPoints()->Rows(), 6);
    }
}

// The edits are made inside the dialog's handler; what reached the editor is checked only after
// the dialog has closed.
TEST_F(MapTest, SymbolDialogChangesTheEditorsSymbolWithAPreview)
{
    ctlGeometryEditor editor;
    editor.show();
    const QImage before = editor.picLocatorSymbol()->Image();
    QSignalSpy changed(&editor, &ctlGeometryEditor::LocatorSymbolChanged);
    QString caption;
    bool fillEnabled = true;
    QImage preview;
    // The answer for the colour chooser must be waiting before picPenColor is clicked in the
    // handler.
    dialogs.AnswerColor(0x00FF00);
    dialogs.OnModal("frmSymbolProperties", [&](QObject* o) {
        auto* d = static_cast<frmSymbolProperties*>(o);
        caption = d->windowTitle();
        EXPECT_FALSE(d->OpacityEnabled());
        EXPECT_EQ(d->lblBrushIcon()->text(), "Marker:");
        EXPECT_EQ(d->cmbPenStyle()->currentText(), "CircleMarker");
        // Kept as the picture before the edits, to show that style, colour and size change the
        // preview while the dialog is still open.
        const QImage first = d->Picture1()->Image();
        d->cmbPenStyle()->setCurrentIndex(frmSymbolProperties::GetListIndex(mapkit::atSquareMarker, d->cmbPenStyle()));
        d->picPenColor()->click();
        d->txtSize()->setText("-2");
        fillEnabled = d->cmbFillStyle()->isEnabled();
        preview = d->Picture1()->Image();
        EXPECT_NE(preview, first);
        d->cmdOK()->click();
        return int(ModalAccepted);
    });
    editor.picLocatorSymbol()->Clicked();
    EXPECT_EQ(caption, "Symbol Properties - Point");
    EXPECT_TRUE(fillEnabled);
    // Three edits in one dialog raise one signal, on OK.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor.LocatorSymbol().PenStyle, mapkit::atSquareMarker);
    EXPECT_EQ(editor.LocatorSymbol().PenColor, 0x00FF00u);
    // The size typed was -2; the symbol ends up with 1.
    EXPECT_EQ(editor.LocatorSymbol().Size, 1);
    EXPECT_NE(editor.picLocatorSymbol()->Image(), before);

    // Cancel after edits leaves the symbol and raises nothing.
    dialogs.OnModal("frmSymbolProperties", [&](QObject* o) {
        auto* d = static_cast<frmSymbolProperties*>(o);
        d->txtSize()->setText("9");
        d->CmdCancel()->click();
        return int(ModalRejected);
    });
    editor.picGeometrySymbol()->Clicked();
    // The 9 typed before Cancel has not reached the geometry symbol, which keeps its 1.5.
    EXPECT_EQ(editor.GeometrySymbol().Size, 1.5);
    EXPECT_EQ(changed.count(), 1);
}

// Opens the dialog in four ways by the arguments of InitSymbolForm. Each block has its own dialog,
// so no state carries over.
TEST_F(MapTest, SymbolDialogForImagesLabelsAndNullSymbols)
{
    {
        frmSymbolProperties d;
        std::optional<mapkit::Symbol> none;
        d.InitSymbolForm(0, 4, none, true, false);
        // The call puts a symbol into the empty optional, yet GetSymbol gives nothing as long as
        // the null box is ticked. Clicking the box off makes the symbol available and turns the
        // colour on.
        EXPECT_TRUE(none.has_value());
        EXPECT_TRUE(d.chkNullSymbol()->isChecked());
        EXPECT_FALSE(d.GetSymbol());
        EXPECT_FALSE(d.picPenColor()->isEnabled());
        d.chkNullSymbol()->click();
        EXPECT_TRUE(d.GetSymbol());
        EXPECT_TRUE(d.picPenColor()->isEnabled());
    }
    {
        frmSymbolProperties d;
        std::optional<mapkit::Symbol> s = mapkit::Symbol();
        d.InitSymbolForm(1, 4, s, false, false);
        d.SetOpacity(0.425);
        EXPECT_EQ(d.windowTitle(), "Layer Properties - Image");
        EXPECT_FALSE(d.cmbPenStyle()->isEnabled());
        // The opacity comes back with two decimals: 0.425 set, 0.42 read.
        EXPECT_DOUBLE_EQ(d.Opacity(), 0.42);
    }
    {
        frmSymbolProperties d;
        mapkit::Symbol label;
        label.PenStyle = mapkit::atDash;
        std::optional<mapkit::Symbol> s = label;
        d.InitSymbolForm(0, 1, s, false, true);
        // A line style has no point entry: nothing is selected and the style stays.
        EXPECT_EQ(d.cmbPenStyle()->currentIndex(), -1);
        EXPECT_EQ(d.GetSymbol()->PenStyle, mapkit::atDash);
    }
    {
        frmSymbolProperties d;
        std::optional<mapkit::Symbol> s = mapkit::Symbol();
        d.InitSymbolForm(0, 0, s, true, true);
        EXPECT_EQ(d.lblFont()->text(), "(NULL)");
        EXPECT_FALSE(d.cmbFillStyle()->isEnabled());
        EXPECT_TRUE(d.picPenColor()->isEnabled());
        DialogFont font;
        font.name = "Arial";
        font.size = 12;
        font.bold = true;
        font.color = 0xFF;
        dialogs.AnswerFont(font);
        d.lblFont()->click();
        EXPECT_EQ(d.lblFont()->text(), "Arial, 12, bold");
        EXPECT_EQ(d.GetSymbol()->PenColor, 0xFFu);
        // Points become millimetres at 72 points and 25.4 mm to the inch, so 12 points are about
        // 4.233.
        EXPECT_NEAR(d.GetSymbol()->Size, 12 * 25.4 / 72, 1e-4);
    }
}

// Leaves the dialog in four ways and expects a new dialog to open at the size the last one had.
TEST_F(MapTest, SymbolDialogKeepsItsSizeOnEveryRoadOut)
{
    ctlGeometryEditor editor;
    editor.show();
    const QSize left(640, 560);
    for (const char* road : {"OK", "Cancel", "Esc", "close box"}) {
        SCOPED_TRACE(road);
        IniFile ini;
        ini.SectionName(QStringLiteral("FormSizes"));
        // The section is emptied on every turn; otherwise the size kept by "OK" would let the
        // other three pass without having kept anything.
        ini.EraseSection();
        dialogs.OnModal("frmSymbolProperties", [&](QObject* o) {
            auto* d = static_cast<frmSymbolProperties*>(o);
            d->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            d->resize(left);
            // Lets the resize reach the dialog before it is closed.
            QApplication::processEvents();
            const QString r = QLatin1String(road);
            if (r == "OK") {
                d->cmdOK()->click();
                return int(ModalAccepted);
            }
            if (r == "Cancel")
                d->CmdCancel()->click();
            else if (r == "Esc")
                return testsupport::PressEscape(d);
            else
                d->close();
            return int(ModalRejected);
        });
        editor.picLocatorSymbol()->Clicked();
        // A second dialog, made without the editor, so the size can only come from what the first
        // one kept.
        frmSymbolProperties again;
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(again.size(), left);
    }
}

TEST_F(MapTest, SymbolDialogsFontLabelTakesTheChosenColourAndTheChoosersOwnSize)
{
    frmSymbolProperties d;
    std::optional<mapkit::Symbol> s = mapkit::Symbol();
    d.InitSymbolForm(0, 0, s, true, true);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Before a font is chosen the label's text has the window-text colour.
    EXPECT_EQ(d.FontLabelColour(), d.palette().color(QPalette::WindowText));
    // Counts clearly red pixels in a picture of the label, so the test sees what is painted and
    // not only the colour reported. The limits leave out the paler pixels at the edges of the
    // letters.
    const auto redPixels = [&] {
        const QImage shot = d.lblFont()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    };
    // Zero before the choice, so red pixels found later come from the chosen font colour.
    EXPECT_EQ(redPixels(), 0);
    DialogFont font;
    font.name = "Arial";
    font.size = 10.5;
    font.color = 0x0000FF;   // red
    dialogs.AnswerFont(font);
    d.lblFont()->click();
    EXPECT_EQ(d.FontLabelColour(), QColor(Qt::red));
    EXPECT_GT(redPixels(), 0);
    // The size is the chooser's 10.5 points; the font keeps whole points.
    EXPECT_NEAR(d.GetSymbol()->Size, float(10.5 * 25.4 / 72), 1e-6);
    EXPECT_EQ(d.GetSymbol()->Font->size, 10);
    EXPECT_EQ(d.lblFont()->text(), "Arial, 10");
}
