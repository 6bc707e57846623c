// The model window on the demo data: the models offered, the inputs prefilled from the record,
// "Calculate", the outputs in their units and what the openers get back.
#include "../ModelTestSupport.h"

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "platform/canvas/PlotSurface.h"
#include "dictionary/ModelWindowSeam.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "PressEscape.h"
#include "models/ui/ModelWindows.h"
#include "models/ui/frmModel.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsAccessRights.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/modKavloUtilitiesDetail.h"
#include "editors/ui/DictionaryEditorWindows.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class ModelWindowTest : public ModelDemoTest {
protected:
    // The record tree's editor of the demo receiver's sensitivity row 3, its model button pressed
    // on the Sensitivity item.
    void PressSensitivityModelButton(frmRecordEditor& form, const RecordsetPtr& row, clsAccessRights& rights)
    {
        form.SetDD_Dsp(dd_.get());
        form.SetAccessRights(&rights);
        form.SetEntity("Sensitivity");
        form.SetSqlKey("SensID = 3");
        form.SetDataRecord(row);
        form.SetDataRecordTableName("Sensitivity");
        form.SetSupportClassification(false);
        form.Editor()->SetSupportModels(true);   // as the record tree's editor has it
        form.Setup();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ctlRecordEditor* editor = form.Editor();
        const int at = editor->RowOfField("Sensitivity");
        ASSERT_GT(at, 0);
        editor->Grid()->Select(at, 2);
        editor->SetGridRow(at);
        ASSERT_TRUE(editor->ModelButton()->isVisible());
        editor->ModelButton()->click();
    }
    // A space-to-Earth limit for the demo satellite's band: X the elevation in degrees, Y dBW/m²
    // in 4 kHz.
    void AddFluxDensityLimit()
    {
        data_->Execute("insert into StdCurve (StdCurveID, Name, Entities) values (30, 'C band flux density limit', "
                       "'PowerFluxDensityCurve')");
        int segment = 300;
        for (const char* range : {"'0', '<=', 'Fd', '<', '5', 'dB', '<=', '-152'",
                                  "'5', '<=', 'Fd', '<', '25', 'dB', '<=', '-147'",
                                  "'25', '<=', 'Fd', '<=', '90', 'dB', '<=', '-142'"})
            data_->Execute(QStringLiteral("insert into StdCurveSegment (StdCurveSegmentID, StdCurveID, XLow, XLowOp, "
                                          "XVariable, XHighOp, XHigh, YVariable, YOp, Y, Severity) values (%1, 30, %2, "
                                          "'FAILURE')")
                               .arg(++segment)
                               .arg(QLatin1String(range)));
        data_->Execute("insert into StdCurveCriteria (StdCurveCriteriaID, StdCurveID, Criteria1, Criteria2, Criteria3, "
                       "Criteria4) values (30, 30, '3400000000', '4200000001', 'Earth Station', 'S-E')");
    }
    RecordsetPtr Row(const QString& sql)
    {
        RecordsetPtr rs = data_->Execute(sql);
        EXPECT_FALSE(rs->IsEOF()) << sql.toStdString();
        return rs;
    }
    static QStringList Column(const FlexGrid* grid, int col)
    {
        QStringList texts;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            texts << grid->TextMatrix(r, col);
        return texts;
    }
    static QString OutputValue(const FlexGrid* grid, const QString& item)
    {
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == item)
                return grid->TextMatrix(r, 1) + u' ' + grid->TextMatrix(r, 2);
        return QStringLiteral("<no row ") + item + u'>';
    }
    // The message boxes shown (a units control's beep is no message).
    QStringList Messages() const
    {
        QStringList texts;
        for (const DialogRecord& r : dialogs_.Shown())
            if (r.kind == QLatin1String("MsgBox"))
                texts << r.text;
        return texts;
    }
    static void SetInput(frmModel& w, const char* field, const Variant& v)
    {
        w.InputsEditor()->DataRecord()->Fields(QString::fromLatin1(field)).SetValue(v);
    }
    using Inputs = std::vector<std::pair<const char*, Variant>>;
    // Chooses the model and gives its inputs the values, as the record would store them.
    static void Choose(frmModel& w, const char* model, const Inputs& inputs)
    {
        w.ModelPickList()->setValue(QString::fromLatin1(model));
        w.ChooseModel();
        for (const auto& [field, value] : inputs)
            SetInput(w, field, value);
    }
    // A shown output ("2.852 kHz") in hertz, dBm, dB or metres; NaN when it is no number.
    static double ShownNumber(const QString& shown)
    {
        static const QHash<QString, double> scale{{"Hz", 1},   {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}, {"dBm", 1},
                                                  {"dB", 1},   {"m", 1},     {"km", 1e3}};
        bool ok = false;
        const double number = shown.section(u' ', 0, 0).toDouble(&ok);
        const QString units = shown.section(u' ', 1);
        return ok && scale.contains(units) ? number * scale.value(units) : std::nan("");
    }
    // Types into the box of an input as the user does, and leaves it.
    static void TypeInput(frmModel& w, const QString& field, const QString& text)
    {
        ctlRecordEditor* editor = w.InputsEditor();
        const int row = editor->RowOfField(field);
        ASSERT_GT(row, 0) << field.toStdString();
        editor->Grid()->Select(row, 2);
        editor->SetGridRow(row);
        auto* units = qobject_cast<StdUnits2*>(editor->CurrentDataControl());
        ASSERT_TRUE(units && units->ValueBox()->isVisible()) << field.toStdString();
        units->ValueBox()->setFocus();
        units->ValueBox()->selectAll();
        QTest::keyClick(units->ValueBox(), Qt::Key_Delete);
        QTest::keyClicks(units->ValueBox(), text);
    }
    // The window as Tools, Models... opens it: every model, no record, view only.
    static void OpenAsTheToolsMenu(frmModel& w, clsDD_Dsp* dd)
    {
        w.SetDD_Dsp(dd);
        w.SetReadOnly(true);
        w.Setup();
    }
    // The flux density model of the demo satellite's coupling, view only.
    static void OpenFluxDensity(frmModel& w, clsDD_Dsp* dd)
    {
        w.SetDD_Dsp(dd);
        w.SetTableName("Couplings");
        w.SetEntity("PowerFluxDensityCurve");
        w.SetSqlKey("CouplingID = 14");
        w.SetReadOnly(true);
        w.Setup();
    }
};

}  // namespace

