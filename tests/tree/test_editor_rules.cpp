// The record editor's rules in the tree that need no window: calculators, the modulation type an
// emission designator gives, the radar type of a spread-spectrum radar, the bandwidth code and
// what a changed field of equipment takes with it.
#include <gtest/gtest.h>

#include <cmath>

#include "TreeFixture.h"
#include "platform/db/Recordset.h"
#include "tree/TreeCalculators.h"
#include "tree/TreeEquipmentChange.h"
#include "tree/TreeFieldDefaults.h"

namespace {

// One in-memory row with the given numeric fields ("Name=1.5;Other=NULL").
RecordsetPtr Row(const QString& assignments)
{
    auto rs = std::make_shared<db::Recordset>();
    const QStringList parts = assignments.split(';', Qt::SkipEmptyParts);
    for (const QString& a : parts)
        rs->Fields().Append(a.section('=', 0, 0), db::adDouble);
    rs->Open();
    rs->AddNew();
    for (const QString& a : parts) {
        const QString v = a.section('=', 1);
        rs->Fields(a.section('=', 0, 0)).SetValue(v == "NULL" ? Variant(Null()) : Variant(v.toDouble()));
    }
    rs->Update();
    return rs;
}

}  // namespace

TEST(TreeCalculators, ComputeRefuseAndExplain)
{
    const struct {
        const char* item;
        const char* inputs;
        double value;        // NAN: no value
        const char* error;   // a part of the message; "" for none
    } cases[] = {
        {"AngleDevRatio", "AnglePeakFreqDev=5000;AngleMaxMod=2500", 2, ""},
        {"angledevratio", "AnglePeakFreqDev=5000;AngleMaxMod=2500", 2, ""},
        {"AngleDevRatio", "AnglePeakFreqDev=5000;AngleMaxMod=0", NAN, "Maximum Modulation Frequency is zero"},
        {"AngleDevRatio", "AnglePeakFreqDev=NULL;AngleMaxMod=0", NAN, "are needed in order to calculate Deviation"},
        {"AnglePeakFreqDev", "AngleDevRatio=0;AngleMaxMod=2500", 0, ""},
        {"AngleMaxMod", "AnglePeakFreqDev=5000;AngleDevRatio=2", 2500, ""},
        {"DeviationRatio", "DigPeakDev=3000;MaxModFreq=1500", 2, ""},
        {"DigPeakDev", "DeviationRatio=2;MaxModFreq=1500", 3000, ""},
        {"MaxModFreq", "DigPeakDev=3000;DeviationRatio=0", NAN, "Digital Deviation Ratio is zero"},
        {"NoiseFigure", "NoiseTemp=290", 2, ""},
        {"NoiseFigure", "NoiseTemp=-290", NAN, "Calculated Noise Figure negative or too small to be valid."},
        {"NoiseFigure", "NoiseTemp=-100", NAN, "below 0 dB"},
        {"NoiseFigure", "NoiseTemp=NULL", NAN, "Noise Temperature is needed"},
        {"NoiseTemp", "NoiseFigure=2", 290, ""},
        {"NoiseTemp", "NoiseFigure=1", 0, ""},
        {"NoiseTemp", "NoiseFigure=0.5", NAN, "Noise Temperature is negative"},
        {"PulseDutyCycle", "RadarType=1;PulseWidth=0.000001;PulseRepRate=1000", 0.1, ""},
        {"PulseDutyCycle", "RadarType=8;PulseWidth=0.002;PulseRepRate=1000", 200, "greater than 100%"},
        {"PulseWidth", "RadarType=2;PulseDutyCycle=0.1;PulseRepRate=1000", 0.000001, ""},
        {"PulseWidth", "RadarType=2;PulseDutyCycle=0.1;PulseRepRate=0", NAN, "Pulse Repetition Rate is zero"},
        {"PulseRepRate", "RadarType=7;PulseDutyCycle=0.1;PulseWidth=0.000001", 1000, ""},
        {"PulseRepRate", "RadarType=NULL;PulseDutyCycle=NULL;PulseWidth=NULL", NAN,
         "Calculation can only be performed for radars."},
        {"PulseWidth", "RadarType=5;PulseDutyCycle=0.1;PulseRepRate=1000", NAN, "Cannot calculate for this type of radar."},
        {"NecessaryBW", "NecessaryBW=1", NAN, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.inputs);
        const TreeCalculators::Result r = TreeCalculators::Calculate(c.item, Row(c.inputs));
        if (std::isnan(c.value))
            EXPECT_TRUE(IsEmpty(r.value));
        else
            EXPECT_NEAR(r.value.toDouble(), c.value, std::abs(c.value) * 1e-9 + 1e-15);
        if (*c.error)
            EXPECT_TRUE(r.errMsg.contains(c.error)) << r.errMsg.toStdString();
        else
            EXPECT_TRUE(r.errMsg.isEmpty()) << r.errMsg.toStdString();
        EXPECT_EQ(r.info.isEmpty(), QString(c.item) == "NecessaryBW");
    }
}

