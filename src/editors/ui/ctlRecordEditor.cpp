#include "editors/ui/ctlRecordEditor.h"
#include "controls/ui/StdUnits2.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>

#include <functional>

#include "controls/ui/qv7dcClassification.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/DictionarySeams.h"
#include "editors/RecordEditorRules.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "editors/ui/ctlGridEditorPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/core/VbError.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/help/HelpPages.h"
#include "platform/propbag/LateBinding.h"
#include "dictionary/ModelWindowSeam.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "controls/AttachmentStore.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsAccessRights.h"
#include "platform/core/MissingService.h"
#include "platform/db/DbError.h"

using namespace RecordEditorRules;

namespace {

constexpr int kFieldCol = 4;
constexpr int kTooltipCol = 5;
constexpr int kNoCol = 5;

bool Open(const RecordsetPtr& rs)
{
    return rs && rs->State() != 0;
}

bool HasRow(const RecordsetPtr& rs)
{
    return Open(rs) && !(rs->IsBOF() && rs->IsEOF());
}

void SimLostFocus(QWidget* control)
{
    if (auto* d = qobject_cast<DataItemControl*>(control))
        d->SimulateLostFocus();
    else if (auto* u = qobject_cast<StdUnits2*>(control))
        u->SimulateLostFocus();
}

bool ControlEnabled(QWidget* control)
{
    bool found = false;
    const Variant v = LateBinding::Get(control, "Enabled", &found);
    return found ? v.toBool() : control->isEnabled();
}

void SetControlEnabled(QWidget* control, bool enabled)
{
    if (!LateBinding::Set(control, "Enabled", enabled))
        control->setEnabled(enabled);
}

// The property grid. A Tab or Shift+Tab in a control laid over it comes here as it does from
// any child; the editor places the focus first, the grid's own walk from cell to cell is left
// what the editor does not take. With the focus on the grid itself the keys go on to the
// window's next or previous control: the grid walks no cells on them, which would open the
// controls of the cells it passes.
class EditorGrid final : public FlexGrid
{
public:
    EditorGrid(QWidget* parent, std::function<bool(bool)> tabInControl)
        : FlexGrid(parent), m_tabInControl(std::move(tabInControl))
    {
        // Shift+Tab out of a value goes back as the grid walks its cells.
        SetTabBehavior(TabCells);
    }
    // The editor going, its controls' focus is no longer its to place.
    void Release() { m_tabInControl = nullptr; }
    // Shift+Tab with no item before the one left: on to the window's control before the grid.
    void LeaveBackwards() { QAbstractScrollArea::focusNextPrevChild(false); }
    // A key typed with the focus on the grid (an item that may not be edited, none active) goes
    // nowhere: it never moves to another item whose value it would then be typed into.
    void keyboardSearch(const QString&) override {}

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (m_tabInControl && m_tabInControl(next))
            return true;
        if (hasFocus())
            return QAbstractScrollArea::focusNextPrevChild(next);
        return FlexGrid::focusNextPrevChild(next);
    }

private:
    std::function<bool(bool)> m_tabInControl;
};

}  // namespace

ctlRecordEditor::ctlRecordEditor(QWidget* parent) : QWidget(parent)
{
    const QFont font(QStringLiteral("Lucida Sans Unicode"), 9);
    m_grid = new EditorGrid(this, [this](bool next) { return TabInValueCell(next); });
    m_grid->setObjectName(QStringLiteral("grdEditor"));
    m_grid->setFont(font);
    m_grid->SetCols(6);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetColWidth(1, 300);
    m_grid->SetColWidth(3, 700);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setReadOnly(true);
    // The item's description is read, not typed in: Tab passes it by. Clicked into, it shows its
    // cursor and its text may be selected by the keys as well and copied.
    m_description->setFocusPolicy(Qt::ClickFocus);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_cmdCancel = new QPushButton(QStringLiteral("Reset"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setToolTip(QStringLiteral("Change blue data items to original values"));
    m_cmdCancel->setEnabled(false);
    m_cmdModel = new QPushButton(m_grid);
    m_cmdModel->setObjectName(QStringLiteral("cmdModel"));
    m_cmdModel->resize(m_grid->TwipsToPixelsX(495), m_grid->TwipsToPixelsY(375));
    m_cmdModel->hide();

    auto add = [&](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        w->setFont(font);
        w->hide();
        LateBinding::Set(w, "LabelVisible", false);
        LateBinding::Set(w, "ClassificationVisible", false);
        m_dataControls << w;
    };
    add(new qv7dcTextBox(m_grid), "qv7dcTextBox1");
    add(new ctlGenericMemoBox(m_grid), "ctlGenericMemoBox1");
    add(new ctlEmissionDesignator(m_grid), "ctlEmissionDesignator1");
    add(new ctlAttachment(m_grid), "ctlAttachment1");
    add(new qv7dcPickList(m_grid), "qv7dcPickList1");
    auto* dbPickList = new qv7dcGenericDBPickList(m_grid);
    add(dbPickList, "qv7dcDBPickList1");
    auto* gridPickList = new ctlGridEditorPickList(m_grid);
    add(gridPickList, "ctlGridEditorPickList1");
    // A row the pick lists' choice dialogs stored, changed or deleted is the host's to know.
    connect(dbPickList, &qv7dcGenericDBPickList::RecordModified, this,
            [this](const RecordsetPtr& rec) { emit DbPickListModified(m_entity, rec, m_items); });
    connect(gridPickList, &ctlGridEditorPickList::RecordModified, this,
            [this](const RecordsetPtr& rec) { emit DbPickListModified(m_entity, rec, m_items); });
    auto* units = new StdUnits2(m_grid);
    add(units, "sutStdUnits2");
    // An entry the units box refuses stays in it, red, as the editor refuses it in words.
    units->SetKeepsRefusedText(true);
    units->SetUnitsCaption(QStringLiteral("MHz"));
    units->SetVariableUnitsWidth(false);
    units->SetAlignment(0);
    m_classification = new qv7dcClassification(m_grid);
    m_classification->setObjectName(QStringLiteral("qv7dcClassification1"));
    m_classification->setSecretColor(0xC0C0FFu);
    // The grid's heading names the column: the chooser shows its box alone, over the whole cell.
    m_classification->setLabelVisible(false);
    m_classification->hide();
    m_classification->Combo()->installEventFilter(this);
    // Shift and an arrow move from the class cell as from a value, never stepping the class.
    connect(m_classification, &qv7dcClassification::KeyDown, this,
            [this](int& key, int& shift) { OnControlKeyDown(key, shift); });

    for (QWidget* w : m_dataControls) {
        if (auto* d = qobject_cast<DataItemControl*>(w); d && d->ValueBox())
            d->ValueBox()->installEventFilter(this);
        if (auto* u = qobject_cast<StdUnits2*>(w)) {
            u->ValueBox()->installEventFilter(this);
            u->ValueBox2()->installEventFilter(this);
        }
        if (auto* d = qobject_cast<DataItemControl*>(w)) {
            // A value the user committed, typed or chosen in the control's own dialog (a file, a
            // pick), is the item's now: a text refused before (the blank the box held as its
            // button took the focus) no longer stands against it.
            connect(d, &DataItemControl::UserChangedValue, this, [this, d] {
                if (!m_readOnly && d == CurrentDataControl())
                    NoteRefusedText(d);
                ApplyDataControlChanges();
            });
            connect(d, &DataItemControl::KeyDown, this, [this](int& key, int& shift) { OnControlKeyDown(key, shift); });
        } else if (auto* u = qobject_cast<StdUnits2*>(w)) {
            // A units value reaches the record when the item is left; one the box committed before
            // (its units button converts what was typed) is a pending change Reset takes back.
            connect(u, &StdUnits2::UserChangedValue, this, [this, u](double&, double&) {
                if (m_readOnly || u != CurrentDataControl() || !u->isVisible())
                    return;
                // The box keeps a text it refused: what it holds after the commit is the verdict.
                NoteRefusedText(u);
                if (u->UserChanged())
                    m_cmdCancel->setEnabled(true);
            });
            connect(u, &StdUnits2::KeyDown, this, [this](int& key, int& shift) { OnControlKeyDown(key, shift); });
        }
    }
    // Every hosted control shows an unchanged and a changed value in the editor's colours.
    SetUnmodifiedColor(m_unmodifiedColor);
    SetModifiedValidColor(m_modifiedValidColor);
    connect(m_cmdModel, &QPushButton::clicked, this, &ctlRecordEditor::OnModelClicked);
    // The button walks with Shift and the arrows as the hosted controls do.
    m_cmdModel->installEventFilter(this);
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int, int, double, double, bool&) {
        if (m_grid->MouseRow() >= m_grid->FixedRows() && m_grid->MouseCol() >= 0) {
            ChangeGridRowCol(m_grid->MouseRow(), m_grid->MouseCol());
        }
    });
    m_grid->installEventFilter(this);
    // A focus change is told after its focus events: the grid's FocusIn finds here the widget the
    // focus comes from.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        m_focusBefore = now;
    });
    connect(m_grid, &FlexGrid::GotFocus, this, &ctlRecordEditor::OnGridGotFocus);
    connect(m_grid, &FlexGrid::MouseDown, this,
            [this](int button, int shift, double, double) { OnGridMouseDown(button, shift); });
    connect(m_grid, &FlexGrid::MouseMove, this, [this](int, int, double, double) { OnGridMouseMove(); });
    connect(m_grid, &FlexGrid::AfterScroll, this, [this](int, int, int, int) { PositionDataControls(); });
    connect(m_grid, &FlexGrid::AfterUserResize, this, [this](int, int) {
        SizeDataControls();
        PositionDataControls();
    });
    connect(m_classification, &qv7dcClassification::UserChangedValue, this,
            [this](QWidget*, const QString&, const QString& letter) {
                OnClassificationChanged(letter);
                // Esc put back the class the row was entered with: Reset follows what is still changed.
                if (m_classification->Restoring())
                    RecordChanged();
            });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        DoReset();
        emit ResetClicked(m_entity, m_record, m_items);
    });
    connect(m_grid, &FlexGrid::AfterRowColChange, this,
            [this](int, int, int newRow, int newCol) { ChangeGridRowCol(newRow, newCol); });
    // The grid's copy keys (Ctrl alone with C, X or Insert) copy only from the label column.
    connect(m_grid, &FlexGrid::KeyDown, this, [this](int& keyCode, int shift) {
        if (shift == 2 && (keyCode == 67 || keyCode == 88 || keyCode == 45) && m_grid->Col() != 0)
            keyCode = 0;
    });
    // Alt+F7 names the editor's active control, for whoever maintains the dictionary.
    auto* diagnostic = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F7), this);
    diagnostic->setContext(Qt::WidgetWithChildrenShortcut);
    connect(diagnostic, &QShortcut::activated, this, [this] {
        QWidget* active = nullptr;
        for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
            if (m_dataControls.contains(w)) {
                active = w;
                break;
            }
            if (!w->objectName().isEmpty())
                active = w;
        }
        m_description->setPlainText(active ? active->objectName() : QString());
        Dialogs().Beep();
    });
    resize(7695 * logicalDpiX() / 1440, 6855 * logicalDpiY() / 1440);
}

