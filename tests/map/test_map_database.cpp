#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <shapefil.h>

#include "MapFixture.h"
#include "map/MapLayerAdd.h"
#include "shared/DialogService.h"

using modRuroDozUtilities::AddGeometryToMapDb;
using modRuroDozUtilities::CopyGeometryInMapDb;
using modRuroDozUtilities::DeleteGeometryFromMapDb;
using modRuroDozUtilities::GetGeometryInMapDb;
using modRuroDozUtilities::GetGeometryLabel;
using modRuroDozUtilities::LayerFileExists;
using modRuroDozUtilities::MoveGeometryInMapDb;
using modRuroDozUtilities::SetGeometryLabel;
using modRuroDozUtilities::UpdateGeometryInMapDb;

TEST_F(MapTest, AddCreatesTheLayerReplacesTheLocationsFeatureAndDeletesToAnEmptyLayer)
{
    auto box = Gml("<gml:Box><gml:coordinates>10,20 11,21</gml:coordinates></gml:Box>");
    ASSERT_TRUE(AddGeometryToMapDb("Boxes", 5, *box, "First"));
    // A box makes a polygon layer holding a closed five-point ring, read back here with shapelib.
    SHPHandle shp = SHPOpen(QFile::encodeName(MapPath("Boxes.shp")).constData(), "rb");
    ASSERT_NE(shp, nullptr);
    int count = 0, type = 0;
    SHPGetInfo(shp, &count, &type, nullptr, nullptr);
    EXPECT_EQ(type, SHPT_POLYGON);
    SHPObject* o = SHPReadObject(shp, 0);
    EXPECT_EQ(o->nVertices, 5);
    EXPECT_EQ(o->padfX[0], o->padfX[4]);
    SHPDestroyObject(o);
    SHPClose(shp);

    EXPECT_TRUE(AddGeometryToMapDb("Boxes", 6, *box, ""));
    EXPECT_TRUE(AddGeometryToMapDb("boxes", 5, *box, "Again"));   // the name in any case, one feature per id
    EXPECT_EQ(Features("Boxes"), QStringList({"5:Again", "6:"}));   // replaced where it stands
    {
        // A layer from elsewhere may hold several features of one id: all of them give way.
        MapLayerSession session;
        QString error;
        ASSERT_TRUE(session.Open("Boxes", error));
        mapkit::Feature twin = session.Opened("Boxes")->FeatureAt(0);
        session.Append("Boxes", twin, 5);
        ASSERT_TRUE(session.Save(error));
        EXPECT_EQ(Features("Boxes"), QStringList({"5:Again", "6:", "5:Again"}));
        EXPECT_TRUE(AddGeometryToMapDb("Boxes", 5, *box, "Once", &session));
        EXPECT_TRUE(AddGeometryToMapDb("Boxes", 6, *box, "", &session));
        ASSERT_TRUE(session.Save(error));
    }
    EXPECT_EQ(Features("Boxes"), QStringList({"6:", "5:Once"}));
    EXPECT_TRUE(AddGeometryToMapDb("boxes", 5, *box, "Again"));
    EXPECT_TRUE(IsNull(Layer("Boxes").Value(0, "Label")));   // an empty label leaves the column unset

    QString label;
    EXPECT_EQ(GetGeometryInMapDb("Boxes", 5, label, 4)->GeometryType(), clsLocationGeometry::Box);
    EXPECT_EQ(GetGeometryInMapDb("Boxes", 5, label, 3)->GeometryType(), clsLocationGeometry::Circle);
    EXPECT_EQ(GetGeometryInMapDb("Boxes", 5, label, 0)->GeometryType(), clsLocationGeometry::LinearRing);
    EXPECT_EQ(label, "Again");
    EXPECT_EQ(GetGeometryInMapDb("Boxes", 99, label, 4)->GeometryType(), 0);

    EXPECT_FALSE(DeleteGeometryFromMapDb("Boxes", 99));
    EXPECT_FALSE(DeleteGeometryFromMapDb("NoSuchLayer", 5));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(DeleteGeometryFromMapDb("Boxes", 6));
    EXPECT_TRUE(DeleteGeometryFromMapDb("Boxes", 5));
    mapkit::ShapeLayer empty = Layer("Boxes");
    EXPECT_EQ(empty.FeatureCount(), 0);
    EXPECT_EQ(empty.GeometryType(), mapkit::atPolygon);
    EXPECT_EQ(empty.Columns().size(), 3);   // GID, LocationID and Label beside the shapes
    EXPECT_TRUE(LayerFileExists("boxes"));
}

