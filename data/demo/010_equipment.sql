-- Demo equipment: the transmitters, receivers and antennas the demo certifications use.
-- Frequencies and bandwidths in hertz, powers in watts, gains in dBi, pulse times in
-- seconds; curve offsets in hertz and curve values as linear power ratios (1 = 0 dB).

INSERT INTO Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID, Proxy, TxRadarComm, TxTuneMethod, TxType, TxManufacturer, TxModel, FccAcceptanceNum, TxFilterType, TxFreqTolerance, TxFreqTolUnit, TxOutputDevice, SuppressionOfHarmonic) VALUES
  (1, 'MRL-7000', 'Approved', '2025-03-11 14:20:05', 'J/F 12', 0, 'C', 'Microprocessor Controlled Synthesizer', 'Digital microwave radio', 'Northfield Microwave Systems', 'MRL-7000/6G', NULL, 'Waveguide branching filter', 10, 'PPM', 'GaAs FET', 60),
  (2, 'SR-2700', 'Approved', '2025-06-02 09:45:00', 'J/F 12', 0, 'R', 'Manually Switched Crystals', 'Primary surveillance radar', 'Harbor Radar Corporation', 'SR-2700T', NULL, 'Harmonic filter', 100, 'PPM', 'Klystron', 70),
  (3, 'VTR-150', 'Approved', '2024-11-19 16:02:41', 'J/F 12', 0, 'C', 'Microprocessor Controlled Synthesizer', 'Handheld transceiver', 'Tactica Communications', 'VTR-150H', 'TCA-150-2211', NULL, 2.5, 'PPM', 'Transistor', 60),
  (4, 'VTR-450', 'Approved', '2024-11-19 16:10:12', 'J/F 12', 0, 'C', 'Microprocessor Controlled Synthesizer', 'Vehicular transceiver', 'Tactica Communications', 'VTR-450V', 'TCA-450-4410', NULL, 1.5, 'PPM', 'Transistor', 70),
  (5, 'RPT-160', 'Approved', '2024-12-03 10:30:00', 'J/F 12', 0, 'C', 'Microprocessor Controlled Synthesizer', 'VHF repeater', 'Tactica Communications', 'RPT-160R', 'TCA-160-0098', 'Cavity duplexer', 1, 'PPM', 'Transistor', 75),
  (6, 'SKT-6', 'Unapproved', '2026-02-20 13:15:00', 'J/F 12', 0, 'C', 'Microprocessor Controlled Synthesizer', 'Earth station upconverter and HPA', 'Skyline Ground Systems', 'SKT-6-400', NULL, 'Bandpass filter', 0.5, 'PPM', 'Traveling wave tube', 60),
  (7, 'FSS-C4 Transponder', 'Unapproved', '2026-02-20 13:40:00', 'J/F 12', 1, 'C', 'Manually Switched Crystals', 'Satellite transponder', 'Orbital Relay Consortium', 'C4-24', NULL, 'Output multiplexer', 1, 'PPM', 'Traveling wave tube', 50);

INSERT INTO TxFreq (TxFreqID, TxID, FixedFreq, FixedFreqInd, LowTuned, HighTuned, TuningIncr, NumFreqs, MinSeparation) VALUES
  (1, 1, NULL, 0, 6425000000, 7125000000, 250000, 2801, 28000000),
  (2, 2, 2800000000, 1, NULL, NULL, NULL, 1, NULL),
  (3, 3, NULL, 0, 136000000, 174000000, 6250, 6081, 12500),
  (4, 4, NULL, 0, 403000000, 470000000, 6250, 10721, 12500),
  (5, 5, NULL, 0, 148000000, 174000000, 6250, 4161, 12500),
  (6, 6, NULL, 0, 5925000000, 6425000000, 125000, 4001, 36000000),
  (7, 7, 3950000000, 1, NULL, NULL, NULL, 1, NULL);

