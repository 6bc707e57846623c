-- Pick lists: fixed lists (display texts and the values stored for them, parallel "|"
-- lists), database pick lists (a chooser over the rows of a data table) and grid-editor
-- pick lists (a grid editor over the rows of an entity, as chooser or as editor).

INSERT INTO DD_Dsp_PickList_EN (PickListName, PlDisplayStrings, PlValues, PlDisplayValue) VALUES
('YesNoPickList', 'Yes|No', 'True|False', 0),
('SecurityPickList', 'Unclassified|Confidential|Secret|Top Secret', 'U|C|S|T', 0),
('SeverityPickList', 'NOTE|WARNING|FAILURE|REQUIRED VALUE MISSING|SYNTAX ERROR', 'NOTE|WARNING|FAILURE|REQUIRED VALUE MISSING|SYNTAX ERROR', 0),
('ComplianceCheckOrderPickList', 'First|Early|Normal|Late|Last', '1|3|5|7|9', 0),
('DowngradeLevelSecretPickList', 'CONFIDENTIAL|None', 'C|', 0),
('DowngradeLevelTopSecretPickList', 'SECRET|CONFIDENTIAL|None', 'S|C|', 0),
('HarmonicNumPickList', '2nd|3rd|Other', '2|3|9', 0),
('MeasuredCalcedPickList', 'Measured|Calculated', 'M|C', 0),
-- The first two are the plain pulsed radar types, the third and fourth their frequency-
-- hopped forms (2 becomes 3, 1 becomes 4); the rest apply to both.
('RadarTypePickList', 'Non-FM Pulsed|FM Pulsed (Chirp)|FM Pulsed (Chirp), Frequency Hopped|Non-FM Pulsed, Frequency Hopped|CW|FM-CW|Phase Coded Pulse|Other Pulsed', '1|2|3|4|5|6|7|8', 0),
('SpreadSpectrumTypePickList', 'Direct Sequence|Frequency Hopping|Time Hopping|Hybrid (Frequency Hopping/Direct Sequence)|Chirp (Pulsed FM)|Hybrid (Time/Frequency Hopping)|Other', '1|2|3|4|5|6|7', 0),
-- The antenna kinds' display strings begin with "Antenna": the standard-curve dialog gives
-- their first segment the angle off the main beam as X.
('StdCurveTypePickList', 'Fundamental|Harmonic|Spurious Emission|RF Selectivity|IF Selectivity|Antenna Attenuation, Transmitting|Antenna Attenuation, Receiving|Power Flux Density',
 'RFFundamentalCurve|Harmonic|SpuriousEmission|RF Selectivity|IF Selectivity|Tx Antenna Attenuation|Rx Antenna Attenuation|Power Flux Density', 0),
('StdCurveFormulaPickList',
 'Necessary Bandwidth (Bn)|Necessary Bandwidth (BW)|Maximum Range Frequency Hop (Bs)|Half Necessary Bandwidth (HBn)|Half Necessary Bandwidth (HBW)|Pulse Width (W)|Carrier Power (Pz)|Peak Envelope Power (Px)|Mean Power (Py)|Peak Power (Pp)|Power Level (Pal)|Frequency Tolerance (FreqTol)|Carrier Frequency (Fc)|Operating Frequency (Fop)|Level at Necessary Bandwidth (dBAtBn)|Level at Necessary Bandwidth (dBAtBW)|Level at Half Necessary Bandwidth (dBAtHBn)|Level at Half Necessary Bandwidth (dBAtHBW)|Pulse Duration (T)|Pulse Rise Time (Tr)|Pulse Fall Time (Tf)|Pulse Repetition Rate (PRR)|Compressed Pulse Width (Bc)|FM/CW Frequency Deviation (BFMCW)|FM/CW Sweep Period (TFMCW)|Peak Frequency Deviation (D)|Bit Rate (R)|Modulation Index (M)|Frequency Deviation (Fdev)|Maximum Modulating Frequency (Fmax)|Average Power (Pavg)|Average Power in dBW (dBWPavg)|Maximum Average Power (MaxAvgPower)|Transmitter Power (Pt)|Required Spectrum Emission Curve Attenuation (XRSECA)|Frequency distance from the carrier (Fd)|Angle of arrival (Ar)|No limit (infinite)',
 'Bn|BW|Bs|HBn|HBW|W|Pz|Px|Py|Pp|Pal|FreqTol|Fc|Fop|dBAtBn|dBAtBW|dBAtHBn|dBAtHBW|T|Tr|Tf|PRR|Bc|BFMCW|TFMCW|D|R|M|Fdev|Fmax|Pavg|dBWPavg|MaxAvgPower|Pt|XRSECA|Fd|Ar|infinite', 0),
