-- Writes the staged data items with their language strings, completes them with an item
-- for every other editable field of every entity that shows its table's rows, and adds
-- the rules (visibility, requirement, validity, access, classification) of the items.

-- Every field of the certification row is also found under "General Information".
INSERT INTO item_src (Entity, TableName, FieldName, ControlType, Label, Tooltip, StdUnitsRef, List, MinValue, MaxValue, AllowBlank, Page1494, Block1494)
SELECT 'General Information', s.TableName, s.FieldName, s.ControlType, s.Label, s.Tooltip, s.StdUnitsRef, s.List, s.MinValue,
       s.MaxValue, s.AllowBlank, s.Page1494, s.Block1494
FROM item_src AS s
WHERE s.TableName = 'Certification' AND s.Entity <> 'General Information'
  AND s.Seq = (SELECT min(Seq) FROM item_src AS f WHERE f.TableName = s.TableName AND f.FieldName = s.FieldName)
  AND NOT EXISTS (SELECT 1 FROM item_src AS g WHERE g.Entity = 'General Information' AND g.TableName = 'Certification'
                  AND g.FieldName = s.FieldName)
ORDER BY s.Seq;

-- Readable label of a field name: blanks before each capital that follows a lower-case
-- letter or a digit ("AntHorzBeamwidth" gives "Ant Horz Beamwidth").
CREATE TEMP TABLE field_label (TableName TEXT, FieldName TEXT, Label TEXT, PRIMARY KEY (TableName, FieldName));
WITH RECURSIVE split(TableName, FieldName, Pos, Label) AS (
    SELECT TableName, FieldName, 1, '' FROM DD_Dsp_Field
    UNION ALL
    SELECT TableName, FieldName, Pos + 1,
           Label || CASE WHEN Pos > 1
                          AND substr(FieldName, Pos, 1) BETWEEN 'A' AND 'Z'
                          AND (substr(FieldName, Pos - 1, 1) BETWEEN 'a' AND 'z' OR substr(FieldName, Pos - 1, 1) BETWEEN '0' AND '9')
                         THEN ' ' ELSE '' END
                 || CASE WHEN Pos = 1 THEN upper(substr(FieldName, 1, 1)) ELSE substr(FieldName, Pos, 1) END
    FROM split WHERE Pos <= length(FieldName)
)
INSERT INTO field_label (TableName, FieldName, Label)
SELECT TableName, FieldName, Label FROM split WHERE Pos = length(FieldName) + 1;

