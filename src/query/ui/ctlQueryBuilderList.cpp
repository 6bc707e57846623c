// ctlQueryBuilder: the list of conditions, moving a condition, and the check boxes and filter lists
// that write straight into the current condition.
#include "query/ui/ctlQueryBuilder.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "controls/ui/qv7dcPickList.h"

// Patches the list in place instead of refilling it: surplus items go from the end, a text is
// rewritten only where it differs, and missing rows are appended.
void ctlQueryBuilder::SyncList()
{
    // Changing the current row makes the list emit signals; a handler that leads back here finds
    // the flag set and returns.
    if (m_syncing)
        return;
    m_syncing = true;
    const QStringList rows = m_core->Rows();
    const int n = std::min(int(rows.size()), int(m_core->ConditionCount()));
    while (m_list->count() > n)
        delete m_list->takeItem(m_list->count() - 1);
    for (int i = 0; i < n; ++i) {
        if (i < m_list->count()) {
            if (m_list->item(i)->text() != rows.at(i))
                m_list->item(i)->setText(rows.at(i));
        } else {
            m_list->addItem(rows.at(i));
        }
    }
    const int current = m_core->CurrentCondition();
    // Conditions count from 1 and list rows from 0, so condition 3 selects row 2; a number outside
    // 1 to n clears the selection.
    m_list->setCurrentRow(current >= 1 && current <= n ? current - 1 : -1);
    if (current >= 1 && current <= n)
        m_list->scrollToItem(m_list->item(current - 1));
    m_syncing = false;
    UpdateMoveButtons();
}

void ctlQueryBuilder::UpdateMoveButtons()
{
    // Without a selection currentRow is -1, so row is 0 and both buttons go off. Of three
    // conditions, the first can only move down and the last only up.
    const int row = m_list->currentRow() + 1;
    const int n = m_core->ConditionCount();
    const bool enabled = m_core->Enabled();
    m_up->setEnabled(enabled && row > 1 && row <= n);
    m_down->setEnabled(enabled && row >= 1 && row < n);
}

void ctlQueryBuilder::SelectCondition(int row)
{
    if (!m_core->IsConditionRow(row))
        return;
    m_core->SelectRow(row);
    SyncList();
}

void ctlQueryBuilder::MoveUp()
{
    m_core->SimulateLostFocus();
    if (m_core->MoveCondition(m_list->currentRow() + 1, -1))
        SyncList();
}

void ctlQueryBuilder::MoveDown()
{
    m_core->SimulateLostFocus();
    if (m_core->MoveCondition(m_list->currentRow() + 1, 1))
        SyncList();
}

// With m_guard set or no current condition, nothing is written or signalled. A box other than
// m_not writes IgnoreCase.
void ctlQueryBuilder::CheckBoxChanged(QCheckBox* box)
{
    QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (m_guard || !c)
        return;
    m_core->MarkChanged();
    (box == m_not ? c->Negate : c->IgnoreCase) = box->isChecked();
    c->UserChanged = true;
    m_core->RefreshConditionRow();
    SyncList();
    emit QueryChange();
}

void ctlQueryBuilder::FilterChanged(qv7dcPickList* list)
{
    QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (m_guard || !c)
        return;
    m_core->MarkChanged();
    (list == m_accepted ? c->Accepted : c->AddedByCertifier) = list->Value().toString();
    c->UserChanged = true;
    // The core's row is refreshed before SyncList, which copies the core's texts into the list.
    m_core->RefreshConditionRow();
    SyncList();
    emit QueryChange();
}
