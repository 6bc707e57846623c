-- Locations, compliance checks and standard curves, test cases, classification and the
-- free-standing lookup tables of the data database.

-- LocationType: 'G' geostationary, 'S' orbiting, 'C' circle, 'R' region; altitudes and
-- radii in metres, coordinates in decimal degrees.
CREATE TABLE Location (
  LocationID INTEGER NOT NULL PRIMARY KEY,
  StateCountry TEXT(64) COLLATE NOCASE,
  City TEXT(100) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE,
  DateOfImport DATETIME,
  LocationType TEXT(1) COLLATE NOCASE,
  Latitude DOUBLE,
  Longitude DOUBLE,
  Radius DOUBLE,
  GeostationaryLongitude DOUBLE,
  Apogee DOUBLE,
  Perigee DOUBLE,
  EquatorialInclination DOUBLE,
  PeriodOfOrbit DOUBLE,
  Geometry LONGTEXT COLLATE NOCASE,
  LayerName TEXT(255) COLLATE NOCASE
);

CREATE TABLE Recommendation (
  RecommendationID INTEGER NOT NULL PRIMARY KEY,
  Name TEXT(100) COLLATE NOCASE,
  Recommendation LONGTEXT COLLATE NOCASE,
  LowFreq DOUBLE,
  HighFreq DOUBLE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE
);

CREATE TABLE ComplianceCheck (
  ComplianceCheckID INTEGER NOT NULL PRIMARY KEY,
  Name TEXT(100) COLLATE NOCASE,
  Category TEXT(100) COLLATE NOCASE,
  "Order" LONG,
  LogicalRecordName TEXT(70) COLLATE NOCASE,
  EntityName TEXT(70) COLLATE NOCASE,
  PseudoCode LONGTEXT COLLATE NOCASE,
  QualifyingConditions LONGTEXT COLLATE NOCASE,
  Test LONGTEXT COLLATE NOCASE,
  Severity TEXT(30) COLLATE NOCASE,
  Message LONGTEXT COLLATE NOCASE,
  Notes LONGTEXT COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE
);

CREATE TABLE ComplianceCheckStdCurve (
  ComplianceCheckStdCurveID INTEGER NOT NULL PRIMARY KEY,
  ComplianceCheckID LONG NOT NULL,
  StdCurveID LONG NOT NULL
);

CREATE TABLE StdCurve (
  StdCurveID INTEGER NOT NULL PRIMARY KEY,
  Name TEXT(100) COLLATE NOCASE,
  Entities TEXT(255) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE
);

-- Bounds and values are texts: they hold numbers or names of variables.
CREATE TABLE StdCurveSegment (
  StdCurveSegmentID INTEGER NOT NULL PRIMARY KEY,
  StdCurveID LONG NOT NULL,
  XLow TEXT(50) COLLATE NOCASE,
  XLowOp TEXT(2) COLLATE NOCASE,
  XVariable TEXT(50) COLLATE NOCASE,
  XHighOp TEXT(2) COLLATE NOCASE,
  XHigh TEXT(50) COLLATE NOCASE,
  YVariable TEXT(50) COLLATE NOCASE,
  YOp TEXT(2) COLLATE NOCASE,
  Y TEXT(50) COLLATE NOCASE,
  Severity TEXT(30) COLLATE NOCASE
);

CREATE TABLE StdCurveCriteria (
  StdCurveCriteriaID INTEGER NOT NULL PRIMARY KEY,
  StdCurveID LONG NOT NULL,
  Qualifier TEXT(50) COLLATE NOCASE,
  Criteria1 TEXT(100) COLLATE NOCASE,
  Criteria2 TEXT(100) COLLATE NOCASE,
  Criteria3 TEXT(100) COLLATE NOCASE,
  Criteria4 TEXT(100) COLLATE NOCASE
);

CREATE TABLE TestCase (
  TestCaseID INTEGER NOT NULL PRIMARY KEY,
  TestGroup TEXT(50) COLLATE NOCASE,
  Thread TEXT(2) COLLATE NOCASE,
  CaseNum TEXT(3) COLLATE NOCASE,
  Baseline YESNO DEFAULT 0,
  Categories TEXT(255) COLLATE NOCASE,
  Filter LONGTEXT COLLATE NOCASE,
  Results LONGTEXT COLLATE NOCASE,
  PassFail TEXT(4) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME,
  CoordinationID TEXT(20) COLLATE NOCASE
);

-- One certification per test case; a Null CertificationID means the case cannot run.
CREATE TABLE TestCaseCertification (
  TestCaseID INTEGER NOT NULL PRIMARY KEY,
  CertificationID LONG
);

CREATE TABLE TestCaseResult (
  TestCaseResultID INTEGER NOT NULL PRIMARY KEY,
  TestCaseID LONG NOT NULL,
  Name TEXT(100) COLLATE NOCASE,
  Severity TEXT(30) COLLATE NOCASE,
  Count LONG
);

CREATE TABLE ComplianceMandatoryCategory (
  LogicalRecordName TEXT(70) NOT NULL COLLATE NOCASE,
  Categories TEXT(255) NOT NULL COLLATE NOCASE,
  "Constraint" TEXT(255) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Approved',
  PRIMARY KEY (LogicalRecordName, Categories)
);

