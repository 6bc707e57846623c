// Record curves tested at both carriers of a requested mode, limit curves drawn from the loaded
// standard, and whether a stored record curve belongs to a requested mode.
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveValues.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <bit>
#include <cstdint>
#include <exception>

using stdcurve::IsMissing;

namespace {

// Distance by which the two ends of a segment are moved inward when its limit is sampled.
constexpr double kEdge = 1E-8;
// Close to the largest finite double; it serves as the far end of the spurious-emission mask.
constexpr double kFar = 1.79769313486231E+308;

struct Template {
    const char* headerTable;  // the table the curve key is a key of
    const char* sql;
};

// Overlap of the receiver's tuning range with the mode's carriers, for queries that name
// RequestedModes RM. It begins with "and", so it must follow a where clause, and its outer
// parentheses keep the "or" parts together when a further condition is appended.
const QString kBand = QStringLiteral(
    " and ((IIF(RXFreq.FixedFreqInd,RXFreq.FixedFreq,RXFreq.LowTuned) between RM.LowFreq and "
    "IIF(RM.HighFreq = 0,RM.LowFreq,RM.HighFreq)) or (IIF(RXFreq.FixedFreqInd,RXFreq.FixedFreq,RXFreq.HighTuned) "
    "between RM.LowFreq and IIF(RM.HighFreq = 0,RM.LowFreq,RM.HighFreq)) or "
    "((IIF(RXFreq.FixedFreqInd,RXFreq.FixedFreq,RXFreq.LowTuned) < RM.LowFreq) and "
    "(IIF(RXFreq.FixedFreqInd,RXFreq.FixedFreq,RXFreq.HighTuned) > IIF(RM.HighFreq = 0,RM.LowFreq,RM.HighFreq))) )");

// Follows the transmitter from its curve table through station transmitter and coupling to the
// link equipment. The "@" marks the place of the link equipment ID, which the caller must fill in
// before the query is run.
QString TransmitterCurves(const char* table)
{
    const QString t = QString::fromLatin1(table);
    return QStringLiteral("select ") + t + QStringLiteral(".* from (((") + t
           + QStringLiteral(" inner join Transmitter on Transmitter.TxID = ") + t
           + QStringLiteral(".TxID) inner join StationTransmitter on Transmitter.TxID = StationTransmitter.TxID) inner "
                            "join Couplings on StationTransmitter.StationTransmitterID = Couplings.TransmitterID) inner "
                            "join LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID where "
                            "LinkEquipments.LinkEqID = @");
}

}  // namespace

