/*
 * Opens images together with their world files as map layers, draws them and probes single pixels,
 * then goes through the images that must be refused. ImageFiles writes an image and its world file
 * into a folder of its own, so one case cannot pick up the world file of another. The last test
 * covers the extent of vector layers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "MapTestLayers.h"
#include "platform/mapkit/ui/MapPainter.h"

namespace {

// A 4 x 2 image, left half red and right half blue, placed over -10..-8 by 49.75..50.25 degrees.
struct ImageFiles {
    QTemporaryDir dir;
    // A null format writes no image and an empty worldName no world file. The path comes back
    // either way, so a caller that needs the image has to check that it exists.
    QString Write(const QString& name, const char* format, const QByteArray& world, const QString& worldName)
    {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Columns 2 and 3 are the right half.
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                image.setPixel(x, y, qRgb(0, 0, 255));
        const QString path = dir.filePath(name);
        if (format)
            image.save(path, format);
        if (!worldName.isEmpty()) {
            QFile w(dir.filePath(worldName));
            w.open(QIODevice::WriteOnly);
            w.write(world);
        }
        return path;
    }
};

// The origin is the centre of the top left pixel: the left edge is -9.75 - 0.25 = -10 and the
// upper edge 50.125 + 0.125 = 50.25.
const QByteArray kWorld = "0.5\r\n0.0\r\n0.0\r\n-0.25\r\n-9.75\r\n50.125\r\n";

TEST(MapImageLayer, PlacedByItsWorldFileAndDrawn)
{
    struct Case {
        const char* name;
        const char* format;
        const char* world;
    };
    // Some world files differ from the image in case (TOPO.JPW, topo.giw) and must be found even
    // where file names are case-sensitive.
    const Case cases[] = {{"Topo.bmp", "BMP", "Topo.bmw"}, {"Topo.jpg", "JPG", "TOPO.JPW"}, {"Topo.tif", "TIFF", "Topo.tfw"},
                          {"Topo.gif", "GIF", "topo.giw"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageFiles files;
        const QString path = files.Write(QLatin1String(c.name), c.format, kWorld, QLatin1String(c.world));
        if (!QFile::exists(path))
            continue;   // no writer for the format here (GIF): reading is what counts
        QString error;
        const mapkit::MapLayerPtr layer = mapkit::MapLayer::OpenImage(path, error);
        ASSERT_TRUE(layer) << error.toStdString();
        EXPECT_EQ(layer->LayerType(), mapkit::atImageLayer);
        EXPECT_EQ(layer->Description, QStringLiteral("Topo"));
        EXPECT_EQ(layer->Extent(), QRectF(QPointF(-10, 49.75), QPointF(-8, 50.25)));
        // 4 by 1 degrees on 400 x 100 pixels is 100 pixels a degree with no widening. The image
        // then covers x 100 to 300 and y 25 to 75, each of its pixels 50 wide.
        const mapkit::MapTransform view(QRectF(-11, 49.5, 4, 1), QSize(400, 100));
        QImage out(view.Size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        mapkit::DrawLayers(p, view, {layer});
        p.end();
        auto at = [&](double lon, double lat) {
            const QPointF px = view.WorldToScreen(QPointF(lon, lat));
            return QColor(out.pixel(int(px.x()), int(px.y())));
        };
        // Longitude -9.6 is x 140, inside the first image pixel, and -8.4 is x 260, inside the
        // last. Bounds are used instead of exact colours because JPEG does not keep them exactly.
        EXPECT_GT(at(-9.6, 50).red(), 200);
        EXPECT_LT(at(-9.6, 50).blue(), 60);
        EXPECT_GT(at(-8.4, 50).blue(), 200);
        EXPECT_EQ(at(-10.5, 50), QColor(Qt::white));
        // Latitude 49.6 is y 90, below the image's lower edge at 75.
        EXPECT_EQ(at(-9, 49.6), QColor(Qt::white));
    }
}

TEST(MapImageLayer, RefusesWhatItCannotShowWithAMessage)
{
    struct Case {
        const char* name;
        const char* format;          // nullptr: the bytes below
        const char* world;
        QByteArray worldText;
        const char* reason;
    };
    // The png and sid cases hold readable images with a world file beside them, so the refusal
    // rests on the extension. An empty format, unlike a null one, means that no image file exists
    // at all.
    const Case cases[] = {
        {"Topo.png", "PNG", "Topo.pgw", kWorld, "not of a kind"},
        {"Topo.sid", "BMP", "Topo.sdw", kWorld, "not of a kind"},
        {"Topo.bmp", "BMP", "", "", "no world file"},
        {"Topo.bmp", "BMP", "Topo.bmw", "1 0 0 -1 0", "six numbers"},
        {"Topo.bmp", "BMP", "Topo.bmw", "0 0 0 -1 0 0", "zero"},
        {"Topo.bmp", nullptr, "Topo.bmw", kWorld, "cannot be read"},
        {"Missing.bmp", "", "Missing.bmw", kWorld, "cannot be found"},
        // Each number finite, the image's area not: spacing 1e308 over 4 pixels; an origin of
        // 1e308 that a spacing of 1 does not move.
        {"Topo.bmp", "BMP", "Topo.bmw", "1e308\n0\n0\n-1e308\n1e308\n1e308\n", "too large to draw"},
        {"Topo.bmp", "BMP", "Topo.bmw", "1\n0\n0\n-1\n1e308\n1e308\n", "no size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.reason);
        ImageFiles files;
        QString path;
        // The empty string is tested before the plain non-null case, which would otherwise take it
        // and try to save with no format name.
        if (c.format && !*c.format) {
            path = files.Write(QLatin1String(c.name), nullptr, c.worldText, QLatin1String(c.world));
        } else if (c.format) {
            path = files.Write(QLatin1String(c.name), c.format, c.worldText, QLatin1String(c.world));
        } else {
            path = files.Write(QLatin1String(c.name), nullptr, c.worldText, QLatin1String(c.world));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            // The text starts with BM, the signature of a bitmap, but no valid header follows.
            f.write("BM this is no bitmap at all");
        }
        QString error;
        EXPECT_FALSE(mapkit::MapLayer::OpenImage(path, error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
    // A world file that is a link is not used.
    {
        ImageFiles files;
        // Other.bmp opens with this same world file below, which shows that the numbers are good
        // and that Topo.bmp is refused because its world file is a link.
        const QString elsewhere = files.Write(QStringLiteral("Other.bmp"), "BMP", kWorld, QStringLiteral("Other.bmw"));
        const QString path = files.Write(QStringLiteral("Topo.bmp"), "BMP", "", "");
        ASSERT_TRUE(QFile::link(files.dir.filePath("Other.bmw"), files.dir.filePath("Topo.bmw")));
        QString error;
        EXPECT_TRUE(mapkit::MapLayer::OpenImage(elsewhere, error));
        EXPECT_FALSE(mapkit::MapLayer::OpenImage(path, error));
        EXPECT_TRUE(error.contains(QLatin1String("no world file"))) << error.toStdString();
    }
    // Sizes are capped before the pixels are read.
    ImageFiles files;
    const QString path = files.Write(QStringLiteral("Topo.bmp"), "BMP", kWorld, QStringLiteral("Topo.bmw"));
    QString error;
    // The limits are bytes, then pixels. The image has 4 x 2 = 8 pixels, one more than the 7
    // allowed.
    EXPECT_FALSE(mapkit::MapLayer::OpenImage(path, error, {qint64(1) << 20, 7}));
    EXPECT_TRUE(error.contains(QLatin1String("too many pixels")));
    // Now the pixels fit, but a bitmap's headers alone take more than 10 bytes.
    EXPECT_FALSE(mapkit::MapLayer::OpenImage(path, error, {10, 100}));
    EXPECT_TRUE(error.contains(QLatin1String("too large")));
}

TEST(MapVectorLayer, ExtentHoldsEveryFeatureAndAPointAlone)
{
    MapTestLayer l(mapkit::atPoint);
    EXPECT_TRUE(l.layer->Extent().isNull());
    l.AddPoint(3, 4);
    EXPECT_EQ(l.layer->Extent().topLeft(), QPointF(3, 4));
    // One point's extent has no width or height, and QRectF::united ignores such a rectangle, so
    // gathering extents that way would drop the first point here. The new point lies outside the
    // world's degrees and must not be clipped.
    l.AddPoint(-190, 95);
    EXPECT_EQ(l.layer->Extent(), QRectF(QPointF(-190, 4), QPointF(3, 95)));
    EXPECT_EQ(l.layer->LayerType(), mapkit::atVectorLayer);
    EXPECT_EQ(l.layer->GeometryType(), mapkit::atPoint);
}

}  // namespace
