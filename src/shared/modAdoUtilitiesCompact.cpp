#include "shared/modAdoUtilities.h"

#include "platform/db/Connection.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modAdoUtilities {

namespace {

// The entry of the folder with that name, found without regard to letter case ("" when none).
QString existingNoCase(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return folder + QLatin1Char('/') + name;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return QString();
}

void removeIfExists(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}

struct Names {
    QString folder, name, database;
};

// The database's names from a path with or without ".mdb"; the file keeps its own name and case,
// a differently cased path still finds it.
Names namesOf(const QString& path)
{
    QString base = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (base.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        base.chop(4);
    const QFileInfo baseInfo(base);
    Names n{baseInfo.path(), baseInfo.fileName(), QString()};
    n.database = existingNoCase(n.folder, n.name + QStringLiteral(".mdb"));
    return n;
}

}  // namespace

QString RecoverInterruptedCompaction(const QString& path)
{
    Names n = namesOf(path);
    if (n.database.isEmpty()) {
        // An earlier run was interrupted after the database was set aside: put it back first
        // (under either name a compaction sets it aside).
        for (const QString& suffix : {QStringLiteral(".mdb.keep"), QStringLiteral(".mak")}) {
            const QString kept = existingNoCase(n.folder, n.name + suffix);
            if (kept.isEmpty())
                continue;
            n.database = kept.left(kept.size() - suffix.size()) + QStringLiteral(".mdb");
            QFile::rename(kept, n.database);
            break;
        }
    }
    if (n.database.isEmpty())
        n.database = n.folder + QLatin1Char('/') + n.name + QStringLiteral(".mdb");
    if (QFileInfo::exists(n.database))
        db::Connection::RecoverCompact(n.database);
    return n.database;
}

bool CompactDatabase(const QString& path, bool* inUse)
{
    if (inUse)
        *inUse = false;
    CWaitCursor cursor;
    cursor.SetCursor(11);

    const QString database = RecoverInterruptedCompaction(path);
    const Names n = namesOf(database);
    const QString& folder = n.folder;
    const QString& name = n.name;

    // Leftovers of earlier runs go only while the database itself stands under its name.
    if (QFileInfo::exists(database)) {
        for (const QString& leftover : {name + QStringLiteral("bak.mdb"), name + QStringLiteral("bak.ldb"),
                                        name + QStringLiteral(".mak"), name + QStringLiteral(".lak")})
            removeIfExists(existingNoCase(folder, leftover));
    }

    try {
        db::Connection::Compact(database, database);
    } catch (const db::DbError& e) {
        cursor.Restore();
        switch (e.Number()) {
        case 3026:
            Dialogs().MsgBox(QStringLiteral(" There is insufficient disk space to complete this operation. ")
                                 + QStringLiteral("Free up disk space and re-run this procedure."),
                             vbInformation, QStringLiteral("Insufficient Disk Space"));
            break;
        case 3045: case 3196: case 3356:
            if (inUse)
                *inUse = true;
            break;
        default:
            Dialogs().MsgBox(QStringLiteral("Unable to compact the database") + QStringLiteral("\r\n")
                                 + QStringLiteral(" Error number: ") + QString::number(e.Number())
                                 + QStringLiteral("\r\n") + QStringLiteral(" Error Description: ") + e.Description(),
                             vbCritical, QStringLiteral("Compact error"));
            break;
        }
        return false;
    }
    return true;
}

}  // namespace modAdoUtilities
