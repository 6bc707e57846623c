/*
 * Loads the requested modes of one certification into grid rows, sorts them, words their power and
 * frequencies in the user's units and checks values typed over them. LoadApprovalModes notes which
 * classification levels the cells need while it reads the modes, then fetches them in batches and
 * writes them back by row index. It leaves the texts of Power, Low Freq and High Freq empty, so
 * FillShownValues has to run before those cells are shown or sorted by. Accepted and requested
 * values stay in watts and hertz; units matter where text is made or read.
 */
#include "approval/ApprovalModes.h"

#include "certification/LinkModes.h"
#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsConvert.h"
#include "controls/frmUnitsConverter.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace col = ApprovalColumns;

namespace {

// The inner joins leave out a link without a coupling or link equipment. The outer joins keep a
// mode whose receiving station, receiver, power or emission is absent, with Null in those fields.
// certCondition is placed in the text as it stands and must use the alias Cert. LinkID leads the
// order so that a link's modes arrive together, which the reuse of station classes in
// LoadApprovalModes relies on.
QString ApprovalModesSql(const QString& certCondition)
{
    return QStringLiteral(
               "select Mode.LowFreq, Mode.HighFreq, Pwr.Power, Pwr.PowerType, Mode.AcceptedLowFreq, "
               "Mode.AcceptedHighFreq, Mode.AcceptedPower, Mode.Accepted, Mode.ReqModeID, Mode.RadioService, "
               "Mode.InBand, Mode.PrimarySecondary, Mode.JustificationForOutOfBand, Link.LinkID, EmDes.EmDes, "
               "EmDes.NecessaryBW, Tx.TxNomenclature, Rx.RxNomenclature, Rx.RxID, TxStn.StationID as TxStationID, "
               "RxStn.StationID as RxStationID, TxStn.Name as TxStationName, RxStn.Name as RxStationName, Tx.TxID, "
               "Pwr.PowerID, Mode.TxFreqID, Mode.TxEmDesID, TxAnt.AntID as TxAntID, "
               "TxAnt.AntNomenclature as TxAntNomenclature, RxAnt.AntID as RxAntID, "
               "RxAnt.AntNomenclature as RxAntNomenclature "
               "from Certification Cert inner join Stations TxStn on Cert.CertificationID = TxStn.CertificationID "
               "inner join Links Link on TxStn.StationID = Link.TxStationID "
               "left outer join Stations RxStn on Link.RxStationID = RxStn.StationID "
               "inner join Couplings on Link.LinkID = Couplings.LinkID "
               "inner join StationTransmitter on Couplings.TransmitterID = StationTransmitter.StationTransmitterID "
               "inner join Transmitter Tx on StationTransmitter.TxID = Tx.TxID "
               "inner join StationAntenna TxSA on Couplings.TxAntennaID = TxSA.StationAntennaID "
               "inner join Antenna TxAnt on TxSA.AntID = TxAnt.AntID "
               "inner join LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID "
               "left outer join StationReceiver SR on LinkEquipments.ReceiverID = SR.StationReceiverID "
               "left outer join Receiver Rx on SR.RxID = Rx.RxID "
               "left outer join StationAntenna RxSA on LinkEquipments.RxAntennaID = RxSA.StationAntennaID "
               "left outer join Antenna RxAnt on RxSA.AntID = RxAnt.AntID "
               "inner join RequestedModes Mode on LinkEquipments.LinkEqID = Mode.LinkEqID "
               "left outer join TxPower Pwr on Mode.PowerID = Pwr.PowerID "
               "left outer join TxEmDes EmDes on Mode.TxEmDesID = EmDes.TxEmDesID where ") +
           certCondition +
           QStringLiteral(" order by Link.LinkID, TxStn.Name, Tx.TxNomenclature, Pwr.Power, Mode.LowFreq, EmDes.EmDes, "
                          "Mode.RadioService, TxAnt.AntNomenclature, RxAnt.AntNomenclature, Rx.RxNomenclature, "
                          "RxStn.Name, Mode.InBand");
}

// A Null or Empty field gives an empty text, so a link without a receiving station gets a blank
// station cell.
QString ModeText(const Variant& v) { return IsNull(v) || IsEmpty(v) ? QString() : CStr(v); }
// Null and Empty count as False: a mode whose Accepted field was never set loads as not accepted.
bool ModeFlag(const Variant& v) { return !IsNull(v) && !IsEmpty(v) && CBool(v); }
// PowerID and 12 give "PowerID = 12". The text is compared with the SqlKey stored in Field_Supp,
// so its spacing is part of the match.
QString ModeKey(const char* field, const Variant& id) { return QLatin1String(field) + QStringLiteral(" = ") + CStr(id); }

// The suffix starts with a blank because it is appended straight to the number: "20" and code M
// show as "20 Mean". Another code, or none, gives no suffix, and CheckAcceptedValue then treats
// the row as one without a type.
QString PowerTypeSuffix(const QString& code)
{
    if (code == QLatin1String("M"))
        return QStringLiteral(" Mean");
    if (code == QLatin1String("C"))
        return QStringLiteral(" Carrier");
    if (code == QLatin1String("P"))
        return QStringLiteral(" Peak");
    return QString();
}

// A cell whose level is read after the loading: the highest of the fields' levels, 1 without any.
struct ApprovalLevelRequest {
    // An index, not a pointer: the request is made before its row is in the vector.
    std::size_t row;
    int column;
    QString table;
    QString key;
    // More than one name when the cell's level depends on several fields, as for the frequency.
    QStringList fields;
};

// Builds the one text under which a level is stored and looked up, for example "TXFREQ|TXFREQID =
// 7|LOWTUNED". Upper case on both sides lets names match even when the database spells them with
// other capitals than the request.
QString ApprovalLevelSlot(const QString& table, const QString& key, const QString& field)
{
    return (table + QLatin1Char('|') + key + QLatin1Char('|') + field).toUpper();
}

// The classification rows (Field_Supp) of the requested keys, by table and batches of keys.
QHash<QString, qint32> ReadApprovalLevels(const ConnectionPtr& connection, const std::vector<ApprovalLevelRequest>& requests)
{
    // A set per table, so a station shared by 300 modes is asked for once.
    QHash<QString, QSet<QString>> keys;
    for (const ApprovalLevelRequest& q : requests)
        keys[q.table].insert(q.key);
    QHash<QString, qint32> levels;
    // Limits the length of the "in" list: 950 keys of a table are read as 400, 400 and 150.
    constexpr int kBatch = 400;
    for (auto t = keys.cbegin(); t != keys.cend(); ++t) {
        const QStringList all(t.value().cbegin(), t.value().cend());
        for (int from = 0; from < all.size(); from += kBatch) {
            QStringList literals;
            for (int i = from; i < std::min<int>(from + kBatch, all.size()); ++i)
                literals << modAdoUtilities::SqlLiteral(Variant(all[i]));
            RecordsetPtr rs = ddrs::OpenReadOnly(
                connection, QStringLiteral("select SqlKey, FieldName, Class from Field_Supp where TableName = ") +
                                modAdoUtilities::SqlLiteral(Variant(t.key())) + QStringLiteral(" and SqlKey in (") +
                                literals.join(QStringLiteral(", ")) + QLatin1Char(')'));
            // Every classified field of the key is kept, whether requested or not. Should two rows
            // name the same field of a key, the one read later replaces the other.
            for (; !rs->IsEOF(); rs->MoveNext())
                levels.insert(ApprovalLevelSlot(t.key(), CStr(rs->Fields(0).Value()), CStr(rs->Fields(1).Value())),
                              CLng(rs->Fields(2).Value()));
            ddrs::Close(rs);
        }
    }
    return levels;
}

// Null and Empty are not zero. The difference matters for a high frequency, where 0 means a single
// frequency and Null means that nothing is known.
bool ApprovalIsZero(const Variant& v) { return !IsNull(v) && !IsEmpty(v) && CDbl(v) == 0; }

}  // namespace