ctlRecordEditor::~ctlRecordEditor()
{
    // The grid and its controls go before this object does: focus changes then are none of its own.
    disconnect(m_focusWatch);
    static_cast<EditorGrid*>(m_grid)->Release();
}

bool ctlRecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the grid raises GotFocus. The user's Tab or Shift+Tab from another control of
    // the window: that control is still shown and enabled (one hidden or disabled with the focus
    // hands it on with the same reason), and it lies outside the grid and the controls over it.
    if (watched == m_grid && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* from = m_focusBefore;
        m_keyedIntoGrid = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && from &&
                          from != m_grid && !m_grid->isAncestorOf(from) && from->window() == window() &&
                          from->isVisible() && from->isEnabled();
    }
    if (watched == m_cmdModel && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyCode = FlexGrid::KeyCodeOf(key);
        if (keyCode != 0) {
            OnControlKeyDown(keyCode, FlexGrid::ShiftOf(key->modifiers()));
            if (keyCode == 0)
                return true;
        }
    }
    // A control entered directly (a click into it) makes its cell the grid's current one, so that
    // the editor's selection and keys act on the part that has the focus.
    if (event->type() == QEvent::FocusIn && !m_changingRow && m_gridRow > 0) {
        int col = 0;
        for (QWidget* w = qobject_cast<QWidget*>(watched); w && w != this && !col; w = w->parentWidget())
            col = w == m_classification ? 1 : w == CurrentDataControl() ? 2 : 0;
        if (col && (m_gridCol != col || m_grid->Col() != col)) {
            m_changingRow = true; // the row stays: nothing is applied or shown anew
            m_grid->Select(m_gridRow, col);
            m_changingRow = false;
            m_gridCol = col;
        }
    }
    // Leaving a control commits its text, and a refused text is put back to the last accepted
    // one: the verdict is taken just before, so validation still reports it.
    if (event->type() == QEvent::FocusOut && !m_readOnly && !m_parkingFocus) {
        for (QWidget* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget())
            if (qobject_cast<DataItemControl*>(w) || qobject_cast<StdUnits2*>(w)) {
                if (w == CurrentDataControl() && w->isVisible())
                    NoteRefusedText(w);
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

bool ctlRecordEditor::RefusesText(QWidget* control, QString& message, QStringList& texts) const
{
    if (auto* item = qobject_cast<DataItemControl*>(control)) {
        const QString text = item->Text();
        texts = QStringList{text};
        if (item->IsValid(message))
            return false;
        // Only what the user typed is refused: the stored value a control cannot show as it
        // should (a pick list the dictionary cannot read) stands, judged by the field's rules.
        const QString tag = LateBinding::Get(control, "Tag").toString();
        if (m_record && m_record->Fields().IndexOf(tag) >= 0) {
            const Variant stored = m_record->Fields(tag).Value();
            if (!IsNull(stored) && !IsEmpty(stored) && CStr(stored) == text)
                return false;
        }
        return true;
    }
    if (auto* units = qobject_cast<StdUnits2*>(control); units && m_noteRefusedUnits) {
        texts = units->BoxTexts();
        if (!units->IsTwoValuedDisplay(units->Units()))
            texts = texts.mid(0, 1);
        return units->RefusesTypedText(message);
    }
    return false;
}

QString ctlRecordEditor::RefusedCellText(const QStringList& texts)
{
    return texts.size() > 1 ? texts[1] + QLatin1Char(' ') + texts[0] : texts.value(0);
}

void ctlRecordEditor::PutRefusedTextBack(const QString& fieldName)
{
    const auto refused = m_refusedValues.constFind(fieldName);
    if (refused == m_refusedValues.constEnd())
        return;
    // What is shown is what was judged: the row stays invalid until the text is corrected.
    if (auto* item = qobject_cast<DataItemControl*>(CurrentDataControl()))
        item->setText(refused->value(0));
    else if (auto* units = qobject_cast<StdUnits2*>(CurrentDataControl()))
        units->ShowRefusedTexts(*refused);
}

void ctlRecordEditor::NoteRefusedText(QWidget* control)
{
    if (!qobject_cast<DataItemControl*>(control) && !(m_noteRefusedUnits && qobject_cast<StdUnits2*>(control)))
        return;
    QString message;
    QStringList texts;
    const QString tag = LateBinding::Get(control, "Tag").toString();
    if (RefusesText(control, message, texts)) {
        m_refusedTexts.insert(tag, message.isEmpty() ? QStringLiteral("Invalid value.") : message);
        m_refusedValues.insert(tag, texts);
    } else {
        m_refusedTexts.remove(tag);
        m_refusedValues.remove(tag);
    }
}

// ---- Properties ---------------------------------------------------------------------------

void ctlRecordEditor::SetSupportNulls(bool value)
{
    m_supportNulls = value;
    m_dd->SetSupportNulls(value);
}

bool ctlRecordEditor::AllowTopSecret() const
{
    return m_classification->AllowTopSecret();
}

void ctlRecordEditor::SetAllowTopSecret(bool v)
{
    m_classification->setAllowTopSecret(v);
}

void ctlRecordEditor::SetEntity(const QString& entity)
{
    if (m_items && m_items->State() != 0)
        m_items->Close();
    m_items.reset();
    m_entity = entity;
    m_items = m_dd->GetItemInfoList(entity);
}

QString ctlRecordEditor::LanguageCode() const
{
    return m_dd ? m_dd->LanguageCode() : QString();
}

void ctlRecordEditor::SetLanguageCode(const QString& code)
{
    if (code == m_dd->LanguageCode())
        return;
    m_dd->SetLanguageCode(code);
    SetEntity(m_entity);
}

void ctlRecordEditor::SetShowCancelButton(bool v)
{
    m_showCancelButton = v;
    LayoutControls();
}

bool ctlRecordEditor::RecordChanged()
{
    bool changed = false;
    if (Open(m_record) && !m_record->IsBOF() && !m_record->IsEOF())
        changed = m_record->EditMode() == db::adEditInProgress || m_record->EditMode() == db::adEditAdd;
    m_cmdCancel->setEnabled(changed || ClassificationChanged());
    return changed;
}

bool ctlRecordEditor::ChangedByUser() const
{
    return m_filledRecord.lock() == m_record ? RecordEditorRules::ChangedBeyondFills(m_record, m_shownFills)
                                             : RecordEditorRules::ChangedBeyondFills(m_record, {});
}

bool ctlRecordEditor::ClassificationChanged() const
{
    if (!Open(m_supp))
        return false;
    return m_lastClassIndex != m_initialClassIndex;
}

qint32 ctlRecordEditor::EntityHighestClassificationIndex() const
{
    int highest = 1;
    if (!HasRow(m_supp))
        return highest;
    for (m_supp->MoveFirst(); !m_supp->IsEOF(); m_supp->MoveNext()) {
        const Variant v = m_supp->Fields(QStringLiteral("Class")).Value();
        if (!IsNull(v) && CLng(v) > highest && CLng(v) <= 4)
            highest = CLng(v);
    }
    return highest;
}

QString ctlRecordEditor::EntityHighestClassification() const
{
    return ClassLetter(EntityHighestClassificationIndex());
}

void ctlRecordEditor::SetGridRow(int row)
{
    m_grid->SetRow(row);
}

QString ctlRecordEditor::GridCurrentField() const
{
    const int row = m_grid->Row();
    return row >= m_grid->FixedRows() && row < m_grid->Rows() ? m_grid->TextMatrix(row, kFieldCol) : QString();
}

void ctlRecordEditor::SetGridCurrentField(const QString& fieldName)
{
    const int row = RowOfField(fieldName);
    if (row <= 0 || m_grid->RowHidden(row))
        return;
    // Only the grid's cursor moves: the row is activated (its control shown) by the user's edit.
    m_changingRow = true;
    m_grid->Select(row, 2);
    m_grid->ShowCell(row, 2);
    m_changingRow = false;
}

void ctlRecordEditor::ShowRecordAgain()
{
    const QString field = GridCurrentField();
    ShowRecord();
    if (!field.isEmpty())
        SetGridCurrentField(field);
}

QString ctlRecordEditor::SelText() const
{
    try {
        if (m_gridCol == 0 && m_gridRow > 0)
            return m_grid->TextMatrix(m_gridRow, 0);
        if (m_gridCol == 1)
            return m_classification->property("SelText").toString();
        if (m_gridCol == 2 && CurrentDataControl())
            return LateBinding::Get(CurrentDataControl(), "SelText").toString();
    } catch (...) {
    }
    return QString();
}

void ctlRecordEditor::SetSelText(const QString& text)
{
    try {
        if (m_gridCol == 1 && m_classification->isEnabled())
            m_classification->setProperty("SelText", text);
        else if (m_gridCol == 2 && CurrentDataControl() && ControlEnabled(CurrentDataControl()))
            LateBinding::Set(CurrentDataControl(), "SelText", text);
    } catch (...) {
    }
}

void ctlRecordEditor::SetUnmodifiedColor(uint c)
{
    m_unmodifiedColor = c;
    for (QWidget* w : m_dataControls)
        LateBinding::Set(w, "UnmodifiedColor", c);
}

void ctlRecordEditor::SetModifiedValidColor(uint c)
{
    m_modifiedValidColor = c;
    for (QWidget* w : m_dataControls)
        LateBinding::Set(w, "ModifiedValidColor", c);
}

void ctlRecordEditor::SetInvalidColor(uint c)
{
    m_invalidColor = c;
    for (QWidget* w : m_dataControls)
        LateBinding::Set(w, "InvalidColor", c);
}

// ---- Item list ----------------------------------------------------------------------------

QString ctlRecordEditor::ItemText(const char* column) const
{
    const QString name = QString::fromLatin1(column);
    if (!m_items || m_items->IsEOF() || m_items->IsBOF() || m_items->Fields().IndexOf(name) < 0)
        return QString();
    const Variant v = m_items->Fields(name).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

bool ctlRecordEditor::ItemFlag(const char* column) const
{
    const QString name = QString::fromLatin1(column);
    if (!m_items || m_items->IsEOF() || m_items->IsBOF() || m_items->Fields().IndexOf(name) < 0)
        return false;
    const Variant v = m_items->Fields(name).Value();
    // A Null flag reads as False.
    return !IsNull(v) && !IsEmpty(v) && v.toBool();
}

bool ctlRecordEditor::LocateItem(const QString& fieldName)
{
    if (!HasRow(m_items))
        return false;
    if (!m_items->IsEOF() && !m_items->IsBOF() && ItemText("FieldName") == fieldName)
        return true;
    for (m_items->MoveFirst(); !m_items->IsEOF(); m_items->MoveNext())
        if (ItemText("FieldName") == fieldName)
            return true;
    return false;
}

int ctlRecordEditor::RowOfField(const QString& fieldName) const
{
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, kFieldCol) == fieldName)
            return r;
    return 0;
}

QString ctlRecordEditor::HelpPage() const
{
    if (m_entity.isEmpty())
        return QString();
    QString page = QString::fromStdString(HelpPages::EntityPage(m_entity.toStdString()));
    const QString field =
        m_gridRow > 0 && m_gridRow < m_grid->Rows() ? m_grid->TextMatrix(m_gridRow, kFieldCol) : QString();
    if (!field.isEmpty())
        page += QLatin1Char('#') + QString::fromStdString(HelpPages::ItemAnchor(field.toStdString()));
    return page;
}

// ---- Clear, ShowRecord, FillRow -----------------------------------------------------------

void ctlRecordEditor::Clear()
{
    m_refusedTexts.clear();
    m_refusedValues.clear();
    m_gridRow = 0;
    m_gridCol = kNoCol;
    m_changingRow = true;
    m_grid->SetRows(1);
    m_grid->SetCols(6);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetColHidden(kFieldCol, true);
    m_grid->SetColHidden(kTooltipCol, true);
    const char* headings[] = {"LabelHeader", "ClassHeader", "ValueHeader", "UnitsHeader"};
    for (int c = 0; c < 4; ++c)
        m_grid->SetTextMatrix(0, c, m_dd->GetLanguageString(QString::fromLatin1(headings[c])));
    m_changingRow = false;
    m_cmdCancel->setEnabled(false);
    m_cmdModel->hide();
    m_description->clear();
    HideDataControls();
}

void ctlRecordEditor::NoteReadTimestamp()
{
    // Read once per row shown: showing the same row again (a reset, a refill) is no new reading.
    const QString key = m_logicalRecordName + QLatin1Char('\n') + m_logicalRecordSqlKey;
    if (m_stampedRecord.lock() == m_record && m_stampedKey == key)
        return;
    m_stampedRecord = m_record;
    m_stampedKey = key;
    m_readTimestamp.reset();
    if (m_logicalRecordName.isEmpty() || m_logicalRecordSqlKey.isEmpty())
        return;
    try {
        m_readTimestamp = m_dd->RecordTimestamp(m_logicalRecordName, m_logicalRecordSqlKey);
    } catch (const std::exception&) {
        // A row of no stored record (a new one) has no timestamp to compare.
    }
}

void ctlRecordEditor::ShowRecord()
{
    m_cmdCancel->setEnabled(false);
    Clear();
    if (!HasRow(m_items))
        return;
    if (!HasRow(m_record) || m_record->IsEOF() || (m_supportClassification && !m_supp)) {
        Dialogs().MsgBox(QStringLiteral("Entity or DataRecord properties not set in module ShowRecord."), vbOKOnly,
                         MessageTitle());
        return;
    }
    NoteReadTimestamp();
    // A row with no edit pending starts afresh; shown again while it is edited, it keeps what
    // its earlier showings filled in, and the user's edits stay the user's.
    if (m_filledRecord.lock() != m_record || m_record->EditMode() == db::adEditNone)
        m_shownFills.clear();
    m_filledRecord = m_record;
    const RecordEditorRules::FieldValues beforeShow = RecordEditorRules::ValuesOf(m_record);
    emit BeforeShowRecord(m_entity, m_record, m_items);
    const QString table = ItemText("TableName");
    m_recordStage = QString::number(m_dd->GetStage(table, m_record));
    m_recordTrunking = m_dd->IsTrunking(table, m_record) ? QStringLiteral("True") : QStringLiteral("False");
    m_isLegacyRecord = false;
    if (!m_logicalRecordName.isEmpty() && !m_logicalRecordSqlKey.isEmpty()) {
        try {
            m_isLegacyRecord = m_dd->IsPartOfLegacyRecord(m_logicalRecordName, m_logicalRecordSqlKey);
        } catch (const std::exception&) {
            m_isLegacyRecord = false;   // not known as legacy: the constraints apply as they stand
        }
    }
    m_grid->SetColHidden(1, !m_supportClassification);
    if (m_supportHiding) {
        m_constraining = m_dd->GetVisibilityConstrainingItems(m_items);
        m_constrained = m_dd->GetVisibilityConstrainedItems(m_items);
    }
    m_changingRow = true;
    m_grid->SetRows(int(m_items->RecordCount()) + 1);
    int r = 1;
    for (m_items->MoveFirst(); !m_items->IsEOF(); m_items->MoveNext())
        m_grid->SetTextMatrix(r++, kFieldCol, ItemText("FieldName"));
    m_hasVisibilityConstraints = false;
    for (r = 1; r < m_grid->Rows(); ++r)
        FillRow(r);
    LayoutControls();
    if (m_supportClassification)
        m_initialClassIndex = m_lastClassIndex = EntityHighestClassificationIndex();
    if (m_hasVisibilityConstraints && m_supportHiding)
        ApplyVisibilityConstraints();
    RecordEditorRules::NoteFills(beforeShow, m_record, m_shownFills);
    if (m_grid->Rows() > 1)
        m_grid->SetTopRow(1);
    m_grid->Select(0, 2);
    m_changingRow = false;
    m_gridRow = 0;
    m_gridCol = kNoCol;
}

QWidget* ctlRecordEditor::DataControl(const QString& name) const
{
    for (QWidget* w : m_dataControls)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QWidget* ctlRecordEditor::CurrentDataControl() const
{
    return m_currentControlName.isEmpty() ? nullptr : DataControl(m_currentControlName);
}

QWidget* ctlRecordEditor::SelectDataControl()
{
    const QString type = ItemText("ControlType").trimmed().toUpper();
    const QString name = DataControlNameFor(type);
    QWidget* chosen = DataControl(name);
    // A kind whose control this build does not hold is edited as text.
    if (!chosen)
        return DataControl(QStringLiteral("qv7dcTextBox1"));
    if (name == QLatin1String("qv7dcTextBox1") && type != QLatin1String("EDITBOX"))
        return chosen;
    for (QWidget* w : m_dataControls)
        SetControlEnabled(w, w == chosen);
    return chosen;
}

void ctlRecordEditor::SetValueColor(int row)
{
    const QString field = m_grid->TextMatrix(row, kFieldCol);
    const bool changed = m_record->Fields().IndexOf(field) >= 0 && FieldChanged(m_record->Fields(field));
    m_grid->SetCell(FlexGrid::CellForeColor, row, 2, qint32(changed ? m_modifiedValidColor : m_unmodifiedColor));
}

void ctlRecordEditor::FillRow(int row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    const QString field = m_grid->TextMatrix(row, kFieldCol);
    LocateItem(field);
    const QString type = ItemText("ControlType").trimmed().toUpper();
    const bool missing = !DataControl(DataControlNameFor(type));
    QWidget* control = SelectDataControl();
    HideKeepingFocus(control);
    // Hiding a control that held the focus commits its text, which may move the item list.
    LocateItem(field);
    // A blank field of a record shown for editing takes its default in memory; the host stores it
    // with the user's own edits.
    if (!m_readOnly)
        m_dd->ApplyDefaults(m_record, m_items, true);
    const bool constraining = m_constraining.contains(field);
    if (!ItemText("VisibleConstraint").isEmpty() || (m_supportHiding && constraining))
        m_hasVisibilityConstraints = true;
    const QString prefix = m_supportHiding ? HierarchyPrefix(m_constrained.contains(field), constraining) : QString();
    m_grid->SetTextMatrix(row, 0, prefix + ItemText("Label"));
    if (m_supportClassification) {
        const QString letter = ItemFlag("HasClassification") ? m_dd->GetFieldClassification(field, m_supp) : QString();
        m_grid->SetTextMatrix(row, 1, letter);
        const int level = ClassLevel(letter);
        if (letter.isEmpty())
            m_grid->SetCell(FlexGrid::CellBackColor, row, 1, m_grid->BackColor());
        else if (level > 0)
            m_grid->SetCell(FlexGrid::CellBackColor, row, 1, m_dd->ClassLetterToColor(letter));
    }
    if (missing) {
        // A kind whose control this build lacks shows its value as text and is not edited here.
        if (m_record->Fields().IndexOf(field) >= 0)
            m_grid->SetTextMatrix(row, 2, ItemValueText(m_record->Fields(field).Value(), m_items));
        SetValueColor(row);
        m_grid->SetTextMatrix(row, kTooltipCol, ItemText("Tooltip"));
        return;
    }
    if (!m_dd->SetupControl(control, m_items, m_record, m_supportDisabling, false))
        return;
    m_grid->SetTextMatrix(row, 2, m_dd->GetControlTextAsShown(control));
    SetValueColor(row);
    // An entry the item's control refused stays in view, red, until it is corrected or reset.
    if (const auto refused = m_refusedValues.constFind(field); refused != m_refusedValues.constEnd()) {
        m_grid->SetTextMatrix(row, 2, RefusedCellText(*refused));
        m_grid->SetCell(FlexGrid::CellForeColor, row, 2, qint32(m_invalidColor));
    }
    m_grid->SetCell(FlexGrid::CellFontBold, row, 0, m_supportBolding && RequiredState());
    if (type == QLatin1String("STDUNITS2")) {
        // Blank or not, the column names the units the value is entered in.
        if (auto* units = qobject_cast<StdUnits2*>(control))
            m_grid->SetTextMatrix(row, 3, units->Kind() == 0 ? units->UnitsCaption() : units->UnitsToAbbr(units->Units()));
    }
    m_grid->SetTextMatrix(row, kTooltipCol, ItemText("Tooltip"));
}

bool ctlRecordEditor::RequiredState()
{
    QString expression = ItemText("RequiredConstraint");
    if (expression.isEmpty())
        expression = QStringLiteral("False");
    return m_dd->EvaluateConstraint(expression, m_items, m_record, m_supp, m_recordStage, m_recordTrunking, false);
}

QString ctlRecordEditor::AttachmentFolder() const
{
    if (!m_record || m_record->Fields().IndexOf(QStringLiteral("CertificationAttachmentID")) < 0)
        return QString();
    return modKavloUtilities::DataPath() + QStringLiteral("/Attachments/") +
           CStr(m_record->Fields(QStringLiteral("CertificationAttachmentID")).Value()).trimmed() + QLatin1Char('/');
}

void ctlRecordEditor::SettleAttachment()
{
    const QString folder = AttachmentFolder();
    if (folder.isEmpty() || m_record->Fields().IndexOf(QStringLiteral("FileName")) < 0)
        return;
    try {
        const Variant name = m_record->Fields(QStringLiteral("FileName")).Value();
        AttachmentStore::Settle(folder, IsNull(name) || IsEmpty(name) ? QString() : CStr(name));
    } catch (const std::exception&) {
        // A row no longer readable (deleted meanwhile) names nothing: its folder goes with it.
    }
}

void ctlRecordEditor::RecordUpdated()
{
    SettleAttachment();
    m_shownFills.clear();
    // The classes just stored are the ones the record now has: a later store has none to write.
    m_initialClassIndex = m_lastClassIndex;
    m_cmdCancel->setEnabled(false);
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->SetCell(FlexGrid::CellForeColor, r, 2, qint32(m_unmodifiedColor));
}

void ctlRecordEditor::RefreshDataItem(const QString& fieldName)
{
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, kFieldCol) == fieldName) {
            const int current = m_grid->Row();
            FillRow(r);
            FillRow(current);
        }
}

