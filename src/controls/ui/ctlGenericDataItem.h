/*
 * Fans one set of data-entry members out to several child widgets and reads them back through one
 * class. Setting ControlType decides which child is current, and m_current remembers that child by
 * its object name. The setters written out here pass a member name and a variant to SetOn, which
 * gives the value to a list of children without asking which is current. MaxRows switches the item
 * between a single value and the grid, where the editor routines carry values between the current
 * row and the child laid over it. Changes and key presses in a child come in through ChildChanged
 * and ChildKeyDown, and the class declares signals of its own for the form.
 */
#pragma once
// The generic data item: shows any one dictionary item through the data-entry child that its
// control type calls for, and answers the data-entry members by name whatever child is shown.
// With MaxRows of 2 or more it holds a column of values in a grid and edits the current row in
// the shown child, laid over that row.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "controls/ui/DataItemControl.h"
#include "platform/db/Recordset.h"

// Forward declarations are enough for the pointers held here, but they leave these classes
// incomplete. Code that converts one of them to QWidget*, or calls into it, must sit where the
// full header is included, so it cannot be written inline in this class.
class qv7dcTextBox;
class qv7dcPickList;
class qv7dcGenericDBPickList;
class StdUnits2;
class ctlEmissionDesignator;
class ctlAttachment;
class clsDD_Dsp;
class FlexGrid;

// The property names are an interface in their own right, since callers can reach them as strings.
// A rename or a misspelling still compiles: setProperty with an undeclared name returns false and
// just attaches a dynamic property to the widget. Names are case-sensitive, so "Visible" and
// "Enabled" here are separate from the "visible" and "enabled" that QWidget declares.
class ctlGenericDataItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ControlType READ ControlType WRITE setControlType)
    Q_PROPERTY(QString Label READ Label WRITE setLabel)
    Q_PROPERTY(bool LabelVisible READ LabelVisible WRITE setLabelVisible)
    Q_PROPERTY(bool DottedLabel READ DottedLabel WRITE setDottedLabel)
    Q_PROPERTY(bool Visible READ ItemVisible WRITE setItemVisible)
    Q_PROPERTY(bool ClassificationVisible READ ClassificationVisible WRITE setClassificationVisible)
    Q_PROPERTY(QString Classification READ Classification WRITE setClassification)
    Q_PROPERTY(bool AllowBlank READ AllowBlank WRITE setAllowBlank)
    Q_PROPERTY(bool AllowZero READ AllowZero WRITE setAllowZero)
    Q_PROPERTY(QString AllowedChars READ AllowedChars WRITE setAllowedChars)
    Q_PROPERTY(bool BoundsCheck READ BoundsCheck WRITE setBoundsCheck)
    Q_PROPERTY(double BoundsMin READ BoundsMin WRITE setBoundsMin)
    Q_PROPERTY(double BoundsMax READ BoundsMax WRITE setBoundsMax)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Text2 READ Text2 WRITE setText2)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QVariant Value2 READ Value2 WRITE setValue2)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setItemEnabled)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(bool AllowTopSecret READ AllowTopSecret WRITE setAllowTopSecret)
    Q_PROPERTY(QFont Font READ ItemFont WRITE setItemFont)
    Q_PROPERTY(bool IsValid READ IsValid)
    Q_PROPERTY(bool UserChanged READ UserChanged WRITE setUserChanged)
    Q_PROPERTY(short MaxLen READ MaxLen WRITE setMaxLen)
    Q_PROPERTY(short MinLen READ MinLen WRITE setMinLen)
    Q_PROPERTY(short MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString ToolTipText READ ItemToolTipText WRITE setItemToolTipText)
    Q_PROPERTY(short ValueWidth READ ValueWidth WRITE setValueWidth)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(short Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(uint UnmodifiedColor READ UnmodifiedColor WRITE setUnmodifiedColor)
    Q_PROPERTY(uint ModifiedValidColor READ ModifiedValidColor WRITE setModifiedValidColor)
    Q_PROPERTY(uint InvalidColor READ InvalidColor WRITE setInvalidColor)
    Q_PROPERTY(QString Version READ Version)
    // Units child.
    Q_PROPERTY(int Kind READ Kind WRITE setKind)
    Q_PROPERTY(int ProgrammerUnits READ ProgrammerUnits WRITE setProgrammerUnits)
    Q_PROPERTY(int DefaultDisplayUnits READ DefaultDisplayUnits WRITE setDefaultDisplayUnits)
    Q_PROPERTY(int Units READ Units)
    Q_PROPERTY(QString UnitsCaption READ UnitsCaption WRITE setUnitsCaption)
    Q_PROPERTY(int UnitsWidth READ UnitsWidth)
    Q_PROPERTY(int SpheroidCode READ SpheroidCode WRITE setSpheroidCode)
    Q_PROPERTY(short SignificantDigits READ SignificantDigits WRITE setSignificantDigits)
    Q_PROPERTY(short DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(double BlankValue READ BlankValue)
    Q_PROPERTY(double Undefined READ Undefined)
    // Table children: the database pick list and the grid-editor pick list.
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE setConfigName)
    Q_PROPERTY(ConnectionPtr DbConnection READ DbConnection WRITE setDbConnection)
    Q_PROPERTY(QObject* DD_Dsp READ DD_DspObject WRITE setDD_DspObject)
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(QString DisplayFields READ DisplayFields WRITE setDisplayFields)
    Q_PROPERTY(QString DisplayHeaders READ DisplayHeaders WRITE setDisplayHeaders)
    Q_PROPERTY(QString DisplayWidths READ DisplayWidths WRITE setDisplayWidths)
    Q_PROPERTY(QString Filters READ Filters WRITE setFilters)
    Q_PROPERTY(QString ReturnField READ ReturnField WRITE setReturnField)
    Q_PROPERTY(QString BoundField READ BoundField WRITE setBoundField)
    Q_PROPERTY(bool Distinct READ Distinct WRITE setDistinct)
    Q_PROPERTY(bool PickOnly READ PickOnly WRITE setPickOnly)
    Q_PROPERTY(QString ChooseString READ ChooseString WRITE setChooseString)
    Q_PROPERTY(bool AllowAdd READ AllowAdd WRITE setAllowAdd)
    Q_PROPERTY(bool AllowDelete READ AllowDelete WRITE setAllowDelete)
    Q_PROPERTY(bool AllowModify READ AllowModify WRITE setAllowModify)
    // Fixed pick list and emission designator children.
    Q_PROPERTY(QString List READ List WRITE setList)
    Q_PROPERTY(QString ListXlat READ ListXlat WRITE setListXlat)
    Q_PROPERTY(QString DisplayXlat READ DisplayXlat WRITE setDisplayXlat)
    Q_PROPERTY(bool TxRadar READ TxRadar WRITE setTxRadar)
    Q_PROPERTY(QString DisallowedEmissionDesignators READ DisallowedEmissionDesignators WRITE
                   setDisallowedEmissionDesignators)
    // The value grid.
    Q_PROPERTY(int MaxRows READ MaxRows WRITE setMaxRows)
    Q_PROPERTY(int RowHeight READ RowHeight)
    Q_PROPERTY(int Rows READ Rows)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Cols READ Cols)

