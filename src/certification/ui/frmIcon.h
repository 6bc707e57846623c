#pragma once
// "Stations Palette": a small tool window, always on top, with one picture button per station kind
// of a table of allocation. Dragging a button onto the diagram creates a station of that kind; a
// click colours the other kinds by whether they may be linked with it; with the hint box ticked,
// pointing at a second kind lists the radio services and station classes such a link may carry.
// Any window may also use it, unshown, as the store of station pictures (SidToPicture).
#include "certification/StationsPaletteData.h"

#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QToolButton;

// The drag payload of a palette button: its caption, the station kind.
inline constexpr char kStationKindMime[] = "application/x-kavlo-station-kind";

class frmIcon : public QWidget
{
    Q_OBJECT
public:
    explicit frmIcon(QWidget* parent = nullptr);

    void SetToaSqlKey(const QString& key) { m_toaSqlKey = key; }
    QString ToaSqlKey() const { return m_toaSqlKey; }
    // Reads the table of allocation's palette (ToaSqlKey first); a database failure leaves the
    // palette empty.
    void SetConnection(db::Connection* connection);
    void SetDenyDragging(bool deny) { m_denyDragging = deny; }
    bool DenyDragging() const { return m_denyDragging; }
    void Setup();
    // The picture of a station type, of its generic variant ("-Grey"), or Unknown.ico.
    QPixmap SidToPicture(const QString& sid) const;

    // For the windows that drive it (and their tests).
    int ButtonCount() const { return int(m_buttons.size()); }
    QToolButton* Button(int index) const { return m_buttons.at(size_t(index)); }
    QStringList HintLines() const;
    QString HintTitle() const;
    QCheckBox* VerboseBox() const { return m_verbose; }
    void HoverButton(int index);

signals:
    void StationDrag(int index, int x, int y);
    void StationsPaletteHidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The legend in the preferences' colours, and the selected kind's colours again.
    void ShowPreferenceColors();
    void SelectKind(int index);
    void StartDrag(int index);
    void LayoutControls();

    QString m_toaSqlKey;
    bool m_denyDragging = false;
    bool m_placed = false;
    StationsPaletteData m_data;
    std::vector<QToolButton*> m_buttons;
    int m_selectedIndex = -1;
    QString m_selectedType, m_hoverType;
    QLabel *m_lblTx, *m_lblRx, *m_lblTxRx, *m_lblIncompatible, *m_lblStations;
    QCheckBox* m_verbose;
    QListWidget* m_list;
};
