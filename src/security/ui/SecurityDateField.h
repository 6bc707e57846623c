#pragma once
// A units control set up as a date field (kind date, in the local date form, own label hidden),
// read and written as a QDate: a null date is the control's blank value.
#include <QDate>

#include <initializer_list>

class QObject;
class StdUnits2;
class QWidget;

namespace SecurityDateField {
StdUnits2* Make(QWidget* parent, bool allowBlank = true);
QDate Date(const StdUnits2* field);
void SetDate(StdUnits2* field, const QDate& date);
// The security dialogs never mark a changed value by colour: each control draws changed and
// unchanged values alike, in the window text colour.
void DrawChangesAsUnchanged(std::initializer_list<QObject*> controls);
}  // namespace SecurityDateField
