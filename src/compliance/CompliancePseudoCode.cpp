// Pseudo code of compliance checks: conversion both ways, snippets, curve names, the batch
// conversion and the syntax warnings.
#include "compliance/CompliancePseudoCode.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace CompliancePseudoCode {

namespace {

// Stands in for " THEN IF " while the text is converted. It holds "IF*", not "IF ", so the removal
// of the leading "IF " in PseudoCodeToCode cannot hit it. Because it is set before the expansion,
// a " THEN IF " that a snippet brings in does not become the split point.
const QString kSplitMarker = QStringLiteral(" ***THEN IF*** ");
// A text that outgrows this is taken for a snippet that calls itself.
constexpr qsizetype kMaxExpandedLength = 1000000;

const QString kCycleWarning = QStringLiteral(
    "the snippets call each other without end; their expansion was stopped after %1 passes.");
const QString kLengthWarning = QStringLiteral(
    "the snippets call each other without end; their expansion was stopped before it grew beyond %1 characters.");

// Replaces every from in text by to, unless the text would outgrow kMaxExpandedLength: then it
// stays as it is and the result is False. The size is known before anything is built, so calls
// that multiply within one pass stop before they take the memory.
bool BoundedReplace(QString& text, const QString& from, const QString& to)
{
    // An empty pattern would match at every position. ReadSnippets turns a Null text into "", so
    // ReplaceSnippetTexts does pass empty patterns here; they count as done with nothing changed.
    if (from.isEmpty())
        return true;
    // QString::count also counts overlapping matches, so this number can exceed what replace()
    // will do but is not below it; the size check errs towards refusing.
    const qsizetype found = text.count(from);
    if (found == 0)
        return true;
    const qsizetype growth = to.size() - from.size();
    // Dividing the room left avoids a product that could overflow. With 999,990 characters, a
    // growth of 4 and 3 matches, the room is 10, 10 / 4 gives 2, and 2 < 3 refuses the 12 extra
    // characters. A replacement that shrinks the text or keeps its length passes whatever the
    // size.
    if (growth > 0 && (kMaxExpandedLength - text.size()) / growth < found)
        return false;
    text.replace(from, to);
    return true;
}

// The name is kept without braces and may carry formal parameters, as in "Near(a, b)"; the code
// that uses it adds the braces.
struct Snippet {
    QString name;
    QString text;
};

// Copies the whole table into memory so that the passes can run over it repeatedly without further
// queries. No sort order is requested; the order read here is the order in which the snippets are
// applied.
std::vector<Snippet> ReadSnippets(const ConnectionPtr& connection)
{
    std::vector<Snippet> list;
    auto rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("ComplianceSnippet"), connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdTable);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant name = rs->Fields("Name").Value();
        const Variant text = rs->Fields("Text").Value();
        list.push_back({IsNull(name) ? QString() : CStr(name), IsNull(text) || IsEmpty(text) ? QString() : CStr(text)});
    }
    modAdoUtilities::ReleaseRecordset(rs);
    return list;
}

// One snippet applied to the text; True when the text changed. tooLong is set when the
// expansion would outgrow kMaxExpandedLength (the text is then left as it was).
bool ExpandSnippet(const Snippet& snippet, QString& text, QString& warning, bool& tooLong)
{
    QString call = u'{' + snippet.name.trimmed() + u'}';
    QString body = snippet.text;
    const QString formals = Utilities::BracketedText(call, 1, u'(');
    if (!formals.isEmpty()) {
        const QStringList formalList = formals.split(u',');
        const QString prefix = Utilities::TextBetween(call, QString(), u'(' + formals + u')');
        // Only the first call in the text supplies the actual parameters. The replacement at the
        // end then covers the calls written with exactly these parameters; calls with others wait
        // for a later pass.
        const int at = int(text.indexOf(prefix));
        const QString actuals = at < 0 ? QString() : Utilities::BracketedText(text, at + 1, u'(');
        const QStringList actualList = actuals.split(u',');
        // When the numbers of parameters differ, the call keeps its formal names and body stays
        // unfilled, so only a call written literally with those names is replaced. Splitting an
        // empty string gives one empty entry, so a snippet with one parameter gets through here
        // even if the text has no call; the resulting call is then not found and nothing changes.
        if (formalList.size() == actualList.size()) {
            for (int i = 0; i < formalList.size(); ++i) {
                // A formal parameter is recognised only with a space on both sides, so the same
                // letters inside a longer word stay untouched.
                if (!BoundedReplace(body, u' ' + formalList.at(i).trimmed() + u' ', u' ' + actualList.at(i).trimmed() + u' ')) {
                    tooLong = true;
                    return false;
                }
            }
            // The actual parameters go in as written, untrimmed, because the call must match the
            // text character by character.
            call.replace(u'(' + formals + u')', u'(' + actuals + u')');
        }
    }
    // Has to run before the replacement, which removes the call it looks for. A later snippet's
    // warning overwrites an earlier one, as the result has room for one.
    if (text.contains(QStringLiteral("not ") + call))
        warning = QStringLiteral("'not ") + call + QStringLiteral("' may not work as you intend because ") +
                  QStringLiteral("'not (A and B) == not A or not B' and the snippet ") + call +
                  QStringLiteral(" contains a '{Match' snippet.");
    const QString before = text;
    if (!BoundedReplace(text, call, body)) {
        tooLong = true;
        return false;
    }
    // Comparing the texts, not counting matches, means that a snippet whose body equals its own
    // call is no change and does not keep the passes going.
    return text != before;
}

