// Testing every record curve of a requested mode against the loaded standard curve and writing
// the findings into the compliance check's result table.
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveValues.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <bit>
#include <cstdint>

using stdcurve::IsMissing;

namespace {

// These ids make TestRequestedMode shift the RF fundamental curve by the carrier power through
// AdjustCurve before testing it.
bool IsAdjustedCheck(qint32 id) { return id == 1738 || (id >= 1800 && id <= 1804); }
// These ids take the analog path instead, SortCurve and then AdjustAnalogCurve. No id is in both
// sets, so the order in which the two tests are asked does not matter.
bool IsAnalogAdjustedCheck(qint32 id) { return id == 1736 || (id >= 1795 && id <= 1799); }

QString TextOf(const RecordsetPtr& rs, const char* field)
{
    // Empty and Null both become a null string, so a field without a value compares unequal to a
    // code such as "01" and needs no test of its own at the call.
    const Variant v = rs->Fields(QString::fromLatin1(field)).Value();
    return (IsEmpty(v) || IsNull(v)) ? QString() : CStr(v);
}

}  // namespace

// Turns a test level into at most one result row and returns the level that the caller folds into
// its maximum. 0 means no finding, 1 to 3 are findings, 4 means a required data item is missing
// and 5 means an error described in errMessage_. For 4 it reads missingItem_, missingItemEntity_
// and missingItemSqlKey_, so it must run before another test overwrites them.
qint32 clsStdSpectralCurve::Report(qint32 level, const QString& entity, const QString& key, const RecordsetPtr& reqMode,
                                   const QString& logicalRecordSqlKey, qint32 complianceCheckID,
                                   const QString& errMsg, bool subPulseWording)
{
    // A finding is never reported above the check's own severity.
    if (level >= 1 && level <= 3 && level > maxReportedSeverity_)
        level = maxReportedSeverity_;
    // This comes after the cap, so a finding capped to 0 writes no row either. With a cap of 2, a
    // level of 3 becomes 2 and a level of 1 stays 1.
    if (level == 0)
        return 0;
    if (level == 4) {
        // 4 is only a marker here. The row and the return value carry the check's severity
        // instead, otherwise a missing item would outrank real findings in the caller's maximum.
        level = maxReportedSeverity_;
        const bool subPulse = subPulseWording
                              && (missingItem_ == u"Sub Pulse Fall Time" || missingItem_ == u"Sub Pulse Rise Time"
                                  || missingItem_ == u"Sub Pulse Width");
        const QString message =
            subPulse ? QStringLiteral("The Sub Pulse Rise Time, Sub Pulse Fall Time, and Sub Pulse Width  must all be "
                                      "completed. Currently one or more of the preceding items  are empty or 0 and "
                                      "will fail compliance check.  The standard is: ")
                           + errMsg
                     : QStringLiteral("Compliance with this standard cannot be determined because a required data "
                                      "item, ")
                           + missingItem_ + QStringLiteral(", is missing or invalid.  The standard is: ") + errMsg;
        // The row is filed under the entity and key of the missing item, not under those passed
        // in, so that it points to the record that has to be completed.
        AddResultRow(results_, logicalRecordSqlKey, missingItemEntity_, missingItemSqlKey_, complianceCheckID, level,
                     message, true);
        return level;
    }
    // Level 5 is not capped by the check's severity. Its row goes to the link and carries
    // errMessage_ in place of the text of the standard.
    if (level == 5) {
        AddResultRow(results_, logicalRecordSqlKey, QStringLiteral("Link"), GetLinkSqlKey(reqMode), complianceCheckID, 5,
                     errMessage_, true);
        return 5;
    }
    AddResultRow(results_, logicalRecordSqlKey, entity, key, complianceCheckID, level, errMsg, false);
    return level;
}

