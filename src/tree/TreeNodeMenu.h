#pragma once
// Which popup menu a node of the record tree has and the states of its items, worked out from a
// description of the node (its entity, its record's approval and the few fields some menus read,
// the approval of the node above it, the user's certifier role); and what each key of the tree
// does. The window gathers the description and applies the states on the command bus.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "dictionary/DictionarySeams.h"

class clsActionMgr;
class clsDD_Dsp;

namespace TreeNodeMenu {

struct NodeFacts
{
    QString entity;
    QString menuName;            // MenuName of the entity's dictionary row; "" = no menu
    bool approved = false;       // the node's record is approved
    bool hasParent = false;      // a valid node lies above it
    bool parentApproved = false;
    bool isCertifier = false;
    QString rootEntity;          // the window's root entity
    // Read from the node's record for some entities (Null when unread).
    Variant stationData;         // Station: Data (False = generic station)
    Variant referenceToCert;     // Reference: ReferenceToCert
    Variant homodyne;            // Sensitivity: Homodyne of its receiver
    bool linkHasCouplings = false;  // Link: at least one coupling
};

struct MenuStates
{
    bool usable = false;                        // the menu may pop up (its own enabled state)
    QList<QPair<QString, bool>> enabled;        // action -> enabled, in the order set
    QList<QPair<QString, bool>> pressed;        // action -> pressed
};

// The states of the node's menu. `usable` is False for a node without menu.
MenuStates Prepare(const NodeFacts& facts);

// Sets the states on the command bus: every item, the pressed ones, then the menu itself.
void Apply(clsActionMgr& actions, const QString& menuName, const MenuStates& states);

// Distinct menu names of the dictionary's entities, sorted.
QStringList AllNodeMenus(clsDD_Dsp& dd);

// Hides every node menu and the diagram's "Station" and "Link" menus, redrawing the menu bar once.
void HideNodeMenus(clsActionMgr& actions, clsDD_Dsp& dd);

// Fills the facts read from the node's record: Station Data, Reference ReferenceToCert,
// Sensitivity's receiver Homodyne, a Link's couplings. `sqlKey` is the node's key as the tree
// holds it; one that is no key of the table leaves the facts as they are.
void ReadRecordFacts(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& tableName, const QString& sqlKey,
                     NodeFacts& facts);

// What a key pressed on the tree does.
enum class KeyTarget {
    None,            // left to the grid
    MenuArrow,       // the current node's menu, its dialog allowed
    MenuKey,         // the current node's menu, dialogs suppressed
    FirstRow,
    LastRow,
    NextNode,
    PreviousNode,
    ExpandSubtree,   // then the current node again
    Expand,          // then the current node again
    Collapse,        // then the current node again
    Open,            // the current node with its dialog
    Paste,           // onto the current node; beep when refused
    Copy,            // then the current node again; beep when refused
    Cut,             // then the current node again; beep when refused
};
KeyTarget KeyEffect(int key, bool shift, bool ctrl, bool alt);
// The Qt key of a grid key code (the codes of the tree's keys); a letter's code is its own.
int QtKeyOf(int code);

}  // namespace TreeNodeMenu
