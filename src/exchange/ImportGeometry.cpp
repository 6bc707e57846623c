/*
 * Takes the Location rows of an import from include elements naming geometry files to the GML text
 * itself, and finds beforehand the rows for which that cannot work. FindMissing lists rows whose
 * file is not in the archive, and DropMissing clears them so that the later steps pass them by.
 * RefusedGeometries reads the geometries without changing a row and returns the reasons against
 * them, while RetrieveIncludes writes the texts into the rows. Both read files through
 * IncludeTexts, which checks the name before the archive is asked and keeps each text for further
 * use.
 */
#include "exchange/ImportGeometry.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/mapkit/ShapeLayer.h"
#include "platform/zip/ZipArchive.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace {
// The prefix "<xi:include" is 11 characters long, which is why Left takes 11. FindMissing and
// RetrieveIncludes share this query, so they look at the same rows; a row without a layer name is
// in neither.
const QString kGeometryIncludeQuery = QStringLiteral(
    "select * from Location where not IsNull(Geometry) and not IsNull(LayerName) and Left(Geometry,11) = '<xi:include'");
}

namespace ImportGeometry {

// Searches the text instead of parsing it as XML: <xi:include href="a.gml"/> gives a.gml. Without
// href in double quotes, or without the closing quote, the result is empty, which IsBareMemberName
// then refuses.
QString IncludeFileName(const QString& geometry)
{
    const QString text = geometry.trimmed();
    if (!text.startsWith(QLatin1String("<xi:include")))
        return QString();
    const int at = int(text.indexOf(QLatin1String("href=\"")));
    if (at < 0)
        return QString();
    // Skips the six characters of href=" to reach the first one of the name.
    const int from = at + 6;
    const int to = int(text.indexOf(QLatin1Char('"'), from));
    return to < 0 ? QString() : text.mid(from, to - from);
}

// The slashes and the colon rule out folders and drives, the wildcards and brackets rule out
// patterns, and "." and ".." are refused by themselves. ImportIcons applies the same rule to icon
// names, so a change here affects both.
bool IsBareMemberName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.size() > 255)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?[]\"<>|").contains(c))
            return false;
    return true;
}


QList<MissingGeometryRow> FindMissing(clsDD_Dsp& dd, const ConnectionPtr& import, ziparchive::Reader* archive,
                                      QString* inHand)
{
    // The shared query passes over rows without a layer, so their include text would otherwise
    // stay in Geometry unresolved.
    ddrs::Execute(import, QStringLiteral("update Location set Geometry = Null where not IsNull(Geometry) and "
                                         "IsNull(LayerName) and Left(Geometry,11) = '<xi:include'"));
    QList<qint32> ids;
    RecordsetPtr rows = ddrs::OpenReadOnly(import, kGeometryIncludeQuery);
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString name = IncludeFileName(ddrs::Text(rows, QStringLiteral("Geometry")));
        if (inHand)
            *inHand = name;
        // Exactly one member must match: none means the file is missing, and with two or more it
        // is unclear which is meant. The name test stands before Count, so an unfit name never
        // reaches the archive.
        if (!archive || !IsBareMemberName(name) || archive->Count(name) != 1)
            ids << CLng(ddrs::Value(rows, QStringLiteral("LocationID")));
    }
    ddrs::Close(rows);
    // An empty list would make "in ()" below, which is not valid SQL.
    if (ids.isEmpty())
        return {};
    QStringList idTexts;
    for (const qint32 id : std::as_const(ids))
        idTexts << QString::number(id);
    // A second pass over just the missing rows, because MissingGeometryRows takes an open
    // recordset. The ids went through CLng, so only whole numbers enter the SQL text.
    rows = ddrs::OpenReadOnly(import, kGeometryIncludeQuery + QStringLiteral(" and LocationID in (") +
                                          idTexts.join(u',') + QStringLiteral(") order by LocationID"));
    QList<MissingGeometryRow> missing = modRuroDozUtilities::MissingGeometryRows(dd, rows);
    ddrs::Close(rows);
    // The level is the import's own classification rows', never a data-database record's that
    // happens to have the same key.
    for (MissingGeometryRow& m : missing) {
        const Variant level = ddrs::Scalar(import, QStringLiteral("select max(Class) from Field_Supp where "
                                                                  "LogicalRecordSqlKey = ") +
                                                       clsDD_Dsp::SqlLiteral(m.sqlKey));
        // Max gives Null when the record has no classification rows. Null, 0 and negative levels
        // all become 1; a 3 stays 3.
        m.classification = IsNull(level) || IsEmpty(level) || CLng(level) < 1 ? 1 : int(CLng(level));
    }
    return missing;
}

void DropMissing(const ConnectionPtr& import, const QList<MissingGeometryRow>& missing)
{
    // With LayerName and Geometry both Null, the row no longer matches the include query, so
    // RetrieveIncludes does not fail on its absent file.
    for (const MissingGeometryRow& m : missing)
        ddrs::Execute(import, QStringLiteral("update Location set LayerName = Null, Geometry = Null where LocationID = ") +
                                  QString::number(m.locationId));
}

