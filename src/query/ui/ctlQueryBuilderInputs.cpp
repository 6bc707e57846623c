// ctlQueryBuilder: the inputs that show the current condition, and the handlers that write a field
// choice, an operator and typed values into it.
#include "query/ui/ctlQueryBuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/ui/ctlTreeItemSelector.h"

using C = clsQueryCondition;

namespace {

// The kind of value input a field test needs for its operator; empty when it takes no value.
QString InputType(const clsQueryCondition& c)
{
    // Upper case here is what lets RebuildValueInput compare with plain constants: a control type
    // stored as "PickList" comes out as "PICKLIST".
    const QString item = ddrs::Text(c.ItemInfo, QStringLiteral("ControlType")).toUpper();
    const QString& op = c.Operator;
    // These tests need no value, so the empty type makes RebuildValueInput empty and disable the
    // input.
    if (op == QLatin1String("Missing (blank)") || op == QLatin1String("Not Exists"))
        return {};
    // The operator outranks the item's own control: a pick list field tested with "==" gives
    // PICKLIST, but with "=" it gives EDITBOX, so that text can be typed freely.
    if (op == QLatin1String("=") || op == QLatin1String("$") || op == QLatin1String("$$"))
        return QStringLiteral("EDITBOX");
    if (op == QLatin1String("==") && c.FieldName == QLatin1String("EmDes"))
        return QStringLiteral("EMDES");
    return item;
}

// Slots count from 1, and slot i must already exist, so the lists are sized before this is used.
void BlankSlot(clsQueryCondition& c, int i)
{
    c.SetValues(i, QString());
    c.SetValues2(i, QString());
    c.SetTexts(i, QString());
    c.SetTexts2(i, QString());
    c.SetUnits(i, 0);
}

// A new field or operator starts with blank slots: no value, no text shown, no units.
void ClearValues(const QueryBuilderCore& core, clsQueryCondition& c)
{
    // The count in the loop below is read after this call, so the loop covers the slots the
    // condition has once the core has cleared it.
    core.ClearConditionValues(c);
    const int type = c.ConditionType;
    if (type != C::ctField && type != C::ctGeoSelect && type != C::ctFrequency)
        return;
    for (int i = 1; i <= c.ValuesCount(); ++i) {
        c.SetTexts(i, QString());
        c.SetTexts2(i, QString());
        c.SetUnits(i, 0);
    }
}

} // namespace

// Makes the two inputs act as if they had lost the focus, so that a value still being typed is
// reported. Whether the report is stored depends on m_guard: the handlers below ignore it while
// the guard is set.
void ctlQueryBuilder::CommitInputs()
{
    // A hidden value input (under the summary of a map or frequency condition) holds nothing of
    // the current condition's.
    if (ValueInputShown())
        m_expression->SimulateLostFocus();
    m_operator->SimulateLostFocus();
}

// isHidden() tells whether the input itself was hidden, not whether a parent is out of sight. An
// input on a window tab that is not showing therefore still counts as shown, and its value is
// still stored.
bool ctlQueryBuilder::ValueInputShown() const
{
    return !m_expression->isHidden() && m_expression->ItemVisible();
}

