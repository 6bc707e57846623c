#pragma once
// Work tables: tables that live only while one piece of work runs (a printout's lists). While a
// name is listed for a connection (as often as it was added), a CREATE TABLE or SELECT ... INTO
// of that unqualified name makes the table in the connection's temporary schema, where it
// shadows a stored table of the name. Its rows are written without waiting for the disk, and no
// other connection sees them.
#include "platform/db/Connection.h"

#include <QString>

namespace db {

void AddWorkTable(const Connection& connection, const QString& name);
void RemoveWorkTable(const Connection& connection, const QString& name);

}  // namespace db
