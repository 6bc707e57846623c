// Generic data item: the value grid (a column of values edited one at a time in the shown child),
// the members that reach the children by name, and the grid-editor pick list child made through
// the factory a higher layer installs.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstring>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/propbag/LateBinding.h"
#include "test_data_item_recorders.h"

namespace
{
// Stands in for the grid-editor pick list, which lives above the controls.
class FakeGridPick : public qv7dcTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE setConfigName)
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(bool PickOnly READ PickOnly WRITE setPickOnly)

public:
    using qv7dcTextBox::qv7dcTextBox;
    // Plain storage behind the meta-object properties, so a test can read back what the item
    // passed down to this child.
    QString ConfigName() const { return m_config; }
    void setConfigName(const QString& v) { m_config = v; }
    QString Table() const { return m_table; }
    void setTable(const QString& v) { m_table = v; }
    bool PickOnly() const { return m_pickOnly; }
    void setPickOnly(bool v) { m_pickOnly = v; }
    // Answers true so that MembersByType can tell this child from the other types, for which the
    // item's PickList() gives false.
    Q_INVOKABLE bool PickList() { ++opened; return true; }
    // Echoes the field name, which shows both that the call arrived here and with which argument:
    // "Code" gives "value of Code".
    Q_INVOKABLE QString GetValueByFieldName(const QString& f) { return "value of " + f; }
    int opened = 0;

private:
    QString m_config, m_table;
    bool m_pickOnly = false;
};

// Holds one item in a host that starts hidden; tests that send keys call host.show() first. The
// log gathers value changes as "name:old>new", unit changes as "units:n" and keys as "key:n", so
// comparing it whole also shows that none of the other two kinds was raised.
struct GridItem : ::testing::Test
{
    GridItem()
    {
        // Installed before the item is built, so the item has this child from the start. An item
        // built with no factory has a null GridEditorPickListControl and shows the text box for
        // that type.
        ctlGenericDataItem::SetGridEditorPickListFactory([](QWidget* parent) { return new FakeGridPick(parent); });
        host.resize(500, 300);
        item = new ctlGenericDataItem(&host);
        item->resize(300, 120);
        // The widget passed with the signal tells whose change it is: an edit in the text box logs
        // as "txtTextBox:v3>new3", while one in the grid-editor pick list carries the item itself
        // and logs as "item:old>new".
        QObject::connect(item, &ctlGenericDataItem::UserChangedValue, item,
                         [this](QWidget* c, const QVariant& o, const QVariant& n) {
                             log << QString(c == item ? "item" : c->objectName()) + ":" + o.toString() + ">" +
                                        n.toString();
                         });
        QObject::connect(item, &ctlGenericDataItem::UserChangedUnits, item,
                         [this](int& u) { log << "units:" + QString::number(u); });
        QObject::connect(item, &ctlGenericDataItem::KeyDown, item,
                         [this](int& k, int&) { log << "key:" + QString::number(k); });
    }
    // The factory is static and would outlive the test. Emptying it lets
    // GenericDataItemWithoutGridPick build an item that has no such child.
    ~GridItem() override { ctlGenericDataItem::SetGridEditorPickListFactory({}); }
    // Types into the text box child and leaves it.
    void Type(const QString& text)
    {
        QLineEdit* box = item->TextBoxControl()->TextBox();
        // Selecting everything first makes the keys replace the old text: typing "new3" over "v3"
        // gives "new3", not "v3new3".
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Owns the item as its Qt parent, so the item pointer is not deleted by the fixture.
    QWidget host;
    ctlGenericDataItem* item = nullptr;
    QStringList log;
    // As a member it is in place before the constructor body creates the item.
    ServicesScope services;
};

FakeGridPick* GridPickOf(ctlGenericDataItem* item)
{
    // Gives null when the child is missing or of another class, so callers check the result before
    // using it.
    return qobject_cast<FakeGridPick*>(item->GridEditorPickListControl());
}
}

