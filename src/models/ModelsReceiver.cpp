// Receiver sensitivity and image rejection.
#include "models/ModelArithmetic.h"
#include "models/modModels.h"
#include "platform/core/VbNumeric.h"
#include "shared/DialogService.h"

#include <cmath>

namespace modModels {

// The noise figure is in decibels and is turned into a ratio before 1 is subtracted, so it must be
// above 0 for the logarithm to exist. Each case ignores the other's noise argument.
double RxSensitivity(bool terrestrial, double bandwidth, double signalToNoise, double noiseFigure,
                     double noiseTemperature)
{
    const double sum = terrestrial
                           ? 10 * Log10(bandwidth) + 10 * Log10(Pow(10, noiseFigure / 10) - 1) - 174 + signalToNoise
                           : 10 * Log10(bandwidth) + 10 * Log10(noiseTemperature) - 198.6 + signalToNoise;
    return -std::fabs(sum);
}

double ImageRejection(double ifFrequency, double bw3, double bw20, double bw60)
{
    // The image lies twice the intermediate frequency away from the tuned signal. The bandwidths
    // span both sides, so the width to compare is four times that frequency.
    const double F = 4 * ifFrequency;
    // Interpolates on a logarithmic frequency axis and rounds to a whole decibel. With bw3 = 10,
    // bw20 = 100 and F = 40 it gives 20 - 17 * 0.398 + 0.5 = 13.7, so 13.
    auto line = [](double top, double span, double far, double near, double at) {
        return Int(top - span * (Log10(far) - Log10(at)) / (Log10(far) - Log10(near)) + 0.5);
    };
    double R;
    if (ifFrequency <= 0)
        R = 0;
    else if (bw3 > 0 && bw3 < F && F <= bw20)
        R = line(20, 17, bw20, bw3, F);
    else if (bw3 > 0 && bw3 < F && F <= bw60)
        R = line(60, 57, bw60, bw3, F);
    else if (bw20 > 0 && bw20 < F && F <= bw60)
        R = line(60, 40, bw60, bw20, F);
    else if (F == bw3)
        R = 3;
    else if (F == bw20)
        R = 20;
    else
        R = 0;
    // Interpolated values are at least 3, so 0 here means that no case matched.
    if (R == 0 && ifFrequency > 0) {
        QString text;
        if ((F > bw20 && bw20 > 0 && bw60 == 0) || (F > bw60 && bw60 > 0))
            text = QStringLiteral("Image Rejection verification cannot be determined due to a high IF Freq.");
        else if ((F < bw3 && bw3 > 0) || (bw3 == 0 && F < bw20 && bw20 > 0))
            text = QStringLiteral("Image Rejection verification cannot be determined due to a low IF Freq.");
        // Where neither case holds there is nothing to say: no empty warning is shown.
        if (!text.isEmpty())
            Dialogs().MsgBox(text, vbExclamation, QStringLiteral("Error"));
    }
    return R;
}

}  // namespace modModels
