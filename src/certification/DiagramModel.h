#pragma once
// The certification diagram's picture of its records: stations with their places and equipment
// counts, links, and the lines that carry one link or two of opposite direction between a pair of
// stations. Read from the data database in one pass; one bad row never stops the rest.
#include "certification/DiagramRules.h"
#include "platform/db/Connection.h"

#include <QString>
#include <vector>

struct DiagramStation {
    qint64 stationId = 0;
    QString name, sid;
    bool data = true; // False: a generic station without equipment, drawn grey
    double left = 0, top = 0;
    int txCount = 0, rxCount = 0, antCount = 0;
    // The picture key of the station: its type, or the grey variant of a generic one.
    QString PictureKey() const { return data ? sid : sid + QStringLiteral("-Grey"); }
    // Bold: meant to carry equipment and has none yet.
    bool Bold() const { return data && txCount <= 0 && rxCount <= 0 && antCount <= 0; }
};

struct DiagramLink {
    qint64 linkId = 0, lineId = 0, txStationId = 0, rxStationId = 0;
    bool knobPlaced = false; // a Null or negative KnobLeft counts as not placed
    double knobLeft = -1, knobTop = -1;
};

struct DiagramLine {
    qint64 lineId = 0, linkId1 = 0, linkId2 = 0;
    bool link1Valid = false, link2Valid = false;
    qint64 txStationId = 0, rxStationId = 0;
    bool IsSelf() const { return txStationId == rxStationId; }
    // Dashed while either of its links is invalid.
    bool Dashed() const { return !link1Valid || (linkId2 > 0 && !link2Valid); }
};

namespace DiagramModel {

// The number of "CertificationID = N"; 0 for any other text.
qint64 CertificationId(const QString& certificationSqlKey);
// The number of "ToaID = N"; 0 for any other text.
qint64 ToaId(const QString& toaSqlKey);

// Stations of the certification in stored order. A station without a place is put on a free cell
// of the canvas (and reported in unplaced so the caller may store it with the next layout save).
std::vector<DiagramStation> ReadStations(db::Connection& connection, qint64 certificationId,
                                         std::vector<qint64>* unplaced = nullptr);
// Links whose both stations belong to the certification, in stored order.
std::vector<DiagramLink> ReadLinks(db::Connection& connection, qint64 certificationId);
// The link rules of a table of allocation ("ToaID = N"); none for any other text.
std::vector<DiagramRules::LinkRule> ReadLinkRules(db::Connection& connection, const QString& toaSqlKey);

// Files a link among the lines: as the second link of the line of the opposite direction when there
// is one, else as a new line. Returns the index of its line; second tells which.
int FileLink(std::vector<DiagramLine>& lines, const DiagramLink& link, bool valid, bool* second = nullptr);

// The highest classification level (1 to 4) of any field of the station or of its transmitters,
// receivers and antennas; 1 when none is classified.
int StationClassLevel(db::Connection& connection, qint64 stationId);

// A free cell (1000-twip grid, from the top left) not taken by any station's picture.
void FreeCell(const std::vector<DiagramStation>& stations, double* left, double* top);

} // namespace DiagramModel
