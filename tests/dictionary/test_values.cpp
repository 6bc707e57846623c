// Field values under the blank and Null rules, values in and out of controls, validation
// messages and defaults.
#include "DictionaryFixture.h"
#include "StandInControls.h"

namespace {

RecordsetPtr Item(const QList<QPair<QString, Variant>>& values)
{
    auto rs = std::make_shared<db::Recordset>();
    for (const auto& v : values) {
        const int type = v.second.metaType().id() == QMetaType::Bool ? db::adBoolean : db::adVarWChar;
        rs->Fields().Append(v.first, type, 255);
    }
    rs->Open();
    rs->AddNew();
    for (const auto& v : values)
        rs->Fields(v.first).SetValue(v.second);
    rs->Update();
    rs->MoveFirst();
    return rs;
}

}  // namespace

class ValueTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        data->ExecuteNative(
            "CREATE TABLE Vals (ID LONG NOT NULL PRIMARY KEY, T TEXT(20) COLLATE NOCASE, TN TEXT(20) COLLATE NOCASE "
            "NOT NULL DEFAULT '', N DOUBLE, NN DOUBLE NOT NULL DEFAULT 0, B YESNO, BN YESNO NOT NULL DEFAULT 0, "
            "D DATETIME, SpreadSpecType LONG, TxSpreadSpectrum YESNO, RadarType TEXT(2) COLLATE NOCASE)");
        Data("insert into Vals (ID) values (1)");
        rs = DataRows("select * from Vals");
    }
    db::Field& F(const char* name) { return rs->Fields(QString::fromLatin1(name)); }
    RecordsetPtr rs;
};

TEST_F(ValueTest, NullFieldsReadByTheBlankRules)
{
    struct Case {
        const char* field;
        bool supportNulls;
        Variant expected;
    } cases[] = {
        {"T", true, QString()},  {"T", false, QString()}, {"B", false, false}, {"B", true, Null()},
        {"D", false, Variant::fromValue<qint16>(0)},      {"D", true, Null()}, {"N", false, Variant::fromValue<qint16>(0)},
    };
    for (const Case& c : cases) {
        const Variant v = dd->GetFieldValue(F(c.field), c.supportNulls);
        EXPECT_EQ(IsNull(v), IsNull(c.expected)) << c.field << c.supportNulls;
        if (!IsNull(c.expected)) {
            EXPECT_TRUE(clsDD_Dsp::IsSameValues(v, c.expected)) << c.field << c.supportNulls;
        }
    }
}

TEST_F(ValueTest, BlanksAreWrittenAsNullOrTheTypesSubstitute)
{
    const double blank = dd->BlankValue();
    EXPECT_TRUE(dd->SetFieldValue(F("N"), 5.0, true));
    EXPECT_TRUE(dd->SetFieldValue(F("N"), blank, true));
    EXPECT_TRUE(IsNull(F("N").Value()));
    EXPECT_TRUE(dd->SetFieldValue(F("NN"), 2.0, true));
    EXPECT_TRUE(dd->SetFieldValue(F("NN"), dd->Undefined(), true));
    EXPECT_DOUBLE_EQ(F("NN").Value().toDouble(), 0.0);
    EXPECT_TRUE(dd->SetFieldValue(F("BN"), true, true));
    EXPECT_TRUE(dd->SetFieldValue(F("BN"), QString(), true));
    EXPECT_EQ(F("BN").Value().toBool(), false);
    EXPECT_FALSE(dd->SetFieldValue(F("TN"), blank, true));   // already the empty text
    EXPECT_TRUE(dd->SetFieldValue(F("T"), QString("abc"), true));
    EXPECT_FALSE(dd->SetFieldValue(F("T"), QString("abc"), true));
    EXPECT_TRUE(dd->SetFieldValue(F("T"), QString("ABC"), true));
    rs->Update();
    EXPECT_TRUE(TakeMessages().isEmpty());

    RecordsetPtr computed = DataRows("select ID, 1 + 1 as Two from Vals");
    EXPECT_FALSE(dd->SetFieldValue(computed->Fields("Two"), 3, true));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), "Error setting Field Two to value [3].\r\n\r\nField is not updatable.");
}

