#pragma once
// The rows of a certification's frequency list: one per requested mode of every link (per
// accepted mode, with the accepted band, once the certification is approved), with the station
// classes of the link and the classification level of each shown field. Within one station pair,
// emission designator, radio service and station classes, the first band of each run of
// overlapping or touching bands is widened over the whole run. The rows are gathered in memory:
// the list writes nothing to the data database.
#include "dictionary/DictionarySeams.h"

#include <QString>

#include <optional>
#include <vector>


namespace FrequencyList {

struct Row
{
    QString txStation;
    std::optional<QString> rxStation;       // none when the link names no receiving station
    double lowFreq = 0, highFreq = 0;       // Hz; high 0 for a single frequency
    std::optional<double> necessaryBW;      // none without an emission designator
    std::optional<QString> emDes;
    std::optional<QString> radioService;
    QString stationClasses;
    qint64 reqModeId = 0, txStationId = 0, rxStationId = 0, txFreqId = 0, txEmDesId = 0, linkId = 0;
    int txStationClaz = 1, rxStationClaz = 1, freqClaz = 1, emDesClaz = 1;
};

struct List
{
    bool approved = false;
    std::vector<Row> rows;   // merged and in display order
};

// The certification number of a key "CertificationID = n"; none for any other text.
std::optional<qint64> CertificationNumber(const QString& logicalRecordSqlKey);

// The certification's Timestamp as stored (one read). Throws the database's error.
Variant ReadTimestamp(const ConnectionPtr& connection, qint64 certificationId);

// Reads, classifies, merges and orders the rows. Throws the database's error.
List Load(const ConnectionPtr& connection, qint64 certificationId);

// Widens the first band of each run (the rows end up in grouping order).
void MergeBands(std::vector<Row>& rows);
// Orders by transmitting and receiving station, band, designator and station classes.
void SortForDisplay(std::vector<Row>& rows);

// "(U) ", "(C) ", "(S) ", "(T) " for the levels 1 to 4; "() " for any other.
QString ClassificationMark(int level);

}  // namespace FrequencyList
