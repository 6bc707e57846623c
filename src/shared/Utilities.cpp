#include "shared/Utilities.h"

#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QSequentialIterable>
#include <QTimer>

#include <chrono>

#include <cstring>
#include <vector>
#include "platform/core/ClassificationLetters.h"

namespace Utilities {

// ---- Texts ------------------------------------------------------------------------------------

QString TextBetween(const QString& text, const QString& startDelimiter, const QString& endDelimiter)
{
    qsizetype from = 0;
    if (!startDelimiter.isEmpty()) {
        const qsizetype at = text.indexOf(startDelimiter);
        if (at < 0)
            return QString();
        from = at + startDelimiter.size();
    }
    if (endDelimiter.isEmpty())
        return text.mid(from);
    const qsizetype end = text.indexOf(endDelimiter, from);
    if (end < 0)
        return QString();
    return text.mid(from, end - from);
}

int FindMatchingBracket(const QString& text, int position)
{
    if (position < 1 || position > text.size())
        return -1;
    const QChar open = text[position - 1];
    QChar close = QLatin1Char(')');
    if (open == QLatin1Char('['))
        close = QLatin1Char(']');
    else if (open == QLatin1Char('{'))
        close = QLatin1Char('}');
    int depth = 1;
    for (int i = position; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == open)
            ++depth;
        else if (c == close)
            --depth;
        if (depth == 0)
            return i + 1;
    }
    return -1;
}

QString BracketedText(const QString& text, int startPosition, QChar openingChar)
{
    if (startPosition < 1)
        return QString();
    const qsizetype at = text.indexOf(openingChar, startPosition - 1);
    if (at < 0)
        return QString();
    const int close = FindMatchingBracket(text, int(at) + 1);
    if (close < 0)
        return QString();
    return text.mid(at + 1, close - int(at) - 2);
}

int SplitAtToken(const QString& text, const QStringList& tokens, QString& leftPart, QString& rightPart)
{
    // Upper-cased character by character so that positions stay those of the text.
    QString upper = text;
    for (QChar& c : upper)
        c = c.toUpper();
    std::vector<QChar> closers;
    for (int i = 0; i + 1 < upper.size(); ++i) {
        const QChar c = upper[i];
        if (!closers.empty()) {
            if (c == closers.back())
                closers.pop_back();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            closers.push_back(c);
            continue;
        }
        if (c == QLatin1Char('(')) { closers.push_back(QLatin1Char(')')); continue; }
        if (c == QLatin1Char('[')) { closers.push_back(QLatin1Char(']')); continue; }
        if (c == QLatin1Char('{')) { closers.push_back(QLatin1Char('}')); continue; }
        for (int t = 0; t < tokens.size(); ++t) {
            const QString& token = tokens[t];
            if (token.isEmpty())
                continue;
            if (QStringView(upper).mid(i, token.size()) == token) {
                leftPart = text.left(i);
                rightPart = text.mid(i + token.size());
                return t;
            }
        }
    }
    return -1;
}

QString ReplaceFirst(const QString& searchText, const QString& replacement, const QString& text)
{
    if (searchText.isEmpty())
        return text;
    const qsizetype at = text.indexOf(searchText, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    QString result = text;
    result.replace(at, searchText.size(), replacement);
    return result;
}

QString ReplaceAll(const QString& searchText, const QString& replacement, const QString& text)
{
    if (text.isEmpty() || searchText.isEmpty())
        return text;
    if (replacement.contains(searchText, Qt::CaseInsensitive)) {
        // Repeating would never end: replace each occurrence of the original text once.
        QString result = text;
        return result.replace(searchText, replacement, Qt::CaseInsensitive);
    }
    QString current = text;
    for (;;) {
        QString next = ReplaceFirst(searchText, replacement, current);
        if (next == current)
            return current;
        current = std::move(next);
    }
}

QString RemoveAll(const QString& text, const QString& searchText)
{
    return ReplaceAll(searchText, QString(), text);
}

QString AfterFirstDot(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('.'));
    return at < 0 ? text : text.mid(at + 1);
}

bool IsTrueText(const QString& text)
{
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

int ClassificationLetterToLevel(const QString& text)
{
    return ClassificationLetters::LevelOfFirstLetter(text);
}

// ---- Paths and files ----------------------------------------------------------------------------

namespace {
bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

qsizetype lastSeparator(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}
}  // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return info.exists() && !info.isDir();
}

