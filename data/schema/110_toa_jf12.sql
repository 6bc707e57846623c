-- The table of frequency allocation for coordination id 'J/F 12', the default of a new
-- certification and the fallback for authorities without a table of their own. Bands tile
-- the spectrum from 0 Hz; frequencies in hertz.

INSERT INTO TableOfAllocation (ToaID, ToaName, Description, CoordinationID, Approved, Timestamp) VALUES
  (1, 'J/F 12 Table of Frequency Allocations',
   'Radio services, station classes and station types for systems coordinated under J/F 12, 0 Hz to 300 GHz.',
   'J/F 12', 'Approved', '2026-01-15 12:00:00');

INSERT INTO RadioService (ToaID, RadioService, Description) VALUES
  (1, 'Fixed', 'Radiocommunication between specified fixed points'),
  (1, 'Land Mobile', 'Mobile service between base stations and land mobile stations, or between land mobile stations'),
  (1, 'Aeronautical Mobile', 'Mobile service between aeronautical stations and aircraft stations, or between aircraft stations'),
  (1, 'Maritime Mobile', 'Mobile service between coast stations and ship stations, or between ship stations'),
  (1, 'Radiolocation', 'Radiodetermination used for purposes other than those of radionavigation'),
  (1, 'Aeronautical Radionavigation', 'Radionavigation intended for the benefit and safe operation of aircraft'),
  (1, 'Fixed-Satellite', 'Radiocommunication between earth stations at given positions through one or more satellites'),
  (1, 'Meteorological Aids', 'Radiocommunication for meteorological observations and exploration, including radiosondes');

INSERT INTO StationClass (ToaID, StationClassCode, Name, Loner, Description) VALUES
  (1, 'FX', 'Fixed station', 1, 'Station in the fixed service'),
  (1, 'FB', 'Base station', 0, 'Land station in the land mobile service'),
  (1, 'ML', 'Land mobile station', 0, 'Mobile station in the land mobile service capable of surface movement'),
  (1, 'FA', 'Aeronautical station', 0, 'Land station in the aeronautical mobile service'),
  (1, 'MA', 'Aircraft station', 0, 'Mobile station in the aeronautical mobile service on board an aircraft'),
  (1, 'FC', 'Coast station', 0, 'Land station in the maritime mobile service'),
  (1, 'MS', 'Ship station', 0, 'Mobile station in the maritime mobile service on board a vessel'),
  (1, 'LR', 'Radiolocation land station', 0, 'Station in the radiolocation service not intended to be used while in motion'),
  (1, 'MR', 'Radiolocation mobile station', 0, 'Station in the radiolocation service intended to be used while in motion'),
  (1, 'AL', 'Aeronautical radionavigation land station', 0, 'Land station in the aeronautical radionavigation service'),
  (1, 'AM', 'Aeronautical radionavigation mobile station', 0, 'Station in the aeronautical radionavigation service on board an aircraft'),
  (1, 'TC', 'Earth station, fixed-satellite', 0, 'Earth station in the fixed-satellite service'),
  (1, 'EC', 'Space station, fixed-satellite', 0, 'Space station in the fixed-satellite service'),
  (1, 'SA', 'Radiosonde', 0, 'Automatic radio transmitter in the meteorological aids service carried on a balloon'),
  (1, 'SM', 'Meteorological aids base station', 0, 'Station in the meteorological aids service receiving radiosonde data');

INSERT INTO StationPalette (ToaID, PaletteType, PaletteIconFilename, DisplayOrder) VALUES
  (1, 'Fixed', 'Fixed.ico', 1),
  (1, 'Transport', 'Transport.ico', 2),
  (1, 'Land', 'Land.ico', 3),
  (1, 'Aircraft', 'Aircraft.ico', 4),
  (1, 'Ship', 'Ship.ico', 5),
  (1, 'Radar', 'Radar.ico', 6),
  (1, '2ndary Radar', 'SecondaryRadar.ico', 7),
  (1, 'Target', 'Target.ico', 8),
  (1, 'Earth Station', 'EarthStation.ico', 9),
  (1, 'Satellite', 'Satellite.ico', 10),
  (1, 'METAIDS Radiosonde', 'Radiosonde.ico', 11);

