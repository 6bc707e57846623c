#pragma once
// The state and behaviour of one units control without its look: value(s) in programmer
// units, kind and display units, reading typed text, writing box text, committing edits and
// the events. The StdUnits2 widget shows it; the units converter uses one without a window.
#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsSettings.h"

#include <QObject>
#include <QString>

// What the control's look provides. Box 1 is the first value box (the only value, or the
// longitude), box 2 the second (the latitude).
class StdUnitsView {
public:
    virtual ~StdUnitsView() = default;
    virtual QString BoxText(int box) const = 0;
    // Sets the text; a change of text must reach StdUnitsCore::BoxTextChanged.
    virtual void SetBoxText(int box, const QString& text) = 0;
    virtual quint32 BoxColour(int box) const = 0;
    virtual void SetBoxColour(int box, quint32 colour) = 0;
    // Characters of "0" that fit the first value box.
    virtual int CharLimit() const = 0;
    virtual QString UnitsCaption() const = 0;
    virtual void SetUnitsCaption(const QString& caption) = 0;
    virtual void FillUnitsList(const QList<int>& units, int selected) = 0;
    virtual void OpenUnitsList(int selected) = 0;
    virtual void Layout() = 0;
    virtual void UpdateToolTips(int units) = 0;
    virtual void Beep() = 0;
};

// A view without a window, for the hidden control of the units converter and for tests.
class StdUnitsHiddenView;

class StdUnitsCore : public QObject {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(double Value2 READ Value2 WRITE SetValue2)
    Q_PROPERTY(double Latitude READ Latitude WRITE SetLatitude)
    Q_PROPERTY(double Longitude READ Longitude WRITE SetLongitude)
    Q_PROPERTY(int Kind READ Kind WRITE SetKindProperty)
    Q_PROPERTY(int ProgrammerUnits READ ProgrammerUnits WRITE SetProgrammerUnits)
    Q_PROPERTY(int DefaultDisplayUnits READ DefaultDisplayUnits WRITE SetDefaultDisplayUnits)
    Q_PROPERTY(int Units READ Units)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Text2 READ Text2 WRITE SetText2)
    Q_PROPERTY(QString UnitsCaption READ UnitsCaption WRITE SetUnitsCaption)
    Q_PROPERTY(int SignificantDigits READ SignificantDigits WRITE SetSignificantDigits)
    Q_PROPERTY(double DisplayError READ DisplayError WRITE SetDisplayError)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(bool AllowBlank READ AllowBlank WRITE SetAllowBlank)
    Q_PROPERTY(bool AllowZero READ AllowZero WRITE SetAllowZero)
    Q_PROPERTY(bool BoundsCheck READ BoundsCheck WRITE SetBoundsCheck)
    Q_PROPERTY(double BoundsMin READ BoundsMin WRITE SetBoundsMin)
    Q_PROPERTY(double BoundsMax READ BoundsMax WRITE SetBoundsMax)
    Q_PROPERTY(int SpheroidCode READ SpheroidCode WRITE SetSpheroidCode)
    Q_PROPERTY(bool AllowFractionalSeconds READ AllowFractionalSeconds WRITE SetAllowFractionalSeconds)
    Q_PROPERTY(bool UserChanged READ UserChanged WRITE SetUserChanged)
    Q_PROPERTY(QString Label READ Label WRITE SetLabel)
    Q_PROPERTY(int ValueWidth READ ValueWidth WRITE SetValueWidth)
    Q_PROPERTY(bool DropDown READ DropDown WRITE SetDropDown)
    Q_PROPERTY(double BlankValue READ BlankValue)
    Q_PROPERTY(double Undefined READ Undefined)
    Q_PROPERTY(QString Version READ Version)

