// The map window's settings file: a round trip of layers, symbols and zooms, the number forms,
// and outside text that ends in a message.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "map/MapSettings.h"
#include "shared/IniFile.h"

namespace {

// The loader the window would be: every named layer loads once, with these current values.
struct FakeMap {
    // One entry for each load that succeeds, in the order asked for, as name.extension/label
    // column, such as "States.shp/Label". A refused load leaves no trace here, so comparing the
    // whole list also shows what was not loaded.
    QStringList loaded;
    // Names already on the map. It outlives a single Load of the settings file, so a test that
    // loads the same name again must clear it first, or the layer is turned away as a duplicate.
    QStringList names;
    // Stands in for the map's own loading of a layer: on success it fills current with what the
    // loaded layer has, and the settings file then overrides only the values it holds a key for.
    // On a duplicate it returns false and leaves current untouched.
    bool Load(const QString& name, const QString& extension, const QString& labelColumn, MapLayerSettings& current)
    {
        if (names.contains(name))
            return false;
        names << name;
        loaded << name + "." + extension + "/" + labelColumn;
        // These values are picked to be told apart from stored ones. Sites has no Opacity or
        // Visible key, so 0.75 and false come through, while its stored pen colour 12 replaces 99.
        current.opacity = 0.75;
        current.layerSymbol.penColor = 99;
        current.visible = false;
        return true;
    }
    // The lambda holds a plain pointer to this object, so the FakeMap must outlive the loader. The
    // fixture's member does.
    MapSettingsFile::LayerLoader Loader()
    {
        return [this](const QString& n, const QString& e, const QString& l, MapLayerSettings& c) {
            return Load(n, e, l, c);
        };
    }
};

}  // namespace

