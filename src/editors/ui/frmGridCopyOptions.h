#pragma once
// "Copy Grid to Clipboard Options": the highlighted cells or the entire grid (optionally with a
// line of column headings) as plain text, one line per grid row, cells joined by tabs and lines
// by carriage returns. The text is built from the cells; the grid itself is left as it was.
#include "platform/dialog/DialogBase.h"

class FlexGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QAbstractItemView;
class QTableView;

class frmGridCopyOptions : public DialogBase
{
    Q_OBJECT

public:
    explicit frmGridCopyOptions(QWidget* parent = nullptr);

    FlexGrid* Grid() const { return m_grid; }
    void SetGrid(FlexGrid* grid) { m_grid = grid; }
    // A table of the model/view kind instead of a grid (the query results): its header is the
    // heading line, its highlighted rows are copied whole.
    // A table or a list: any item view.
    QAbstractItemView* Table() const { return m_table; }
    void SetTable(QAbstractItemView* table) { m_table = table; }
    void Setup();
    bool EntireGrid() const;
    void SetEntireGrid(bool entire);
    bool IncludeHeaders() const;
    void SetIncludeHeaders(bool v);
    bool IncludeHiddenRows() const;
    void SetIncludeHiddenRows(bool v);
    bool IncludeHiddenCols() const;
    void SetIncludeHiddenCols(bool v);

    QRadioButton* HighlightedOption() const { return m_optHighlighted; }
    QRadioButton* EntireOption() const { return m_optEntire; }
    QCheckBox* HeadersBox() const { return m_chkHeaders; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

    // The clipboard text of the grid: the whole grid (with its heading line when asked) or the
    // current selection.
    static QString CopyText(const FlexGrid& grid, bool entireGrid, bool includeHeaders);
    static QString CopyText(const QAbstractItemView& table, bool entireGrid, bool includeHeaders);
    // Copies by the chosen option; False (after a message) when the clipboard did not take it.
    bool CopyGridToClipboard();

    // Makes this dialog the one the program's grids open with Ctrl+C, Ctrl+X and Ctrl+Insert.
    static void Install();

protected:
    void reject() override;

private:
    void OptionChosen();
    bool HasHeadingRow() const;
    bool HasDataRows() const;

    FlexGrid* m_grid = nullptr;
    QAbstractItemView* m_table = nullptr;
    bool m_hiddenRows = false;
    bool m_hiddenCols = false;
    QRadioButton* m_optHighlighted;
    QRadioButton* m_optEntire;
    QCheckBox* m_chkHeaders;
    QCheckBox* m_chkHiddenRows;
    QCheckBox* m_chkHiddenCols;
    QLabel* m_lblWarning;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