TEST_F(ModelWindowTest, ToolsMenuOffersEveryModelAndComputesWithoutARecord)
{
    frmModel w;
    w.SetDD_Dsp(dd_.get());
    w.SetReadOnly(true);
    w.Setup();
    EXPECT_FALSE(w.Canceled());
    EXPECT_EQ(w.ModelPickList()->ListXlat().split(u'|').size(), 16);
    EXPECT_TRUE(w.ModelPickList()->isEnabled());
    EXPECT_FALSE(w.OkButton()->isVisibleTo(&w));
    EXPECT_EQ(w.CancelButton()->text(), "Close");

    w.ModelPickList()->setValue(QStringLiteral("MSK"));
    w.ChooseModel();
    SetInput(w, "DigBitRate", 9600.0);
    w.Calculate();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    EXPECT_EQ(w.Outputs()->TextMatrix(0, 0), "Item");
    EXPECT_EQ(Column(w.Outputs(), 0).value(0), "-3 dB Bandwidth");
    EXPECT_TRUE(OutputValue(w.Outputs(), "-3 dB Bandwidth").contains("kHz")) << OutputValue(w.Outputs(), "-3 dB Bandwidth").toStdString();
    EXPECT_TRUE(w.CurveDisplay()->isVisibleTo(&w));
    ASSERT_TRUE(w.CalculatedCurve());
    EXPECT_EQ(CStr(w.CalculatedCurve()->MsrCalc), "C");
    EXPECT_TRUE(w.CalculateButton()->isEnabled());
}

TEST_F(ModelWindowTest, AtATwelvePointFontTheCurveOfAModelKeepsRoomForItsAxisAndScale)
{
    // The screen font the preferences keep, and a size left smaller than the curve needs.
    IniFile ini;
    ini.SectionName("GeneralScreen");
    ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                  "StrikeThrough:False,Underline:False");
    ini.SectionName("FormSizes");
    ini.WriteString("frmModelHeight", " 6000");
    frmModel w;
    w.SetDD_Dsp(dd_.get());
    w.SetReadOnly(true);
    w.Setup();
    // Chosen before the window shows, as the Tools menu opens it.
    w.ModelPickList()->setValue(QStringLiteral("AM"));
    w.ChooseModel();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    ctlCurveDisplay* display = w.CurveDisplay();
    ASSERT_TRUE(display->isVisible());
    EXPECT_GE(display->height(), display->minimumSizeHint().height());
    EXPECT_GE(display->width(), display->minimumSizeHint().width());
    // The vertical axis a readable length (in twips) above the axis captions and the scale row,
    // and the tick labels drawn on the axes as they are now.
    EXPECT_GE(display->PlotAxes().vy2 - display->PlotAxes().vy1, 1500);
    const auto texts = display->picCurves->Texts();
    ASSERT_FALSE(texts.empty());
    const double axis = display->PlotAxes().hy;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [axis](const auto& t) { return t.y >= axis && t.y <= axis + 400; }))
        << "no frequency under the axis at " << axis;
    // Made as small as it lets its user make it, the curve still has its room.
    w.resize(1, 1);
    QApplication::processEvents();
    EXPECT_GE(display->height(), display->minimumSizeHint().height());
    EXPECT_GE(display->width(), display->minimumSizeHint().width());
    EXPECT_GE(display->PlotAxes().vy2 - display->PlotAxes().vy1, 1500);
}

TEST_F(ModelWindowTest, TheInputsEditorHasTheUsersRightsAndAnInputWithWriteRolesStaysOpen)
{
    // The bit rate of MSK carries a write role; the inputs editor disables nothing by its items,
    // so the input stays open to a user with and without the role.
    dd_->Connection()->Execute(
        "update DD_Dsp_Item set WriteAccess = 'Certifier' where exists (select * from DD_Dsp_ModelInput m where "
        "m.ModelName = 'MSK' and m.ModelInputField = 'DigBitRate' and m.ModelInputEntity = DD_Dsp_Item.ParentEntity and "
        "m.ModelInputField = DD_Dsp_Item.FieldName)");
    auto dd = std::make_unique<clsDD_Dsp>();
    ASSERT_TRUE(dd->SetConnection(data_));
    for (const bool certifier : {true, false}) {
        SCOPED_TRACE(certifier);
        clsAccessRights rights;
        if (certifier)
            rights.AddAccessRight(clsAccessRights::Certifier());
        dd->SetAccessRights(&rights);
        frmModel w;
        w.SetDD_Dsp(dd.get());
        w.Setup();
        w.show();
        Choose(w, "MSK", {});
        ctlRecordEditor* editor = w.InputsEditor();
        EXPECT_EQ(editor->AccessRights(), &rights);
        const int row = editor->RowOfField("DigBitRate");
        ASSERT_GT(row, 0);
        editor->Grid()->Select(row, 2);
        editor->SetGridRow(row);
        auto* units = qobject_cast<StdUnits2*>(editor->CurrentDataControl());
        ASSERT_NE(units, nullptr);
        EXPECT_TRUE(units->ValueBox()->isVisible() && !units->ValueBox()->isReadOnly() && units->isEnabled());
        dd->SetAccessRights(nullptr);
    }
}

