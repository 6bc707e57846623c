#pragma once
// The numbered items of the transmitter, receiver and antenna application form pages, each a step
// of its page procedure, and the rows the transmitter and receiver pages hand from item to item.
#include "reports/ApplicationPage.h"

#include <memory>
#include <unordered_map>
#include <vector>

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
    // Transmitter: the modulations of all its designators by designator key, in modulation order;
    // read once, for items 12 and 15.
    ChildRows& Modulations();

private:
    std::unique_ptr<ChildRows> m_modulations;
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

// A curve's points as the pages read them, once per curve, in the points' order: the formatted
// value and offset and their numbers (false where the number part is no number).
struct CurvePoint {
    double id = 0;
    QString value;
    bool hasLevel = false;
    double level = 0;    // the value's number rounded to one decimal
    double number = 0;   // the value's number
    bool hasOffset = false;
    double offset = 0;
    QString offsetUnit;
};
std::vector<CurvePoint> ReadCurvePoints(Page& page, const QString& kind, const RecordsetPtr& points);
// The point on which `points` stands.
CurvePoint ReadCurvePoint(Page& page, const QString& table, const RecordsetPtr& points);

// The points of many curves of a kind read in one query: `sql` gives them all, each curve's in the
// order the pages read them (its ORDER BY puts the curve key first).
class CurvePointsByCurve {
public:
    CurvePointsByCurve(Page& page, const QString& kind, const QString& sql);
    // The points of the curve on which `curves` stands.
    const std::vector<CurvePoint>& Of(const RecordsetPtr& curves) const;

private:
    QString m_curveId;
    std::unordered_map<qint64, std::vector<CurvePoint>> m_points;
};

// The bandwidth at the level of point i: the offset of the first other point at that level (by
// magnitude on a fundamental curve) and this point's added as magnitudes, or twice this point's
// offset when no other point has a non-zero offset there (a magnitude on a fundamental curve, the
// sign kept on a selectivity curve). False when the point's offset is no number.
bool CurveWidth(const std::vector<CurvePoint>& points, size_t i, double level, bool fundamental, double& width);

// Walks a curve's points in their order: each point whose level falls into a row (rowOf gives 0
// to 3, or -1 for none) not yet filled fills it, and found(row, formatted value, width text) is
// called; found returns false to stop the walk.
template <typename RowOf, typename Found>
void WalkCurveLevels(const std::vector<CurvePoint>& curve, bool fundamental, RowOf rowOf, Found found)
{
    bool filled[4] = {false, false, false, false};
    for (size_t i = 0; i < curve.size(); ++i) {
        if (!curve[i].hasLevel)
            continue;
        const int row = rowOf(curve[i].level);
        if (row < 0 || row > 3 || filled[row])
            continue;
        filled[row] = true;
        double width = 0;
        if (!CurveWidth(curve, i, curve[i].level, fundamental, width))
            continue;
        if (!found(row, curve[i].value, ShortNumber(width) + u' ' + curve[i].offsetUnit))
            break;
    }
}

template <typename RowOf, typename Found>
void WalkCurveLevels(Page& page, const QString& kind, const RecordsetPtr& points, RowOf rowOf, Found found)
{
    WalkCurveLevels(ReadCurvePoints(page, kind, points),
                    kind.compare(QLatin1String("TxFundamental"), Qt::CaseInsensitive) == 0, rowOf, found);
}

// Antenna page.
void AntennaItems(Page& page, double& y);

} // namespace apppage
