#pragma once
// clsComplianceCheck: the requested modes of a result table's rows, read in one query with their
// links and couplings instead of a few small queries per row.
#include "compliance/clsComplianceCheck.h"
#include "platform/db/Recordset.h"

#include <QHash>

struct clsComplianceCheck::ModeBatch {
    RecordsetPtr rs;
    QHash<QString, int> positions;  // by the row key "ReqModeID = n"

    ModeBatch(const ConnectionPtr& connection, const QString& table)
    {
        rs = std::make_shared<db::Recordset>();
        rs->Open(QStringLiteral("select RequestedModes.*, Couplings.LinkID as KvLinkID, LinkEquipments.CouplingID as "
                                "KvCouplingID from (RequestedModes inner join LinkEquipments on RequestedModes.LinkEqID = "
                                "LinkEquipments.LinkEqID) inner join Couplings on LinkEquipments.CouplingID = "
                                "Couplings.CouplingID where ('ReqModeID = ' & RequestedModes.ReqModeID) in (select "
                                "CplSqlKey from ") +
                     table + u')',
                 connection, db::adOpenStatic, db::adLockReadOnly);
        int position = 1;
        for (; !rs->IsEOF(); rs->MoveNext(), ++position) {
            const Variant id = rs->Fields("ReqModeID").Value();
            positions.insert(QStringLiteral("ReqModeID = ") + (IsNull(id) || IsEmpty(id) ? QString() : CStr(id)),
                             position);
        }
    }
    ~ModeBatch() { rs->Close(); }
    ModeBatch(const ModeBatch&) = delete;
    ModeBatch& operator=(const ModeBatch&) = delete;
};
