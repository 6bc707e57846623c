// The tab validations of the table-of-allocation editor, which the save runs again.
#include "allocation/ToaSave.h"

#include "allocation/ToaBandEdges.h"

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace ToaSave {

namespace {

// Blank covers Null, Empty and text of spaces only. A number is not blank whatever its value, so a
// DisplayOrder of 0 passes CheckBlanks.
bool ToaBlank(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) || (v.metaType().id() == QMetaType::QString && Trim(v.toString()).isEmpty());
}

// Gives the value as a message shows it: doubles go through NumberToText instead of CStr, and Null
// or Empty gives empty text.
QString ToaValueText(const Variant& v)
{
    if (IsNull(v) || IsEmpty(v))
        return QString();
    if (v.metaType().id() == QMetaType::Double)
        return NumberToText(v.toDouble());
    return CStr(v);
}

// Walks every row from the first; stops when visit answers True. Errors become the message.
template <typename Visit>
bool ToaWalkRows(const RecordsetPtr& rs, QString& message, Visit visit)
{
    // The result is True both when visit stops the walk and when reading fails, so a table that
    // cannot be read is refused like one with a bad row. On an early stop the recordset stays on
    // the row that was found.
    try {
        // The missing recordset is thrown and caught a few lines below, so it reaches the caller
        // as a message like other errors.
        if (!rs)
            throw VbError(91, QStringLiteral("The working table is not open."));
        // An empty table has nothing to find, and returning here keeps MoveFirst from running
        // without a row.
        if (rs->RecordCount() <= 0)
            return false;
        rs->MoveFirst();
        while (!rs->IsEOF()) {
            // Visitors get the value of the first column but may ignore it: those in the checks
            // below read the named field of the current row through the recordset they captured.
            if (visit(rs->Fields(0).Value()))
                return true;
            rs->MoveNext();
        }
        return false;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        return true;
    }
}

// The result is False in all cases, so that a validation can show its message and fail in one
// return statement.
bool ToaRefuse(const QString& message)
{
    Dialogs().MsgBox(message, vbOKOnly);
    return false;
}

// The checks of one grid in order; the first that finds something refuses.
struct ToaFieldCheck {
    // A check answers True when it has found a fault and has filled the message, the reverse of
    // the Validate functions, where True means that the tab passes.
    bool (*check)(const RecordsetPtr&, const QString&, QString&);
    const char* field;
};

bool ToaRunChecks(const RecordsetPtr& rs, std::initializer_list<ToaFieldCheck> checks)
{
    // Each check walks the whole table again, so the order of the list decides which message the
    // user sees: with a blank in row 5 and a repeat in row 2, a list that starts with CheckBlanks
    // reports the blank.
    for (const ToaFieldCheck& c : checks) {
        QString message;
        if (c.check(rs, QLatin1String(c.field), message))
            return ToaRefuse(message);
    }
    return true;
}

}  // namespace

// The visitor reads the field by name from the row the walk stands on. The message names the field
// and not the row.
bool CheckBlanks(const RecordsetPtr& recordSet, const QString& fieldName, QString& message)
{
    return ToaWalkRows(recordSet, message, [&](const Variant&) {
        if (!ToaBlank(recordSet->Fields(fieldName).Value()))
            return false;
        message = fieldName + QStringLiteral(" may not be blank.");
        return true;
    });
}

// Keeps a key for each value met so far and stops at the first key met twice. Text is compared
// without regard to case, so "Abc" and "ABC" are repeats and the message shows the later one.
bool CheckDuplicates(const RecordsetPtr& recordSet, const QString& fieldName, QString& message)
{
    QSet<QString> seen;
    return ToaWalkRows(recordSet, message, [&](const Variant&) {
        const Variant v = recordSet->Fields(fieldName).Value();
        // Null and Empty do not count as repeats of each other; the lists below put CheckBlanks
        // first, which reports them.
        if (IsNull(v) || IsEmpty(v))
            return false;
        // Doubles by their exact bits, so that only equal band edges count as repeats.
        const QString key = v.metaType().id() == QMetaType::Double
                                ? QString::number(v.toDouble(), 'g', 17)
                                : CStr(v).toCaseFolded();
        if (!seen.contains(key)) {
            seen.insert(key);
            return false;
        }
        message = QStringLiteral("Duplicates not allowed: ") + ToaValueText(v) + u'.';
        return true;
    });
}

// The bar separates the parts of joined keys, such as the one
// clsToaWorkspace::NormalizePairRadioServices builds from two station types and a service. With
// bars allowed in names, "A|B" with "C" and "A" with "B|C" would both give "A|B|C" and count as
// the same.
bool CheckKeyBars(const RecordsetPtr& recordSet, const QString& fieldName, QString& message)
{
    return ToaWalkRows(recordSet, message, [&](const Variant&) {
        const QString v = NzStr(recordSet->Fields(fieldName).Value());
        if (!v.contains(u'|'))
            return false;
        message = fieldName + QStringLiteral(" may not contain \"|\": ") + v + u'.';
        return true;
    });
}

