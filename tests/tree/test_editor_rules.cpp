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
#include "tree/TreeItemChecks.h"
#include "tree/TreeRecordChecks.h"
#include "tree/TreeRecordServices.h"

namespace {

// One in-memory row with the given numeric fields ("Name=1.5;Other=NULL").
RecordsetPtr Row(const QString& assignments)
{
    // The text is read twice: every column has to exist before Open, so the first pass only
    // appends names and the second fills in the one row.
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

// Each row names an item, the fields it is worked out from and the outcome. Value and message are
// checked separately, because a result can carry both: 0.002 s at 1000 pulses per second is a duty
// cycle of 200, returned together with the message that it exceeds 100%.
TEST(TreeCalculators, ComputeRefuseAndExplain)
{
    const struct {
        const char* item;
        const char* inputs;
        // Worked examples: a noise temperature of 290 gives 1 + 290/290 = 2, while -100 gives
        // about 0.66, a factor under 1 and so below 0 dB. A pulse of 0.000001 s at 1000 per second
        // gives 0.001, or 0.1 as a percentage.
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
        // NAN compares unequal even to itself, so the marker needs isnan. Such a case must return
        // Empty, which differs from the genuine 0 expected for AnglePeakFreqDev. The tolerance is
        // relative, and the added 1e-15 keeps it above zero when the expected value is 0.
        if (std::isnan(c.value))
            EXPECT_TRUE(IsEmpty(r.value));
        else
            EXPECT_NEAR(r.value.toDouble(), c.value, std::abs(c.value) * 1e-9 + 1e-15);
        // The blank case has its own branch because contains("") holds for any text and would let
        // an unexpected message through.
        if (*c.error)
            EXPECT_TRUE(r.errMsg.contains(c.error)) << r.errMsg.toStdString();
        else
            EXPECT_TRUE(r.errMsg.isEmpty()) << r.errMsg.toStdString();
        // Only NecessaryBW, which gives neither a value nor an error, may fill info. Every
        // calculated or refused item must leave it empty.
        EXPECT_EQ(r.info.isEmpty(), QString(c.item) == "NecessaryBW");
    }
}

TEST(TreeCalculators, ClassificationOfTheInputs)
{
    const RecordsetPtr rec = Row("AnglePeakFreqDev=5000;AngleMaxMod=2500");
    // The two inputs get different levels, 3 for AngleMaxMod and 2 for AnglePeakFreqDev, so the
    // expected 3 shows that the result takes the higher one. Without a level function the index is
    // 0.
    const auto level = [](const QString& field) { return field == "AngleMaxMod" ? 3 : 2; };
    EXPECT_EQ(TreeCalculators::Calculate("AngleDevRatio", rec, level).classIndex, 3);
    EXPECT_EQ(TreeCalculators::Calculate("AngleDevRatio", rec).classIndex, 0);
    // A refused value reports no classification.
    EXPECT_EQ(TreeCalculators::Calculate("PulseDutyCycle", Row("RadarType=1;PulseWidth=0.002;PulseRepRate=1000"), level)
                  .classIndex,
              0);
}

// The type follows from the two characters after the four of the bandwidth: F3 gives A, G7 gives
// D, P0 gives P and N0 gives blank. A signal digit of 9, as in F9W, or a designator without these
// characters leaves the current type as it is.
TEST(TreeFieldDefaults, ModulationTypeFromTheDesignator)
{
    const struct {
        const char* designator;
        const char* current;
        const char* type;
        // True only when the designator itself calls for digital modulation. 16K0F9W keeps its
        // current D and still reports false.
        bool digital;
    } cases[] = {
        {"16K0F3E", "D", "A", false}, {"2M00G7W", "", "D", true},   {"1M20P0N", "A", "P", false},
        {"1M20K9X", "", "P", false},  {"100KN0N", "A", "", false},  {"16K0F9W", "D", "D", false},
        {"16K0", "A", "A", false},    {"", "D", "D", false},        {"28M0D2W", "", "D", true},
        {"11K2F8E", "", "A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designator);
        // Starts as the opposite of the expected answer, so the case fails if the call leaves the
        // flag unwritten.
        bool digital = !c.digital;
        EXPECT_EQ(TreeFieldDefaults::ModulationTypeFor(c.designator, c.current, &digital), QString(c.type));
        EXPECT_EQ(digital, c.digital);
    }
}

// With spread spectrum on, types 2 and 4 move radar type 1 to 4 and radar type 2 to 3. Radar type
// 3 is already a spread-spectrum one and stays, as does the radar type when the spread type is 1
// or blank. Both "True" and "1" count as on.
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
        // Empty means that there is nothing to change, and it is mapped to the 0 used in the
        // table.
        EXPECT_EQ(IsEmpty(v) ? 0 : v.toInt(), c.result);
    }
}

// The code has three digits, with the unit letter standing where the decimal point would be: 16420
// Hz is 16.42 kHz and becomes 16K4. Rounding can move a value into the next unit, so 999.6 gives
// 1K00 and not 1000H. A bandwidth of zero gives 0H00, whereas a missing one gives 00H0.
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
    // The word alone is not enough: "radar" gives C, unlike "Radar-Land" above.
    EXPECT_EQ(TreeFieldDefaults::TransmitterKindForStation("radar"), "C");
    EXPECT_EQ(TreeFieldDefaults::TransmitterKindForStation("Fixed"), "C");
}

