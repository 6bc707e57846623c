#include "map/MapLayerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include <unicode/uchar.h>

#include "platform/mapkit/WorldFile.h"
#include "shared/DialogService.h"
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

namespace {

// What a character of a layer name is to the name, by the Unicode properties ICU gives.
enum class NameChar {
    PrintsNothing,   // Default_Ignorable_Code_Point: zero-width spaces and joiners, variation
                     // selectors, fillers, soft hyphens, ... are drawn as nothing
    Blank,
    Breaking,        // a control character, a line or a paragraph separator: breaks the line
                     // wherever the name is listed
    Mark,            // a combining mark: drawn on the character before it
    Undefined,       // unassigned, private use or half of a surrogate pair: no sure glyph
    Shown,
};

NameChar KindOf(char32_t c)
{
    if (u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        return NameChar::PrintsNothing;
    switch (u_charType(UChar32(c))) {
    case U_CONTROL_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return NameChar::Breaking;
    default:
        break;
    }
    if (QChar::isSpace(c))
        return NameChar::Blank;
    switch (u_charType(UChar32(c))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
        return NameChar::Mark;
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
        return NameChar::Undefined;
    default:
        return NameChar::Shown;
    }
}

// The code points of a text; a lone surrogate is one of its own.
QList<char32_t> CodePoints(const QString& text)
{
    QList<char32_t> out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            out.append(c.unicode());
        }
    }
    return out;
}

// The first character of the spelling of that kind; 0 when there is none.
char32_t FirstOfKind(const QString& spelling, NameChar kind)
{
    for (const char32_t c : CodePoints(spelling))
        if (KindOf(c) == kind)
            return c;
    return 0;
}

}  // namespace

QString LayerSpelling(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const char32_t c : CodePoints(name))
        if (KindOf(c) != NameChar::PrintsNothing)
            out.append(QChar::fromUcs4(c));
    // Canonically composed, so that what prints alike is spelt alike: an accent typed apart from
    // its letter is put on it (also one freed by a character left out above), accents are in
    // one order, a sign that is a letter (the angstrom sign) is the letter. Forms that print
    // otherwise (the "fi" ligature, a superscript two, full-width letters) stay as they are.
    return out.normalized(QString::NormalizationForm_C).trimmed();
}

QString LayerKey(const QString& name)
{
    // Composed again: a folded letter may take an accent that its other case had apart.
    return IsBlankName(name) ? QString()
                             : LayerSpelling(name).toCaseFolded().normalized(QString::NormalizationForm_C);
}

bool IsBlankName(const QString& name)
{
    // A mark with no letter is as good as nothing: it has nothing to be drawn on.
    for (const char32_t c : CodePoints(name)) {
        const NameChar kind = KindOf(c);
        if (kind != NameChar::PrintsNothing && kind != NameChar::Blank && kind != NameChar::Breaking &&
            kind != NameChar::Mark)
            return false;
    }
    return true;
}

namespace {

// The longest file names made from a layer name: a save's new files (".~" and eight hex digits
// before the extension), an image layer's picture (".jpeg", ".tiff"), and the lock, named by
// the key, with the name its stale lock is removed under.
constexpr int kLongestFileSuffix = 14;   // ".~12345678.shp"
constexpr int kLongestLockAround = 12;   // "~" + key + ".lck.rmlock"

bool FitsFolder(const QString& name)
{
    return QFile::encodeName(LayerSpelling(name)).size() + kLongestFileSuffix <= kMaxFileNameBytes &&
           QFile::encodeName(LayerKey(name)).size() + kLongestLockAround <= kMaxFileNameBytes;
}

// The key an entry of the map folder is found under: its layer's and its extension's.
QString EntryKey(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? LayerKey(fileName) : LayerKey(fileName.left(dot)) + fileName.mid(dot).toCaseFolded();
}

QString WantedKey(const QString& name, const QString& extension) { return LayerKey(name) + extension.toCaseFolded(); }

// A file whose name is the layer's spelling: none of the characters that take no part in a name,
// its accents composed.
bool IsSpeltPlainly(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    return base == LayerSpelling(base);
}

// Files of one layer under several spellings ("Demo Sites" and "demo sites", a name with a
// zero-width space or with an accent apart from its letter, made before such names counted as
// one layer) stay in the folder as the user left them; every lookup takes the same one of them,
// so the listing, the map window and an import all see one layer with the same features: a file
// spelt plainly before one spelt otherwise, then the spelling first in character order.
bool TakenFirst(const QString& a, const QString& b)
{
    const bool plainA = IsSpeltPlainly(a), plainB = IsSpeltPlainly(b);
    if (plainA != plainB)
        return plainA;
    return a.compare(b, Qt::CaseSensitive) < 0;
}

}  // namespace

