#include "certification/ui/frmModesGrid.h"

#include "dictionary/clsDD_Dsp.h"

frmModesGrid::frmModesGrid(QWidget* parent) : QDialog(parent) {}
frmModesGrid::~frmModesGrid() = default;

void frmModesGrid::SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
bool frmModesGrid::Ready() const { return false; }
void frmModesGrid::Setup() {}
void frmModesGrid::ShowLinkStatus() {}
bool frmModesGrid::eventFilter(QObject* watched, QEvent* event) { return QDialog::eventFilter(watched, event); }

bool frmModesGrid::ShowFor(const LinkEditorDialogs::Context&, const QString&, qint64)
{
    return false;
}
