#pragma once
// The certification diagram as the record tree hosts it for a certification's "Diagram" node. The
// diagram lives in a higher layer; the program installs the maker, as it installs the tree opener.
// Without one the node names the diagram in a plain pane.
#include <QWidget>
#include <functional>
#include <memory>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class clsActionMgr;

class DiagramPane : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Shows the certification: readies the diagram and rebuilds it from the database.
    virtual void ShowCertification(const ConnectionPtr& connection, clsDD_Dsp* dd, ActionBroadcaster* broadcaster,
                                   const QString& certificationSqlKey, bool paletteVisible) = 0;
    // The command bus whose station, link and certification actions the diagram takes over while shown.
    virtual void SetActionMgr(clsActionMgr*) {}
    // The owner handle under which the diagram holds those actions.
    qint64 Handle() const { return qint64(reinterpret_cast<quintptr>(this)); }
    // Stores what is pending (the layout); False keeps the node.
    virtual bool Validate() = 0;
    // Leaves the diagram: stores what is pending and hides the palette.
    virtual void Deactivate() = 0;
    // Runs a diagram command of the menus, toolbar and pop-up menus ("CertificationLinkMode",
    // "StationRename", "StationDelete", "LinkDelete", ...); False for commands it does not run.
    virtual bool RunCommand(const QString& name) = 0;
    // A drop forwarded by the tree, at a point of the pane in its own pixels.
    virtual void DropKind(const QString& kind, const QPoint& at) = 0;
    // A selection announced on the command bus for the certification shown: the entity and the
    // selected record's SqlKey ("" withdraws a station selection).
    virtual void FollowSelection(const QString& entity, const QString& sqlKey) {}

    using Maker = std::function<DiagramPane*(QWidget* parent)>;
    static Maker& InstalledMaker()
    {
        static Maker maker;
        return maker;
    }

signals:
    void StationRenamed(const QString& name, const QString& stationSqlKey);
    void StationAdded(const QString& stationSqlKey);
    void StationDeleted(const QString& stationSqlKey);
    void LinkAdded(const QString& linkSqlKey);
    void LinkDeleted(const QString& linkSqlKey);
    void LinkModified(const QString& linkSqlKey);
    void TrunkingAdded(const QString& trunkingSqlKey);
    void StatusChanged(const QString& text);
    // A store was refused, and the user told, since another program stored or deleted the
    // certification.
    void RefusedForChangeElsewhere();
    // Entity "Station", "Link" or "Certification" and the selected record's SqlKey.
    void SelectionChanged(const QString& entity, const QString& sqlKey);
};