bool CheckIconNames(const RecordsetPtr& recordSet, const QString& fieldName, QString& message)
{
    return ToaWalkRows(recordSet, message, [&](const Variant&) {
        const QString v = NzStr(recordSet->Fields(fieldName).Value());
        // A separator or a colon anywhere makes the name a path, while the dots count only as the
        // whole name: "tower..png" passes, "..", "a/b.png" and "C:b.png" do not. Empty text passes
        // here and is left to CheckBlanks.
        if (!v.contains(u'/') && !v.contains(u'\\') && !v.contains(u':') && v != QLatin1String("..") &&
            v != QLatin1String("."))
            return false;
        message = fieldName + QStringLiteral(" must name a file in the Icons folder, not a path: ") + v + u'.';
        return true;
    });
}

// The sort comes first, so the first fault reported is the first in PaletteType order, and the
// recordset keeps that sort afterwards. A null recordset is passed on, since ToaRunChecks turns it
// into a message.
bool ValidateStationPalette(clsToaWorkspace& toa)
{
    const RecordsetPtr& rs = toa.StationPaletteRecordSet;
    if (rs)
        rs->SetSort(QStringLiteral("PaletteType"));
    return ToaRunChecks(rs, {{CheckBlanks, "PaletteType"},
                             {CheckDuplicates, "PaletteType"},
                             {CheckKeyBars, "PaletteType"},
                             {CheckBlanks, "PaletteIconFilename"},
                             {CheckIconNames, "PaletteIconFilename"},
                             {CheckBlanks, "DisplayOrder"}});
}

// Checks the grid's own fields first and then that each PaletteType used here exists in the
// palette grid. The second part collects the palette's types in a set, so that the palette is
// walked once and not once for each station type.
bool ValidateStationTypes(clsToaWorkspace& toa)
{
    const RecordsetPtr& rs = toa.StationTypeRecordSet;
    if (rs)
        rs->SetSort(QStringLiteral("StationType"));
    if (!ToaRunChecks(rs, {{CheckBlanks, "StationType"},
                           {CheckDuplicates, "StationType"},
                           {CheckKeyBars, "StationType"},
                           {CheckBlanks, "PaletteType"},
                           {CheckBlanks, "StationIconFilename"},
                           {CheckIconNames, "StationIconFilename"},
                           {CheckBlanks, "GenericIconFilename"},
                           {CheckIconNames, "GenericIconFilename"}}))
        return false;
    QSet<QString> palette;
    // Both walks share this message. If reading the palette fails and a type is then not found in
    // the incomplete set, the user sees the read error and not a claim that the type is missing.
    QString message;
    if (toa.StationPaletteRecordSet) {
        toa.StationPaletteRecordSet->SetSort(QString());
        ToaWalkRows(toa.StationPaletteRecordSet, message, [&](const Variant&) {
            palette.insert(NzStr(toa.StationPaletteRecordSet->Fields(QStringLiteral("PaletteType")).Value()).toCaseFolded());
            return false;
        });
    }
    QString missing;
    const bool found = ToaWalkRows(rs, message, [&](const Variant&) {
        const QString type = NzStr(rs->Fields(QStringLiteral("PaletteType")).Value());
        // Both sides are case-folded, so "Mobile" here matches "MOBILE" in the palette.
        if (palette.contains(type.toCaseFolded()))
            return false;
        missing = type;
        return true;
    });
    if (rs)
        rs->SetSort(QStringLiteral("StationType"));
    if (!found)
        return true;
    // The visitors of the two walks leave the message alone, so text in it can only come from an
    // error.
    if (!message.isEmpty())
        return ToaRefuse(message);
    return ToaRefuse(QStringLiteral("The PaletteType ") + missing +
                     QStringLiteral(" in the Diagram Station Types grid is not one of the PaletteTypes in the Palette "
                                    "Station Types grid."));
}

// Sets no sort of its own: the first fault is the first in the order the recordset already has.
bool ValidateRadioServices(clsToaWorkspace& toa)
{
    return ToaRunChecks(toa.RadioServiceRecordSet,
                        {{CheckBlanks, "RadioService"}, {CheckDuplicates, "RadioService"}, {CheckKeyBars, "RadioService"}});
}

// Name has to be filled but may repeat; only StationClassCode has to be unique.
bool ValidateStationClasses(clsToaWorkspace& toa)
{
    return ToaRunChecks(toa.StationClassRecordSet, {{CheckBlanks, "StationClassCode"},
                                                    {CheckDuplicates, "StationClassCode"},
                                                    {CheckKeyBars, "StationClassCode"},
                                                    {CheckBlanks, "Name"}});
}

