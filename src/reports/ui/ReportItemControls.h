#pragma once
// The hidden data-entry controls of the report form, one of each control type, created once and
// reused for every printed value.
#include "reports/frmPrinter.h"

#include <QWidget>

class ReportItemControls : public ItemControlSet {
public:
    ReportItemControls();
    ~ReportItemControls() override;
    QObject* Control(const QString& controlType) override;

private:
    QWidget m_host;   // never shown
    QObject* m_textBox;
    QObject* m_memoBox;
    QObject* m_pickList;
    QObject* m_dbPickList;
    QObject* m_gridEditorPickList;
    QObject* m_attachment;
    QObject* m_stdUnits;
    QObject* m_emissionDesignator;
};
