#include "map/MapLayerFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "shared/LinkSafeFiles.h"
#include "shared/modKavloUtilities.h"

namespace MapLayerFiles {

QString MapFolder()
{
    const QDir data(modKavloUtilities::DataPath());
    for (const QString& entry : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(QLatin1String("Map"), Qt::CaseInsensitive) == 0)
            return data.filePath(entry);
    return data.filePath(QStringLiteral("Map"));
}

bool IsLayerName(const QString& name) { return LinkSafeFiles::IsPlainName(name); }

QString NameRefusal(const QString& name)
{
    return QStringLiteral("\"%1\" is not a plain layer name: a layer name has no folder separator, \"..\", "
                          "wildcard, colon or control character and at most 200 characters.")
        .arg(name.left(200));
}

QString FindLayerFile(const QString& name, const QString& extension, bool* link)
{
    if (link)
        *link = false;
    if (!IsLayerName(name))
        return {};
    const QDir dir(MapFolder());
    const QString wanted = name + extension;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs |
                                              QDir::NoDotAndDotDot)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QString path = dir.filePath(entry);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile()) {
            if (link)
                *link = true;
            continue;
        }
        return path;
    }
    return {};
}

QString LayerPath(const QString& name)
{
    const QString found = FindLayerFile(name, QStringLiteral(".shp"));
    return found.isEmpty() ? QDir(MapFolder()).filePath(name + QStringLiteral(".shp")) : found;
}

QStringList LayerNames()
{
    QStringList names;
    const QDir dir(MapFolder());
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.isSymLink() || info.suffix().compare(QLatin1String("shp"), Qt::CaseInsensitive) != 0)
            continue;
        const QString name = info.completeBaseName();
        if (IsLayerName(name))
            names << name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString NewLayersRefusal(const QString& layer, int named)
{
    return QStringLiteral("its map layer \"%1\" is one of %2 map layers the file names that this data folder does not "
                          "have, and an import makes at most %3 new layers (add the layers in the map window first, or "
                          "give these locations layers the data folder has)")
        .arg(layer.left(200), QLocale(QLocale::English).toString(named))
        .arg(kMaxNewLayersPerImport);
}

QList<mapkit::ColumnDef> LocationColumns()
{
    return {{QStringLiteral("GID"), mapkit::atInteger, 10, 0, 0},
            {QStringLiteral("LocationID"), mapkit::atChar, 12, 12, 0},
            // 64 characters of UTF-8 take up to 254 bytes.
            {QStringLiteral("Label"), mapkit::atChar, 254, 0, 0}};
}

}  // namespace MapLayerFiles

QString MapFolderListing::Folder()
{
    if (m_folder.isEmpty())
        m_folder = MapLayerFiles::MapFolder();
    return m_folder;
}

void MapFolderListing::Read()
{
    if (m_read)
        return;
    m_read = true;
    const QDir dir(Folder());
    for (const QString& entry :
         dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot))
        m_entries[entry.toLower()].append(entry);
}

QString MapFolderListing::FindLayerFile(const QString& name, const QString& extension, bool* link)
{
    if (link)
        *link = false;
    if (!MapLayerFiles::IsLayerName(name))
        return {};
    Read();
    const auto found = m_entries.constFind((name + extension).toLower());
    if (found == m_entries.cend())
        return {};
    const QDir dir(Folder());
    for (const QString& entry : *found) {
        const QString path = dir.filePath(entry);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile()) {
            if (link && (info.isSymLink() || info.exists()))
                *link = true;
            continue;
        }
        return path;
    }
    return {};
}

void MapFolderListing::Added(const QString& fileName)
{
    if (!m_read)
        return;   // the first lookup reads it, with the new file
    QStringList& names = m_entries[fileName.toLower()];
    if (!names.contains(fileName))
        names.append(fileName);
}

qint32 MapFeatureLocationId(const mapkit::ShapeLayer& layer, int index)
{
    const QVariant v = layer.Value(index, QStringLiteral("LocationID"));
    if (!v.isValid() || v.metaType().id() == QMetaType::Nullptr)
        return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || d < -2147483648.0 || d > 2147483647.0)
        return 0;
    return qint32(std::llround(d));
}

MapLayerSession::MapLayerSession(std::shared_ptr<MapFolderListing> listing)
    : m_listing(listing ? std::move(listing) : std::make_shared<MapFolderListing>())
{
}

MapLayerSession::~MapLayerSession() = default;

QString MapLayerSession::FindLayerFile(const QString& name, const QString& extension, bool* link)
{
    return m_listing->FindLayerFile(name, extension, link);
}

MapLayerSession::Entry* MapLayerSession::EntryOf(const QString& name)
{
    auto it = m_layers.find(name.toLower());
    return it == m_layers.end() ? nullptr : it->second.get();
}

mapkit::ShapeLayer* MapLayerSession::Opened(const QString& name)
{
    Entry* e = EntryOf(name);
    return e ? &e->layer : nullptr;
}

