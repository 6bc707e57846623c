/*
 * Shows a value with units as a row of widgets: a caption, one or two value boxes and a units
 * label that gives way to a drop-down list. The value, the units and most settings live in core_;
 * the widgets' edits, keys, focus changes and unit choices are passed to it, and its signals go on
 * to the host as the control's own. Layout places the parts from the right edge leftwards,
 * measuring texts and fonts, so a change of size, font or enabled state runs it again.
 * ReadProperties and WriteProperties move the settings from and to a property bag under matching
 * names and defaults.
 */
#include "controls/ui/StdUnits2.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/ui/DataItemControl.h"
#include "controls/ui/frmStdUnitsAbout.h"
#include "controls/ui/frmStdUnitsProperties.h"
#include "platform/core/KeyCodes.h"
#include "shared/DialogService.h"
#include "shared/ui/BoxUndo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>
#include <iterator>

namespace {

int VbShift(Qt::KeyboardModifiers m) { return KeyCodes::ShiftState(m); }

// Gives the button as a bit: left 1, right 2, middle 4, any other 0. RaiseMouse builds the same
// bits for moves, where several buttons can be down.
int VbButton(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0; }

int VbKeyCode(const QKeyEvent* e) { return KeyCodes::KeyCode(e->key(), e->modifiers()); }

int Px(double twips) { return TwipsToPixels(twips); }

// Switching windows or opening a popup (the box's own menu) and coming back is no leaving of the
// value box, as in a text box: what was typed stays typed, for Esc or the menu's Undo to take back.
bool LeavesOrEnters(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

void StdUnits2List::hidePopup() {
    QComboBox::hidePopup();
    // A click or Return on an entry closes the list before the combo takes the entry as its
    // current one, so the choice is read once the event that closed the list is done.
    QMetaObject::invokeMethod(this, &StdUnits2List::PopupClosed, Qt::QueuedConnection);
}

StdUnits2::StdUnits2(QWidget* parent)
    : QWidget(parent),
      core_(this),
      lblLabel_(new QLabel("Label:", this)),
      txtValue_(new QLineEdit("Value", this)),
      txtValue2_(new QLineEdit("Value2", this)),
      lblUnits_(new QLabel("Label1", this)),
      cboUnits_(new StdUnits2List(this)) {
    // One row: a layout gives it room across, never more height than the row needs.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblLabel_->setObjectName("lblLabel");
    txtValue_->setObjectName("txtValue");
    txtValue2_->setObjectName("txtValue2");
    lblUnits_->setObjectName("lblUnits");
    cboUnits_->setObjectName("cboUnits");
    txtValue2_->hide();
    cboUnits_->hide();
    lblUnits_->setFrameShape(QFrame::Box);
    resize(Px(3165), Px(375));
    // Made before the control's own filter, which then sees the undo key first.
    undo_[0] = new Utilities::BoxUndo(txtValue_);
    undo_[1] = new Utilities::BoxUndo(txtValue2_);
    // Qt runs the event filter installed last first, so this loop has to stay below the two
    // BoxUndo lines. The units list is left out: its keys and clicks don't pass through
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(lblLabel_), static_cast<QWidget*>(txtValue_),
                       static_cast<QWidget*>(txtValue2_), static_cast<QWidget*>(lblUnits_)})
        w->installEventFilter(this);
    // Without tracking, a label gets mouse moves only while a button is held, and the host would
    // get no MouseMove when the pointer just passes over it.
    lblLabel_->setMouseTracking(true);
    lblUnits_->setMouseTracking(true);

    // textChanged also comes when the program sets the text, textEdited only when the user edits
    // it. The core thus hears of each change through BoxTextChanged and of the user's own through
    // BoxEdited as well, which is also told whether an undo made the edit.
    connect(txtValue_, &QLineEdit::textChanged, this, [this] { core_.BoxTextChanged(1); });
    connect(txtValue2_, &QLineEdit::textChanged, this, [this] { core_.BoxTextChanged(2); });
    connect(txtValue_, &QLineEdit::textEdited, this, [this] { core_.BoxEdited(1, undo_[0]->Undoing()); });
    connect(txtValue2_, &QLineEdit::textEdited, this, [this] { core_.BoxEdited(2, undo_[1]->Undoing()); });
    connect(cboUnits_, &StdUnits2List::PopupClosed, this, &StdUnits2::ApplyChoice);

