// Levels of a fundamental emission curve rescaled for a transmitter power and a reference width.
#include "curves/OffsetLevelCurve.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

namespace {

// The −3 dB point marks half the curve's width; widths are in millions of the offset unit.
double WidthAt(double offset) { return 2 * offset / 1000000; }

[[noreturn]] void RaiseDivisionByZero()
{
    throw VbError(clsSpectralCurve::ErrDivisionByZero,
                  QStringLiteral("Division by zero: the curve has no -3 dB point away from the carrier."));
}

}  // namespace

void clsSpectralCurve::AdjustCurve(double power)
{
    double w = 0;
    const double reference = 10 * Log10To14Digits(0.004);
    const double powerTerm = 10 * Log10To14Digits(power);
    for (int i = 1; i <= ValuesCount(); ++i) {
        const double v = Num(values_.at(i - 1));
        if (v == -3)
            w = WidthAt(Num(Offsets(i)));
        values_[i - 1] = (v + reference) - 10 * Log10To14Digits(w) + powerTerm;
    }
}

void clsSpectralCurve::AdjustAnalogCurve(const ConnectionPtr& conn, qint32 txEmDesID, double power)
{
    AdjustAnalog(conn, txEmDesID, power, false);
}

void clsSpectralCurve::AdjustAnalogCurveSpecial(const ConnectionPtr& conn, qint32 txEmDesID, double power)
{
    AdjustAnalog(conn, txEmDesID, power, true);
}

void clsSpectralCurve::AdjustAnalog(const ConnectionPtr& conn, qint32 txEmDesID, double power, bool addPeak)
{
    // The reference width follows the frequency of the emission's transmitter frequency row.
    double r = 0;
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select * from TXfreq AS TX  LEFT JOIN  TxEmDes AS TXEm  ON  TX.TxFreqID = TXEm.TxFreqID "
                            "where TXEm.TxEmDesID = ")
                 + QString::number(txEmDesID),
             conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    if (!rs->IsEOF()) {
        const Variant ind = rs->Fields(QStringLiteral("FixedFreqInd")).Value();
        if (IsEmpty(ind) || IsNull(ind)) {
            modAdoUtilities::ReleaseRecordset(rs);
            throw VbError(ErrEmptyValue, QStringLiteral("Invalid use of an empty value: FixedFreqInd"));
        }
        const Variant f = CBool(ind) ? rs->Fields(QStringLiteral("FixedFreq")).Value()
                                     : rs->Fields(QStringLiteral("HighTuned")).Value();
        r = (!IsEmpty(f) && !IsNull(f) && CDbl(f) < 1000000000) ? 0.1 : 1;
    }
    modAdoUtilities::ReleaseRecordset(rs);

    const double powerTerm = 10 * Log10To14Digits(power);
    // A two-sided curve meets its lower skirt before any -3 dB point; the width its first -3 dB
    // point gives (on either side of the carrier) serves those points too.
    const int n = ValuesCount();
    double w = 0;
    for (int i = 1; i <= n && w == 0; ++i)
        if (Num(values_.at(i - 1)) == -3)
            w = WidthAt(std::fabs(Num(Offsets(i))));
    Variant peak;
    for (int i = 1; i <= n; ++i) {
        const double v = Num(values_.at(i - 1));
        if (v == 0)
            continue;
        if (v == -3) {
            w = WidthAt(std::fabs(Num(Offsets(i))));
            if (w == 0)
                RaiseDivisionByZero();
            const double p = 10 * Log10To14Digits(r / w) + powerTerm;
            values_[i - 1] = p - 3;
            peak = p;
        } else {
            if (w == 0)
                RaiseDivisionByZero();
            values_[i - 1] = v + powerTerm + 10 * Log10To14Digits(r / w);
        }
    }
    if (!addPeak)
        return;
    SetOffsets(n + 1, 0.0);
    SetValues(n + 1, peak);
    SortCurve();
}
