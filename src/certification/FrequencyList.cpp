/*
 * Builds the frequency list of a certification, one row for each requested mode the query finds.
 * Load reads the rows, adds classification levels and station classes, then calls MergeBands and
 * SortForDisplay in that order. Merging needs rows of one group next to each other, while the
 * display order puts frequency ahead of emission designator, so the list is sorted twice.
 */
#include "certification/FrequencyList.h"

#include "certification/FieldClassifications.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QRegularExpression>

#include <algorithm>

namespace FrequencyList {

namespace {

// A missing value stays distinct from an empty text, which the comparisons below depend on.
std::optional<QString> TextOrNone(const Variant& v)
{
    if (IsEmpty(v) || IsNull(v))
        return std::nullopt;
    return CStr(v);
}

// 0 stands for a missing id, such as the receiving station of a link whose station was not found.
qint64 IdOf(const Variant& v) { return IsEmpty(v) || IsNull(v) ? 0 : qint64(CDbl(v)); }

// Texts sort as the database sorts them, without regard to case; a missing text first.
int CompareText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // Missing against present gives 0 - 1 = -1, the reverse gives 1, and two missing texts are
    // equal.
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return a->compare(*b, Qt::CaseInsensitive);
}
int CompareNumber(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }

// In a group a missing value of the following row counts as equal.
bool SameOrMissing(const std::optional<QString>& current, const std::optional<QString>& next)
{
    // The test is one-sided: a missing next value continues the group, but a present value after a
    // missing one starts a new group.
    return !next || (current && *current == *next);
}

// A high end of 0 means a single frequency: 150 with 0 ends at 150.
double UpperEnd(const Row& r) { return r.highFreq == 0 ? r.lowFreq : r.highFreq; }

// The certification's field, Null when the certification is no longer stored (another program
// deleted it): the list is then empty, not an error at every repaint.
Variant CertificationField(const ConnectionPtr& connection, const char* field, qint64 certificationId)
{
    // The field name goes into the SQL as plain text, so pass only fixed column names, as the
    // callers here do.
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select ") + QLatin1String(field) + QStringLiteral(" from Certification where CertificationID = ") +
                 QString::number(certificationId),
             connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    // The value is taken out before the recordset is released.
    const Variant value = rs->IsEOF() ? Null() : rs->Fields(0).Value();
    modAdoUtilities::ReleaseRecordset(rs);
    return value;
}

}  // namespace

