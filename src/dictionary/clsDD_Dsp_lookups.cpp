// Lookups of entities, items, relations, language strings, curves and models. Each hands out a
// filtered copy of its cache; filter values are always written as quoted literals, so a name
// holding a quote cannot change the filter.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"

using ddtext::Eq;

// Callers must tell two results apart: null means the lookup failed, while a recordset without
// rows is a normal answer and is not reported. An empty message makes the failure silent.
// Exceptions other than VbError pass through.
RecordsetPtr clsDD_Dsp::RowsOf(CacheId id, const QString& filter, const QString& message)
{
    try {
        return CopyOf(id, filter);
    } catch (const VbError& e) {
        if (!message.isEmpty())
            ShowError(message + ddtext::kCrLf2 + e.Description());
        return nullptr;
    }
}

// ---- Entities -----------------------------------------------------------------------------

RecordsetPtr clsDD_Dsp::GetAllEntityInfo()
{
    // An empty entity table counts as a failure here: it is reported with a blank description and
    // gives null, so a caller that gets a recordset has at least one row.
    try {
        RecordsetPtr rs = CopyOf(cEntities, QString());
        if (ddrs::NoRows(rs)) {
            ShowEntityQueryError(QStringLiteral("All Entities"), QStringLiteral("GetAllEntityInfo"), QString());
            return nullptr;
        }
        return rs;
    } catch (const VbError& e) {
        ShowEntityQueryError(QStringLiteral("All Entities"), QStringLiteral("GetAllEntityInfo"), e.Description());
        return nullptr;
    }
}

// Gives null both when the entity is unknown and when the query fails; only the message shown
// differs. With silent set, the caller has no sign of which it was.
RecordsetPtr clsDD_Dsp::GetEntityInfo(const QString& entity, bool silent)
{
    QString description;
    try {
        RecordsetPtr rs = CopyOf(cEntities, Eq(QStringLiteral("Entity"), entity));
        if (!ddrs::NoRows(rs))
            return rs;
    } catch (const VbError& e) {
        description = e.Description();
    }
    // The description is still blank if the query ran and found nothing; it holds the error text
    // if the query failed.
    if (!silent)
        ShowEntityQueryError(entity, QStringLiteral("GetEntityInfo"), description);
    return nullptr;
}

// An unknown entity or a failed lookup gives an empty string, which looks the same to the caller
// as an entity whose label is blank.
QString clsDD_Dsp::EntityToDisplayName(const QString& entity)
{
    RecordsetPtr rs = GetEntityInfo(entity);
    if (!rs)
        return QString();
    const QString label = ddrs::Text(rs, QStringLiteral("Label"));
    ddrs::Close(rs);
    return label;
}

// An entity without children gives an empty recordset and no message; null is kept for a failed
// query.
RecordsetPtr clsDD_Dsp::GetAllChildEntities(const QString& entity)
{
    try {
        return CopyOf(cEntities, Eq(QStringLiteral("ParentEntity"), entity));
    } catch (const VbError& e) {
        ShowEntityQueryError(QStringLiteral("All Entities"), QStringLiteral("GetAllChildEntities"), e.Description());
        return nullptr;
    }
}

// The names are gathered in a local list first, so a failure halfway through the rows leaves the
// caller's list as it was.
bool clsDD_Dsp::GetEntityAllChildList(const QString& entity, QStringList& children)
{
    try {
        RecordsetPtr rs = CopyOf(cEntities, Eq(QStringLiteral("ParentEntity"), entity));
        QStringList names;
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            names << ddrs::Text(rs, QStringLiteral("Entity"));
        ddrs::Close(rs);
        // Without child entities the caller's list keeps its old content and the result is still
        // true. A caller that reuses a list must clear it first to recognise this case.
        if (!names.isEmpty())
            children = names;
        return true;
    } catch (const VbError& e) {
        ShowEntityQueryError(entity, QStringLiteral("GetEntityAllChildList"), e.Description());
        return false;
    }
}

// Unlike GetEntityAllChildList, this replaces the list even when no row matches, and its names
// begin at entry 1, so the number of names is the size less one. On failure the list is unchanged.
bool clsDD_Dsp::GetEntityMandatoryChildList(const QString& entity, QStringList& children)
{
    try {
        RecordsetPtr rs =
            CopyOf(cEntities, Eq(QStringLiteral("ParentEntity"), entity) + QStringLiteral(" and MinOccurs > 0"));
        // Entry 0 stays as it was; the names follow from entry 1.
        QStringList names;
        // A list holding X, Old with rows A and B becomes X, A, B. An empty list gets a blank
        // entry 0, so the names still begin at 1.
        names << (children.isEmpty() ? QString() : children.first());
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            names << ddrs::Text(rs, QStringLiteral("Entity"));
        ddrs::Close(rs);
        children = names;
        return true;
    } catch (const VbError& e) {
        ShowEntityQueryError(entity, QStringLiteral("GetEntityMandatoryChildList"), e.Description());
        return false;
    }
}

