/*
 * Holds the pane maker and the check editor opener for the whole program; setting one replaces the
 * one before.
 */
#include "tree/ui/CompliancePane.h"

namespace TreeCompliance {
namespace {

PaneMaker& Maker()
{
    static PaneMaker maker;
    return maker;
}

CheckEditorOpener& Opener()
{
    static CheckEditorOpener opener;
    return opener;
}

}  // namespace

void SetPaneMaker(PaneMaker maker)
{
    Maker() = std::move(maker);
}

CompliancePane* MakePane(QWidget* parent)
{
    // A maker that returns null also ends in the plain pane.
    if (Maker())
        if (CompliancePane* pane = Maker()(parent))
            return pane;
    return new CompliancePane(parent);
}

void SetCheckEditorOpener(CheckEditorOpener opener)
{
    Opener() = std::move(opener);
}

const CheckEditorOpener& CheckEditor()
{
    return Opener();
}

}  // namespace TreeCompliance
