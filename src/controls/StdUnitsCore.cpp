/*
 * Holds a quantity as numbers in the programmer's units and shows it as text in the display units,
 * reading typed text back the same way. DisplayValue turns the values into box texts; Commit turns
 * a box's text into values and then displays again. Between the two, shownText_ remembers what was
 * displayed, commitFlag_ marks a box still to be judged, kept_ holds refused text and
 * pendingChanges_ counts text changes to judge. The view pointer must be set before
 * InitNewInstance runs, and that call must come before normal use, since it fills the units list
 * that later setters check against.
 */
#include "controls/StdUnitsCore.h"

#include "controls/StdUnitsConvert.h"
#include "controls/StdUnitsFormat.h"
#include "controls/StdUnitsParse.h"

#include "shared/Utilities.h"

#include <cmath>

using namespace StdUnits;

namespace {
// Keys that move the cursor or the focus and change no text.
bool IsNavigationKey(int keyCode) {
    return (keyCode >= 33 && keyCode <= 40) || keyCode == 9 || keyCode == 45 || (keyCode >= 112 && keyCode <= 123);
}
}  // namespace

// Both values start blank, and nothing is displayed yet: the kind, units list and colours are laid
// out by InitNewInstance.
StdUnitsCore::StdUnitsCore(StdUnitsView* view, QObject* parent)
    : QObject(parent), view_(view), value_(StdUnits::BlankValue()), value2_(StdUnits::BlankValue()) {
    // Dividing by 60.0 keeps the fraction of zones that are not whole hours: 330 minutes gives
    // 5.5.
    timeZoneHours_ = Utilities::TimeZoneBiasMinutes() / 60.0;
}

void StdUnitsCore::InitNewInstance() {
    // A new instance starts with no kind, so that the kind set below lays out its units again.
    kind_ = 0;
    // An empty list also makes IsSelectableUnits refuse units until SetKindProperty below has
    // filled it.
    unitsList_.clear();
    showToolTipExamples_ = false;
    allowBlank_ = true;
    dropDown_ = true;
    SetSpheroidCode(12);
    SetUnitsCaption("units");
    SetVariableUnitsWidth(true);
    SetDecimalPlaces(-1);
    SetDisplayFormat(QString());
    SetAllowZero(true);
    SetBoundsMin(0);
    SetBoundsMax(0);
    SetBoundsCheck(false);
    SetSignificantDigits(3);
    // The same figure that SetSignificantDigits(3) has just derived, 5 * 10^-3.
    SetDisplayError(0.005);
    SetUnmodifiedColor(0x80000008u);
    SetModifiedValidColor(0xFF0000u);
    SetInvalidColor(0xFFu);
    SetValueWidth(-1);
    SetLabelVisible(true);
    SetKindProperty(1);
    // Assigned directly, so that the display made by SetValue on the next line already finds both
    // values blank.
    value2_ = StdUnits::BlankValue();
    SetValue(StdUnits::BlankValue());
    SetText(QString());
    SetText2(QString());
    alignment_ = 1;
    allowFractionalSeconds_ = false;
}

// Of the coordinate units 44 to 53 this leaves out 49, and of the date and time units 54 to 66 it
// leaves out 55, 65 and 66.
bool StdUnitsCore::IsFixedDisplayFormat(int u) {
    return u == 13 || u == 38 || (u >= 44 && u <= 48) || (u >= 50 && u <= 54) || (u >= 56 && u <= 64);
}

// The character limit used when no width is set. It follows the display unit within a kind: a
// coordinate gets 18 in unit 51 but 12 in unit 44.
int StdUnitsCore::DefaultChars() const {
    if (kind_ == ukGeoCoordinate) return units_ == 50 ? 15 : units_ == 51 ? 18 : units_ == 52 ? 13 : 12;
    if (kind_ == ukDateTime) return units_ == 63 ? 27 : 21;
    return 12;
}

