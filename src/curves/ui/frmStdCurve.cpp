#include "curves/ui/frmStdCurve.h"

#include <QCloseEvent>

#include "curves/ui/StdCurveForm.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

frmStdCurve::frmStdCurve(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmStdCurve"));
    setModal(true);
    m_form = std::make_unique<StdCurveForm>(*this);
    // The user's screen font, in every control the form holds (the segment grid included).
    modKavloUtilities::ApplyScreenFont(this, true);
    Utilities::RestoreFormSize(this);
    modKavloUtilities::ApplyStateColors(this, true);
}

frmStdCurve::~frmStdCurve() = default;

clsDD_Dsp* frmStdCurve::DD_Dsp() const { return m_form->m_dd; }
void frmStdCurve::SetDD_Dsp(clsDD_Dsp* dd) { m_form->m_dd = dd; }
ConnectionPtr frmStdCurve::Connection() const { return m_form->m_conn; }
void frmStdCurve::SetConnection(const ConnectionPtr& connection) { m_form->m_conn = connection; }
const clsAccessRights* frmStdCurve::AccessRights() const { return m_form->m_rights; }
void frmStdCurve::SetAccessRights(const clsAccessRights* rights) { m_form->m_rights = rights; }
qint32 frmStdCurve::CurveID() const { return m_form->m_curveID; }
void frmStdCurve::SetCurveID(qint32 id) { m_form->m_curveID = id; }
bool frmStdCurve::ReadOnly() const { return m_form->m_readOnly; }
bool frmStdCurve::Canceled() const { return m_form->m_canceled; }

void frmStdCurve::Setup()
{
    m_form->Setup();
    // The dialog opens tall enough for the curve preview to show its plot.
    m_form->GrowForPreview();
    m_form->Arrange();
}

void frmStdCurve::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_form && m_form->m_dd)
        m_form->Arrange();
}

// Esc answers as Cancel (or Close) does.
void frmStdCurve::reject() { m_form->Cancel(); }

// The window has no close box; a close from outside is a Cancel.
void frmStdCurve::closeEvent(QCloseEvent* event)
{
    if (isVisible())
        m_form->Cancel();
    event->accept();
}
