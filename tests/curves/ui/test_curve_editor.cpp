// The curve editor as the record tree hosts it, driven as a user would on the demo transmitters'
// curves: points through the grid, the items and the mouse, the checks before a store, maximum
// mode, the settings, the clipboard, and the drawing read back from its picture.
#include "../../editors/EditorFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "curves/ui/CurveAnnotations.h"
#include "curves/ui/CurveEditor.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/grid/FlexGrid.h"
#include "shared/IniFile.h"
#include "tree/TreeCurves.h"

namespace {

// Opens a real editor control on curves loaded from the test's database, drives it through its own
// widgets and checks what it hands back, stores in its settings or paints. Most tests start from
// Open, which builds, feeds and sets up a new editor in the shared member; the helpers then read
// or drive that member, so they act on the editor opened last. Positions in the picture come from
// the editor's own mappings, which tie a curve's offsets and levels to pixels. A reference
// returned by Open is dead once Open runs again, and a picture or a position is good for one
// drawing state.
class CurveEditorTest : public EditorTest
{
protected:
    void TearDown() override
    {
        // The editor holds the raw pointer from dd.get(), so it is destroyed before the base
        // fixture tears down.
        editor.reset();
        EditorTest::TearDown();
    }
    // Opens the curve as the tree opens a curve node.
    ctlSpectralCurveEditor& Open(const QString& entity, const QString& configName, const QString& sqlKey)
    {
        // The assignment destroys any editor opened before, so a test that opens several curves
        // must finish with one reference before it asks for the next.
        editor = std::make_unique<ctlSpectralCurveEditor>();
        editor->resize(PlotSurface::ToPixels(9195), PlotSurface::ToPixels(8670));
        editor->show();
        editor->Clear();
        editor->SetDD_Dsp(dd.get());
        editor->SetEntity(entity);
        editor->SetSqlKey(sqlKey);
        // The loaded curve belongs to this function and is destroyed when it returns, while the
        // editor lives on. Reset is pressed long after that and still has to bring the stored
        // points back.
        const auto curve = TreeCurves::LoadSpectralCurve(*dd, data, configName, sqlKey);
        editor->SetCurve(curve.get());
        editor->SetLogicalRecordName(QStringLiteral("Transmitter"));
        editor->SetLogicalRecordSqlKey(QStringLiteral("TxID = 1"));
        // Setup comes last, once the entity, key, curve and logical record have been handed over.
        editor->Setup();
        return *editor;
    }
    ctlSpectralCurveEditor& OpenFundamental() { return Open("RFFundamentalCurve", "RFFundamentalCurve", "TxFundamentalCurveID = 1"); }
    QStringList Column(int col) const
    {
        // Fixed rows are skipped, so the list counts from 0 while the grid counts from its first
        // data row: with one header row, grid row 3 is entry 2 of the list.
        QStringList cells;
        for (int r = editor->grdPoints->FixedRows(); r < editor->grdPoints->Rows(); ++r)
            cells << editor->grdPoints->TextMatrix(r, col);
        return cells;
    }
    // Types a value into a units item and leaves it.
    static void Type(StdUnits2* item, const QString& text)
    {
        item->ValueBox()->setFocus();
        item->ValueBox()->selectAll();
        QTest::keyClick(item->ValueBox(), Qt::Key_Backspace);
        // Selecting all and pressing Backspace has already blanked the box, so an empty text sends
        // no keys here and leaves it blank. That is how a test enters a missing value.
        QTest::keyClicks(item->ValueBox(), text);
        // The edit is ended by a call rather than by moving the focus, so it does not depend on
        // another widget being able to take it.
        item->SimulateLostFocus();
    }
    // The levels the grid shows, as numbers.
    QList<double> Levels() const
    {
        QList<double> levels;
        for (const QString& t : Column(3))
            levels << t.toDouble();
        return levels;
    }
    void SelectRow(int row)
    {
        // Stands in for a click: the row is made current first, then the grid's signal is raised
        // by hand, so that whatever listens to it finds the new row in place.
        editor->grdPoints->SetRow(row);
        emit editor->grdPoints->MouseDown(1, 0, 0, 0);
    }
    // Whether a pixel near the point (twips of the plot) has the colour.
    static bool ColourNear(const QImage& image, double xTwips, double yTwips, const QColor& colour)
    {
        // The search covers the pixel and two on each side, 5 by 5, which absorbs the rounding
        // from twips to pixels. The colour must match exactly, and pixels beyond the picture's
        // edge are passed over, so a point on the border can still be found.
        const int cx = PlotSurface::ToPixels(xTwips), cy = PlotSurface::ToPixels(yTwips);
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                if (image.valid(x, y) && QColor(image.pixel(x, y)) == colour)
                    return true;
        return false;
    }
    QImage Picture() const { return editor->picCurves->Image(editor->picCurves->WidthTwips(), editor->picCurves->HeightTwips()); }
    std::pair<double, double> At(double offset, double level) const
    {
        // The mapping reports here whether it had to clamp the offset, and the answer is dropped,
        // so callers should ask for offsets that lie on the axis. The mappings belong to the
        // current scale: after a change of range or a switch to the log scale the position must be
        // asked for again.
        bool clamped = false;
        return {editor->HorizontalMapping().X(offset, clamped), editor->VerticalMapping().Y(level)};
    }

