-- Certification logical record: the application of one radio system at its current stage,
-- its diagram (stations, lines, links, couplings, link equipments, requested modes) and the
-- child tables printed and edited with it.
--
-- Conventions of every schema file: Jet-like declared types (TEXT(n), LONGTEXT for a memo,
-- LONG, DOUBLE, YESNO 0/1, DATETIME as 'YYYY-MM-DD HH:MM:SS' GMT), every text column COLLATE NOCASE
-- because names and codes compare without regard to case, and a PRIMARY KEY on every
-- table so the dictionary's key rows can be derived from the schema. A single whole-number key
-- is declared INTEGER (read as LONG, like every whole number): SQLite then keeps it as the row's
-- own key, so a look-up or join by key reads one tree instead of a key index and the rows. Links between tables
-- are kept by the program (cascade delete, orphan clean-up), so no FOREIGN KEY is declared.
-- A text column's declared type must hold "TEXT" or "CHAR" so that SQLite keeps its values
-- as text: a column declared MEMO would store the remark "007" as the number 7.

CREATE TABLE Certification (
  CertificationID INTEGER NOT NULL PRIMARY KEY,
  Agency TEXT(4) COLLATE NOCASE,
  System TEXT(105) COLLATE NOCASE,
  Title TEXT(100) COLLATE NOCASE,
  Stage LONG,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE,
  CoordinationNum TEXT(30) COLLATE NOCASE,
  Proxy YESNO DEFAULT 0,
  AppSecurity TEXT(1) COLLATE NOCASE DEFAULT 'U',
  SpHandCode TEXT(1) COLLATE NOCASE DEFAULT 'A',
  PredefinedTrunkSystem YESNO DEFAULT 0,
  SubmittalDate DATETIME,
  SPSDocketNum TEXT(30) COLLATE NOCASE,
  CssSPSDocketNum TEXT(30) COLLATE NOCASE,
  DareNum TEXT(30) COLLATE NOCASE,
  IracNum TEXT(30) COLLATE NOCASE,
  SpsAgendaNum TEXT(30) COLLATE NOCASE,
  SpsAgendaItemNum TEXT(30) COLLATE NOCASE,
  FasNum TEXT(30) COLLATE NOCASE,
  EpsNum TEXT(30) COLLATE NOCASE,
  RecommendationsPreamble LONGTEXT COLLATE NOCASE,
  RecommendingAuthorityName TEXT(60) COLLATE NOCASE,
  RecommendingAuthorityTitle TEXT(60) COLLATE NOCASE,
  RecommendingDateSigned DATETIME,
  ApprovingAuthorityName TEXT(60) COLLATE NOCASE,
  ApprovingAuthorityTitle TEXT(60) COLLATE NOCASE,
  ApprovingDateSigned DATETIME,
  ApprovalStatement LONGTEXT COLLATE NOCASE,
  ApprovingComment LONGTEXT COLLATE NOCASE,
  DateOfPreparation DATETIME,
  DowngradeDate DATETIME,
  DowngradeLevel TEXT(1) COLLATE NOCASE,
  OrigClassAuthor TEXT(100) COLLATE NOCASE,
  ReasonforClass TEXT(255) COLLATE NOCASE,
  DeclassDate DATETIME,
  DeclassInstructions TEXT(255) COLLATE NOCASE,
  ExtendClassDate DATETIME,
  DIComment TEXT(255) COLLATE NOCASE,
  FOIAExempt YESNO DEFAULT 0,
  DateOfImport DATETIME,
  EstInitialCost DOUBLE,
  ExtentOfUse LONGTEXT COLLATE NOCASE,
  FromAddress TEXT(200) COLLATE NOCASE,
  ToAddress TEXT(200) COLLATE NOCASE,
  InfoTransferRequirement LONGTEXT COLLATE NOCASE,
  ItuWaiver YESNO DEFAULT 0,
  NationalCoordinationReq YESNO DEFAULT 0,
  NumberOfUnits LONG,
  NumUnitsSameEnv LONG,
  ReplacementInformation LONGTEXT COLLATE NOCASE,
  SysDescript LONGTEXT COLLATE NOCASE,
  SystemCostComment LONGTEXT COLLATE NOCASE,
  SystemEssentiality LONGTEXT COLLATE NOCASE,
  TargetDateActivation DATETIME,
  TargetDateApproval DATETIME,
  TargetDateTermination DATETIME,
  WarEmergencyUse YESNO DEFAULT 0
);

CREATE TABLE CertificationStage (
  CertificationStageID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  Stage LONG NOT NULL
);

