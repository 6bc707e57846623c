#pragma once
// The container and the frame of an exchange file, shared by the writer and the reader: the
// member names, the read-me text, the document's prolog, comment, root element and header.
#include <QDateTime>
#include <QString>

#include <functional>

class ExchangeStream;
class clsWaitWindow;

namespace ExchangeFormat {

inline const QString kFileType = QStringLiteral("KAVLO Export File");
inline const QString kReadMe = QStringLiteral("ReadMe.txt");
inline const QString kDocument = QStringLiteral("export.xml");
inline const QString kSchema = QStringLiteral("export.xsd");
inline const QString kGmlNamespace = QStringLiteral("http://www.opengis.net/gml");
inline const QString kXIncludeNamespace = QStringLiteral("http://www.w3.org/2001/XInclude");
inline const QString kExtension = QStringLiteral(".kvl");

// The program version as major, minor and revision (missing parts 1, 0, 0).
struct ProgramVersion {
    int major = 1;
    int minor = 0;
    int revision = 0;
};
ProgramVersion CurrentVersion();
// "6.2.101"
QString VersionText(const ProgramVersion& v);

// A file of this many bytes or more takes a while to pack or unpack.
inline constexpr qint64 kZipWindowFrom = qint64(32) << 20;
// The deflate level of the exchange file, zip's own default: the best level (9) makes the file
// a tenth smaller and the whole export nearly twice as long (bench_exchange measures both).
inline constexpr int kPackLevel = 6;
// The progress of packing or unpacking the exchange file, done of total bytes, in the wait
// window: opened (title, first line, Cancel as asked) once total reaches showFrom, so a quick
// file shows none. The result is True when the user pressed Cancel.
std::function<bool(qint64 done, qint64 total)> ZipProgressWindow(clsWaitWindow& wait, const QString& title,
                                                                  const QString& firstLine, bool cancelButton,
                                                                  qint64 showFrom);

// The header of a document.
struct Header {
    QString topLogicalRecordName;
    qint32 topRecordCount = 0;
    QDateTime exportDate;  // GMT, whole seconds
    QString description;
    QString highestClassification;
    bool purgeReplace = false;
};

// The four lines of ReadMe.txt (CR LF after each), ASCII.
QByteArray ReadMeText(const QString& marking, const QDateTime& gmtNow);
// The frame up to the last header element: prolog, comment with marking and cover, root start,
// header.
void WriteFrameStart(ExchangeStream& out, const QString& cover, const Header& header);
void WriteFrameEnd(ExchangeStream& out);

}  // namespace ExchangeFormat
