-- Demo certifications at different stages:
--   1 a point-to-point microwave backbone (stage 3, approved),
--   2 a harbour approach surveillance radar (stage 2, confidential, under review),
--   3 a tactical VHF/UHF network with repeaters (stage 4, approved, partly confidential),
--   4 a satellite earth station (stage 1, new).
-- Stations are numbered per certification (101, 201, ...); diagram positions in twips, below the
-- top third of the drawing, which the frequency list takes.

INSERT INTO Certification (CertificationID, Agency, System, Title, Stage, Approved, Timestamp, CoordinationID, CoordinationNum, Proxy, AppSecurity, SpHandCode, PredefinedTrunkSystem, SubmittalDate, SPSDocketNum, DareNum, IracNum, RecommendationsPreamble, RecommendingAuthorityName, RecommendingAuthorityTitle, RecommendingDateSigned, ApprovingAuthorityName, ApprovingAuthorityTitle, ApprovingDateSigned, ApprovalStatement, DateOfPreparation, OrigClassAuthor, ReasonforClass, DeclassDate, DeclassInstructions, FOIAExempt, EstInitialCost, ExtentOfUse, FromAddress, ToAddress, NumberOfUnits, NumUnitsSameEnv, SysDescript, SystemEssentiality, TargetDateActivation, TargetDateTermination, WarEmergencyUse) VALUES
  (1, 'AF', 'Ridgeline Microwave Backbone', '6 GHz digital microwave backbone Fort Carver - Eagle Ridge - Bald Mountain', 3, 'Approved', '2025-09-15 15:00:00', 'J/F 12', '8812', 0, 'U', 'A', 0, '2025-04-02 00:00:00', '25/0312', 'D-25-0441', NULL,
   'The Spectrum Planning Subcommittee has reviewed this system and recommends that:', 'Dana Whitfield', 'Chairman Spectrum Planning Subcommittee', '2025-09-10 00:00:00', 'Morgan Ellery', 'Deputy Associate Administrator', '2025-09-15 00:00:00',
   'The certification office concurs with the recommendations in Section 4. This office certifies Stage {Stage} spectrum support for this system.',
   NULL, NULL, NULL, NULL, NULL, 0, 1850000,
   'Continuous operation, 24 hours a day, carrying base telephone, data and video traffic between the three sites.',
   'Commander, Fort Carver Communications Squadron', 'Spectrum Certification Office', 6, 2,
   'A two-hop 6 GHz digital microwave system with a relay on Eagle Ridge, replacing leased circuits between Fort Carver and the Bald Mountain range facility.',
   'The range facility has no other path with the capacity required for range telemetry relay.',
   '2026-03-01 00:00:00', NULL, 1),
  (2, 'N', 'Harbor Approach Surveillance Radar', 'S-band approach surveillance radar for the Harbor Point naval air facility', 2, 'Unapproved', '2025-10-20 09:12:44', 'J/F 12', '9034', 0, 'C', 'B', 0, '2025-06-15 00:00:00', '25/0488', NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   '2025-06-10 00:00:00', 'Commander, Naval Air Facility Harbor Point', '1.4a', NULL, 'DEX5', 0, 4200000,
   'Continuous operation during airfield operating hours.',
   'Naval Air Facility Harbor Point', 'Spectrum Certification Office', 1, 0,
   'A primary surveillance radar with 60 nautical mile range providing approach control for the naval air facility.',
   'Required for instrument approaches in the harbour area.',
   '2027-01-01 00:00:00', NULL, 1),
  (3, 'AR', 'Coastal Tactical Radio Network', 'VHF/UHF tactical voice network with two repeaters for coastal security operations', 4, 'Approved', '2025-05-06 12:00:00', 'J/F 12', '7761', 0, 'C', 'A', 0, '2024-09-01 00:00:00', '24/0977', 'D-24-1210', NULL,
   'The Spectrum Planning Subcommittee has reviewed this system and recommends that:', 'Dana Whitfield', 'Chairman Spectrum Planning Subcommittee', '2025-04-28 00:00:00', 'Morgan Ellery', 'Deputy Associate Administrator', '2025-05-06 00:00:00',
   'The certification office concurs with the recommendations in Section 4. This office certifies Stage {Stage} spectrum support for this system.',
   '2024-08-20 00:00:00', 'Commander, Coastal Security Group', '1.4ag', '2034-12-31 00:00:00', '1', 0, 960000,
   'Daily patrol operations; surge operations during exercises.',
   'Coastal Security Group', 'Spectrum Certification Office', 140, 120,
   'Handheld and vehicular radios working through two VHF repeaters, with UHF vehicle-to-vehicle simplex.',
   'Sole command and control network of the patrol units.',
   '2025-07-01 00:00:00', '2035-06-30 00:00:00', 1),
  (4, 'NASA', 'Polar Ground Station C-band Terminal', 'C-band earth station for the Relay-4 satellite at 99.0 W', 1, 'Unapproved', '2026-03-02 08:30:00', 'J/F 12', NULL, 0, 'U', 'A', 0, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, 0, 12500000,
   'Continuous telemetry and data relay.',
   'Polar Ground Station Project Office', 'Spectrum Certification Office', 1, 0,
   'A 7.3 metre C-band earth station relaying science data through a leased transponder of the Relay-4 satellite.',
   NULL, '2028-06-01 00:00:00', NULL, 0);

