// Ordering, mirroring, the assumed peak and point reduction of a curve.
#include "curves/OffsetLevelCurve.h"
#include "shared/DialogService.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

int Sign(double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }

// Comparisons take an empty item as 0, as the run time's comparison does.
double Key(const Variant& v) { return IsEmpty(v) ? 0.0 : CDbl(v); }

}  // namespace

// The start of both sorts: nothing to do for a sorted curve; otherwise the default order is
// applied (an undecidable one is signalled) and every point gets an offset item.
bool clsSpectralCurve::BeginSort()
{
    if (sorted_)
        return false;
    SetDefaultValueSortOrder();
    if (valueSortOrder_ == 0)
        Dialogs().Beep();
    const int n = ValuesCount();
    if (offsets_.size() < n && n > 1)
        offsets_.resize(n);
    return true;
}

void clsSpectralCurve::SortCurve()
{
    if (!BeginSort())
        return;
    const int n = ValuesCount();
    // By offset, lowest first, keeping the order of arrival among equal offsets. Points at one
    // offset then take the order an insertion sort with the step rule leaves: falling away from
    // the centre for sort order -1, rising for +1, in reverse arrival at offset 0, and as they
    // came when the order is unknown.
    std::vector<double> x(n), v(n);
    for (int i = 0; i < n; ++i) {
        x[i] = Key(offsets_.at(i));
        v[i] = Key(values_.at(i));
    }
    std::vector<int> p(n);
    std::iota(p.begin(), p.end(), 0);
    std::stable_sort(p.begin(), p.end(), [&x](int a, int b) { return x[a] < x[b]; });
    if (valueSortOrder_ != 0) {
        for (int g = 0; g < n;) {
            int e = g + 1;
            while (e < n && x[p[e]] == x[p[g]])
                ++e;
            if (e - g > 1) {
                const int s = Sign(x[p[g]]) * valueSortOrder_;
                if (s == 0)
                    std::reverse(p.begin() + g, p.begin() + e);
                else if (s < 0)
                    std::stable_sort(p.begin() + g, p.begin() + e, [&v](int a, int b) { return v[a] > v[b]; });
                else
                    std::stable_sort(p.begin() + g, p.begin() + e, [&v](int a, int b) { return v[a] < v[b]; });
            }
            g = e;
        }
    }
    sorted_ = true;
    // Curves mostly arrive in order already; their items stay where they are.
    bool moved = false;
    for (int i = 0; i < n && !moved; ++i)
        moved = p[i] != i;
    if (!moved)
        return;
    QList<Variant> newOffsets = offsets_;
    QList<Variant> newValues = values_;
    for (int i = 0; i < n; ++i) {
        newOffsets[i] = offsets_.at(p[i]);
        newValues[i] = values_.at(p[i]);
    }
    offsets_ = std::move(newOffsets);
    values_ = std::move(newValues);
}

void clsSpectralCurve::SortCurveWorking()
{
    if (!BeginSort())
        return;
    const int n = ValuesCount();
    for (int i = 2; i <= n; ++i) {
        for (int b = i; b > 1; --b) {
            const int a = b - 1;
            const double vb = Key(values_.at(b - 1));
            const double va = Key(values_.at(a - 1));
            bool exchange;
            if (vb < va) {
                exchange = true;
            } else if (vb > va) {
                break;
            } else {
                exchange = valueSortOrder_ != 0 && Sign(Key(offsets_.at(b - 1))) * valueSortOrder_ != 0;
            }
            if (exchange) {
                offsets_.swapItemsAt(a - 1, b - 1);
                values_.swapItemsAt(a - 1, b - 1);
            }
        }
    }
    sorted_ = true;
}

void clsSpectralCurve::ReflectCurve()
{
    SortCurve();
    if (OffsetsCount() == 0 || Key(offsets_.at(0)) < 0)
        return;
    const int count = OffsetsCount();
    for (int i = 1; i <= count; ++i) {
        const double x = Key(offsets_.at(i - 1));
        if (x > 0) {
            const int w = OffsetsCount() + 1;
            SetOffsets(w, -x);
            SetValues(w, Values(i));
        }
    }
    SortCurve();
}

void clsSpectralCurve::AddAssumedPeak()
{
    if (AssumedPeakAdded)
        return;
    if (dareCurveType_ == u"RFSPCT" || dareCurveType_ == u"IFSEL" || dareCurveType_ == u"RFSEL") {
        bool hasZero = false;
        for (const Variant& x : std::as_const(offsets_))
            if (Key(x) == 0) {
                hasZero = true;
                break;
            }
        if (!hasZero) {
            const int w = OffsetsCount() + 1;
            SetOffsets(w, 0.0);
            SetValues(w, 0.0);
            sorted_ = false;
        }
    }
    AssumedPeakAdded = true;
}

clsSpectralCurve clsSpectralCurve::EliminateExtraPoints() const
{
    clsSpectralCurve c = CopyCurve();
    c.SortCurve();
    const int n = c.ValuesCount();
    if (n <= 3)
        return c;
    clsSpectralCurve r = c.CopyEmptyCurve();
    r.offsets_ = {c.offsets_.at(0), c.offsets_.at(1)};
    r.values_ = {c.values_.at(0), c.values_.at(1)};
    double last = Key(c.values_.at(1));
    bool run = Key(c.values_.at(0)) == last;
    for (int i = 3; i <= n - 1; ++i) {
        const double vi = Key(c.values_.at(i - 1));
        if (vi != last) {
            r.offsets_.append(c.offsets_.at(i - 1));
            r.values_.append(c.values_.at(i - 1));
            last = vi;
            run = false;
        } else if (run) {
            r.offsets_.last() = c.offsets_.at(i - 1);
        } else {
            r.offsets_.append(c.offsets_.at(i - 1));
            r.values_.append(c.values_.at(i - 1));
            run = true;
        }
    }
    r.offsets_.append(c.offsets_.at(n - 1));
    r.values_.append(c.values_.at(n - 1));
    r.sorted_ = true;
    if (c.AssumedPeakAdded) {
        r.AssumedPeakAdded = false;
        r.AddAssumedPeak();
    }
    return r;
}

clsSpectralCurve clsSpectralCurve::EliminateSawtoothPoints() const
{
    clsSpectralCurve c = CopyCurve();
    c.SortCurve();
    const int n = c.ValuesCount();
    if (n <= 3)
        return c;
    clsSpectralCurve r = c.CopyEmptyCurve();
    r.offsets_ = {c.offsets_.at(0)};
    r.values_ = {c.values_.at(0)};
    double lastOffset = Key(c.offsets_.at(0));
    for (int i = 2; i <= n; ++i) {
        const double xi = Key(c.offsets_.at(i - 1));
        if (xi != lastOffset) {
            r.offsets_.append(c.offsets_.at(i - 1));
            r.values_.append(c.values_.at(i - 1));
            lastOffset = xi;
        } else if (valueSortOrder_ != 0) {
            const double vi = Key(c.values_.at(i - 1));
            const int a = Sign(vi - Key(r.values_.last()));
            if (a != Sign(vi) * valueSortOrder_)
                r.values_.last() = c.values_.at(i - 1);
        }
    }
    r.sorted_ = true;
    return r;
}
