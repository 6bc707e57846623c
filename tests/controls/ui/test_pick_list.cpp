/*
 * Checks the pick list control, which pairs a list of display texts with a parallel list of codes
 * and shows one or the other. Tests set the lists directly or through a data item name, then give
 * a text by program or drive the combo box with keys. A pick made in the open list is committed
 * only after the list is seen closed, which happens a little later on a timer, so those tests wait
 * instead of checking at once. The shown text, the committed text and the event log are compared
 * separately because they can differ.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "controls/ui/qv7dcPickList.h"
#include "test_data_item_recorders.h"

namespace
{
class PickListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new QWidget;
        auto* lay = new QVBoxLayout(window);
        list = new qv7dcPickList(window);
        other = new QPushButton("other", window);
        lay->addWidget(list);
        lay->addWidget(other);
        window->resize(400, 120);
        RecordEvents(list, &log);
    }
    // The list and the button are children of the window and go with it.
    void TearDown() override { delete window; }
    // What the combo box displays, which may differ from CommittedText() while a pick is open or
    // the text is invalid.
    QString Shown() const { return list->Combo()->currentText(); }

    ServicesScope services;
    QWidget* window = nullptr;
    qv7dcPickList* list = nullptr;
    QPushButton* other = nullptr;
    QStringList log;
};

TEST_F(PickListTest, ListTextForm)
{
    list->setList("");
    // An empty list text means one empty entry, not none; likewise the closing bar in "a|b|" adds
    // an empty third entry.
    EXPECT_EQ(list->ListCount(), 1);
    list->setList("a|b|");
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->ListItem(2), "");
    // The separator given here serves only for the splitting; the list reads back joined with
    // bars.
    list->SetList("x--y", "--");
    EXPECT_EQ(list->List(), "x|y");

    list->setList("");
    list->AddListItem("one");
    // The first addition takes the place of the lone empty entry; otherwise this would read
    // "|one".
    EXPECT_EQ(list->List(), "one");
    list->AddListItem("two");
    EXPECT_EQ(list->List(), "one|two");

    list->setList("a|b|c");
    EXPECT_EQ(list->ListItem(2), "c");
    EXPECT_EQ(list->ListIndex(), 2);
    list->setListIndex(1);
    EXPECT_EQ(list->ListIndex(), 1);
    // An index past the end is ignored and the old one stays, while reading an entry past the end
    // gives an empty string.
    list->setListIndex(5);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(list->ListItem(7), "");
}

TEST_F(PickListTest, BuiltInListShowsDisplayAndStoresCode)
{
    // Either form is accepted as input: "S" and "Secret" find the same entry. The switch decides
    // whether the display text or the code is shown, but Value() is the code both ways.
    const struct { bool xlat; QString set; QString shown; QString text; QString value; } cases[] = {
        {false, "S", "Secret", "Secret", "S"},
        {false, "Secret", "Secret", "Secret", "S"},
        {true, "Secret", "S", "S", "S"},
        {true, "C", "C", "C", "C"},
    };
    for (const auto& c : cases) {
        qv7dcPickList p;
        // The part after the dot picks the built-in list, and letter case does not matter: "cls"
        // works in the next test.
        p.setDataItemName("Field.CLS");
        p.setDisplayXlat(c.xlat);
        p.setText(c.set);
        EXPECT_EQ(p.Combo()->currentText(), c.shown) << c.set.toStdString();
        EXPECT_EQ(p.Text(), c.text);
        EXPECT_EQ(p.Value().toString(), c.value);
        EXPECT_FALSE(p.UserChanged());
    }
}

TEST_F(PickListTest, ATextThatIsNoEntryIsInvalid)
{
    list->setDataItemName("cls");
    list->setText("C");
    log.clear();
    // The unknown text is shown in red but not committed, so leaving the control brings back
    // "Confidential".
    list->setText("Nope");
    EXPECT_EQ(Shown(), "Nope");
    EXPECT_EQ(list->PaintedColor(), DataItemColor::Red);
    EXPECT_EQ(log.last(), "UserError:");
    EXPECT_EQ(list->CommittedText(), "Confidential");
    list->SimulateLostFocus();
    EXPECT_EQ(Shown(), "Confidential");
}

TEST_F(PickListTest, TypingPicksTheFirstEntryByItsLetter)
{
    ShowActive(window);
    list->setDataItemName("CLS");
    list->setText("U");
    list->Combo()->setFocus();
    // No entry begins with "x", so the key changes nothing, and Backspace does not empty the box
    // either.
    QTest::keyClicks(list->Combo(), "x");
    EXPECT_EQ(Shown(), "Unclassified");
    QTest::keyClick(list->Combo(), Qt::Key_Backspace);
    EXPECT_EQ(Shown(), "Unclassified");
    QTest::keyClicks(list->Combo(), "t");
    EXPECT_EQ(Shown(), "Top Secret");
    EXPECT_TRUE(list->IsDroppedDown());
    list->Combo()->hidePopup();
    // Polls, because closing the popup does not commit at once.
    QTRY_COMPARE(list->CommittedText(), QString("Top Secret"));
    EXPECT_EQ(log.last(), "UserChangedValue:Unclassified>Top Secret");
    EXPECT_TRUE(list->UserChanged());
}

// Esc in the open list gives up the entry the letter or the arrows picked there: the committed
// value comes back, shown as it was, and nothing is raised; Enter takes the entry picked.
TEST_F(PickListTest, EscInTheOpenListGivesUpWhatWasPickedThere)
{
    ShowActive(window);
    struct Case {
        bool xlat;
        // Keys pressed after the letter "s" has opened the list at "Secret"; one Down moves on to
        // "Top Secret".
        std::vector<Qt::Key> inList;
        Qt::Key closing;
        const char* shown;
        const char* committed;
    } cases[] = {
        {false, {}, Qt::Key_Escape, "Unclassified", "Unclassified"},
        {false, {Qt::Key_Down}, Qt::Key_Escape, "Unclassified", "Unclassified"},
        {true, {}, Qt::Key_Escape, "U", "U"},
        {false, {}, Qt::Key_Return, "Secret", "Secret"},
        {false, {Qt::Key_Down}, Qt::Key_Return, "Top Secret", "Top Secret"},
        {true, {Qt::Key_Down}, Qt::Key_Return, "T", "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xlat << " " << c.inList.size() << " " << c.closing);
        list->setDataItemName("CLS");
        list->setDisplayXlat(c.xlat);
        list->setText("U");
        list->Combo()->setFocus();
        log.clear();
        QTest::keyClicks(list->Combo(), "s");
        ASSERT_TRUE(list->IsDroppedDown());
        for (Qt::Key key : c.inList)
            QTest::keyClick(list->Combo()->view(), key);
        QTest::keyClick(list->Combo()->view(), c.closing);
        // The list is seen closed at a tick of the control's timer.
        for (int i = 0; i < 50 && (list->IsDroppedDown() || Shown() != c.shown); ++i)
            QTest::qWait(10);
        // Waits a little longer so that a late or second event would still reach the log before it
        // is counted.
        QTest::qWait(30);
        EXPECT_FALSE(list->IsDroppedDown());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(list->CommittedText(), c.committed);
        const bool taken = c.closing != Qt::Key_Escape;
        EXPECT_EQ(list->UserChanged(), taken);
        EXPECT_EQ(log.filter("UserChangedValue").size(), taken ? 1 : 0) << log.join(";").toStdString();
        if (!taken) {
            EXPECT_EQ(list->PaintedColor(), list->UnmodifiedColor());
        }
        // Lists are loaded only when the name changes, so clearing it makes the next case load the
        // built-in list afresh.
        list->setDataItemName("");
    }
}

// Down and Up in the closed list step from the entry shown, whether the host set it, the user
// stepped to it or Esc brought it back.
TEST_F(PickListTest, TheArrowsStepFromTheEntryShown)
{
    ShowActive(window);
    // Down, Esc, Down from "Two" must give "Three": Esc has to restore the position as well as the
    // text, or the second Down would start at "Three" and give "Four".
    struct Case {
        bool xlat;
        const char* set;
        std::vector<Qt::Key> keys;
        const char* shown;
    } cases[] = {
        {false, "Three", {Qt::Key_Down}, "Four"},
        {false, "Three", {Qt::Key_Up}, "Two"},
        {false, "Four", {Qt::Key_Up, Qt::Key_Up}, "Two"},
        {false, "Two", {Qt::Key_Down, Qt::Key_Escape, Qt::Key_Down}, "Three"},
        {false, "Two", {Qt::Key_Down, Qt::Key_Escape, Qt::Key_Up}, "One"},
        {true, "3", {Qt::Key_Up}, "2"},
        {true, "Three", {Qt::Key_Down}, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xlat << " " << c.set << " " << c.keys.size());
        // Lists and text are set while the control is hidden, so the first arrow must start from
        // the entry the host set and not from one the user reached.
        list->hide();
        list->setList("One|Two|Three|Four");
        list->setListXlat("1|2|3|4");
        list->setDisplayXlat(c.xlat);
        list->setText(c.set);
        list->show();
        list->Combo()->setFocus();
        for (Qt::Key key : c.keys)
            QTest::keyClick(list->Combo(), key);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(list->IsDroppedDown());
    }
}

TEST_F(PickListTest, ChoosingFromTheListCommitsWhenItCloses)
{
    ShowActive(window);
    list->setDataItemName("CLS");
    list->setDisplayXlat(true);
    list->setText("U");
    log.clear();
    list->Combo()->showPopup();
    // While open, the list shows the display texts even though the closed box shows codes; entry 2
    // turns from "Secret" back to "S" once it is closed.
    EXPECT_EQ(list->Combo()->itemText(2), "Secret");
    list->Combo()->setCurrentIndex(2);
    list->Combo()->hidePopup();
    QTRY_COMPARE(list->CommittedText(), QString("S"));
    EXPECT_EQ(Shown(), "S");
    EXPECT_EQ(list->Combo()->itemText(2), "S");
    EXPECT_EQ(log.last(), "UserChangedValue:U>S") << log.join(";").toStdString();
}

TEST_F(PickListTest, ShorterCodeListLeavesEntriesInvalid)
{
    list->setList("One|Two|Three");
    list->setListXlat("1|2");
    // Two codes for three entries: "Three" has no code and is invalid although it is in the list.
    // With the codes cleared even "One" fails, but an empty text stays valid.
    list->setText("Three");
    EXPECT_EQ(log.last(), "UserError:") << log.join(";").toStdString() << " idx " << list->ListIndex() << " shown " << Shown().toStdString();
    list->ListXlatClear();
    list->setText("One");
    EXPECT_EQ(log.last(), "UserError:");
    list->setText("");
    EXPECT_EQ(log.last(), "UserNoError");
}

TEST_F(PickListTest, DataItemNameLoadsBuiltInListsOnce)
{
    list->setDataItemName("Sched.Day_Of_Week");
    EXPECT_EQ(list->ListItem(0), "Sunday");
    EXPECT_EQ(list->ListXlatItem(0), "0");
    list->setListItem(0, "Sun");
    // Setting the same name again must not reload the list, or the host's "Sun" would turn back
    // into "Sunday".
    list->setDataItemName("Sched.Day_Of_Week");
    EXPECT_EQ(list->ListItem(0), "Sun");
    list->setDataItemName("Other");
    // A name with no built-in list leaves one entry in each list, like an empty list text.
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->ListXlatCount(), 1);
}

TEST_F(PickListTest, StoredListsDefaultToTheBuiltInOnes)
{
    PropertyBag bag;
    bag.Set("DataItemName", "CLS");
    qv7dcPickList loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.List(), "Unclassified|Confidential|Secret|Top Secret");
    PropertyBag written;
    loaded.WriteProperties(written);
    // The built-in lists are the defaults for this name, so unchanged ones are not written.
    EXPECT_FALSE(written.Contains("List"));
    EXPECT_FALSE(written.Contains("ListXlat"));

    bag.Set("List", "A|B|C|D");
    qv7dcPickList replaced;
    replaced.ReadProperties(bag);
    EXPECT_EQ(replaced.List(), "A|B|C|D");
    // The two lists default separately: replacing the display texts leaves the built-in codes in
    // place.
    EXPECT_EQ(replaced.ListXlat(), "U|C|S|T");
}
}

TEST_F(PickListTest, AListIsAsWideAsItsHostGivesItAndLeavesItsCaptionWhole)
{
    // A set width and a longest entry wider than the room beside the caption: the box takes the
    // room and ends at the control's edge, and the caption beside it shows whole. Given room, the
    // box shows its longest entry whole.
    qv7dcPickList alone;
    alone.show();
    alone.setLabel("Symbols: ");
    alone.setClassificationVisible(false);
    alone.setList("Frequency|Frequency offset from the carrier of the emission being checked|Bandwidth");
    alone.setValueWidth(34);
    // The narrow width forces the box to give way to the caption; the wide one leaves room for the
    // longest entry.
    for (const int width : {260, 700}) {
        SCOPED_TRACE(width);
        alone.resize(width, alone.RecommendedHeight());
        QWidget* box = alone.ValueBox();
        const QLabel* caption = alone.CaptionLabel();
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
        // QRect::right() is the last pixel inside, so the box may begin one past it.
        EXPECT_GE(box->x(), caption->geometry().right() + 1);
        EXPECT_LE(box->geometry().right(), alone.width() - 1);
        if (width > alone.minimumSizeHint().width()) {
            // As wide as the longest entry or 35 times "X", whichever is more; the 35 is the set
            // width of 34 and one character over.
            EXPECT_EQ(box->width(), std::max(alone.ListWidth(), alone.fontMetrics().horizontalAdvance(QString(35, 'X'))));
        }
    }
}