INSERT INTO CertificationStage (CertificationStageID, CertificationID, Stage) VALUES
  (11, 1, 1), (12, 1, 2), (13, 1, 3),
  (21, 2, 1), (22, 2, 2),
  (31, 3, 1), (32, 3, 2), (33, 3, 3), (34, 3, 4),
  (41, 4, 1);

INSERT INTO StageStart (CertificationID, Stage, StartDate) VALUES
  (1, 2, '2024-10-01 00:00:00'), (1, 3, '2025-04-02 00:00:00'),
  (2, 2, '2025-06-15 00:00:00'),
  (3, 2, '2023-11-01 00:00:00'), (3, 3, '2024-03-15 00:00:00'), (3, 4, '2024-09-01 00:00:00');

INSERT INTO StageNumberofUnits (CertificationID, Stage, NumberOfUnits) VALUES
  (1, 3, 6), (2, 2, 1), (3, 3, 12), (3, 4, 140), (4, 1, 1);

INSERT INTO StageLocation (StageLocationID, CertificationStageID, LocationID, Accepted, AddedByCertifier) VALUES
  (1, 13, 4, 1, 0),
  (2, 22, 5, 0, 0),
  (3, 34, 8, 1, 0),
  (4, 34, 6, 1, 1),
  (5, 41, 9, 0, 0);

INSERT INTO Stations (StationID, CertificationID, Name, SID, Data, Top, Left, PointToPointFlag, AntennaHeight, SiteElevation, MinPointAngle) VALUES
  (101, 1, 'Fort Carver', 'Fixed', 1, 6000, 900, 'P', 30, 1890, NULL),
  (102, 1, 'Eagle Ridge Relay', 'Fixed', 1, 5100, 4500, 'P', 45, 2960, NULL),
  (103, 1, 'Bald Mountain', 'Fixed', 1, 6000, 8100, 'P', 25, 3410, NULL),
  (201, 2, 'Harbor Point ASR', 'Radar-Land', 1, 5700, 1200, NULL, 18, 4, 0.5),
  (202, 2, 'Approach Target', 'Target', 0, 5700, 6000, NULL, NULL, NULL, NULL),
  (301, 3, 'Hill 402 Repeater', 'Land', 1, 5100, 4200, NULL, 30, 120, NULL),
  (302, 3, 'Lighthouse Repeater', 'Land', 1, 5100, 8400, NULL, 40, 15, NULL),
  (303, 3, 'Patrol Vehicles', 'Land Mobile', 1, 7500, 2100, NULL, 2, NULL, NULL),
  (304, 3, 'Dismounted Teams', 'Land Mobile', 1, 7500, 6300, NULL, 1.5, NULL, NULL),
  (401, 4, 'Fairbanks Earth Station', 'Earth Station', 1, 7200, 1500, NULL, 8, 180, 5),
  (402, 4, 'Relay-4', 'Satellite', 1, 4800, 5400, NULL, NULL, NULL, NULL);

