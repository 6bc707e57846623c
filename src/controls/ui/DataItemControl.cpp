/*
 * Lays out a one-row entry control, made of a caption, an optional classification combo and a
 * value box, and keeps its text checked, coloured and stored. Key and mouse events of the parts
 * come in through eventFilter, which turns them into the control's own signals. The text is judged
 * by DataItemRules against m_limits, and the outcome picks the unmodified, the modified or the
 * invalid colour. Layout shares out the width from the control's own font, and the size hints
 * repeat its sums. Stored properties are read and written by name through Qt's meta-object, in the
 * orders that ReadOrder and WriteOrder give.
 */
#include "controls/ui/DataItemControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>

#include "controls/ui/DataItemControlServicesUi.h"
#include "platform/core/KeyCodes.h"
#include "platform/core/Variant.h"
#include "platform/grid/ColorValue.h"
#include "shared/ui/BoxUndo.h"

namespace DataItemColor
{
QColor ToQColor(quint32 c) { return grid::ToQColor(qint32(c)); }
}

int TwipsToPixels(double twips)
{
    // At 96 dots per inch a pixel is 15 twips: 50 twips give 3 pixels, 350 give 23 and 4365 give
    // 291.
    return qRound(twips / 15.0);
}

QString BuildDottedCaption(const QString& label, const QFont& font, int width)
{
    const QFontMetrics fm(font);
    QString s = label + QStringLiteral(": ");
    const int room = qMax(0, width - fm.horizontalAdvance(s));
    // At least 1, because the next line divides by it. With a width of 100, a text of 40 and a dot
    // of 4, room is 60 and 15 dots are added.
    const int dot = qMax(1, fm.horizontalAdvance(QLatin1Char('.')));
    s += QString(room / dot, QLatin1Char('.'));
    // The width of the joined text can differ from the sum of its parts, and a long label may not
    // fit at all. Characters then go from the end, the label's own included, until the text fits
    // or is empty.
    while (!s.isEmpty() && fm.horizontalAdvance(s) > width)
        s.chop(1);
    return s;
}

void DataItemCombo::showPopup()
{
    // This must come before the base call: the connected slot swaps the short entries for the full
    // names, and the list has to open with those.
    emit AboutToDropDown();
    m_dropped = true;
    m_escaped = false;
    QComboBox::showPopup();
    // The list's window also closes by itself (Esc, a click elsewhere), without hidePopup.
    if (QWidget* list = view()->window(); list != window()) {
        // Installing a filter that is already there moves it instead of adding it twice, so this
        // can run at every opening.
        list->installEventFilter(this);
        view()->installEventFilter(this);
    }
}

bool DataItemCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == view()->window())
        m_dropped = false;
    // Esc reaches the open list's view before the list closes on it.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        (watched == view() || watched == view()->window()) &&
        DataItemControl::IsPlainEscape(static_cast<QKeyEvent*>(event)))
        m_escaped = true;
    return QComboBox::eventFilter(watched, event);
}

void DataItemCombo::hidePopup()
{
    QComboBox::hidePopup();
    m_dropped = false;
}

namespace
{
// Position i here belongs to letter i of m_letters, in both arrays. The first letter of a full
// name must also be its classification letter, because ReadBackClassification takes it from there.
const char* const kShortNames[] = {"(U)", "(C)", "(S)", "(T)"};
const char* const kFullNames[] = {"Unclassified", "Confidential", "Secret", "Top Secret"};
}

DataItemControl::DataItemControl(QWidget* parent) : QWidget(parent), DataItemContainerMembers(this)
{
    // One row: a layout gives it room across, never more height than the row needs.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_lblLabel = new QLabel(this);
    m_lblLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cboClassification = new DataItemCombo(this);
    m_cboClassification->setObjectName(QStringLiteral("cboClassification"));
    m_cboClassification->setFocusPolicy(Qt::StrongFocus);
    m_timer1 = new QTimer(this);
    // The timer polls while the list is open. The first tick that finds it closed stops the timer
    // and reads the choice back, however the list was closed.
    m_timer1->setInterval(1);
    connect(m_timer1, &QTimer::timeout, this, [this] { TimerTick(); });
    connect(m_cboClassification, &DataItemCombo::AboutToDropDown, this, [this] {
        FillFullList();
        m_timer1->start();
    });
    m_cboClassification->installEventFilter(this);
    InstallPartFilters(m_lblLabel, false);
    FillShortList();
    // The closed combo is sized for "(U)", so the open list needs a least width of its own for the
    // full names.
    m_cboClassification->view()->setMinimumWidth(75);
    resize(TwipsToPixels(4365), TwipsToPixels(1920));
}

DataItemControl::~DataItemControl()
{
    // The parts are children, which QWidget's destructor deletes after this body and after the
    // members of this class are gone. The timer and the filters on the combo and the caption are
    // cut off before that.
    m_timer1->stop();
    m_cboClassification->removeEventFilter(this);
    m_lblLabel->removeEventFilter(this);
}

// ---- value ------------------------------------------------------------------------------------

QVariant DataItemControl::Value()
{
    // Reading the value first completes a choice still pending in the classification combo. This
    // getter can therefore close the open list and emit UserChangedClassification.
    SimulateLostFocus();
    return Text();
}

