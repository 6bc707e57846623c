-- Equipment logical records: transmitters, receivers and antennas with their frequencies,
-- emissions, powers and spectral curves. Frequencies and bandwidths in hertz, powers in
-- watts, lengths in metres, angles in degrees; curve points are stored as entered.

CREATE TABLE Transmitter (
  TxID INTEGER NOT NULL PRIMARY KEY,
  TxNomenclature TEXT(50) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE,
  Proxy YESNO DEFAULT 0,
  DateOfImport DATETIME,
  TxRadarComm TEXT(1) COLLATE NOCASE,
  TxTuneMethod TEXT(50) COLLATE NOCASE,
  TxType TEXT(50) COLLATE NOCASE,
  TxManufacturer TEXT(100) COLLATE NOCASE,
  TxModel TEXT(50) COLLATE NOCASE,
  FccAcceptanceNum TEXT(30) COLLATE NOCASE,
  TxFilterType TEXT(100) COLLATE NOCASE,
  TxFreqTolerance DOUBLE,
  TxFreqTolUnit TEXT(10) COLLATE NOCASE,
  TxOutputDevice TEXT(50) COLLATE NOCASE,
  SuppressionOfHarmonic DOUBLE
);

CREATE TABLE TxFreq (
  TxFreqID INTEGER NOT NULL PRIMARY KEY,
  TxID LONG NOT NULL,
  FixedFreq DOUBLE,
  FixedFreqInd YESNO DEFAULT 0,
  LowTuned DOUBLE,
  HighTuned DOUBLE,
  TuningIncr DOUBLE,
  NumFreqs LONG,
  MinSeparation DOUBLE,
  LowestUsableChannel DOUBLE,
  FreqBlockingIndicator YESNO DEFAULT 0,
  GpsNarrowbandLevel1164to1240 DOUBLE,
  GpsNarrowbandLevel1559to1610 DOUBLE,
  GpsWidebandLevel1164to1240 DOUBLE,
  GpsWidebandLevel1559to1610 DOUBLE
);

CREATE TABLE TxEmDes (
  TxEmDesID INTEGER NOT NULL PRIMARY KEY,
  TxFreqID LONG NOT NULL,
  EmDes TEXT(12) COLLATE NOCASE,
  NecessaryBW DOUBLE,
  DigitizedSpectrumCode TEXT(10) COLLATE NOCASE,
  ExplainInformationType LONGTEXT COLLATE NOCASE,
  ExplainModulationType LONGTEXT COLLATE NOCASE,
  ExplainNatureOfSignal LONGTEXT COLLATE NOCASE
);

