/*
 * Stores changes to one certification's stations, links and layout. The storing methods pass a
 * lambda to Write, which first asks ReadOnly, then hands the lambda to WriteStampedCertification
 * and broadcasts only if that succeeds. A lambda that returns false fails the whole write, so the
 * steps inside it stand or fall together. Results filled inside a lambda are reset afterwards when
 * Write reports failure, because the lambda may have finished before the failure came. Helpers
 * that already run inside a write, such as DeleteReceivedCouplingRows, must not call Write
 * themselves.
 */
#include "DiagramStore.h"

#include "certification/CertificationWrite.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

#include <QCoreApplication>

namespace {

// Values reach the SQL texts below through this function or Id, so quoting and number format are
// decided in one place.
QString Literal(const Variant& v) { return modAdoUtilities::SqlLiteral(v); }
QString Id(qint64 n) { return Literal(Variant(n)); }

// The query's columns do not matter, only whether it yields at least one row.
bool Exists(db::Connection& c, const QString& sql) { return !c.Execute(sql)->IsEOF(); }

// UpdateStation puts column names into its SQL as plain text, so only names in this list get
// through. A new editable column has to be added here, or its value is silently dropped.
const QStringList kStationColumns = {QStringLiteral("Name"), QStringLiteral("SID"), QStringLiteral("Data")};

} // namespace

// m_certId is computed from the member m_certKey, not from the parameter, which has been moved
// from by then. This relies on m_certKey being declared before m_certId in the class.
DiagramStore::DiagramStore(clsDD_Dsp& dd, ConnectionPtr connection, QString certificationSqlKey,
                           ActionBroadcaster* broadcaster, std::optional<QString> readTimestamp)
    : m_dd(dd), m_conn(std::move(connection)), m_certKey(std::move(certificationSqlKey)),
      m_certId(DiagramModel::CertificationId(m_certKey)), m_broadcaster(broadcaster),
      m_readTimestamp(std::move(readTimestamp))
{
}

bool DiagramStore::ReadOnly() const
{
    // A certifier may write whatever the approval state, so the database is not asked. Without
    // access rights the user counts as no certifier.
    if (m_dd.AccessRights() && m_dd.AccessRights()->IsCertifier())
        return false;
    try {
        RecordsetPtr rs =
            m_conn->Execute(QStringLiteral("select Approved from Certification where CertificationID = ") + Id(m_certId));
        // A certification without a row is not read-only by this test; only a stored "Approved" or
        // a failed read makes it so.
        return !rs->IsEOF() && CStr(rs->Fields(QStringLiteral("Approved")).Value()) == QLatin1String("Approved");
    } catch (const VbError&) {
        // A certification that cannot be read is not written either.
        return true;
    }
}

// The callable takes no arguments and returns bool. It runs only after the checks here have
// passed, so callers need not test ReadOnly first.
template <typename F>
bool DiagramStore::Write(F&& write)
{
    // An id of 0 or less names no certification, so the write is refused before anything is asked
    // of the database.
    if (m_certId <= 0 || ReadOnly())
        return false;
    if (!WriteStampedCertification(m_dd, m_conn, m_certKey, std::forward<F>(write),
                                   QCoreApplication::translate("DiagramStore", "The diagram could not be stored."),
                                   m_readTimestamp))
        return false;
    // Listeners may read the certification again, so they are told only once the write has
    // succeeded. The broadcaster is optional.
    if (m_broadcaster)
        m_broadcaster->Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), QStringLiteral("Certification"),
                                 m_certKey);
    return true;
}

// Only names within this certification count as taken. CreateStation and AddRepeater call this
// inside their write, next to the insert that uses the name.
QString DiagramStore::UniqueStationName(const QString& name) const
{
    QStringList taken;
    RecordsetPtr rs = m_conn->Execute(QStringLiteral("select Name from Stations where CertificationID = ") + Id(m_certId));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant v = rs->Fields(QStringLiteral("Name")).Value();
        // A station without a name takes no name away, and its Null is kept out of the text
        // conversion.
        if (!IsNull(v) && !IsEmpty(v))
            taken << CStr(v);
    }
    return DiagramRules::UniqueStationName(name, taken);
}

