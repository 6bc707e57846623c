// Tamblin's command line, the comparison of version texts and the query file each kind asks for.
#include "TestPaths.h"
#include "upgrade/TamblinCommandLine.h"
#include "upgrade/TamblinWizard.h"
#include "upgrade/TransferKinds.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tkinds = TransferKinds;

TEST(TamblinCommandLine, SwitchesAndFolders)
{
    // The Given flags are separate from the folders because a switch may come without a value: "/O
    // /N" sets both flags and leaves both folders empty. The field keep is compared with
    // deleteOldFolder and is true in the rows with /K.
    struct Case {
        const char* text;
        bool quiet, remove, keep, oldGiven, newGiven;
        const char* oldFolder;
        const char* newFolder;
    } const cases[] = {
        {"", false, false, false, false, false, "", ""},
        {"/Q /K /O /apps/KAVLO 4 /N /apps/KAVLO 5", true, false, true, true, true, "/apps/KAVLO 4", "/apps/KAVLO 5"},
        {"/q /o /old", true, false, false, true, false, "/old", ""},
        // Only the two-character words are switches: "/Quiet" and "/opt/k 5" are values.
        {"/Quiet /O /opt/k 5", false, false, false, true, false, "/opt/k 5", ""},
        {"/O /Quiet", false, false, false, true, false, "/Quiet", ""},
        {"/O /opt/Old", false, false, false, true, false, "/opt/Old", ""},
        {"/ /O x", false, false, false, true, false, "x", ""},
        {"/O /N", false, false, false, true, true, "", ""},
        {"/O  a  b  /N b", false, false, false, true, true, "a  b", "b"},
        {"/O first /O second", false, false, false, true, false, "first", ""},
        {"/R /K", false, true, true, false, false, "", ""},
    };
    // The rows also settle repeats and blanks: of two /O the first one counts, a lone "/" is
    // passed over, and "/O  a  b  /N b" loses the blanks around the value but keeps the two
    // inside, giving "a  b".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TamblinCommandLine p = TamblinCommandLine::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(p.quiet, c.quiet);
        EXPECT_EQ(p.removeRunValue, c.remove);
        EXPECT_EQ(p.deleteOldFolder, c.keep);
        EXPECT_EQ(p.oldGiven, c.oldGiven);
        EXPECT_EQ(p.newGiven, c.newGiven);
        EXPECT_EQ(p.oldFolder, QString::fromLatin1(c.oldFolder));
        EXPECT_EQ(p.newFolder, QString::fromLatin1(c.newFolder));
    }
}

