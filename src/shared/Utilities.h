#pragma once
// General helpers without windows: texts, brackets and tokens, paths and files, numbers,
// processes, GMT time, the validity check of data-entry controls and the text form of fonts.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QObject;
namespace db {
class Connection;
}

namespace Utilities {

// ---- Texts (positions count from 1) ---------------------------------------------------------
QString TextBetween(const QString& text, const QString& startDelimiter, const QString& endDelimiter);
// Position of the character closing the one at `position` ("(" ")", "[" "]", "{" "}", any other
// character pairs with ")"), or -1.
int FindMatchingBracket(const QString& text, int position);
QString BracketedText(const QString& text, int startPosition, QChar openingChar);
// Index of the first token found outside quotes and brackets, with the parts before and after it;
// -1 (parts untouched) when none. Tokens are given in upper case and matched against the
// upper-cased text.
int SplitAtToken(const QString& text, const QStringList& tokens, QString& leftPart, QString& rightPart);
// First occurrence of the search text, compared without case, replaced.
QString ReplaceFirst(const QString& searchText, const QString& replacement, const QString& text);
// Replaces until nothing changes; when the replacement itself holds the search text every
// occurrence is replaced once, left to right.
QString ReplaceAll(const QString& searchText, const QString& replacement, const QString& text);
QString RemoveAll(const QString& text, const QString& searchText);
QString AfterFirstDot(const QString& text);
bool IsTrueText(const QString& text);
int ClassificationLetterToLevel(const QString& text);

// ---- Paths and files (either "/" or "\" separates folders) ---------------------------------
bool FileExists(const QString& path);
void SplitPath(const QString& path, QString& folder, QString& name, QString& extension);
// The path ending in a folder separator ("/" appended unless it ends in "/" or "\").
QString WithTrailingBackslash(const QString& path);
QString CleanFileName(const QString& fileName);
QString CleanPathFileName(const QString& path);

// ---- Arrays and numbers ---------------------------------------------------------------------
bool IsArrayDimensioned(const QVariant& value);
qint32 MaxLong(qint32 a, qint32 b);
qint32 MinLong(qint32 a, qint32 b);
qint16 LowWord(qint32 value);
qint16 IsNonZero(qint16 value);
bool IsChecked(qint16 value);
// One byte per character (Latin-1; characters outside it become "?").
QByteArray TextToByteArray(const QString& text);
QString ByteArrayToText(const QByteArray& bytes);

// ---- Processes and system -------------------------------------------------------------------
// How a started program ended: whether it started, its exit code (-1 when it did not start,
// crashed or was stopped), whether it was stopped for running past its time limit, and what it
// wrote on its error output (the last 64 KiB) and, when asked for, on its standard output.
struct RunResult
{
    bool started = false;
    bool crashed = false;
    bool timedOut = false;
    int exitCode = -1;
    QString errorOutput;
    QString output;
    bool Succeeded() const { return started && !crashed && !timedOut && exitCode == 0; }
};
// Starts the program with its arguments (each one argument, no shell) and waits until it ends,
// with the event loop running; its standard output goes to ours, or with captureOutput into the
// result (the last 64 KiB). With a time limit (in milliseconds, above 0) a program still running
// when it has passed is ended.
RunResult RunAndWait(const QString& program, const QStringList& arguments, int showWindow = 1,
                     qint64 timeLimitMs = -1, bool captureOutput = false);
QString SystemErrorText(qint32 code);
// Brings older written forms of the transmitters' tuning method to the current ones in the data
// database; a failure is reported and the caller goes on. Writes only when a row needs it, all
// rows in one transaction. Without a connection it opens the data folder's own.
void UpdateTuneMethods();
void UpdateTuneMethods(const std::shared_ptr<db::Connection>& connection);

// ---- GMT time -------------------------------------------------------------------------------
// Minutes to add to a GMT time to get local time, fixed at the first request of the run.
int TimeZoneBiasMinutes();
// The same bias in whole hours (halves to even), for callers that shift by hours.
int TimeZoneBiasHours();
// The Jet SQL that shows the GMT time of the expression in local time, by the bias in minutes:
// "DateAdd('h', -5, v1.F)", or by minutes ("DateAdd('n', 330, v1.F)") in a zone of half or
// quarter hours, so the grids show the times the status log and record ids show.
QString GmtToLocalSql(const QString& expression, int biasMinutes);
QDateTime LocalToGmt(const QDateTime& local);
QDateTime GmtToLocal(const QDateTime& gmt);
// The present time in GMT, from the platform's UTC clock.
QDateTime GmtNow();

// ---- Text-control validation ----------------------------------------------------------------
// Reads the rule members (AllowBlank, AllowZero, MinLen, MaxLen, AllowedChars, BoundsCheck,
// BoundsMin, BoundsMax, Text) of the control by name. True when valid; otherwise the message.
bool ValidateTextControl(const QObject* control, QString& message);

// ---- Fonts ----------------------------------------------------------------------------------
struct FontSpec
{
    QString name;
    int charSet = 0;
    double size = 0;
    int weight = 0;
    bool bold = false;
    bool italic = false;
    bool strikeThrough = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};
QString FontToText(const FontSpec& font);
FontSpec TextToFont(const QString& text);
// Face name, ", ", size in the user's locale, then ", bold", ", italic", ", strikethru",
// ", underline" for each flag set.
QString FontDescription(const FontSpec& font);

}  // namespace Utilities
