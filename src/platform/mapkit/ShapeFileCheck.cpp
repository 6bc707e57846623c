/*
 * Reads a layer from its .shp, .shx and .dbf files, but checks their bytes before the shapefile
 * library opens them. ReadCheckedShapeFile finds the siblings, compares the headers, follows the
 * index through each record of the main file, then checks the table against its own header. Only
 * then does the library read the shapes and values, which are copied into the contents feature by
 * feature. The helpers describe a failure in a short text, which CheckFail turns into the caller's
 * message. The record checks have to come first, because the later steps rely on the counts and
 * part starts they verified.
 */
#include "platform/mapkit/ShapeFileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <cstring>
#include <shapefil.h>

namespace mapkit {

namespace {

// The format mixes byte orders: record offsets and lengths are big-endian, types and counts
// little-endian. Putting the value together byte by byte works on any host and at any alignment;
// 00 00 27 0A gives 9994.
quint32 CheckBig32(const uchar* p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]; }
qint32 CheckLittle32(const uchar* p) { return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24)); }
quint16 CheckLittle16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }

// The Z and M variants fall together with the plain type, since only x and y are carried on. -1
// marks a type that is refused, unlike the null type, which is atEmpty.
int CheckGeometryTypeOf(int shapeType)
{
    switch (shapeType) {
    case SHPT_NULL: return atEmpty;
    case SHPT_POINT: case SHPT_POINTZ: case SHPT_POINTM: return atPoint;
    case SHPT_ARC: case SHPT_ARCZ: case SHPT_ARCM: return atLine;
    case SHPT_POLYGON: case SHPT_POLYGONZ: case SHPT_POLYGONM: return atPolygon;
    case SHPT_MULTIPOINT: case SHPT_MULTIPOINTZ: case SHPT_MULTIPOINTM: return atMultiPoint;
    default: return -1;
    }
}

bool CheckFail(QString& error, const QString& path, const QString& what)
{
    // Returns false each time, so a caller can report and leave in one statement. The text in what
    // ends the sentence and brings its own full stop.
    error = QStringLiteral("The layer file %1 is damaged or not a layer file: %2").arg(QDir::toNativeSeparators(path), what);
    return false;
}

// Checks one record of the main file, read through the index.
bool CheckRecord(const uchar* shp, qint64 shpSize, qint64 offset, qint64 length, int fileType, int index,
                 const ShapeLimits& limits, qint64& totalPoints, QString& what)
{
    // offset and length are in bytes, and length leaves out the 8-byte record header. The first
    // 100 bytes belong to the file header, and 4 bytes are the least that can hold the type.
    if (offset < 100 || length < 4 || offset + 8 + length > shpSize) {
        what = QStringLiteral("record %1 lies outside the file.").arg(index + 1);
        return false;
    }
    // The record's header repeats its length in 16-bit words: a plain point has 20 bytes and says
    // 10.
    if (qint64(CheckBig32(shp + offset + 4)) * 2 != length) {
        what = QStringLiteral("record %1 does not match the index.").arg(index + 1);
        return false;
    }
    const uchar* r = shp + offset + 8;
    const int type = CheckLittle32(r);
    // A null shape may stand in a file of any type; it adds no points.
    if (type == SHPT_NULL)
        return true;
    if (type != fileType) {
        what = QStringLiteral("record %1 has another geometry type than the file.").arg(index + 1);
        return false;
    }
    const int kind = CheckGeometryTypeOf(type);
    qint64 points = 0, parts = 0;
    if (kind == atPoint) {
        // 4 bytes of type and two 8-byte coordinates.
        if (length < 20) {
            what = QStringLiteral("record %1 is too short.").arg(index + 1);
            return false;
        }
        points = 1;
    } else if (kind == atMultiPoint) {
        // Type 4, box 32 and count 4 bytes make 40, with the count at 36; three points then need
        // 40 + 48 = 88. A record may be longer, as Z and M values follow the points.
        if (length < 40) {
            what = QStringLiteral("record %1 is too short.").arg(index + 1);
            return false;
        }
        points = CheckLittle32(r + 36);
        if (points < 0 || 40 + 16 * points > length) {
            what = QStringLiteral("record %1 counts more points than it holds.").arg(index + 1);
            return false;
        }
    } else {
        if (length < 44) {
            what = QStringLiteral("record %1 is too short.").arg(index + 1);
            return false;
        }
        parts = CheckLittle32(r + 36);
        points = CheckLittle32(r + 40);
        // Both counts are 64-bit here, so the sum cannot overflow whatever the file says. Two
        // parts and ten points need 44 + 8 + 160 = 212 bytes.
        if (parts < 0 || points < 0 || parts > limits.maxPartsPerFeature || 44 + 4 * parts + 16 * points > length) {
            what = QStringLiteral("record %1 counts more parts or points than it holds.").arg(index + 1);
            return false;
        }
        if (points > 0 && parts == 0) {
            what = QStringLiteral("record %1 has points but no part.").arg(index + 1);
            return false;
        }
        // The first part starts at 0 and each later one beyond the one before, so no part is
        // empty: with ten points 0, 4 passes and 0, 4, 4 fails. CheckGeometryOf cuts the points at
        // these starts.
        qint64 previous = -1;
        for (qint64 p = 0; p < parts; ++p) {
            const qint64 start = CheckLittle32(r + 44 + 4 * p);
            if ((p == 0 && start != 0) || start <= previous || start >= points) {
                what = QStringLiteral("the parts of record %1 do not follow each other.").arg(index + 1);
                return false;
            }
            previous = start;
        }
    }
    // Summed over all records of the file, so the limit holds for the layer and not for one shape.
    totalPoints += points;
    if (totalPoints > limits.maxPoints) {
        what = QStringLiteral("it holds more than %1 points.").arg(limits.maxPoints);
        return false;
    }
    return true;
}

