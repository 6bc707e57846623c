// Generic data item: the child its control type shows, members reaching the children, and the
// children's events passed on under the item's own name.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstring>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "test_data_item_recorders.h"

namespace
{
// Fixture with one item on a host that stays hidden unless a test shows it. Each entry in the log
// names the sender, the old and new value and the type of the new one, so an event that passes on
// the child instead of the item is noticed.
struct GenericDataItem : ::testing::Test
{
    GenericDataItem()
    {
        host.resize(500, 100);
        item = new ctlGenericDataItem(&host);
        item->resize(300, 24);
        QObject::connect(item, &ctlGenericDataItem::UserChangedValue, item,
                         [this](QWidget* c, const QVariant& o, const QVariant& n) {
                             log << QString(c == item ? "item" : "child") + ":" + o.toString() + ">" +
                                        n.toString() + ":" + n.typeName();
                         });
    }
    QWidget host;
    ctlGenericDataItem* item = nullptr;
    QStringList log;
    ServicesScope services;
};
}

TEST_F(GenericDataItem, ControlTypeChoosesTheChild)
{
    // Type names are stored in upper case, and an unknown or empty one falls back to EDITBOX.
    // Several types share a child: both database pick list types use dbpPickList, and the edit and
    // memo boxes use txtTextBox.
    struct Case { const char* type; const char* stored; const char* child; } cases[] = {
        {"memobox", "MEMOBOX", "txtTextBox"},       {"PICKLIST", "PICKLIST", "pklPickList"},
        {"DbPickList", "DBPICKLIST", "dbpPickList"}, {"FIXEDDBPICKLIST", "FIXEDDBPICKLIST", "dbpPickList"},
        {"STDUNITS2", "STDUNITS2", "stdUnits"},      {"EMDES", "EMDES", "ctlEmDes"},
        {"Misspelt", "EDITBOX", "txtTextBox"},      {"", "EDITBOX", "txtTextBox"},
    };
    for (const auto& c : cases) {
        item->setControlType(c.type);
        EXPECT_EQ(item->ControlType(), QString(c.stored)) << c.type;
        ASSERT_NE(item->CurrentControl(), nullptr);
        EXPECT_EQ(item->CurrentControl()->objectName(), QString(c.child)) << c.type;
        // Only direct children are compared, since the parts inside a child have their own
        // visibility. isHidden is used because the host is not shown, which makes isVisible false
        // for all of them.
        for (QWidget* w : item->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_EQ(!w->isHidden(), w == item->CurrentControl()) << c.type << " " << w->objectName().toStdString();
    }
}

TEST_F(GenericDataItem, SwitchingWhileDisabledShowsTheChildDisabled)
{
    item->setControlType("PICKLIST");
    // Setting the same type again must leave the current child shown and enabled.
    item->setControlType("PICKLIST");
    EXPECT_TRUE(item->PickListControl()->isEnabled());
    item->setEnabled(false);
    // The child that appears takes on the disabled state set while another child was showing.
    item->setControlType("STDUNITS2");
    EXPECT_FALSE(item->StdUnitsControl()->isHidden());
    EXPECT_FALSE(item->StdUnitsControl()->isEnabled());
    EXPECT_TRUE(item->PickListControl()->isHidden());
}

TEST_F(GenericDataItem, MembersReachTheChildrenByName)
{
    item->setControlType("PICKLIST");
    // setProperty returns true only for a declared property that accepts the value. A misspelt
    // name would merely create a dynamic property and return false, so the test stops there.
    ASSERT_TRUE(item->setProperty("Label", "Band"));
    ASSERT_TRUE(item->setProperty("AllowBlank", false));
    ASSERT_TRUE(item->setProperty("List", "High|Low"));
    ASSERT_TRUE(item->setProperty("ListXlat", "H|L"));
    ASSERT_TRUE(item->setProperty("Table", "Manufacturer"));
    ASSERT_TRUE(item->setProperty("PickOnly", true));
    ASSERT_TRUE(item->setProperty("Kind", 1));
    EXPECT_EQ(item->TextBoxControl()->Label(), "Band");
    EXPECT_EQ(item->DbPickListControl()->Label(), "Band");
    EXPECT_FALSE(item->DbPickListControl()->AllowBlank());
    EXPECT_EQ(item->DbPickListControl()->Table(), "Manufacturer");
    EXPECT_TRUE(item->DbPickListControl()->PickOnly());
    EXPECT_EQ(item->StdUnitsControl()->Kind(), 1);
    EXPECT_EQ(item->property("Label").toString(), "Band");
    // The two lists are matched by position: L is the second entry of ListXlat, so the text shown
    // is the second entry of List, Low, while Value still gives L.
    item->setValue("L");
    EXPECT_EQ(item->Text(), "Low");
    EXPECT_EQ(item->Value().toString(), "L");
}

TEST_F(GenericDataItem, TypingInTheTextBoxRaisesOneChangeFromTheItem)
{
    item->setControlType("MEMOBOX");
    // A text set by code is not a user's change, so the log stays empty until the typed text is
    // committed.
    item->setText("old");
    QLineEdit* box = item->TextBoxControl()->TextBox();
    box->selectAll();
    QTest::keyClicks(box, "new");
    item->SimulateLostFocus();
    EXPECT_EQ(log, QStringList{"item:old>new:QString"});
}

TEST_F(GenericDataItem, UnitsValuesAndBlank)
{
    item->setControlType("STDUNITS2");
    item->setValue(QString());
    const double blank = item->BlankValue();
    const double held = item->StdUnitsControl()->Value();
    // Compared byte by byte because a NaN is not equal even to itself, and an ordinary comparison
    // would fail if the blank value were one.
    EXPECT_EQ(std::memcmp(&held, &blank, sizeof held), 0);
    EXPECT_EQ(item->Value().toString(), "");
    item->setValue(12.5);
    EXPECT_DOUBLE_EQ(item->Value().toDouble(), 12.5);
    // The undefined value also reads back as an empty string and replaces the 12.5 set before.
    item->setValue(item->Undefined());
    EXPECT_EQ(item->Value().toString(), "");
}

TEST_F(GenericDataItem, KeysAndClicksPassOn)
{
    item->setControlType("EDITBOX");
    QStringList keys;
    // The key code arrives by reference, so the handler can swallow the key by setting it to 0.
    // The code is noted first: 65 is the A key.
    QObject::connect(item, &ctlGenericDataItem::KeyDown, item, [&](int& code, int&) {
        keys << QString::number(code);
        code = 0;
    });
    int clicks = 0;
    QObject::connect(item, &ctlGenericDataItem::TextBoxClick, item, [&] { ++clicks; });
    host.show();
    QTest::keyClick(item->TextBoxControl()->TextBox(), Qt::Key_A);
    EXPECT_EQ(keys, QStringList{"65"});
    EXPECT_EQ(item->Text(), "");  // the host's 0 reached the box
    // The same signal of the item must also report clicks in another child's text box, so a host
    // connects once, whatever the type.
    item->setControlType("DBPICKLIST");
    QTest::mouseClick(item->DbPickListControl()->TextBox(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
