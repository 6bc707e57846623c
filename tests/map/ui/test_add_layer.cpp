// Adding and deleting map layers: a generated shapefile imported with a filter (Location rows
// made), an image with and without its world file, an empty layer, names refused so that adding
// never replaces files, and an empty layer deleted while a used one is kept.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../MapFixture.h"
#include "map/MapLayerAdd.h"
#include "map/ui/frmAddLayer.h"
#include "map/ui/frmMapImageInfo.h"
#include "shared/modAdoUtilities.h"

// Drives the real dialog on generated files. Each test sets the fields, clicks OK, then looks at
// the messages taken, at Canceled, at the files in the map folder and at the Location rows.
class AddLayerTest : public MapTest
{
protected:
    // Two of the three places have a POP over 1000, which the filter in the import test relies on.
    // The checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value.
    QString MakeSource()
    {
        const QString source = folder.filePath("places.shp");
        QString error;
        EXPECT_TRUE(mapkit::ShapeLayer::Create(source, mapkit::atPoint,
                                               {{"STATE", mapkit::atChar, 40}, {"CITY", mapkit::atChar, 40},
                                                {"POP", mapkit::atInteger, 9}},
                                               error));
        mapkit::ShapeLayer layer;
        EXPECT_TRUE(layer.Open(source, error));
        const struct {
            const char* state;
            const char* city;
            int pop;
            double x, y;
        } places[] = {{"CO", "Aspen Hollow", 9000, -105, 39}, {"CO", "Tiny", 10, -104, 38}, {"WY", "Sage Flat", 4000, -106, 42}};
        for (const auto& p : places) {
            auto g = mapkit::Geometry::New(mapkit::atPoint);
            g->AddPoint(p.x, p.y);
            layer.Append({g, {QString::fromLatin1(p.state), QString::fromLatin1(p.city), p.pop}});
        }
        EXPECT_TRUE(layer.Save(error)) << error.toStdString();
        return source;
    }
    QString MakeImage(const QString& name, bool withWorldFile)
    {
        QImage image(20, 10, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        image.fill(Qt::green);
        const QString path = folder.filePath(name + ".bmp");
        EXPECT_TRUE(image.save(path, "BMP"));
        if (withWorldFile) {
            QFile world(folder.filePath(name + ".bmw"));
            EXPECT_TRUE(world.open(QIODevice::WriteOnly));
            // A world file's six lines: pixel width, two rotation terms, pixel height, which is
            // negative because rows run southward, then x and y of the upper left pixel.
            world.write("0.5\r\n0\r\n0\r\n-0.5\r\n-110.25\r\n45.25\r\n");
        }
        return path;
    }
    // A new dialog with what it needs before any click. "Demo Sites" is given as a layer already
    // on the map, so that name counts as taken.
    std::unique_ptr<frmAddLayer> Open()
    {
        auto d = std::make_unique<frmAddLayer>();
        d->SetConnection(data);
        d->SetDD_Dsp(dd.get());
        d->SetMapLayerNames({"Demo Sites"});
        return d;
    }
    // The layer's files by name in sorted order, whatever their extension. The argument is part of
    // a wildcard pattern, so a caller may put "*" in it.
    QStringList MapFiles(const QString& layer)
    {
        return QDir(MapPath("")).entryList({layer + ".*"}, QDir::Files, QDir::Name);
    }
};

TEST_F(AddLayerTest, ImportsAShapefileWithAFilterAndMakesLocations)
{
    const QString source = MakeSource();
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), "Add Map Layer");
    EXPECT_TRUE(d->optImport()->isChecked());
    // In import mode the geometry type comes from the chosen file, so the user cannot set it.
    EXPECT_FALSE(d->cboGeometryType()->isEnabled());
    d->ChooseFile(source);
    EXPECT_EQ(d->FileExtension(), "shp");
    EXPECT_EQ(d->txtLayerName()->text(), "places");
    EXPECT_EQ(d->txtRecordCount()->text(), "3");
    EXPECT_EQ(d->cboGeometryType()->currentText(), "Point");
    // The integer field POP is not offered as a State/Country field.
    EXPECT_EQ(d->cboStateCountry()->count(), 3);   // "", STATE, CITY

    // The State/Country field must be picked.
    d->cmdOK()->click();
    EXPECT_EQ(TakeMessages(), QStringList{"A State/Country field must be picked."});
    d->cboStateCountry()->setCurrentText("STATE");
    d->cboCity()->setCurrentText("CITY");
    // The blanks around the filter must not make it invalid.
    d->txtFilter()->setText("  POP > 1000 ");
    d->chkSelectableEnabled()->setChecked(true);
    // Replaces the name suggested from the file, so the layer and its Location rows must be called
    // Towns and not places.
    d->txtLayerName()->setText("Towns");
    // The database already has locations, so the test counts the difference: Aspen Hollow with
    // 9000 and Sage Flat with 4000 come in, Tiny with 10 does not.
    const int before = Stored("select count(*) from Location").toInt();
    d->cmdOK()->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_FALSE(d->Canceled());
    EXPECT_EQ(d->LayerName(), "Towns");
    EXPECT_TRUE(d->SelectableEnabled());
    EXPECT_EQ(Stored("select count(*) from Location").toInt(), before + 2);
    EXPECT_EQ(Stored("select count(*) from Location where LayerName = 'Towns' and City = 'Tiny'"), "0");
    EXPECT_EQ(Features("Towns").size(), 2);

    // The layer cannot be deleted while Location rows name it; its name is taken now.
    QString error;
    EXPECT_FALSE(MapLayerAdd::DeleteLayerFiles("Towns", data, error));
    EXPECT_EQ(error, "Layer must be empty before it can be deleted.");
    EXPECT_FALSE(MapFiles("Towns").isEmpty());
    auto again = Open();
    again->optCreate()->click();
    // The name is compared without regard to case. This dialog was told only of Demo Sites, so the
    // refusal has to come from what the import left behind.
    again->txtLayerName()->setText("towns");
    again->cmdOK()->click();
    EXPECT_EQ(TakeMessages().size(), 1);
    // Canceled stays true until an OK has gone through, so callers can take it as "no layer was
    // added".
    EXPECT_TRUE(again->Canceled());
}

