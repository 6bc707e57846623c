#pragma once
// The attachment store: one folder per attachment row, holding the attached file read-only, and
// the copies that viewers open. Only plain file names are used inside the store, so a name taken
// from a record (or an imported file) cannot reach a file outside it.
#include <QString>

namespace AttachmentStore
{
// A plain file name: not empty, no folder separator, no "..", no control character.
bool IsPlainName(const QString& name);
// The message shown when a name is refused.
QString RefusalMessage(const QString& name);

// Folder plus name, the folder ending in a separator (empty folder: the name alone).
QString Join(const QString& folder, const QString& name);
// A folder with blanks trimmed and "/" appended when it is not empty and has no final separator.
QString NormalizeFolder(const QString& folder);

// Copies source into folder under name (an empty file when source does not exist) and makes it
// read-only. False with a description on failure; the folder is created when missing.
bool CopyIn(const QString& folder, const QString& source, const QString& name, QString& error);
// Deletes folder + name, read-only or not. True when the file is gone.
bool Remove(const QString& folder, const QString& name, QString& error);

// Where View puts its copy: temp/KAVLOTMP/name, or temp/name when that path would pass 254
// characters.
QString ViewerCopyPath(const QString& tempFolder, const QString& name);
// Replaces copy with a fresh copy of source.
bool MakeCopy(const QString& source, const QString& copy, QString& error);
}
