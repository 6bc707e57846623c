/*
 * Lets a user fill in a value by typing a row's text or by picking the row in a modal dialog, and
 * keeps the value behind that text in step. Each change in the box runs IsValid, which decides the
 * colour and the signal. Leaving the box runs Commit, which either accepts the text into
 * m_committed or puts m_committed back. m_bound travels beside the text and is what a PickOnly
 * list returns. The base part reaches its rows only through a reference; the concrete list at the
 * end owns them and shows the dialog.
 */
#include "controls/ui/qv7dcGenericDBPickList.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "controls/ui/frmGenericDBPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "shared/Utilities.h"

// ---- every pick list ------------------------------------------------------------------------------------

PickListTextBox::PickListTextBox(QWidget* parent, PickListRows& rows) : qv7dcTextBox(parent), m_rowSource(rows)
{
    // The row source is a member of the derived control and is constructed after this body has
    // run, so nothing may be called on m_rowSource here.
    m_cmdPickList = new QPushButton(QStringLiteral("..."), this);
    m_cmdPickList->setObjectName(QStringLiteral("cmdPickList"));
    // Tab reaches the button but a click does not give it focus, so the click alone does not take
    // focus out of the text box.
    m_cmdPickList->setFocusPolicy(Qt::TabFocus);
    m_txtText->setMaxLength(32767);
}

PickListTextBox::~PickListTextBox()
{
    // The button is a child and is deleted later, by the base destructors, while the derived
    // class's row source is already gone. Cutting filter and signals now keeps late events from
    // reaching handlers that would use it.
    m_cmdPickList->removeEventFilter(this);
    disconnect(m_cmdPickList, nullptr, this, nullptr);
}

clsDD_Dsp* PickListTextBox::DD_Dsp() const
{
    return m_dd;
}

void PickListTextBox::setDD_Dsp(clsDD_Dsp* dd)
{
    // Held through a QPointer: the control does not own the dictionary, and m_dd turns null by
    // itself when that object is destroyed.
    m_dd = dd;
}

QObject* PickListTextBox::DD_DspObject() const
{
    return m_dd.data();
}

void PickListTextBox::setDD_DspObject(QObject* dd)
{
    m_dd = qobject_cast<clsDD_Dsp*>(dd);
}

void PickListTextBox::setTable(const QString& v)
{
    // Passed on even when the name is unchanged, as with Filters, so setting the same table again
    // still reaches the row source and notifies. BoundField, ReturnField and Distinct return early
    // instead.
    m_rowSource.SetTable(v);
    NotifyChanged("Table");
}

void PickListTextBox::setFilters(const QString& v)
{
    m_rowSource.SetFilters(v);
    NotifyChanged("Filters");
}

void PickListTextBox::setBoundField(const QString& v)
{
    if (v == m_rowSource.BoundField())
        return;
    m_rowSource.SetBoundField(v);
    NotifyChanged("BoundField");
}

void PickListTextBox::setReturnField(const QString& v)
{
    if (v == m_rowSource.ReturnField())
        return;
    m_rowSource.SetReturnField(v);
    NotifyChanged("ReturnField");
}

void PickListTextBox::setDistinct(bool v)
{
    if (v == m_rowSource.Distinct())
        return;
    m_rowSource.SetDistinct(v);
    NotifyChanged("Distinct");
}

void PickListTextBox::setChooseString(const QString& v)
{
    m_chooseString = v;
    NotifyChanged("ChooseString");
}

void PickListTextBox::setPickOnly(bool v)
{
    m_pickOnly = v;
    NotifyChanged("PickOnly");
}

bool PickListTextBox::InPickList(QString& ErrMsg) const
{
    // The lookup moves the rows' current row only; the control's own state is untouched.
    return m_rowSource.InPickList(Text(), AllowBlank(), ErrMsg);
}

bool PickListTextBox::IsValid(QString& ErrMsg) const
{
    try {
        if (!Utilities::ValidateTextControl(this, ErrMsg))
            return false;
        // An empty text is judged by the general rules alone, so a PickOnly list can still be
        // blank where blanks are allowed. Without PickOnly, a text that no row has is valid too.
        if (!Text().isEmpty() && m_pickOnly)
            return InPickList(ErrMsg);
        return true;
    } catch (const std::exception& e) {
        ErrMsg = QString::fromUtf8(e.what());
    } catch (...) {
        ErrMsg = QStringLiteral("The text could not be checked.");
    }
    return false;
}