TEST_F(AddLayerTest, AddsAnImageWithAndWithoutItsWorldFile)
{
    // With a world file beside it: copied with it, no question.
    auto d = Open();
    // The period inside the name makes the split matter: the extension is "bmp", and the rest,
    // "relief.v2", is not suggested as a layer name.
    d->ChooseFile(MakeImage("relief.v2", true));
    EXPECT_EQ(d->FileExtension(), "bmp");   // split at the last period
    EXPECT_EQ(d->cboGeometryType()->currentText(), "Image");
    EXPECT_TRUE(d->txtLayerName()->text().isEmpty());
    d->txtLayerName()->setText("Relief");
    d->cmdOK()->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_FALSE(d->Canceled());
    EXPECT_EQ(MapFiles("Relief"), (QStringList{"Relief.bmp", "Relief.bmw"}));

    // Without one: the image information is asked; cancelling makes nothing and keeps the dialog open.
    auto e = Open();
    e->ChooseFile(MakeImage("scan", false));
    e->txtLayerName()->setText("Scan");
    // Answers the nested dialog that opens when no world file lies beside the image, as a user who
    // cancels it.
    dialogs.OnModal("frmMapImageInfo", [](QObject*) { return int(ModalRejected); });
    e->cmdOK()->click();
    EXPECT_TRUE(e->Canceled());
    EXPECT_TRUE(MapFiles("Scan").isEmpty());
    // A zero spacing is refused; a good place writes the world file.
    double spacing = 0;
    dialogs.OnModal("frmMapImageInfo", [&](QObject* o) {
        auto* info = static_cast<frmMapImageInfo*>(o);
        EXPECT_EQ(info->windowTitle(), "Image Information");
        info->SetUpperLeftLatitude(45);
        info->SetUpperLeftLongitude(-110);
        info->SetPixelSpacingVertical(spacing);
        info->SetPixelSpacingHorizontal(spacing);
        info->cmdOK()->click();
        // The handler answers "accepted" even when the inner dialog has refused the spacing of 0,
        // so the outer dialog must not go by that answer alone when it decides whether to add the
        // layer.
        return int(ModalAccepted);
    });
    e->cmdOK()->click();
    // One message for the zero spacing, not a second one from the outer dialog.
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_TRUE(MapFiles("Scan").isEmpty());
    spacing = 0.25;
    // The same dialog is used again after a cancel and a refusal; neither may leave anything
    // behind that stops a good try.
    e->cmdOK()->click();
    EXPECT_FALSE(e->Canceled());
    EXPECT_EQ(MapFiles("Scan"), (QStringList{"Scan.bmp", "Scan.bmw"}));
    QFile world(MapPath("Scan.bmw"));
    ASSERT_TRUE(world.open(QIODevice::ReadOnly));
    // The longitude comes before the latitude, the one spacing entered serves both axes with the
    // vertical one negated, and each line ends in CR LF.
    EXPECT_EQ(world.readAll(), "0.25\r\n0.0\r\n0.0\r\n-0.25\r\n-110\r\n45\r\n");

    // A file that is no image is refused.
    QFile fake(folder.filePath("fake.gif"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture");
    // Closed so that the text is on disk before the dialog reads it. The extension is that of an
    // image, so only the contents can give the file away.
    fake.close();
    auto f = Open();
    f->ChooseFile(fake.fileName());
    f->txtLayerName()->setText("Fake");
    f->cmdOK()->click();
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_TRUE(MapFiles("Fake").isEmpty());
}

TEST_F(AddLayerTest, TheImageInformationRefusesEmptyOrUnusableValuesAndTheFileDialogOffersOnlyPlaceableKinds)
{
    // Empty fields, then a corner alone, then a spacing of no use: each refused with its reason,
    // and the dialog stays open; no world file is written.
    auto d = Open();
    d->ChooseFile(MakeImage("blank", false));
    d->txtLayerName()->setText("Blank");
    QStringList refusals;
    // Starts as true, so the check at the end fails if the nested dialog never opened.
    bool accepted = true;
    dialogs.OnModal("frmMapImageInfo", [&](QObject* o) {
        auto* info = static_cast<frmMapImageInfo*>(o);
        info->cmdOK()->click();
        // Messages are taken after each click, while the nested dialog is still open, which ties
        // each refusal to the values entered just before it.
        refusals << TakeMessages();
        info->SetUpperLeftLatitude(45);
        info->SetUpperLeftLongitude(-110);
        info->cmdOK()->click();
        refusals << TakeMessages();
        // The dialog wants sizes greater than zero. The minus sign that a world file has for the
        // vertical spacing is added when the text is written, not typed here.
        info->SetPixelSpacingVertical(-0.5);
        info->SetPixelSpacingHorizontal(0.5);
        info->cmdOK()->click();
        refusals << TakeMessages();
        accepted = !info->Canceled();
        return int(ModalRejected);
    });
    d->cmdOK()->click();
    // Must stop the test when it fails, since the next lines index the list.
    ASSERT_EQ(refusals.size(), 3);
    EXPECT_TRUE(refusals[0].startsWith("Enter the upper left corner")) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[1].startsWith("Enter the pixel spacing")) << refusals[1].toStdString();
    EXPECT_TRUE(refusals[2].contains("greater than zero")) << refusals[2].toStdString();
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(MapFiles("Blank").isEmpty());

    // The file dialog lists the kinds the map places, and nothing else.
    struct FilterSeen : ScriptedDialogs {
        QString filter;
        // Notes the filter, then lets the scripted dialogs answer as usual. This override hides
        // the base class's other OpenFile forms, which the using line brings back.
        QString OpenFile(FileDialogOptions& options) override
        {
            filter = options.filter;
            return ScriptedDialogs::OpenFile(options);
        }
        using ScriptedDialogs::OpenFile;
    } seen;
    DialogService* previous = SetDialogs(&seen);
    d->cmdFileBrowse()->click();
    // Put back right after the click: seen is a local object, and the dialogs opened further down
    // need the fixture's own service again.
    SetDialogs(previous);
    const QStringList offered = FileFilterToQt(seen.filter);
    EXPECT_EQ(offered.first(), "Shape files (*.shp)");
    for (const QString& f : offered) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_FALSE(f.contains("*.*") || f.contains("png", Qt::CaseInsensitive) || f.contains("lan") || f.contains("bil"));
    }
    // A name typed there anyway is refused at once, in the dialog's own title.
    auto e = Open();
    // No such file is ever made, so the refusal rests on the extension alone.
    e->ChooseFile(folder.filePath("photo.png"));
    // Checked with ASSERT because the following lines use the pointer.
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->title, "Error in module frmAddLayer.cmdFileBrowse_Click");
    EXPECT_TRUE(dialogs.Last()->text.contains("\"png\" cannot be placed on the map")) << dialogs.Last()->text.toStdString();
    EXPECT_TRUE(e->txtFileName()->text().isEmpty());
}

