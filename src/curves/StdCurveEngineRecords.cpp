// Record curves read by key, result rows, the link key and the engine's decibel arithmetic.
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <bit>
#include <cstdint>
#include "platform/core/ClassificationLetters.h"

namespace {

// Reads a field with Null turned into Empty, so that callers need only IsEmpty to see that a value
// is absent, and CStr gives an empty string instead of failing on Null.
Variant FieldOrEmpty(const RecordsetPtr& rs, const QString& name)
{
    const Variant v = rs->Fields(name).Value();
    return IsNull(v) ? Variant() : v;
}

}  // namespace

// The marker is built from its bits: the sign bit and the lowest bit, which is the negative double
// closest to zero. It looks like 0 in ordinary arithmetic and comparisons, so it has to be tested
// for explicitly.
double clsStdSpectralCurve::MissingValue() { return std::bit_cast<double>(std::uint64_t(0x8000000000000001ULL)); }

double clsStdSpectralCurve::Log10r(double x)
{
    // Zero and negative numbers have no logarithm and give the marker instead of an error.
    return x <= 0 ? MissingValue() : clsSpectralCurve::Log10To14Digits(x);
}

double clsStdSpectralCurve::Pow10r(double x) { return clsSpectralCurve::Pow10To14Digits(x); }
// The factor 10 is the one for power ratios: a ratio of 100 gives 20 dB.
double clsStdSpectralCurve::RatioTodB(double x) { return 10 * Log10r(x); }
double clsStdSpectralCurve::dBToRatio(double x) { return clsSpectralCurve::dBToRaw(x); }

// Adds one finding to an open, writable recordset. The callers pass errorFlag as true when
// compliance could not be determined, and as false when a test gave the finding.
void clsStdSpectralCurve::AddResultRow(const RecordsetPtr& rs, const QString& logicalRecordSqlKey,
                                       const QString& entity, const QString& cplSqlKey, qint32 complianceCheckID,
                                       qint32 level, const QString& message, bool errorFlag)
{
    rs->AddNew();
    rs->Fields(QStringLiteral("LogicalRecordSqlKey")).SetValue(logicalRecordSqlKey);
    rs->Fields(QStringLiteral("Entity")).SetValue(entity);
    rs->Fields(QStringLiteral("CplSqlKey")).SetValue(cplSqlKey);
    rs->Fields(QStringLiteral("ComplianceCheckID")).SetValue(complianceCheckID);
    rs->Fields(QStringLiteral("Severity")).SetValue(LevelToSeverity(level));
    rs->Fields(QStringLiteral("Message")).SetValue(message);
    rs->Fields(QStringLiteral("ErrorFlag")).SetValue(errorFlag);
    // The new row is only stored here; until then the fields are held in the recordset's edit
    // buffer.
    rs->Update();
}

// Goes from the requested mode's link equipment through its coupling to the link, and returns the
// key text under which link-level rows are filed.
QString clsStdSpectralCurve::GetLinkSqlKey(const RecordsetPtr& reqMode)
{
    const qint32 linkEqID = CLng(reqMode->Fields(QStringLiteral("LinkEqID")).Value());
    const Variant v = modAdoUtilities::ScalarQuery(
        connection_, QStringLiteral("select Couplings.LinkID from Couplings inner join LinkEquipments on "
                                    "Couplings.CouplingID = LinkEquipments.CouplingID where LinkEqID = ")
                         + modAdoUtilities::SqlLiteral(linkEqID));
    return QStringLiteral("LinkID = ") + ((IsEmpty(v) || IsNull(v)) ? QString() : CStr(v).trimmed());
}

// Both maps are filled once per name and then reused, so this must be called when the dictionary
// changes. Curves kept for a mode pass are not affected.
void clsStdSpectralCurve::ForgetDictionaryReadings()
{
    curveConfigs_.clear();
    keyFields_.clear();
}

// Returns the dictionary's description of a curve type, read on first use. The reference points
// into curveConfigs_, so it must not be held across a later insert or ForgetDictionaryReadings.
clsStdSpectralCurve::CurveConfig& clsStdSpectralCurve::CurveConfigOf(const QString& curveConfigName)
{
    const auto known = curveConfigs_.find(curveConfigName);
    if (known != curveConfigs_.end())
        return *known;
    RecordsetPtr config = dictionary_->GetCurveInfo(curveConfigName);
    // A missing configuration raises before anything is inserted, so a failed lookup is not
    // remembered and the next call asks again.
    if (!config || config->IsEOF())
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("The dictionary has no curve configuration \"%1\".").arg(curveConfigName));
    CurveConfig c;
    c.headerTable = CStr(FieldOrEmpty(config, QStringLiteral("CurveTableName")));
    c.pointTable = CStr(FieldOrEmpty(config, QStringLiteral("PointTableName")));
    RecordsetPtr entities = dictionary_->TableNameToEntities(c.headerTable);
    if (!entities || entities->IsEOF())
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("The dictionary has no entity for the table \"%1\".").arg(c.headerTable));
    c.entity = CStr(FieldOrEmpty(entities, QStringLiteral("Entity")));
    modAdoUtilities::ReleaseRecordset(entities);
    c.dareCurveType = CStr(FieldOrEmpty(config, QStringLiteral("DareCurveType")));
    c.interpolateOnLog10XScale = CBool(FieldOrEmpty(config, QStringLiteral("InterpolateOnLog10XScale")));
    // Kept as a Variant, so that "not given" remains different from false when the points are
    // read.
    c.peakValueAssumed = FieldOrEmpty(config, QStringLiteral("PeakValueAssumed"));
    c.defaultPeakValue = FieldOrEmpty(config, QStringLiteral("DefaultPeakValue"));
    modAdoUtilities::ReleaseRecordset(config);
    return *curveConfigs_.insert(curveConfigName, c);
}

