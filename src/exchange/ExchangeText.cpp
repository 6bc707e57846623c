/*
 * Turns field text into text that may stand in a given place of an XML document: element,
 * attribute, CDATA section, comment or name. The escaping, CDATA and comment functions first drop
 * the characters XML 1.0 forbids and only then replace what has a meaning in that place. This
 * order matters, because dropping a character can bring its neighbours together into a delimiter
 * such as "--" or "]]>". A few small rules on quotes, plurals and purging stand beside them.
 */
#include "exchange/ExchangeText.h"

#include "controls/DataItemControlRules.h"

namespace ExchangeText {

namespace {

bool ExchangeTextAllowed(char16_t c)
{
    return c >= 0x20 ? (c != 0xFFFE && c != 0xFFFF) : (c == 0x09 || c == 0x0A || c == 0x0D);
}

}  // namespace

QString RemoveForbiddenXmlCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            // A valid pair is copied whole and i moves past its second half. A high surrogate
            // alone is dropped, and the character after it is judged in its own turn.
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate() || !ExchangeTextAllowed(c.unicode()))
            continue;
        out += c;
    }
    return out;
}

QString EscapeXmlText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    // One pass over the source, so the "&" of an inserted reference is not escaped again: "a<b"
    // gives "a&lt;b".
    for (const QChar c : RemoveForbiddenXmlCharacters(text)) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString EscapeXmlAttribute(const QString& text)
{
    return EscapeXmlText(text);
}

QString CleanCdataText(const QString& text)
{
    // The memo rule of the data-entry controls, then nothing XML forbids.
    return RemoveForbiddenXmlCharacters(DataItemRules::CleanText(text));
}

QString CdataSection(const QString& text)
{
    QString clean = CleanCdataText(text);
    // The split leaves "]]" at the end of one section and ">" at the start of the next: "a]]>b"
    // becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
    clean.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QLatin1String("<![CDATA[") + clean + QLatin1String("]]>");
}

QString MakeXmlName(const QString& text)
{
    QString out = text;
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               c == QLatin1Char('_');
    };
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const bool ok = i == 0 ? letter(c)
                               : letter(c) || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(':');
        if (!ok)
            out[i] = QLatin1Char('_');
    }
    return out;
}

QString MakeXmlTypeName(const QString& text)
{
    return MakeXmlName(text).replace(QLatin1Char(':'), QLatin1Char('_'));
}

QString EscapeXmlComment(const QString& text)
{
    QString out = RemoveForbiddenXmlCharacters(text);
    // One pass is not enough for three hyphens: "---" first becomes "- --", and the second pass
    // makes it "- - -".
    while (out.contains(QLatin1String("--")))
        out.replace(QLatin1String("--"), QLatin1String("- -"));
    if (out.endsWith(QLatin1Char('-')))
        out += QLatin1Char(' ');
    return out;
}

QString StripQuotes(const QString& text)
{
    // The two ends are handled apart: a lone quote gives an empty text, and a quote at one end
    // only is removed as well.
    QString out = text;
    if (out.startsWith(QLatin1Char('"')))
        out.remove(0, 1);
    if (out.endsWith(QLatin1Char('"')))
        out.chop(1);
    return out;
}

QString KindPlural(const QString& kind)
{
    // The kind's own name and "s", as every message of the exchange forms it: a user reads the
    // same word in the export's progress and the import's questions.
    return kind + u's';
}

bool PurgeKeepsUsedRecords(const QString& kind)
{
    return kind == QLatin1String("Location");
}

}  // namespace ExchangeText