    connect(&core_, &StdUnitsCore::UserChangedValue, this, &StdUnits2::UserChangedValue);
    connect(&core_, &StdUnitsCore::UserChangedUnits, this, &StdUnits2::UserChangedUnits);
    connect(&core_, &StdUnitsCore::UserError, this, &StdUnits2::UserError);
    connect(&core_, &StdUnitsCore::UserNoError, this, &StdUnits2::UserNoError);
    connect(&core_, &StdUnitsCore::UserChangedProperties, this, &StdUnits2::UserChangedProperties);
    connect(&core_, &StdUnitsCore::KeyDown, this, &StdUnits2::KeyDown);
    connect(&core_, &StdUnitsCore::UserEditedText, this, &StdUnits2::UserEditedText);
    connect(&core_, &StdUnitsCore::UserRestoredText, this, &StdUnits2::UserRestoredText);
    connect(&core_, &StdUnitsCore::PropertyChanged, this, &StdUnits2::PropertyChanged);
    // Keys and clicks given to the control go to its value box; a latitude and longitude are
    // entered in the order they show, the latitude on the left first.
    DataItemControl::FocusThrough(this, txtValue_);
    QWidget::setTabOrder(txtValue2_, txtValue_);
    // A control placed on a form is always initialised: until then it would show no value box
    // and no value. A host that reads stored properties overrides these.
    InitProperties();
}

// --- view -------------------------------------------------------------------------------

QString StdUnits2::BoxText(int box) const { return (box == 2 ? txtValue2_ : txtValue_)->text(); }

// Box 2 is txtValue2_; any other number means txtValue_. An equal text is not set again, because
// setText moves the cursor to the end and clears the selection and the undo history, even when the
// text stays the same.
void StdUnits2::SetBoxText(int box, const QString& text) {
    QLineEdit* e = box == 2 ? txtValue2_ : txtValue_;
    if (e->text() != text) e->setText(text);
}

void StdUnits2::SetBoxColour(int box, quint32 colour) {
    // The comparison is the index: 0 for the first box, 1 for the second.
    colour_[box == 2] = colour;
    QLineEdit* e = box == 2 ? txtValue2_ : txtValue_;
    QPalette p = e->palette();
    p.setColor(QPalette::Text, DataItemColor::ToQColor(colour));
    e->setPalette(p);
}

// How many zeros fit across the value box in its present font: a box 90 pixels wide with zeros of
// 8 pixels gives 11. The 12 is used only when the font reports no width for a zero, which also
// avoids a division by zero.
int StdUnits2::CharLimit() const {
    const int zero = QFontMetrics(txtValue_->font()).horizontalAdvance('0');
    return zero > 0 ? txtValue_->width() / zero : 12;
}

QString StdUnits2::UnitsCaption() const { return lblUnits_->text(); }
void StdUnits2::SetUnitsCaption(const QString& c) { lblUnits_->setText(c); }

// Each entry carries its units code as item data, which ApplyChoice reads back, so the shown names
// can change freely. `selected` is a position in the list, not a units code; one past the end,
// such as 3 in a list of three, leaves no entry current.
void StdUnits2::FillUnitsList(const QList<int>& units, int selected) {
    cboUnits_->clear();
    for (int u : units) cboUnits_->addItem(StdUnits::UnitsToDropdownName(u), u);
    cboUnits_->setCurrentIndex(selected < units.size() ? selected : -1);
}

// Swaps the units label for the list and drops it down. listOpen_ is set before the popup shows,
// so that the PopupClosed which follows is taken by ApplyChoice. The combo has to be visible and
// on top first, since its popup opens at its place and Layout may have put it over the value box.
void StdUnits2::OpenUnitsList(int selected) {
    cboUnits_->setCurrentIndex(selected < cboUnits_->count() ? selected : -1);
    listOpen_ = true;
    lblUnits_->hide();
    cboUnits_->show();
    cboUnits_->raise();
    cboUnits_->setFocus();
    cboUnits_->showPopup();
}

// Ends what OpenUnitsList began. The flag lets one closing through for each opening, so a second
// PopupClosed does nothing. A list closed without a pick still reports the entry that was current
// when it opened; -1 goes to the core when no entry was.
void StdUnits2::ApplyChoice() {
    if (!listOpen_) return;
    listOpen_ = false;
    const QVariant data = cboUnits_->currentData();
    // The value box takes the focus back before the list hides: a hidden list with the focus
    // would pass it on to the host, which may open the list again.
    if (cboUnits_->hasFocus() && txtValue_->isVisible())
        txtValue_->setFocus();
    cboUnits_->hide();
    lblUnits_->show();
    core_.UnitsListClosed(data.isValid() ? data.toInt() : -1);
}

