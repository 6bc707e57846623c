#pragma once
// The list of compliance checks of one record type (its chosen categories, its filter): the user
// runs them and sees each check's outcome in its row, adds, edits, deletes checks and views a
// check's SQL. The test-case runner shows it without waiting, calls DoCompliance and reads
// ResultsSummary.
#include "platform/dialog/DialogBase.h"
#include <QStringList>

#include "compliance/ComplianceRun.h"
#include "dictionary/DictionarySeams.h"

class FlexGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class clsAccessRights;
class clsDD_Dsp;

class frmComplianceAdvanced : public DialogBase
{
    Q_OBJECT

public:
    explicit frmComplianceAdvanced(QWidget* parent = nullptr);

    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    const clsAccessRights* AccessRights() const { return m_rights; }
    void SetAccessRights(const clsAccessRights* r) { m_rights = r; }
    QString AgencyCode() const { return m_agencyCode; }
    void SetAgencyCode(const QString& v) { m_agencyCode = v; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& v) { m_logicalRecordName = v; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& v) { m_logicalRecordSqlKey = v; }
    // The categories listed, by name; none lists every category.
    QStringList Categories() const { return m_categories; }
    void SetCategories(const QStringList& v) { m_categories = v; }
    QString ComplianceChecksFilter() const { return m_filter; }
    void SetComplianceChecksFilter(const QString& v) { m_filter = v; }

    // The summary of the last completed run; empty while none completed or after a cancel.
    QString ResultsSummary() const { return m_summary; }

    void Setup();
    // Runs every listed check in Order on the record.
    void DoCompliance();

    // The buttons' work.
    void AddCheck() { EditCheck(0); }
    void EditCurrentCheck();
    void DeleteCurrentCheck();
    void ViewSql();
    void ViewResults();
    void CloseDialog();
    void FindText(const QString& text, bool fromTop);

    FlexGrid* grdChecks() const { return m_grid; }
    QPushButton* cmdAdd() const { return m_add; }
    QPushButton* cmdEdit() const { return m_edit; }
    QPushButton* cmdDelete() const { return m_delete; }
    QPushButton* cmdViewSql() const { return m_viewSql; }
    QPushButton* cmdViewResults() const { return m_viewResults; }
    QPushButton* cmdRun() const { return m_run; }
    QPushButton* cmdClose() const { return m_close; }
    QCheckBox* chkWordWrap() const { return m_wordWrap; }
    QLineEdit* txtFind() const { return m_find; }
    // The status cell of a check's row, found by its name.
    QString StatusOf(const QString& checkName) const;

protected:
    void reject() override { CloseDialog(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The listed checks as a run of this record.
    compliance::RunRequest Request() const;
    void LoadChecks();
    void FillGrid();
    // The checks read and listed again, fitted as the Word wrap box says.
    void ReloadChecks();
    // The size and the Word wrap box into the settings file.
    void SaveSettings();
    // False when the editor was cancelled.
    bool EditCheck(qint32 complianceCheckID);
    void UpdateButtons();
    void ApplyWordWrap();
    int CheckIDColumn() const;
    int ColumnOf(const QString& name) const;
    qint32 CurrentCheckID() const;
    bool IsCheckRow(int row) const;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    const clsAccessRights* m_rights = nullptr;
    QString m_agencyCode;
    QString m_logicalRecordName;
    QString m_logicalRecordSqlKey;
    QStringList m_categories;
    QString m_filter;
    QString m_summary;
    RecordsetPtr m_checks;

    FlexGrid* m_grid;
    QLineEdit* m_find;
    QCheckBox* m_wordWrap;
    QPushButton* m_findFirst;
    QPushButton* m_findNext;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_viewSql;
    QPushButton* m_viewResults;
    QPushButton* m_run;
    QPushButton* m_close;
};
