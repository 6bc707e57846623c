#pragma once
// What a stored change of equipment takes with it: the requested modes built on a changed
// frequency, emission designator or power, and the links of a station that stops or starts
// carrying equipment, in every certification that uses the equipment; and the child records a
// certification approves with itself.
#include <QList>
#include <QString>

#include "platform/core/Variant.h"

namespace TreeEquipmentChange {

// One query of rows to delete (with their dependants) and the notice that tells the user.
struct Deletion
{
    QString table;      // the table of the rows found
    QString keyField;   // the field of the edited record whose value the query takes
    QString sql;        // "@" stands for that value, as a literal
    QString notice;
};

// The deletions a changed field asks for, in the order they run (field names compared without
// regard to case); none for a field that nothing rests on.
QList<Deletion> DeletionsFor(const QString& entity, const QString& field, const Variant& newValue);

// A changed field of a location keeps the location's map feature in step.
bool IsLocationField(const QString& field);

}  // namespace TreeEquipmentChange
