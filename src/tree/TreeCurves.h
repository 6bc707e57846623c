#pragma once
// The record curves of equipment (fundamental emission, harmonics, spurious emission, RF and IF
// selectivity) as they are stored: one header row and one row per point, in the two tables that
// the dictionary's curve configuration names. Levels are stored as linear power ratios; the
// curve's classification is the class of the header's CurveType in Field_Supp.
#include <QString>
#include <memory>

#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;
class clsSpectralCurve;

namespace TreeCurves {

// The curve of the header row `sqlKey` with its points in key order; nullptr for an empty
// SqlKey (a curve node without a row yet). Throws on a database failure.
std::unique_ptr<clsSpectralCurve> LoadSpectralCurve(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                                    const QString& curveConfigName, const QString& sqlKey);

// Writes the curve in one transaction: the header (created under `parentSqlKey` when `sqlKey`
// is empty, its new SqlKey handed back), its classification and all its points anew. False
// when nothing was written: a curve without an entity (silently) or a point without a level
// (after a message). A database failure rolls the whole store back and is thrown. The old
// points stay in all these cases.
bool StoreSpectralCurve(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsSpectralCurve& curve,
                        QString& sqlKey, const QString& parentSqlKey, const QString& logicalRecordSqlKey);

}  // namespace TreeCurves
