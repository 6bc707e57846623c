// The regulator's (DARE) general information sheet: eighteen numbered items at fixed places,
// and the requested modes of the certification's links as its remarks, over as many further
// sheets as they need.
#include "reports/GeneralInfoSheet.h"
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <QHash>

using reportvalue::Blank;
using reportvalue::OneMarker;
using reportvalue::OpenRows;
using reportvalue::Text;

namespace {

// Null and Empty read as false: a mode without an InBand value is printed as out-of-band, and a
// missing wartime answer crosses NO.
bool DareFlag(const Variant& v) { return !(IsNull(v) || IsEmpty(v)) && CBool(v); }
// Null and Empty become 0, so the result can be put into a key as a number without a further test.
qint32 DareLong(const Variant& v) { return IsNull(v) || IsEmpty(v) ? 0 : CLng(v); }

// Distinct codes of a column (text comparison with the previous code, Nulls skipped), in the
// rows' order.
QStringList DareDistinctCodes(const RecordsetPtr& rows, const QString& column)
{
    // Sorted rows A, A, Null, A, B give A, B: a Null does not end a run. Unsorted rows would let a
    // code through twice, so the query must order by this column first. Reading starts at the
    // current row and leaves the recordset at its end.
    QStringList codes;
    QString last;
    bool any = false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const Variant v = rows->Fields(column).Value();
        if (IsNull(v))
            continue;
        const QString code = Text(v);
        // Without the flag a first code that is empty would equal the initial last and be dropped.
        if (any && code == last)
            continue;
        any = true;
        last = code;
        codes << code;
    }
    return codes;
}


// The first row of a query keyed by one id, or none.
RecordsetPtr DareRowById(const ConnectionPtr& c, const QString& select, const Variant& id)
{
    // The select text must end with its "column = ", as the id is appended directly. The caller
    // tests for the end of the rows and releases the recordset.
    return OpenRows(select + modAdoUtilities::SqlLiteral(id), c, db::adLockReadOnly);
}

// The text of a row looked up by id, made once a printout: many modes share one transmitter,
// receiver, power and designator.
template <typename Make>
QString DareTextById(QHash<QString, QString>& known, const Variant& id, Make make)
{
    // The literal serves as the key because it gives ids of differing Variant types, and Null, one
    // text form.
    const QString key = modAdoUtilities::SqlLiteral(id);
    auto it = known.constFind(key);
    // An empty text is remembered as well, so an id whose row is missing is not queried again for
    // the next mode.
    if (it == known.constEnd())
        it = known.insert(key, make());
    return *it;
}

QString DareFormatted(frmPrinter& f, const QString& table, const QString& field, const RecordsetPtr& row)
{
    // The key is made from the row itself, so the row must stand on a record; callers test for its
    // end first.
    return CStr(f.FormatField2(table, field, f.DD_Dsp()->MakeSqlKey(table, row), row));
}

// Every requested mode of every link that starts at one of the certification's stations, in one
// query: its station, transmitter and receiver with the mode's own columns, in the order of the
// link, coupling, link equipment and mode keys.
QString DareModesQuery(const Variant& certificationId)
{
    // The three station and equipment ids get names of their own, so that they cannot be confused
    // with columns of RequestedModes. The joins are inner ones: a link without a coupling,
    // equipment or mode gives no row. The id goes through a number into plain digits, so it must
    // not be Null.
    return QStringLiteral("select Links.TXStationID as DareStationID, Couplings.TransmitterID as DareTransmitterID, "
                          "LinkEquipments.ReceiverID as DareReceiverID, RequestedModes.* from ((Links "
                          "inner join Couplings on Links.LinkID = Couplings.LinkID) "
                          "inner join LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID) "
                          "inner join RequestedModes on LinkEquipments.LinkEqID = RequestedModes.LinkEqID "
                          "where Links.TXStationID in (select StationID from Stations where CertificationID = ") +
           QString::number(qint64(CDbl(certificationId))) +
           QStringLiteral(") order by Links.LinkID, Couplings.CouplingID, LinkEquipments.LinkEqID, "
                          "RequestedModes.ReqModeID");
}