INSERT INTO TxEmDes (TxEmDesID, TxFreqID, EmDes, NecessaryBW, DigitizedSpectrumCode, ExplainInformationType, ExplainModulationType, ExplainNatureOfSignal) VALUES
  (1, 1, '28M0D7W', 28000000, NULL, 'Multiplexed digital voice, data and video', '128-QAM', 'Digital, multiple channels'),
  (2, 2, '3M00P0N', 3000000, NULL, 'No information transmitted', 'Unmodulated pulse', 'No modulating signal'),
  (3, 3, '11K2F3E', 11200, NULL, 'Telephony', 'Frequency modulation', 'Single analogue channel'),
  (4, 3, '8K10F1E', 8100, NULL, 'Digital telephony', '4-level FSK', 'Single digital channel'),
  (5, 4, '11K2F3E', 11200, NULL, 'Telephony', 'Frequency modulation', 'Single analogue channel'),
  (6, 5, '11K2F3E', 11200, NULL, 'Telephony', 'Frequency modulation', 'Single analogue channel'),
  (7, 6, '36M0G7W', 36000000, NULL, 'Multiplexed digital data', 'QPSK', 'Digital, multiple channels'),
  (8, 7, '36M0G7W', 36000000, NULL, 'Multiplexed digital data', 'QPSK', 'Digital, multiple channels');

