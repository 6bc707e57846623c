/*
 * Works out the highest classification level and the security information of a set of records and
 * collects both in the shared state. A single record or key is handled directly, while the two
 * grid walks go row by row and can be canceled through the progress callbacks. The query grid walk
 * first reads levels and certifications in batches, and the per-key method then uses those caches
 * before it turns to the database. The dictionary, connection and logicalRecordName must be set
 * before a query grid or single record is processed; the import list walk sets the name itself
 * from its rows.
 */
#include "security/MarkingGather.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/ClassificationLetters.h"
#include "platform/db/Recordset.h"
#include "security/SecurityInfoRecord.h"
#include "shared/modAdoUtilities.h"

namespace {

const QString kCertification = QStringLiteral("Certification");

// A field that is absent, Null or Empty gives no value, whereas an empty string is kept as a
// value. The two cases stay distinct for the merge.
std::optional<QString> TextOrNull(const RecordsetPtr& row, const QString& name)
{
    if (!ddrs::HasField(row, name))
        return std::nullopt;
    const Variant v = ddrs::Value(row, name);
    if (IsNull(v) || IsEmpty(v))
        return std::nullopt;
    return CStr(v);
}

// An absent field gives an invalid date-time, so a recordset without the column can still be read.
QDateTime DateOrNull(const RecordsetPtr& row, const QString& name)
{
    return ddrs::HasField(row, name) ? SecurityInfoRecord::DateValueOf(ddrs::Value(row, name)) : QDateTime();
}

// The level a class cell gives: a letter of "UCST" (any case; an empty cell is unclassified), the
// level's name as the results grid shows it ("Confidential"), or a number. Any other text counts
// as not known.
std::optional<int> CellLevel(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return 1;
    // The length test keeps whole words such as "SECRET" out of this branch; they are compared
    // with the level names below.
    if (t.size() == 1 && ClassificationLetters::Letters().contains(t))
        return ClassificationLetters::LevelOfFirstLetter(t);
    for (int level = 1; level <= 4; ++level)
        if (t == ClassificationLetters::LevelName(level))
            return level;
    // A number is taken as it stands, so "3" gives 3.
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

}  // namespace

// The result is tied to the recordset: displayIdentity reads the row when it is called, so the row
// must still be positioned on the same record then. Use ReadCertificationNow when the recordset is
// going to move.
CertificationSecurity MarkingGather::ReadCertification(const RecordsetPtr& row)
{
    CertificationSecurity r;
    r.spHandCode = TextOrNull(row, QStringLiteral("SpHandCode"));
    r.downgradeLevel = TextOrNull(row, QStringLiteral("DowngradeLevel"));
    r.downgradeDate = DateOrNull(row, QStringLiteral("DowngradeDate"));
    r.declassDate = DateOrNull(row, QStringLiteral("DeclassDate"));
    r.extendClassDate = DateOrNull(row, QStringLiteral("ExtendClassDate"));
    r.declassInstructions = TextOrNull(row, QStringLiteral("DeclassInstructions"));
    r.dIComment = TextOrNull(row, QStringLiteral("DIComment"));
    r.dateOfPreparation = DateOrNull(row, QStringLiteral("DateOfPreparation"));
    r.coordinationNum = TextOrNull(row, QStringLiteral("CoordinationNum")).value_or(QString());
    r.spsDocketNum = TextOrNull(row, QStringLiteral("SPSDocketNum")).value_or(QString());
    r.dareNum = TextOrNull(row, QStringLiteral("DareNum")).value_or(QString());
    // Asked for only while the row is merged, and only when no number names the record.
    clsDD_Dsp* dict = dd;
    r.displayIdentity = [dict, row] {
        return dict ? dict->SqlIdToDisplayId(dict->MakeLogicalRecordSqlId(kCertification, row)) : QString();
    };
    return r;
}

// Makes a result that can outlive the row's position, as the cache in Prefetch needs. The identity
// costs dictionary calls, so it is worked out only when all three numbers are empty; otherwise the
// deferred function stays in place and is not expected to be called.
CertificationSecurity MarkingGather::ReadCertificationNow(const RecordsetPtr& row)
{
    CertificationSecurity r = ReadCertification(row);
    // The row moves on: its identity is taken now, when no number will name it.
    if (r.coordinationNum.isEmpty() && r.spsDocketNum.isEmpty() && r.dareNum.isEmpty()) {
        const QString identity = dd->SqlIdToDisplayId(dd->MakeLogicalRecordSqlId(kCertification, row));
        r.displayIdentity = [identity] { return identity; };
    }
    return r;
}

// Fills m_levels and m_certifications for the given keys. The base table name must be set already.
// Keys are stored in upper case, and lookups have to convert theirs in the same way. An empty
// field list means the full record, for which no levels are read ahead.
void MarkingGather::Prefetch(const QStringList& sqlKeys, const QString& fieldNames)
{
    // Limits the length of one "in" list: 1000 keys are read as 400, 400 and 200.
    constexpr int kChunk = 400;
    for (int from = 0; from < sqlKeys.size(); from += kChunk) {
        const QStringList chunk = dd->CheckedTableKeys(connection, m_baseTableName, sqlKeys.mid(from, kChunk));
        if (chunk.isEmpty())
            continue;
        if (!fieldNames.isEmpty()) {
            QStringList literals;
            for (const QString& key : chunk) {
                literals << modAdoUtilities::SqlLiteral(Variant(key));
                // Starting at 1 records that the key was asked for. A record without matching rows
                // is then found in the cache as unclassified and costs no statement of its own.
                m_levels.insert(key.toUpper(), 1);
            }
            RecordsetPtr rs = ddrs::OpenReadOnly(
                connection, QStringLiteral("select SqlKey, Class from Field_Supp where TableName = ") +
                                modAdoUtilities::SqlLiteral(Variant(m_baseTableName)) + QStringLiteral(" and SqlKey in (") +
                                literals.join(u',') + QStringLiteral(") and LogicalRecordSqlKey = SqlKey and FieldName in (") +
                                fieldNames + u')');
            for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
                int& level = m_levels[ddrs::Text(rs, QStringLiteral("SqlKey")).toUpper()];
                // Several fields of one record arrive as separate rows, and the highest counts:
                // classes 1, 3 and 2 leave 3.
                level = std::max(level, int(CLng(ddrs::Value(rs, QStringLiteral("Class")))));
            }
            ddrs::Close(rs);
        }
        // A condition of a few dozen keys at a time: the statement's parser nests every "or".
        constexpr int kKeysPerStatement = 40;
        // The test of the record kind sits in the loop condition, so other kinds read no
        // certifications. A full chunk of 400 keys takes ten statements. The keys are themselves
        // SQL conditions, which is why they are joined with "or" in parentheses.
        for (int at = 0; logicalRecordName == kCertification && at < chunk.size(); at += kKeysPerStatement) {
            RecordsetPtr rs = ddrs::OpenReadOnly(
                connection, QStringLiteral("select * from ") + m_baseTableName + QStringLiteral(" where (") +
                                chunk.mid(at, kKeysPerStatement).join(QStringLiteral(") or (")) + u')');
            // The cache key is rebuilt from the row that was read. Should it differ from the key
            // asked for, the record is simply not found in the cache and is read singly later.
            for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
                m_certifications.insert(dd->MakeSqlKey(m_baseTableName, rs).toUpper(), ReadCertificationNow(rs));
            ddrs::Close(rs);
        }
    }
}

