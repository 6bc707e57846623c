#pragma once
// The modal dialog of one row in a record editor, with OK and Cancel. It validates the row on OK
// and refuses a row whose identity another stored row of its logical record already has; it
// writes nothing itself: the opener stores the row after OK.
#include "platform/dialog/DialogBase.h"
#include <functional>

#include "editors/ui/ctlRecordEditor.h"

class frmRecordEditor : public DialogBase
{
    Q_OBJECT

public:
    explicit frmRecordEditor(QWidget* parent = nullptr);

    ctlRecordEditor* Editor() const { return m_editor; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

    // Properties passed on to the control.
    void SetDD_Dsp(clsDD_Dsp* dd) { m_editor->SetDD_Dsp(dd); }
    clsDD_Dsp* DD_Dsp() const { return m_editor->DD_Dsp(); }
    void SetAccessRights(const clsAccessRights* r) { m_editor->SetAccessRights(r); }
    void SetActionMgr(clsActionMgr* m) { m_editor->SetActionMgr(m); }
    void SetSupportNulls(bool v) { m_editor->SetSupportNulls(v); }
    void SetSupportHiding(bool v) { m_editor->SetSupportHiding(v); }
    void SetSupportClassification(bool v) { m_editor->SetSupportClassification(v); }
    bool SupportClassification() const { return m_editor->SupportClassification(); }
    void SetSupportDisabling(bool v) { m_editor->SetSupportDisabling(v); }
    void SetSupportBolding(bool v) { m_editor->SetSupportBolding(v); }
    void SetAllowTopSecret(bool v) { m_editor->SetAllowTopSecret(v); }
    void SetEntity(const QString& e) { m_editor->SetEntity(e); }
    QString Entity() const { return m_editor->Entity(); }
    void SetItemList(const RecordsetPtr& rs) { m_editor->SetItemList(rs); }
    void SetDataRecord(const RecordsetPtr& rs) { m_editor->SetDataRecord(rs); }
    RecordsetPtr DataRecord() const { return m_editor->DataRecord(); }
    void SetSuppFieldData(const RecordsetPtr& rs) { m_editor->SetSuppFieldData(rs); }
    RecordsetPtr SuppFieldData() const { return m_editor->SuppFieldData(); }
    void SetLogicalRecordName(const QString& v) { m_editor->SetLogicalRecordName(v); }
    void SetLogicalRecordSqlKey(const QString& v) { m_editor->SetLogicalRecordSqlKey(v); }
    void SetSqlKey(const QString& v) { m_editor->SetSqlKey(v); }
    void SetDataRecordTableName(const QString& v) { m_editor->SetDataRecordTableName(v); }
    bool RecordChanged() { return m_editor->RecordChanged(); }
    bool ClassificationChanged() const { return m_editor->ClassificationChanged(); }
    bool ReadOnly() const { return m_editor->ReadOnly(); }
    void SetReadOnly(bool v) { m_editor->SetReadOnly(v); }

    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title) { setWindowTitle(title); }
    QString OKButtonCaption() const;
    void SetOKButtonCaption(const QString& caption);

    // Sizes the dialog, shows the row; the opener then shows the dialog modally, with the focus in
    // the row's first value that may be edited.
    void Setup();
    // A further check of the row on OK, from the opener that will store it: False with the message
    // keeps the dialog open.
    void SetRecordCheck(std::function<bool(QString& message)> check) { m_recordCheck = std::move(check); }

    void OK();
    void Cancel();

signals:
    void BeforeShowRecord(const QString& Entity, const RecordsetPtr& DataRecord, const RecordsetPtr& ItemList);
    void BeforeControlShow(const QString& Entity, QWidget* DataControl, const RecordsetPtr& DataRecord,
                           const RecordsetPtr& ItemList);
    void DataItemChanged(const RecordsetPtr& ItemList, const Variant& OldValue, Variant& NewValue,
                         const Variant& OldValue2, Variant& NewValue2);
    void EntityHighestClassificationChanged(const QString& letter);
    void DbPickListModified(const QString& Entity, const RecordsetPtr& ModifiedRecord, const RecordsetPtr& ItemList);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Each time it opens the dialog widens, as far as the screen's free area allows, until every
    // value shows whole beside its label (a long label, a timestamp, a large screen font).
    void showEvent(QShowEvent* event) override;
    void reject() override { Cancel(); }

private:
    bool ValidateRecord();
    // True (after saying so) when another user or program stored the record since it was shown.
    bool ChangedElsewhere();
    bool IsUniqueRecord(QString& message);
    std::function<bool(QString& message)> m_recordCheck;
    int Px(int twips) const;
    int Tw(int px) const;

    ctlRecordEditor* m_editor = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
