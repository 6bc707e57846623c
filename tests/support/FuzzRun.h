#pragma once
// Short, seeded fuzz runs of the parsers of stored and outside text: texts made from the string
// literals of a test source by random mutations, fed to a check for a bounded time.
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

// The string literals of test source files (paths relative to the source tree), unescaped.
QStringList LiteralsOf(const QStringList& files);

struct FuzzOptions {
    QStringList seeds;      // the texts mutations start from
    QStringList pieces;     // fragments of the grammar inserted, repeated or spliced in
    unsigned seed = 1;      // the same seed gives the same texts in the same order
    int milliseconds = 2000;
    int maxLength = 1 << 16;
    int slowMilliseconds = 5000;  // one text taking longer than this fails the run (a hang)
};

// Feeds mutated texts to check until the time is up or a check fails. A failure names the text.
void FuzzRun(const FuzzOptions& options, const std::function<void(const QString&)>& check);

}  // namespace testsupport
