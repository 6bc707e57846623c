// Test main for libraries without widgets.
#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "ProgrammingErrors.h"

int main(int argc, char** argv)
{
    // Standard paths switch to test locations before anything asks for one, so tests do not write
    // into the user's own data folders.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::FailTestsOnProgrammingErrors();
    return RUN_ALL_TESTS();
}