// Takes the level from the cache, from a query over the named fields, or, when no fields are
// named, from the dictionary for the whole record. The state is raised to it, but the return value
// is the level of this record alone.
int MarkingGather::LevelOf(const QString& sqlKey, const QString& fieldNames)
{
    int level = 1;
    const auto prefetched = m_levels.constFind(sqlKey.toUpper());
    if (!fieldNames.isEmpty() && prefetched != m_levels.constEnd()) {
        level = prefetched.value();
    } else if (!fieldNames.isEmpty()) {
        // The top table's fields are held by the top row itself, so its key finds them through the
        // table's index as well.
        const QString key = modAdoUtilities::SqlLiteral(Variant(sqlKey));
        RecordsetPtr rs = ddrs::OpenReadOnly(
            connection, QStringLiteral("select Class from Field_Supp where TableName = ") +
                            modAdoUtilities::SqlLiteral(Variant(m_baseTableName)) + QStringLiteral(" and SqlKey = ") +
                            key + QStringLiteral(" and LogicalRecordSqlKey = ") + key +
                            QStringLiteral(" and FieldName in (") + fieldNames + u')');
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            level = std::max(level, int(CLng(ddrs::Value(rs, QStringLiteral("Class")))));
        ddrs::Close(rs);
    } else {
        level = dd->GetClassificationOfLogicalRecord(logicalRecordName, sqlKey);
    }
    state.RaiseLevel(level);
    return level;
}

