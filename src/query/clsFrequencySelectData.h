#pragma once
// The options of a frequency-range condition: how bands count and which frequencies are looked at.
#include <QString>

class clsFrequencySelectData
{
public:
    bool ConsiderBands = true;
    bool BandsComplete = false;
    bool ExamineTransmitters = true;
    bool ExamineReceivers = true;
    bool ExamineAntennas = true;
    bool ExamineSelectedModes = true;
    bool ExamineAcceptedModes = true;
    bool ExamineLegacyFreqs = true;

    // The eight options as "True" or "False", each followed by "|".
    QString Serialize() const;
    // Reads eight fields from the front of s and removes them; a field is True only when it reads
    // "TRUE" in any case. False (s unchanged) when the text ends early.
    bool Unserialize(QStringView& s);
};
