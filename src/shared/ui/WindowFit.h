#pragma once
// Windows that open readable: a dialog that opens at its designed size grows, within the screen,
// until each grid it shows holds its columns side by side and its first rows whole, and its tabs
// show without scrolling; a dialog larger than the screen's free area is made to fit it. A size
// its user left is kept.
#include <QSize>

class QAbstractItemView;
class QWidget;

namespace WindowFit {

// The rows a user reads first, before scrolling.
inline constexpr int kFirstRows = 3;

// What the grid needs beyond what it shows: the width of its columns side by side and the height
// of its first rows; a dimension it does not need is 0.
QSize GridShortfall(const QAbstractItemView* grid);
// What the window's shown grids need beyond what they show, the most of each dimension, and what
// a row of tabs needs to show all its tabs.
QSize Shortfall(const QWidget* window);
// Grows a shown window by what its grids fall short, at most to the screen's free area, and keeps
// it centred where it stood; a window larger than the free area is made to fit it. Does nothing
// to a window opened at the size its user left (Utilities::SizeRestored).
void Fit(QWidget* window);
// The size at which a preview shows a portrait page readable: most of the screen's free height,
// a page's width to it, for a window that opens without a size its user left.
QSize PageReadable(const QWidget* window);
// From now on each of the program's dialogs is fitted whenever it is shown, after its own
// showing has arranged it. Installing again changes nothing.
void FitDialogsWhenShown();

}  // namespace WindowFit
