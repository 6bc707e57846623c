#pragma once
// What the preferences dialog asks of the units control about a units configuration: the units
// a kind offers, their abbreviations and how a sample value looks in them. The units control's
// library hands the dialog an implementation; without one the dialog shows the stored names.
#include <QString>
#include <QStringList>

class PreferredUnitsCatalog
{
public:
    virtual ~PreferredUnitsCatalog() = default;
    // Names of the units the kind offers for display.
    virtual QStringList UnitsNamesOfKind(const QString& kindName) = 0;
    virtual QString UnitsToAbbr(const QString& unitsName) = 0;
    // The units show two values (coordinates).
    virtual bool IsTwoValuedDisplay(const QString& unitsName) = 0;
    // The kind is the geographic-coordinate kind (its samples carry no abbreviation).
    virtual bool IsGeoCoordinateKind(const QString& kindName) = 0;
    // The value, held in storedUnits, as shown in displayUnits with that many significant digits.
    virtual QString DisplayText(const QString& kindName, const QString& storedUnits, const QString& displayUnits,
                                double value, int significantDigits) = 0;
    // The stored name of the units of the kind the user picked by their text in the list; empty
    // when the text names none (units of different kinds may share a text).
    virtual QString ListTextToUnitsName(const QString& kindName, const QString& text)
    {
        Q_UNUSED(kindName);
        return text;
    }
    // The text by which the list shows the units of that stored name.
    virtual QString UnitsNameToListText(const QString& unitsName) { return unitsName; }
    // The stored name of the units a row's sample is shown in: the row's display units in their
    // own spelling, or the units the kind falls back to when the row names none it offers.
    virtual QString ShownUnitsName(const QString& kindName, const QString& storedUnits, const QString& displayUnits)
    {
        Q_UNUSED(kindName);
        Q_UNUSED(storedUnits);
        return displayUnits;
    }
    // The sample of a row as the dialog shows it: the second value (if any) before the first, and
    // the abbreviation after them unless the kind is the coordinate kind.
    virtual QString SampleText(const QString& kindName, const QString& storedUnits, const QString& displayUnits,
                               double value, double value2, bool hasValue2, int significantDigits)
    {
        const QString first = DisplayText(kindName, storedUnits, displayUnits, value, significantDigits);
        Q_UNUSED(hasValue2);
        QString sample = IsTwoValuedDisplay(displayUnits)
                             ? DisplayText(kindName, storedUnits, displayUnits, value2, significantDigits) +
                                   QLatin1Char(' ') + first
                             : first;
        if (!IsGeoCoordinateKind(kindName))
            sample += QLatin1Char(' ') + UnitsToAbbr(displayUnits);
        return sample;
    }
};
