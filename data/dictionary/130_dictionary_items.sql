-- Data items of the dictionary's own tables, so that dictionary editing shows a row of any
-- kind with its fields labelled. The language families are described by their "EN" table.

CREATE TEMP TABLE dict_columns AS
SELECT e.Entity, e.TableName, c.name AS FieldName, upper(c.type) AS DeclType, c.cid AS Ord
FROM DD_Dsp_Entity AS e,
     pragma_table_info(CASE WHEN e.TableName IN ('DD_Dsp_DbPickList', 'DD_Dsp_GridEditorPickList')
                            THEN e.TableName || '_EN' ELSE e.TableName END, 'main') AS c
WHERE e.TableName LIKE 'DD\_Dsp\_%' ESCAPE '\';

CREATE TEMP TABLE dict_labels (FieldName TEXT PRIMARY KEY, Label TEXT);
WITH RECURSIVE names(FieldName) AS (SELECT DISTINCT FieldName FROM dict_columns),
split(FieldName, Pos, Label) AS (
    SELECT FieldName, 1, '' FROM names
    UNION ALL
    SELECT FieldName, Pos + 1,
           Label || CASE WHEN Pos > 1
                          AND substr(FieldName, Pos, 1) BETWEEN 'A' AND 'Z'
                          AND (substr(FieldName, Pos - 1, 1) BETWEEN 'a' AND 'z' OR substr(FieldName, Pos - 1, 1) BETWEEN '0' AND '9')
                         THEN ' ' ELSE '' END || substr(FieldName, Pos, 1)
    FROM split WHERE Pos <= length(FieldName)
)
INSERT INTO dict_labels (FieldName, Label)
SELECT FieldName, Label FROM split WHERE Pos = length(FieldName) + 1;

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'lblDD.' || FieldName, Label FROM dict_labels ORDER BY FieldName;

INSERT INTO DD_Dsp_Item (ParentEntity, TableName, FieldName, ControlType, LabelRef, AllowBlank, AllowZero, PickListRef,
                         WriteAccess, DisplayOrder)
SELECT c.Entity, c.TableName, c.FieldName,
       CASE WHEN c.DeclType = 'YESNO' THEN 'PICKLIST' WHEN c.DeclType = 'MEMO' THEN 'MEMOBOX' ELSE 'EDITBOX' END,
       'lblDD.' || c.FieldName, 1, 1,
       CASE WHEN c.DeclType = 'YESNO' THEN 'YesNoPickList' END,
       'Certifier', (c.Ord + 1) * 10
FROM dict_columns AS c ORDER BY c.Entity, c.Ord;
