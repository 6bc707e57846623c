#include "shell/DictionaryUnitsLink.h"

#include "TestPaths.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogScripted.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The built dictionary and an empty data database in a fresh folder, joined to a units converter.
struct UnitsLinkTest : testing::Test {
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    DialogService* previous = nullptr;
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
    frmUnitsConverter converter;

    void SetUp() override {
        const QString built = testsupport::BinaryDir() + QStringLiteral("/data/");
        ASSERT_TRUE(QFile::copy(built + "DD_Dsp.mdb", folder.filePath("DD_Dsp.mdb")));
        ASSERT_TRUE(QFile::copy(built + "Kavlo_Empty.mdb", folder.filePath("KAVLO.mdb")));
        for (const char* name : {"DD_Dsp.mdb", "KAVLO.mdb"})
            QFile::setPermissions(folder.filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        previous = SetDialogs(&dialogs);
        data = std::make_shared<db::Connection>();
        data->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.filePath("KAVLO.mdb"));
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
    }
    void TearDown() override {
        dd.reset();
        data->Close();
        SetDialogs(previous);
    }
};

}  // namespace

TEST_F(UnitsLinkTest, JoinsDictionaryAndConverterBothWays) {
    {
        DictionaryUnitsLink link(*dd, converter);
        EXPECT_EQ(dd->BlankValue(), converter.Converter()->BlankValue());
        EXPECT_EQ(dd->Undefined(), converter.Converter()->Undefined());
        EXPECT_EQ(converter.DD_Dsp(), &link);

        const auto frequency = link.GetStdUnitsInfo("Frequency");
        ASSERT_TRUE(frequency.has_value());
        EXPECT_EQ(frequency->StoredUnits, "suHz");
        EXPECT_EQ(frequency->DisplayUnits, "suMHz");
        EXPECT_FALSE(link.GetStdUnitsInfo("No Such Units").has_value());

        // A stored value shown in the configuration's display units.
        QString units;
        EXPECT_EQ(converter.DataToDisplayString(152475000.0, "Frequency", units).left(7), "152.475");
        EXPECT_EQ(units, "MHz");

        // A record's field shown as the entity's item configures it, through the dictionary seam.
        RecordsetPtr items = dd->GetItemInfoList("Frequency");
        RecordsetPtr record = std::make_shared<db::Recordset>();
        record->Open("SELECT 152475000 AS FixedFreq", data);
        units.clear();
        EXPECT_EQ(link.FieldToDisplayString(items, "FixedFreq", record, units).left(7), "152.475");
        EXPECT_EQ(units, "MHz");
        EXPECT_TRUE(link.GetItemInfoList("Frequency").size() > 0);
    }
    // The hand-over is taken back with the link.
    EXPECT_EQ(converter.DD_Dsp(), nullptr);
}

// The description of each latitude and longitude item gives the latitude's limits and the
// longitude's, as its boxes take them, whatever single range the dictionary gives the pair.
TEST_F(UnitsLinkTest, ACoordinatePairsDescriptionGivesTheLatitudesAndTheLongitudesLimits) {
    DictionaryUnitsLink link(*dd, converter);
    struct Case { const char* entity; const char* table; };
    const Case cases[] = {{"Location", "Location"}, {"Stage Location", "Location"}, {"Station Location", "Location"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        RecordsetPtr item = dd->GetItemInfo(c.entity, c.table, "Longitude");
        ASSERT_TRUE(item && !item->IsEOF());
        ASSERT_EQ(item->Fields("FieldName2").Value().toString(), "Latitude");
        const QString text = dd->GetItemDescription(item, false);
        EXPECT_TRUE(text.endsWith("  Minimum Value: 90 0'0\"S 180 0'0\"W lat/lon  Maximum Value: 90 0'0\"N 180 0'0\"E lat/lon"))
            << text.toStdString();
    }
}
