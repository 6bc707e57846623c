#include "controls/ui/ctlGenericDataItem.h"

#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/core/Variant.h"
#include "shared/ui/UtilitiesUi.h"

#include <cstring>

namespace
{
bool Has(const QObject* o, const char* name)
{
    return o && o->metaObject()->indexOfProperty(name) >= 0;
}

// Units kinds read as dates and times rather than plain numbers.
constexpr int ukDate = 13, ukTime = 14, ukDateTime = 15;
}

ctlGenericDataItem::ctlGenericDataItem(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_text = new qv7dcTextBox(this);
    m_text->setObjectName(QStringLiteral("txtTextBox"));
    m_pickList = new qv7dcPickList(this);
    m_pickList->setObjectName(QStringLiteral("pklPickList"));
    m_dbPickList = new qv7dcGenericDBPickList(this);
    m_dbPickList->setObjectName(QStringLiteral("dbpPickList"));
    m_units = new StdUnits2(this);
    m_units->setObjectName(QStringLiteral("stdUnits"));
    m_emDes = new ctlEmissionDesignator(this);
    m_emDes->setObjectName(QStringLiteral("ctlEmDes"));

    // Child events pass on under the item's own name.
    auto passText = [this](QWidget*, const QString& oldText, const QString& newText) {
        emit UserChangedValue(this, oldText, newText);
    };
    auto passKey = [this](int& keyCode, int& shift) { emit KeyDown(keyCode, shift); };
    for (DataItemControl* c : std::initializer_list<DataItemControl*>{m_text, m_pickList, m_dbPickList, m_emDes}) {
        connect(c, &DataItemControl::UserChangedValue, this, passText);
        connect(c, &DataItemControl::KeyDown, this, passKey);
    }
    connect(m_dbPickList, &qv7dcGenericDBPickList::TextBoxClick, this, &ctlGenericDataItem::TextBoxClick);
    connect(m_units, &StdUnits2::UserChangedValue, this, [this](double& newValue, double&) {
        emit UserChangedValue(this, ReadControlValue(m_units->Value()), newValue);
    });
    connect(m_units, &StdUnits2::UserChangedUnits, this, [this](int& units) { emit UserChangedUnits(units); });
    connect(m_units, &StdUnits2::KeyDown, this, passKey);

    setControlType(QStringLiteral("EDITBOX"));
    SetAll("LabelVisible", false);
    SetAll("ClassificationVisible", false, true);
    m_blank = m_units->BlankValue();
    m_undefined = m_units->Undefined();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pickList, m_dbPickList, m_emDes, m_units})
        w->setEnabled(false);
    m_maxRows = 1;
    Layout();
}

ctlGenericDataItem::~ctlGenericDataItem() = default;

QList<QWidget*> ctlGenericDataItem::Children() const
{
    return {m_text, m_pickList, m_dbPickList, m_units, m_emDes};
}

QWidget* ctlGenericDataItem::CurrentControl() const
{
    for (QWidget* w : Children())
        if (w->objectName() == m_current)
            return w;
    return nullptr;
}

void ctlGenericDataItem::setControlType(const QString& NewType)
{
    m_controlType = NewType.toUpper();
    QWidget* previous = CurrentControl();
    QWidget* chosen = nullptr;
    const QString& t = m_controlType;
    if (t == QLatin1String("EDITBOX") || t == QLatin1String("MEMOBOX"))
        chosen = m_text;
    else if (t == QLatin1String("PICKLIST"))
        chosen = m_pickList;
    else if (t == QLatin1String("FIXEDDBPICKLIST") || t == QLatin1String("DBPICKLIST"))
        chosen = m_dbPickList;
    else if (t == QLatin1String("STDUNITS2"))
        chosen = m_units;
    else if (t == QLatin1String("EMDES"))
        chosen = m_emDes;
    else {
        chosen = m_text;
        m_controlType = QStringLiteral("EDITBOX");
    }
    chosen->setVisible(true);
    chosen->setEnabled(true);
    for (QWidget* w : Children())
        if (w != chosen)
            w->setEnabled(false);
    m_current = chosen->objectName();
    chosen->setVisible(true);
    chosen->setEnabled(isEnabled());
    chosen->setFocusPolicy(isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
    if (previous && previous != chosen) {
        previous->setVisible(false);
        previous->setEnabled(false);
        previous->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* w : Children())
        if (w != chosen)
            w->setVisible(false);
    Layout();
}

void ctlGenericDataItem::Layout()
{
    QWidget* current = CurrentControl();
    if (!current)
        return;
    const QFont f = parentWidget() ? parentWidget()->font() : font();
    for (QWidget* w : Children())
        w->setFont(f);
    current->setGeometry(0, 0, width(), current->height());
}

void ctlGenericDataItem::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

void ctlGenericDataItem::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    Utilities::TrySetFocus(CurrentControl());
}

