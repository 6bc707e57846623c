-- Logical records: the tables of each record's tree, its identifying fields, and the
-- supplementary tables the record comparison shows beside a table.
-- A row whose NextLogicalRecordName differs from its LogicalRecordName is the top table of
-- a child logical record (a shared record that this one uses), reached through its
-- ParentRelation; such rows are not copied by clone and paste.

CREATE TEMP TABLE lr_src (
    Seq INTEGER PRIMARY KEY,
    LogicalRecordName TEXT, TableName TEXT, ParentRelation TEXT, NextLogicalRecordName TEXT,
    Label TEXT, Cloned INTEGER
);

INSERT INTO lr_src (LogicalRecordName, TableName, ParentRelation, NextLogicalRecordName, Label, Cloned) VALUES
('Certification', 'Certification', '', 'Certification', 'Certification', 1),
('Certification', 'CertificationStage', 'Certification-CertificationStage', 'Certification', 'Certification Stage', 1),
('Certification', 'StageLocation', 'CertificationStage-StageLocation', 'Certification', 'Stage Location', 1),
('Certification', 'Location', 'StageLocation-Location', 'Location', 'Location', 0),
('Certification', 'StageStart', 'Certification-StageStart', 'Certification', 'Stage Start', 1),
('Certification', 'StageNumberofUnits', 'Certification-StageNumberofUnits', 'Certification', 'Stage Number of Units', 1),
('Certification', 'Stations', 'Certification-Stations', 'Certification', 'Station', 1),
('Certification', 'StationTransmitter', 'Stations-StationTransmitter', 'Certification', 'Station Transmitter', 1),
('Certification', 'Transmitter', 'StationTransmitter-Transmitter', 'Transmitter', 'Transmitter', 0),
('Certification', 'StationReceiver', 'Stations-StationReceiver', 'Certification', 'Station Receiver', 1),
('Certification', 'Receiver', 'StationReceiver-Receiver', 'Receiver', 'Receiver', 0),
('Certification', 'StationAntenna', 'Stations-StationAntenna', 'Certification', 'Station Antenna', 1),
('Certification', 'Antenna', 'StationAntenna-Antenna', 'Antenna', 'Antenna', 0),
('Certification', 'StationLocation', 'Stations-StationLocation', 'Certification', 'Station Location', 1),
('Certification', 'Location', 'StationLocation-Location', 'Location', 'Location', 0),
('Certification', 'Lines', 'Stations-Lines', 'Certification', 'Line', 1),
('Certification', 'Links', 'Lines-Links', 'Certification', 'Link', 1),
('Certification', 'SelRadioSrvc', 'Lines-SelRadioSrvc', 'Certification', 'Selected Radio Service', 1),
('Certification', 'SelStnClasses', 'Links-SelStnClasses', 'Certification', 'Selected Station Class', 1),
('Certification', 'Couplings', 'Links-Couplings', 'Certification', 'Coupling', 1),
('Certification', 'LinkEquipments', 'Couplings-LinkEquipments', 'Certification', 'Link Equipment', 1),
('Certification', 'RequestedModes', 'LinkEquipments-RequestedModes', 'Certification', 'Selected Mode', 1),
('Certification', 'Trunking', 'Certification-Trunking', 'Certification', 'Trunking Information', 1),
('Certification', 'TrunkingAssignments', 'Trunking-TrunkingAssignments', 'Certification', 'Assignment', 1),
('Certification', 'CertificationAttachment', 'Certification-CertificationAttachment', 'Certification', 'Attachment', 1),
('Certification', 'CertificationReference', 'Certification-CertificationReference', 'Certification', 'Reference', 1),
('Certification', 'CertificationRemark', 'Certification-CertificationRemark', 'Certification', 'Remark', 1),
('Certification', 'PointOfContact', 'Certification-PointOfContact', 'Certification', 'Point of Contact', 1),
('Certification', 'CertificationDCS', 'Certification-CertificationDCS', 'Certification', 'Derivative Classification Source', 1),
('Certification', 'ApprovalComment', 'Certification-ApprovalComment', 'Certification', 'Recommendation of Approval', 1),
('Certification', 'CertificationStatusLog', 'Certification-CertificationStatusLog', 'Certification', 'Status Log', 0),
('Certification', 'LegacyData', 'Certification-LegacyData', 'Certification', 'Legacy Data', 1),
('Certification', 'LegacyEmDes', 'LegacyData-LegacyEmDes', 'Certification', 'Legacy Emission Designator', 1),
('Certification', 'LegacyFreq', 'LegacyData-LegacyFreq', 'Certification', 'Legacy Frequency', 1),
('Transmitter', 'Transmitter', '', 'Transmitter', 'Transmitter', 1),
('Transmitter', 'TxFreq', 'Transmitter-TxFreq', 'Transmitter', 'Frequency', 1),
('Transmitter', 'TxEmDes', 'TxFreq-TxEmDes', 'Transmitter', 'Emission Designator', 1),
('Transmitter', 'TxModulations', 'TxEmDes-TxModulations', 'Transmitter', 'Modulation', 1),
('Transmitter', 'TxFundamentalCurve', 'TxModulations-TxFundamentalCurve', 'Transmitter', 'Fundamental Emission Curve', 1),
('Transmitter', 'TxFundamentalCurvePt', 'TxFundamentalCurve-TxFundamentalCurvePt', 'Transmitter', 'Fundamental Emission Curve Point', 1),
('Transmitter', 'TxPower', 'Transmitter-TxPower', 'Transmitter', 'Power', 1),
('Transmitter', 'TxHarmonicCurve', 'Transmitter-TxHarmonicCurve', 'Transmitter', 'Harmonic', 1),
('Transmitter', 'TxHarmonicCurvePt', 'TxHarmonicCurve-TxHarmonicCurvePt', 'Transmitter', 'Harmonic Curve Point', 1),
('Transmitter', 'TxSpuriousEmCurve', 'Transmitter-TxSpuriousEmCurve', 'Transmitter', 'Spurious Emission', 1),
('Transmitter', 'TxSpuriousEmCurvePt', 'TxSpuriousEmCurve-TxSpuriousEmCurvePt', 'Transmitter', 'Spurious Emission Curve Point', 1),
('Transmitter', 'TxInstallation', 'Transmitter-TxInstallation', 'Transmitter', 'Installation', 1),
('Transmitter', 'TxOtherNomenclature', 'Transmitter-TxOtherNomenclature', 'Transmitter', 'Other Nomenclature', 1),
('Transmitter', 'TxRemark', 'Transmitter-TxRemark', 'Transmitter', 'Remark', 1),
('Receiver', 'Receiver', '', 'Receiver', 'Receiver', 1),
('Receiver', 'RxFreq', 'Receiver-RxFreq', 'Receiver', 'Frequency', 1),
('Receiver', 'Sensitivity', 'RxFreq-Sensitivity', 'Receiver', 'Emission - Stage Sensitivity', 1),
('Receiver', 'IfSelectCurve', 'Sensitivity-IfSelectCurve', 'Receiver', 'IF Selectivity', 1),
('Receiver', 'IFSelectCurvePt', 'IfSelectCurve-IFSelectCurvePt', 'Receiver', 'IF Selectivity Curve Point', 1),
('Receiver', 'RfSelectCurve', 'RxFreq-RfSelectCurve', 'Receiver', 'RF Selectivity', 1),
('Receiver', 'RFSelectCurvePt', 'RfSelectCurve-RFSelectCurvePt', 'Receiver', 'RF Selectivity Curve Point', 1),
('Receiver', 'RxInstallation', 'Receiver-RxInstallation', 'Receiver', 'Installation', 1),
('Receiver', 'RxOtherNomenclature', 'Receiver-RxOtherNomenclature', 'Receiver', 'Other Nomenclature', 1),
('Receiver', 'RxRemark', 'Receiver-RxRemark', 'Receiver', 'Remark', 1),
('Antenna', 'Antenna', '', 'Antenna', 'Antenna', 1),
('Antenna', 'AntOtherNomenclature', 'Antenna-AntOtherNomenclature', 'Antenna', 'Other Nomenclature', 1),
('Antenna', 'AntRemark', 'Antenna-AntRemark', 'Antenna', 'Remark', 1),
('Location', 'Location', '', 'Location', 'Location', 1),
('Recommendation', 'Recommendation', '', 'Recommendation', 'Recommendation', 1),
('Policy', 'Policy', '', 'Policy', 'Policy', 1),
('AntennaType', 'AntennaType', '', 'AntennaType', 'Antenna Type', 1),
('AntennaScanType', 'AntennaScanType', '', 'AntennaScanType', 'Antenna Scan Type', 1),
('ComplianceCheck', 'ComplianceCheck', '', 'ComplianceCheck', 'Compliance Check', 1),
('ComplianceCheck', 'ComplianceCheckStdCurve', 'ComplianceCheck-ComplianceCheckStdCurve', 'ComplianceCheck', 'Standard Curve Used', 1),
('ComplianceCheck', 'StdCurve', 'ComplianceCheckStdCurve-StdCurve', 'StdCurve', 'Standard Curve', 0),
('ComplianceMandatoryCategory', 'ComplianceMandatoryCategory', '', 'ComplianceMandatoryCategory', 'Mandatory Compliance Categories', 1),
('StdCurve', 'StdCurve', '', 'StdCurve', 'Standard Curve', 1),
('StdCurve', 'StdCurveSegment', 'StdCurve-StdCurveSegment', 'StdCurve', 'Standard Curve Segment', 1),
('StdCurve', 'StdCurveCriteria', 'StdCurve-StdCurveCriteria', 'StdCurve', 'Standard Curve Criteria', 1),
('TableOfAllocation', 'TableOfAllocation', '', 'TableOfAllocation', 'Table of Allocation', 1),
('TableOfAllocation', 'AllocationFrequency', 'TableOfAllocation-AllocationFrequency', 'TableOfAllocation', 'Allocation Frequency', 1),
('TableOfAllocation', 'AllocationRadioService', 'AllocationFrequency-AllocationRadioService', 'TableOfAllocation', 'Allocated Radio Service', 1),
('TableOfAllocation', 'AllocationStationClass', 'AllocationFrequency-AllocationStationClass', 'TableOfAllocation', 'Allocated Station Class', 1),
('TableOfAllocation', 'RadioService', 'TableOfAllocation-RadioService', 'TableOfAllocation', 'Radio Service', 1),
('TableOfAllocation', 'StationClass', 'TableOfAllocation-StationClass', 'TableOfAllocation', 'Station Class', 1),
('TableOfAllocation', 'StationPalette', 'TableOfAllocation-StationPalette', 'TableOfAllocation', 'Station Palette Type', 1),
('TableOfAllocation', 'StationType', 'TableOfAllocation-StationType', 'TableOfAllocation', 'Diagram Station Type', 1),
('TableOfAllocation', 'StationTypeLink', 'TableOfAllocation-StationTypeLink', 'TableOfAllocation', 'Station Type Link', 1),
('TableOfAllocation', 'RSStnClass', 'TableOfAllocation-RSStnClass', 'TableOfAllocation', 'Station Class by Station Types', 1),
('TestCase', 'TestCase', '', 'TestCase', 'Test Case', 1),
('TestCase', 'TestCaseCertification', 'TestCase-TestCaseCertification', 'TestCase', 'Test Certification', 1),
('TestCase', 'Certification', 'TestCaseCertification-Certification', 'Certification', 'Certification', 0),
('TestCase', 'TestCaseResult', 'TestCase-TestCaseResult', 'TestCase', 'Test Case Result', 1);