TEST_F(GridItem, SingleValueModeActsOnTheItemsValue)
{
    item->setControlType("EDITBOX");
    EXPECT_EQ(item->MaxRows(), 1);
    EXPECT_TRUE(item->ValueGrid()->isHidden());
    item->SetGridValue(7, "abc"); // the row number is ignored
    EXPECT_EQ(item->Text(), "abc");
    EXPECT_EQ(item->GridText(1), "abc");
    EXPECT_EQ(item->GridValue(1).toString(), "abc");
    EXPECT_EQ(item->GridText2(1), "");
    EXPECT_EQ(item->GridUnits(1), 0);
    item->SimulateLostFocus();
    EXPECT_TRUE(log.isEmpty()); // no grid row is touched
}

TEST_F(GridItem, RowsAreWrittenReadAndShownInTheEditor)
{
    item->setControlType("EDITBOX");
    // More than one row is what brings the grid up; at the default of 1 it stays hidden and the
    // item holds a single value.
    item->setMaxRows(3);
    host.show();
    EXPECT_FALSE(item->ValueGrid()->isHidden());
    EXPECT_EQ(item->Rows(), 3);
    EXPECT_EQ(item->Cols(), 1);
    for (int r = 1; r <= 3; ++r) {
        item->SetGridText(r, QString("text %1").arg(r));
        item->SetGridValue(r, QString("text %1").arg(r));
    }
    item->setRow(5); // capped at the last row
    EXPECT_EQ(item->Row(), 3);
    EXPECT_EQ(item->Text(), "text 3");
    item->SetGridText(1, "other"); // another row: the editor keeps showing row 3
    EXPECT_EQ(item->Text(), "text 3");
    EXPECT_EQ(item->GridText(1), "other");
    EXPECT_EQ(item->GridText2(2), "text 2");
    // Reading past the last row throws, unlike setRow, which brings 5 down to 3.
    EXPECT_THROW(item->GridText(4), VbError);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GridItem, ArrowKeysStoreTheEditedRowAndMove)
{
    item->setControlType("EDITBOX");
    item->setMaxRows(3);
    host.show();
    for (int r = 1; r <= 3; ++r) {
        item->SetGridText(r, QString("v%1").arg(r));
        item->SetGridValue(r, QString("v%1").arg(r));
    }
    item->setRow(3);
    QLineEdit* box = item->TextBoxControl()->TextBox();
    QTest::keyClick(box, Qt::Key_Down); // past the last row: swallowed, nothing changes
    EXPECT_EQ(item->Row(), 3);
    Type("new3");
    // Up stores the typing in row 3 first and only then loads row 2. In the other order "new3"
    // would land in row 2 or be lost when "v2" is shown.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(item->Row(), 2);
    EXPECT_EQ(item->GridText(3), "new3");
    EXPECT_EQ(item->GridValue(3).toString(), "new3");
    EXPECT_EQ(item->Text(), "v2");
    QTest::keyClick(box, Qt::Key_Down, Qt::ControlModifier); // goes to the editor, no event
    EXPECT_EQ(item->Row(), 2);
    // One entry for the whole test: the refused Down at the last row stored nothing, and none of
    // the arrow keys came out as a "key:" event.
    EXPECT_EQ(log, QStringList{"txtTextBox:v3>new3"});
    // The changed row shows in the changed colour.
    EXPECT_EQ(item->Cell(FlexGrid::CellForeColor, 2, 0).toUInt(), item->ModifiedValidColor());
}

TEST_F(GridItem, ChangingTheRowByProgramStoresFirst)
{
    item->setControlType("EDITBOX");
    item->setMaxRows(2);
    host.show();
    item->setRow(2);
    Type("typed");
    // A move by program commits like an arrow key: "typed" goes to row 2, whose old value was
    // empty, before the editor turns to row 1, which was never written.
    item->setRow(1);
    EXPECT_EQ(item->GridText(2), "typed");
    EXPECT_EQ(log, QStringList{"txtTextBox:>typed"});
    EXPECT_EQ(item->Text(), "");
}