    std::unique_ptr<ctlSpectralCurveEditor> editor;
};

}  // namespace

TEST_F(CurveEditorTest, ShowsTheStoredCurveAndHandsBackTheSame)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    EXPECT_EQ(ed.lblCurveName->text(), QStringLiteral("Fundamental Emission"));
    EXPECT_EQ(Levels(), (QList<double>{0, -20, -40, -60}));
    EXPECT_FALSE(ed.CurveChanged());
    QString message;
    EXPECT_TRUE(ed.Validate(message)) << message.toStdString();
    const std::unique_ptr<clsSpectralCurve> curve = ed.Curve();
    ASSERT_EQ(curve->OffsetsCount(), 4);
    EXPECT_DOUBLE_EQ(CDbl(curve->Offsets(2)), 14000000);
    EXPECT_DOUBLE_EQ(CDbl(curve->Values(2)), -20);
    EXPECT_EQ(curve->Classification, QStringLiteral("U"));
    EXPECT_EQ(CStr(curve->MsrCalc), QStringLiteral("M"));
    EXPECT_TRUE(curve->CurveDescription.startsWith(QStringLiteral("Measured Peak @ "))) << curve->CurveDescription.toStdString();
    EXPECT_TRUE(curve->CurveDescription.contains(QStringLiteral("dB @ 14"))) << curve->CurveDescription.toStdString();
    // Two gets give two curves of the same content.
    EXPECT_NE(ed.Curve().get(), ed.Curve().get());
    ed.Clear();
    EXPECT_EQ(ed.Curve()->OffsetsCount(), 0);
    // The one row left is the header.
    EXPECT_EQ(ed.grdPoints->Rows(), 1);
}

TEST_F(CurveEditorTest, PointsAreAddedEditedAndDeletedThroughTheItems)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    SelectRow(2);
    QTest::mouseClick(ed.cmdAddPoint, Qt::LeftButton);
    // Six rows are the header and five points. The new point takes row 2 and pushes the old second
    // point down, which is why the current row stays 2 and the values typed next land in the new
    // one.
    ASSERT_EQ(ed.grdPoints->Rows(), 6);
    EXPECT_EQ(ed.grdPoints->Row(), 2);
    EXPECT_TRUE(ed.CurveChanged());
    Type(ed.sutFreqOffset, QStringLiteral("7"));
    Type(ed.sutGain, QStringLiteral("-10"));
    EXPECT_DOUBLE_EQ(ed.grdPoints->TextMatrix(2, 3).toDouble(), -10);
    // The grid's colours keep blue in the high byte, so 0xFF0000 is blue here, where a QRgb of the
    // same digits would be red.
    EXPECT_EQ(CLng(ed.grdPoints->Cell(FlexGrid::CellForeColor, 2, 3)), 0xFF0000) << "a changed value is blue";
    std::unique_ptr<clsSpectralCurve> curve = ed.Curve();
    ASSERT_EQ(curve->OffsetsCount(), 5);
    EXPECT_DOUBLE_EQ(CDbl(curve->Values(2)), -10);
    const double stored = CDbl(curve->Offsets(2));
    // The typed 7 is in whatever unit the box shows, so the stored offset is checked for its sign
    // and not for a figure.
    EXPECT_GT(stored, 0);

    // A point without a level stays in the grid but is not handed out.
    QTest::mouseClick(ed.cmdAddPoint, Qt::LeftButton);
    Type(ed.sutFreqOffset, QStringLiteral("3"));
    // The header, the five complete points and the unfinished one make seven rows, while the curve
    // handed out still has five points. Validation passes all the same, so an unfinished row does
    // not block a store.
    EXPECT_EQ(ed.grdPoints->Rows(), 7);
    EXPECT_EQ(ed.Curve()->OffsetsCount(), 5);
    QString message;
    EXPECT_TRUE(ed.Validate(message)) << message.toStdString();
    QTest::mouseClick(ed.cmdDeletePoint, Qt::LeftButton);
    QTest::mouseClick(ed.cmdDeletePoint, Qt::LeftButton);
    EXPECT_EQ(ed.grdPoints->Rows(), 5);
    EXPECT_TRUE(ed.Validate(message)) << message.toStdString();
    // Reset goes back to the host's curve.
    QTest::mouseClick(ed.cmdCancel, Qt::LeftButton);
    // Comparing the levels matters more than the row count, which was already back to five after
    // the two deletions.
    EXPECT_EQ(Levels(), (QList<double>{0, -20, -40, -60}));
    EXPECT_FALSE(ed.CurveChanged());
}

