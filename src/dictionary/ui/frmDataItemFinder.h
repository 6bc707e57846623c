#pragma once
// "Data Item Finder" / "Select Data Item": the entities of a logical record as an outline tree,
// each entity with its data items, with a text search over every column. In query mode it is a
// chooser that returns the chosen entity and field.
#include "platform/dialog/DialogBase.h"
#include <QString>

class FlexGrid;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QLabel;
class clsDD_Dsp;

class frmDataItemFinder : public DialogBase
{
    Q_OBJECT

public:
    explicit frmDataItemFinder(QWidget* parent = nullptr);

    QString RootEntity() const { return m_rootEntity; }
    void SetRootEntity(const QString& entity) { m_rootEntity = entity; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    QString SelectedEntity() const { return m_selectedEntity; }
    void SetSelectedEntity(const QString& entity) { m_selectedEntity = entity; }
    QString SelectedField() const { return m_selectedField; }
    void SetSelectedField(const QString& field) { m_selectedField = field; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    bool QueryMode() const { return m_queryMode; }
    void SetQueryMode(bool queryMode) { m_queryMode = queryMode; }

    // Builds the tree and applies the preselection.
    void Setup();

    // The parts a host or a test drives.
    FlexGrid* Grid() const { return m_grid; }
    QLineEdit* SearchBox() const { return m_txtFind; }
    QPushButton* FindFirstButton() const { return m_cmdFindFirst; }
    QPushButton* FindNextButton() const { return m_cmdFindNext; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* ExpandCollapseButton() const { return m_cmdExpandCollapse; }
    QCheckBox* ShowDescriptionsBox() const { return m_chkDescriptions; }
    QPlainTextEdit* DescriptionBox() const { return m_txtDescription; }
    bool IsDataRow(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Cancel's steps (the size kept), for Esc and the title-bar close as well.
    void reject() override;

private:
    void AddEntityTree();
    int AddEntityRow(const QString& entity, const QString& table, const QVariant& label, int parentRow);
    void AddEntityChildren(int entityRow, bool grey);
    void AddSpecialRow(const QString& kind, const QString& caption, int level);
    bool InScope(const QString& table);
    void ApplyPreselection();
    int FindText(int startRow);
    void AfterFind(int row);
    void ExpandToRow(int row);
    void ExpandSubtree(int row);
    void ShowDescription(int row);
    void OnOk();
    void OnCancel();
    void OnExpandCollapse();
    void OnDoubleClick();
    void OnMouseDown(int button, int shift);
    void OnKeyDown(int& keyCode, int shift);

    clsDD_Dsp* m_dd = nullptr;
    QString m_rootEntity;
    QString m_logicalRecordName;
    QString m_selectedEntity;
    QString m_selectedField;
    bool m_queryMode = false;
    int m_expandDepth = 3;
    int m_buildDepthLimit = 99;
    int m_collapseAllLevel = 2;
    QString m_expandTag = QStringLiteral("Expand");

    QLabel* m_lblSearch = nullptr;
    QLineEdit* m_txtFind = nullptr;
    QPushButton* m_cmdFindFirst = nullptr;
    QPushButton* m_cmdFindNext = nullptr;
    QCheckBox* m_chkDescriptions = nullptr;
    FlexGrid* m_grid = nullptr;
    QPlainTextEdit* m_txtDescription = nullptr;
    QPushButton* m_cmdExpandCollapse = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