// Besides checking the upper edges this derives LowFreq, AllocationSeq and the band identity and
// writes them to the working table. Blank or repeated edges do not stop that work: it is still
// done, and the result is then False. Overlapping bands and errors return early.
bool ValidateBands(clsToaWorkspace& toa)
{
    const RecordsetPtr& rs = toa.AllocationFrequencyRecordSet;
    if (rs)
        rs->SetSort(QStringLiteral("HighFreq"));
    const bool checked = ToaRunChecks(rs, {{CheckBlanks, "HighFreq"}, {CheckDuplicates, "HighFreq"}});
    try {
        if (!rs)
            return false;
        // An edge moved past its neighbour's is refused before anything is derived from it: the
        // bands keep the edges, numbers and allocations the user sees until it is corrected.
        if (checked) {
            const std::vector<ToaBands::Finding> overlaps = ToaBands::Overlaps(toa, ToaBands::Read(toa));
            if (!overlaps.empty()) {
                rs->SetSort(QStringLiteral("HighFreq"));
                return ToaRefuse(overlaps.front().text);
            }
        }
        // The rows are read first and written afterwards, so that no write moves a row of the
        // sorted view while it is walked.
        struct Band {
            Variant bookmark;
            Variant high;
            Variant seq;
            Variant low;
            Variant row;
        };
        // This field holds the identity that ties a band to its allocations while its number and
        // edges change.
        const QString rowField = clsToaWorkspace::BandRowField();
        std::vector<Band> bands;
        if (rs->RecordCount() > 0) {
            rs->MoveFirst();
            while (!rs->IsEOF()) {
                bands.push_back({rs->Bookmark(), rs->Fields(QStringLiteral("HighFreq")).Value(),
                                 rs->Fields(QStringLiteral("AllocationSeq")).Value(),
                                 rs->Fields(QStringLiteral("LowFreq")).Value(),
                                 rs->Fields(rowField).Value()});
                rs->MoveNext();
            }
        }
        // Lower edges: the upper edge of the band below, 0 for the lowest.
        std::vector<std::pair<double, size_t>> byHigh;
        // Bands without an upper edge take no part in the chain and keep the lower edge 0 set
        // below.
        for (size_t i = 0; i < bands.size(); ++i)
            if (!IsNull(bands[i].high) && !IsEmpty(bands[i].high))
                byHigh.emplace_back(CDbl(bands[i].high), i);
        std::stable_sort(byHigh.begin(), byHigh.end());
        std::vector<Variant> low(bands.size(), Variant(0.0));
        double previous = 0.0;
        // Upper edges 30, 10 and 20 are visited as 10, 20, 30 and get the lower edges 0, 10 and
        // 20, each stored at the band's own index.
        for (const auto& [high, i] : byHigh) {
            low[i] = Variant(previous);
            previous = high;
        }
        // Numbers: a band keeps its number; new and repeated ones get the next above the highest.
        qint32 highest = 0;
        // All existing numbers are looked at before one is given out, so a new number cannot meet
        // one further down. Without any numbers the first band gets 1.
        for (const Band& b : bands)
            if (!IsNull(b.seq) && !IsEmpty(b.seq))
                highest = std::max(highest, CLng(b.seq));
        std::vector<qint32> seq(bands.size(), 0);
        QSet<qint32> used;
        // Numbers 3, blank, 3 become 3, 4, 5: the blank one gets 4 in this pass, then the first
        // band keeps 3 in the next pass and the third, finding 3 used, gets 5.
        for (size_t i = 0; i < bands.size(); ++i) {
            if (IsNull(bands[i].seq) || IsEmpty(bands[i].seq))
                seq[i] = ++highest;
        }
        QStringList renumbered;
        for (size_t i = 0; i < bands.size(); ++i) {
            // A number other than 0 was given by the pass above and is already the band's final
            // one.
            if (seq[i] != 0)
                continue;
            const qint32 s = CLng(bands[i].seq);
            seq[i] = used.contains(s) ? ++highest : s;
            used.insert(seq[i]);
            // The band dialog refuses a number that is taken; one that got here anyway is not
            // changed without a word.
            if (seq[i] != s)
                renumbered << QStringLiteral("The band ") +
                                  (IsNull(bands[i].high) || IsEmpty(bands[i].high)
                                       ? QStringLiteral("without an upper edge")
                                       : QStringLiteral("ending at ") + ToaBands::FrequencyText(toa, CDbl(bands[i].high))) +
                                  QStringLiteral(" had band number ") + QString::number(s) +
                                  QStringLiteral(", which another band has: it is band ") + QString::number(seq[i]) +
                                  QStringLiteral(" now.");
        }
        // Holds an entry for each band, also for those not written below, because FollowBandEdges
        // takes a band that is absent as deleted and drops its allocations.
        std::vector<clsToaWorkspace::BandEdit> edits(bands.size());
        for (size_t i = 0; i < bands.size(); ++i) {
            // A band the user added gets its identity here, before it can have allocations.
            const bool known = !IsNull(bands[i].row) && !IsEmpty(bands[i].row);
            edits[i].row = known ? bands[i].row.toLongLong() : toa.NewBandRow();
            // A blank upper edge leaves high unset, which FollowBandEdges reads as a band with no
            // edge to follow.
            if (!IsNull(bands[i].high) && !IsEmpty(bands[i].high))
                edits[i].high = CDbl(bands[i].high);
            // Only bands whose edge, number or identity changes are written: each write looks its
            // row up in a working table without a key.
            const Variant& oldLow = bands[i].low;
            const Variant& oldSeq = bands[i].seq;
            // A blank old value counts as a change, so a new band is written even if its derived
            // lower edge is 0.
            if (known && !IsNull(oldLow) && !IsEmpty(oldLow) && CDbl(oldLow) == CDbl(low[i]) &&
                !IsNull(oldSeq) && !IsEmpty(oldSeq) && CDbl(oldSeq) == double(seq[i]))
                continue;
            // The bookmark leads back to the row read earlier. HighFreq, the sort column, is not
            // among the fields written.
            rs->SetBookmark(bands[i].bookmark);
            rs->Fields(QStringLiteral("LowFreq")).SetValue(low[i]);
            rs->Fields(QStringLiteral("AllocationSeq")).SetValue(Variant(seq[i]));
            if (!known)
                rs->Fields(rowField).SetValue(Variant(edits[i].row));
            rs->Update();
        }
        // With checked False this call changes nothing, so the allocations wait under their old
        // edges until a later run finds the edges valid.
        toa.FollowBandEdges(edits, checked);
        rs->SetSort(QStringLiteral("HighFreq"));
        if (rs->RecordCount() > 0)
            rs->MoveFirst();
        // Renumbering is only reported, after the writes are done, and does not make the
        // validation fail.
        if (!renumbered.isEmpty())
            Dialogs().MsgBox(renumbered.join(u'\n'), vbOKOnly | vbInformation);
    } catch (const std::exception& e) {
        return ToaRefuse(QString::fromUtf8(e.what()));
    }
    return checked;
}

