/*
 * Wraps a line edit and a button so that a user can pick an item of the dictionary tree instead of
 * typing it. PickList hands the stored root, logical record and last choice to a modal finder,
 * takes the new choice back and turns it into display text made of the entity label, a backslash
 * and the item label. The text colour tells whether the value counts as changed by the user, and
 * the host hears of a pick through UserChangedValue. Size and font changes end in Relayout, which
 * places both children by hand.
 */
#include "dictionary/ui/ctlTreeItemSelector.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "dictionary/clsDD_Dsp.h"
#include "dictionary/ui/frmDataItemFinder.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"

ctlTreeItemSelector::ctlTreeItemSelector(QWidget* parent) : QWidget(parent)
{
    m_text = new QLineEdit(this);
    m_button = new QPushButton(QStringLiteral("..."), this);
    m_text->installEventFilter(this);
    connect(m_button, &QPushButton::clicked, this, &ctlTreeItemSelector::PickList);
    resize(200, 24);
    Relayout();
}

QString ctlTreeItemSelector::Text() const
{
    return m_text->text();
}

void ctlTreeItemSelector::SetText(const QString& text)
{
    m_text->setText(text);
}

void ctlTreeItemSelector::SetValue(const QVariant& value)
{
    SetText(IsNull(value) || IsEmpty(value) ? QString() : CStr(value));
}

int ctlTreeItemSelector::SelLength() const
{
    return m_text->selectedText().size();
}

// The selection runs from SelStart, so the start must be set first: SetSelStart moves the cursor
// and drops a selection made before.
void ctlTreeItemSelector::SetSelLength(int length)
{
    m_text->setSelection(SelStart(), length);
}

int ctlTreeItemSelector::SelStart() const
{
    return m_text->hasSelectedText() ? m_text->selectionStart() : m_text->cursorPosition();
}

void ctlTreeItemSelector::SetSelStart(int start)
{
    m_text->setCursorPosition(start);
}

QString ctlTreeItemSelector::SelText() const
{
    return m_text->selectedText();
}

// Replaces the selected text, or inserts at the cursor when nothing is selected.
void ctlTreeItemSelector::SetSelText(const QString& text)
{
    m_text->insert(text);
}

void ctlTreeItemSelector::SetEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    setEnabled(enabled);
    m_text->setEnabled(enabled);
    m_button->setEnabled(enabled);
    if (!enabled)
        Relayout();
}

void ctlTreeItemSelector::SetUserChanged(bool changed)
{
    m_userChanged = changed;
    PaintText(changed ? m_modifiedValidColor : m_unmodifiedColor);
}

void ctlTreeItemSelector::SetFont(const QFont& f)
{
    setFont(f);
    m_text->setFont(f);
    m_button->setFont(f);
}

void ctlTreeItemSelector::PaintText(qint32 color)
{
    QPalette p = m_text->palette();
    p.setColor(QPalette::Text, Utilities::ColorToQColor(color));
    m_text->setPalette(p);
}

void ctlTreeItemSelector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void ctlTreeItemSelector::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A larger font needs a wider button.
    if (event->type() == QEvent::FontChange)
        Relayout();
}

// Only listens: the base result is returned, so the press still reaches the text box and places
// the cursor.
bool ctlTreeItemSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::MouseButtonPress)
        emit TextBoxClick();
    return QWidget::eventFilter(watched, event);
}

void ctlTreeItemSelector::Relayout()
{
    // The button at the right edge at full height, wide enough for its caption in its font; the
    // text box up to a small gap before it.
    const int h = std::max(0, height());
    // The wider of both fonts counts, because SetFont changes the control's font first, and that
    // change already triggers a layout before the button's font is set.
    const int caption = std::max(m_button->fontMetrics().horizontalAdvance(m_button->text()), fontMetrics().horizontalAdvance(m_button->text())) + 12;
    // At 200 by 24 with a caption width of 20, the button is 24 wide at x 176 and the text box 173
    // wide, which leaves a gap of 3. A control narrower than the button gives it the full width
    // and the text box none.
    const int buttonWidth = std::min(std::max(0, width()), std::max({h, 20, caption}));
    m_button->setGeometry(std::max(0, width() - buttonWidth), 0, buttonWidth, h);
    m_text->setGeometry(0, 0, std::max(0, width() - buttonWidth - 3), h);
    emit Resized();
}

// On cancel only m_canceled changes; entity, field and text keep their earlier values.
void ctlTreeItemSelector::PickList()
{
    frmDataItemFinder finder(this);
    finder.SetDD_Dsp(m_dd);
    finder.SetRootEntity(m_rootEntity);
    finder.SetLogicalRecordName(m_logicalRecordName);
    finder.SetSelectedEntity(m_selectedEntity);
    finder.SetSelectedField(m_selectedField);
    finder.SetQueryMode(true);
    finder.Setup();
    const int answer = Dialogs().RunModal(&finder);
    if (answer != ModalAccepted && !finder.Canceled()) {
        // Closed without OK or Cancel: the same as Cancel.
        m_canceled = true;
        return;
    }
    m_canceled = finder.Canceled();
    if (m_canceled)
        return;
    SetUserChanged(true);
    m_selectedEntity = finder.SelectedEntity();
    m_selectedField = finder.SelectedField();
    // Taken before SetText, since the signal carries both texts. Picking the same item again still
    // raises the signal, so the two can be equal.
    const QString oldText = Text();
    QString newText;
    // These names stand for a special pick rather than a dictionary item, so the name itself is
    // shown without a lookup.
    if (m_selectedEntity == QLatin1String("GeoSelect") || m_selectedEntity == QLatin1String("FrequencySelect") ||
        m_selectedEntity == QLatin1String("Curve")) {
        newText = m_selectedEntity;
    } else if (m_dd) {
        RecordsetPtr entity = m_dd->GetEntityInfo(m_selectedEntity);
        QString table;
        if (entity) {
            newText = CStr(entity->Fields(QStringLiteral("Label")).Value().isNull()
                               ? QVariant(QString())
                               : entity->Fields(QStringLiteral("Label")).Value());
            const Variant t = entity->Fields(QStringLiteral("TableName")).Value();
            table = IsNull(t) ? QString() : CStr(t);
            entity->Close();
        }
        // Added even when the entity is not found: labels Site and City give Site\City, a missing
        // entity gives \City.
        newText += QLatin1Char('\\');
        RecordsetPtr item = m_dd->GetItemInfo(m_selectedEntity, table, m_selectedField);
        if (item) {
            const Variant label = item->Fields(QStringLiteral("Label")).Value();
            newText += IsNull(label) ? QString() : CStr(label);
            item->Close();
        }
    }
    SetText(newText);
    PaintText(m_modifiedValidColor);
    emit UserChangedValue(this, oldText, newText);
}