// A snapshot: later changes of the fields do not reach it. The exception is the character limit,
// which is asked of the view through a captured raw pointer, so the settings must not outlive the
// view.
Settings StdUnitsCore::CurrentSettings() const {
    Settings s;
    s.unitsList = unitsList_;
    s.allowBlank = allowBlank_;
    s.allowZero = allowZero_;
    s.boundsCheck = boundsCheck_;
    s.boundsMin = boundsMin_;
    s.boundsMax = boundsMax_;
    s.programmerUnits = programmerUnits_;
    s.allowFractionalSeconds = allowFractionalSeconds_;
    s.spheroidCode = spheroidCode_;
    s.timeZoneHours = timeZoneHours_;
    s.displayFormat = displayFormat_;
    s.decimalPlaces = decimalPlaces_;
    s.significantDigits = significantDigits_;
    s.displayError = displayError_;
    // The view is asked when a text needs the limit; no layout comes between the two.
    if (view_)
        s.charLimitOf = [view = view_] { return view->CharLimit(); };
    else
        s.charLimit = DefaultChars();
    s.userChanged = userChanged_;
    s.unmodifiedColor = unmodifiedColor_;
    s.modifiedValidColor = modifiedValidColor_;
    s.invalidColor = invalidColor_;
    return s;
}

// Adds the time zone and takes the non-throwing conversion, so a failure comes back as Undefined
// rather than as an exception.
double StdUnitsCore::ConvertValue(double v, int from, int to, int flag) const {
    return StdUnits::ConvertValue(v, from, to, flag, timeZoneHours_);
}

double StdUnitsCore::ConvertStringToValue(const QString& text, int& units, int& flag, double& second) const {
    return StdUnits::ConvertStringToValue(CurrentSettings(), text, units, flag, second);
}

QString StdUnitsCore::DisplayUtm(double lat, double lon) const { return StdUnits::DisplayUtm(spheroidCode_, lat, lon); }
QString StdUnitsCore::DisplayMilGrid(double lat, double lon, int units) const {
    return StdUnits::DisplayMilGrid(spheroidCode_, lat, lon, units);
}
QString StdUnitsCore::DisplayLatOrLon(double v, int flag) const {
    return StdUnits::DisplayLatOrLon(CurrentSettings(), v, flag);
}
QString StdUnitsCore::DisplayCompressedLatLon(double lat, double lon) const {
    return StdUnits::DisplayCompressedLatLon(lat, lon);
}
QString StdUnitsCore::DisplayDecimalMinutes(double v, int flag) const {
    return StdUnits::DisplayDecimalMinutes(v, flag);
}

// --- values and units -------------------------------------------------------------------

void StdUnitsCore::SetValue(double v) {
    // Kept texts go first, or ShowKeptTexts would lay a refused text over the new value. The
    // number is taken to be in programmerUnits_, from which DisplayValue converts.
    DropKeptTexts();
    value_ = v;
    view_->SetBoxColour(1, unmodifiedColor_);
    view_->SetBoxColour(2, unmodifiedColor_);
    // Cleared before DisplayValue, which copies this state for a later undo.
    userChanged_ = false;
    DisplayValue();
    Notify("Value");
}

void StdUnitsCore::SetValue2(double v) {
    DropKeptTexts();
    value2_ = v;
    // DisplayValue returns before colouring anything when the value width is 0, so the colours are
    // reset here as well.
    view_->SetBoxColour(1, unmodifiedColor_);
    view_->SetBoxColour(2, unmodifiedColor_);
    userChanged_ = false;
    DisplayValue();
    Notify("Value2");
}

// Latitude lives in value2_ and longitude in value_, matching coordinate flags 0 and 1. Setting
// either one sends two notifications, the general name first.
void StdUnitsCore::SetLatitude(double v) {
    SetValue2(v);
    Notify("Latitude");
}

void StdUnitsCore::SetLongitude(double v) {
    SetValue(v);
    Notify("Longitude");
}

// A unit that is not in the list gives the list's size, one past the last index; IsSelectableUnits
// relies on that.
int StdUnitsCore::UnitsListIndex(int units) const {
    const qsizetype i = unitsList_.indexOf(units);
    return i < 0 ? int(unitsList_.size()) : int(i);
}

