// Writing the edited table of allocation as a new version in place of the opened one.
#include "allocation/ToaSave.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"

namespace ToaSave {

namespace {

// The orphans the tabs may have left: rows whose partner row was removed on another tab.
void ToaDeleteOrphans(clsToaWorkspace& toa)
{
    toa.DeleteOrphans();
    toa.IndexWorking(QStringLiteral("AllocationFrequency"), {QStringLiteral("HighFreq")});
    toa.Run(QStringLiteral("delete from TmpToa_AllocationStationClass t1 where not exists (select True from "
                           "TmpToa_AllocationFrequency t2 where t1.HighFreq = t2.HighFreq)"));
    toa.Run(QStringLiteral("delete * from TmpToa_AllocationRadioService where PrimarySecondary is Null or "
                           "PrimarySecondary = ''"));
}

// The columns of a stored table, bracketed and joined: a working copy's own columns (the bands'
// identities) never reach the stored tables.
QString ToaStoredColumns(const ConnectionPtr& c, const QString& table)
{
    RecordsetPtr rs = c->Execute(QStringLiteral("select * from ") + table + QStringLiteral(" where False"));
    QStringList names;
    for (int i = 0; i < rs->Fields().Count(); ++i)
        names << u'[' + rs->Fields(i).Name() + u']';
    modAdoUtilities::ReleaseRecordset(rs);
    return names.join(QStringLiteral(", "));
}

QString ToaOriginalApproval(const ConnectionPtr& c, qint32 toaId)
{
    RecordsetPtr rs = c->Execute(QStringLiteral("select Approved from TableOfAllocation where ToaID = ") +
                                 QString::number(toaId));
    return rs->IsEOF() ? QStringLiteral("Unapproved") : NzStr(rs->Fields(0).Value());
}

void ToaWriteHeader(clsToaWorkspace& toa, const Header& header, bool isCertifier, qint32 newToaId)
{
    clsDD_Dsp* dd = toa.DD_Dsp();
    const ConnectionPtr& c = toa.Connection();
    // Only a certifier changes the approval: the role is asked here again, not taken from the form.
    const QString approved = isCertifier && !header.approved.isEmpty() ? header.approved
                                                                       : ToaOriginalApproval(c, toa.ToaID());
    RecordsetPtr rs = modAdoUtilities::TryOpenRecordset(c, QStringLiteral("TableOfAllocation"), db::adOpenKeyset,
                                                        db::adLockOptimistic);
    if (!rs)
        throw VbError(3078, QStringLiteral("The table TableOfAllocation cannot be opened."));
    rs->AddNew();
    rs->Fields(QStringLiteral("ToaID")).SetValue(Variant(newToaId));
    const std::pair<const char*, QString> texts[] = {{"ToaName", header.toaName},
                                                     {"Description", header.description},
                                                     {"CoordinationID", header.coordinationId},
                                                     {"Approved", approved}};
    for (const auto& [field, value] : texts) {
        db::Field& f = rs->Fields(QLatin1String(field));
        if (dd)
            dd->SetFieldValue(f, Variant(value), true);
        else
            f.SetValue(value.isEmpty() ? Null() : Variant(value));
    }
    QDateTime now = Utilities::GmtNow();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    rs->Fields(QStringLiteral("Timestamp")).SetValue(Variant(now));
    rs->Update();
    modAdoUtilities::ReleaseRecordset(rs);
}

}  // namespace

Outcome SaveToa(clsToaWorkspace& toa, const Header& header, bool isCertifier, int refusedTab)
{
    Outcome outcome;
    clsWaitWindow progress;
    progress.CreateWaitWindow(1, 6, QStringLiteral("Checking data.."), QString(), QString());
    const QString patient = QStringLiteral("This takes a while.  Please be patient.");
    struct Step {
        bool (*validate)(clsToaWorkspace&);
        int tab;
    };
    const Step steps[] = {{ValidateStationPalette, ToaTabStationTypes},
                          {ValidateStationTypes, ToaTabStationTypes},
                          {ValidateRadioServices, ToaTabRadioServices},
                          {ValidateStationClasses, ToaTabStationClasses},
                          {ValidateBands, ToaTabBands},
                          {ConfirmUniDirectionalRadioServices, ToaTabLinkStationClasses}};
    for (const Step& s : steps) {
        bool ok = false;
        try {
            // Checked again they would refuse again, with the same message.
            ok = s.tab != refusedTab && s.validate(toa);
        } catch (const std::exception& e) {
            Dialogs().MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("\n\nTOA not saved."), vbOKOnly);
        }
        if (!ok) {
            progress.CloseWaitWindow();
            outcome.tab = s.tab;
            return outcome;
        }
    }
    if (progress.UpdateWaitWindow(2, QStringLiteral("Applying updates to temporary tables.."), patient)) {
        // Cancel while the data were checked: nothing was written, OK can be pressed again.
        progress.CloseWaitWindow();
        Dialogs().MsgBox(QStringLiteral("\n\nTOA not saved."), vbOKOnly);
        return outcome;
    }
    progress.CancelButtonVisible(false);
    const ConnectionPtr& c = toa.Connection();
    clsDD_Dsp* dd = toa.DD_Dsp();
    // The working recordsets go: the statements below change their tables under them.
    toa.ReleaseWorkingRecordSets();
    // One transaction holds the new version and the deletion of the old one, and the keying of
    // the working tables: a failure anywhere leaves the stored tables as they were.
    try {
        c->BeginTrans();
        // Another program's save or store since the table was opened is not overwritten.
        if (dd) {
            const QString changed =
                dd->RefusalIfChangedSinceRead(QStringLiteral("TableOfAllocation"), toa.ToaSqlKey(), toa.ReadTimestamp());
            if (!changed.isEmpty())
                throw VbError(VbError::InvalidCall, changed);
        }
        if (dd)
            dd->InitializeMaxKeys();
        const qint32 newToaId =
            dd ? dd->GetNextKey(QStringLiteral("TableOfAllocation"))
               : CLng(modAdoUtilities::ScalarQuery(c, QStringLiteral("select Nz(max(ToaID), 0) + 1 from TableOfAllocation")));
        progress.UpdateWaitWindow(3, QStringLiteral("Keying records."));
        for (const char* t : {"AllocationFrequency", "AllocationStationClass", "AllocationRadioService", "RadioService",
                              "StationClass", "StationPalette", "StationType", "StationTypeLink", "RSStnClass"})
            toa.Run(QStringLiteral("update TmpToa_") + QLatin1String(t) + QStringLiteral(" set ToaID = ") +
                    QString::number(newToaId));
        progress.UpdateWaitWindow(4, QStringLiteral("Cleaning up orphans.."));
        ToaDeleteOrphans(toa);
        // Band rows go from the upper edge back to the band number; the edges are copied, never
        // recomputed, so the joins are exact.
        toa.SelectIntoWorking(QStringLiteral("AllocationStationClass2"),
                              QStringLiteral("select distinct t1.ToaID, t2.AllocationSeq, t1.StationClassCode from "
                                             "TmpToa_AllocationStationClass t1, TmpToa_AllocationFrequency t2 where "
                                             "t1.HighFreq = t2.HighFreq"));
        toa.SelectIntoWorking(QStringLiteral("AllocationRadioService2"),
                              QStringLiteral("select distinct t1.ToaID, t2.AllocationSeq, t1.RadioService, "
                                             "t1.PrimarySecondary from TmpToa_AllocationRadioService t1, "
                                             "TmpToa_AllocationFrequency t2 where t1.HighFreq = t2.HighFreq"));
        // Every rule gets a new key, in the table's order, from one block the dictionary hands
        // out; one statement numbers them (a working table has no key to find a row by).
        const qint32 rules = CLng(modAdoUtilities::ScalarQuery(c, QStringLiteral("select count(*) from TmpToa_RSStnClass")));
        if (rules > 0) {
            const qint32 first =
                dd ? dd->TakeKeyBlock(QStringLiteral("RSStnClass"), rules)
                   : CLng(modAdoUtilities::ScalarQuery(c, QStringLiteral("select Nz(max(RSStnClassID), 0) + 1 from RSStnClass")));
            c->ExecuteNative(QStringLiteral("UPDATE TmpToa_RSStnClass SET RSStnClassID = %1 + k.n FROM (SELECT rowid AS r, "
                                            "row_number() OVER (ORDER BY rowid) - 1 AS n FROM TmpToa_RSStnClass) AS k "
                                            "WHERE k.r = TmpToa_RSStnClass.rowid")
                                 .arg(first));
        }
        progress.UpdateWaitWindow(5, QStringLiteral("Saving to database.."));
        ToaWriteHeader(toa, header, isCertifier, newToaId);
        for (const char* t : {"StationPalette", "StationType", "StationTypeLink", "RadioService", "StationClass",
                              "AllocationFrequency", "RSStnClass"})
            toa.Run(QStringLiteral("insert into %1 (%2) select %2 from TmpToa_%1")
                        .arg(QLatin1String(t), ToaStoredColumns(c, QLatin1String(t))));
        toa.Run(QStringLiteral("insert into AllocationStationClass select * from TmpToa_AllocationStationClass2"));
        toa.Run(QStringLiteral("insert into AllocationRadioService select * from TmpToa_AllocationRadioService2"));
        progress.UpdateWaitWindow(6, QStringLiteral("Deleting old version of TOA."), patient);
        // The opened version goes with its rows, following only the relations of the record.
        RecordsetPtr old = c->Execute(QStringLiteral("select * from TableOfAllocation where ") + toa.ToaSqlKey());
        if (!old->IsEOF()) {
            if (!dd) {
                for (const QString& t : {QStringLiteral("AllocationRadioService"), QStringLiteral("AllocationStationClass"),
                                         QStringLiteral("AllocationFrequency"), QStringLiteral("RadioService"),
                                         QStringLiteral("StationClass"), QStringLiteral("StationPalette"),
                                         QStringLiteral("StationType"), QStringLiteral("StationTypeLink"),
                                         QStringLiteral("RSStnClass"), QStringLiteral("TableOfAllocation")})
                    toa.Run(QStringLiteral("delete from ") + t + QStringLiteral(" where ") + toa.ToaSqlKey());
            } else if (!dd->CascadeDeleteRecord(QStringLiteral("TableOfAllocation"), old, true)) {
                throw VbError(3000, QStringLiteral("The old version of the table of allocation could not be deleted."));
            }
        }
        c->CommitTrans();
        progress.CloseWaitWindow();
        outcome.saved = true;
        outcome.newToaID = newToaId;
    } catch (const std::exception& e) {
        progress.CloseWaitWindow();
        while (c->TransactionLevel() > 0)
            c->RollbackTrans();
        if (dd)
            dd->InitializeMaxKeys();
        Dialogs().MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("\n\nTOA not saved."), vbOKOnly);
        // The working tables were rolled back with the rest; the editor can go on.
        toa.OpenWorkingRecordSets();
    }
    return outcome;
}

}  // namespace ToaSave
