/*
 * Checks, creates and deletes the files that make up a map layer, and prepares the world file that
 * places an image on the map. NewLayerNameRefusal is meant to run before AddImageLayer, which
 * copies the image and writes its world file under the layer's name. DeleteLayerFiles removes a
 * layer's files once no Location row names it. Failures come back as a text for the user, and an
 * empty refusal means the name can be used.
 */
#include "map/MapLayerAdd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "map/MapLayerFiles.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/mapkit/WorldFile.h"
#include "shared/LinkSafeFiles.h"
#include "shared/modAdoUtilities.h"

namespace MapLayerAdd {

namespace {

// The map folder's files whose name is the layer name plus one extension (any case).
QStringList MapLayerOwnFiles(const QString& layerName)
{
    QStringList out;
    const QDir folder(MapLayerFiles::MapFolder());
    for (const QFileInfo& f : folder.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QString file = f.fileName();
        const qsizetype dot = file.lastIndexOf(u'.');
        // Cuts at the last dot, so "Roads.shp" belongs to the layer Roads but "Roads.shp.xml" does
        // not, its base name being "Roads.shp". A file whose only dot comes first has no base name
        // and is passed over.
        if (dot > 0 && MapLayerFiles::LayerKey(file.left(dot)) == MapLayerFiles::LayerKey(layerName))
            out << f.absoluteFilePath();
    }
    return out;
}

bool MapLayerLocationNamesLayer(const ConnectionPtr& connection, const QString& layerName)
{
    // The name is brought to the layer's own spelling first, since the rows are compared with that
    // text.
    return CLng(modAdoUtilities::ScalarQuery(
               connection, QStringLiteral("select count(*) from Location where LayerName = ") +
                               modAdoUtilities::SqlLiteral(Variant(MapLayerFiles::LayerSpelling(layerName))))) > 0;
}

// Copies a file as a new file renamed into place.
bool MapLayerCopy(const QString& from, const QString& to, QString& error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The file \"%1\" cannot be read.").arg(from);
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a copy that fails
    // halfway leaves no partial target. A file already under the target name is replaced.
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("The file \"%1\" cannot be written.").arg(to);
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        // An empty block before the end of the source means a read error; without this test the
        // loop might never end.
        if (block.isEmpty() || target.write(block) != block.size()) {
            target.cancelWriting();
            error = QStringLiteral("The file \"%1\" cannot be copied.").arg(from);
            return false;
        }
    }
    if (!target.commit()) {
        error = QStringLiteral("The file \"%1\" cannot be written.").arg(to);
        return false;
    }
    return true;
}

}  // namespace

QString GeometryTypeName(int kitType)
{
    switch (kitType) {
    case 0: return QStringLiteral("Empty");
    case 1: return QStringLiteral("Point");
    case 2: return QStringLiteral("Line");
    case 4: return QStringLiteral("Polygon");
    case 8: return QStringLiteral("MultiPoint");
    case 16: return QStringLiteral("Rectangle");
    default: return QStringLiteral("ERROR");
    }
}

int GeometryTypeFromName(const QString& name)
{
    // Tries each known type against GeometryTypeName, so the two cannot drift apart in spelling.
    // Case counts, and "ERROR" gives -1 like any unknown name.
    for (int type : {0, 1, 2, 4, 8, 16})
        if (GeometryTypeName(type) == name)
            return type;
    return -1;
}

SplitName SplitPath(const QString& path)
{
    SplitName out;
    // Accepts both kinds of slash. "maps\a.b.tif" gives the folder "maps\", the name "a.b" and the
    // extension "tif". Without a slash the index is -1, so the folder is empty and the whole path
    // is the file.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    out.folder = path.left(slash + 1);
    const QString file = path.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    out.name = dot < 0 ? file : file.left(dot);
    out.extension = dot < 0 ? QString() : file.mid(dot + 1);
    return out;
}

// Returns the first reason against the name, or an empty string when there is none. Without a
// connection the Location rows are not asked.
QString NewLayerNameRefusal(const QString& name, const QStringList& mapLayers, const ConnectionPtr& connection)
{
    if (MapLayerFiles::IsBlankName(name))
        return QStringLiteral("A Layer Name must be specified.");
    for (const QString& layer : mapLayers)
        if (MapLayerFiles::LayerKey(layer) == MapLayerFiles::LayerKey(name))
            return QStringLiteral("Layer Name already exists.  Specify a different Layer Name.");
    if (!MapLayerFiles::IsNewLayerName(name))
        return MapLayerFiles::NameRefusal(name);
    // Adding never replaces files: a layer not on the map may still own them.
    if (!MapLayerOwnFiles(name).isEmpty())
        return QStringLiteral("Files named \"%1\" are already in the map folder.  Specify a different Layer Name.").arg(name);
    if (connection && MapLayerLocationNamesLayer(connection, name))
        return QStringLiteral("Location records already name the layer \"%1\".  Specify a different Layer Name.").arg(name);
    return QString();
}

