// The tuning and frequency items of the transmitter and receiver pages: tuning range, RF
// channelling capability, emission designators and frequency tolerance.
#include "reports/ApplicationItems.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace apppage {

namespace {

// The name also serves as a column prefix: TuningRange sorts by table name plus "ID", such as
// TxFreq.TxFreqID.
QString FrequencyTable(const RadioPage& page) { return page.Name("TxFreq", "RxFreq"); }

// A fixed frequency whole, or the range "marker low - high units". `units` carries the units of
// the range printed before, for a range whose limits name none.
QString RangeText(RadioPage& page, const RecordsetPtr& rows, bool whole, QString& units)
{
    const QString table = FrequencyTable(page);
    // A fixed frequency other than 0 wins over the limits. This return leaves units alone, so a
    // fixed frequency between two ranges does not break the carrying over of units.
    if (NonZero(rows, QStringLiteral("FixedFreq")))
        return page.Format(table, QStringLiteral("FixedFreq"), rows);
    const QString low = page.Format(table, QStringLiteral("LowTuned"), rows);
    const QString high = page.Format(table, QStringLiteral("HighTuned"), rows);
    // The overflow page gets both limits complete with their own markers and units, so units is
    // neither read nor changed here.
    if (whole)
        return low + QStringLiteral(" - ") + high;
    // The box has less room: the low limit's marker and one unit serve both limits. 10 MHz and 20
    // MHz become "10 - 20 MHz", and a next range of 30 and 40 without units becomes "30 - 40 MHz".
    const Marked lowParts = SplitMarker(low);
    const NumberUnit lowNumber = SplitNumber(lowParts.rest);
    const NumberUnit highNumber = SplitNumber(SplitMarker(high).rest);
    // The high limit's units, else the low limit's, else those of the range before.
    if (!highNumber.unit.isEmpty())
        units = highNumber.unit;
    else if (!lowNumber.unit.isEmpty())
        units = lowNumber.unit;
    return lowParts.marker + lowNumber.number + QStringLiteral(" - ") + highNumber.number +
           (units.isEmpty() ? QString() : u' ' + units);
}

} // namespace

// Must run before ChannelingCapability, which walks the recordset opened here a second time and
// then releases it.
void TuningRange(RadioPage& page)
{
    const double labelY = page.Y();
    page.Label(500, labelY, QStringLiteral("5.  TUNING RANGE"));
    const QString table = FrequencyTable(page);
    const QString link = page.Name("StationTransmitter", "StationReceiver");
    const QString equipment = page.table;
    const QString idField = page.Name("TxID", "RxID");
    // The joins repeat a frequency for each station that uses the equipment, and distinct folds
    // these into one row. The order by key keeps the ranges in the same sequence here and in the
    // channelling item, which places its text by row number.
    page.frequencies = page.Rows(
        QStringLiteral("select distinct ") + table + QStringLiteral(".* from ((( Certification ") +
        QStringLiteral("inner join Stations on Certification.CertificationID = Stations.CertificationID) ") +
        QStringLiteral("inner join ") + link + QStringLiteral(" on Stations.StationID = ") + link +
        QStringLiteral(".StationID) ") + QStringLiteral("inner join ") + equipment + QStringLiteral(" on ") + link + u'.' +
        idField + QStringLiteral(" = ") + equipment + u'.' + idField + QStringLiteral(") ") + QStringLiteral("inner join ") +
        table + QStringLiteral(" on ") + equipment + u'.' + idField + QStringLiteral(" = ") + table + u'.' + idField +
        QStringLiteral(" where ") + table + u'.' + idField + QStringLiteral(" = ") + page.id + QStringLiteral(" ORDER BY ") +
        table + u'.' + table + QStringLiteral("ID"));
    RecordsetPtr rows = page.frequencies;
    QString units;
    int p = 1;
    // The box holds two ranges, at 500 and 3400.
    for (; !rows->IsEOF() && p <= 2; rows->MoveNext(), ++p)
        page.Value(p == 1 ? 500 : 3400, labelY + 200, RangeText(page, rows, false, units));
    // The loop above stops with the cursor on the third row, so the overflow goes on from there
    // without a move. Of five ranges, two are in the box and three on the overflow page.
    if (!rows->IsEOF()) {
        page.OverflowNote(4000, labelY);
        for (; !rows->IsEOF(); rows->MoveNext())
            page.AddOverflow(5, QString(), QStringLiteral("TUNING RANGE"), RangeText(page, rows, true, units));
    }
    page.CloseItem(labelY + 400, Page::Half, 500);
}

