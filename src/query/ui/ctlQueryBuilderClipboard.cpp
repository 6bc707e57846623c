// The builder's clipboard: whole conditions in the conditions list under a private format, plain
// text in the input boxes and in whatever else has the focus.
#include "query/ui/ctlQueryBuilder.h"

#include "shared/DialogService.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QShortcut>
#include <QTextEdit>

#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/ui/ctlTreeItemSelector.h"
#include "platform/clipboard/Clipboard.h"

namespace {

// The selected text of a focused widget: its own "SelText" or that of the nearest control around
// it that has one, else the standard text boxes'. Null when it has none of these.
QWidget* TextOwner(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->metaObject()->indexOfProperty("SelText") >= 0)
            return p;
    return w;
}

QString SelectedText(QWidget* w)
{
    if (!w)
        return {};
    QWidget* owner = TextOwner(w);
    if (owner->metaObject()->indexOfProperty("SelText") >= 0)
        return owner->property("SelText").toString();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->selectedText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->textCursor().selectedText();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->textCursor().selectedText();
    return {};
}

void ReplaceSelectedText(QWidget* w, const QString& text)
{
    if (!w)
        return;
    QWidget* owner = TextOwner(w);
    if (owner->metaObject()->indexOfProperty("SelText") >= 0)
        owner->setProperty("SelText", text);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->insert(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->insertPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->insertPlainText(text);
}

}  // namespace

void ctlQueryBuilder::InstallClipboardKeys()
{
    const auto bind = [this](QKeySequence::StandardKey key, void (ctlQueryBuilder::*run)()) {
        auto* shortcut = new QShortcut(key, m_list);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key, run] {
            // Ctrl+C and Ctrl+X first offer the list's copy options, then copy or cut the condition.
            if (key != QKeySequence::Paste)
                ShowConditionsCopyOptions();
            (this->*run)();
            m_core->RefreshActionStates();
        });
    };
    bind(QKeySequence::Copy, &ctlQueryBuilder::Copy);
    bind(QKeySequence::Cut, &ctlQueryBuilder::Cut);
    bind(QKeySequence::Paste, &ctlQueryBuilder::Paste);
}

void ctlQueryBuilder::ShowConditionsCopyOptions()
{
    const int row = m_list->currentRow();
    modKavloUtilities::ShowGridCopyOptions(m_list);
    if (row >= 0 && row < m_list->count() && m_core->IsConditionRow(row + 1))
        m_list->setCurrentRow(row);
}

int ctlQueryBuilder::ConditionFormat()
{
    static const int format = Clipboard::RegisterFormat(QStringLiteral("KavloQueryBuilder_QueryCondition"));
    return format;
}

ctlQueryBuilder::Focus ctlQueryBuilder::FocusedPart() const
{
    QWidget* f = QApplication::focusWidget();
    if (!f || (f != this && !isAncestorOf(f)))
        return Focus::Outside;
    const auto within = [f](QWidget* part) { return part && (f == part || part->isAncestorOf(f)); };
    if (within(m_list))
        return Focus::Conditions;
    if (within(m_field))
        return Focus::Field;
    if (within(m_operator))
        return Focus::Operator;
    if (within(m_expression))
        return Focus::Expression;
    if (qobject_cast<QAbstractButton*>(f))
        return Focus::Button;
    return Focus::Other;
}

bool ctlQueryBuilder::IsCopyable() const
{
    switch (FocusedPart()) {
    case Focus::Conditions:
        return !m_core->Conditions().isEmpty();
    case Focus::Field:
    case Focus::Operator:
    case Focus::Expression:
        return !SelectedText(QApplication::focusWidget()).isEmpty();
    default:
        return false;
    }
}

bool ctlQueryBuilder::IsCutable() const
{
    const Focus f = FocusedPart();
    return f != Focus::Field && f != Focus::Operator && IsCopyable();
}

bool ctlQueryBuilder::IsPasteable() const
{
    switch (FocusedPart()) {
    case Focus::Conditions:
        return Clipboard::HasFormat(ConditionFormat());
    case Focus::Expression:
        return Clipboard::HasFormat(Clipboard::FormatText);
    default:
        return false;
    }
}

