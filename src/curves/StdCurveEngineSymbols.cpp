// The values of standard-curve symbols: the transmitter data of a requested mode, fetched with a
// one-entry memo per fetcher, or the report of the data item the record lacks.
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveValues.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <bit>
#include <cstdint>

using stdcurve::IsMissing;
using stdcurve::Blank;

namespace {

// The values index the item names in PowerFetch and are part of its memo names, so their order
// matters. SetVariables passes AnyPower as a plain 0.
enum PowerKind { AnyPower, CarrierPower, PeakPower };

Variant Field(const RecordsetPtr& rs, const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); }

// An id of the requested mode: an empty one is an error, not a missing item.
qint32 IdOf(const RecordsetPtr& rs, const char* name)
{
    const Variant v = Field(rs, name);
    if (Blank(v))
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null: %1").arg(QLatin1String(name)));
    // An id of 0 passes through. Callers read it as "nothing linked" and report a missing item
    // instead of raising an error.
    return CLng(v);
}

// Seventeen significant digits keep any two different doubles apart in a memo key. With Qt's
// default of six, 1000000.1 and 1000000.2 would both become 1e+06 and share one remembered value.
QString KeyText(double d) { return QString::number(d, 'g', 17); }

// Raised as soon as a result turns out to be empty, before any of its fields is read. The number
// is the one ADO uses for a missing current record.
[[noreturn]] void RaiseNoRow(const QString& what)
{
    throw VbError(3021, QStringLiteral("No current record: %1").arg(what));
}

// Pairs the column to read with the wording used in the missing-item report.
struct FamilyField {
    const char* field;
    const char* item;
};

// The modulation fields read without conversion, by fetcher.
const QHash<QString, FamilyField>& Family()
{
    // The keys are upper case because SymbolValue looks them up with an upper-case symbol. A new
    // plain field needs only an entry here: SymbolValue finds it through contains, and
    // ModulationFetch reads it in its last branch.
    static const QHash<QString, FamilyField> family = {
        {QStringLiteral("PRR"), {"PulseRepRate", "Pulse Repetition Rate"}},
        {QStringLiteral("BC"), {"PulseCompDev", "Radar Pulse Frequency Deviation"}},
        {QStringLiteral("BFMCW"), {"FmCwFreqDev", "FM CW Frequency Deviation"}},
        {QStringLiteral("TFMCW"), {"FMChirpPeriod", "FM Chirp Period"}},
        {QStringLiteral("D"), {"PulseCompRatio", "Pulse Compression Ratio"}},
        {QStringLiteral("R"), {"DigBitRate", "Transmission Bit Rate"}},
        {QStringLiteral("M"), {"NumDigStates", "Number of Digital States"}},
        {QStringLiteral("FDEV"), {"AnglePeakFreqDev", "Peak Deviation"}},
        {QStringLiteral("FMAX"), {"AngleMaxMod", "Maximum Modulation Frequency"}},
        {QStringLiteral("BS"), {"MaxRangeFreqHop", "Maximumn Range of Frequency in Hop Set"}},
    };
    return family;
}

// GetPT accepts the same five types. A blank type counts as not pulsed here, so callers that must
// tell "unknown" from "not pulsed" check for blank first, as GetXRSECA does.
bool IsPulseRadar(const Variant& radarType)
{
    if (Blank(radarType))
        return false;
    const double t = CDbl(radarType);
    return t == 1 || t == 2 || t == 3 || t == 4 || t == 7;
}

bool RadarTypeIs(const Variant& radarType, double type) { return !Blank(radarType) && CDbl(radarType) == type; }

}  // namespace

// Records which item is absent and returns the missing marker, so a fetcher can report and return
// in one expression. There is one report for the whole object, and each call overwrites the
// previous one.
double clsStdSpectralCurve::Missing(const QString& sqlKey, const QString& entity, const QString& item)
{
    missingItemSqlKey_ = sqlKey;
    missingItemEntity_ = entity;
    missingItem_ = item;
    return MissingValue();
}