// The returned station carries the requested type and place even on failure; callers tell success
// by a stationId other than 0. A place of 1000, 600 is stored as 975, 575.
DiagramStation DiagramStore::CreateStation(const QString& type, const QString& name, double left, double top,
                                           bool repeater)
{
    DiagramStation s;
    s.sid = type;
    s.left = left - 25;
    s.top = top - 25;
    // Data is the opposite of generic: a "Land" station gets True, but the same type placed as a
    // repeater gets False, and so does a "Target".
    s.data = !repeater && type != QLatin1String("Target");
    const bool ok = Write([&] {
        s.name = UniqueStationName(repeater ? QStringLiteral("Repeater") : name);
        const qint64 id = m_dd.GetNextKey(QStringLiteral("Stations"));
        m_conn->Execute(QStringLiteral("insert into Stations (StationID, CertificationID, SID, Name, [Top], [Left], Data) "
                                       "values (") +
                        Id(id) + u',' + Id(m_certId) + u',' + Literal(Variant(s.sid)) + u',' +
                        Literal(Variant(s.name)) + u',' + Literal(Variant(s.top)) + u',' + Literal(Variant(s.left)) +
                        u',' + (s.data ? QStringLiteral("True") : QStringLiteral("False")) + u')');
        s.stationId = id;
        return true;
    });
    // The id was set inside the lambda, and the write can still fail after that, so it is taken
    // back here.
    if (!ok)
        s.stationId = 0;
    return s;
}

bool DiagramStore::IsTrunking() const
{
    return Exists(*m_conn, QStringLiteral("select TrunkingID from Trunking where CertificationID = ") + Id(m_certId));
}

// Unlike CreateStation with its repeater flag, this also keeps the Trunking row's count, and the
// type is fixed to "Land".
DiagramStation DiagramStore::AddRepeater(double left, double top, QString* trunkingKey)
{
    DiagramStation s;
    s.sid = QStringLiteral("Land");
    s.data = false;
    s.left = left - 25;
    s.top = top - 25;
    QString added;
    const bool ok = Write([&] {
        // The row must exist before the update below, which would otherwise match nothing and lose
        // the count. A new row starts at 0 and the update makes it 1; an existing count of 2
        // becomes 3.
        if (!IsTrunking()) {
            const qint64 trunking = m_dd.GetNextKey(QStringLiteral("Trunking"));
            m_conn->Execute(QStringLiteral("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (") +
                            Id(trunking) + u',' + Id(m_certId) + QStringLiteral(", 0)"));
            added = QStringLiteral("TrunkingID = ") + QString::number(trunking);
        }
        m_conn->Execute(QStringLiteral("update Trunking set NumRepeaters = NumRepeaters + 1 where CertificationID = ") +
                        Id(m_certId));
        s.name = UniqueStationName(QStringLiteral("Repeater"));
        const qint64 id = m_dd.GetNextKey(QStringLiteral("Stations"));
        m_conn->Execute(QStringLiteral("insert into Stations (StationID, CertificationID, SID, Name, [Top], [Left], Data) "
                                       "values (") +
                        Id(id) + u',' + Id(m_certId) + QStringLiteral(", 'Land', ") + Literal(Variant(s.name)) + u',' +
                        Literal(Variant(s.top)) + u',' + Literal(Variant(s.left)) + QStringLiteral(", False)"));
        s.stationId = id;
        return true;
    });
    if (!ok) {
        s.stationId = 0;
        added.clear();
    }
    // On failure, or when the Trunking row existed already, the caller's text is set to empty, so
    // an old key cannot linger in it.
    if (trunkingKey)
        *trunkingKey = added;
    return s;
}

// A missing station is reported to the user and fails the write. An update of zero rows would
// otherwise pass unnoticed.
bool DiagramStore::UpdateStation(qint64 stationId, const std::map<QString, Variant>& columns)
{
    return Write([&] {
        const QString where = QStringLiteral(" where StationID = ") + Id(stationId);
        if (!Exists(*m_conn, QStringLiteral("select StationID from Stations") + where)) {
            Dialogs().MsgBox(QStringLiteral("Internal Error in UpdateStationDB -  Station record with ID ") +
                                 QString::number(stationId) + QStringLiteral(" not found in database."),
                             vbExclamation);
            return false;
        }
        // The map yields its columns in name order, so Data comes before Name and Name before SID
        // in the set list.
        QStringList sets;
        for (const auto& [column, value] : columns)
            if (kStationColumns.contains(column))
                sets << column + QStringLiteral(" = ") + Literal(value);
        // With no permitted column left there is no valid update statement to send. The write
        // still succeeds, and the certification is still stamped and broadcast.
        if (!sets.isEmpty())
            m_conn->Execute(QStringLiteral("update Stations set ") + sets.join(QStringLiteral(", ")) + where);
        return true;
    });
}

