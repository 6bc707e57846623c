-- Tables of the dictionary database DD_Dsp.mdb.
-- Declared types follow the Jet names the database layer maps back to ADO types:
-- TEXT(n) text, LONGTEXT long text (a memo; the word MEMO would give the column numeric
-- affinity, turning a text such as "007" into 7), LONG whole number, YESNO Boolean (1/0),
-- DOUBLE number.
-- Text compares without regard to case, as Jet does.

-- Language families: one table per language code; "EN" is the installed language.
CREATE TABLE DD_Dsp_String_EN (
    ResourceName   TEXT(100) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ResourceString LONGTEXT COLLATE NOCASE
);

CREATE TABLE DD_Dsp_DareDescription_EN (
    DareTag         TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DareFieldName   TEXT(255) COLLATE NOCASE,
    DareDescription LONGTEXT COLLATE NOCASE
);

CREATE TABLE DD_Dsp_PickList_EN (
    PickListName     TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    PlDisplayStrings LONGTEXT COLLATE NOCASE,
    PlValues         LONGTEXT COLLATE NOCASE,
    PlDisplayValue   YESNO NOT NULL DEFAULT 0
);

CREATE TABLE DD_Dsp_DbPickList_EN (
    DbPickListName  TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DbPlTable       TEXT(64) COLLATE NOCASE,
    DbPlFields      TEXT(255) COLLATE NOCASE,
    DbPlReturnField TEXT(64) COLLATE NOCASE,
    DbPlBoundField  TEXT(64) COLLATE NOCASE,
    DbPlHeaders     TEXT(255) COLLATE NOCASE,
    DbPlWidths      TEXT(255) COLLATE NOCASE,
    DbPlAllowAdd    YESNO NOT NULL DEFAULT 0,
    DbPlAllowDelete YESNO NOT NULL DEFAULT 0,
    DbPlAllowModify YESNO NOT NULL DEFAULT 0,
    DbPlPickOnly    YESNO NOT NULL DEFAULT 0
);

CREATE TABLE DD_Dsp_GridEditorPickList_EN (
    GridEditorPickListName    TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    GePlEntity                TEXT(64) COLLATE NOCASE,
    GePlTitle                 TEXT(255) COLLATE NOCASE,
    GePlListView              TEXT(64) COLLATE NOCASE,
    GePlFields                TEXT(255) COLLATE NOCASE,
    GePlFilterFields          TEXT(255) COLLATE NOCASE,
    GePlSortFields            TEXT(255) COLLATE NOCASE,
    GePlOrdinalField          TEXT(64) COLLATE NOCASE,
    GePlReturnField           TEXT(64) COLLATE NOCASE,
    GePlBoundField            TEXT(64) COLLATE NOCASE,
    GePlDistinct              YESNO NOT NULL DEFAULT 0,
    GePlPickOnly              YESNO NOT NULL DEFAULT 0,
    GePlAllowAdd              YESNO NOT NULL DEFAULT 0,
    GePlAllowDelete           YESNO NOT NULL DEFAULT 0,
    GePlAllowModify           YESNO NOT NULL DEFAULT 0,
    GePlSmallButtons          YESNO NOT NULL DEFAULT 0,
    GePlWordWrap              YESNO NOT NULL DEFAULT 0,
    GePlShowWordWrap          YESNO NOT NULL DEFAULT 0,
    GePlSupportBolding        YESNO NOT NULL DEFAULT 0,
    GePlSupportClassification YESNO NOT NULL DEFAULT 0,
    GePlSupportDisabling      YESNO NOT NULL DEFAULT 0,
    GePlSupportHiding         YESNO NOT NULL DEFAULT 0,
    GePlIsPickList            YESNO NOT NULL DEFAULT 0,
    NextPickList              TEXT(64) COLLATE NOCASE
);

