#pragma once
// The start-up repair of Location rows whose Geometry still holds an include reference that an
// interrupted import never resolved, and the rows of the missing-geometry list that asks the user.
#include <QList>
#include <QString>
#include <functional>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;

// One row of the missing-geometry list, as its texts.
struct MissingGeometryRow {
    QString sqlId;
    QString sqlKey;
    qint32 locationId = 0;
    int classification = 1;   // level 1 to 4
    QString approval, stateCountry, city, latitude, longitude, radius, geostationary, apogee, perigee,
        inclination, period, locationType, layerName, geometry;
};

// Shows the list (the import's form when isImport) and returns True when the user cancelled.
using MissingGeometryAsk = std::function<bool(const QList<MissingGeometryRow>& rows, bool isImport)>;

namespace modRuroDozUtilities {

// The rows of a Location recordset as the list shows them (its current row onwards).
QList<MissingGeometryRow> MissingGeometryRows(clsDD_Dsp& dd, const RecordsetPtr& rows);

// Rows with a reference and no layer lose the reference; rows with a reference and a layer are
// listed, and on Continue lose both. False when the user cancels (nothing is changed then) or on
// an error. All in one transaction.
bool RepairCorruptGeometryLocations(clsDD_Dsp& dd, const ConnectionPtr& connection, const MissingGeometryAsk& ask);

}  // namespace modRuroDozUtilities
