#pragma once
// A modal, read-only view of the rows of one table, laid out by a dictionary list view (columns,
// their order, headings, sort order, hidden columns). In pick mode the user chooses one row and
// the opener reads its fields from DataRecord.
#include "platform/dialog/DialogBase.h"
#include <QList>
#include <memory>

#include "editors/GridEditorListView.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class FlexGrid;
class QPushButton;
class RecordsetDataSource;
class clsDD_Dsp;

class frmDisplayTableView : public DialogBase
{
    Q_OBJECT

public:
    explicit frmDisplayTableView(QWidget* parent = nullptr);
    ~frmDisplayTableView() override;

    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString& v) { m_tableName = v; }
    QString ListView() const { return m_listView; }
    void SetListView(const QString& v) { m_listView = v; }
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& v) { setWindowTitle(v); }
    bool PickMode() const { return m_pickMode; }
    // Set before Setup.
    void SetPickMode(bool v);

    // Restores the window size, builds the query from the list view and shows its rows. A query
    // the database refuses throws to the opener.
    void Setup();

    // The rows shown; in pick mode positioned on the grid's current row.
    RecordsetPtr DataRecord() const;

    // The statement for a list view's columns over a table: every column is selected at its
    // place (a hidden one too), a timestamp column in local time; sort columns in list order.
    static QString BuildQuery(const QList<GridEditorListView::Column>& columns, const QString& table,
                              int timeZoneBiasMinutes);

    FlexGrid* Grid() const { return m_grdTable; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    void OK();
    void Cancel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override { Cancel(); }

private:
    void Arrange();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_tableName;
    QString m_listView;
    bool m_pickMode = false;
    RecordsetPtr m_rows;
    std::unique_ptr<RecordsetDataSource> m_source;

    FlexGrid* m_grdTable;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
