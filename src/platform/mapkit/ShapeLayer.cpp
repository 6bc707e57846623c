/*
 * Keeps a shapefile layer in memory and moves it whole to and from disk. Open takes over what
 * ReadCheckedShapeFile returns; Save writes all features and values again through shapelib under a
 * temporary name, then renames the files into place. Create is a Save of a layer without features,
 * with a clean-up if that fails. The writer adds one shape and one table row per feature, so
 * feature i, shape i and row i belong together.
 */
#include "platform/mapkit/ShapeLayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <shapefil.h>

#include "platform/mapkit/ShapeFileCheck.h"

namespace mapkit {

namespace {

// A type not listed gives SHPT_NULL, which Create takes as the sign to refuse the layer.
int ShapeTypeOf(int geometryType)
{
    switch (geometryType) {
    case atPoint: return SHPT_POINT;
    case atLine: return SHPT_ARC;
    case atPolygon:
    case atRectangle: return SHPT_POLYGON;
    case atMultiPoint: return SHPT_MULTIPOINT;
    default: return SHPT_NULL;
    }
}

QByteArray ShapeName(const QString& path) { return QFile::encodeName(path); }

// "Roads.SHP" gives "Roads"; a path without the extension comes back unchanged, so either form
// leads to the same set of files.
QString ShapeBase(const QString& shpPath)
{
    return shpPath.endsWith(QLatin1String(".shp"), Qt::CaseInsensitive) ? shpPath.chopped(4) : shpPath;
}

// The text cut to at most `bytes` bytes of UTF-8 without splitting a character.
QByteArray ShapeUtf8Cut(const QString& text, int bytes)
{
    QByteArray u = text.toUtf8();
    if (u.size() <= bytes)
        return u;
    // Steps back while the first byte to be dropped is a continuation byte (10xxxxxx). "aé" is 61
    // C3 A9: cut to 2 bytes, n goes from 2 to 1 because A9 continues C3, and "a" is left.
    int n = bytes;
    while (n > 0 && (uchar(u[n]) & 0xC0) == 0x80)
        --n;
    return u.left(n);
}

// The width in bytes declared for the column, also used to cut its texts. A size of 0 means none
// was given and takes the default; a text size of 300 is held to 254, the widest used here.
int ShapeFieldWidth(const ColumnDef& c)
{
    switch (c.type) {
    case atInteger: return c.size > 0 ? std::min(c.size, 18) : 10;
    case atDouble: return c.size > 0 ? std::min(c.size, 30) : 24;
    case atLogical: return 1;
    default:
        return std::clamp(c.size > 0 ? c.size : 254, 1, 254);
    }
}

bool ShapeWriteFeature(SHPHandle shp, int shapeType, int index, const Feature& f, QString& error)
{
    const GeometryPtr& g = f.geometry;
    SHPObject* obj = nullptr;
    // A feature without points still gets a null shape. Skipping it would shift the later shapes
    // against their table rows.
    if (!g || !g->PointCount()) {
        obj = SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr);
    } else {
        const int type = ShapeTypeOf(g->Type() == atRectangle ? atPolygon : g->Type());
        if (type != shapeType) {
            error = QStringLiteral("Feature %1 does not have the layer's geometry type.").arg(index + 1);
            return false;
        }
        Geometry ring;
        const Geometry* src = g.get();
        // A rectangle is written as a polygon: its outline is added to `ring`, which has to live
        // as long as `src` points to it.
        if (g->Type() == atRectangle) {
            ring.AddPart(*g);
            src = &ring;
        }
        std::vector<double> xs, ys;
        std::vector<int> starts;
        for (const auto& part : src->Parts()) {
            // Each part is recorded by the index of its first point: parts of 4 and 5 points give
            // starts 0 and 4 over 9 coordinates.
            starts.push_back(int(xs.size()));
            for (const QPointF& p : part) {
                xs.push_back(p.x());
                ys.push_back(p.y());
            }
        }
        if (shapeType == SHPT_POINT) {
            obj = SHPCreateSimpleObject(SHPT_POINT, 1, xs.data(), ys.data(), nullptr);
        } else if (shapeType == SHPT_MULTIPOINT) {
            obj = SHPCreateSimpleObject(SHPT_MULTIPOINT, int(xs.size()), xs.data(), ys.data(), nullptr);
        } else {
            obj = SHPCreateObject(shapeType, -1, int(starts.size()), starts.data(), nullptr, int(xs.size()),
                                  xs.data(), ys.data(), nullptr, nullptr);
        }
    }
    // Index -1 makes shapelib append, so the order of calls alone decides the shape's number.
    const int written = obj ? SHPWriteObject(shp, -1, obj) : -1;
    if (obj)
        SHPDestroyObject(obj);
    if (written < 0) {
        error = QStringLiteral("Feature %1 could not be written.").arg(index + 1);
        return false;
    }
    return true;
}

bool ShapeWriteFiles(const QString& base, int shapeType, const QList<ColumnDef>& columns,
                     const QList<Feature>& features, QString& error)
{
    SHPHandle shp = SHPCreate(ShapeName(base + QStringLiteral(".shp")).constData(), shapeType);
    DBFHandle dbf = DBFCreateEx(ShapeName(base + QStringLiteral(".dbf")).constData(), "UTF-8");
    // Each way out after this point goes through here, so both files are closed, and their headers
    // written, before Save renames or removes them.
    auto done = [&](bool ok) {
        if (shp)
            SHPClose(shp);
        if (dbf)
            DBFClose(dbf);
        return ok;
    };
    if (!shp || !dbf) {
        error = QStringLiteral("The layer files could not be created in %1.").arg(QFileInfo(base).path());
        return done(false);
    }
    for (const ColumnDef& c : columns) {
        const DBFFieldType t = c.type == atInteger ? FTInteger
                               : c.type == atDouble ? FTDouble
                               : c.type == atLogical ? FTLogical
                                                     : FTString;
        // A dBASE field name has room for 10 characters, so longer names are cut in the table.
        if (DBFAddField(dbf, c.name.toLatin1().left(10).constData(), t, ShapeFieldWidth(c),
                        c.type == atDouble ? std::clamp(c.scale, 0, 15) : 0) < 0) {
            error = QStringLiteral("The column %1 could not be declared.").arg(c.name);
            return done(false);
        }
    }
    for (int i = 0; i < features.size(); ++i) {
        const Feature& f = features[i];
        if (!ShapeWriteFeature(shp, shapeType, i, f, error))
            return done(false);
        for (int c = 0; c < columns.size(); ++c) {
            const ColumnDef& col = columns[c];
            // The GID column is filled from the position, whatever value the feature carries:
            // after the first of three features is removed, the others are saved as 1 and 2. A row
            // shorter than the column list is filled up with nulls.
            const QVariant v = col.name.compare(QLatin1String("GID"), Qt::CaseInsensitive) == 0
                                   ? QVariant(i + 1)
                                   : (c < f.values.size() ? f.values[c] : QVariant());
            // An empty string counts as null for number and logical columns, where it would
            // otherwise be converted to 0 or false. In a text column it stays an empty text.
            const bool null = !v.isValid() || v.metaType().id() == QMetaType::Nullptr ||
                              (col.type != atChar && v.toString().isEmpty());
            bool ok = true;
            if (null)
                ok = DBFWriteNULLAttribute(dbf, i, c);
            else if (col.type == atInteger)
                ok = DBFWriteIntegerAttribute(dbf, i, c, v.toInt());
            else if (col.type == atDouble)
                ok = DBFWriteDoubleAttribute(dbf, i, c, v.toDouble());
            else if (col.type == atLogical)
                ok = DBFWriteLogicalAttribute(dbf, i, c, v.toBool() ? 'T' : 'F');
            else
                ok = DBFWriteStringAttribute(dbf, i, c, ShapeUtf8Cut(v.toString(), ShapeFieldWidth(col)).constData());
            if (!ok) {
                error = QStringLiteral("The value of column %1 of feature %2 could not be written.")
                            .arg(col.name)
                            .arg(i + 1);
                return done(false);
            }
        }
    }
    return done(true);
}

const char* const kShapeExtensions[] = {".shp", ".shx", ".dbf", ".cpg"};

void ShapeRemoveFiles(const QString& base)
{
    for (const char* ext : kShapeExtensions)
        QFile::remove(base + QLatin1String(ext));
}

}  // namespace