// For a record the caller already has open. The base table name is stored first because LevelOf
// builds its query with it.
int MarkingGather::CalcMarkingsGivenRecord(const RecordsetPtr& record, const QString& baseTableName,
                                           const QString& fieldNames)
{
    m_baseTableName = baseTableName;
    const int level = LevelOf(dd->MakeSqlKey(baseTableName, record), fieldNames);
    if (logicalRecordName == kCertification)
        state.MergeSecurityInfo(level, ReadCertification(record));
    return level;
}

// Adds one record, known by its key, to the state. Security information comes from the record
// itself if it is a certification, or from related certifications if it is a child kind. They are
// merged with the level of the record asked for, not with a level of their own.
int MarkingGather::CalcMarkingsGivenSqlKey(const QString& sqlKey, const QString& fieldNames)
{
    // A name that is already set, as by the grid walk, is kept and saves a dictionary call.
    if (m_baseTableName.isEmpty())
        m_baseTableName = dd->LogicalRecordToBaseTablename(logicalRecordName);
    const int level = LevelOf(sqlKey, fieldNames);
    if (logicalRecordName != kCertification && level > 1) {
        // The identity is passed as a function, so the dictionary is consulted only if the state
        // calls it.
        state.AddSourceRecord([this, &sqlKey] {
            return dd->SqlIdToDisplayId(dd->ConvertLogicalRecordSqlKeyToSqlId(sqlKey, logicalRecordName, connection));
        });
    }
    const auto merge = [&](const QString& key) {
        const auto prefetched = m_certifications.constFind(key.toUpper());
        if (prefetched != m_certifications.constEnd()) {
            state.MergeSecurityInfo(level, prefetched.value());
            return;
        }
        RecordsetPtr cert = dd->GetLogicalRecordBySqlKey(key, kCertification, connection, false);
        // A certification that cannot be found adds no security information; the level raised
        // above still stands.
        if (cert && !ddrs::AtEnd(cert))
            state.MergeSecurityInfo(level, ReadCertification(cert));
        ddrs::Close(cert);
    };
    if (logicalRecordName == kCertification) {
        merge(sqlKey);
    } else if (dd->IsChildLogicalRecord(logicalRecordName, kCertification)) {
        for (const QString& key :
             dd->GetChildLogicalRecordSqlKeys(QStringLiteral("TestCase"), sqlKey, kCertification, connection))
            merge(key);
    }
    return level;
}

