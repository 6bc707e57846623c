/*
 * Keeps the editor's temporary working copies of one table of allocation and the recordsets opened
 * on them, so that edits stay out of the stored tables. SetToaSqlKey chooses the table of
 * allocation, MakeWorkingCopies fills the copies and OpenWorkingRecordSets opens them, in that
 * order. While the user edits, an allocation is tied to its band by the exact value of the upper
 * edge; the remembered edges, keyed by a row identity, let FollowBandEdges move allocations when
 * an edge changes. The derived tables are built again from the copies on demand. Recordsets are
 * released before the tables under them are dropped.
 */
#include "allocation/clsToaWorkspace.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <QSet>
#include <algorithm>

namespace {

// Every working table, in the order they are dropped; the last three are the rebuild's, the
// band edges' and the check's own.
const QStringList& ToaWorkingTables()
{
    // DropWorkingTables, and with it the destructor, knows the tables only from this list. A new
    // working table has to be added here, or it stays on the connection after the editor closes.
    static const QStringList tables{
        "AllocationFrequency", "AllocationStationClass", "AllocationStationClass2", "AllocationRadioService",
        "AllocationRadioService2", "RadioService", "StationClass", "StationPalette", "StationType",
        "StationTypeLink", "StationTypePair", "StationTypePairRadioService", "TxStationTypeRadioService",
        "RSStnClass", "RadioServiceBands", "BandEdgeMove", "Check"};
    return tables;
}

QString ToaTextOf(const db::Field& f)
{
    return NzStr(f.Value());
}

// Every row whose second type comes before its first gets the two exchanged.
void ToaSwapDescending(const RecordsetPtr& rs, const QString& first, const QString& second)
{
    // A sorted view could move a row as soon as one of its types is changed, and the walk would
    // then skip a row or meet it twice.
    rs->SetSort(QString());
    if (rs->RecordCount() <= 0)
        return;
    rs->MoveFirst();
    while (!rs->IsEOF()) {
        // Both values are read before either is written, because the first SetValue overwrites one
        // of them. Equal types do not come before each other and stay as they are.
        const QString a = ToaTextOf(rs->Fields(first));
        const QString b = ToaTextOf(rs->Fields(second));
        if (modToaText::ComesBefore(b, a)) {
            rs->Fields(first).SetValue(Variant(b));
            rs->Fields(second).SetValue(Variant(a));
            rs->Update();
        }
        rs->MoveNext();
    }
}

}  // namespace

// Only keeps its arguments. The tables come with MakeWorkingCopies, which needs the id that
// SetToaSqlKey stores.
clsToaWorkspace::clsToaWorkspace(ConnectionPtr connection, clsDD_Dsp* dd) : m_connection(std::move(connection)), m_dd(dd) {}

// The tables can only be dropped through an open connection, hence the test of its state.
clsToaWorkspace::~clsToaWorkspace()
{
    // Every way out of the editor leaves no working table behind.
    if (m_connection && m_connection->State() == db::adStateOpen)
        DropWorkingTables();
}

// Reduces the key text to the number of an existing table of allocation and remembers it with the
// row's timestamp. On failure the result is False and the reason goes to message, which may be
// null.
bool clsToaWorkspace::SetToaSqlKey(const QString& keyText, QString* message)
{
    // The old state is cleared first, so a key that is refused leaves the id 0 and not the
    // previous table of allocation.
    m_toaSqlKey.clear();
    m_toaId = 0;
    m_readTimestamp.reset();
    try {
        const QString key = clsDD_Dsp::CheckedTableKey(m_connection, QStringLiteral("TableOfAllocation"), keyText);
        const Variant id = clsDD_Dsp::ExtractValueFromSqlKeyByName(key, QStringLiteral("ToaID"));
        // CLng below needs a number, so anything else is turned away here with a message of its
        // own.
        if (IsEmpty(id) || IsNull(id) || !IsNumeric(id))
            throw VbError(5, QStringLiteral("The key names no table of allocation."));
        const qint32 toaId = CLng(id);
        if (!modAdoUtilities::RecordExists(m_connection, QStringLiteral("TableOfAllocation"),
                                           QStringLiteral("ToaID = ") + QString::number(toaId)))
            throw VbError(5, QStringLiteral("The table of allocation no longer exists."));
        m_toaId = toaId;
        // The key is built again from the parsed number, so the later SQL holds "ToaID = 12" and
        // none of the text passed in.
        m_toaSqlKey = QStringLiteral("ToaID = ") + QString::number(toaId);
        const Variant stamp = modAdoUtilities::ScalarQuery(
            m_connection, QStringLiteral("select Timestamp from TableOfAllocation where ") + m_toaSqlKey);
        // Empty text means that the row was read and has no timestamp; an unset value means that
        // none was read.
        m_readTimestamp = IsNull(stamp) || IsEmpty(stamp) ? QString() : DateToIso(CDate(stamp));
        return true;
    } catch (const std::exception& e) {
        if (message)
            *message = QString::fromUtf8(e.what());
        return false;
    }
}

