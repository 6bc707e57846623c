#include "curves/ui/CurveDisplayHost.h"

#include <QLabel>
#include <QVBoxLayout>

#include "curves/OffsetLevelCurve.h"

namespace {

CurveDisplayHost::Factory& Installed()
{
    static CurveDisplayHost::Factory factory;
    return factory;
}

// Computes nothing itself: shows what it was given in words.
class CurveDisplayStandIn : public CurveDisplayView {
public:
    explicit CurveDisplayStandIn(QWidget* parent) : m_label(new QLabel(parent))
    {
        m_label->setObjectName(QStringLiteral("ctlCurveDisplay"));
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setFrameShape(QFrame::StyledPanel);
        DrawCurve();
    }
    QWidget* Widget() override { return m_label; }
    void SetDD_Dsp(clsDD_Dsp*) override {}
    void SetCurve(const clsSpectralCurve* curve) override
    {
        m_curve = curve ? std::make_unique<clsSpectralCurve>(curve->CopyCurve()) : nullptr;
    }
    const clsSpectralCurve* Curve() const override { return m_curve.get(); }
    void SetAssumeSymmetric(bool) override {}
    void DrawCurve() override
    {
        QString text = CurveDisplayHost::NotInThisVersion();
        if (m_curve)
            text += QStringLiteral("\n\nThe curve has %1 points.").arg(m_curve->OffsetsCount());
        m_label->setText(text);
    }
    void StopRulerTracking() override {}

private:
    QLabel* m_label;
    std::unique_ptr<clsSpectralCurve> m_curve;
};

}  // namespace

namespace CurveDisplayHost {

void Install(Factory factory) { Installed() = std::move(factory); }

std::unique_ptr<CurveDisplayView> Create(QWidget* parent)
{
    if (Installed())
        return Installed()(parent);
    return std::make_unique<CurveDisplayStandIn>(parent);
}

QString NotInThisVersion() { return QStringLiteral("The curve display is not part of this version of KAVLO."); }

}  // namespace CurveDisplayHost
