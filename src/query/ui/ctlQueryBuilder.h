#pragma once
// The control in which a query is assembled: a field chooser, an operator list, a value input, the
// check boxes and filters of the current condition, and the list of conditions. The builder's state
// and its SQL live in QueryBuilderCore; this control shows them and writes the user's input into
// the current condition. While its tab is active it owns the query commands of the command bus.
//
// Spread over files: ctlQueryBuilder.cpp (frame, commands), ctlQueryBuilderInputs.cpp (the inputs
// of the current condition), ctlQueryBuilderList.cpp (the list, moving, check boxes and filters),
// QueryBuilderPickedConditions.cpp (frequency ranges, map selections, the last import, sample values),
// ctlQueryBuilderClipboard.cpp and ctlQueryBuilderDrag.cpp (conditions from outside),
// ctlQueryBuilderPrint.cpp (the printout of the list).
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"
#include "query/QueryBuilderCore.h"

class QCheckBox;
class QDrag;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class clsAction;
class clsActionMgr;
class clsDD_Dsp;
class ctlGenericDataItem;
class ctlTreeItemSelector;
class frmFrequencySelect;
class qv7dcPickList;

class ctlQueryBuilder : public QWidget
{
    Q_OBJECT
    // The state colours: read from the value input; set on every control inside the builder that
    // has a colour of that name.
    Q_PROPERTY(uint UnmodifiedColor READ UnmodifiedColor WRITE SetUnmodifiedColor)
    Q_PROPERTY(uint ModifiedValidColor READ ModifiedValidColor WRITE SetModifiedValidColor)
    Q_PROPERTY(uint InvalidColor READ InvalidColor WRITE SetInvalidColor)
    // The help context number the host gives the builder; its inputs take it when it is activated.
    Q_PROPERTY(int HelpContextID READ HelpContextID WRITE setHelpContextID)

public:
    explicit ctlQueryBuilder(QWidget* parent = nullptr);
    ~ctlQueryBuilder() override;

    QueryBuilderCore* Core() const { return m_core; }
    uint UnmodifiedColor() const;
    void SetUnmodifiedColor(uint color) { SetInnerColor("UnmodifiedColor", color); }
    uint ModifiedValidColor() const;
    void SetModifiedValidColor(uint color) { SetInnerColor("ModifiedValidColor", color); }
    uint InvalidColor() const;
    void SetInvalidColor(uint color) { SetInnerColor("InvalidColor", color); }
    int HelpContextID() const { return m_helpContextID; }
    void setHelpContextID(int id) { m_helpContextID = id; }
    void SetDD_Dsp(clsDD_Dsp* dd);
    void SetActionMgr(clsActionMgr* mgr);
    void SetDbConnection(const ConnectionPtr& connection) { m_core->SetDbConnection(connection); }
    qint64 Handle() const { return qint64(reinterpret_cast<quintptr>(this)); }

    // The query tab became active / was left: take or give back the query commands.
    void Activate();
    void Deactivate();

    // The full operator set as codes and as shown, in list order.
    static QString OperatorCodes(bool textLike, bool mainTableField);
    static QString OperatorTexts(bool textLike, bool mainTableField);

    // Inserts a field test after the selected condition and opens the field chooser; the new
    // condition goes again when the chooser is cancelled.
    void ConditionsInsert();
    void ConditionsDelete();
    // A test that selects the records brought in by the last import.
    void ConditionsLastImportedInsert();
    // Frequency ranges through the "Frequency Select" dialog; the edits act on the current
    // condition and return False after Cancel, with nothing changed.
    void ConditionsFrequencySelectInsert();
    bool ConditionsFrequencySelectEdit();
    // Geographic selections drawn on the map window (see QueryMapSelection.h).
    void ConditionsGeoselectInsert();
    bool ConditionsGeoselectEdit();
    // Prints the condition list on a printer the user chooses (ctlQueryBuilderPrint.cpp), in a
    // base font size that gives the page's longer side (portrait: its height) 80 lines.
    void QueryPrint();
    // Shows the query's SQL read-only in the long-text dialog titled "View SQL"; a query that
    // cannot be built says why instead.
    void QueryViewSql();
    static int QueryPrintFontSize(double printableWidth, double printableHeight, bool landscape);