// Brings the inputs in line with the core's current condition. Writing to the inputs can set off
// their change signals, so the guard is held from the first write to the last; FieldChosen,
// OperatorChanged and StoreValueInput return at once while it is set. The same test at the top
// stops the method from entering itself. A return added in between would have to release the
// guard, or the inputs would stop storing anything.
void ctlQueryBuilder::RefillInputs()
{
    if (m_guard)
        return;
    m_guard = true;
    CommitInputs();   // what the inputs report now is not stored: the guard is set
    SyncList();
    m_conditionsLabel->setEnabled(m_core->ConditionCount() > 0);
    const QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    // The value input is kept as it stands only while it shows the same condition; another
    // condition on the same field and operator holds values of its own.
    if (m_valueCondition.lock() != c)
        m_valueKey.clear();
    // The condition is remembered weakly. If it has been removed, lock() gives null, so a new
    // condition that happens to get the same address is not mistaken for it.
    m_valueCondition = c;
    if (m_core->Enabled() && c)
        ShowCondition(*c);
    else
        ShowNoCondition();
    // The inputs' own states: while the window's other tab shows, the whole builder is disabled and
    // that must not stick to the labels.
    m_fieldLabel->setEnabled(m_field->isEnabledTo(this));
    m_operatorLabel->setEnabled(m_operator->isEnabledTo(this));
    m_expressionLabel->setEnabled(m_expression->isEnabledTo(this));
    UpdateMoveButtons();
    m_guard = false;
}

// Called from RefillInputs with the guard set. There are three layouts: a map or frequency
// condition shows its summary and button in place of the value input, a field test shows the value
// input, and any other type shows an empty, disabled edit box.
void ctlQueryBuilder::ShowCondition(clsQueryCondition& c)
{
    const int t = c.ConditionType;
    const bool special = t == C::ctGeoSelect || t == C::ctFrequency;
    const bool tested = t == C::ctField || special;
    m_field->SetSelectedEntity(c.Entity);
    m_field->SetSelectedField(c.FieldName);
    m_field->SetText(m_core->ConditionEntityAndFieldToDisplayString(c));
    m_field->SetUserChanged(c.UserChanged);
    m_field->SetEnabled(!c.Entity.isEmpty());

    UpdateOperatorList();
    const QString op = m_core->ConditionOperatorToDisplayString(c, false);
    // Just a field test sets the operator as a value of the control; for other types it is mere
    // display text in a control that is disabled below.
    if (t == C::ctField)
        m_operator->setValue(op);
    else
        m_operator->setText(op);
    m_operator->setUserChanged(c.UserChanged);
    m_operator->setEnabled(t == C::ctField);

    if (special) {
        // With its item hidden the input no longer passes ValueInputShown, so CommitInputs and
        // StoreValueInput leave the selection's values alone.
        m_expression->setItemVisible(false);
        m_expression->setItemEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(m_specialText), static_cast<QWidget*>(m_special)}) {
            w->show();
            w->setEnabled(true);
        }
        m_specialText->setText(m_core->ConditionValuesToDisplayString(c));
        // In the colours of the value input: a condition the user set up shows as changed.
        QPalette palette = m_specialText->palette();
        palette.setColor(QPalette::Text, DataItemColor::ToQColor(c.UserChanged ? m_expression->ModifiedValidColor()
                                                                               : m_expression->UnmodifiedColor()));
        m_specialText->setPalette(palette);
        m_description->clear();
    } else if (t == C::ctField) {
        m_expression->setItemVisible(true);
        m_expression->setItemEnabled(!c.Entity.isEmpty());
        for (QWidget* w : {static_cast<QWidget*>(m_specialText), static_cast<QWidget*>(m_special)}) {
            w->hide();
            w->setEnabled(false);
        }
        const bool item = c.ItemInfo && !ddrs::AtEnd(c.ItemInfo);
        // Rebuilding resets the rows, so it is done just when the key differs. Going from "==" to
        // "=" on one field changes the key's last part and rebuilds; a refill after typing a value
        // finds the same key and leaves the input as the user has it. RefillInputs empties the key
        // when another condition becomes current, which forces a rebuild here.
        if (item && c.Entity + u'|' + c.FieldName + u'|' + c.Operator != m_valueKey)
            RebuildValueInput(c);
        m_description->setPlainText(item && m_core->DD_Dsp() ? m_core->DD_Dsp()->GetItemDescription(c.ItemInfo, false)
                                                             : QString());
    } else {
        m_expression->setMaxRows(1);
        m_expression->setControlType(QStringLiteral("EDITBOX"));
        m_expression->setText(QString());
        // The input is now a bare edit box. With the old key kept, a return to the same field test
        // would pass for unchanged and keep this edit box instead of the field's own control.
        m_valueKey.clear();
        m_expression->setItemEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(m_specialText), static_cast<QWidget*>(m_special)}) {
            w->hide();
            w->setEnabled(false);
        }
        m_description->clear();
    }

    m_sample->setEnabled(t != C::ctFrequency && m_expression->ControlType() != QLatin1String("PICKLIST") &&
                         m_expression->isEnabledTo(this));
    m_not->setChecked(c.Negate);
    m_not->setEnabled(tested);
    m_ignoreCase->setChecked(c.IgnoreCase);
    m_ignoreCase->setEnabled(c.IgnorableCase);

    // The filters on accepted and certifier-added records apply where such records are reached.
    bool filters = false;
    const QString main = m_core->MainTable();
    // Example: in a Certification query a test on "Stage Location" enables the filters, while one
    // on another entity such as "Certification" does not. In a Location query it is the other way
    // round: the tested entity must itself belong to the Certification record.
    if (main == QLatin1String("Certification"))
        filters = t == C::ctGeoSelect || c.Entity == QLatin1String("Stage Location") ||
                  c.Entity == QLatin1String("Station Location");
    else if (main == QLatin1String("Location") && t == C::ctField && !c.Entity.isEmpty() && m_core->DD_Dsp())
        filters = m_core->DD_Dsp()->EntityToLogicalRecordName(c.Entity) == QLatin1String("Certification");
    m_accepted->setValue(c.Accepted);
    m_addedByCertifier->setValue(c.AddedByCertifier);
    for (QWidget* w : {static_cast<QWidget*>(m_accepted), static_cast<QWidget*>(m_addedByCertifier),
                       static_cast<QWidget*>(m_acceptedLabel), static_cast<QWidget*>(m_addedLabel)})
        w->setEnabled(filters);
}

