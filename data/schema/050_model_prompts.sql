-- Values an engineering model asks the user for that belong to no record ("Prompt" inputs).
-- The model keeps them in an in-memory record; this table holds no rows and exists so that
-- the dictionary can describe those inputs like any other field (type, size, units).
CREATE TABLE ModelPrompt (
  ModelPromptID INTEGER NOT NULL PRIMARY KEY,
  SideBand TEXT(10) COLLATE NOCASE,
  DeviationFactor DOUBLE,
  GaussianFilterWidth DOUBLE,
  IfFrequency DOUBLE,
  Bandwidth3dB DOUBLE,
  Bandwidth20dB DOUBLE,
  Bandwidth60dB DOUBLE,
  SignalToNoise DOUBLE,
  ReferenceBandwidth DOUBLE,
  SatelliteLinkType TEXT(3) COLLATE NOCASE
);
