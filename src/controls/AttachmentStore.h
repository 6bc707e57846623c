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
// read-only. False with a description on failure; the folder is created when missing. A folder
// or an earlier file that is a symbolic link is refused: the store never writes through a link.
bool CopyIn(const QString& folder, const QString& source, const QString& name, QString& error);
// Whether Remove would delete folder + name: false, with the refusal, for a link.
bool MayRemove(const QString& folder, const QString& name, QString& error);
// Deletes folder + name, read-only or not. True when the file is gone. A folder or file that is
// a symbolic link is refused with a message and left as it is.
bool Remove(const QString& folder, const QString& name, QString& error);

// Files that Browse copied into a row's folder wait there for the row, as do the row's former
// files that they replace: a copy no stored row names yet, or a former file the row may still
// get back (Reset, Cancel). Kept for the run, by folder.
void NoteCopied(const QString& folder, const QString& name);
void NoteReplaced(const QString& folder, const QString& name);
// Whether name in folder is a copy that no stored row names yet.
bool IsPendingCopy(const QString& folder, const QString& name);
// The row is stored, or its edit abandoned, and names `kept` now: every file waiting in folder
// but that one is removed (the copies abandoned, the former files replaced). Failures are left
// unsaid: the folder then keeps a file no row names.
void Settle(const QString& folder, const QString& kept);

// The program's own folder for the copies that viewers open: made fresh under the system's
// temporary folder, readable by the user alone, removed when the program ends. Empty when it
// cannot be made.
QString ViewerFolder();
// Where View puts its copy of name: inside viewerFolder ("" when that is empty).
QString ViewerCopyPath(const QString& viewerFolder, const QString& name);
// A satellite registration database: a file that opens as a database and holds a table "orbit".
// A file that is no database (or cannot be read) is none. The file is only read.
bool IsRegistrationDatabase(const QString& path);
// Replaces copy with a fresh copy of source, read-only when source is; an earlier copy that is a
// link is refused.
bool MakeCopy(const QString& source, const QString& copy, QString& error);
}