CREATE TABLE TxModulations (
  ModID INTEGER NOT NULL PRIMARY KEY,
  TxEmDesID LONG NOT NULL,
  ModulationType TEXT(10) COLLATE NOCASE,
  TxRadarComm TEXT(1) COLLATE NOCASE,
  MsrCalc TEXT(1) COLLATE NOCASE,
  TxSpreadSpectrum YESNO DEFAULT 0,
  SpreadSpecType LONG,
  SpreadSpecChipRate DOUBLE,
  SpreadSpecProcGain DOUBLE,
  PseudorandomCodePeriod DOUBLE,
  CodeRepRate DOUBLE,
  AmpModIndex DOUBLE,
  CarrierSuppressFactor DOUBLE,
  AngleDevRatio DOUBLE,
  AngleMaxMod DOUBLE,
  AnglePeakFreqDev DOUBLE,
  DeviationRatio DOUBLE,
  PeakFreqDeviationIndex DOUBLE,
  MaxModFreq DOUBLE,
  LowestModFreq DOUBLE,
  RmsFreqDeviation DOUBLE,
  RmsFreqDeviationCode TEXT(10) COLLATE NOCASE,
  RmsModulationIndex DOUBLE,
  OccBW DOUBLE,
  InfoDataRate DOUBLE,
  DigModType LONG,
  DigBitRate DOUBLE,
  DigPeakDev DOUBLE,
  DigPulseFormat TEXT(50) COLLATE NOCASE,
  NumDigStates LONG,
  FmCwFreqDev DOUBLE,
  FMChirpPeriod DOUBLE,
  FreqHopRate DOUBLE,
  FreqHopDwellTime DOUBLE,
  FreqHopPulsesPerDwell DOUBLE,
  NumFreqHopSets LONG,
  NumFreqPerHopSet LONG,
  LowFreqHop DOUBLE,
  HighFreqHop DOUBLE,
  MaxRangeFreqHop DOUBLE,
  RadarType LONG,
  RadarGain DOUBLE,
  RadarLowFreq DOUBLE,
  RadarHighFreq DOUBLE,
  PulseWidth DOUBLE,
  PulseRepRate DOUBLE,
  PulseRiseTime DOUBLE,
  PulseFallTime DOUBLE,
  PulseDutyCycle DOUBLE,
  PulseBitRate DOUBLE,
  PulseCompRatio DOUBLE,
  PulseCompDev DOUBLE,
  PulseModWidth DOUBLE,
  PulsePeakDev DOUBLE,
  PulseDurationLowerLimit DOUBLE,
  PulseDurationUpperLimit DOUBLE,
  PrrLowerLimit DOUBLE,
  PrrUpperLimit DOUBLE,
  JustifyShortRiseTime LONGTEXT COLLATE NOCASE,
  SubPulse LONG,
  SubPulseWidth DOUBLE,
  SubPulseRiseTime DOUBLE,
  SubPulseFallTime DOUBLE
);

CREATE TABLE TxPower (
  PowerID INTEGER NOT NULL PRIMARY KEY,
  TxID LONG NOT NULL,
  Power DOUBLE,
  PowerType TEXT(1) COLLATE NOCASE,
  PowerLowerLimit DOUBLE
);

-- Curve headers share one layout; which header and point table serve a curve is a
-- dictionary row.
CREATE TABLE TxFundamentalCurve (
  TxFundamentalCurveID INTEGER NOT NULL PRIMARY KEY,
  ModID LONG NOT NULL,
  CurveType TEXT(20) COLLATE NOCASE,
  DareCurveType TEXT(20) COLLATE NOCASE,
  MsrCalc TEXT(1) COLLATE NOCASE,
  Factor LONG,
  Constant DOUBLE
);

CREATE TABLE TxFundamentalCurvePt (
  TxFundamentalCurvePtID INTEGER NOT NULL PRIMARY KEY,
  TxFundamentalCurveID LONG NOT NULL,
  Offset DOUBLE,
  Value DOUBLE
);

CREATE TABLE TxHarmonicCurve (
  TxHarmonicCurveID INTEGER NOT NULL PRIMARY KEY,
  TxID LONG NOT NULL,
  CurveType TEXT(20) COLLATE NOCASE,
  DareCurveType TEXT(20) COLLATE NOCASE,
  MsrCalc TEXT(1) COLLATE NOCASE,
  Factor LONG,
  Constant DOUBLE
);

CREATE TABLE TxHarmonicCurvePt (
  TxHarmonicCurvePtID INTEGER NOT NULL PRIMARY KEY,
  TxHarmonicCurveID LONG NOT NULL,
  Offset DOUBLE,
  Value DOUBLE
);

CREATE TABLE TxSpuriousEmCurve (
  TxSpuriousEmCurveID INTEGER NOT NULL PRIMARY KEY,
  TxID LONG NOT NULL,
  CurveType TEXT(20) COLLATE NOCASE,
  DareCurveType TEXT(20) COLLATE NOCASE,
  MsrCalc TEXT(1) COLLATE NOCASE,
  Factor LONG,
  Constant DOUBLE
);

CREATE TABLE TxSpuriousEmCurvePt (
  TxSpuriousEmCurvePtID INTEGER NOT NULL PRIMARY KEY,
  TxSpuriousEmCurveID LONG NOT NULL,
  Offset DOUBLE,
  Value DOUBLE
);

