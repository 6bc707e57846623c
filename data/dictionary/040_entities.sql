-- Entities: the kinds of node of the record tree and the row kinds of the editors.
-- A child entity on its parent's own table is a section of the parent's record (one node
-- standing for the record); on another table it shows one node per related row, reached
-- through the relation between the two tables or through a join table. Entities with the
-- DisplayedConstraint "False" never appear in the tree: they describe the rows of grid
-- editors and of records the program reaches by other ways.

CREATE TEMP TABLE ent_src (
    Seq INTEGER PRIMARY KEY,
    Entity TEXT, TableName TEXT, ParentEntity TEXT, MinOccurs INTEGER, MaxOccurs INTEGER,
    DisplayOrder INTEGER, Label TEXT, NameFunc TEXT, NameField TEXT, TreeViewEditor TEXT,
    EditorExtra TEXT, JoinTable TEXT, TableFilterField TEXT, TableFilterValue TEXT,
    DisplayedConstraint TEXT, MenuName TEXT, WriteAccess TEXT, SortFields TEXT
);

INSERT INTO ent_src (Entity, TableName, ParentEntity, MinOccurs, MaxOccurs, DisplayOrder, Label, NameFunc, NameField,
                     TreeViewEditor, EditorExtra, JoinTable, TableFilterField, TableFilterValue, DisplayedConstraint,
                     MenuName, WriteAccess, SortFields) VALUES