// What is deleted depends on the entity as well as the field: FixedFreq matters under Frequency
// but not under Transmitter, and EmDes under Emission Designator but not under Sensitivity. Field
// names match in any case, as lowtuned shows. For Data of a Station the new value decides too:
// false takes the Links, true the RequestedModes.
TEST(TreeEquipmentChange, ChangedFieldsAndWhatTheyTakeAlong)
{
    const struct {
        const char* entity;
        const char* field;
        Variant value;
        // One entry per deletion, in order. A table may appear twice, as for EmDes, where two
        // separate deletions act on RequestedModes.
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
            // DeletionsFor is given no record, so its SQL cannot hold the key of one; the
            // statement has to carry an @ instead.
            EXPECT_TRUE(d.sql.contains('@'));
            // Two spaces stand before the hint, just as in the full notice that the Links test
            // below compares word for word.
            EXPECT_TRUE(d.notice.contains("  Go to the "));
        }
        EXPECT_EQ(tables, c.tables);
    }
    EXPECT_TRUE(TreeEquipmentChange::IsLocationField("latitude"));
    EXPECT_FALSE(TreeEquipmentChange::IsLocationField("Name"));
}

namespace {

// The window as the checks see it: one record, the facts a case chooses, what was refreshed.
class FakeHost : public TreeItemCheckHost
{
public:
    RecordsetPtr record = Row("NecessaryBW=1");
    bool usedInApproved = false;
    bool radar = false;
    bool equipment = false;
    // Both refresh calls write to this one list, in the order they come, so a case can check which
    // were made and that there were no others.
    QStringList refreshed;
    RecordsetPtr Record() override { return record; }
    bool UsedInApprovedRecord() override { return usedInApproved; }
    bool IsRadarTransmitter() override { return radar; }
    bool StationHasEquipment() override { return equipment; }
    // Only Name counts as part of the logical record id, in any table. That is why the vertical
    // bar is reported for Name and passes without a word in Remarks.
    bool IsLogicalRecordIdField(const QString&, const QString& field) override
    {
        return field.compare("Name", Qt::CaseInsensitive) == 0;
    }
    void RefreshDataItem(const QString& field) override { refreshed << field; }
    // The prefix tells a recolouring of the tree apart from a plain refresh of the same field.
    void RefreshModulationNodeColors(const QString& field) override { refreshed << "colours " + field; }
};

}  // namespace

