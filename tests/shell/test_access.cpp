/*
 * Checks the rules for who may log in and with which rights: matching of role names, reading of
 * the login settings, role passwords and the creation of agencies. The tests without a database
 * run tables of cases through single functions. The LoginDbTest ones write an ini file, call
 * LoginLogic on the fixture's connection and then look at the result, the ini text or the Agency
 * table. Steps within a database test build on each other, so their order matters.
 */
#include "DbFixtureShell.h"
#include "shell/LoginLogic.h"
#include "shell/RolePasswords.h"
#include "shell/clsAccessRights.h"

namespace {

TEST(AccessRights, HasAccessTable)
{
    clsAccessRights rights;
    rights.AddAccessRight("Certifier");
    rights.AddAccessRight("CERTIFIER");  // held already, in another case
    struct Case {
        const char* names;
        bool expected;
    };
    // Only "Certifier" is held here, and each name between the bars must be held. Adding ignores
    // case but asking does not, so "certifier" fails. "Certifier||Certifier" fails too, because
    // the empty name in the middle is not held.
    const Case cases[] = {{"", true},
                          {"Certifier", true},
                          {"certifier", false},
                          {"Certifier|ReviewEngineer", false},
                          {"Certifier||Certifier", false}};
    for (const Case& c : cases)
        EXPECT_EQ(rights.HasAccess(c.names), c.expected) << c.names;
    rights.AddAccessRight("ReviewEngineer");
    EXPECT_TRUE(rights.HasAccess("Certifier|ReviewEngineer"));
    EXPECT_TRUE(rights.IsCertifier());
    // Three rights were added but two are held, since "CERTIFIER" counted as a repeat of the
    // first.
    EXPECT_EQ(rights.Rights().size(), 2);
}

TEST(LoginLogic, AgencyCodesAndKyeFlag)
{
    struct Case {
        const char* entry;
        const char* code;
        bool kye;
    };
    // The code ends at the first " -", so "DARE - A - B" gives "DARE", and "X -" without a name
    // still gives "X". The flag depends on exact case: "AF" has it, "af" does not.
    const Case cases[] = {{"AF - Air Force", "AF", true},   {"af - small", "af", false}, {"CG - Guard", "CG", true},
                          {"MAN - Makers", "MAN", false},   {"X -", "X", false},         {"DARE - A - B", "DARE", false}};
    for (const Case& c : cases) {
        const QString code = LoginLogic::AgencyCodeOf(c.entry);
        EXPECT_EQ(code, c.code) << c.entry;
        EXPECT_EQ(LoginLogic::IsKyeAgency(code), c.kye) << c.entry;
    }
}

TEST(LoginLogic, BoolTexts)
{
    struct Case {
        const char* text;
        bool value;
        bool ok;
    };
    // The words are read in any case, and of the numbers 0 is false and -1 is true. "Yes" is not
    // understood: the value is false, and only ok tells that apart from a real "False".
    const Case cases[] = {{"True", true, true}, {"fALSE", false, true}, {"0", false, true},
                          {"-1", true, true},   {"Yes", false, false},  {"", false, false}};
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(LoginLogic::ReadBoolText(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

class LoginDbTest : public ShellDbTest
{
};

TEST_F(LoginDbTest, SetupListsAgenciesAndOffersOneRole)
{
    writeIni("[Logon]\nAgency=DARE - Demo Agency\nCertifierLoginEnabled=true\nReviewEngineerLoginEnabled=1\n");
    LoginLogic::Setup s = LoginLogic::Prepare(conn);
    EXPECT_EQ(s.entries, (QStringList{"", "AF - Air Force", "DARE - Demo Agency", "MAN - Makers"}));
    // The blank entry takes index 0, so AF is 1 and DARE is 2. Both roles are enabled in this ini
    // file, and Certifier is the one offered.
    EXPECT_EQ(s.selected, 2);
    EXPECT_EQ(s.roleName, "Certifier");
    EXPECT_EQ(s.roleCaption, "Login as Certifier");

    // The file is replaced, so the Certifier setting is gone and the other role is offered. GONE
    // is not in the table, which moves the selection back to the blank entry at 0.
    writeIni("[Logon]\nAgency=GONE - x\nReviewEngineerLoginEnabled=True\n");
    s = LoginLogic::Prepare(conn);
    EXPECT_EQ(s.selected, 0);
    EXPECT_EQ(s.roleName, "ReviewEngineer");

    writeIni("[Logon]\n");
    EXPECT_TRUE(LoginLogic::Prepare(conn).roleName.isEmpty());
}

TEST_F(LoginDbTest, RolePasswordIsSetOnceThenChecked)
{
    using RC = LoginLogic::RoleCheck;
    EXPECT_EQ(LoginLogic::CheckRolePassword("Certifier", "", ""), RC::Empty);
    EXPECT_EQ(LoginLogic::CheckRolePassword("Certifier", "s3cret", "s3cre"), RC::Mismatch);
    // The mismatch must leave nothing stored; otherwise the next call would be checked against a
    // password instead of setting one.
    EXPECT_FALSE(RolePasswords::IsSet("Certifier"));
    EXPECT_EQ(LoginLogic::CheckRolePassword("Certifier", "s3cret", "s3cret"), RC::PasswordSet);
    // Once a password is set, the repeated entry no longer counts: it is empty here and the login
    // is still accepted.
    EXPECT_EQ(LoginLogic::CheckRolePassword("Certifier", "s3cret", ""), RC::Accepted);
    // Two equal entries set a password only the first time. Now they are compared with the stored
    // one and refused.
    EXPECT_EQ(LoginLogic::CheckRolePassword("Certifier", "wrong", "wrong"), RC::Refused);
    // The other role has its own password.
    EXPECT_FALSE(RolePasswords::IsSet("ReviewEngineer"));
    // Only the hash is stored.
    const QString ini = iniText();
    EXPECT_FALSE(ini.contains("s3cret"));
    // Shows that the file was really written; the check above would also hold for a missing file.
    EXPECT_TRUE(ini.contains("CertifierPasswordHash=$argon2"));
}

TEST(LoginMessages, NameTheRoleAsTheUserReadsIt)
{
    using RC = LoginLogic::RoleCheck;
    for (const RC check : {RC::Empty, RC::Mismatch, RC::Refused}) {
        SCOPED_TRACE(int(check));
        const QString text = LoginLogic::RoleCheckMessage(check, "ReviewEngineer");
        EXPECT_TRUE(text.contains("Review Engineer")) << text.toStdString();
        // The internal name has no space, so finding it would mean that it was put into the
        // message unchanged.
        EXPECT_FALSE(text.contains("ReviewEngineer")) << text.toStdString();
        EXPECT_TRUE(LoginLogic::RoleCheckMessage(check, "Certifier").contains("role Certifier"));
    }
    EXPECT_EQ(LoginLogic::PasswordSetMessage("ReviewEngineer"),
              "The password of the role Review Engineer is set. Enter it whenever you log in as Review Engineer.");
}

TEST_F(LoginDbTest, CreateAgencyChecksInOrder)
{
    const char* const kSeparator = "An Agency Code may not hold \" - \" nor end in \" -\": the login list shows each "
                                   "agency as its code, \" - \" and its name.";
    struct Case {
        const char* name;
        const char* code;
        const char* message;
    };
    // The rows share one database, and only the last two add an agency. A code holding " - " would
    // be cut short by AgencyCodeOf: "A - B - Hyphen Office" would read back as "A". "N - " is
    // refused whether trimmed or not, since "N -" ends in " -".
    const Case cases[] = {{"   ", "NEW", "Agency name may not be blank."},
                          {"Air Force", "NEW", "This Agency Name already exists."},
                          {"New One", " ", "Agency Code may not be blank."},
                          {"New One", "AF", "This Agency Code already exists."},
                          // The login list could not give these codes back: "A - - Walk Test Office".
                          {"Walk Test Office", "A -", kSeparator},
                          {"North Range Office", "N - ", kSeparator},
                          {"Hyphen Office", "A - B", kSeparator},
                          {"Dash Office", "A-B", ""},
                          {"O'Brien Labs", " OB ", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(LoginLogic::CreateAgency(conn, c.name, c.code, ""), c.message) << c.name;
    // The code was entered as " OB ", so finding "OB" shows that the outer spaces were dropped.
    EXPECT_TRUE(LoginLogic::AgencyExists(conn, "OB"));
    EXPECT_TRUE(LoginLogic::AgencyExists(conn, "A-B"));
    EXPECT_FALSE(LoginLogic::AgencyExists(conn, "A -"));
    EXPECT_FALSE(LoginLogic::AgencyExists(conn, "A"));
    // Pasted unescaped into a query, the quote would end the text and the dashes would hide the
    // rest, leaving "ob", which matches OB because the column ignores case.
    EXPECT_FALSE(LoginLogic::AgencyExists(conn, "ob'--"));
    EXPECT_EQ(modAdoUtilities::ScalarQuery(conn, "SELECT AgencyName FROM Agency WHERE Agency = 'OB'").toString(),
              "O'Brien Labs");
    EXPECT_TRUE(IsNull(modAdoUtilities::ScalarQuery(conn, "SELECT PrintName FROM Agency WHERE Agency = 'OB'")));
}

}  // namespace