// Answers only when the fetcher's last key is the same; otherwise value is left untouched.
bool clsStdSpectralCurve::Recall(const QString& fetcher, const QString& key, double& value)
{
    const auto it = memos_.constFind(fetcher);
    if (it == memos_.constEnd() || !it->set || it->key != key)
        return false;
    value = it->value;
    // A remembered "missing" must bring its report back too, since another fetcher may have
    // overwritten the shared fields since then.
    if (IsMissing(value)) {
        missingItem_ = it->item;
        missingItemEntity_ = it->entity;
        missingItemSqlKey_ = it->sqlKey;
    }
    return true;
}

// Each fetcher has a single entry, so a new key replaces the old one. For a missing value this
// must follow the Missing call directly, while the shared report still describes that value.
double clsStdSpectralCurve::Remember(const QString& fetcher, const QString& key, double value)
{
    Memo& m = memos_[fetcher];
    m.set = true;
    m.key = key;
    m.value = value;
    if (IsMissing(value)) {
        m.item = missingItem_;
        m.entity = missingItemEntity_;
        m.sqlKey = missingItemSqlKey_;
    }
    return value;
}

QString clsStdSpectralCurve::LinkKeyOf(const RecordsetPtr& reqMode) { return GetLinkSqlKey(reqMode); }

