// The long-text message box and the file dialogs, answered by the scripted dialog service.
#include "SettingsFixture.h"

#include "shared/DialogScripted.h"
#include "shared/frmMessageBox.h"
#include "shared/modOpenOrSaveFile.h"

#include <QDir>

namespace {

TEST(MessageBox, PassesItsOptionsAndReadsTheAnswer)
{
    ScopedScriptedDialogs dialogs;
    // The answer has to be queued before Show, because the scripted service stands in for the user
    // and the call needs its reply at once. The first flag comes back as Canceled and the second
    // as DoNotShowAgain.
    dialogs.AnswerLongText(true, true);
    frmMessageBox box;
    box.Title(QStringLiteral("Show Attachment"));
    box.Message(QStringLiteral("WARNING"));
    box.DoNotShowVisible(true);
    box.Show();
    EXPECT_TRUE(box.Canceled());
    EXPECT_TRUE(box.DoNotShowAgain());
    // ASSERT ends the test here when no dialog was recorded, so the lines below never dereference
    // a null pointer.
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->kind, QStringLiteral("LongText"));
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Show Attachment"));
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("WARNING"));
}

class SuppressedTest : public SettingsTest {};

TEST_F(SuppressedTest, TheKeyHoldsTheNegatedBox)
{
    ScopedScriptedDialogs dialogs;
    struct Case { QByteArray stored; bool shown; bool tick; QString after; };
    // The key says whether to warn, so the tick is stored negated: an unticked box writes True, a
    // ticked one False. When the box is not shown nothing is written, which is why the stored 1 is
    // still 1 afterwards.
    const Case cases[] = {
        {"", true, false, QStringLiteral("True")},
        {"WarnOnLaunch=true\n", true, true, QStringLiteral("False")},
        {"WarnOnLaunch=1\n", false, false, QStringLiteral("1")},  // only the word TRUE counts
        {"WarnOnLaunch=False\n", false, false, QStringLiteral("False")},
    };
    for (const Case& c : cases) {
        writeIni("[Attachments]\n" + c.stored);
        dialogs.ClearShown();
        // An answer is queued only when the box is expected, so none is left over for a later
        // case.
        if (c.shown)
            dialogs.AnswerLongText(false, c.tick);
        frmMessageBox::ShowUnlessSuppressed(QStringLiteral("Show Attachment"), QStringLiteral("m"),
                                            QStringLiteral("Attachments"), QStringLiteral("WarnOnLaunch"), true);
        EXPECT_EQ(dialogs.Shown().size(), c.shown ? 1 : 0) << c.stored.constData();
        EXPECT_EQ(read(QStringLiteral("Attachments"), QStringLiteral("WarnOnLaunch")), c.after) << c.stored.constData();
    }
}

TEST(FileDialogs, ChosenAndCancelled)
{
    ScopedScriptedDialogs dialogs;
    // Kept for the last check: choosing a file in another directory must not move the process
    // there.
    const QString cwd = QDir::currentPath();
    QString name = QStringLiteral("start.txt");
    int index = 2;
    QVariant flags = 5121;
    // An empty file name plays the cancelled dialog. The name, index and flags are passed in and
    // out, so the checks below prove that cancelling changes none of them.
    dialogs.AnswerFile(QString());
    EXPECT_FALSE(modOpenOrSaveFile::ShowOpenFileDialog(name, QStringLiteral("Text Files|*.txt|All Files|*.*"), index,
                                                       QStringLiteral("txt"), flags));
    EXPECT_EQ(name, QStringLiteral("start.txt"));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(flags.toInt(), 5121);
    dialogs.AnswerFile(QStringLiteral("/elsewhere/chosen.txt"));
    EXPECT_TRUE(modOpenOrSaveFile::ShowSaveFileDialog(name, QStringLiteral("Text Files|*.txt|All Files|*.*"), index,
                                                      QStringLiteral("txt"), flags));
    EXPECT_EQ(name, QStringLiteral("/elsewhere/chosen.txt"));
    // A successful save also sets bit 4 in the caller's flags: 5121 becomes 5125.
    EXPECT_EQ(flags.toInt(), 5121 | 4);
    EXPECT_EQ(QDir::currentPath(), cwd);
}

}  // namespace