INSERT INTO StationLocation (StationLocationID, StationID, LocationID, Accepted, AddedByCertifier) VALUES
  (1, 101, 1, 1, 0), (2, 102, 2, 1, 0), (3, 103, 3, 1, 0),
  (4, 201, 5, 0, 0),
  (5, 301, 6, 1, 0), (6, 302, 7, 1, 0), (7, 303, 8, 1, 0), (8, 304, 8, 1, 0),
  (9, 401, 9, 0, 0), (10, 402, 10, 0, 0);

INSERT INTO StationTransmitter (StationTransmitterID, StationID, TxID) VALUES
  (1, 101, 1), (2, 102, 1), (3, 102, 1), (4, 103, 1),
  (5, 201, 2),
  (6, 301, 5), (7, 302, 5), (8, 303, 4), (9, 303, 3), (10, 304, 3),
  (11, 401, 6), (12, 402, 7);

INSERT INTO StationReceiver (StationReceiverID, StationID, RxID) VALUES
  (1, 101, 1), (2, 102, 1), (3, 102, 1), (4, 103, 1),
  (5, 201, 2),
  (6, 301, 5), (7, 302, 5), (8, 303, 4), (9, 303, 3), (10, 304, 3),
  (11, 401, 6), (12, 402, 7);

INSERT INTO StationAntenna (StationAntennaID, StationID, AntID) VALUES
  (1, 101, 1), (2, 102, 1), (3, 102, 1), (4, 103, 1),
  (5, 201, 2),
  (6, 301, 7), (7, 301, 3), (8, 302, 7), (9, 302, 3), (10, 303, 4), (11, 303, 3), (12, 304, 3),
  (13, 401, 5), (14, 402, 6);

INSERT INTO Lines (LineID, Station1ID, Station2ID) VALUES
  (1, 101, 102), (2, 102, 103),
  (3, 201, 202),
  (4, 301, 303), (5, 301, 304), (6, 301, 302), (7, 303, 303),
  (8, 401, 402);

-- Link 12 is a self link (vehicle to vehicle), drawn as a loop with a knob.
INSERT INTO Links (LinkID, LineID, TxStationID, RxStationID, KnobLeft, KnobTop) VALUES
  (1, 1, 101, 102, NULL, NULL), (2, 1, 102, 101, NULL, NULL),
  (3, 2, 102, 103, NULL, NULL), (4, 2, 103, 102, NULL, NULL),
  (5, 3, 201, 202, NULL, NULL),
  (6, 4, 301, 303, NULL, NULL), (7, 4, 303, 301, NULL, NULL),
  (8, 5, 301, 304, NULL, NULL), (9, 5, 304, 301, NULL, NULL),
  (10, 6, 301, 302, NULL, NULL), (11, 6, 302, 301, NULL, NULL),
  (12, 7, 303, 303, 1500, 8500),
  (13, 8, 401, 402, NULL, NULL), (14, 8, 402, 401, NULL, NULL);

-- TransmitterID and TxAntennaID name StationTransmitter and StationAntenna rows. CouplingLoss is
-- a linear factor (2.5 dB is 1.778279), SpectralPowerDensity in W/Hz (-52.5 dBW/Hz is 5.623413E-06).
INSERT INTO Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID, CouplingLoss, SpectralPowerDensity) VALUES
  (1, 1, 1, 1, 1.778279, NULL), (2, 2, 2, 2, 1.778279, NULL), (3, 3, 3, 3, 1.778279, NULL), (4, 4, 4, 4, 1.778279, NULL),
  (5, 5, 5, 5, 1.513561, NULL),
  (6, 6, 6, 7, 1.584893, NULL), (7, 7, 9, 11, 1.122018, NULL), (8, 8, 6, 7, 1.584893, NULL), (9, 9, 10, 12, 1.122018, NULL),
  (10, 10, 6, 6, 1.412538, NULL), (11, 11, 7, 8, 1.412538, NULL), (12, 12, 8, 10, 1.258925, NULL),
  (13, 13, 11, 13, 1.995262, NULL), (14, 14, 12, 14, 1.258925, 5.623413e-06);

-- ReceiverID and RxAntennaID name StationReceiver and StationAntenna rows; a radar uses
-- its own receiver and antenna for the echo from the target.
INSERT INTO LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) VALUES
  (1, 1, 2, 2), (2, 2, 1, 1), (3, 3, 4, 4), (4, 4, 3, 3),
  (5, 5, 5, 5),
  (6, 6, 9, 11), (7, 7, 6, 7), (8, 8, 10, 12), (9, 9, 6, 7),
  (10, 10, 7, 8), (11, 11, 6, 6), (12, 12, 8, 10),
  (13, 13, 12, 14), (14, 14, 11, 13);

