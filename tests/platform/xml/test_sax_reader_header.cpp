// The reader's header included first, before anything of Qt's I/O and without the precompiled
// header: the device it reads from must be Qt's own QIODevice, not a class of the same name that
// the header would declare in its namespace.
#include "platform/xml/SaxReader.h"

#include <QIODevice>

#include <type_traits>

namespace xml {
using DeviceTheReaderNames = QIODevice;
}

static_assert(std::is_same_v<xml::DeviceTheReaderNames, ::QIODevice>,
              "SaxReader.h declares a QIODevice of its own in namespace xml");