void StdUnits2::setToolTipText(const QString& text) {
    // Has to come first: UpdateToolTips reads toolTip() back for the value boxes.
    setToolTip(text);
    // Every part shows the tip at once; the value box keeps its units example when those are on.
    lblLabel_->setToolTip(text);
    lblUnits_->setToolTip(text);
    UpdateToolTips(core_.Units());
}

// The example shows only on an enabled control with examples switched on; otherwise the value
// boxes carry the control's own tip. Both boxes show the same one.
void StdUnits2::UpdateToolTips(int units) {
    if (Enabled() && core_.ShowToolTipExamples())
        txtValue_->setToolTip(StdUnits::UnitsToDropdownName(units) + " Example: " + StdUnits::UnitsToExample(units));
    else
        txtValue_->setToolTip(toolTip());
    txtValue2_->setToolTip(txtValue_->toolTip());
}

void StdUnits2::Beep() { QApplication::beep(); }

// Starts at the right edge with the units, then places txtValue_, then txtValue2_ when there are
// two values, and gives the caption what remains on the left. The limits at 0 keep a control
// narrower than its parts from getting negative sizes or positions.
void StdUnits2::Layout() {
    // Changes made below can lead back here, for instance through a resize; such a nested call
    // returns at once instead of starting over in the middle of the work.
    if (inLayout_) return;
    inLayout_ = true;
    const int W = width(), H = height(), g = Px(50);
    // 0 is left and 2 is centred; any other number, including the stored default 1, is right.
    const auto align = Qt::Alignment(core_.Alignment() == 0 ? Qt::AlignLeft : core_.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
    txtValue_->setAlignment(align);
    txtValue2_->setAlignment(align);
    const int unitsW = UnitsBoxWidth();
    const int unitsLeft = std::max(W - unitsW, 0);
    const bool two = TwoValues();
    int valueW;
    if (core_.LabelVisible()) {
        valueW = CaptionedValueWidth();
    } else if (two) {
        // Without a caption the two boxes share the room. With units starting at 240 and a gap of
        // 3, valueW is 237 / 2 - 3 = 115, txtValue_ starts at 122 and txtValue2_ fills 0 to 119. A
        // single value would get 237 and start at 0.
        valueW = (unitsLeft - g) / 2 - g;
    } else {
        valueW = unitsLeft - g;
    }
    valueW = std::max(valueW, 0);
    const int valueLeft = std::max(unitsLeft - valueW - g, 0);
    txtValue_->setGeometry(valueLeft, 0, valueW, std::max(H, 0));
    int edge;
    // A ValueWidth of 0 means no value box at all: the caption may then run up to the units. From
    // here on `edge` is the left end of what has been placed so far.
    if (core_.ValueWidth() != 0) {
        txtValue_->show();
        edge = valueLeft;
    } else {
        txtValue_->hide();
        edge = std::max(unitsLeft - g, 0);
    }
    // Fixed units look like plain text: no frame, and the same top as the caption. Other kinds get
    // a box that starts a little higher.
    const bool fixed = core_.Kind() == StdUnits::ukFixedUnits;
    lblUnits_->setFrameShape(fixed ? QFrame::NoFrame : QFrame::Box);
    const int unitsTop = fixed ? Px(50) : Px(20);
    lblUnits_->setGeometry(unitsLeft, unitsTop, unitsW, std::max(txtValue_->height() - unitsTop, 0));
    // The focus given to the control goes to its first box.
    if (QLineEdit* first = two ? txtValue2_ : txtValue_; focusProxy() != first) setFocusProxy(first);
    if (two) {
        // Beside a caption both boxes have the same width. With txtValue_ at 157, a width of 80
        // and a gap of 3, txtValue2_ goes to 74 and the caption gets 71 pixels.
        if (core_.LabelVisible()) txtValue2_->setGeometry(edge - valueW - g, 0, valueW, txtValue_->height());
        else txtValue2_->setGeometry(0, 0, std::max(valueLeft - g, 0), txtValue_->height());
        edge = txtValue2_->x();
        txtValue2_->show();
    } else {
        txtValue2_->hide();
    }
    lblLabel_->setGeometry(0, Px(50), std::max(edge - g, 0), std::max(H - Px(50), 0));
    // The list is made at least 15 capital X wide, as its names can be longer than the units
    // label. It keeps the right edge of the control and grows leftwards, over the value box if
    // need be.
    const int comboW = std::max(unitsW, QFontMetrics(cboUnits_->font()).horizontalAdvance(QString(15, 'X')));
    cboUnits_->setGeometry(std::max(W - comboW, 0), 0, comboW, cboUnits_->sizeHint().height());
    lblLabel_->setToolTip(toolTip());
    lblUnits_->setToolTip(toolTip());
    UpdateToolTips(core_.Units());
    // The caption: hidden, dotted to the label's width, or as set.
    if (!core_.LabelVisible()) lblLabel_->setText(QString());
    else if (core_.DottedLabel()) lblLabel_->setText(BuildDottedCaption(core_.Label(), lblLabel_->font(), lblLabel_->width()));
    else lblLabel_->setText(core_.Label());
    // A caption's "&" marks its access key, which leads to the value, as on every other label.
    lblLabel_->setBuddy(core_.Label().contains(QLatin1Char('&')) ? txtValue_ : nullptr);
    // Cleared before Resize goes out, so a host that changes a setting in its handler gets a new
    // layout instead of having the call dropped.
    inLayout_ = false;
    emit Resize();
}

void StdUnits2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

// --- properties ---------------------------------------------------------------------------

void StdUnits2::SetBackColor(uint c) {
    backColor_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, DataItemColor::ToQColor(c));
    setPalette(p);
    setAutoFillBackground(true);
    emit PropertyChanged("BackColor");
}

