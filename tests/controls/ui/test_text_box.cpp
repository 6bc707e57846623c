/*
 * Drives a text box control by keys, focus changes, program setters and stored properties, and
 * checks its text, colour, classification and the events it raises. Every test gets a fresh window
 * with the box and a button; moving the focus to the button is what makes the box commit or put
 * back what was typed. Events land in a shared log as strings, so tests clear it after their own
 * set-up and compare names, arguments and order at once. Tests that rely on real focus show and
 * activate the window first, while others commit through SimulateLostFocus or by reading Value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "test_data_item_recorders.h"

namespace
{
QColor Ole(quint32 c) { return DataItemColor::ToQColor(c); }

// The window owns the box and the button, so deleting it frees both. That happens in TearDown,
// while the log and the services are still alive; the recorder holds a pointer to the log, which
// therefore has to outlive the box.
class TextBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new QWidget;
        auto* lay = new QVBoxLayout(window);
        box = new qv7dcTextBox(window);
        other = new QPushButton("other", window);
        lay->addWidget(box);
        lay->addWidget(other);
        window->resize(400, 120);
        RecordEvents(box, &log);
    }
    void TearDown() override { delete window; }

    // The text colour is how the tests see the box's state: blue for a valid edit by the user, red
    // for invalid text, the window text colour for valid text set by the program.
    QColor Shown() const { return box->TextBox()->palette().color(QPalette::Text); }
    // Keys go to the inner line edit. Focus given by the program puts the cursor at the end, so
    // typed characters follow the present text: "ab" and then "c" gives "abc".
    void Type(const QString& s)
    {
        box->TextBox()->setFocus();
        QTest::keyClicks(box->TextBox(), s);
    }
    // Needs an active window, since Qt delivers no focus change to widgets of an inactive one and
    // the box would then not commit.
    void Leave() { other->setFocus(); }

    ServicesScope services;
    QWidget* window = nullptr;
    qv7dcTextBox* box = nullptr;
    QPushButton* other = nullptr;
    QStringList log;
};

TEST_F(TextBoxTest, TypingAndLeavingCommitsTheNewValue)
{
    ShowActive(window);
    box->setText("ab");
    log.clear();
    Type("c");
    EXPECT_EQ(Shown(), Ole(DataItemColor::Blue));
    Leave();
    // The first event comes from the validity check of the typed "c", the second from the commit
    // on leaving, with the old and new text.
    EXPECT_EQ(log, (QStringList{"UserNoError", "UserChangedValue:ab>abc"}));
    EXPECT_TRUE(box->UserChanged());
    EXPECT_EQ(box->CommittedText(), "abc");
    log.clear();
    // Entering and leaving without an edit has nothing to commit, so no event may follow.
    box->TextBox()->setFocus();
    Leave();
    EXPECT_TRUE(log.isEmpty()) << log.join(";").toStdString();
}

// With a limit of 3, "abc" still passes and raises UserNoError, and "abcd" raises UserError.
// Leaving beeps once and restores "ab", whose own check raises the last UserNoError. No
// UserChangedValue appears, because nothing was committed.
TEST_F(TextBoxTest, InvalidTextAtLeavingIsPutBackWithABeep)
{
    ShowActive(window);
    box->setMaxLen(3);
    box->setText("ab");
    log.clear();
    Type("cd");
    EXPECT_EQ(Shown(), Ole(DataItemColor::Red));
    Leave();
    EXPECT_EQ(box->Text(), "ab");
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(log, (QStringList{"UserNoError", "UserError:May not be longer than 3 characters", "UserNoError"}));
    EXPECT_EQ(Shown(), Ole(DataItemColor::Blue)); // the restored text is valid
    EXPECT_FALSE(box->UserChanged());
}

TEST_F(TextBoxTest, WhatTheBoxRefusesTypedItRefusesPasted)
{
    // A box of digits and signs: a pasted text with a letter does nothing but beep, whether by
    // the keys, the menu or a drop; digits paste as they type.
    ShowActive(window);
    box->setAllowedChars("0123456789-+");
    box->setText("120");
    box->TextBox()->setFocus();
    // Moves the cursor to the end without selecting, so that what follows is added to "120" and
    // does not replace it.
    box->TextBox()->end(false);
    Type("q");
    EXPECT_EQ(box->TextBox()->text(), "120");
    struct Paste { const char* name; std::function<void()> paste; };
    const Paste pastes[] = {
        {"Ctrl+V", [this] { QTest::keyClick(box->TextBox(), Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [this] { QTest::keyClick(box->TextBox(), Qt::Key_Insert, Qt::ShiftModifier); }},
        {"menu", [this] { box->TextBox()->paste(); }},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.name);
        QApplication::clipboard()->setText("abc");
        // The count is taken anew for each way of pasting, because the services keep adding up
        // beeps. The refused "abc" must add exactly one, and the accepted "-7" none.
        const int beeps = services.beeps;
        p.paste();
        EXPECT_EQ(box->TextBox()->text(), "120");
        EXPECT_EQ(services.beeps, beeps + 1);
        QApplication::clipboard()->setText("-7");
        box->TextBox()->end(false);
        p.paste();
        EXPECT_EQ(box->TextBox()->text(), "120-7");
        EXPECT_EQ(services.beeps, beeps + 1);
        // Set directly in the line edit so that the next way of pasting starts from "120" again.
        box->TextBox()->setText("120");
    }
    // Text the program sets is shown as it is (and judged by the validity check).
    box->setText("12a");
    EXPECT_EQ(box->TextBox()->text(), "12a");
    EXPECT_EQ(Shown(), Ole(DataItemColor::Red));
}

// Text that differs from the present one raises the validity event twice, equal text once, and no
// row raises UserChangedValue, which is kept for the user's own edits. Valid text gets the window
// text colour, not the blue of an edit.
TEST_F(TextBoxTest, SettingTextRaisesValidityEventsOnly)
{
    const struct { QString before; QString text; short minLen; QStringList events; quint32 colour; } cases[] = {
        {"", "abc", 0, {"UserNoError", "UserNoError"}, DataItemColor::WindowText},
        {"abc", "abc", 0, {"UserNoError"}, DataItemColor::WindowText},
        {"", "a", 3, {"UserError:Must be at least 3 characters long", "UserError:Must be at least 3 characters long"},
         DataItemColor::Red},
    };
    for (const auto& c : cases) {
        box->setMinLen(c.minLen);
        box->setText(c.before);
        // Set to true beforehand so that the last check proves that setText clears the flag,
        // rather than finding it false from the start.
        box->setUserChanged(true);
        log.clear();
        box->setText(c.text);
        EXPECT_EQ(log, c.events) << c.text.toStdString();
        EXPECT_EQ(Shown(), Ole(c.colour)) << c.text.toStdString();
        EXPECT_FALSE(box->UserChanged());
    }
}

TEST_F(TextBoxTest, CommitCleansTheText)
{
    box->setText("x");
    log.clear();
    // Put straight into the line edit, so the text stays uncleaned until the commit. Curly quotes
    // then become straight ones, the single ellipsis character becomes three dots, and the two
    // accented letters are dropped, leaving "caf". The event carries the cleaned text.
    box->TextBox()->setText(QString::fromUtf8("\u201Chi\u201D \u2026 caf\u00E9\u00E9"));
    box->SimulateLostFocus();
    EXPECT_EQ(box->Text(), "\"hi\" ... caf");
    EXPECT_EQ(log.last(), "UserChangedValue:x>\"hi\" ... caf");
}

TEST_F(TextBoxTest, KeysInTheValueBox)
{
    ShowActive(window);
    box->setAllowedChars("0123456789");
    box->setText("12");
    // The "a" is refused and the digits around it go through, so "12" becomes "1234". Text follows
    // the typing before any commit.
    Type("3a4");
    EXPECT_EQ(box->Text(), "1234");
    QTest::keyClick(box->TextBox(), Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), "123");
    // Escape goes back to the stored "12", not just one step: the typed "3" and the Backspace were
    // never committed.
    QTest::keyClick(box->TextBox(), Qt::Key_Escape);
    EXPECT_EQ(box->Text(), "12");

    // Handlers get the character code by reference and can change it: 0 swallows the key, another
    // code replaces it. Of "567" the 5 vanishes, the 6 becomes 7 and the 7 stays, which turns "12"
    // into "1277".
    QObject::connect(box, &DataItemControl::KeyPress, box, [](int& k) {
        if (k == '5')
            k = 0;
        else if (k == '6')
            k = '7';
    });
    Type("567");
    EXPECT_EQ(box->Text(), "1277");
    QStringList downs;
    QObject::connect(box, &DataItemControl::KeyDown, box, [&](int& code, int& shift) {
        downs << QString("%1/%2").arg(code).arg(shift);
    });
    QTest::keyClick(box->TextBox(), Qt::Key_Delete, Qt::ShiftModifier);
    // Looks for the entry anywhere in the list, since pressing Shift can report a key of its own.
    // Delete has code 46, and the 1 after the slash is the held Shift.
    EXPECT_TRUE(downs.contains("46/1")) << downs.join(" ").toStdString();
}

// A box that allows only some characters still edits with Delete: it is a key, not a typed
// character (an X keyboard gives it the text DEL). And a punctuation character keeps its own key
// code, never that of a moving or editing key ("(" is Down's number on an X keyboard).
TEST_F(TextBoxTest, DeleteEditsAndPunctuationIsNoMovingKey)
{
    ShowActive(window);
    box->setAllowedChars("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-");
    box->setText("SKT-6");
    box->TextBox()->setFocus();
    QTest::keyClick(box->TextBox(), Qt::Key_Home);
    // The event is sent with its text spelled out, so the DEL character reaches the box on any
    // platform. The cursor stands at the start, so Delete removes the "S".
    QTest::sendKeyEvent(QTest::Click, box->TextBox(), Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
    EXPECT_EQ(box->TextBox()->text(), "KT-6");

    box->setAllowedChars(QString());
    box->setText(QString());
    QList<int> codes;
    QObject::connect(box, &DataItemControl::KeyDown, box, [&](int& code, int&) { codes << code; });
    struct Key {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_ParenLeft, "(", Qt::ShiftModifier},  {Qt::Key_Ampersand, "&", Qt::ShiftModifier},
                {Qt::Key_Percent, "%", Qt::ShiftModifier},    {Qt::Key_Apostrophe, "'", Qt::NoModifier},
                {Qt::Key_Exclam, "!", Qt::ShiftModifier},     {Qt::Key_QuoteDbl, "\"", Qt::ShiftModifier},
                {Qt::Key_NumberSign, "#", Qt::ShiftModifier}, {Qt::Key_Dollar, "$", Qt::ShiftModifier},
                {Qt::Key_Period, ".", Qt::NoModifier},        {Qt::Key_Minus, "-", Qt::NoModifier},
                {Qt::Key_Comma, ",", Qt::NoModifier},         {Qt::Key_Eacute, "\xc3\xa9", Qt::NoModifier}};
    QString typed;
    for (const Key& k : keys) {
        const QString text = QString::fromUtf8(k.text);
        SCOPED_TRACE(text.toStdString());
        codes.clear();
        QTest::sendKeyEvent(QTest::Click, box->TextBox(), k.key, text, k.mods);
        // The box is not emptied between keys, so the expected text grows with each one.
        typed += text;
        EXPECT_EQ(box->TextBox()->text(), typed);
        ASSERT_FALSE(codes.isEmpty());  // Shift comes first when held
        // The range 33 to 46 holds the moving and editing keys, Delete being 46. The character
        // codes of the ASCII punctuation above lie in the same range, for example 40 for "(" and
        // 46 for ".", so passing a character's own number on as its key code would fail here.
        EXPECT_FALSE(codes.last() >= 33 && codes.last() <= 46) << codes.last();
        EXPECT_NE(codes.last(), 0);
    }
}

// Reading Value commits the pending text first. "0" is not allowed, so the commit beeps and the
// stored "5" comes back; "6" is accepted and reported as a change from 5. In the other direction a
// null value empties the box, and 12.5 becomes its text.
TEST_F(TextBoxTest, ValueCommitsFirst)
{
    box->setAllowZero(false);
    box->setText("5");
    box->TextBox()->setText("0");
    log.clear();
    EXPECT_EQ(box->Value().toString(), "5");
    EXPECT_EQ(services.beeps, 1);
    box->TextBox()->setText("6");
    EXPECT_EQ(box->Value().toString(), "6");
    EXPECT_EQ(log.last(), "UserChangedValue:5>6");
    box->setValue(QVariant::fromValue(nullptr));
    EXPECT_EQ(box->Text(), "");
    box->setValue(12.5);
    EXPECT_EQ(box->Text(), "12.5");
}

// The steps build on each other. Repeating S is silent, and T without permission, a lower-case
// letter and a two-letter string are ignored. The last event reads S>T, which shows that the
// refused steps left S in place.
TEST_F(TextBoxTest, ClassificationLetters)
{
    const struct { bool topSecret; QString letter; QString shown; QStringList events; } steps[] = {
        {false, "S", "(S)", {"UserChangedClassification:U>S"}},
        {false, "S", "(S)", {}},
        {false, "T", "(S)", {}},
        {false, "c", "(S)", {}},
        {false, "CS", "(S)", {}},
        {true, "T", "(T)", {"UserChangedClassification:S>T"}},
    };
    for (const auto& s : steps) {
        box->setAllowTopSecret(s.topSecret);
        log.clear();
        box->setClassification(s.letter);
        EXPECT_EQ(box->ClassificationCombo()->currentText(), s.shown) << s.letter.toStdString();
        EXPECT_EQ(log, s.events) << s.letter.toStdString();
    }
}

TEST_F(TextBoxTest, ChoosingFromTheOpenListTakesEffectWhenItCloses)
{
    ShowActive(window);
    DataItemCombo* combo = box->ClassificationCombo();
    combo->showPopup();
    ASSERT_EQ(combo->itemText(0), "Unclassified");
    // While the list is open, moving through it is not yet a choice, so the classification stays
    // at U until the box loses the focus. The open list has the long names; once closed, the combo
    // shows the short "(S)".
    combo->setCurrentIndex(2);
    EXPECT_EQ(box->Classification(), "U");
    box->SimulateLostFocus();
    EXPECT_EQ(box->Classification(), "S");
    EXPECT_EQ(combo->currentText(), "(S)");
    EXPECT_EQ(log, QStringList{"UserChangedClassification:U>S"});

    combo->showPopup();
    combo->setCurrentIndex(1);
    combo->hidePopup();
    // Waits with the event loop running, so the choice may take effect after hidePopup has
    // returned.
    QTRY_COMPARE(box->Classification(), QString("C"));
}

TEST_F(TextBoxTest, TypingALetterInTheClassificationCombo)
{
    ShowActive(window);
    DataItemCombo* combo = box->ClassificationCombo();
    combo->setFocus();
    // A letter that names no classification changes nothing and leaves the list closed, whereas
    // "c" takes effect at once and also opens the list.
    QTest::keyClicks(combo, "x");
    EXPECT_EQ(box->Classification(), "U");
    EXPECT_FALSE(combo->IsDroppedDown());
    QTest::keyClicks(combo, "c");
    EXPECT_EQ(box->Classification(), "C");
    EXPECT_TRUE(combo->IsDroppedDown());
    combo->hidePopup();
}

TEST_F(TextBoxTest, ValueWidthFollowsTheLargerOfMaxLenAndValueWidth)
{
    ShowActive(window);
    const QFontMetrics fm(box->font());
    box->setValueWidth(10);
    // The width is that of one "X" more than the larger setting: 11 for a ValueWidth of 10, then
    // 21 once MaxLen is 20.
    EXPECT_EQ(box->TextBox()->width(), fm.horizontalAdvance(QString(11, 'X')));
    box->setMaxLen(20);
    EXPECT_EQ(box->TextBox()->width(), fm.horizontalAdvance(QString(21, 'X')));
}

TEST_F(TextBoxTest, DisabledControlShowsAndMeasuresItsValueInBold)
{
    ShowActive(window);
    box->setLabel("Name");
    box->setMaxLen(5);
    box->setControlEnabled(false);
    EXPECT_TRUE(box->TextBox()->font().bold());
    EXPECT_TRUE(box->font().bold());
    EXPECT_FALSE(box->CaptionLabel()->font().bold());
    QFont bold = box->TextBox()->font();
    // Bold letters are wider, so the width has to be measured in the bold font: a MaxLen of 5
    // gives six of them. Measured in the normal font, a full-length value could be cut off.
    EXPECT_EQ(box->TextBox()->width(), QFontMetrics(bold).horizontalAdvance(QString(6, 'X')));
    box->setControlEnabled(true);
    EXPECT_FALSE(box->TextBox()->font().bold());
    EXPECT_FALSE(box->font().bold());

    // The controls with buttons show their value in bold too, never their caption.
    QWidget form;
    for (DataItemControl* c : std::initializer_list<DataItemControl*>{new ctlAttachment(&form), new ctlGenericMemoBox(&form)}) {
        c->InitProperties();
        c->setLabel("File");
        c->setControlEnabled(false);
        EXPECT_TRUE(c->ValueBox()->font().bold()) << c->metaObject()->className();
        EXPECT_FALSE(c->CaptionLabel()->font().bold()) << c->metaObject()->className();
    }
}

TEST_F(TextBoxTest, TheClassificationComboShowsItsLetterWhole)
{
    QWidget form;
    for (DataItemControl* c : std::initializer_list<DataItemControl*>{new qv7dcTextBox(&form), new qv7dcPickList(&form)}) {
        c->InitProperties();
        c->setLabel("Name");
        c->resize(400, c->RecommendedHeight());
        // The form is never shown, so the layout is run by hand before anything is measured.
        c->Layout();
        DataItemCombo* combo = c->ClassificationCombo();
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        // Asks the style for the text part of the combo, because the frame and arrow take up some
        // of its full width.
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        EXPECT_GE(field.width(), combo->fontMetrics().horizontalAdvance(QStringLiteral("(U)")))
            << c->metaObject()->className();
    }
}

TEST_F(TextBoxTest, DottedCaption)
{
    ShowActive(window);
    box->setClassificationVisible(false);
    box->setValueWidth(5);
    box->setDottedLabel(true);
    box->setLabel("Name");
    const QString caption = box->Caption();
    EXPECT_TRUE(caption.startsWith("Name: ..")) << caption.toStdString();
    EXPECT_LE(QFontMetrics(box->CaptionLabel()->font()).horizontalAdvance(caption), box->CaptionLabel()->width());
    // Leaves only 40 pixels beside the value box. The caption is then cut to a beginning of "Name:
    // ", possibly to nothing, and has no dots.
    box->resize(box->TextBox()->width() + 40, box->height());
    const QString narrow = box->Caption();
    EXPECT_TRUE(QString("Name: ").startsWith(narrow) || narrow.isEmpty()) << narrow.toStdString();
    EXPECT_EQ(box->Version(), "1.0_Qvn");
}

// A text the program puts in the box reads from its start at any font size, however it comes
// (text or value); entered, the box puts its cursor where it always did.
TEST_F(TextBoxTest, AProgramsTextLongerThanTheBoxShowsItsStart)
{
    ShowActive(window);
    const QString text = QStringLiteral("Spectrum Policy Memorandum 2019-03, ") + QString(120, u'x') + QStringLiteral(" end");
    const std::function<void()> setters[] = {[&] { box->setText(text); }, [&] { box->setValue(text); }};
    for (const int points : {8, 12, 24}) {
        QFont font = box->TextBox()->font();
        font.setPointSize(points);
        box->setControlFont(font);
        for (const auto& set : setters) {
            // Emptying the box and moving the focus away gives each setter a real change to make
            // in a box the user is not in.
            box->setText(QString());
            Leave();
            set();
            QLineEdit* line = box->TextBox();
            ASSERT_EQ(line->text(), text);
            EXPECT_EQ(line->cursorPosition(), 0) << points;
            // A cursor position of 0 alone does not prove that the text is scrolled back, so the
            // place where the cursor is drawn must also lie in the left quarter.
            EXPECT_LT(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), line->width() / 4) << points << " pt: the start is in view";
        }
    }
    // Entered by the program, the cursor stands at the end for typing on; by Tab all is selected.
    box->TextBox()->setFocus();
    QTest::keyClicks(box->TextBox(), "z");
    EXPECT_EQ(box->Text(), text + "z");
    Leave();
    box->setText(text);
    box->TextBox()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->TextBox()->selectedText(), text);
    // Esc in the box puts the stored text back where the user is.
    QTest::keyClicks(box->TextBox(), "ab");
    // The typed "ab" replaced the whole selection, so Escape has to bring back the full long text.
    QTest::keyClick(box->TextBox(), Qt::Key_Escape);
    EXPECT_EQ(box->Text(), text);
}

TEST_F(TextBoxTest, StoredPropertiesRoundTrip)
{
    // An empty bag must load too, ending with an empty and valid text.
    PropertyBag empty;
    log.clear();
    box->ReadProperties(empty);
    EXPECT_EQ(log.last(), "UserNoError");
    EXPECT_EQ(box->Text(), "");

    PropertyBag bag;
    // Not a number, so it is read as 0. The integer 5 for BoundsMax is read as a floating-point
    // value.
    bag.Set("MaxLen", QString("abc"));
    bag.Set("AllowedChars", "AB");
    bag.Set("Text", "ABC");
    bag.Set("Label", "Name");
    bag.Set("BoundsMax", 5);
    bag.Set("InvalidColor", uint(0x00FF00));
    qv7dcTextBox loaded;
    RecordEvents(&loaded, &log);
    log.clear();
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.MaxLen(), 0);
    EXPECT_EQ(loaded.Label(), "Name");
    EXPECT_DOUBLE_EQ(loaded.BoundsMax(), 5.0);
    // The text is judged with the loaded AllowedChars, "AB", so the "C" is reported, and the box
    // is painted in the InvalidColor from the same bag.
    EXPECT_EQ(log.last(), "UserError:Invalid character 'C'");
    EXPECT_EQ(loaded.PaintedColor(), 0x00FF00u);

    qv7dcTextBox fresh;
    fresh.InitProperties();
    fresh.setClassificationVisible(false);
    fresh.setValueWidth(8);
    fresh.setLabel("Frequency");
    PropertyBag written;
    fresh.WriteProperties(written);
    // Only some properties are written: the three set above and the font, with the untouched ones
    // left out. Their order is that of the writing, not of the setters, so ValueWidth comes before
    // ClassificationVisible.
    EXPECT_EQ(written.Names(), (QStringList{"ValueWidth", "Label", "ClassificationVisible", "Font"}));
}
}