public:
    explicit StdUnitsCore(StdUnitsView* view, QObject* parent = nullptr);
    void SetView(StdUnitsView* view) { view_ = view; }

    // The defaults a new instance gives itself (the look adds colours and font).
    void InitNewInstance();

    // Catalogue.
    QString Version() const { return StdUnits::Version(); }
    double BlankValue() const { return StdUnits::BlankValue(); }
    double Undefined() const { return StdUnits::Undefined(); }
    Q_INVOKABLE int NameToKind(const QString& name) const { return StdUnits::NameToKind(name); }
    Q_INVOKABLE QString KindToName(int kind) const { return StdUnits::KindToName(kind); }
    Q_INVOKABLE int NameToUnits(const QString& name) const { return StdUnits::NameToUnits(name); }
    Q_INVOKABLE QString UnitsToName(int units) const { return StdUnits::UnitsToName(units); }
    Q_INVOKABLE QString UnitsToDropdownName(int units) const { return StdUnits::UnitsToDropdownName(units); }
    Q_INVOKABLE int DropdownNameToUnits(const QString& t) const { return StdUnits::DropdownNameToUnits(t); }
    Q_INVOKABLE QString UnitsToAbbr(int units) const { return StdUnits::UnitsToAbbr(units); }
    Q_INVOKABLE int AbbrToUnits(const QString& t) const { return StdUnits::AbbrToUnits(t); }
    Q_INVOKABLE QString KindToLabel(int kind) const { return StdUnits::KindToLabel(kind); }
    Q_INVOKABLE QString UnitsToExample(int units) const { return StdUnits::UnitsToExample(units); }

    // Conversions, reading and coordinate texts with this control's settings.
    Q_INVOKABLE double ConvertValue(double value, int fromUnits, int toUnits, int coordinateFlag) const;
    Q_INVOKABLE double ConvertStringToValue(const QString& text, int& units, int& coordinateFlag, double& second) const;
    Q_INVOKABLE QString DisplayUtm(double latitude, double longitude) const;
    Q_INVOKABLE QString DisplayMilGrid(double latitude, double longitude, int units) const;
    Q_INVOKABLE QString DisplayLatOrLon(double value, int coordinateFlag) const;
    Q_INVOKABLE QString DisplayCompressedLatLon(double latitude, double longitude) const;
    Q_INVOKABLE QString DisplayDecimalMinutes(double value, int coordinateFlag) const;

    Q_INVOKABLE static bool IsTwoValuedKind(int units) { return units >= 44 && units <= 53; }
    Q_INVOKABLE static bool IsTwoValuedDisplay(int units) { return units >= 44 && units <= 49; }
    Q_INVOKABLE static bool IsKindSwitching(int units) { return StdUnits::IsKindSwitching(units); }
    Q_INVOKABLE static bool IsFixedDisplayFormat(int units);

    // Properties.
    double Value() const { return value_; }
    void SetValue(double v);
    double Value2() const { return value2_; }
    void SetValue2(double v);
    double Latitude() const { return value2_; }
    double Longitude() const { return value_; }
    void SetLatitude(double v);
    void SetLongitude(double v);
    int Kind() const { return kind_; }
    void SetKindProperty(int kind);
    int ProgrammerUnits() const { return programmerUnits_; }
    void SetProgrammerUnits(int units);
    int DefaultDisplayUnits() const { return defaultDisplayUnits_; }
    void SetDefaultDisplayUnits(int units);
    int Units() const { return units_; }
    QString Text() const;
    void SetText(const QString& s);
    QString Text2() const;
    void SetText2(const QString& s);
    QString UnitsCaption() const;
    void SetUnitsCaption(const QString& caption);
    int SignificantDigits() const { return significantDigits_; }
    void SetSignificantDigits(int n);
    double DisplayError() const { return displayError_; }
    void SetDisplayError(double e) { displayError_ = e; Notify("DisplayError"); }
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int n) { decimalPlaces_ = n; Notify("DecimalPlaces"); }
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& f) { displayFormat_ = f; Notify("DisplayFormat"); }
    bool AllowBlank() const { return allowBlank_; }
    void SetAllowBlank(bool b) { allowBlank_ = b; Notify("AllowBlank"); }
    bool AllowZero() const { return allowZero_; }
    void SetAllowZero(bool b) { allowZero_ = b; Notify("AllowZero"); }
    bool BoundsCheck() const { return boundsCheck_; }
    void SetBoundsCheck(bool b) { boundsCheck_ = b; Notify("BoundsCheck"); }
    double BoundsMin() const { return boundsMin_; }
    void SetBoundsMin(double v) { boundsMin_ = v; Notify("BoundsMin"); }
    double BoundsMax() const { return boundsMax_; }
    void SetBoundsMax(double v) { boundsMax_ = v; Notify("BoundsMax"); }
    int SpheroidCode() const { return spheroidCode_; }
    void SetSpheroidCode(int c) { spheroidCode_ = c; }
    bool AllowFractionalSeconds() const { return allowFractionalSeconds_; }
    void SetAllowFractionalSeconds(bool b) { allowFractionalSeconds_ = b; Notify("AllowFractionalSeconds"); }
    bool UserChanged() const { return userChanged_; }
    void SetUserChanged(bool b);
    QString Label() const { return label_; }
    void SetLabel(const QString& s);
    int ValueWidth() const { return valueWidth_; }
    void SetValueWidth(int w);
    bool DropDown() const { return dropDown_; }
    void SetDropDown(bool b) { dropDown_ = b; Notify("DropDown"); }
    bool ShowToolTipExamples() const { return showToolTipExamples_; }
    void SetShowToolTipExamples(bool b);
    void SetShowToolTipExamplesField(bool b) { showToolTipExamples_ = b; }
    void SetValue2Field(double v) { value2_ = v; }
    bool LabelVisible() const { return labelVisible_; }
    void SetLabelVisible(bool b) { labelVisible_ = b; }
    bool DottedLabel() const { return dottedLabel_; }
    void SetDottedLabel(bool b) { dottedLabel_ = b; Notify("DottedLabel"); }
    bool VariableUnitsWidth() const { return variableUnitsWidth_; }
    void SetVariableUnitsWidth(bool b) { variableUnitsWidth_ = b; Notify("VariableUnitsWidth"); }
    int Alignment() const { return alignment_; }
    void SetAlignment(int a) { alignment_ = a; }
    quint32 UnmodifiedColor() const { return unmodifiedColor_; }
    void SetUnmodifiedColor(quint32 c) { unmodifiedColor_ = c; Notify("UnmodifiedColor"); }
    quint32 ModifiedValidColor() const { return modifiedValidColor_; }
    void SetModifiedValidColor(quint32 c) { modifiedValidColor_ = c; Notify("ModifiedValidColor"); }
    quint32 InvalidColor() const { return invalidColor_; }
    void SetInvalidColor(quint32 c) { invalidColor_ = c; Notify("InvalidColor"); }
    // Local time minus UTC in hours, the program's one offset (Utilities::TimeZoneBiasMinutes),
    // so local times read here as in every grid and list; tests and hosts in another zone set it.
    double TimeZoneHours() const { return timeZoneHours_; }
    void SetTimeZoneHours(double h) { timeZoneHours_ = h; }
    QList<int> UnitsList() const { return unitsList_; }
    // Characters the first value box holds by default for the current kind and units.
    int DefaultChars() const;

    // Editing.
    Q_INVOKABLE bool IsValid(QString& errMsg) const;
    // Whether the text typed into a box since its value was shown would be refused when the box
    // takes it (and the value shown before put back); why in `why`.
    bool RefusesTypedText(QString& why) const;
    // The texts of the two value boxes as they stand (the second empty for one value).
    QStringList BoxTexts() const { return {view_->BoxText(1), view_->BoxText(2)}; }
    // Puts texts the boxes refused back into them (as BoxTexts gave them), each marked invalid, to
    // be judged again when the box is left.
    void ShowRefusedTexts(const QStringList& texts);
    // A host that tells the user of an entry a box refuses has the box keep it, red, where the
    // control would put the value back: the value stays as it was, and the text is judged again
    // each time the box is left, until it is corrected, taken back with Esc or replaced by the host.
    bool KeepsRefusedText() const { return keepsRefused_; }
    void SetKeepsRefusedText(bool keep) { keepsRefused_ = keep; }
    Q_INVOKABLE void SimulateLostFocus();
    Q_INVOKABLE void ForceInvalidColor();
    Q_INVOKABLE void ClickUnits() { UnitsClick(); }
    void RaiseUserChangedProperties() { emit UserChangedProperties(); }

    // Called by the look.
    void BoxTextChanged(int box);
    // The user changed the box's text: by a key, or without a counted one (pasted by the menu or
    // the middle button, dropped, undone), which counts as typed, so it is judged now and taken or
    // put back on leaving. Raises UserEditedText. An undo (`undone`: the box's own undo, not a
    // redo) that brings the shown text back takes the typing back as Esc does (UserRestoredText);
    // the shown text typed again is an edit.
    void BoxEdited(int box, bool undone);
    // A key pressed in a value box (VB key code and shift bits); raises KeyDown first.
    void BoxKeyDown(int box, int& keyCode, int& shift);
    // A character typed in a value box; 0 swallows it. Esc takes a typed edit back and is then
    // swallowed; with nothing to take back it is left for the window.
    void BoxKeyPress(int box, int& keyAscii);
    // A box shows a text other than the one the control last displayed: Esc has it to take back.
    bool HasEditToUndo() const;
    // Counts the values shown in the boxes, but for the one Esc puts back: what the user types
    // while it stays the same is one edit, which Esc takes back whole.
    int Showings() const { return showings_; }
    void BoxFocusIn(int box);
    void BoxFocusOut(int box) { Commit(box, false); }
    void LabelClicked();
    void UnitsClick();
    // The units list closed with the given units selected (-1 for none).
    void UnitsListClosed(int selectedUnits);
    void DisplayValue();
    int UnitsListIndex(int units) const;
    int NextUnits() const;
    bool IsSelectableUnits(int units) const;
    StdUnits::Settings CurrentSettings() const;