-- A palette entry with several types offers them by the text after the "-".
INSERT INTO StationType (ToaID, StationType, PaletteType, StationIconFilename, GenericIconFilename, Description) VALUES
  (1, 'Fixed', 'Fixed', 'Fixed.ico', 'Fixed-Grey.ico', 'Fixed station at a permanent site'),
  (1, 'Transport', 'Transport', 'Transport.ico', 'Transport-Grey.ico', 'Transportable station operated at temporary fixed sites'),
  (1, 'Land', 'Land', 'Land.ico', 'Land-Grey.ico', 'Land base station or repeater'),
  (1, 'Land Mobile', 'Land', 'LandMobile.ico', 'LandMobile-Grey.ico', 'Vehicular or handheld land mobile station'),
  (1, 'Aircraft', 'Aircraft', 'Aircraft.ico', 'Aircraft-Grey.ico', 'Station on board an aircraft'),
  (1, 'Ship', 'Ship', 'Ship.ico', 'Ship-Grey.ico', 'Station on board a vessel'),
  (1, 'Radar-Land', 'Radar', 'Radar.ico', 'Radar-Grey.ico', 'Ground-based radar'),
  (1, 'Radar-Air', 'Radar', 'RadarAir.ico', 'RadarAir-Grey.ico', 'Airborne radar'),
  (1, 'Radar-Sea', 'Radar', 'RadarSea.ico', 'RadarSea-Grey.ico', 'Shipborne radar'),
  (1, '2ndary Radar', '2ndary Radar', 'SecondaryRadar.ico', 'SecondaryRadar-Grey.ico', 'Secondary surveillance radar interrogator or transponder'),
  (1, 'Target', 'Target', 'Target.ico', 'Target-Grey.ico', 'Object illuminated by a radar'),
  (1, 'Earth Station', 'Earth Station', 'EarthStation.ico', 'EarthStation-Grey.ico', 'Satellite earth station'),
  (1, 'Satellite', 'Satellite', 'Satellite.ico', 'Satellite-Grey.ico', 'Space station'),
  (1, 'METAIDS Radiosonde', 'METAIDS Radiosonde', 'Radiosonde.ico', 'Radiosonde-Grey.ico', 'Balloon-borne radiosonde'),
  (1, 'METAIDS Ground', 'METAIDS Radiosonde', 'MetaidsGround.ico', 'MetaidsGround-Grey.ico', 'Radiosonde ground receiving station');

-- Legal station classes per link direction (StnType1 transmits, StnType2 receives) and
-- radio service; the allowed link directions follow from them.
INSERT INTO RSStnClass (RSStnClassID, ToaID, StnType1, StnType2, RadioService, StationClassCode) VALUES
  (1, 1, 'Fixed', 'Fixed', 'Fixed', 'FX'),
  (2, 1, 'Fixed', 'Transport', 'Fixed', 'FX'),
  (3, 1, 'Transport', 'Fixed', 'Fixed', 'FX'),
  (4, 1, 'Transport', 'Transport', 'Fixed', 'FX'),
  (5, 1, 'Land', 'Land Mobile', 'Land Mobile', 'FB'),
  (6, 1, 'Land Mobile', 'Land', 'Land Mobile', 'ML'),
  (7, 1, 'Land Mobile', 'Land Mobile', 'Land Mobile', 'ML'),
  (8, 1, 'Land', 'Land', 'Land Mobile', 'FB'),
  (9, 1, 'Land', 'Land', 'Fixed', 'FX'),
  (10, 1, 'Land', 'Aircraft', 'Aeronautical Mobile', 'FA'),
  (11, 1, 'Aircraft', 'Land', 'Aeronautical Mobile', 'MA'),
  (12, 1, 'Aircraft', 'Aircraft', 'Aeronautical Mobile', 'MA'),
  (13, 1, 'Land', 'Ship', 'Maritime Mobile', 'FC'),
  (14, 1, 'Ship', 'Land', 'Maritime Mobile', 'MS'),
  (15, 1, 'Ship', 'Ship', 'Maritime Mobile', 'MS'),
  (16, 1, 'Radar-Land', 'Target', 'Radiolocation', 'LR'),
  (17, 1, 'Radar-Air', 'Target', 'Radiolocation', 'MR'),
  (18, 1, 'Radar-Sea', 'Target', 'Radiolocation', 'MR'),
  (19, 1, '2ndary Radar', '2ndary Radar', 'Aeronautical Radionavigation', 'AL'),
  (20, 1, '2ndary Radar', 'Aircraft', 'Aeronautical Radionavigation', 'AL'),
  (21, 1, 'Aircraft', '2ndary Radar', 'Aeronautical Radionavigation', 'AM'),
  (22, 1, 'Earth Station', 'Satellite', 'Fixed-Satellite', 'TC'),
  (23, 1, 'Satellite', 'Earth Station', 'Fixed-Satellite', 'EC'),
  (24, 1, 'METAIDS Radiosonde', 'METAIDS Ground', 'Meteorological Aids', 'SA'),
  (25, 1, 'METAIDS Ground', 'METAIDS Radiosonde', 'Meteorological Aids', 'SM');