namespace {

// What every name a layer is found by must be: one plain name, not blank, whose files fit the folder.
bool IsSafeName(const QString& name)
{
    return LinkSafeFiles::IsPlainName(name) && !IsBlankName(name) && FitsFolder(name);
}

// The map folder holds a layer file of the name (its shapefile or its picture), not a link.
bool HasLayerFiles(const QString& name)
{
    const QString key = LayerKey(name);
    const QDir dir(MapFolder());
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString ext = info.suffix();
        if (info.isSymLink() || LayerKey(info.completeBaseName()) != key)
            continue;
        if (ext.compare(QLatin1String("shp"), Qt::CaseInsensitive) == 0 || !mapkit::WorldFileExtension(ext).isEmpty())
            return true;
    }
    return false;
}

}  // namespace

bool IsNewLayerName(const QString& name)
{
    if (!IsSafeName(name))
        return false;
    const QString spelling = LayerSpelling(name);
    return FirstOfKind(spelling, NameChar::Undefined) == 0 && FirstOfKind(spelling, NameChar::Breaking) == 0 &&
           KindOf(CodePoints(spelling).first()) != NameChar::Mark;
}

bool IsLayerName(const QString& name)
{
    // A layer made before the rules on what a new name may hold keeps its name.
    return IsNewLayerName(name) || (IsSafeName(name) && HasLayerFiles(name));
}

QString NameRefusal(const QString& name)
{
    if (IsBlankName(name))
        return QStringLiteral("A layer name must be specified: \"%1\" holds only blanks or characters that print "
                              "nothing.")
            .arg(QuotedText(name, 200));
    const QString spelling = LayerSpelling(name);
    if (const char32_t c = FirstOfKind(spelling, NameChar::Breaking)) {
        const QString what = u_charType(UChar32(c)) == U_LINE_SEPARATOR        ? QStringLiteral("a line separator")
                             : u_charType(UChar32(c)) == U_PARAGRAPH_SEPARATOR ? QStringLiteral("a paragraph separator")
                                                                                : QStringLiteral("a control character");
        return QStringLiteral("\"%1\" cannot be a layer name: it holds %2 (%3), which breaks the line wherever the "
                              "name is listed.  Type the name without it.")
            .arg(QuotedText(name, 200), what, CharacterCode(c));
    }
    if (const char32_t c = FirstOfKind(spelling, NameChar::Undefined)) {
        const QString what = u_charType(UChar32(c)) == U_PRIVATE_USE_CHAR
                                 ? QStringLiteral("a private-use character (%1), which each computer shows its own way "
                                                  "or not at all")
                                 : QStringLiteral("%1, which is no defined character and shows as a box or not at all");
        return QStringLiteral("\"%1\" cannot be a layer name: it holds %2.  Type the name without it.")
            .arg(QuotedText(name, 200), what.arg(CharacterCode(c)));
    }
    if (KindOf(CodePoints(spelling).first()) == NameChar::Mark)
        return QStringLiteral("\"%1\" cannot be a layer name: it begins with an accent or other mark (%2) that has no "
                              "letter to stand on.")
            .arg(QuotedText(name, 200), CharacterCode(CodePoints(spelling).first()));
    if (LinkSafeFiles::IsPlainName(name) && !FitsFolder(name))
        return QStringLiteral("\"%1\" is too long for a layer name: the names of the layer's files would pass the "
                              "%2 bytes a file name of the map folder may have (a layer name may have at most %3 bytes, "
                              "and a letter beyond A-Z takes two or more).")
            .arg(QuotedText(name, 200))
            .arg(kMaxFileNameBytes)
            .arg(kMaxFileNameBytes - kLongestFileSuffix);
    return QStringLiteral("\"%1\" is not a plain layer name: a layer name has no folder separator, \"..\", "
                          "wildcard, colon or control character and at most 200 characters.")
        .arg(QuotedText(name, 200));
}

