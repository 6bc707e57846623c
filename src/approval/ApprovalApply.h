#pragma once
// Stores what the approval window holds: the accepted values of the modes, the accepted state of
// the locations, the recommendations with their classifications and the approval, then the
// overall classification, the timestamp and the status rows, all in one transaction. Only a
// certifier approves or unapproves, and the window's read-only rule is checked again against the
// stored certification before anything is written.
#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

#include <QString>

#include <optional>
#include <vector>

class clsDD_Dsp;

struct ApprovalInput {
    struct Mode {
        qint64 reqModeId = 0;
        bool accepted = false;
        Variant accLow, accHigh, accPower;
    };
    struct Location {
        Variant stageLocationId, stationLocationId;
        bool accepted = false;
    };
    struct Recommendation {
        QString text;
        QString letter;   // "U", "C", "S" or "T"
    };
    std::vector<Mode> modes;
    std::vector<Location> locations;
    std::vector<Recommendation> recommendations;   // in the grid's order; empty texts keep their place
    bool approve = false;
    // The certification's Timestamp when the window read it: a store by another program since
    // refuses the apply.
    std::optional<QString> readTimestamp;
};

struct ApprovalResult {
    bool stored = false;
    bool classificationChanged = false;
    bool braces = false;          // a stored recommendation holds "{" or "}"
    QString refusal;              // why nothing was written, in the user's words; empty when already said
};

// Whether the user may change the certification in this approval state: certifiers approved
// ones, review engineers unapproved ones.
bool ApprovalReadOnly(bool approved, const AccessRightsView* rights);
// Why the user may not change the certification in its approval state, or "" when the user may.
QString ApprovalRefusal(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey, bool approved);
// Whether the stored certification reads "Approved".
bool IsCertificationApproved(const ConnectionPtr& connection, const QString& certificationSqlKey);

// Throws VbError on a database failure or a missing row (nothing written then).
ApprovalResult ApplyApproval(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                             const ApprovalInput& input);
