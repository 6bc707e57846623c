#pragma once
// Starting a new certification: the checks on the typed system name and repeater count, the
// cleaned name, and the plain certification row written with its "CREATED BY" and "MODIFIED BY"
// entries in one transaction.
#include "dictionary/DictionarySeams.h"

#include <QString>
#include <vector>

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

// The record clone engine as a new trunking system needs it: copies the certification of the source
// SqlId, with its attachments and references, under the target SqlId. False when it failed (after
// telling the user). The record operations install it when the program starts.
class Cloner
{
public:
    virtual ~Cloner() = default;
    virtual bool Clone(const QString& sourceSqlId, const QString& targetSqlId) = 0;
};
inline Cloner*& InstalledCloner()
{
    static Cloner* installed = nullptr;
    return installed;
}

// The predefined trunking systems to start from, in stored order: SqlId and display form.
struct TrunkingTemplate {
    QString sqlId, display;
};
std::vector<TrunkingTemplate> TrunkingTemplates(clsDD_Dsp& dd, db::Connection& connection);

// A new certification copied from the template, no longer a template itself, with the requested number
// of repeaters (generic "Land" stations added or removed; stations with equipment stay) and its
// "CREATED BY" and "MODIFIED BY" entries, all in one transaction. Its SqlKey, "" after a failure
// (then nothing is written).
QString CreateFromTemplate(clsDD_Dsp& dd, const ConnectionPtr& connection, Cloner& cloner, const QString& templateSqlId,
                           const QString& agency, const QString& system, int stage, int repeaters);

} // namespace NewCertification