// Works in two passes: the first fills the rows and gathers level requests, the second reads the
// levels and assigns them. When progress stops the loading, the rows read so far still get their
// levels and are returned, so the caller can't tell from the result alone that it is partial.
std::vector<ApprovalModeRow> LoadApprovalModes(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                               const QString& certificationSqlKey,
                                               const std::function<bool(int, int)>& progress)
{
    // The key is checked before the alias is added, and the result of the check, not the caller's
    // text, goes into the query.
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
    RecordsetPtr rs = ddrs::OpenReadOnly(connection, ApprovalModesSql(clsDD_Dsp::AddAliasToSqlKey(key, QStringLiteral("Cert"))));
    std::vector<ApprovalModeRow> rows;
    // The levels of the shown cells are gathered first and read afterwards, a query per table
    // and batch of keys: a look-up per cell would cost more than the rest of the loading.
    std::vector<ApprovalLevelRequest> requests;
    // Must be called before the current row is pushed: rows.size() is then the index that row will
    // get. A call after push_back would put the level on the following row, or past the end for
    // the last one.
    auto level = [&rows, &requests](int column, const QString& table, const QString& key, const QString& fieldName) {
        requests.push_back({rows.size(), column, table, key, {fieldName}});
    };
    const int total = rs->RecordCount();
    // A recordset may report a negative count when it doesn't know its size. Cast unclamped to
    // size_t, that would ask for an enormous reserve and throw.
    rows.reserve(std::size_t(std::max(total, 0)));
    auto field = [&rs](const char* name) { return rs->Fields(QLatin1String(name)).Value(); };
    for (int position = 1; !rs->IsEOF(); rs->MoveNext(), ++position) {
        // Asked before the row is read, so a refusal at position 1 gives an empty result.
        if (progress && !progress(position, total))
            break;
        ApprovalModeRow r;
        r.reqLow = field("LowFreq");
        r.reqHigh = field("HighFreq");
        r.reqPower = field("Power");
        r.powerType = PowerTypeSuffix(ModeText(field("PowerType")));
        r.accLow = field("AcceptedLowFreq");
        r.accHigh = field("AcceptedHighFreq");
        r.accPower = field("AcceptedPower");
        r.reqModeId = CLng(field("ReqModeID"));
        r.txStationId = field("TxStationID");
        r.rxStationId = field("RxStationID");
        r.linkId = CLng(field("LinkID"));
        r.accepted = ModeFlag(field("Accepted"));
        r.text[col::PowerType] = r.powerType;

        r.text[col::TxStation] = ModeText(field("TxStationName"));
        level(col::TxStation, QStringLiteral("Stations"),
                                                                 ModeKey("StationID", r.txStationId), QStringLiteral("Name"));
        r.text[col::Transmitter] = ModeText(field("TxNomenclature"));
        level(col::Transmitter, QStringLiteral("Transmitter"),
                                                                   ModeKey("TxID", field("TxID")), QStringLiteral("TxNomenclature"));
        // Without a power record no level is requested, and the cell keeps level 0, which means no
        // colour.
        const Variant powerId = field("PowerID");
        if (!IsNull(powerId))
            level(col::Power, QStringLiteral("TxPower"), ModeKey("PowerID", powerId),
                                                                 QStringLiteral("Power"));
        // The transmitter frequency's level is the highest of its three frequency fields.
        requests.push_back({rows.size(), col::LowFreq, QStringLiteral("TxFreq"), ModeKey("TxFreqID", field("TxFreqID")),
                            {QStringLiteral("FixedFreq"), QStringLiteral("LowTuned"), QStringLiteral("HighTuned")}});
        const Variant emDes = field("EmDes");
        // An unknown emission has no record to classify: its level stays 0 and its necessary
        // bandwidth 0.
        if (IsNull(emDes)) {
            r.text[col::EmDes] = QStringLiteral("Unknown");
        } else {
            r.text[col::EmDes] = CStr(emDes);
            level(col::EmDes, QStringLiteral("TxEmDes"),
                                                                 ModeKey("TxEmDesID", field("TxEmDesID")), QStringLiteral("EmDes"));
            const Variant bw = field("NecessaryBW");
            r.necessaryBw = IsNull(bw) ? 0 : CDbl(bw);
        }
        // Fifteen significant digits keep a bandwidth such as 1234567 whole; the default of six
        // would show 1.23457e+06. The sort reads this text back as a number, so lost digits would
        // also blur the order.
        r.text[col::NecessaryBW] = QString::number(r.necessaryBw, 'g', 15);
        r.text[col::RadioService] = ModeText(field("RadioService"));
        // Consecutive modes of one link and radio service share their station classes.
        if (!rows.empty() && rows.back().linkId == r.linkId &&
            rows.back().text[col::RadioService] == r.text[col::RadioService])
            r.text[col::StnClasses] = rows.back().text[col::StnClasses];
        else
            r.text[col::StnClasses] = modKavloUtilities::GetStationClassesGivenLinkIDAndRadioService(
                qint32(r.linkId), r.text[col::RadioService], connection);
        r.text[col::TxAntenna] = ModeText(field("TxAntNomenclature"));
        level(col::TxAntenna, QStringLiteral("Antenna"), ModeKey("AntID", field("TxAntID")),
                                                                 QStringLiteral("AntNomenclature"));
        // The receiver's name decides for both cells: without it the receiving antenna is left
        // blank too, even if one is recorded.
        if (!IsNull(field("RxNomenclature"))) {
            r.text[col::RxAntenna] = ModeText(field("RxAntNomenclature"));
            if (!IsNull(field("RxAntID")))
                level(col::RxAntenna, QStringLiteral("Antenna"), ModeKey("AntID", field("RxAntID")), QStringLiteral("AntNomenclature"));
            r.text[col::Receiver] = ModeText(field("RxNomenclature"));
            level(col::Receiver, QStringLiteral("Receiver"), ModeKey("RxID", field("RxID")),
                                                                    QStringLiteral("RxNomenclature"));
        }
        // Kept apart from the receiver's cells, since a link can name a receiving station without
        // having a receiver.
        r.text[col::RxStation] = ModeText(field("RxStationName"));
        if (!IsNull(r.rxStationId))
            level(col::RxStation, QStringLiteral("Stations"),
                                                                     ModeKey("StationID", r.rxStationId), QStringLiteral("Name"));
        // One rule with the link editor for the stored in-band code.
        const bool inBand = ModeFlag(field("InBand"));
        r.text[col::InBand] = LinkModes::StoredInBandCode(inBand, ModeText(field("PrimarySecondary")));
        // The justification belongs to out-of-band modes; for an in-band mode a stored text is
        // neither shown nor classified.
        if (!inBand) {
            r.text[col::Justification] = ModeText(field("JustificationForOutOfBand"));
            level(col::Justification, QStringLiteral("RequestedModes"), ModeKey("ReqModeID", r.reqModeId), QStringLiteral("JustificationForOutOfBand"));
        }
        rows.push_back(std::move(r));
    }
    ddrs::Close(rs);
    const QHash<QString, qint32> levels = ReadApprovalLevels(connection, requests);
    for (const ApprovalLevelRequest& q : requests) {
        // A field without a classification row counts as level 1. If FixedFreq has no row,
        // LowTuned is 2 and HighTuned is 3, the cell gets 3.
        qint32 l = 1;
        for (const QString& f : q.fields)
            l = std::max(l, levels.value(ApprovalLevelSlot(q.table, q.key, f), 1));
        rows[q.row].level[q.column] = l;
        // Both frequency cells come from the same transmitter frequency record, so one request
        // serves the two.
        if (q.column == col::LowFreq)
            rows[q.row].level[col::HighFreq] = l;
    }
    return rows;
}

