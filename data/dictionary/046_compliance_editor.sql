-- A compliance check opened from a query's results goes to the compliance check editor, not
-- to a tree.
UPDATE DD_Dsp_Entity SET Editor = 'Compliance Check Editor' WHERE Entity = 'ComplianceCheck';