// Reads a separate cache keyed by logical record instead of filtering the entity cache. A record
// without entities is reported and gives null, like a failed query.
RecordsetPtr clsDD_Dsp::GetAllEntityInfoByLogicalRecordName(const QString& logicalRecord)
{
    const QString name = QStringLiteral("All Entities of ") + logicalRecord;
    try {
        RecordsetPtr rs = CopyOf(cEntitiesByLogicalRecord, Eq(QStringLiteral("LogicalRecordName"), logicalRecord));
        if (ddrs::NoRows(rs)) {
            ShowEntityQueryError(name, QStringLiteral("GetAllEntityInfoByLogicalRecordName"), QString());
            return nullptr;
        }
        return rs;
    } catch (const VbError& e) {
        ShowEntityQueryError(name, QStringLiteral("GetAllEntityInfoByLogicalRecordName"), e.Description());
        return nullptr;
    }
}

// ---- Items --------------------------------------------------------------------------------

RecordsetPtr clsDD_Dsp::GetAllItemInfo()
{
    // An empty item table comes back as an empty recordset without a message, unlike the entity
    // table in GetAllEntityInfo.
    return RowsOf(cItems, QString(), QStringLiteral("Unable to get all dictionary item info. "));
}

RecordsetPtr clsDD_Dsp::GetItemInfo(const QString& parentEntity, const QString& table, const QString& field,
                                    bool silent)
{
    // The certification's own items are stored under this entity.
    const QString entity =
        parentEntity == QLatin1String("Certification") ? QStringLiteral("General Information") : parentEntity;
    // Stays blank unless the query fails, so the message below ends without error text when the
    // item simply does not exist.
    QString description;
    try {
        RecordsetPtr rs = CopyOf(cItems, Eq(QStringLiteral("ParentEntity"), entity) + QStringLiteral(" and ") +
                                             Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                                             Eq(QStringLiteral("FieldName"), field));
        if (!ddrs::NoRows(rs))
            return rs;
    } catch (const VbError& e) {
        description = e.Description();
    }
    // The message shows the entity name that was searched for, which for Certification is the
    // replaced one.
    if (!silent)
        ShowError(QStringLiteral("Error querying on data item in GetItemInfo routine.\r\nParentEntity = ") + entity +
                  QStringLiteral("\r\nTableName = ") + table + QStringLiteral("\r\nFieldName = ") + field + ddtext::kCrLf2 +
                  description);
    return nullptr;
}

// The entity name is used as passed; the replacement GetItemInfo makes for Certification does not
// happen here.
RecordsetPtr clsDD_Dsp::GetItemInfoList(const QString& parentEntity)
{
    return RowsOf(cItems, Eq(QStringLiteral("ParentEntity"), parentEntity),
                  QStringLiteral("Unable to get dictionary item info for entity ") + parentEntity +
                      QStringLiteral(". "));
}

// Returns the items of the table under every parent entity, so one field can appear in several
// rows.
RecordsetPtr clsDD_Dsp::GetItemInfoListByTableName(const QString& table)
{
    return RowsOf(cItems, Eq(QStringLiteral("TableName"), table),
                  QStringLiteral("Unable to get dictionary item info for table ") + table + QStringLiteral(". "));
}

// ---- Relations ----------------------------------------------------------------------------

RecordsetPtr clsDD_Dsp::GetRelation(const QString& parentTable, const QString& childTable)
{
    // The order of the arguments matters: a relation stored from A to B is not found by asking for
    // B and A. No match is an empty recordset, not an error, which lets JoinSql and JoinCondition
    // ask again the other way round. Several rows can come back when more than one relation links
    // the pair.
    return RowsOf(cRelations,
                  Eq(QStringLiteral("Table1"), parentTable) + QStringLiteral(" and ") +
                      Eq(QStringLiteral("Table2"), childTable),
                  QStringLiteral("Unable to retrieve relation info joining ") + parentTable + QStringLiteral(" to ") +
                      childTable + QStringLiteral("."));
}

// The table is matched as Table1, so the child tables are in the Table2 column of the rows
// returned.
RecordsetPtr clsDD_Dsp::GetChildRelations(const QString& table)
{
    return RowsOf(cRelations, Eq(QStringLiteral("Table1"), table),
                  QStringLiteral("Unable to retrieve child relations for table ") + table + QStringLiteral("."));
}

// The mirror of GetChildRelations: the table is matched as Table2 and its parents are read from
// Table1. GeneratedForeignKeyStep climbs through these rows to find where a key was generated.
RecordsetPtr clsDD_Dsp::GetParentRelations(const QString& table)
{
    return RowsOf(cRelations, Eq(QStringLiteral("Table2"), table),
                  QStringLiteral("Unable to retrieve parent relations for table ") + table + QStringLiteral("."));
}

