/*
 * Adds the rows around a certification's stations and links that a printout also reads, and offers
 * one ready data set holding them. AddPrintDetail works inside one transaction and finds its
 * parents by fixed id bases, so the stations, links and couplings must already be there. Later
 * steps reuse ids from earlier ones: stage locations and findings point at the locations made in
 * the station loop, and the couplings at its antennas. PrintDetailData runs the loading steps in
 * their required order and hands the same object to its callers.
 */
#pragma once
// What the certification part of a large printout reads beyond its stations and links: two
// locations a station, a transmitting antenna a coupling, a sixth requested mode a link (2,400 in
// all), 30 references, 20 attachments, a trunking system with 100 assignments and 1,000 stored
// findings of the compliance checks, spread over the certification, links, locations, stations and
// transmitters. Call after LargeCertification::Add and AddModes.
#include "DemoDataBench.h"
#include "LargeCertification.h"

namespace LargeCertification {

constexpr int kReferences = 30;
constexpr int kAttachments = 20;
constexpr int kAssignments = 100;
// A multiple of five gives each of the five kinds of key the same share, here 200 findings.
constexpr int kFindings = 1000;

// Ids are fixed bases plus an index, so a second run on the same database would insert the same
// ids again.
inline void AddPrintDetail(const ConnectionPtr& c)
{
    c->BeginTrans();
    c->Execute(QStringLiteral("update Certification set System = 'Large Bench Network', Title = 'Bench', "
                              "SysDescript = 'A large network of fixed and mobile links for the benchmarks.' "
                              "where CertificationID = %1").arg(kCert));
    for (int s = 0; s < kStations; ++s) {
        const int station = 50000 + s;
        for (int k = 0; k < 2; ++k) {
            // Even ids are a station's first location, type C, and odd ids its second, type R.
            // Station 50001 gets 200002 and 200003, the latter at latitude 38.01 and longitude
            // -104.99. Code below finds first locations as 200000 plus twice the station index.
            const int loc = 200000 + s * 2 + k;
            c->Execute(QStringLiteral("insert into Location (LocationID, StateCountry, City, LocationType, Latitude, "
                                      "Longitude, Radius) values (%1, 'CO', 'Site %1', '%2', %3, %4, 5)")
                           .arg(loc)
                           .arg(k == 0 ? QStringLiteral("C") : QStringLiteral("R"))
                           .arg(38.0 + s * 0.01)
                           .arg(-105.0 + k * 0.01));
            c->Execute(QStringLiteral("insert into StationLocation (StationLocationID, StationID, LocationID) "
                                      "values (%1, %2, %1)").arg(loc).arg(station));
        }
        c->Execute(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, 1)")
                       .arg(61000 + s)
                       .arg(station));
    }
    // Maps transmitter 60000 + s to antenna 61000 + s, the one just added for the same station.
    // The condition is on the coupling id alone, so it reaches every coupling from 90000 up,
    // whatever its certification.
    c->Execute(QStringLiteral("update Couplings set TxAntennaID = 61000 + (TransmitterID - 60000) where CouplingID >= 90000"));
    // The line is read from the link itself, so a link id that does not exist adds no mode and
    // raises no error. Every fourth link, starting with the first, gets a mode with InBand 0; the
    // justification text is set on the others too.
    for (int l = 0; l < kLinks; ++l)
        c->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID, "
                                  "RadioService, LowFreq, HighFreq, InBand, PrimarySecondary, JustificationForOutOfBand) "
                                  "select %1, %2, 1, 1, 1, LineID, 'Fixed', %3, 0, %4, 'S', 'Trial %5' from Links "
                                  "where LinkID = %6")
                       .arg(300000 + l)
                       .arg(90000 + l)
                       .arg(QString::number(7000000000.0 + 25000.0 * l, 'f', 0))
                       .arg(l % 4 == 0 ? 0 : 1)
                       .arg(l % 3)
                       .arg(80000 + l));
    c->Execute(QStringLiteral("insert into CertificationStage (CertificationStageID, CertificationID, Stage) values (%1, %1, 3)")
                   .arg(kCert));
    // Takes the first location of each of the first 20 stations, 200000 to 200038 in steps of two,
    // so kStations must not fall below 20.
    for (int s = 0; s < 20; ++s)
        c->Execute(QStringLiteral("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) "
                                  "values (%1, %2, %3)").arg(210000 + s).arg(kCert).arg(200000 + s * 2));
    for (int r = 0; r < kReferences; ++r)
        c->Execute(QStringLiteral("insert into CertificationReference (ReferenceID, CertificationID, TypeOfReference, "
                                  "ReferenceIdentifier, ReferenceTitle, ReferenceAuthor) values (%1, %2, 'Document', "
                                  "'REF-%1', 'Test report %1 of the bench network', 'Bench Laboratory')")
                       .arg(5000 + r)
                       .arg(kCert));
    for (int a = 0; a < kAttachments; ++a)
        c->Execute(QStringLiteral("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, "
                                  "FileName, SPSDocketNum) values (%1, %2, 'bench-%1.txt', '26/9999')")
                       .arg(5000 + a)
                       .arg(kCert));
    c->Execute(QStringLiteral("insert into Trunking (TrunkingID, CertificationID, NumRepeaters, Dispatcher, NumUsers) "
                              "values (%1, %1, 4, 1, 250)").arg(kCert));
    // Each assignment is 6250 wide in a 12500 step, so neighbours never overlap: t = 1 covers
    // 406012500 to 406018750. Types alternate, R for even t and U for odd.
    for (int t = 0; t < kAssignments; ++t)
        c->Execute(QStringLiteral("insert into TrunkingAssignments (TrunkingAssignmentID, TrunkingID, AssignmentType, "
                                  "FreqLow, FreqHi) values (%1, %2, '%3', %4, %5)")
                       .arg(6000 + t)
                       .arg(kCert)
                       .arg(t % 2 ? QStringLiteral("U") : QStringLiteral("R"))
                       .arg(406000000 + 12500 * t)
                       .arg(406000000 + 12500 * t + 6250));
    // Findings on the certification, its links, its stations' first locations, its stations and
    // their transmitters.
    for (int f = 0; f < kFindings; ++f) {
        // The remainder by five picks the kind of record and f itself picks which one. f = 7
        // leaves 2 and gives LocationID = 200014, the first location of station 50007. As 400
        // links and 200 stations are multiples of five, the link findings gather on 80 links and
        // the station findings on 40 stations. The key holds no quote or percent sign, so it can
        // go into the quoted SQL and the later arg call leaves it alone.
        const QString key = f % 5 == 0   ? QStringLiteral("CertificationID = %1").arg(kCert)
                            : f % 5 == 1 ? QStringLiteral("LinkID = %1").arg(80000 + f % kLinks)
                            : f % 5 == 2 ? QStringLiteral("LocationID = %1").arg(200000 + (f % kStations) * 2)
                            : f % 5 == 3 ? QStringLiteral("StationID = %1").arg(50000 + f % kStations)
                                         : QStringLiteral("TxID = %1").arg(9000 + f % kEquipment);
        // An aggregate without grouping returns exactly one row, so each pass stores one finding,
        // and all of them carry the same lowest check id.
        c->Execute(QStringLiteral("insert into ComplianceResult (LogicalRecordSqlKey, CplSqlKey, ComplianceCheckID, "
                                  "Severity, Message) select 'CertificationID = %1', '%2', min(ComplianceCheckID), "
                                  "'WARNING', 'Finding %3 of the bench network' from ComplianceCheck")
                       .arg(kCert)
                       .arg(key)
                       .arg(f));
    }
    c->CommitTrans();
}

// The demo data with the large certification, its modes and its print detail, made once per
// benchmark program (the full record, compliance walk and compliance report benchmarks share it).
inline DemoDataBench& PrintDetailData()
{
    // The static initializer runs once, on the first call. The object is never deleted, so the
    // reference stays valid until the program ends, and whatever one benchmark changes in the data
    // is seen by the next.
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        Add(data->connection);
        AddModes(data->connection);
        // Comes after Add and AddModes because it updates their couplings and selects from their
        // links; on missing rows those statements would do nothing.
        AddPrintDetail(data->connection);
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

} // namespace LargeCertification
