#pragma once
// Program-wide helpers: the data folder, preferences held in memory, link and record checks,
// allocation status and small data helpers.
#include <QString>
#include <QVariant>

class QObject;

namespace modKavloUtilities {

// ---- Data folder --------------------------------------------------------------------------
// The data folder (no trailing separator). While none is set, the program folder is stored and
// returned.
QString DataPath();
void SetDataPath(const QString& path);
// True when the folder holds KAVLO.mdb, DD_Dsp.mdb, Attachments, Map and Icons and can be written;
// removes the folder's Temp folder (leftovers of earlier runs) on the way.
bool IsValidDataFolder(const QString& path);
// The program folder and the program's name (its executable's name without extension).
QString ProgramFolder();
QString ProgramName();

// ---- General helpers ------------------------------------------------------------------------
// Length of the first dimension of a list value; 0 for anything that is no list.
int ArrayLength(const QVariant& value);
// Direction of the vector (dx, dy) in radians, screen coordinates (y downwards).
double VectorAngle(int dy, int dx);
// The file's lines joined into paragraphs (see the disclaimer and cover texts).
QString ReadTextFileAsParagraphs(const QString& path);
// Export date of the last imported file of compliance checks.
QString DateOfComplianceCheck();
void SetDateOfComplianceCheck(const QString& text);

}  // namespace modKavloUtilities
