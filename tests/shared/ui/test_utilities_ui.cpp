// Window helpers: fonts on widgets, window sizes kept between runs, caption widths, colours,
// the screen font and the editable state of text controls, and the clipboard class.
#include "KeptSizeOpenings.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/clsClipboard.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace Utilities;

namespace {

class UiSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { modKavloUtilities::SetDataPath(dir.path()); }
    void TearDown() override { modKavloUtilities::SetDataPath(QString()); }
    // Values with a leading blank (as window sizes are written) do not read back as written.
    void write(const QString& section, const QString& key, const QString& value)
    {
        IniFile ini;
        ini.SectionName(section);
        ini.WriteString(key, value);
    }
    QTemporaryDir dir;
};

TEST(Colors, SettingsValuesAndQtColours)
{
    EXPECT_EQ(ColorToQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(12648447), QColor(255, 255, 192));
    EXPECT_EQ(QColorToColor(QColor(0, 0, 255)), 16711680);
    EXPECT_EQ(ColorToQColor(qint32(0x80000005u)), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(ColorToQColor(qint32(0x80000008u)), QGuiApplication::palette().color(QPalette::Text));
}

TEST(Fonts, SpecAndQFontAgree)
{
    const FontSpec spec{QStringLiteral("Courier New"), 0, 8.25, 700, true, true, false, true};
    const QFont font = SpecToQFont(spec);
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(QFontToSpec(font), spec);
    EXPECT_EQ(CopyFont(font), font);
}

TEST(Fonts, SetFontRecursiveReachesNestedControls)
{
    QDialog form;
    auto* frame = new QFrame(&form);
    auto* inner = new QLabel(QStringLiteral("x"), frame);
    auto* direct = new QPushButton(QStringLiteral("y"), &form);
    QFont f(QStringLiteral("Serif"));
    f.setPointSizeF(13);
    SetFontRecursive(&form, f, false);
    EXPECT_EQ(direct->font().pointSizeF(), 13);
    EXPECT_EQ(frame->font().pointSizeF(), 13);
    f.setPointSizeF(15);
    SetFontRecursive(&form, f, true);
    EXPECT_EQ(inner->font().pointSizeF(), 15);
}

TEST_F(UiSettingsTest, ScreenFontGoesOnTheWindow)
{
    write(QStringLiteral("GeneralScreen"), QStringLiteral("ScreenFont"),
          QStringLiteral("Name:<Courier New>,CharSet:0,Size:11,Weight:400,Bold:True,Italic:False,StrikeThrough:False,Underline:False"));
    modKavloUtilities::LoadPreferences();
    QDialog form;
    auto* edit = new QLineEdit(new QFrame(&form));
    modKavloUtilities::ApplyScreenFont(&form, true);
    EXPECT_EQ(edit->font().family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(edit->font().pointSizeF(), 11);
    EXPECT_TRUE(edit->font().bold());
}

TEST_F(UiSettingsTest, FormSizesRoundTripAndAreClamped)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int screenHeightTwips = PixelsToTwips(screen.height());
    const int screenWidthTwips = PixelsToTwips(screen.width());
    struct Case { QString height; QString width; int expectHeightTwips; int expectWidthTwips; };
    const Case cases[] = {
        {QStringLiteral(" 6015"), QStringLiteral(" 4500"), 6015, 4500},
        {QString::number(screenHeightTwips + 5000), QStringLiteral("-20"), screenHeightTwips, -1},
        {QStringLiteral("abc"), QString(), -1, -1},  // not a number / empty: the size stays
        // Too small to use (what a window shown at 1 x 1 pixel left behind): the size stays.
        {QStringLiteral(" 15"), QStringLiteral(" 15"), -1, -1},
    };
    for (const Case& c : cases) {
        QDialog form;
        form.setObjectName(QStringLiteral("frmPreferences"));
        form.resize(300, 200);
        write(QStringLiteral("FormSizes"), QStringLiteral("frmPreferencesHeight"), c.height);
        write(QStringLiteral("FormSizes"), QStringLiteral("frmPreferencesWidth"), c.width);
        RestoreFormSize(&form);
        // A kept size is the outer one; a dimension left as it was keeps its inside.
        const QSize outer = form.frameGeometry().size();
        const int h = c.expectHeightTwips < 0 ? 200 : TwipsToPixels(c.expectHeightTwips);
        const int w = c.expectWidthTwips < 0 ? 300 : TwipsToPixels(c.expectWidthTwips);
        EXPECT_NEAR(c.expectHeightTwips < 0 ? form.height() : outer.height(), h, 1) << c.height.toStdString();
        EXPECT_NEAR(c.expectWidthTwips < 0 ? form.width() : outer.width(), w, 1) << c.width.toStdString();
    }
    {
        // A window's own minimum counts: a stored size below it is ignored, one above it is taken.
        QDialog form;
        form.setObjectName(QStringLiteral("frmPreferences"));
        form.setMinimumSize(400, 250);
        form.resize(500, 300);
        write(QStringLiteral("FormSizes"), QStringLiteral("frmPreferencesHeight"), QString::number(PixelsToTwips(200)));
        write(QStringLiteral("FormSizes"), QStringLiteral("frmPreferencesWidth"), QString::number(PixelsToTwips(450)));
        RestoreFormSize(&form);
        EXPECT_EQ(form.height(), 300);
        EXPECT_NEAR(form.frameGeometry().width(), 450, 1);
    }
    {
        // A window without a name keeps no size: it would share its keys with every other one.
        QDialog unnamed;
        unnamed.resize(20, 20);
        SaveFormSize(&unnamed);
        IniFile ini;
        ini.SectionName(QStringLiteral("FormSizes"));
        EXPECT_TRUE(ini.ReadString(QStringLiteral("Height"), QString()).isEmpty());
        write(QStringLiteral("FormSizes"), QStringLiteral("Height"), QStringLiteral(" 15"));
        unnamed.resize(300, 200);
        RestoreFormSize(&unnamed);
        EXPECT_EQ(unnamed.size(), QSize(300, 200));
    }
    QDialog form;
    form.setObjectName(QStringLiteral("frmPreferences"));
    form.resize(TwipsToPixels(6015), TwipsToPixels(4500));
    SaveFormSize(&form);
    IniFile ini;
    ini.SectionName(QStringLiteral("FormSizes"));
    EXPECT_TRUE(ini.ReadString(QStringLiteral("frmPreferencesHeight"), QString()).toInt() > 0);
    QDialog again;
    again.setObjectName(QStringLiteral("frmPreferences"));
    RestoreFormSize(&again);
    EXPECT_EQ(again.size(), form.size());
    (void)screenWidthTwips;
}

TEST_F(UiSettingsTest, AWindowLeftAsLargeAsTheScreenComesBackAtThatSize)
{
    // Grown to the screen's full free height and width, or to most of it: each comes back as it
    // was left, not shorter.
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const QSize outer : {free, free - QSize(40, 10)}) {
        QDialog form;
        form.setObjectName(QStringLiteral("frmModel"));
        form.resize(outer - SizeFrame(&form));
        SaveFormSize(&form);
        QDialog again;
        again.setObjectName(QStringLiteral("frmModel"));
        again.resize(300, 200);
        RestoreFormSize(&again);
        EXPECT_EQ(again.size() + SizeFrame(&again), outer) << outer.width() << "x" << outer.height();
        EXPECT_TRUE(SizeRestored(&again));
    }
}

