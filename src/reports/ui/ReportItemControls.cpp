#include "reports/ui/ReportItemControls.h"

#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlAttachment.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "editors/ui/ctlGridEditorPickList.h"

ReportItemControls::ReportItemControls()
    : m_textBox(new qv7dcTextBox(&m_host)),
      m_memoBox(new ctlGenericMemoBox(&m_host)),
      m_pickList(new qv7dcPickList(&m_host)),
      m_dbPickList(new qv7dcGenericDBPickList(&m_host)),
      m_gridEditorPickList(new ctlGridEditorPickList(&m_host)),
      m_attachment(new ctlAttachment(&m_host)),
      m_stdUnits(new StdUnits2(&m_host)),
      m_emissionDesignator(new ctlEmissionDesignator(&m_host))
{
}

ReportItemControls::~ReportItemControls() = default;

QObject* ReportItemControls::Control(const QString& controlType)
{
    const QString t = controlType.trimmed().toUpper();
    if (t == u"MEMOBOX")
        return m_memoBox;
    if (t == u"PICKLIST")
        return m_pickList;
    if (t == u"FIXEDDBPICKLIST" || t == u"DBPICKLIST")
        return m_dbPickList;
    if (t == u"GRIDEDITORPICKLIST")
        return m_gridEditorPickList;
    if (t == u"ATTACHMENT")
        return m_attachment;
    if (t == u"STDUNITS2")
        return m_stdUnits;
    if (t == u"EMDES")
        return m_emissionDesignator;
    return m_textBox;
}
