#pragma once
// Where the standard-curve dialog's "Show curve" panel draws: the members of the curve display
// that the preview uses. The curve display (ctlCurveDisplay) is made here unless another maker
// was installed.
#include <QWidget>
#include <functional>
#include <memory>

class clsDD_Dsp;
class clsSpectralCurve;

class CurveDisplayView {
public:
    virtual ~CurveDisplayView() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetDD_Dsp(clsDD_Dsp* dd) = 0;
    // The curve to show (copied), or nullptr for none.
    virtual void SetCurve(const clsSpectralCurve* curve) = 0;
    virtual const clsSpectralCurve* Curve() const = 0;
    virtual void SetAssumeSymmetric(bool assume) = 0;
    virtual void DrawCurve() = 0;
    virtual void StopRulerTracking() = 0;
    // Where an error while drawing is told: the host's own message (the display shows one of its
    // own while no host takes them).
    virtual void SetDrawErrorHandler(std::function<void(const QString& message)> handler) = 0;
};

namespace CurveDisplayHost {
using Factory = std::function<std::unique_ptr<CurveDisplayView>(QWidget* parent)>;
// Another maker of the display; an empty factory goes back to ctlCurveDisplay.
void Install(Factory factory);
std::unique_ptr<CurveDisplayView> Create(QWidget* parent);
}  // namespace CurveDisplayHost
