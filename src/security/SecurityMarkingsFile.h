#pragma once
// The security-markings companion file of an exported text file: named after the file's folder
// and base name (up to its first ".") with "_Security.txt", it holds the file's name, the
// program's version, the time of writing, the marking and the cover text.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace SecurityMarkingsFile {

struct PathParts {
    QString folder;      // up to and including the last separator
    QString baseName;    // the file name up to its first "."
    QString extension;   // the rest after that "." ("" without one)
};
PathParts Split(const QString& path);
QString CompanionPath(const QString& outputPath);
// The confirmation shown before the output is written.
QString ConfirmationText(const QString& outputPath, const QString& marking, const QString& cover);
// The cover text cut into lines of at most 60 characters, each broken at the window's last line
// end, else its last blank, else after 60 characters.
QStringList CoverPieces(const QString& cover);
// The whole companion file (CR LF line ends), written at `gmt` by the version "major.minor.rev".
QString CompanionText(const QString& outputPath, const QString& marking, const QString& cover, const QString& version,
                      const QDateTime& gmt);

}  // namespace SecurityMarkingsFile

namespace modKavloUtilities {
// Shows the output's marking and cover text in "Save to File - Security Markings"; on OK writes
// the companion file anew and returns True. False when the user cancelled (nothing written, error
// empty) or the companion file could not be replaced (error says why).
bool ConfirmSecurityMarkingsFile(const QString& outputPath, const QString& marking, const QString& cover,
                                 QString* error = nullptr);
}  // namespace modKavloUtilities
