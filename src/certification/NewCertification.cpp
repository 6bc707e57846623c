/*
 * Checks the typed name and repeater count of a new certification and writes its record, either as
 * a plain row or as a copy of a trunking template. Both ways of creating hand their work as a
 * callback to one wrapper, which owns the transaction, adds the log entries and turns a failure
 * into an empty key. The creating functions neither check nor clean the name and do not look for
 * an existing certification, so the caller has to do that first. A template copy is found again by
 * the same key text it was cloned under, and after that it is addressed by its CertificationID.
 */
#include "NewCertification.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <QDateTime>
#include <QRegularExpression>

namespace NewCertification {

namespace {
// Typed agency and system names enter the SQL text through this conversion, which turns them into
// literals.
QString Lit(const Variant& v) { return modAdoUtilities::SqlLiteral(v); }

// Runs the write, which gives the new certification's SqlKey ("" to give up), and its "CREATED BY" and
// "MODIFIED BY" entries in one transaction; "" after a failure, and then nothing is written.
template <typename F>
QString WriteNew(clsDD_Dsp& dd, const ConnectionPtr& connection, F&& write)
{
    // The callback runs inside this transaction and must leave commit and rollback to this
    // function. Its key is also what the log and timestamp entries below are filed under, so the
    // record has to exist by the time it returns.
    connection->BeginTrans();
    try {
        const QString key = write();
        if (key.isEmpty()) {
            connection->RollbackTrans();
            return QString();
        }
        if (StatusLoggerView* logger = dd.StatusLogger())
            logger->AddStatus(QStringLiteral("Certification"), key, 1, QString(), Variant());
        if (!dd.UpdateTimestamp(QStringLiteral("Certification"), key, Variant(), true)) {
            connection->RollbackTrans();
            return QString();
        }
        connection->CommitTrans();
        return key;
    } catch (const VbError& e) {
        // Rolling back before the message box keeps the transaction from staying open while the
        // user reads.
        connection->RollbackTrans();
        Dialogs().MsgBox(QStringLiteral("The new certification could not be stored.\r\n\r\n") + e.Description(),
                         vbExclamation);
        return QString();
    }
}
// Stage is passed as text so that it becomes a quoted literal, as in Stage = '2'. The existence
// query and the partial key share this condition and therefore agree.
QString Where(const QString& agency, const QString& system, int stage)
{
    return QStringLiteral("Agency = ") + Lit(Variant(agency)) + QStringLiteral(" and System = ") + Lit(Variant(system)) +
           QStringLiteral(" and Stage = ") + Lit(Variant(QString::number(stage)));
}
} // namespace

// The icon pointer must not be null: it is written on every path, even when the name is accepted.
QString NameProblem(const QString& typed, int* icon)
{
    if (typed.isEmpty()) {
        *icon = vbInformation;
        return QStringLiteral("You Must Enter A System Name!");
    }
    *icon = vbExclamation;
    if (typed.contains(u'|'))
        return QStringLiteral("The vertical bar character ('|') is not allowed in this item.");
    // The parts of a key are joined by this same lower-case word, so inside a name it would look
    // like the start of another part. The test is case-sensitive, and "Land AND Sea" passes.
    if (typed.contains(QLatin1String(" and ")))
        return QStringLiteral("The string ' and ' is not permissible in this item.  Use ' AND ' or ' & ' instead.");
    return QString();
}

// Leading blanks stay: " Dan's Net  " becomes " Dan`s Net".
QString CleanName(const QString& typed)
{
    QString s = typed;
    while (s.endsWith(u' '))
        s.chop(1);
    s.replace(u'\'', QChar(96));
    return s;
}

bool ParseRepeaterCount(const QString& text, int* count)
{
    // At most four digits are accepted, which limits the count to 9999 and keeps the conversion
    // from overflowing. " +12 " gives 12, while "-1", "1.5" and "10000" are refused and leave the
    // count untouched.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\+?(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return false;
    *count = m.captured(1).toInt();
    return true;
}

QString PartialSqlId(const QString& agency, const QString& system, int stage) { return Where(agency, system, stage); }

// The approval state is not part of the condition, so an approved certification counts as well as
// an unapproved one.
bool Exists(db::Connection& connection, const QString& agency, const QString& system, int stage)
{
    return !connection.Execute(QStringLiteral("select CertificationID from Certification where ") +
                               Where(agency, system, stage))
                ->IsEOF();
}

QString CreatePlain(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& agency, const QString& system,
                    int stage)
{
    return WriteNew(dd, connection, [&] {
        // The key is drawn before the insert because the row and the returned condition both need
        // it.
        const qint64 id = dd.GetNextKey(QStringLiteral("Certification"));
        connection->Execute(
            QStringLiteral("insert into Certification (CertificationID, Agency, System, Stage, Approved, "
                           "CoordinationID, AppSecurity, SpHandCode, DateOfPreparation) values (") +
            Lit(Variant(id)) + u',' + Lit(Variant(agency)) + u',' + Lit(Variant(system)) + u',' +
            Lit(Variant(stage)) + QStringLiteral(", 'Unapproved', 'J/F 12', 'U', 'A', ") +
            Lit(Variant(QDate::currentDate().startOfDay())) + u')');
        return QStringLiteral("CertificationID = ") + QString::number(id);
    });
}

// ---- From a trunking template ----

namespace {
// The value passes through a double, which holds whole numbers exactly up to 2^53.
qint64 Long(const RecordsetPtr& rs, const QString& field) { return qint64(CDbl(rs->Fields(field).Value())); }

// Adds or removes repeaters until the certification has n; removes only generic "Land" stations.
void SetRepeaterCount(clsDD_Dsp& dd, db::Connection& c, qint64 certId, int n)
{
    const QString cert = Lit(Variant(certId));
    // The starting count is the stored NumRepeaters, not a count of the stations. Without a
    // Trunking row one is inserted with 0, so that the update at the end has a row to change.
    RecordsetPtr trunking = c.Execute(QStringLiteral("select TrunkingID, NumRepeaters from Trunking where CertificationID = ") + cert);
    int m = 0;
    if (trunking->IsEOF()) {
        c.Execute(QStringLiteral("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (") +
                  Lit(Variant(qint64(dd.GetNextKey(QStringLiteral("Trunking"))))) + u',' + cert + QStringLiteral(", 0)"));
    } else {
        const Variant v = trunking->Fields(QStringLiteral("NumRepeaters")).Value();
        m = v.isNull() ? 0 : int(CDbl(v));
    }
    // Names and places continue from the stored count: going from 2 to 4 adds "Repeater 2" at Left
    // 6000 and "Repeater 3" at Left 7000.
    for (int i = m; i < n; ++i)
        c.Execute(QStringLiteral("insert into Stations (StationID, CertificationID, SID, Data, Name, Top, [Left]) values (") +
                  Lit(Variant(qint64(dd.GetNextKey(QStringLiteral("Stations"))))) + u',' + cert +
                  QStringLiteral(", 'Land', False, ") + Lit(Variant(QStringLiteral("Repeater ") + QString::number(i))) +
                  QStringLiteral(", 500, ") + Lit(Variant(qint64(i + 1) * 1000 + 3000)) + u')');
    if (m > n) {
        RecordsetPtr repeaters = c.Execute(QStringLiteral("select StationID from Stations where CertificationID = ") + cert +
                                           QStringLiteral(" and SID = 'Land' and Data = False order by StationID"));
        // Stations with the lowest StationID go first, and the loop also ends when no generic
        // station remains.
        for (; m > n && !repeaters->IsEOF(); repeaters->MoveNext(), --m) {
            // The list holds only StationID, so the whole row is read again for the cascading
            // delete.
            RecordsetPtr row = c.Execute(QStringLiteral("select * from Stations where StationID = ") +
                                         Lit(Variant(Long(repeaters, QStringLiteral("StationID")))));
            if (!row->IsEOF())
                dd.CascadeDeleteRecord(QStringLiteral("Stations"), row, false);
        }
    }
    c.Execute(QStringLiteral("update Trunking set NumRepeaters = ") + Lit(Variant(n)) +
              QStringLiteral(" where CertificationID = ") + cert);
}
} // namespace

std::vector<TrunkingTemplate> TrunkingTemplates(clsDD_Dsp& dd, db::Connection& connection)
{
    std::vector<TrunkingTemplate> list;
    RecordsetPtr rs = connection.Execute(QStringLiteral("select ") +
                                         dd.MakeKeyAndIdSelectList(QStringLiteral("Certification"), QString()) +
                                         QStringLiteral(" from Certification where PredefinedTrunkSystem = True"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // This SqlId is the form in which the chosen template is handed back for copying.
        const QString id = dd.MakeLogicalRecordSqlId(QStringLiteral("Certification"), rs);
        list.push_back({id, dd.SqlIdToDisplayId(id)});
    }
    return list;
}

QString CreateFromTemplate(clsDD_Dsp& dd, const ConnectionPtr& connection, Cloner& cloner, const QString& templateSqlId,
                           const QString& agency, const QString& system, int stage, int repeaters)
{
    // A negative count ends here, before a transaction is opened and without a message.
    if (repeaters < 0)
        return QString();
    const QDateTime now = Utilities::GmtNow();
    // The same text tells the cloner what to create and then serves to find the copy, so both uses
    // must see the identical string. The milliseconds are taken off the time, 12:30:45.678
    // becoming 12:30:45.000, so that the match does not hang on a fraction of a second.
    const QString target =
        QStringLiteral("Agency = ") + Lit(Variant(agency)) + QStringLiteral(" and System = ") + Lit(Variant(system)) +
        QStringLiteral(" and Stage = ") + Lit(Variant(QString::number(stage))) +
        QStringLiteral(" and Approved = 'Unapproved' and Timestamp = ") +
        Lit(Variant(now.addMSecs(-now.time().msec()))) + QStringLiteral(" and CoordinationID = ") +
        Lit(clsDD_Dsp::ExtractValueFromSqlIdByName(templateSqlId, QStringLiteral("CoordinationID")));
    return WriteNew(dd, connection, [&]() -> QString {
        // A failed copy stops everything.
        if (!cloner.Clone(templateSqlId, target))
            return QString();
        // The target text does not contain the new CertificationID, so the copy is read back to
        // learn it.
        RecordsetPtr copy = dd.GetLogicalRecordBySqlId(target, QStringLiteral("Certification"), connection, false);
        if (!copy || copy->IsEOF()) {
            Dialogs().MsgBox(QStringLiteral("The copy of the trunking template was not found. Nothing was created."),
                             vbExclamation);
            return QString();
        }
        const qint64 id = Long(copy, QStringLiteral("CertificationID"));
        const QString key = QStringLiteral("CertificationID = ") + QString::number(id);
        // The copy brings the template flag along; left set, the new certification would be listed
        // among the templates.
        connection->Execute(QStringLiteral("update Certification set PredefinedTrunkSystem = False, DateOfPreparation = ") +
                            Lit(Variant(QDate::currentDate().startOfDay())) + QStringLiteral(" where ") + key);
        // This has to follow the clone, because it starts from the Trunking row and the stations
        // that the copy received.
        SetRepeaterCount(dd, *connection, id, repeaters);
        return key;
    });
}

} // namespace NewCertification
