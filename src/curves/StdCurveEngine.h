#pragma once
// The standard-curve engine: one loaded standard curve (named segments of formulas over symbols,
// record-curve functions and field references) and the tests of record curves against it.
#include "curves/clsMathParser.h"
#include "curves/OffsetLevelCurve.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace db { class Connection; class Recordset; }
using ConnectionPtr = std::shared_ptr<db::Connection>;
using RecordsetPtr = std::shared_ptr<db::Recordset>;
class clsDD_Dsp;
class clsSpectralCurve;

class clsStdSpectralCurve {
public:
    struct Segment {
        std::unique_ptr<clsMathParser> RangeParser, XLowParser, XHighParser, TestParser, LimitParser;
        QString XLowOp, XVariable, XHighOp;
        qint32 SeverityLevel = 0;
    };
    // A call of a record-curve function met while rewriting formulas; its value becomes the
    // variable "Udf_" and the entry's number.
    struct Udf {
        QString FunctionName;
        std::unique_ptr<clsMathParser> Arg1, Arg2;
    };

    clsStdSpectralCurve();
    ~clsStdSpectralCurve();

    qint32 StdCurveID() const { return stdCurveID_; }
    void SetStdCurveID(qint32 newId);
    ConnectionPtr Connection() const { return connection_; }
    void SetConnection(const ConnectionPtr& conn)
    {
        connection_ = conn;
        ForgetDictionaryReadings();
    }
    clsDD_Dsp* DD_Dsp() const { return dictionary_; }
    void SetDD_Dsp(clsDD_Dsp* newDictionary)
    {
        dictionary_ = newDictionary;
        ForgetDictionaryReadings();
    }
    qint32 MaxReportedSeverity() const { return maxReportedSeverity_; }
    void SetMaxReportedSeverity(qint32 severity) { maxReportedSeverity_ = severity; }
    bool Ready() const { return ready_; }
    bool MoreNegative() const { return moreNegative_; }
    QString ErrMessage() const { return errMessage_; }
    qint32 ErrorCount(qint32 severity) const;
    void ClearErrorCounts();

    static qint32 SeverityToLevel(const QString& severity);
    static QString LevelToSeverity(qint32 severityLevel);

    // What was loaded, for the tests and operations of the engine.
    const std::vector<Segment>& Segments() const { return segments_; }
    const QStringList& EntityList() const { return entityList_; }
    const QStringList& CurveConfigNames() const { return curveConfigNames_; }
    const QStringList& CurveTableNames() const { return curveTableNames_; }
    const std::vector<Udf>& UdfTable() const { return udfTable_; }
    qint32 UdfCount() const { return udfTable_.empty() ? 0 : qint32(udfTable_.size()) - 1; }
    // Forgets the function calls recorded by RewriteFormula.
    void ClearUdfTable() { udfTable_.clear(); }

    // Turns a segment field into a formula the evaluator accepts, recording record-curve
    // function calls in the function table and turning [Table.Field] into Field_Table_Field.
    QString RewriteFormula(const QString& formula, bool forYValue);

    // --- record curves, result rows and the engine's decibel arithmetic ----------------------
    // A stored record curve by its configuration and the key text of its header row; nullptr
    // for an empty key. Failures reach the caller as VbError.
    std::unique_ptr<clsSpectralCurve> GetCurveObjectBySqlKey(const QString& curveConfigName,
                                                             const QString& curveSqlKey, bool includePeakPoint);
    // Appends one row to the compliance check's result table.
    static void AddResultRow(const RecordsetPtr& rs, const QString& logicalRecordSqlKey, const QString& entity,
                             const QString& cplSqlKey, qint32 complianceCheckID, qint32 level,
                             const QString& message, bool errorFlag);
    // "LinkID = n" of the link that holds the requested mode's link equipment.
    QString GetLinkSqlKey(const RecordsetPtr& reqMode);
    // The mark of a data item the record does not hold (compared by exact equality).
    static double MissingValue();
    static double Log10r(double x);  // MissingValue for x <= 0
    static double Pow10r(double x);
    static double RatioTodB(double x);
    static double dBToRatio(double x);

    // --- symbol values ------------------------------------------------------------------------
    // The value of a formula symbol (the name upper-cased) for a requested mode (the current row
    // of reqMode), a record curve with the key of its header row and a carrier frequency:
    // MissingValue with the missing-item report when the record lacks the item; nothing when the
    // name is no symbol. Errors (an empty id, a row that does not exist) throw VbError.
    std::optional<double> SymbolValue(const QString& symbol, const RecordsetPtr& reqMode, clsSpectralCurve& curve,
                                      const QString& curveKey, double carrierFreq);
    // The record-curve functions of formulas.
    double EvalDbAtFd(double x, const RecordsetPtr& reqMode, clsSpectralCurve& curve, const QString& curveKey);
    double EvalFdAtDb(double y, const RecordsetPtr& reqMode, clsSpectralCurve& curve, const QString& curveKey);
    double GetMaxAvgPowerLessThan(const RecordsetPtr& reqMode, double limit);
    // The value of a [Table.Field] reference (rest: the variable name after "Field_") for the
    // requested mode; MissingValue with the report for any reference the record cannot answer.
    double GetFieldReferenceValue(const RecordsetPtr& reqMode, const clsSpectralCurve& curve, const QString& curveKey,
                                  const QString& rest);

