// frmQuery: the text search in the results and the display of the results SELECT.
#include "query/ui/frmQuery.h"

#include <QStringMatcher>

#include "query/ui/QueryResultsModel.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "controls/ui/frmGenericMemoBox.h"
#include "query/QueryResults.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shared/DialogService.h"

void frmQuery::ReselectGridRow(QAbstractItemView* grid, int row, int column)
{
    if (!grid || !grid->model())
        return;
    const int last = grid->model()->rowCount() - 1;
    if (last < 0)
        return;
    grid->scrollTo(grid->model()->index(std::min(row, last), column));
}

int frmQuery::FindText(const QString& text, bool fromStart)
{
    QAbstractItemView* grid = ResultsGrid();
    // Set up once: the search compares every shown cell of a large result.
    const QStringMatcher wanted(text, Qt::CaseInsensitive);
    // Every row found is counted, but its text is read as the search reaches it, in growing runs
    // of pages: a match near the top of a large result is found at once, and a search that goes
    // on reads the rest in one pass.
    const int rows = ResultsModel()->rowCount();
    QList<int> shown;
    for (int column = 0; column < ResultColumnCount(); ++column)
        if (!ResultColumnHidden(column))
            shown << column;
    const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    int ahead = 1;
    for (int row = fromStart ? 0 : current + 1; row < rows; ++row) {
        if (row % QueryResultsModel::PageRows == 0 || row == current + 1) {
            if (ahead > 16)
                ResultsModel()->ReadToEnd(row);
            else
                ResultsModel()->ReadAhead(row, ahead);
            ahead = std::min(ahead * 4, 64);
        }
        for (const int column : shown) {
            if (wanted.indexIn(ResultText(row, column)) < 0)
                continue;
            // The row found is marked as the pick lists mark it: it becomes the current row and
            // the one highlighted, so what the highlighted-record commands act on is what shows.
            grid->selectionModel()->setCurrentIndex(grid->model()->index(row, column),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // A few rows below the match stay in view, so the user sees what follows it.
            ReselectGridRow(grid, row + 5, column);
            return row;
        }
    }
    Dialogs().Beep();
    return current;
}

void frmQuery::ViewSql()
{
    if (!m_dd)
        return;
    m_builder->Core()->SimulateLostFocus();
    QString error;
    const QString sql = QueryResults::BuildDisplaySql(*m_builder->Core(), LogicalRecordName(), error);
    // A query that cannot be written safely shows why, never a part of its statement.
    if (sql.isEmpty()) {
        Dialogs().MsgBox(QStringLiteral("The SQL of this query cannot be shown.\n\n") + error, vbExclamation,
                         QStringLiteral("Query SQL Code"));
        return;
    }
    frmGenericMemoBox box(this);
    box.setTitle(QStringLiteral("Query SQL Code"));
    box.setText(sql);
    box.setReadOnly(true);
    box.setShowBeautify(true);
    Dialogs().RunModal(&box);
}
