#pragma once
// Condition texts of compliance checks come from outside (typed, stored, imported with checks
// and snippets, a test case's filter). Before any of it reaches a statement, its SQL part is
// read alone as one Jet expression: only the translator's known functions, no second
// statement, no table in another file, balanced brackets; subqueries (Exists, In (select ...))
// stay allowed.
#include <QString>

namespace ComplianceConditionGuard {

// "" when the text may stand as a condition, else the reason in the user's words.
QString CheckCondition(const QString& sqlPart);

}  // namespace ComplianceConditionGuard
