// Section 1 of the support certificate: the accepted modes grouped by transmitter station and
// nomenclature into the work table TmpAM, printed with the values that change on continuation
// rows, carried to continuation pages, and closed with the column lines.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QHash>

#include <optional>
#include <vector>

using reportvalue::Blank;
using reportvalue::OpenRows;
using reportvalue::Text;

namespace {

// Null and Empty both become 0, so in this section 0 stands for "no value". A mode without a high
// frequency therefore reads as 0 and is printed as a single frequency, not as a range.
double AcceptedModeNumber(const Variant& v) { return IsNull(v) || IsEmpty(v) ? 0 : CDbl(v); }
// A flag that is Null or Empty counts as not accepted; CBool is not reached for either.
bool AcceptedModeFlag(const Variant& v) { return !(IsNull(v) || IsEmpty(v)) && CBool(v); }

// A column of the modes query by its first name that exists, found as the recordset finds it:
// a name that two tables share answers to the alias of its table ("EmDes.TxEmDesID").
class AcceptedModeColumns {
public:
    explicit AcceptedModeColumns(const RecordsetPtr& rs) : m_rs(rs) {}
    // The order of the names matters: the first one present in the recordset decides, even when
    // its value is Null, and the later ones are then not tried. Values come from the recordset's
    // current row, so one instance serves the whole loop over the modes.
    Variant operator()(std::initializer_list<const char*> names) const
    {
        for (const char* n : names) {
            const int index = m_rs->Fields().IndexOf(QString::fromLatin1(n));
            if (index >= 0)
                return m_rs->Fields(index).Value();
        }
        // When none of the names exists the result is Null, which AcceptedModeNumber and
        // AcceptedModeId turn into 0 and AcceptedModeFlag into false.
        return Null();
    }

private:
    RecordsetPtr m_rs;
};

// One row of TmpAM. The station and nomenclature members are filled on the first row of a group
// and stay blank on the rows that follow; PrintAcceptedModeRows recognises a group by exactly
// that, so filling them on other rows would start a new group in print. The plain members are
// compared, the str members are printed with their classification marker.
struct AcceptedModeRow {
    QString txStation, strTxStation, rxStation, strRxStation;
    qint32 rxStationId = 0, txStationId = 0;
    bool accepted = false;
    QString nomen, strNomen;
    double lowFreq = 0, highFreq = 0;
    QString lowFreqClass, strLowFreq, strHighFreq;
    double power = 0;
    QString powerClass, strPower, powerType;
    QString emDesClass, emDes, strEmDes;
    QString stationClasses;
    double reqModeId = 0;
};

// Blanks and case are ignored, so " m " gives "Mean". Any other type, "Unknown" included, gives an
// empty word.
QString AcceptedModePowerWord(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    return t == u"M" ? QStringLiteral("Mean") : t == u"C" ? QStringLiteral("Carrier") : t == u"P" ? QStringLiteral("Peak") : QString();
}

qint32 AcceptedModeId(const Variant& v) { return IsNull(v) || IsEmpty(v) ? 0 : CLng(v); }


// The recordset must be open for adding on TmpAM, and the names set here must match the columns of
// the create statement in BuildAcceptedModeTable. The transaction belongs to the caller, which
// rolls back if a row throws.
void WriteAcceptedModeRows(const RecordsetPtr& am, const std::vector<AcceptedModeRow>& rows)
{
    for (const AcceptedModeRow& r : rows) {
        am->AddNew();
        auto set = [&](const char* name, const QVariant& v) { am->Fields(QLatin1String(name)).SetValue(v); };
        set("TmpTxStation", r.txStation);
        set("strTmpTxStation", r.strTxStation);
        set("TmpRxStation", r.rxStation);
        set("TmpRxStationID", r.rxStationId);
        set("strTmpRxStation", r.strRxStation);
        set("TmpAccepted", r.accepted);
        set("TmpTxStationID", r.txStationId);
        set("TmpNomen", r.nomen);
        set("strTmpNomen", r.strNomen);
        set("TmpLowFreq", r.lowFreq);
        set("TmpHighFreq", r.highFreq);
        set("TmpLowFreqClass", r.lowFreqClass);
        set("strTmpLowFreq", r.strLowFreq);
        set("strTmpHighFreq", r.strHighFreq);
        set("TmpPower", r.power);
        set("TmpPowerClass", r.powerClass);
        set("strTmpPower", r.strPower);
        set("TmpPowerType", r.powerType);
        set("TmpEmDesClass", r.emDesClass);
        set("TmpEmDes", r.emDes);
        set("strTmpEmDes", r.strEmDes);
        set("TmpStationClasses", r.stationClasses);
        set("TmpReqModeID", r.reqModeId);
        am->Update();
    }
}

} // namespace

