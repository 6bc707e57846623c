-- Classified fields of the demo records, a test case and library records.

-- SqlKey texts in the program's exact form: key column, " = ", the value.
INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) VALUES
  ('Certification', 'CertificationID = 2', 'SysDescript', 'CertificationID = 2', 2),
  ('Stations', 'StationID = 201', 'Name', 'CertificationID = 2', 2),
  ('RequestedModes', 'ReqModeID = 5', 'LowFreq', 'CertificationID = 2', 2),
  ('RequestedModes', 'ReqModeID = 5', 'HighFreq', 'CertificationID = 2', 2),
  ('Transmitter', 'TxID = 2', 'TxModel', 'TxID = 2', 2),
  ('TxPower', 'PowerID = 2', 'Power', 'TxID = 2', 2),
  ('TxModulations', 'ModID = 2', 'PulseRepRate', 'TxID = 2', 2),
  ('TxEmDes', 'TxEmDesID = 4', 'EmDes', 'TxID = 3', 2),
  ('Stations', 'StationID = 304', 'Name', 'CertificationID = 3', 2),
  ('Certification', 'CertificationID = 3', 'ExtentOfUse', 'CertificationID = 3', 2),
  ('ApprovalComment', 'ApprovalCommentID = 4', 'Comment', 'CertificationID = 3', 2);

INSERT INTO TestCase (TestCaseID, TestGroup, Thread, CaseNum, Baseline, Categories, Filter, Results, PassFail, Approved, Timestamp, CoordinationID) VALUES
  (1, 'MW', '01', '001', 1, 'DARE Chapter 5', NULL, NULL, NULL, 'Approved', '2025-09-16 09:00:00', 'J/F 12'),
  (2, 'LM', '01', '001', 0, 'DARE Chapter 5', NULL, NULL, NULL, 'Unapproved', '2025-09-16 09:05:00', 'J/F 12');

INSERT INTO TestCaseCertification (TestCaseID, CertificationID) VALUES
  (1, 1),
  (2, 3);

INSERT INTO Recommendation (RecommendationID, Name, Recommendation, LowFreq, HighFreq, Approved, Timestamp, CoordinationID) VALUES
  (1, 'Narrowband land mobile', 'Stage 4 support is granted on the condition that the equipment operates with 12.5 kHz channel spacing.', 138000000, 174000000, 'Approved', '2024-01-10 10:00:00', 'J/F 12'),
  (2, 'Fixed-satellite coordination', 'Operation is subject to successful coordination with the fixed-satellite earth stations in the area.', 3700000000, 7250000000, 'Approved', '2024-01-10 10:05:00', 'J/F 12'),
  (3, 'Radar blanking', 'The radar shall blank the sector over the populated shoreline when not required for approaches.', 2700000000, 2900000000, 'Unapproved', '2025-07-01 08:00:00', 'J/F 12');

-- Standard curves: emission masks of the fundamental spectrum. X is the distance from the
-- carrier in hertz (Fd), Y the level in dB below the peak.
INSERT INTO StdCurve (StdCurveID, Name, Entities, Approved, Timestamp, CoordinationID) VALUES
  (1, 'Land mobile 12.5 kHz emission mask', 'RFFundamentalCurve', 'Approved', '2024-02-01 12:00:00', 'J/F 12'),
  (2, 'Fixed service 6 GHz emission mask', 'RFFundamentalCurve', 'Unapproved', '2025-01-20 09:30:00', 'J/F 12');

INSERT INTO StdCurveSegment (StdCurveSegmentID, StdCurveID, XLow, XLowOp, XVariable, XHighOp, XHigh, YVariable, YOp, Y, Severity) VALUES
  (1, 1, '0', '<=', 'Fd', '<', '5625', 'dB', '<=', '0', 'FAILURE'),
  (2, 1, '5625', '<=', 'Fd', '<', '12500', 'dB', '<=', '-25', 'FAILURE'),
  (3, 1, '12500', '<=', 'Fd', '<', '25000', 'dB', '<=', '-45', 'FAILURE'),
  (4, 1, '25000', '<=', 'Fd', '<', '250000', 'dB', '<=', '-60', 'WARNING'),
  (5, 2, '0', '<=', 'Fd', '<', '14000000', 'dB', '<=', '0', 'FAILURE'),
  (6, 2, '14000000', '<=', 'Fd', '<', '28000000', 'dB', '<=', '-25', 'FAILURE'),
  (7, 2, '28000000', '<=', 'Fd', '<', '70000000', 'dB', '<=', '-50', 'WARNING');

INSERT INTO StdCurveCriteria (StdCurveCriteriaID, StdCurveID, Qualifier, Criteria1, Criteria2, Criteria3, Criteria4) VALUES
  (1, 1, 'VHF land mobile', '138000000', '174000001', 'Land Mobile', 'ML'),
  (2, 1, 'UHF land mobile', '406100000', '470000001', 'Land Mobile', 'ML'),
  (3, 2, 'Lower 6 GHz fixed', '5925000000', '7125000001', 'Fixed', 'FX');
