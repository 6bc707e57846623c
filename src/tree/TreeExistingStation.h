#pragma once
// The list of every station of every certification with its certification's identity and the
// equipment it carries, from which a station is copied into the open certification, and the
// node text that hands the chosen station to the tree's own paste.
#include <QString>

#include "dictionary/DictionarySeams.h"

namespace TreeExistingStation {

// The list as the scratch table `tmpPlatforms` of this connection only (a temporary table), one
// row per station; `Equipments` holds the lines "TX: ", "RX: " and "ANT: " with the
// nomenclatures, each once, separated by CR LF. Dropped again when the object goes. Throws.
class PlatformTable
{
public:
    explicit PlatformTable(const ConnectionPtr& data);
    ~PlatformTable();
    PlatformTable(const PlatformTable&) = delete;
    PlatformTable& operator=(const PlatformTable&) = delete;
    // The rows in the order they are listed (station name, system, certification).
    RecordsetPtr Rows() const;
    static QString Name() { return QStringLiteral("tmpPlatforms"); }

private:
    ConnectionPtr m_data;
};

// The node text of the station as a copy (not a cut) from its certification.
QString NodeText(qint64 stationId, qint64 certificationId);

// The warning for a station that uses other versions of the certification's records.
QString ConflictWarning(const QString& conflicts);

}  // namespace TreeExistingStation