    // --- formula evaluation -------------------------------------------------------------------
    // Gives every variable of the parser the value it stands for in the requested mode: 0 when
    // all were handled, 4 when a required value is missing (see the missing-item report), 5 on a
    // failure (see ErrMessage).
    qint32 ResolveSymbols(clsMathParser& parser, const RecordsetPtr& reqMode, clsSpectralCurve& curve,
                          const QString& curveKey, double carrierFreq, int depth = 0);
    // The same over the five parsers of every segment, stopping at the first outcome that is not 0.
    qint32 ResolveSymbolsAtCarrier(const RecordsetPtr& reqMode, clsSpectralCurve& curve, const QString& curveKey,
                                   double carrierFreq);
    // The parser's value; its evaluation error is thrown as VbError.
    static double EvalParser(clsMathParser& parser);

    // --- segment tests (after ResolveSymbolsAtCarrier at the same carrier) --------------------
    // Each gives the highest severity level found, 0 when the curve passes, 4 for a missing
    // necessary bandwidth of a spurious-emission curve, 5 on a failure (see ErrMessage).
    qint32 TestCurveAtCarrier(clsSpectralCurve& curve, double carrierFreq, const RecordsetPtr& reqMode);
    qint32 TestPoint(const QString& xName, double x, const QString& yName, double y, const RecordsetPtr& reqMode);
    qint32 TestLine(const QString& yName, double y, const RecordsetPtr& reqMode, double xStart);

    // --- limit curves and the carrier test ----------------------------------------------------
    // The record curve tested at the mode's low carrier and, unless that found a failure, at its
    // high carrier; the result is counted in ErrorCount.
    qint32 TestCurveAtCarriers(const RecordsetPtr& reqMode, clsSpectralCurve& recCurve, const QString& curveSqlKey);
    // The limit curve of the loaded standard for a requested mode and one of its record curves;
    // nullptr when it cannot be made (MissingItem or ErrMessage tell why where they can).
    std::unique_ptr<clsSpectralCurve> MakeCplCurveGivenReqModeAndRecordCurve(const RecordsetPtr& reqMode,
                                                                             clsSpectralCurve& recCurve,
                                                                             const QString& curveSqlKey);
    // The limit curve at one carrier, with the variables as they stand. Failures throw VbError.
    clsSpectralCurve MakeCplCurveGivenCarrierAndRecordCurve(double carrierFreq, const clsSpectralCurve& recCurve,
                                                            double bnMargin);
    // Whether the stored record curve belongs to the requested mode.
    bool RequestedModeMatchesCurve(const RecordsetPtr& reqMode, const clsSpectralCurve& curve,
                                   const QString& curveSqlKey);

    // --- testing a requested mode -------------------------------------------------------------
    // Tests the requested mode's record curves of every kind the standard names and appends a
    // row to the result table for each finding, missing curve, missing data item and evaluation
    // failure. The result is the highest level written.
    qint32 TestRequestedMode(const RecordsetPtr& reqMode, const QString& tmpTableName,
                             const QString& logicalRecordSqlKey, qint32 complianceCheckID, const QString& errMsg);
    // A pass of TestRequestedMode over many requested modes in which no record changes: until it
    // ends, record curves read by key and the open result table are kept from one mode to the next.
    void BeginModePass();
    void EndModePass();

    // --- power-flux-density curve -------------------------------------------------------------
    // The power flux density on the ground, by elevation 0..90 degrees in steps of 5, of a
    // transmitter in space; no points when the density or the gain is not above 0.
    static clsSpectralCurve GeneratePfdCurve(double altitudeMeters, double spdWattsPerHz, double gainRatio,
                                             double refBwHz);
    // The slant range in km from an altitude in km at an elevation in degrees.
    static double CalcRange(double alt, double el);
    // The curve of a link equipment's coupling (0), or 4 with the missing-item report.
    qint32 GetPfdCurveForLinkEquipment(qint32 linkEqID, std::unique_ptr<clsSpectralCurve>& curve,
                                       QString& couplingSqlKey);

    // The last missing data item: its display name, the kind of record that holds it, the key
    // of the row that lacks it.
    QString MissingItem() const { return missingItem_; }
    QString MissingItemEntity() const { return missingItemEntity_; }
    QString MissingItemSqlKey() const { return missingItemSqlKey_; }

