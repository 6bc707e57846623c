#include "controls/ui/qv7dcGenericDBPickList.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "controls/ui/frmGenericDBPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "shared/Utilities.h"

qv7dcGenericDBPickList::qv7dcGenericDBPickList(QWidget* parent) : qv7dcTextBox(parent)
{
    m_cmdPickList = new QPushButton(QStringLiteral("..."), this);
    m_cmdPickList->setObjectName(QStringLiteral("cmdPickList"));
    m_cmdPickList->setFocusPolicy(Qt::TabFocus);
    InstallPartFilters(m_cmdPickList, false);
    connect(m_cmdPickList, &QPushButton::clicked, this, [this] {
        PickList();
        emit PickListClick();
    });
    m_txtText->setMaxLength(32767);
    m_query.SetUserModeProvider([] { return true; });
}

qv7dcGenericDBPickList::~qv7dcGenericDBPickList()
{
    m_cmdPickList->removeEventFilter(this);
    disconnect(m_cmdPickList, nullptr, this, nullptr);
}

void qv7dcGenericDBPickList::setTable(const QString& v)
{
    m_query.SetTable(v);
    NotifyChanged("Table");
}

void qv7dcGenericDBPickList::setBoundField(const QString& v)
{
    const bool changed = v != m_query.BoundField();
    m_query.SetBoundField(v);
    if (changed)
        NotifyChanged("BoundField");
}

void qv7dcGenericDBPickList::setReturnField(const QString& v)
{
    const bool changed = v != m_query.ReturnField();
    m_query.SetReturnField(v);
    if (changed)
        NotifyChanged("ReturnField");
}

void qv7dcGenericDBPickList::setDistinct(bool v)
{
    const bool changed = v != m_query.Distinct();
    m_query.SetDistinct(v);
    if (changed)
        NotifyChanged("Distinct");
}

void qv7dcGenericDBPickList::setChooseString(const QString& v)
{
    m_chooseString = v;
    NotifyChanged("ChooseString");
}

bool qv7dcGenericDBPickList::InPickList(QString& ErrMsg) const
{
    // The lookup moves the row set's current row only; the control's own state is untouched.
    auto& query = const_cast<GenericDBPickListQuery&>(m_query);
    return query.InPickList(Text(), AllowBlank(), ErrMsg);
}

bool qv7dcGenericDBPickList::IsValid(QString& ErrMsg) const
{
    if (!Utilities::ValidateTextControl(this, ErrMsg))
        return false;
    if (!Text().isEmpty() && m_pickOnly)
        return InPickList(ErrMsg);
    return true;
}

void qv7dcGenericDBPickList::setText(const QString& text)
{
    SetBoxText(text);
    m_userChanged = false;
    if (text.isEmpty())
        m_committed.clear();
    QString msg;
    if (IsValid(msg)) {
        Paint(m_unmodifiedColor);
        m_committed = text;
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        emit UserError(this, msg);
    }
    NotifyChanged("Text");
}

void qv7dcGenericDBPickList::OnBoxTextChanged()
{
    QString msg;
    if (IsValid(msg)) {
        Paint(m_modifiedValidColor);
        m_bound = m_query.GetBoundValue(Text());
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        emit UserError(this, msg);
    }
}

void qv7dcGenericDBPickList::Commit()
{
    QString msg;
    if (IsValid(msg)) {
        if (Text() == m_committed)
            return;
        Paint(m_modifiedValidColor);
        m_userChanged = true;
        const QString old = m_committed;
        m_committed = Text();
        emit UserChangedValue(this, old, m_committed);
        return;
    }
    setText(m_committed);
    QString ignored;
    Paint(IsValid(ignored) ? m_modifiedValidColor : m_invalidColor);
}

void qv7dcGenericDBPickList::HandleCharKey(int& keyAscii)
{
    if (keyAscii == 27) {
        setText(m_committed);
        keyAscii = 0;
    } else if (keyAscii == 13) {
        keyAscii = 0;
    }
}

QObject* qv7dcGenericDBPickList::DD_DspObject() const
{
    return m_dd;
}

void qv7dcGenericDBPickList::setDD_DspObject(QObject* dd)
{
    m_dd = qobject_cast<clsDD_Dsp*>(dd);
}

QVariant qv7dcGenericDBPickList::Value()
{
    SimulateLostFocus();
    return m_pickOnly ? m_bound : QVariant(Text());
}

void qv7dcGenericDBPickList::setValue(const QVariant& value)
{
    if (IsNull(value))
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    m_bound = value;
    const QString v = IsEmpty(value) ? QString() : CStr(value);
    QString r = m_query.GetReturnValue(v);
    if (r.isEmpty() && !v.isEmpty()) {
        m_committed = v;
        r = v;
    }
    setText(r);
}

