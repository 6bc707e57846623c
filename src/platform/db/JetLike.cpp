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

bool matchAt(const QString& s, int i, const QString& pat, int p, bool ansi92)
{
    while (p < pat.size()) {
        const QChar pc = pat[p];
        auto anyRun = [&](QChar c) { return c == u'%' || (!ansi92 && c == u'*'); };
        if (anyRun(pc)) {
            while (p < pat.size() && anyRun(pat[p]))
                ++p;
            if (p == pat.size())
                return true;
            for (int k = i; k <= s.size(); ++k)
                if (matchAt(s, k, pat, p, ansi92))
                    return true;
            return false;
        }
        if (i >= s.size())
            return false;
        if (pc == u'_' || (!ansi92 && pc == u'?')) {
            ++i; ++p;
        } else if (!ansi92 && pc == u'#') {
            if (!s[i].isDigit())
                return false;
            ++i; ++p;
        } else if (pc == u'[') {
            bool matched = false;
            const int next = matchSet(pat, p + 1, s[i], &matched);
            if (next < 0) {  // an unclosed '[' is taken literally
                if (s[i] != u'[') return false;
                ++i; ++p;
                continue;
            }
            if (!matched)
                return false;
            ++i;
            p = next;
        } else {
            if (!same(pc, s[i]))
                return false;
            ++i; ++p;
        }
    }
    return i == s.size();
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
    return matchAt(value, 0, pattern, 0, ansi92);
}

}  // namespace db