// Wraps at the end: with the list 7, 8, 9 and unit 9 current, (2 + 1) % 3 = 0 gives 7. The empty
// case must return first, as it would otherwise divide by zero.
int StdUnitsCore::NextUnits() const {
    if (unitsList_.isEmpty()) return units_;
    const qsizetype i = unitsList_.indexOf(units_);
    if (i < 0) return unitsList_.first();
    return unitsList_[(i + 1) % unitsList_.size()];
}

// Some list entries stand for a move to another kind rather than for a unit, so being in the list
// is not enough.
bool StdUnitsCore::IsSelectableUnits(int units) const {
    return UnitsListIndex(units) < unitsList_.size() && !StdUnits::IsKindSwitching(units);
}

// Refused units are ignored without notice. Stored values are not converted: the same numbers are
// read in the new units from the next display on.
void StdUnitsCore::SetProgrammerUnits(int units) {
    if (!IsSelectableUnits(units)) return;
    programmerUnits_ = units;
    Notify("ProgrammerUnits");
}

void StdUnitsCore::SetDefaultDisplayUnits(int units) {
    if (!IsSelectableUnits(units)) return;
    defaultDisplayUnits_ = units;
    SetDisplayUnits(units);
    Notify("DefaultDisplayUnits");
}

void StdUnitsCore::SetKindProperty(int kind) {
    if (kind == kind_ && !unitsList_.isEmpty()) return;
    // Must precede the setters below, because they accept just the units found in the list that
    // SetKind fills.
    SetKind(kind);
    // A negative answer means the kind names no programmer units, and the previous ones stay.
    if (KindProgrammerUnits(kind) >= 0) SetProgrammerUnits(KindProgrammerUnits(kind));
    SetDefaultDisplayUnits(programmerUnits_);
    if (kind_ == ukGeoCoordinate) SetDefaultDisplayUnits(suLatLon);
    Notify("Kind");
}

// Changes what is displayed but leaves programmerUnits_ alone, unlike SetKindProperty, so a switch
// of kind by the user does not alter the units in which the program gets its values.
void StdUnitsCore::SetKind(int kind) {
    if (kind == kind_ && !unitsList_.isEmpty()) return;
    kind_ = kind;
    if (kind >= 0 && kind < KindCount) {
        SetDisplayUnits(KindDisplayUnits(kind));
        // The label is replaced just while it is one of the kinds' own labels; a custom label
        // survives the change.
        if (IsKindLabel(label_)) SetLabel(KindToLabel(kind));
    }
    unitsList_ = KindUnits(kind);
    view_->FillUnitsList(unitsList_, UnitsListIndex(units_));
}

// Changes the units shown, not the stored values. Unit 0 is recorded without touching the view. A
// kind-switching entry goes to SetKind, which comes back here with a display unit of the new kind.
void StdUnitsCore::SetDisplayUnits(int units) {
    if (units == 0) {
        units_ = 0;
        return;
    }
    if (StdUnits::IsKindSwitching(units)) {
        SetKind(KindSwitchTarget(units));
        return;
    }
    units_ = units;
    view_->SetUnitsCaption(StdUnits::UnitsToAbbr(units));
    view_->UpdateToolTips(units);
    DisplayValue();
}

QString StdUnitsCore::UnitsCaption() const { return view_->UnitsCaption(); }
void StdUnitsCore::SetUnitsCaption(const QString& caption) { view_->SetUnitsCaption(caption); }

void StdUnitsCore::SetSignificantDigits(int n) {
    significantDigits_ = n;
    // Half a unit of the last digit kept: n = 3 gives 5 * 0.001 = 0.005. With n of 0 or less the
    // previous error limit stays.
    if (n > 0) displayError_ = 5 * std::pow(10.0, -n);
    Notify("SignificantDigits");
}

void StdUnitsCore::SetUserChanged(bool b) {
    DropKeptTexts();
    userChanged_ = b;
    DisplayValue();
}

void StdUnitsCore::SetLabel(const QString& s) {
    label_ = s;
    view_->Layout();
    Notify("Label");
}

