#pragma once
// The policy library (table Policy): the policies that concern a set of frequency bands, the
// checks of an edited policy, and its add, change and delete, each in one transaction.
#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"
#include "shared/ListedRows.h"

#include <QString>

#include <optional>
#include <vector>

class clsDD_Dsp;

struct PolicyBand {
    double low = 0;
    double high = 0;   // 0: the single frequency low
};

struct PolicyRow {
    qint64 id = 0;
    std::optional<double> low;
    std::optional<double> high;
    QString reference;
    bool referenceNull = true;
    QString policy;
    // The stored columns as they were read (empty for a policy not read from the table): what
    // a later change or deletion checks the stored row against.
    ListedRows::Values read;
};

// Whether a policy concerns one of the bands: it has no band at all, or its band (low to high, or
// the single low) overlaps one. A high without a low counts as that single frequency.
bool PolicyConcernsBands(const PolicyRow& policy, const std::vector<PolicyBand>& bands);
// The policies of the table that concern the bands, in the table's order.
std::vector<PolicyRow> LoadPolicies(const ConnectionPtr& connection, const std::vector<PolicyBand>& bands);

// The check of the edit dialog's OK: the first broken rule's message, or "".
QString CheckPolicyEdit(const std::optional<double>& low, const std::optional<double>& high, const QString& policy);

// The policy with that key as stored now, or none.
std::optional<PolicyRow> ReadPolicy(const ConnectionPtr& connection, qint64 id);
// The policy's row as the list read it, for the check before a change.
ListedRows::Row ListedPolicy(const PolicyRow& policy);

// Adds the policy under the table's next key (its id and read values are set); an empty
// reference is stored Null.
void AddPolicy(clsDD_Dsp& dd, const ConnectionPtr& connection, PolicyRow& policy);
// Stores the policy's fields on its row (an empty reference stays an empty text), when the row is
// still stored as it was read (`policy.read`); then `policy.read` holds what is stored. Otherwise
// nothing is written and the answer says what became of the row.
ListedRows::State ModifyPolicy(const ConnectionPtr& connection, PolicyRow& policy);
// Deletes the policy's row when it is still stored as it was read.
ListedRows::State DeletePolicy(const ConnectionPtr& connection, const PolicyRow& policy);
