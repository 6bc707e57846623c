#pragma once
// Adding and deleting map layers: the names of layer geometry types, the split of a chosen file's
// name, the checks of a new layer's name (never one whose files are already in the map folder or
// that a Location row names, so adding never deletes), an image layer made from a copied image and
// its world file, and the deletion of an empty layer's own files.
#include <QSize>
#include <QString>
#include <QStringList>

#include "dictionary/DictionarySeams.h"

namespace MapLayerAdd {

// "Empty", "Point", "Line", "Polygon", "MultiPoint", "Rectangle" for 0, 1, 2, 4, 8, 16; else "ERROR".
QString GeometryTypeName(int kitType);
// The kit type of a name; -1 for any other name (the caller says "Invalid Geometry Type").
int GeometryTypeFromName(const QString& name);

// A path split at its last separator and the last period of the file name.
struct SplitName {
    QString folder;
    QString name;
    QString extension;   // without the period; "" when the name has none
};
SplitName SplitPath(const QString& path);

// Why the name cannot be a new layer's, in the user's words; "" when it can. `mapLayers` are the
// names of the layers on the map.
QString NewLayerNameRefusal(const QString& name, const QStringList& mapLayers, const ConnectionPtr& connection);

// The text of a world file: six lines (horizontal spacing, two zero rotation terms, the vertical
// spacing negated, then the longitude and latitude of the centre of the upper-left pixel), each
// ended by CR LF; "" with the reason when a value is not finite or a spacing is zero, or when the
// area of an image of imageSize pixels (one pixel when not given) would not be finite or have no
// size.
QString WorldFileText(double spacingHorizontal, double spacingVertical, double upperLeftLongitude,
                      double upperLeftLatitude, QString& error, const QSize& imageSize = QSize());

// Makes an image layer: the image copied as the layer name with the image's extension, and its
// world file (the one beside the image when worldFileText is empty) beside it. Both are written
// as new files renamed into place. An image of imageSize pixels whose area the world file makes
// not finite or of no size is refused. False with the reason; nothing is left behind then.
bool AddImageLayer(const QString& layerName, const QString& imagePath, const QString& worldFileText,
                   const QSize& imageSize, QString& error);
// Whether an image of that extension can be placed on the map (bmp, gif, jpg, jpeg, tif, tiff).
bool IsPlaceableImage(const QString& extension);
// The world file beside an image (the image's folder and name with the world file extension), ""
// when there is none.
QString WorldFileBeside(const QString& imagePath);

// Deletes an empty layer's own files (the map folder's files named the layer name plus one
// extension). Refused while a Location row names the layer.
bool DeleteLayerFiles(const QString& layerName, const ConnectionPtr& connection, QString& error);

}  // namespace MapLayerAdd