TEST_F(ModelWindowTest, InputsAreCheckedBeforeAModelRuns)
{
    frmModel w;
    w.SetDD_Dsp(dd_.get());
    w.SetReadOnly(true);
    w.Setup();
    struct Case {
        const char* model;
        std::vector<std::pair<const char*, Variant>> inputs;
        const char* message;
    };
    const Case cases[] = {
        {"MSK", {}, " is required."},
        {"MPSK", {{"DigBitRate", 1000.0}, {"NumDigStates", 1.0}}, " is invalid.\r\n\r\nThe number of states must be greater than 1."},
        {"QAM", {{"DigBitRate", 1000.0}, {"NumDigStates", 0.0}}, " is invalid.\r\n\r\nThe number of states must be greater than 1."},
        // The noise figure is stored as a power ratio: 1 is 0 dB.
        {"RxSensitivityTerrestrial", {{"NecessaryBW", 25000.0}, {"SignalToNoise", 10.0}, {"NoiseFigure", 1.0}},
         " is invalid.\r\n\r\nThe noise figure must be greater than 0 dB."},
        {"RadiationHazard", {{"Power", 10.0}, {"LowFreq", 1e9}, {"AntMainBeamGain", "x"}}, " is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Choose(w, c.model, c.inputs);
        dialogs_.ClearShown();
        w.Calculate();
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages().first().contains(QString::fromLatin1(c.message))) << Messages().first().toStdString();
        EXPECT_TRUE(w.CalculateButton()->isEnabled());
        EXPECT_TRUE(IsNull(w.CalculatedValue()));
    }
}

