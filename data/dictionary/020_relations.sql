-- Relations between the data tables. Table1 is the parent (or referenced) table, Table2
-- the child (or referring) table; each relation joins Field1 of Table1 to Field2 of Table2.
-- "One-to-many" relations make Field2 a foreign key of Table2; "Many-to-one" relations
-- lead from a row to a shared record it uses (equipment, locations, curves, lookups) and
-- are followed for joins and logical-record trees only.
-- Flags: CascadeDelete (children go with the parent), BlankOnDelete (children stay, their
-- link columns become Null; with CascadeDelete too, the relation cascades and its link is
-- optional in exchange files), ParentDelete (a parent goes with its last child), XmlIdRef
-- (written as a reference attribute in exchange files instead of by nesting).

CREATE TEMP TABLE rel_src (
    Seq INTEGER PRIMARY KEY,
    JoinName TEXT, Table1 TEXT, Table2 TEXT, JoinType TEXT,
    CascadeDelete INTEGER, BlankOnDelete INTEGER, ParentDelete INTEGER, XmlIdRef INTEGER,
    F1a TEXT, F2a TEXT, F1b TEXT, F2b TEXT
);

INSERT INTO rel_src (JoinName, Table1, Table2, JoinType, CascadeDelete, BlankOnDelete, ParentDelete, XmlIdRef, F1a, F2a, F1b, F2b) VALUES
-- Certification: stages and their locations
('Certification-CertificationStage', 'Certification', 'CertificationStage', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('CertificationStage-StageLocation', 'CertificationStage', 'StageLocation', 'One-to-many', 1, 0, 0, 0, 'CertificationStageID', 'CertificationStageID', NULL, NULL),
('StageLocation-Location', 'StageLocation', 'Location', 'Many-to-one', 0, 0, 0, 0, 'LocationID', 'LocationID', NULL, NULL),
('Location-StageLocation', 'Location', 'StageLocation', 'One-to-many', 1, 0, 0, 1, 'LocationID', 'LocationID', NULL, NULL),
('Certification-StageStart', 'Certification', 'StageStart', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-StageNumberofUnits', 'Certification', 'StageNumberofUnits', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
-- Certification: stations and the equipment and locations placed at them
('Certification-Stations', 'Certification', 'Stations', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Stations-StationTransmitter', 'Stations', 'StationTransmitter', 'One-to-many', 1, 0, 0, 0, 'StationID', 'StationID', NULL, NULL),
('StationTransmitter-Transmitter', 'StationTransmitter', 'Transmitter', 'Many-to-one', 0, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
('Transmitter-StationTransmitter', 'Transmitter', 'StationTransmitter', 'One-to-many', 1, 0, 0, 1, 'TxID', 'TxID', NULL, NULL),
('Stations-StationReceiver', 'Stations', 'StationReceiver', 'One-to-many', 1, 0, 0, 0, 'StationID', 'StationID', NULL, NULL),
('StationReceiver-Receiver', 'StationReceiver', 'Receiver', 'Many-to-one', 0, 0, 0, 0, 'RxID', 'RxID', NULL, NULL),
('Receiver-StationReceiver', 'Receiver', 'StationReceiver', 'One-to-many', 1, 0, 0, 1, 'RxID', 'RxID', NULL, NULL),
('Stations-StationAntenna', 'Stations', 'StationAntenna', 'One-to-many', 1, 0, 0, 0, 'StationID', 'StationID', NULL, NULL),
('StationAntenna-Antenna', 'StationAntenna', 'Antenna', 'Many-to-one', 0, 0, 0, 0, 'AntID', 'AntID', NULL, NULL),
('Antenna-StationAntenna', 'Antenna', 'StationAntenna', 'One-to-many', 1, 0, 0, 1, 'AntID', 'AntID', NULL, NULL),
('Stations-StationLocation', 'Stations', 'StationLocation', 'One-to-many', 1, 0, 0, 0, 'StationID', 'StationID', NULL, NULL),
('StationLocation-Location', 'StationLocation', 'Location', 'Many-to-one', 0, 0, 0, 0, 'LocationID', 'LocationID', NULL, NULL),
('Location-StationLocation', 'Location', 'StationLocation', 'One-to-many', 1, 0, 0, 1, 'LocationID', 'LocationID', NULL, NULL),
-- Certification: lines between stations, links, couplings, link equipments, requested modes
('Stations-Lines', 'Stations', 'Lines', 'One-to-many', 1, 0, 0, 0, 'StationID', 'Station1ID', NULL, NULL),
('Stations-Lines2', 'Stations', 'Lines', 'One-to-many', 1, 0, 0, 1, 'StationID', 'Station2ID', NULL, NULL),
('Lines-Links', 'Lines', 'Links', 'One-to-many', 1, 0, 1, 0, 'LineID', 'LineID', NULL, NULL),
('Stations-LinksTx', 'Stations', 'Links', 'One-to-many', 1, 0, 0, 1, 'StationID', 'TxStationID', NULL, NULL),
('Stations-LinksRx', 'Stations', 'Links', 'One-to-many', 1, 0, 0, 1, 'StationID', 'RxStationID', NULL, NULL),
('Lines-SelRadioSrvc', 'Lines', 'SelRadioSrvc', 'One-to-many', 1, 0, 0, 0, 'LineID', 'LineID', NULL, NULL),
('Links-SelStnClasses', 'Links', 'SelStnClasses', 'One-to-many', 1, 0, 0, 0, 'LinkID', 'LinkID', NULL, NULL),
('SelRadioSrvc-SelStnClasses', 'SelRadioSrvc', 'SelStnClasses', 'One-to-many', 1, 0, 0, 0, 'LineID', 'LineID', 'RadioService', 'RadioService'),
('Links-Couplings', 'Links', 'Couplings', 'One-to-many', 1, 0, 0, 0, 'LinkID', 'LinkID', NULL, NULL),
('StationTransmitter-Couplings', 'StationTransmitter', 'Couplings', 'One-to-many', 1, 0, 0, 1, 'StationTransmitterID', 'TransmitterID', NULL, NULL),
('StationAntenna-Couplings', 'StationAntenna', 'Couplings', 'One-to-many', 1, 0, 0, 1, 'StationAntennaID', 'TxAntennaID', NULL, NULL),
('Couplings-LinkEquipments', 'Couplings', 'LinkEquipments', 'One-to-many', 1, 0, 0, 0, 'CouplingID', 'CouplingID', NULL, NULL),
('StationReceiver-LinkEquipments', 'StationReceiver', 'LinkEquipments', 'One-to-many', 1, 1, 0, 1, 'StationReceiverID', 'ReceiverID', NULL, NULL),
('StationAntenna-LinkEquipments', 'StationAntenna', 'LinkEquipments', 'One-to-many', 1, 1, 0, 1, 'StationAntennaID', 'RxAntennaID', NULL, NULL),
('LinkEquipments-RequestedModes', 'LinkEquipments', 'RequestedModes', 'One-to-many', 1, 0, 0, 0, 'LinkEqID', 'LinkEqID', NULL, NULL),
('TxFreq-RequestedModes', 'TxFreq', 'RequestedModes', 'One-to-many', 1, 0, 0, 1, 'TxFreqID', 'TxFreqID', NULL, NULL),
('TxEmDes-RequestedModes', 'TxEmDes', 'RequestedModes', 'One-to-many', 1, 0, 0, 1, 'TxEmDesID', 'TxEmDesID', NULL, NULL),
('TxPower-RequestedModes', 'TxPower', 'RequestedModes', 'One-to-many', 1, 0, 0, 1, 'PowerID', 'PowerID', NULL, NULL),
-- Certification: trunking, attachments, references, remarks and the rest
('Certification-Trunking', 'Certification', 'Trunking', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Trunking-TrunkingAssignments', 'Trunking', 'TrunkingAssignments', 'One-to-many', 1, 0, 0, 0, 'TrunkingID', 'TrunkingID', NULL, NULL),
('Certification-CertificationAttachment', 'Certification', 'CertificationAttachment', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-CertificationReference', 'Certification', 'CertificationReference', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-CertificationRemark', 'Certification', 'CertificationRemark', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-PointOfContact', 'Certification', 'PointOfContact', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-CertificationDCS', 'Certification', 'CertificationDCS', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-ApprovalComment', 'Certification', 'ApprovalComment', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-CertificationStatusLog', 'Certification', 'CertificationStatusLog', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-LegacyData', 'Certification', 'LegacyData', 'One-to-many', 1, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('LegacyData-LegacyEmDes', 'LegacyData', 'LegacyEmDes', 'One-to-many', 1, 0, 0, 0, 'LegacyDataID', 'LegacyDataID', NULL, NULL),
('LegacyData-LegacyFreq', 'LegacyData', 'LegacyFreq', 'One-to-many', 1, 0, 0, 0, 'LegacyDataID', 'LegacyDataID', NULL, NULL),
-- Certification: lookups
('Certification-Agency', 'Certification', 'Agency', 'Many-to-one', 0, 0, 0, 0, 'Agency', 'Agency', NULL, NULL),
('Certification-SpHand', 'Certification', 'SpHand', 'Many-to-one', 0, 0, 0, 0, 'SpHandCode', 'SpHandCode', NULL, NULL),
('Certification-rptClassificationReference', 'Certification', 'rptClassificationReference', 'Many-to-one', 0, 0, 0, 0, 'AppSecurity', 'AppSecurity', NULL, NULL),
-- Transmitter
('Transmitter-TxFreq', 'Transmitter', 'TxFreq', 'One-to-many', 1, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
('TxFreq-TxEmDes', 'TxFreq', 'TxEmDes', 'One-to-many', 1, 0, 0, 0, 'TxFreqID', 'TxFreqID', NULL, NULL),
('TxEmDes-TxModulations', 'TxEmDes', 'TxModulations', 'One-to-many', 1, 0, 0, 0, 'TxEmDesID', 'TxEmDesID', NULL, NULL),
('TxModulations-TxFundamentalCurve', 'TxModulations', 'TxFundamentalCurve', 'One-to-many', 1, 0, 0, 0, 'ModID', 'ModID', NULL, NULL),
('TxFundamentalCurve-TxFundamentalCurvePt', 'TxFundamentalCurve', 'TxFundamentalCurvePt', 'One-to-many', 1, 0, 0, 0, 'TxFundamentalCurveID', 'TxFundamentalCurveID', NULL, NULL),
('Transmitter-TxPower', 'Transmitter', 'TxPower', 'One-to-many', 1, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
('Transmitter-TxHarmonicCurve', 'Transmitter', 'TxHarmonicCurve', 'One-to-many', 1, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
('TxHarmonicCurve-TxHarmonicCurvePt', 'TxHarmonicCurve', 'TxHarmonicCurvePt', 'One-to-many', 1, 0, 0, 0, 'TxHarmonicCurveID', 'TxHarmonicCurveID', NULL, NULL),
('Transmitter-TxSpuriousEmCurve', 'Transmitter', 'TxSpuriousEmCurve', 'One-to-many', 1, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
('TxSpuriousEmCurve-TxSpuriousEmCurvePt', 'TxSpuriousEmCurve', 'TxSpuriousEmCurvePt', 'One-to-many', 1, 0, 0, 0, 'TxSpuriousEmCurveID', 'TxSpuriousEmCurveID', NULL, NULL),
('Transmitter-TxInstallation', 'Transmitter', 'TxInstallation', 'One-to-many', 1, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
('Transmitter-TxOtherNomenclature', 'Transmitter', 'TxOtherNomenclature', 'One-to-many', 1, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
('Transmitter-TxRemark', 'Transmitter', 'TxRemark', 'One-to-many', 1, 0, 0, 0, 'TxID', 'TxID', NULL, NULL),
-- Receiver
('Receiver-RxFreq', 'Receiver', 'RxFreq', 'One-to-many', 1, 0, 0, 0, 'RxID', 'RxID', NULL, NULL),
('RxFreq-Sensitivity', 'RxFreq', 'Sensitivity', 'One-to-many', 1, 0, 0, 0, 'RxFreqID', 'RxFreqID', NULL, NULL),
('Sensitivity-IfSelectCurve', 'Sensitivity', 'IfSelectCurve', 'One-to-many', 1, 0, 0, 0, 'SensID', 'SensID', NULL, NULL),
('IfSelectCurve-IFSelectCurvePt', 'IfSelectCurve', 'IFSelectCurvePt', 'One-to-many', 1, 0, 0, 0, 'IFSelectCurveID', 'IFSelectCurveID', NULL, NULL),
('RxFreq-RfSelectCurve', 'RxFreq', 'RfSelectCurve', 'One-to-many', 1, 0, 0, 0, 'RxFreqID', 'RxFreqID', NULL, NULL),
('RfSelectCurve-RFSelectCurvePt', 'RfSelectCurve', 'RFSelectCurvePt', 'One-to-many', 1, 0, 0, 0, 'RFSelectCurveID', 'RFSelectCurveID', NULL, NULL),
('Receiver-RxInstallation', 'Receiver', 'RxInstallation', 'One-to-many', 1, 0, 0, 0, 'RxID', 'RxID', NULL, NULL),
('Receiver-RxOtherNomenclature', 'Receiver', 'RxOtherNomenclature', 'One-to-many', 1, 0, 0, 0, 'RxID', 'RxID', NULL, NULL),
('Receiver-RxRemark', 'Receiver', 'RxRemark', 'One-to-many', 1, 0, 0, 0, 'RxID', 'RxID', NULL, NULL),
-- Antenna
('Antenna-AntOtherNomenclature', 'Antenna', 'AntOtherNomenclature', 'One-to-many', 1, 0, 0, 0, 'AntID', 'AntID', NULL, NULL),
('Antenna-AntRemark', 'Antenna', 'AntRemark', 'One-to-many', 1, 0, 0, 0, 'AntID', 'AntID', NULL, NULL),
('Antenna-AntennaType', 'Antenna', 'AntennaType', 'Many-to-one', 0, 0, 0, 0, 'AntennaTypeCode', 'AntennaTypeCode', NULL, NULL),
-- Compliance checks and standard curves
('ComplianceCheck-ComplianceCheckStdCurve', 'ComplianceCheck', 'ComplianceCheckStdCurve', 'One-to-many', 1, 0, 0, 0, 'ComplianceCheckID', 'ComplianceCheckID', NULL, NULL),
('ComplianceCheckStdCurve-StdCurve', 'ComplianceCheckStdCurve', 'StdCurve', 'Many-to-one', 0, 0, 0, 0, 'StdCurveID', 'StdCurveID', NULL, NULL),
('StdCurve-ComplianceCheckStdCurve', 'StdCurve', 'ComplianceCheckStdCurve', 'One-to-many', 1, 0, 0, 1, 'StdCurveID', 'StdCurveID', NULL, NULL),
('ComplianceCheck-ComplianceResult', 'ComplianceCheck', 'ComplianceResult', 'One-to-many', 1, 0, 0, 1, 'ComplianceCheckID', 'ComplianceCheckID', NULL, NULL),
('StdCurve-StdCurveSegment', 'StdCurve', 'StdCurveSegment', 'One-to-many', 1, 0, 0, 0, 'StdCurveID', 'StdCurveID', NULL, NULL),
('StdCurve-StdCurveCriteria', 'StdCurve', 'StdCurveCriteria', 'One-to-many', 1, 0, 0, 0, 'StdCurveID', 'StdCurveID', NULL, NULL),
-- Test cases: a certification that goes leaves its test case without one
('TestCase-TestCaseCertification', 'TestCase', 'TestCaseCertification', 'One-to-many', 1, 0, 0, 0, 'TestCaseID', 'TestCaseID', NULL, NULL),
('TestCaseCertification-Certification', 'TestCaseCertification', 'Certification', 'Many-to-one', 0, 0, 0, 0, 'CertificationID', 'CertificationID', NULL, NULL),
('Certification-TestCaseCertification', 'Certification', 'TestCaseCertification', 'One-to-many', 0, 1, 0, 1, 'CertificationID', 'CertificationID', NULL, NULL),
('TestCase-TestCaseResult', 'TestCase', 'TestCaseResult', 'One-to-many', 1, 0, 0, 0, 'TestCaseID', 'TestCaseID', NULL, NULL),
-- Tables of allocation
('TableOfAllocation-AllocationFrequency', 'TableOfAllocation', 'AllocationFrequency', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', NULL, NULL),
('AllocationFrequency-AllocationRadioService', 'AllocationFrequency', 'AllocationRadioService', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', 'AllocationSeq', 'AllocationSeq'),
('AllocationFrequency-AllocationStationClass', 'AllocationFrequency', 'AllocationStationClass', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', 'AllocationSeq', 'AllocationSeq'),
('TableOfAllocation-RadioService', 'TableOfAllocation', 'RadioService', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', NULL, NULL),
('TableOfAllocation-StationClass', 'TableOfAllocation', 'StationClass', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', NULL, NULL),
('TableOfAllocation-StationPalette', 'TableOfAllocation', 'StationPalette', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', NULL, NULL),
('TableOfAllocation-StationType', 'TableOfAllocation', 'StationType', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', NULL, NULL),
('TableOfAllocation-StationTypeLink', 'TableOfAllocation', 'StationTypeLink', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', NULL, NULL),
('TableOfAllocation-RSStnClass', 'TableOfAllocation', 'RSStnClass', 'One-to-many', 1, 0, 0, 0, 'ToaID', 'ToaID', NULL, NULL),
('StationClass-RSStnClass', 'StationClass', 'RSStnClass', 'Many-to-one', 0, 0, 0, 0, 'ToaID', 'ToaID', 'StationClassCode', 'StationClassCode'),
('StationType-RSStnClass', 'StationType', 'RSStnClass', 'Many-to-one', 0, 0, 0, 0, 'ToaID', 'ToaID', 'StationType', 'StnType1'),
('StationType-RSStnClass2', 'StationType', 'RSStnClass', 'Many-to-one', 0, 0, 0, 0, 'ToaID', 'ToaID', 'StationType', 'StnType2');

INSERT INTO DD_Dsp_Relation (JoinName, Table1, Table2, JoinType, CascadeDelete, BlankOnDelete, ParentDelete, XmlIdRef)
SELECT JoinName, Table1, Table2, JoinType, CascadeDelete, BlankOnDelete, ParentDelete, XmlIdRef
FROM rel_src ORDER BY Seq;

INSERT INTO DD_Dsp_Relation_Fields (JoinName, Field1, Field2)
SELECT JoinName, F1, F2 FROM (
    SELECT Seq, 1 AS Part, JoinName, F1a AS F1, F2a AS F2 FROM rel_src
    UNION ALL
    SELECT Seq, 2, JoinName, F1b, F2b FROM rel_src WHERE F1b IS NOT NULL
) ORDER BY Seq, Part;
