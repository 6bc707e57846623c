#pragma once
// A data folder laid out from the built demo databases in a temporary folder, and a main window
// started on it with every dialog answered by the test.
#include "TestPaths.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"
#include "shell/ui/MDIFrmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline bool MakeDemoFolder(const QString& folder, const QByteArray& ini)
{
    const QString data = testsupport::BinaryDir() + QStringLiteral("/data/");
    QDir().mkpath(folder);
    for (const char* sub : {"Attachments", "Map", "Icons", "Temp", "User/Scripts", "User/Query"})
        QDir(folder).mkpath(QLatin1String(sub));
    if (!QFile::copy(data + "KAVLO.demo.mdb", folder + "/KAVLO.mdb") ||
        !QFile::copy(data + "DD_Dsp.mdb", folder + "/DD_Dsp.mdb"))
        return false;
    // The files attached to the demo records, as make-demo lays them out.
    const QString attachments = testsupport::SourceDir() + QStringLiteral("/data/demo/attachments");
    for (const QString& id : QDir(attachments).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(folder).mkpath(QStringLiteral("Attachments/") + id);
        for (const QString& file : QDir(attachments + u'/' + id).entryList(QDir::Files))
            QFile::copy(attachments + u'/' + id + u'/' + file, folder + QStringLiteral("/Attachments/") + id + u'/' + file);
    }
    QFile f(folder + "/" + modKavloUtilities::ProgramName() + ".ini");
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(ini);
    return true;
}

inline const QByteArray kDemoIni = "[Startup]\nCompactDb=False\nShowStartupWizard=False\nShowDisclaimer=False\n"
                                   "[Toolbar]\nLargeIcons=False\n[Debug]\nAllowTestCases=False\n";

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = tmp.filePath("data");
        ASSERT_TRUE(MakeDemoFolder(folder, iniText())) << "build kavlo_databases first";
        env.programFolder = tmp.filePath("program");
        env.lockFolder = tmp.filePath("lock");
        QDir().mkpath(env.programFolder);
    }
    void TearDown() override
    {
        window.reset();
        modKavloUtilities::SetDataPath(QString());
    }
    virtual QByteArray iniText() const { return kDemoIni; }
    // Answers the login with the entry of the agency code.
    void loginAs(const QString& code)
    {
        dialogs.OnModal("frmLogin", [code](QObject* d) {
            auto* combo = d->findChild<QComboBox*>("cboAgency");
            combo->setCurrentIndex(combo->findText(code + " - ", Qt::MatchStartsWith));
            QMetaObject::invokeMethod(d, "cmdOK_Click");
            return ModalAccepted;
        });
    }
    bool start(const QStringList& args)
    {
        window = std::make_unique<MDIFrmMain>();
        return window->Load(QStringList{"/D", folder} + args, env);
    }
    QStringList shownTexts() const
    {
        QStringList list;
        for (const auto& r : dialogs.Shown())
            list << r.text;
        return list;
    }

    QTemporaryDir tmp;
    QString folder;
    MDIFrmMain::Environment env;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<MDIFrmMain> window;
};

// The real program, on its own runtime folder so that a KAVLO the user runs does not hold its lock.
class RealProgramTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        program = testsupport::BinaryDir() + "/src/app/kavlo";
        runtime = tmp.filePath("runtime");
        QDir().mkpath(runtime);
        // The runtime folder must be the user's alone, or Qt ignores it and takes the shared one.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Runs the program offscreen with the arguments; false when it did not end in time.
    bool runProgram(QProcess& p, const QStringList& arguments)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("XDG_RUNTIME_DIR", runtime);
        p.setProcessEnvironment(e);
        p.start(program, arguments);
        if (p.waitForFinished(60000))
            return true;
        p.kill();
        p.waitForFinished();
        return false;
    }
    QString program, runtime;
};
