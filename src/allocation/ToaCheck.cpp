/*
 * Runs a list of SQL consistency queries over the editor's TmpToa_ working tables and turns the
 * rows they return into report sections. A constant table pairs each query with its texts and,
 * where one suffices, a function that words a row. Run walks it in order, builds the helper tables
 * some queries read just before they are needed, and ends with the band findings of ToaBands. It
 * picks its special steps by position in that table, so the two must be changed together. A
 * cancelled run yields no sections at all; Paragraphs flattens the sections of a finished one into
 * printable lines.
 */
#include "allocation/ToaCheck.h"

#include "allocation/ToaBandEdges.h"

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace ToaCheck {

namespace {

// One check whose query returns the offending rows, so an empty result means the check passed. The
// two exceptions are the entries without a row function, whose results still have to be sifted in
// code.
struct ToaCheckSpec {
    const char* progress;
    const char* heading;   // nullptr: the progress line
    // Its column order matters: the row functions and the two sifting functions read the fields by
    // position, not by name.
    const char* query;
    const char* explanation;
    // Words one row of the result. It is nullptr for the twelfth and fourteenth entries, which Run
    // must route to their own functions, since the general loop calls this pointer untested.
    QString (*row)(db::Recordset&);
};

// Reads column i of the current row as text. Null and Empty become an empty text, so a missing
// value leaves its separators standing: a pair without its second value reads "A / ".
QString ToaCheckText(db::Recordset& rs, int i)
{
    const Variant v = rs.Fields(i).Value();
    if (IsNull(v) || IsEmpty(v))
        return QString();
    // Floating-point values, such as the band edges in Hz, go through NumberToText, the same
    // function the mixed-marks check uses for its edges, so frequencies are written alike
    // throughout the report; other types take CStr.
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return NumberToText(v.toDouble());
    return CStr(v);
}

QString ToaCheckOne(db::Recordset& rs) { return ToaCheckText(rs, 0); }
QString ToaCheckPair(db::Recordset& rs) { return ToaCheckText(rs, 0) + QStringLiteral(" / ") + ToaCheckText(rs, 1); }
QString ToaCheckTriple(db::Recordset& rs)
{
    return ToaCheckText(rs, 0) + QStringLiteral(" / ") + ToaCheckText(rs, 1) + QStringLiteral(" / ") + ToaCheckText(rs, 2);
}
// Code, name and description: "FX", "Fixed" and "Fixed station" give "FX: Fixed (Fixed station)".
QString ToaCheckClass(db::Recordset& rs)
{
    return ToaCheckText(rs, 0) + QStringLiteral(": ") + ToaCheckText(rs, 1) + QStringLiteral(" (") + ToaCheckText(rs, 2) +
           u')';
}
QString ToaCheckServiceEdge(db::Recordset& rs) { return ToaCheckText(rs, 0) + QStringLiteral(", ") + ToaCheckText(rs, 1); }
// Service, lower edge and upper edge, in the order the query selects them: "FIXED, 1000 - 2000"
// for a band from 1000 to 2000 Hz.
QString ToaCheckServiceBand(db::Recordset& rs)
{
    return ToaCheckText(rs, 0) + QStringLiteral(", ") + ToaCheckText(rs, 1) + QStringLiteral(" - ") + ToaCheckText(rs, 2);
}

// The order is part of the logic: Run tests the zero-based positions 5, 9, 10, 11 and 13, so an
// entry inserted or moved before the last means changing those numbers too. Position 5 reads
// TmpToa_TxStationTypeRadioService, and 9 and 10 read TmpToa_Check; Run has to build these first.
// The third check accepts a station type pair in either direction, while the sixth wants the exact
// Tx and Rx order, which is how it finds services usable one way only. The outer joins with
// IsNull(t2.HighFreq) keep the rows that have no partner.
const ToaCheckSpec kToaChecks[] = {
    {"Checking for Palette Station Types that have no corresponding Diagram Station Types.", nullptr,
     "select PaletteType from TmpToa_StationPalette t1 where not exists (select True from TmpToa_StationType t2 where "
     "t1.PaletteType = t2.PaletteType) order by PaletteType",
     "The following Palette Station Types have no corresponding Diagram Station Type.  Either delete them or add a "
     "Diagram Station Type with the Palette Type:",
     ToaCheckOne},
    {"Checking for Station Types that have no Links.", nullptr,
     "select StationType from TmpToa_StationType t1 where not exists (select True from TmpToa_StationTypeLink t2 where "
     "t1.StationType = t2.TxStationType or t1.StationType = t2.RxStationType) order by StationType",
     "The following Station Types are not associated with any Tx/Rx Links.  It will not be possible to draw a link to "
     "or from them in the Diagram.  You may associate them with a Link in the Links tab:",
     ToaCheckOne},
    {"Checking for Station Type pairs that have no Radio Services.", nullptr,
     "select TxStationType, RxStationType from TmpToa_StationTypeLink t1 where not exists (select True from "
     "TmpToa_StationTypePairRadioService t2 where (t1.TxStationType = t2.StnType1 and t1.RxStationType = t2.StnType2) "
     "or (t1.RxStationType = t2.StnType1 and t1.TxStationType = t2.StnType2)) order by TxStationType, RxStationType",
     "The following Station Type pairs are not associated with any Radio Services.  It will not be possible to pick a "
     "Radio Service for them in the Link Info screen.  You may associate them with a Radio Service in the Station "
     "Types <-> Radio Services tab:",
     ToaCheckPair},
    {"Checking for Radio Services that have no corresponding Station Type pairs.", nullptr,
     "select RadioService from TmpToa_RadioService t1 where not exists (select RadioService from "
     "TmpToa_StationTypePairRadioService t2 where t1.RadioService = t2.RadioService) order by RadioService",
     "The following Radio Services are not associated with any pairs of Station Types.  It will not be possible to "
     "pick them in the Link Info screen.  You may associate them with a Station Type pair in the Station Type <-> "
     "Radio Services tab:",
     ToaCheckOne},
    {"Checking for Radio Services that have no corresponding Station Classes.", nullptr,
     "select RadioService from TmpToa_RadioService t1 where not exists (select RadioService from TmpToa_RSStnClass t2 "
     "where t1.RadioService = t2.RadioService) order by RadioService",
     "The following Radio Services are not associated with any Station Classes.  It will not be possible to pick them "
     "in the Link Info screen.  You may associate them with a Station Class in the Links <-> Station Classes tab:",
     ToaCheckOne},
    {"Checking for un-choosable Radio Service and Link pairings.", nullptr,
     "select RadioService, TxStationType, RxStationType from TmpToa_TxStationTypeRadioService t1 where not exists "
     "(select True from TmpToa_RSStnClass t2 where t1.TxStationType = t2.StnType1 and t1.RxStationType = t2.StnType2 "
     "and t1.RadioService = t2.RadioService) order by RadioService, TxStationType, RxStationType",
     "The following Radio Service and Link pairings on the Station Types<->Radio Services tab are not associated with "
     "any Station Classes.  Although designated as a legal Radio Service for the pair of Station Types on the Station "
     "Types <-> Radio Services tab, it will not be possible to pick them in the Link Info screen.  It is possible the "
     "Radio Service is 'uni-directional', meaning one may choose it one direction, but not in the reverse direction.  "
     "For space systems, where more than one Radio Service may be chosen, this might be OK, otherwise you may "
     "associate them with Station Classes on the Links <-> Station Classes tab:\n",
     ToaCheckTriple},
    {"Checking for allocated Station Classes, but no Links.",
     "Checking for Station Classes with no Radio Services and Links, but are allocated frequencies.",
     "select StationClassCode, Name, Description from TmpToa_StationClass t1 where not exists (select True from "
     "TmpToa_RSStnClass t2 where t1.StationClassCode = t2.StationClassCode) and exists (select True from "
     "TmpToa_AllocationStationClass t2 where t1.StationClassCode = t2.StationClassCode) order by StationClassCode",
     "The following Station Classes are not associated with any Radio Service and Tx/Rx Links, but they are allocated "
     "frequencies.  It will not be possible to pick them in the Link Info screen.  You may associate them with a Radio "
     "Service and Link in the Links <-> Station Classes tab:",
     ToaCheckClass},
    {"Checking for unallocated Station Classes with Links.",
     "Checking for Station Classes with no allocated frequencies, but they are associated with Radio Service and "
     "Station Type Links.",
     "select StationClassCode, Name, Description from TmpToa_StationClass t1 where not exists (select True from "
     "TmpToa_AllocationStationClass t2 where t1.StationClassCode = t2.StationClassCode) and exists (select True from "
     "TmpToa_RSStnClass t2 where t1.StationClassCode = t2.StationClassCode) order by StationClassCode",
     "The following Station Classes are not associated with any Allocation Bands,  but they are associated with Radio "
     "Service and Station Type Links.  They are pickable in the Link Info screen, but all frequencies will be "
     "Out-of-band.  You may associate them with Allocation Bands in the Station Classes <-> Bands tab:",
     ToaCheckClass},
    {"Checking for unallocated Station Classes with no Links.",
     "Checking for Station Classes with no Radio Services and Links, and they are not allocated frequencies.",
     "select StationClassCode, Name, Description from TmpToa_StationClass t1 where not exists (select True from "
     "TmpToa_RSStnClass t2 where t1.StationClassCode = t2.StationClassCode) and not exists (select True from "
     "TmpToa_AllocationStationClass t2 where t1.StationClassCode = t2.StationClassCode) order by StationClassCode",
     "The following Station Classes are not associated with any Radio Service and Tx/Rx Links and they are not "
     "allocated any frequencies.  It will not be possible to pick them in the Link Info screen.  You may associate "
     "them with a Radio Service and Link in the Links <-> Station Classes tab.  You may associate them with "
     "Allocation Bands in the Station Classes <-> Bands tab:",
     ToaCheckClass},
    {"Checking for allocated bands without Primary/Secondary.",
     "Checking for allocated bands without Primary/Secondary indicator.",
     "select distinct t1.RadioService, t1.HighFreq from TmpToa_Check t1 left outer join TmpToa_AllocationRadioService "
     "t2 on t1.RadioService = t2.RadioService and t1.HighFreq = t2.HighFreq where IsNull(t2.HighFreq) order by "
     "t1.RadioService, t1.HighFreq",
     "The following Radio Services and Bands (High Freq (Hz)) do not have a Primary/Secondary indicator even though "
     "the Radio Service has an allocated Station Class in the band.  They will always be assumed to be Primary.  You "
     "may indicate Primary/Secondary in the Radio Services <-> Bands tab:",
     ToaCheckServiceEdge},
    {"Checking for Primary/Secondary w/o allocated Station Classes.",
     "Checking for Primary/Secondary indicators without allocated Station Classes in the band.",
     "select distinct t1.RadioService, t1.LowFreq, t1.HighFreq from TmpToa_AllocationRadioService t1 left outer join "
     "TmpToa_Check t2 on t1.RadioService = t2.RadioService and t1.HighFreq = t2.HighFreq where IsNull(t2.HighFreq) "
     "order by t1.RadioService, t1.HighFreq",
     "The following Radio Services and Band High Freqs (Hz) have Primary/Secondary indicators, but there aren't any "
     "associated Station Classes allocated to the band.  These Radio Services are not pickable on the Link Info "
     "screen.  You may delete the Primary/Secondary indicator in the Radio Services <-> Bands tab or you may "
     "associate Station Classes with the Radio Service and Band in the Links <-> Station Classes and Station Classes "
     "<-> Bands tab.",
     ToaCheckServiceBand},
    {"Checking for Station Classes in both Primary and Secondary bands.",
     "Checking for Links and Station Classes allocated to both Primary and Secondary bands.",
     "select distinct t1.StationClassCode, t1.StnType1, t1.StnType2, t3.HighFreq, t3.PrimarySecondary from "
     "(TmpToa_RSStnClass t1 inner join TmpToa_AllocationStationClass t2 on t1.StationClassCode = t2.StationClassCode) "
     "inner join TmpToa_AllocationRadioService t3 on  t1.RadioService = t3.RadioService and t2.HighFreq = t3.HighFreq "
     "order by t1.StationClassCode, t1.StnType1, t1.StnType2, t3.HighFreq",
     "The following Links and Station Classes are allocated to bands (High Freq Hz) with both Primary and Secondary "
     "Radio Services.  They will be treated as Primary allocations on the Link Info screen.  You may change the "
     "Primary/Secondary indicators in the Radio Services <-> Bands tab or you may change the association between "
     "Station Classes and Radio Services in the Station Classes <-> Bands tab.",
     nullptr},
    {"Checking for Radio Services without a description.", nullptr,
     "select RadioService from TmpToa_RadioService where IsNull(Description) or Trim(Description) = '' order by "
     "RadioService",
     "The following Radio Services do not have a description:", ToaCheckOne},
    {"Checking for Station Classes without a name or description.", nullptr,
     "select StationClassCode, Name, Description from TmpToa_StationClass order by StationClassCode",
     "The following Station Classes are missing a name or missing a description, or the Station Class Code is "
     "unnecessarily repeated in the name:",
     nullptr},
};

// Check 12: a row equal to the one before in class, link and band is allocated there under
// radio services with different marks.
QStringList ToaCheckMixedMarks(db::Recordset& rs, const std::function<bool()>& cancelled)
{
    // Comparing neighbours is enough because the query sorts by class, both station types and
    // upper edge. Its "distinct" also covers the mark, so two rows alike in those four columns
    // must differ in the mark, which is therefore never read here. Rows FX, A, B, 1000, P and FX,
    // A, B, 1000, S yield one hit, at the second row: "A->B, FX, " and the edge.
    QStringList hits;
    QString prev[3];
    double prevHigh = 0;
    while (!rs.IsEOF()) {
        const QString now[3] = {ToaCheckText(rs, 0), ToaCheckText(rs, 1), ToaCheckText(rs, 2)};
        const double high = CDbl(rs.Fields(3).Value());
        // The edges are compared exactly, without a tolerance: rows of the same band carry the
        // same stored HighFreq. A third row with yet another mark would add the same text again.
        if (now[0] == prev[0] && now[1] == prev[1] && now[2] == prev[2] && high == prevHigh)
            hits << now[1] + QStringLiteral("->") + now[2] + QStringLiteral(", ") + now[0] + QStringLiteral(", ") +
                        NumberToText(high);
        for (int i = 0; i < 3; ++i)
            prev[i] = now[i];
        prevHigh = high;
        // The hits so far are returned only to end the loop; Run discards the section of a
        // cancelled check.
        if (cancelled())
            return hits;
        rs.MoveNext();
    }
    return hits;
}

// Check 14: a missing name or description, or a name that begins with the code and a blank
// (for codes of any length).
QStringList ToaCheckClassTexts(db::Recordset& rs, const std::function<bool()>& cancelled)
{
    // The query returns every station class, so the choice is made here. A class is listed once,
    // however many of the reasons apply to it.
    QStringList rows;
    while (!rs.IsEOF()) {
        const QString code = ToaCheckText(rs, 0);
        const QString name = ToaCheckText(rs, 1);
        const QString description = ToaCheckText(rs, 2);
        // The blank after the code is required: with code "FX", the names "FX Fixed" and "fx
        // fixed" count as repeating it, but "FXFixed" and a bare "FX" do not.
        const bool repeats = name.startsWith(code + u' ', Qt::CaseInsensitive);
        // Texts of blanks only count as missing and print as <MISSING>; a text that is present is
        // printed untrimmed.
        if (Trim(name).isEmpty() || Trim(description).isEmpty() || repeats)
            rows << code + QStringLiteral(": ") + (Trim(name).isEmpty() ? QStringLiteral("<MISSING>") : name) +
                        QStringLiteral(" (") +
                        (Trim(description).isEmpty() ? QStringLiteral("<MISSING>") : description) + u')';
        if (cancelled())
            return rows;
        rs.MoveNext();
    }
    return rows;
}

}  // namespace

std::optional<std::vector<Section>> Run(clsToaWorkspace& toa, const Progress& progress)
{
    std::vector<Section> sections;
    const ConnectionPtr c = toa.Connection();
    // Raised before each question, so the check at position i reports step i + 2: the first is 2,
    // the fourteenth 15 and the bands 16.
    int step = 1;
    bool cancel = false;
    QString line;
    // The working table this run made last: a cancelled run leaves none of its own behind.
    QString lastMade;
    // Captures by reference, so it passes the current step and line. A cancel sticks: once the
    // callback has answered True it is not called again and every later question answers True,
    // which lets the inner loops stop and the outer code find out from the flag. Without a
    // callback the run cannot be cancelled.
    const auto ask = [&] { return cancel = cancel || (progress && progress(step, line)); };
    for (size_t i = 0; i < std::size(kToaChecks); ++i) {
        const ToaCheckSpec& spec = kToaChecks[i];
        ++step;
        line = QString::fromUtf8(spec.progress);
        if (ask())
            break;
        // The sixth query reads this table, so it has to exist before the query is executed below.
        if (i == 5) {
            toa.MakeTxStationTypeRadioService();
            lastMade = QStringLiteral("TxStationTypeRadioService");
        }
        // Check holds the distinct pairs of radio service and upper edge that are linked through
        // an allocated station class. The tenth check looks for pairs here that lack a
        // Primary/Secondary row, the eleventh for such rows that lack a pair here, so one table
        // serves both.
        if (i == 9) {
            lastMade = QStringLiteral("Check");
            toa.SelectIntoWorking(QStringLiteral("Check"),
                                  QStringLiteral("select distinct RadioService, HighFreq from TmpToa_RSStnClass t1 inner "
                                                 "join TmpToa_AllocationStationClass t2 on t1.StationClassCode = "
                                                 "t2.StationClassCode"));
        }
        // Building the pairs takes a while: Cancel may end the run before the query.
        if (i == 9 && ask())
            break;
        Section s;
        s.progress = line;
        s.heading = QString::fromUtf8(spec.heading ? spec.heading : spec.progress);
        s.explanation = QString::fromUtf8(spec.explanation);
        RecordsetPtr rs = c->Execute(QString::fromUtf8(spec.query));
        // These two positions have no row function; taking the general loop with them would call a
        // null pointer.
        if (i == 11) {
            s.rows = ToaCheckMixedMarks(*rs, ask);
        } else if (i == 13) {
            s.rows = ToaCheckClassTexts(*rs, ask);
        } else {
            while (!rs->IsEOF()) {
                s.rows << spec.row(*rs);
                // Asked after the row is added, so a long result can be stopped between rows.
                if (ask())
                    break;
                rs->MoveNext();
            }
        }
        // Closed before the drop below, so that no open recordset still reads the table being
        // removed.
        rs->Close();
        // The eleventh check is the last reader of Check. Standing before the cancel test, the
        // drop also happens when that check was stopped halfway.
        if (i == 10)
            toa.DropWorking(QStringLiteral("Check"));
        // Leaves before the push, so a partly read section never enters the list.
        if (cancel)
            break;
        sections.push_back(std::move(s));
    }
    // Last, the bands themselves: edges that overlap, which OK refuses to save, and numbers two
    // bands share.
    if (!cancel) {
        ++step;
        line = QStringLiteral("Checking for bands that overlap or share a number.");
        if (!ask()) {
            Section s;
            s.progress = line;
            s.heading = line;
            s.explanation = QStringLiteral(
                "The following bands overlap or share a number.  A table whose bands overlap cannot be saved, and a band "
                "whose number another band has is given a new one.  You may correct them on the Bands tab:");
            // Read once, so both rules judge the same state of the bands.
            const std::vector<ToaBands::Band> bands = ToaBands::Read(toa);
            // Overlaps are listed before repeated numbers, in one section. A band that breaks both
            // rules appears under each.
            for (const auto& findings : {ToaBands::Overlaps(toa, bands), ToaBands::RepeatedNumbers(toa, bands)})
                for (const ToaBands::Finding& f : findings)
                    s.rows << f.text;
            sections.push_back(std::move(s));
        }
    }
    if (cancel && lastMade == QLatin1String("TxStationTypeRadioService"))
        toa.DropTxStationTypeRadioService();
    // Needed for a run cancelled during the tenth check, or at the question before the eleventh,
    // when Check has been built but not yet dropped in the loop.
    toa.DropWorking(QStringLiteral("Check"));
    // A cancel at the last question also discards the fourteen finished sections: the caller gets
    // the full report or none.
    if (cancel)
        return std::nullopt;
    return sections;
}

// Puts an empty paragraph between sections but not before the first. A section without rows takes
// two paragraphs, one with two rows takes four, so these two together give seven with the blank
// between them.
QStringList Paragraphs(const std::vector<Section>& sections)
{
    QStringList out;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        if (i > 0)
            out << QString();
        out << s.heading;
        // The explanation is left out here, since it introduces a list that would be empty.
        if (s.rows.isEmpty()) {
            out << QString::fromUtf8(Good());
            continue;
        }
        out << s.explanation;
        for (const QString& r : s.rows)
            out << QStringLiteral("    ") + r;
    }
    return out;
}

}  // namespace ToaCheck