void ctlRecordEditor::HideDataControls()
{
    HideKeepingFocus(CurrentDataControl());
    HideKeepingFocus(m_classification);
}

void ctlRecordEditor::HideKeepingFocus(QWidget* control)
{
    if (!control)
        return;
    // Hiding the control being typed in would hand the focus on as a Tab key to the grid, which
    // moves to the next cell (the units cell opens its list) or row (and sets the shared
    // controls up for it) in the middle of this one: the grid takes the focus first, quietly.
    const bool parking = m_parkingFocus;
    m_parkingFocus = true;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == control || control->isAncestorOf(focus)))
        m_grid->setFocus(Qt::OtherFocusReason);
    control->hide();
    m_parkingFocus = parking;
}

bool ctlRecordEditor::SimulateLostFocus()
{
    try {
        if (Open(m_record)) {
            if (m_classification->isVisible())
                m_classification->SimulateLostFocus();
            ApplyDataControlChanges();
            FillRow(m_gridRow);
        }
        HideDataControls();
        m_cmdModel->hide();
        m_description->clear();
        m_gridRow = 0;
        m_gridCol = kNoCol;
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Error in module SimulateLostFocus.\r\n\r\nError Description: ") + db::ReasonOf(e),
                         vbOKOnly, MessageTitle());
    }
    return true;
}

