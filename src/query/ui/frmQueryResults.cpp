// frmQuery: running the query into the results grid, and the highlighted rows, which are kept
// across a re-run by their keys.
#include "query/ui/frmQuery.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "platform/db/Recordset.h"
#include "query/QueryResults.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shell/clsActionMgr.h"

namespace {

QString CellText(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

} // namespace

void frmQuery::RunQuery()
{
    namespace lv = GridEditorListView;
    CWaitCursor wait;
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
    m_rowKeys.clear();
    m_selectCount->setText(tr("Highlighted records: 0"));
    m_recordCount->setText(tr("Running query..."));
    if (!m_dd || !m_connection)
        return;
    const auto fail = [this](const QString& description) {
        Dialogs().MsgBox(QStringLiteral("Error exexuting query.\n\n") + description, vbExclamation, windowTitle());
        m_recordCount->setText(tr("Total records found: 0"));
        m_tabs->setCurrentIndex(0);
    };
    QString error;
    const QString sql = QueryResults::BuildDisplaySql(*m_builder->Core(), LogicalRecordName(), error);
    if (sql.isEmpty()) {
        fail(error);
        return;
    }
    m_keyFields.clear();
    m_keyTypes.clear();
    lv::KeyFields(*m_dd, m_builder->Core()->MainTable(), m_keyFields, m_keyTypes);
    const QList<lv::Column> columns = lv::ReadListView(*m_dd, LogicalRecordName());
    try {
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(sql, m_connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        m_grid->setColumnCount(int(columns.size()));
        QStringList headers;
        for (const lv::Column& c : columns)
            headers << c.headerName;
        m_grid->setHorizontalHeaderLabels(headers);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            for (int i = 0; i < columns.size(); ++i)
                m_grid->setItem(row, i, new QTableWidgetItem(CellText(rs->Fields(i).Value())));
            // The row's key comes from its stored values, not from the text shown.
            QList<Variant> values;
            for (const QString& k : m_keyFields)
                values << rs->Fields(k).Value();
            m_rowKeys << QueryResults::RowSqlKey(m_keyFields, m_keyTypes, values);
        }
        rs->Close();
    } catch (const std::exception& e) {
        m_grid->setRowCount(0);
        m_rowKeys.clear();
        fail(QString::fromUtf8(e.what()));
        return;
    }
    if (m_grid->rowCount() == 0) {
        if (!m_actions || !m_actions->NoPrompt())
            Dialogs().MsgBox(QStringLiteral("No records found."), vbExclamation, QStringLiteral("Running Query"));
        m_recordCount->setText(tr("Total records found: 0"));
        m_tabs->setCurrentIndex(0);
        return;
    }
    m_recordCount->setText(tr("Total records found: %1").arg(m_grid->rowCount()));
    for (int i = 0; i < columns.size(); ++i)
        m_grid->setColumnHidden(i, columns.at(i).hidden);
    m_grid->resizeColumnsToContents();
}

void frmQuery::RememberHighlightedRows()
{
    m_rememberedKeys.clear();
    for (const QString& key : HighlightedSqlKeys())
        if (!key.isEmpty())
            m_rememberedKeys.insert(key);
}

void frmQuery::RefreshQuery()
{
    if (m_tabs->currentIndex() != 1)
        return;
    RememberHighlightedRows();
    RunQuery();
    if (m_tabs->currentIndex() != 1)
        return;
    bool first = true;
    for (int row = 0; row < m_rowKeys.size(); ++row)
        if (m_rememberedKeys.contains(m_rowKeys.at(row))) {
            m_grid->selectionModel()->select(m_grid->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
            if (first)
                m_grid->scrollToItem(m_grid->item(std::min(row + 5, m_grid->rowCount() - 1), 0));
            first = false;
        }
    ShowHighlightedCount();
}

void frmQuery::HighlightAll()
{
    CWaitCursor wait;
    m_grid->selectAll();
    ShowHighlightedCount();
}

int frmQuery::HighlightedCount() const
{
    return int(m_grid->selectionModel()->selectedRows().size());
}

QStringList frmQuery::HighlightedSqlKeys() const
{
    QList<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    QStringList keys;
    for (int row : rows)
        keys << m_rowKeys.value(row);
    return keys;
}

QString frmQuery::LogicalRecordSqlKey() const
{
    if (m_tabs->currentIndex() != 1 || HighlightedCount() == 0)
        return {};
    return HighlightedSqlKeys().value(0);
}

void frmQuery::ShowHighlightedCount()
{
    m_selectCount->setText(tr("Highlighted records: %1").arg(HighlightedCount()));
}

int frmQuery::ResultRowCount()
{
    return m_grid->rowCount();
}

int frmQuery::ResultColumnCount() const
{
    return m_grid->columnCount();
}

QString frmQuery::ResultText(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

QString frmQuery::ResultHeader(int column) const
{
    const QTableWidgetItem* item = m_grid->horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

bool frmQuery::ResultColumnHidden(int column) const
{
    return m_grid->isColumnHidden(column);
}

void frmQuery::UpdateResultActions()
{
}

void frmQuery::ReleaseResultActions()
{
}