// Appends to list the codes of additions that it lacks, comparing trimmed and without case.
// "FX,MO" with "mo, FB" gives "FX,MO, FB" and true: an added code keeps its own spacing. Returns
// true only if something was added; otherwise result is list unchanged.
bool frmPrinter::MergeCommaLists(const QString& list, const QString& additions, QString& result)
{
    QStringList elements = list.split(u',');
    bool added = false;
    for (const QString& a : additions.split(u',')) {
        const QString code = a.trimmed();
        // The search runs over the growing list, so a code that occurs twice in additions is added
        // once.
        const bool present = std::any_of(elements.begin(), elements.end(), [&](const QString& e) {
            return e.trimmed().compare(code, Qt::CaseInsensitive) == 0;
        });
        if (!present) {
            elements << a;
            added = true;
        }
    }
    if (!added) {
        result = list;
        return false;
    }
    result = elements.join(u',');
    return true;
}

// Reads the lists for this one station. A station without accepted modes has no entry, and value()
// then gives an empty string.
QString frmPrinter::GetAcceptedStationClasses(qint32 certificationId, qint32 txStationId)
{
    return AcceptedStationClassLists(certificationId, txStationId).value(txStationId);
}

// Gives, by transmitter station ID, the station class codes of the accepted modes joined with ",
// ". A txStationId of 0 means every transmitter station of the certification. The codes stand in
// the order in which the sorted query first meets them.
QHash<qint32, QString> frmPrinter::AcceptedStationClassLists(qint32 certificationId, qint32 txStationId)
{
    // Receiver, power and emission tables are left joined, so a mode that lacks them still
    // contributes its classes. Link.TxStationId gets an alias of its own because the loop below
    // looks it up by that name.
    RecordsetPtr rows = OpenRows(
        QStringLiteral(
            "SELECT Link.LinkID, Link.TxStationId AS AcceptedTxStationID, Mode.RadioService FROM (((((((((((((((Certification AS Cert INNER JOIN Stations AS "
            "TxStn ON Cert.CertificationID = TxStn.CertificationID) INNER JOIN Links AS Link ON TxStn.StationID = "
            "Link.TxStationID) LEFT JOIN Stations AS RxStn ON Link.RxStationID = RxStn.StationID) INNER JOIN "
            "Couplings AS Coupling ON Link.LinkID = Coupling.LinkID) INNER JOIN StationTransmitter AS StnTx ON "
            "Coupling.TransmitterID = StnTx.StationTransmitterID) INNER JOIN Transmitter AS Tx ON StnTx.TxID = "
            "Tx.TxID) INNER JOIN StationAntenna AS StnTxAnt ON Coupling.TxAntennaID = StnTxAnt.StationAntennaID) "
            "INNER JOIN Antenna AS TxAnt ON StnTxAnt.AntID = TxAnt.AntID) INNER JOIN LinkEquipments AS LinkEquip ON "
            "Coupling.CouplingID = LinkEquip.CouplingID) LEFT JOIN StationReceiver AS StnRx ON LinkEquip.ReceiverID "
            "= StnRx.StationReceiverID) LEFT JOIN Receiver AS Rx ON StnRx.RxID = Rx.RxID) LEFT JOIN StationAntenna "
            "AS StnRxAnt ON LinkEquip.RxAntennaID = StnRxAnt.StationAntennaID) LEFT JOIN Antenna AS RxAnt ON "
            "StnRxAnt.AntID = RxAnt.AntID) INNER JOIN RequestedModes AS Mode ON LinkEquip.LinkEqID = Mode.LinkEqID) "
            "LEFT JOIN TXPower AS Power ON Mode.PowerID = Power.PowerID) LEFT JOIN TXEmDes AS EmDes ON "
            "Mode.TxEmDesID = EmDes.TxEmDesID Where Cert.CertificationID = ") +
            QString::number(certificationId) +
            (txStationId != 0 ? QStringLiteral(" and Link.TxStationId = ") + QString::number(txStationId) : QString()) +
            QStringLiteral(" and Mode.Accepted = True ORDER BY TxStn.Name, RxStn.Name, Tx.TxNomenclature, "
                           "TxAnt.AntNomenclature, Rx.RxNomenclature, RxAnt.AntNomenclature, Mode.LowFreq, "
                           "Mode.HighFreq, Mode.ReqModeID"),
        m_connection, db::adLockReadOnly);
    // Many modes share a link and a radio service: each list is read once.
    QHash<QString, QString> linkLists;
    QHash<qint32, QStringList> codes;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const qint32 linkId = AcceptedModeId(rows->Fields(QStringLiteral("LinkID")).Value());
        const QString service = Text(rows->Fields(QStringLiteral("RadioService")).Value());
        // The separator keeps the two parts apart: without it link 1 with service "2A" and link 12
        // with service "A" would share the key "12A".
        const QString linkKey = QString::number(linkId) + u'\x1f' + service;
        // The iterator is used up within this pass, before the next insert can rehash the table
        // and invalidate it.
        auto list = linkLists.constFind(linkKey);
        if (list == linkLists.constEnd())
            list = linkLists.insert(
                linkKey, modKavloUtilities::GetStationClassesGivenLinkIDAndRadioService(linkId, service, m_connection));
        // operator[] creates an empty list the first time a station appears. The reference holds
        // for the inner loop because nothing else is inserted into codes meanwhile.
        QStringList& station = codes[AcceptedModeId(rows->Fields(QStringLiteral("AcceptedTxStationID")).Value())];
        // Whole codes: a code inside an earlier code is a code of its own.
        for (const QString& c : list->split(u',', Qt::SkipEmptyParts))
            if (!station.contains(c.trimmed(), Qt::CaseInsensitive))
                station << c.trimmed();
    }
    modAdoUtilities::ReleaseRecordset(rows);
    QHash<qint32, QString> lists;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        lists.insert(it.key(), it.value().join(QStringLiteral(", ")));
    return lists;
}

