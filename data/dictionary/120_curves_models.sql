-- Curve configurations of the spectral curves, and the engineering models with their
-- inputs and outputs.

CREATE TEMP TABLE curve_src (
    Seq INTEGER PRIMARY KEY,
    CurveName TEXT, CurveTableName TEXT, PointTableName TEXT, DareCurveType TEXT, Log10X INTEGER, PeakMethod TEXT,
    PeakRelativeTo TEXT, PeakValueAssumed INTEGER, DefaultPeakValue REAL, DefaultPeak TEXT, DefaultOffset TEXT,
    DefaultValue TEXT, DefaultMaximum INTEGER, DefaultPoints TEXT, MinimumValueDb REAL, MaximumValueDb REAL,
    YLowerDb REAL, YUpperDb REAL, YAutoScale INTEGER, ScaleConfigName TEXT, AllowEmptyCurve INTEGER,
    ClassificationEnabled INTEGER, MaximumEnabled INTEGER, MsrCalcEnabled INTEGER, OffsetEnabled INTEGER,
    ValueEnabled INTEGER, HasModel INTEGER,
    ValueLabel TEXT, PeakLabel TEXT, OffsetLabel TEXT, YLabel TEXT, XLabel TEXT, PeakDescription TEXT,
    OffsetDescription TEXT, ValueDescription TEXT
);

INSERT INTO curve_src (CurveName, CurveTableName, PointTableName, DareCurveType, Log10X, PeakMethod, PeakRelativeTo,
    PeakValueAssumed, DefaultPeakValue, DefaultPeak, DefaultOffset, DefaultValue, DefaultMaximum, DefaultPoints,
    MinimumValueDb, MaximumValueDb, YLowerDb, YUpperDb, YAutoScale, ScaleConfigName, AllowEmptyCurve,
    ClassificationEnabled, MaximumEnabled, MsrCalcEnabled, OffsetEnabled, ValueEnabled, HasModel,
    ValueLabel, PeakLabel, OffsetLabel, YLabel, XLabel, PeakDescription, OffsetDescription, ValueDescription) VALUES
('RFFundamentalCurve', 'TxFundamentalCurve', 'TxFundamentalCurvePt', 'RFSPCT', 0, 'Carrier', 'Fc', 1, 0, '', '', '', 0, '0,0',
 -200, 0, -100, 0, 1, 'Bandwidth/Selectivity', 0, 1, 0, 1, 1, 1, 1,
 'Attenuation', 'Carrier', 'Offset from Carrier', 'Attenuation (dB)', '', 'The emission is centred on the carrier frequency Fc.',
 'Distance of the point from the carrier frequency.', 'Attenuation of the emission at the offset, relative to its peak.'),
('HarmonicCurve', 'TxHarmonicCurve', 'TxHarmonicCurvePt', 'TXHARM', 0, 'Harmonic', 'Fc', 0, 0, '2', '0', '', 1, '0,',
 -200, 0, -120, 0, 1, 'Bandwidth/Selectivity', 0, 1, 1, 1, 1, 1, 0,
 'Attenuation', 'Harmonic Number', 'Offset from Harmonic', 'Attenuation (dB)', '', 'Harmonic of the carrier frequency (Fx times Fc).',
 'Distance of the point from the harmonic frequency.', 'Attenuation of the harmonic relative to the fundamental emission.'),
('SpuriousEmissionCurve', 'TxSpuriousEmCurve', 'TxSpuriousEmCurvePt', 'TXSPUR', 0, 'Constant', 'Fc', 0, 0, '', '0', '', 1, '0,',
 -200, 0, -120, 0, 1, 'Bandwidth/Selectivity', 0, 1, 1, 1, 1, 1, 0,
 'Attenuation', 'Frequency Constant', 'Offset', 'Attenuation (dB)', '', 'Frequency of the spurious emission relative to the carrier (Fk).',
 'Distance of the point from the spurious emission.', 'Attenuation of the spurious emission relative to the fundamental emission.'),