// Each query ends inside its where clause, so a caller can narrow it by appending "and" with a
// condition. An unknown kind gives an empty text, which the caller must check before using it.
QString clsStdSpectralCurve::CurveQuery(const QString& entity, qint32 linkEqID, qint32 txEmDesID,
                                        const Variant& reqModeID, bool unknownDesignator)
{
    if (entity == u"RFFundamentalCurve")
        return QStringLiteral("select TxFundamentalCurve.* from TxFundamentalCurve inner join TxModulations on "
                              "TxModulations.ModID = TxFundamentalCurve.ModID where TxModulations.TxEmDesID = ")
               + modAdoUtilities::SqlLiteral(txEmDesID);
    // Both kinds hang on the transmitter and differ only in the curve table.
    if (entity == u"Harmonic" || entity == u"SpuriousEmission")
        return TransmitterCurves(entity == u"Harmonic" ? "TxHarmonicCurve" : "TxSpuriousEmCurve")
            .replace(u'@', modAdoUtilities::SqlLiteral(linkEqID));
    if (entity == u"RF Selectivity")
        return QStringLiteral("select RfSelectCurve.* from ((((RfSelectCurve inner join RXFreq on RxFreq.RxFreqID = "
                              "RfSelectCurve.RxFreqID) inner join Receiver on Receiver.RxID = RXFreq.RxID) inner join "
                              "StationReceiver on StationReceiver.RxID = Receiver.RxID) inner join LinkEquipments on "
                              "LinkEquipments.ReceiverID = StationReceiver.StationReceiverID) inner join RequestedModes "
                              "RM on RM.LinkEqID = LinkEquipments.LinkEqID where RM.ReqModeID = ")
               + modAdoUtilities::SqlLiteral(reqModeID) + kBand;
    if (entity == u"IF Selectivity") {
        Variant emDes;
        if (unknownDesignator) {
            // The mode's own test names a mode without a designator "Unknown".
            emDes = QStringLiteral("Unknown");
            // An ID of 0 stands for a mode without a designator, and no lookup is made for it.
            if (txEmDesID != 0) {
                emDes = modAdoUtilities::ScalarQuery(connection_, QStringLiteral("select EmDes from TxEmDes where "
                                                                                 "TxEmDesID = ") +
                                                                      QString::number(txEmDesID));
                // A Null result becomes text here, while the other branch keeps it as Null for the
                // comparison.
                if (IsNull(emDes))
                    emDes = QString();
            }
        } else {
            // Without a designator the sensitivities are compared with Null, which none equals.
            emDes = Null();
            if (txEmDesID != 0) {
                RecordsetPtr rs = OpenRows(QStringLiteral("select EmDes from TxEmDes where TxEmDesID = ") +
                                           QString::number(txEmDesID));
                if (!rs->IsEOF())
                    emDes = rs->Fields(0).Value();
            }
        }
        // A selectivity curve must pass three tests: its receiver belongs to the mode's link
        // equipment, its sensitivity carries the chosen designator, and its receive frequencies
        // overlap the mode's carriers. The designator goes in as text unless it is Null.
        return QStringLiteral("select IfSelectCurve.* from (((((IfSelectCurve inner join Sensitivity on "
                              "Sensitivity.SensID = IfSelectCurve.SensID) inner join RXFreq on RxFreq.RxFreqID = "
                              "Sensitivity.RxFreqID) inner join Receiver on Receiver.RxID = RXFreq.RxID) inner join "
                              "StationReceiver on StationReceiver.RxID = Receiver.RxID) inner join LinkEquipments on "
                              "LinkEquipments.ReceiverID = StationReceiver.StationReceiverID) inner join RequestedModes "
                              "RM on RM.LinkEqID = LinkEquipments.LinkEqID where RM.ReqModeID = ")
               + modAdoUtilities::SqlLiteral(reqModeID) + QStringLiteral(" and Sensitivity.EmDes = ")
               + modAdoUtilities::SqlLiteral(IsNull(emDes) ? emDes : Variant(CStr(emDes))) + kBand;
    }
    // The transmit antenna is reached through the coupling, whereas the link equipment names its
    // receive antenna directly.
    if (entity == u"Tx Antenna Attenuation")
        return QStringLiteral("select Antenna.* from ((Antenna inner join StationAntenna on StationAntenna.AntID = "
                              "Antenna.AntID) inner join Couplings on Couplings.TxAntennaID = "
                              "StationAntenna.StationAntennaID) inner join LinkEquipments on "
                              "LinkEquipments.CouplingID = Couplings.CouplingID where LinkEquipments.LinkEqID = ")
               + modAdoUtilities::SqlLiteral(linkEqID);
    if (entity == u"Rx Antenna Attenuation")
        return QStringLiteral("select Antenna.* from (Antenna inner join StationAntenna on StationAntenna.AntID = "
                              "Antenna.AntID) inner join LinkEquipments on LinkEquipments.RxAntennaID = "
                              "StationAntenna.StationAntennaID where LinkEquipments.LinkEqID = ")
               + modAdoUtilities::SqlLiteral(linkEqID);
    return {};
}