TEST_F(GridItem, UnitsRowsKeepValueAndUnitsColumn)
{
    item->setControlType("STDUNITS2");
    StdUnits2* u = item->StdUnitsControl();
    const int kind = u->NameToKind("ukFrequency");
    ASSERT_GT(kind, 0);
    item->setKind(kind);
    const int mhz = u->AbbrToUnits("MHz");
    const int khz = u->AbbrToUnits("kHz");
    ASSERT_GT(mhz, 0);
    item->setProgrammerUnits(mhz);
    item->setMaxRows(2);
    host.show();
    EXPECT_EQ(item->Cols(), 2);
    item->SetGridUnits(1, khz);
    EXPECT_EQ(item->GridUnits(1), khz);
    // The units are kept per row as a number, and column 1 shows their abbreviation; row 1 of the
    // item is row 0 of the grid.
    EXPECT_EQ(item->Cell(FlexGrid::CellText, 0, 1).toString(), u->UnitsToAbbr(khz));
    item->SetGridValue(2, 100.0);
    EXPECT_DOUBLE_EQ(item->GridValue(2).toDouble(), 100.0);
    // Value and units columns fill the grid's width with two rows.
    const FlexGrid* g = item->ValueGrid();
    // The slack is in twips, not pixels: 20 is a little over one pixel at 96 dots per inch, where
    // a pixel is 15 twips.
    EXPECT_NEAR(g->ColWidth(0) + g->ColWidth(1), g->PixelsToTwipsX(g->width()), 20);
    EXPECT_EQ(item->StdUnitsControl()->width(), g->width());
    // The units column takes the editor's units caption whole.
    EXPECT_GE(g->ColWidth(1), g->PixelsToTwipsX(u->UnitsLabel()->width()));
}

TEST_F(GridItem, UserChangedRecoloursEveryRowEvenWhenHidden)
{
    item->setMaxRows(3);
    // Dropping to one row and growing again brings rows 2 and 3 back from being out of use. The
    // host is not shown in this test, so the colouring cannot depend on the grid being visible.
    item->setMaxRows(1);
    item->setMaxRows(3);
    item->setModifiedValidColor(0x00FF00);
    item->setUserChanged(true);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(item->Cell(FlexGrid::CellForeColor, r, 0).toUInt(), 0x00FF00u) << r;
}

TEST_F(GridItem, MembersByType)
{
    struct Case { const char* type; short maxLength; int units; const char* text2; bool pickList; };
    const Case cases[] = {
        {"EDITBOX", 20, 0, "", false},   {"MEMOBOX", 0, 0, "", false},   {"EMDES", 20, 0, "", false},
        {"FIXEDDBPICKLIST", 0, 0, "", false}, {"PICKLIST", 0, 0, "", false},
        {"GRIDEDITORPICKLIST", 0, 0, "", true},
    };
    // Set once, before any type is chosen, so the zeros in the table show that MaxLength answers
    // for the type shown and not that the setting was lost.
    item->setMaxLength(20);
    for (const Case& c : cases) {
        item->setControlType(c.type);
        EXPECT_EQ(item->MaxLength(), c.maxLength) << c.type;
        EXPECT_EQ(item->Units(), c.units) << c.type;
        EXPECT_EQ(item->Text2(), QString(c.text2)) << c.type;
        EXPECT_FALSE(item->IsTwoValuedDisplay(item->StdUnitsControl()->Units())) << c.type;
        EXPECT_EQ(item->PickList(), c.pickList) << c.type;
    }
    EXPECT_EQ(item->TextBoxControl()->MaxLength(), 20); // MEMOBOX read 0 but the text box has it
    EXPECT_EQ(item->AttachmentControl()->MaxLength(), 20);
    // The loop ended on GRIDEDITORPICKLIST, so the call reaches the fake; with a fixed database
    // pick list shown the same call gives an empty string.
    EXPECT_EQ(item->GetValueByFieldName("Code"), "value of Code");
    item->setControlType("FIXEDDBPICKLIST");
    EXPECT_EQ(item->GetValueByFieldName("Code"), "");
}

