#pragma once
// Forced receiver rows: for a certification's links towards a land or land-mobile station whose
// link equipment names no receiver, the unlinked receivers at the transmitting station are
// linked for the length of a compliance run (rows added to Couplings, LinkEquipments and
// RequestedModes), and removed again. ForcedCompChkPKs records the key ranges added.
//
// Both operations work on the caller's connection inside the caller's transaction (a run opens
// one and removes the rows before it commits); no second connection is used.
#include "platform/db/Connection.h"

#include <QString>

namespace ForcedReceiverRows {

// The number after the first "=" of a key text, rounded; 0 when none follows.
qint32 GetCertificationID(const QString& sqlKey);
// Adds the forced rows of the certification; returns the number of rows added to each table.
// Throws on a database failure.
qint32 ForceRxComplianceChkOnGeneric(qint32 certificationId, const ConnectionPtr& connection);
// Removes the rows recorded in ForcedCompChkPKs and the record. Throws on a database failure.
void ForcedComplianceCheckCleanUp(const ConnectionPtr& connection);

}  // namespace ForcedReceiverRows
