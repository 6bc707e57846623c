#pragma once
// One compliance check (a row of ComplianceCheck with its linked standard curves) and its
// evaluator: runs the check against one logical record of the data database and appends its
// findings to ComplianceResult.
//
// A run works inside the database: the qualifying stage and the test stage are select-into
// statements that make result tables "TmpCC" + a number; the braced functions of a condition
// (SETFLAG, TESTFLAG, CURVETEST, CURVECOMPARE, RXFREQTEST, CHECKMODEINBANDINDICATORS,
// DETECTASSIGNMENTSOUTOFBAND) run before (pass 1) and after (pass 2) the SQL of their text.
// Condition texts come from outside (typed, stored, imported): the SQL part of each is checked
// as one Jet expression before it reaches a statement (ComplianceConditionGuard.h); a text that
// fails gives the check's "SYNTAX ERROR" finding and runs nothing.
//
// Members are spread over files by topic: clsComplianceCheck.cpp (record, counters, log),
// ComplianceEvaluate.cpp (the two stages, duplicates), ComplianceConditionSql.cpp,
// ComplianceFunctions*.cpp, ComplianceCurves.cpp.
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class clsDD_Dsp;
class clsSpectralCurve;
class clsStdSpectralCurve;

class clsComplianceCheck
{
public:
    // The severity scale; words compare exactly, case included.
    enum SeverityLevel : qint32 { Note = 1, Warning = 2, Failure = 3, RequiredValueMissing = 4, SyntaxError = 5 };

    // One linked standard curve: its name (the key, compared without regard to case) and ID.
    struct StdCurveLink {
        QString name;
        qint32 id = 0;
    };

    // Opens the run log (User/CmplLog.txt of the data folder) afresh; a log that cannot be made
    // is reported to the application log and the run goes on without it.
    clsComplianceCheck();
    ~clsComplianceCheck();
    clsComplianceCheck(const clsComplianceCheck&) = delete;
    clsComplianceCheck& operator=(const clsComplianceCheck&) = delete;

    // ---- The check record -------------------------------------------------------------------
    // Null after loading from a recordset at its end; 0 before any check is loaded.
    Variant ComplianceCheckID() const { return m_id; }
    void SetComplianceCheckID(const Variant& id) { m_id = id; }
    QString Name() const { return m_name; }
    void SetName(const QString& v) { m_name = v; }
    QString Category() const { return m_category; }
    void SetCategory(const QString& v) { m_category = v; }
    qint32 Order() const { return m_order; }
    void SetOrder(qint32 v) { m_order = v; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& v) { m_logicalRecordName = v; }
    QString EntityName() const { return m_entityName; }
    void SetEntityName(const QString& v) { m_entityName = v; }
    QString PseudoCode() const { return m_pseudoCode; }
    void SetPseudoCode(const QString& v) { m_pseudoCode = v; }
    QString QualifyingConditions() const { return m_qualifyingConditions; }
    void SetQualifyingConditions(const QString& v) { m_qualifyingConditions = v; }
    QString Test() const { return m_test; }
    void SetTest(const QString& v) { m_test = v; }
    QString Severity() const { return m_severity; }
    void SetSeverity(const QString& v) { m_severity = v; }
    QString Message() const { return m_message; }
    void SetMessage(const QString& v) { m_message = v; }
    QString Notes() const { return m_notes; }
    void SetNotes(const QString& v) { m_notes = v; }
    QString Approved() const { return m_approved; }
    void SetApproved(const QString& v) { m_approved = v; }
    QDateTime Timestamp() const { return m_timestamp; }
    void SetTimestamp(const QDateTime& v) { m_timestamp = v; }
    // The linked standard curves in the order they were read.
    const QList<StdCurveLink>& StdCurveIDs() const { return m_stdCurves; }
    void SetStdCurveIDs(const QList<StdCurveLink>& links) { m_stdCurves = links; }
    // The ID linked under that name (any letter case), 0 when the name is not linked.
    qint32 GetStdCurveID(const QString& name) const;
    // Why a curve name of the check's texts has no linked curve: no standard curve of that name
    // exists (any more), or one exists that the check was not saved with.
    QString MissingStdCurveMessage(const QString& name) const;