-- Policy is what the link editor writes on Apply: '7.18' when the mode's out-of-band justification
-- begins with "7.18", else the empty text. Policies taken from the library for a certification are
-- its recommendations (ApprovalComment).
INSERT INTO RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID, RadioService, LowFreq, HighFreq, InBand, PrimarySecondary, Accepted, AcceptedLowFreq, AcceptedHighFreq, AcceptedPower, Policy, JustificationForOutOfBand) VALUES
  (1, 1, 1, 1, 1, 1, 'Fixed', 6755000000, 0, 1, 'P', 1, 6755000000, 0, 1, '', NULL),
  (2, 2, 1, 1, 1, 1, 'Fixed', 6915000000, 0, 1, 'P', 1, 6915000000, 0, 1, '', NULL),
  (3, 3, 1, 1, 1, 2, 'Fixed', 6785000000, 0, 1, 'P', 1, 6785000000, 0, 1, '', NULL),
  (4, 4, 1, 1, 1, 2, 'Fixed', 6945000000, 0, 1, 'P', 1, 6945000000, 0, 1, '', NULL),
  (5, 5, 2, 2, 2, 3, 'Radiolocation', 2800000000, 0, 1, 'P', 0, NULL, NULL, NULL, '', NULL),
  (6, 6, 5, 6, 5, 4, 'Land Mobile', 150775000, 0, 1, 'P', 1, 150775000, 0, 50, '', NULL),
  (7, 7, 3, 3, 3, 4, 'Land Mobile', 155475000, 0, 1, 'P', 1, 155475000, 0, 5, '', NULL),
  (8, 8, 5, 6, 5, 5, 'Land Mobile', 150775000, 0, 1, 'P', 1, 150775000, 0, 50, '', NULL),
  (9, 9, 3, 3, 3, 5, 'Land Mobile', 155475000, 0, 1, 'P', 1, 155475000, 0, 5, '', NULL),
  (10, 9, 3, 4, 3, 5, 'Land Mobile', 155487500, 0, 1, 'P', 1, 155487500, 0, 5, '', NULL),
  (11, 10, 5, 6, 5, 6, 'Land Mobile', 163100000, 0, 1, 'P', 1, 163100000, 0, 25, '', NULL),
  (12, 11, 5, 6, 5, 6, 'Land Mobile', 163700000, 0, 1, 'P', 1, 163700000, 0, 25, '', NULL),
  (13, 12, 4, 5, 4, 7, 'Land Mobile', 406500000, 408000000, 1, 'P', 1, 406500000, 407000000, 45, '', NULL),
  (14, 13, 6, 7, 6, 8, 'Fixed-Satellite', 6175000000, 0, 1, 'P', 0, NULL, NULL, NULL, '', NULL),
  (15, 14, 7, 8, 7, 8, 'Fixed-Satellite', 3950000000, 0, 1, 'P', 0, NULL, NULL, NULL, '', NULL);

INSERT INTO SelRadioSrvc (LineID, RadioService) VALUES
  (1, 'Fixed'), (2, 'Fixed'), (3, 'Radiolocation'),
  (4, 'Land Mobile'), (5, 'Land Mobile'), (6, 'Land Mobile'), (7, 'Land Mobile'),
  (8, 'Fixed-Satellite');

INSERT INTO SelStnClasses (LineID, LinkID, RadioService, StationClassCode) VALUES
  (1, 1, 'Fixed', 'FX'), (1, 2, 'Fixed', 'FX'), (2, 3, 'Fixed', 'FX'), (2, 4, 'Fixed', 'FX'),
  (3, 5, 'Radiolocation', 'LR'),
  (4, 6, 'Land Mobile', 'FB'), (4, 7, 'Land Mobile', 'ML'),
  (5, 8, 'Land Mobile', 'FB'), (5, 9, 'Land Mobile', 'ML'),
  (6, 10, 'Land Mobile', 'FB'), (6, 11, 'Land Mobile', 'FB'),
  (7, 12, 'Land Mobile', 'ML'),
  (8, 13, 'Fixed-Satellite', 'TC'), (8, 14, 'Fixed-Satellite', 'EC');

