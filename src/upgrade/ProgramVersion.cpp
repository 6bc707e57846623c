#include "upgrade/ProgramVersion.h"

#include "platform/core/ProgramVersionMark.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace ProgramVersion {

namespace {
// A program file larger than this is not searched: the read stays bounded.
constexpr qint64 kMaxProgramBytes = qint64(1) << 30;
constexpr qint64 kChunkBytes = qint64(1) << 20;
constexpr int kMaxVersionChars = 48;

// The version after the mark at `at`, or "" when what follows is no version ended by a NUL (the
// reader's own copy of the mark is followed by a NUL at once).
QString VersionAt(const QByteArray& buffer, qsizetype at)
{
    QByteArray text;
    for (qsizetype i = at; i < buffer.size() && text.size() <= kMaxVersionChars; ++i) {
        const char c = buffer[i];
        if (c == '\0') {
            static const QRegularExpression shape(QStringLiteral("^\\d{1,5}(\\.\\d{1,5}){0,3}$"));
            const QString version = QString::fromLatin1(text);
            return shape.match(version).hasMatch() ? version : QString();
        }
        text += c;
    }
    return {};
}
}  // namespace

QString GetProgramVersion(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxProgramBytes)
        return {};
    const QByteArray mark(KAVLO_VERSION_MARK_PREFIX);
    const qint64 overlap = mark.size() + kMaxVersionChars + 1;
    QByteArray buffer;
    for (;;) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty())
            break;
        buffer += chunk;
        for (qsizetype at = buffer.indexOf(mark); at >= 0; at = buffer.indexOf(mark, at + 1)) {
            const qsizetype valueAt = at + mark.size();
            if (buffer.size() - valueAt <= kMaxVersionChars && !file.atEnd())
                break;  // read on: the version may go on in the next chunk
            const QString version = VersionAt(buffer, valueAt);
            if (!version.isEmpty())
                return version;
        }
        if (buffer.size() > overlap)
            buffer = buffer.right(overlap);
    }
    return {};
}

QString CaptionSuffix(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    const auto part = [&](int i) { return i < parts.size() ? QString::number(parts[i].toInt()) : QStringLiteral("0"); };
    return QStringLiteral(" (v") + part(0) + QLatin1Char('.') + part(1) + QStringLiteral(" rev ") + part(3) +
           QLatin1Char(')');
}

}  // namespace ProgramVersion
