/*
 * Checks how the six numbers of a world file become a pixel grid placed on the map, and which
 * inputs are refused. Parsing can judge the numbers alone, while Extent and ExtentRefusal also
 * need the image's size in pixels. Refusals are recognised by a word of their message, so
 * rewording a message can fail a test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/mapkit/WorldFile.h"

namespace {

TEST(WorldFile, ReadsSixNumbersAndRefusesTheRest)
{
    struct Case {
        const char* text;
        bool ok;
        const char* reason;   // a word of the refusal
    };
    // The numbers stand in the order x spacing, two rotations, y spacing, then the centre of the
    // top left pixel. 1e400 is beyond a double's range and is refused by its line. With spacing
    // 1e308 and origin 1.7e308, half a pixel more gives 2.2e308, past the largest double of about
    // 1.8e308. At 1e300 a step of 1e-6 is lost to rounding, so both edges coincide.
    const Case cases[] = {
        {"0.5\r\n0.0\r\n0.0\r\n-0.25\r\n-10.25\r\n50.125\r\n", true, ""},
        {"  0.5 0 0 -0.25 -10.25 50.125  ", true, ""},
        {"0.5\n0\n0\n-0.25\n-10.25\n", false, "six"},
        {"0.5\n0\n0\n-0.25\n-10.25\n50\n7\n", false, "six"},
        {"", false, "six"},
        {"0.5\n0\n0\nnan\n-10\n50\n", false, "Line 4"},
        {"inf\n0\n0\n-1\n-10\n50\n", false, "Line 1"},
        {"0.5\n0\n0\n-1\n-10\n1e400\n", false, "Line 6"},
        {"0.5\n0\n0\n-1\nwest\n50\n", false, "Line 5"},
        {"0\n0\n0\n-1\n-10\n50\n", false, "zero"},
        {"1\n0\n0\n0\n-10\n50\n", false, "zero"},
        {"1\n0.1\n0\n-1\n-10\n50\n", false, "north up"},
        // Numbers each finite whose area is not, or has no size.
        {"1e308\n0\n0\n-1\n1.7e308\n50\n", false, "too large"},
        {"4.94065645841247E-324\n0\n0\n-4.94065645841247E-324\n-4.94065645841247E-324\n-4.94065645841247E-324\n", false,
         "too small"},
        {"1e-6\n0\n0\n-1e-6\n1e300\n50\n", false, "no size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mapkit::WorldFile w;
        QString error;
        EXPECT_EQ(mapkit::ParseWorldFile(c.text, w, error), c.ok);
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // The accepted texts spell the same numbers in different layouts, so one set of expected
        // values serves them; an accepted case with other numbers would need its own.
        if (c.ok) {
            EXPECT_EQ(w.xSpacing, 0.5);
            EXPECT_EQ(w.ySpacing, -0.25);
            EXPECT_EQ(w.x0, -10.25);
            EXPECT_EQ(w.y0, 50.125);
        }
    }
}

TEST(WorldFile, ExtentReachesHalfAPixelBeyondTheCorners)
{
    const mapkit::WorldFile w{0.5, -0.25, -10.25, 50.125};
    const QRectF e = w.Extent(4, 2);   // pixel centres from -10.25 to -8.75, 50.125 to 49.875
    // Half a pixel is 0.25 across and 0.125 down: -10.25 - 0.25 = -10.5 on the left, and -8.75 +
    // 0.25 = -8.5 on the right.
    EXPECT_DOUBLE_EQ(e.left(), -10.5);
    EXPECT_DOUBLE_EQ(e.right(), -8.5);
    // The rectangle's top is its smaller y, so it is the southern edge here: 49.875 - 0.125.
    EXPECT_DOUBLE_EQ(e.top(), 49.75);
    EXPECT_DOUBLE_EQ(e.bottom(), 50.25);
}

TEST(WorldFile, AnImagesWholeAreaMustBeFiniteAndHaveASize)
{
    // One pixel's area is finite; a thousand pixels' is not.
    mapkit::WorldFile w;
    QString error;
    ASSERT_TRUE(mapkit::ParseWorldFile("1e308\n0\n0\n-1e308\n1e308\n1e308\n", w, error)) << error.toStdString();
    // An empty text means no objection. One pixel reaches from 0.5e308 to 1.5e308; a thousand
    // would span 1e311.
    EXPECT_TRUE(w.ExtentRefusal(1, 1).isEmpty());
    EXPECT_TRUE(w.ExtentRefusal(1000, 1000).contains(QLatin1String("too large")));
    const mapkit::WorldFile fine{0.5, -0.25, -10.25, 50.125};
    EXPECT_TRUE(fine.ExtentRefusal(4000, 2000).isEmpty());
}

TEST(WorldFile, ExtensionsAndFileSize)
{
    // No single rule gives these names: bmp and gif keep their first two letters, tif and sid
    // their first and last. Case is ignored, and an extension without a world file gives an empty
    // text.
    const std::pair<const char*, const char*> table[] = {{"bmp", "bmw"}, {"GIF", "giw"}, {"tif", "tfw"}, {"TIFF", "tfw"},
                                                         {"jpg", "jpw"}, {"jpeg", "jpw"}, {"sid", "sdw"}, {"png", ""},
                                                         {"lan", ""},   {"", ""}};
    for (const auto& [image, world] : table) {
        SCOPED_TRACE(image);
        EXPECT_EQ(mapkit::WorldFileExtension(QLatin1String(image)), QLatin1String(world));
    }
    QTemporaryDir dir;
    QFile big(dir.filePath("big.bmw"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Valid numbers follow the 5000 spaces, so the refusal must come from the file's size and not
    // from its text.
    big.write(QByteArray(5000, ' ') + "1 0 0 -1 0 0");
    big.close();
    mapkit::WorldFile w;
    QString error;
    EXPECT_FALSE(mapkit::ReadWorldFile(big.fileName(), w, error));
    EXPECT_TRUE(error.contains(QLatin1String("too large")));
    EXPECT_FALSE(mapkit::ReadWorldFile(dir.filePath("none.bmw"), w, error));
}

}  // namespace
