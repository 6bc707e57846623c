/*
 * Replaces the Attachments folder of a data folder with a staged one and keeps the earlier one
 * beside it, as Attachments.replaced, until the outcome is settled. Place makes the exchange;
 * after it, Finish removes the earlier folder or Undo puts it back. A kept folder still there
 * marks a replacement that was not ended, and Recover settles it by asking which folder fits the
 * database rows better.
 */
#include "shared/AttachmentSwap.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/LinkSafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace AttachmentSwap
{
namespace
{
QString Live(const QString& dataFolder) { return dataFolder + QStringLiteral("/Attachments"); }

// isDir follows a link to its target, so a link to a folder has to be ruled out separately.
bool IsFolder(const QString& path) { return QFileInfo(path).isDir() && !LinkSafeFiles::IsLink(path); }

// Both names swapped in one step where the system can; otherwise one after the other.
bool Exchange(const QString& a, const QString& b, QString& error)
{
    const QByteArray pa = QFile::encodeName(a), pb = QFile::encodeName(b);
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, pa.constData(), AT_FDCWD, pb.constData(), RENAME_EXCHANGE) == 0)
        return true;
    // These three codes mean that the kernel or the file system does not know the exchange, and
    // the renames below take over. Another code is a real failure and ends the attempt.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    // With a as the kept and b as the live folder: live goes to the .swap name, kept becomes live,
    // then .swap becomes kept. Between the first two steps there is no live folder.
    const QString aside = a + QStringLiteral(".swap");
    if (std::rename(pb.constData(), QFile::encodeName(aside).constData()) != 0 ||
        std::rename(pa.constData(), pb.constData()) != 0 ||
        std::rename(QFile::encodeName(aside).constData(), pa.constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// How many of the rows' files the folder holds.
long Found(const ConnectionPtr& data, const QString& folder)
{
    long found = 0;
    RecordsetPtr rows = data->Execute(QStringLiteral(
        "select CertificationAttachmentID, FileName from CertificationAttachment where not IsNull(FileName)"));
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const QString name = CStr(rows->Fields(QStringLiteral("FileName")).Value());
        const QString id = CStr(rows->Fields(QStringLiteral("CertificationAttachmentID")).Value()).trimmed();
        // Id and name become parts of a path, so both must be plain names. Attachment 12 with
        // scan.pdf counts when folder/12/scan.pdf is a file.
        if (!name.isEmpty() && LinkSafeFiles::IsPlainName(name) && LinkSafeFiles::IsPlainName(id) &&
            QFileInfo(folder + QLatin1Char('/') + id + QLatin1Char('/') + name).isFile())
            ++found;
    }
    rows->Close();
    return found;
}
}  // namespace

QString ReplacedFolder(const QString& dataFolder) { return dataFolder + QStringLiteral("/Attachments.replaced"); }

bool Place(const QString& staged, const QString& dataFolder, QString& error)
{
    const QString live = Live(dataFolder), kept = ReplacedFolder(dataFolder);
    // An import without attachments may have staged nothing; the empty folder gives the rename
    // below something to move.
    QDir().mkpath(staged);
    if (LinkSafeFiles::IsLink(live)) {
        error = LinkSafeFiles::LinkRefusal(QDir::toNativeSeparators(live));
        return false;
    }
    if (QFileInfo::exists(live) && !IsFolder(live)) {
        error = QDir::toNativeSeparators(live) +
                QStringLiteral(" is a file where the attachments folder goes. Move that file away and try again.");
        return false;
    }
    // The second test catches a link whose target is gone, for which exists returns false.
    if (QFileInfo::exists(kept) || LinkSafeFiles::IsLink(kept)) {
        error = QStringLiteral("The folder ") + QDir::toNativeSeparators(kept) +
                QStringLiteral(" of an earlier replacement is still there.");
        return false;
    }
    // The staged files take the kept name first, so the exchange is then between two neighbours in
    // the data folder.
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(kept).constData()) != 0) {
        error = QStringLiteral("The attachment files could not be moved into the data folder: ") +
                QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // With no live folder there is nothing to keep: the new files move straight on and no kept
    // folder remains.
    if (!QFileInfo::exists(live)) {
        if (std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(live).constData()) == 0)
            return true;
        error = QString::fromLocal8Bit(std::strerror(errno));
    } else if (Exchange(kept, live, error)) {
        return true;
    }
    error = QStringLiteral("The attachment files could not be moved into the data folder: ") + error;
    QString ignored;
    LinkSafeFiles::RemoveFolder(kept, ignored);
    return false;
}

void Undo(const QString& dataFolder)
{
    const QString live = Live(dataFolder), kept = ReplacedFolder(dataFolder);
    if (!IsFolder(kept))
        return;
    QString ignored;
    // After the exchange the kept name holds the new files, and those are what is removed.
    if (IsFolder(live) && Exchange(kept, live, ignored))
        LinkSafeFiles::RemoveFolder(kept, ignored);
    else if (!QFileInfo::exists(live))
        std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(live).constData());
}

// Empty text means that the earlier folder is gone or never was there; other text is a message for
// the user.
QString Finish(const QString& dataFolder)
{
    // What cannot go now is tried again at the next start; the next replacement waits for it.
    QString why;
    const QString kept = ReplacedFolder(dataFolder);
    if (!IsFolder(kept) || LinkSafeFiles::RemoveFolder(kept, why))
        return QString();
    return QStringLiteral("The attachments folder holds the new files, but the earlier ones could not all be removed (") +
           why + QStringLiteral("): they are left in ") + QDir::toNativeSeparators(kept) +
           QStringLiteral(". Remove that folder once they are no longer needed; until then no other import can replace "
                          "the attachments.");
}

void Recover(const ConnectionPtr& data, const QString& dataFolder)
{
    const QString live = Live(dataFolder), kept = ReplacedFolder(dataFolder);
    if (!IsFolder(kept))
        return;
    // A stop between two renames can leave no live folder; the kept one then takes its place.
    if (!QFileInfo::exists(live) && !LinkSafeFiles::IsLink(live)) {
        std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(live).constData());
        return;
    }
    try {
        // With 5 files found in kept and 3 in live, the rows belong to the earlier files and the
        // folders change back. At 4 and 4 the live folder stays.
        if (IsFolder(live) && Found(data, kept) > Found(data, live)) {
            QString ignored;
            if (!Exchange(kept, live, ignored))
                return;  // both stay for the next start
        }
    } catch (const std::exception&) {
        return;  // rows that cannot be read decide nothing; both stay
    }
    // Whichever folder now has the kept name lost the comparison and is removed.
    Finish(dataFolder);
}
}  // namespace AttachmentSwap
