#pragma once
// A certification of a given number of stations for the benchmarks that show growth: stations
// from `firstStation`, one line per station and `links` links among them (AddBenchLinks), lines
// and links numbered from `firstLine` and `firstLink`.
#include <QString>

#include "BenchLinks.h"
#include "platform/db/Connection.h"

inline void AddSizedCertification(const ConnectionPtr& c, int certification, int stations, int links, int firstStation,
                                  int firstLine, int firstLink)
{
    c->BeginTrans();
    c->Execute(QStringLiteral("insert into Certification (CertificationID, SPSDocketNum, Approved, AppSecurity, SpHandCode, "
                              "Timestamp) values (%1, '26/%1', 'Unapproved', 'U', 'A', '2026-01-01 00:00:00')")
                   .arg(certification));
    c->ExecuteNative(QStringLiteral("with recursive k(i) as (select 0 union all select i + 1 from k where i < %1) "
                                    "insert into Stations (StationID, CertificationID, Name, SID, Data, Top, Left) "
                                    "select %2 + i, %3, 'Station ' || substr('0000' || i, -4), 'Fixed', 1, 0, 0 from k")
                         .arg(stations - 1)
                         .arg(firstStation)
                         .arg(certification));
    AddBenchLinks(c, firstStation, stations, links, firstLine, firstLink);
    c->CommitTrans();
}
