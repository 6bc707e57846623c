#pragma once
// "Clone Record": asks whether to copy a record into a new version, with the options to copy the
// records it uses, its references and its attachments; DoClone then runs the copy (RecordClone).
// The opener sets the properties, calls Setup and shows the dialog, reads Canceled and calls
// DoClone; a run without a question (a test case, a new trunked certification) calls only DoClone.
#include "platform/dialog/DialogBase.h"

#include "dictionary/DictionarySeams.h"

class QCheckBox;
class QLabel;
class QPushButton;
class clsDD_Dsp;

class frmClone : public DialogBase
{
    Q_OBJECT

public:
    explicit frmClone(QWidget* parent = nullptr);

    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    ConnectionPtr TargetConnection() const { return m_target; }
    void SetTargetConnection(const ConnectionPtr& connection) { m_target = connection; }
    ConnectionPtr SourceConnection() const { return m_source; }
    void SetSourceConnection(const ConnectionPtr& connection) { m_source = connection; }
    QString SourceSqlRecordId() const { return m_sourceSqlId; }
    void SetSourceSqlRecordId(const QString& id) { m_sourceSqlId = id; }
    QString TargetSqlRecordId() const { return m_targetSqlId; }
    void SetTargetSqlRecordId(const QString& id) { m_targetSqlId = id; }
    bool DeepClone() const;
    void SetDeepClone(bool deep);
    // Whether the references and attachments boxes are offered (the main window: certifications).
    void ShowCertificationOptions(bool show);

    void Setup();
    bool DoClone();
    QString MakeNewLogicalRecordSqlId(const QString& sqlId, const QString& agency,
                                      const Variant& timestamp = Variant()) const;

    QCheckBox* DeepCloneBox() const { return m_chkDeepClone; }
    QCheckBox* ReferencesBox() const { return m_chkReferences; }
    QCheckBox* AttachmentsBox() const { return m_chkAttachments; }
    QPushButton* YesButton() const { return m_cmdOK; }
    QPushButton* NoButton() const { return m_cmdCancel; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void Close(bool canceled);
    // Places the question and the buttons beside the option boxes as the font sizes them.
    void Arrange();

    QCheckBox* m_chkDeepClone = nullptr;
    QCheckBox* m_chkReferences = nullptr;
    QCheckBox* m_chkAttachments = nullptr;
    QLabel* m_lblClone = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    clsDD_Dsp* m_dd = nullptr;
    QString m_logicalRecordName;
    ConnectionPtr m_source;
    ConnectionPtr m_target;
    QString m_sourceSqlId;
    QString m_targetSqlId;
};
