/*
 * Holds the stored side of a spectral curve: its two point lists, its header settings, its copies
 * and its text form, plus the rounding arithmetic other curve code relies on. Offsets and levels
 * sit in two separate lists that can differ in length, and code that walks the points takes the
 * level list as the count. Writing an item past the end of either list pads it and clears the
 * shared sorted flag. Serialize and Unserialize must keep the same field order, because fields are
 * told apart by position alone.
 */
#include "curves/OffsetLevelCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

[[noreturn]] void RaiseInvalidIndex()
{
    throw VbError(clsSpectralCurve::ErrInvalidIndex, QStringLiteral("Subscript out of range"));
}

void CheckIndex(int index)
{
    // Zero and negative indexes raise; an index past the end is legal, since reads then give an
    // empty item and writes grow the list.
    if (index < 1)
        RaiseInvalidIndex();
}

// The item rule: grow with empty items (each growth clears Sorted), then replace.
void WriteItem(QList<Variant>& list, int index, const Variant& v, bool& sorted)
{
    CheckIndex(index);
    // Writing item 4 of a two-item list appends items 3 and 4 as empty and clears the flag.
    // Replacing an existing item leaves the flag as it was.
    while (list.size() < index) {
        list.append(Variant());
        sorted = false;
    }
    list[index - 1] = v;
}

void ResizeItems(QList<Variant>& list, int count, bool& sorted)
{
    // A negative count empties the list; the isEmpty test ends the loop there. Shrinking does not
    // touch the sorted flag.
    while (list.size() > count && !list.isEmpty())
        list.removeLast();
    while (list.size() < count) {
        list.append(Variant());
        sorted = false;
    }
}

// A value field of the text form: nothing for an empty value, numbers in a form that reads back
// to the same double, texts unchanged.
QString ValueText(const Variant& v)
{
    if (IsEmpty(v))
        return {};
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return NumberToText(d);
        return QString::number(d, 'g', QLocale::FloatingPointShortest).toUpper();
    }
    return CStr(v);
}

// A description keeps its "|" by doubling it; the field after it (the point count) never starts
// with "|", so the reader can tell a doubled bar from the field's end. Texts without a bar are
// written as they stand.
QString EscapeBars(const QString& text)
{
    QString out = text;
    out.replace(u'|', QStringLiteral("||"));
    return out;
}

[[noreturn]] void RaiseCutShort()
{
    throw VbError(VbError::InvalidCall, QStringLiteral("The curve text is cut short."));
}

QString ReadField(QStringView& s)
{
    if (s.isEmpty())
        RaiseCutShort();
    const qsizetype bar = s.indexOf(u'|');
    const QString field = bar < 0 ? QString() : s.left(bar).toString();
    // The view moves past the field and its bar: "ab|c" gives "ab" and leaves "c". An empty field
    // between two bars is valid, whereas an exhausted view raises.
    s = s.mid(std::min(field.size() + 1, s.size()));
    return field;
}

QString ReadEscapedField(QStringView& s)
{
    if (s.isEmpty())
        RaiseCutShort();
    QString field;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype bar = s.indexOf(u'|', pos);
        if (bar < 0) {
            s = s.mid(1);  // no bar at all: an empty field, as for any other field
            return {};
        }
        field += s.mid(pos, bar - pos);
        // A doubled bar is text and a lone one ends the field: "a||b|3|" gives "a|b" and leaves
        // "3|".
        if (bar + 1 < s.size() && s.at(bar + 1) == u'|') {
            field += u'|';
            pos = bar + 2;
            continue;
        }
        s = s.mid(bar + 1);
        return field;
    }
}

}  // namespace

// --- properties ------------------------------------------------------------------------------

Variant clsSpectralCurve::Offsets(int index) const
{
    CheckIndex(index);
    return index <= offsets_.size() ? offsets_.at(index - 1) : Variant();
}

void clsSpectralCurve::SetOffsets(int index, const Variant& v) { WriteItem(offsets_, index, v, sorted_); }
void clsSpectralCurve::SetOffsetsCount(int count) { ResizeItems(offsets_, count, sorted_); }

Variant clsSpectralCurve::InterpolateOffsets(int index) const
{
    const Variant x = Offsets(index);
    // An empty offset is returned before Num can raise on it.
    if (IsEmpty(x) || !useLog10_)
        return x;
    return T(Num(x));
}

Variant clsSpectralCurve::Values(int index) const
{
    CheckIndex(index);
    return index <= values_.size() ? values_.at(index - 1) : Variant();
}

void clsSpectralCurve::SetValues(int index, const Variant& v) { WriteItem(values_, index, v, sorted_); }
void clsSpectralCurve::SetValuesCount(int count) { ResizeItems(values_, count, sorted_); }

void clsSpectralCurve::SetPeakMethod(const QString& method)
{
    peakMethod_ = method;
    // These names overwrite Factor and Constant, and the numeric Constant means the curve no
    // longer counts as single-value. Other names leave both alone.
    if (method == u"Carrier" || method == u"Factor" || method == u"Harmonic" || method == u"Constant") {
        Factor = 1.0;
        Constant = 0.0;
    } else if (method == u"Absolute") {
        Factor = entity_ == u"IF Selectivity" ? 1.0 : 0.0;
        Constant = 0.0;
    }
}

