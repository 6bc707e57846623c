#pragma once
// The link-modes query: one row per requested mode of a link equipment of a coupling of a link
// whose transmitting station belongs to the certification, with its stations, equipment, power
// and emission designator. "@" stands for a condition on the certification under the alias "Cert".
#include <QString>

namespace linkmodes {

// The tables and the condition of the query, without its columns and order.
inline QString FromText()
{
    return QStringLiteral(
        " from (((((((((((((((Certification Cert "
        "inner join Stations TxStn on Cert.CertificationID = TxStn.CertificationID) "
        "inner join Links Link on TxStn.StationID = Link.TxStationID) "
        "left outer join Stations RxStn on Link.RxStationID = RxStn.StationID) "
        "inner join Couplings Coupling on Link.LinkID = Coupling.LinkID) "
        "inner join StationTransmitter StnTx on Coupling.TransmitterID = StnTx.StationTransmitterID) "
        "inner join Transmitter Tx on StnTx.TxID = Tx.TxID) "
        "inner join StationAntenna StnTxAnt on Coupling.TxAntennaID = StnTxAnt.StationAntennaID) "
        "inner join Antenna TxAnt on StnTxAnt.AntID = TxAnt.AntID) "
        "inner join LinkEquipments LinkEquip on Coupling.CouplingID = LinkEquip.CouplingID) "
        "left outer join StationReceiver StnRx on LinkEquip.ReceiverID = StnRx.StationReceiverID) "
        "left outer join Receiver Rx on StnRx.RxID = Rx.RxID) "
        "left outer join StationAntenna StnRxAnt on LinkEquip.RxAntennaID = StnRxAnt.StationAntennaID) "
        "left outer join Antenna RxAnt on StnRxAnt.AntID = RxAnt.AntID) "
        "inner join RequestedModes Mode on LinkEquip.LinkEqID = Mode.LinkEqID) "
        "left outer join TXPower Power on Mode.PowerID = Power.PowerID) "
        "left outer join TXEmDes EmDes on Mode.TxEmDesID = EmDes.TxEmDesID "
        "where @");
}

inline QString QueryText()
{
    return QStringLiteral(
               "select Link.*, Coupling.CouplingLoss, TxStn.*, RxStn.*, Tx.TxID, Tx.TxNomenclature, Rx.RxID, "
               "Rx.RxNomenclature, Power.PowerID, Power.PowerType, Power.Power, EmDes.*, Mode.*, TxAnt.*, RxAnt.*") +
           FromText() +
           QStringLiteral(" order by TxStn.Name, Tx.TxNomenclature, Mode.LowFreq, Mode.HighFreq, EmDes.EmDes, "
                          "Power.Power , PowerType , TxAnt.AntNomenclature, RxAnt.AntNomenclature, Rx.RxNomenclature, "
                          "RxStn.Name, Mode.InBand");
}

inline QString FilledText(QString text, const QString& aliasedCondition, bool acceptedOnly)
{
    return text.replace(u'@', acceptedOnly ? aliasedCondition + QStringLiteral(" and Mode.Accepted = True") : aliasedCondition);
}

// The query with "@" replaced by the condition, for all requested modes or only accepted ones.
inline QString Filled(const QString& aliasedCondition, bool acceptedOnly)
{
    return FilledText(QueryText(), aliasedCondition, acceptedOnly);
}

// One row's key at most, where the caller only asks whether the query has rows: reading all of
// a large certification's rows to learn that takes long.
inline QString AnyFilled(const QString& aliasedCondition, bool acceptedOnly)
{
    return FilledText(QStringLiteral("select top 1 Mode.ReqModeID") + FromText(), aliasedCondition, acceptedOnly);
}

} // namespace linkmodes
