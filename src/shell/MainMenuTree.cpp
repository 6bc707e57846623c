/*
 * Holds the main menu as indented text and turns it into a flat list of entries in menu order.
 * Nesting is expressed by each entry's level and by array names: an item with sub-items carries
 * the name of the array its sub-items belong to. Parsing is done in two passes, the first naming
 * the arrays and the second keeping child names only where sub-items follow. The list is built
 * once, on first use, and shared by all callers.
 */
#include "shell/MainMenuTree.h"

#include <QStringList>

namespace {
// One item per line: two blanks of indent per level, the index, a blank and the caption; a
// trailing " {h}" marks a hidden item, " {d}" a disabled one.
const char* const kTree = R"(0 &File
  0 &New
    0 &Certification...
    1 &Transmitter...
    2 &Receiver...
    3 &Antenna
      0 &Aperture...
      1 &Linear...
      2 &Phased Array...
    4 &Query...
    5 &Policy...
    6 R&ecommendation...
    7 Antenna Type...
    8 Antenna Scan Type...
    9 Test Case...
  1 &Open
    0 &Certification
    1 &Transmitter
    2 &Receiver
    3 &Antenna
    4 &Query...
    5 Script...
    6 Test Case...
  2 -
  3 &Close {d}
  4 Close &All {h} {d}
  5 &Save {d}
  6 -
  7 &Export...
  8 &Import...
  9 -
  10 &Print... {d}
  11 -
  12 C&lone...
  13 &Delete
  14 -
  15 Compliance Check... {d}
  16 -
  17 E&xit
1 &Edit
  0 &Cut {d}
  1 C&opy {d}
  2 &Paste {d}
  3 Pre&ferences...
2 &Certification
  0 Add &Trunking
  1 Add Legacy Data
  2 Add &Station
    0 Add &New Station...
    1 Get &Existing Station (Platform)...
    2 Add &Repeater
  3 C&ompliance Check...
  4 Display on &Map
  5 -
  6 &View Links Summary...
  7 &ITU
  8 -
  9 Show Similar Ve&rsions
  10 -
  11 &Delete Certification
  12 -
  13 Stations &Palette
  14 &Link Mode
3 &Links
  0 &Add Link...
  1 -
  2 &View Links Summary...
4 &Link {h}
  0 &Edit...
  1 &View...
  2 &Delete
5 &Station {h}
  0 &Rename...
  1 &Delete
  2 -
  3 &Generic
  4 -
  5 Add &Location
    0 Add &New Location
    1 Get &Existing Location
    2 Add From &Map
  6 Add &Transmitter 
    0 Add &New Transmitter
    1 Get &Existing Transmitter
  7 Add Re&ceiver 
    0 Add &New Receiver
    1 Get &Existing Receiver
  8 Add &Antenna 
    0 Add &New Antenna
      0 Add &Aperture
      1 Add &Linear
      2 Add &Phased Array
      3 Add By Antenna &Type...
    1 Get &Existing Antenna
6 Trunking
  0 Add Assignment
  1 Add Multiple Assignments...
  2 -
  3 Delete Trunking
7 &Assignment
  0 Delete Assignment
8 Tran&smitter {h}
  0 Add Power
  1 Add Fixed Frequency
  2 Add Tuned Frequency
  3 Add Multiple Harmonics
  4 Add Harmonic
  5 Add Spurious Emission
  6 -
  7 Show Using Certifications
  8 Show Similar Versions
  9 -
  10 &Clone
  11 -
  12 Remove Transmitter
  13 Replace Transmitter
9 &Receiver {h}
  0 Add Fixed Frequency
  1 Add Tuned Frequency
  2 -
  3 Show Similar Versions
  4 Show Using Certifications
  5 -
  6 Clone
  7 -
  8 Remove Receiver
  9 Replace Receiver
10 Fre&quency
  0 Add Emission - Stage Sensitivity
  1 Add RF Selectivity
  2 -
  3 Delete Frequency
11 Fre&quency {h}
  0 Add Emission Designator
  1 -
  2 Delete Frequency
12 Emission - Stage &Sensitivity {h}
  0 Add IF Selectivity
  1 -
  2 Delete Emission - Stage Sensitivity
13 Em&ission Designator {h}
  0 Add Modulation
  1 -
  2 Delete Emission Designator
14 Mod&ulation
  0 Delete Modulation
15 Harmonic
  0 Delete Harmonic
16 Spurious Emission
  0 Delete Spurious Emission
17 &Antenna {h}
  0 Show Similar Versions
  1 Show Using Certifications
  2 -
  3 Clone
  4 -
  5 Remove Antenna
  6 Replace Antenna
18 &IF Selectivity {h}
  0 Delete IF Selectivity
19 RF &Selectivity {h}
  0 Delete RF Selectivity
20 Powe&r {h}
  0 Delete Power
21 &Query
  0 &Condition
    0 &Insert
    1 &Delete
    2 &Clear All
    3 -
    4 &And
    5 &Or
    6 -
    7 ( &Start Group
    8 ) &End Group
    9 -
    10 &Geographic Select
      0 &Insert
      1 &Edit
    11 &Frequency Select
      0 &Insert
      1 &Edit
    12 &Last Imported
  1 &Save...
  2 &Load...
  3 &Print...
  4 &View SQL
  5 &Run
  6 -
  7 &Highlighted
    0 Edit in &Tree View...
    1 Display/Edit...
    2 &Export...
    3 &Print...
    4 &Clone...
    5 &Delete...
    6 &Replace in Using Certifications....
    7 -
    8 Show Using Certifications
    9 Show Similar Versions
    10 -
    11 C&ompare...
    12 Compliance Check...
    13 Execute
  8 &Grid
    0 &Write to tab-delimited file...
    1 &Print...
    2 &Highlight All
22 &Location Information
  0 &Add New Location
  1 &Get Existing Location
  2 Add From &Map
23 &Location
  0 Display/Edit in &Map
  1 -
  2 &Clone
  3 -
  4 Show Using Certifications
  5 Show Similar Versions
  6 -
  7 &Remove
24 &Attachments
  0 &Add Attachment
25 &Attachment
  0 &Delete
  1 &View
26 &References
  0 &Add New Reference
  1 &Reference Existing Certification
27 &Reference
  0 &Delete
  1 &Show Referenced Certification
28 Test Case
  0 Select Test Certification
  1 Execute Test Case
29 Legacy Data
  0 Add Legacy &Frequency
  1 Add Legacy &Emission Designator
  2 -
  3 &Delete All Legacy Data
30 LegacyFreq
  0 &Delete Legacy Frequency
31 LegacyEmDes
  0 &Delete Legacy Emission Designator
32 &Maintenance {h}
  0 &Delete Old Records...
  1 &Compact Database
  2 &Refresh Dictionary
  3 Check &Map Consistency
  4 Sync Compliance Checks with Snippets
33 &Tools
  0 &Data Item Finder...
  1 &Frequency Allocation Table...
  2 &Models...
  3 TOA...
34 &Window {h}
35 &Help
  0 &Contents and Index...
  1 &About...
)";