void clsToaWorkspace::Run(const QString& sql) const
{
    m_connection->Execute(sql);
}

// The temp. prefix limits the drop to the connection's temporary tables, so a stored table cannot
// be hit.
void clsToaWorkspace::DropWorking(const QString& table) const
{
    modAdoUtilities::DropTable(QStringLiteral("temp.TmpToa_") + table, m_connection);
}

// The old working table is dropped before the select runs, so the select must not read the table
// it is to fill. RebuildAllocationRadioService makes a copy first for this reason. The indexes go
// with the dropped table and have to be made again.
void clsToaWorkspace::SelectIntoWorking(const QString& table, const QString& select) const
{
    DropWorking(table);
    Run(QStringLiteral("select * into temp.TmpToa_") + table + QStringLiteral(" from (") + select + u')');
}

// The index name is made of the table and its columns, for example
// TmpToa_StationTypePairRadioService_StnType1_StnType2. A repeated call with the same columns
// therefore finds the index and does nothing.
void clsToaWorkspace::IndexWorking(const QString& table, const QStringList& columns) const
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << u'"' + c + u'"';
    // SQLite takes the schema on the index name only; the table after ON has to stand without it
    // and is looked up in the same schema.
    m_connection->ExecuteNative(QStringLiteral("CREATE INDEX IF NOT EXISTS temp.\"TmpToa_%1_%2\" ON \"TmpToa_%1\" (%3)")
                                    .arg(table, columns.join(u'_'), quoted.join(QStringLiteral(", "))));
}

// Opened with a keyset cursor and optimistic locking, so that the rows can be edited. The result
// can be null, and callers test it.
RecordsetPtr clsToaWorkspace::OpenWorking(const QString& table) const
{
    return modAdoUtilities::TryOpenRecordset(m_connection, QStringLiteral("TmpToa_") + table, db::adOpenKeyset,
                                             db::adLockOptimistic);
}

// The recordsets are released first, because SQLite refuses to drop a table that a statement is
// still reading.
void clsToaWorkspace::DropWorkingTables()
{
    ReleaseWorkingRecordSets();
    for (const QString& t : ToaWorkingTables())
        DropWorking(t);
}

