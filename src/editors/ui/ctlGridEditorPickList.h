#pragma once
// The grid-editor pick list: a data item whose value is a row of another table. The user types
// the row's shown text (its return field) or presses "..." to choose the row in the grid editor
// dialog in pick mode; the item stores the row's bound field. The table, the two fields and the
// dialog's rights come from the dictionary's grid-editor pick list named by ConfigName.
#include <QPointer>

#include "controls/ui/qv7dcGenericDBPickList.h"
#include "editors/GridEditorPickListTable.h"

class frmGridEditor;

class ctlGridEditorPickList : public PickListTextBox
{
    Q_OBJECT
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE setConfigName)

public:
    explicit ctlGridEditorPickList(QWidget* parent = nullptr);
    ~ctlGridEditorPickList() override;

    // Makes this control the generic data item's child for "GRIDEDITORPICKLIST" items.
    static void Install();

    QString Version() const { return QStringLiteral("1.0_Wox"); }

    bool Enabled() const override;
    void setControlEnabled(bool v) override;

    // Configuration by the dictionary row of that name (needs DD_Dsp; DbConnection first).
    QString ConfigName() const { return m_configName; }
    void setConfigName(const QString& name);

    GridEditorPickListTable& Rows() { return m_table; }

    // Lets the user choose a row in the grid editor dialog; True when one was picked.
    bool PickList() override;
    // The dialog while PickList shows it.
    frmGridEditor* GridEditorForm() const;

signals:
    // Declared for hosts that bind the events by their order; never raised.
    void FormatField(QVariant& Value, QVariant& Field);
    void Resized();

protected:
    void PlaceValuePart(int left, int width, int height) override;
    QStringList ReadOrder() const override;
    QVariant StoredDefault(const QString& name) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPickListButton();

    GridEditorPickListTable m_table;
    QString m_configName;
    QPointer<frmGridEditor> m_GridEditorFrm;
};
