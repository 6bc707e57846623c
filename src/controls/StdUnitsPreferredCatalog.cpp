#include "controls/StdUnitsPreferredCatalog.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsCore.h"

namespace {

// A units control without a window, set up as the dialog sets up its own for a row.
struct SampleControl {
    StdUnitsHiddenView view;
    StdUnitsCore core{&view};
    SampleControl(const QString& kind, const QString& stored, const QString& display, int digits)
    {
        view.Attach(&core);
        core.InitNewInstance();
        core.SetLabelVisible(false);
        core.SetKindProperty(StdUnits::NameToKind(kind));
        core.SetProgrammerUnits(StdUnits::NameToUnits(stored));
        core.SetSignificantDigits(digits);
        core.SetDefaultDisplayUnits(StdUnits::NameToUnits(display));
        core.SetValueWidth(100);
    }
};

}  // namespace

QStringList StdUnitsPreferredCatalog::UnitsNamesOfKind(const QString& kindName)
{
    QStringList names;
    for (int units : StdUnits::KindUnits(StdUnits::NameToKind(kindName)))
        if (!StdUnits::IsKindSwitching(units))
            names << StdUnits::UnitsToDropdownName(units);
    return names;
}

QString StdUnitsPreferredCatalog::ListTextToUnitsName(const QString& text)
{
    // The whole list text, not the first entry that contains it ("watts" is in "milliwatts").
    const QString wanted = text.trimmed();
    for (int units = 1; units < StdUnits::UnitsCount && !wanted.isEmpty(); ++units)
        if (StdUnits::UnitsToDropdownName(units).trimmed() == wanted)
            return StdUnits::UnitsToName(units);
    return QString();
}

QString StdUnitsPreferredCatalog::UnitsNameToListText(const QString& unitsName)
{
    return StdUnits::UnitsToDropdownName(StdUnits::NameToUnits(unitsName));
}

QString StdUnitsPreferredCatalog::ShownUnitsName(const QString& kindName, const QString& storedUnits,
                                                const QString& displayUnits)
{
    SampleControl c(kindName, storedUnits, displayUnits, 0);
    return StdUnits::UnitsToName(c.core.Units());
}

QString StdUnitsPreferredCatalog::UnitsToAbbr(const QString& unitsName)
{
    return StdUnits::UnitsToAbbr(StdUnits::NameToUnits(unitsName)).trimmed();
}

bool StdUnitsPreferredCatalog::IsTwoValuedDisplay(const QString& unitsName)
{
    return StdUnitsCore::IsTwoValuedDisplay(StdUnits::NameToUnits(unitsName));
}

bool StdUnitsPreferredCatalog::IsGeoCoordinateKind(const QString& kindName)
{
    return StdUnits::NameToKind(kindName) == StdUnits::ukGeoCoordinate;
}

QString StdUnitsPreferredCatalog::DisplayText(const QString& kindName, const QString& storedUnits,
                                              const QString& displayUnits, double value, int significantDigits)
{
    SampleControl c(kindName, storedUnits, displayUnits, significantDigits);
    c.core.SetValue(value);
    return c.core.Text();
}

QString StdUnitsPreferredCatalog::SampleText(const QString& kindName, const QString& storedUnits,
                                             const QString& displayUnits, double value, double value2, bool hasValue2,
                                             int significantDigits)
{
    SampleControl c(kindName, storedUnits, displayUnits, significantDigits);
    c.core.SetValue2Field(hasValue2 ? value2 : StdUnits::BlankValue());
    c.core.SetValue(value);
    QString sample = c.core.Text();
    if (StdUnitsCore::IsTwoValuedDisplay(c.core.Units()))
        sample = c.core.Text2() + QLatin1Char(' ') + sample;
    if (c.core.Kind() != StdUnits::ukGeoCoordinate)
        sample += QLatin1Char(' ') + StdUnits::UnitsToAbbr(c.core.Units()).trimmed();
    return sample;
}