TEST_F(AddLayerTest, CreatesAndDeletesAnEmptyLayerAndNeverReplacesFiles)
{
    auto d = Open();
    // Creating turns import mode's rules around: the geometry type is now the user's to choose,
    // the extension is fixed to "shp", and the layer starts as selectable.
    d->optCreate()->click();
    EXPECT_EQ(d->FileExtension(), "shp");
    EXPECT_TRUE(d->chkSelectableEnabled()->isChecked());
    EXPECT_TRUE(d->cboGeometryType()->isEnabled());
    d->cmdOK()->click();
    EXPECT_EQ(TakeMessages(), QStringList{"A Layer Name must be specified."});
    struct Case {
        const char* name;
        // Null where exactly one message is required but its wording is left open.
        const char* message;
    } refused[] = {{"Demo Sites", "Layer Name already exists.  Specify a different Layer Name."},
                   {"../Escape", nullptr},
                   {"Orphan", "Files named \"Orphan\" are already in the map folder.  Specify a different Layer Name."},
                   // Characters that print nothing are no part of a name; one with no sure glyph is refused.
                   {"\u2060Demo Sites\u200B", "Layer Name already exists.  Specify a different Layer Name."},
                   {"\u17B4", "A Layer Name must be specified."},
                   {"\u180B\u0301", "A Layer Name must be specified."},
                   {"Sites\uE000", "\"Sites\uE000\" cannot be a layer name: it holds a private-use character (U+E000), "
                                   "which each computer shows its own way or not at all.  Type the name without it."},
                   {"\u0378", "\"\u0378\" cannot be a layer name: it holds U+0378, which is no defined character and "
                              "shows as a box or not at all.  Type the name without it."},
                   // The accent typed apart from its letter: the name the locations give.
                   {"Cha\u0302teau", "Location records already name the layer \"Cha\u0302teau\".  Specify a different "
                                     "Layer Name."}};
    // Stores the name with the single letter U+00E2, while the case above types "a" followed by
    // U+0302. The two must count as one name. No file of that name exists, so only this Location
    // row can cause the refusal.
    data->Execute("update Location set LayerName = " + modAdoUtilities::SqlLiteral(Variant(QStringLiteral("Ch\u00E2teau"))) +
                  " where LocationID = (select min(LocationID) from Location)");
    // The orphan file below can only be opened for writing if its folder is there.
    QDir().mkpath(MapPath(""));
    // A lone .prj is no layer, yet it takes the name: a new layer called Orphan would otherwise
    // share its files with something already there.
    QFile orphan(MapPath("Orphan.prj"));
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    orphan.close();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        d->txtLayerName()->setText(c.name);
        d->cmdOK()->click();
        const QStringList shown = TakeMessages();
        // Exactly one message for each name, and the guard for shown[0] below.
        ASSERT_EQ(shown.size(), 1);
        if (c.message) {
            EXPECT_EQ(shown[0], c.message);
        }
        EXPECT_TRUE(d->Canceled());
    }
    // The refused names have left the existing file in place.
    EXPECT_TRUE(QFile::exists(MapPath("Orphan.prj")));

    d->cboGeometryType()->setCurrentText("Polygon");
    // The same dialog goes on after all the refusals and makes the layer.
    d->txtLayerName()->setText("Zones");
    d->cmdOK()->click();
    EXPECT_FALSE(d->Canceled());
    EXPECT_EQ(Layer("Zones").GeometryType(), mapkit::atPolygon);
    QString error;
    // No Location row names Zones, so unlike Towns above it may be deleted.
    ASSERT_TRUE(MapLayerAdd::DeleteLayerFiles("Zones", data, error)) << error.toStdString();
    EXPECT_TRUE(MapFiles("Zones").isEmpty());
    // Only the layer's own files go: a file whose name merely starts with it stays.
    EXPECT_TRUE(QFile::exists(MapPath("Orphan.prj")));

    // The files are named as the layer prints.
    d->txtLayerName()->setText("\u200BRoads\u2060");
    d->cmdOK()->click();
    EXPECT_FALSE(d->Canceled());
    // Lists the whole folder rather than one layer, so it also shows that nothing of Zones is left
    // and that the invisible characters around Roads reached no file name.
    EXPECT_EQ(QDir(MapPath("")).entryList(QDir::Files, QDir::Name),
              (QStringList{"Orphan.prj", "Roads.cpg", "Roads.dbf", "Roads.shp", "Roads.shx"}));
    // An accent typed apart from its letter is put on it; typed on it, the name is the same layer.
    d->txtLayerName()->setText("Re\u0301seau");
    d->cmdOK()->click();
    EXPECT_FALSE(d->Canceled());
    // The pattern matches the accented letter in either spelling, so a file written with the
    // accent apart would turn up in the list and fail the comparison.
    EXPECT_EQ(MapFiles("R*seau"), (QStringList{"R\u00E9seau.cpg", "R\u00E9seau.dbf", "R\u00E9seau.shp", "R\u00E9seau.shx"}));
    // Typed as one letter this time. The files made just before already take the name, which shows
    // that both ways of typing lead to the same files.
    d->txtLayerName()->setText("R\u00E9seau");
    d->cmdOK()->click();
    EXPECT_EQ(TakeMessages(),
              QStringList{"Files named \"R\u00E9seau\" are already in the map folder.  Specify a different Layer Name."});
}

