#pragma once
// The "Show curve" preview of the standard-curve dialog without its window: the curve of a
// standard's segments for values the user types for its symbols. Each segment gives one point
// (a single frequency) or two (a range, just inside its limits), with the limit evaluated there.
#include <QString>
#include <QStringList>
#include <vector>

#include "curves/OffsetLevelCurve.h"

class clsDD_Dsp;
class clsMathParser;
class StdCurveFormulas;

// One row of the variables grid: a symbol (or a function call with its arguments evaluated)
// and its value as typed.
struct PreviewVariable {
    QString name;
    QString value;
    bool operator==(const PreviewVariable&) const = default;
};

// What the dictionary says about the entity's curves.
struct PreviewCurveInfo {
    QString configName;
    QString peakMethod;
    QString dareCurveType;
    bool interpolateOnLog10XScale = false;
};

class StdCurvePreview {
public:
    enum class Outcome { Empty, Drawn };
    struct Result {
        Outcome outcome = Outcome::Empty;
        clsSpectralCurve curve;
    };

    // The curve configuration of an entity (stored value of the entity pick list).
    static PreviewCurveInfo CurveInfo(clsDD_Dsp& dd, const QString& entity);

    // Builds the curve. Symbols without a row get one (with an empty value) and the result is
    // Empty until every needed value is typed; a formula that does not compile also gives
    // Empty. An evaluation failure or a value that is no number throws VbError with the reason.
    static Result Build(const std::vector<QStringList>& segments, const QString& entity, const PreviewCurveInfo& info,
                        std::vector<PreviewVariable>& variables, StdCurveFormulas& formulas);

    // Gives the parser's variables their values from the rows; True when all needed ones had one.
    static bool AssignPreviewVariables(clsMathParser& parser, std::vector<PreviewVariable>& variables,
                                       StdCurveFormulas& formulas);
    static double EvaluateOrRaise(clsMathParser& parser);
};
