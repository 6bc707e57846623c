-- Tables of frequency allocation: the versioned header and the nine tables whose rows carry
-- its ToaID. Rows join by value (station types, radio services, station class codes), so a
-- new version stays valid for the certifications built on the old one.

CREATE TABLE TableOfAllocation (
  ToaID INTEGER NOT NULL PRIMARY KEY,
  ToaName TEXT(100) COLLATE NOCASE,
  Description LONGTEXT COLLATE NOCASE,
  CoordinationID TEXT(20) COLLATE NOCASE,
  Approved TEXT(10) COLLATE NOCASE DEFAULT 'Unapproved',
  Timestamp DATETIME
);

-- Bands tile the spectrum from 0 Hz: each LowFreq is the HighFreq of the band below.
CREATE TABLE AllocationFrequency (
  ToaID LONG NOT NULL,
  AllocationSeq LONG NOT NULL,
  LowFreq DOUBLE,
  HighFreq DOUBLE NOT NULL,
  PRIMARY KEY (ToaID, AllocationSeq)
);

CREATE TABLE AllocationRadioService (
  ToaID LONG NOT NULL,
  AllocationSeq LONG NOT NULL,
  RadioService TEXT(70) NOT NULL COLLATE NOCASE,
  PrimarySecondary TEXT(1) COLLATE NOCASE,
  PRIMARY KEY (ToaID, AllocationSeq, RadioService)
);

CREATE TABLE AllocationStationClass (
  ToaID LONG NOT NULL,
  AllocationSeq LONG NOT NULL,
  StationClassCode TEXT(10) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (ToaID, AllocationSeq, StationClassCode)
);

CREATE TABLE RadioService (
  ToaID LONG NOT NULL,
  RadioService TEXT(70) NOT NULL COLLATE NOCASE,
  Description TEXT(255) COLLATE NOCASE,
  PRIMARY KEY (ToaID, RadioService)
);

CREATE TABLE StationClass (
  ToaID LONG NOT NULL,
  StationClassCode TEXT(10) NOT NULL COLLATE NOCASE,
  Name TEXT(100) COLLATE NOCASE,
  Loner YESNO DEFAULT 0,
  Description TEXT(255) COLLATE NOCASE,
  PRIMARY KEY (ToaID, StationClassCode)
);

CREATE TABLE StationPalette (
  ToaID LONG NOT NULL,
  PaletteType TEXT(50) NOT NULL COLLATE NOCASE,
  PaletteIconFilename TEXT(255) COLLATE NOCASE,
  DisplayOrder LONG,
  PRIMARY KEY (ToaID, PaletteType)
);

CREATE TABLE StationType (
  ToaID LONG NOT NULL,
  StationType TEXT(50) NOT NULL COLLATE NOCASE,
  PaletteType TEXT(50) COLLATE NOCASE,
  StationIconFilename TEXT(255) COLLATE NOCASE,
  GenericIconFilename TEXT(255) COLLATE NOCASE,
  Description TEXT(255) COLLATE NOCASE,
  PRIMARY KEY (ToaID, StationType)
);

CREATE TABLE StationTypeLink (
  ToaID LONG NOT NULL,
  TxStationType TEXT(50) NOT NULL COLLATE NOCASE,
  RxStationType TEXT(50) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (ToaID, TxStationType, RxStationType)
);

CREATE TABLE RSStnClass (
  RSStnClassID INTEGER NOT NULL PRIMARY KEY,
  ToaID LONG NOT NULL,
  StnType1 TEXT(50) COLLATE NOCASE,
  StnType2 TEXT(50) COLLATE NOCASE,
  RadioService TEXT(70) COLLATE NOCASE,
  StationClassCode TEXT(10) COLLATE NOCASE
);

-- Radio services per unordered pair of station types (lower text first), as the allocation
-- editor derives them from RSStnClass.
CREATE TABLE StationTypePairRadioService (
  StnType1 TEXT(50) NOT NULL COLLATE NOCASE,
  StnType2 TEXT(50) NOT NULL COLLATE NOCASE,
  RadioService TEXT(70) NOT NULL COLLATE NOCASE,
  PRIMARY KEY (StnType1, StnType2, RadioService)
);