void ctlGenericDataItem::SetAll(const char* name, const QVariant& value, bool exceptUnits)
{
    for (QWidget* w : Children()) {
        if (exceptUnits && w == m_units)
            continue;
        if (Has(w, name))
            w->setProperty(name, value);
    }
}

clsDD_Dsp* ctlGenericDataItem::DD_Dsp() const { return m_dbPickList->DD_Dsp(); }
void ctlGenericDataItem::setDD_Dsp(clsDD_Dsp* NewDD) { m_dbPickList->setDD_Dsp(NewDD); }
ConnectionPtr ctlGenericDataItem::DbConnection() const { return m_dbPickList->DbConnection(); }
void ctlGenericDataItem::setDbConnection(const ConnectionPtr& c) { m_dbPickList->setDbConnection(c); }

QString ctlGenericDataItem::Label() const { return m_text->Label(); }
bool ctlGenericDataItem::LabelVisible() const { return m_text->LabelVisible(); }
bool ctlGenericDataItem::DottedLabel() const { return m_text->DottedLabel(); }
bool ctlGenericDataItem::AllowBlank() const { return m_text->AllowBlank(); }
bool ctlGenericDataItem::AllowZero() const { return m_text->AllowZero(); }
QString ctlGenericDataItem::AllowedChars() const { return m_text->AllowedChars(); }
bool ctlGenericDataItem::BoundsCheck() const { return m_text->BoundsCheck(); }
double ctlGenericDataItem::BoundsMin() const { return m_text->BoundsMin(); }
double ctlGenericDataItem::BoundsMax() const { return m_text->BoundsMax(); }
uint ctlGenericDataItem::UnmodifiedColor() const { return m_text->UnmodifiedColor(); }
uint ctlGenericDataItem::ModifiedValidColor() const { return m_text->ModifiedValidColor(); }
uint ctlGenericDataItem::InvalidColor() const { return m_text->InvalidColor(); }

bool ctlGenericDataItem::ClassificationVisible() const
{
    QWidget* c = IsUnits() ? m_text : CurrentControl();
    return c ? c->property("ClassificationVisible").toBool() : false;
}

QString ctlGenericDataItem::Classification() const
{
    if (IsUnits() || !CurrentControl())
        return QString();
    return CurrentControl()->property("Classification").toString();
}

void ctlGenericDataItem::setClassification(const QString& v)
{
    if (!IsUnits() && CurrentControl())
        CurrentControl()->setProperty("Classification", v);
}

QString ctlGenericDataItem::Text() const
{
    QWidget* c = CurrentControl();
    return c ? c->property("Text").toString() : QString();
}

void ctlGenericDataItem::setText(const QString& v)
{
    if (QWidget* c = CurrentControl())
        c->setProperty("Text", v);
}

QVariant ctlGenericDataItem::ReadControlValue(const QVariant& v) const
{
    if (IsEmpty(v) || IsNull(v))
        return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::memcmp(&d, &m_blank, sizeof d) == 0 || d == m_undefined)
            return QString();
    }
    return v;
}

QVariant ctlGenericDataItem::Normalised(const QVariant& v) const
{
    if (IsEmpty(v) || IsNull(v))
        return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::memcmp(&d, &m_blank, sizeof d) == 0 || d == m_undefined)
            return QString();
    }
    return v;
}

QVariant ctlGenericDataItem::Value() const
{
    if (IsUnits())
        return ReadControlValue(m_units->Value());
    if (m_current == m_dbPickList->objectName())
        return ReadControlValue(m_dbPickList->Value());
    if (auto* c = qobject_cast<DataItemControl*>(CurrentControl()))
        return ReadControlValue(c->Value());
    return QString();
}

void ctlGenericDataItem::setValue(const QVariant& value)
{
    QVariant v = Normalised(value);
    if (IsUnits()) {
        if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty()) {
            m_units->SetValue(m_blank);
            return;
        }
        const int kind = m_units->Kind();
        if (kind == ukDate || kind == ukDateTime || kind == ukTime)
            m_units->SetValue(CDbl(v));
        else
            m_units->SetValue(Val(CStr(v)));
        return;
    }
    if (auto* c = qobject_cast<DataItemControl*>(CurrentControl()))
        c->setValue(v);
}

bool ctlGenericDataItem::SetControlValue(QObject* control, const QVariant& value)
{
    QVariant v = Normalised(value);
    if (auto* u = qobject_cast<StdUnits2*>(control)) {
        u->SetValue(v.toString().isEmpty() ? m_blank : Val(CStr(v)));
        return true;
    }
    if (auto* c = qobject_cast<DataItemControl*>(control))
        c->setValue(v);
    else if (control)
        control->setProperty("Value", v);
    return true;
}

bool ctlGenericDataItem::Enabled() const
{
    QWidget* c = CurrentControl();
    return (c ? c : m_text)->isEnabled();
}

void ctlGenericDataItem::setItemEnabled(bool v)
{
    setEnabled(v);
    for (QWidget* w : Children())
        w->setEnabled(v);
}