struct CheckedTable {
    int records = 0;
    QList<ColumnDef> columns;
};

bool CheckTable(const QString& dbfPath, const ShapeLimits& limits, CheckedTable& table, QString& what)
{
    QFile f(dbfPath);
    if (!f.open(QIODevice::ReadOnly)) {
        what = QStringLiteral("its table %1 cannot be read.").arg(QFileInfo(dbfPath).fileName());
        return false;
    }
    const qint64 size = f.size();
    const QByteArray head = f.read(32);
    if (head.size() < 32) {
        what = QStringLiteral("its table is too short.");
        return false;
    }
    const uchar* h = reinterpret_cast<const uchar*>(head.constData());
    // Read as unsigned, so a count with its top bit set becomes a large number that fails the size
    // check below, not a negative one that would pass it.
    const qint64 records = quint32(CheckLittle32(h + 4));
    const int headerLength = CheckLittle16(h + 8);
    const int recordLength = CheckLittle16(h + 10);
    // 32 bytes of fixed header and at least the byte that ends the column list.
    if (headerLength < 33 || headerLength > size) {
        what = QStringLiteral("its table's header is damaged.");
        return false;
    }
    const QByteArray descriptors = f.read(headerLength - 32);
    // Starts at 1 for the deletion flag in front of each row: columns of 10 and 20 bytes make a
    // record of 31.
    int sum = 1;
    for (int pos = 0; pos + 32 <= descriptors.size() && descriptors[pos] != '\r'; pos += 32) {
        const uchar* d = reinterpret_cast<const uchar*>(descriptors.constData()) + pos;
        if (table.columns.size() >= limits.maxColumns) {
            what = QStringLiteral("its table has too many columns.");
            return false;
        }
        ColumnDef c;
        // The name field has 11 bytes and need not end in a zero, so the length is bounded.
        c.name = QString::fromLatin1(reinterpret_cast<const char*>(d), int(strnlen(reinterpret_cast<const char*>(d), 11)));
        const char t = char(d[11]);
        c.size = d[16];
        c.scale = d[17];
        // A number with decimals or more than 10 digits wide becomes a double, as 11 digits go
        // beyond a 32-bit integer: width 10 without decimals is atInteger, width 11 atDouble.
        // Types not named here, such as dates, are read as text.
        c.type = t == 'N' || t == 'F' ? (c.scale > 0 || c.size > 10 ? atDouble : atInteger) : t == 'L' ? atLogical : atChar;
        if (c.size == 0) {
            what = QStringLiteral("a column of its table has no width.");
            return false;
        }
        sum += c.size;
        table.columns.append(c);
    }
    if (sum != recordLength) {
        what = QStringLiteral("its table's record length does not match its columns.");
        return false;
    }
    // Worked out in 64 bits. The file may be longer than this, for instance by an end mark.
    if (headerLength + records * recordLength > size) {
        what = QStringLiteral("its table counts more records than it holds.");
        return false;
    }
    table.records = int(std::min<qint64>(records, INT_MAX));
    return true;
}

bool CheckFinite(const SHPObject* o)
{
    // Infinity and NaN would spoil later comparisons of bounds. Only x and y are looked at, the
    // two values that are kept.
    for (int i = 0; i < o->nVertices; ++i)
        if (!std::isfinite(o->padfX[i]) || !std::isfinite(o->padfY[i]))
            return false;
    return true;
}

