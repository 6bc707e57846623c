#pragma once
// The standard-curve dialog's formula work that needs no window: the formula rewriting with the
// dialog's own table of function calls, the check of a curve before it is stored or drawn, the
// defaults of a new segment and the number text of inserted values.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "curves/clsMathParser.h"
#include "curves/StdCurveEngine.h"

// Columns of the segments grid (and fields of StdCurveSegment, in this order).
namespace StdCurveColumn {
enum : int { XLow = 0, XLowOp, XVariable, XHighOp, XHigh, YVariable, YOp, Y, Severity, Count };
}

class StdCurveFormulas {
public:
    // The formula as the engine would compile it; each function call it replaces is appended
    // to the table of calls ("Udf_" and the entry's number).
    QString Rewrite(const QString& formula, bool forYValue) { return m_calls.RewriteFormula(formula, forYValue); }
    int UdfCount() const { return m_calls.UdfCount(); }
    const clsStdSpectralCurve::Udf& Udf(int n) const { return m_calls.UdfTable().at(size_t(n)); }
    clsMathParser* UdfArg(int n, int which) const;
    void ClearUdfTable() { m_calls.ClearUdfTable(); }
    // The dialog's one parser, holding the formula it stored last.
    clsMathParser& Parser() { return m_parser; }
    // Rewrites (the X limits' way) and stores the formula; "" when it compiles, else the reason.
    QString Check(const QString& formula);

private:
    clsStdSpectralCurve m_calls;
    clsMathParser m_parser;
};

struct StdCurveCheck {
    QString message;   // empty: the curve may be stored
    int icon = 0;      // message-box icon flag
    bool Passed() const { return message.isEmpty(); }
};

// Whether a stored formula uses a symbol that only fundamental curves define.
bool UsesFundamentalOnlySymbols(const clsMathParser& parser);
QString FundamentalOnlySymbols();

// The checks before a curve is stored or drawn: a name, an entity, a segment, no blank cell and
// formulas that compile (with symbols the curve's entities define). entityTexts are the texts
// shown in the entities grid.
StdCurveCheck ValidateCurve(const QString& name, const QStringList& entityTexts,
                            const std::vector<QStringList>& segments, StdCurveFormulas& formulas);

// The cells of a segment added after the given one (nullptr: the first), for a curve whose
// first entity row shows firstEntityText ("" without one).
QStringList NewSegmentCells(const QString& firstEntityText, const QStringList* above);

// A number as the formulas take it: "." as decimal point, no 0 before the point between -1 and
// 1, exponent form for very large and very small values.
QString StdCurveNumberText(double value);
