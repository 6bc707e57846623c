#pragma once
// The rules a station's name and type keep on every road that writes them (the diagram's rename,
// the station's record editor): a name no other station of the certification has, and a type that
// the table of allocation lets keep each of the station's links.
#include "platform/db/Connection.h"

#include <QString>
#include <vector>

namespace StationRules {

struct NamedStation {
    qint64 stationId;
    QString name;
};

// The stations of a certification with their names.
std::vector<NamedStation> StationsOf(const ConnectionPtr& data, qint64 certificationId);

// Why the name cannot be given to the station (empty when it can): empty, or already the name of
// another station of the certification, letter case not counted. The station's own name, kept as
// it stands, is never refused: the diagram may have given it beside one that differs only in case.
QString NameRefusal(const QString& trimmedName, qint64 stationId, const std::vector<NamedStation>& stations);

// Why the station cannot take the type (empty when it can): the links it transmits or receives on
// whose pair of station types, with the new type in its place, the table of allocation allows no
// link, each named by its two stations and their types. Throws on a database failure.
QString TypeRefusal(const ConnectionPtr& data, qint64 stationId, const QString& stationName, const QString& newType,
                    qint64 toaId);

}  // namespace StationRules
