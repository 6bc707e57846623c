// The link editor store: Apply, and the re-check of a link against the table of allocation.
#include "certification/LinkEditorStore.h"

#include "certification/CertificationWrite.h"
#include "certification/LinkEditorStoreDetail.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"

#include <QCoreApplication>
#include <map>

namespace LinkEditor {

using namespace detail;
using namespace LinkModes;

namespace {

// Turns a value that was not set into a database null, so that clearing a field in the window
// clears the column.
Variant OrNull(const Variant& v) { return IsEmpty(v) ? Null() : v; }

// An empty class letter is stored as U, the same default LoadCoupling gives for a missing one.
QString Letter(const QString& letter) { return letter.isEmpty() ? QStringLiteral("U") : letter; }

} // namespace

// Hands over the timestamp LoadLink took, so LoadLink must have run on this store for a change by
// another program to be noticed.
bool LinkEditorStore::WriteStamped(const std::function<bool()>& write, const QString& failure)
{
    return WriteStampedCertification(m_dd, m_conn, m_certKey, write, failure, m_readTimestamp);
}

// Works down the chain coupling, link equipment, modes, since a row needs the key of the one above
// it, then removes what is no longer used. The stored modes of this combination and radio service
// end up equal to the merged rows; those of other radio services on the same equipment are not
// touched. An empty selection is valid and removes the stored modes.
bool LinkEditorStore::Apply(const ApplyRequest& request, ApplyResult* result)
{
    // Merging works on a copy, so the request keeps its own rows. It must come before the
    // matching: if 100-200 and 200-300 become 100-300, neither stored key fits, so the wide mode
    // is inserted and the two old ones are deleted. The merged count is set even when the store
    // fails later.
    ModeRows rows = request.selected;
    result->merged = MergeContiguousModes(rows);
    const LinkData& link = request.link;
    const Combination& c = request.combination;
    qint64 coupling = 0;
    // Returning false from this function, or an error thrown in it, undoes the writes made so far.
    // It captures by reference and sets coupling for use after the call.
    const bool stored = WriteStamped([&] {
        // The coupling of the transmitter and its antenna, with its values and their classes.
        RecordsetPtr cp = m_conn->Execute(QStringLiteral("select CouplingID from Couplings where LinkID = ") + Id(link.linkId) +
                                          QStringLiteral(" and TransmitterID = ") + Id(c.tx) +
                                          QStringLiteral(" and TxAntennaID = ") + Id(c.txAnt) + QStringLiteral(" order by CouplingID"));
        // Looked up again from the link, transmitter and antenna, since another combination may
        // have been chosen after the values were loaded.
        coupling = cp->IsEOF() ? 0 : Long(cp, QStringLiteral("CouplingID"));
        if (coupling == 0) {
            coupling = m_dd.GetNextKey(QStringLiteral("Couplings"));
            m_conn->Execute(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) values (") +
                            Id(coupling) + QStringLiteral(", ") + Id(link.linkId) + QStringLiteral(", ") + Id(c.tx) +
                            QStringLiteral(", ") + Id(c.txAnt) + QStringLiteral(")"));
        }
        const QString couplingKey = QStringLiteral("CouplingID = ") + Id(coupling);
        // The insert above writes just the keys, so this one update serves new and existing
        // couplings alike.
        QString sets = QStringLiteral("CouplingLoss = ") + Literal(OrNull(request.coupling.couplingLoss));
        // The density applies to a satellite transmitter; for other stations the stored value and
        // its class stay as they are.
        if (link.satelliteTx)
            sets += QStringLiteral(", SpectralPowerDensity = ") + Literal(OrNull(request.coupling.spectralPowerDensity));
        m_conn->Execute(QStringLiteral("update Couplings set ") + sets + QStringLiteral(" where ") + couplingKey);
        m_dd.SetFieldClassification(m_conn, QStringLiteral("Couplings"), QStringLiteral("CouplingLoss"), m_certKey,
                                    couplingKey, Letter(request.coupling.couplingLossClass));
        if (link.satelliteTx)
            m_dd.SetFieldClassification(m_conn, QStringLiteral("Couplings"), QStringLiteral("SpectralPowerDensity"), m_certKey,
                                        couplingKey, Letter(request.coupling.spectralPowerDensityClass));

        // The link equipment of the receiver and its antenna; none is added for no modes.
        RecordsetPtr eq = m_conn->Execute(QStringLiteral("select LinkEqID from LinkEquipments where ") + couplingKey +
                                          QStringLiteral(" and ReceiverID = ") + Id(c.rx) +
                                          QStringLiteral(" and RxAntennaID = ") + Id(c.rxAnt) + QStringLiteral(" order by LinkEqID"));
        qint64 linkEq = eq->IsEOF() ? 0 : Long(eq, QStringLiteral("LinkEqID"));
        // When there are no rows and no link equipment, linkEq stays 0. The loop over the rows
        // then has nothing to do, so no mode is inserted with that number.
        if (linkEq == 0 && !rows.empty()) {
            linkEq = m_dd.GetNextKey(QStringLiteral("LinkEquipments"));
            m_conn->Execute(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (") +
                            Id(linkEq) + QStringLiteral(", ") + Id(coupling) + QStringLiteral(", ") + Id(c.rx) +
                            QStringLiteral(", ") + Id(c.rxAnt) + QStringLiteral(")"));
        }

        // The modes of the radio service, matched to the rows by the numbers of their keys.
        const QString modesWhere = QStringLiteral(" where LinkEqID = ") + Id(linkEq) + QStringLiteral(" and RadioService = ") +
                                   Literal(request.radioService);
        struct Existing {
            qint64 id;
            QString justification;
        };
        // Filled before any insert, so the modes added below are not in it and can't be taken for
        // leftovers by the delete loop. It must not grow after this point, because find returns
        // pointers into it.
        std::vector<std::pair<ModeKey, Existing>> existing;
        for (RecordsetPtr m = m_conn->Execute(QStringLiteral("select ReqModeID, PowerID, TxFreqID, TxEmDesID, LowFreq, HighFreq, "
                                                             "JustificationForOutOfBand from RequestedModes") + modesWhere);
             !m->IsEOF(); m->MoveNext()) {
            ModeKey k{Long(m, QStringLiteral("PowerID")), Long(m, QStringLiteral("TxFreqID")), Long(m, QStringLiteral("TxEmDesID")),
                      Dbl(m, QStringLiteral("LowFreq")), Dbl(m, QStringLiteral("HighFreq"))};
            existing.push_back({k, {Long(m, QStringLiteral("ReqModeID")), Text(m, QStringLiteral("JustificationForOutOfBand"))}});
        }
        auto find = [&](const ModeKey& k) -> Existing* {
            for (auto& e : existing)
                if (e.first == k)
                    return &e.second;
            return nullptr;
        };
        // A row with a known key keeps its ReqModeID and is updated, so whatever refers to that
        // mode stays valid; one without is inserted with its keys and edges first. Both then go
        // through the same update.
        for (const ModeRow& row : rows) {
            Existing* e = find(row.key);
            qint64 id = e ? e->id : 0;
            // Starts from the stored justification, because an in-band mode does not write the
            // column but still derives its Policy from it.
            QString justification = e ? e->justification : QString();
            if (!e) {
                id = m_dd.GetNextKey(QStringLiteral("RequestedModes"));
                m_conn->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, PowerID, TxFreqID, TxEmDesID, "
                                               "LineID, RadioService, LowFreq, HighFreq) values (") +
                                Id(id) + QStringLiteral(", ") + Id(linkEq) + QStringLiteral(", ") + Id(row.key.powerId) +
                                QStringLiteral(", ") + Id(row.key.txFreqId) + QStringLiteral(", ") + Id(row.key.txEmDesId) +
                                QStringLiteral(", ") + Id(link.lineId) + QStringLiteral(", ") + Literal(request.radioService) +
                                QStringLiteral(", ") + Num(row.key.lowFreq) + QStringLiteral(", ") + Num(row.key.highFreq) +
                                QStringLiteral(")"));
            }
            const bool inBand = !row.IsOutOfBand();
            // P or S is stored for an in-band mode with the matching code. An out-of-band mode, or
            // an in-band one with another code, gets null, which also clears a letter left from an
            // earlier Apply.
            const Variant primarySecondary = !inBand                   ? Null()
                                             : row.code == kPrimary   ? Variant(QStringLiteral("P"))
                                             : row.code == kSecondary ? Variant(QStringLiteral("S"))
                                                                      : Null();
            QString set = QStringLiteral("InBand = ") + Literal(Variant(inBand)) + QStringLiteral(", PrimarySecondary = ") +
                          Literal(primarySecondary);
            if (!inBand) {
                // An in-band mode keeps whatever justification it had.
                justification = row.justification;
                // The class belongs to the row's justification text, so it is written together
                // with it and left alone for an in-band mode.
                m_dd.SetFieldClassification(m_conn, QStringLiteral("RequestedModes"), QStringLiteral("JustificationForOutOfBand"),
                                            m_certKey, QStringLiteral("ReqModeID = ") + Id(id), Letter(row.justificationClass));
                set += QStringLiteral(", JustificationForOutOfBand = ") + Literal(justification);
            }
            // Policy is derived anew from the first four characters: "7.18 agreed" gives 7.18, and
            // "agreed under 7.18" gives an empty policy. A changed justification therefore also
            // resets an old policy.
            set += QStringLiteral(", Policy = ") +
                   Literal(justification.left(4) == QLatin1String("7.18") ? QStringLiteral("7.18") : QString());
            m_conn->Execute(QStringLiteral("update RequestedModes set ") + set + QStringLiteral(" where ReqModeID = ") + Id(id));
        }

        // Stored modes no row names any more go with what depends on them.
        for (const auto& [key, e] : existing) {
            // Compares with the merged rows, so the stored pieces of a band that was merged count
            // as gone.
            const bool kept = std::any_of(rows.begin(), rows.end(), [&](const ModeRow& r) { return r.key == key; });
            if (kept)
                continue;
            // The cascade works on an open record, hence the read of the whole row. A mode that is
            // already gone is passed over; a refused delete gives up the whole Apply.
            RecordsetPtr row = m_conn->Execute(QStringLiteral("select * from RequestedModes where ReqModeID = ") + Id(e.id));
            if (!row->IsEOF() && !m_dd.CascadeDeleteRecord(QStringLiteral("RequestedModes"), row, true))
                return false;
        }

        // A coupling that no link equipment uses is not kept, nor are its classes.
        const bool used = !m_conn->Execute(QStringLiteral("select LinkEqID from LinkEquipments where ") + couplingKey)->IsEOF();
        // This happens when a combination without link equipment is applied with no modes: the
        // coupling found or inserted above is removed again and the caller gets 0 as its id. A
        // coupling still used with another receiver or antenna stays.
        if (!used) {
            RecordsetPtr row = m_conn->Execute(QStringLiteral("select * from Couplings where ") + couplingKey);
            if (!row->IsEOF() && !m_dd.CascadeDeleteRecord(QStringLiteral("Couplings"), row, true))
                return false;
            coupling = 0;
        }
        // Stored in the same transaction as the modes that need it, so neither is kept without the
        // other. An empty flag leaves the station's value alone.
        if (!request.pointToPointFlag.isEmpty())
            m_conn->Execute(QStringLiteral("update Stations set PointToPointFlag = ") + Literal(request.pointToPointFlag) +
                            QStringLiteral(" where StationID = ") + Id(link.from.id));

        // Must follow the writes and deletes above, since the certification's overall
        // classification depends on the classes they leave behind.
        result->classificationChanged = m_dd.CalcAppSecurity(QStringLiteral("Certification"), m_certKey, m_conn);
        return true;
    }, QCoreApplication::translate("LinkEditor", "The coupling and modes could not be stored."));
    // After a failure the key taken for a new coupling names no stored row, so it is not handed
    // out.
    result->couplingId = stored ? coupling : 0;
    return stored;
}

