#include "controls/ui/qv7dcClassification.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QStyle>

namespace
{
const char* const kFullNames[] = {"Unclassified", "Confidential", "Secret", "Top Secret"};
}

qv7dcClassification::qv7dcClassification(QWidget* parent) : QWidget(parent), DataItemContainerMembers(this)
{
    m_lblLabel = new QLabel(this);
    m_lblLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblLabel->installEventFilter(this);
    m_combo = new DataItemCombo(this);
    m_combo->setObjectName(QStringLiteral("cboClassification"));
    m_combo->installEventFilter(this);
    m_combo->view()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("UnclassifiedXXX")));
    m_timer1 = new QTimer(this);
    m_timer1->setInterval(1);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        if (m_combo->IsDroppedDown())
            return;
        m_timer1->stop();
        CloseList();
    });
    connect(m_combo, &DataItemCombo::AboutToDropDown, this, [this] { OpenList(); });
    connect(m_combo, &QComboBox::activated, this, [this](int) { emit Click(); });
    DataItemControl::FocusThrough(this, m_combo);
    resize(TwipsToPixels(2085), TwipsToPixels(1920));
}

qv7dcClassification::~qv7dcClassification()
{
    m_timer1->stop();
    m_combo->removeEventFilter(this);
    m_lblLabel->removeEventFilter(this);
}

// ---- levels and colours ----------------------------------------------------------------------------

int qv7dcClassification::Level(const QString& text) const
{
    if (text.isEmpty())
        return 1;
    return m_letters.indexOf(text.left(1).toUpper()) + 1;
}

void qv7dcClassification::PaintLevel()
{
    const int level = Level(m_combo->currentText());
    if (level < 1 || level > 4)
        return;
    m_backColor = m_colors[level - 1];
    QPalette pal = m_combo->palette();
    pal.setColor(QPalette::Base, DataItemColor::ToQColor(m_backColor));
    pal.setColor(QPalette::Button, DataItemColor::ToQColor(m_backColor));
    m_combo->setPalette(pal);
}

void qv7dcClassification::PaintText(uint c)
{
    m_textColor = c;
    QPalette pal = m_combo->palette();
    pal.setColor(QPalette::Text, DataItemColor::ToQColor(c));
    pal.setColor(QPalette::ButtonText, DataItemColor::ToQColor(c));
    m_combo->setPalette(pal);
}

void qv7dcClassification::SetLevelColor(int level, uint c)
{
    m_colors[level] = c;
    PaintLevel();
}

void qv7dcClassification::setBackColor(uint c)
{
    m_backColor = c;
    QPalette pal = m_combo->palette();
    pal.setColor(QPalette::Base, DataItemColor::ToQColor(c));
    pal.setColor(QPalette::Button, DataItemColor::ToQColor(c));
    m_combo->setPalette(pal);
    NotifyChanged("BackColor");
}

// ---- value -------------------------------------------------------------------------------------------

QString qv7dcClassification::Text() const
{
    return m_combo->currentText();
}

void qv7dcClassification::FillLetters()
{
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    for (const QChar c : m_letters)
        m_combo->addItem(QString(c));
}

void qv7dcClassification::setText(const QString& text)
{
    // The empty text stands for Unclassified, as everywhere else the level is read.
    const QString letter = text.isEmpty() ? QStringLiteral("U") : text.left(1).toUpper();
    const int p = m_letters.indexOf(letter) + 1;
    if (p == 0) {
        emit UserError(this, QString());
        return;
    }
    m_userChanged = false;
    m_opened = letter;
    ++m_hostSets;
    PaintText(m_unchangedTextColor);
    if (m_combo->currentText().left(1) == letter && m_committed == letter)
        return;
    FillLetters();
    m_combo->setCurrentIndex(p - 1);
    PaintLevel();
    m_committed = letter;
    emit UserNoError(this);
    NotifyChanged("Text");
}

QVariant qv7dcClassification::Value()
{
    SimulateLostFocus();
    return Text();
}

void qv7dcClassification::setValue(const QVariant& value)
{
    setText(!value.isValid() || value.isNull() ? QString() : value.toString());
}

bool qv7dcClassification::IsValid(QString&) const
{
    // A run of levels in their order ("CS", "UCS") reads as its first letter everywhere else.
    const QString t = m_combo->currentText();
    return m_letters.contains(t);
}