void StdUnitsCore::SetValueWidth(int w) {
    // Widths over 100 become -1, which means the default width; 0 means no value box, and
    // DisplayValue then writes nothing.
    valueWidth_ = w > 100 ? -1 : w;
    view_->Layout();
    Notify("ValueWidth");
}

void StdUnitsCore::SetShowToolTipExamples(bool b) {
    showToolTipExamples_ = b;
    view_->UpdateToolTips(units_);
}

// --- display ----------------------------------------------------------------------------

void StdUnitsCore::DisplayValue() {
    userChangedShown_ = userChanged_;
    ++showings_;
    if (valueWidth_ == 0) return;
    const Settings s = CurrentSettings();
    quint32 colour = 0;
    // The text argument is made before this body runs, so colour already holds what that text
    // produced. The colour is set after the text because the text change may call BoxTextChanged,
    // which sets a colour of its own.
    auto write = [&](int box, const QString& text) {
        shownText_[box] = text;
        view_->SetBoxText(box, text);
        view_->SetBoxColour(box, colour);
    };
    auto safely = [&](auto make) -> QString {
        try {
            return make();
        } catch (const ConversionError&) {
            colour = invalidColor_;
            return QStringLiteral("undefined");
        }
    };
    // A two-valued kind may still use a single box: some units show longitude and latitude in
    // separate boxes, others join both in one text.
    if (IsTwoValuedKind(units_)) {
        const double lon = ConvertValue(value_, programmerUnits_, units_, 1);
        const double lat = ConvertValue(value2_, programmerUnits_, units_, 0);
        if (IsTwoValuedDisplay(units_)) {
            write(1, safely([&] { return ValueToString(s, lon, units_, 1, colour); }));
            write(2, safely([&] { return ValueToString(s, lat, units_, 0, colour); }));
        } else {
            write(1, safely([&] { return TwoValuesToString(s, lat, lon, units_, colour); }));
        }
    } else {
        const double v = ConvertValue(value_, programmerUnits_, units_, 2);
        write(1, safely([&] { return ValueToString(s, v, units_, 1, colour); }));
    }
    // Runs last, so a refused text covers the value's text in the box while shownText_ keeps the
    // latter. The box therefore counts as edited, and Esc can bring the value back.
    ShowKeptTexts();
    view_->Layout();
}

// Judges each kept text again in the current units, so its colour can change after a change of
// units. The commit flag is set so that leaving the box judges it once more.
void StdUnitsCore::ShowKeptTexts() {
    for (int box = 1; box <= 2; ++box) {
        if (!hasKept_[box] || (box == 2 && !IsTwoValuedDisplay(units_))) continue;
        view_->SetBoxText(box, kept_[box]);
        const bool valid = IsValidString(CurrentSettings(), kept_[box], units_, box == 1 ? 1 : 0);
        view_->SetBoxColour(box, valid ? modifiedValidColor_ : invalidColor_);
        commitFlag_[box] = true;
    }
}

// --- editing ----------------------------------------------------------------------------

QString StdUnitsCore::Text() const { return view_->BoxText(1); }
QString StdUnitsCore::Text2() const { return view_->BoxText(2); }

void StdUnitsCore::SetBoxText(int box, const QString& s, bool) {
    DropKeptTexts();
    // Allows for one change, so that BoxTextChanged judges the text and sets the colour tested
    // below. A text found invalid stays in the box and the values keep their old numbers.
    pendingChanges_ = 1;
    view_->SetBoxText(box, s);
    if (view_->BoxColour(box) != invalidColor_) {
        // Text set by the program is not a user's change, so Commit sends no UserChangedValue for
        // it.
        userChanged_ = false;
        commitFlag_[box] = true;
        Commit(1, true);
        Commit(2, true);
    }
}

void StdUnitsCore::SetText(const QString& s) {
    SetBoxText(1, s, true);
    Notify("Text");
}

void StdUnitsCore::SetText2(const QString& s) {
    SetBoxText(2, s, true);
    Notify("Text2");
}