INSERT INTO TxModulations (ModID, TxEmDesID, ModulationType, TxRadarComm, MsrCalc, TxSpreadSpectrum, DigModType, DigBitRate, NumDigStates, OccBW, RadarType, PulseWidth, PulseRepRate, PulseRiseTime, PulseFallTime, PulseDutyCycle, AngleMaxMod, AnglePeakFreqDev, DeviationRatio, MaxModFreq) VALUES
  (1, 1, 'D', 'C', 'M', 0, 5, 155520000, 128, 27500000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 2, NULL, 'R', 'M', 0, NULL, NULL, NULL, 2900000, 1, 0.000001, 1000, 0.0000001, 0.00000015, 0.1, NULL, NULL, NULL, NULL),
  (3, 3, 'A', 'C', 'C', 0, NULL, NULL, NULL, 11000, NULL, NULL, NULL, NULL, NULL, NULL, 3000, 2500, 0.83, 3000),
  (4, 4, 'D', 'C', 'C', 0, 5, 9600, 4, 8000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (5, 5, 'A', 'C', 'C', 0, NULL, NULL, NULL, 11000, NULL, NULL, NULL, NULL, NULL, NULL, 3000, 2500, 0.83, 3000),
  (6, 6, 'A', 'C', 'M', 0, NULL, NULL, NULL, 11000, NULL, NULL, NULL, NULL, NULL, NULL, 3000, 2500, 0.83, 3000),
  (7, 7, 'D', 'C', 'M', 0, 5, 54000000, 4, 35500000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (8, 8, 'D', 'C', 'C', 0, 5, 54000000, 4, 35500000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO TxPower (PowerID, TxID, Power, PowerType, PowerLowerLimit) VALUES
  (1, 1, 1, 'M', 0.1),
  (2, 2, 1300000, 'P', NULL),
  (3, 3, 5, 'C', 1),
  (4, 4, 45, 'C', 10),
  (5, 5, 50, 'C', 10),
  (6, 6, 400, 'M', 20),
  (7, 7, 20, 'M', NULL);

-- Emission spectra (offsets are half bandwidths from the carrier). Curves of points centred on
-- the carrier: Factor 1 and Constant 0, as their editor stores them. A header without Factor and
-- Constant is a single level (the maximum of a harmonic or spurious emission), not a curve of points.
INSERT INTO TxFundamentalCurve (TxFundamentalCurveID, ModID, CurveType, DareCurveType, MsrCalc, Factor, Constant) VALUES
  (1, 1, 'RFSPCT', 'RFSPCT', 'M', 1, 0),
  (2, 2, 'RFSPCT', 'RFSPCT', 'M', 1, 0),
  (3, 3, 'RFSPCT', 'RFSPCT', 'C', 1, 0),
  (4, 7, 'RFSPCT', 'RFSPCT', 'M', 1, 0);

INSERT INTO TxFundamentalCurvePt (TxFundamentalCurvePtID, TxFundamentalCurveID, Offset, Value) VALUES
  (1, 1, 0, 1), (2, 1, 14000000, 0.01), (3, 1, 20000000, 0.0001), (4, 1, 28000000, 0.000001),
  (5, 2, 0, 1), (6, 2, 1500000, 0.001), (7, 2, 5000000, 0.00001), (8, 2, 20000000, 0.000001),
  (9, 3, 0, 1), (10, 3, 5600, 0.001), (11, 3, 12500, 0.00001), (12, 3, 25000, 0.0000001),
  (13, 4, 0, 1), (14, 4, 18000000, 0.01), (15, 4, 25000000, 0.0001), (16, 4, 40000000, 0.000001);

-- Harmonic curves: Factor is the harmonic number, the point its level below the carrier.
INSERT INTO TxHarmonicCurve (TxHarmonicCurveID, TxID, CurveType, DareCurveType, MsrCalc, Factor, Constant) VALUES
  (1, 1, 'TXHARM', 'TXHARM', 'M', 2, 0),
  (2, 1, 'TXHARM', 'TXHARM', 'M', 3, 0),
  (3, 2, 'TXHARM', 'TXHARM', 'M', 2, 0),
  (4, 3, 'TXHARM', 'TXHARM', 'M', 2, 0),
  (5, 3, 'TXHARM', 'TXHARM', 'M', 3, 0);

INSERT INTO TxHarmonicCurvePt (TxHarmonicCurvePtID, TxHarmonicCurveID, Offset, Value) VALUES
  (1, 1, 0, 0.000001), (2, 2, 0, 0.0000001), (3, 3, 0, 0.0000001), (4, 4, 0, 0.000001), (5, 5, 0, 0.00000001);

-- Spurious emissions: Constant (Fk) is the emission's distance from the carrier, the points are
-- offsets from it with the emission's own level at offset 0.
INSERT INTO TxSpuriousEmCurve (TxSpuriousEmCurveID, TxID, CurveType, DareCurveType, MsrCalc, Factor, Constant) VALUES
  (1, 2, 'TXSPUR', 'TXSPUR', 'M', 1, 50000000),
  (2, 6, 'TXSPUR', 'TXSPUR', 'C', 1, 100000000);

INSERT INTO TxSpuriousEmCurvePt (TxSpuriousEmCurvePtID, TxSpuriousEmCurveID, Offset, Value) VALUES
  (1, 1, 0, 0.000001), (2, 1, 150000000, 0.0000001),
  (3, 2, 0, 0.000001), (4, 2, 400000000, 0.00000001);

INSERT INTO TxInstallation (TxID, TxInstallation) VALUES
  (1, 'Indoor equipment shelter'), (2, 'Radar equipment building'), (3, 'Handheld'),
  (4, 'Vehicle'), (5, 'Repeater cabinet'), (6, 'Earth station equipment room');

INSERT INTO TxOtherNomenclature (TxID, Nomenclature) VALUES
  (1, 'NMS-6G'), (3, 'VTR-150H'), (4, 'VTR-450V');

INSERT INTO TxRemark (TxID, Ord, Remark) VALUES
  (1, 1, 'Adaptive modulation from QPSK to 128-QAM; the 128-QAM mode is the one certified.'),
  (2, 1, 'Staggered pulse repetition frequency option is not used in this installation.');

INSERT INTO Receiver (RxID, RxNomenclature, Approved, Timestamp, CoordinationID, Proxy, RxType, RxTuneMethod, RxManufacturer, RxCommModel, FccAcceptanceNum, Homodyne, RxFreqTolerance, RxFreqTolUnit, RxImageReject, RxConductedUndesiredEm, RxMaxBitRate, RxMinPostDetectionFreq, RxMaxPostDetectionFreq, RxOscillatorTunedInd, RxPreselectionType) VALUES
  (1, 'MRL-7000', 'Approved', '2025-03-11 14:21:30', 'J/F 12', 0, 'Superheterodyne', 'Microprocessor Controlled Synthesizer', 'Northfield Microwave Systems', 'MRL-7000/6G', NULL, 0, 10, 'PPM', 80, -90, 155520000, NULL, NULL, 'Above', 'Waveguide filter'),
  (2, 'SR-2700', 'Approved', '2025-06-02 09:50:00', 'J/F 12', 0, 'Superheterodyne', 'Manually Switched Crystals', 'Harbor Radar Corporation', 'SR-2700R', NULL, 0, 100, 'PPM', 70, -80, NULL, 300, 1500000, 'Below', 'Tunable cavity'),
  (3, 'VTR-150', 'Approved', '2024-11-19 16:05:00', 'J/F 12', 0, 'Double conversion superheterodyne', 'Microprocessor Controlled Synthesizer', 'Tactica Communications', 'VTR-150H', 'TCA-150-2211', 0, 2.5, 'PPM', 70, -57, 9600, 300, 3000, 'Above', 'Varactor tracking'),
  (4, 'VTR-450', 'Approved', '2024-11-19 16:12:00', 'J/F 12', 0, 'Double conversion superheterodyne', 'Microprocessor Controlled Synthesizer', 'Tactica Communications', 'VTR-450V', 'TCA-450-4410', 0, 1.5, 'PPM', 75, -57, 9600, 300, 3000, 'Above', 'Varactor tracking'),
  (5, 'RPT-160', 'Approved', '2024-12-03 10:35:00', 'J/F 12', 0, 'Double conversion superheterodyne', 'Microprocessor Controlled Synthesizer', 'Tactica Communications', 'RPT-160R', 'TCA-160-0098', 0, 1, 'PPM', 90, -57, NULL, 300, 3000, 'Above', 'Cavity duplexer'),
  (6, 'SKR-4', 'Unapproved', '2026-02-20 13:20:00', 'J/F 12', 0, 'Low noise block downconverter', 'Microprocessor Controlled Synthesizer', 'Skyline Ground Systems', 'SKR-4-LNB', NULL, 0, 0.5, 'PPM', 60, -70, 54000000, NULL, NULL, 'Below', 'Waveguide filter'),
  (7, 'FSS-C6 Transponder', 'Unapproved', '2026-02-20 13:45:00', 'J/F 12', 1, 'Transponder receiver', 'Manually Switched Crystals', 'Orbital Relay Consortium', 'C6-24', NULL, 0, 1, 'PPM', 60, -70, 54000000, NULL, NULL, 'Below', 'Input multiplexer');

INSERT INTO RxFreq (RxFreqID, RxID, FixedFreq, FixedFreqInd, LowTuned, HighTuned, TuningIncr) VALUES
  (1, 1, NULL, 0, 6425000000, 7125000000, 250000),
  (2, 2, 2800000000, 1, NULL, NULL, NULL),
  (3, 3, NULL, 0, 136000000, 174000000, 6250),
  (4, 4, NULL, 0, 403000000, 470000000, 6250),
  (5, 5, NULL, 0, 148000000, 174000000, 6250),
  (6, 6, NULL, 0, 3700000000, 4200000000, 125000),
  (7, 7, 6175000000, 1, NULL, NULL, NULL);

-- Sensitivity in dBm; noise figures as power ratios (2 = 3 dB), noise temperatures in kelvin.
INSERT INTO Sensitivity (SensID, RxFreqID, EmDes, Sensitivity, NecessaryBW, NoiseFigure, NoiseTemp, PerfCrit, PerfVal, RxAdjacentChannelSelect, RxIntermodReject, RxSpuriousReject) VALUES
  (1, 1, '28M0D7W', -71, 28000000, 2.239, NULL, 'BER', 0.000001, 40, 60, 80),
  (2, 2, '3M00P0N', -108, 3000000, 1.995, NULL, 'PD', 0.9, NULL, 60, 70),
  (3, 3, '11K2F3E', -119, 11200, 6.310, NULL, 'SINAD', 12, 70, 70, 75),
  (4, 3, '8K10F1E', -117, 8100, 6.310, NULL, 'BER', 0.01, 70, 70, 75),
  (5, 4, '11K2F3E', -119, 11200, 5.012, NULL, 'SINAD', 12, 70, 70, 80),
  (6, 5, '11K2F3E', -120, 11200, 3.981, NULL, 'SINAD', 12, 80, 80, 90),
  (7, 6, '36M0G7W', -95, 36000000, NULL, 45, 'BER', 0.0000001, 30, 50, 60),
  (8, 7, '36M0G7W', -90, 36000000, NULL, 500, 'BER', 0.0000001, 30, 50, 60);

-- IF selectivity: Constant (Fk) is the intermediate frequency, Factor 0 as its editor stores it.
INSERT INTO IfSelectCurve (IFSelectCurveID, SensID, CurveType, DareCurveType, MsrCalc, Factor, Constant) VALUES
  (1, 1, 'IFSEL', 'IFSEL', 'M', 0, 140000000),
  (2, 3, 'IFSEL', 'IFSEL', 'M', 0, 45000000),
  (3, 7, 'IFSEL', 'IFSEL', 'C', 0, 950000000);

INSERT INTO IFSelectCurvePt (IFSelectCurvePtID, IFSelectCurveID, Offset, Value) VALUES
  (1, 1, 0, 1), (2, 1, 14000000, 0.5), (3, 1, 20000000, 0.001), (4, 1, 35000000, 0.000001),
  (5, 2, 0, 1), (6, 2, 6000, 0.5), (7, 2, 12500, 0.0001), (8, 2, 25000, 0.0000001),
  (9, 3, 0, 1), (10, 3, 18000000, 0.5), (11, 3, 30000000, 0.001);

-- RF selectivity, centred on the tuned frequency: Factor 1 and Constant 0.
INSERT INTO RfSelectCurve (RFSelectCurveID, RxFreqID, CurveType, DareCurveType, MsrCalc, Factor, Constant) VALUES
  (1, 1, 'RFSEL', 'RFSEL', 'M', 1, 0),
  (2, 2, 'RFSEL', 'RFSEL', 'M', 1, 0);

INSERT INTO RFSelectCurvePt (RFSelectCurvePtID, RFSelectCurveID, Offset, Value) VALUES
  (1, 1, 0, 1), (2, 1, 50000000, 0.5), (3, 1, 150000000, 0.001),
  (4, 2, 0, 1), (5, 2, 20000000, 0.5), (6, 2, 100000000, 0.0001);

INSERT INTO RxInstallation (RxID, RxInstallation) VALUES
  (1, 'Indoor equipment shelter'), (2, 'Radar equipment building'), (3, 'Handheld'),
  (4, 'Vehicle'), (5, 'Repeater cabinet'), (6, 'Antenna feed');

INSERT INTO RxOtherNomenclature (RxID, Nomenclature) VALUES
  (1, 'NMS-6G'), (3, 'VTR-150H');

INSERT INTO RxRemark (RxID, Ord, Remark) VALUES
  (2, 1, 'Sensitivity measured with a 1 microsecond pulse at 90 percent probability of detection.');

-- Antenna 8 is the older version of antenna 1, kept when the gain was re-measured.
-- AntMainBeamGain is a ratio to the isotropic antenna (39.4 dBi is 8709.636).
INSERT INTO Antenna (AntID, AntNomenclature, Approved, Timestamp, CoordinationID, Proxy, AntType, AntennaTypeCode, AntManufacturer, AntCommModel, AntPolarization, AntLowerFreqLimit, AntUpperFreqLimit, AntMainBeamGain, AntGainFrontToBack, AntHorzBeamwidth, AntVertBeamwidth, AntDishDiameter, AntHorzDimension, AntVertDimension, Ant1stSidelobeHorzAtten, Ant1stSidelobeHorzPos, AntHorzScanType, AntHorzScanRate, AntVertScanType, AntCapableofBlanking, AntNumElementsPhased) VALUES
  (1, 'VHP-6', 'Approved', '2025-03-11 14:25:00', 'J/F 12', 0, '01', 'PARABOLIC DISH', 'Northfield Microwave Systems', 'VHP-6W', 'V', 6425000000, 7125000000, 8709.636, 66, 1.8, 1.8, 1.8, NULL, NULL, 25, 5, NULL, NULL, NULL, 0, NULL),
  (2, 'SRA-27', 'Approved', '2025-06-02 10:00:00', 'J/F 12', 0, '01', 'PARABOLIC DISH', 'Harbor Radar Corporation', 'SRA-27C', 'H', 2700000000, 2900000000, 2511.886, 40, 1.4, 4.8, NULL, 5.2, 2.7, 26, 3, 'CIRCULAR', 12, 'NONE', 1, NULL),
  (3, 'WHP-150', 'Approved', '2024-11-19 16:20:00', 'J/F 12', 0, '40', 'MONOPOLE/WHIP', 'Tactica Communications', 'WHP-150F', 'V', 136000000, 174000000, 1.64059, 0, 360, 80, NULL, NULL, 0.45, NULL, NULL, NULL, NULL, NULL, 0, NULL),
  (4, 'COL-450', 'Approved', '2024-11-19 16:25:00', 'J/F 12', 0, '40', 'COLLINEAR ARRAY', 'Tactica Communications', 'COL-450V', 'V', 403000000, 470000000, 3.981072, 0, 360, 30, NULL, NULL, 1.2, NULL, NULL, NULL, NULL, NULL, 0, NULL),
  (5, 'ES-7.3', 'Unapproved', '2026-02-20 13:30:00', 'J/F 12', 0, '01', 'PARABOLIC DISH', 'Skyline Ground Systems', 'ES-7.3C', 'R', 3700000000, 6425000000, 165958.7, 70, 0.45, 0.45, 7.3, NULL, NULL, 29, 1, NULL, NULL, NULL, 0, NULL),
  (6, 'FSS-GH', 'Unapproved', '2026-02-20 13:50:00', 'J/F 12', 1, '01', 'HORN', 'Orbital Relay Consortium', 'GH-C', 'R', 3700000000, 6425000000, 100, 30, 17, 17, NULL, 0.4, 0.4, 20, 25, NULL, NULL, NULL, 0, NULL),
  (7, 'YAG-160', 'Approved', '2024-12-03 10:40:00', 'J/F 12', 0, '40', 'YAGI', 'Tactica Communications', 'YAG-160-6', 'V', 148000000, 174000000, 8.128305, 18, 54, 60, NULL, 1.6, NULL, 15, 60, NULL, NULL, NULL, 0, NULL),
  (8, 'VHP-6', 'Unapproved', '2023-08-30 11:05:00', 'J/F 12', 0, '01', 'PARABOLIC DISH', 'Northfield Microwave Systems', 'VHP-6W', 'V', 6425000000, 7125000000, 8128.305, 64, 1.8, 1.8, 1.8, NULL, NULL, 24, 5, NULL, NULL, NULL, 0, NULL);

INSERT INTO AntOtherNomenclature (AntID, Nomenclature) VALUES
  (1, 'VHP6-65W'), (2, 'SRA-27C');

INSERT INTO AntRemark (AntID, Ord, Remark) VALUES
  (1, 1, 'Gain re-measured on the range in 2025; replaces the 2023 data sheet value.'),
  (2, 1, 'Sector blanking over the harbour entrance between 170 and 190 degrees true.');