RecordsetPtr clsStdSpectralCurve::OpenRows(const QString& sql)
{
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(sql, connection_, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    return rs;
}

// Returns a recordset standing on its first row, or throws, so callers can read fields at once
// without testing for the end.
RecordsetPtr clsStdSpectralCurve::ModulationRow(const QString& curveKey)
{
    if (!dictionary_)
        throw VbError(VbError::InvalidCall, QStringLiteral("No dictionary is open."));
    // The curve key comes from stored rows: checked as a key of the fundamental-curve table.
    const QString condition = dictionary_->CheckedTableKey(QStringLiteral("TxFundamentalCurve"), curveKey, connection_);
    RecordsetPtr rs = OpenRows(QStringLiteral("select TxModulations.* from TxModulations inner join TxFundamentalCurve "
                                              "on TxModulations.ModID = TxFundamentalCurve.ModID where ")
                               + condition);
    if (rs->IsEOF())
        RaiseNoRow(QStringLiteral("no modulation for the curve ") + curveKey);
    return rs;
}

// A power of type P answers the peak kind and any other non-empty type answers the carrier kind,
// while AnyPower accepts both. For example, a record of type M asked for with PeakPower is
// reported as lacking "Peak Power", even though it holds a number.
double clsStdSpectralCurve::PowerFetch(const RecordsetPtr& reqMode, int kind)
{
    static const char* items[] = {"Power", "Carrier Power", "Peak Power"};
    const QString item = QString::fromLatin1(items[kind]);
    const qint32 powerID = IdOf(reqMode, "PowerID");
    // With no power record to name, the report points at the link of the mode. This returns before
    // the memo is touched.
    if (powerID == 0)
        return Missing(LinkKeyOf(reqMode), QStringLiteral("Link"), item);
    // The kind is part of the memo name, so Power0, Power1 and Power2 each keep an entry and do
    // not push one another out when a formula uses several.
    const QString fetcher = QStringLiteral("Power%1").arg(kind);
    const QString key = QString::number(powerID);
    double value;
    if (Recall(fetcher, key, value))
        return value;
    RecordsetPtr rs = OpenRows(QStringLiteral("select * from TxPower where PowerID = ") + key);
    if (rs->IsEOF())
        RaiseNoRow(QStringLiteral("TxPower ") + key);
    const Variant typeValue = Field(rs, "PowerType");
    const QString type = Blank(typeValue) ? QString() : CStr(typeValue);
    const Variant power = Field(rs, "Power");
    bool missing = type.isEmpty() || Blank(power);
    if (kind == CarrierPower && type == u"P")
        missing = true;
    if (kind == PeakPower && type != u"P")
        missing = true;
    value = missing ? Missing(SqlKeyOf(QStringLiteral("TxPower"), rs), QStringLiteral("Power"), item)
                    : CDbl(power);
    return Remember(fetcher, key, value);
}

// The fetcher name picks both the branch and the memo entry. T, TR and TF come back multiplied by
// 1000000, so a stored width of 0.000002 gives 2; formulas that combine them with unscaled values
// must divide again, as PAVG does.
double clsStdSpectralCurve::ModulationFetch(const QString& fetcher, const QString& curveKey)
{
    double value;
    if (Recall(fetcher, curveKey, value))
        return value;
    RecordsetPtr row = ModulationRow(curveKey);
    const QString rowKey = SqlKeyOf(QStringLiteral("TxModulations"), row);
    const auto missing = [&](const char* item) {
        return Missing(rowKey, QStringLiteral("Modulation"), QString::fromLatin1(item));
    };
    const Variant radar = Field(row, "RadarType");
    const bool coded = RadarTypeIs(radar, 7);
    // A blank radar type is neither coded nor otherwise known, so in that case a rise or fall time
    // is taken alone, without being compared with its counterpart.
    const bool otherKnownType = !Blank(radar) && !coded;
    const auto present = [](const Variant& v) { return !Blank(v) && CDbl(v) != 0; };
    if (fetcher == u"T") {
        const Variant width = Field(row, "PulseWidth");
        value = Blank(width) ? missing("Pulse Width") : CDbl(width) * 1000000;
        // For type 7 the sub-pulse width replaces whatever was found above, even a missing pulse
        // width. A report left by that first step does no harm, because Remember copies the report
        // only when the final value is missing.
        if (coded) {
            const Variant sub = Field(row, "SubPulseWidth");
            value = present(sub) ? CDbl(sub) * 1000000 : missing("Sub Pulse Width");
        }
    } else if (fetcher == u"TR" || fetcher == u"TF") {
        const bool rise = fetcher == u"TR";
        const Variant own = Field(row, rise ? "PulseRiseTime" : "PulseFallTime");
        const Variant other = Field(row, rise ? "PulseFallTime" : "PulseRiseTime");
        // A rise time of 0 is no rise time; a fall time of 0 is a value.
        if (rise ? !present(own) : Blank(own)) {
            value = missing(rise ? "Pulse Rise Time" : "Pulse Fall Time");
        } else {
            value = CDbl(own) * 1000000;
            // The shorter of the two times is used for both symbols: a rise of 0.0000005 and a
            // fall of 0.0000002 give 0.2 for TR and for TF. A blank or zero counterpart is left
            // out, or it would pull the minimum to 0.
            if (otherKnownType && present(other))
                value = std::min(value, CDbl(other) * 1000000);
        }
        // As with the width, type 7 takes its sub-pulse time in place of the result above, and
        // here 0 counts as missing for the fall time as well.
        if (coded) {
            const Variant sub = Field(row, rise ? "SubPulseRiseTime" : "SubPulseFallTime");
            value = present(sub) ? CDbl(sub) * 1000000 : missing(rise ? "Sub Pulse Rise Time" : "Sub Pulse Fall Time");
        }
    } else if (fetcher == u"HopRange") {
        const Variant low = Field(row, "LowFreqHop");
        const Variant high = Field(row, "HighFreqHop");
        // When both ends are blank, the low one is reported, as it is tested first.
        value = Blank(low) ? missing("Lowest Frequency in Hop Set")
                : Blank(high) ? missing("Highest Frequency in Hop Set")
                              : CDbl(high) - CDbl(low);
    } else {
        // Only names held in Family may arrive here, since the column name comes from the entry.
        // SymbolValue makes sure of that.
        const FamilyField f = Family().value(fetcher);
        const Variant v = Field(row, f.field);
        value = Blank(v) ? missing(f.item) : CDbl(v);
    }
    modAdoUtilities::ReleaseRecordset(row);
    return Remember(fetcher, curveKey, value);
}

// The value is missing only when no emission designator is linked. A linked designator with a
// blank bandwidth raises an error instead, so it ends as code 5 in ResolveSymbols and not as code
// 4.
double clsStdSpectralCurve::GetNecessaryBW(const RecordsetPtr& reqMode)
{
    const qint32 id = IdOf(reqMode, "TxEmDesID");
    if (id == 0)
        return Missing(LinkKeyOf(reqMode), QStringLiteral("Link"), QStringLiteral("Emission Designator"));
    const QString key = QString::number(id);
    double value;
    if (Recall(QStringLiteral("BN"), key, value))
        return value;
    const Variant bw =
        modAdoUtilities::ScalarQuery(connection_, QStringLiteral("select NecessaryBW from TxEmDes where TxEmDesID = ") + key);
    if (Blank(bw))
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null: NecessaryBW of TxEmDesID = ") + key);
    return Remember(QStringLiteral("BN"), key, CDbl(bw));
}

// Powers of type M or C are returned as they are, and the limit plays no part. For other types
// each modulation of the designator gives power * rate * width, and the largest product not above
// the limit wins. With power 1000, the pairs 500 and 0.000002, and 1000 and 0.00001, give 1 and
// 10; a limit of 5 selects 1.
double clsStdSpectralCurve::GetMaxAvgPowerLessThan(const RecordsetPtr& reqMode, double limit)
{
    const qint32 powerID = IdOf(reqMode, "PowerID");
    if (powerID == 0)
        return Missing(LinkKeyOf(reqMode), QStringLiteral("Link"), QStringLiteral("Power"));
    const Variant emDes = Field(reqMode, "TxEmDesID");
    // All three inputs that can change the answer are in the key. The bars keep them apart, so ids
    // 1 and 23 do not read like 12 and 3; a blank designator leaves an empty part.
    const QString key = QString::number(powerID) + u'|' + (Blank(emDes) ? QString() : CStr(emDes)) + u'|' + KeyText(limit);
    double value;
    if (Recall(QStringLiteral("MaxAvgPower"), key, value))
        return value;
    RecordsetPtr rs = OpenRows(QStringLiteral("select * from TxPower where PowerID = ") + QString::number(powerID));
    if (rs->IsEOF())
        RaiseNoRow(QStringLiteral("TxPower ") + QString::number(powerID));
    const Variant typeValue = Field(rs, "PowerType");
    const QString type = Blank(typeValue) ? QString() : CStr(typeValue);
    const Variant powerValue = Field(rs, "Power");
    if (type.isEmpty() || Blank(powerValue))
        return Remember(QStringLiteral("MaxAvgPower"), key,
                        Missing(SqlKeyOf(QStringLiteral("TxPower"), rs), QStringLiteral("Power"),
                                QStringLiteral("Power")));
    const double power = CDbl(powerValue);
    if (type == u"M" || type == u"C")
        return Remember(QStringLiteral("MaxAvgPower"), key, power);
    // Read strictly only now, because powers of type M or C need no designator; for the others a
    // blank id raises an error.
    const qint32 emDesID = IdOf(reqMode, "TxEmDesID");
    if (emDesID == 0)
        return Missing(LinkKeyOf(reqMode), QStringLiteral("Link"), QStringLiteral("Emission Designator"));
    RecordsetPtr mods = OpenRows(QStringLiteral("select * from TxModulations where TxEmDesID = ") + QString::number(emDesID));
    // The flag is needed because 0 is a possible product: without it, a best of 0 could not be
    // told from no match at all.
    bool found = false;
    double best = 0;
    for (; !mods->IsEOF(); mods->MoveNext()) {
        const Variant prr = Field(mods, "PulseRepRate");
        const Variant width = Field(mods, "PulseWidth");
        // A modulation without both values has no product and is passed over. The item is reported
        // as missing only if no row qualifies.
        if (Blank(prr) || Blank(width))
            continue;
        const double candidate = power * CDbl(prr) * CDbl(width);
        if (candidate <= limit && (!found || candidate > best)) {
            best = candidate;
            found = true;
        }
    }
    value = found ? best
                  : Missing(QStringLiteral("TxEmDesID = ") + QString::number(emDesID), QStringLiteral("Emission Designator"),
                            QStringLiteral("Modulation PRF and Pulse Width"));
    return Remember(QStringLiteral("MaxAvgPower"), key, value);
}

// A tolerance in ppm depends on the frequency, any other does not, so the two are remembered under
// different keys. The unit is unknown until the row is read, which is why both keys are tried
// first. For example, 10 ppm at 300 gives 0.003 under a key that includes 300, while an absolute
// tolerance is reused at every frequency.
double clsStdSpectralCurve::GetFreqTolerance(qint32 linkEqID, double frequency)
{
    const QString plain = QString::number(linkEqID);
    const QString ppm = plain + QStringLiteral("|ppm|") + KeyText(frequency);
    double value;
    if (Recall(QStringLiteral("FREQTOL"), plain, value) || Recall(QStringLiteral("FREQTOL"), ppm, value))
        return value;
    RecordsetPtr rs = OpenRows(
        QStringLiteral("select Transmitter.* from ((Transmitter inner join StationTransmitter on Transmitter.TxID = "
                       "StationTransmitter.TxID) inner join Couplings on StationTransmitter.StationTransmitterID = "
                       "Couplings.TransmitterID) inner join LinkEquipments on Couplings.CouplingID = "
                       "LinkEquipments.CouplingID where LinkEquipments.LinkEqID = ")
        + modAdoUtilities::SqlLiteral(linkEqID));
    if (rs->IsEOF())
        RaiseNoRow(QStringLiteral("no transmitter for LinkEqID = ") + plain);
    const Variant unitValue = Field(rs, "TxFreqTolUnit");
    const QString unit = Blank(unitValue) ? QString() : CStr(unitValue);
    const Variant tolerance = Field(rs, "TxFreqTolerance");
    if (unit.isEmpty() || Blank(tolerance))
        value = Missing(SqlKeyOf(QStringLiteral("Transmitter"), rs), QStringLiteral("Transmitter"),
                        QStringLiteral("Frequency Stability and Units"));
    else
        value = unit == u"ppm" ? frequency * CDbl(tolerance) / 1000000 : CDbl(tolerance);
    return Remember(QStringLiteral("FREQTOL"), unit == u"ppm" ? ppm : plain, value);
}

// Adds up decibel terms, with n and c set by the radar type: types 2 and 3 subtract the
// compression ratio, type 7 uses the number of subpulses for both, and types 1 and 4 leave n at 1
// and c at 0. Taking Log10r as the base-ten logarithm, type 1 with a width of 0.000001, a rate of
// 1000 and a power of 1000 gives 0 + 60 + 30 - 0 - 90 = 0.
double clsStdSpectralCurve::GetPT(const QString& curveKey, const RecordsetPtr& reqMode)
{
    RecordsetPtr row = ModulationRow(curveKey);
    const QString rowKey = SqlKeyOf(QStringLiteral("TxModulations"), row);
    const auto missing = [&](const char* item) {
        return Missing(rowKey, QStringLiteral("Modulation"), QString::fromLatin1(item));
    };
    const Variant radar = Field(row, "RadarType");
    double n = 1, c = 0;
    if (Blank(radar))
        return missing("Radar Type");
    const double type = CDbl(radar);
    if (type == 2 || type == 3) {
        const Variant ratio = Field(row, "PulseCompRatio");
        if (Blank(ratio))
            return missing("Pulse Compression Ratio");
        c = 10 * Log10r(CDbl(ratio));
    } else if (type == 7) {
        const Variant sub = Field(row, "SubPulse");
        if (Blank(sub))
            return missing("Number of Subpulses");
        n = CInt(sub);
        c = 10 * Log10r(n);
    } else if (type != 1 && type != 4) {
        return missing("Radar type (FM Pulsed, Non-FM Pulsed, or Coded Pulsed)");
    }
    const Variant width = Field(row, "PulseWidth");
    if (Blank(width))
        return missing("Pulse Width");
    // The cast rounds the scaled width to single precision before the logarithm, so a change to
    // double can alter the last digits of the result.
    const double tau = float(CDbl(width) * 1000000);
    const Variant rate = Field(row, "PulseRepRate");
    if (Blank(rate))
        return missing("Pulse Repetition Rate");
    const double f = CDbl(rate);
    modAdoUtilities::ReleaseRecordset(row);
    // Fetched after the modulation items, so when both kinds of data are lacking, the report names
    // the modulation item.
    const double p = PowerFetch(reqMode, PeakPower);
    if (IsMissing(p))
        return p;
    return 20 * Log10r(n * tau) + 10 * Log10r(1000 * p) + 10 * Log10r(f) - c - 90;
}

// Pulsed types are judged by peak power, others by carrier power. A duty cycle of 10 or more gives
// 55 for a pulsed type at any power; otherwise the power decides: up to 1 gives 40, up to 100
// gives 50, above that 55.
double clsStdSpectralCurve::GetXRSECA(const QString& curveKey, const RecordsetPtr& reqMode)
{
    RecordsetPtr row = ModulationRow(curveKey);
    const Variant radar = Field(row, "RadarType");
    if (Blank(radar))
        return Missing(SqlKeyOf(QStringLiteral("TxModulations"), row), QStringLiteral("Modulation"),
                       QStringLiteral("Radar Type"));
    const bool pulse = IsPulseRadar(radar);
    const Variant duty = Field(row, "PulseDutyCycle");
    // The key and the duty cycle are taken before the row is released, as both may be needed after
    // the power fetch.
    const QString rowKey = SqlKeyOf(QStringLiteral("TxModulations"), row);
    modAdoUtilities::ReleaseRecordset(row);
    const double p = PowerFetch(reqMode, pulse ? PeakPower : CarrierPower);
    if (IsMissing(p))
        return p;
    if (pulse) {
        if (Blank(duty))
            return Missing(rowKey, QStringLiteral("Modulation"), QStringLiteral("Pulse Duty Cycle"));
        if (CDbl(duty) >= 10)
            return 55;
    }
    return p <= 1 ? 40 : (p <= 100 ? 50 : 55);
}

// Shared by both directions: level at an offset, or offset at a level. The result depends on
// curve, mode and argument, so all three form the key, and each direction has its own memo.
double clsStdSpectralCurve::CurveFunction(bool dbAtFd, double argument, const RecordsetPtr& reqMode,
                                          clsSpectralCurve& curve, const QString& curveKey)
{
    const QString fetcher = dbAtFd ? QStringLiteral("DbAtFd") : QStringLiteral("FdAtDb");
    const Variant modeID = Field(reqMode, "ReqModeID");
    const QString key = curveKey + u'|' + (Blank(modeID) ? QString() : CStr(modeID)) + u'|' + KeyText(argument);
    double value;
    if (Recall(fetcher, key, value))
        return value;
    const QString entity = curve.Entity();
    // Other kinds of curve are refused before anything is remembered, so this error is raised
    // again on each such call.
    if (entity != u"RFFundamentalCurve" && entity != u"RF Selectivity" && entity != u"IF Selectivity")
        throw VbError(-2147221504L + 10, QStringLiteral("Illegal use of %1() function.").arg(fetcher));
    value = dbAtFd ? curve.GetYValueFromCurve(argument) : curve.GetXValueFromCurve(argument);
    return Remember(fetcher, key, value);
}

double clsStdSpectralCurve::EvalDbAtFd(double x, const RecordsetPtr& reqMode, clsSpectralCurve& curve,
                                       const QString& curveKey)
{
    return CurveFunction(true, x, reqMode, curve, curveKey);
}

double clsStdSpectralCurve::EvalFdAtDb(double y, const RecordsetPtr& reqMode, clsSpectralCurve& curve,
                                       const QString& curveKey)
{
    return CurveFunction(false, y, reqMode, curve, curveKey);
}

// Expects the symbol in upper case. An unknown name gives an empty optional, which lets
// ResolveSymbols go on to the Udf_ and Field_ forms.
std::optional<double> clsStdSpectralCurve::SymbolValue(const QString& symbol, const RecordsetPtr& reqMode,
                                                       clsSpectralCurve& curve, const QString& curveKey,
                                                       double carrierFreq)
{
    // Replaces only the item name in the report; entity and key stay as the fetcher left them. The
    // memo already holds its own copy, so PZ and PY can share one remembered power and still
    // report different names.
    const auto renamed = [this](double v, const char* item) {
        if (IsMissing(v))
            missingItem_ = QString::fromLatin1(item);
        return v;
    };
    const QString& s = symbol;
    if (s == u"W" || s == u"PAL")
        return PowerFetch(reqMode, AnyPower);
    if (s == u"PZ")
        return renamed(PowerFetch(reqMode, CarrierPower), "Carrier Power");
    if (s == u"PY")
        return renamed(PowerFetch(reqMode, CarrierPower), "Mean Power");
    if (s == u"PX")
        return renamed(PowerFetch(reqMode, PeakPower), "Peak Envelope Power (Carrier Power)");
    if (s == u"PP")
        return renamed(PowerFetch(reqMode, PeakPower), "Peak Power");
    // A limit next to the largest double switches the cap off, so the greatest product is chosen.
    if (s == u"MAXAVGPOWER")
        return GetMaxAvgPowerLessThan(reqMode, 1.79769313486231E+308);
    if (s == u"PAVG" || s == u"DBWPAVG") {
        const double pp = PowerFetch(reqMode, PeakPower);
        if (IsMissing(pp))
            return pp;
        const double prr = ModulationFetch(QStringLiteral("PRR"), curveKey);
        if (IsMissing(prr))
            return prr;
        const double t = ModulationFetch(QStringLiteral("T"), curveKey);
        if (IsMissing(t))
            return t;
        // T comes scaled by 1000000, and the division takes that back. A peak power of 1000, a
        // rate of 500 and a T of 2 give 1 for PAVG and, in decibels, 0 for DBWPAVG.
        const double pavg = pp * prr * t / 1000000;
        return s == u"PAVG" ? pavg : 10 * Log10r(pavg);
    }
    if (s == u"PT")
        return GetPT(curveKey, reqMode);
    if (s == u"XRSECA")
        return GetXRSECA(curveKey, reqMode);
    // BS is in the family too, but is kept out here because it has a second source to try below.
    if (s == u"T" || s == u"TR" || s == u"TF" || (Family().contains(s) && s != u"BS"))
        return ModulationFetch(s, curveKey);
    if (s == u"BS") {
        const double range = ModulationFetch(QStringLiteral("BS"), curveKey);
        if (!IsMissing(range))
            return range;
        // With no stored range, the width of the hop set is used. If that is missing as well, its
        // report replaces the first one and is renamed to cover both.
        return renamed(ModulationFetch(QStringLiteral("HopRange"), curveKey), "Maximum Range Frequency Hop");
    }
    if (s == u"BN" || s == u"BW" || s == u"HBN" || s == u"HBW" || s == u"DBATBN" || s == u"DBATBW" || s == u"DBATHBN"
        || s == u"DBATHBW") {
        const double bn = GetNecessaryBW(reqMode);
        if (IsMissing(bn))
            return bn;
        if (s == u"BN" || s == u"BW")
            return bn;
        if (s == u"HBN" || s == u"HBW")
            return bn / 2;
        // The H in the name asks for half the bandwidth: with a bandwidth of 20, DBATHBN reads the
        // curve at 10 and DBATBN at 20.
        return EvalDbAtFd(s.startsWith(QLatin1String("DBATH")) ? bn / 2 : bn, reqMode, curve, curveKey);
    }
    if (s == u"FREQTOL") {
        const Variant highValue = Field(reqMode, "HighFreq");
        const double high = Blank(highValue) ? 0 : CDbl(highValue);
        // A blank or zero high frequency means the mode has a single frequency, held in LowFreq.
        // The choice matters only for a tolerance in ppm.
        const double frequency = high != 0 ? high : CDbl(Field(reqMode, "LowFreq"));
        return GetFreqTolerance(IdOf(reqMode, "LinkEqID"), frequency);
    }
    if (s == u"FC" || s == u"FOP")
        return carrierFreq;
    return std::nullopt;
}
