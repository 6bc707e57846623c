#pragma once
// The units control's answers to the preferences dialog: the units each kind offers by their
// list texts, abbreviations, and the samples as a units control set up from the row shows them.
#include "shared/PreferredUnitsCatalog.h"

class StdUnitsPreferredCatalog : public PreferredUnitsCatalog
{
public:
    QStringList UnitsNamesOfKind(const QString& kindName) override;
    QString ListTextToUnitsName(const QString& kindName, const QString& text) override;
    QString UnitsNameToListText(const QString& unitsName) override;
    QString ShownUnitsName(const QString& kindName, const QString& storedUnits, const QString& displayUnits) override;
    QString UnitsToAbbr(const QString& unitsName) override;
    bool IsTwoValuedDisplay(const QString& unitsName) override;
    bool IsGeoCoordinateKind(const QString& kindName) override;
    QString DisplayText(const QString& kindName, const QString& storedUnits, const QString& displayUnits, double value,
                        int significantDigits) override;
    QString SampleText(const QString& kindName, const QString& storedUnits, const QString& displayUnits, double value,
                       double value2, bool hasValue2, int significantDigits) override;
};
