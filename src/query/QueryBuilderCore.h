#pragma once
// The query builder without its window: the ordered condition list with the query's name, record
// type and flags; connectives, brackets and the silent repair of the list; the SQL text of the
// query; the display line of every condition; query files. The builder control wraps one of these
// and hands it its input controls through the hooks below.
//
// Conditions from outside (query files, pasted texts) reach SQL only through checked parts: the
// main table and its key fields must be the dictionary's, table and field names come from the
// dictionary's item rows, operators and location filters must be known codes, and every value is
// written as a literal of its field's type. What does not fit the record type is dropped by
// ValidateQuery; a condition that cannot be written as it reads makes BuildSQL fail with a reason
// naming it, so the query never runs wider than its list. Nothing is ever written into SQL raw.
//
// Members are spread over files by topic: QueryBuilderCore.cpp (state, list, connectives),
// QueryValidate.cpp, QueryConditionSql.cpp (one condition), QueryJoinPaths.cpp,
// QueryCompose.cpp (the whole query), QueryFrequencySql.cpp, QueryDisplay.cpp, QueryFile.cpp.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "query/clsQueryCondition.h"

class clsDD_Dsp;
class clsActionMgr;

class QueryBuilderCore : public QObject
{
    Q_OBJECT

public:
    explicit QueryBuilderCore(QObject* parent = nullptr);
    ~QueryBuilderCore() override;

