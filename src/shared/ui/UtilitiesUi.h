#pragma once
// The helpers that work on windows and controls: fonts on widgets, window sizes kept between
// runs, caption widths, system metrics, focus, and the colour values of the settings.
#include "shared/Utilities.h"

#include <QColor>
#include <QSize>
#include <QFont>

#include <functional>
#include <optional>

class QWidget;
class QFontMetrics;
class QLineEdit;
class QPushButton;

namespace Utilities {

// Settings colours (RGB with red in the lowest byte, or a system colour with the top bit set).
QColor ColorToQColor(qint32 color);
qint32 QColorToColor(const QColor& color);

QFont SpecToQFont(const FontSpec& spec);
FontSpec QFontToSpec(const QFont& font);
// Face name, character set, size, weight, bold, italic, strikethrough and underline copied.
QFont CopyFont(const QFont& font);
// Sets the font on the widget and on its controls (with recurse, on theirs too).
void SetFontRecursive(QWidget* widget, const QFont& font, bool recurse);

// Outer size of the window in twips under FormSizes <objectName>Height / Width; a window without
// an object name keeps none.
void SaveFormSize(QWidget* window);
// Puts a saved size back, at most the screen's free area: a window left filling it comes back
// filling it. A stored dimension below the window's minimum (its own, or 2880 x 1080 twips
// inside the frame when it declares none) is ignored: the window keeps that dimension.
void RestoreFormSize(QWidget* window);

// The frame around a window as far as the platform tells it: measured on a shown window; a window
// not yet shown takes the frame of a shown window of its kind (a maximized one has lost its
// borders and does not count), else of any shown window, else the frame last measured around a
// shown window of its kind (or of any kind), else what its own platform window, made for it,
// knows (often nothing before it is shown).
QSize FrameExtent(const QWidget* window);
// For tests: what a window not yet shown learns of its frame from its own platform window
// (an X window manager tells nothing before it has shown the window); nullopt: the platform's.
// Forgets the frames that shown windows told.
void SetUnshownWindowFrame(std::optional<QSize> frame);
// The frame that a window's kept outer size counts around its inside: estimated once per window,
// the first time its size is restored or saved, and used for both. A window saved as restored
// therefore gets the same inside back, whatever the window manager draws around it.
QSize SizeFrame(QWidget* window);
// Marks a window as opened at the size its user left (the restore routines do so), which the
// program then keeps as it is.
void MarkSizeRestored(QWidget* window);
bool SizeRestored(const QWidget* window);

// Keeps a small window at least as wide as its title needs in the title bar beside the
// title bar's buttons; returns that width in pixels. A title too long for the screen is first
// shortened by whole words (ElideTitleAtWords), so the title bar never cuts a word.
int FitTitleWidth(QWidget* window);
// The title as it stands when it fits in room pixels; otherwise its first and last words with
// " ... " in place of the words between, as many kept as fit. A single word too long is cut at
// its end.
QString ElideTitleAtWords(const QString& title, const QFontMetrics& metrics, int room);

// The control the Tab key (next) or Shift+Tab goes to from `from`, in its window's tab order:
// the first one after it that takes the Tab key, is shown and enabled, and that `skip` does not
// leave out (nullptr: none is left out); nullptr when there is none.
QWidget* NextTabStop(QWidget* from, bool next, const std::function<bool(const QWidget*)>& skip = nullptr);

// Puts a text the program holds (a stored value) into a box whose typing is limited to
// typedLimit characters: a longer text is shown whole, and the box then takes no more than its
// length, so that opening and accepting a form never cuts what was stored.
void SetLimitedBoxText(QLineEdit* box, const QString& text, int typedLimit);

// The width that fits a button's or check box's caption, in twips; other controls keep theirs.
int AutoSizeWidth(QWidget* control, QWidget* measuringWindow);
// System metrics in pixels.
int EdgeWidth();
int EdgeHeight();
int VerticalScrollBarWidth();
int HorizontalScrollBarHeight();
int ScrollBarWidth();

// A top-level window with that object name exists (compared without case).
bool IsFormLoaded(const QString& windowName);
// The window that owns a dialog opened now: the modal dialog on top, else the active window,
// else (another program has the focus) the program's main window; nullptr when none is shown.
QWidget* DialogOwner();
// Gives the control the focus; False when it cannot take it.
bool TrySetFocus(QWidget* control);
// A search box beside a grid: while it has the focus, findFirst is its window's default button
// and Enter runs it, never the window's OK; when the box loses the focus, the default button it
// found comes back.
void EnterFindsInBox(QLineEdit* box, QPushButton* findFirst);

// Twips and pixels of the screen (1440 twips per inch).
int PixelsToTwips(int pixels);
int TwipsToPixels(int twips);
// Short forms for layouts written in twips.
inline int Px(int twips) { return TwipsToPixels(twips); }
inline int Tw(int pixels) { return PixelsToTwips(pixels); }

}  // namespace Utilities
