/*
 * Checks the bands of a table of allocation, where a band stores only its upper edge and its lower
 * edge is the upper edge of the band below. Read copies the open record set into plain Band
 * values, and the checks work on those copies without changing a record. Overlaps and
 * RepeatedNumbers report every finding as a pair of positions in that list with a text for the
 * user, so the list must not be reordered between reading and using the findings.
 * RefusalOfEditedBand runs the same overlap check for one row being edited and returns the first
 * objection.
 */
#include "allocation/ToaBandEdges.h"

#include "dictionary/DictionarySeams.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace ToaBands {

namespace {

// A text of nothing but spaces counts as blank; a number 0 does not.
bool Blank(const Variant& v) { return IsNull(v) || IsEmpty(v) || (v.typeId() == QMetaType::QString && Trim(v.toString()).isEmpty()); }

// No value for a blank or non-numeric edge, which is different from an edge at 0 Hz: such a band
// takes no part in the overlap check, while one at 0 is reported.
std::optional<double> Edge(const Variant& v)
{
    if (Blank(v) || !IsNumeric(v))
        return std::nullopt;
    return CDbl(v);
}

QString Capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The band that must change: one the user moved, else one added since the last check.
bool FirstIsToBlame(const Band& lower, const Band& upper)
{
    // Example: neighbours ending at 100 and 200. If the lower one moved to 250 it is blamed; if
    // the upper one moved to 50 it is. When both moved, the lower is blamed. When neither did, the
    // lower is blamed if it is new, otherwise the upper.
    const bool lowerMoved = lower.was && lower.high && *lower.was != *lower.high;
    const bool upperMoved = upper.was && upper.high && *upper.was != *upper.high;
    return lowerMoved || (!upperMoved && !lower.was);
}

}  // namespace

QString BandName(const Band& band, bool sentenceStart)
{
    // A band without a number yet cannot be named by it, so it is called "the new band".
    const QString name = Blank(band.seq) ? QStringLiteral("the new band") : QStringLiteral("band ") + CStr(band.seq);
    return sentenceStart ? Capitalised(name) : name;
}

QString FrequencyText(const clsToaWorkspace& toa, double hz)
{
    // Uses the dictionary's units when a formatter is there and gives a text; otherwise the plain
    // number in Hz, so a message is never left without its frequency.
    if (clsDD_Dsp* dd = toa.DD_Dsp())
        if (UnitsFormatter* units = dd->GetUnitsFormatter()) {
            QString abbreviation;
            const QString shown = units->DataToDisplayString(Variant(hz), QStringLiteral("Frequency"), abbreviation);
            if (!shown.isEmpty())
                return abbreviation.isEmpty() ? shown : shown + u' ' + abbreviation;
        }
    return NumberToText(hz) + QStringLiteral(" Hz");
}

std::vector<Band> Read(const clsToaWorkspace& toa)
{
    std::vector<Band> bands;
    // Without an open record set there are no bands, and the checks then find nothing.
    const RecordsetPtr& rs = toa.AllocationFrequencyRecordSet;
    if (!rs || rs->State() != db::adStateOpen)
        return bands;
    // A clone of its own: the editor's record set keeps its row, and a row being added or edited
    // is read as it stands.
    RecordsetPtr walk = rs->Clone(db::adLockReadOnly);
    const QString rowField = clsToaWorkspace::BandRowField();
    // The field may be absent from the record set. Bands then get neither a row nor an earlier
    // edge and are treated as newly added.
    const bool hasRow = walk->Fields().IndexOf(rowField) >= 0;
    for (walk->MoveFirst(); !walk->IsEOF(); walk->MoveNext()) {
        Band b;
        b.bookmark = walk->Bookmark();
        b.seq = walk->Fields(QStringLiteral("AllocationSeq")).Value();
        b.high = Edge(walk->Fields(QStringLiteral("HighFreq")).Value());
        const Variant row = hasRow ? walk->Fields(rowField).Value() : Variant();
        if (!Blank(row)) {
            b.row = row.toLongLong();
            b.was = toa.CheckedBandEdge(*b.row);
        }
        bands.push_back(b);
    }
    walk->Close();
    return bands;
}

