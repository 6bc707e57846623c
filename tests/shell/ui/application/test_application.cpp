// The program's event dispatch: an error that leaves an event handler is shown and the windows
// stay open, instead of ending the program.
#include "platform/core/VbError.h"
#include "shared/DialogScripted.h"
#include "shell/ui/KavloApplication.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(KavloApplicationDispatch, AnErrorLeavingAHandlerIsShownAndTheWindowsStayOpen)
{
    ScriptedDialogs dialogs;
    SetDialogs(&dialogs);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Apply"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, &window, [&] {
        ++clicks;
        throw VbError(3260, QStringLiteral("The database is in use by another user or program."));
    });
    window.show();

    // A slot run from a mouse click, and one run from the event queue.
    QTest::mouseClick(button, Qt::LeftButton);
    QTimer::singleShot(0, &window, [] { throw std::runtime_error("out of range"); });
    QTest::qWait(20);
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(dialogs.Shown().size(), 3);
    EXPECT_TRUE(dialogs.Shown()[0].text.endsWith("The database is in use by another user or program."))
        << dialogs.Shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.Shown()[0].Icon(), vbCritical);
    EXPECT_TRUE(dialogs.Shown()[1].text.endsWith("out of range")) << dialogs.Shown()[1].text.toStdString();
    EXPECT_TRUE(window.isVisible());
    SetDialogs(nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    KavloApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
