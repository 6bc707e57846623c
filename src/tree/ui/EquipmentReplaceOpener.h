#pragma once
// The equipment replacement as the record tree opens it for a transmitter, receiver or antenna
// under a station. The dialog lives in a higher layer; the program installs the opener. Without
// one the replace commands say that the replacement is not available.
#include <QString>
#include <functional>

#include "dictionary/DictionarySeams.h"

class QWidget;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;

namespace EquipmentReplaceOpener {

struct Request {
    QWidget* parent = nullptr;
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    clsActionMgr* actions = nullptr;
    const clsAccessRights* rights = nullptr;
    QString logicalRecordName;     // "Transmitter", "Receiver" or "Antenna"
    QString logicalRecordSqlKey;   // the equipment of the node
    QString parentTableName;       // the station above it
    QString parentRecordSqlKey;
    QString certificationSqlKey;   // the station's certification
};
// True when the user cancelled (nothing was replaced).
using Opener = std::function<bool(const Request& request)>;

inline Opener& Installed()
{
    static Opener opener;
    return opener;
}

}  // namespace EquipmentReplaceOpener
