-- Keys the program counts up itself (largest value plus one): every single whole-number
-- primary key that does not take its value from a parent row. Composite keys, code keys
-- and keys that are foreign keys are written by the user or the code.

INSERT INTO DD_Dsp_Generated_KeyField (TableName, FieldName)
SELECT f.TableName, f.FieldName
FROM DD_Dsp_Field AS f
WHERE f.FieldKey = 'P' AND f.FieldType = 'adInteger'
  AND (SELECT count(*) FROM DD_Dsp_Field AS k WHERE k.TableName = f.TableName AND k.FieldKey = 'P') = 1
  AND NOT EXISTS (SELECT 1 FROM DD_Dsp_Relation AS r JOIN DD_Dsp_Relation_Fields AS rf ON rf.JoinName = r.JoinName
                  WHERE r.JoinType <> 'Many-to-one' AND r.Table2 = f.TableName AND rf.Field2 = f.FieldName)
ORDER BY f.rowid;

-- A counted column that is no key: the number of an antenna type, which the program gives each
-- type it makes (File, New and the import alike) as the largest plus one.
INSERT INTO DD_Dsp_Generated_KeyField (TableName, FieldName) VALUES ('AntennaType', 'AntennaTypeID');