// Relies on the form of the text: the first item stands at level 0, and a line may be at most one
// level deeper than the line before it. Captions are no key, since "Fre&quency" stands at both 10
// and 11; the array name together with the index tells items apart.
QList<MenuEntry> Parse()
{
    QList<MenuEntry> entries;
    QStringList arrays{QStringLiteral("mnu")};  // the array at each level
    for (QString line : QString::fromUtf8(kTree).split(QLatin1Char('\n'))) {
        // The text ends with a line break, so the split yields an empty last piece. Skipping blank
        // lines also guarantees that the indent loop below meets a character other than a blank
        // before the line ends.
        if (line.trimmed().isEmpty())
            continue;
        int indent = 0;
        while (line.at(indent) == QLatin1Char(' '))
            ++indent;
        MenuEntry e;
        // Six blanks before "0 &Aperture..." give level 3, the items below File, New and Antenna.
        e.level = indent / 2;
        line = line.mid(indent);
        const int blank = int(line.indexOf(QLatin1Char(' ')));
        // The index is taken from the text, not counted, so reordering lines does not renumber
        // items, and an inserted item needs a number of its own.
        e.index = line.left(blank).toInt();
        // Only the first blank separates, so "7 ( &Start Group" gives index 7 and the caption "(
        // &Start Group". Blanks at the end of a caption are kept.
        QString caption = line.mid(blank + 1);
        // Markers are taken off from the right until none is left, so their order does not matter:
        // "Close &All {h} {d}" loses {d}, then {h}, and ends as "Close &All", both hidden and
        // disabled. Each marker is four characters long with its blank.
        for (;;) {
            if (caption.endsWith(QLatin1String(" {h}"))) {
                e.hidden = true;
                caption.chop(4);
            } else if (caption.endsWith(QLatin1String(" {d}"))) {
                e.disabled = true;
                caption.chop(4);
            } else {
                break;
            }
        }
        e.caption = caption;
        // Cuts off the names left by deeper or earlier items, so the last name is the array of
        // this level. Going from level 3 back to level 1 keeps "mnu" and the name of the current
        // top menu's array.
        arrays.resize(e.level + 1);
        e.array = arrays[e.level];
        // The top level adds its index directly and deeper levels add an underscore first: File
        // gives "mnu0", New inside it "mnu0_0", and Antenna inside that "mnu0_0_3", which is the
        // array of Aperture, Linear and Phased Array.
        const QString child = e.level == 0 ? QStringLiteral("mnu") + QString::number(e.index)
                                           : e.array + QLatin1Char('_') + QString::number(e.index);
        // Added for each item, with or without sub-items, because whether any follow is known only
        // at the next line.
        arrays.append(child);
        entries.append(e);
    }
    // Only items with sub-items keep the name of their child array.
    for (int i = 0; i < entries.size(); ++i) {
        // Entries are in menu order, so an item has sub-items exactly when the next entry is
        // deeper. Window is followed by Help at the same level and so keeps an empty childArray;
        // the last entry has no successor to look at.
        const bool hasChildren = i + 1 < entries.size() && entries[i + 1].level > entries[i].level;
        if (hasChildren)
            entries[i].childArray = entries[i + 1].array;
    }
    return entries;
}
}  // namespace

namespace MainMenuTree {
// The returned reference stays valid until the program's static objects are destroyed, and callers
// can't alter the list through it.
const QList<MenuEntry>& Entries()
{
    static const QList<MenuEntry> entries = Parse();
    return entries;
}
}  // namespace MainMenuTree