// Narrows the query of the curve's kind to the one header row named by the key and counts what is
// left. Both an unknown kind and an absent dictionary throw, so false means only that no row
// matched.
bool clsStdSpectralCurve::RequestedModeMatchesCurve(const RecordsetPtr& reqMode, const clsSpectralCurve& curve,
                                                    const QString& curveSqlKey)
{
    // Ties each kind that CurveQuery answers to the table its key belongs to. A kind added there
    // needs an entry here too, or the key check gets an empty table name. Both antenna kinds share
    // one table.
    static const QHash<QString, QString> headerTables = {
        {QStringLiteral("RFFundamentalCurve"), QStringLiteral("TxFundamentalCurve")},
        {QStringLiteral("Harmonic"), QStringLiteral("TxHarmonicCurve")},
        {QStringLiteral("SpuriousEmission"), QStringLiteral("TxSpuriousEmCurve")},
        {QStringLiteral("RF Selectivity"), QStringLiteral("RfSelectCurve")},
        {QStringLiteral("IF Selectivity"), QStringLiteral("IfSelectCurve")},
        {QStringLiteral("Tx Antenna Attenuation"), QStringLiteral("Antenna")},
        {QStringLiteral("Rx Antenna Attenuation"), QStringLiteral("Antenna")},
    };
    const QString entity = curve.Entity();
    // With false as the last argument, a mode without a designator matches no IF selectivity
    // curve.
    const QString sql = CurveQuery(entity, CLng(reqMode->Fields(QStringLiteral("LinkEqID")).Value()),
                                   CLng(reqMode->Fields(QStringLiteral("TxEmDesID")).Value()),
                                   CLng(reqMode->Fields(QStringLiteral("ReqModeID")).Value()), false);
    if (sql.isEmpty())
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("No requested mode can be matched with a curve of the kind \"%1\".").arg(entity));
    if (!dictionary_)
        throw VbError(VbError::InvalidCall, QStringLiteral("No dictionary is open."));
    // The curve key comes from stored rows: only a key of the curve's own table reaches SQL.
    const QString condition = dictionary_->CheckedTableKey(headerTables.value(entity), curveSqlKey, connection_);
    return modAdoUtilities::QueryRecordCount(connection_, sql + QStringLiteral(" and ") + condition) > 0;
}

// Resolves the symbols and then tests the segments, once for each carrier, because the test reads
// the variables that the resolving has set. The worse outcome is counted and returned.
qint32 clsStdSpectralCurve::TestCurveAtCarriers(const RecordsetPtr& reqMode, clsSpectralCurve& recCurve,
                                                const QString& curveSqlKey)
{
    const double low = CDbl(reqMode->Fields(QStringLiteral("LowFreq")).Value());
    const bool ifSelectivity = recCurve.Entity() == u"IF Selectivity";
    // The carrier becomes the Constant of an IF selectivity curve before each test. This changes
    // the caller's curve, which keeps the last carrier tested.
    if (ifSelectivity)
        recCurve.Constant = low;
    qint32 result = 0;
    // A curve without values is not tested and counts as level 0.
    if (recCurve.ValuesCount() > 0) {
        qint32 r = ResolveSymbolsAtCarrier(reqMode, recCurve, curveSqlKey, low);
        if (r != 0) {
            result = r;
        } else {
            result = std::max(0, TestCurveAtCarrier(recCurve, low, reqMode));
            // Level 3 or above at the low carrier settles the result, so the high carrier is
            // skipped.
            if (result < 3) {
                const double high = CDbl(reqMode->Fields(QStringLiteral("HighFreq")).Value());
                // A HighFreq of 0 means there is no second carrier.
                if (high != 0) {
                    if (ifSelectivity)
                        recCurve.Constant = high;
                    r = ResolveSymbolsAtCarrier(reqMode, recCurve, curveSqlKey, high);
                    // A resolving failure (4 or 5) replaces the low carrier's result, which is
                    // below 3 here; otherwise the higher level stays. Levels 2 and then 1 give 2,
                    // while level 1 followed by a missing value gives 4.
                    result = r != 0 ? r : std::max(result, TestCurveAtCarrier(recCurve, high, reqMode));
                }
            }
        }
    }
    // errorCounts_ has entries 0 to 5, so the range is checked before the result is used as an
    // index.
    if (result < 0 || result > 5)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    ++errorCounts_[result];
    return result;
}

