#pragma once
// The kept outer size of the record editor and grid editor windows: "Height" and "Width" in
// twips, in the INI section each window names after its caption.
#include <QString>

class QWidget;

namespace EditorWindowSize {

// Applies the kept size when one is kept and it is smaller than the screen both ways. True when a
// size is kept at all (applied or not), so the caller does not fit the window itself.
bool Restore(QWidget& window, const QString& section);
void Save(QWidget& window, const QString& section);

}  // namespace EditorWindowSize
