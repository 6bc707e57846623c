#include "models/modModels.h"

#include "models/ModelArithmetic.h"
#include "shared/DialogService.h"

#include <cmath>

namespace modModels {

namespace {

Variant ModelsInput(const VariantArray& in, int k) { return k < in.size() ? in.at(k) : Variant(); }

double ModelsNumber(const VariantArray& in, int k) { return CDbl(ModelsInput(in, k)); }

VariantArray ModelsSingle(double value) { return {Variant(), Variant(value)}; }

}  // namespace

QString RadarNote()
{
    return QStringLiteral(
        "The above Necessary Bandwidth is calculated using equations provided by DARE Manual of Radio "
        "Regulations, Annex J.  However, as per DARE requirements, the Necessary Bandwidth for a radar should be "
        "determined at the -20 dB level.");
}

VariantArray PackModelOutputs(const ModelResult& r)
{
    return {Variant(), r.Bw3, r.Bw20, r.Bw40, r.Bw60, r.Extra, Variant()};
}

double Log10(double x) { return Ln(x) / std::log(10.0); }

Variant RoundingStep(QString& text)
{
    try {
        text = Trim(text);
        auto digitsStep = [](int n) {
            if (n <= 1)
                return 0.1;
            double r = 1;
            for (int i = 0; i < n - 2; ++i)
                r *= 10;
            return r;
        };
        const int dot = text.indexOf(u'.');
        if (dot < 0)
            return digitsStep(int(text.size()));
        const double x = Val(text);
        if (x >= 1)
            return digitsStep(int(NumberToText(std::floor(x)).size()));
        const QString fraction = Trim(text.mid(dot + 1));
        int z = 1;
        for (int k = 1; k <= fraction.size(); ++k) {
            if (Val(fraction.left(k)) != 0)
                break;
            ++z;
        }
        double r = 1;
        for (int i = 0; i < z + 1; ++i)
            r *= 0.1;
        return r;
    } catch (const VbError&) {
        return Variant();
    }
}

VariantArray RunModel(const QString& name, const VariantArray& inputValues)
{
    // The routines work on a copy: nothing they do reaches the caller's inputs.
    const VariantArray in = inputValues;
    auto n = [&](int k) { return ModelsNumber(in, k); };
    if (name == QLatin1String("Binary FSK"))
        return PackModelOutputs(BinaryFskBandwidths(n(1), n(2), n(3)));
    if (name == QLatin1String("ASK"))
        return PackModelOutputs(AskBandwidths(n(1)));
    if (name == QLatin1String("CPFSK"))
        return PackModelOutputs(CpfskBandwidths(n(1), n(2), n(3)));
    if (name == QLatin1String("BPSK"))
        return PackModelOutputs(BpskBandwidths(n(1)));
    if (name == QLatin1String("MPSK") || name == QLatin1String("QAM"))
        return PackModelOutputs(MpskQamBandwidths(n(1), n(2)));
    if (name == QLatin1String("MSK"))
        return PackModelOutputs(MskBandwidths(n(1)));
    if (name == QLatin1String("Mason")) {
        PulseRecord pulse;
        pulse.PulseWidth = n(1);
        pulse.RiseTime = n(2);
        pulse.FallTime = n(3);
        pulse.CompressionRatio = n(4);
        const double type = n(5);
        if (type == 1 || type == 4)
            pulse.RadarType = QStringLiteral("Non-FM Pulse");
        else if (type == 2 || type == 3)
            pulse.RadarType = QStringLiteral("FM Pulse");
        else {
            Dialogs().MsgBox(QStringLiteral("Invalid radar type"), vbOKOnly);
            return {};
        }
        VariantArray out = PackModelOutputs(MasonRadarBandwidths(pulse));
        out[6] = RadarNote();
        out.append(Variant());
        return out;
    }
    if (name == QLatin1String("PCM"))
        return PackModelOutputs(PcmBandwidths(n(1), n(2)));
    if (name == QLatin1String("GMSK"))
        return PackModelOutputs(GmskBandwidths(n(1), n(2)));
    if (name == QLatin1String("AM")) {
        const Variant kind = ModelsInput(in, 1);
        const bool isDouble = kind.typeId() == QMetaType::QString && kind.toString() == QLatin1String("Double");
        return PackModelOutputs(AmBandwidths(isDouble ? 6000 : 3000));
    }
    if (name == QLatin1String("RxSensitivityTerrestrial"))
        return ModelsSingle(RxSensitivity(true, n(1), n(2), n(3), 0));
    if (name == QLatin1String("RxSensitivitySpace"))
        return ModelsSingle(RxSensitivity(false, n(1), n(2), 0, n(3)));
    if (name == QLatin1String("ImageRejection"))
        return ModelsSingle(ImageRejection(n(1), n(2), n(3), n(4)));
    return {};
}

}  // namespace modModels