('StdCurveXOperatorPickList', '<|<=', '<|<=', 1),
('StdCurveXVariablePickList', 'Frequency distance from the carrier (Fd)|Angle of arrival (Ar)|Angle off the main beam (deg)', 'Fd|Ar|deg', 0),
('StdCurveYOperatorPickList', '<|<=|>|>=|=', '<|<=|>|>=|=', 1),
('StdCurveYVariablePickList', 'Level in dB (dB)|Level in dB below the peak (-dB)|Power flux density (PFD)', 'dB|-dB|PFD', 0),
('StagePickList', '1 - Conceptual|2 - Experimental|3 - Developmental|4 - Operational', '1|2|3|4', 0),
('LogicalRecordNamePickList', 'Certification|Transmitter|Receiver|Antenna|Location', 'Certification|Transmitter|Receiver|Antenna|Location', 0),
('CertifierLogicalRecordNamePickList', 'Certification|Transmitter|Receiver|Antenna|Location|Compliance Check|Standard Curve|Table of Allocation|Recommendation|Test Case',
 'Certification|Transmitter|Receiver|Antenna|Location|ComplianceCheck|StdCurve|TableOfAllocation|Recommendation|TestCase', 0),
-- Lists of the data items
('RadarCommPickList', 'Radar|Communications', 'R|C', 0),
('ModulationTypePickList', 'Analog|Pulsed|Digital', 'A|P|D', 0),
('PowerTypePickList', 'Mean|Carrier|Peak', 'M|C|P', 0),
('FixedTunedPickList', 'Fixed|Tuned', 'True|False', 0),
('AssignmentTypePickList', 'Relinquished|Used', 'R|U', 0),
('LocationTypePickList', 'Single Point|Center Point and Radius|Polygon|Line|Geostationary Satellite|Non-geostationary Satellite', 'C|R|P|L|G|S', 0),
('AntTypePickList', 'Aperture|Linear|Phased Array', '01|40|74', 0),
('PolarizationPickList', 'Vertical|Horizontal|Left-hand Circular|Right-hand Circular|Linear|Elliptical|Slant 45 Degrees|Other', 'V|H|L|R|T|E|S|X', 0),
('TuneMethodPickList', 'Fixed|Manually Switched Crystals|Manually Tuned|Microprocessor Controlled Synthesizer|Remotely Tuned', 'Fixed|Manually Switched Crystals|Manually Tuned|Microprocessor Controlled Synthesizer|Remotely Tuned', 0),
('PrimarySecondaryPickList', 'Primary|Secondary', 'P|S', 0),
('ApprovedPickList', 'Approved|Unapproved', 'Approved|Unapproved', 0),
('FreqTolUnitPickList', 'Hz|Parts per million|Percent', 'Hz|PPM|%', 0),
('PointToPointPickList', 'Point to Point|Point to Multipoint', 'P|M', 0),
('OscillatorTunedPickList', 'Above|Below|Either', 'Above|Below|Either', 0),
('ScanTypePickList', 'None|Circular|Sector|Raster|Conical|Electronic|Other', 'N|C|S|R|K|E|X', 0),
('TypeofReferencePickList', 'Previous Certification|Related J12|Superseded J12|Document|Memorandum|Letter|Other', 'Previous Certification|Related J12|Superseded J12|Document|Memorandum|Letter|Other', 0),
('PerfCritPickList', 'Signal to Noise Ratio|Bit Error Rate|SINAD|Probability of Detection|Other', 'SNR|BER|SINAD|PD|Other', 0),
('MsrCalcPickList', 'Measured|Calculated', 'M|C', 0);

INSERT INTO DD_Dsp_DbPickList_EN (DbPickListName, DbPlTable, DbPlFields, DbPlReturnField, DbPlBoundField, DbPlHeaders,
                                  DbPlWidths, DbPlAllowAdd, DbPlAllowDelete, DbPlAllowModify, DbPlPickOnly) VALUES
