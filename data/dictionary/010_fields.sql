-- Field rows of every data table, derived from the data database attached as "data", so
-- they always describe the schema exactly as it was built.

CREATE TEMP VIEW data_columns AS
SELECT m.name AS TableName,
       c.name AS FieldName,
       c.pk AS PkOrder,
       c."notnull" AS IsNotNull,
       c.dflt_value AS DefaultValue,
       upper(trim(c.type)) AS DeclType,
       c.cid AS Ord
FROM data.sqlite_master AS m, pragma_table_info(m.name, 'data') AS c
WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\_%' ESCAPE '\';

-- The declared Jet type, its base word and its size in brackets, if any.
CREATE TEMP VIEW data_column_types AS
SELECT TableName, FieldName, PkOrder, IsNotNull, DefaultValue, Ord,
       CASE WHEN instr(DeclType, '(') > 0 THEN trim(substr(DeclType, 1, instr(DeclType, '(') - 1))
            ELSE DeclType END AS BaseType,
       CASE WHEN instr(DeclType, '(') > 0
            THEN CAST(substr(DeclType, instr(DeclType, '(') + 1) AS INTEGER) END AS DeclSize
FROM data_columns;

INSERT INTO DD_Dsp_Field (TableName, FieldName, FieldKey, FieldType, FieldSize, Nullable, FixedLen, "Default")
SELECT TableName,
       FieldName,
       CASE WHEN PkOrder > 0 THEN 'P' END,
       CASE
           WHEN BaseType IN ('TEXT', 'VARCHAR', 'NVARCHAR', 'CHAR', 'NCHAR') AND DeclSize IS NOT NULL THEN 'adVarWChar'
           WHEN BaseType IN ('TEXT', 'MEMO', 'LONGTEXT', 'NOTE', 'CLOB') THEN 'adLongVarWChar'
           WHEN BaseType IN ('LONG', 'INTEGER', 'INT', 'COUNTER', 'AUTOINCREMENT') THEN 'adInteger'
           WHEN BaseType IN ('SMALLINT', 'SHORT') THEN 'adSmallInt'
           WHEN BaseType IN ('BYTE', 'TINYINT') THEN 'adUnsignedTinyInt'
           WHEN BaseType IN ('DOUBLE', 'FLOAT', 'REAL', 'NUMBER', 'NUMERIC') THEN 'adDouble'
           WHEN BaseType = 'SINGLE' THEN 'adSingle'
           WHEN BaseType IN ('CURRENCY', 'MONEY') THEN 'adCurrency'
           WHEN BaseType IN ('DATETIME', 'DATE', 'TIME') THEN 'adDate'
           WHEN BaseType IN ('YESNO', 'BIT', 'BOOLEAN', 'LOGICAL') THEN 'adBoolean'
           WHEN BaseType IN ('BINARY', 'VARBINARY', 'BLOB', 'LONGBINARY', 'OLEOBJECT') THEN 'adLongVarBinary'
           ELSE 'adVarWChar'
       END,
       CASE
           WHEN BaseType IN ('TEXT', 'VARCHAR', 'NVARCHAR', 'CHAR', 'NCHAR') AND DeclSize IS NOT NULL THEN DeclSize
           WHEN BaseType IN ('TEXT', 'MEMO', 'LONGTEXT', 'NOTE', 'CLOB') THEN 0
           WHEN BaseType IN ('LONG', 'INTEGER', 'INT', 'COUNTER', 'AUTOINCREMENT', 'SINGLE') THEN 4
           WHEN BaseType IN ('SMALLINT', 'SHORT') THEN 2
           WHEN BaseType IN ('BYTE', 'TINYINT') THEN 1
           WHEN BaseType IN ('YESNO', 'BIT', 'BOOLEAN', 'LOGICAL') THEN 2
           WHEN BaseType IN ('DOUBLE', 'FLOAT', 'REAL', 'NUMBER', 'NUMERIC', 'CURRENCY', 'MONEY',
                             'DATETIME', 'DATE', 'TIME') THEN 8
           ELSE 0
       END,
       -- A key field never holds Null, whatever the declaration says.
       CASE WHEN IsNotNull = 0 AND PkOrder = 0 THEN 'True' ELSE 'False' END,
       CASE WHEN BaseType IN ('CHAR', 'NCHAR') THEN 1 ELSE 0 END,
       CASE WHEN DefaultValue LIKE '''%''' THEN replace(substr(DefaultValue, 2, length(DefaultValue) - 2), '''''', '''')
            ELSE DefaultValue END
FROM data_column_types
ORDER BY TableName, Ord;
