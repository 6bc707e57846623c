// Esc in a value box: a typed edit is taken back first and the box stays as it was (no change, no
// changed colour); with nothing to take back Esc is the window's, whether the dialog names its
// Cancel button or leaves Esc to the key's way up. Tab leaves a box as it leaves any control.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/dialog/DialogBase.h"
#include "EditMenu.h"
#include "XKeys.h"
#include "test_data_item_recorders.h"

namespace
{
// One value box of a kind, as a dialog's host sets it up.
struct Box
{
    QWidget* control = nullptr;
    QWidget* focus = nullptr;                   // the part that has the focus and takes the keys
    std::function<QString()> shown;             // the text the user sees
    std::function<bool()> userChanged;
    std::function<bool()> paintedUnchanged;     // the value shows the unchanged colour
    QString typed;                              // keys that change the value without committing it
    int changes = 0;                            // UserChangedValue heard
};

using MakeBox = std::function<Box(QWidget* parent)>;

template <class Control>
Box DataItemBox(Control* c, const QString& value, const QString& typed)
{
    Box b;
    b.control = c;
    c->setText(value);
    b.focus = c->ValueBox();
    b.shown = [c] { return c->Text(); };
    b.userChanged = [c] { return c->UserChanged(); };
    b.paintedUnchanged = [c] { return c->PaintedColor() == c->UnmodifiedColor(); };
    b.typed = typed;
    return b;
}

const struct Kind
{
    const char* name;
    MakeBox make;
} kKinds[] = {
    {"text box", [](QWidget* p) { return DataItemBox(new qv7dcTextBox(p), "Harbor", "x"); }},
    {"a text box's classification",
     [](QWidget* p) {
         auto* c = new qv7dcTextBox(p);
         c->setClassificationVisible(true);
         Box b = DataItemBox(c, "Harbor", "");
         b.focus = c->ClassificationCombo(); // a letter there takes effect at once
         return b;
     }},
    {"emission designator", [](QWidget* p) { return DataItemBox(new ctlEmissionDesignator(p), "16K0F3E", "x"); }},
    {"memo box", [](QWidget* p) { return DataItemBox(new ctlGenericMemoBox(p), "A remark", "x"); }},
    // Without rows to look in, any text is the box's own.
    {"database pick list", [](QWidget* p) { return DataItemBox(new qv7dcGenericDBPickList(p), "Acme", "x"); }},
    {"pick list",
     [](QWidget* p) {
         auto* list = new qv7dcPickList(p);
         list->setDataItemName("CLS");
         // A letter picks an entry and drops the list down, whose closing commits it: nothing
         // typed is ever left for Esc to take back.
         return DataItemBox(list, "U", "");
     }},
    {"units control",
     [](QWidget* p) {
         auto* u = new StdUnits2(p);
         u->Core().SetTimeZoneHours(0);
         u->SetKind(StdUnits::ukFrequency);
         u->SetProgrammerUnits(StdUnits::suMHz);
         u->SetDefaultDisplayUnits(StdUnits::suMHz);
         u->SetValue(150.775);
         Box b;
         b.control = u;
         b.focus = u->ValueBox();
         b.shown = [u] { return u->Text(); };
         b.userChanged = [u] { return u->UserChanged(); };
         b.paintedUnchanged = [u] { return u->BoxColour(1) == u->UnmodifiedColor(); };
         b.typed = "9";
         return b;
     }},
};

// A dialog with one value box above its Cancel button; named, the button is Esc's (ahead of the
// box), else Esc reaches the dialog through the box.
class BoxDialog : public DialogBase
{
public:
    BoxDialog(const MakeBox& make, bool namesCancel)
    {
        auto* lay = new QVBoxLayout(this);
        auto* cancel = new QPushButton("Cancel", this);
        box = make(this);
        lay->addWidget(box.control);
        lay->addWidget(cancel);
        box.control->setMinimumSize(260, 26);
        connect(cancel, &QPushButton::clicked, this, &DialogBase::reject);
        if (namesCancel)
            SetCancelButton(cancel);
        if (auto* d = qobject_cast<DataItemControl*>(box.control))
            connect(d, &DataItemControl::UserChangedValue, this, [this] { ++box.changes; });
        if (auto* u = qobject_cast<StdUnits2*>(box.control))
            connect(u, &StdUnits2::UserChangedValue, this, [this] { ++box.changes; });
    }
    Box box;
};

std::unique_ptr<BoxDialog> Open(const Kind& kind, bool namesCancel)
{
    auto dialog = std::make_unique<BoxDialog>(kind.make, namesCancel);
    ShowActive(dialog.get());
    dialog->box.focus->setFocus();
    QApplication::processEvents();
    return dialog;
}

// Each kind of box, in a dialog that names its Cancel and in one that leaves Esc to the key's way up.
void ForEachBoxAndDialog(const std::function<void(BoxDialog&)>& walk)
{
    for (const Kind& kind : kKinds)
        for (const bool namesCancel : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (namesCancel ? ", named Cancel" : ", Esc through the box"));
            walk(*Open(kind, namesCancel));
        }
}