// A check can end in three ways. A refusal puts the old value back and says why; a warning shows a
// message but lets the new value stand; otherwise the change passes in silence. Setting a field to
// the value it already has, such as RadarType 7 to 7, gives no warning.
TEST_F(TreeDataTest, ItemChecksRefuseWarnOrLetTheChangeStand)
{
    const struct {
        const char* field;
        const char* entity;
        Variant oldValue;
        Variant newValue;
        // The facts FakeHost reports. The same change can turn on them: Data going from true to
        // false is refused only when the station has equipment, and TxSpreadSpectrum asks its
        // question only for a radar.
        bool usedInApproved, radar, equipment;
        // For TxSpreadSpectrum on a radar, vbCancel brings back the old false and vbOK keeps true.
        // The question text is expected among the messages in both cases.
        int answer;           // to a question; 0 for none
        Variant result;       // NewValue after the checks
        const char* message;  // a part of the one message shown; "" for none
        const char* refreshed;
    } cases[] = {
        {"Approved", "Transmitter", Variant("Approved"), Variant("Unapproved"), true, false, false, 0,
         Variant("Approved"), "May not unapprove", ""},
        {"approved", "Location", Variant("Approved"), Variant("Unapproved"), true, false, false, 0, Variant("Approved"),
         "May not unapprove", ""},
        {"Approved", "Transmitter", Variant("Approved"), Variant("Unapproved"), false, false, false, 0,
         Variant("Unapproved"), "", ""},
        {"Data", "Station", Variant(true), Variant(false), false, false, true, 0, Variant(true),
         "This Station has equipment.", ""},
        {"Data", "Station", Variant(true), Variant(false), false, false, false, 0, Variant(false), "", ""},
        {"Data", "Station", Variant(false), Variant(true), false, false, true, 0, Variant(true), "", ""},
        {"SpreadSpecType", "Modulation", Variant(1), Variant(4), false, true, false, 0, Variant(4),
         "Maximum Range of Frequency (Bs)", ""},
        {"SpreadSpecType", "Modulation", Variant(2), Variant(2), false, true, false, 0, Variant(2), "", ""},
        {"SpreadSpecType", "Modulation", Variant(1), Variant(4), false, false, false, 0, Variant(4), "", ""},
        {"TxSpreadSpectrum", "Modulation", Variant(false), Variant(true), false, true, false, vbCancel, Variant(false),
         "may reset the Radar Type", ""},
        {"TxSpreadSpectrum", "Modulation", Variant(false), Variant(true), false, true, false, vbOK, Variant(true),
         "may reset the Radar Type", ""},
        {"TxSpreadSpectrum", "Modulation", Variant(false), Variant(true), false, false, false, 0, Variant(true), "", ""},
        {"RadarType", "Modulation", Variant(1), Variant(7), false, false, false, 0, Variant(7), "Phase Coded Pulse", ""},
        {"RadarType", "Modulation", Variant(7), Variant(7), false, false, false, 0, Variant(7), "", ""},
        {"TXRadarComm", "Transmitter", Variant("C"), Variant("R"), false, false, false, 0, Variant("R"), "",
         "colours TxRadarComm"},
        {"EmDes", "Emission Designator", Variant("12K5F3E"), Variant("X"), false, false, false, 0, Variant("X"), "",
         "colours EmDes"},
        {"EmDes", "Sensitivity", Variant("12K5F3E"), Variant("25K0F3E"), false, false, false, 0, Variant("25K0F3E"), "",
         "NecessaryBW"},
        {"EmDes", "Modulation", Variant("12K5F3E"), Variant("25K0F3E"), false, false, false, 0, Variant("25K0F3E"), "",
         ""},
        {"Name", "Station", Variant("A"), Variant("A|B"), false, false, false, 0, Variant("A|B"), "vertical bar", ""},
        {"Remarks", "Station", Variant("A"), Variant("A|B"), false, false, false, 0, Variant("A|B"), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.entity + " " + CStr(c.newValue).toStdString());
        // A new host for each case, so that refreshes noted in one case do not show up in the
        // next.
        FakeHost host;
        host.usedInApproved = c.usedInApproved;
        host.radar = c.radar;
        host.equipment = c.equipment;
        // The answer has to be waiting before the check runs, since the question is asked and
        // answered inside DataItemChanged.
        if (c.answer)
            dialogs.Answer(c.answer);
        // A copy, because DataItemChanged writes its verdict back into this argument and the table
        // is const.
        Variant newValue = c.newValue;
        TreeItemChecks::DataItemChanged(host, c.field, c.entity, "Stations", c.oldValue, newValue);
        EXPECT_EQ(CStr(newValue), CStr(c.result));
        const QStringList shown = TakeMessages();
        if (*c.message) {
            // ASSERT and not EXPECT, because first() may not be called on an empty list. A failure
            // here ends the whole test, including the cases still to come.
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.first().contains(c.message)) << shown.first().toStdString();
        } else {
            EXPECT_EQ(shown, QStringList());
        }
        EXPECT_EQ(host.refreshed.join(','), QString(c.refreshed));
    }
}

