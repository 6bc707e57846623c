// clsComplianceCheck: the compliance curves of a record curve: the limits that the check's linked
// standard curves and its curve comparisons apply to it, drawn beside it.
#include "compliance/clsComplianceCheck.h"

#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

namespace {

// -1 or 1: the sign of the YLowerDb of the display configuration of a curve entity.
int CurveSign(clsDD_Dsp& dd, const QString& entity)
{
    // The sign takes two lookups: the entity's EditorExtra names the curve configuration, and that
    // holds YLowerDb. A lower end of -60 gives -1; zero, a null value or a missing configuration
    // gives 1. An unknown entity throws.
    RecordsetPtr info = dd.GetEntityInfo(entity, true);
    if (!info || info->IsEOF())
        throw VbError(5, QStringLiteral("The curve kind \"") + entity + QStringLiteral("\" is not in the dictionary."));
    const Variant extra = info->Fields("EditorExtra").Value();
    modAdoUtilities::ReleaseRecordset(info);
    RecordsetPtr curve = dd.GetCurveInfo(IsNull(extra) ? QString() : CStr(extra));
    double lower = 0;
    if (curve && !curve->IsEOF()) {
        const Variant v = curve->Fields("YLowerDb").Value();
        lower = IsNull(v) || IsEmpty(v) ? 0 : CDbl(v);
    }
    modAdoUtilities::ReleaseRecordset(curve);
    return lower < 0 ? -1 : 1;
}

}  // namespace

// Returns at most one curve for each linked standard curve, followed by at most one for each curve
// comparison in the test; the caller owns them. The list is empty when the check has neither, or
// when its qualifying conditions do not hold for the record.
std::vector<std::unique_ptr<clsSpectralCurve>> clsComplianceCheck::MakeCplCurvesGivenRecordCurve(
    const clsSpectralCurve& recordCurve, const QString& curveSqlKey)
{
    std::vector<std::unique_ptr<clsSpectralCurve>> list;
    const QString marker = QStringLiteral("{CurveCompare");
    int position = int(m_test.indexOf(marker));
    if (m_stdCurves.isEmpty() && position < 0)
        return list;

    QString errorText, table;
    // The conditions leave their hits in a result table that has to be dropped on both paths, and
    // on the successful one only after the mode keys have been read from it.
    if (ExecuteQualifyingConditions(errorText, table) <= 0) {
        Drop(table);
        return list;
    }
    const QStringList modeKeys = ResultKeys(table);
    Drop(table);
    clsSpectralCurve curve = recordCurve.CopyCurve();
    clsStdSpectralCurve* engine = StdCurveEngine();

    for (const StdCurveLink& link : m_stdCurves) {
        engine->SetStdCurveID(link.id);
        if (!engine->Ready())
            continue;
        std::unique_ptr<clsSpectralCurve> accumulated;
        // Each mode that yields a limit is merged into the one before, so several modes still give
        // a single curve for the link. Modes for which the engine returns no curve are passed
        // over.
        for (const QString& key : modeKeys) {
            RecordsetPtr mode = OpenMode(key);
            if (!mode->IsEOF()) {
                auto limit = engine->MakeCplCurveGivenReqModeAndRecordCurve(mode, curve, curveSqlKey);
                if (limit) {
                    if (accumulated)
                        accumulated = std::make_unique<clsSpectralCurve>(limit->Merge(
                            *accumulated, CDbl(mode->Fields("LowFreq").Value()), engine->MoreNegative()));
                    else
                        accumulated = std::move(limit);
                }
            }
            mode->Close();
        }
        if (accumulated)
            list.push_back(std::make_unique<clsSpectralCurve>(accumulated->EliminateSawtoothPoints().CopyCurve()));
    }

    if (position < 0)
        return list;
    // Looked up only once a comparison is known to exist, because CurveSign throws for a curve
    // kind that the dictionary lacks.
    const int recordSign = CurveSign(*m_dd, curve.Entity());
    while (position >= 0) {
        // Positions of Utilities count from 1.
        const int close = Utilities::FindMatchingBracket(m_test, position + 1);
        // The marker has 13 characters and one more follows it, so the arguments start at position
        // + 14. In "{CurveCompare A;B}" at position 0 the matching brace gives 18, and mid(14, 3)
        // is "A;B". A comparison without a closing bracket or a semicolon is skipped.
        const QString arguments = close > 0 ? m_test.mid(position + 14, close - 1 - (position + 14)) : QString();
        const int semicolon = int(arguments.indexOf(u';'));
        if (close > 0 && semicolon >= 0) {
            const QString second = arguments.mid(semicolon + 1).trimmed();
            const QString secondTable = m_dd->EntityToTableName(second);
            RecordsetPtr info = m_dd->GetEntityInfo(second, true);
            const QString config = info && !info->IsEOF() ? CStr(info->Fields("EditorExtra").Value()) : QString();
            modAdoUtilities::ReleaseRecordset(info);
            const int sign = CurveSign(*m_dd, second);
            std::unique_ptr<clsSpectralCurve> accumulated;
            for (const QString& key : modeKeys) {
                RecordsetPtr mode = OpenMode(key);
                if (!mode->IsEOF() && engine->RequestedModeMatchesCurve(mode, curve, curveSqlKey)) {
                    RecordsetPtr stored = OpenModeCurveRecords(second, key);
                    for (; !stored->IsEOF(); stored->MoveNext()) {
                        auto limit = engine->GetCurveObjectBySqlKey(config, m_dd->MakeSqlKey(secondTable, stored), true);
                        if (!limit)
                            continue;
                        // The limit takes over the scale of the record curve so that the two can
                        // be drawn together. If the two kinds run in opposite directions its
                        // values are negated, 60 becoming -60; this comes before the reflection
                        // and the merge, which work on the final values.
                        limit->Factor = curve.Factor;
                        limit->Constant = curve.Constant;
                        if (sign != recordSign)
                            for (int i = 1; i <= limit->ValuesCount(); ++i)
                                limit->SetValues(i, -CDbl(limit->Values(i)));
                        limit->ReflectCurve();
                        // The last argument makes the merge follow the direction of the record
                        // curve, as MoreNegative() does for the standard curves above.
                        if (accumulated)
                            accumulated = std::make_unique<clsSpectralCurve>(
                                limit->Merge(*accumulated, CDbl(mode->Fields("LowFreq").Value()), recordSign == -1));
                        else
                            accumulated = std::move(limit);
                    }
                    stored->Close();
                }
                mode->Close();
            }
            if (accumulated) {
                accumulated->SortCurve();
                list.push_back(std::make_unique<clsSpectralCurve>(accumulated->EliminateSawtoothPoints().CopyCurve()));
            }
        }
        // The search resumes one character further on, so it also moves past a comparison that was
        // skipped, and the loop ends with the last marker.
        position = int(m_test.indexOf(marker, position + 1));
    }
    return list;
}
