/*
 * Reaches control members by name in two ways. HasProperty, HasMethod, Set and Get tolerate a null
 * control or a lacking member and answer false or Empty. SetRequired, GetRequired and Call test
 * for the member first and throw error 438 when it is lacking.
 */
#include "dictionary/ControlMembers.h"

#include "platform/propbag/LateBinding.h"

namespace ddctl {

namespace {

VbError NoMember(const QObject* control, const char* name)
{
    // With a null control the class part is empty, so for a member Value the text ends in ":
    // .Value".
    return VbError(438, QStringLiteral("Object doesn't support this property or method: ") +
                            (control ? QString::fromLatin1(control->metaObject()->className()) : QString()) +
                            QLatin1Char('.') + QString::fromLatin1(name));
}

}  // namespace

bool HasProperty(const QObject* control, const char* name)
{
    return control && LateBinding::HasProperty(control, name);
}

bool HasMethod(const QObject* control, const char* name)
{
    return control && LateBinding::HasMethod(control, name);
}

bool Set(QObject* control, const char* name, const Variant& value)
{
    return control && LateBinding::Set(control, name, value);
}

Variant Get(const QObject* control, const char* name)
{
    return control ? LateBinding::Get(control, name) : Variant();
}

void SetRequired(QObject* control, const char* name, const Variant& value)
{
    // A null control also fails this test, so it raises 438; a failure after it means the member
    // exists but did not take the value, hence the type mismatch.
    if (!HasProperty(control, name))
        throw NoMember(control, name);
    if (!LateBinding::Set(control, name, value))
        RaiseVbError(VbError::TypeMismatch);
}

Variant GetRequired(const QObject* control, const char* name)
{
    if (!HasProperty(control, name))
        throw NoMember(control, name);
    return LateBinding::Get(control, name);
}

Variant Call(QObject* control, const char* name, const QVariantList& arguments)
{
    if (!HasMethod(control, name))
        throw NoMember(control, name);
    // The call gets its own copy, which leaves the caller's list unchanged.
    QVariantList args = arguments;
    Variant result;
    if (!LateBinding::Call(control, name, args, &result))
        RaiseVbError(VbError::TypeMismatch);
    return result;
}

QString TypeName(const QObject* control)
{
    return control ? QString::fromLatin1(control->metaObject()->className()) : QString();
}

}  // namespace ddctl
