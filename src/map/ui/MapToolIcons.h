#pragma once
// Pictures of the map window's tool buttons, drawn when the window is made (no picture files to
// ship or lose).
#include <QIcon>
#include <QString>

namespace MapToolIcons {
// The picture of the tool button of that key ("ZoomIn", "Pan", "Polygon", ...); a null icon for an
// unknown key.
QIcon Icon(const QString& key);
}
