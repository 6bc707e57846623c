// An import whose locations name map layers the data folder does not have: it makes them, up to
// the most one import makes; a file that names more is refused before anything is written.
#include "ExchangeFixture.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/ImportRun.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"

#include <functional>

namespace {

class CertifierRights : public AccessRightsView {
public:
    bool IsCertifier() const override { return true; }
    bool IsReviewEngineer() const override { return false; }
};

class ImportMapLayersTest : public ExchangeTest {
protected:
    // A purge-and-replace location file of `count` points, location i on the layer "Layer <i mod layers>".
    QString LocationFile(int count, int layers)
    {
        return LocationFile(count, [layers](int i) { return "Layer " + QByteArray::number(i % layers); });
    }
    // The same with location i on the layer layerOf(i), written as it stands.
    QString LocationFile(int count, const std::function<QByteArray(int)>& layerOf)
    {
        QByteArray records;
        for (int i = 1; i <= count; ++i)
            records += "    <Rec_Location>\r\n      <LocationID>" + QByteArray::number(i) +
                       "</LocationID>\r\n      <LocationType>C</LocationType>\r\n      <StateCountry>ZZ</StateCountry>\r\n"
                       "      <City>Place " + QByteArray::number(i) + "</City>\r\n      <Approved>Unapproved</Approved>\r\n"
                       "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n      <Latitude>" +
                       QByteArray::number(30 + i % 10) + "</Latitude>\r\n      <Longitude>" + QByteArray::number(-100 - i % 10) +
                       "</Longitude>\r\n      <LayerName>" + layerOf(i) +
                       "</LayerName>\r\n    </Rec_Location>\r\n";
        const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<KAVLO>\r\n"
                               "  <FileType>KAVLO Export File</FileType>\r\n  <Version>" +
                               ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion()).toUtf8() +
                               "</Version>\r\n  <TopLogicalRecordName>Location</TopLogicalRecordName>\r\n"
                               "  <TopRecordCount>" + QByteArray::number(count) +
                               "</TopRecordCount>\r\n  <PurgeReplace>True</PurgeReplace>\r\n  <LogRec_Location>\r\n" +
                               records + "  </LogRec_Location>\r\n</KAVLO>\r\n";
        const QString path = tmp.filePath(QStringLiteral("locations%1.xml").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(doc);
        return path;
    }
    bool Import(const QString& file)
    {
        dd->SetAccessRights(&rights);
        ImportRun run(*dd, data);
        run.SetNoPrompt(true);
        run.SetCertifier(true);
        return run.Run(file);
    }
    QStringList LayerFiles() const { return QDir(MapLayerFiles::MapFolder()).entryList({QStringLiteral("*.shp")}, QDir::Files); }
    QString Told() const
    {
        QStringList texts;
        for (const DialogRecord& r : dialogs.Shown())
            texts << r.text;
        return texts.join(u'\n');
    }

    CertifierRights rights;
    int files = 0;
};

}  // namespace

TEST_F(ImportMapLayersTest, TheLayersTheLocationsNameAreMadeUpToTheMostOneImportMakes)
{
    FreshDataFolder();
    const int most = MapLayerFiles::kMaxNewLayersPerImport;
    // More locations than layers: the limit counts layers.
    ASSERT_TRUE(Import(LocationFile(2 * most, most))) << Told().toStdString();
    EXPECT_EQ(LayerFiles().size(), most);
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Location where not IsNull(Geometry)")), 0);
    for (const int i : {1, most, 2 * most}) {
        SCOPED_TRACE(i);
        QString label;
        const qint32 id = CLng(ddrs::Scalar(data, QStringLiteral("select LocationID from Location where City = 'Place %1'").arg(i)));
        EXPECT_EQ(modRuroDozUtilities::GetGeometryInMapDb(QStringLiteral("Layer %1").arg(i % most), id, label,
                                                          clsLocationGeometry::Point, true)
                      ->GeometryType(),
                  clsLocationGeometry::Point);
    }
}