-- Entities that show the rows of their own table (not sections of their parent's record).
CREATE TEMP VIEW row_entities AS
SELECT e.Entity, e.TableName
FROM DD_Dsp_Entity AS e
LEFT JOIN DD_Dsp_Entity AS p ON p.Entity = e.ParentEntity
WHERE e.TreeViewEditor IN ('RecordEditor', 'GridEditor', 'Link', 'ComplianceCheck', 'StdCurve', 'SpectralCurve')
  AND (p.Entity IS NULL OR p.TableName <> e.TableName OR e.JoinTable <> '')
  AND e.TableName IN (SELECT TableName FROM DD_Dsp_Field);

-- Generated keys, foreign keys, row orders, the line a mode or class belongs to and the
-- diagram's knob positions are written by the program, not typed; Latitude travels with
-- Longitude (the units control holds the longitude first, the latitude second).
CREATE TEMP VIEW hidden_fields AS
SELECT r.Table2 AS TableName, f.Field2 AS FieldName
FROM DD_Dsp_Relation AS r JOIN DD_Dsp_Relation_Fields AS f ON f.JoinName = r.JoinName
WHERE r.JoinType <> 'Many-to-one'
UNION SELECT 'Location', 'Latitude'
UNION SELECT 'Location', 'Geometry'
UNION SELECT 'RequestedModes', 'LineID'
UNION SELECT 'SelStnClasses', 'LineID'
UNION SELECT 'Links', 'KnobLeft'
UNION SELECT 'Links', 'KnobTop'
UNION SELECT 'Stations', 'Top'
UNION SELECT 'Stations', 'Left';

INSERT INTO item_src (Entity, TableName, FieldName, ControlType, Label, Tooltip, StdUnitsRef, List, MinValue, MaxValue, AllowBlank, Page1494, Block1494)
SELECT e.Entity, f.TableName, f.FieldName,
       CASE f.FieldType WHEN 'adBoolean' THEN 'PICKLIST' WHEN 'adLongVarWChar' THEN 'MEMOBOX'
                        WHEN 'adDate' THEN 'STDUNITS2' ELSE 'EDITBOX' END,
       l.Label, '',
       CASE f.FieldType WHEN 'adDate' THEN 'Date' ELSE '' END,
       CASE f.FieldType WHEN 'adBoolean' THEN 'YesNoPickList' ELSE '' END,
       '', '', 1, '', ''
FROM row_entities AS e
JOIN DD_Dsp_Field AS f ON f.TableName = e.TableName
JOIN field_label AS l ON l.TableName = f.TableName AND l.FieldName = f.FieldName
WHERE NOT EXISTS (SELECT 1 FROM DD_Dsp_Generated_KeyField AS g WHERE g.TableName = f.TableName AND g.FieldName = f.FieldName)
  AND f.FieldName <> 'Ord'
  AND NOT EXISTS (SELECT 1 FROM hidden_fields AS h WHERE h.TableName = f.TableName AND h.FieldName = f.FieldName)
  AND NOT EXISTS (SELECT 1 FROM item_src AS s WHERE s.Entity = e.Entity AND s.TableName = f.TableName AND s.FieldName = f.FieldName)
ORDER BY e.Entity, f.rowid;

-- Language strings of the items: labels and tool tips, shared by the entities that show
-- the same field.
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'lbl' || TableName || '.' || FieldName, Label FROM item_src ORDER BY Seq;
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'tip' || TableName || '.' || FieldName, Tooltip FROM item_src WHERE Tooltip <> '' ORDER BY Seq;

INSERT INTO DD_Dsp_Item (ParentEntity, TableName, FieldName, FieldName2, ControlType, LabelRef, TooltipRef, DescriptionRef,
                         DefaultValueRef, DareTag, AllowBlank, AllowZero, AllowedChars, MinValue, MaxValue, StdUnitsRef,
                         PickListRef, DbPickListRef, GePickListRef, EnabledConstraint, VisibleConstraint,
                         RequiredConstraint, ValidConstraint, InvalidMsgRef, BlankOnHide, HasClassification,
                         HasCalculator, HasModel, WriteAccess, Page1494, Block1494, EditorExtra, DisplayOrder)
SELECT s.Entity, s.TableName, s.FieldName, NULL, s.ControlType, 'lbl' || s.TableName || '.' || s.FieldName,
       CASE WHEN s.Tooltip <> '' THEN 'tip' || s.TableName || '.' || s.FieldName END, NULL,
       NULL, NULL, s.AllowBlank, 1, '', s.MinValue, s.MaxValue, nullif(s.StdUnitsRef, ''),
       CASE WHEN s.ControlType = 'PICKLIST' THEN s.List END,
       CASE WHEN s.ControlType IN ('DBPICKLIST', 'FIXEDDBPICKLIST') THEN s.List END,
       CASE WHEN s.ControlType = 'GRIDEDITORPICKLIST' THEN s.List END,
       '', '', '', '', NULL, 0, 0, 0, 0, '', s.Page1494, s.Block1494, NULL,
       (SELECT count(*) FROM item_src AS o WHERE o.Entity = s.Entity AND o.Seq <= s.Seq) * 10
FROM item_src AS s
WHERE s.Seq = (SELECT min(Seq) FROM item_src AS d WHERE d.Entity = s.Entity AND d.TableName = s.TableName AND d.FieldName = s.FieldName)
ORDER BY s.Seq;

-- Under "General Information" the recommending and the approving authority's fields stand one
-- block after the other, each with "Name", "Title" and "Date Signed": a copied field whose label
-- another of its items shows reads with its block's name there ("Approval Authority Name").
CREATE TEMP TABLE gi_named AS
SELECT s.FieldName, s.Entity || ' ' || s.Label AS Label
FROM item_src AS s
WHERE s.TableName = 'Certification' AND s.Entity <> 'General Information'
  AND s.Seq = (SELECT min(Seq) FROM item_src AS f WHERE f.TableName = s.TableName AND f.FieldName = s.FieldName)
  AND (SELECT count(*) FROM item_src AS o WHERE o.Entity = 'General Information' AND o.TableName = 'Certification'
       AND o.Label = s.Label) > 1;
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'lblGeneralInformation.' || FieldName, Label FROM gi_named;
UPDATE DD_Dsp_Item SET LabelRef = 'lblGeneralInformation.' || FieldName
WHERE ParentEntity = 'General Information' AND TableName = 'Certification'
  AND FieldName IN (SELECT FieldName FROM gi_named);

-- Two-valued coordinates.
UPDATE DD_Dsp_Item SET FieldName2 = 'Latitude' WHERE TableName = 'Location' AND FieldName = 'Longitude';

-- Fields of the records that can be classified carry their own classification; the
-- version and bookkeeping fields do not.
UPDATE DD_Dsp_Item SET HasClassification = 1
WHERE TableName IN (SELECT TableName FROM DD_Dsp_LogicalRecord_Tables
                    WHERE LogicalRecordName IN ('Certification', 'Transmitter', 'Receiver', 'Antenna', 'Location')
                      AND LogicalRecordName = NextLogicalRecordName)
  AND TableName <> 'CertificationStatusLog'
  AND FieldName NOT IN ('Approved', 'Timestamp', 'CoordinationID', 'DateOfImport', 'AppSecurity', 'Proxy', 'Agency',
                        'LayerName', 'Top', 'Left', 'KnobTop', 'KnobLeft', 'Baseline', 'Ord');
-- A curve's points and its frequency constant are numbers the application pages compute with:
-- they print under the classification of the curve's type.
UPDATE DD_Dsp_Item SET HasClassification = 0
WHERE (FieldName IN ('Value', 'Offset')
       AND TableName IN ('TxFundamentalCurvePt', 'TxHarmonicCurvePt', 'TxSpuriousEmCurvePt', 'IFSelectCurvePt',
                         'RFSelectCurvePt'))
   OR (FieldName = 'Constant'
       AND TableName IN ('TxFundamentalCurve', 'TxHarmonicCurve', 'TxSpuriousEmCurve', 'IFSelectCurve', 'RFSelectCurve'));

-- Nobody types version times, import times or diagram positions.
UPDATE DD_Dsp_Item SET WriteAccess = 'False'
WHERE FieldName IN ('Timestamp', 'DateOfImport', 'Top', 'Left', 'KnobTop', 'KnobLeft', 'AppSecurity')
   OR TableName = 'CertificationStatusLog';
UPDATE DD_Dsp_Item SET WriteAccess = 'Certifier'
WHERE ParentEntity IN ('Recommending Authority', 'Approval Authority', 'Approval Comment')
   OR (TableName = 'Certification' AND FieldName IN ('RecommendationsPreamble', 'RecommendingAuthorityName',
       'RecommendingAuthorityTitle', 'RecommendingDateSigned', 'ApprovingAuthorityName', 'ApprovingAuthorityTitle',
       'ApprovingDateSigned', 'ApprovalStatement', 'ApprovingComment'))
   OR FieldName IN ('Accepted', 'AcceptedLowFreq', 'AcceptedHighFreq', 'AcceptedPower', 'AddedByCertifier');
UPDATE DD_Dsp_Item SET WriteAccess = 'Certifier' WHERE FieldName = 'Approved';
-- A band's lower edge is the upper edge of the band below it (0 Hz for the first): the table of
-- allocation works it out, nobody types it.
UPDATE DD_Dsp_Item SET WriteAccess = 'False' WHERE TableName = 'AllocationFrequency' AND FieldName = 'LowFreq';
-- A location's layer changes only with its feature, through the map.
UPDATE DD_Dsp_Item SET WriteAccess = 'False' WHERE TableName = 'Location' AND FieldName = 'LayerName';

-- Fixed frequencies and tuning ranges.
UPDATE DD_Dsp_Item SET VisibleConstraint = 'FixedFreqInd = True', BlankOnHide = 1
WHERE TableName IN ('TxFreq', 'RxFreq', 'LegacyFreq') AND FieldName = 'FixedFreq';
UPDATE DD_Dsp_Item SET VisibleConstraint = 'FixedFreqInd = False', BlankOnHide = 1
WHERE TableName IN ('TxFreq', 'RxFreq', 'LegacyFreq')
  AND FieldName IN ('LowTuned', 'HighTuned', 'TuningIncr', 'NumFreqs', 'MinSeparation', 'LowestUsableChannel');
UPDATE DD_Dsp_Item SET RequiredConstraint = 'FixedFreqInd = True'
WHERE TableName IN ('TxFreq', 'RxFreq', 'LegacyFreq') AND FieldName = 'FixedFreq';
UPDATE DD_Dsp_Item SET RequiredConstraint = 'FixedFreqInd = False'
WHERE TableName IN ('TxFreq', 'RxFreq', 'LegacyFreq') AND FieldName IN ('LowTuned', 'HighTuned');

-- Modulations: spread spectrum, pulses and radar items show where they apply (a radar's
-- modulation has no modulation type).
UPDATE DD_Dsp_Item SET VisibleConstraint = 'TxSpreadSpectrum = True', BlankOnHide = 1
WHERE TableName = 'TxModulations'
  AND FieldName IN ('SpreadSpecType', 'SpreadSpecChipRate', 'SpreadSpecProcGain', 'PseudorandomCodePeriod', 'CodeRepRate',
                    'FreqHopRate', 'FreqHopDwellTime', 'FreqHopPulsesPerDwell', 'NumFreqHopSets', 'NumFreqPerHopSet',
                    'LowFreqHop', 'HighFreqHop', 'MaxRangeFreqHop');
UPDATE DD_Dsp_Item SET VisibleConstraint = 'TxRadarComm = R OR ModulationType = P', BlankOnHide = 1
WHERE TableName = 'TxModulations'
  AND FieldName IN ('PulseWidth', 'PulseRepRate', 'PulseRiseTime', 'PulseFallTime', 'PulseDutyCycle', 'PulseBitRate',
                    'PulseCompRatio', 'PulseCompDev', 'PulseModWidth', 'PulsePeakDev', 'PulseDurationLowerLimit',
                    'PulseDurationUpperLimit', 'PrrLowerLimit', 'PrrUpperLimit');
UPDATE DD_Dsp_Item SET VisibleConstraint = 'RadarType = 7', BlankOnHide = 1
WHERE TableName = 'TxModulations' AND FieldName IN ('SubPulse', 'SubPulseWidth', 'SubPulseRiseTime', 'SubPulseFallTime');
UPDATE DD_Dsp_Item SET VisibleConstraint = 'TxRadarComm = R', BlankOnHide = 1
WHERE TableName = 'TxModulations' AND FieldName IN ('RadarType', 'RadarGain', 'RadarLowFreq', 'RadarHighFreq', 'FmCwFreqDev', 'FMChirpPeriod');
UPDATE DD_Dsp_Item SET VisibleConstraint = 'JUSTIFYSHORTRISETIMENEEDED', RequiredConstraint = 'JUSTIFYSHORTRISETIMENEEDED'
WHERE TableName = 'TxModulations' AND FieldName = 'JustifyShortRiseTime';
UPDATE DD_Dsp_Item SET ValidConstraint = 'MODULATIONTYPEVALID', InvalidMsgRef = 'msgModulationTypeInvalid'
WHERE TableName = 'TxModulations' AND FieldName = 'ModulationType';

-- Locations: the items of each kind of location.
UPDATE DD_Dsp_Item SET VisibleConstraint = 'LocationType = C OR LocationType = R', BlankOnHide = 1
WHERE TableName = 'Location' AND FieldName IN ('Longitude', 'Radius');
UPDATE DD_Dsp_Item SET VisibleConstraint = 'LocationType = G', BlankOnHide = 1
WHERE TableName = 'Location' AND FieldName = 'GeostationaryLongitude';
UPDATE DD_Dsp_Item SET VisibleConstraint = 'LocationType = S', BlankOnHide = 1
WHERE TableName = 'Location' AND FieldName IN ('Apogee', 'Perigee', 'EquatorialInclination', 'PeriodOfOrbit');

-- Antennas: the dimensions of apertures and the elements of phased arrays.
UPDATE DD_Dsp_Item SET VisibleConstraint = 'AntType = 01', BlankOnHide = 1
WHERE TableName = 'Antenna' AND FieldName IN ('AntDishDiameter', 'AntHorzDimension', 'AntVertDimension');
UPDATE DD_Dsp_Item SET VisibleConstraint = 'AntType = 74', BlankOnHide = 1
WHERE TableName = 'Antenna' AND FieldName IN ('AntNumElementsPhased', 'AntNumMainBeamPhased');
UPDATE DD_Dsp_Item SET EnabledConstraint = 'False' WHERE TableName = 'Antenna' AND FieldName = 'AntType'
  AND ParentEntity IN ('Aperture', 'Linear', 'PhasedArray');

-- Stations: point-to-point flag when the station type asks for it.
UPDATE DD_Dsp_Item SET RequiredConstraint = 'STATIONPOINTTOPOINTFLAGNEEDED'
WHERE TableName = 'Stations' AND FieldName = 'PointToPointFlag';

-- Trunking assignments and references.
UPDATE DD_Dsp_Item SET VisibleConstraint = 'ReferenceToCert = False' WHERE TableName = 'CertificationReference'
  AND FieldName IN ('ReferenceAuthor', 'ReferenceOrganization', 'ReferenceSinNum');

-- A frequency or power that must be given may not be zero either.
UPDATE DD_Dsp_Item SET AllowZero = 0 WHERE StdUnitsRef IN ('Frequency', 'Power') AND AllowBlank = 0;

-- Items that the engineering models can compute.
UPDATE DD_Dsp_Item SET HasModel = 1
WHERE (TableName = 'TxEmDes' AND FieldName = 'NecessaryBW')
   OR (TableName = 'Sensitivity' AND FieldName = 'Sensitivity')
   OR (TableName = 'Receiver' AND FieldName = 'RxImageReject');
UPDATE DD_Dsp_Item SET HasCalculator = 1
WHERE TableName = 'TxModulations'
  AND FieldName IN ('AngleDevRatio', 'AngleMaxMod', 'AnglePeakFreqDev', 'DeviationRatio', 'MaxModFreq', 'DigPeakDev',
                    'PulseWidth', 'PulseRepRate', 'PulseDutyCycle');
UPDATE DD_Dsp_Item SET HasCalculator = 1
WHERE TableName = 'Sensitivity' AND FieldName IN ('NoiseFigure', 'NoiseTemp');

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString) VALUES
('msgModulationTypeInvalid', 'The modulation type does not match the emission designator.');

