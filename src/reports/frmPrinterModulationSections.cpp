// The five modulation sections of a transmitter's full-record page: spread spectrum, digital,
// angle, pulse and frequency hopping fields of one modulation, in the page's two-column boxes.
#include "reports/RecordPage.h"

namespace {

// Prints the modulation fields of one TxModulations row as captioned values, in a left column at
// 600 and a right column at 6600. Each section method builds its own RecordPage from the row and
// the given y, lets that object keep the position while it prints, and returns p.y as the end
// position. Fields that share a line mostly go through ModPair, whose result tells some sections
// whether there is a row to close. The row must already stand on the modulation to print, since
// nothing here moves it.
constexpr qint32 ModulationBottom = 13825;

// The page of one modulation row: the page kind is always "Transmitter".
recordpage::RecordPage ModulationPage(frmPrinter& form, const RecordsetPtr& row, qint32 y)
{
    recordpage::RecordPage p(form, row, QStringLiteral("TxModulations"), QStringLiteral("ModID"), QStringLiteral("Transmitter"),
                 QStringLiteral("Transmitter"), form.PageClassLevel);
    p.y = y;
    return p;
}

bool ModPresent(const RecordsetPtr& row, const char* field)
{
    return recordpage::NotNull(row, QString::fromLatin1(field));
}

QString ModText(recordpage::RecordPage& p, const char* field)
{
    return p.Own(QString::fromLatin1(field));
}

// Before a left-column caption: room for the row, then a line step.
void ModRowStart(recordpage::RecordPage& p, qint32 room = 450)
{
    // The room is tested before the step, so that a page change, if one is needed, comes before
    // the caption is placed.
    p.RoomTest(room);
    p.Advance();
}

// A null field pointer marks an empty side; ModPair tests it before touching the caption, so both
// pointers may be null together.
struct ModItem {
    const char* caption;
    const char* field;
    qint32 valueX;
};

// A row of a left and a right item, each printed when its field is present.
bool ModPair(recordpage::RecordPage& p, const ModItem& left, const ModItem& right)
{
    const bool l = left.field && ModPresent(p.row, left.field);
    const bool r = right.field && ModPresent(p.row, right.field);
    if (l) {
        ModRowStart(p);
        p.Caption(600, QString::fromLatin1(left.caption));
        p.Value(left.valueX, ModText(p, left.field));
    }
    // Only the left item starts a row. The right one prints on the line p stands at, which puts it
    // beside the left item when both are present.
    if (r) {
        p.Caption(6600, QString::fromLatin1(right.caption));
        p.Value(right.valueX, ModText(p, right.field));
    }
    return l || r;
}

} // namespace

qint32 frmPrinter::PrintSpreadSpectrumSection(const RecordsetPtr& row, qint32 y)
{
    recordpage::RecordPage p = ModulationPage(*this, row, y);
    // The row above is closed first. After that a pair that printed nothing gets no Close, so
    // absent fields add no empty boxes.
    p.Close();
    if (ModPair(p, {"Spread Spectrum Chip Rate:", "SpreadSpecChipRate", 3500},
                {"Information Data Rate:", "InfoDataRate", 9000}))
        p.Close();
    if (ModPair(p, {"SS Code Repetition Rate:", "CodeRepRate", 3500}, {"SS Processing Gain:", "SpreadSpecProcGain", 9000}))
        p.Close();
    return p.y;
}

qint32 frmPrinter::PrintDigitalModSection(const RecordsetPtr& row, qint32 y)
{
    recordpage::RecordPage p = ModulationPage(*this, row, y);
    const bool type = recordpage::IsNumber(row, QStringLiteral("DigModType"));
    const bool bitRate = ModPresent(row, "DigBitRate");
    // Remembers the line of the type's caption. The memo moves p.y down, and the bit rate must
    // still print beside that caption, so it is given this line explicitly.
    qint32 captionLine = p.y;
    if (type) {
        ModRowStart(p);
        p.Caption(600, QStringLiteral("Dig. Modulation Type:"));
        captionLine = p.y;
        p.Advance();
        p.Memo(600, ModText(p, "DigModType").trimmed(), 40);
    }
    if (bitRate) {
        if (!type) {
            p.Advance();
            captionLine = p.y;
        }
        p.Caption(6600, QStringLiteral("Digital Bit Rate:"), captionLine);
        p.Value(8500, ModText(p, "DigBitRate"), captionLine);
    }
    if (type && bitRate) {
        p.Across(p.y);
        // The type ran onto a new page: its divider starts at that page's top.
        if (p.RowTop() > p.y)
            p.RowTop() = BelowHeader(1390);
        p.Divider(p.RowTop(), p.y);
    }
    const bool states = ModPresent(row, "NumDigStates");
    const bool ratio = ModPresent(row, "DeviationRatio");
    if (states) {
        ModRowStart(p, 675);
        p.Caption(600, QStringLiteral("Number of Digital States:"));
        p.Value(3500, ModText(p, "NumDigStates"));
    }
    if (ratio) {
        // With the number of states present the row has been started already; a second step would
        // put the ratio below its neighbour instead of beside it.
        if (!states)
            p.Advance();
        p.Caption(6600, QStringLiteral("Deviation Ratio:"));
        p.Value(8500, ModText(p, "DeviationRatio"));
    }
    if (states && ratio)
        p.Close();
    if (ModPresent(row, "DigPeakDev")) {
        ModRowStart(p);
        p.Caption(600, QStringLiteral("Digital Peak Deviation:"));
        p.Value(3000, ModText(p, "DigPeakDev"));
    }
    return p.y;
}