-- Findings of the last compliance run. The rows have no identity of their own (a run may
-- report one row twice), and the run copies the table's layout with SELECT INTO, so no
-- key column is added.
CREATE TABLE ComplianceResult (
  LogicalRecordSqlKey TEXT(255) COLLATE NOCASE,
  ComplianceCheckID LONG,
  Entity TEXT(70) COLLATE NOCASE,
  CplSqlKey TEXT(255) COLLATE NOCASE,
  Severity TEXT(30) COLLATE NOCASE,
  Message LONGTEXT COLLATE NOCASE,
  ErrorFlag YESNO DEFAULT 0
);
-- A printout reads each printed record's findings by the record's keys.
CREATE INDEX ComplianceResult_Record ON ComplianceResult (LogicalRecordSqlKey, CplSqlKey);

-- Per-field classification; no row means unclassified. The SqlKey texts are stored in the
-- program's exact form ("TxID = 3") because SQL compares them as text.
CREATE TABLE Field_Supp (
  TableName TEXT(70) NOT NULL COLLATE NOCASE,
  SqlKey TEXT(255) NOT NULL COLLATE NOCASE,
  FieldName TEXT(70) NOT NULL COLLATE NOCASE,
  LogicalRecordSqlKey TEXT(255) COLLATE NOCASE,
  Class LONG NOT NULL,
  PRIMARY KEY (TableName, SqlKey, FieldName)
);
-- Lists of records read their classes by the record's key.
CREATE INDEX Field_Supp_LogicalRecordSqlKey ON Field_Supp (LogicalRecordSqlKey);

CREATE TABLE Agency (
  Agency TEXT(4) NOT NULL PRIMARY KEY COLLATE NOCASE,
  AgencyName TEXT(60) COLLATE NOCASE,
  PrintName TEXT(30) COLLATE NOCASE
);

CREATE TABLE SpHand (
  SpHandCode TEXT(1) NOT NULL PRIMARY KEY COLLATE NOCASE,
  SpHand TEXT(250) COLLATE NOCASE
);

CREATE TABLE rptClassificationReference (
  AppSecurity TEXT(1) NOT NULL PRIMARY KEY COLLATE NOCASE,
  classification_name TEXT(50) COLLATE NOCASE
);

-- One-digit codes repeat between the two forms: X25 False rows are reasons of automatic
-- declassification exemption, X25 True rows of classification beyond 25 years.
CREATE TABLE DeclassifyExemption (
  DeclassNum LONG NOT NULL,
  X25 YESNO NOT NULL DEFAULT 0,
  DeclassDescr TEXT(255) COLLATE NOCASE,
  PRIMARY KEY (DeclassNum, X25)
);

CREATE TABLE ClassificationReason (
  code TEXT(1) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Reason TEXT(255) COLLATE NOCASE
);

CREATE TABLE Policy (
  PolicyID INTEGER NOT NULL PRIMARY KEY,
  Policy TEXT(255) COLLATE NOCASE,
  LowFreq DOUBLE,
  HighFreq DOUBLE,
  Reference TEXT(255) COLLATE NOCASE
);

-- Units configurations, looked up by Label (the items' StdUnitsRef). DisplayOrder 0 marks
-- a row the preferences dialog does not list; SignificantDigits 0 or Null means 3.
CREATE TABLE PreferredUnits (
  Label TEXT(70) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Kind TEXT(30) COLLATE NOCASE,
  StoredUnits TEXT(30) COLLATE NOCASE,
  DisplayUnits TEXT(30) COLLATE NOCASE,
  SignificantDigits LONG,
  DisplayOrder LONG DEFAULT 0,
  Sample1 TEXT(50) COLLATE NOCASE,
  Sample2 TEXT(50) COLLATE NOCASE
);

CREATE TABLE ComplianceSnippet (
  Name TEXT(100) NOT NULL PRIMARY KEY COLLATE NOCASE,
  Text LONGTEXT COLLATE NOCASE
);

-- Key ranges of the rows a forced receiver compliance check added to Couplings,
-- LinkEquipments and RequestedModes, so they can be removed again (also after a crash).
-- Read by position: CouplingID, LinkEqID, ReqModeID, NumRowsAdded.
CREATE TABLE ForcedCompChkPKs (
  CouplingID LONG NOT NULL,
  LinkEqID LONG NOT NULL,
  ReqModeID LONG NOT NULL,
  NumRowsAdded LONG NOT NULL,
  PRIMARY KEY (CouplingID, LinkEqID, ReqModeID)
);

-- Work table of the printouts: values that did not fit their box on a form page, printed
-- on the overflow page that follows. Part of the schema (no code creates it); emptied by
-- each page writer. ItemKey is assigned by the database in insertion order.
CREATE TABLE PrintOverflow (
  ItemKey INTEGER PRIMARY KEY AUTOINCREMENT,
  ItemNum LONG,
  ItemLetter TEXT(1) COLLATE NOCASE,
  ItemTag TEXT(50) COLLATE NOCASE,
  ItemName TEXT(100) COLLATE NOCASE,
  ItemData LONGTEXT COLLATE NOCASE
);
