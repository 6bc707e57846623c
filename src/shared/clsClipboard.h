#pragma once
// Texts on the clipboard under the standard text format (1) or under formats registered by name,
// whose identifiers are handed out as signed 16-bit numbers.
#include <QString>

class clsClipboard
{
public:
    // The format's identifier (the same for the same name), or 0.
    qint16 RegisterClipboardFormat(const QString& name);
    bool GetFormat(qint16 format) const;
    // The text under that format, or "".
    QString GetText(qint16 format) const;
    // Non-zero when the clipboard took the text; an empty text puts the format with no data (0).
    qint32 SetText(const QString& text, qint16 format);
    void Clear();
};