// Compares totals only; the order of the brackets plays no part. "(()" sums to 1 and brings up the
// message.
void WarnUnbalanced(const QString& text, QChar open, QChar close, const QString& message)
{
    int sum = 0;
    for (const QChar c : text) {
        if (c == open)
            ++sum;
        else if (c == close)
            --sum;
    }
    if (sum != 0)
        Dialogs().MsgBox(message + text, vbOKOnly);
}

}  // namespace

// With a snippet X of text "b > 1", "IF A THEN IF {X} THEN FAIL" first becomes "A ***THEN IF***
// {X}", then "A ***THEN IF*** b > 1", and ends as qualifying "A" and test "b > 1".
Conversion PseudoCodeToCode(const ConnectionPtr& connection, const QString& pseudoCode)
{
    Conversion result;
    QString text = pseudoCode;
    // Must come before the removal of "IF " below: in a text without a leading "IF ", such as "A
    // THEN IF B", that step would otherwise cut into the separator.
    text.replace(QStringLiteral(" THEN IF "), kSplitMarker);
    int at = int(text.indexOf(QStringLiteral(" THEN FAIL")));
    if (at >= 0)
        text.remove(at, 10);
    at = int(text.indexOf(QStringLiteral("IF ")));
    if (at >= 0)
        text.remove(at, 3);
    // Returns before the snippets are read. BatchPseudoCodeToCode relies on this flag to keep the
    // stored conditions.
    if (text.trimmed().isEmpty()) {
        result.empty = true;
        return result;
    }

    const std::vector<Snippet> snippets = ReadSnippets(connection);
    // A body can call a snippet that stands earlier in the list, so passes repeat until one
    // changes nothing. If A calls B and B calls C, and the list runs C, B, A, three passes expand
    // the text and a fourth confirms it.
    for (int pass = 0;; ++pass) {
        if (pass >= kMaxSnippetPasses) {
            // The two texts are still filled in below from the partly expanded text, so a caller
            // must look at cycle before using them.
            result.cycle = true;
            result.warning = kCycleWarning.arg(pass);
            break;
        }
        bool tooLong = false;
        bool changed = false;
        // ExpandSnippet stands left of the ||; the other way round, the first change would skip
        // the remaining snippets of the pass.
        for (size_t i = 0; i < snippets.size() && !tooLong; ++i)
            changed = ExpandSnippet(snippets[i], text, result.warning, tooLong) || changed;
        // Catches growth long before the pass limit does. A snippet X with the text "{X} {X}"
        // doubles its calls each pass: "{X}" has grown to 524,287 characters after 17 passes, and
        // the 18th is refused.
        if (tooLong) {
            result.cycle = true;
            result.warning = kLengthWarning.arg(kMaxExpandedLength);
            break;
        }
        if (!changed)
            break;
    }

    at = int(text.indexOf(kSplitMarker));
    if (at >= 0) {
        result.qualifying = text.left(at);
        result.test = text.mid(at + kSplitMarker.size());
    } else {
        // Without a separator the whole text is the test and the qualifying conditions stay empty.
        result.test = text;
    }
    return result;
}

// Works by plain text search, so a snippet with parameters is put back only where its text stands
// with the formal names. Passes repeat because a snippet whose text contains "{B}" can match only
// after B's own text has been put back.
QString ReplaceSnippetTexts(const ConnectionPtr& connection, const QString& text)
{
    const std::vector<Snippet> snippets = ReadSnippets(connection);
    QString result = text;
    bool fits = true;
    // The pass limit ends the case of a text that also occurs in its own call and so matches again
    // each time. When the length limit stops the loop, the replacements made so far are returned.
    for (int pass = 0; pass < kMaxSnippetPasses && fits; ++pass) {
        const QString before = result;
        for (size_t i = 0; i < snippets.size() && fits; ++i)
            fits = BoundedReplace(result, snippets[i].text, u'{' + snippets[i].name + u'}');
        if (result == before)
            break;
    }
    return result;
}

