// The stations palette window on the demo data: its buttons, the colours a click gives, the link
// hints, dragging refused on a read-only certification, and the close box that only hides it.
#include "../PaletteFixture.h"
#include "certification/ui/frmIcon.h"
#include "ScreenColours.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Utilities;

namespace {

class FrmIconTest : public PaletteTest
{
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        palette.SetToaSqlKey("ToaID = 1");
        palette.SetConnection(data.get());
        palette.Setup();
    }
    int IndexOf(const QString& kind)
    {
        for (int i = 0; i < palette.ButtonCount(); ++i)
            if (palette.Button(i)->text().replace('\n', ' ') == kind)
                return i;
        return -1;
    }
    // Press, move with the button held, release: the start of a drag.
    static void DragButton(QToolButton* b)
    {
        QTest::mousePress(b, Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), b->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &move);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    qint32 ColorOf(const QString& kind) { return QColorToColor(palette.Button(IndexOf(kind))->palette().color(QPalette::Button)); }

    frmIcon palette;
};

} // namespace

TEST_F(FrmIconTest, ShowsOneButtonPerKindWithItsPicture)
{
    ASSERT_EQ(palette.ButtonCount(), 11);
    EXPECT_EQ(palette.Button(0)->text(), "Fixed");
    EXPECT_EQ(palette.Button(0)->toolTip(), "Fixed Station");
    EXPECT_FALSE(palette.Button(0)->icon().isNull());
    EXPECT_FALSE(palette.SidToPicture("Land Mobile-Grey").isNull());
    // An unknown type still gets a picture: Unknown.ico.
    EXPECT_FALSE(palette.SidToPicture("No Such Type").isNull());
    EXPECT_FALSE(palette.SidToPicture("").isNull());
}

TEST_F(FrmIconTest, ClickColoursLinkableKindsAndPointingListsClasses)
{
    QTest::mouseClick(palette.Button(IndexOf("Radar")), Qt::LeftButton);
    EXPECT_EQ(ColorOf("Ship"), modKavloUtilities::IncompatibleColor());
    EXPECT_EQ(ColorOf("Target"), modKavloUtilities::CompatibleRxColor());

    palette.HoverButton(IndexOf("Aircraft")); // hints are off
    EXPECT_TRUE(palette.HintLines().isEmpty());
    palette.VerboseBox()->setChecked(true);
    palette.HoverButton(IndexOf("Target"));
    ASSERT_EQ(palette.HintLines().size(), 2);
    EXPECT_TRUE(palette.HintLines()[0].startsWith("Radiolocation/LR - "));
    palette.HoverButton(IndexOf("Ship"));
    EXPECT_EQ(palette.HintTitle(), "Radar station to Ship station");
    EXPECT_EQ(palette.HintLines(), QStringList{"Linking from Radar to Ship not allowed"});
}

TEST_F(FrmIconTest, DraggingIsRefusedWhileDenied)
{
    QSignalSpy drags(&palette, &frmIcon::StationDrag);
    palette.SetDenyDragging(true);
    palette.show();
    DragButton(palette.Button(0));
    EXPECT_EQ(drags.count(), 0);
}

TEST_F(FrmIconTest, ADragReportsHalfTheButtonInTwipsAsItsGrabPoint)
{
    QSignalSpy drags(&palette, &frmIcon::StationDrag);
    palette.show();
    DragButton(palette.Button(1));
    ASSERT_EQ(drags.count(), 1);
    // The 1100-twip buttons: 550 each way, whatever the buttons measure in whole pixels.
    EXPECT_EQ(drags[0], QList<QVariant>({1, 550, 550}));
}

TEST_F(FrmIconTest, FloatsOverItsWindowButNotOverTheMessagesItOpens)
{
    EXPECT_TRUE(palette.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FrmIconTest, CloseBoxOnlyHides)
{
    QSignalSpy hidden(&palette, &frmIcon::StationsPaletteHidden);
    palette.show();
    palette.close();
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_EQ(palette.ButtonCount(), 11);
}

// Each activation shows the colours the preferences hold at that moment, on the legend and on the
// buttons of the kind selected.
TEST_F(FrmIconTest, EachActivationTakesTheColoursThePreferencesHoldNow)
{
    palette.show();
    QTest::mouseClick(palette.Button(IndexOf("Radar")), Qt::LeftButton);
    const QString dataPath = modKavloUtilities::DataPath();
    QTemporaryDir settings;
    modKavloUtilities::SetDataPath(settings.path());
    {
        IniFile ini;
        ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
        ini.WriteString("CompatibleTxColor", QString::number(0x102030));
        ini.WriteString("CompatibleRxColor", QString::number(0x405060));
        ini.WriteString("CompatibleTxRxColor", QString::number(0x708090));
        ini.WriteString("IncompatibleColor", QString::number(0xA0B0C0));
    }
    // The preferences dialog has just loaded the new colours; the palette is not shown again.
    modKavloUtilities::LoadPreferences();
    modKavloUtilities::SetDataPath(dataPath);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&palette, &activate);
    const auto legend = [&](const QString& text) {
        for (QLabel* l : palette.findChildren<QLabel*>())
            if (l->text() == text)
                return QColorToColor(l->palette().color(QPalette::Window));
        return qint32(-1);
    };
    EXPECT_EQ(legend("Linkable Tx Station"), 0x102030);
    EXPECT_EQ(legend("Linkable Rx Station"), 0x405060);
    EXPECT_EQ(legend("Linkable Tx and Rx"), 0x708090);
    EXPECT_EQ(legend("Non-linkable Station"), 0xA0B0C0);
    EXPECT_EQ(ColorOf("Target"), 0x405060);
    EXPECT_EQ(ColorOf("Ship"), 0xA0B0C0);
    testsupport::LoadDefaultScreenColours();
}
