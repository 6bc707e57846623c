// The rules of the classification markings dialog, its marking text and the cover text.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "security/MarkingDialogModel.h"

namespace {

// Drives the marking dialog's model without a window: a gathered MarkingState, a record kind and a
// small fixed set of lookups go in through Setup, and the tests then act as the user by setting
// ticks, choices, levels and dates. What comes out is read from the enabled and visible flags,
// from Check, which is false when nothing stands in the way of OK and otherwise carries the
// message, and from the marking and cover texts. The helpers return fresh values, so the tests
// share no state. The cover test also writes template files to a temporary folder.
SecurityInfoRecord::Lookups Lookups()
{
    SecurityInfoRecord::Lookups l;
    l.specialHandling = {{"A", "No special handling"}, {"B", "Not releasable to foreign nationals"},
                         {"C", "Releasable to allied nations only"}};
    // The flag separates two lists that reuse the same codes: "1" is "Source" among the plain
    // exemptions and "Human source" among those of the DE25X instructions. Code "2" exists only in
    // the second list, which the permanent exemption test relies on.
    l.exemptions = {{"1", "Source", false}, {"3", "Crypto", false}, {"5", "Plans", false},
                    {"1", "Human source", true}, {"2", "Weapons", true}};
    return l;
}

// Sets just the level, codes and instruction. An instruction such as "DE401231" does not fill
// declassDate here, so a test that needs the date, a source or a flag sets it itself.
MarkingState Gathered(int level, const char* specialHandling, const char* instructions = "")
{
    MarkingState s;
    s.highestLevel = level;
    s.specialHandling = QString::fromLatin1(specialHandling);
    s.declassInstructions = QString::fromLatin1(instructions);
    return s;
}

// The kind matters: "Certification" opens the full set of choices, while another kind such as
// "Transmitter" is limited to "NOT AVAILABLE".
MarkingDialogModel Filled(const MarkingState& state, const char* kind = "Certification")
{
    MarkingDialogModel m;
    m.Setup(state, QString::fromLatin1(kind), Lookups());
    return m;
}

// Finds the row that carries the code, whether it is ticked or not. The callers use the result
// directly as an index, so they must ask only for codes in the list; -1 would read outside it.
int TickedRow(const QList<SecurityCheckRow>& rows, const char* code)
{
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].code == QLatin1String(code))
            return r;
    return -1;
}

}  // namespace

TEST(MarkingDialog, NothingClassified)
{
    const MarkingDialogModel m = Filled(Gathered(0, ""));
    // A gathered level of 0, nothing classified found, is shown as level 1.
    EXPECT_EQ(m.level, 1);
    EXPECT_FALSE(m.sourceEnabled || m.choiceEnabled || m.dateEnabled || m.eventEnabled || m.downgradeEnabled);
    EXPECT_TRUE(m.specialHandling[0].ticked);
    EXPECT_FALSE(m.Check());
    EXPECT_EQ(m.Marking(), "UNCLASSIFIED");
}

TEST(MarkingDialog, ClassifiedWithOnlyCodeAMustChooseACode)
{
    MarkingDialogModel m = Filled(Gathered(2, "A", "DE401231"));
    // Code A means no special handling and is not offered for a classified output. Its gathered
    // tick is dropped with it, which leaves no code ticked.
    EXPECT_TRUE(m.specialHandling[0].hidden);
    EXPECT_FALSE(m.specialHandling[0].ticked);
    // The date is supplied so that the missing code is the one thing left to complain about.
    m.declassDate = QDate(2040, 12, 31);
    ASSERT_TRUE(m.Check());
    EXPECT_EQ(m.Check()->message, "At least one Special Handling Code must be checked.");
    EXPECT_TRUE(m.Check()->plain);
    m.SetSpecialHandlingTick(TickedRow(m.specialHandling, "B"), true);
    EXPECT_FALSE(m.Check());
    // Ticking B satisfies the check and also adds the suffix to the marking.
    EXPECT_EQ(m.Marking(), "CONFIDENTIAL - SPECIAL HANDLING");
}

