#pragma once
// The dictionary object: the one way the program reads DD_Dsp.mdb, which lies beside the data
// database and describes it (entities, items, fields, keys, relations, logical records, strings,
// pick lists, curves, models). Lookups hand out copies (clones with their own filter) of caches
// read once per object; the caller owns what it gets.
//
// Members are spread over files by topic: clsDD_Dsp.cpp (connection, caches), _lookups, _records
// (logical records), _keys (keys, fields, Field_Supp rows), _joins, _rules, _constraints,
// _classification, _picklists, _values, _setup (control set-up), _names, _xml, _editing.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <optional>

#include "dictionary/DictionarySeams.h"
#include "dictionary/SqlKeyFieldCache.h"
#include "platform/core/Variant.h"

namespace db {
class Field;
class FieldList;
}

class clsDD_Dsp : public QObject
{
    Q_OBJECT

public:
    explicit clsDD_Dsp(QObject* parent = nullptr);
    ~clsDD_Dsp() override;

    static QString MessageTitle() { return QStringLiteral("ERROR in module clsDD_Dsp"); }

    // ---- Connection and shared properties --------------------------------------------------
    // Keeps `dataConnection` and opens DD_Dsp.mdb from the same folder with the same connection
    // properties. False (after one message) when the dictionary cannot be opened; the caller
    // decides whether to go on (the main window ends the program).
    bool SetConnection(const ConnectionPtr& dataConnection);
    // The dictionary connection (never the data connection); nullptr when not open.
    ConnectionPtr Connection() const { return m_dictionary; }
    ConnectionPtr DataConnection() const { return m_data; }

    QString LanguageCode() const { return m_languageCode; }
    void SetLanguageCode(const QString& code);
    bool IsKyeLogin() const { return m_isKyeLogin; }
    void SetIsKyeLogin(bool value) { m_isKyeLogin = value; }
    double BlankValue() const { return m_blankValue; }
    void SetBlankValue(double value) { m_blankValue = value; }
    double Undefined() const { return m_undefined; }
    void SetUndefined(double value) { m_undefined = value; }
    bool SupportNulls() const { return m_supportNulls; }
    void SetSupportNulls(bool value) { m_supportNulls = value; }
    const AccessRightsView* AccessRights() const { return m_accessRights; }
    void SetAccessRights(const AccessRightsView* rights) { m_accessRights = rights; }
    QString AgencyCode() const { return m_agencyCode; }
    void SetAgencyCode(const QString& code) { m_agencyCode = code; }
    bool DisableCustomEvents() const { return m_disableCustomEvents; }
    void SetDisableCustomEvents(bool value) { m_disableCustomEvents = value; }

    // Services of higher layers (see DictionarySeams.h); not owned.
    void SetUnitsFormatter(UnitsFormatter* formatter) { m_unitsFormatter = formatter; }
    UnitsFormatter* GetUnitsFormatter() const { return m_unitsFormatter; }
    void SetEditors(DictionaryEditors* editors) { m_editors = editors; }
    // Background colour of a classification letter, as the preferences hold it.
    qint32 ClassLetterToColor(const QString& letter) const;
    // Folder of the version style sheets (default: the program folder's XSLT).
    QString XsltFolder() const;
    void SetXsltFolder(const QString& folder) { m_xsltFolder = folder; }

    // Closes every cache; Tmp_XmlVersion is dropped; the classification cache is emptied.
    void ClearAllCaches();

    // ---- Lookups ---------------------------------------------------------------------------
    RecordsetPtr GetAllEntityInfo();
    RecordsetPtr GetEntityInfo(const QString& entity, bool silent = false);
    QString EntityToDisplayName(const QString& entity);
    RecordsetPtr GetAllChildEntities(const QString& entity);
    bool GetEntityAllChildList(const QString& entity, QStringList& children);
    bool GetEntityMandatoryChildList(const QString& entity, QStringList& children);
    RecordsetPtr GetAllEntityInfoByLogicalRecordName(const QString& logicalRecord);
    RecordsetPtr GetAllItemInfo();
    RecordsetPtr GetItemInfo(const QString& parentEntity, const QString& table, const QString& field,
                             bool silent = false);
    RecordsetPtr GetItemInfoList(const QString& parentEntity);
    RecordsetPtr GetItemInfoListByTableName(const QString& table);
    RecordsetPtr GetRelation(const QString& parentTable, const QString& childTable);
    RecordsetPtr GetChildRelations(const QString& table);
    RecordsetPtr GetParentRelations(const QString& table);
    RecordsetPtr GetRelationFields(const QString& joinName);
    QString GetLanguageString(const QString& resourceName);
    RecordsetPtr GetAllCurveInfo();
    RecordsetPtr GetCurveInfo(const QString& curveName);
    RecordsetPtr GetAllModelInfo();
    RecordsetPtr GetAllModelInputInfo();
    RecordsetPtr GetAllModelOutputInfo();
    RecordsetPtr GetModelInputInfo(const QString& modelName);
    RecordsetPtr GetModelOutputInfo(const QString& modelName);

    // ---- Logical records -------------------------------------------------------------------
    QString TablenameToLogicalRecordName(const QString& table);
    QString LogicalRecordToBaseTablename(const QString& logicalRecord);
    QString LogicalRecordToEntityName(const QString& logicalRecord) const;
    RecordsetPtr GetChildLogicalRecordNames(const QString& logicalRecord);
    RecordsetPtr GetParentLogicalRecordNames(const QString& logicalRecord);
    bool IsChildLogicalRecord(const QString& parent, const QString& child);
    bool IsParentLogicalRecord(const QString& parent, const QString& child);
    static bool IsVersioned(const QString& logicalRecord);
    RecordsetPtr GetLogicalRecordParentRelation(const QString& logicalRecord, const QString& childTable,
                                                bool includeTestCases);
    RecordsetPtr GetAllLogicalRecordIdFields();
    RecordsetPtr GetLogicalRecordIdFields(const QString& logicalRecord);
    // Their names (trimmed) in their order, kept until a cache is dropped; none when they cannot
    // be read (the error was shown).
    QStringList LogicalRecordIdFieldNames(const QString& logicalRecord);
    bool IsLogicalRecordIdField(const QString& table, const QString& field);
    QString EntityToTableName(const QString& entity);

