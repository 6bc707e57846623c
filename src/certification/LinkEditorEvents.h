#pragma once
// What the link information window tells its openers while it is up: the diagram listens and
// redraws the link's line.
#include <QObject>

class LinkEditorEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // After Apply stored the link's modes.
    void LinkModesSaved(qint64 linkId);
    // After radio services or station classes of the line were stored.
    void RadioServiceOrStationClassesSaved(qint64 lineId);
};
