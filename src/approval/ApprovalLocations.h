#pragma once
// The locations of use of a certification in the approval window: the stage locations of its
// current stage and the locations of its stations, their accepted state, the removal of a
// location the certifier added, and the Location column of the modes, which lists each mode's
// accepted station locations.
#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

#include <QString>

#include <functional>
#include <vector>

class clsDD_Dsp;
class frmUnitsConverter;

struct ApprovalLocationRow {
    qint64 locationId = 0;
    Variant stationLocationId;   // Null for a stage location
    Variant stageLocationId;     // Null for a station location
    qint64 stationId = 0;        // 0 for a stage location
    QString shortText;           // city and state or country
    QString description;         // the location in words
    QString station;             // the station's name; empty for a stage location
    qint32 stationLevel = 0;     // classification of the station's name; 0 for a stage location
    qint32 level = 1;            // highest classification of the location record
    bool accepted = false;
    bool addedByCertifier = false;
};

// Stage locations first (no station name), then by station name, city and state or country.
std::vector<ApprovalLocationRow> LoadApprovalLocations(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                                       frmUnitsConverter& converter, const QString& certificationSqlKey);

struct ApprovalLocationCell {
    QString text;        // lines joined by a carriage return
    qint32 level = 0;    // highest level of the listed locations, 0 for none
};
// The Location cell of modes with these transmitting and receiving stations (a Null receiving
// station lists nothing for it): each accepted location of the stations once, marked (Tx), (Rx)
// or (Tx, Rx).
std::vector<ApprovalLocationCell> ApprovalLocationColumn(const std::vector<ApprovalLocationRow>& locations,
                                                         const std::vector<std::pair<Variant, Variant>>& stations);

// A change to a location of the certification (write, which may be empty when the location's own
// store already ran) with the certification's classification recomputed, timestamp and status row,
// all in one transaction. A user who may not change the certification is refused (refusal says
// why); a failure is reported by a message with failure. Nothing is written then, and the result
// is False. classificationChanged tells whether the overall classification changed.
bool StampCertificationForLocation(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                                   const std::function<void()>& write, const QString& failure, bool* classificationChanged,
                                   QString* refusal);

// Removes a location the certifier added (its StageLocation or StationLocation row) with the
// certification's classification recomputed, timestamp and status row, all in one transaction.
// A user who may not change the certification is refused (refusal says why); a failure is
// reported by a message. Nothing is written then, and the result is False. classificationChanged
// tells whether the certification's overall classification changed.
bool RemoveApprovalLocation(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                            const ApprovalLocationRow& location, bool* classificationChanged, QString* refusal);
