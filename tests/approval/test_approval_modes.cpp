// The modes of the approval window on the demo data: what a mode shows, the checks of an
// accepted value entered by a certifier, and the Location column of the modes.
#include "ApprovalFixture.h"

#include "approval/ApprovalLocations.h"
#include "approval/ApprovalModes.h"
#include "controls/StdUnitsCatalog.h"
#include "platform/core/VbError.h"

namespace col = ApprovalColumns;

// Checks how approval rows are loaded, turned into shown text and edited, using the fixture's demo
// database, and how locations merge into one cell per mode, using rows built in memory. A loaded
// row passes through FillShownValues before its text and level are read; SetModeAccepted then
// switches the same row between requested and accepted values. CheckAcceptedValue judges an entry
// against a row and hands back either a value or a message.
class ApprovalModesTest : public ApprovalTest
{
protected:
    // Entries and messages use watts and MHz, while the rows hold frequencies in hertz: 406500000
    // reads as 406.5000.
    ApprovalValueTexts Texts() { return ApprovalValueTexts(converter, StdUnits::suWatts, StdUnits::suMHz); }
    // The pointer leads into the caller's vector, so it holds only while that vector lives and is
    // not resized. An id that is not among the rows gives null, which callers assert on before
    // reading a field.
    const ApprovalModeRow* Find(const std::vector<ApprovalModeRow>& rows, qint64 id)
    {
        for (const ApprovalModeRow& r : rows)
            if (r.reqModeId == id)
                return &r;
        return nullptr;
    }
    qint64 ModeId(const QString& where)
    {
        return Stored("select ReqModeID from RequestedModes where " + where).toLongLong();
    }
};

TEST_F(ApprovalModesTest, ModesShowTheirStationsEquipmentAndValues)
{
    ApprovalValueTexts texts = Texts();
    std::vector<ApprovalModeRow> rows = LoadApprovalModes(*dd, data, CoastalRadio());
    for (ApprovalModeRow& r : rows)
        texts.FillShownValues(r);
    // The expected count comes from a separate walk from certification 3 through its transmitting
    // stations, links and couplings to the equipment. The "in" condition counts a mode once,
    // however many couplings lead to its equipment.
    ASSERT_EQ(rows.size(), std::size_t(Stored("select count(*) from RequestedModes where LinkEqID in (select LinkEqID from "
                                              "LinkEquipments le join Couplings c on le.CouplingID = c.CouplingID join "
                                              "Links l on c.LinkID = l.LinkID join Stations s on l.TxStationID = s.StationID "
                                              "where s.CertificationID = 3)").toInt()));
    // A range accepted narrower than requested shows the accepted range, marked as modified.
    const ApprovalModeRow* narrowed = Find(rows, ModeId("LowFreq = 406500000"));
    ASSERT_TRUE(narrowed);
    EXPECT_TRUE(narrowed->accepted);
    EXPECT_EQ(narrowed->text[col::LowFreq], "406.5000");
    EXPECT_EQ(narrowed->text[col::HighFreq], "407.0000");
    EXPECT_EQ(narrowed->text[col::Power], "45.00 Carrier");
    // Only the high end was narrowed, from 408 to 407 MHz, so the mark belongs to that column and
    // not to the whole row.
    EXPECT_FALSE(ApprovalValueTexts::IsModified(*narrowed, col::LowFreq));
    EXPECT_TRUE(ApprovalValueTexts::IsModified(*narrowed, col::HighFreq));
    EXPECT_EQ(narrowed->text[col::InBand], "PRI");
    EXPECT_FALSE(narrowed->text[col::TxStation].isEmpty());
    // Each shown value takes the classification of its field.
    for (const ApprovalModeRow& r : rows) {
        SCOPED_TRACE(r.reqModeId);
        // The expected level follows from the row's own text, so the loop holds for whatever order
        // the rows come in.
        EXPECT_EQ(r.level[col::TxStation], r.text[col::TxStation] == "Dismounted Teams" ? 2 : 1);
        EXPECT_EQ(r.level[col::EmDes], r.text[col::EmDes] == "8K10F1E" ? 2 : 1);
        EXPECT_EQ(r.level[col::LowFreq], r.level[col::HighFreq]);
    }
    EXPECT_FALSE(narrowed->text[col::StnClasses].isEmpty());
    // The tip names the whole requested range even when asked for one end, and takes 408 from the
    // request although 407 is shown.
    EXPECT_EQ(texts.RequestedToolTip(*narrowed, col::HighFreq),
              "Requested Frequency: 406.5000 - 408.0000 MHz.  Toggle Accepted box to restore Requested value.");
    // A single requested frequency (high frequency 0) is named alone, not as a range up to 0.
    ApprovalModeRow single = *narrowed;
    single.reqHigh = Variant(0.0);
    EXPECT_EQ(texts.RequestedToolTip(single, col::LowFreq),
              "Requested Frequency: 406.5000 MHz.  Toggle Accepted box to restore Requested value.");

    // Un-accepting brings back the requested values with Null accepted ones; accepting takes them.
    ApprovalModeRow row = *narrowed;
    // FillShownValues is not called again from here on, so SetModeAccepted has to refresh the
    // shown text itself.
    texts.SetModeAccepted(row, false);
    EXPECT_TRUE(IsNull(row.accLow) && IsNull(row.accHigh) && IsNull(row.accPower));
    EXPECT_EQ(row.text[col::HighFreq], "408.0000");
    texts.SetModeAccepted(row, true);
    // Accepting starts over from the request: the high end becomes 408 MHz, and the earlier
    // narrowing to 407 does not come back.
    EXPECT_EQ(CDbl(row.accHigh), 408000000.0);
    EXPECT_FALSE(ApprovalValueTexts::IsModified(row, col::HighFreq));
}