void StdUnits2::SetForeColor(uint c) {
    foreColor_ = c;
    for (QLabel* l : {lblLabel_, lblUnits_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, DataItemColor::ToQColor(c));
        l->setPalette(p);
    }
    emit PropertyChanged("ForeColor");
}

// Changes only the fill of the boxes. It starts from each box's present palette, as SetBoxColour
// does for the text, so neither undoes the other's colour.
void StdUnits2::SetValueBackColor(uint c) {
    valueBackColor_ = c;
    for (QLineEdit* e : {txtValue_, txtValue2_}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, DataItemColor::ToQColor(c));
        e->setPalette(p);
    }
}

// The number is the index into the table: 3 gives the I-beam, 11 the wait cursor. With 0, a
// negative number or one from 13 up, the control has no cursor of its own and shows its parent's.
// The number is kept in any case, so an unlisted one is still stored.
void StdUnits2::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    // The common pointers; 0 is the default.
    static const Qt::CursorShape shapes[] = {Qt::ArrowCursor, Qt::ArrowCursor, Qt::CrossCursor, Qt::IBeamCursor,
                                             Qt::ArrowCursor, Qt::SizeAllCursor, Qt::SizeBDiagCursor,
                                             Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
                                             Qt::UpArrowCursor, Qt::WaitCursor, Qt::ForbiddenCursor};
    if (pointer <= 0 || pointer >= int(std::size(shapes))) unsetCursor();
    else setCursor(shapes[pointer]);
    emit PropertyChanged("MousePointer");
}

// The units label has a font of its own and would not follow the control into italics by itself.
// Text widths change with the font, so the parts are placed again before the host is told.
void StdUnits2::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The units show in the control's font, in italics.
        QFont italic = font();
        italic.setItalic(true);
        lblUnits_->setFont(italic);
        Layout();
        emit PropertyChanged("Font");
    }
}

// Read from the value box, not from the widget: SetEnabled switches only the two boxes and leaves
// the control itself enabled. It is also false while a parent window is disabled.
bool StdUnits2::Enabled() const { return txtValue_->isEnabled(); }

void StdUnits2::SetEnabled(bool b) {
    txtValue_->setEnabled(b);
    txtValue2_->setEnabled(b);
    QFont f = txtValue_->font();
    // A disabled value shows in bold. Bold text is wider and the value width is measured in this
    // font, so the Layout call below is needed.
    f.setBold(!b);
    txtValue_->setFont(f);
    txtValue2_->setFont(f);
    QPalette p = lblLabel_->palette();
    // Enabling returns to foreColor_, which stays untouched while the caption is grey.
    p.setColor(QPalette::WindowText, DataItemColor::ToQColor(b ? foreColor_ : DataItemColor::GrayText));
    lblLabel_->setPalette(p);
    lblUnits_->setEnabled(true);
    Layout();
    emit PropertyChanged("Enabled");
}

int StdUnits2::ValueLeft() const {
    return StdUnitsCore::IsTwoValuedDisplay(core_.Units()) ? txtValue2_->x() : txtValue_->x();
}
int StdUnits2::UnitsWidth() const { return lblUnits_->width() + Px(50); }
int StdUnits2::RecommendedHeight() const { return QFontMetrics(font()).height() + Px(120); }

// With a variable width the box follows its caption: "MHz" is measured as "MHzX", plus 2 pixels.
// Otherwise a fixed sample text sets the width, so the value boxes stay in place when the units
// change.
int StdUnits2::UnitsBoxWidth() const {
    const QFontMetrics unitsFm(lblUnits_->font());
    return core_.VariableUnitsWidth() ? unitsFm.horizontalAdvance(lblUnits_->text() + "X") + 2
                                      : unitsFm.horizontalAdvance("dBw/MHz ");
}

