#pragma once
// The grid-editor pick list: a data item whose value is a row of another table. The user types
// the row's shown text (its return field) or presses "..." to choose the row in the grid editor
// dialog in pick mode; the item stores the row's bound field. The table, the two fields and the
// dialog's rights come from the dictionary's grid-editor pick list named by ConfigName.
#include <QPointer>

#include "controls/ui/qv7dcTextBox.h"
#include "editors/GridEditorPickListTable.h"

class QPushButton;
class clsDD_Dsp;
class frmGridEditor;

class ctlGridEditorPickList : public qv7dcTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE setConfigName)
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
    explicit ctlGridEditorPickList(QWidget* parent = nullptr);
    ~ctlGridEditorPickList() override;

    // Makes this control the generic data item's child for "GRIDEDITORPICKLIST" items.
    static void Install();

    QString Version() const { return QStringLiteral("1.0_Wox"); }

    void setText(const QString& text) override;
    // Reading commits first; with PickOnly the bound value, else the shown text.
    QVariant Value() override;
    void setValue(const QVariant& value) override;
    bool IsValid(QString& ErrMsg) const override;
    bool InPickList(QString& ErrMsg) const;
    bool Enabled() const override;
    void setControlEnabled(bool v) override;

    // Configuration by the dictionary row of that name (needs DD_Dsp; DbConnection first).
    QString ConfigName() const { return m_configName; }
    void setConfigName(const QString& name);
    clsDD_Dsp* DD_Dsp() const;
    void setDD_Dsp(clsDD_Dsp* dd);
    QObject* DD_DspObject() const;
    void setDD_DspObject(QObject* dd);
    ConnectionPtr DbConnection() const { return m_table.DbConnection(); }
    void setDbConnection(const ConnectionPtr& c) { m_table.SetDbConnection(c); }

    QString Table() const { return m_table.Table(); }
    void setTable(const QString& v);
    QString Filters() const { return m_table.Filters(); }
    void setFilters(const QString& v);
    QString Filter(short index) const { return m_table.Filter(index); }
    QString ReturnField() const { return m_table.ReturnField(); }
    void setReturnField(const QString& v);
    QString BoundField() const { return m_table.BoundField(); }
    void setBoundField(const QString& v);
    bool Distinct() const { return m_table.Distinct(); }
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

    // Rows.
    void InitTable() { m_table.InitTable(); }
    void RefreshTable() { m_table.RefreshTable(); }
    RecordsetPtr DataRecordSet() { return m_table.DataRecordSet(); }
    void setDataRecordSet(const RecordsetPtr& rows) { m_table.SetDataRecordSet(rows); }
    QString GetBoundValue(const QString& text) { return m_table.GetBoundValue(text); }
    QString GetReturnValue(const QString& value) { return m_table.GetReturnValue(value); }
    Q_INVOKABLE QString GetValueByFieldName(const QString& field) { return m_table.GetValueByFieldName(field); }
    GridEditorPickListTable& Rows() { return m_table; }
    // The bound value that belongs to the shown text.
    QVariant BoundValue() const { return m_bound; }

    // Lets the user choose a row in the grid editor dialog; True when one was picked.
    Q_INVOKABLE bool PickList();
    // The dialog while PickList shows it.
    frmGridEditor* GridEditorForm() const;

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    QPushButton* PickListButton() const { return m_cmdPickList; }

signals:
    // Declared for hosts that bind the events by their order; never raised.
    void RecordModified(const RecordsetPtr& Rec);
    void FormatField(QVariant& Value, QVariant& Field);
    void PickListClick();
    void TextBoxClick();
    void Resized();

protected:
    void Commit() override;
    void OnBoxTextChanged() override;
    void HandleCharKey(int& keyAscii) override;
    void PlaceValuePart(int left, int width, int height) override;
    int ButtonsWidth() const override;
    int LabelReserve() const override;
    int CaptionExtra() const override;
    QStringList ReadOrder() const override;
    QStringList WriteOrder() const override;
    QVariant StoredDefault(const QString& name) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPickListButton();
    // The check against the list with the control's own state untouched.
    GridEditorPickListTable& RowsForCheck() const { return const_cast<GridEditorPickListTable&>(m_table); }

    GridEditorPickListTable m_table;
    QPushButton* m_cmdPickList = nullptr;
    QString m_configName;
    QString m_chooseString = QStringLiteral("Item");
    bool m_pickOnly = false;
    bool m_allowAdd = false;
    bool m_allowModify = false;
    bool m_allowDelete = false;
    bool m_cancel = false;
    bool m_loading = false;
    QPointer<clsDD_Dsp> m_dd;
    QVariant m_bound;
    QPointer<frmGridEditor> m_GridEditorFrm;
};
