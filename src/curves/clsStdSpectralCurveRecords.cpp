// Record curves read by key, result rows, the link key and the engine's decibel arithmetic.
#include "curves/clsSpectralCurve.h"
#include "curves/clsStdSpectralCurve.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <bit>
#include <cstdint>

namespace {

// Turns a Null field into an Empty Variant. By the Visual Basic rules that CStr and CBool follow,
// Empty converts to "" or False while Null does not convert, so the readers below can convert a
// blank column without testing it first.
Variant FieldOrEmpty(const RecordsetPtr& rs, const QString& name)
{
    const Variant v = rs->Fields(name).Value();
    return IsNull(v) ? Variant() : v;
}

}  // namespace

// The marker is built from its bits: the sign bit and the lowest mantissa bit give the negative
// double closest to zero. It is a tiny number and not a NaN, so it equals itself in a comparison
// and differs from a real result of 0.
double clsStdSpectralCurve::MissingValue() { return std::bit_cast<double>(std::uint64_t(0x8000000000000001ULL)); }

// Zero and negative input has no logarithm, so the marker is returned for it and the call neither
// fails nor yields an infinity.
double clsStdSpectralCurve::Log10r(double x)
{
    return x <= 0 ? MissingValue() : clsSpectralCurve::Log10To14Digits(x);
}

double clsStdSpectralCurve::Pow10r(double x) { return clsSpectralCurve::Pow10To14Digits(x); }
// A ratio of 100 has the logarithm 2 and gives 20 dB.
double clsStdSpectralCurve::RatioTodB(double x) { return 10 * Log10r(x); }
// The level is limited to -300..+300 dB before the conversion, so 400 dB gives the same ratio as
// 300 dB, 1e30.
double clsStdSpectralCurve::dBToRatio(double x) { return clsSpectralCurve::dBToRaw(x); }

// Appends one complete row to a recordset the caller has opened and keeps. The values are set
// between AddNew and Update, and Update is what completes the row.
void clsStdSpectralCurve::AddResultRow(const RecordsetPtr& rs, const QString& logicalRecordSqlKey,
                                       const QString& entity, const QString& cplSqlKey, qint32 complianceCheckID,
                                       qint32 level, const QString& message, bool errorFlag)
{
    rs->AddNew();
    rs->Fields(QStringLiteral("LogicalRecordSqlKey")).SetValue(logicalRecordSqlKey);
    rs->Fields(QStringLiteral("Entity")).SetValue(entity);
    rs->Fields(QStringLiteral("CplSqlKey")).SetValue(cplSqlKey);
    rs->Fields(QStringLiteral("ComplianceCheckID")).SetValue(complianceCheckID);
    // The level is stored as the severity that LevelToSeverity makes of it; the error flag is
    // passed separately and is not derived from the level.
    rs->Fields(QStringLiteral("Severity")).SetValue(LevelToSeverity(level));
    rs->Fields(QStringLiteral("Message")).SetValue(message);
    rs->Fields(QStringLiteral("ErrorFlag")).SetValue(errorFlag);
    rs->Update();
}

// Finds the link through the equipment's coupling: LinkEqID selects the LinkEquipments row, its
// CouplingID the Couplings row, and that row holds LinkID. A LinkID of 12 comes back as the
// condition "LinkID = 12".
QString clsStdSpectralCurve::GetLinkSqlKey(const RecordsetPtr& reqMode)
{
    const qint32 linkEqID = CLng(reqMode->Fields(QStringLiteral("LinkEqID")).Value());
    const Variant v = modAdoUtilities::ScalarQuery(
        connection_, QStringLiteral("select Couplings.LinkID from Couplings inner join LinkEquipments on "
                                    "Couplings.CouplingID = LinkEquipments.CouplingID where LinkEqID = ")
                         + modAdoUtilities::SqlLiteral(linkEqID));
    return QStringLiteral("LinkID = ") + ((IsEmpty(v) || IsNull(v)) ? QString() : CStr(v).trimmed());
}