void PickListTextBox::setText(const QString& text)
{
    SetBoxText(text);
    m_userChanged = false;
    // Cleared before the check: if blanks are refused, the box turns invalid, but a later Commit
    // does not bring the earlier text back.
    if (text.isEmpty())
        m_committed.clear();
    QString msg;
    if (IsValid(msg)) {
        Paint(m_unmodifiedColor);
        // Only a valid text becomes the fallback. A refused one stays in the box in the invalid
        // colour until Commit restores the earlier m_committed.
        m_committed = text;
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        emit UserError(this, msg);
    }
    NotifyChanged("Text");
}

void PickListTextBox::OnBoxTextChanged()
{
    QString msg;
    if (IsValid(msg)) {
        Paint(ChangedTextColor());
        // Looked up for valid text only; while the text is invalid, m_bound keeps its last value.
        m_bound = m_rowSource.GetBoundValue(Text());
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        emit UserError(this, msg);
    }
}

void PickListTextBox::Commit()
{
    QString msg;
    if (IsValid(msg)) {
        if (Text() == m_committed)
            return;
        Paint(m_modifiedValidColor);
        m_userChanged = true;
        const QString old = m_committed;
        // Stored before the signal goes out, so a handler that reads Value, which commits first,
        // finds text and m_committed equal and raises no second change.
        m_committed = Text();
        emit UserChangedValue(this, old, m_committed);
        return;
    }
    // setText clears m_userChanged and paints valid text as unmodified, so the colour has to be
    // set again afterwards.
    setText(m_committed);
    QString ignored;
    Paint(IsValid(ignored) ? m_modifiedValidColor : m_invalidColor);
}

void PickListTextBox::HandleCharKey(int& keyAscii)
{
    // Esc (27) returns to the committed text and Enter (13) does nothing; both are zeroed through
    // the reference so that the caller is left with no character.
    if (keyAscii == 27) {
        setText(m_committed);
        keyAscii = 0;
    } else if (keyAscii == 13) {
        keyAscii = 0;
    }
}

QVariant PickListTextBox::Value()
{
    // Must come first: committing may replace a refused text, and what is read below has to be the
    // outcome.
    SimulateLostFocus();
    return m_pickOnly ? m_bound : QVariant(Text());
}

void PickListTextBox::setValue(const QVariant& value)
{
    m_bound = value;
    const QString v = IsNull(value) || IsEmpty(value) ? QString() : CStr(value);
    QString shown = m_rowSource.GetReturnValue(v);
    // Without this fallback a PickOnly list would refuse the text and later return to an older
    // one. With value X9 and no such row, X9 is shown as invalid, yet it is also what Commit
    // restores.
    if (shown.isEmpty() && !v.isEmpty()) {
        // A value that no row has is shown as it stands.
        m_committed = v;
        shown = v;
    }
    setText(shown);
}

int PickListTextBox::ButtonsWidth() const
{
    return TwipsToPixels(375);
}

int PickListTextBox::ValueTrail() const
{
    // Has to equal what PlaceValuePart puts to the right of the box. At 96 dpi, 15 twips a pixel,
    // the gap is a little over 3 pixels and the button's 375 twips are 25.
    return TwipsToPixels(50) + ButtonsWidth();
}

int PickListTextBox::LabelReserve() const
{
    return fontMetrics().horizontalAdvance(m_label) + TwipsToPixels(50);
}

void PickListTextBox::PlaceValuePart(int left, int width, int height)
{
    // The box is placed first because the button takes its top from the box's new position.
    qv7dcTextBox::PlaceValuePart(left, width, height);
    m_cmdPickList->setGeometry(left + width + TwipsToPixels(50), m_txtText->y(), ButtonsWidth(), height);
}

bool PickListTextBox::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = qv7dcTextBox::eventFilter(watched, event);
    if (watched == m_txtText && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The release goes to the widget that was pressed, even when the pointer has left it;
        // dragging out of the box before letting go is therefore no click.
        if (m_txtText->rect().contains(me->position().toPoint()))
            emit TextBoxClick();
    }
    return handled;
}

void PickListTextBox::ReadProperties(const PropertyBag& bag)
{
    // No lookups while the stored properties are read.
    m_rowSource.SetLoading(true);
    try {
        qv7dcTextBox::ReadProperties(bag);
    } catch (...) {
        // Loading ends on the failing path as well, or the row source would stay in its loading
        // state after the exception.
        m_rowSource.SetLoading(false);
        throw;
    }
    m_rowSource.SetLoading(false);
}

void PickListTextBox::InitProperties()
{
    qv7dcTextBox::InitProperties();
    m_chooseString.clear();
    m_pickOnly = false;
}

// ---- the database pick list ------------------------------------------------------------------------------