// The remarks line of each requested mode, by the id of the station its link starts at. A
// missing transmitter, receiver, power or designator row leaves its piece empty.
QHash<qint64, QStringList> DareModeLinesByStation(frmPrinter& f, const Variant& certificationId)
{
    const ConnectionPtr c = f.Connection();
    auto field = [](const RecordsetPtr& rs, const char* name) { return rs->Fields(QLatin1String(name)).Value(); };
    // One store per table, since the keys are bare ids: power 5 and transmitter 5 would otherwise
    // return each other's text. The stores live for this one call.
    QHash<QString, QString> txTexts, rxTexts, powerTexts, emissionTexts;
    QHash<qint64, QStringList> lines;
    QHash<qint32, int> freqClasses; // many modes share one transmitter frequency
    RecordsetPtr modes = OpenRows(DareModesQuery(certificationId), c, db::adLockReadOnly);
    for (; !modes->IsEOF(); modes->MoveNext()) {
        // Lines are handed out by station, so a mode without one could never be printed and is
        // passed over before any lookup.
        const Variant stationId = field(modes, "DareStationID");
        if (Blank(stationId))
            continue;
        // Two steps: the coupling's id leads to the station's transmitter, and its TxID to the
        // Transmitter row with the nomenclature. The text is made while the mode's row is current,
        // so the captured field reads the right ids.
        const QString tx = DareTextById(txTexts, field(modes, "DareTransmitterID"), [&] {
            QString text;
            RecordsetPtr stx = DareRowById(c, QStringLiteral("select * from StationTransmitter where [StationTransmitterID] = "),
                                           field(modes, "DareTransmitterID"));
            if (!stx->IsEOF()) {
                RecordsetPtr t = DareRowById(c, QStringLiteral("select * from Transmitter where [TxID] = "), field(stx, "TxID"));
                if (!t->IsEOF())
                    text = QStringLiteral("TX ") +
                           DareFormatted(f, QStringLiteral("Transmitter"), QStringLiteral("TxNomenclature"), t) +
                           QStringLiteral(", ");
                modAdoUtilities::ReleaseRecordset(t);
            }
            modAdoUtilities::ReleaseRecordset(stx);
            return text;
        });
        QString rx;
        const Variant receiverId = field(modes, "DareReceiverID");
        // Null or 0 means no particular receiver. The Null test stands first so that CLng gets a
        // real value.
        if (IsNull(receiverId) || CLng(receiverId) == 0) {
            rx = QStringLiteral("RX - Generic");
        } else {
            rx = DareTextById(rxTexts, receiverId, [&] {
                QString text;
                RecordsetPtr srx = DareRowById(c, QStringLiteral("select * from StationReceiver where StationReceiverID = "),
                                               receiverId);
                if (!srx->IsEOF()) {
                    RecordsetPtr r = DareRowById(c, QStringLiteral("select * from Receiver where RXID = "), field(srx, "RxID"));
                    if (!r->IsEOF())
                        text = QStringLiteral(" RX ") +
                               DareFormatted(f, QStringLiteral("Receiver"), QStringLiteral("RxNomenclature"), r) +
                               QStringLiteral(", ");
                    modAdoUtilities::ReleaseRecordset(r);
                }
                modAdoUtilities::ReleaseRecordset(srx);
                return text;
            });
        }
        const QString power = DareTextById(powerTexts, field(modes, "PowerID"), [&] {
            QString text;
            RecordsetPtr p = DareRowById(c, QStringLiteral("select * from TxPower where PowerID = "), field(modes, "PowerID"));
            if (!p->IsEOF()) {
                text = DareFormatted(f, QStringLiteral("TxPower"), QStringLiteral("Power"), p);
                // Upper case lets "m" count as "M". Any other type adds neither a word nor a comma
                // after the power.
                const QString type = Text(field(p, "PowerType")).toUpper();
                text += type == u"C"   ? QStringLiteral(" Carrier, ")
                        : type == u"M" ? QStringLiteral(" Mean, ")
                        : type == u"P" ? QStringLiteral(" Peak, ")
                                       : QString();
            }
            modAdoUtilities::ReleaseRecordset(p);
            return text;
        });
        const QString modeKey = f.DD_Dsp()->MakeSqlKey(QStringLiteral("RequestedModes"), modes);
        // A missing frequency id becomes 0 and is looked up once under that number like the
        // others.
        const qint32 txFreqId = DareLong(field(modes, "TxFreqID"));
        auto knownClass = freqClasses.constFind(txFreqId);
        if (knownClass == freqClasses.constEnd())
            knownClass = freqClasses.insert(txFreqId, f.DD_Dsp()->GetCachedTxFreqClassification(
                                                          QStringLiteral("TxFreqID = ") + QString::number(txFreqId)));
        // A class of 0 is lifted to 1 below, so that the marker has a letter.
        const int freqClass = *knownClass;
        // The frequency's class and the mode's own marker of it make one marker, the higher.
        QString freq = OneMarker({QStringLiteral("(") + frmPrinter::ClassLetter(qMax(freqClass, 1)) + QStringLiteral(") "),
                                  CStr(f.FormatField2(QStringLiteral("RequestedModes"), QStringLiteral("LowFreq"), modeKey, modes))});
        // Null or 0 means a single frequency; otherwise the line shows a span such as "225 - 400".
        // The upper end is formatted on its own and is not merged into the marker made above.
        const Variant high = field(modes, "HighFreq");
        if (!IsNull(high) && CDbl(high) != 0)
            freq += QStringLiteral(" - ") +
                    CStr(f.FormatField2(QStringLiteral("RequestedModes"), QStringLiteral("HighFreq"), modeKey, modes));
        const QString emission = DareTextById(emissionTexts, field(modes, "TxEmDesID"), [&] {
            QString text;
            RecordsetPtr e = DareRowById(c, QStringLiteral("select * from TXEmDes where TxEmDesID = "), field(modes, "TxEmDesID"));
            if (!e->IsEOF())
                text = DareFormatted(f, QStringLiteral("TxEmDes"), QStringLiteral("EmDes"), e);
            modAdoUtilities::ReleaseRecordset(e);
            return text;
        });
        // The pieces bring their own commas, so an empty one leaves just an extra blank.
        QString line = tx + u' ' + rx + u' ' + power + u' ' + freq + u' ' + emission;
        if (!DareFlag(field(modes, "InBand")))
            line += QStringLiteral(" Out-of-band");
        // The first line of a station creates its list, and later ones keep the query's order. The
        // id is turned into a whole number exactly as PrintDareModeLines does when it looks the
        // list up; the two conversions must match.
        lines[qint64(CDbl(stationId))] << line;
    }
    modAdoUtilities::ReleaseRecordset(modes);
    return lines;
}

