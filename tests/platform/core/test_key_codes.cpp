/*
 * Looks up a table of Qt keys with their modifiers and compares the number KeyCode gives for each.
 */
#include "platform/core/KeyCodes.h"

#include <gtest/gtest.h>

// The codes the hosts' key handlers tell keys by; 0 would leave a key unhandled everywhere.
TEST(KeyCodes, KeysGiveTheCodesTheirHandlersKnow)
{
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, yet it must give Tab's 9. A shifted
    // character goes back to its key: the left parenthesis gives '9', which is 57.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Down, Qt::AltModifier, 40},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Insert, Qt::ShiftModifier, 45},
        {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_F6, Qt::NoModifier, 117},
        {Qt::Key_F10, Qt::ShiftModifier, 121},
        {Qt::Key_Menu, Qt::NoModifier, 93},
        {Qt::Key_Menu, Qt::ShiftModifier, 93},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, '9'},
        {Qt::Key_Eacute, Qt::NoModifier, KeyCodes::kTypedCharacter},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(KeyCodes::KeyCode(c.key, c.modifiers), c.code);
    }
}