CREATE TABLE TxInstallation (
  TxID LONG NOT NULL,
  TxInstallation TEXT(100) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (TxID, TxInstallation)
);

CREATE TABLE TxOtherNomenclature (
  TxID LONG NOT NULL,
  Nomenclature TEXT(50) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (TxID, Nomenclature)
);

CREATE TABLE TxRemark (
  TxID LONG NOT NULL,
  Ord LONG NOT NULL,
  Remark LONGTEXT COLLATE NOCASE,
  PRIMARY KEY (TxID, Ord)
);

CREATE TABLE Receiver (
  RxID INTEGER NOT NULL PRIMARY KEY,
  RxNomenclature TEXT(50) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE,
  Proxy YESNO DEFAULT 0,
  DateOfImport DATETIME,
  RxType TEXT(50) COLLATE NOCASE,
  RxTuneMethod TEXT(50) COLLATE NOCASE,
  RxManufacturer TEXT(100) COLLATE NOCASE,
  RxCommModel TEXT(50) COLLATE NOCASE,
  FccAcceptanceNum TEXT(30) COLLATE NOCASE,
  Homodyne YESNO DEFAULT 0,
  RxFreqTolerance DOUBLE,
  RxFreqTolUnit TEXT(10) COLLATE NOCASE,
  RxImageReject DOUBLE,
  RxConductedUndesiredEm DOUBLE,
  RxMaxBitRate DOUBLE,
  RxMinPostDetectionFreq DOUBLE,
  RxMaxPostDetectionFreq DOUBLE,
  RxOscillatorTunedInd TEXT(50) COLLATE NOCASE,
  RxPreselectionType TEXT(50) COLLATE NOCASE
);

CREATE TABLE RxFreq (
  RxFreqID INTEGER NOT NULL PRIMARY KEY,
  RxID LONG NOT NULL,
  FixedFreq DOUBLE,
  FixedFreqInd YESNO DEFAULT 0,
  LowTuned DOUBLE,
  HighTuned DOUBLE,
  TuningIncr DOUBLE
);

CREATE TABLE Sensitivity (
  SensID INTEGER NOT NULL PRIMARY KEY,
  RxFreqID LONG NOT NULL,
  EmDes TEXT(12) COLLATE NOCASE,
  Sensitivity DOUBLE,
  NecessaryBW DOUBLE,
  NoiseFigure DOUBLE,
  NoiseTemp DOUBLE,
  PerfCrit TEXT(100) COLLATE NOCASE,
  PerfVal DOUBLE,
  RxAdjacentChannelSelect DOUBLE,
  RxIntermodReject DOUBLE,
  RxSpuriousReject DOUBLE,
  ExplainInformationType LONGTEXT COLLATE NOCASE,
  ExplainModulationType LONGTEXT COLLATE NOCASE,
  ExplainNatureOfSignal LONGTEXT COLLATE NOCASE
);

CREATE TABLE IfSelectCurve (
  IFSelectCurveID INTEGER NOT NULL PRIMARY KEY,
  SensID LONG NOT NULL,
  CurveType TEXT(20) COLLATE NOCASE,
  DareCurveType TEXT(20) COLLATE NOCASE,
  MsrCalc TEXT(1) COLLATE NOCASE,
  Factor LONG,
  Constant DOUBLE
);

CREATE TABLE IFSelectCurvePt (
  IFSelectCurvePtID INTEGER NOT NULL PRIMARY KEY,
  IFSelectCurveID LONG NOT NULL,
  Offset DOUBLE,
  Value DOUBLE
);

CREATE TABLE RfSelectCurve (
  RFSelectCurveID INTEGER NOT NULL PRIMARY KEY,
  RxFreqID LONG NOT NULL,
  CurveType TEXT(20) COLLATE NOCASE,
  DareCurveType TEXT(20) COLLATE NOCASE,
  MsrCalc TEXT(1) COLLATE NOCASE,
  Factor LONG,
  Constant DOUBLE
);

