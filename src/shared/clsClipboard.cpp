#include "shared/clsClipboard.h"

#include "platform/clipboard/Clipboard.h"

namespace {
int unsignedFormat(qint16 format) { return int(quint16(format)); }
}

qint16 clsClipboard::RegisterClipboardFormat(const QString& name)
{
    const int id = Clipboard::RegisterFormat(name);
    // Registered identifiers start at the first private format; anything below is a refusal.
    if (id < Clipboard::FirstRegistered || id > 65535)
        return 0;
    return qint16(id - 65536);
}

bool clsClipboard::GetFormat(qint16 format) const { return Clipboard::HasFormat(unsignedFormat(format)); }

QString clsClipboard::GetText(qint16 format) const { return Clipboard::GetText(unsignedFormat(format)); }

qint32 clsClipboard::SetText(const QString& text, qint16 format)
{
    return Clipboard::SetText(text, unsignedFormat(format)) ? 1 : 0;
}

void clsClipboard::Clear() { Clipboard::Clear(); }
