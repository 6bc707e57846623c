#pragma once
// The lines and links of a large benchmark certification: `links` directed links among the
// stations firstStation .. firstStation + stations - 1, one line per pair, the first round one
// way and the second the other way back.
#include <QString>

#include "platform/db/Connection.h"

inline void AddBenchLinks(const ConnectionPtr& c, int firstStation, int stations, int links, int firstLine,
                          int firstLink)
{
    for (int l = 0; l < links; ++l) {
        const int a = firstStation + l % stations;
        const int b = firstStation + (l % stations + 1 + l / stations) % stations;
        if (l < stations)
            c->Execute(QStringLiteral("insert into Lines (LineID, Station1ID, Station2ID) values (%1, %2, %3)")
                           .arg(firstLine + l)
                           .arg(a)
                           .arg(b));
        c->Execute(QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID) values (%1, %2, %3, %4)")
                       .arg(firstLink + l)
                       .arg(firstLine + l % stations)
                       .arg(l < stations ? a : b)
                       .arg(l < stations ? b : a));
    }
}
