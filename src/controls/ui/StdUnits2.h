/*
 * Declares the widget half of a units control: one StdUnitsCore member holds the values, units and
 * rules, and the accessors for them forward to it. Control also runs the other way, since the core
 * reads and writes the boxes, their colours, the units caption and the list through the
 * StdUnitsView overrides. The properties and invokable methods let a host set the control up by
 * name without knowing its class. Surface colours, tag, tip and pointer shape stay in the widget.
 * StdUnits2Formatter answers the same view for printing, so a change to layout or character
 * counting here has to be matched there.
 */
#pragma once
// The units control: a label, one or two value boxes and the units, which the user clicks to
// change. The value is stored in programmer units and shown in the user's display units; all
// behaviour lives in StdUnitsCore, this widget is its look.
#include "controls/StdUnitsCore.h"
#include "platform/propbag/PropertyBag.h"

#include <QComboBox>
#include <QWidget>

// Forward declarations are enough for the pointers below; code that uses what LabelWidget() or
// ValueBox() returns has to include the Qt header itself.
class QLabel;
class QLineEdit;
namespace Utilities { class BoxUndo; }

// The units list; tells when its dropped list closes.
class StdUnits2List : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    // QComboBox has no signal for its list closing, so the virtual that closes it is overridden.
    // Qt calls it after a choice and also when the list is dismissed, so PopupClosed alone does
    // not say that a choice was made.
    void hidePopup() override;
signals:
    void PopupClosed();
};

// QWidget has to stay the first base, because moc accepts a QObject class only in that place.
// StdUnitsView is the side the core calls to show things, and StoredProperties the side that loads
// and saves the set-up through a PropertyBag.
class StdUnits2 : public QWidget, public StdUnitsView, public StoredProperties {
    Q_OBJECT
    // Container members the dictionary's set-up writes: the item's field name and its tip.
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    // The dictionary knows a units control by this kind (its values go in as numbers, dates as serials).
    Q_PROPERTY(QString ControlType READ ControlType CONSTANT)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(double Value2 READ Value2 WRITE SetValue2)
    Q_PROPERTY(double Latitude READ Value2 WRITE SetLatitude)
    Q_PROPERTY(double Longitude READ Value WRITE SetLongitude)
    Q_PROPERTY(int Kind READ Kind WRITE SetKind)
    Q_PROPERTY(int ProgrammerUnits READ ProgrammerUnits WRITE SetProgrammerUnits)
    Q_PROPERTY(int DefaultDisplayUnits READ DefaultDisplayUnits WRITE SetDefaultDisplayUnits)
    Q_PROPERTY(int Units READ Units)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Text2 READ Text2 WRITE SetText2)
    Q_PROPERTY(QString Label READ Label WRITE SetLabel)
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
    Q_PROPERTY(bool UserChanged READ UserChanged WRITE SetUserChanged)
    Q_PROPERTY(int ValueWidth READ ValueWidth WRITE SetValueWidth)
    Q_PROPERTY(bool DropDown READ DropDown WRITE SetDropDown)
    Q_PROPERTY(bool ShowToolTipExamples READ ShowToolTipExamples WRITE SetShowToolTipExamples)
    Q_PROPERTY(bool LabelVisible READ LabelVisible WRITE SetLabelVisible)
    Q_PROPERTY(bool DottedLabel READ DottedLabel WRITE SetDottedLabel)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool VariableUnitsWidth READ VariableUnitsWidth WRITE SetVariableUnitsWidth)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(uint BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(uint ValueBackColor READ ValueBackColor WRITE SetValueBackColor)
    Q_PROPERTY(uint UnmodifiedColor READ UnmodifiedColor WRITE SetUnmodifiedColor)
    Q_PROPERTY(uint ModifiedValidColor READ ModifiedValidColor WRITE SetModifiedValidColor)
    Q_PROPERTY(uint InvalidColor READ InvalidColor WRITE SetInvalidColor)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE SetMousePointer)
    Q_PROPERTY(int BorderStyle READ BorderStyle)
    Q_PROPERTY(bool AllowFractionalSeconds READ AllowFractionalSeconds WRITE SetAllowFractionalSeconds)
    Q_PROPERTY(QString ValueAsString READ ValueAsString)
    Q_PROPERTY(QString Value2AsString READ Value2AsString)
    Q_PROPERTY(int ValueLeft READ ValueLeft)
    Q_PROPERTY(int UnitsWidth READ UnitsWidth)
    Q_PROPERTY(double BlankValue READ BlankValue)
    Q_PROPERTY(double Undefined READ Undefined)
    Q_PROPERTY(QString Version READ Version)

