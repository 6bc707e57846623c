// A new trunking certification copied from a predefined template, brought to the requested number
// of repeaters.
#include "NewCertification.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <QDate>

namespace NewCertification {

namespace {
QString Lit(const Variant& v) { return modAdoUtilities::SqlLiteral(v); }
// Record numbers arrive as Variants and are converted by way of a double, exact for whole numbers
// up to 2^53.
qint64 Long(const RecordsetPtr& rs, const QString& field) { return qint64(CDbl(rs->Fields(field).Value())); }

// Adds or removes repeaters until the certification has n; removes only generic "Land" stations.
void SetRepeaterCount(clsDD_Dsp& dd, db::Connection& c, qint64 certId, int n)
{
    const QString cert = Lit(Variant(certId));
    // NumRepeaters of this row decides how many stations are added or removed; the stations
    // themselves are not counted.
    RecordsetPtr trunking = c.Execute(QStringLiteral("select TrunkingID, NumRepeaters from Trunking where CertificationID = ") + cert);
    int m = 0;
    // A certification without a Trunking row starts from 0: the row is created now, all n stations
    // are added below, and the last update then finds a row to write to.
    if (trunking->IsEOF()) {
        c.Execute(QStringLiteral("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (") +
                  Lit(Variant(qint64(dd.GetNextKey(QStringLiteral("Trunking"))))) + u',' + cert + QStringLiteral(", 0)"));
    } else {
        const Variant v = trunking->Fields(QStringLiteral("NumRepeaters")).Value();
        // A null count is read as 0.
        m = v.isNull() ? 0 : int(CDbl(v));
    }
    // Numbering starts at 0, so a certification going from 0 to 2 gets "Repeater 0" at Left 4000
    // and "Repeater 1" at Left 5000. When the count is already n or more, the loop does nothing.
    for (int i = m; i < n; ++i)
        c.Execute(QStringLiteral("insert into Stations (StationID, CertificationID, SID, Data, Name, Top, [Left]) values (") +
                  Lit(Variant(qint64(dd.GetNextKey(QStringLiteral("Stations"))))) + u',' + cert +
                  QStringLiteral(", 'Land', False, ") + Lit(Variant(QStringLiteral("Repeater ") + QString::number(i))) +
                  QStringLiteral(", 500, ") + Lit(Variant(qint64(i + 1) * 1000 + 3000)) + u')');
    if (m > n) {
        // Only stations marked 'Land' with Data False qualify for removal, in ascending StationID;
        // others are not touched even when the surplus is larger than this list.
        RecordsetPtr repeaters = c.Execute(QStringLiteral("select StationID from Stations where CertificationID = ") + cert +
                                           QStringLiteral(" and SID = 'Land' and Data = False order by StationID"));
        for (; m > n && !repeaters->IsEOF(); repeaters->MoveNext(), --m) {
            RecordsetPtr row = c.Execute(QStringLiteral("select * from Stations where StationID = ") +
                                         Lit(Variant(Long(repeaters, QStringLiteral("StationID")))));
            // The cascade takes a recordset placed on the full station row, so an empty result is
            // passed over.
            if (!row->IsEOF())
                dd.CascadeDeleteRecord(QStringLiteral("Stations"), row, false);
        }
    }
    c.Execute(QStringLiteral("update Trunking set NumRepeaters = ") + Lit(Variant(n)) +
              QStringLiteral(" where CertificationID = ") + cert);
}
} // namespace

// The copying function takes its cloner by reference, so a null InstalledCloner() has to be caught
// before the call; this is the text for that case.
QString ClonerMissingMessage()
{
    return QStringLiteral("A trunking system is copied from its template by the record clone engine, "
                          "which is not part of this version of KAVLO. Nothing was created.");
}

std::vector<TrunkingTemplate> TrunkingTemplates(clsDD_Dsp& dd, db::Connection& connection)
{
    std::vector<TrunkingTemplate> list;
    // The select list comes from the dictionary so that each row carries the fields from which its
    // SqlId is built.
    RecordsetPtr rs = connection.Execute(QStringLiteral("select ") +
                                         dd.MakeKeyAndIdSelectList(QStringLiteral("Certification"), QString()) +
                                         QStringLiteral(" from Certification where PredefinedTrunkSystem = True"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString id = dd.MakeLogicalRecordSqlId(QStringLiteral("Certification"), rs);
        list.push_back({id, dd.SqlIdToDisplayId(id)});
    }
    return list;
}

QString CreateFromTemplate(clsDD_Dsp& dd, const ConnectionPtr& connection, Cloner& cloner, const QString& templateSqlId,
                           const QString& agency, const QString& system, int stage, int repeaters)
{
    // Nothing has been opened yet, so a negative count needs no rollback.
    if (repeaters < 0)
        return QString();
    const QDateTime now = Utilities::GmtNow();
    // This condition is both the identity given to the copy and the search for it afterwards.
    // Agency, system and stage come from the caller, CoordinationID is taken over from the
    // template, and the time is cut to whole seconds so that the stored value and the literal can
    // match.
    const QString target =
        QStringLiteral("Agency = ") + Lit(Variant(agency)) + QStringLiteral(" and System = ") + Lit(Variant(system)) +
        QStringLiteral(" and Stage = ") + Lit(Variant(QString::number(stage))) +
        QStringLiteral(" and Approved = 'Unapproved' and Timestamp = ") +
        Lit(Variant(now.addMSecs(-now.time().msec()))) + QStringLiteral(" and CoordinationID = ") +
        Lit(clsDD_Dsp::ExtractValueFromSqlIdByName(templateSqlId, QStringLiteral("CoordinationID")));
    QString key;
    // From here on, each early return inside the block has to roll back first, or the transaction
    // would stay open on the shared connection.
    connection->BeginTrans();
    try {
        // A failed copy stops everything.
        if (!cloner.Clone(templateSqlId, target)) {
            connection->RollbackTrans();
            return QString();
        }
        RecordsetPtr copy = dd.GetLogicalRecordBySqlId(target, QStringLiteral("Certification"), connection, false);
        if (!copy || copy->IsEOF()) {
            // The rollback comes before the message so that no transaction waits for the user to
            // answer.
            connection->RollbackTrans();
            Dialogs().MsgBox(QStringLiteral("The copy of the trunking template was not found. Nothing was created."),
                             vbExclamation);
            return QString();
        }
        const qint64 id = Long(copy, QStringLiteral("CertificationID"));
        // From this point the record is addressed by its number, which stays valid whatever the
        // following steps change in the other fields.
        key = QStringLiteral("CertificationID = ") + QString::number(id);
        // Clearing the flag keeps the copy out of the template list, and the preparation date
        // becomes today instead of the one copied from the template.
        connection->Execute(QStringLiteral("update Certification set PredefinedTrunkSystem = False, DateOfPreparation = ") +
                            Lit(Variant(QDate::currentDate().startOfDay())) + QStringLiteral(" where ") + key);
        // The stations to be adjusted are those that came with the copy, so the clone must be
        // complete before this call.
        SetRepeaterCount(dd, *connection, id, repeaters);
        if (StatusLoggerView* logger = dd.StatusLogger())
            logger->AddStatus(QStringLiteral("Certification"), key, 1, QString(), Variant());
        // A refused timestamp entry undoes the whole creation, including the cloned records and
        // the station changes.
        if (!dd.UpdateTimestamp(QStringLiteral("Certification"), key, Variant(), true)) {
            connection->RollbackTrans();
            return QString();
        }
        // The commit stands last so that the copy, its repeaters and its log entries become
        // permanent together.
        connection->CommitTrans();
    } catch (const VbError& e) {
        connection->RollbackTrans();
        Dialogs().MsgBox(QStringLiteral("The new certification could not be stored.\r\n\r\n") + e.Description(),
                         vbExclamation);
        return QString();
    }
    return key;
}

} // namespace NewCertification
