#pragma once
// A units control set up as a date field (kind date, in the local date form, own label hidden),
// read and written as a QDate: a null date is the control's blank value.
#include <QDate>

class StdUnits2;
class QWidget;

namespace SecurityDateField {
StdUnits2* Make(QWidget* parent, bool allowBlank = true);
QDate Date(const StdUnits2* field);
void SetDate(StdUnits2* field, const QDate& date);
}  // namespace SecurityDateField
