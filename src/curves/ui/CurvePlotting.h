#pragma once
// Drawing shared by the curve editor and the curve display: the dB axis with its ticks and labels,
// the offset ticks and labels of the linear and the logarithmic layout, the centre label, the
// rotated dB title, and one curve with its markers and lines.
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "curves/CurvePlotRules.h"
#include "platform/core/Variant.h"
#include "platform/print/PrintDoc.h"

class PlotSurface;
class QLabel;
class QWidget;
class clsSpectralCurve;

// Limit curves as the hosts hand them to the curve controls (shared, not copied).
using CurveList = std::vector<std::shared_ptr<clsSpectralCurve>>;

namespace CurvePlotting {

// Where an error while drawing is told. A drawing that fails is not passed over in silence: the
// host's handler shows it in its own words, or, with none, a message box says what went wrong.
using DrawErrorHandler = std::function<void(const QString& message)>;
void ReportDrawError(const DrawErrorHandler& handler, const std::exception& error);

constexpr double kTick = 75;
constexpr double kMarkerRadius = 60;

struct TextMeasures {
    double charW = 0, halfCharW = 0, halfTextH = 0;
};
TextMeasures Measure(const print::FontSpec& font, const QString& heightSample);

// Ticks every 10 dB and labels every 20 dB left of the vertical axis; whole numbers on the log
// layout.
void DrawLevelAxis(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::VerticalMap& v,
                   const print::FontSpec& font, const QColor& color, bool wholeNumbers);

// The label at offset 0 with its tick; returns its extent (0, 0 when offset 0 is off the axis).
struct Extent {
    double left = 0, right = 0;
};
Extent DrawCentre(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::HorizontalMap& h,
                  const QString& text, const print::FontSpec& font, const QColor& color);

using LabelText = std::function<QString(double offset)>;
// Linear layout: ticks at the multiples of step; labels where they fit.
void DrawLinearTicks(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::HorizontalMap& h, double step,
                     const LabelText& label, Extent centre, const print::FontSpec& font, const QColor& color);
// Log layout: a tick at every whole decade, on both sides when two-sided.
void DrawDecadeTicks(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::HorizontalMap& h,
                     const LabelText& label, Extent centre, const print::FontSpec& font, const QColor& color);
// The dB title, reading upwards, centred on the vertical axis.
void DrawLevelTitle(PlotSurface& s, const CurvePlot::Axes& axes, const QString& title, const print::FontSpec& font,
                    const QColor& color);

// The magenta ruler parts that follow the pointer over a plot, hidden until used.
QWidget* MakeRulerLine(QWidget* plot);
QLabel* MakeRulerLabel(QWidget* plot);

struct CurveStyle {
    QColor line, selected, clamp;
    int selectedIndex = -1;  // 0-based; -1 for every curve but the editor's record curve
    bool oneSided = false;
    bool peakAssumed = false;
    double linearShift = 0;  // added to offsets on the linear layout (Fk)
    double logShift = 0;     // added to offsets on the log layout
    double lowerDb = 0, upperDb = 0;  // levels outside are clamped
};
struct Mark {
    double x = 0, y = 0;
    Variant offset, value;
};
// Draws the curve; marks (when given) receive every point drawn with a line or selected circle.
void PlotCurve(PlotSurface& s, const clsSpectralCurve& curve, const CurvePlot::Axes& axes,
               const CurvePlot::HorizontalMap& h, const CurvePlot::VerticalMap& v, const CurveStyle& style,
               QList<Mark>* marks);

}  // namespace CurvePlotting