INSERT INTO CertificationRemark (CertificationID, Ord, Remark) VALUES
  (1, 1, 'Path profiles for both hops are attached to the stage 2 submission.'),
  (1, 2, 'Frequencies were coordinated with the regional frequency coordinator in March 2025.'),
  (2, 1, 'Replaces the radar removed in 2019; same site and antenna tower.'),
  (3, 1, 'The UHF simplex channel is used only outside repeater coverage.'),
  (4, 1, 'Transponder lease is under negotiation; the satellite data are those of the operator''s filing.');

INSERT INTO PointOfContact (CertificationID, PointOfContact) VALUES
  (1, 'Capt. R. Alvarez, Fort Carver Communications Squadron, (719) 555-0142'),
  (2, 'Lt. Cmdr. J. Okafor, NAF Harbor Point Air Operations, (757) 555-0188'),
  (3, 'Maj. S. Lindqvist, Coastal Security Group G6, (910) 555-0123'),
  (4, 'Dr. E. Nakamura, Polar Ground Station Project Office, (907) 555-0167');

INSERT INTO CertificationReference (ReferenceID, CertificationID, ReferenceToCert, TypeofReference, ReferenceIdentifier, ReferenceTitle, ReferenceAuthor, ReferenceOrganization, ReferenceDate, ReferenceSinNum, ReferenceJ12Num, ReferenceStage, RefIsClassified) VALUES
  (1, 1, 0, 'Document', 'NMS-TR-2024-17', 'MRL-7000 Type Acceptance Test Report', 'Northfield Microwave Systems', 'Northfield Microwave Systems', '2024-05-20 00:00:00', NULL, NULL, NULL, 0),
  (2, 3, 1, 'Previous Certification', '24/0211', 'AR - Coastal Tactical Radio Network - Stage 3 - Approved - J/F 12', NULL, 'AR', '2024-03-20 00:00:00', 'D-24-0310', '7761', 3, 0),
  (3, 2, 0, 'Document', 'HRC-SR2700-EMC', 'SR-2700 Electromagnetic Compatibility Analysis', 'Harbor Radar Corporation', 'Harbor Radar Corporation', '2025-05-30 00:00:00', NULL, NULL, NULL, 1);

INSERT INTO CertificationDCS (CertificationDcsID, CertificationID, DCSDate, DCSTitle, DCSOrganization) VALUES
  (1, 2, '2025-01-15 00:00:00', 'Harbor Point Air Facility Security Classification Guide', 'Naval Air Facility Harbor Point'),
  (2, 3, '2024-06-01 00:00:00', 'Coastal Security Operations Classification Guide', 'Coastal Security Group');

INSERT INTO ApprovalComment (ApprovalCommentID, CertificationID, Ord, ApprovalComment, Comment) VALUES
  (1, 1, 1, NULL, 'Stage 3 support is granted for the frequencies 6755, 6785, 6915 and 6945 MHz.'),
  (2, 1, 2, NULL, 'Operation is subject to successful coordination with the fixed-satellite earth stations in the area.'),
  (3, 3, 1, NULL, 'Stage 4 support is granted; the UHF simplex channel is limited to 45 watts.'),
  (4, 3, 2, NULL, 'The repeater link frequencies are assigned on a secondary basis to the public safety systems of the area.'),
  -- Texts taken from the policy library, appended as the approval window appends them.
  (5, 1, 3, NULL, 'Fixed point-to-point links shall use directional antennas'),
  (6, 3, 3, NULL, 'Narrowband operation (12.5 kHz channels) required for new land mobile assignments'),
  (7, 3, 4, NULL, 'New land mobile assignments must use 12.5 kHz or narrower channels'),
  (8, 4, 1, NULL, 'Earth stations require coordination with terrestrial fixed links before operation');

