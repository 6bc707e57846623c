#pragma once
// A look into a database file without opening it as a connection does (which may bring its schema
// up to date): read-only, nothing of the file changes and nothing it defines runs.
#include <QString>
#include <optional>

namespace db {

// Whether the file's table holds a row whose column equals the text (as the column compares
// texts); empty when the file or the table cannot be read.
std::optional<bool> FileTableHasText(const QString& path, const QString& table, const QString& column,
                                     const QString& text);

}  // namespace db
