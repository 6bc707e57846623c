#pragma once
// Texts on the system clipboard, under the standard text format or under private formats that
// the program registers by name (a registered format is a MIME type of our own, so the same
// identifiers also serve drag-and-drop data). What is read back comes from outside the program:
// it is size-limited and decoded so that no content can crash the reader; callers still check it.
#include <QString>

class QImage;
class QMimeData;

namespace Clipboard {

inline constexpr int FormatText = 1;
inline constexpr int FirstRegistered = 0xC000;
// Longest text accepted from the clipboard (bytes); anything longer reads as "".
inline constexpr qsizetype MaxBytes = 16 * 1024 * 1024;

// The identifier of a private format (the same for the same name), or 0 for an unusable name.
int RegisterFormat(const QString& name);
// The registered name of an identifier, "" when unknown.
QString FormatName(int format);
// The MIME type used for a format ("text/plain" for FormatText), "" when unknown.
QString MimeType(int format);

// Data of that format is on the clipboard.
bool HasFormat(int format);
// The text held under that format, up to the first NUL; "" when absent, empty, too long or unknown.
QString GetText(int format = FormatText);
// Puts the text on the clipboard under that format, keeping the other formats already there.
// An empty text puts the format with no data and returns False; True when the clipboard took it.
bool SetText(const QString& text, int format = FormatText);
// Empties the clipboard.
void Clear();
// Puts the image on the clipboard (in place of what it held); False when there is no clipboard or
// the image is empty.
bool SetImage(const QImage& image);

// The same for drag-and-drop data.
bool HasFormat(const QMimeData* data, int format);
QString GetText(const QMimeData* data, int format);
void SetText(QMimeData* data, const QString& text, int format);

} // namespace Clipboard