// If either part is empty the result has no " THEN IF ", and PseudoCodeToCode reads such a text
// back as the test.
QString TestToPseudoCode(const ConnectionPtr& connection, const QString& qualifying, const QString& test)
{
    const QString q = qualifying.trimmed();
    const QString t = test.trimmed();
    const QString text = t.isEmpty() ? q : q.isEmpty() ? t : q + QStringLiteral(" THEN IF ") + t;
    if (text.isEmpty())
        return QString();
    return QStringLiteral("IF ") + ReplaceSnippetTexts(connection, text) + QStringLiteral(" THEN FAIL");
}

void WarnUnbalancedParentheses(const QString& text)
{
    WarnUnbalanced(text, u'(', u')', QStringLiteral("WARNING: Unbalanced parenthesis: "));
}

void WarnUnbalancedBraces(const QString& text)
{
    WarnUnbalanced(text, u'{', u'}', QStringLiteral("WARNING: Unbalanced curly braces: "));
}

void WarnUnbalancedBrackets(const QString& text)
{
    WarnUnbalanced(text, u'[', u']', QStringLiteral("WARNING: Unbalanced square brackets: "));
}

void CheckBalance(const QString& text)
{
    WarnUnbalancedParentheses(text);
    WarnUnbalancedBraces(text);
    WarnUnbalancedBrackets(text);
}

// Cuts out the calls with a known opening and reports the first brace that is left. A snippet call
// that has not been expanded is therefore reported, so the text should have its snippets expanded
// first. The openings match in upper case only.
void WarnUndefinedSnippets(const QString& text)
{
    static const QStringList openings = QStringLiteral(
        "{SETFLAG|{TESTFLAG|{CURVETEST|{CURVECOMPARE|{RXFREQTEST|{CHECKMODEINBANDINDICATORS|{DETECTASSIGNMENTSOUTOFBAND")
                                            .split(u'|');
    QString rest = text;
    for (const QString& opening : openings) {
        for (;;) {
            const int p = int(rest.indexOf(opening));
            if (p < 0)
                break;
            const int q = int(rest.indexOf(u'}', p + 1));
            // An opening without a closing brace stays in the text and is reported below.
            if (q < 0)
                break;
            rest = rest.left(p) + rest.mid(q + 1);
        }
    }
    // A closing brace is looked for only when no opening one is left.
    int b = int(rest.indexOf(u'{'));
    if (b < 0)
        b = int(rest.indexOf(u'}'));
    if (b >= 0)
        Dialogs().MsgBox(QStringLiteral("WARNING: Possible undefined snippet near ") + rest.mid(b, 30) + u'.', vbOKOnly);
}

