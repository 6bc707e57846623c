/*
 * Answers questions about units by name, translating to the numeric codes of the StdUnits tables
 * and back, so that callers handle text alone. Plain lookups go straight to those tables. Whatever
 * depends on how a control would behave, such as the units it ends up showing or a formatted
 * sample, comes from a temporary SampleControl that is configured, given its values and then read.
 * Nothing is kept between calls.
 */
#include "controls/StdUnitsPreferredCatalog.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsCore.h"

namespace {

// A stored name the catalogue does not know shows as nothing rather than as an index.
int KnownUnits(const QString& name)
{
    bool ok = false;
    const int units = StdUnits::NameToUnits(name, &ok);
    return ok ? units : 0;
}

// A units control without a window, set up as the dialog sets up its own for a row.
struct SampleControl {
    // Declared before the core because members are built in this order and the core's constructor
    // takes the view's address.
    StdUnitsHiddenView view;
    StdUnitsCore core{&view};
    SampleControl(const QString& kind, const QString& stored, const QString& display, int digits)
    {
        view.Attach(&core);
        core.InitNewInstance();
        core.SetLabelVisible(false);
        bool ok = false;
        const int k = StdUnits::NameToKind(kind, &ok);
        if (ok)
            core.SetKindProperty(k);
        // A name that is not known skips its setter, so the control keeps what InitNewInstance and
        // the earlier steps gave it.
        const int u = StdUnits::NameToUnits(stored, &ok);
        if (ok)
            core.SetProgrammerUnits(u);
        core.SetSignificantDigits(digits);
        const int d = StdUnits::NameToUnits(display, &ok);
        if (ok)
            core.SetDefaultDisplayUnits(d);
        core.SetValueWidth(100);
    }
};

}  // namespace

QStringList StdUnitsPreferredCatalog::UnitsNamesOfKind(const QString& kindName)
{
    QStringList names;
    bool ok = false;
    const int kind = StdUnits::NameToKind(kindName, &ok);
    if (!ok)
        return names;
    // Leaves out the same entries as ListTextToUnitsName does. The two filters must agree, or a
    // text offered here would come back from there as an empty name.
    for (int units : StdUnits::KindUnits(kind))
        if (!StdUnits::IsKindSwitching(units))
            names << StdUnits::UnitsToDropdownName(units);
    return names;
}

QString StdUnitsPreferredCatalog::ListTextToUnitsName(const QString& kindName, const QString& text)
{
    // The whole list text, not the first entry that contains it ("watts" is in "milliwatts"), and
    // among the kind's own units: "decibels" of a gain over an isotropic antenna are not plain
    // decibels, nor "seconds" of a duration those of a coordinate.
    const QString wanted = text.trimmed();
    bool ok = false;
    const int kind = StdUnits::NameToKind(kindName, &ok);
    if (!ok || wanted.isEmpty())
        return QString();
    // The first match in the kind's own order wins if two units share a list text.
    for (int units : StdUnits::KindUnits(kind))
        if (!StdUnits::IsKindSwitching(units) && StdUnits::UnitsToDropdownName(units).trimmed() == wanted)
            return StdUnits::UnitsToName(units);
    return QString();
}

QString StdUnitsPreferredCatalog::UnitsNameToListText(const QString& unitsName)
{
    return StdUnits::UnitsToDropdownName(KnownUnits(unitsName));
}

QString StdUnitsPreferredCatalog::ShownUnitsName(const QString& kindName, const QString& storedUnits,
                                                const QString& displayUnits)
{
    // Only the units are read back, so the zero digits have no bearing on the answer.
    SampleControl c(kindName, storedUnits, displayUnits, 0);
    return StdUnits::UnitsToName(c.core.Units());
}

QString StdUnitsPreferredCatalog::UnitsToAbbr(const QString& unitsName)
{
    return StdUnits::UnitsToAbbr(KnownUnits(unitsName)).trimmed();
}

bool StdUnitsPreferredCatalog::IsTwoValuedDisplay(const QString& unitsName)
{
    return StdUnitsCore::IsTwoValuedDisplay(KnownUnits(unitsName));
}

bool StdUnitsPreferredCatalog::IsGeoCoordinateKind(const QString& kindName)
{
    bool ok = false;
    // The lookup stands on the left because it sets ok, which is read after it. Whatever kind
    // comes back for an unknown name then counts as no match.
    return StdUnits::NameToKind(kindName, &ok) == StdUnits::ukGeoCoordinate && ok;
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
    // The second value goes in first, blank when the caller has none, and both are in place before
    // any text is read.
    c.core.SetValue2Field(hasValue2 ? value2 : StdUnits::BlankValue());
    c.core.SetValue(value);
    QString sample = c.core.Text();
    // The second text leads: with Text2 "12" and Text "34" the sample reads "12 34".
    if (StdUnitsCore::IsTwoValuedDisplay(c.core.Units()))
        sample = c.core.Text2() + QLatin1Char(' ') + sample;
    if (c.core.Kind() != StdUnits::ukGeoCoordinate)
        sample += QLatin1Char(' ') + StdUnits::UnitsToAbbr(c.core.Units()).trimmed();
    return sample;
}
