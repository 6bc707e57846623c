/*
 * Works out which station types can be offered for one station. ReadStationTypes loads pairs of
 * station type and palette kind for one table of allocation, and TypeOptions narrows that list in
 * memory to the types sharing the station's palette kind. An empty result means there is nothing
 * to choose, and the preselected index is then -1.
 */
#include "StationNaming.h"

#include "certification/DiagramModel.h"
#include "platform/core/Variant.h"
#include "shared/modAdoUtilities.h"

#include <QRegularExpression>

namespace StationNaming {

namespace {
bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

std::vector<StationType> ReadStationTypes(db::Connection& connection, const QString& toaSqlKey)
{
    std::vector<StationType> out;
    // The number is taken out of the key and written as a literal, so other text in the key never
    // becomes part of the query; a key of another form gives an empty list without a query.
    static const QRegularExpression form(QStringLiteral("^ToaID = (\\d+)$"));
    const QRegularExpressionMatch m = form.match(toaSqlKey.trimmed());
    if (!m.hasMatch())
        return out;
    RecordsetPtr rs = connection.Execute(QStringLiteral("select * from StationType where ToaID = ") +
                                         modAdoUtilities::SqlLiteral(Variant(m.captured(1).toLongLong())));
    for (; !rs->IsEOF(); rs->MoveNext())
        out.push_back({CStr(modAdoUtilities::FieldValueNullToDefault(rs->Fields(QStringLiteral("StationType")), false)),
                       CStr(modAdoUtilities::FieldValueNullToDefault(rs->Fields(QStringLiteral("PaletteType")), false))});
    return out;
}

std::vector<TypeOption> TypeOptions(const std::vector<StationType>& types, const QString& sid, int* preselected)
{
    if (preselected)
        *preselected = -1;
    std::vector<TypeOption> options;
    if (sid.contains(QLatin1String("METAIDS")))
        return options;
    const StationType* found = nullptr;
    for (const StationType& t : types)
        if (Same(t.type, sid)) {
            found = &t;
            break;
        }
    // A match on the station type wins over one on the palette kind, so the kinds are searched
    // only when no type fits.
    if (!found)
        for (const StationType& t : types)
            if (Same(t.paletteType, sid)) {
                found = &t;
                break;
            }
    if (!found)
        return options;
    for (const StationType& t : types) {
        if (!Same(t.paletteType, found->paletteType))
            continue;
        const int dash = t.type.indexOf(u'-');
        // Only the first dash splits: "Fixed-Sea" gives "Sea", which is then shown as "Ship". A
        // type without a dash is its own caption.
        QString caption = dash < 0 ? t.type : t.type.mid(dash + 1).trimmed();
        if (caption == QLatin1String("Air"))
            caption = QStringLiteral("Airborne");
        else if (caption == QLatin1String("Sea"))
            caption = QStringLiteral("Ship");
        options.push_back({caption, t.type});
    }
    if (options.size() < 2) {
        options.clear();
        return options;
    }
    if (preselected) {
        // When sid is a palette kind and equals no type, this loop finds nothing and the choice
        // falls to "Land", then to index 0.
        for (size_t i = 0; i < options.size() && *preselected < 0; ++i)
            if (options[i].type == sid)
                *preselected = int(i);
        for (size_t i = 0; i < options.size() && *preselected < 0; ++i)
            if (options[i].caption == QLatin1String("Land"))
                *preselected = int(i);
        if (*preselected < 0)
            *preselected = 0;
    }
    return options;
}

} // namespace StationNaming
