#pragma once
// The map window's tool bar worked by keys: each tool button is a Tab stop, Space presses it, and
// the one with the focus shows the map's focus frame (the style draws none on tool buttons).
class QToolBar;

namespace MapToolFocus {
// For the buttons the bar holds now.
void MakeTabStops(QToolBar* bar);
}
