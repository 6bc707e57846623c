#pragma once
// The rules of the certification sections that need no page: whether lines still fit, where a
// centred title starts, how selected frequencies merge into entries, how a declassification
// code reads, and how class letters rank.
#include <QList>
#include <QString>

namespace certprint {

constexpr int LineHeight = 225;
constexpr int PageBottom = 13825;

// lineCount lines of 225 twips below y stay above the page's bottom limit.
inline bool FitsOnPage(int y, int lineCount, int bottom = PageBottom) { return lineCount * LineHeight + y < bottom; }

// The left x of a title: half of what the width leaves after the text's number of characters.
inline double CenteredTitleX(int width, const QString& text) { return (width - double(text.size())) / 2.0; }

// "U" < "C" < "S" < "T"; anything else ranks as "U".
int ClassRank(const QString& letter);
QString HigherClassLetter(const QString& a, const QString& b);

// A formatted value begins with its four-character class marker, "(U) " to "(T) ".
bool HasClassMarker(const QString& text);
// The value without a leading class marker.
QString WithoutClassMarker(const QString& text);

// One source frequency or range of the selected frequencies.
struct FrequencyRow {
    QString classLetter;
    double low = 0;
    double high = 0;  // 0 for a single frequency
    QString lowText, lowUnit, highText, highUnit;
    bool inBand = true;
};

struct FrequencyEntry {
    QString text;  // "(U) 225.000 MHz - 400.000 MHz"
    bool inBand = true;
};

// A display text split at its first blank into value and unit.
void SplitValueUnit(const QString& display, QString& value, QString& unit);

// Sorts the rows by low then high value and merges overlapping or touching rows of one class
// into entries, in ascending order of their low values. A joining row that reaches above the
// entry widens it; an entry is out of band when any of its rows is.
QList<FrequencyEntry> MergeFrequencies(QList<FrequencyRow> rows);

// What a declassification instruction code asks for, by its third (and fourth) character.
enum class DeclassKind { None, Exemptions, PermanentlyValuable, AgencyDetermination, Event };
DeclassKind DeclassKindOf(const QString& code);
// The exemption numbers of an exemptions code, one digit each from its fourth character on;
// characters that are no digit are skipped.
QList<int> ExemptionNumbers(const QString& code);
// The number of a permanently valuable code (its text from the sixth character), or -1.
int PermanentlyValuableNumber(const QString& code);

} // namespace certprint