('IFSelectCurve', 'IfSelectCurve', 'IFSelectCurvePt', 'IFSEL', 0, 'Absolute', '0', 1, 0, '', '', '', 0, '0,0',
 -200, 0, -100, 0, 1, 'Bandwidth/Selectivity', 0, 1, 0, 1, 1, 1, 1,
 'Rejection', 'Intermediate Frequency', 'Offset from IF', 'Rejection (dB)', '', 'Intermediate frequency of the stage (Fk).',
 'Distance of the point from the intermediate frequency.', 'Rejection of a signal at the offset.'),
('RFSelectCurve', 'RfSelectCurve', 'RFSelectCurvePt', 'RFSEL', 0, 'Carrier', 'Fc', 1, 0, '', '', '', 0, '0,0',
 -200, 0, -100, 0, 1, 'Bandwidth/Selectivity', 0, 1, 0, 1, 1, 1, 0,
 'Rejection', 'Tuned Frequency', 'Offset from Tuned Frequency', 'Rejection (dB)', '', 'The selectivity is centred on the tuned frequency Fc.',
 'Distance of the point from the tuned frequency.', 'Rejection of a signal at the offset.'),
-- Computed by the power-flux-density model: levels over the angle of arrival, 0 to 90 degrees.
('PowerFluxDensityCurve', '', '', 'PFD', 0, 'Absolute', '0', 1, 0, '0', '', '', 0, '',
 -250, 0, -200, -100, 1, 'Angle', 1, 1, 0, 0, 0, 0, 1,
 'Power Flux Density', 'Reference', 'Angle of Arrival', 'PFD (dBW/m²)', 'Angle of Arrival (degrees)', 'Power flux density at the surface of the Earth.',
 'Angle of arrival above the horizontal plane.', 'Power flux density in the reference bandwidth.');

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'crv' || CurveName || '.ValueLabel', ValueLabel FROM curve_src WHERE ValueLabel <> ''
UNION ALL SELECT 'crv' || CurveName || '.PeakLabel', PeakLabel FROM curve_src WHERE PeakLabel <> ''
UNION ALL SELECT 'crv' || CurveName || '.OffsetLabel', OffsetLabel FROM curve_src WHERE OffsetLabel <> ''
UNION ALL SELECT 'crv' || CurveName || '.YLabel', YLabel FROM curve_src WHERE YLabel <> ''
UNION ALL SELECT 'crv' || CurveName || '.XLabel', XLabel FROM curve_src WHERE XLabel <> ''
UNION ALL SELECT 'crv' || CurveName || '.PeakDescription', PeakDescription FROM curve_src WHERE PeakDescription <> ''
UNION ALL SELECT 'crv' || CurveName || '.OffsetDescription', OffsetDescription FROM curve_src WHERE OffsetDescription <> ''
UNION ALL SELECT 'crv' || CurveName || '.ValueDescription', ValueDescription FROM curve_src WHERE ValueDescription <> '';

INSERT INTO DD_Dsp_SpectralCurve (CurveName, CurveTableName, PointTableName, DareCurveType, InterpolateOnLog10XScale,
    PeakMethod, PeakRelativeTo, PeakValueAssumed, DefaultPeakValue, DefaultPeak, DefaultOffset, DefaultValue,
    DefaultMaximum, DefaultPoints, MinimumValueDb, MaximumValueDb, YLowerDb, YUpperDb, YAutoScale, ScaleConfigName,
    AllowEmptyCurve, ClassificationEnabled, MaximumEnabled, MsrCalcEnabled, OffsetEnabled, ValueEnabled, HasModel,
    ValueLabelRef, PeakLabelRef, OffsetLabelRef, YLabelRef, XLabelRef, PeakDescriptionRef, OffsetDescriptionRef,
    ValueDescriptionREf)