// Also used when the core is disabled although a condition exists, so nothing here may write to a
// condition. RefillInputs holds the guard meanwhile, so emptying the inputs is not taken for user
// input.
void ctlQueryBuilder::ShowNoCondition()
{
    m_field->SetText(QString());
    m_field->SetSelectedEntity(QString());
    m_field->SetSelectedField(QString());
    m_field->SetEnabled(true);   // a choice then creates the first condition
    m_operator->setText(QString());
    m_operator->setEnabled(false);
    m_expression->setMaxRows(1);
    m_expression->setControlType(QStringLiteral("EDITBOX"));
    m_expression->setText(QString());
    m_valueKey.clear();
    m_expression->setItemEnabled(false);
    m_specialText->clear();
    m_specialText->setEnabled(false);
    m_special->setEnabled(false);
    for (QCheckBox* b : {m_not, m_ignoreCase}) {
        b->setChecked(false);
        b->setEnabled(false);
    }
    for (qv7dcPickList* l : {m_accepted, m_addedByCertifier}) {
        l->setValue(QStringLiteral("Both"));
        l->setEnabled(false);
    }
    m_acceptedLabel->setEnabled(false);
    m_addedLabel->setEnabled(false);
    m_sample->setEnabled(false);
    m_description->clear();
    m_up->setEnabled(false);
    m_down->setEnabled(false);
}

