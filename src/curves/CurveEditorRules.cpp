/*
 * Answers questions about the curve form from the CurveForm passed in, keeping no state between
 * calls. IsValidPoint is the base of the storing rules: HasAValidPoint scans the rows with it, and
 * IsValidCurve uses both. ComputePeakTerms reduces the form to three facts, from which
 * ComputeItemStates works out what is shown and usable.
 */
#include "curves/CurveEditorRules.h"

#include "curves/CurvePlotRules.h"

namespace CurveEditorRules {

using CurvePlot::IsBlank;

// A row outside the list, such as the -1 for no current row, is not valid. The level is always
// needed; the offset is not when a visible maximum is ticked.
bool IsValidPoint(const CurveForm& form, int row)
{
    if (row < 0 || row >= form.rows.size())
        return false;
    const PointRow& p = form.rows.at(row);
    if (IsBlank(p.value))
        return false;
    if (form.maximumVisible && form.maximumTicked)
        return true;
    // Fk and the factor text belong to the whole form, so leaving either empty makes every row
    // invalid at once.
    return !IsBlank(p.offset) && !IsBlank(form.fk) && !form.fxText.isEmpty();
}

bool HasAValidPoint(const CurveForm& form)
{
    for (int r = 0; r < form.rows.size(); ++r)
        if (IsValidPoint(form, r))
            return true;
    return false;
}

bool IsValidCurve(const CurveForm& form, QString& message)
{
    message.clear();
    bool result = true;
    const QString& p = form.peakMethod;
    // A visible but empty calculation text skips the maximum, peak and offset-0 checks; just the
    // test for one valid point below remains.
    if (!(form.msrCalcVisible && form.msrCalcText.isEmpty())) {
        if (form.maximumVisible && form.maximumTicked) {
            // A maximum is judged by its gain alone and returns before any row is looked at.
            if (IsBlank(form.gain)) {
                message = QStringLiteral("Level/Attenuation (dB) is required.");
                return false;
            }
            return true;
        }
        if (p == QLatin1String("Harmonic") && form.harmonicText.isEmpty())
            message = QStringLiteral("Harmonic Number is required.");
        else if (p == QLatin1String("Factor") && form.fxText.isEmpty())
            message = QStringLiteral("Factor (Fx) is required.");
        else if ((p == QLatin1String("Constant") || p == QLatin1String("Absolute")) && IsBlank(form.fk))
            message = QStringLiteral("Peak Freq Disp./IF Frequency (Fk) is required.");
        if (!message.isEmpty())
            return false;
        // Null is not False here: the offset-0 rules apply only when both flags are off.
        if (!form.peakValueAssumed && !form.peakValueAssumedNull) {
            int atZero = 0;
            bool validAtZero = false;
            for (int r = 0; r < form.rows.size(); ++r) {
                if (form.rows.at(r).offset != 0)
                    continue;
                ++atZero;
                validAtZero = validAtZero || IsValidPoint(form, r);
            }
            if (!validAtZero) {
                message = QStringLiteral("Curve must have a Level/Attenuation (dB) at Freq offset 0.");
                result = false;
            }
            // Both tests run, and the later message wins: two rows at offset 0 without levels
            // report the duplicate, not the missing level.
            if (atZero > 1) {
                message = QStringLiteral("Only one point at Freq offset 0 may be entered.");
                result = false;
            }
        }
    }
    // An earlier refusal keeps its message. allowEmptyCurve lifts this check alone, so a curve
    // without rows can still be refused above for its missing level at offset 0.
    if (result && !HasAValidPoint(form) && !form.allowEmptyCurve) {
        message = QStringLiteral("Curve must have at least one valid point.");
        result = false;
    }
    if (result)
        message.clear();
    return result;
}

PeakTerms ComputePeakTerms(const CurveForm& form)
{
    PeakTerms t;
    const QString& p = form.peakMethod;
    // Carrier needs no further entry. A method not named in this chain leaves peakGiven false.
    if (p == QLatin1String("Carrier"))
        t.peakGiven = true;
    else if (p == QLatin1String("Factor"))
        t.peakGiven = !form.fxText.isEmpty();
    else if (p == QLatin1String("Harmonic"))
        t.peakGiven = !form.harmonicText.isEmpty();
    else if (p == QLatin1String("Constant") || p == QLatin1String("Absolute"))
        t.peakGiven = !IsBlank(form.fk);
    // With an assumed peak the level counts as present and no row is the peak row, so
    // currentIsPeak stays false.
    const bool assumed = form.peakValueAssumed && !form.peakValueAssumedNull;
    if (assumed) {
        t.peakLevel = true;
    } else {
        for (const PointRow& r : form.rows)
            if (r.offset == 0 && !IsBlank(r.value))
                t.peakLevel = true;
        // The last row at offset 0 decides.
        for (int r = 0; r < form.rows.size(); ++r)
            if (form.rows.at(r).offset == 0)
                t.currentIsPeak = r == form.currentRow;
    }
    return t;
}

double AddedPointOffset(const CurveForm& form, double defaultOffset)
{
    // A default other than 0 cannot make a second peak point, and an assumed or Null peak flag
    // lifts the restriction.
    if (defaultOffset != 0 || form.peakValueAssumed || form.peakValueAssumedNull)
        return defaultOffset;
    for (const PointRow& r : form.rows)
        if (r.offset == 0)
            return CurvePlot::Blank();
    return defaultOffset;
}

ItemStates ComputeItemStates(const ItemStateInput& in)
{
    ItemStates s;
    const CurveForm& f = in.form;
    const bool m = f.maximumTicked;
    const bool r = in.readOnly;
    const QString& p = f.peakMethod;
    const bool fkMethod = p == QLatin1String("Constant") || p == QLatin1String("Absolute");
    const PeakTerms t = ComputePeakTerms(f);
    const bool assumed = f.peakValueAssumed && !f.peakValueAssumedNull;
    const int minimumRows = f.allowEmptyCurve ? 0 : 1;
    s.gridVisible = !m;
    // The peak row cannot be deleted, nor the last row unless empty curves are allowed: with one
    // row and a minimum of 1, 1 > 1 is false.
    s.deletePoint = {!m && !r, !m && !r && !t.currentIsPeak && f.rows.size() > minimumRows};
    s.addPoint = {!m && !r, t.peakGiven && t.peakLevel};
    s.harmonic = {p == QLatin1String("Harmonic") && !m, p == QLatin1String("Harmonic") && !m && !r};
    s.maximum = {in.maximumEnabled, in.maximumEnabled && !r};
    // On the peak row the level stays editable before any peak level exists, as that is where it
    // gets entered. Other rows wait until the peak is given and has its level.
    s.gain = {in.valueEnabled, in.valueEnabled && !r && (m || t.currentIsPeak || (t.peakGiven && t.peakLevel))};
    s.factor = {p == QLatin1String("Factor") && !m, p == QLatin1String("Factor") && !m && !r};
    s.constant = {fkMethod && !m, fkMethod && !m && !r && (assumed || t.currentIsPeak)};
    s.offset = {in.offsetEnabled && !m,
                in.offsetEnabled && !m && !r && !t.currentIsPeak && t.peakGiven && t.peakLevel};
    // Enabled only when both values may be changed; the offset's state already covers read-only
    // and the ticked maximum.
    s.bothXY = {s.offset.visible && in.useMouse, s.offset.enabled && s.gain.enabled};
    return s;
}

// A maximum has no offsets: the word "Measured" with one level of -40 gives "Measured Maximum
// (-40dB)". Without points the brackets are left out.
QString CurveDescription(const QString& measurementWord, bool maximum, const QString& peakText,
                         const QList<DescriptionPoint>& points, const QString& offsetUnitsAbbr)
{
    QString head = maximum ? measurementWord + QStringLiteral(" Maximum")
                           : measurementWord + QStringLiteral(" Peak @ ") + peakText;
    QStringList texts;
    for (const DescriptionPoint& p : points) {
        QString t = p.valueText + QStringLiteral("dB");
        if (!maximum)
            t += QStringLiteral(" @ ") + p.offsetText + offsetUnitsAbbr;
        texts << t;
    }
    if (!texts.isEmpty())
        head += QStringLiteral(" (") + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
    return head;
}

}  // namespace CurveEditorRules
