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
