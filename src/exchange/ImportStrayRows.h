#pragma once
// Rows of an import file that the record they come in cannot hold: a row whose parent row, by a
// relation its rows are deleted along with (a link's station classes by their radio service, say),
// is not in the file; and a row that goes with its last child row (a line with its last link)
// when the file holds none. The clean-up before the copy would drop such a row without a word; the
// import refuses the file instead, naming the row and the record.
#include "dictionary/DictionarySeams.h"

#include <QString>

class clsDD_Dsp;

namespace ImportStrayRows {

// The refusal of the first such row of the file's kind and its child kinds in `import`; "" when
// every row has its parent. The rows are those the clean-up would delete: a missing, empty or 0
// link names no parent either, unless the link is one that holds 0 for "no link".
QString Refusal(clsDD_Dsp& dd, const ConnectionPtr& import, const QString& logicalRecordName);

}  // namespace ImportStrayRows
