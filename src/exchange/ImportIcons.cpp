#include "exchange/ImportIcons.h"

#include "dictionary/RecordsetAccess.h"
#include "exchange/ImportGeometry.h"
#include "platform/db/Enums.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"
#include "shared/DialogService.h"
#include "shared/LinkSafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>
#include <stdexcept>
#include <utility>

namespace ImportIcons {

namespace {

// The rows that name icon files.
const std::pair<const char*, const char*> kIconFields[] = {{"StationPalette", "PaletteIconFilename"},
                                                           {"StationType", "StationIconFilename"},
                                                           {"StationType", "GenericIconFilename"}};

// Something stands at the path: a file, a folder or a link, dangling or not.
bool Taken(const QString& path)
{
    return QFileInfo::exists(path) || LinkSafeFiles::IsLink(path);
}

bool SameContents(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (QFileInfo(a).size() != QFileInfo(b).size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(1 << 16);
        if (x != fb.read(x.size()))
            return false;
    }
    return fb.atEnd();
}

// "name (2).ext", "name (3).ext", ...: the first that neither folder holds and no other icon of
// this import took, no longer than a name column takes. Long names sharing their beginning cut
// to the same stem, so next keeps, for each stem, the number to go on from: each number is tried
// once for all of them.
QString FreeName(const QString& name, const QString& stagedFolder, const QString& iconFolder, const QSet<QString>& chosen,
                 QHash<QString, int>& next)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString tail = QStringLiteral(" (%1)").arg(n) + extension;
        const QString stem = base.left(255 - tail.size());
        int& from = next[stem + QLatin1Char('/') + QString::number(tail.size()) + extension];
        if (from > n) {
            n = from - 1;
            continue;
        }
        from = n + 1;
        const QString candidate = stem + tail;
        if (!chosen.contains(candidate) && !Taken(stagedFolder + QLatin1Char('/') + candidate) &&
            !Taken(iconFolder + QLatin1Char('/') + candidate))
            return candidate;
    }
}

// Calls visit with each row of the import database that can name an icon, and the column that
// names it; a table the import database lacks names no icons.
void EachIconRow(const ConnectionPtr& import, bool forUpdate,
                 const std::function<void(const RecordsetPtr& rows, const QString& column)>& visit)
{
    for (const auto& [table, field] : kIconFields) {
        const QString sql = QStringLiteral("select * from ") + QLatin1String(table);
        RecordsetPtr rows;
        try {
            rows = forUpdate ? ddrs::Open(import, sql, db::adOpenKeyset, db::adLockOptimistic)
                             : ddrs::OpenReadOnly(import, sql);
        } catch (const VbError&) {
            continue;
        }
        const QString column = QLatin1String(field);
        if (ddrs::HasField(rows, column))
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
                visit(rows, column);
        ddrs::Close(rows);
    }
}

// Each row names the file its icon ends up as: the lookup is by the name's letters, case aside,
// as the archive matches its members.
void RenameInRows(const ConnectionPtr& import, const QHash<QString, QString>& named)
{
    EachIconRow(import, true, [&](const RecordsetPtr& rows, const QString& column) {
        const QString name = ddrs::Text(rows, column).trimmed();
        const auto to = named.constFind(name.toCaseFolded());
        if (to == named.cend() || *to == name)
            return;
        ddrs::Assign(ddrs::FieldOf(rows, column), Variant(*to));
        rows->Update();
    });
}

}  // namespace

QStringList NamedIcons(const ConnectionPtr& import)
{
    QStringList names;
    // A file of many rows: each name found once, in time linear in the rows, and letter case
    // aside, as the archive matches its members (one picture, however its rows spell it).
    QSet<QString> seen;
    EachIconRow(import, false, [&](const RecordsetPtr& rows, const QString& column) {
        const QString name = ddrs::Text(rows, column).trimmed();
        if (!name.isEmpty() && !seen.contains(name.toCaseFolded())) {
            seen.insert(name.toCaseFolded());
            names << name;
        }
    });
    return names;
}

QString NameRefusal(const QStringList& names)
{
    for (const QString& name : names)
        if (!ImportGeometry::IsBareMemberName(name))
            return QStringLiteral("The icon name \"") + QuotedText(name, 100) + QStringLiteral("\" is not a bare file name.");
    return QString();
}

void Stage(ziparchive::Reader* archive, const ConnectionPtr& import, const QString& stagedFolder)
{
    const QStringList names = NamedIcons(import);
    if (const QString why = NameRefusal(names); !why.isEmpty())
        throw std::runtime_error(why.toStdString());
    if (!archive)
        return;
    for (const QString& name : names) {
        const QString member = QStringLiteral("Icons/") + name;
        if (archive->Count(member) != 1)
            throw std::runtime_error(("The icon " + member + " is not in the import file.").toStdString());
        QDir().mkpath(stagedFolder);
        QFile::remove(stagedFolder + QLatin1Char('/') + name);
        QString error;
        if (!archive->ExtractAs(member, stagedFolder, name, error))
            throw std::runtime_error(error.toStdString());
    }
}

QStringList Settle(const ConnectionPtr& import, const QString& stagedFolder, const QString& iconFolder)
{
    QStringList place;
    QHash<QString, QString> named;   // each staged icon's name, case folded: the name it ends up as
    QSet<QString> chosen;
    QHash<QString, int> next;
    const QStringList staged = QDir(stagedFolder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : staged) {
        const QString from = stagedFolder + QLatin1Char('/') + name;
        const QString existing = iconFolder + QLatin1Char('/') + name;
        named.insert(name.toCaseFolded(), name);
        if (!Taken(existing)) {
            place << from;
            chosen.insert(name);
            continue;
        }
        if (SameContents(from, existing) && !LinkSafeFiles::IsLink(existing))
            continue;  // the data folder holds this picture already
        const QString free = FreeName(name, stagedFolder, iconFolder, chosen, next);
        const QString to = stagedFolder + QLatin1Char('/') + free;
        if (!QFile::rename(from, to))
            throw std::runtime_error(("The icon " + name + " could not be given the free name " + free + ".").toStdString());
        chosen.insert(free);
        named.insert(name.toCaseFolded(), free);
        place << to;
    }
    if (!named.isEmpty())
        RenameInRows(import, named);
    return place;
}

void Place(const QStringList& staged, const QString& iconFolder)
{
    if (staged.isEmpty() || LinkSafeFiles::IsLink(iconFolder))
        return;
    QDir().mkpath(iconFolder);
    for (const QString& file : staged) {
        const QString to = iconFolder + QLatin1Char('/') + QFileInfo(file).fileName();
        if (!Taken(to))
            QFile::copy(file, to);
    }
}

}  // namespace ImportIcons
