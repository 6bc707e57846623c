// File, New, Certification: the number of repeater stations takes digits only, typed or pasted;
// the station name dialog keeps the size its controls need.
#include "../../editors/EditorFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "certification/StationNaming.h"
#include "certification/ui/frmChangeName.h"
#include "certification/ui/frmNewSystem.h"
#include "shared/ui/UtilitiesUi.h"

namespace {

class NewSystemInputTest : public EditorTest
{
};

}  // namespace

TEST_F(NewSystemInputTest, TheRepeaterCountTakesDigitsOnly)
{
    frmNewSystem dialog;
    dialog.Setup(data, dd.get(), "AF");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(dialog.TrunkingBox()->isEnabled()) << "the demo data holds a trunking template";
    dialog.TrunkingBox()->setChecked(true);
    QLineEdit* box = dialog.RepeatersBox();
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "3q");
    EXPECT_EQ(box->text(), "3");
    QApplication::clipboard()->setText("x2");
    box->paste();
    EXPECT_EQ(box->text(), "3");
    QApplication::clipboard()->setText("12");
    box->end(false);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "312");
    int beeps = 0;
    for (const DialogRecord& r : dialogs.Shown())
        beeps += r.kind == "Beep";
    EXPECT_EQ(beeps, 2);   // the letter typed and the one pasted
}

TEST_F(NewSystemInputTest, ChangeStationNameHasAFixedBorderThatFitsItsOptions)
{
    // A fixed border (no resize handle under the buttons), as large as the name, the station
    // types offered and the buttons need, and as wide as its title.
    frmChangeName dialog;
    const std::vector<StationNaming::StationType> types = {{"Land-Base", "Land"}, {"Land-Mobile", "Land"}};
    dialog.Setup(1, "Repeater 0", "Land", {}, types);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_GE(dialog.height(), dialog.sizeHint().height());
    EXPECT_GE(dialog.width(), Utilities::FitTitleWidth(&dialog));
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) {
            EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->metaObject()->className();
        }
}

// In a large font the name box shows the whole name it opens with.
TEST_F(NewSystemInputTest, ChangeStationNameShowsTheWholeName)
{
    frmChangeName dialog;
    Utilities::SetFontRecursive(&dialog, QFont(QStringLiteral("Arial"), 14), true);
    const QString name = QStringLiteral("Lighthouse Repeater on the Northern Breakwater");
    dialog.Setup(1, name, "Land", {}, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* box = dialog.NameBox();
    box->setCursorPosition(name.size());
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(name));
    EXPECT_TRUE(dialog.rect().contains(box->geometry()));
}