void clsSpectralCurve::SetDefaultValueSortOrder()
{
    // An order already set wins, then the curve type, then the entity. Type RFSEL with entity
    // Harmonic therefore gives 1; if nothing matches it stays 0.
    if (valueSortOrder_ != 0)
        return;
    const QString& t = dareCurveType_;
    if (t == u"RFSPCT" || t == u"TXHARM" || t == u"TXSPUR")
        valueSortOrder_ = -1;
    else if (t == u"IFSEL" || t == u"RFSEL" || t == u"RXIMAG" || t == u"FILTER")
        valueSortOrder_ = 1;
    if (valueSortOrder_ != 0)
        return;
    const QString& e = entity_;
    if (e == u"RFFundamentalCurve" || e == u"Harmonic" || e == u"SpuriousEmission" || e == u"PowerFluxDensityCurve"
        || e == u"PowerDensityCurve")
        valueSortOrder_ = -1;
    else if (e == u"IF Selectivity" || e == u"RF Selectivity")
        valueSortOrder_ = 1;
}

// --- copies ----------------------------------------------------------------------------------

clsSpectralCurve clsSpectralCurve::CopyEmptyCurve() const
{
    clsSpectralCurve c;
    c.Factor = Factor;
    c.Constant = Constant;
    c.MsrCalc = MsrCalc;
    c.Classification = Classification;
    c.entity_ = entity_;
    c.CurveConfigName = CurveConfigName;
    c.dareCurveType_ = dareCurveType_;
    c.valueSortOrder_ = valueSortOrder_;
    c.useLog10_ = useLog10_;
    return c;
}

clsSpectralCurve clsSpectralCurve::CopyCurve() const
{
    clsSpectralCurve c = CopyEmptyCurve();
    const int n = ValuesCount();
    c.offsets_.reserve(n);
    // Offsets are copied up to the level count: with 3 offsets and 5 levels the copy gets two
    // empty offsets, and surplus offsets are dropped.
    for (int i = 1; i <= n; ++i)
        c.offsets_.append(Offsets(i));
    c.values_ = values_;
    c.sorted_ = sorted_;
    c.AssumedPeakAdded = AssumedPeakAdded;
    return c;
}

// --- text form -------------------------------------------------------------------------------

QString clsSpectralCurve::Serialize() const
{
    QString s;
    const auto add = [&s](const QString& field) {
        s += field;
        // The last field gets its bar too, so another curve's text can follow directly.
        s += u'|';
    };
    add(entity_);
    add(CurveConfigName);
    add(PeakMethod());
    add(Classification);
    add(ValueText(MsrCalc));
    add(QString::number(valueSortOrder_));
    add(ValueText(Factor));
    add(ValueText(Constant));
    add(useLog10_ ? QStringLiteral("True") : QStringLiteral("False"));
    add(EscapeBars(CurveDescription));
    const int n = ValuesCount();
    add(QString::number(n));
    for (int i = 1; i <= n; ++i) {
        add(ValueText(Offsets(i)));
        add(ValueText(values_.at(i - 1)));
    }
    return s;
}

void clsSpectralCurve::Unserialize(QString& s)
{
    QStringView rest(s);
    Unserialize(rest);
    // The caller's string is cut only after the whole curve has been read, so a failure leaves it
    // intact; the view overload has by then already advanced.
    s.remove(0, s.size() - rest.size());
}

void clsSpectralCurve::Unserialize(QStringView& s)
{
    entity_ = ReadField(s);
    CurveConfigName = ReadField(s);
    // The entity must be read first, as the "Absolute" method consults it. The stored Factor and
    // Constant come later and replace the defaults set here.
    SetPeakMethod(ReadField(s));
    Classification = ReadField(s);
    MsrCalc = ReadField(s);
    valueSortOrder_ = CLng(ReadField(s));
    Factor = ReadField(s);
    Constant = ReadField(s);
    useLog10_ = Trim(ReadField(s)).toUpper() == u"TRUE";
    CurveDescription = ReadEscapedField(s);
    const double n = RoundHalfEven(Val(ReadField(s)));
    // Each point needs two fields, so a count beyond what the text holds fails as cut short.
    for (qint64 i = 1; i <= n; ++i) {
        // A number too large for int becomes -1, which SetOffsets rejects, instead of wrapping to
        // a wrong item.
        const int index = i > std::numeric_limits<int>::max() ? -1 : int(i);
        const QString offset = ReadField(s);
        SetOffsets(index, offset);
        SetValues(index, ReadField(s));
    }
}

// --- arithmetic ------------------------------------------------------------------------------

double clsSpectralCurve::Num(const Variant& v)
{
    if (IsEmpty(v))
        throw VbError(ErrEmptyValue, QStringLiteral("Invalid use of an empty value"));
    return CDbl(v);
}

double clsSpectralCurve::Round14(double x)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    char buf[40];
    // One digit before the point and 13 after make 14 significant digits: 0.30000000000000004
    // comes back as 0.3.
    std::snprintf(buf, sizeof buf, "%.13E", x);
    return std::strtod(buf, nullptr);
}

double clsSpectralCurve::Log10To14Digits(double x)
{
    // The negated test also catches NaN. The result is practically 0, so sums of levels stay
    // finite.
    if (!(x > 0))
        return -std::numeric_limits<double>::denorm_min();
    // The quotient of logarithms can miss whole powers slightly; for 1000 it may give
    // 2.9999999999999996, which rounds to 3.
    return Round14(std::log(x) / std::log(10.0));
}

// Rounding lets the pair round-trip: 2 becomes 0.30102999566398 and then 2 again. An overflow to
// infinity passes through unrounded.
double clsSpectralCurve::Pow10To14Digits(double x) { return Round14(std::pow(10.0, x)); }
