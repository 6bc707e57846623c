#pragma once
// The records behind the map window's "Selected records" grid: the rows of the window's record
// kind whose locations a hit table lists (with the record's classification and local times, as
// the kind's list view shows them), the full records of chosen grid rows, and the key of one
// row. The grid binds the rows; the key is made from the rows' own values, never from cell text.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class clsDD_Dsp;

namespace MapSelectedRecords {

// The value-to-text list of the LocationType column.
QString LocationTypeComboList();

// One column of the grid, in the order of the result's fields.
struct Column {
    QString key;          // the field name
    QString header;
    QString format;
    QString comboList;
    bool dates = false;
    bool hidden = false;
};

struct Grid {
    QList<Column> columns;
    RecordsetPtr rows;          // client-side, read-only; nullptr when no record matched
    bool chooseSingle = false;  // exactly one record outside query-selection mode: take it as chosen
};

// The statement of the grid for "Location" or "Certification" over the hit table; empty for any
// other kind. The kind's list view gives the columns; a certification lists one row per picked
// location it reaches through a station or a stage (the same location once).
QString SelectedRecordsSql(clsDD_Dsp& dd, const QString& logicalRecord, const QString& hitTable,
                           int timeZoneBiasMinutes);

// Fills grid from the hit table. False with the message when it fails: a missing hit table says
// "Be sure at least one layer is checked in the 'Select' column!" (information, missingTable
// set), anything else the error's description.
bool FillSelectedRecordsGridFromTempTable(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                          const QString& logicalRecord, const QString& hitTable, int mode,
                                          Grid& grid, QString& message, bool* missingTable = nullptr);

// The SqlKey of the record of one grid row (1-based position in rows), made from the row's key
// values by the dictionary; empty for a position outside the rows.
QString GridRowSqlKey(clsDD_Dsp& dd, const QString& baseTable, const RecordsetPtr& rows, long position);

// The full rows of baseTable behind the grid rows at the positions (1-based, in that order),
// updatable with readWrite. Their keys pass through a table private to the connection, dropped
// before this returns on every path. The caller owns the recordset.
RecordsetPtr SelectedLogicalRecords(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& baseTable,
                                    const RecordsetPtr& rows, const QList<long>& positions, bool readWrite);

}  // namespace MapSelectedRecords