namespace {

// The GML text of a geometry file, read no further than the reader's cap; false with the reason.
// A member many rows name is read once: each further use only counts against the archive's limits.
class IncludeTexts {
public:
    // The archive is borrowed and must outlive this object. It may be null, and then every name is
    // reported as not in the import file.
    explicit IncludeTexts(ziparchive::Reader* archive) : m_archive(archive) {}
    bool Text(const QString& name, QString& text, QString& error)
    {
        if (!m_archive || !IsBareMemberName(name) || m_archive->Count(name) != 1) {
            error = QStringLiteral("The geometry file \"") + QuotedText(name, 100) +
                    QStringLiteral("\" is not in the import file.");
            return false;
        }
        // Names differing only in letter case share one entry, so "A.gml" and "a.gml" are read
        // once.
        const QString key = name.toCaseFolded();
        const auto kept = m_texts.constFind(key);
        if (kept != m_texts.cend()) {
            // A repeated use can still fail here although the text is at hand: the archive's
            // limits apply to uses, not just to reads.
            if (!m_archive->CountUse(name, error))
                return false;
            text = *kept;
            return true;
        }
        QByteArray bytes;
        bool tooLarge = false;
        // One character a byte, as the file is read.
        if (!m_archive->Read(name, clsLocationGeometry::MaxGmlLength(), bytes, error, &tooLarge)) {
            // Only the oversize case gets its own wording; for other failures the reader's message
            // stays in error.
            if (tooLarge)
                error = QStringLiteral("The geometry file \"%1\" is longer than the map reads (%2 characters).")
                            .arg(name)
                            .arg(clsLocationGeometry::MaxGmlLength());
            return false;
        }
        text = QString::fromLatin1(bytes).trimmed();
        m_texts.insert(key, text);
        return true;
    }

private:
    ziparchive::Reader* m_archive;
    QHash<QString, QString> m_texts;   // by member name, letter case aside
};

}  // namespace

