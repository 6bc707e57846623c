-- Seed rows of the empty template: the lookup tables a new data database needs before the
-- first record is entered.

INSERT INTO Agency (Agency, AgencyName, PrintName) VALUES
  ('AF', 'Department of the Air Force', 'Air Force'),
  ('AR', 'Department of the Army', 'Army'),
  ('CG', 'Coast Guard', 'Coast Guard'),
  ('DARE', 'Spectrum Certification Office', 'Certification Office'),
  ('DOC', 'Department of Commerce', 'Commerce'),
  ('DOE', 'Department of Energy', 'Energy'),
  ('FAA', 'Federal Aviation Administration', 'FAA'),
  ('MAN', 'Equipment Manufacturer', NULL),
  ('MC', 'Marine Corps', 'Marine Corps'),
  ('N', 'Department of the Navy', 'Navy'),
  ('NASA', 'National Aeronautics and Space Administration', 'NASA');

-- "A" sorts first and means no special handling.
INSERT INTO SpHand (SpHandCode, SpHand) VALUES
  ('A', 'No special handling'),
  ('B', 'Not releasable to foreign nationals'),
  ('C', 'Releasable to allied nations only'),
  ('D', 'Distribution limited to the owning agency and the certifier'),
  ('E', 'Handle via special access channels only');

INSERT INTO rptClassificationReference (AppSecurity, classification_name) VALUES
  ('U', 'UNCLASSIFIED'),
  ('C', 'CONFIDENTIAL'),
  ('S', 'SECRET'),
  ('T', 'TOP SECRET');

INSERT INTO ClassificationReason (code, Reason) VALUES
  ('a', 'Military plans, weapons systems, or operations'),
  ('b', 'Foreign government information'),
  ('c', 'Intelligence activities, sources or methods, or cryptology'),
  ('d', 'Foreign relations or foreign activities, including confidential sources'),
  ('e', 'Scientific, technological, or economic matters relating to national security'),
  ('f', 'Programs for safeguarding nuclear materials or facilities'),
  ('g', 'Vulnerabilities or capabilities of systems, installations, or plans');

INSERT INTO DeclassifyExemption (DeclassNum, X25, DeclassDescr) VALUES
  (1, 0, 'Reveals an intelligence source, method, or activity'),
  (2, 0, 'Reveals information that would assist in the development of weapons of mass destruction'),
  (3, 0, 'Impairs the development or use of cryptologic systems'),
  (4, 0, 'Reveals information that would impair the application of state-of-the-art technology in a weapon system'),
  (5, 0, 'Reveals actual military plans that remain in effect'),
  (6, 0, 'Seriously damages relations with a foreign government'),
  (7, 0, 'Impairs the protection of senior officials or critical infrastructure'),
  (1, 1, 'Reveals the identity of a confidential human source'),
  (2, 1, 'Reveals information about weapons of mass destruction'),
  (3, 1, 'Reveals information that would impair cryptologic systems or activities'),
  (4, 1, 'Reveals formally named or numbered war plans still in effect'),
  (5, 1, 'Reveals information that would seriously impair relations with a foreign government'),
  (6, 1, 'Violates a statute, treaty, or international agreement');

