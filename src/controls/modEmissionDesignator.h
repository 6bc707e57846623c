#pragma once
// Emission designators: four characters of necessary bandwidth, then the type of modulation,
// the nature of the modulating signal and the type of information (e.g. 16K0F3E).
#include <QString>
#include <QStringList>
#include <QVector>

namespace modEmissionDesignator
{
inline constexpr const char* UnitLetters = "HKMGT";
inline constexpr const char* ModulationChars = "NAHRJBCFGDPKLMQVWX";
inline constexpr const char* NatureChars = "0123456789X";
inline constexpr const char* InformationChars = "NABCDEFWX";
inline constexpr const char* AmplitudeChars = "AHRJBC";
inline constexpr const char* PulseChars = "PKLMQV";
inline constexpr const char* Unmodulated = "0H00N0N";

const QStringList& ModulationTypes();     // the eight entries of the modulation-type list
QString ModulationDescription(QChar c);   // "A - Double-sideband", ...; empty when unknown
const QStringList& AmplitudeEntries();    // descriptions of AmplitudeChars, in order
const QStringList& PulseEntries();        // descriptions of PulseChars, in order
struct NatureRow { QString Code; QString Description; };
const QVector<NatureRow>& NatureRows();   // the eight offered natures of signal
const QStringList& InformationEntries();  // the nine information entries; the first letter is the code

// 1-based position after the bandwidth part of text (upper-cased): digits, at most one unit
// letter, digits, within the first four characters. *letterPos receives the letter's position or 0.
int ScanBandwidth(const QString& text, int* letterPos = nullptr);

// Bandwidth in hertz to its four-character code: 12500 -> "12K5", 0 -> "0H00".
QString BandwidthToCode(double hertz);
// The bandwidth part of a designator read back in hertz; unitIndex receives 1 (H) to 5 (T).
double CodeToBandwidth(const QString& designator, int& unitIndex);

// The entries of a disallowed list joined by "|"; an empty text gives none.
QStringList SplitDisallowed(const QString& joined);
// True when designator equals an entry, letter case aside.
bool IsDisallowed(const QString& designator, const QStringList& disallowed);

// The eight ordered checks. Returns True with ErrMsg "" for a valid designator, else False with
// the message of the first check that fails. Shows nothing.
bool ValidateEmissionDesignator(const QString& EmDes, bool TxRadar, const QStringList& disallowed, QString& ErrMsg);

inline const QString DuplicateMessage =
    QStringLiteral("The specified emission designator already exists for this frequency.");
}
