#pragma once
// A folder (or a file) that nothing, root included, can move, rename, change or remove while this
// stands (the file system's immutable flag): a failure a test cannot otherwise bring about at that
// step. Works()
// is false where the flag cannot be set (not root, or a file system without it).
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testsupport {

class ScopedUnmovableFolder
{
public:
    explicit ScopedUnmovableFolder(const QString& folder) : m_folder(folder) { m_set = Flag(true); }
    ~ScopedUnmovableFolder()
    {
        if (m_set)
            Flag(false);
    }
    ScopedUnmovableFolder(const ScopedUnmovableFolder&) = delete;
    ScopedUnmovableFolder& operator=(const ScopedUnmovableFolder&) = delete;
    bool Works() const { return m_set; }

private:
    bool Flag(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    QString m_folder;
    bool m_set = false;
};

}  // namespace testsupport
