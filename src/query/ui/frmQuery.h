#pragma once
// The query window: a record type, a query built in the builder control, and the records it
// finds in the results grid, where rows are highlighted and handed on by their keys.
//
// Spread over files: frmQuery.cpp (window, tabs, name, record type, form protocol),
// frmQueryResults.cpp (running the query, the grid, highlighted rows), frmQueryOutput.cpp
// (export, print, comparison and replacement of what was found).
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/ManagedForm.h"

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QMdiSubWindow;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QueryResultsModel;
class clsAccessRights;
class clsAction;
class clsDD_Dsp;
class ctlQueryBuilder;
class qv7dcPickList;

class frmQuery : public QWidget, public ManagedForm
{
    Q_OBJECT

public:
    // The longest query name the window keeps; a longer one is cut to it.
    static constexpr int MaxQueryNameLength = 90;

    explicit frmQuery(QWidget* parent = nullptr);
    ~frmQuery() override;

    // Openers set these in this order, then Setup. The access rights come before the dictionary,
    // which fills the record-type list by the user's role.
    void SetConnection(const ConnectionPtr& connection);
    void SetAccessRights(clsAccessRights* rights) { m_accessRights = rights; }
    clsAccessRights* AccessRights() const { return m_accessRights; }
    void SetDD_Dsp(clsDD_Dsp* dd);
    void SetQueryName(const QString& name);
    void SetLogicalRecordName(const QString& name);
    // When the query runs next, the run alone reports a file read in part (one box, not two).
    bool LoadQueryFile(const QString& fileName, bool runFollows = false);
    void Setup();

    // Runs the query and shows the results tab.
    void DoQuery();
    // The builder's commands the openers start with: choose a query file, insert a condition.
    void DoLoad();
    void DoInsert();

    // True once the user typed a name, or a name not beginning with "Unnamed" was set.
    bool NameGivenByUser() const { return m_nameGivenByUser; }
    // The name, or with "2", "3", ... appended while another query window carries it.
    QString UniqueQueryName(const QString& name) const;
    // A name that says what the query finds, unless the user named the query.
    void DefaultQueryName();
    // The status-bar text of the shown tab, sent with "Status" when it changed.
    void UpdateStatusText();
    QString StatusText() const { return m_statusText; }
    bool AllowDeleteComplianceChecks() const { return m_allowDeleteComplianceChecks; }
    // Shows the results SELECT read-only, or why it cannot be written.
    void ViewSql();
    // Makes the first result cell at or after the start that contains the text current; returns
    // its row, or the current row (after a beep) when none does. The search does not wrap.
    int FindText(const QString& text, bool fromStart);
    // Scrolls the grid so that the cell is in view; a row beyond the last stands for the last.
    static void ReselectGridRow(QAbstractItemView* grid, int row, int column);
    // Re-runs the query on the results tab; highlighted records stay highlighted.
    void RefreshQuery();
    void HighlightAll();
    int HighlightedCount() const;
    // SqlKeys of the highlighted rows, from their stored key values.
    QStringList HighlightedSqlKeys() const;
    // SqlId of the current results row (the first highlighted one).
    QString LogicalRecordSqlId() const;
    // The top-table rows of the highlighted result rows, or of all of them: read-only, or
    // editable with readWrite. Nullptr, with the reason in error, when they cannot be read.
    RecordsetPtr SelectedLogicalRecords(bool readWrite = false, bool getAll = false, QString* error = nullptr);

    // The results as the grid shows them, for search, export and print. Rows count from 0 (the
    // header row is not one of them); ResultRowCount reads every row not read yet first.
    int ResultRowCount();
    int ResultColumnCount() const;
    QString ResultText(int row, int column) const;
    QString ResultHeader(int column) const;
    bool ResultColumnHidden(int column) const;
    // The field a column shows, the stored key of a row and whether the row is highlighted, for
    // the markings of what leaves the window.
    QString ResultFieldName(int column) const;
    QString ResultRowSqlKey(int row) const;
    bool ResultRowHighlighted(int row) const;

