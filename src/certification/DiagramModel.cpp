/*
 * Reads a certification's stations, links and link rules from the database into plain structs, and
 * groups links into the lines to be drawn. Record keys arrive as text such as "ToaID = 5"; they
 * are reduced to a number first, and queries are built from numbers only. Null columns turn into
 * defaults instead of errors. ReadStations finishes reading before it places stations that have no
 * position, since FreeCell must know the occupied places. FileLink changes the caller's list and
 * depends on the order in which links are filed.
 */
#include "DiagramModel.h"

#include "certification/DiagramGeometry.h"
#include "platform/core/Variant.h"
#include "shared/modAdoUtilities.h"

#include <QRegularExpression>
#include <algorithm>

namespace DiagramModel {

namespace {

// The pattern must match the whole trimmed text, including case and single spaces: "ToaID = 5"
// gives 5, while "ToaID=5" or a key with a further condition gives 0. A number too large for 64
// bits also gives 0, so callers can treat 0 as no record.
qint64 KeyNumber(const QString& sqlKey, const QString& column)
{
    const QRegularExpression form(QStringLiteral("^") + column + QStringLiteral(" = (\\d+)$"));
    const QRegularExpressionMatch m = form.match(sqlKey.trimmed());
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QString Literal(qint64 n) { return modAdoUtilities::SqlLiteral(Variant(n)); }

// Null and Empty become 0, the value that the line and link structs use for no id.
qint64 Id(db::Recordset& rs, const char* column)
{
    const Variant v = rs.Fields(QString::fromLatin1(column)).Value();
    return IsNull(v) || IsEmpty(v) ? 0 : qint64(CDbl(v));
}

// Leaves out untouched when the column holds no number, so the caller's default survives a False.
bool Number(db::Recordset& rs, const char* column, double* out)
{
    const Variant v = rs.Fields(QString::fromLatin1(column)).Value();
    if (IsNull(v) || IsEmpty(v) || !IsNumeric(v))
        return false;
    *out = CDbl(v);
    return true;
}

QString Text(db::Recordset& rs, const char* column)
{
    return CStr(modAdoUtilities::FieldValueNullToDefault(rs.Fields(QString::fromLatin1(column)), false));
}

// Cells are 1000 apart and a picture takes 855 of that, which leaves a gap of 145 between
// neighbours.
constexpr double kCell = 1000;
constexpr double kPicture = 855;

} // namespace

qint64 CertificationId(const QString& certificationSqlKey)
{
    return KeyNumber(certificationSqlKey, QStringLiteral("CertificationID"));
}

qint64 ToaId(const QString& toaSqlKey)
{
    return KeyNumber(toaSqlKey, QStringLiteral("ToaID"));
}

// Searches row by row from (100, 100), 15 cells across and 11 down. When every cell is taken it
// falls back to (100, 100), so the result is always on the canvas but may then cover a station.
void FreeCell(const std::vector<DiagramStation>& stations, double* left, double* top)
{
    for (double y = 100; y + kPicture <= DiagramGeometry::kCanvasHeight; y += kCell)
        for (double x = 100; x + kPicture <= DiagramGeometry::kCanvasWidth; x += kCell) {
            bool taken = false;
            // Two squares overlap when each starts before the other ends, on both axes. The
            // comparisons are strict, so pictures that merely touch do not block a cell.
            for (const DiagramStation& s : stations)
                if (s.left < x + kPicture && x < s.left + kPicture && s.top < y + kPicture && y < s.top + kPicture)
                    taken = true;
            if (!taken) {
                *left = x;
                *top = y;
                return;
            }
        }
    *left = 100;
    *top = 100;
}

std::vector<DiagramStation> ReadStations(db::Connection& connection, qint64 certificationId,
                                         std::vector<qint64>* unplaced)
{
    std::vector<DiagramStation> out;
    std::vector<size_t> homeless;
    RecordsetPtr rs = connection.Execute(
        QStringLiteral("select Station.*, (select count(*) from StationTransmitter Tx where Station.StationID = "
                       "Tx.StationID) as TxCount , (select count(*) from StationReceiver Rx where Station.StationID = "
                       "Rx.StationID) as RxCount , (select count(*) from StationAntenna Ant where Station.StationID = "
                       "Ant.StationID) as AntCount from Stations Station where Station.CertificationID = ") +
        Literal(certificationId));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        DiagramStation s;
        s.stationId = Id(*rs, "StationID");
        s.name = Text(*rs, "Name");
        s.sid = Text(*rs, "SID");
        const Variant data = rs->Fields(QStringLiteral("Data")).Value();
        // A Null counts as False here, unlike the struct's own default of true: such a station is
        // treated as generic.
        s.data = IsNull(data) || IsEmpty(data) ? false : CBool(data);
        s.txCount = int(Id(*rs, "TxCount"));
        s.rxCount = int(Id(*rs, "RxCount"));
        s.antCount = int(Id(*rs, "AntCount"));
        // Remembers the index that the station is about to get. A pointer would not do, because
        // the vector may move its elements as it grows.
        if (!Number(*rs, "Left", &s.left) || !Number(*rs, "Top", &s.top))
            homeless.push_back(out.size());
        out.push_back(s);
    }
    for (size_t i : homeless) {
        // Placed after the others so that it never covers one of them.
        std::vector<DiagramStation> placed;
        // Counts the stations that had a place and the homeless ones already given one in this
        // loop. With four stations of which 1 and 3 are homeless, 1 is placed around 0 and 2, then
        // 3 around 0, 1 and 2. Leaving out the j < i part would put both on the same cell.
        for (size_t j = 0; j < out.size(); ++j)
            if (std::find(homeless.begin(), homeless.end(), j) == homeless.end() || j < i)
                placed.push_back(out[j]);
        FreeCell(placed, &out[i].left, &out[i].top);
        if (unplaced)
            unplaced->push_back(out[i].stationId);
    }
    return out;
}

std::vector<DiagramLink> ReadLinks(db::Connection& connection, qint64 certificationId)
{
    std::vector<DiagramLink> out;
    const QString id = Literal(certificationId);
    // Both joins are needed: a link with one end in another certification is dropped, so the two
    // stations of each link belong to this certification.
    RecordsetPtr rs = connection.Execute(
        QStringLiteral("select Link.* from ( Links Link inner join Stations TxStation on Link.TxStationID = "
                       "TxStation.StationID) inner join Stations RxStation on Link.RxStationID = RxStation.StationID "
                       "where TxStation.CertificationID = ") +
        id + QStringLiteral(" and RxStation.CertificationID = ") + id + QStringLiteral(" order by Link.LinkID"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        DiagramLink l;
        l.linkId = Id(*rs, "LinkID");
        l.lineId = Id(*rs, "LineID");
        l.txStationId = Id(*rs, "TxStationID");
        l.rxStationId = Id(*rs, "RxStationID");
        l.knobPlaced = Number(*rs, "KnobLeft", &l.knobLeft) && Number(*rs, "KnobTop", &l.knobTop) && l.knobLeft >= 0;
        // Resets both values, since one of them may have been read before the other turned out to
        // be missing.
        if (!l.knobPlaced)
            l.knobLeft = l.knobTop = -1;
        out.push_back(l);
    }
    return out;
}

std::vector<DiagramRules::LinkRule> ReadLinkRules(db::Connection& connection, const QString& toaSqlKey)
{
    std::vector<DiagramRules::LinkRule> out;
    const qint64 toa = ToaId(toaSqlKey);
    // Without a usable key no query runs. The empty list is not neutral: IsLinkAllowed refuses
    // every link when there are no rules.
    if (toa <= 0)
        return out;
    RecordsetPtr rs =
        connection.Execute(QStringLiteral("select * from StationTypeLink where ToaID = ") + Literal(toa));
    for (; !rs->IsEOF(); rs->MoveNext())
        out.push_back({Text(*rs, "TxStationType"), Text(*rs, "RxStationType")});
    return out;
}

int StationClassLevel(db::Connection& connection, qint64 stationId)
{
    // Equipment is matched by rebuilding its key text, such as 'TxID = 7', so the spacing here
    // must equal that of the stored keys. The last condition covers the fields of the station
    // itself.
    QString sql = QStringLiteral(
        "select max(Fs.Class) from Field_Supp Fs where LogicalRecordSqlKey in (select 'TxID = ' & StnTx.TxID from "
        "Stations Stn inner join StationTransmitter StnTx on Stn.StationID = StnTx.StationID where Stn.StationID = @) "
        "or LogicalRecordSqlKey in (select 'RxID = ' & StnRx.RxID from Stations Stn inner join StationReceiver StnRx "
        "on Stn.StationID = StnRx.StationID where Stn.StationID = @) or LogicalRecordSqlKey in (select 'AntID = ' & "
        "StnAnt.AntID from Stations Stn inner join StationAntenna StnAnt on Stn.StationID = StnAnt.StationID where "
        "Stn.StationID = @) or (TableName = 'Stations' and SqlKey = 'StationID = ' & '@')");
    // Fills all four places at once; the id is a number, so it also fits inside the quotes of the
    // last one.
    sql.replace(u'@', QString::number(stationId));
    RecordsetPtr rs = connection.Execute(sql);
    const Variant v = rs->IsEOF() ? Variant() : rs->Fields(0).Value();
    const int level = IsNull(v) || IsEmpty(v) ? 0 : int(CDbl(v));
    // Null from max, when nothing is classified, has become 0 and is raised to 1; a stored 7 would
    // be lowered to 4.
    return std::clamp(level, 1, 4);
}

int FileLink(std::vector<DiagramLine>& lines, const DiagramLink& link, bool valid, bool* second)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        DiagramLine& l = lines[i];
        if (l.txStationId == link.rxStationId && l.rxStationId == link.txStationId && !l.IsSelf() && l.linkId2 == 0) {
            l.linkId2 = link.linkId;
            l.link2Valid = valid;
            if (second)
                *second = true;
            return int(i);
        }
    }
    // The line keeps the id and direction of its first link; a link joining later runs from
    // rxStationId to txStationId and its own lineId is not stored.
    DiagramLine l;
    l.lineId = link.lineId;
    l.linkId1 = link.linkId;
    l.link1Valid = valid;
    l.txStationId = link.txStationId;
    l.rxStationId = link.rxStationId;
    lines.push_back(l);
    if (second)
        *second = false;
    return int(lines.size() - 1);
}

} // namespace DiagramModel
