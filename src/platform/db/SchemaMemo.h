#pragma once
// Lists derived from a database's schema (a table's column names), kept per connection under a
// key of the caller's while the schema stays as it is. A change of the main or temporary schema
// (by any connection), another open file or an attached database drops them.
#include <QString>
#include <QStringList>
#include <optional>

namespace db {

class Connection;

std::optional<QStringList> SchemaMemo(Connection& connection, const QString& key);
void SetSchemaMemo(Connection& connection, const QString& key, const QStringList& value);

}  // namespace db