void qv7dcClassification::Commit()
{
    if (m_combo->currentText().isEmpty() && m_combo->count() > 0 && m_combo->itemText(0) == QLatin1String("U"))
        m_combo->setCurrentIndex(0); // nothing shown reads as Unclassified
    QString msg;
    if (IsValid(msg)) {
        const QString shown = m_combo->currentText();
        if (shown != m_committed && !shown.isEmpty()) {
            PaintText(m_changedTextColor);
            m_userChanged = true;
            const QString old = m_committed;
            m_committed = shown;
            PaintLevel();
            m_combo->update();
            emit UserChangedValue(this, old, shown);
        } else {
            PaintLevel();
        }
        return;
    }
    emit UserError(this, QString());
    const QString committed = m_committed;
    FillLetters();
    m_committed.clear(); // so the set below shows the letter again
    setText(committed);
}

bool qv7dcClassification::CanRestore() const
{
    return isEnabled() && !m_combo->IsDroppedDown() && m_letters.contains(m_opened) && m_opened.size() == 1 &&
           (m_combo->currentText() != m_opened || m_committed != m_opened);
}

void qv7dcClassification::RestoreOpened()
{
    FillLetters();
    {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(m_letters.indexOf(m_opened));
    }
    m_restoring = true;
    Commit();
    m_restoring = false;
    // Back at the host's letter: nothing of the user's is left to show as changed.
    if (m_committed == m_opened) {
        m_userChanged = false;
        PaintText(m_unchangedTextColor);
    }
}

void qv7dcClassification::SimulateLostFocus()
{
    if (m_combo->IsDroppedDown())
        m_combo->hidePopup();
    m_timer1->stop();
    CloseList();
    Commit();
}

void qv7dcClassification::setAllowTopSecret(bool v)
{
    m_allowTopSecret = v;
    m_letters = v ? QStringLiteral("UCST") : QStringLiteral("UCS");
    FillLetters();
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(-1);
}

// ---- the list ----------------------------------------------------------------------------------------

void qv7dcClassification::OpenList()
{
    if (m_opening)
        return;
    m_opening = true;
    const QString remembered = m_combo->currentText();
    QPalette pal = m_combo->palette();
    pal.setColor(QPalette::Base, DataItemColor::ToQColor(DataItemColor::WindowBackground));
    pal.setColor(QPalette::Button, DataItemColor::ToQColor(DataItemColor::WindowBackground));
    pal.setColor(QPalette::Text, DataItemColor::ToQColor(DataItemColor::WindowText));
    m_combo->setPalette(pal);
    {
        const QSignalBlocker block(m_combo);
        m_combo->clear();
        for (int i = 0; i < m_letters.size(); ++i)
            m_combo->addItem(QString::fromLatin1(kFullNames[i]));
        m_combo->setCurrentIndex(qMax(0, Level(remembered) - 1));
    }
    m_timer1->start();
    m_opening = false;
}

void qv7dcClassification::CloseList()
{
    if (m_combo->count() == 0 || m_combo->itemText(0) != QLatin1String(kFullNames[0]))
        return;
    const int i = m_combo->currentIndex();
    FillLetters();
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(i);
    PaintText(m_textColor);
    Commit();
}

// ---- keys, mouse, focus ----------------------------------------------------------------------------