// The message is filled in whatever the outcome, so it has meaning just when the result is false.
bool StdUnitsCore::IsValid(QString& errMsg) const {
    errMsg = QStringLiteral("Blank or undefined values not allowed.");
    auto ok = [](double v) { return !IsBlank(v) && !IsUndefined(v); };
    return ok(value_) && (!IsTwoValuedKind(units_) || ok(value2_));
}

// Foretells what Commit would refuse without changing any state. The first refused box supplies
// the reason, and why is left untouched when the result is false.
bool StdUnitsCore::RefusesTypedText(QString& why) const {
    for (int box = 1; box <= 2; ++box) {
        if (box == 2 && !IsTwoValuedDisplay(units_)) continue;
        // As the box judges a text when it is left (Commit).
        const QString text = view_->BoxText(box);
        if (!commitFlag_[box] || (text == shownText_[box] && view_->BoxColour(box) != invalidColor_)) continue;
        if (IsValidString(CurrentSettings(), text, units_, box == 1 ? 1 : 0)) continue;
        why = text.trimmed().isEmpty() ? QStringLiteral("The value may not be blank.")
                                       : u'"' + text.trimmed() + QStringLiteral("\" is not a valid value.");
        return true;
    }
    return false;
}

// Entry 0 belongs to box 1. The texts are shown and coloured but not read into the values; the
// commit flag leaves that to the next Commit.
void StdUnitsCore::ShowRefusedTexts(const QStringList& texts) {
    for (int box = 1; box <= 2 && box <= texts.size(); ++box) {
        if (box == 2 && !IsTwoValuedDisplay(units_)) continue;
        const QString& text = texts[box - 1];
        if (text == shownText_[box]) continue;
        view_->SetBoxText(box, text);
        const bool valid = IsValidString(CurrentSettings(), text, units_, box == 1 ? 1 : 0);
        view_->SetBoxColour(box, valid ? modifiedValidColor_ : invalidColor_);
        commitFlag_[box] = true;
        if (keepsRefused_) {
            hasKept_[box] = true;
            kept_[box] = text;
        }
    }
}

void StdUnitsCore::SimulateLostFocus() {
    Commit(1, false);
    Commit(2, false);
}

void StdUnitsCore::ForceInvalidColor() {
    view_->SetBoxColour(1, invalidColor_);
    view_->SetBoxColour(2, invalidColor_);
    // The box texts stay as they are until the next display; just the colours and the stored
    // values change here.
    value_ = value2_ = StdUnits::Undefined();
}

void StdUnitsCore::BoxTextChanged(int box) {
    // Changes that were not announced, such as the texts DisplayValue writes, are not judged as
    // typing.
    if (pendingChanges_ <= 0) return;
    --pendingChanges_;
    if (IsValidString(CurrentSettings(), view_->BoxText(box), units_, box == 1 ? 1 : 0)) {
        view_->SetBoxColour(box, userChanged_ ? modifiedValidColor_ : unmodifiedColor_);
        emit UserNoError();
    } else {
        view_->SetBoxColour(box, invalidColor_);
        emit UserError(QStringLiteral("Invalid format"));
    }
}

// Marks and colours the box but does not touch the values; Commit reads the text when the box is
// left.
void StdUnitsCore::BoxEdited(int box, bool undone) {
    if (box == 2 && !IsTwoValuedDisplay(units_)) return;
    // An undo that brings back the text shown takes the typing back, as Esc does. Typing that
    // ends at the same text (the same digits again, a Backspace after a digit) is the user's
    // entry all the same. (Without a value box nothing is shown to come back to.)
    if (undone && valueWidth_ != 0 && !HasEditToUndo()) {
        TakeTypingBack();
        return;
    }
    // Only a changed text marks the value changed: a key that moves the cursor, copies or deletes
    // nothing leaves it as it was.
    userChanged_ = true;
    commitFlag_[box] = true;
    if (hasKept_[box]) kept_[box] = view_->BoxText(box);  // typed on: the box keeps what it shows
    emit UserEditedText();
    if (pendingChanges_ > 0) return;  // a counted key is pending: its change is judged as typed
    if (IsValidString(CurrentSettings(), view_->BoxText(box), units_, box == 1 ? 1 : 0)) {
        view_->SetBoxColour(box, modifiedValidColor_);
        emit UserNoError();
    } else {
        view_->SetBoxColour(box, invalidColor_);
        emit UserError(QStringLiteral("Invalid format"));
    }
}