TEST_F(GridItem, ForwardedMembersReachTheirChildren)
{
    item->setControlType("PICKLIST");
    // The setting is accepted as text: "1" turns it on and it reads back as "True". A word that is
    // no truth value throws and leaves the earlier setting as it was.
    ASSERT_TRUE(LateBinding::Set(item, "DisplayXlat", QString("1")));
    EXPECT_TRUE(item->PickListControl()->DisplayXlat());
    EXPECT_EQ(LateBinding::Get(item, "DisplayXlat").toString(), "True");
    EXPECT_THROW(item->setDisplayXlat("maybe"), VbError);
    EXPECT_TRUE(item->PickListControl()->DisplayXlat());
    EXPECT_EQ(item->Alignment(), 0);

    // The emission designator child takes these although a pick list is the type shown, so
    // settings made before a change of type are already there.
    ASSERT_TRUE(LateBinding::Set(item, "TxRadar", true));
    ASSERT_TRUE(LateBinding::Set(item, "DisallowedEmissionDesignators", QString("16K0F3E")));
    EXPECT_TRUE(item->EmissionDesignatorControl()->TxRadar());
    EXPECT_EQ(item->EmissionDesignatorControl()->DisallowedEmissionDesignators(), "16K0F3E");

    ASSERT_TRUE(LateBinding::Set(item, "ToolTipText", QString("Tip")));
    EXPECT_EQ(item->TextBoxControl()->toolTip(), "Tip");
    EXPECT_EQ(item->AttachmentControl()->toolTip(), ""); // the attachment keeps its own
    EXPECT_EQ(LateBinding::Get(item, "ToolTipText").toString(), "Tip");

    item->setInvalidColor(0x123456);
    EXPECT_EQ(item->InvalidColor(), 0x123456u);
    EXPECT_EQ(item->StdUnitsControl()->InvalidColor(), 0x123456u);
    EXPECT_EQ(item->DbPickListControl()->InvalidColor(), 0x123456u);

    item->setLocked(true);
    EXPECT_TRUE(item->DbPickListControl()->Locked());
    // An invalid QVariant means the pick list has no property of that name, so locking the item
    // must cope with a child that lacks it.
    EXPECT_FALSE(item->PickListControl()->property("Locked").isValid());

    item->setControlType("STDUNITS2");
    item->StdUnitsControl()->SetText("12");
    EXPECT_EQ(item->SelText(), item->StdUnitsControl()->Text());
    // With the units box shown, a selection start of 1 is not taken and reads back as 0, while
    // SelText gives the box's whole text.
    item->setSelStart(1);
    EXPECT_EQ(item->SelStart(), 0);
    EXPECT_EQ(item->Classification(), "");
}

TEST_F(GridItem, GridEditorPickListGetsItsConfigurationWhenShown)
{
    FakeGridPick* g = GridPickOf(item);
    ASSERT_NE(g, nullptr);
    item->setControlType("EDITBOX");
    // The item keeps the configuration name itself and hands it over when the type is shown,
    // whereas Table and PickOnly reach the child at once.
    item->setConfigName("StationTypePickList");
    EXPECT_EQ(g->ConfigName(), ""); // not yet: another type is shown
    item->setTable("Stations");
    item->setPickOnly(true);
    EXPECT_EQ(g->Table(), "Stations");
    EXPECT_TRUE(g->PickOnly());
    item->setControlType("GRIDEDITORPICKLIST");
    EXPECT_EQ(item->CurrentControl(), g);
    EXPECT_EQ(g->ConfigName(), "StationTypePickList");
    EXPECT_EQ(item->ConfigName(), "StationTypePickList");

    // Its change reaches the host under the item's name; its keys do not.
    host.show();
    g->setText("old");
    g->TextBox()->selectAll();
    QTest::keyClicks(g->TextBox(), "new");
    // Leaving the box commits the typing, so three keystrokes make one change from "old" to "new".
    g->SimulateLostFocus();
    EXPECT_EQ(log, QStringList{"item:old>new"});
}

TEST(GenericDataItemWithoutGridPick, ThatTypeShowsTheTextBox)
{
    ServicesScope services;
    ctlGenericDataItem item;
    EXPECT_EQ(item.GridEditorPickListControl(), nullptr);
    item.setControlType("GRIDEDITORPICKLIST");
    // The type name is kept as set even though the text box stands in for the child that could not
    // be made.
    EXPECT_EQ(item.ControlType(), "GRIDEDITORPICKLIST");
    EXPECT_EQ(item.CurrentControl(), item.TextBoxControl());
    EXPECT_FALSE(item.PickList());
}

#include "test_generic_data_item_grid.moc"
