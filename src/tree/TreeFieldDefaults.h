#pragma once
// Fields of a record that follow from where it stands in the tree: a transmitter's radar or
// communications kind from its station, a modulation's designator, radar flag, modulation type
// and radar type from the designator and transmitter above it, a satellite station's blank
// location placed in space. Each rule changes the record in memory and says whether a value
// changed; the caller writes the row only then.
#include <QString>

#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

class clsDD_Dsp;
class RecordCheckDictionary;

namespace TreeFieldDefaults {

// "R" when the station type names a radar ("Radar", letter case as written), else "C".
QString TransmitterKindForStation(const QString& stationType);

// The modulation type that an emission designator gives: "P" (pulse), "D" (digital), "A"
// (analogue), "" (none); `current` when the designator says nothing about it.
// `digital` is set when the designator names a digital signal.
QString ModulationTypeFor(const QString& emissionDesignator, const QString& current, bool* digital = nullptr);

// The radar type that a spread-spectrum radar takes (3 for 2, 4 for 1); Empty when it keeps its own.
Variant SpreadSpectrumRadarType(const QString& txSpreadSpectrum, const QString& spreadSpecType,
                                const QString& radarType);

// The four-character bandwidth part of an emission designator for a bandwidth in hertz;
// "00H0" for no value.
QString EmissionBandwidthCode(const Variant& bandwidthHz);

// Transmitter: a blank TXRadarComm from the station's type, then the dictionary's defaults.
bool ApplyTransmitterRule(clsDD_Dsp& dd, const RecordsetPtr& transmitter, const QString& stationType);
// Modulation: the designator and radar flag above it, then its types and the dictionary's defaults.
bool ApplyModulationRule(clsDD_Dsp& dd, const RecordsetPtr& modulation, const QString& emissionDesignator,
                         const QString& txRadarComm);
// Station location: a blank location of a satellite station becomes a location in space named
// after the station, made less specific while it would duplicate an existing location.
bool ApplyStationLocationRule(RecordCheckDictionary& checks, const RecordsetPtr& location, const QString& stationType,
                              const QString& stationName);

}  // namespace TreeFieldDefaults