TEST_F(ImportMapLayersTest, AFileNamingMoreNewLayersIsRefusedBeforeAnythingIsWritten)
{
    FreshDataFolder();
    const int most = MapLayerFiles::kMaxNewLayersPerImport;
    const QString file = LocationFile(most + 1, most + 1);
    EXPECT_FALSE(Import(file));
    const QString told = Told();
    EXPECT_TRUE(told.startsWith("The import was refused")) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Location ZZ, Place 1: ") +
                              MapLayerFiles::NewLayersRefusal(QStringLiteral("Layer 1"), most + 1) + "."))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("an import makes at most %1 new layers").arg(most)));
    EXPECT_TRUE(told.contains("Nothing was imported."));
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Location")), 0);
    EXPECT_TRUE(LayerFiles().isEmpty());

    // Layers the data folder has do not count: with two of them made, the same file imports.
    for (const int i : {0, 1})
        ASSERT_TRUE(modRuroDozUtilities::CreateNewShapeFile(QStringLiteral("Layer %1").arg(i), mapkit::atPoint));
    dialogs.ClearShown();
    ASSERT_TRUE(Import(file)) << Told().toStdString();
    EXPECT_EQ(LayerFiles().size(), most + 1);
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Location")), most + 1);
}

TEST_F(ImportMapLayersTest, NamesThatCountAsOneLayerMakeOneLayerAndCountOnceAgainstTheLimit)
{
    FreshDataFolder();
    const int most = MapLayerFiles::kMaxNewLayersPerImport;
    // Letters that fold alike but lower-case apart, and blanks around the name. Layer number n
    // has two layers: five spellings of "fold n sss" and three of "fold n+1000 μ".
    const QList<QByteArray> spellings{"Fold %1 sss",   "Fold %1 ss\xC5\xBF", "FOLD %1 \xC5\xBF\xC5\xBFS", " Fold %1 sss",
                                      "Fold %1 sss  ", "Fold %1 \xC2\xB5",   "Fold %1 \xCE\xBC",         "FOLD %1 \xCE\x9C"};
    const auto spell = [&spellings](int n, int spelling) {
        return QByteArray(spellings[spelling]).replace("%1", QByteArray::number(spelling >= 5 ? n + 1000 : n));
    };
    const auto layerOf = [&spell](int numbers) {
        return [&spell, numbers](int i) { return spell(i % numbers, (i / numbers) % 8); };
    };
    // most / 2 numbers, two layers each: the most an import makes, in eight spellings each.
    const QString file = LocationFile(8 * most, layerOf(most / 2));
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        dialogs.ClearShown();
        ASSERT_TRUE(Import(file)) << Told().toStdString();
        EXPECT_EQ(LayerFiles().size(), most) << LayerFiles().join(u'|').toStdString();
        EXPECT_EQ(MapLayerFiles::LayerNames().size(), most);
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Location")), 8 * most);
    }
    // The rows name each layer in one spelling, and every location is on its layer whichever
    // spelling asks for it.
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from (select distinct LayerName from Location)")), most);
    for (const int i : {1, most / 2 + 1, 3 * most + 7, 6 * most + 3}) {
        SCOPED_TRACE(i);
        const qint32 id = CLng(ddrs::Scalar(data, QStringLiteral("select LocationID from Location where City = 'Place %1'").arg(i)));
        const bool greek = (i / (most / 2)) % 8 >= 5;
        for (int spelling = greek ? 5 : 0; spelling < (greek ? 8 : 5); ++spelling) {
            const QString asked = QString::fromUtf8(spell(i % (most / 2), spelling));
            QString label;
            EXPECT_EQ(modRuroDozUtilities::GetGeometryInMapDb(asked, id, label, clsLocationGeometry::Point, true)->GeometryType(),
                      clsLocationGeometry::Point)
                << asked.toStdString();
        }
    }

    // One layer more, in however many spellings, is refused before anything is written.
    FreshDataFolder();
    dialogs.ClearShown();
    EXPECT_FALSE(Import(LocationFile(8 * (most + 2), layerOf(most / 2 + 1))));
    EXPECT_TRUE(Told().contains(QStringLiteral("one of %1 map layers").arg(most + 2))) << Told().toStdString();
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Location")), 0);
    EXPECT_TRUE(LayerFiles().isEmpty());
}

