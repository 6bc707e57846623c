/*
 * Provides plain QObjects whose state is a set of Qt properties, so that code setting and reading
 * members by name can be tested without real widgets. Most classes only store what they are given;
 * the units class also answers invokable lookups and conversions from a small fixed table. Nothing
 * links the properties, so setting Text does not change Value.
 */
#pragma once
// Objects that answer the members the dictionary sets by name, as the data-entry controls do.
#include <QObject>
#include <QVariant>

#include "platform/core/Variant.h"

// Declares a readable and writable property over a public field of the same name, which starts as
// zero, false, empty or null. It ends in private:, so anything declared after it needs its own
// access label. A name not declared this way becomes a dynamic property under setProperty, which
// then returns false.
#define KAVLO_MEMBER(type, name) \
    Q_PROPERTY(type name MEMBER name)  \
public:                                \
    type name{};                       \
                                       \
private:

// The members every data-item control answers.
#define KAVLO_ITEM_MEMBERS                                \
    KAVLO_MEMBER(QString, Tag)                            \
    KAVLO_MEMBER(QString, Label)                          \
    KAVLO_MEMBER(bool, AllowBlank)                        \
    KAVLO_MEMBER(bool, AllowZero)                         \
    KAVLO_MEMBER(QString, AllowedChars)                   \
    KAVLO_MEMBER(bool, BoundsCheck)                       \
    KAVLO_MEMBER(double, BoundsMin)                       \
    KAVLO_MEMBER(double, BoundsMax)                       \
    KAVLO_MEMBER(QString, Text)                           \
    KAVLO_MEMBER(QVariant, Value)                         \
    KAVLO_MEMBER(bool, Enabled)                           \
    KAVLO_MEMBER(QString, ToolTipText)

class qv7dcTextBox : public QObject
{
    Q_OBJECT
    KAVLO_ITEM_MEMBERS
    KAVLO_MEMBER(int, MaxLength)
    KAVLO_MEMBER(qint32, UnclassifiedColor)
    KAVLO_MEMBER(qint32, SecretColor)
};

class qv7dcPickList : public QObject
{
    Q_OBJECT
    KAVLO_ITEM_MEMBERS
    KAVLO_MEMBER(QString, List)
    KAVLO_MEMBER(QString, ListXlat)
    KAVLO_MEMBER(bool, DisplayXlat)
};

// DD_Dsp is a plain pointer that starts as null; this object does not own it.
class qv7dcGenericDBPickList : public QObject
{
    Q_OBJECT
    KAVLO_ITEM_MEMBERS
    KAVLO_MEMBER(QVariant, DbConnection)
    KAVLO_MEMBER(QString, Table)
    KAVLO_MEMBER(QString, DisplayFields)
    KAVLO_MEMBER(QString, ReturnField)
    KAVLO_MEMBER(QString, BoundField)
    KAVLO_MEMBER(bool, Distinct)
    KAVLO_MEMBER(QString, DisplayHeaders)
    KAVLO_MEMBER(QString, DisplayWidths)
    KAVLO_MEMBER(bool, AllowAdd)
    KAVLO_MEMBER(bool, AllowDelete)
    KAVLO_MEMBER(bool, AllowModify)
    KAVLO_MEMBER(bool, PickOnly)
    KAVLO_MEMBER(QObject*, DD_Dsp)
    KAVLO_MEMBER(QString, ChooseString)
};

// Units: 1 = Hz, 2 = MHz, 3 = dB (fixed kind 0); MHz = Hz / 1e6.
class StdUnits2 : public QObject
{
    Q_OBJECT
    KAVLO_ITEM_MEMBERS
    KAVLO_MEMBER(QVariant, Value2)
    KAVLO_MEMBER(QString, Text2)
    KAVLO_MEMBER(double, BlankValue)
    KAVLO_MEMBER(int, Kind)
    KAVLO_MEMBER(int, ProgrammerUnits)
    KAVLO_MEMBER(int, DefaultDisplayUnits)
    KAVLO_MEMBER(int, Units)
    KAVLO_MEMBER(QString, UnitsCaption)
    KAVLO_MEMBER(int, SignificantDigits)
    KAVLO_MEMBER(bool, TwoValued)

public:
    // The macro starts the field at 0, so the constructor sets the blank value, which differs from
    // a real 0.
    StdUnits2() { BlankValue = -4.94065645841247E-324; }
    Q_INVOKABLE int NameToKind(const QString& name) const { return name == "ukFixedUnits" ? 0 : 5; }
    Q_INVOKABLE int NameToUnits(const QString& name) const
    {
        // Names are matched exactly, case included; an unknown one gives 0.
        return name == "suHz" ? 1 : name == "suMHz" ? 2 : name == "suDecibels" ? 3 : 0;
    }
    // Any number other than 1 or 2 gives "dB", even the 0 of an unknown name.
    Q_INVOKABLE QString UnitsToAbbr(int units) const { return units == 1 ? "Hz" : units == 2 ? "MHz" : "dB"; }
    Q_INVOKABLE bool IsTwoValuedDisplay(int) const { return TwoValued; }
    Q_INVOKABLE double ConvertValue(double value, int from, int to, int) const
    {
        // Converts between Hz and MHz only: 2500000 from 1 to 2 gives 2.5, and back again 2500000.
        // Any other pair returns the value unchanged, and the last argument is ignored.
        if (from == 1 && to == 2)
            return value / 1e6;
        if (from == 2 && to == 1)
            return value * 1e6;
        return value;
    }
};

// A generic data item that shows a units control.
class ctlGenericDataItem : public QObject
{
    Q_OBJECT
    KAVLO_MEMBER(QString, ControlType)
    KAVLO_MEMBER(QVariant, Value)
    KAVLO_MEMBER(double, BlankValue)
};
