#pragma once
// The pseudo code of a compliance check ("IF " + qualifying conditions + " THEN IF " + test +
// " THEN FAIL") and its conversion into the two condition texts, with snippets (named text
// macros of ComplianceSnippet, with or without parameters) expanded; the way back; the standard
// curves its curve tests name; the batch conversion of all stored checks; the syntax warnings.
// The check editor's members of the same names forward here.
#include "compliance/clsComplianceCheck.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <functional>

class clsDD_Dsp;

namespace CompliancePseudoCode {

// Snippet expansion gives up after this many passes (a snippet that calls itself).
inline constexpr int kMaxSnippetPasses = 100;

struct Conversion {
    QString qualifying;
    QString test;
    QString warning;      // one warning at most ("" for none)
    bool empty = false;   // the pseudo code reduced to nothing
    bool cycle = false;   // the expansion stopped at kMaxSnippetPasses
};

// Converts pseudo code into the qualifying conditions and the test, snippets expanded. Throws
// on a database failure.
Conversion PseudoCodeToCode(const ConnectionPtr& connection, const QString& pseudoCode);
// Puts snippet calls back in place of snippet texts.
QString ReplaceSnippetTexts(const ConnectionPtr& connection, const QString& text);
// The pseudo code the two condition texts make ("IF " ... " THEN FAIL"), snippets put back;
// "" when both are empty.
QString TestToPseudoCode(const ConnectionPtr& connection, const QString& qualifying, const QString& test);

// The warnings shown after a conversion (plain message boxes; nothing is refused).
void CheckBalance(const QString& text);
void WarnUnbalancedParentheses(const QString& text);
void WarnUnbalancedBraces(const QString& text);
void WarnUnbalancedBrackets(const QString& text);
void WarnUndefinedSnippets(const QString& text);

// Chooses one of several versions of a standard curve of that name: its StdCurveID, or 0 when
// the user cancelled.
using VersionChooser = std::function<qint32(const QString& curveName)>;
// Adds the standard curves of every curve test of the text to the list (a name already in the
// list, in any case, resolves once). False when the caller must stop (a curve not found, after
// its message; a cancelled choice).
bool ResolveCurveTests(const ConnectionPtr& connection, QList<clsComplianceCheck::StdCurveLink>& curves,
                       const QString& text, const VersionChooser& chooseVersion);

// Converts the stored pseudo code of every check the user may change (a certifier: all; others:
// unapproved ones) in one transaction, skipping checks whose pseudo code reduces to nothing;
// stamps the changed ones. The number of checks updated, or -1 (error says why; nothing changed).
qint32 BatchPseudoCodeToCode(const ConnectionPtr& connection, clsDD_Dsp* dd, bool isCertifier,
                             QString* error = nullptr);

}  // namespace CompliancePseudoCode
