#pragma once
// "Locations Missing Map Data": the Location records that name a map layer but whose geometry file
// is missing, shown before the import or the start-up repair strips them of their layer. Continue
// goes on, Cancel (also Enter, Escape and the close box) stops; the list can be printed. The
// window changes no data.
#include "platform/dialog/DialogBase.h"

#include "dictionary/DictionarySeams.h"
#include "map/GeometryRepair.h"

class FlexGrid;
class QLabel;
class QPushButton;
class clsDD_Dsp;

class frmMissingGeomList : public DialogBase
{
    Q_OBJECT
public:
    explicit frmMissingGeomList(QWidget* parent = nullptr);

    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetSourceConnection(const ConnectionPtr& connection) { m_source = connection; }
    void SetTargetConnection(const ConnectionPtr& connection) { m_target = connection; }
    QString BaseTableName() const { return m_baseTableName; }
    int HighestClassification() const { return m_highestClassification; }

    void Setup(bool isImport);
    // One row; the number counts from 1.
    void FillResultsGrid(int number, const MissingGeometryRow& row);
    void SetContinueCaption(const QString& caption);

    FlexGrid* grdResults() const { return m_grid; }
    QPushButton* cmdContinue() const { return m_continue; }
    QPushButton* cmdCancel() const { return m_cancel; }
    QPushButton* cmdPrint() const { return m_print; }
    QLabel* lblMissingLocs() const { return m_lblMissing; }
    QLabel* lblAction() const { return m_lblAction; }

    void PrintList();
    void reject() override;

    // The list shown modally for rows of the start-up repair or the import: True when cancelled.
    // In a run without prompts the rows go to the error output and the answer is Cancel.
    static bool Ask(QWidget* parent, clsDD_Dsp* dd, const ConnectionPtr& source, const ConnectionPtr& target,
                    const QList<MissingGeometryRow>& rows, bool isImport, bool noPrompt);

private:
    clsDD_Dsp* m_dd = nullptr;
    QString m_logicalRecordName = QStringLiteral("Location");
    ConnectionPtr m_source;
    ConnectionPtr m_target;
    QString m_baseTableName;
    int m_highestClassification = 1;
    QLabel* m_lblWarning = nullptr;
    QLabel* m_lblMissing = nullptr;
    QLabel* m_lblAction = nullptr;
    FlexGrid* m_grid = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_cancel = nullptr;
};
