/*
 * Works out which dependent rows must go when a field of a station or its equipment changes.
 * DeletionsFor returns them as data and touches no database itself: each entry holds a table, a
 * key field, a query with @ where the key value belongs, and the notice for the user. Field names
 * are matched in any letter case, entity names exactly.
 */
#include "tree/TreeEquipmentChange.h"

#include <QStringList>

namespace {

QString Review() { return QStringLiteral("Go to the Link Info screen to review your selections."); }

bool IsNamed(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Null and Empty are not taken as False, so for a station's Data field they lead to the same
// branch as True.
bool IsFalse(const Variant& v)
{
    return !IsNull(v) && !IsEmpty(v) && !v.toBool();
}

}  // namespace

namespace TreeEquipmentChange {

bool IsLocationField(const QString& field)
{
    for (const char* f : {"StateCountry", "City", "LocationType", "Latitude", "Longitude", "Radius"})
        if (IsNamed(field, f))
            return true;
    return false;
}

// The first matching rule decides, and its entries come back in the order written.
QList<Deletion> DeletionsFor(const QString& entity, const QString& field, const Variant& newValue)
{
    const QString modes = QStringLiteral("RequestedModes");
    if ((IsNamed(field, "FixedFreq") || IsNamed(field, "HighTuned") || IsNamed(field, "LowTuned")) &&
        entity == QLatin1String("Frequency"))
        return {{modes, QStringLiteral("TxFreqID"), QStringLiteral("select * from RequestedModes where TxFreqID = @"),
                 QStringLiteral("Modes based on this frequency have been deleted from Certifications using this "
                                "transmitter.  ") +
                     Review()}};
    // Two sets of modes go: those that name this designator, and those on the same frequency whose
    // TxEmDesID is 0. For designator 12 the second query finds its TxFreq row, then the modes of
    // that frequency with 0 in that field.
    if (IsNamed(field, "EmDes") && entity == QLatin1String("Emission Designator"))
        return {{modes, QStringLiteral("TxEmDesID"), QStringLiteral("select * from RequestedModes where TxEmDesID = @"),
                 QStringLiteral("Modes based on this Emission Designator have been deleted from Certifications using "
                                "this transmitter.  ") +
                     Review()},
                {modes, QStringLiteral("TxEmDesID"),
                 QStringLiteral("select RequestedModes.* from (RequestedModes inner join TxFreq on TxFreq.TxFreqID = "
                                "RequestedModes.TxFreqID) inner join TxEmDes on TxEmDes.TxFreqID = TxFreq.TxFreqID "
                                "where TxEmDes.TxEmDesID = @ and RequestedModes.TxEmDesID = 0"),
                 QStringLiteral("Modes with 'Unknown' Emission Designators based on this Frequency have been deleted "
                                "from Certifications using this transmitter.  ") +
                     Review()}};
    // Walks from the power to its transmitter, the stations' transmitters, couplings and link
    // equipment, down to the modes. Only modes with PowerID 0 are selected; those naming a
    // particular power stay.
    if (IsNamed(field, "Power"))
        return {{modes, QStringLiteral("PowerID"),
                 QStringLiteral("select RequestedModes.* from ((((TxPower inner join Transmitter on Transmitter.TxID = "
                                "TxPower.TxID) inner join StationTransmitter on StationTransmitter.TxID = "
                                "Transmitter.TxID) inner join Couplings on Couplings.TransmitterID = "
                                "StationTransmitter.StationTransmitterID) inner join LinkEquipments on "
                                "LinkEquipments.CouplingID = Couplings.CouplingID) inner join RequestedModes on "
                                "RequestedModes.LinkEqID = LinkEquipments.LinkEqID where TxPower.PowerID = @ and "
                                "RequestedModes.PowerID = 0"),
                 QStringLiteral("Modes with 'Unknown' Powers based on this transmitter have been deleted from "
                                "Certifications using this transmitter.  ") +
                     Review()}};
    if (IsNamed(field, "Data") && entity == QLatin1String("Station")) {
        // Turning Data off removes the links in which the station transmits.
        if (IsFalse(newValue))
            return {{QStringLiteral("Links"), QStringLiteral("StationId"),
                     QStringLiteral("select * from Links where TxStationID = @"),
                     QStringLiteral("Links transmitting from this station have been deleted.  ") +
                         QStringLiteral("Go to the Diagram to review your system links.")}};
        // For other values the links stay, and the modes in links that the station receives are
        // selected.
        return {{modes, QStringLiteral("StationId"),
                 QStringLiteral("select * from RequestedModes where LinkEqID in (select LinkEqID from (LinkEquipments "
                                "inner join Couplings on Couplings.CouplingID = LinkEquipments.CouplingID) inner join "
                                "Links on Links.LinkID = Couplings.LinkID where Links.RxStationID = @)"),
                 QStringLiteral("Selected Modes in links going to this station have been deleted.  ") + Review()}};
    }
    // An empty list means that the change costs no dependent rows.
    return {};
}

}  // namespace TreeEquipmentChange
