#include "platform/waitwnd/MousePointer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {
int g_pointer = 0;

Qt::CursorShape Shape(int pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

namespace MousePointer {

int Get() { return g_pointer; }

void Set(int pointer)
{
    if (pointer == g_pointer)
        return;
    // Without a GUI application there is no pointer to change; the number is still kept.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        g_pointer = pointer;
        return;
    }
    // One override at most, so nested settings and restores can never pile up.
    if (pointer == 0) {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } else if (QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(QCursor(Shape(pointer)));
    } else {
        QApplication::setOverrideCursor(QCursor(Shape(pointer)));
    }
    g_pointer = pointer;
}

} // namespace MousePointer
