#pragma once
// The certification diagram: each station of a certification as the picture of its type with its
// name below, each link as a line with an arrow head at its receiving station, a link of a station
// to itself as a loop through a knob. The user places stations from the stations palette, moves
// stations and knobs, draws links in link mode and deletes stations and links; every change is
// written at once, and the layout when the diagram is left.
#include "certification/DiagramModel.h"
#include "certification/DiagramRules.h"
#include "dictionary/DictionarySeams.h"
#include "certification/ui/frmIcon.h"
#include "tree/ui/DiagramPane.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

class Canvas;
class DiagramStore;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QCheckBox;
class QLabel;
class clsDD_Dsp;
class ctlFrequencyList;


class ctlDiagramEditor : public DiagramPane
{
    Q_OBJECT
public:
    explicit ctlDiagramEditor(QWidget* parent = nullptr);
    ~ctlDiagramEditor() override;

    void SetConnection(ConnectionPtr connection) { m_connection = std::move(connection); }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetBroadcaster(ActionBroadcaster* broadcaster) { m_broadcaster = broadcaster; }
    void SetActionMgr(clsActionMgr* actions) override { m_actions = actions; }
    void SetLogicalRecordSqlKey(const QString& key) { m_certKey = key; }
    QString LogicalRecordSqlKey() const { return m_certKey; }
    QString LogicalRecordName() const { return QStringLiteral("Certification"); }
    // "StationID = N" of the selected station, else "".
    QString StationSqlKey() const;
    // Whether the palette shows on activation (the state of "CertificationStationsPalette").
    void SetPaletteVisible(bool visible) { m_paletteVisible = visible; }

    void Setup();
    void Activate();
    bool Validate() override;
    void Deactivate() override;
    void ShowCertification(const ConnectionPtr& connection, clsDD_Dsp* dd, ActionBroadcaster* broadcaster,
                           const QString& certificationSqlKey, bool paletteVisible) override;
    void DropKind(const QString& kind, const QPoint& at) override;
    void FollowSelection(const QString& entity, const QString& sqlKey) override;
    bool RunCommand(const QString& name) override;
    // Lets the record tree host the diagram.
    static void Install();
    void RecreateDiagram();
    void SaveDiagram();
    bool ReadOnly() const { return m_readOnly; }

    // Commands.
    bool SetLinkMode(bool on);
    int Mode() const { return m_mode; }
    void DeleteSelectedStation();
    // A repeater on the first free cell; the certification becomes a trunking system if the user agrees.
    void AddRepeater();
    // Names the station and, where its kind offers a choice, its type ("Change Station Name").
    void RenameStation(qint64 stationId);
    void DeleteSelectedLink();
    // A station kind dropped at a canvas point in twips (from the palette or forwarded by the host).
    void DragDropEvent(const QString& kind, double x, double y);
    // Selects the station (0: none) and announces it to the host, withdrawing a former selection first.
    void SelectStationById(qint64 stationId);

    // What the user sees, for the host and the tests.
    Canvas* canvas() const { return m_canvas; }
    QCheckBox* FrequencyListBox() const { return m_chkFrequencyList; }
    ctlFrequencyList* FrequencyList() const { return m_frequencyList; }
    frmIcon* Palette() const { return m_palette; }
    QString StatusText() const { return m_status; }
    const std::vector<DiagramStation>& Stations() const { return m_stations; }
    const std::vector<DiagramLine>& Lines() const { return m_lines; }
    QPointF StationPlace(qint64 stationId) const;
    // The station picture's place and size in twips.
    QRectF StationRect(qint64 stationId) const;
    QPointF KnobPlace(int line) const;
    int ArrowCount() const { return int(m_arrows.size()); }
    QColor LabelBackground(qint64 stationId) const;
    // The station's name as its label shows it (wrapped into lines), and the label's block in twips.
    QString LabelText(qint64 stationId) const;
    QRectF LabelRect(qint64 stationId) const;
    bool LabelBold(qint64 stationId) const;
    qint64 SelectedStation() const { return m_selectedStation; }
    int SelectedLine() const { return m_selectedLine; }

private:
    struct StationItems {
        QGraphicsPixmapItem* picture = nullptr;
        QGraphicsSimpleTextItem* label = nullptr;
        QGraphicsRectItem* labelBack = nullptr;
        QGraphicsRectItem* border = nullptr;
    };
    struct LineItems {
        QGraphicsLineItem* line = nullptr;
        QGraphicsLineItem* self1 = nullptr;
        QGraphicsLineItem* self2 = nullptr;
        QGraphicsRectItem* knob = nullptr;
    };

