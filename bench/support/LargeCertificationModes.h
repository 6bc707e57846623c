/*
 * Hangs a full set of stored modes on a certification that is already loaded, tying the rows
 * together by computed ids: a base number per table plus a station, link, equipment or mode index.
 * TxStationOf and RxStationOf turn a link index into its two station ids, and AddFixedModes uses
 * them to pick the transmitter and antennas of each link. Equipment rows are written first,
 * because couplings and modes refer to them later by computing the same ids again.
 */
#pragma once
// The stored modes of the large benchmark certification: every link gets a coupling of its
// transmitting station's transmitter and an antenna, one link equipment, the radio service "Fixed"
// with station class "FX", and ten single-frequency modes (4,000 in all). Station 50000 also
// carries a transmitter with 500 frequencies, 3 powers and 2 designators on each frequency.
#include "LargeCertification.h"

namespace LargeCertification {

// Frequencies of one equipment lie 1.0e5 apart and equipments 1.0e6 apart, so ten just fit. With
// eleven, the last frequency would equal the first one of the next equipment.
constexpr int kFixedModesPerLink = 10;
constexpr int kBigTransmitter = 9500;

// With 200 stations, link 0 runs from 50000 to 50001 and link 199 wraps round to 50000. From link
// 200 on the direction turns and the step is two, so link 200 runs from 50002 to 50000.
inline int TxStationOf(int l)
{
    const int a = l % kStations, b = (l % kStations + 1 + l / kStations) % kStations;
    return 50000 + (l < kStations ? a : b);
}
// Has to mirror TxStationOf: the same a and b, with the choice swapped. If only one of the two
// changes, a link can end at the station it starts from.
inline int RxStationOf(int l)
{
    const int a = l % kStations, b = (l % kStations + 1 + l / kStations) % kStations;
    return 50000 + (l < kStations ? b : a);
}

inline void AddFixedModes(const ConnectionPtr& c)
{
    c->BeginTrans();
    // An update that matches no row changes nothing, so the certification has to exist before this
    // call.
    c->Execute(QStringLiteral("update Certification set CoordinationID = 'J/F 12' where CertificationID = %1").arg(kCert));
    for (int e = 0; e < kEquipment; ++e) {
        c->Execute(QStringLiteral("insert into Antenna (AntID, AntNomenclature, AntMainBeamGain) values (%1, 'BENCH-ANT-%1', 100)")
                       .arg(9100 + e));
        c->Execute(QStringLiteral("insert into TxPower (PowerID, TxID, Power, PowerType) values (%1, %2, 10, 'M')")
                       .arg(500000 + e)
                       .arg(9000 + e));
        for (int f = 0; f < kFixedModesPerLink; ++f) {
            // Equipment 2 with f = 3 gives id 300023 and frequency 6002300000. The 'f' format
            // keeps all digits, where arg's default for a double keeps six and switches to an
            // exponent.
            const int id = 300000 + e * kFixedModesPerLink + f;
            c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, FixedFreq) values (%1, %2, 1, %3)")
                           .arg(id)
                           .arg(9000 + e)
                           .arg(QString::number(6.0e9 + e * 1.0e6 + f * 1.0e5, 'f', 0)));
            // The designator takes the id of its frequency, which works while a frequency has just
            // one. The requested modes below rely on it and pass one number for both columns.
            c->Execute(QStringLiteral("insert into TxEmDes (TxEmDesID, TxFreqID, EmDes, NecessaryBW) values (%1, %1, '20M0F7W', 20000000)")
                           .arg(id));
        }
    }
    for (int s = 0; s < kStations; ++s)
        c->Execute(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, %3)")
                       .arg(65000 + s)
                       .arg(50000 + s)
                       .arg(9100 + s % kEquipment));
    for (int line = 0; line < kStations; ++line)
        c->Execute(QStringLiteral("insert into SelRadioSrvc (LineID, RadioService) values (%1, 'Fixed')").arg(70000 + line));
    for (int l = 0; l < kLinks; ++l) {
        // Zero-based station indexes. For link 200 of 200 stations tx is 2 and rx is 0, so the
        // coupling gets transmitter 60002 and antenna 65002, and the receiving antenna is 65000.
        const int tx = TxStationOf(l) - 50000, rx = RxStationOf(l) - 50000, e = tx % kEquipment;
        const int line = 70000 + l % kStations, link = 80000 + l;
        c->Execute(QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) values (%1, %2, 'Fixed', 'FX')")
                       .arg(line)
                       .arg(link));
        c->Execute(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID, CouplingLoss) values (%1, %2, %3, %4, 2)")
                       .arg(100000 + l)
                       .arg(link)
                       .arg(60000 + tx)
                       .arg(65000 + tx));
        c->Execute(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (%1, %1, 0, %2)")
                       .arg(100000 + l)
                       .arg(65000 + rx));
        for (int m = 0; m < kFixedModesPerLink; ++m) {
            // Follows the equipment of the transmitting station, not the link, and must match the
            // id formula of the first loop. LowFreq likewise repeats the FixedFreq of that row.
            const int freq = 300000 + e * kFixedModesPerLink + m;
            c->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID, "
                                      "RadioService, LowFreq, HighFreq, InBand, PrimarySecondary, Accepted) values "
                                      "(%1, %2, %3, %3, %4, %5, 'Fixed', %6, 0, 1, 'P', 0)")
                           .arg(200000 + l * kFixedModesPerLink + m)
                           .arg(100000 + l)
                           .arg(freq)
                           .arg(500000 + e)
                           .arg(line)
                           .arg(QString::number(6.0e9 + e * 1.0e6 + m * 1.0e5, 'f', 0)));
        }
    }
    // The large transmitter of station 50000.
    c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, Approved, Timestamp) values "
                              "(%1, 'BENCH-BIG', 'M-BIG', 'Unapproved', '2026-01-01 00:00:00')")
                   .arg(kBigTransmitter));
    // The couplings above use transmitters from 60000 up by station index, so no requested mode
    // refers to this one.
    c->Execute(QStringLiteral("insert into StationTransmitter (StationTransmitterID, StationID, TxID) values (61000, 50000, %1)")
                   .arg(kBigTransmitter));
    for (int p = 0; p < 3; ++p)
        c->Execute(QStringLiteral("insert into TxPower (PowerID, TxID, Power, PowerType) values (%1, %2, %3, 'M')")
                       .arg(510000 + p)
                       .arg(kBigTransmitter)
                       .arg(10 * (p + 1)));
    for (int f = 0; f < 500; ++f) {
        // Each frequency owns two designator ids: f = 1 takes 700002 and 700003. Together with the
        // three powers this makes 3,000 combinations.
        const int id = 600000 + f;
        c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, FixedFreq) values (%1, %2, 1, %3)")
                       .arg(id)
                       .arg(kBigTransmitter)
                       .arg(QString::number(7.0e9 + f * 1.0e5, 'f', 0)));
        for (int d = 0; d < 2; ++d)
            c->Execute(QStringLiteral("insert into TxEmDes (TxEmDesID, TxFreqID, EmDes, NecessaryBW) values (%1, %2, '%3', %4)")
                           .arg(700000 + f * 2 + d)
                           .arg(id)
                           .arg(d ? QStringLiteral("40K0F3E") : QStringLiteral("20M0F7W"))
                           .arg(d ? 40000 : 20000000));
    }
    c->CommitTrans();
}

}  // namespace LargeCertification
