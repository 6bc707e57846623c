#pragma once
// The protocol every data-entry control shares: caption (plain or dotted), the item's own
// classification combo, limits, the three value colours, commit on leaving the value box, and the
// events a host listens to. Key and mouse events pass their arguments by reference: a host
// connected directly (the default within one thread) may change or cancel them.
#include <QComboBox>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/propbag/PropertyBag.h"
#include "controls/DataItemControlRules.h"

class QLabel;
class QKeyEvent;
namespace Utilities { class BoxUndo; }

// 32-bit colours: &H00BBGGRR, or &H800000nn for the platform's system colour nn.
namespace DataItemColor
{
inline constexpr quint32 WindowBackground = 0x80000005u;
inline constexpr quint32 WindowText = 0x80000008u;
inline constexpr quint32 GrayText = 0x80000011u;
inline constexpr quint32 Blue = 0xFF0000u;
inline constexpr quint32 Red = 0xFFu;
QColor ToQColor(quint32 color);
}

// Lengths of the controls' layouts are given in twips (1440 per inch).
int TwipsToPixels(double twips);

// "Label: ......" filled with full stops up to width pixels; a label too wide loses its end.
QString BuildDottedCaption(const QString& label, const QFont& font, int width);

// Converts a stored entry to a member's kind ("True"/"False" texts, colours wider than 32 bits);
// False when it cannot be read as that kind.
bool ConvertStoredProperty(const QVariant& in, QMetaType type, QVariant& out);

// A combo box that knows whether its list is open.
class DataItemCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    bool IsDroppedDown() const { return m_dropped; }
    // The list last opened was closed by Esc: what was picked in it is given up.
    bool ClosedByEscape() const { return m_escaped; }
    void showPopup() override;
    void hidePopup() override;
signals:
    void AboutToDropDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_dropped = false;
    bool m_escaped = false;
};

// A part that keeps a tip of its own marks itself with this property (True): the control's tip
// passes it over.
inline constexpr char kOwnToolTip[] = "kavloOwnToolTip";

// What a form gives every control it holds, and the control's side of the form's stored
// properties: the Tag (the dictionary's set-up writes the item's field name there), the tool tip
// text, the host that hears of changed stored properties, and the host's ambient font.
class DataItemContainerMembers
{
public:
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return m_self->toolTip(); }
    // The tip shows over every part of the control at once, not only after it was shown.
    void setToolTipText(const QString& text);
    // The container's ambient font and its listener for changed stored properties (optional).
    void SetPropertyHost(PropertyHost* host) { m_host = host; }

protected:
    explicit DataItemContainerMembers(QWidget* self) : m_self(self) {}
    ~DataItemContainerMembers() = default;
    // Tells the host a stored property changed; the control raises its own signal as well.
    void NotifyHost(const QString& name) const;
    QFont AmbientFont() const;
    // Gives the control's tip to each of its parts.
    void SpreadToolTip() const;

    QPointer<PropertyHost> m_host;

private:
    QWidget* m_self;
    QString m_tag;
};

class DataItemControl : public QWidget, public StoredProperties, public DataItemContainerMembers
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString DataItemName READ DataItemName WRITE setDataItemName)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Classification READ Classification WRITE setClassification)
    Q_PROPERTY(bool ClassificationVisible READ ClassificationVisible WRITE setClassificationVisible)
    Q_PROPERTY(bool AllowTopSecret READ AllowTopSecret WRITE setAllowTopSecret)
    Q_PROPERTY(bool UserChanged READ UserChanged WRITE setUserChanged)
    Q_PROPERTY(short MinLen READ MinLen WRITE setMinLen)
    Q_PROPERTY(short MaxLen READ MaxLen WRITE setMaxLen)
    Q_PROPERTY(bool AllowZero READ AllowZero WRITE setAllowZero)
    Q_PROPERTY(bool AllowBlank READ AllowBlank WRITE setAllowBlank)
    Q_PROPERTY(double BoundsMin READ BoundsMin WRITE setBoundsMin)
    Q_PROPERTY(double BoundsMax READ BoundsMax WRITE setBoundsMax)
    Q_PROPERTY(bool BoundsCheck READ BoundsCheck WRITE setBoundsCheck)
    Q_PROPERTY(QString AllowedChars READ AllowedChars WRITE setAllowedChars)
    Q_PROPERTY(uint ModifiedValidColor READ ModifiedValidColor WRITE setModifiedValidColor)
    Q_PROPERTY(uint UnmodifiedColor READ UnmodifiedColor WRITE setUnmodifiedColor)
    Q_PROPERTY(uint InvalidColor READ InvalidColor WRITE setInvalidColor)
    Q_PROPERTY(bool LabelVisible READ LabelVisible WRITE setLabelVisible)
    Q_PROPERTY(bool DottedLabel READ DottedLabel WRITE setDottedLabel)
    Q_PROPERTY(QString Label READ Label WRITE setLabel)
    Q_PROPERTY(short ValueWidth READ ValueWidth WRITE setValueWidth)
    Q_PROPERTY(QFont Font READ Font WRITE setControlFont)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(short MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setControlEnabled)
    Q_PROPERTY(int WhatsThisHelpID READ WhatsThisHelpID WRITE setWhatsThisHelpID)
    Q_PROPERTY(int HelpContextID READ HelpContextID WRITE setHelpContextID)