QString WorldFileText(double spacingHorizontal, double spacingVertical, double upperLeftLongitude,
                      double upperLeftLatitude, QString& error, const QSize& imageSize)
{
    const auto number = [](double v) { return QString::number(v, 'g', 15); };
    const QString text = number(spacingHorizontal) + QStringLiteral("\r\n0.0\r\n0.0\r\n") + number(-spacingVertical) +
                         QStringLiteral("\r\n") + number(upperLeftLongitude) + QStringLiteral("\r\n") +
                         number(upperLeftLatitude) + QStringLiteral("\r\n");
    mapkit::WorldFile world;
    // The text is read back with the parser that AddImageLayer uses, so values it would refuse are
    // reported here.
    if (!mapkit::ParseWorldFile(text.toLatin1(), world, error))
        return QString();
    if (imageSize.isValid() && !(error = world.ExtentRefusal(imageSize.width(), imageSize.height())).isEmpty())
        return QString();
    return text;
}

QString WorldFileBeside(const QString& imagePath)
{
    const SplitName split = SplitPath(imagePath);
    const QString extension = mapkit::WorldFileExtension(split.extension);
    if (extension.isEmpty())
        return QString();
    const QDir folder(split.folder.isEmpty() ? QStringLiteral(".") : split.folder);
    // Goes through the folder listing so that a world file in other letter case is also found on a
    // case-sensitive file system.
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(split.name + QLatin1Char('.') + extension, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return QString();
}

bool IsPlaceableImage(const QString& extension)
{
    // The world file kinds, less MrSID, which the map cannot read.
    return !mapkit::WorldFileExtension(extension).isEmpty() && extension.compare(QLatin1String("sid"), Qt::CaseInsensitive) != 0;
}

bool AddImageLayer(const QString& layerName, const QString& imagePath, const QString& worldFileText,
                   const QSize& imageSize, QString& error)
{
    if (!MapLayerFiles::IsNewLayerName(layerName)) {
        error = MapLayerFiles::NameRefusal(layerName);
        return false;
    }
    const SplitName split = SplitPath(imagePath);
    const QString worldExtension = mapkit::WorldFileExtension(split.extension);
    if (!IsPlaceableImage(split.extension)) {
        error = QStringLiteral("Images of the kind \"%1\" cannot be placed on the map.").arg(split.extension.left(20));
        return false;
    }
    // A text handed in takes precedence over a file beside the image.
    QString world = worldFileText;
    if (world.isEmpty()) {
        const QString beside = WorldFileBeside(imagePath);
        QFile file(beside);
        // The size limit is tested before reading, so that a large file that merely has the right
        // name is not loaded.
        if (beside.isEmpty() || file.size() > 4096 || !file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("The image has no world file beside it.");
            return false;
        }
        world = QString::fromLatin1(file.readAll());
    }
    mapkit::WorldFile parsed;
    // All checks on the text end before anything is written to the map folder. An image size that
    // is not valid skips only the extent test.
    if (!mapkit::ParseWorldFile(world.toLatin1(), parsed, error) ||
        (imageSize.isValid() && !(error = parsed.ExtentRefusal(imageSize.width(), imageSize.height())).isEmpty())) {
        error = QStringLiteral("The world file cannot be used: ") + error;
        return false;
    }
    QDir().mkpath(MapLayerFiles::MapFolder());
    const QDir folder(MapLayerFiles::MapFolder());
    const QString spelling = MapLayerFiles::LayerSpelling(layerName);
    const QString imageTarget = folder.filePath(spelling + QLatin1Char('.') + split.extension.toLower());
    const QString worldTarget = folder.filePath(spelling + QLatin1Char('.') + worldExtension);
    QSaveFile worldFile(worldTarget);
    if (!MapLayerCopy(imagePath, imageTarget, error))
        return false;
    // The image is already in place, so a failure here takes it away again; otherwise the folder
    // would keep an image without its placement. The removal has its own error text, and the user
    // is told about the world file.
    if (!worldFile.open(QIODevice::WriteOnly) || worldFile.write(world.toLatin1()) < 0 || !worldFile.commit()) {
        QString ignored;
        LinkSafeFiles::RemoveFile(imageTarget, ignored);
        error = QStringLiteral("The world file \"%1\" cannot be written.").arg(worldTarget);
        return false;
    }
    return true;
}

bool DeleteLayerFiles(const QString& layerName, const ConnectionPtr& connection, QString& error)
{
    if (!MapLayerFiles::IsLayerName(layerName)) {
        error = MapLayerFiles::NameRefusal(layerName);
        return false;
    }
    if (connection && MapLayerLocationNamesLayer(connection, layerName)) {
        error = QStringLiteral("Layer must be empty before it can be deleted.");
        return false;
    }
    for (const QString& path : MapLayerOwnFiles(layerName)) {
        // A read-only file cannot be deleted on Windows, so the owner's write permission is added
        // first.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        // Stops at the first file that cannot be removed; those before it are already gone. A
        // layer without files counts as deleted.
        if (!LinkSafeFiles::RemoveFile(path, error))
            return false;
    }
    return true;
}

}  // namespace MapLayerAdd