// Turns each mode into an AcceptedModeRow, merges the station classes of a group into its first
// row, stores the rows in TmpAM and prints them from there. Groups are runs of neighbouring rows,
// so modes must arrive sorted by transmitter station and nomenclature; a station that came back
// later would be printed as a second group.
void frmPrinter::BuildAcceptedModeTable(qint32 /*x*/, qint32 y, const QString& kind, int& classIndex,
                                        RecordsetPtr& modes, qint32 certificationId)
{
    // Returning here also guarantees at least one row further down, which MoveFirst on the work
    // table relies on.
    if (!modes || modes->RecordCount() <= 0)
        return;
    modes->MoveFirst();
    const AcceptedModeColumns col(modes);
    std::vector<AcceptedModeRow> rows;
    // An index and not a pointer, because push_back may move the rows in memory.
    size_t groupRow = 0;
    QString groupStation, groupNomen, groupClasses;
    // For the letter "U" this gives "(U) ", four characters. The left(4) and mid(4) calls here and
    // in the printing methods depend on that length.
    auto marker = [](int level) { return QStringLiteral("(") + ClassLetter(level) + QStringLiteral(") "); };
    // Each station's name, link's and power's lists are read once: groups and modes share them.
    QHash<QString, QString> stationTexts, linkClassLists, radioLinkLists;
    // Takes the station's name as FormatField2 formats it. A station that is not found yields an
    // empty text, and that result is remembered as well.
    auto stationText = [&](const Variant& stationId) {
        const QString known = modAdoUtilities::SqlLiteral(stationId);
        if (stationTexts.contains(known))
            return stationTexts.value(known);
        RecordsetPtr st = OpenRows(QStringLiteral("select * from Stations where [StationID] = ") +
                                       modAdoUtilities::SqlLiteral(stationId),
                                   m_connection, db::adLockReadOnly);
        QString text;
        if (!st->IsEOF())
            text = CStr(FormatField2(QStringLiteral("Stations"), QStringLiteral("Name"),
                                     m_dd->MakeSqlKey(QStringLiteral("Stations"), st), st));
        modAdoUtilities::ReleaseRecordset(st);
        stationTexts.insert(known, text);
        return text;
    };
    for (; !modes->IsEOF(); modes->MoveNext()) {
        // The formatter gets the mode's key along with the recordset; the key is built once per
        // mode and shared by the frequency and power fields.
        const QString modeKey = m_dd->MakeSqlKey(QStringLiteral("RequestedModes"), modes);
        auto formatted = [&](const char* field) {
            return CStr(FormatField2(QStringLiteral("RequestedModes"), QLatin1String(field), modeKey, modes));
        };
        const qint32 linkId = AcceptedModeId(col({"LinkID", "Link.LinkID"}));
        const QString service = Text(col({"Mode.RadioService", "RadioService"}));
        const QString linkKey = QString::number(linkId) + u'\x1f' + service;
        if (!radioLinkLists.contains(linkKey))
            radioLinkLists.insert(
                linkKey, modKavloUtilities::GetStationClassesGivenLinkIDAndRadioService(linkId, service, m_connection));
        const QString linkClasses = radioLinkLists.value(linkKey);
        const QString txName = Text(col({"TxStn.Name", "Name"}));
        const QString nomen = Text(col({"TxNomenclature", "Tx.TxNomenclature"}));
        // The group texts begin with four characters of marker or padding, so mid(4) leaves the
        // bare name: "(U) Alpha" and "    Alpha" both compare as "Alpha". The empty test makes the
        // first mode open a group whatever its names are.
        const bool newGroup = rows.empty() || txName.compare(groupStation.mid(4), Qt::CaseInsensitive) != 0 ||
                              nomen.compare(groupNomen.mid(4), Qt::CaseInsensitive) != 0;
        AcceptedModeRow r;
        r.reqModeId = AcceptedModeNumber(col({"Mode.ReqModeID", "ReqModeID"}));
        r.accepted = AcceptedModeFlag(col({"Mode.Accepted", "Accepted"}));
        // Frequencies: the higher of the frequency row's class and the formatter's own marker.
        {
            const int freqClass = m_dd->GetCachedTxFreqClassification(
                QStringLiteral("TxFreqID = ") + QString::number(AcceptedModeId(col({"Mode.TxFreqID", "TxFreqID"}))));
            QString low = formatted("AcceptedLowFreq");
            int level = freqClass;
            // A marker from the formatter is taken off after its class has been weighed in, since
            // marker(level) puts one back. "(S) 225" becomes "225" and is stored with a single
            // marker of the higher class; without the cut it would carry two.
            if (low.size() >= 4 && low.at(0) == u'(' && low.at(2) == u')') {
                level = std::max(level, ClassIndex(low.mid(1, 1)));
                low = low.mid(4);
            }
            r.lowFreq = AcceptedModeNumber(col({"AcceptedLowFreq"}));
            r.lowFreqClass = ClassLetter(level);
            r.strLowFreq = marker(level) + low;
            const Variant high = col({"AcceptedHighFreq"});
            // Without a high frequency above 0 both highFreq and its text keep their defaults, and
            // the printing treats the mode as a single frequency.
            if (!IsNull(high) && CDbl(high) > 0) {
                r.highFreq = CDbl(high);
                r.strHighFreq = formatted("AcceptedHighFreq");
            }
        }
        // Emission designator.
        {
            const qint32 emDesId = AcceptedModeId(col({"Mode.TxEmDesID", "TxEmDesID"}));
            // An ID of 0 means the mode names no emission designator. Only the printed text then
            // says "Unknown"; emDes stays empty, so neighbouring modes without one compare as
            // equal.
            if (emDesId != 0) {
                const int level = m_dd->GetCachedItemClassification(
                    QStringLiteral("TxEmDes"),
                    QStringLiteral("TxEmDesID = ") + QString::number(AcceptedModeId(col({"EmDes.TxEmDesID"}))),
                    QStringLiteral("EmDes"));
                r.emDes = Text(col({"EmDes"}));
                r.emDesClass = ClassLetter(level);
                r.strEmDes = marker(level) + r.emDes;
            } else {
                r.strEmDes = QStringLiteral("Unknown");
            }
        }
        // Power.
        {
            const qint32 powerId = AcceptedModeId(col({"Mode.PowerID", "PowerID"}));
            if (powerId != 0) {
                const int level = m_dd->GetCachedItemClassification(
                    QStringLiteral("TxPower"), QStringLiteral("PowerID = ") + QString::number(powerId),
                    QStringLiteral("Power"));
                QString p = formatted("AcceptedPower");
                int l = level;
                // As with the frequency, the formatter's marker is folded into the class and cut
                // off, so that strPower begins with exactly one.
                if (p.size() >= 4 && p.at(0) == u'(' && p.at(2) == u')') {
                    l = std::max(l, ClassIndex(p.mid(1, 1)));
                    p = p.mid(4);
                }
                r.power = AcceptedModeNumber(col({"AcceptedPower"}));
                r.powerClass = ClassLetter(l);
                r.strPower = marker(l) + p;
                // The query joins the mode's power row.
                r.powerType = Text(col({"Power.PowerType", "PowerType"}));
            } else {
                // The printing tests the power type for this word, not strPower, which stays empty
                // here.
                r.powerType = QStringLiteral("Unknown");
            }
        }
        {
            // This list is remembered by link alone, whereas linkClasses above also depends on the
            // radio service.
            const QString link = QString::number(linkId);
            if (!linkClassLists.contains(link))
                linkClassLists.insert(link, GetLinkStationClasses(modes));
            r.stationClasses = linkClassLists.value(link);
        }
        // Only the first row of a group receives station and nomenclature. Later rows leave them
        // blank and contribute just their classes to the group.
        if (newGroup) {
            r.txStation = txName;
            r.txStationId = AcceptedModeId(col({"TxStn.StationID"}));
            r.strTxStation = stationText(col({"TxStn.StationID"}));
            r.rxStation = Text(col({"RxStn.Name"}));
            r.rxStationId = AcceptedModeId(col({"RxStn.StationID"}));
            r.strRxStation = stationText(col({"RxStn.StationID"}));
            r.nomen = nomen;
            const int nomenLevel = m_dd->GetCachedItemClassification(
                QStringLiteral("Transmitter"),
                QStringLiteral("TXID = ") + QString::number(AcceptedModeId(col({"TxID", "Tx.TxID"}))),
                QStringLiteral("TxNomenclature"));
            r.strNomen = marker(nomenLevel) + nomen;
            // Both texts begin with a marker, also when the station's name carries none.
            groupStation = r.strTxStation.trimmed();
            // Four blanks take the place of a missing marker; otherwise mid(4) in the group test
            // would cut into the name and each mode of the station would open a new group.
            if (!(groupStation.size() >= 4 && groupStation.at(0) == u'(' && groupStation.at(2) == u')'))
                groupStation = QStringLiteral("    ") + groupStation;
            groupNomen = r.strNomen.trimmed();
            groupClasses = r.stationClasses;
            // The row is pushed at the end of this pass, so the present size is the index it will
            // get.
            groupRow = rows.size();
        } else {
            QString merged;
            // The group's first row was stored in an earlier pass and is updated there. The
            // current row keeps its own link's list, which a continuation page prints if it begins
            // with this row.
            if (MergeCommaLists(groupClasses.trimmed(), linkClasses, merged)) {
                groupClasses = merged;
                rows[groupRow].stationClasses = merged;
            }
        }
        rows.push_back(std::move(r));
    }
    LoadItemInfoForTable(QStringLiteral("Certification"));

    // The rows go through the work table, read back in the order written.
    reportvalue::WorkTable table(QStringLiteral("TmpAM"), m_connection);
    // The class list is MEMO because merging can make it outgrow a TEXT column. The other text
    // columns have fixed widths that the values written must fit, the class letters a single
    // character.
    m_connection->Execute(QStringLiteral(
        "create table TmpAM (TmpTxStation TEXT(70), strTmpTxStation TEXT(80), TmpRxStation TEXT (70),  "
        "TmpRxStationID LONG,  strTmpRxStation TEXT (80), TmpAccepted YESNO, TmpTxStationID LONG, TmpNomen TEXT(40), "
        "strTmpNomen TEXT(50), TmpLowFreq DOUBLE, TmpHighFreq DOUBLE, TmpLowFreqClass TEXT(1), strTmpLowFreq TEXT(60),  "
        "strTmpHighFreq TEXT(60), TmpPower DOUBLE, TmpPowerClass TEXT(1), strTmpPower TEXT(40), TmpPowerType TEXT(12),  "
        "TmpEmDesClass TEXT(1), TmpEmDes TEXT(12), strTmpEmDes TEXT(20), TmpStationClasses MEMO, TmpStationLocs MEMO, "
        "TmpReqModeID DOUBLE,StationClass TEXT(70))"));
    RecordsetPtr am = modAdoUtilities::NewRecordset();
    // A keyset cursor with optimistic locking allows AddNew and Update, and the same recordset is
    // then moved back to the start for printing.
    am->Open(QStringLiteral("TmpAM"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    // Thousands of rows: one transaction stores them at once.
    m_connection->BeginTrans();
    try {
        WriteAcceptedModeRows(am, rows);
    } catch (...) {
        // A failed row undoes the whole batch, and the exception goes on to the caller, so a
        // partly filled table is not printed.
        m_connection->RollbackTrans();
        throw;
    }
    m_connection->CommitTrans();
    am->MoveFirst();
    PrintAcceptedModeRows(am, y, kind, classIndex, certificationId);
    modAdoUtilities::ReleaseRecordset(am);
}

// Each column keeps its own lowest position in a SaveMax member, and SaveMaxY keeps the lowest of
// the page. A group row prints its columns from a common top; a following row prints only the
// values that differ from those last printed, each below its own column. When room runs out,
// ContinueAcceptedModeTable opens a page and repeats the heading.
void frmPrinter::PrintAcceptedModeRows(const RecordsetPtr& am, qint32 startY, const QString& kind, int& classIndex,
                                       qint32 certificationId)
{
    print::PrintDoc& d = m_doc;
    d.SetFontSize(9);
    d.SetFontBold(false);
    qint32 y = startY;
    d.SetCurrentY(y);
    bool first = true;
    // The values last printed in the frequency, power and emission columns. They must be updated
    // wherever a row is printed, also after a page change, or a repeated value would be printed
    // again or a change missed.
    double prevLow = 0, prevPower = 0;
    QString prevEmDes, prevPowerType, groupNomen, groupStation;
    auto f = [&](const char* name) { return am->Fields(QLatin1String(name)).Value(); };
    auto s = [&](const char* name) { return Text(f(name)); };
    auto raise = [](qint32& max, qint32 value) { max = std::max(max, value); };
    // Lines of 200 units left above 12000, less two in reserve, halves rounded to even. At 10000
    // that is 2000 / 200 - 2 = 8 lines; at 11300 it is 1.5, rounded to 2.
    auto spare = [](qint32 at) { return int(RoundHalfEven((12000 - at) / 200.0 - 2)); };
    // Callers read CurrentX and CurrentY afterwards to go on behind the text or to note how low
    // the column reaches.
    auto at = [&](double x, double yy, const QString& t) {
        d.SetCurrentX(x);
        d.SetCurrentY(yy);
        d.PrintText(t);
    };
    // Works on a copy of the position, so the caller's value changes only if it assigns the
    // returned one, which is where the next text goes.
    auto wrap = [&](double x, qint32 yy, const QString& t, int width, const QString& k) {
        qint32 wy = yy;
        return qint32(PrintWrappedText(qint32(x), wy, t, width, k, classIndex));
    };
    // While CountingLines is set, PrintWrappedText returns a number of lines instead of a
    // position. The flag must be cleared again before anything is to be printed.
    auto count = [&](const QString& t, int width) {
        CountingLines = true;
        qint32 cy = qint32(d.CurrentY());
        const int n = t.isEmpty() ? 0 : int(PrintWrappedText(465, cy, t, width, kind, classIndex));
        CountingLines = false;
        return n;
    };
    // The new page repeats the values of the recordset's current row, so this has to run before
    // MoveNext, and the row must not be printed again by the caller. The position is set to 3500,
    // where the continued rows begin.
    auto carry = [&](const QString& nomen, const QString& station) {
        NewPage = true;
        ContinueAcceptedModeTable(am, y, nomen, station, classIndex);
        y = 3500;
    };
    // Every station's accepted classes, read at the first group.
    std::optional<QHash<qint32, QString>> stationClasses;
    for (; !am->IsEOF(); am->MoveNext()) {
        const bool group = !s("TmpNomen").isEmpty() || !s("TmpTxStation").isEmpty();
        if (group) {
            // Remembered for the rows that follow, whose own texts are blank but whose
            // continuation page needs the heading.
            if (!s("strTmpNomen").trimmed().isEmpty()) {
                groupNomen = s("strTmpNomen").trimmed();
                groupStation = s("strTmpTxStation").trimmed();
            }
            if (!first)
                y = SaveMaxY;
            const int h = count(s("strTmpTxStation").trimmed().mid(4), 55);
            const int l = count(s("strTmpNomen").trimmed().mid(4), 55);
            const int o = count(s("TmpStationClasses").replace(u',', QStringLiteral(", ")).trimmed(), 50);
            y = first ? y - 100 : SaveMaxY + 200;
            raise(SaveMaxY, y);
            // Nomenclature and station stand below each other in one column, so their lines add
            // up; the classes have a column to themselves. At 11000 there are 3 lines spare: 2 + 1
            // lines fit, 2 + 2 go to a new page.
            if (spare(y) < h + l || spare(y) < o) {
                carry(groupNomen, groupStation);
            } else {
                if (!first) {
                    // SaveMaxY already includes the 200 units added above. If the last group ended
                    // at 5000, the line is drawn at 5250 and the text starts at 5300.
                    y = SaveMaxY + 50;
                    d.DrawLine(BorderLeft, y, BorderRight, y);
                    y += 50;
                }
                // The common top of the group's columns. It is kept apart because y moves down as
                // the texts wrap.
                const qint32 r = y;
                const QString nomenText = s("strTmpNomen").trimmed();
                at(465, r, nomenText.left(4));
                // With HideStations set the marker is still printed and only the name is left out.
                y = wrap(d.CurrentX(), r, HideStations ? QString() : nomenText.mid(4).trimmed(), 35, QStringLiteral("Cert"));
                const QString stationText = s("strTmpTxStation").trimmed();
                at(465, y, stationText.left(4));
                y = wrap(d.CurrentX(), y, HideStations ? QString() : stationText.mid(4).trimmed(), 35, QStringLiteral("Cert"));
                SaveMaxStnY = y;
                raise(SaveMaxY, y);
                if (!stationClasses)
                    stationClasses = AcceptedStationClassLists(certificationId, 0);
                // The classes come from the accepted modes of the whole station, not from
                // TmpStationClasses, which serves the height estimate and the continuation pages.
                const QString classes = stationClasses->value(AcceptedModeId(f("TmpTxStationID")));
                at(LineSC + 50, r, QStringLiteral("(U) ") + classes.left(4));
                SaveMaxSCY = wrap(d.CurrentX(), r, classes.mid(4),
                                  WrapWidthToEdge(classes.mid(4), d.CurrentX(), 40, BorderRight - 60), QStringLiteral("Cert"));
                raise(SaveMaxY, SaveMaxSCY);
                d.SetCurrentY(r);
                const QString low = s("strTmpLowFreq");
                if (AcceptedModeNumber(f("TmpHighFreq")) != 0) {
                    const qsizetype blank = low.indexOf(u' ');
                    // For a range only the marker and the number of the low text are kept: "(U)
                    // 225 M" splits at the first blank into "(U) " and "225 M" and prints as "(U)
                    // 225 - ". The high frequency follows on the next line, indented.
                    const QString mark = low.left(blank + 1);
                    const QString rest = low.mid(blank + 1);
                    at(LineFreq + 50, r, mark + rest.section(u' ', 0, 0) + QStringLiteral(" - "));
                    qint32 fy = r;
                    AdvanceLine(fy, QStringLiteral("CertAM"), classIndex);
                    at(LineFreq + 365, fy, s("strTmpHighFreq"));
                } else {
                    at(LineFreq + 50, r, low);
                }
                SaveMaxFreqY = qint32(d.CurrentY());
                raise(SaveMaxY, SaveMaxFreqY);
                if (!IsNull(f("strTmpEmDes")))
                    at(LineED + 50, r, s("strTmpEmDes"));
                SaveMaxEDY = qint32(d.CurrentY());
                raise(SaveMaxY, SaveMaxEDY);
                if (s("TmpPowerType").compare(u"Unknown", Qt::CaseInsensitive) == 0) {
                    at(LinePower + 50, r, QStringLiteral("Unknown"));
                } else {
                    // The power stays in its column: set smaller, wrapped there when even that is
                    // too long.
                    // The table's size stays: 9 points, 8 from the first continuation page on.
                    const QString power = s("strTmpPower");
                    const double size = d.FontSize();
                    d.SetFontSize(SizeToFit(power.trimmed(), size, LineSC - 60 - (LinePower + 50)));
                    at(LinePower + 50, r, power.left(4));
                    y = wrap(d.CurrentX(), r, power, WrapWidthToEdge(power, d.CurrentX(), 45, LineSC - 60),
                             QStringLiteral("Cert"));
                    // The size set for a long power would otherwise carry over to the texts
                    // printed after it.
                    d.SetFontSize(size);
                    at(LinePower + 350, y, AcceptedModePowerWord(s("TmpPowerType")));
                }
                SaveMaxPowerY = qint32(d.CurrentY());
                // The next frequency must start below this power, so the frequency column's bottom
                // is lowered to match.
                raise(SaveMaxFreqY, SaveMaxPowerY);
                raise(SaveMaxY, SaveMaxPowerY);
            }
            // Recorded for both branches, since a carried group has had the same values printed by
            // the continuation page.
            prevLow = AcceptedModeNumber(f("TmpLowFreq"));
            prevEmDes = s("TmpEmDes");
            prevPower = AcceptedModeNumber(f("TmpPower"));
            // A following row needs two spare lines. At 11400 there is 3 - 2 = 1, so it moves to a
            // new page, which prints all its values whether they changed or not.
            prevPowerType = s("TmpPowerType");
        } else if (spare(y) < 2) {
            carry(groupNomen, groupStation);
            prevEmDes = s("TmpEmDes");
            prevPower = AcceptedModeNumber(f("TmpPower"));
            prevLow = AcceptedModeNumber(f("TmpLowFreq"));
            prevPowerType = s("TmpPowerType");
        } else {
            const double low = AcceptedModeNumber(f("TmpLowFreq"));
            const double power = AcceptedModeNumber(f("TmpPower"));
            const QString powerType = s("TmpPowerType");
            bool freqPrinted = false;
            qint32 r = 0;
            if (low != 0 && low != prevLow) {
                // Emission and power already printed belong to the previous frequency, so the new
                // one starts below the lowest of the three columns.
                SaveMaxFreqY = MaxOfThree(SaveMaxFreqY, SaveMaxEDY, SaveMaxPowerY);
                r = SaveMaxFreqY + 250;
                d.DrawLine(LineFreq, r, LineED, r);
                y = r + 50;
                const QString lowText = s("strTmpLowFreq");
                if (AcceptedModeNumber(f("TmpHighFreq")) != 0) {
                    const qsizetype blank = lowText.indexOf(u' ');
                    at(LineFreq + 50, y, lowText.left(blank + 1) + lowText.mid(blank + 1).section(u' ', 0, 0) +
                                             QStringLiteral(" - "));
                    AdvanceLine(y, QStringLiteral("CertAM"), classIndex);
                    at(LineFreq + 365, y, s("strTmpHighFreq"));
                } else {
                    at(LineFreq + 50, y, lowText);
                }
                SaveMaxFreqY = qint32(d.CurrentY());
                raise(SaveMaxY, SaveMaxFreqY);
                prevLow = low;
                // Tells the emission and power columns to start at r, level with the new
                // frequency's line.
                freqPrinted = true;
            }
            const bool powerChanged = power != prevPower || powerType != prevPowerType;
            if (s("TmpEmDes").compare(prevEmDes, Qt::CaseInsensitive) != 0) {
                // Without a new frequency, emission and power that change together are kept level
                // if power reaches lower. With the emission at 5000 and the power at 5200, both
                // lines are drawn at 5400.
                if (freqPrinted)
                    y = r;
                else if (powerChanged && SaveMaxEDY < SaveMaxPowerY)
                    y = SaveMaxPowerY + 200;
                else
                    y = SaveMaxEDY + 200;
                d.DrawLine(LineED, y, LinePower, y);
                y += 50;
                at(LineED + 50, y, s("strTmpEmDes"));
                prevEmDes = s("TmpEmDes");
                SaveMaxEDY = y;
                // Keeps a later frequency from starting beside this designator.
                raise(SaveMaxFreqY, y);
                raise(SaveMaxY, y);
            }
            if (powerChanged) {
                // With the power column ending at 5200 the line is drawn at 5400, the power at
                // 5450 and its type at 5650, which becomes the column's new bottom.
                y = freqPrinted ? r : SaveMaxPowerY + 200;
                d.DrawLine(LinePower, y, LineSC, y);
                y += 50;
                if (powerType.compare(u"Unknown", Qt::CaseInsensitive) == 0) {
                    at(LinePower + 50, y, QStringLiteral("Unknown"));
                } else {
                    PrintFitted(LinePower + 50, y, s("strTmpPower"), LineSC);
                    y += 200;
                    at(LinePower + 350, y, AcceptedModePowerWord(powerType));
                }
                raise(SaveMaxFreqY, y);
                prevPower = power;
                prevPowerType = powerType;
                SaveMaxPowerY = y;
                raise(SaveMaxY, y);
            }
        }
        raise(SaveMaxY, y);
        NewPage = false;
        first = false;
    }
    // The column lines run from just below the lowest text up to 3025, so they can be drawn only
    // once the last row has settled SaveMaxY.
    y = SaveMaxY + 300;
    // A column position of 0 names no column on this page.
    for (qint32 x : {LineTXNomen, LineFreq, LineED, LinePower, LineSC, LineSL})
        if (x > 0)
            d.DrawLine(x, y, x, 3025);
    // Leaves the document below the table for whatever is printed next.
    d.SetCurrentY(y);
}

// Closes the current page, opens the next and prints the group's heading with all values of the
// given row. It does not move the recordset. The caller has to remember the row's values as
// printed and go on at 3500.
void frmPrinter::ContinueAcceptedModeTable(const RecordsetPtr& row, qint32 /*y*/, const QString& nomenclature,
                                           const QString& station, int& classIndex)
{
    print::PrintDoc& d = m_doc;
    // The continuation note and the footer belong to the page being left, so they come before the
    // page number is raised and NewPage is called.
    PrintContinuedNote(SaveMaxY);
    PrintFooter(QStringLiteral("Cert"), QString(), classIndex, false);
    ++PageNumber;
    d.NewPage();
    DrawPageBorder();
    PrintCossHeader(classIndex, 1, 1, 1);
    // This size stays for the rest of the table; the power column reads it back as its starting
    // size.
    d.SetFontSize(8);
    d.SetFontBold(false);
    // Positions from the old page would push the first changed values far down the new one, so all
    // columns restart at the top of the rows.
    SaveMaxY = SaveMaxStnY = SaveMaxFreqY = SaveMaxEDY = SaveMaxPowerY = SaveMaxSCY = 3500;
    NewPage = true;
    auto s = [&](const char* name) { return Text(row->Fields(QLatin1String(name)).Value()); };
    auto at = [&](double x, double yy, const QString& t) {
        d.SetCurrentX(x);
        d.SetCurrentY(yy);
        d.PrintText(t);
    };
    const QString am = QStringLiteral("CertAM");
    at(550, 3500, nomenclature.left(4));
    qint32 y = 3500;
    PrintWrappedText(qint32(d.CurrentX()), y, HideStations ? QString() : nomenclature.trimmed(), 55, am, classIndex);
    AdvanceLine(y, am, classIndex);
    at(550, y, station.left(4));
    PrintWrappedText(qint32(d.CurrentX()), y, HideStations ? QString() : station.trimmed(), 55, am, classIndex);
    // The station stands one line below the nomenclature, so its position is the lower of the two
    // and counts for the column.
    SaveMaxStnY = y;
    SaveMaxY = std::max(SaveMaxY, y);
    if (AcceptedModeNumber(row->Fields(QStringLiteral("TmpHighFreq")).Value()) > 0) {
        at(LineFreq + 50, 3500, s("strTmpLowFreq") + QStringLiteral(" -"));
        at(LineFreq + 365, 3700, s("strTmpHighFreq"));
    } else {
        at(LineFreq + 50, 3500, s("strTmpLowFreq"));
    }
    SaveMaxFreqY = qint32(d.CurrentY());
    SaveMaxY = std::max(SaveMaxY, SaveMaxFreqY);
    at(LineED + 50, 3500, s("strTmpEmDes"));
    // The designator takes a single line, so the column's bottom is its own top, as for
    // designators printed on following rows.
    SaveMaxEDY = 3500;
    if (s("TmpPowerType").compare(u"Unknown", Qt::CaseInsensitive) != 0) {
        PrintFitted(LinePower + 50, 3500, s("strTmpPower"), LineSC);
        at(LinePower + 325, 3700, AcceptedModePowerWord(s("TmpPowerType")));
    } else {
        at(LinePower + 50, 3500, QStringLiteral("Unknown"));
    }
    SaveMaxPowerY = qint32(d.CurrentY());
    SaveMaxY = std::max(SaveMaxY, SaveMaxPowerY);
    qint32 sy = 3500;
    // The classes are the row's own: the merged list if the row opens a group, otherwise those of
    // its link.
    PrintWrappedText(LineSC + 50, sy, s("TmpStationClasses").replace(u',', QStringLiteral(", ")).trimmed(), 40, am,
                     classIndex);
    SaveMaxSCY = sy;
    // The caller places the next line from SaveMaxY, so a long class list has to count towards it
    // too.
    SaveMaxY = std::max(SaveMaxY, SaveMaxSCY);
}