// Commits as leaving the box does.
void LeaveBox(Box& box)
{
    if (auto* d = qobject_cast<DataItemControl*>(box.control))
        d->SimulateLostFocus();
    else
        static_cast<StdUnits2*>(box.control)->SimulateLostFocus();
}

void PressEscape(QWidget* dialog)
{
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(focus, Qt::Key_Escape);
    QApplication::processEvents();
}
}  // namespace

TEST(ValueBoxEscape, WithNothingTypedTheFirstEscLeavesTheDialog)
{
    ServicesScope services;
    ForEachBoxAndDialog([](BoxDialog& dialog) {
        const QString before = dialog.box.shown();
        PressEscape(&dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Canceled());
        EXPECT_EQ(dialog.box.shown(), before);
        EXPECT_FALSE(dialog.box.userChanged());
        EXPECT_TRUE(dialog.box.paintedUnchanged());
        EXPECT_EQ(dialog.box.changes, 0);
    });
}

TEST(ValueBoxEscape, EscTakesATypedEditBackAndTheNextEscLeaves)
{
    ServicesScope services;
    ForEachBoxAndDialog([](BoxDialog& dialog) {
        Box& box = dialog.box;
        if (box.typed.isEmpty())
            return;
        const QString before = box.shown();
        QTest::keyClicks(box.focus, box.typed);
        ASSERT_NE(box.shown(), before);
        PressEscape(&dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(box.shown(), before);
        EXPECT_FALSE(box.userChanged());
        EXPECT_TRUE(box.paintedUnchanged());
        // Leaving the box after the Esc stores nothing.
        LeaveBox(box);
        EXPECT_EQ(box.changes, 0);
        EXPECT_FALSE(box.userChanged());
        PressEscape(&dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Canceled());
    });
}

// Keys that change no text mark nothing changed, and an undo (its key or the box's menu) that brings
// the text back to the value's own takes the typing back as Esc does: nothing changed, the
// unchanged colour, nothing committed on leaving, and the first Esc leaves the dialog.
TEST(ValueBoxEscape, KeysThatEditNothingAndAnUndoBackLeaveTheValueUnchanged)
{
    ServicesScope services;
    ForEachBoxAndDialog([](BoxDialog& dialog) {
        Box& box = dialog.box;
        if (!qobject_cast<QLineEdit*>(box.focus) && !qobject_cast<QComboBox*>(box.focus))
            return; // a classification's letter takes effect at once
        if (auto* combo = qobject_cast<QComboBox*>(box.focus); combo && !combo->isEditable())
            return;
        const QString before = box.shown();
        const auto unchanged = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_EQ(box.shown(), before);
            EXPECT_FALSE(box.userChanged());
            EXPECT_TRUE(box.paintedUnchanged());
        };
        const std::pair<Qt::Key, Qt::KeyboardModifiers> nothing[] = {
            {Qt::Key_End, {}},  {Qt::Key_Left, {}},      {Qt::Key_Home, {}},
            {Qt::Key_Right, {}}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_End, {}},
            {Qt::Key_Delete, {}}, {Qt::Key_Home, {}},    {Qt::Key_Backspace, {}},
        };
        for (const auto& [key, modifiers] : nothing)
            QTest::keyClick(box.focus, key, modifiers);
        unchanged("keys that edit nothing");
        if (!box.typed.isEmpty()) {
            const std::pair<const char*, std::function<void()>> undos[] = {
                {"Ctrl+Z", [&] { QTest::keyClick(box.focus, Qt::Key_Z, Qt::ControlModifier); }},
                {"the box's menu", [&] { ASSERT_TRUE(testsupport::ChooseFromEditMenu(box.focus, "&Undo")); }},
            };
            for (const auto& [how, undo] : undos) {
                SCOPED_TRACE(how);
                QTest::keyClick(box.focus, Qt::Key_End);
                QTest::keyClicks(box.focus, box.typed);
                ASSERT_NE(box.shown(), before);
                for (int times = 0; times < 4 && box.shown() != before; ++times)
                    undo();
                unchanged("typing undone");
            }
        }
        LeaveBox(box);
        EXPECT_EQ(box.changes, 0);
        unchanged("left");
        PressEscape(&dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Canceled());
    });
}

