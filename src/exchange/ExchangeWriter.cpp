/*
 * Exports the records of one kind as nested XML, together with the files they name. WriteRecordXml
 * takes the top rows in batches; for each batch prefetch reads the tree of child rows, keys and
 * classifications, and writeSet then walks that tree, writing each row through writeRow with its
 * children inside it. Rows are kept as a recordset and a position, so the code that reads one
 * first moves the recordset there. Attachments, icons and geometry go to the work folder while
 * their row is written. A cancel travels back as True; a missing source file ends the export with
 * an exception.
 */
#include "exchange/ExchangeWriter.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeStream.h"
#include "exchange/ExchangeText.h"
#include "platform/db/Connection.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <stdexcept>

namespace {

constexpr int kWriterChunk = 400;   // literals per IN list
constexpr long kWriterBatch = 500;  // top rows read and written together

QString WriterValueText(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// A stored file name that names a file directly in its folder: no folder parts, no way out.
bool WriterBareName(const QString& name)
{
    // The colon is refused because a name such as "C:a.txt" has no slash and can still lead to
    // another drive.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char(':')) &&
           !name.contains(QChar(0));
}

// Makes one comparable text of a row's relation values, so that parents and children can be
// matched through a hash. Case is folded, and the separator after each value keeps ("ab", "c")
// apart from ("a", "bc"). One Null or Empty value makes the whole result empty, which callers
// treat as matching nothing, as in an SQL join.
QString WriterTupleText(const RecordsetPtr& rs, const QList<int>& fields)
{
    QString t;
    for (int f : fields) {
        const Variant v = rs->Fields(f).Value();
        if (IsNull(v) || IsEmpty(v))
            return QString();
        t += CStr(v).toCaseFolded();
        t += QChar(0x1F);
    }
    return t;
}

}  // namespace

ExchangeWriter::ExchangeWriter(clsDD_Dsp& dd, ExchangeTableCache& cache, ConnectionPtr data, ExchangeStream& out,
                               const QString& dataFolder, const QString& workFolder)
    : m_dd(dd), m_cache(cache), m_data(std::move(data)), m_out(out), m_dataFolder(dataFolder), m_workFolder(workFolder)
{
}

const ExchangeTableCache::TableInfo& ExchangeTableCache::CacheTableXmlInfo(const QString& table)
{
    const QString key = table.toCaseFolded();
    auto it = m_tables.find(key);
    if (it != m_tables.end())
        return *it;
    TableInfo info;
    RecordsetPtr keys = m_dd.TableNameToKeyFields(table);
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys)) {
        info.keyNames << ddrs::Text(keys, QStringLiteral("FieldName"));
        info.keyTypes << ddrs::Text(keys, QStringLiteral("FieldType"));
    }
    ddrs::Close(keys);
    // These are the relations in which this table is the child: TableName is the table referred
    // to, FieldName the field here that holds the value. The order by JoinName is needed by
    // writeRow, which joins only neighbouring entries of one JoinName into one attribute.
    RecordsetPtr refs = ddrs::OpenReadOnly(
        m_dd.Connection(),
        QStringLiteral("select t1.JoinName, t1.Table1 as TableName, t2.Field2 as FieldName from ") +
            QStringLiteral("DD_Dsp_Relation t1 inner join DD_Dsp_Relation_Fields t2 on t1.JoinName = t2.JoinName ") +
            QStringLiteral("where t1.Table2 = ") + clsDD_Dsp::SqlLiteral(table) +
            QStringLiteral(" and t1.XmlIdRef = True order by t1.JoinName, t1.Table1, t2.Field2"));
    for (; !ddrs::AtEnd(refs); ddrs::MoveNext(refs))
        info.references.push_back({ddrs::Text(refs, QStringLiteral("JoinName")),
                                   ddrs::Text(refs, QStringLiteral("TableName")),
                                   ddrs::Text(refs, QStringLiteral("FieldName"))});
    ddrs::Close(refs);
    return *m_tables.insert(key, info);
}