namespace {

// These columns are compared as numbers even when their text holds more than a number, such as "20
// Mean", or none at all, such as "Unknown".
bool IsNumericApprovalColumn(int column)
{
    return column == col::NecessaryBW || column == col::Power || column == col::LowFreq || column == col::HighFreq;
}

// Accepted is kept as a flag and has no text in the row. As "1" and "0" it sorts by value, with
// the modes not accepted first.
QString SortText(const ApprovalModeRow& row, int column)
{
    return column == col::Accepted ? (row.accepted ? QStringLiteral("1") : QStringLiteral("0")) : row.text[column];
}

// One cell as the sort compares it: its number when it reads as one (numeric columns count any
// other text by its leading number), else its text.
struct ApprovalSortCell {
    bool number = false;
    double value = 0;
    QString text;
};

// In a numeric column "20 Mean" fails as a whole number text and falls back to its leading 20,
// while "Unknown" and an empty cell count as 0. In a generic column "15" still becomes a number,
// but "15 A" stays a text.
ApprovalSortCell ApprovalSortCellOf(const QString& text, bool numeric)
{
    ApprovalSortCell cell;
    bool ok = false;
    cell.value = text.toDouble(&ok);
    cell.number = ok || numeric;
    if (numeric && !ok)
        cell.value = Val(text);
    if (!cell.number)
        cell.text = text;
    return cell;
}

// Generic order: numbers before texts and by value, texts without regard to case.
int CompareApprovalCells(const ApprovalSortCell& a, const ApprovalSortCell& b)
{
    if (a.number && b.number)
        return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    if (a.number != b.number)
        return a.number ? -1 : 1;
    return a.text.compare(b.text, Qt::CaseInsensitive);
}

}  // namespace

