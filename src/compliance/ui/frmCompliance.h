#pragma once
// The "Compliance" dialog: the user runs the checks of one record type on one record. It offers
// the categories that have checks for the record type, puts the mandatory ones among the
// categories to check (they cannot be taken out), runs the chosen categories' checks in their
// Order and shows the findings per severity. The findings stay in ComplianceResult for the caller.
// Openers set the properties, call Setup, show it modally and read Canceled.
#include "platform/dialog/DialogBase.h"

#include "dictionary/DictionarySeams.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class clsAccessRights;
class clsDD_Dsp;

class frmCompliance : public DialogBase
{
    Q_OBJECT

public:
    explicit frmCompliance(QWidget* parent = nullptr);

    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    // The user's rights, for the checks list and its editor; Setup takes whether the user is a
    // certifier from the dictionary's rights when none are given.
    const clsAccessRights* AccessRights() const { return m_rights; }
    void SetAccessRights(const clsAccessRights* r) { m_rights = r; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& v) { m_logicalRecordName = v; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& v) { m_logicalRecordSqlKey = v; }
    QString AgencyCode() const { return m_agencyCode; }
    void SetAgencyCode(const QString& v) { m_agencyCode = v; }
    QString ComplianceChecksFilter() const { return m_filter; }
    void SetComplianceChecksFilter(const QString& v) { m_filter = v; }
    bool PrintMode() const { return m_printMode; }
    void SetPrintMode(bool v) { m_printMode = v; }

    // True after Close (or Cancel); False after View Results or Print; the checks list's answer
    // when the user went on to it.

    // Fills the category lists, the chosen list with the mandatory categories.
    void Setup();

    // The chosen names, top to bottom, as SQL literals joined by ",".
    QString SelectedCategoriesSql() const;
    bool IsMandatoryCategory(const QString& category) const;

    // The buttons' work.
    void Select();
    void Unselect();
    void SelectAll();
    void UnselectAll();
    void RunOrLeave();
    void CloseDialog();
    void Advanced();
    void MandatoryCategories();

    QListWidget* grdAvailableCategories() const { return m_available; }
    QListWidget* grdSelectedCategories() const { return m_selected; }
    QPushButton* cmdApply() const { return m_apply; }
    QPushButton* cmdClose() const { return m_close; }
    QPushButton* cmdAdvanced() const { return m_advanced; }
    QPushButton* cmdMandatory() const { return m_mandatory; }
    QPushButton* cmdSelect() const { return m_select; }
    QPushButton* cmdUnselect() const { return m_unselect; }
    QPushButton* cmdSelectAll() const { return m_selectAll; }
    QPushButton* cmdUnselectAll() const { return m_unselectAll; }
    QLabel* lblResults() const { return m_results; }
    QLabel* lblChecksAvailable() const { return m_checksAvailable; }
    QLabel* lblChecksSelected() const { return m_checksSelected; }

protected:
    void reject() override { CloseDialog(); }

private:
    bool IsCertifier() const;
    void Run();
    void Move(QListWidget* from, QListWidget* to, QListWidgetItem* item);
    void AfterMove();
    void RefreshTotals();
    void UpdateUnselect();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    const clsAccessRights* m_rights = nullptr;
    QString m_logicalRecordName;
    QString m_logicalRecordSqlKey;
    QString m_agencyCode;
    QString m_filter;
    bool m_printMode = false;
    QStringList m_mandatoryNames;

    QListWidget* m_available;
    QListWidget* m_selected;
    QLabel* m_results;
    QLabel* m_checksAvailable;
    QLabel* m_checksSelected;
    QPushButton* m_advanced;
    QPushButton* m_mandatory;
    QPushButton* m_apply;
    QPushButton* m_close;
    QPushButton* m_select;
    QPushButton* m_unselect;
    QPushButton* m_selectAll;
    QPushButton* m_unselectAll;
};