    // ---- Logical records: structure, keys, ids, children ----------------------------------
    // SqlKey: the key fields of the row's table (ascending field name), "Field = literal" joined
    // by " and ", literals by the field's ADO type; over all fields when the table has no key row.
    // SqlId: the logical record's id fields (ascending Ord), literals by the value's own type.
    //
    // A key text from outside (stored rows, clipboard, script arguments, exchange files) goes
    // through RebuildKeyText before it is used as a condition: the text written again from its
    // parts, or nothing (and `message` says why) when it is not a key text. Every member below
    // that takes a key text does this itself.
    static std::optional<QString> RebuildKeyText(const QString& keyText, QString* message = nullptr);
    // A key text of a row of `table` checked and rebuilt as above, every field of it a column of
    // the table on `connection` (the data connection when none). Throws VbError 5 with the
    // reason when it is not a key of that table, or is empty.
    QString CheckedTableKey(const QString& table, const QString& keyText, const ConnectionPtr& connection = nullptr);
    // The same check for a caller without a dictionary object, on the connection it names.
    static QString CheckedTableKey(const ConnectionPtr& connection, const QString& table, const QString& keyText);
    // Many key texts of rows of one table checked at once; the checked keys in the same order.
    static QStringList CheckedTableKeys(const ConnectionPtr& connection, const QString& table,
                                        const QStringList& keyTexts);

