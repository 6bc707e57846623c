// Colour and font choosers, answered by the scripted dialog service.
#include "shared/DialogScripted.h"
#include "shared/clsColorChooser.h"
#include "shared/clsFontChooser.h"

#include "platform/core/VbError.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorChooser, OkCancelAndCancelError)
{
    ScopedScriptedDialogs dialogs;
    clsColorChooser chooser;
    // The value is a signed 32-bit number with the top bit set: -2147483648 + 8. A chooser starts
    // with it before anything is picked.
    EXPECT_EQ(chooser.Color(), -2147483640);
    chooser.DialogTitle(QStringLiteral("Select Invalid: Foreground Color"));
    dialogs.AnswerColor(-2147483640);  // OK without another pick: the system colour stays
    chooser.ShowColor();
    EXPECT_EQ(chooser.Color(), -2147483640);
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Select Invalid: Foreground Color"));
    dialogs.AnswerColor(255);
    chooser.ShowColor();
    EXPECT_EQ(chooser.Color(), 255);
    // With CancelError unset, a cancel returns normally and 255, the last pick, stays.
    dialogs.CancelColor();
    chooser.ShowColor();
    EXPECT_EQ(chooser.Color(), 255);
    chooser.CancelError(true);
    dialogs.CancelColor();
    try {
        chooser.ShowColor();
        // Reached only if ShowColor returns instead of throwing, which would otherwise let the
        // test pass without checking the error.
        FAIL() << "cancel with CancelError raises";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), 32755);
        EXPECT_EQ(e.Description(), QStringLiteral("User Canceled"));
    }
}

TEST(FontChooser, ChoiceCancelAndSizes)
{
    ScopedScriptedDialogs dialogs;
    clsFontChooser chooser;
    chooser.Font(Utilities::FontSpec{QStringLiteral("Arial"), 0, 10.5, 400});
    EXPECT_EQ(chooser.FontSize(), 10);  // halves to even
    chooser.Font(Utilities::FontSpec{QStringLiteral("Arial"), 0, 11.5, 400});
    // 11.5 goes up to 12 while 10.5 above went down to 10. It takes both to tell this rounding
    // from plain half-up, which gives 11 and 12, and from truncation, which gives 10 and 11.
    EXPECT_EQ(chooser.FontSize(), 12);

    DialogFont picked;
    picked.name = QStringLiteral("Courier New");
    picked.size = 8.25;
    picked.weight = 600;
    picked.bold = true;
    picked.italic = true;
    picked.charset = 2;
    picked.color = 255;
    dialogs.AnswerFont(picked);
    chooser.ShowFont();
    EXPECT_FALSE(chooser.Canceled());
    // The choice is normalised on its way in: 8.25 becomes 8.2, and the bold weight 600 becomes
    // 700.
    EXPECT_EQ(chooser.Font(), (Utilities::FontSpec{QStringLiteral("Courier New"), 2, 8.2, 700, true, true}));
    EXPECT_EQ(chooser.Color(), 255);

    dialogs.CancelFont();
    chooser.ShowFont();
    // A cancelled font dialog raises nothing here. It sets the flag and leaves the earlier font in
    // place.
    EXPECT_TRUE(chooser.Canceled());
    EXPECT_EQ(chooser.FontName(), QStringLiteral("Courier New"));
    dialogs.AnswerFont(picked);
    chooser.ShowFont();
    EXPECT_FALSE(chooser.Canceled()) << "cleared at the start of the next ShowFont";
}

}  // namespace