void ctlRecordEditor::Browse(const QString& fieldName)
{
    if (!LocateItem(fieldName))
        return;
    ShowDataControl();
    QApplication::processEvents();
    QWidget* c = CurrentDataControl();
    if (!c)
        return;
    if (auto* a = qobject_cast<ctlAttachment*>(c))
        a->View();
    else if (auto* m = qobject_cast<ctlGenericMemoBox*>(c))
        m->View();
    else if (auto* e = qobject_cast<ctlEmissionDesignator*>(c))
        e->View();
    else if (auto* d = qobject_cast<qv7dcGenericDBPickList*>(c))
        d->PickList();
}

// ---- Showing the data control of the active row --------------------------------------------

bool ctlRecordEditor::HasWriteAccess(const QString& roles) const
{
    if (roles.trimmed().isEmpty())
        return true;
    return m_rights && m_rights->HasAccess(roles);
}

void ctlRecordEditor::ShowDataControl()
{
    const QString field = ItemText("FieldName");
    if (m_supportClassification) {
        m_classification->setVisible(ItemFlag("HasClassification") && !m_readOnly && m_gridRow > 0);
        m_classification->setClassification(ItemFlag("HasClassification") ? m_dd->GetFieldClassification(field, m_supp)
                                                                          : QStringLiteral("U"));
    }
    if (m_supportModels) {
        m_cmdModel->setVisible(ItemFlag("HasModel") || ItemFlag("HasCalculator"));
        m_cmdModel->setProperty("Tag", ItemFlag("HasCalculator") ? field : QString());
        // The button says what it does: a calculator on the button face, a model on teal, as the
        // curve editor's model button.
        if (ItemFlag("HasCalculator")) {
            m_cmdModel->setText(QStringLiteral("="));
            m_cmdModel->setStyleSheet(QString());
            m_cmdModel->setToolTip(QStringLiteral("Calculate the value from the record"));
        } else {
            m_cmdModel->setText(QStringLiteral("f(x)"));
            m_cmdModel->setStyleSheet(QStringLiteral("background: #008080; color: white;"));
            m_cmdModel->setToolTip(QStringLiteral("Calculate the value with a model"));
        }
    }
    HideKeepingFocus(CurrentDataControl());
    if (!DataControl(DataControlNameFor(ItemText("ControlType")))) {
        m_currentControlName.clear();
        m_classification->hide();
        m_description->setPlainText(m_dd->GetItemDescription(m_items, true));
        return;
    }
    QWidget* control = SelectDataControl();
    m_currentControlName = control->objectName();
    if (ItemText("ControlType").trimmed().toUpper() == QLatin1String("ATTACHMENT") &&
        m_record->Fields().IndexOf(QStringLiteral("CertificationAttachmentID")) >= 0)
        LateBinding::Set(control, "StorageFolder", AttachmentFolder());
    if (!m_dd->SetupControl(control, m_items, m_record, m_supportDisabling, false))
        return;
    if (!m_supportDisabling)
        SetControlEnabled(control, true);
    // A value the control cannot take as one of its own (a new row's stand-in in a pick list) is the
    // record's, not the user's: the control putting its last entry back as it is left is no edit
    // to store, and the value stays until the user gives another.
    QString refusal;
    const auto* item = qobject_cast<DataItemControl*>(control);
    if (!item || item->IsValid(refusal))
        LateBinding::Set(control, "UserChanged",
                         m_record->Fields().IndexOf(field) >= 0 && FieldChanged(m_record->Fields(field)));
    // Typing the control refused when the item was left comes back with it, not the value before.
    PutRefusedTextBack(field);
    SizeDataControls();
    PositionDataControls();
    emit BeforeControlShow(m_entity, control, m_record, m_items);
    control->show();
    bool protectedItem = m_readOnly;
    if (m_supportDisabling && !m_readOnly)
        protectedItem = !HasWriteAccess(ItemText("WriteAccess"));
    // A receiver whose sensitivities carry IF selectivity curves keeps its Homodyne flag. The
    // count runs on the program's own data connection, never on a file named by a setting.
    if (field == QLatin1String("Homodyne") && !protectedItem && IfSelectivityCount() > 0)
        protectedItem = true;
    SetControlEnabled(control, ControlEnabled(control) && !protectedItem);
    m_classification->setEnabled(ControlEnabled(control));
    m_description->setPlainText(m_dd->GetItemDescription(m_items, !ControlEnabled(control)));
    FocusDataControl();
}