// Builds a new curve, owned by the caller, from the dictionary's configuration, the header row and
// the point rows. A missing configuration or entity raises an error, whereas a header key that
// finds no row still gives a curve, with Factor, Constant and MsrCalc left Null.
std::unique_ptr<clsSpectralCurve> clsStdSpectralCurve::GetCurveObjectBySqlKey(const QString& curveConfigName,
                                                                              const QString& curveSqlKey,
                                                                              bool includePeakPoint)
{
    // An empty key means there is no curve, and this is answered before the dictionary is needed.
    if (curveSqlKey.isEmpty())
        return nullptr;
    if (!dictionary_)
        throw VbError(VbError::InvalidCall, QStringLiteral("No dictionary is open."));
    auto curve = std::make_unique<clsSpectralCurve>();
    RecordsetPtr config = dictionary_->GetCurveInfo(curveConfigName);
    if (!config || config->IsEOF())
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("The dictionary has no curve configuration \"%1\".").arg(curveConfigName));
    const QString headerTable = CStr(FieldOrEmpty(config, QStringLiteral("CurveTableName")));
    const QString pointTable = CStr(FieldOrEmpty(config, QStringLiteral("PointTableName")));
    RecordsetPtr entities = dictionary_->TableNameToEntities(headerTable);
    if (!entities || entities->IsEOF())
        throw VbError(VbError::InvalidCall, QStringLiteral("The dictionary has no entity for the table \"%1\".").arg(headerTable));
    curve->SetEntity(CStr(FieldOrEmpty(entities, QStringLiteral("Entity"))));
    modAdoUtilities::ReleaseRecordset(entities);
    curve->SetDareCurveType(CStr(FieldOrEmpty(config, QStringLiteral("DareCurveType"))));
    curve->SetInterpolateOnLog10XScale(CBool(FieldOrEmpty(config, QStringLiteral("InterpolateOnLog10XScale"))));

    // The key text comes from stored rows: it reaches SQL only after the dictionary has checked
    // it against the header table.
    const QString condition = dictionary_->CheckedTableKey(headerTable, curveSqlKey, connection_);
    RecordsetPtr header = modAdoUtilities::NewRecordset();
    header->Open(QStringLiteral("select * from ") + headerTable + QStringLiteral(" where ") + condition, connection_,
                 db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    if (!header->IsEOF()) {
        curve->Factor = FieldOrEmpty(header, QStringLiteral("Factor"));
        curve->Constant = FieldOrEmpty(header, QStringLiteral("Constant"));
        // Only MsrCalc has its own try block, so a header table without Factor or Constant still
        // raises the error to the caller.
        try {
            curve->MsrCalc = FieldOrEmpty(header, QStringLiteral("MsrCalc"));
        } catch (const VbError&) {
            // a header table without MsrCalc is allowed
        }
    }
    modAdoUtilities::ReleaseRecordset(header);
    RecordsetPtr supp = dictionary_->GetSuppFieldData(headerTable, condition);
    const qint32 level = clsDD_Dsp::GetSuppFieldDataHiClassification(supp);
    // The level is limited to 1..4 and picks one letter: 3 gives position 2, "S", while 0 gives
    // "U" and 9 gives "T".
    curve->Classification = QStringLiteral("UCST").mid(qBound(1, level, 4) - 1, 1);
    modAdoUtilities::ReleaseRecordset(supp);

    RecordsetPtr points = dictionary_->GetChildRecords(headerTable, condition, pointTable, connection_, false);
    if (points && !points->IsEOF()) {
        int i = 0;
        // The assumed peak is added only when point rows exist, so a curve without stored points
        // stays empty. It takes point 1 at offset 0, and the stored points then begin at 2.
        const Variant assumed = FieldOrEmpty(config, QStringLiteral("PeakValueAssumed"));
        if (includePeakPoint && !IsEmpty(assumed) && CBool(assumed)) {
            ++i;
            curve->SetOffsets(i, 0.0);
            // The default peak goes in unconverted, unlike the stored values below, because the
            // curve holds levels in dB.
            curve->SetValues(i, FieldOrEmpty(config, QStringLiteral("DefaultPeakValue")));
            curve->AssumedPeakAdded = true;
        }
        for (; !points->IsEOF(); points->MoveNext()) {
            ++i;
            curve->SetOffsets(i, FieldOrEmpty(points, QStringLiteral("Offset")));
            // Stored values are linear power ratios: 0.001 becomes 10 * log10(0.001) = -30 dB.
            curve->SetValues(i, clsSpectralCurve::RawTodB(
                                    clsSpectralCurve::Num(FieldOrEmpty(points, QStringLiteral("Value")))));
        }
    }
    modAdoUtilities::ReleaseRecordset(points);
    modAdoUtilities::ReleaseRecordset(config);
    return curve;
}
