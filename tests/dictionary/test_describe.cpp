// The help text of a data item, composed from an item row.
#include "test_logical_fixture.h"

#include <map>

namespace {

class MegaFormatter : public UnitsFormatter
{
public:
    QString FieldToDisplayString(const RecordsetPtr&, const QString&, const RecordsetPtr&, QString& units) override
    {
        units.clear();
        return QString();
    }
    QString DataToDisplayString(const Variant& value, const QString& configName, QString& units) override
    {
        units = configName == QLatin1String("Frequency") ? QStringLiteral("MHz") : QStringLiteral("?");
        return NumberToText(CDbl(value) / 1e6);
    }
};

}  // namespace

TEST_F(DemoDictionaryTest, ItemDescriptionsComposeTheirPiecesInOrder)
{
    MegaFormatter formatter;
    dd->SetUnitsFormatter(&formatter);
    auto fieldSize = [&](const char* field) {
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(QStringLiteral("select FieldSize from DD_Dsp_Field where TableName = 'Certification' and "
                                "FieldName = '%1'").arg(field),
                 dd->Connection(), db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        return Column(rs, "FieldSize").value(0);
    };
    const QString kye = QStringLiteral("IsKyeLogin()");
    const QString kyeAgency = QStringLiteral("LoginAgency() in \"AR,N,AF,CG\"");
    struct Case {
        std::map<QString, QString> columns;   // others ''
        bool readOnly;
        QString text;
    } cases[] = {
        {{{"DareDescription", "Power delivered to the antenna"}}, false,
         "DARE Definition: Power delivered to the antenna"},
        {{{"Description", "Desc"}, {"DareDescription", "not used"}}, false, "Desc"},
        {{{"VisibleConstraint", kye}, {"RequiredConstraint", "Stage > 1 and " + kyeAgency}, {"Description", "Desc"}},
         false, "Kye Only.  Kye required item. Desc"},
        {{{"RequiredConstraint", "iskyelogin()"}, {"Description", "Desc"}}, false, " Kye required item. Desc"},
        {{{"Description", "Desc"}, {"WriteAccess", "Certifier|Review Engineer"}}, true,
         "Desc  READONLY.  To modify you must be a Certifier or Review Engineer."},
        {{{"Description", "Desc"}, {"WriteAccess", "Certifier"}}, false, "Desc  To modify you must be a Certifier."},
        {{{"Description", "Desc"}, {"WriteAccess", "True"}}, false, "Desc"},
        {{{"Description", "Desc"}, {"WriteAccess", "False"}}, false, "Desc"},
        {{{"Description", "Desc"}, {"ControlType", "EditBox"}, {"TableName", "Certification"}, {"FieldName", "System"}},
         false, "Desc  Maximum Length: " + fieldSize("System")},
        {{{"Description", "Desc"}, {"ControlType", "EDITBOX"}, {"TableName", "Certification"}, {"FieldName", "Stage"}},
         false, "Desc"},
        {{{"Description", "Desc"}, {"AllowedChars", "0123456789-"}}, false, "Desc  Allowed Characters: 0123456789-"},
        {{{"Description", "Desc"}, {"ControlType", "StdUnits2"}, {"StdUnitsRef", "Frequency"},
          {"MinValue", "1500000"}, {"MaxValue", "30000000"}},
         false, "Desc  Minimum Value: 1.5 MHz  Maximum Value: 30 MHz"},
        {{{"Description", "Desc"}, {"ControlType", "STDUNITS2"}, {"StdUnitsRef", "Frequency"}, {"MinValue", "low"},
          {"MaxValue", "30000000"}, {"Block1494", "12"}},
         false, "Desc  Minimum Value: "},
        {{{"Description", "Desc"}, {"ControlType", "EDITBOX"}, {"MinValue", "-5"}}, false,
         "Desc  Minimum Value: -5"},
        // Bounds that only mark "no limit" are not told.
        {{{"Description", "Desc"}, {"ControlType", "EDITBOX"}, {"MinValue", "-2147483648"}, {"MaxValue", "1E+300"}},
         false, "Desc"},
        {{{"Description", "Desc"}, {"Block1494", "12|14"}, {"Page1494", "Transmitter"}}, false,
         "Desc  Printed in block \"12\" on 1494 Transmitter page and in block \"14\"."},
        {{{"Block1494", "7"}}, false, "  Printed in block \"7\"."},
    };
    const QStringList names = {"ControlType", "VisibleConstraint", "RequiredConstraint", "Description",
                               "DareDescription", "WriteAccess", "TableName", "FieldName", "AllowedChars",
                               "MinValue", "MaxValue", "StdUnitsRef", "Block1494", "Page1494"};
    for (const Case& c : cases) {
        QStringList select;
        for (const QString& name : names) {
            const auto it = c.columns.find(name);
            select << clsDD_Dsp::SqlLiteral(it == c.columns.end() ? QString() : it->second) + " as " + name;
        }
        SCOPED_TRACE(select.join(", ").toStdString());
        RecordsetPtr item = Rows("select " + select.join(", "));
        EXPECT_EQ(dd->GetItemDescription(item, c.readOnly), c.text);
    }
    // A row that lacks the columns gives what was composed before the gap, and no message.
    EXPECT_EQ(dd->GetItemDescription(Rows("select 'IsKyeLogin' as VisibleConstraint"), false), "Kye Only. ");
    EXPECT_TRUE(TakeMessages().isEmpty());
    dd->SetUnitsFormatter(nullptr);
}
