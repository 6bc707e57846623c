/*
 * Fills fields of transmitter, modulation and station location records from the station type,
 * emission designator and transmitter kind around them. The rules work on the open recordset and
 * report whether a value changed, so the caller knows if the row needs writing. Values the rules
 * derive go in first and the dictionary's defaults run after them. The location rule works without
 * defaults and tests its result against existing locations instead.
 */
#include "tree/TreeFieldDefaults.h"

#include "controls/modEmissionDesignator.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Field.h"
#include "shared/RecordCheckDictionary.h"
#include "shared/modKavloUtilities.h"

namespace {

// A field the record lacks reads as blank, so the rules treat a missing field and an empty one
// alike.
QString TextOf(const RecordsetPtr& rs, const QString& field)
{
    return ddrs::HasField(rs, field) ? ddrs::Text(rs, field) : QString();
}

// Blank or unreadable text counts as 0, which the rules below take as no choice made.
double NumberOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

bool IsTrueText(const QString& text)
{
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1") ||
           text == QLatin1String("-1");
}

// Sets the field when the record has it; true when its value changed.
bool Set(clsDD_Dsp& dd, const RecordsetPtr& rs, const QString& field, const Variant& value, bool supportNulls)
{
    if (!ddrs::HasField(rs, field))
        return false;
    return dd.SetFieldValue(ddrs::FieldOf(rs, field), value, supportNulls);
}

// Assigns directly; true when the value changed.
bool Assign(const RecordsetPtr& rs, const QString& field, const Variant& value)
{
    if (!ddrs::HasField(rs, field))
        return false;
    db::Field& f = ddrs::FieldOf(rs, field);
    // An equal value is not assigned again, so it does not count as a change and the row is not
    // marked for writing.
    if (clsDD_Dsp::IsSameValues(ddrs::ValueOf(f), value))
        return false;
    ddrs::Assign(f, value);
    return true;
}

}  // namespace