bool qv7dcClassification::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // While there is a pick to put back, Esc is the box's before it is the window's.
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier && CanRestore()) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Escape && !m_combo->IsDroppedDown()) {
                int keyCode = DataItemControl::VbKeyCode(ke);
                int shift = DataItemControl::VbShift(ke->modifiers());
                emit KeyDown(keyCode, shift);
                if (keyCode == 0)
                    return true;
                if (shift == 0 && CanRestore()) {
                    RestoreOpened();
                    return true;
                }
                return false; // nothing to put back: the box passes Esc on to the window
            }
            const bool opens = ke->key() == Qt::Key_F4 || (ke->key() == Qt::Key_Down && (ke->modifiers() & Qt::AltModifier));
            if (opens || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
                return false;
            int keyCode = DataItemControl::VbKeyCode(ke);
            int shift = DataItemControl::VbShift(ke->modifiers());
            emit KeyDown(keyCode, shift);
            const QString t = ke->text().toUpper();
            if (t.size() == 1 && t.at(0).isPrint()) {
                const int p = m_letters.indexOf(t) + 1;
                if (p > 0) {
                    if (m_combo->IsDroppedDown()) {
                        m_combo->setCurrentIndex(p - 1);
                        m_combo->hidePopup();
                    } else {
                        FillLetters();
                        const QSignalBlocker block(m_combo);
                        m_combo->setCurrentIndex(p - 1);
                        Commit();
                    }
                }
            }
            // Nothing is typed into the box, Delete included; the moving keys reach it and step the
            // letter, unless the host took the key (code 0). Other keys stay in the box, as before.
            const bool typed = (t.size() == 1 && t.at(0).isPrint()) || ke->key() == Qt::Key_Backspace;
            if (typed || keyCode == 0 || keyCode == 46)
                return true;
            if (m_combo->IsDroppedDown())
                return false;
            const int k = ke->key();
            const bool steps = ((k == Qt::Key_Up || k == Qt::Key_Down) && !(ke->modifiers() & Qt::AltModifier)) ||
                               k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
            return !steps;
        }
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(event);
            int keyCode = DataItemControl::VbKeyCode(ke);
            int shift = DataItemControl::VbShift(ke->modifiers());
            emit KeyUp(keyCode, shift);
            return false;
        }
        case QEvent::Wheel:
            return true;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_combo->IsDroppedDown())
                Commit();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            emit DblClick();
            return false;
        default:
            return false;
        }
    }
    if (watched == m_lblLabel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            int button = (me->buttons() | me->button()) & Qt::LeftButton ? 1 : 0;
            button |= (me->buttons() | me->button()) & Qt::RightButton ? 2 : 0;
            int shift = DataItemControl::VbShift(me->modifiers());
            float x = float(m_lblLabel->x() + me->position().x());
            float y = float(m_lblLabel->y() + me->position().y());
            if (event->type() == QEvent::MouseButtonPress)
                emit MouseDown(button, shift, x, y);
            else if (event->type() == QEvent::MouseMove)
                emit MouseMove(button, shift, x, y);
            else {
                emit MouseUp(button, shift, x, y);
                emit Click();
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            emit DblClick();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- caption, layout, font, enabled -------------------------------------------------------------------

void qv7dcClassification::setLabelVisible(bool v)
{
    m_labelVisible = v;
    Layout();
}

void qv7dcClassification::setDottedLabel(bool v)
{
    m_dottedLabel = v;
    NotifyChanged("DottedLabel");
}

void qv7dcClassification::setLabel(const QString& label)
{
    m_label = label;
    if (!m_dottedLabel)
        m_lblLabel->setText(label);
    else if (label.isEmpty())
        m_lblLabel->setText(QString());
    else
        m_lblLabel->setText(BuildDottedCaption(label, m_lblLabel->font(), m_lblLabel->width()));
    NotifyChanged("Label");
}

QString qv7dcClassification::Caption() const
{
    return m_lblLabel->text();
}

void qv7dcClassification::setValueWidth(short v)
{
    m_valueWidth = v;
    Layout();
    NotifyChanged("ValueWidth");
}

int qv7dcClassification::RecommendedWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("Ux")) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
}

int qv7dcClassification::RecommendedHeight() const
{
    return m_combo->sizeHint().height();
}

void qv7dcClassification::Layout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int comboH = m_combo->sizeHint().height();
    if (!m_labelVisible && height() != comboH)
        resize(width(), comboH);
    const int gap = TwipsToPixels(50);
    // The letter, a blank and the drop button: the narrowest box that still shows the level.
    const int comboW = m_labelVisible ? fontMetrics().horizontalAdvance(QStringLiteral("U ")) +
                                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4
                                      : width();
    const int capW = m_labelVisible ? qMax(width() - comboW - gap, 0) : 0;
    m_lblLabel->setGeometry(0, gap, capW, qMax(height() - gap, 0));
    m_lblLabel->setVisible(m_labelVisible);
    m_combo->setGeometry(m_labelVisible ? capW + gap : 0, 0, comboW, comboH);
    const bool blocked = signalsBlocked();
    blockSignals(true);
    setLabel(m_label);
    blockSignals(blocked);
    m_inLayout = false;
    emit Resize();
}

void qv7dcClassification::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

void qv7dcClassification::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    SpreadToolTip();
}

QFont qv7dcClassification::Font() const
{
    return m_lblLabel->font();
}

void qv7dcClassification::setControlFont(const QFont& f)
{
    m_lblLabel->setFont(f);
    setFont(QFont(f));
    m_combo->setFont(QFont(f));
    Layout();
    NotifyChanged("Font");
}

