#pragma once
// The grid editor in a modal window of its own. The control stores every row itself, so the
// window has nothing to commit ("&Close"); in pick mode ("&OK", "&Cancel") a double-click on a row
// chooses it and the opener reads SelectedSqlKey. The window size is kept per caption.
#include <QDialog>

#include "editors/ui/ctlGridEditor.h"

class QPushButton;

class frmGridEditor : public QDialog
{
    Q_OBJECT

public:
    explicit frmGridEditor(QWidget* parent = nullptr);

    ctlGridEditor* Editor() const { return m_editor; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

    bool Canceled() const { return m_canceled; }
    bool ShowCancelButton() const { return m_showCancelButton; }
    void SetShowCancelButton(bool v);
    QString Title() const { return windowTitle(); }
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
    void SetReadOnly(bool v);
    bool ReadOnly() const { return m_editor->ReadOnly(); }
    void SetAllowAdd(bool v) { m_editor->SetAllowAdd(v); }
    void SetAllowModify(bool v) { m_editor->SetAllowModify(v); }
    void SetAllowDelete(bool v) { m_editor->SetAllowDelete(v); }
    void SetAllowTopSecret(bool v) { m_editor->SetAllowTopSecret(v); }
    void SetSupportClassification(bool v) { m_editor->SetSupportClassification(v); }
    void SetSmallButtons(bool v);
    void SetSelectedSqlKey(const QString& key) { m_editor->SetSelectedSqlKey(key); }
    QString SelectedSqlKey() const { return m_editor->SelectedSqlKey(); }
    void ClearSelectionBookmarks() { m_editor->ClearSelectionBookmarks(); }
    int RecordCount() const { return m_editor->RecordCount(); }
    bool RecordChanged() const { return m_editor->RecordChanged(); }
    QString DataRecordTableName() const { return m_editor->DataRecordTableName(); }
    QString LogicalRecordName() const { return m_editor->LogicalRecordName(); }

    // Restores the kept size (or fits the height to the rows) and lists the rows; the opener
    // then shows the window modally.
    void Setup();
    void OK();
    void Cancel();

    // "GridEditor_" and the caption without square brackets.
    static QString WindowSizeSection(const QString& caption);

signals:
    void RowModified(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    void RowAdded(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    void RowDeleted(const RecordsetPtr& record);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override { Cancel(); }

private:
    void Arrange();
    void Close(bool canceled);

    ctlGridEditor* m_editor = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    bool m_canceled = false;
    bool m_showCancelButton = false;
};
