#pragma once
// The world file that places an image on the map: six numbers, one a line (pixel width, two
// rotation terms, pixel height negated, then the centre of the upper-left pixel).
#include <QRectF>
#include <QString>

namespace mapkit {

struct WorldFile {
    double xSpacing = 0;   // degrees a pixel to the right
    double ySpacing = 0;   // degrees a pixel downwards (negative for a north-up image)
    double x0 = 0;         // centre of the upper-left pixel
    double y0 = 0;

    // The area an image of that many pixels covers (normalised).
    QRectF Extent(int width, int height) const;
    // Why an image of that many pixels cannot be placed by this file: its area is not finite or
    // has no size (its spacing vanishes against its corner). "" when it can.
    QString ExtentRefusal(int width, int height) const;
};

// The world file extension of an image extension (any case, without the dot): "bmw", "giw",
// "tfw", "jpw", "sdw"; empty for the others.
QString WorldFileExtension(const QString& imageExtension);

// Reads a world file: six finite numbers, spacings not zero and rotation terms zero (the map draws
// images north up), and a pixel of a finite area that has a size. False with the reason in words.
bool ReadWorldFile(const QString& path, WorldFile& world, QString& error);
bool ParseWorldFile(const QByteArray& text, WorldFile& world, QString& error);

}  // namespace mapkit
