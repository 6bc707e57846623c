#pragma once
// A pick list without a window, for printing many values: it answers the members through which
// the dictionary sets up a qv7dcPickList and reads its text back, and shows each value as the
// pick list does (the matching entry's display string or code), without a combo box taking and
// laying out every value.
#include "controls/ui/ItemFormatter.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class PickListFormatter : public ItemFormatter {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString List READ List WRITE setList)
    Q_PROPERTY(QString ListXlat READ ListXlat WRITE setListXlat)
    Q_PROPERTY(bool DisplayXlat MEMBER m_displayXlat)

public:
    explicit PickListFormatter(QObject* parent = nullptr) : ItemFormatter(parent) {}

    QString Text() const;
    void setText(const QString& text);
    // The matching entry's code, else what it shows (the printouts read Text).
    QVariant Value() const;
    void setValue(const QVariant& value);
    QString List() const;
    void setList(const QString& text);
    QString ListXlat() const;
    void setListXlat(const QString& text);

private:
    QString m_shown;
    QStringList m_display, m_codes;
    bool m_displayXlat = false;
};
