// The model window on the demo data: the models offered, the inputs prefilled from the record,
// "Calculate", the outputs in their units and what the openers get back.
#include "../ModelTestSupport.h"

#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "dictionary/ModelWindowSeam.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "models/ui/ModelWindows.h"
#include "models/ui/frmModel.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"

#include <QPushButton>
#include <cmath>

namespace {

class ModelWindowTest : public ModelDemoTest {
protected:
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
        {"MPSK", {{"DigBitRate", 1000.0}, {"NumDigStates", 1.0}}, " is invalid."},
        {"RxSensitivityTerrestrial", {{"NecessaryBW", 25000.0}, {"SignalToNoise", 10.0}, {"NoiseFigure", 0.0}}, " is invalid."},
        {"RadiationHazard", {{"Power", 10.0}, {"LowFreq", 1e9}, {"AntMainBeamGain", "x"}}, " is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        w.ModelPickList()->setValue(QString::fromLatin1(c.model));
        w.ChooseModel();
        for (const auto& [field, value] : c.inputs)
            SetInput(w, field, value);
        dialogs_.ClearShown();
        w.Calculate();
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages().first().contains(QString::fromLatin1(c.message))) << Messages().first().toStdString();
        EXPECT_TRUE(w.CalculateButton()->isEnabled());
        EXPECT_TRUE(IsNull(w.CalculatedValue()));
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

TEST_F(ModelWindowTest, FluxDensityOfTheDemoSatelliteShowsBothCurves)
{
    // A space-to-Earth limit for the satellite's band: X the elevation in degrees, Y dBW/m² in 4 kHz.
    data_->Execute("insert into StdCurve (StdCurveID, Name, Entities) values (30, 'C band flux density limit', "
                   "'PowerFluxDensityCurve')");
    int segment = 300;
    for (const char* range : {"'0', '<=', 'Fd', '<', '5', 'dB', '<=', '-152'", "'5', '<=', 'Fd', '<', '25', 'dB', '<=', '-147'",
                              "'25', '<=', 'Fd', '<=', '90', 'dB', '<=', '-142'"})
        data_->Execute(QStringLiteral("insert into StdCurveSegment (StdCurveSegmentID, StdCurveID, XLow, XLowOp, XVariable, "
                                      "XHighOp, XHigh, YVariable, YOp, Y, Severity) values (%1, 30, %2, 'FAILURE')")
                           .arg(++segment)
                           .arg(QLatin1String(range)));
    data_->Execute("insert into StdCurveCriteria (StdCurveCriteriaID, StdCurveID, Criteria1, Criteria2, Criteria3, "
                   "Criteria4) values (30, 30, '3400000000', '4200000001', 'Earth Station', 'S-E')");
    frmModel w;
    w.SetDD_Dsp(dd_.get());
    w.SetTableName("Couplings");
    w.SetEntity("PowerFluxDensityCurve");
    w.SetSqlKey("CouplingID = 14");
    w.SetReadOnly(true);
    w.Setup();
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
    EXPECT_EQ(g->TextMatrix(1, 0), "0.00");
    EXPECT_FALSE(g->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(g->TextMatrix(1, 2), "-152.00") << "the limit in 4 kHz";
    EXPECT_TRUE(w.CurveDisplay()->isVisibleTo(&w));
    EXPECT_TRUE(w.CurveDisplay()->CplCurve());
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
