#pragma once
// Joins the shared dictionary and the hidden units converter both ways: the converter reads unit
// configurations and item lists from the dictionary, and the dictionary formats field values for
// names and descriptions through the converter.
#include <functional>

#include "controls/frmUnitsConverter.h"
#include "dictionary/DictionarySeams.h"

class clsDD_Dsp;

class DictionaryUnitsLink : public UnitsConverterServices, public UnitsFormatter
{
public:
    // Gives the converter the dictionary and the dictionary the converter; the link must outlive
    // both hand-overs, and it takes them back when destroyed.
    DictionaryUnitsLink(clsDD_Dsp& dictionary, frmUnitsConverter& converter);
    ~DictionaryUnitsLink() override;
    DictionaryUnitsLink(const DictionaryUnitsLink&) = delete;
    DictionaryUnitsLink& operator=(const DictionaryUnitsLink&) = delete;

    // UnitsConverterServices
    std::optional<UnitsConfiguration> GetStdUnitsInfo(const QString& label) override;
    QList<UnitsItemInfo> GetItemInfoList(const QString& entity) override;
    LocationGeometryInfo GetLocationRecordGeometry(const QVariantMap& location) override;

    // UnitsFormatter
    QString FieldToDisplayString(const RecordsetPtr& items, const QString& fieldName, const RecordsetPtr& record,
                                 QString& units) override;
    QString DataToDisplayString(const Variant& value, const QString& configName, QString& units) override;
    QString BoundToDisplayString(const Variant& value, const QString& configName, QString& units) override;
    QString GeometryToDisplayString(const RecordsetPtr& location) override;

    // The item rows of a recordset in the converter's form (the recordset's position is kept).
    static QList<UnitsItemInfo> ItemsOf(const RecordsetPtr& items);
    // The current row of a recordset as a map of field name to value.
    static QVariantMap RowOf(const RecordsetPtr& record);
    // Reads a Location row's geometry from the map layers; the program installs it. Without it
    // every location shows as having no geometry.
    using GeometryReader = std::function<LocationGeometryInfo(const QVariantMap& location)>;
    static void SetGeometryReader(GeometryReader reader);

private:
    clsDD_Dsp& m_dictionary;
    frmUnitsConverter& m_converter;
};
