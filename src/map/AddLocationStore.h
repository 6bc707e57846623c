#pragma once
// What the add-location dialog reads and writes: a certification's stations and the row of its
// current stage, the Locations already attached to a target, a new Location row that waits for its
// edit to be accepted, the warning about other certifications that use a Location, and the
// attaching of a Location to the whole certification or one of its stations (rights checked
// first, all rows in one transaction).
#include <QList>
#include <QString>
#include <QStringList>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class clsAccessRights;

namespace AddLocationStore {

struct Station {
    QString name;
    qint64 id = 0;
};

// The stations of the certification, in the order stored. The key is checked as a Certification key.
QList<Station> CertificationStations(const ConnectionPtr& connection, const QString& certificationSqlKey);
// "CertificationStageID = n" of the certification's row for its current stage; "" when none.
QString CurrentStageSqlKey(const ConnectionPtr& connection, const QString& certificationSqlKey);
// The Location keys attached to the stage row (through StageLocation) or the station (through
// StationLocation); an empty key gives none.
QStringList AttachedLocationSqlKeys(clsDD_Dsp& dd, const ConnectionPtr& connection, bool toStation,
                                    const QString& stageSqlKey, qint64 stationId);

// An unsaved new Location row ("C", the present GMT time, the next key), open for editing; the row
// is stored only when its edit is accepted.
RecordsetPtr NewLocationRow(clsDD_Dsp& dd, const ConnectionPtr& connection, QString& sqlKey);

// The warning shown before a Location used by other certifications is edited, "" when none uses it.
QString SharedLocationWarning(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& locationSqlKey,
                              const QString& certificationSqlKey);

// Whether the user may change the record (certifier for approved records, the entity's write
// rights); the reason in words when not.
bool MayChange(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsAccessRights* rights, const QString& entity,
               const QString& logicalRecord, const QString& sqlKey, QString& refusal);

struct AttachResult {
    bool stored = false;
    bool classificationChanged = false;
    QString stageSqlKey;   // the stage row used (made when there was none)
    QString refusal;       // why nothing was written, in the user's words; "" when a failure was shown
};
// Attaches the Location to the station (stationId > 0) or to the certification's current stage
// (its row made first when missing): the link row (accepted, added by the certifier), the
// certification's classification and timestamp, in one transaction. Nothing is written when the
// user may not change the certification or a step fails.
AttachResult AttachLocation(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsAccessRights* rights,
                            const QString& certificationSqlKey, const QString& stageSqlKey, qint64 stationId,
                            const QString& locationSqlKey);

}  // namespace AddLocationStore