TEST_F(CurveEditorTest, MaximumModeKeepsOneLevel)
{
    // A harmonic curve of one point at offset 0 is a curve of points: it keeps its harmonic.
    ctlSpectralCurveEditor& p = Open("Harmonic", "HarmonicCurve", "TxHarmonicCurveID = 1");
    EXPECT_FALSE(p.chkMaximum->isChecked());
    EXPECT_EQ(p.gtbFreqFactor->Text(), QStringLiteral("2"));
    EXPECT_FALSE(p.grdPoints->TextMatrix(1, 2).isEmpty()) << "the point keeps its offset";
    // Each call hands out a new curve that dies with the statement, so the two values are read
    // from two separate copies.
    EXPECT_DOUBLE_EQ(CDbl(p.Curve()->Factor), 2);
    EXPECT_DOUBLE_EQ(CDbl(p.Curve()->Offsets(1)), 0);

    // A stored maximum level (one point without an offset) opens as one.
    data->Execute("update TxHarmonicCurve set Factor = Null, Constant = Null where TxHarmonicCurveID = 1");
    // Both updates must run before the next Open, because that is when the curve is read from the
    // database. A missing offset is what marks the single point as a maximum level; the point at
    // offset 0 above did not count as one.
    data->Execute("update TxHarmonicCurvePt set Offset = Null where TxHarmonicCurveID = 1");
    ctlSpectralCurveEditor& ed = Open("Harmonic", "HarmonicCurve", "TxHarmonicCurveID = 1");
    EXPECT_TRUE(ed.chkMaximum->isChecked());
    EXPECT_TRUE(ed.grdPoints->isHidden());
    // The grid is hidden but keeps its header and one data row, and that row still supplies the
    // level text that the description is compared with below.
    EXPECT_EQ(ed.grdPoints->Rows(), 2);
    EXPECT_DOUBLE_EQ(ed.sutGain->Value(), -60);
    std::unique_ptr<clsSpectralCurve> curve = ed.Curve();
    ASSERT_EQ(curve->OffsetsCount(), 1);
    // The offset and factor come back as Null and not as 0. A 0 offset would turn the stored
    // maximum into an ordinary peak point the next time it is opened.
    EXPECT_TRUE(IsNull(curve->Offsets(1)));
    EXPECT_TRUE(IsNull(curve->Factor));
    EXPECT_EQ(curve->CurveDescription, QStringLiteral("Measured Maximum (") + ed.grdPoints->TextMatrix(1, 3) + "dB)");
    // A blank level is refused; a typed one is kept.
    Type(ed.sutGain, QString());
    QString message;
    EXPECT_FALSE(ed.Validate(message));
    EXPECT_EQ(message, QStringLiteral("Level/Attenuation (dB) is required."));
    Type(ed.sutGain, QStringLiteral("-55"));
    EXPECT_TRUE(ed.Validate(message));
    EXPECT_DOUBLE_EQ(CDbl(ed.Curve()->Values(1)), -55);

    // Ticking maximum mode on a spurious-emission curve keeps only the current point, at offset 0.
    ctlSpectralCurveEditor& f = Open("SpuriousEmission", "SpuriousEmissionCurve", "TxSpuriousEmCurveID = 1");
    // SelectRow works on the member, which by now is the spurious-emission editor.
    SelectRow(2);
    ASSERT_EQ(f.grdPoints->Rows(), 3);
    EXPECT_TRUE(f.chkMaximum->isEnabled());
    f.chkMaximum->click();
    EXPECT_TRUE(f.chkMaximum->isChecked());
    EXPECT_EQ(f.grdPoints->Rows(), 2);
    // Ticking the box writes offset 0 into the point that is kept, although row 2 was the one
    // selected.
    EXPECT_EQ(f.grdPoints->TextMatrix(1, 2), QStringLiteral("0"));
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(f.grdPoints->Rows(), 3) << "Reset brings the points back";
    EXPECT_FALSE(f.chkMaximum->isChecked());
}

