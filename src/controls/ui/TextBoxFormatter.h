#pragma once
// A text box without a window, for printing many values: it answers the members through which
// the dictionary sets up a qv7dcTextBox and reads its text back, and keeps each value's text as
// the text box shows it, without a line edit taking and laying out every value.
#include "controls/ui/ItemFormatter.h"

#include <QObject>
#include <QString>
#include <QVariant>

class TextBoxFormatter : public ItemFormatter {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)

public:
    explicit TextBoxFormatter(QObject* parent = nullptr) : ItemFormatter(parent) {}

    QString Text() const { return m_text; }
    void setText(const QString& text);
    QVariant Value() const { return m_text; }
    void setValue(const QVariant& value);
    int MaxLength() const;
    void setMaxLength(int v);

private:
    QString m_text;
    int m_boxLength = kNewBoxLength;
    static constexpr int kNewBoxLength = 32767;   // a new text box's, as InitProperties sets it
};