-- Table labels are shared by every logical record that shows the table.
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'tbl' || TableName, Label FROM lr_src ORDER BY Seq;

INSERT INTO DD_Dsp_LogicalRecord_Tables (LogicalRecordName, TableName, ParentRelation, NextLogicalRecordName, LabelRef, Cloned)
SELECT LogicalRecordName, TableName, ParentRelation, NextLogicalRecordName, 'tbl' || TableName, Cloned
FROM lr_src ORDER BY Seq;

-- Identifying fields of each record's top table, in SqlId order; versioned records end
-- with their version fields (a location is known by place, approval and time alone).
INSERT INTO DD_Dsp_LogicalRecord_Id_Fields (LogicalRecordName, Ord, LogicalRecordIdField) VALUES
('Certification', 1, 'Agency'), ('Certification', 2, 'System'), ('Certification', 3, 'Stage'),
('Certification', 4, 'Approved'), ('Certification', 5, 'Timestamp'), ('Certification', 6, 'CoordinationID'),
('Transmitter', 1, 'TxNomenclature'), ('Transmitter', 2, 'Approved'), ('Transmitter', 3, 'Timestamp'), ('Transmitter', 4, 'CoordinationID'),
('Receiver', 1, 'RxNomenclature'), ('Receiver', 2, 'Approved'), ('Receiver', 3, 'Timestamp'), ('Receiver', 4, 'CoordinationID'),
('Antenna', 1, 'AntNomenclature'), ('Antenna', 2, 'Approved'), ('Antenna', 3, 'Timestamp'), ('Antenna', 4, 'CoordinationID'),
('Location', 1, 'StateCountry'), ('Location', 2, 'City'), ('Location', 3, 'Approved'), ('Location', 4, 'Timestamp'),
('Recommendation', 1, 'Name'), ('Recommendation', 2, 'Approved'), ('Recommendation', 3, 'Timestamp'), ('Recommendation', 4, 'CoordinationID'),
('Policy', 1, 'Policy'), ('AntennaType', 1, 'AntennaTypeCode'), ('AntennaScanType', 1, 'AntennaScanType'),
('ComplianceCheck', 1, 'Name'), ('ComplianceCheck', 2, 'Approved'), ('ComplianceCheck', 3, 'Timestamp'), ('ComplianceCheck', 4, 'CoordinationID'),
('ComplianceMandatoryCategory', 1, 'LogicalRecordName'),
('StdCurve', 1, 'Name'), ('StdCurve', 2, 'Approved'), ('StdCurve', 3, 'Timestamp'), ('StdCurve', 4, 'CoordinationID'),
('TableOfAllocation', 1, 'ToaName'), ('TableOfAllocation', 2, 'Approved'), ('TableOfAllocation', 3, 'Timestamp'), ('TableOfAllocation', 4, 'CoordinationID'),
('TestCase', 1, 'TestGroup'), ('TestCase', 2, 'Thread'), ('TestCase', 3, 'CaseNum'), ('TestCase', 4, 'Baseline'),
('TestCase', 5, 'Approved'), ('TestCase', 6, 'Timestamp'), ('TestCase', 7, 'CoordinationID');

-- Shared records named beside the rows that use them when two records are compared.
INSERT INTO DD_Dsp_LogicalRecord_Supp_Relation (LogicalRecordName, Tablename, SuppTableName, JoinName, Fields) VALUES
('Certification', 'StationTransmitter', 'Transmitter', 'StationTransmitter-Transmitter', 'TxNomenclature|Approved|Timestamp'),
('Certification', 'StationReceiver', 'Receiver', 'StationReceiver-Receiver', 'RxNomenclature|Approved|Timestamp'),
('Certification', 'StationAntenna', 'Antenna', 'StationAntenna-Antenna', 'AntNomenclature|Approved|Timestamp'),
('Certification', 'StageLocation', 'Location', 'StageLocation-Location', 'StateCountry|City|Approved|Timestamp'),
('Certification', 'StationLocation', 'Location', 'StationLocation-Location', 'StateCountry|City|Approved|Timestamp'),
('ComplianceCheck', 'ComplianceCheckStdCurve', 'StdCurve', 'ComplianceCheckStdCurve-StdCurve', 'Name|Approved|Timestamp'),
('TestCase', 'TestCaseCertification', 'Certification', 'TestCaseCertification-Certification', 'Agency|System|Stage|Approved|Timestamp');
