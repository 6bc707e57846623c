#pragma once
// "View Links Summary": every requested (or accepted) mode of every link of one certification in
// one read-only grid, with the stations, equipment, locations, the stored in-band state and the
// state today's table of allocation gives. The only thing written is the column order.
#include "certification/LinkEditorDialogs.h"

#include "platform/dialog/DialogBase.h"

#include <memory>

class FlexGrid;
class QCheckBox;
class QPushButton;
class QRadioButton;

class frmLinkSummary : public DialogBase
{
    Q_OBJECT
public:
    explicit frmLinkSummary(QWidget* parent = nullptr);
    ~frmLinkSummary() override;

    // Opens the summary of the context's certification and shows it modally when it has rows.
    // True when it was shown.
    static bool ShowFor(const LinkEditorDialogs::Context& c);

    void SetLogicalRecordSqlKey(const QString& key) { m_logicalRecordSqlKey = key; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetDD_Dsp(clsDD_Dsp* dd);
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void Setup();
    // True when the grid has rows and loading was not cancelled.
    bool Ready() const;

    FlexGrid* Grid() const { return m_grid; }
    QCheckBox* HideReceiversBox() const { return m_chkHideReceivers; }
    QCheckBox* HideModesBox() const { return m_chkHideModes; }
    QCheckBox* HideLocationsBox() const { return m_chkHideLocations; }
    QCheckBox* HideStationsBox() const { return m_chkHideStations; }
    QRadioButton* SelectedModesOption() const { return m_optSelectedModes; }
    QRadioButton* AcceptedModesOption() const { return m_optAcceptedModes; }
    QPushButton* RadiationHazardButton() const { return m_cmdRadHaz; }
    QPushButton* AllocationTableButton() const { return m_cmdFAT; }
    QPushButton* OKButton() const { return m_cmdOK; }

protected:
    // Nothing in the window is stored: Esc and the title-bar close leave it as OK does.
    void reject() override { Close(); }

private:
    void BuildControls();
    void FillGrid(bool accepted);
    void HideColumns(QCheckBox* box);
    void SetHidden(QCheckBox* box);
    void AdjustRowHeights();
    void FitWidth();
    void SwitchModeSet();
    void OpenAllocationTable();
    void Close();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    std::unique_ptr<clsDD_Dsp> m_privateDd;
    QString m_logicalRecordSqlKey;
    QString m_latestToaSqlKey;
    bool m_canceled = false;

    QCheckBox* m_chkHideReceivers = nullptr;
    QCheckBox* m_chkHideModes = nullptr;
    QCheckBox* m_chkHideLocations = nullptr;
    QCheckBox* m_chkHideStations = nullptr;
    FlexGrid* m_grid = nullptr;
    QPushButton* m_cmdRadHaz = nullptr;
    QPushButton* m_cmdFAT = nullptr;
    QRadioButton* m_optSelectedModes = nullptr;
    QRadioButton* m_optAcceptedModes = nullptr;
    QPushButton* m_cmdOK = nullptr;
};
