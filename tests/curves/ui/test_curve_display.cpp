// The curve display as its hosts use it: a demo curve drawn with a limit curve over it, read back
// from its picture, the print-mode picture the printouts take, the range controls and the ruler.
#include "../../editors/EditorFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "controls/ui/StdUnits2.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "platform/canvas/PlotSurface.h"
#include "tree/TreeCurves.h"

namespace {

class CurveDisplayTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        display = std::make_unique<ctlCurveDisplay>();
        display->resize(PlotSurface::ToPixels(8985), PlotSurface::ToPixels(4095));
        display->SetDD_Dsp(dd.get());
        curve = TreeCurves::LoadSpectralCurve(*dd, data, QStringLiteral("RFFundamentalCurve"),
                                              QStringLiteral("TxFundamentalCurveID = 1"));
        ASSERT_NE(curve, nullptr);
        curve->CurveConfigName = QStringLiteral("RFFundamentalCurve");
        curve->Factor = 1.0;
        curve->Constant = 0.0;
    }
    void TearDown() override
    {
        display.reset();
        EditorTest::TearDown();
    }
    static bool ColourNear(const QImage& image, double xTwips, double yTwips, const QColor& colour)
    {
        const int cx = PlotSurface::ToPixels(xTwips), cy = PlotSurface::ToPixels(yTwips);
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                if (image.valid(x, y) && QColor(image.pixel(x, y)) == colour)
                    return true;
        return false;
    }
    std::pair<double, double> At(double offset, double level) const
    {
        bool clamped = false;
        return {display->HorizontalMapping().X(offset, clamped), display->VerticalMapping().Y(level)};
    }

    std::unique_ptr<ctlCurveDisplay> display;
    std::unique_ptr<clsSpectralCurve> curve;
};

}  // namespace

TEST_F(CurveDisplayTest, PrintModeDrawsTheCurveAndItsLimitBlackOnWhite)
{
    auto limit = std::make_shared<clsSpectralCurve>();
    limit->Factor = 1.0;
    limit->Constant = 0.0;
    limit->SetOffsets(1, 0.0);
    limit->SetValues(1, -10.0);
    limit->SetOffsets(2, 20000000.0);
    limit->SetValues(2, -30.0);
    display->SetCurve(curve.get());
    display->SetCplCurve(limit);
    display->SetPrintMode(true);
    display->DrawCurve();
    const QImage image = display->Image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::white));
    const auto [x, y] = At(14000000, -20);
    EXPECT_TRUE(ColourNear(image, x, y, QColor(Qt::black)));
    const auto [mx, my] = At(-14000000, -20);
    EXPECT_TRUE(ColourNear(image, mx, my, QColor(Qt::black))) << "the curve is drawn mirrored";
    const auto [lx, ly] = At(20000000, -30);
    EXPECT_TRUE(ColourNear(image, lx, ly, QColor(0, 0, 255)));
    // The dB range follows the levels (-60 .. 0 and the limit's): the bottom is at or below -60.
    EXPECT_LE(std::min(display->VerticalMapping().lowerDb, display->VerticalMapping().upperDb), -60);
    // The host's curve is not changed by the drawing.
    EXPECT_EQ(curve->OffsetsCount(), 4);
}

