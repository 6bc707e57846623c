#pragma once
// A check list on the program's grid: a fixed header row, a check box in column 0 and text
// columns after it. Only the check boxes may be changed, and only while the list is editable;
// a change by the user is reported through the callback with the row (counted from 0 over the
// data rows) and its new state. Filling the list from the program reports nothing.
#include <QList>
#include <QStringList>
#include <functional>

#include "security/SecurityInfoForm.h"

class FlexGrid;
class QWidget;

class SecurityCheckGrid
{
public:
    using Changed = std::function<void(int row, bool ticked)>;
    // columns: the headers of the text columns (column 0, the check box, has none).
    SecurityCheckGrid(QWidget* parent, const QString& name, const QStringList& columns, Changed changed);

    FlexGrid* Grid() const { return m_grid; }
    // Shows the rows (code, text; hidden rows hidden) unless they are the ones shown already,
    // then their ticks.
    void Show(const QList<SecurityCheckRow>& rows, bool editable);
    // The user's side, for tests and keys: ticks or unticks a data row as a click would.
    void Tick(int row, bool ticked);
    bool IsTicked(int row) const;
    // The last ticked data row (from 0), -1 when none is ticked.
    int LastTicked() const;
    // Makes the data row current, or scrolls it to the top of the list.
    void SetCurrent(int row);
    void ScrollToTop(int row);
    int DataRows() const;

private:
    FlexGrid* m_grid = nullptr;
    Changed m_changed;
    QList<SecurityCheckRow> m_shown;
    bool m_filling = false;
    bool m_editable = true;
    bool m_fitted = false;
};
