#pragma once
// What the link information window reads and writes: the link with its stations and equipment,
// the radio services and station classes of its line, the allocated bands, the coupling and the
// modes of an equipment combination, the re-check against the table of allocation, and Apply.
// Every write is one transaction that ends with the certification's timestamp and status-log row;
// the caller broadcasts after it returns.
#include <optional>
#include "certification/ModeBuilder.h"
#include "dictionary/DictionarySeams.h"

#include <QStringList>
#include <functional>

class clsDD_Dsp;

namespace LinkEditor {

// A value in the display units of a units configuration ("Power", "Frequency"); units gets the
// abbreviation.
using DisplayText = std::function<QString(const Variant& value, const QString& configuration, QString& units)>;

struct Equipment {
    qint64 id = 0;          // StationTransmitterID, StationAntennaID or StationReceiverID
    QString text;           // the nomenclature
    qint32 classLevel = 1;  // classification of the nomenclature, 1 to 4
};

struct Station {
    qint64 id = 0;
    QString name;
    QString sid;
    bool data = false;  // False: a generic station
    bool exists = false;
};

struct LinkData {
    qint64 linkId = 0;
    qint64 lineId = 0;
    qint64 reverseLinkId = 0;
    Station from;
    Station to;
    bool satelliteTx = false;
    bool radarToTarget = false;
    std::vector<Equipment> tx, txAnt, rx, rxAnt;
};

struct RadioServiceRow {
    QString radioService;
    bool valid = false;
};
struct RadioServices {
    std::vector<RadioServiceRow> rows;
    bool modesEditable = false;
    bool stored = false;         // an automatic choice was stored
    QString stationClassCode;    // a stored class of the last listed radio service that had one
};

// A stored mode of the link with its equipment combination.
struct StoredModeRef {
    qint64 couplingId = 0;
    qint64 transmitterId = 0;
    qint64 txAntennaId = 0;
    qint64 receiverId = 0;
    qint64 rxAntennaId = 0;
    QString radioService;
};

struct Combination {
    qint64 tx = 0;
    qint64 txAnt = 0;
    qint64 rx = 0;
    qint64 rxAnt = 0;
};

struct CouplingValues {
    qint64 couplingId = 0;  // 0: none stored
    Variant couplingLoss;
    Variant spectralPowerDensity;
    QString couplingLossClass = QStringLiteral("U");
    QString spectralPowerDensityClass = QStringLiteral("U");
};

struct ApplyRequest {
    LinkData link;
    Combination combination;
    QString radioService;
    CouplingValues coupling;  // its couplingId is not read
    LinkModes::ModeRows selected;
    QString pointToPointFlag;  // "M" or "P" to store, empty to leave
};
struct ApplyResult {
    qint64 couplingId = 0;
    int merged = 0;
    bool classificationChanged = false;
};

// One check of the re-check: the texts listed, and whether there is anything.
struct RecheckFinding {
    QString title;
    QString message;
    bool Empty() const { return message.isEmpty(); }
};

class LinkEditorStore
{
public:
    LinkEditorStore(clsDD_Dsp& dd, ConnectionPtr connection, QString certificationSqlKey, DisplayText displayText);

    // Approved and the user no certifier.
    bool ReadOnly() const;
    // "ToaID = n" of the certification's latest table of allocation, rebuilt from its number; empty
    // when none applies (the dictionary has said so).
    QString ToaSqlKey();
    void SetToaSqlKey(const QString& key) { m_toaKey = key; }

    // The link, its stations and equipment lists. False with the message when a list is missing.
    bool LoadLink(qint64 linkId, LinkData* link, QString* message);

    // The line's radio services that the table permits for the pair; with mayStore the only permitted
    // radio service or station class is stored (one transaction each pass, stamped).
    RadioServices LoadRadioServices(const LinkData& link, bool mayStore);
    std::vector<StoredModeRef> StoredModeRefs(qint64 linkId);
    // The link's station classes of the radio service: their codes, and the text "CODE - Name" lines.
    QStringList StationClasses(const LinkData& link, const QString& radioService, QString* text);
    LinkModes::AllocatedBands Bands(const QStringList& stationClasses, const QString& radioService);

    CouplingValues LoadCoupling(qint64 linkId, qint64 transmitterId, qint64 txAntennaId);
    // Both mode grids of a combination and radio service.
    LinkModes::ModeLayout LoadModes(qint64 couplingId, const Combination& combination, const QString& radioService,
                                    const QString& stationClassCode, const LinkModes::AllocatedBands& bands);
    // The frequency display text of a mode: "low" or "low - high".
    QString FrequencyText(const LinkModes::ModeKey& key);
    QString Abbreviation(const QString& configuration);

    // True when the transmitting station has no point-to-multipoint flag and will need one once
    // this Apply is stored: its modes as they will be, the request's in place of the stored modes
    // of the same combination and radio service, which the Apply replaces.
    bool PointToPointFlagMissing(const ApplyRequest& request);
    // Stores coupling, link equipment and modes (merged first). False after the message on failure;
    // nothing is written then.
    bool Apply(const ApplyRequest& request, ApplyResult* result);

    // The three checks against the table of allocation, each on the data as the one before left it.
    RecheckFinding InvalidRadioServices(const LinkData& link);
    RecheckFinding InvalidStationClasses(const LinkData& link);
    RecheckFinding InvalidSelectedModes(const LinkData& link);
    // Deletes what check 1, 2 or 3 listed, stamped. False after the message on failure.
    bool DeleteInvalid(int check, const LinkData& link);

private:
    QString RadioServicesSql(const LinkData& link) const;
    QString StationClassesSql(const LinkData& link) const;
    QString ModesSql(const LinkData& link) const;
    QString AdjacentBandsStatus(const QString& stationClassCode, double lowEdge, double highEdge, double pieceLow,
                                double pieceHigh, double bandwidth, double lowTuned, double highTuned);
    // Runs the write and the certification's stamp in one transaction: all or nothing. False when
    // the write or the stamp refused (after their own message) or failed (after the message that
    // starts with failure).
    bool WriteStamped(const std::function<bool()>& write, const QString& failure);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_conn;
    QString m_certKey;
    DisplayText m_displayText;
    QString m_toaKey;
    bool m_toaRead = false;
    // The certification's Timestamp when the link was loaded: another program's store since
    // refuses every write of the window.
    std::optional<QString> m_readTimestamp;
};

} // namespace LinkEditor
