/*
 * Fills a data item with a row the user chooses from another table in a modal grid-editor dialog.
 * setConfigName copies the table, the two field names and the dialog's rights from a dictionary
 * row, so the dictionary must be set first. The "..." button leads to PickList, which runs the
 * dialog, reads the chosen row by its key, and puts the return field in the box and the bound
 * field in m_bound. m_table stands for the rows behind the text and is marked stale after a
 * configuration or a pick. With the box disabled, the button only shows the text.
 */
#include "editors/ui/ctlGridEditorPickList.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/core/Variant.h"
#include "platform/db/Field.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "platform/db/DbError.h"

namespace {

QString TextOf(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// A Yes/No column of a configuration row; Null reads as False.
bool FlagOf(const Variant& v)
{
    if (IsNull(v) || IsEmpty(v))
        return false;
    // A value that cannot be converted counts as False, so a malformed right is withheld and the
    // rest of the configuration still loads.
    try {
        return CBool(v);
    } catch (...) {
        return false;
    }
}

}  // namespace

ctlGridEditorPickList::ctlGridEditorPickList(QWidget* parent) : PickListTextBox(parent, m_table)
{
    m_chooseString = QStringLiteral("Item");
    // "..." keeps its own font when the control's font changes.
    m_cmdPickList->setFont(m_cmdPickList->font());
    m_cmdPickList->installEventFilter(this);
    connect(m_cmdPickList, &QPushButton::clicked, this, &ctlGridEditorPickList::OnPickListButton);
    // A disabled control keeps its classification usable; every layout pass puts it back.
    connect(this, &DataItemControl::Resize, this, [this] {
        m_cboClassification->setEnabled(m_classificationVisible);
        // Without its label the control is one line high.
        if (!m_labelVisible && height() != RecommendedHeight()) {
            // The return leaves Resized to a pass that finds the height right, so the host is not
            // told of a height about to change.
            resize(width(), RecommendedHeight());
            return;
        }
        emit Resized();
    });
}

ctlGridEditorPickList::~ctlGridEditorPickList() = default;

void ctlGridEditorPickList::Install()
{
    ctlGenericDataItem::SetGridEditorPickListFactory(
        [](QWidget* parent) -> QWidget* { return new ctlGridEditorPickList(parent); });
}

// ---- configuration ---------------------------------------------------------------------------------

void ctlGridEditorPickList::setConfigName(const QString& name)
{
    // The name is kept even without a dictionary, but nothing is loaded then: setting the
    // dictionary later does not by itself fill in the table and the rights, so this has to be
    // called again.
    m_configName = name;
    m_table.MarkStale();
    if (!m_dd)
        return;
    RecordsetPtr row = m_dd->GetGridEditorPickListInfo(name);
    if (!row)
        return;
    try {
        auto value = [&](const char* column) { return row->Fields(QString::fromLatin1(column)).Value(); };
        const QString entity = TextOf(value("GePlEntity"));
        // A blank entity leaves the table as it was, while blank columns below do overwrite their
        // settings with an empty text or False.
        if (!entity.isEmpty())
            setTable(m_dd->EntityToTableName(entity));
        setChooseString(TextOf(value("GePlTitle")));
        setReturnField(TextOf(value("GePlReturnField")));
        setBoundField(TextOf(value("GePlBoundField")));
        setPickOnly(FlagOf(value("GePlPickOnly")));
        setDistinct(FlagOf(value("GePlDistinct")));
        setAllowAdd(FlagOf(value("GePlAllowAdd")));
        setAllowModify(FlagOf(value("GePlAllowModify")));
        setAllowDelete(FlagOf(value("GePlAllowDelete")));
    } catch (...) {
        // The row is released before the error goes on to the caller; settings made before the
        // failing column stay in force.
        modAdoUtilities::ReleaseRecordset(row);
        throw;
    }
    modAdoUtilities::ReleaseRecordset(row);
}

// ---- enabling ------------------------------------------------------------------------------------------

bool ctlGridEditorPickList::Enabled() const
{
    // Qt also reports False here when a parent is disabled, so this can differ from the box's own
    // state that setControlEnabled compares.
    return m_txtText->isEnabled();
}

void ctlGridEditorPickList::setControlEnabled(bool v)
{
    // The box's own state, not what a disabled window around it makes of it.
    if (!m_txtText->testAttribute(Qt::WA_ForceDisabled) == v)
        return;
    // "..." stays usable: disabled, it shows the whole text read-only.
    m_txtText->setEnabled(v);
    // This holds only until the next layout pass, where the Resize handler sets the combo by the
    // classification's visibility again.
    m_cboClassification->setEnabled(v);
    FinishEnabling(v);
}

// ---- picking -------------------------------------------------------------------------------------------

void ctlGridEditorPickList::OnPickListButton()
{
    if (Enabled()) {
        PickList();
    } else {
        frmGenericMemoBox box(window());
        box.setText(Text());
        box.setReadOnly(true);
        box.setWindowTitle(m_lblLabel->text());
        Dialogs().RunModal(&box);
    }
    // Both signals come after the modal dialog has closed, whether or not a row was picked.
    emit Click();
    emit PickListClick();
}

frmGridEditor* ctlGridEditorPickList::GridEditorForm() const
{
    return m_GridEditorFrm;
}

bool ctlGridEditorPickList::PickList()
{
    m_table.EnsureTable();
    frmGridEditor dialog(window());
    // The dialog is a local, so both returns below clear this pointer; if an exception unwinds the
    // dialog, QPointer drops it by itself.
    m_GridEditorFrm = &dialog;
    dialog.SetMemoryMode(false);
    dialog.SetDD_Dsp(m_dd);
    dialog.SetConnection(DbConnection());
    dialog.SetAccessRights(m_dd ? dynamic_cast<const clsAccessRights*>(m_dd->AccessRights()) : nullptr);
    dialog.SetConfigName(m_configName);
    dialog.SetDistinct(Distinct());
    dialog.SetAllowAdd(m_allowAdd);
    dialog.SetAllowModify(m_allowModify);
    dialog.SetAllowDelete(m_allowDelete);
    dialog.SetAllowTopSecret(AllowTopSecret());
    dialog.SetSupportClassification(ClassificationVisible());
    dialog.ClearSelectionBookmarks();
    // The dialog starts on the row of the shown text.
    if (!Text().isEmpty() && m_table.HasCurrentRow() && m_dd)
        dialog.SetSelectedSqlKey(m_dd->MakeSqlKey(Table(), m_table.HeldRecordSet()));
    dialog.SetMinimumRows(0);
    dialog.Setup();
    Dialogs().RunModal(&dialog);

    m_cancel = false;
    bool picked = false;
    // A canceled dialog or an empty key skips the whole block: the item keeps its value and text,
    // and the result is False.
    const QString key = dialog.SelectedSqlKey();
    if (!dialog.Canceled() && !key.isEmpty()) {
        // The key is built from the listed row's stored values, each as a literal.
        RecordsetPtr row = modAdoUtilities::NewRecordset();
        // These outlive the try block so that the recordset is already released when the box and
        // its handlers are given the values.
        QString shown;
        QVariant pickedValue;
        bool found = false;
        try {
            row->Open(QStringLiteral("select * from ") + dialog.DataRecordTableName() + QStringLiteral(" where ") + key,
                      DbConnection(), db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
            // A row that is gone by now gives no record: nothing is changed and False is returned
            // without a message.
            found = !row->IsEOF();
            if (found) {
                const Variant bound = row->Fields(BoundColumn()).Value();
                pickedValue = IsNull(bound) || IsEmpty(bound) ? QVariant(QString()) : QVariant(bound);
                shown = TextOf(row->Fields(ReturnField()).Value());
            }
        } catch (const std::exception& e) {
            modAdoUtilities::ReleaseRecordset(row);
            m_GridEditorFrm = nullptr;
            Dialogs().MsgBox(QStringLiteral("The picked row could not be read.") + QStringLiteral("\r\n\r\n") +
                                 db::ReasonOf(e),
                             vbExclamation);
            return false;
        }
        modAdoUtilities::ReleaseRecordset(row);
        if (found) {
            // The bound value is set before the text and again after it. If rows with bound values
            // 3 and 7 both show "Alpha" and the user picks 7, a lookup of "Alpha" may settle on 3;
            // the second assignment restores 7.
            m_bound = pickedValue;
            // Taken before SetBoxText, whose change handling may replace the committed text.
            const QString old = m_committed;
            setUserChanged(true);
            SetBoxText(shown);
            // The change handling looked the text up among the rows as they were; the row the
            // user picked is the value, also when another row shows the same text.
            m_bound = pickedValue;
            Paint(m_modifiedValidColor);
            // The dialog may have added, changed or deleted rows, so the held ones are given up
            // before InPickList checks the text. Its verdict is not used: the picked row stands
            // either way.
            m_table.MarkStale();
            QString ignored;
            InPickList(ignored);
            // The new value reported is the bound field's text, not the shown one: a row showing
            // "Alpha" with bound value 7 is reported as "7".
            emit UserChangedValue(this, old, TextOf(m_bound));
            picked = true;
        }
    }
    m_GridEditorFrm = nullptr;
    return picked;
}

// ---- layout and parts ---------------------------------------------------------------------------------

void ctlGridEditorPickList::PlaceValuePart(int left, int width, int height)
{
    // Beside a visible label without the classification the box covers the label's last 50 twips.
    if (m_labelVisible && !m_classificationVisible)
        left -= 2 * TwipsToPixels(50);
    // The width is passed on unchanged, so a box moved left also ends that much further left.
    PickListTextBox::PlaceValuePart(left, width, height);
}

bool ctlGridEditorPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cmdPickList) {
        // The button's mouse events reach the host as the control's, in the control's coordinates.
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // On a release, buttons() no longer holds the button let go, so button() adds it:
            // releasing left alone gives 1, releasing right while left is held gives 3.
            const Qt::MouseButtons held = me->buttons() | me->button();
            int button = (held & Qt::LeftButton ? 1 : 0) | (held & Qt::RightButton ? 2 : 0) |
                         (held & Qt::MiddleButton ? 4 : 0);
            int shift = VbShift(me->modifiers());
            float x = float(m_cmdPickList->x() + me->position().x());
            float y = float(m_cmdPickList->y() + me->position().y());
            if (t == QEvent::MouseButtonPress)
                emit MouseDown(button, shift, x, y);
            else if (t == QEvent::MouseMove)
                emit MouseMove(button, shift, x, y);
            else
                emit MouseUp(button, shift, x, y);
        }
        // False lets the button handle the event as well; swallowing it here would stop its
        // clicked signal and with it the pick.
        return false;
    }
    return PickListTextBox::eventFilter(watched, event);
}