// Curves added before a False return stay in the caller's list.
bool ResolveCurveTests(const ConnectionPtr& connection, QList<clsComplianceCheck::StdCurveLink>& curves,
                       const QString& text, const VersionChooser& chooseVersion)
{
    const QString opening = QStringLiteral("{CURVETEST ");
    try {
        const QString upper = text.toUpper();
        for (int p = int(upper.indexOf(opening)); p >= 0;) {
            // The result counts from 1, so the bracket itself is at close - 1 and close is the
            // index just after it, where the next search starts. For "{CURVETEST A;B}" at p = 0,
            // close is 15 and the 3 characters from index 11 give "A;B".
            const int close = Utilities::FindMatchingBracket(text, p + 1);   // positions from 1
            // An unclosed call ends the search without an error; the function still returns True.
            if (close <= 0)
                break;
            const QStringList parts = text.mid(p + opening.size(), close - 1 - (p + opening.size())).split(u';');
            // A single part is the curve name itself. With several parts the first is not a curve
            // name and is dropped: "A;B" looks up only B.
            const QStringList names = parts.size() == 1 ? parts : parts.mid(1);
            for (QString name : names) {
                name = name.trimmed();
                // A curve named more than once is linked once.
                const bool known = std::any_of(curves.begin(), curves.end(), [&](const clsComplianceCheck::StdCurveLink& l) {
                    return l.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                // This also covers curves the caller passed in, so a version already chosen is
                // kept and the user is not asked again.
                if (known)
                    continue;
                const QString literal = modAdoUtilities::SqlLiteral(name);
                // Names need not be unique in StdCurve, so the count decides between the message,
                // a direct look-up and the choice of a version.
                const qint32 count = CLng(modAdoUtilities::ScalarQuery(
                    connection, QStringLiteral("select count(StdCurveID) from StdCurve where Name = ") + literal));
                qint32 id = 0;
                if (count == 0) {
                    Dialogs().MsgBox(QStringLiteral("Curve ") + name + QStringLiteral(" not found in the database."), vbOKOnly);
                    return false;
                }
                if (count == 1) {
                    id = CLng(modAdoUtilities::ScalarQuery(
                        connection, QStringLiteral("select StdCurveID from StdCurve where Name = ") + literal));
                } else {
                    // Without a chooser, an ambiguous name stops the caller just as a cancelled
                    // choice does.
                    id = chooseVersion ? chooseVersion(name) : 0;
                    if (id == 0)
                        return false;
                }
                curves.append({name, id});
            }
            p = int(upper.indexOf(opening, close));
        }
        return true;
    } catch (const VbError&) {
        // A failing look-up stops the save like a missing curve; the database said why already.
        return false;
    }
}

qint32 BatchPseudoCodeToCode(const ConnectionPtr& connection, clsDD_Dsp* dd, bool isCertifier, QString* error)
{
    CWaitCursor wait;
    wait.SetCursor(11);
    // The stored conditions stay Variants so that Null can be told from a text when they are
    // compared.
    struct Row {
        Variant id;
        QString name, pseudoCode;
        Variant qualifying, test;
    };
    qint32 count = 0;
    // Stands outside the try, so the handlers roll back only a transaction that has begun.
    connection->BeginTrans();
    try {
        std::vector<Row> rows;
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(QStringLiteral("select ComplianceCheckID, Name, Approved, PseudoCode, QualifyingConditions, Test from "
                                "ComplianceCheck order by ComplianceCheckID"),
                 connection, db::adOpenForwardOnly, db::adLockReadOnly);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const Variant approved = rs->Fields("Approved").Value();
            // For a user who is no certifier, a Null status counts as not changeable, like
            // "Approved".
            const bool mayChange = isCertifier || (!IsNull(approved) && CStr(approved) != QLatin1String("Approved"));
            if (!mayChange)
                continue;
            const Variant pseudo = rs->Fields("PseudoCode").Value();
            rows.push_back({rs->Fields("ComplianceCheckID").Value(), CStr(rs->Fields("Name").Value()),
                            IsNull(pseudo) ? QString() : CStr(pseudo), rs->Fields("QualifyingConditions").Value(),
                            rs->Fields("Test").Value()});
        }
        // All rows are in memory by now, so the updates below do not run against an open recordset
        // on the same table.
        rs->Close();
        // A stored empty string is not Null, so it counts as different from a blank and the row is
        // rewritten with NULL.
        auto stored = [](const Variant& v, const QString& text) {
            // A blank becomes Null; two Nulls are equal.
            return text.isEmpty() ? IsNull(v) : !IsNull(v) && CStr(v) == text;
        };
        auto literal = [](const QString& text) { return text.isEmpty() ? QStringLiteral("NULL") : modAdoUtilities::SqlLiteral(text); };
        for (const Row& row : rows) {
            const Conversion c = PseudoCodeToCode(connection, row.pseudoCode);
            if (c.empty)
                continue;   // never erase the conditions of a check without pseudo code
            // Shown before the tests below, so a warning appears even for a check that is then
            // skipped or already up to date.
            if (!c.warning.isEmpty())
                Dialogs().MsgBox(QStringLiteral("WARNING: In compliance check ") + row.name + QStringLiteral(", ") + c.warning +
                                     (c.cycle ? QStringLiteral(" The check is left as it was.") : QString()),
                                 vbInformation);
            if (c.cycle)
                continue;   // a half-expanded text is no condition to store
            const QString q = c.qualifying.trimmed();
            const QString t = c.test.trimmed();
            // A check whose conditions would not change is neither updated, stamped nor counted.
            if (stored(row.qualifying, q) && stored(row.test, t))
                continue;
            const QString key = QStringLiteral("ComplianceCheckID = ") + modAdoUtilities::SqlLiteral(row.id);
            connection->Execute(QStringLiteral("update ComplianceCheck set QualifyingConditions = ") + literal(q) +
                                QStringLiteral(", Test = ") + literal(t) + QStringLiteral(" where ") + key);
            // Runs before the commit, so a VbError thrown by the stamp also undoes the updates.
            if (dd)
                dd->UpdateTimestamp(QStringLiteral("ComplianceCheck"), key, Variant(), true);
            ++count;
        }
        connection->CommitTrans();
    } catch (const VbError& e) {
        // One failure undoes the updates of all checks in the run. The caller can tell this -1
        // from 0, which means that no check needed an update.
        connection->RollbackTrans();
        if (error)
            *error = e.Description();
        return -1;
    } catch (const std::bad_alloc&) {
        connection->RollbackTrans();
        if (error)
            *error = QStringLiteral("There is not enough memory to convert the compliance checks.");
        return -1;
    }
    return count;
}

}  // namespace CompliancePseudoCode
