#pragma once
// A window opened again and again as the program opens it: its kept size restored before it
// shows and saved when it closes, beside a shown window without a frame, so that a kept size
// that counts one window's frame when saved and another's when restored shows as a window that
// changes size from one opening to the next. For widget tests.
#include <QDialog>
#include <QList>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// The sizes the window opened at, one per opening.
inline QList<QSize> SizesOverOpenings(const std::function<void(QDialog&)>& restore,
                                      const std::function<void(QDialog&)>& save, int openings = 3)
{
    QDialog frameless(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    frameless.resize(200, 100);
    frameless.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frameless));
    QList<QSize> sizes;
    for (int opening = 0; opening < openings; ++opening) {
        QDialog form;
        form.setObjectName(QStringLiteral("frmProbe"));
        form.resize(300, 200);
        restore(form);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        sizes << form.size();
        save(form);
    }
    return sizes;
}

}  // namespace testsupport
