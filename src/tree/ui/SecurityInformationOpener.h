#pragma once
// The security information dialog as the record tree opens it for a certification's "Security
// Information" node. The dialog lives in a higher layer; the program installs the opener, as it
// installs the diagram. Without one the node names the dialog in a plain pane.
#include <QString>
#include <functional>

#include "dictionary/DictionarySeams.h"

class QWidget;
class clsDD_Dsp;
class clsActionMgr;

namespace SecurityInformationOpener {

struct Request {
    QWidget* parent = nullptr;
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    clsActionMgr* actions = nullptr;
    QString certificationSqlKey;
    bool readOnly = false;   // display only: the certification is approved and the user no certifier
};
// True when the dialog stored the security information (closed with OK).
using Opener = std::function<bool(const Request& request)>;

inline Opener& Installed()
{
    static Opener opener;
    return opener;
}

}  // namespace SecurityInformationOpener