void DataItemControl::setValue(const QVariant& value)
{
    PaintHold hold(*this);
    setText(TextOfValue(value));
}

QString DataItemControl::TextOfValue(const QVariant& value)
{
    // A value takes the text it has always had: True and False for a Yes/No, numbers without
    // exponent noise; Qt's own text ("true") matches no pick-list entry.
    return IsEmpty(value) || IsNull(value) || value.isNull() ? QString() : CStr(value);
}

void DataItemControl::setDataItemName(const QString& name)
{
    m_dataItemName = name;
    NotifyChanged("DataItemName");
}

bool DataItemControl::IsValid(QString& ErrMsg) const
{
    return DataItemRules::ValidateText(m_limits, Text(), ErrMsg);
}

void DataItemControl::SimulateLostFocus()
{
    ReadBackClassification();
}

void DataItemControl::Paint(quint32 color)
{
    m_paintedColor = color;
    // While m_paintHold is not 0 the colour is just recorded in m_paintedColor, and the box gets
    // it when ShowPaintedColor next runs.
    if (m_paintHold == 0)
        ShowPaintedColor();
}

void DataItemControl::ShowPaintedColor()
{
    // Painting is skipped when the box already has this colour. m_boxPainted lets the first call
    // through, when m_boxColor does not yet stand for anything on the box.
    if (m_boxPainted && m_boxColor == m_paintedColor)
        return;
    m_boxPainted = true;
    m_boxColor = m_paintedColor;
    PaintBox(DataItemColor::ToQColor(m_paintedColor));
}

quint32 DataItemControl::ChangedTextColor() const
{
    // Undone back to the committed text, the box shows the value as its state is, as after Esc: no
    // edit is left to show. Typed back to it, the text is the user's entry all the same.
    if (!HasEditToUndo() && m_boxUndo && m_boxUndo->Undoing())
        return m_userChanged ? m_modifiedValidColor : m_unmodifiedColor;
    return m_modifiedValidColor;
}

void DataItemControl::RaiseValidity(const QString&)
{
    QString msg;
    // One of the two signals goes out per call, after the colour has been chosen, so a slot that
    // looks at the control finds the new state.
    if (IsValid(msg)) {
        Paint(ChangedTextColor());
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        emit UserError(this, msg);
    }
}

void DataItemControl::setUserChanged(bool v)
{
    m_userChanged = v;
    // The colour follows the flag alone and the text is not checked here. The invalid colour comes
    // from RaiseValidity or ForceInvalidColor.
    Paint(v ? m_modifiedValidColor : m_unmodifiedColor);
}

void DataItemControl::ForceInvalidColor()
{
    Paint(m_invalidColor);
}

// ---- limits and colours -------------------------------------------------------------------------


void DataItemControl::setMinLen(short v) { m_limits.MinLen = v; NotifyChanged("MinLen"); }
void DataItemControl::setMaxLen(short v)
{
    m_limits.MaxLen = v;
    // The length limit also sets the width of the value box, so unlike the other limits it needs a
    // new layout.
    Layout();
    NotifyChanged("MaxLen");
}
void DataItemControl::setAllowZero(bool v) { m_limits.AllowZero = v; NotifyChanged("AllowZero"); }
void DataItemControl::setAllowBlank(bool v) { m_limits.AllowBlank = v; NotifyChanged("AllowBlank"); }
void DataItemControl::setBoundsMin(double v) { m_limits.BoundsMin = v; NotifyChanged("BoundsMin"); }
void DataItemControl::setBoundsMax(double v) { m_limits.BoundsMax = v; NotifyChanged("BoundsMax"); }
void DataItemControl::setBoundsCheck(bool v) { m_limits.BoundsCheck = v; NotifyChanged("BoundsCheck"); }
void DataItemControl::setAllowedChars(const QString& v)
{
    m_limits.AllowedChars = v;
    NotifyChanged("AllowedChars");
}
void DataItemControl::setModifiedValidColor(uint c)
{
    // The new colour is recorded for the next paint; the box is not repainted here. The same holds
    // for the two setters below.
    m_modifiedValidColor = c;
    NotifyChanged("ModifiedValidColor");
}
void DataItemControl::setUnmodifiedColor(uint c)
{
    m_unmodifiedColor = c;
    NotifyChanged("UnmodifiedColor");
}
void DataItemControl::setInvalidColor(uint c)
{
    m_invalidColor = c;
    NotifyChanged("InvalidColor");
}

// ---- classification -------------------------------------------------------------------------------

void DataItemControl::FillShortList()
{
    m_cboClassification->clear();
    for (int i = 0; i < m_letters.size(); ++i)
        m_cboClassification->addItem(QString::fromLatin1(kShortNames[i]));
    // The position in m_letters is the combo index: "S" in "UCS" selects entry 2, "(S)". A letter
    // that is not offered gives -1, which selects nothing.
    m_cboClassification->setCurrentIndex(m_letters.indexOf(m_classification));
}

void DataItemControl::FillFullList()
{
    m_cboClassification->clear();
    for (int i = 0; i < m_letters.size(); ++i)
        m_cboClassification->addItem(QString::fromLatin1(kFullNames[i]));
    m_cboClassification->setCurrentIndex(m_letters.indexOf(m_classification));
}

