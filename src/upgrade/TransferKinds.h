#pragma once
// The kinds of record the wizard moves, in the order it moves them, with the caption shown while
// one runs and the query file that selects its records in the old installation; and the
// comparison of version texts (major.minor.build.revision).
#include <QString>
#include <QStringList>

namespace TransferKinds {

enum Kind { Certifications, Transmitters, Receivers, Antennas, Locations, ComplianceChecks, KindCount };

// "Transmitters", ...: the kind's name in messages.
QString Name(Kind kind);
// "Transmitters transfering...".
QString Caption(Kind kind);
// The query file's name (without folder). withCertifications: the run moves certifications too,
// which bring the equipment and locations they use, so those kinds take the standalone files.
QString QueryFileName(Kind kind, bool unapprovedOnly, bool withCertifications, const QString& oldVersion);
// Every name the run can ask for (22).
QStringList AllQueryFileNames();

// -1 when first is older than second, 0 when they count as equal, 1 when first is newer. Only
// first's parts are compared; a part that is no whole number from -32768 to 32767, or a part
// second lacks, gives -1.
int CompareVersionStrings(const QString& first, const QString& second);

}  // namespace TransferKinds