// Gives each location at most one line for its own geometry or layer name, and possibly lines
// about too many new layers at the end. The checks go from cheap to costly: the layer name, then
// the text or its file, then the layer in the map folder.
QStringList RefusedGeometries(const ConnectionPtr& import, ziparchive::Reader* archive)
{
    QStringList refused;
    QHash<QString, int> layerKinds;   // by layer key: the kit type of each layer of the map folder met, -1 none
    // The map folder read once, whatever the number of layers the file names.
    const auto listing = std::make_shared<MapFolderListing>();
    // The locations that would make a layer, and the layers they would make.
    QList<std::pair<QString, QString>> making;   // (the location's name, its layer)
    // Holds keys, so the limit counts distinct layers, not locations: five locations on two new
    // layers count as two.
    QSet<QString> newLayers;                     // layer keys
    IncludeTexts includes(archive);
    QHash<QString, std::pair<QString, std::optional<int>>> verdicts;   // a shared include's reading
    // Every location that names a layer, with a geometry or without one (a point kept by its
    // coordinates): the name is one the map takes.
    RecordsetPtr rows = ddrs::OpenReadOnly(
        import, QStringLiteral("select LocationID, StateCountry, City, LayerName, Geometry from Location where not "
                               "IsNull(LayerName) and LayerName <> '' order by LocationID"));
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString layer = ddrs::Text(rows, QStringLiteral("LayerName"));
        QString text = ddrs::Text(rows, QStringLiteral("Geometry")).trimmed();
        QString why;
        std::optional<int> type;   // the geometry's type, once it is read
        if (!MapLayerFiles::IsLayerName(layer)) {
            // Told as the file gives it: the loader made each of its line feeds CR LF.
            why = QStringLiteral("its map layer name is refused: ") +
                  MapLayerFiles::NameRefusal(QString(layer).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        } else if (text.isEmpty()) {
            // no geometry to read
        } else if (text.startsWith(QLatin1String("<xi:include"))) {
            const QString member = IncludeFileName(text);
            // Looked up before the text is fetched, but used only after. includes.Text must run
            // for a repeated member too, since that is what counts the use against the archive's
            // limits; the saving is in parsing the GML once.
            const auto known = verdicts.constFind(member.toCaseFolded());
            if (!includes.Text(member, text, why)) {
                // why says it
            } else if (known != verdicts.cend()) {
                why = known->first;
                type = known->second;
            } else {
                if (const LocationGeometryPtr geometry = clsLocationGeometry::ReadWholeGml(text, why))
                    type = geometry->GeometryType();
                // Failed readings are kept as well, with their reason and no type, so each
                // location sharing the file is refused with the same words.
                verdicts.insert(member.toCaseFolded(), {why, type});
            }
        } else if (const LocationGeometryPtr geometry = clsLocationGeometry::ReadWholeGml(text, why)) {
            type = geometry->GeometryType();
        }
        // Only a geometry that was read has a type. Rows with a refused layer name, no geometry or
        // unreadable text skip the layer check, so they neither open a layer nor count towards new
        // ones.
        if (type) {
            if (!layerKinds.contains(MapLayerFiles::LayerKey(layer))) {
                MapLayerSession session(listing);
                QString ignored;
                const bool exists = !listing->FindLayerFile(layer, QStringLiteral(".shp")).isEmpty();
                mapkit::ShapeLayer* shapes = exists ? session.Open(layer, ignored) : nullptr;
                // -1 stands both for a layer file that is not there and for one that did not open.
                // Only the first counts as a new layer; in neither case is there a kind to compare
                // with below.
                layerKinds.insert(MapLayerFiles::LayerKey(layer), shapes ? shapes->GeometryType() : -1);
                if (!exists)
                    newLayers.insert(MapLayerFiles::LayerKey(layer));
            }
            const int kind = layerKinds.value(MapLayerFiles::LayerKey(layer));
            if (kind >= 0 && !clsLocationGeometry::IsGeometryCompatibleWithLayer(*type, kind))
                why = QStringLiteral("the map layer %1 holds another kind of geometry").arg(layer);
            else if (why.isEmpty() && newLayers.contains(MapLayerFiles::LayerKey(layer)))
                making.append({modRuroDozUtilities::LocationName(rows), layer});
        }
        // Some reasons are whole sentences and others fragments, so the full stop is added only
        // where it is lacking.
        if (!why.isEmpty())
            refused << modRuroDozUtilities::LocationName(rows) + QStringLiteral(": ") + why +
                           (why.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    }
    ddrs::Close(rows);
    // The number of new layers is known only after the last row, so the locations that would make
    // them are remembered and refused together here, not just those past the limit.
    if (newLayers.size() > MapLayerFiles::kMaxNewLayersPerImport)
        for (const auto& [name, layer] : std::as_const(making))
            refused << name + QStringLiteral(": ") + MapLayerFiles::NewLayersRefusal(layer, int(newLayers.size())) +
                           QStringLiteral(".");
    return refused;
}

bool RetrieveIncludes(const ConnectionPtr& connection, ziparchive::Reader* archive, QString& error,
                      bool showProgress, QString* inHand)
{
    // Opened for updating. A keyset keeps the rows it found at opening, so a row whose Geometry
    // stops matching the query after its update does not disturb the walk.
    RecordsetPtr rows = ddrs::Open(connection, kGeometryIncludeQuery, db::adOpenKeyset, db::adLockOptimistic);
    IncludeTexts includes(archive);
    bool ok = true;
    clsWaitWindow wait;
    const long count = ddrs::AtEnd(rows) ? 0 : long(rows->RecordCount());
    if (showProgress && count > 0) {
        wait.CancelButtonVisible(false);
        // The count is capped to the range of int, as long is wider on some platforms.
        wait.CreateWaitWindow(1, int(std::min<long>(count + 1, std::numeric_limits<int>::max())),
                              QStringLiteral("Importing Location geometries..."), QString(), QString());
    }
    int position = 0;
    for (; ok && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        if (showProgress && count > 0)
            wait.UpdateWaitWindow(++position);
        QString text;
        const QString name = IncludeFileName(ddrs::Text(rows, QStringLiteral("Geometry")));
        // Set before the file is read and the row written, so that if either throws, the caller
        // knows which file was being worked on.
        if (inHand)
            *inHand = name;
        ok = includes.Text(name, text, error);
        // The first file that cannot be had ends the work. Rows before it already hold their GML
        // text and are not put back here, so the caller must not take a false result for an
        // unchanged table.
        if (!ok)
            break;
        ddrs::Assign(ddrs::FieldOf(rows, QStringLiteral("Geometry")), Variant(text));
        rows->Update();
    }
    ddrs::Close(rows);
    return ok;
}

bool RetrieveIncludesOrShow(const ConnectionPtr& connection, ziparchive::Reader* archive, QString& error,
                            bool showProgress, const QString& title, bool* shown)
{
    // Cleared first, so that false with shown unset means a failure RetrieveIncludes reported
    // through error, which the caller still has to tell the user.
    if (shown)
        *shown = false;
    QString inHand;
    try {
        return RetrieveIncludes(connection, archive, error, showProgress, &inHand);
    } catch (const std::exception& e) {
        // Only exceptions come here. The box is shown at once because the name in hand is known
        // only in this function; shown keeps the caller from reporting the same failure twice.
        error = QString::fromUtf8(e.what());
        ShowExtractError(inHand, error, title);
        if (shown)
            *shown = true;
        return false;
    }
}

// The name comes from the file, so a long one is cut.
void ShowExtractError(const QString& fileName, const QString& description, const QString& title)
{
    Dialogs().MsgBox(QStringLiteral("Error extracting Location geometry ") + QuotedText(fileName, 100) +
                         QStringLiteral(" from import file.\r\n\r\n") + description,
                     vbOKOnly | vbExclamation, title);
}

}  // namespace ImportGeometry