-- Defaults of the items that may not stay blank.
CREATE TEMP TABLE default_src (TableName TEXT, FieldName TEXT, Value TEXT);
INSERT INTO default_src VALUES
('Certification', 'Stage', '1'), ('Certification', 'Approved', 'Unapproved'), ('Certification', 'SpHandCode', 'A'),
('Transmitter', 'Approved', 'Unapproved'), ('Transmitter', 'TxRadarComm', 'C'),
('Receiver', 'Approved', 'Unapproved'), ('Antenna', 'Approved', 'Unapproved'), ('Location', 'Approved', 'Unapproved'),
('Location', 'LocationType', 'C'), ('TxPower', 'PowerType', 'M'), ('Stations', 'Data', 'True'),
('CertificationReference', 'TypeofReference', 'Document'), ('CertificationStage', 'Stage', '1'),
('StageStart', 'Stage', '1'), ('StageNumberofUnits', 'Stage', '1'), ('TxFreq', 'FixedFreqInd', 'True'),
('RxFreq', 'FixedFreqInd', 'True'), ('LegacyFreq', 'FixedFreqInd', 'True'),
('ComplianceCheck', 'Severity', 'FAILURE'), ('ComplianceCheck', 'Order', '5'), ('ComplianceCheck', 'Approved', 'Unapproved'),
('StdCurve', 'Approved', 'Unapproved'), ('TableOfAllocation', 'Approved', 'Unapproved'), ('Recommendation', 'Approved', 'Unapproved'),
('StdCurveSegment', 'Severity', 'FAILURE'), ('StdCurveSegment', 'XVariable', 'Fd'), ('StdCurveSegment', 'YVariable', 'dB'),
('AllocationRadioService', 'PrimarySecondary', 'P');
-- Every version of a record names its coordination body; a new one starts with the usual one.
INSERT INTO default_src
SELECT DISTINCT t.TableName, 'CoordinationID', 'J/F 12'
FROM DD_Dsp_LogicalRecord_Tables AS t JOIN DD_Dsp_LogicalRecord_Id_Fields AS f ON f.LogicalRecordName = t.LogicalRecordName
WHERE ifnull(t.ParentRelation, '') = '' AND f.LogicalRecordIdField = 'CoordinationID';
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'def' || TableName || '.' || FieldName, Value FROM default_src;
UPDATE DD_Dsp_Item SET DefaultValueRef = 'def' || TableName || '.' || FieldName
WHERE EXISTS (SELECT 1 FROM default_src AS d WHERE d.TableName = DD_Dsp_Item.TableName AND d.FieldName = DD_Dsp_Item.FieldName);