void DataItemControl::setClassification(const QString& letter)
{
    // The size test is needed because contains() looks for a substring: "" and "UC" would both be
    // found in "UCS". "T" is refused as long as Top Secret is not among the letters.
    if (letter.size() != 1 || !m_letters.contains(letter))
        return;
    const QString old = m_classification;
    m_classification = letter;
    // The short list is put back even when the letter stays the same, since the full list may be
    // loaded; the signal below goes out for a real change alone.
    FillShortList();
    if (letter != old)
        emit UserChangedClassification(this, old, letter);
}

void DataItemControl::ReadBackClassification()
{
    // The first entry tells which list is loaded: "Unclassified" means the full one, "(U)" the
    // short one. With the short list there is no choice to read, so callers may come here at any
    // time.
    if (m_cboClassification->count() == 0 ||
        m_cboClassification->itemText(0) != QLatin1String(kFullNames[0]))
        return;
    if (m_cboClassification->IsDroppedDown())
        m_cboClassification->hidePopup();
    m_timer1->stop();
    const int i = m_cboClassification->currentIndex();
    // The letter has to be taken before FillShortList clears the combo. "Secret" gives "S"; with
    // nothing selected the present classification stays.
    const QString letter = i >= 0 ? m_cboClassification->itemText(i).left(1) : m_classification;
    // A slot of the signal that setClassification emits may read Value() and come back here. With
    // the short list already in place that nested call returns at the first test.
    FillShortList(); // the full list is read once
    setClassification(letter);
}

void DataItemControl::TimerTick()
{
    if (m_cboClassification->IsDroppedDown())
        return;
    m_timer1->stop();
    ReadBackClassification();
}

void DataItemControl::setAllowTopSecret(bool v)
{
    m_allowTopSecret = v;
    // "UCS" is the beginning of "UCST", so the positions of the first three letters in the name
    // arrays hold for both. The combo's entries follow at its next fill.
    m_letters = v ? QStringLiteral("UCST") : QStringLiteral("UCS");
}

void DataItemControl::setClassificationVisible(bool v)
{
    m_classificationVisible = v;
    Layout();
}

void DataItemControl::OnClassificationKey(QKeyEvent* e)
{
    const QString t = e->text().toUpper();
    if (t.size() == 1 && t.at(0).isPrint() && m_letters.contains(t)) {
        // The letter counts at once, and opening the list then shows the full names with it
        // selected. If the user closes the list without another choice, reading back finds the
        // same letter and no second signal goes out.
        setClassification(t);
        m_cboClassification->showPopup();
    }
}

// ---- caption and layout ------------------------------------------------------------------------

void DataItemControl::setLabelVisible(bool v)
{
    m_labelVisible = v;
    Layout();
}

void DataItemControl::setDottedLabel(bool v)
{
    m_dottedLabel = v;
    NotifyChanged("DottedLabel");
}

void DataItemControl::setLabel(const QString& label)
{
    m_label = label;
    // A caption's "&" marks its access key, which leads to the value, as on every other label.
    m_lblLabel->setBuddy(label.contains(QLatin1Char('&')) ? ValueBox() : nullptr);
    // A dotted caption is made for the caption's present width, so Layout calls this again each
    // time it has placed the parts. An empty label is kept apart, or it would show as ": " and a
    // row of dots.
    if (!m_dottedLabel && !CaptionAlwaysDotted())
        m_lblLabel->setText(label);
    else if (label.isEmpty())
        m_lblLabel->setText(QString());
    else
        m_lblLabel->setText(BuildDottedCaption(label, m_lblLabel->font(), m_lblLabel->width()));
    NotifyChanged("Label");
}

QString DataItemControl::Caption() const
{
    return m_lblLabel->text();
}

void DataItemControl::setValueWidth(short v)
{
    m_valueWidth = v;
    Layout();
    NotifyChanged("ValueWidth");
}

int DataItemControl::ClassificationComboWidth() const
{
    return FitClassificationCombo(fontMetrics().horizontalAdvance(QStringLiteral("(U)")) + TwipsToPixels(350));
}

int DataItemControl::FitClassificationCombo(int width) const
{
    // The drop button of this platform's style may be wider than the room the width leaves for
    // it: the combo then grows until its short entry shows whole.
    QStyleOptionComboBox opt;
    // The size is asked of the style for the text "(U)" rather than of the combo, whose own hint
    // depends on the entries loaded, short or full.
    opt.initFrom(m_cboClassification);
    opt.currentText = QStringLiteral("(U)");
    const QFontMetrics fm(m_cboClassification->font());
    const QSize text(fm.horizontalAdvance(opt.currentText), fm.height());
    const QSize fit = m_cboClassification->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, m_cboClassification);
    return qMax(width, fit.width());
}

int DataItemControl::LabelReserve() const
{
    // Room for the label with its colon and two dots, plus 3 pixels, so that a dotted caption
    // still shows as one.
    return fontMetrics().horizontalAdvance(m_label + QStringLiteral(": ..")) + TwipsToPixels(50);
}

