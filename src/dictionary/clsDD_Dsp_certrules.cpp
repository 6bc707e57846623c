// The current table of allocation of a certification: the newest approved table for its
// coordination id, with the fall-backs to unapproved tables and to the 'Kye' and 'J/F 12' tables,
// each announced to the user.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/RecordsetAccess.h"
#include "shared/DialogService.h"

QString clsDD_Dsp::LatestToaSqlKey(const Variant& coordinationId)
{
    struct Attempt {
        QString approved;
        QString coordination;   // literal
        const char* warning;    // nullptr: none
    };
    const QString given = SqlLiteral(IsEmpty(coordinationId) ? Variant(QString()) : coordinationId);
    const Attempt attempts[] = {
        {QStringLiteral("Approved"), given, nullptr},
        {QStringLiteral("Unapproved"), given, "WARNING: Using Unapproved Table of Allocation."},
        {QStringLiteral("Approved"), QStringLiteral("'Kye'"), nullptr},
        {QStringLiteral("Unapproved"), QStringLiteral("'Kye'"),
         "WARNING: A Table of Allocation for this record was not found.  Using Unapproved TOA with Coordination ID "
         "of 'Kye'"},
        {QStringLiteral("Approved"), QStringLiteral("'J/F 12'"),
         "WARNING: A Table of Allocation for this record was not found.  Using Approved TOA with Coordination ID of "
         "'J/F 12'"},
        {QStringLiteral("Unapproved"), QStringLiteral("'J/F 12'"),
         "WARNING: A Table of Allocation for this record was not found.  Using Unapproved TOA with Coordination ID "
         "of 'J/F 12'"},
    };
    for (const Attempt& a : attempts) {
        // The outer query repeats the conditions: a table of another authority or approval with
        // the same timestamp is not the one asked for.
        const QString which = QStringLiteral("Approved = '") + a.approved + QStringLiteral("' and CoordinationID = ") +
                              a.coordination;
        RecordsetPtr rs = ddrs::OpenReadOnly(
            m_data, QStringLiteral("select ToaID from TableOfAllocation where ") + which +
                        QStringLiteral(" and Timestamp = (select max(Timestamp) from TableOfAllocation where ") + which +
                        QStringLiteral(") order by ToaID desc"));
        if (ddrs::AtEnd(rs)) {
            ddrs::Close(rs);
            continue;
        }
        const QString key = QStringLiteral("ToaID = ") + SqlLiteral(ddrs::Value(rs, QStringLiteral("ToaID")));
        ddrs::Close(rs);
        if (a.warning)
            Dialogs().MsgBox(QString::fromUtf8(a.warning), vbOKOnly);
        return key;
    }
    // No key: the callers stop on the empty text and never query with it.
    Dialogs().MsgBox(QStringLiteral("Can't find a suitable Table of Allocation."), vbOKOnly);
    return NoToaFound();
}