TEST_F(CurveEditorTest, AddPointNeverMakesASecondPeak)
{
    // Both curves enter their peak point at offset 0; a new point gets an offset of its own.
    struct Case {
        const char* entity;
        const char* config;
        const char* key;
    };
    for (const Case& c : {Case{"Harmonic", "HarmonicCurve", "TxHarmonicCurveID = 1"},
                          Case{"SpuriousEmission", "SpuriousEmissionCurve", "TxSpuriousEmCurveID = 1"}}) {
        SCOPED_TRACE(c.entity);
        ctlSpectralCurveEditor& ed = Open(c.entity, c.config, c.key);
        if (ed.chkMaximum->isChecked()) {
            // The harmonic's single level becomes its peak point, once its number is chosen again.
            ed.chkMaximum->click();
            // The pick list wraps an ordinary combo box, which is found by its object name so that
            // the key reaches the widget a user would type in.
            auto* number = ed.fplHarmonicNum->findChild<QComboBox*>("cboCombo");
            ASSERT_NE(number, nullptr);
            number->setFocus();
            QTest::keyClick(number, Qt::Key_2);
            // An open popup takes the mouse and keyboard for itself, so it is closed and pending
            // events are run before the later clicks.
            number->hidePopup();
            QApplication::processEvents();
            ed.fplHarmonicNum->SimulateLostFocus();
            ASSERT_EQ(ed.gtbFreqFactor->Text(), QStringLiteral("2"));
            EXPECT_TRUE(ed.cmdAddPoint->isEnabled()) << "as soon as the number is chosen, before a click in the grid";
        }
        // The peak point, clicked.
        const QRect peak = ed.grdPoints->visualRect(ed.grdPoints->model()->index(0, 2));
        QTest::mouseClick(ed.grdPoints->viewport(), Qt::LeftButton, {}, peak.center());
        const int points = ed.grdPoints->Rows() - ed.grdPoints->FixedRows();
        ASSERT_TRUE(ed.cmdAddPoint->isEnabled());
        QTest::mouseClick(ed.cmdAddPoint, Qt::LeftButton);
        ASSERT_EQ(ed.grdPoints->Rows() - ed.grdPoints->FixedRows(), points + 1);
        const int added = ed.grdPoints->Row();
        // A null QString equals an empty one, so this accepts a blank cell. The point is that the
        // cell does not read "0", which would make the new row a second peak.
        EXPECT_EQ(ed.grdPoints->TextMatrix(added, 2), QString()) << "no offset yet";
        EXPECT_TRUE(ed.sutFreqOffset->isEnabled());
        // Delete is refused for the peak point, so an enabled button shows that the editor takes
        // the new row for an ordinary point.
        EXPECT_TRUE(ed.cmdDeletePoint->isEnabled());
        Type(ed.sutFreqOffset, QStringLiteral("5"));
        Type(ed.sutGain, QStringLiteral("-30"));
        QString message;
        EXPECT_TRUE(ed.Validate(message)) << message.toStdString();
        EXPECT_EQ(ed.Curve()->OffsetsCount(), points + 1);
    }
}

TEST_F(CurveEditorTest, MaximumModeWithoutRowsStoresTheTypedLevel)
{
    ctlSpectralCurveEditor& ed = Open("SpuriousEmission", "SpuriousEmissionCurve", "");
    // Leaves the header alone, and does so before maximum mode is ticked, so there is no current
    // point for that mode to keep. The level typed afterwards must still come out as one point.
    ed.grdPoints->SetRows(1);
    ed.chkMaximum->click();
    Type(ed.sutGain, QStringLiteral("-70"));
    std::unique_ptr<clsSpectralCurve> curve = ed.Curve();
    ASSERT_EQ(curve->OffsetsCount(), 1);
    EXPECT_DOUBLE_EQ(CDbl(curve->Values(1)), -70);
}