namespace TreeFieldDefaults {

QString TransmitterKindForStation(const QString& stationType)
{
    return stationType.contains(QLatin1String("Radar"), Qt::CaseSensitive) ? QStringLiteral("R") : QStringLiteral("C");
}

QString ModulationTypeFor(const QString& emissionDesignator, const QString& current, bool* digital)
{
    // The first four characters are the bandwidth, so the signal's type starts at the fifth. For
    // 16K0F3E these are F and 3, which gives "A"; for 16K0G1D they are G and 1, which gives "D".
    const QString c5 = emissionDesignator.mid(4, 1);
    const QString c6 = emissionDesignator.mid(5, 1);
    QString k;
    if (c5.isEmpty() || QString::fromLatin1(modEmissionDesignator::PulseChars).contains(c5))
        k = c5;
    else if (c6 == QLatin1String("1") || c6 == QLatin1String("2") || c6 == QLatin1String("7"))
        k = QStringLiteral("D");
    else if (c6 == QLatin1String("3") || c6 == QLatin1String("8"))
        k = QStringLiteral("A");
    else if (c6 == QLatin1String("0"))
        k = QStringLiteral("N");
    // Reports only what the designator itself says; a "D" that merely comes back through current
    // does not set it.
    if (digital)
        *digital = k == QLatin1String("D");
    // This must precede the pulse test, because a search for an empty string succeeds in any
    // string and would turn an undecided designator into "P".
    if (k.isEmpty())
        return current;
    if (QString::fromLatin1(modEmissionDesignator::PulseChars).contains(k))
        return QStringLiteral("P");
    if (k == QLatin1String("N"))
        return QString();
    return k;
}

// The result is stable when the rule runs again: with spread type 2, radar type 1 becomes 4, and 4
// then gives Empty, which leaves the field alone.
Variant SpreadSpectrumRadarType(const QString& txSpreadSpectrum, const QString& spreadSpecType,
                                const QString& radarType)
{
    const double spread = NumberOf(spreadSpecType);
    if (!IsTrueText(txSpreadSpectrum) || !(spread == 2 || spread == 4))
        return Variant();
    const double radar = NumberOf(radarType);
    if (radar == 2)
        return Variant(3);
    if (radar == 1)
        return Variant(4);
    return Variant();
}

QString EmissionBandwidthCode(const Variant& bandwidthHz)
{
    if (IsNull(bandwidthHz) || IsEmpty(bandwidthHz))
        return QStringLiteral("00H0");
    return modEmissionDesignator::BandwidthToCode(bandwidthHz.toDouble());
}

bool ApplyTransmitterRule(clsDD_Dsp& dd, const RecordsetPtr& tx, const QString& stationType)
{
    // A code once set stays.
    if (!TextOf(tx, QStringLiteral("TXRadarComm")).isEmpty())
        return false;
    bool changed = Set(dd, tx, QStringLiteral("TXRadarComm"), TransmitterKindForStation(stationType), false);
    // The call stands left of the "or" so that it runs even when something has already changed;
    // the same holds for the chained calls in the other rules.
    changed = dd.ApplyAllDefaults(QStringLiteral("Transmitter"), tx, true) || changed;
    return changed;
}

bool ApplyModulationRule(clsDD_Dsp& dd, const RecordsetPtr& mod, const QString& emDes, const QString& txRadarComm)
{
    bool changed = Set(dd, mod, QStringLiteral("EmDes"), emDes, false);
    changed = Set(dd, mod, QStringLiteral("TXRadarComm"), txRadarComm, false) || changed;
    if (txRadarComm != QLatin1String("R")) {
        changed = Set(dd, mod, QStringLiteral("RadarType"), Null(), true) || changed;
        bool digital = false;
        // The stored type is passed as current, so a designator that decides nothing writes the
        // same type back.
        const QString type = ModulationTypeFor(emDes, TextOf(mod, QStringLiteral("ModulationType")), &digital);
        changed = Set(dd, mod, QStringLiteral("ModulationType"), type, true) || changed;
        // A blank, unreadable or zero DigModType gets 5 for a digital signal; any other number is
        // kept.
        if (digital && NumberOf(TextOf(mod, QStringLiteral("DigModType"))) == 0)
            changed = Set(dd, mod, QStringLiteral("DigModType"), Variant(5), true) || changed;
    } else {
        // A radar's modulation has no modulation type.
        changed = Set(dd, mod, QStringLiteral("ModulationType"), QString(), true) || changed;
        const Variant radarType =
            SpreadSpectrumRadarType(TextOf(mod, QStringLiteral("TxSpreadSpectrum")),
                                    TextOf(mod, QStringLiteral("SpreadSpecType")), TextOf(mod, QStringLiteral("RadarType")));
        if (!IsEmpty(radarType))
            changed = Set(dd, mod, QStringLiteral("RadarType"), radarType, true) || changed;
    }
    changed = dd.ApplyAllDefaults(QStringLiteral("Modulation"), mod, true) || changed;
    return changed;
}

bool ApplyStationLocationRule(RecordCheckDictionary& checks, const RecordsetPtr& loc, const QString& stationType,
                              const QString& stationName)
{
    // Only a location with a blank City and a Null StateCountry qualifies, so a place already
    // entered is not overwritten.
    if (!TextOf(loc, QStringLiteral("City")).isEmpty() || !ddrs::HasField(loc, QStringLiteral("StateCountry")) ||
        !IsNull(ddrs::Value(loc, QStringLiteral("StateCountry"))))
        return false;
    if (!stationType.contains(QLatin1String("Satellite"), Qt::CaseSensitive))
        return false;
    QString city = stationName;
    if (ddrs::HasField(loc, QStringLiteral("City"))) {
        // The name is cut to the column's length; a size of 0 or less sets no limit.
        const long size = ddrs::FieldOf(loc, QStringLiteral("City")).DefinedSize();
        if (size > 0 && city.size() > size)
            city = city.left(int(size));
    }
    bool changed = Assign(loc, QStringLiteral("LocationType"), QStringLiteral("G"));
    changed = Assign(loc, QStringLiteral("StateCountry"), QStringLiteral("Space")) || changed;
    changed = Assign(loc, QStringLiteral("City"), city) || changed;
    QString message;
    const QString entity = QStringLiteral("Station Location");
    // The check is given the record itself, so the values must be assigned first. A duplicate
    // first loses its City, leaving just "Space", and if that still duplicates a location,
    // StateCountry goes back to Null. LocationType keeps "G" either way.
    if (!modKavloUtilities::CheckUnnecessaryDuplicate(checks, entity, loc, message)) {
        changed = Assign(loc, QStringLiteral("City"), QString()) || changed;
        if (!modKavloUtilities::CheckUnnecessaryDuplicate(checks, entity, loc, message))
            changed = Assign(loc, QStringLiteral("StateCountry"), Null()) || changed;
    }
    return changed;
}

}  // namespace TreeFieldDefaults