void SortApprovalModes(std::vector<ApprovalModeRow>& rows, const std::vector<int>& columns)
{
    // Each row's cells are read once, not at every comparison.
    std::vector<std::vector<ApprovalSortCell>> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c : columns)
            keys[i].push_back(ApprovalSortCellOf(SortText(rows[i], c), IsNumericApprovalColumn(c)));
    // Indices are sorted instead of the rows, because keys is addressed by the original row number
    // and must keep matching while the order changes.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so rows equal in all the given columns keep their previous order; with no columns
    // given, nothing moves.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < keys[a].size(); ++k) {
            const int c = CompareApprovalCells(keys[a][k], keys[b][k]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<ApprovalModeRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in order, so no row is moved from twice.
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// The converter is held by reference and must outlive this object.
ApprovalValueTexts::ApprovalValueTexts(frmUnitsConverter& converter, int powerUnits, int freqUnits)
    : m_converter(converter), m_powerUnits(powerUnits), m_freqUnits(freqUnits)
{
}

// The converter reports the units it chose through its last argument. They are passed on when the
// caller asks for them, since grid cells show the bare number and messages and tool tips need the
// unit as well.
QString ApprovalValueTexts::Show(const Variant& value, const QString& configuration, QString* abbreviation) const
{
    QString units;
    const QString text = m_converter.DataToDisplayString(value, configuration, units);
    if (abbreviation)
        *abbreviation = units;
    return text;
}

// Derives the texts from the stored values and changes none of those values, so it can be repeated
// after an accepted value is edited.
void ApprovalValueTexts::FillShownValues(ApprovalModeRow& row) const
{
    const QString power = QStringLiteral("Power");
    const QString frequency = QStringLiteral("Frequency");
    // An accepted row without an accepted power shows "Unknown", even when a requested power
    // exists.
    const Variant& powerSource = row.accepted ? row.accPower : row.reqPower;
    row.text[col::Power] = IsNull(powerSource) || IsEmpty(powerSource) ? QStringLiteral("Unknown")
                                                                       : Show(powerSource, power) + row.powerType;
    // "Unknown" isn't a classified value, so the level loaded for the power is cleared and the
    // cell has no colour.
    if (IsNull(powerSource) || IsEmpty(powerSource))
        row.level[col::Power] = 0;
    row.text[col::LowFreq] = Show(row.accepted ? row.accLow : row.reqLow, frequency);
    // For an accepted row, a range requested as 400 to 410 MHz and accepted with a high end of 0
    // shows "(fixed)". A mode requested with a high end of 0 shows an empty cell, because it was a
    // single frequency from the start.
    if (row.accepted)
        row.text[col::HighFreq] = !ApprovalIsZero(row.accHigh) && !IsNull(row.accHigh)
                                      ? Show(row.accHigh, frequency)
                                      : (ApprovalIsZero(row.reqHigh) ? QString() : QStringLiteral("(fixed)"));
    else
        row.text[col::HighFreq] = ApprovalIsZero(row.reqHigh) ? QString() : Show(row.reqHigh, frequency);
}

// Changes the row in memory and stores nothing. Accepting copies the requested values over any
// accepted ones edited before, and un-accepting sets them to Null. The shown values are the
// requested ones in both cases, so one set of texts serves both.
void ApprovalValueTexts::SetModeAccepted(ApprovalModeRow& row, bool accepted) const
{
    row.accepted = accepted;
    row.accLow = accepted ? row.reqLow : Null();
    row.accHigh = accepted ? row.reqHigh : Null();
    row.accPower = accepted ? row.reqPower : Null();
    const QString frequency = QStringLiteral("Frequency");
    row.text[col::LowFreq] = Show(row.reqLow, frequency);
    row.text[col::HighFreq] = ApprovalIsZero(row.reqHigh) ? QString() : Show(row.reqHigh, frequency);
    row.text[col::Power] = IsNull(row.reqPower) || IsEmpty(row.reqPower)
                               ? QStringLiteral("Unknown")
                               : Show(row.reqPower, QStringLiteral("Power")) + row.powerType;
}

// Reads the number in the C locale whatever the user's settings: "1.5" is read, while "1,5" and
// "1,000" throw. The caller of CheckAcceptedValue has to catch this, as it is not reported through
// the message.
double ApprovalValueTexts::Convert(const QString& text, int fromUnits, int toUnits) const
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        throw VbError(VbError::TypeMismatch, QStringLiteral("Incorrectly formatted number."));
    return StdUnits::ConvertValueOrThrow(number, fromUnits, toUnits, 2);
}

