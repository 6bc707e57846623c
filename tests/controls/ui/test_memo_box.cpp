/*
 * Checks the memo control together with the long-text dialog it opens, then that dialog and the
 * nomenclature dialog on their own. In the control's tests View() opens the dialog, and a scripted
 * answer notes how it was set up, types a text and presses a button; the tests then look at what
 * the control took back and which events it raised. The other tests build a dialog directly and
 * drive its widgets. Dialogs that keep their size are pointed at a temporary data folder, which
 * has to be set before they are built.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "controls/ui/frmNomenclature.h"
#include "shared/modKavloUtilities.h"
#include "test_data_item_recorders.h"

namespace
{
// Answers the long-text dialog: records how it was set up, then types and presses a button.
struct MemoAnswer
{
    QString typed;          // replaces the text when not null
    // Chooses the button: true presses OK, false presses Cancel.
    bool ok = true;
    QString title, text;
    bool readOnly = false;
    // Starts at -1 so that a dialog that did not open cannot be taken for one opened with the
    // limit 0.
    int maxLength = -1;
    void Install(ScriptedDialogs& d)
    {
        // The handler holds a pointer to this answer, so a test can change typed and ok after
        // Install and the next View() follows them. The answer must stay where it is for as long
        // as dialogs may open.
        d.OnModal("frmGenericMemoBox", [this](QObject* o) {
            auto* dlg = static_cast<frmGenericMemoBox*>(o);
            title = dlg->Title();
            text = dlg->Text();
            readOnly = dlg->ReadOnly();
            maxLength = dlg->MaxLength();
            // Tests for null, not empty: an empty but non-null string would clear the box, while
            // the default leaves its text alone.
            if (!typed.isNull())
                dlg->EditBox()->setPlainText(typed);
            (ok ? dlg->OkButton() : dlg->CancelButton())->click();
            return ok ? ModalAccepted : ModalRejected;
        });
    }
};

class MemoBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder of the test's own, set before the control exists, keeps out what other tests
        // stored.
        modKavloUtilities::SetDataPath(dir.path());
        memo = new ctlGenericMemoBox;
        memo->resize(400, 25);
        RecordEvents(memo, &log);
        answer.Install(services.dialogs);
    }
    // Deletes the control while log, answer and services still exist, since the fixture's members
    // go only after TearDown.
    void TearDown() override { delete memo; }

    QTemporaryDir dir;
    ServicesScope services;
    MemoAnswer answer;
    ctlGenericMemoBox* memo = nullptr;
    QStringList log;
};

TEST_F(MemoBoxTest, OkWithANewTextMarksTheItemChanged)
{
    memo->setLabel("Comment");
    memo->setText("old");
    // Drops what setting the label and text raised, so that the log holds only the events of
    // View().
    log.clear();
    answer.typed = "new";
    memo->View();
    EXPECT_EQ(answer.title, "Comment");
    EXPECT_EQ(answer.text, "old");
    EXPECT_EQ(answer.maxLength, 0);
    EXPECT_EQ(memo->Text(), "new");
    EXPECT_TRUE(memo->UserChanged());
    EXPECT_EQ(memo->PaintedColor(), DataItemColor::Blue);
    // A new text gives UserNoError twice; pressing OK on an unchanged text gives it once, as the
    // test for that case shows.
    EXPECT_EQ(log, (QStringList{"UserNoError", "UserNoError"}));
}

TEST_F(MemoBoxTest, TheDialogIsTitledWithTheCaptionAsItReads)
{
    // The access-key marker of a caption underlines a letter on the label, not in a title bar.
    const struct { QString label, title; } cases[] = {
        {"&Policy", "Policy"}, {"R&&D notes", "R&D notes"}, {"Comment", "Comment"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        memo->setLabel(c.label);
        // With typed left null, View() accepts the text unchanged, so the title alone matters
        // here. In "R&&D notes" the doubled ampersand stands for a real one and becomes "R&D
        // notes".
        memo->View();
        EXPECT_EQ(answer.title, c.title);
    }
}

TEST_F(MemoBoxTest, OkWithoutAChangeStillMarksTheItemAndCancelChangesNothing)
{
    memo->setText("same");
    log.clear();
    memo->View();
    // OK alone counts as an edit by the user, even though "same" went in and came out.
    EXPECT_TRUE(memo->UserChanged());
    EXPECT_EQ(memo->Text(), "same");
    EXPECT_EQ(memo->PaintedColor(), DataItemColor::Blue);
    EXPECT_EQ(log, (QStringList{"UserNoError"}));

    memo->setText("same");
    memo->setUserChanged(false);
    log.clear();
    answer.typed = "other";
    answer.ok = false;
    memo->View();
    EXPECT_FALSE(memo->UserChanged());
    EXPECT_EQ(memo->Text(), "same");
    EXPECT_TRUE(log.isEmpty()) << log.join(";").toStdString();
    // No label was set in this test, so the dialog falls back to its general title.
    EXPECT_EQ(answer.title, "Enter string");
}

TEST_F(MemoBoxTest, DialogSettingsFollowTheControl)
{
    // The limit of 100 goes with the label "System Name (Nomenclature)" and only while it is not
    // dotted; the same label dotted gets 0. Being disabled or being locked is each enough to make
    // the dialog read-only.
    const struct { QString label; bool dotted; bool enabled; bool locked; int maxLength; bool readOnly; } cases[] = {
        {"System Name (Nomenclature)", false, true, false, 100, false},
        {"System Name (Nomenclature)", true, true, false, 0, false},
        {"Other", false, false, false, 0, true},
        {"Other", false, true, true, 0, true},
    };
    for (const auto& c : cases) {
        memo->setDottedLabel(c.dotted);
        memo->setLabel(c.label);
        memo->setControlEnabled(c.enabled);
        memo->setLocked(c.locked);
        // Puts the text back for each case, as the case before may have left "changed".
        memo->setText("t");
        answer.typed = "changed";
        memo->View();
        EXPECT_EQ(answer.maxLength, c.maxLength) << c.label.toStdString();
        EXPECT_EQ(answer.readOnly, c.readOnly) << c.label.toStdString();
        // The scripted answer writes to the edit box even when it is read-only, because that state
        // stops the user and not setPlainText. The control must therefore drop the text itself,
        // although OK was pressed.
        EXPECT_EQ(memo->Text(), c.readOnly ? "t" : "changed");
    }
}

TEST_F(MemoBoxTest, ButtonEndsOnTheRightEdge)
{
    memo->show();
    memo->setClassificationVisible(false);
    memo->setLabel("Policy");
    // The first pixel past the button, which equals the control's width when the button touches
    // the right edge.
    auto right = [&] { return memo->EditButton()->x() + memo->EditButton()->width(); };
    EXPECT_EQ(right(), memo->width());
    memo->setValueWidth(43);
    EXPECT_EQ(right(), memo->width());
    // The value width covers the text box and the button together, with room for one character
    // more than asked: 43 gives 44 times "X", less the button.
    EXPECT_EQ(memo->TextBox()->width(),
              QFontMetrics(memo->font()).horizontalAdvance(QString(44, 'X')) - memo->EditButton()->width());
    memo->setLabelVisible(false);
    EXPECT_EQ(memo->TextBox()->x(), 0);
}

TEST_F(MemoBoxTest, RefusedCommitDoesNotBeep)
{
    memo->setMaxLen(2);
    memo->setText("ab");
    // Written straight to the line edit, as typing would do, so that the three characters meet the
    // limit of two only at the commit.
    memo->TextBox()->setText("abc");
    memo->SimulateLostFocus();
    EXPECT_EQ(memo->Text(), "ab");
    EXPECT_EQ(services.beeps, 0);
}

TEST(LongTextDialog, TextComesBackCleaned)
{
    frmGenericMemoBox dlg;
    dlg.setText(QString::fromUtf8("caf\u00E9 and\u2026"));
    // Text() drops the accented letter and turns the single ellipsis character into three dots.
    EXPECT_EQ(dlg.Text(), "caf and...");
    dlg.setMaxLength(5);
    dlg.EditBox()->setPlainText("123456789");
    EXPECT_EQ(dlg.EditBox()->toPlainText(), "12345");
    // A character typed into a full box does not enter it, wherever the cursor stands, and
    // the text keeps its end.
    QTextCursor c = dlg.EditBox()->textCursor();
    c.setPosition(2);
    dlg.EditBox()->setTextCursor(c);
    QTest::keyClicks(dlg.EditBox(), "XY");
    EXPECT_EQ(dlg.EditBox()->toPlainText(), "12345");
    // The cursor stands at 2, so Backspace removes the "2" and leaves "1345". X fills the free
    // place at position 1, and Y finds the box full again.
    QTest::keyClick(dlg.EditBox(), Qt::Key_Backspace);
    QTest::keyClicks(dlg.EditBox(), "XY");
    EXPECT_EQ(dlg.EditBox()->toPlainText(), "1X345");
}

TEST(LongTextDialog, Beautify)
{
    // Each "(" starts a new line, two spaces further in for each level, and its ")" gets a line at
    // the same indent. Brackets inside single quotes stay put, and a ")" with no partner goes to
    // the left edge without taking the level below zero. In the last case the old line break is
    // removed but its two spaces remain after the "x".
    const struct { QString in; QString out; } cases[] = {
        {"a(b(c)d)e", "a\r\n  (b\r\n    (c\r\n    )d\r\n  )e"},
        {"(x)", "\r\n  (x\r\n  )"},
        {"a = '(x)' and (b)", "a = '(x)' and \r\n  (b\r\n  )"},
        {"a)b)c", "a\r\n)b\r\n)c"},
        {"x\r\n  (y)", "x  \r\n  (y\r\n  )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmGenericMemoBox::Beautify(c.in), c.out) << c.in.toStdString();
    const QString once = frmGenericMemoBox::Beautify("a(b(c)d)e");
    // Compares line breaks only: a second pass replaces the four breaks with four new ones, but
    // the old indents stay behind as extra spaces.
    EXPECT_EQ(frmGenericMemoBox::Beautify(once).count("\r\n"), once.count("\r\n"));
}

// The Beautify button lays out what the box shows: a degree sign in a check's SQL stays.
TEST(LongTextDialog, BeautifyKeepsWhatTheBoxShows)
{
    frmGenericMemoBox dlg;
    dlg.setShowBeautify(true);
    // Both special characters would be altered by Text(), so they show whether the button works
    // from the box's own content.
    const QString sql = QString::fromUtf8("Temp < 40\u00B0C and (a = '\u2026')");
    dlg.setText(sql);
    dlg.BeautifyButton()->click();
    // The edit box hands back its line breaks as a bare "\n", although Beautify writes "\r\n".
    EXPECT_EQ(dlg.EditBox()->toPlainText(), QString::fromUtf8("Temp < 40\u00B0C and \n  (a = '\u2026'\n  )"));
}

// Paste is offered for Rich Text on the clipboard only, not for plain text or a web page's HTML.
TEST(LongTextDialog, PasteIsOfferedForRichTextOnly)
{
    frmGenericMemoBox dlg;
    const struct { const char* name; const char* format; bool offered; } cases[] = {
        {"plain text", nullptr, false},
        {"HTML", "text/html", false},
        {"Rich Text", "text/rtf", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* mime = new QMimeData;
        // Plain text is present in all three cases, so its presence cannot be what enables Paste.
        mime->setText(QStringLiteral("pasted"));
        if (c.format)
            mime->setData(QString::fromLatin1(c.format), QByteArray("<b>pasted</b>"));
        // The clipboard takes ownership of the data, which is why each case makes a new object and
        // does not delete it.
        QApplication::clipboard()->setMimeData(mime);
        bool offered = false;
        // The menu is asked for after the clipboard changed, because the state of Paste depends on
        // what is there at that time.
        for (QAction* a : dlg.EditMenu()->actions())
            if (a->text() == QLatin1String("Paste"))
                offered = a->isEnabled();
        EXPECT_EQ(offered, c.offered);
    }
    QApplication::clipboard()->clear();
}

TEST(LongTextDialog, ReadOnlyShowsOkAloneAndLimitsTheMenu)
{
    QTemporaryDir dir;
    modKavloUtilities::SetDataPath(dir.path());
    frmGenericMemoBox dlg;
    dlg.setText("some text");
    dlg.setReadOnly(true);
    dlg.show();
    EXPECT_TRUE(dlg.CancelButton()->isHidden());
    // OK's gap to the right edge equals the edit box's left margin, so it has moved into the
    // corner.
    EXPECT_EQ(dlg.OkButton()->x() + dlg.OkButton()->width() + dlg.EditBox()->x(), dlg.width());
    // With text selected, Cut or Delete would have something to act on, so their absence below
    // comes from the read-only state.
    dlg.EditBox()->selectAll();
    QStringList enabled;
    for (QAction* a : dlg.EditMenu()->actions())
        if (!a->isSeparator() && a->isEnabled())
            enabled << a->text();
    EXPECT_EQ(enabled, (QStringList{"Copy", "Select All"}));

    // Each return to the dialog puts the focus on OK again.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Takes the focus off OK before leaving; otherwise the last check would pass even if coming
    // back did nothing.
    dlg.EditBox()->setFocus();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(QApplication::focusWidget(), dlg.OkButton());
}

TEST(LongTextDialog, KeepsItsSizeBetweenOpenings)
{
    // Whichever way the user leaves it: OK, Cancel, or Esc (which cancels as Cancel does).
    struct Road { const char* name; std::function<void(frmGenericMemoBox&)> leave; bool canceled; };
    const Road roads[] = {
        {"OK", [](frmGenericMemoBox& d) { d.OkButton()->click(); }, false},
        {"Cancel", [](frmGenericMemoBox& d) { d.CancelButton()->click(); }, true},
        {"Esc", [](frmGenericMemoBox& d) { QTest::keyClick(d.EditBox(), Qt::Key_Escape); }, true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        QTemporaryDir dir;
        // A fresh folder for each road, so a size kept by the road before cannot make this one
        // pass.
        modKavloUtilities::SetDataPath(dir.path());
        {
            frmGenericMemoBox dlg;
            dlg.show();
            dlg.resize(600, 400);
            dlg.EditBox()->setFocus();
            road.leave(dlg);
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(dlg.Canceled(), road.canceled);
        }
        // The first dialog is destroyed by now, and this one is not shown or resized: its size can
        // only come from what was kept, read while it is built.
        frmGenericMemoBox again;
        // Kept in twips as the window's outer size, so within a few pixels.
        EXPECT_NEAR(again.width(), 600, 8);
        EXPECT_NEAR(again.height(), 400, 8);
    }
}

TEST(NomenclatureDialog, RefusesEmptyAndBarredNames)
{
    ScopedScriptedDialogs dialogs;
    const struct { QString typed; QString message; } cases[] = {
        {"", "Nomenclature must be entered, or click Cancel."},
        {"|AN/TPS", "The vertical bar character ('|') is not allowed in a nomenclature."},
        {"AN|TPS", "The vertical bar character ('|') is not allowed in a nomenclature."},
        {"AN/TPS|", "The vertical bar character ('|') is not allowed in a nomenclature."},
        {"AN/TPS-75", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        // Clears the earlier messages, so the last one shown belongs to this case and an accepted
        // name leaves the list empty.
        dialogs.ClearShown();
        frmNomenclature dlg;
        dlg.show();
        QTest::keyClicks(dlg.NomenclatureBox(), c.typed);
        dlg.OkButton()->click();
        EXPECT_EQ(dialogs.Shown().isEmpty() ? QString() : dialogs.Shown().last().text, c.message);
        // A refused name leaves the dialog open behind its message. Three blanks count as a name
        // and come back untrimmed.
        EXPECT_EQ(dlg.isVisible(), !c.message.isEmpty()) << c.typed.toStdString();
        EXPECT_FALSE(dlg.Canceled());
        EXPECT_EQ(dlg.Nomenclature(), c.typed);
    }
    frmNomenclature dlg;
    QTest::keyClicks(dlg.NomenclatureBox(), QString(40, 'x'));
    // The box stops at 35 characters, so the last 5 of the 40 typed do not enter.
    EXPECT_EQ(dlg.Nomenclature().size(), 35);
    dlg.CancelButton()->click();
    EXPECT_TRUE(dlg.Canceled());
}
}
