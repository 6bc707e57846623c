/*
 * Checks the text and flag helpers behind the message boxes, then the scripted service that
 * answers dialogs in tests. The helpers are plain functions run over tables of cases. For the
 * service, a test queues answers, calls the dialogs through Dialogs() as program code does, and
 * reads back what was shown from the records. A ScopedScriptedDialogs installs itself as the
 * current service while it lives, so it has to exist before the first dialog call. With nothing
 * queued, message boxes give their default button, and file, colour and folder dialogs count as
 * cancelled.
 */
#include "shared/DialogScripted.h"

#include <QObject>
#include <gtest/gtest.h>

// Escape gives Cancel where the box has that button and OK where OK is the sole button. Boxes such
// as Yes/No offer no way out, which is told by 0.
TEST(DialogFlags, DefaultAndEscapeAnswers)
{
    struct Case { int flags; int defaultResult; int escapeResult; };
    const Case cases[] = {
        {vbOKOnly, vbOK, vbOK},
        {vbOKCancel | vbQuestion, vbOK, vbCancel},
        {vbYesNo | vbDefaultButton2, vbNo, 0},
        {vbYesNoCancel | vbDefaultButton3 | vbExclamation, vbCancel, vbCancel},
        {vbAbortRetryIgnore | vbDefaultButton2, vbRetry, 0},
        {vbRetryCancel | vbDefaultButton3, vbRetry, vbCancel}, // beyond the last button: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(DialogFlags::DefaultResult(c.flags), c.defaultResult);
        EXPECT_EQ(DialogFlags::EscapeResult(c.flags), c.escapeResult);
    }
    // The icon is picked out of the combined flags, so neither the button set nor the default
    // button may show in the result.
    EXPECT_EQ(DialogFlags::Icon(vbYesNo | vbCritical | vbDefaultButton2), vbCritical);
}