// Sets up the value input for the condition's field and operator, then loads the condition's
// values. The steps run from the control type through the lists or units to the rows. It also
// writes to the condition, whose ProgrammerUnits are taken from the dictionary here.
void ctlQueryBuilder::RebuildValueInput(clsQueryCondition& c)
{
    m_valueKey = c.Entity + u'|' + c.FieldName + u'|' + c.Operator;
    const QString type = InputType(c);
    if (type.isEmpty()) {
        m_expression->setMaxRows(1);
        m_expression->setControlType(QStringLiteral("EDITBOX"));
        m_expression->setText(QString());
        // The key is emptied again because the input shows no field's control now. The next refill
        // comes through here once more, which costs little.
        m_valueKey.clear();
        m_expression->setItemEnabled(false);
        return;
    }
    clsDD_Dsp* dd = m_core->DD_Dsp();
    m_expression->setControlType(type);
    // One row for each value slot. StoreValueInput later takes its row count from MaxRows(), so
    // the two must agree or it would write to slots that do not exist.
    m_expression->setMaxRows(c.ValuesCount());
    m_expression->setAllowBlank(true);
    m_expression->setAllowZero(true);
    int displayUnits = 0;
    const auto item = [&](const char* name) { return ddrs::Text(c.ItemInfo, QLatin1String(name)); };
    if (type == QLatin1String("PICKLIST") && dd && !item("PickListRef").isEmpty()) {
        RecordsetPtr pl = dd->GetPickListInfo(item("PickListRef"));
        if (!ddrs::AtEnd(pl)) {
            m_expression->setList(ddrs::Text(pl, QStringLiteral("PlDisplayStrings")));
            m_expression->setListXlat(ddrs::Text(pl, QStringLiteral("PlValues")));
            m_expression->setDisplayXlat(ddrs::Text(pl, QStringLiteral("PlDisplayValue")));
        }
        // Closed whether or not a row was found; the end test above guards just the reading.
        ddrs::Close(pl);
    } else if ((type == QLatin1String("DBPICKLIST") && !item("DbPickListRef").isEmpty()) ||
               type == QLatin1String("GRIDEDITORPICKLIST")) {
        if (dd) {
            if (type == QLatin1String("DBPICKLIST"))
                dd->SetupDbPickListControl(m_expression, item("DbPickListRef"), m_core->DbConnection());
            else
                dd->SetupGridEditorPickListControl(m_expression, item("GePickListRef"), m_core->DbConnection());
        }
        // The list serves for choosing a value to test against, so its entries cannot be added,
        // deleted or changed from here.
        m_expression->setChooseString(item("Label"));
        m_expression->setAllowAdd(false);
        m_expression->setAllowDelete(false);
        m_expression->setAllowModify(false);
    } else if (type == QLatin1String("STDUNITS2") && dd && !item("StdUnitsRef").isEmpty()) {
        RecordsetPtr r = dd->GetStdUnitsInfo(item("StdUnitsRef"));
        if (!ddrs::AtEnd(r)) {
            m_expression->setKind(m_expression->NameToKind(ddrs::Text(r, QStringLiteral("Kind"))));
            m_expression->setProgrammerUnits(m_expression->NameToUnits(ddrs::Text(r, QStringLiteral("StoredUnits"))));
            c.ProgrammerUnits = m_expression->ProgrammerUnits();
            const int shown = m_expression->NameToUnits(ddrs::Text(r, QStringLiteral("DisplayUnits")));
            // Display units apply when the item has a kind of measure. With kind 0 displayUnits
            // stays 0 and the unit appears as a caption only.
            if (m_expression->Kind() != 0)
                displayUnits = shown;
            else
                m_expression->setUnitsCaption(m_expression->UnitsToAbbr(shown));
            m_expression->setDefaultDisplayUnits(displayUnits);
            const int digits = ddrs::Text(r, QStringLiteral("SignificantDigits")).toInt();
            // A missing or unreadable number converts to 0 and gives 3 digits; "4" gives 4.
            m_expression->setSignificantDigits(short(digits == 0 ? 3 : digits));
        }
        ddrs::Close(r);
    }
    // The input is reused from one condition to the next, so its rows are emptied before they are
    // filled.
    for (int i = 1; i <= c.ValuesCount(); ++i) {
        m_expression->SetGridValue(i, QString());
        m_expression->SetGridValue2(i, QString());
        m_expression->SetGridText(i, QString());
        m_expression->SetGridText2(i, QString());
        m_expression->SetGridUnits(i, displayUnits);
    }
    m_expression->setRow(1);
    for (int i = 1; i <= c.ValuesCount(); ++i) {
        m_expression->SetGridUnits(i, c.Units(i));
        m_expression->SetGridValue(i, c.Values(i));
        m_expression->SetGridText(i, c.Texts(i));
    }
    // Set after the rows are written, so that the mark shown is the condition's own and not a
    // result of filling the input.
    m_expression->setUserChanged(c.UserChanged);
}

