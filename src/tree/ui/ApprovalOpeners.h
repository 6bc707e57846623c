#pragma once
// The approval window and the status log window as the record tree opens them for a
// certification's "Operating Characteristics" and "Certification Status Log" nodes. The windows
// live in a higher layer; the program installs the openers at start-up.
#include <QString>
#include <functional>

#include "dictionary/DictionarySeams.h"

class QWidget;
class clsDD_Dsp;
class clsActionMgr;
class clsAccessRights;

namespace ApprovalOpeners {

struct Request {
    QWidget* parent = nullptr;
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    clsActionMgr* actions = nullptr;
    const clsAccessRights* rights = nullptr;
    QString certificationSqlKey;
    bool allowTopSecret = false;
    bool readOnly = false;   // the status log: the certification is approved and the user no certifier
};
// The approval window: True when an Apply stored the approval (or the loading was cancelled), so
// the node is recoloured.
using Opener = std::function<bool(const Request& request)>;

inline Opener& OperatingCharacteristics()
{
    static Opener opener;
    return opener;
}
inline Opener& StatusLog()
{
    static Opener opener;
    return opener;
}

}  // namespace ApprovalOpeners
