#include "DbFixtureShell.h"
#include "shell/clsAccessRights.h"
#include "shell/clsScripter.h"

#include <QSignalSpy>

namespace {

struct FakeScriptHost : ScriptHost {
    void SendKeys(const QString& keys) override { sent << keys; }
    void Beep() override { ++beeps; }
    QStringList sent;
    int beeps = 0;
};

class ScripterTest : public ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        for (const char* name : {"FileOpenQuery", "FileExit", "FileClone"}) {
            clsAction a;
            a.Name = name;
            a.Enabled = QLatin1String(name) != "FileClone";
            actions.AddAction(a);
        }
        QObject::connect(&actions, &clsActionMgr::ActionInvoked, [this](const clsAction& a) {
            ran << a.Name + "(" + a.Info1.toString() + "|" + a.Info2.toString() + "|" +
                       (IsEmpty(a.Info3) ? QStringLiteral("-") : a.Info3.toString()) + ")";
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
        scriptPath = dir.filePath("script.txt");
        QFile f(scriptPath);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        f.close();
        return scripter.DoScript(scriptPath);
    }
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

TEST(ScriptLine, Tokens)
{
    const QList<QPair<QString, QString>> vars{{"$(f)", "C:\\My Files\\q.txt"}, {"$(n)", "2"}};
    struct Case {
        const char* line;
        QStringList tokens;
    };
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
    struct Case {
        QByteArray script;
        QString lastLine;
        QString description;
    };
    const QList<Case> cases = {
        {"DOACTION FileClone\nDOACTION FileExit\n", "DOACTION FileClone", "Action is not enabled in script "},
        {"DOACTION NoSuch\n", "DOACTION NoSuch", "Action is not enabled in script "},
        {"DOACTION ''\n", "DOACTION ''", "Invalid Action in script "},
        {"IFENABLED\n", "IFENABLED", "Invalid Action in script "},
        {"LOGIN\n", "LOGIN", "Invalid Action in script "},
        {"SETFOCUS\n", "SETFOCUS", "Invalid Action in script "},
        {"STOP\nDOACTION FileExit\n", "STOP", "Script STOPed "},
    };
    for (const Case& c : cases) {
        ran.clear();
        dialogs.ClearShown();
        EXPECT_FALSE(run(c.script)) << c.script.constData();
        EXPECT_EQ(lastError(), "KAVLO Scripting error\r\n\r\n" + c.description + scriptPath + " Line: " + c.lastLine);
        EXPECT_EQ(dialogs.Last()->title, "ERROR in clsScripter");
        EXPECT_TRUE(ran.isEmpty());
        EXPECT_FALSE(actions.NoPrompt());
    }
    // The action manager's own warning comes first for a name that is no action.
    dialogs.ClearShown();
    run("DOACTION NoSuch\n");
    ASSERT_EQ(dialogs.Shown().size(), 2);
    EXPECT_EQ(dialogs.Shown()[0].text, "Invalid ActionName NoSuch");
}

TEST_F(ScripterTest, PlatformErrors)
{
    for (const QByteArray script : {QByteArray("ENDIF\n"), QByteArray("$a 1\n$a 2\n")}) {
        dialogs.ClearShown();
        EXPECT_FALSE(run(script));
        EXPECT_TRUE(lastError().startsWith("KAVLO Scripting error\r\n\r\n"));
    }
    EXPECT_FALSE(scripter.DoScript(dir.filePath("missing.txt")));
}

TEST_F(ScripterTest, LoginNeedsAKnownAgencyAndClaimsNoRole)
{
    writeIni("[Logon]\nCertifierLoginEnabled=True\n");
    QSignalSpy changed(&scripter, &clsScripter::LoginChanged);
    ASSERT_TRUE(run("LOGIN DARE Certifier\n"));
    EXPECT_EQ(scripter.AgencyCode(), "DARE");
    EXPECT_FALSE(rights.IsCertifier());
    EXPECT_EQ(changed.count(), 1);

    // A role the interactive user proved stays.
    rights.AddAccessRight("Certifier");
    ASSERT_TRUE(run("LOGIN AF Certifier\n"));
    EXPECT_TRUE(rights.IsCertifier());

    EXPECT_FALSE(run("LOGIN NOPE\n"));
    EXPECT_EQ(lastError(), "KAVLO Scripting error\r\n\r\nUnknown agency NOPE in script " + scriptPath +
                               " Line: LOGIN NOPE");
    EXPECT_EQ(scripter.AgencyCode(), "AF");
}

TEST_F(ScripterTest, SetFocusOnTheCurrentWindow)
{
    ASSERT_TRUE(run("SETFOCUS txtName\n"));  // no current window: nothing happens
    FakeForm form(&host, "frmTreeView", 3);
    forms.Add(&form);
    forms.ActivateForm(&form);
    ASSERT_TRUE(run("SETFOCUS txtName\n"));
    EXPECT_EQ(form.focused, "txtName");
    EXPECT_FALSE(run("SETFOCUS nosuch\n"));
}

}  // namespace