QString FindLayerFile(const QString& name, const QString& extension, bool* link)
{
    if (link)
        *link = false;
    if (!IsSafeName(name))
        return {};
    const QDir dir(MapFolder());
    const QString wanted = WantedKey(name, extension);
    QStringList entries;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs |
                                              QDir::NoDotAndDotDot, QDir::Unsorted))
        if (EntryKey(entry) == wanted)
            entries << entry;
    std::sort(entries.begin(), entries.end(), TakenFirst);
    for (const QString& entry : std::as_const(entries)) {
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
    return found.isEmpty() ? QDir(MapFolder()).filePath(LayerSpelling(name) + QStringLiteral(".shp")) : found;
}

QStringList LayerNames()
{
    // One name per layer: the spelling whose main file the lookups take.
    QHash<QString, QString> fileOfLayer;
    const QDir dir(MapFolder());
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.isSymLink() || info.suffix().compare(QLatin1String("shp"), Qt::CaseInsensitive) != 0)
            continue;
        const QString name = info.completeBaseName();
        if (!IsSafeName(name))
            continue;
        QString& taken = fileOfLayer[LayerKey(name)];
        if (taken.isEmpty() || TakenFirst(info.fileName(), taken))
            taken = info.fileName();
    }
    QStringList names;
    for (const QString& file : std::as_const(fileOfLayer))
        names << LayerSpelling(QFileInfo(file).completeBaseName());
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
         dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        m_entries[MapLayerFiles::EntryKey(entry)].append(entry);
    for (QStringList& entries : m_entries)
        std::sort(entries.begin(), entries.end(), MapLayerFiles::TakenFirst);
}

QString MapFolderListing::FindLayerFile(const QString& name, const QString& extension, bool* link)
{
    if (link)
        *link = false;
    if (!MapLayerFiles::IsSafeName(name))
        return {};
    Read();
    const auto found = m_entries.constFind(MapLayerFiles::WantedKey(name, extension));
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
    QStringList& names = m_entries[MapLayerFiles::EntryKey(fileName)];
    if (!names.contains(fileName))
        names.insert(std::lower_bound(names.begin(), names.end(), fileName, MapLayerFiles::TakenFirst), fileName);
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
    auto it = m_layers.find(MapLayerFiles::LayerKey(name));
    return it == m_layers.end() ? nullptr : it->second.get();
}

mapkit::ShapeLayer* MapLayerSession::Opened(const QString& name)
{
    Entry* e = EntryOf(name);
    return e ? &e->layer : nullptr;
}

void MapLayerSession::NoteMissing(const QString& name) { m_missing.insert(MapLayerFiles::LayerKey(name)); }

bool MapLayerSession::KnownMissing(const QString& name) const
{
    return m_missing.contains(MapLayerFiles::LayerKey(name));
}

mapkit::ShapeLayer* MapLayerSession::Open(const QString& name, QString& error, int createType)
{
    m_creationFailed = false;
    if (Entry* e = EntryOf(name))
        return &e->layer;
    const QString key = MapLayerFiles::LayerKey(name);
    if (createType >= 0)
        m_missing.remove(key);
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
    const QString lockPath = QDir(folder).filePath(QStringLiteral("~") + key + QStringLiteral(".lck"));
    entry->lock = std::make_unique<QLockFile>(lockPath);
    entry->lock->setStaleLockTime(60000);
    if (!entry->lock->tryLock(15000)) {
        // Only another program's lock means the layer is in use.
        if (entry->lock->error() == QLockFile::LockFailedError)
            error = QStringLiteral("The layer %1 is in use by another user.").arg(name);
        else if (entry->lock->error() == QLockFile::PermissionError)
            error = QStringLiteral("The layer %1 cannot be locked: the map folder %2 may not be written.")
                        .arg(name, QDir::toNativeSeparators(folder));
        else
            error = QStringLiteral("The layer %1 cannot be locked: its lock file %2 cannot be made.")
                        .arg(name, QDir::toNativeSeparators(lockPath));
        return nullptr;
    }
    bool link = false;
    QString path = m_listing->FindLayerFile(name, QStringLiteral(".shp"), &link);
    // Another program may have made the layer since the listing was read (under this name's lock,
    // which this session holds now).
    const QString made = QDir(folder).filePath(MapLayerFiles::LayerSpelling(name) + QStringLiteral(".shp"));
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
            m_listing->Added(MapLayerFiles::LayerSpelling(name) + QLatin1String(extension));
    }
    if (!entry->layer.Open(path, error))
        return nullptr;
    Entry* e = entry.get();
    m_layers[key] = std::move(entry);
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
