#pragma once
// "View Link": everything stored for one directed link, read only. The two stations with the
// link's direction, whether the link is valid, one row per selected mode with its equipment,
// power, frequency, EIRP, stored in-band state and the state today's table of allocation gives,
// and the link's radio services and station classes. The only thing written is the column order.
#include "certification/LinkEditorDialogs.h"

#include "platform/dialog/DialogBase.h"

#include <memory>

class FlexGrid;
class QLabel;
class QListWidget;
class QPushButton;
class QFrame;
class QGridLayout;

class frmModesGrid : public DialogBase
{
    Q_OBJECT
public:
    explicit frmModesGrid(QWidget* parent = nullptr);
    ~frmModesGrid() override;

    // Opens the window for the link and shows it modally when it has modes to show. True when
    // it was shown.
    static bool ShowFor(const LinkEditorDialogs::Context& c, const QString& toaSqlKey, qint64 linkId);

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetDD_Dsp(clsDD_Dsp* dd);
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    qint64 LineID() const { return m_lineId; }
    void SetLinkID(qint64 linkId) { m_linkId = linkId; }
    qint64 LinkID() const { return m_linkId; }
    void SetToaSqlKey(const QString& key) { m_toaSqlKey = key; }
    QString ToaSqlKey() const { return m_toaSqlKey; }
    // True when the grid shows at least one mode.
    bool Ready() const;
    void Setup();

    // The parts a user works with.
    FlexGrid* Grid() const { return m_grid; }
    QListWidget* RadioServiceList() const { return m_lstRsStnClass; }
    QPushButton* ReverseLinkButton() const { return m_cmdReverseLink; }
    QPushButton* LinkStatusButton() const { return m_cmdLinkStatus; }
    QPushButton* AllocationTableButton() const { return m_cmdFAT; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QLabel* FromStationLabel() const { return m_lblFromStn; }
    QLabel* ToStationLabel() const { return m_lblToStn; }
    // True while the arrow is drawn dashed (an invalid link).
    bool ArrowDashed() const { return m_arrowDashed; }
    // True while the arrow points from right to left (after an odd number of Reverse Links).
    bool ArrowReversed() const { return m_arrowReversed; }

    void ShowLinkStatus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillHeader();
    void FillGrid();
    void FillList();
    void Layout();
    void ReverseLink();
    void OpenAllocationTable();
    void Close();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    std::unique_ptr<clsDD_Dsp> m_privateDd;
    qint64 m_linkId = 0, m_lineId = 0, m_txStationId = 0, m_rxStationId = 0, m_reverseLinkId = 0;
    QString m_toaSqlKey;
    bool m_arrowDashed = false, m_arrowReversed = false;

    QFrame* m_fraLink = nullptr;
    QLabel* m_imgFromStn = nullptr;
    QLabel* m_imgToStn = nullptr;
    QLabel* m_lblFromStn = nullptr;
    QLabel* m_lblToStn = nullptr;
    QWidget* m_arrow = nullptr;
    QPushButton* m_cmdReverseLink = nullptr;
    QPushButton* m_cmdFAT = nullptr;
    FlexGrid* m_grid = nullptr;
    QLabel* m_lblRsStnClass = nullptr;
    QListWidget* m_lstRsStnClass = nullptr;
    QPushButton* m_cmdLinkStatus = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QGridLayout* m_bottom = nullptr;
};
