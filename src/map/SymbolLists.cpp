/*
 * Builds the choice lists of a symbol dialog from fixed tables and turns its number and font texts
 * into values and labels. PenStyles filters one table by geometry kind, while FillStyles and
 * Alignments return theirs whole. SizeFromText rests on LeadingNumber, so both read a text by the
 * same rule.
 */
#include "map/SymbolLists.h"

#include <QRegularExpression>
#include <cmath>

namespace SymbolLists {

QList<Entry> PenStyles(int kind)
{
    const bool point = kind == 1 || kind == 8;
    struct Row {
        const char* caption;
        int value;
        bool forPoint;
        bool forOther;
    };
    // A row's place in the finished list is not its value: for kind 1 CrossMarker is the third
    // entry but carries 8, so a choice has to be stored by value and not by index. Rows with both
    // flags set appear in either list.
    static const Row rows[] = {
        {"Solid", 0, true, true},
        {"Dash", 1, false, true},
        {"Dot", 2, false, true},
        {"Dash dot", 3, false, true},
        {"Dash dot dot", 4, false, true},
        {"NullPen", 5, true, true},
        {"CrossMarker", 8, true, false},
        {"TriangleMarker", 9, true, false},
        {"SquareMarker", 10, true, false},
        {"CircleMarker", 11, true, false},
        {"FlagMarker", 12, true, false},
        {"PinHeadMarker", 13, true, false},
        {"RailRoadLine", 20, false, true},
        {"BeededLine", 21, false, true},
        {"DottedLine", 22, false, true},
        {"ArrowLine", 23, false, true},
        {"TriangleLine", 24, false, true},
        {"SawtoothLine", 25, false, true},
        {"SquarewaveLine", 26, false, true},
        {"CheckeredLine", 27, false, true},
        {"CircleWithSmallCenter", 50, true, false},
        {"CircleWithLargeCenter", 51, true, false},
        {"SquareWithSmallCenter", 52, true, false},
        {"SquareWithLargeCenter", 53, true, false},
        {"CustomMarker", 99, true, true},
    };
    QList<Entry> out;
    for (const Row& r : rows)
        if (point ? r.forPoint : r.forOther)
            out.append({QString::fromLatin1(r.caption), r.value});
    return out;
}

QList<Entry> FillStyles()
{
    return {{"SolidFill", 0},      {"HollowFill", 1},   {"HorizontalFill", 2}, {"VerticalFill", 3},
            {"FDiagonalFill", 4},  {"BDiagonalFill", 5}, {"CrossFill", 6},     {"DiagonalCrossFill", 7},
            {"LightGrayFill", 8},  {"GrayFill", 9},      {"DarkGrayFill", 10}, {"CustomFill", 99}};
}

QList<Entry> Alignments()
{
    // Apart from BestFit, a value is a column number (1, 2, 4 for left, center, right) plus a row
    // number (8, 16, 32 from top to bottom): Bottom Center is 32 + 2 = 34.
    return {{"Top Left", 9}, {"Top Center", 10},   {"Top Right", 12},     {"Left", 17},          {"Center", 18},
            {"Right", 20},   {"Bottom Left", 33}, {"Bottom Center", 34}, {"Bottom Right", 36}, {"BestFit", 64}};
}

double LeadingNumber(const QString& text)
{
    // The exponent counts only when digits follow its e, so "2em" gives 2 and "1e3" gives 1000. A
    // comma ends the number: "2,5" gives 2.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    // A number too large for a double, such as "1e999", ends as 0 like a text without a number.
    return ok && std::isfinite(v) ? v : 0;
}

double SizeFromText(const QString& text)
{
    const double v = LeadingNumber(text);
    return v > 0 ? v : 1;
}

QString FontDescription(const QString& name, double size, bool bold, bool italic, bool strikethrough, bool underline)
{
    // Rounding to four decimals hides float noise: 9.7500004 reads "9.75".
    QString out = name + QStringLiteral(", ") + QString::number(std::round(size * 10000) / 10000, 'g', 12);
    if (bold)
        out += QStringLiteral(", bold");
    if (italic)
        out += QStringLiteral(", italic");
    if (strikethrough)
        out += QStringLiteral(", strikethru");
    if (underline)
        out += QStringLiteral(", underline");
    return out;
}

QString Caption(int layerType, int kind)
{
    // The layer type is tested first, so an image layer gets its caption whatever its kind.
    if (layerType == 1)
        return QStringLiteral("Layer Properties - Image");
    switch (kind) {
    case 0: return QStringLiteral("Symbol Properties - Label");
    case 1:
    case 8: return QStringLiteral("Symbol Properties - Point");
    case 2: return QStringLiteral("Symbol Properties - Line");
    case 4:
    case 16: return QStringLiteral("Symbol Properties - Polygon");
    default: return QStringLiteral("Symbol Properties");
    }
}

}  // namespace SymbolLists