TEST_F(CurveEditorTest, SettingsMenusAndClipboard)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    // No "CurveEditor" section: both settings off, whatever the control started with.
    EXPECT_FALSE(ed.ShowRuler());
    EXPECT_FALSE(ed.UseMouse());
    // The menu is asked for anew at each lookup because the captions change with the state: once
    // "Show Rulers" has been triggered, the entry is called "Hide Rulers". A caption that is not
    // there gives nullptr, hence the assertions before the triggers.
    const auto action = [&](const QString& text) -> QAction* {
        for (QAction* a : ed.CurveMenu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    ASSERT_NE(action("Show Rulers"), nullptr);
    action("Show Rulers")->trigger();
    ASSERT_NE(action("Use Mouse to Enter Points"), nullptr);
    action("Use Mouse to Enter Points")->trigger();
    EXPECT_NE(action("Hide Rulers"), nullptr);
    EXPECT_NE(action("Do Not Use Mouse to Enter Points"), nullptr);
    EXPECT_TRUE(ed.chkBothXY->isVisibleTo(&ed));
    IniFile ini;
    ini.SectionName(QStringLiteral("CurveEditor"));
    // The file is read straight after the triggers, so each setting must be written when it is
    // switched and not when the editor closes.
    EXPECT_EQ(ini.ReadString(QStringLiteral("ShowRuler"), {}), QStringLiteral("True"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("UseMouse"), {}), QStringLiteral("True"));
    // A number counts as the preferences dialog counts it: 0 off, any other on.
    ini.WriteString(QStringLiteral("ShowRuler"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("UseMouse"), QStringLiteral("1"));
    // Both settings were on. With 0 and 1 in the file the ruler must go off and the mouse must
    // stay on, so reading the two keys the wrong way round would fail.
    ed.ReadIniFileSettings();
    EXPECT_FALSE(ed.ShowRuler());
    EXPECT_TRUE(ed.UseMouse());

    // Emptied first, so that an image found afterwards can come only from the menu entry.
    QApplication::clipboard()->clear();
    action("Copy Drawing to Clipboard")->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    // Annotations stay on the screen only.
    dialogs.AnswerInput(QStringLiteral("Measured 2026"));
    // The entry asks for its text in an input dialog, so the answer has to be waiting before the
    // trigger.
    action("Add Annotation")->trigger();
    ASSERT_EQ(ed.Annotations()->Labels().size(), 1);
    EXPECT_EQ(ed.Annotations()->Labels().first()->text(), QStringLiteral("Measured 2026"));
    ed.Clear();
    EXPECT_TRUE(ed.Annotations()->Labels().isEmpty());
}

TEST_F(CurveEditorTest, TheDrawingShowsTheCurveAndTheLimitOverIt)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    const QColor text = ed.palette().color(QPalette::WindowText);
    QImage image = Picture();
    const auto [x, y] = At(14000000, -20);
    EXPECT_TRUE(ColourNear(image, x, y, text));
    // The selected point (the first row, the peak) is magenta.
    const auto [px, py] = At(0, 0);
    // The current point may be painted in the mark's colour over the curve's own, so either colour
    // counts as drawn.
    EXPECT_TRUE(ColourNear(image, px, py, text) || ColourNear(image, px, py, QColor(255, 0, 255)));

    auto limit = std::make_shared<clsSpectralCurve>();
    limit->SetEntity(QStringLiteral("RFFundamentalCurve"));
    limit->Factor = 1.0;
    limit->Constant = 0.0;
    limit->SetOffsets(1, 0.0);
    limit->SetValues(1, -10.0);
    limit->SetOffsets(2, 10000000.0);
    limit->SetValues(2, -50.0);
    ed.SetCplCurve(limit);
    ed.DrawCurve();
    EXPECT_TRUE(ed.chkLogScale->isChecked()) << "limit curves are shown on the log scale";
    // The picture and the position are both taken again after the drawing: the limit has switched
    // the plot to the log scale, so places worked out before it no longer hold.
    image = Picture();
    const auto [lx, ly] = At(10000000, -50);
    EXPECT_TRUE(ColourNear(image, lx, ly, QColor(0, 0, 255)));
    // Scans the whole picture, since the test does not know where the converted curve falls and
    // its absence cannot be shown at a single place.
    const auto anyPixel = [](const QImage& picture, const QColor& colour) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (QColor(picture.pixel(x, y)) == colour)
                    return true;
        return false;
    };
    EXPECT_FALSE(anyPixel(image, QColor(0, 255, 0)));
    // A power-adjusted check shows the curve converted for the transmitter's power, in green.
    ed.SetComplianceCheckID(1738);
    ed.DrawCurve();
    EXPECT_TRUE(anyPixel(Picture(), QColor(0, 255, 0)));
    // Without a power row the converted curve is left out, and nothing fails.
    ed.SetLogicalRecordSqlKey(QStringLiteral("TxID = 999"));
    ed.DrawCurve();
    image = Picture();
    // Green must go while blue stays. Without the second check, a drawing that gave up halfway and
    // left out the limit too would pass.
    EXPECT_FALSE(anyPixel(image, QColor(0, 255, 0)));
    EXPECT_TRUE(anyPixel(image, QColor(0, 0, 255)));
    ed.SetCplCurves(nullptr);
    // The limit turned the log scale on, so taking the limits away has to turn it off again.
    EXPECT_FALSE(ed.chkLogScale->isChecked());
}

