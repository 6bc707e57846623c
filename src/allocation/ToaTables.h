#pragma once
// The tables of a table of allocation and the names of the editor's working copies.
#include <QString>
#include <QStringList>

namespace ToaTables {

// The nine tables whose rows carry a table's ToaID, in the order the editor copies them.
const QStringList& Owned();
// The working copy of a stored table ("TmpToa_" and its name).
QString Working(const QString& table);

}  // namespace ToaTables
