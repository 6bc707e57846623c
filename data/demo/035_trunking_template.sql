-- A predefined trunking system that new certifications start from (File, New, Certification,
-- "Trunking?"): a regional trunked land mobile system with two repeaters and its subscriber
-- units, all generic stations, so a copy is given its own equipment. Numbered as the other
-- demo certifications (stations 501, ...).

INSERT INTO Certification (CertificationID, Agency, System, Title, Stage, Approved, Timestamp, CoordinationID, CoordinationNum, Proxy, AppSecurity, SpHandCode, PredefinedTrunkSystem, DateOfPreparation, EstInitialCost, ExtentOfUse, FromAddress, ToAddress, NumberOfUnits, NumUnitsSameEnv, SysDescript, SystemEssentiality, WarEmergencyUse) VALUES
  (5, 'DARE', 'Regional Trunked Land Mobile System', 'Template of a two-repeater UHF trunked land mobile system shared by the agencies of a region', 4, 'Unapproved', '2025-02-10 09:00:00', 'J/F 12', NULL, 0, 'U', 'A', 1, '2025-02-10 00:00:00', 0,
   'Daily operations of the agencies sharing the system.',
   'Spectrum Certification Office', 'Spectrum Certification Office', 0, 0,
   'Two trunked repeaters on one site serving handheld and vehicular subscriber units of several agencies.',
   'Shared systems replace separate agency networks in the region.', 1);

INSERT INTO CertificationStage (CertificationStageID, CertificationID, Stage) VALUES
  (51, 5, 4);

INSERT INTO Stations (StationID, CertificationID, Name, SID, Data, Top, Left) VALUES
  (501, 5, 'Repeater 0', 'Land', 0, 500, 4000),
  (502, 5, 'Repeater 1', 'Land', 0, 500, 5000),
  (503, 5, 'Subscriber Units', 'Land Mobile', 0, 2700, 4500);

INSERT INTO Trunking (TrunkingID, CertificationID, NumRepeaters, NumUsers, NumFreqsRequired, FreqLow, FreqHi, Dispatcher, DispatcherExplanation, AdditionalChannelsRationale, SeparateSystemJustification, WarEmergencyUse, RequestForExpansion, EstimatedExpansionCost, ExpansionTargetDate, PreviousSPSDocketNum) VALUES
  (2, 5, 2, 200, 4, 406100000, 419900000, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL);

INSERT INTO CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, Description) VALUES
  (5, '2025-02-10 09:00:00', 1, 'CREATED BY', 'DARE', ''),
  (5, '2025-02-10 09:00:00', 2, 'MODIFIED BY', 'DARE', '');
