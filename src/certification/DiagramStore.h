#pragma once
// The writes of the certification diagram: stations placed, renamed, retyped, switched generic and
// deleted; links drawn and deleted; the layout saved. Each write is one transaction that ends with
// the certification's timestamp and "MODIFIED BY" row, and is broadcast only after it committed.
// A read-only certification (approved, and the user no certifier) is never written.
#include "certification/DiagramModel.h"
#include "dictionary/DictionarySeams.h"

#include <QString>
#include <map>
#include <optional>

class clsDD_Dsp;

class DiagramStore
{
public:
    // With the certification's Timestamp as the diagram read it, every write is refused (with the
    // message) when another program stored or deleted the certification since.
    DiagramStore(clsDD_Dsp& dd, ConnectionPtr connection, QString certificationSqlKey,
                 ActionBroadcaster* broadcaster = nullptr, std::optional<QString> readTimestamp = std::nullopt);

    // Approved and the user is no certifier.
    bool ReadOnly() const;
    const QString& CertificationSqlKey() const { return m_certKey; }

    // A new station of the type at the place (stored 25 twips further left and up). A repeater is
    // named "Repeater" (counted up) and generic; a "Target" is generic. The stored row, or a row with
    // stationId 0 when refused or failed.
    DiagramStation CreateStation(const QString& type, const QString& name, double left, double top, bool repeater);
    // The first free name of the certification for a new station.
    QString UniqueStationName(const QString& name) const;
    // True when the certification has a Trunking row.
    bool IsTrunking() const;
    // A repeater at the place, with the certification's repeater count raised (a Trunking row is
    // added first when there is none). trunkingKey receives "TrunkingID = N" of an added row.
    DiagramStation AddRepeater(double left, double top, QString* trunkingKey);
    // Writes only the given columns of the station (Name, SID, Data). False when refused, the station
    // is gone, or the write failed.
    bool UpdateStation(qint64 stationId, const std::map<QString, Variant>& columns);
    // Makes the station generic (no equipment, the links it transmits deleted) or a data station again
    // (the couplings of the links it receives deleted). False when refused: the station is gone, or
    // has equipment and is to become generic.
    bool SetGeneric(qint64 stationId, bool generic);
    // The two steps of making a generic station a data station again, each written on its own so
    // that the user is told between them: the station's Data first, then the couplings of the
    // links it receives (with their link equipment and modes).
    bool MakeDataStation(qint64 stationId);
    bool DeleteReceivedCouplings(qint64 stationId);
    // Deletes the station with what depends on it (its links among them); a repeater lowers the
    // certification's repeater count, never below 0.
    bool DeleteStation(qint64 stationId);
    // A link from tx to rx, sharing the line of the opposite link when there is one. The new link
    // (linkId 0 when it exists already, refused or failed).
    DiagramLink CreateLink(qint64 txStationId, qint64 rxStationId);
    bool DeleteLink(qint64 linkId);
    // Stores the places of the stations and the knobs of self links.
    struct KnobPlace {
        qint64 linkId;
        double left, top;
    };
    bool SaveLayout(const std::vector<DiagramStation>& stations, const std::vector<KnobPlace>& knobs);

private:
    // Runs the write and the stamp in one transaction; broadcasts after the commit.
    template <typename F>
    bool Write(F&& write);
    bool DeleteReceivedCouplingRows(qint64 stationId);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_conn;
    QString m_certKey;
    qint64 m_certId;
    ActionBroadcaster* m_broadcaster;
    std::optional<QString> m_readTimestamp;
};
