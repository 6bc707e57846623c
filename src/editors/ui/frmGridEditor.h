/*
 * Lets an opener configure, show and read back one ctlGridEditor as a dialog. Nearly all
 * properties are plain pass-throughs, so their state lives in the control; the window itself adds
 * the pick mode, the caption and the layout. The opener sets the dictionary and other inputs, then
 * SetConfigName, then calls Setup and shows the window. Results are read from the same object
 * afterwards.
 */
#pragma once
// The grid editor in a modal window of its own. The control stores every row itself, so the
// window has nothing to commit ("&Close"); in pick mode ("&OK", "&Cancel") a double-click on a row
// chooses it and the opener reads SelectedSqlKey. The window size is kept per caption.
#include "platform/dialog/DialogBase.h"

#include "editors/ui/ctlGridEditor.h"

class QPushButton;

// The control and the buttons are children of the dialog, made in the constructor and never
// replaced. That is why the pass-throughs use m_editor without a null check, and why pointers
// handed out here end with the dialog.
class frmGridEditor : public DialogBase
{
    Q_OBJECT

public:
    explicit frmGridEditor(QWidget* parent = nullptr);

    // Calling SetReadOnly on the control directly skips Arrange, so its height stays wrong for the
    // buttons until the next resize; use the dialog's own setter for that.
    ctlGridEditor* Editor() const { return m_editor; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

    bool ShowCancelButton() const { return m_showCancelButton; }
    // Switches the whole pick mode, not just the button: a double-click then chooses, the first
    // button reads "&OK" instead of "&Close", and OK insists on a stored row.
    void SetShowCancelButton(bool v);
    QString Title() const { return windowTitle(); }
    // The caption is also the key of the kept window size. Changing it between Setup and closing
    // restores from one section and saves to another.
    void SetTitle(const QString& title) { setWindowTitle(title); }
    // Configures the control from the grid-editor pick list of that name, then pick mode and the
    // caption from the same row.
    void SetConfigName(const QString& name);
    QString ConfigName() const { return m_editor->ConfigName(); }

    // Passed on to the control.
    void SetDD_Dsp(clsDD_Dsp* dd) { m_editor->SetDD_Dsp(dd); }
    void SetConnection(const ConnectionPtr& c) { m_editor->SetConnection(c); }
    void SetAccessRights(const clsAccessRights* r) { m_editor->SetAccessRights(r); }
    void SetActionMgr(clsActionMgr* m) { m_editor->SetActionMgr(m); }
    void SetEntity(const QString& e) { m_editor->SetEntity(e); }
    void SetListViewName(const QString& v) { m_editor->SetListViewName(v); }
    void SetFilter(const QString& v) { m_editor->SetFilter(v); }
    void SetFilterFields(const QString& v) { m_editor->SetFilterFields(v); }
    void SetDistinct(bool v) { m_editor->SetDistinct(v); }
    void SetOrdinalField(const QString& v) { m_editor->SetOrdinalField(v); }
    void SetMinimumRows(int v) { m_editor->SetMinimumRows(v); }
    // Not a mere pass-through: the control's height depends on this setting, so the layout is
    // redone.
    void SetReadOnly(bool v);
    bool ReadOnly() const { return m_editor->ReadOnly(); }
    void SetAllowAdd(bool v) { m_editor->SetAllowAdd(v); }
    void SetAllowModify(bool v) { m_editor->SetAllowModify(v); }
    void SetAllowDelete(bool v) { m_editor->SetAllowDelete(v); }
    void SetAllowTopSecret(bool v) { m_editor->SetAllowTopSecret(v); }
    void SetSupportClassification(bool v) { m_editor->SetSupportClassification(v); }
    // The constructor turns small buttons on; an opener that wants the others must pass false.
    void SetSmallButtons(bool v);
    void SetSelectedSqlKey(const QString& key) { m_editor->SetSelectedSqlKey(key); }
    // Answered by the control, so read it after the window closes but before the dialog object is
    // destroyed.
    QString SelectedSqlKey() const { return m_editor->SelectedSqlKey(); }
    void ClearSelectionBookmarks() { m_editor->ClearSelectionBookmarks(); }
    int RecordCount() const { return m_editor->RecordCount(); }
    bool RecordChanged() const { return m_editor->RecordChanged(); }
    QString DataRecordTableName() const { return m_editor->DataRecordTableName(); }
    QString LogicalRecordName() const { return m_editor->LogicalRecordName(); }
    void SetMemoryMode(bool v) { m_editor->SetMemoryMode(v); }
    bool MemoryMode() const { return m_editor->MemoryMode(); }
    bool SmallButtons() const { return m_editor->SmallButtons(); }
    void SetButtonsRight(bool v) { m_editor->SetButtonsRight(v); }
    bool ButtonsRight() const { return m_editor->ButtonsRight(); }
    QString OrdinalField() const { return m_editor->OrdinalField(); }
    int MinimumRows() const { return m_editor->MinimumRows(); }
    clsDD_Dsp* DD_Dsp() const { return m_editor->DD_Dsp(); }
    ConnectionPtr Connection() const { return m_editor->Connection(); }
    const clsAccessRights* AccessRights() const { return m_editor->AccessRights(); }
    clsActionMgr* ActionMgr() const { return m_editor->ActionMgr(); }
    // Also the shared dictionary's setting, which outlives the window.
    void SetSupportNulls(bool v) { m_editor->SetSupportNulls(v); }
    bool SupportNulls() const { return m_editor->SupportNulls(); }
    void SetSupportHiding(bool v) { m_editor->SetSupportHiding(v); }
    bool SupportHiding() const { return m_editor->SupportHiding(); }
    bool SupportClassification() const { return m_editor->SupportClassification(); }
    void SetSupportDisabling(bool v) { m_editor->SetSupportDisabling(v); }
    bool SupportDisabling() const { return m_editor->SupportDisabling(); }
    void SetSupportBolding(bool v) { m_editor->SetSupportBolding(v); }
    bool SupportBolding() const { return m_editor->SupportBolding(); }
    bool AllowTopSecret() const { return m_editor->AllowTopSecret(); }
    QString Entity() const { return m_editor->Entity(); }
    void SetItemList(const RecordsetPtr& rs) { m_editor->SetItemList(rs); }
    RecordsetPtr ItemList() const { return m_editor->ItemList(); }
    QString FilterFields() const { return m_editor->FilterFields(); }
    QString Filter() const { return m_editor->Filter(); }
    bool Distinct() const { return m_editor->Distinct(); }
    void SetDataRecord(const RecordsetPtr& rs) { m_editor->SetDataRecord(rs); }
    RecordsetPtr DataRecord() const { return m_editor->DataRecord(); }
    void SetSuppFieldData(const RecordsetPtr& rs) { m_editor->SetSuppFieldData(rs); }
    bool ClassificationChanged() { return m_editor->ClassificationChanged(); }
    int EntityHighestClassificationIndex() const { return m_editor->EntityHighestClassificationIndex(); }
    QString EntityHighestClassification() const { return m_editor->EntityHighestClassification(); }
    QString LanguageCode() const { return m_editor->LanguageCode(); }
    void SetLanguageCode(const QString& code) { m_editor->SetLanguageCode(code); }
    int GridRow() const { return m_editor->GridRow(); }
    void SetGridRow(int row) { m_editor->SetGridRow(row); }
    QString SelText() const { return m_editor->SelText(); }
    void SetSelText(const QString& v) { m_editor->SetSelText(v); }
    bool AllowAdd() const { return m_editor->AllowAdd(); }
    bool AllowModify() const { return m_editor->AllowModify(); }
    bool AllowDelete() const { return m_editor->AllowDelete(); }
    void SetWordWrap(bool v) { m_editor->SetWordWrap(v); }
    bool WordWrap() const { return m_editor->WordWrap(); }
    void SetShowWordWrap(bool v) { m_editor->SetShowWordWrap(v); }
    bool ShowWordWrap() const { return m_editor->ShowWordWrap(); }
    // On from the constructor, like the finder, while the control's own title is off.
    void SetShowRecordCount(bool v) { m_editor->SetShowRecordCount(v); }
    bool ShowRecordCount() const { return m_editor->ShowRecordCount(); }
    void SetDisplayFields(const QString& v) { m_editor->SetDisplayFields(v); }
    QString DisplayFields() const { return m_editor->DisplayFields(); }
    void Clear() { m_editor->Clear(); }
    void Browse(const QString& field) { m_editor->Browse(field); }
    // Closing does this by itself, for Cancel as well as OK, so an opener needs it only while the
    // window stays open.
    void SimulateLostFocus() { m_editor->SimulateLostFocus(); }

    // Restores the kept size (or fits the height to the rows) and lists the rows; the opener
    // then shows the window modally.
    void Setup();
    // May return with the window still open: in pick mode nothing closes while PickedRowStored is
    // false. The button and a double-click both come through here.
    void OK();
    // Gives up the pick, not the edits: nothing here undoes rows the control has already stored.
    void Cancel();

    // "GridEditor_" and the caption without square brackets.
    static QString WindowSizeSection(const QString& caption);

signals:
    // Re-emitted straight from the control. The reference carries the receiver's answer back to
    // it, so a receiver must be connected directly and set changed before it returns.
    void RowModified(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    void RowAdded(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    // Carries no changed flag, so a receiver is told of the deletion but has no answer to give.
    void RowDeleted(const RecordsetPtr& record);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Qt sends Esc here. Going through Cancel keeps the size and sets the canceled flag, which the
    // plain QDialog::reject would skip.
    void reject() override { Cancel(); }

private:
    // Can be repeated at will, as it works only from the current size and modes, but it needs all
    // three children to exist.
    void Arrange();
    // Differs from QWidget::close() only by its capital letter; this one also saves the size and
    // sets the dialog's result.
    void Close(bool canceled);

    ctlGridEditor* m_editor = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    // False at first, so a new window has a lone "&Close" and leaves double-clicks to the control.
    bool m_showCancelButton = false;
};
