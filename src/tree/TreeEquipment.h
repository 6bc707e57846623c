#pragma once
// Filling a station with equipment: which entity and nomenclature field each kind of new
// equipment has, a nomenclature already in use, a generic station, and the antenna entity of an
// antenna type or of an existing antenna record.
#include <QString>

#include "dictionary/DictionarySeams.h"

namespace TreeEquipment {

struct Kind
{
    QString entity;             // the entity added ("Aperture" for an antenna chosen by type)
    QString nomenclatureField;  // "TxNomenclature", "RxNomenclature" or "AntNomenclature"
};

// The kind of new equipment ("Transmitter", "Receiver", "Aperture", "Linear", "PhasedArray",
// "ByAntennaType"); False for any other text.
bool KindOf(const QString& kind, Kind& out);
// The nomenclature field of an equipment entity; "" for another entity.
QString NomenclatureField(const QString& entity);

// The antenna entity of an AntennaType row's EntityType ("Phased Array" read as "PhasedArray");
// "" when it names no antenna entity.
QString EntityOfAntennaType(const QString& entityType);

// A row of `table` already holds the nomenclature (any agency, version or approval state).
bool NomenclatureExists(const ConnectionPtr& data, const QString& table, const QString& field,
                        const QString& nomenclature);
// The station's Data field is False (a Null Data is no generic station).
bool IsGenericStation(const Variant& data);

QString GenericStationMessage();
QString NomenclatureExistsMessage();
QString UnknownAntennaTypeMessage(const QString& entityType);

}  // namespace TreeEquipment
