#pragma once
// Starting a new certification: the checks on the typed system name and repeater count, the
// cleaned name, and the plain certification row written with its "CREATED BY" and "MODIFIED BY"
// entries in one transaction.
#include "dictionary/DictionarySeams.h"

#include <QString>

class clsDD_Dsp;

namespace NewCertification {

// Why the typed name cannot be used (empty when it can), with the message box icon to show.
QString NameProblem(const QString& typed, int* icon);
// Trailing blanks removed and apostrophes written as grave accents.
QString CleanName(const QString& typed);
// A repeater count: a whole number of 0 or more, blanks around it allowed.
bool ParseRepeaterCount(const QString& text, int* count);

// "Agency = 'A' and System = 'S' and Stage = 'n'" and its display form.
QString PartialSqlId(const QString& agency, const QString& system, int stage);
// True when a certification of that agency, system and stage exists.
bool Exists(db::Connection& connection, const QString& agency, const QString& system, int stage);

// Writes the new certification ("Unapproved", coordination "J/F 12", unclassified) and returns
// its SqlKey, "" after a failure (then nothing is written).
QString CreatePlain(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& agency, const QString& system,
                    int stage);

} // namespace NewCertification