-- Status log: Ord numbers the rows written at one Timestamp (an approval logs "MODIFIED BY"
-- and "APPROVED BY" at the same second); the newest "MODIFIED BY" or approval row carries
-- the certification's own Timestamp.
INSERT INTO CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, Description) VALUES
  (1, '2024-09-12 10:00:00', 1, 'CREATED BY', 'AF', ''),
  (1, '2024-09-12 10:00:00', 2, 'MODIFIED BY', 'AF', ''),
  (1, '2025-04-02 16:45:10', 1, 'MODIFIED BY', 'AF', ''),
  (1, '2025-09-02 11:20:00', 1, 'COMPLIANCE CHECK', 'DARE', '0 FAILUREs, 1 WARNING, 3 NOTEs'),
  (1, '2025-09-10 09:00:00', 1, 'COMMENT BY', 'DARE', 'Path profiles reviewed; no obstruction found on either hop.'),
  (1, '2025-09-15 15:00:00', 1, 'MODIFIED BY', 'DARE', ''),
  (1, '2025-09-15 15:00:00', 2, 'APPROVED BY', 'DARE', ''),
  (2, '2025-06-15 08:30:00', 1, 'CREATED BY', 'N', ''),
  (2, '2025-06-15 08:30:00', 2, 'MODIFIED BY', 'N', ''),
  (2, '2025-10-20 09:12:44', 1, 'MODIFIED BY', 'N', ''),
  (3, '2023-10-30 13:00:00', 1, 'CREATED BY', 'AR', ''),
  (3, '2023-10-30 13:00:00', 2, 'MODIFIED BY', 'AR', ''),
  (3, '2024-03-20 14:00:00', 1, 'MODIFIED BY', 'DARE', ''),
  (3, '2024-03-20 14:00:00', 2, 'APPROVED BY', 'DARE', ''),
  (3, '2024-09-01 09:00:00', 1, 'MODIFIED BY', 'AR', ''),
  (3, '2024-09-01 09:00:00', 2, 'UNAPPROVED BY', 'AR', ''),
  (3, '2025-04-20 10:30:00', 1, 'COMMENT BY', 'DARE', 'Returned for the UHF simplex power level.'),
  (3, '2025-04-25 14:10:00', 1, 'MODIFIED BY', 'AR', ''),
  (3, '2025-05-06 12:00:00', 1, 'MODIFIED BY', 'DARE', ''),
  (3, '2025-05-06 12:00:00', 2, 'APPROVED BY', 'DARE', ''),
  (4, '2026-03-02 08:30:00', 1, 'CREATED BY', 'NASA', ''),
  (4, '2026-03-02 08:30:00', 2, 'MODIFIED BY', 'NASA', '');

-- The attached file lies in the demo folder's attachment store, Attachments/1/.
INSERT INTO CertificationAttachment (CertificationAttachmentID, CertificationID, FileName, DateofAttachment, SPSDocketNum) VALUES
  (1, 1, 'PathProfiles.txt', '2025-04-02 16:40:00', '25/0312');

-- The tactical network's repeaters and the assignments they work on.
INSERT INTO Trunking (TrunkingID, CertificationID, NumRepeaters, NumUsers, NumFreqsRequired, FreqLow, FreqHi, Dispatcher, DispatcherExplanation, AdditionalChannelsRationale, SeparateSystemJustification, WarEmergencyUse, RequestForExpansion, EstimatedExpansionCost, ExpansionTargetDate, PreviousSPSDocketNum) VALUES
  (1, 3, 2, 140, 4, 150775000, 163700000, 1,
   'A dispatcher at the Hill 402 operations centre controls both repeaters.',
   'Four channels carry patrol, command, logistics and repeater link traffic.',
   'The coastal security mission needs encrypted command channels that the regional shared system cannot carry.',
   'The network remains in service under emergency conditions on generator power.',
   0, NULL, NULL, '24/0211');

INSERT INTO TrunkingAssignments (TrunkingAssignmentID, TrunkingID, FreqLow, FreqHi, AgencySerialNumber, AssignmentType, Relinquished, Used, ReqlinquishmentDate) VALUES
  (1, 1, 150775000, 150775000, 'AR 240117', 'U', 0, 1, NULL),
  (2, 1, 155475000, 155475000, 'AR 240118', 'U', 0, 1, NULL),
  (3, 1, 163100000, 163700000, 'AR 240119', 'U', 0, 1, NULL),
  (4, 1, 148250000, 148250000, 'AR 198806', 'R', 1, 0, '2025-06-30 00:00:00');