TEST_F(CurveEditorTest, PointsAreFoundUnderTheMouseAndRulersReadTheAxes)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    ASSERT_FALSE(ed.PlottedPoints().isEmpty());
    // A copy, so it stays usable after the click below, whatever that does to the editor's list.
    // Index 1 is the second plotted point, and it is the value FindPlottedPointAt must return.
    const ctlSpectralCurveEditor::PlottedPoint p = ed.PlottedPoints().at(1);
    struct Case {
        const char* name;
        double dx, dy;
        bool found;
    };
    for (const Case& c : {Case{"on it", 0, 0, true}, Case{"99 twips off", 99, -99, true},
                          Case{"100 twips off", 100, 0, false}, Case{"100 twips below", 0, 100, false}}) {
        SCOPED_TRACE(c.name);
        // The reach is just under 100 twips on each axis separately, a square and not a circle: 99
        // across and 99 up is about 140 twips away and still found, while 100 on one axis alone is
        // not.
        EXPECT_EQ(ed.FindPlottedPointAt(p.x + c.dx, p.y + c.dy) == 1, c.found);
    }
    // A click on a drawn point selects its row.
    ed.PlotMouseDown(Qt::LeftButton, QPointF(p.x, p.y));
    EXPECT_DOUBLE_EQ(ed.sutGain->Value(), CDbl(p.value));
    ed.SetShowRuler(true);
    const auto [x, y] = At(0, -40);
    // Moved 300 twips to the right of offset 0 so that the horizontal reading is not that of the
    // axis itself. The height is unchanged, so the level must read -40.
    ed.PlotMouseMove(Qt::NoButton, QPointF(x + 300, y));
    EXPECT_EQ(ed.RulerYText(), QStringLiteral("-40"));
    EXPECT_FALSE(ed.RulerXText().isEmpty());
}

TEST_F(CurveEditorTest, ReadOnlyCurvesShowWithoutEditing)
{
    editor = std::make_unique<ctlSpectralCurveEditor>();
    editor->SetReadOnly(true);
    // isVisible is false for any child of a window that is not shown, so without this call the
    // check on the Add button would pass for the wrong reason.
    editor->show();
    editor->SetDD_Dsp(dd.get());
    editor->SetEntity("Harmonic");
    editor->SetSqlKey("TxHarmonicCurveID = 1");
    const auto curve = TreeCurves::LoadSpectralCurve(*dd, data, "HarmonicCurve", "TxHarmonicCurveID = 1");
    editor->SetCurve(curve.get());
    editor->Setup();
    EXPECT_FALSE(editor->sutGain->isEnabled());
    EXPECT_FALSE(editor->cmdAddPoint->isVisible());
    EXPECT_GT(editor->picCurves->ItemCount(), 0);
}

TEST_F(CurveEditorTest, TheDescriptionTakesTheHostPanesColour)
{
    QWidget pane;
    QPalette colours = pane.palette();
    colours.setColor(QPalette::Window, QColor(0xE0, 0xF0, 0xD0));
    pane.setPalette(colours);
    // The pane owns this editor as its parent and deletes it on leaving the test; the fixture's
    // own editor stays empty. The pane has its palette before the editor is created.
    auto* ed = new ctlSpectralCurveEditor(&pane);
    pane.resize(PlotSurface::ToPixels(9195), PlotSurface::ToPixels(8670));
    pane.show();
    ed->SetDD_Dsp(dd.get());
    ed->SetEntity("RFFundamentalCurve");
    ed->SetSqlKey("TxFundamentalCurveID = 1");
    const auto curve = TreeCurves::LoadSpectralCurve(*dd, data, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ed->SetCurve(curve.get());
    ed->Setup();
    ed->resize(PlotSurface::ToPixels(9195), PlotSurface::ToPixels(8670));
    EXPECT_EQ(ed->txtDescription->palette().color(QPalette::Base), QColor(0xE0, 0xF0, 0xD0));
}

TEST_F(CurveEditorTest, AtALargeFontTheHalfBandwidthsWarningReadsWholeWithoutWideningTheEditor)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    ed.setFont(QFont(QStringLiteral("Arial"), 12));
    ASSERT_TRUE(ed.lblHalfBW->isVisible());
    // Qt sends no resize event when the size does not change. Going one pixel wider and back
    // therefore makes sure the layout runs at the requested width, even when the editor already
    // had it, and the event loop then delivers what was posted.
    const auto relayout = [&](int width) {
        ed.resize(width, ed.minimumSizeHint().height() + 100);
        ed.resize(width + 1, ed.height());
        ed.resize(width, ed.height());
        QApplication::processEvents();
    };
    const auto lines = [&] {
        // Measures the wrapped text at the label's present width, with a height limit far beyond
        // need, so the result is what the words require and not what the label was given.
        const QFontMetrics m(ed.lblHalfBW->font());
        return m.boundingRect(QRect(0, 0, ed.lblHalfBW->width(), 10000), Qt::TextWordWrap, ed.lblHalfBW->text());
    };
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "with the mouse" : "without the mouse");
        ed.SetUseMouse(mouse);
        // The least width is that of the other columns.
        relayout(ed.width());
        // The least width is taken with the warning shown and compared with the one found while it
        // is hidden. If they are equal, the text wraps to fit the other columns and does not widen
        // the editor at a large font.
        const int least = ed.minimumSizeHint().width();
        ed.lblHalfBW->hide();
        relayout(ed.width());
        EXPECT_EQ(ed.minimumSizeHint().width(), least);
        ed.lblHalfBW->show();
        // At it, and a little wider, the warning's lines fit its place, which covers no control.
        for (const int width : {least, least + 60}) {
            relayout(width);
            const QRect place = ed.lblHalfBW->geometry();
            EXPECT_GE(place.width(), lines().width()) << width;
            EXPECT_GE(place.height(), lines().height()) << width;
            EXPECT_TRUE(ed.rect().contains(place)) << width;
            for (QWidget* other : {static_cast<QWidget*>(ed.sutFreqOffset), static_cast<QWidget*>(ed.sutGain),
                                   static_cast<QWidget*>(ed.chkBothXY), static_cast<QWidget*>(ed.cmdAddPoint),
                                   static_cast<QWidget*>(ed.cmdDeletePoint), static_cast<QWidget*>(ed.grdPoints)}) {
                // Hidden controls keep an old geometry that nothing occupies, so they are not
                // compared. This matters for the check box that comes with mouse entry.
                if (other->isVisible()) {
                    EXPECT_FALSE(place.intersects(other->geometry())) << width << " " << other->metaObject()->className();
                }
            }
        }
    }
    // With room beside the offset box it stands there on one line.
    ed.SetUseMouse(false);
    relayout(PlotSurface::ToPixels(20000));
    // QRect::right() is the last pixel inside the box, one less than x plus width, so 1 is added
    // before the gap of 50 twips.
    EXPECT_EQ(ed.lblHalfBW->x(), ed.sutFreqOffset->geometry().right() + 1 + PlotSurface::ToPixels(50));
    EXPECT_FALSE(ed.lblHalfBW->wordWrap());
}