bool ctlGenericDataItem::UserChanged() const
{
    QWidget* c = CurrentControl();
    return c ? c->property("UserChanged").toBool() : false;
}

short ctlGenericDataItem::MaxLen() const
{
    return IsUnits() || !CurrentControl() ? 0 : short(CurrentControl()->property("MaxLen").toInt());
}

short ctlGenericDataItem::MinLen() const
{
    return IsUnits() || !CurrentControl() ? 0 : short(CurrentControl()->property("MinLen").toInt());
}

QString ctlGenericDataItem::Version() const
{
    if (m_current == m_dbPickList->objectName())
        return m_dbPickList->Version();
    QWidget* c = CurrentControl();
    return c ? c->property("Version").toString() : QString();
}

bool ctlGenericDataItem::IsValid() const
{
    QString ignored;
    if (auto* c = qobject_cast<DataItemControl*>(CurrentControl()))
        return c->IsValid(ignored);
    return true;
}

void ctlGenericDataItem::SimulateLostFocus()
{
    if (IsUnits())
        m_units->SimulateLostFocus();
    else if (auto* c = qobject_cast<DataItemControl*>(CurrentControl()))
        c->SimulateLostFocus();
}

int ctlGenericDataItem::Kind() const { return m_units->Kind(); }
void ctlGenericDataItem::setKind(int v) { m_units->SetKind(v); }
int ctlGenericDataItem::ProgrammerUnits() const { return m_units->ProgrammerUnits(); }
void ctlGenericDataItem::setProgrammerUnits(int v) { m_units->SetProgrammerUnits(v); }
int ctlGenericDataItem::DefaultDisplayUnits() const { return m_units->DefaultDisplayUnits(); }
void ctlGenericDataItem::setDefaultDisplayUnits(int v) { m_units->SetDefaultDisplayUnits(v); }
int ctlGenericDataItem::Units() const { return IsUnits() ? m_units->Units() : 0; }

QString ctlGenericDataItem::Table() const { return m_dbPickList->Table(); }
void ctlGenericDataItem::setTable(const QString& v) { m_dbPickList->setTable(v); }
QString ctlGenericDataItem::DisplayFields() const { return m_dbPickList->DisplayFields(); }
void ctlGenericDataItem::setDisplayFields(const QString& v) { m_dbPickList->setDisplayFields(v); }
QString ctlGenericDataItem::DisplayHeaders() const { return m_dbPickList->DisplayHeaders(); }
void ctlGenericDataItem::setDisplayHeaders(const QString& v) { m_dbPickList->setDisplayHeaders(v); }
QString ctlGenericDataItem::DisplayWidths() const { return m_dbPickList->DisplayWidths(); }
void ctlGenericDataItem::setDisplayWidths(const QString& v) { m_dbPickList->setDisplayWidths(v); }
QString ctlGenericDataItem::Filters() const { return m_dbPickList->Filters(); }
void ctlGenericDataItem::setFilters(const QString& v) { m_dbPickList->setFilters(v); }
QString ctlGenericDataItem::ReturnField() const { return m_dbPickList->ReturnField(); }
void ctlGenericDataItem::setReturnField(const QString& v) { m_dbPickList->setReturnField(v); }
QString ctlGenericDataItem::BoundField() const { return m_dbPickList->BoundField(); }
void ctlGenericDataItem::setBoundField(const QString& v) { m_dbPickList->setBoundField(v); }
bool ctlGenericDataItem::Distinct() const { return m_dbPickList->Distinct(); }
void ctlGenericDataItem::setDistinct(bool v) { m_dbPickList->setDistinct(v); }
bool ctlGenericDataItem::PickOnly() const { return m_dbPickList->PickOnly(); }
void ctlGenericDataItem::setPickOnly(bool v) { m_dbPickList->setPickOnly(v); }
QString ctlGenericDataItem::ChooseString() const { return m_dbPickList->ChooseString(); }
void ctlGenericDataItem::setChooseString(const QString& v) { m_dbPickList->setChooseString(v); }
bool ctlGenericDataItem::AllowAdd() const { return m_dbPickList->AllowAdd(); }
void ctlGenericDataItem::setAllowAdd(bool v) { m_dbPickList->setAllowAdd(v); }
bool ctlGenericDataItem::AllowDelete() const { return m_dbPickList->AllowDelete(); }
void ctlGenericDataItem::setAllowDelete(bool v) { m_dbPickList->setAllowDelete(v); }
bool ctlGenericDataItem::AllowModify() const { return m_dbPickList->AllowModify(); }
void ctlGenericDataItem::setAllowModify(bool v) { m_dbPickList->setAllowModify(v); }
QString ctlGenericDataItem::List() const { return m_pickList->property("List").toString(); }
void ctlGenericDataItem::setList(const QString& v) { m_pickList->setProperty("List", v); }
QString ctlGenericDataItem::ListXlat() const { return m_pickList->property("ListXlat").toString(); }
void ctlGenericDataItem::setListXlat(const QString& v) { m_pickList->setProperty("ListXlat", v); }
