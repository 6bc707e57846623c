#pragma once
// DOM load and save and the style-sheet transform on libxml2 and libxslt, for the upgrade of an
// exchange document. Documents come from outside: no network, no DTD, no entity expansion, a
// DOCTYPE refuses the document; a style sheet may read files but never write one, create a folder
// or reach the network.
#include <QString>

namespace xml {

// What a failed load reports, as the user reads it.
struct DomError {
    long code = 0;          // 0: no parse error (then `description` says what else failed)
    QString url;            // the file
    int line = 0;
    int linePosition = 0;   // column in that line
    qint64 filePosition = 0;
    QString sourceText;     // the line in error
    QString reason;
    QString description;    // a failure that is no parse error
};

// Transforms the document `source` by the style sheet `sheet` and writes the result to `target`
// (replaced). False with the failure in error; `failedDocument` tells which: 1 the source, 2 the
// style sheet, 3 the result.
bool TransformFile(const QString& source, const QString& sheet, const QString& target, DomError& error,
                   int& failedDocument);

}  // namespace xml
