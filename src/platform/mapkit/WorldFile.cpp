/*
 * Turns the six numbers of a world file into a placement and works out the area an image covers
 * with it. ReadWorldFile bounds the file's size and passes its text to ParseWorldFile, which
 * checks the numbers and tries them on a single pixel; whoever knows the image's real size asks
 * ExtentRefusal again.
 */
#include "platform/mapkit/WorldFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace mapkit {

QRectF WorldFile::Extent(int width, int height) const
{
    // The numbers name pixel centres: the image reaches half a pixel beyond them.
    const double left = x0 - xSpacing / 2, top = y0 - ySpacing / 2;
    const double right = left + xSpacing * width, bottom = top + ySpacing * height;
    // A negative ySpacing makes `bottom` the smaller number, so the edges are sorted. With y0 50,
    // ySpacing -0.5 and height 2 they are 50.25 and 49.25, and the rectangle's top() is 49.25, the
    // southern edge.
    return QRectF(QPointF(std::min(left, right), std::min(top, bottom)),
                  QPointF(std::max(left, right), std::max(top, bottom)));
}

QString WorldFile::ExtentRefusal(int width, int height) const
{
    const QRectF e = Extent(std::max(width, 1), std::max(height, 1));
    // Width and height are tested too, because two finite edges such as -1E308 and 1E308 have a
    // difference that overflows.
    if (!std::isfinite(e.left()) || !std::isfinite(e.right()) || !std::isfinite(e.top()) || !std::isfinite(e.bottom()) ||
        !std::isfinite(e.width()) || !std::isfinite(e.height()))
        return QStringLiteral("The world file places the image over an area too large to draw (its spacing or corner "
                              "is out of range).");
    // Beside a huge corner the spacing is lost in rounding: at x0 1E17 a spacing of 1 leaves left
    // and right equal.
    if (!(e.width() > 0) || !(e.height() > 0))
        return QStringLiteral("The world file gives the image an area of no size (its spacing is too small for its "
                              "corner).");
    return QString();
}

QString WorldFileExtension(const QString& imageExtension)
{
    const QString e = imageExtension.toLower();
    if (e == QLatin1String("bmp"))
        return QStringLiteral("bmw");
    if (e == QLatin1String("gif"))
        return QStringLiteral("giw");
    if (e == QLatin1String("tif") || e == QLatin1String("tiff"))
        return QStringLiteral("tfw");
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return QStringLiteral("jpw");
    if (e == QLatin1String("sid"))
        return QStringLiteral("sdw");
    return {};
}

bool ParseWorldFile(const QByteArray& text, WorldFile& world, QString& error)
{
    // Any run of white space becomes one blank, so line endings of either kind are accepted.
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() != 6 || text.trimmed().isEmpty()) {
        error = QStringLiteral("A world file holds six numbers, one a line.");
        return false;
    }
    double v[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        v[i] = words[i].toDouble(&ok);
        if (!ok || !std::isfinite(v[i])) {
            error = QStringLiteral("Line %1 of the world file is not a number.").arg(i + 1);
            return false;
        }
    }
    if (v[0] == 0 || v[3] == 0) {
        error = QStringLiteral("The world file gives a pixel size of zero.");
        return false;
    }
    // A pixel of a tenth of a millimetre on the ground is no map picture; the map could
    // not draw it either.
    constexpr double kSmallestSpacing = 1e-9;
    if (std::fabs(v[0]) < kSmallestSpacing || std::fabs(v[3]) < kSmallestSpacing) {
        error = QStringLiteral("The world file gives a pixel size below 1E-09 degrees, too small to draw.");
        return false;
    }
    if (v[1] != 0 || v[2] != 0) {
        error = QStringLiteral("The world file turns the image; only images with north up are shown.");
        return false;
    }
    // `world` is assigned only after the last check, so a refused file leaves the caller's value
    // as it was.
    const WorldFile read{v[0], v[3], v[4], v[5]};
    error = read.ExtentRefusal(1, 1);
    if (!error.isEmpty())
        return false;
    world = read;
    return true;
}

bool ReadWorldFile(const QString& path, WorldFile& world, QString& error)
{
    QFile f(path);
    // Six numbers need a few hundred bytes at most.
    if (QFileInfo(path).size() > 4096) {
        error = QStringLiteral("The world file %1 is too large.").arg(QFileInfo(path).fileName());
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The world file %1 cannot be read.").arg(QFileInfo(path).fileName());
        return false;
    }
    return ParseWorldFile(f.read(4096), world, error);
}

}  // namespace mapkit