void MapLayerSession::NoteMissing(const QString& name) { m_missing.insert(name.toLower()); }

bool MapLayerSession::KnownMissing(const QString& name) const { return m_missing.contains(name.toLower()); }

mapkit::ShapeLayer* MapLayerSession::Open(const QString& name, QString& error, int createType)
{
    m_creationFailed = false;
    if (Entry* e = EntryOf(name))
        return &e->layer;
    if (createType >= 0)
        m_missing.remove(name.toLower());
    if (!MapLayerFiles::IsLayerName(name)) {
        error = MapLayerFiles::NameRefusal(name);
        return nullptr;
    }
    const QString folder = m_listing->Folder();
    if (!QDir().mkpath(folder) || LinkSafeFiles::IsLink(folder)) {
        error = QStringLiteral("The map folder %1 cannot be used.").arg(QDir::toNativeSeparators(folder));
        return nullptr;
    }
    auto entry = std::make_unique<Entry>();
    entry->lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("~") + name.toLower() +
                                                                    QStringLiteral(".lck")));
    entry->lock->setStaleLockTime(60000);
    if (!entry->lock->tryLock(15000)) {
        error = QStringLiteral("The layer %1 is in use by another user.").arg(name);
        return nullptr;
    }
    bool link = false;
    QString path = m_listing->FindLayerFile(name, QStringLiteral(".shp"), &link);
    // Another program may have made the layer since the listing was read (under this name's lock,
    // which this session holds now).
    const QString made = QDir(folder).filePath(name + QStringLiteral(".shp"));
    if (path.isEmpty() && !link && QFileInfo(made).isFile() && !QFileInfo(made).isSymLink())
        path = made;
    if (link) {
        error = LinkSafeFiles::LinkRefusal(made);
        return nullptr;
    }
    if (path.isEmpty()) {
        if (createType < 0) {
            error = QStringLiteral("The layer %1 has no layer file.").arg(name);
            return nullptr;
        }
        path = made;
        if (!mapkit::ShapeLayer::Create(path, createType, MapLayerFiles::LocationColumns(), error)) {
            m_creationFailed = true;
            return nullptr;
        }
        for (const char* extension : {".shp", ".shx", ".dbf", ".cpg"})
            m_listing->Added(name + QLatin1String(extension));
    }
    if (!entry->layer.Open(path, error))
        return nullptr;
    Entry* e = entry.get();
    m_layers[name.toLower()] = std::move(entry);
    return &e->layer;
}

void MapLayerSession::Index(Entry& e)
{
    if (e.indexed)
        return;
    e.index.clear();
    e.duplicates = false;
    for (int i = e.layer.FeatureCount() - 1; i >= 0; --i) {
        const qint32 id = MapFeatureLocationId(e.layer, i);
        if (e.index.contains(id))
            e.duplicates = true;
        e.index.insert(id, i);
    }
    e.indexed = true;
}

int MapLayerSession::Find(const QString& name, qint32 locationId)
{
    Entry* e = EntryOf(name);
    if (!e)
        return -1;
    Index(*e);
    return e->index.value(locationId, -1);
}

void MapLayerSession::Append(const QString& name, const mapkit::Feature& feature, qint32 locationId)
{
    if (Entry* e = EntryOf(name)) {
        e->layer.Append(feature);
        e->changed = true;
        if (e->indexed && !e->index.contains(locationId))
            e->index.insert(locationId, e->layer.FeatureCount() - 1);
    }
}

void MapLayerSession::Remove(const QString& name, int index)
{
    Entry* e = EntryOf(name);
    if (!e)
        return;
    const bool last = index == e->layer.FeatureCount() - 1;
    const qint32 id = e->indexed && last ? MapFeatureLocationId(e->layer, index) : 0;
    e->layer.Remove(index);
    e->changed = true;
    // The last feature goes without moving another; otherwise the positions after it shift.
    if (e->indexed && last) {
        if (e->index.value(id, -1) == index)
            e->index.remove(id);
    } else {
        e->indexed = false;
    }
}

void MapLayerSession::Put(const QString& name, const mapkit::Feature& feature, qint32 locationId)
{
    Entry* e = EntryOf(name);
    if (!e)
        return;
    const int old = Find(name, locationId);
    if (old >= 0 && !e->duplicates) {
        e->layer.FeatureAt(old) = feature;
        e->changed = true;
        return;
    }
    for (int at = old; at >= 0; at = Find(name, locationId))
        Remove(name, at);
    Append(name, feature, locationId);
}

void MapLayerSession::Changed(const QString& name)
{
    if (Entry* e = EntryOf(name))
        e->changed = true;
}

bool MapLayerSession::Save(QString& error)
{
    for (auto& [name, e] : m_layers) {
        if (!e->changed)
            continue;
        if (!e->layer.Save(error))
            return false;
        e->changed = false;
    }
    return true;
}
