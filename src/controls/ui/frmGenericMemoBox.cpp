/*
 * Lets the user read or edit one long text and ends accepted through OK, or rejected through
 * Cancel or Esc. Inside the box line breaks are single LF characters: setText converts to that
 * form on the way in, and Text cleans the content and writes CR LF on the way out. The length
 * limit works through two connected signals that share m_lastAddedAt and m_lastAdded, the first
 * noting where characters went in and the second cutting the excess there. Layout places box and
 * buttons from the current window size, and runs again whenever the size or the read-only state
 * changes.
 */
#include "controls/ui/frmGenericMemoBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "controls/DataItemControlRules.h"
#include "controls/ui/DataItemControl.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

frmGenericMemoBox::frmGenericMemoBox(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmGenericMemoBox"));
    // No close box: the dialog ends through OK or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Enter string"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(TwipsToPixels(4950), TwipsToPixels(3315));
    m_richTextBox1 = new QPlainTextEdit(this);
    m_richTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    m_richTextBox1->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(4695), TwipsToPixels(2655));
    // With this policy the box asks for a menu through customContextMenuRequested instead of
    // showing its own; the connection below depends on it.
    m_richTextBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    m_cmdBeautify = new QPushButton(QStringLiteral("&Beautify"), this);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("C&ancel"), this);
    for (QPushButton* b : {m_cmdBeautify, m_cmdOK, m_cmdCancel})
        b->resize(TwipsToPixels(1100), TwipsToPixels(350));
    m_cmdBeautify->hide();
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmGenericMemoBox::OnOk);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmGenericMemoBox::OnCancel);
    connect(m_cmdBeautify, &QPushButton::clicked, this, &frmGenericMemoBox::OnBeautify);
    connect(m_richTextBox1, &QPlainTextEdit::customContextMenuRequested, this,
            [this](const QPoint& pos) { EditMenu()->popup(m_richTextBox1->mapToGlobal(pos)); });
    // The box takes no more than MaxLength characters, typed or pasted: of what went in last,
    // the part past the limit is taken out again, and the text that was there stays whole.
    connect(m_richTextBox1->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) {
                // The document emits contentsChange before the box emits textChanged, so the
                // handler below finds the place and length of the change it is called for.
                m_lastAddedAt = position;
                m_lastAdded = added;
            });
    connect(m_richTextBox1, &QPlainTextEdit::textChanged, this, [this] {
        if (m_maxLength <= 0)
            return;
        // Example: limit 10, eight characters in the box, five pasted at position 3. The size is
        // 13, so excess is 3, end is 8 and cut is 3: positions 5 to 7 go, the first two pasted
        // characters stay, and so do all eight old ones.
        const int excess = int(m_richTextBox1->toPlainText().size()) - m_maxLength;
        if (excess <= 0)
            return;
        // The document's count takes in its closing paragraph mark, which no cursor passes.
        const int end = qMin(m_lastAddedAt + m_lastAdded, m_richTextBox1->document()->characterCount() - 1);
        // Never more than was just added: a text that was already too long before this change
        // keeps its older characters.
        const int cut = qMin(excess, end - m_lastAddedAt);
        // A pure deletion adds nothing, so there is nothing to take back even if the text is still
        // over the limit.
        if (cut <= 0)
            return;
        // Only the box's signals are held back, which keeps the removal from calling this handler
        // again. The document still reports it, so the two noted numbers follow.
        const QSignalBlocker block(m_richTextBox1);
        QTextCursor c(m_richTextBox1->document());
        c.setPosition(end - cut);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    m_mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    modKavloUtilities::ApplyScreenFont(this, true);
    Utilities::RestoreFormSize(this);
}

QString frmGenericMemoBox::Text() const
{
    QString t = DataItemRules::CleanText(m_richTextBox1->toPlainText());
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void frmGenericMemoBox::setText(const QString& text)
{
    QString t = text;
    // CR LF has to go before the lone CR; the other way round each CR LF would become two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_richTextBox1->setPlainText(t);
}

bool frmGenericMemoBox::ReadOnly() const
{
    return m_richTextBox1->isReadOnly();
}

void frmGenericMemoBox::setReadOnly(bool v)
{
    m_richTextBox1->setReadOnly(v);
    // Layout also shows or hides Cancel, so it must follow each change of this state.
    Layout();
}

void frmGenericMemoBox::setMaxLength(int v)
{
    // A negative limit becomes 0, which means no limit. Text already in the box is not cut here;
    // the limit acts at the next change that adds characters.
    m_maxLength = qMax(0, v);
}

bool frmGenericMemoBox::ShowBeautify() const
{
    // Asks for the button's own hidden state, because isVisible would be false as long as the
    // dialog itself is not on screen.
    return !m_cmdBeautify->isHidden();
}

void frmGenericMemoBox::setShowBeautify(bool v)
{
    m_cmdBeautify->setVisible(v);
}

// Walks the text once with a depth count and a flag for being inside quotes. "a(b(c))" becomes the
// lines "a", "(b" indented by 2, "(c" by 4, ")" by 4 and ")" by 2.
QString frmGenericMemoBox::Beautify(const QString& text)
{
    QString r;
    int n = 0;
    bool inside = false;
    const QString crlf = QStringLiteral("\r\n");
    for (const QChar ch : text) {
        // Old line breaks are dropped, so the result breaks only at parentheses.
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            continue;
        const bool quote = ch == QLatin1Char('\'') || ch == QLatin1Char('"');
        if (!inside) {
            if (ch == QLatin1Char('(')) {
                ++n;
                r += crlf + QString(2 * qMax(n, 0), QLatin1Char(' '));
            } else if (ch == QLatin1Char(')')) {
                // More closing than opening parentheses: the indent stays at the left margin.
                r += crlf + QString(2 * qMax(n, 0), QLatin1Char(' '));
                // Lowered after the indent is written, so a closing parenthesis stands under its
                // opening one. The count may fall below zero, and later opening ones first make up
                // for that.
                --n;
            }
            if (quote)
                inside = true;
        } else if (quote) {
            inside = false;
        }
        r += ch;
    }
    return r;
}

QMenu* frmGenericMemoBox::EditMenu()
{
    // The one menu is refilled on each call. Clearing deletes the actions it owns, so action
    // pointers kept from an earlier call are no longer valid.
    m_mnuPopup->clear();
    const bool ro = ReadOnly();
    const bool copy = m_richTextBox1->textCursor().hasSelection();
    const bool del = copy && !ro;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Only Rich Text on the clipboard offers Paste.
    const bool rich = mime && (mime->hasFormat(QStringLiteral("text/rtf")) ||
                               mime->hasFormat(QStringLiteral("application/rtf"))) &&
                      !mime->text().isEmpty();
    QAction* a = m_mnuPopup->addAction(QStringLiteral("Undo"), m_richTextBox1, &QPlainTextEdit::undo);
    a->setEnabled(!ro);
    m_mnuPopup->addSeparator();
    m_mnuPopup->addAction(QStringLiteral("Cut"), m_richTextBox1, &QPlainTextEdit::cut)->setEnabled(del);
    m_mnuPopup->addAction(QStringLiteral("Copy"), m_richTextBox1, &QPlainTextEdit::copy)->setEnabled(copy);
    m_mnuPopup->addAction(QStringLiteral("Paste"), m_richTextBox1, &QPlainTextEdit::paste)->setEnabled(rich && !ro);
    m_mnuPopup->addAction(QStringLiteral("Delete"), this, [this] {
        m_richTextBox1->textCursor().removeSelectedText();
    })->setEnabled(del);
    m_mnuPopup->addSeparator();
    m_mnuPopup->addAction(QStringLiteral("Select All"), m_richTextBox1, &QPlainTextEdit::selectAll)
        ->setEnabled(!m_richTextBox1->toPlainText().isEmpty());
    return m_mnuPopup;
}

void frmGenericMemoBox::OnOk()
{
    Utilities::SaveFormSize(this);
    SetCanceled(false);
    accept();
}

void frmGenericMemoBox::OnCancel()
{
    reject();
}

void frmGenericMemoBox::reject()
{
    SetCanceled(true);
    Utilities::SaveFormSize(this);
    DialogBase::reject();
}

// This step cannot be undone from the menu: setText replaces the whole content through
// setPlainText, which resets the undo history.
void frmGenericMemoBox::OnBeautify()
{
    // The box's own text: the cleaned Text would drop what it cannot carry (a degree sign).
    setText(Beautify(m_richTextBox1->toPlainText()));
    // A fixed-pitch face makes the indents line up. The box keeps it afterwards, also for texts
    // set later.
    QFont f = Utilities::CopyFont(m_richTextBox1->font());
    f.setFamily(QStringLiteral("Courier"));
    m_richTextBox1->setFont(f);
}

void frmGenericMemoBox::Layout()
{
    // The box's left offset, set in the constructor, serves as the margin on all sides and between
    // the buttons.
    const int m = m_richTextBox1->x();
    const int W = width();
    const int H = height();
    // Three margins come off the height: above the box, between box and buttons, and below the
    // buttons. The lower bound of 0 covers a window smaller than that.
    m_richTextBox1->setGeometry(m, m, qMax(W - 2 * m, 0), qMax(H - 3 * m - m_cmdCancel->height(), 0));
    if (ReadOnly()) {
        // A text that is only read needs one way out, so OK takes the corner where Cancel stands
        // otherwise.
        m_cmdCancel->hide();
        m_cmdOK->move(qMax(W - m_cmdOK->width() - m, 0), qMax(H - m_cmdOK->height() - m, 0));
    } else {
        m_cmdCancel->show();
        m_cmdCancel->move(qMax(W - m_cmdCancel->width() - m, 0), qMax(H - m_cmdCancel->height() - m, 0));
        m_cmdOK->move(m_cmdCancel->x() - m - m_cmdOK->width(), m_cmdCancel->y());
    }
    // Placed even while hidden, so setShowBeautify can show it without a new layout. With width
    // 330, margin 8 and buttons 73 wide, Cancel stands at 249, OK at 168 and Beautify at 87.
    m_cmdBeautify->move(qMax(m_cmdOK->x() - m - m_cmdBeautify->width(), 0), m_cmdOK->y());
}

void frmGenericMemoBox::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Layout();
}

void frmGenericMemoBox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Layout();
    if (ReadOnly())
        Utilities::TrySetFocus(m_cmdOK);
}

void frmGenericMemoBox::changeEvent(QEvent* e)
{
    DialogBase::changeEvent(e);
    // A read-only text is only looked at: each return to the dialog lands on OK.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && ReadOnly())
        Utilities::TrySetFocus(m_cmdOK);
}