// Under a C transmitter the designator sets the modulation type and the radar type is cleared.
// Under R the modulation type is cleared instead, and the radar type follows the spread-spectrum
// rule: spread type 4 with radar type 2 gives 3.
TEST_F(TreeDataTest, ModulationFollowsItsDesignatorAndTransmitter)
{
    const struct {
        const char* designator;
        const char* radar;
        const char* before;   // "Field=value;..." set on the row first
        const char* type;     // ModulationType afterwards ("" blank)
        // A digital designator fills in 5 only where the field is Null; the 3 already chosen in
        // the next case stays.
        const char* digMod;   // DigModType afterwards
        const char* radarType;
    } cases[] = {
        {"16K0F3E", "C", "ModulationType=D;RadarType=2", "A", "<null>", "<null>"},
        {"2M00G7W", "C", "DigModType=NULL", "D", "5", "<null>"},
        {"2M00G7W", "C", "DigModType=3", "D", "3", "<null>"},
        {"1M20P0N", "C", "ModulationType=A", "P", "<null>", "<null>"},
        {"100KN0N", "C", "ModulationType=A", "", "<null>", "<null>"},
        {"16K0F9W", "C", "ModulationType=A", "A", "<null>", "<null>"},
        {"16K0F3E", "R", "ModulationType=A;TxSpreadSpectrum=1;SpreadSpecType=4;RadarType=2", "", "<null>", "3"},
        {"16K0F3E", "R", "TxSpreadSpectrum=1;SpreadSpecType=2;RadarType=1", "", "<null>", "4"},
        {"16K0F3E", "R", "TxSpreadSpectrum=1;SpreadSpecType=4;RadarType=3", "", "<null>", "3"},
        {"16K0F3E", "R", "TxSpreadSpectrum=1;SpreadSpecType=1;RadarType=2", "", "<null>", "2"},
    };
    // Keeps a missing value apart from a blank string in the comparisons. ModulationType is the
    // exception: there the marker is stripped again, so Null and blank count as the same.
    const auto text = [](const Variant& v) { return IsNull(v) || IsEmpty(v) ? QString("<null>") : CStr(v); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.designator) + " " + c.radar + " " + c.before);
        RecordsetPtr mod = Rows("SELECT * FROM TxModulations WHERE ModID = 3");
        // Each case starts from a blank modulation, so the first pass always writes.
        const QString base = "ModulationType=NULL;DigModType=NULL;RadarType=NULL;TxSpreadSpectrum=0;"
                             "SpreadSpecType=NULL;TxRadarComm=NULL;";
        // The blank values come first and the case's own after them, so a field named in both ends
        // up with the case's value: ModulationType is set to NULL and then to D in the first case.
        // The reset is needed because every case reuses and stores the same row.
        for (const QString& a : (base + c.before).split(';', Qt::SkipEmptyParts)) {
            const QString v = a.section('=', 1);
            mod->Fields(a.section('=', 0, 0)).SetValue(v == "NULL" ? Variant(Null()) : Variant(v));
        }
        mod->Update();
        // TxRadarComm was blanked above, so writing the transmitter's kind is a change even in the
        // last case, where the radar type 2 stays as it is.
        EXPECT_TRUE(TreeFieldDefaults::ApplyModulationRule(*dd, mod, c.designator, c.radar));
        mod->Update();
        EXPECT_EQ(text(mod->Fields("ModulationType").Value()).replace("<null>", ""), QString(c.type));
        EXPECT_EQ(text(mod->Fields("DigModType").Value()), QString(c.digMod));
        EXPECT_EQ(text(mod->Fields("RadarType").Value()), QString(c.radarType));
        EXPECT_EQ(CStr(mod->Fields("TxRadarComm").Value()), QString(c.radar));
        // In line with its surroundings now: the rule changes nothing more.
        EXPECT_FALSE(TreeFieldDefaults::ApplyModulationRule(*dd, mod, c.designator, c.radar));
        // The second pass must not even open an edit: writing back equal values would leave the
        // row looking modified.
        EXPECT_EQ(mod->EditMode(), db::adEditNone);
    }
}

