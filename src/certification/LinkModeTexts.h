#pragma once
// The texts the link editor's read-only views show for a stored mode: quantities in the user's
// preferred units, the power with its type word, a frequency or band, the stored in-band state,
// the EIRP, and the station-class list that the allocation status is asked with.
#include "dictionary/DictionarySeams.h"

#include <QString>
#include <QStringList>

#include <memory>

class clsDD_Dsp;

class LinkModeTexts
{
public:
    explicit LinkModeTexts(clsDD_Dsp* dd);
    ~LinkModeTexts();
    LinkModeTexts(const LinkModeTexts&) = delete;
    LinkModeTexts& operator=(const LinkModeTexts&) = delete;

    // The abbreviation of the display units of a units configuration ("Power", "Frequency",
    // "Antenna Gain"); empty when the preferences have no such row.
    QString Abbreviation(const QString& label);
    // A stored value in the configuration's display units, without the units; empty for Null.
    QString Display(const Variant& value, const QString& label);
    // A frequency, or a band's two ends joined by " - " (a high frequency of 0 is a single one).
    QString BandText(double low, double high);
    // "Unknown" without a value, else the value followed by " Mean", " Carrier" or " Peak".
    QString PowerText(const Variant& power, const QString& powerType);
    // A text in the preferred frequency units read back into hertz; 0 when it reads as nothing.
    double FrequencyFromText(const QString& text);

    // The in-band text a mode was stored with ("Yes", "PRI", "SEC" or "No").
    static QString StoredInBandText(const Variant& inBand, const Variant& primarySecondary);
    // The EIRP on the stored values (empty when it is not computed), in the preferred power units.
    QString EirpText(qint64 powerId, const Variant& power, const Variant& couplingLoss, const Variant& gain);
    // The codes as SQL text literals joined by ","; one empty literal for no code.
    static QString QuotedClassList(const QStringList& codes);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