// Arms pendingChanges_ for keys that may alter the text. The count is assigned, not added, so keys
// that changed nothing do not pile up.
void StdUnitsCore::BoxKeyDown(int box, int& keyCode, int& shift) {
    emit KeyDown(keyCode, shift);
    if (shift & 4) {
        if (keyCode == 40) {
            // A zeroed code tells the caller that the key has been used up by opening the units.
            keyCode = 0;
            UnitsClick();
            return;
        }
        if (keyCode == 18) return;
    }
    if (keyCode == 16 || keyCode == 17 || keyCode == 18) return;
    // Esc is no edit: it takes one back or leaves the window.
    if (keyCode == 27) return;
    // Moving the cursor is no edit: it must not re-read the rounded text as the value.
    if (IsNavigationKey(keyCode)) return;
    // The key's change of the text, if it makes one, is the user's (BoxEdited marks it).
    pendingChanges_ = (shift & 2) ? 2 : 1;
}

void StdUnitsCore::BoxKeyPress(int, int& keyAscii) {
    if (keyAscii == 13) keyAscii = 0;
    if (keyAscii == 27) {
        // With nothing to undo, the code is passed on unchanged, so Esc can still act outside the
        // box.
        if (!HasEditToUndo()) return;
        keyAscii = 0;
        TakeTypingBack();
        return;
    }
    // The test for a positive code skips a key already swallowed above.
    if (kind_ == ukGeoCoordinate && keyAscii > 0) keyAscii = QChar(keyAscii).toUpper().unicode();
}

void StdUnitsCore::TakeTypingBack() {
    // The text the value had comes back, and with it the value's own changed state.
    userChanged_ = userChangedShown_;
    // The count, the flags and the kept texts are cleared before DisplayValue: otherwise the
    // restored text could be judged as typing, committed later, or covered again by a refused one.
    pendingChanges_ = 0;
    commitFlag_[1] = commitFlag_[2] = false;
    DropKeptTexts();
    // The value shown before the typing comes back: the same showing as before.
    const int showings = showings_;
    DisplayValue();
    showings_ = showings;
    emit UserRestoredText();
}

bool StdUnitsCore::HasEditToUndo() const {
    if (valueWidth_ == 0) return false;
    for (int box = 1; box <= 2; ++box) {
        if (box == 2 && !IsTwoValuedDisplay(units_)) continue;
        if (view_->BoxText(box) != shownText_[box]) return true;
    }
    return false;
}

// A box entered with a good text needs no commit unless it is edited, while one still in the
// invalid colour is judged again on leaving.
void StdUnitsCore::BoxFocusIn(int box) { commitFlag_[box] = view_->BoxColour(box) == invalidColor_; }