namespace {
// Each row of the key query goes with what depends on it.
bool CascadeEach(clsDD_Dsp& dd, db::Connection& c, const QString& keys, const QString& table, const QString& key)
{
    // The keys come from a separate query and each row is read anew by its key, because an earlier
    // cascade may have removed a later row already. Such a row is skipped, not treated as an
    // error. The first refused cascade ends the loop with false, which fails the enclosing write.
    for (RecordsetPtr ids = c.Execute(keys); !ids->IsEOF(); ids->MoveNext()) {
        RecordsetPtr row = c.Execute(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + key +
                                     QStringLiteral(" = ") + Id(qint64(CDbl(ids->Fields(key).Value()))));
        if (!row->IsEOF() && !dd.CascadeDeleteRecord(table, row, false))
            return false;
    }
    return true;
}
}  // namespace

bool DiagramStore::SetGeneric(qint64 stationId, bool generic)
{
    return Write([&] {
        const QString where = QStringLiteral(" where StationID = ") + Id(stationId);
        if (!Exists(*m_conn, QStringLiteral("select StationID from Stations") + where))
            return false;
        // Equipment is looked for before anything is changed: a row in any one of the three tables
        // refuses the switch to generic. Going back to a data station needs no such test.
        if (generic) {
            for (const char* table : {"StationTransmitter", "StationReceiver", "StationAntenna"})
                if (Exists(*m_conn, QStringLiteral("select StationID from ") + QLatin1String(table) + where))
                    return false;
        }
        // The flag is stored inverted: generic true writes Data false.
        m_conn->Execute(QStringLiteral("update Stations set Data = ") + Literal(Variant(!generic)) + where);
        if (generic)
            return CascadeEach(m_dd, *m_conn, QStringLiteral("select LinkID from Links where TxStationID = ") + Id(stationId),
                               QStringLiteral("Links"), QStringLiteral("LinkID"));
        // The row-level helper is used because this code already runs inside Write;
        // DeleteReceivedCouplings would start a second write within the first.
        return DeleteReceivedCouplingRows(stationId);
    });
}

// Going through UpdateStation gives the missing-station message, which SetGeneric does not show.
bool DiagramStore::MakeDataStation(qint64 stationId)
{
    return UpdateStation(stationId, {{QStringLiteral("Data"), Variant(true)}});
}

bool DiagramStore::DeleteReceivedCouplings(qint64 stationId)
{
    return Write([&] { return DeleteReceivedCouplingRows(stationId); });
}

// Couplings hold no station, so they are found through the link they belong to. Only links that
// end at this station count, and the links themselves stay. Must be called inside a write.
bool DiagramStore::DeleteReceivedCouplingRows(qint64 stationId)
{
    return CascadeEach(m_dd, *m_conn,
                       QStringLiteral("select Couplings.CouplingID from Couplings inner join Links on Couplings.LinkID = "
                                      "Links.LinkID where Links.RxStationID = ") + Id(stationId),
                       QStringLiteral("Couplings"), QStringLiteral("CouplingID"));
}

bool DiagramStore::DeleteStation(qint64 stationId)
{
    bool classChanged = false;
    const bool deleted = Write([&] {
        RecordsetPtr row = m_conn->Execute(QStringLiteral("select * from Stations where StationID = ") + Id(stationId));
        if (row->IsEOF()) {
            Dialogs().MsgBox(
                QStringLiteral("Sub DeleteStation - Serious Error...Could not find station in station database."),
                vbInformation);
            return false;
        }
        // A repeater has no type of its own: it is a "Land" station whose Data is false, with Null
        // read as false. This has to be read before the cascade removes the row.
        const bool repeater = CStr(row->Fields(QStringLiteral("SID")).Value()) == QLatin1String("Land") &&
                              !CBool(modAdoUtilities::FieldValueNullToDefault(row->Fields(QStringLiteral("Data")), false));
        // The condition keeps a count of 0 at 0, and a certification without a Trunking row is
        // simply not matched.
        if (repeater)
            m_conn->Execute(QStringLiteral("update Trunking set NumRepeaters = NumRepeaters - 1 where CertificationID = ") +
                            Id(m_certId) + QStringLiteral(" and NumRepeaters > 0"));
        // The dictionary's relations take the station's links (and their lines) with it.
        if (!m_dd.CascadeDeleteRecord(QStringLiteral("Stations"), row, false))
            return false;
        // Asked after the deletion, so that the class is worked out from the rows that remain. The
        // result is kept outside the lambda because its broadcast has to wait for the write to
        // succeed.
        classChanged = m_dd.CalcAppSecurity(QStringLiteral("Certification"), m_certKey, m_conn);
        return true;
    });
    // Captions and markings follow the class the certification holds now.
    if (deleted && classChanged && m_broadcaster)
        m_broadcaster->Broadcast(QStringLiteral("HiClassification"), QString(), QString());
    return deleted;
}