qv7dcGenericDBPickList::qv7dcGenericDBPickList(QWidget* parent) : PickListTextBox(parent, m_query)
{
    InstallPartFilters(m_cmdPickList, false);
    // The host hears of the click once the row is taken (or the choice cancelled).
    connect(m_cmdPickList, &QPushButton::clicked, this, [this] {
        PickList();
        emit Click();
        emit PickListClick();
    });
    m_query.SetRunModeProvider([] { return true; });
}

qv7dcGenericDBPickList::~qv7dcGenericDBPickList() = default;

void qv7dcGenericDBPickList::setValue(const QVariant& value)
{
    // Thrown before m_bound is touched, so the old value stands. An Empty value passes and blanks
    // the control.
    if (IsNull(value))
        throw VbError(VbError::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    PickListTextBox::setValue(value);
}

void qv7dcGenericDBPickList::setControlEnabled(bool v)
{
    // The control's own state, not what a disabled window around it makes of it.
    if (!testAttribute(Qt::WA_ForceDisabled) == v)
        return;
    setEnabled(v);
    // The parts are set one by one because Qt does not re-enable a child that was disabled
    // explicitly when its parent is enabled.
    m_txtText->setEnabled(v);
    m_cboClassification->setEnabled(v);
    m_cmdPickList->setEnabled(v);
    FinishEnabling(v);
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
    dialog.setRowWord(m_chooseString);
    dialog.setDataRecord(m_query.HeldRecordSet());
    dialog.setSkipBlankRows(Distinct());
    dialog.setWindowTitle(QStringLiteral("Select ") + m_chooseString);
    dialog.ShowPickList();
    m_cancel = dialog.Canceled();
    if (!m_cancel) {
        const int n = dialog.SelectedRecordNum();
        RecordsetPtr rows = m_query.HeldRecordSet();
        if (n >= 0 && rows) {
            rows->MoveFirst();
            // Record numbers count from 1 while Move takes an offset: number 3 is MoveFirst and
            // then 2 rows on.
            rows->Move(n - 1);
            m_bound = rows->Fields(BoundColumn()).Value();
        }
        const QString old = m_committed;
        // A Null column is turned into an empty text, so the host does not receive Null as the new
        // value.
        if (IsNull(m_bound))
            m_bound = QString();
        const QString boundText = IsEmpty(m_bound) ? QString() : CStr(m_bound);
        setUserChanged(true);
        SetBoxText(m_query.GetReturnValue(boundText));
        Paint(m_modifiedValidColor);
        // The chosen row is the accepted value: leaving the box raises no second change.
        m_committed = Text();
        // Unlike Commit, this reports the bound value as the new one: a row with bound value 7 and
        // return text Blue shows Blue and reports 7, while old is the earlier shown text.
        emit UserChangedValue(this, old, boundText);
    }
    // The dialog lives in this call's stack frame. Should an exception leave earlier, the QPointer
    // goes null with the dialog.
    m_GenericDbPickListFrm = nullptr;
    return !m_cancel;
}

QStringList qv7dcGenericDBPickList::ReadOrder() const
{
    // Text stands last, behind the limits, colours and PickOnly that setText needs for checking
    // and painting. WriteOrder returns this same list.
    return {"DataItemName", "AllowBlank", "AllowZero", "MinLen", "MaxLen", "BoundsMin", "BoundsMax", "BoundsCheck",
            "UnmodifiedColor", "InvalidColor", "ModifiedValidColor", "AllowedChars", "ValueWidth", "LabelVisible",
            "DottedLabel", "Label", "ClassificationVisible", "AllowTopSecret", "Table", "DisplayFields",
            "DisplayHeaders", "DisplayWidths", "Filters", "BoundField", "ReturnField", "Distinct", "ChooseString",
            "PickOnly", "Font", "BackColor", "MouseIcon", "MousePointer", "SelLength", "SelStart", "SelText",
            "Enabled", "Text"};
}

QVariant qv7dcGenericDBPickList::StoredDefault(const QString& name) const
{
    static const QHash<QString, QVariant> own{
        {"Table", QString()},         {"DisplayFields", QString()}, {"DisplayHeaders", QString()},
        {"DisplayWidths", QString()}, {"Filters", QString()},       {"BoundField", QString()},
        {"ReturnField", QString()},   {"Distinct", true},           {"ChooseString", QStringLiteral("Item")},
        {"PickOnly", false},
    };
    // Names outside the table fall through to the base defaults; the table is built once, on first
    // use, and shared by all controls of this class.
    const auto it = own.find(name);
    return it != own.end() ? *it : qv7dcTextBox::StoredDefault(name);
}