void ChannelingCapability(RadioPage& page)
{
    const double labelY = page.Y();
    page.Label(500, labelY, QStringLiteral("7.  RF CHANNELING CAPABILITY"));
    const QString table = FrequencyTable(page);
    RecordsetPtr rows = page.frequencies;
    bool overflowed = false;
    if (rows && rows->RecordCount() > 0) {
        int p = 1;
        // TuningRange leaves the cursor past its last row, so this pass has to go back to the
        // first. The test above covers a recordset that was never opened as well as one without
        // rows.
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++p) {
            // p still goes up when a row is skipped, which keeps an increment in line with its
            // range in item 5. If only the second row has an increment, it prints at 3400 and the
            // place at 500 stays blank.
            if (!HasValue(rows, QStringLiteral("LowTuned")) || !HasValue(rows, QStringLiteral("TuningIncr")))
                continue;
            const QString text = page.Format(table, QStringLiteral("TuningIncr"), rows) + QStringLiteral(" Increments");
            if (p <= 2) {
                page.Value(p == 1 ? 500 : 3400, labelY + 200, text);
            } else {
                // The box says so for every increment it cannot hold; a range from 0 has no row.
                overflowed = true;
                if (NonZero(rows, QStringLiteral("LowTuned")))
                    page.AddOverflow(7, QString(), QStringLiteral("RF CHANNELING CAPABILITY"), text);
            }
        }
    }
    if (overflowed)
        page.OverflowNote(4000, labelY);
    // Last use of the frequencies opened by TuningRange. An item that needs them must be called
    // before this one.
    modAdoUtilities::ReleaseRecordset(page.frequencies);
    page.CloseItem(labelY + 450, Page::Half, 500);
}

void FrequencyTolerance(RadioPage& page)
{
    const double labelY = page.Y();
    page.Label(500, labelY, QStringLiteral("9.  FREQUENCY TOLERANCE"));
    if (page.tx) {
        // The unit is read as plain text and put after the formatted tolerance, so the line
        // carries only the marker of the tolerance.
        if (HasValue(page.equipment, QStringLiteral("TxFreqTolerance")))
            page.Value(500, labelY + 200,
                       page.Own(QStringLiteral("TxFreqTolerance")) + QStringLiteral("  ") +
                           reportvalue::Text(page.equipment->Fields(QStringLiteral("TXFreqTolUnit")).Value()));
    } else if (HasValue(page.equipment, QStringLiteral("RxFreqTolerance"))) {
        // The unit is part of the value: one marker for both.
        page.Value(500, labelY + 200,
                   reportvalue::OneMarker({page.Own(QStringLiteral("RxFreqTolerance")), page.Own(QStringLiteral("RxFreqTolUnit"))}));
    }
    page.CloseItem(labelY + 450, Page::Half, 500);
}

void EmissionDesignators(RadioPage& page)
{
    const double labelY = page.Y();
    if (page.whole)
        page.Label(6100, labelY, QStringLiteral("8.  EMISSION DESIGNATORS"));
    else
        page.Bold(true);
    const double valueY = labelY + 200;
    page.SetY(valueY);
    const QString rowTable = page.Name("TxEmDes", "Sensitivity");
    // The recordset is kept in page.designators and is not released in this method.
    page.designators = page.Rows(
        page.tx ? QStringLiteral("select ED.* from (Transmitter Tx inner join TXFreq Freq on Tx.TXID = Freq.TXID) "
                                 "inner join TXEmDes ED on Freq.TxFreqID = ED.TxFreqID where Tx.TXID = ") + page.id
                : QStringLiteral("select Sensitivity.* from (Receiver inner join RXFreq on Receiver.RXID = RXFreq.RXID) "
                                 "inner join Sensitivity on RXFreq.RxFreqID = Sensitivity.RxFreqID "
                                 "where Receiver.RXID = ") + page.id);
    RecordsetPtr rows = page.designators;
    if (rows->RecordCount() > 0) {
        page.Bold(false);
        // Sorting by designator brings equal ones together. differs relies on this, since it
        // compares only with the last one printed. The key as second field gives equal designators
        // a fixed order.
        rows->SetSort(page.tx ? QStringLiteral("EmDes, TxEmDesID") : QStringLiteral("EmDes, SensID"));
        rows->MoveFirst();
    }
    QString last;
    bool printedAny = false;
    // Skips rows without a designator and repeats that differ only in case. last starts empty, so
    // an empty designator at the front is skipped too.
    auto differs = [&] {
        const Variant v = rows->Fields(QStringLiteral("EmDes")).Value();
        return HasValue(rows, QStringLiteral("EmDes")) && CStr(v).compare(last, Qt::CaseInsensitive) != 0;
    };
    int p = 0;
    // p counts rows read, not designators printed, so repeats use up places. With A, A, B, C the
    // box shows A and B, and C goes to the overflow page.
    for (; !rows->IsEOF() && p <= 2; rows->MoveNext(), ++p) {
        if (!differs())
            continue;
        page.SetX(printedAny ? page.X() + 200 : 6100);
        page.SetY(valueY);
        page.Print(page.Format(rowTable, QStringLiteral("EmDes"), rows));
        printedAny = true;
        last = CStr(rows->Fields(QStringLiteral("EmDes")).Value());
    }
    // A fourth row sends the box to the overflow page, even when it only repeats the last one.
    const bool overflowed = !rows->IsEOF();
    // last is carried over from the box, so a designator already printed there is not listed
    // again. If the remaining rows are only repeats, the note is printed but no overflow entry is
    // added.
    for (; !rows->IsEOF(); rows->MoveNext()) {
        if (!differs())
            continue;
        page.AddOverflow(8, QString(), QStringLiteral("EMISSION DESIGNATORS"), page.Format(rowTable, QStringLiteral("EmDes"), rows));
        last = CStr(rows->Fields(QStringLiteral("EmDes")).Value());
    }
    if (overflowed) {
        // The transmitter page has its note on the value line and the receiver page on the label
        // line, 200 higher.
        if (page.tx)
            page.OverflowNote(10000, valueY);
        else
            page.OverflowNote(9500, labelY);
    }
    page.CloseItem(valueY + 250, Page::Right, 6100);
}

} // namespace apppage
