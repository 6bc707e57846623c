#pragma once
// Members of controls and forms set, read and called by name at run time, through the Qt
// meta-object (Q_PROPERTY and Q_INVOKABLE/slots). A member the object lacks is passed over: it is
// reported as missing and never created (QObject::setProperty would add a dynamic property).
#include "platform/core/Variant.h"

#include <QVariantList>

class QObject;

namespace LateBinding {

// The object has a property, or a public invokable method, of that name.
bool HasProperty(const QObject* object, const char* name);
bool HasMethod(const QObject* object, const char* name);

// The property's value; Empty (an invalid Variant) when the object lacks it (*found tells).
Variant Get(const QObject* object, const char* name, bool* found = nullptr);
// Sets a declared, writable property; the value is converted to the property's type first.
// False (and nothing changed) when the object lacks it, it is read-only or the value does not
// convert.
bool Set(QObject* object, const char* name, const Variant& value);

// Calls a public invokable method by name with as many arguments as given (each converted to
// the parameter's type). Parameters taken by reference come back changed in `args`. False when
// there is no such method or an argument does not convert; *result gets the return value.
bool Call(QObject* object, const char* name, QVariantList& args, Variant* result = nullptr);
bool Call(QObject* object, const char* name, Variant* result = nullptr);

} // namespace LateBinding
