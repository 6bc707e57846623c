#include "controls/AttachmentStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "shared/LinkSafeFiles.h"

namespace AttachmentStore
{
bool IsPlainName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return name != QLatin1String(".");
}

QString RefusalMessage(const QString& name)
{
    return QStringLiteral("The attachment name '") + name +
           QStringLiteral("' is not a plain file name. Only a file inside the attachment folder can be used.");
}

QString Join(const QString& folder, const QString& name)
{
    return folder + name;
}

QString NormalizeFolder(const QString& folder)
{
    QString f = folder.trimmed();
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')) && !f.endsWith(QLatin1Char('\\')))
        f += QLatin1Char('/');
    return f;
}

namespace
{
// The store's folder without its final separator, as the link check wants it.
QString Bare(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))))
        f.chop(1);
    return f;
}

bool RefuseLinks(const QString& folder, const QString& path, QString& error)
{
    for (const QString& p : {Bare(folder), path}) {
        if (!p.isEmpty() && LinkSafeFiles::IsLink(p)) {
            error = LinkSafeFiles::LinkRefusal(p);
            return true;
        }
    }
    return false;
}
}

bool CopyIn(const QString& folder, const QString& source, const QString& name, QString& error)
{
    const QString target = Join(folder, name);
    if (RefuseLinks(folder, target, error))
        return false;
    QDir().mkpath(folder); // usually there already; a real failure shows at the copy
    if (QFileInfo::exists(source)) {
        if (!LinkSafeFiles::RemoveFile(target, error))
            return false;
        QFile in(source);
        if (!in.copy(target)) {
            error = in.errorString();
            return false;
        }
    } else {
        QFile out(target);
        if (!out.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            error = out.errorString();
            return false;
        }
    }
    return LinkSafeFiles::MakeReadOnly(target, error);
}

bool MayRemove(const QString& folder, const QString& name, QString& error)
{
    return !RefuseLinks(folder, Join(folder, name), error);
}

bool Remove(const QString& folder, const QString& name, QString& error)
{
    const QString path = Join(folder, name);
    if (RefuseLinks(folder, path, error))
        return false;
    return LinkSafeFiles::RemoveFile(path, error);
}

namespace
{
struct Waiting {
    QStringList copied;
    QStringList replaced;
};
QHash<QString, Waiting>& WaitingFiles()
{
    static QHash<QString, Waiting> files;
    return files;
}
QString FolderKey(const QString& folder)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(NormalizeFolder(folder)));
}
void AddOnce(QStringList& names, const QString& name)
{
    if (!names.contains(name))
        names << name;
}
}

void NoteCopied(const QString& folder, const QString& name)
{
    Waiting& w = WaitingFiles()[FolderKey(folder)];
    w.replaced.removeAll(name);
    AddOnce(w.copied, name);
}

void NoteReplaced(const QString& folder, const QString& name)
{
    Waiting& w = WaitingFiles()[FolderKey(folder)];
    if (!w.copied.contains(name))
        AddOnce(w.replaced, name);
}

bool IsPendingCopy(const QString& folder, const QString& name)
{
    const auto it = WaitingFiles().constFind(FolderKey(folder));
    return it != WaitingFiles().constEnd() && it->copied.contains(name);
}

void Settle(const QString& folder, const QString& kept)
{
    const auto it = WaitingFiles().find(FolderKey(folder));
    if (it == WaitingFiles().end())
        return;
    const Waiting w = *it;
    WaitingFiles().erase(it);
    const QString f = NormalizeFolder(folder);
    QString error;
    for (const QString& name : w.copied + w.replaced)
        if (name != kept && IsPlainName(name))
            Remove(f, name, error);
}

QString ViewerFolder()
{
    // Made once per run under a fresh name (mode 0700), so nothing another user put in the
    // temporary folder is ever followed or emptied.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/KAVLO-view-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

QString ViewerCopyPath(const QString& viewerFolder, const QString& name)
{
    if (viewerFolder.isEmpty())
        return QString();
    return Bare(viewerFolder) + QLatin1Char('/') + name;
}

bool IsRegistrationDatabase(const QString& path)
{
    return db::Connection::FileHasTable(path, QStringLiteral("orbit"));
}

bool MakeCopy(const QString& source, const QString& copy, QString& error)
{
    if (copy.isEmpty()) {
        error = QStringLiteral("No temporary folder could be made for the copy.");
        return false;
    }
    if (!LinkSafeFiles::RemoveFile(copy, error)) {
        if (!LinkSafeFiles::IsLink(copy))
            error = QStringLiteral("The earlier copy is still in use.");
        return false;
    }
    QFile in(source);
    if (!in.copy(copy)) {
        error = in.errorString();
        return false;
    }
    // The copy keeps the stored file's read-only state, which a plain copy drops.
    if (!(QFileInfo(source).permissions() & QFileDevice::WriteOwner))
        return LinkSafeFiles::MakeReadOnly(copy, error);
    return true;
}
}
