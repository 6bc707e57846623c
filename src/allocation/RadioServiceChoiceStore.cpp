// OK of the chooser: the rules and questions, then the line's radio services, the link's station
// classes, the reverse link's single class and the couplings of changed links, all or nothing.
#include "allocation/RadioServiceChoice.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

namespace RadioServiceChoice {

namespace {

// Service names and class codes are put into the statements through this; callers must not add
// quotes of their own.
QString StoreLiteral(const QString& text)
{
    return modAdoUtilities::SqlLiteral(Variant(text));
}

// Tells only whether the query finds a row. The inserts below ask this first, so that storing the
// same choice again adds no second row.
bool StoreHasRows(const ConnectionPtr& c, const QString& sql)
{
    return !c->Execute(sql)->IsEOF();
}

// Removes every row of the query through the dictionary's cascade; the number removed.
int StoreCascade(const ConnectionPtr& c, clsDD_Dsp& dd, const QString& table, const QString& where)
{
    // The where text is used as it comes, so its texts must already be literals. No matching row
    // is a normal result and returns 0, which callers take as nothing changed.
    RecordsetPtr rs = c->Execute(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + where);
    if (rs->IsEOF())
        return 0;
    // Read before the cascade removes the rows.
    const int n = int(rs->RecordCount());
    // A refused delete becomes an exception. All calls stand inside StoreChoice's try block, so
    // the whole store is then rolled back instead of going on with half of the rows removed.
    if (!dd.CascadeDeleteRecords(table, rs, false))
        throw VbError(3000, QStringLiteral("The rows of ") + table + QStringLiteral(" could not be removed."));
    return n;
}

}  // namespace

bool StoreChoice(const ConnectionPtr& c, clsDD_Dsp* ddGiven, qint64 lineId, qint64 linkId, const Matrix& m,
                 const QList<bool>& chosen, const Ticks& ticks)
{
    // The loner rule and all questions come before BeginTrans: up to there nothing is written, so
    // leaving with false needs no rollback and no transaction is open while a question waits.
    const QString loner = FirstLonerViolation(m, ticks);
    if (!loner.isEmpty()) {
        Dialogs().MsgBox(loner, vbOKOnly | vbExclamation, QStringLiteral("Loner Station Class"));
        return false;
    }
    // The question appears only when the link has couplings. It is asked before it is known
    // whether the choice differs from the stored one; with no difference the couplings stay, even
    // after Yes.
    if (StoreHasRows(c, QStringLiteral("select * from Couplings where LinkID = %1").arg(linkId)) &&
        Dialogs().MsgBox(QStringLiteral("WARNING: Changing the Radio Service or Station Classes for a link will delete "
                                        "all existing Couplings and Modes from the link and also possibly from the "
                                        "reverse link.\r\n\r\nContinue?"),
                         vbYesNo | vbInformation) != vbYes)
        return false;
    // Holds a dictionary made here when the caller gave none and frees it on every way out. One
    // passed in stays the caller's.
    std::unique_ptr<clsDD_Dsp> own;
    clsDD_Dsp* dd = ddGiven;
    if (!dd) {
        own = std::make_unique<clsDD_Dsp>();
        own->SetConnection(c);
        dd = own.get();
    }
    // 0 stands for no reverse link. It is the line's other link; if there were several, the one
    // with the lowest LinkID is taken.
    qint64 reverse = 0;
    {
        RecordsetPtr rs = c->Execute(
            QStringLiteral("select distinct LinkID from Links where LineID = %1 and LinkID <> %2 order by LinkID")
                .arg(lineId)
                .arg(linkId));
        if (!rs->IsEOF())
            reverse = rs->Fields(0).Value().toLongLong();
    }
    // Worked out from the rows stored before this choice, and kept, because the loop below changes
    // those rows. When it is true, the two links need not share their services: no warning is
    // given and no class is added to the reverse link.
    const bool special = CheckReverseSpecialCase(c, lineId);
    const int cols = int(m.services.size());
    // Asks once for each service that is not chosen but is in use on another link of the line.
    // Cancel at any of them abandons the whole store, including services already confirmed.
    if (reverse != 0 && !special)
        for (int s = 0; s < cols; ++s) {
            if (chosen.value(s))
                continue;
            if (StoreHasRows(c, QStringLiteral("select * from SelStnClasses where LineID = %1 and RadioService = %2 and "
                                               "LinkID <> %3")
                                    .arg(lineId)
                                    .arg(StoreLiteral(m.services[s]))
                                    .arg(linkId)) &&
                Dialogs().MsgBox(QStringLiteral("Warning: Radio Service ") + m.services[s] +
                                     QStringLiteral(", which is currently being used in the reverse link of this one, "
                                                    "will be deleted along with its Couplings and Modes.\r\n\r\n(Both "
                                                    "links between two stations must share the same Radio Service(s) "
                                                    "if allowed in both directions)."),
                                 vbOKCancel | vbExclamation) != vbOK)
                return false;
        }
    // Belongs to the transmitting station. It stays 0 when there is no such row or the value is
    // null, and the timestamp is then left out.
    qint64 certificationId = 0;
    {
        RecordsetPtr rs = c->Execute(QStringLiteral("select Station.CertificationID from Links Link inner join Stations "
                                                    "Station on Link.TxStationID = Station.StationID where Link.LinkID = %1")
                                         .arg(linkId));
        if (!rs->IsEOF())
            certificationId = rs->Fields(0).Value().toLongLong();
    }
    bool refused = false;   // the timestamp's own approval rule said no, with its message
    try {
        c->BeginTrans();
        // Two flags, because each link loses its couplings only for a change of its own station
        // classes or of the line's services made here.
        bool changed = false;
        bool reverseChanged = false;
        // Services are held per line, so the condition has no LinkID. The cascade stands to the
        // right of |= and so runs for each unchosen service, even when changed is already true; a
        // short-circuit || would skip it.
        for (int s = 0; s < cols; ++s)
            if (!chosen.value(s))
                changed |= StoreCascade(c, *dd, QStringLiteral("SelRadioSrvc"),
                                        QStringLiteral("LineID = %1 and RadioService = %2")
                                            .arg(lineId)
                                            .arg(StoreLiteral(m.services[s]))) > 0;
        for (int r = 0; r < m.classes.size(); ++r)
            for (int s = 0; s < cols; ++s) {
                const QString service = StoreLiteral(m.services[s]);
                // The number goes in first and both texts together in one call, so a percent sign
                // followed by a digit inside a text is not taken for a marker. The result is later
                // joined with + for the same reason.
                const QString mine = QStringLiteral("LinkID = %1 and RadioService = %2 and StationClassCode = %3")
                                         .arg(linkId)
                                         .arg(service, StoreLiteral(m.classes[r]));
                // Each cell of the matrix is visited, ticked or not: a cell without a tick has its
                // stored row removed. A tick where the matrix has no box is treated as no tick.
                if (!ticks.value(r).value(s) || !m.box[r][s]) {
                    changed |= StoreCascade(c, *dd, QStringLiteral("SelStnClasses"), mine) > 0;
                    continue;
                }
                // True for the first ticked class of a service that the line does not have yet.
                // Further classes of that service find the row and skip this block, so the reverse
                // link is completed once per added service.
                if (!StoreHasRows(c, QStringLiteral("select * from SelRadioSrvc where LineID = %1 and RadioService = %2")
                                         .arg(lineId)
                                         .arg(service))) {
                    c->Execute(QStringLiteral("insert into SelRadioSrvc (LineID, RadioService) values (%1, %2)")
                                   .arg(lineId)
                                   .arg(service));
                    changed = true;
                    if (reverse != 0 && !special) {
                        // The types are swapped, since the reverse link runs from the receiving
                        // station to the transmitting one.
                        RecordsetPtr rs = c->Execute(QStringLiteral("select StationClassCode from RSStnClass where "
                                                                    "StnType1 = %1 and StnType2 = %2 and RadioService = "
                                                                    "%3 and ToaID = %4")
                                                         .arg(StoreLiteral(m.toType), StoreLiteral(m.fromType), service)
                                                         .arg(m.toaId));
                        // Only a single allowed class can be filled in without asking. With none
                        // there is nothing to add; with two or more the reverse link's classes are
                        // left as they are.
                        if (rs->RecordCount() == 1) {
                            const QString only = StoreLiteral(NzStr(rs->Fields(0).Value()));
                            if (!StoreHasRows(c, QStringLiteral("select * from SelStnClasses where LinkID = %1 and "
                                                                "RadioService = %2 and StationClassCode = %3")
                                                     .arg(reverse)
                                                     .arg(service, only))) {
                                c->Execute(QStringLiteral("insert into SelStnClasses (LinkID, LineID, RadioService, "
                                                          "StationClassCode) values (%1, %2, %3, %4)")
                                               .arg(reverse)
                                               .arg(lineId)
                                               .arg(service, only));
                                // Set only when a row was really added: a reverse link that
                                // already had the class keeps its couplings.
                                reverseChanged = true;
                            }
                        }
                    }
                }
                // A row already stored is left alone and does not count as a change. Pressing OK
                // on an unaltered choice therefore keeps the couplings.
                if (!StoreHasRows(c, QStringLiteral("select * from SelStnClasses where ") + mine)) {
                    c->Execute(QStringLiteral("insert into SelStnClasses (LinkID, LineID, RadioService, StationClassCode) "
                                              "values (%1, %2, %3, %4)")
                                   .arg(linkId)
                                   .arg(lineId)
                                   .arg(service, StoreLiteral(m.classes[r])));
                    changed = true;
                }
            }
        // Done once after the loops, when it is known whether any cell or service changed. It is
        // inside the transaction, so couplings come back if a later step fails.
        if (changed)
            StoreCascade(c, *dd, QStringLiteral("Couplings"), QStringLiteral("LinkID = %1").arg(linkId));
        if (reverseChanged)
            StoreCascade(c, *dd, QStringLiteral("Couplings"), QStringLiteral("LinkID = %1").arg(reverse));
        // Last step before the commit, and written even when the choice did not change. A false
        // result throws, so the new choice is not kept without its timestamp.
        if (certificationId != 0 &&
            !dd->UpdateTimestamp(QStringLiteral("Certification"),
                                 QStringLiteral("CertificationID = %1").arg(certificationId), Variant(), true)) {
            refused = true;
            throw VbError(3000, QStringLiteral("The certification's timestamp was not written."));
        }
        c->CommitTrans();
        return true;
    } catch (const std::exception& e) {
        // Rolled back before the message box, so that no transaction stays open while the user
        // reads it. The loop runs until no level is left, and does nothing if BeginTrans itself
        // failed.
        while (c->TransactionLevel() > 0)
            c->RollbackTrans();
        const QString what = QString::fromUtf8(e.what());
        if (!refused)
            Dialogs().MsgBox(what + QStringLiteral("\n\nThe radio services and station classes were not stored."),
                             vbOKOnly | vbExclamation);
        return false;
    }
}

}  // namespace RadioServiceChoice
