/*
 * Computes one field of a record from one or two others by a table of formulas. Calculate finds
 * the field's row in the table, checks the inputs that row names, applies its operation and then
 * tests whether the result is physically possible. Each row carries its own texts, so the code for
 * the checks is shared by all items. A check that fails returns at once with its message, and the
 * classification is worked out last, for usable values only.
 */
#include "tree/TreeCalculators.h"

#include <QList>
#include <algorithm>

#include "dictionary/RecordsetAccess.h"

namespace {

// The operations name formulas, not fields. PulseFromDuty serves both pulse width and repetition
// rate, because each is the duty cycle divided by the other.
enum class Op { Divide, Multiply, NoiseFigure, NoiseTemp, DutyCycle, PulseFromDuty };

// One calculated item. The table fills the members by position, so a member added or moved here
// must be added or moved in each row.
struct Item
{
    const char* field;
    const char* info;
    const char* a;         // inputs, in the order the formula uses them
    const char* b;         // "" for one input
    Op op;
    bool divisorB;         // b is a divisor that may not be zero
    const char* missing;
    // Shown when divisorB is set and b is zero. Rows without a divisor leave it "".
    const char* zero;
    bool pulse;            // radars only
};

// The list is built on the first call and the same one is returned afterwards. Calculate relies on
// this when it compares iterators from separate calls and keeps a reference to a row.
const QList<Item>& Items()
{
    // Related items are each other's inverses. With a peak deviation of 75 and a maximum
    // modulation frequency of 15, the ratio is 75 / 15 = 5, and from it 5 * 15 = 75 and 75 / 5 =
    // 15.
    static const QList<Item> items = {
        {"AngleDevRatio", "Formula: DevRatio = FreqDev / MaxModFreq", "AnglePeakFreqDev", "AngleMaxMod", Op::Divide,
         true,
         "Peak Deviation and Maximum Modulation Frequency are needed in order to calculate Deviation Ratio.",
         "Cannot calculate Deviation Ratio if Maximum Modulation Frequency is zero.", false},
        {"AnglePeakFreqDev", "Formula: FreqDev = DevRatio * MaxModFreq", "AngleDevRatio", "AngleMaxMod",
         Op::Multiply, false,
         "Deviation Ratio and Maximum Modulation Frequency are needed in order to calculate Peak Deviation.", "",
         false},
        {"AngleMaxMod", "Formula: MaxModFreq = FreqDev / DevRatio", "AnglePeakFreqDev", "AngleDevRatio", Op::Divide,
         true, "Peak Deviation and Deviation Ratio are needed in order to calculate Maximum Modulation Frequency.",
         "Cannot calculate Maximum Modulation Frequency if Deviation Ratio is zero.", false},
        {"DeviationRatio", "Formula: DevRatio = FreqDev / MaxModFreq", "DigPeakDev", "MaxModFreq", Op::Divide, true,
         "Digital Peak Deviation and Dig. Max. Modulation Frequency are needed in order to calculate Digital "
         "Deviation Ratio.",
         "Cannot calculate Digital Deviation Ratio if Dig. Max. Modulation Frequency is zero.", false},
        {"DigPeakDev", "Formula: FreqDev = DevRatio * MaxModFreq", "DeviationRatio", "MaxModFreq", Op::Multiply,
         false,
         "Digital Deviation Ratio and Dig. Max. Modulation Frequency are needed in order to calculate Digital Peak "
         "Deviation.",
         "", false},
        {"MaxModFreq", "Formula: MaxModFreq = FreqDev / DevRatio", "DigPeakDev", "DeviationRatio", Op::Divide, true,
         "Digital Peak Deviation and Digital Deviation Ratio are needed in order to calculate Dig. Max. Modulation "
         "Frequency.",
         "Cannot calculate Dig. Max. Modulation Frequency if Digital Deviation Ratio is zero.", false},
        {"NoiseFigure", "Formula: Noise Figure[dB] = 10 * log10(NoiseTemp[K]/290 + 1)", "NoiseTemp", "",
         Op::NoiseFigure, false, "Noise Temperature is needed in order to calculate Noise Figure.", "", false},
        {"NoiseTemp", "Formula: Noise Temperature[K] = 290 * (10^(Noise Figure[dB]/10)-1)", "NoiseFigure", "",
         Op::NoiseTemp, false, "Noise Figure is needed in order to calculate Noise Temperature.", "", false},
        {"PulseDutyCycle", "Formula: DC[%] = 100 * PW[s] * PRR[1/s]", "PulseWidth", "PulseRepRate", Op::DutyCycle,
         false, "Pulse Repetition Rate and Pulse Width are needed in order to calculate Pulse Duty Cycle.", "", true},
        {"PulseWidth", "Formula: PW[s] = (DC[%] / PRR[1/s]) / 100", "PulseDutyCycle", "PulseRepRate",
         Op::PulseFromDuty, true,
         "Pulse Repetition Rate and Pulse Duty Cycle are needed in order to calculate Pulse Width.",
         "Cannot calculate Pulse Width if Pulse Repetition Rate is zero.", true},
        {"PulseRepRate", "Formula: PRR[1/s] = (DC[%] / PW[s]) / 100", "PulseDutyCycle", "PulseWidth",
         Op::PulseFromDuty, true,
         "Pulse Width and Pulse Duty Cycle are needed in order to calculate Pulse Repetition Rate.",
         "Cannot calculate Pulse Repetion Rate if Pulse Width is zero.", true},
    };
    return items;
}

// A missing input (Null, absent or no number) reads as no value.
bool Input(const RecordsetPtr& record, const char* field, double& value)
{
    const QString name = QString::fromLatin1(field);
    if (!ddrs::HasField(record, name))
        return false;
    const Variant v = ddrs::Value(record, name);
    if (IsNull(v) || IsEmpty(v))
        return false;
    // Zero is a value like any other here. Only the return value tells it from a text that is no
    // number.
    bool ok = false;
    value = v.toDouble(&ok);
    return ok;
}

// The standard reference temperature of noise figures, in kelvin. A receiver with this noise
// temperature has a noise factor of 2, about 3 dB.
constexpr double kReferenceKelvin = 290;

}  // namespace