public:
    explicit DataItemControl(QWidget* parent = nullptr);
    ~DataItemControl() override;

    QString Version() const { return QStringLiteral("1.0_Qvn"); }

    QString DataItemName() const { return m_dataItemName; }
    virtual void setDataItemName(const QString& name);

    virtual QString Text() const = 0;
    virtual void setText(const QString& text) = 0;
    // Reading the value commits first; a null value sets the empty text.
    virtual QVariant Value();
    virtual void setValue(const QVariant& value);
    // The text a value is set as.
    static QString TextOfValue(const QVariant& value);

    QString Classification() const { return m_classification; }
    void setClassification(const QString& letter);
    bool ClassificationVisible() const { return m_classificationVisible; }
    void setClassificationVisible(bool v);
    bool AllowTopSecret() const { return m_allowTopSecret; }
    void setAllowTopSecret(bool v);

    bool UserChanged() const { return m_userChanged; }
    virtual void setUserChanged(bool v);

    short MinLen() const { return short(m_limits.MinLen); }
    void setMinLen(short v);
    short MaxLen() const { return short(m_limits.MaxLen); }
    void setMaxLen(short v);
    bool AllowZero() const { return m_limits.AllowZero; }
    void setAllowZero(bool v);
    bool AllowBlank() const { return m_limits.AllowBlank; }
    void setAllowBlank(bool v);
    double BoundsMin() const { return m_limits.BoundsMin; }
    void setBoundsMin(double v);
    double BoundsMax() const { return m_limits.BoundsMax; }
    void setBoundsMax(double v);
    bool BoundsCheck() const { return m_limits.BoundsCheck; }
    void setBoundsCheck(bool v);
    QString AllowedChars() const { return m_limits.AllowedChars; }
    void setAllowedChars(const QString& v);

    uint ModifiedValidColor() const { return m_modifiedValidColor; }
    void setModifiedValidColor(uint c);
    uint UnmodifiedColor() const { return m_unmodifiedColor; }
    void setUnmodifiedColor(uint c);
    uint InvalidColor() const { return m_invalidColor; }
    void setInvalidColor(uint c);

    bool LabelVisible() const { return m_labelVisible; }
    virtual void setLabelVisible(bool v);
    bool DottedLabel() const { return m_dottedLabel; }
    void setDottedLabel(bool v);
    QString Label() const { return m_label; }
    void setLabel(const QString& label);
    QString Caption() const; // what the caption shows
    short ValueWidth() const { return m_valueWidth; }
    void setValueWidth(short v);

    QFont Font() const;
    virtual void setControlFont(const QFont& f);
    uint BackColor() const { return m_backColor; }
    void setBackColor(uint c);
    short MousePointer() const { return m_mousePointer; }
    void setMousePointer(short v);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& p);
    virtual int SelLength() const = 0;
    virtual void setSelLength(int v) = 0;
    virtual int SelStart() const = 0;
    virtual void setSelStart(int v) = 0;
    virtual QString SelText() const = 0;
    virtual void setSelText(const QString& v) = 0;

    virtual bool Enabled() const { return isEnabled(); }
    virtual void setControlEnabled(bool v);

    int WhatsThisHelpID() const { return m_whatsThisHelpID; }
    void setWhatsThisHelpID(int v) { m_whatsThisHelpID = v; }
    int HelpContextID() const { return m_helpContextID; }
    void setHelpContextID(int v) { m_helpContextID = v; }

    // Checks the shown text against the limits; raises nothing and paints nothing.
    virtual bool IsValid(QString& ErrMsg) const;
    // Takes a pending choice of the classification list, then commits as leaving the value box does.
    virtual void SimulateLostFocus();
    void ForceInvalidColor();
    void SaveStateToIni(const QString&, const QString&, const QString&) {}
    void LoadStateFromIni(const QString&, const QString&, const QString&) {}
    int RecommendedHeight() const;
    // The width at which the caption and the value box (a list's longest entry) show whole.
    int RecommendedWidth() const;
    // A list value box's width that shows its longest entry whole; 0 for other boxes.
    int ListWidth() const;
    void Refresh();

    // Stored properties: a new instance, or one whose host keeps a store.
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;
    // The value box's text colour as last painted.
    uint PaintedColor() const { return m_paintedColor; }
    QString CommittedText() const { return m_committed; }
    QLabel* CaptionLabel() const { return m_lblLabel; }
    DataItemCombo* ClassificationCombo() const { return m_cboClassification; }
    QWidget* ValueBox() const { return m_valueBox; }
    void Layout();
    // In a layout the control asks for room for its caption, classification and value box (the
    // value width in characters, when one is set), one row high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // VB key codes (vbKeyDelete 46, ...) and shift state (1 Shift, 2 Ctrl, 4 Alt) of a key event.
    static int VbKeyCode(const QKeyEvent* e);
    static int VbShift(Qt::KeyboardModifiers m);
    // Esc alone, as a box and a window's Cancel take it.
    static bool IsPlainEscape(const QKeyEvent* e);
    // Return or the keypad's Enter: the window's key, never a character of the value.
    static bool IsEnter(const QKeyEvent* e);
    // A label in the owner's text colour while enabled, grey while disabled.
    static void PaintLabelEnabled(QLabel* label, const QWidget* owner, bool enabled);
    // The focus given to a control made of parts goes to `box`: a click, Tab, and the access
    // letter of a label that names the control (a label passes the focus on only to a control
    // that takes focus itself; Tab still stops at the box alone).
    static void FocusThrough(QWidget* control, QWidget* box);

