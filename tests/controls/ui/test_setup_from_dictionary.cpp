// A form of every data-entry control, each set up from its own data item of the built dictionary,
// as the record editor sets them up: what the user then sees (caption, value, list entries, limits,
// tool tip) and the members a form gives every control (Tag, tool tip text, value by name).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "TestPaths.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/propbag/LateBinding.h"
#include "test_data_item_recorders.h"

namespace
{
// Gives each test its own copy of the two databases in a temporary folder, a dictionary connected
// to them and a form to hold the controls. The tests may therefore write to the data without
// affecting one another or the built files.
class SetupFromDictionary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString built = testsupport::BinaryDir() + "/data/";
        // The dictionary keeps its file name, while the empty database is copied under the name
        // that the connection string below opens.
        for (const auto& [from, to] : {std::pair{"DD_Dsp.mdb", "DD_Dsp.mdb"}, {"Kavlo_Empty.mdb", "KAVLO.mdb"}}) {
            ASSERT_TRUE(QFile::copy(built + from, dir.filePath(to)));
            // QFile::copy takes the source's permissions along, so a read-only built file would
            // give a copy that the DELETE and INSERT below could not write to.
            QFile::setPermissions(dir.filePath(to), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        conn = std::make_shared<db::Connection>();
        conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.filePath("KAVLO.mdb") + ";");
        // The table is emptied first, so that Acme is the one manufacturer whatever the built
        // database holds. The database pick list is later checked against this row.
        conn->Execute("DELETE FROM Manufacturer");
        conn->Execute("INSERT INTO Manufacturer VALUES (1, 'Acme', 'ACM')");
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(conn));
        form.resize(600, 400);
    }
    void TearDown() override
    {
        delete form.findChild<QWidget*>(); // the controls go before the dictionary they refer to
        // The dictionary was given this connection in SetUp, so it is released before the
        // connection is closed.
        dd.reset();
        conn->Close();
    }
    // Sets the control up from the data item Entity/Table.Field, with no record: the default applies.
    bool Setup(DataItemControl* c, const char* entity, const char* table, const char* field)
    {
        // The form becomes the control's parent and so its owner; a test that deletes the control
        // earlier takes it off the form again.
        c->setParent(&form);
        c->resize(500, 24);
        RecordsetPtr item = dd->GetItemInfo(entity, table, field, true);
        // An item the dictionary does not find gives false here, so the caller's ASSERT_TRUE stops
        // the test before a null item reaches SetupControl.
        if (!item)
            return false;
        return dd->SetupControl(c, item, nullptr, true, true);
    }

    QTemporaryDir dir;
    ConnectionPtr conn;
    std::unique_ptr<clsDD_Dsp> dd;
    QWidget form;
    ServicesScope services;
};

// Reads the texts of the combo box from the first row to the last; an empty box gives an empty
// list.
QStringList Entries(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
}

TEST_F(SetupFromDictionary, EveryControlIsConfiguredFromItsItem)
{
    struct Case {
        const char* kind;
        // A factory rather than a finished control, so that a control is built only when its turn
        // comes. std::function also lets lambdas that return different control classes share one
        // table.
        std::function<DataItemControl*()> make;
        const char* entity;
        const char* table;
        const char* field;
        const char* label;
        const char* tip;
    };
    const Case cases[] = {
        {"text box", [] { return new qv7dcTextBox; }, "Transmitter", "Transmitter", "TxNomenclature", "Nomenclature",
         "Government nomenclature of the transmitter (at most 35 characters)"},
        {"memo box", [] { return new ctlGenericMemoBox; }, "Transmitter", "Transmitter", "TxFilterType",
         "Filter Employed", "Output filter of the transmitter"},
        {"pick list", [] { return new qv7dcPickList; }, "Transmitter", "Transmitter", "TxTuneMethod",
         "Method of Tuning", "How the transmitter is tuned"},
        {"database pick list", [] { return new qv7dcGenericDBPickList; }, "Transmitter", "Transmitter",
         "TxManufacturer", "Manufacturer", "Manufacturer's name"},
        {"emission designator", [] { return new ctlEmissionDesignator; }, "Emission Designator", "TxEmDes", "EmDes",
         "Emission Designator", "Necessary bandwidth and class of emission"},
        {"attachment", [] { return new ctlAttachment; }, "Attachment", "CertificationAttachment", "FileName", "File",
         "The attached file"},
    };
    for (const Case& c : cases) {
        DataItemControl* control = c.make();
        ASSERT_TRUE(Setup(control, c.entity, c.table, c.field)) << c.kind;
        form.show();
        EXPECT_EQ(control->Tag(), QString(c.field)) << c.kind;
        // The attachment's caption is always the dotted kind.
        EXPECT_EQ(control->CaptionLabel()->text().section(':', 0, 0), QString(c.label)) << c.kind;
        // The tip has to be on the control, its caption and its value box alike. The element type
        // is spelled out because the three pointers need not have the same class, and a plain
        // braced list could not deduce one.
        for (QWidget* part : std::initializer_list<QWidget*>{control, control->CaptionLabel(), control->ValueBox()})
            EXPECT_EQ(part->toolTip(), QString(c.tip)) << c.kind;
        EXPECT_EQ(control->Text(), QString()) << c.kind;
        // Deleted before the next case, so that the form holds one of these controls at a time.
        delete control;
    }
}