// Typing that brings the text back to the value's own is the user's entry all the same: the box
// shows the changed colour, leaving it commits nothing new, and Esc, with nothing to take back,
// leaves the dialog.
TEST(ValueBoxEscape, TypingBackToTheValueStillShowsAnEdit)
{
    ServicesScope services;
    ForEachBoxAndDialog([](BoxDialog& dialog) {
        Box& box = dialog.box;
        if (box.typed.isEmpty())
            return;
        const QString before = box.shown();
        QTest::keyClick(box.focus, Qt::Key_End);
        QTest::keyClicks(box.focus, box.typed);
        for (int i = 0; i < box.typed.size(); ++i)
            QTest::keyClick(box.focus, Qt::Key_Backspace);
        EXPECT_EQ(box.shown(), before);
        EXPECT_FALSE(box.paintedUnchanged());
        LeaveBox(box);
        EXPECT_EQ(box.changes, 0);
        EXPECT_EQ(box.shown(), before);
        PressEscape(&dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Canceled());
    });
}

TEST(ValueBoxEscape, AValueTheUserCommittedStaysChangedThroughEsc)
{
    // Esc goes back to the committed value, which is the user's: still shown as changed.
    ServicesScope services;
    auto dialog = Open(kKinds[0], true);
    Box& box = dialog->box;
    QTest::keyClicks(box.focus, "1");
    static_cast<DataItemControl*>(box.control)->SimulateLostFocus();
    ASSERT_EQ(box.changes, 1);
    QTest::keyClicks(box.focus, "2");
    PressEscape(dialog.get());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(box.shown(), "Harbor1");
    EXPECT_TRUE(box.userChanged());
    EXPECT_FALSE(box.paintedUnchanged());
    PressEscape(dialog.get());
    EXPECT_FALSE(dialog->isVisible());
}

TEST(ValueBoxEscape, ADroppedDownListClosesAloneOnEsc)
{
    // In a dialog whose Cancel is its Esc, Esc in an open list closes the list, not the dialog.
    ServicesScope services;
    const MakeBox chooser = [](QWidget* p) {
        auto* c = new qv7dcClassification(p);
        c->setText("U");
        Box b;
        b.control = c;
        b.focus = c->Combo();
        return b;
    };
    BoxDialog dialog(chooser, true);
    ShowActive(&dialog);
    auto* combo = static_cast<qv7dcClassification*>(dialog.box.control)->Combo();
    combo->setFocus();
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                                     : combo->view(),
                    Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Canceled());
    // Closed by itself, the list is seen closed and the box shows its letter again.
    QTRY_COMPARE(static_cast<qv7dcClassification*>(dialog.box.control)->Text(), QStringLiteral("U"));
    PressEscape(&dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Canceled());
}

TEST(ValueBoxEscape, TabLeavesTheBoxForTheNextControlTypingNothing)
{
    // Through the box's own buttons, if it has any, on to the dialog's Cancel button.
    ServicesScope services;
    ForEachBoxAndDialog([](BoxDialog& dialog) {
        QPushButton* cancel = nullptr;
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Cancel"))
                cancel = b;
        ASSERT_TRUE(cancel);
        const QString before = dialog.box.shown();
        for (int i = 0; i < 4 && QApplication::focusWidget() != cancel; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        EXPECT_EQ(QApplication::focusWidget(), cancel);
        EXPECT_EQ(dialog.box.shown(), before);
        EXPECT_FALSE(dialog.box.userChanged());
    });
}

// The context-menu key, as X sends it (the keyboard's menu request, then the key), opens a text
// box's own menu of copy and paste; the key types nothing, Esc closes the menu alone, and the
// next Esc leaves the dialog.
TEST(ValueBoxEscape, TheMenuKeyOpensATextBoxsCopyAndPasteMenu)
{
    ServicesScope services;
    int boxes = 0;
    ForEachBoxAndDialog([&](BoxDialog& dialog) {
        Box& box = dialog.box;
        if (!qobject_cast<QLineEdit*>(box.focus))
            return;
        ++boxes;
        const QString before = box.shown();
        ASSERT_EQ(QApplication::focusWidget(), box.focus);
        testsupport::XKeyClick(Qt::Key_Menu);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << a->text().section(QLatin1Char('\t'), 0, 0);
        EXPECT_TRUE(entries.contains("&Copy")) << entries.join(", ").toStdString();
        EXPECT_TRUE(entries.contains("&Paste")) << entries.join(", ").toStdString();
        EXPECT_EQ(box.shown(), before);
        testsupport::XKeyClick(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(box.shown(), before);
        EXPECT_FALSE(box.userChanged());
        PressEscape(&dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_GT(boxes, 0);
}