TEST(TransferKinds, CompareVersionStrings)
{
    // The result is 1, 0 or -1, but -1 does not only mean older: a part that is empty, not a
    // number, negative or out of range gives it too. An empty first text has no parts to compare
    // and gives 0 against any second one listed here.
    struct Case {
        const char* first;
        const char* second;
        int result;
    } const cases[] = {
        {"5.1", "5.1.0.0", 0},          // second's last parts are not looked at
        {"5.1.0.0.1", "5.1.0.0", -1},   // second has no fifth part
        {"6", "5.1.0.0", 1},
        {"5.0.40000", "5.1.0.0", -1},   // decided at the second part
        {"5.1.40000", "5.1.0.0", -1},   // out of range
        {"", "5.1.0.0", 0},
        {"", "2.0.0.0", 0},
        {"1.5.0.0", "2.0.0.0", -1},
        {"5.1.0.0", "2.0.0.0", 1},
        {"5.1.0.0", "5.1.0.0", 0},
        {"5..0.0", "5.1.0.0", -1},      // an empty part
        {"5.a.0.0", "5.1.0.0", -1},
        {"-1", "0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
        EXPECT_EQ(tkinds::CompareVersionStrings(QString::fromLatin1(c.first), QString::fromLatin1(c.second)), c.result);
    }
}

TEST(TransferKinds, QueryFileNames)
{
    struct Case {
        tkinds::Kind kind;
        // In these rows withCerts adds "Standalone" for transmitters, receivers and locations,
        // while certifications and compliance checks keep their plain names.
        bool unapproved, withCerts;
        const char* version;
        const char* name;
    } const cases[] = {
        {tkinds::Certifications, false, true, "5.1.0.0", "All Certifications.txt"},
        {tkinds::Certifications, true, true, "5.1.0.0", "All Unapproved Certifications.txt"},
        {tkinds::Transmitters, false, false, "5.1.0.0", "All Transmitters.txt"},
        {tkinds::Transmitters, false, true, "5.1.0.0", "All Standalone Transmitters.txt"},
        {tkinds::Receivers, true, true, "5.1.0.0", "All Unapproved Standalone Receivers.txt"},
        {tkinds::Antennas, true, false, "5.1.0.0", "All Unapproved Antennas.txt"},
        {tkinds::Locations, true, false, "5.0.0.0", "All Unapproved Locations v5_0.txt"},
        {tkinds::Locations, true, true, "5.0.0.0", "All Unapproved Standalone Locations v5_0.txt"},
        {tkinds::Locations, true, true, "5.1.0.0", "All Unapproved Standalone Locations.txt"},
        {tkinds::Locations, true, false, "", "All Unapproved Locations.txt"},  // no version: counts as 5.1
        {tkinds::Locations, false, false, "4.0.0.0", "All Locations.txt"},      // all records never take v5_0
        {tkinds::ComplianceChecks, true, true, "5.1.0.0", "All Unapproved Compliance Checks.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tkinds::QueryFileName(c.kind, c.unapproved, c.withCerts, QString::fromLatin1(c.version)), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(tkinds::Caption(tkinds::ComplianceChecks), QStringLiteral("Compliance Checks transfering..."));
}

TEST(TransferKinds, EveryNameHasItsQueryFileInTheSources)
{
    const QStringList names = tkinds::AllQueryFileNames();
    // The count also guards the loop below, which would pass without checking anything if the list
    // were empty. A query file added to or taken from the list needs this number changed.
    EXPECT_EQ(names.size(), 22);
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo(testsupport::SourceDir() + QStringLiteral("/data/tamblin/") + name).isFile())
            << name.toStdString();
}

TEST(TamblinWizard, ATimeLimitAboveTheMostIsTheMostAndSaysSo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The limit is 10 days, 10 * 86400 = 864000 seconds. Exactly that value is taken without a
    // note, one second more is cut down with a note. Text that is no number, zero and negative
    // values give 8 hours, 28800 seconds, and no note.
    struct Case { const char* value; qint64 seconds; bool noted; };
    // The value with twenty zeros does not fit into 64 bits, yet it must count as too large and
    // not as unreadable, which would give the 8 hours.
    const Case cases[] = {
        {"3600", 3600, false},        {"864000", 864000, false},  {"864001", 864000, true},
        {"2592000", 864000, true},    {"100000000000000000000", 864000, true},
        {"abc", 8 * 3600, false},     {"0", 8 * 3600, false},     {"-5", 8 * 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QFile ini(folder.filePath(QStringLiteral("tamblin.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[Transfer]\r\nProgramTimeLimitSeconds=") + c.value + "\r\n");
        // Closing writes out the buffered text; the wizard made next reads the file by itself and
        // could otherwise find it empty.
        ini.close();
        // A new wizard and an empty note in each round keep a value or note of the round before
        // from deciding this one.
        TamblinWizard wizard(folder.path());
        QString note;
        EXPECT_EQ(wizard.ProgramTimeLimitSeconds(&note), c.seconds);
        EXPECT_EQ(!note.isEmpty(), c.noted) << note.toStdString();
        if (c.noted) {
            EXPECT_TRUE(note.contains(QStringLiteral("864000 seconds (10 days) were taken"))) << note.toStdString();
        }
    }
}
