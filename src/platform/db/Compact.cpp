// Compaction of a database file: a compacted copy written beside the target, then swapped in.
#include "Connection.h"
#include "FileUsers.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sqlite3.h>

namespace db {

QString FileKey(const QString& path);

namespace {

QString InUseMessage(const QString& path)
{
    return QStringLiteral("The database '%1' is in use by another user or program. Try again in a moment.").arg(path);
}

[[noreturn]] void fail(sqlite3* h, int rc, const QString& what)
{
    const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
    long number = errProvider;
    switch (rc & 0xff) {
    case SQLITE_FULL: number = errDiskFull; break;
    case SQLITE_BUSY: case SQLITE_LOCKED: number = errExclusiveInUse; break;
    case SQLITE_CANTOPEN: number = errFileNotFound; break;
    default: break;
    }
    if (number == errDiskFull)
        throw DbError(number, QStringLiteral("Not enough space on disk. (%1)").arg(what));
    if (number == errExclusiveInUse)
        throw DbError(number, InUseMessage(what));
    throw DbError(number, QStringLiteral("%1: %2").arg(what, msg));
}

Connection::CompactStepHook g_stepHook = nullptr;

void Step(int step, const QString& path)
{
    if (g_stepHook)
        g_stepHook(step, path);
}

const QString kKeep = QStringLiteral(".keep");
const QString kCompacting = QStringLiteral(".compacting");

}  // namespace

void Connection::SetCompactStepHook(CompactStepHook hook) { g_stepHook = hook; }

void Connection::RecoverCompact(const QString& path)
{
    const QString file = QString(path).replace(u'\\', u'/');
    const QString keep = file + kKeep;
    // Killed after the original stepped aside and before the copy took its name: the original,
    // whole, comes back (the copy goes below).
    if (!QFileInfo::exists(file) && QFileInfo::exists(keep))
        QFile::rename(keep, file);
    if (!QFileInfo::exists(file))
        return;   // nothing to recover from: what else lies there stays
    QFile::remove(keep);
    QFile::remove(file + kCompacting);
}

void Connection::Compact(const QString& source, const QString& target, int busyTimeoutMs)
{
    const QString src = QString(source).replace(u'\\', u'/');
    const QString tgt = QString(target).replace(u'\\', u'/');
    const bool inPlace = QFileInfo(src).absoluteFilePath() == QFileInfo(tgt).absoluteFilePath() ||
                         QFileInfo(src).canonicalFilePath() == QFileInfo(tgt).canonicalFilePath();
    if (inPlace)
        RecoverCompact(src);
    if (!QFileInfo::exists(src))
        throw DbError(errFileNotFound, QStringLiteral("Could not find file '%1'.").arg(src));
    if (!inPlace && QFileInfo::exists(tgt))
        throw DbError(errDatabaseExists, QStringLiteral("Database already exists: '%1'.").arg(tgt));

    if (FileInUseHere(FileKey(src)))
        throw DbError(errExclusiveInUse, InUseMessage(src));
    // The file is swapped at the end: another program that merely has it open (no lock held at
    // this moment) would be left writing to the file set aside. Held until the swap is done.
    std::optional<ExclusiveFileHold> hold;
    if (inPlace) {
        hold.emplace(src);
        if (!hold->Held())
            throw DbError(errExclusiveInUse, InUseMessage(src));
    }
    const QString tmp = tgt + kCompacting;
    if (QFileInfo::exists(tmp))
        QFile::remove(tmp);  // our own leftover of an interrupted run

    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(src.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(h);
        throw DbError(errFileNotFound, QStringLiteral("Could not open '%1'.").arg(src));
    }
    sqlite3_extended_result_codes(h, 1);
    // Another program's write holds the file only briefly: wait for it as the connections do.
    sqlite3_busy_timeout(h, std::max(0, busyTimeoutMs));
    // In use elsewhere: someone holds a transaction on it, so no exclusive lock can be had.
    rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(h);
        fail(nullptr, SQLITE_BUSY, src);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    if (inPlace)
        Step(1, src);
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(h, "VACUUM INTO ?", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray t = tmp.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close_v2(h);
        QFile::remove(tmp);
        if ((rc & 0xff) == SQLITE_FULL)
            throw DbError(errDiskFull, QStringLiteral("Not enough space on disk. (%1)").arg(tgt));
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw DbError(errExclusiveInUse, InUseMessage(src));
        throw DbError(errProvider, QStringLiteral("Could not compact '%1': %2").arg(src, msg));
    }
    sqlite3_close_v2(h);

    if (!inPlace) {
        if (!QFile::rename(tmp, tgt)) {
            QFile::remove(tmp);
            throw DbError(errProvider, QStringLiteral("Could not write '%1'.").arg(tgt));
        }
        return;
    }
    // In place: the original steps aside until the compacted copy stands under its name. A kill
    // at any moment leaves the data whole under one of the two names (RecoverCompact).
    Step(2, src);
    const QString keep = src + kKeep;
    if (QFileInfo::exists(keep))
        QFile::remove(keep);  // only reached while the database itself exists
    if (!QFile::rename(src, keep)) {
        QFile::remove(tmp);
        throw DbError(errExclusiveInUse, InUseMessage(src));
    }
    Step(3, src);
    if (!QFile::rename(tmp, src)) {
        QFile::rename(keep, src);
        QFile::remove(tmp);
        throw DbError(errProvider, QStringLiteral("Could not replace '%1' by its compacted copy.").arg(src));
    }
    Step(4, src);
    QFile::remove(keep);
    Step(5, src);
}

}  // namespace db