// Gives the condition that identifies the current row, such as "first = 5 and second = 2" for a
// key of two fields. The caller must have positioned rows. The text also serves as the lookup
// value in Field_Supp, so a change in its form would lose the stored classifications.
QString ExchangeTableCache::SqlKey(const QString& table, const RecordsetPtr& rows)
{
    const TableInfo& info = CacheTableXmlInfo(table);
    if (info.keyNames.isEmpty())
        return m_dd.MakeSqlKey(table, rows);
    QString key;
    for (qsizetype i = 0; i < info.keyNames.size(); ++i) {
        if (i > 0)
            key += QStringLiteral(" and ");
        key += info.keyNames.at(i) + QStringLiteral(" = ") +
               modAdoUtilities::SqlLiteralByAdoType(ddrs::Value(rows, info.keyNames.at(i)), info.keyTypes.at(i));
    }
    return key;
}

// Looks up field names, types and positions once per recordset instead of once per row. keyFields
// and referenceFields run parallel to keyNames and references of the table info, and a field the
// recordset lacks keeps its place as a negative index, which writeRow tests for.
const ExchangeWriter::Shape& ExchangeWriter::shapeOf(const QString& table, const RecordsetPtr& rs)
{
    auto found = m_shapes.find(rs.get());
    if (found != m_shapes.end())
        return *found;
    const TableInfo& info = CacheTableXmlInfo(table);
    Shape& m_shape = m_shapes[rs.get()];
    m_shape.rs = rs.get();
    for (int f = 0; f < rs->Fields().Count(); ++f) {
        const db::Field& field = rs->Fields(f);
        m_shape.names << field.Name();
        m_shape.foldedNames << field.Name().toCaseFolded();
        m_shape.types << field.Type();
    }
    for (const QString& k : info.keyNames)
        m_shape.keyFields << rs->Fields().IndexOf(k);
    for (const Reference& r : info.references)
        m_shape.referenceFields << rs->Fields().IndexOf(r.field);
    return m_shape;
}