std::vector<Finding> Overlaps(const clsToaWorkspace& toa, const std::vector<Band>& bands)
{
    std::vector<Finding> found;
    // Each band in the place it had: by its edge at the last check, a band added since by its own
    // edge, below a band whose edge it was given.
    std::vector<size_t> placed;
    // Only bands with an upper edge are placed; the sort and the comparisons below read high
    // without testing it again. The list holds indexes, so that findings refer to positions in
    // bands.
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i].high)
            placed.push_back(i);
    // Sorting by the earlier edge is what makes an overtaking visible. Example: bands checked at
    // 100, 200 and 300, the first moved to 250. Sorted by current edges they would look fine; in
    // their old places 250 stands before 200 and is reported.
    const auto place = [&](size_t i) { return bands[i].was ? *bands[i].was : *bands[i].high; };
    std::stable_sort(placed.begin(), placed.end(), [&](size_t a, size_t b) {
        if (place(a) != place(b))
            return place(a) < place(b);
        // Example: a new band ends at 100 and the band that ended there has moved to 150. Both
        // have place 100; the new one goes first, and 100 before 150 is in order.
        return !bands[a].was && bands[b].was;
    });
    const auto f = [&](double hz) { return FrequencyText(toa, hz); };
    // Testing the lowest band is enough: if it ends above 0 and the others rise from there, they
    // do too.
    if (!placed.empty() && *bands[placed.front()].high <= 0) {
        const Band& lowest = bands[placed.front()];
        found.push_back({placed.front(), placed.front(),
                         BandName(lowest, true) + QStringLiteral(" cannot end at ") + f(*lowest.high) +
                             QStringLiteral(": the lowest band starts at 0 Hz, and a band's upper edge must lie above "
                                            "its lower edge.")});
    }
    // Neighbours suffice, since edges that rise at each step rise throughout. Each broken pair
    // gives its own finding, so one moved band may appear in two.
    for (size_t k = 1; k < placed.size(); ++k) {
        const size_t lower = placed[k - 1], upper = placed[k];
        const Band& p = bands[lower];
        const Band& n = bands[upper];
        if (*p.high < *n.high)
            continue;
        const bool blameLower = FirstIsToBlame(p, n);
        QString text;
        if (*p.high == *n.high) {
            const Band& moved = blameLower ? p : n;
            const Band& other = blameLower ? n : p;
            text = BandName(moved, true) + QStringLiteral(" cannot end at ") + f(*moved.high) + QStringLiteral(": ") +
                   BandName(other) + QStringLiteral(" ends there already, and two bands cannot share an upper edge.");
        } else if (blameLower) {
            text = BandName(p, true) + QStringLiteral(" cannot end at ") + f(*p.high) +
                   QStringLiteral(": that is past the upper edge of ") + BandName(n) + QStringLiteral(", ") +
                   f(*n.high) + QStringLiteral(", and bands may not overlap. Give ") + BandName(p) +
                   QStringLiteral(" an upper edge below ") + f(*n.high) + QStringLiteral(", or first move the upper edge of ") +
                   BandName(n) + u'.';
        } else {
            text = BandName(n, true) + QStringLiteral(" cannot end at ") + f(*n.high) +
                   QStringLiteral(": that is below its lower edge, the upper edge of ") + BandName(p) +
                   QStringLiteral(", ") + f(*p.high) + QStringLiteral(", and bands may not overlap. Give ") +
                   BandName(n) + QStringLiteral(" an upper edge above ") + f(*p.high) +
                   QStringLiteral(", or first move the upper edge of ") + BandName(p) + u'.';
        }
        found.push_back({lower, upper, text});
    }
    return found;
}