namespace TreeCalculators {

Result Calculate(const QString& fieldName, const RecordsetPtr& record, const InputLevel& inputLevel)
{
    Result r;
    const QString name = fieldName.trimmed();
    const auto it = std::find_if(Items().begin(), Items().end(), [&](const Item& i) {
        return name.compare(QLatin1String(i.field), Qt::CaseInsensitive) == 0;
    });
    // An unknown item and a missing record both return before the formula text is set. Later
    // returns carry that text, also when they report an error.
    if (it == Items().end() || !record)
        return r;
    const Item& item = *it;
    r.info = QString::fromLatin1(item.info);
    // Tested before the inputs, so a record that is no radar gets this reason and not a request
    // for pulse values.
    if (item.pulse) {
        double radar = 0;
        if (!Input(record, "RadarType", radar)) {
            r.errMsg = QStringLiteral("Calculation can only be performed for radars.");
            return r;
        }
        if (!(radar == 1 || radar == 2 || radar == 3 || radar == 4 || radar == 7 || radar == 8)) {
            r.errMsg = QStringLiteral("Cannot calculate for this type of radar.");
            return r;
        }
    }
    const bool twoInputs = *item.b != '\0';
    double a = 0;
    double b = 0;
    // The second field is looked up only when the item has one, so a one-input item is not refused
    // for its empty name.
    if (!Input(record, item.a, a) || (twoInputs && !Input(record, item.b, b))) {
        r.errMsg = QString::fromLatin1(item.missing);
        return r;
    }
    // Only the divisor is tested. A zero dividend is allowed and gives zero.
    if (item.divisorB && b == 0) {
        r.errMsg = QString::fromLatin1(item.zero);
        return r;
    }
    double value = 0;
    // The noise figure is handled as a plain ratio, not in dB: 290 K gives 290 / 290 + 1 = 2, and
    // 2 gives back 290 K. For pulses, a width of 0.001 s at 500 per second gives 100 * 0.001 * 500
    // = 50 %, and 50 / 500 / 100 gives 0.001 s again.
    switch (item.op) {
    case Op::Divide: value = a / b; break;
    case Op::Multiply: value = a * b; break;
    case Op::NoiseFigure: value = a / kReferenceKelvin + 1; break;
    case Op::NoiseTemp: value = (a - 1) * kReferenceKelvin; break;
    case Op::DutyCycle: value = 100 * a * b; break;
    case Op::PulseFromDuty: value = (a / b) / 100; break;
    }
    r.value = value;
    // A noise figure below 0 dB and a negative noise temperature are the same impossible
    // receiver: neither is offered as a value.
    if (item.op == Op::NoiseFigure && value <= 1E-14) {
        r.errMsg = QStringLiteral("Calculated Noise Figure negative or too small to be valid.");
        r.value = Variant();
        return r;
    }
    if (item.op == Op::NoiseFigure && value < 1) {
        r.errMsg = QStringLiteral("Calculated Noise Figure is below 0 dB (the Noise Temperature is negative) and "
                                  "is not valid.");
        r.value = Variant();
        return r;
    }
    // The counterpart for the other direction: a ratio of 0.9 gives -29 K and is refused, while a
    // ratio of exactly 1 gives 0 K and is accepted.
    if (item.op == Op::NoiseTemp && value < 0) {
        r.errMsg = QStringLiteral("Calculated Noise Temperature is negative (the Noise Figure is below 0 dB) and "
                                  "is not valid.");
        r.value = Variant();
        return r;
    }
    // The computed value stays in the result beside the message, unlike in the noise checks, so
    // callers must look at errMsg first. Exactly 100 % passes.
    if (item.op == Op::DutyCycle && value > 100) {
        r.errMsg = QStringLiteral("Calculated Pulse Duty Cycle is greater than 100%.");
        return r;
    }
    // The result is as highly classified as its highest input: levels 2 and 3 give 3. Without the
    // callback the index stays 0.
    if (inputLevel) {
        r.classIndex = inputLevel(QString::fromLatin1(item.a));
        if (twoInputs)
            r.classIndex = std::max(r.classIndex, inputLevel(QString::fromLatin1(item.b)));
    }
    return r;
}

}  // namespace TreeCalculators