void qv7dcClassification::setMousePointer(short v)
{
    m_mousePointer = v;
    if (v == 0)
        m_combo->unsetCursor();
    else
        m_combo->setCursor(v == 11 ? Qt::WaitCursor : Qt::ArrowCursor);
    NotifyChanged("MousePointer");
}

void qv7dcClassification::setMouseIcon(const QPixmap& p)
{
    m_mouseIcon = p;
    NotifyChanged("MouseIcon");
}

void qv7dcClassification::setControlEnabled(bool v)
{
    setEnabled(v);
    m_combo->setEnabled(v);
    QFont f = font();
    f.setBold(!v);
    setFont(f);
    m_combo->setFont(f);
    DataItemControl::PaintLabelEnabled(m_lblLabel, this, v);
    if (!v)
        Layout();
    NotifyChanged("Enabled");
}

// ---- stored properties ---------------------------------------------------------------------------------

void qv7dcClassification::NotifyChanged(const char* name)
{
    const QString n = QString::fromLatin1(name);
    emit PropertyChanged(n);
    NotifyHost(n);
}

namespace
{
const char* const kOrder[] = {"UnclassifiedColor", "ConfidentialColor", "SecretColor", "TopSecretColor",
                              "ValueWidth", "LabelVisible", "DottedLabel", "Label", "AllowTopSecret", "Font",
                              "BackColor", "MouseIcon", "MousePointer", "Enabled", "Text"};
}

void qv7dcClassification::InitProperties()
{
    m_userChanged = false;
    m_committed.clear();
    m_labelVisible = true;
    m_dottedLabel = false;
    m_label.clear();
    m_allowTopSecret = false;
    m_valueWidth = -1;
    m_colors[0] = DataItemColor::WindowBackground;
    m_colors[1] = 0xC0FFFFu;
    m_colors[2] = 0xC0C0FFu;
    m_colors[3] = 0xFFFFC0u;
    m_unchangedTextColor = m_changedTextColor = DataItemColor::WindowText;
    setControlFont(AmbientFont());
}

void qv7dcClassification::ReadProperties(const PropertyBag& bag)
{
    const QHash<QString, QVariant> defaults{
        {"UnclassifiedColor", uint(DataItemColor::WindowBackground)}, {"ConfidentialColor", uint(0xC0FFFF)},
        {"SecretColor", uint(0xC0C0FF)}, {"TopSecretColor", uint(0xFFFFC0)}, {"ValueWidth", short(-1)},
        {"LabelVisible", true}, {"DottedLabel", false}, {"Label", QString()}, {"AllowTopSecret", false},
        {"Font", AmbientFont()}, {"BackColor", uint(DataItemColor::WindowBackground)}, {"MouseIcon", QVariant()},
        {"MousePointer", short(0)}, {"Enabled", true}, {"Text", QStringLiteral("U")}};
    for (const char* name : kOrder) {
        const QMetaProperty mp = metaObject()->property(metaObject()->indexOfProperty(name));
        const QVariant stored = bag.ReadProperty(QString::fromLatin1(name), defaults.value(QString::fromLatin1(name)));
        QVariant v;
        if (!stored.isValid() || !ConvertStoredProperty(stored, mp.metaType(), v))
            continue; // an entry that cannot be read leaves the member as it was
        mp.write(this, v);
    }
}

void qv7dcClassification::WriteProperties(PropertyBag& bag) const
{
    const QHash<QString, QVariant> defaults{
        {"UnclassifiedColor", uint(DataItemColor::WindowBackground)}, {"ConfidentialColor", uint(0xC0FFFF)},
        {"SecretColor", uint(0xC0C0FF)}, {"TopSecretColor", uint(0xFFFFC0)}, {"ValueWidth", short(-1)},
        {"LabelVisible", true}, {"DottedLabel", false}, {"Label", QString()}, {"AllowTopSecret", false},
        {"Font", AmbientFont()}, {"BackColor", uint(DataItemColor::WindowBackground)}, {"MouseIcon", QVariant()},
        {"MousePointer", short(0)}, {"Enabled", true}, {"Text", QStringLiteral("U")}};
    for (const char* name : kOrder) {
        QVariant v = property(name);
        if (v.metaType().id() == QMetaType::QPixmap && v.value<QPixmap>().isNull())
            v = QVariant();
        bag.WriteProperty(QString::fromLatin1(name), v, defaults.value(QString::fromLatin1(name)));
    }
}