// Tests an antenna by its stored first sidelobe points instead of by a curve. Types 40 and 74 get
// one "cannot be determined" row, type 01 is tested in the horizontal and the vertical plane, and
// other types give 0 without a row.
qint32 clsStdSpectralCurve::TestAntenna(const RecordsetPtr& antenna, const RecordsetPtr& reqMode,
                                        const QString& logicalRecordSqlKey, qint32 complianceCheckID,
                                        const QString& errMsg)
{
    const QString type = TextOf(antenna, "AntType");
    if (type == u"40" || type == u"74") {
        const bool linear = type == u"40";
        AddResultRow(results_, logicalRecordSqlKey, linear ? QStringLiteral("Linear") : QStringLiteral("PhasedArray"),
                     SqlKeyOf(QStringLiteral("Antenna"), antenna), complianceCheckID,
                     maxReportedSeverity_,
                     QStringLiteral("Compliance with this standard cannot be determined because ")
                         + (linear ? QStringLiteral("Linear Antennas do not have sidelobe position data.  The standard is: ")
                                   : QStringLiteral("Phased Arrays do not have sidelobe position and attenuation data.  "
                                                    "The standard is: "))
                         + errMsg,
                     true);
        // The row has been written directly above, so the severity is returned without going
        // through Report, which would add a second row.
        return maxReportedSeverity_;
    }
    if (type != u"01")
        return 0;
    const QString key = SqlKeyOf(QStringLiteral("Antenna"), antenna);
    qint32 result = 0;
    const struct { const char* pos; const char* atten; const char* plane; } planes[] = {
        {"Ant1stSidelobeHorzPos", "Ant1stSidelobeHorzAtten", "Horiz"},
        {"Ant1stSidelobeVertPos", "Ant1stSidelobeVertAtten", "Vert"}};
    // Both planes are tested even if the first one fails. Each can write its own row, and the
    // worse level is returned.
    for (const auto& p : planes) {
        const Variant pos = antenna->Fields(QString::fromLatin1(p.pos)).Value();
        const Variant atten = antenna->Fields(QString::fromLatin1(p.atten)).Value();
        qint32 level;
        // One missing value of the pair is enough to stop the test of this plane. The three
        // members set here are what Report reads for level 4.
        if (IsNull(pos) || IsNull(atten) || IsEmpty(pos) || IsEmpty(atten)) {
            missingItemEntity_ = QStringLiteral("Aperture");
            missingItem_ = QStringLiteral("Antenna 1st Sidelobe Level Plane Attenuation and/or Position ")
                           + QString::fromLatin1(p.plane);
            missingItemSqlKey_ = key;
            level = 4;
        } else {
            double y;
            // Unless the code is "R", the stored value is divided by the main beam gain to make it
            // relative; a missing gain counts as 1. For example, a value of 2 with a gain of 200
            // gives 0.01, which is -20 dB.
            if (TextOf(antenna, "AntAttenRelActual") != u"R") {
                const Variant gain = antenna->Fields(QStringLiteral("AntMainBeamGain")).Value();
                y = RatioTodB(CDbl(atten) / ((IsNull(gain) || IsEmpty(gain)) ? 1.0 : CDbl(gain)));
            } else {
                y = RatioTodB(CDbl(atten));
            }
            level = TestPoint(QStringLiteral("deg"), CDbl(pos), QStringLiteral("dB"), y, reqMode);
        }
        result = std::max(result, Report(level, QStringLiteral("Aperture"), key, reqMode, logicalRecordSqlKey,
                                         complianceCheckID, errMsg, false));
    }
    return result;
}