    // ---- Run properties -----------------------------------------------------------------------
    QString LogicalRecordSqlKey() const { return m_recordKey; }
    // A key text from the caller is written again from its parts (clsDD_Dsp::RebuildKeyText);
    // a text that is no key leaves the key empty, so a run finds no record.
    void SetLogicalRecordSqlKey(const QString& sqlKey);
    bool EditorMode() const { return m_editorMode; }
    void SetEditorMode(bool v) { m_editorMode = v; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& connection);
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd);

    // In editor mode the qualifying rows are shown to the user: the check editor installs the
    // viewer (the table viewer over the result table, list view "ComplianceResult").
    using QualifyingRowsViewer = std::function<void(const QString& tableName, qint32 rowCount)>;
    void SetQualifyingRowsViewer(QualifyingRowsViewer viewer) { m_viewer = std::move(viewer); }
    // Shows a check's readable SQL (title "Compliance Check SQL") through the viewer the window
    // installs (the long-text dialog with its Beautify button); a plain text box when none.
    using SqlViewer = std::function<void(const QString& title, const QString& text)>;
    void SetSqlViewer(SqlViewer viewer) { m_sqlViewer = std::move(viewer); }

    // ---- Loading --------------------------------------------------------------------------
    // Loads the check from the recordset's current row (the defaults at its end). Throws on a
    // database failure.
    void SetComplianceRecord(const RecordsetPtr& rs);
    // Loads the check with that key; nothing changes when there is no such row. True when loaded.
    bool SetComplianceSqlKey(const QString& sqlKey);

    // ---- Running ----------------------------------------------------------------------------
    // The qualifying stage alone: the number of qualifying rows, 0, or -1 (errorText says why).
    // tableName comes back naming the table of the qualifying rows.
    qint32 ExecuteQualifyingConditions(QString& errorText, QString& tableName);
    // Runs the loaded check on LogicalRecordSqlKey; 0 when no finding was written. The findings
    // of one check are written all or none (a savepoint inside the caller's transaction). A
    // check that cannot be evaluated gives its "SYNTAX ERROR" finding; only a database that
    // refuses that row too throws (VbError).
    qint32 ExecuteComplianceCheck();
    // Findings of the last run at a level 0..5 (0: words not on the scale); VbError 9 otherwise.
    qint32 ErrorCount(qint32 level) const;
    void ClearErrorCounts();
    static qint32 SeverityToLevel(const QString& severity);
    static QString LevelToSeverity(qint32 level);
    void ClearFlags() { m_flags.clear(); }
    bool IsFlagSet(const QString& flag) const;
    QString GetTmpTableName();
    void MakeNewCplResultsTable(const QString& tableName);
    // Leaves one row per record, entity, row key, check and severity (the earliest written).
    void EliminateDuplicates(const QString& tableName);

    // ---- Condition SQL ------------------------------------------------------------------------
    // Cuts the braced calls out of a condition (into calls, "not " in front where NOT stood before
    // the brace) and returns the SQL part. A call given twice throws VbError 457.
    static QString ExtractUserFunctions(const QString& condition, QStringList& calls);
    // The select of one candidate finding per row of the check's entity that satisfies the SQL
    // part; "" for an empty part or an entity without table; "Invalid table name " + the name
    // for a bracketed table the dictionary does not know.
    QString BuildSelectSql(const QString& sqlPart);
    // The FROM part joining the listed tables to the record's top table.
    QString JoinOfTables(const QString& baseTable, const QStringList& tables, const QString& entityTable);
    QString SummarizeSql(const QString& condition);
    // "(" + qualifying + ") THEN IF (" + test + ")", each in its readable form.
    QString DisplaySqlText();
    void DisplaySql();

    // ---- Compliance curves of a record curve ------------------------------------------------
    std::vector<std::unique_ptr<clsSpectralCurve>> MakeCplCurvesGivenRecordCurve(const clsSpectralCurve& recordCurve,
                                                                                const QString& curveSqlKey);

    // The standard-curve engine (made with the first Connection or DD_Dsp).
    clsStdSpectralCurve* StdCurveEngine();

    // Appends a line to the run log (also the errors of checks whose result stays silent).
    void WriteLog(const QString& line);
    // The path of the run log.
    static QString LogPath();

