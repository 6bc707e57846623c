/*
 * Answers the record tree's questions from plain values and from the current row of a recordset,
 * which is read but not moved. No state is kept between calls, so their order is free.
 * EvaluateModulation rests on NullOrZero and NumberOf, where a column missing from the recordset
 * raises no warning and no error; SecurityInformationComplete takes a missing column as blank
 * instead.
 */
#include "tree/TreeViewRules.h"

#include "dictionary/RecordsetAccess.h"
#include "platform/core/Variant.h"
#include "shared/GeneralSettings.h"

namespace TreeViewRules {

QString MapRootEntity(const QString& rootEntity)
{
    if (rootEntity == QLatin1String("Antenna"))
        return QStringLiteral("Aperture");
    if (rootEntity == QLatin1String("Location"))
        return QStringLiteral("Stage Location");
    return rootEntity;
}

QString RefineAntennaEntity(const QString& entity, const QString& antType)
{
    // Only these three entities may turn into one another: "PhasedArray" with type "40" becomes
    // "Linear", while any other entity ignores antType. The codes are compared as text, so "1" is
    // not "01".
    if (entity != QLatin1String("Aperture") && entity != QLatin1String("PhasedArray") &&
        entity != QLatin1String("Linear"))
        return entity;
    if (antType == QLatin1String("01"))
        return QStringLiteral("Aperture");
    if (antType == QLatin1String("40"))
        return QStringLiteral("Linear");
    if (antType == QLatin1String("74"))
        return QStringLiteral("PhasedArray");
    return entity;
}

int SplitterPercent(const QString& iniValue)
{
    bool ok = false;
    const int v = iniValue.trimmed().toInt(&ok);
    // " 45 " gives 45; "0", "100", "45%" and a blank value give 33.
    return ok && v >= 1 && v <= 99 ? v : 33;
}

bool AllowDragAndDrop(const QString& iniValue)
{
    return GeneralSettings::TextToBool(iniValue, false);
}

int PanePercent(int paneWidth, int totalWidth, int fallback)
{
    // Keeps the division below from a zero width. Otherwise 250 of 800 is 31.25 and gives 31.
    if (totalWidth <= 0)
        return fallback;
    return int(std::lround(double(paneWidth) * 100.0 / double(totalWidth)));
}

QString EditorKind(const QString& treeViewEditor)
{
    if (treeViewEditor == QLatin1String("Map") || treeViewEditor == QLatin1String("StdCurve") ||
        treeViewEditor == QLatin1String("ComplianceCheck"))
        return QStringLiteral("RecordEditor");
    return treeViewEditor;
}

bool IsDialogKind(const QString& kind)
{
    return kind == QLatin1String("Security Information") || kind == QLatin1String("Operating Characteristics") ||
           kind == QLatin1String("Link") || kind == QLatin1String("Certification Status Log");
}

QString ReadOnlyStatus(const QString& text)
{
    // QString::replace edits in place, so it works on a copy of the const text.
    QString t = text;
    return t.replace(QLatin1String("Ready"), QLatin1String("(READONLY)"));
}

namespace {
bool NullOrZero(const RecordsetPtr& r, const char* field)
{
    const QString name = QLatin1String(field);
    // A recordset without the column is not the same as a blank value: it answers false, so no
    // warning is raised for a field that was not read.
    if (!ddrs::HasField(r, name))
        return false;
    const Variant v = ddrs::Value(r, name);
    if (IsNull(v) || IsEmpty(v))
        return true;
    return IsNumeric(v) && CDbl(v) == 0;
}
// A numeric field's value; false when it is Null (three-valued logic: the test is not met).
bool NumberOf(const RecordsetPtr& r, const char* field, double& out)
{
    const QString name = QLatin1String(field);
    if (!ddrs::HasField(r, name))
        return false;
    const Variant v = ddrs::Value(r, name);
    // On false, out keeps its old value, so callers must test the result before they use the
    // number.
    if (IsNull(v) || IsEmpty(v) || !IsNumeric(v))
        return false;
    out = CDbl(v);
    return true;
}
}  // namespace

ModulationWarnings EvaluateModulation(const RecordsetPtr& record)
{
    ModulationWarnings w;
    if (!record || ddrs::AtEnd(record))
        return w;
    double radarType = 0, spread = 0;
    const bool hasRadar = NumberOf(record, "RadarType", radarType);
    if (hasRadar && radarType == 7) {
        QString names;
        if (NullOrZero(record, "SubPulseRiseTime"))
            names += QStringLiteral("Sub Pulse Rise Time, ");
        if (NullOrZero(record, "SubPulseFallTime"))
            names += QStringLiteral("Sub Pulse Fall Time, ");
        // Last in the list, so it takes "and" only after another name. With all three blank the
        // text starts "Sub Pulse Rise Time, Sub Pulse Fall Time, and Sub Pulse Width should not".
        if (NullOrZero(record, "SubPulseWidth"))
            names += names.isEmpty() ? QStringLiteral("Sub Pulse Width ") : QStringLiteral("and Sub Pulse Width ");
        if (!names.isEmpty())
            w.pulse = names + QStringLiteral("should not be blank or '0' for the selected Phase Coded Pulse Radar Type. ") +
                      QStringLiteral("It will not pass Radar Spectrum Engineering Criteria compliance checks. ");
    }
    // Without hasRadar a null RadarType would pass as the initial 0, which is neither 5 nor 6, and
    // warn. SpreadSpecType 2, RadarType 7 and a MaxRangeFreqHop of 0 do warn, and pulse may be set
    // as well.
    if (NumberOf(record, "SpreadSpecType", spread) && (spread == 2 || spread == 4) && hasRadar && radarType != 5 &&
        radarType != 6 && NullOrZero(record, "MaxRangeFreqHop"))
        w.hopping = QStringLiteral("Maximum Range of Frequency (Bs) should not be blank or '0' for the selected "
                                   "Frequency Hopped/Hybrid Spread Spectrum Type.  ") +
                    QStringLiteral("It will not pass Radar Spectrum Engineering Criteria compliance checks.");
    return w;
}

bool SecurityInformationComplete(const RecordsetPtr& cert, bool hasDcsRows)
{
    // Without a record there is nothing to complete, so the answer is true.
    if (!cert || ddrs::AtEnd(cert))
        return true;
    const auto text = [&cert](const char* f) {
        return ddrs::HasField(cert, QLatin1String(f)) ? ddrs::Text(cert, QLatin1String(f)) : QString();
    };
    if (text("SpHandCode").isEmpty())
        return false;
    // Must follow the handling code test, which holds for "U" too; "U" skips only the two tests
    // below.
    if (text("AppSecurity") == QLatin1String("U"))
        return true;
    if (text("DeclassInstructions").isEmpty())
        return false;
    const bool hasAuthor = ddrs::HasField(cert, QStringLiteral("OrigClassAuthor")) &&
                           !IsNull(ddrs::Value(cert, QStringLiteral("OrigClassAuthor")));
    // Either source is enough, so a null OrigClassAuthor still passes when there are DCS rows.
    return hasAuthor || hasDcsRows;
}

QString SecurityInformationQuestion()
{
    return QStringLiteral("All Certification records are required to have a Special Handling Code and if classified, "
                          "must have Classification Source and Declassification Instructions.") +
           QStringLiteral("\r\n\r\nEnter Security Information now?");
}

}  // namespace TreeViewRules