DiagramLink DiagramStore::CreateLink(qint64 tx, qint64 rx)
{
    DiagramLink link;
    const QString same = QStringLiteral("select LinkID from Links where TxStationID = ") + Id(tx) +
                         QStringLiteral(" and RxStationID = ") + Id(rx);
    // A link in the same direction is not stored twice. This returns before Write, so the
    // certification is neither stamped nor broadcast.
    if (Exists(*m_conn, same))
        return link;
    const bool ok = Write([&] {
        RecordsetPtr opposite = m_conn->Execute(QStringLiteral("select LineID from Links where TxStationID = ") + Id(rx) +
                                                QStringLiteral(" and RxStationID = ") + Id(tx) +
                                                QStringLiteral(" and TxStationID <> RxStationID"));
        qint64 lineId;
        if (opposite->IsEOF()) {
            // The line is stored first because the link row below refers to its id.
            lineId = m_dd.GetNextKey(QStringLiteral("Lines"));
            m_conn->Execute(QStringLiteral("insert into Lines (LineID, Station1ID, Station2ID) values (") + Id(lineId) +
                            u',' + Id(tx) + u',' + Id(rx) + u')');
        } else {
            lineId = qint64(CDbl(opposite->Fields(QStringLiteral("LineID")).Value()));
        }
        link.linkId = m_dd.GetNextKey(QStringLiteral("Links"));
        m_conn->Execute(QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID, KnobLeft, KnobTop) "
                                       "values (") +
                        Id(link.linkId) + u',' + Id(lineId) + u',' + Id(tx) + u',' + Id(rx) + QStringLiteral(",-1,-1)"));
        link.lineId = lineId;
        link.txStationId = tx;
        link.rxStationId = rx;
        return true;
    });
    // All ids are dropped together, so a failed write cannot hand out a link that was half filled
    // in.
    if (!ok)
        link = DiagramLink{};
    return link;
}

bool DiagramStore::DeleteLink(qint64 linkId)
{
    return Write([&] {
        RecordsetPtr row = m_conn->Execute(QStringLiteral("select * from Links where LinkID = ") + Id(linkId));
        // A link that is already gone fails the write without a message.
        if (row->IsEOF())
            return false;
        return m_dd.CascadeDeleteRecord(QStringLiteral("Links"), row, false);
    });
}

// Places are stored exactly as given; the shift by 25 is made only when a station is placed, so
// repeated saves do not move it. A station or link deleted meanwhile matches no row and is no
// error.
bool DiagramStore::SaveLayout(const std::vector<DiagramStation>& stations, const std::vector<KnobPlace>& knobs)
{
    return Write([&] {
        for (const DiagramStation& s : stations)
            m_conn->Execute(QStringLiteral("update Stations set [Left] = ") + Literal(Variant(s.left)) +
                            QStringLiteral(", [Top] = ") + Literal(Variant(s.top)) + QStringLiteral(" where StationID = ") +
                            Id(s.stationId) + QStringLiteral(" and CertificationID = ") + Id(m_certId));
        // Knob places lose their fraction in the conversion, so 120.7 is stored as 120, while
        // station places keep theirs.
        for (const KnobPlace& k : knobs)
            m_conn->Execute(QStringLiteral("update Links set KnobLeft = ") + Literal(Variant(qint64(k.left))) +
                            QStringLiteral(", KnobTop = ") + Literal(Variant(qint64(k.top))) +
                            QStringLiteral(" where LinkID = ") + Id(k.linkId));
        return true;
    });
}