int ctlRecordEditor::IfSelectivityCount() const
{
    ConnectionPtr connection = m_dd->DataConnection();
    if (!connection || !m_record || m_record->IsEOF() || m_record->IsBOF())
        return 0;
    // The key is made from the record's own values, each a literal.
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Receiver"), m_record);
    if (key.isEmpty())
        return 0;
    const Variant count = modAdoUtilities::ScalarQuery(
        connection, QStringLiteral("SELECT Count(0) AS IFSelectivityCount FROM ((Receiver INNER JOIN RXFreq ON "
                                   "RXFreq.RxID = Receiver.RXID) INNER JOIN Sensitivity ON Sensitivity.RxFreqID = "
                                   "RXFreq.RxFreqID) INNER JOIN IfSelectCurve ON IfSelectCurve.SensID = "
                                   "Sensitivity.SensID WHERE Receiver.") +
                        key);
    return IsNull(count) || IsEmpty(count) ? 0 : int(CLng(count));
}

void ctlRecordEditor::SizeDataControls()
{
    if (m_gridRow < 1)
        return;
    const QRect c1 = m_grid->CellRectTwips(m_gridRow, 1);
    const QRect c2 = m_grid->CellRectTwips(m_gridRow, 2);
    const QRect c3 = m_grid->CellRectTwips(m_gridRow, 3);
    m_classification->resize(m_grid->TwipsToPixelsX(c1.width()), m_grid->TwipsToPixelsY(c1.height()));
    m_cmdModel->resize(m_cmdModel->width(), m_grid->TwipsToPixelsY(c1.height()));
    if (QWidget* c = CurrentDataControl()) {
        int width = c2.width() - 10;
        if (m_cmdModel->isVisible())
            width = std::max(width - m_grid->PixelsToTwipsX(m_cmdModel->width()), 0);
        if (qobject_cast<StdUnits2*>(c))
            width += c3.width();
        c->resize(m_grid->TwipsToPixelsX(width), m_grid->TwipsToPixelsY(c2.height()));
    }
}

void ctlRecordEditor::PositionDataControls()
{
    if (m_gridRow < 1)
        return;
    const bool above = m_gridRow < m_grid->TopRow();
    const QRect c1 = m_grid->CellRectTwips(m_gridRow, 1);
    const QRect c2 = m_grid->CellRectTwips(m_gridRow, 2);
    m_classification->move(m_grid->TwipsToPixelsX(c1.left()), above ? -10000 : m_grid->TwipsToPixelsY(c1.top()));
    if (QWidget* c = CurrentDataControl()) {
        int left = m_grid->TwipsToPixelsX(c2.left());
        if (m_cmdModel->isVisible()) {
            m_cmdModel->move(left, m_grid->TwipsToPixelsY(c1.top()));
            left += m_cmdModel->width();
        }
        c->move(left, above ? -10000 : m_grid->TwipsToPixelsY(c2.top()));
    }
}

void ctlRecordEditor::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    QWidget* control = CurrentDataControl();
    if (m_gridRow > 0 && m_gridCol == 1 && m_classification->isVisible() && m_classification->isEnabled())
        m_classification->setFocus(event->reason());
    else if (m_gridRow > 0 && control && control->isVisible() && ControlEnabled(control))
        control->setFocus(event->reason());
    else if (m_grid->isVisible())
        m_grid->setFocus(event->reason());
}

bool ctlRecordEditor::FocusDataControl()
{
    const int col = m_grid->Col();
    if (col == 1) {
        if (m_classification->isVisible() && m_classification->isEnabled()) {
            m_gridCol = 1;
            m_classification->setFocus();
            return true;
        }
        m_grid->setFocus();
        return true;
    }
    if (col == 2 || col == 3) {
        QWidget* c = CurrentDataControl();
        bool result = false;
        if (!c || !c->isVisible() || !ControlEnabled(c)) {
            m_grid->setFocus();
        } else {
            c->setFocus();
            result = true;
            // Come to by the keys, a new row's stand-in is selected whole: typing replaces it.
            if (m_keyedMove)
                if (auto* box = qobject_cast<qv7dcTextBox*>(c))
                    box->SelectStandIn();
            if (col == 3)
                if (auto* u = qobject_cast<StdUnits2*>(c))
                    u->ClickUnits();
        }
        m_gridCol = 2;
        return result;
    }
    if (m_grid->isVisible())
        m_grid->setFocus();
    return false;
}

// ---- Constraints --------------------------------------------------------------------------

void ctlRecordEditor::ApplyVisibilityConstraints()
{
    const Variant mark = HasRow(m_items) && !m_items->IsEOF() ? m_items->Bookmark() : Variant();
    bool changed = false;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        m_grid->SetCell(FlexGrid::CellBackColor, r, 0, m_grid->BackColor());
        const QString field = m_grid->TextMatrix(r, kFieldCol);
        LocateItem(field);
        const QString expression = ItemText("VisibleConstraint");
        bool hide = !m_dd->EvaluateConstraint(expression, m_items, m_record, m_supp, m_recordStage, m_recordTrunking, false);
        const bool kyeVisible = hide && !m_dd->IsKyeLogin()
                                    ? m_dd->EvaluateConstraint(expression, m_items, m_record, m_supp, m_recordStage,
                                                               m_recordTrunking, true)
                                    : false;
        bool blank = ItemFlag("BlankOnHide") && !kyeVisible;
        if (hide == m_grid->RowHidden(r))
            continue;
        // A value a legacy record already holds stays on screen, marked, and is never blanked.
        if (m_isLegacyRecord && hide && m_record->Fields().IndexOf(field) >= 0) {
            const db::Field& f = m_record->Fields(field);
            if (!m_dd->IsBlankField(f.Value(), f)) {
                if (m_dd->IsBlankField(f.OriginalValue(), f)) {
                    blank = ItemFlag("BlankOnHide");
                } else {
                    hide = kyeVisible;
                    blank = false;
                    if (!kyeVisible)
                        m_grid->SetCell(FlexGrid::CellBackColor, r, 0,
                                        Variant(modKavloUtilities::InvalidLegacyDataColor()));
                }
            }
        }
        if (hide == m_grid->RowHidden(r))
            continue;
        changed = true;
        // Blanking is an edit: only when the record is being edited.
        if (hide && blank && !m_readOnly && m_record->EditMode() != db::adEditNone &&
            m_record->Fields().IndexOf(field) >= 0) {
            m_dd->SetFieldValue(m_record->Fields(field), Null(), m_supportNulls);
            const QString cls = m_supportClassification ? m_dd->GetFieldClassification(field, m_supp) : QStringLiteral("U");
            if (!cls.isEmpty() && cls != QLatin1String("U"))
                m_dd->SetFieldClassification(ItemText("TableName"), field, m_logicalRecordSqlKey, m_sqlKey, m_supp,
                                             QStringLiteral("U"));
            FillRow(r);
        }
        m_grid->SetRowHidden(r, hide);
    }
    if (changed) {
        while (m_gridRow > 0 && m_grid->RowHidden(m_gridRow))
            --m_gridRow;
        PositionDataControls();
    }
    if (!m_readOnly && m_supportClassification && EntityHighestClassificationIndex() != m_lastClassIndex) {
        m_lastClassIndex = EntityHighestClassificationIndex();
        emit EntityHighestClassificationChanged(ClassLetter(m_lastClassIndex));
    }
    if (mark.isValid())
        m_items->SetBookmark(mark);
    if (changed && m_gridRow > 0)
        ShowDataControl();
}

