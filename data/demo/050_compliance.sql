-- A small synthetic set of compliance checks for the demo certifications (not a regulatory one):
-- three categories, "Spectrum Policy" mandatory for every certification, two snippets (one with
-- parameters), and checks that use each braced function and report at each kind of node
-- (certification, station, link, coupling, selected mode). QualifyingConditions and Test hold
-- what the pseudo code converts into.

INSERT INTO ComplianceSnippet (Name, Text) VALUES
  ('InRange(F, LO, HI)', '( F >= LO and F <= HI )'),
  ('VHF', '{InRange([RequestedModes.LowFreq], 138000000, 174000000)}');

INSERT INTO ComplianceMandatoryCategory (LogicalRecordName, Categories, "Constraint", Approved) VALUES
  ('Certification', 'Spectrum Policy', NULL, 'Approved');

INSERT INTO ComplianceCheck (ComplianceCheckID, Name, Category, "Order", LogicalRecordName, EntityName, PseudoCode,
                             QualifyingConditions, Test, Severity, Message, Notes, Approved, Timestamp, CoordinationID) VALUES
  (1, 'SP-001 VHF land mobile emission mask', 'Spectrum Policy', 10, 'Certification', 'RequestedMode',
   'IF [RequestedModes.RadioService] = ''Land Mobile'' AND {VHF} THEN IF {CURVETEST Land mobile 12.5 kHz emission mask} THEN FAIL',
   '[RequestedModes.RadioService] = ''Land Mobile'' AND ( [RequestedModes.LowFreq] >= 138000000 and [RequestedModes.LowFreq] <= 174000000 )',
   '{CURVETEST Land mobile 12.5 kHz emission mask}',
   'FAILURE', 'The fundamental emission exceeds the 12.5 kHz land mobile mask.',
   'Uses the snippet VHF, which calls the snippet InRange with three arguments.', 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (2, 'SP-002 Mark wideband modes', 'Spectrum Policy', 20, 'Certification', 'RequestedMode',
   'IF [RequestedModes.RadioService] = ''Land Mobile'' THEN IF {SETFLAG WIDEBAND} AND [RequestedModes.HighFreq] > [RequestedModes.LowFreq] THEN FAIL',
   '[RequestedModes.RadioService] = ''Land Mobile''',
   '{SETFLAG WIDEBAND} AND [RequestedModes.HighFreq] > [RequestedModes.LowFreq]',
   'WARNING', 'The selected mode spans a band; check the channel plan.',
   'Sets the flag WIDEBAND for the checks after it.', 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (3, 'SP-003 Mobile stations of wideband systems', 'Spectrum Policy', 30, 'Certification', 'Station',
   'IF {TESTFLAG WIDEBAND} AND [Stations.SID] = ''Land Mobile'' THEN FAIL',
   NULL,
   '{TESTFLAG WIDEBAND} AND [Stations.SID] = ''Land Mobile''',
   'NOTE', 'A mobile station of a system with a wideband mode: confirm its equipment supports it.',
   'Runs only when SP-002 set the flag WIDEBAND earlier in the same run.', 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (4, 'EQ-001 Receivers cover their modes', 'Equipment', 40, 'Certification', 'RequestedMode',
   'IF [RequestedModes.RadioService] = ''Land Mobile'' THEN IF {RXFREQTEST} THEN FAIL',
   '[RequestedModes.RadioService] = ''Land Mobile''',
   '{RXFREQTEST}',
   'NOTE', 'No receiver on this link tunes over the whole selected mode.',
   'Findings are reported at the link.', 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (5, 'EQ-002 Harmonics below the fundamental', 'Equipment', 50, 'Certification', 'RequestedMode',
   'IF [RequestedModes.RadioService] = ''Fixed'' THEN IF {CURVECOMPARE Harmonic;RFFundamentalCurve} THEN FAIL',
   '[RequestedModes.RadioService] = ''Fixed''',
   '{CURVECOMPARE Harmonic;RFFundamentalCurve}',
   'WARNING', 'A harmonic curve rises above the fundamental emission curve.',
   'Findings are reported at the harmonic curve.', 'Unapproved', '2026-01-12 10:00:00', 'J/F 12'),
  (6, 'EQ-003 Coupling loss recorded', 'Equipment', 60, 'Certification', 'Coupling',
   'IF IsNull([Couplings.CouplingLoss]) THEN FAIL',
   NULL,
   'IsNull([Couplings.CouplingLoss])',
   'REQUIRED VALUE MISSING', 'The coupling loss between transmitter and antenna is missing.',
   NULL, 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (7, 'AL-001 In-band indicators agree', 'Allocation', 70, 'Certification', 'RequestedMode',
   'IF [RequestedModes.LowFreq] > 0 THEN IF {CHECKMODEINBANDINDICATORS} THEN FAIL',
   '[RequestedModes.LowFreq] > 0',
   '{CHECKMODEINBANDINDICATORS}',
   'WARNING', 'The in-band indicator of the selected mode disagrees with the current table of allocation.',
   'Findings are reported at the coupling.', 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (8, 'AL-002 Station classes share one allocation', 'Allocation', 80, 'Certification', 'RequestedMode',
   'IF [RequestedModes.LowFreq] > 0 THEN IF {DETECTASSIGNMENTSOUTOFBAND} THEN FAIL',
   '[RequestedModes.LowFreq] > 0',
   '{DETECTASSIGNMENTSOUTOFBAND}',
   'WARNING', 'The station classes of this link are not allocated alike in the band of the selected mode.',
   'Findings are reported at the coupling.', 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (9, 'GEN-001 Early stage', 'Allocation', 90, 'Certification', 'Certification',
   'IF [Certification.Stage] < 2 THEN FAIL',
   NULL,
   '[Certification.Stage] < 2',
   'NOTE', 'A stage 1 certification: the technical data may still change.',
   NULL, 'Approved', '2026-01-12 10:00:00', 'J/F 12'),
  (10, 'GEN-002 Talk-around link', NULL, 100, 'Certification', 'Link',
   'IF [Links.TxStationID] = [Links.RxStationID] THEN FAIL',
   NULL,
   '[Links.TxStationID] = [Links.RxStationID]',
   'NOTE', 'This link starts and ends at the same station (talk-around).',
   'A check without a category.', 'Unapproved', '2026-01-12 10:00:00', 'J/F 12');

INSERT INTO ComplianceCheckStdCurve (ComplianceCheckStdCurveID, ComplianceCheckID, StdCurveID) VALUES
  (1, 1, 1);