    static const QStringList& OneArgumentFunctions();
    static const QStringList& TwoArgumentFunctions();

private:
    // One remembered fetch: its key and its outcome (a value, or MissingValue with the report).
    struct Memo {
        bool set = false;
        QString key;
        double value = 0;
        QString item, entity, sqlKey;
    };
    // What the dictionary says of one curve configuration; read once while a standard curve stays
    // loaded, as every requested mode of a run reads the same few configurations.
    struct CurveConfig {
        QString headerTable, pointTable, entity, dareCurveType;
        QString pointsFrom;  // the join of header and point table, made at its first use
        bool interpolateOnLog10XScale = false;
        Variant peakValueAssumed, defaultPeakValue;
    };
    CurveConfig& CurveConfigOf(const QString& curveConfigName);
    // MakeSqlKey with the key fields of the table read once.
    QString SqlKeyOf(const QString& table, const RecordsetPtr& row);
    void ForgetDictionaryReadings();
    void SetVariables(clsMathParser& parser, const QString& xName, double x, const QString& yName, double y,
                      bool tolerance, bool pal, const RecordsetPtr& reqMode);
    qint32 TestEdge(Segment& s, clsSpectralCurve& curve, double edge, double base, const QString& xName,
                    const QString& yName, const RecordsetPtr& reqMode);
    qint32 Report(qint32 level, const QString& entity, const QString& key, const RecordsetPtr& reqMode,
                  const QString& logicalRecordSqlKey, qint32 complianceCheckID, const QString& errMsg,
                  bool subPulseWording);
    qint32 TestAntenna(const RecordsetPtr& antenna, const RecordsetPtr& reqMode, const QString& logicalRecordSqlKey,
                       qint32 complianceCheckID, const QString& errMsg);
    // The record curves of a kind that belong to a requested mode. For IF selectivity a mode
    // without an emission designator looks for "Unknown" with unknownDesignator, else for Null.
    QString CurveQuery(const QString& entity, qint32 linkEqID, qint32 txEmDesID, const Variant& reqModeID,
                       bool unknownDesignator);
    double Missing(const QString& sqlKey, const QString& entity, const QString& item);
    bool Recall(const QString& fetcher, const QString& key, double& value);
    double Remember(const QString& fetcher, const QString& key, double value);
    QString LinkKeyOf(const RecordsetPtr& reqMode);
    RecordsetPtr OpenRows(const QString& sql);
    RecordsetPtr ModulationRow(const QString& curveKey);
    double PowerFetch(const RecordsetPtr& reqMode, int kind);
    double ModulationFetch(const QString& fetcher, const QString& curveKey);
    double GetNecessaryBW(const RecordsetPtr& reqMode);
    double GetFreqTolerance(qint32 linkEqID, double frequency);
    double GetPT(const QString& curveKey, const RecordsetPtr& reqMode);
    double GetXRSECA(const QString& curveKey, const RecordsetPtr& reqMode);
    double CurveFunction(bool dbAtFd, double argument, const RecordsetPtr& reqMode, clsSpectralCurve& curve,
                         const QString& curveKey);

    bool LoadCurve();
    QString RewriteArgument(const QString& argument, int depth, std::unique_ptr<clsMathParser>& parser);
    QString Rewrite(const QString& formula, bool forYValue, int depth);

    qint32 stdCurveID_ = 0;
    ConnectionPtr connection_;
    clsDD_Dsp* dictionary_ = nullptr;
    qint32 maxReportedSeverity_ = 3;
    bool ready_ = false;
    QString errMessage_;
    bool moreNegative_ = false;
    std::vector<Segment> segments_;
    QStringList entityList_;
    QStringList curveConfigNames_;
    QStringList curveTableNames_;
    qint32 errorCounts_[6] = {0, 0, 0, 0, 0, 0};
    std::vector<Udf> udfTable_;
    int rewriteBudget_ = 0;
    qint64 rewriteWork_ = 0;
    QString missingItem_, missingItemEntity_, missingItemSqlKey_;
    QHash<QString, Memo> memos_;
    QHash<QString, CurveConfig> curveConfigs_;
    QHash<QString, RecordsetPtr> keyFields_;
    RecordsetPtr results_;  // the result table during TestRequestedMode
    QString resultsTable_;
    bool modePass_ = false;
    QHash<QString, clsSpectralCurve> passCurves_;  // by configuration, key and peak point
    // The last power-flux-density curve made, by link equipment and coupling.
    qint32 pfdLinkEqID_ = 0;
    qint32 pfdCouplingID_ = 0;
    QString pfdCouplingSqlKey_;
    qint32 pfdOutcome_ = 0;
    QString pfdMissingItem_;
    std::shared_ptr<clsSpectralCurve> pfdCurve_;
};