void ctlQueryBuilder::Copy()
{
    const Focus f = FocusedPart();
    if (f == Focus::Outside) {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return;
        const QString text = SelectedText(w);
        Clipboard::Clear();
        Clipboard::SetText(text);
        return;
    }
    if (f == Focus::Button)
        return;
    Clipboard::Clear();
    if (f == Focus::Conditions) {
        if (QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition()))
            Clipboard::SetText(c->Serialize(), ConditionFormat());
    } else if (f == Focus::Field || f == Focus::Operator || f == Focus::Expression) {
        Clipboard::SetText(SelectedText(QApplication::focusWidget()));
    }
}

void ctlQueryBuilder::Cut()
{
    const Focus f = FocusedPart();
    if (f == Focus::Outside) {
        Copy();
        ReplaceSelectedText(QApplication::focusWidget(), QString());
        return;
    }
    if (f == Focus::Field || f == Focus::Operator || f == Focus::Button)
        return;
    Copy();
    if (f == Focus::Expression) {
        ReplaceSelectedText(QApplication::focusWidget(), QString());
    } else if (f == Focus::Conditions && m_core->Condition(m_core->CurrentCondition())) {
        // The condition and its row go; the other rows stay as they are.
        m_core->RemoveCondition(m_core->CurrentCondition());
        SyncList();
    }
}

void ctlQueryBuilder::Paste()
{
    const Focus f = FocusedPart();
    if (f == Focus::Outside || f == Focus::Expression) {
        ReplaceSelectedText(QApplication::focusWidget(), Clipboard::GetText());
        return;
    }
    if (f != Focus::Conditions)
        return;
    // A pasted condition stays as it came until the next repair; its own row is written and the
    // other rows stay as they are.
    const QString text = Clipboard::GetText(ConditionFormat());
    if (!text.isEmpty()) {
        const int before = m_core->ConditionCount();
        m_core->Unserialize(text, false);
        // A text of several conditions (only another program writes one) has the list rewritten
        // once, which costs its length.
        if (m_core->ConditionCount() - before > 1)
            m_core->RefreshConditionList();
    }
    m_core->RefreshConditionRow();
    SyncList();
    m_core->UpdateInputControls();
}

bool ctlQueryBuilder::InsertConditionText(const QString& text, bool repair)
{
    if (text.isEmpty())
        return false;
    // The text comes from outside (any program can write the clipboard and drop data): it goes
    // through the same reading, dictionary lookup and validation as a query file, which drops
    // what does not fit the record type. A condition that cannot be run as it reads is refused
    // with all the text brought, in words: taken, it would stop every run of the query.
    QSet<const clsQueryCondition*> before;
    for (const QueryConditionPtr& c : m_core->Conditions())
        before.insert(c.get());
    const bool wasDirty = m_core->QueryDirty(), wasChanged = m_core->QueryChanged();
    m_core->Unserialize(text, repair);
    QString refusal;
    for (int i = 1; i <= m_core->ConditionCount() && refusal.isEmpty(); ++i) {
        clsQueryCondition& c = *m_core->Condition(i);
        if (before.contains(&c))
            continue;
        if (const QString why = m_core->ConditionProblem(c); !why.isEmpty())
            refusal = QStringLiteral("The condition %1 is not taken: %2")
                          .arg(QuotedText(m_core->ConditionToDisplayString(c).simplified(), 200), why);
    }
    if (!refusal.isEmpty()) {
        for (int i = m_core->ConditionCount(); i >= 1; --i)
            if (!before.contains(m_core->Condition(i).get()))
                m_core->RemoveCondition(i);
        // Nothing was taken: the query's changed state is what it was.
        if (!wasDirty)
            m_core->ClearChanged();
        m_core->SetQueryChanged(wasChanged);
    }
    m_core->RefreshConditionList();
    bool added = false;
    for (const QueryConditionPtr& c : m_core->Conditions())
        added = added || !before.contains(c.get());
    SyncList();
    m_core->UpdateInputControls();
    emit QueryChange();
    if (!refusal.isEmpty())
        Dialogs().MsgBox(refusal, vbExclamation, m_core->BuilderName());
    return added;
}
