/*
 * Feeds short scripts to a clsScripter and checks which actions ran, which keys were sent and
 * which error box appeared. The fixture wires the scripter to an action manager, access rights, a
 * form manager, the test connection and a fake key host. run() writes the text to a file and
 * returns what DoScript answers, the ActionInvoked signal fills ran, and lastError() reads the
 * latest dialog. A second group calls the static SplitScriptLine directly, without the fixture, to
 * fix how a line is cut into words and how far a value may grow.
 */
#include "DbFixtureShell.h"
#include "shell/clsAccessRights.h"
#include "shell/clsScripter.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>

namespace {

// Stands in for whatever takes the keys. A test sets focused to false to make SendKeys refuse,
// which the scripter must treat as an error that ends the script.
struct FakeScriptHost : ScriptHost {
    bool SendKeys(const QString& keys) override
    {
        // The keys are noted before the answer is given, so sent also holds those that were
        // refused.
        sent << keys;
        return focused;
    }
    bool focused = true;
    void Beep() override { ++beeps; }
    QStringList sent;
    int beeps = 0;
};

// Shared wiring for the tests that run whole scripts. The scripter is given the addresses of the
// members declared before it; members are destroyed in reverse order, so it goes before them.
class ScripterTest : public ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // FileClone is the one disabled action, which gives the tests both outcomes of IFENABLED,
        // IFNOTENABLED and DOACTION.
        for (const char* name : {"FileOpenQuery", "FileExit", "FileClone"}) {
            clsAction a;
            a.Name = name;
            a.Enabled = QLatin1String(name) != "FileClone";
            actions.AddAction(a);
        }
        // Each action is logged as Name(Info1|Info2|Info3). A third value that was not given shows
        // as "-" and an empty one as nothing, so DOACTION FileExit with no values reads
        // FileExit(||-).
        QObject::connect(&actions, &clsActionMgr::ActionInvoked, [this](const clsAction& a) {
            ran << a.Name + "(" + a.Info1.toString() + "|" + a.Info2.toString() + "|" +
                       (IsEmpty(a.Info3) ? QStringLiteral("-") : a.Info3.toString()) + ")";
            // Sampled while the action runs, because the scripter puts NoPrompt back before
            // DoScript returns.
            noPromptSeen = actions.NoPrompt();
        });
        forms.SetMainForm(&host);
        scripter.SetActionMgr(&actions);
        scripter.SetAccessRights(&rights);
        scripter.SetFormMgr(&forms);
        scripter.SetConnection(conn);
        scripter.SetHost(&scriptHost);
    }
    // Runs the lines as a script file; returns what DoScript answered.
    bool run(const QByteArray& text)
    {
        // Kept in a member because the error texts contain the script's path.
        scriptPath = dir.filePath("script.txt");
        QFile f(scriptPath);
        // Truncate matters when a test runs several scripts: a shorter one would otherwise keep
        // the tail of the one before. The file is closed before DoScript reads it, so the text has
        // left the buffer.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        f.close();
        return scripter.DoScript(scriptPath);
    }
    // Gives an empty text when no dialog has been shown, so a missing message fails a comparison
    // instead of dereferencing null.
    QString lastError() const { return dialogs.Last() ? dialogs.Last()->text : QString(); }

    FakeHost host;
    clsActionMgr actions;
    clsFormMgr forms;
    clsAccessRights rights;
    FakeScriptHost scriptHost;
    clsScripter scripter;
    QStringList ran;
    bool noPromptSeen = false;
    QString scriptPath;
};

