#include "exchange/ExchangeWriter.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeStream.h"
#include "exchange/ExchangeText.h"
#include "platform/db/Connection.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <stdexcept>

namespace {

constexpr int kWriterChunk = 400;  // literals per IN list

QString WriterValueText(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// A stored file name that names a file directly in its folder: no folder parts, no way out.
bool WriterBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char(':')) &&
           !name.contains(QChar(0));
}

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
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        info.keyNames << ddrs::Text(keys, QStringLiteral("FieldName"));
    ddrs::Close(keys);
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

bool ExchangeWriter::WriteRecordXml(const QString& logicalRecord, const QString& table, const RecordsetPtr& rows,
                                    int level)
{
    if (!rows || ddrs::NoRows(rows))
        return false;
    std::vector<RowRef> refs;
    refs.reserve(size_t(rows->RecordCount()));
    for (long p = 1; p <= rows->RecordCount(); ++p)
        refs.push_back({rows, p});
    return writeRows(logicalRecord, table, refs, level, true);
}

QHash<QString, QHash<QString, int>> ExchangeWriter::classesOf(const QString& table, const QStringList& sqlKeys)
{
    QHash<QString, QHash<QString, int>> classes;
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

bool ExchangeWriter::writeRows(const QString& logicalRecord, const QString& table, const std::vector<RowRef>& rows,
                               int level, bool showProgress)
{
    if (rows.empty())
        return false;
    CacheTableXmlInfo(table);
    const QString fill(2 * (level + 1), QLatin1Char(' '));

    // The keys of all rows, then their classifications in a few statements.
    QStringList keys;
    keys.reserve(qsizetype(rows.size()));
    for (const RowRef& r : rows) {
        r.rs->SetAbsolutePosition(r.position);
        keys << m_dd.MakeSqlKey(table, r.rs);
    }
    const QHash<QString, QHash<QString, int>> classes = classesOf(table, keys);

    // The child relations inside the kind, and the children of all rows through each.
    struct Children {
        QString joinName;
        QString table;
        QList<int> parentFields;              // per recordset of the parents: resolved below
        QStringList parentNames;
        QHash<QString, std::vector<RowRef>> byParent;
    };
    std::vector<Children> children;
    RecordsetPtr relations = m_dd.GetLogicalRecordChildRelations(logicalRecord, table);
    for (; !ddrs::AtEnd(relations); ddrs::MoveNext(relations)) {
        if (ddrs::Text(relations, QStringLiteral("NextLogicalRecordName")).compare(logicalRecord, Qt::CaseInsensitive) != 0)
            continue;
        Children c;
        c.joinName = ddrs::Text(relations, QStringLiteral("JoinName"));
        c.table = ddrs::Text(relations, QStringLiteral("Table2"));
        QStringList childNames;
        RecordsetPtr fields = m_dd.GetRelationFields(c.joinName);
        for (; !ddrs::AtEnd(fields); ddrs::MoveNext(fields)) {
            c.parentNames << ddrs::Text(fields, QStringLiteral("Field1"));
            childNames << ddrs::Text(fields, QStringLiteral("Field2"));
        }
        ddrs::Close(fields);
        if (!c.parentNames.isEmpty()) {
            // Distinct values of the parents' first relation field select the candidates; the
            // whole tuple assigns each to its parent.
            QStringList literals;
            QSet<QString> seen;
            for (const RowRef& r : rows) {
                r.rs->SetAbsolutePosition(r.position);
                const Variant v = r.rs->Fields(c.parentNames.first()).Value();
                if (IsNull(v) || IsEmpty(v))
                    continue;
                const QString lit = clsDD_Dsp::SqlLiteral(v);
                if (!seen.contains(lit)) {
                    seen.insert(lit);
                    literals << lit;
                }
            }
            for (qsizetype start = 0; start < literals.size(); start += kWriterChunk) {
                RecordsetPtr rs = ddrs::OpenReadOnly(
                    m_data, QStringLiteral("select * from ") + c.table + QStringLiteral(" where ") + childNames.first() +
                                QStringLiteral(" in (") + literals.mid(start, kWriterChunk).join(QStringLiteral(", ")) +
                                QLatin1Char(')'));
                QList<int> childFields;
                for (const QString& n : childNames)
                    childFields << rs->Fields().IndexOf(n);
                if (childFields.contains(-1))
                    throw std::runtime_error(("The relation " + c.joinName + " names a field that " + c.table +
                                              " does not have.").toStdString());
                for (long p = 1; !ddrs::NoRows(rs) && p <= rs->RecordCount(); ++p) {
                    rs->SetAbsolutePosition(p);
                    const QString tuple = WriterTupleText(rs, childFields);
                    if (!tuple.isEmpty())
                        c.byParent[tuple].push_back({rs, p});
                }
            }
        }
        children.push_back(std::move(c));
    }
    ddrs::Close(relations);

    bool cancelled = false;
    RecordsetPtr lastRs;
    QList<QList<int>> parentFieldIndexes;
    for (size_t i = 0; i < rows.size() && !cancelled; ++i) {
        const RowRef& r = rows[i];
        r.rs->SetAbsolutePosition(r.position);
        if (r.rs != lastRs) {
            lastRs = r.rs;
            parentFieldIndexes.clear();
            for (const Children& c : children) {
                QList<int> idx;
                for (const QString& n : c.parentNames)
                    idx << r.rs->Fields().IndexOf(n);
                parentFieldIndexes << idx;
            }
        }
        const QString& sqlKey = keys.at(qsizetype(i));
        writeRow(logicalRecord, table, r, sqlKey, classes.value(sqlKey.toCaseFolded()), level);
        for (size_t k = 0; k < children.size() && !cancelled; ++k) {
            const Children& c = children[k];
            m_out.WriteLine(fill + QStringLiteral("<Rel_") + c.joinName + QLatin1Char('>'));
            if (!parentFieldIndexes[qsizetype(k)].contains(-1)) {
                r.rs->SetAbsolutePosition(r.position);
                const auto found = c.byParent.find(WriterTupleText(r.rs, parentFieldIndexes[qsizetype(k)]));
                if (found != c.byParent.end())
                    cancelled = writeRows(logicalRecord, c.table, *found, level + 2, false);
            }
            m_out.WriteLine(fill + QStringLiteral("</Rel_") + c.joinName + QLatin1Char('>'));
        }
        m_out.WriteLine(QString(2 * level, QLatin1Char(' ')) + QStringLiteral("</Rec_") + table + QLatin1Char('>'));
        if (showProgress && !cancelled && progress)
            cancelled = progress(long(i) + 1);
    }
    return cancelled;
}

void ExchangeWriter::writeRow(const QString& logicalRecord, const QString& table, const RowRef& row,
                              const QString& sqlKey, const QHash<QString, int>& classes, int level)
{
    const RecordsetPtr& rs = row.rs;
    rs->SetAbsolutePosition(row.position);
    const TableInfo& info = CacheTableXmlInfo(table);
    const QString indent(2 * level, QLatin1Char(' '));
    const QString fill(2 * (level + 1), QLatin1Char(' '));

    QString line = indent + QStringLiteral("<Rec_") + table;
    QString keyText;
    for (const QString& k : info.keyNames) {
        const int f = rs->Fields().IndexOf(k);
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
    for (const Reference& ref : info.references) {
        const int f = rs->Fields().IndexOf(ref.field);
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
    for (int f = 0; f < rs->Fields().Count(); ++f) {
        db::Field& field = rs->Fields(f);
        const Variant v = field.Value();
        const QString name = field.Name();
        if (IsNull(v) || IsEmpty(v)) {
            if (isLocation && name.compare(QLatin1String("Geometry"), Qt::CaseInsensitive) == 0)
                writeGeometry(logicalRecord, rs, fill, indent);
            continue;
        }
        QString element = fill + QLatin1Char('<') + name;
        const int level1 = classes.value(name.toCaseFolded(), 1);
        if (level1 >= 2 && level1 <= 4)
            element += QStringLiteral(" Class=\"") + kLetters.at(level1 - 1) + QLatin1Char('"');
        element += QLatin1Char('>');
        if (field.Type() == db::adLongVarWChar)
            element += ExchangeText::CdataSection(CStr(v));
        else
            element += ExchangeText::EscapeXmlText(CStr(v));
        element += QStringLiteral("</") + name + QLatin1Char('>');
        m_out.WriteLine(element);
    }
    copyFiles(table, rs, sqlKey);
}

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
    for (int n = 2; m_geometryNames.contains(name.toCaseFolded()); ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    m_geometryNames.insert(name.toCaseFolded(), name);
    const QString file = name + QStringLiteral(".xml");
    m_out.WriteLine(fill + QStringLiteral("<Geometry>") + fill + indent + QStringLiteral("<xi:include href=\"") +
                    ExchangeText::EscapeXmlAttribute(file) + QStringLiteral("\" parse=\"text\"/>") + fill +
                    QStringLiteral("</Geometry>"));
    QFile out(m_workFolder + QLatin1Char('/') + file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("The geometry file " + file + " could not be written: " + out.errorString())
                                     .toStdString());
    out.write((gml + QStringLiteral("\r\n")).toLatin1());
    return true;
}

void ExchangeWriter::copyOne(const QString& from, const QString& to, const QString& table, const QString& sqlKey,
                             const QString& name)
{
    if (!WriterBareName(name)) {
        m_skipped << QStringLiteral("%1 (%2): the file name \"%3\" is not a plain file name; the file was not copied.")
                         .arg(table, sqlKey, name);
        return;
    }
    const QFileInfo source(from);
    if (source.isSymLink() || !source.isFile())
        throw std::runtime_error(("The file " + QDir::toNativeSeparators(from) + " of " + table + " (" + sqlKey +
                                  ") was not found.")
                                     .toStdString());
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error(("The file " + QDir::toNativeSeparators(from) + " could not be copied.").toStdString());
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
