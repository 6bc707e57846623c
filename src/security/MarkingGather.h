#pragma once
// Gathering the marking of an output over its records: one record given as a row or by its key,
// the rows of a query results grid, the rows of the import list. Each output uses a fresh object:
// set the record kind, dictionary and connection, Reset, feed, then hand the state to the
// markings dialog.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "dictionary/DictionarySeams.h"
#include "security/MarkingState.h"

class clsDD_Dsp;

// The grid the grid gatherings read: row 0 holds the captions; the row's key is its stored key
// values (never a cell's text).
class MarkingGrid
{
public:
    virtual ~MarkingGrid() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual int FixedRows() const { return 1; }
    virtual int FixedCols() const { return 0; }
    virtual QString Text(int row, int col) const = 0;
    virtual QString ColKey(int col) const = 0;
    virtual bool ColHidden(int col) const = 0;
    virtual bool IsHighlighted(int row) const = 0;
    // The SqlKey of the record of a data row.
    virtual QString RowSqlKey(int row) const = 0;
};

class MarkingGather
{
public:
    // Shows the progress of a grid walk: begin (total rows), then step(row) after every row,
    // answering True when the user cancelled, then end. Without one nothing is shown.
    struct Progress {
        std::function<void(int total)> begin;
        std::function<bool(int row)> step;
        std::function<void()> end;
    };

    QString logicalRecordName;
    clsDD_Dsp* dd = nullptr;
    ConnectionPtr connection;
    Progress progress;
    MarkingState state;

    void Reset() { state.Reset(); }
    // The level of a record of kind logicalRecordName given as its top row, merged when it is a
    // certification; fieldNames (quoted names joined by commas) limits the level to those fields.
    int CalcMarkingsGivenRecord(const RecordsetPtr& record, const QString& baseTableName,
                                const QString& fieldNames = QString());
    int CalcMarkingsGivenSqlKey(const QString& sqlKey, const QString& fieldNames = QString());
    void CalcMarkingsFromQueryGrid(const MarkingGrid& grid, bool selectAll, bool fullRecord);
    void CalcMarkingsFromImportListGrid(const MarkingGrid& grid, int logicalRecordNameCol, int sqlIdCol, int spHandCol);

    // The security columns of a certification row (positioned).
    CertificationSecurity ReadCertification(const RecordsetPtr& row);

private:
    int LevelOf(const QString& sqlKey, const QString& fieldNames);
    // Reads the levels (by the shown fields) and the certification rows of many records at once,
    // so that a grid walk asks the database a few times, not twice a row.
    void Prefetch(const QStringList& sqlKeys, const QString& fieldNames);
    CertificationSecurity ReadCertificationNow(const RecordsetPtr& row);

    QString m_baseTableName;
    QHash<QString, int> m_levels;                          // by upper-cased key, while prefetched
    QHash<QString, CertificationSecurity> m_certifications;
};
