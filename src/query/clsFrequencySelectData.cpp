/*
 * Writes and reads the eight options as text in one fixed order; both methods must list them
 * alike, since the text carries no names.
 */
#include "query/clsFrequencySelectData.h"

#include "query/QueryText.h"

QString clsFrequencySelectData::Serialize() const
{
    QString s;
    for (bool b : {ConsiderBands, BandsComplete, ExamineTransmitters, ExamineReceivers, ExamineAntennas,
                   ExamineSelectedModes, ExamineAcceptedModes, ExamineLegacyFreqs})
        s += QueryText::Bool(b) + u'|';
    return s;
}

bool clsFrequencySelectData::Unserialize(QStringView& s)
{
    QueryText::Reader r(s);
    // Fields land here first, so a text that ends after, say, five of them leaves the members and
    // s as they were.
    bool v[8];
    for (bool& b : v)
        if (!r.TakeBool(b))
            return false;
    ConsiderBands = v[0];
    BandsComplete = v[1];
    ExamineTransmitters = v[2];
    ExamineReceivers = v[3];
    ExamineAntennas = v[4];
    ExamineSelectedModes = v[5];
    ExamineAcceptedModes = v[6];
    ExamineLegacyFreqs = v[7];
    s = r.Rest();
    return true;
}
