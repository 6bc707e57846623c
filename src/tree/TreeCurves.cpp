/*
 * Moves a spectral curve between its object and two tables, a header row and its point rows, whose
 * names come from the dictionary's curve configuration. Levels are in dB in the object and raw in
 * the tables, so loading and storing convert in opposite directions. Loading starts from a
 * configuration name, while storing finds it through the curve's entity, which loading has set. A
 * store runs in one transaction and replaces all the points.
 */
#include "tree/TreeCurves.h"

#include <algorithm>
#include <stdexcept>

#include "curves/OffsetLevelCurve.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "platform/core/ClassificationLetters.h"

namespace TreeCurves {
namespace {

const QString kTitle = QStringLiteral("Spectral Curve");

// What one curve configuration says: the curve type, the interpolation scale, and the header and
// point tables. ConfigOf never returns one with an empty table name, so the callers build SQL from
// the names without testing them.
struct CurveTables {
    QString curveType;
    bool log10X = false;
    QString header;
    QString points;
};

// Throws instead of returning an empty result. In a store this happens inside the transaction and
// leads to the rollback.
CurveTables ConfigOf(clsDD_Dsp& dd, const QString& configName)
{
    CurveTables t;
    RecordsetPtr info = dd.GetCurveInfo(configName);
    if (!info || ddrs::AtEnd(info))
        throw std::runtime_error(("No curve configuration " + configName + ".").toStdString());
    t.curveType = ddrs::Text(info, QStringLiteral("DareCurveType"));
    t.log10X = ddrs::Flag(info, QStringLiteral("InterpolateOnLog10XScale"));
    t.header = ddrs::Text(info, QStringLiteral("CurveTableName"));
    t.points = ddrs::Text(info, QStringLiteral("PointTableName"));
    ddrs::Close(info);
    if (t.header.isEmpty() || t.points.isEmpty())
        throw std::runtime_error(("The curve configuration " + configName + " names no tables.").toStdString());
    return t;
}

// The curve's points, oldest key first, so that they come back in the order they were written.
RecordsetPtr PointsOf(clsDD_Dsp& dd, const ConnectionPtr& connection, const CurveTables& t, const QString& sqlKey,
                      bool readWrite)
{
    RecordsetPtr rs = dd.GetChildRecords(t.header, sqlKey, t.points, connection, readWrite);
    // The first field is taken to be the point's own key, which StoreSpectralCurve fills by
    // position. A recordset that is not open or has no fields is returned unsorted.
    if (rs && ddrs::IsOpen(rs) && ddrs::FieldCount(rs) > 0)
        rs->SetSort(ddrs::NameOf(ddrs::FieldAt(rs, 0)));
    return rs;
}

// Levels outside 1 to 4 are pulled to the nearest end: 0 gives the letter of level 1, and 6 that
// of level 4.
QString LetterOf(int level)
{
    return ClassificationLetters::LetterOfLevel(std::clamp(level, 1, 4));
}

}  // namespace

// An empty key gives nullptr, so the caller must test the result. A key whose header row is gone
// is no failure: the curve comes back with its type and scale, but Factor and Constant are not set
// from the database. The key text is used as the where condition on the header table.
std::unique_ptr<clsSpectralCurve> LoadSpectralCurve(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                                    const QString& curveConfigName, const QString& sqlKey)
{
    if (sqlKey.isEmpty())
        return nullptr;
    auto curve = std::make_unique<clsSpectralCurve>();
    const CurveTables t = ConfigOf(dd, curveConfigName);
    curve->SetDareCurveType(t.curveType);
    curve->SetInterpolateOnLog10XScale(t.log10X);
    // The entity has to be set here because StoreSpectralCurve refuses a curve without one. If
    // several entities share the header table, the first one returned is taken.
    RecordsetPtr entities = dd.TableNameToEntities(t.header);
    if (entities && !ddrs::AtEnd(entities))
        curve->SetEntity(ddrs::Text(entities, QStringLiteral("Entity")));
    ddrs::Close(entities);

    RecordsetPtr header = ddrs::OpenReadOnly(connection, QStringLiteral("select * from ") + t.header +
                                                             QStringLiteral(" where ") + sqlKey);
    if (!ddrs::AtEnd(header)) {
        curve->Factor = ddrs::Value(header, QStringLiteral("Factor"));
        curve->Constant = ddrs::Value(header, QStringLiteral("Constant"));
        // Not every header table has this column, so its presence is checked before it is read,
        // and likewise when storing.
        if (ddrs::HasField(header, QStringLiteral("MsrCalc")))
            curve->MsrCalc = ddrs::Value(header, QStringLiteral("MsrCalc"));
    }
    ddrs::Close(header);

    RecordsetPtr supp = dd.GetSuppFieldData(t.header, sqlKey);
    // The curve as a whole takes the highest classification found among the header row's fields.
    curve->Classification = LetterOf(clsDD_Dsp::GetSuppFieldDataHiClassification(supp));
    ddrs::Close(supp);

    RecordsetPtr points = PointsOf(dd, connection, t, sqlKey, false);
    // Points are numbered from 1 in the curve, and the counter moves together with the recordset.
    for (int n = 1; points && !ddrs::AtEnd(points); ddrs::MoveNext(points), ++n) {
        curve->SetOffsets(n, ddrs::Value(points, QStringLiteral("Offset")));
        const Variant raw = ddrs::Value(points, QStringLiteral("Value"));
        // A missing level stays Null, since there is no number to convert. Such a curve can be
        // loaded and shown, but not stored until the level is filled in.
        curve->SetValues(n, IsNull(raw) || IsEmpty(raw) ? Null() : Variant(clsSpectralCurve::RawTodB(CDbl(raw))));
    }
    ddrs::Close(points);
    return curve;
}

// Returns false when nothing was attempted: without a message for a curve that has no entity, with
// one for a point that has no level. Later failures throw after the rollback. An empty sqlKey
// means a new curve, and the caller's key is changed only after the commit, so after a failure it
// still names what it named before.
bool StoreSpectralCurve(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsSpectralCurve& curve,
                        QString& sqlKey, const QString& parentSqlKey, const QString& logicalRecordSqlKey)
{
    if (curve.Entity().isEmpty())
        return false;
    // Checked before the transaction begins, so a refused curve leaves the database untouched and
    // no transaction is open while the message waits for the user. The conversion to raw values
    // further down relies on every level being numeric.
    for (int i = 1; i <= curve.OffsetsCount(); ++i) {
        const Variant v = curve.Values(i);
        if (IsNull(v) || IsEmpty(v) || !IsNumeric(v)) {
            Dialogs().MsgBox(QStringLiteral("Point ") + QString::number(i) +
                                 QStringLiteral(" of the curve has no level. The curve was not stored."),
                             vbExclamation, kTitle);
            return false;
        }
    }
    QString newKey = sqlKey;
    // Stands before the try, so that a failure to begin does not lead to a rollback of a
    // transaction that was never started.
    connection->BeginTrans();
    try {
        // The entity's EditorExtra field holds the name of the curve configuration, which leads to
        // the same tables the curve is loaded from.
        RecordsetPtr entity = dd.GetEntityInfo(curve.Entity());
        const QString configName = entity && !ddrs::AtEnd(entity) ? ddrs::Text(entity, QStringLiteral("EditorExtra"))
                                                                  : QString();
        ddrs::Close(entity);
        const CurveTables t = ConfigOf(dd, configName);

        RecordsetPtr header;
        if (!newKey.isEmpty()) {
            header = ddrs::Open(connection,
                                QStringLiteral("select * from ") + t.header + QStringLiteral(" where ") + newKey,
                                db::adOpenKeyset, db::adLockOptimistic);
            // A key was given, so a missing row means the curve was deleted in the meantime. It is
            // reported as a failure and not replaced by a new row.
            if (ddrs::AtEnd(header))
                throw std::runtime_error("The curve's header row no longer exists.");
        } else {
            header = ddrs::Open(connection, QStringLiteral("select * from ") + t.header + QStringLiteral(" where 1 = 0"),
                                db::adOpenKeyset, db::adLockOptimistic);
            header->AddNew();
            // The key goes into the first column by position, while the parent is written by name:
            // the header table needs a column called like the parent's first key field. Only that
            // first field is used, so a parent key of several parts would not be carried over in
            // full.
            ddrs::FieldAt(header, 0).SetValue(Variant(dd.GetNextKey(t.header)));
            if (!parentSqlKey.isEmpty())
                header->Fields(clsDD_Dsp::ExtractFieldNameFromSqlKey(parentSqlKey, 1))
                    .SetValue(clsDD_Dsp::ExtractValueFromSqlKey(parentSqlKey, 1));
        }
        header->Fields(QStringLiteral("CurveType")).SetValue(Variant(t.curveType));
        if (ddrs::HasField(header, QStringLiteral("MsrCalc")))
            dd.SetFieldValue(header->Fields(QStringLiteral("MsrCalc")), curve.MsrCalc, true);
        dd.SetFieldValue(header->Fields(QStringLiteral("Factor")), curve.Factor, true);
        dd.SetFieldValue(header->Fields(QStringLiteral("Constant")), curve.Constant, true);
        header->Update();
        // Made after Update, from the stored row. The classification and the points below both
        // need this key, which is why the header is written first.
        if (newKey.isEmpty())
            newKey = dd.MakeSqlKey(t.header, header);
        ddrs::Close(header);

        const QString letter = curve.Classification.left(1);
        // A curve without a classification leaves the stored one as it is. The letter is attached
        // to the CurveType field, which every store fills.
        if (!letter.isEmpty() &&
            !dd.SetFieldClassification(connection, t.header, QStringLiteral("CurveType"), logicalRecordSqlKey, newKey,
                                       letter))
            throw std::runtime_error("The curve's classification could not be written.");

        // The points are not matched one by one: all old ones go and the curve's are written anew.
        // A curve cut from ten points to six therefore leaves no stale rows, but point keys do not
        // survive a store.
        RecordsetPtr old = PointsOf(dd, connection, t, newKey, true);
        if (old && !ddrs::AtEnd(old) && !dd.CascadeDeleteRecords(t.points, old, true))
            throw std::runtime_error("The curve's old points could not be deleted.");
        ddrs::Close(old);

        // A curve without points is valid and ends up with a header row alone.
        if (curve.OffsetsCount() > 0) {
            const Variant headerKey = clsDD_Dsp::ExtractValueFromSqlKey(newKey, 1);
            RecordsetPtr pts = ddrs::Open(connection,
                                          QStringLiteral("select * from ") + t.points + QStringLiteral(" where 1 = 0"),
                                          db::adOpenKeyset, db::adLockOptimistic);
            for (int i = 1; i <= curve.OffsetsCount(); ++i) {
                pts->AddNew();
                // The first two columns are filled by position, the point's own key and then the
                // header's, so the point table must begin with them in that order. Keys are drawn
                // in point order, which the sort in PointsOf relies on.
                ddrs::FieldAt(pts, 0).SetValue(Variant(dd.GetNextKey(t.points)));
                ddrs::FieldAt(pts, 1).SetValue(headerKey);
                dd.SetFieldValue(pts->Fields(QStringLiteral("Offset")), curve.Offsets(i), true);
                dd.SetFieldValue(pts->Fields(QStringLiteral("Value")),
                                 Variant(clsSpectralCurve::dBToRaw(CDbl(curve.Values(i)))), true);
                pts->Update();
            }
            ddrs::Close(pts);
        }
        connection->CommitTrans();
    } catch (...) {
        // Nothing of the store stays; the failure is the caller's to report.
        connection->RollbackTrans();
        throw;
    }
    sqlKey = newKey;
    return true;
}

}  // namespace TreeCurves
