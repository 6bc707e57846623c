#pragma once
// The map window's settings file: its layers (order, file type, visibility, opacity, symbols,
// labels, the legend's geo-select flags), the geometry editor's two symbols, three custom zooms
// and the last view, as INI sections of the data folder's settings file (or of the factory
// defaults file beside the program). The window hands its state in as MapSettings and takes the
// read values back; it loads each layer itself through the callback of Load.
//
// Numbers are written with "." and read with "." or ","; the file is outside text: a value that
// is not of its form ends the load with a message naming the key, a layer name that is no plain
// name is refused (named in the notes), a zoom that the geometry reader refuses is left out.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "map/MapSelectionExtent.h"
#include "platform/mapkit/Symbol.h"
#include "shared/Utilities.h"

// A symbol of the map kit as the settings keep it.
struct MapSymbol {
    qint32 penColor = 0;
    qint32 fillColor = 0;
    qint32 backgroundColor = 0;
    qint32 penStyle = 0;
    qint32 fillStyle = 0;
    qint32 alignment = 0;
    double size = 1;
    bool transparent = false;
    double markerAnchorPosX = 0;
    double markerAnchorPosY = 0;
    std::optional<Utilities::FontSpec> font;
    // The brush or marker picture (written, never read): none, a picture without a path, a path.
    bool hasPicture = false;
    QString picturePath;
    bool operator==(const MapSymbol&) const = default;
};

struct MapLayerSettings {
    QString name;
    int layerType = 0;                 // 0 vector (shapefile), 1 image
    QString fileExtension = QStringLiteral("shp");
    bool selectableEnabled = false;
    bool selectable = false;
    QString labelSourceColumn = QStringLiteral("Label");
    qint32 labelVisible = 1;           // atVisibility: -1 not set, 0 always on, 1 always off, 2 by scale
    MapSymbol selectionSymbol;
    MapSymbol labelSymbol;
    bool visible = false;
    double opacity = 1;
    MapSymbol layerSymbol;
    bool operator==(const MapLayerSettings&) const = default;
};

struct MapSettings {
    QList<MapLayerSettings> layers;    // in map order
    MapSymbol geometrySymbol;
    MapSymbol locatorSymbol;
    std::array<QString, 3> customZooms;          // GML of a box; empty = not set
    std::optional<MapBox> lastZoom;              // the view at the last save
    bool experimental = false;                   // read only
    bool operator==(const MapSettings&) const = default;
};

class MapSettingsFile
{
public:
    // The file; empty = the data folder's settings file.
    explicit MapSettingsFile(const QString& path = QString());
    QString Path() const { return m_path; }

    // The factory defaults file in the program folder.
    static QString DefaultsPath();

    // Writes everything; the sections of layers no longer listed stay. False with the reason.
    bool Save(const MapSettings& settings, QString& error) const;

    // Called for each listed layer, in order, with its name, file extension and label column:
    // loads the layer (hidden, labels hidden) and puts its current values into `current`, which
    // serve as the defaults of the keys; False when it cannot be loaded (or is loaded already).
    using LayerLoader = std::function<bool(const QString& name, const QString& extension, const QString& labelColumn,
                                           MapLayerSettings& current)>;
    // Reads everything into settings (whose symbols hold the current values as defaults). False
    // with the reason in message when a value is not of its form (what was read so far stays in
    // settings); refused names and zooms are named in message while the result is True.
    bool Load(MapSettings& settings, const LayerLoader& loadLayer, QString& message) const;

    // The extension of a layer file's path: the lower-cased text after the first "." within its
    // last four characters, all four when they hold no ".".
    static QString FileExtensionOfUrl(const QString& url);
    // The number forms of the file.
    static QString NumberText(double value);
    static std::optional<double> ReadNumber(const QString& text);

    static constexpr int kMaxLayers = 1000;

private:
    QString m_path;
};

// The map's own symbols and the settings' form of them (a picture path is kept as the brush's,
// else the marker's).
mapkit::Symbol ToKitSymbol(const MapSymbol& symbol);
MapSymbol FromKitSymbol(const mapkit::Symbol& symbol);