signals:
    void UserChangedValue(QWidget* Control, const QString& OldText, const QString& NewText);
    void UserError(QWidget* Control, const QString& ErrMsg);
    void UserNoError(QWidget* Control);
    void UserChangedClassification(QWidget* Control, const QString& OldClass, const QString& NewClass);
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void Resize();
    // A stored property changed (its stored name), so the host's form knows to save it.
    void PropertyChanged(const QString& name);

protected:
    void NotifyChanged(const char* name);
    // The end of every enabling: the label's colour, a new layout when disabled, the host told.
    void FinishEnabling(bool enabled);
    // A disabled control's own font is bold, an enabled one's plain.
    void SetOwnFontBold(bool bold);
    // Stored names in the order of reading and of writing; defaults are taken when each is read.
    virtual QStringList ReadOrder() const;
    virtual QStringList WriteOrder() const;
    virtual QVariant StoredDefault(const QString& name) const;
    QStringList Existing(std::initializer_list<const char*> names) const;
    virtual quint32 DefaultUnmodifiedColor() const { return DataItemColor::WindowText; }
    virtual quint32 DefaultModifiedValidColor() const { return DataItemColor::Blue; }

    // Layout pieces that differ between the controls.
    virtual int ClassificationComboWidth() const;
    // The given width, or more when the combo would not show "(U)" whole in it.
    int FitClassificationCombo(int width) const;
    virtual int LabelReserve() const;
    // The texts a list value box shows, closed or open.
    virtual QStringList ListEntries() const;
    virtual int CaptionExtra() const { return 0; }
    virtual int ValueLeftWhenAlone() const { return 0; }
    virtual int ButtonsWidth() const { return 0; }
    // The room a control keeps right of its value box within its own width (a button beside the
    // box and the gap before it), whether the caption shows or not.
    virtual int ValueTrail() const { return 0; }
    // A list is as wide as its host gives it: a box of a set number of characters that does not
    // fit beside the caption takes what the caption leaves (and scrolls), never the caption's room.
    virtual bool ValueBoxWithinRoom() const { return false; }
    virtual bool ComboLeftAfterHiddenCaption() const { return true; }
    // Too narrow for its parts, a control keeps them where they were; one that answers False
    // places them with the widths that came out negative set to 0.
    virtual bool KeepsPartsWhenTooNarrow() const { return true; }
    virtual bool CaptionAlwaysDotted() const { return false; }
    // A part whose click first does its own work (a "..." button) raises Click itself, after it.
    virtual bool ClicksAfterItsAction(const QObject* part) const
    {
        Q_UNUSED(part);
        return false;
    }
    virtual void PlaceValuePart(int left, int width, int height) = 0;

    void Paint(quint32 color);
    virtual void PaintBox(const QColor& color) = 0;
    void RaiseValidity(const QString& text); // change handling: colour and event
    // The colour of a valid text the box was just given: that of a changed value, unless an undo
    // brought the committed text back.
    quint32 ChangedTextColor() const;
    void ReadBackClassification();
    // `keys`: the part is the value box, which takes the keys.
    void InstallPartFilters(QWidget* part, bool keys);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Keys of the value box. PreKeyDown runs before KeyDown is raised, DropAfterKeyDown with the
    // code the host left; True drops the key.
    virtual bool PreKeyDown(int& keyCode, int& shift) { return false; }
    virtual bool DropAfterKeyDown(int keyCode) { return false; }
    // After DblClick was raised for a double click in the value box.
    virtual void AfterValueBoxDblClick() {}
    // Whether the value box's own mouse events reach the host.
    virtual bool ValueBoxMouseEvents() const { return true; }
    // One tick of Timer1: the open list is watched until it closes.
    virtual void TimerTick();
    virtual void HandleCharKey(int& keyAscii) {}
    // The shown value differs from the committed one: Esc has a typed edit to take back. While it
    // has, Esc is the box's key; without, Esc goes on to the window.
    virtual bool HasEditToUndo() const { return Text() != m_committed; }

    DataItemLimits m_limits;
    QString m_dataItemName;
    QString m_committed;
    bool m_userChanged = false;
    QString m_classification = QStringLiteral("U");
    QString m_letters = QStringLiteral("UCS");
    bool m_allowTopSecret = false;
    bool m_classificationVisible = true;
    quint32 m_unmodifiedColor = DataItemColor::WindowText;
    quint32 m_modifiedValidColor = DataItemColor::Blue;
    quint32 m_invalidColor = DataItemColor::Red;
    quint32 m_paintedColor = DataItemColor::WindowText;
    // Setting a value paints the box more than once (changed, then unmodified): while a value
    // is set only the last colour reaches the box, and a colour it shows already is not set
    // again, since each palette change restyles the box.
    int m_paintHold = 0;
    bool m_boxPainted = false;
    quint32 m_boxColor = 0;
    class PaintHold {
    public:
        explicit PaintHold(DataItemControl& control) : m_control(control) { ++m_control.m_paintHold; }
        ~PaintHold()
        {
            if (--m_control.m_paintHold == 0)
                m_control.ShowPaintedColor();
        }
        PaintHold(const PaintHold&) = delete;
        PaintHold& operator=(const PaintHold&) = delete;

    private:
        DataItemControl& m_control;
    };
    void ShowPaintedColor();
    quint32 m_backColor = DataItemColor::WindowBackground;
    bool m_labelVisible = true;
    bool m_dottedLabel = false;
    QString m_label;
    short m_valueWidth = -1;
    short m_mousePointer = 0;
    QPixmap m_mouseIcon;
    int m_whatsThisHelpID = 0;
    int m_helpContextID = 0;
    bool m_inLayout = false;

    QWidget* m_valueBox = nullptr; // set by each control to its value box
    Utilities::BoxUndo* m_boxUndo = nullptr; // tells the value box's undo from typing
    QLabel* m_lblLabel = nullptr;
    DataItemCombo* m_cboClassification = nullptr;
    QTimer* m_timer1 = nullptr;

private:
    void FillShortList();
    void FillFullList();
    void OnClassificationKey(QKeyEvent* e);
};
