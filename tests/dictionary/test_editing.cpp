// Editing a dictionary row in place: which editor, which row, what is written, and the switch
// that allows it.
#include "DictionaryFixture.h"

#include "shared/modKavloUtilities.h"
#include "shared/modKavloUtilitiesDetail.h"

namespace {

class EditorsStub : public DictionaryEditors
{
public:
    QStringList calls;
    GridEditorRequest grid;
    RecordEditorRequest record;
    std::function<bool(const RecordEditorRequest&)> onRecord = [](const RecordEditorRequest&) { return false; };

    void RunGridEditor(const GridEditorRequest& request) override
    {
        calls << "grid";
        grid = request;
    }
    bool RunRecordEditor(const RecordEditorRequest& request) override
    {
        calls << "record";
        record = request;
        return onRecord(request);
    }
};

class Roles : public AccessRightsView
{
public:
    bool IsCertifier() const override { return false; }
    bool IsReviewEngineer() const override { return true; }
};

}  // namespace

TEST_F(DictionaryTest, DisplayDictionaryEditsTheRowAndEmptiesTheCaches)
{
    EditorsStub editors;
    Roles roles;
    dd->SetEditors(&editors);
    dd->SetAccessRights(&roles);
    Dict("insert into DD_Dsp_Entity (Entity, TableName, LabelRef, Editor, DisplayOrder) values "
         "('Probe''s', 'Certification', 'ProbeLabel', 'RecordEditor', 1)");
    RecordsetPtr row = dd->GetEntityInfo("Probe's");
    ASSERT_TRUE(row);
    EXPECT_EQ(CStr(row->Fields("LabelRef").Value()), "ProbeLabel");

    // The user changes the label reference and saves.
    editors.onRecord = [](const RecordEditorRequest& r) {
        r.dataRecord->Fields("LabelRef").SetValue(QString("Changed"));
        return true;
    };
    dd->DisplayDictionary(row, "DD_Dsp_Entity");
    ASSERT_EQ(editors.calls, QStringList{"record"});
    EXPECT_EQ(editors.record.title, "Display/Edit DD_Dsp_Entity");
    EXPECT_EQ(editors.record.accessRights, &roles);   // the user's own rights, nothing granted
    RecordsetPtr again = dd->GetEntityInfo("Probe's");
    ASSERT_TRUE(again);
    EXPECT_EQ(CStr(again->Fields("LabelRef").Value()), "Changed");   // caches were emptied

    // Cancelled: nothing is written.
    editors.onRecord = [](const RecordEditorRequest& r) {
        r.dataRecord->Fields("LabelRef").SetValue(QString("Dropped"));
        return false;
    };
    dd->DisplayDictionary(again, "DD_Dsp_Entity");
    RecordsetPtr third = dd->GetEntityInfo("Probe's");
    EXPECT_EQ(CStr(third->Fields("LabelRef").Value()), "Changed");
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DictionaryTest, DisplayDictionaryChoosesTheGridEditorByConfiguration)
{
    EditorsStub editors;
    dd->SetEditors(&editors);
    Dict("insert into DD_Dsp_GridEditorPickList_EN (GridEditorPickListName, GePlEntity) values "
         "('DD_Dsp_ProbeKindGrid', 'ProbeEntity')");
    dd->DisplayDictionary(nullptr, "DD_Dsp_ProbeKind");
    ASSERT_EQ(editors.calls, QStringList{"grid"});
    EXPECT_EQ(editors.grid.configName, "DD_Dsp_ProbeKindGrid");
    EXPECT_EQ(editors.grid.selectedSqlKey, "");
    EXPECT_EQ(editors.grid.connection, dd->Connection());

    // Neither an entity nor a grid: the record editor, which needs a row to find again.
    editors.calls.clear();
    dd->DisplayDictionary(nullptr, "NoSuchKind");
    EXPECT_TRUE(editors.calls.isEmpty());
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST(DictionaryEditSwitch, OnlyTheWholeSwitchAllowsEditing)
{
    struct Case {
        const char* commandLine;
        bool allowed;
    } cases[] = {{"kavlo /E", true},
                 {"kavlo /e /D C:\\Data", true},
                 {"kavlo /EXPORT", false},
                 {"kavlo /D C:\\Projects\\/Edit", false},
                 {"kavlo", false}};
    for (const Case& c : cases) {
        modKavloUtilities::detail::SetCommandLine(QString::fromLatin1(c.commandLine));
        modKavloUtilities::LoadPreferences();
        EXPECT_EQ(modKavloUtilities::AllowEditDictionary(), c.allowed) << c.commandLine;
    }
    modKavloUtilities::detail::SetCommandLine(std::nullopt);
}