// Takes the same steps as Setup, with the form passed as the parent at construction, and asserts
// the lookup and the setup separately so that a failure tells which one went wrong. The unit
// caption is checked here because the other controls have none.
TEST_F(SetupFromDictionary, UnitsControlIsConfiguredFromItsItem)
{
    auto* units = new StdUnits2(&form);
    units->resize(500, 24);
    RecordsetPtr item = dd->GetItemInfo("Frequency", "TxFreq", "FixedFreq", true);
    ASSERT_TRUE(item);
    ASSERT_TRUE(dd->SetupControl(units, item, nullptr, true, true));
    form.show();
    EXPECT_EQ(units->Tag(), "FixedFreq");
    EXPECT_EQ(units->Label(), "Frequency");
    EXPECT_EQ(units->ToolTipText(), "The fixed frequency");
    EXPECT_EQ(units->UnitsCaption(), "MHz");
}

TEST_F(SetupFromDictionary, LimitsListsAndTablesComeFromTheItem)
{
    auto* text = new qv7dcTextBox;
    ASSERT_TRUE(Setup(text, "Transmitter", "Transmitter", "TxNomenclature"));
    EXPECT_FALSE(text->AllowBlank());
    EXPECT_GT(text->MaxLength(), 0); // the column's width
    // The limit must also reach the line edit, which then stops the typing itself at that length.
    EXPECT_EQ(text->TextBox()->maxLength(), text->MaxLength());

    auto* bounded = new qv7dcTextBox;
    ASSERT_TRUE(Setup(bounded, "Frequency", "TxFreq", "NumFreqs"));
    EXPECT_TRUE(bounded->BoundsCheck());
    EXPECT_EQ(bounded->BoundsMin(), 0.0);
    QString msg;
    // -1 lies just below the lower bound of 0 read from the item, so IsValid has to refuse it and
    // put a reason into msg.
    bounded->setText("-1");
    EXPECT_FALSE(bounded->IsValid(msg));
    EXPECT_FALSE(msg.isEmpty());

    auto* list = new qv7dcPickList;
    ASSERT_TRUE(Setup(list, "Transmitter", "Transmitter", "TxTuneMethod"));
    form.show();
    // The entries are read while the list is dropped, which is when the user sees them.
    list->Combo()->showPopup();
    const QStringList shown = Entries(list->Combo());
    list->Combo()->hidePopup();
    EXPECT_TRUE(shown.contains("Microprocessor Controlled Synthesizer")) << shown.join("|").toStdString();
    // The List property holds the entries in one string with bars between them, so five parts mean
    // four bars.
    EXPECT_EQ(list->property("List").toString().split('|').size(), 5);

    auto* db = new qv7dcGenericDBPickList;
    ASSERT_TRUE(Setup(db, "Transmitter", "Transmitter", "TxManufacturer"));
    EXPECT_EQ(db->Table(), "Manufacturer");
    EXPECT_EQ(db->ChooseString(), "Manufacturer");
    // Acme is the row that SetUp inserted, so the check succeeds only if the control looks in the
    // Manufacturer table over the test's connection.
    db->setText("Acme");
    EXPECT_TRUE(db->IsValid(msg)) << msg.toStdString();
}

