/*
 * Loads what the stations palette needs from the database and answers its questions from memory
 * afterwards. Load fills the buttons, images and link rules with three queries, and IconFile turns
 * each stored icon name into a full path on the way. ButtonColors and HintLines then work on the
 * loaded rules alone, without a connection. HintLines relies on the order in which Load reads the
 * rules.
 */
#include "StationsPaletteData.h"

#include "platform/core/Variant.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace StationsPalette {

namespace {

// Clears bit 6 in each of the three low bytes and leaves the top byte alone, so 0x00FFFFFF becomes
// 0x00BFBFBF. A byte without that bit keeps its value.
constexpr qint32 kSelectionMask = qint32(0xFFBFBFBF);

QString Text(db::Recordset& rs, const char* name) { return CStr(modAdoUtilities::FieldValueNullToDefault(rs.Fields(QString::fromLatin1(name)), false)); }

bool HasImage(const std::vector<PaletteImage>& images, const QString& key)
{
    for (const PaletteImage& i : images)
        if (i.key == key)
            return true;
    return false;
}

// An empty file name adds no entry, so a later lookup of the key ends at Unknown.ico. A key
// already present keeps its first picture, which matters because palette kinds and station types
// share one list of keys.
void AddImage(std::vector<PaletteImage>& images, const QString& key, const QString& fileName)
{
    if (fileName.isEmpty() || HasImage(images, key))
        return;
    images.push_back({key, IconFile(fileName)});
}

} // namespace

QString IconFolder() { return modKavloUtilities::DataPath() + QStringLiteral("/Icons"); }

QString IconFile(const QString& fileName)
{
    const QString unknown = IconFolder() + QStringLiteral("/Unknown.ico");
    // A separator or a colon could point to another folder or drive, and "." and ".." name
    // folders, so such names get the unknown icon before a path is built from them.
    const bool plain = !fileName.isEmpty() && !fileName.contains(u'/') && !fileName.contains(u'\\') &&
                       !fileName.contains(u':') && fileName != QLatin1String(".") && fileName != QLatin1String("..");
    if (!plain)
        return unknown;
    const QString path = IconFolder() + u'/' + fileName;
    return QFileInfo(path).isFile() ? path : unknown;
}

StationsPaletteData Load(db::Connection& connection, const QString& toaSqlKey)
{
    StationsPaletteData data;
    // Unlike a plain digit pattern this form also takes a negative number. The captured number is
    // turned into a literal once and reused in all three queries.
    static const QRegularExpression keyForm(QStringLiteral("^ToaID = (-?\\d+)$"));
    const QRegularExpressionMatch m = keyForm.match(toaSqlKey.trimmed());
    if (!m.hasMatch())
        return data;
    const QString toa = modAdoUtilities::SqlLiteral(Variant(m.captured(1).toLongLong()));

    RecordsetPtr rs = connection.Execute(QStringLiteral("select * from StationPalette where ToaID = ") + toa +
                                         QStringLiteral(" order by DisplayOrder"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString kind = Text(*rs, "PaletteType");
        data.buttons << kind;
        // A kind without an icon of its own still shows a picture.
        const QString file = Text(*rs, "PaletteIconFilename");
        AddImage(data.images, kind, file.isEmpty() ? QStringLiteral("Unknown.ico") : file);
    }
    rs = connection.Execute(QStringLiteral("select * from StationType where ToaID = ") + toa);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString type = Text(*rs, "StationType");
        AddImage(data.images, type, Text(*rs, "StationIconFilename"));
        // The generic picture is filed under the type with "-Grey" appended, so a type "Land" is
        // looked up as "Land-Grey".
        AddImage(data.images, type + QStringLiteral("-Grey"), Text(*rs, "GenericIconFilename"));
    }
    // StationType is joined twice because each rule has two station types and needs the palette
    // kind of both. The joins are inner ones, so a rule whose class or either type is not in the
    // same table of allocation is left out.
    rs = connection.Execute(
        QStringLiteral("select t1.*, t2.Name, t3.PaletteType as PaletteType1, t4.PaletteType as PaletteType2 from "
                       "((RSStnClass t1 inner join StationClass t2 on t1.StationClassCode = t2.StationClassCode and "
                       "t1.ToaID = t2.ToaID) inner join StationType t3 on t1.StnType1 = t3.StationType and t1.ToaID = "
                       "t3.ToaID) inner join StationType t4 on t1.StnType2 = t4.StationType and t1.ToaID = t4.ToaID "
                       "where t1.ToaID = ") +
        toa + QStringLiteral(" order by RadioService, t1.StationClassCode"));
    for (; !rs->IsEOF(); rs->MoveNext())
        data.rules.push_back({Text(*rs, "StnType1"), Text(*rs, "StnType2"), Text(*rs, "PaletteType1"),
                              Text(*rs, "PaletteType2"), Text(*rs, "RadioService"), Text(*rs, "StationClassCode"),
                              Text(*rs, "Name")});
    return data;
}