TEST_F(ValueTest, BlankAndSameValueRules)
{
    EXPECT_TRUE(dd->IsBlankField(0, F("NN")));
    EXPECT_FALSE(dd->IsBlankField(0, F("N")));
    EXPECT_TRUE(dd->IsBlankField(false, F("BN")));
    EXPECT_TRUE(dd->IsBlankField(dd->BlankValue(), F("N")));
    EXPECT_FALSE(dd->IsBlankField(QString("x"), F("TN")));

    struct Case {
        Variant a, b;
        bool same, apparent;
    } cases[] = {
        {Null(), Null(), true, true},        {Null(), QString(), false, false}, {5, QString("5"), false, true},
        {5, 5.0, true, true},                {QString("a"), QString("A"), false, false},
        {Variant(), QString(), true, true},  {Variant(), 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clsDD_Dsp::IsSameValues(c.a, c.b), c.same) << c.a.toString().toStdString() << "/" << c.b.toString().toStdString();
        EXPECT_EQ(clsDD_Dsp::IsSameApparentValues(c.a, c.b), c.apparent) << c.a.toString().toStdString();
    }
}

TEST_F(ValueTest, ControlValuesTurnMarkersIntoBlank)
{
    StdUnits2 units;
    EXPECT_TRUE(dd->SetControlValue(&units, QString()));
    EXPECT_EQ(units.Value.toDouble(), units.BlankValue);
    EXPECT_EQ(dd->GetControlValue(&units).toString(), "");   // never the marker number
    dd->SetControlValue(&units, QString("12.5"));
    EXPECT_DOUBLE_EQ(units.Value.toDouble(), 12.5);
    dd->SetControlValue2(&units, dd->Undefined());
    EXPECT_EQ(units.Value2.toDouble(), units.BlankValue);

    qv7dcTextBox box;
    dd->SetControlValue(&box, Null());
    EXPECT_EQ(box.Value.toString(), "");

    ctlGenericDataItem generic;
    generic.ControlType = "STDUNITS2";
    generic.BlankValue = -1;
    dd->SetControlValue(&generic, QString());
    EXPECT_EQ(generic.Value.toDouble(), -1.0);

    units.Text = "1";
    units.Text2 = "2";
    EXPECT_EQ(dd->GetControlText(&units), "1");
    units.TwoValued = true;
    EXPECT_EQ(dd->GetControlText(&units), "1 2");
}

TEST_F(ValueTest, ValidationMessagesAsWritten)
{
    auto item = [](bool blank, bool zero, const char* chars, const char* min, const char* max) {
        return Item({{"Label", QString("Power")}, {"AllowBlank", blank}, {"AllowZero", zero},
                     {"AllowedChars", QString::fromLatin1(chars)}, {"MinValue", QString::fromLatin1(min)},
                     {"MaxValue", QString::fromLatin1(max)}});
    };
    struct Case {
        RecordsetPtr item;
        Variant value;
        const char* message;   // "" = valid
    } cases[] = {
        {item(false, true, "", "", ""), Null(), "Power is required."},
        {item(false, true, "", "", ""), QString(), "Power is required."},
        {item(true, false, "", "", ""), 0, "May not be zero."},
        {item(true, false, "", "", ""), QString("0"), "May not be zero."},
        {item(true, false, "", "", ""), QString(), ""},
        {item(true, false, "", "", ""), QString("abc"), ""},
        {item(true, true, "0123456789", "", ""), QString("12a4"), "Invalid character 'a'."},
        {item(true, true, "0123456789", "", ""), 1234, ""},
        {item(true, true, "", "1", "10"), 0.5, "Outside allowed range."},
        {item(true, true, "", "1", "10"), 11, "Outside allowed range."},
        {item(true, true, "", "1", "10"), 1, ""},
        {item(true, true, "", "1", "10"), 10, ""},
        {item(true, true, "", "", "10"), 11, "Outside allowed range."},
        {item(true, true, "", "", "10"), -5, ""},
        {item(true, true, "", "1", "10"), QString(), ""},
    };
    for (const Case& c : cases) {
        QString message = "untouched";
        const bool valid = dd->ValidateFieldValue(c.value, c.item, message);
        const QString expected = QString::fromLatin1(c.message);
        EXPECT_EQ(valid, expected.isEmpty()) << c.message << " " << c.value.toString().toStdString();
        EXPECT_EQ(message, expected.isEmpty() ? QString("untouched") : expected);
    }
}

