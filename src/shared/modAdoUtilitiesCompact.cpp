#include "shared/modAdoUtilities.h"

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

}  // namespace

bool CompactDatabase(const QString& path, bool* inUse)
{
    if (inUse)
        *inUse = false;
    CWaitCursor cursor;
    cursor.SetCursor(11);

    QString base = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (base.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        base.chop(4);
    const QFileInfo baseInfo(base);
    const QString folder = baseInfo.path();
    const QString name = baseInfo.fileName();

    // The file keeps its own name and case; a differently cased path still finds it.
    QString database = existingNoCase(folder, name + QStringLiteral(".mdb"));
    const QString kept = existingNoCase(folder, name + QStringLiteral(".mak"));
    if (database.isEmpty() && !kept.isEmpty()) {
        // An earlier run was interrupted after the database was set aside: put it back first.
        database = folder + QLatin1Char('/') + name + QStringLiteral(".mdb");
        QFile::rename(kept, database);
    }
    if (database.isEmpty())
        database = folder + QLatin1Char('/') + name + QStringLiteral(".mdb");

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
