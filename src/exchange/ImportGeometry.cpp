#include "exchange/ImportGeometry.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>

namespace {
const QString kGeometryIncludeQuery = QStringLiteral(
    "select * from Location where not IsNull(Geometry) and not IsNull(LayerName) and Left(Geometry,11) = '<xi:include'");
}

namespace ImportGeometry {

QString IncludeFileName(const QString& geometry)
{
    const QString text = geometry.trimmed();
    if (!text.startsWith(QLatin1String("<xi:include")))
        return QString();
    const int at = int(text.indexOf(QLatin1String("href=\"")));
    if (at < 0)
        return QString();
    const int from = at + 6;
    const int to = int(text.indexOf(QLatin1Char('"'), from));
    return to < 0 ? QString() : text.mid(from, to - from);
}

bool IsBareMemberName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.size() > 255)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?[]\"<>|").contains(c))
            return false;
    return true;
}

QList<MissingGeometryRow> FindMissing(clsDD_Dsp& dd, const ConnectionPtr& import, ziparchive::Reader* archive)
{
    ddrs::Execute(import, QStringLiteral("update Location set Geometry = Null where not IsNull(Geometry) and "
                                         "IsNull(LayerName) and Left(Geometry,11) = '<xi:include'"));
    QList<qint32> ids;
    RecordsetPtr rows = ddrs::OpenReadOnly(import, kGeometryIncludeQuery);
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString name = IncludeFileName(ddrs::Text(rows, QStringLiteral("Geometry")));
        if (!archive || !IsBareMemberName(name) || archive->Count(name) != 1)
            ids << CLng(ddrs::Value(rows, QStringLiteral("LocationID")));
    }
    ddrs::Close(rows);
    if (ids.isEmpty())
        return {};
    QStringList idTexts;
    for (const qint32 id : std::as_const(ids))
        idTexts << QString::number(id);
    rows = ddrs::OpenReadOnly(import, kGeometryIncludeQuery + QStringLiteral(" and LocationID in (") +
                                          idTexts.join(u',') + QStringLiteral(") order by LocationID"));
    QList<MissingGeometryRow> missing = modRuroDozUtilities::MissingGeometryRows(dd, rows);
    ddrs::Close(rows);
    // The level is the import's own classification rows', never a data-database record's that
    // happens to have the same key.
    for (MissingGeometryRow& m : missing) {
        const Variant level = ddrs::Scalar(import, QStringLiteral("select max(Class) from Field_Supp where "
                                                                  "LogicalRecordSqlKey = ") +
                                                       clsDD_Dsp::SqlLiteral(m.sqlKey));
        m.classification = IsNull(level) || IsEmpty(level) || CLng(level) < 1 ? 1 : int(CLng(level));
    }
    return missing;
}

void DropMissing(const ConnectionPtr& import, const QList<MissingGeometryRow>& missing)
{
    for (const MissingGeometryRow& m : missing)
        ddrs::Execute(import, QStringLiteral("update Location set LayerName = Null, Geometry = Null where LocationID = ") +
                                  QString::number(m.locationId));
}

bool RetrieveIncludes(const ConnectionPtr& connection, ziparchive::Reader* archive, const QString& folder,
                      QString& error)
{
    RecordsetPtr rows = ddrs::Open(connection, kGeometryIncludeQuery, db::adOpenKeyset, db::adLockOptimistic);
    bool ok = true;
    for (; ok && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString name = IncludeFileName(ddrs::Text(rows, QStringLiteral("Geometry")));
        if (!archive || !IsBareMemberName(name) || archive->Count(name) != 1) {
            error = QStringLiteral("The geometry file \"") + name + QStringLiteral("\" is not in the import file.");
            ok = false;
            break;
        }
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        QFile::remove(path);
        if (!archive->Extract(name, folder, true, error)) {
            ok = false;
            break;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("The geometry file \"") + name + QStringLiteral("\" could not be read.");
            ok = false;
            break;
        }
        ddrs::Assign(ddrs::FieldOf(rows, QStringLiteral("Geometry")),
                     Variant(QString::fromLatin1(file.readAll()).trimmed()));
        rows->Update();
    }
    ddrs::Close(rows);
    return ok;
}

}  // namespace ImportGeometry
