// Design-time page of the database pick list: shows the first selected pick list, writes into all.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/ui/pagGenericDBPickList.h"
#include "controls/ui/qv7dcGenericDBPickList.h"

TEST(DbPickListPage, ShowsTheFirstAndAppliesToAllInOrder)
{
    // The pick lists stay at their defaults except for what is set on a, so whatever b holds after
    // the apply came from the page.
    qv7dcGenericDBPickList a, b;
    QObject other; // selected with them, but no pick list
    a.setTable("Agency");
    a.setDisplayFields("Name|Code");
    a.setDisplayWidths("100|-1");
    a.setReturnField("Name");
    a.setDistinct(false);
    pagGenericDBPickList page;
    page.SelectionChanged({&a, &b, &other});
    // The stored bar-separated list is shown one entry to a line.
    EXPECT_EQ(page.txtDisplayFields->toPlainText(), "Name\nCode");
    EXPECT_EQ(page.txtBoundField->text(), "Name");
    EXPECT_FALSE(page.chkDistinct->isChecked());
    // Filling the boxes from the selection must not count as an edit.
    EXPECT_FALSE(page.Changed());

    page.txtTable->setText("  Manufacturer  ");
    // Entries go back exactly as typed: the leading space stays and the final line break becomes
    // an empty last entry, giving " Manufacturer|Code|". The table name, by contrast, is trimmed.
    page.txtDisplayFields->setPlainText(" Manufacturer\nCode\n");
    page.txtBoundField->clear();
    page.txtReturnField->setText("Code");
    EXPECT_TRUE(page.Changed());
    page.ApplyChanges();
    for (qv7dcGenericDBPickList* c : {&a, &b}) {
        EXPECT_EQ(c->Table(), "Manufacturer");
        EXPECT_EQ(c->DisplayFields(), " Manufacturer|Code|");
        // The widths were not edited here, yet b gets them from a as well: the apply writes the
        // whole page, not just the edited boxes.
        EXPECT_EQ(c->DisplayWidths(), "100|-1");
        // The empty bound field was applied first, so it follows the new return field.
        EXPECT_EQ(c->BoundField(), "Code");
        EXPECT_EQ(c->ReturnField(), "Code");
        EXPECT_FALSE(c->Distinct());
    }
    // In Qt, setProperty with an undeclared name adds a dynamic property, so an empty list shows
    // that nothing was written that way to the object that is no pick list.
    EXPECT_TRUE(other.dynamicPropertyNames().isEmpty());
}

TEST(DbPickListPage, HintsStandOneBelowTheOtherWhole)
{
    pagGenericDBPickList page;
    // Top-to-bottom order on the page, which differs from the numbering: hint 6 stands between 2
    // and 3.
    const int order[] = {0, 1, 2, 6, 3, 4, 5};
    int bottom = 0;
    for (int index : order) {
        auto* hint = page.findChild<QLabel*>(QStringLiteral("lblHints_%1").arg(index));
        ASSERT_TRUE(hint) << index;
        EXPECT_GE(hint->y(), bottom) << index;
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // lower label would cut off its last line.
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << index;
        bottom = hint->y() + hint->height();
    }
}
