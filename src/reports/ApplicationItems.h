#pragma once
// The numbered items of the transmitter, receiver and antenna application form pages, each a step
// of its page procedure, and the rows the transmitter and receiver pages hand from item to item.
#include "reports/ApplicationPage.h"

namespace apppage {

// A transmitter or receiver page.
struct RadioPage : Page {
    RadioPage(frmPrinter& form, const RecordsetPtr& equipment, bool isTransmitter);
    bool tx;
    // The names that differ between the two pages.
    QString Name(const char* txName, const char* rxName) const { return QLatin1String(tx ? txName : rxName); }

    RecordsetPtr frequencies;   // item 5's rows, walked again by item 7
    RecordsetPtr designators;   // item 8's rows sorted by designator, used by later items
    double leftEnd = 0;         // receiver: where the left column's items end
};

// Proxy: Null counts as False.
bool IsProxy(const RecordsetPtr& equipment);

// Both pages.
void Nomenclature(RadioPage& page);        // item 1
void Installations(RadioPage& page);       // item 3
void TuningRange(RadioPage& page);         // item 5
void ChannelingCapability(RadioPage& page);// item 7
void FrequencyTolerance(RadioPage& page);  // item 9
void Manufacturer(RadioPage& page);        // item 2
void EquipmentType(RadioPage& page);       // item 4
void TuningMethod(RadioPage& page);        // item 6
void EmissionDesignators(RadioPage& page); // item 8

// Transmitter page.
void FccAcceptance(RadioPage& page);       // item 23 and the column divider
void FilterEmployed(RadioPage& page);      // item 10
double SpreadSpectrumBoxes(RadioPage& page);   // item 11; the boxes' top
void EmissionBandwidth(RadioPage& page, double spreadTop);   // item 12, then item 11's mark
void ModulationItems(RadioPage& page);     // items 13, 14, 16
void ModulationFrequencyItems(RadioPage& page);   // items 15, 17, 18
void PowerItems(RadioPage& page);          // items 19, 20, 22
void HarmonicLevel(RadioPage& page, double item18Y);   // item 21

// Receiver page.
void Selectivity(RadioPage& page);         // items 10 and 12 (left), kept rows for item 11
void RfSelectivity(RadioPage& page);       // item 11
double ReceiverLeftItems(RadioPage& page); // items 15, 18, 19 and the two rejection lines; the remarks' y
void ReceiverRightItems(RadioPage& page);  // items 13, 14, 16, 17, 20 and the closing lines

// The bandwidth of a curve at the level of the point the points stand on: the partner's offset and
// this point's added as magnitudes, or twice this point's offset when it has no partner. False
// when the point's offset is no number.
bool CurveWidth(Page& page, const RecordsetPtr& points, const QString& kind, double level, double& width,
                QString& unit);
// A point's level: the number of its formatted value rounded to one decimal; false when no number.
bool PointLevel(const QString& formattedValue, double& level);

// Walks a curve's sorted points: each point whose level falls into a row (rowOf gives 0 to 3, or
// -1 for none) not yet filled fills it, and found(row, formatted value, width text) is called;
// found returns false to stop the walk.
template <typename RowOf, typename Found>
void WalkCurveLevels(Page& page, const QString& kind, const RecordsetPtr& points, RowOf rowOf, Found found)
{
    bool filled[4] = {false, false, false, false};
    const QString table = kind + QStringLiteral("CurvePt");
    for (; !points->IsEOF(); points->MoveNext()) {
        const QString value = page.Format(table, QStringLiteral("Value"), points);
        double level = 0;
        if (!PointLevel(value, level))
            continue;
        const int row = rowOf(level);
        if (row < 0 || row > 3 || filled[row])
            continue;
        filled[row] = true;
        double width = 0;
        QString unit;
        if (!CurveWidth(page, points, kind, level, width, unit))
            continue;
        if (!found(row, value, ShortNumber(width) + u' ' + unit))
            break;
    }
}

// Antenna page.
void AntennaItems(Page& page, double& y);

} // namespace apppage
