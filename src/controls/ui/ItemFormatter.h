#pragma once
// What every window-less formatter of the printouts answers of a data-entry control's members:
// the ones the dictionary sets on every control and the formatter only keeps.
#include <QObject>
#include <QString>

class ItemFormatter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER m_tag)
    Q_PROPERTY(QString ToolTipText MEMBER m_toolTip)
    Q_PROPERTY(QString Label MEMBER m_label)
    Q_PROPERTY(bool AllowZero MEMBER m_allowZero)
    Q_PROPERTY(bool AllowBlank MEMBER m_allowBlank)
    Q_PROPERTY(double BoundsMin MEMBER m_boundsMin)
    Q_PROPERTY(double BoundsMax MEMBER m_boundsMax)
    Q_PROPERTY(bool BoundsCheck MEMBER m_boundsCheck)
    Q_PROPERTY(QString AllowedChars MEMBER m_allowedChars)

public:
    explicit ItemFormatter(QObject* parent = nullptr) : QObject(parent) {}

private:
    QString m_tag, m_toolTip, m_label, m_allowedChars;
    bool m_allowZero = false, m_allowBlank = false, m_boundsCheck = false;
    double m_boundsMin = 0, m_boundsMax = 0;
};