public:
    // The grid-editor pick list is built by a layer above the controls, which installs how to
    // make one. Without it the item has no such child, and that type shows the text box.
    using ChildFactory = std::function<QWidget*(QWidget* parent)>;
    // The factory is static, so one installation serves the whole process rather than a single
    // item. It has to be in place before an item makes its children, or that item goes without the
    // grid-editor pick list.
    static void SetGridEditorPickListFactory(ChildFactory make);

    explicit ctlGenericDataItem(QWidget* parent = nullptr);
    ~ctlGenericDataItem() override;

    // The form's own tag of the item (not passed to the children).
    QString Tag() const { return m_tag; }
    // Just stores the text; no child is told and no signal is sent.
    void setTag(const QString& v) { m_tag = v; }
    // Returns the type that was asked for, which need not name the child on show: a grid-editor
    // pick list type with no factory installed shows the text box.
    QString ControlType() const { return m_controlType; }
    void setControlType(const QString& NewType);
    // The child that the control type chose, or none.
    QWidget* CurrentControl() const;

    clsDD_Dsp* DD_Dsp() const;
    void setDD_Dsp(clsDD_Dsp* NewDD);
    // The DD_Dsp property is declared as QObject*, so this pair lets code that works by property
    // name pass a plain object pointer, while C++ callers use the typed pair above.
    QObject* DD_DspObject() const;
    void setDD_DspObject(QObject* NewDD);
    ConnectionPtr DbConnection() const;
    void setDbConnection(const ConnectionPtr& c);
    // These accessors hand out the item's own pointers and do not transfer ownership. The pointers
    // start null, and the grid-editor one stays null when there is no factory, so test before use.
    // A member set directly on a child reaches that child alone, whereas the item's setters go to
    // a list of them.
    StdUnits2* StdUnitsControl() const { return m_units; }
    qv7dcGenericDBPickList* DbPickListControl() const { return m_dbPickList; }
    qv7dcTextBox* TextBoxControl() const { return m_text; }
    qv7dcPickList* PickListControl() const { return m_pickList; }
    ctlEmissionDesignator* EmissionDesignatorControl() const { return m_emDes; }
    ctlAttachment* AttachmentControl() const { return m_attachment; }
    QWidget* GridEditorPickListControl() const { return m_gridPick; }
    FlexGrid* ValueGrid() const { return m_grid; }

    QString Label() const;
    // The value goes to the whole All() list with no test for the current child. That way a label
    // set while one child is shown is already in place on another when ControlType changes later.
    void setLabel(const QString& v) { SetOn(All(), "Label", v); }
    bool LabelVisible() const;
    void setLabelVisible(bool v) { SetOn(All(), "LabelVisible", v); }
    bool DottedLabel() const;
    // The attachment child is left out of the list, so it keeps whatever dotted-label setting it
    // has. ValueWidth leaves it out in the same way.
    void setDottedLabel(bool v) { SetOn(AllBut(AttachmentChild()), "DottedLabel", v); }
    bool ItemVisible() const;
    // Named setItemVisible because QWidget::setVisible is virtual: a setVisible here would
    // override it, and Qt's own show() and hide() calls would run through this code. The Item
    // prefix on the enabled, font and tooltip members likewise avoids hiding the QWidget functions
    // of those names.
    void setItemVisible(bool v);
    bool ClassificationVisible() const;
    // Goes through AllButUnits, so the units child does not receive it. AllowedChars,
    // AllowTopSecret and MaxLen take the same route.
    void setClassificationVisible(bool v) { SetOn(AllButUnits(), "ClassificationVisible", v); }
    QString Classification() const;
    void setClassification(const QString& v);
    bool AllowBlank() const;
    void setAllowBlank(bool v) { SetOn(All(), "AllowBlank", v); }
    bool AllowZero() const;
    void setAllowZero(bool v) { SetOn(All(), "AllowZero", v); }
    QString AllowedChars() const;
    void setAllowedChars(const QString& v) { SetOn(AllButUnits(), "AllowedChars", v); }
    bool BoundsCheck() const;
    void setBoundsCheck(bool v) { SetOn(All(), "BoundsCheck", v); }
    double BoundsMin() const;
    void setBoundsMin(double v) { SetOn(All(), "BoundsMin", v); }
    double BoundsMax() const;
    void setBoundsMax(double v) { SetOn(All(), "BoundsMax", v); }
    QString Text() const;
    void setText(const QString& v);
    QString Text2() const;
    void setText2(const QString& v);
    QVariant Value() const;
    void setValue(const QVariant& v);
    QVariant Value2() const;
    void setValue2(const QVariant& v);
    Q_INVOKABLE bool SetControlValue(QObject* control, const QVariant& value);
    bool Enabled() const;
    void setItemEnabled(bool v);
    bool Locked() const;
    void setLocked(bool v);
    bool AllowTopSecret() const;
    void setAllowTopSecret(bool v) { SetOn(AllButUnits(), "AllowTopSecret", v); }
    QFont ItemFont() const;
    void setItemFont(const QFont& f);
    bool UserChanged() const;
    void setUserChanged(bool v);
    short MaxLen() const;
    // fromValue keeps the variant's type as short; passing v directly would promote it to int.
    void setMaxLen(short v) { SetOn(AllButUnits(), "MaxLen", QVariant::fromValue(v)); }
    short MinLen() const;
    void setMinLen(short v);
    // A separate property from MaxLen. setMaxLen sends the children the name "MaxLen" and nothing
    // else, so it does not send them a MaxLength.
    short MaxLength() const;
    void setMaxLength(short v);
    QString ItemToolTipText() const;
    void setItemToolTipText(const QString& v);
    short ValueWidth() const;
    void setValueWidth(short v) { SetOn(AllBut(AttachmentChild()), "ValueWidth", QVariant::fromValue(v)); }
    QString SelText() const;
    void setSelText(const QString& v);
    int SelStart() const;
    void setSelStart(int v);
    int SelLength() const;
    void setSelLength(int v);
    short Alignment() const;
    void setAlignment(short v);
    uint UnmodifiedColor() const;
    // The three colour setters differ just in the member name they pass, so a change in how
    // colours are applied belongs in SetColour.
    void setUnmodifiedColor(uint c) { SetColour("UnmodifiedColor", c); }
    uint ModifiedValidColor() const;
    void setModifiedValidColor(uint c) { SetColour("ModifiedValidColor", c); }
    uint InvalidColor() const;
    void setInvalidColor(uint c) { SetColour("InvalidColor", c); }
    QString Version() const;
    bool IsValid() const;
    Q_INVOKABLE void SimulateLostFocus();

    int Kind() const;
    void setKind(int v);
    int ProgrammerUnits() const;
    void setProgrammerUnits(int v);
    int DefaultDisplayUnits() const;
    void setDefaultDisplayUnits(int v);
    int Units() const;
    QString UnitsCaption() const;
    void setUnitsCaption(const QString& v);
    int UnitsWidth() const;
    int SpheroidCode() const;
    void setSpheroidCode(int v);
    short SignificantDigits() const;
    void setSignificantDigits(short v);
    short DecimalPlaces() const;
    void setDecimalPlaces(short v);
    // Both answers come from the item's own fields without asking a child, so they do not depend
    // on the control type shown. The matching properties have no WRITE part and cannot be set by
    // name.
    double BlankValue() const { return m_blank; }
    double Undefined() const { return m_undefined; }
    Q_INVOKABLE int NameToKind(const QString& name) const;
    Q_INVOKABLE QString KindToName(int kind) const;
    Q_INVOKABLE QString KindToLabel(int kind) const;
    Q_INVOKABLE int NameToUnits(const QString& name) const;
    Q_INVOKABLE int AbbrToUnits(const QString& abbreviation) const;
    Q_INVOKABLE QString UnitsToAbbr(int units) const;
    Q_INVOKABLE QString UnitsToName(int units) const;
    Q_INVOKABLE QString UnitsToDropdownName(int units) const;
    Q_INVOKABLE bool IsTwoValuedDisplay(int units) const;
    Q_INVOKABLE bool IsTwoValuedKind(int kind) const;
    Q_INVOKABLE double ConvertValue(double value, int fromUnits, int toUnits, int flag) const;

    QString ConfigName() const { return m_configName; }
    void setConfigName(const QString& v);
    QString Table() const;
    void setTable(const QString& v);
    QString DisplayFields() const;
    void setDisplayFields(const QString& v);
    QString DisplayHeaders() const;
    void setDisplayHeaders(const QString& v);
    QString DisplayWidths() const;
    void setDisplayWidths(const QString& v);
    QString Filters() const;
    void setFilters(const QString& v);
    QString ReturnField() const;
    void setReturnField(const QString& v);
    QString BoundField() const;
    void setBoundField(const QString& v);
    bool Distinct() const;
    void setDistinct(bool v);
    bool PickOnly() const;
    void setPickOnly(bool v);
    QString ChooseString() const;
    void setChooseString(const QString& v);
    bool AllowAdd() const;
    void setAllowAdd(bool v);
    bool AllowDelete() const;
    void setAllowDelete(bool v);
    bool AllowModify() const;
    void setAllowModify(bool v);
    Q_INVOKABLE bool PickList();
    Q_INVOKABLE QString GetValueByFieldName(const QString& fieldName);

    QString List() const;
    void setList(const QString& v);
    QString ListXlat() const;
    void setListXlat(const QString& v);
    // An on/off flag carried as text: "0" or "False" turns it off, "-1" or "True" turns it on.
    QString DisplayXlat() const;
    // "True", "False" or a number (non-zero is on); other text throws VbError 13, flag unchanged.
    void setDisplayXlat(const QString& v);
    Q_INVOKABLE int RecommendedHeight() const;
    bool TxRadar() const;
    void setTxRadar(bool v);
    QString DisallowedEmissionDesignators() const;
    void setDisallowedEmissionDesignators(const QString& v);

    // The value grid. Rows are numbered from 1; with MaxRows 1 the Grid members act on the
    // item's single value. A row outside 1..Rows throws VbError 381.
    int MaxRows() const { return m_maxRows; }
    // Any value below 2 leaves the grid off, since GridOn tests for 2 or more.
    void setMaxRows(int MaxItems);
    int RowHeight() const;
    // Inside the bodies of the members that take a Row argument, that argument hides the Row()
    // function, so the current row has to be read as this->Row(). The Value argument of SetCell
    // hides Value() in the same way.
    Q_INVOKABLE QVariant Cell(int CellProperties, int Row, int Col) const;
    Q_INVOKABLE void SetCell(int CellProperties, int Row, int Col, const QVariant& Value);
    int Rows() const;
    int Row() const;
    void setRow(int NewRow);
    int Cols() const;
    Q_INVOKABLE QVariant GridValue(int Row) const;
    Q_INVOKABLE void SetGridValue(int Row, const QVariant& NewValue);
    Q_INVOKABLE QVariant GridValue2(int Row) const;
    Q_INVOKABLE void SetGridValue2(int Row, const QVariant& NewValue);
    Q_INVOKABLE QString GridText(int Row) const;
    Q_INVOKABLE void SetGridText(int Row, const QString& NewText);
    Q_INVOKABLE QString GridText2(int Row) const;
    Q_INVOKABLE void SetGridText2(int Row, const QString& NewText);
    Q_INVOKABLE int GridUnits(int Row) const;
    Q_INVOKABLE void SetGridUnits(int Row, int NewUnits);

