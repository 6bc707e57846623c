/*
 * Writes small polygon layers through ShapeLayer into a temporary folder and checks the result
 * from two sides: shapelib reads the files independently, and ShapeLayer opens them again.
 * WriteSample is the common starting point. The damage cases patch bytes of its output at offsets
 * worked out from the shapefile and dBASE layouts, so changing the sample's shapes moves those
 * offsets.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <shapefil.h>

#include "platform/mapkit/ShapeLayer.h"

using mapkit::ColumnDef;
using mapkit::Feature;
using mapkit::Geometry;
using mapkit::GeometryPtr;
using mapkit::ShapeLayer;
using mapkit::atChar;
using mapkit::atInteger;
using mapkit::atPoint;
using mapkit::atPolygon;

namespace {

// The order matters: tests address GID, LocationID and Label as columns 0, 1 and 2, and
// MakeFeature lists its values in the same order.
QList<ColumnDef> LayerColumns()
{
    return {{"GID", atInteger, 10, 0, 0}, {"LocationID", atChar, 12, 12, 0}, {"Label", atChar, 254, 0, 0}};
}

Feature MakeFeature(GeometryPtr g, int id, const QString& label)
{
    return Feature{std::move(g), {QVariant::fromValue(nullptr), QString::number(id), label}};
}

void PutLittle32(QByteArray& b, int at, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}
// Shapefiles mix byte orders: index entries and the header's file length are big-endian, shape
// contents little-endian. 50 becomes 00 00 00 32 here and 32 00 00 00 in PutLittle32.
void PutBig32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * (3 - i))) & 0xFF);
}

}  // namespace

class ShapeLayerTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) { return dir.filePath(name + ".shp"); }
    // A polygon layer of two features, the second of two parts.
    QString WriteSample(const QString& name = "sample")
    {
        QString error;
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, so they do not
        // compile in a function that returns a QString.
        EXPECT_TRUE(ShapeLayer::Create(Path(name), atPolygon, LayerColumns(), error)) << error.toStdString();
        ShapeLayer layer;
        EXPECT_TRUE(layer.Open(Path(name), error)) << error.toStdString();
        // The ring ends on its first point, as shapefile polygons require: 4 points for 3 corners.
        auto a = Geometry::New(atPolygon);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {0.0, 0.0}})
            a->AddPoint(x, y);
        // Cloned so that the further points leave a with its 4. The true below starts a second
        // part, giving b 2 parts and 8 points.
        auto b = a->Clone();
        b->AddPoint(5, 5, true);
        b->AddPoint(5, 6);
        b->AddPoint(6, 6);
        b->AddPoint(5, 5);
        layer.Append(MakeFeature(a, 7, QString::fromUtf8("Zürich – Ost")));
        layer.Append(MakeFeature(b, 9, QString()));
        EXPECT_TRUE(layer.Save(error)) << error.toStdString();
        return Path(name);
    }
    QByteArray Read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QTemporaryDir temp;
    // Initialised from temp, so it must stay declared after it.
    QDir dir{temp.path()};
};

TEST_F(ShapeLayerTest, WritesWhatShapelibReadsBackAndKeepsUtf8Texts)
{
    const QString path = WriteSample();
    SHPHandle shp = SHPOpen(QFile::encodeName(path).constData(), "rb");
    ASSERT_NE(shp, nullptr);
    int count = 0, type = 0;
    SHPGetInfo(shp, &count, &type, nullptr, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(type, SHPT_POLYGON);
    SHPObject* o = SHPReadObject(shp, 1);
    EXPECT_EQ(o->nParts, 2);
    EXPECT_EQ(o->nVertices, 8);
    SHPDestroyObject(o);
    SHPClose(shp);
    DBFHandle dbf = DBFOpen(QFile::encodeName(dir.filePath("sample.dbf")).constData(), "rb");
    ASSERT_NE(dbf, nullptr);
    EXPECT_EQ(DBFGetFieldIndex(dbf, "LocationID"), 1);
    EXPECT_EQ(DBFReadIntegerAttribute(dbf, 1, 0), 2);   // GID: the record number + 1
    EXPECT_STREQ(DBFReadStringAttribute(dbf, 0, 1), "7");
    // The null QString given as the second label must come back as a null field.
    EXPECT_TRUE(DBFIsAttributeNULL(dbf, 1, 2));
    DBFClose(dbf);
    EXPECT_TRUE(QFile::exists(dir.filePath("sample.cpg")));

    ShapeLayer layer;
    QString error;
    ASSERT_TRUE(layer.Open(path, error));
    EXPECT_EQ(layer.GeometryType(), atPolygon);
    EXPECT_EQ(layer.ColumnIndex("locationid"), 1);
    EXPECT_EQ(layer.Value(1, "Gid").toInt(), 2);
    EXPECT_EQ(layer.Value(0, "LABEL").toString(), QString::fromUtf8("Zürich – Ost"));
    EXPECT_EQ(layer.FeatureAt(1).geometry->PartCount(), 2);
    // FeatureAt counts from 0 but Part from 1: this is the third point of the second ring.
    EXPECT_EQ(layer.FeatureAt(1).geometry->Part(2)->Parts()[0][2], QPointF(6, 6));
    // No temporary files stay behind.
    EXPECT_EQ(dir.entryList(QDir::Files).size(), 4);
}

TEST_F(ShapeLayerTest, RefusesDamagedAndHostileFilesWithAMessage)
{
    struct Case {
        const char* name;
        std::function<void(const QString& base)> damage;
    } cases[] = {
        {"index counts records past the file end",
         [&](const QString& base) {
             // Adds a third index entry that points 100000 words (200000 bytes) into a main file
             // of 408 bytes. The length at byte 24 counts 16-bit words and is brought up to date
             // (124 bytes, 62 words), so that the refusal has to come from the entry itself.
             QByteArray shx = Read(base + ".shx");
             shx.append(QByteArray(8, '\0'));
             PutBig32(shx, shx.size() - 8, 100000);
             PutBig32(shx, shx.size() - 4, 50);
             PutBig32(shx, 24, quint32(shx.size() / 2));
             Write(base + ".shx", shx);
         }},
        {"point count past the record end",
         [&](const QString& base) {
             QByteArray shp = Read(base + ".shp");
             // After the file header (100) and record header (8) come type (4), box (32) and part
             // count (4), then the point count. 2^28 points of 16 bytes make 2^32 bytes, which
             // wraps to 0 in 32-bit arithmetic.
             PutLittle32(shp, 100 + 8 + 40, 1 << 28);
             Write(base + ".shp", shp);
         }},
        {"falling part offsets",
         [&](const QString& base) {
             QByteArray shp = Read(base + ".shp");
             // Comes to byte 220. The part offsets begin 44 bytes into the contents; the sample's
             // are 0 and 4, and the patch makes both 0.
             const int second = 100 + 8 + 4 + 32 + 8 + 4 + 16 * 4;   // the second record's header
             PutLittle32(shp, second + 8 + 44 + 4, 0);                 // its second part starts at 0
             Write(base + ".shp", shp);
         }},
        {"a coordinate that is no number",
         [&](const QString& base) {
             QByteArray shp = Read(base + ".shp");
             const double nan = std::nan("");
             // The first record's points begin at byte 156, so this replaces the x of its second
             // point.
             std::memcpy(shp.data() + 100 + 8 + 44 + 4 + 16, &nan, 8);
             Write(base + ".shp", shp);
         }},
        {"table record length not its columns'",
         [&](const QString& base) {
             QByteArray dbf = Read(base + ".dbf");
             // Bytes 10 and 11 of a dBASE header hold the record length, low byte first.
             dbf[10] = char(uchar(dbf[10]) + 1);
             Write(base + ".dbf", dbf);
         }},
        {"table missing", [&](const QString& base) { QFile::remove(base + ".dbf"); }},
        {"main file a link",
         [&](const QString& base) {
             QFile::rename(base + ".shp", base + ".real");
             QFile::link(base + ".real", base + ".shp");
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so each gets its own base name.
        const QString name = QStringLiteral("bad%1").arg(++n);
        WriteSample(name);
        c.damage(dir.filePath(name));
        ShapeLayer layer;
        QString error;
        EXPECT_FALSE(layer.Open(Path(name), error));
        EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
        EXPECT_FALSE(layer.IsValid());
    }
}

TEST_F(ShapeLayerTest, RefusesAFeatureOfAnotherTypeAndKeepsTheOldFiles)
{
    const QString path = WriteSample();
    ShapeLayer layer;
    QString error;
    ASSERT_TRUE(layer.Open(path, error));
    auto point = Geometry::New(atPoint);
    point->AddPoint(1, 1);
    layer.Append(MakeFeature(point, 3, "x"));
    EXPECT_FALSE(layer.Save(error));
    // A second object shows what is on disk after the failed save, whatever the first one holds in
    // memory.
    ShapeLayer again;
    ASSERT_TRUE(again.Open(path, error));
    EXPECT_EQ(again.FeatureCount(), 2);
    EXPECT_EQ(dir.entryList(QDir::Files).size(), 4);
}