TEST_F(SetupFromDictionary, FormMembersByName)
{
    // Kept in a variable of its own because the loop below has to tell it from the others: it is
    // given another value.
    auto* classification = new qv7dcClassification(&form);
    const QList<QObject*> controls{new qv7dcTextBox(&form),     new ctlGenericMemoBox(&form),
                                   new qv7dcPickList(&form),    new qv7dcGenericDBPickList(&form),
                                   new ctlEmissionDesignator(&form), new ctlAttachment(&form), classification};
    for (QObject* c : controls) {
        const char* name = c->metaObject()->className();
        // Set's own result is checked as well as the value read back, so a failure shows whether
        // the writing or the reading by name went wrong.
        EXPECT_TRUE(LateBinding::Set(c, "Tag", QString("Field1"))) << name;
        EXPECT_EQ(LateBinding::Get(c, "Tag").toString(), "Field1") << name;
        EXPECT_TRUE(LateBinding::Set(c, "ToolTipText", QString("A tip"))) << name;
        EXPECT_EQ(LateBinding::Get(c, "ToolTipText").toString(), "A tip") << name;
        // Every part shows the tip but one with a tip of its own (the attachment's View button).
        for (QWidget* part : static_cast<QWidget*>(c)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_EQ(part->toolTip(), part->property(kOwnToolTip).toBool() ? "" : "A tip")
                << name << " " << part->metaObject()->className();
        // A pick list needs entries before it can take a value. AB1 is the code of its first
        // entry, "Ab one", and must come back as the code, not as the name.
        if (auto* list = qobject_cast<qv7dcPickList*>(c)) {
            list->setList("Ab one|Cd two");
            list->setListXlat("AB1|CD2");
        }
        const QString value = c == classification ? "C" : "AB1";
        EXPECT_TRUE(LateBinding::Set(c, "Value", value)) << name;
        EXPECT_EQ(LateBinding::Get(c, "Value").toString(), value) << name;
    }
}

TEST_F(SetupFromDictionary, GenericDataItemShowsEachKindThroughItsChild)
{
    // The last field is the object name expected of the child that does the work. The edit box and
    // the memo box share the name txtTextBox, so the name alone does not tell these two apart.
    struct Case { const char* type; const char* entity; const char* table; const char* field; const char* child; };
    const Case cases[] = {
        {"EDITBOX", "Transmitter", "Transmitter", "TxNomenclature", "txtTextBox"},
        {"MEMOBOX", "Transmitter", "Transmitter", "TxFilterType", "txtTextBox"},
        {"PICKLIST", "Transmitter", "Transmitter", "TxTuneMethod", "pklPickList"},
        {"DBPICKLIST", "Transmitter", "Transmitter", "TxManufacturer", "dbpPickList"},
        {"STDUNITS2", "Frequency", "TxFreq", "FixedFreq", "stdUnits"},
        {"EMDES", "Emission Designator", "TxEmDes", "EmDes", "ctlEmDes"},
    };
    for (const Case& c : cases) {
        auto* item = new ctlGenericDataItem(&form);
        item->resize(400, 24);
        // The kind is chosen before SetupControl runs, since the setup has to reach the child that
        // belongs to that kind.
        item->setControlType(c.type);
        RecordsetPtr info = dd->GetItemInfo(c.entity, c.table, c.field, true);
        ASSERT_TRUE(info) << c.field;
        ASSERT_TRUE(dd->SetupControl(item, info, nullptr, true, true)) << c.field;
        ASSERT_NE(item->CurrentControl(), nullptr);
        EXPECT_EQ(item->CurrentControl()->objectName(), QString(c.child)) << c.field;
        EXPECT_EQ(item->Tag(), QString(c.field));
        EXPECT_FALSE(item->CurrentControl()->toolTip().isEmpty()) << c.field;
        // toString() gives an empty text for a null variant and for an empty string, so either
        // counts as no value.
        EXPECT_EQ(item->Value().toString(), "") << c.field;
        delete item;
    }
    // One item now goes through two kinds in turn. After the change of kind it is set up again
    // from a data item that fits the new kind, and its value must then be that of the new child.
    auto* item = new ctlGenericDataItem(&form);
    item->setControlType("PICKLIST");
    ASSERT_TRUE(dd->SetupControl(item, dd->GetItemInfo("Transmitter", "Transmitter", "TxTuneMethod", true), nullptr,
                                 true, true));
    item->setValue("Remotely Tuned");
    EXPECT_EQ(item->Text(), "Remotely Tuned");
    item->setControlType("STDUNITS2");
    ASSERT_TRUE(dd->SetupControl(item, dd->GetItemInfo("Frequency", "TxFreq", "FixedFreq", true), nullptr, true,
                                 true));
    item->setValue(1500.0);
    // The number must come back as it was set, while the text is only required not to be empty,
    // since its form depends on the units and digits shown.
    EXPECT_DOUBLE_EQ(item->Value().toDouble(), 1500.0);
    EXPECT_FALSE(item->Text().isEmpty());
}