-- Entities (kinds of record-tree node) and data items.
CREATE TABLE DD_Dsp_Entity (
    Entity              TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    TableName           TEXT(64) COLLATE NOCASE,
    ParentEntity        TEXT(64) COLLATE NOCASE,
    MinOccurs           LONG NOT NULL DEFAULT 0,
    MaxOccurs           LONG NOT NULL DEFAULT 0,
    DisplayOrder        LONG NOT NULL DEFAULT 0,
    LabelRef            TEXT(100) COLLATE NOCASE,
    TooltipRef          TEXT(100) COLLATE NOCASE,
    DescriptionRef      TEXT(100) COLLATE NOCASE,
    NameFunc            TEXT(32) COLLATE NOCASE NOT NULL DEFAULT 'Entity',
    NameField           TEXT(255) COLLATE NOCASE,
    TreeViewEditor      TEXT(64) COLLATE NOCASE,
    EditorExtra         TEXT(64) COLLATE NOCASE,
    Editor              TEXT(32) COLLATE NOCASE NOT NULL DEFAULT 'Tree View',
    JoinTable           TEXT(64) COLLATE NOCASE,
    JoinTableFilter     TEXT(255) COLLATE NOCASE,
    TableFilterField    TEXT(64) COLLATE NOCASE,
    TableFilterValue    TEXT(64) COLLATE NOCASE,
    DisplayedConstraint LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
    MenuName            TEXT(64) COLLATE NOCASE NOT NULL DEFAULT '',
    WriteAccess         TEXT(255) COLLATE NOCASE NOT NULL DEFAULT '',
    SortFields          TEXT(255) COLLATE NOCASE,
    DbPickListRef       TEXT(64) COLLATE NOCASE
);

CREATE TABLE DD_Dsp_Item (
    ParentEntity       TEXT(64) COLLATE NOCASE NOT NULL,
    TableName          TEXT(64) COLLATE NOCASE NOT NULL,
    FieldName          TEXT(64) COLLATE NOCASE NOT NULL,
    FieldName2         TEXT(64) COLLATE NOCASE,
    ControlType        TEXT(32) COLLATE NOCASE,
    LabelRef           TEXT(100) COLLATE NOCASE,
    TooltipRef         TEXT(100) COLLATE NOCASE,
    DescriptionRef     TEXT(100) COLLATE NOCASE,
    DefaultValueRef    TEXT(100) COLLATE NOCASE,
    DareTag            TEXT(50) COLLATE NOCASE,
    AllowBlank         YESNO NOT NULL DEFAULT 1,
    AllowZero          YESNO NOT NULL DEFAULT 1,
    AllowedChars       TEXT(255) COLLATE NOCASE,
    MinValue           TEXT(32) COLLATE NOCASE,
    MaxValue           TEXT(32) COLLATE NOCASE,
    StdUnitsRef        TEXT(64) COLLATE NOCASE,
    PickListRef        TEXT(64) COLLATE NOCASE,
    DbPickListRef      TEXT(64) COLLATE NOCASE,
    GePickListRef      TEXT(64) COLLATE NOCASE,
    EnabledConstraint  LONGTEXT COLLATE NOCASE,
    VisibleConstraint  LONGTEXT COLLATE NOCASE,
    RequiredConstraint LONGTEXT COLLATE NOCASE,
    ValidConstraint    LONGTEXT COLLATE NOCASE,
    InvalidMsgRef      TEXT(100) COLLATE NOCASE,
    BlankOnHide        YESNO NOT NULL DEFAULT 0,
    HasClassification  YESNO NOT NULL DEFAULT 0,
    HasCalculator      YESNO NOT NULL DEFAULT 0,
    HasModel           YESNO NOT NULL DEFAULT 0,
    WriteAccess        TEXT(255) COLLATE NOCASE,
    Page1494           TEXT(32) COLLATE NOCASE,
    Block1494          TEXT(64) COLLATE NOCASE,
    EditorExtra        TEXT(64) COLLATE NOCASE,
    DisplayOrder       LONG NOT NULL DEFAULT 0,
    PRIMARY KEY (ParentEntity, TableName, FieldName)
);

-- Tables, fields, keys and relations of the data database.
CREATE TABLE DD_Dsp_Field (
    TableName TEXT(64) COLLATE NOCASE NOT NULL,
    FieldName TEXT(64) COLLATE NOCASE NOT NULL,
    FieldKey  TEXT(1) COLLATE NOCASE,
    FieldType TEXT(32) COLLATE NOCASE,
    FieldSize LONG,
    Nullable  TEXT(5) COLLATE NOCASE,
    FixedLen  YESNO NOT NULL DEFAULT 0,
    "Default" TEXT(255) COLLATE NOCASE,
    PRIMARY KEY (TableName, FieldName)
);