// Gathers the markings of the highlighted rows, or of all rows with selectAll. Unless fullRecord
// is set, only the fields in visible columns count towards the level, so hiding a classified
// column can lower the result. Kinds that cannot hold classified data return before any progress
// is reported.
void MarkingGather::CalcMarkingsFromQueryGrid(const MarkingGrid& grid, bool selectAll, bool fullRecord)
{
    if (!clsDD_Dsp::MayContainClassified(logicalRecordName))
        return;
    m_baseTableName = dd->LogicalRecordToBaseTablename(logicalRecordName);
    if (progress.begin)
        progress.begin(grid.Rows());
    QStringList fields;
    int classCol = -1;
    int spHandCol = -1;
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        // The column keys become quoted SQL literals, ready for the "FieldName in" list. A hidden
        // column is left out here, yet may still serve as the classification or special-handling
        // column below.
        if (!grid.ColHidden(c) && key != QLatin1String("AppSecurity"))
            fields << modAdoUtilities::SqlLiteral(Variant(key));
        const QString caption = grid.Text(0, c);
        if (c > 0 && caption == QLatin1String("Classification"))
            classCol = c;
        if (c > 0 && caption == QLatin1String("SpHandCode"))
            spHandCol = c;
    }
    const QString fieldList = fullRecord ? QString() : fields.join(u',');
    // The records the walk will look up, read ahead in a few statements.
    QStringList lookUps;
    // This selection must match the test in the walk below: no classification column, an unknown
    // cell, or a level above 1. A row missed here would still be handled, but with statements of
    // its own.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (selectAll || grid.IsHighlighted(r)) {
            const std::optional<int> cell = classCol >= 0 ? CellLevel(grid.Text(r, classCol)) : std::nullopt;
            if (classCol < 0 || !cell || *cell > 1)
                lookUps << grid.RowSqlKey(r);
        }
    lookUps.removeAll(QString());
    Prefetch(lookUps, fieldList);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (selectAll || grid.IsHighlighted(r)) {
            int level = 0;
            bool lookUp = classCol < 0;
            if (classCol >= 0) {
                const std::optional<int> cell = CellLevel(grid.Text(r, classCol));
                // A cell that names no level is looked up like a classified record, and the
                // output is marked as lacking information.
                if (!cell)
                    state.missingSecurityInfo = true;
                // An unknown cell counts as 2, just enough to force a lookup. The cell's level is
                // not itself put into the state: "C" leads to a lookup whose result raises it, and
                // "U" needs none.
                level = cell.value_or(2);
                lookUp = level > 1;
            }
            if (spHandCol >= 0)
                state.AddSpecialHandling(grid.Text(r, spHandCol));
            if (lookUp) {
                const QString key = grid.RowSqlKey(r);
                if (!key.isEmpty())
                    CalcMarkingsGivenSqlKey(key, fieldList);
            }
        }
        // The callback is asked after the row has been counted, so a canceled state includes the
        // row it stopped at.
        if (progress.step && progress.step(r)) {
            state.canceled = true;
            break;
        }
    }
    // The caches serve one walk only. They are emptied after a cancel too, so that a later call
    // does not see old levels.
    m_levels.clear();
    m_certifications.clear();
    if (progress.end)
        progress.end();
}

// Rows may be of different kinds, so logicalRecordName and the base table name are replaced for
// every row and keep the last row's values afterwards. Nothing is read ahead here.
void MarkingGather::CalcMarkingsFromImportListGrid(const MarkingGrid& grid, int logicalRecordNameCol, int sqlIdCol,
                                                   int spHandCol)
{
    static const QStringList unclassifiedKinds = {
        QStringLiteral("Manufacturer"), QStringLiteral("Policy"),           QStringLiteral("Recommendation"),
        QStringLiteral("Agency"),       QStringLiteral("ComplianceCheck"),  QStringLiteral("ComplianceSnippet"),
        QStringLiteral("AntennaType"),  QStringLiteral("AntennaScanType")};
    if (progress.begin)
        progress.begin(grid.Rows());
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        logicalRecordName = grid.Text(r, logicalRecordNameCol);
        m_baseTableName = dd->LogicalRecordToBaseTablename(logicalRecordName);
        const QString sqlId = grid.Text(r, sqlIdCol);
        const QString spHand = grid.Text(r, spHandCol);
        // The listed kinds count as level 1 without asking the database.
        const int level = unclassifiedKinds.contains(logicalRecordName)
                              ? 1
                              : dd->GetClassificationOfSqlId(logicalRecordName, sqlId, connection);
        state.RaiseLevel(level);
        if (logicalRecordName == kCertification) {
            // A certification without special-handling codes marks the whole output as lacking
            // information, whatever its level.
            if (spHand.isEmpty())
                state.missingSecurityInfo = true;
            state.AddSpecialHandling(spHand);
            // The certification is opened only above level 1, so an unclassified one contributes
            // its codes but no declassification data.
            if (level > 1) {
                RecordsetPtr cert = dd->GetLogicalRecordBySqlId(sqlId, kCertification, connection, false);
                if (cert && !ddrs::AtEnd(cert))
                    state.MergeSecurityInfo(level, ReadCertification(cert));
                ddrs::Close(cert);
            }
        }
        if (progress.step && progress.step(r)) {
            state.canceled = true;
            break;
        }
    }
    if (progress.end)
        progress.end();
}