// ---- Re-check ------------------------------------------------------------------------------

QString LinkEditorStore::RadioServicesSql(const LinkData& link) const
{
    // Uses the key as it stands, without asking for it: ToaSqlKey must have given a non-empty one
    // before, or the SQL is incomplete. InvalidRadioServices sees to that.
    const QString toa = m_toaKey;
    const QString a = Literal(link.from.sid), b = Literal(link.to.sid);
    // A radio service belongs to the line and so to both directions. The pair of station types is
    // therefore accepted in either order, and a service is listed when neither order permits it.
    return QStringLiteral("select * from SelRadioSrvc where LineID = ") + Id(link.lineId) +
           QStringLiteral(" and RadioService not in (select RadioService from RSStnClass where ") + toa +
           QStringLiteral(" and ((StnType1 = ") + a + QStringLiteral(" and StnType2 = ") + b +
           QStringLiteral(") or (StnType1 = ") + b + QStringLiteral(" and StnType2 = ") + a + QStringLiteral(")))");
}

QString LinkEditorStore::StationClassesSql(const LinkData& link) const
{
    // Unlike a radio service, a station class belongs to one link, so the station types are
    // compared in the link's own direction. Here too m_toaKey must already be filled.
    return QStringLiteral("select * from SelStnClasses s where s.LineID = ") + Id(link.lineId) +
           QStringLiteral(" and s.LinkID = ") + Id(link.linkId) +
           QStringLiteral(" and not exists (select 1 from RSStnClass r where r.") + m_toaKey +
           QStringLiteral(" and r.RadioService = s.RadioService and r.StationClassCode = s.StationClassCode and "
                          "r.StnType1 = ") + Literal(link.from.sid) + QStringLiteral(" and r.StnType2 = ") +
           Literal(link.to.sid) + QStringLiteral(")");
}