// The old form lists description and pattern in turn, parted by bars. The pattern is appended in
// brackets unless the description already ends with it, semicolons between patterns become blanks,
// and an empty description is replaced by the pattern itself.
TEST(DialogFilter, CommonDialogFormToQt)
{
    struct Case { QString filter; QStringList expected; };
    const Case cases[] = {
        {"Text Files|*.txt|All Files|*.*", {"Text Files (*.txt)", "All Files (*.*)"}},
        {"Text (*.txt)|*.txt|All (*.*)|*.*", {"Text (*.txt)", "All (*.*)"}},
        {"Pictures|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"|*.xml", {"*.xml (*.xml)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFilterToQt(c.filter), c.expected) << c.filter.toStdString();
}

TEST(DialogText, ALongTextIsCutForABoxKeepingItsQuestion)
{
    const QString question = QStringLiteral("\r\n\r\nContinue?");
    const QString header = QStringLiteral("A").repeated(5000);
    // A hundred single units come before the emoji, and each emoji takes two UTF-16 units. A limit
    // of 101 therefore falls inside the first pair, and the cut has to step back to 100.
    const QString emoji = QString(100, u'x') + QString::fromUtf8("\xF0\x9F\x93\xA1").repeated(100);
    struct Case { const char* what; QString text; qsizetype max; QString start, end; };
    // The closing question counts towards the limit: it is 13 characters long with its two line
    // breaks, so 2000 - 13 leaves 1987 for the start of the text.
    const Case cases[] = {
        {"short enough", QStringLiteral("File does not exist."), 2000, "File does not exist.", "File does not exist."},
        {"one long line", header, 2000, header.left(2000), "[... 3000 characters not shown ...]"},
        {"the question kept", header + question, 2000, header.left(1987), question},
        {"no half character", emoji, 101, emoji.left(100), "characters not shown ...]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString cut = CutForBox(c.text, c.max);
        EXPECT_TRUE(cut.startsWith(c.start)) << cut.left(80).toStdString();
        EXPECT_TRUE(cut.endsWith(c.end)) << cut.right(80).toStdString();
        // The note about what was left out comes on top of the limit, and 60 is the room allowed
        // for it.
        EXPECT_LE(cut.size(), c.max + 60);
        // An uncut text is equal to its expected start, so the index below would lie past its end.
        if (c.text.size() > c.max) {
            EXPECT_FALSE(cut.at(c.start.size()).isLowSurrogate());
        }
    }
}

TEST(DialogText, ACutTextFitsTheScreenCutsWholeCharactersAndCountsThem)
{
    {
        SCOPED_TRACE("a hundred thousand short lines");
        const QString text = QStringLiteral("line\r\n").repeated(100000) + QStringLiteral("Continue?");
        const QString cut = CutForBox(text);
        EXPECT_LE(cut.count(u'\n'), 42) << "no taller than a screen";
        EXPECT_TRUE(cut.endsWith(QStringLiteral("Continue?")));
        EXPECT_TRUE(cut.contains(QStringLiteral("characters not shown")));
    }
    {
        SCOPED_TRACE("a hundred lines of a few characters each");
        // Short lines add up to just 501 characters with the question, yet to a hundred line
        // feeds, so it takes the limit on lines to cut this text.
        QString text;
        for (int i = 1; i <= 100; ++i)
            text += QStringLiteral("L%1\r\n").arg(i);
        text += QStringLiteral("Continue?");
        const QString cut = CutForBox(text);
        EXPECT_LE(cut.count(u'\n'), 42);
        EXPECT_TRUE(cut.startsWith(QStringLiteral("L1\r\nL2\r\n")));
        // The line before the question survives too: the cut is taken out of the middle, not off
        // the end.
        EXPECT_TRUE(cut.endsWith(QStringLiteral("L100\r\nContinue?"))) << cut.right(40).toStdString();
    }
    {
        SCOPED_TRACE("emoji counted as characters");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xA1").repeated(2000);
        const QString cut = CutForBox(emoji, 1000);
        // The limit counts UTF-16 units and the note counts characters. 1000 units hold 500 emoji,
        // so 1500 of the 2000 are left out.
        EXPECT_TRUE(cut.endsWith(QStringLiteral("[... 1500 characters not shown ...]"))) << cut.right(60).toStdString();
    }
    {
        SCOPED_TRACE("a Hangul syllable of three code points stays whole");
        const QString syllable = QString::fromUtf8("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8");   // U+1100 U+1161 U+11A8
        ASSERT_EQ(syllable.size(), 3);
        const QString cut = CutForBox(syllable.repeated(1000), 100);
        // The note starts here, so this index is the length of the part that was kept.
        const qsizetype head = cut.indexOf(QStringLiteral(" [..."));
        EXPECT_EQ(head % 3, 0) << head;
        // The number told follows from the kept part: a head of 99 units is 33 syllables and
        // leaves 967 of the 1000.
        EXPECT_TRUE(cut.endsWith(QStringLiteral("[... %1 characters not shown ...]").arg(1000 - head / 3)))
            << cut.right(60).toStdString();
    }
    {
        SCOPED_TRACE("an output line");
        // The escape and bell characters would be acted on by a terminal: they could set its title
        // or clear its screen.
        const QString hostile = QStringLiteral("/L \x1B]0;title\x07\x1B[2J") + QString::fromUtf8("\xF0\x9F\x93\xA1").repeated(3000);
        const QString line = OutputLine(hostile);
        EXPECT_FALSE(line.contains(QChar(0x1B)) || line.contains(QChar(0x07)));
        // The doubled backslashes stand for one each: the control characters come out as readable
        // text such as \x1B, and the printable characters around them are unchanged.
        EXPECT_TRUE(line.startsWith(QStringLiteral("/L \\x1B]0;title\\x07\\x1B[2J"))) << line.left(40).toStdString();
        EXPECT_LE(line.size(), 2100);
        // The unit just before the note may not be the first half of a pair, or the cut would have
        // split an emoji.
        EXPECT_FALSE(line.at(line.indexOf(QStringLiteral(" [...")) - 1).isHighSurrogate());
    }
}

// Outside text quoted in a message never holds a character that breaks the message's line, shows
// as nothing or cannot be told from a blank: each is named by its code where it stands, as every
// message names characters.
TEST(DialogText, AQuotedTextNamesWhatCannotBeShownByItsCode)
{
    // In each row max limits the characters of the source text, not of the result. A surrogate
    // pair counts as one and so does a character written as a code, so two line separators with a
    // limit of 2 come out as 16 characters. The three dots are added beyond the limit, and only if
    // something was left out.
    const struct {
        const char* what;
        QString text;
        qsizetype max;
        QString shown;
    } cases[] = {
        {"plain text", QStringLiteral("Demo Sites"), 40, QStringLiteral("Demo Sites")},
        {"a NUL", QStringLiteral("A") + QChar(0) + QStringLiteral("B"), 40, QStringLiteral("A[U+0000]B")},
        {"a line feed and a carriage return", QStringLiteral("a\nb\rc"), 40, QStringLiteral("a[U+000A]b[U+000D]c")},
        {"a tab", QStringLiteral("a\tb"), 40, QStringLiteral("a[U+0009]b")},
        {"NEL", QStringLiteral("Demo\u0085Sites"), 40, QStringLiteral("Demo[U+0085]Sites")},
        {"a line separator", QStringLiteral("Demo\u2028Sites"), 40, QStringLiteral("Demo[U+2028]Sites")},
        {"a paragraph separator", QStringLiteral("\u2029"), 40, QStringLiteral("[U+2029]")},
        {"half a surrogate pair", QStringLiteral("x") + QChar(0xD800), 40, QStringLiteral("x[U+D800]")},
        {"a no-break space", QStringLiteral("Demo\u00A0Sites"), 40, QStringLiteral("Demo[U+00A0]Sites")},
        {"an ideographic space", QStringLiteral("\u3000"), 40, QStringLiteral("[U+3000]")},
        {"a zero-width space", QStringLiteral("Tr\u200Bue"), 40, QStringLiteral("Tr[U+200B]ue")},
        {"a byte-order mark", QStringLiteral("\uFEFFTrue"), 40, QStringLiteral("[U+FEFF]True")},
        {"a plain blank stays", QStringLiteral(" a b "), 40, QStringLiteral(" a b ")},
        {"letters beyond ASCII stay", QStringLiteral("Z\u00FCrich \U0001F4E1"), 40, QStringLiteral("Z\u00FCrich \U0001F4E1")},
        {"a cut counts characters", QStringLiteral("abcdef"), 3, QStringLiteral("abc...")},
        {"a cut never halves a pair", QStringLiteral("\U0001F4E1\U0001F4E1\U0001F4E1"), 2,
         QStringLiteral("\U0001F4E1\U0001F4E1...")},
        {"a coded character counts as one", QStringLiteral("\u2028\u2028\u2028"), 2, QStringLiteral("[U+2028][U+2028]...")},
        {"as long as the cap", QStringLiteral("abc"), 3, QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuotedText(c.text, c.max), c.shown);
    }
    // Codes have at least four hexadecimal digits, filled up with zeros, and more where the
    // character needs them.
    EXPECT_EQ(CharacterCode(0x0A), QStringLiteral("U+000A"));
    EXPECT_EQ(CharacterCode(0x1F4E1), QStringLiteral("U+1F4E1"));
}

TEST(ScriptedDialogs, AnswersFromQueuesAndRecords)
{
    ScopedScriptedDialogs dialogs;
    // Each kind of dialog has its own queue, so the order between these three calls does not
    // matter.
    dialogs.Answer(vbNo);
    dialogs.AnswerFile("/tmp/out.txt");
    dialogs.AnswerInput("typed");

    // The default button would be Yes here, so No can only have come from the queue.
    EXPECT_EQ(Dialogs().MsgBox("Delete the record?", vbYesNo | vbQuestion, "Delete"), vbNo);
    // The queue is used up: the default button answers.
    EXPECT_EQ(Dialogs().MsgBox("Again?", vbYesNo | vbDefaultButton2, "Delete"), vbNo);
    EXPECT_EQ(Dialogs().MsgBox("Done."), vbOK);

    FileDialogOptions save;
    save.filter = "Text|*.txt";
    save.fileName = "start.txt";
    save.filterIndex = 1;
    // The chosen path comes back twice: as the result and written into the options the caller
    // passed.
    EXPECT_EQ(Dialogs().SaveFile(save), "/tmp/out.txt");
    EXPECT_EQ(save.fileName, "/tmp/out.txt");
    // No file queued: cancelled, and the caller's name stays.
    FileDialogOptions open;
    open.fileName = "keep.txt";
    EXPECT_EQ(Dialogs().OpenFile(open), "");
    EXPECT_EQ(open.fileName, "keep.txt");

    bool ok = false;
    EXPECT_EQ(Dialogs().InputBox("Name?", "Ask", "dflt", &ok), "typed");
    EXPECT_TRUE(ok);
    // A cancel is queued like an answer. It gives an empty text and clears ok, and the default
    // text offered in the box is not returned.
    dialogs.CancelInput();
    EXPECT_EQ(Dialogs().InputBox("Name?", "Ask", "dflt", &ok), "");
    EXPECT_FALSE(ok);
    // True once nothing queued is left over. A test can use it to notice a dialog it expected but
    // that never came up.
    EXPECT_TRUE(dialogs.AllAnswered());

    // Three message boxes, two file dialogs and two input boxes, recorded in the order of the
    // calls whether they were answered or cancelled.
    ASSERT_EQ(dialogs.Shown().size(), 7);
    const DialogRecord& first = dialogs.Shown()[0];
    EXPECT_EQ(first.kind, "MsgBox");
    EXPECT_EQ(first.title, "Delete");
    EXPECT_EQ(first.text, "Delete the record?");
    EXPECT_EQ(first.Icon(), vbQuestion);
    EXPECT_EQ(first.answer.toInt(), vbNo);
    EXPECT_EQ(dialogs.Shown()[3].kind, "SaveFile");
    // The record holds the name the dialog opened with, not the path that was answered.
    EXPECT_EQ(dialogs.Shown()[3].text, "start.txt");
}

TEST(ScriptedDialogs, ChoosersKeepValueOnCancel)
{
    ScopedScriptedDialogs dialogs;
    qint32 color = SystemColorWindowText;
    // With no colour queued the call counts as cancelled, and the value passed by reference keeps
    // what it had.
    EXPECT_FALSE(Dialogs().ChooseColor(color, "Pick"));
    EXPECT_EQ(color, SystemColorWindowText);
    dialogs.AnswerColor(0x00FF00);
    EXPECT_TRUE(Dialogs().ChooseColor(color, "Pick"));
    EXPECT_EQ(color, 0x00FF00);

    DialogFont font{"Arial", 9};
    dialogs.CancelFont();
    EXPECT_FALSE(Dialogs().ChooseFont(font));
    EXPECT_EQ(font.name, "Arial");
    DialogFont chosen{"Courier", 10.5, 700, true};
    dialogs.AnswerFont(chosen);
    EXPECT_TRUE(Dialogs().ChooseFont(font));
    // An accepted choice replaces the whole font, not just the name and size.
    EXPECT_EQ(font, chosen);

    EXPECT_EQ(Dialogs().ChooseFolder("Folder"), "");
    dialogs.AnswerFolder("/data");
    EXPECT_EQ(Dialogs().ChooseFolder("Folder"), "/data");
}

TEST(ScriptedDialogs, LongTextReportsTheBoxOnlyWhenShown)
{
    ScopedScriptedDialogs dialogs;
    // The two sets of options differ in their second and third switches: this one has the check
    // box but no Cancel button, the other has Cancel but no box.
    LongTextOptions withBox{"Release Information", "Long text", true, false, true, false};
    // Both dialogs get the same answer, cancelled and box ticked. The service passes on just the
    // part that the dialog shown could have given.
    dialogs.AnswerLongText(true, true);
    LongTextResult r = Dialogs().LongText(withBox);
    EXPECT_FALSE(r.canceled) << "no Cancel button, no cancel";
    EXPECT_TRUE(r.doNotShowAgain);

    LongTextOptions noBox{"Save", "Sure?", true, true, false, false};
    dialogs.AnswerLongText(true, true);
    r = Dialogs().LongText(noBox);
    EXPECT_TRUE(r.canceled);
    EXPECT_FALSE(r.doNotShowAgain);
    EXPECT_EQ(dialogs.Last()->kind, "LongText");
    EXPECT_EQ(dialogs.Last()->buttons, vbOKCancel);
}

TEST(ScriptedDialogs, ModalHandlersByNameThenClass)
{
    ScopedScriptedDialogs dialogs;
    QObject form;
    form.setObjectName("frmPick");
    QObject other;
    int calls = 0;
    // A handler plays the user: it receives the dialog object, may change it, and its return value
    // becomes the result of RunModal.
    dialogs.OnModal("frmPick", [&](QObject* d) {
        ++calls;
        d->setProperty("picked", 3);
        return ModalAccepted;
    });
    // Both objects are of class QObject, but the named one has its own handler, which comes first.
    // The class handler serves the object without a name.
    dialogs.OnModal("QObject", [](QObject*) { return ModalRejected; });
    EXPECT_EQ(Dialogs().RunModal(&form), ModalAccepted);
    EXPECT_EQ(form.property("picked").toInt(), 3);
    EXPECT_EQ(Dialogs().RunModal(&other), ModalRejected);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialogs.Shown()[0].text, "frmPick");
    // An object without a name is recorded under its class name.
    EXPECT_EQ(dialogs.Shown()[1].text, "QObject");
}

TEST(Dialogs, StandInAnswersDefaultsWhenNoneInstalled)
{
    // Takes the current service out and keeps it, as it has to be put back at the end for the
    // tests that follow.
    DialogService* previous = SetDialogs(nullptr);
    EXPECT_EQ(Dialogs().MsgBox("Continue?", vbYesNoCancel | vbDefaultButton2), vbNo);
    EXPECT_EQ(Dialogs().OpenFile("All|*.*"), "");
    {
        ScopedScriptedDialogs scoped;
        EXPECT_EQ(&Dialogs(), &scoped);
    }
    EXPECT_NE(dynamic_cast<ScriptedDialogs*>(&Dialogs()), nullptr);
    SetDialogs(previous);
}
