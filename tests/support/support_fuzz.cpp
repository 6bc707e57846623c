/*
 * Runs a check on many texts until a time budget is spent: the given seeds first, then random
 * edits of them. Edited texts go into a small pool and can be edited again, so changes add up
 * during a run. The generator starts from a fixed seed, so the same options give the same sequence
 * of texts, and the time budget only decides how far it gets.
 */
#include "FuzzRun.h"

#include "TestPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <random>

namespace testsupport {

// Collects the distinct string literals of files named relative to the source tree. An unreadable
// file fails the test, but the other files are still read.
QStringList LiteralsOf(const QStringList& files)
{
    QStringList out;
    for (const QString& name : files) {
        QFile f(SourceDir() + u'/' + name);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << name.toStdString();
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\'' && i + 2 < text.size()) {  // skip a character literal such as '"'
                // The loop adds one more step: a plain character literal is three characters long
                // and an escaped one four, so the scan resumes just past the closing quote.
                i += text[i + 1] == u'\\' ? 3 : 2;
                continue;
            }
            if (text[i] != u'"')
                continue;
            QString lit;
            qsizetype j = i + 1;
            for (; j < text.size() && text[j] != u'"' && text[j] != u'\n'; ++j) {
                if (text[j] == u'\\' && j + 1 < text.size()) {
                    const QChar e = text[++j];
                    // An escaped character other than these three stands for itself, so an escaped
                    // quote is kept and does not end the literal.
                    lit += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
                } else {
                    lit += text[j];
                }
            }
            if (!lit.isEmpty())
                out << lit;
            // Resumes after the closing quote, which would otherwise be taken for the start of
            // another literal.
            i = j;
        }
    }
    out.removeDuplicates();
    return out;
}

namespace {

class Mutator {
public:
    // The options are held by reference and must outlive the mutator.
    Mutator(const FuzzOptions& o) : m_o(o), m_rng(o.seed) {}

    QString Next()
    {
        QString s = pickSource();
        const int steps = 1 + below(4);
        for (int i = 0; i < steps; ++i)
            mutate(s);
        // Cut before it enters the pool, so pooled texts keep to the limit too.
        if (s.size() > m_o.maxLength)
            s.truncate(m_o.maxLength);
        if (m_pool.size() < 64)
            m_pool << s;
        else
            m_pool[below(64)] = s;
        return s;
    }

private:
    int below(int n) { return n <= 0 ? 0 : int(m_rng() % unsigned(n)); }

    QString pickSource()
    {
        if (!m_pool.isEmpty() && below(3) == 0)
            return m_pool[below(int(m_pool.size()))];
        return m_o.seeds.isEmpty() ? QString() : m_o.seeds[below(int(m_o.seeds.size()))];
    }

    QString piece()
    {
        if (!m_o.pieces.isEmpty() && below(4) != 0)
            return m_o.pieces[below(int(m_o.pieces.size()))];
        static const char16_t odd[] = {u'\0', u'(', u')', u'\'', u'"', u'#', u'[', u']', u'-', u' ', u'\u00DF',
                                       u'\uFB05', u'\uFFFF', u'\u0130', u'9', u',', u'.', u':', u'/'};
        if (below(2) == 0)
            return QString(QChar(odd[below(int(std::size(odd)))]));
        return QString(QChar(char16_t(32 + below(95))));
    }

    void mutate(QString& s)
    {
        // The extra one allows the place after the last character, and gives 0 for an empty text.
        const int at = below(int(s.size()) + 1);
        switch (below(7)) {
        case 0: s.insert(at, piece()); break;
        case 1: {  // a long run: deep nesting or a long chain
            const QString p = piece();
            // A power of two from 1 to 8192, capped so that the run alone stays within maxLength:
            // with a limit of 1000, a two-character piece is repeated at most 500 times.
            const int times = 1 << below(14);
            s.insert(at, p.repeated(std::min(times, m_o.maxLength / int(std::max<qsizetype>(p.size(), 1)))));
            break;
        }
        case 2: s.remove(at, below(16)); break;
        case 3: s.insert(at, s.mid(below(int(s.size()) + 1), below(64))); break;
        case 4: if (!s.isEmpty()) s[std::min<qsizetype>(at, s.size() - 1)] = piece().at(0); break;
        case 5: s = s.left(at) + pickSource().mid(below(32)); break;
        default: {  // a piece around the text, as a group or a prefix
            const QString p = piece();
            s = p + s + (p == QLatin1String("(") ? QStringLiteral(")") : QString());
            break;
        }
        }
    }

    const FuzzOptions& m_o;
    std::mt19937 m_rng;
    QStringList m_pool;
};

}  // namespace

// The time is looked at between texts only, so a check that is running is not cut short. The first
// failure ends the run, with the start of the text in its trace.
void FuzzRun(const FuzzOptions& given, const std::function<void(const QString&)>& check)
{
    // A longer or other run by hand: KAVLO_FUZZ_MS=600000 KAVLO_FUZZ_SEED=7 test_... --gtest_filter=...
    FuzzOptions options = given;
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KAVLO_FUZZ_MS", &ok);
    if (ok && ms > 0)
        options.milliseconds = ms;
    const int seed = qEnvironmentVariableIntValue("KAVLO_FUZZ_SEED", &ok);
    if (ok)
        options.seed = unsigned(seed);
    // Built after the overrides, because the constructor seeds the generator.
    Mutator mutator(options);
    QElapsedTimer total;
    total.start();
    int runs = 0;
    while (total.elapsed() < options.milliseconds) {
        const QString text = runs < options.seeds.size() ? options.seeds[runs] : mutator.Next();
        ++runs;
        SCOPED_TRACE(testing::Message() << "text of " << text.size() << " characters: "
                                        << text.left(200).toStdString());
        QElapsedTimer one;
        one.start();
        check(text);
        if (one.elapsed() > options.slowMilliseconds)
            ADD_FAILURE() << "took " << one.elapsed() << " ms";
        if (testing::Test::HasFailure())
            return;
    }
}

}  // namespace testsupport
