#pragma once
// "Link Information": the modal window in which the user states what one directed link carries:
// its equipment combination, coupling values, radio service and the modes moved from the available
// into the selected modes. Apply stores them; the store and the mode rules live in the core.
#include "certification/LinkEditorEvents.h"
#include "certification/LinkEditorStore.h"

#include "controls/ui/PendingClassPicks.h"
#include "platform/dialog/DialogBase.h"
#include <memory>

class QCheckBox;
class QColor;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class FlexGrid;
class StdUnits2;
class qv7dcClassification;
class clsActionMgr;
class clsDD_Dsp;
class frmUnitsConverter;
namespace Utilities { class BoxUndo; }

class frmLinkInfo : public DialogBase
{
    Q_OBJECT
public:
    explicit frmLinkInfo(QWidget* parent = nullptr);
    ~frmLinkInfo() override;

    void SetConnection(ConnectionPtr connection) { m_connection = std::move(connection); }
    void SetDD_Dsp(clsDD_Dsp* dd);
    void SetActionMgr(clsActionMgr* actionMgr) { m_actionMgr = actionMgr; }
    void SetLogicalRecordSqlKey(const QString& key) { m_certKey = key; }
    void SetLinkID(qint64 id) { m_linkId = id; }
    void SetCouplingID(qint64 id) { m_couplingId = id; }
    void SetAllowTopSecret(bool allow) { m_allowTopSecret = allow; }
    // Formats values in the user's units; without one, numbers are shown as they are stored.
    void SetUnitsConverter(frmUnitsConverter* converter) { m_converter = converter; }

    qint64 LinkID() const { return m_linkId; }
    qint64 LineID() const { return m_link.lineId; }
    bool Ready() const { return m_ready; }
    bool ReadOnly() const { return m_readOnly; }
    LinkEditorEvents* Events() { return &m_events; }

    void Setup();

    // For tests and the split: the rows the two grids show.
    const LinkModes::ModeRows& AvailableRows() const { return m_available; }
    const LinkModes::ModeRows& SelectedRows() const { return m_selected; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void LoadLink(bool firstLoad);
    bool RecheckAgainstAllocationTable();
    void LoadRadioServices(bool firstLoad);
    void LoadStationClassesAndBands();
    void LoadCoupling();
    void LoadModes();
    void FillEquipment(QComboBox* box, const std::vector<LinkEditor::Equipment>& list);
    void ColorTxCombos();
    void ColorRxCombos();
    void ColorEquipmentBox(QComboBox* box, const std::vector<LinkEditor::Equipment>& list);
    void PaintEquipmentBox(QComboBox* box, const QColor& color);
    static QColor WindowBackground();
    void SetEditingEnabled();
    void UpdateLinkStatus();
    void ShowLinkStatus();
    bool SavePendingChanges();
    bool ApplyChanges();
    void EquipmentChosen(QComboBox* box, int& index, bool transmitterSide);
    void ReverseLink();
    void ViewLink();
    void ChooseRadioServiceAndStationClass();
    void RadioServiceClicked();
    void ShowRadioServiceMarks();
    LinkEditor::Combination CombinationOf(int tx, int txAnt, int rx, int rxAnt) const;

    // Mode grids.
    void ShowRows(FlexGrid* grid, const LinkModes::ModeRows& rows, bool selectedGrid);
    void UpdateModeControls();
    void StoreJustification();
    // The box in its class's colour while it may be edited, in button face while locked.
    void PaintJustificationBox();
    void MoveSelected(bool toSelected, bool all);
    void SplitMode();
    void ChoosePolicy();
    void ShowAllocationTable();
    void ShowPowerFluxDensity();
    int CurrentSelectedIndex() const;
    void MarkChanged();
    // A classification chooser's pick, or its Esc that puts back the class the window set.
    void ClassPicked(qv7dcClassification* chooser);
    // Typing in a units box, or its Esc that takes the typing back.
    void Typed(StdUnits2* box, bool takenBack);
    // Apply off: nothing is pending, and no pick or typing is left for Esc to take back.
    void SetNothingPending();
    QString FrequencyText(const LinkModes::ModeKey& key) const;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    frmUnitsConverter* m_converter = nullptr;
    QString m_certKey;
    qint64 m_linkId = 0;
    qint64 m_couplingId = 0;
    bool m_allowTopSecret = false;
    std::unique_ptr<LinkEditor::LinkEditorStore> m_store;
    LinkEditorEvents m_events;

    bool m_ready = false;
    bool m_loading = false;
    bool m_readOnly = false;
    bool m_modesEditable = false;
    bool m_movingAll = false;
    bool m_rendering = false;
    LinkEditor::LinkData m_link;
    QString m_radioService;
    QString m_stationClassCode;
    LinkModes::AllocatedBands m_bands;
    int m_txIndex = 0, m_txAntIndex = 0, m_rxIndex = 0, m_rxAntIndex = 0;
    qint64 m_shownCouplingId = 0;
    std::vector<int> m_viewed;  // radio-service rows: 0 none, 1 valid, 2 viewed
    LinkModes::ModeRows m_available;
    LinkModes::ModeRows m_selected;
    bool m_arrowReversed = false;
    int m_radioServiceRow = -1;  // the radio-service row whose modes the grids show
    // Apply as the class picks, and Esc that takes one back, leave it.
    PendingClassPicks m_classPicks;

    QLabel* m_lblFromStn = nullptr;
    QLabel* m_lblToStn = nullptr;
    QLabel* m_imgFromStn = nullptr;
    QLabel* m_imgToStn = nullptr;
    QLabel* m_linArrow = nullptr;
    QPushButton* m_cmdReverseLink = nullptr;
    FlexGrid* m_grdRadioService = nullptr;
    QPlainTextEdit* m_rtbStationClass = nullptr;
    QPushButton* m_cmdRsStnClass = nullptr;
    QComboBox* m_cboTX = nullptr;
    QComboBox* m_cboTXAnt = nullptr;
    QComboBox* m_cboRX = nullptr;
    QComboBox* m_cboRXAnt = nullptr;
    StdUnits2* m_sutCouplingLoss = nullptr;
    qv7dcClassification* m_qv7dcCouplingLossClass = nullptr;
    QLabel* m_lblSpectralPowerDensity = nullptr;
    StdUnits2* m_sutSpectralPowerDensity = nullptr;
    qv7dcClassification* m_qv7dcSpectralPowerDensityClass = nullptr;
    QCheckBox* m_chkInBandOnly = nullptr;
    FlexGrid* m_grdAvailableModes = nullptr;
    FlexGrid* m_grdSelectedModes = nullptr;
    QPushButton* m_cmdSelect = nullptr;
    QPushButton* m_cmdUnselect = nullptr;
    QPushButton* m_cmdSelectAll = nullptr;
    QPushButton* m_cmdUnselectAll = nullptr;
    QPushButton* m_cmdSplitMode = nullptr;
    QPlainTextEdit* m_rtbJustification = nullptr;
    Utilities::BoxUndo* m_justificationUndo = nullptr;
    // The text the justification box was given for its row, and the count of texts it was given:
    // an undo back to that text takes the typing back.
    QString m_justificationShown;
    int m_justificationShowings = 0;
    int m_justificationRow = -1;  // the Selected Modes row (index) whose text the box shows
    QPushButton* m_cmdPolicies = nullptr;
    qv7dcClassification* m_qv7dcJustificationClass = nullptr;
    QPushButton* m_cmdAllocationTable = nullptr;
    QPushButton* m_cmdPFD = nullptr;
    QPushButton* m_cmdLinkStatus = nullptr;
    QPushButton* m_cmdViewGrid = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
