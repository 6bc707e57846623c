#pragma once
// The settings of one units control that reading and writing its texts depend on.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace StdUnits {

struct Settings {
    // Reading typed text.
    QList<int> unitsList;          // the units the control's list offers, in list order
    bool allowBlank = true;
    bool allowZero = true;
    bool boundsCheck = false;
    double boundsMin = 0;
    double boundsMax = 0;
    int programmerUnits = 3;
    bool allowFractionalSeconds = false;
    int spheroidCode = 12;
    double timeZoneHours = 0;      // local time minus UTC, in hours (5.5 for +5:30)

    // Writing display text.
    QString displayFormat;
    int decimalPlaces = -1;
    int significantDigits = 3;
    double displayError = 0.005;
    int charLimit = 12;            // characters that fit the first value box
    // When set, asked instead of charLimit, and only by a text that needs the limit: a control
    // measures its box only then.
    std::function<int()> charLimitOf;
    int CharLimit() const { return charLimitOf ? charLimitOf() : charLimit; }
    bool userChanged = false;
    quint32 unmodifiedColor = 0x80000008u;
    quint32 modifiedValidColor = 0xFF0000u;
    quint32 invalidColor = 0xFFu;
};

}  // namespace StdUnits