private:
    // Evaluation.
    qint32 RunTestStage(qint32 n, QString& table);
    qint32 WriteEvaluationError(const QString& description);
    // The statement of a condition's SQL part, after the part passed the condition guard.
    QString CheckedSelect(const QString& sqlPart);
    void SelectInto(const QString& table, const QString& select);
    qint32 RowCount(const QString& table);
    void Drop(const QString& table);

    // Functions.
    bool RunUserFunctions(const QStringList& calls, QString& table, int pass);
    void MultiCurveTestUDF(QString& table, const QString& argument);
    void SingleCurveTest(QString& table, qint32 stdCurveID);
    void MergeResultTables(const QString& target, const QString& source);
    void CurveCompareUDF(QString& table, const QString& argument);
    void RxFreqTestUDF(QString& table);
    // The receivers' ranges of each link equipment, sorted, read once in a run of RXFREQTEST.
    using ReceiverRanges = QHash<QString, std::vector<std::pair<double, double>>>;
    bool RxFreqCoversMode(const RecordsetPtr& mode, ReceiverRanges& known);
    std::vector<std::pair<double, double>> ReadReceiverRanges(const RecordsetPtr& mode);
    void CheckModeInBandIndicatorsUDF(QString& table, const QString& argument);
    void DetectAssignmentsOutOfBandUDF(QString& table, const QString& argument);
    RecordsetPtr OpenModeCurveRecords(const QString& entity, const QString& modeKey);
    QString ModeLinkSqlKey(const QString& modeKey);
    QString ModeCouplingSqlKey(const QString& modeKey);
    RecordsetPtr OpenMode(const QString& modeKey);
    // The modes of a result table's rows read in one query with their links and couplings.
    struct ModeBatch;
    // The mode of a result row, positioned: from the batch, else read alone (then closed by
    // the caller); nullptr when there is no such mode. link gets the mode's link key.
    RecordsetPtr ModeOf(ModeBatch& batch, const QString& modeKey, QString& link, bool& fromBatch);
    QString CouplingOf(ModeBatch& batch, const QString& modeKey, bool fromBatch);
    // The link key of a result row's mode: from the batch, else read alone.
    QString LinkOf(ModeBatch& batch, const QString& modeKey);
    // OpenModeCurveRecords for a mode of the batch, the rows read once for all modes that reach
    // the same stored curves (`read` keeps them for the caller's pass).
    RecordsetPtr SharedModeCurveRecords(const QString& entity, ModeBatch& batch, const QString& modeKey,
                                        QHash<QString, RecordsetPtr>& read);
    // A requested mode's key text from a result row, written again from its parts; throws.
    static QString ModeKeyCondition(const QString& modeKey);
    void AddResultRow(const QString& table, const QString& logicalRecordSqlKey, const QString& entity,
                      const QString& cplSqlKey, const Variant& checkId, const QString& severity,
                      const QString& message, bool errorFlag);
    qint32 CountResultsBySeverity(const QString& table);
    void SetResultMessages(const QString& table);
    // Starts a function's new result table (the table protocol); returns its name.
    QString NewResultTable();
    // Ends the protocol: drops the current table and makes the new one current.
    void SwitchResultTable(QString& current, const QString& next);
    // The keys (CplSqlKey) of the rows of a result table, in their order.
    QStringList ResultKeys(const QString& table);
    // The error row a catching function writes (ErrorFlag True).
    void AddFunctionErrorRow(const QString& table, const QString& description);

    Variant m_id = 0;
    QString m_name, m_category, m_logicalRecordName, m_entityName, m_pseudoCode, m_qualifyingConditions, m_test,
        m_severity, m_message, m_notes, m_approved = QStringLiteral("Unapproved");
    qint32 m_order = 1;
    QDateTime m_timestamp;
    QList<StdCurveLink> m_stdCurves;

    QString m_recordKey;
    bool m_editorMode = false;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QualifyingRowsViewer m_viewer;
    SqlViewer m_sqlViewer;

    std::array<qint32, 6> m_counts{};
    QSet<QString> m_flags;   // upper-cased names
    qint32 m_tmpCounter = 0;
    std::unique_ptr<clsStdSpectralCurve> m_engine;
    QFile m_log;
};