void SplitPath(const QString& path, QString& folder, QString& name, QString& extension)
{
    const qsizetype sep = lastSeparator(path);
    folder = path.left(sep + 1);
    const QString file = path.mid(sep + 1);
    const qsizetype dot = file.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        name = file;
        extension.clear();
    } else {
        name = file.left(dot);
        extension = file.mid(dot + 1);
    }
}

QString WithTrailingBackslash(const QString& path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path;
    return path + QLatin1Char('/');
}

QString CleanFileName(const QString& fileName)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString result;
    result.reserve(fileName.size());
    for (const QChar c : fileName)
        if (!forbidden.contains(c) && c.unicode() >= 32)
            result += c;
    return result;
}

QString CleanPathFileName(const QString& path)
{
    QString folder, name, extension;
    SplitPath(path, folder, name, extension);
    return folder + CleanFileName(name) + QLatin1Char('.') + extension;
}

// ---- Arrays and numbers -------------------------------------------------------------------------

bool IsArrayDimensioned(const QVariant& value)
{
    if (!value.isValid() || value.metaType().id() == QMetaType::QString
        || value.metaType().id() == QMetaType::QByteArray)
        return value.metaType().id() == QMetaType::QByteArray && !value.toByteArray().isEmpty();
    if (value.canConvert<QVariantList>() && value.metaType().id() != QMetaType::Nullptr) {
        const QSequentialIterable it = value.value<QSequentialIterable>();
        return it.size() > 0;
    }
    return false;
}

qint32 MaxLong(qint32 a, qint32 b) { return a > b ? a : b; }
qint32 MinLong(qint32 a, qint32 b) { return a < b ? a : b; }
qint16 LowWord(qint32 value) { return qint16(quint16(quint32(value) & 0xFFFFu)); }
qint16 IsNonZero(qint16 value) { return value != 0 ? 1 : 0; }
bool IsChecked(qint16 value) { return value == 1; }

QByteArray TextToByteArray(const QString& text) { return text.toLatin1(); }
QString ByteArrayToText(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// ---- Processes and system -----------------------------------------------------------------------

RunResult RunAndWait(const QString& program, const QStringList& arguments, int showWindow, qint64 timeLimitMs,
                     bool captureOutput)
{
    Q_UNUSED(showWindow);
    constexpr qsizetype kKeptErrorBytes = 64 * 1024;
    RunResult result;
    QProcess process;
    process.setProcessChannelMode(captureOutput ? QProcess::SeparateChannels : QProcess::ForwardedOutputChannel);
    QByteArray errors, output;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
        errors += process.readAllStandardError();
        if (errors.size() > kKeptErrorBytes)
            errors = errors.right(kKeptErrorBytes);
    });
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += process.readAllStandardOutput();
        if (output.size() > kKeptErrorBytes)
            output = output.right(kKeptErrorBytes);
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    // A program that hangs (a question nobody answers, a loop) must not hold its caller for ever.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        result.timedOut = true;
        process.kill();
    });
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart) {
        if (timeLimitMs > 0)
            limit.start(std::chrono::milliseconds(timeLimitMs));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    limit.stop();
    if (process.error() == QProcess::FailedToStart) {
        result.errorOutput = process.errorString();
        return result;
    }
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    errors += process.readAllStandardError();
    output += process.readAllStandardOutput();
    result.output = QString::fromLocal8Bit(output.right(kKeptErrorBytes));
    result.started = true;
    result.crashed = !result.timedOut && process.exitStatus() == QProcess::CrashExit;
    result.exitCode = result.crashed || result.timedOut ? -1 : process.exitCode();
    result.errorOutput = QString::fromLocal8Bit(errors.right(kKeptErrorBytes));
    return result;
}

QString SystemErrorText(qint32 code)
{
    const QString codeLine = QStringLiteral("Dec: ") + QString::number(code) + QLatin1Char('\t')
                             + QStringLiteral("Hex: ")
                             + QString::number(quint32(code), 16).toUpper();
    QString text;
    if (code > 0) {
        const char* message = std::strerror(code);
        if (message && std::strncmp(message, "Unknown error", 13) != 0)
            text = QString::fromLocal8Bit(message);
    }
    if (text.isEmpty())
        return QStringLiteral("(No such error)\r\n\r\n") + codeLine;
    return text + QStringLiteral("\r\n\r\n") + codeLine;
}

}  // namespace Utilities