// The row is left as it is, and value is written just before a True result for one of the three
// columns, so after False it still holds what the caller put there. Limits are compared in watts
// or hertz, after conversion from the preferred units.
bool ApprovalValueTexts::CheckAcceptedValue(const ApprovalModeRow& row, int column, const QString& text,
                                            Variant& value, QString& message) const
{
    const QString frequency = QStringLiteral("Frequency");
    // Words a limit in display units with their abbreviation, so the user reads "400 MHz" and not
    // the stored hertz.
    auto limit = [this](const Variant& v, const QString& configuration) {
        QString units;
        const QString shown = Show(v, configuration, &units);
        return shown + QLatin1Char(' ') + units;
    };
    auto known = [](const Variant& v) { return !IsNull(v) && !IsEmpty(v); };
    const QString trimmed = text.trimmed();
    if (column == col::Power) {
        // The first blank divides number and type: "20 Mean" gives 20 and Mean.
        const int blank = trimmed.indexOf(QLatin1Char(' '));
        // The type word, matched whole against the row's own type ("Mean" of " Mean"). A bare
        // number keeps a row without a type; a bare word goes on to fail as a number.
        const QString type = row.powerType.trimmed();
        // For a row of type Mean, "20 Mean" passes, while "20" and "20 Peak" are refused as a
        // change of type. For a row without a type, "20" passes and "20 Mean" is refused.
        const bool typeKept = blank < 0 ? (type.isEmpty() || trimmed == type) : trimmed.mid(blank + 1).trimmed() == type;
        if (!typeKept) {
            message = QStringLiteral("Power Type may not be changed.");
            return false;
        }
        const double watts = Convert(blank < 0 ? trimmed : trimmed.left(blank), m_powerUnits, StdUnits::suWatts);
        if (watts <= 0) {
            message = QStringLiteral("Negative or zero Watts not allowed.");
            return false;
        }
        // With no requested power there is no upper limit, and any positive value passes. With 50
        // W requested, 50 passes and 50.1 is refused.
        if (!known(row.reqPower) || watts <= CDbl(row.reqPower)) {
            value = watts;
            return true;
        }
        message = QStringLiteral("Power may not be greater than ") + limit(row.reqPower, QStringLiteral("Power")) +
                  QLatin1Char('.');
        return false;
    }
    if (column == col::LowFreq) {
        // Unlike the high end, where blank stands for 0, a low end must be given.
        if (trimmed.isEmpty()) {
            message = QStringLiteral("Low Freq may not be blank.");
            return false;
        }
        const double hz = Convert(trimmed, m_freqUnits, StdUnits::suHz);
        if (hz < 0) {
            message = QStringLiteral("Negative frequency not allowed.");
            return false;
        }
        // A requested high end of 0 marks a single frequency. It can't be edited at all, so even
        // typing the requested value again is refused.
        if (known(row.reqHigh) && CDbl(row.reqHigh) == 0) {
            message = QStringLiteral("Cannot change a fixed frequency.");
            return false;
        }
        if (known(row.reqHigh) && hz > CDbl(row.reqHigh)) {
            message = QStringLiteral("Low Freq may not be higher than Upper Freq (") + limit(row.reqHigh, frequency) +
                      QStringLiteral(").");
            return false;
        }
        // An accepted range keeps its low end at or below its high end.
        if (known(row.accHigh) && CDbl(row.accHigh) != 0 && hz > CDbl(row.accHigh)) {
            message = QStringLiteral("Low Freq may not be higher than Upper Freq (") + limit(row.accHigh, frequency) +
                      QStringLiteral(").");
            return false;
        }
        // Example: with 400 to 410 MHz requested and a high end of 405 accepted, 403 passes, 407
        // is stopped by the accepted high end above, and 399 fails here.
        if (!known(row.reqLow) || hz >= CDbl(row.reqLow)) {
            value = hz;
            return true;
        }
        message = QStringLiteral("Low Freq may not be lower than ") + limit(row.reqLow, frequency) + QLatin1Char('.');
        return false;
    }
    if (column == col::HighFreq) {
        // "(fixed)" is the text FillShownValues puts in the cell, so an entry left as it was reads
        // back as the same 0 instead of failing as a number.
        const double hz = trimmed.isEmpty() || trimmed == QLatin1String("(fixed)")
                              ? 0
                              : Convert(trimmed, m_freqUnits, StdUnits::suHz);
        if (hz < 0) {
            message = QStringLiteral("Negative frequency not allowed.");
            return false;
        }
        if (known(row.reqHigh) && CDbl(row.reqHigh) == 0) {
            message = QStringLiteral("Cannot change a fixed frequency.");
            return false;
        }
        if (known(row.reqHigh) && hz > CDbl(row.reqHigh)) {
            message = QStringLiteral("High Freq may not be greater than ") + limit(row.reqHigh, frequency) +
                      QLatin1Char('.');
            return false;
        }
        if (!known(row.reqLow)) {
            value = hz;
            return true;
        }
        // 0 is exempt from the low limits because it means no high end. With 400 to 410 MHz
        // requested, 0 passes and narrows the range to one frequency, while 399 is refused.
        if (hz != 0 && hz < CDbl(row.reqLow)) {
            message = QStringLiteral("High Freq may not be less than Low Freq(") + limit(row.reqLow, frequency) +
                      QStringLiteral(").");
            return false;
        }
        // An accepted range keeps its high end at or above its low end.
        if (hz != 0 && known(row.accLow) && hz < CDbl(row.accLow)) {
            message = QStringLiteral("High Freq may not be less than Low Freq(") + limit(row.accLow, frequency) +
                      QStringLiteral(").");
            return false;
        }
        value = hz;
        return true;
    }
    // Other columns have no limits here: the result is True and value is untouched.
    return true;
}