public:
    explicit StdUnits2(QWidget* parent = nullptr);

    // Gives the live core, not a copy: a change made through it takes effect like one made through
    // the forwarding setters below, and the reference ends with the widget.
    StdUnitsCore& Core() { return core_; }
    const StdUnitsCore& Core() const { return core_; }

    // Catalogue and conversions (the same on every instance).
    QString Version() const { return core_.Version(); }
    double BlankValue() const { return core_.BlankValue(); }
    double Undefined() const { return core_.Undefined(); }
    // The lookups from here on are invokable so that a host holding just a QObject pointer can
    // call them by name.
    Q_INVOKABLE int NameToKind(const QString& n) const { return core_.NameToKind(n); }
    Q_INVOKABLE QString KindToName(int k) const { return core_.KindToName(k); }
    Q_INVOKABLE int NameToUnits(const QString& n) const { return core_.NameToUnits(n); }
    Q_INVOKABLE QString UnitsToName(int u) const { return core_.UnitsToName(u); }
    Q_INVOKABLE QString UnitsToDropdownName(int u) const { return core_.UnitsToDropdownName(u); }
    Q_INVOKABLE int DropdownNameToUnits(const QString& t) const { return core_.DropdownNameToUnits(t); }
    Q_INVOKABLE QString UnitsToAbbr(int u) const { return core_.UnitsToAbbr(u); }
    Q_INVOKABLE int AbbrToUnits(const QString& t) const { return core_.AbbrToUnits(t); }
    Q_INVOKABLE QString KindToLabel(int k) const { return core_.KindToLabel(k); }
    Q_INVOKABLE QString UnitsToExample(int u) const { return core_.UnitsToExample(u); }
    Q_INVOKABLE double ConvertValue(double v, int from, int to, int flag) const { return core_.ConvertValue(v, from, to, flag); }
    // u, flag and second are non-const references beside the returned number, so the caller passes
    // variables and reads them again afterwards. Give them a value first, as they are handed on to
    // the core as they stand.
    Q_INVOKABLE double ConvertStringToValue(const QString& t, int& u, int& flag, double& second) const {
        return core_.ConvertStringToValue(t, u, flag, second);
    }
    Q_INVOKABLE QString DisplayUtm(double lat, double lon) const { return core_.DisplayUtm(lat, lon); }
    Q_INVOKABLE QString DisplayMilGrid(double lat, double lon, int u) const { return core_.DisplayMilGrid(lat, lon, u); }
    Q_INVOKABLE QString DisplayLatOrLon(double v, int flag) const { return core_.DisplayLatOrLon(v, flag); }
    Q_INVOKABLE QString DisplayCompressedLatLon(double lat, double lon) const { return core_.DisplayCompressedLatLon(lat, lon); }
    Q_INVOKABLE QString DisplayDecimalMinutes(double v, int flag) const { return core_.DisplayDecimalMinutes(v, flag); }
    // These four are static in the core; as members here they can be called by name on an
    // instance. StdUnits2Formatter does the same for IsTwoValuedDisplay, so code that asks by name
    // works with either object.
    Q_INVOKABLE bool IsTwoValuedKind(int u) const { return StdUnitsCore::IsTwoValuedKind(u); }
    Q_INVOKABLE bool IsTwoValuedDisplay(int u) const { return StdUnitsCore::IsTwoValuedDisplay(u); }
    Q_INVOKABLE bool IsKindSwitching(int u) const { return StdUnitsCore::IsKindSwitching(u); }
    Q_INVOKABLE bool IsFixedDisplayFormat(int u) const { return StdUnitsCore::IsFixedDisplayFormat(u); }

    // Properties (see StdUnitsCore for the rules).
    double Value() const { return core_.Value(); }
    void SetValue(double v) { core_.SetValue(v); }
    double Value2() const { return core_.Value2(); }
    void SetValue2(double v) { core_.SetValue2(v); }
    // The Latitude property reads back Value2 and Longitude reads back Value, so a position is
    // held longitude first. DisplayUtm and the other position texts take latitude first: pass them
    // Value2() and then Value().
    void SetLatitude(double v) { core_.SetLatitude(v); }
    void SetLongitude(double v) { core_.SetLongitude(v); }
    int Kind() const { return core_.Kind(); }
    // The property write goes to the core's SetKindProperty, so the names on the two sides differ
    // here, unlike in the neighbouring setters.
    void SetKind(int k) { core_.SetKindProperty(k); }
    int ProgrammerUnits() const { return core_.ProgrammerUnits(); }
    void SetProgrammerUnits(int u) { core_.SetProgrammerUnits(u); }
    int DefaultDisplayUnits() const { return core_.DefaultDisplayUnits(); }
    void SetDefaultDisplayUnits(int u) { core_.SetDefaultDisplayUnits(u); }
    // Hosts can read the units in use but not set them by property: Units has no WRITE, so
    // setProperty on it fails. DefaultDisplayUnits is the writable one.
    int Units() const { return core_.Units(); }
    QString Text() const { return core_.Text(); }
    void SetText(const QString& s) { core_.SetText(s); }
    QString Text2() const { return core_.Text2(); }
    void SetText2(const QString& s) { core_.SetText2(s); }
    QString ValueAsString() const { return Text(); }
    QString Value2AsString() const { return Text2(); }
    QString Label() const { return core_.Label(); }
    void SetLabel(const QString& s) { core_.SetLabel(s); }
    // One pair serves both the host's UnitsCaption property and the core's view calls. The caption
    // therefore belongs to the view, and the core has to ask for it here.
    QString UnitsCaption() const override;
    void SetUnitsCaption(const QString& c) override;
    int SignificantDigits() const { return core_.SignificantDigits(); }
    void SetSignificantDigits(int n) { core_.SetSignificantDigits(n); }
    double DisplayError() const { return core_.DisplayError(); }
    void SetDisplayError(double e) { core_.SetDisplayError(e); }
    int DecimalPlaces() const { return core_.DecimalPlaces(); }
    void SetDecimalPlaces(int n) { core_.SetDecimalPlaces(n); }
    QString DisplayFormat() const { return core_.DisplayFormat(); }
    void SetDisplayFormat(const QString& f) { core_.SetDisplayFormat(f); }
    bool AllowBlank() const { return core_.AllowBlank(); }
    void SetAllowBlank(bool b) { core_.SetAllowBlank(b); }
    bool AllowZero() const { return core_.AllowZero(); }
    void SetAllowZero(bool b) { core_.SetAllowZero(b); }
    bool BoundsCheck() const { return core_.BoundsCheck(); }
    void SetBoundsCheck(bool b) { core_.SetBoundsCheck(b); }
    double BoundsMin() const { return core_.BoundsMin(); }
    void SetBoundsMin(double v) { core_.SetBoundsMin(v); }
    double BoundsMax() const { return core_.BoundsMax(); }
    void SetBoundsMax(double v) { core_.SetBoundsMax(v); }
    int SpheroidCode() const { return core_.SpheroidCode(); }
    void SetSpheroidCode(int c) { core_.SetSpheroidCode(c); }
    bool UserChanged() const { return core_.UserChanged(); }
    void SetUserChanged(bool b) { core_.SetUserChanged(b); }
    // Counted in characters. StdUnits2Formatter, which follows this control's layout, reads a
    // negative width as DefaultChars() and, with a label shown, keeps the box at least that many
    // "x" wide: 8 means no narrower than "xxxxxxxx". Without a label, 0 gives the first box the
    // whole value area even for a two-valued display.
    int ValueWidth() const { return core_.ValueWidth(); }
    void SetValueWidth(int w) { core_.SetValueWidth(w); }
    bool DropDown() const { return core_.DropDown(); }
    void SetDropDown(bool b) { core_.SetDropDown(b); }
    bool ShowToolTipExamples() const { return core_.ShowToolTipExamples(); }
    void SetShowToolTipExamples(bool b) { core_.SetShowToolTipExamples(b); }
    bool LabelVisible() const { return core_.LabelVisible(); }
    void SetLabelVisible(bool b) { core_.SetLabelVisible(b); }
    bool DottedLabel() const { return core_.DottedLabel(); }
    void SetDottedLabel(bool b) { core_.SetDottedLabel(b); }
    // In the formatter's layout without a label, true gives the units the width of their caption
    // plus an "X" and 2 pixels. False gives them the width of the fixed text "dBw/MHz ", so the
    // units start at the same place whatever they are.
    bool VariableUnitsWidth() const { return core_.VariableUnitsWidth(); }
    void SetVariableUnitsWidth(bool b) { core_.SetVariableUnitsWidth(b); }
    int Alignment() const { return core_.Alignment(); }
    void SetAlignment(int a) { core_.SetAlignment(a); }
    bool AllowFractionalSeconds() const { return core_.AllowFractionalSeconds(); }
    void SetAllowFractionalSeconds(bool b) { core_.SetAllowFractionalSeconds(b); }
    uint UnmodifiedColor() const { return core_.UnmodifiedColor(); }
    void SetUnmodifiedColor(uint c) { core_.SetUnmodifiedColor(c); }
    uint ModifiedValidColor() const { return core_.ModifiedValidColor(); }
    void SetModifiedValidColor(uint c) { core_.SetModifiedValidColor(c); }
    uint InvalidColor() const { return core_.InvalidColor(); }
    void SetInvalidColor(uint c) { core_.SetInvalidColor(c); }
    // This colour and the two after it are kept in the widget as the plain numbers the host gave.
    // The unmodified, modified and invalid colours above belong to the core.
    uint BackColor() const { return backColor_; }
    void SetBackColor(uint c);
    uint ForeColor() const { return foreColor_; }
    void SetForeColor(uint c);
    uint ValueBackColor() const { return valueBackColor_; }
    void SetValueBackColor(uint c);
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int p);
    int BorderStyle() const { return 1; }
    // Schedules a repaint through QWidget::update, which merges repeated calls; it does not lay
    // the parts out again.
    Q_INVOKABLE void Refresh() { update(); }
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text);
    // StdUnits2Formatter returns the same text, which is how it passes for this control when the
    // dictionary sets it up. Change both together.
    QString ControlType() const { return QStringLiteral("STDUNITS2"); }
    // Qt property names are case-sensitive: "Enabled" reaches this pair, while "enabled" reaches
    // QWidget's own setEnabled and bypasses SetEnabled.
    bool Enabled() const;
    void SetEnabled(bool b);
    int ValueLeft() const;
    int UnitsWidth() const;
    Q_INVOKABLE int RecommendedHeight() const;
    // The width at which the caption, the value and its units all show whole.
    int RecommendedWidth() const;
    // What a layout gives the control when a dialog places it by layout rather than by position.
    QSize sizeHint() const override;
    // A layout normally does not shrink the control below this size, so it bounds how far a narrow
    // dialog can squeeze the boxes.
    QSize minimumSizeHint() const override;
    Q_INVOKABLE bool IsValid(QString& errMsg) const { return core_.IsValid(errMsg); }
    bool RefusesTypedText(QString& why) const { return core_.RefusesTypedText(why); }
    QStringList BoxTexts() const { return core_.BoxTexts(); }
    void ShowRefusedTexts(const QStringList& texts) { core_.ShowRefusedTexts(texts); }
    bool KeepsRefusedText() const { return core_.KeepsRefusedText(); }
    void SetKeepsRefusedText(bool keep) { core_.SetKeepsRefusedText(keep); }
    // The user typed into a box and has not left it yet: the text is not taken or refused so far.
    bool HasTypedEdit() const { return core_.HasEditToUndo(); }
    Q_INVOKABLE void SimulateLostFocus() { core_.SimulateLostFocus(); }
    Q_INVOKABLE void ForceInvalidColor() { core_.ForceInvalidColor(); }
    Q_INVOKABLE void ClickUnits() { core_.ClickUnits(); }
    Q_INVOKABLE void ShowAboutBox();
    // Opens the properties dialog for this control, as a right click on the label does.
    void ShowPropertiesDialog();

    // Child controls, for hosts' layouts and tests.
    QLabel* LabelWidget() const { return lblLabel_; }
    // The boxes, label and list stay the control's own: callers may place or inspect them but must
    // not delete them.
    QLineEdit* ValueBox() const { return txtValue_; }
    QLineEdit* ValueBox2() const { return txtValue2_; }
    QLabel* UnitsLabel() const { return lblUnits_; }
    StdUnits2List* UnitsList() const { return cboUnits_; }

    // StoredProperties.
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    // StdUnitsView.
    QString BoxText(int box) const override;
    // StdUnits2Formatter answers the same call by returning early when the text is unchanged and
    // otherwise storing it and calling the core's BoxTextChanged. The core sees one view contract,
    // so the two should behave alike.
    void SetBoxText(int box, const QString& text) override;
    // Boxes are numbered from 1 but stored from 0: box 2 gives index 1, and any other number falls
    // to index 0, so no argument can run past the array.
    quint32 BoxColour(int box) const override { return colour_[box == 2]; }
    void SetBoxColour(int box, quint32 colour) override;
    // How many characters fit in the value box, counted by the width of "0" as StdUnits2Formatter
    // does: a box of 90 pixels and a "0" of 7 give 90 / 7 = 12, the remainder being dropped.
    int CharLimit() const override;
    // The list, its opening, the tips and the beep matter only where a user is present; the
    // formatter leaves those overrides empty.
    void FillUnitsList(const QList<int>& units, int selected) override;
    void OpenUnitsList(int selected) override;
    // The formatter's Layout works out the first value box's width by the same rules without any
    // widgets. If the two drift apart, printed values can be rounded or cut to a different length
    // than on screen.
    void Layout() override;
    void UpdateToolTips(int units) override;
    void Beep() override;