// The steps build on each other: the plain copies come first, then the band identities, then the
// allocations, whose rebuild reads the copies, and last the pairs.
void clsToaWorkspace::MakeWorkingCopies()
{
    DropWorkingTables();
    const QString id = QString::number(m_toaId);
    for (const char* t : {"StationPalette", "StationType", "RadioService", "StationClass", "StationTypeLink",
                          "AllocationFrequency", "RSStnClass"})
        SelectIntoWorking(QLatin1String(t),
                          QStringLiteral("select * from ") + QLatin1String(t) + QStringLiteral(" where ToaID = ") + id);
    // Each band row gets an identity of its own, which its number and edges (the user's to
    // change) are not.
    m_connection->ExecuteNative(QStringLiteral("ALTER TABLE temp.TmpToa_AllocationFrequency ADD COLUMN %1 INTEGER")
                                    .arg(BandRowField()));
    // SQLite's rowid is unique within the table, so it serves as the first identity. It is copied
    // into a column of its own, which later updates leave alone.
    m_connection->ExecuteNative(QStringLiteral("UPDATE temp.TmpToa_AllocationFrequency SET %1 = rowid").arg(BandRowField()));
    // Band rows are named by their upper edge while the user edits; the save turns them back
    // into band numbers.
    SelectIntoWorking(QStringLiteral("AllocationStationClass"),
                      QStringLiteral("select distinct 0 as ToaID, 0 as AllocationSeq, t1.StationClassCode, t2.HighFreq "
                                     "from AllocationStationClass t1, AllocationFrequency t2 "
                                     "where t1.AllocationSeq = t2.AllocationSeq and t1.ToaID = ") +
                          id + QStringLiteral(" and t2.ToaID = ") + id);
    SelectIntoWorking(QStringLiteral("AllocationRadioService"),
                      QStringLiteral("select distinct 0 as ToaID, 0 as AllocationSeq, t1.RadioService, t2.LowFreq, "
                                     "t2.HighFreq, t1.PrimarySecondary from AllocationRadioService t1, "
                                     "AllocationFrequency t2 where t1.AllocationSeq = t2.AllocationSeq and t1.ToaID = ") +
                          id + QStringLiteral(" and t2.ToaID = ") + id);
    RebuildAllocationRadioService();
    // Needs the identity column filled above, and records the edges under which the allocations
    // have just been written.
    RememberBandEdges();
    SelectIntoWorking(QStringLiteral("StationTypePairRadioService"),
                      QStringLiteral("select distinct StnType1, StnType2, RadioService from RSStnClass where ToaID = ") +
                          id);
    NormalizePairRadioServices();
}

// Leaves one row for each pair of station types and radio service, whichever way round it was
// stored, with the type that comes first in StnType1.
void clsToaWorkspace::NormalizePairRadioServices()
{
    RecordsetPtr rs = OpenWorking(QStringLiteral("StationTypePairRadioService"));
    if (!rs)
        return;
    // First the repeats go (sorted), then the pairs are turned (unsorted, so that no update
    // moves a row of the walk).
    QSet<QString> seen;
    rs->SetSort(QStringLiteral("StnType1"));
    while (!rs->IsEOF()) {
        QString a = ToaTextOf(rs->Fields(QStringLiteral("StnType1")));
        QString b = ToaTextOf(rs->Fields(QStringLiteral("StnType2")));
        if (modToaText::ComesBefore(b, a))
            std::swap(a, b);
        // The types are put in order and the service is case-folded, so the rows B, A, S and A, B,
        // s both give "A|B|s" and the second is deleted.
        const QString key = a + u'|' + b + u'|' + ToaTextOf(rs->Fields(QStringLiteral("RadioService"))).toCaseFolded();
        if (seen.contains(key))
            rs->Delete();
        else
            seen.insert(key);
        // Needed after a Delete too: a deleted row stays the current one until the cursor moves.
        rs->MoveNext();
    }
    ToaSwapDescending(rs, QStringLiteral("StnType1"), QStringLiteral("StnType2"));
    modAdoUtilities::ReleaseRecordset(rs);
}