TEST_F(ApprovalModesTest, ModesWithoutPowerOrEmissionShowUnknown)
{
    const QString key = PolarStation();
    // The update has to come before the load, which reads the rows from the tables. Mode 14 must
    // still be listed with both ids at 0.
    ExecuteUpdate("update RequestedModes set PowerID = 0, TxEmDesID = 0 where ReqModeID = 14");
    ApprovalValueTexts texts = Texts();
    std::vector<ApprovalModeRow> rows = LoadApprovalModes(*dd, data, key);
    for (ApprovalModeRow& r : rows)
        texts.FillShownValues(r);
    const ApprovalModeRow* bare = Find(rows, 14);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->text[col::Power], "Unknown");
    EXPECT_EQ(bare->level[col::Power], 0);
    EXPECT_EQ(bare->text[col::EmDes], "Unknown");
    EXPECT_EQ(bare->necessaryBw, 0.0);
    EXPECT_EQ(bare->text[col::HighFreq], "");
}

TEST_F(ApprovalModesTest, AcceptedValueChecks)
{
    ApprovalValueTexts texts = Texts();
    ApprovalModeRow range;
    range.reqLow = 406500000.0;
    range.reqHigh = 408000000.0;
    range.reqPower = 45.0;
    // The type carries its leading blank. "40 Mean" matches it, while a type left out, cut short
    // or replaced counts as a change and is refused.
    range.powerType = " Mean";
    range.accepted = true;
    range.accLow = 406500000.0;
    range.accHigh = 407000000.0;
    range.accPower = 45.0;
    ApprovalModeRow fixed = range;
    // A high end of 0 marks a single frequency. It is set in both the requested and the accepted
    // pair so that the row agrees with itself.
    fixed.reqHigh = 0.0;
    fixed.accHigh = 0.0;
    struct Case {
        const ApprovalModeRow* row;
        int column;
        const char* text;
        const char* message;   // "" when it passes
        // The value is in stored units, so 406.8 MHz is expected as 406800000. For refused entries
        // the 0 is only a filler and is not compared. A blank high end or "(fixed)" passes with a
        // real 0, which turns the range into a single frequency.
        double value;
    } cases[] = {
        {&range, col::Power, "40 Mean", "", 40},
        {&range, col::Power, "40", "Power Type may not be changed.", 0},
        {&range, col::Power, "40 Peak", "Power Type may not be changed.", 0},
        {&range, col::Power, "40 Me", "Power Type may not be changed.", 0},
        {&range, col::Power, "0 Mean", "Negative or zero Watts not allowed.", 0},
        {&range, col::Power, "50 Mean", "Power may not be greater than 45.00 W.", 0},
        {&range, col::LowFreq, "", "Low Freq may not be blank.", 0},
        {&range, col::LowFreq, "-1", "Negative frequency not allowed.", 0},
        {&range, col::LowFreq, "406", "Low Freq may not be lower than 406.5000 MHz.", 0},
        {&range, col::LowFreq, "409", "Low Freq may not be higher than Upper Freq (408.0000 MHz).", 0},
        // The accepted range keeps its low end at or below its high end.
        {&range, col::LowFreq, "407.5", "Low Freq may not be higher than Upper Freq (407.0000 MHz).", 0},
        {&range, col::LowFreq, "406.8", "", 406800000},
        {&range, col::HighFreq, "", "", 0},
        {&range, col::HighFreq, "(fixed)", "", 0},
        {&range, col::HighFreq, "409", "High Freq may not be greater than 408.0000 MHz.", 0},
        {&range, col::HighFreq, "406", "High Freq may not be less than Low Freq(406.5000 MHz).", 0},
        {&range, col::HighFreq, "407.5", "", 407500000},
        {&fixed, col::LowFreq, "406.6", "Cannot change a fixed frequency.", 0},
        {&fixed, col::HighFreq, "407", "Cannot change a fixed frequency.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
        Variant value;
        QString message;
        const bool ok = texts.CheckAcceptedValue(*c.row, c.column, c.text, value, message);
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(ok, QString::fromLatin1(c.message).isEmpty());
        if (ok) {
            // The tolerance allows for floating-point rounding when MHz are converted to hertz.
            EXPECT_NEAR(CDbl(value), c.value, 1e-3);
        }
    }
    // A number that cannot be read is thrown, whatever the column.
    for (const auto& [column, text] : {std::pair{int(col::Power), "abc Mean"}, std::pair{int(col::Power), "Mean"},
                                       std::pair{int(col::LowFreq), "4o6"}}) {
        SCOPED_TRACE(text);
        Variant value;
        QString message;
        EXPECT_THROW(texts.CheckAcceptedValue(range, column, text, value, message), VbError);
    }
}

TEST_F(ApprovalModesTest, LocationColumnListsAcceptedStationLocations)
{
    auto at = [](qint64 station, const char* text, bool accepted, qint32 level) {
        ApprovalLocationRow l;
        l.stationId = station;
        l.shortText = text;
        l.accepted = accepted;
        l.level = level;
        return l;
    };
    // Hill 402 appears twice for station 1 with different levels and once for station 2, to show
    // that equal texts merge. The unaccepted Zeta row and the row of station 0 carry level 4, so
    // either would show up in a cell's level if it were counted.
    const std::vector<ApprovalLocationRow> locations = {
        at(1, "Hill 402, NC", true, 1),  at(1, "Hill 402, NC", true, 3), at(1, "Fort Carver, CO", true, 1),
        at(2, "Hill 402, NC", true, 1),  at(2, "Eagle Ridge, CO", true, 2), at(2, "Zeta, NC", false, 4),
        at(0, "Stage area", true, 4)};
    // Each pair is the transmitting and the receiving station of one mode; Null stands for no
    // receiving station.
    const std::vector<std::pair<Variant, Variant>> stations = {
        {Variant(1), Variant(2)}, {Variant(1), Variant(2)}, {Variant(2), Null()}};
    const std::vector<ApprovalLocationCell> cells = ApprovalLocationColumn(locations, stations);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].text, "Eagle Ridge, CO (Rx)\rHill 402, NC (Tx, Rx)\rFort Carver, CO (Tx)");
    // The highest level among the merged rows wins: 1, 3 and 1 from station 1 with 1 and 2 from
    // station 2 give 3. The repeated Hill 402 row adds no line of text but still raises the level.
    EXPECT_EQ(cells[0].level, 3);
    EXPECT_EQ(cells[1].text, cells[0].text);
    // Station 2 is the transmitter here, so the same locations that were marked Rx in the first
    // cell are now marked Tx.
    EXPECT_EQ(cells[2].text, "Hill 402, NC (Tx)\rEagle Ridge, CO (Tx)");
    EXPECT_EQ(cells[2].level, 2);
}