INSERT INTO StationTypeLink (ToaID, TxStationType, RxStationType)
SELECT DISTINCT ToaID, StnType1, StnType2 FROM RSStnClass WHERE ToaID = 1;

-- The editor's derived pairs: each unordered pair once, the lower text first.
INSERT INTO StationTypePairRadioService (StnType1, StnType2, RadioService)
SELECT DISTINCT min(StnType1, StnType2), max(StnType1, StnType2), RadioService
FROM RSStnClass WHERE ToaID = 1;

INSERT INTO AllocationFrequency (ToaID, AllocationSeq, LowFreq, HighFreq) VALUES
  (1, 1, 0, 30000000),
  (1, 2, 30000000, 88000000),
  (1, 3, 88000000, 108000000),
  (1, 4, 108000000, 137000000),
  (1, 5, 137000000, 144000000),
  (1, 6, 144000000, 148000000),
  (1, 7, 148000000, 156000000),
  (1, 8, 156000000, 162050000),
  (1, 9, 162050000, 174000000),
  (1, 10, 174000000, 225000000),
  (1, 11, 225000000, 400050000),
  (1, 12, 400050000, 406000000),
  (1, 13, 406000000, 420000000),
  (1, 14, 420000000, 450000000),
  (1, 15, 450000000, 470000000),
  (1, 16, 470000000, 932000000),
  (1, 17, 932000000, 935000000),
  (1, 18, 935000000, 941000000),
  (1, 19, 941000000, 944000000),
  (1, 20, 944000000, 960000000),
  (1, 21, 960000000, 1215000000),
  (1, 22, 1215000000, 1400000000),
  (1, 23, 1400000000, 1668400000),
  (1, 24, 1668400000, 1710000000),
  (1, 25, 1710000000, 2290000000),
  (1, 26, 2290000000, 2700000000),
  (1, 27, 2700000000, 3650000000),
  (1, 28, 3650000000, 4200000000),
  (1, 29, 4200000000, 4400000000),
  (1, 30, 4400000000, 5250000000),
  (1, 31, 5250000000, 5925000000),
  (1, 32, 5925000000, 6425000000),
  (1, 33, 6425000000, 7250000000),
  (1, 34, 7250000000, 7750000000),
  (1, 35, 7750000000, 7900000000),
  (1, 36, 7900000000, 8400000000),
  (1, 37, 8400000000, 8500000000),
  (1, 38, 8500000000, 10500000000),
  (1, 39, 10500000000, 10700000000),
  (1, 40, 10700000000, 11700000000),
  (1, 41, 11700000000, 12700000000),
  (1, 42, 12700000000, 13250000000),
  (1, 43, 13250000000, 14000000000),
  (1, 44, 14000000000, 14500000000),
  (1, 45, 14500000000, 15350000000),
  (1, 46, 15350000000, 15700000000),
  (1, 47, 15700000000, 17700000000),
  (1, 48, 17700000000, 21200000000),
  (1, 49, 21200000000, 23600000000),
  (1, 50, 23600000000, 24000000000),
  (1, 51, 24000000000, 24650000000),
  (1, 52, 24650000000, 27500000000),
  (1, 53, 27500000000, 30000000000),
  (1, 54, 30000000000, 300000000000);

