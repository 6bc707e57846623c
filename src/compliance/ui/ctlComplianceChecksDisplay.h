#pragma once
// The compliance results pane: the findings of the tree node the user selected, most severe first,
// each as a bold heading (severity, category and check name) with its message below. Its buttons
// step to the previous or next node with findings, open the selected finding's check, and close
// the pane. It holds no connection: the host hands it the findings and reacts to its events.
#include "tree/ui/CompliancePane.h"

class FlexGrid;
class QLabel;
class QPushButton;

class ctlComplianceChecksDisplay : public CompliancePane
{
    Q_OBJECT

public:
    explicit ctlComplianceChecksDisplay(QWidget* parent = nullptr);

    // Loads the findings (ComplianceResults): walks the rows four times, failures (and missing
    // required values, shown as failures) first, then warnings, notes and syntax errors; rows of
    // any other severity are left out. Selects the first finding.
    void SetComplianceResults(const RecordsetPtr& results) override;
    qint32 BackColor() const;
    void SetBackColor(qint32 color) override;

    // Selects the finding of a grid row; a row on no finding unselects.
    void SelectFinding(int row);
    bool IsFindingRow(int row) const;

    // The steps Up and Down scroll the findings by, in pixels: with Shift the large change (the
    // scroll range shared out over the rows, at most half the view), else the small change (a
    // tenth of it); 1 without rows.
    int LargeChange() const;
    int SmallChange() const;

    FlexGrid* Grid() const { return m_grid; }
    QPushButton* cmdPrev() const { return m_prev; }
    QPushButton* cmdNext() const { return m_next; }
    QPushButton* cmdEdit() const { return m_edit; }
    QPushButton* cmdClose() const { return m_close; }
    QLabel* lblResults() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text column as wide as the view, its rows as high as their wrapped text.
    void FitText();
    void FitButtons();
    void AddFinding(const QString& shownSeverity, const RecordsetPtr& row);
    void EditCurrent();
    void ScrollBy(int steps, bool page);

    FlexGrid* m_grid = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_close = nullptr;
};
