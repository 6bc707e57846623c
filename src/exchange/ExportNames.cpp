/*
 * Turns dialog input and record values into file names and keeps the favourite folder list in the
 * INI file. DefaultFileName passes the agency code and the record's texts through NamePart before
 * joining them, so the kind, the fixed pieces and the date are the parts used as they stand.
 * WithKvlExtension and TypedImportName both collapse a doubled backslash after a drive colon and
 * then rely on SplitExportPath to find the name. The functions hold no state of their own. The two
 * favourite functions depend on each other's key order, since the selected folder is stored last.
 */
#include "exchange/ExportNames.h"

#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"
#include "shared/IniFile.h"

#include <QFileInfo>

namespace ExportNames {

namespace {

// A record's text as a part of a file name: what a file name may not hold, a folder separator,
// and the "." at which the file box cuts the extension each become "_", so the name stays one
// name in the folder chosen; a long text is cut.
QString NamePart(QString text)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|.");
    text.truncate(100);
    for (QChar& c : text)
        if (c.unicode() < 32 || c.unicode() == 127 || refused.contains(c))
            c = QLatin1Char('_');
    // Each refused character is replaced one for one, so the result stays within 100 characters:
    // "St. Louis/MO" becomes "St_ Louis_MO".
    return text;
}

}  // namespace

// Gaps in the numbering do no harm, because a key that fails the tests is skipped and the search
// goes on up to key 9. Duplicates are found by comparing the stored text, and the first spelling
// met is kept.
QStringList ReadFavoriteFolders(const IniFile& ini)
{
    QStringList folders;
    for (int n = 1; n <= 9; ++n) {
        const QString folder = ini.ReadString(QStringLiteral("FavoriteFolder") + QString::number(n), QString());
        if (folder.isEmpty() || !QFileInfo(folder).isDir() || folders.contains(folder, Qt::CaseInsensitive))
            continue;
        folders << folder;
    }
    return folders;
}

void WriteFavoriteFolders(IniFile& ini, QStringList folders, int selected)
{
    // The selected folder must be copied out before it is removed from the list. An index out of
    // range, such as -1, selects nothing, and all folders then keep their order.
    QString chosen = selected >= 0 && selected < folders.size() ? folders.at(selected) : QString();
    if (selected >= 0 && selected < folders.size())
        folders.removeAt(selected);
    // At most 9 are kept: the oldest go first.
    const int room = chosen.isEmpty() ? 9 : 8;
    // Room for 8 leaves a key for the selected folder. With ten folders and the first selected,
    // nine remain, the oldest of them is dropped, eight fill keys 1 to 8 and the selected one gets
    // key 9.
    while (folders.size() > room)
        folders.removeFirst();
    int n = 1;
    for (const QString& f : std::as_const(folders))
        ini.WriteString(QStringLiteral("FavoriteFolder") + QString::number(n++), f);
    // The loop leaves n one past the last key written, so A, B, C with B selected are stored as A,
    // C, B.
    if (!chosen.isEmpty())
        ini.WriteString(QStringLiteral("FavoriteFolder") + QString::number(n), chosen);
}

