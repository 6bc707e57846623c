// The windows of a certification's special nodes belong to higher parts, which the program
// installs at start-up. These tests of the tree alone get plain stand-ins in their place: a
// pane for the diagram, and approval, status log and security dialogs that store nothing.
#include <gtest/gtest.h>

#include "tree/ui/ApprovalOpeners.h"
#include "tree/ui/DiagramPane.h"
#include "tree/ui/SecurityInformationOpener.h"

namespace {

class PlainDiagramPane : public DiagramPane
{
public:
    using DiagramPane::DiagramPane;
    void ShowCertification(const ConnectionPtr&, clsDD_Dsp*, ActionBroadcaster*, const QString&, bool) override {}
    bool Validate() override { return true; }
    void Deactivate() override {}
    bool RunCommand(const QString&) override { return false; }
    void DropKind(const QString&, const QPoint&) override {}
};

class NodeWindowsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        DiagramPane::InstalledMaker() = [](QWidget* parent) -> DiagramPane* { return new PlainDiagramPane(parent); };
        ApprovalOpeners::OperatingCharacteristics() = [](const ApprovalOpeners::Request&) { return false; };
        ApprovalOpeners::StatusLog() = [](const ApprovalOpeners::Request&) { return false; };
        SecurityInformationOpener::Installed() = [](const SecurityInformationOpener::Request&) { return false; };
    }
    void TearDown() override
    {
        DiagramPane::InstalledMaker() = nullptr;
        ApprovalOpeners::OperatingCharacteristics() = nullptr;
        ApprovalOpeners::StatusLog() = nullptr;
        SecurityInformationOpener::Installed() = nullptr;
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new NodeWindowsEnvironment);

}  // namespace