// One line for every requested mode of every link that starts at one of the certification's
// stations, station by station. The room is tested before every line, and a full sheet is
// finished and a new one begun.
void PrintDareModeLines(frmPrinter& f, qint32 y, int classIndex, const Variant& certificationId)
{
    print::PrintDoc& d = f.vsPrinter();
    const RecordsetPtr& stations = f.StationRows;
    // No stations means no remarks, and the query for the modes is then not run.
    if (!stations || stations->RecordCount() <= 0)
        return;
    // All lines are fetched before the loop, so the database is not asked again for every station.
    const QHash<qint64, QStringList> lines = DareModeLinesByStation(f, certificationId);
    // The order of the stations comes from StationRows, and the order within a station from the
    // query. This moves the shared recordset and leaves it at its end, so code that relies on its
    // position must move it again.
    for (stations->MoveFirst(); !stations->IsEOF(); stations->MoveNext()) {
        const Variant stationId = stations->Fields(QStringLiteral("StationId")).Value();
        if (Blank(stationId))
            continue;
        // A station without modes gives an empty list and prints nothing.
        for (const QString& line : lines.value(qint64(CDbl(stationId)))) {
            // (13000 - y) / 225 + 1 lines left, rounded; one or none: the sheet is full.
            if (RoundHalfEven((13000 - y) / 225.0 + 1) <= 1) {
                // At y = 12888 the sum is 1.498 and rounds to 1, so the sheet is closed; at 12887
                // it is 1.502, rounds to 2, and the line still goes on this sheet. The footer has
                // to come before the break, while the full sheet is still current.
                f.PrintFooter(QStringLiteral("DARE"), QString(), f.PageClassLevel, false);
                if (f.Profile().formBreaksStartPage) {
                    d.NewPage();
                    f.DrawPageBorder();
                } else {
                    f.SkipPageBorder();
                }
                // Printing goes on from where the new heading ends; keeping the old y would count
                // the new sheet as full at once.
                y = f.PrintPageHeader(QStringLiteral("DARE"), f.PageClassLevel);
            }
            // The footer and heading of a break may change the font, so it is set again for each
            // line.
            d.SetFontName(QStringLiteral("Arial"));
            d.SetFontBold(false);
            d.SetFontSize(8);
            f.CountingLines = false;
            f.PrintWrappedText(440, y, line, 140, QStringLiteral("DAREMemo"), classIndex, 0);
        }
    }
}

} // namespace

