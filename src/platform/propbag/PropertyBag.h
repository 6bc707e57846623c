#pragma once
// The store a host keeps per control instance: named values (text, Boolean, 16/32-bit integers,
// double, font, picture) that the control writes when its host saves it and reads when the host
// creates it again. Only what differs from the defaults is kept.
#include "platform/core/Variant.h"

#include <QObject>
#include <QStringList>
#include <utility>
#include <vector>

class PropertyBag {
public:
    // The stored value, or the default when the name has no entry. Names compare without regard
    // to case, as the host's store does.
    Variant ReadProperty(const QString& name, const Variant& defaultValue = Variant()) const;
    // Stores the value unless it equals its default (numbers compare by value across kinds,
    // True is -1); a font is always stored; an absent picture equals its absent default. A value
    // equal to its default removes an earlier entry, so the store never holds a stale value.
    void WriteProperty(const QString& name, const Variant& value, const Variant& defaultValue = Variant());

    // For hosts that build the store in code (a form setting up its controls): always stores.
    void Set(const QString& name, const Variant& value);
    bool Contains(const QString& name) const;
    void Remove(const QString& name);
    void Clear();
    bool IsEmpty() const { return entries_.empty(); }
    // The entries in the order they were first written.
    QStringList Names() const;
    // The names read since the last ClearReadLog, in the order read (to check a control's order).
    const QStringList& ReadLog() const { return readLog_; }
    void ClearReadLog() { readLog_.clear(); }

    // Equality as WriteProperty applies it.
    static bool EqualsDefault(const Variant& value, const Variant& defaultValue);

    bool operator==(const PropertyBag& other) const;

private:
    std::vector<std::pair<QString, Variant>>::iterator Find(const QString& name);
    std::vector<std::pair<QString, Variant>>::const_iterator Find(const QString& name) const;

    std::vector<std::pair<QString, Variant>> entries_;
    mutable QStringList readLog_;
};

// What a control's container offers it: the ambient font, and where the control reports that
// one of its stored properties changed (by its stored name).
class PropertyHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Variant AmbientFont() const { return ambientFont_; }
    void SetAmbientFont(const Variant& font) { ambientFont_ = font; }
    // Called by a control's setter; emits propertyChanged.
    void PropertyChanged(QObject* control, const QString& name) { emit propertyChanged(control, name); }

signals:
    void propertyChanged(QObject* control, const QString& name);

private:
    Variant ambientFont_;
};

// The three operations a control with stored properties answers.
class StoredProperties {
public:
    virtual ~StoredProperties() = default;
    // A new instance with nothing stored: the control gives itself its defaults.
    virtual void InitProperties() = 0;
    // The host holds a store for the instance: read every property with its default.
    virtual void ReadProperties(const PropertyBag& bag) = 0;
    // The host saves the instance: write every property with its default.
    virtual void WriteProperties(PropertyBag& bag) const = 0;
};

// Creation as a host does it: ReadProperties with the store when there is one, else InitProperties.
inline void LoadProperties(StoredProperties& control, const PropertyBag* bag)
{
    if (bag)
        control.ReadProperties(*bag);
    else
        control.InitProperties();
}
