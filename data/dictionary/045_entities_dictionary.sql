-- Entities of the units configurations and of the dictionary's own tables. Dictionary
-- editing opens the editor named here on a row of the kind; the two pick-list kinds add
-- the language code to the table name themselves.

CREATE TEMP TABLE ent_dict_src (
    Seq INTEGER PRIMARY KEY,
    Entity TEXT, TableName TEXT, Label TEXT, Editor TEXT, TreeViewEditor TEXT, EditorExtra TEXT, DisplayOrder INTEGER,
    NameField TEXT
);

INSERT INTO ent_dict_src (Entity, TableName, Label, Editor, TreeViewEditor, EditorExtra, DisplayOrder, NameField) VALUES
('Preferred Units', 'PreferredUnits', 'Units Configuration', 'Tree View', 'GridEditor', 'DD_Dsp_StdUnits', 2000, 'Label'),
('DD_Dsp_Item', 'DD_Dsp_Item', 'Data Item', 'RecordEditor', 'RecordEditor', '', 3000, 'ParentEntity|TableName|FieldName'),
('DD_Dsp_Entity', 'DD_Dsp_Entity', 'Entity', 'RecordEditor', 'RecordEditor', '', 3010, 'Entity'),
('DD_Dsp_SpectralCurve', 'DD_Dsp_SpectralCurve', 'Curve Configuration', 'RecordEditor', 'RecordEditor', '', 3020, 'CurveName'),
('DD_Dsp_DbPickList', 'DD_Dsp_DbPickList', 'Database Pick List', 'RecordEditor', 'RecordEditor', '', 3030, 'DbPickListName'),
('DD_Dsp_GridEditorPickList', 'DD_Dsp_GridEditorPickList', 'Grid Editor Pick List', 'RecordEditor', 'RecordEditor', '', 3040, 'GridEditorPickListName'),
('DD_Dsp_Model', 'DD_Dsp_Model', 'Engineering Model', 'RecordEditor', 'RecordEditor', '', 3050, 'ModelName'),
('DD_Dsp_ModelInput', 'DD_Dsp_ModelInput', 'Model Input', 'RecordEditor', 'RecordEditor', '', 3060, 'ModelName|ModelInputSeq'),
('DD_Dsp_ModelOutput', 'DD_Dsp_ModelOutput', 'Model Output', 'RecordEditor', 'RecordEditor', '', 3070, 'ModelName|ModelOutputSeq'),
('DD_Dsp_ListView', 'DD_Dsp_ListView', 'List View Column', 'GridEditor', 'GridEditor', 'DD_Dsp_ListViewGrid', 3080, 'ListViewName|DisplayOrder');

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT 'ent' || replace(Entity, ' ', '_'), Label FROM ent_dict_src ORDER BY Seq;

INSERT INTO DD_Dsp_Entity (Entity, TableName, ParentEntity, MinOccurs, MaxOccurs, DisplayOrder, LabelRef, NameFunc,
                           NameField, TreeViewEditor, EditorExtra, Editor, JoinTable, JoinTableFilter,
                           TableFilterField, TableFilterValue, DisplayedConstraint, MenuName, WriteAccess, SortFields)
SELECT Entity, TableName, '', 0, 0, DisplayOrder, 'ent' || replace(Entity, ' ', '_'), 'Field', NameField,
       TreeViewEditor, EditorExtra, Editor, '', '', '', '', 'False', '', 'Certifier', NameField
FROM ent_dict_src ORDER BY Seq;
