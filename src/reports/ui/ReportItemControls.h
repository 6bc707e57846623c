#pragma once
// The hidden data-entry controls of the report form: one of each control type, and one per
// printed field that is set up once and then takes each row's value.
#include "reports/frmPrinter.h"

#include <QHash>
#include <QWidget>

class ReportItemControls : public ItemControlSet {
public:
    ReportItemControls();
    ~ReportItemControls() override;
    QObject* Control(const QString& controlType) override;
    QObject* FieldControl(const QString& fieldKey, const QString& controlType) override;

private:
    QObject* NewControl(const QString& kind);

    QWidget m_host;   // never shown
    QHash<QString, QObject*> m_controls;        // by kind
    QHash<QString, QObject*> m_fieldControls;   // by kind and field
};
