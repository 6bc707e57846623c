#pragma once
// The rules of the curve editor's form, free of widgets: which points count for the curve, whether
// the curve may be stored (with the message the user sees), which items are shown and usable, and
// the description of a curve as the editor hands it out. The editor copies its items and point
// rows into a CurveForm and applies what these functions say.
#include <QList>
#include <QString>

namespace CurveEditorRules {

struct PointRow {
    double offset = 0;  // the blank marker for none
    double value = 0;
};

struct CurveForm {
    QString peakMethod;        // "Carrier", "Factor", "Harmonic", "Constant", "Absolute", ...
    bool peakValueAssumed = false;
    bool peakValueAssumedNull = false;  // the field is Null: it does not count as False
    bool allowEmptyCurve = false;
    bool msrCalcVisible = false;
    QString msrCalcText;
    bool maximumVisible = false;
    bool maximumTicked = false;
    double gain = 0;           // the gain item's value (blank marker for none)
    QString harmonicText;
    QString fxText;
    double fk = 0;             // the Fk item's value (blank marker for none)
    QList<PointRow> rows;
    int currentRow = -1;       // index into rows, -1 for none
};

bool IsValidPoint(const CurveForm& form, int row);
bool HasAValidPoint(const CurveForm& form);
// True when the curve may be stored; otherwise message says why.
bool IsValidCurve(const CurveForm& form, QString& message);

// Peak given (K), peak level present (Z), current row is the peak row (C).
struct PeakTerms {
    bool peakGiven = false;
    bool peakLevel = false;
    bool currentIsPeak = false;
};
PeakTerms ComputePeakTerms(const CurveForm& form);
// The offset a new point starts at: the configuration's default, or blank where that default
// would put a second point at offset 0 on a curve whose peak point is entered (the user types
// the offset instead).
double AddedPointOffset(const CurveForm& form, double defaultOffset);

struct ItemState {
    bool visible = false;
    bool enabled = false;
};
struct ItemStates {
    ItemState deletePoint, addPoint, harmonic, maximum, gain, factor, constant, offset, bothXY;
    bool gridVisible = true;
};
struct ItemStateInput {
    CurveForm form;
    bool readOnly = false;
    bool maximumEnabled = false;
    bool valueEnabled = false;
    bool offsetEnabled = false;
    bool useMouse = false;
};
ItemStates ComputeItemStates(const ItemStateInput& in);

// "Measured Peak @ Fc+ 10MHz (-40dB @ 0MHz, ...)" from its parts.
struct DescriptionPoint {
    QString valueText;
    QString offsetText;
};
QString CurveDescription(const QString& measurementWord, bool maximum, const QString& peakText,
                         const QList<DescriptionPoint>& points, const QString& offsetUnitsAbbr);

}  // namespace CurveEditorRules
