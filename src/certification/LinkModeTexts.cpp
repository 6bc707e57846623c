/*
 * Turns stored quantities and codes into display text, and a typed frequency back into a number.
 * The units converter asks an adapter for unit preferences, and the adapter reads them from the
 * dictionary object and remembers them. Finished texts are remembered as well, by label and value.
 * Both caches last as long as the object, so a preference changed later needs a new one. The
 * dictionary pointer is not owned and must outlive the object.
 */
#include "certification/LinkModeTexts.h"

#include "certification/LinkModes.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/frmUnitsConverter.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <QHash>

namespace {

bool IsNothing(const Variant& v) { return IsEmpty(v) || IsNull(v); }

// The converter reads only units configurations here, straight from the dictionary object.
class UnitsConfigurations : public UnitsConverterServices
{
public:
    explicit UnitsConfigurations(clsDD_Dsp* dd) : m_dd(dd) {}
    std::optional<UnitsConfiguration> GetStdUnitsInfo(const QString& label) override
    {
        if (auto found = m_cache.find(label); found != m_cache.end())
            return *found;
        // Stays without a value when there is no dictionary or no row for the label.
        std::optional<UnitsConfiguration> config;
        if (m_dd) {
            RecordsetPtr row = m_dd->GetStdUnitsInfo(label);
            if (!ddrs::AtEnd(row)) {
                UnitsConfiguration c;
                c.Label = ddrs::Text(row, QStringLiteral("Label"));
                c.Kind = ddrs::Text(row, QStringLiteral("Kind"));
                c.StoredUnits = ddrs::Text(row, QStringLiteral("StoredUnits"));
                c.DisplayUnits = ddrs::Text(row, QStringLiteral("DisplayUnits"));
                const Variant digits = ddrs::Value(row, QStringLiteral("SignificantDigits"));
                c.SignificantDigits = IsNothing(digits) ? 0 : CLng(digits);
                config = c;
            }
            ddrs::Close(row);
        }
        // A label that was not found is remembered too, so the dictionary is not asked for it
        // again.
        m_cache.insert(label, config);
        return config;
    }
    // The interface requires these two; they return empty results because only units
    // configurations are served here.
    QList<UnitsItemInfo> GetItemInfoList(const QString&) override { return {}; }
    LocationGeometryInfo GetLocationRecordGeometry(const QVariantMap&) override { return {}; }

private:
    clsDD_Dsp* m_dd;
    QHash<QString, std::optional<UnitsConfiguration>> m_cache;
};

}  // namespace

struct LinkModeTexts::Impl
{
    explicit Impl(clsDD_Dsp* dd) : configurations(dd) { converter.SetDD_Dsp(&configurations); }
    // Must stay declared before the converter, which keeps a pointer to it. Members are built in
    // this order and destroyed in reverse, so the pointer stays valid for the converter's whole
    // life.
    UnitsConfigurations configurations;
    frmUnitsConverter converter;
    // Texts already made: the rows of a view repeat their powers and frequencies.
    QHash<QString, QString> shown;
};

LinkModeTexts::LinkModeTexts(clsDD_Dsp* dd) : d(std::make_unique<Impl>(dd)) {}
// Defined here because Impl is complete only in this file, and unique_ptr needs the full type to
// delete it.
LinkModeTexts::~LinkModeTexts() = default;

QString LinkModeTexts::Abbreviation(const QString& label)
{
    const auto config = d->configurations.GetStdUnitsInfo(label);
    bool known = false;
    // A missing configuration and a units name that is not recognised both leave "known" false,
    // and so both give an empty text.
    const int units = config ? StdUnits::NameToUnits(config->DisplayUnits, &known) : 0;
    return known ? StdUnits::UnitsToAbbr(units) : QString();
}

QString LinkModeTexts::Display(const Variant& value, const QString& label)
{
    if (IsNothing(value))
        return {};
    // The label is part of the key because the same number reads differently as a power and as a
    // frequency. The control character keeps label and number from running together.
    const QString key = label + QChar(0x1F) + NumberToText(CDbl(value));
    auto found = d->shown.find(key);
    if (found == d->shown.end()) {
        QString abbreviation;
        found = d->shown.insert(key, d->converter.DataToDisplayString(value, label, abbreviation));
    }
    return *found;
}

QString LinkModeTexts::BandText(double low, double high)
{
    QString text = Display(Variant(low), QStringLiteral("Frequency"));
    // Only the high end is tested, so a low of 0 is still shown: 0 and 5 give a band, 5 and 0 a
    // single frequency.
    if (high != 0)
        text += QStringLiteral(" - ") + Display(Variant(high), QStringLiteral("Frequency"));
    return text;
}

QString LinkModeTexts::PowerText(const Variant& power, const QString& powerType)
{
    const QString value = Display(power, QStringLiteral("Power"));
    // The type word is dropped along with a missing power, so the result is "Unknown" and not
    // "Unknown Mean".
    if (value.isEmpty())
        return QStringLiteral("Unknown");
    if (powerType == u"M")
        return value + QStringLiteral(" Mean");
    if (powerType == u"C")
        return value + QStringLiteral(" Carrier");
    if (powerType == u"P")
        return value + QStringLiteral(" Peak");
    return value;
}

double LinkModeTexts::FrequencyFromText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    StdUnitsCore* c = d->converter.Converter();
    QString abbreviation;
    // This conversion of 0 is made only to learn the abbreviation of the preferred units. It is
    // then put behind the typed number, so with MHz preferred a text of 12 is parsed as 12MHz.
    d->converter.DataToDisplayString(Variant(0.0), QStringLiteral("Frequency"), abbreviation);
    c->SetText(text.trimmed() + abbreviation);
    const double value = c->Value();
    // Blank and undefined results both become 0, the value BandText takes as no high end.
    return value == c->BlankValue() || value == c->Undefined() ? 0 : value;
}

QString LinkModeTexts::StoredInBandText(const Variant& inBand, const Variant& primarySecondary)
{
    // A null in-band flag counts as false, and a null mark is passed on as an empty text.
    return LinkModes::StoredInBandCode(!IsNothing(inBand) && CBool(inBand),
                                       IsNothing(primarySecondary) ? QString() : CStr(primarySecondary));
}

QString LinkModeTexts::EirpText(qint64 powerId, const Variant& power, const Variant& couplingLoss, const Variant& gain)
{
    if (IsNothing(power) || IsNothing(gain))
        return {};
    // A missing coupling loss is passed on as missing, not as 0, so the calculation can tell the
    // two apart. A missing power or gain has already ended the method.
    const std::optional<double> eirp =
        LinkModes::Eirp(powerId, CDbl(power), IsNothing(couplingLoss) ? std::nullopt : std::optional<double>(CDbl(couplingLoss)),
                        CDbl(gain));
    return eirp ? Display(Variant(*eirp), QStringLiteral("Power")) : QString();
}

QString LinkModeTexts::QuotedClassList(const QStringList& codes)
{
    if (codes.isEmpty())
        return modAdoUtilities::SqlLiteral(Variant(QString()));
    QStringList quoted;
    for (const QString& code : codes)
        quoted << modAdoUtilities::SqlLiteral(Variant(code));
    return quoted.join(QLatin1Char(','));
}
