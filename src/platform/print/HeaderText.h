#pragma once
// Header and footer texts of the print document: "left|centre|right" parts, "%d" for the page
// number, and the rich-text groups the layouts use ("{...}", "\fsN" half points, "\b",
// "\line" or "\par" line breaks, "\qc" centring).
#include "platform/print/PrintDoc.h"

#include <QList>

namespace print {

struct HeaderRun {
    QString text;
    double size = 10;
    bool bold = false;
};

struct HeaderLine {
    QList<HeaderRun> runs;
    bool centred = false;
};

struct HeaderPart {
    QList<HeaderLine> lines;
};

// The three parts of a header or footer text, "%d" replaced by the page number. A "\" before
// any character but a letter makes that character plain text.
QList<HeaderPart> ParseHeaderText(const QString& text, const FontSpec& font, int pageNumber);
// A text that a header shows as it stands (a record's name, say): its "\", "{", "}", "|" and "%"
// made plain.
QString HeaderLiteral(const QString& text);
// The plain text of one part, lines joined with "\n" (what a reader of the page sees).
QString PlainText(const HeaderPart& part);

} // namespace print
