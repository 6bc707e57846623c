#pragma once
// The database pick list: a data item whose value comes from a row of a table. The user types
// a value of the return column or picks a row in the Choose Item dialog ("..."); the control
// hands its host the bound column's value.
#include <QPointer>

#include "controls/GenericDBPickListQuery.h"
#include "controls/ui/qv7dcTextBox.h"

class QPushButton;
class clsDD_Dsp;
class frmGenericDBPickList;

class qv7dcGenericDBPickList : public qv7dcTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString Table READ Table WRITE setTable)
    Q_PROPERTY(QString DisplayFields READ DisplayFields WRITE setDisplayFields)
    Q_PROPERTY(QString DisplayHeaders READ DisplayHeaders WRITE setDisplayHeaders)
    Q_PROPERTY(QString DisplayWidths READ DisplayWidths WRITE setDisplayWidths)
    Q_PROPERTY(QString Filters READ Filters WRITE setFilters)
    Q_PROPERTY(QString BoundField READ BoundField WRITE setBoundField)
    Q_PROPERTY(QString ReturnField READ ReturnField WRITE setReturnField)
    Q_PROPERTY(bool Distinct READ Distinct WRITE setDistinct)
    Q_PROPERTY(QString ChooseString READ ChooseString WRITE setChooseString)
    Q_PROPERTY(bool PickOnly READ PickOnly WRITE setPickOnly)
    Q_PROPERTY(bool AllowAdd READ AllowAdd WRITE setAllowAdd)
    Q_PROPERTY(bool AllowDelete READ AllowDelete WRITE setAllowDelete)
    Q_PROPERTY(bool AllowModify READ AllowModify WRITE setAllowModify)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(ConnectionPtr DbConnection READ DbConnection WRITE setDbConnection)
    Q_PROPERTY(QObject* DD_Dsp READ DD_DspObject WRITE setDD_DspObject)

public:
    explicit qv7dcGenericDBPickList(QWidget* parent = nullptr);
    ~qv7dcGenericDBPickList() override;

    QString Version() const { return QStringLiteral("1.0_Wox"); }

    void setText(const QString& text) override;
    QVariant Value() override;
    void setValue(const QVariant& value) override;  // a Null value throws VbError 94
    bool IsValid(QString& ErrMsg) const override;
    bool InPickList(QString& ErrMsg) const;

    // Row source.
    void InitTable() { m_query.InitTable(); }
    void RefreshTable() { m_query.RefreshTable(); }
    RecordsetPtr DataRecordSet() { return m_query.DataRecordSet(); }
    void setDataRecordSet(const RecordsetPtr& rows) { m_query.SetDataRecordSet(rows); }
    QString GetBoundValue(const QString& text) { return m_query.GetBoundValue(text); }
    QString GetReturnValue(const QString& text) { return m_query.GetReturnValue(text); }
    QString GetValueByFieldName(const QString& field) { return m_query.GetValueByFieldName(field); }
    ConnectionPtr DbConnection() const { return m_query.DbConnection(); }
    void setDbConnection(const ConnectionPtr& c) { m_query.SetDbConnection(c); }
    QString DisplayField(short index) const { return m_query.DisplayField(index); }
    QString Filter(short index) const { return m_query.Filter(index); }

    QString Table() const { return m_query.Table(); }
    void setTable(const QString& v);
    QString DisplayFields() const { return m_query.DisplayFields(); }
    void setDisplayFields(const QString& v) { m_query.SetDisplayFields(v); }
    QString DisplayHeaders() const { return m_displayHeaders; }
    void setDisplayHeaders(const QString& v) { m_displayHeaders = v; }
    QString DisplayWidths() const { return m_displayWidths; }
    void setDisplayWidths(const QString& v) { m_displayWidths = v; }
    QString Filters() const { return m_query.Filters(); }
    void setFilters(const QString& v) { m_query.SetFilters(v); }
    QString BoundField() const { return m_query.BoundField(); }
    void setBoundField(const QString& v);
    QString ReturnField() const { return m_query.ReturnField(); }
    void setReturnField(const QString& v);
    bool Distinct() const { return m_query.Distinct(); }
    void setDistinct(bool v);
    QString ChooseString() const { return m_chooseString; }
    void setChooseString(const QString& v);
    bool PickOnly() const { return m_pickOnly; }
    void setPickOnly(bool v) { m_pickOnly = v; }
    bool AllowAdd() const { return m_allowAdd; }
    void setAllowAdd(bool v) { m_allowAdd = v; }
    bool AllowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool v) { m_allowDelete = v; }
    bool AllowModify() const { return m_allowModify; }
    void setAllowModify(bool v) { m_allowModify = v; }
    bool Cancel() const { return m_cancel; }
    void setCancel(bool v) { m_cancel = v; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void setDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    // The dictionary object by name: anything but a dictionary object sets none.
    QObject* DD_DspObject() const;
    void setDD_DspObject(QObject* dd);
    // The bound column's value for the shown text, as last derived.
    QVariant BoundValue() const { return m_bound; }

    // Opens the Choose Item dialog; True when a row was taken (not cancelled).
    bool PickList();

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    QPushButton* PickListButton() const { return m_cmdPickList; }
    GenericDBPickListQuery& Query() { return m_query; }

signals:
    void RecordModified(const RecordsetPtr& Rec);
    void PickListClick();
    void TextBoxClick();

protected:
    void Commit() override;
    void OnBoxTextChanged() override;
    void HandleCharKey(int& keyAscii) override;
    void PlaceValuePart(int left, int width, int height) override;
    int ButtonsWidth() const override;
    int LabelReserve() const override;
    QStringList ReadOrder() const override;
    QStringList WriteOrder() const override;
    QVariant StoredDefault(const QString& name) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GenericDBPickListQuery m_query;
    QPushButton* m_cmdPickList = nullptr;
    QString m_displayHeaders;
    QString m_displayWidths;
    QString m_chooseString;
    bool m_pickOnly = false;
    bool m_allowAdd = false;
    bool m_allowDelete = false;
    bool m_allowModify = false;
    bool m_cancel = false;
    clsDD_Dsp* m_dd = nullptr;
    QVariant m_bound;
    QPointer<frmGenericDBPickList> m_GenericDbPickListFrm;
};
