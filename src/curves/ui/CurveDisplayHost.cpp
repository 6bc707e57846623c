/*
 * Holds one replaceable maker for the whole program, which Create consults on each call.
 */
#include "curves/ui/CurveDisplayHost.h"

#include "curves/ui/ctlCurveDisplay.h"

namespace {

CurveDisplayHost::Factory& Installed()
{
    // Built on first use, so Install may run even during static initialisation.
    static CurveDisplayHost::Factory factory;
    return factory;
}

}  // namespace

namespace CurveDisplayHost {

void Install(Factory factory) { Installed() = std::move(factory); }

std::unique_ptr<CurveDisplayView> Create(QWidget* parent)
{
    if (Installed())
        return Installed()(parent);
    return std::make_unique<ctlCurveDisplay>(parent);
}

}  // namespace CurveDisplayHost