-- The noise figure is stored as a power ratio and shown in decibels.
UPDATE DD_Dsp_Item SET StdUnitsRef = (SELECT Label FROM level_units)
WHERE TableName = 'Sensitivity' AND FieldName = 'NoiseFigure';

-- The items that name a record may not stay blank: the record could not be stored without
-- them. The time of a version is written by the program when it stores.
UPDATE DD_Dsp_Item SET AllowBlank = 0
WHERE FieldName <> 'Timestamp'
  AND EXISTS (SELECT 1 FROM DD_Dsp_LogicalRecord_Tables AS t
              JOIN DD_Dsp_LogicalRecord_Id_Fields AS f ON f.LogicalRecordName = t.LogicalRecordName
              WHERE ifnull(t.ParentRelation, '') = '' AND t.TableName = DD_Dsp_Item.TableName
                AND f.LogicalRecordIdField = DD_Dsp_Item.FieldName);

-- Typed numbers: only the characters of a number, and a range the stored column can hold, so
-- that a text that is no number is refused where it is typed.
CREATE TEMP VIEW number_items AS
SELECT i.rowid AS ItemRow, f.FieldType
FROM DD_Dsp_Item AS i JOIN DD_Dsp_Field AS f ON f.TableName = i.TableName AND f.FieldName = i.FieldName
WHERE i.ControlType = 'EDITBOX'
  AND f.FieldType IN ('adDouble', 'adSingle', 'adCurrency', 'adInteger', 'adSmallInt', 'adUnsignedTinyInt');
