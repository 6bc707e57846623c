// Control set-up from data items (on stand-in controls that answer the same members) and the
// display names of records.
#include "DictionaryFixture.h"
#include "StandInControls.h"

namespace {

// Text columns of the made-up item row. A key given to ItemRow has to be one of these names or one
// of the two Boolean columns added there.
const QStringList kItemColumns = {"ParentEntity", "TableName",   "FieldName",  "FieldName2",    "ControlType",
                                  "Label",        "Tooltip",     "DefaultValue", "AllowedChars", "MinValue",
                                  "MaxValue",     "EnabledConstraint", "PickListRef", "DbPickListRef",
                                  "GePickListRef", "StdUnitsRef"};

// An item row with every column set-up reads; `values` overrides the defaults.
RecordsetPtr ItemRow(const QMap<QString, Variant>& values)
{
    // Builds the row in memory, with no table behind it: columns first, then Open, then one new
    // row. The structure has to be complete before the row is added.
    auto rs = std::make_shared<db::Recordset>();
    for (const QString& c : kItemColumns)
        rs->Fields().Append(c, db::adVarWChar, 255);
    rs->Fields().Append("AllowBlank", db::adBoolean);
    rs->Fields().Append("AllowZero", db::adBoolean);
    rs->Open();
    rs->AddNew();
    // Both flags start as true, so a case that names neither keeps a blank or a 0 and its
    // DefaultValue is not used.
    rs->Fields("AllowBlank").SetValue(true);
    rs->Fields("AllowZero").SetValue(true);
    // Runs after the two flags are set, so an entry such as {"AllowZero", false} wins over the
    // default. Columns not named here get no value at all.
    for (auto it = values.begin(); it != values.end(); ++it)
        rs->Fields(it.key()).SetValue(it.value());
    // Update stores the new row and MoveFirst puts the cursor on it, because set-up reads the
    // current row.
    rs->Update();
    rs->MoveFirst();
    return rs;
}

}  // namespace

// Gives the set-up tests a one-row table of their own, so the values a control shows are known in
// advance and do not depend on the demo data.
class SetupTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        data->ExecuteNative("CREATE TABLE Vals (ID LONG NOT NULL PRIMARY KEY, T TEXT(20) COLLATE NOCASE, N DOUBLE, "
                            "Lat DOUBLE, Lon DOUBLE)");
        // T is left out and so stays Null, while N is a real 0. The blank rule and the zero rule
        // can then be tried on the same row.
        Data("insert into Vals (ID, N, Lat, Lon) values (1, 0, 10, 20)");
        record = DataRows("select * from Vals");
    }
    RecordsetPtr record;
};