// Derives the bands of a radio service from its station classes: a service is allocated in a band
// if one of its classes is. Rows that no class supports any more vanish, and the others keep their
// PrimarySecondary.
void clsToaWorkspace::RebuildAllocationRadioService()
{
    // Follows service to station class to band. The last join compares upper edges for equality,
    // so an allocation has to carry exactly the edge its band has.
    SelectIntoWorking(QStringLiteral("RadioServiceBands"),
                      QStringLiteral("select distinct 0 as ToaID, 0 as AllocationSeq, t1.RadioService, t3.LowFreq, "
                                     "t3.HighFreq from (TmpToa_RSStnClass t1 inner join TmpToa_AllocationStationClass t2 "
                                     "on t1.StationClassCode = t2.StationClassCode) inner join "
                                     "TmpToa_AllocationFrequency t3 on t2.HighFreq = t3.HighFreq"));
    // The present rows are set aside, because filling AllocationRadioService drops it before its
    // select runs.
    SelectIntoWorking(QStringLiteral("AllocationRadioService2"), QStringLiteral("select * from TmpToa_AllocationRadioService"));
    // The outer join keeps services that are new in a band, with Null in PrimarySecondary. A row
    // marked 'S' before is found again by service and edge and stays 'S'.
    SelectIntoWorking(QStringLiteral("AllocationRadioService"),
                      QStringLiteral("select t1.*, t2.PrimarySecondary from TmpToa_RadioServiceBands t1 left outer join "
                                     "TmpToa_AllocationRadioService2 t2 on t1.RadioService = t2.RadioService and "
                                     "t1.HighFreq = t2.HighFreq"));
    DropWorking(QStringLiteral("RadioServiceBands"));
    DropWorking(QStringLiteral("AllocationRadioService2"));
    // New rows start as 'P', and so do old ones whose mark was empty.
    Run(QStringLiteral("update TmpToa_AllocationRadioService set PrimarySecondary = 'P' where "
                       "IsNull(PrimarySecondary) or PrimarySecondary = ''"));
}

// Records for each band identity the upper edge its allocations stand under now, the starting
// point for the next FollowBandEdges.
void clsToaWorkspace::RememberBandEdges()
{
    m_allocationEdges.clear();
    m_nextBandRow = 1;
    RecordsetPtr rs = m_connection->Execute(QStringLiteral("select %1, HighFreq from TmpToa_AllocationFrequency")
                                                .arg(BandRowField()));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant row = rs->Fields(0).Value();
        const Variant high = rs->Fields(1).Value();
        if (IsNull(row) || IsEmpty(row))
            continue;
        const qint64 id = row.toLongLong();
        // Stays one above the highest identity found: rows 1, 2 and 5 give 6, and an empty table
        // gives 1.
        m_nextBandRow = std::max(m_nextBandRow, id + 1);
        // A band without an upper edge is not recorded, so FollowBandEdges later treats it as one
        // that has no allocations.
        if (!IsNull(high) && !IsEmpty(high))
            m_allocationEdges.insert(id, CDbl(high));
    }
    modAdoUtilities::ReleaseRecordset(rs);
}

// Compares the remembered edges with the present ones, moves the allocations if an edge changed or
// a band is gone, and then remembers the present edges.
void clsToaWorkspace::FollowBandEdges(const std::vector<BandEdit>& bands, bool edgesValid)
{
    // Until the edges are valid again the allocations stay under the edges they stand under, each
    // still known by the band it belongs to.
    if (!edgesValid)
        return;
    QList<std::pair<double, double>> moves;
    QSet<double> taken;
    bool moved = false;
    for (const BandEdit& band : bands) {
        const auto old = m_allocationEdges.constFind(band.row);
        if (old == m_allocationEdges.cend() || !band.high)
            continue;   // a band the user added has no allocations yet
        // Unchanged bands are listed too, for example 40 to 40 beside 30 to 35, because
        // MoveBandAllocations keeps only allocations whose old edge is in the list.
        moves.append({*old, *band.high});
        taken.insert(*old);
        moved = moved || *old != *band.high;
    }
    // A deleted band leaves an edge that no band takes along.
    for (const double edge : std::as_const(m_allocationEdges))
        moved = moved || !taken.contains(edge);
    // Without a change the tables are not written again and the open recordsets are not read
    // again.
    if (moved)
        MoveBandAllocations(moves);
    // Comes after the move, so that an exception there leaves the old edges remembered, which
    // still match the allocations that were rolled back. New bands get their first entry here.
    m_allocationEdges.clear();
    for (const BandEdit& band : bands)
        if (band.high)
            m_allocationEdges.insert(band.row, *band.high);
}

// Gives the edge from the last accepted state, which can differ from the HighFreq the user has
// typed since. A band not yet recorded gives no value.
std::optional<double> clsToaWorkspace::CheckedBandEdge(qint64 row) const
{
    const auto it = m_allocationEdges.constFind(row);
    return it == m_allocationEdges.cend() ? std::nullopt : std::optional<double>(*it);
}

