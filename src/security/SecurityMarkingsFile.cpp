/*
 * Builds the text and the name of the markings companion file and, after the user confirms, writes
 * it. Split supplies the path parts for both the companion's name and the file name quoted inside
 * it. ConfirmSecurityMarkingsFile drives the sequence: show the text, remove an old companion,
 * compose the new one, write it. The text functions touch no files, so they can be called without
 * side effects.
 */
#include "security/SecurityMarkingsFile.h"

#include <QCoreApplication>
#include <QFile>

#include "platform/core/Variant.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"

namespace SecurityMarkingsFile {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

PathParts Split(const QString& path)
{
    PathParts parts;
    // The later of the two separators wins, so mixed paths work: "C:\out/data.v2.txt" gives the
    // folder "C:\out/", the base name "data" and the extension "v2.txt". Without a separator the
    // result is -1, which makes the folder empty and the name the whole path.
    const int slash = int(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')));
    parts.folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const int dot = int(name.indexOf(u'.'));
    parts.baseName = dot < 0 ? name : name.left(dot);
    parts.extension = dot < 0 ? QString() : name.mid(dot + 1);
    return parts;
}

QString CompanionPath(const QString& outputPath)
{
    const PathParts parts = Split(outputPath);
    // The extension plays no part: "report.txt" and "report.csv" in one folder both lead to
    // "report_Security.txt".
    return parts.folder + parts.baseName + QStringLiteral("_Security.txt");
}

QString ConfirmationText(const QString& outputPath, const QString& marking, const QString& cover)
{
    // The output file with its folder, as it will be written.
    const QString gap = kCrLf + kCrLf;
    return QStringLiteral("The classification of the file") + gap + outputPath + gap +
           QStringLiteral("which you are about to create is") + gap + marking + gap + cover + gap +
           QStringLiteral("The markings above will be written to file") + gap + CompanionPath(outputPath);
}

QStringList CoverPieces(const QString& cover)
{
    QStringList pieces;
    int start = 0;
    while (start < cover.size()) {
        const QString window = cover.mid(start, 60);
        // A line end takes precedence even when a blank stands later in the window. The separator
        // at the break is skipped, two characters for CR LF and one for a blank, because the
        // caller adds its own line end. Every branch moves start forward, which is what ends the
        // loop.
        const int lineEnd = int(window.lastIndexOf(kCrLf));
        const int blank = int(window.lastIndexOf(u' '));
        if (lineEnd >= 0) {
            pieces << window.left(lineEnd);
            start += lineEnd + 2;
        } else if (blank >= 0) {
            pieces << window.left(blank);
            start += blank + 1;
        } else {
            pieces << window;
            start += int(window.size());
        }
    }
    return pieces;
}

QString CompanionText(const QString& outputPath, const QString& marking, const QString& cover, const QString& version,
                      const QDateTime& gmt)
{
    const PathParts parts = Split(outputPath);
    const QString name = QStringLiteral("  ") + parts.baseName + u'.' + parts.extension;
    // Padding keeps the three indexes below valid: "3.2" is printed as "3.2 rev 0". The conversion
    // to numbers also drops leading zeros, so "3.02.7" reads "3.2 rev 7".
    QStringList v = version.split(u'.');
    while (v.size() < 3)
        v << QStringLiteral("0");
    const QStringList lines = {
        QStringLiteral("This file contains the security markings for file "),
        QString(),
        name,
        QString(),
        QStringLiteral("created by KAVLO version ") + QString::number(v[0].toInt()) + u'.' +
            QString::number(v[1].toInt()) + QStringLiteral(" rev ") + QString::number(v[2].toInt()) +
            QStringLiteral(" on ") + DateToText(gmt) + QStringLiteral(" GMT"),
        QString(),
        QStringLiteral("The classification of file "),
        QString(),
        name,
        QString(),
        QStringLiteral("is"),
        QString(),
        QStringLiteral("  ") + marking,
        QString(),
    };
    QString text;
    for (const QString& line : lines + CoverPieces(cover))
        text += line + kCrLf;
    return text;
}

}  // namespace SecurityMarkingsFile

namespace modKavloUtilities {

bool ConfirmSecurityMarkingsFile(const QString& outputPath, const QString& marking, const QString& cover,
                                 QString* error)
{
    namespace smf = SecurityMarkingsFile;
    LongTextOptions options;
    options.title = QStringLiteral("Save to File - Security Markings");
    options.text = smf::ConfirmationText(outputPath, marking, cover);
    options.showOk = true;
    options.showCancel = true;
    // Cancelling leaves error as the caller passed it. A caller that tells cancelling from failing
    // by an empty error must therefore pass in an empty string.
    if (Dialogs().LongText(options).canceled)
        return false;
    const QString path = smf::CompanionPath(outputPath);
    // Gives the reason only when the caller asked for one, and returns false so that a failing
    // step can return in one statement.
    const auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // If the old companion cannot be removed, nothing new is written and the old one stays.
    if (QFile::exists(path) && !QFile::remove(path))
        return failed(QStringLiteral("The file ") + path + QStringLiteral(" cannot be replaced."));
    QFile file(path);
    // The time is taken after the user's OK, not when the dialog was opened.
    const QByteArray bytes = Utilities::TextToByteArray(smf::CompanionText(
        outputPath, marking, cover, QCoreApplication::applicationVersion(), Utilities::GmtNow()));
    // A write that accepts fewer bytes than the text has counts as a failure, just like a file
    // that does not open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return failed(QStringLiteral("The file ") + path + QStringLiteral(" cannot be written: ") + file.errorString());
    return true;
}

}  // namespace modKavloUtilities
