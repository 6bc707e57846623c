#include "dictionary/DictionaryText.h"

#include "shared/modAdoUtilities.h"

#include <cmath>

namespace ddtext {

int FindMatchingBracket(const QString& text, int open)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

static QChar ClosingMark(QChar c)
{
    switch (c.unicode()) {
    case '"': return u'"';
    case '\'': return u'\'';
    case '(': return u')';
    case '[': return u']';
    case '{': return u'}';
    default: return QChar();
    }
}

// Position of the leftmost token at or after from, outside marks; -1 when none. A token at the
// last character separates nothing and is not found there ("MID(x,1,)" has two arguments).
// Compared in place, character by character, so that cutting a long text into pieces stays one pass.
static int FindToken(const QString& text, int from, const QStringList& tokens, int* which)
{
    QChar closing;
    for (int i = from; i + 1 < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            continue;
        }
        const QChar mark = ClosingMark(c);
        if (!mark.isNull()) {
            closing = mark;
            continue;
        }
        for (int t = 0; t < tokens.size(); ++t) {
            const QString& token = tokens.at(t);
            if (!token.isEmpty() &&
                QStringView(text).mid(i, token.size()).compare(token, Qt::CaseInsensitive) == 0) {
                *which = t;
                return i;
            }
        }
    }
    return -1;
}

TokenSplit SplitAtToken(const QString& text, const QStringList& tokens)
{
    TokenSplit result;
    result.left = text;
    int which = -1;
    const int at = FindToken(text, 0, tokens, &which);
    if (at >= 0) {
        result.token = which;
        result.left = text.left(at);
        result.right = text.mid(at + tokens.at(which).size());
    }
    return result;
}

QStringList SplitAllAtToken(const QString& text, const QString& token)
{
    QStringList pieces;
    const QStringList tokens{token};
    int from = 0;
    for (;;) {
        int which = -1;
        const int at = FindToken(text, from, tokens, &which);
        if (at < 0) {
            pieces << text.mid(from);
            return pieces;
        }
        pieces << text.mid(from, at - from);
        from = at + int(token.size());
    }
}

bool IsNumber(const Variant& value)
{
    if (!value.isValid() || IsNull(value))
        return false;
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsText(const Variant& value)
{
    return value.isValid() && value.metaType().id() == QMetaType::QString;
}

QString TextForm(const Variant& value)
{
    if (!value.isValid() || IsNull(value))
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return DateToText(value.toDateTime());
    case QMetaType::QDate:
        return DateToText(QDateTime(value.toDate(), QTime(0, 0)));
    default:
        if (IsNumber(value))
            return NumberToText(value.toDouble());
        return value.toString().trimmed();
    }
}

double NumericForm(const Variant& value)
{
    if (!value.isValid() || IsNull(value))
        return 0.0;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return ::Val(value);
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    default:
        return value.toDouble();
    }
}

static bool NumericText(const QString& text, double* out)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (ok && out)
        *out = d;
    return ok;
}

bool TruthValue(const Variant& value)
{
    if (!value.isValid())
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (IsNumber(value))
        return value.toDouble() != 0.0;
    if (IsText(value)) {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        if (NumericText(t, &d))
            return d != 0.0;
    }
    RaiseVbError(VbError::TypeMismatch);
}

QString SqlLiteral(const Variant& value)
{
    return modAdoUtilities::SqlLiteral(value);
}

QString QuoteIdentifier(const QString& name)
{
    QString n = name;
    n.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return QLatin1Char('[') + n + QLatin1Char(']');
}

QStringList KeyParts(const QString& key)
{
    QStringList parts;
    if (key.isEmpty())
        return parts;
    static const QString sep = QStringLiteral(" and ");
    bool inQuote = false;
    int start = 0;
    for (int i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        if (c == u'\'') {
            if (inQuote && i + 1 < key.size() && key.at(i + 1) == u'\'') {
                ++i;  // a doubled quote stays inside the literal
                continue;
            }
            inQuote = !inQuote;
            continue;
        }
        if (!inQuote && c == u' ' && QStringView(key).mid(i, sep.size()) == sep) {  // a view: no copy
            parts << key.mid(start, i - start);
            i += sep.size() - 1;
            start = i + 1;
        }
    }
    parts << key.mid(start);
    return parts;
}

QString AddAliasToSqlKey(const QString& key, const QString& alias)
{
    QStringList parts = KeyParts(key);
    for (QString& p : parts)
        p = alias + QLatin1Char('.') + p;
    return parts.join(QStringLiteral(" and "));
}

Variant KeyPartValue(const QString& part)
{
    const int eq = part.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QString();
    const QString v = part.mid(eq + 2);
    if (v.startsWith(QLatin1Char('\''))) {
        QString inner = v.mid(1, v.size() - 2);
        inner.replace(QLatin1String("''"), QLatin1String("'"));
        return inner;
    }
    if (v.startsWith(QLatin1Char('#'))) {
        const QString inner = v.mid(1, v.size() - 2);
        const QDateTime dt = TextToDate(inner);
        return dt.isValid() ? Variant(dt) : Variant(inner);
    }
    if (v == QLatin1String("NULL"))
        return Null();
    return ::Val(Variant(v));
}

static QString RemoveEntries(const QString& list, int first, int count)
{
    QStringList entries = list.split(QLatin1Char('|'));
    QStringList kept;
    for (int i = 0; i < entries.size(); ++i)
        if (i < first || i >= first + count)
            kept << entries.at(i);
    return kept.join(QLatin1Char('|'));
}

QString RemoveFirstTwoEntries(const QString& list) { return RemoveEntries(list, 0, 2); }
QString RemoveThirdAndFourthEntries(const QString& list) { return RemoveEntries(list, 2, 2); }

XmlVersionName ParseXmlVersionFileName(const QString& fileName)
{
    XmlVersionName r;
    QString name = fileName;
    name.remove(QStringLiteral("KAVLO_"));
    name.remove(QStringLiteral(".xsl"));
    const int us = name.indexOf(QLatin1Char('_'));
    if (us < 0)
        return r;
    const QString record = name.left(us);
    const QString rest = name.mid(us + 1);
    if (rest.contains(QStringLiteral("Halvren")))
        return r;
    const QStringList sides = rest.split(QStringLiteral("_To_"));
    if (sides.size() != 2)
        return r;
    r.accepted = true;
    r.topLogicalRecord = record;
    r.srcVersion = QString(sides.at(0)).replace(QLatin1Char('_'), QLatin1Char('.'));
    r.tarVersion = QString(sides.at(1)).replace(QLatin1Char('_'), QLatin1Char('.'));
    return r;
}

int CompareVersions(const QString& a, const QString& b)
{
    // A part reads as the whole number nearest to the number it starts with (0 for none); the
    // parts of b decide, a part a lacks reading as 0 and a part beyond them playing no role.
    const auto number = [](const QString& part) { return std::round(::Val(Variant(part))); };
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < pb.size(); ++i) {
        const double x = i < pa.size() ? number(pa.at(i)) : 0.0;
        const double y = number(pb.at(i));
        if (x < y)
            return -1;
        if (x > y)
            return 1;
    }
    return 0;
}

}  // namespace ddtext