QString LinkEditorStore::ModesSql(const LinkData& link) const
{
    // Does not look at the table of allocation: a mode is invalid when its radio service has no
    // station class left on this link. Deleting the last class of a service in check 2 therefore
    // makes its modes turn up in check 3.
    return QStringLiteral("select * from RequestedModes m where m.LinkEqID in (select e.LinkEqID from LinkEquipments e "
                          "inner join Couplings c on c.CouplingID = e.CouplingID where c.LinkID = ") +
           Id(link.linkId) +
           QStringLiteral(") and not exists (select 1 from SelStnClasses s where s.LinkID = ") + Id(link.linkId) +
           QStringLiteral(" and s.RadioService = m.RadioService) order by m.ReqModeID");
}

namespace {

// Gives one line per row, so a radio service used by four modes is listed four times. The line
// break is added even for an empty field, so an empty result means no rows.
QString Listed(const RecordsetPtr& rs, const QString& field)
{
    QString out;
    for (; !rs->IsEOF(); rs->MoveNext())
        out += QStringLiteral("\r\n    ") + Text(rs, field);
    return out;
}

RecheckFinding Finding(const QString& title, const QString& head, const QString& list, const QString& question)
{
    // The default finding has no message, which is what Empty tests, so the question is not put
    // when there is nothing to delete.
    if (list.isEmpty())
        return {};
    return {title, head + QStringLiteral("\r\n") + list + QStringLiteral("\r\n\r\n") + question};
}

} // namespace

