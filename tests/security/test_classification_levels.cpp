// Classification levels, letters, names and colours, and the security-markings companion file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "security/SecurityMarkingsFile.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"

namespace mk = modKavloUtilities;
namespace smf = SecurityMarkingsFile;

// Pins down how a classification moves between its forms (level number, letter, name, marking text
// and background colour) and how the companion file that carries an output's markings is named,
// worded and written. The colour checks depend on preferences loaded into shared state, so that
// test swaps the data path for the load and puts it back. The last test runs the whole chain: a
// confirmation dialog with scripted answers decides whether the companion text, ending in the
// cover text cut into pieces, reaches the disk.
TEST(ClassificationLevels, LettersNamesAndMarkings)
{
    struct Case {
        const char* text;
        int level;
    };
    // Empty text counts as unclassified, level 1, while unknown text gives 0. A whole word is
    // taken by its capital initial, so "Secret" gives 3, but lower case "u" is not recognised.
    for (const Case& c : {Case{"", 1}, Case{"U", 1}, Case{"Secret", 3}, Case{"T", 4}, Case{"u", 0}, Case{"X", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mk::ClassLetterToLevel(QString::fromLatin1(c.text)), c.level);
    }
    EXPECT_EQ(mk::ClassLevelToLetter(1), "U");
    EXPECT_EQ(mk::ClassLevelToLetter(4), "T");
    // One past the highest level gives empty text; it is not clamped to "T".
    EXPECT_EQ(mk::ClassLevelToLetter(5), "");
    EXPECT_EQ(mk::ClassificationName(0), "");
    EXPECT_EQ(mk::ClassificationName(2), "CONFIDENTIAL");
    EXPECT_EQ(mk::ClassificationName(5), "");
    EXPECT_EQ(mk::MarkingName("S"), "SECRET");
    // Unlike ClassLetterToLevel, this accepts lower case. The second letter decides the suffix:
    // "sx" gets it, "SA" does not.
    EXPECT_EQ(mk::MarkingName("sx"), "SECRET - SPECIAL HANDLING");
    EXPECT_EQ(mk::MarkingName("SA"), "SECRET");
    EXPECT_EQ(mk::MarkingName(""), "");
    // The suffix does not depend on a known first letter: "Q" has no name, so only the suffix is
    // left, with its leading blank.
    EXPECT_EQ(mk::MarkingName("QX"), " - SPECIAL HANDLING");
}

TEST(ClassificationLevels, ColoursFollowThePreferences)
{
    // Preferences are loaded from a new, empty folder, so that none stored in the usual data
    // folder take part.
    QTemporaryDir dir;
    const QString previous = mk::DataPath();
    mk::SetDataPath(dir.path());
    mk::LoadPreferences();
    // The data path is shared by the whole process, so it is put back at once and later tests find
    // the earlier one.
    mk::SetDataPath(previous);
    // The expected colours are asked for rather than written as numbers; the reverse lookups below
    // need the four to differ.
    const qint32 unclassified = mk::ClassificationBackgroundColor(1);
    const qint32 confidential = mk::ClassificationBackgroundColor(2);
    const qint32 secret = mk::ClassificationBackgroundColor(3);
    const qint32 topSecret = mk::ClassificationBackgroundColor(4);
    EXPECT_EQ(mk::ClassColorToLetter(0), "U");
    EXPECT_EQ(mk::ClassColorToLetter(0xFFFFFF), "U");
    EXPECT_EQ(mk::ClassColorToLetter(unclassified), "U");
    EXPECT_EQ(mk::ClassColorToLetter(confidential), "C");
    EXPECT_EQ(mk::ClassColorToLetter(secret), "S");
    EXPECT_EQ(mk::ClassColorToLetter(topSecret), "T");
    // A colour that belongs to no level reads as unclassified, just as 0 and white do.
    EXPECT_EQ(mk::ClassColorToLetter(0x123456), "U");
    // Levels outside 1 to 4 and a null value have no colour and give 0.
    EXPECT_EQ(mk::ClassLevelToColor(0), 0);
    EXPECT_EQ(mk::ClassLevelToColor(QVariant()), 0);
    EXPECT_EQ(mk::ClassLevelToColor(5), 0);
    EXPECT_EQ(mk::ClassLevelToColor(2), confidential);
    // Empty text is level 1 and so has a colour; lower case "c" is no level and gets 0.
    EXPECT_EQ(mk::ClassLetterToColor(""), unclassified);
    EXPECT_EQ(mk::ClassLetterToColor("c"), 0);
    EXPECT_EQ(mk::ClassLetterToColor("S"), secret);
}

TEST(SecurityMarkingsFile, CompanionNameAndLines)
{
    // The name is cut at its first dot, so ".final" goes as well as ".txt".
    EXPECT_EQ(smf::CompanionPath("C:\\Out\\report.final.txt"), "C:\\Out\\report_Security.txt");
    EXPECT_EQ(smf::CompanionPath("/out/report"), "/out/report_Security.txt");
    const QDateTime at(QDate(2026, 3, 4), QTime(13, 2, 3));
    const QStringList lines = smf::CompanionText("/out/report.final.txt", "SECRET", "", "1.2.3", at).split("\r\n");
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[0], "This file contains the security markings for file ");
    EXPECT_EQ(lines[2], "  report.final.txt");
    // The last part of "1.2.3" becomes the revision, and 13:02:03 is written on the twelve-hour
    // clock without leading zeros.
    EXPECT_EQ(lines[4], "created by KAVLO version 1.2 rev 3 on 3/4/2026 1:02:03 PM GMT");
    EXPECT_EQ(lines[8], "  report.final.txt");
    EXPECT_EQ(lines[12], "  SECRET");
    EXPECT_EQ(lines.size(), 15);   // fourteen lines, each ended, and nothing after them
    EXPECT_EQ(smf::CompanionText("/out/report", "U", "", "1.0.0", at).split("\r\n")[2], "  report.");
}