-- Certification
-- A certification is a root of its own, and the one record a test case checks.
('Certification', 'Certification', 'TestCase', 0, 1, 100, 'Certification', 'LogicalRecordID', '', '', '', 'TestCaseCertification', '', '', '', 'Certification', '', 'Agency|System|Stage'),
('General Information', 'Certification', 'Certification', 1, 1, 110, 'General Information', 'Entity', '', 'RecordEditor', '', '', '', '', '', '', '', ''),
('Spectrum Support', 'Certification', 'Certification', 1, 1, 120, 'Certification of Spectrum Support', 'Entity', '', 'RecordEditor', '', '', '', '', '', '', '', ''),
('Security Information', 'Certification', 'Certification', 1, 1, 130, 'Security Information', 'Entity', '', 'Security Information', '', '', '', '', '', '', '', ''),
('Diagram', 'Certification', 'Certification', 1, 1, 140, 'Diagram', 'Entity', '', 'Diagram', '', '', '', '', '', 'Certification', '', ''),
('Station', 'Stations', 'Diagram', 0, 0, 150, 'Station', 'Field', 'Name', 'RecordEditor', '', '', '', '', '', 'Station', '', 'Name'),
('Station Location', 'Location', 'Station', 0, 0, 160, 'Location', 'FieldNoBlanks', 'StateCountry|City', 'RecordEditor', '', 'StationLocation', '', '', '', 'Location', '', 'StateCountry|City'),
('Transmitter', 'Transmitter', 'Station', 0, 0, 170, 'Transmitter', 'Field', 'TxNomenclature', 'RecordEditor', '', 'StationTransmitter', '', '', '', 'Transmitter', '', 'TxNomenclature'),
('Receiver', 'Receiver', 'Station', 0, 0, 180, 'Receiver', 'Field', 'RxNomenclature', 'RecordEditor', '', 'StationReceiver', '', '', '', 'Receiver', '', 'RxNomenclature'),
('Aperture', 'Antenna', 'Station', 0, 0, 190, 'Aperture Antenna', 'Field', 'AntNomenclature', 'RecordEditor', '', 'StationAntenna', 'AntType', '01', '', 'Antenna', '', 'AntNomenclature'),
('Linear', 'Antenna', 'Station', 0, 0, 191, 'Linear Antenna', 'Field', 'AntNomenclature', 'RecordEditor', '', 'StationAntenna', 'AntType', '40', '', 'Antenna', '', 'AntNomenclature'),
('PhasedArray', 'Antenna', 'Station', 0, 0, 192, 'Phased Array Antenna', 'Field', 'AntNomenclature', 'RecordEditor', '', 'StationAntenna', 'AntType', '74', '', 'Antenna', '', 'AntNomenclature'),
('Links', 'Certification', 'Certification', 1, 1, 200, 'Links', 'Entity', '', '', '', '', '', '', '', 'Links', '', ''),
('Link', 'Links', 'Links', 0, 0, 210, 'Link', 'Link', '', 'Link', '', 'Stations', '', '', '', 'Link', '', 'TxStationID|RxStationID'),
('Coupling', 'Couplings', 'Link', 0, 0, 220, 'Coupling', 'Coupling', '', 'Link', '', '', '', '', '', '', '', 'TransmitterID|TxAntennaID'),
('Link Equipment', 'LinkEquipments', 'Coupling', 0, 0, 230, 'Link Equipment', 'Entity', '', 'Link', '', '', '', '', '', '', '', 'ReceiverID|RxAntennaID'),
('RequestedMode', 'RequestedModes', 'Link Equipment', 0, 0, 240, 'Selected Mode', 'FieldNoBlanks', 'RadioService|LowFreq|HighFreq', 'Link', '', '', '', '', '', '', '', 'RadioService|LowFreq|HighFreq'),
('PowerFluxDensityCurve', 'Couplings', 'Coupling', 0, 0, 250, 'Power Flux Density', 'Entity', '', 'SpectralCurve', 'PowerFluxDensityCurve', '', '', '', 'False', '', '', ''),
('PowerDensityCurve', 'Couplings', 'Coupling', 0, 0, 251, 'Power Density', 'Entity', '', 'SpectralCurve', 'PowerFluxDensityCurve', '', '', '', 'False', '', '', ''),
('Line', 'Lines', 'Station', 0, 0, 260, 'Line', 'Entity', '', '', '', '', '', '', 'False', '', '', 'Station1ID|Station2ID'),
('Selected Radio Service', 'SelRadioSrvc', 'Line', 0, 0, 261, 'Selected Radio Service', 'Field', 'RadioService', 'GridEditor', 'SelRadioSrvcGrid', '', '', '', 'False', '', '', 'RadioService'),
('Selected Station Class', 'SelStnClasses', 'Link', 0, 0, 262, 'Selected Station Class', 'Field', 'RadioService|StationClassCode', 'GridEditor', 'SelStnClassesGrid', '', '', '', 'False', '', '', 'RadioService|StationClassCode'),
('Location Information', 'Certification', 'Certification', 1, 1, 300, 'Location Information', 'Entity', '', '', '', '', '', '', '', 'LocationInfo', '', ''),
('Certification Stage', 'CertificationStage', 'Location Information', 0, 0, 310, 'Certification Stage', 'Field', 'Stage', '', '', '', '', '', '', 'LocationInfo', '', 'Stage'),
('Stage Location', 'Location', 'Certification Stage', 0, 0, 320, 'Location', 'FieldNoBlanks', 'StateCountry|City', 'RecordEditor', '', 'StageLocation', '', '', '', 'Location', '', 'StateCountry|City'),
('Stage Start Dates', 'Certification', 'Certification', 1, 1, 330, 'Stage Start Dates', 'Entity', '', 'GridEditor', 'StageStartGrid', '', '', '', '', '', '', ''),
('Stage Start', 'StageStart', 'Stage Start Dates', 0, 0, 331, 'Stage Start', 'Field', 'Stage', 'GridEditor', 'StageStartGrid', '', '', '', 'False', '', '', 'Stage'),
('Stage Number of Units', 'Certification', 'Certification', 1, 1, 340, 'Number of Units by Stage', 'Entity', '', 'GridEditor', 'StageNumberofUnitsGrid', '', '', '', '', '', '', ''),
('Stage Units', 'StageNumberofUnits', 'Stage Number of Units', 0, 0, 341, 'Stage Number of Units', 'Field', 'Stage', 'GridEditor', 'StageNumberofUnitsGrid', '', '', '', 'False', '', '', 'Stage'),
('Trunking Information', 'Trunking', 'Certification', 0, 1, 400, 'Trunking Information', 'Entity', '', 'RecordEditor', '', '', '', '', '', 'Trunking', '', ''),
('Assignment', 'TrunkingAssignments', 'Trunking Information', 0, 0, 410, 'Assignment', 'Assignment', '', 'RecordEditor', '', '', '', '', '', 'Assignment', '', 'AgencySerialNumber'),
('Attachments', 'Certification', 'Certification', 1, 1, 500, 'Attachments', 'Entity', '', '', '', '', '', '', '', 'Attachments', '', ''),
('Attachment', 'CertificationAttachment', 'Attachments', 0, 0, 510, 'Attachment', 'Field', 'FileName', 'RecordEditor', '', '', '', '', '', 'Attachment', '', 'FileName'),
('References', 'Certification', 'Certification', 1, 1, 600, 'References', 'Entity', '', '', '', '', '', '', '', 'References', '', ''),
('Reference', 'CertificationReference', 'References', 0, 0, 610, 'Reference', 'FieldNoBlanks', 'TypeofReference|ReferenceIdentifier|ReferenceTitle', 'RecordEditor', '', '', '', '', '', 'Reference', '', 'TypeofReference|ReferenceIdentifier|ReferenceTitle'),
('Remarks', 'Certification', 'Certification', 1, 1, 700, 'Remarks', 'Entity', '', 'GridEditor', 'CertificationRemarkGrid', '', '', '', '', '', '', ''),
('Certification Remark', 'CertificationRemark', 'Remarks', 0, 0, 701, 'Remark', 'Field', 'Remark', 'GridEditor', 'CertificationRemarkGrid', '', '', '', 'False', '', '', 'Ord'),
('Points of Contact', 'Certification', 'Certification', 1, 1, 710, 'Points of Contact', 'Entity', '', 'GridEditor', 'PointOfContactGrid', '', '', '', '', '', '', ''),
('Point of Contact', 'PointOfContact', 'Points of Contact', 0, 0, 711, 'Point of Contact', 'Field', 'PointOfContact', 'GridEditor', 'PointOfContactGrid', '', '', '', 'False', '', '', 'PointOfContact'),
('Derivative Classification Sources', 'Certification', 'Security Information', 1, 1, 720, 'Derivative Classification Sources', 'Entity', '', 'GridEditor', 'CertificationDCSGrid', '', '', '', 'False', '', '', ''),
('Derivative Classification Source', 'CertificationDCS', 'Derivative Classification Sources', 0, 0, 721, 'Derivative Classification Source', 'Field', 'DCSTitle', 'GridEditor', 'CertificationDCSGrid', '', '', '', 'False', '', '', 'DCSDate|DCSTitle'),
('Recommending Authority', 'Certification', 'Certification', 1, 1, 800, 'Recommending Authority', 'Entity', '', 'RecordEditor', '', '', '', '', '', '', 'Certifier', ''),
('Operating Characteristics', 'Certification', 'Certification', 1, 1, 810, 'Operating Characteristics', 'Entity', '', 'Operating Characteristics', '', '', '', '', '', '', 'Certifier', ''),
('Approval Comment', 'ApprovalComment', 'Operating Characteristics', 0, 0, 811, 'Recommendation of Approval', 'Field', 'ApprovalComment', 'GridEditor', 'ApprovalCommentGrid', '', '', '', 'False', '', 'Certifier', 'Ord'),
('Approval Authority', 'Certification', 'Certification', 1, 1, 820, 'Approval Authority', 'Entity', '', 'RecordEditor', '', '', '', '', '', '', 'Certifier', ''),
('Certification Status Log', 'Certification', 'Certification', 1, 1, 900, 'Status Log', 'Entity', '', 'Certification Status Log', '', '', '', '', '', '', '', ''),
('Status Log Entry', 'CertificationStatusLog', 'Certification Status Log', 0, 0, 901, 'Status Log Entry', 'Field', 'Status|Agency', 'GridEditor', 'CertificationStatusLogGrid', '', '', '', 'False', '', 'Certifier', 'Timestamp|Ord'),
('LegacyData', 'LegacyData', 'Certification', 0, 1, 950, 'Legacy Data', 'Entity', '', 'RecordEditor', '', '', '', '', '', 'LegacyData', '', ''),
('LegacyFreq', 'LegacyFreq', 'LegacyData', 0, 0, 960, 'Legacy Frequency', 'Frequency', '', 'RecordEditor', '', '', '', '', '', 'LegacyFreq', '', 'FixedFreq|LowTuned'),
('LegacyEmDes', 'LegacyEmDes', 'LegacyData', 0, 0, 970, 'Legacy Emission Designator', 'Field', 'EmDes', 'RecordEditor', '', '', '', '', '', 'LegacyEmDes', '', 'EmDes'),
-- Transmitter (a root of its own, and placed at stations)
('Frequency', 'TxFreq', 'Transmitter', 0, 0, 1010, 'Frequency', 'Frequency', '', 'RecordEditor', '', '', '', '', '', 'Frequency', '', 'FixedFreq|LowTuned|HighTuned'),
('Emission Designator', 'TxEmDes', 'Frequency', 0, 0, 1020, 'Emission Designator', 'Field', 'EmDes', 'RecordEditor', '', '', '', '', '', 'EmDes', '', 'EmDes'),
('Modulation', 'TxModulations', 'Emission Designator', 0, 0, 1030, 'Modulation', 'Field', 'ModulationType', 'RecordEditor', '', '', '', '', '', 'Modulation', '', 'ModulationType'),
('RFFundamentalCurve', 'TxFundamentalCurve', 'Modulation', 0, 1, 1040, 'Fundamental Emission', 'Entity', '', 'SpectralCurve', 'RFFundamentalCurve', '', '', '', '', '', '', 'CurveType'),
('Power', 'TxPower', 'Transmitter', 0, 0, 1050, 'Power', 'Power', '', 'RecordEditor', '', '', '', '', '', 'Power', '', 'Power|PowerType'),
('Harmonic', 'TxHarmonicCurve', 'Transmitter', 0, 0, 1060, 'Harmonic', 'Harmonic', '', 'SpectralCurve', 'HarmonicCurve', '', '', '', '', 'Harmonic', '', 'Factor'),
('SpuriousEmission', 'TxSpuriousEmCurve', 'Transmitter', 0, 0, 1070, 'Spurious Emission', 'SpuriousEm', '', 'SpectralCurve', 'SpuriousEmissionCurve', '', '', '', '', 'TxSpuriousEm', '', 'Constant'),
('Transmitter Installations', 'Transmitter', 'Transmitter', 1, 1, 1080, 'Installations', 'Entity', '', 'GridEditor', 'TxInstallationGrid', '', '', '', '', '', '', ''),
('TxInstallation', 'TxInstallation', 'Transmitter Installations', 0, 0, 1081, 'Installation', 'Field', 'TxInstallation', 'GridEditor', 'TxInstallationGrid', '', '', '', 'False', '', '', 'TxInstallation'),
('Transmitter Other Nomenclatures', 'Transmitter', 'Transmitter', 1, 1, 1082, 'Other Nomenclatures', 'Entity', '', 'GridEditor', 'TxOtherNomenclatureGrid', '', '', '', '', '', '', ''),
('TxOtherNomenclature', 'TxOtherNomenclature', 'Transmitter Other Nomenclatures', 0, 0, 1083, 'Other Nomenclature', 'Field', 'Nomenclature', 'GridEditor', 'TxOtherNomenclatureGrid', '', '', '', 'False', '', '', 'Nomenclature'),
('Transmitter Remarks', 'Transmitter', 'Transmitter', 1, 1, 1084, 'Remarks', 'Entity', '', 'GridEditor', 'TxRemarkGrid', '', '', '', '', '', '', ''),
('TxRemark', 'TxRemark', 'Transmitter Remarks', 0, 0, 1085, 'Remark', 'Field', 'Remark', 'GridEditor', 'TxRemarkGrid', '', '', '', 'False', '', '', 'Ord'),
-- Receiver
('RxFrequency', 'RxFreq', 'Receiver', 0, 0, 1110, 'Frequency', 'RxFrequency', '', 'RecordEditor', '', '', '', '', '', 'RxFreq', '', 'FixedFreq|LowTuned|HighTuned'),
('Sensitivity', 'Sensitivity', 'RxFrequency', 0, 0, 1120, 'Emission - Stage Sensitivity', 'Sensitivity', '', 'RecordEditor', '', '', '', '', '', 'EmStageSensitivity', '', 'EmDes|Sensitivity'),
('IF Selectivity', 'IfSelectCurve', 'Sensitivity', 0, 1, 1130, 'IF Selectivity', 'IF Selectivity', '', 'SpectralCurve', 'IFSelectCurve', '', '', '', '', 'IfSelectivity', '', 'Constant'),
('RF Selectivity', 'RfSelectCurve', 'RxFrequency', 0, 1, 1140, 'RF Selectivity', 'Entity', '', 'SpectralCurve', 'RFSelectCurve', '', '', '', '', 'RfSelectivity', '', 'CurveType'),
('Receiver Installations', 'Receiver', 'Receiver', 1, 1, 1180, 'Installations', 'Entity', '', 'GridEditor', 'RxInstallationGrid', '', '', '', '', '', '', ''),
('RxInstallation', 'RxInstallation', 'Receiver Installations', 0, 0, 1181, 'Installation', 'Field', 'RxInstallation', 'GridEditor', 'RxInstallationGrid', '', '', '', 'False', '', '', 'RxInstallation'),
('Receiver Other Nomenclatures', 'Receiver', 'Receiver', 1, 1, 1182, 'Other Nomenclatures', 'Entity', '', 'GridEditor', 'RxOtherNomenclatureGrid', '', '', '', '', '', '', ''),
('RxOtherNomenclature', 'RxOtherNomenclature', 'Receiver Other Nomenclatures', 0, 0, 1183, 'Other Nomenclature', 'Field', 'Nomenclature', 'GridEditor', 'RxOtherNomenclatureGrid', '', '', '', 'False', '', '', 'Nomenclature'),
('Receiver Remarks', 'Receiver', 'Receiver', 1, 1, 1184, 'Remarks', 'Entity', '', 'GridEditor', 'RxRemarkGrid', '', '', '', '', '', '', ''),
('RxRemark', 'RxRemark', 'Receiver Remarks', 0, 0, 1185, 'Remark', 'Field', 'Remark', 'GridEditor', 'RxRemarkGrid', '', '', '', 'False', '', '', 'Ord'),
-- Antenna: the record as a whole (the logical record's own entity, opened as its kind) and
-- the rows of its grids, shared by the three antenna kinds
('Antenna', 'Antenna', '', 0, 0, 1200, 'Antenna', 'Field', 'AntNomenclature', 'RecordEditor', '', '', '', '', '', 'Antenna', '', 'AntNomenclature'),
('AntOtherNomenclature', 'AntOtherNomenclature', 'Antenna', 0, 0, 1283, 'Other Nomenclature', 'Field', 'Nomenclature', 'GridEditor', 'AntOtherNomenclatureGrid', '', '', '', 'False', '', '', 'Nomenclature'),
('AntRemark', 'AntRemark', 'Antenna', 0, 0, 1285, 'Remark', 'Field', 'Remark', 'GridEditor', 'AntRemarkGrid', '', '', '', 'False', '', '', 'Ord'),
('AntennaType', 'AntennaType', '', 0, 0, 1290, 'Antenna Type', 'Field', 'AntennaTypeCode', 'RecordEditor', '', '', '', '', '', '', 'Certifier', 'AntennaTypeCode'),
('AntennaScanType', 'AntennaScanType', '', 0, 0, 1295, 'Antenna Scan Type', 'Field', 'AntennaScanType', 'RecordEditor', '', '', '', '', '', '', 'Certifier', 'AntennaScanType'),
('Manufacturer', 'Manufacturer', '', 0, 0, 1296, 'Manufacturer', 'Field', 'Manufacturer', 'GridEditor', 'ManufacturerGrid', '', '', '', 'False', '', '', 'Manufacturer'),
-- Location (the logical record's own entity; opened as "Stage Location")
('Location', 'Location', '', 0, 0, 1300, 'Location', 'FieldNoBlanks', 'StateCountry|City', 'RecordEditor', '', '', '', '', '', 'Location', '', 'StateCountry|City'),
-- Other logical records
('Recommendation', 'Recommendation', '', 0, 0, 1400, 'Recommendation', 'Field', 'Name', 'RecordEditor', '', '', '', '', '', '', 'ReviewEngineer', 'Name'),
('Policy', 'Policy', '', 0, 0, 1410, 'Policy', 'Field', 'Policy', 'RecordEditor', '', '', '', '', '', '', 'ReviewEngineer', 'Policy'),
('ComplianceCheck', 'ComplianceCheck', '', 0, 0, 1500, 'Compliance Check', 'Field', 'Name', 'ComplianceCheck', '', '', '', '', '', '', 'Certifier', 'Category|Name'),
('ComplianceCheckStdCurve', 'ComplianceCheckStdCurve', 'ComplianceCheck', 0, 0, 1510, 'Standard Curve Used', 'Entity', '', 'GridEditor', 'ComplianceCheckStdCurveGrid', '', '', '', 'False', '', 'Certifier', 'StdCurveID'),
('ComplianceMandatoryCategory', 'ComplianceMandatoryCategory', '', 0, 0, 1520, 'Mandatory Compliance Categories', 'Field', 'LogicalRecordName', 'GridEditor', 'ComplianceMandatoryCategory', '', '', '', '', '', 'Certifier', 'LogicalRecordName'),
('StdCurve', 'StdCurve', '', 0, 0, 1600, 'Standard Curve', 'Field', 'Name', 'StdCurve', '', '', '', '', '', '', 'Certifier', 'Name'),
('StdCurve Segments', 'StdCurve', 'StdCurve', 1, 1, 1610, 'Segments', 'Entity', '', 'GridEditor', 'StdCurveSegmentGrid', '', '', '', '', '', 'Certifier', ''),
('StdCurveSegment', 'StdCurveSegment', 'StdCurve Segments', 0, 0, 1611, 'Standard Curve Segment', 'Entity', '', 'GridEditor', 'StdCurveSegmentGrid', '', '', '', 'False', '', 'Certifier', 'XLow'),
('StdCurve Criteria', 'StdCurve', 'StdCurve', 1, 1, 1620, 'Criteria', 'Entity', '', 'GridEditor', 'StdCurveCriteriaGrid', '', '', '', '', '', 'Certifier', ''),
('StdCurveCriteria', 'StdCurveCriteria', 'StdCurve Criteria', 0, 0, 1621, 'Standard Curve Criteria', 'Entity', '', 'GridEditor', 'StdCurveCriteriaGrid', '', '', '', 'False', '', 'Certifier', 'Qualifier'),
('Table Of Allocation', 'TableOfAllocation', '', 0, 0, 1700, 'Table of Allocation', 'Field', 'ToaName', 'RecordEditor', '', '', '', '', '', '', 'Certifier', 'ToaName'),
('Allocation Frequency', 'AllocationFrequency', 'Table Of Allocation', 0, 0, 1710, 'Allocation Frequency', 'Entity', '', 'GridEditor', 'ToaAllocationFrequency', '', '', '', 'False', '', 'Certifier', 'AllocationSeq'),
('Allocation Radio Service', 'AllocationRadioService', 'Allocation Frequency', 0, 0, 1711, 'Allocated Radio Service', 'Field', 'RadioService', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'RadioService'),
('Allocation Station Class', 'AllocationStationClass', 'Allocation Frequency', 0, 0, 1712, 'Allocated Station Class', 'Field', 'StationClassCode', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'StationClassCode'),
('Radio Service', 'RadioService', 'Table Of Allocation', 0, 0, 1720, 'Radio Service', 'Field', 'RadioService', 'GridEditor', 'ToaRadioService', '', '', '', 'False', '', 'Certifier', 'RadioService'),
('Station Class', 'StationClass', 'Table Of Allocation', 0, 0, 1730, 'Station Class', 'Field', 'StationClassCode', 'GridEditor', 'ToaStationClass', '', '', '', 'False', '', 'Certifier', 'StationClassCode'),
('Station Palette', 'StationPalette', 'Table Of Allocation', 0, 0, 1740, 'Station Palette Type', 'Field', 'PaletteType', 'GridEditor', 'ToaStationPalette', '', '', '', 'False', '', 'Certifier', 'DisplayOrder'),
('Station Type', 'StationType', 'Table Of Allocation', 0, 0, 1750, 'Diagram Station Type', 'Field', 'StationType', 'GridEditor', 'ToaStationType', '', '', '', 'False', '', 'Certifier', 'StationType'),
('Station Type Link', 'StationTypeLink', 'Table Of Allocation', 0, 0, 1760, 'Station Type Link', 'Field', 'TxStationType|RxStationType', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'TxStationType|RxStationType'),
('RS Station Class', 'RSStnClass', 'Table Of Allocation', 0, 0, 1770, 'Station Class by Station Types', 'Field', 'StnType1|StnType2|RadioService|StationClassCode', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'StnType1|StnType2|RadioService'),
('Station Type Pair Radio Service', 'StationTypePairRadioService', '', 0, 0, 1780, 'Radio Service by Station Types', 'Field', 'StnType1|StnType2|RadioService', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'StnType1|StnType2|RadioService'),
('TestCase', 'TestCase', '', 0, 0, 1800, 'Test Case', 'FieldNoBlanks', 'TestGroup|Thread|CaseNum', 'RecordEditor', '', '', '', '', '', 'TestCase', '', 'TestGroup|Thread|CaseNum'),
-- The results come first, so that the tested certification stands in the tree's third row.
('Test Case Results', 'TestCase', 'TestCase', 1, 1, 50, 'Results', 'Entity', '', 'GridEditor', 'TestCaseResultGrid', '', '', '', '', '', '', ''),
('TestCaseResult', 'TestCaseResult', 'Test Case Results', 0, 0, 51, 'Test Case Result', 'Field', 'Name', 'GridEditor', 'TestCaseResultGrid', '', '', '', 'False', '', '', 'Name'),
-- Lookup tables edited through grids and pickers
('Agency', 'Agency', '', 0, 0, 1900, 'Agency', 'Field', 'Agency', 'GridEditor', 'AgencyGrid', '', '', '', 'False', '', 'Certifier', 'Agency'),
('SpHand', 'SpHand', '', 0, 0, 1910, 'Special Handling', 'Field', 'SpHandCode', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'SpHandCode'),
('ClassificationReason', 'ClassificationReason', '', 0, 0, 1920, 'Classification Reason', 'Field', 'code', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'code'),
('DeclassifyExemption', 'DeclassifyExemption', '', 0, 0, 1930, 'Declassification Exemption', 'Field', 'DeclassNum', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'DeclassNum'),
('ComplianceSnippet', 'ComplianceSnippet', '', 0, 0, 1940, 'Compliance Snippet', 'Field', 'Name', 'GridEditor', 'ComplianceSnippetPickList', '', '', '', 'False', '', 'Certifier', 'Name'),
('ComplianceResult', 'ComplianceResult', '', 0, 0, 1950, 'Compliance Result', 'Field', 'Severity', 'GridEditor', '', '', '', '', 'False', '', 'Certifier', 'Severity');

-- The three antenna kinds share the grids of the antenna record.
INSERT INTO ent_src (Entity, TableName, ParentEntity, MinOccurs, MaxOccurs, DisplayOrder, Label, NameFunc, NameField,
                     TreeViewEditor, EditorExtra, JoinTable, TableFilterField, TableFilterValue, DisplayedConstraint,
                     MenuName, WriteAccess, SortFields)
SELECT k.Kind || ' ' || g.Suffix, 'Antenna', k.Kind, 1, 1, g.Ord, g.Label, 'Entity', '', 'GridEditor', g.Grid,
       '', '', '', '', '', '', ''
FROM (SELECT 'Aperture' AS Kind UNION ALL SELECT 'Linear' UNION ALL SELECT 'PhasedArray') AS k,
     (SELECT 'Other Nomenclatures' AS Suffix, 1282 AS Ord, 'Other Nomenclatures' AS Label, 'AntOtherNomenclatureGrid' AS Grid
      UNION ALL SELECT 'Remarks', 1284, 'Remarks', 'AntRemarkGrid') AS g;

-- Each entity its own label: the name keeps the blanks apart (as '_'), so that entities whose
-- names differ only by blanks, such as "StdCurve Criteria" and "StdCurveCriteria", do not share one.
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'ent' || replace(Entity, ' ', '_'), Label FROM ent_src ORDER BY Seq;

INSERT INTO DD_Dsp_Entity (Entity, TableName, ParentEntity, MinOccurs, MaxOccurs, DisplayOrder, LabelRef, TooltipRef,
                           DescriptionRef, NameFunc, NameField, TreeViewEditor, EditorExtra, Editor, JoinTable,
                           JoinTableFilter, TableFilterField, TableFilterValue, DisplayedConstraint, MenuName,
                           WriteAccess, SortFields, DbPickListRef)
SELECT Entity, TableName, ParentEntity, MinOccurs, MaxOccurs, DisplayOrder, 'ent' || replace(Entity, ' ', '_'), NULL,
       NULL, NameFunc, NameField, TreeViewEditor, EditorExtra, 'Tree View', JoinTable, '', TableFilterField,
       TableFilterValue, DisplayedConstraint, MenuName, WriteAccess, SortFields, NULL
FROM ent_src ORDER BY Seq;

-- Records opened from a query window in a dialog of their own rather than a tree view.
UPDATE DD_Dsp_Entity SET Editor = 'Standard Curve Editor' WHERE Entity = 'StdCurve';
UPDATE DD_Dsp_Entity SET Editor = 'Map' WHERE Entity IN ('Certification', 'Location', 'Stage Location', 'Station Location');
UPDATE DD_Dsp_Entity SET Editor = 'TOA Editor' WHERE Entity = 'Table Of Allocation';
