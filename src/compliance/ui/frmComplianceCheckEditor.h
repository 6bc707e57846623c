#pragma once
// The "Compliance Check Editor": one compliance check is written, translated between pseudo code
// and its two condition texts, tried out on a record (Test), viewed as SQL, printed, approved and
// stored with the standard curves its texts name. An approved check is read-only for a user who
// is not a certifier. Openers set the properties, call Setup, show it modally and read Canceled
// and ComplianceCheckSqlKey.
#include "platform/dialog/DialogBase.h"
#include <QList>
#include <functional>
#include <memory>

#include "dictionary/DictionarySeams.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class StdUnits2;
class clsAccessRights;
class ctlGridEditorPickList;
class ctlTreeItemSelector;
class qv7dcGenericDBPickList;
class qv7dcPickList;
class clsComplianceCheck;
class clsDD_Dsp;

class frmComplianceCheckEditor : public DialogBase
{
    Q_OBJECT

public:
    explicit frmComplianceCheckEditor(QWidget* parent = nullptr);
    ~frmComplianceCheckEditor() override;

    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    const clsAccessRights* AccessRights() const { return m_rights; }
    void SetAccessRights(const clsAccessRights* r) { m_rights = r; }
    // "ComplianceCheckID = " + id; empty for a new check, set when the new check is first stored.
    QString ComplianceCheckSqlKey() const { return m_checkKey; }
    void SetComplianceCheckSqlKey(const QString& v) { m_checkKey = v; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& v) { m_logicalRecordName = v; }
    // The record Test runs the check on; without it Test is disabled.
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& v) { m_logicalRecordSqlKey = v; }
    QString AgencyCode() const { return m_agencyCode; }
    void SetAgencyCode(const QString& v) { m_agencyCode = v; }

    // Loads the check named by the properties into the form.
    void Setup();
    // Converts the stored pseudo code of every check the user may change; the number updated,
    // -1 on failure (after its message).
    qint32 BatchPseudoCodeToCode();

    // A new evaluator for the editor (loaded from the stored row when there is one).
    std::unique_ptr<clsComplianceCheck> NewComplianceCheck();
    // True when the check was stored or nothing needed storing.
    bool SaveComplianceCheck();
    bool Locked() const { return m_locked; }

    // The buttons' work.
    void OK();
    void Cancel();
    void TestCheck();
    void ViewSql();
    void PrintCheckDefinition();
    void PseudoCodeToTest();
    void TestToPseudoCode();
    void EditStdCurve();
    // Inserts the helper's current selection: tab 0..7, mask of the boxes (1 pseudo code,
    // 2 qualifying conditions, 4 tests, 8 message).
    void AddHelperText(int tab, int mask);

    // The standard-curve dialog, installed by the program: (parent, curve id or 0 for a new
    // curve) -> the curve's id, or -1 when the user cancelled.
    using StdCurveEditor = std::function<qint32(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd,
                                                const clsAccessRights* rights, qint32 curveID)>;
    static void SetStdCurveEditor(StdCurveEditor editor);
    static bool HasStdCurveEditor();

    // Controls, for the tests that drive the dialog.
    QLineEdit* gtbName() const { return m_name; }
    qv7dcGenericDBPickList* gdbplCategory() const { return m_category; }
    QComboBox* gplOrder() const { return m_order; }
    QComboBox* gplEntityName() const { return m_entity; }
    QLabel* lblTableName() const { return m_tableName; }
    QComboBox* gplSeverity() const { return m_severity; }
    QPlainTextEdit* rtbPseudoCode() const { return m_pseudoCode; }
    QPlainTextEdit* rtbQualify() const { return m_qualify; }
    QPlainTextEdit* rtbTest() const { return m_test; }
    QPlainTextEdit* rtbMsg() const { return m_msg; }
    QPlainTextEdit* rtbNotes() const { return m_notes; }
    QCheckBox* chkApproved() const { return m_approved; }
    QTabWidget* tabHelper() const { return m_tabs; }
    QComboBox* gplOperators() const { return m_operators; }
    QComboBox* gplFunctions() const { return m_functions; }
    ctlTreeItemSelector* TreeItemSelector() const { return m_fieldSelector; }
    QLabel* lblFieldInfo() const { return m_fieldInfo; }
    QComboBox* gplNumericKind() const { return m_numericKind; }
    StdUnits2* sutNumeric() const { return m_numeric; }
    QComboBox* gplPickListKind() const { return m_pickListKind; }
    qv7dcPickList* gplPickList() const { return m_pickList; }
    StdUnits2* sutTimestamp() const { return m_lastModified; }
    ctlGridEditorPickList* geplSnippet() const { return m_snippets; }
    ctlGridEditorPickList* geplStdCurves() const { return m_stdCurves; }
    ctlGridEditorPickList* geplOtherComplianceChecks() const { return m_otherChecks; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }
    QPushButton* cmdTest() const { return m_testButton; }
    QPushButton* cmdViewSql() const { return m_viewSql; }
    QPushButton* cmdPrint() const { return m_print; }
    QPushButton* cmdPseudoCodeToTest() const { return m_toTest; }
    QPushButton* cmdTestToPseudoCode() const { return m_toPseudo; }

    // Heights of the five panes of the texts, top to bottom.
    QList<int> PaneHeights() const;

