// Test main for widget libraries: a real QApplication, offscreen unless told otherwise.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "ProgrammingErrors.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::FailTestsOnProgrammingErrors();
    return RUN_ALL_TESTS();
}