// With a ValueWidth of 0 no value shows, so the second box is dropped even for units that have two
// parts.
bool StdUnits2::TwoValues() const {
    return StdUnitsCore::IsTwoValuedDisplay(core_.Units()) && core_.ValueWidth() != 0;
}

// The width of each value box beside a caption: room for the longer of the two texts and a spare
// "W", but no less than n characters. In a font 7 pixels wide throughout, with n at 5, "12" needs
// 27 and gets the least width, 35, while "1234567" gets 62. A negative ValueWidth leaves n to the
// core's default.
int StdUnits2::CaptionedValueWidth() const {
    const QFontMetrics fm(txtValue_->font());
    const int n = core_.ValueWidth() >= 0 ? core_.ValueWidth() : core_.DefaultChars();
    const QString t = txtValue2_->text().size() > txtValue_->text().size() ? txtValue2_->text() : txtValue_->text();
    return std::max(fm.horizontalAdvance(t + "W") + 6, fm.horizontalAdvance(QString(n, 'x')));
}

int StdUnits2::RecommendedWidth() const {
    if (!core_.LabelVisible())
        return minimumSizeHint().width();
    // From the right as Layout places them: the units, each value shown with its gap, then the
    // caption in the font it is drawn in, without the marker of its access key.
    const int g = Px(50), valueW = CaptionedValueWidth();
    // Has to add up exactly as Layout subtracts. With units of 60, values of 80 and gaps of 3, two
    // values take 63 + 83 + 83 = 229 pixels, and Layout leaves the caption the control's width
    // less 229. A hidden value still costs one gap.
    int w = UnitsBoxWidth() + g;
    w += core_.ValueWidth() != 0 ? valueW + g : g;
    if (TwoValues())
        w += valueW + g;
    QString caption = core_.Label();
    caption.remove(QLatin1Char('&'));
    if (core_.DottedLabel())
        caption += QStringLiteral(": .");
    return w + QFontMetrics(lblLabel_->font()).horizontalAdvance(caption) + 1;
}

// Measured in the control's own font and free of the text now shown, so typing doesn't move a
// host's layout. A ValueWidth of 4 still counts as 6 characters; 0 or less takes the core's
// default number.
QSize StdUnits2::minimumSizeHint() const {
    const QFontMetrics fm(font());
    const int chars = std::max(core_.ValueWidth() > 0 ? core_.ValueWidth() : core_.DefaultChars(), 6);
    const int value = fm.horizontalAdvance(QString(chars, 'x')) + 6;
    const int units = fm.horizontalAdvance(QStringLiteral("XXXXX")) + Px(100);
    return {value + units, std::max(RecommendedHeight(), txtValue_->sizeHint().height())};
}

// Adds room for the caption across only. The size policy is fixed in height, so a host's layout
// uses this height as it stands.
QSize StdUnits2::sizeHint() const {
    const QSize least = minimumSizeHint();
    const int label = core_.LabelVisible() ? QFontMetrics(font()).horizontalAdvance(core_.Label()) + Px(120) : 0;
    return {least.width() + label, least.height()};
}

// The colour setters are given the members' own values in order to bring them into the palettes,
// so colours set earlier survive another call. SetEnabled comes last and lays the parts out.
void StdUnits2::InitProperties() {
    core_.InitNewInstance();
    SetBackColor(backColor_);
    SetForeColor(foreColor_);
    SetEnabled(true);
}

