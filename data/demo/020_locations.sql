-- Demo locations. LocationType: 'C' single point, 'R' centre point and radius (metres),
-- 'G' geostationary satellite. Coordinates in signed decimal degrees.

INSERT INTO Location (LocationID, StateCountry, City, Approved, Timestamp, CoordinationID, LocationType, Latitude, Longitude, Radius, GeostationaryLongitude, Apogee, Perigee, EquatorialInclination, PeriodOfOrbit, Geometry, LayerName) VALUES
  (1, 'CO', 'Fort Carver', 'Approved', '2025-03-11 14:30:00', 'J/F 12', 'C', 38.7412, -104.7881, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 'CO', 'Eagle Ridge', 'Approved', '2025-03-11 14:31:00', 'J/F 12', 'C', 39.0523, -105.1260, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (3, 'CO', 'Bald Mountain', 'Approved', '2025-03-11 14:32:00', 'J/F 12', 'C', 39.4187, -105.3342, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (4, 'CO', 'Front Range corridor', 'Approved', '2025-03-11 14:33:00', 'J/F 12', 'R', 39.0800, -105.0600, 60000, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (5, 'VA', 'Harbor Point', 'Unapproved', '2025-06-02 10:10:00', 'J/F 12', 'C', 36.9461, -76.3302, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (6, 'NC', 'Hill 402', 'Approved', '2024-12-03 11:00:00', 'J/F 12', 'C', 34.6718, -77.3425, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (7, 'NC', 'Lighthouse Point', 'Approved', '2024-12-03 11:01:00', 'J/F 12', 'C', 34.6221, -76.5247, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (8, 'NC', 'Coastal operating area', 'Approved', '2024-12-03 11:02:00', 'J/F 12', 'R', 34.6500, -76.9500, 50000, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (9, 'AK', 'Fairbanks', 'Unapproved', '2026-02-20 14:00:00', 'J/F 12', 'C', 64.8593, -147.8490, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (10, 'Space', 'Relay-4 at 99.0 W', 'Unapproved', '2026-02-20 14:01:00', 'J/F 12', 'G', NULL, NULL, NULL, -99.0, 35800000, 35800000, 0.05, 86164.1, NULL, NULL);
