#pragma once
// The working copies of one table of allocation that the editor changes: temporary tables of the
// program's connection ("TmpToa_" and the stored table's name), so that two programs on one data
// folder never share them, and the working recordsets over them. The stored tables change only
// when the save writes a new version.
#include <optional>
#include <vector>
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class clsDD_Dsp;

// The editor's tabs, in tab order.
enum ToaTab {
    ToaTabStationTypes = 0,
    ToaTabLinks = 1,
    ToaTabRadioServices = 2,
    ToaTabPairRadioServices = 3,
    ToaTabStationClasses = 4,
    ToaTabLinkStationClasses = 5,
    ToaTabBands = 6,
    ToaTabStationClassBands = 7,
    ToaTabRadioServiceBands = 8,
};

class clsToaWorkspace {
public:
    clsToaWorkspace(ConnectionPtr connection, clsDD_Dsp* dd);
    ~clsToaWorkspace();
    clsToaWorkspace(const clsToaWorkspace&) = delete;
    clsToaWorkspace& operator=(const clsToaWorkspace&) = delete;

    // The key of the TableOfAllocation row to edit, checked and written again ("ToaID = n");
    // False (and the key stays empty) when it is no key of an existing table of allocation.
    bool SetToaSqlKey(const QString& keyText, QString* message = nullptr);
    QString ToaSqlKey() const { return m_toaSqlKey; }
    // The table's Timestamp when SetToaSqlKey read it ("" when it has none).
    std::optional<QString> ReadTimestamp() const { return m_readTimestamp; }
    qint32 ToaID() const { return m_toaId; }
    ConnectionPtr Connection() const { return m_connection; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }

    // Drops every working table, then copies the table of allocation into fresh ones.
    void MakeWorkingCopies();
    // Drops the working tables (missing ones are ignored) after releasing the recordsets.
    void DropWorkingTables();
    // Re-derives the radio services per band from the station-class rules and the band
    // allocations, keeping the Primary/Secondary choice of pairs that still qualify.
    void RebuildAllocationRadioService();
    // The row table of the pair matrix: each linked pair of station types once, lower text first.
    void MakeStationTypePairs();
    // Every link with every radio service of its station-type pair (either order).
    void MakeTxStationTypeRadioService();
    // Releases the record set on it and drops the table again.
    void DropTxStationTypeRadioService();

    // The working copy of the bands carries each row's own identity in this column, given at
    // the load and to every band the user adds: the band's number and edges are the user's to
    // change, its identity is not. The save never writes it.
    static QString BandRowField() { return QStringLiteral("ToaBandRow"); }
    // The identity for a band the user added (never one a band of this editor had before).
    qint64 NewBandRow() { return m_nextBandRow++; }
    // One band as the band check reads it: its identity and its upper edge.
    struct BandEdit {
        qint64 row = 0;
        std::optional<double> high;
    };
    // The band allocations are named by their band's upper edge: a band whose edge the user
    // moved takes its station classes and radio services along to the new edge, a band the user
    // deleted takes its own with it, and a band the user added has none. While the edges are
    // blank or repeated (edgesValid False) nothing moves.
    void FollowBandEdges(const std::vector<BandEdit>& bands, bool edgesValid);
    // The upper edge a band had at the last band check that passed (or at the load); none for a
    // band added since.
    std::optional<double> CheckedBandEdge(qint64 row) const;
    // Deletes the rows that name a station type, link, radio service or station class no longer
    // in the working tables, as the save does; the tabs and the check then show what OK saves.
    void DeleteOrphans();

    // Opens the working recordsets (keyset cursor, optimistic locking, sorted as the editor shows them).
    void OpenWorkingRecordSets();
    void ReleaseWorkingRecordSets();
    // A working table opened for editing; nullptr when it cannot be opened.
    RecordsetPtr OpenWorking(const QString& table) const;

    RecordsetPtr StationPaletteRecordSet;
    RecordsetPtr StationTypeRecordSet;
    RecordsetPtr StationTypeLinkRecordSet;
    RecordsetPtr RadioServiceRecordSet;
    RecordsetPtr StationClassRecordSet;
    RecordsetPtr RSStnClassRecordSet;
    RecordsetPtr AllocationFrequencyRecordSet;
    RecordsetPtr AllocationStationClassRecordSet;
    RecordsetPtr AllocationRadioServiceRecordSet;
    RecordsetPtr StationTypePairRecordSet;
    RecordsetPtr StationTypePairRadioServiceRecordSet;
    RecordsetPtr TxStationTypeRadioServiceRecordSet;

    // Runs a statement on the working tables (Jet SQL).
    void Run(const QString& sql) const;
    // "select ... into" a temporary working table, the table dropped first.
    void SelectIntoWorking(const QString& table, const QString& select) const;
    void DropWorking(const QString& table) const;
    // An index on columns of a working table, made when first needed and dropped with the table.
    // The engine makes none of its own for a correlated subquery (NOT EXISTS), which would
    // otherwise read the whole inner table for every outer row.
    void IndexWorking(const QString& table, const QStringList& columns) const;

private:
    void NormalizePairRadioServices();
    void RememberBandEdges();
    void MoveBandAllocations(const QList<std::pair<double, double>>& moves);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    std::optional<QString> m_readTimestamp;
    QString m_toaSqlKey;
    qint32 m_toaId = 0;
    // Band identity -> the upper edge its allocations stand under in the working tables.
    QHash<qint64, double> m_allocationEdges;
    qint64 m_nextBandRow = 1;
};

namespace modToaText {
// Station types are kept as unordered pairs by character codes, case-sensitive.
inline bool ComesBefore(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }
}  // namespace modToaText
