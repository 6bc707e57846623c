/*
 * Writes a MapSettings value as INI sections, reads it back, and converts single symbols to and
 * from the map kit's form. Save gives each layer a section of its own. Load takes a snapshot of
 * the file, reads it through SettingsReader objects bound to one section each, and has the
 * caller's callback load a layer before that layer's remaining keys are read, because the loaded
 * values are their defaults. A value of the wrong form travels as a SettingsFormatError up to
 * Load, while refused names and zooms are only gathered as notes. Key names and number forms must
 * stay the same in both directions.
 */
#include "map/MapSettings.h"

#include <QDir>
#include <cmath>

#include "map/MapLayerFiles.h"
#include "map/clsLocationGeometry.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"

namespace {

// The symbol keys in the order written.
const char* const kSymbolWords[] = {"PenColor",  "FillColor",        "BackgroundColor",  "PenStyle",
                                    "FillStyle", "Alignment",        "Size",             "Transparent",
                                    "MarkerAnchorPosX", "MarkerAnchorPosY", "Font"};

QString SettingsBool(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// A read that failed: the whole load ends with the key named.
class SettingsFormatError : public std::runtime_error
{
public:
    // The QString is kept beside the base class's text, so Load can hand it on as the message
    // without converting it back.
    explicit SettingsFormatError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString Text() const { return m_text; }

private:
    QString m_text;
};

// One section of the file as the reader walks it.
class SettingsReader
{
public:
    // Copies the IniFile because the current section is state inside that object. Load can
    // therefore go on using its "Map" reader after walking the layer sections, without one reader
    // moving another's section.
    SettingsReader(const IniFile& ini, const QString& section) : m_ini(ini) { m_ini.SectionName(section); }

    QString Text(const QString& key, const QString& defaultValue) const { return m_ini.ReadString(key, defaultValue); }
    qint32 Integer(const QString& key, qint32 current) const
    {
        // A missing key yields the current value as text, which then parses back to itself. A key
        // that is present but holds "12.5" or only blanks does not parse and is refused.
        const QString text = Text(key, QString::number(current)).trimmed();
        bool ok = false;
        // Parsed as 64 bits so that the range test below can see an overflow: 3000000000 parses
        // here but exceeds INT32_MAX, so it is refused and not wrapped to a negative number.
        // Colours above that limit are therefore valid only in their negative form.
        const qlonglong v = text.toLongLong(&ok);
        if (!ok || v < INT32_MIN || v > INT32_MAX)
            Refuse(key, text, QStringLiteral("a whole number"));
        return qint32(v);
    }
    double Number(const QString& key, double current) const
    {
        // The default passes through NumberText too, so a missing key returns the current value
        // rounded to fifteen significant digits: 0.30000000000000004 comes back as 0.3.
        const QString text = Text(key, MapSettingsFile::NumberText(current));
        const std::optional<double> v = MapSettingsFile::ReadNumber(text);
        if (!v)
            Refuse(key, text, QStringLiteral("a number"));
        return *v;
    }
    bool Boolean(const QString& key, bool current) const
    {
        // Accepts the words in any case, and the numbers -1 and 0, which are Visual Basic's
        // numeric True and False. Anything else is refused, including "1".
        const QString text = Text(key, SettingsBool(current)).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1"))
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
            return false;
        Refuse(key, text, QStringLiteral("True or False"));
    }
    // Reads the keys that SettingsWriteSymbol writes, except those of the picture. The prefix
    // tells apart several symbols in one section: "LayerSymbol" gives LayerSymbolPenColor,
    // "LabelSymbol" gives LabelSymbolPenColor. Fields are assigned one by one, so a refused key
    // leaves the earlier ones already changed.
    void Symbol(const QString& prefix, MapSymbol& s) const
    {
        s.penColor = Integer(prefix + QLatin1String("PenColor"), s.penColor);
        s.fillColor = Integer(prefix + QLatin1String("FillColor"), s.fillColor);
        s.backgroundColor = Integer(prefix + QLatin1String("BackgroundColor"), s.backgroundColor);
        s.penStyle = Integer(prefix + QLatin1String("PenStyle"), s.penStyle);
        s.fillStyle = Integer(prefix + QLatin1String("FillStyle"), s.fillStyle);
        s.alignment = Integer(prefix + QLatin1String("Alignment"), s.alignment);
        s.size = Number(prefix + QLatin1String("Size"), s.size);
        s.transparent = Boolean(prefix + QLatin1String("Transparent"), s.transparent);
        s.markerAnchorPosX = Number(prefix + QLatin1String("MarkerAnchorPosX"), s.markerAnchorPosX);
        s.markerAnchorPosY = Number(prefix + QLatin1String("MarkerAnchorPosY"), s.markerAnchorPosY);
        // "Null" is the written form of no font. Reading it leaves s.font as it came in; it does
        // not clear a font that the caller supplied.
        const QString font =
            Text(prefix + QLatin1String("Font"), s.font ? Utilities::FontToText(*s.font) : QStringLiteral("Null"));
        if (font != QLatin1String("Null"))
            s.font = Utilities::TextToFont(font);
    }

private:
    // Does not return, which is why Integer, Number and Boolean need no value after calling it.
    // The message names file, key, section and the offending text, so the user can find the line
    // to correct.
    [[noreturn]] void Refuse(const QString& key, const QString& text, const QString& form) const
    {
        throw SettingsFormatError(QStringLiteral("The map settings in ") + QDir::toNativeSeparators(m_ini.FileName()) +
                                  QStringLiteral(" cannot be read: the key ") + key + QStringLiteral(" of section ") +
                                  m_ini.SectionName() + QStringLiteral(" holds \"") + QuotedText(text) +
                                  QStringLiteral("\", where ") + form + QStringLiteral(" belongs."));
    }

    // Mutable so that the const read methods can work through the IniFile object.
    mutable IniFile m_ini;
};

void SettingsWriteSymbol(IniFile& ini, const QString& prefix, const MapSymbol& s)
{
    // The values stand in the order of kSymbolWords and are paired with it by index. A new key
    // needs an entry at the same position in both arrays, a higher loop bound below, and a line in
    // SettingsReader::Symbol.
    const QString values[] = {QString::number(s.penColor),
                              QString::number(s.fillColor),
                              QString::number(s.backgroundColor),
                              QString::number(s.penStyle),
                              QString::number(s.fillStyle),
                              QString::number(s.alignment),
                              MapSettingsFile::NumberText(s.size),
                              SettingsBool(s.transparent),
                              MapSettingsFile::NumberText(s.markerAnchorPosX),
                              MapSettingsFile::NumberText(s.markerAnchorPosY),
                              s.font ? Utilities::FontToText(*s.font) : QStringLiteral("Null")};
    for (int i = 0; i < 11; ++i)
        ini.WriteString(prefix + QLatin1String(kSymbolWords[i]), values[i]);
    if (!s.hasPicture)
        ini.WriteString(prefix + QLatin1String("BrushMarkerText"), QStringLiteral("(None)"));
    else if (s.picturePath.isEmpty())
        ini.WriteString(prefix + QLatin1String("BrushMarkerText"), QStringLiteral("(Picture)"));
    else
        ini.WriteString(prefix + QLatin1String("BrushMarkText"), s.picturePath);
}

QString SettingsBoxGml(const MapBox& box)
{
    // The type is set to Box because Load accepts a last view only when the geometry read from its
    // text reports that type.
    clsLocationGeometry g;
    g.GeometryType(clsLocationGeometry::Box);
    g.AltaGeometry()->MakeRectangle(box.xMin, box.yMin, box.xMax, box.yMax);
    return g.Gml();
}

// The GML through the geometry reader; nothing for a text it refuses or cannot read.
LocationGeometryPtr SettingsGeometry(const QString& gml)
{
    try {
        LocationGeometryPtr g = clsLocationGeometry::ParseGml(gml);
        // An Empty geometry counts as unreadable just like a null one, so callers need only test
        // the pointer.
        if (g && g->GeometryType() != clsLocationGeometry::Empty)
            return g;
    } catch (const VbError&) {
        // A malformed coordinate: read as no geometry.
    }
    return nullptr;
}

}  // namespace

MapSettingsFile::MapSettingsFile(const QString& path) : m_path(path.isEmpty() ? IniFile::DefaultFileName() : path) {}

QString MapSettingsFile::DefaultsPath()
{
    return QDir(modKavloUtilities::ProgramFolder()).filePath(QStringLiteral("KAVLO_Map_Defaults.ini"));
}

QString MapSettingsFile::FileExtensionOfUrl(const QString& url)
{
    // "roads.shp" gives ".shp" and then "shp"; "map.gz" gives "p.gz" and then "gz"; "photo.jpeg"
    // gives "jpeg", which has no dot and is taken whole.
    const QString last = url.right(4);
    const qsizetype dot = last.indexOf(u'.');
    return (dot < 0 ? last : last.mid(dot + 1)).toLower();
}

QString MapSettingsFile::NumberText(double value)
{
    // Infinity and NaN have no form that ReadNumber accepts, so writing them as they are would
    // make the next Load fail at this key.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Fifteen significant digits, "." as the decimal point, whatever the machine's locale.
    QString text = QString::number(value, 'g', 15);
    // Only the exponent can contain an "e" here: 1e20 is formatted as "1e+20" and written as
    // "1E+20".
    return text.replace(QLatin1String("e"), QLatin1String("E"));
}

std::optional<double> MapSettingsFile::ReadNumber(const QString& text)
{
    // "1,5" becomes 1.5 and "1,234" becomes 1.234, since a lone comma is taken as the decimal
    // point, not as a thousands separator. "1,234.5" holds both signs, stays as it is and fails to
    // parse.
    QString t = text.trimmed();
    // A file written where "," is the decimal separator reads the same.
    if (t.contains(u',') && !t.contains(u'.'))
        t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool MapSettingsFile::Save(const MapSettings& s, QString& error) const
{
    error.clear();
    IniFile ini;
    ini.FileName(m_path);
    ini.SectionName(QStringLiteral("MapLayers"));
    // The numbered list is erased first, so that going from five layers to three does not leave
    // Layer4 and Layer5 behind.
    ini.EraseSection();
    ini.SectionName(QStringLiteral("Map"));
    bool ok = ini.WriteString(QStringLiteral("LayerCount"), QString::number(s.layers.size()));
    for (int n = 0; n < s.layers.size(); ++n) {
        const MapLayerSettings& l = s.layers[n];
        // The name becomes part of a section name below, so it is checked before it is used there.
        // Load applies the same test to the names it reads.
        if (!MapLayerFiles::IsLayerName(l.name)) {
            error = MapLayerFiles::NameRefusal(l.name);
            return false;
        }
        ini.SectionName(QStringLiteral("MapLayers"));
        // Keys count from 1 while the list counts from 0: the first layer is stored as Layer1. The
        // position in the list is thus the map order that Load restores.
        ok = ini.WriteString(QStringLiteral("Layer") + QString::number(n + 1), l.name) && ok;
        ini.SectionName(QStringLiteral("MapLayer_") + l.name);
        ini.WriteString(QStringLiteral("LayerType"), QString::number(l.layerType));
        ini.WriteString(QStringLiteral("FileExtension"), l.fileExtension);
        // Selection and labels belong to vector layers, so image layers get none of these keys.
        // Load makes the same distinction, but by the file extension and not by LayerType.
        if (l.layerType == 0) {
            ini.WriteString(QStringLiteral("SelectableEnabled"), SettingsBool(l.selectableEnabled));
            ini.WriteString(QStringLiteral("Selectable"), SettingsBool(l.selectable));
            ini.WriteString(QStringLiteral("LabelSourceColumn"), l.labelSourceColumn);
            ini.WriteString(QStringLiteral("LabelVisible"), QString::number(l.labelVisible));
            SettingsWriteSymbol(ini, QStringLiteral("SelectionSymbol"), l.selectionSymbol);
            SettingsWriteSymbol(ini, QStringLiteral("LabelSymbol"), l.labelSymbol);
        }
        ini.WriteString(QStringLiteral("Visible"), SettingsBool(l.visible));
        ini.WriteString(QStringLiteral("Opacity"), NumberText(l.opacity));
        SettingsWriteSymbol(ini, QStringLiteral("LayerSymbol"), l.layerSymbol);
    }
    // The loop leaves the object on the last layer's section, so the section has to be set again
    // before the map's own symbols are written.
    ini.SectionName(QStringLiteral("Map"));
    SettingsWriteSymbol(ini, QStringLiteral("GeometrySymbol"), s.geometrySymbol);
    SettingsWriteSymbol(ini, QStringLiteral("LocatorSymbol"), s.locatorSymbol);
    ini.SectionName(QStringLiteral("MapZooms"));
    for (int n = 0; n < 3; ++n)
        if (!s.customZooms[size_t(n)].isEmpty())
            ini.WriteString(QStringLiteral("Custom") + QString::number(n + 1), s.customZooms[size_t(n)]);
    if (s.lastZoom)
        ini.WriteString(QStringLiteral("LastZoom"), SettingsBoxGml(*s.lastZoom));
    if (!ok)
        error = QStringLiteral("The map settings could not be written to ") + QDir::toNativeSeparators(m_path) +
                QStringLiteral(".");
    return ok;
}

bool MapSettingsFile::Load(MapSettings& s, const LayerLoader& loadLayer, QString& message) const
{
    message.clear();
    IniFile file;
    file.FileName(m_path);
    // All readers below work from this one snapshot, so the layer list, the layer sections and the
    // zooms come from the same state of the file even while the callback runs in between.
    const IniFile ini = file.Snapshot();
    QStringList notes;
    try {
        const SettingsReader map(ini, QStringLiteral("Map"));
        // A missing key counts as no layers, and a negative count makes the loop below run zero
        // times. The upper limit keeps a damaged count from driving a huge loop; exactly
        // kMaxLayers is still accepted.
        const qint32 count = map.Integer(QStringLiteral("LayerCount"), 0);
        if (count > kMaxLayers)
            throw SettingsFormatError(QStringLiteral("The map settings in ") + QDir::toNativeSeparators(m_path) +
                                      QStringLiteral(" list ") + QString::number(count) +
                                      QStringLiteral(" layers; a map holds at most ") + QString::number(kMaxLayers) +
                                      QStringLiteral("."));
        s.experimental = map.Boolean(QStringLiteral("Experimental"), false);
        const SettingsReader listed(ini, QStringLiteral("MapLayers"));
        for (int n = 1; n <= count; ++n) {
            // A gap in the numbering does not end the list: with a count of 3 and no Layer2, the
            // layers 1 and 3 are still read.
            const QString name = listed.Text(QStringLiteral("Layer") + QString::number(n), QString());
            if (name.isEmpty())
                continue;
            if (!MapLayerFiles::IsLayerName(name)) {
                notes << MapLayerFiles::NameRefusal(name);
                continue;
            }
            const SettingsReader section(ini, QStringLiteral("MapLayer_") + name);
            // Extension and label column are read ahead of the other keys because the callback
            // needs them to load the layer. A missing extension means "shp"; one that is blank
            // after trimming skips the layer without a note.
            const QString extension = section.Text(QStringLiteral("FileExtension"), QStringLiteral("shp")).trimmed();
            if (extension.isEmpty())
                continue;
            MapLayerSettings layer;
            layer.name = MapLayerFiles::LayerSpelling(name);   // as the map names the layer it loads
            layer.fileExtension = extension.toLower();
            layer.layerType = layer.fileExtension == QLatin1String("shp") ? 0 : 1;
            layer.labelSourceColumn = section.Text(QStringLiteral("LabelSourceColumn"), QStringLiteral("Label"));
            // The callback fills `layer` with the loaded layer's values, and these are the
            // defaults for every read that follows, so those reads must stay below this call. A
            // layer it declines is dropped without a note.
            if (!loadLayer || !loadLayer(name, layer.fileExtension, layer.labelSourceColumn, layer))
                continue;
            layer.opacity = section.Number(QStringLiteral("Opacity"), layer.opacity);
            section.Symbol(QStringLiteral("LayerSymbol"), layer.layerSymbol);
            if (layer.fileExtension == QLatin1String("shp")) {
                section.Symbol(QStringLiteral("SelectionSymbol"), layer.selectionSymbol);
                layer.labelVisible = section.Integer(QStringLiteral("LabelVisible"), layer.labelVisible);
                section.Symbol(QStringLiteral("LabelSymbol"), layer.labelSymbol);
                layer.selectableEnabled = section.Boolean(QStringLiteral("SelectableEnabled"), layer.selectableEnabled);
                layer.selectable = section.Boolean(QStringLiteral("Selectable"), layer.selectable);
            }
            layer.visible = section.Boolean(QStringLiteral("Visible"), layer.visible);
            // Appends to the list as it came in, so a caller that wants just the file's layers
            // hands in an empty one.
            s.layers << layer;
        }
        map.Symbol(QStringLiteral("GeometrySymbol"), s.geometrySymbol);
        map.Symbol(QStringLiteral("LocatorSymbol"), s.locatorSymbol);
        // A copy again, because the snapshot is const and its section cannot be moved.
        IniFile zooms = ini;
        zooms.SectionName(QStringLiteral("MapZooms"));
        for (int n = 0; n < 3; ++n) {
            const QString key = QStringLiteral("Custom") + QString::number(n + 1);
            const QString gml = zooms.ReadString(key, QString()).trimmed();
            if (gml.isEmpty())
                continue;
            // What is kept is the text the geometry writes itself, not the file's own wording. Any
            // geometry that is not empty passes here, while the last view below must be a Box.
            if (LocationGeometryPtr g = SettingsGeometry(gml))
                s.customZooms[size_t(n)] = g->Gml();
            else
                notes << QStringLiteral("The custom zoom ") + QString::number(n + 1) +
                             QStringLiteral(" of the map settings is not a readable area and was left out.");
        }
        const QString last = zooms.ReadString(QStringLiteral("LastZoom"), QString()).trimmed();
        if (!last.isEmpty()) {
            LocationGeometryPtr g = SettingsGeometry(last);
            if (g && g->GeometryType() == clsLocationGeometry::Box) {
                // QRectF counts y downwards, so for a rectangle of positive height top() is the
                // smaller y. A box from (10, 20) to (30, 50) gives left 10, top 20, right 30,
                // bottom 50, the corner order SettingsBoxGml uses.
                const QRectF b = g->AltaGeometry()->BoundingBox();
                s.lastZoom = MapBox{b.left(), b.top(), b.right(), b.bottom()};
            } else {
                notes << QStringLiteral("The last view of the map settings is not a readable box and was left out.");
            }
        }
    } catch (const SettingsFormatError& e) {
        // The reason replaces the notes gathered so far; they are reported only when the load
        // succeeds.
        message = e.Text();
        return false;
    }
    message = notes.join(u'\n');
    return true;
}

mapkit::Symbol ToKitSymbol(const MapSymbol& s)
{
    mapkit::Symbol k;
    // The settings hold colours as signed 32-bit numbers and the kit as unsigned ones. The casts
    // keep the bits, so -1 becomes 4294967295 here and FromKitSymbol turns it back into -1.
    k.PenColor = quint32(s.penColor);
    k.FillColor = quint32(s.fillColor);
    k.BackgroundColor = quint32(s.backgroundColor);
    k.PenStyle = s.penStyle;
    k.FillStyle = s.fillStyle;
    k.Alignment = s.alignment;
    k.Size = s.size;
    k.Transparent = s.transparent;
    k.MarkerAnchorPosX = s.markerAnchorPosX;
    k.MarkerAnchorPosY = s.markerAnchorPosY;
    if (s.font) {
        mapkit::SymbolFont f;
        f.name = s.font->name;
        f.size = s.font->size;
        f.bold = s.font->bold;
        f.italic = s.font->italic;
        f.underline = s.font->underline;
        f.strikethrough = s.font->strikeThrough;
        k.Font = f;
    }
    // The kit has separate paths for brush and marker, the settings only one, so the fill style
    // decides which is set. A picture without a path sets neither.
    if (s.hasPicture && !s.picturePath.isEmpty()) {
        if (s.fillStyle == mapkit::atCustomFill)
            k.BrushPath = s.picturePath;
        else
            k.MarkerPath = s.picturePath;
    }
    return k;
}

MapSymbol FromKitSymbol(const mapkit::Symbol& k)
{
    MapSymbol s;
    s.penColor = qint32(k.PenColor);
    s.fillColor = qint32(k.FillColor);
    s.backgroundColor = qint32(k.BackgroundColor);
    s.penStyle = k.PenStyle;
    s.fillStyle = k.FillStyle;
    s.alignment = k.Alignment;
    s.size = k.Size;
    s.transparent = k.Transparent;
    s.markerAnchorPosX = k.MarkerAnchorPosX;
    s.markerAnchorPosY = k.MarkerAnchorPosY;
    if (k.Font) {
        Utilities::FontSpec f;
        f.name = k.Font->name;
        f.size = k.Font->size;
        f.bold = k.Font->bold;
        // The kit's font knows only bold or not, so the weight is rebuilt from that. A font of
        // weight 600 that is not marked bold comes back as 400 after passing through both
        // conversions.
        f.weight = k.Font->bold ? 700 : 400;
        f.italic = k.Font->italic;
        f.underline = k.Font->underline;
        f.strikeThrough = k.Font->strikethrough;
        s.font = f;
    }
    s.picturePath = !k.BrushPath.isEmpty() ? k.BrushPath : k.MarkerPath;
    // Derived from the path alone, so the state "picture without a path" does not come out of this
    // conversion.
    s.hasPicture = !s.picturePath.isEmpty();
    return s;
}