TEST(MapLayerAdd, NamesSplitsAndWorldFiles)
{
    // The types are 0 and single bits, and each must come back from its name. The combination 3
    // has no name and gives "ERROR"; "Image" is a name with no type of its own and gives -1.
    for (int type : {0, 1, 2, 4, 8, 16})
        EXPECT_EQ(MapLayerAdd::GeometryTypeFromName(MapLayerAdd::GeometryTypeName(type)), type);
    EXPECT_EQ(MapLayerAdd::GeometryTypeName(3), "ERROR");
    EXPECT_EQ(MapLayerAdd::GeometryTypeFromName("Image"), -1);
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } splits[] = {{"C:\\maps\\roads.old.shp", "C:\\maps\\", "roads.old", "shp"},
                  {"/a/b/plain", "/a/b/", "plain", ""},
                  {"x.TIF", "", "x", "TIF"}};
    // The folder ends at the last separator of either kind and keeps it, and the extension starts
    // after the last period. A name without a period has an empty extension, and the case of "TIF"
    // is kept.
    for (const Case& c : splits) {
        SCOPED_TRACE(c.path);
        const MapLayerAdd::SplitName s = MapLayerAdd::SplitPath(c.path);
        EXPECT_EQ(s.folder, c.folder);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.extension, c.extension);
    }
    QString error;
    // The horizontal spacing comes first and the vertical second; the result has them on lines one
    // and four, the latter negated.
    EXPECT_EQ(MapLayerAdd::WorldFileText(0.5, 0.25, -105.5, 40, error), "0.5\r\n0.0\r\n0.0\r\n-0.25\r\n-105.5\r\n40\r\n");
    // An empty text is the sign of failure, and the reason is in error.
    EXPECT_TRUE(MapLayerAdd::WorldFileText(0, 0.25, -105.5, 40, error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(MapLayerAdd::WorldFileText(0.5, 0.25, std::nan(""), 40, error).isEmpty());
    // Spacing 1e308 and corner 1e308: one pixel's area is finite, an image's is not.
    EXPECT_TRUE(MapLayerAdd::WorldFileText(1e308, 1e308, 1e308, 1e308, error, QSize(4, 2)).isEmpty());
    EXPECT_TRUE(error.contains("too large to draw")) << error.toStdString();
    // The opposite trouble: at 1e308 adding 4 changes nothing in a double, so the image's left and
    // right edges fall together.
    EXPECT_TRUE(MapLayerAdd::WorldFileText(1, 1, 1e308, 1e308, error, QSize(4, 2)).isEmpty());
    EXPECT_TRUE(error.contains("no size")) << error.toStdString();
    // 30000 pixels at 0.5 are 15000 units wide, far more than the degrees of the globe, and still
    // pass: the size check is about what can be computed, not about real longitudes.
    EXPECT_FALSE(MapLayerAdd::WorldFileText(0.5, 0.25, -105.5, 40, error, QSize(30000, 30000)).isEmpty()) << error.toStdString();
}