// Lists the links that have a radio service but no station class in that same direction, and lets
// the user decide. The result is True when there are none or the user chooses OK.
bool ConfirmUniDirectionalRadioServices(clsToaWorkspace& toa)
{
    // The query below reads the table this builds from the present links and pairs, so it has to
    // be made anew first.
    toa.MakeTxStationTypeRadioService();
    // The index serves the inner select, which is run for each directed link and service.
    toa.IndexWorking(QStringLiteral("RSStnClass"), {QStringLiteral("StnType1"), QStringLiteral("StnType2"),
                                                    QStringLiteral("RadioService")});
    // Direction counts here: with links A to B and B to A, service S for the pair, and a station
    // class only for A, B, S, the row S / B / A is listed.
    RecordsetPtr rs = toa.Connection()->Execute(
        QStringLiteral("select RadioService, TxStationType, RxStationType from TmpToa_TxStationTypeRadioService t1 where "
                       "not exists (select True from TmpToa_RSStnClass t2 where t1.TxStationType = t2.StnType1 and "
                       "t1.RxStationType = t2.StnType2 and t1.RadioService = t2.RadioService) order by RadioService, "
                       "TxStationType, RxStationType"));
    if (rs->IsEOF())
        return true;
    QString text = QStringLiteral(
        "The following Radio Service and Link pairings on the Station Types<->Radio Services tab are not associated "
        "with any Station Classes.  Although designated as a legal Radio Service for the pair of Station Types on the "
        "Station Types <-> Radio Services tab, it will not be possible to pick them in the Link Info screen.  It is "
        "possible the Radio Service is 'uni-directional', meaning one may choose it one direction, but not in the "
        "reverse direction.  For space systems, where more than one Radio Service may be chosen, this might be OK, "
        "otherwise click the Cancel button.  You may associate them with Station Classes on the Links <-> Station "
        "Classes tab:\n");
    while (!rs->IsEOF()) {
        text += QStringLiteral("\n    ") + NzStr(rs->Fields(0).Value()) + QStringLiteral(" / ") +
                NzStr(rs->Fields(1).Value()) + QStringLiteral(" / ") + NzStr(rs->Fields(2).Value());
        rs->MoveNext();
    }
    return Dialogs().MsgBox(text, vbOKCancel | vbQuestion, QStringLiteral("Uni-directional Radio Services")) == vbOK;
}

}  // namespace ToaSave
