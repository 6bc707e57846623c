#pragma once
// What the report form's Full Record Print and the compliance walk visit alike: the walk over a
// certification that both run with a sink of their own, the title a station's findings are
// filed under, the link and coupling keys of the link-modes rows, the equipment of the stations
// (each piece once, in the list's "TmpEQ DESC" text order) and the title of a frequency's findings.
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "reports/ReportValues.h"

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

class frmPrinter;

namespace reportwalk {

// A key value read from a row as plain decimal text ("" for Null): keys reach queries and
// gathering keys only as numbers.
QString IdText(const Variant& value);

// "Station Name: " and the station's formatted name, " - Generic" after it when its Data is
// False (not when it is Null).
QString StationTitle(frmPrinter& frame, const RecordsetPtr& stations);

// The link-modes query over all requested modes of the certification (its key already checked),
// in the link section's order, with the coupling of each row.
QString LinkSectionQuery(const QString& certificationKey, bool acceptedOnly = false);

// Each link's, each coupling's and each requested mode's findings are filed once, whichever row
// brings them: a link that shares its station names and classes with the one before it is not
// hidden, and a coupling behind two receiving combinations is not filed twice.
class LinkFilings {
public:
    // True the first time a link (or coupling, or mode) is met.
    bool TakeLink(const Variant& linkId) { return Take(m_links, linkId); }
    bool TakeCoupling(const Variant& couplingId) { return Take(m_couplings, couplingId); }
    bool TakeMode(const Variant& reqModeId) { return Take(m_modes, reqModeId); }

private:
    static bool Take(QSet<QString>& taken, const Variant& id);
    QSet<QString> m_links;
    QSet<QString> m_couplings;
    QSet<QString> m_modes;
};

// The equipment of the certification's stations, gathered in the work table TmpEquip (made
// afresh, dropped when the list goes, also when a walk or a page fails).
class EquipmentList {
public:
    explicit EquipmentList(const ConnectionPtr& connection);
    ~EquipmentList();
    EquipmentList(const EquipmentList&) = delete;
    EquipmentList& operator=(const EquipmentList&) = delete;
    // Adds a row for each attachment of a transmitter, receiver or antenna to a station of the
    // certification.
    void AddCertification(const QString& certificationId);
    // Adds one entry ("TxID = 4").
    void Add(const QString& entry);
    struct Entry {
        QChar kind;        // 'T', 'R' or 'A'
        QString table;     // "Transmitter", "Receiver", "Antenna"
        QString idField;   // "TxID", "RxID", "AntID"
        qint64 id = 0;
        // The record's row ("select * from <table> where [<idField>] = <id>").
        QString Query() const;
    };
    // Each piece of equipment once, transmitters before receivers before antennas, and within a
    // kind by the entry text descending (ids compare as text: 9 before 10 before 1). Entries that
    // name no kind or no number are skipped: ids reach queries only as numbers.
    QList<Entry> Entries() const { return Read(m_connection); }
    // The same, read from the TmpEquip the connection holds.
    static QList<Entry> Read(const ConnectionPtr& connection);

private:
    ConnectionPtr m_connection;
    reportvalue::WorkTable m_table;
    RecordsetPtr m_rows;
};

// The receiving end of the certification walk: the report form lays out what is visited and
// files its findings with the page; the compliance walk only files them.
class CertificationSink {
public:
    virtual ~CertificationSink() = default;
    // The certification's own sections, from the running y; returns the y below them.
    virtual qint32 Sections(qint32 y) = 0;
    // The station the frame's StationRows stand on, after its own findings.
    virtual void Station(const QString& /*stationId*/, qint32& /*y*/) {}
    // The equipment list is complete; its pieces come next.
    virtual void BeforeEquipment(qint32& /*y*/) {}
    // A piece of the list, its row open on the record.
    virtual void Equipment(const EquipmentList::Entry& entry, const RecordsetPtr& row, qint32& y) = 0;
};

// The one walk over the certification the frame was set up for (CertificationRow,
// StationRows): its sections, each station with its findings (filed while frame.Compliance is
// set, titled only when it has any), then each transmitter, receiver and antenna of the
// stations once, transmitters first. Returns the y the sink left.
qint32 WalkCertification(frmPrinter& frame, CertificationSink& sink);

// The title a frequency's findings are filed under: a transmitter's fixed frequency under
// "Frequencies", a receiver's under "Fixed Frequency", a tuning range under "Tuned Frequency".
QString FrequencyTitle(bool transmitter, bool fixed);

}  // namespace reportwalk