TEST_F(SetupTest, TextBoxTakesLengthLimitsValueAndDefault)
{
    // Expected lengths by table and field: 70 for Stations.Name, but 0 for ApprovalComment.Comment
    // and for the table Nowhere. An unknown table is therefore no error; set-up still returns
    // true.
    struct Case {
        const char* table;
        const char* field;
        int maxLength;
    } lengths[] = {{"Stations", "Name", 70}, {"ApprovalComment", "Comment", 0}, {"Nowhere", "Nothing", 0}};
    for (const Case& c : lengths) {
        qv7dcTextBox box;
        // Starts at a value set-up would not choose, so an expected 0 proves that MaxLength was
        // written and not merely left alone.
        box.MaxLength = -1;
        // There is no record here, so the dictionary row alone drives the result. The last two
        // arguments say whether disabling is supported and whether messages are kept silent.
        ASSERT_TRUE(dd->SetupControl(&box, ItemRow({{"ControlType", "EDITBOX"}, {"TableName", c.table},
                                                    {"FieldName", c.field}, {"Label", "Name"}}),
                                     nullptr, false, false));
        EXPECT_EQ(box.MaxLength, c.maxLength) << c.field;
        EXPECT_EQ(box.Tag, QString::fromLatin1(c.field));
        EXPECT_EQ(box.Label, "Name");
        EXPECT_EQ(box.UnclassifiedColor, dd->ClassLetterToColor("U"));
    }

    // The default replaces a value in two situations: a blank where AllowBlank is false, and a 0
    // where AllowZero is false. For N = 0 with AllowZero false and default "1" the box shows "1";
    // with AllowZero true it shows "0".
    struct ValueCase {
        const char* field;
        bool allowBlank, allowZero;
        const char* defaultValue;
        bool withRecord;
        const char* shown;
    } values[] = {
        {"T", false, true, "7", false, "7"},     // no record: blank, takes the default
        {"T", false, true, "dflt", true, "dflt"},   // Null text reads as blank
        {"T", true, true, "dflt", true, ""},
        {"N", true, false, "1", true, "1"},     // 0 where zero is not allowed
        {"N", true, true, "1", true, "0"},
    };
    for (const ValueCase& c : values) {
        qv7dcTextBox box;
        ASSERT_TRUE(dd->SetupControl(&box, ItemRow({{"ControlType", "EDITBOX"}, {"TableName", "Vals"},
                                                    {"FieldName", c.field}, {"AllowBlank", c.allowBlank},
                                                    {"AllowZero", c.allowZero}, {"DefaultValue", c.defaultValue}}),
                                     c.withRecord ? record : nullptr, false, false));
        // Compared as text, because the value may come from a number column, a text column or the
        // default.
        EXPECT_EQ(CStr(box.Value), QString::fromLatin1(c.shown)) << c.field << " " << c.defaultValue;
    }
    // Null behaves differently by column type. With AllowBlank false, the Null in T took its
    // default above, whereas the Null in N must leave the box empty.
    Data("update Vals set N = Null");
    record = DataRows("select * from Vals");
    qv7dcTextBox nullNumber;
    dd->SetupControl(&nullNumber, ItemRow({{"ControlType", "EDITBOX"}, {"FieldName", "N"}, {"AllowBlank", false},
                                           {"DefaultValue", "5"}}),
                     record, false, false);
    EXPECT_EQ(CStr(nullNumber.Value), "");   // a Null number takes no default

    Data("update Vals set T = 'abc'");
    record = DataRows("select * from Vals");
    // AllowBlank stays true in this item, so only the zero rule could bring in the default "1".
    // Both checks below show values that must not be taken for 0.
    const RecordsetPtr zeroRule = ItemRow({{"ControlType", "EDITBOX"}, {"FieldName", "T"}, {"AllowZero", false},
                                           {"DefaultValue", "1"}});
    qv7dcTextBox text;
    dd->SetupControl(&text, zeroRule, record, false, false);
    EXPECT_EQ(CStr(text.Value), "abc");   // a text that is no number is not 0
    // MoveLast and then MoveNext leave the cursor behind the last row, where there is no current
    // row to read. Set-up has to cope with that, and the empty text must not count as 0.
    record->MoveLast();
    record->MoveNext();
    qv7dcTextBox atEnd;
    dd->SetupControl(&atEnd, zeroRule, record, false, false);
    EXPECT_EQ(CStr(atEnd.Value), "");   // a record at its end reads as the empty text

    qv7dcTextBox bounds;
    // MinValue is not given, so this preset must survive. One limit, here MaxValue, is enough to
    // switch the bounds check on.
    bounds.BoundsMin = 99;
    dd->SetupControl(&bounds, ItemRow({{"ControlType", "EDITBOX"}, {"FieldName", "T"}, {"MaxValue", "10"},
                                       {"AllowedChars", "0123"}}),
                     record, false, false);
    EXPECT_TRUE(bounds.BoundsCheck);
    EXPECT_EQ(bounds.BoundsMax, 10.0);
    EXPECT_EQ(bounds.BoundsMin, 99.0);
    EXPECT_EQ(bounds.AllowedChars, "0123");
    // Covers the whole test: none of the set-ups above may have shown a message, not even the one
    // for the unknown table.
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(SetupTest, EnabledFollowsTheConstraintOnlyWhenDisablingIsSupported)
{
    // N is 0, so the constraint N > 5 is false. The box is disabled when support is true and stays
    // enabled when it is false, where the constraint has no effect.
    for (bool support : {false, true}) {
        qv7dcTextBox box;
        box.Enabled = true;
        dd->SetupControl(&box, ItemRow({{"ControlType", "EDITBOX"}, {"FieldName", "T"}, {"EnabledConstraint", "N > 5"}}),
                         record, support, false);
        EXPECT_EQ(box.Enabled, !support);
    }
}

TEST_F(SetupTest, UnknownControlTypeSetsOnlyColours)
{
    // The result and the colours are the same in both passes; the silent flag decides only whether
    // a message appears.
    for (bool silent : {true, false}) {
        qv7dcTextBox box;
        EXPECT_FALSE(dd->SetupControl(&box, ItemRow({{"ControlType", "FIXEDDBPICKLIST"}, {"FieldName", "T"},
                                                     {"ParentEntity", "E"}, {"TableName", "Vals"}}),
                                      record, false, silent));
        // An empty Tag shows that set-up stopped before tying the control to its field, although
        // the colours were already set.
        EXPECT_EQ(box.Tag, "");
        EXPECT_EQ(box.SecretColor, dd->ClassLetterToColor("S"));
        const QStringList shown = TakeMessages();
        if (silent) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            // Asserted before first() is used, since an empty list has no first element.
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first(),
                      "Invalid data item dictionary field encountered in routine DD_Dsp.SetupControl\r\nField Unknown "
                      "for data item:\r\n  ParentEntity = E\r\n  TableName    = Vals\r\n  FieldName    = T\r\n\r\n");
        }
    }
}

