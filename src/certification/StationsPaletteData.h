#pragma once
// What the stations palette shows for one table of allocation: one button per palette kind in
// display order, the picture files of palette kinds, station types and their generic variants, and
// the link rules by which a selected kind colours the others and lists its radio services.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <vector>

struct PaletteImage {
    QString key;  // a palette kind, a station type, or a station type followed by "-Grey"
    QString file; // full path of an existing icon file inside the icon folder, or of Unknown.ico
};

struct PaletteRule {
    QString stnType1, stnType2;         // transmitting and receiving station types
    QString paletteType1, paletteType2; // their palette kinds
    QString radioService, stationClassCode, stationClassName;
};

struct StationsPaletteData {
    QStringList buttons;              // palette kinds, in display order
    std::vector<PaletteImage> images; // first image of a key wins
    std::vector<PaletteRule> rules;   // ordered by radio service, then station class

    // The icon file stored under the key, else the icon folder's Unknown.ico.
    QString ImageFile(const QString& key) const;
};

namespace StationsPalette {

// The icon folder of the data folder.
QString IconFolder();
// A file named in the table of allocation: a plain name inside the icon folder that exists, else
// Unknown.ico. Names that would leave the folder are never followed.
QString IconFile(const QString& fileName);

// Reads the palette of the table of allocation named by toaSqlKey ("ToaID = " and its number).
// Anything else (such as "NO TOA FOUND") gives an empty palette.
StationsPaletteData Load(db::Connection& connection, const QString& toaSqlKey);

// Colours of the buttons after the kind at selected was chosen: linkable kinds in the receive,
// transmit or both-ways colour, the rest in the non-linkable colour; the selected button darkened.
struct PaletteColors {
    qint32 tx, rx, txRx, incompatible, buttonFace;
};
std::vector<qint32> ButtonColors(const QStringList& buttons, const std::vector<PaletteRule>& rules, int selected,
                                 const PaletteColors& colors);
// Lines listing the radio services and station classes a link from kind s to kind h may carry.
QStringList HintLines(const std::vector<PaletteRule>& rules, const QString& s, const QString& h);

} // namespace StationsPalette
