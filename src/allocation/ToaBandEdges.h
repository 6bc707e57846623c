#pragma once
// How the bands of a table of allocation may change: the user moves a band's upper edge, and the
// band above (or below) gives up or takes the part between the old and the new edge, so the
// shared edge moves with it. An edge moved past the upper edge of the band next to it would make
// the two bands overlap (and the bands would swap places when sorted again, each taking the
// other's frequencies): that is refused, in words naming the bands, as is a band number another
// band has. The band dialog, the band check and the consistency check judge by the same rules.
#include "allocation/clsToaWorkspace.h"
#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ToaBands {

// One band of the working copy as the user left it.
struct Band {
    Variant bookmark;              // its row in the working record set
    std::optional<qint64> row;     // its identity; none for a band added since the last band check
    Variant seq;                   // its number as given (Null when none)
    std::optional<double> high;    // its upper edge as given
    std::optional<double> was;     // its upper edge at the last band check; none for a band added since
};

// The bands of the working copy, read without moving its record set.
std::vector<Band> Read(const clsToaWorkspace& toa);

// A frequency as the bands grid shows it, with its unit.
QString FrequencyText(const clsToaWorkspace& toa, double hz);

// One finding: the two bands (indexes into the bands read) and what the user is told.
struct Finding {
    size_t first = 0;
    size_t second = 0;
    QString text;
};

// Every pair of neighbouring bands whose upper edges no longer keep the order they had, each
// band in the place of its edge at the last band check (a band added since in the place of its
// own edge); and a lowest band ending at or below 0 Hz.
std::vector<Finding> Overlaps(const clsToaWorkspace& toa, const std::vector<Band>& bands);
// Every band whose number an earlier band of the list has.
std::vector<Finding> RepeatedNumbers(const clsToaWorkspace& toa, const std::vector<Band>& bands);

// The band dialog's check of the band as edited (`rowKey`: the bookmark of its row as text):
// judged against the other bands as the grid shows them. No text when it may be stored; the
// field is the item refused.
struct Refusal {
    QString text;
    QString field;
};
Refusal RefusalOfEditedBand(const clsToaWorkspace& toa, const RecordsetPtr& edited, const QString& rowKey);

// The name of a band in a sentence: "band 12", or "the new band" while it has no number.
QString BandName(const Band& band, bool sentenceStart = false);

}  // namespace ToaBands