// The defaults have to stay the same as those in WriteProperties, or a setting missing from the
// bag because it had its default would come back as something else. The setters run in the order
// of the lines, which matters where one touches what another has set.
void StdUnits2::ReadProperties(const PropertyBag& bag) {
    // Each entry is read on its own: one that cannot be read as its kind is skipped and the
    // member keeps what it had, so a damaged store still gives every other setting.
    const auto read = [&](const char* name, const Variant& def, QMetaType::Type type, const auto& apply) {
        QVariant v;
        if (ConvertStoredProperty(bag.ReadProperty(name, def), QMetaType(type), v)) apply(v);
    };
    const auto b = [&](const char* name, bool def, const auto& apply) {
        read(name, def, QMetaType::Bool, [&](const QVariant& v) { apply(v.toBool()); });
    };
    const auto i = [&](const char* name, int def, const auto& apply) {
        read(name, def, QMetaType::Int, [&](const QVariant& v) { apply(v.toInt()); });
    };
    const auto d = [&](const char* name, double def, const auto& apply) {
        read(name, def, QMetaType::Double, [&](const QVariant& v) { apply(v.toDouble()); });
    };
    const auto s = [&](const char* name, const QString& def, const auto& apply) {
        read(name, def, QMetaType::QString, [&](const QVariant& v) { apply(v.toString()); });
    };
    const auto c = [&](const char* name, uint def, const auto& apply) {
        // Colours travel as qint64 here and in WriteProperties: 0x8000000F is 2147483663, more
        // than an int can hold.
        read(name, qint64(def), QMetaType::UInt, [&](const QVariant& v) { apply(v.toUInt()); });
    };
    b("ShowToolTipExamples", false, [&](bool v) { core_.SetShowToolTipExamplesField(v); });
    b("AllowBlank", true, [&](bool v) { core_.SetAllowBlank(v); });
    b("DropDown", true, [&](bool v) { core_.SetDropDown(v); });
    i("SpheroidCode", 12, [&](int v) { core_.SetSpheroidCode(v); });
    s("UnitsCaption", "units", [&](const QString& v) { core_.SetUnitsCaption(v); });
    c("BackColor", 0x8000000Fu, [&](uint v) { SetBackColor(v); });
    c("ForeColor", 0x80000012u, [&](uint v) { SetForeColor(v); });
    // There is no default font: when the bag holds none, the control keeps the one it has. A new
    // one goes through changeEvent, which also sets the units' italics.
    const Variant font = bag.ReadProperty("Font");
    if (font.metaType().id() == QMetaType::QFont) setFont(font.value<QFont>());
    // Stays after ForeColor, whose setter paints the caption in its full colour; read the other
    // way round, a disabled control would lose its grey caption.
    b("Enabled", true, [&](bool v) { SetEnabled(v); });
    i("DecimalPlaces", -1, [&](int v) { core_.SetDecimalPlaces(v); });
    s("DisplayFormat", QString(), [&](const QString& v) { core_.SetDisplayFormat(v); });
    i("Alignment", 1, [&](int v) { core_.SetAlignment(v); });
    b("AllowZero", true, [&](bool v) { core_.SetAllowZero(v); });
    d("BoundsMin", 0, [&](double v) { core_.SetBoundsMin(v); });
    d("BoundsMax", 0, [&](double v) { core_.SetBoundsMax(v); });
    b("BoundsCheck", false, [&](bool v) { core_.SetBoundsCheck(v); });
    i("SignificantDigits", 3, [&](int v) { core_.SetSignificantDigits(v); });
    d("DisplayError", 0.005, [&](double v) { core_.SetDisplayError(v); });
    c("UnmodifiedColor", 0x80000008u, [&](uint v) { core_.SetUnmodifiedColor(v); });
    c("ModifiedValidColor", 0xFF0000u, [&](uint v) { core_.SetModifiedValidColor(v); });
    c("InvalidColor", 0xFFu, [&](uint v) { core_.SetInvalidColor(v); });
    i("ValueWidth", -1, [&](int v) { core_.SetValueWidth(v); });
    b("LabelVisible", true, [&](bool v) { core_.SetLabelVisible(v); });
    b("DottedLabel", false, [&](bool v) { core_.SetDottedLabel(v); });
    b("VariableUnitsWidth", true, [&](bool v) { core_.SetVariableUnitsWidth(v); });
    s("Label", "Frequency", [&](const QString& v) { core_.SetLabel(v); });
    i("MousePointer", 0, [&](int v) { SetMousePointer(v); });
    i("Kind", 1, [&](int v) { core_.SetKindProperty(v); });
    d("Value", StdUnits::BlankValue(), [&](double v) { core_.SetValue(v); });
    d("Value2", StdUnits::BlankValue(), [&](double v) { core_.SetValue2Field(v); });
    i("ProgrammerUnits", 3, [&](int v) { core_.SetProgrammerUnits(v); });
    i("DefaultDisplayUnits", 3, [&](int v) { core_.SetDefaultDisplayUnits(v); });
    b("AllowFractionalSeconds", false, [&](bool v) { core_.SetAllowFractionalSeconds(v); });
    s("Text", QString(), [&](const QString& v) { core_.SetText(v); });
    s("Text2", QString(), [&](const QString& v) { core_.SetText2(v); });
}

