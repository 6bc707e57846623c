#pragma once
// The pick lists: data items whose value comes from a row of a table. The user types the row's
// shown text (its return field) or presses "..." to choose the row in a dialog; the control
// hands its host the row's bound field.
#include <QPointer>
#include <QPushButton>

#include "controls/GenericDBPickListQuery.h"
#include "controls/ui/qv7dcTextBox.h"

class clsDD_Dsp;
class frmGenericDBPickList;

// What every pick list shares: its row source, the "..." button, typing checked against the
// rows, and the value handed to the host. A kind of list brings its own rows and dialog.
class PickListTextBox : public qv7dcTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(QString Filters READ Filters WRITE setFilters)
    Q_PROPERTY(QString BoundField READ BoundField WRITE setBoundField)
    Q_PROPERTY(QString ReturnField READ ReturnField WRITE setReturnField)
    Q_PROPERTY(bool Distinct READ Distinct WRITE setDistinct)
    Q_PROPERTY(QString ChooseString READ ChooseString WRITE setChooseString)
    Q_PROPERTY(bool PickOnly READ PickOnly WRITE setPickOnly)
    Q_PROPERTY(bool AllowAdd READ AllowAdd WRITE setAllowAdd)
    Q_PROPERTY(bool AllowModify READ AllowModify WRITE setAllowModify)
    Q_PROPERTY(bool AllowDelete READ AllowDelete WRITE setAllowDelete)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(ConnectionPtr DbConnection READ DbConnection WRITE setDbConnection)
    Q_PROPERTY(QObject* DD_Dsp READ DD_DspObject WRITE setDD_DspObject)

public:
    ~PickListTextBox() override;

    void setText(const QString& text) override;
    // Reading commits first; with PickOnly the bound value, else the shown text.
    QVariant Value() override;
    void setValue(const QVariant& value) override;
    // A check that fails inside counts the text as invalid, so nothing unchecked is stored.
    bool IsValid(QString& ErrMsg) const override;
    bool InPickList(QString& ErrMsg) const;

    // Rows.
    void InitTable() { m_rowSource.InitTable(); }
    void RefreshTable() { m_rowSource.RefreshTable(); }
    RecordsetPtr DataRecordSet() { return m_rowSource.DataRecordSet(); }
    void setDataRecordSet(const RecordsetPtr& rows) { m_rowSource.SetDataRecordSet(rows); }
    QString GetBoundValue(const QString& text) { return m_rowSource.GetBoundValue(text); }
    QString GetReturnValue(const QString& value) { return m_rowSource.GetReturnValue(value); }
    Q_INVOKABLE QString GetValueByFieldName(const QString& field) { return m_rowSource.GetValueByFieldName(field); }
    ConnectionPtr DbConnection() const { return m_rowSource.DbConnection(); }
    void setDbConnection(const ConnectionPtr& c) { m_rowSource.SetDbConnection(c); }
    QString Filter(short index) const { return m_rowSource.Filter(index); }

    QString Table() const { return m_rowSource.Table(); }
    void setTable(const QString& v);
    QString Filters() const { return m_rowSource.Filters(); }
    void setFilters(const QString& v);
    QString BoundField() const { return m_rowSource.BoundField(); }
    // The column the value comes from (the return field when no bound field is set).
    QString BoundColumn() const { return m_rowSource.BoundColumn(); }
    void setBoundField(const QString& v);
    QString ReturnField() const { return m_rowSource.ReturnField(); }
    void setReturnField(const QString& v);
    bool Distinct() const { return m_rowSource.Distinct(); }
    void setDistinct(bool v);
    QString ChooseString() const { return m_chooseString; }
    void setChooseString(const QString& v);
    bool PickOnly() const { return m_pickOnly; }
    void setPickOnly(bool v);
    bool AllowAdd() const { return m_allowAdd; }
    void setAllowAdd(bool v) { m_allowAdd = v; }
    bool AllowModify() const { return m_allowModify; }
    void setAllowModify(bool v) { m_allowModify = v; }
    bool AllowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool v) { m_allowDelete = v; }
    bool Cancel() const { return m_cancel; }
    void setCancel(bool v) { m_cancel = v; }
    clsDD_Dsp* DD_Dsp() const;
    void setDD_Dsp(clsDD_Dsp* dd);
    // The dictionary object by name: anything but a dictionary object sets none.
    QObject* DD_DspObject() const;
    void setDD_DspObject(QObject* dd);
    // The bound value that belongs to the shown text.
    QVariant BoundValue() const { return m_bound; }

    // Lets the user choose a row in the list's dialog; True when one was picked.
    Q_INVOKABLE virtual bool PickList() = 0;

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    QPushButton* PickListButton() const { return m_cmdPickList; }

