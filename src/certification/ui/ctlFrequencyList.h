#pragma once
// The frequency list of one certification: per requested mode (per accepted mode once approved)
// the transmitting and receiving station, the frequency or band, the emission designator, the
// radio service and the link's station classes, each classified field in its classification
// colour. The diagram shows it and refreshes it on every repaint; a report prints it as the
// "Frequency List" page. It reads only.
#include "dictionary/DictionarySeams.h"

#include <QWidget>

class FlexGrid;
class clsDD_Dsp;
namespace print {
class PrintDoc;
}

class ctlFrequencyList : public QWidget
{
    Q_OBJECT
public:
    explicit ctlFrequencyList(QWidget* parent = nullptr);
    ~ctlFrequencyList() override;

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    // Setting the key rebuilds nothing.
    void SetLogicalRecordSqlKey(const QString& key) { m_logicalRecordSqlKey = key; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    QFont Font() const;
    void SetFont(const QFont& font);

    // Rebuilds the list when the certification or its timestamp changed since the last build;
    // with printTheGrid it always rebuilds and prints the list as a new page of vp, whose
    // margins and font are as before when the call returns.
    void PopulateGrid(const QString& logicalRecordSqlKey, bool printTheGrid, print::PrintDoc* vp);
    // PopulateGrid for the stored key without printing; then the grid repaints.
    void Refresh();

    FlexGrid* Grid() const { return m_grid; }
    // How many times the list was built from the database.
    int BuildCount() const { return m_builds; }

signals:
    // The outer size in twips that shows every visible column and up to ten rows.
    void SizeMe(int width, int height);

private:
    void Build(bool forPrint);
    // The rows, or the message of a list without modes.
    void Fill(bool forPrint);
    void SetupGrid();
    void LayoutGrid(bool forPrint);
    void RaiseSizeMe();
    void Print(print::PrintDoc& vp);

    FlexGrid* m_grid;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_logicalRecordSqlKey;
    QString m_builtKey;
    Variant m_lastTimestamp;
    int m_builds = 0;
};
