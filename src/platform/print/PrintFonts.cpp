// Fonts of the print document: the layouts' face names mapped to installed metric-compatible
// faces, and text measured at one unit per twip so every target lays out alike.
#include "platform/print/PrintDoc.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>

namespace print {

namespace {
QStringList Families(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"arial" || n == u"helvetica" || n == u"ms sans serif")
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), name};
    if (n == u"courier new" || n == u"courier")
        return {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"), name};
    if (n == u"times new roman" || n == u"times")
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"), name};
    return {name, QStringLiteral("Liberation Sans")};
}
} // namespace

QFont MeasureFont(const FontSpec& spec)
{
    QFont f;
    f.setFamilies(Families(spec.name));
    // One pixel per twip: 20 twips to the point.
    f.setPixelSize(qMax(1, qRound(spec.size * 20)));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {
// A font a printout uses, made once (the UI thread lays out every document), with the widths of
// the texts measured in it: labels and words come back page after page, and shaping a text is
// what measuring costs. Without kerning or hinting a text's width is the same wherever it stands.
// Plain texts (see PlainText) are measured and drawn without shaping, which gives them the same
// glyphs at the same places for less work.
struct MeasuredFont {
    explicit MeasuredFont(const FontSpec& spec)
        : shaped(MeasureFont(spec)), plain(PlainFont(shaped)), metrics(shaped), plainMetrics(plain)
    {
    }
    static QFont PlainFont(QFont f)
    {
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }
    QFont shaped, plain;
    QFontMetricsF metrics, plainMetrics;
    QHash<QString, double> widths;
};

MeasuredFont& Measured(const FontSpec& spec)
{
    static QHash<QString, MeasuredFont*> cache;
    static FontSpec lastSpec;
    static MeasuredFont* last = nullptr;
    if (last && spec == lastSpec)
        return *last;
    const QString key = spec.name.toLower() + u'|' + QString::number(qRound(spec.size * 20)) + u'|' +
                        QChar(u'0' + spec.bold) + QChar(u'0' + spec.italic) + QChar(u'0' + spec.underline);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, new MeasuredFont(spec));
    lastSpec = spec;
    last = *it;
    return *last;
}

// Bounds the texts kept per font; the widths are measured again after a clear.
constexpr qsizetype kMaxWidthsKept = 100000;
} // namespace

bool PlainText(const QString& text)
{
    // Printable ASCII and the Latin letters and signs up to U+017F, but the soft hyphen that
    // shaping hides: the faces draw these one glyph per character whether shaped or not.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u > 0x7E && u < 0xA0) || u == 0xAD || u > 0x17F)
            return false;
    }
    return true;
}

const QFont& DrawFont(const FontSpec& spec, bool plain)
{
    MeasuredFont& font = Measured(spec);
    return plain ? font.plain : font.shaped;
}

double TextWidth(const FontSpec& spec, const QString& text)
{
    MeasuredFont& font = Measured(spec);
    const auto it = font.widths.constFind(text);
    if (it != font.widths.constEnd())
        return *it;
    if (font.widths.size() >= kMaxWidthsKept)
        font.widths.clear();
    const double width = (PlainText(text) ? font.plainMetrics : font.metrics).horizontalAdvance(text);
    font.widths.insert(text, width);
    return width;
}

double LineHeight(const FontSpec& spec)
{
    return Measured(spec).metrics.lineSpacing();
}

double Ascent(const FontSpec& spec)
{
    return Measured(spec).metrics.ascent();
}

double ParseMeasure(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([0-9]*\.?[0-9]+)\s*([a-zA-Z]*)\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return -1;
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    if (unit.isEmpty() || unit == u"tw" || unit == u"twip" || unit == u"twips")
        return v;
    if (unit == u"in" || unit == u"inch" || unit == u"\"")
        return v * 1440;
    if (unit == u"cm")
        return v * 1440 / 2.54;
    if (unit == u"mm")
        return v * 144 / 2.54;
    if (unit == u"pt")
        return v * 20;
    return -1;
}

} // namespace print