TEST_F(CurveEditorTest, TheScaleBoxStandsFiftyAboveItsCaptionAtThePlotsFoot)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    // One pixel of rounding either way.
    const double pixel = PlotSurface::ToTwips(1) + 1;
    for (const int points : {9, 12}) {
        SCOPED_TRACE(points);
        ed.setFont(QFont(QStringLiteral("Arial"), points));
        // The size ends as it began, but the two changes make the editor lay itself out again with
        // the new font.
        ed.resize(ed.width() + 1, ed.height());
        ed.resize(ed.width() - 1, ed.height());
        const QRectF plot = PlotSurface::GeometryTwips(ed.picCurves);
        const QRectF caption = PlotSurface::GeometryTwips(ed.lblScale);
        const QRectF box = PlotSurface::GeometryTwips(ed.sutScale);
        EXPECT_NEAR(caption.left(), 50, pixel);
        // Measured up from the plot's foot: with a plot 4000 high and a box 300 high, the caption
        // starts at 3650 and the box at 3600, which leaves the box's lower edge 100 above the
        // foot.
        EXPECT_NEAR(caption.top(), plot.height() - box.height() - 50, pixel);
        EXPECT_NEAR(box.top(), caption.top() - 50, pixel);
        EXPECT_NEAR(box.left(), caption.right() + 50, pixel);
    }
}

// The editor's colours read the Fk item and are written to every item that has them.
TEST_F(CurveEditorTest, ColoursReachEveryItemThatHasThem)
{
    ctlSpectralCurveEditor& ed = OpenFundamental();
    EXPECT_EQ(ed.UnmodifiedColor(), 0x80000008u);
    EXPECT_EQ(ed.ModifiedValidColor(), 0xFF0000u);
    // Three different values, so that a colour written to the wrong property shows up.
    ed.SetUnmodifiedColor(0x112233);
    ed.SetModifiedValidColor(0x445566);
    ed.SetInvalidColor(0x778899);
    EXPECT_EQ(ed.UnmodifiedColor(), 0x112233u);
    EXPECT_EQ(ed.ModifiedValidColor(), 0x445566u);
    EXPECT_EQ(ed.InvalidColor(), 0x778899u);
    for (QWidget* item : std::initializer_list<QWidget*>{ed.sutFreqConstant, ed.sutFreqOffset, ed.sutGain, ed.sutScale,
                                                        ed.gtbFreqFactor, ed.fplMsrCalc, ed.fplHarmonicNum}) {
        SCOPED_TRACE(item->metaObject()->className());
        // Read by property name because the items share no common class here. An item without the
        // property would give an invalid variant, hence 0, and fail.
        EXPECT_EQ(item->property("UnmodifiedColor").toUInt(), 0x112233u);
        EXPECT_EQ(item->property("ModifiedValidColor").toUInt(), 0x445566u);
        EXPECT_EQ(item->property("InvalidColor").toUInt(), 0x778899u);
    }
}