void ctlRecordEditor::ApplyRequiredConstraints()
{
    const Variant mark = HasRow(m_items) && !m_items->IsEOF() ? m_items->Bookmark() : Variant();
    for (int r = 1; r < m_grid->Rows(); ++r) {
        LocateItem(m_grid->TextMatrix(r, kFieldCol));
        m_grid->SetCell(FlexGrid::CellFontBold, r, 0, RequiredState());
    }
    if (mark.isValid())
        m_items->SetBookmark(mark);
}

void ctlRecordEditor::ClearRadarType()
{
    if (RowOfField(QStringLiteral("RadarType")) > 0 && m_record->Fields().IndexOf(QStringLiteral("RadarType")) >= 0) {
        m_dd->SetFieldValue(m_record->Fields(QStringLiteral("RadarType")), Null(), true);
        PositionDataControls();
    }
}

void ctlRecordEditor::DoReset()
{
    HideDataControls();
    if (m_record && m_record->EditMode() != db::adEditNone)
        m_record->CancelUpdate();
    if (m_supp)
        m_supp->CancelBatch();
    SettleAttachment();
    m_cmdModel->hide();
    ShowRecord();
}

// ---- Applying changes ---------------------------------------------------------------------

void ctlRecordEditor::ApplyDataControlChanges()
{
    QWidget* control = CurrentDataControl();
    if (!control || !control->isVisible() || m_applying)
        return;
    m_applying = true;
    QString field;
    try {
        if (m_classification->isVisible() && !m_classification->IsDroppedDown())
            m_classification->SimulateLostFocus();
        // Judged before the commit: a refused text is put back to the last accepted one.
        // Only a text still in the box counts here; one refused at focus-out was noted then, and
        // what the box shows since is what the control put back itself.
        const QWidget* focus = window()->focusWidget();
        if (!m_readOnly && focus && (focus == control || control->isAncestorOf(focus))) {
            QString message;
            QStringList texts;
            if (RefusesText(control, message, texts))
                NoteRefusedText(control);
        }
        SimLostFocus(control);
        bool changed = false;
        Variant oldValue, newValue, oldValue2, newValue2;
        bool userChanged = LateBinding::Get(control, "UserChanged").toBool();
        if (!m_readOnly && userChanged) {
            field = LateBinding::Get(control, "Tag").toString();
            LocateItem(field);
            db::Field& f = m_record->Fields(field);
            oldValue = m_dd->GetFieldValue(f, m_supportNulls);
            newValue = m_dd->GetControlValue(control);
            changed = m_dd->SetFieldValue(f, newValue, m_supportNulls);
            const QString field2 = ItemText("FieldName2");
            if (!field2.isEmpty()) {
                db::Field& f2 = m_record->Fields(field2);
                oldValue2 = m_dd->GetFieldValue(f2, m_supportNulls);
                newValue2 = m_dd->GetControlValue2(control);
                changed = m_dd->SetFieldValue(f2, newValue2, m_supportNulls) || changed;
            }
            // A kept legacy row may only be blanked: another value is turned back.
            const bool keptLegacy = m_isLegacyRecord && m_supportHiding && m_gridRow > 0 &&
                                    modKavloUtilities::InvalidLegacyDataColor() != 0 &&
                                    quint32(CLng(m_grid->Cell(FlexGrid::CellBackColor, m_gridRow, 0))) ==
                                        quint32(modKavloUtilities::InvalidLegacyDataColor());
            if (changed && keptLegacy && !m_dd->IsBlankField(newValue, f))
                newValue = oldValue;
            if (changed) {
                m_cmdCancel->setEnabled(true);
                emit DataItemChanged(m_items, oldValue, newValue, oldValue2, newValue2);
                const Variant oldText = IsNull(oldValue) ? Variant(QString()) : Variant(CStr(oldValue));
                const Variant newText = IsNull(newValue) ? Variant(QString()) : Variant(CStr(newValue));
                if (clsDD_Dsp::IsSameValues(oldText, newText)) {
                    m_dd->SetFieldValue(f, oldValue, m_supportNulls);
                    m_dd->SetControlValue(control, oldValue);
                    m_cmdCancel->setEnabled(RecordChanged());
                } else {
                    if (m_supportHiding && m_gridRow > 0 &&
                        (m_grid->TextMatrix(m_gridRow, 0).startsWith(QLatin1Char('+')) || keptLegacy))
                        ApplyVisibilityConstraints();
                    if (m_supportBolding)
                        ApplyRequiredConstraints();
                }
            }
            if (field == QLatin1String("SpreadSpecType"))
                ClearRadarType();
        }
    } catch (const std::exception& e) {
        m_applying = false;
        // The control names its field even when the failure came before the field was read.
        if (field.isEmpty())
            field = control->property("Tag").toString();
        Dialogs().MsgBox(QStringLiteral("Error setting Field ") + field +
                             QStringLiteral(" in ApplyDataControlChanges.\r\n\r\nError Description: ") + db::ReasonOf(e),
                         vbOKOnly, MessageTitle());
        return;
    }
    m_applying = false;
}

void ctlRecordEditor::OnClassificationChanged(const QString& chosen)
{
    if (m_readOnly)
        return;
    try {
        QString letter = chosen.toUpper();
        int level = ClassLevel(letter);
        bool apply = true;
        QWidget* control = CurrentDataControl();
        if (level >= 2 && control && CStr(m_dd->GetControlValue(control)).isEmpty()) {
            Dialogs().MsgBox(QStringLiteral("Blank data items may not be classified."), vbOKOnly);
            level = 1;
            m_classification->setProperty("Text", QStringLiteral("U"));
            m_classification->setClassification(QStringLiteral("U"));
            letter = QStringLiteral("U");
            apply = false;
        }
        if (apply)
            m_dd->SetFieldClassification(m_tableName, ItemText("FieldName"), m_logicalRecordSqlKey, m_sqlKey, m_supp,
                                         letter);
        if (m_gridRow > 0) {
            m_grid->SetTextMatrix(m_gridRow, 1, letter);
            m_grid->SetCell(FlexGrid::CellBackColor, m_gridRow, 1, m_dd->ClassLetterToColor(letter));
        }
        if (apply) {
            if (level > m_lastClassIndex) {
                m_lastClassIndex = level;
                emit EntityHighestClassificationChanged(letter);
            } else if (level < m_lastClassIndex) {
                const int highest = EntityHighestClassificationIndex();
                if (highest < m_lastClassIndex) {
                    m_lastClassIndex = highest;
                    emit EntityHighestClassificationChanged(ClassLetter(highest));
                }
            }
            m_cmdCancel->setEnabled(true);
        }
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Error in module qv7dcClassification1_UserChangedValue.\r\n\r\nError Description: ") +
                             db::ReasonOf(e),
                         vbOKOnly, MessageTitle());
    }
}

bool ctlRecordEditor::Validate(QString& errMsg)
{
    errMsg.clear();
    if (!m_record)
        return true;
    int failed = 0;
    try {
        for (int r = 1; !failed && r < m_grid->Rows(); ++r) {
            if (m_grid->RowHidden(r))
                continue;
            const QString field = m_grid->TextMatrix(r, kFieldCol);
            LocateItem(field);
            // A text its control refused (a blank where none is allowed, say) never reached the
            // record, which alone would pass.
            if (const auto refused = m_refusedTexts.constFind(field); refused != m_refusedTexts.constEnd()) {
                errMsg = ItemText("Label").trimmed() + QStringLiteral(" is invalid.\r\n\r\n") + *refused;
                failed = r;
                break;
            }
            if (m_record->Fields().IndexOf(field) < 0)
                continue;
            db::Field& f = m_record->Fields(field);
            if (!m_dd->ValidateField(f, m_items, errMsg) ||
                !m_dd->ValidateFieldAgainstRecord(f, m_items, m_record, m_supp, errMsg)) {
                failed = r;
                break;
            }
        }
    } catch (const std::exception& e) {
        // A check that could not run has not passed.
        Dialogs().MsgBox(QStringLiteral("Error in module Validate.\r\n\r\nError Description: ") + db::ReasonOf(e),
                         vbOKOnly, MessageTitle());
        if (errMsg.isEmpty())
            errMsg = db::ReasonOf(e);
        return false;
    }
    if (!failed) {
        m_gridRow = 0;
        m_gridCol = kNoCol;
        return true;
    }
    if (!m_readOnly)
        ShowInvalidItem(m_grid->TextMatrix(failed, kFieldCol));
    return false;
}

void ctlRecordEditor::ShowInvalidItem(const QString& fieldName)
{
    const int row = RowOfField(fieldName);
    if (row <= 0)
        return;
    m_grid->Select(row, 2);
    if (m_gridRow != row) {
        m_gridRow = row;
        LocateItem(fieldName);
        ShowDataControl();
    }
    PutRefusedTextBack(fieldName);
    if (QWidget* c = CurrentDataControl())
        c->setFocus();
}

// ---- Row changes and layout ---------------------------------------------------------------

