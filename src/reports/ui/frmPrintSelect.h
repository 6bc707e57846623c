#pragma once
// "Print Options": the user chooses the printouts of one certification; OK runs the compliance
// checks when asked, the compliance check report, then builds the printout and shows it in the
// report window.
#include "platform/db/Recordset.h"

#include "platform/dialog/DialogBase.h"
#include <QMap>

class QCheckBox;
class QPushButton;
class clsDD_Dsp;

class frmPrintSelect : public DialogBase {
    Q_OBJECT
public:
    explicit frmPrintSelect(QWidget* parent = nullptr);
    ~frmPrintSelect() override;

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetLogicalRecordSqlKey(const QString& key) { m_sqlKey = key; }
    void SetLogicalRecordName(const QString& name) { m_name = name; }
    // The unattended switch of the opener's action manager: no modal window, no message box.
    void SetNoPrompt(bool on) { m_noPrompt = on; }

    // Shows the Kye boxes for a Kye login and lays the boxes out.
    void Setup();
    // Presets the boxes for an unattended run; only "ALL" (any case) does anything.
    void SetOption(const QString& option);
    // Runs the chosen printouts.
    void DoPrint();

    // The boxes by name ("chk1494", "chkFullPrint", ...).
    QCheckBox* Box(const QString& name) const { return m_boxes.value(name); }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

    // The page kind the last DoPrint passed to the page driver.
    QString LastPageKind() const { return m_lastKind; }

private:
    QCheckBox* Add(const char* name, const QString& caption);
    void Rule1494(bool ticked);
    void RuleEntireApp(bool ticked);
    bool NoPrompt() const;
    bool Ticked(const char* name) const;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    bool m_noPrompt = false;
    QString m_sqlKey;
    QString m_name;
    QMap<QString, QCheckBox*> m_boxes;
    QList<QCheckBox*> m_order;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_lastKind;
};