TEST_F(CurveDisplayTest, RangeControlsAndRuler)
{
    display->show();
    display->SetCurve(curve.get());
    display->SetAssumeSymmetric(true);
    display->DrawCurve();
    const double span = display->sutScale->Value();
    EXPECT_GT(span, 0);
    // Zooming out multiplies the span by ten and keeps it as the user's.
    display->scrScale->setValue(9);
    EXPECT_DOUBLE_EQ(display->sutScale->Value(), span * 10);
    EXPECT_EQ(display->scrScale->value(), 10);
    QTest::mouseClick(display->cmdAutoScale, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(display->sutScale->Value(), span);
    const double left = display->LeftOffset();
    QTest::mouseClick(display->cmdRight, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(display->LeftOffset(), left + span / 5);

    const auto [x, y] = At(0, -40);
    display->PlotMouseMove(QPointF(x + 500, y));
    // The pointer stands on a whole twip: the level it reads is -40 to the ruler's two decimals.
    EXPECT_NEAR(display->RulerYText().toDouble(), -40, 0.0101) << display->RulerYText().toStdString();
    EXPECT_LE(display->RulerYText().section(u'.', 1).size(), 2);
    EXPECT_FALSE(display->RulerXText().isEmpty());
    display->StopRulerTracking();
    display->SetShowRuler(false);
    display->PlotMouseMove(QPointF(x + 500, y));
    EXPECT_TRUE(display->RulerYText().isEmpty());
}

// Whatever cannot be drawn, the screen's plot keeps its two axis lines and holds nothing else; the
// printouts' picture of no curve stays blank.
TEST_F(CurveDisplayTest, NothingToDrawLeavesTheBareAxes)
{
    display->show();
    const QColor fg = display->palette().color(QPalette::WindowText);
    clsSpectralCurve nameless;
    clsSpectralCurve unknown;
    unknown.CurveConfigName = QStringLiteral("NoSuchCurveConfiguration");
    const struct { const char* name; clsSpectralCurve* curve; } cases[] = {
        {"no curve", nullptr}, {"no configuration", &nameless}, {"unknown configuration", &unknown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        display->SetCurve(curve.get());
        display->DrawCurve();
        display->SetCurve(c.curve);
        display->DrawCurve();
        TakeMessages();
        const CurvePlot::Axes a = display->PlotAxes();
        const QImage image = display->Image();
        EXPECT_TRUE(ColourNear(image, (a.hx1 + a.hx2) / 2, a.hy, fg)) << "the frequency axis";
        EXPECT_TRUE(ColourNear(image, a.vx, (a.vy1 + a.vy2) / 2, fg)) << "the dB axis";
        EXPECT_FALSE(ColourNear(image, (a.hx1 + a.hx2) / 2, (a.vy1 + a.vy2) / 2, fg)) << "an empty plot";
        EXPECT_EQ(display->picCurves->ItemCount(), 2);
    }
    display->SetPrintMode(true);
    display->SetCurve(nullptr);
    display->DrawCurve();
    EXPECT_EQ(display->picCurves->ItemCount(), 0);
    display->SetPrintMode(false);
    // A single-value curve is a dashed level across the plot, without markers.
    clsSpectralCurve level;
    level.CurveConfigName = QStringLiteral("SpuriousEmissionCurve");
    level.SetValues(1, -50.0);
    level.SetOffsets(1, Null());
    display->SetCurve(&level);
    display->DrawCurve();
    EXPECT_GT(display->picCurves->ItemCount(), 0);
}

// At the printouts' picture size the labels along the offset axis of a wide curve stand apart:
// measured, not counted, widths keep "-360000" and "-180000" from running together.
TEST_F(CurveDisplayTest, OffsetLabelsStandApartAtThePictureSize)
{
    clsSpectralCurve wide;
    wide.CurveConfigName = QStringLiteral("RFSelectCurve");
    wide.Factor = 1.0;
    wide.Constant = 0.0;
    const double points[][2] = {{-450e6, -40}, {-100e6, -3}, {0, 0}, {100e6, -3}, {450e6, -40}};
    for (int i = 0; i < 5; ++i) {
        wide.SetOffsets(i + 1, points[i][0]);
        wide.SetValues(i + 1, points[i][1]);
    }
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "log" : "linear");
        ctlCurveDisplay picture;
        picture.resize(PlotSurface::ToPixels(4000), PlotSurface::ToPixels(3000));
        picture.SetDD_Dsp(dd.get());
        picture.SetCurve(&wide);
        picture.SetAssumeSymmetric(true);
        picture.chkLogScale->setChecked(log);
        picture.SetPrintMode(true);
        picture.DrawCurve();
        std::map<double, std::vector<PlotSurface::PlacedText>> lines;
        for (const PlotSurface::PlacedText& t : picture.picCurves->Texts())
            if (t.angle == 0)
                lines[t.y].push_back(t);
        int labels = 0;
        for (auto& [y, texts] : lines) {
            std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
            for (size_t i = 1; i < texts.size(); ++i) {
                ++labels;
                EXPECT_GT(texts[i].x, texts[i - 1].x + PlotSurface::TextWidth(texts[i - 1].font, texts[i - 1].text))
                    << texts[i - 1].text.toStdString() << " / " << texts[i].text.toStdString();
            }
        }
        EXPECT_GE(labels, 2);
    }
}

// The display's colours are those of its scale box.
TEST_F(CurveDisplayTest, ColoursAreTheScaleBoxs)
{
    display->SetUnmodifiedColor(0x112233);
    display->SetModifiedValidColor(0x445566);
    display->SetInvalidColor(0x778899);
    EXPECT_EQ(display->sutScale->UnmodifiedColor(), 0x112233u);
    EXPECT_EQ(display->sutScale->ModifiedValidColor(), 0x445566u);
    EXPECT_EQ(display->sutScale->InvalidColor(), 0x778899u);
    EXPECT_EQ(display->UnmodifiedColor(), 0x112233u);
    EXPECT_EQ(display->ModifiedValidColor(), 0x445566u);
    EXPECT_EQ(display->InvalidColor(), 0x778899u);
}
// A curve that cannot be drawn (a point without an offset among others) is told, not passed over:
// to the host's handler when it has one, else in a message box of the display's own.
TEST_F(CurveDisplayTest, AnErrorWhileDrawingReachesTheHost)
{
    display->show();
    curve->SetOffsets(2, Null());
    display->SetCurve(curve.get());
    display->DrawCurve();
    EXPECT_EQ(TakeMessages(), QStringList{"Invalid use of Null"});
    QStringList told;
    display->SetDrawErrorHandler([&told](const QString& message) { told << message; });
    display->DrawCurve();
    EXPECT_EQ(told, QStringList{"Invalid use of Null"});
    EXPECT_TRUE(TakeMessages().isEmpty());
}
