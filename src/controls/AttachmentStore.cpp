#include "controls/AttachmentStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
void MakeWritable(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}
}

bool CopyIn(const QString& folder, const QString& source, const QString& name, QString& error)
{
    QDir().mkpath(folder); // usually there already; a real failure shows at the copy
    const QString target = Join(folder, name);
    if (QFileInfo::exists(source)) {
        if (QFileInfo::exists(target)) {
            MakeWritable(target);
            QFile::remove(target);
        }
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
    QFile::setPermissions(target, QFile::permissions(target) &
                                      ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup |
                                        QFileDevice::WriteOther));
    return true;
}

bool Remove(const QString& folder, const QString& name, QString& error)
{
    const QString path = Join(folder, name);
    if (!QFileInfo::exists(path))
        return true;
    MakeWritable(path);
    QFile f(path);
    if (!f.remove()) {
        error = f.errorString();
        return false;
    }
    return true;
}

QString ViewerCopyPath(const QString& tempFolder, const QString& name)
{
    QString temp = tempFolder;
    if (!temp.endsWith(QLatin1Char('/')))
        temp += QLatin1Char('/');
    const QString copy = temp + QStringLiteral("KAVLOTMP/") + name;
    if (copy.size() > 254)
        return temp + name;
    QDir().mkpath(temp + QStringLiteral("KAVLOTMP"));
    return copy;
}

bool MakeCopy(const QString& source, const QString& copy, QString& error)
{
    if (QFileInfo::exists(copy)) {
        MakeWritable(copy);
        if (!QFile::remove(copy)) {
            error = QStringLiteral("The earlier copy is still in use.");
            return false;
        }
    }
    QFile in(source);
    if (!in.copy(copy)) {
        error = in.errorString();
        return false;
    }
    return true;
}
}