// Tests one requested mode against each entity in entityList_ and returns the worst level found.
// curveTableNames_ and curveConfigNames_ are read with the same index as entityList_, so the three
// lists must keep the same order.
qint32 clsStdSpectralCurve::TestRequestedMode(const RecordsetPtr& reqMode, const QString& tmpTableName,
                                              const QString& logicalRecordSqlKey, qint32 complianceCheckID,
                                              const QString& errMsg)
{
    // Rows are only added: the table's rows so far need not be read.
    if (!modePass_ || !results_ || resultsTable_ != tmpTableName) {
        // Outside a mode pass this happens on each call. Within a pass the open recordset is
        // reused until another table name is asked for.
        modAdoUtilities::ReleaseRecordset(results_);
        results_ = modAdoUtilities::NewRecordset();
        // The condition selects no rows but still delivers the columns, which is what AddNew
        // needs. The optimistic lock makes the recordset writable.
        results_->Open(QStringLiteral("select * from ") + tmpTableName + QStringLiteral(" where 1 = 0"), connection_,
                       db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        resultsTable_ = tmpTableName;
    }
    const qint32 linkEqID = CLng(reqMode->Fields(QStringLiteral("LinkEqID")).Value());
    const qint32 txEmDesID = CLng(reqMode->Fields(QStringLiteral("TxEmDesID")).Value());
    const Variant reqModeID = reqMode->Fields(QStringLiteral("ReqModeID")).Value();
    qint32 result = 0;
    for (int i = 0; i < entityList_.size(); ++i) {
        const QString& e = entityList_.at(i);
        if (e == u"Power Flux Density") {
            std::unique_ptr<clsSpectralCurve> curve;
            QString key;
            qint32 level = GetPfdCurveForLinkEquipment(linkEqID, curve, key);
            // A level of 0 means here that the curve could be computed, not that it complies; the
            // test itself follows. Any other level goes to Report as it is.
            if (level == 0 && curve)
                level = TestCurveAtCarriers(reqMode, *curve, key);
            result = std::max(result, Report(level, QStringLiteral("Coupling"), key, reqMode, logicalRecordSqlKey,
                                             complianceCheckID, errMsg, false));
            continue;
        }
        const QString q = CurveQuery(e, linkEqID, txEmDesID, reqModeID, true);
        // An entity without a query counts as level 5, but the loop goes on so that the remaining
        // entities are still tested.
        if (q.isEmpty()) {
            AddResultRow(results_, logicalRecordSqlKey, QStringLiteral("Certification"), logicalRecordSqlKey,
                         complianceCheckID, 5,
                         errMsg + QStringLiteral("  Curve Testing for ") + e + QStringLiteral(" not yet implemented."),
                         true);
            result = std::max(result, 5);
            continue;
        }
        RecordsetPtr r = modAdoUtilities::NewRecordset();
        r->Open(q, connection_, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        // The count relies on the static cursor opened above. A forward-only cursor reports -1,
        // which would look like a missing curve.
        const qint32 n = r->RecordCount();
        if (n <= 0) {
            qint32 s = maxReportedSeverity_;
            if (e == u"IF Selectivity" || e == u"RF Selectivity" || e == u"Rx Antenna Attenuation") {
                const Variant receiver = modAdoUtilities::ScalarQuery(
                    connection_, QStringLiteral("select ReceiverID from LinkEquipments where LinkEqID = ")
                                     + modAdoUtilities::SqlLiteral(linkEqID));
                // A stored ReceiverID of 0 drops the finding for the three receiver entities. A
                // Null one does not, and the curve is then reported as missing.
                if (!IsNull(receiver) && CLng(receiver) == 0)
                    s = 0;
            }
            if (s > 0) {
                result = std::max(result, s);
                AddResultRow(results_, logicalRecordSqlKey, QStringLiteral("Link"), GetLinkSqlKey(reqMode),
                             complianceCheckID, s,
                             QStringLiteral("Compliance with this standard cannot be determined because a required "
                                            "curve, ")
                                 + e + QStringLiteral(", is missing or invalid.  The standard is: ") + errMsg,
                             true);
            }
        } else if (e.endsWith(QLatin1String("Antenna Attenuation"))) {
            result = std::max(result, TestAntenna(r, reqMode, logicalRecordSqlKey, complianceCheckID, errMsg));
        } else {
            for (; !r->IsEOF(); r->MoveNext()) {
                // The key leads to a curve object of this loop's own, so the adjustment below does
                // not reach the curve kept for the mode pass. If it did, the next mode would shift
                // it a second time.
                const QString key = SqlKeyOf(curveTableNames_.at(i), r);
                auto curve = GetCurveObjectBySqlKey(curveConfigNames_.at(i), key, true);
                // -1 stands for "not decided yet". A missing carrier power sets 4, and the curve
                // test below is then skipped.
                qint32 level = -1;
                const bool adjust = curveConfigNames_.at(i) == u"RFFundamentalCurve"
                                    && (IsAdjustedCheck(complianceCheckID) || IsAnalogAdjustedCheck(complianceCheckID));
                if (adjust) {
                    // A missing carrier power is a missing data item, never a power of 0 dBW.
                    const double p = PowerFetch(reqMode, 1);
                    if (IsMissing(p)) {
                        level = 4;
                    } else if (IsAdjustedCheck(complianceCheckID)) {
                        curve->AdjustCurve(p);
                    } else {
                        curve->SortCurve();
                        curve->AdjustAnalogCurve(connection_, txEmDesID, p);
                    }
                }
                if (level < 0)
                    level = TestCurveAtCarriers(reqMode, *curve, key);
                result = std::max(result, Report(level, e, key, reqMode, logicalRecordSqlKey, complianceCheckID,
                                                 errMsg, true));
            }
        }
        modAdoUtilities::ReleaseRecordset(r);
    }
    // Within a pass the recordset stays open for the next mode, and EndModePass closes it.
    if (!modePass_)
        modAdoUtilities::ReleaseRecordset(results_);
    return result;
}

// Starts a run over several modes in which the result recordset and the curves read by key are
// kept between calls. Ending any earlier pass first makes sure that none of its curves are reused.
void clsStdSpectralCurve::BeginModePass()
{
    EndModePass();
    modePass_ = true;
}

void clsStdSpectralCurve::EndModePass()
{
    modePass_ = false;
    // Stored curves that change during a pass are not noticed until this point, because
    // GetCurveObjectBySqlKey answers from this map while the pass lasts.
    passCurves_.clear();
    modAdoUtilities::ReleaseRecordset(results_);
    resultsTable_.clear();
}