GeometryPtr CheckGeometryOf(const SHPObject* o, int kind)
{
    auto g = Geometry::New(o->nSHPType == SHPT_NULL || o->nVertices == 0 ? atEmpty : kind);
    if (o->nSHPType == SHPT_NULL)
        return g;
    if (kind == atPoint || kind == atMultiPoint || o->nParts == 0) {
        // Each point of a multipoint after the first opens a part of its own: three points give
        // three parts of one.
        for (int i = 0; i < o->nVertices; ++i)
            g->AddPoint(o->padfX[i], o->padfY[i], kind == atMultiPoint && i > 0);
        return g;
    }
    for (int p = 0; p < o->nParts; ++p) {
        const int start = o->panPartStart[p];
        // A part ends where the next starts, the last one at the vertex count: starts 0 and 4 with
        // ten vertices give points 0 to 3 and 4 to 9.
        const int end = p + 1 < o->nParts ? o->panPartStart[p + 1] : o->nVertices;
        for (int i = start; i < end; ++i)
            g->AddPoint(o->padfX[i], o->padfY[i], i == start);
    }
    return g;
}

QString CheckTableEncoding(const QString& shpPath)
{
    QFile cpg(ShapeSibling(shpPath, QStringLiteral(".cpg")));
    if (cpg.open(QIODevice::ReadOnly)) {
        const QByteArray name = cpg.read(64).trimmed().toUpper();
        // Only the UTF-8 names are told apart. Any other name, or no .cpg file, means ISO-8859-1,
        // in which every byte stands for a character.
        if (name == "UTF-8" || name == "UTF8" || name == "65001")
            return QStringLiteral("UTF-8");
    }
    return QStringLiteral("ISO-8859-1");
}

}  // namespace

