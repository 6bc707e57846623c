/*
 * Wraps a StdUnits2 control so that callers work with QDate while the control holds a serial
 * number. Make returns the field already blank, and Date and SetDate translate between a null date
 * and the control's blank value.
 */
#include "security/ui/SecurityDateField.h"

#include "controls/ui/StdUnits2.h"
#include "platform/core/Variant.h"

#include <QObject>

namespace SecurityDateField {

namespace {
constexpr int ukDate = 13;
constexpr int suDate = 54;
}  // namespace

StdUnits2* Make(QWidget* parent, bool allowBlank)
{
    auto* field = new StdUnits2(parent);
    field->SetKind(ukDate);
    field->SetProgrammerUnits(suDate);
    field->SetDefaultDisplayUnits(suDate);
    field->SetLabelVisible(false);
    field->SetAllowBlank(allowBlank);
    field->SetValue(field->BlankValue());
    return field;
}

QDate Date(const StdUnits2* field)
{
    const double value = field->Value();
    // Undefined counts as no date as well, so neither marker number reaches SerialToDate.
    if (value == field->BlankValue() || value == field->Undefined())
        return {};
    return SerialToDate(value).date();
}

void SetDate(StdUnits2* field, const QDate& date)
{
    field->SetValue(date.isNull() ? field->BlankValue() : DateToSerial(MakeDateTime(date)));
}

void DrawChangesAsUnchanged(std::initializer_list<QObject*> controls)
{
    constexpr uint kWindowText = 0x80000008u;
    for (QObject* control : controls) {
        // The properties are set by name, so controls of different classes can share one list; Qt
        // reports an undeclared name only through the return value.
        control->setProperty("UnmodifiedColor", kWindowText);
        control->setProperty("ModifiedValidColor", kWindowText);
    }
}

}  // namespace SecurityDateField