signals:
    void UserChangedValue(double& NewValue, double& NewValue2);
    void UserChangedUnits(int& NewUnits);
    void UserError(const QString& ErrMsg);
    void UserNoError();
    void UserChangedProperties();
    void KeyDown(int& KeyCode, int& Shift);
    // The user changed the text of a value box (a key that moves the cursor, copies or deletes
    // nothing changes none), so a host marks its window changed by what really was edited.
    void UserEditedText();
    // The text typed since the value was shown is taken back, by Esc or by an undo that brings
    // the shown text back: the value is as it was shown.
    void UserRestoredText();
    // A stored property changed (by its stored name), for design-time persistence.
    void PropertyChanged(const QString& name);

private:
    void Notify(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }
    void SetKind(int kind);
    void SetDisplayUnits(int units);
    void Commit(int box, bool forced);
    void SetBoxText(int box, const QString& s, bool forced);
    // Shows the value as before the typing, with its changed state; raises UserRestoredText.
    void TakeTypingBack();
    // The texts kept by a box that refused them go when the host sets the value or the state.
    void DropKeptTexts() { kept_[1] = kept_[2] = QString(); hasKept_[1] = hasKept_[2] = false; }
    // After a display of the values, a box that keeps a refused text shows it again.
    void ShowKeptTexts();

    StdUnitsView* view_;
    double value_, value2_;
    int kind_ = 0, programmerUnits_ = 0, defaultDisplayUnits_ = 0, units_ = 0;
    QList<int> unitsList_;
    QString label_;
    bool labelVisible_ = false, dottedLabel_ = false, variableUnitsWidth_ = false;
    int valueWidth_ = 0, alignment_ = 1, significantDigits_ = 0, decimalPlaces_ = 0;
    double displayError_ = 0, boundsMin_ = 0, boundsMax_ = 0;
    QString displayFormat_;
    bool allowFractionalSeconds_ = false, allowBlank_ = false, allowZero_ = false, boundsCheck_ = false;
    int spheroidCode_ = 0;
    quint32 unmodifiedColor_ = 0, modifiedValidColor_ = 0, invalidColor_ = 0;
    bool dropDown_ = false, showToolTipExamples_ = false, userChanged_ = false;
    bool userChangedShown_ = false;  // userChanged_ as the last display left it, for Esc to return to
    int pendingChanges_ = 0;
    bool commitFlag_[3] = {false, false, false};
    QString shownText_[3];  // what DisplayValue last wrote to each box
    bool keepsRefused_ = false;
    bool hasKept_[3] = {false, false, false};
    QString kept_[3];  // the text each box keeps, refused or typed on since
    int showings_ = 0;
    double timeZoneHours_ = 0;
};

class StdUnitsHiddenView : public StdUnitsView {
public:
    void Attach(StdUnitsCore* core) { core_ = core; }
    QString BoxText(int box) const override { return text_[box == 2]; }
    void SetBoxText(int box, const QString& text) override;
    quint32 BoxColour(int box) const override { return colour_[box == 2]; }
    void SetBoxColour(int box, quint32 c) override { colour_[box == 2] = c; }
    int CharLimit() const override;
    QString UnitsCaption() const override { return caption_; }
    void SetUnitsCaption(const QString& c) override { caption_ = c; }
    void FillUnitsList(const QList<int>&, int) override {}
    void OpenUnitsList(int) override {}
    void Layout() override {}
    void UpdateToolTips(int) override {}
    void Beep() override { ++beeps_; }
    int Beeps() const { return beeps_; }

private:
    StdUnitsCore* core_ = nullptr;
    QString text_[2];
    quint32 colour_[2] = {0, 0};
    QString caption_;
    int beeps_ = 0;
};