// Rewrites both allocation tables through a join with the list of old and new edges. All rows are
// mapped in one step, so edges that trade places, 30 to 40 and 40 to 30, do not run into each
// other.
void clsToaWorkspace::MoveBandAllocations(const QList<std::pair<double, double>>& moves)
{
    // The pairs of old and new edge, in a table typed like the bands' own edges.
    SelectIntoWorking(QStringLiteral("BandEdgeMove"), QStringLiteral("select HighFreq as OldHighFreq, HighFreq as "
                                                                     "NewHighFreq from TmpToa_AllocationFrequency where False"));
    RecordsetPtr rs = OpenWorking(QStringLiteral("BandEdgeMove"));
    // This has to throw: if it just returned, FollowBandEdges would remember the new edges while
    // the allocations still stood under the old ones.
    if (!rs)
        throw VbError(3078, QStringLiteral("The band edges could not be followed."));
    for (const auto& [old, now] : moves) {
        rs->AddNew();
        rs->Fields(QStringLiteral("OldHighFreq")).SetValue(Variant(old));
        rs->Fields(QStringLiteral("NewHighFreq")).SetValue(Variant(now));
        rs->Update();
    }
    modAdoUtilities::ReleaseRecordset(rs);
    // Every allocation is written again under its band's edge now; one whose edge no band took
    // along (its band deleted) is not. Both tables change together or not at all.
    static const char* const tables[][2] = {
        {"AllocationStationClass", "ToaID, AllocationSeq, StationClassCode, HighFreq"},
        {"AllocationRadioService", "ToaID, AllocationSeq, RadioService, LowFreq, HighFreq, PrimarySecondary"},
    };
    m_connection->BeginTrans();
    try {
        for (const auto& t : tables) {
            const QString table = QLatin1String(t[0]);
            const QString columns = QLatin1String(t[1]);
            // For AllocationStationClass the three lines give "t1.ToaID, t1.AllocationSeq,
            // t1.StationClassCode, t2.NewHighFreq as HighFreq". The first column needs its prefix
            // here, because the replacement only works after a comma.
            QString moved = QStringLiteral("t1.") + columns;
            moved.replace(QStringLiteral(", "), QStringLiteral(", t1."));
            moved.replace(QStringLiteral("t1.HighFreq"), QStringLiteral("t2.NewHighFreq as HighFreq"));
            // The moved rows go to a second table first, since the original is still being read.
            // The inner join is what leaves out the allocations of a deleted band.
            SelectIntoWorking(table + u'2', QStringLiteral("select distinct ") + moved + QStringLiteral(" from TmpToa_") +
                                                 table + QStringLiteral(" t1 inner join TmpToa_BandEdgeMove t2 on "
                                                                        "t1.HighFreq = t2.OldHighFreq"));
            // The table is emptied and filled again instead of being replaced, so the recordsets
            // open on it keep their table and need only a Requery.
            Run(QStringLiteral("delete from TmpToa_") + table);
            Run(QStringLiteral("insert into TmpToa_%1 (%2) select %2 from TmpToa_%3").arg(table, columns, table + u'2'));
            DropWorking(table + u'2');
        }
        DropWorking(QStringLiteral("BandEdgeMove"));
        m_connection->CommitTrans();
    } catch (...) {
        // Takes back the changes to both tables and passes the error on, so that the caller does
        // not go on as if the edges had been followed.
        m_connection->RollbackTrans();
        throw;
    }
    // Done after the commit, so that the recordsets read the final rows.
    for (const RecordsetPtr& open : {AllocationStationClassRecordSet, AllocationRadioServiceRecordSet})
        if (open && open->State() == db::adStateOpen)
            open->Requery();
}

