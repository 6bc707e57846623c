#pragma once
// The small text rules of the exchange document: escaping element text, attribute values and
// comments, cleaning memo text for CDATA, and valid XML names. Characters that XML 1.0 does not
// allow in a document are left out of every text, so that whatever a field holds, the file
// reads back.
#include <QString>

namespace ExchangeText {

// "&", "<", ">" and the double quote as entity references; apostrophes stay.
QString EscapeXmlText(const QString& text);
QString EscapeXmlAttribute(const QString& text);
// Typographic double quotes become plain ones and the ellipsis "..."; every other character
// above code 127 is removed.
QString CleanCdataText(const QString& text);
// The whole CDATA section of a memo text; a "]]>" inside is split over two sections.
QString CdataSection(const QString& text);
// A valid XML name: the first character a letter or "_", the others letters, ".", "_", "-"
// or ":"; everything else becomes "_".
QString MakeXmlName(const QString& text);
// MakeXmlName with ":" also replaced by "_".
QString MakeXmlTypeName(const QString& text);
// Text that cannot end the comment it stands in: "--" becomes "- -" until none is left, and a
// trailing "-" gets a blank after it.
QString EscapeXmlComment(const QString& text);
// One double quote removed at the start and one at the end, when there.
QString StripQuotes(const QString& text);
// The text without the characters XML 1.0 forbids (control characters other than tab, line
// feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF).
QString RemoveForbiddenXmlCharacters(const QString& text);

// The plural of a record kind's name as the messages give it: the name and "s" ("Certifications",
// "Policys").
QString KindPlural(const QString& kind);

// A purge and replace of this kind keeps the records that others use (locations, which
// certifications share): it deletes only the unused ones and replaces the used ones it matches.
bool PurgeKeepsUsedRecords(const QString& kind);

}  // namespace ExchangeText