void DataItemControl::Layout()
{
    // Stops a nested call while parts are being placed. Each way out has to clear the flag, the
    // early return included, or the control would not be laid out again.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int W = width();
    const int H = height();
    const int gap = TwipsToPixels(50);
    const int comboW = ClassificationComboWidth();
    // The greater of the two counts is the box's width in characters: MaxLen 10 with ValueWidth 4
    // gives 10. With the defaults 0 and -1 it is 0, which means the box takes all the room there
    // is.
    const int n = int(DataItemRules::MaxDouble(m_limits.MaxLen, m_valueWidth));
    // What the host's width leaves the value box beside the caption, the combo and a button.
    int room = W - ValueTrail();
    if (m_labelVisible)
        room -= LabelReserve();
    if (m_classificationVisible)
        room -= comboW + gap + (!m_labelVisible && ComboLeftAfterHiddenCaption() ? gap : 0);
    // With W 291, no trail, a label reserve of 60, a combo of 45 and a gap of 3, room is 291 - 60
    // - 48 = 183.
    int w = room;
    if (n > 0) {
        // A list's stored codes are short; it shows its entries whole as far as the room the host
        // gives it allows: the caption beside it is not cut or covered for a long entry.
        w = qMax(fontMetrics().horizontalAdvance(QString(n + 1, QLatin1Char('X'))), qMin(ListWidth(), room));
        // The character width can still exceed the room: n = 2 at 8 pixels an "X" asks for 24 even
        // where room is 10. A box that has to stay within the room is cut down to it, but not
        // below 0.
        if (ValueBoxWithinRoom() && w > room)
            w = qMax(room, 0);
    }
    const int boxH = qMax(H, 0);
    if (!KeepsPartsWhenTooNarrow())
        w = qMax(w, 0);  // the caption then takes what is left beside an empty box
    int capW = 0;
    // The caption gets what the other parts leave. With W 291, a box of 183, a gap of 3 and a
    // combo of 45, it is 291 - 183 - 3 - 48 = 57, before the trail and the extra.
    if (m_labelVisible)
        capW = W - w - gap - (m_classificationVisible ? comboW + gap : 0) - ValueTrail() + CaptionExtra();
    if (capW < 0 || w - ButtonsWidth() < 0) {
        // A control that keeps its parts leaves them where they last were and emits no Resize. Any
        // other goes on with a caption width of at least 0.
        if (KeepsPartsWhenTooNarrow()) {
            m_inLayout = false;
            return;
        }
        capW = qMax(capW, 0);
    }
    m_lblLabel->setGeometry(0, gap, capW, qMax(H - gap, 0));
    m_lblLabel->setVisible(m_labelVisible);
    // With the caption hidden capW is 0, so the combo starts at 0 or, for a control that asks for
    // it, one gap in. That is the additional gap taken off room above.
    const int comboLeft = (m_labelVisible || ComboLeftAfterHiddenCaption()) ? capW + gap : 0;
    m_cboClassification->setGeometry(comboLeft, 0, comboW, m_cboClassification->sizeHint().height());
    m_cboClassification->setVisible(m_classificationVisible);
    m_cboClassification->setEnabled(m_classificationVisible && Enabled());
    int left = ValueLeftWhenAlone();
    if (m_classificationVisible)
        left = comboLeft + comboW + gap;
    else if (m_labelVisible)
        left = capW + gap;
    PlaceValuePart(left, w, boxH);
    // The former state is put back afterwards, so signals that a caller had blocked stay blocked.
    const bool blocked = signalsBlocked();
    blockSignals(true); // rebuilding the caption is no change of the stored label
    setLabel(m_label);
    blockSignals(blocked);
    // Cleared before the signal, so that a slot which changes a size or a label gets its layout.
    m_inLayout = false;
    emit Resize();
}

QSize DataItemControl::minimumSizeHint() const
{
    const int gap = TwipsToPixels(50);
    const int n = int(DataItemRules::MaxDouble(m_limits.MaxLen, m_valueWidth));
    // One character more than the count, as in Layout. A box of no set width is given 4 here, so
    // it asks for five "X".
    int w = fontMetrics().horizontalAdvance(QString((n > 0 ? n : 4) + 1, QLatin1Char('X')));
    if (n > 0)
        w = qMax(w, ListWidth());
    // This is Layout's caption sum turned round: a box of width w with this much added leaves the
    // caption exactly LabelReserve. A change to one of the two sums needs the same change in the
    // other.
    if (m_labelVisible)
        w += LabelReserve() + gap - CaptionExtra();
    if (m_classificationVisible)
        w += ClassificationComboWidth() + gap + (!m_labelVisible && ComboLeftAfterHiddenCaption() ? gap : 0);
    return {w + ValueTrail(), RecommendedHeight()};
}

QSize DataItemControl::sizeHint() const
{
    const QSize least = minimumSizeHint();
    const int n = int(DataItemRules::MaxDouble(m_limits.MaxLen, m_valueWidth));
    if (n > 0)
        return least;
    // A box of no set width would like 16 characters more than its minimum, 21 in all; one with a
    // set width asks for no more than it needs.
    const QFontMetrics fm = fontMetrics();
    return {least.width() + fm.horizontalAdvance(QString(16, QLatin1Char('X'))), least.height()};
}

void DataItemControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

QStringList DataItemControl::ListEntries() const
{
    QStringList entries;
    if (const auto* combo = qobject_cast<const QComboBox*>(m_valueBox))
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    return entries;
}

