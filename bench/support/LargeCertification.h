#pragma once
// A large certification for the benchmarks: 200 stations on a grid, 400 links (a line of two
// opposite links for each station and its neighbour), and 50 transmitters shared by the stations.
#include "platform/db/Connection.h"
#include "BenchLinks.h"

#include <QString>

namespace LargeCertification {

constexpr int kCert = 5000;
constexpr int kStations = 200;
constexpr int kLinks = 400;
constexpr int kEquipment = 50;

inline void Add(const ConnectionPtr& c)
{
    c->BeginTrans();
    c->Execute(QStringLiteral("insert into Certification (CertificationID, SPSDocketNum, Approved, AppSecurity, "
                              "SpHandCode, Timestamp) values (%1, '26/9999', 'Unapproved', 'U', 'A', "
                              "'2026-01-01 00:00:00')")
                   .arg(kCert));
    for (int e = 0; e < kEquipment; ++e)
        c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, Approved, Timestamp) "
                                  "values (%1, 'BENCH-%1', 'M-%1', 'Unapproved', '2026-01-01 00:00:00')")
                       .arg(9000 + e));
    for (int s = 0; s < kStations; ++s) {
        const int id = 50000 + s;
        c->Execute(QStringLiteral("insert into Stations (StationID, CertificationID, Name, SID, Data, Top, Left) "
                                  "values (%1, %2, 'Station %3', 'Fixed', 1, %4, %5)")
                       .arg(id)
                       .arg(kCert)
                       .arg(s, 3, 10, QLatin1Char('0'))
                       .arg((s / 20) * 1710)
                       .arg((s % 20) * 1710));
        c->Execute(QStringLiteral("insert into StationTransmitter (StationTransmitterID, StationID, TxID) "
                                  "values (%1, %2, %3)")
                       .arg(60000 + s)
                       .arg(id)
                       .arg(9000 + s % kEquipment));
    }
    AddBenchLinks(c, 50000, kStations, kLinks, 70000, 80000);
    c->CommitTrans();
}

} // namespace LargeCertification
