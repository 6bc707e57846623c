#pragma once
// Several rows of one entity under one parent row: the shown row in a record editor, every row in
// a grid below, Add, Delete and OK. Each changed, valid row is written with its field
// classifications when the user leaves it; new rows are inserted at once. Esc and the title-bar
// close leave as OK does but give up the shown row's unsaved edits, and a row added and never
// left goes again.
#include "platform/dialog/DialogBase.h"

#include "editors/ui/ctlRecordEditor.h"

class FlexGrid;

class frmMultiRecordEditor : public DialogBase
{
    Q_OBJECT

public:
    explicit frmMultiRecordEditor(QWidget* parent = nullptr);

    ctlRecordEditor* Editor() const { return m_editor; }
    FlexGrid* Grid() const { return m_grid; }
    QPushButton* AddButton() const { return m_cmdAdd; }
    QPushButton* DeleteButton() const { return m_cmdDelete; }
    QPushButton* OKButton() const { return m_cmdOK; }

    void SetDD_Dsp(clsDD_Dsp* dd) { m_editor->SetDD_Dsp(dd); }
    void SetAccessRights(const clsAccessRights* r) { m_editor->SetAccessRights(r); }
    void SetEntity(const QString& e) { m_editor->SetEntity(e); }
    QString Entity() const { return m_editor->Entity(); }
    void SetSupportClassification(bool v) { m_editor->SetSupportClassification(v); }
    void SetAllowTopSecret(bool v) { m_editor->SetAllowTopSecret(v); }
    void SetDataRecords(const RecordsetPtr& rs) { m_editor->SetDataRecord(rs); }
    RecordsetPtr DataRecords() const { return m_editor->DataRecord(); }
    void SetLogicalRecordName(const QString& v) { m_editor->SetLogicalRecordName(v); }
    void SetLogicalRecordSqlKey(const QString& v) { m_editor->SetLogicalRecordSqlKey(v); }
    QString ForeignSqlKey() const { return m_foreignSqlKey; }
    void SetForeignSqlKey(const QString& v) { m_foreignSqlKey = v; }
    QString ColumnHeadings() const { return m_columnHeadings; }
    void SetColumnHeadings(const QString& v) { m_columnHeadings = v; }
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& v) { setWindowTitle(v); }
    bool DataChanged() const { return m_dataChanged; }
    bool ClassificationChanged() const { return m_classificationChanged; }

    // Shows every row; shown, the dialog has the focus in the first value of the row shown that
    // may be edited.
    void Setup();
    void Add() { AddRecord(false); }
    void Delete();
    void OK();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Esc and the title-bar close: what was stored stays, the shown row's edits are given up.
    void reject() override;

private:
    bool StoreCurrentRecord(bool quiet);
    void ShowSelectedRecord();
    void AddRecord(bool quiet);
    void UpdateButtons();
    bool IsDataRow(int row) const;
    void SelectRow(int row);
    void ShowRowOf(int gridRow);
    void FillGridRow(int gridRow);
    bool DeleteShownRow();
    int Px(int twips) const;

    ctlRecordEditor* m_editor = nullptr;
    FlexGrid* m_grid = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdOK = nullptr;
    bool m_dataChanged = false;
    bool m_classificationChanged = false;
    bool m_selectingRow = false;
    // What reached the database and stays there, whatever Esc gives up.
    bool m_written = false;
    // The SqlKey of the row added and shown since, never left nor stored by the user; empty
    // once the user moved off it.
    QString m_newRowKey;
    QString m_foreignSqlKey;
    QString m_columnHeadings;
};