TEST_F(ImportMapLayersTest, ABlankLayerNameIsNoLayerAndBlanksAroundANameMakeNoSecondLayer)
{
    FreshDataFolder();
    // A zero-width space, a word joiner and a byte-order mark print nothing: no name either.
    const QList<QByteArray> names{" ", "   ", "\xE2\x80\x8B", " \xE2\x81\xA0\xEF\xBB\xBF ", "Demo Sites ", "Demo Sites",
                                  "  Demo Sites"};
    const QString file = LocationFile(int(names.size()), [&names](int i) { return names[i - 1]; });
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        dialogs.ClearShown();
        ASSERT_TRUE(Import(file)) << Told().toStdString();
        EXPECT_EQ(LayerFiles(), QStringList{QStringLiteral("Demo Sites.shp")});
    }
    for (int i = 1; i <= int(names.size()); ++i) {
        SCOPED_TRACE(i);
        RecordsetPtr row = ddrs::OpenReadOnly(data, QStringLiteral("select LocationID, LayerName from Location where City = 'Place %1'").arg(i));
        ASSERT_FALSE(ddrs::AtEnd(row));
        const Variant layer = ddrs::Value(row, QStringLiteral("LayerName"));
        const qint32 id = CLng(ddrs::Value(row, QStringLiteral("LocationID")));
        ddrs::Close(row);
        if (i <= 4) {
            EXPECT_TRUE(IsNull(layer));
        } else {
            EXPECT_EQ(CStr(layer), QStringLiteral("Demo Sites"));
            QString label;
            EXPECT_EQ(modRuroDozUtilities::GetGeometryInMapDb(QStringLiteral("Demo Sites"), id, label, clsLocationGeometry::Point, true)
                          ->GeometryType(),
                      clsLocationGeometry::Point);
        }
    }
    // Neither the map nor the import takes a blank name for a layer.
    for (const QString& blank : {QStringLiteral("   "), QStringLiteral("\u200B"), QStringLiteral("\u00AD\u200D\u3164")}) {
        EXPECT_FALSE(MapLayerFiles::IsLayerName(blank));
        EXPECT_TRUE(MapLayerFiles::LayerKey(blank).isEmpty());
        EXPECT_TRUE(MapLayerFiles::NameRefusal(blank).startsWith("A layer name must be specified"));
    }
    EXPECT_TRUE(MapLayerFiles::IsLayerName(QStringLiteral("\u200BSites")));
}

TEST_F(ImportMapLayersTest, ALayerNameTooLongForTheMapFolderIsRefusedBeforeAnythingIsWritten)
{
    // Two bytes a letter: 120 letters leave room for the longest file made from the name (a save's
    // new file, the lock), 121 do not, although both pass the 200-character rule.
    QByteArray fits, tooLong;
    for (int i = 0; i < 120; ++i)
        fits += "\xC3\xA9";
    tooLong = fits + "\xC3\xA9";
    FreshDataFolder();
    dialogs.ClearShown();
    EXPECT_FALSE(Import(LocationFile(3, [&](int i) { return i == 2 ? tooLong : QByteArray("Short"); })));
    EXPECT_TRUE(Told().contains(QStringLiteral("is too long for a layer name"))) << Told().toStdString();
    EXPECT_FALSE(Told().contains(QStringLiteral("in use"))) << Told().toStdString();
    EXPECT_TRUE(Told().contains("Nothing was imported."));
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Location")), 0);
    EXPECT_TRUE(QDir(MapLayerFiles::MapFolder()).entryList(QDir::Files).isEmpty());

    const QString file = LocationFile(2, [&](int) { return fits; });
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        dialogs.ClearShown();
        ASSERT_TRUE(Import(file)) << Told().toStdString();
        EXPECT_EQ(LayerFiles(), QStringList{QString::fromUtf8(fits) + QStringLiteral(".shp")});
        QString label;
        const qint32 id = CLng(ddrs::Scalar(data, QStringLiteral("select LocationID from Location where City = 'Place 2'")));
        EXPECT_EQ(modRuroDozUtilities::GetGeometryInMapDb(QString::fromUtf8(fits), id, label, clsLocationGeometry::Point, true)
                      ->GeometryType(),
                  clsLocationGeometry::Point);
    }
}

