#pragma once
// The generic data item: shows any one dictionary item through the data-entry child that its
// control type calls for, and answers the data-entry members by name whatever child is shown.
#include <QPointer>
#include <QWidget>

#include "platform/db/Recordset.h"

class qv7dcTextBox;
class qv7dcPickList;
class qv7dcGenericDBPickList;
class StdUnits2;
class ctlEmissionDesignator;
class clsDD_Dsp;

class ctlGenericDataItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString ControlType READ ControlType WRITE setControlType)
    Q_PROPERTY(QString Label READ Label WRITE setLabel)
    Q_PROPERTY(bool LabelVisible READ LabelVisible WRITE setLabelVisible)
    Q_PROPERTY(bool DottedLabel READ DottedLabel WRITE setDottedLabel)
    Q_PROPERTY(bool ClassificationVisible READ ClassificationVisible WRITE setClassificationVisible)
    Q_PROPERTY(QString Classification READ Classification WRITE setClassification)
    Q_PROPERTY(bool AllowBlank READ AllowBlank WRITE setAllowBlank)
    Q_PROPERTY(bool AllowZero READ AllowZero WRITE setAllowZero)
    Q_PROPERTY(QString AllowedChars READ AllowedChars WRITE setAllowedChars)
    Q_PROPERTY(bool BoundsCheck READ BoundsCheck WRITE setBoundsCheck)
    Q_PROPERTY(double BoundsMin READ BoundsMin WRITE setBoundsMin)
    Q_PROPERTY(double BoundsMax READ BoundsMax WRITE setBoundsMax)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setItemEnabled)
    Q_PROPERTY(bool UserChanged READ UserChanged WRITE setUserChanged)
    Q_PROPERTY(short MaxLen READ MaxLen WRITE setMaxLen)
    Q_PROPERTY(short MinLen READ MinLen WRITE setMinLen)
    Q_PROPERTY(uint UnmodifiedColor READ UnmodifiedColor WRITE setUnmodifiedColor)
    Q_PROPERTY(uint ModifiedValidColor READ ModifiedValidColor WRITE setModifiedValidColor)
    Q_PROPERTY(uint InvalidColor READ InvalidColor WRITE setInvalidColor)
    Q_PROPERTY(QString Version READ Version)
    // Units child.
    Q_PROPERTY(int Kind READ Kind WRITE setKind)
    Q_PROPERTY(int ProgrammerUnits READ ProgrammerUnits WRITE setProgrammerUnits)
    Q_PROPERTY(int DefaultDisplayUnits READ DefaultDisplayUnits WRITE setDefaultDisplayUnits)
    Q_PROPERTY(int Units READ Units)
    Q_PROPERTY(double BlankValue READ BlankValue)
    Q_PROPERTY(double Undefined READ Undefined)
    // Database pick list child.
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
    // Fixed pick list child.
    Q_PROPERTY(QString List READ List WRITE setList)
    Q_PROPERTY(QString ListXlat READ ListXlat WRITE setListXlat)

public:
    explicit ctlGenericDataItem(QWidget* parent = nullptr);
    ~ctlGenericDataItem() override;

    QString ControlType() const { return m_controlType; }
    void setControlType(const QString& NewType);
    // The child that the control type chose, or none.
    QWidget* CurrentControl() const;

    clsDD_Dsp* DD_Dsp() const;
    void setDD_Dsp(clsDD_Dsp* NewDD);
    ConnectionPtr DbConnection() const;
    void setDbConnection(const ConnectionPtr& c);
    StdUnits2* StdUnitsControl() const { return m_units; }
    qv7dcGenericDBPickList* DbPickListControl() const { return m_dbPickList; }
    qv7dcTextBox* TextBoxControl() const { return m_text; }
    qv7dcPickList* PickListControl() const { return m_pickList; }
    ctlEmissionDesignator* EmissionDesignatorControl() const { return m_emDes; }
    int MaxRows() const { return m_maxRows; }

    QString Label() const;
    void setLabel(const QString& v) { SetAll("Label", v); }
    bool LabelVisible() const;
    void setLabelVisible(bool v) { SetAll("LabelVisible", v); }
    bool DottedLabel() const;
    void setDottedLabel(bool v) { SetAll("DottedLabel", v); }
    bool ClassificationVisible() const;
    void setClassificationVisible(bool v) { SetAll("ClassificationVisible", v, true); }
    QString Classification() const;
    void setClassification(const QString& v);
    bool AllowBlank() const;
    void setAllowBlank(bool v) { SetAll("AllowBlank", v); }
    bool AllowZero() const;
    void setAllowZero(bool v) { SetAll("AllowZero", v); }
    QString AllowedChars() const;
    void setAllowedChars(const QString& v) { SetAll("AllowedChars", v, true); }
    bool BoundsCheck() const;
    void setBoundsCheck(bool v) { SetAll("BoundsCheck", v); }
    double BoundsMin() const;
    void setBoundsMin(double v) { SetAll("BoundsMin", v); }
    double BoundsMax() const;
    void setBoundsMax(double v) { SetAll("BoundsMax", v); }
    QString Text() const;
    void setText(const QString& v);
    QVariant Value() const;
    void setValue(const QVariant& v);
    bool SetControlValue(QObject* control, const QVariant& value);
    bool Enabled() const;
    void setItemEnabled(bool v);
    bool UserChanged() const;
    void setUserChanged(bool v) { SetAll("UserChanged", v); }
    short MaxLen() const;
    void setMaxLen(short v) { SetAll("MaxLen", QVariant::fromValue(v), true); }
    short MinLen() const;
    void setMinLen(short v) { SetAll("MinLen", QVariant::fromValue(v), true); }
    uint UnmodifiedColor() const;
    void setUnmodifiedColor(uint c) { SetAll("UnmodifiedColor", c); }
    uint ModifiedValidColor() const;
    void setModifiedValidColor(uint c) { SetAll("ModifiedValidColor", c); }
    uint InvalidColor() const;
    void setInvalidColor(uint c) { SetAll("InvalidColor", c); }
    QString Version() const;
    bool IsValid() const;
    void SimulateLostFocus();

    int Kind() const;
    void setKind(int v);
    int ProgrammerUnits() const;
    void setProgrammerUnits(int v);
    int DefaultDisplayUnits() const;
    void setDefaultDisplayUnits(int v);
    int Units() const;
    double BlankValue() const { return m_blank; }
    double Undefined() const { return m_undefined; }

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
    QString List() const;
    void setList(const QString& v);
    QString ListXlat() const;
    void setListXlat(const QString& v);

signals:
    void UserChangedValue(QWidget* Control, const QVariant& OldValue, const QVariant& NewValue);
    void UserChangedUnits(int& NewUnits);
    void TextBoxClick();
    void KeyDown(int& KeyCode, int& Shift);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    QList<QWidget*> Children() const;
    // Sets a member on every child that has it (the units child left out when asked).
    void SetAll(const char* name, const QVariant& value, bool exceptUnits = false);
    QVariant ReadControlValue(const QVariant& v) const;
    QVariant Normalised(const QVariant& v) const;
    void Layout();
    bool IsUnits() const { return m_controlType == QLatin1String("STDUNITS2"); }

    qv7dcTextBox* m_text = nullptr;
    qv7dcPickList* m_pickList = nullptr;
    qv7dcGenericDBPickList* m_dbPickList = nullptr;
    StdUnits2* m_units = nullptr;
    ctlEmissionDesignator* m_emDes = nullptr;
    QString m_controlType;
    QString m_current;
    int m_maxRows = 0;
    double m_blank = 0;
    double m_undefined = 0;
};
