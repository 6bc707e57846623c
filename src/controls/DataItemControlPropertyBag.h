#pragma once
// The per-instance store of a data-entry control's design-time settings, which the host keeps
// with its form: read a value with its default; write a value with its default (a value equal to
// its default is not kept, so the store holds only what differs).
#include <QMap>
#include <QString>
#include <QVariant>

class IDataItemPropertyBag
{
public:
    virtual ~IDataItemPropertyBag() = default;
    virtual QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const = 0;
    virtual void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) = 0;
};

// An in-memory store, enough for hosts that keep the entries themselves and for tests.
class DataItemMemoryPropertyBag : public IDataItemPropertyBag
{
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const override;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) override;

    // True when both hold the same value; numbers compare by value across kinds.
    static bool SameValue(const QVariant& a, const QVariant& b);

    QMap<QString, QVariant> Entries;
};
