#pragma once
// The naming and linking rules of the certification diagram: the first free name for a new
// station, and whether a pair of station types may be linked (with the explanation shown when not).
#include <QString>
#include <QStringList>
#include <vector>

namespace DiagramRules {

// The name itself when no station of the certification bears it (exact comparison), else the first
// free variant counted up from its numeric tail: Repeater -> Repeater2, Radar 5 -> Radar6, 123 -> 124.
QString UniqueStationName(const QString& name, const QStringList& takenNames);

// One row of the table of allocation's link rules: the first type may transmit to the second.
struct LinkRule {
    QString txStationType;
    QString rxStationType;
};

// True when a rule allows tx to transmit to rx. Otherwise the message says why and what may be
// linked instead, for a plain OK box.
bool IsLinkAllowed(const std::vector<LinkRule>& rules, const QString& tx, const QString& rx, QString* message);
// True when some rule lets the type transmit.
bool CanTransmit(const std::vector<LinkRule>& rules, const QString& type);

} // namespace DiagramRules
