#include "certification/ui/frmLinkSummary.h"

#include "dictionary/clsDD_Dsp.h"

frmLinkSummary::frmLinkSummary(QWidget* parent) : QDialog(parent) {}
frmLinkSummary::~frmLinkSummary() = default;

void frmLinkSummary::SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
bool frmLinkSummary::Ready() const { return false; }
void frmLinkSummary::Setup() {}

bool frmLinkSummary::ShowFor(const LinkEditorDialogs::Context&)
{
    return false;
}
