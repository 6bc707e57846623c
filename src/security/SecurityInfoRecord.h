#pragma once
// The security information of a certification as it is stored: the text forms in which several
// codes share one column (the reason for classification, the declassification instruction), the
// lookup lists it draws its codes from, and how a stored instruction is recognised.
#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"

namespace SecurityInfoRecord {

// The five declassification instructions, in the order the editors list them.
enum DeclassChoice {
    NoChoice = -1,
    DeclassifyOnDate = 0,          // "DE" + yymmdd
    ExemptFromAutomatic = 1,       // "DEX" + exemption numbers
    PermanentlyValuable = 2,       // "DE25X" + one number
    OriginatingAgency = 3,         // "DEOADR": shown, never stored again
    DeclassifyOnEvent = 4,         // "DEON EVENT"
};
QStringList DeclassChoiceTexts();

// "1.4" followed by the codes, or "" when there are none.
QString ReasonText(const QStringList& codes);
// The reasons a reason text names: when it begins "1.4" and every later character is one of
// `known`, those characters; otherwise none (the text is free text).
QStringList ReasonCodesOf(const QString& text, const QStringList& known);
// The exemption numbers of a "DEX" form (the text after "DEX", trimmed, one per character).
QStringList ExemptionCodesOf(const QString& instructions);
// The one number of a "DE25X" form (its sixth character).
QString PermanentCodeOf(const QString& instructions);
// A stored date value (a date, or its text form) as a date-time; Null, Empty and a text that is
// no date give the null date-time.
QDateTime DateValueOf(const QVariant& value);
// "DE" followed by the date as yymmdd.
QString DeclassDateCode(const QDate& date);
// The choice a stored record shows: none without an instruction; the date choice whenever a
// declassification date is stored; otherwise by the instruction's form.
DeclassChoice RecognizeChoice(const QString& instructions, bool instructionsNull, bool declassDateNull);

// The lookup lists of the data database.
struct Lookup {
    QString code;
    QString text;
    bool x25 = false;   // exemptions: beyond 25 years
};
struct Lookups {
    QList<Lookup> specialHandling;   // SpHand, by code ("A", no special handling, first)
    QList<Lookup> reasons;           // ClassificationReason, table order
    QList<Lookup> exemptions;        // DeclassifyExemption, table order, both kinds
};
// Throws the database layer's error when a table cannot be read.
Lookups ReadLookups(const ConnectionPtr& connection);

}  // namespace SecurityInfoRecord
