/*
 * Finds properties and methods of a QObject by name in its meta-object, converts the values to the
 * declared types, then reads, writes or invokes the member. Property names are looked up at each
 * access, while method names go through a cache kept for each thread. Conversion works on copies,
 * so a value that does not convert leaves the caller's arguments as they were.
 */
#include "platform/propbag/LateBinding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

#include <utility>

namespace {

int PropertyIndex(const QObject* object, const char* name)
{
    // A null object or name gives -1, the same as an unknown property, so the callers need no null
    // checks of their own.
    return object && name ? object->metaObject()->indexOfProperty(name) : -1;
}

bool Callable(const QMetaMethod& m)
{
    return m.access() == QMetaMethod::Public
        && (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot);
}

bool ConvertTo(Variant& v, QMetaType type)
{
    if (type.id() == QMetaType::QVariant)
        return true;
    if (v.metaType() == type)
        return true;
    // A missing value becomes the default value of the target type, for example 0 for an int or an
    // empty text for a QString, instead of failing the conversion.
    if (IsEmpty(v) || IsNull(v)) {
        v = QVariant(type);
        return true;
    }
    // A failed convert clears the variant, so callers must pass a copy, never the caller's own
    // value.
    return v.convert(type);
}

// The callable methods of a class with a name, from the last declared to the first: a class's
// methods never change, so each class and name is searched once (per thread), not at every call.
const QList<int>& CallableMethods(const QMetaObject* mo, const char* name)
{
    thread_local QHash<std::pair<const QMetaObject*, QByteArray>, QList<int>> known;
    const QByteArray key(name);
    const auto found = known.constFind(std::pair(mo, key));
    if (found != known.constEnd())
        return *found;
    // A name without methods is stored as an empty list, so repeated misses are answered from the
    // cache too.
    QList<int> methods;
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (Callable(m) && m.name() == key)
            methods.append(i);
    }
    return *known.insert(std::pair(mo, key), methods);
}

} // namespace

namespace LateBinding {

bool HasProperty(const QObject* object, const char* name) { return PropertyIndex(object, name) >= 0; }

bool HasMethod(const QObject* object, const char* name)
{
    if (!object || !name)
        return false;
    return !CallableMethods(object->metaObject(), name).isEmpty();
}

Variant Get(const QObject* object, const char* name, bool* found)
{
    const int index = PropertyIndex(object, name);
    // Written on both outcomes, so the caller can tell a missing property from one whose value is
    // empty.
    if (found)
        *found = index >= 0;
    if (index < 0)
        return Empty();
    return object->metaObject()->property(index).read(object);
}

bool Set(QObject* object, const char* name, const Variant& value)
{
    const int index = PropertyIndex(object, name);
    if (index < 0)
        return false;
    const QMetaProperty p = object->metaObject()->property(index);
    if (!p.isWritable())
        return false;
    Variant v = value;
    if (!ConvertTo(v, p.metaType()))
        return false;
    return p.write(object, v);
}

bool Call(QObject* object, const char* name, QVariantList& args, Variant* result)
{
    // The limit of ten matches the array of generic arguments below and the ten arguments that
    // invoke is given.
    if (!object || !name || args.size() > 10)
        return false;
    const QMetaObject* mo = object->metaObject();
    // The list is a reference into the cache, and the invoked method may itself call by name and
    // make that cache grow. Both paths after the invoke therefore return without touching the list
    // again.
    for (const int i : CallableMethods(mo, name)) {
        const QMetaMethod m = mo->method(i);
        // Overloads are told apart by argument count alone. The search runs from the last declared
        // method, so a derived class's method is tried before one of its base.
        if (m.parameterCount() != args.size())
            continue;
        // The argument names must be the parameters' own as declared ("QString&" for a reference),
        // whose meta type is that of the type referred to.
        const QList<QByteArray> types = m.parameterTypes();
        QVariantList converted = args;
        bool ok = true;
        for (int a = 0; a < args.size() && ok; ++a) {
            QMetaType type = m.parameterMetaType(a);
            if (!type.isValid() && types[a].endsWith('&'))
                type = QMetaType::fromName(types[a].chopped(1));
            ok = type.isValid() && ConvertTo(converted[a], type);
        }
        // The first method with the right count decides: if an argument does not convert to its
        // type, no other overload is tried.
        if (!ok)
            return false;
        // Entries past the last argument stay empty, which tells invoke where the list ends. The
        // filled ones point into the converted list, so it must stay unchanged until the call is
        // over.
        QGenericArgument g[10];
        for (int a = 0; a < converted.size(); ++a)
            g[a] = QGenericArgument(types[a].constData(), converted[a].data());
        QVariant ret;
        // Storage for the return value must exist before the call. For a void method it stays
        // invalid, and so does the result handed back.
        if (m.returnMetaType().isValid() && m.returnMetaType().id() != QMetaType::Void)
            ret = QVariant(m.returnMetaType());
        const QGenericReturnArgument r = ret.isValid() ? QGenericReturnArgument(m.typeName(), ret.data())
                                                       : QGenericReturnArgument();
        const bool called = m.invoke(object, Qt::DirectConnection, r, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9]);
        if (!called)
            return false;
        // Reference parameters wrote into the converted copies; hand them back.
        for (int a = 0; a < args.size(); ++a)
            if (types[a].endsWith('&'))
                args[a] = converted[a];
        if (result)
            *result = ret;
        return true;
    }
    return false;
}

bool Call(QObject* object, const char* name, Variant* result)
{
    QVariantList none;
    return Call(object, name, none, result);
}

} // namespace LateBinding