TEST(MarkingDialog, OtherRecordKindsOfferNotAvailable)
{
    const MarkingDialogModel m = Filled(Gathered(2, ""), "Transmitter");
    EXPECT_EQ(m.choice, MarkingDialogModel::NotAvailable);
    EXPECT_FALSE(m.exemptionsEnabled || m.dateEnabled || m.eventEnabled);
    // No code was gathered, so the "NOT AVAILABLE" row is ticked in its place. It satisfies the
    // check but adds no suffix to the marking.
    EXPECT_TRUE(m.specialHandling[m.notAvailableRow].ticked);
    EXPECT_FALSE(m.Check());
    EXPECT_EQ(m.Marking(), "CONFIDENTIAL");
    // A real code excludes "NOT AVAILABLE", and the other way round.
    MarkingDialogModel n = m;
    n.SetSpecialHandlingTick(TickedRow(n.specialHandling, "B"), true);
    EXPECT_FALSE(n.specialHandling[n.notAvailableRow].ticked);
    n.SetSpecialHandlingTick(n.notAvailableRow, true);
    EXPECT_FALSE(n.specialHandling[TickedRow(n.specialHandling, "B")].ticked);
}

TEST(MarkingDialog, GatheredInstructionsSelectTheirChoice)
{
    // The digits after "DEX" are exemption codes: "DEX15" ticks 1 and 5 and leaves 3 clear.
    MarkingDialogModel dex = Filled(Gathered(3, "B", "DEX15"));
    EXPECT_EQ(dex.choice, MarkingDialogModel::Exempt);
    EXPECT_TRUE(dex.exemptions[TickedRow(dex.exemptions, "1")].ticked);
    EXPECT_TRUE(dex.exemptions[TickedRow(dex.exemptions, "5")].ticked);
    EXPECT_FALSE(dex.exemptions[TickedRow(dex.exemptions, "3")].ticked);

    MarkingDialogModel permanent = Filled(Gathered(3, "B", "DE25X1"));
    EXPECT_EQ(permanent.choice, MarkingDialogModel::Permanent);
    // Reason 1 of the permanent choice has no end, so date and event are closed and the check
    // passes without them.
    EXPECT_FALSE(permanent.dateEnabled || permanent.eventEnabled);
    EXPECT_FALSE(permanent.Check());
    // Reason 2 displaces reason 1 and does need an end, so date and event open and one of them
    // must be filled.
    permanent.SetExemptionTick(TickedRow(permanent.exemptions, "2"), true);
    EXPECT_FALSE(permanent.exemptions[TickedRow(permanent.exemptions, "1")].ticked);
    EXPECT_TRUE(permanent.dateEnabled && permanent.eventEnabled);
    ASSERT_TRUE(permanent.Check());
    EXPECT_EQ(permanent.Check()->message, "Please enter an Extended Classification Date or Declassification Event.");

    MarkingState missing = Gathered(2, "B");
    // With no instruction and the missing flag set, no choice is selected, and the check still
    // passes. The gap is reported by the warning in the cover text instead.
    missing.missingSecurityInfo = true;
    MarkingDialogModel none = Filled(missing);
    EXPECT_EQ(none.choice, MarkingDialogModel::NoChoice);
    EXPECT_FALSE(none.Check());
}

TEST(MarkingDialog, MaximumMarkingShowsTheOptionsUpToItsLevel)
{
    // The four flags stand for levels 1 to 4, so index 2 is Secret.
    struct Case { const char* text; bool taken; bool visible[4]; };
    // Whole names and lower case are accepted. Text that names no level is refused and leaves the
    // starting maximum in force, which is Secret: three options visible.
    const Case cases[] = {
        {"U", true, {true, false, false, false}},  {"confidential", true, {true, true, false, false}},
        {"S", true, {true, true, true, false}},    {"T", true, {true, true, true, true}},
        {"X", false, {true, true, true, false}},   {"", false, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MarkingDialogModel m;
        EXPECT_EQ(m.SetMaximumMarking(c.text), c.taken);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.optionVisible[i], c.visible[i]) << i;
    }
    // The option selected is cleared when the maximum falls below it, and kept when it does not.
    struct Clear { int level; const char* maximum; int after; };
    // An "after" of 0 means that no option is selected, which is not the same as unclassified (1).
    // A level equal to the maximum is kept, as with 2 under "C"; 4 under "S" lies above it and is
    // cleared.
    for (const Clear& c : {Clear{3, "C", 0}, Clear{3, "U", 0}, Clear{2, "C", 2}, Clear{3, "T", 3}, Clear{4, "S", 0}}) {
        SCOPED_TRACE(testing::Message() << c.level << " under " << c.maximum);
        MarkingDialogModel m = Filled(Gathered(c.level, "B", "DE401231"));
        ASSERT_EQ(m.level, c.level);
        m.SetMaximumMarking(c.maximum);
        EXPECT_EQ(m.level, c.after);
        // Once the selection is cleared, the marking must not begin with a classified level's
        // name.
        EXPECT_EQ(m.Marking().startsWith("SECRET") || m.Marking().startsWith("CONFIDENTIAL") ||
                      m.Marking().startsWith("TOP SECRET"),
                  c.after > 1);
    }
}