TEST_F(ModelWindowTest, EveryModelGivesTheFiguresOfItsFormula)
{
    // Inputs as the record stores them (a noise figure and gains as power ratios, pulse times in
    // seconds); each figure worked out by hand from the model's formula, in Hz, dBm, dB or m, and
    // checked as the window shows it (rounded to the display's digits).
    struct Shown { const char* item; double value; double tolerance; };
    struct Case {
        const char* model;
        const char* entity;
        std::vector<std::pair<const char*, Variant>> inputs;
        std::vector<Shown> shown;
        double calculated;   // the value handed back in the item's stored units; NaN: not checked
    };
    const double unchecked = std::nan("");
    const Case cases[] = {
        // Mask 19 log10 f - 46.5 dB: 0.565 dB at 300 Hz, 8.659 dB at 800 Hz; one-sided 3 dB point.
        {"AM", "Emission Designator", {{"SideBand", "Double"}},
         {{"-3 dB Bandwidth", 450.41, 2e-3}, {"Necessary Bandwidth", 6000, 1e-9}}, 6000},
        // 0.5 (sin x / x)^2 falls 3 dB at x = 1.39156: 0.886 Rb.
        {"ASK", "Emission Designator", {{"DigBitRate", 1000.0}}, {{"-3 dB Bandwidth", 885.89, 5e-3}}, unchecked},
        // m = 2D/B = 1: Bn = B + 2.4 D = 1200 + 2.4 x 600.
        {"Binary FSK", "Emission Designator",
         {{"DigBitRate", 1200.0}, {"PeakFreqDeviationIndex", 1.0}, {"DeviationFactor", 600.0}},
         {{"Necessary Bandwidth", 2640, 1e-9}}, 2640},
        // Above Rb the level is -20 log10(f / Rb): 3 dB between 1000 Hz (0 dB) and 1500 Hz
        // (3.5218 dB), 20, 40 and 60 dB at 10, 100 and 1000 Rb.
        {"BPSK", "Emission Designator", {{"DigBitRate", 1000.0}},
         {{"-3 dB Bandwidth", 2851.83, 1e-3}, {"-20 dB Bandwidth", 20000, 1e-3}, {"-40 dB Bandwidth", 200000, 1e-3},
          {"-60 dB Bandwidth", 2e6, 1e-3}},
         unchecked},
        // M = 2, h = 2 fd Ts = 0.5: the density at one symbol rate is 23.522 dB down, so 3 and 20 dB
        // lie on the first step: 2 x 1000 x 3 / 23.522 and 2 x 1000 x 20 / 23.522.
        {"CPFSK", "Emission Designator", {{"DigBitRate", 1000.0}, {"NumDigStates", 2.0}, {"DigPeakDev", 250.0}},
         {{"-3 dB Bandwidth", 255.08, 2e-3}, {"-20 dB Bandwidth", 1700.55, 2e-3}}, unchecked},
        // Samples 50 Hz apart, levels 0, -2.253, -9.012, -20.282, -36.070, (250 Hz held), -81.242 dB.
        {"GMSK", "", {{"DigBitRate", 1000.0}, {"GaussianFilterWidth", 50.0}},
         {{"-3 dB Bandwidth", 111.05, 2e-3}, {"-20 dB Bandwidth", 297.49, 2e-3}, {"-40 dB Bandwidth", 508.70, 2e-3},
          {"-60 dB Bandwidth", 552.97, 2e-3}},
         unchecked},
        // Ts = 2 / Rb; (sin x / x)^2 3 dB at x = 1.39156: 442.9 Hz; 19.3 Rb / log2 M = 9650 Hz.
        {"MPSK", "Emission Designator", {{"DigBitRate", 1000.0}, {"NumDigStates", 4.0}},
         {{"-3 dB Bandwidth", 442.95, 1e-2}, {"Necessary Bandwidth", 9650, 1e-9}}, 9650},
        // [cos(2 pi f / Rb) / (1 - (4 f / Rb)^2)]^2 = 1/2 at f = 0.2972 Rb; 1.18 Rb.
        {"MSK", "Emission Designator", {{"DigBitRate", 1000.0}},
         {{"-3 dB Bandwidth", 594.48, 5e-3}, {"Necessary Bandwidth", 1180, 1e-9}}, 1180},
        // The model's own example: h = 0.7, 99 % of the power within 1400 Hz.
        {"PCM", "Emission Designator", {{"DigBitRate", 1000.0}, {"DigPeakDev", 350.0}},
         {{"Necessary Bandwidth", 1400, 1e-9}}, 1400},
        {"QAM", "Emission Designator", {{"DigBitRate", 1000.0}, {"NumDigStates", 4.0}},
         {{"Necessary Bandwidth", 9650, 1e-9}}, 9650},
        // t = 1 us, tr = tf = 0.1 us: tw = 1.1, te = 0.1, breakpoint -20.83 dB; A20 = 1 / (pi tw),
        // A40 = 1 / (pi sqrt(te tw)) in MHz; Bn = min(1.79 / sqrt(t tr), 6.36 / t) = 5.6605 MHz.
        {"Mason", "Emission Designator",
         {{"PulseWidth", 1e-6}, {"PulseRiseTime", 1e-7}, {"PulseFallTime", 0.0}, {"PulseCompRatio", 0.0}, {"RadarType", 1.0}},
         {{"-3 dB Bandwidth", 0.8175e6, 2e-3}, {"-20 dB Bandwidth", 5.78746e6, 2e-3}, {"-40 dB Bandwidth", 19.1948e6, 2e-3},
          {"-60 dB Bandwidth", 60.6994e6, 2e-3}, {"Necessary Bandwidth", 5.66048e6, 2e-3}},
         5.66048e6},
        // 10 log10(25000) + 10 log10(10^0.8 - 1) - 174 + 10 = -112.77 dBm; the noise figure of 8 dB
        // is stored as the ratio 6.3096.
        {"RxSensitivityTerrestrial", "Sensitivity",
         {{"NecessaryBW", 25000.0}, {"SignalToNoise", 10.0}, {"NoiseFigure", std::pow(10, 0.8)}},
         {{"Sensitivity", -112.77, 1e-3}}, -112.8},
        {"RxSensitivityTerrestrial", "Sensitivity",
         {{"NecessaryBW", 3000.0}, {"SignalToNoise", 10.0}, {"NoiseFigure", std::pow(10, 0.3)}},
         {{"Sensitivity", -129.25, 1e-3}}, -129.2},
        // 10 log10(25000) + 10 log10(290) - 198.6 + 10 = -120.00 dBm.
        {"RxSensitivitySpace", "Sensitivity", {{"NecessaryBW", 25000.0}, {"SignalToNoise", 10.0}, {"NoiseTemp", 290.0}},
         {{"Sensitivity", -120.0, 1e-3}}, -120.0},
        // 4 IF = 42.8 MHz between the 3 and 20 dB widths: Int(20 - 17 log(60/42.8) / log(60/20) + 0.5).
        {"ImageRejection", "Receiver",
         {{"IfFrequency", 10.7e6}, {"Bandwidth3dB", 20e6}, {"Bandwidth20dB", 60e6}, {"Bandwidth60dB", 100e6}},
         {{"Image Rejection", 15, 1e-9}}, 15},
        // 100 W at 1 GHz into a gain of 100 (20 dBi): aperture 13021.8 cm2, 30.72 mW/cm2 at it,
        // Rn 217.0 cm; 3.804 m to 10 mW/cm2 and 6.588 m to 1000/300 mW/cm2.
        {"RadiationHazard", "", {{"Power", 100.0}, {"LowFreq", 1e9}, {"AntMainBeamGain", 100.0}},
         {{"Distance to 10 mW/cm² (29 CFR 1910.97)", 3.8038, 2e-3}, {"Distance to ANSI C95.1 limit", 6.5883, 2e-3}},
         unchecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        frmModel w;
        w.SetDD_Dsp(dd_.get());
        w.SetEntity(QString::fromLatin1(c.entity));
        w.Setup();
        ASSERT_FALSE(w.Canceled());
        Choose(w, c.model, c.inputs);
        dialogs_.ClearShown();
        w.Calculate();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
        for (const Shown& o : c.shown) {
            SCOPED_TRACE(o.item);
            const QString shown = OutputValue(w.Outputs(), QString::fromUtf8(o.item));
            EXPECT_NEAR(ShownNumber(shown), o.value, std::max(std::fabs(o.value) * o.tolerance, 1e-9)) << shown.toStdString();
        }
        if (!std::isnan(c.calculated)) {
            EXPECT_NEAR(CDbl(w.CalculatedValue()), c.calculated, std::fabs(c.calculated) * 1e-3);
        }
    }
}

TEST_F(ModelWindowTest, ATextItsBoxRefusesStopsTheCalculation)
{
    // The inputs hold good values; the user then types over one of them. The model must not run
    // on the value that was there before.
    struct Case { const char* model; const char* field; const char* typed; const char* message; };
    const Case cases[] = {
        {"RxSensitivityTerrestrial", "NecessaryBW", "wide", "Necessary Bandwidth is invalid.\r\n\r\n\"wide\" is not a valid value."},
        // An optional value cleared is no value at all; a required one cannot be cleared.
        {"RxSensitivityTerrestrial", "NecessaryBW", "", "Necessary Bandwidth is required."},
        {"RadiationHazard", "Power", "", "Power is invalid.\r\n\r\nThe value may not be blank."},
    };
    const Inputs good[] = {{{"NecessaryBW", 25000.0}, {"SignalToNoise", 10.0}, {"NoiseFigure", 6.31}},
                           {{"Power", 100.0}, {"LowFreq", 1e9}, {"AntMainBeamGain", 100.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.field + " '" + c.typed + "'");
        frmModel w;
        w.SetDD_Dsp(dd_.get());
        w.Setup();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        Choose(w, c.model, good[QByteArray(c.model) == "RadiationHazard"]);
        w.InputsEditor()->ShowRecord();
        TypeInput(w, QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        dialogs_.ClearShown();
        w.CalculateButton()->setFocus();
        w.Calculate();
        ASSERT_EQ(Messages().size(), 1) << Column(w.Outputs(), 1).join("|").toStdString();
        EXPECT_EQ(Messages().first(), QString::fromLatin1(c.message));
        EXPECT_TRUE(Column(w.Outputs(), 1).join("").isEmpty()) << Column(w.Outputs(), 1).join("|").toStdString();
        EXPECT_TRUE(IsNull(w.CalculatedValue()));
        // A refused text is back in its box, to be corrected.
        if (Messages().first().contains("invalid")) {
            auto* units = qobject_cast<StdUnits2*>(w.InputsEditor()->CurrentDataControl());
            ASSERT_TRUE(units);
            EXPECT_EQ(units->ValueBox()->text(), QString::fromLatin1(c.typed));
        }
    }
}

TEST_F(ModelWindowTest, ModulationOfTheRecordPrefillsTheModelAndGivesTheNecessaryBandwidth)
{
    RecordsetPtr row = Row("select * from TxEmDes where EmDes = '8K10F1E'");
    frmModel w;
    w.SetDD_Dsp(dd_.get());
    w.SetTableName("TxEmDes");
    w.SetEntity("Emission Designator");
    w.SetDataRecord(row);
    w.Setup();
    ASSERT_FALSE(w.Canceled());
    EXPECT_TRUE(w.OkButton()->isVisibleTo(&w));
    const QStringList offered = w.ModelPickList()->ListXlat().split(u'|');
    EXPECT_TRUE(offered.contains("MPSK"));
    EXPECT_FALSE(offered.contains("RadiationHazard"));
    w.ModelPickList()->setValue(QStringLiteral("MPSK"));
    w.ChooseModel();
    RecordsetPtr inputs = w.InputsEditor()->DataRecord();
    EXPECT_EQ(CDbl(inputs->Fields("DigBitRate").Value()), 9600);
    EXPECT_EQ(CDbl(inputs->Fields("NumDigStates").Value()), 4);
    w.Calculate();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    EXPECT_NEAR(CDbl(w.CalculatedValue()), 19.3 * 9600 / 2, 19.3 * 9600 / 2 * 1e-3);

    // Another model choice forgets the value.
    w.ModelPickList()->setValue(QStringLiteral("MSK"));
    w.ChooseModel();
    EXPECT_TRUE(IsNull(w.CalculatedValue()));
}

TEST_F(ModelWindowTest, RadiationHazardFromTheApprovalPrefillsTheWorstModeViewOnly)
{
    frmModel w;
    w.SetDD_Dsp(dd_.get());
    w.SetSqlKey("CertificationID = 2");
    w.SetDesiredModelName("RadiationHazard");
    w.SetCertify(false);
    w.Setup();
    ASSERT_FALSE(w.Canceled());
    EXPECT_FALSE(w.ModelPickList()->isEnabled());
    EXPECT_FALSE(w.OkButton()->isVisibleTo(&w));
    RecordsetPtr inputs = w.InputsEditor()->DataRecord();
    EXPECT_NEAR(CDbl(inputs->Fields("Power").Value()), 1300, 1e-9);
    EXPECT_EQ(CDbl(inputs->Fields("LowFreq").Value()), 2.8e9);
    w.Calculate();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    const QString assessment = OutputValue(w.Outputs(), "Assessment");
    EXPECT_TRUE(assessment.startsWith("The subject system is expected to produce power densities in excess of both"))
        << assessment.toStdString();
    EXPECT_FALSE(assessment.contains(u'%'));
}

// The item names keep the width of their texts, as the units do, and the value column takes what
// is left of the grid; in the layout of one column per output too, as the flux density's.
TEST_F(ModelWindowTest, TheOutputsNamesAndUnitsKeepTheirWidthAndTheValuesTakeTheRest)
{
    struct Case {
        const char* layout;
        std::function<void(frmModel&)> open;
    } cases[] = {
        {"Rows",
         [this](frmModel& w) {
             w.SetDD_Dsp(dd_.get());
             w.SetSqlKey("CertificationID = 2");
             w.SetDesiredModelName("RadiationHazard");
             w.SetCertify(false);
             w.Setup();
         }},
        {"Cols",
         [this](frmModel& w) {
             AddFluxDensityLimit();
             OpenFluxDensity(w, dd_.get());
             SetInput(w, "ReferenceBandwidth", 4000.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        frmModel w;
        c.open(w);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.Calculate();
        QApplication::processEvents();
        ASSERT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
        FlexGrid* g = w.Outputs();
        EXPECT_EQ(g->property("Tag").toString(), QLatin1String(c.layout));
        ASSERT_EQ(g->Cols(), 3);
        const int shown[] = {g->ColWidth(0), g->ColWidth(1), g->ColWidth(2)};
        g->AutoSize(0, 2);
        EXPECT_EQ(shown[0], g->ColWidth(0));
        EXPECT_EQ(shown[2], g->ColWidth(2));
        const int dpi = std::max(w.logicalDpiX(), 1);
        const int inner = (g->width() - 2 * g->frameWidth()) * 1440 / dpi;
        const int scroll = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 1440 / dpi;
        // Widths are held in whole pixels.
        EXPECT_NEAR(shown[1], std::max(0, inner - shown[0] - shown[2] - 4 * g->GridLineWidth() - scroll), 15);
    }
}

TEST_F(ModelWindowTest, FluxDensityOfTheDemoSatelliteShowsBothCurves)
{
    AddFluxDensityLimit();
    frmModel w;
    OpenFluxDensity(w, dd_.get());
    ASSERT_FALSE(w.Canceled());
    EXPECT_EQ(CStr(w.ModelPickList()->Value()), "SatPowerFluxDensity");
    ASSERT_EQ(w.GridEditors().size(), 2);
    SetInput(w, "ReferenceBandwidth", 4000.0);
    w.Calculate();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    const FlexGrid* g = w.Outputs();
    ASSERT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->TextMatrix(0, 1), "Power Flux Density (dBW/m²)");
    EXPECT_EQ(g->Rows(), 1 + 19);
    EXPECT_EQ(g->TextMatrix(1, 0), ".00");
    EXPECT_FALSE(g->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(g->TextMatrix(1, 2), "-152.00") << "the limit in 4 kHz";
    // Straight up the range is the altitude: 10 log10(5.623e-6 W/Hz x 100 x 4000 Hz / (4 pi (35.8e6 m)^2)).
    EXPECT_EQ(g->TextMatrix(19, 0), "90.00");
    EXPECT_EQ(g->TextMatrix(19, 1), "-158.55");
    EXPECT_TRUE(w.CurveDisplay()->isVisibleTo(&w));
    EXPECT_TRUE(w.CurveDisplay()->CplCurve());
}

TEST_F(ModelWindowTest, AGridsBadCellsAreToldColumnByColumn)
{
    // A frequency range whose upper edge is no number in the first row and a second row without
    // its lower edge: the first column is checked down to its end before the second.
    frmModel w;
    OpenFluxDensity(w, dd_.get());
    ASSERT_EQ(w.GridEditors().size(), 2);
    SetInput(w, "ReferenceBandwidth", 4000.0);
    RecordsetPtr stored = w.GridEditors()[0]->DataRecord();
    ASSERT_GE(stored->Fields().Count(), 2);
    // The same columns, able to hold what a user might have left in them.
    RecordsetPtr ranges = modAdoUtilities::NewRecordset();
    for (int f = 0; f < stored->Fields().Count(); ++f)
        ranges->Fields().Append(stored->Fields(f).Name(), db::adVariant);
    ranges->Open();
    ranges->AddNew();
    ranges->Fields(0).SetValue(Variant(3.4e9));
    ranges->Fields(1).SetValue(Variant(QStringLiteral("wide")));
    ranges->Update();
    ranges->AddNew();
    ranges->Fields(1).SetValue(Variant(4.2e9));
    ranges->Update();
    w.GridEditors()[0]->SetDataRecord(ranges);
    w.Calculate();
    // The column is named by its item's label, not by its heading with units.
    EXPECT_EQ(Messages(), QStringList{"Low Frequency is required."});
}

TEST_F(ModelWindowTest, AGridsValidationJudgesEachCellOnItsOwnRow)
{
    dd_->Connection()->Execute("update DD_Dsp_ModelInput set ModelInputValidation = 'LowFreq > 0' where "
                               "ModelName = 'SatPowerFluxDensity' and ModelInputType = 'Grid' and "
                               "ModelInputField = 'LowFreq'");
    auto dd = std::make_unique<clsDD_Dsp>();
    ASSERT_TRUE(dd->SetConnection(data_));
    frmModel w;
    OpenFluxDensity(w, dd.get());
    ASSERT_EQ(w.GridEditors().size(), 2);
    SetInput(w, "ReferenceBandwidth", 4000.0);
    // The demo's range holds: the band passes.
    w.Calculate();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    // A range whose lower edge is below zero does not.
    RecordsetPtr ranges = w.GridEditors()[0]->DataRecord();
    ranges->MoveFirst();
    ASSERT_FALSE(ranges->IsEOF());
    ranges->Fields(0).SetValue(Variant(-1.0));
    ranges->Update();
    dialogs_.ClearShown();
    w.Calculate();
    const QStringList shown = Messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(" is invalid.")) << shown[0].toStdString();
}

TEST_F(ModelWindowTest, TheInstalledOpenerHandsBackTheResult)
{
    ModelWindows::Install();
    dialogs_.OnModal("frmModel", [](QObject* o) {
        auto* w = qobject_cast<frmModel*>(o);
        w->ModelPickList()->setValue(QStringLiteral("MSK"));
        w->ChooseModel();
        w->Calculate();
        w->OkButton()->click();
        return ModalAccepted;
    });
    ModelWindowSeam::Request request;
    request.dd = dd_.get();
    request.tableName = "TxEmDes";
    request.entity = "Emission Designator";
    request.dataRecord = Row("select * from TxEmDes where EmDes = '8K10F1E'");
    const ModelWindowSeam::Result result = ModelWindowSeam::Installed()(request);
    EXPECT_FALSE(result.canceled);
    EXPECT_NEAR(CDbl(result.calculatedValue), 1.18 * 9600, 1.18 * 9600 * 1e-3);
    ModelWindowSeam::Installed() = nullptr;
}

// Esc after a calculation hands nothing back: the record editor's item keeps its stored value.
TEST_F(ModelWindowTest, EscAfterACalculationLeavesTheRecordEditorsItem)
{
    ModelWindows::Install();
    clsAccessRights rights;
    bool calculated = false;
    dialogs_.OnModal("frmModel", [&](QObject* o) {
        auto* w = qobject_cast<frmModel*>(o);
        SetInput(*w, "SignalToNoise", 10.0);
        w->Calculate();
        calculated = !IsEmpty(w->CalculatedValue());
        bool leftOpen = false;
        const int r = testsupport::PressEscape(o, &leftOpen);
        EXPECT_FALSE(leftOpen);
        return r;
    });
    RecordsetPtr row = std::make_shared<db::Recordset>();
    row->Open("select * from Sensitivity where SensID = 3", data_, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    const QVariant stored = row->Fields("Sensitivity").Value();
    frmRecordEditor form;
    PressSensitivityModelButton(form, row, rights);
    EXPECT_TRUE(calculated);
    EXPECT_EQ(row->Fields("Sensitivity").Value(), stored);
    EXPECT_FALSE(form.Editor()->RecordChanged());
    ModelWindowSeam::Installed() = nullptr;
}

TEST_F(ModelWindowTest, TheRecordEditorsModelButtonStoresTheSensitivityOfTheStoredNoiseFigure)
{
    // The demo receiver's 11.2 kHz sensitivity row keeps its 8 dB noise figure as the ratio 6.310:
    // 10 log10(11200) + 10 log10(6.310 - 1) - 174 + 10 = -116.26 dBm, stored as shown, -116.3.
    ModelWindows::Install();
    clsAccessRights rights;
    QString noiseFigure;
    dialogs_.OnModal("frmModel", [&](QObject* o) {
        auto* w = qobject_cast<frmModel*>(o);
        EXPECT_EQ(CStr(w->ModelPickList()->Value()), "RxSensitivityTerrestrial");
        noiseFigure = w->InputsEditor()->Grid()->TextMatrix(w->InputsEditor()->RowOfField("NoiseFigure"), 2);
        SetInput(*w, "SignalToNoise", 10.0);
        w->Calculate();
        w->OkButton()->click();
        return ModalAccepted;
    });
    RecordsetPtr row = std::make_shared<db::Recordset>();
    row->Open("select * from Sensitivity where SensID = 3", data_, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    frmRecordEditor form;
    PressSensitivityModelButton(form, row, rights);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    EXPECT_EQ(noiseFigure, "8.00");
    EXPECT_DOUBLE_EQ(CDbl(row->Fields("Sensitivity").Value()), -116.3);
    ModelWindowSeam::Installed() = nullptr;
}

// The arrow keys step the closed list of models: the inputs are those of the model the box shows,
// before the focus leaves it, and Calculate runs that model.
TEST_F(ModelWindowTest, AModelChosenWithTheKeyboardShowsItsInputsAtOnce)
{
    frmModel w;
    w.SetDD_Dsp(dd_.get());
    w.SetReadOnly(true);
    w.Setup();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto inputs = [&] {
        QStringList labels;
        const FlexGrid* grid = w.InputsEditor()->Grid();
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            labels << grid->TextMatrix(r, 0);
        return labels.join(", ").toStdString();
    };
    Choose(w, "Binary FSK", {});
    const std::string binaryFsk = inputs();
    Choose(w, "BPSK", {});
    const std::string bpsk = inputs();
    ASSERT_NE(binaryFsk, bpsk);
    QComboBox* box = w.ModelPickList()->Combo();
    box->setFocus();
    QApplication::processEvents();
    // The first letter opens the list on "Binary FSK"; Return takes it.
    QTest::keyClick(box, Qt::Key_B);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(box->currentText().startsWith("Binary FSK")) << box->currentText().toStdString();
    // The closed list's choice is taken on the control's next timer tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return inputs() == binaryFsk; }, 2000)) << inputs();
    const struct {
        Qt::Key key;
        const char* shown;
        const std::string& inputs;
    } steps[] = {{Qt::Key_Down, "BPSK", bpsk}, {Qt::Key_Up, "Binary FSK", binaryFsk}, {Qt::Key_Down, "BPSK", bpsk}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        QTest::keyClick(box, step.key);
        EXPECT_TRUE(box->currentText().startsWith(step.shown)) << box->currentText().toStdString();
        EXPECT_EQ(inputs(), step.inputs);
    }
    SetInput(w, "DigBitRate", 1000.0);
    dialogs_.ClearShown();
    w.Calculate();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    EXPECT_NE(OutputValue(w.Outputs(), "-3 dB Bandwidth").left(3), "<no");
}

// A run the model refuses (the pulsed-radar model a radar type it does not know, CPFSK a
// deviation ratio of 1 or more) shows no figures and no curve: after the model's own message the
// bandwidth rows read blank, the curve display holds no curve, neither the run before's nor one
// at the centre frequency, and OK would hand back nothing from the run.
TEST_F(ModelWindowTest, ARefusedRunShowsNoFiguresAndNoCurve)
{
    struct Case {
        const char* model;
        Inputs good;
        std::pair<const char*, Variant> refused;
        const char* message;
    } cases[] = {
        {"Mason",
         {{"PulseWidth", 1e-6}, {"PulseRiseTime", 1e-7}, {"PulseFallTime", 0.0}, {"PulseCompRatio", 0.0}, {"RadarType", 1.0}},
         {"RadarType", 7.0},
         "Invalid radar type"},
        {"CPFSK",
         {{"DigBitRate", 1000.0}, {"NumDigStates", 2.0}, {"DigPeakDev", 250.0}},
         {"DigPeakDev", 1000.0},
         "The frequency deviation ratio must be less than 1.0 in order to use this module effectively."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        frmModel w;
        OpenAsTheToolsMenu(w, dd_.get());
        ASSERT_FALSE(w.Canceled());
        Choose(w, c.model, c.good);
        dialogs_.ClearShown();
        w.Calculate();
        ASSERT_EQ(Messages(), QStringList{});
        ASSERT_TRUE(w.CurveDisplay()->Curve());
        EXPECT_GT(CDbl(w.CurveDisplay()->Curve()->Offsets(1)), 0);
        EXPECT_NE(OutputValue(w.Outputs(), "-3 dB Bandwidth").trimmed(), QString());
        SetInput(w, c.refused.first, c.refused.second);
        dialogs_.ClearShown();
        w.Calculate();
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.message)});
        for (const char* row : {"-3 dB Bandwidth", "-20 dB Bandwidth", "-40 dB Bandwidth", "-60 dB Bandwidth"}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(OutputValue(w.Outputs(), QString::fromLatin1(row)), QStringLiteral(" "));
        }
        EXPECT_FALSE(w.CalculatedCurve());
        EXPECT_TRUE(IsNull(w.CalculatedValue()));
        const clsSpectralCurve* shown = w.CurveDisplay()->Curve();
        EXPECT_TRUE(!shown || shown->OffsetsCount() == 0) << shown->OffsetsCount();
        EXPECT_TRUE(w.CurveDisplay()->isVisibleTo(&w));
    }
}

// A grid input without rows is named by the first field of its column list.
TEST_F(ModelWindowTest, AnEmptyGridIsNamedByItsFirstColumnsField)
{
    frmModel w;
    OpenFluxDensity(w, dd_.get());
    ASSERT_EQ(w.GridEditors().size(), 2);
    SetInput(w, "ReferenceBandwidth", 4000.0);
    for (int g = 0; g < 2; ++g) {
        ctlGridEditor* editor = w.GridEditors()[g];
        SCOPED_TRACE(editor->Grid()->TextMatrix(0, 0).toStdString());
        RecordsetPtr stored = editor->DataRecord();
        RecordsetPtr empty = modAdoUtilities::NewRecordset();
        for (int f = 0; f < stored->Fields().Count(); ++f)
            empty->Fields().Append(stored->Fields(f).Name(), db::adVariant);
        empty->Open();
        editor->SetDataRecord(empty);
        dialogs_.ClearShown();
        w.Calculate();
        EXPECT_EQ(Messages(), QStringList{editor->DisplayFields().split('|').value(0) + " is required."});
        EXPECT_NE(editor->Grid()->TextMatrix(0, 0), editor->DisplayFields().split('|').value(0));
        editor->SetDataRecord(stored);
    }
}

// Esc while the model list is dropped down closes the list only; the next Esc closes the window.
TEST_F(ModelWindowTest, EscWhileTheModelListIsDroppedDownClosesTheListOnly)
{
    frmModel w;
    OpenAsTheToolsMenu(w, dd_.get());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 1000));
    w.ModelPickList()->Combo()->setFocus();
    w.ModelPickList()->Combo()->showPopup();
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : popup;
    QTest::keyClick(target, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Canceled());
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Canceled());
}

// A row of a model's grid opens in a dialog titled by what the row is, centred on the window.
TEST_F(ModelWindowTest, AGridRowsDialogNamesTheRowAndStandsCentredOnTheWindow)
{
    frmModel w;
    OpenFluxDensity(w, dd_.get());
    ASSERT_EQ(w.GridEditors().size(), 2);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Case {
        int editor;
        const char* title;
    };
    for (const Case c : {Case{0, "Edit Frequency Range"}, Case{1, "Edit Station Type"}}) {
        SCOPED_TRACE(c.title);
        QString title;
        int centreX = -1;
        dialogs_.OnModal("frmRecordEditor", [&](QObject* o) {
            auto* form = qobject_cast<frmRecordEditor*>(o);
            title = form->windowTitle();
            centreX = form->geometry().center().x();
            return int(ModalRejected);
        });
        w.GridEditors()[c.editor]->NewRow();
        EXPECT_EQ(title, c.title);
        EXPECT_NEAR(centreX, w.geometry().center().x(), 12);
    }
}

// With dictionary editing on, Alt and the right button on a row of the outputs open that output's
// dictionary row; the window's menu opens the rows of the model shown.
TEST_F(ModelWindowTest, TheDictionaryEditorOpensOnTheOutputClicked)
{
    DictionaryEditorWindows::Install(*dd_);
    modKavloUtilities::detail::SetCommandLine(QStringLiteral("kavlo /E"));
    modKavloUtilities::LoadPreferences();
    frmModel w;
    OpenAsTheToolsMenu(w, dd_.get());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Choose(w, "MSK", {{"DigBitRate", 9600.0}});
    w.Calculate();
    FlexGrid* g = w.Outputs();
    ASSERT_GE(g->Rows() - g->FixedRows(), 2) << Messages().join(" | ").toStdString();
    QStringList opened;
    dialogs_.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmRecordEditor*>(dialog);
        opened << CStr(form->DataRecord()->Fields(QStringLiteral("ModelName")).Value()) + u' ' +
                      CStr(form->DataRecord()->Fields(QStringLiteral("ModelOutputSeq")).Value());
        form->Cancel();
        return ModalRejected;
    });
    // The model's outputs that the grid shows, in their order.
    QStringList expected;
    RecordsetPtr outputs = dd_->Connection()->Execute(
        "select ModelOutputSeq from DD_Dsp_ModelOutput where ModelName = 'MSK' and ModelOutputType in "
        "('Field', 'Display') order by ModelOutputSeq");
    for (; !outputs->IsEOF(); outputs->MoveNext())
        expected << QStringLiteral("MSK ") + CStr(outputs->Fields(0).Value());
    outputs->Close();
    ASSERT_EQ(expected.size(), g->Rows() - g->FixedRows());
    // The model is chosen again afterwards, which lays the outputs out anew: every other click
    // is made on calculated outputs.
    for (int i = expected.size() - 1; i >= 0; --i) {
        Choose(w, "MSK", {{"DigBitRate", 9600.0}});
        if (i % 2 == 0)
            w.Calculate();
        ASSERT_EQ(g->Rows() - g->FixedRows(), expected.size());
        const QRect cell = g->visualRect(g->model()->index(i, 0));
        QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::AltModifier, cell.center());
    }
    std::reverse(opened.begin(), opened.end());
    modKavloUtilities::detail::SetCommandLine(QStringLiteral("kavlo"));
    modKavloUtilities::LoadPreferences();
    EXPECT_EQ(opened, expected);
    EXPECT_NE(expected.value(0), expected.value(1));
    EXPECT_EQ(w.ModelPickList()->Value().toString(), "MSK");
}