    // ---- Properties --------------------------------------------------------------------------
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { if (dd) m_dd = dd; }   // not owned
    clsActionMgr* ActionMgr() const { return m_actionMgr; }
    void SetActionMgr(clsActionMgr* mgr) { m_actionMgr = mgr; }   // not owned
    ConnectionPtr DbConnection() const { return m_connection; }
    void SetDbConnection(const ConnectionPtr& connection) { m_connection = connection; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    QString BuilderName() const { return m_builderName; }
    void SetBuilderName(const QString& name) { m_builderName = name; }
    QString QueryName() const { return m_queryName; }
    void SetQueryName(const QString& name) { m_queryName = name.isEmpty() ? QStringLiteral("Unnamed") : name; }
    QString QueryFileName() const { return m_queryFileName; }
    QString ImportExportSubDir() const { return m_importExportSubDir; }
    void SetImportExportSubDir(const QString& folder) { m_importExportSubDir = folder; }
    // Kept for the host; the builder does not read them.
    QString HelpFile = QStringLiteral("C:\\QORV\\Help\\Tessaline.chm");
    QString HelpTopic = QStringLiteral("Creating an Area of Interest.htm");
    QString QuerySet;
    QString TxTableName = QStringLiteral("FE_SFAF");
    QString TxLatFieldName = QStringLiteral("Antenna_Latitude_303");
    QString TxLonFieldName = QStringLiteral("Antenna_Longitude_303");
    QString RxTableName = QStringLiteral("FE_RECEIVER");
    QString RxLatFieldName = QStringLiteral("Antenna_Latitude_403");
    QString RxLonFieldName = QStringLiteral("Antenna_Longitude_403");
    bool FARS = false;
    QString JoinFields;

    bool Timestamping = false;
    bool NoUnionAll = true;
    bool OneConditionAtATime = false;
    bool OlderRecordsOnly = false;
    bool CaseSensitiveDbEngine = false;
    bool Sql89() const { return m_sql89; }
    void SetSql89(bool value) { m_sql89 = value; m_queryChanged = true; }

    // The top table of the record type queried. Setting it roots the field picker (PickerLogical-
    // RecordName, PickerRootEntity) and repairs the list.
    QString MainTable() const { return m_mainTable; }
    void SetMainTable(const QString& table);
    // The main table's key fields, "|" between them. Setting it repairs the list.
    QString PrimaryFields() const { return m_primaryFields; }
    void SetPrimaryFields(const QString& fields);
    QString PickerLogicalRecordName() const { return m_pickerLogicalRecord; }
    QString PickerRootEntity() const { return m_pickerRootEntity; }

    bool QueryChanged() const { return m_queryChanged; }
    void SetQueryChanged(bool value) { m_queryChanged = value; }
    bool QueryDirty() const { return m_dirty && !m_conditions.isEmpty(); }
    // The conditions differ from those last read from or written to a query file (or, for a
    // query never saved, the list holds any): what closing the window would lose.
    bool HoldsUnsavedChanges() const { return QueryDirty() && Serialize() != m_savedConditions; }
    int ConditionCount() const { return int(m_conditions.size()); }
    const QList<QueryConditionPtr>& Conditions() const { return m_conditions; }
    QueryConditionPtr Condition(int i) const;   // 1-based; nullptr outside the list

    // The number the value input uses for "no value" (frequencies equal to it are blank).
    double BlankValue() const { return m_blankValue; }
    void SetBlankValue(double value) { m_blankValue = value; }

    // ---- The list as shown: header row 0, then one row per condition ----------------------------
    int CurrentCondition() const { return m_current; }
    int ListRow() const { return m_listRow; }
    // The row the user selected; a condition row becomes the current condition.
    void SelectRow(int row);
    bool IsConditionRow(int row) const { return row >= 1 && row <= m_conditions.size(); }
    QStringList Rows() const { return m_rows; }

    // ---- Hooks of the control ----------------------------------------------------------------
    // Commits what is typed in the operator box and the value input into the current condition.
    void SetPendingInputCommit(std::function<void()> commit) { m_commitInput = std::move(commit); }
    // Shows the current condition in the input controls.
    void SetInputControlsRefresh(std::function<void()> refresh) { m_refreshInputs = std::move(refresh); }
    // Inserts a field test through the field picker (a new query starts with one).
    void SetConditionsInsert(std::function<void()> insert) { m_conditionsInsert = std::move(insert); }

    // ---- Operations --------------------------------------------------------------------------
    void SimulateLostFocus();
    void UpdateInputControls();
    void ConditionsAnd();
    void ConditionsOr();
    void ConditionsLeftParen();
    void ConditionsRightParen();
    void ConditionsClearAll();
    void QueryNew();
    void Help() { SimulateLostFocus(); }
    void ClearConditionList();
    QueryConditionPtr InsertCondition();
    void RemoveCondition(int position);
    // Swaps the condition at position with its neighbour (delta -1 up, +1 down); it stays current.
    // False, with nothing changed, at either end of the list.
    bool MoveCondition(int position, int delta);
    // The user changed the query / a change was taken back.
    void MarkChanged() { m_dirty = true; m_queryChanged = true; }
    void ClearChanged() { m_dirty = false; m_queryChanged = false; }
    void SetCaseFlags(clsQueryCondition& condition) const;
    static void SizeValueLists(clsQueryCondition& condition);
    // Why a query of conditions of these types is too large ("" when it is not): more than
    // maxConditions conditions, or brackets nested more than maxGroupDepth deep. A query is built
    // of at most kMaxConditions and kMaxGroupDepth; a file is read (to be cut down in the window)
    // of at most kMaxLoadFactor times those.
    static constexpr int kMaxConditions = 800;
    static constexpr int kMaxGroupDepth = 50;
    static constexpr int kMaxLoadFactor = 4;
    static QString SizeProblem(const QList<qint32>& types, int maxConditions, int maxGroupDepth);
    void ClearConditionValues(clsQueryCondition& condition) const;
    // A frequency range looks at the main table's own frequencies; a certification's at all
    // kinds when none was chosen.
    static void ApplyFrequencyExamineDefaults(clsQueryCondition& condition, const QString& mainTable);
    void RefreshActionStates();
    void UpdateActionStates() { RefreshActionStates(); }
    // All conditions' texts one after the other; Unserialize inserts the conditions of such a text.
    QString Serialize() const;
    // Without repair the conditions stay as they came (a pasted leading AND, a lone "("): the
    // next repair, at the latest when the SQL is built, drops or mends what does not fit.
    void Unserialize(const QString& text, bool repair = true);

    // ---- Repair and SQL ----------------------------------------------------------------------
    bool ValidateQuery();
    // The condition part of the query, "" for none. Empty with SqlError() set when the query
    // cannot be written safely (then nothing must be run).
    QString BuildSQL();
    // Why the condition cannot be written as SQL as it stands ("" when it can): a value its
    // field cannot take, an unknown operator or location filter, a frequency that is no number,
    // a kind of condition the builder does not know.
    QString ConditionProblem(clsQueryCondition& condition);
    // The first condition of the list that cannot be written so, named with its number and as the
    // list shows it: "Condition 2 (...) cannot be run: ..."; "" when every one can.
    QString ConditionsProblem();
    QString BuildQuerySql() { return BuildConditionsSql(); }
    QString BuildConditionsSql();
    QString SqlError() const { return m_sqlError; }
    // Why the query is not run: a file read for the run that follows was refused, and the query
    // kept in its place is not what the file asks for. Empty once the list is cleared or a file
    // is read whole.
    QString LoadRefusal() const { return m_loadRefusal; }
    // The text View SQL shows: the conditions' SQL as built now, after the repair. Empty with
    // SqlError() set when it cannot be built. The changed flag stays as it was.
    QString SqlToView();

    // Pieces of the SQL text (throw VbError when a piece cannot be written safely).
    QString BuildOneConditionSql(clsQueryCondition& condition, qint32& previousType);
    QString ValueLiteral(const clsQueryCondition& condition, int row);
    QString ConditionFieldSql(const clsQueryCondition& condition) const;
    bool NeedsNotExists(const clsQueryCondition& condition) const;
    QString SelectPrefix(const clsQueryCondition& condition) const;
    QString PrimaryFieldList() const;
    QString SubqueryClose(const clsQueryCondition& condition) const;
    QString AndKeyword() const;
    QString OrKeyword() const;
    QStringList FindTablePath(const QString& mainTable, const QString& conditionTable,
                              const QString& preferredPathTable);
    QString FromList(const clsQueryCondition& condition, bool notExistsForm = false);
    QString JoinPredicates(const clsQueryCondition& condition);
    QString FrequencySelectSql(const QString& logicalRecord, clsQueryCondition& condition, bool timestamping,
                               const QString& alias);
    QString FrequencySubquery(const QString& kind, const QString& alias, const clsQueryCondition& condition,
                              bool timestamping, bool accepted);
    QString FrequencyRangeTest(const QString& kind, const QString& alias, const clsQueryCondition& condition,
                               bool accepted) const;

    // ---- Display -----------------------------------------------------------------------------
    QString ConditionEntityAndFieldToDisplayString(const clsQueryCondition& condition) const;
    QString ConditionToDisplayString(const clsQueryCondition& condition) const;
    QString ConditionOperatorToDisplayString(const clsQueryCondition& condition, bool words) const;
    QString ConditionValuesToDisplayString(const clsQueryCondition& condition) const;
    qint32 GroupDepth(int conditionNumber) const;
    void RefreshConditionRow();
    void RefreshConditionList();

    // ---- Query files -------------------------------------------------------------------------
    bool QueryLoad();
    // A file is read whole and checked before the query changes: a refused file leaves the query,
    // its name, record type and list as they were, and nothing is announced. quietRefusal: the
    // refusal shows no box of its own but is kept (LoadRefusal) for the run that follows, which
    // reports it (an unattended run says it once) instead of running the query kept.
    bool QueryLoadFromFile(const QString& fileName, bool quietRefusal = false);
    // A query with a condition that cannot be run is not saved: the file would not load again.
    bool QuerySave();
    // Writes the query file at once, without the file dialog; False after the save message.
    bool QuerySaveToFile(const QString& fileName);

signals:
    // The list, the query's name or its record type may have changed.
    void QueryUpdated();
    void QueryRightClick(int button, int shift, double x, double y);

private:
    void InsertSeparator(qint32 type);
    // A new condition after the selected row, as InsertCondition, without showing its row (a
    // list refresh does that).
    QueryConditionPtr AddCondition();
    // Row c of the list at the given bracket depth.
    void ShowConditionRow(int c, qint32 depth);
    // Keeps only the conditions for which keep(position) holds, positions as they stand before
    // the call, in one walk; True when any went.
    bool KeepConditions(const std::function<bool(int)>& keep);
    void SetActionEnabled(const QString& action, bool enabled);
    QString EntityPart(const clsQueryCondition& condition) const;
    QString FieldPart(const clsQueryCondition& condition) const;
    QString UnitsAbbr(qint32 units) const;
    // The main table and its key fields as the dictionary has them; throws VbError otherwise.
    void CheckMainTable(const QString& mainTable, const QString& primaryFields);
    QStringList PrimaryFieldNames() const;
    QString FrequencyText(const clsQueryCondition& condition, int row) const;
    void SetFrequencyItem(clsQueryCondition& condition, const QString& entity, const QString& table,
                          const QString& field);
    // Reads the file into the builder; throws VbError with the reason when it cannot be read
    // whole, leaving the builder half-read (QueryLoadFromFile puts the query back).
    void ReadQueryFile(const QString& fileName);
    // Writes the file; False after the save message.
    // False after the message when a condition cannot be run (ConditionsProblem).
    bool SaveAllowed();
    bool WriteQueryFile(const QString& fileName);
    bool WriteQueryFileOrFail(const QString& fileName, QString& error);

    clsDD_Dsp* m_dd = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    ConnectionPtr m_connection;
    bool m_enabled = true;
    QString m_builderName = QStringLiteral("Query");
    QString m_queryName = QStringLiteral("Unnamed");
    QString m_queryFileName;
    QString m_importExportSubDir = QStringLiteral("/User/Query/");
    bool m_sql89 = true;
    QString m_mainTable = QStringLiteral("Certification");
    QString m_primaryFields = QStringLiteral("CertificationID");
    QString m_pickerLogicalRecord = QStringLiteral("Certification");
    QString m_pickerRootEntity = QStringLiteral("Certification");
    bool m_queryChanged = false;
    bool m_dirty = false;
    QString m_savedConditions;   // the conditions as the query file last read or written holds them
    double m_blankValue;
    QList<QueryConditionPtr> m_conditions;
    int m_current = 0;
    int m_listRow = 0;
    QStringList m_rows;
    QString m_sqlError;
    QString m_loadRefusal;
    bool m_committing = false;
    bool m_refreshingInputs = false;
    std::function<void()> m_commitInput;
    std::function<void()> m_refreshInputs;
    std::function<void()> m_conditionsInsert;
};