TEST(MarkingDialog, LevelIsConfirmedOrRaisedNeverLowered)
{
    MarkingDialogModel m = Filled(Gathered(3, "B", "DE401231"));
    // The gathered level is the floor: with 3 gathered, options 1 and 2 are disabled, and
    // SetLevel(1) is ignored without changing anything.
    EXPECT_FALSE(m.optionEnabled[0] || m.optionEnabled[1]);
    EXPECT_FALSE(m.optionVisible[3]);
    m.SetLevel(1);
    EXPECT_EQ(m.level, 3);
    // The list of downgrade levels on offer follows the selected level; compare the Top Secret
    // case below.
    EXPECT_EQ(m.downgradePickList, "DowngradeLevelSecretPickList");

    // Top Secret stays hidden at the maximum of Secret, even when the gathered level selects it.
    MarkingDialogModel top = Filled(Gathered(4, "B", "DE401231"));
    EXPECT_FALSE(top.optionVisible[3]);
    EXPECT_EQ(top.level, 4);
    EXPECT_EQ(top.Marking(), "TOP SECRET - SPECIAL HANDLING");
    EXPECT_EQ(top.downgradePickList, "DowngradeLevelTopSecretPickList");

    // From unclassified every level may be chosen; back to unclassified blanks the instructions.
    MarkingDialogModel u = Filled(Gathered(1, "A"));
    // Here the floor is 1, so the level can go up to 3 and later back down.
    u.SetLevel(3);
    u.SetChoice(MarkingDialogModel::Date);
    u.declassDate = QDate(2040, 1, 1);
    // A downgrade level on its own is incomplete: with the declassification date given, the check
    // asks for the downgrade date.
    u.downgradeLevel = "CONFIDENTIAL";
    ASSERT_TRUE(u.Check());
    EXPECT_EQ(u.Check()->message, "Please enter a downgrade date");
    u.SetLevel(1);
    EXPECT_TRUE(u.declassDate.isNull());
    EXPECT_TRUE(u.downgradeLevel.isEmpty());
    // Code A is on offer again, since the output is no longer classified.
    EXPECT_FALSE(u.specialHandling[0].hidden);
}

TEST(MarkingDialog, OkChecksOfEachChoice)
{
    struct Case {
        int choice;
        const char* message;
    };
    // The choices are passed by number, and each one has its own required entry and message.
    for (const Case& c : {Case{0, "Please enter a Declassification Date."},
                          Case{1, "Please select a Reason for Exemption from Automatic Declassification."},
                          Case{2, "Please select a Reason for Extended Classification Date."},
                          Case{3, "Source Date is required when Originating Agency Determination Required."},
                          Case{4, "Please enter a Declassification Event."}}) {
        SCOPED_TRACE(c.choice);
        MarkingDialogModel m = Filled(Gathered(2, "B", "DE401231"));
        m.SetChoice(c.choice);
        // Blanked after the choice is made, so that no date carried over from the gathered state
        // can satisfy the check.
        m.declassDate = QDate();
        // An event made up of blanks counts as no event.
        m.declassEvents = "  ";
        ASSERT_TRUE(m.Check());
        EXPECT_EQ(m.Check()->message, QString::fromLatin1(c.message));
    }
}