TEST(TreeCalculators, ClassificationOfTheInputs)
{
    const RecordsetPtr rec = Row("AnglePeakFreqDev=5000;AngleMaxMod=2500");
    const auto level = [](const QString& field) { return field == "AngleMaxMod" ? 3 : 2; };
    EXPECT_EQ(TreeCalculators::Calculate("AngleDevRatio", rec, level).classIndex, 3);
    EXPECT_EQ(TreeCalculators::Calculate("AngleDevRatio", rec).classIndex, 0);
    // A refused value reports no classification.
    EXPECT_EQ(TreeCalculators::Calculate("PulseDutyCycle", Row("RadarType=1;PulseWidth=0.002;PulseRepRate=1000"), level)
                  .classIndex,
              0);
}

TEST(TreeFieldDefaults, ModulationTypeFromTheDesignator)
{
    const struct {
        const char* designator;
        const char* current;
        const char* type;
        bool digital;
    } cases[] = {
        {"16K0F3E", "D", "A", false}, {"2M00G7W", "", "D", true},   {"1M20P0N", "A", "P", false},
        {"1M20K9X", "", "P", false},  {"100KN0N", "A", "", false},  {"16K0F9W", "D", "D", false},
        {"16K0", "A", "A", false},    {"", "D", "D", false},        {"28M0D2W", "", "D", true},
        {"11K2F8E", "", "A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designator);
        bool digital = !c.digital;
        EXPECT_EQ(TreeFieldDefaults::ModulationTypeFor(c.designator, c.current, &digital), QString(c.type));
        EXPECT_EQ(digital, c.digital);
    }
}

TEST(TreeFieldDefaults, RadarTypeOfASpreadSpectrumRadar)
{
    const struct {
        const char* spread;
        const char* type;
        const char* radar;
        int result;   // 0: keeps its own
    } cases[] = {
        {"True", "4", "2", 3}, {"True", "2", "1", 4}, {"True", "4", "3", 0}, {"True", "1", "2", 0},
        {"False", "4", "2", 0}, {"1", "4", "1", 4},   {"True", "", "2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.spread) + " " + c.type + " " + c.radar);
        const Variant v = TreeFieldDefaults::SpreadSpectrumRadarType(c.spread, c.type, c.radar);
        EXPECT_EQ(IsEmpty(v) ? 0 : v.toInt(), c.result);
    }
}

TEST(TreeFieldDefaults, BandwidthCodeAndStationKind)
{
    const struct {
        Variant hz;
        const char* code;
    } cases[] = {{Variant(16000.0), "16K0"}, {Variant(16420.0), "16K4"}, {Variant(2500000.0), "2M50"},
                 {Variant(100.0), "100H"},   {Variant(999.6), "1K00"},   {Variant(0.0), "0H00"},
                 {Variant(), "00H0"},        {Variant(Null()), "00H0"}};
    for (const auto& c : cases)
        EXPECT_EQ(TreeFieldDefaults::EmissionBandwidthCode(c.hz), QString(c.code)) << CStr(c.hz).toStdString();
    EXPECT_EQ(TreeFieldDefaults::TransmitterKindForStation("Radar-Land"), "R");
    EXPECT_EQ(TreeFieldDefaults::TransmitterKindForStation("radar"), "C");
    EXPECT_EQ(TreeFieldDefaults::TransmitterKindForStation("Fixed"), "C");
}

TEST(TreeEquipmentChange, ChangedFieldsAndWhatTheyTakeAlong)
{
    const struct {
        const char* entity;
        const char* field;
        Variant value;
        QStringList tables;
    } cases[] = {
        {"Frequency", "FixedFreq", Variant(1.0), {"RequestedModes"}},
        {"Frequency", "lowtuned", Variant(1.0), {"RequestedModes"}},
        {"Transmitter", "FixedFreq", Variant(1.0), {}},
        {"Emission Designator", "EmDes", Variant("16K0F3E"), {"RequestedModes", "RequestedModes"}},
        {"Sensitivity", "EmDes", Variant("16K0F3E"), {}},
        {"Power", "Power", Variant(5.0), {"RequestedModes"}},
        {"Station", "Data", Variant(false), {"Links"}},
        {"Station", "Data", Variant(true), {"RequestedModes"}},
        {"Station", "Name", Variant("x"), {}},
        {"Frequency", "Remarks", Variant("x"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + " " + c.field);
        QStringList tables;
        for (const auto& d : TreeEquipmentChange::DeletionsFor(c.entity, c.field, c.value)) {
            tables << d.table;
            EXPECT_TRUE(d.sql.contains('@'));
            EXPECT_TRUE(d.notice.contains("  Go to the "));
        }
        EXPECT_EQ(tables, c.tables);
    }
    EXPECT_TRUE(TreeEquipmentChange::IsLocationField("latitude"));
    EXPECT_FALSE(TreeEquipmentChange::IsLocationField("Name"));
}