int DataItemControl::ListWidth() const
{
    // As wide as its longest entry with the list's own button and frame (its size hint is kept
    // from before its entries came); a typed line keeps two pixels each side and the cursor.
    const auto* combo = qobject_cast<const QComboBox*>(m_valueBox);
    if (!combo)
        return 0;
    const QFontMetrics fm(combo->font());
    int longest = 0;
    for (const QString& entry : ListEntries())
        longest = qMax(longest, fm.horizontalAdvance(entry));
    // 0 stands for "no list or no entries". Callers put the result through qMax, so it then has no
    // influence on the width.
    if (longest == 0)
        return 0;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QSize text(longest + (combo->isEditable() ? 5 : 0), fm.height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
}

int DataItemControl::RecommendedWidth() const
{
    const int least = minimumSizeHint().width();
    // A value box of no set width takes what the caption leaves: as wide as it asks for, it
    // shows its longest value.
    if (DataItemRules::MaxDouble(m_limits.MaxLen, m_valueWidth) > 0 || !m_valueBox)
        return least;
    // An empty list answers 0 here; the minimum then decides in the last line.
    int w = qobject_cast<const QComboBox*>(m_valueBox) ? ListWidth() : m_valueBox->sizeHint().width();
    if (m_labelVisible)
        w += LabelReserve();
    if (m_classificationVisible)
        w += ClassificationComboWidth() + TwipsToPixels(50);
    return qMax(least, w + ValueTrail());
}

int DataItemControl::RecommendedHeight() const
{
    // The combo's height counts even when it is hidden, so showing or hiding it does not change
    // the height of the row.
    return m_cboClassification->sizeHint().height();
}

void DataItemControl::Refresh()
{
    if (ValueBox())
        ValueBox()->update();
}

// ---- font, colours, pointer, enabled ----------------------------------------------------------------

QFont DataItemControl::Font() const
{
    return m_lblLabel->font();
}

void DataItemControl::setControlFont(const QFont& f)
{
    m_lblLabel->setFont(f);
    const QFont copy(f);
    // fontMetrics() measures with the control's own font, so this has to be set before Layout
    // runs, besides the fonts of the parts.
    setFont(copy);
    if (ValueBox())
        ValueBox()->setFont(copy);
    m_cboClassification->setFont(copy);
    Layout();
    NotifyChanged("Font");
}

void DataItemControl::setBackColor(uint c)
{
    m_backColor = c;
    if (QWidget* box = ValueBox()) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, DataItemColor::ToQColor(c));
        box->setPalette(pal);
    }
    NotifyChanged("BackColor");
}

void DataItemControl::setMousePointer(short v)
{
    m_mousePointer = v;
    if (QWidget* box = ValueBox()) {
        switch (v) {
        case 0: box->unsetCursor(); break;
        case 1: box->setCursor(Qt::ArrowCursor); break;
        case 2: box->setCursor(Qt::CrossCursor); break;
        case 3: box->setCursor(Qt::IBeamCursor); break;
        case 11: box->setCursor(Qt::WaitCursor); break;
        case 99:
            // Without a picture the cursor stays as it is, and setMouseIcon sets it once one
            // arrives. The pointer and the picture can therefore be set in either order.
            if (!m_mouseIcon.isNull())
                box->setCursor(QCursor(m_mouseIcon));
            break;
        default: box->setCursor(Qt::ArrowCursor); break;
        }
    }
    NotifyChanged("MousePointer");
}

void DataItemControl::setMouseIcon(const QPixmap& p)
{
    m_mouseIcon = p;
    if (m_mousePointer == 99 && ValueBox() && !p.isNull())
        ValueBox()->setCursor(QCursor(p));
    NotifyChanged("MouseIcon");
}

void DataItemControl::setControlEnabled(bool v)
{
    setEnabled(v);
    if (QWidget* box = ValueBox()) {
        box->setEnabled(v);
        QFont f = box->font();
        f.setBold(!v);
        box->setFont(f);
    }
    SetOwnFontBold(!v);
    m_cboClassification->setEnabled(v && m_classificationVisible);
    FinishEnabling(v);
}

void DataItemControl::SetOwnFontBold(bool bold)
{
    // The control's own font measures the layout, so a disabled control sizes its value box for
    // the bold value it shows; the caption and the combo keep their own weight.
    for (QWidget* part : {static_cast<QWidget*>(m_lblLabel), static_cast<QWidget*>(m_cboClassification)}) {
        QFont keep = part->font();
        // This looks idle but marks the weight as explicitly set on the part. A child takes over
        // from its parent what it has not set itself, so without this the bold set below would
        // spread to the caption and the combo.
        keep.setWeight(keep.weight());
        part->setFont(keep);
    }
    QFont own = font();
    own.setBold(bold);
    setFont(own);
}

void DataItemControl::PaintLabelEnabled(QLabel* label, const QWidget* owner, bool enabled)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, enabled ? owner->palette().color(QPalette::WindowText)
                                                : DataItemColor::ToQColor(DataItemColor::GrayText));
    label->setPalette(pal);
}

void DataItemControl::FinishEnabling(bool enabled)
{
    PaintLabelEnabled(m_lblLabel, this, enabled);
    // Bold characters are wider. This has to come after SetOwnFontBold, because Layout measures
    // with the control's own font.
    if (!enabled)
        Layout();
    NotifyChanged("Enabled");
}