TEST_F(ImportMapLayersTest, NamesThatPrintAlikeMakeOneLayerAndAnUndefinedCharacterIsRefused)
{
    FreshDataFolder();
    const QString sites = QStringLiteral("Demo Sites"), reseau = QStringLiteral("R\u00E9seau"),
                  angstrom = QStringLiteral("\u00C5ngstr\u00F6m");
    const struct {
        QByteArray name;   // as the file has it
        QString layer;     // as the location's layer is written; none for no layer
    } cases[] = {
        // Zero-width space, word joiner, variation selector, soft hyphen, combining grapheme joiner
        // and Hangul filler before, inside or after the name.
        {"\xE2\x80\x8B" "Demo Sites", sites},
        {"Demo\xE2\x81\xA0 Sites", sites},
        {"Demo Sites\xEF\xB8\x8F", sites},
        {"Demo\xC2\xAD Sites", sites},
        {"Demo \xCD\x8FSites", sites},
        {"\xE3\x85\xA4" "Demo Sites", sites},
        {"Demo Sites\xE2\x80\x8B", sites},
        {"De\xE2\x81\xA0mo Sites\xC2\xAD", sites},
        {"\xEF\xB8\x8E" "Demo Sites\xCD\x8F", sites},
        {"Demo Sites", sites},
        // An accent apart from its letter first, then on it; the angstrom sign, then the letter.
        {"Re\xCC\x81seau", reseau},
        {"R\xC3\xA9seau", reseau},
        {"re\xCC\x81seau\xE2\x80\x8B", reseau},
        {"\xE2\x84\xAB" "ngstro\xCC\x88m", angstrom},
        {"\xC3\x85ngstr\xC3\xB6m", angstrom},
        // Names of nothing that prints, or of a lone mark.
        {"\xE1\x9E\xB4", QString()},
        {"\xE1\xA0\x8B", QString()},
        {"\xCC\x81", QString()},
    };
    const int count = int(std::size(cases));
    ASSERT_TRUE(Import(LocationFile(count, [&cases](int i) { return cases[i - 1].name; }))) << Told().toStdString();
    QStringList files = LayerFiles();
    files.sort();
    EXPECT_EQ(files, (QStringList{sites + ".shp", reseau + ".shp", angstrom + ".shp"})) << files.join(", ").toStdString();
    for (int i = 1; i <= count; ++i) {
        SCOPED_TRACE(i);
        const Variant layer = ddrs::Scalar(data, QStringLiteral("select LayerName from Location where City = 'Place %1'").arg(i));
        if (cases[i - 1].layer.isEmpty())
            EXPECT_TRUE(IsNull(layer));
        else
            EXPECT_EQ(CStr(layer), cases[i - 1].layer) << CStr(layer).toStdString();
    }

    // A private-use character is refused in words before anything is written.
    FreshDataFolder();
    dialogs.ClearShown();
    EXPECT_FALSE(Import(LocationFile(2, [](int i) { return i == 2 ? QByteArray("Sites\xEE\x80\x80") : QByteArray("Sites"); })));
    EXPECT_TRUE(Told().contains(QStringLiteral("it holds a private-use character (U+E000)"))) << Told().toStdString();
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Location")), 0);
    EXPECT_TRUE(LayerFiles().isEmpty());
}
