/*
 * Builds the parts of an exchange file that surround its records: the read-me text, the document's
 * opening up to the last header element, its closing tag, and the progress callback for packing
 * and unpacking. WriteFrameStart and WriteFrameEnd write to an ExchangeStream, and the record
 * elements belong between the two calls. The read-me and the header both take their version from
 * CurrentVersion, so the two agree.
 */
#include "exchange/ExchangeFormat.h"

#include "exchange/ExchangeStream.h"
#include "exchange/ExchangeText.h"
#include "platform/core/Variant.h"
#include "shared/clsWaitWindow.h"

#include <QCoreApplication>
#include <QStringList>

namespace ExchangeFormat {

ProgramVersion CurrentVersion()
{
    // Empty parts are skipped so that an unset version yields no parts and keeps the defaults
    // 1.0.0; "6.2" gives 6.2.0, and a part that is no number counts as 0.
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    ProgramVersion v;
    if (parts.size() > 0)
        v.major = parts.at(0).toInt();
    if (parts.size() > 1)
        v.minor = parts.at(1).toInt();
    if (parts.size() > 2)
        v.revision = parts.at(2).toInt();
    return v;
}

QString VersionText(const ProgramVersion& v)
{
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

std::function<bool(qint64 done, qint64 total)> ZipProgressWindow(clsWaitWindow& wait, const QString& title,
                                                                  const QString& firstLine, bool cancelButton,
                                                                  qint64 showFrom)
{
    // The lambda is mutable because shown must last from call to call, so that the window opens
    // once. wait is held by reference and must outlive the returned function.
    return [&wait, title, firstLine, cancelButton, showFrom, shown = false](qint64 done, qint64 total) mutable {
        if (total < showFrom)
            return false;
        if (!shown) {
            wait.CancelButtonVisible(cancelButton);
            wait.CreateWaitWindow(1, 100, firstLine, QString(), title);
            shown = true;
        }
        const auto mb = [](qint64 bytes) { return QString::number(double(bytes) / 1e6, 'f', 1); };
        // The percentage is worked out in 64 bits before the cast: 48,000,000 of 96,000,000 gives
        // 50 and "48.0 of 96.0 MB". A total of 0 counts as finished, which also avoids the
        // division.
        return wait.UpdateWaitWindow(int(total > 0 ? done * 100 / total : 100), QStringLiteral("#"),
                                     mb(done) + QStringLiteral(" of ") + mb(total) + QStringLiteral(" MB"));
    };
}

QByteArray ReadMeText(const QString& marking, const QDateTime& gmtNow)
{
    const ProgramVersion v = CurrentVersion();
    QString product = QCoreApplication::applicationName();
    if (product.isEmpty())
        product = QStringLiteral("KAVLO");
    // arg runs on the version literal alone, so a "%1" inside the marking or the product name
    // stays as it is.
    const QString text = marking + QStringLiteral("\r\n\r\nThis file created by ") + product +
                         QStringLiteral(" version %1.%2 rev %3\r\n").arg(v.major).arg(v.minor).arg(v.revision) +
                         QStringLiteral("on ") + DateToText(gmtNow) + QStringLiteral(" GMT\r\n");
    // Plain ASCII: anything else becomes "?".
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes += c.unicode() < 128 ? char(c.unicode()) : '?';
    return bytes;
}

void WriteFrameStart(ExchangeStream& out, const QString& cover, const Header& h)
{
    out.WriteLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
    out.WriteLine(QStringLiteral("<!--"));
    // The comment must not end early: marking and cover go through the comment rule.
    out.WriteLine(ExchangeText::EscapeXmlComment(h.highestClassification));
    out.WriteLine();
    QString body = ExchangeText::EscapeXmlComment(cover);
    // CR LF is replaced before the lone CR, otherwise each CR LF would become two line breaks.
    // WriteLine then ends every line itself.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : body.split(QLatin1Char('\n')))
        out.WriteLine(line);
    out.WriteLine();
    out.WriteLine(QStringLiteral("-->"));
    out.WriteLine(QStringLiteral("<KAVLO xmlns:gml=\"") + kGmlNamespace + QLatin1Char('"'));
    out.WriteLine(QStringLiteral("  xmlns:xi=\"") + kXIncludeNamespace + QStringLiteral("\">"));
    // The content goes in as given: free text must be escaped by the caller, while numbers, dates
    // and the version go in plain.
    const auto element = [&out](const char* name, const QString& content) {
        out.WriteLine(QStringLiteral("  <%1>").arg(QLatin1String(name)) + content +
                      QStringLiteral("</%1>").arg(QLatin1String(name)));
    };
    element("FileType", kFileType);
    element("Version", VersionText(CurrentVersion()));
    element("TopLogicalRecordName", ExchangeText::EscapeXmlText(h.topLogicalRecordName));
    element("TopRecordCount", QString::number(h.topRecordCount));
    element("ExportDate", DateToText(h.exportDate));
    element("Description", ExchangeText::EscapeXmlText(h.description).trimmed());
    // Escaped too: the marking is text of the document like any other.
    element("HighestClassification", ExchangeText::EscapeXmlText(h.highestClassification));
    element("PurgeReplace", h.purgeReplace ? QStringLiteral("True") : QStringLiteral("False"));
}

void WriteFrameEnd(ExchangeStream& out)
{
    out.WriteLine(QStringLiteral("</KAVLO>"));
}

}  // namespace ExchangeFormat