SELECT CurveName, CurveTableName, PointTableName, DareCurveType, Log10X, PeakMethod, PeakRelativeTo, PeakValueAssumed,
       DefaultPeakValue, DefaultPeak, DefaultOffset, DefaultValue, DefaultMaximum, DefaultPoints, MinimumValueDb,
       MaximumValueDb, YLowerDb, YUpperDb, YAutoScale, ScaleConfigName, AllowEmptyCurve, ClassificationEnabled,
       MaximumEnabled, MsrCalcEnabled, OffsetEnabled, ValueEnabled, HasModel,
       CASE WHEN ValueLabel <> '' THEN 'crv' || CurveName || '.ValueLabel' END,
       CASE WHEN PeakLabel <> '' THEN 'crv' || CurveName || '.PeakLabel' END,
       CASE WHEN OffsetLabel <> '' THEN 'crv' || CurveName || '.OffsetLabel' END,
       CASE WHEN YLabel <> '' THEN 'crv' || CurveName || '.YLabel' END,
       CASE WHEN XLabel <> '' THEN 'crv' || CurveName || '.XLabel' END,
       CASE WHEN PeakDescription <> '' THEN 'crv' || CurveName || '.PeakDescription' END,
       CASE WHEN OffsetDescription <> '' THEN 'crv' || CurveName || '.OffsetDescription' END,
       CASE WHEN ValueDescription <> '' THEN 'crv' || CurveName || '.ValueDescription' END
FROM curve_src ORDER BY Seq;

-- Engineering models. The model name selects the computation; the inputs and outputs name
-- the data items they read and write (entity and field). Inputs the user types that are
-- no field of a record are items of the entity "Model Inputs" over the table ModelPrompt,
-- which holds no rows.
INSERT INTO DD_Dsp_Entity (Entity, TableName, ParentEntity, MinOccurs, MaxOccurs, DisplayOrder, LabelRef, NameFunc,
                           NameField, TreeViewEditor, EditorExtra, Editor, JoinTable, JoinTableFilter,
                           TableFilterField, TableFilterValue, DisplayedConstraint, MenuName, WriteAccess, SortFields)
VALUES ('Model Inputs', 'ModelPrompt', '', 0, 0, 2100, 'entModelInputs', 'None', '', '', '', 'Tree View', '', '', '', '',
        'False', '', '', '');
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString) VALUES ('entModelInputs', 'Model Inputs');

CREATE TEMP TABLE model_prompt_src (
    Seq INTEGER PRIMARY KEY, FieldName TEXT, ControlType TEXT, Label TEXT, Tooltip TEXT, StdUnitsRef TEXT, PickListRef TEXT
);
INSERT INTO model_prompt_src (FieldName, ControlType, Label, Tooltip, StdUnitsRef, PickListRef) VALUES
('SideBand', 'PICKLIST', 'Sidebands', 'Single or double sideband amplitude modulation', '', 'SideBandPickList'),
('DeviationFactor', 'EDITBOX', 'Deviation Factor', 'Deviation factor d of the binary FSK emission', '', ''),
('GaussianFilterWidth', 'STDUNITS2', 'Gaussian Filter Width', 'Bandwidth of the Gaussian pre-modulation filter', 'Bandwidth/Selectivity', ''),
('IfFrequency', 'STDUNITS2', 'Intermediate Frequency', 'Intermediate frequency of the receiver', 'Frequency', ''),
('Bandwidth3dB', 'STDUNITS2', '3 dB Bandwidth', 'IF bandwidth at 3 dB', 'Bandwidth/Selectivity', ''),
('Bandwidth20dB', 'STDUNITS2', '20 dB Bandwidth', 'IF bandwidth at 20 dB (0 when not known)', 'Bandwidth/Selectivity', ''),
('Bandwidth60dB', 'STDUNITS2', '60 dB Bandwidth', 'IF bandwidth at 60 dB (0 when not known)', 'Bandwidth/Selectivity', ''),
('SignalToNoise', 'STDUNITS2', 'Required Signal to Noise', 'Signal-to-noise ratio the receiver needs', 'Gain/Loss', ''),
('ReferenceBandwidth', 'STDUNITS2', 'Reference Bandwidth', 'Bandwidth over which the power flux density is given', 'Bandwidth/Selectivity', ''),
('SatelliteLinkType', 'PICKLIST', 'Satellite Link Type', 'Space-to-Earth or space-to-space link', '', 'SatelliteLinkTypePickList');