('CategoryPickList', 'ComplianceCheck', 'Category', 'Category', '', 'Category', '3000', 0, 0, 0, 0),
('StdCurvePickList', 'StdCurve', 'Name|StdCurveID', 'Name', 'StdCurveID', 'Name|ID', '3000|0', 0, 0, 0, 1),
('DD_Dsp_StdUnits', 'PreferredUnits', 'Label', 'Label', '', 'Kind of Constant', '2500', 0, 0, 0, 1),
('ManufacturerPickList', 'Manufacturer', 'Manufacturer|Code', 'Manufacturer', '', 'Manufacturer|Code', '3000|800', 1, 0, 1, 0),
('PaletteTypePickList', 'StationPalette', 'PaletteType', 'PaletteType', '', 'Palette Type', '2500', 0, 0, 0, 1),
('TmpToaPaletteTypePickList', 'TmpToa_StationPalette', 'PaletteType', 'PaletteType', '', 'Palette Type', '2500', 0, 0, 0, 1),
('AgencyPickList', 'Agency', 'Agency|AgencyName', 'Agency', '', 'Code|Agency', '800|3000', 0, 0, 0, 1),
('SpHandPickList', 'SpHand', 'SpHandCode|SpHand', 'SpHand', 'SpHandCode', 'Code|Special Handling', '600|4000', 0, 0, 0, 1),
('ClassificationReasonPickList', 'ClassificationReason', 'code|Reason', 'code', '', 'Code|Reason', '600|4000', 0, 0, 0, 1),
('DeclassifyExemptionPickList', 'DeclassifyExemption', 'DeclassNum|DeclassDescr', 'DeclassNum', '', 'Exemption|Description', '1000|4000', 0, 0, 0, 1),
('AntennaScanTypePickList', 'AntennaScanType', 'AntennaScanType|Code', 'AntennaScanType', '', 'Scan Type|Code', '2500|800', 0, 0, 0, 0),
('RadioServicePickList', 'RadioService', 'RadioService|Description', 'RadioService', '', 'Radio Service|Description', '2000|3000', 0, 0, 0, 1),
('StationClassPickList', 'StationClass', 'StationClassCode|Name', 'StationClassCode', '', 'Station Class|Name', '1200|3000', 0, 0, 0, 1),
('AntennaTypeCodeDbPickList', 'AntennaType', 'AntennaTypeCode|Code', 'AntennaTypeCode', '', 'Antenna Type|Code', '2500|800', 0, 0, 0, 1);
-- The value a list hands back is the value it shows unless another column is named: the
-- control reads the named column, so it is always given.
UPDATE DD_Dsp_DbPickList_EN SET DbPlBoundField = DbPlReturnField WHERE ifnull(DbPlBoundField, '') = '';

-- Grid-editor pick lists and grid-editor configurations. "<kind>Grid" configures the grid
-- editor on the rows of that entity.
CREATE TEMP TABLE gepl_src (
    Seq INTEGER PRIMARY KEY,
    Name TEXT, Entity TEXT, Title TEXT, ListView TEXT, Fields TEXT, SortFields TEXT, OrdinalField TEXT,
    ReturnField TEXT, BoundField TEXT, IsPickList INTEGER, AllowEdit INTEGER, Classification INTEGER, PickOnly INTEGER,
    NextPickList TEXT
);

INSERT INTO gepl_src (Name, Entity, Title, ListView, Fields, SortFields, OrdinalField, ReturnField, BoundField,
                      IsPickList, AllowEdit, Classification, PickOnly, NextPickList) VALUES
