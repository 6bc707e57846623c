#include "dictionary/SqlKeyText.h"

#include "dictionary/DictionaryText.h"
#include "shared/DialogService.h"

#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

#include <cmath>

namespace sqlkey {

namespace {

const QString separator = QStringLiteral(" and ");

bool IsNameStart(QChar c) { return c.isLetter() || c == u'_'; }

// A whole number of a few digits, as most keys hold: a number without asking the pattern.
bool IsShortWholeNumber(QStringView word)
{
    const qsizetype from = word.startsWith(u'-') ? 1 : 0;
    if (word.size() <= from || word.size() > 15)
        return false;
    for (qsizetype i = from; i < word.size(); ++i)
        if (word[i] < u'0' || word[i] > u'9')
            return false;
    return true;
}

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Words of the query language that are no field names: as the left side of a part they would
// make it a constant ("True = True") or an operator. upper: the name in upper case.
bool IsReservedWord(const QString& upper)
{
    if (upper.size() > 11)  // longer than the longest word, DISTINCTROW
        return false;
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w : {"AND", "OR", "NOT", "XOR", "EQV", "IMP", "IS", "NULL", "TRUE", "FALSE", "YES", "NO",
                              "ON", "OFF", "LIKE", "BETWEEN", "IN", "EXISTS", "MOD", "SELECT", "FROM", "WHERE",
                              "UNION", "ALL", "ANY", "SOME", "DISTINCT", "DISTINCTROW", "TOP", "AS", "BY", "ORDER",
                              "GROUP", "HAVING", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "INTO", "INSERT",
                              "UPDATE", "DELETE", "SET", "VALUES", "CREATE", "DROP", "ALTER", "TABLE"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words.contains(upper);
}

}  // namespace

QStringList Parts(const QString& key)
{
    return ddtext::KeyParts(key);
}

QString FieldNameOf(const QString& part)
{
    const int eq = int(part.indexOf(QLatin1Char('=')));
    return eq < 0 ? QString() : part.left(eq).trimmed();
}

Variant ValueOf(const QString& part)
{
    const int eq = int(part.indexOf(QLatin1Char('=')));
    if (eq < 0)
        return QString();
    const QString v = part.mid(eq + 2);
    if (v.startsWith(QLatin1Char('\''))) {
        QString inner = v.mid(1, v.size() - 2);
        inner.replace(QLatin1String("''"), QLatin1String("'"));
        return inner;
    }
    if (v.startsWith(QLatin1Char('#'))) {
        const QDateTime dt = TextToDate(v.mid(1, v.size() - 2));
        if (!dt.isValid())
            RaiseVbError(VbError::TypeMismatch);
        return dt;
    }
    if (v == QLatin1String("NULL"))
        return Null();
    if (v == QLatin1String("True"))
        return true;
    if (v == QLatin1String("False"))
        return false;
    return ::Val(Variant(v));
}

QString WithBooleansAsWords(const QString& sqlId)
{
    QStringList parts;
    for (const QString& part : Parts(sqlId)) {
        const int eq = int(part.indexOf(QLatin1Char('=')));
        const QString value = eq < 0 ? QString() : part.mid(eq + 1).trimmed();
        if (value == QLatin1String("False"))
            continue;
        if (value == QLatin1String("True"))
            parts << FieldNameOf(part) + QStringLiteral(" = '") + FieldNameOf(part).replace(u'\'', QStringLiteral("''")) + u'\'';
        else
            parts << part;
    }
    return parts.join(separator);
}

QString NullsAsIsNull(const QString& key)
{
    // The parts joined again give the key as it stands: without a NULL it stays so.
    if (!key.contains(QLatin1String("NULL")))
        return key;
    QStringList parts = Parts(key);
    for (QString& part : parts) {
        const int eq = int(part.indexOf(QLatin1Char('=')));
        if (eq >= 0 && part.mid(eq + 1).trimmed() == QLatin1String("NULL"))
            part = FieldNameOf(part) + QStringLiteral(" is NULL");
    }
    return parts.join(separator);
}

QString WithoutFields(const QString& key, const QStringList& fields)
{
    QStringList kept;
    for (const QString& part : Parts(key))
        if (!fields.contains(FieldNameOf(part), Qt::CaseInsensitive))
            kept << part;
    return kept.join(separator);
}

std::optional<QString> Rebuild(const QString& key, QString* message)
{
    auto refuse = [&](const QString& why) -> std::optional<QString> {
        if (message) {
            *message = QStringLiteral("The key text \"") + QuotedText(key, 200) + QStringLiteral("\" cannot be used: ") + why + u'.';
        }
        return std::nullopt;
    };
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
    if (key.size() > MaxLength)
        return refuse(QStringLiteral("it is longer than ") + QString::number(MaxLength) + QStringLiteral(" characters"));
    if (key.contains(QChar(0)))
        return refuse(QStringLiteral("it holds a NUL character (U+0000)"));
    if (std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.isSpace(); }))
        return key.isEmpty() ? std::optional<QString>(QString()) : refuse(QStringLiteral("it holds only blanks"));
    // Written in place: a key is checked for every record an import lists.
    QString rebuilt;
    rebuilt.reserve(key.size() + 8);
    QVarLengthArray<QString, 16> named;  // upper-cased names so far
    const QStringView text(key);
    const int n = int(key.size());
    int i = 0;
    auto skipBlanks = [&] { while (i < n && key.at(i) == u' ') ++i; };
    for (;;) {
        skipBlanks();
        const int nameStart = i;
        if (i >= n || !IsNameStart(key.at(i)))
            return refuse(QStringLiteral("a field name was expected at position ") + QString::number(i + 1));
        while (i < n && IsNameChar(key.at(i)))
            ++i;
        const QString name = key.mid(nameStart, i - nameStart);
        const QString upper = name.toUpper();
        if (IsReservedWord(upper))
            return refuse(name + QStringLiteral(" is a reserved word, not a field name"));
        if (std::find(named.cbegin(), named.cend(), upper) != named.cend())
            return refuse(QStringLiteral("the field ") + name + QStringLiteral(" is named twice"));
        if (named.size() >= MaxParts)
            return refuse(QStringLiteral("it names more than ") + QString::number(MaxParts) + QStringLiteral(" fields"));
        named.append(upper);
        skipBlanks();
        if (i >= n || key.at(i) != u'=')
            return refuse(QStringLiteral("\" = \" was expected after ") + name);
        ++i;
        skipBlanks();
        if (i >= n)
            return refuse(QStringLiteral("the value of ") + name + QStringLiteral(" is missing"));
        if (!rebuilt.isEmpty())
            rebuilt += separator;
        rebuilt += name;
        rebuilt += QLatin1String(" = ");
        const QChar first = key.at(i);
        if (first == u'\'') {
            // Inner quotes come doubled, so the literal is written again as it stands.
            const int start = i;
            bool closed = false;
            for (++i; i < n; ++i) {
                if (key.at(i) == u'\'') {
                    if (i + 1 < n && key.at(i + 1) == u'\'') {
                        ++i;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed)
                return refuse(QStringLiteral("the text value of ") + name + QStringLiteral(" is not closed"));
            rebuilt += text.mid(start, i - start);
        } else if (first == u'#') {
            const int close = int(key.indexOf(QLatin1Char('#'), i + 1));
            if (close < 0)
                return refuse(QStringLiteral("the date value of ") + name + QStringLiteral(" is not closed"));
            const QDateTime dt = TextToDate(key.mid(i + 1, close - i - 1));
            if (!dt.isValid())
                return refuse(QStringLiteral("the value of ") + name + QStringLiteral(" is not a date"));
            rebuilt += QLatin1Char('#');
            rebuilt += DateToText(dt);
            rebuilt += QLatin1Char('#');
            i = close + 1;
        } else {
            const int start = i;
            while (i < n && key.at(i) != u' ')
                ++i;
            const QStringView word = text.mid(start, i - start);
            if (word.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                rebuilt += QLatin1String("NULL");
            else if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                rebuilt += QLatin1String("True");
            else if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                rebuilt += QLatin1String("False");
            else if (IsShortWholeNumber(word) ||
                     (number.match(word).hasMatch() && std::isfinite(word.toDouble())))
                rebuilt += word;
            else
                return refuse(QStringLiteral("the value of ") + name + QStringLiteral(" is no text, date, number, "
                                                                                      "truth value or NULL"));
        }
        skipBlanks();
        if (i >= n)
            break;
        // Only " and " may follow a value.
        if (text.mid(i, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0 || i + 3 >= n ||
            key.at(i + 3) != u' ' || key.at(i - 1) != u' ')
            return refuse(QStringLiteral("\" and \" was expected after the value of ") + name);
        i += 3;
    }
    return rebuilt;
}

}  // namespace sqlkey
