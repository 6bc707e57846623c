/*
 * Stands between the dictionary and the units converter and translates between their data forms. A
 * display request from the dictionary comes in with recordsets, which are turned into plain lists
 * and maps before the converter formats them. The converter's own questions go the other way, to
 * the dictionary's recordsets, and are answered with copied values. Location geometry comes from a
 * reader function that all links share.
 */
#include "shell/DictionaryUnitsLink.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"

DictionaryUnitsLink::DictionaryUnitsLink(clsDD_Dsp& dictionary, frmUnitsConverter& converter)
    : m_dictionary(dictionary), m_converter(converter)
{
    m_converter.SetDD_Dsp(this);
    m_dictionary.SetUnitsFormatter(this);
}

// Both objects are called here, so the dictionary and the converter must still exist when the link
// is destroyed.
DictionaryUnitsLink::~DictionaryUnitsLink()
{
    m_dictionary.SetUnitsFormatter(nullptr);
    m_converter.SetDD_Dsp(nullptr);
}

std::optional<UnitsConfiguration> DictionaryUnitsLink::GetStdUnitsInfo(const QString& label)
{
    RecordsetPtr row = m_dictionary.GetStdUnitsInfo(label);
    // No row means no such configuration, which the empty optional tells apart from one with blank
    // fields. The recordset is closed on this path too.
    if (ddrs::AtEnd(row)) {
        ddrs::Close(row);
        return std::nullopt;
    }
    UnitsConfiguration config;
    config.Label = ddrs::Text(row, QStringLiteral("Label"));
    config.Kind = ddrs::Text(row, QStringLiteral("Kind"));
    config.StoredUnits = ddrs::Text(row, QStringLiteral("StoredUnits"));
    config.DisplayUnits = ddrs::Text(row, QStringLiteral("DisplayUnits"));
    const Variant digits = ddrs::Value(row, QStringLiteral("SignificantDigits"));
    // An empty or null digit count becomes 0 instead of going through the number conversion.
    config.SignificantDigits = (IsEmpty(digits) || IsNull(digits)) ? 0 : CLng(digits);
    ddrs::Close(row);
    return config;
}

QList<UnitsItemInfo> DictionaryUnitsLink::ItemsOf(const RecordsetPtr& items)
{
    QList<UnitsItemInfo> list;
    if (!items || ddrs::NoRows(items))
        return list;
    // Walking a clone leaves the caller's current row where it was. Only the clone is closed
    // below; the original stays the caller's to close.
    RecordsetPtr walk = ddrs::CloneOf(items);
    for (ddrs::MoveFirst(walk); !ddrs::AtEnd(walk); ddrs::MoveNext(walk)) {
        UnitsItemInfo item;
        item.FieldName = ddrs::Text(walk, QStringLiteral("FieldName"));
        item.FieldName2 = ddrs::Text(walk, QStringLiteral("FieldName2"));
        item.StdUnitsRef = ddrs::Text(walk, QStringLiteral("StdUnitsRef"));
        item.AllowBlank = ddrs::Flag(walk, QStringLiteral("AllowBlank"));
        item.AllowZero = ddrs::Flag(walk, QStringLiteral("AllowZero"));
        // The column may be absent, so it is looked for before it is read. A blank default leaves
        // DefaultValue as it was constructed.
        if (ddrs::HasField(walk, QStringLiteral("DefaultValue"))) {
            const QString text = ddrs::Text(walk, QStringLiteral("DefaultValue"));
            if (!text.isEmpty())
                item.DefaultValue = text;
        }
        list.append(item);
    }
    ddrs::Close(walk);
    return list;
}

// A null recordset or one at its end gives an empty map. Should two fields share a name, the later
// one wins.
QVariantMap DictionaryUnitsLink::RowOf(const RecordsetPtr& record)
{
    QVariantMap row;
    if (!record || ddrs::AtEnd(record))
        return row;
    const int count = ddrs::FieldCount(record);
    for (int i = 0; i < count; ++i) {
        db::Field& field = ddrs::FieldAt(record, i);
        row.insert(ddrs::NameOf(field), ddrs::ValueOf(field));
    }
    return row;
}

QList<UnitsItemInfo> DictionaryUnitsLink::GetItemInfoList(const QString& entity)
{
    RecordsetPtr items = m_dictionary.GetItemInfoList(entity);
    // The list holds its own copies, so the recordset opened here can be closed before returning.
    QList<UnitsItemInfo> list = ItemsOf(items);
    ddrs::Close(items);
    return list;
}

namespace {
// Kept outside the class instances, so a reader may be installed before a link exists, and a new
// one takes effect at the next call.
DictionaryUnitsLink::GeometryReader& UnitsLinkGeometryReader()
{
    static DictionaryUnitsLink::GeometryReader reader;
    return reader;
}
}  // namespace

void DictionaryUnitsLink::SetGeometryReader(GeometryReader reader) { UnitsLinkGeometryReader() = std::move(reader); }

LocationGeometryInfo DictionaryUnitsLink::GetLocationRecordGeometry(const QVariantMap& location)
{
    const GeometryReader& reader = UnitsLinkGeometryReader();
    return reader ? reader(location) : LocationGeometryInfo{};
}

QString DictionaryUnitsLink::FieldToDisplayString(const RecordsetPtr& items, const QString& fieldName,
                                                  const RecordsetPtr& record, QString& units)
{
    return m_converter.FieldToDisplayString(ItemsOf(items), fieldName, RowOf(record), units);
}

QString DictionaryUnitsLink::GeometryToDisplayString(const RecordsetPtr& location)
{
    return m_converter.GeometryToDisplayString(GetLocationRecordGeometry(RowOf(location)));
}

QString DictionaryUnitsLink::DataToDisplayString(const Variant& value, const QString& configName, QString& units)
{
    return m_converter.DataToDisplayString(value, configName, units);
}

QString DictionaryUnitsLink::BoundToDisplayString(const Variant& value, const QString& configName, QString& units)
{
    return m_converter.BoundToDisplayString(value, configName, units);
}
