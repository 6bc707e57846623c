#pragma once
// Removing files and folders without following symbolic links: a link that stands where the
// program keeps its own files could otherwise make it delete (or unprotect) files elsewhere.
#include <QString>

namespace LinkSafeFiles
{
// True when path itself is a symbolic link (the link is not followed).
bool IsLink(const QString& path);
// Removes folder with everything in it. A link inside goes as a link; a folder that is itself a
// link is refused. True when nothing is left; otherwise false with a description in error.
bool RemoveFolder(const QString& folder, QString& error);
// Removes one file; a link is refused. True when the file is gone (or was never there).
bool RemoveFile(const QString& path, QString& error);
// Takes every write permission off one stored file (an attached file is read-only from the
// moment it enters the store, whoever put it there); a link is refused. True when it is done.
bool MakeReadOnly(const QString& path, QString& error);
// The message for a refused link: that the path is a link, and where it leads.
QString LinkRefusal(const QString& path);
// A name (of a layer, an attachment folder, ...) that can be joined to a folder as one plain file
// name: not empty, at most 200 characters, no separator, drive colon, "..", wildcard or control
// character, and not "." itself.
bool IsPlainName(const QString& name);
}