bool ExchangeWriter::WriteRecordXml(const QString& logicalRecord, const QString& table, const RecordsetPtr& rows,
                                    int level)
{
    if (!rows || ddrs::NoRows(rows))
        return false;
    // The top rows go in batches: each batch is read by sets, table by table, and written before
    // the next is read, so memory stays bounded however many records are exported.
    bool cancelled = false;
    long position = 0;
    const long count = rows->RecordCount();
    // Positions count from 1: 1200 rows give batches starting at 1, 501 and 1001, the last with
    // 200 rows. position runs on across the batches, so progress reports records of the whole
    // export.
    for (long first = 1; first <= count && !cancelled; first += kWriterBatch) {
        std::vector<RowRef> refs;
        for (long p = first; p < first + kWriterBatch && p <= count; ++p)
            refs.push_back({rows, p});
        std::vector<int> all(refs.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = int(i);
        const std::unique_ptr<TableSet> set = prefetch(logicalRecord, table, std::move(refs));
        cancelled = writeSet(logicalRecord, *set, all, level, true, position);
        // The shapes are keyed by recordset address. The batch's child recordsets are released
        // with the set, and a later one may get the same address, so a kept shape could describe
        // the wrong fields.
        m_shapes.clear();
    }
    return cancelled;
}

// Maps the folded row key to the folded field name and its class. A row without stored
// classifications has no entry, which the caller reads as an empty hash.
QHash<QString, QHash<QString, int>> ExchangeWriter::classesOf(const QString& table, const QStringList& sqlKeys)
{
    QHash<QString, QHash<QString, int>> classes;
    // 1000 keys take three statements, with 400, 400 and 200 literals.
    for (qsizetype start = 0; start < sqlKeys.size(); start += kWriterChunk) {
        QStringList literals;
        for (qsizetype i = start; i < std::min<qsizetype>(start + kWriterChunk, sqlKeys.size()); ++i)
            literals << clsDD_Dsp::SqlLiteral(sqlKeys.at(i));
        RecordsetPtr rs = ddrs::OpenReadOnly(
            m_data, QStringLiteral("select SqlKey, FieldName, Class from Field_Supp where TableName = ") +
                        clsDD_Dsp::SqlLiteral(table) + QStringLiteral(" and SqlKey in (") +
                        literals.join(QStringLiteral(", ")) + QLatin1Char(')'));
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            classes[ddrs::Text(rs, QStringLiteral("SqlKey")).toCaseFolded()].insert(
                ddrs::Text(rs, QStringLiteral("FieldName")).toCaseFolded(), CLng(ddrs::Value(rs, QStringLiteral("Class"))));
        ddrs::Close(rs);
    }
    return classes;
}

// Reads a table's rows and everything below them before any of it is written. It calls itself for
// each child relation, even when no child rows were found, and ends at a table without child
// relations inside the kind. Those relations must therefore never lead back to a table higher up.
std::unique_ptr<ExchangeWriter::TableSet> ExchangeWriter::prefetch(const QString& logicalRecord, const QString& table,
                                                                  std::vector<RowRef> rows)
{
    auto set = std::make_unique<TableSet>();
    set->table = table;
    set->rows = std::move(rows);
    CacheTableXmlInfo(table);
    // The keys of all rows of the table, then their classifications in a few statements.
    set->keys.reserve(qsizetype(set->rows.size()));
    for (const RowRef& r : set->rows) {
        r.rs->SetAbsolutePosition(r.position);
        set->keys << m_cache.SqlKey(table, r.rs);
    }
    set->classes = classesOf(table, set->keys);

    // The child relations inside the kind, and the children of all rows through each.
    RecordsetPtr relations = m_dd.GetLogicalRecordChildRelations(logicalRecord, table);
    struct Relation {
        QString joinName, table;
        QStringList parentNames, childNames;
    };
    // The relations are copied out and their recordset closed before the recursion starts, so none
    // stays open while deeper levels are read.
    std::vector<Relation> found;
    for (; !ddrs::AtEnd(relations); ddrs::MoveNext(relations)) {
        if (ddrs::Text(relations, QStringLiteral("NextLogicalRecordName")).compare(logicalRecord, Qt::CaseInsensitive) != 0)
            continue;
        Relation r;
        r.joinName = ddrs::Text(relations, QStringLiteral("JoinName"));
        r.table = ddrs::Text(relations, QStringLiteral("Table2"));
        RecordsetPtr fields = m_dd.GetRelationFields(r.joinName);
        for (; !ddrs::AtEnd(fields); ddrs::MoveNext(fields)) {
            r.parentNames << ddrs::Text(fields, QStringLiteral("Field1"));
            r.childNames << ddrs::Text(fields, QStringLiteral("Field2"));
        }
        ddrs::Close(fields);
        found.push_back(r);
    }
    ddrs::Close(relations);

    for (const Relation& r : found) {
        TableSet::Rel rel;
        rel.joinName = r.joinName;
        rel.perRow.resize(set->rows.size());
        std::vector<RowRef> childRows;
        QHash<QString, std::vector<int>> byTuple;  // child indexes by their relation values
        if (!r.parentNames.isEmpty()) {
            // Distinct values of the parents' first relation field select the candidates; the
            // whole tuple assigns each to its parent.
            QStringList literals;
            QSet<QString> seen;
            for (const RowRef& row : set->rows) {
                row.rs->SetAbsolutePosition(row.position);
                const Variant v = row.rs->Fields(r.parentNames.first()).Value();
                if (IsNull(v) || IsEmpty(v))
                    continue;
                const QString lit = clsDD_Dsp::SqlLiteral(v);
                if (!seen.contains(lit)) {
                    seen.insert(lit);
                    literals << lit;
                }
            }
            // Only the first relation field goes into the statement, so it can return too many
            // rows. For a parent with the values (7, 2) it fetches the children under 7, and the
            // tuple then picks those that also have 2.
            for (qsizetype start = 0; start < literals.size(); start += kWriterChunk) {
                RecordsetPtr rs = ddrs::OpenReadOnly(
                    m_data, QStringLiteral("select * from ") + r.table + QStringLiteral(" where ") + r.childNames.first() +
                                QStringLiteral(" in (") + literals.mid(start, kWriterChunk).join(QStringLiteral(", ")) +
                                QLatin1Char(')'));
                QList<int> childFields;
                for (const QString& n : r.childNames)
                    childFields << rs->Fields().IndexOf(n);
                // A missing child field stops the export here, before its index of -1 is used to
                // read a value.
                if (childFields.contains(-1))
                    throw std::runtime_error(("The relation " + r.joinName + " names a field that " + r.table +
                                              " does not have.").toStdString());
                for (long p = 1; !ddrs::NoRows(rs) && p <= rs->RecordCount(); ++p) {
                    rs->SetAbsolutePosition(p);
                    const QString tuple = WriterTupleText(rs, childFields);
                    if (tuple.isEmpty())
                        continue;
                    // byTuple keeps indexes into childRows, and each entry there holds on to its
                    // recordset, which therefore stays open for writing. A candidate that fits no
                    // parent remains in the child set, but no perRow list names it, so it is not
                    // written.
                    byTuple[tuple].push_back(int(childRows.size()));
                    childRows.push_back({rs, p});
                }
            }
            QList<int> parentFields;
            const db::Recordset* last = nullptr;
            for (size_t i = 0; i < set->rows.size(); ++i) {
                const RowRef& row = set->rows[i];
                // The rows of a child set can come from several recordsets, one per statement, so
                // the field positions are looked up again whenever the recordset changes.
                if (row.rs.get() != last) {
                    last = row.rs.get();
                    parentFields.clear();
                    for (const QString& n : r.parentNames)
                        parentFields << row.rs->Fields().IndexOf(n);
                }
                if (parentFields.contains(-1))
                    continue;
                row.rs->SetAbsolutePosition(row.position);
                // A parent with a Null in its relation fields has the empty tuple, which was not
                // stored above, and so gets no children.
                const auto it = byTuple.constFind(WriterTupleText(row.rs, parentFields));
                if (it != byTuple.constEnd())
                    rel.perRow[i] = *it;
            }
        }
        rel.child = prefetch(logicalRecord, r.table, std::move(childRows));
        set->rels.push_back(std::move(rel));
    }
    return set;
}

// Writes the rows whose indexes are in which, each with its children nested inside it. Children go
// two levels deeper because the Rel_ element takes the level between: at level 1 a record is
// indented by 2 blanks, its fields and Rel_ elements by 4, and a child record by 6.
bool ExchangeWriter::writeSet(const QString& logicalRecord, const TableSet& set, const std::vector<int>& which, int level,
                              bool showProgress, long& position)
{
    const QString fill(2 * (level + 1), QLatin1Char(' '));
    const QString indent(2 * level, QLatin1Char(' '));
    bool cancelled = false;
    for (size_t n = 0; n < which.size() && !cancelled; ++n) {
        const int i = which[n];
        const QString& sqlKey = set.keys.at(i);
        writeRow(logicalRecord, set.table, set.rows[size_t(i)], sqlKey, set.classes.value(sqlKey.toCaseFolded()), level);
        for (const TableSet::Rel& rel : set.rels) {
            if (cancelled)
                break;
            // The Rel_ element is written even when the row has no children through this relation.
            m_out.WriteLine(fill + QStringLiteral("<Rel_") + rel.joinName + QLatin1Char('>'));
            long ignored = 0;
            if (!rel.perRow[size_t(i)].empty())
                cancelled = writeSet(logicalRecord, *rel.child, rel.perRow[size_t(i)], level + 2, false, ignored);
            m_out.WriteLine(fill + QStringLiteral("</Rel_") + rel.joinName + QLatin1Char('>'));
        }
        m_out.WriteLine(indent + QStringLiteral("</Rec_") + set.table + QLatin1Char('>'));
        ++position;
        // Only top rows report progress, and only after their end tag. A cancel thus takes effect
        // between whole records and leaves no element open.
        if (showProgress && !cancelled && progress)
            cancelled = progress(position);
    }
    return cancelled;
}

void ExchangeWriter::writeRow(const QString& logicalRecord, const QString& table, const RowRef& row,
                              const QString& sqlKey, const QHash<QString, int>& classes, int level)
{
    const RecordsetPtr& rs = row.rs;
    // Reading other rows has moved the shared recordset since prefetch, so it is positioned again.
    rs->SetAbsolutePosition(row.position);
    const TableInfo& info = CacheTableXmlInfo(table);
    const QString indent(2 * level, QLatin1Char(' '));
    const QString fill(2 * (level + 1), QLatin1Char(' '));

    const Shape& shape = shapeOf(table, rs);
    QString line = indent + QStringLiteral("<Rec_") + table;
    QString keyText;
    // Key values 5 and 2 give id="<table>_5_2". A missing or Null key field adds an empty text,
    // and when all are empty the id is left out.
    for (qsizetype k = 0; k < shape.keyFields.size(); ++k) {
        const int f = shape.keyFields.at(k);
        const QString t = f < 0 ? QString() : WriterValueText(rs->Fields(f).Value());
        if (!keyText.isEmpty())
            keyText += QLatin1Char('_');
        keyText += t;
    }
    if (!keyText.isEmpty())
        line += QStringLiteral(" id=\"") + table + QLatin1Char('_') + ExchangeText::EscapeXmlAttribute(keyText) +
                QLatin1Char('"');
    // References: consecutive rows of one JoinName make one attribute; a Null or 0 drops it.
    QString pendingName, pendingValue;
    bool dropped = false;
    const auto flush = [&] {
        if (!pendingName.isEmpty() && !dropped)
            line += QStringLiteral(" Ref_") + pendingName + QStringLiteral("=\"") + pendingValue + QLatin1Char('"');
        pendingName.clear();
    };
    // A JoinName with the values 7 and 3 gives Ref_<JoinName>="<table>_7_3"; with 7 and 0 the
    // whole attribute is dropped. The test for dropping comes after both branches so that it
    // covers the first value too, and the flush after the loop writes the last attribute.
    for (qsizetype i = 0; i < info.references.size(); ++i) {
        const Reference& ref = info.references.at(i);
        const int f = shape.referenceFields.at(i);
        const Variant v = f < 0 ? Null() : rs->Fields(f).Value();
        if (ref.joinName != pendingName) {
            flush();
            pendingName = ref.joinName;
            dropped = false;
            pendingValue = ref.table + QLatin1Char('_') + ExchangeText::EscapeXmlAttribute(WriterValueText(v));
        } else if (!dropped) {
            pendingValue += QLatin1Char('_') + ExchangeText::EscapeXmlAttribute(WriterValueText(v));
        }
        if (IsNull(v) || IsEmpty(v) || WriterValueText(v) == QLatin1String("0"))
            dropped = true;
    }
    flush();
    line += QLatin1Char('>');
    m_out.WriteLine(line);

    static const QString kLetters = QStringLiteral("UCST");
    const bool isLocation = table.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0;
    for (int f = 0; f < shape.names.size(); ++f) {
        const Variant v = rs->Fields(f).Value();
        const QString& name = shape.names.at(f);
        // A Null field gets no element, while an empty text gets an empty one, so the two stay
        // distinct in the document. For a location, a Null Geometry is instead the occasion to
        // work the geometry out.
        if (IsNull(v) || IsEmpty(v)) {
            if (isLocation && name.compare(QLatin1String("Geometry"), Qt::CaseInsensitive) == 0)
                writeGeometry(logicalRecord, rs, fill, indent);
            continue;
        }
        QString element = fill + QLatin1Char('<') + name;
        const int level1 = classes.isEmpty() ? 1 : classes.value(shape.foldedNames.at(f), 1);
        // Class 2 takes the letter at index 1, "C", and class 4 the one at index 3, "T". Class 1,
        // also assumed where nothing is stored, and values outside 2 to 4 write no attribute.
        if (level1 >= 2 && level1 <= 4)
            element += QStringLiteral(" Class=\"") + kLetters.at(level1 - 1) + QLatin1Char('"');
        element += QLatin1Char('>');
        // Only the memo type takes the CDATA route with its stricter cleaning; other types keep
        // characters above code 127.
        if (shape.types.at(f) == db::adLongVarWChar)
            element += ExchangeText::CdataSection(CStr(v));
        else
            element += ExchangeText::EscapeXmlText(CStr(v));
        element += QStringLiteral("</") + name + QLatin1Char('>');
        m_out.WriteLine(element);
    }
    copyFiles(table, rs, sqlKey);
}

// Puts the geometry in a file of its own and leaves a reference in the document. False means that
// nothing was written, because there is no geometry source, no layer name or no GML for the row.
bool ExchangeWriter::writeGeometry(const QString& logicalRecord, const RecordsetPtr& rs, const QString& fill,
                                   const QString& indent)
{
    if (!m_geometry || IsNull(ddrs::Value(rs, QStringLiteral("LayerName"))))
        return false;
    QString gml;
    if (!m_geometry->LocationGml(rs, QString(), indent, QStringLiteral("\r\n"), gml))
        return false;
    QString base = Utilities::CleanFileName(m_dd.SqlIdToDisplayId(m_dd.MakeLogicalRecordSqlId(logicalRecord, rs)));
    if (base.isEmpty())
        base = QStringLiteral("Location");
    // Two records whose names clean to the same text get a counter, so neither file is lost.
    QString name = base;
    // A second "Harbour" becomes "Harbour_2", a third "Harbour_3". Names are compared without
    // case, as some file systems do, and stay remembered across batches because all geometry files
    // share one folder.
    for (int n = 2; m_geometryNames.contains(name.toCaseFolded()); ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    m_geometryNames.insert(name.toCaseFolded(), name);
    const QString file = name + QStringLiteral(".xml");
    // With parse="text" an XInclude processor inserts the file as characters, not as elements of
    // this document.
    m_out.WriteLine(fill + QStringLiteral("<Geometry>") + fill + indent + QStringLiteral("<xi:include href=\"") +
                    ExchangeText::EscapeXmlAttribute(file) + QStringLiteral("\" parse=\"text\"/>") + fill +
                    QStringLiteral("</Geometry>"));
    QFile out(m_workFolder + QLatin1Char('/') + file);
    // The document already refers to the file at this point, so a failure to create it must end
    // the export.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("The geometry file " + file + " could not be written: " + out.errorString())
                                     .toStdString());
    out.write((gml + QStringLiteral("\r\n")).toLatin1());
    return true;
}

void ExchangeWriter::copyOne(const QString& from, const QString& to, const QString& table, const QString& sqlKey,
                             const QString& name)
{
    // A name with a folder part is noted in m_skipped and the export goes on; a source file that
    // is missing ends it.
    if (!WriterBareName(name)) {
        m_skipped << QStringLiteral("%1 (%2): the file name \"%3\" is not a plain file name; the file was not copied.")
                         .arg(table, sqlKey, name);
        return;
    }
    const QFileInfo source(from);
    // isFile follows links, so a link needs its own test to be refused.
    if (source.isSymLink() || !source.isFile())
        throw std::runtime_error(("The file " + QDir::toNativeSeparators(from) + " of " + table + " (" + sqlKey +
                                  ") was not found.")
                                     .toStdString());
    // QFile::copy does not overwrite. An icon shared by several rows is copied to the same place
    // again, so the earlier copy has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error(("The file " + QDir::toNativeSeparators(from) + " could not be copied.").toStdString());
    // The copy takes over the source's permissions; without this a read-only source would leave a
    // copy that is hard to replace or delete.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

void ExchangeWriter::copyFiles(const QString& table, const RecordsetPtr& rs, const QString& sqlKey)
{
    if (table.compare(QLatin1String("CertificationAttachment"), Qt::CaseInsensitive) == 0) {
        const QString name = ddrs::TextIfAny(rs, QStringLiteral("FileName"));
        if (name.isEmpty())
            return;
        const QString id = ddrs::TextIfAny(rs, QStringLiteral("CertificationAttachmentID")).trimmed();
        bool numeric = false;
        id.toLongLong(&numeric);
        // The number becomes a folder name below Attachments, in the source and in the work
        // folder, so any other text is refused before a path is built from it.
        if (!numeric) {
            m_skipped << QStringLiteral("%1 (%2): the attachment has no number; the file was not copied.").arg(table, sqlKey);
            return;
        }
        const QString folder = m_workFolder + QStringLiteral("/Attachments/") + id;
        QDir().mkpath(folder);
        copyOne(m_dataFolder + QStringLiteral("/Attachments/") + id + QLatin1Char('/') + name,
                folder + QLatin1Char('/') + name, table, sqlKey, name);
        return;
    }
    QStringList iconFields;
    if (table.compare(QLatin1String("StationPalette"), Qt::CaseInsensitive) == 0)
        iconFields << QStringLiteral("PaletteIconFilename");
    else if (table.compare(QLatin1String("StationType"), Qt::CaseInsensitive) == 0)
        iconFields << QStringLiteral("StationIconFilename") << QStringLiteral("GenericIconFilename");
    // The Icons folder must already exist in the work folder: unlike the attachment folder it is
    // not created here, and QFile::copy makes no folders. A name of blanks only is empty after
    // trimming, and copyOne then lists it as skipped.
    for (const QString& f : iconFields) {
        if (!ddrs::HasField(rs, f))
            continue;
        const QString raw = ddrs::TextIfAny(rs, f);
        if (raw.isEmpty())
            continue;
        const QString name = raw.trimmed();
        copyOne(m_dataFolder + QStringLiteral("/Icons/") + name, m_workFolder + QStringLiteral("/Icons/") + name, table,
                sqlKey, name);
    }
}