TEST_F(SetupTest, FieldMissingFromTheRecordLeavesTheControlUntouched)
{
    qv7dcTextBox box;
    // Both presets differ from what set-up would write, so any early assignment to the control
    // would show up below.
    box.MaxLength = -1;
    box.UnclassifiedColor = 12345;
    // Vals has no column called Missing, so reading the value fails. Unlike an unknown control
    // type, this must not even change the colours.
    EXPECT_FALSE(dd->SetupControl(&box, ItemRow({{"ControlType", "EDITBOX"}, {"FieldName", "Missing"},
                                                 {"TableName", "Vals"}, {"Label", "Gone"}}),
                                  record, false, false));
    EXPECT_EQ(box.UnclassifiedColor, 12345);   // the value is read before anything is set
    EXPECT_EQ(box.MaxLength, -1);
    EXPECT_EQ(box.Tag, "");
    EXPECT_EQ(box.Label, "");
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Invalid data item dictionary field encountered in routine DD_Dsp.SetupControl"));
}

TEST_F(SetupTest, RadarTypeListDependsOnTheSpreadSpectrumState)
{
    // Five entries with the values 1 to 5 make it easy to see which ones were kept, and that each
    // text stays with its own value.
    Dict("update DD_Dsp_PickList_EN set PlDisplayStrings = 'A|B|C|D|E', PlValues = '1|2|3|4|5', PlDisplayValue = 0 "
         "where PickListName = 'RadarTypePickList'");
    // Index 4 depends on the hold text: "True" gives C, D and E, "False" gives A, B and E. Index 1
    // gives A, B, E and index 2 gives C, D, E, though both have "True". E is in both lists.
    struct Case {
        qint16 idx;
        const char* hold;
        const char* list;
        const char* values;
    } cases[] = {{4, "True", "C|D|E", "3|4|5"}, {4, "False", "A|B|E", "1|2|5"}, {1, "True", "A|B|E", "1|2|5"},
                 {2, "True", "C|D|E", "3|4|5"}};
    for (const Case& c : cases) {
        // This state is shared and not passed to SetupControl, so it has to be set before the
        // call.
        TreeViewSpreadSpectrumState().SprdSpecIdx = c.idx;
        TreeViewSpreadSpectrumState().TxSpreadSpectrumHold = c.hold;
        qv7dcPickList list;
        // The type is written in lower case with spaces around it, so this also checks that
        // neither matters when the control type is recognised.
        ASSERT_TRUE(dd->SetupControl(&list, ItemRow({{"ControlType", " picklist "}, {"FieldName", "T"},
                                                     {"PickListRef", "RadarTypePickList"}}),
                                     record, false, false));
        EXPECT_EQ(list.List, QString::fromLatin1(c.list)) << c.idx << c.hold;
        EXPECT_EQ(list.ListXlat, QString::fromLatin1(c.values));
    }
    // Puts the shared state back to its initial values, so that later code does not inherit the
    // last case.
    TreeViewSpreadSpectrumState() = SpreadSpectrumState();

    qv7dcPickList yesNo;
    // Fills the list straight from its name, without an item row or a record.
    dd->SetupPickListControl(&yesNo, "YesNoPickList");
    EXPECT_FALSE(yesNo.List.isEmpty());
    // List and ListXlat are matched by position, so they need the same number of separators. One
    // more or one fewer would pair texts with the wrong values.
    EXPECT_EQ(yesNo.List.count('|'), yesNo.ListXlat.count('|'));
}