bool ShapeLayer::Create(const QString& shpPath, int geometryType, const QList<ColumnDef>& columns, QString& error)
{
    ShapeLayer layer;
    layer.m_path = shpPath;
    layer.m_geometryType = geometryType == atRectangle ? atPolygon : geometryType;
    layer.m_shapeType = ShapeTypeOf(geometryType);
    layer.m_columns = columns;
    if (layer.m_shapeType == SHPT_NULL) {
        error = QStringLiteral("A layer of geometry type %1 cannot be made.").arg(geometryType);
        return false;
    }
    // A layer that could not be made leaves none of its files behind.
    const QString base = ShapeBase(shpPath);
    // Notes which files are there already, so that a failed Create removes just those that
    // appeared during the call.
    bool before[std::size(kShapeExtensions)];
    for (size_t i = 0; i < std::size(kShapeExtensions); ++i)
        before[i] = QFileInfo::exists(base + QLatin1String(kShapeExtensions[i]));
    if (layer.Save(error))
        return true;
    for (size_t i = 0; i < std::size(kShapeExtensions); ++i) {
        const QString file = base + QLatin1String(kShapeExtensions[i]);
        if (!before[i] && QFileInfo(file).isFile())
            QFile::remove(file);
    }
    return false;
}

int ShapeLayer::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown column gives an invalid QVariant, while a known column the row has no value for gives
// a null one, so a caller can tell them apart. `index` counts from 0 and is not checked; "Gid" is
// answered without looking at the features.
QVariant ShapeLayer::Value(int index, const QString& column) const
{
    if (column.compare(QLatin1String("Gid"), Qt::CaseInsensitive) == 0)
        return index + 1;
    const int c = ColumnIndex(column);
    if (c < 0)
        return {};
    const QVariantList& values = m_features[index].values;
    return c < values.size() ? values[c] : QVariant::fromValue(nullptr);
}