std::vector<Finding> RepeatedNumbers(const clsToaWorkspace& toa, const std::vector<Band>& bands)
{
    std::vector<Finding> found;
    // Tells the two bands apart by their edges, as their numbers are the same.
    const auto ending = [&](const Band& b) {
        return b.high ? QStringLiteral("the one ending at ") + FrequencyText(toa, *b.high)
                      : QStringLiteral("one without an upper edge");
    };
    for (size_t i = 0; i < bands.size(); ++i) {
        if (Blank(bands[i].seq) || !IsNumeric(bands[i].seq))
            continue;
        for (size_t j = 0; j < i; ++j) {
            // Compared as numbers, so a text "5" and a number 5 are the same band number.
            if (Blank(bands[j].seq) || !IsNumeric(bands[j].seq) || CDbl(bands[j].seq) != CDbl(bands[i].seq))
                continue;
            found.push_back({j, i,
                             QStringLiteral("Band number ") + CStr(bands[i].seq) + QStringLiteral(" is given to two bands, ") +
                                 ending(bands[j]) + QStringLiteral(" and ") + ending(bands[i]) +
                                 QStringLiteral(": each band needs a number of its own.")});
            // Each band is paired with the first earlier one only. Three bands numbered 5 give two
            // findings, first with second and first with third, not three.
            break;
        }
    }
    return found;
}

// An empty result means no objection; otherwise it carries the text and the name of the field to
// correct.
Refusal RefusalOfEditedBand(const clsToaWorkspace& toa, const RecordsetPtr& edited, const QString& rowKey)
{
    if (!edited || edited->IsEOF())
        return {};
    std::vector<Band> bands = Read(toa);
    // The other bands as the grid shows them; the edited one from where the grid shows it.
    std::optional<size_t> self;
    for (size_t i = 0; i < bands.size(); ++i) {
        // Makes the other bands count as unmoved, so that FirstIsToBlame puts a conflict on the
        // edited band when its edge was moved or it is new, even if others were moved since the
        // last band check.
        bands[i].was = bands[i].high;
        if (CStr(bands[i].bookmark) == rowKey)
            self = i;
    }
    Band mine;
    mine.seq = edited->Fields(QStringLiteral("AllocationSeq")).Value();
    mine.high = Edge(edited->Fields(QStringLiteral("HighFreq")).Value());
    if (self) {
        // A band without an identity yet was added since the last band check: it holds no
        // allocations, so its edge may go anywhere another band's edge is not.
        mine.row = bands[*self].row;
        mine.was = mine.row ? bands[*self].was : std::nullopt;
        bands[*self] = mine;
    } else {
        // A row that the grid does not show yet joins the list as a new band, so the same checks
        // cover adding and editing.
        bands.push_back(mine);
        self = bands.size() - 1;
    }
    // Conflicts between two other bands do not hold up this edit.
    const auto involves = [&](const Finding& f) { return f.first == *self || f.second == *self; };
    // The edge is judged before the number, so with both wrong the user is told of the edge first.
    // Example: bands at 100, 200 and 300, the second edited to 350: it keeps its place before 300
    // and is refused.
    if (mine.high)
        for (const Finding& f : Overlaps(toa, bands))
            if (involves(f))
                return {f.text, QStringLiteral("HighFreq")};
    if (Blank(mine.seq) || !IsNumeric(mine.seq))
        return {};
    for (size_t i = 0; i < bands.size(); ++i) {
        // The edited band is skipped by its position, as it would always match its own number.
        if (i == *self || Blank(bands[i].seq) || !IsNumeric(bands[i].seq) || CDbl(bands[i].seq) != CDbl(mine.seq))
            continue;
        const QString where = bands[i].high ? QStringLiteral(", the band ending at ") + FrequencyText(toa, *bands[i].high)
                                            : QString();
        return {QStringLiteral("Band number ") + CStr(mine.seq) + QStringLiteral(" is taken: another band has it") + where +
                    QStringLiteral(". Give this band a number no other band has."),
                QStringLiteral("AllocationSeq")};
    }
    return {};
}

}  // namespace ToaBands
