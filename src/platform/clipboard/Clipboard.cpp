/*
 * Puts texts and images on the system clipboard and reads texts back, with the same text functions
 * also serving drag-and-drop data. The clipboard versions fetch the board's QMimeData and hand it
 * to the QMimeData versions, so both follow the same rules. A format number is first turned into a
 * MIME type, and an unknown number gives an empty type, which ends a text read or write early. The
 * registered names form one list for the whole process, guarded by a mutex.
 */
#include "platform/clipboard/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMutex>
#include <QRegularExpression>

namespace {

// QMutex is not recursive, so RegisterFormat and FormatName, which both hold it, must not call
// each other.
QMutex g_lock;
QStringList g_names; // index i is format FirstRegistered + i

QString DecodeUpToNul(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > Clipboard::MaxBytes)
        return {};
    const qsizetype nul = bytes.indexOf('\0');
    // Invalid UTF-8 decodes to replacement characters, never to a failure.
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

// Null when no QGuiApplication is running, as in a console program; callers then report failure or
// do nothing.
QClipboard* Board()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

namespace Clipboard {

int RegisterFormat(const QString& name)
{
    static const QRegularExpression usable(QStringLiteral("^[A-Za-z0-9_.+-]{1,200}$"));
    if (!usable.match(name).hasMatch())
        return 0;
    QMutexLocker lock(&g_lock);
    qsizetype i = g_names.indexOf(name);
    if (i < 0) {
        // With 0xC000 as the first identifier, 16384 names fit up to 0xFFFF.
        if (FirstRegistered + g_names.size() > 0xFFFF)
            return 0;
        // Names are only appended, never removed or reordered, so an identifier keeps its meaning
        // for the life of the process.
        g_names.append(name);
        i = g_names.size() - 1;
    }
    return FirstRegistered + int(i);
}

QString FormatName(int format)
{
    QMutexLocker lock(&g_lock);
    const int i = format - FirstRegistered;
    return i >= 0 && i < g_names.size() ? g_names[i] : QString();
}

QString MimeType(int format)
{
    if (format == FormatText)
        return QStringLiteral("text/plain");
    const QString name = FormatName(format);
    return name.isEmpty() ? QString() : QStringLiteral("application/x-kavlo-") + name;
}

bool HasFormat(const QMimeData* data, int format)
{
    const QString mime = MimeType(format);
    if (!data || mime.isEmpty())
        return false;
    return format == FormatText ? data->hasText() : data->hasFormat(mime);
}

QString GetText(const QMimeData* data, int format)
{
    if (!HasFormat(data, format))
        return {};
    if (format == FormatText) {
        const QString text = data->text();
        if (text.size() > MaxBytes)
            return {};
        const qsizetype nul = text.indexOf(QChar(0));
        return nul < 0 ? text : text.left(nul);
    }
    return DecodeUpToNul(data->data(MimeType(format)));
}

void SetText(QMimeData* data, const QString& text, int format)
{
    const QString mime = MimeType(format);
    if (!data || mime.isEmpty())
        return;
    if (format == FormatText)
        data->setText(text);
    else
        data->setData(mime, text.toUtf8());
}

bool HasFormat(int format)
{
    QClipboard* board = Board();
    return board && HasFormat(board->mimeData(), format);
}

QString GetText(int format)
{
    QClipboard* board = Board();
    return board ? GetText(board->mimeData(), format) : QString();
}

bool SetText(const QString& text, int format)
{
    QClipboard* board = Board();
    const QString mime = MimeType(format);
    if (!board || mime.isEmpty())
        return false;
    // Keep what other formats already hold: a writer adds its format beside them.
    auto* data = new QMimeData;
    // setMimeData replaces the whole content, so the other formats must be copied over first or
    // they would be lost.
    if (const QMimeData* old = board->mimeData()) {
        for (const QString& f : old->formats())
            if (f != mime)
                data->setData(f, old->data(f));
    }
    if (text.isEmpty())
        data->setData(mime, QByteArray());
    else
        SetText(data, text, format);
    // The clipboard takes ownership of the new object, so it is not deleted here.
    board->setMimeData(data);
    return !text.isEmpty();
}

void Clear()
{
    if (QClipboard* board = Board())
        board->clear();
}

bool SetImage(const QImage& image)
{
    QClipboard* board = Board();
    if (!board || image.isNull())
        return false;
    board->setImage(image);
    return true;
}

} // namespace Clipboard