void StdUnits2::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty("ShowToolTipExamples", core_.ShowToolTipExamples(), false);
    bag.WriteProperty("AllowBlank", core_.AllowBlank(), true);
    bag.WriteProperty("DropDown", core_.DropDown(), true);
    bag.WriteProperty("SpheroidCode", core_.SpheroidCode(), 12);
    // Taken from the label on screen, so the caption shown at the time of saving is what gets
    // stored.
    bag.WriteProperty("UnitsCaption", lblUnits_->text(), QString("units"));
    bag.WriteProperty("BackColor", qint64(backColor_), qint64(0x8000000Fu));
    bag.WriteProperty("ForeColor", qint64(foreColor_), qint64(0x80000012u));
    bag.WriteProperty("Font", font(), Variant());
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("DecimalPlaces", core_.DecimalPlaces(), -1);
    bag.WriteProperty("DisplayFormat", core_.DisplayFormat(), QString());
    bag.WriteProperty("Alignment", core_.Alignment(), 1);
    bag.WriteProperty("AllowZero", core_.AllowZero(), true);
    bag.WriteProperty("BoundsMin", core_.BoundsMin(), 0.0);
    bag.WriteProperty("BoundsMax", core_.BoundsMax(), 0.0);
    bag.WriteProperty("BoundsCheck", core_.BoundsCheck(), false);
    bag.WriteProperty("SignificantDigits", core_.SignificantDigits(), 3);
    bag.WriteProperty("DisplayError", core_.DisplayError(), 0.005);
    bag.WriteProperty("UnmodifiedColor", qint64(core_.UnmodifiedColor()), qint64(0x80000008u));
    bag.WriteProperty("ModifiedValidColor", qint64(core_.ModifiedValidColor()), qint64(0xFF0000));
    bag.WriteProperty("InvalidColor", qint64(core_.InvalidColor()), qint64(0xFF));
    bag.WriteProperty("ValueWidth", core_.ValueWidth(), -1);
    bag.WriteProperty("LabelVisible", core_.LabelVisible(), true);
    bag.WriteProperty("DottedLabel", core_.DottedLabel(), false);
    bag.WriteProperty("VariableUnitsWidth", core_.VariableUnitsWidth(), true);
    bag.WriteProperty("Label", core_.Label(), QString("Frequency"));
    bag.WriteProperty("MousePointer", mousePointer_, 0);
    bag.WriteProperty("Kind", core_.Kind(), 1);
    bag.WriteProperty("Value", core_.Value(), StdUnits::BlankValue());
    bag.WriteProperty("Value2", core_.Value2(), StdUnits::BlankValue());
    bag.WriteProperty("ProgrammerUnits", core_.ProgrammerUnits(), 3);
    bag.WriteProperty("DefaultDisplayUnits", core_.DefaultDisplayUnits(), 3);
    bag.WriteProperty("AllowFractionalSeconds", core_.AllowFractionalSeconds(), false);
    bag.WriteProperty("Text", Text(), QString());
    bag.WriteProperty("Text2", Text2(), QString());
}

// --- dialogs ------------------------------------------------------------------------------

void StdUnits2::ShowPropertiesDialog() {
    {
        // The inner block destroys the dialog before the value is shown again, so the display
        // reflects whatever the dialog changed up to its end. It is refreshed however the dialog
        // was closed.
        frmStdUnitsProperties dialog(this);
        dialog.SetStdUnitsInstance(this);
        Dialogs().RunModal(&dialog);
    }
    core_.DisplayValue();
}

void StdUnits2::ShowAboutBox() {
    frmStdUnitsAbout about(this);
    Dialogs().RunModal(&about);
}

// --- events -------------------------------------------------------------------------------

void StdUnits2::RaiseMouse(QWidget* child, QMouseEvent* e, int which) {
    int button = VbButton(e->button());
    // A move has no button of its own, so the buttons held down are reported instead: left and
    // right together give 3.
    if (which == 1) button = int(e->buttons() & Qt::LeftButton ? 1 : 0) | int(e->buttons() & Qt::RightButton ? 2 : 0);
    int shift = VbShift(e->modifiers());
    const float x = float((child ? child->x() : 0) + e->position().x());
    const float y = float((child ? child->y() : 0) + e->position().y());
    if (which == 0) emit MouseDown(button, shift, x, y);
    else if (which == 1) emit MouseMove(button, shift, x, y);
    else emit MouseUp(button, shift, x, y);
}

