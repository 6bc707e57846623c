#pragma once
// One spectral curve as the tree's curve nodes and the curve editor hand it around: its
// configuration (entity, curve type, x scale), the frequency factor and constant, the measured-or-
// calculated flag, one classification letter and its points. Levels are held in dB; the store
// turns them into linear power ratios. Points are numbered from 1; setting a point beyond the
// count pads the lists with Null.
#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/core/Variant.h"

class clsSpectralCurve
{
public:
    QString Entity;
    QString DareCurveType;
    bool InterpolateOnLog10XScale = false;
    Variant Factor = Null();
    Variant Constant = Null();
    Variant MsrCalc = Null();
    QString Classification;  // a letter of "UCST", or "" when the configuration keeps none

    int OffsetsCount() const { return static_cast<int>(m_offsets.size()); }
    Variant Offsets(int i) const { return at(m_offsets, i); }
    Variant Values(int i) const { return at(m_values, i); }
    void SetOffsets(int i, const Variant& v) { put(i, v, m_offsets); }
    void SetValues(int i, const Variant& v) { put(i, v, m_values); }
    void ClearPoints()
    {
        m_offsets.clear();
        m_values.clear();
    }

    // Linear power ratio of a level in dB, the level first limited to -300..+300 dB.
    static double dBToRaw(double dB) { return std::pow(10.0, std::clamp(dB, -300.0, 300.0) / 10.0); }
    static double RawTodB(double ratio) { return 10.0 * std::log10(ratio); }

private:
    static Variant at(const QList<Variant>& list, int i)
    {
        return i >= 1 && i <= list.size() ? list.at(i - 1) : Null();
    }
    void put(int i, const Variant& v, QList<Variant>& list)
    {
        if (i < 1)
            return;
        while (m_offsets.size() < i)
            m_offsets.append(Null());
        while (m_values.size() < i)
            m_values.append(Null());
        list[i - 1] = v;
    }

    QList<Variant> m_offsets;
    QList<Variant> m_values;
};