INSERT OR IGNORE INTO DD_Dsp_PickList_EN (PickListName, PlDisplayStrings, PlValues, PlDisplayValue) VALUES
('SideBandPickList', 'Single Sideband|Double Sideband', 'Single|Double', 0),
('SatelliteLinkTypePickList', 'Space to Earth|Space to Space', 'S-E|S-S', 0);

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'lblModelPrompt.' || FieldName, Label FROM model_prompt_src
UNION ALL SELECT 'tipModelPrompt.' || FieldName, Tooltip FROM model_prompt_src;

INSERT INTO DD_Dsp_Item (ParentEntity, TableName, FieldName, ControlType, LabelRef, TooltipRef, AllowBlank, AllowZero,
                         StdUnitsRef, PickListRef, DisplayOrder)
SELECT 'Model Inputs', 'ModelPrompt', s.FieldName, s.ControlType, 'lblModelPrompt.' || s.FieldName,
       'tipModelPrompt.' || s.FieldName, 1, 1, nullif(s.StdUnitsRef, ''), nullif(s.PickListRef, ''), s.Seq * 10
FROM model_prompt_src AS s ORDER BY s.Seq;

-- Every model is offered for each item it can compute; the user picks the one that fits the
-- emission, since the record the model window opens on (an emission designator, a curve) is
-- not the row that holds the modulation.
INSERT INTO DD_Dsp_Model (ModelName, ModelLabelRef, DisplayOrder, ModelQualifyingConditions) VALUES
('AM', 'mdlAM', 10, ''),
('ASK', 'mdlASK', 20, ''),
('Binary FSK', 'mdlBinaryFSK', 30, ''),
('BPSK', 'mdlBPSK', 40, ''),
('CPFSK', 'mdlCPFSK', 50, ''),
('GMSK', 'mdlGMSK', 60, ''),
('MPSK', 'mdlMPSK', 70, ''),
('MSK', 'mdlMSK', 80, ''),
('PCM', 'mdlPCM', 90, ''),
('QAM', 'mdlQAM', 100, ''),
('Mason', 'mdlMason', 110, ''),
('RxSensitivityTerrestrial', 'mdlRxSensitivityTerrestrial', 200, ''),
('RxSensitivitySpace', 'mdlRxSensitivitySpace', 210, ''),
('ImageRejection', 'mdlImageRejection', 220, ''),
('RadiationHazard', 'mdlRadiationHazard', 300, ''),
('SatPowerFluxDensity', 'mdlSatPowerFluxDensity', 310, '');

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString) VALUES
('mdlAM', 'AM (Amplitude Modulation)'),
('mdlASK', 'ASK (Amplitude Shift Keying)'),
('mdlBinaryFSK', 'Binary FSK (Frequency Shift Keying)'),
('mdlBPSK', 'BPSK (Binary Phase Shift Keying)'),
('mdlCPFSK', 'CPFSK (Continuous Phase FSK)'),
('mdlGMSK', 'GMSK (Gaussian Minimum Shift Keying)'),
('mdlMPSK', 'MPSK (M-ary Phase Shift Keying)'),
('mdlMSK', 'MSK (Minimum Shift Keying)'),
('mdlPCM', 'PCM/FM (Pulse Code Modulation)'),
('mdlQAM', 'QAM (Quadrature Amplitude Modulation)'),
('mdlMason', 'Pulsed Radar'),
('mdlRxSensitivityTerrestrial', 'Receiver Sensitivity (Terrestrial)'),
('mdlRxSensitivitySpace', 'Receiver Sensitivity (Space)'),
('mdlImageRejection', 'Image Rejection'),
('mdlRadiationHazard', 'Radiation Hazard'),
('mdlSatPowerFluxDensity', 'Satellite Power Flux Density'),
('msgModelInputPositive', 'The value must be greater than zero.'),
('msgModelInputStates', 'The number of states must be greater than 1.'),
('msgModelInputNoiseFigure', 'The noise figure must be greater than 0 dB.');

