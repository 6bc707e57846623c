#pragma once
// A window's Apply and the class picks of its classification choosers. Esc in a chooser puts back
// the class the window last set (the chooser is then Restoring()); when that takes back the last
// pick and nothing else was edited since the first one, Apply returns to what it was before the
// picks, so the window neither offers nor stores a change that is no longer there.
#include <QAbstractButton>
#include <QPointer>

#include <map>

class qv7dcClassification;

class PendingClassPicks
{
public:
    explicit PendingClassPicks(QAbstractButton* apply = nullptr) : m_apply(apply) {}
    void SetApplyButton(QAbstractButton* apply) { m_apply = apply; }

    // An edit that is no class pick: Apply on.
    void Changed();
    // A chooser's UserChangedValue: a pick turns Apply on; its Esc takes the pick back.
    void Picked(const qv7dcClassification* chooser);
    // Apply off: what was pending is stored, or the window loaded anew.
    void Clear();

private:
    void SetApply(bool enabled);

    QPointer<QAbstractButton> m_apply;
    // Choosers with a pick Esc can take back, with the chooser's count of host sets at the pick.
    std::map<const qv7dcClassification*, int> m_pending;
    bool m_applyBefore = false; // Apply before the first pending pick
    int m_changes = 0;          // edits other than pending picks, counted
    int m_changesAtPicks = 0;   // their count at the first pending pick
};
