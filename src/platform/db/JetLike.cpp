// Jet's Like patterns.
#include "SqlFunctions.h"

namespace db {

namespace {

bool same(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

// Reads a [...] set at p (just after '['); returns the index after ']' or -1.
int matchSet(const QString& pat, int p, QChar c, bool* matched)
{
    bool negate = false;
    if (p < pat.size() && pat[p] == u'!') { negate = true; ++p; }
    bool hit = false;
    bool first = true;
    while (p < pat.size() && (pat[p] != u']' || first)) {
        first = false;
        QChar lo = pat[p];
        if (p + 2 < pat.size() && pat[p + 1] == u'-' && pat[p + 2] != u']') {
            const QChar hi = pat[p + 2];
            const QChar fc = c.toCaseFolded();
            if ((fc >= lo.toCaseFolded() && fc <= hi.toCaseFolded()) || (c >= lo && c <= hi))
                hit = true;
            p += 3;
        } else {
            if (same(lo, c))
                hit = true;
            ++p;
        }
    }
    if (p >= pat.size())
        return -1;
    *matched = hit != negate;
    return p + 1;
}

// Whether s[i] matches the one-character item at pat[p]; *next receives where the pattern goes on.
bool matchOne(const QString& s, int i, const QString& pat, int p, bool ansi92, int* next)
{
    const QChar pc = pat[p];
    *next = p + 1;
    if (pc == u'_' || (!ansi92 && pc == u'?'))
        return true;
    if (!ansi92 && pc == u'#')
        return s[i].isDigit();
    if (pc == u'[') {
        bool matched = false;
        const int after = matchSet(pat, p + 1, s[i], &matched);
        if (after < 0)  // an unclosed '[' is taken literally
            return s[i] == u'[';
        *next = after;
        return matched;
    }
    return same(pc, s[i]);
}

// Every item but a run of * or % matches one character, so on a mismatch it is enough to let the
// last run take one character more: one pass with one way back, not a search per run.
bool matchAt(const QString& s, const QString& pat, bool ansi92)
{
    auto anyRun = [&](int p) { return p < pat.size() && (pat[p] == u'%' || (!ansi92 && pat[p] == u'*')); };
    int i = 0, p = 0;
    int runEnd = -1, runFrom = 0;  // the pattern after the last run, and where in s that run began
    while (i < s.size()) {
        if (anyRun(p)) {
            while (anyRun(p))
                ++p;
            if (p == pat.size())
                return true;
            runEnd = p;
            runFrom = i;
            continue;
        }
        int next = 0;
        if (p < pat.size() && matchOne(s, i, pat, p, ansi92, &next)) {
            ++i;
            p = next;
            continue;
        }
        if (runEnd < 0)
            return false;
        p = runEnd;
        i = ++runFrom;
    }
    while (anyRun(p))
        ++p;
    return p == pat.size();
}

}  // namespace

bool JetLike(const QString& value, const QString& pattern)
{
    // A pattern that uses % or _ (outside brackets) is read as the OLE DB provider reads it, with
    // *, ? and # as plain characters, so that values holding them match themselves.
    bool ansi92 = false;
    bool inSet = false;
    for (const QChar c : pattern) {
        if (c == u'[') inSet = true;
        else if (c == u']') inSet = false;
        else if (!inSet && (c == u'%' || c == u'_')) ansi92 = true;
    }
    return matchAt(value, pattern, ansi92);
}

}  // namespace db
