#pragma once
// The program-wide helpers that work on windows: the screen font, editable state of text
// controls, selecting the focused text, and the grid-copy options.
#include <QString>

#include <functional>

class QWidget;

namespace modKavloUtilities {

// Sets the screen-font preference on the window or control and its controls; errors are ignored.
// Captions placed by hand then grow to show their text in it (FitCaptionsToFont).
void ApplyScreenFont(QWidget* widget, bool includeNested = true);
// Each label, check box, radio button and push button under root that no layout places grows,
// where its caption needs it, to show its caption whole in its font; none shrinks.
void FitCaptionsToFont(QWidget* root);
// Selects the text of the focused text box (as many characters as its maximum length).
void SelectAllActiveText();
// Editable: window background and writable; otherwise button face and read-only.
void SetControlEditable(QWidget* control, bool editable);
bool IsControlEditable(QWidget* control);

// Opens the grid-copy options dialog for the grid (modal). The dialog belongs to the grid editor's
// library, which installs it here; without one nothing happens. Installing it also makes it the
// answer of every grid to Ctrl+C, Ctrl+X and Ctrl+Insert that the grid's host leaves standing.
void ShowGridCopyOptions(QWidget* grid);
using GridCopyOptionsHandler = std::function<void(QWidget* grid)>;
void SetGridCopyOptionsHandler(GridCopyOptionsHandler handler);

}  // namespace modKavloUtilities