bool ShapeLayer::Save(QString& error) const
{
    const QString base = ShapeBase(m_path);
    // "roads.shp" is first written as "roads.~" plus eight hex digits and the extension. The
    // temporary files lie in the same folder, so the rename stays within one file system.
    const QString temp = base + QStringLiteral(".~%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (!ShapeWriteFiles(temp, m_shapeType, m_columns, m_features, error)) {
        ShapeRemoveFiles(temp);
        return false;
    }
    // Each file is replaced whole; a reader that takes the layer's lock never sees a mixture.
    for (const char* ext : kShapeExtensions) {
        std::error_code ec;
        const QString from = temp + QLatin1String(ext);
        if (!QFileInfo::exists(from))
            continue;
        std::filesystem::rename(QFile::encodeName(from).constData(),
                                QFile::encodeName(base + QLatin1String(ext)).constData(), ec);
        if (ec) {
            error = QStringLiteral("The layer file %1 could not be replaced: %2")
                        .arg(base + QLatin1String(ext), QString::fromLocal8Bit(ec.message().c_str()));
            ShapeRemoveFiles(temp);
            return false;
        }
    }
    return true;
}

// Starts from an empty layer, so nothing of an earlier file remains. After a failure only the path
// is set and IsValid is false.
bool ShapeLayer::Open(const QString& shpPath, QString& error, const ShapeLimits& limits)
{
    *this = ShapeLayer();
    m_path = shpPath;
    ShapeFileContents contents;
    if (!ReadCheckedShapeFile(shpPath, limits, contents, error))
        return false;
    m_shapeType = contents.shapeType;
    m_geometryType = contents.geometryType;
    m_columns = contents.columns;
    m_features = std::move(contents.features);
    m_valid = true;
    return true;
}

}  // namespace mapkit