// Both rules fill gaps from the station and leave alone what the user has entered.
TEST_F(TreeDataTest, TransmitterKindAndSatelliteLocationFromTheStation)
{
    RecordsetPtr tx = Rows("SELECT * FROM Transmitter WHERE TxID = 6");
    tx->Fields("TXRadarComm").SetValue(Null());
    tx->Update();
    EXPECT_TRUE(TreeFieldDefaults::ApplyTransmitterRule(*dd, tx, "Radar-Land"));
    EXPECT_EQ(CStr(tx->Fields("TXRadarComm").Value()), "R");
    // Stores the R first, so the next call meets a row whose kind is already set.
    tx->Update();
    // A kind once set stays, whatever the station.
    EXPECT_FALSE(TreeFieldDefaults::ApplyTransmitterRule(*dd, tx, "Fixed"));

    TreeRecordServices services;
    services.dd = dd.get();
    TreeRecordChecks checks(*dd, services, false);
    // The location is filled only when the station type is exactly "Satellite", the city is blank
    // and the state is Null. The first case meets all three conditions, and each of the others
    // breaks just one.
    const struct {
        const char* city;
        bool stateNull;
        const char* stationType;
        bool changed;
        const char* type;
        const char* state;
        const char* cityAfter;
    } cases[] = {
        {"", true, "Satellite", true, "G", "Space", "Relay-4"},
        {"", true, "satellite", false, "", "<null>", ""},
        {"Anchorage", true, "Satellite", false, "", "<null>", "Anchorage"},
        {"", false, "Satellite", false, "", "Alaska", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " " + c.stationType);
        RecordsetPtr loc = Rows("SELECT * FROM Location WHERE LocationID = 10");
        loc->Fields("City").SetValue(QString(c.city));
        loc->Fields("StateCountry").SetValue(c.stateNull ? Variant(Null()) : Variant("Alaska"));
        loc->Fields("LocationType").SetValue(QString());
        // Stores the starting values, so that an edit still open after the rule can only come from
        // the rule.
        loc->Update();
        EXPECT_EQ(TreeFieldDefaults::ApplyStationLocationRule(checks, loc, c.stationType, "Relay-4"), c.changed);
        const Variant state = loc->Fields("StateCountry").Value();
        EXPECT_EQ(CStr(loc->Fields("LocationType").Value()), QString(c.type));
        EXPECT_EQ(IsNull(state) ? QString("<null>") : CStr(state), QString(c.state));
        EXPECT_EQ(CStr(loc->Fields("City").Value()), QString(c.cityAfter));
        // The rule changes the row without storing it. Dropping the edit keeps the change out of
        // the database, and the next case loads the row afresh.
        if (loc->EditMode() != db::adEditNone)
            loc->CancelUpdate();
    }
}

TEST_F(TreeDataTest, GenericStationLosesTheLinksItTransmitsOn)
{
    TreeRecordServices services;
    services.dd = dd.get();
    RecordsetPtr station = Rows("SELECT * FROM Stations WHERE StationID = 303");
    // Set but not stored: the deletion compares the pending value with the original one, so it has
    // to run before Update.
    station->Fields("Data").SetValue(false);
    services.DeleteModesAfterEquipmentChange("Station", station);
    // Links 7 and 12 start at the station; link 6 only ends there.
    EXPECT_EQ(Stored("SELECT count(*) FROM Links WHERE TxStationID = 303"), "0");
    EXPECT_EQ(Stored("SELECT count(*) FROM Links WHERE LinkID = 6"), "1");
    // The couplings of the two deleted links must go with them, or they would refer to links that
    // no longer exist.
    EXPECT_EQ(Stored("SELECT count(*) FROM Couplings WHERE LinkID IN (7, 12)"), "0");
    // Two links are deleted, but the user is given a single notice.
    EXPECT_EQ(services.TakeNotices(), QStringList{"Links transmitting from this station have been deleted.  Go to the "
                                                  "Diagram to review your system links."});
    EXPECT_TRUE(TakeMessages().isEmpty());   // told by the store, after its commit
    // Changed back before the store: nothing counts as changed.
    RecordsetPtr other = Rows("SELECT * FROM Stations WHERE StationID = 301");
    other->Fields("Data").SetValue(false);
    // What counts is the difference from OriginalValue, not that the field was written. After this
    // line the two are equal, so the three links of station 301 stay.
    other->Fields("Data").SetValue(other->Fields("Data").OriginalValue());
    services.DeleteModesAfterEquipmentChange("Station", other);
    EXPECT_EQ(Stored("SELECT count(*) FROM Links WHERE TxStationID = 301"), "3");
    EXPECT_TRUE(services.TakeNotices().isEmpty());
}