    // The results actions: owned and set on the results tab, released when it is left.
    void UpdateResultActions();
    void ReleaseResultActions();

    // Output of the results, started by the window's results actions (frmQueryOutput.cpp).
    void ExportGridToFile(const QString& fileName);
    void PrintGrid();
    void ExportHighlighted(const QString& fileName);
    void CompareHighlighted();
    void ReplaceHighlighted();

    ctlQueryBuilder* Builder() const { return m_builder; }
    QTableView* ResultsGrid() const { return m_grid; }
    QueryResultsModel* ResultsModel() const { return m_model; }
    QTabWidget* Tabs() const { return m_tabs; }
    qv7dcPickList* RecordTypeList() const { return m_recordType; }
    QLineEdit* NameBox() const { return m_name; }
    QLabel* RecordCountLabel() const { return m_recordCount; }
    QLabel* SelectCountLabel() const { return m_selectCount; }
    QCheckBox* OlderBox() const { return m_older; }
    QPushButton* LoadButton() const { return m_load; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* RunButton() const { return m_run; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* ViewSqlButton() const { return m_viewSql; }
    QPushButton* CloseButton() const { return m_close; }
    QLineEdit* FindBox() const { return m_find; }
    QPushButton* FindFirstButton() const { return m_findFirst; }
    QPushButton* FindNextButton() const { return m_findNext; }

    // ManagedForm
    QString FormName() const override { return QStringLiteral("frmQuery"); }
    WindowHandle Handle() const override { return WindowHandle(reinterpret_cast<quintptr>(this)); }
    QString Caption() const override { return windowTitle(); }
    QString LogicalRecordName() const override;
    QString LogicalRecordSqlKey() const override;
    QString QueryName() const override;
    void SetFormMgr(clsFormMgr* formMgr) override { m_formMgr = formMgr; }
    void SetActionMgr(clsActionMgr* actionMgr) override;
    void ActivateForm() override;
    void DeactivateForm() override;
    bool Validate() override { return true; }
    bool IsVisible() const override;
    void Show() override;
    void SetFocus() override;
    QObject* Window() const override;
    void Unload() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiSubWindow* SubWindow() const;
    void BuildChildren();
    void RecordTypeChanged();
    void TabChanged(int index);
    void ShowHighlightedCount();
    void RunQuery();
    void RememberHighlightedRows();
    QTableView* BuildResultsGrid(QWidget* parent);
    QList<int> HighlightedRows() const;
    void GridSelectionChanged();
    void SizeColumnsToContents();
    bool IsCurrentWindow() const;
    void OnActionInvoked(const clsAction& action);
    void OnActionStateChange(clsAction* action);
    void NameChanged();
    void SetCaption();
    void CloseWindow();
    // True when Esc may close the window: the query holds nothing unsaved, or the user said so.
    bool ConfirmEscape();
    void PrintClicked();
    void ClickAction(const QString& name);
    void BuildResultsTab(QWidget* results);
    void ShowTabControls(int index);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    clsFormMgr* m_formMgr = nullptr;
    QPointer<clsActionMgr> m_actions;   // the main window's, which may go first
    clsAccessRights* m_accessRights = nullptr;
    bool m_active = false;
    bool m_nameGivenByUser = false;
    bool m_inNameChange = false;
    bool m_allowDeleteComplianceChecks = false;
    QString m_statusText;
    int m_shownTab = 0;
    QString m_recordEditor;            // the Editor of the record type's entity
    QSet<QString> m_rememberedKeys;    // key identities of the rows highlighted before a re-run

    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_name = nullptr;
    qv7dcPickList* m_recordType = nullptr;
    QCheckBox* m_older = nullptr;
    ctlQueryBuilder* m_builder = nullptr;
    QTableView* m_grid = nullptr;
    QueryResultsModel* m_model = nullptr;
    QLabel* m_selectCount = nullptr;
    QLabel* m_recordCount = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_viewSql = nullptr;
    QLineEdit* m_find = nullptr;
    QPushButton* m_findFirst = nullptr;
    QPushButton* m_findNext = nullptr;
};