protected:
    void reject() override { Cancel(); }
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildHelper();
    void FillEntities();
    void FillLists();
    void ShowTableOfEntity();
    // The database facts of the field picked on the Fields tab.
    void ShowFieldInfo();
    // The Numerics tab's number takes the units configuration its kind names.
    void SetupNumericUnits();
    void SaveEditorLayout();
    void RestoreEditorLayout();
    bool IsCertifier() const;
    qint32 CheckID() const;
    // The dialog's texts into an evaluator, trimmed as the save writes them.
    void FillCheck(clsComplianceCheck& check) const;
    QString MessageText() const;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    const clsAccessRights* m_rights = nullptr;
    QString m_checkKey;
    QString m_logicalRecordName;
    QString m_logicalRecordSqlKey;
    QString m_agencyCode;
    bool m_locked = false;
    // The texts as loaded and the pseudo code they translate to: a pseudo code still standing as
    // built from them is built again from the texts stored.
    QString m_loadedQualify, m_loadedTest, m_builtPseudoCode;

    QLineEdit* m_name;
    qv7dcGenericDBPickList* m_category;
    QComboBox* m_order;
    QComboBox* m_entity;
    QLabel* m_tableName;
    QComboBox* m_severity;
    QPlainTextEdit* m_pseudoCode;
    QPlainTextEdit* m_qualify;
    QPlainTextEdit* m_test;
    QPlainTextEdit* m_msg;
    QPlainTextEdit* m_notes;
    QCheckBox* m_approved;
    StdUnits2* m_lastModified;
    QTabWidget* m_tabs;
    ctlTreeItemSelector* m_fieldSelector;
    QLabel* m_fieldInfo;
    QComboBox* m_operators;
    QComboBox* m_functions;
    QComboBox* m_numericKind;
    StdUnits2* m_numeric;
    QComboBox* m_pickListKind;
    qv7dcPickList* m_pickList;
    ctlGridEditorPickList* m_snippets;
    ctlGridEditorPickList* m_stdCurves;
    QPushButton* m_editStdCurve;
    ctlGridEditorPickList* m_otherChecks;
    QList<QPushButton*> m_addHere;
    QList<QPushButton*> m_clearHere;
    QPushButton* m_addToAll;
    QPushButton* m_toTest;
    QPushButton* m_toPseudo;
    QPushButton* m_viewSql;
    QPushButton* m_testButton;
    QPushButton* m_print;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    class QSplitter* m_splitter;
    // The stored heights of the four upper panes, applied once the splitter has its height.
    QList<int> m_storedPanes;
};
