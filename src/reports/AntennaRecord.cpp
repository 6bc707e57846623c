// The full-record page of one antenna: identity and status, frequency limits, characteristics,
// beamwidth, scan and gain, and for the organisation's users degrees of scan and remarks.
#include "reports/RecordPage.h"

namespace recordpage {

namespace {

// A scan rate or speed text with its word put in before the first "/".
QString AntennaScanText(const QString& text, const QString& word)
{
    // The slash marks where the unit begins: "6/min" with " scans" becomes "6 scans/min". A text
    // without a slash is returned unchanged, without the word, which differs from ScanText on the
    // application page.
    const qsizetype slash = text.indexOf(u'/');
    return slash < 0 ? text : text.left(slash) + word + text.mid(slash);
}

// Blanks around the code are ignored. An unknown or blank code gives an empty text, so the
// category row then shows its caption without a name.
QString AntennaCategory(const QString& type)
{
    const QString t = type.trimmed();
    if (t == u"01")
        return QStringLiteral("Aperture");
    if (t == u"40")
        return QStringLiteral("Linear");
    if (t == u"74")
        return QStringLiteral("Phased Array");
    return QString();
}

} // namespace

// Prints from top to bottom, with p holding the position in y and the top of the current row. The
// blocks must therefore stay in page order. The type code read at the start decides which rows of
// the characteristics, scan and gain bands appear.
void AntennaRecord(RecordPage& p)
{
    const RecordsetPtr& r = p.row;
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const auto own = [&](const char* f) { return p.Own(S(f)); };
    // Three presence tests for three kinds of field: text, number and merely not null. They look
    // at the stored value in r, while own gives the text to print, so a test is never made on
    // formatted text.
    const auto text = [&](const char* f, bool trimmed = false) { return IsText(r, S(f), trimmed); };
    const auto number = [&](const char* f) { return IsNumber(r, S(f)); };
    const auto notNull = [&](const char* f) { return NotNull(r, S(f)); };
    // Null is remembered apart from the text, because both a null and a blank type give an empty
    // typeText. The scan and gain bands leave rows out for a null type, but a blank one passes
    // their typeNull tests.
    const QString typeText = NotNull(r, S("AntType")) ? CStr(r->Fields(S("AntType")).Value()) : QString();
    const bool typeNull = !NotNull(r, S("AntType"));
    const bool type74 = !typeNull && typeText == u"74";
    const bool type40 = !typeNull && typeText == u"40";

    // 1
    p.y = 1600;
    p.RowTop() = 1400;
    p.form.LoadItemInfoForTable(S("Antenna"));
    // 2 Identity row, the contents row and the findings.
    p.Caption(600, S("Nomenclature:"));
    const QString nomen = own("AntNomenclature");
    p.Value(2500, nomen);
    // The title is set before IndexRowAndFindings, so it already names this antenna when that call
    // runs.
    p.form.ComplianceTitle = S("Antenna: ") + nomen;
    p.IndexRowAndFindings(S("Detail Antennas"), QString(), nomen, S("AntID"));
    p.Caption(6600, S("Manufacturer:"));
    if (text("AntManufacturer")) {
        // A stored TBD is a placeholder and gets the fixed text "(U) TBD". Other names are printed
        // through own, as a memo since they may be long.
        if (SameText(CStr(r->Fields(S("AntManufacturer")).Value()), "TBD"))
            p.Value(8500, S("(U) TBD"));
        else
            p.Memo(8500, own("AntManufacturer"), 50);
    }
    p.Close();
    // 3
    p.OtherNomenclatures(S("Select * from AntOtherNomenclature where [AntID] = "), S("AntOtherNomenclature"), false);
    // 4 Status rows.
    p.Advance();
    p.Caption(600, S("DARE Approval Status:"));
    p.Value(3000, own("Approved"));
    p.Caption(6600, S("Coordination ID:"));
    // Printed as stored, without own. The null test comes first so that CStr is not given a null.
    p.Value(8500, notNull("CoordinationID") ? CStr(r->Fields(S("CoordinationID")).Value()) : QString());
    p.Close();
    p.Advance();
    p.Caption(600, S("Date of Import:"));
    if (text("DateOfImport", true))
        p.Value(2500, p.StoredDate(S("DateOfImport")));
    p.Caption(6600, S("Date/Time Last Mod.:"));
    p.Value(8700, p.StoredDate(S("Timestamp")));
    p.Close();
    // 5 Model row.
    p.Advance();
    p.Caption(600, S("Model Name:"));
    if (text("AntCommModel"))
        p.Memo(2000, own("AntCommModel"), 40, S("Detail"));
    p.Caption(6600, S("Antenna Type:"));
    if (text("AntennaTypeCode", true))
        p.Memo(8000, own("AntennaTypeCode"), 50);
    p.Across(p.y);
    p.Divider(p.RowTop(), p.y);
    // 6 Category row.
    p.Advance();
    p.Caption(600, S("Antenna Category:"));
    if (text("AntType", true))
        p.Value(2500, AntennaCategory(typeText));
    // Shown only for a proxy. The row itself is advanced either way, so the rows below do not
    // move.
    if (IsTrue(r, S("Proxy"))) {
        p.Caption(6600, S("Proxy:"));
        p.Value(7500, S("True"));
    }
    p.Advance();
    p.Divider(p.RowTop(), p.y);
    // 7 Frequencies.
    p.Band(10000, S("FREQUENCIES"), false);
    p.Caption(600, S("Lower Frequency Limit:"));
    if (number("AntLowerFreqLimit"))
        p.Value(3500, own("AntLowerFreqLimit"));
    p.Advance();
    p.Caption(600, S("Upper Frequency Limit:"));
    if (number("AntUpperFreqLimit"))
        p.Value(3500, own("AntUpperFreqLimit"));
    p.Advance();
    p.Advance();
    p.Advance();
    // 8 Characteristics.
    p.Band(9000, S("ANTENNA CHARACTERISTICS"), false);
    p.Advance();
    p.Caption(600, S("Polarization:"));
    if (text("AntPolarization"))
        p.Value(2500, own("AntPolarization"));
    p.Caption(6600, S("Atten. Rel/Act:"));
    if (text("AntAttenRelActual"))
        p.Value(8000, own("AntAttenRelActual"));
    p.Close();
    // This block is for types other than linear. The type must hold text before Val is applied, so
    // null and blank types skip it too. Val compares as a number: "01" gives 1 and enters, "40"
    // gives 40 and stays out.
    if (text("AntType", true) && Val(r->Fields(S("AntType")).Value()) != 40) {
        p.Advance();
        if (notNull("AntVertScanMinElevation")) {
            p.Caption(600, S("Vert. Min. Elev.:"));
            p.Value(2500, own("AntVertScanMinElevation"));
        }
        if (notNull("AntVertScanMaxElevation")) {
            p.Caption(6600, S("Vert. Max. Elev.:"));
            p.Value(8500, own("AntVertScanMaxElevation"));
        }
        p.Close();
        p.Advance();
        // Phased arrays have no dish, so type 74 leaves the caption out as well. The blanking
        // entry to the right does not depend on this test.
        if (!type74) {
            p.Caption(600, S("Dish Diameter:"));
            if (number("AntDishDiameter"))
                p.Value(2500, own("AntDishDiameter"));
        }
        if (IsTrue(r, S("AntCapableofBlanking"))) {
            p.Caption(6600, S("Capable of Blanking:"));
            p.Value(8500, own("AntCapableofBlanking"));
        }
        p.Close();
        // The beam and element counts are left out for apertures. Since type 40 never gets this
        // far, the row appears for 74 and for codes outside the three known ones.
        if (typeText.trimmed() != u"01") {
            p.Advance();
            p.Caption(600, S("Num. Main Beam:"));
            if (notNull("AntNumMainBeamPhased"))
                p.Value(2500, own("AntNumMainBeamPhased"));
            p.Caption(6600, S("Num. Elements:"));
            if (notNull("AntNumElementsPhased"))
                p.Value(8500, own("AntNumElementsPhased"));
            p.Close();
        }
    }
    // Stands outside the type test, so linear antennas show their dimensions too. One filled
    // dimension is enough to open the row, and the other half then stays blank.
    if (number("AntHorzDimension") || number("AntVertDimension")) {
        p.Advance();
        if (number("AntHorzDimension")) {
            p.Caption(600, S("Horz. Dim.:"));
            p.Value(2500, own("AntHorzDimension"));
        }
        if (number("AntVertDimension")) {
            p.Caption(6600, S("Vert. Dim.:"));
            p.Value(8500, own("AntVertDimension"));
        }
        p.Close();
    }
    // 9 Beamwidth.
    p.Band(10500, S("BEAMWIDTH"), false);
    p.Advance();
    p.Caption(600, S("Horizontal:"));
    if (number("AntHorzBeamwidth"))
        p.Value(2000, own("AntHorzBeamwidth"));
    p.Caption(6600, S("Vertical:"));
    if (number("AntVertBeamwidth"))
        p.Value(8000, own("AntVertBeamwidth"));
    p.Advance();
    p.Divider(p.RowTop(), p.y);
    // 10 Scan characteristics.
    p.Band(9500, S("SCAN CHARACTERISTICS"), false);
    // Horizontal scan rows are left out for phased arrays and linear antennas. The vertical rows
    // below leave out only the linear ones, so a type 74 record shows the vertical pair alone.
    if (!typeNull && !type74 && !type40) {
        p.Advance();
        p.Caption(600, S("Horizontal Scan Type:"));
        if (text("AntHorzScanType", true))
            p.Value(3500, own("AntHorzScanType"));
        p.Caption(6600, S("Horizontal Scan Rate:"));
        if (notNull("AntHorzScanRate"))
            p.Value(9500, AntennaScanText(own("AntHorzScanRate"), S(" scans")));
        p.Close();
    }
    if (!typeNull && !type40) {
        p.Advance();
        p.Caption(600, S("Vertical Scan Type:"));
        if (text("AntVertScanType", true))
            p.Value(3500, own("AntVertScanType"));
        p.Caption(6600, S("Vertical Scan Rate:"));
        if (number("AntVertScanRate"))
            p.Value(9000, own("AntVertScanRate"));
        p.Close();
    }
    p.Advance();
    // Remembers whether either half of the row was printed. With neither speed the row is advanced
    // over but not closed.
    bool speed = false;
    if (number("AntHorzScanSpeed")) {
        p.Caption(600, S("Horizontal Scan Speed:"));
        p.Value(3500, AntennaScanText(own("AntHorzScanSpeed"), S(" degrees")));
        speed = true;
    }
    if (number("AntVertScanSpeed")) {
        p.Caption(6600, S("Vertical Scan Speed:"));
        p.Value(9000, own("AntVertScanSpeed"));
        speed = true;
    }
    if (speed)
        p.Close();
    // 11 Gain.
    p.Band(11000, S("GAIN"), false);
    // A null becomes an empty text, which is not "R", so the captions then speak of a level and
    // not of an attenuation.
    const bool relative = SameText(notNull("AntAttenRelActual") ? CStr(r->Fields(S("AntAttenRelActual")).Value()) : QString(), "R");
    // Only the caption depends on relative; the value is printed as stored. This differs from item
    // 8b of the application page, which subtracts a relative value from the main beam gain.
    const auto sideLobe = [&](const char* relCaption, const char* lvlCaption, const char* field) {
        if (typeNull || type74)
            return;
        p.Caption(6600, S(relative ? relCaption : lvlCaption));
        const QString value = own(field);
        // A value that is nothing but "dB" is a unit without a number, so the caption stands
        // alone.
        if (!SameText(value, "dB"))
            p.Value(9500, value);
    };
    p.Advance();
    p.Caption(600, S("Main Beam:"));
    if (notNull("AntMainBeamGain"))
        p.Value(2000, own("AntMainBeamGain"));
    sideLobe("1st Horz. Side Lobe Atten.:", "1st Horz. Side Lobe Lvl.:", "Ant1stSidelobeHorzAtten");
    p.Close();
    p.Advance();
    // The Advance and Close around this call belong to the caller, so the row keeps its height
    // even when sideLobe returns at once for a null type or type 74.
    sideLobe("1st Ver. Side Lobe Atten.:", "1st Ver. Side Lobe Lvl.:", "Ant1stSidelobeVertAtten");
    p.Close();
    // Does its own Advance and Close, so a row that is not shown leaves no gap and the next one
    // moves up.
    const auto rightRow = [&](bool shown, const char* caption, const char* field) {
        if (!shown)
            return;
        p.Advance();
        p.Caption(6600, S(caption));
        p.Value(8000, own(field));
        p.Close();
    };
    rightRow(number("Ant1stSidelobeHorzPos"), "1st Horz. Pos.:", "Ant1stSidelobeHorzPos");
    rightRow(number("Ant1stSidelobeVertPos"), "1st Vert. Pos.:", "Ant1stSidelobeVertPos");
    rightRow(notNull("AntGainFrontToBack"), "Gain Fr. to Bk.:", "AntGainFrontToBack");
    // 12 Organisation rows.
    if (p.form.KyeLogin) {
        // Degrees of scan and the remarks both depend on KyeLogin. Without it the page ends after
        // the gain band.
        if (notNull("AntDegreesofScan")) {
            p.Advance(S("Detail"));
            p.Caption(600, S("Degrees of Scan:"));
            p.Value(3000, own("AntDegreesofScan"));
            p.Close();
        }
        p.Remarks(S("select * from AntRemark where [AntID] = "), S("AntRemark"), false, false);
    }
    // 14
    p.Exit();
}

} // namespace recordpage
