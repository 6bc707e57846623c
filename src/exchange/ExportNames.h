#pragma once
// The export dialog's rules without its window: the favourite folders it offers and keeps (INI
// section "Export", keys "FavoriteFolder" + 1 to 9), the default file name of the records, and
// the ".kvl" every typed name ends in.
#include "dictionary/DictionarySeams.h"

#include <QDate>
#include <QString>
#include <QStringList>

class IniFile;

namespace ExportNames {

// The folders of the favourite keys that exist, each once (letter case ignored), in key order;
// the last is the one to select. Empty when no key names an existing folder.
QStringList ReadFavoriteFolders(const IniFile& ini);
// Keeps at most 9 (the first ones dropped), then writes every folder but the selected one from
// key 1 on, and the selected one after them. Keys with higher numbers keep their values.
void WriteFavoriteFolders(IniFile& ini, QStringList folders, int selected);

// The default name of an export of the record kind: by the first record's values when exactly
// one record is exported (`record` positioned on it), else by the kind alone. Empty when no rule
// gives one. The record's texts and the agency code are made safe parts of one file name.
QString DefaultFileName(const QString& logicalRecordName, const QString& agency, long recordCount,
                        const RecordsetPtr& record, const QDate& today);

// A typed name made an exchange file name: its folder, its name up to the first ".", then ".kvl".
QString WithKvlExtension(const QString& path);
// A typed name of a file to import: ".kvl" added when the name has no extension; a typed
// extension stays, since the name may well be that of a file of another extension (a plain
// export.xml imports as well).
QString TypedImportName(const QString& path);
// The folder and bare name.extension parts of a path ("\" and "/" both separate folders).
void SplitExportPath(const QString& path, QString& folder, QString& bare, QString& extension);

}  // namespace ExportNames
