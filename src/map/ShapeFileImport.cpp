// Importing an outside shapefile into a new layer of the map folder, with labels from two of its
// fields and, for a location layer, one Location row per feature.
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"

namespace modRuroDozUtilities {

namespace {

// Presents one feature of the source layer to the filter evaluator as a record. It holds a
// reference to the layer, so it must not outlive it; the import builds a temporary one for each
// feature.
class ImportFeatureRecord : public FilterRecord
{
public:
    ImportFeatureRecord(const mapkit::ShapeLayer& layer, int index) : m_layer(layer), m_index(index) {}
    QString FieldText(const QString& field) const override
    {
        // "Gid" is let through although it need not be a column, matching the field list that
        // ImportShapeFile gives to FilterIsValid. An unknown name throws, so it cannot pass as an
        // empty value.
        if (m_layer.ColumnIndex(field) < 0 && field.compare(QLatin1String("Gid"), Qt::CaseInsensitive) != 0)
            throw VbError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
        return NzStr(m_layer.Value(m_index, field));
    }

private:
    const mapkit::ShapeLayer& m_layer;
    int m_index;
};

void ImportSet(const RecordsetPtr& row, const char* field, const QVariant& value)
{
    ddrs::FieldOf(row, QLatin1String(field)).SetValue(value);
}

}  // namespace

// Works in a fixed order: open and check the source, open the target layer, copy the accepted
// features with their optional Location rows, save the layer, commit the rows. Errors on the way
// are thrown to the single handler at the end, which rolls back, reports and returns false.
bool ImportShapeFile(const QString& sourcePath, const QString& layerName, bool createLocations,
                     const QString& stateCountryField, const QString& cityField, const QString& filter,
                     const ConnectionPtr& connection, clsDD_Dsp& dd, int* imported)
{
    if (imported)
        *imported = 0;
    // Tells the handler whether there is a transaction to roll back. It is cleared only after
    // CommitTrans has returned, so a commit that throws is still followed by a rollback.
    bool inTransaction = false;
    try {
        mapkit::ShapeLayer source;
        QString error;
        if (!source.Open(sourcePath, error))
            throw VbError(5, error);
        const QString letter = AltaGeometryTypeToLocationType(source.GeometryType());
        QStringList fields{QStringLiteral("Gid")};
        for (const mapkit::ColumnDef& c : source.Columns())
            fields << c.name;
        // The filter and the field names are checked once, before anything is written.
        QString problem;
        if (!FilterIsValid(filter, fields, problem))
            throw VbError(5, problem);
        // An empty name means that the field is not used and passes; a name that is given must
        // exist in the source.
        for (const QString& f : {stateCountryField, cityField})
            if (!f.isEmpty() && source.ColumnIndex(f) < 0)
                throw VbError(5, QStringLiteral("The shape file has no field ") + f + QStringLiteral("."));
        MapLayerSession session;
        mapkit::ShapeLayer* target = session.Open(layerName, error);
        if (!target)
            throw VbError(5, error);
        RecordsetPtr rows;
        if (createLocations) {
            connection->BeginTrans();
            inTransaction = true;
            // The condition is never true, so no existing locations are fetched. The recordset
            // serves only to add rows.
            rows = ddrs::Open(connection, QStringLiteral("select * from Location where 'x' = 'y'"), 1, 3);
        }
        const int idColumn = target->ColumnIndex(QStringLiteral("LocationID"));
        const int labelColumn = target->ColumnIndex(QStringLiteral("Label"));
        int count = 0;
        for (int i = 0; i < source.FeatureCount(); ++i) {
            if (!EvaluateFilter(filter, ImportFeatureRecord(source, i)))
                continue;
            const QString state = stateCountryField.isEmpty() ? QString() : Trim(NzStr(source.Value(i, stateCountryField)));
            const QString city = cityField.isEmpty() ? QString() : Trim(NzStr(source.Value(i, cityField)));
            // The city wins over the state: "Bergen" and "Norway" give "Bergen", a blank city
            // gives "Norway". With both blank the feature is skipped, gets no location and is not
            // counted.
            const QString label = city.isEmpty() ? state : city;
            if (label.isEmpty())
                continue;
            const mapkit::GeometryPtr g = source.FeatureAt(i).geometry;
            mapkit::Feature f;
            // The target gets a copy of its own, independent of the source layer. A feature
            // without geometry gets a new one, so the Centroid call below has an object to work
            // on.
            f.geometry = g ? g->Clone() : mapkit::Geometry::New();
            // Values are sized by the target's columns and start as null. Only Label and
            // LocationID are filled, and only where the target has them; the source's other
            // attributes are not carried over.
            f.values.fill(QVariant::fromValue(nullptr), target->Columns().size());
            if (labelColumn >= 0)
                f.values[labelColumn] = label.left(64);
            qint32 id = 0;
            if (createLocations) {
                // Taken only for features that passed the filter and have a label. The same number
                // goes into the feature's LocationID and into the row, which is what ties the two
                // together.
                id = dd.GetNextKey(QStringLiteral("Location"));
                if (idColumn >= 0)
                    f.values[idColumn] = QString::number(id);
                rows->AddNew();
                ImportSet(rows, "LocationID", id);
                // The spelling MapSettingsFile::Load also gives a layer's name, so the row and the
                // map name the layer alike.
                ImportSet(rows, "LayerName", MapLayerFiles::LayerSpelling(layerName));
                ImportSet(rows, "Approved", QStringLiteral("Unapproved"));
                ImportSet(rows, "Timestamp", Utilities::GmtNow());
                ImportSet(rows, "LocationType", letter.isEmpty() ? Null() : QVariant(letter));
                if (!state.isEmpty())
                    ImportSet(rows, "StateCountry", CleanImportedText(state.left(64)));
                // Cut shorter than the label: a city of 40 characters stays whole in Label but
                // keeps 30 in City.
                if (!city.isEmpty())
                    ImportSet(rows, "City", CleanImportedText(city.left(30)));
                // Only this type gets coordinates in its row: y of the centroid is the latitude, x
                // the longitude.
                if (letter == QLatin1String("C")) {
                    const mapkit::GeometryPtr c = f.geometry->Centroid(false);
                    ImportSet(rows, "Latitude", c->y());
                    ImportSet(rows, "Longitude", c->x());
                }
                rows->Update();
            }
            // Without location rows the id is still 0 here.
            session.Append(layerName, f, id);
            ++count;
        }
        // The features first, then the rows: a failure in between leaves features that the map
        // check reports, never a row without its feature.
        if (!session.Save(error))
            throw VbError(75, error);
        if (inTransaction) {
            ddrs::Close(rows);
            connection->CommitTrans();
            inTransaction = false;
        }
        // Set only once everything is saved and committed; on failure the caller keeps the 0 from
        // the start.
        if (imported)
            *imported = count;
        return true;
    } catch (const std::exception& e) {
        // The rollback comes before the report, so the transaction is not held open while the
        // error is being reported.
        if (inTransaction)
            connection->RollbackTrans();
        const auto* vb = dynamic_cast<const VbError*>(&e);
        ReportError(QStringLiteral("ImportShapeFile"),
                    QStringLiteral("Error importing shape file ") + sourcePath + QStringLiteral("."),
                    vb ? vb->Description() : QString::fromStdString(e.what()));
        return false;
    }
}

}  // namespace modRuroDozUtilities
