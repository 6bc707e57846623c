// The application form pages of a transmitter, receiver and antenna: each page's items in their
// fixed order, left column, right column, remarks; and the curve-point lookup they share.
#include "reports/ApplicationItems.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

// Lays out the application form pages of three kinds of equipment and looks up curve points for
// the form's items. The three page methods record their name and the row's SQL key, build a page
// object, and pass it through the item printers in the form's order. Position carries over from
// item to item inside that object, so moving a call moves what follows it. A few heights are
// handed over explicitly from an earlier item to a later one. Remarks and then Finish close each
// printout. The lookup keeps no state of its own, but it moves the cursor of the recordset it is
// given.
void frmPrinter::PrintTransmitterPages(const RecordsetPtr& equipment)
{
    RecordPageProcedure(QStringLiteral("PrintTransmitterPages"), {m_dd->MakeSqlKey(QStringLiteral("Transmitter"), equipment)});
    apppage::RadioPage page(*this, equipment, true);
    // Left column.
    apppage::Nomenclature(page);
    apppage::Installations(page);
    apppage::TuningRange(page);
    apppage::ChannelingCapability(page);
    apppage::FrequencyTolerance(page);
    apppage::FilterEmployed(page);
    // The height returned here is needed by EmissionBandwidth in the right column, so this call
    // has to stay ahead of it.
    const double spreadTop = apppage::SpreadSpectrumBoxes(page);
    apppage::ModulationItems(page);
    apppage::PowerItems(page);
    apppage::FccAcceptance(page);
    // Right column.
    apppage::Manufacturer(page);
    apppage::EquipmentType(page);
    apppage::TuningMethod(page);
    apppage::EmissionDesignators(page);
    apppage::EmissionBandwidth(page, spreadTop);
    apppage::ModulationFrequencyItems(page);
    // The item is placed relative to where the modulation items ended: with the page at 9000 it
    // gets 7000.
    apppage::HarmonicLevel(page, page.Y() - 2000);
    page.Remarks(10800, QStringLiteral("24.  REMARKS  "), QStringLiteral("TxRemark"), QStringLiteral("TxRemark"), 24, 2, false);
    page.Finish();
}

void frmPrinter::PrintReceiverPages(const RecordsetPtr& equipment)
{
    RecordPageProcedure(QStringLiteral("PrintReceiverPages"), {m_dd->MakeSqlKey(QStringLiteral("Receiver"), equipment)});
    apppage::RadioPage page(*this, equipment, false);
    // Left column.
    apppage::Nomenclature(page);
    apppage::Installations(page);
    apppage::TuningRange(page);
    apppage::ChannelingCapability(page);
    apppage::FrequencyTolerance(page);
    apppage::Selectivity(page);
    // The left column determines where the remarks start, but they are printed last, so the height
    // is held until the right column is finished.
    const double remarksY = apppage::ReceiverLeftItems(page);
    // Right column.
    page.SetX(6100);
    // The position is put back to the top by hand here; without it the right column would carry on
    // from where the left one ended.
    page.SetY(1500);
    apppage::Manufacturer(page);
    apppage::EquipmentType(page);
    apppage::TuningMethod(page);
    apppage::EmissionDesignators(page);
    apppage::RfSelectivity(page);
    apppage::ReceiverRightItems(page);
    page.Remarks(remarksY, QStringLiteral("21.  REMARKS  "), QStringLiteral("RxRemark"), QStringLiteral("RxRemark"), 21, 2, true);
    page.Finish();
}

void frmPrinter::PrintAntennaPages(const RecordsetPtr& equipment)
{
    RecordPageProcedure(QStringLiteral("PrintAntennaPages"), {m_dd->MakeSqlKey(QStringLiteral("Antenna"), equipment)});
    apppage::Page page(*this, equipment, QStringLiteral("Antenna"), QStringLiteral("AntID"),
                       QStringLiteral("ItemNum, ItemKey, ItemLetter, ItemTag"));
    // The compliance form's antenna page draws no rule, divider or cross.
    page.drawsLines = page.whole;
    LoadItemInfoForTable(QStringLiteral("Antenna"));
    double y = 1400;
    apppage::AntennaItems(page, y);
    page.Remarks(y, QStringLiteral("10.  REMARKS"), QStringLiteral("AntRemark"), QStringLiteral("AntRemark"), 10, 3, true);
    page.Finish();
}

double frmPrinter::GetCurvePointOffset(const RecordsetPtr& points, double level, double excludedId, const QString& curveKind)
{
    QString table;
    for (const char* kind : {"IFSelect", "RFSelect", "TxFundamental"})
        if (curveKind.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            table = QLatin1String(kind) + QStringLiteral("CurvePt");
    // An unknown curve kind gives 0, as do a null or empty recordset. With rows present, the
    // cursor is still moved past the end, as a search without a match leaves it.
    if (table.isEmpty() || !points || points->RecordCount() <= 0) {
        if (points && points->RecordCount() > 0)
            points->MoveLast(), points->MoveNext();
        return 0;
    }
    const bool fundamental = table.startsWith(QLatin1String("Tx"));
    const QString idField = table + QStringLiteral("ID");
    for (points->MoveFirst(); !points->IsEOF(); points->MoveNext()) {
        const QString key = m_dd->MakeSqlKey(table, points);
        QString text;
        FormatField2(table, QStringLiteral("Value"), key, points, text);
        double value = 0;
        if (!apppage::ReadNumber(apppage::ValueParts(text).number, value))
            continue;
        // The sign of the wanted level counts except for the fundamental curve. A stored -20 is
        // matched by level 20 in all three tables, but by level -20 only in TxFundamentalCurvePt.
        const bool match = fundamental ? std::fabs(level) == std::fabs(value) : level == std::fabs(value);
        // Skipping excludedId lets a caller find a second point at the same level.
        if (!match || CDbl(points->Fields(idField).Value()) == excludedId)
            continue;
        FormatField2(table, QStringLiteral("Offset"), key, points, text);
        double offset = 0;
        apppage::ReadNumber(apppage::ValueParts(text).number, offset);
        // Returning from inside the loop leaves the cursor on the matching row. That distinguishes
        // a real offset of 0 from no match, where the cursor is at the end.
        return offset;
    }
    return 0;
}
