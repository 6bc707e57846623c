#pragma once
// One spectral curve: points (a frequency offset and a level in dB each) and a small header that
// says what kind of curve it is, how its offsets relate to the carrier (absolute frequency =
// Fc * Factor + Constant + offset) and how it is interpolated. An empty Constant marks a
// single-value curve: one level, value item 1, at every offset. A Constant read from a stored
// header that holds none (Null) is empty in the same sense.
//
// Items are values: loaders put numbers in, Unserialize puts texts in; the arithmetic takes each
// item as the number it holds or spells. Lists are 1-based. Nothing here catches errors: a failure
// throws VbError to the caller and leaves what the operation had already changed.
#include "platform/core/Variant.h"

#include <QList>
#include <QString>
#include <memory>

namespace db { class Connection; }
using ConnectionPtr = std::shared_ptr<db::Connection>;

class clsSpectralCurve {
public:
    // Errors of this class beyond the standard conversion errors.
    enum : long { ErrInvalidIndex = 9, ErrDivisionByZero = 11, ErrEmptyValue = 94 };

    // --- plain fields ------------------------------------------------------------------------
    Variant Factor;
    Variant Constant;
    Variant MsrCalc;
    QString Classification;
    QString CurveConfigName;
    QString CurveDescription;
    bool AssumedPeakAdded = false;

    // No Constant, neither empty nor Null: one level at every offset.
    bool IsSingleValue() const { return IsEmpty(Constant) || IsNull(Constant); }

    // --- properties --------------------------------------------------------------------------
    QString Entity() const { return entity_; }
    void SetEntity(const QString& newEntity) { entity_ = newEntity; }
    QString DareCurveType() const { return dareCurveType_; }
    void SetDareCurveType(const QString& newCurveType) { dareCurveType_ = newCurveType; }
    qint32 ValueSortOrder() const { return valueSortOrder_; }
    void SetValueSortOrder(qint32 newSortOrder) { valueSortOrder_ = newSortOrder; }

    Variant Offsets(int index) const;            // Empty beyond the item count
    void SetOffsets(int index, const Variant& v);
    int OffsetsCount() const { return int(offsets_.size()); }
    void SetOffsetsCount(int count);
    Variant InterpolateOffsets(int index) const;
    Variant Values(int index) const;
    void SetValues(int index, const Variant& v);
    int ValuesCount() const { return int(values_.size()); }
    void SetValuesCount(int count);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool isSorted) { sorted_ = isSorted; }
    QString PeakMethod() const { return CStr(peakMethod_); }
    void SetPeakMethod(const QString& method);
    bool InterpolateOnLog10XScale() const { return useLog10_; }
    void SetInterpolateOnLog10XScale(bool useLog10) { useLog10_ = useLog10; }

    // --- text form ---------------------------------------------------------------------------
    QString Serialize() const;
    // Reads a curve from the front of s and leaves the rest of s to the caller (the view moves
    // past what was read).
    void Unserialize(QString& s);
    void Unserialize(QStringView& s);

    // --- ordering and point reduction --------------------------------------------------------
    void AddAssumedPeak();
    void SortCurveWorking();
    void SortCurve();
    void ReflectCurve();
    clsSpectralCurve EliminateExtraPoints() const;
    clsSpectralCurve EliminateSawtoothPoints() const;

    // --- copies ------------------------------------------------------------------------------
    clsSpectralCurve CopyEmptyCurve() const;
    clsSpectralCurve CopyCurve() const;

    // --- lookup, comparison and merging ------------------------------------------------------
    double GetYValueFromCurve(double xValue);
    double GetXValueFromCurve(double yValue);
    double GetMinYValueBetween(double x1, double x2);
    double GetMaxYValueBetween(double x1, double x2);
    bool AtOrBelow(clsSpectralCurve& compareCurve);
    static void SyncCurvePoints(clsSpectralCurve& curve1, clsSpectralCurve& curve2);
    void SyncCurvePeaks(const clsSpectralCurve& curve1, double carrierFreq);
    clsSpectralCurve Merge(const clsSpectralCurve& otherCurve, double carrierFreq, bool moreNegative) const;
    static double RawTodB(double x);
    static double dBToRaw(double x);

    // --- levels for transmitter power --------------------------------------------------------
    void AdjustCurve(double power);
    void AdjustAnalogCurve(const ConnectionPtr& conn, qint32 txEmDesID, double power);
    void AdjustAnalogCurveSpecial(const ConnectionPtr& conn, qint32 txEmDesID, double power);

    // --- arithmetic shared by the curve and the standard-curve engine ------------------------
    // log10 and 10^x rounded to 14 significant digits; Log10To14Digits of x <= 0 is the negative
    // number of least magnitude.
    static double Log10To14Digits(double x);
    static double Pow10To14Digits(double x);
    static double Round14(double x);
    // The number an item holds or spells; an empty item is an error.
    static double Num(const Variant& v);

private:
    void SetDefaultValueSortOrder();
    bool BeginSort();
    void AssumedPeakAndSort();
    double T(double x) const;                // interpolation coordinate
    double FromT(double t) const;
    double LevelOnSegment(int i, int j, double x) const;
    double OffsetNum(int index) const { return Num(offsets_.at(index - 1)); }
    double ValueNum(int index) const { return Num(values_.at(index - 1)); }
    double MinMaxBetween(double x1, double x2, bool wantMax);
    void AdjustAnalog(const ConnectionPtr& conn, qint32 txEmDesID, double power, bool addPeak);

    QString entity_;
    QString dareCurveType_;
    qint32 valueSortOrder_ = 0;
    QList<Variant> offsets_;
    QList<Variant> values_;
    bool sorted_ = true;
    Variant peakMethod_;
    bool useLog10_ = true;
};