CREATE TABLE StageLocation (
  StageLocationID INTEGER NOT NULL PRIMARY KEY,
  CertificationStageID LONG NOT NULL,
  LocationID LONG NOT NULL,
  Accepted YESNO DEFAULT 0,
  AddedByCertifier YESNO DEFAULT 0
);

CREATE TABLE StageStart (
  CertificationID LONG NOT NULL,
  Stage LONG NOT NULL,
  StartDate DATETIME,
  PRIMARY KEY (CertificationID, Stage)
);

CREATE TABLE StageNumberofUnits (
  CertificationID LONG NOT NULL,
  Stage LONG NOT NULL,
  NumberOfUnits LONG,
  PRIMARY KEY (CertificationID, Stage)
);

CREATE TABLE Stations (
  StationID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  Name TEXT(70) COLLATE NOCASE,
  SID TEXT(50) COLLATE NOCASE,
  Data YESNO DEFAULT 0,
  Top LONG DEFAULT 0,
  Left LONG DEFAULT 0,
  PointToPointFlag TEXT(1) COLLATE NOCASE,
  AntennaHeight DOUBLE,
  SiteElevation DOUBLE,
  MinPointAngle DOUBLE
);

CREATE TABLE StationTransmitter (
  StationTransmitterID INTEGER NOT NULL PRIMARY KEY,
  StationID LONG NOT NULL,
  TxID LONG NOT NULL
);

CREATE TABLE StationReceiver (
  StationReceiverID INTEGER NOT NULL PRIMARY KEY,
  StationID LONG NOT NULL,
  RxID LONG NOT NULL
);

CREATE TABLE StationAntenna (
  StationAntennaID INTEGER NOT NULL PRIMARY KEY,
  StationID LONG NOT NULL,
  AntID LONG NOT NULL
);

CREATE TABLE StationLocation (
  StationLocationID INTEGER NOT NULL PRIMARY KEY,
  StationID LONG NOT NULL,
  LocationID LONG NOT NULL,
  Accepted YESNO DEFAULT 0,
  AddedByCertifier YESNO DEFAULT 0
);

CREATE TABLE Lines (
  LineID INTEGER NOT NULL PRIMARY KEY,
  Station1ID LONG NOT NULL,
  Station2ID LONG NOT NULL
);

CREATE TABLE Links (
  LinkID INTEGER NOT NULL PRIMARY KEY,
  LineID LONG NOT NULL,
  TxStationID LONG NOT NULL,
  RxStationID LONG NOT NULL,
  KnobLeft LONG,
  KnobTop LONG
);

CREATE TABLE Couplings (
  CouplingID INTEGER NOT NULL PRIMARY KEY,
  LinkID LONG NOT NULL,
  TransmitterID LONG NOT NULL,
  TxAntennaID LONG NOT NULL DEFAULT 0,
  CouplingLoss DOUBLE,
  SpectralPowerDensity DOUBLE
);

-- Role columns not in use hold 0, never Null.
CREATE TABLE LinkEquipments (
  LinkEqID INTEGER NOT NULL PRIMARY KEY,
  CouplingID LONG NOT NULL,
  ReceiverID LONG NOT NULL DEFAULT 0,
  RxAntennaID LONG NOT NULL DEFAULT 0
);

-- Column order matters: rows are also written by position (line sixth, low frequency eighth).
CREATE TABLE RequestedModes (
  ReqModeID INTEGER NOT NULL PRIMARY KEY,
  LinkEqID LONG NOT NULL,
  TxFreqID LONG NOT NULL DEFAULT 0,
  TxEmDesID LONG NOT NULL DEFAULT 0,
  PowerID LONG NOT NULL DEFAULT 0,
  LineID LONG,
  RadioService TEXT(70) COLLATE NOCASE,
  LowFreq DOUBLE,
  HighFreq DOUBLE,
  InBand YESNO DEFAULT 0,
  PrimarySecondary TEXT(1) COLLATE NOCASE,
  Accepted YESNO DEFAULT 0,
  AcceptedLowFreq DOUBLE,
  AcceptedHighFreq DOUBLE,
  AcceptedPower DOUBLE,
  Policy TEXT(255) COLLATE NOCASE,
  JustificationForOutOfBand LONGTEXT COLLATE NOCASE
);

CREATE TABLE SelRadioSrvc (
  LineID LONG NOT NULL,
  RadioService TEXT(70) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (LineID, RadioService)
);

CREATE TABLE SelStnClasses (
  LineID LONG NOT NULL,
  LinkID LONG NOT NULL,
  RadioService TEXT(70) NOT NULL COLLATE NOCASE,
  StationClassCode TEXT(10) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (LineID, LinkID, RadioService, StationClassCode)
);