-- Units configurations, looked up by Label (the dictionary items' StdUnitsRef). Values are
-- stored in the database in StoredUnits; the samples are in stored units too.
INSERT INTO PreferredUnits (Label, Kind, StoredUnits, DisplayUnits, SignificantDigits, DisplayOrder, Sample1, Sample2) VALUES
  ('Frequency', 'ukFrequency', 'suHz', 'suMHz', 7, 1, '152475000', ''),
  ('Bandwidth/Selectivity', 'ukFrequency', 'suHz', 'suKHz', 4, 2, '25000', ''),
  ('Power', 'ukPower', 'suWatts', 'suWatts', 4, 3, '50', ''),
  ('Antenna Gain', 'ukGainLossIsotropic', 'suRatioIsotropic', 'suDecibelsIsotropic', 3, 4, '7079.458', ''),
  ('Gain/Loss', 'ukGainLoss', 'suDecibels', 'suDecibels', 3, 5, '-60', ''),
  ('Sensitivity', 'ukPower', 'suDbM', 'suDbM', 4, 6, '-110', ''),
  ('Spectral Power Density', 'ukSpectralPD', 'suWattsPerHz', 'suDbWPerHz', 4, 7, '3.162278E-06', ''),
  ('Geographic Coordinates', 'ukGeoCoordinate', 'suSignedDecimalDegrees', 'suLatLon', 6, 8, '-77.0352', '38.8895'),
  ('Distance', 'ukDistance', 'suMeters', 'suKm', 4, 9, '25000', ''),
  ('Height', 'ukHeight', 'suMeters', 'suMeters', 4, 10, '30', ''),
  ('Altitude', 'ukDistance', 'suMeters', 'suKm', 6, 11, '35800000', ''),
  ('Antenna Dimension', 'ukDistance', 'suMeters', 'suMeters', 3, 12, '2.4', ''),
  ('Angle', 'ukAngle', 'suDegrees', 'suDegrees', 4, 13, '45', ''),
  ('Pulse Duration', 'ukDuration', 'suSeconds', 'suMicroseconds', 4, 14, '0.000001', ''),
  ('Pulse Repetition Rate', 'ukPulseRate', 'suPulsesPerSecond', 'suPulsesPerSecond', 4, 15, '1000', ''),
  ('Bit Rate', 'ukBitrate', 'suBitsPerSecond', 'suKilobitsPerSecond', 4, 16, '9600', ''),
  ('Scan Rate', 'ukActivity', 'suPerMinute', 'suPerMinute', 3, 17, '12', ''),
  ('Noise Temperature', 'ukTemperature', 'suKelvin', 'suKelvin', 4, 18, '290', ''),
  ('Duty Cycle', 'ukConcentration', 'suPerCent', 'suPerCent', 3, 19, '0.1', ''),
  ('Duration', 'ukDuration', 'suSeconds', 'suSeconds', 4, 20, '60', ''),
  ('Cost', 'ukCost', 'suDollars', 'suThousandDollars', 4, 21, '250000', ''),
  -- Fixed configurations the program uses itself; not offered in the preferences dialog.
  ('DateTime', 'ukDateTime', 'suZuluDateTime', 'suZuluDateTime', 0, 0, '', ''),
  ('Date', 'ukDate', 'suDate', 'suDate', 0, 0, '', ''),
  -- Levels kept as linear power ratios (curve points, coupling losses), shown in decibels.
  ('Power Ratio', 'ukGainLoss', 'suRatio', 'suDecibels', 3, 0, '', '');

INSERT INTO ComplianceSnippet (Name, Text) VALUES
  ('Red Book Version', 'Compliance rules edition 2026.1 (January 2026)');

INSERT INTO Policy (PolicyID, Policy, LowFreq, HighFreq, Reference) VALUES
  (1, 'Narrowband operation (12.5 kHz channels) required for new land mobile assignments', 138000000, 174000000, 'Spectrum Policy Memorandum 2019-03'),
  (2, 'New land mobile assignments must use 12.5 kHz or narrower channels', 406100000, 420000000, 'Spectrum Policy Memorandum 2019-03'),
  (3, 'Fixed point-to-point links shall use directional antennas', 1710000000, 15350000000, 'Fixed Service Guidance 7'),
  (4, 'Radiosondes operate on a non-interference basis to the meteorological-satellite service', 400150000, 406000000, 'Meteorological Aids Coordination Note 2'),
  (5, 'Earth stations require coordination with terrestrial fixed links before operation', 5925000000, 6425000000, 'Satellite Coordination Procedure 4');

-- AntennaTypeCode names the type; EntityType picks the antenna editor.
INSERT INTO AntennaType (AntennaTypeCode, AntennaTypeID, Code, EntityType) VALUES
  ('PARABOLIC DISH', 1, 'PAR', 'Aperture'),
  ('HORN', 2, 'HRN', 'Aperture'),
  ('FLAT PLATE', 3, 'FPL', 'Aperture'),
  ('DIPOLE', 4, 'DIP', 'Linear'),
  ('MONOPOLE/WHIP', 5, 'WHP', 'Linear'),
  ('YAGI', 6, 'YAG', 'Linear'),
  ('LOG PERIODIC', 7, 'LPA', 'Linear'),
  ('COLLINEAR ARRAY', 8, 'COL', 'Linear'),
  ('PHASED ARRAY', 9, 'PHA', 'Phased Array');

INSERT INTO AntennaScanType (AntennaScanType, Code) VALUES
  ('CIRCULAR', 'C'),
  ('SECTOR', 'S'),
  ('RASTER', 'R'),
  ('CONICAL', 'K'),
  ('ELECTRONIC', 'E'),
  ('NONE', 'N');
