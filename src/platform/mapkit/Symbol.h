#pragma once
// How the map draws a layer, a selection, a label theme or an overlay: the symbol with its pen,
// fill and alignment values as the map settings store them (colours are 0x00BBGGRR values), and
// the layer and label settings that go with it.
#include <QString>
#include <optional>

namespace mapkit {

enum atPenStyle {
    atSolid = 0, atDash = 1, atDot = 2, atDashDot = 3, atDashDotDot = 4, atNullPen = 5, atReservedPen = 7,
    atCrossMarker = 8, atTriangleMarker = 9, atSquareMarker = 10, atCircleMarker = 11, atFlagMarker = 12,
    atPinHeadMarker = 13, atRailroadLine = 20, atBeededLine = 21, atDottedLine = 22, atArrowLine = 23,
    atTriangleLine = 24, atSawtoothLine = 25, atSquarewaveLine = 26, atCheckeredLine = 27,
    atCircleWithSmallCenter = 50, atCircleWithLargeCenter = 51, atSquareWithSmallCenter = 52,
    atSquareWithLargeCenter = 53, atCustomMarker = 99
};

enum atFillStyle {
    atSolidFill = 0, atHollowFill = 1, atHorizontalFill = 2, atVerticalFill = 3, atFDiagonalFill = 4,
    atBDiagonalFill = 5, atCrossFill = 6, atDiagonalCrossFill = 7, atLightGrayFill = 8, atGrayFill = 9,
    atDarkGrayFill = 10, atCustomFill = 99
};

// One horizontal flag plus one vertical flag, or best fit.
enum atAlignment {
    atAlignDefault = 0, atAlignLeft = 1, atAlignCenterHorz = 2, atAlignRight = 4, atAlignTop = 8,
    atAlignCenterVert = 16, atAlignBottom = 32, atAlignBestFit = 64
};

enum atVisibility { atVisibilityNotSet = -1, atAlwaysOn = 0, atAlwaysOff = 1, atScaleDependent = 2 };
enum atLayerType { atVectorLayer = 0, atImageLayer = 1 };
enum atGraphicsFileFormat { atBMP = 0 };

struct SymbolFont {
    QString name = QStringLiteral("Arial");
    double size = 8;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const SymbolFont&) const = default;
};

struct Symbol {
    quint32 PenColor = 0;
    int PenStyle = atSolid;
    quint32 FillColor = 0xC0C0C0;
    int FillStyle = atSolidFill;
    quint32 BackgroundColor = 0xFFFFFF;
    double Size = 1;   // pixels: the pen width of lines, the size of markers; a font's size for labels
    bool Transparent = true;   // hatched fills and label backgrounds let the map show through
    std::optional<SymbolFont> Font;
    QString BrushPath;    // custom fill picture
    QString MarkerPath;   // custom marker picture
    double MarkerAnchorPosX = 0;
    double MarkerAnchorPosY = 0;
    int Alignment = atAlignDefault;

    Symbol Clone() const { return *this; }
    bool operator==(const Symbol&) const = default;
};

// The labels of a vector layer: the text of one column beside each feature.
struct LabelTheme {
    QString SourceColumn = QStringLiteral("Label");
    int Visibility = atAlwaysOn;
    Symbol DefaultSymbol;
};

}  // namespace mapkit