-- Choosers
('AntennaTypeCodePickList', 'AntennaType', 'Select Antenna Type', 'AntennaType', 'AntennaTypeCode|Code|EntityType', 'AntennaTypeCode', '', 'AntennaTypeCode', 'AntennaTypeCode', 1, 0, 0, 1, ''),
('StationTypePickList', 'Station Type', 'Select Station Type', 'StationType', 'StationType|Description|PaletteType', 'PaletteType|StationType', '', 'StationType', 'StationType', 1, 0, 0, 1, ''),
('PlatformPickList', 'Station', 'Select Platform', 'Platform', '', '', '', 'Name', 'StationID', 1, 0, 0, 1, ''),
('RecommendationPickList', 'Recommendation', 'Select Recommendation', 'Recommendation', 'Recommendation|LowFreq|HighFreq', 'Name', '', 'Recommendation', 'Recommendation', 1, 0, 0, 1, ''),
('ComplianceCheckPickList', 'ComplianceCheck', 'Select Compliance Check', 'ComplianceCheck', 'Name|Category|PseudoCode|QualifyingConditions|EntityName|Severity|Message', 'Category|Name', '', 'Name', 'Test', 1, 0, 0, 1, ''),
('ComplianceSnippetPickList', 'ComplianceSnippet', 'Select Snippet', 'ComplianceSnippet', 'Name|Text', 'Name', '', 'Name', 'Text', 1, 0, 0, 1, ''),
('StdCurvePickList', 'StdCurve', 'Select Standard Curve', 'StdCurve', 'Name|Entities|Approved', 'Name', '', 'Name', 'StdCurveID', 1, 0, 0, 1, ''),
('DD_Dsp_StdUnits', 'Preferred Units', 'Select Kind of Constant', 'PreferredUnits', 'Label|StoredUnits|DisplayUnits', 'DisplayOrder', '', 'Label', 'Label', 1, 0, 0, 1, ''),
-- Editors of the tables of allocation
('ToaAllocationFrequency', 'Allocation Frequency', 'Allocation Frequencies:', '', 'AllocationSeq|LowFreq|HighFreq', 'LowFreq|HighFreq', 'AllocationSeq', '', '', 0, 1, 0, 0, ''),
('ToaRadioService', 'Radio Service', 'Radio Services:', '', 'RadioService|Description', 'RadioService', '', 'RadioService', 'RadioService', 0, 1, 0, 0, ''),
('ToaStationClass', 'Station Class', 'Station Classes:', '', 'StationClassCode|Name|Loner|Description', 'StationClassCode', '', 'StationClassCode', 'StationClassCode', 0, 1, 0, 0, ''),
('ToaStationPalette', 'Station Palette', 'Station Palette Types:', '', 'PaletteType|PaletteIconFilename|DisplayOrder', 'DisplayOrder', 'DisplayOrder', 'PaletteType', 'PaletteType', 0, 1, 0, 0, ''),
('ToaStationType', 'Station Type', 'Diagram Station Types:', '', 'StationType|PaletteType|Description|StationIconFilename|GenericIconFilename', 'PaletteType|StationType', '', 'StationType', 'StationType', 0, 1, 0, 0, ''),
('ComplianceMandatoryCategory', 'ComplianceMandatoryCategory', 'Mandatory Categories', '', 'LogicalRecordName|Categories|Constraint', 'LogicalRecordName', '', '', '', 0, 1, 0, 0, ''),
-- Grids of record sections
('SelRadioSrvcGrid', 'Selected Radio Service', 'Radio Services', '', 'RadioService', 'RadioService', '', '', '', 0, 1, 1, 0, ''),
('SelStnClassesGrid', 'Selected Station Class', 'Station Classes', '', 'RadioService|StationClassCode', 'RadioService|StationClassCode', '', '', '', 0, 1, 1, 0, ''),
('StageStartGrid', 'Stage Start', 'Stage Start Dates', '', 'Stage|StartDate', 'Stage', '', '', '', 0, 1, 1, 0, ''),
('StageNumberofUnitsGrid', 'Stage Units', 'Number of Units by Stage', '', 'Stage|NumberOfUnits', 'Stage', '', '', '', 0, 1, 1, 0, ''),
('CertificationRemarkGrid', 'Certification Remark', 'Remarks', '', 'Remark', '', 'Ord', '', '', 0, 1, 1, 0, ''),
('PointOfContactGrid', 'Point of Contact', 'Points of Contact', '', 'PointOfContact', 'PointOfContact', '', '', '', 0, 1, 1, 0, ''),
('CertificationDCSGrid', 'Derivative Classification Source', 'Derivative Classification Sources', '', 'DCSDate|DCSTitle|DCSOrganization', 'DCSDate', '', '', '', 0, 1, 0, 0, ''),
('ApprovalCommentGrid', 'Approval Comment', 'Recommendations of Approval', '', 'ApprovalComment|Comment', '', 'Ord', '', '', 0, 1, 1, 0, ''),
('CertificationStatusLogGrid', 'Status Log Entry', 'Status Log', 'CertificationStatusLog', '', '', '', '', '', 0, 0, 0, 0, ''),
('TxInstallationGrid', 'TxInstallation', 'Installations', '', 'TxInstallation', 'TxInstallation', '', '', '', 0, 1, 1, 0, ''),
('TxOtherNomenclatureGrid', 'TxOtherNomenclature', 'Other Nomenclatures', '', 'Nomenclature', 'Nomenclature', '', '', '', 0, 1, 1, 0, ''),
('TxRemarkGrid', 'TxRemark', 'Remarks', '', 'Remark', '', 'Ord', '', '', 0, 1, 1, 0, ''),
('RxInstallationGrid', 'RxInstallation', 'Installations', '', 'RxInstallation', 'RxInstallation', '', '', '', 0, 1, 1, 0, ''),
('RxOtherNomenclatureGrid', 'RxOtherNomenclature', 'Other Nomenclatures', '', 'Nomenclature', 'Nomenclature', '', '', '', 0, 1, 1, 0, ''),
('RxRemarkGrid', 'RxRemark', 'Remarks', '', 'Remark', '', 'Ord', '', '', 0, 1, 1, 0, ''),
('AntOtherNomenclatureGrid', 'AntOtherNomenclature', 'Other Nomenclatures', '', 'Nomenclature', 'Nomenclature', '', '', '', 0, 1, 1, 0, ''),
('AntRemarkGrid', 'AntRemark', 'Remarks', '', 'Remark', '', 'Ord', '', '', 0, 1, 1, 0, ''),
('ManufacturerGrid', 'Manufacturer', 'Manufacturers', '', 'Manufacturer|Code', 'Manufacturer', '', 'Manufacturer', 'Manufacturer', 0, 1, 0, 0, ''),
('AgencyGrid', 'Agency', 'Agencies', '', 'Agency|AgencyName|PrintName', 'Agency', '', 'Agency', 'Agency', 0, 1, 0, 0, ''),
('ComplianceCheckStdCurveGrid', 'ComplianceCheckStdCurve', 'Standard Curves', '', 'StdCurveID', 'StdCurveID', '', '', '', 0, 1, 0, 0, ''),
('StdCurveSegmentGrid', 'StdCurveSegment', 'Segments', '', 'XLow|XLowOp|XVariable|XHighOp|XHigh|YVariable|YOp|Y|Severity', '', '', '', '', 0, 1, 0, 0, ''),
('StdCurveCriteriaGrid', 'StdCurveCriteria', 'Criteria', '', 'Qualifier|Criteria1|Criteria2|Criteria3|Criteria4', '', '', '', '', 0, 1, 0, 0, ''),
('TestCaseResultGrid', 'TestCaseResult', 'Results', '', 'Name|Severity|Count', 'Name', '', '', '', 0, 0, 0, 0, ''),
-- Dictionary editing of the dictionary's own list tables
('DD_Dsp_ListViewGrid', 'DD_Dsp_ListView', 'Select List View Column', '', 'ListViewName|DisplayOrder|FieldName|HeaderName|ColDataType|ColFormat|ColComboList|ColHidden|Sort', 'ListViewName|DisplayOrder', '', '', '', 0, 1, 0, 0, ''),
('DD_Dsp_ModelInputGrid', 'DD_Dsp_ModelInput', 'Select Model Input', '', 'ModelName|ModelInputSeq|ModelInputType|ModelInputEntity|ModelInputField|ModelInputUnits', 'ModelName|ModelInputSeq', '', '', '', 0, 1, 0, 0, ''),
('DD_Dsp_ModelOutputGrid', 'DD_Dsp_ModelOutput', 'Select Model Output', '', 'ModelName|ModelOutputSeq|ModelOutputType|ModelOutputEntity|ModelOutputField|ModelOutputUnits', 'ModelName|ModelOutputSeq', '', '', '', 0, 1, 0, 0, '');

INSERT INTO DD_Dsp_GridEditorPickList_EN (GridEditorPickListName, GePlEntity, GePlTitle, GePlListView, GePlFields,
    GePlFilterFields, GePlSortFields, GePlOrdinalField, GePlReturnField, GePlBoundField, GePlDistinct, GePlPickOnly,
    GePlAllowAdd, GePlAllowDelete, GePlAllowModify, GePlSmallButtons, GePlWordWrap, GePlShowWordWrap,
    GePlSupportBolding, GePlSupportClassification, GePlSupportDisabling, GePlSupportHiding, GePlIsPickList, NextPickList)
SELECT Name, Entity, Title, ListView, Fields, '', SortFields, OrdinalField, ReturnField, BoundField, 0, PickOnly,
       AllowEdit, AllowEdit, AllowEdit, 0, 1, 1, 1, Classification, 0, 0, IsPickList, NextPickList
FROM gepl_src ORDER BY Seq;
-- A band's dialog shows its lower edge, which the table of allocation works out, without taking it.
UPDATE DD_Dsp_GridEditorPickList_EN SET GePlSupportDisabling = 1 WHERE GridEditorPickListName = 'ToaAllocationFrequency';