TEST_F(ValueTest, BlankClassifiedItemsFailAgainstTheRecord)
{
    RecordsetPtr item = Item({{"FieldName", QString("T")}, {"HasClassification", true}, {"ValidConstraint", QString()},
                              {"InvalidMsgRef", QString()}, {"TableName", QString("Vals")}});
    auto classes = std::make_shared<db::Recordset>();
    classes->Fields().Append("FieldName", db::adVarWChar, 70);
    classes->Fields().Append("Class", db::adInteger);
    classes->Open();
    QString message;
    EXPECT_TRUE(dd->ValidateFieldAgainstRecord(F("T"), item, rs, classes, message));
    EXPECT_TRUE(dd->ValidateFieldAgainstRecord(F("T"), item, rs, nullptr, message));
    classes->AddNew();
    classes->Fields("FieldName").SetValue(QString("T"));
    classes->Fields("Class").SetValue(2);
    classes->Update();
    EXPECT_FALSE(dd->ValidateFieldAgainstRecord(F("T"), item, rs, classes, message));
    EXPECT_EQ(message, "Blank data items may not be classified");

    Dict("insert into DD_Dsp_String_EN (ResourceName, ResourceString) values ('ProbeInvalid', 'Needs more power.')");
    RecordsetPtr constrained = Item({{"FieldName", QString("T")}, {"HasClassification", false},
                                     {"ValidConstraint", QString("NN > 1")}, {"InvalidMsgRef", QString("ProbeInvalid")},
                                     {"TableName", QString("Vals")}});
    EXPECT_FALSE(dd->ValidateFieldAgainstRecord(F("T"), constrained, rs, nullptr, message));
    EXPECT_EQ(message, "Needs more power.");
}

TEST_F(ValueTest, DefaultsAndTheSpreadSpectrumState)
{
    auto item = [](const char* field, const char* def, bool blank, bool zero) {
        return Item({{"FieldName", QString::fromLatin1(field)}, {"DefaultValue", QString::fromLatin1(def)},
                     {"AllowBlank", blank}, {"AllowZero", zero}});
    };
    EXPECT_TRUE(dd->ApplyDefaults(rs, item("NN", "1", true, false), true));
    EXPECT_DOUBLE_EQ(F("NN").Value().toDouble(), 1.0);
    EXPECT_FALSE(dd->ApplyDefaults(rs, item("NN", "7", true, true), true));
    EXPECT_TRUE(dd->ApplyDefaults(rs, item("T", "dflt", false, true), true));
    EXPECT_EQ(F("T").Value().toString(), "dflt");
    EXPECT_FALSE(dd->ApplyDefaults(rs, item("N", "3", true, true), true));   // Null kept where Nulls are supported
    EXPECT_TRUE(IsNull(F("N").Value()));

    F("SpreadSpecType").SetValue(4);
    F("TxSpreadSpectrum").SetValue(true);
    EXPECT_FALSE(dd->ApplyDefaults(rs, item("SpreadSpecType", "", true, true), true));
    EXPECT_FALSE(dd->ApplyDefaults(rs, item("TxSpreadSpectrum", "", true, true), true));
    EXPECT_EQ(TreeViewSpreadSpectrumState().SprdSpecIdx, 4);
    EXPECT_EQ(TreeViewSpreadSpectrumState().TxSpreadSpectrumHold, "True");
    F("RadarType").SetValue(QString("1"));
    EXPECT_TRUE(dd->ApplySpectrumDefaults(rs, nullptr, true));
    EXPECT_TRUE(IsNull(F("RadarType").Value()));
    rs->Update();
    TreeViewSpreadSpectrumState() = SpreadSpectrumState();
}

// Whether a field takes Null: as the dictionary describes it (an identifying field never does),
// for a table named in any case; a field the dictionary does not describe, as the database says.
TEST_F(ValueTest, FieldsTakeNullAsTheDictionaryDescribesThem)
{
    data->ExecuteNative("ALTER TABLE Certification ADD COLUMN ExtraOpen TEXT(5)");
    data->ExecuteNative("ALTER TABLE Certification ADD COLUMN ExtraRequired TEXT(5) NOT NULL DEFAULT ''");
    RecordsetPtr cert = DataRows("select * from Certification where 1 = 0");
    struct Case {
        const char* field;
        bool nullable;
    } cases[] = {
        {"ApprovalStatement", true}, {"CertificationID", false}, {"Agency", false},
        {"ExtraOpen", true},         {"ExtraRequired", false},
    };
    for (const QString& table : {QString(), QStringLiteral("Certification"), QStringLiteral("CERTIFICATION")})
        for (const Case& c : cases)
            EXPECT_EQ(dd->AdoFieldIsNullable(cert->Fields(QString::fromLatin1(c.field)), table), c.nullable)
                << c.field << " " << table.toStdString();
    // A field of a table outside the dictionary is answered by the database.
    EXPECT_TRUE(dd->AdoFieldIsNullable(F("T")));
    EXPECT_FALSE(dd->AdoFieldIsNullable(F("TN")));
}