signals:
    void Click();
    void DblClick();
    // Arguments travel as non-const references so that a directly connected slot can change them
    // for the sender to read after the emit; a queued connection cannot give anything back. The
    // other key signals, the mouse signals, UserChangedValue and UserChangedUnits have the same
    // form.
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float X, float Y);
    void MouseMove(int& Button, int& Shift, float X, float Y);
    void MouseUp(int& Button, int& Shift, float X, float Y);
    void Resize();
    void UserChangedValue(double& NewValue, double& NewValue2);
    void UserChangedUnits(int& NewUnits);
    void UserError(const QString& ErrMsg);
    void UserNoError();
    void UserChangedProperties();
    // The user edited a value box's text; Esc or an undo took that typing back (StdUnitsCore).
    void UserEditedText();
    void UserRestoredText();
    void PropertyChanged(const QString& name);

protected:
    // The child widgets get their own key and mouse events, which do not come to the handlers
    // below unless the child ignores them; a filter sees them first. Returning true keeps the
    // event from the child.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString tag_;
    void ApplyChoice();
    // A QMouseEvent gives its position relative to the widget that received it, so the child has
    // to come along with the event.
    void RaiseMouse(QWidget* child, QMouseEvent* event, int which);

    // Declared ahead of the widget pointers, so it is built before them. They have no initialisers
    // here, so no view call that touches a box may run until the constructor has set them.
    StdUnitsCore core_;
    QLabel* lblLabel_;
    QLineEdit* txtValue_;
    QLineEdit* txtValue2_;
    // Tell each value box's own undo from typing.
    Utilities::BoxUndo* undo_[2];
    QLabel* lblUnits_;
    StdUnits2List* cboUnits_;
    // Index 0 is the first box and 1 the second. The start values equal those in
    // StdUnits2Formatter, so a box whose colour was never set reads the same from both.
    quint32 colour_[2] = {0x80000008u, 0x80000008u};
    bool inLayout_ = false;
    // The parts of the width Layout gives out: the units' box, and a value beside a caption.
    int UnitsBoxWidth() const;
    int CaptionedValueWidth() const;
    bool TwoValues() const;
    bool listOpen_ = false;
    uint backColor_ = 0x8000000Fu, foreColor_ = 0x80000012u, valueBackColor_ = 0x80000005u;
    int mousePointer_ = 0;
};