TEST_F(UiSettingsTest, AWindowKeptTallerThanTheScreenLeavesRoomForAFrameNotKnownYet)
{
    // Where the window manager will draw a title bar that no shown window has told yet, a kept
    // height beyond the screen comes back 400 twips short of the free height, so the window's
    // bottom row of buttons stays on the screen; a width is only kept within the screen.
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    SetUnshownWindowFrame(QSize(0, 0));
    write(QStringLiteral("FormSizes"), QStringLiteral("frmPreferencesHeight"), QStringLiteral(" 99999"));
    write(QStringLiteral("FormSizes"), QStringLiteral("frmPreferencesWidth"), QStringLiteral(" 99999"));
    QDialog form;
    form.setObjectName(QStringLiteral("frmPreferences"));
    form.resize(300, 200);
    RestoreFormSize(&form);
    SetUnshownWindowFrame(std::nullopt);
    EXPECT_EQ(form.height() + SizeFrame(&form).height(), free.height() - TwipsToPixels(400));
    EXPECT_EQ(form.width() + SizeFrame(&form).width(), free.width());
}

TEST_F(UiSettingsTest, AWindowOpenedAgainHasTheSameInsideWhateverFrameItsKindShows)
{
    const QList<QSize> sizes = testsupport::SizesOverOpenings([](QDialog& d) { RestoreFormSize(&d); },
                                                              [](QDialog& d) { SaveFormSize(&d); });
    EXPECT_EQ(sizes[1], sizes[0]);
    EXPECT_EQ(sizes[2], sizes[0]);
}