void ctlRecordEditor::ChangeGridRowCol(int newRow, int newCol)
{
    if (m_changingRow)
        return;
    if (newRow < m_grid->FixedRows() || newRow >= m_grid->Rows() || newCol < m_grid->FixedCols() ||
        newCol >= m_grid->Cols())
        return;
    m_changingRow = true;
    try {
        if (m_grid->Row() != newRow || m_grid->Col() != newCol)
            m_grid->Select(newRow, newCol);
        const bool differs = newRow != m_gridRow || newCol != m_gridCol;
        const bool rowDiffers = newRow != m_gridRow;
        if (differs) {
            if (m_gridRow > 0) {
                ApplyDataControlChanges();
                if (rowDiffers)
                    FillRow(m_gridRow);
            }
            m_gridRow = newRow;
            m_gridCol = newCol;
            if (LocateItem(m_grid->TextMatrix(newRow, kFieldCol))) {
                if (rowDiffers)
                    ShowDataControl();
                else
                    FocusDataControl();
            }
        }
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Error in module grdEditor.ChangeGridRowCol.\r\n\r\nError Description: ") +
                             db::ReasonOf(e),
                         vbOKOnly, MessageTitle());
    }
    m_changingRow = false;
}

void ctlRecordEditor::OnControlKeyDown(int& keyCode, int shift)
{
    if (!m_grid->isVisible() || m_grid->Rows() <= 1 || shift != 1)
        return;
    const bool keyed = m_keyedMove;
    m_keyedMove = true;
    const auto restore = qScopeGuard([&] { m_keyedMove = keyed; });
    const int vbKeyUp = 38, vbKeyDown = 40, vbKeyLeft = 37, vbKeyRight = 39;
    if (keyCode == vbKeyDown || keyCode == vbKeyUp) {
        const int step = keyCode == vbKeyDown ? 1 : -1;
        keyCode = 0;
        int row = m_grid->Row() + step;
        while (row >= 1 && row < m_grid->Rows() && m_grid->RowHidden(row))
            row += step;
        if (row < 1 || row >= m_grid->Rows())
            return;
        if (m_cmdModel->isVisible() && m_cmdModel->hasFocus()) {
            if (QWidget* c = CurrentDataControl())
                c->setFocus();
            m_cmdModel->hide();
        }
        ChangeGridRowCol(row, 2);
        m_grid->ShowCell(row, 2);
    } else if (keyCode == vbKeyRight) {
        keyCode = 0;
        const int col = m_grid->Col() + 1;
        if (col > 3)
            return;
        ChangeGridRowCol(m_grid->Row(), col);
        if (col == 2 && m_cmdModel->isVisible() && !m_cmdModel->hasFocus())
            m_cmdModel->setFocus();
        m_grid->ShowCell(m_grid->Row(), col);
    } else if (keyCode == vbKeyLeft) {
        keyCode = 0;
        if (m_grid->Col() == 2 && m_cmdModel->isVisible() && !m_cmdModel->hasFocus()) {
            m_cmdModel->setFocus();
            return;
        }
        const int col = m_grid->Col() - 1;
        if (col < 0)
            return;
        ChangeGridRowCol(m_grid->Row(), col);
        m_grid->ShowCell(m_grid->Row(), col);
    }
}

void ctlRecordEditor::OnGridGotFocus()
{
    // The grid raises this only as the focus comes from outside it. The user's Tab or Shift+Tab
    // from another control of the window goes on to the item after the grid's current one and
    // opens its control; the focus coming back with the window (a message box closed, another
    // window left), set by the program, handed on as a control is hidden or disabled, or a click
    // opens nothing. A Tab out of a control over the grid is TabInValueCell's.
    // The editor's own moves (a click in a cell, Shift and an arrow) put the focus into the
    // control they open and never bring it here by a key from elsewhere: no mark of theirs is
    // needed, which a later Tab into the grid would find left over.
    const bool keyed = m_keyedIntoGrid;
    m_keyedIntoGrid = false;
    if (!keyed || m_inGridFocus || m_parkingFocus || m_grid->Col() != 2 || !m_grid->isVisible())
        return;
    const QString left = GridCurrentField();
    if (MoveToNextItem() || left.isEmpty())
        return;
    // No item after the grid's current one takes the focus: the round of the window's controls
    // comes back to the first item, never only to the grid again.
    if (!MoveToFirstItem())
        SetGridCurrentField(left);
}