TEST(SecurityMarkingsFile, CoverPieces)
{
    struct Case {
        const char* name;
        QString cover;
        QStringList pieces;
    };
    const QString word(100, u'w');
    // A piece holds at most 60 characters, so the 100 letters split into 60 and 40. The third text
    // has only 29 characters and would fit, yet it is still split at its last blank. Empty text
    // gives no piece at all, not one empty piece.
    const Case cases[] = {
        {"one long word", word, {word.left(60), word.mid(60)}},
        {"line break", "A\r\nB", {"A", "B"}},
        {"short text breaks at its last blank", "thirty characters with blanks", {"thirty characters with", "blanks"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(smf::CoverPieces(c.cover), c.pieces);
    }
}

TEST(SecurityMarkingsFile, ConfirmWritesOrLeavesTheCompanion)
{
    QTemporaryDir dir;
    const QString output = dir.filePath("report.final.txt");
    const QString companion = dir.filePath("report_Security.txt");
    {
        // The inner block closes the file, so "old" is on disk before the confirmation runs.
        QFile old(companion);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ScopedScriptedDialogs dialogs;
    // With this answer the confirmation returns false and must leave the existing companion as it
    // was.
    dialogs.AnswerLongText(true, false);
    EXPECT_FALSE(mk::ConfirmSecurityMarkingsFile(output, "SECRET", "cover"));
    QFile kept(companion);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    // Closed before the second run, since on Windows an open handle can keep a file from being
    // rewritten.
    kept.close();
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown()[0].title, "Save to File - Security Markings");
    EXPECT_TRUE(dialogs.Shown()[0].text.contains("which you are about to create is\r\n\r\nSECRET"));
    // Both files are named with their folder.
    EXPECT_TRUE(dialogs.Shown()[0].text.startsWith("The classification of the file\r\n\r\n" + output +
                                                   "\r\n\r\nwhich you are about to create is"))
        << dialogs.Shown()[0].text.toStdString();
    EXPECT_TRUE(dialogs.Shown()[0].text.endsWith("The markings above will be written to file\r\n\r\n" + companion));

    dialogs.AnswerLongText(false, false);
    QString error;
    EXPECT_TRUE(mk::ConfirmSecurityMarkingsFile(output, "SECRET", "cover text", &error));
    QFile written(companion);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // "cover text" arrives as two lines because it is split at its last blank, as in CoverPieces.
    EXPECT_TRUE(text.endsWith("  SECRET\r\n\r\ncover\r\ntext\r\n")) << text.toStdString();
}