// Builds the key text of the current row. The key fields of a table are asked from the dictionary
// once, so the loop over many curve rows does not repeat that lookup.
QString clsStdSpectralCurve::SqlKeyOf(const QString& table, const RecordsetPtr& row)
{
    auto it = keyFields_.find(table);
    if (it == keyFields_.end())
        it = keyFields_.insert(table, dictionary_->TableNameToKeyFields(table));
    return dictionary_->MakeSqlKeyGivenPrimaryKeys(row, *it);
}

// Reads a curve's header, classification and points into a new object owned by the caller. An
// empty key gives nullptr, while a curve without stored points comes back with no points and
// without the assumed peak.
std::unique_ptr<clsSpectralCurve> clsStdSpectralCurve::GetCurveObjectBySqlKey(const QString& curveConfigName,
                                                                              const QString& curveSqlKey,
                                                                              bool includePeakPoint)
{
    if (curveSqlKey.isEmpty())
        return nullptr;
    if (!dictionary_)
        throw VbError(VbError::InvalidCall, QStringLiteral("No dictionary is open."));
    QString passKey;
    if (modePass_) {
        // The separator keeps the parts apart: without it, "AB" with "C" and "A" with "BC" would
        // give the same key. The peak flag belongs to the key because it changes the list of
        // points.
        passKey = curveConfigName + QChar(0x1f) + curveSqlKey + QChar(0x1f) + QChar(includePeakPoint ? u'1' : u'0');
        const auto kept = passCurves_.constFind(passKey);
        // The kept curve is copied out, since TestRequestedMode may adjust what it receives.
        if (kept != passCurves_.constEnd())
            return std::make_unique<clsSpectralCurve>(*kept);
    }
    auto curve = std::make_unique<clsSpectralCurve>();
    CurveConfig& config = CurveConfigOf(curveConfigName);
    curve->SetEntity(config.entity);
    curve->SetDareCurveType(config.dareCurveType);
    curve->SetInterpolateOnLog10XScale(config.interpolateOnLog10XScale);

    // The key text comes from stored rows: it reaches SQL only after the dictionary has checked
    // it against the header table.
    const QString condition = dictionary_->CheckedTableKey(config.headerTable, curveSqlKey, connection_);
    RecordsetPtr header = modAdoUtilities::NewRecordset();
    header->Open(QStringLiteral("select * from ") + config.headerTable + QStringLiteral(" where ") + condition,
                 connection_, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    if (!header->IsEOF()) {
        curve->Factor = FieldOrEmpty(header, QStringLiteral("Factor"));
        curve->Constant = FieldOrEmpty(header, QStringLiteral("Constant"));
        try {
            curve->MsrCalc = FieldOrEmpty(header, QStringLiteral("MsrCalc"));
        } catch (const VbError&) {
            // a header table without MsrCalc is allowed
        }
    }
    modAdoUtilities::ReleaseRecordset(header);
    RecordsetPtr supp = dictionary_->GetSuppFieldData(config.headerTable, condition);
    const qint32 level = clsDD_Dsp::GetSuppFieldDataHiClassification(supp);
    // The level is limited to 1 to 4 before the letter is looked up, so 0 is treated as 1 and 7 as
    // 4.
    curve->Classification = ClassificationLetters::LetterOfLevel(qBound(1, level, 4));
    modAdoUtilities::ReleaseRecordset(supp);

    // The points as the dictionary's child records of the header row, the key already checked.
    if (config.pointsFrom.isEmpty())
        config.pointsFrom = dictionary_->GetChildJoinSql(config.headerTable, config.pointTable);
    RecordsetPtr points = modAdoUtilities::NewRecordset();
    // Only the point table's columns are selected. The condition is qualified with the header
    // table, because a bare column name found in both joined tables would be ambiguous.
    points->Open(QStringLiteral("select ") + config.pointTable + QStringLiteral(".* from ") + config.pointsFrom
                     + QStringLiteral(" where ") + clsDD_Dsp::AddAliasToSqlKey(condition, config.headerTable),
                 connection_, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    if (!points->IsEOF()) {
        int i = 0;
        // The assumed peak takes index 1 at offset 0 and the stored points follow from index 2, so
        // three stored points give four in the curve.
        if (includePeakPoint && !IsEmpty(config.peakValueAssumed) && CBool(config.peakValueAssumed)) {
            ++i;
            curve->SetOffsets(i, 0.0);
            // The default peak is used as it stands, whereas the stored values below are converted
            // from raw to dB.
            curve->SetValues(i, config.defaultPeakValue);
            curve->AssumedPeakAdded = true;
        }
        for (; !points->IsEOF(); points->MoveNext()) {
            ++i;
            curve->SetOffsets(i, FieldOrEmpty(points, QStringLiteral("Offset")));
            curve->SetValues(i, clsSpectralCurve::RawTodB(
                                    clsSpectralCurve::Num(FieldOrEmpty(points, QStringLiteral("Value")))));
        }
    }
    modAdoUtilities::ReleaseRecordset(points);
    // The curve is kept as read, before the caller can adjust it.
    if (modePass_)
        passCurves_.insert(passKey, *curve);
    return curve;
}
