#pragma once
// A many-to-many pairing between the records of two tables edited as a grid of check boxes: the
// left records are rows, the top records columns, and each checked cell is a row of the matrix
// table, written at once. The two heading rows and columns stay in view as the grid scrolls.
#include "allocation/GenericMatrixData.h"

#include <QWidget>

class FlexGrid;
class QPlainTextEdit;

class ctlGenericMatrix : public QWidget {
    Q_OBJECT
public:
    explicit ctlGenericMatrix(QWidget* parent = nullptr);

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetTopTitle(const QString& v) { m_data.TopTitle = v; }
    void SetLeftTitle(const QString& v) { m_data.LeftTitle = v; }
    void SetTopTable(const QString& v) { m_topTable = v; }
    void SetLeftTable(const QString& v) { m_leftTable = v; }
    void SetMatrixTable(const QString& v) { m_matrixTable = v; }
    // Field lists are given as names joined by "|".
    void SetTopKeyFields(const QString& v) { m_data.TopKeyFields = Split(v); }
    void SetTopMatrixKeyFields(const QString& v) { m_data.TopMatrixKeyFields = Split(v); }
    void SetLeftMatrixKeyFields(const QString& v) { m_data.LeftMatrixKeyFields = Split(v); }
    void SetLeftKeyFields(const QString& v) { m_data.LeftKeyFields = Split(v); }
    void SetTopLabelFields(const QString& v) { m_data.TopLabelFields = Split(v); }
    void SetLeftLabelFields(const QString& v) { m_data.LeftLabelFields = Split(v); }
    QString TopKeyFields() const { return m_data.TopKeyFields.join(u'|'); }
    void SetTopDescField(const QString& v) { m_data.TopDescField = v; }
    void SetLeftDescField(const QString& v) { m_data.LeftDescField = v; }
    void SetCheckBoxWidth(int twips) { m_checkBoxWidth = twips; }
    void SetSingleCheckBox(bool v) { m_singleCheckBox = v; }
    void SetTopRecordSet(const RecordsetPtr& rs) { m_data.TopRecordSet = rs; }
    void SetLeftRecordSet(const RecordsetPtr& rs) { m_data.LeftRecordSet = rs; }
    void SetMatrixRecordSet(const RecordsetPtr& rs) { m_data.MatrixRecordSet = rs; }
    RecordsetPtr MatrixRecordSet() const { return m_data.MatrixRecordSet; }
    void SetTopDelimiter(const QString& v) { m_data.TopDelimiter = v; }
    void SetLeftDelimiter(const QString& v) { m_data.LeftDelimiter = v; }
    void SetMaxLeftTitleWidth(int twips) { m_maxLeftTitleWidth = twips; }
    void SetReadOnly(bool v) { m_data.ReadOnly = v; }
    void SetMatrixFieldName(const QString& v) { m_data.MatrixFieldName = v; }
    void SetComboList(const QString& v) { m_comboList = v; }
    void SetKeyLabel(const QString& v) { m_keyLabel = v; }

    // Builds the grid from the members and the record sets.
    void Setup();

    FlexGrid* Grid() const { return m_grid; }
    QPlainTextEdit* Description() const { return m_description; }
    const GenericMatrixData& Data() const { return m_data; }
    // A click on a grid cell (row and column of the grid, headings included).
    void CellClicked(int row, int col);
    // Value mode: the cell's text, as the list put it there, is written to its matrix row.
    void CellEdited(int row, int col);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QStringList Split(const QString& v) { return v.isEmpty() ? QStringList() : v.split(u'|'); }
    void ShowCell(int r, int c);
    void ShowHighlights();
    void MouseMoved();

    GenericMatrixData m_data;
    ConnectionPtr m_connection;
    QString m_topTable, m_leftTable, m_matrixTable, m_comboList, m_keyLabel;
    int m_checkBoxWidth = 2200;
    int m_maxLeftTitleWidth = 0;
    bool m_singleCheckBox = false;
    QList<bool> m_markedRows, m_markedColumns;
    int m_lastMouseRow = 0, m_lastMouseCol = 0;
    FlexGrid* m_grid = nullptr;
    QPlainTextEdit* m_description = nullptr;
};