// Each row pairs Field1 of the relation's Table1 with Field2 of its Table2; a key of two columns
// therefore gives two rows. Null means the lookup failed, and callers that loop over the rows test
// for it.
RecordsetPtr clsDD_Dsp::GetRelationFields(const QString& joinName)
{
    return RowsOf(cRelationFields, Eq(QStringLiteral("JoinName"), joinName),
                  QStringLiteral("Unable to retrieve relation fields for relation ") + joinName + QStringLiteral("."));
}

// ---- Strings, curves, models --------------------------------------------------------------

QString clsDD_Dsp::GetLanguageString(const QString& resourceName)
{
    try {
        RecordsetPtr cache = Cache(cStrings);
        // The filter is set on the recordset that Cache returns, not on a copy, and is still set
        // when the method returns. Other code that works on that recordset directly must set its
        // own filter first.
        ddrs::SetFilter(cache, Eq(QStringLiteral("ResourceName"), resourceName));
        if (ddrs::AtEnd(cache))
            return QString();
        return ddrs::Text(cache, QStringLiteral("ResourceString"));
    } catch (const VbError&) {
        // A failure is answered like an unknown name, with an empty string and no message, so
        // callers cannot tell the two apart.
        return QString();
    }
}

RecordsetPtr clsDD_Dsp::GetAllCurveInfo()
{
    // No curves at all is reported like a failed query, just without error text, and both give
    // null.
    try {
        RecordsetPtr rs = CopyOf(cCurves, QString());
        if (!ddrs::NoRows(rs))
            return rs;
        ShowError(QStringLiteral("Error querying for info on all Curves in routine GetAllCurveInfo.") + ddtext::kCrLf2);
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error querying for info on all Curves in routine GetAllCurveInfo.") + ddtext::kCrLf2 +
                  e.Description());
    }
    return nullptr;
}

// There is no silent option: an unknown curve shows a message as well as returning null, so this
// does not suit a mere test for existence.
RecordsetPtr clsDD_Dsp::GetCurveInfo(const QString& curveName)
{
    QString description;
    try {
        RecordsetPtr rs = CopyOf(cCurves, Eq(QStringLiteral("CurveName"), curveName));
        if (!ddrs::NoRows(rs))
            return rs;
    } catch (const VbError& e) {
        description = e.Description();
    }
    ShowError(QStringLiteral("Error querying for info on Curve ") + curveName +
              QStringLiteral(" in routine GetAllCurveInfo.") + ddtext::kCrLf2 + description);
    return nullptr;
}

namespace {
// The model lookups report an empty table as well as a failure.
template <typename F>
RecordsetPtr AllRows(F copy, const std::function<void(const QString&)>& report)
{
    // The query runs through the copy argument inside this try, so that a VbError it throws
    // reaches report. Both arguments are callables because this free function has no object on
    // which to call CopyOf or ShowEntityQueryError; the lambdas passed in bring it along.
    try {
        RecordsetPtr rs = copy();
        if (!ddrs::NoRows(rs))
            return rs;
        // Blank text marks the case where the query worked but the table has no rows.
        report(QString());
    } catch (const VbError& e) {
        report(e.Description());
    }
    return nullptr;
}
}  // namespace

RecordsetPtr clsDD_Dsp::GetAllModelInfo()
{
    return AllRows([&] { return CopyOf(cModels, QString()); },
                   [&](const QString& d) { ShowEntityQueryError(QStringLiteral("All Models"), QStringLiteral("GetAllModelInfo"), d); });
}

RecordsetPtr clsDD_Dsp::GetAllModelInputInfo()
{
    return AllRows([&] { return CopyOf(cModelInputs, QString()); }, [&](const QString& d) {
        ShowEntityQueryError(QStringLiteral("All Model Inputs"), QStringLiteral("GetAllModelInputInfo"), d);
    });
}

RecordsetPtr clsDD_Dsp::GetAllModelOutputInfo()
{
    return AllRows([&] { return CopyOf(cModelOutputs, QString()); }, [&](const QString& d) {
        ShowEntityQueryError(QStringLiteral("All Model Outputs"), QStringLiteral("GetAllModelOutputInfo"), d);
    });
}

// A model without inputs gives an empty recordset and no message, whereas GetAllModelInputInfo
// reports an empty table. Null here means that the query failed.
RecordsetPtr clsDD_Dsp::GetModelInputInfo(const QString& modelName)
{
    try {
        return CopyOf(cModelInputs, Eq(QStringLiteral("ModelName"), modelName));
    } catch (const VbError& e) {
        ShowEntityQueryError(modelName, QStringLiteral("GetModelInputInfo"), e.Description());
        return nullptr;
    }
}

// Follows the same rule as GetModelInputInfo: test for null first, then for rows.
RecordsetPtr clsDD_Dsp::GetModelOutputInfo(const QString& modelName)
{
    try {
        return CopyOf(cModelOutputs, Eq(QStringLiteral("ModelName"), modelName));
    } catch (const VbError& e) {
        ShowEntityQueryError(modelName, QStringLiteral("GetModelOutputInfo"), e.Description());
        return nullptr;
    }
}
