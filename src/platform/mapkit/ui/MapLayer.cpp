/*
 * Makes map layers from a shapefile, from shapes held elsewhere or from an image with its world
 * file, and tells the area each covers. OpenImage does its cheap checks first (extension, file
 * size, world file, header size) and decodes the pixels last, then hands over to FromImage. Extent
 * answers from the image if there is one, otherwise from the shapes.
 */
#include "platform/mapkit/ui/MapLayer.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QImageReader>

namespace mapkit {

namespace {

// The world file beside the image: its name with the world file extension, in any case.
QString MapLayerWorldPath(const QFileInfo& image)
{
    // completeBaseName drops just the last extension: "town.north.JPG" looks for "town.north.jpw".
    const QString wanted = image.completeBaseName() + QLatin1Char('.') + WorldFileExtension(image.suffix());
    const QDir dir = image.absoluteDir();
    // Never through a link, like every file of the map folder.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0 && !QFileInfo(dir.filePath(entry)).isSymLink())
            return dir.filePath(entry);
    return {};
}

}  // namespace

MapLayer::MapLayer()
{
    LayerSymbol.FillColor = 0xC0C0C0;
    // Colours are 0x00BBGGRR, so 0x00FFFF is full red and green: yellow.
    SelectionSymbol.PenColor = 0x00FFFF;
    SelectionSymbol.FillColor = 0x00FFFF;
    SelectionSymbol.Size = 2;
    Labels.DefaultSymbol.Font = SymbolFont();
}

MapLayerPtr MapLayer::OpenShapes(const QString& shpPath, QString& error)
{
    MapLayerPtr layer(new MapLayer);
    layer->m_own = std::make_unique<ShapeLayer>();
    if (!layer->m_own->Open(shpPath, error))
        return nullptr;
    // m_shapes is what the other methods read; m_own only keeps the opened layer alive.
    layer->m_shapes = layer->m_own.get();
    layer->Description = QFileInfo(shpPath).completeBaseName();
    return layer;
}

// The shapes stay the caller's and must outlive this layer, since only the pointer is kept. A null
// pointer gives a layer without shapes, which Extent allows for.
MapLayerPtr MapLayer::OverShapes(ShapeLayer* shapes)
{
    MapLayerPtr layer(new MapLayer);
    layer->m_shapes = shapes;
    if (shapes)
        layer->Description = QFileInfo(shapes->Path()).completeBaseName();
    return layer;
}

MapLayerPtr MapLayer::OpenImage(const QString& imagePath, QString& error, const ImageLimits& limits)
{
    const QFileInfo info(imagePath);
    const QString name = info.fileName();
    // "sid" has a world file extension but is not shown, so it is refused by name.
    if (WorldFileExtension(info.suffix()).isEmpty() || info.suffix().compare(QLatin1String("sid"), Qt::CaseInsensitive) == 0) {
        error = QStringLiteral("The image %1 is not of a kind the map shows (bmp, gif, jpg or tif).").arg(name);
        return nullptr;
    }
    if (!info.isFile() || info.size() > limits.maxFileBytes) {
        error = info.isFile() ? QStringLiteral("The image %1 is too large.").arg(name)
                              : QStringLiteral("The image %1 cannot be found.").arg(name);
        return nullptr;
    }
    const QString worldPath = MapLayerWorldPath(info);
    if (worldPath.isEmpty()) {
        error = QStringLiteral("The image %1 has no world file (%2) beside it.")
                    .arg(name, info.completeBaseName() + QLatin1Char('.') + WorldFileExtension(info.suffix()));
        return nullptr;
    }
    WorldFile world;
    if (!ReadWorldFile(worldPath, world, error))
        return nullptr;
    QImageReader reader(imagePath);
    reader.setDecideFormatFromContent(true);
    // The size comes from the header: a huge image is refused before its pixels are read.
    const QSize size = reader.size();
    // The product is taken in 64 bits: 70000 by 70000 pixels is 4.9 billion, more than an int
    // holds.
    if (!size.isValid() || qint64(size.width()) * size.height() > limits.maxPixels) {
        error = size.isValid() ? QStringLiteral("The image %1 has too many pixels.").arg(name)
                               : QStringLiteral("The image %1 cannot be read: %2").arg(name, reader.errorString());
        return nullptr;
    }
    // Reading the world file tried it on one pixel only; a large spacing can still overflow over
    // the full width or height.
    error = world.ExtentRefusal(size.width(), size.height());
    if (!error.isEmpty())
        return nullptr;
    QImage image;
    if (!reader.read(&image)) {
        error = QStringLiteral("The image %1 cannot be read: %2").arg(name, reader.errorString());
        return nullptr;
    }
    MapLayerPtr layer = FromImage(image, world);
    layer->Description = info.completeBaseName();
    return layer;
}

MapLayerPtr MapLayer::FromImage(const QImage& image, const WorldFile& world)
{
    MapLayerPtr layer(new MapLayer);
    layer->m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    layer->m_world = world;
    return layer;
}

QRectF MapLayer::Extent() const
{
    if (!m_image.isNull())
        return m_world.Extent(m_image.width(), m_image.height());
    BoxUnion all;
    for (int i = 0; m_shapes && i < m_shapes->FeatureCount(); ++i) {
        const GeometryPtr& g = m_shapes->FeatureAt(i).geometry;
        // Features without geometry or points are passed over, as they have no place that could
        // widen the area.
        if (g && g->PointCount() > 0)
            all.Add(g->BoundingBox());
    }
    return all.Box();
}

// Edges are compared one by one because QRectF::united ignores a rectangle of zero width and
// height, which is what a single point has. Points (1, 1) and (4, 5) give 1 to 4 by 1 to 5.
void BoxUnion::Add(const QRectF& b)
{
    if (IsEmpty()) {
        m_x0 = b.left(), m_x1 = b.right(), m_y0 = b.top(), m_y1 = b.bottom();
    } else {
        m_x0 = std::min(m_x0, b.left()), m_x1 = std::max(m_x1, b.right());
        m_y0 = std::min(m_y0, b.top()), m_y1 = std::max(m_y1, b.bottom());
    }
}

}  // namespace mapkit