    QString MakeSqlKey(const QString& table, const RecordsetPtr& row);
    // The key fields of the table (FieldName, FieldType) that MakeSqlKey names, in its order;
    // none when the table has no key rows (its keys name every field).
    sqlkeyfields::Fields SqlKeyFields(const QString& table);
    // A key text from the values of those fields, in the same order (a Null value is "NULL").
    static QString SqlKeyFromValues(const sqlkeyfields::Fields& fields, const QList<Variant>& values);
    // As MakeSqlKey with the caller's key-field rows (FieldName, FieldType); left open.
    QString MakeSqlKeyGivenPrimaryKeys(const RecordsetPtr& row, const RecordsetPtr& keyFields);
    // "" when the row is nothing or at its end.
    QString MakeLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row);
    // Without the id fields named in the "|"-list.
    QString MakePartialLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row,
                                          const QString& excludedFields);
    QString MakeTimestamplessLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row);
    QString MakeVersionlessLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row);
    QString MakeSimilarLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row);

    // Readers (no database). Parts are counted from 1; past the last part the value is "".
    // Values: 'text' a text, #date# a date, NULL Null, True/False Booleans, else a double.
    static Variant ExtractValueFromSqlKey(const QString& sqlKey, int n);
    static Variant ExtractValueFromSqlId(const QString& sqlId, int n);
    // The value of the part of exactly that field; "" when there is none.
    static Variant ExtractValueFromSqlKeyByName(const QString& sqlKey, const QString& fieldName);
    static Variant ExtractValueFromSqlIdByName(const QString& sqlId, const QString& fieldName);
    static QString ExtractFieldNameFromSqlKey(const QString& sqlKey, int n);
    static QString ExtractFieldNameFromSqlId(const QString& sqlId, int n);
    static QString AddAliasToSqlKey(const QString& sqlKey, const QString& alias);
    // The values joined by " - ", dates in local time.
    QString SqlIdToDisplayId(const QString& sqlId) const;
    static QString ConvertSqlIdToVersionlessSqlId(const QString& sqlId);

    // Top rows by key (nothing, after a message, on failure or a malformed key).
    RecordsetPtr GetLogicalRecordBySqlKey(const QString& sqlKey, const QString& logicalRecord,
                                          const ConnectionPtr& connection, bool forUpdate);
    // " = NULL" parts become " is NULL" conditions.
    RecordsetPtr GetLogicalRecordBySqlId(const QString& sqlId, const QString& logicalRecord,
                                         const ConnectionPtr& connection, bool forUpdate);
    // "" on failure (after a message).
    QString ConvertLogicalRecordSqlIdToSqlKey(const QString& sqlId, const QString& logicalRecord,
                                              const ConnectionPtr& connection);
    // "" when no row has that key.
    QString ConvertLogicalRecordSqlKeyToSqlId(const QString& sqlKey, const QString& logicalRecord,
                                              const ConnectionPtr& connection);
    QString MakeKeyAndIdSelectList(const QString& logicalRecord, const QString& prefix);
    QString MakeKeySelectList(const QString& table, const QString& prefix);
    qint32 MakeSqlKeyInteger(const QString& table, const RecordsetPtr& row);

    // Super and child logical records. The super kinds are "Certification", "ComplianceCheck"
    // and "TestCase"; a transmitter, receiver, antenna or location is used by certifications, a
    // standard curve by compliance checks, a certification by test cases. forUpdate/readWrite:
    // keyset cursor with optimistic locking, else forward-only read-only. Malformed key texts
    // throw VbError 5 unless said otherwise.
    static bool IsSuperLogicalRecordName(const QString& logicalRecord);
    static QString GetSuperLogicalRecordName(const QString& logicalRecord);
    // The super records that use the record, newest first (the record itself for
    // ComplianceCheck, ComplianceMandatoryCategory, Recommendation, TestCase); nothing for other
    // kinds, or after the message when the query fails.
    RecordsetPtr GetParentLogicalRecords(const QString& logicalRecord, const QString& sqlKey,
                                         const ConnectionPtr& connection, bool forUpdate = false);
    bool IsShared(const QString& logicalRecord, const QString& sqlKey, const ConnectionPtr& connection);
    // An approved super record other than the one named by skipSqlKey ("" for none) uses it.
    bool IsUsedInApprovedLogicalRecord(const QString& logicalRecord, const QString& sqlKey,
                                       const ConnectionPtr& connection, const QString& skipSqlKey = QString());
    // The child kind's top rows used by one super record, each once; nothing when superKind is
    // no super kind.
    RecordsetPtr GetChildLogicalRecords(const QString& superKind, const QString& superSqlKey, const QString& childKind,
                                        const ConnectionPtr& connection, bool readWrite);
    // The same for every super record whose SqlKey is in the text column SqlKey of `tableName`.
    RecordsetPtr GetChildLogicalRecordsOfTempTable(const QString& superKind, const QString& tableName,
                                                   const QString& childKind, const ConnectionPtr& connection,
                                                   bool readWrite);
    // The child kind's top rows of every super record at once, for a caller that walks many: one
    // read-only recordset per road by which a super record uses them (a location through its
    // stages, then through its stations), each row led by the using record's key in the column
    // "ParentKey". Each road is ordered by that key and then as GetChildLogicalRecords meets the
    // rows of one super record; a row that one record uses twice appears twice (the caller keeps
    // the first). Nothing when superKind is no super kind. childFields: only these fields of the
    // child rows besides ParentKey (all when none are named).
    QList<RecordsetPtr> GetChildLogicalRecordsOfAll(const QString& superKind, const QString& childKind,
                                                    const ConnectionPtr& connection,
                                                    const QStringList& childFields = {});
    QStringList GetChildLogicalRecordSqlKeys(const QString& superKind, const QString& superSqlKey,
                                             const QString& childKind, const ConnectionPtr& connection);
    QStringList GetChildLogicalRecordSqlIds(const QString& superKind, const QString& superSqlKey,
                                            const QString& childKind, const ConnectionPtr& connection);
    // The logical record's top row(s) that hold the child row.
    RecordsetPtr GetLogicalRecordByChildSqlKey(const QString& logicalRecord, const QString& childTable,
                                               const QString& childSqlKey, const ConnectionPtr& connection,
                                               bool forUpdate);
    QString GetLogicalRecordSqlKeyByChildSqlKey(const QString& logicalRecord, const QString& childTable,
                                                const QString& childSqlKey, const ConnectionPtr& connection);
    // A certification with LegacyData rows, or a record such a certification uses.
    bool IsPartOfLegacyRecord(const QString& logicalRecord, const QString& sqlKey);
    // "(P inner join C on ...)", directly ("" relation: the dictionary's first) or through one
    // table between.
    QString GetChildJoinSql(const QString& parentTable, const QString& childTable,
                            const QString& relationName = QString());
    RecordsetPtr GetChildRecords(const QString& parentTable, const QString& parentSqlKey, const QString& childTable,
                                 const ConnectionPtr& connection, bool readWrite,
                                 const QString& relationName = QString());
    QStringList GetChildRecordSqlKeys(const QString& parentTable, const QString& parentSqlKey,
                                      const QString& childTable, const ConnectionPtr& connection,
                                      const QString& relationName = QString());
    // The list view's rows in DisplayOrder (empty for an unknown name).
    RecordsetPtr GetListViewInfo(const QString& listViewName);

    // Structure: relations of a record's tree below a table, labels, supplementary relations.
    RecordsetPtr GetLogicalRecordChildRelations(const QString& logicalRecord, const QString& parentTable);
    // The table's label within the record in the current language; "" when it has none.
    QString LogicalRecordTablenameToDisplayName(const QString& logicalRecord, const QString& table);
    RecordsetPtr GetLogicalRecordSupplementalRelations(const QString& logicalRecord, const QString& table);
    RecordsetPtr GetAllLogicalRecordTableNames();
    // "" (after GetEntityInfo's message) for an unknown entity.
    QString EntityToLogicalRecordName(const QString& entity);

    // Keys and fields. The three questions on one field throw VbError when the dictionary does
    // not describe the field.
    bool IsPrimaryKey(const QString& table, const QString& field);
    bool IsGeneratedKey(const QString& table, const QString& field);
    // The field takes its value, through one relation or a chain, from a generated key of an
    // ancestor table; that key's table and field come back on True (a direct parent first).
    bool IsGeneratedForeignKey(const QString& table, const QString& field, QString& parentTable, QString& parentField);
    RecordsetPtr GetDbFieldsInfoForSingleTable(const QString& table);
    // Entity rows whose TableName or JoinTable is the table.
    RecordsetPtr TableNameToEntities(const QString& table);
    // (TableName, FieldName) of the table's key columns and of its columns in any relation;
    // nothing after a message on failure.
    RecordsetPtr GetPrimaryAndForeignKeyFieldNames(const QString& table);
    // The folder, with its trailing separator, of the connection string's "Data Source=".
    static QString DatabaseFolder(const QString& connectionString);

    // The current table of allocation for a coordination id: "ToaID = " + its number, after a
    // warning when a fall-back table is used; an empty text (after one message) when there is none.
    static QString NoToaFound() { return QString(); }
    QString LatestToaSqlKey(const Variant& coordinationId);

    // The help text of a data item from its item row (as GetItemInfo gives it). Never fails: on
    // any failure the text built so far comes back.
    QString GetItemDescription(const RecordsetPtr& item, bool readOnly);

    // A "Previous Certification" reference of the target certification to the source one
    // (read from the data database), written with the classes of the copied values on
    // `targetConnection` in one transaction; highestClass gets the highest class (1..4) copied.
    // Returns the reference's SqlKey; throws (nothing written) on failure.
    QString AddReferenceToCert(const QString& targetSqlKey, const QString& sourceSqlKey,
                               const ConnectionPtr& targetConnection, qint32& highestClass);
    // ---- end of logical records: structure, keys, ids, children ----

    // ---- Keys, fields and Field_Supp rows --------------------------------------------------
    static QString SqlLiteral(const Variant& value);
    RecordsetPtr TableNameToKeyFields(const QString& table);
    RecordsetPtr GetAllDbFieldInfo();
    RecordsetPtr GetDbFieldInfo(const QString& table, const QString& field);
    bool FieldIsNullable(const QString& table, const QString& field);
    bool AdoFieldIsNullable(const db::Field& field, const QString& table = QString());
    void InitializeMaxKeys();
    qint32 GetNextKey(const QString& table);
    // `count` consecutive new keys of the table at once (the table's maximum read once); the
    // first is returned. Throws VbError 6 when they would pass the largest 32-bit key.
    qint32 TakeKeyBlock(const QString& table, qint32 count);
    // A new row given its keys when it was added, stored now inside the caller's write
    // transaction: each generated key keeps the value shown while no stored row holds it, and takes
    // the next key when one does (another program on the same file used it meanwhile). True when
    // one changed.
    bool RenewUsedGeneratedKeys(const QString& table, db::FieldList& fields);
    // The row's Field_Supp rows on the data connection, changes held until UpdateBatch.
    RecordsetPtr GetSuppFieldData(const QString& table, const QString& sqlKey);

    // ---- Joins -----------------------------------------------------------------------------
    QStringList JoinTables(const QString& mainTable, const QString& queryTable);
    QString JoinSql(const QString& mainTable, const QString& queryTable, const QString& alias = QString());
    QString ComplexJoinSql(const QString& mainTable, const QStringList& queryTables,
                           const QString& alias = QString());
    // The condition joining two neighbouring tables, each named as given, over every relation
    // between them (either direction).
    QString JoinCondition(const QString& x, const QString& xName, const QString& y, const QString& yName);

    // ---- Certification rules ---------------------------------------------------------------
    // A fixed or transportable station that transmits in one of a few bands is asked whether it
    // is part of a point-to-multipoint system. The station's kind (SID), and one mode's band by its
    // stored LowFreq and HighFreq (HighFreq 0 for a single frequency).
    static bool PointToPointFlagStationKind(const QString& sid);
    static bool PointToPointFlagBand(double lowFreq, double highFreq);
    // The rule on the station's stored modes.
    bool StationPointToPointFlagNeeded(const QString& stationSqlKey, const ConnectionPtr& connection);
    bool ModulationTypeValid(const RecordsetPtr& record);
    bool JustifyShortRiseTimeNeeded(const RecordsetPtr& record);

    // ---- Constraint expressions ------------------------------------------------------------
    // Throws VbError on a text it cannot evaluate (the caller's handler reports it).
    bool EvaluateConstraint(const QString& expression, const RecordsetPtr& item, const RecordsetPtr& record,
                            const RecordsetPtr& fieldClassifications = nullptr, const QString& stage = QString(),
                            const QString& trunking = QString(), bool assumeKyeLogin = false);
    static QString ConstraintField(const QString& expression);
    QStringList GetVisibilityConstrainingItems(const RecordsetPtr& items);
    QStringList GetVisibilityConstrainedItems(const RecordsetPtr& items);
    RecordsetPtr GetRelatedRecord(const QString& mainTable, const QString& sqlKey, const QString& targetTable);
    Variant GetRelatedFieldValue(const QString& mainTable, const RecordsetPtr& record, const QString& targetTable,
                                 const QString& targetField);
    qint32 GetStage(const QString& table, const RecordsetPtr& record);
    bool IsApproved(const QString& table, const RecordsetPtr& record);
    bool IsTrunking(const QString& table, const RecordsetPtr& record);
    bool IsAtStationType(const QString& stationType, const QString& table, const RecordsetPtr& record);
    static const QStringList& ConstraintFunctionWords();
    static const QStringList& ConstraintOperators();

    // ---- Field classifications -------------------------------------------------------------
    QString GetFieldClassification(const QString& field, const RecordsetPtr& suppFieldData);
    QString GetSingleFieldClassification(const QString& table, const QString& sqlKey, const QString& field);
    // Edits the caller's recordset of Field_Supp rows (stored later by its UpdateBatch).
    bool SetFieldClassification(const QString& table, const QString& field, const QString& logicalRecordSqlKey,
                                const QString& sqlKey, const RecordsetPtr& suppFieldData,
                                const QString& classification);
    // Writes the class at once on `connection`, inside whatever transaction the caller has open
    // there, so the class is stored together with the row it belongs to.
    bool SetFieldClassification(const ConnectionPtr& connection, const QString& table, const QString& field,
                                const QString& logicalRecordSqlKey, const QString& sqlKey,
                                const QString& classification);
    // A row whose key changed from one SqlKey to another (a rename, an exchange of ordinals); for
    // the top row of a logical record its logical record key changes with it (empty: unchanged).
    struct ClassKeyChange {
        QString from, to;
        QString fromLogicalRecord, toLogicalRecord;
    };
    // The class rows of the rows follow their keys on `connection` (the data connection when none),
    // inside the caller's transaction, exchanges of keys between the rows included. Class rows
    // found under a new key that no row leaves belonged to no row and make way; a change from no
    // key (a row new in the table) only makes that way. Throws.
    void FollowKeyChanges(const QString& table, const QList<ClassKeyChange>& changes,
                          const ConnectionPtr& connection = nullptr);
    // Deletes, as one transaction, the class rows under a key that no row of their table has
    // (their row was removed or given another key without them), and rolls the records they
    // were counted in up again, keeping their security information. Rows whose key cannot be
    // judged (no table, no such fields) stay.
    // The number deleted. Throws.
    int RemoveClassesOfMissingRows();
    qint32 GetCachedItemClassification(const QString& table, const QString& sqlKey, const QString& field);
    qint32 GetCachedTxFreqClassification(const QString& sqlKey);
    qint32 GetCachedRxFreqClassification(const QString& sqlKey);

    // ---- Pick lists and units configurations -----------------------------------------------
    RecordsetPtr GetAllPickListInfo();
    RecordsetPtr GetPickListInfo(const QString& name);
    RecordsetPtr GetDbPickListInfo(const QString& name);
    RecordsetPtr GetGridEditorPickListInfo(const QString& name, bool silent = false);
    RecordsetPtr GetDbLookupInfo(const QString& table);
    RecordsetPtr GetAllStdUnitsInfo();
    RecordsetPtr GetStdUnitsInfo(const QString& label);
    QString GetPreferredUnits(const QString& table, const QString& label, const ConnectionPtr& connection);

    // ---- Control set-up (members set by name; a control may lack some) ---------------------
    bool SetupControl(QObject* control, const RecordsetPtr& item, const RecordsetPtr& record,
                      bool supportDisabling, bool silent);
    void SetupPickListControl(QObject* control, const QString& pickListName);
    void SetupGridEditorPickListControl(QObject* control, const QString& name, const ConnectionPtr& connection);
    void SetupDbPickListControl(QObject* control, const QString& name, const ConnectionPtr& connection);
    void SetupStdUnitsControl(QObject* control, const RecordsetPtr& unitsConfig);
    // What SetupControl needs of a data item to put a row's value into a control: read once,
    // so that a control set up for an item can take the values of many rows.
    struct ControlValueRule {
        QString fieldName, fieldName2, defaultValue;
        bool allowBlank = false, allowZero = false, unitsControl = false;
    };
    static ControlValueRule ControlValueRuleOf(const RecordsetPtr& item);
    // The row's value (with the item's default) into a control that SetupControl set up for
    // the item; throws VbError as SetupControl would report it.
    void SetControlRecordValue(QObject* control, const ControlValueRule& rule, const RecordsetPtr& record);

    // ---- Field values, validation, defaults ------------------------------------------------
    Variant GetFieldValue(const db::Field& field, bool supportNulls);
    bool SetFieldValue(db::Field& field, const Variant& value, bool supportNulls);
    bool IsBlankField(const Variant& value, const db::Field& field);
    static bool IsSameValues(const Variant& a, const Variant& b);
    static bool IsSameApparentValues(const Variant& a, const Variant& b);
    Variant GetControlValue(QObject* control) const;
    Variant GetControlValue2(QObject* control) const;
    QString GetControlText(QObject* control) const;
    QString GetControlTextAsShown(QObject* control) const;
    bool SetControlValue(QObject* control, const Variant& value) const;
    bool SetControlValue2(QObject* control, const Variant& value) const;
    bool ValidateField(const db::Field& field, const RecordsetPtr& item, QString& message);
    bool ValidateFieldValue(const Variant& value, const RecordsetPtr& item, QString& message);
    bool ValidateFieldAgainstRecord(const db::Field& field, const RecordsetPtr& item, const RecordsetPtr& record,
                                    const RecordsetPtr& suppFieldData, QString& message);
    bool ApplyDefaults(const RecordsetPtr& record, const RecordsetPtr& item, bool supportNulls);
    bool ApplyAllDefaults(const QString& entity, const RecordsetPtr& record, bool supportNulls);
    bool ApplySpectrumDefaults(const RecordsetPtr& record, const RecordsetPtr& item, bool supportNulls);

    // ---- Entity instance names -------------------------------------------------------------
    QString GetEntityInstanceName(const QString& entity, const RecordsetPtr& record);
    QString GetEntityInstanceNameGivenEntityInfo(const RecordsetPtr& entityInfo, const RecordsetPtr& record);

    // ---- Version style sheets --------------------------------------------------------------
    RecordsetPtr GetAllXmlVersionInfo();
    // Version texts part by part as whole numbers over the parts of b (ddtext::CompareVersions).
    static int CompareXmlVersions(const QString& a, const QString& b);

    // ---- Dictionary editing ----------------------------------------------------------------
    void DisplayDictionary(const RecordsetPtr& row, const QString& kind);
    // The condition that finds a row of the kind again (literals quoted), "" for other kinds.
    QString DictionaryRowCondition(const QString& kind, const RecordsetPtr& row) const;

    // ---- Logical records: roll-up, versions, approval, cascades ----
    // Every write below runs in one transaction on its connection (nested in the caller's when
    // one is open): a failure leaves nothing of it written. Key texts handed in are rebuilt from
    // their parts (plain field names, literals) before they go into SQL; a text that is no key
    // is refused with an error.
    StatusLoggerView* StatusLogger() const { return m_statusLogger; }
    void SetStatusLogger(StatusLoggerView* logger) { m_statusLogger = logger; }
    void SetMapGeometryStore(MapGeometryStore* store) { m_mapGeometry = store; }
    MapGeometryStore* MapGeometry() const { return m_mapGeometry; }

    // Classification levels 1..4 ("UCST"); reading throws VbError to the caller.
    RecordsetPtr GetLogicalRecordSuppFieldData(const QString& logicalRecordSqlKey, const ConnectionPtr& connection);
    RecordsetPtr GetSuppFieldDataByEntity(const QString& entity, const QString& sqlKey);
    static qint32 GetSuppFieldDataHiClassification(const RecordsetPtr& suppFieldData);
    qint32 GetHiClassificationOfRecordAndChildren(const QString& logicalRecord, const QString& table,
                                                  const QString& sqlKey);
    // The same for many rows of one table at once, a query per relation and chunk of rows: each
    // row's level by its SqlKey as given, upper-cased.
    QHash<QString, qint32> GetHiClassificationsOfRecordsAndChildren(const QString& logicalRecord, const QString& table,
                                                                     const QStringList& sqlKeys);
    qint32 GetHiClassificationOfChildren(const QString& logicalRecord, const QString& parentTable,
                                         const QString& parentSqlKey, const QString& childTable);
    qint32 GetHiClassificationOfLogicalRecord(const QString& logicalRecord, const QString& logicalRecordSqlKey);
    qint32 GetClassificationOfLogicalRecord(const QString& logicalRecord, const QString& logicalRecordSqlKey);
    qint32 GetClassificationOfSqlId(const QString& logicalRecord, const QString& sqlId, const ConnectionPtr& connection);
    static bool MayContainClassified(const QString& logicalRecord);
    // True when some certification's AppSecurity changed. Throws (nothing written) on failure.
    // A certification that falls to a lower class drops the security information the lower class
    // has no place for, unless `keepSecurityInformation` (a repair the user did not ask for must
    // not take away what he typed).
    bool UpdateAppSecurity(const QString& logicalRecord, const QString& sqlKey, const ConnectionPtr& connection,
                           const QString& letter, bool keepSecurityInformation = false);
    bool CalcAppSecurity(const QString& logicalRecord, const QString& sqlKey, const ConnectionPtr& connection,
                         bool keepSecurityInformation = false);
    // A stored AppSecurity letter's level as the roll-up reads it (position in "UCST"; "" counts
    // as 1, anything else as 0), and the letter it stores for a level ("U" outside 1..4).
    static qint32 AppSecurityLevelOf(const QString& letter);
    static QString AppSecurityLetterOf(qint32 level);

    // Stamps a versioned record and, with the same time, the super records up the chain. Empty
    // time = now (GMT, whole seconds). With checkApproval, a user who is no certifier is refused
    // (message shown, nothing written, False) when an approved record would be stamped. Throws on
    // a database failure (nothing written).
    bool UpdateTimestamp(const QString& logicalRecord, const QString& sqlKey, const Variant& time = Variant(),
                         bool checkApproval = true);
    // The stored Timestamp of a versioned record's top row as text ("" while it has none); no
    // value for a record that keeps no timestamp or is not stored.
    std::optional<QString> RecordTimestamp(const QString& logicalRecord, const QString& sqlKey);
    // Whether someone other than this program stored the record since it was read with the
    // Timestamp `readStamp`: the stored one is neither that nor one this program stamped on it
    // since (directly or through a record it uses). A record no longer stored has changed too.
    bool ChangedSinceRead(const QString& logicalRecord, const QString& sqlKey, const QString& readStamp);
    // The same for a window that read the record with `readStamp` (no value: it read none, and
    // nothing is refused); the text of ChangedSinceReadMessage when it has changed.
    QString RefusalIfChangedSinceRead(const QString& logicalRecord, const QString& sqlKey,
                                      const std::optional<QString>& readStamp);
    // Why a store was refused when the record changed since it was read: the same words in every
    // window, the edits kept on screen.
    QString ChangedSinceReadMessage(const QString& logicalRecord);
    // Whether the record's top row is still stored (a key of no versioned record counts as stored).
    bool IsLogicalRecordStored(const QString& logicalRecord, const QString& sqlKey);
    // Why a store was refused when another program deleted the record (or replaced it by a newer
    // version): it cannot be opened again as it was.
    QString DeletedElsewhereMessage(const QString& logicalRecord);
    // The same for a row of a record still stored (a remark, a point of contact), named by its table.
    QString RowDeletedElsewhereMessage(const QString& logicalRecord, const QString& table);
    // What a command on a record another program deleted says instead of acting; with the
    // record's window open, the user is told to close it.
    QString GoneMessage(const QString& logicalRecord, bool windowOpen);
    // The SqlIds of `a` for which `b` holds another version of the same record.
    static QStringList CheckForVersionConflicts(const QStringList& a, const QStringList& b);
    QString GetSqlToRetrieveOlderLogicalRecords(const QString& logicalRecord);
    RecordsetPtr GetOlderLogicalRecords(const QString& logicalRecord, const ConnectionPtr& connection, bool forUpdate);
    // Certifiers only (others get a message and False). True when Approved changed.
    bool ApproveOrUnapproveLogicalRecord(bool approve, const QString& logicalRecord, const QString& sqlKey,
                                         const ConnectionPtr& connection, ActionBroadcaster* actions);
    bool ApproveLogicalRecordChildren(const QString& logicalRecord, const QString& sqlKey,
                                      const ConnectionPtr& connection, ActionBroadcaster* actions);
    bool ApplyCertificationApprovalDefaults(const RecordsetPtr& certification);

    // The row (a recordset positioned on it, with its key and relation columns, and FileName or
    // LayerName for attachments and locations) and everything that depends on it. False after
    // the message when it failed (then nothing is deleted). Attachment files and map features
    // go only after the rows are committed.
    bool CascadeDeleteRecord(const QString& table, const RecordsetPtr& row, bool sameLogicalRecord,
                             const QString& parentJoin = QString());
    // The same for the current row and every row after it, all or none; True when there is none.
    bool CascadeDeleteRecords(const QString& table, const RecordsetPtr& rows, bool sameLogicalRecord,
                              const QString& parentJoin = QString());
    // The top row and the record's Field_Supp rows (dependants stay for the clean-up). Throws.
    void DeleteLogicalRecord(const QString& logicalRecord, const QString& sqlKey, const ConnectionPtr& connection);
    // Orphans deleted, broken links blanked, childless parents deleted. False after the message.
    bool CleanupOrphansAndBrokenLinks(const QString& logicalRecord, const ConnectionPtr& connection,
                                      bool sameLogicalRecord, const QString& table = QString(),
                                      const QString& parentJoin = QString());
    // The rows of a relation's child table that the clean-up deletes as orphans, as a condition
    // on the child's rows named `child` (its name or an alias): no row of the parent table
    // matches their link, a missing or empty link included, unless the relation's link column
    // holds 0 for "no link". "" when the relation does not cascade from the parent table.
    QString CleanupOrphanCondition(const QString& parentTable, const QString& joinName, const QString& child);
    // The parent rows the clean-up deletes for having no row left in `table`, once it reaches
    // `table` by the relation viaJoin ("" at the top table): per relation into `table` whose
    // parents go with their last child, a condition on the parent table's rows named `parent`
    // (its name or an alias).
    struct ChildlessRule {
        QString parentTable, joinName, condition;
    };
    QList<ChildlessRule> CleanupChildlessConditions(const QString& table, const QString& viaJoin, const QString& parent);
    // One value of one column changed everywhere the relations carry it. False after the message
    // (nothing changed).
    bool CascadeModify(const QString& table, const QString& column, const Variant& oldValue, const Variant& newValue,
                       const ConnectionPtr& connection, const QString& logicalRecord);
