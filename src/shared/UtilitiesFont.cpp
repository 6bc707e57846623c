#include "shared/Utilities.h"

#include <QLocale>

#include <cmath>

namespace {

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The number at the start of the text ("." as decimal point); 0 when it begins with none.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const int digitsFrom = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
    }
    if (i == digitsFrom || (i == digitsFrom + 1 && t[digitsFrom] == QLatin1Char('.')))
        return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// The field's text: from after its label up to the next comma (or the end for the last field);
// empty when the label is missing.
QString field(const QString& text, const QString& label, bool toEnd = false)
{
    const qsizetype at = text.indexOf(label);
    if (at < 0)
        return QString();
    const qsizetype from = at + label.size();
    if (toEnd)
        return text.mid(from);
    const qsizetype end = text.indexOf(QLatin1Char(','), from);
    return end < 0 ? QString() : text.mid(from, end - from);
}

QString sizeText(double size)
{
    QString s = QString::number(std::round(size * 10000.0) / 10000.0, 'f', 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

}  // namespace

namespace Utilities {

QString FontToText(const FontSpec& font)
{
    return QStringLiteral("Name:<") + font.name + QStringLiteral(">,CharSet:") + QString::number(font.charSet)
           + QStringLiteral(",Size:") + sizeText(font.size) + QStringLiteral(",Weight:")
           + QString::number(font.weight) + QStringLiteral(",Bold:") + boolText(font.bold)
           + QStringLiteral(",Italic:") + boolText(font.italic) + QStringLiteral(",StrikeThrough:")
           + boolText(font.strikeThrough) + QStringLiteral(",Underline:") + boolText(font.underline);
}

FontSpec TextToFont(const QString& text)
{
    FontSpec font;
    const qsizetype nameAt = text.indexOf(QLatin1String("Name:<"));
    if (nameAt >= 0) {
        const qsizetype from = nameAt + 6;
        const qsizetype end = text.indexOf(QLatin1Char('>'), from);
        font.name = end < 0 ? QString() : text.mid(from, end - from);
    }
    font.charSet = int(leadingNumber(field(text, QStringLiteral("CharSet:"))));
    font.size = leadingNumber(field(text, QStringLiteral("Size:")));
    font.weight = int(leadingNumber(field(text, QStringLiteral("Weight:"))));
    font.bold = IsTrueText(field(text, QStringLiteral("Bold:")));
    // The bold flag decides the weight, as a font object does when its bold flag is set.
    font.weight = font.bold ? 700 : 400;
    font.italic = IsTrueText(field(text, QStringLiteral("Italic:")));
    font.strikeThrough = IsTrueText(field(text, QStringLiteral("StrikeThrough:")));
    font.underline = IsTrueText(field(text, QStringLiteral("Underline:"), true));
    return font;
}

QString FontDescription(const FontSpec& font)
{
    QString s = font.name + QStringLiteral(", ") + QLocale().toString(font.size);
    if (font.bold)
        s += QStringLiteral(", bold");
    if (font.italic)
        s += QStringLiteral(", italic");
    if (font.strikeThrough)
        s += QStringLiteral(", strikethru");
    if (font.underline)
        s += QStringLiteral(", underline");
    return s;
}

}  // namespace Utilities
