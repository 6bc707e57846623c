// An import whose locations name map layers the data folder does not have: it makes them, up to
// the most one import makes; a file that names more is refused before anything is written.
#include "ExchangeFixture.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/ImportRun.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"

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
        QByteArray records;
        for (int i = 1; i <= count; ++i)
            records += "    <Rec_Location>\r\n      <LocationID>" + QByteArray::number(i) +
                       "</LocationID>\r\n      <LocationType>C</LocationType>\r\n      <StateCountry>ZZ</StateCountry>\r\n"
                       "      <City>Place " + QByteArray::number(i) + "</City>\r\n      <Approved>Unapproved</Approved>\r\n"
                       "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n      <Latitude>" +
                       QByteArray::number(30 + i % 10) + "</Latitude>\r\n      <Longitude>" + QByteArray::number(-100 - i % 10) +
                       "</Longitude>\r\n      <LayerName>Layer " + QByteArray::number(i % layers) +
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
