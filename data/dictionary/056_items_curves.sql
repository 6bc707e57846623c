-- Curve header and point items (staged; see 050_items_certification.sql). The point rows
-- are entities of their own, never shown in the tree, so that printouts and exchange
-- files find an item for every stored value. Point levels are stored as power ratios and
-- shown in decibels.

INSERT INTO DD_Dsp_Entity (Entity, TableName, ParentEntity, MinOccurs, MaxOccurs, DisplayOrder, LabelRef, NameFunc,
                           NameField, TreeViewEditor, EditorExtra, Editor, JoinTable, JoinTableFilter,
                           TableFilterField, TableFilterValue, DisplayedConstraint, MenuName, WriteAccess, SortFields)
VALUES
('RFFundamentalCurve Point', 'TxFundamentalCurvePt', 'RFFundamentalCurve', 0, 0, 1041, 'entCurvePoint', 'Field', 'Offset|Value', 'GridEditor', '', 'Tree View', '', '', '', '', 'False', '', '', 'Offset'),
('Harmonic Point', 'TxHarmonicCurvePt', 'Harmonic', 0, 0, 1061, 'entCurvePoint', 'Field', 'Offset|Value', 'GridEditor', '', 'Tree View', '', '', '', '', 'False', '', '', 'Offset'),
('SpuriousEmission Point', 'TxSpuriousEmCurvePt', 'SpuriousEmission', 0, 0, 1071, 'entCurvePoint', 'Field', 'Offset|Value', 'GridEditor', '', 'Tree View', '', '', '', '', 'False', '', '', 'Offset'),
('IF Selectivity Point', 'IFSelectCurvePt', 'IF Selectivity', 0, 0, 1131, 'entCurvePoint', 'Field', 'Offset|Value', 'GridEditor', '', 'Tree View', '', '', '', '', 'False', '', '', 'Offset'),
('RF Selectivity Point', 'RFSelectCurvePt', 'RF Selectivity', 0, 0, 1141, 'entCurvePoint', 'Field', 'Offset|Value', 'GridEditor', '', 'Tree View', '', '', '', '', 'False', '', '', 'Offset');
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString) VALUES ('entCurvePoint', 'Curve Point');

CREATE TEMP TABLE curve_tables (Entity TEXT, HeaderTable TEXT, PointEntity TEXT, PointTable TEXT, Page TEXT, Block TEXT);
INSERT INTO curve_tables VALUES
('RFFundamentalCurve', 'TxFundamentalCurve', 'RFFundamentalCurve Point', 'TxFundamentalCurvePt', 'Transmitter', '12'),
('Harmonic', 'TxHarmonicCurve', 'Harmonic Point', 'TxHarmonicCurvePt', 'Transmitter', '21'),
('SpuriousEmission', 'TxSpuriousEmCurve', 'SpuriousEmission Point', 'TxSpuriousEmCurvePt', 'Transmitter', '22'),
('IF Selectivity', 'IfSelectCurve', 'IF Selectivity Point', 'IFSelectCurvePt', 'Receiver', '10'),
('RF Selectivity', 'RfSelectCurve', 'RF Selectivity Point', 'RFSelectCurvePt', 'Receiver', '11');

-- The ratio configuration when the template has it, else plain decibels.
CREATE TEMP VIEW level_units AS
SELECT coalesce((SELECT Label FROM data.PreferredUnits WHERE Label = 'Power Ratio'), 'Gain/Loss') AS Label;

INSERT INTO item_src (Entity, TableName, FieldName, ControlType, Label, Tooltip, StdUnitsRef, List, MinValue, MaxValue, AllowBlank, Page1494, Block1494)
SELECT c.Entity, c.HeaderTable, f.FieldName, f.ControlType, f.Label, f.Tooltip, f.Units, f.List, '', '', 1, c.Page, c.Block
FROM curve_tables AS c,
     (SELECT 1 AS Ord, 'CurveType' AS FieldName, 'EDITBOX' AS ControlType, 'Curve Type' AS Label, 'Kind of the stored curve' AS Tooltip, '' AS Units, '' AS List
      UNION ALL SELECT 2, 'DareCurveType', 'EDITBOX', 'National Curve Type', 'Curve type code of the national application', '', ''
      UNION ALL SELECT 3, 'MsrCalc', 'PICKLIST', 'Measured or Calculated', 'Whether the points were measured or calculated', '', 'MeasuredCalcedPickList'
      UNION ALL SELECT 4, 'Factor', 'PICKLIST', 'Harmonic Number', 'Multiple of the carrier frequency at which the curve is centred (Fx)', '', 'HarmonicNumPickList'
      UNION ALL SELECT 5, 'Constant', 'STDUNITS2', 'Frequency Constant', 'Frequency added to the centre of the curve (Fk)', 'Bandwidth/Selectivity', '') AS f
WHERE (f.FieldName <> 'Factor' OR c.Entity = 'Harmonic')
ORDER BY c.rowid, f.Ord;

INSERT INTO item_src (Entity, TableName, FieldName, ControlType, Label, Tooltip, StdUnitsRef, List, MinValue, MaxValue, AllowBlank, Page1494, Block1494)
SELECT c.PointEntity, c.PointTable, f.FieldName, 'STDUNITS2', f.Label, f.Tooltip,
       CASE WHEN f.FieldName = 'Value' THEN (SELECT Label FROM level_units) ELSE 'Bandwidth/Selectivity' END,
       '', '', '', 1, c.Page, c.Block
FROM curve_tables AS c,
     (SELECT 1 AS Ord, 'Offset' AS FieldName, 'Offset' AS Label, 'Distance of the point from the centre of the curve' AS Tooltip
      UNION ALL SELECT 2, 'Value', 'Level', 'Level of the curve at the offset, relative to its peak') AS f
ORDER BY c.rowid, f.Ord;
