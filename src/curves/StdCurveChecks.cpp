/*
 * Checks a standard curve's entries and supplies default cells and number text for new ones.
 * ValidateCurve goes through name, entities and segments in turn and stops at the first failure.
 * Each segment's cells are joined into an X text and a Y text, which StdCurveFormulas rewrites and
 * compiles in its one parser. The symbol check then reads the variables of the formula that parser
 * holds, so it must directly follow the compile.
 */
#include "curves/StdCurveChecks.h"

#include "platform/core/Variant.h"
#include "shared/DialogService.h"

// n is the number in a "Udf_" name, counted from 1; entry 0 of the table is a filler. Numbers
// outside the table give nullptr, as does the second argument of a one-argument function. The
// table keeps ownership of the parser.
clsMathParser* StdCurveFormulas::UdfArg(int n, int which) const
{
    if (n < 1 || n > UdfCount())
        return nullptr;
    const clsStdSpectralCurve::Udf& u = Udf(n);
    return which == 1 ? u.Arg1.get() : u.Arg2.get();
}

// Passing false makes "infinite" compile as 1.79E307 and not as the 300 used for Y limits.
// Function calls replaced on the way stay in the table until it is cleared.
QString StdCurveFormulas::Check(const QString& formula)
{
    return m_parser.StoreExpression(Rewrite(formula, false)) ? QString() : m_parser.ErrorDescription();
}

QString FundamentalOnlySymbols() { return QStringLiteral("T|TR|TF|PRR|BC|BD|D|R|M|FDEV|FMAX|PAVG|DBWPAVG"); }

// Compares whole names without regard to case: "bc" counts as BC, while "BCX" does not.
bool UsesFundamentalOnlySymbols(const clsMathParser& parser)
{
    static const QStringList symbols = FundamentalOnlySymbols().split(u'|');
    for (int i = 1; i <= parser.VarTop(); ++i)
        if (symbols.contains(parser.VarName(i).toUpper()))
            return true;
    return false;
}

namespace {

// The X or Y text of a segment: compiled, and refused when it uses fundamental-only symbols on
// a curve that checks other entities. Texts holding the unparsed function names pass as they are.
QString CheckCondition(const QString& text, const QString& skipMark, bool nonFundamental, StdCurveFormulas& formulas,
                       int& icon)
{
    if (text.contains(skipMark))
        return {};
    const QString error = formulas.Check(text);
    if (!error.isEmpty())
        return error;
    // Parser() still holds the text that Check has just stored; another Check in between would
    // make this test the wrong formula.
    if (nonFundamental && UsesFundamentalOnlySymbols(formulas.Parser())) {
        // Only this refusal sets an icon; a compile error leaves the caller's 0.
        icon = vbExclamation;
        return QStringLiteral("The following symbols may ONLY be used when testing ") +
               QStringLiteral("Fundamental curves.  Using them for other curves will produce a SYNTAX ERROR.") +
               QStringLiteral("\r\n\r\n") + QString(FundamentalOnlySymbols()).replace(u'|', u' ');
    }
    return {};
}

}  // namespace

StdCurveCheck ValidateCurve(const QString& name, const QStringList& entityTexts,
                            const std::vector<QStringList>& segments, StdCurveFormulas& formulas)
{
    if (name.trimmed().isEmpty())
        return {QStringLiteral("Curve Name may not be blank")};
    if (entityTexts.isEmpty())
        return {QStringLiteral("At least one Entity must be specified.")};
    bool nonFundamental = false;
    // One entity other than "Fundamental" is enough to bar the symbols, even when Fundamental is
    // listed too.
    for (const QString& e : entityTexts)
        nonFundamental = nonFundamental || e != u"Fundamental";
    if (segments.empty())
        return {QStringLiteral("At least one curve segment must be entered.")};
    for (size_t r = 0; r < segments.size(); ++r) {
        const QStringList& cells = segments[r];
        // A row with too few cells counts as blank from its end on, so the joins below have all
        // their columns. The message counts rows from 1 but columns from 0: an empty Y in the
        // first segment is row 1, column 7.
        for (int c = 0; c < StdCurveColumn::Count; ++c)
            if (c >= cells.size() || cells.at(c).isEmpty())
                return {QStringLiteral("All cells in segments may not be blank.  Cell at row ") +
                        QString::number(r + 1) + QStringLiteral(" column  ") + QString::number(c) +
                        QStringLiteral(" is blank.")};
        int icon = 0;
        // Joins XLow to XHigh in column order, for example "0", "<=", "Fd", "<=", "10" into
        // "0<=Fd<=10". Reordering the column enum would change the formula.
        QString error = CheckCondition(cells.mid(StdCurveColumn::XLow, 5).join(QString()), QStringLiteral("FdAtdB"),
                                       nonFundamental, formulas, icon);
        if (error.isEmpty())
            error = CheckCondition(cells.mid(StdCurveColumn::YVariable, 3).join(QString()), QStringLiteral("dBAtFd"),
                                   nonFundamental, formulas, icon);
        if (!error.isEmpty())
            return {error, icon};
    }
    return {};
}

// XHigh and Y are left empty for the user, so ValidateCurve refuses the segment until both are
// filled in.
QStringList NewSegmentCells(const QString& firstEntityText, const QStringList* above)
{
    QStringList cells(StdCurveColumn::Count, QString());
    cells[StdCurveColumn::XHighOp] = QStringLiteral("<=");
    if (above && above->size() >= StdCurveColumn::Count) {
        const QStringList& a = *above;
        cells[StdCurveColumn::XVariable] = a.at(StdCurveColumn::XVariable);
        // The new segment starts where the one above ends, on the other side of its bound.
        cells[StdCurveColumn::XLow] = a.at(StdCurveColumn::XHigh);
        // The shared bound belongs to one segment only: after "Fd<=10" the new one starts with
        // "10<Fd", after "Fd<10" with "10<=Fd".
        cells[StdCurveColumn::XLowOp] = a.at(StdCurveColumn::XHighOp) == u"<=" ? QStringLiteral("<") : QStringLiteral("<=");
        cells[StdCurveColumn::YVariable] = a.at(StdCurveColumn::YVariable);
        cells[StdCurveColumn::YOp] = a.at(StdCurveColumn::YOp);
    } else {
        const bool antenna = firstEntityText.startsWith(QLatin1String("Antenna"));
        const QString x = antenna ? QStringLiteral("deg") : QStringLiteral("Fd");
        const QString y = antenna || firstEntityText.endsWith(QLatin1String("Selectivity")) ? QStringLiteral("dB")
                                                                                            : QStringLiteral("-dB");
        cells[StdCurveColumn::XVariable] = x;
        cells[StdCurveColumn::XLow] = QStringLiteral("0");
        cells[StdCurveColumn::XLowOp] = QStringLiteral("<=");
        cells[StdCurveColumn::YVariable] = y;
        // The direction follows the sign of the variable: dB is tested with ">=", -dB with "<=".
        cells[StdCurveColumn::YOp] = y == u"dB" ? QStringLiteral(">=") : QStringLiteral("<=");
    }
    cells[StdCurveColumn::Severity] = QStringLiteral("FAILURE");
    return cells;
}

// 0.5 becomes ".5" and -0.25 becomes "-.25"; 0 and 10.5 keep their zeros because they do not start
// with "0." or "-0.".
QString StdCurveNumberText(double value)
{
    QString s = NumberToText(value);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}