class MapSettingsTest : public ::testing::Test
{
protected:
    QString Path() const { return dir.filePath("KAVLO.ini"); }
    // Truncating drops the text of an earlier case. The file is closed when f goes out of scope,
    // so the whole text is on disk before a test loads it. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void Write(const QByteArray& text)
    {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QString Key(const QString& section, const QString& key)
    {
        IniFile ini;
        ini.FileName(Path());
        ini.SectionName(section);
        return ini.ReadString(key, "<none>");
    }
    QTemporaryDir dir;
    FakeMap map;
    // Goes into Load with current values and comes out with the stored ones laid over them, so it
    // is reset with {} wherever a test needs a clean start.
    MapSettings read;
    QString message;
};

// Saves one shape layer and one image layer, looks at the raw keys, loads the file into other
// objects, then saves a shorter list over the same file.
TEST_F(MapSettingsTest, WhatIsSavedLoadsBackAsItWas)
{
    MapSettings s;
    MapLayerSettings states;
    states.name = "States";
    states.selectableEnabled = true;
    states.selectable = true;
    states.labelVisible = 0;
    states.visible = true;
    states.opacity = 0.5;
    states.layerSymbol.fillColor = 0xFFFFBB;
    states.layerSymbol.size = 2.25;
    // A fractional size and flags that are not all alike, so that a dropped field shows in the
    // comparison of the whole layer below.
    states.layerSymbol.font = Utilities::FontSpec{"Arial", 0, 8.5, 700, true, false, false, true};
    states.selectionSymbol.penStyle = 3;
    states.labelSymbol.transparent = true;
    MapLayerSettings topo;
    topo.name = "World Topo";
    topo.layerType = 1;
    topo.fileExtension = "bmp";
    topo.opacity = 0.3;
    s.layers = {states, topo};
    s.geometrySymbol.penColor = 255;
    s.geometrySymbol.markerAnchorPosX = -1.5;
    s.locatorSymbol.hasPicture = true;
    s.locatorSymbol.picturePath = "C:\\pins\\pin.bmp";
    // Only the second slot is filled. Slots count from 0 here but from 1 in the file, so
    // customZooms[1] is the key Custom2, and slot 0 must come back empty.
    s.customZooms[1] = "<gml:Box><gml:coordinates>-110,30 -100,40</gml:coordinates></gml:Box>";
    s.lastZoom = MapBox{-124.731216, 24, -66.980385, 49.384365};
    QString error;
    ASSERT_TRUE(MapSettingsFile(Path()).Save(s, error)) << error.toStdString();

    // Numbers with ".", the picture key by its three forms, no selection keys for an image layer.
    EXPECT_EQ(Key("MapLayer_States", "LayerSymbolSize"), "2.25");
    // The locator's key ends in MarkText and the geometry symbol's in MarkerText. Both spellings
    // belong to the file's form; building them from one shared suffix would lose a stored picture.
    EXPECT_EQ(Key("Map", "LocatorSymbolBrushMarkText"), "C:\\pins\\pin.bmp");
    // The geometry symbol never had hasPicture set, and that is written out as "(None)" rather
    // than by leaving the key away.
    EXPECT_EQ(Key("Map", "GeometrySymbolBrushMarkerText"), "(None)");
    EXPECT_EQ(Key("MapLayer_World Topo", "Selectable"), "<none>");
    EXPECT_EQ(Key("MapLayer_World Topo", "FileExtension"), "bmp");
    EXPECT_EQ(Key("MapLayers", "Layer2"), "World Topo");

    // The saved geometry symbol has no font, so this one can still be there after the load only if
    // Load leaves it alone.
    read.geometrySymbol.font = Utilities::FontSpec{"Kept", 0, 9, 400};
    ASSERT_TRUE(MapSettingsFile(Path()).Load(read, map.Loader(), message)) << message.toStdString();
    EXPECT_EQ(map.loaded, (QStringList{"States.shp/Label", "World Topo.bmp/Label"}));
    ASSERT_EQ(read.layers.size(), 2);
    // Compares the whole layer. The loader had handed over opacity 0.75 and visible false, so
    // equality with 0.5 and true also proves that the stored values win over the loaded layer's
    // own.
    EXPECT_EQ(read.layers[0], states);
    // The image layer is compared by single fields, since its selection keys are not written and
    // so cannot come back from the file.
    EXPECT_EQ(read.layers[1].opacity, 0.3);
    EXPECT_EQ(read.layers[1].fileExtension, "bmp");
    EXPECT_EQ(read.geometrySymbol.penColor, 255);
    EXPECT_EQ(read.geometrySymbol.markerAnchorPosX, -1.5);
    // A stored "Null" font keeps the font the symbol had.
    ASSERT_TRUE(read.geometrySymbol.font);
    EXPECT_EQ(read.geometrySymbol.font->name, "Kept");
    EXPECT_TRUE(read.customZooms[0].isEmpty());
    EXPECT_TRUE(read.customZooms[1].contains("-110,30"));
    ASSERT_TRUE(read.lastZoom);
    // The box has been through decimal text, so its edges are compared within a tolerance instead
    // of bit for bit.
    EXPECT_NEAR(read.lastZoom->xMin, -124.731216, 1e-9);
    EXPECT_NEAR(read.lastZoom->yMax, 49.384365, 1e-9);

    // The next save lists only the layers on the map; an old layer's section stays.
    s.layers = {topo};
    // Saving over an existing file has to remove the list keys past the new count: Layer2 held
    // World Topo, which now moves up to Layer1.
    ASSERT_TRUE(MapSettingsFile(Path()).Save(s, error));
    EXPECT_EQ(Key("Map", "LayerCount"), "1");
    EXPECT_EQ(Key("MapLayers", "Layer2"), "<none>");
    EXPECT_EQ(Key("MapLayer_States", "Visible"), "True");
}

TEST_F(MapSettingsTest, MissingKeysKeepTheCurrentValuesAndGapsAreSkipped)
{
    // LayerCount bounds the search, so Layer1 to Layer3 are looked up and Layer4 is never reached.
    // A gap in the numbers does not end the list: Layer3 is still looked at after the missing
    // Layer2.
    Write("[Map]\nLayerCount=3\n[MapLayers]\nLayer1=Sites\nLayer3=Areas\nLayer4=Never\n"
          "[MapLayer_Sites]\nLayerSymbolPenColor=12\nLayerSymbolSize=1,5\nSelectable=True\n"
          "[MapLayer_Areas]\nFileExtension=\n[MapZooms]\nCustom2=<gml:Box><gml:coordinates>1,2 3,4</gml:coordinates></gml:Box>\n");
    ASSERT_TRUE(MapSettingsFile(Path()).Load(read, map.Loader(), message)) << message.toStdString();
    // Layer2 is missing, Areas has an empty extension, Layer4 lies past the count.
    EXPECT_EQ(map.loaded, (QStringList{"Sites.shp/Label"}));
    ASSERT_EQ(read.layers.size(), 1);
    const MapLayerSettings& sites = read.layers[0];
    EXPECT_EQ(sites.layerSymbol.penColor, 12);
    EXPECT_EQ(sites.layerSymbol.size, 1.5);   // written where "," is the decimal separator
    EXPECT_EQ(sites.opacity, 0.75);           // the loaded layer's own
    EXPECT_TRUE(sites.selectable);
    EXPECT_FALSE(sites.visible);
    EXPECT_TRUE(read.customZooms[0].isEmpty());
    EXPECT_FALSE(read.customZooms[1].isEmpty());
    // With no stored zoom the optional stays empty, which differs from a box of zeros.
    EXPECT_FALSE(read.lastZoom);

    // A layer listed twice loads once; an empty file loads nothing.
    Write("[Map]\nLayerCount=2\n[MapLayers]\nLayer1=Sites\nLayer2=Sites\n");
    map.loaded.clear();
    // Without this the loader would refuse even the first Sites, which it remembers from the load
    // above. The second one is refused by the loader, and Load passes over it without failing.
    map.names.clear();
    read = {};
    ASSERT_TRUE(MapSettingsFile(Path()).Load(read, map.Loader(), message));
    EXPECT_EQ(read.layers.size(), 1);
    Write("");
    read = {};
    ASSERT_TRUE(MapSettingsFile(Path()).Load(read, map.Loader(), message));
    EXPECT_TRUE(read.layers.isEmpty());
}

TEST_F(MapSettingsTest, OutsideTextThatIsNotOfItsFormEndsInAMessage)
{
    struct Case {
        const char* what;
        QByteArray text;
        // What Load returns. A bad value under a known key, or a count too high, fails the load; a
        // bad layer name or custom zoom is only left out, so the load succeeds and still leaves a
        // message.
        bool loads;
        // A piece of text the message must hold, mostly the key at fault, so that a user can find
        // the place in the file.
        const char* said;
    };
    // 99999999999 lies past the 32-bit limit of 2147483647. The layer count 2000000000 still fits,
    // so it is the limit of 1000 that refuses it and not the number's range.
    const Case cases[] = {
        {"a colour that is no number", "[Map]\nLayerCount=1\n[MapLayers]\nLayer1=Sites\n[MapLayer_Sites]\nLayerSymbolPenColor=red\n",
         false, "LayerSymbolPenColor"},
        {"a number past 32 bits", "[Map]\nLayerCount=1\n[MapLayers]\nLayer1=Sites\n[MapLayer_Sites]\nLabelVisible=99999999999\n",
         false, "LabelVisible"},
        {"a flag that is neither", "[Map]\nLayerCount=1\n[MapLayers]\nLayer1=Sites\n[MapLayer_Sites]\nVisible=maybe\n", false,
         "Visible"},
        {"an opacity that is not finite", "[Map]\nLayerCount=1\n[MapLayers]\nLayer1=Sites\n[MapLayer_Sites]\nOpacity=nan\n",
         false, "Opacity"},
        {"a count of two billion layers", "[Map]\nLayerCount=2000000000\n", false, "at most 1000"},
        {"a layer name that is a path", "[Map]\nLayerCount=2\n[MapLayers]\nLayer1=../../etc/passwd\nLayer2=Sites\n", true,
         "passwd"},
        {"a zoom that is no geometry", "[MapZooms]\nCustom1=<!DOCTYPE x [<!ENTITY a \"b\">]><gml:Box/>\n", true,
         "custom zoom 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        map.loaded.clear();
        // Most cases name the layer Sites, so the loader must forget it between cases or it would
        // be refused as a duplicate.
        map.names.clear();
        read = {};
        EXPECT_EQ(MapSettingsFile(Path()).Load(read, map.Loader(), message), c.loads);
        EXPECT_TRUE(message.contains(QLatin1String(c.said))) << message.toStdString();
    }
    // The refused name never reaches the loader; the other layer does.
    map.loaded.clear();
    map.names.clear();
    Write("[Map]\nLayerCount=2\n[MapLayers]\nLayer1=../../etc/passwd\nLayer2=Sites\n");
    ASSERT_TRUE(MapSettingsFile(Path()).Load(read, map.Loader(), message));
    EXPECT_EQ(map.loaded, (QStringList{"Sites.shp/Label"}));

    // A long hostile file is read in time linear in its size.
    QByteArray big = "[Map]\nLayerCount=1000\n[MapLayers]\n";
    // LayerCount sits exactly at the highest count accepted, and every one of the 1000 names is
    // different, so all of them must load.
    for (int i = 1; i <= 1000; ++i)
        big += "Layer" + QByteArray::number(i) + "=L" + QByteArray::number(i) + "\n";
    // The junk adds about 4 MB to the [MapLayers] section. A reader that went through the file
    // again for each of the 1000 layer keys would cover some 4 GB.
    for (int i = 0; i < 20000; ++i)
        big += "Junk" + QByteArray::number(i) + "=" + QByteArray(200, 'x') + "\n";
    Write(big);
    QElapsedTimer timer;
    // Started after the file is written, so that only the load counts. The bound of 5000 ms is
    // wide: it is there to catch time that grows with keys times lines, not to measure speed.
    timer.start();
    map.names.clear();
    read = {};
    ASSERT_TRUE(MapSettingsFile(Path()).Load(read, map.Loader(), message));
    EXPECT_EQ(read.layers.size(), 1000);
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(MapSettingsForms, ExtensionsAndNumbers)
{
    struct Ext {
        const char* url;
        const char* ext;
    };
    // Both kinds of path separator are taken, a blank in the name does no harm, and the extension
    // comes back in lower case: "x.JPEG" gives "jpeg".
    for (const Ext& e : {Ext{"C:\\Data\\Map\\x.tiff", "tiff"}, Ext{"/d/Map/x.shp", "shp"}, Ext{"/d/Map/x.JPEG", "jpeg"},
                         Ext{"/d/Map/World Topo.bmp", "bmp"}}) {
        SCOPED_TRACE(e.url);
        EXPECT_EQ(MapSettingsFile::FileExtensionOfUrl(e.url), e.ext);
    }
    struct Num {
        const char* text;
        std::optional<double> value;
    };
    // A single "," or "." is the decimal separator, and outer blanks are ignored. With both in one
    // text, as in "1,234.5", the reading gives no value instead of a guess, and "inf" is refused
    // although it can be parsed as a double.
    for (const Num& n : {Num{"0.5", 0.5}, Num{"0,5", 0.5}, Num{" -12.25 ", -12.25}, Num{"1E-05", 1e-5},
                         Num{"1,234.5", std::nullopt}, Num{"abc", std::nullopt}, Num{"inf", std::nullopt}}) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(MapSettingsFile::ReadNumber(n.text), n.value);
    }
    EXPECT_EQ(MapSettingsFile::NumberText(0.5), "0.5");
    EXPECT_EQ(MapSettingsFile::NumberText(-124.731216), "-124.731216");
    // The exponent form must be one ReadNumber takes back; "1E-05" is among the texts read above.
    EXPECT_EQ(MapSettingsFile::NumberText(1e-5), "1E-05");
}

TEST(MapSettingsForms, KitSymbolsRoundTripThroughTheSettingsForm)
{
    mapkit::Symbol plain;
    mapkit::Symbol marker;
    marker.PenColor = 0xFF8000;
    marker.PenStyle = mapkit::atSquareMarker;
    marker.Size = 2.5;
    marker.Transparent = false;
    // This symbol has its picture in MarkerPath, and brush has one in BrushPath. Both set the one
    // flag hasPicture, so the way back must put the path into the member it came from.
    marker.MarkerPath = "pin.bmp";
    marker.MarkerAnchorPosX = 3;
    // Two alignment flags in one value; both must survive the round trip.
    marker.Alignment = mapkit::atAlignLeft | mapkit::atAlignTop;
    mapkit::Symbol brush;
    brush.FillStyle = mapkit::atCustomFill;
    brush.BrushPath = "hatch.bmp";
    brush.BackgroundColor = 0x123456;
    mapkit::Symbol text;
    text.Font = mapkit::SymbolFont{"Arial", 9, true, false, true, false};
    for (const mapkit::Symbol& s : {plain, marker, brush, text}) {
        SCOPED_TRACE(s.PenStyle * 100 + s.FillStyle);
        const MapSymbol stored = FromKitSymbol(s);
        EXPECT_EQ(stored.hasPicture, !s.BrushPath.isEmpty() || !s.MarkerPath.isEmpty());
        // Compares the whole symbol, so a member that either conversion leaves out shows up as
        // soon as one of these symbols sets it to something other than its default.
        EXPECT_EQ(ToKitSymbol(stored), s);
    }
}