    // Children, for the query window and for tests that drive the control as a user would.
    ctlTreeItemSelector* FieldChooser() const { return m_field; }
    qv7dcPickList* OperatorList() const { return m_operator; }
    ctlGenericDataItem* ValueInput() const { return m_expression; }
    QCheckBox* NotBox() const { return m_not; }
    QCheckBox* IgnoreCaseBox() const { return m_ignoreCase; }
    qv7dcPickList* AcceptedList() const { return m_accepted; }
    qv7dcPickList* AddedByCertifierList() const { return m_addedByCertifier; }
    QListWidget* ConditionsList() const { return m_list; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QLineEdit* SpecialText() const { return m_specialText; }
    QPushButton* SpecialButton() const { return m_special; }
    QPushButton* SampleButton() const { return m_sample; }
    QPlainTextEdit* Description() const { return m_description; }

    // The clipboard: whole conditions while the conditions list has the focus, plain text in the
    // input boxes and in a focused control outside the builder.
    bool IsCopyable() const;
    bool IsCutable() const;
    bool IsPasteable() const;
    void Copy();
    void Cut();
    void Paste();
    // The private clipboard format of a condition's text.
    static int ConditionFormat();

    // Drag and drop of conditions, within the list and between query windows: the data carries
    // the condition's text under the clipboard format. A drop over condition row r inserts after
    // it, read and checked as a pasted condition is; True when a condition was added.
    QMimeData* ConditionDragData() const;
    Qt::DropAction DragOverAction(const QMimeData* data, int row, Qt::KeyboardModifiers keys) const;
    bool DropCondition(const QMimeData* data, int row);
    // The end of a drag that started here: a move takes the dragged condition away.
    void CompleteDrag(Qt::DropAction action);
    // Carries a drag to its end and returns the drop action taken: the platform's drag loop,
    // unless a test stands in for it (an empty runner puts the platform's back).
    using DragRunner = std::function<Qt::DropAction(QDrag& drag)>;
    static void SetDragRunner(DragRunner runner);

    // Makes the condition of a list row current and shows it in the inputs.
    void SelectCondition(int row);
    void MoveUp();
    void MoveDown();

    QSize sizeHint() const override;
    // Places the children for the control's size (run on every resize).
    void ArrangeChildren();

signals:
    // The user changed the query (its conditions, name or record type).
    void QueryChange();

private:
    enum class Focus { Outside, Conditions, Field, Operator, Expression, Button, Other };
    Focus FocusedPart() const;
    void InstallClipboardKeys();
    void BuildChildren();
    void SetInnerColor(const char* name, uint color);
    void OnActionInvoked(const clsAction& action);
    void UpdateOperatorList();
    // Hooks of the core.
    void CommitInputs();
    void RefillInputs();
    void ShowCondition(clsQueryCondition& c);
    void ShowNoCondition();
    void RebuildValueInput(clsQueryCondition& c);
    // Handlers of the inputs.
    void FieldChosen();
    void OperatorChanged();
    void StoreValueInput();
    bool ValueInputShown() const;
    void CheckBoxChanged(QCheckBox* box);
    void FilterChanged(qv7dcPickList* list);
    // Rewrites the list from the core's rows and selects the current condition.
    void SyncList();
    void UpdateMoveButtons();
    void Changed() { emit QueryChange(); }
    // Conditions from outside (clipboard, drop): read and checked as a query file's are.
    bool InsertConditionText(const QString& text, bool repair = true);
    // The grid copy options on the conditions list; its row stays where it was.
    void ShowConditionsCopyOptions();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void StartConditionDrag();
    void EditSpecialCondition();
    void ChooseSample();
    void WriteFrequencyCondition(const frmFrequencySelect& dialog, clsQueryCondition& c);
    // Shows a condition an operation has just written and tells the window.
    void ConditionFinished();

    QueryBuilderCore* m_core = nullptr;
    QPointer<clsActionMgr> m_actions;   // the main window's, which may go first
    bool m_guard = false;       // set while the inputs are refilled from the current condition
    int m_helpContextID = 0;
    bool m_syncing = false;     // set while the list is rewritten
    QString m_valueKey;         // entity|field|operator the value input was last built for
    std::weak_ptr<clsQueryCondition> m_valueCondition;   // ... and the condition it shows
    QueryConditionPtr m_dragSource;   // the condition being dragged from this list
    QPoint m_dragStart;
    bool m_dragArmed = false;   // the left button went down on a condition row

    ctlTreeItemSelector* m_field = nullptr;
    qv7dcPickList* m_operator = nullptr;
    QCheckBox* m_not = nullptr;
    ctlGenericDataItem* m_expression = nullptr;
    QPushButton* m_sample = nullptr;
    ctlGenericDataItem* m_sampleItem = nullptr;   // hidden: the chooser behind "Sample..."
    QLineEdit* m_specialText = nullptr;
    QPushButton* m_special = nullptr;
    QCheckBox* m_ignoreCase = nullptr;
    QLabel* m_acceptedLabel = nullptr;
    qv7dcPickList* m_accepted = nullptr;
    QLabel* m_addedLabel = nullptr;
    qv7dcPickList* m_addedByCertifier = nullptr;
    QLabel* m_fieldLabel = nullptr;
    QLabel* m_operatorLabel = nullptr;
    QLabel* m_expressionLabel = nullptr;
    QLabel* m_conditionsLabel = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QWidget* m_frame = nullptr;
};