signals:
    void UserChangedValue(QWidget* Control, const QVariant& OldValue, const QVariant& NewValue);
    // NewUnits is a reference, so a slot can change the number and the emitting code sees the
    // result when the emit returns. This needs a direct connection, because a queued one cannot
    // carry a non-const reference. With several slots connected, each gets the number as the one
    // before left it.
    void UserChangedUnits(int& NewUnits);
    void TextBoxClick();
    // Both arguments are references for the same reason: a directly connected slot can replace the
    // key or the shift state before the emit returns.
    void KeyDown(int& KeyCode, int& Shift);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private slots:
    // The grid-editor pick list's change, connected by name.
    void OnGridPickChanged(QWidget* Control, const QString& OldText, const QString& NewText);

private:
    // The setters pass this list straight to SetOn with no null test of their own. Children may be
    // absent, as the grid-editor pick list is without a factory, so a null pointer has to be dealt
    // with here or in SetOn.
    QList<QWidget*> All() const;
    QList<QWidget*> AllBut(QWidget* left) const;
    // Returns the attachment child as a QWidget*. It is not inline because ctlAttachment is
    // incomplete in this header and the conversion would not compile.
    QWidget* AttachmentChild() const;
    QList<QWidget*> AllButUnits() const;
    // Sets a member on each of the controls that has it.
    static void SetOn(const QList<QWidget*>& controls, const char* name, const QVariant& value);
    void SetColour(const char* name, uint c);
    void ColourRows();
    QVariant ReadControlValue(const QVariant& v) const;
    QVariant Normalised(const QVariant& v) const;
    void Layout();
    void LayoutGrid();
    // An exact, case-sensitive match on the stored type: "StdUnits2" would not count.
    // setControlType therefore has to store the name in capitals for the units branch to be taken.
    bool IsUnits() const { return m_controlType == QLatin1String("STDUNITS2"); }
    // Compares object names, not pointers, and gives false for a null child. The children need
    // distinct, non-empty names: two with the same name would both count as current, and an
    // unnamed one would match while m_current is still empty.
    bool IsCurrent(const QWidget* w) const { return w && m_current == w->objectName(); }
    // Values of 0 and 1 both mean a single value with no grid; 2 is the first that turns it on.
    bool GridOn() const { return m_maxRows >= 2; }
    void ChildChanged(QWidget* child, const QVariant& oldValue, const QVariant& newValue);
    // The references have the same form as those of KeyDown, so a key changed by a handler can
    // travel back to the child that reported it.
    void ChildKeyDown(int& keyCode, int& shift);
    // With five rows, row 1 gives 0 and row 5 gives 4, while 0 and 6 throw VbError 381. Pass it
    // the caller's row once: a result fed back in as a row would throw for 0 and otherwise land
    // one row too early.
    int GridRow(int row) const; // checked, 0-based
    void PositionEditor();
    void LoadEditorFromRow();
    // Neither this nor LoadEditorFromRow takes a row number, so they work on the row that is
    // current when called. In a move from row 2 to row 3, an edit not yet stored has to be stored
    // before the row changes and the editor loaded after it; the other order would put row 2's
    // edit into row 3.
    void StoreEditorIntoRow();

    qv7dcTextBox* m_text = nullptr;
    qv7dcPickList* m_pickList = nullptr;
    qv7dcGenericDBPickList* m_dbPickList = nullptr;
    // Held as a plain QWidget because its class belongs to a layer above, so its own members can
    // be reached here by name but not by direct call.
    QWidget* m_gridPick = nullptr;
    StdUnits2* m_units = nullptr;
    ctlEmissionDesignator* m_emDes = nullptr;
    ctlAttachment* m_attachment = nullptr;
    FlexGrid* m_grid = nullptr;
    QString m_controlType;
    // Object name of the current child, read by IsCurrent. Renaming a child after it has become
    // current would break that match.
    QString m_current;
    QString m_configName;
    QString m_tag;
    // Starts at 0, so a new item has no grid until setMaxRows is called.
    int m_maxRows = 0;
    double m_blank = 0;
    double m_undefined = 0;
    bool m_loading = false;
};
