// A window's Apply through its class choosers' picks and the Esc that takes one back: back to what
// it was before the picks only when nothing else is left changed.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

#include "controls/ui/PendingClassPicks.h"
#include "controls/ui/qv7dcClassification.h"
#include "test_data_item_recorders.h"

TEST(PendingClassPicks, ApplyReturnsWhenEscTakesBackTheOnlyChange)
{
    ServicesScope services;
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* a = new qv7dcClassification(&window);
    auto* b = new qv7dcClassification(&window);
    auto* apply = new QPushButton("Apply", &window);
    lay->addWidget(a);
    lay->addWidget(b);
    lay->addWidget(apply);
    PendingClassPicks picks(apply);
    for (auto* c : {a, b})
        QObject::connect(c, &qv7dcClassification::UserChangedValue, &window, [&picks, c] { picks.Picked(c); });
    ShowActive(&window);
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
    const struct Case
    {
        const char* what;
        bool applyBefore;
        std::function<void()> steps;
        bool applyAfter;
    } cases[] = {
        {"one pick taken back", false, [&] { pick(a, "c"); esc(a); }, false},
        {"Apply was on before the pick", true, [&] { pick(a, "c"); esc(a); }, true},
        {"two picks, both taken back", false, [&] { pick(a, "c"); pick(b, "s"); esc(b); esc(a); }, false},
        {"two picks, one taken back", false, [&] { pick(a, "c"); pick(b, "s"); esc(b); }, true},
        {"another edit since the pick", false, [&] { pick(a, "c"); picks.Changed(); esc(a); }, true},
        {"the window set the chooser anew since", false, [&] { pick(a, "c"); a->setText("S"); pick(a, "u"); esc(a); }, true},
        {"the pick was stored since", false, [&] { pick(a, "c"); picks.Clear(); esc(a); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->setText("U");
        b->setText("U");
        picks.Clear();
        if (c.applyBefore)
            picks.Changed();
        c.steps();
        EXPECT_EQ(apply->isEnabled(), c.applyAfter);
    }
}
