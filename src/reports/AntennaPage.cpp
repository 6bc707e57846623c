// The antenna application form page, items 1 to 9: use of the antenna, nomenclature and model,
// manufacturer, frequency range, type, polarization, scan characteristics, gain and beamwidth.
#include "reports/ApplicationItems.h"

#include "dictionary/clsDD_Dsp.h"
#include "reports/ReportValues.h"

#include <QSet>

namespace apppage {

namespace {

// Whether a station antenna of this antenna is named by the given field of the certification's
// couplings or link equipments that carry a requested mode.
bool AntennaUsed(Page& page, const char* rowsTable, const char* antennaField)
{
    // The inner joins drop couplings and link equipments without a requested mode, so an antenna
    // named only on such a row does not count as used. rowsTable picks whose columns come back,
    // and antennaField must be a column of that same table. AntennaItems asks for Couplings with
    // TxAntennaID and LinkEquipments with RxAntennaID.
    const QString sql =
        QStringLiteral("select ") + QLatin1String(rowsTable) +
        QStringLiteral(".* from (((((( Certification "
                       "inner join Stations on Certification.CertificationID = Stations.CertificationID) "
                       "inner join Lines on Stations.StationID = Lines.Station1ID) "
                       "inner join Links on Lines.LineID = Links.LineID) "
                       "inner join Couplings on Links.LinkID = Couplings.LinkID) "
                       "inner join LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID) "
                       "inner join RequestedModes on LinkEquipments.LinkEqID = RequestedModes.LinkEqID) "
                       "where Certification.CertificationId = ") +
        modAdoUtilities::SqlLiteral(page.form.CertificationId);
    RecordsetPtr rows = page.Rows(sql);
    const QString field = QLatin1String(antennaField);
    const QString antId = page.id;
    QSet<QString> asked;   // each station antenna once: rows repeat per requested mode
    bool used = false;
    // The loop ends at the first match, since one placement is enough for a yes.
    for (; !rows->IsEOF() && !used; rows->MoveNext()) {
        // A coupling or link equipment without that antenna names none.
        if (!HasValue(rows, field))
            continue;
        const QString stationAntenna = Literal(rows, field);
        if (asked.contains(stationAntenna))
            continue;
        asked.insert(stationAntenna);
        // page.id goes into the statement as it stands, so it must already be text that SQL
        // accepts as a value. A returned row means that the station antenna is a placement of this
        // page's antenna.
        RecordsetPtr placed = page.Rows(QStringLiteral("select * from  StationAntenna where [StationAntennaID] = ") +
                                        stationAntenna + QStringLiteral(" and [AntID] = ") + antId);
        used = !placed->IsEOF();
        modAdoUtilities::ReleaseRecordset(placed);
    }
    modAdoUtilities::ReleaseRecordset(rows);
    return used;
}

// Marker, number and unit of an antenna value.
struct AntValue {
    QString marker, number, unit;
    bool hasUnit = false;
};

// The cut is at the first blank after the marker. A rest of "10 dB" gives number "10" and unit
// "dB", while "10" alone gives the number, an empty unit and hasUnit false. Later blanks stay in
// the unit.
AntValue Parts(const QString& formatted)
{
    const Marked m = SplitMarker(formatted);
    const qsizetype blank = m.rest.indexOf(u' ');
    if (blank < 0)
        return {m.marker, m.rest, QString(), false};
    return {m.marker, m.rest.left(blank), m.rest.mid(blank + 1), true};
}

// HasValue is asked first, so the conversion to text runs only on a field that holds something.
// Nothing is trimmed, so a text of blanks still counts as filled.
bool AboveEmpty(const RecordsetPtr& rows, const QString& field)
{
    return HasValue(rows, field) && !CStr(rows->Fields(field).Value()).isEmpty();
}

// Adds 650 to y on both ways out, so item 4 starts at the same place whether the model is missing,
// printed in full, cut to its class mark or sent to the overflow page.
void Item2(Page& page, double& y)
{
    const QString name = QStringLiteral("NOMENCLATURE, MANUFACTURER'S MODEL NO.");
    y += 100;
    page.Label(500, y, QStringLiteral("2.  ") + name);
    y += 200;
    page.Bold(false);
    const QString proxy = IsProxy(page.equipment) ? QStringLiteral(" - Proxy") : QString();
    const QString n = page.Own(QStringLiteral("AntNomenclature"));
    if (!Given(page.equipment, QStringLiteral("AntCommModel"), true)) {
        page.PrintAt(500, y, n + proxy);
    } else {
        const QString m = page.Own(QStringLiteral("AntCommModel"));
        // Trailing blanks and case are ignored, so "AB-1 " and "ab-1" are the same name. The text
        // is then printed once behind one class letter instead of twice with a comma between.
        const bool same = RTrim(n).compare(RTrim(m), Qt::CaseInsensitive) == 0;
        const int width = same ? 60 : 50;
        const QString text = same ? u'(' + HigherClassLetter(ClassLetterOf(n), ClassLetterOf(m)) + QStringLiteral(")  ") +
                                        SplitMarker(m).rest + proxy
                                  : n + QStringLiteral(", ") + m + proxy;
        if (!page.whole) {
            // Only the class mark, counted nowhere and never sent to the overflow page.
            page.PrintAt(500, y, text.left(4));
            // This early return repeats the closing steps at the end of the method: the step of
            // 350, bold for the next label and the rule. A change to one ending must be made in
            // the other, or the items below shift.
            y += 350;
            page.Bold(true);
            page.HalfRule(y);
            return;
        }
        // First of two passes over the text, made to learn from MemoToPrint where it stops.
        // MemoToPrint is zeroed before the call so that a stop left by an earlier wrapped text is
        // not read as this one's. wy is a separate copy and is set again before the second pass,
        // so y itself stays on the value line.
        page.form.CountingLines = true;
        page.form.MemoToPrint = 0;
        qint32 wy = qint32(y);
        page.form.PrintWrappedText(500, wy, text.trimmed(), width, QStringLiteral("Antenna"), page.classIndex, 1, 0);
        page.form.CountingLines = false;
        const qint32 stop = page.form.MemoToPrint;
        const int length = int(WrappedPart(text).size());
        // A stop of 0 or one at the full length means that the whole text went in. With a length
        // of 70, stops of 0 and 70 fit and a stop of 55 does not.
        const bool fits = stop == 0 || stop == length;
        page.SetX(500);
        page.SetY(y);
        const QString marker = SplitMarker(text.trimmed()).marker;
        // When both names are the same there is no shorter text to fall back on, so the wrapped
        // text is printed even if it is cut. The overflow note then goes on the label's line,
        // which is 200 above y here.
        if (fits || same) {
            page.Print(marker);
            wy = qint32(y);
            page.form.PrintWrappedText(qint32(page.X()), wy, text.trimmed(), width, QString(), 0, fits && stop > 0 ? 2 : 1, 0);
            if (!fits)
                page.OverflowNote(4000, y - 200);
        } else {
            // With two different names that do not fit together, the box keeps the nomenclature
            // and a small pointer to the overflow page. The model is the part sent there below.
            // The font size goes back to 8 because the items that follow rely on it.
            page.Print(n);
            page.doc.SetFontSize(6);
            page.SetX(page.X() + 100);
            page.Print(QStringLiteral("(See Data Overflow Page)"));
            page.doc.SetFontSize(8);
        }
        if (!fits)
            page.AddOverflow(2, QString(), name, m);
        page.doc.SetFontName(QStringLiteral("Arial"));
    }
    y += 350;
    page.Bold(true);
    page.HalfRule(y);
}

void Item3(Page& page)
{
    // The position is fixed and does not follow the left column's y. AntennaItems continues the
    // right column from 1950 + 400, the rule drawn at the end here, so both places must change
    // together.
    const double labelY = 1950;
    page.Label(6100, labelY, QStringLiteral("3.  MANUFACTURER'S NAME"));
    if (AboveEmpty(page.equipment, QStringLiteral("AntManufacturer")) && !page.whole) {
        page.Bold(false);
        page.PrintAt(6100, labelY + 200, page.Own(QStringLiteral("AntManufacturer")).left(4) + u' ');
        page.Bold(true);
    } else if (AboveEmpty(page.equipment, QStringLiteral("AntManufacturer"))) {
        const QString v = page.Own(QStringLiteral("AntManufacturer"));
        const Marked parts = SplitMarker(v);
        const QString p = parts.marker.isEmpty() ? QString() : parts.marker + u' ';
        const QString r = parts.rest.trimmed();
        page.Bold(false);
        page.PrintAt(6100, labelY + 200, p);
        // Unlike item 2 this prints at once, without a counting pass, and looks at MemoToPrint
        // afterwards to see whether a remainder is left.
        page.form.CountingLines = false;
        page.form.MemoToPrint = 0;
        qint32 y = qint32(labelY + 200);
        page.form.PrintWrappedText(qint32(page.X()), y, r, 55, QStringLiteral("Antenna"), page.classIndex, 1, 0);
        const qint32 stop = page.form.MemoToPrint;
        // stop counts characters from 1, so a stop of 41 sends the text from index 40 on. The
        // marker is put in front again, because the remainder stands alone on the overflow page.
        if (stop > 0 && stop != r.size()) {
            page.OverflowNote(9500, labelY);
            page.AddOverflow(3, QString(), QStringLiteral("MANUFACTURER'S NAME"), p + r.mid(stop - 1), false);
        }
        page.doc.SetFontName(QStringLiteral("Arial"));
        page.Bold(true);
    }
    page.RightRule(labelY + 400);
}

// A rate or speed of row b3 or c2: marker, number, the word and its unit.
QString ScanText(const QString& formatted, const char* word)
{
    // Parts drops the blank before the unit, so the word takes its place: "10 /min" with " scans"
    // becomes "10 scans/min". A value without a unit still gets the word.
    const AntValue v = Parts(formatted);
    return v.marker + v.number + QLatin1String(word) + v.unit;
}

} // namespace

// Draws item 1 over the full width, then the left column with y and the right column with its own
// counter ry. The steps do not depend on whether a value is present, so the form keeps its shape
// when fields are blank. Labels expect bold to be on, which is why code that turns it off for a
// value turns it on again.
void AntennaItems(Page& page, double& y)
{
    page.doc.SetFontName(QStringLiteral("Arial"));
    page.doc.SetFontSize(8);
    // Item 1: how the certification uses the antenna.
    y += 100;
    const double top = y;
    page.Label(500, top, QStringLiteral("1.  "));
    // The crosses below use these same three x positions, so a moved box needs its cross moved
    // too.
    for (double x : {1400, 4400, 7400})
        page.Box(x, top);
    page.Label(1800, top + 100, QStringLiteral("a.  TRANSMITTING"));
    page.Label(4800, top + 100, QStringLiteral("b.  RECEIVING"));
    page.Label(7800, top + 100, QStringLiteral("c.  TRANSMITTING AND RECEIVING"));
    y = top + 350;
    page.FullRule(y);
    const bool transmitting = AntennaUsed(page, "Couplings", "TxAntennaID");
    const bool receiving = AntennaUsed(page, "LinkEquipments", "RxAntennaID");
    // The three cases exclude one another, so at most one box is crossed. An antenna used on
    // neither side leaves the three boxes open.
    if (transmitting && !receiving)
        page.Cross(1400, top);
    else if (receiving && !transmitting)
        page.Cross(4400, top);
    else if (transmitting && receiving)
        page.Cross(7400, top);
    // The lower end is a fixed 6620, while the left column adds 4750 from here: 650 each for items
    // 2, 4 and 6 and 1400 each for items 8 and 9. The two meet when y is 1870 at this point, so a
    // changed step needs this line changed as well.
    page.Line(5925, y, 5925, 6620);
    const double columnsTop = y;

    // Left column.
    Item2(page, y);
    // Item 4.
    y += 100;
    page.Label(500, y, QStringLiteral("4.  FREQUENCY RANGE"));
    y += 200;
    // The lower limit decides whether the range is printed. Its marker and number open the text
    // and the upper limit brings the unit, so 2 GHz and 4 GHz are shown as "2 - 4 GHz".
    if (Given(page.equipment, QStringLiteral("AntLowerFreqLimit"), true)) {
        const AntValue low = Parts(page.Own(QStringLiteral("AntLowerFreqLimit")));
        const QString high = SplitMarker(page.Own(QStringLiteral("AntUpperFreqLimit"))).rest;
        page.Value(500, y, low.marker + low.number + QStringLiteral(" - ") + high);
    }
    y += 350;
    page.HalfRule(y);
    // Item 6.
    y += 100;
    page.Label(500, y, QStringLiteral("6.  POLARIZATION"));
    y += 200;
    if (AboveEmpty(page.equipment, QStringLiteral("AntPolarization")))
        page.Value(500, y, page.Own(QStringLiteral("AntPolarization")));
    y += 350;
    page.HalfRule(y);
    // Item 8.
    y += 100;
    page.Label(500, y, QStringLiteral("8.  GAIN"));
    y += 200;
    page.HalfRule(y);
    y += 100;
    page.Label(700, y, QStringLiteral("a.  MAIN BEAM"));
    y += 200;
    // Kept for item 8b, where a relative side lobe is subtracted from it. It stays 0 when the main
    // beam gain is not given or has no unit.
    double gain = 0;
    if (Given(page.equipment, QStringLiteral("AntMainBeamGain"), true)) {
        const QString text = page.Own(QStringLiteral("AntMainBeamGain"));
        page.Value(700, y, text);
        const AntValue g = Parts(text);
        if (g.hasUnit)
            ReadNumber(g.number, gain);
    }
    y += 250;
    page.HalfRule(y);
    y += 100;
    page.Label(700, y, QStringLiteral("b.  1st MAJOR SIDE LOBE"));
    y += 200;
    page.Bold(false);
    page.SetX(700);
    page.SetY(y);
    // "R" marks the side lobe values as attenuations below the main beam. They are turned into
    // actual levels: a gain of 30 and an attenuation of 20 print as 10. With another mark the
    // stored value is printed unchanged.
    const bool relative = Same(reportvalue::Text(page.equipment->Fields(QStringLiteral("AntAttenRelActual")).Value()).trimmed(), "R");
    bool printed = false;
    for (const char* field : {"Ant1stSidelobeHorzAtten", "Ant1stSidelobeVertAtten"}) {
        if (!Given(page.equipment, QLatin1String(field), true))
            continue;
        const QString v = page.Own(QLatin1String(field));
        // Index 14 is the first letter after "Ant1stSidelobe", an H or a V. A field added to this
        // list must keep that prefix for the test to work.
        const QString head = QLatin1String(field[14] == 'H' ? "Horz. " : "Vert. ");
        QString text;
        if (relative) {
            const AntValue parts = Parts(v);
            double number = 0;
            if (parts.hasUnit)
                ReadNumber(parts.number, number);
            // A value without a unit gets none.
            text = head + parts.marker + PlainNumber(gain - number) + (parts.hasUnit ? u' ' + parts.unit : QString()) +
                   QStringLiteral(" Actual");
        } else {
            text = head + v + QStringLiteral(" Actual");
        }
        // Both lobes share one line. The second starts 200 after the first, and a vertical value
        // without a horizontal one starts at 700 as if it were the first.
        page.SetX(printed ? page.X() : 700);
        page.SetY(y);
        page.Print(text);
        page.SetX(page.X() + 200);
        printed = true;
    }
    page.Bold(true);
    y += 250;
    page.HalfRule(y);
    // Item 9.
    y += 100;
    page.Label(500, y, QStringLiteral("9.  BEAMWIDTH"));
    y += 200;
    page.HalfRule(y);
    y += 100;
    page.Label(700, y, QStringLiteral("a.  HORIZONTAL"));
    y += 200;
    if (Given(page.equipment, QStringLiteral("AntHorzBeamwidth"), true))
        page.Value(700, y, page.Own(QStringLiteral("AntHorzBeamwidth")));
    y += 250;
    page.HalfRule(y);
    y += 100;
    page.Label(700, y, QStringLiteral("b.  VERTICAL"));
    y += 200;
    if (Given(page.equipment, QStringLiteral("AntVertBeamwidth"), true))
        page.Value(700, y, page.Own(QStringLiteral("AntVertBeamwidth")));
    y += 250;
    page.FullRule(y);

    // Right column.
    (void)columnsTop;
    Item3(page);
    double ry = 1950 + 400;
    // Item 5: the value on the label's line.
    ry += 100;
    page.Label(6100, ry, QStringLiteral("5.  TYPE"));
    // The type code wins. The older two-digit AntType is used only when no code is given, and a
    // value other than the three known ones leaves the name empty. AntennaCategory in
    // AntennaRecord.cpp maps the same three values, so a new one belongs in both.
    if (Given(page.equipment, QStringLiteral("AntennaTypeCode"), true)) {
        page.Value(7000, ry, page.Own(QStringLiteral("AntennaTypeCode")));
    } else if (AboveEmpty(page.equipment, QStringLiteral("AntType"))) {
        const QString code = reportvalue::Text(page.equipment->Fields(QStringLiteral("AntType")).Value());
        const QString name = code == u"01" ? QStringLiteral("Aperture")
                             : code == u"40" ? QStringLiteral("Linear")
                             : code == u"74" ? QStringLiteral("Phased Array")
                                             : QString();
        page.Value(7000, ry, QStringLiteral("   ") + name);
    }
    ry += 250;
    page.RightRule(ry);
    // Item 7.
    ry += 100;
    page.Label(6100, ry, QStringLiteral("7.  SCAN CHARACTERISTICS"));
    ry += 200;
    page.RightRule(ry);
    // Takes 350 of height with or without a value. The value stands at 8000 however far the label
    // is indented, which keeps the column straight.
    auto row = [&](double x, const char* label, const QString& value) {
        ry += 100;
        page.Label(x, ry, QLatin1String(label));
        if (!value.isEmpty())
            page.Value(8000, ry, value);
        ry += 250;
        page.RightRule(ry);
    };
    // An ungiven field comes back as empty text, which row takes as the sign to print the label
    // alone.
    auto filledText = [&](const char* field) {
        return Given(page.equipment, QLatin1String(field), true) ? page.Own(QLatin1String(field)) : QString();
    };
    row(6200, "a.  TYPE", QString());
    row(6200, "b.  VERTICAL SCAN", filledText("AntVertScanType"));
    row(6400, "(1) Max Elev", filledText("AntVertScanMaxElevation"));
    row(6400, "(2) Min Elev", filledText("AntVertScanMinElevation"));
    // Rows b3 and c2: a rate at x 8000, the speed 200 after what the row printed last.
    auto scanRow = [&](const char* label, const char* rateField, const char* speedField, bool horizontal) {
        ry += 100;
        page.Label(6400, ry, QLatin1String(label));
        const QString rateF = QLatin1String(rateField), speedF = QLatin1String(speedField);
        // The horizontal row leaves out a rate of 0 and a speed that is not above 0. HasValue
        // stands before the conversion of the speed so that CDbl is not given a null.
        const bool rate = horizontal ? NonZero(page.equipment, rateF) : Given(page.equipment, rateF, true);
        const bool speed = horizontal ? HasValue(page.equipment, speedF) && CDbl(page.equipment->Fields(speedF).Value()) > 0
                                      : Given(page.equipment, speedF, true);
        if (rate)
            page.Value(8000, ry, ScanText(page.Own(rateF), " scans"));
        if (speed)
            page.Value(page.X() + 200, ry, ScanText(page.Own(speedF), " degrees"));
        ry += 250;
        page.RightRule(ry);
    };
    scanRow("(3) Scan Rate", "AntVertScanRate", "AntVertScanSpeed", false);
    row(6200, "c. HORIZONTAL SCAN", filledText("AntHorzScanType"));
    row(6400, "(1) Sector Scanned ", HasValue(page.equipment, QStringLiteral("AntDegreesofScan"))
                                         ? page.Own(QStringLiteral("AntDegreesofScan"))
                                         : QString());
    scanRow("(2) Scan Rate ", "AntHorzScanRate", "AntHorzScanSpeed", true);
    // Row d: sector blanking.
    ry += 100;
    page.Label(6200, ry, QStringLiteral("d. SECTOR BLANKING   "));
    page.Bold(false);
    const Variant blanking = page.equipment->Fields(QStringLiteral("AntCapableofBlanking")).Value();
    // Null and empty are tested before CBool, because neither is a yes or no. They end up like a
    // stored false: no class mark and no cross on this row.
    const bool blanks = !IsNull(blanking) && !IsEmpty(blanking) && CBool(blanking);
    // The answer is shown as a cross and not as text, so there is no formatted value to carry a
    // marker. The class letter is therefore looked up and printed by itself after the label.
    if (blanks)
        page.Print(u'(' +
                   frmPrinter::ClassLetter(page.form.DD_Dsp()->GetCachedItemClassification(
                       QStringLiteral("Antenna"), page.key, QStringLiteral("AntCapableofBlanking"))) +
                   QStringLiteral(") "));
    page.Box(8800, ry);
    page.Box(10500, ry);
    // The answers in regular type: only the row's label is bold.
    page.Value(9200, ry + 100, QStringLiteral("(1) YES"));
    page.Value(11000, ry + 100, QStringLiteral("(2) NO"));
    if (blanks)
        page.Cross(8800, ry);
    ry += 350;
    page.Bold(true);
    // The caller continues below the right column, not from the left column's y. ry is 2350 after
    // item 3, 2700 after item 5, 3000 under the heading of item 7, 5800 after eight rows of 350
    // and 6250 after row d. So y leaves as 6650 whatever it was on entry.
    y = ry + 400;
}

} // namespace apppage