qint32 frmPrinter::PrintAngleModSection(const RecordsetPtr& row, qint32 y)
{
    recordpage::RecordPage p = ModulationPage(*this, row, y);
    if (ModPresent(row, "AnglePeakFreqDev")) {
        ModRowStart(p);
        p.Caption(6600, QStringLiteral("Peak Deviation:"));
        p.Value(9000, ModText(p, "AnglePeakFreqDev"));
    }
    p.CloseTopAware();
    ModPair(p, {"Deviation Ratio:", "AngleDevRatio", 3000}, {"Max. Modulation Freq.", "AngleMaxMod", 9500});
    return p.y;
}

qint32 frmPrinter::PrintPulseModSection(const RecordsetPtr& row, qint32 y)
{
    recordpage::RecordPage p = ModulationPage(*this, row, y);
    if (recordpage::IsText(row, QStringLiteral("DigPulseFormat"))) {
        // At y 13400, adding 450 gives 13850, past 13825, so the item moves on: a line is drawn
        // across at the new position and the row's top is set to it. At 13375 the sum just equals
        // the limit and the item stays.
        if (p.y + 450 > ModulationBottom) {
            p.Advance(QString(), true);
            p.Across(p.y);
            p.RowTop() = p.y;
        }
        p.Caption(6600, QStringLiteral("Digital Pulse Format:"));
        p.Advance();
        p.Value(6600, ModText(p, "DigPulseFormat"));
        p.Advance();
    }
    p.CloseTopAware();
    ModPair(p, {"Pulse Bit Rate:", "PulseBitRate", 2500}, {"Pulse Peak Deviation:", "PulsePeakDev", 9000});
    p.CloseTopAware();
    ModPair(p, {"Pulse Modulation Width:", "PulseModWidth", 3000}, {"Lowest Freq. In Hop Set:", "RadarLowFreq", 9000});
    p.CloseTopAware();
    ModPair(p, {"Highest Freq. In Hop Set:", "RadarHighFreq", 3000}, {nullptr, nullptr, 0});
    p.CloseTopAware();
    return p.y;
}

qint32 frmPrinter::PrintFreqHoppingSection(const RecordsetPtr& row, qint32 y)
{
    recordpage::RecordPage p = ModulationPage(*this, row, y);
    if (ModPair(p, {"Number Freq. Hop Sets:", "NumFreqHopSets", 3000}, {"Number Freq. Per Hop:", "NumFreqPerHopSet", 9000}))
        p.Close();
    if (ModPair(p, {"Hop Pulses Per Dwell:", "FreqHopPulsesPerDwell", 3000},
                {"Lowest Frequency in Hop:", "LowFreqHop", 9500}))
        p.Close();
    if (ModPair(p, {"Highest Frequency in Hop:", "HighFreqHop", 4000}, {"Frequency Hop Rate:", "FreqHopRate", 9000}))
        p.Close();
    // A null type becomes an empty text, which matches neither 2 nor 4, so the range row below is
    // left out.
    const QString type = ModPresent(row, "SpreadSpecType") ? CStr(row->Fields(QStringLiteral("SpreadSpecType")).Value()).trimmed()
                                                           : QString();
    if (recordpage::IsTrue(row, QStringLiteral("TxSpreadSpectrum")) && (type == u"2" || type == u"4")) {
        ModRowStart(p);
        p.Caption(6600, QStringLiteral("Max Range Freq Hop:"));
        // The caption prints even when the field is null; only the value stays empty.
        p.Value(9500, ModPresent(row, "MaxRangeFreqHop") ? ModText(p, "MaxRangeFreqHop") : QString());
        p.Close();
    }
    // IsNumber, not mere presence, decides for the low frequency. With a null dwell time and
    // LowFreqHop 225, the next row prints both captions with the dwell time blank, and the high
    // frequency row follows. With a dwell time and no low frequency, that last row is left out.
    const bool lowHop = recordpage::IsNumber(row, QStringLiteral("LowFreqHop"));
    if (ModPresent(row, "FreqHopDwellTime") || lowHop) {
        ModRowStart(p);
        p.Caption(600, QStringLiteral("Frequency Hop Dwell Time:"));
        p.Value(4000, ModPresent(row, "FreqHopDwellTime") ? ModText(p, "FreqHopDwellTime") : QString());
        p.Caption(6600, QStringLiteral("Low Freq. Hop:"));
        p.Value(8500, ModPresent(row, "LowFreqHop") ? ModText(p, "LowFreqHop") : QString());
        p.Close();
    }
    if (lowHop) {
        ModRowStart(p);
        p.Caption(600, QStringLiteral("High Frequency Hop:"));
        p.Value(3000, ModPresent(row, "HighFreqHop") ? ModText(p, "HighFreqHop") : QString());
        p.Close();
    }
    return p.y;
}