CREATE TABLE RFSelectCurvePt (
  RFSelectCurvePtID INTEGER NOT NULL PRIMARY KEY,
  RFSelectCurveID LONG NOT NULL,
  Offset DOUBLE,
  Value DOUBLE
);

CREATE TABLE RxInstallation (
  RxID LONG NOT NULL,
  RxInstallation TEXT(100) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (RxID, RxInstallation)
);

CREATE TABLE RxOtherNomenclature (
  RxID LONG NOT NULL,
  Nomenclature TEXT(50) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (RxID, Nomenclature)
);

CREATE TABLE RxRemark (
  RxID LONG NOT NULL,
  Ord LONG NOT NULL,
  Remark LONGTEXT COLLATE NOCASE,
  PRIMARY KEY (RxID, Ord)
);

-- AntType: "01" aperture, "40" linear, "74" phased array.
CREATE TABLE Antenna (
  AntID INTEGER NOT NULL PRIMARY KEY,
  AntNomenclature TEXT(50) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE,
  Proxy YESNO DEFAULT 0,
  DateOfImport DATETIME,
  AntType TEXT(2) COLLATE NOCASE,
  AntennaTypeCode TEXT(50) COLLATE NOCASE,
  AntManufacturer TEXT(100) COLLATE NOCASE,
  AntCommModel TEXT(50) COLLATE NOCASE,
  AntPolarization TEXT(20) COLLATE NOCASE,
  AntLowerFreqLimit DOUBLE,
  AntUpperFreqLimit DOUBLE,
  AntMainBeamGain DOUBLE,
  AntGainFrontToBack DOUBLE,
  AntHorzBeamwidth DOUBLE,
  AntVertBeamwidth DOUBLE,
  AntDishDiameter DOUBLE,
  AntHorzDimension DOUBLE,
  AntVertDimension DOUBLE,
  AntAttenRelActual TEXT(20) COLLATE NOCASE,
  Ant1stSidelobeHorzAtten DOUBLE,
  Ant1stSidelobeHorzPos DOUBLE,
  Ant1stSidelobeVertAtten DOUBLE,
  Ant1stSidelobeVertPos DOUBLE,
  AntHorzScanType TEXT(50) COLLATE NOCASE,
  AntHorzScanRate DOUBLE,
  AntHorzScanSpeed DOUBLE,
  AntVertScanType TEXT(50) COLLATE NOCASE,
  AntVertScanRate DOUBLE,
  AntVertScanSpeed DOUBLE,
  AntVertScanMinElevation DOUBLE,
  AntVertScanMaxElevation DOUBLE,
  AntDegreesofScan DOUBLE,
  AntCapableofBlanking YESNO DEFAULT 0,
  AntNumElementsPhased LONG,
  AntNumMainBeamPhased LONG
);

CREATE TABLE AntOtherNomenclature (
  AntID LONG NOT NULL,
  Nomenclature TEXT(50) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (AntID, Nomenclature)
);

CREATE TABLE AntRemark (
  AntID LONG NOT NULL,
  Ord LONG NOT NULL,
  Remark LONGTEXT COLLATE NOCASE,
  PRIMARY KEY (AntID, Ord)
);

CREATE TABLE AntennaType (
  AntennaTypeCode TEXT(50) NOT NULL PRIMARY KEY COLLATE NOCASE,
  AntennaTypeID LONG,
  Code TEXT(3) COLLATE NOCASE,
  EntityType TEXT(20) COLLATE NOCASE
);

CREATE TABLE AntennaScanType (
  AntennaScanType TEXT(50) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Code TEXT(1) COLLATE NOCASE
);

CREATE TABLE Manufacturer (
  ManufacturerID INTEGER NOT NULL PRIMARY KEY,
  Manufacturer TEXT(100) COLLATE NOCASE,
  Code TEXT(3) COLLATE NOCASE
);
