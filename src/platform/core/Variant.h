#pragma once
// Values as the program handles them: a Variant is a QVariant; Empty is an invalid QVariant,
// Null holds nullptr.
#include <QVariant>

using Variant = QVariant;

inline Variant Empty() { return QVariant(); }
inline Variant Null() { return QVariant::fromValue(nullptr); }
inline bool IsEmpty(const Variant& v) { return !v.isValid(); }
inline bool IsNull(const Variant& v) { return v.isValid() && v.metaType().id() == QMetaType::Nullptr; }
