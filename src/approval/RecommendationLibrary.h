#pragma once
// The library of standard recommendations as the approval window offers it: the requested bands of
// the certification's modes in a temporary table private to the connection, the condition that
// lists the library rows whose band meets one of them, and the look-ups of a row by its text and
// of a chosen row's text.
#include "dictionary/DictionarySeams.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The requested bands (low, high in hertz; high 0 or below low means the single low frequency).
// Creates tmpCertifyBands afresh and returns the library filter; with no band there is none ("").
QString PrepareRecommendationBands(const ConnectionPtr& connection, const std::vector<std::pair<double, double>>& bands);
void DropRecommendationBands(const ConnectionPtr& connection);

// "RecommendationID = n" of the library row whose text is the given one, or "".
QString RecommendationSqlKeyOf(const ConnectionPtr& connection, const QString& text);
// The text of the library row with that key (checked as a key of Recommendation), "" for a Null
// text; none when no row has that key (deleted by another user or program, say).
std::optional<QString> RecommendationTextOf(const ConnectionPtr& connection, const QString& sqlKey);