CREATE TABLE DD_Dsp_Generated_KeyField (
    TableName TEXT(64) COLLATE NOCASE NOT NULL,
    FieldName TEXT(64) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (TableName, FieldName)
);

CREATE TABLE DD_Dsp_Relation (
    JoinName      TEXT(100) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Table1        TEXT(64) COLLATE NOCASE NOT NULL,
    Table2        TEXT(64) COLLATE NOCASE NOT NULL,
    JoinType      TEXT(32) COLLATE NOCASE NOT NULL DEFAULT 'One-to-many',
    CascadeDelete YESNO NOT NULL DEFAULT 0,
    BlankOnDelete YESNO NOT NULL DEFAULT 0,
    ParentDelete  YESNO NOT NULL DEFAULT 0,
    XmlIdRef      YESNO NOT NULL DEFAULT 0
);

CREATE TABLE DD_Dsp_Relation_Fields (
    JoinName TEXT(100) COLLATE NOCASE NOT NULL,
    Field1   TEXT(64) COLLATE NOCASE NOT NULL,
    Field2   TEXT(64) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (JoinName, Field1, Field2)
);

-- Logical records.
CREATE TABLE DD_Dsp_LogicalRecord_Tables (
    LogicalRecordName     TEXT(64) COLLATE NOCASE NOT NULL,
    TableName             TEXT(64) COLLATE NOCASE NOT NULL,
    ParentRelation        TEXT(100) COLLATE NOCASE NOT NULL DEFAULT '',
    NextLogicalRecordName TEXT(64) COLLATE NOCASE NOT NULL,
    LabelRef              TEXT(100) COLLATE NOCASE,
    Cloned                YESNO NOT NULL DEFAULT 1,
    PRIMARY KEY (LogicalRecordName, TableName, ParentRelation)
);

CREATE TABLE DD_Dsp_LogicalRecord_Id_Fields (
    LogicalRecordName    TEXT(64) COLLATE NOCASE NOT NULL,
    Ord                  LONG NOT NULL,
    LogicalRecordIdField TEXT(64) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (LogicalRecordName, Ord)
);

CREATE TABLE DD_Dsp_LogicalRecord_Supp_Relation (
    LogicalRecordName TEXT(64) COLLATE NOCASE NOT NULL,
    Tablename         TEXT(64) COLLATE NOCASE NOT NULL,
    SuppTableName     TEXT(64) COLLATE NOCASE NOT NULL,
    JoinName          TEXT(100) COLLATE NOCASE,
    Fields            TEXT(255) COLLATE NOCASE,
    PRIMARY KEY (LogicalRecordName, Tablename, SuppTableName)
);

-- Curves, models, list views.
CREATE TABLE DD_Dsp_SpectralCurve (
    CurveName                TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    CurveTableName           TEXT(64) COLLATE NOCASE,
    PointTableName           TEXT(64) COLLATE NOCASE,
    DareCurveType            TEXT(16) COLLATE NOCASE,
    InterpolateOnLog10XScale YESNO NOT NULL DEFAULT 0,
    PeakMethod               TEXT(16) COLLATE NOCASE,
    PeakRelativeTo           TEXT(16) COLLATE NOCASE,
    PeakValueAssumed         YESNO,
    DefaultPeakValue         DOUBLE,
    DefaultPeak              TEXT(32) COLLATE NOCASE,
    DefaultOffset            TEXT(32) COLLATE NOCASE,
    DefaultValue             TEXT(32) COLLATE NOCASE,
    DefaultMaximum           YESNO NOT NULL DEFAULT 0,
    DefaultPoints            TEXT(255) COLLATE NOCASE,
    MinimumValueDb           DOUBLE,
    MaximumValueDb           DOUBLE,
    YLowerDb                 DOUBLE,
    YUpperDb                 DOUBLE,
    YAutoScale               YESNO NOT NULL DEFAULT 0,
    ScaleConfigName          TEXT(64) COLLATE NOCASE,
    AllowEmptyCurve          YESNO NOT NULL DEFAULT 0,
    ClassificationEnabled    YESNO NOT NULL DEFAULT 0,
    MaximumEnabled           YESNO NOT NULL DEFAULT 0,
    MsrCalcEnabled           YESNO NOT NULL DEFAULT 0,
    OffsetEnabled            YESNO NOT NULL DEFAULT 0,
    ValueEnabled             YESNO NOT NULL DEFAULT 0,
    HasModel                 YESNO NOT NULL DEFAULT 0,
    ValueLabelRef            TEXT(100) COLLATE NOCASE,
    PeakLabelRef             TEXT(100) COLLATE NOCASE,
    OffsetLabelRef           TEXT(100) COLLATE NOCASE,
    YLabelRef                TEXT(100) COLLATE NOCASE,
    XLabelRef                TEXT(100) COLLATE NOCASE,
    PeakDescriptionRef       TEXT(100) COLLATE NOCASE,
    OffsetDescriptionRef     TEXT(100) COLLATE NOCASE,
    ValueDescriptionREf      TEXT(100) COLLATE NOCASE
);