// Applies the field picked to the current condition, creating one if there is none. The condition
// is changed first and a serialized copy kept, because the frequency and map choices run a dialog
// that works on the condition and may be cancelled; the copy is then read back.
void ctlQueryBuilder::FieldChosen()
{
    if (m_guard)
        return;
    // Both marks are read before a condition is inserted or MarkChanged is called, since a
    // cancelled dialog has to put them back.
    const bool wasDirty = m_core->QueryDirty();
    const bool wasChanged = m_core->QueryChanged();
    if (m_core->CurrentCondition() < 1) {
        // A pick with no condition to fill starts a new one, set up as an inserted one is.
        QueryConditionPtr added = m_core->InsertCondition();
        added->ConditionType = C::ctField;
        added->Operator = QStringLiteral("==");
        QueryBuilderCore::SizeValueLists(*added);
        added->ProgrammerUnits = 0;
        m_core->SetCaseFlags(*added);
        m_core->RefreshConditionRow();
        SyncList();
    }
    // Fetched anew, as the insertion above may have given the query its first current condition.
    QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (!c)
        return;
    m_core->MarkChanged();
    const QString backup = c->Serialize();
    // Kept apart from the text and put back by hand after the copy is read.
    const bool wasUserChanged = c->UserChanged;
    c->Entity = m_field->SelectedEntity();
    c->FieldName = m_field->SelectedField();
    c->Operator = QStringLiteral("==");
    QueryBuilderCore::SizeValueLists(*c);
    bool stands = true;
    if (c->Entity == QLatin1String("FrequencySelect") || c->Entity == QLatin1String("GeoSelect")) {
        // These selections are made in their dialogs; the choice stands only after OK there.
        const bool frequency = c->Entity == QLatin1String("FrequencySelect");
        c->ConditionType = frequency ? C::ctFrequency : C::ctGeoSelect;
        c->DisplayEntity = frequency ? QStringLiteral("Frequency Select") : QStringLiteral("Geographic Select");
        c->Operator = frequency ? QStringLiteral("==") : QStringLiteral("$$");
        ClearValues(*m_core, *c);
        m_core->SetCaseFlags(*c);
        // Behind the dialog the row already reads as the selection it is becoming.
        m_core->RefreshConditionRow();
        SyncList();
        stands = frequency ? ConditionsFrequencySelectEdit() : ConditionsGeoselectEdit();
    } else {
        c->ConditionType = C::ctField;
        clsDD_Dsp* dd = m_core->DD_Dsp();
        if (dd) {
            // The table name is read before the item lookup below, which needs it.
            RecordsetPtr e = dd->GetEntityInfo(c->Entity);
            if (!ddrs::AtEnd(e)) {
                c->DisplayEntity = ddrs::Text(e, QStringLiteral("Label"));
                c->TableName = ddrs::Text(e, QStringLiteral("TableName"));
            }
            ddrs::Close(e);
            c->ItemInfo = dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, false);
        }
        ClearValues(*m_core, *c);
        m_core->SetCaseFlags(*c);
        UpdateOperatorList();
    }
    if (!stands) {
        // The lists are emptied first, so that values left from the cancelled choice cannot remain
        // beside those the copy brings.
        c->SetValuesCount(0), c->SetValues2Count(0), c->SetTextsCount(0), c->SetTexts2Count(0), c->SetUnitsCount(0);
        QString text = backup;
        c->Unserialize(text);
        // A row just inserted names no item yet: it goes again, and there is nothing to look up.
        if (c->Entity.isEmpty()) {
            // indexOf counts from 0 and the core from 1, so the first condition, index 0, is
            // removed as 1. The pointer c keeps the condition alive, so the write to it further
            // down is still valid.
            m_core->RemoveCondition(int(m_core->Conditions().indexOf(c)) + 1);
            m_core->RefreshConditionList();
            SyncList();
        } else if (c->ConditionType == C::ctField && m_core->DD_Dsp()) {
            c->ItemInfo = m_core->DD_Dsp()->GetItemInfo(c->Entity, c->TableName, c->FieldName, false);
        }
        // A selection cancelled in its dialog changed nothing: the query keeps the marks it had,
        // so earlier changes are still asked about on closing.
        if (wasDirty)
            m_core->MarkChanged();
        else
            m_core->ClearChanged();
        // Comes after MarkChanged or ClearChanged, so that the saved value is the one that stands
        // whatever those calls do to it.
        m_core->SetQueryChanged(wasChanged);
        c->UserChanged = wasUserChanged;
    } else {
        c->UserChanged = true;
    }
    m_valueKey.clear();   // a field chosen again starts with blank values, as the condition holds
    m_core->RefreshConditionRow();
    m_core->UpdateInputControls();
    if (stands)
        emit QueryChange();
    m_core->RefreshActionStates();
    // ShowCondition enables the operator for field tests alone, so after a frequency or map
    // selection the focus goes on to the Not box.
    if (m_operator->isEnabled())
        m_operator->setFocus();
    else
        m_not->setFocus();
}