// Deletes from the working tables the rows whose partner row no longer exists, one rule after the
// other, so that later rules see what earlier ones have removed.
void clsToaWorkspace::DeleteOrphans()
{
    // In this order: the links of a removed station type go first, then the rows that name them.
    struct Orphan {
        const char* table;
        // A pointer to the member and not the recordset itself, so that the one static list serves
        // each workspace object and finds the recordset that is open at that time.
        RecordsetPtr clsToaWorkspace::*open;
        const char* partner;
        const char* partnerColumn;
        const char* match;
    };
    static const Orphan orphans[] = {
        {"StationTypeLink", &clsToaWorkspace::StationTypeLinkRecordSet, "StationType", "StationType",
         "t1.TxStationType = t2.StationType"},
        {"StationTypeLink", &clsToaWorkspace::StationTypeLinkRecordSet, "StationType", "StationType",
         "t1.RxStationType = t2.StationType"},
        {"AllocationStationClass", &clsToaWorkspace::AllocationStationClassRecordSet, "StationClass",
         "StationClassCode", "t1.StationClassCode = t2.StationClassCode"},
        {"RSStnClass", &clsToaWorkspace::RSStnClassRecordSet, "StationClass", "StationClassCode",
         "t1.StationClassCode = t2.StationClassCode"},
        {"RSStnClass", &clsToaWorkspace::RSStnClassRecordSet, "RadioService", "RadioService",
         "t1.RadioService = t2.RadioService"},
        {"AllocationRadioService", &clsToaWorkspace::AllocationRadioServiceRecordSet, "RadioService", "RadioService",
         "t1.RadioService = t2.RadioService"},
        {"StationTypePairRadioService", &clsToaWorkspace::StationTypePairRadioServiceRecordSet, "RadioService",
         "RadioService", "t1.RadioService = t2.RadioService"},
        {"RSStnClass", &clsToaWorkspace::RSStnClassRecordSet, "StationTypeLink", "TxStationType",
         "t1.StnType1 = t2.TxStationType"},
        {"RSStnClass", &clsToaWorkspace::RSStnClassRecordSet, "StationTypeLink", "RxStationType",
         "t1.StnType2 = t2.RxStationType"},
        // A pair of station types keeps its radio services while a link joins them either way.
        {"StationTypePairRadioService", &clsToaWorkspace::StationTypePairRadioServiceRecordSet, "StationTypeLink",
         "TxStationType", "(t1.StnType1 = t2.TxStationType and t1.StnType2 = t2.RxStationType) or "
                          "(t1.StnType1 = t2.RxStationType and t1.StnType2 = t2.TxStationType)"},
    };
    QList<RecordsetPtr clsToaWorkspace::*> changed;
    for (const Orphan& o : orphans) {
        // Each row of the table is looked up in the partner by the inner select, and the index
        // spares a full scan for each lookup.
        IndexWorking(QLatin1String(o.partner), {QLatin1String(o.partnerColumn)});
        long deleted = 0;
        m_connection->Execute(QStringLiteral("delete from TmpToa_%1 t1 where not exists (select True from TmpToa_%2 t2 "
                                             "where %3)")
                                  .arg(QLatin1String(o.table), QLatin1String(o.partner), QLatin1String(o.match)),
                              &deleted);
        // A table can stand in several rules but is noted once, so its recordset is read again
        // once, after all deletions.
        if (deleted > 0 && !changed.contains(o.open))
            changed.append(o.open);
    }
    // The open recordsets read their tables again, so that no grid or matrix shows a row gone.
    for (RecordsetPtr clsToaWorkspace::*open : std::as_const(changed))
        if (const RecordsetPtr& rs = this->*open; rs && rs->State() == db::adStateOpen)
            rs->Requery();
}

// Turns the directed links into pairs without direction. Afterwards TxStationType just holds the
// type that comes first and no longer says which end transmits.
void clsToaWorkspace::MakeStationTypePairs()
{
    SelectIntoWorking(QStringLiteral("StationTypePair"), QStringLiteral("select * from TmpToa_StationTypeLink"));
    RecordsetPtr rs = OpenWorking(QStringLiteral("StationTypePair"));
    if (!rs)
        return;
    rs->SetSort(QStringLiteral("TxStationType"));
    QSet<QString> seen;
    while (!rs->IsEOF()) {
        const QString tx = ToaTextOf(rs->Fields(QStringLiteral("TxStationType")));
        const QString rx = ToaTextOf(rs->Fields(QStringLiteral("RxStationType")));
        // Looks for the link the other way round: after A to B, the link B to A finds "A|B" and is
        // deleted. A link from A to A is kept, because its key is not there yet when it is tested.
        if (seen.contains(rx + u'|' + tx))
            rs->Delete();
        else
            seen.insert(tx + u'|' + rx);
        rs->MoveNext();
    }
    ToaSwapDescending(rs, QStringLiteral("TxStationType"), QStringLiteral("RxStationType"));
    modAdoUtilities::ReleaseRecordset(rs);
}

