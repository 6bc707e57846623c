#pragma once
// The layer files of the map folder (the folder "Map" of the data folder). A layer name from a
// row, an exchange file, the settings or a dialog reaches a path only as one plain name, found in
// the folder by listing without regard to case and never through a link. Each layer is read and
// written under a lock of its own, and written by renaming new files into place.
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "platform/mapkit/ShapeLayer.h"

namespace MapLayerFiles {

QString MapFolder();
// A layer name as the layer's files spell it and the data database keeps it: without the
// characters that print nothing (Unicode's default-ignorable ones: zero-width spaces and joiners,
// variation selectors, soft hyphens, fillers), canonically composed (NFC: an "e" followed by a
// combining acute accent is the one character e-acute) and without the blanks around it.
QString LayerSpelling(const QString& name);
// What counts as the same layer, for every lookup of a layer by name (the new-layer limit of an
// import, the folder's listing, a session's layers and their locks): the spelling, case-folded
// (and composed again after folding).
// Names with the same key are one layer: a new one's files are named by its spelling, files made
// before keep the name they were made under.
QString LayerKey(const QString& name);
// A name of nothing but blanks, characters that print nothing and marks (accents and the like,
// which have nothing to stand on there): no name, as an empty one; its key is "".
bool IsBlankName(const QString& name);
// The bytes one file name may have in the map folder.
inline constexpr int kMaxFileNameBytes = 255;
// A new layer's name: one plain name (LinkSafeFiles::IsPlainName), not blank, whose files' names
// (lock file and the files a save writes before renaming them into place included) fit the map
// folder, with no character that has no sure glyph (unassigned or private use), no control
// character, line or paragraph separator, and no mark before its first letter.
bool IsNewLayerName(const QString& name);
// A name a layer may be found, read and written by: a new layer's name, or the name of a layer the
// map folder holds whose name passes all but the rules on which characters a new name may hold (a
// layer made before those rules is listed and used as it stands).
bool IsLayerName(const QString& name);
// The message for a refused layer name (one that is no new layer's name).
QString NameRefusal(const QString& name);
// The map folder's file of that layer and extension (a name of the same key, any case of the
// extension); empty when there is none. A file that is a link counts as none and sets `link`.
QString FindLayerFile(const QString& name, const QString& extension, bool* link = nullptr);
// The path of the layer's main file: the existing one, or the new one's.
QString LayerPath(const QString& name);
// The plain names of the main files (".shp") of the map folder, sorted by name.
QStringList LayerNames();
// The columns of a location layer: GID, LocationID (12) and Label.
QList<mapkit::ColumnDef> LocationColumns();

// The most map layers one import makes: a file cannot fill the map folder with layers unasked.
inline constexpr int kMaxNewLayersPerImport = 100;
// Why an import whose locations name `named` layers the map folder does not have is refused,
// for one location naming the layer `layer` (a clause, without a full stop).
QString NewLayersRefusal(const QString& layer, int named);

}  // namespace MapLayerFiles

// The map folder's entries, read once and then found by name without listing the folder again:
// what a pass over many layers looks its files up in. Files this program makes are added as it
// makes them; a listing lives for one operation only.
class MapFolderListing
{
public:
    QString Folder();
    // As MapLayerFiles::FindLayerFile, from the listing.
    QString FindLayerFile(const QString& name, const QString& extension, bool* link = nullptr);
    // A file made in the folder since it was read.
    void Added(const QString& fileName);

private:
    void Read();
    bool m_read = false;
    QString m_folder;
    // By the layer key of an entry's name before its last "." and the case-folded rest: the
    // entries of that key, in listing order.
    QHash<QString, QStringList> m_entries;
};

// The layers one operation works on: each opened once, under its lock, until the session ends;
// Save writes the changed ones. Lookups of a LocationID use an index per layer.
class MapLayerSession
{
public:
    // A session of its own reads the map folder once; sessions one after another in a pass may
    // share one listing.
    explicit MapLayerSession(std::shared_ptr<MapFolderListing> listing = nullptr);
    MapLayerSession(const MapLayerSession&) = delete;
    MapLayerSession& operator=(const MapLayerSession&) = delete;
    ~MapLayerSession();

    // The open layer, or nullptr with the reason in error. With create, a missing location layer
    // is made with that kit geometry type (written at once).
    mapkit::ShapeLayer* Open(const QString& name, QString& error, int createType = -1);
    // The layer when this session has it open already, else nullptr (nothing is read).
    mapkit::ShapeLayer* Opened(const QString& name);
    // A layer found to have no layer file, so that later lookups need not list the folder again;
    // opening it with create forgets that.
    void NoteMissing(const QString& name);
    bool KnownMissing(const QString& name) const;
    // The map folder's file of the layer (MapLayerFiles::FindLayerFile, from the listing).
    QString FindLayerFile(const QString& name, const QString& extension, bool* link = nullptr);
    // Whether Open failed because a missing layer could not be made (rather than read).
    bool CreationFailed() const { return m_creationFailed; }
    // The layer's first feature of that LocationID, or -1.
    int Find(const QString& name, qint32 locationId);
    // Changes of an open layer, keeping its index.
    void Append(const QString& name, const mapkit::Feature& feature, qint32 locationId);
    void Remove(const QString& name, int index);
    // The location's one feature: an earlier one of that LocationID is replaced where it stands
    // (every one of them goes when the layer holds several), else the feature is appended.
    void Put(const QString& name, const mapkit::Feature& feature, qint32 locationId);
    void Changed(const QString& name);   // changed otherwise (values of a feature)
    // Writes every changed layer; stops at the first failure.
    bool Save(QString& error);

private:
    struct Entry {
        std::unique_ptr<QLockFile> lock;
        mapkit::ShapeLayer layer;
        bool changed = false;
        bool indexed = false;
        bool duplicates = false;    // some LocationID has more than one feature
        QHash<qint32, int> index;   // each LocationID's first feature
    };
    Entry* EntryOf(const QString& name);
    void Index(Entry& e);
    std::map<QString, std::unique_ptr<Entry>> m_layers;   // by layer key
    QSet<QString> m_missing;                               // layer keys
    std::shared_ptr<MapFolderListing> m_listing;
    bool m_creationFailed = false;
};

// A feature's LocationID as a whole number; 0 when it cannot be read.
qint32 MapFeatureLocationId(const mapkit::ShapeLayer& layer, int index);
