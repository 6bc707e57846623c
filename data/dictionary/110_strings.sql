-- Language strings the program asks for by name, descriptions of the entities, and the
-- national definitions (DARE descriptions) of the main equipment items.

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString) VALUES
('LabelHeader', 'Item'),
('ClassHeader', 'Class'),
('ValueHeader', 'Value'),
('UnitsHeader', 'Units'),
('CurveClassificationDescription', 'Classification of the curve as a whole: the highest classification of its points and header values.'),
('CurveMaximumDescription', 'Tick when only a maximum level is known: the curve is then one point giving the highest level anywhere outside the necessary bandwidth.'),
('CurveScaleDescription', 'Frequency span shown across the plot of the curve.'),
('MeasuredCalculatedDescription', 'Whether the points of the curve were measured on the equipment or calculated from its parameters.');

-- Descriptions of the record kinds shown in the tree and in the data item finder.
INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString) VALUES
('dscCertification', 'Application for the certification of spectrum support of one radio system at its current stage.'),
('dscGeneralInformation', 'Identification, purpose, extent of use and costs of the system.'),
('dscSpectrumSupport', 'Numbers and dates of the certification of spectrum support.'),
('dscSecurityInformation', 'Classification of the application: authority, reasons, downgrading and declassification.'),
('dscDiagram', 'Stations of the system and the links between them.'),
('dscStation', 'A station of the system: its equipment and its locations.'),
('dscLinks', 'Links between the stations, with the equipment and modes each uses.'),
('dscLink', 'A link from a transmitting to a receiving station.'),
('dscLocationInformation', 'Locations where the system is used, by stage.'),
('dscTransmitter', 'A transmitter: its frequencies, emissions, modulations, powers and unwanted emissions.'),
('dscReceiver', 'A receiver: its frequencies, sensitivities and selectivities.'),
('dscAntenna', 'An antenna: frequency range, gain, beamwidths and scanning.'),
('dscLocation', 'A place of use: a circle or region on the Earth, or a satellite orbit.');

UPDATE DD_Dsp_Entity SET DescriptionRef = 'dsc' || replace(Entity, ' ', '')
WHERE 'dsc' || replace(Entity, ' ', '') IN (SELECT ResourceName FROM DD_Dsp_String_EN);
UPDATE DD_Dsp_Entity SET DescriptionRef = 'dscAntenna' WHERE Entity IN ('Aperture', 'Linear', 'PhasedArray');
UPDATE DD_Dsp_Entity SET DescriptionRef = 'dscLocation' WHERE Entity IN ('Stage Location', 'Station Location');

-- National definitions of the identification items of the equipment application form.
INSERT INTO DD_Dsp_DareDescription_EN (DareTag, DareFieldName, DareDescription) VALUES
('TXNOMEN', 'Transmitter Nomenclature', 'The government nomenclature of the transmitter, or the manufacturer''s model number when there is none.'),
('TXMFR', 'Transmitter Manufacturer', 'The name of the manufacturer of the transmitter.'),
('TXPOWER', 'Transmitter Power', 'The power delivered by the transmitter to the antenna transmission line, with its type (mean, carrier or peak).'),
('TXEMDES', 'Emission Designator', 'The necessary bandwidth and the class of emission, in the form of the international radio regulations.'),
('TXFREQTOL', 'Frequency Tolerance', 'The largest permitted departure of the centre frequency of the emission from the assigned frequency.'),
('RXNOMEN', 'Receiver Nomenclature', 'The government nomenclature of the receiver, or the manufacturer''s model number when there is none.'),
('RXMFR', 'Receiver Manufacturer', 'The name of the manufacturer of the receiver.'),
('RXSENS', 'Receiver Sensitivity', 'The weakest input signal at which the receiver meets its performance criterion.'),
('RXNOISEFIG', 'Noise Figure', 'The ratio of the noise of the receiver to that of an ideal receiver at the reference temperature.'),
('ANTNOMEN', 'Antenna Nomenclature', 'The government nomenclature of the antenna, or the manufacturer''s model number when there is none.'),
('ANTMFR', 'Antenna Manufacturer', 'The name of the manufacturer of the antenna.'),
('ANTGAIN', 'Main Beam Gain', 'The gain of the antenna in the direction of its main beam, relative to an isotropic radiator.'),
('ANTPOLAR', 'Polarization', 'The orientation of the electric field radiated by the antenna.'),
('ANTHBW', 'Horizontal Beamwidth', 'The width of the main beam in the horizontal plane between its half-power points.'),
('ANTVBW', 'Vertical Beamwidth', 'The width of the main beam in the vertical plane between its half-power points.');

UPDATE DD_Dsp_Item SET DareTag = 'TXNOMEN' WHERE TableName = 'Transmitter' AND FieldName = 'TxNomenclature';
UPDATE DD_Dsp_Item SET DareTag = 'TXMFR' WHERE TableName = 'Transmitter' AND FieldName = 'TxManufacturer';
UPDATE DD_Dsp_Item SET DareTag = 'TXPOWER' WHERE TableName = 'TxPower' AND FieldName = 'Power';
UPDATE DD_Dsp_Item SET DareTag = 'TXEMDES' WHERE TableName = 'TxEmDes' AND FieldName = 'EmDes';
UPDATE DD_Dsp_Item SET DareTag = 'TXFREQTOL' WHERE TableName = 'Transmitter' AND FieldName = 'TxFreqTolerance';
UPDATE DD_Dsp_Item SET DareTag = 'RXNOMEN' WHERE TableName = 'Receiver' AND FieldName = 'RxNomenclature';
UPDATE DD_Dsp_Item SET DareTag = 'RXMFR' WHERE TableName = 'Receiver' AND FieldName = 'RxManufacturer';
UPDATE DD_Dsp_Item SET DareTag = 'RXSENS' WHERE TableName = 'Sensitivity' AND FieldName = 'Sensitivity';
UPDATE DD_Dsp_Item SET DareTag = 'RXNOISEFIG' WHERE TableName = 'Sensitivity' AND FieldName = 'NoiseFigure';
UPDATE DD_Dsp_Item SET DareTag = 'ANTNOMEN' WHERE TableName = 'Antenna' AND FieldName = 'AntNomenclature';
UPDATE DD_Dsp_Item SET DareTag = 'ANTMFR' WHERE TableName = 'Antenna' AND FieldName = 'AntManufacturer';
UPDATE DD_Dsp_Item SET DareTag = 'ANTGAIN' WHERE TableName = 'Antenna' AND FieldName = 'AntMainBeamGain';
UPDATE DD_Dsp_Item SET DareTag = 'ANTPOLAR' WHERE TableName = 'Antenna' AND FieldName = 'AntPolarization';
UPDATE DD_Dsp_Item SET DareTag = 'ANTHBW' WHERE TableName = 'Antenna' AND FieldName = 'AntHorzBeamwidth';
UPDATE DD_Dsp_Item SET DareTag = 'ANTVBW' WHERE TableName = 'Antenna' AND FieldName = 'AntVertBeamwidth';
