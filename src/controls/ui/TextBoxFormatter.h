#pragma once
// A text box without a window, for printing many values: it answers the members through which
// the dictionary sets up a qv7dcTextBox and reads its text back, and keeps each value's text as
// the text box shows it, without a line edit taking and laying out every value.
#include <QObject>
#include <QString>
#include <QVariant>

class TextBoxFormatter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER m_tag)
    Q_PROPERTY(QString ToolTipText MEMBER m_toolTip)
    Q_PROPERTY(QString Label MEMBER m_label)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool AllowZero MEMBER m_allowZero)
    Q_PROPERTY(bool AllowBlank MEMBER m_allowBlank)
    Q_PROPERTY(double BoundsMin MEMBER m_boundsMin)
    Q_PROPERTY(double BoundsMax MEMBER m_boundsMax)
    Q_PROPERTY(bool BoundsCheck MEMBER m_boundsCheck)
    Q_PROPERTY(QString AllowedChars MEMBER m_allowedChars)

public:
    explicit TextBoxFormatter(QObject* parent = nullptr) : QObject(parent) {}

    QString Text() const { return m_text; }
    void setText(const QString& text);
    QVariant Value() const { return m_text; }
    void setValue(const QVariant& value);
    int MaxLength() const;
    void setMaxLength(int v);

private:
    QString m_tag, m_toolTip, m_label, m_allowedChars, m_text;
    int m_boxLength = kNewBoxLength;
    static constexpr int kNewBoxLength = 32767;   // a new text box's, as InitProperties sets it
    bool m_allowZero = false, m_allowBlank = false, m_boundsCheck = false;
    double m_boundsMin = 0, m_boundsMax = 0;
};