bool ctlRecordEditor::TabInValueCell(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* control = CurrentDataControl();
    const auto inCell = [&](const QWidget* w) {
        return w && ((w == m_cmdModel && m_cmdModel->isVisible()) ||
                     (control && control->isVisible() && (w == control || control->isAncestorOf(w))));
    };
    // A control hidden or disabled while it has the focus hands the focus on through here as well:
    // that is no Tab of the user's, and the focus finds its own way.
    if (m_inGridFocus || m_parkingFocus || !focus || !inCell(focus) || !focus->isVisible() || !focus->isEnabled())
        return false;
    // The parts of the value cell (the calculator button, the control's boxes and buttons) take
    // the Tab key in their order before it leaves the cell.
    if (QWidget* stop = Utilities::NextTabStop(focus, next); inCell(stop)) {
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Out of it, Tab goes on to the next item and Shift+Tab back to the one before, into its
    // last part (the longitude of a latitude and longitude): the value is committed as the other
    // item's row is entered.
    m_grid->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    MoveToNextItem(next);
    return true;
}

bool ctlRecordEditor::MoveToNextItem(bool forward)
{
    m_inGridFocus = true;
    const bool keyed = m_keyedMove;
    m_keyedMove = true;
    const QString leftField = GridCurrentField();
    const int step = forward ? 1 : -1;
    int row = m_grid->Row() + step;
    if (row < 1)
        row = forward ? 1 : 0;
    bool focused = false;
    for (; row >= 1 && row < m_grid->Rows() && !focused; row += step) {
        if (m_grid->RowHidden(row))
            continue;
        ChangeGridRowCol(row, 2);
        m_grid->ShowCell(row, 2);
        focused = FocusDataControl();
        if (focused && !forward)
            FocusLastPart(CurrentDataControl());
    }
    if (!focused) {
        // No item past the one left takes the focus: its value is committed, no row stays active
        // (a disabled control passed shown over the grid), and the grid stays at the item left.
        SimulateLostFocus();
        SetGridCurrentField(leftField);
        // Back past the first item the keys leave the editor at once, for the control before it.
        if (!forward && m_grid->hasFocus())
            static_cast<EditorGrid*>(m_grid)->LeaveBackwards();
    }
    m_keyedMove = keyed;
    m_inGridFocus = false;
    return focused;
}

bool ctlRecordEditor::MoveToFirstItem()
{
    // From before the first item, as a Tab into a freshly shown editor goes.
    m_changingRow = true;
    m_grid->Select(0, 2);
    m_changingRow = false;
    return MoveToNextItem();
}

void ctlRecordEditor::FocusFirstItem()
{
    if (!m_grid->isVisible() || m_grid->Rows() <= 1)
        return;
    if (m_gridRow > 0)
        SimulateLostFocus();
    if (MoveToFirstItem())
        return;
    // Nothing to edit: the grid holds the focus with its cursor on the first item, where the
    // arrows walk the items.
    for (int row = 1; row < m_grid->Rows(); ++row)
        if (!m_grid->RowHidden(row)) {
            SetGridCurrentField(m_grid->TextMatrix(row, kFieldCol));
            break;
        }
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ctlRecordEditor::FocusLastPart(QWidget* control)
{
    if (!control)
        return;
    QWidget* last = nullptr;
    for (QWidget* w = control->nextInFocusChain(); w && w != control && control->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    if (last)
        last->setFocus(Qt::BacktabFocusReason);
}

void ctlRecordEditor::OnGridMouseDown(int button, int shift)
{
    // Alt + right button: the item's dictionary row, for a user allowed to edit the dictionary.
    if (button != 2 || !(shift & 4) || !modKavloUtilities::AllowEditDictionary())
        return;
    SimulateLostFocus();
    m_dd->DisplayDictionary(m_items, QStringLiteral("DD_Dsp_Item"));
    if (!m_entity.isEmpty())
        SetEntity(m_entity);
    ShowRecord();
}

void ctlRecordEditor::OnGridMouseMove()
{
    const int row = m_grid->MouseRow();
    if (row > 0 && row != m_lastToolTipRow && row < m_grid->Rows()) {
        m_lastToolTipRow = row;
        m_grid->setToolTip(m_grid->TextMatrix(row, kTooltipCol));
    }
}

void ctlRecordEditor::ShowCalculatorInfo(const QString& text)
{
    Dialogs().MsgBox(text, vbInformation, QStringLiteral("KAVLO Data Item Calculator"));
}

void ctlRecordEditor::OnModelClicked()
{
    try {
        const QString label = ItemText("Label").trimmed();
        const QString warning = QStringLiteral("WARNING.  One or more of the %1 inputs is classified.  Set the "
                                               "classification of %2 according to your Security Guide.");
        if (m_cmdModel->property("Tag").toString().isEmpty()) {
            // The model case: the model window computes the value from the record.
            const ModelWindowSeam::Opener& open = ModelWindowSeam::Installed();
            if (!open) {
                MissingService::Report(QStringLiteral("ModelWindowSeam::Installed"));
                return;
            }
            ModelWindowSeam::Request request;
            request.parent = this;
            request.dd = m_dd;
            request.tableName = m_tableName;
            request.entity = m_entity;
            request.dataRecord = m_record;
            request.suppFieldData = m_supp;
            request.readOnly = m_readOnly;
            const ModelWindowSeam::Result result = open(request);
            if (result.canceled || IsNull(result.calculatedValue) || IsEmpty(result.calculatedValue))
                return;
            QWidget* control = CurrentDataControl();
            if (!control)
                return;
            m_dd->SetControlValue(control, result.calculatedValue);
            LateBinding::Set(control, "UserChanged", true);
            ApplyDataControlChanges();
            // A calculated value marks the record as calculated, on each row that shows the mark.
            for (int r = m_grid->FixedRows(); r < m_grid->Rows(); ++r)
                if (m_grid->TextMatrix(r, kFieldCol) == QLatin1String("MsrCalc") && m_record && !m_record->IsEOF() &&
                    m_record->Fields().IndexOf(QStringLiteral("MsrCalc")) >= 0) {
                    m_record->Fields(QStringLiteral("MsrCalc")).SetValue(QStringLiteral("C"));
                    RefreshDataItem(QStringLiteral("MsrCalc"));
                }
            ShowDataControl();
            if (result.calculatedClassIndex > 1)
                Dialogs().MsgBox(warning.arg(QStringLiteral("model"),
                                             label == QLatin1String("Necessary Bandwidth") ? QStringLiteral("Emission Designator")
                                                                                          : label),
                                 vbInformation, QStringLiteral("Model"));
            return;
        }
        Variant value;
        qint32 classIndex = 0;
        QString errMsg, info;
        emit CalculateItemRequested(m_items, m_record, m_supp, value, classIndex, errMsg, info);
        QWidget* control = CurrentDataControl();
        const bool enabled = control && ControlEnabled(control);
        QString valueText;
        if (!IsEmpty(value)) {
            if (errMsg.isEmpty()) {
                if (control && clsDD_Dsp::IsSameApparentValues(value, m_dd->GetControlValue(control)))
                    errMsg = QStringLiteral("Calculated value is the same as existing value.");
                else {
                    m_dd->ValidateFieldValue(value, m_items, errMsg);
                    if (!errMsg.isEmpty())
                        errMsg = QStringLiteral("Error: ") + errMsg;
                }
            }
            valueText = ItemValueText(value, m_items);
        }
        if (!enabled || !errMsg.isEmpty() || IsEmpty(value)) {
            QStringList parts;
            if (!errMsg.isEmpty())
                parts << errMsg;
            if (!enabled)
                parts << QStringLiteral("Item is READONLY.");
            if (!valueText.isEmpty())
                parts << QStringLiteral("Calculated value is ") + valueText;
            if (!info.isEmpty())
                parts << info;
            if (classIndex > 1 && enabled)
                parts << warning.arg(QStringLiteral("calculator"), label);
            if (!parts.isEmpty())
                ShowCalculatorInfo(parts.join(QStringLiteral("\r\n\r\n")));
            return;
        }
        m_dd->SetControlValue(control, value);
        LateBinding::Set(control, "UserChanged", true);
        ApplyDataControlChanges();
        if (classIndex >= 2)
            ShowCalculatorInfo(warning.arg(QStringLiteral("calculator"), label));
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Error in cmdModel_Click.\r\n\r\nError Description: ") + db::ReasonOf(e), vbOKOnly,
                         MessageTitle());
    }
}

void ctlRecordEditor::LayoutControls()
{
    TakeAmbientFont();
    const int w = width(), h = height();
    // Below the grid, two button heights with their margins hold the description; Reset stands
    // at its right, level with its top.
    const int marginY = m_grid->TwipsToPixelsY(50);
    const int marginX = m_grid->TwipsToPixelsX(50);
    const int buttonW = m_grid->TwipsToPixelsX(1100);
    const int buttonH = m_grid->TwipsToPixelsY(350);
    const int gridH = std::max(h - marginY - 2 * (buttonH + marginY), 0);
    m_grid->setGeometry(0, 0, w, gridH);
    m_cmdCancel->setVisible(m_showCancelButton);
    const int descH = std::max(h - gridH - marginY, 0);
    const int descW = m_showCancelButton ? std::max(w - marginX - buttonW - marginX, 0) : w;
    const int descTop = std::max(h - descH, 0);
    m_description->setGeometry(0, descTop, descW, descH);
    if (QWidget* container = parentWidget()) {
        QPalette pal = m_description->palette();
        const QColor back = container->palette().color(container->backgroundRole());
        if (pal.color(QPalette::Base) != back) {
            pal.setColor(QPalette::Base, back);
            m_description->setPalette(pal);
        }
    }
    m_cmdCancel->setGeometry(std::max(w - buttonW - marginX, 0), descTop, buttonW, buttonH);
    if (m_grid->Cols() >= 4) {
        // Every row is as tall as the classification chooser, so a drop-down editor fits its
        // row instead of covering the next; the class column shows its heading and a letter.
        const int rowHeight = m_grid->PixelsToTwipsY(m_classification->RecommendedHeight());
        if (m_grid->RowHeightMin() != rowHeight) {
            m_grid->SetRowHeightMin(rowHeight);
            m_grid->SetRowHeightMax(rowHeight);
        }
        const int classWidth = std::max(m_classification->RecommendedWidth(),
                                        QFontMetrics(m_grid->font()).horizontalAdvance(QStringLiteral("xClassx")));
        m_grid->SetColWidth(1, m_grid->PixelsToTwipsX(classWidth));
        // The labels are fitted again at each layout, so a font taken just now measures them.
        m_grid->AutoSize(0);
        if (m_grid->ColWidth(0) < 1200)
            m_grid->SetColWidth(0, 1200);
        // The units column is as wide as the units part of the units control laid over it.
        if (auto* units = qobject_cast<StdUnits2*>(DataControl(QStringLiteral("sutStdUnits2"))))
            m_grid->SetColWidth(3, m_grid->PixelsToTwipsX(units->UnitsWidth()));
        // However narrow the pane, the value column shows its heading whole in the screen font.
        const int heading = m_grid->PixelsToTwipsX(
            QFontMetrics(m_grid->horizontalHeader()->font()).horizontalAdvance(m_grid->TextMatrix(0, 2)) + 10);
        m_grid->SetColWidth(2, std::max(heading, ValueColumnWidth(ValueColumnRoom())));
    }
    SizeDataControls();
    PositionDataControls();
}

void ctlRecordEditor::TakeAmbientFont()
{
    // The editor and everything it hosts show in the font of the window that holds it.
    QWidget* container = parentWidget();
    if (!container)
        return;
    const QFont ambient = container->font();
    QList<QWidget*> targets{this, m_grid, m_description, m_cmdCancel, m_classification};
    targets << m_dataControls;
    for (QWidget* w : targets)
        if (w && w->font() != ambient)
            w->setFont(ambient);
}

int ctlRecordEditor::ValueColumnRoom() const
{
    const int scroll = m_grid->PixelsToTwipsX(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The columns share the room inside the grid's frame, or a shown vertical scroll bar would
    // push the last one out by the frame's width and bring up a horizontal one.
    const int inner = m_grid->width() - 2 * m_grid->frameWidth();
    return RecordEditorRules::ValueColumnRoom(m_grid->PixelsToTwipsX(inner), m_grid->ColWidth(0),
                                              m_grid->ColHidden(1) ? 0 : m_grid->ColWidth(1), m_grid->ColWidth(3),
                                              m_grid->GridLineWidth(), scroll);
}

int ctlRecordEditor::WidthLackingForValues() const
{
    if (m_grid->Cols() < 4)
        return 0;
    int widest = 0;
    for (int r = m_grid->FixedRows(); r < m_grid->Rows(); ++r) {
        if (m_grid->RowHidden(r))
            continue;
        const QVariant cellFont = m_grid->model()->index(r - m_grid->FixedRows(), 2).data(Qt::FontRole);
        const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : m_grid->font());
        widest = std::max(widest, metrics.horizontalAdvance(m_grid->TextMatrix(r, 2)));
    }
    if (widest == 0)
        return 0;
    // The cell's margins, its grid line and the frame of the control laid over the current cell.
    const int need = widest + 16;
    return std::max(0, need - m_grid->TwipsToPixelsX(ValueColumnRoom()));
}

void ctlRecordEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

QString ctlRecordEditor::ItemValueText(const Variant& value, const RecordsetPtr& items)
{
    try {
        if (IsEmpty(value))
            return QString();
        // A value with units shows as the item's units control shows it, with the units.
        UnitsFormatter* units = m_dd ? m_dd->GetUnitsFormatter() : nullptr;
        if (units && items && !ddrs::AtEnd(items) &&
            ddrs::TextIfAny(items, QStringLiteral("ControlType")).trimmed().toUpper() == QLatin1String("STDUNITS2")) {
            QString abbreviation;
            QString text = units->DataToDisplayString(value, ddrs::TextIfAny(items, QStringLiteral("StdUnitsRef")),
                                                      abbreviation);
            if (!abbreviation.isEmpty())
                text += QLatin1Char(' ') + abbreviation;
            return text;
        }
        if (IsNull(value))
            return QString();
        return CStr(value).trimmed();
    } catch (...) {
        return QString();
    }
}

QString ctlRecordEditor::FormatItem(const RecordsetPtr& items, const RecordsetPtr& record)
{
    const Variant type = items->Fields(QStringLiteral("ControlType")).Value();
    QWidget* control = DataControl(DataControlNameFor(IsNull(type) ? QString() : CStr(type)));
    if (!control)
        control = DataControl(QStringLiteral("qv7dcTextBox1"));
    if (control == CurrentDataControl() && control->isVisible())
        return QString();   // never disturb the control being edited
    if (!m_dd->SetupControl(control, items, record, m_supportDisabling, false))
        return QString();
    return m_dd->GetControlTextAsShown(control);
}
