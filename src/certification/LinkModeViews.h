#pragma once
// The rows of the link editor's two read-only views of stored modes: View Link (the modes of one
// link) and the links summary (every mode of a certification). Each cell carries its text, the
// classification level whose colour it takes (0 for none) and whether it shows bold; the last
// cell of a row is the allocation status the current table of allocation gives today.
#include "dictionary/DictionarySeams.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class clsDD_Dsp;
class LinkModeTexts;

namespace LinkModeViews {

struct Cell
{
    QString text;
    int level = 0;      // classification level 1 to 4 for the cell's colour; 0 for none
    bool bold = false;
    Variant data{};
};
using Row = std::vector<Cell>;

// View Link: 13 columns, the hidden necessary bandwidth at 4, "Em. Des." at 5, the stored in-band
// state at 10 and today's at 12.
QStringList ViewLinkHeaders(LinkModeTexts& texts);
std::vector<Row> ViewLinkRows(const ConnectionPtr& connection, clsDD_Dsp& dd, LinkModeTexts& texts, qint64 linkId,
                              const QString& toaSqlKey);

// Links summary: 17 columns, the hidden necessary bandwidth at 6, "Em. Des." at 7, the stored
// in-band state at 14 and today's at 16. progress(row, total) is told before each row is filled
// and answers True to stop: that row is still filled, and the rows not reached are returned
// empty (*canceled then True).
QStringList SummaryHeaders(LinkModeTexts& texts);
std::vector<Row> SummaryRows(const ConnectionPtr& connection, clsDD_Dsp& dd, LinkModeTexts& texts, qint64 certificationId,
                             const QString& toaSqlKey, bool accepted, const std::function<bool(int, int)>& progress,
                             bool* canceled = nullptr);

// A dictionary object of the window's own, for an opener that gave none.
std::unique_ptr<clsDD_Dsp> PrivateDictionary(const ConnectionPtr& connection);

// The Location lines of a mode: each transmitting station location marked " (Tx, Rx)" when the
// receiving station has it too, else " (Tx)"; then each receiving-only one marked " (Rx)", placed
// before the first line that sorts after it (by character codes). Joined by carriage returns.
QString StationLocationLines(const QStringList& tx, const QStringList& rx);

}  // namespace LinkModeViews