TEST_F(MapTest, UpdateMoveCopyAndLabel)
{
    ASSERT_TRUE(AddGeometryToMapDb("Points", 1, *PointAt(1, 2), "One"));
    ASSERT_TRUE(UpdateGeometryInMapDb("Points", 1, *PointAt(3, 4), "Other"));   // keeps the label
    EXPECT_TRUE(Features("Points").isEmpty());
    EXPECT_EQ(Features("Other"), QStringList({"1:One"}));
    EXPECT_TRUE(MoveGeometryInMapDb("Other", 1, "Points"));
    EXPECT_EQ(Features("Points"), QStringList({"1:One"}));
    EXPECT_TRUE(CopyGeometryInMapDb("Points", 1, "Points", QVariant("7")));
    EXPECT_EQ(Features("Points"), QStringList({"1:One", "7:One"}));
    EXPECT_TRUE(SetGeometryLabel("Points", 7, "LABEL", "Seven"));
    EXPECT_EQ(GetGeometryLabel("Points", 7), "Seven");
    EXPECT_FALSE(SetGeometryLabel("Points", 7, "Name", "x"));
    EXPECT_TRUE(UpdateGeometryInMapDb("Points", 7, clsLocationGeometry(), "Points"));   // empty: deleted
    EXPECT_EQ(Features("Points"), QStringList({"1:One"}));
    EXPECT_TRUE(TakeMessages().isEmpty());

    // A polygon does not go into a point layer; the point stays.
    auto ring = Gml("<gml:LinearRing><gml:coordinates>0,0 0,1 1,1 0,0</gml:coordinates></gml:LinearRing>");
    EXPECT_FALSE(UpdateGeometryInMapDb("Points", 1, *ring, "Points"));
    EXPECT_EQ(Features("Points"), QStringList({"1:One"}));
    // Each failure names what was asked of the layers, and the point stays where it was.
    ASSERT_TRUE(AddGeometryToMapDb("Areas", 9, *ring, "Nine"));
    EXPECT_FALSE(UpdateGeometryInMapDb("Points", 1, *ring, "Other"));
    EXPECT_FALSE(MoveGeometryInMapDb("Points", 1, "Areas"));
    EXPECT_EQ(Features("Points"), QStringList({"1:One"}));
    const QStringList failures = TakeMessages();
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].startsWith("Error updating geometry in layer  Points.\r\n\r\n")) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].startsWith("Error updating geometry in layers  Points and Other.\r\n\r\n"))
        << failures[1].toStdString();
    EXPECT_TRUE(failures[2].startsWith("Error moving geometry from layer  Points to layer Areas.\r\n\r\n"))
        << failures[2].toStdString();

    EXPECT_FALSE(CopyGeometryInMapDb("", 1, "Points", 2));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Error copying geometry from layer   to layer Points."));

    QFile image(MapPath("Relief.TIF"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    EXPECT_TRUE(LayerFileExists("relief"));
}

TEST_F(MapTest, ALayerNameReachesAPathOnlyAsOnePlainName)
{
    ASSERT_TRUE(QDir().mkpath(MapPath("")));
    ASSERT_TRUE(QFile::link(folder.filePath("KAVLO.mdb"), MapPath("Linked.shp")));
    for (const char* name : {"../Escape", "Sub/Layer", "Back\\slash", "*", "Wild?", "C:Drive", "Tab\tName", "..",
                             "Linked"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AddGeometryToMapDb(QString::fromLatin1(name), 1, *PointAt(1, 2), "x"));
        const QStringList shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("Error adding geometry to layer  ")) << shown[0].toStdString();
    }
    EXPECT_TRUE(QFile(folder.filePath("KAVLO.mdb")).size() > 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("Escape.shp")));
    EXPECT_EQ(QDir(MapPath("")).entryList(QDir::Files | QDir::System).size(), 1);   // only the link
}

