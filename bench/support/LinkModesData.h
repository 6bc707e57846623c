#pragma once
// A link with many modes on the large benchmark certification: the transmitter of station 50000 has
// 500 frequencies (tuned ranges and single frequencies), 3 powers and 2 emission designators each,
// and 4,000 requested modes are spread over the 400 links, ten of them on the first link.
#include "LargeCertification.h"

namespace LinkModesData {

inline constexpr int kTx = 9999;
inline constexpr int kLink = 80000;  // the first bench link: station 50000 to 50001

// 500 frequencies of the transmitter kTx on station 50000 (tuned ranges across the fixed-service
// bands and single frequencies between them), 3 powers, 2 designators each; 4,000 requested modes
// spread over the 400 links, ten of them on the measured link.
inline void AddModes(const ConnectionPtr& c)
{
    using LargeCertification::kLinks;
    c->BeginTrans();
    c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, Approved, Timestamp) values "
                              "(%1, 'BENCH-500', 'M-500', 'Unapproved', '2026-01-01 00:00:00')").arg(kTx));
    c->Execute(QStringLiteral("update StationTransmitter set TxID = %1 where StationID = 50000").arg(kTx));
    c->Execute(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, 1)").arg(61000).arg(50000));
    c->Execute(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, 1)").arg(61001).arg(50001));
    c->Execute(QStringLiteral("insert into StationReceiver (StationReceiverID, StationID, RxID) values (%1, %2, 1)").arg(62001).arg(50001));
    for (int p = 0; p < 3; ++p)
        c->Execute(QStringLiteral("insert into TxPower (PowerID, TxID, Power, PowerType) values (%1, %2, %3, 'M')")
                       .arg(90000 + p).arg(kTx).arg(10 * (p + 1)));
    for (int f = 0; f < 500; ++f) {
        const int id = 91000 + f;
        const double low = 1e9 + f * 20e6;
        if (f % 2 == 0)
            c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, LowTuned, HighTuned) values "
                                      "(%1, %2, 0, %3, %4)").arg(id).arg(kTx).arg(low, 0, 'f', 0).arg(low + 15e6, 0, 'f', 0));
        else
            c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, FixedFreq) values (%1, %2, 1, %3)")
                           .arg(id).arg(kTx).arg(low, 0, 'f', 0));
        for (int e = 0; e < 2; ++e)
            c->Execute(QStringLiteral("insert into TxEmDes (TxEmDesID, TxFreqID, EmDes, NecessaryBW) values (%1, %2, '%3', %4)")
                           .arg(id * 2 + e).arg(id).arg(e ? "25K0F3E" : "2M00D7W").arg(e ? 25000 : 2000000));
    }
    c->Execute(QStringLiteral("insert into SelRadioSrvc (LineID, RadioService) values (70000, 'Fixed')"));
    c->Execute(QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) values "
                              "(70000, %1, 'Fixed', 'FX')").arg(kLink));
    for (int l = 0; l < kLinks; ++l) {
        const int link = 80000 + l;
        c->Execute(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) values (%1, %2, %3, %4)")
                       .arg(100000 + l).arg(link).arg(l == 0 ? 60000 : 60000 + l % 200).arg(l == 0 ? 61000 : 0));
        c->Execute(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (%1, %2, %3, %4)")
                       .arg(110000 + l).arg(100000 + l).arg(l == 0 ? 62001 : 0).arg(l == 0 ? 61001 : 0));
        for (int m = 0; m < 10; ++m) {
            const int f = 91000 + m * 2;
            const double low = 1e9 + m * 2 * 20e6;
            c->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, PowerID, TxFreqID, TxEmDesID, LineID, "
                                      "RadioService, LowFreq, HighFreq, InBand) values (%1, %2, 90000, %3, %4, 70000, 'Fixed', "
                                      "%5, %6, 0)")
                           .arg(120000 + l * 10 + m).arg(110000 + l).arg(f).arg(f * 2)
                           .arg(low + 1e6, 0, 'f', 0).arg(low + 2e6, 0, 'f', 0));
        }
    }
    c->CommitTrans();
}

} // namespace LinkModesData
