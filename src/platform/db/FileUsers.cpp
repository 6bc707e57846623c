// The marks by which programs tell each other that they have a database file open.
#include "FileUsers.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>

#include <chrono>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Past the bytes SQLite locks (from 1 GiB on, 512 bytes): a lock here never meets one of its own.
constexpr off_t kUseByte = 0x40000000 + 0x400;

struct Mark {
    int fd = -1;
    int count = 0;
};

QMutex& MarksMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, Mark>& Marks()
{
    static QHash<QString, Mark> marks;
    return marks;
}

#if defined(F_OFD_SETLK)
// Locks of the open file itself (not of the process), so that they conflict between two
// connections of one process as between two programs, and closing another descriptor of the
// file keeps them.
enum class Lock { Taken, HeldElsewhere, Unsupported };

Lock LockUseByte(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kUseByte;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return Lock::Taken;
    // Only a conflict means another holder; a file system without such locks marks nothing.
    return errno == EAGAIN || errno == EACCES ? Lock::HeldElsewhere : Lock::Unsupported;
}

bool SameFile(int fd, const QByteArray& path)
{
    struct stat open {}, named {};
    return fstat(fd, &open) == 0 && stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// A shared lock on the file that stands under the path, or -1 when none could be had in time
// (or the platform gives none: then the program goes on unmarked, as SQLite itself would).
int SharedLock(const QString& path, int timeoutMs, bool* timedOut)
{
    const QByteArray name = path.toLocal8Bit();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT)
            return -1;  // unreadable here: SQLite reports what is wrong with it
        const Lock taken = fd >= 0 ? LockUseByte(fd, F_RDLCK) : Lock::HeldElsewhere;
        if (taken == Lock::Taken) {
            if (SameFile(fd, name))
                return fd;
            // A compaction put a new file in place while this waited: mark the new one.
            ::close(fd);
            if (clock.elapsed() >= timeoutMs)
                return -1;
            continue;
        }
        if (fd >= 0)
            ::close(fd);
        if (taken == Lock::Unsupported)
            return -1;
        // A compaction holds the file, or has it set aside for a moment: wait for it.
        if (clock.elapsed() >= timeoutMs) {
            *timedOut = fd >= 0;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
#endif

}  // namespace

bool EnterFileUse(const QString& key, const QString& path, int timeoutMs)
{
    QMutexLocker lock(&MarksMutex());
    Mark& mark = Marks()[key];
    if (mark.count == 0) {
#if defined(F_OFD_SETLK)
        bool timedOut = false;
        mark.fd = SharedLock(path, std::max(0, timeoutMs), &timedOut);
        if (timedOut) {
            Marks().remove(key);
            return false;
        }
#else
        Q_UNUSED(path);
        Q_UNUSED(timeoutMs);
#endif
    }
    ++mark.count;
    return true;
}

void LeaveFileUse(const QString& key)
{
    QMutexLocker lock(&MarksMutex());
    auto it = Marks().find(key);
    if (it == Marks().end())
        return;
    if (--it->count > 0)
        return;
    // Only now, with no connection of this process on the file: closing a descriptor of a file
    // drops the process's own (SQLite's) locks on it.
    if (it->fd >= 0)
        ::close(it->fd);
    Marks().erase(it);
}

QStringList FilesInUseHere()
{
    QMutexLocker lock(&MarksMutex());
    return Marks().keys();
}

bool FileInUseHere(const QString& key)
{
    QMutexLocker lock(&MarksMutex());
    return Marks().contains(key);
}

ExclusiveFileHold::ExclusiveFileHold(const QString& path)
{
#if defined(F_OFD_SETLK)
    m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0) {
        // Not writable here: nothing to mark with, and the compaction reports what is wrong.
        m_held = true;
        return;
    }
    m_held = LockUseByte(m_fd, F_WRLCK) != Lock::HeldElsewhere;
#else
    Q_UNUSED(path);
    m_held = true;
#endif
}

ExclusiveFileHold::~ExclusiveFileHold()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace db