INSERT INTO DD_Dsp_ModelInput (ModelName, ModelInputSeq, ModelInputType, ModelInputEntity, ModelInputField,
                               ModelInputCurveValue, ModelInputConfigName, ModelInputUnits, ModelInputValidation,
                               ModelInputInvalidMsgRef) VALUES
('AM', 1, 'Prompt', 'Model Inputs', 'SideBand', NULL, '', '', '', NULL),
('ASK', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('Binary FSK', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('Binary FSK', 2, 'Field', 'Modulation', 'PeakFreqDeviationIndex', NULL, '', '', '', NULL),
('Binary FSK', 3, 'Prompt', 'Model Inputs', 'DeviationFactor', NULL, '', '', '', NULL),
('BPSK', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('CPFSK', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('CPFSK', 2, 'Field', 'Modulation', 'NumDigStates', NULL, '', '', 'NumDigStates > 1', 'msgModelInputStates'),
('CPFSK', 3, 'Field', 'Modulation', 'DigPeakDev', NULL, '', 'suHz', '', NULL),
('GMSK', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('GMSK', 2, 'Prompt', 'Model Inputs', 'GaussianFilterWidth', NULL, '', 'suHz', '', NULL),
('MPSK', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('MPSK', 2, 'Field', 'Modulation', 'NumDigStates', NULL, '', '', 'NumDigStates > 1', 'msgModelInputStates'),
('MSK', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('PCM', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('PCM', 2, 'Field', 'Modulation', 'DigPeakDev', NULL, '', 'suHz', '', NULL),
('QAM', 1, 'Field', 'Modulation', 'DigBitRate', NULL, '', '', 'DigBitRate > 0', 'msgModelInputPositive'),
('QAM', 2, 'Field', 'Modulation', 'NumDigStates', NULL, '', '', 'NumDigStates > 1', 'msgModelInputStates'),
('Mason', 1, 'Field', 'Modulation', 'PulseWidth', NULL, '', 'suMicroseconds', 'PulseWidth > 0', 'msgModelInputPositive'),
('Mason', 2, 'Field', 'Modulation', 'PulseRiseTime', NULL, '', 'suMicroseconds', '', NULL),
('Mason', 3, 'Field', 'Modulation', 'PulseFallTime', NULL, '', 'suMicroseconds', '', NULL),
('Mason', 4, 'Field', 'Modulation', 'PulseCompRatio', NULL, '', '', '', NULL),
('Mason', 5, 'Field', 'Modulation', 'RadarType', NULL, '', '', '', NULL),
('RxSensitivityTerrestrial', 1, 'Field', 'Sensitivity', 'NecessaryBW', NULL, '', 'suHz', 'NecessaryBW > 0', 'msgModelInputPositive'),
('RxSensitivityTerrestrial', 2, 'Prompt', 'Model Inputs', 'SignalToNoise', NULL, '', '', '', NULL),
('RxSensitivityTerrestrial', 3, 'Field', 'Sensitivity', 'NoiseFigure', NULL, '', 'suDecibels', 'NoiseFigure > 1', 'msgModelInputNoiseFigure'),
('RxSensitivitySpace', 1, 'Field', 'Sensitivity', 'NecessaryBW', NULL, '', 'suHz', 'NecessaryBW > 0', 'msgModelInputPositive'),
('RxSensitivitySpace', 2, 'Prompt', 'Model Inputs', 'SignalToNoise', NULL, '', '', '', NULL),
('RxSensitivitySpace', 3, 'Field', 'Sensitivity', 'NoiseTemp', NULL, '', '', 'NoiseTemp > 0', 'msgModelInputPositive'),
('ImageRejection', 1, 'Prompt', 'Model Inputs', 'IfFrequency', NULL, '', 'suHz', 'IfFrequency > 0', 'msgModelInputPositive'),
('ImageRejection', 2, 'Prompt', 'Model Inputs', 'Bandwidth3dB', NULL, '', 'suHz', 'Bandwidth3dB > 0', 'msgModelInputPositive'),
('ImageRejection', 3, 'Prompt', 'Model Inputs', 'Bandwidth20dB', NULL, '', 'suHz', '', NULL),
('ImageRejection', 4, 'Prompt', 'Model Inputs', 'Bandwidth60dB', NULL, '', 'suHz', '', NULL),
('RadiationHazard', 1, 'Field', 'Power', 'Power', NULL, '', 'suWatts', 'Power > 0', 'msgModelInputPositive'),
('RadiationHazard', 2, 'Field', 'RequestedMode', 'LowFreq', NULL, '', 'suHz', 'LowFreq > 0', 'msgModelInputPositive'),
('RadiationHazard', 3, 'Field', 'Antenna', 'AntMainBeamGain', NULL, '', '', '', NULL),
('SatPowerFluxDensity', 1, 'Field', 'Stage Location', 'Perigee', NULL, '', 'suMeters', 'Perigee > 0', 'msgModelInputPositive'),
('SatPowerFluxDensity', 2, 'Field', 'Coupling', 'SpectralPowerDensity', NULL, '', '', '', NULL),
('SatPowerFluxDensity', 3, 'Field', 'Antenna', 'AntMainBeamGain', NULL, '', '', '', NULL),
('SatPowerFluxDensity', 4, 'Field', 'Model Inputs', 'SatelliteLinkType', NULL, '', '', '', NULL),
('SatPowerFluxDensity', 5, 'Prompt', 'Model Inputs', 'ReferenceBandwidth', NULL, '', 'suHz', 'ReferenceBandwidth > 0', 'msgModelInputPositive'),
('SatPowerFluxDensity', 6, 'Grid', 'RequestedMode', 'LowFreq', NULL, 'ModelFrequencyRangesGrid', 'suHz', '', NULL),
('SatPowerFluxDensity', 7, 'Grid', 'Station', 'SID', NULL, 'ModelCriteriaGrid', '', '', NULL);

-- Grids of the table-valued inputs: frequency ranges of the modes, station types.
INSERT INTO DD_Dsp_GridEditorPickList_EN (GridEditorPickListName, GePlEntity, GePlTitle, GePlListView, GePlFields,
    GePlFilterFields, GePlSortFields, GePlOrdinalField, GePlReturnField, GePlBoundField, GePlDistinct, GePlPickOnly,
    GePlAllowAdd, GePlAllowDelete, GePlAllowModify, GePlSmallButtons, GePlWordWrap, GePlShowWordWrap,
    GePlSupportBolding, GePlSupportClassification, GePlSupportDisabling, GePlSupportHiding, GePlIsPickList, NextPickList) VALUES
('ModelFrequencyRangesGrid', 'RequestedMode', 'Frequency Range', '', 'LowFreq|HighFreq', '', 'LowFreq|HighFreq', '', '', '', 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, ''),
('ModelCriteriaGrid', 'Station', 'Station Type', '', 'SID', '', 'SID', '', '', '', 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, '');

-- Outputs: output k reads result k of the model. The bandwidth models give the bandwidths
-- at 3, 20, 40 and 60 dB (shown), the necessary bandwidth (written to the emission) and
-- the fundamental emission curve drawn from the four bandwidths.
CREATE TEMP TABLE bw_models (ModelName TEXT, ExtraCaption TEXT);
INSERT INTO bw_models VALUES ('AM', ''), ('ASK', ''), ('Binary FSK', ''), ('BPSK', ''), ('CPFSK', ''), ('GMSK', 'Note'),
    ('MPSK', ''), ('MSK', ''), ('PCM', ''), ('QAM', ''), ('Mason', '');

INSERT INTO DD_Dsp_ModelOutput (ModelName, ModelOutputSeq, ModelOutputType, ModelOutputEntity, ModelOutputField,
                                ModelOutputUnits, ModelOutputStdUnitsConfig)
SELECT m.ModelName, o.Seq, CASE WHEN o.Seq = 5 AND m.ExtraCaption <> '' THEN 'Display' ELSE o.Type END,
       CASE WHEN o.Seq = 5 AND m.ExtraCaption <> '' THEN '' ELSE o.Entity END,
       CASE WHEN o.Seq = 5 AND m.ExtraCaption <> '' THEN m.ExtraCaption ELSE o.Field END,
       CASE WHEN o.Seq = 5 AND m.ExtraCaption <> '' THEN '' ELSE o.Units END,
       CASE WHEN o.Seq = 5 AND m.ExtraCaption <> '' THEN '' ELSE o.Config END
FROM bw_models AS m,
     (SELECT 1 AS Seq, 'Display' AS Type, '' AS Entity, '-3 dB Bandwidth' AS Field, 'suHz' AS Units, 'Bandwidth/Selectivity' AS Config
      UNION ALL SELECT 2, 'Display', '', '-20 dB Bandwidth', 'suHz', 'Bandwidth/Selectivity'
      UNION ALL SELECT 3, 'Display', '', '-40 dB Bandwidth', 'suHz', 'Bandwidth/Selectivity'
      UNION ALL SELECT 4, 'Display', '', '-60 dB Bandwidth', 'suHz', 'Bandwidth/Selectivity'
      UNION ALL SELECT 5, 'Field', 'Emission Designator', 'NecessaryBW', 'suHz', '') AS o
ORDER BY m.ModelName, o.Seq;
-- The pulsed-radar model's note, then the curve of every bandwidth model.
INSERT INTO DD_Dsp_ModelOutput (ModelName, ModelOutputSeq, ModelOutputType, ModelOutputEntity, ModelOutputField,
                                ModelOutputUnits, ModelOutputStdUnitsConfig) VALUES
('Mason', 6, 'Display', '', 'Note', '', '');
INSERT INTO DD_Dsp_ModelOutput (ModelName, ModelOutputSeq, ModelOutputType, ModelOutputEntity, ModelOutputField,
                                ModelOutputUnits, ModelOutputStdUnitsConfig)
SELECT ModelName, CASE WHEN ModelName = 'Mason' THEN 7 ELSE 6 END, 'Curve', 'RFFundamentalCurve', 'Fundamental Emission', '', ''
FROM bw_models ORDER BY ModelName;

INSERT INTO DD_Dsp_ModelOutput (ModelName, ModelOutputSeq, ModelOutputType, ModelOutputEntity, ModelOutputField,
                                ModelOutputUnits, ModelOutputStdUnitsConfig) VALUES
('RxSensitivityTerrestrial', 1, 'Field', 'Sensitivity', 'Sensitivity', 'suDbM', ''),
('RxSensitivitySpace', 1, 'Field', 'Sensitivity', 'Sensitivity', 'suDbM', ''),
('ImageRejection', 1, 'Field', 'Receiver', 'RxImageReject', 'suDecibels', ''),
('RadiationHazard', 1, 'Display', '', 'Assessment', '', ''),
('RadiationHazard', 2, 'Display', '', 'Distance to 10 mW/cm² (29 CFR 1910.97)', 'suMeters', 'Distance'),
('RadiationHazard', 3, 'Display', '', 'Distance to ANSI C95.1 limit', 'suMeters', 'Distance'),
('SatPowerFluxDensity', 1, 'Column', 'PowerFluxDensityCurve', 'Elevation Angle (°)', '', ''),
('SatPowerFluxDensity', 2, 'Column', 'PowerFluxDensityCurve', 'Power Flux Density (dBW/m²)', '', ''),
('SatPowerFluxDensity', 3, 'Column', 'PowerFluxDensityCurve', 'Limit (dBW/m²)', '', ''),
('SatPowerFluxDensity', 4, 'DisplayCurve', 'PowerFluxDensityCurve', 'Power Flux Density', '', '');
