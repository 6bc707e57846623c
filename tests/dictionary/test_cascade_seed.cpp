// A small data set for the roll-up, version and cascade tests: two certifications sharing a
// transmitter, one test case, equipment, locations, stations with lines, links, couplings and
// link equipment, and a few classified fields.
#include "test_cascade_seed.h"

#include "platform/db/Connection.h"

// The tests address rows by these fixed ids. Stations 100 and 101 belong to certification 1, and
// 200 and 201 to certification 2. Stations 100 and 200 both use transmitter 10, which makes it
// shared. Location 30 is reached twice from certification 1, by stage 300 and by station 100. The
// coupling and its link equipment exist for certification 2 alone, so deleting certification 1
// must leave both.
void SeedCertifications(const ConnectionPtr& data)
{
    // The statements go to the database in one call and as they stand, in its own SQL, with parent
    // rows placed before those that refer to them. ReceiverID and RxAntennaID of equipment 710 are
    // 0, meaning none, and the clean-up tests depend on that. The keys are written out, so the
    // function is meant for a database that does not hold these rows yet.
    data->ExecuteNative(QStringLiteral(R"(
INSERT INTO Certification (CertificationID, Agency, System, Title, Stage, Approved, Timestamp, CoordinationID,
                           AppSecurity, SpHandCode)
VALUES (1, 'AF', 'Alpha', 'First system', 1, 'Unapproved', '2020-01-01 00:00:00', 'X', 'U', 'A'),
       (2, 'AF', 'Bravo', 'Second system', 1, 'Unapproved', '2020-01-01 00:00:00', 'X', 'U', 'A');
INSERT INTO TestCase (TestCaseID, TestGroup, Approved, Timestamp, CoordinationID)
VALUES (50, 'G', 'Unapproved', '2020-01-01 00:00:00', 'X');
INSERT INTO TestCaseCertification (TestCaseID, CertificationID) VALUES (50, 1);
INSERT INTO Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID)
VALUES (10, 'TX-10', 'Unapproved', '2020-01-01 00:00:00', 'X'),
       (11, 'TX-11', 'Unapproved', '2020-01-01 00:00:00', 'X');
INSERT INTO Antenna (AntID, AntNomenclature, Approved, Timestamp, CoordinationID)
VALUES (20, 'ANT-20', 'Unapproved', '2020-01-01 00:00:00', 'X'),
       (21, 'ANT-21', 'Unapproved', '2020-01-01 00:00:00', 'X');
INSERT INTO Location (LocationID, StateCountry, City, Approved, Timestamp, LayerName)
VALUES (30, 'VA', 'Norfolk', 'Unapproved', '2020-01-01 00:00:00', 'Bases.shp');
INSERT INTO CertificationStage (CertificationStageID, CertificationID, Stage) VALUES (300, 1, 1);
INSERT INTO StageLocation (StageLocationID, CertificationStageID, LocationID) VALUES (3000, 300, 30);
INSERT INTO Stations (StationID, CertificationID, Name) VALUES (100, 1, 'A'), (101, 1, 'B'), (200, 2, 'C'),
       (201, 2, 'D');
INSERT INTO StationTransmitter (StationTransmitterID, StationID, TxID) VALUES (1000, 100, 10), (1001, 101, 11),
       (2000, 200, 10);
INSERT INTO StationAntenna (StationAntennaID, StationID, AntID) VALUES (1100, 100, 20), (2100, 200, 21);
INSERT INTO StationLocation (StationLocationID, StationID, LocationID) VALUES (1200, 100, 30);
INSERT INTO Lines (LineID, Station1ID, Station2ID) VALUES (400, 100, 101), (410, 200, 201);
INSERT INTO Links (LinkID, LineID, TxStationID, RxStationID) VALUES (500, 400, 100, 101), (501, 400, 101, 100),
       (510, 410, 200, 201);
INSERT INTO Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) VALUES (610, 510, 2000, 2100);
INSERT INTO LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) VALUES (710, 610, 0, 0);
INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class)
VALUES ('Certification', 'CertificationID = 1', 'Title', 'CertificationID = 1', 2),
       ('Stations', 'StationID = 100', 'Name', 'CertificationID = 1', 2),
       ('Antenna', 'AntID = 20', 'AntNomenclature', 'AntID = 20', 3);
)"));
}