signals:
    void RecordModified(const RecordsetPtr& Rec);
    void PickListClick();
    void TextBoxClick();

protected:
    // rows is the kind's own row source, a member of the control that outlives every use here.
    PickListTextBox(QWidget* parent, PickListRows& rows);

    void Commit() override;
    void OnBoxTextChanged() override;
    void HandleCharKey(int& keyAscii) override;
    bool RefusesTypedCharacters() const override { return false; }  // the list check says what fits
    void PlaceValuePart(int left, int width, int height) override;
    int ButtonsWidth() const override;
    // "..." stands inside the control's width, after the box and a gap, caption shown or not.
    int ValueTrail() const override;
    // The caption's own text and the gap after it.
    int LabelReserve() const override;
    // Too narrow, the parts still move; widths that come out negative are 0.
    bool KeepsPartsWhenTooNarrow() const override { return false; }
    bool ValueBoxWithinRoom() const override { return true; }
    QStringList WriteOrder() const override { return ReadOrder(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPushButton* m_cmdPickList = nullptr;
    QString m_chooseString;
    bool m_pickOnly = false;
    bool m_allowAdd = false;
    bool m_allowModify = false;
    bool m_allowDelete = false;
    bool m_cancel = false;
    QPointer<clsDD_Dsp> m_dd;
    QVariant m_bound;

private:
    PickListRows& m_rowSource;
};

// The database pick list: the rows' display fields are listed in the Choose Item dialog, where
// permitted rows are also added, changed and deleted.
class qv7dcGenericDBPickList : public PickListTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString DisplayFields READ DisplayFields WRITE setDisplayFields)
    Q_PROPERTY(QString DisplayHeaders READ DisplayHeaders WRITE setDisplayHeaders)
    Q_PROPERTY(QString DisplayWidths READ DisplayWidths WRITE setDisplayWidths)

public:
    explicit qv7dcGenericDBPickList(QWidget* parent = nullptr);
    ~qv7dcGenericDBPickList() override;

    QString Version() const { return QStringLiteral("1.0_Wox"); }

    void setValue(const QVariant& value) override;  // a Null value throws VbError 94
    // Every part takes the state; the value keeps its weight, so a disabled list reads as greyed
    // rather than emphasised. The same state again changes nothing and tells the host nothing.
    void setControlEnabled(bool v) override;

    QString DisplayFields() const { return m_query.DisplayFields(); }
    void setDisplayFields(const QString& v) { m_query.SetDisplayFields(v); }
    QString DisplayField(short index) const { return m_query.DisplayField(index); }
    QString DisplayHeaders() const { return m_displayHeaders; }
    void setDisplayHeaders(const QString& v) { m_displayHeaders = v; }
    QString DisplayWidths() const { return m_displayWidths; }
    void setDisplayWidths(const QString& v) { m_displayWidths = v; }

    // Opens the Choose Item dialog; True when a row was taken (not cancelled).
    bool PickList() override;

    GenericDBPickListQuery& Query() { return m_query; }

protected:
    bool ClicksAfterItsAction(const QObject* part) const override { return part == m_cmdPickList; }
    QStringList ReadOrder() const override;
    QVariant StoredDefault(const QString& name) const override;

private:
    GenericDBPickListQuery m_query;
    QString m_displayHeaders;
    QString m_displayWidths;
    QPointer<frmGenericDBPickList> m_GenericDbPickListFrm;
};