// SplitScriptLine substitutes variables without splitting their values again: $(f) holds a path
// with a space and stays one word.
TEST(ScriptLine, Tokens)
{
    const QList<QPair<QString, QString>> vars{{"$(f)", "C:\\My Files\\q.txt"}, {"$(n)", "2"}};
    struct Case {
        const char* line;
        QStringList tokens;
    };
    // The rows in turn: runs of spaces give no empty words; a quote opens a quoted word only at
    // the word's start, so e"f keeps its quote; an unclosed quote runs to the end of the line; ''
    // is an empty word, and $(n)$(n) joins to 22; a tab does not separate words.
    const Case cases[] = {
        {"  DOACTION   FileOpenQuery  $(f) ", {"DOACTION", "FileOpenQuery", "C:\\My Files\\q.txt"}},
        {"doaction X 'a b' \"c 'd\" e\"f", {"doaction", "X", "a b", "c 'd", "e\"f"}},
        {"DOACTION X 'unclosed rest", {"DOACTION", "X", "unclosed rest"}},
        {"DOACTION X '' $(n)$(n)", {"DOACTION", "X", "", "22"}},
        {"KEYPRESS\ta b", {"KEYPRESS\ta", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsScripter::SplitScriptLine(c.line, vars), c.tokens) << c.line;
}

// The quoted value of $file contains a space, yet $(file) without quotes arrives as one value. The
// script writes fileexit and the log shows FileExit, so names match in any case and the signal
// carries the registered name.
TEST_F(ScripterTest, RunsActionsWithValuesAndRestoresNoPrompt)
{
    ASSERT_TRUE(run("$file 'C:\\a b.txt'\n"
                    "doaction FileOpenQuery $(file) x\n"
                    "DOACTION fileexit '' y z\n"
                    "comment line ignored\n"
                    "KEYPRESS ^c\nBEEP\n"));
    EXPECT_EQ(ran, (QStringList{"FileOpenQuery(C:\\a b.txt|x|-)", "FileExit(|y|z)"}));
    EXPECT_TRUE(noPromptSeen);
    EXPECT_FALSE(actions.NoPrompt());
    EXPECT_EQ(scriptHost.sent, QStringList{"^c"});
    EXPECT_EQ(scriptHost.beeps, 1);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// FileClone is disabled, so the outer block is skipped, including the inner block whose own
// condition holds. The first ENDIF closes just the inner block; were it taken for the outer one,
// the second DOACTION FileExit would run. The assignment to $v inside the skipped block still
// counts, and the last block passes it on as "inside".
TEST_F(ScripterTest, BlocksSkipNestedAndStillDefineVariables)
{
    ASSERT_TRUE(run("IFENABLED FileClone\n"
                    "  IFNOTENABLED FileClone\n"
                    "    DOACTION FileExit\n"
                    "  ENDIF\n"
                    "  $v inside\n"
                    "  DOACTION FileExit\n"
                    "ENDIF\n"
                    "IFNOTENABLED FileClone\n"
                    "  DOACTION FileOpenQuery $(v)\n"
                    "ENDIF\n"));
    EXPECT_EQ(ran, QStringList{"FileOpenQuery(inside||-)"});
}

TEST_F(ScripterTest, ErrorsEndTheScriptWithTheirTexts)
{
    // lastLine is the line the message must quote and description is the text before the script's
    // path. Both keep the script's own spelling, as in the lower case ifnotenabled.
    struct Case {
        QByteArray script;
        QString lastLine;
        QString description;
    };
    const QList<Case> cases = {
        {"DOACTION FileClone\nDOACTION FileExit\n", "DOACTION FileClone", "Action is not enabled in script "},
        {"DOACTION NoSuch\n", "DOACTION NoSuch", "Invalid ActionName NoSuch in script "},
        // Blocks are matched before the first line runs.
        {"DOACTION FileExit\nIFENABLED FileExit\nDOACTION FileExit\n", "IFENABLED FileExit",
         "IFENABLED without ENDIF in script "},
        {"DOACTION FileExit\nifnotenabled FileClone\n  IFENABLED FileExit\n  ENDIF\n", "ifnotenabled FileClone",
         "ifnotenabled without ENDIF in script "},
        {"IFENABLED FileExit\nIFENABLED FileClone\nENDIF\n", "IFENABLED FileExit", "IFENABLED without ENDIF in script "},
        {"DOACTION FileExit\nENDIF\n", "ENDIF", "ENDIF without IFENABLED or IFNOTENABLED in script "},
        {"DOACTION ''\n", "DOACTION ''", "Invalid Action in script "},
        {"IFENABLED\nENDIF\n", "IFENABLED", "Invalid Action in script "},
        {"LOGIN\n", "LOGIN", "Invalid Action in script "},
        {"SETFOCUS\n", "SETFOCUS", "Invalid Action in script "},
        {"STOP\nDOACTION FileExit\n", "STOP", "Script STOPed "},
        // What would break the message's line is named by its code, as every message names it.
        {"DOACTION No\xE2\x80\xA8Such\n", "DOACTION No[U+2028]Such", "Invalid ActionName No[U+2028]Such in script "},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the log and the dialogs of the previous script are
        // emptied first.
        ran.clear();
        dialogs.ClearShown();
        EXPECT_FALSE(run(c.script)) << c.script.constData();
        EXPECT_EQ(lastError(), "KAVLO Scripting error\r\n\r\n" + c.description + scriptPath + " Line: " + c.lastLine);
        EXPECT_EQ(dialogs.Last()->title, "ERROR in clsScripter");
        // Several scripts hold a valid DOACTION FileExit before or after the faulty line. An empty
        // log shows that block errors are found before anything runs and that nothing follows the
        // error.
        EXPECT_TRUE(ran.isEmpty());
        EXPECT_FALSE(actions.NoPrompt());
    }
    // A name that is no action is said in one box.
    dialogs.ClearShown();
    run("DOACTION NoSuch\n");
    EXPECT_EQ(dialogs.Shown().size(), 1);
}

// An ENDIF with no open block and a second definition of the same variable both fail under the
// common heading. A script file that does not exist makes DoScript return false.
TEST_F(ScripterTest, PlatformErrors)
{
    for (const QByteArray& script : {QByteArray("ENDIF\n"), QByteArray("$a 1\n$a 2\n")}) {
        dialogs.ClearShown();
        EXPECT_FALSE(run(script));
        EXPECT_TRUE(lastError().startsWith("KAVLO Scripting error\r\n\r\n"));
    }
    EXPECT_FALSE(scripter.DoScript(dir.filePath("missing.txt")));
}

TEST_F(ScripterTest, LoginNeedsAKnownAgencyAndClaimsNoRole)
{
    writeIni("[Logon]\nCertifierLoginEnabled=True\n");
    // The spy counts from the moment it is attached, so it has to exist before the first LOGIN.
    QSignalSpy changed(&scripter, &clsScripter::LoginChanged);
    ASSERT_TRUE(run("LOGIN DARE Certifier\n"));
    EXPECT_EQ(scripter.AgencyCode(), "DARE");
    EXPECT_FALSE(rights.IsCertifier());
    EXPECT_EQ(changed.count(), 1);

    // A role the interactive user proved stays.
    rights.AddAccessRight("Certifier");
    // The second login changes the agency but must leave the access right added just above, which
    // did not come from a script.
    ASSERT_TRUE(run("LOGIN AF Certifier\n"));
    EXPECT_TRUE(rights.IsCertifier());

    EXPECT_FALSE(run("LOGIN NOPE\n"));
    EXPECT_EQ(lastError(), "KAVLO Scripting error\r\n\r\nUnknown agency NOPE in script " + scriptPath +
                               " Line: LOGIN NOPE");
    // A refused login keeps the agency of the last one that succeeded.
    EXPECT_EQ(scripter.AgencyCode(), "AF");
}

TEST_F(ScripterTest, SetFocusOnTheCurrentWindow)
{
    // No current window: the script ends before keys go astray.
    EXPECT_FALSE(run("SETFOCUS txtName\nDOACTION FileExit\n"));
    EXPECT_EQ(lastError(), "KAVLO Scripting error\r\n\r\nNo window is open to give the focus to txtName in script " +
                               scriptPath + " Line: SETFOCUS txtName");
    EXPECT_TRUE(ran.isEmpty());
    FakeForm form(&host, "frmTreeView", 3);
    forms.Add(&form);
    // SETFOCUS goes to the form manager's active form. That form refuses the name nosuch, and the
    // refusal makes the script fail.
    forms.ActivateForm(&form);
    ASSERT_TRUE(run("SETFOCUS txtName\n"));
    EXPECT_EQ(form.focused, "txtName");
    EXPECT_FALSE(run("SETFOCUS nosuch\n"));
}

TEST_F(ScripterTest, KeysWithNothingToTakeThemEndTheScript)
{
    scriptHost.focused = false;
    EXPECT_FALSE(run("KEYPRESS abc\nDOACTION FileExit\n"));
    EXPECT_EQ(lastError(), "KAVLO Scripting error\r\n\r\nNo window has the focus to take the keys in script " +
                               scriptPath + " Line: KEYPRESS abc");
    EXPECT_TRUE(ran.isEmpty());
}

// The handler makes a new scripter for each opening, so the nesting count has to reach beyond a
// single scripter object. With the limit of 8 in the message, run() is the first script and the
// eighth opening asks for a ninth, which is refused; opened therefore ends at 8.
TEST_F(ScripterTest, AScriptThatOpensItselfStopsAtTheNestingLimit)
{
    clsAction open;
    open.Name = "FileOpenScript";
    open.Enabled = true;
    actions.AddAction(open);
    int opened = 0;
    QObject::connect(&actions, &clsActionMgr::ActionInvoked, [&](const clsAction& a) {
        // FileExit would arrive through the same signal, so other names are passed over.
        if (a.Name != "FileOpenScript")
            return;
        ++opened;
        clsScripter nested;
        // The action manager is enough here, since the script holds nothing but DOACTION lines.
        nested.SetActionMgr(&actions);
        // The answer is dropped, yet the enclosing scripts must end too, so they have to learn of
        // the failure by another way than this return value.
        nested.DoScript(a.Info1.toString());
    });
    // run() writes the lines to script.txt: the script opens that file, itself.
    EXPECT_FALSE(run("DOACTION FileOpenScript " + dir.filePath("script.txt").toUtf8() + "\nDOACTION FileExit\n"));
    EXPECT_EQ(opened, clsScripter::kMaxNesting);
    ASSERT_EQ(dialogs.Shown().size(), 1) << "one message, not one per level";
    EXPECT_TRUE(lastError().contains("more than 8 deep")) << lastError().toStdString();
    // The fixture's own handler also logs the FileOpenScript calls, so the test looks for FileExit
    // instead of expecting an empty log.
    EXPECT_FALSE(ran.contains("FileExit(||-)")) << "the enclosing scripts end too";
    EXPECT_FALSE(actions.NoPrompt());

    // The next script starts afresh.
    dialogs.ClearShown();
    ran.clear();
    // Fails if the levels of the refused run were still counted.
    EXPECT_TRUE(run("DOACTION FileExit\n"));
    EXPECT_EQ(ran, QStringList{"FileExit(||-)"});
}

TEST_F(ScripterTest, VariablesCannotGrowAValueWithoutBound)
{
    // Each variable doubles the one before it: 30 lines would ask for gigabytes.
    QByteArray doubling = "$v0 0123456789abcdef\n";
    for (int i = 1; i < 40; ++i)
        doubling += "$v" + QByteArray::number(i) + " $(v" + QByteArray::number(i - 1) + ")$(v" +
                    QByteArray::number(i - 1) + ")\n";
    QByteArray many;
    // The loop runs to kMaxVariables inclusive and so defines one variable more than the limit.
    for (int i = 0; i <= clsScripter::kMaxVariables; ++i)
        many += "$w" + QByteArray::number(i) + " x\n";
    struct Case {
        const char* name;
        QByteArray script;
        const char* message;
    };
    // In the second case each variable is eight times the one before: 16, 128, 1024, 8192, 65536
    // and 524288 characters. The last word would take three of the largest, 1572864 characters, so
    // a few short lines are enough to reach the bound.
    const Case cases[] = {
        {"doubling", doubling, "characters in script"},
        {"doubling in one token", "$a 0123456789abcdef\n$b $(a)$(a)$(a)$(a)$(a)$(a)$(a)$(a)\n"
                                  "$c $(b)$(b)$(b)$(b)$(b)$(b)$(b)$(b)\n$d $(c)$(c)$(c)$(c)$(c)$(c)$(c)$(c)\n"
                                  "$e $(d)$(d)$(d)$(d)$(d)$(d)$(d)$(d)\n$f $(e)$(e)$(e)$(e)$(e)$(e)$(e)$(e)\n"
                                  "DOACTION FileExit $(f)$(f)$(f)\n",
         "characters in script"},
        {"too many", many, "variables in script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.ClearShown();
        ran.clear();
        // The appended action would show in ran if the script went on past the refused line.
        EXPECT_FALSE(run(c.script + "DOACTION FileExit\n"));
        EXPECT_TRUE(lastError().contains(c.message)) << lastError().left(200).toStdString();
        EXPECT_TRUE(ran.isEmpty());
    }
}

// The line has a million characters. Copying the remainder for each word would move about 250
// billion characters, so the splitter has to advance through the line in place. The trailing space
// must not add an empty last word.
TEST(ScriptLine, AMegabyteLineOfWords)
{
    QString line;
    for (int i = 0; i < 500000; ++i)
        line += QStringLiteral("a ");
    const QStringList tokens = clsScripter::SplitScriptLine(line, {});
    EXPECT_EQ(tokens.size(), 500000);
    EXPECT_EQ(tokens.last(), "a");
}

// Random lines of the characters that matter to the reader, seeded from the tests' own lines:
// the reader ends, keeps the words of each line, and never grows a value past its bound.
TEST(ScriptLine, FuzzRunStaysBounded)
{
    const QStringList seeds = {"DOACTION FileOpenQuery $(f)", "doaction X 'a b' \"c 'd\" e\"f",
                               "DOACTION X 'unclosed rest", "DOACTION X '' $(n)$(n)", "$v $(v)$(v)$(v)"};
    const QString alphabet = QStringLiteral(" '\"$()vnfx\tA");
    // The fixed seed gives the same sequence of lines in each run; how many are reached depends on
    // the clock.
    QRandomGenerator random(18);
    QElapsedTimer clock;
    clock.start();
    // $(v) is 4096 characters long, so the last seed line already expands to 12288 before edits
    // add more references.
    QList<QPair<QString, QString>> vars{{"$(f)", "F"}, {"$(n)", "22"}, {"$(v)", QString(4096, 'v')}};
    while (clock.elapsed() < 1500) {
        QString line = seeds[random.bounded(int(seeds.size()))];
        for (int edits = random.bounded(20); edits > 0; --edits) {
            // bounded() excludes its upper end, so the + 1 lets a character also be added after
            // the last one.
            const int at = random.bounded(int(line.size()) + 1);
            line.insert(at, alphabet[random.bounded(int(alphabet.size()))]);
        }
        bool tooLong = false;
        const QStringList tokens = clsScripter::SplitScriptLine(line, vars, &tooLong);
        qsizetype total = 0;
        for (const QString& t : tokens)
            total += t.size();
        // The limit holds for a single word, so the total may reach the limit times the number of
        // words.
        ASSERT_LE(total, tokens.size() * clsScripter::kMaxExpandedLength) << line.toStdString();
        // Without variables or quotes the result must equal a plain split at spaces, in which tabs
        // stay part of the words.
        if (!line.contains('$') && !line.contains('\'') && !line.contains('"')) {
            ASSERT_EQ(tokens, line.split(' ', Qt::SkipEmptyParts)) << line.toStdString();
        }
    }
}

}  // namespace
