#pragma once
// A large certification for the benchmarks: 200 stations on a grid, 400 links (a line of two
// opposite links for each station and its neighbour), and 50 transmitters shared by the stations.
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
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

constexpr int kModesPerLink = 5;

// The link structure under the links: one coupling and one link equipment per link, five
// requested modes on each (2,000 in all, land mobile VHF and fixed 6 GHz alternately, on the
// demo's frequencies, powers and emission designators), and one station class per link.
inline void AddModes(const ConnectionPtr& c)
{
    c->BeginTrans();
    for (int l = 0; l < kLinks; ++l) {
        const int link = 80000 + l;
        const int txStation = CStr(c->Execute(QStringLiteral("select TxStationID from Links where LinkID = %1").arg(link))
                                       ->Fields(0)
                                       .Value())
                                  .toInt();
        c->Execute(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) values (%1, %2, %3, 0)")
                       .arg(90000 + l)
                       .arg(link)
                       .arg(60000 + (txStation - 50000)));
        c->Execute(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (%1, %1, 0, 0)")
                       .arg(90000 + l));
        const bool mobile = l % 2 == 0;
        c->Execute(QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) "
                                  "select LineID, LinkID, '%1', '%2' from Links where LinkID = %3")
                       .arg(mobile ? QStringLiteral("Land Mobile") : QStringLiteral("Fixed"),
                            mobile ? QStringLiteral("FB") : QStringLiteral("FX"))
                       .arg(link));
        for (int m = 0; m < kModesPerLink; ++m) {
            const double low = mobile ? 150000000.0 + 12500.0 * (l * kModesPerLink + m) / 10 : 6700000000.0 + 1000000.0 * m;
            c->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID, "
                                      "RadioService, LowFreq, HighFreq, InBand, PrimarySecondary) select %1, %2, %3, %4, %5, "
                                      "LineID, '%6', %7, %8, 1, 'P' from Links where LinkID = %9")
                           .arg(100000 + l * kModesPerLink + m)
                           .arg(90000 + l)
                           .arg(mobile ? 3 : 1)
                           .arg(mobile ? 3 : 1)
                           .arg(mobile ? 3 : 1)
                           .arg(mobile ? QStringLiteral("Land Mobile") : QStringLiteral("Fixed"))
                           .arg(QString::number(low, 'f', 0))
                           .arg(QString::number(m == 4 ? low + 25000 : low, 'f', 0))
                           .arg(link));
        }
    }
    c->CommitTrans();
}

} // namespace LargeCertification