// Every button starts as incompatible, and an index outside the list returns just that. Two passes
// follow: the first marks kinds the selected one can transmit to, the second those that can
// transmit to it. The second must come last, because it merges with what the first has left.
std::vector<qint32> ButtonColors(const QStringList& buttons, const std::vector<PaletteRule>& rules, int selected,
                                 const PaletteColors& colors)
{
    std::vector<qint32> out(size_t(buttons.size()), colors.incompatible);
    if (selected < 0 || selected >= buttons.size())
        return out;
    out[size_t(selected)] = colors.buttonFace;
    const QString t = buttons[selected];
    auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // The selected text may be a station type or a palette kind, so both columns are compared.
    for (const PaletteRule& r : rules)
        if (same(r.stnType1, t) || same(r.paletteType1, t))
            for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i] == r.paletteType2)
                    out[size_t(i)] = colors.rx;
    for (const PaletteRule& r : rules)
        if (same(r.stnType2, t) || same(r.paletteType2, t))
            for (int i = 0; i < buttons.size(); ++i) {
                if (buttons[i] != r.paletteType1)
                    continue;
                qint32& c = out[size_t(i)];
                // A kind reached only in this pass becomes tx, and one already marked rx becomes
                // txRx. Buttons already tx or txRx stay, so several rules for one pair change
                // nothing more. The selected button takes part too when its kind may link to
                // itself.
                if (c == colors.incompatible || c == colors.buttonFace)
                    c = colors.tx;
                else if (c == colors.rx)
                    c = colors.txRx;
            }
    // The button face stays as it is; a link colour is darkened to mark the selection.
    if (out[size_t(selected)] != colors.buttonFace)
        out[size_t(selected)] &= kSelectionMask;
    return out;
}

QStringList HintLines(const std::vector<PaletteRule>& rules, const QString& s, const QString& h)
{
    QStringList lines;
    QString lastService, lastClass;
    bool any = false;
    for (const PaletteRule& r : rules) {
        if (r.paletteType1 != s || r.paletteType2 != h)
            continue;
        // Only neighbouring repeats are dropped, which is enough while the rules are sorted by
        // service and class. The flag keeps a first rule with empty service and class from being
        // taken for a repeat of the empty start values.
        if (any && r.radioService == lastService && r.stationClassCode == lastClass)
            continue;
        lines << r.radioService + u'/' + r.stationClassCode + QStringLiteral(" - ") + r.stationClassName;
        lastService = r.radioService;
        lastClass = r.stationClassCode;
        any = true;
    }
    if (lines.isEmpty())
        lines << QStringLiteral("Linking from ") + s + QStringLiteral(" to ") + h + QStringLiteral(" not allowed");
    return lines;
}

} // namespace StationsPalette

QString StationsPaletteData::ImageFile(const QString& key) const
{
    // An empty key is never matched, even if an image was filed under one.
    for (const PaletteImage& i : images)
        if (i.key == key && !key.isEmpty())
            return i.file;
    return StationsPalette::IconFolder() + QStringLiteral("/Unknown.ico");
}