TEST(MarkingDialog, CoverText)
{
    // This block stands in each full body below, after the declassification, source and downgrade
    // lines and directly before the ticked codes.
    const QString summary = "\r\n               ***  SPECIAL HANDLING INSTRUCTION SUMMARY  ***\r\n\r\n";
    // Unclassified: the summary and the ticked codes.
    MarkingDialogModel u = Filled(Gathered(1, "A"));
    EXPECT_EQ(u.CoverBody(), summary + "A - No special handling\r\n");

    // Secret with a date instruction, one source, no downgrading.
    MarkingState secret = Gathered(3, "B", "DE401231");
    secret.declassDate = QDateTime(QDate(2040, 12, 31), QTime());
    secret.classSource = "Derived From: J/F 12: 123";
    secret.noDowngrade = true;
    MarkingDialogModel s = Filled(secret);
    // With noDowngrade set there is no "Downgrade To" line between the source and the summary.
    EXPECT_EQ(s.CoverBody(), "Declassify On: 20401231\r\nDerived From: J/F 12: 123\r\n" + summary +
                                 "B - Not releasable to foreign nationals\r\n");
    // A date with an event, and a downgrade.
    s.declassEvents = " end of exercise ";
    s.downgradeLevel = "CONFIDENTIAL";
    s.downgradeDate = QDate(2030, 1, 1);
    // The event loses its outer blanks and is joined to the date on a second line. Dates are
    // written as year, month and day without separators, so 1 January 2030 becomes 20300101.
    EXPECT_EQ(s.CoverBody(),
              "Declassify On: 20401231\r\n or on end of exercise which ever is later.\r\nDerived From: J/F 12: 123\r\n"
              "Downgrade To: CONFIDENTIAL on 20300101\r\n" +
                  summary + "B - Not releasable to foreign nationals\r\n");
    s.downgradeLevel = "None";
    s.SetChoice(MarkingDialogModel::Event);
    // With the Event choice the event takes the date's place on the first line, although
    // declassDate was filled earlier.
    EXPECT_TRUE(s.CoverBody().startsWith("Declassify On: end of exercise\r\n"));

    // Exemptions 3 and 5, missing information.
    MarkingState dex = Gathered(2, "B", "DEX35");
    dex.missingSecurityInfo = true;
    MarkingDialogModel e = Filled(dex);
    // The warning comes before everything else. "DEX35" is then spelled out, one line for each
    // digit with its description from the lookups.
    EXPECT_TRUE(e.CoverBody().startsWith("\r\n                ***    WARNING    ***\r\n" +
                                         MarkingDialogModel::MissingInformationWarning() +
                                         "\r\n\r\nDeclassify On: DEX35  (Exempt from automatic declassification for "
                                         "the following reason(s)):\r\n3: Crypto\r\n5: Plans\r\n"));
    // "NOT AVAILABLE" everywhere for other kinds.
    MarkingDialogModel na = Filled(Gathered(2, ""), "Transmitter");
    // The "NOT AVAILABLE" row has no code, so its line starts with the blank and dash that
    // normally follow one.
    EXPECT_EQ(na.CoverBody(), "Declassify On: NOT AVAILABLE\r\n\r\n" + summary + " - NOT AVAILABLE\r\n");

    // The template of the marking's level comes first and the markings follow it directly: they
    // continue its last line unless the template ends in a paragraph break.
    QTemporaryDir dir;
    // The ASSERT leaves only this lambda, so after a failed open the test still runs on. The file
    // is closed when the lambda returns, before Cover reads it.
    const auto writeTemplate = [&](const char* name, const char* text) {
        QFile templ(dir.filePath(name));
        ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
        templ.write(text);
    };
    // The first and third templates end in one line break, the second in two; that difference is
    // what the checks below turn on.
    writeTemplate("SecretCover.txt", "SECRET COVER\n");
    writeTemplate("ConfidentialCover.txt", "CONFIDENTIAL COVER\n\n");
    writeTemplate("UnclassifiedCover.txt", "UNCLASSIFIED COVER\n");
    MarkingDialogModel sh = Filled(secret);
    // A blank is put in front of the template and its single closing line break is lost, so
    // "Declassify On" follows "COVER" directly. The confidential template keeps its two breaks,
    // written as "\r\n\r\n".
    EXPECT_EQ(sh.Cover(dir.path()), " SECRET COVER" + sh.CoverBody());
    EXPECT_TRUE(sh.Cover(dir.path()).startsWith(" SECRET COVERDeclassify On: "));
    EXPECT_EQ(Filled(Gathered(2, "B", "DE401231")).Cover(dir.path()),
              " CONFIDENTIAL COVER\r\n\r\n" + Filled(Gathered(2, "B", "DE401231")).CoverBody());
    // This state was gathered at level 1, so the unclassified template is the one picked.
    EXPECT_EQ(u.Cover(dir.path()), " UNCLASSIFIED COVER" + u.CoverBody());
}
