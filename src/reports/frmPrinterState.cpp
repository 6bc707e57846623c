// The report form's state and the small services of the page subsystems the frame relies on.
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"

#include <cmath>

// Sets the report form's dictionary, emptying the form's caches whenever it changes so that no
// entry outlives it, and offers small text and rounding helpers. One recorder, shared by all forms
// in the process, receives page procedures while it is set.
frmPrinter::frmPrinter()
{
    m_hidden.SetDiscard(true);
}

frmPrinter::~frmPrinter() = default;

void frmPrinter::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_dd = dd;
    m_itemInfoByTable.clear();
    m_fieldFormats.clear();
    m_fieldFormatsAsNamed.clear();
    m_classifiedKeys.clear();
    if (m_dd)
        m_dd->GetCachedItemClassification(QString(), QString(), QString());
}

QString frmPrinter::JoinWithSlash(const QString& first, const QString& second)
{
    const QString id = first.trimmed();
    // An id longer than 6 characters gives an empty text, not a cut one; "AB" with " 12" gives "AB
    // /12".
    if (id.isEmpty() || id.size() > 6)
        return {};
    return id.leftJustified(6, u' ') + u'/' + LTrim(second);
}

double frmPrinter::RoundUp(double value)
{
    return std::ceil(value);
}

namespace {
frmPrinter::PageProcedureRecorder& Recorder()
{
    static frmPrinter::PageProcedureRecorder recorder;
    return recorder;
}
} // namespace

void frmPrinter::SetPageProcedureRecorder(PageProcedureRecorder recorder)
{
    Recorder() = std::move(recorder);
}

void frmPrinter::RecordPageProcedure(const QString& procedure, const QStringList& args)
{
    if (Recorder())
        Recorder()(*this, procedure, args);
}