TEST_F(MapTest, ALayerThatCannotBeMadeIsSaidBeforeTheAddsOwnBox)
{
    // A folder where the new layer's index file must go: the layer cannot be made.
    ASSERT_TRUE(QDir().mkpath(MapPath("Blocked.shx")));
    EXPECT_FALSE(AddGeometryToMapDb("Blocked", 1, *PointAt(1, 2), "x"));
    QList<DialogRecord> boxes;
    for (const DialogRecord& r : dialogs.Shown())
        if (r.kind == "MsgBox")
            boxes << r;
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, "Error in module modRuroDozUtilities.CreateNewShapeFile");
    EXPECT_TRUE(boxes[0].text.startsWith("Error creating new layer Blocked shape file.\r\n\r\n")) << boxes[0].text.toStdString();
    EXPECT_GT(boxes[0].text.size(), QString("Error creating new layer Blocked shape file.\r\n\r\n").size());
    EXPECT_EQ(boxes[1].title, "Error in module modRuroDozUtilities.AddGeometryToMapDb");
    EXPECT_EQ(boxes[1].text, "Error adding geometry to layer  Blocked.\r\n\r\n");
    TakeMessages();

    // A pass that collects its failures is told the same, in one line and without a box.
    QString why;
    EXPECT_FALSE(AddGeometryToMapDb("Blocked", 1, *PointAt(1, 2), "x", nullptr, &why));
    EXPECT_TRUE(why.startsWith("Error creating new layer Blocked shape file. ")) << why.toStdString();
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// A layer kept under two spellings (files made before such names counted as one layer) is one
// layer: listed once, and every lookup, the map code's writes included, takes the same files,
// those of the spelling first in character order. The other files stay as they were.
TEST_F(MapTest, TwoSpellingsOfOneLayerAreListedOnceAndEveryLookupTakesTheSameFiles)
{
    ASSERT_TRUE(AddGeometryToMapDb("demo sites", 1, *PointAt(1, 2), "lower")) << TakeMessages().join('\n').toStdString();
    QString error;
    ASSERT_TRUE(mapkit::ShapeLayer::Create(MapPath("Demo Sites.shp"), mapkit::atPoint, MapLayerFiles::LocationColumns(),
                                           error))
        << error.toStdString();
    const QStringList names = MapLayerFiles::LayerNames();
    EXPECT_EQ(names.filter(QRegularExpression("^demo sites$", QRegularExpression::CaseInsensitiveOption)),
              QStringList{"Demo Sites"})
        << names.join(", ").toStdString();
    for (const char* spelling : {"demo sites", "Demo Sites", "DEMO SITES ", " demo Sites"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(QFileInfo(MapLayerFiles::LayerPath(spelling)).fileName(), "Demo Sites.shp");
        MapFolderListing listing;
        EXPECT_EQ(QFileInfo(listing.FindLayerFile(spelling, ".dbf")).fileName(), "Demo Sites.dbf");
        MapLayerSession session;
        const mapkit::ShapeLayer* layer = session.Open(spelling, error);
        ASSERT_NE(layer, nullptr) << error.toStdString();
        EXPECT_EQ(layer->FeatureCount(), 0);
    }
    // A write through the lower-case name lands in the layer listed.
    ASSERT_TRUE(AddGeometryToMapDb("demo sites", 2, *PointAt(3, 4), "listed")) << TakeMessages().join('\n').toStdString();
    EXPECT_EQ(Features("Demo Sites"), QStringList{"2:listed"});
    EXPECT_EQ(Features("demo sites"), QStringList{"1:lower"}) << "the other spelling's files are left as they were";
}

// A layer name is what it prints: characters that print nothing (Unicode's default-ignorable ones)
// take no part in which layer it is or in its files' names, text that prints alike however it is
// encoded (a letter and its accent as one character or two) is spelt alike, a name of nothing
// else (or of marks with no letter to stand on) is blank, and a character with no sure glyph is
// refused.
TEST(MapLayerNames, WhatPrintsNothingIsNoPartOfAName)
{
    enum Verdict { SameLayer, Blank, Undefined, LeadingMark, OtherLayer, Breaking };
    const struct {
        QString name;
        Verdict verdict;
        QString like = QStringLiteral("Demo Sites");   // the plain spelling it is, or is not, the layer of
    } cases[] = {
        {QStringLiteral("\u200BDemo Sites"), SameLayer},       // zero-width space before
        {QStringLiteral("Demo\u2060 Sites"), SameLayer},       // word joiner inside
        {QStringLiteral("Demo Sites\uFE0F"), SameLayer},       // variation selector after
        {QStringLiteral("Demo\u00AD Sites"), SameLayer},       // soft hyphen
        {QStringLiteral("Demo \u034FSites"), SameLayer},       // combining grapheme joiner
        {QStringLiteral("\u3164Demo Sites\uFFA0"), SameLayer}, // Hangul fillers
        {QStringLiteral("De\u200Dmo Sites\uFEFF"), SameLayer}, // joiner, byte-order mark
        {QStringLiteral("\u115F demo sites \u1160"), SameLayer, QStringLiteral("demo sites")},
        {QStringLiteral("Demo Sites\U000E0100"), SameLayer},   // a variation selector past 16 bits
        {QStringLiteral("\u17B4"), Blank},
        {QStringLiteral("\u17B5"), Blank},
        {QStringLiteral("\u180B"), Blank},
        {QStringLiteral("\u0301"), Blank},                     // a mark alone
        {QStringLiteral(" \u200B\u0301\u20DD "), Blank},
        {QStringLiteral("\uE000"), Undefined},                 // private use
        {QStringLiteral("Sites\U000F0000"), Undefined},        // private use past 16 bits
        {QStringLiteral("\u0378"), Undefined},                 // unassigned
        {QStringLiteral("Demo\uFFFF"), Undefined},             // a noncharacter
        {QStringLiteral("Demo") + QChar(0xD800), Undefined},   // half a surrogate pair
        {QStringLiteral("\u200B\u0301Demo Sites"), LeadingMark},
        // What breaks the line wherever the name is listed, as a control character does.
        {QStringLiteral("Demo\u2028Sites"), Breaking, QStringLiteral("a line separator (U+2028)")},
        {QStringLiteral("Demo\u2029Sites"), Breaking, QStringLiteral("a paragraph separator (U+2029)")},
        {QStringLiteral("Demo\u0085Sites"), Breaking, QStringLiteral("a control character (U+0085)")},
        {QStringLiteral("Demo\u009BSites"), Breaking, QStringLiteral("a control character (U+009B)")},
        {QStringLiteral("\u2028"), Blank},
        {QStringLiteral("\u2029Demo Sites\u2028"), SameLayer},   // around the name, as blanks are
        {QStringLiteral("Demo Sites\u0301"), OtherLayer},      // the accent shows on the s
        {QStringLiteral("Demo\u00A0Sites"), OtherLayer},       // a no-break space prints as a blank
        // A letter and its accents as one character or as several, in either order where they
        // stand apart (below and above), or a sign that is the letter.
        {QStringLiteral("Re\u0301seau"), SameLayer, QStringLiteral("R\u00E9seau")},
        {QStringLiteral("\u212Bngstr\u00F6m"), SameLayer, QStringLiteral("\u00C5ngstr\u00F6m")},   // angstrom sign
        {QStringLiteral("A\u030Angstro\u0308m"), SameLayer, QStringLiteral("\u00C5ngstr\u00F6m")},
        {QStringLiteral("\u2126hm Sites"), SameLayer, QStringLiteral("\u03A9hm Sites")},             // ohm sign
        {QStringLiteral("Vie\u0323\u0302t"), SameLayer, QStringLiteral("Vi\u1EC7t")},
        {QStringLiteral("Vie\u0302\u0323t"), SameLayer, QStringLiteral("Vi\u1EC7t")},
        {QStringLiteral("\u1112\u1161\u11AB\uAD6D"), SameLayer, QStringLiteral("\uD55C\uAD6D")},  // Hangul jamo
        {QStringLiteral("\u200BCafe\u0301\u2060"), SameLayer, QStringLiteral("Caf\u00E9")},
        {QStringLiteral("Cafe\u00AD\u0301"), SameLayer, QStringLiteral("Caf\u00E9")},   // the accent on the e, once the hyphen goes
        {QStringLiteral("CAFE\u0301"), SameLayer, QStringLiteral("CAF\u00C9")},
        {QStringLiteral("cafe\u0301"), SameLayer, QStringLiteral("caf\u00E9")},
        {QStringLiteral("\u0301e"), LeadingMark, QStringLiteral("e")},
        // What prints otherwise stays apart: a ligature, a superscript, a full-width letter.
        {QStringLiteral("\uFB01eld"), OtherLayer, QStringLiteral("field")},
        {QStringLiteral("Zone\u00B2"), OtherLayer, QStringLiteral("Zone2")},
        {QStringLiteral("\uFF24emo Sites"), OtherLayer},
        {QStringLiteral("Cafe"), OtherLayer, QStringLiteral("Caf\u00E9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(c.verdict));
        const QString key = MapLayerFiles::LayerKey(c.like);
        const QString refusal = MapLayerFiles::NameRefusal(c.name);
        switch (c.verdict) {
        case SameLayer:
            EXPECT_TRUE(MapLayerFiles::IsLayerName(c.name));
            EXPECT_EQ(MapLayerFiles::LayerKey(c.name), key);
            EXPECT_EQ(MapLayerFiles::LayerSpelling(c.name), c.like);
            break;
        case Blank:
            EXPECT_TRUE(MapLayerFiles::IsBlankName(c.name));
            EXPECT_FALSE(MapLayerFiles::IsLayerName(c.name));
            EXPECT_TRUE(MapLayerFiles::LayerKey(c.name).isEmpty());
            EXPECT_TRUE(refusal.startsWith("A layer name must be specified")) << refusal.toStdString();
            break;
        case Undefined:
            EXPECT_FALSE(MapLayerFiles::IsBlankName(c.name));
            EXPECT_FALSE(MapLayerFiles::IsLayerName(c.name));
            EXPECT_TRUE(refusal.contains("cannot be a layer name: it holds ")) << refusal.toStdString();
            EXPECT_TRUE(refusal.endsWith("Type the name without it.")) << refusal.toStdString();
            break;
        case LeadingMark:
            EXPECT_FALSE(MapLayerFiles::IsLayerName(c.name));
            EXPECT_TRUE(refusal.contains("begins with an accent or other mark (U+0301)")) << refusal.toStdString();
            break;
        case OtherLayer:
            EXPECT_TRUE(MapLayerFiles::IsLayerName(c.name));
            EXPECT_NE(MapLayerFiles::LayerKey(c.name), key);
            break;
        case Breaking:
            EXPECT_FALSE(MapLayerFiles::IsBlankName(c.name));
            EXPECT_FALSE(MapLayerFiles::IsLayerName(c.name));
            // Named by its code where it stands too, never as it stands: it would break the message's line.
            EXPECT_EQ(refusal, QStringLiteral("\"Demo[%1]Sites\" cannot be a layer name: it holds ")
                                       .arg(c.like.mid(c.like.indexOf(QStringLiteral("U+")), 6)) +
                                   c.like +
                                   QStringLiteral(", which breaks the line wherever the name is listed.  Type the "
                                                  "name without it."));
            break;
        }
        // Whatever the name holds, the message holds no character that would break its line.
        const QList<uint> characters = refusal.toUcs4();
        EXPECT_FALSE(std::any_of(characters.cbegin(), characters.cend(), [](uint c) { return IsUnshowableCharacter(c); }))
            << refusal.toStdString();
    }
    // The case folded may leave accents to be composed again: a long s (an s, in any case) with
    // its dot above and a dot below is an s with both.
    EXPECT_EQ(MapLayerFiles::LayerKey(QStringLiteral("\u1E9B\u0323 Sites")), MapLayerFiles::LayerKey(QStringLiteral("\u1E69 Sites")));
    // A name is measured as its files will be named: here each character composes as two.
    EXPECT_FALSE(MapLayerFiles::IsLayerName(QString(80, QChar(0x0958))));
    EXPECT_TRUE(MapLayerFiles::NameRefusal(QString(80, QChar(0x0958))).contains("is too long for a layer name"));
    // The user is told which character it is, and what kind.
    EXPECT_EQ(MapLayerFiles::NameRefusal(QStringLiteral("Sites\uE000")),
              QStringLiteral("\"Sites\uE000\" cannot be a layer name: it holds a private-use character (U+E000), which "
                             "each computer shows its own way or not at all.  Type the name without it."));
    EXPECT_TRUE(MapLayerFiles::NameRefusal(QStringLiteral("\u0378")).contains("it holds U+0378, which is no defined character"));
    EXPECT_TRUE(MapLayerFiles::NameRefusal(QStringLiteral("A\U000F0000")).contains("(U+F0000)"));
}

// Every write through a name with characters that print nothing, or with its accents encoded
// otherwise, lands in the one layer file, named as the layer prints (accents composed); files
// made under such a name before are the layer's only when no file is spelt plainly, and are then
// listed under the plain spelling.
TEST_F(MapTest, NamesThatPrintAlikeWriteTheOneLayer)
{
    const QStringList names{QStringLiteral("Demo Sites"), QStringLiteral("\u200BDemo Sites"),
                            QStringLiteral("Demo\u2060 Sites"), QStringLiteral("Demo Sites\uFE0F"),
                            QStringLiteral("Demo\u00AD Sites"), QStringLiteral("\u3164Demo Sites")};
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(AddGeometryToMapDb(names[i], i + 1, *PointAt(i, i), "p")) << TakeMessages().join('\n').toStdString();
    EXPECT_EQ(QDir(MapPath("")).entryList({"*.shp"}, QDir::Files), QStringList{"Demo Sites.shp"});
    EXPECT_EQ(Features("Demo Sites").size(), names.size());
    ASSERT_TRUE(AddGeometryToMapDb(QStringLiteral("\u200BNew\u2060 Layer"), 9, *PointAt(1, 1), "n"));
    EXPECT_TRUE(QFile::exists(MapPath("New Layer.shp")));
    const QString reseau = QStringLiteral("R\u00E9seau");
    int id = 20;
    for (const QString& name : {QStringLiteral("Re\u0301seau"), reseau, QStringLiteral("re\u0301seau\u200B")})
        ASSERT_TRUE(AddGeometryToMapDb(name, ++id, *PointAt(2, 2), "r")) << TakeMessages().join('\n').toStdString();
    EXPECT_EQ(QDir(MapPath("")).entryList({"R*.shp"}, QDir::Files), QStringList{reseau + ".shp"});
    EXPECT_EQ(Features(reseau).size(), 3);

    // Files of one layer made under names with such characters, or with accents apart from their
    // letters: the plainly spelt one is taken, even where the other comes first in character
    // order (a soft hyphen before a Cyrillic letter, an "e" before an "\u00E9").
    QString error;
    const QString cyrillic = QStringLiteral("\u0421\u0430\u0439\u0442\u044B");
    const QString cafe = QStringLiteral("Caf\u00E9"), angstrom = QStringLiteral("\u00C5ngstr\u00F6m");
    for (const QString& made : {QStringLiteral("\u00AD") + cyrillic, cyrillic, QStringLiteral("Zone\u200B"),
                                QStringLiteral("Cafe\u0301"), cafe, QStringLiteral("\u212Bngstro\u0308m")})
        ASSERT_TRUE(mapkit::ShapeLayer::Create(MapPath(made + ".shp"), mapkit::atPoint, MapLayerFiles::LocationColumns(), error))
            << error.toStdString();
    EXPECT_EQ(QFileInfo(MapLayerFiles::LayerPath(cyrillic + QStringLiteral("\u200B"))).fileName(), cyrillic + ".shp");
    MapFolderListing listing;
    EXPECT_EQ(QFileInfo(listing.FindLayerFile(QStringLiteral("\u00AD") + cyrillic, ".dbf")).fileName(), cyrillic + ".dbf");
    EXPECT_EQ(QFileInfo(MapLayerFiles::LayerPath("Zone")).fileName(), QStringLiteral("Zone\u200B.shp"));
    EXPECT_EQ(QFileInfo(MapLayerFiles::LayerPath(QStringLiteral("Cafe\u0301"))).fileName(), cafe + ".shp");
    EXPECT_EQ(QFileInfo(listing.FindLayerFile(QStringLiteral("cafe\u0301"), ".shx")).fileName(), cafe + ".shx");
    EXPECT_EQ(QFileInfo(MapLayerFiles::LayerPath(angstrom)).fileName(), QStringLiteral("\u212Bngstro\u0308m.shp"));
    const QStringList listed = MapLayerFiles::LayerNames();
    EXPECT_EQ(listed, (QStringList{cafe, "Demo Sites", "New Layer", reseau, "Zone", angstrom, cyrillic}))
        << listed.join(", ").toStdString();
}

// The rules on which characters a layer name may hold are for new names: a layer whose files were
// made under a name they now refuse (a private-use character, a leading mark, a line separator) is
// listed, read and written as it stands, while a new layer of such a name is still refused.
TEST_F(MapTest, ALayerMadeBeforeTheRulesOnNewNamesIsListedReadAndWritten)
{
    const QStringList made{QStringLiteral("Sites\uE000"), QStringLiteral("\u0301Old Sites"),
                           QStringLiteral("Old\u2028Lines")};
    QString error;
    QDir().mkpath(MapPath(""));
    for (const QString& name : made)
        ASSERT_TRUE(mapkit::ShapeLayer::Create(MapPath(name + ".shp"), mapkit::atPoint,
                                               MapLayerFiles::LocationColumns(), error))
            << error.toStdString();
    const QStringList listed = MapLayerFiles::LayerNames();
    int id = 40;
    for (const QString& name : made) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(listed.contains(name)) << listed.join(", ").toStdString();
        EXPECT_FALSE(MapLayerFiles::IsNewLayerName(name));
        EXPECT_TRUE(MapLayerFiles::IsLayerName(name));
        ASSERT_TRUE(AddGeometryToMapDb(name, ++id, *PointAt(-150, 61), "kept")) << TakeMessages().join('\n').toStdString();
        QString label;
        const auto read = GetGeometryInMapDb(name, id, label, clsLocationGeometry::Point);
        EXPECT_EQ(read->GeometryType(), clsLocationGeometry::Point);
        EXPECT_EQ(label, "kept");
        EXPECT_TRUE(SetGeometryLabel(name, id, "Label", "relabelled"));
        EXPECT_EQ(Features(name), QStringList{QString::number(id) + ":relabelled"});
        EXPECT_TRUE(DeleteGeometryFromMapDb(name, id));
        EXPECT_TRUE(TakeMessages().isEmpty());
    }
    // A new layer of such a name is not made, by the map code or the add-layer dialog.
    for (const QString& name : {QStringLiteral("New\uE000"), QStringLiteral("New\u2028Lines")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(AddGeometryToMapDb(name, 60, *PointAt(1, 2), "n"));
        EXPECT_TRUE(TakeMessages().join('\n').contains("cannot be a layer name: it holds"));
        EXPECT_TRUE(MapLayerAdd::NewLayerNameRefusal(name, {}, nullptr).contains("cannot be a layer name: it holds"));
        EXPECT_FALSE(QFileInfo::exists(MapPath(name + ".shp")));
    }
}
