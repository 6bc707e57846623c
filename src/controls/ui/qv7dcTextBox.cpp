/*
 * Runs a one-line value box around two texts: what the line edit shows now, and m_committed, the
 * value last taken. Typing, pasting and program writes reach the validity check through
 * textChanged, but a text becomes the committed one in setText or in Commit. Commit runs when the
 * focus leaves the box or SimulateLostFocus is called, and either signals UserChangedValue or puts
 * the committed text back.
 */
#include "controls/ui/qv7dcTextBox.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "controls/ui/DataItemControlServicesUi.h"
#include "shared/ui/AllowedCharacters.h"

qv7dcTextBox::qv7dcTextBox(QWidget* parent) : DataItemControl(parent)
{
    m_txtText = new QLineEdit(this);
    m_txtText->setObjectName(QStringLiteral("txtText"));
    m_valueBox = m_txtText;
    InstallPartFilters(m_txtText, true);
    // What the box refuses typed (a character outside AllowedChars) it refuses pasted or dropped.
    Utilities::RefuseCharactersOutside(
        m_txtText, [this] { return RefusesTypedCharacters() ? m_limits.AllowedChars : QString(); },
        [] { DataItemBeep(); });
    connect(m_txtText, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == m_lastBoxText)
            return;
        // Stored before the handler runs, so a handler that changes the text again is compared
        // with the text it is reacting to.
        m_lastBoxText = t;
        OnBoxTextChanged();
    });
    FocusThrough(this, m_txtText);
    Paint(m_unmodifiedColor);
}

qv7dcTextBox::~qv7dcTextBox()
{
    // The parts outlive this level of the object; their events must not reach it any more.
    m_txtText->removeEventFilter(this);
    // Qt itself would drop this connection only in the QObject destructor, when m_lastBoxText,
    // which the lambda reads, is already destroyed.
    disconnect(m_txtText, nullptr, this, nullptr);
}

QString qv7dcTextBox::Text() const
{
    return m_txtText->text();
}

void qv7dcTextBox::SetBoxText(const QString& text)
{
    // An equal text leaves the cursor, the selection and m_startShown alone.
    if (m_txtText->text() == text)
        return;
    m_txtText->setText(text);
    // A text the program puts in a box the user is not in reads from its start; the box being
    // typed in keeps its cursor where the user works.
    if (!m_txtText->hasFocus()) {
        m_txtText->setCursorPosition(0);
        m_startShown = true;
    }
}

void qv7dcTextBox::OnBoxTextChanged()
{
    RaiseValidity(m_txtText->text());
}

// A text from the program is committed even when it is invalid; only the colour and the signal
// tell the difference. UserChangedValue is not sent, as the user changed nothing.
void qv7dcTextBox::setText(const QString& text)
{
    PaintHold hold(*this);
    SetBoxText(text);
    m_userChanged = false;
    m_committed = text;
    QString msg;
    if (IsValid(msg)) {
        Paint(m_unmodifiedColor);
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        emit UserError(this, msg);
    }
    NotifyChanged("Text");
}

QString qv7dcTextBox::CleanForCommit(const QString& text) const
{
    return DataItemRules::CleanText(text);
}

// Validity is asked before the comparison with m_committed, so an invalid text is refused even
// when it is unchanged.
void qv7dcTextBox::Commit()
{
    QString msg;
    if (IsValid(msg)) {
        if (m_txtText->text() == m_committed)
            return;
        const QString cleaned = CleanForCommit(m_txtText->text());
        // The cleaned text goes back into the box so that box and m_committed agree; otherwise the
        // next loss of focus would see a change again.
        SetBoxText(cleaned);
        Paint(m_modifiedValidColor);
        // The old text is saved and the members are updated before the signal, so a slot that
        // reads the control finds the new state.
        const QString old = m_committed;
        m_userChanged = true;
        m_committed = cleaned;
        emit UserChangedValue(this, old, cleaned);
        return;
    }
    OnRefusedCommit(msg);
    SetBoxText(m_committed);
    if (BeepOnRefusal())
        DataItemBeep();
    // Asked a second time because the box now holds the committed text, which may be invalid
    // itself: setText accepts such texts.
    QString ignored;
    Paint(IsValid(ignored) ? m_modifiedValidColor : m_invalidColor);
}

