/*
 * Reads a transmitter's harmonic curves into three fixed rows and writes the edited rows back.
 * Load fills a row per known factor with the curve's id, class, point count and first level. Save
 * takes those rows again as shown, next to the wanted ones, and decides from the difference
 * whether to insert, update, delete or skip, without reading the curves anew. Both arrays must
 * therefore keep the order of kFactors. Save checks the values first and then makes its changes in
 * a single transaction.
 */
#include "tree/TreeHarmonics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "curves/OffsetLevelCurve.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "platform/core/ClassificationLetters.h"
#include "platform/db/DbError.h"

namespace TreeHarmonics {
namespace {

const QString kTitle = QStringLiteral("Add Multiple Harmonics");

// The header and point tables both have this column, so the one condition finds a curve's header
// as well as its points, and it also serves as the dictionary's record key.
QString CurveKey(qint64 id)
{
    return QStringLiteral("TxHarmonicCurveID = ") + QString::number(id);
}

// Throws for a key without a number. From Load this reaches the caller, while Save turns it into a
// rollback and a message.
qint64 TxIdOf(const QString& txSqlKey)
{
    const Variant v = clsDD_Dsp::ExtractValueFromSqlKey(txSqlKey, 1);
    if (!IsNumeric(v))
        throw std::runtime_error("The transmitter is not known.");
    return qint64(CDbl(v));
}

// The level is stored as the plain ratio, not in dB, at offset 0.
void AddPoint(clsDD_Dsp& dd, const ConnectionPtr& data, qint64 curveId, double ratio)
{
    ddrs::Execute(data, QStringLiteral("insert into TxHarmonicCurvePt (TxHarmonicCurvePtID, TxHarmonicCurveID, Offset, "
                                       "Value) values (%1, %2, 0, %3)")
                            .arg(QString::number(dd.GetNextKey(QStringLiteral("TxHarmonicCurvePt"))),
                                 QString::number(curveId), clsDD_Dsp::SqlLiteral(Variant(ratio))));
}

}  // namespace

std::array<Shown, 3> Load(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& txSqlKey)
{
    std::array<Shown, 3> rows;
    // Classes are read afresh, not from what an earlier look cached.
    dd.GetCachedItemClassification(QString(), QString(), QString());
    // With two curves of one factor the later id wins, because the row is reset for each: ids 10
    // and 14 for factor 2 leave 14 in the first row.
    RecordsetPtr headers = ddrs::OpenReadOnly(
        data, QStringLiteral("select * from TxHarmonicCurve where TxID = ") + QString::number(TxIdOf(txSqlKey)) +
                  QStringLiteral(" order by Factor, TxHarmonicCurveID"));
    for (; !ddrs::AtEnd(headers); ddrs::MoveNext(headers)) {
        const Variant factor = ddrs::Value(headers, QStringLiteral("Factor"));
        // A factor that is not a number becomes -1, which matches no row. A curve with a factor
        // such as 5 is skipped and so never reaches Save.
        const auto at = std::find(kFactors.begin(), kFactors.end(), IsNumeric(factor) ? int(CDbl(factor)) : -1);
        if (at == kFactors.end())
            continue;
        Shown& row = rows[std::size_t(at - kFactors.begin())];
        row = Shown();
        row.curveId = qint64(CDbl(ddrs::Value(headers, QStringLiteral("TxHarmonicCurveID"))));
        const QString key = CurveKey(row.curveId);
        const int level = dd.GetCachedItemClassification(QStringLiteral("TxHarmonicCurve"), key,
                                                         QStringLiteral("CurveType"));
        // A level outside 1 to 4 is moved to the nearest end before it becomes a letter, so 0 is
        // treated as 1.
        row.classification = ClassificationLetters::LetterOfLevel(std::clamp(level, 1, 4));
        RecordsetPtr points = ddrs::OpenReadOnly(
            data, QStringLiteral("select Value from TxHarmonicCurvePt where ") + key +
                      QStringLiteral(" order by TxHarmonicCurvePtID"));
        // All points are counted, since Save leaves curves of several points alone, but only the
        // lowest id supplies the level. Save updates that same point.
        for (; !ddrs::AtEnd(points); ddrs::MoveNext(points))
            if (row.points++ == 0)
                row.ratio = ddrs::Value(points, QStringLiteral("Value"));
        ddrs::Close(points);
    }
    ddrs::Close(headers);
    return rows;
}

bool Save(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& txSqlKey, const std::array<Shown, 3>& shown,
          const std::array<Wanted, 3>& wanted, bool& classificationChanged, bool* written)
{
    // Cleared at the start so that every refusal or failure below reports that nothing was
    // written.
    if (written)
        *written = false;
    // The configuration's bounds, in dB, checked before anything is written.
    RecordsetPtr config = dd.GetCurveInfo(QStringLiteral("HarmonicCurve"));
    // A missing configuration or a blank bound gives a value that is not numeric, which switches
    // that side of the range check off.
    const Variant minDb = config && !ddrs::AtEnd(config) ? ddrs::Value(config, QStringLiteral("MinimumValueDb")) : Null();
    const Variant maxDb = config && !ddrs::AtEnd(config) ? ddrs::Value(config, QStringLiteral("MaximumValueDb")) : Null();
    ddrs::Close(config);
    for (std::size_t i = 0; i < 3; ++i) {
        const Wanted& w = wanted[i];
        if (!w.ticked || !IsNumeric(w.ratio) || shown[i].points > 1)
            continue;
        const double ratio = CDbl(w.ratio);
        // Zero or a negative ratio has no logarithm, so it counts as minus infinity and falls
        // below any minimum that is set.
        const double dB = ratio > 0 ? clsSpectralCurve::RawTodB(ratio) : -HUGE_VAL;
        // The small margin absorbs rounding in the conversion to dB, so a level entered exactly at
        // a bound is accepted.
        const bool below = IsNumeric(minDb) && dB < CDbl(minDb) - 1e-9;
        const bool above = IsNumeric(maxDb) && dB > CDbl(maxDb) + 1e-9;
        if (below || above) {
            Dialogs().MsgBox(QStringLiteral("The attenuation of the harmonic %1 must lie between %2 and %3 dB. "
                                            "Nothing was changed.")
                                 .arg(kFactors[i])
                                 .arg(IsNumeric(minDb) ? CStr(minDb) : QStringLiteral("-"),
                                      IsNumeric(maxDb) ? CStr(maxDb) : QStringLiteral("-")),
                             vbExclamation, kTitle);
            return false;
        }
    }
    // This also runs before the transaction opens, so a refusal has nothing to undo. Curves of
    // several points are exempt because their level is not edited here.
    for (std::size_t i = 0; i < 3; ++i) {
        if (wanted[i].ticked && !IsNumeric(wanted[i].ratio) && shown[i].points <= 1) {
            Dialogs().MsgBox(QStringLiteral("No value was given for the harmonic %1. Nothing was changed.")
                                 .arg(kFactors[i]),
                             vbExclamation, kTitle);
            return false;
        }
    }
    bool changed = false;
    bool wrote = false;
    data->BeginTrans();
    try {
        // Read inside the try block so that an unusable key ends in the rollback below and does
        // not leave the transaction open.
        const qint64 tx = TxIdOf(txSqlKey);
        for (std::size_t i = 0; i < 3; ++i) {
            const Shown& s = shown[i];
            const Wanted& w = wanted[i];
            // This comes before the test of the tick, so even an unticked row does not delete a
            // curve of several points.
            if (s.points > 1)
                continue;
            if (!w.ticked) {
                if (s.curveId == 0)
                    continue;
                // Opened for updating because the cascade delete works on this row. If the header
                // is already gone, there is nothing to delete and the row passes without an error.
                RecordsetPtr header = ddrs::Open(data, QStringLiteral("select * from TxHarmonicCurve where ") +
                                                           CurveKey(s.curveId),
                                                 db::adOpenKeyset, db::adLockOptimistic);
                if (!ddrs::AtEnd(header) && !dd.CascadeDeleteRecord(QStringLiteral("TxHarmonicCurve"), header, true))
                    throw std::runtime_error("The harmonic could not be deleted.");
                ddrs::Close(header);
                // Removing a harmonic classed above "U" can alter the classification of what
                // contains it, so it is reported; removing one at "U" is not.
                changed = changed || s.classification != QLatin1String("U");
                wrote = true;
                continue;
            }
            if (!IsNumeric(w.ratio))
                continue;
            const double ratio = CDbl(w.ratio);
            qint64 id = s.curveId;
            bool writeClass = w.classification != s.classification;
            // A kept harmonic as it was stays untouched.
            if (id != 0 && s.points == 1 && IsNumeric(s.ratio) && CDbl(s.ratio) == ratio && !writeClass)
                continue;
            wrote = true;
            if (id == 0) {
                id = dd.GetNextKey(QStringLiteral("TxHarmonicCurve"));
                // The header is inserted before its point, which carries the header's id.
                ddrs::Execute(data, QStringLiteral("insert into TxHarmonicCurve (TxHarmonicCurveID, TxID, CurveType, "
                                                   "Factor, Constant) values (%1, %2, 'TXHARM', %3, 0)")
                                        .arg(QString::number(id), QString::number(tx), QString::number(kFactors[i])));
                AddPoint(dd, data, id, ratio);
                writeClass = w.classification != QLatin1String("U");
            } else if (s.points == 0) {
                // A header without its point gets the point it lacks.
                AddPoint(dd, data, id, ratio);
            } else {
                // The lowest point id is the one whose level Load showed, so the edit lands on the
                // value the user saw.
                ddrs::Execute(data, QStringLiteral("update TxHarmonicCurvePt set Value = %1 where TxHarmonicCurvePtID = "
                                                   "(select min(TxHarmonicCurvePtID) from TxHarmonicCurvePt where %2)")
                                        .arg(clsDD_Dsp::SqlLiteral(Variant(ratio)), CurveKey(id)));
            }
            // Written last, when the curve is sure to exist under its id. A failure throws, so a
            // harmonic is not stored with its class missing.
            if (writeClass) {
                if (!dd.SetFieldClassification(data, QStringLiteral("TxHarmonicCurve"), QStringLiteral("CurveType"),
                                               txSqlKey, CurveKey(id), w.classification))
                    throw std::runtime_error("The classification could not be written.");
                changed = true;
            }
        }
        data->CommitTrans();
    } catch (const std::exception& e) {
        // Undoes the rows already handled too: if the second harmonic was stored and the third
        // fails, neither remains.
        data->RollbackTrans();
        Dialogs().MsgBox(QStringLiteral("The harmonics were not stored; nothing was changed.\r\n\r\n") +
                             db::ReasonOf(e),
                         vbExclamation, kTitle);
        return false;
    }
    // Set only after the commit; on a false return the caller's variable keeps the value it had.
    classificationChanged = changed;
    if (written)
        *written = wrote;
    return true;
}

}  // namespace TreeHarmonics