// ---- stored properties ---------------------------------------------------------------------------------

QStringList ctlGridEditorPickList::ReadOrder() const
{
    // The order matters: the table, filters and both fields come before Text, so a stored text
    // arrives when the rows it belongs to are already named.
    return {"DataItemName", "AllowBlank", "AllowZero", "MinLen", "MaxLen", "BoundsMin", "BoundsMax", "BoundsCheck",
            "UnmodifiedColor", "InvalidColor", "ModifiedValidColor", "AllowedChars", "ValueWidth", "LabelVisible",
            "DottedLabel", "Label", "ClassificationVisible", "AllowTopSecret", "Table", "Filters", "BoundField",
            "ReturnField", "Distinct", "ChooseString", "PickOnly", "AllowAdd", "AllowModify", "AllowDelete", "Font",
            "BackColor", "MouseIcon", "MousePointer", "SelLength", "SelStart", "SelText", "Enabled", "Text"};
}

QVariant ctlGridEditorPickList::StoredDefault(const QString& name) const
{
    // Built once, on first use. The ChooseString entry repeats the value the constructor gives
    // m_chooseString, so the two must change together; names not listed here get the text box's
    // defaults.
    static const QHash<QString, QVariant> own{
        {"Table", QString()},      {"Filters", QString()},  {"BoundField", QString()},
        {"ReturnField", QString()}, {"Distinct", false},     {"ChooseString", QStringLiteral("Item")},
        {"PickOnly", false},       {"AllowAdd", false},     {"AllowModify", false},
        {"AllowDelete", false},
    };
    const auto it = own.find(name);
    return it != own.end() ? *it : qv7dcTextBox::StoredDefault(name);
}

