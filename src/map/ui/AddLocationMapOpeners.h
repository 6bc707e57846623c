#pragma once
// What the add-location dialog asks of the map window, which lives beside it and is installed by
// the program: pick a Location on the map, and change a Location's layer or geometry. Without an
// installed opener "Add From Map..." is disabled and "Change Map Layer?" is not asked.
#include <QString>
#include <functional>

#include "dictionary/DictionarySeams.h"

class QWidget;
class clsDD_Dsp;
class clsActionMgr;

namespace AddLocationMapOpeners {

struct Request {
    QWidget* parent = nullptr;
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    clsActionMgr* actions = nullptr;
    QString locationSqlKey;   // the Location to change (edit only)
};

// The map window in its pick mode: the SqlKey of the Location the user picked ("LocationID = n"),
// or "" when the window was cancelled (its Canceled read first) or nothing was picked.
using PickOpener = std::function<QString(const Request& request)>;
// The map window editing one Location (it stores a changed geometry or layer on its OK): True when
// the window was left with OK.
using EditOpener = std::function<bool(const Request& request)>;

inline PickOpener& PickLocation()
{
    static PickOpener opener;
    return opener;
}
inline EditOpener& EditLocation()
{
    static EditOpener opener;
    return opener;
}

}  // namespace AddLocationMapOpeners
