// A window's Apply through its class choosers' picks and its units boxes' typing, and the Esc that
// takes one back: back to what it was before them only when nothing else is left changed.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "controls/ui/PendingClassPicks.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "test_data_item_recorders.h"

namespace {
// A window of edit boxes above its Apply, which the keeper keeps.
struct ApplyWindow
{
    ServicesScope services;
    QWidget window;
    QVBoxLayout* lay = new QVBoxLayout(&window);
    QPushButton* apply = new QPushButton("Apply");
    PendingClassPicks picks{apply};
    template <class Box>
    Box* Add()
    {
        auto* box = new Box(&window);
        lay->addWidget(box);
        return box;
    }
    qv7dcClassification* AddChooser()
    {
        auto* c = Add<qv7dcClassification>();
        QObject::connect(c, &qv7dcClassification::UserChangedValue, &window, [this, c] { picks.Picked(c); });
        return c;
    }
    // Wired as a window wires its units boxes.
    StdUnits2* AddUnits()
    {
        auto* u = Add<StdUnits2>();
        QObject::connect(u, &StdUnits2::UserChangedValue, &window, [this] { picks.Changed(); });
        QObject::connect(u, &StdUnits2::UserEditedText, &window, [this, u] { picks.Typed(u); });
        QObject::connect(u, &StdUnits2::UserRestoredText, &window, [this, u] { picks.TypingTakenBack(u); });
        return u;
    }
    void Show()
    {
        lay->addWidget(apply);
        ShowActive(&window);
    }
    struct Case
    {
        const char* what;
        bool applyBefore;
        std::function<void()> steps;
        bool applyAfter;
    };
    // Each case from the boxes as `reset` leaves them and nothing pending.
    void Check(const std::vector<Case>& cases, const std::function<void()>& reset)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            reset();
            picks.Clear();
            if (c.applyBefore)
                picks.Changed();
            c.steps();
            EXPECT_EQ(apply->isEnabled(), c.applyAfter);
        }
    }
};
} // namespace

TEST(PendingClassPicks, ApplyReturnsWhenEscTakesBackTheOnlyChange)
{
    ApplyWindow w;
    auto* a = w.AddChooser();
    auto* b = w.AddChooser();
    w.Show();
    PendingClassPicks& picks = w.picks;
    const auto pick = [](qv7dcClassification* c, const char* letter) {
        c->Combo()->setFocus();
        QTest::keyClicks(c->Combo(), letter);
        c->Combo()->hidePopup();
        c->SimulateLostFocus();
    };
    const auto esc = [](qv7dcClassification* c) {
        c->Combo()->setFocus();
        QTest::keyClick(c->Combo(), Qt::Key_Escape);
    };
    w.Check({
        {"one pick taken back", false, [&] { pick(a, "c"); esc(a); }, false},
        {"Apply was on before the pick", true, [&] { pick(a, "c"); esc(a); }, true},
        {"two picks, both taken back", false, [&] { pick(a, "c"); pick(b, "s"); esc(b); esc(a); }, false},
        {"two picks, one taken back", false, [&] { pick(a, "c"); pick(b, "s"); esc(b); }, true},
        {"another edit since the pick", false, [&] { pick(a, "c"); picks.Changed(); esc(a); }, true},
        {"the window set the chooser anew since", false, [&] { pick(a, "c"); a->setText("S"); pick(a, "u"); esc(a); }, true},
        {"the pick was stored since", false, [&] { pick(a, "c"); picks.Clear(); esc(a); }, true},
    }, [&] {
        a->setText("U");
        b->setText("U");
    });
}

// Typing in a units box turns Apply on; Esc that takes the typing back puts Apply back as it was,
// unless another edit, or a value the box took in, is left.
TEST(PendingClassPicks, ApplyReturnsWhenEscTakesBackTheOnlyTyping)
{
    ApplyWindow w;
    auto* loss = w.AddUnits();
    auto* density = w.AddUnits();
    auto* chooser = w.AddChooser();
    w.Show();
    PendingClassPicks& picks = w.picks;
    const auto type = [](StdUnits2* u, const char* text) {
        u->ValueBox()->setFocus();
        u->ValueBox()->end(false);
        QTest::keyClicks(u->ValueBox(), text);
    };
    const auto esc = [](QWidget* focus) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
    };
    const auto pick = [chooser] {
        chooser->Combo()->setFocus();
        QTest::keyClicks(chooser->Combo(), "c");
    };
    w.Check({
        {"typing taken back", false, [&] { type(loss, "12"); esc(loss->ValueBox()); }, false},
        {"Apply was on before the typing", true, [&] { type(loss, "1"); esc(loss->ValueBox()); }, true},
        {"a pick left, the typing taken back", false, [&] { pick(); type(loss, "1"); esc(loss->ValueBox()); }, true},
        {"a pick and typing, both taken back", false, [&] { pick(); type(loss, "1"); esc(loss->ValueBox()); esc(chooser->Combo()); }, false},
        {"the box took the value in before", false, [&] { type(loss, "1"); loss->SimulateLostFocus(); type(loss, "2"); esc(loss->ValueBox()); }, true},
        {"another box took its typing in", false, [&] { type(loss, "1"); type(density, "2"); esc(density->ValueBox()); }, true},
        {"the window showed another value since", false, [&] { type(loss, "1"); loss->SetValue(7); type(loss, "2"); esc(loss->ValueBox()); }, true},
        {"the typing was stored since", false, [&] { type(loss, "1"); picks.Clear(); esc(loss->ValueBox()); }, false},
    }, [&] {
        loss->SetValue(5);
        density->SetValue(3);
        chooser->setText("U");
    });
}