-- Bands 3, 6, 16, 23, 37, 46, 50 and 54 carry no service of this table.
INSERT INTO AllocationRadioService (ToaID, AllocationSeq, RadioService, PrimarySecondary) VALUES
  (1, 1, 'Fixed', 'P'), (1, 1, 'Maritime Mobile', 'P'), (1, 1, 'Aeronautical Mobile', 'S'),
  (1, 2, 'Land Mobile', 'P'), (1, 2, 'Fixed', 'S'),
  (1, 4, 'Aeronautical Mobile', 'P'),
  (1, 5, 'Land Mobile', 'P'), (1, 5, 'Fixed', 'P'),
  (1, 7, 'Land Mobile', 'P'), (1, 7, 'Fixed', 'S'),
  (1, 8, 'Maritime Mobile', 'P'),
  (1, 9, 'Land Mobile', 'P'), (1, 9, 'Fixed', 'P'),
  (1, 10, 'Land Mobile', 'S'),
  (1, 11, 'Aeronautical Mobile', 'P'), (1, 11, 'Fixed', 'P'), (1, 11, 'Land Mobile', 'S'),
  (1, 12, 'Meteorological Aids', 'P'),
  (1, 13, 'Land Mobile', 'P'), (1, 13, 'Fixed', 'P'),
  (1, 14, 'Radiolocation', 'P'),
  (1, 15, 'Land Mobile', 'P'),
  (1, 17, 'Fixed', 'P'),
  (1, 18, 'Land Mobile', 'P'),
  (1, 19, 'Fixed', 'P'),
  (1, 20, 'Fixed', 'P'),
  (1, 21, 'Aeronautical Radionavigation', 'P'),
  (1, 22, 'Radiolocation', 'P'), (1, 22, 'Aeronautical Radionavigation', 'S'),
  (1, 24, 'Meteorological Aids', 'P'),
  (1, 25, 'Fixed', 'P'), (1, 25, 'Land Mobile', 'S'),
  (1, 26, 'Fixed', 'P'),
  (1, 27, 'Radiolocation', 'P'), (1, 27, 'Aeronautical Radionavigation', 'P'),
  (1, 28, 'Fixed-Satellite', 'P'), (1, 28, 'Fixed', 'S'),
  (1, 29, 'Aeronautical Radionavigation', 'P'),
  (1, 30, 'Fixed', 'P'),
  (1, 31, 'Radiolocation', 'P'), (1, 31, 'Fixed-Satellite', 'S'),
  (1, 32, 'Fixed-Satellite', 'P'), (1, 32, 'Fixed', 'P'),
  (1, 33, 'Fixed', 'P'),
  (1, 34, 'Fixed-Satellite', 'P'), (1, 34, 'Fixed', 'P'),
  (1, 35, 'Fixed', 'P'),
  (1, 36, 'Fixed-Satellite', 'P'), (1, 36, 'Fixed', 'P'),
  (1, 38, 'Radiolocation', 'P'),
  (1, 39, 'Fixed', 'P'),
  (1, 40, 'Fixed-Satellite', 'P'), (1, 40, 'Fixed', 'P'),
  (1, 41, 'Fixed-Satellite', 'P'),
  (1, 42, 'Fixed', 'P'), (1, 42, 'Fixed-Satellite', 'S'),
  (1, 43, 'Radiolocation', 'P'),
  (1, 44, 'Fixed-Satellite', 'P'),
  (1, 45, 'Fixed', 'P'),
  (1, 47, 'Radiolocation', 'P'),
  (1, 48, 'Fixed-Satellite', 'P'), (1, 48, 'Fixed', 'P'),
  (1, 49, 'Fixed', 'P'),
  (1, 51, 'Radiolocation', 'P'),
  (1, 52, 'Fixed', 'P'),
  (1, 53, 'Fixed-Satellite', 'P');

-- Every station class of a service allocated in a band may use the band.
INSERT INTO AllocationStationClass (ToaID, AllocationSeq, StationClassCode)
SELECT DISTINCT a.ToaID, a.AllocationSeq, r.StationClassCode
FROM AllocationRadioService AS a
JOIN RSStnClass AS r ON r.ToaID = a.ToaID AND r.RadioService = a.RadioService
WHERE a.ToaID = 1;
