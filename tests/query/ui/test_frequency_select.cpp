// Frequency Select opens with the focus in its lower frequency: Esc there is the dialog's Cancel,
// and a frequency typed is first taken back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "controls/ui/StdUnits2.h"
#include "query/ui/frmFrequencySelect.h"
#include "shared/DialogScripted.h"

TEST(FrequencySelectEscape, EscLeavesFromTheLowerFrequencyOnceNothingTypedIsLeft)
{
    ScopedScriptedDialogs dialogs;
    // Both passes share the final Esc and its checks: an untouched box needs one press, while
    // "150" needs two.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "150 typed" : "nothing typed");
        frmFrequencySelect dialog;
        dialog.SetMainTableName(QStringLiteral("Certification"));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Qt gives a widget keyboard focus only in the active window, so this wait comes before
        // setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* lower = dialog.LowerFreq()->ValueBox();
        lower->setFocus();
        // Read before any typing, so the comparison after Esc holds whatever text the box opens
        // with.
        const QString shown = lower->text();
        if (typed) {
            QTest::keyClicks(lower, "150");
            QTest::keyClick(lower, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(lower->text(), shown);
            // Putting the old text back is not enough; the input must also stop counting as
            // changed by the user.
            EXPECT_FALSE(dialog.LowerFreq()->UserChanged());
        }
        QTest::keyClick(lower, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Canceled());
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
        EXPECT_TRUE(dialogs.Shown().isEmpty());
    }
}
