#pragma once
// A window's Apply and the edits Esc or an undo can take back: the class picks of its
// classification choosers and the typing in its units and text boxes. Esc in a chooser puts back
// the class the window last set (the chooser is then Restoring()); Esc or an undo in a units box
// puts back the value it showed, and an undo in a text box the text the window showed there. When
// that takes back the last such edit and nothing else was edited since the first one, Apply
// returns to what it was before them, so the window neither offers nor stores a change that is no
// longer there.
#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include <map>

class qv7dcClassification;
class StdUnits2;

class PendingClassPicks
{
public:
    explicit PendingClassPicks(QAbstractButton* apply = nullptr) : m_apply(apply) {}
    void SetApplyButton(QAbstractButton* apply) { m_apply = apply; }

    // An edit that is no class pick: Apply on.
    void Changed();
    // A chooser's UserChangedValue: a pick turns Apply on; its Esc takes the pick back.
    void Picked(const qv7dcClassification* chooser);
    // A units box's UserEditedText turns Apply on; its UserRestoredText takes the typing back.
    // (A value the box takes in when it is left comes as UserChangedValue: an edit, Changed.)
    void Typed(const StdUnits2* box);
    void TypingTakenBack(const StdUnits2* box);
    // The same for a text box the window shows a text in; `showing` counts the texts it showed
    // there, so typing in a text shown since stays an edit.
    void Typed(const QObject* box, int showing);
    void TypingTakenBack(const QObject* box, int showing);
    // Apply off: what was pending is stored, or the window loaded anew.
    void Clear();

private:
    void SetApply(bool enabled);
    // An edit of `source` that Esc takes back while the source stays at `state` (the chooser's
    // count of host sets, the box's count of values shown).
    void Pending(const QObject* source, int state);
    // Esc took it back; `otherwiseAnEdit`: putting back what is no longer the pending edit's
    // state changes the value again.
    void TakenBack(const QObject* source, int state, bool otherwiseAnEdit);
    // Forgets the pending edit of `source` when it was made at another state, as an edit kept.
    bool IsPending(const QObject* source, int state);

    QPointer<QAbstractButton> m_apply;
    // Sources with an edit Esc can take back, with the source's state at the edit.
    std::map<const QObject*, int> m_pending;
    bool m_applyBefore = false; // Apply before the first pending edit
    int m_changes = 0;          // edits other than pending ones, counted
    int m_changesAtPicks = 0;   // their count at the first pending edit
};