TEST_F(SetupTest, DatabasePickListTakesItsTableAndTheRecordsConnection)
{
    qv7dcGenericDBPickList list;
    ASSERT_TRUE(dd->SetupControl(&list, ItemRow({{"ControlType", "DBPICKLIST"}, {"FieldName", "T"},
                                                 {"DbPickListRef", "StdCurvePickList"}, {"Label", "Curve"}}),
                                 nullptr, false, false));
    // The expected texts are read from the dictionary row itself, so the test keeps working when
    // that row's content is edited.
    RecordsetPtr row = DictRows("select * from DD_Dsp_DbPickList_EN where DbPickListName = 'StdCurvePickList'");
    EXPECT_EQ(list.Table, CStr(row->Fields("DbPlTable").Value()));
    EXPECT_EQ(list.ReturnField, CStr(row->Fields("DbPlReturnField").Value()));
    EXPECT_EQ(list.DisplayFields, CStr(row->Fields("DbPlFields").Value()));
    EXPECT_EQ(list.ChooseString, "Curve");
    EXPECT_FALSE(list.Distinct);
    // No record was passed, and the list still gets the data connection. It is held in a Variant
    // and has to be unpacked before the pointers are compared.
    EXPECT_EQ(list.DbConnection.value<ConnectionPtr>(), data);
    EXPECT_EQ(list.DD_Dsp, nullptr);   // only a list that may add rows gets the dictionary
}

