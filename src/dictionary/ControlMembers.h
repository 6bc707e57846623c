#pragma once
// Members of data-entry controls reached by name at run time. A member the control lacks is
// reported (false / invalid value) and never created on the control.
#include <QObject>
#include <QString>
#include <QVariantList>

#include "platform/core/Variant.h"

namespace ddctl {

bool HasProperty(const QObject* control, const char* name);
bool HasMethod(const QObject* control, const char* name);
// Sets a property the control declares; False (nothing set) when it has none of that name.
bool Set(QObject* control, const char* name, const Variant& value);
// Reads a declared property; Empty when the control has none.
Variant Get(const QObject* control, const char* name);
// Like Set, but a missing member is an error (VbError 438), as a late-bound call raises it.
void SetRequired(QObject* control, const char* name, const Variant& value);
Variant GetRequired(const QObject* control, const char* name);
// Calls an invokable method by name, converting the arguments to its parameter types.
// Throws VbError 438 when the control has no such method.
Variant Call(QObject* control, const char* name, const QVariantList& arguments);
// The control's class name as the program names it ("StdUnits2", "qv7dcTextBox", ...).
QString TypeName(const QObject* control);

}  // namespace ddctl
