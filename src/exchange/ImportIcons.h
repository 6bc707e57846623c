#pragma once
// The station icon files an import brings (named by station palettes and station types) and the
// data folder's Icons folder: an existing icon is never replaced. An imported icon of the same
// contents is not copied again; one whose name is taken by another picture goes in under a free
// name, and the import database's rows that named it name the new one, so the local records keep
// their pictures.
#include "dictionary/DictionarySeams.h"

#include <QString>
#include <QStringList>

namespace ziparchive {
class Reader;
}

namespace ImportIcons {

// The icon file names the import database's rows give (trimmed, each once, in the order met).
QStringList NamedIcons(const ConnectionPtr& import);
// Why the rows' icon names are refused ("" when they are not): each must be a bare file name.
// Both roads ask it before anything is staged.
QString NameRefusal(const QStringList& names);
// Unpacks into stagedFolder each icon the rows name, and no other, from the member
// "Icons/<name>" found whatever its letter case, as every member of the file is; the file is
// written under the name the rows give it (the first row's spelling where rows differ in case
// only). Both roads, the list's apply and purge and replace, take their icons through here. A
// name that is not a bare file name, or whose member the file lacks, refuses the import: throws
// std::runtime_error saying which. Without an archive the names are checked and nothing unpacked.
void Stage(ziparchive::Reader* archive, const ConnectionPtr& import, const QString& stagedFolder);
// The staged icons (files in stagedFolder, by the names the rows give) against iconFolder: an
// identical one is left out, one whose name is taken gets a free name there (the staged file and
// the import rows renamed). Gives the staged files to place after the commit.
QStringList Settle(const ConnectionPtr& import, const QString& stagedFolder, const QString& iconFolder);
// Copies each staged file into iconFolder under its name, never over a file that is there.
void Place(const QStringList& staged, const QString& iconFolder);

}  // namespace ImportIcons
