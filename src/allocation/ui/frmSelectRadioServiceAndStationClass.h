#pragma once
// "Select Radio Service and Station Class": the radio services of a link's line and the station
// classes of the link, as a check-box matrix of what the table of allocation allows for the
// link's pair of station types. OK stores the choice; Cancel changes nothing.
#include "allocation/RadioServiceChoice.h"

#include "platform/dialog/DialogBase.h"
#include <QPixmap>

class clsDD_Dsp;
class FlexGrid;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmSelectRadioServiceAndStationClass : public DialogBase {
    Q_OBJECT
public:
    explicit frmSelectRadioServiceAndStationClass(QWidget* parent = nullptr);

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetLineID(qint64 id) { m_lineId = id; }
    void SetLinkID(qint64 id) { m_linkId = id; }
    void SetToaSqlKey(const QString& key) { m_toaSqlKey = key; }
    void SetFromStationPicture(const QPixmap& p) { m_fromPicture = p; }
    void SetToStationPicture(const QPixmap& p) { m_toPicture = p; }
    // False (after a message) when the link or its table of allocation cannot be read.
    bool Setup();
    bool CheckReverseSpecialCase() const;

    // Parts, for the walk and the tests.
    FlexGrid* Grid() const { return m_grid; }
    QPlainTextEdit* Description() const { return m_description; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QFrame* StationFrame() const { return m_fraLink; }
    const RadioServiceChoice::Matrix& Choice() const { return m_matrix; }
    // A mouse press or the space bar on a grid cell.
    void CellClicked(int row, int col);
    bool IsTicked(int row, int col) const;
    bool HasChosenMark(int row, int col) const;
    bool HasSelectionMark(int row, int col) const;

    void cmdOK_Click();

private:
    void SetSelectionMark(int row, int col);
    void SetChosenMark(int row, int col);
    void ClearMark(int row, int col);
    bool IsHeadingMarked(int row, int col) const { return HasSelectionMark(row, col) || HasChosenMark(row, col); }
    void ToggleCheckBox(int row, int col);
    void ApplyHeadingSelection();
    void ClearStaleChosenMarks();
    RadioServiceChoice::Ticks Ticks() const;
    void MouseMoved();
    // Sizes and places the controls and the window from the grid's columns and rows.
    void PlaceControls();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    qint64 m_lineId = 0;
    qint64 m_linkId = 0;
    QString m_toaSqlKey;
    QPixmap m_fromPicture, m_toPicture;
    RadioServiceChoice::Matrix m_matrix;
    qint32 m_selectionBackColor = 0;
    int m_lastMouseRow = 0, m_lastMouseCol = 0;

    FlexGrid* m_grid = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QFrame* m_fraLink = nullptr;
    QLabel* m_imgFromStn = nullptr;
    QLabel* m_imgToStn = nullptr;
    QLabel* m_lblFromStn = nullptr;
    QLabel* m_lblToStn = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
