#pragma once
// "Frequency Allocation Table": one table of allocation listed band by band with its radio
// services, their primary or secondary status, station classes and station types; hide boxes
// for three column groups, and a search by text or by the band that holds a frequency.
#include "platform/db/Recordset.h"

#include "platform/dialog/DialogBase.h"

#include <memory>

class StdUnits2;
class clsDD_Dsp;
class FlexGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;

class frmAllocationTable : public DialogBase {
    Q_OBJECT
public:
    explicit frmAllocationTable(QWidget* parent = nullptr);
    ~frmAllocationTable() override;

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetLogicalRecordSqlKey(const QString& key) { m_sqlKey = key; }
    void SetStartingFreq(double hz) { m_startingFreq = hz; }
    // Builds the listing; False (after a message) when the key names no table of allocation.
    bool Setup();

    // Searches from the first row or on from the current cell; False (a beep) without a hit.
    bool Find(bool fromFirst);

    FlexGrid* Grid() const { return m_grid; }
    QLineEdit* FindBox() const { return m_txtFind; }
    QCheckBox* HideStationClasses() const { return m_chkHideStationClasses; }
    QCheckBox* HideFreqs() const { return m_chkHideFreqs; }
    QCheckBox* HideStationTypes() const { return m_chkHideStationTypes; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SaveColumnOrder() const;
    void RestoreColumnOrder();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_sqlKey;
    double m_startingFreq = 0;
    FlexGrid* m_grid = nullptr;
    QLineEdit* m_txtFind = nullptr;
    std::unique_ptr<StdUnits2> m_sutFreqConverter;
    QPushButton* m_cmdFindFirst = nullptr;
    QPushButton* m_cmdFindNext = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QCheckBox* m_chkHideStationClasses = nullptr;
    QCheckBox* m_chkHideFreqs = nullptr;
    QCheckBox* m_chkHideStationTypes = nullptr;
};