// The whole text has to be this one condition: " certificationid=12 " gives 12, while "StationID =
// 12" or a condition with more behind it gives nothing. Digits too large for 64 bits also give
// nothing.
std::optional<qint64> CertificationNumber(const QString& logicalRecordSqlKey)
{
    static const QRegularExpression form(QStringLiteral("^\\s*CertificationID\\s*=\\s*(\\d+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(logicalRecordSqlKey);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 id = m.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

Variant ReadTimestamp(const ConnectionPtr& connection, qint64 certificationId)
{
    return CertificationField(connection, "Timestamp", certificationId);
}

List Load(const ConnectionPtr& connection, qint64 certificationId)
{
    List list;
    const QString id = QString::number(certificationId);
    const Variant approved = CertificationField(connection, "Approved", certificationId);
    list.approved = !IsNull(approved) && CStr(approved) == u"Approved";
    // An approved certification shows the accepted band instead of the requested one. Both choices
    // supply exactly two columns, because the loop below reads the fields by position.
    const QString band = list.approved ? QStringLiteral("Mode.AcceptedLowFreq as LowFreq, Mode.AcceptedHighFreq as HighFreq")
                                       : QStringLiteral("Mode.LowFreq, Mode.HighFreq");
    // The outer joins keep modes whose receiving station or emission designator is missing; the
    // inner joins drop links without coupling, equipment or mode.
    QString sql = QStringLiteral(
        "select TxStn.Name as TxStation, RxStn.Name as RxStation, %1, EmDes.NecessaryBW, EmDes.EmDes, Mode.RadioService, "
        "Mode.ReqModeID, TxStn.StationID as TxStationID, RxStn.StationID as RxStationID, Mode.TxFreqID, Mode.TxEmDesID, "
        "Link.LinkID from ((((((Certification Cert inner join Stations TxStn on Cert.CertificationID = TxStn.CertificationID) "
        "inner join Links Link on TxStn.StationID = Link.TxStationID) left outer join Stations RxStn on Link.RxStationID = "
        "RxStn.StationID) inner join Couplings Coupling on Link.LinkID = Coupling.LinkID) inner join LinkEquipments LinkEquip "
        "on Coupling.CouplingID = LinkEquip.CouplingID) inner join RequestedModes Mode on LinkEquip.LinkEqID = Mode.LinkEqID) "
        "left outer join TxEmDes EmDes on Mode.TxEmDesID = EmDes.TxEmDesID where Cert.CertificationID = %2")
                      .arg(band, id);
    if (list.approved)
        sql += QStringLiteral(" and Mode.Accepted = True");

    // Read before the loop, so the level lookups for each row cost no further query.
    const FieldClassifications classes(connection, {QStringLiteral("Stations"), QStringLiteral("TxFreq"),
                                                    QStringLiteral("TxEmDes"), QStringLiteral("RequestedModes")});
    // The band shown is the mode's own: it is marked no lower than the mode's classes of it.
    const QStringList bandFields = list.approved
                                       ? QStringList{QStringLiteral("AcceptedLowFreq"), QStringLiteral("AcceptedHighFreq")}
                                       : QStringList{QStringLiteral("LowFreq"), QStringLiteral("HighFreq")};
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(sql, connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    qint64 lastLink = 0;
    QString lastService, lastClasses;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Row r;
        r.txStation = CStr(rs->Fields(0).Value());
        r.rxStation = TextOrNone(rs->Fields(1).Value());
        const Variant low = rs->Fields(2).Value(), high = rs->Fields(3).Value();
        r.lowFreq = IsNull(low) ? 0 : CDbl(low);
        r.highFreq = IsNull(high) ? 0 : CDbl(high);
        r.emDes = TextOrNone(rs->Fields(5).Value());
        const Variant bw = rs->Fields(4).Value();
        // The bandwidth is set only beside an emission designator. With a designator but no stored
        // bandwidth it is 0, not missing.
        if (r.emDes)
            r.necessaryBW = IsNull(bw) ? 0.0 : CDbl(bw);
        r.radioService = TextOrNone(rs->Fields(6).Value());
        r.reqModeId = IdOf(rs->Fields(7).Value());
        r.txStationId = IdOf(rs->Fields(8).Value());
        r.rxStationId = IdOf(rs->Fields(9).Value());
        r.txFreqId = IdOf(rs->Fields(10).Value());
        r.txEmDesId = IdOf(rs->Fields(11).Value());
        r.linkId = IdOf(rs->Fields(12).Value());

        r.txStationClaz = classes.Level(QStringLiteral("Stations"), "StationID", r.txStationId, QStringLiteral("Name"));
        r.rxStationClaz = classes.Level(QStringLiteral("Stations"), "StationID", r.rxStationId, QStringLiteral("Name"));
        // The mark is the highest of the transmitter's frequency levels and the two band levels: 2
        // from the transmitter with 1 and 3 from the band gives 3.
        r.freqClaz = classes.TxFreqLevel(r.txFreqId);
        for (const QString& field : bandFields)
            r.freqClaz = std::max(r.freqClaz, classes.Level(QStringLiteral("RequestedModes"), "ReqModeID", r.reqModeId, field));
        r.emDesClaz = classes.Level(QStringLiteral("TxEmDes"), "TxEmDesID", r.txEmDesId, QStringLiteral("EmDes"));
        // The station classes are asked once per run of rows of one link and radio service.
        const QString service = r.radioService.value_or(QString());
        // A row without a radio service keeps the classes of the row before it if the link is the
        // same. For one link with services A, A, none, B the function is called twice, and the
        // third row shows the classes of A. On a new link a missing service is passed as an empty
        // text.
        if (r.linkId != lastLink || (r.radioService && service != lastService)) {
            lastClasses = modKavloUtilities::GetStationClassesGivenLinkIDAndRadioService(qint32(r.linkId), service, connection);
            lastLink = r.linkId;
            lastService = service;
        }
        r.stationClasses = lastClasses;
        list.rows.push_back(std::move(r));
    }
    modAdoUtilities::ReleaseRecordset(rs);
    // Station classes must be filled in by now, since both sorts and the grouping compare them.
    MergeBands(list.rows);
    SortForDisplay(list.rows);
    return list;
}

namespace {
// Sorts through an order of indices and moves each row once into place: cheaper than moving rows
// of six texts about while sorting, and clear of the compiler's false alarm on optional texts
// rotated in place.
template <class Less>
void StableSortRows(std::vector<Row>& rows, Less less)
{
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The comparison reads the rows through their indices, so no row may be moved until the order
    // is final.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(rows[a], rows[b]); });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows.swap(sorted);
}
}  // namespace

// Widens the first row of each run of overlapping bands in a group and leaves the number of rows
// unchanged. It sorts the rows itself, so callers may pass them in any order.
void MergeBands(std::vector<Row>& rows)
{
    StableSortRows(rows, [](const Row& a, const Row& b) {
        int c = CompareText(a.txStation, b.txStation);
        if (!c) c = CompareText(a.rxStation, b.rxStation);
        if (!c) c = CompareText(a.emDes, b.emDes);
        if (!c) c = CompareText(a.radioService, b.radioService);
        if (!c) c = CompareText(a.stationClasses, b.stationClasses);
        // Within a group the low ends must ascend, because the loop only looks back to the end of
        // the current run.
        if (!c) c = CompareNumber(a.lowFreq, b.lowFreq);
        if (!c) c = CompareNumber(a.highFreq, b.highFreq);
        return c < 0;
    });
    size_t run = 0;
    double runEnd = 0;
    int runClaz = 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        bool sameGroup = false;
        // The comparison is with the row directly before, not with the first row of the run.
        if (i > 0) {
            const Row& g = rows[i - 1];
            sameGroup = SameOrMissing(g.txStation, r.txStation) && SameOrMissing(g.rxStation, r.rxStation) &&
                        g.emDes == r.emDes && SameOrMissing(g.radioService, r.radioService) &&
                        SameOrMissing(g.stationClasses, r.stationClasses);
        }
        // Bands that merely touch are joined, since only a low end above runEnd starts a new run.
        // With 100-110, 105-120 and 130-140 the first row becomes 100-120 and 130 starts the next
        // run.
        if (!sameGroup || r.lowFreq > runEnd) {
            run = i;
            runEnd = UpperEnd(r);
            runClaz = r.freqClaz;
            continue;
        }
        // A band that ends within the run does not change the first row.
        if (UpperEnd(r) > runEnd) {
            runEnd = UpperEnd(r);
            rows[run].highFreq = runEnd;
            // The widened band now covers this row's frequencies too, so its mark must not be
            // lower than this row's.
            if (r.freqClaz > runClaz) {
                runClaz = r.freqClaz;
                rows[run].freqClaz = runClaz;
            }
        }
    }
}

// Rows equal in all these keys keep the order they came in, because the sort is stable. The band
// ends compared here are those MergeBands left.
void SortForDisplay(std::vector<Row>& rows)
{
    StableSortRows(rows, [](const Row& a, const Row& b) {
        int c = CompareText(a.txStation, b.txStation);
        if (!c) c = CompareText(a.rxStation, b.rxStation);
        if (!c) c = CompareNumber(a.lowFreq, b.lowFreq);
        if (!c) c = CompareNumber(a.highFreq, b.highFreq);
        if (!c) c = CompareText(a.emDes, b.emDes);
        if (!c) c = CompareText(a.stationClasses, b.stationClasses);
        return c < 0;
    });
}

// Level 2 gives "(C) ". A level outside 1 to 4 gives empty brackets instead of reading past the
// array.
QString ClassificationMark(int level)
{
    static const char* const names[] = {"U", "C", "S", "T"};
    return QStringLiteral("(") + (level >= 1 && level <= 4 ? QLatin1String(names[level - 1]) : QLatin1String()) +
           QStringLiteral(") ");
}

}  // namespace FrequencyList
