#include "tree/AttachmentPlacement.h"

#include "shared/LinkSafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

[[noreturn]] void Refuse(const QString& why) { throw std::runtime_error(why.toStdString()); }

// Moves a folder to a name beside it (an empty folder there is replaced). "" or the reason.
QString Move(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A new empty folder beside `path`, named after it, made as any folder is (the user's default
// permissions, which the attachment folder it becomes keeps); "" when none can be made.
QString Beside(const QString& path, const char* what)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = path + QLatin1Char('.') + QLatin1String(what) + QLatin1Char('-') +
                                  QString::number(QRandomGenerator::global()->generate(), 36);
        if (QFileInfo::exists(candidate) || LinkSafeFiles::IsLink(candidate))
            continue;
        if (QDir().mkdir(candidate))
            return candidate;
        if (!QFileInfo::exists(candidate))
            return QString();
    }
    return QString();
}

void RemoveQuietly(const QString& folder)
{
    QString ignored;  // the folder is ours: nothing of the user's is in it
    LinkSafeFiles::RemoveFolder(folder, ignored);
}

}  // namespace

std::shared_ptr<AttachmentPlacement> AttachmentPlacement::Place(const QList<Folder>& folders)
{
    auto placement = std::make_shared<AttachmentPlacement>();
    // Every target first, before any folder is touched.
    for (const Folder& folder : folders) {
        const QString parent = QFileInfo(folder.path).path();
        for (const QString& path : {parent, folder.path})
            if (LinkSafeFiles::IsLink(path))
                Refuse(LinkSafeFiles::LinkRefusal(Native(path)));
        if (QFileInfo::exists(folder.path) && !QFileInfo(folder.path).isDir())
            Refuse(QStringLiteral("The attached file ") + (folder.files.isEmpty() ? QString() : folder.files.front().name) +
                   QStringLiteral(" cannot be placed: ") + Native(folder.path) +
                   QStringLiteral(" is a file where its attachment folder goes. Move that file away and try again."));
        if (!QDir().mkpath(parent))
            Refuse(QStringLiteral("The folder ") + Native(parent) + QStringLiteral(" could not be made."));
    }
    // Each folder's files are written beside it; a failure here has touched no folder.
    QStringList written;
    const auto dropWritten = [&written] {
        for (const QString& w : std::as_const(written))
            if (!w.isEmpty())
                RemoveQuietly(w);
    };
    try {
        for (const Folder& folder : folders) {
            const QString beside = Beside(folder.path, "new");
            if (beside.isEmpty())
                Refuse(QStringLiteral("No folder could be made beside ") + Native(folder.path) +
                       QStringLiteral(" for the attached files."));
            written << beside;
            for (const File& file : folder.files) {
                const QString to = beside + QLatin1Char('/') + file.name;
                QFile::remove(to);  // a second file of the same name takes the place of the first
                QFile source(file.from);
                if (!source.copy(to))
                    Refuse(QStringLiteral("The attached file ") + Native(file.from) +
                           QStringLiteral(" could not be copied to ") + Native(folder.path + QLatin1Char('/') + file.name) +
                           QStringLiteral(": ") + source.errorString() + QLatin1Char('.'));
                // Stored read-only, as every attached file is; a plain copy is writable.
                QString why;
                if (!LinkSafeFiles::MakeReadOnly(to, why))
                    Refuse(why);
            }
        }
        // The swap: each old folder aside, the new one in its place. A folder that cannot be
        // moved puts back every folder moved before it.
        for (qsizetype i = 0; i < folders.size(); ++i) {
            const Folder& folder = folders[i];
            Placed placed{folder.path, QString(), {}};
            for (const File& file : folder.files)
                placed.files << folder.path + QLatin1Char('/') + file.name;
            QString why;
            if (QFileInfo::exists(folder.path)) {
                placed.aside = Beside(folder.path, "replaced");
                why = placed.aside.isEmpty() ? QStringLiteral("no folder could be made beside it")
                                             : Move(folder.path, placed.aside);
                if (!why.isEmpty() && !placed.aside.isEmpty())
                    RemoveQuietly(placed.aside);
            }
            if (why.isEmpty()) {
                why = Move(written[i], folder.path);
                if (why.isEmpty())
                    written[i].clear();
                else if (!placed.aside.isEmpty())
                    Move(placed.aside, folder.path);
            }
            if (!why.isEmpty())
                Refuse(QStringLiteral("The attachment folder ") + Native(folder.path) +
                       QStringLiteral(" could not be replaced: ") + why + QLatin1Char('.'));
            placement->m_placed << placed;
        }
    } catch (...) {
        placement->Undo();
        dropWritten();
        throw;
    }
    return placement;
}

void AttachmentPlacement::putBack()
{
    for (auto it = m_placed.crbegin(); it != m_placed.crend(); ++it) {
        if (it->aside.isEmpty()) {
            RemoveQuietly(it->folder);
            continue;
        }
        // The new folder goes aside in turn, so that the old one finds its name free.
        const QString out = Beside(it->folder, "undone");
        if (out.isEmpty() || !Move(it->folder, out).isEmpty())
            RemoveQuietly(it->folder);
        Move(it->aside, it->folder);
        if (!out.isEmpty())
            RemoveQuietly(out);
    }
}

QStringList AttachmentPlacement::Keep()
{
    if (m_state != State::Placed)
        return {};
    m_state = State::Kept;
    QStringList left;
    for (const Placed& placed : std::as_const(m_placed)) {
        QString why;
        if (!placed.aside.isEmpty() && !LinkSafeFiles::RemoveFolder(placed.aside, why))
            left << QStringLiteral("The attachment folder ") + Native(placed.folder) +
                        QStringLiteral(" holds its new files, but its earlier files could not all be removed (") + why +
                        QStringLiteral("): they are left in ") + Native(placed.aside) +
                        QStringLiteral(". Remove that folder once they are no longer needed.");
    }
    return left;
}

void AttachmentPlacement::Undo()
{
    if (m_state == State::Placed) {
        putBack();
    } else if (m_state == State::Kept) {
        QString ignored;
        for (const Placed& placed : std::as_const(m_placed)) {
            for (const QString& file : placed.files)
                LinkSafeFiles::RemoveFile(file, ignored);
            if (placed.aside.isEmpty())
                QDir().rmdir(placed.folder);  // only when empty
        }
    }
    m_state = State::Undone;
}

QStringList AttachmentPlacement::Files() const
{
    QStringList files;
    for (const Placed& placed : m_placed)
        files << placed.files;
    return files;
}
