/*
 * Loads a certification with its source rows into a plain structure, and writes an edited form
 * back. Read also takes the timestamp, which the caller hands to Store so that a change made in
 * between can be detected. Store runs the form's check first, then passes its writing steps as a
 * callback to WriteStampedCertification. Inside the callback the refusals come before the first
 * field is set, and the certification row is updated before its sources are replaced.
 */
#include "security/SecurityInfoStore.h"

#include "certification/CertificationWrite.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"

namespace SecurityInfoStore {

namespace {

QDate DateOf(const Variant& v)
{
    return SecurityInfoRecord::DateValueOf(v).date();
}

}  // namespace

Stored Read(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey)
{
    Stored stored;
    RecordsetPtr cert = dd.GetLogicalRecordBySqlKey(certificationSqlKey, QStringLiteral("Certification"), connection,
                                                    false);
    // With no matching record the result keeps its defaults: found is false, and the row, sources
    // and timestamp stay empty.
    if (!cert || ddrs::AtEnd(cert)) {
        ddrs::Close(cert);
        return stored;
    }
    stored.found = true;
    // The key is rebuilt from the open record, so this has to happen before the recordset is
    // closed below.
    stored.timestamp = dd.RecordTimestamp(QStringLiteral("Certification"), dd.MakeSqlKey(QStringLiteral("Certification"), cert));
    // Copies whatever columns the record has, keyed by name, so the form can look them up after
    // the recordset is gone.
    for (int i = 0; i < ddrs::FieldCount(cert); ++i) {
        db::Field& field = ddrs::FieldAt(cert, i);
        stored.row.insert(ddrs::NameOf(field), ddrs::ValueOf(field));
    }
    stored.approved = ddrs::Text(cert, QStringLiteral("Approved")).compare(QLatin1String("Approved"),
                                                                           Qt::CaseInsensitive) == 0;
    ddrs::Close(cert);
    RecordsetPtr dcs = dd.GetChildRecords(QStringLiteral("Certification"), certificationSqlKey,
                                          QStringLiteral("CertificationDCS"), connection, false);
    // A null recordset ends the loop at once and leaves the list of sources empty.
    for (; dcs && !ddrs::AtEnd(dcs); ddrs::MoveNext(dcs))
        stored.sources << SecuritySource{DateOf(ddrs::Value(dcs, QStringLiteral("DCSDate"))),
                                         ddrs::Text(dcs, QStringLiteral("DCSTitle")),
                                         ddrs::Text(dcs, QStringLiteral("DCSOrganization"))};
    ddrs::Close(dcs);
    return stored;
}

Result Store(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
             const SecurityInfoForm& form, std::optional<SecurityCheckFailure>& failure,
             const std::optional<QString>& readTimestamp)
{
    // Assigned on each call, so a failure left over from an earlier attempt is cleared once the
    // check passes.
    failure = form.Check();
    if (failure)
        return Result::CheckFailed;
    // Values may be asked for only after Check has passed, so this must stay below the early
    // return.
    const SecurityInfoValues v = form.Values();
    // Returns false for a missing record or a refusal, and true once the row and any sources are
    // written. Store reports such a refusal as WriteFailed, not as CheckFailed, because the user
    // has already been told by message.
    const auto write = [&]() -> bool {
        // The record is fetched again here, so the approval test below uses its present state and
        // not the one the dialog was opened with.
        RecordsetPtr cert = dd.GetLogicalRecordBySqlKey(certificationSqlKey, QStringLiteral("Certification"),
                                                        connection, true);
        if (!cert || ddrs::AtEnd(cert)) {
            ddrs::Close(cert);
            return false;
        }
        // The timestamp's approval guard comes after these writes in the transaction; asking it
        // first keeps a refused store from touching anything.
        const bool approved = ddrs::Text(cert, QStringLiteral("Approved")).compare(QLatin1String("Approved"),
                                                                                   Qt::CaseInsensitive) == 0;
        // Missing access rights count as not being a certifier, so an approved record is then
        // refused.
        if (approved && !(dd.AccessRights() && dd.AccessRights()->IsCertifier())) {
            // Closed before the message, so the record is not held open while the user reads it.
            ddrs::Close(cert);
            Dialogs().MsgBox(QStringLiteral("The certification is approved: only a certifier may change its "
                                            "security information. Nothing was stored."),
                             vbExclamation);
            return false;
        }
        const QString changed = dd.RefusalIfChangedSinceRead(QStringLiteral("Certification"), certificationSqlKey,
                                                             readTimestamp);
        if (!changed.isEmpty()) {
            ddrs::Close(cert);
            Dialogs().MsgBox(changed, vbExclamation);
            return false;
        }
        // Taken while the record is still open; the delete and the new source rows need it after
        // the close.
        const Variant certificationID = ddrs::Value(cert, QStringLiteral("CertificationID"));
        // Sets one column of the open record; the values are sent together by Update below. Null
        // values clear their columns, and FOIAExempt is set to false whatever the form holds.
        const auto set = [&](const char* name, const QVariant& value) {
            ddrs::FieldOf(cert, QLatin1String(name)).SetValue(value);
        };
        set("OrigClassAuthor", v.origClassAuthor);
        set("ReasonforClass", v.reasonforClass);
        set("DeclassInstructions", v.declassInstructions);
        set("DeclassDate", v.declassDate);
        set("ExtendClassDate", v.extendClassDate);
        set("DIComment", v.dIComment);
        set("DowngradeLevel", v.downgradeLevel);
        set("DowngradeDate", v.downgradeDate);
        set("DateOfPreparation", v.dateOfPreparation);
        set("AppSecurity", v.appSecurity);
        set("SpHandCode", v.spHandCode);
        set("FOIAExempt", false);
        cert->Update();
        ddrs::Close(cert);
        // Sources are replaced as a whole, not compared: if three are stored and the user removed
        // one, three rows are deleted and two inserted under new keys. An unclassified
        // certification skips this and keeps the rows it has. The delete and inserts rely on the
        // surrounding transaction, since a failure between them would otherwise lose the old
        // sources.
        if (v.classified) {
            // CLng makes the ID a number before it is joined into the SQL text.
            ddrs::Execute(connection, QStringLiteral("delete from CertificationDCS where CertificationID = ") +
                                          QString::number(CLng(certificationID)));
            auto rs = std::make_shared<db::Recordset>();
            rs->Open(QStringLiteral("CertificationDCS"), connection, db::adOpenKeyset, db::adLockOptimistic,
                     db::adCmdTable);
            for (const SecuritySource& s : v.sources) {
                rs->AddNew();
                rs->Fields(QStringLiteral("CertificationDcsID")).SetValue(dd.GetNextKey(QStringLiteral("CertificationDCS")));
                rs->Fields(QStringLiteral("CertificationID")).SetValue(certificationID);
                rs->Fields(QStringLiteral("DCSDate")).SetValue(MakeDateTime(s.date));
                rs->Fields(QStringLiteral("DCSTitle")).SetValue(s.title);
                rs->Fields(QStringLiteral("DCSOrganization")).SetValue(s.organization);
                rs->Update();
            }
            rs->Close();
        }
        return true;
    };
    return WriteStampedCertification(dd, connection, certificationSqlKey, write,
                                     QStringLiteral("The security information could not be stored."))
               ? Result::Stored
               : Result::WriteFailed;
}

}  // namespace SecurityInfoStore