bool ApprovalValueTexts::IsModified(const ApprovalModeRow& row, int column)
{
    // Without this, a row that isn't accepted would count as modified, since its accepted values
    // are Null after SetModeAccepted while the requested ones are not.
    if (!row.accepted)
        return false;
    if (column == col::Power)
        return !clsDD_Dsp::IsSameApparentValues(row.reqPower, row.accPower);
    if (column == col::LowFreq)
        return !clsDD_Dsp::IsSameApparentValues(row.reqLow, row.accLow);
    if (column == col::HighFreq)
        return !clsDD_Dsp::IsSameApparentValues(row.reqHigh, row.accHigh);
    return false;
}

// Builds the tip from the requested values whether or not the cell is modified; IsModified is the
// test for that. Columns other than Power, Low Freq and High Freq give an empty tip.
QString ApprovalValueTexts::RequestedToolTip(const ApprovalModeRow& row, int column) const
{
    QString tip;
    QString units;
    if (column == col::Power) {
        tip = QStringLiteral("Requested Power: ") +
              (IsNull(row.reqPower) || IsEmpty(row.reqPower)
                   ? QStringLiteral("None Specified")
                   : Show(row.reqPower, QStringLiteral("Power"), &units) + QLatin1Char(' ') + units);
    } else if (column == col::LowFreq || column == col::HighFreq) {
        const QString frequency = QStringLiteral("Frequency");
        tip = QStringLiteral("Requested Frequency: ");
        if (IsNull(row.reqLow) || IsEmpty(row.reqLow))
            tip += QStringLiteral("None Specified");
        else
            tip += Show(row.reqLow, frequency, &units);
        // A high frequency of 0 marks a single frequency: there is no range to name.
        if (!IsNull(row.reqHigh) && !IsEmpty(row.reqHigh) && CDbl(row.reqHigh) != 0)
            tip += QStringLiteral(" - ") + Show(row.reqHigh, frequency, &units);
        // units stays empty when no value was shown, and then no stray blank follows "None
        // Specified". A range carries its unit once, at the end, as in "400 - 410 MHz".
        if (!units.isEmpty())
            tip += QLatin1Char(' ') + units;
    }
    if (!tip.isEmpty())
        tip += QStringLiteral(".  Toggle Accepted box to restore Requested value.");
    return tip;
}
