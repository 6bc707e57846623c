#include "models/SatPowerFluxDensity.h"

#include "curves/StdCurveEngine.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace SatPowerFluxDensity {

namespace {

// A grid cell as a number; blanks read 0, anything else that is not a number is refused.
double PfdNumberCell(const Variant& v)
{
    if (IsEmpty(v) || IsNull(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return 0;
    if (!IsNumeric(v))
        RaiseVbError(VbError::TypeMismatch);
    return CDbl(v);
}

bool PfdBlank(const Variant& v)
{
    return IsEmpty(v) || IsNull(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

GridRows PfdGrid(const Variant& v) { return v.value<GridRows>(); }

}  // namespace

clsSpectralCurve MergeStdCurveLimit(clsDD_Dsp* dd, const ConnectionPtr& data, const QString& stdCurveId,
                                    const clsSpectralCurve& limit)
{
    const clsSpectralCurve empty = limit.CopyEmptyCurve();
    clsStdSpectralCurve std;
    std.SetDD_Dsp(dd);
    std.SetConnection(data);
    std.SetStdCurveID(CLng(stdCurveId));
    const clsSpectralCurve stdLimit = std.MakeCplCurveGivenCarrierAndRecordCurve(0, empty, 0);
    return limit.Merge(stdLimit, 0, true);
}

modModels::VariantArray CalcSatPowerFluxDensity(clsDD_Dsp* dd, const ConnectionPtr& data,
                                                const modModels::VariantArray& in)
{
    auto input = [&](int k) { return k < in.size() ? in.at(k) : Variant(); };
    auto pfd = std::make_shared<clsSpectralCurve>(clsStdSpectralCurve::GeneratePfdCurve(
        CDbl(input(1)), CDbl(input(2)), CDbl(input(3)), CDbl(input(5))));
    auto limit = std::make_shared<clsSpectralCurve>(pfd->CopyEmptyCurve());
    const QString criteria4 = NzStr(input(4));
    const GridRows ranges = PfdGrid(input(6));
    const GridRows criteria = PfdGrid(input(7));
    for (const QList<Variant>& range : ranges) {
        const double lo = PfdNumberCell(range.value(0));
        double hi = PfdBlank(range.value(1)) ? lo : PfdNumberCell(range.value(1)) - 1;
        if (hi < lo)
            hi = lo;
        for (const QList<Variant>& row : criteria) {
            const QString t = NzStr(row.value(0));
            // The texts enter only as literals; the range ends are read here as the numbers that
            // the criteria texts begin with.
            RecordsetPtr rs = data->Execute(
                QStringLiteral("select StdCurveID, Criteria1, Criteria2 from StdCurveCriteria where Criteria3 = ")
                + modAdoUtilities::SqlLiteral(t) + QStringLiteral(" and Criteria4 = ")
                + modAdoUtilities::SqlLiteral(criteria4));
            QStringList ids;
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const double a = Val(NzStr(rs->Fields(QStringLiteral("Criteria1")).Value()));
                const double b = Val(NzStr(rs->Fields(QStringLiteral("Criteria2")).Value())) - 1;
                const bool overlaps = (a >= lo && a <= hi) || (b >= lo && b <= hi) || (a < lo && b > hi);
                if (overlaps)
                    ids << CStr(rs->Fields(QStringLiteral("StdCurveID")).Value());
            }
            modAdoUtilities::CloseRecordset(rs);
            for (const QString& id : ids)
                *limit = MergeStdCurveLimit(dd, data, id, *limit);
        }
    }
    if (limit->ValuesCount() < 1)
        limit.reset();
    else {
        const double shift = 10 * clsSpectralCurve::Log10To14Digits(CDbl(input(5)) / 4000);
        for (int i = 1; i <= limit->OffsetsCount(); ++i)
            limit->SetValues(i, CDbl(limit->Values(i)) + shift);
    }
    return {Variant(), ModelCurves::FromCurve(pfd), ModelCurves::FromCurve(limit)};
}

}  // namespace SatPowerFluxDensity