    void ClearDrawing();
    void ShowStation(const DiagramStation& s);
    void PlaceLabel(qint64 stationId);
    void CreateLink(const DiagramLink& link);
    void DrawLine(int index);
    void DrawSelf(int index);
    void DrawArrows(qint64 linkId, const QLineF& line, bool atFirstEnd);
    void ShowLinkValidity(int index);
    void MoveStation(qint64 stationId, double left, double top);
    void UnHighlight();
    void HighlightLine(int index, bool second);
    void HighlightStation(qint64 stationId);
    // Status text and action states for the mode and selection; announces a line or no selection
    // unless told not to.
    void UpdateState(bool announce = true);
    // The commands the diagram holds while shown (taken on activation, given back on leaving), and
    // their states for the kind of selection ("Station", "Link" or "Certification").
    void TakeOverActions();
    void ReleaseActions();
    void ShowActionStates(const QString& kind);
    // The LinkID of the selected end of the selected line, else 0.
    qint64 SelectedLinkId() const;
    // Rebuilds from the database (after a write that changed more than one row), keeping the selection.
    void RebuildKeepingSelection();
    // "StationGeneric": switches the selected station between generic and data station.
    void SwitchGeneric();
    // "LinkEdit" / "LinkView" on the selected link, through the link editor.
    void OpenSelectedLink(bool view);
    void SetStatusText(const QString& text);
    DiagramStation* FindStation(qint64 stationId);
    // The certification's display id, for messages.
    QString DisplayName() const;
    std::unique_ptr<DiagramStore> Store() const;
    qint64 CreateStationAt(const QString& type, const QString& name, double left, double top);

    // The pop-up menu of the action's menu, at the pointer; False when the diagram was left meanwhile.
    bool ShowPopup(const QString& actionName);
    // The context-menu key: the menu of the selected link, else station, else the certification.
    void ShowSelectionPopup();
    void ShowLinkPointer(QGraphicsItem* item, Qt::MouseButtons buttons);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void OnPressed(QGraphicsItem* item, Qt::MouseButton button, QPointF at);
    void OnMoved(QGraphicsItem* item, Qt::MouseButtons buttons, QPointF at);
    void OnReleased();
    void OnKey(int key, Qt::KeyboardModifiers mods);
    void PressStation(qint64 stationId, Qt::MouseButton button, QPointF at);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    ActionBroadcaster* m_broadcaster = nullptr;
    clsActionMgr* m_actions = nullptr;
    QString m_certKey, m_toaSqlKey, m_status, m_diagramName;
    Canvas* m_canvas;
    QLabel* m_banner;
    QCheckBox* m_chkFrequencyList;
    ctlFrequencyList* m_frequencyList;
    // Shows the frequency list when its box is ticked and the diagram is not in link mode.
    void ShowFrequencyList();
    QPointer<frmIcon> m_palette;
    bool m_paletteVisible = false;
    std::vector<DiagramStation> m_stations;
    std::vector<DiagramLine> m_lines;
    std::vector<LineItems> m_lineItems;
    std::map<qint64, StationItems> m_stationItems;
    std::map<qint64, std::pair<QGraphicsLineItem*, QGraphicsLineItem*>> m_arrows;
    std::map<int, QPointF> m_knobPlaced; // line index -> knob top left
    std::vector<DiagramRules::LinkRule> m_rules;
    int m_mode = 0;
    qint64 m_selectedStation = 0;
    int m_selectedLine = -1;
    bool m_selectedSecond = false;
    qint64 m_dragStation = 0;
    int m_dragKnob = -1;
    QPointF m_grab;
    QPointF m_paletteGrab{550, 550};
    qint64 m_linkStart = 0;
    QString m_linkStartSid;
    bool m_layoutChanged = false;
    bool m_readOnly = false;
    // The certification's Timestamp when the diagram was drawn from the database.
    std::optional<QString> m_readTimestamp;
};
