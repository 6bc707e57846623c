#pragma once
// The geometry files of an import: a Location's Geometry arrives as an include element naming a
// file of the archive. Before anything is applied, includes without a layer are dropped and
// locations whose file the archive lacks are found (the caller asks whether to go on without
// their map data); before the rows are copied, each include is replaced by its file's GML text.
// The name in an include comes from outside: only a bare file name held by the archive under
// exactly that name is read, extracted afresh into a folder of its own.
#include "dictionary/DictionarySeams.h"
#include "map/GeometryRepair.h"

#include <QString>
#include <QStringList>

class clsDD_Dsp;
namespace ziparchive {
class Reader;
}

namespace ImportGeometry {

// The file name of an include text ("" when the text is no include).
QString IncludeFileName(const QString& geometry);
// Whether a name from a file may name a member: a bare file name, no folder, no pattern.
bool IsBareMemberName(const QString& name);

// Drops includes without a layer, and gives the locations whose include names no member of the
// archive (all of them without an archive), as the missing-map-data list shows them, each with
// the level its classification rows in the import database give. inHand, when given, holds the
// name of the geometry file last taken up, so that a failure can name it.
QList<MissingGeometryRow> FindMissing(clsDD_Dsp& dd, const ConnectionPtr& import, ziparchive::Reader* archive,
                                      QString* inHand = nullptr);
// The listed locations go on without layer and geometry.
void DropMissing(const ConnectionPtr& import, const QList<MissingGeometryRow>& missing);
// The locations whose geometry could not go onto the map as it stands, one line each ("Location
// " and the location's name, then why), before anything is applied: a geometry file or text
// longer than the map's reader takes, a text it does not wholly understand, a layer name that is
// not a plain name (of any location that names one, with a geometry or not), or a layer of the
// map folder that holds another kind of geometry. Reads every include's file, each no further
// than the reader's cap.
QStringList RefusedGeometries(const ConnectionPtr& import, ziparchive::Reader* archive);
// Replaces every include on the connection by the trimmed text of its file, read from the archive
// no further than the map's reader takes, under the progress window "Importing Location
// geometries..." when asked for and there are any. False with the reason in error. inHand as for
// FindMissing.
bool RetrieveIncludes(const ConnectionPtr& connection, ziparchive::Reader* archive, QString& error,
                      bool showProgress = false, QString* inHand = nullptr);
// RetrieveIncludes with a failure on the way (a database that refuses a row, say) shown at once by
// ShowExtractError under title, naming the file in hand; False then, with shown set and the
// description in error. A file it could not get is left to the caller to report, as there.
bool RetrieveIncludesOrShow(const ConnectionPtr& connection, ziparchive::Reader* archive, QString& error,
                            bool showProgress, const QString& title, bool* shown = nullptr);
// The box of a failure while the geometry files are taken up: "Error extracting Location geometry
// " + the file in hand (empty before the first) + " from import file.", then the description.
void ShowExtractError(const QString& fileName, const QString& description, const QString& title);

}  // namespace ImportGeometry
