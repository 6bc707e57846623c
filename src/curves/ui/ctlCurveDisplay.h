#pragma once
// The read-only display of one spectral curve with any number of limit curves over it: scale box,
// zoom arrows, pan buttons, automatic scale, linear or logarithmic frequency axis, a cross-hair
// ruler, screen-only annotations and a clipboard copy. In print mode it draws black on white for
// the printouts, which take the picture through Image. The standard-curve window, the picture
// maker and the model window place it.
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>

#include "curves/CurvePlotRules.h"
#include "curves/OffsetLevelCurve.h"
#include "curves/ui/CurveDisplayHost.h"
#include "curves/ui/CurvePlotting.h"
#include "dictionary/DictionarySeams.h"
#include "platform/print/PrintDoc.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class PlotSurface;
class StdUnits2;
class CurveAnnotations;

class ctlCurveDisplay : public QWidget, public CurveDisplayView
{
    Q_OBJECT
public:
    explicit ctlCurveDisplay(QWidget* parent = nullptr);
    ~ctlCurveDisplay() override;

    // CurveDisplayView
    QWidget* Widget() override { return this; }
    void SetDD_Dsp(clsDD_Dsp* dd) override { m_dd = dd; }
    void SetCurve(const clsSpectralCurve* curve) override;
    const clsSpectralCurve* Curve() const override { return m_curve.get(); }
    void SetAssumeSymmetric(bool assume) override { m_assumeSymmetric = assume; }
    void DrawCurve() override;
    void StopRulerTracking() override;
    void SetDrawErrorHandler(CurvePlotting::DrawErrorHandler handler) override { m_drawErrorHandler = std::move(handler); }

    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    bool AssumeSymmetric() const { return m_assumeSymmetric; }
    std::shared_ptr<clsSpectralCurve> CplCurve() const;
    void SetCplCurve(std::shared_ptr<clsSpectralCurve> curve);
    const CurveList& CplCurves() const { return m_cplCurves; }
    void SetCplCurves(const CurveList* curves);
    bool ShowRuler() const { return m_showRuler; }
    void SetShowRuler(bool show) { m_showRuler = show; }
    // The scale box's text colours (the display has no other item).
    uint UnmodifiedColor() const;
    void SetUnmodifiedColor(uint colour);
    uint ModifiedValidColor() const;
    void SetModifiedValidColor(uint colour);
    uint InvalidColor() const;
    void SetInvalidColor(uint colour);
    bool PrintMode() const { return m_printMode; }
    void SetPrintMode(bool print) { m_printMode = print; }
    // What the drawing put on the plot (no child controls).
    // The curves as drawn; with a scale above 1 at that many times the screen's resolution.
    QImage Image(double scale = 1.0) const;

    // Read by the tests and the benchmark.
    CurvePlot::HorizontalMap HorizontalMapping() const { return m_hmap; }
    CurvePlot::VerticalMap VerticalMapping() const { return m_vmap; }
    CurvePlot::Axes PlotAxes() const { return m_axes; }
    double LeftOffset() const { return m_leftOffset; }
    QMenu* CurveMenu() const { return m_mnuCurve; }
    CurveAnnotations* Annotations() const { return m_annotations; }
    void PlotMouseMove(QPointF twips);
    QString RulerXText() const;
    QString RulerYText() const;
    void CopyDrawingToClipboard();

    PlotSurface* picCurves = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdAutoScale = nullptr;
    QCheckBox* chkLogScale = nullptr;
    QScrollBar* scrScale = nullptr;
    StdUnits2* sutScale = nullptr;
    StdUnits2* sutFreqConverter = nullptr;
    QLabel* lblScale = nullptr;
    QLabel* lblRulerX = nullptr;
    QLabel* lblRulerY = nullptr;
    QWidget* linVertRuler = nullptr;
    QWidget* linHorzRuler = nullptr;
    QLabel* lblHorzAxis = nullptr;
    QLabel* lblVertAxis = nullptr;

    // The least size at which the scale row, the navigation buttons and an axis beside its
    // title all show.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CurvePlotting::DrawErrorHandler m_drawErrorHandler;
    CurvePlot::RangeInput RangeInputNow() const;
    void AutoScale();
    bool AnyPointInView() const;
    void RedrawWithAutoScale();
    void ScrollScaleChanged(int value);
    void PanClick(bool right);
    void LayoutControls();
    void ConfigureScale(const QString& scaleName);
    void DrawLayout(clsSpectralCurve& copy, bool oneSided, bool log);
    print::FontSpec PlotFont(bool bold = false) const;
    QString InfoText(const QString& field) const;
    double InfoNumber(const QString& field, double fallback) const;
    bool InfoFlag(const QString& field) const;

    clsDD_Dsp* m_dd = nullptr;
    std::unique_ptr<clsSpectralCurve> m_curve;
    CurveList m_cplCurves;
    bool m_assumeSymmetric = true;
    bool m_showRuler = true;
    bool m_printMode = false;
    RecordsetPtr m_curveInfo;
    double m_leftOffset = 0;
    CurvePlot::Axes m_axes;
    CurvePlot::HorizontalMap m_hmap;
    CurvePlot::VerticalMap m_vmap;
    bool m_rulerTracking = false;
    bool m_scaleBusy = false;
    QString m_scaleName;  // null until the first drawing configures the scale
    CurveAnnotations* m_annotations = nullptr;
    QMenu* m_mnuCurve = nullptr;
};