// Fills the sheet from top to bottom in the order of its items. The GeneralInfoSheet draws
// captions, values, rules and crosses and keeps the overflow rows, while this method supplies
// positions, field tests and queries. Many values are placed after the caption written just before
// them, so those pairs must stay together. CertificationRow has to stand on a record, since it is
// read without a test. The remarks come last because they can move on to further sheets, where the
// fixed positions of other items would no longer fit.
void frmPrinter::PrintDarePage(qint32 legacyDataId)
{
    RecordPageProcedure(QStringLiteral("PrintDarePage"), {QString::number(legacyDataId)});
    const int classIndex = ClassIndex(Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value()));
    GeneralInfoSheet s(*this, classIndex);
    print::PrintDoc& d = m_doc;
    auto rule = [&](qint32 y) { s.Rule(y); };
    // A value runs on in its row, at most down to the row's rule.
    auto valueAfter = [&](qint32 gap, qint32 y, const QString& text, qint32 bottom = 0) {
        s.Value(s.AfterCaption(gap), y, text, bottom);
    };

    // 1 to 3
    s.Caption(490, 1800, QStringLiteral("1.  APPLICATION TITLE"));
    // An empty title leaves the caption alone. The 2100 is the rule drawn next, so a long title
    // can run on down to it but not into item 2.
    if (!Blank(s.Field("Title")))
        valueAfter(100, 1800, s.Formatted("Title"), 2100);
    rule(2100);
    s.Caption(490, 2150, QStringLiteral("2.  SYSTEM NOMENCLATURE"));
    if (!Blank(s.Field("System")))
        valueAfter(100, 2150, s.Formatted("System"), 2450);
    rule(2450);
    s.Caption(490, 2500, QStringLiteral("3.  STAGE OF ALLOCATION "));
    // Just the class marker of the stage is written here; the stage itself is shown by the cross
    // further down. It must come before the box captions, as its place is taken from the caption
    // above.
    valueAfter(100, 2500,
               QStringLiteral("(") +
                   ClassLetter(m_dd->GetCachedItemClassification(QStringLiteral("Certification"), s.CertKey(),
                                                                 QStringLiteral("Stage"))) +
                   QStringLiteral(") "));
    d.SetFillStyle(1);
    // One list gives the places of the boxes, their captions and the cross, so moving a box here
    // moves all three. The stage names have a list of their own.
    const qint32 boxes[] = {3300, 5300, 7300, 9300};
    for (qint32 bx : boxes)
        s.Box(bx, 2500, bx + 300, 2800);
    const char* stages[] = {"a.  STAGE 1", "b.  STAGE 2", "c.  STAGE 3", "d.  STAGE 4"};
    const char* names[] = {"CONCEPTUAL", "EXPERIMENTAL", "DEVELOPMENTAL", "OPERATIONAL"};
    const qint32 namesX[] = {3700, 5700, 7700, 9500};
    for (int i = 0; i < 4; ++i) {
        s.Caption(boxes[i] + 400, 2600, QLatin1String(stages[i]));
        s.Caption(namesX[i], 2800, QLatin1String(names[i]));
    }
    {
        // Stage " 3 " is trimmed and found at index 2, which crosses the box from 7300 to 7600.
        // Text that is none of the four gives -1 and leaves all boxes open.
        const int n = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}
                          .indexOf(Text(s.Field("Stage")).trimmed());
        if (n >= 0)
            s.Cross(boxes[n], 2500, boxes[n] + 300, 2800);
    }
    rule(3050);

    // 4 Frequencies and emission designators.
    s.Caption(490, 3100, QStringLiteral("4. FREQUENCY REQUIREMENTS"));
    s.Caption(640, 3300, QStringLiteral("a.  FREQUENCY(IES)"));
    s.Caption(640, 3600, QStringLiteral("b.  EMISSION DESIGNATORS"));
    // The hint points to item 18, where the requested modes are listed; for the "Legacy" source it
    // is left empty.
    s.FrequencySlots(3300, 7500, 10000, legacyDataId,
                     reportkind::Is(s.ModeSource(), "Legacy") ? QString()
                                                              : QStringLiteral("(See Remarks for any Selected Modes)"));
    s.DesignatorSlots(3600, 10000, 3600, legacyDataId, false);
    rule(3850);

    // 5 to 12
    s.Caption(490, 3900, QStringLiteral("5.  PURPOSE OF SYSTEM, OPERATIONAL AND SYSTEM CONCEPTS"));
    s.Caption(6500, 3900, QStringLiteral("(WARTIME USE)"));
    // The first four characters are the marker, such as "(U) "; the answer after it is cut off
    // because the crosses show it.
    s.Value(s.AfterCaption(0), 3900, QStringLiteral(" ") + s.Formatted("WarEmergencyUse").left(4));
    s.Box(8100, 3900, 8400, 4200);
    s.Box(9800, 3900, 10100, 4200);
    s.Caption(8500, 4050, QStringLiteral("a. YES"));
    s.Caption(10200, 4050, QStringLiteral("b. NO"));
    if (DareFlag(s.Field("WarEmergencyUse")))
        s.Cross(8100, 3900, 8400, 4200);
    else
        s.Cross(9800, 3900, 10100, 4200);
    // Text starts 200 below the caption, and the closing rule is drawn 700 below it whether or not
    // there is text, so the form keeps its frame. Item 6 at 4650 has text from 4850 and its rule
    // at 5350, just above item 7 at 5400. Item 5 passes 4300 in place of its caption's height.
    auto wrapped = [&](const char* field, qint32 captionY, int width, int item, const Variant& tag,
                       const QString& name, bool present) {
        if (present)
            s.WrappedValue(s.Formatted(field), 440, captionY + 200, width, QStringLiteral("DAREMemo"), 2, 9000,
                           item == 5 ? 4300 : captionY, item, QString(), tag, name);
        rule(captionY + 700);
    };
    wrapped("SysDescript", 3900, 70, 5, Variant(), QStringLiteral("PURPOSE OF SYSTEM, OPERATIONAL AND SYSTEM CONCEPTS"),
            !Blank(s.Field("SysDescript")));
    s.Caption(490, 4650, QStringLiteral("6.  INFORMATION TRANSFER REQUIREMENTS "));
    wrapped("InfoTransferRequirement", 4650, 95, 6, Variant(), QStringLiteral("INFORMATION TRANSFER REQUIREMENTS"),
            !Blank(s.Field("InfoTransferRequirement")));
    s.Caption(490, 5400, QStringLiteral("7.  ESTIMATED INITIAL COST OF THE SYSTEM"));
    // The test is for Null, so an entered cost of 0 is still printed.
    if (!IsNull(s.Field("EstInitialCost")))
        valueAfter(200, 5400, s.Formatted("EstInitialCost"));
    rule(5650);
    s.Caption(490, 5700, QStringLiteral("8.  TARGET DATE FOR"));
    rule(5900);
    // These two uprights part the three date columns and end at the rule at 6500.
    d.DrawLine(3500, 5900, 3500, 6500);
    d.DrawLine(8200, 5900, 8200, 6500);
    const std::tuple<qint32, const char*, const char*> dates[] = {
        {640, "a. APPLICATION APPROVAL", "TargetDateApproval"},
        {5000, "b. SYSTEM ACTIVATION", "TargetDateActivation"},
        {9000, "c. SYSTEM TERMINATION", "TargetDateTermination"}};
    // A date stands 200 to the right of its caption and 200 below it; an empty one leaves the
    // caption alone.
    for (const auto& [x, caption, field] : dates) {
        s.Caption(x, 6000, QLatin1String(caption));
        if (!Blank(s.Field(field)))
            s.Value(x + 200, 6200, s.Formatted(field));
    }
    rule(6500);
    s.Caption(490, 6550, QStringLiteral("9.  SYSTEM RELATIONSHIP AND ESSENTIALITY"));
    wrapped("SystemEssentiality", 6550, 95, 9, QString(), QStringLiteral("SYSTEM RELATIONSHIP AND ESSENTIALITY"),
            !IsNull(s.Field("SystemEssentiality")) && !Text(s.Field("SystemEssentiality")).isEmpty());
    s.Caption(490, 7300, QStringLiteral("10.  REPLACEMENT INFORMATION"));
    wrapped("ReplacementInformation", 7300, 95, 10, Variant(), QStringLiteral("REPLACEMENT INFORMATION"),
            !Blank(s.Field("ReplacementInformation")));
    s.Caption(490, 8050, QStringLiteral("11.  RELATED ANALYSIS AND/OR TEST DATA"));
    rule(8250);
    s.Caption(490, 8300, QStringLiteral("12.  NUMBER OF UNITS  "));
    {
        const Variant n = s.Field("NumberOfUnits");
        // Blank is tested first so that CDbl never meets a Null. A count of 0 or less is treated
        // like a missing one.
        if (!Blank(n) && CDbl(n) > 0)
            valueAfter(150, 8300, s.Formatted("NumberOfUnits"));
    }
    rule(8500);

    // 13 Geographical area.
    s.Caption(490, 8550, QStringLiteral("13.  GEOGRAPHICAL AREA FOR"));
    rule(8750);
    s.Caption(640, 8800, QStringLiteral("a. STAGE 2"));
    rule(9100);
    s.Caption(640, 9150, QStringLiteral("b. STAGE 3"));
    rule(9450);
    s.Caption(640, 9500, QStringLiteral("c. STAGE 4"));
    {
        qint32 certId = qint32(CLng(s.Field("CertificationID")));
        d.SetFontSize(8);
        // The three area rows are filled in one call, after all their captions are drawn. It is
        // given the sheet's overflow rows and the height of the stage 4 row, the lowest of the
        // three.
        PrintStageGeographicAreas(certId, QStringLiteral("DARELoc"), s.Overflow(), 9500);
    }
    rule(9800);

    // 14 to 17
    s.Caption(440, 9900, QStringLiteral("14.  LINE DIAGRAM         "));
    valueAfter(0, 9900, PrintDiagram ? QStringLiteral("See Attached") : QStringLiteral("None"));
    d.DrawLine(5800, 9800, 5800, 11000);
    s.Caption(6000, 9900, QStringLiteral("15.  SPACE SYSTEMS        "));
    rule(10200);
    s.Caption(440, 10250, QStringLiteral("16.  TYPES OF SERVICE(S) FOR STAGE 4"));
    s.Caption(6000, 10250, QStringLiteral(" 17.  STATION CLASS(ES) FOR STAGE 4"));
    // The shared start of the two queries below. The join is put in parentheses so that one more
    // inner join can be appended to it, followed by whereCert.
    const QString linksOfCert =
        QStringLiteral(" from ((Certification Cert inner join Stations Stn on Cert.CertificationID = Stn.CertificationID)"
                       " inner join Links Link on Stn.StationID = Link.TxStationID)");
    const QString whereCert =
        QStringLiteral(" where Cert.CertificationID = ") + modAdoUtilities::SqlLiteral(s.Field("CertificationID"));
    // The station classes share a line with the last service printed: 10450 with none or one,
    // 10550 with two. The block for item 16 must therefore run before the one for item 17.
    qint32 classY = 10450;
    // The compliance form writes the codes bare, on the page and in the overflow rows.
    const QString mark = m_profile->markedStageFourCodes ? QStringLiteral("(U) ") : QString();
    {
        RecordsetPtr rs = OpenRows(QStringLiteral("select distinct rs.*") + linksOfCert +
                                       QStringLiteral(" inner join SelRadioSrvc rs on Link.LineID = rs.LineID") +
                                       whereCert + QStringLiteral(" order by RadioService"),
                                   m_connection, db::adLockReadOnly);
        // The distinct in the query works on whole rows, so a service used on several lines still
        // comes back more than once; the codes are thinned out here.
        const QStringList services = DareDistinctCodes(rs, QStringLiteral("RadioService"));
        modAdoUtilities::ReleaseRecordset(rs);
        qint32 y = 10350;
        for (int i = 0; i < services.size(); ++i) {
            const QString text = mark + services[i];
            // With five services, the first stands at 640, 10450 and the second at 3000, 10550;
            // the other three become overflow rows of item 16.
            if (i < 2) {
                y += 100;
                s.Value(i == 0 ? 640 : 3000, y, text);
                classY = y;
                continue;
            }
            // Tested for equality, so the note is written once, when the first service finds no
            // room.
            if (i == 2)
                s.Note(4000, 10750);
            s.AddOverflow(16, QString(), QString(), QStringLiteral("TYPE OF SERVICE(S) FOR STAGE 4"), text);
        }
    }
    {
        // The class code leads the order because the thinning below needs equal codes next to each
        // other.
        RecordsetPtr sc = OpenRows(QStringLiteral("select distinct sc.*") + linksOfCert +
                                       QStringLiteral(" inner join SelStnClasses Sc on Link.LinkID = Sc.LinkID") +
                                       whereCert + QStringLiteral(" order by StationClassCode, LineID, LinkID, RadioService"),
                                   m_connection, db::adLockReadOnly);
        const QStringList classes = DareDistinctCodes(sc, QStringLiteral("StationClassCode"));
        modAdoUtilities::ReleaseRecordset(sc);
        const qint32 slotX[] = {6100, 7100, 8100, 9100};
        for (int i = 0; i < classes.size(); ++i) {
            const QString text = mark + classes[i];
            // Four classes fit side by side on the line left by item 16. Of six, the last two go
            // to the overflow rows of item 17, and the note is written once, with the fifth.
            if (i < 4) {
                s.Value(slotX[i], classY, text);
                continue;
            }
            if (i == 4)
                s.Note(9000, classY + 200);
            s.AddOverflow(17, QString(), QString(), QStringLiteral("STATION CLASS(ES) FOR STAGE 4"), text);
        }
    }

    // 18 Remarks: the requested modes of the links of every station.
    rule(11000);
    s.Caption(490, 11050, QStringLiteral("18.  REMARKS "));
    d.SetFontBold(false);
    // From 11400 the room test gives 1600 / 225 + 1 = 8.1, so about eight lines fit before a
    // further sheet is begun. After this call the document may stand on a later sheet than the
    // items above.
    PrintDareModeLines(*this, 11400, classIndex, s.Field("CertificationID"));
}