// Samples the limit formulas at the segment ends and at the recorded offsets, then sorts the
// points into a curve. ResolveSymbolsAtCarrier must have run for the same carrier, since only Fd
// and Ar are set here. The parsers keep the last values given to them.
clsSpectralCurve clsStdSpectralCurve::MakeCplCurveGivenCarrierAndRecordCurve(double carrierFreq,
                                                                             const clsSpectralCurve& recCurve,
                                                                             double bnMargin)
{
    const bool hasConstant = !recCurve.IsSingleValue();
    double shift = 0;
    // Moves recorded offsets to distances from the carrier, which is how the limit is drawn. With
    // Factor 2, Constant 0 and a carrier of 100 the shift is 200 - 100 = 100, so a recorded offset
    // of -1 is sampled at 99. IF selectivity keeps a shift of 0.
    if (hasConstant && recCurve.Entity() != u"IF Selectivity")
        shift = clsSpectralCurve::Num(recCurve.Factor) * carrierFreq + clsSpectralCurve::Num(recCurve.Constant)
                - carrierFreq;
    clsSpectralCurve limit;
    limit.SetEntity(recCurve.Entity());
    limit.SetInterpolateOnLog10XScale(recCurve.InterpolateOnLog10XScale());
    limit.Factor = 1.0;
    limit.Constant = 0.0;
    // Sets the position in the limit formula before evaluating it; both names stand for the same
    // x. Parser variables are numbered from 1.
    const auto limitAt = [](Segment& s, double x) {
        for (int k = 1; k <= s.LimitParser->VarTop(); ++k) {
            const QString name = s.LimitParser->VarName(k);
            if (name == u"Fd" || name == u"Ar")
                s.LimitParser->SetVarValue(k, x);
        }
        return EvalParser(*s.LimitParser);
    };
    int n = 0;
    // Curve points are numbered from 1, so the count goes up before the point is stored.
    const auto add = [&](double x, double y) {
        ++n;
        limit.SetOffsets(n, x);
        limit.SetValues(n, y);
    };
    for (Segment& s : segments_) {
        // Equal expressions for both ends describe a segment of a single point, which is sampled
        // exactly there.
        if (s.XLowParser->Expression() == s.XHighParser->Expression()) {
            const double x = EvalParser(*s.XLowParser);
            add(x, limitAt(s, x));
        } else {
            // Moving the ends inward keeps a step between neighbours. Where segments 5 to 10 and
            // 10 to 20 meet, one gives a point at 10 - 1E-8 and the other at 10 + 1E-8, each with
            // its own limit, instead of two points at 10.
            const double x1 = EvalParser(*s.XLowParser) + kEdge;
            add(x1, limitAt(s, x1));
            const double x2 = EvalParser(*s.XHighParser) - kEdge;
            add(x2, limitAt(s, x2));
        }
    }
    if (hasConstant) {
        // A formula need not run straight between the segment ends, so the limit is also sampled
        // wherever the record has a point.
        for (int j = 1; j <= recCurve.OffsetsCount(); ++j) {
            const double x = clsSpectralCurve::Num(recCurve.Offsets(j)) + shift;
            for (Segment& s : segments_) {
                for (int k = 1; k <= s.RangeParser->VarTop(); ++k) {
                    const QString name = s.RangeParser->VarName(k);
                    if (name == u"Fd" || name == u"Ar")
                        s.RangeParser->SetVarValue(k, x);
                }
                // The range formula can be judged only after its variables have received x. A
                // point inside several segments gets a limit from each of them.
                if (EvalParser(*s.RangeParser) != 0)
                    add(x, limitAt(s, x));
            }
        }
    }
    // Points were added segment by segment and then by recorded offset, so they are not yet in
    // order of x.
    limit.SortCurve();
    // A missing necessary bandwidth leaves the spurious-emission limit without the mask and the
    // levelling below.
    if (limit.Entity() == u"SpuriousEmission" && !IsMissing(bnMargin)) {
        clsSpectralCurve mask = limit.CopyEmptyCurve();
        // The mask is a step: 300 from offset 0 to the margin and -300 from there to the far end.
        // Two points at the margin make the drop vertical.
        const double points[4][2] = {{0, 300}, {bnMargin, 300}, {bnMargin, -300}, {kFar, -300}};
        for (int i = 0; i < 4; ++i) {
            mask.SetOffsets(i + 1, points[i][0]);
            mask.SetValues(i + 1, points[i][1]);
        }
        limit = limit.Merge(mask, carrierFreq, false);
        // The value at the last point is given to every point, which makes the limit flat at that
        // level while the offsets stay as merged.
        const Variant last = limit.Values(limit.ValuesCount());
        for (int i = 1; i <= limit.ValuesCount(); ++i)
            limit.SetValues(i, last);
        limit.ReflectCurve();
    }
    // Other kinds are aligned with the peaks of the record curve. IF selectivity takes over its
    // Factor and Constant instead, so both curves are placed by the same rule.
    if (limit.Entity() != u"IF Selectivity") {
        limit.SyncCurvePeaks(recCurve, carrierFreq);
    } else {
        limit.Factor = recCurve.Factor;
        limit.Constant = recCurve.Constant;
    }
    return limit;
}

