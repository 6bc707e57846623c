#pragma once
// A plain window shown on the screen, standing for the program's main window while a dialog under
// test opens: what a dialog measures of its frame before it is shown comes from a shown window.
#include <QTest>
#include <QWidget>

namespace testsupport {

struct ShownMainWindow : QWidget {
    ShownMainWindow()
    {
        resize(800, 600);
        show();
        exposed = QTest::qWaitForWindowExposed(this);
    }
    bool exposed = false;
};

}  // namespace testsupport