QString DefaultFileName(const QString& kind, const QString& agencyCode, long recordCount, const RecordsetPtr& record,
                        const QDate& today)
{
    const QString d = today.toString(QStringLiteral("MMddyyyy"));
    const QString d2 = QStringLiteral("%1%2%3").arg(today.month()).arg(today.day()).arg(today.year());
    // A count of 1 isn't enough: without a current row the plural form is used, as it is for a
    // count of 0. The calls of the text lambda below all depend on this flag being true.
    const bool one = recordCount == 1 && record && !ddrs::AtEnd(record);
    const auto text = [&record](const char* field) { return ddrs::TextIfAny(record, QLatin1String(field)); };
    const QString agency = NamePart(agencyCode);
    const bool approved = one && text("Approved") == QLatin1String("Approved");
    if (kind == QLatin1String("Transmitter") || kind == QLatin1String("Receiver") || kind == QLatin1String("Antenna")) {
        if (!one)
            return kind + QStringLiteral("s_") + agency + QLatin1Char('_') + d + QStringLiteral(".kvl");
        const char* field = kind == QLatin1String("Transmitter") ? "TxNomenclature"
                            : kind == QLatin1String("Receiver")  ? "RxNomenclature"
                                                                 : "AntNomenclature";
        const QString nomenclature = NamePart(text(field));
        return kind + QLatin1Char('_') + agency + QLatin1Char('_') + nomenclature + QLatin1Char('_') + d +
               QStringLiteral(".kvl");
    }
    if (kind == QLatin1String("Recommendation") || kind == QLatin1String("ComplianceCheck")) {
        if (!one)
            return kind + QStringLiteral("s_") + agency + QLatin1Char('_') + d + QStringLiteral(".kvl");
        return kind + QLatin1Char('_') + agency + (approved ? QStringLiteral("_Approved_") : QStringLiteral("_")) + d +
               QStringLiteral(".kvl");
    }
    if (kind == QLatin1String("Location")) {
        const QString state = one ? NamePart(text("StateCountry")) : QString();
        if (!one) {
            // Several locations still carry a state in their name, that of the row the recordset
            // stands on, so the caller's position matters here too.
            const QString firstState = NamePart(ddrs::TextIfAny(record, QStringLiteral("StateCountry")));
            return QStringLiteral("Locations_") + firstState + QLatin1Char('_') + agency + QLatin1Char('_') + d +
                   QStringLiteral(".kvl");
        }
        const QString city = NamePart(text("City"));
        // The unapproved name with a city takes the date without leading zeros: 7 March 2024 gives
        // "372024" there and "03072024" in the other names.
        if (!city.isEmpty())
            return approved ? QStringLiteral("Location_") + city + QLatin1Char('_') + state + QLatin1Char('_') + agency +
                                  QStringLiteral("_Approved_") + d + QStringLiteral(".kvl")
                            : QStringLiteral("Location_") + city + QLatin1Char('_') + state + QLatin1Char('_') + agency +
                                  QLatin1Char('_') + d2 + QStringLiteral(".kvl");
        return approved ? QStringLiteral("Location_") + state + QLatin1Char('_') + agency + QStringLiteral("_Approved__") +
                              d + QStringLiteral(".kvl")
                        : QStringLiteral("Location_") + state + QLatin1Char('_') + agency + QLatin1Char('_') + d +
                              QStringLiteral(".kvl");
    }
    if (kind.isEmpty())
        return QString();
    return kind + (one ? QStringLiteral("_") : QStringLiteral("s_")) + agency + QLatin1Char('_') + d +
           QStringLiteral(".kvl");
}

void SplitExportPath(const QString& path, QString& folder, QString& bare, QString& extension)
{
    // Without a separator cut is -1, which makes the folder empty and the name the whole path.
    // Otherwise the folder keeps its trailing separator, so callers can join folder and bare name
    // directly.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    folder = path.left(cut + 1);
    const QString name = path.mid(cut + 1);
    // The first dot splits the name, not the last: "C:\out\a.b.xml" gives folder "C:\out\", bare
    // name "a" and extension "b.xml".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    bare = dot < 0 ? name : name.left(dot);
    extension = dot < 0 ? QString() : name.mid(dot + 1);
}

QString WithKvlExtension(const QString& path)
{
    QString p = path;
    p.replace(QLatin1String(":\\\\"), QLatin1String(":\\"));
    QString folder, bare, extension;
    SplitExportPath(p, folder, bare, extension);
    return folder + bare + QStringLiteral(".kvl");
}

QString TypedImportName(const QString& path)
{
    QString p = path;
    p.replace(QLatin1String(":\\\\"), QLatin1String(":\\"));
    QString folder, bare, extension;
    SplitExportPath(p, folder, bare, extension);
    // Taken from the path itself instead of the bare name, because the tests below need to see the
    // dots.
    const QString name = p.mid(folder.size());
    if (name.isEmpty())
        return p;
    if (!name.contains(QLatin1Char('.')))
        return p + QStringLiteral(".kvl");
    // A trailing dot is completed without adding a second one: "plan." and "plan" both become
    // "plan.kvl", while "plan.xml" is returned as typed.
    return name.endsWith(QLatin1Char('.')) ? p + QStringLiteral("kvl") : p;
}

}  // namespace ExportNames
