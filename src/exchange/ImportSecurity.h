#pragma once
// The overall classification letter (AppSecurity) of the certifications an import added, worked
// out for all of them at once: what clsDD_Dsp::CalcAppSecurity gives each one (the highest class
// among the certification's own classification rows and those of the transmitters, receivers,
// antennas and locations it uses, at least unclassified), read with a few statements in all
// instead of a dozen per certification.
#include "dictionary/DictionarySeams.h"

#include <QStringList>

class clsDD_Dsp;

namespace ImportSecurity {

// certificationKeys: the SqlKeys of certifications of `connection`, the dictionary's data
// database. A key that names a certification otherwise than by its CertificationID alone is
// worked out on its own, and so are all when there are fewer than aloneBelow: the read at once
// walks the equipment of every certification of the data database, which costs more than a few
// certifications one by one. Throws as CalcAppSecurity does.
void CalcAppSecurityOfAll(clsDD_Dsp& dd, const QStringList& certificationKeys, const ConnectionPtr& connection,
                          int aloneBelow = 50);

}  // namespace ImportSecurity
