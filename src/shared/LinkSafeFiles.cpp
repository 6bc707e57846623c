/*
 * Deletes files and folders and takes write permission off files, refusing any path that is itself
 * a symbolic link. File and folder removal share one routine, which examines the path without
 * following it before it touches anything. A failure comes back as false with a text in error,
 * which stays untouched on success. The name test stands apart: it judges only the characters of a
 * name and does not look at the disk.
 */
#include "shared/LinkSafeFiles.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace LinkSafeFiles
{
namespace
{
fs::path PathOf(const QString& path)
{
    QString p = path;
    // With a trailing separator the system resolves a link to the folder behind it, so "store/"
    // would hide that store is a link. The size test keeps "/" itself.
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return fs::path(QFile::encodeName(p).toStdString());
}

QString Text(const std::error_code& ec) { return QString::fromLocal8Bit(ec.message().c_str()); }
}

bool IsLink(const QString& path)
{
    std::error_code ec;
    // A path that is missing or cannot be examined counts as no link.
    return fs::is_symlink(fs::symlink_status(PathOf(path), ec));
}

bool MakeReadOnly(const QString& path, QString& error)
{
    if (IsLink(path)) {
        error = LinkRefusal(path);
        return false;
    }
    std::error_code ec;
    // Only the write bits go: 0644 becomes 0444. This call follows links, so the refusal above has
    // to come first.
    fs::permissions(PathOf(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    if (ec) {
        error = QStringLiteral("'") + QDir::toNativeSeparators(path) + QStringLiteral("' could not be made read-only: ") +
                Text(ec) + u'.';
        return false;
    }
    return true;
}

QString LinkRefusal(const QString& path)
{
    // Where the link leads, as it is written: the program follows no link, wherever it points.
    std::error_code ec;
    const fs::path target = fs::read_symlink(PathOf(path), ec);
    const QString to = ec ? QString() : QString::fromLocal8Bit(target.c_str());
    return QStringLiteral("'") + path + QStringLiteral("' is a link") +
           (to.isEmpty() ? QString() : QStringLiteral(" (to '") + QDir::toNativeSeparators(to) + QStringLiteral("')")) +
           QStringLiteral(", not a file or folder of its own; the program does not write or remove anything through a "
                          "link. It is left as it is; remove it by hand.");
}

namespace
{
// Removes path (a folder with all it holds when tree), refusing a link at path itself.
bool Remove(const QString& path, bool tree, QString& error)
{
    const fs::path p = PathOf(path);
    std::error_code ec;
    // The status is that of the link itself, so a link whose target is gone still exists here and
    // is refused, not taken for a missing file.
    const fs::file_status status = fs::symlink_status(p, ec);
    if (!fs::exists(status))
        return true;
    if (fs::is_symlink(status)) {
        error = LinkRefusal(path);
        return false;
    }
    // remove_all takes links inside as the links themselves. A read-only file goes like any
    // other: removal needs only its folder to be writable, so read-only folders are opened
    // first (never through a link).
    if (tree && fs::is_directory(status)) {
        fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
        // Each folder gets its permissions before increment steps into it, so the same walk can
        // read a folder that was closed. is_directory follows links, hence the second test.
        for (fs::recursive_directory_iterator it(p, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        // Opening the folders only prepares the removal; whether it failed is decided by the
        // removal itself.
        ec.clear();
    }
    const bool removed = tree ? fs::remove_all(p, ec) != static_cast<std::uintmax_t>(-1) : fs::remove(p, ec);
    if (ec || !removed) {
        error = ec ? Text(ec) : QStringLiteral("The file could not be removed.");
        return false;
    }
    return true;
}
}

bool RemoveFolder(const QString& folder, QString& error) { return Remove(folder, true, error); }

bool RemoveFile(const QString& path, QString& error) { return Remove(path, false, error); }

bool IsPlainName(const QString& name)
{
    // ".." is refused anywhere in the name, so "a..b" fails too.
    if (name.isEmpty() || name.size() > 200 || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(':') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
            c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            return false;
    }
    return true;
}
}