void qv7dcTextBox::SimulateLostFocus()
{
    ReadBackClassification();
    Commit();
}

// The key is passed by reference, and setting it to 0 drops it. Escape restores the committed
// text, and backspace passes unchecked. With AllowedChars "0123456789", the key 97 (a) becomes 0
// and 53 (5) stays.
void qv7dcTextBox::HandleCharKey(int& keyAscii)
{
    if (keyAscii == 27) {
        SetBoxText(m_committed);
        return;
    }
    if (keyAscii == 8 || keyAscii == 0)
        return;
    if (!m_limits.AllowedChars.isEmpty() && !m_limits.AllowedChars.contains(QChar(keyAscii)))
        keyAscii = 0;
}

void qv7dcTextBox::SelectStandIn()
{
    if (m_txtText->text() == QLatin1String(DataItemRules::kStandIn))
        m_txtText->selectAll();
}

void qv7dcTextBox::PaintBox(const QColor& color)
{
    QPalette pal = m_txtText->palette();
    pal.setColor(QPalette::Text, color);
    m_txtText->setPalette(pal);
}

void qv7dcTextBox::PlaceValuePart(int left, int width, int height)
{
    m_txtText->setGeometry(left, m_txtText->y(), width, height);
}

bool qv7dcTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtText && event->type() == QEvent::FocusIn && m_startShown) {
        // Entered, the box puts its cursor where it always did (a click places it itself).
        m_startShown = false;
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason && !m_txtText->hasSelectedText() &&
            m_txtText->cursorPosition() == 0)
            m_txtText->end(false);
    }
    if (watched == m_txtText && event->type() == QEvent::FocusOut) {
        // Switching windows or opening a popup is no leaving of the value box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Commit();
    }
    return DataItemControl::eventFilter(watched, event);
}

// A box length of 32767 is answered as 0, no limit. Setting 0 therefore reads back as 0, and 50 as
// 50.
int qv7dcTextBox::MaxLength() const
{
    return MaxLengthOfBox(m_txtText->maxLength());
}

void qv7dcTextBox::setMaxLength(int v)
{
    m_txtText->setMaxLength(BoxLength(v));
    NotifyChanged("MaxLength");
}

bool qv7dcTextBox::Locked() const
{
    return m_txtText->isReadOnly();
}

void qv7dcTextBox::setLocked(bool v)
{
    m_txtText->setReadOnly(v);
}

short qv7dcTextBox::Alignment() const
{
    const Qt::Alignment a = m_txtText->alignment();
    return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
}

int qv7dcTextBox::SelLength() const
{
    return m_txtText->selectionLength();
}

// The selection grows from its present start, or from the cursor if there is none. Set SelStart
// first, since that deselects: start 2 and length 3 on "ABCDEF" select "CDE".
void qv7dcTextBox::setSelLength(int v)
{
    const int start = m_txtText->hasSelectedText() ? m_txtText->selectionStart() : m_txtText->cursorPosition();
    m_txtText->setSelection(start, v);
    NotifyChanged("SelLength");
}

int qv7dcTextBox::SelStart() const
{
    return m_txtText->hasSelectedText() ? m_txtText->selectionStart() : m_txtText->cursorPosition();
}

void qv7dcTextBox::setSelStart(int v)
{
    m_txtText->deselect();
    m_txtText->setCursorPosition(v);
    NotifyChanged("SelStart");
}

QString qv7dcTextBox::SelText() const
{
    return m_txtText->selectedText();
}

void qv7dcTextBox::setSelText(const QString& v)
{
    // QLineEdit::insert replaces the selected text, or inserts at the cursor when nothing is
    // selected.
    m_txtText->insert(v);
    NotifyChanged("SelText");
}

void qv7dcTextBox::InitProperties()
{
    DataItemControl::InitProperties();
    m_txtText->setMaxLength(32767);
    SetBoxText(QString());
    setControlFont(AmbientFont());
}
