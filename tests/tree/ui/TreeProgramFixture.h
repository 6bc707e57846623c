#pragma once
// The program's main window logged in as DARE, on a copy of the demo folder, opening records in
// the program's own tree windows.
#include "../../shell/ui/ShellUiFixture.h"
#include "tree/ui/TreeViewOpener.h"

class TreeProgramTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        TreeViewOpener::Install(*window);
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
    }
};
