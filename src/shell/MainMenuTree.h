#pragma once
// The main window's menu tree: indexed arrays of menu items ("mnu" for the top level, "mnu" + i
// under top-level item i, A + "_" + j under item j of array A), with captions and design states.
#include <QList>
#include <QString>

struct MenuEntry {
    QString array;        // the array the item belongs to
    int index = 0;        // its index in the array
    QString caption;      // "-" for a separator
    bool hidden = false;
    bool disabled = false;
    QString childArray;   // the array of its sub-items; "" when it has none
    int level = 0;        // 0 for the top-level menus
};

namespace MainMenuTree {
// All items, parents before their children, in menu order.
const QList<MenuEntry>& Entries();
}
