/*
 * Answers lookups for adding equipment to a station and supplies the matching messages. KindOf
 * turns the requested kind into an entity and takes the field from NomenclatureField, so the two
 * stay in step. Apart from NomenclatureExists, which queries the database, the functions work on
 * their arguments alone.
 */
#include "tree/TreeEquipment.h"

#include "shared/modAdoUtilities.h"

namespace TreeEquipment {

// The match is exact, including letter case, and `out` is left as it was when nothing matches.
// "ByAntennaType" starts out as "Aperture" with "AntNomenclature".
bool KindOf(const QString& kind, Kind& out)
{
    static const struct
    {
        const char* kind;
        const char* entity;
    } kinds[] = {{"Transmitter", "Transmitter"}, {"Receiver", "Receiver"}, {"Aperture", "Aperture"},
                 {"Linear", "Linear"},           {"PhasedArray", "PhasedArray"}, {"ByAntennaType", "Aperture"}};
    for (const auto& k : kinds)
        if (kind == QLatin1String(k.kind)) {
            out.entity = QLatin1String(k.entity);
            out.nomenclatureField = NomenclatureField(out.entity);
            return true;
        }
    return false;
}

QString NomenclatureField(const QString& entity)
{
    if (entity == QLatin1String("Transmitter"))
        return QStringLiteral("TxNomenclature");
    if (entity == QLatin1String("Receiver"))
        return QStringLiteral("RxNomenclature");
    if (entity == QLatin1String("Aperture") || entity == QLatin1String("Linear") ||
        entity == QLatin1String("PhasedArray"))
        return QStringLiteral("AntNomenclature");
    return QString();
}

QString EntityOfAntennaType(const QString& entityType)
{
    // Outer blanks are dropped before the exact comparison, so " Linear " is accepted as "Linear"
    // but "linear" gives an empty result.
    const QString t = entityType.trimmed();
    if (t == QLatin1String("Phased Array") || t == QLatin1String("PhasedArray"))
        return QStringLiteral("PhasedArray");
    if (t == QLatin1String("Aperture") || t == QLatin1String("Linear"))
        return t;
    return QString();
}

bool NomenclatureExists(const ConnectionPtr& data, const QString& table, const QString& field,
                        const QString& nomenclature)
{
    return modAdoUtilities::RecordExists(data, table,
                                         field + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(Variant(nomenclature)));
}

bool IsGenericStation(const Variant& data)
{
    // Empty is treated like Null, and both are ruled out before the conversion to a truth value.
    return !IsNull(data) && !IsEmpty(data) && !CBool(data);
}

QString GenericStationMessage()
{
    return QStringLiteral("Cannot add equipment to a generic station.");
}

QString NomenclatureExistsMessage()
{
    return QStringLiteral("This Nomenclature already exists.");
}

QString UnknownAntennaTypeMessage(const QString& entityType)
{
    return QStringLiteral("The antenna type is of the kind \"") + entityType +
           QStringLiteral("\", which is no kind of antenna that can be added.  Nothing was added.");
}

}  // namespace TreeEquipment