UPDATE DD_Dsp_Item SET AllowedChars =
    CASE (SELECT FieldType FROM number_items WHERE ItemRow = DD_Dsp_Item.rowid)
        WHEN 'adDouble' THEN '0123456789.-+Ee' WHEN 'adSingle' THEN '0123456789.-+Ee'
        WHEN 'adCurrency' THEN '0123456789.-+' ELSE '0123456789-+' END
WHERE rowid IN (SELECT ItemRow FROM number_items) AND ifnull(AllowedChars, '') = '';
UPDATE DD_Dsp_Item SET MinValue =
    CASE (SELECT FieldType FROM number_items WHERE ItemRow = DD_Dsp_Item.rowid)
        WHEN 'adInteger' THEN '-2147483648' WHEN 'adSmallInt' THEN '-32768' WHEN 'adUnsignedTinyInt' THEN '0'
        ELSE '-1E+300' END
WHERE rowid IN (SELECT ItemRow FROM number_items) AND ifnull(MinValue, '') = '';
UPDATE DD_Dsp_Item SET MaxValue =
    CASE (SELECT FieldType FROM number_items WHERE ItemRow = DD_Dsp_Item.rowid)
        WHEN 'adInteger' THEN '2147483647' WHEN 'adSmallInt' THEN '32767' WHEN 'adUnsignedTinyInt' THEN '255'
        ELSE '1E+300' END
WHERE rowid IN (SELECT ItemRow FROM number_items) AND ifnull(MaxValue, '') = '';

-- A control that checks a range tests both ends: an item with one bound gets the other as far
-- as numbers go.
UPDATE DD_Dsp_Item SET MaxValue = '1E+300' WHERE ifnull(MinValue, '') <> '' AND ifnull(MaxValue, '') = '';
UPDATE DD_Dsp_Item SET MinValue = '-1E+300' WHERE ifnull(MaxValue, '') <> '' AND ifnull(MinValue, '') = '';

-- Required items are shown in bold.
UPDATE DD_Dsp_Item SET RequiredConstraint = 'True' WHERE AllowBlank = 0 AND ifnull(RequiredConstraint, '') = '';
