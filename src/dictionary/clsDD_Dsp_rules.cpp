// Rules of the certification domain that the constraint language calls by name.
#include "dictionary/clsDD_Dsp.h"

#include <algorithm>
#include <iterator>

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"

// Answers yes-or-no questions about stations and emissions for the constraint language. The
// point-to-point rule looks at the kind of station first and then at the frequencies of its
// requested modes, using the two small tests on kind and band. The other two rules work on a
// record already read and judge it by the fifth character of EmDes.
bool clsDD_Dsp::PointToPointFlagStationKind(const QString& sid)
{
    return sid == QLatin1String("Fixed") || sid == QLatin1String("Transport");
}

bool clsDD_Dsp::PointToPointFlagBand(double lowFreq, double highFreq)
{
    struct Band {
        double low, high;
    };
    static constexpr Band bands[] = {{932e6, 935e6},     {941e6, 944e6},       {1710e6, 15350e6},
                                     {23000e6, 23275e6}, {21800e6, 22075e6}};
    // Two ranges overlap when each starts no later than the other ends, and touching edges count:
    // 930e6 to 932e6 meets the first band, while 936e6 to 940e6 falls between the first two.
    return std::any_of(std::begin(bands), std::end(bands),
                       [&](const Band& b) { return lowFreq <= b.high && highFreq >= b.low; });
}

bool clsDD_Dsp::StationPointToPointFlagNeeded(const QString& stationKeyText, const ConnectionPtr& connection)
{
    const QString stationSqlKey = CheckedTableKey(QStringLiteral("Stations"), stationKeyText, connection);
    RecordsetPtr station = ddrs::OpenReadOnly(connection, QStringLiteral("select * from Stations where ") + stationSqlKey);
    if (ddrs::AtEnd(station))
        throw VbError(3021, QStringLiteral("No station for ") + stationSqlKey);
    const QString sid = ddrs::Text(station, QStringLiteral("SID"));
    ddrs::Close(station);
    // The kind is settled first, so the long join runs only for stations that can need the flag.
    if (!PointToPointFlagStationKind(sid))
        return false;
    RecordsetPtr modes = ddrs::OpenReadOnly(
        connection,
        QStringLiteral("select LowFreq, HighFreq from (((Stations inner join Links on Stations.StationID = "
                       "Links.TxStationID) inner join Couplings on Links.LinkID = Couplings.LinkID) inner join "
                       "LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID) inner join RequestedModes "
                       "on LinkEquipments.LinkEqID = RequestedModes.LinkEqID where ") +
            clsDD_Dsp::AddAliasToSqlKey(stationSqlKey, QStringLiteral("Stations")));
    bool needed = false;
    for (; !needed && !ddrs::AtEnd(modes); ddrs::MoveNext(modes)) {
        const Variant low = ddrs::Value(modes, QStringLiteral("LowFreq"));
        const Variant high = ddrs::Value(modes, QStringLiteral("HighFreq"));
        // A mode with either end Null cannot match, and the first match ends the loop.
        needed = !IsNull(low) && !IsNull(high) && PointToPointFlagBand(CDbl(low), CDbl(high));
    }
    ddrs::Close(modes);
    return needed;
}

bool clsDD_Dsp::ModulationTypeValid(const RecordsetPtr& record)
{
    const QString type = ddrs::Text(record, QStringLiteral("ModulationType"));
    const Variant emDes = ddrs::Value(record, QStringLiteral("EmDes"));
    if (type != QLatin1String("A") && type != QLatin1String("P"))
        return true;
    // Raised only for types A and P; other types pass above even with a Null EmDes.
    if (IsNull(emDes))
        RaiseVbError(VbError::InvalidUseOfNull);
    const QString c = emDes.toString().mid(4, 1);
    if (type == QLatin1String("A"))
        return c != QLatin1String("K");
    // With fewer than five characters c is empty, which fails type P but passes type A.
    return !c.isEmpty() && c != QLatin1String("F") && c != QLatin1String("G");
}

bool clsDD_Dsp::JustifyShortRiseTimeNeeded(const RecordsetPtr& record)
{
    try {
        const QString c = ddrs::Text(record, QStringLiteral("EmDes")).mid(4, 1);
        if (!QStringLiteral("123478").contains(ddrs::Text(record, QStringLiteral("RadarType"))))
            return false;
        const Variant rise = ddrs::Value(record, QStringLiteral("PulseRiseTime"));
        const Variant fall = ddrs::Value(record, QStringLiteral("PulseFallTime"));
        // A Null time is never below the limit, so missing values ask for no justification.
        auto below = [](const Variant& v, double limit) { return !IsNull(v) && CDbl(v) < limit; };
        bool answer = false;
        if (QStringLiteral("MQVW").contains(c))
            answer = below(rise, 1e-7) || below(fall, 1e-7);
        // P, K and L have a limit ten times tighter: a rise time of 5e-8 answers true for M but
        // false for P.
        if (QStringLiteral("PKL").contains(c) && (below(rise, 1e-8) || below(fall, 1e-8)))
            answer = true;
        return answer;
    } catch (const VbError&) {
        // A value that cannot be read or converted counts as no justification needed.
        return false;
    }
}