void DataItemControl::NotifyChanged(const char* name)
{
    const QString n = QString::fromLatin1(name);
    emit PropertyChanged(n);
    NotifyHost(n);
}

// ---- members the container gives ----------------------------------------------------------------

void DataItemContainerMembers::setToolTipText(const QString& text)
{
    m_self->setToolTip(text);
    SpreadToolTip();
}

void DataItemContainerMembers::SpreadToolTip() const
{
    const QString tip = m_self->toolTip();
    // This reaches direct children; a part whose kOwnToolTip property is true keeps its own text.
    // showEvent calls it again, so parts added after the tip was set get it too.
    for (QObject* child : m_self->children())
        if (auto* part = qobject_cast<QWidget*>(child); part && !part->property(kOwnToolTip).toBool())
            part->setToolTip(tip);
}

void DataItemContainerMembers::NotifyHost(const QString& name) const
{
    if (m_host)
        m_host->PropertyChanged(m_self, name);
}

QFont DataItemContainerMembers::AmbientFont() const
{
    // The host's font comes first, then the parent widget's, then the application's. StoredDefault
    // uses the result as the default of "Font".
    if (m_host && m_host->AmbientFont().canConvert<QFont>())
        return m_host->AmbientFont().value<QFont>();
    return m_self->parentWidget() ? m_self->parentWidget()->font() : QApplication::font();
}

// ---- showing --------------------------------------------------------------------------------------

void DataItemControl::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    SpreadToolTip();
    // Three-character item names are numbered; their help pages follow that number.
    if (m_dataItemName.size() == 3) {
        // Leading digits are read and the first other character ends them: "042" gives help
        // numbers 11042 and 10042, "12A" counts as 12, and "ABC" as 0. A number already set is
        // kept.
        int number = 0;
        int i = 0;
        while (i < 3 && m_dataItemName.at(i).isDigit())
            number = number * 10 + m_dataItemName.at(i++).digitValue();
        if (m_whatsThisHelpID == 0)
            m_whatsThisHelpID = 11000 + number;
        if (m_helpContextID == 0)
            m_helpContextID = 10000 + number;
    }
}

// ---- events of the parts ------------------------------------------------------------------------------

void DataItemControl::InstallPartFilters(QWidget* part, bool keys)
{
    // With tracking on, MouseMove also arrives while no button is held down.
    part->setMouseTracking(true);
    // The value box's undo is told from typing; made first, so this control sees the key before.
    if (keys && !m_boxUndo)
        m_boxUndo = new Utilities::BoxUndo(part);
    // Qt calls the filter installed last before the earlier ones, hence the order.
    part->installEventFilter(this);
}

int DataItemControl::VbShift(Qt::KeyboardModifiers m)
{
    return KeyCodes::ShiftState(m);
}

int DataItemControl::VbKeyCode(const QKeyEvent* e)
{
    return KeyCodes::KeyCode(e->key(), e->modifiers());
}