void ctlQueryBuilder::OperatorChanged()
{
    if (m_guard)
        return;
    m_core->MarkChanged();
    QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    const QString op = m_operator->Value().toString();
    // Choosing the operator the condition already has keeps its values. A different one, say "=="
    // changed to "=", blanks them, because the new operator may need another kind of input.
    if (c && op != c->Operator) {
        c->Operator = op;
        c->UserChanged = true;
        // Sized before blanking: ClearValues walks up to ValuesCount() and would miss slots added
        // afterwards.
        QueryBuilderCore::SizeValueLists(*c);
        ClearValues(*m_core, *c);
        m_core->SetCaseFlags(*c);
        m_core->UpdateInputControls();
        m_core->RefreshConditionRow();
        SyncList();
        emit QueryChange();
    }
    m_expression->setFocus();
}

// Copies the rows of the value input into the condition's slots. Nothing is stored while the guard
// is set or while a summary stands in the input's place, as the rows would not be the current
// condition's.
void ctlQueryBuilder::StoreValueInput()
{
    if (m_guard || !ValueInputShown())
        return;
    m_core->MarkChanged();
    QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (c) {
        c->UserChanged = true;
        const int n = m_expression->MaxRows();
        for (int i = 1; i <= n; ++i) {
            BlankSlot(*c, i);
            // Each slot is blanked first, and a row without text stays blank, except that row 1 is
            // copied even then. Rows are not closed up: with "A", nothing and "C" in three rows,
            // slots 1 and 3 are filled and slot 2 is blank.
            if (i == 1 || !m_expression->GridText(i).isEmpty()) {
                c->SetValues(i, m_expression->GridValue(i));
                c->SetValues2(i, m_expression->GridValue2(i));
                c->SetTexts(i, m_expression->GridText(i));
                c->SetTexts2(i, m_expression->GridText2(i));
                c->SetUnits(i, m_expression->GridUnits(i));
            }
        }
    }
    m_core->RefreshConditionRow();
    // The condition and its key are the same as before, so a refill of the inputs at this point
    // does not rebuild the value input under the user's hands.
    m_core->UpdateInputControls();
    SyncList();
    emit QueryChange();
}