// Draws the limit at the low carrier and merges in the one for the high carrier if there is one.
// The steps for each carrier must stay paired, because resolving the high carrier overwrites the
// variables the low limit was drawn from.
std::unique_ptr<clsSpectralCurve> clsStdSpectralCurve::MakeCplCurveGivenReqModeAndRecordCurve(
    const RecordsetPtr& reqMode, clsSpectralCurve& recCurve, const QString& curveSqlKey)
{
    try {
        // A curve of another mode ends here, before any symbol is resolved for it.
        if (!RequestedModeMatchesCurve(reqMode, recCurve, curveSqlKey))
            return nullptr;
        double margin = 0;
        if (recCurve.Entity() == u"SpuriousEmission") {
            margin = GetNecessaryBW(reqMode);
            // The mark of a missing value is recognised by exact equality, so it must not be
            // multiplied. A necessary bandwidth of 2 gives a margin of 7.
            if (!IsMissing(margin))
                margin *= 3.5;
        }
        const double low = CDbl(reqMode->Fields(QStringLiteral("LowFreq")).Value());
        if (ResolveSymbolsAtCarrier(reqMode, recCurve, curveSqlKey, low) != 0)
            return nullptr;
        auto limit = std::make_unique<clsSpectralCurve>(MakeCplCurveGivenCarrierAndRecordCurve(low, recCurve, margin));
        const double high = CDbl(reqMode->Fields(QStringLiteral("HighFreq")).Value());
        // If the symbols cannot be resolved at the high carrier, the limit of the low carrier is
        // returned alone. An error thrown while the high limit is drawn gives nullptr instead.
        if (high != 0 && ResolveSymbolsAtCarrier(reqMode, recCurve, curveSqlKey, high) == 0) {
            const clsSpectralCurve other = MakeCplCurveGivenCarrierAndRecordCurve(high, recCurve, margin);
            *limit = limit->Merge(other, high, moreNegative_);
        }
        return limit;
    } catch (const VbError&) {
        // Errors from the match, the formulas or the merge all end as nullptr. No message is set
        // here, so the caller may find no reason beyond what the earlier steps left.
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}