RecheckFinding LinkEditorStore::InvalidRadioServices(const LinkData& link)
{
    // Also fills m_toaKey for RadioServicesSql. Without a table there is nothing to compare with,
    // so nothing is reported, rather than each radio service of the line.
    if (ToaSqlKey().isEmpty())
        return {};
    return Finding(QStringLiteral("Invalid Radio Services"),
                   QStringLiteral("The following Radio Services used in this link (forward or reverse) are no longer valid "
                                  "according to the Frequency Allocation Table.  This occurs when the Frequency Allocation "
                                  "Table is changed after this record is built:"),
                   Listed(m_conn->Execute(RadioServicesSql(link)), QStringLiteral("RadioService")),
                   QStringLiteral("Delete them? (Click Cancel to exit the Link Information screen.)"));
}

RecheckFinding LinkEditorStore::InvalidStationClasses(const LinkData& link)
{
    if (ToaSqlKey().isEmpty())
        return {};
    return Finding(QStringLiteral("Invalid Station Classes"),
                   QStringLiteral("The following Station Classes used in this link are no longer valid according to the "
                                  "Frequency Allocation Table.  This occurs when the Frequency Allocation Table is changed "
                                  "after this record is built:"),
                   Listed(m_conn->Execute(StationClassesSql(link)), QStringLiteral("StationClassCode")),
                   QStringLiteral("Delete them? (Click Cancel to exit the Link Information screen.)"));
}

RecheckFinding LinkEditorStore::InvalidSelectedModes(const LinkData& link)
{
    // Needs no test for a table of allocation, because ModesSql does not use its key.
    return Finding(QStringLiteral("Invalid Selected Modes"),
                   QStringLiteral("The following Radio Services used in the Selected Modes of this link are no longer valid.  "
                                  "This occurs when the Frequency Allocation Table is changed after this record is built:"),
                   Listed(m_conn->Execute(ModesSql(link)), QStringLiteral("RadioService")),
                   QStringLiteral("Delete the Selected Modes using them? (Click Cancel to exit the Link Information screen.)"));
}

// The check numbers follow the order of the three findings; a number other than 1 or 2 means the
// modes. For checks 1 and 2 the matching finding must have run first, as it fills m_toaKey.
bool LinkEditorStore::DeleteInvalid(int check, const LinkData& link)
{
    const QString table = check == 1 ? QStringLiteral("SelRadioSrvc")
                          : check == 2 ? QStringLiteral("SelStnClasses")
                                       : QStringLiteral("RequestedModes");
    const QString sql = check == 1 ? RadioServicesSql(link) : check == 2 ? StationClassesSql(link) : ModesSql(link);
    // The query runs again inside the transaction, so what is deleted is what is invalid at that
    // moment, not a list remembered from the question to the user.
    return WriteStamped([&] { return m_dd.CascadeDeleteRecords(table, m_conn->Execute(sql), true); },
                        QCoreApplication::translate("LinkEditor", "The rows could not be deleted."));
}

} // namespace LinkEditor