// Spreads the services of the undirected pairs over the directed links: service S of the pair A, B
// gives a row for A to B and one for B to A if both links exist.
void clsToaWorkspace::MakeTxStationTypeRadioService()
{
    // The recordset of an earlier call is still open on the table that is about to be dropped.
    modAdoUtilities::ReleaseRecordset(TxStationTypeRadioServiceRecordSet);
    IndexWorking(QStringLiteral("StationTypePairRadioService"), {QStringLiteral("StnType1"), QStringLiteral("StnType2")});
    SelectIntoWorking(QStringLiteral("TxStationTypeRadioService"),
                      QStringLiteral("select distinct TxStationType, RxStationType, RadioService from "
                                     "TmpToa_StationTypeLink t1, TmpToa_StationTypePairRadioService t2 where "
                                     "(t1.TxStationType = t2.StnType1 and t1.RxStationType = t2.StnType2) or "
                                     "(t1.TxStationType = t2.StnType2 and t1.RxStationType = t2.StnType1)"));
    // Left open for the caller until DropTxStationTypeRadioService, the next rebuild or
    // ReleaseWorkingRecordSets.
    TxStationTypeRadioServiceRecordSet = OpenWorking(QStringLiteral("TxStationTypeRadioService"));
}

void clsToaWorkspace::DropTxStationTypeRadioService()
{
    modAdoUtilities::ReleaseRecordset(TxStationTypeRadioServiceRecordSet);
    DropWorking(QStringLiteral("TxStationTypeRadioService"));
}

void clsToaWorkspace::OpenWorkingRecordSets()
{
    // Releasing the old recordset first lets this be called again after the copies were remade. A
    // null sort leaves the rows unsorted, and a table that did not open leaves a null recordset.
    const auto open = [this](RecordsetPtr& rs, const char* table, const char* sort) {
        modAdoUtilities::ReleaseRecordset(rs);
        rs = OpenWorking(QLatin1String(table));
        if (rs && sort)
            rs->SetSort(QLatin1String(sort));
    };
    open(StationPaletteRecordSet, "StationPalette", "PaletteType");
    open(StationTypeRecordSet, "StationType", nullptr);
    open(RadioServiceRecordSet, "RadioService", "RadioService");
    open(StationClassRecordSet, "StationClass", "StationClassCode");
    open(AllocationFrequencyRecordSet, "AllocationFrequency", "HighFreq");
    open(StationTypeLinkRecordSet, "StationTypeLink", nullptr);
    open(AllocationStationClassRecordSet, "AllocationStationClass", nullptr);
    open(AllocationRadioServiceRecordSet, "AllocationRadioService", nullptr);
    open(StationTypePairRadioServiceRecordSet, "StationTypePairRadioService", nullptr);
    open(RSStnClassRecordSet, "RSStnClass", nullptr);
}

// Includes the recordsets that OpenWorkingRecordSets does not open, such as the one from
// MakeTxStationTypeRadioService, because DropWorkingTables drops their tables as well.
void clsToaWorkspace::ReleaseWorkingRecordSets()
{
    for (RecordsetPtr* rs :
         {&AllocationFrequencyRecordSet, &AllocationStationClassRecordSet, &AllocationRadioServiceRecordSet,
          &RadioServiceRecordSet, &StationClassRecordSet, &StationPaletteRecordSet, &StationTypeRecordSet,
          &StationTypeLinkRecordSet, &StationTypePairRecordSet, &StationTypePairRadioServiceRecordSet,
          &TxStationTypeRadioServiceRecordSet, &RSStnClassRecordSet})
        modAdoUtilities::ReleaseRecordset(*rs);
}