// Sees the events of the caption, the units label and both value boxes before they do. Returning
// true ends the event here; anything else goes on to the widget. `box` is 1 or 2 for a value box
// and 0 for a label, so the key and focus cases pass labels by.
bool StdUnits2::eventFilter(QObject* watched, QEvent* event) {
    const int box = watched == txtValue_ ? 1 : watched == txtValue2_ ? 2 : 0;
    QWidget* child = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // A window's Esc (its Cancel) waits while a box has a typed edit to take back.
            auto* ke = static_cast<QKeyEvent*>(event);
            if (box && DataItemControl::IsPlainEscape(ke) && isEnabled() && core_.HasEditToUndo()) {
                // Once this is accepted, Qt sends Esc to the box as an ordinary key press instead
                // of triggering a shortcut, and it arrives at BoxKeyDown below.
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            if (box) {
                auto* ke = static_cast<QKeyEvent*>(event);
                int code = VbKeyCode(ke), shift = VbShift(ke->modifiers());
                core_.BoxKeyDown(box, code, shift);
                // The core may set the code to 0 to use up the key; the box then never sees it.
                if (code == 0) return true;
                // Enter belongs to the window, whose default button reads the value: the typing
                // is taken first, as leaving the box takes it.
                if (DataItemControl::IsEnter(ke)) {
                    // The box keeps the focus, so BoxFocusOut comes again when it is really left,
                    // with no BoxFocusIn between the two.
                    core_.BoxFocusOut(box);
                    return false;
                }
                if (int ascii = KeyCodes::KeyAscii(ke->key(), ke->modifiers(), ke->text())) {
                    // BoxKeyPress can let the character through, drop it by setting 0, or change
                    // it. If it turned 97 into 65, "A" would be inserted here in place of the "a"
                    // typed, replacing any selection, and the original key would go no further.
                    const int typed = ascii;
                    core_.BoxKeyPress(box, ascii);
                    if (ascii == 0) return true;
                    if (ascii != typed) {
                        static_cast<QLineEdit*>(watched)->insert(QString(QChar(ascii)));
                        return true;
                    }
                }
            }
            break;
        case QEvent::FocusIn:
            if (box && LeavesOrEnters(static_cast<QFocusEvent*>(event))) core_.BoxFocusIn(box);
            break;
        case QEvent::FocusOut:
            if (box && LeavesOrEnters(static_cast<QFocusEvent*>(event))) core_.BoxFocusOut(box);
            break;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (watched == lblUnits_) {
                // With DropDown off, a right-click is the way to the list, which opens at the
                // entry last current. The press is then not reported to the host.
                if (me->button() == Qt::RightButton && !core_.DropDown()) {
                    OpenUnitsList(cboUnits_->currentIndex());
                    return true;
                }
                RaiseMouse(child, me, 0);
                return true;
            }
            const bool alt = me->modifiers() & Qt::AltModifier;
            // The settings dialog opens on a right-click on the caption, or with Alt held on a
            // value box; a plain right-click there stays with the box.
            if (me->button() == Qt::RightButton && (watched == lblLabel_ || (box && alt))) {
                ShowPropertiesDialog();
                return true;
            }
            if (child) RaiseMouse(child, me, 0);
            break;
        }
        case QEvent::MouseMove:
            if (child) RaiseMouse(child, static_cast<QMouseEvent*>(event), 1);
            break;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (child) RaiseMouse(child, me, 2);
            // Letting go counts as a click only while the pointer is still over the units, so
            // dragging off before the release cancels it. The host gets MouseUp first, before the
            // core acts on the click.
            if (me->button() == Qt::LeftButton && watched == lblUnits_ && lblUnits_->rect().contains(me->pos())) {
                core_.UnitsClick();
                return true;
            }
            if (me->button() == Qt::LeftButton && watched == lblLabel_) core_.LabelClicked();
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void StdUnits2::mousePressEvent(QMouseEvent* e) { RaiseMouse(nullptr, e, 0); }
// Click follows MouseUp for whichever button was released.
void StdUnits2::mouseReleaseEvent(QMouseEvent* e) {
    RaiseMouse(nullptr, e, 2);
    emit Click();
}
void StdUnits2::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }
void StdUnits2::keyPressEvent(QKeyEvent* e) {
    // Esc the value box left alone belongs to the window, and so does Enter.
    if (e->key() == Qt::Key_Escape || DataItemControl::IsEnter(e)) {
        e->ignore();
        return;
    }
    int code = VbKeyCode(e), shift = VbShift(e->modifiers());
    emit KeyDown(code, shift);
    // KeyPress comes after KeyDown, and only for keys that KeyAscii turns into a character; for
    // the rest the host gets KeyDown alone.
    if (int ascii = KeyCodes::KeyAscii(e->key(), e->modifiers(), e->text()))
        emit KeyPress(ascii);
}
void StdUnits2::keyReleaseEvent(QKeyEvent* e) {
    int code = VbKeyCode(e), shift = VbShift(e->modifiers());
    emit KeyUp(code, shift);
}