bool qv7dcGenericDBPickList::PickList()
{
    m_query.EnsureTable();
    frmGenericDBPickList dialog(window());
    m_GenericDbPickListFrm = &dialog;
    connect(&dialog, &frmGenericDBPickList::RecordModified, this, &qv7dcGenericDBPickList::RecordModified);
    dialog.setFont(Font());
    dialog.setAllowAdd(m_allowAdd);
    dialog.setAllowDelete(m_allowDelete);
    dialog.setAllowModify(m_allowModify);
    dialog.setTable(Table());
    dialog.setDisplayFields(DisplayFields());
    dialog.setDisplayHeaders(m_displayHeaders);
    dialog.setDisplayWidths(m_displayWidths);
    dialog.setFilters(Filters());
    dialog.setDD_Dsp(m_dd);
    dialog.setDataRecord(m_query.HeldRecordSet());
    dialog.setWindowTitle(QStringLiteral("Select ") + m_chooseString);
    dialog.ShowPickList();
    m_cancel = dialog.Canceled();
    if (!m_cancel) {
        const int n = dialog.SelectedRecordNum();
        RecordsetPtr rows = m_query.HeldRecordSet();
        if (n >= 0 && rows) {
            rows->MoveFirst();
            rows->Move(n - 1);
            m_bound = rows->Fields(BoundField()).Value();
        }
        const QString old = m_committed;
        if (IsNull(m_bound))
            m_bound = QString();
        const QString boundText = IsEmpty(m_bound) ? QString() : CStr(m_bound);
        setUserChanged(true);
        SetBoxText(m_query.GetReturnValue(boundText));
        Paint(m_modifiedValidColor);
        // The chosen row is the accepted value: leaving the box raises no second change.
        m_committed = Text();
        emit UserChangedValue(this, old, boundText);
    }
    m_GenericDbPickListFrm = nullptr;
    return !m_cancel;
}

int qv7dcGenericDBPickList::ButtonsWidth() const
{
    return TwipsToPixels(375);
}

int qv7dcGenericDBPickList::LabelReserve() const
{
    return qv7dcTextBox::LabelReserve() + TwipsToPixels(50) + ButtonsWidth();
}

void qv7dcGenericDBPickList::PlaceValuePart(int left, int width, int height)
{
    qv7dcTextBox::PlaceValuePart(left, width, height);
    m_cmdPickList->setGeometry(left + width + TwipsToPixels(50), m_txtText->y(), ButtonsWidth(), height);
}

bool qv7dcGenericDBPickList::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = qv7dcTextBox::eventFilter(watched, event);
    if (watched == m_txtText && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (m_txtText->rect().contains(me->position().toPoint()))
            emit TextBoxClick();
    }
    return handled;
}

QStringList qv7dcGenericDBPickList::ReadOrder() const
{
    return {"DataItemName", "AllowBlank", "AllowZero", "MinLen", "MaxLen", "BoundsMin", "BoundsMax", "BoundsCheck",
            "UnmodifiedColor", "InvalidColor", "ModifiedValidColor", "AllowedChars", "ValueWidth", "LabelVisible",
            "DottedLabel", "Label", "ClassificationVisible", "AllowTopSecret", "Table", "DisplayFields",
            "DisplayHeaders", "DisplayWidths", "Filters", "BoundField", "ReturnField", "Distinct", "ChooseString",
            "PickOnly", "Font", "BackColor", "MouseIcon", "MousePointer", "SelLength", "SelStart", "SelText",
            "Enabled", "Text"};
}

QStringList qv7dcGenericDBPickList::WriteOrder() const
{
    return ReadOrder();
}

QVariant qv7dcGenericDBPickList::StoredDefault(const QString& name) const
{
    static const QHash<QString, QVariant> own{
        {"Table", QString()},         {"DisplayFields", QString()}, {"DisplayHeaders", QString()},
        {"DisplayWidths", QString()}, {"Filters", QString()},       {"BoundField", QString()},
        {"ReturnField", QString()},   {"Distinct", true},           {"ChooseString", QStringLiteral("Item")},
        {"PickOnly", false},
    };
    const auto it = own.find(name);
    return it != own.end() ? *it : qv7dcTextBox::StoredDefault(name);
}

void qv7dcGenericDBPickList::ReadProperties(const PropertyBag& bag)
{
    m_query.SetReading(true);
    qv7dcTextBox::ReadProperties(bag);
    m_query.SetReading(false);
}

void qv7dcGenericDBPickList::InitProperties()
{
    qv7dcTextBox::InitProperties();
    m_chooseString.clear();
    m_pickOnly = false;
}