TEST_F(SetupTest, UnitsControlTakesItsConfigurationAndBuildsItsToolTip)
{
    StdUnits2 units;
    units.Units = 2;   // shown in MHz
    ASSERT_TRUE(dd->SetupControl(&units, ItemRow({{"ControlType", "STDUNITS2"}, {"FieldName", "Lat"},
                                                  {"FieldName2", "Lon"}, {"StdUnitsRef", "Frequency"},
                                                  {"MinValue", "0"}, {"MaxValue", "100000000"},
                                                  {"AllowedChars", "xyz"}}),
                                 record, false, false));
    // These four numbers come from the units configuration that StdUnitsRef names, not from the
    // item row, which holds only the reference.
    EXPECT_EQ(units.Kind, 5);
    EXPECT_EQ(units.ProgrammerUnits, 1);
    EXPECT_EQ(units.DefaultDisplayUnits, 2);
    EXPECT_EQ(units.SignificantDigits, 7);
    // FieldName fills Value and FieldName2 fills Value2, here Lat = 10 and Lon = 20 from the same
    // row.
    EXPECT_DOUBLE_EQ(units.Value.toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(units.Value2.toDouble(), 20.0);
    EXPECT_EQ(units.AllowedChars, "");   // not for units controls
    // The limits are given in stored units but shown in display units: 100000000 becomes 100 MHz.
    // The note about blanks appears because ItemRow allows them by default.
    EXPECT_EQ(units.ToolTipText, "Minimum: 0 Maximum: 100 MHz (blank allowed)");

    // A units row whose stored and displayed units are the same and whose SignificantDigits is
    // Null, to try the fallback of 3 digits.
    Data("insert into PreferredUnits (Label, Kind, StoredUnits, DisplayUnits, SignificantDigits) values "
         "('ProbeFixed', 'ukFixedUnits', 'suDecibels', 'suDecibels', Null)");
    // Makes the dictionary read its tables again, so the row just inserted can be found.
    dd->ClearAllCaches();
    StdUnits2 fixed;
    fixed.Units = 3;
    ASSERT_TRUE(dd->SetupControl(&fixed, ItemRow({{"ControlType", "STDUNITS2"}, {"FieldName", "N"},
                                                  {"StdUnitsRef", "ProbeFixed"}, {"MaxValue", "30"},
                                                  {"AllowBlank", false}}),
                                 record, false, false));
    // The preset Units of 3 has no influence here. With fixed units there is nothing to choose, so
    // the caption carries the unit.
    EXPECT_EQ(fixed.DefaultDisplayUnits, 0);
    EXPECT_EQ(fixed.UnitsCaption, "dB");
    EXPECT_EQ(fixed.SignificantDigits, 3);
    // No minimum was given and blanks are not allowed, so both of those parts are left out of the
    // tooltip.
    EXPECT_EQ(fixed.ToolTipText, "Maximum: 30 dB");

    StdUnits2 noRecord;
    EXPECT_FALSE(dd->SetupControl(&noRecord, ItemRow({{"ControlType", "STDUNITS2"}, {"FieldName", "Lat"},
                                                      {"FieldName2", "Lon"}}),
                                  nullptr, false, true));   // a second field needs a record
}

// ---- Instance names -----------------------------------------------------------------------

class NameTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        // One table holds the columns the different naming rules read, so a single row can serve
        // all of them.
        data->ExecuteNative("CREATE TABLE Named (ID LONG NOT NULL PRIMARY KEY, A TEXT(20) COLLATE NOCASE, "
                            "B TEXT(20) COLLATE NOCASE, C TEXT(20) COLLATE NOCASE, Num DOUBLE, PowerType TEXT(1), "
                            "Power DOUBLE, Factor LONG, Constant DOUBLE, AssignmentType TEXT(1), "
                            "AgencySerialNumber TEXT(20), EmDes TEXT(20), Sensitivity DOUBLE)");
        // B is an empty text, not Null, whereas Num, Constant and Sensitivity are left out and
        // stay Null. The expected names depend on that difference.
        Data("insert into Named (ID, A, B, C, Power, PowerType, Factor, AssignmentType, AgencySerialNumber, EmDes) "
             "values (1, 'one', '', 'three', 5, 'X', 4, 'R', 'AF 123', '16K0F3E')");
        record = DataRows("select * from Named");
    }
    QString Name(const char* func, const char* fields)
    {
        // Removes the entity left by the previous call, so that only one Probe row with the wanted
        // rule exists.
        Dict("delete from DD_Dsp_Entity where Entity = 'Probe'");
        Dict(QStringLiteral("insert into DD_Dsp_Entity (Entity, TableName, LabelRef, NameFunc, NameField, DisplayOrder) "
                            "values ('Probe', 'Named', 'ProbeLabel', '%1', '%2', 1)")
                 .arg(QString::fromLatin1(func), QString::fromLatin1(fields)));
        // Without this, the rule read for an earlier case could still be in use.
        dd->ClearAllCaches();
        // Uses whatever row `record` holds at this moment. A test changes the data by assigning
        // `record` again before calling Name.
        return dd->GetEntityInstanceName("Probe", record);
    }
    RecordsetPtr record;
};

