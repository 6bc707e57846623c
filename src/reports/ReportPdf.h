#pragma once
// Saving a laid-out document as a PDF file the user names.
#include <QString>

#include <functional>

namespace print {
class PrintDoc;
}

namespace ReportPdf {

inline const QString Filter = QStringLiteral("KAVLO PDF Files (*.pdf)|*.pdf");
// The general preview's filter.
inline const QString PreviewFilter = QStringLiteral("Adobe PDF File (*.pdf)|*.pdf");

// The chosen name with its extension replaced by ".pdf" (a name without one gets it).
QString WithPdfExtension(const QString& path);
// Asks for the file (save dialog with filter, starting with initialName); once a file is chosen,
// goOn (when given) may still stop it; then writes the document there and returns the path
// written, or "" when the user cancelled or the file could not be written (the user is told why).
QString SaveAsPdf(const print::PrintDoc& doc, const QString& initialName, const QString& filter = Filter,
                  const std::function<bool()>& goOn = {});

} // namespace ReportPdf