// Reads the box into the values if its text is valid, otherwise keeps or discards the text, then
// displays. A forced call skips the comparison with the shown text, but the commit flag is still
// required.
void StdUnitsCore::Commit(int box, bool forced) {
    if (box == 2 && !IsTwoValuedDisplay(units_)) return;
    if (!commitFlag_[box]) return;
    // Cleared at once, so a second call, such as a click on the units followed by leaving the box,
    // finds nothing to do.
    commitFlag_[box] = false;
    const QString text = view_->BoxText(box);
    // Nothing typed since the last display: the shown (rounded) text is not a new value.
    if (!forced && text == shownText_[box] && view_->BoxColour(box) != invalidColor_) return;
    const Settings s = CurrentSettings();
    const int flag = box == 1 ? 1 : 0;
    const bool valid = IsValidString(s, text, units_, flag);
    // Refused again as it stood: said once, by the beep of the first refusal.
    const bool refusedBefore = hasKept_[box] && kept_[box] == text;
    if (valid) {
        hasKept_[box] = false;
        try {
            int u = units_, f = flag;
            double second = StdUnits::BlankValue();
            const double v = StringToValue(s, text, u, f, second);
            if (box == 1) {
                // Converts from u rather than units_, because StringToValue can change u to match
                // the text.
                value_ = ConvertValue(v, u, programmerUnits_, 1);
                // In units 50 to 53 one text carries both coordinates, and the latitude comes back
                // in second.
                if (u >= 50 && u <= 53) value2_ = ConvertValue(second, u, programmerUnits_, 0);
                // The second box's text as it stands, unless it is one that box refuses.
                if (u >= 44 && u <= 49 && IsValidString(s, view_->BoxText(2), u, 0)) {
                    // The display at the end rewrites both boxes, so typing in the second would be
                    // lost if it were not read now. Its own try keeps a failure here from
                    // disturbing the first value.
                    try {
                        int u2 = u, f2 = 0;
                        double unused = 0;
                        const double v2 = StringToValue(s, view_->BoxText(2), u2, f2, unused);
                        value2_ = ConvertValue(v2, u, programmerUnits_, 0);
                        hasKept_[2] = false;
                    } catch (const ConversionError&) {
                    }
                }
            } else {
                value2_ = ConvertValue(v, u, programmerUnits_, 0);
            }
            if (u != units_) {
                SetDisplayUnits(u);
                emit UserChangedUnits(units_);
            }
        } catch (const ConversionError&) {
        }
    } else if (keepsRefused_) {
        // DisplayValue below puts this text back over the value's own.
        hasKept_[box] = true;
        kept_[box] = text;
        commitFlag_[box] = true;  // judged again when the box is next left
    } else {
        DisplayValue();
    }
    // Sent after a refusal too, with the values this box left unchanged. Both are in programmer
    // units.
    if (userChanged_) emit UserChangedValue(value_, value2_);
    DisplayValue();
    // With refused texts kept, a repeated refusal of the same text stays silent; without, the beep
    // sounds just if the display replaced what was typed.
    if (!valid && (keepsRefused_ ? !refusedBefore : view_->BoxText(box) != text)) view_->Beep();
}

void StdUnitsCore::LabelClicked() {
    Commit(1, false);
    Commit(2, false);
}

void StdUnitsCore::UnitsClick() {
    // Commits first, so that typed text is read in the units it was typed under before those units
    // change.
    Commit(1, false);
    Commit(2, false);
    if (kind_ == ukFixedUnits) return;
    if (dropDown_) {
        // The choice arrives later through UnitsListClosed.
        view_->OpenUnitsList(UnitsListIndex(units_));
        return;
    }
    const int u = NextUnits();
    if (StdUnits::IsKindSwitching(u)) {
        SetDisplayUnits(u);
        // The call above has replaced unitsList_, so first() belongs to the new kind; stepping
        // through units then starts at the top of its list.
        if (!unitsList_.isEmpty()) SetDisplayUnits(unitsList_.first());
    } else {
        SetDisplayUnits(u);
    }
    emit UserChangedUnits(units_);
}

void StdUnitsCore::UnitsListClosed(int selected) {
    // A negative value means no choice was made. Otherwise it is a unit code, not a list index
    // like the one given to OpenUnitsList.
    if (selected < 0 || selected == units_) return;
    SetDisplayUnits(selected);
    emit UserChangedUnits(units_);
}

// --- the view without a window ------------------------------------------------------------

void StdUnitsHiddenView::SetBoxText(int box, const QString& text) {
    QString& t = text_[box == 2];
    // An unchanged text raises no callback, so pendingChanges_ is not used up by it.
    if (t == text) return;
    // Stored before the callback, because BoxTextChanged reads the text back through the view.
    t = text;
    if (core_) core_->BoxTextChanged(box);
}

int StdUnitsHiddenView::CharLimit() const {
    if (!core_) return 12;
    // A width of 0 or -1 falls back to the default for the kind and units, such as 15 for
    // coordinates in unit 50.
    return core_->ValueWidth() > 0 ? core_->ValueWidth() : core_->DefaultChars();
}
