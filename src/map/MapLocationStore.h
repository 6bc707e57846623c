#pragma once
// What the map window's OK does with the location it shows: the checks before anything is
// stored (point limit, polygon, geometry and layer, the picked location), and the store of an
// edited location. The questions and refusals go through the dialog service; the window only
// reads its controls and closes when these let it.
//
// The store checks the user's rights (certifier, or the entity's write roles on a location not
// approved) before anything is written, writes row, timestamp and feature in one transaction and
// tells the other windows after the commit.
#include <QString>
#include <optional>

#include "map/clsLocationGeometry.h"
#include "platform/db/Connection.h"

class ActionBroadcaster;
class clsAccessRights;
class clsDD_Dsp;

namespace MapLocationStore {

// Window modes.
enum { ModeDisplay = 0, ModeQuery = 1, ModePick = 2, ModeCreate = 3, ModeEdit = 4, ModePickOnly = 5 };

// Steps of OK before the hourglass, in mode order: the point limit (mode 1), a polygon without
// three non-zero points and a missing geometry or layer (modes 3 and 4). False (after the
// message or a No) stops OK with the window open.
bool CheckOk(int mode, const clsLocationGeometry& geometry, const QString& chosenLayer);

// Modes 2 and 5: False after the message when no location was picked.
bool CheckPicked(int mode, const QString& pickedKey);

// Mode 4: the layer or the geometry differs from what the window was set up with.
bool LocationEdited(const QString& chosenLayer, const QString& gml, const QString& initialLayer,
                    const QString& initialGml);
// Mode 4: asks "Store changes?" when the location was edited; False when the user cancels.
bool ConfirmEdit(const QString& chosenLayer, const QString& gml, const QString& initialLayer,
                 const QString& initialGml);

struct StoreContext {
    clsDD_Dsp* dd = nullptr;
    ConnectionPtr connection;
    const clsAccessRights* rights = nullptr;
    ActionBroadcaster* actions = nullptr;
};

enum class StoreResult {
    Unchanged,   // nothing to store
    Stored,      // row, feature and timestamp written; the change was broadcast
    Refused,     // the user may not change the location (message shown, nothing written)
    Failed       // the store failed (reported), nothing of the row written
};

// Mode 4's store of the location with that key: a location without a feature gets one in the
// chosen layer; a changed geometry is stored (in the chosen layer); else a changed layer moves
// the feature. A location another program stored since its stamp was read (readStamp, when
// given) is refused with the record editors' message, and nothing is written.
StoreResult StoreEditedLocation(const StoreContext& context, const QString& locationKey, const QString& chosenLayer,
                                const QString& gml, const QString& initialLayer, const QString& initialGml,
                                const std::optional<QString>& readStamp = std::nullopt);
// The refusal StoreEditedLocation would give for a location stored by another program since its
// stamp was read; "" when there is none.
QString ChangedSinceRead(const StoreContext& context, const QString& locationKey,
                         const std::optional<QString>& readStamp);

// The refusal of a change by a user without the rights.
QString RightsRefusal();

}  // namespace MapLocationStore