// The grid's current point is the one the items show and the plot marks, whichever way the user
// moves in the grid: a click (which gives the keys to the first item to fill), the arrow keys in
// the grid (sent to the widget that has the focus, as the keyboard sends them), Tab (which leaves
// the grid and so keeps the point). Delete Point and a typed level then act on that point and no other.
TEST_F(CurveEditorTest, TheItemsAndThePlotsMarkFollowTheGridsCurrentPointOnEveryRoad)
{
    // The mark is a magenta ring round the point.
    const auto marked = [](const QImage& image, double xTwips, double yTwips) {
        // Reaches six pixels each way, wider than ColourNear, because the ring stands round the
        // point and need not touch its centre.
        const int cx = PlotSurface::ToPixels(xTwips), cy = PlotSurface::ToPixels(yTwips);
        for (int y = cy - 6; y <= cy + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x)
                if (image.valid(x, y) && QColor(image.pixel(x, y)) == QColor(255, 0, 255))
                    return true;
        return false;
    };
    struct Case {
        const char* road;
        QList<Qt::Key> keys;
        int row;  // the data row (1 the first) that ends current
    };
    // Every road starts from a click on row 2 of a grid with four points, so Down twice ends on
    // the last row and Up on the peak. Tab and Shift+Tab leave the grid, so row 2 stays current.
    const Case cases[] = {
        {"a click", {}, 2},
        {"Tab twice", {Qt::Key_Tab, Qt::Key_Tab}, 2},
        {"Down", {Qt::Key_Down}, 3},
        {"Down twice", {Qt::Key_Down, Qt::Key_Down}, 4},
        {"Up", {Qt::Key_Up}, 1},
        {"Shift+Tab twice", {Qt::Key_Backtab, Qt::Key_Backtab}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        ctlSpectralCurveEditor& ed = OpenFundamental();
        ed.activateWindow();
        // Qt reports a focus widget only for an active window, and the keys below are sent to that
        // widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
        FlexGrid* grid = ed.grdPoints;
        // Taken before anything is edited or deleted, as the list that the deletion at the end is
        // compared with.
        const QStringList offsets = Column(0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(2 - grid->FixedRows(), 2)).center());
        ASSERT_EQ(grid->Row(), 2);
        {
            // The focus sits in a box inside the units item, so the items are asked whether they
            // contain it.
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && (ed.gtbFreqFactor->isAncestorOf(focus) || ed.sutFreqOffset->isAncestorOf(focus)
                                  || ed.sutGain->isAncestorOf(focus)))
                << "the click gives the keys to the point's items";
        }
        // The arrow keys are the grid's: the user comes back to it.
        if (c.keys.contains(Qt::Key_Down) || c.keys.contains(Qt::Key_Up))
            grid->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : c.keys) {
            // Looked up again for each key, because a Tab has just moved the focus and the next
            // one must start from there.
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
        ASSERT_EQ(grid->Row(), c.row);
        const double offset = grid->TextMatrix(c.row, 0).toDouble();
        const double level = grid->TextMatrix(c.row, 1).toDouble();
        EXPECT_DOUBLE_EQ(ed.sutFreqOffset->Value(), offset);
        EXPECT_DOUBLE_EQ(ed.sutGain->Value(), level);
        const QImage picture = Picture();
        const auto [x, y] = At(offset, level);
        EXPECT_TRUE(marked(picture, x, y)) << "the current point is marked";
        if (c.row != 2) {
            // Row 2 was marked by the click. Finding no ring there after the move shows that the
            // mark has moved and not been doubled.
            const auto [cx, cy] = At(grid->TextMatrix(2, 0).toDouble(), grid->TextMatrix(2, 1).toDouble());
            EXPECT_FALSE(marked(picture, cx, cy)) << "the point clicked before is no longer marked";
        }

        // A level typed goes into the point shown, and only into it.
        const QStringList levels = Column(1);
        Type(ed.sutGain, QStringLiteral("-25"));
        QStringList expected = levels;
        // The list has no header entry: with row 3 current, entry 2 changes. Comparing the whole
        // column also catches a level written to a neighbouring point.
        expected[c.row - 1] = QStringLiteral("-25");
        EXPECT_EQ(Column(1), expected);

        // Delete Point removes the point shown.
        if (ed.cmdDeletePoint->isEnabled()) {
            QTest::mouseClick(ed.cmdDeletePoint, Qt::LeftButton);
            QStringList left = offsets;
            left.removeAt(c.row - 1);
            EXPECT_EQ(Column(0), left);
            // After a deletion another row becomes current, and the items must show that row and
            // not the values of the point just removed.
            EXPECT_DOUBLE_EQ(ed.sutFreqOffset->Value(), grid->TextMatrix(grid->Row(), 0).toDouble());
            EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(grid->Row() - grid->FixedRows(), 2)))
                << "the grid highlights the point left current";
        } else {
            // Of the roads above, Up is the one that ends on the point at offset 0, where Delete
            // is disabled.
            EXPECT_DOUBLE_EQ(offset, 0) << "only the peak point may not be deleted";
        }
    }
}
