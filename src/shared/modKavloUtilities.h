#pragma once
#include <optional>
#include <vector>
// Program-wide helpers: the data folder, preferences held in memory, link and record checks,
// allocation status and small data helpers.
#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>

class QObject;
class RecordCheckDictionary;

namespace modKavloUtilities {

// ---- Data folder --------------------------------------------------------------------------
// The data folder (no trailing separator). While none is set, the program folder is stored and
// returned.
QString DataPath();
void SetDataPath(const QString& path);
// True when the folder holds KAVLO.mdb, DD_Dsp.mdb, Attachments, Map and Icons and can be written;
// removes the folder's Temp folder (leftovers of earlier runs) on the way.
bool IsValidDataFolder(const QString& path);
// Why the folder fails that check, in the user's words ("the folder does not exist", "it does not
// hold the file KAVLO.mdb", ...); "" when it passes (and Temp was removed as above). With
// tidy false the folder is only looked at: Temp stays and writing is judged by the folder's
// permissions (for a program that checks another's installation before it changes anything).
QString DataFolderProblem(const QString& path, bool tidy = true);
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

// ---- Preferences in memory ------------------------------------------------------------------
// Fills the preferences from the data folder's settings file (sections Debug and GeneralScreen).
void LoadPreferences();
bool ShowQueryViewSql();
bool ShowTreeNodeData();
bool AllowEditDictionary();
bool AllowTestCases();
qint32 UnmodifiedColor();
qint32 InvalidColor();
qint32 ModifiedValidColor();
qint32 CompatibleTxColor();
qint32 CompatibleRxColor();
qint32 CompatibleTxRxColor();
qint32 IncompatibleColor();
qint32 InvalidLegacyDataColor();
// Background of classification level 1 (unclassified) to 4 (top secret); 0 for other levels.
qint32 ClassificationBackgroundColor(int level);

// ---- Classification levels, letters, names and colours -----------------------------------------
// Levels 1..4 are "U", "C", "S", "T" (the letters' positions in "UCST"). The colours are the
// preferences as loaded at the time of the call.
// Position of the text's first character in "UCST" as written; "" gives 1, anything else 0.
qint32 ClassLetterToLevel(const QString& text);
// The letter of the level; "" for any level outside 1..4.
QString ClassLevelToLetter(qint32 level);
// "UNCLASSIFIED" .. "TOP SECRET"; "" for any other level.
QString ClassificationName(int level);
// The name of the code's first letter (upper-cased), with " - SPECIAL HANDLING" when its second
// character is an "X" (either case); a code of another letter gives "" (and the suffix alone).
QString MarkingName(const QString& code);
// A grid cell's background read back as a letter: 0, white and the unclassified colour "U", then
// the confidential, secret and top secret colours in that order; any other colour "U".
QString ClassColorToLetter(qint32 color);
// The background of levels 1..4; 0 for any other value (Empty, Null, 0, 5, a text ...).
qint32 ClassLevelToColor(const QVariant& level);
// ClassLevelToColor of the position of the whole text in "UCST" as written: "" gives the
// unclassified colour, a text not found 0.
qint32 ClassLetterToColor(const QString& letter);
// The screen font in its text form (empty before the first load).
QString ScreenFontText();
// Set the colour members by name on the object and its controls; objects without them are passed
// over. With includeNested the controls' own controls are coloured as well.
void SetStateColors(QObject* object, qint32 unmodifiedColor, qint32 invalidColor, qint32 modifiedValidColor,
                    bool includeNested = true);
void SetClassificationColors(QObject* object, qint32 unclassified, qint32 confidential, qint32 secret,
                             qint32 topSecret, bool includeNested = true);
void ApplyStateColors(QObject* object, bool includeNested = true);
void ApplyClassificationColors(QObject* object, bool includeNested = true);

// ---- Links and allocation status ------------------------------------------------------------
// 0 valid; 1 no station class (or no radio service on the line); 2 no equipment combination;
// 3 a radio service of a multi-service line without selected modes. The message is always set.
int ValidateLink(const QVariant& linkID, const ConnectionPtr& connection, QString& message);
// The same for one radio service of the link.
int ValidateLinkRadioService(const QVariant& linkID, const QString& radioService, const ConnectionPtr& connection);
// The distinct station classes of the link and radio service, ascending, joined by ",".
QString GetStationClassesGivenLinkIDAndRadioService(qint32 linkID, const QString& radioService,
                                                    const ConnectionPtr& connection);
// "PRI", "SEC", "No" or their combinations joined by " and ", or "ERROR". toaSqlKey is the key of a
// table of allocation ("ToaID = n"); stationClasses the quoted codes joined by commas.
QString AllocationStatus(const QString& toaSqlKey, const QString& stationClasses, const QString& radioService,
                         double lowFreq, double highFreq, double necessaryBW, const ConnectionPtr& connection);
// The same in two steps, for callers that ask about many frequencies of one radio service and
// station-class list: the allocated rows (primary/secondary letter and band, distinct, ordered by
// band), read once, then the status of each frequency range from them. No value when the rows
// cannot be read (the status is then "ERROR").
struct AllocationRow
{
    QChar letter;
    double lowFreq = 0, highFreq = 0;
};
std::optional<std::vector<AllocationRow>> AllocationRows(const QString& toaSqlKey, const QString& stationClasses,
                                                          const QString& radioService, const ConnectionPtr& connection);
QString AllocationStatusOf(const std::vector<AllocationRow>& rows, double lowFreq, double highFreq, double necessaryBW);

// ---- Record checks before storing ------------------------------------------------------------
// Each answers True (the row may be stored) or False with the message for the user; on True the
// message is left as it was. The record is an open recordset positioned on the row.
bool ValidateRecordBeforeSave(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                              bool isNewRecord, QString& message);
bool CheckIdentifyingItems(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                           QString& message);
bool CheckExactDuplicate(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                         QString& message);
bool CheckUnnecessaryDuplicate(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                               QString& message);
bool CheckOtherVersionInSuperRecord(RecordCheckDictionary& dictionary, const QString& entity,
                                    const RecordsetPtr& record, QString& message);
// A policy's band, wherever the policy is stored: its message when the low end lies above the
// high end, else "". A missing end is no band edge to compare.
QString PolicyBandRefusal(const std::optional<double>& low, const std::optional<double>& high);
// Duplicate emission designators and powers, a policy's band upside down; the question about the
// approval dates.
bool ValidateItemRules(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                       bool isNewRecord, QString& message);
// The necessary bandwidth of an emission designator in Hz, or Null.
QVariant EmissionBandwidthHz(const QVariant& emissionDesignator);

}  // namespace modKavloUtilities