signals:
    void CustomEntityInstanceName();
    // `result` starts False; a handler may set it (synchronously).
    void CustomConstraint(const QString& argument, const RecordsetPtr& item, const RecordsetPtr& record, bool* result);
    void BeforeRecordDelete(const QString& table, const QString& sqlKey);
    void ItemClassificationChange();

private:
    enum CacheId {
        cPreferredUnitsTable, cStrings, cItems, cPickLists, cDbPickLists, cGridEditorPickLists, cDbLookups,
        cEntities, cEntitiesByLogicalRecord, cFields, cKeyFields, cKeyAndRelationNames, cRelations,
        cRelationFields, cPreferredUnits, cSuppRelations, cCurves, cLogicalRecordRelations, cChildNames,
        cParentNames, cOwnTables, cIdFields, cLabelledTables, cListViews, cModels, cModelInputs, cModelOutputs,
        cCacheCount
    };
    static bool IsLanguageCache(CacheId id);
    // The cache, opened read-only on first use. Throws when it cannot be filled (and keeps
    // nothing half-open, so the next call tries again).
    RecordsetPtr Cache(CacheId id);
    QString CacheSource(CacheId id) const;
    // A copy of the cache with the filter set (an empty filter shows every row).
    RecordsetPtr CopyOf(CacheId id, const QString& filter);
    void DropCache(CacheId id);
    void ShowError(const QString& text) const;
    void ShowEntityQueryError(const QString& name, const QString& routine, const QString& description) const;
    void ShowInvalidItemError(const RecordsetPtr& item, const QString& routine, const QString& column,
                              const QString& description) const;
    RecordsetPtr RowsOf(CacheId id, const QString& filter, const QString& message);

    // Logical records (structure, keys, ids, children): private helpers.
    // The checked form of a key text (throws VbError 5 with a clear text when it is malformed or
    // empty) and the top rows of a record where a condition holds.
    static QString CheckedKeyCondition(const QString& keyText);
    // The top table of the logical record; throws VbError 5 when the dictionary names none.
    QString TopTableOf(const QString& logicalRecord);
    RecordsetPtr OpenTopRows(const QString& logicalRecord, const QString& condition, const ConnectionPtr& connection,
                             bool forUpdate);
    // "A.Field1 = B.Field2" for each column pair of the relation, joined by " and ".
    QString RelationCondition(const QString& joinName, const QString& tableA, const QString& tableB);
    bool GeneratedForeignKeyStep(const QString& table, const QString& field, QString& parentTable,
                                 QString& parentField, QStringList& examined);
    // Key counters: the table's maximum of a column (0 for none), and the column GetNextKey
    // checks for a table ("" for none), remembered per upper-cased table name.
    qint32 TableMaximum(const QString& table, const QString& field);
    QString CountedKeyField(const QString& table);
    QHash<QString, QString> m_generatedKeyFields;
    // AdoFieldIsNullable's answers for every field the dictionary describes, by upper-cased
    // table and field, read a whole table at once, until a cache is dropped.
    QHash<QString, QHash<QString, bool>> m_nullableFields;
    QHash<QString, QStringList> m_idFieldNames;  // LogicalRecordIdFieldNames' answers
    const QHash<QString, bool>& NullableFieldsOf(const QString& table);
    // end of private logical-record helpers

    // Constraint evaluation.
    struct ConstraintContext;
    bool EvaluateExpression(const QString& text, const ConstraintContext& ctx);
    bool EvaluateConstraintTerm(const QString& term, const ConstraintContext& ctx);
    Variant EvaluateConstraintOperand(const QString& operand, int side, const ConstraintContext& ctx);
    Variant GetConstraintOperandValue(const QString& operand, int side, const ConstraintContext& ctx);
    bool FreqOverlaps(const QString& kind, const RecordsetPtr& record, const QString& low, const QString& high);
    QString AliasedKey(const QString& table, const RecordsetPtr& record);
    Variant ScalarOn(const RecordsetPtr& record, const QString& sql);

    QString XmlVersionDropAndClose();
    QString DictionaryTableOf(const QString& kind) const;

    // Control set-up: the row's value with the item's default, read before anything is set, and
    // that value (and the second field's) put into the control.
    Variant ControlRecordValue(const ControlValueRule& rule, const RecordsetPtr& record);
    void ShowControlValue(QObject* control, const ControlValueRule& rule, const Variant& value,
                          const RecordsetPtr& record);

    ConnectionPtr m_dictionary;
    ConnectionPtr m_data;
    QString m_languageCode = QStringLiteral("EN");
    bool m_isKyeLogin = false;
    double m_blankValue = 0;
    double m_undefined = 0;
    bool m_supportNulls = true;
    std::array<RecordsetPtr, cCacheCount> m_caches;
    QString m_preferredUnitsTable;
    // Classification cache: per table, the Field_Supp rows of the last row asked and its SqlKey.
    QHash<QString, RecordsetPtr> m_classRows;
    QHash<QString, QString> m_classKeys;
    RecordsetPtr m_xmlVersions;
    std::unique_ptr<QHash<QString, qint32>> m_maxKeys;   // keys upper-cased
    bool m_joinRetry = false;
    const AccessRightsView* m_accessRights = nullptr;
    QString m_agencyCode;
    bool m_disableCustomEvents = false;
    UnitsFormatter* m_unitsFormatter = nullptr;
    DictionaryEditors* m_editors = nullptr;
    QString m_xsltFolder;

    // ---- Logical records: roll-up, versions, approval, cascades (private) ----
    struct CascadeContext;
    // A key text from outside checked and written again as a key of `table` (CheckedTableKey);
    // throws VbError.
    QString VersionKeyCondition(const QString& table, const QString& sqlKey, const ConnectionPtr& connection);
    // The record's name for the user ("Certification", "Antenna", ...).
    QString RecordWord(const QString& logicalRecord);
    RecordsetPtr RollupTopRow(const QString& sqlKey, const QString& logicalRecord, const ConnectionPtr& connection,
                              bool forUpdate);
    RecordsetPtr RollupParentRecords(const QString& logicalRecord, const QString& sqlKey,
                                     const ConnectionPtr& connection, bool forUpdate);
    RecordsetPtr RollupChildRecords(const QString& superKind, const QString& superSqlKey, const QString& childKind,
                                    const ConnectionPtr& connection, bool forUpdate);
    bool VersionStamp(const QString& logicalRecord, const QString& sqlKey, const QDateTime& stamp, bool checkApproval);
    // The key under which the stamps this program wrote on a record's top row are kept.
    QString OwnStampKey(const QString& logicalRecord, const RecordsetPtr& topRow, const QString& from);
    // Each stamp this program wrote: the record and the Timestamp it replaced, to the new one.
    QHash<QString, QString> m_ownStamps;
    // The same stamps by what they wrote: the record and the Timestamp this program gave it.
    QSet<QString> m_ownWritten;
    // The records stamped by the store under way: each is stamped once however many roads lead
    // to it. Set for the length of one store (the outermost one when they nest).
    QSet<QString>* m_stampChain = nullptr;
    struct StampChain {
        explicit StampChain(clsDD_Dsp& dd) : m_dd(dd), m_outer(dd.m_stampChain)
        {
            if (!m_outer)
                dd.m_stampChain = &m_records;
        }
        ~StampChain() { m_dd.m_stampChain = m_outer; }
        StampChain(const StampChain&) = delete;
        StampChain& operator=(const StampChain&) = delete;
        clsDD_Dsp& m_dd;
        QSet<QString>* m_outer;
        QSet<QString> m_records;
    };
    void VersionApprovalRefused(const QString& logicalRecord) const;
    // Approves the children a super record uses; the records changed are added to `renamed`.
    bool VersionApproveChildren(const QString& logicalRecord, const QString& sqlKey, const ConnectionPtr& connection,
                                QList<std::pair<QString, QString>>& renamed);
    // The row (or it and every row after it) with its dependants, in one transaction.
    bool CascadeDelete(const QString& table, const RecordsetPtr& row, bool toTheEnd, bool sameLogicalRecord,
                       const QString& parentJoin);
    void CascadeDeleteRow(CascadeContext& ctx, const QString& table, const RecordsetPtr& row, bool sameLogicalRecord,
                          const QString& parentJoin);
    void CascadeDeleteSingleRecord(CascadeContext& ctx, const QString& table, const RecordsetPtr& row,
                                   bool deleteRow = true);
    void CascadeCleanup(CascadeContext& ctx, const QString& logicalRecord, const ConnectionPtr& connection,
                        bool sameLogicalRecord, const QString& table, const QString& parentJoin);
    void CascadeFinish(CascadeContext& ctx);
    bool CascadeModifyStep(const QString& table, const QString& column, const Variant& oldValue,
                           const Variant& newValue, const ConnectionPtr& connection, const QString& logicalRecord,
                           QSet<QString>& visited);
    struct CascadeRelation {
        QString joinName, table1, table2, joinType;
        bool cascadeDelete = false, blankOnDelete = false, parentDelete = false;
        std::vector<std::pair<QString, QString>> fields;   // Field1 (of Table1), Field2 (of Table2)
    };
    // Relations leaving (children) or reaching (parents) a table, read once per relation cache.
    const std::vector<CascadeRelation>& CascadeRelationsOf(const QString& table, bool children);
    QString CascadeColumnsOf(const QString& table);
    // Fills the relation's column pairs from the dictionary's relation fields.
    void ReadRelationFields(CascadeRelation& relation);
    // The clean-up's orphan condition of a cascading relation from `parent` (its rows all orphans
    // when the parent table is empty, "" then when no link column holds 0 for "no link").
    static QString OrphanCondition(const CascadeRelation& relation, const QString& parent, const QString& child,
                                   bool parentEmpty);
    // The clean-up's condition on a relation's parent rows (named `parent`) that no row of its
    // child table `table` links to.
    static QString ChildlessCondition(const CascadeRelation& relation, const QString& table, const QString& parent);
    // Reports a failed cascade run, naming the table it failed at; always False.
    bool ReportCascadeFailure(const CascadeContext& ctx, const QString& table, const VbError& error,
                              const QString& parentText, const QString& childText);
    // The row walk of GetHiClassificationOfRecordAndChildren with the tables' key fields kept per call.
    qint32 RollupRecordAndChildren(const QString& logicalRecord, const QString& table, const QString& sqlKey,
                                   QHash<QString, RecordsetPtr>& keyFields);
    // The same roll-up for many rows of one table at once, a query per relation and chunk of rows
    // instead of per row; `levels` gets each row's level by its upper-cased key. A relation that
    // cannot be followed set-wise (one of a table to itself, or a table without key fields) is
    // walked row by row.
    void RollupRowSet(const QString& logicalRecord, const QString& table, const QStringList& keys,
                      QHash<QString, qint32>& levels, QHash<QString, RecordsetPtr>& keyFields, int depth);
    // The relations of the record's tree leaving the table (lookups left out), read once.
    const std::vector<CascadeRelation>& RollupTreeRelations(const QString& logicalRecord, const QString& table);
    StatusLoggerView* m_statusLogger = nullptr;
    MapGeometryStore* m_mapGeometry = nullptr;
    std::map<QString, std::vector<CascadeRelation>> m_cascadeRelations;   // "C:"/"P:" + table, upper-cased
    QHash<QString, QString> m_cascadeColumns;
    const void* m_cascadeSource = nullptr;   // the relation cache the two above were read from
};