CREATE TABLE Trunking (
  TrunkingID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  NumRepeaters LONG,
  NumUsers LONG,
  NumFreqsRequired LONG,
  FreqLow DOUBLE,
  FreqHi DOUBLE,
  Dispatcher YESNO DEFAULT 0,
  DispatcherExplanation LONGTEXT COLLATE NOCASE,
  AdditionalChannelsRationale LONGTEXT COLLATE NOCASE,
  SeparateSystemJustification LONGTEXT COLLATE NOCASE,
  WarEmergencyUse LONGTEXT COLLATE NOCASE,
  RequestForExpansion YESNO DEFAULT 0,
  EstimatedExpansionCost DOUBLE,
  ExpansionTargetDate DATETIME,
  PreviousSPSDocketNum TEXT(30) COLLATE NOCASE
);

-- ReqlinquishmentDate is spelled as the program and the exchange files spell it.
CREATE TABLE TrunkingAssignments (
  TrunkingAssignmentID INTEGER NOT NULL PRIMARY KEY,
  TrunkingID LONG NOT NULL,
  FreqLow DOUBLE,
  FreqHi DOUBLE,
  AgencySerialNumber TEXT(20) COLLATE NOCASE,
  AssignmentType TEXT(1) COLLATE NOCASE,
  Relinquished YESNO DEFAULT 0,
  Used YESNO DEFAULT 0,
  ReqlinquishmentDate DATETIME
);

-- The key, written as text, names the attachment's folder in the attachment store; it is
-- a generated whole number like the other keys.
CREATE TABLE CertificationAttachment (
  CertificationAttachmentID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  FileName TEXT(255) COLLATE NOCASE,
  DateofAttachment DATETIME,
  SPSDocketNum TEXT(30) COLLATE NOCASE
);

CREATE TABLE CertificationReference (
  ReferenceID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  ReferenceToCert YESNO DEFAULT 0,
  TypeofReference TEXT(50) COLLATE NOCASE,
  ReferenceIdentifier TEXT(100) COLLATE NOCASE,
  ReferenceTitle TEXT(255) COLLATE NOCASE,
  ReferenceAuthor TEXT(100) COLLATE NOCASE,
  ReferenceOrganization TEXT(100) COLLATE NOCASE,
  ReferenceDate DATETIME,
  ReferenceSinNum TEXT(30) COLLATE NOCASE,
  ReferenceJ12Num TEXT(30) COLLATE NOCASE,
  ReferenceStage LONG,
  RefIsClassified YESNO DEFAULT 0
);

CREATE TABLE CertificationRemark (
  CertificationID LONG NOT NULL,
  Ord LONG NOT NULL,
  Remark LONGTEXT COLLATE NOCASE,
  PRIMARY KEY (CertificationID, Ord)
);

CREATE TABLE PointOfContact (
  CertificationID LONG NOT NULL,
  PointOfContact TEXT(160) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (CertificationID, PointOfContact)
);

CREATE TABLE CertificationDCS (
  CertificationDcsID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  DCSDate DATETIME,
  DCSTitle TEXT(255) COLLATE NOCASE,
  DCSOrganization TEXT(100) COLLATE NOCASE
);

CREATE TABLE ApprovalComment (
  ApprovalCommentID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  Ord LONG,
  ApprovalComment TEXT(255) COLLATE NOCASE,
  Comment LONGTEXT COLLATE NOCASE
);

CREATE TABLE CertificationStatusLog (
  CertificationID LONG NOT NULL,
  Timestamp DATETIME NOT NULL,
  Ord LONG NOT NULL,
  Status TEXT(20) COLLATE NOCASE,
  Agency TEXT(4) COLLATE NOCASE,
  Description TEXT(255) COLLATE NOCASE,
  PRIMARY KEY (CertificationID, Timestamp, Ord)
);

CREATE TABLE LegacyData (
  LegacyDataID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG NOT NULL,
  Source TEXT(50) COLLATE NOCASE
);

CREATE TABLE LegacyEmDes (
  LegacyDataID LONG NOT NULL,
  EmDes TEXT(12) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (LegacyDataID, EmDes)
);

CREATE TABLE LegacyFreq (
  LegacyFreqID INTEGER NOT NULL PRIMARY KEY,
  LegacyDataID LONG NOT NULL,
  FixedFreq DOUBLE,
  FixedFreqInd YESNO DEFAULT 0,
  LowTuned DOUBLE,
  HighTuned DOUBLE
);
