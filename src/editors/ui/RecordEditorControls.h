#pragma once
// The record editor's units control: the units control does not yet carry the Tag (the item's
// FieldName, written by the dictionary's set-up) and tool tip text that every other data-entry
// control now has, so this adds them. Its kind tells the dictionary to hand it numbers.
#include "controls/ui/StdUnits2.h"

class RecordEditorUnits : public StdUnits2
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    // The dictionary knows a units control by this kind (its values go in as numbers, dates as serials).
    Q_PROPERTY(QString ControlType READ ControlType CONSTANT)
public:
    explicit RecordEditorUnits(QWidget* parent = nullptr) : StdUnits2(parent) {}
    QString ControlType() const { return QStringLiteral("STDUNITS2"); }
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

private:
    QString m_tag;
};
