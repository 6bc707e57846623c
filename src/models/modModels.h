#pragma once
// The numeric engineering models: bandwidths of modulated emissions, receiver sensitivity and
// image rejection. RunModel picks a model by its name and returns its outputs.
//
// Arrays are lists indexed by element number: an array "from 1" leaves index 0 Empty. An empty
// list stands for Empty (no array). The routines raise VbError where the model has no handler of
// its own; the caller (the model window's calculation) reports it.
#include "platform/core/Variant.h"

#include <QList>
#include <QString>

namespace modModels {

using VariantArray = QList<Variant>;

// The result of every bandwidth routine; all six texts empty after a failure.
struct ModelResult {
    QString Bw3;
    QString Bw20;
    QString Bw40;
    QString Bw60;
    QString Unused;  // filled by no model and never handed on
    QString Extra;
    bool operator==(const ModelResult&) const = default;
};

// The note added as the sixth output of the pulsed-radar model.
QString RadarNote();

VariantArray RunModel(const QString& modelName, const VariantArray& inputValues);
VariantArray PackModelOutputs(const ModelResult& result);
// Common logarithm; a non-positive x raises error 5.
double Log10(double x);
// The step of the second significant digit of a number written as text; trims the text. Empty
// after a failure.
Variant RoundingStep(QString& text);

// --- the routines, as the dispatcher calls them ----------------------------------------------
ModelResult BinaryFskBandwidths(double bitRate, double modIndex, double deviationFactor);
ModelResult AskBandwidths(double bitRate);
Variant Ask99PercentBandwidth(double bitRate, double bitDuration);
ModelResult BpskBandwidths(double bitRate);
Variant Bpsk99PercentBandwidth(double bitRate, double bitDuration);
ModelResult CpfskBandwidths(double bitRate, double levels, double deviation);
Variant Cpfsk99PercentBandwidth(double bitRate, double levels, double deviation);
ModelResult MpskQamBandwidths(double bitRate, double states);
ModelResult MskBandwidths(double bitRate);
ModelResult PcmBandwidths(double bitRate, double deviation);
Variant Pcm99PercentBandwidth(double bitRate, double modIndex);
ModelResult GmskBandwidths(double bitRate, double sigma);
ModelResult AmBandwidths(int necessaryBandwidth);

struct PulseRecord {
    double PulseWidth = 0;
    double RiseTime = 0;
    double FallTime = 0;
    double CompressionRatio = 0;
    double Fifth = 0;
    QString RadarType;
};
QString MasonNecessaryBandwidth(const PulseRecord& pulse);
ModelResult MasonRadarBandwidths(PulseRecord& pulse);

double RxSensitivity(bool terrestrial, double bandwidth, double signalToNoise, double noiseFigure,
                     double noiseTemperature);
double ImageRejection(double ifFrequency, double bandwidth3dB, double bandwidth20dB, double bandwidth60dB);

}  // namespace modModels
