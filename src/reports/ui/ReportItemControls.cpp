#include "reports/ui/ReportItemControls.h"

#include "controls/ui/PickListFormatter.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/StdUnits2Formatter.h"
#include "controls/ui/TextBoxFormatter.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "editors/ui/ctlGridEditorPickList.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The control kind a dictionary control type word stands for; a text box for any other word.
QString ReportControlKind(const QString& controlType)
{
    const QString t = controlType.trimmed().toUpper();
    if (t == u"FIXEDDBPICKLIST")
        return QStringLiteral("DBPICKLIST");
    for (const char* kind : {"MEMOBOX", "PICKLIST", "DBPICKLIST", "GRIDEDITORPICKLIST", "ATTACHMENT", "STDUNITS2", "EMDES"})
        if (t == QLatin1String(kind))
            return t;
    return QStringLiteral("EDITBOX");
}

} // namespace

ReportItemControls::ReportItemControls()
{
    for (const char* kind : {"EDITBOX", "MEMOBOX", "PICKLIST", "DBPICKLIST", "GRIDEDITORPICKLIST", "ATTACHMENT",
                             "STDUNITS2", "EMDES"})
        m_controls.insert(QLatin1String(kind), NewControl(QLatin1String(kind)));
}

ReportItemControls::~ReportItemControls() = default;

QObject* ReportItemControls::NewControl(const QString& kind)
{
    if (kind == u"MEMOBOX")
        return new ctlGenericMemoBox(&m_host);
    if (kind == u"PICKLIST")
        return new qv7dcPickList(&m_host);
    if (kind == u"DBPICKLIST")
        return new qv7dcGenericDBPickList(&m_host);
    if (kind == u"GRIDEDITORPICKLIST")
        return new ctlGridEditorPickList(&m_host);
    if (kind == u"ATTACHMENT")
        return new ctlAttachment(&m_host);
    if (kind == u"STDUNITS2")
        return new StdUnits2(&m_host);
    if (kind == u"EMDES")
        return new ctlEmissionDesignator(&m_host);
    return new qv7dcTextBox(&m_host);
}

QObject* ReportItemControls::Control(const QString& controlType)
{
    return m_controls.value(ReportControlKind(controlType));
}

QObject* ReportItemControls::FieldControl(const QString& fieldKey, const QString& controlType)
{
    const QString kind = ReportControlKind(controlType);
    QObject*& control = m_fieldControls[kind + QLatin1Char(':') + fieldKey];
    if (control)
        return control;
    if (kind == u"STDUNITS2") {
        // Writes values as the units control shows them, without laying out a window per value.
        const auto* shown = static_cast<StdUnits2*>(m_controls.value(kind));
        control = new StdUnits2Formatter(&m_host, shown->ValueBox()->font(), shown->UnitsLabel()->font(), shown->width());
    } else if (kind == u"EDITBOX" || kind == u"MEMOBOX") {
        // Keeps each value's text as the text box (and the memo box, one of its kind) would,
        // without a line edit per value.
        control = new TextBoxFormatter(&m_host);
    } else if (kind == u"PICKLIST") {
        // Shows each value as the pick list would, without a combo box per value.
        control = new PickListFormatter(&m_host);
    } else {
        control = NewControl(kind);
    }
    return control;
}