TEST(Widgets, CaptionWidthsFocusAndEditableState)
{
    QDialog form;
    auto* button = new QPushButton(QStringLiteral("&Restore Map Defaults"), &form);
    auto* check = new QCheckBox(QStringLiteral("Compact"), &form);
    auto* edit = new QLineEdit(&form);
    edit->resize(100, 20);
    const int textTwips = PixelsToTwips(QFontMetrics(form.font()).horizontalAdvance(button->text()));
    EXPECT_EQ(AutoSizeWidth(button, &form), textTwips + 200);
    EXPECT_EQ(AutoSizeWidth(check, &form),
              PixelsToTwips(QFontMetrics(form.font()).horizontalAdvance(check->text())) + 400);
    EXPECT_EQ(AutoSizeWidth(edit, &form), PixelsToTwips(100));
    EXPECT_FALSE(TrySetFocus(edit)) << "not shown yet";
    form.setObjectName(QStringLiteral("frmSomething"));
    form.show();
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("FRMSOMETHING")));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmOther")));
    EXPECT_TRUE(TrySetFocus(edit));
    edit->setEnabled(false);
    EXPECT_FALSE(TrySetFocus(edit));

    QTextEdit memo;
    modKavloUtilities::SetControlEditable(&memo, false);
    EXPECT_FALSE(modKavloUtilities::IsControlEditable(&memo));
    EXPECT_EQ(memo.palette().color(QPalette::Base), ColorToQColor(qint32(0x8000000Fu)));
    modKavloUtilities::SetControlEditable(&memo, true);
    EXPECT_TRUE(modKavloUtilities::IsControlEditable(&memo));
    EXPECT_GT(VerticalScrollBarWidth(), 2 * EdgeWidth());
    EXPECT_EQ(ScrollBarWidth(), VerticalScrollBarWidth());
}

// A title too long for the screen is shortened by whole words from its middle, before a title bar
// cuts it anywhere: "Unapproved" must never come out as "...approved".
TEST(Widgets, ATitleTooLongForTheScreenLosesWholeWordsFromItsMiddle)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics m(bold);
    const QString title = QStringLiteral("Delete [Certification] - NAF Harbor Point - Harbor Approach Surveillance Radar - "
                                         "Stage 2 - Unapproved - 10/20/2025");
    const QStringList words = title.split(' ');
    EXPECT_EQ(ElideTitleAtWords(title, m, m.horizontalAdvance(title)), title);
    for (const int room : {m.horizontalAdvance(title) - 1, m.horizontalAdvance(title) / 2, m.horizontalAdvance(title) / 4}) {
        SCOPED_TRACE(room);
        const QString shown = ElideTitleAtWords(title, m, room);
        EXPECT_LE(m.horizontalAdvance(shown), room);
        const QStringList parts = shown.split(QStringLiteral(" ... "));
        ASSERT_EQ(parts.size(), 2) << shown.toStdString();
        EXPECT_TRUE(title.startsWith(parts[0] + ' ')) << shown.toStdString();
        EXPECT_TRUE(title.endsWith(' ' + parts[1])) << shown.toStdString();
        EXPECT_FALSE(parts[0].isEmpty());
    }
    // A room for less than one word and the gap ends the first word with an ellipsis.
    const QString tiny = ElideTitleAtWords(title, m, m.horizontalAdvance(QStringLiteral("Dele")));
    EXPECT_LE(m.horizontalAdvance(tiny), m.horizontalAdvance(QStringLiteral("Dele")));

    // A window keeps room for its title; one longer than the screen gets the shortened title.
    QDialog form;
    form.setWindowTitle(title);
    const int needed = FitTitleWidth(&form);
    EXPECT_GE(form.minimumWidth(), needed);
    QDialog wide;
    wide.setWindowTitle(title + QString(" and more").repeated(40));
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    EXPECT_LE(FitTitleWidth(&wide), screen);
    EXPECT_TRUE(wide.windowTitle().startsWith(QStringLiteral("Delete [Certification] - ")));
    EXPECT_TRUE(wide.windowTitle().contains(QStringLiteral(" ... "))) << wide.windowTitle().toStdString();
    EXPECT_TRUE(wide.windowTitle().endsWith(QStringLiteral(" and more")));
}

TEST(Clipboard, RegisteredFormatsRoundTrip)
{
    clsClipboard clip;
    const qint16 node = clip.RegisterClipboardFormat(QStringLiteral("KavloTreeView_Node"));
    EXPECT_LT(node, 0) << "registered identifiers are high, handed out as signed numbers";
    EXPECT_EQ(clip.RegisterClipboardFormat(QStringLiteral("KavloTreeView_Node")), node);
    const qint16 gml = clip.RegisterClipboardFormat(QStringLiteral("KavloGeometryGml"));
    EXPECT_NE(gml, node);
    clip.Clear();
    EXPECT_NE(clip.SetText(QStringLiteral("a|b|c"), node), 0);
    EXPECT_NE(clip.SetText(QStringLiteral("plain"), 1), 0);
    EXPECT_TRUE(clip.GetFormat(node));
    EXPECT_FALSE(clip.GetFormat(gml));
    EXPECT_EQ(clip.GetText(node), QStringLiteral("a|b|c"));
    EXPECT_EQ(clip.GetText(1), QStringLiteral("plain"));
    EXPECT_EQ(clip.GetText(gml), QString());
    EXPECT_EQ(clip.SetText(QString(), gml), 0);
    clip.Clear();
    EXPECT_FALSE(clip.GetFormat(node));
}

}  // namespace
