#pragma once
// The record editor's hosted data controls. Each adds what a form gives every control it holds:
// a Tag (the item's FieldName, written by the dictionary's set-up) and a tool tip text.
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"

class RecordEditorTextBox : public qv7dcTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
public:
    explicit RecordEditorTextBox(QWidget* parent = nullptr) : qv7dcTextBox(parent) {}
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

private:
    QString m_tag;
};

class RecordEditorMemoBox : public ctlGenericMemoBox
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
public:
    explicit RecordEditorMemoBox(QWidget* parent = nullptr) : ctlGenericMemoBox(parent) {}
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

private:
    QString m_tag;
};

class RecordEditorEmissionDesignator : public ctlEmissionDesignator
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
public:
    explicit RecordEditorEmissionDesignator(QWidget* parent = nullptr) : ctlEmissionDesignator(parent) {}
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

private:
    QString m_tag;
};

class RecordEditorAttachment : public ctlAttachment
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
public:
    explicit RecordEditorAttachment(QWidget* parent = nullptr) : ctlAttachment(parent) {}
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

private:
    QString m_tag;
};

class RecordEditorPickList : public qv7dcPickList
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
public:
    explicit RecordEditorPickList(QWidget* parent = nullptr) : qv7dcPickList(parent) {}
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

private:
    QString m_tag;
};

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
