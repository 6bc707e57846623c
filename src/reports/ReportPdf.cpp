/*
 * Takes the name picked in a save dialog, gives it the .pdf ending, lets the caller's check veto
 * it, and only then writes the document. Only a finished file returns a path; a cancel, a veto or
 * a failed write returns an empty text.
 */
#include "reports/ReportPdf.h"

#include "platform/print/PrintDoc.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/modOpenOrSaveFile.h"

#include <QVariant>

namespace ReportPdf {

QString WithPdfExtension(const QString& path)
{
    QString folder, name, extension;
    Utilities::SplitPath(path, folder, name, extension);
    // No separator is added here, so folder has to come back from SplitPath with its own.
    return folder + name + QStringLiteral(".pdf");
}

QString SaveAsPdf(const print::PrintDoc& doc, const QString& initialName, const QString& filter,
                  const std::function<bool()>& goOn)
{
    QString fileName = initialName;
    int filterIndex = 1;
    QVariant flags = 0;
    if (!modOpenOrSaveFile::ShowSaveFileDialog(fileName, filter, filterIndex, QStringLiteral("pdf"), flags))
        return {};
    const QString path = WithPdfExtension(fileName);
    // An empty goOn counts as consent.
    if (goOn && !goOn())
        return {};
    QString error;
    if (!doc.WritePdf(path, &error)) {
        Dialogs().MsgBox(QStringLiteral("The PDF file ") + path + QStringLiteral(" could not be written.\r\n\r\n") + error,
                         vbOKOnly | vbExclamation, modKavloUtilities::ProgramName());
        return {};
    }
    return path;
}

} // namespace ReportPdf
