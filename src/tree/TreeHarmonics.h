#pragma once
// A transmitter's second, third and other harmonic as one-point harmonic curves: what the
// multiple-harmonics dialog shows and how its rows are written back.
#include <QString>
#include <array>

#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

class clsDD_Dsp;

namespace TreeHarmonics {

// The factor of each row: second, third and "other" harmonic.
inline constexpr std::array<int, 3> kFactors = {2, 3, 9};

struct Shown {
    qint64 curveId = 0;           // 0: the row has no harmonic
    QString classification = QStringLiteral("U");
    int points = 0;               // more than one: the curve is edited in the curve editor only
    Variant ratio = Null();       // the first point's level as stored
};
struct Wanted {
    bool ticked = false;
    Variant ratio = Null();       // Null: blank, nothing is written for the row
    QString classification = QStringLiteral("U");
};

std::array<Shown, 3> Load(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& txSqlKey);

// Writes the rows in one transaction: new harmonics for ticked rows without one, the level
// (and a changed class) of kept ones, deletion of unticked ones; curves of several points are
// left alone. Levels outside the configuration's bounds are refused before anything is written.
// A ticked row without a value is refused the same way. False (after a message) when nothing was
// written; *written (when given) tells whether a row was added, changed or deleted.
bool Save(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& txSqlKey, const std::array<Shown, 3>& shown,
          const std::array<Wanted, 3>& wanted, bool& classificationChanged, bool* written = nullptr);

}  // namespace TreeHarmonics
