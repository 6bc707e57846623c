#pragma once
// "Cover Sheet Classification Markings": every list printout and export of records passes
// through it. The opener sets LogicalRecordName, DD_Dsp and Connection, calls Reset and the
// gatherings, then Setup; shows it modally unless Canceled already; reads Canceled,
// SkipCoverSheet, Cover and Marking. The user confirms or raises the level and edits the
// instructions; OK checks them.
#include "platform/dialog/DialogBase.h"

#include "platform/db/Connection.h"
#include "security/MarkingDialogModel.h"
#include "security/MarkingGather.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class StdUnits2;
class SecurityCheckGrid;
class clsDD_Dsp;
class qv7dcPickList;

class frmClassificationMarkings : public DialogBase
{
    Q_OBJECT

public:
    explicit frmClassificationMarkings(QWidget* parent = nullptr);
    ~frmClassificationMarkings() override;

    void SetLogicalRecordName(const QString& name) { m_gather.logicalRecordName = name; }
    QString LogicalRecordName() const { return m_gather.logicalRecordName; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_gather.dd = dd; }
    void SetConnection(const ConnectionPtr& connection) { m_gather.connection = connection; }
    void SetShowSkipCoverSheet(bool show);
    bool SkipCoverSheet() const;
    void SetSkipCoverSheet(bool skip);
    // The highest level shown (U, C, S or T; "S" at load): the options above it are hidden, even
    // when the gathered level selects one of them. Another letter raises error 1101.
    void SetMaximumMarking(const QString& text);
    bool Canceled() const { return m_gather.state.canceled; }

    // The gathering (progress in the program's wait window).
    void Reset() { m_gather.Reset(); }
    MarkingGather& Gathering() { return m_gather; }
    void Setup();

    QString Marking();
    // Selects the option of the text's first letter; another letter than U, C, S or T raises
    // error 1101.
    void SetMarking(const QString& text);
    QString SpecialHandlingCodes();
    QString Cover();

    const MarkingDialogModel& Model() const { return m_model; }
    QRadioButton* Option(int level) const { return m_options[level - 1]; }
    QComboBox* DeclassChoice() const { return m_cboDeclass; }
    StdUnits2* DeclassDate() const { return m_sutDeclassDate; }
    QPlainTextEdit* Events() const { return m_gmbDeclassEvent; }
    QLineEdit* Source() const { return m_txtClassSource; }
    SecurityCheckGrid* Exemptions() const { return m_exemptions; }
    SecurityCheckGrid* SpecialHandling() const { return m_spHand; }
    qv7dcPickList* DowngradeLevel() const { return m_gplDowngradeLevel; }
    StdUnits2* DowngradeDate() const { return m_sutDowngradeDate; }
    QPushButton* OkButton() const { return m_cmdOK; }

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Activated();
    void Refresh();
    // The four level options: shown, enabled and selected as the model has them.
    void RefreshOptions();
    void Collect();
    void OnOK();

    MarkingGather m_gather;
    MarkingDialogModel m_model;
    bool m_filling = false;
    bool m_warned = false;
    QString m_pickList;

    QRadioButton* m_options[4] = {};
    QLineEdit* m_txtClassSource = nullptr;
    QComboBox* m_cboDeclass = nullptr;
    QLabel* m_lblDeclassDate = nullptr;
    StdUnits2* m_sutDeclassDate = nullptr;
    SecurityCheckGrid* m_exemptions = nullptr;
    QPlainTextEdit* m_gmbDeclassEvent = nullptr;
    qv7dcPickList* m_gplDowngradeLevel = nullptr;
    StdUnits2* m_sutDowngradeDate = nullptr;
    SecurityCheckGrid* m_spHand = nullptr;
    QCheckBox* m_chkSkipCover = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
