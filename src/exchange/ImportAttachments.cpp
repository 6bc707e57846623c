/*
 * Walks the attachment rows of the import database and copies the named member of the exchange
 * archive into a folder for that attachment number. The first row that can't be served ends the
 * call with an exception, and the files unpacked for earlier rows stay on disk.
 */
#include "exchange/ImportAttachments.h"

#include "dictionary/RecordsetAccess.h"
#include "exchange/ImportCompare.h"
#include "exchange/ImportGeometry.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"
#include "shared/LinkSafeFiles.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace ImportAttachments {

void Stage(ziparchive::Reader* archive, const ConnectionPtr& import, const QString& attachmentsFolder)
{
    RecordsetPtr rows;
    try {
        rows = ddrs::OpenReadOnly(import, QStringLiteral("select CertificationAttachmentID, FileName from "
                                                         "CertificationAttachment where not IsNull(FileName)"));
    } catch (const VbError&) {
        return;  // an import database without the table holds no attachments
    }
    // Closes the row set before throwing, so a refusal doesn't leave it open on the import
    // database.
    const auto refuse = [&rows](const QString& why) {
        ddrs::Close(rows);
        throw std::runtime_error(why.toStdString());
    };
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString name = ddrs::Text(rows, QStringLiteral("FileName"));
        if (name.isEmpty())
            continue;
        const QString id = ImportCompare::KeyValueText(ddrs::Value(rows, QStringLiteral("CertificationAttachmentID")));
        // Checked before the name becomes part of a member name or a disk path.
        if (!ImportGeometry::IsBareMemberName(name))
            refuse(QStringLiteral("The attachment name \"") + name + QStringLiteral("\" is not a bare file name."));
        const QString member = QStringLiteral("Attachments/") + id + QLatin1Char('/') + name;
        // The count must be exactly one: with none there is no file, and with two it would be
        // unclear which is meant.
        if (!archive || archive->Count(member) != 1)
            refuse(QStringLiteral("The attachment ") + member + QStringLiteral(" is not in the import file."));
        // Attachment 12 with the file a.pdf comes from Attachments/12/a.pdf and lands in 12/a.pdf
        // below the folder.
        const QString folder = attachmentsFolder + QLatin1Char('/') + id;
        QDir().mkpath(folder);
        QFile::remove(folder + QLatin1Char('/') + name);
        QString error;
        if (!archive->ExtractAs(member, folder, name, error) ||
            !LinkSafeFiles::MakeReadOnly(folder + QLatin1Char('/') + name, error))
            refuse(error);
    }
    ddrs::Close(rows);
}

}  // namespace ImportAttachments