QString ShapeSibling(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    // Only the last suffix is dropped: roads.v2.shp leads to roads.v2.dbf.
    const QString base = info.completeBaseName();
    const QString wanted = base + extension;
    const QDir dir = info.dir();
    // The sibling as it is usually spelt is found without reading the folder, which may hold
    // thousands of files; only another spelling needs the listing.
    for (const QString& spelt : {wanted, base + extension.toUpper()}) {
        const QString candidate = dir.filePath(spelt);
        // exists() follows a link and is false when its target is gone, so the link itself is
        // asked for first.
        if (QFileInfo(candidate).isSymLink() || QFileInfo::exists(candidate))
            return candidate;
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    // Nothing was found; the usual spelling is returned so that the caller can name the missing
    // file.
    return dir.filePath(wanted);
}

// On false, error holds the message, and contents may already hold the features read before the
// failing record, so it is not to be used. Features are appended; a list that was not empty keeps
// its old entries.
bool ReadCheckedShapeFile(const QString& shpPath, const ShapeLimits& limits, ShapeFileContents& contents,
                          QString& error)
{
    const QString shxPath = ShapeSibling(shpPath, QStringLiteral(".shx"));
    const QString dbfPath = ShapeSibling(shpPath, QStringLiteral(".dbf"));
    for (const QString& p : {shpPath, shxPath, dbfPath}) {
        const QFileInfo info(p);
        if (!info.exists())
            return CheckFail(error, shpPath, QStringLiteral("%1 is missing.").arg(info.fileName()));
        if (info.isSymLink())
            return CheckFail(error, shpPath, QStringLiteral("%1 is a link.").arg(info.fileName()));
        if (info.size() > limits.maxFileBytes)
            return CheckFail(error, shpPath, QStringLiteral("%1 is too large.").arg(info.fileName()));
    }
    QFile shpFile(shpPath), shxFile(shxPath);
    if (!shpFile.open(QIODevice::ReadOnly) || !shxFile.open(QIODevice::ReadOnly))
        return CheckFail(error, shpPath, QStringLiteral("it cannot be read."));
    const qint64 shpSize = shpFile.size(), shxSize = shxFile.size();
    // The index is a 100-byte header and 8 bytes per record: three records make 124 bytes.
    if (shpSize < 100 || shxSize < 100 || (shxSize - 100) % 8 != 0)
        return CheckFail(error, shpPath, QStringLiteral("its header is missing."));
    const uchar* shp = shpFile.map(0, shpSize);
    const QByteArray shx = shxFile.readAll();
    const uchar* x = reinterpret_cast<const uchar*>(shx.constData());
    if (!shp || CheckBig32(shp) != 9994 || CheckBig32(x) != 9994)
        return CheckFail(error, shpPath, QStringLiteral("its header is not a layer file's."));
    // Lengths count 16-bit words. The main file may be longer than its header says, but the index
    // must match exactly, because the number of features is taken from its size.
    if (qint64(CheckBig32(shp + 24)) * 2 > shpSize || qint64(CheckBig32(x + 24)) * 2 != shxSize)
        return CheckFail(error, shpPath, QStringLiteral("its header counts more than the file holds."));
    const int fileType = CheckLittle32(shp + 32);
    const int kind = CheckGeometryTypeOf(fileType);
    if (kind < 0)
        return CheckFail(error, shpPath, QStringLiteral("its geometry type %1 is not supported.").arg(fileType));
    const qint64 count = (shxSize - 100) / 8;
    if (count > limits.maxFeatures)
        return CheckFail(error, shpPath, QStringLiteral("it holds more than %1 features.").arg(limits.maxFeatures));
    qint64 totalPoints = 0;
    QString what;
    for (qint64 i = 0; i < count; ++i) {
        // Offset and length are in words too; they are widened before doubling, as twice a large
        // 32-bit value would not fit in 32 bits.
        const qint64 offset = qint64(CheckBig32(x + 100 + 8 * i)) * 2;
        const qint64 length = qint64(CheckBig32(x + 104 + 8 * i)) * 2;
        if (!CheckRecord(shp, shpSize, offset, length, fileType, int(i), limits, totalPoints, what))
            return CheckFail(error, shpPath, what);
    }
    CheckedTable table;
    if (!CheckTable(dbfPath, limits, table, what))
        return CheckFail(error, shpPath, what);
    if (table.records != count)
        return CheckFail(error, shpPath, QStringLiteral("its table and its shapes differ in number."));
    // shp is not valid after this, so every check that reads the mapping comes before it.
    shpFile.unmap(const_cast<uchar*>(shp));
    shpFile.close();
    shxFile.close();

    SHPHandle h = SHPOpen(QFile::encodeName(shpPath).constData(), "rb");
    DBFHandle d = DBFOpen(QFile::encodeName(dbfPath).constData(), "rb");
    auto close = [&] {
        if (h)
            SHPClose(h);
        if (d)
            DBFClose(d);
    };
    // The library's own counts must agree with the checked ones, as the loops below use the latter
    // to index its records and fields. close() copes with either handle being null.
    if (!h || !d || DBFGetFieldCount(d) != table.columns.size() || DBFGetRecordCount(d) != count) {
        close();
        return CheckFail(error, shpPath, QStringLiteral("it cannot be read."));
    }
    QStringDecoder decode(CheckTableEncoding(shpPath).toLatin1().constData());
    contents.shapeType = fileType;
    contents.geometryType = kind;
    contents.columns = table.columns;
    contents.features.reserve(int(count));
    for (int i = 0; i < count; ++i) {
        SHPObject* o = SHPReadObject(h, i);
        // Coordinates are first looked at here; the earlier checks cover only counts and sizes.
        // The object is released before the files are closed.
        if (!o || !CheckFinite(o)) {
            if (o)
                SHPDestroyObject(o);
            close();
            return CheckFail(error, shpPath, QStringLiteral("record %1 cannot be read or has a coordinate that is no number.").arg(i + 1));
        }
        Feature f;
        f.geometry = CheckGeometryOf(o, kind);
        SHPDestroyObject(o);
        f.values.reserve(table.columns.size());
        for (int c = 0; c < table.columns.size(); ++c) {
            const ColumnDef& col = table.columns[c];
            // A null cell is stored as a nullptr variant, so it stays distinct from 0, false and
            // the empty text.
            if (DBFIsAttributeNULL(d, i, c)) {
                f.values.append(QVariant::fromValue(nullptr));
            } else if (col.type == atInteger) {
                f.values.append(DBFReadIntegerAttribute(d, i, c));
            } else if (col.type == atDouble) {
                f.values.append(DBFReadDoubleAttribute(d, i, c));
            } else if (col.type == atLogical) {
                const char* s = DBFReadLogicalAttribute(d, i, c);
                f.values.append(s && (*s == 'T' || *s == 't' || *s == 'Y' || *s == 'y'));
            } else {
                const char* s = DBFReadStringAttribute(d, i, c);
                QString text = s ? decode(QByteArray(s)) : QString();
                // Table text is padded with blanks to the column's width. Only those at the end
                // go; leading ones are kept.
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                f.values.append(text);
            }
        }
        contents.features.append(std::move(f));
    }
    close();
    return true;
}

}  // namespace mapkit
