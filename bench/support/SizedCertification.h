#pragma once
// A certification of a given number of stations for the benchmarks that show growth: stations
// from `firstStation`, one line per station and `links` links among them (AddBenchLinks), lines
// and links numbered from `firstLine` and `firstLink`. The stations are named "Station 0000" on
// in the order of their ids, or with scrambledNames in an order of their own (station i is named
// by i * 7919 modulo the number of stations), so that names and ids do not sort alike.
#include <QString>

#include "BenchLinks.h"
#include "platform/db/Connection.h"

inline void AddSizedCertification(const ConnectionPtr& c, int certification, int stations, int links, int firstStation,
                                  int firstLine, int firstLink, bool scrambledNames = false)
{
    c->BeginTrans();
    c->Execute(QStringLiteral("insert into Certification (CertificationID, SPSDocketNum, Approved, AppSecurity, SpHandCode, "
                              "Timestamp) values (%1, '26/%1', 'Unapproved', 'U', 'A', '2026-01-01 00:00:00')")
                   .arg(certification));
    c->ExecuteNative(QStringLiteral("with recursive k(i) as (select 0 union all select i + 1 from k where i < %1) "
                                    "insert into Stations (StationID, CertificationID, Name, SID, Data, Top, Left) "
                                    "select %2 + i, %3, 'Station ' || substr('0000' || %4, -4), 'Fixed', 1, 0, 0 from k")
                         .arg(stations - 1)
                         .arg(firstStation)
                         .arg(certification)
                         .arg(scrambledNames ? QStringLiteral("(i * 7919) % ") + QString::number(stations)
                                             : QStringLiteral("i")));
    AddBenchLinks(c, firstStation, stations, links, firstLine, firstLink);
    c->CommitTrans();
}