bool DataItemControl::IsPlainEscape(const QKeyEvent* e)
{
    // The keypad flag is disregarded; Esc together with Shift, Ctrl or Alt does not count.
    return e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void DataItemControl::FocusThrough(QWidget* control, QWidget* box)
{
    control->setFocusProxy(box);
    control->setFocusPolicy(Qt::StrongFocus);
}

bool DataItemControl::IsEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// True swallows the event, false hands it to the part itself. The combo is dealt with first, and
// after it just the value box and the caption. A key in the value box runs through PreKeyDown, the
// KeyDown signal, DropAfterKeyDown, the KeyPress signal and HandleCharKey, and a code that comes
// back as 0 ends its way.
bool DataItemControl::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* part = qobject_cast<QWidget*>(watched);
    if (watched == m_cboClassification) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            const bool opens = ke->key() == Qt::Key_F4 || (ke->key() == Qt::Key_Down && (ke->modifiers() & Qt::AltModifier));
            // A letter takes effect at once, so Esc has nothing here to take back: it is the window's.
            if (opens || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab || IsPlainEscape(ke))
                return false;
            OnClassificationKey(ke);
            return true; // nothing is typed into the combo, and its letter changes only through the list
        }
        // The wheel would move the selection of the closed combo, and with the short list loaded
        // ReadBackClassification would not take it over: the combo would then show another letter
        // than the stored one.
        case QEvent::Wheel: return true;
        default: return false;
        }
    }
    const bool isBox = watched == ValueBox();
    if (!part || (!isBox && watched != m_lblLabel))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // A window's Esc (its Cancel) waits while the box has a typed edit to take back.
        auto* ke = static_cast<QKeyEvent*>(event);
        if (isBox && IsPlainEscape(ke) && isEnabled() && HasEditToUndo()) {
            // Accepting this event tells Qt to deliver Esc as an ordinary key press instead of
            // using it for a shortcut.
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        if (!isBox)
            break;
        auto* ke = static_cast<QKeyEvent*>(event);
        // Asked before the key is handled, because taking the edit back can leave none to find.
        const bool undoes = IsPlainEscape(ke) && HasEditToUndo();
        int keyCode = VbKeyCode(ke);
        int shift = VbShift(ke->modifiers());
        if (PreKeyDown(keyCode, shift))
            return true;
        emit KeyDown(keyCode, shift);
        if (keyCode == 0 || DropAfterKeyDown(keyCode))
            return true;
        // Enter types nothing into a value: it goes on to the window, whose default button (a
        // dialog's OK, which takes the typing over first) acts on it.
        if (IsEnter(ke))
            return false;
        const int code = KeyCodes::KeyAscii(ke->key(), ke->modifiers(), ke->text());
        // A key without a character code goes straight to the box, with no KeyPress signal.
        if (code == 0)
            return false;
        int ascii = code;
        emit KeyPress(ascii);
        // Both must be 27: if a slot has changed Esc into something else, the key is treated like
        // any other changed character.
        if (code == 27 && ascii == 27) {
            HandleCharKey(ascii);
            if (!undoes)
                return false; // nothing to take back: the key goes on to the window
            // Back at the committed value, the box shows it as its state is, never as a new edit.
            QString msg;
            Paint(!IsValid(msg) ? m_invalidColor : m_userChanged ? m_modifiedValidColor : m_unmodifiedColor);
            return true;
        }
        HandleCharKey(ascii);
        if (ascii == 0)
            return true;
        if (ascii != code) {
            // The host or the control changed the character: type the changed one instead.
            if (auto* le = qobject_cast<QLineEdit*>(watched)) {
                // If a slot turns "a" (97) into "A" (65), "A" is inserted and the typed "a" does
                // not reach the box. 8 deletes backwards, and other codes below 32 type nothing.
                if (ascii == 8)
                    le->backspace();
                else if (ascii >= 32)
                    le->insert(QString(QChar(ascii)));
            }
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        if (!isBox)
            break;
        auto* ke = static_cast<QKeyEvent*>(event);
        int keyCode = VbKeyCode(ke);
        int shift = VbShift(ke->modifiers());
        emit KeyUp(keyCode, shift);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        if (isBox && !ValueBoxMouseEvents())
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        // On release buttons() no longer holds the button let go, and on a move button() names
        // none, so both are joined. The values add up: left 1, right 2, middle 4, so left and
        // right together give 3.
        int button = (me->buttons() | me->button()) & Qt::LeftButton ? 1 : 0;
        button |= (me->buttons() | me->button()) & Qt::RightButton ? 2 : 0;
        button |= (me->buttons() | me->button()) & Qt::MiddleButton ? 4 : 0;
        int shift = VbShift(me->modifiers());
        // Adding the part's place gives a position counted from the corner of the control instead
        // of that of the part.
        float x = float(part->x() + me->position().x());
        float y = float(part->y() + me->position().y());
        if (event->type() == QEvent::MouseButtonPress)
            emit MouseDown(button, shift, x, y);
        else if (event->type() == QEvent::MouseMove)
            emit MouseMove(button, shift, x, y);
        else {
            emit MouseUp(button, shift, x, y);
            // Letting go outside the part makes no click, as with a button. Parts for which
            // ClicksAfterItsAction holds are left out here.
            if (part->rect().contains(me->position().toPoint()) && !ClicksAfterItsAction(part))
                emit Click();
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        if (isBox)
            AfterValueBoxDblClick();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- stored properties ---------------------------------------------------------------------------------

QVariant DataItemControl::StoredDefault(const QString& name) const
{
    static const QHash<QString, QVariant> common{
        {"DataItemName", QString()}, {"AllowBlank", true},        {"AllowZero", true},
        {"MinLen", short(0)},         {"MaxLen", short(0)},        {"MaxLength", short(0)},
        {"BoundsMin", short(0)},      {"BoundsMax", short(0)},     {"BoundsCheck", false},
        {"InvalidColor", uint(DataItemColor::Red)},                {"AllowedChars", QString()},
        {"ValueWidth", short(-1)},    {"LabelVisible", true},      {"DottedLabel", false},
        {"Label", QString()},         {"ClassificationVisible", true},
        {"AllowTopSecret", false},    {"BackColor", uint(DataItemColor::WindowBackground)},
        {"MouseIcon", QVariant()},     {"MousePointer", short(0)},  {"SelLength", short(0)},
        {"SelStart", short(0)},       {"SelText", QString()},      {"Enabled", true},
        {"Text", QString()},
    };
    // These three can differ from object to object, so they are asked for at each call and kept
    // out of the static table, which all controls share.
    if (name == QLatin1String("UnmodifiedColor"))
        return uint(DefaultUnmodifiedColor());
    if (name == QLatin1String("ModifiedValidColor"))
        return uint(DefaultModifiedValidColor());
    if (name == QLatin1String("Font"))
        return AmbientFont();
    return common.value(name);
}

QStringList DataItemControl::Existing(std::initializer_list<const char*> names) const
{
    // metaObject() is that of the object's actual class, so one list of names serves every kind of
    // control: a name its class does not declare as a property is dropped.
    QStringList out;
    for (const char* n : names)
        if (metaObject()->indexOfProperty(n) >= 0)
            out.append(QString::fromLatin1(n));
    return out;
}

QStringList DataItemControl::ReadOrder() const
{
    // Label follows DottedLabel because setLabel looks at that flag. Enabled follows Font, whose
    // setter would replace the bold of a disabled value. Text comes last, when limits and colours
    // are in place.
    return Existing({"DataItemName", "AllowBlank", "AllowZero", "MinLen", "MaxLen", "MaxLength", "BoundsMin",
                     "BoundsMax", "BoundsCheck", "UnmodifiedColor", "InvalidColor", "ModifiedValidColor",
                     "AllowedChars", "ValueWidth", "LabelVisible", "DottedLabel", "Label", "ClassificationVisible",
                     "AllowTopSecret", "Font", "BackColor", "MouseIcon", "MousePointer", "SelLength", "SelStart",
                     "SelText", "Enabled", "Text"});
}

QStringList DataItemControl::WriteOrder() const
{
    // The same names as in ReadOrder, in another order. Entries are looked up by name, so the two
    // orders need not agree.
    return Existing({"DataItemName", "AllowBlank", "UnmodifiedColor", "InvalidColor", "ModifiedValidColor",
                     "BoundsMin", "BoundsMax", "MinLen", "MaxLen", "MaxLength", "BoundsCheck", "AllowZero",
                     "AllowedChars", "ValueWidth", "LabelVisible", "DottedLabel", "Label", "ClassificationVisible",
                     "AllowTopSecret", "Font", "BackColor", "MouseIcon", "MousePointer", "SelLength", "SelStart",
                     "SelText", "Enabled", "Text"});
}

// Brings a stored value to the type of a property. False means it cannot be read as that type, and
// out is then not to be used.
bool ConvertStoredProperty(const QVariant& in, QMetaType type, QVariant& out)
{
    const int id = type.id();
    if (id == QMetaType::QString) {
        // A font or a picture is refused, so a text property is not set to whatever toString()
        // makes of it.
        if (in.metaType().id() == QMetaType::QFont || in.metaType().id() == QMetaType::QPixmap)
            return false;
        out = in.toString();
        return true;
    }
    if (id == QMetaType::Bool) {
        // The words come first, in any letter case, then numbers: "-1" is true, "0" is false, and
        // a text like "yes" is refused.
        if (in.metaType().id() == QMetaType::QString) {
            const QString s = in.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) { out = true; return true; }
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) { out = false; return true; }
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                return false;
            out = d != 0;
            return true;
        }
        bool ok = false;
        const double d = in.toDouble(&ok);
        if (!ok)
            return false;
        out = d != 0;
        return true;
    }
    if (id == QMetaType::Short || id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::Double) {
        bool ok = false;
        double d = in.metaType().id() == QMetaType::QString ? in.toString().trimmed().toDouble(&ok) : in.toDouble(&ok);
        if (in.metaType().id() == QMetaType::Bool) {
            // True becomes -1, the number Visual Basic gives it, where Qt's own conversion would
            // give 1.
            d = in.toBool() ? -1 : 0;
            ok = true;
        }
        if (!ok)
            return false;
        // An unsigned value keeps the low 32 bits, so a colour stored as a negative number
        // survives: -2147483643 becomes 0x80000005.
        if (id == QMetaType::Double) out = d;
        else if (id == QMetaType::Short) {
            // Checked before the cast, which would otherwise turn 32768 into -32768.
            if (d < -32768 || d > 32767) return false;
            out = QVariant::fromValue(short(qRound(d)));
        } else if (id == QMetaType::UInt) out = uint(qint64(d) & 0xFFFFFFFF);
        else out = int(qRound64(d));
        return true;
    }
    // canConvert speaks for the types alone; whether this very value converts is known from the
    // result of convert().
    if (!in.canConvert(type))
        return false;
    out = in;
    return out.convert(type);
}

void DataItemControl::ReadProperties(const PropertyBag& bag)
{
    for (const QString& name : ReadOrder()) {
        const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
        if (index < 0)
            continue;
        const QMetaProperty mp = metaObject()->property(index);
        QVariant value;
        // The default goes along with the request, so an entry the bag does not hold sets the
        // property to its default.
        if (!ConvertStoredProperty(bag.ReadProperty(name, StoredDefault(name)), mp.metaType(), value))
            continue; // an entry that cannot be read leaves the member as it was
        mp.write(this, value);
    }
}

void DataItemControl::WriteProperties(PropertyBag& bag) const
{
    for (const QString& name : WriteOrder()) {
        QVariant value = property(name.toLatin1().constData());
        // No picture is written as nothing, which equals the default.
        if (value.metaType().id() == QMetaType::QPixmap && value.value<QPixmap>().isNull())
            value = QVariant();
        bag.WriteProperty(name, value, StoredDefault(name));
    }
}

void DataItemControl::InitProperties()
{
    m_dataItemName.clear();
    // The members are set directly, without their setters, so no signal goes out and nothing is
    // laid out or painted here.
    m_limits = DataItemLimits{};
    m_userChanged = false;
    m_committed.clear();
    m_unmodifiedColor = DefaultUnmodifiedColor();
    m_invalidColor = DataItemColor::Red;
    m_modifiedValidColor = DefaultModifiedValidColor();
    m_labelVisible = true;
    m_dottedLabel = false;
    m_label.clear();
    m_classificationVisible = true;
    m_allowTopSecret = false;
    // Has to match m_allowTopSecret, as setAllowTopSecret is not called to derive it.
    m_letters = QStringLiteral("UCS");
    m_valueWidth = -1;
}