CREATE TABLE DD_Dsp_Model (
    ModelName                 TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ModelLabelRef             TEXT(100) COLLATE NOCASE,
    DisplayOrder              LONG NOT NULL DEFAULT 0,
    ModelQualifyingConditions LONGTEXT COLLATE NOCASE
);

CREATE TABLE DD_Dsp_ModelInput (
    ModelName               TEXT(64) COLLATE NOCASE NOT NULL,
    ModelInputSeq           LONG NOT NULL,
    ModelInputType          TEXT(16) COLLATE NOCASE NOT NULL,
    ModelInputEntity        TEXT(64) COLLATE NOCASE,
    ModelInputField         TEXT(64) COLLATE NOCASE,
    ModelInputCurveValue    DOUBLE,
    ModelInputConfigName    TEXT(64) COLLATE NOCASE,
    ModelInputUnits         TEXT(32) COLLATE NOCASE,
    ModelInputValidation    LONGTEXT COLLATE NOCASE,
    ModelInputInvalidMsgRef TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (ModelName, ModelInputSeq)
);

CREATE TABLE DD_Dsp_ModelOutput (
    ModelName                 TEXT(64) COLLATE NOCASE NOT NULL,
    ModelOutputSeq            LONG NOT NULL,
    ModelOutputType           TEXT(16) COLLATE NOCASE NOT NULL,
    ModelOutputEntity         TEXT(64) COLLATE NOCASE,
    ModelOutputField          TEXT(64) COLLATE NOCASE,
    ModelOutputUnits          TEXT(32) COLLATE NOCASE,
    ModelOutputStdUnitsConfig TEXT(64) COLLATE NOCASE,
    PRIMARY KEY (ModelName, ModelOutputSeq)
);

CREATE TABLE DD_Dsp_ListView (
    ListViewName TEXT(64) COLLATE NOCASE NOT NULL,
    DisplayOrder LONG NOT NULL,
    FieldName    TEXT(255) COLLATE NOCASE NOT NULL,
    HeaderName   TEXT(100) COLLATE NOCASE,
    ColDataType  TEXT(32) COLLATE NOCASE,
    ColFormat    TEXT(64) COLLATE NOCASE,
    ColComboList TEXT(255) COLLATE NOCASE,
    ColHidden    YESNO NOT NULL DEFAULT 0,
    Sort         TEXT(16) COLLATE NOCASE NOT NULL DEFAULT '',
    PRIMARY KEY (ListViewName, DisplayOrder)
);

-- Menu tree and the windows that use each action.
CREATE TABLE DD_Dsp_Action (
    ActionName TEXT(64) COLLATE NOCASE,
    Caption    TEXT(100) COLLATE NOCASE NOT NULL,
    Level0Ord  LONG NOT NULL,
    Level1Ord  LONG,
    Level2Ord  LONG,
    Level3Ord  LONG
);
CREATE UNIQUE INDEX DD_Dsp_Action_Place ON DD_Dsp_Action (Level0Ord, Level1Ord, Level2Ord, Level3Ord);

CREATE TABLE DD_Dsp_Action_Form (
    ActionName TEXT(64) COLLATE NOCASE NOT NULL,
    FormName   TEXT(64) COLLATE NOCASE NOT NULL,
    "User"     YESNO NOT NULL DEFAULT 1,
    PRIMARY KEY (ActionName, FormName)
);

