#pragma once
// The choices of the symbol properties dialog: the pen styles offered for a geometry kind, the fill
// styles and alignments (each a caption with the kit value it stores), and how its number boxes
// and font label read.
#include <QList>
#include <QPair>
#include <QString>

namespace SymbolLists {

using Entry = QPair<QString, int>;

// Points (kinds 1 and 8) get the markers, every other kind the line patterns; "CustomMarker" last.
QList<Entry> PenStyles(int kind);
QList<Entry> FillStyles();
QList<Entry> Alignments();

// The number at the start of a text ("2.5 mm" gives 2.5), 0 when there is none.
double LeadingNumber(const QString& text);
// A size box's value: its leading number when above 0, else 1.
double SizeFromText(const QString& text);
// "Name, size" and ", bold", ", italic", ", strikethru", ", underline" for each one set.
QString FontDescription(const QString& name, double size, bool bold, bool italic, bool strikethrough,
                        bool underline);
// The caption of the dialog for a layer type and geometry kind.
QString Caption(int layerType, int kind);

}  // namespace SymbolLists