TEST_F(NameTest, EveryNamingRule)
{
    // The entity refers to its label by resource name, so this text is what appears as "[Probe]"
    // in the names below.
    Dict("insert into DD_Dsp_String_EN (ResourceName, ResourceString) values ('ProbeLabel', 'Probe')");
    // Field keeps the separator of an empty part, so A, B and C give "one -  - three";
    // FieldNoBlanks drops it. The Power, Assignment and Sensitivity rules use their own heading
    // instead of the label. Power type X adds no word, which leaves a trailing space, and an
    // unknown rule returns an error text as the name.
    struct Case {
        const char* func;
        const char* fields;
        const char* name;
    } cases[] = {
        {"None", "", ""},
        {"Entity", "", "[Probe]"},
        {"Auto", "A", "[Probe] one"},
        {"Field", "A|B|C", "[Probe] one -  - three"},
        {"FieldNoBlanks", "A|B|C", "[Probe] one - three"},
        {"FieldNoBlanks", "B|Num", "[Probe] 0"},   // a Null number shows as 0, blank text is skipped
        {"Power", "", "[Power] 5 "},
        {"Harmonic", "", "[Probe] 4th"},
        {"SpuriousEm", "", "[Probe] Maximum"},
        {"IF Selectivity", "", "[Probe] "},
        {"Assignment", "", "[Assignment] Relinquished AF 123"},
        {"Sensitivity", "", "[Emission - Sensitivity] 16K0F3E"},
        {"Nonsense", "", "ERROR: Invalid FuncName in Dictionary"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Name(c.func, c.fields), QString::fromLatin1(c.name)) << c.func;
    // Even the invalid rule name shows no message; its error text is the only sign.
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Takes the other branch of three rules: factor 9 gives "Other" where 4 gave "4th", type P
    // adds "Peak", and a Constant of 2.5 replaces "Maximum".
    Data("update Named set Factor = 9, Constant = 2.5, PowerType = 'P'");
    record = DataRows("select * from Named");
    EXPECT_EQ(Name("Harmonic", ""), "[Probe] Other");
    EXPECT_EQ(Name("Power", ""), "[Power] 5  Peak");
    EXPECT_EQ(Name("SpuriousEm", ""), "[Probe] at 2.5 ");

    record = DataRows("select * from Named where ID = 0");   // at its end
    // With no current row only the label is left, without the space that normally precedes the
    // field values.
    EXPECT_EQ(Name("Field", "A"), "[Probe]");
    EXPECT_EQ(Name("None", "A"), "");

    // A live row is needed again, because at the end of a record the Field rule above returned
    // just the label.
    record = DataRows("select * from Named");
    // A field that is not in the record makes the whole name empty and shows one message; the
    // label is not returned on its own.
    EXPECT_EQ(Name("Field", "NoSuchField"), "");
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Error querying for info on Entity Probe in routine GetEntityInstanceName\r\n\r\n"));
}

TEST_F(NameTest, LinkAndCouplingNamesReadTheirStations)
{
    Data("insert into Certification (CertificationID) values (7)");
    Data("insert into Stations (StationID, CertificationID, Name) values (1, 7, 'North')");
    Data("insert into Stations (StationID, CertificationID, Name) values (2, 7, 'South')");
    // The table holds only station numbers, so the names "North" and "South" can only come from
    // Stations.
    data->ExecuteNative("CREATE TABLE LinkProbe (ID LONG PRIMARY KEY, TxStationID LONG, RxStationID LONG)");
    Data("insert into LinkProbe (ID, TxStationID, RxStationID) values (1, 1, 2)");
    Dict("insert into DD_Dsp_Entity (Entity, TableName, NameFunc, DisplayOrder) values ('LinkProbe', 'LinkProbe', 'Link', 1)");
    EXPECT_EQ(dd->GetEntityInstanceName("LinkProbe", DataRows("select * from LinkProbe")), "[Link] from North to South");
    // No station has the number 99. The name becomes empty as a whole, rather than "from North to"
    // with a gap, and one message is shown.
    Data("update LinkProbe set RxStationID = 99");
    EXPECT_EQ(dd->GetEntityInstanceName("LinkProbe", DataRows("select * from LinkProbe")), "");
    EXPECT_EQ(TakeMessages().size(), 1);
}
