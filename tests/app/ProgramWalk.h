#pragma once
// A walk of the real program: the main window with the program's own windows, started on a copy
// of the demo data folder with the real dictionary and shown on the screen (offscreen in the
// suite), so sizes and widths are those the user would see. Each check that fails names where
// the walk was.
//
// To add a window to the walk: open it the way the user does, then call CheckWindow on it (or
// CheckHeadings alone for a pane of another window); for a record editor, CheckRecordEditor.
#include "../shell/ui/ShellUiFixture.h"

#include <QSet>

#include <functional>
#include <map>

#include "QtPrint.h"

class frmTreeView;
class ctlRecordEditor;
class ctlSpectralCurveEditor;

class ProgramWalk : public MainWindowTest
{
protected:
    void SetUp() override;
    QByteArray iniText() const override;

    // A check; a failure names what was seen, once per text.
    void Check(bool ok, const QString& what);
    // At the end of a walk: no error message was shown.
    void Finish();

    // Opens every record that the open command's picker lists, one after the other, calls
    // visit with its tree window and closes the window again. Returns how many were opened.
    int OpenEach(const QString& action, const std::function<void(frmTreeView*)>& visit);
    // Opens the record of the key (the first the picker lists when the key is empty) through the
    // open command and its picker; its tree window, or nullptr.
    frmTreeView* OpenRecord(const QString& action, const QString& key = QString());
    // Runs the command that opens a dialog, as often as asked, showing the dialog each time and
    // checking its headings and size; each time the dialog is cancelled. How often it opened.
    int OpenDialog(const QString& action, const QString& dialog, int times);
    // Presses Esc in a dialog shown by a modal handler, checks that a dialog Esc closed counts as
    // cancelled, and leaves one that Esc left open as its user does. What the modal show returns.
    int Escape(QObject* dialog, const QString& where);
    // Every row of every table of the data database, as text by table.
    std::map<QString, QString> DatabaseText() const;
    // Selects every node of the tree, fully expanded, and checks what each shows.
    void WalkTree(frmTreeView* view);
    // Every shown item against the record's stored value.
    void CheckRecordEditor(ctlRecordEditor* editor, const QString& where);
    // The curve editor's points against the curve's stored point rows.
    void CheckCurveEditor(ctlSpectralCurveEditor* editor, const QString& where);
    // Every visible column of every visible grid or list under root at least as wide as its heading.
    void CheckHeadings(QWidget* root, const QString& where);
    // A dialog is as large as its layout needs, shows its controls whole, and shown again has the
    // size it had the first time.
    void CheckDialogSize(QWidget* dialog);
    // Every visible grid or list under root shows its first rows whole: each row within the
    // grid's height, each text within its column (or its wrapped row), and all columns side by
    // side within the grid unless together they are wider than the screen.
    void CheckFirstRows(QWidget* root, const QString& where);
    // No two labels, buttons, boxes or lists side by side under root cover each other (a label
    // counts with its text only), and none is stretched beyond twice the height it asks for;
    // with inside, none reaches out of the pane that holds it.
    void CheckControlsApart(QWidget* root, const QString& where, bool inside = false);
    // Every visible label, button and tab under root shows its caption whole, and every list
    // its chosen entry: its text fits its width and its height.
    void CheckCaptions(QWidget* root, const QString& where);
    // Every data-entry control shown under root shows its parts (caption, classification, value
    // box, "..." and other buttons) across within its own width, where it is wide enough for them.
    void CheckDataItemParts(QWidget* root, const QString& where);
    // Every data-entry control shown under root draws its value states and classification levels in
    // the colours the preferences hold (checked while the user has colours of their own).
    void CheckColors(QWidget* root, const QString& where);
    // Every text-showing control shown under root is in the screen font the user chose, in its
    // face and size (checked while the user chose one), but for the few that keep a design font.
    void CheckScreenFont(QWidget* root, const QString& where);
    // Within the main window as it stands, each access letter leads to one command: its shown
    // menus and the shown controls of its windows (buttons, labels of boxes, frames, tabs).
    void CheckAccessKeys(const QString& where);
    // The rule for every window at its opening size: CheckDialogSize, CheckHeadings,
    // CheckFirstRows, CheckControlsApart, CheckCaptions, CheckDataItemParts, CheckColors and
    // CheckScreenFont.
    void CheckWindow(QWidget* window, const QString& where);
    // Closes a window as its user does: with its Cancel or Close button (which keep its size),
    // else as Escape does.
    static void Leave(QWidget* window);
    // Shows a dialog the walk answers and gives it the keys, as the program's own show does.
    static void ShowActive(QWidget* window);
    // One left click on the node's label, as the user clicks it to open its window.
    static void ClickNode(frmTreeView* view, int row);
    // Messages shown since the last call that report an error.
    QStringList NewErrorMessages();
    // The texts of the message boxes shown since the last call.
    QStringList Said();
    // The text a pick list shows for a stored code; empty when the list has no such code.
    QString PickListText(const QString& pickList, const QVariant& stored) const;

    std::map<QString, QSize> dialogSizes;
    QSet<QString> reported;
    int seenDialogs = 0;
    qsizetype saidMark = 0;  // dialogs shown before the last Said
    int escapedDialogs = 0;  // dialogs that Esc closed
    bool certifier = true;   // the walk's user is given the certifier role
    int screenFontSize = 0;  // the screen font's size in points the user chose; 0: the default
    bool ownColors = false;  // the user chose state and classification colours of their own
    int curveNodes = 0;  // curve nodes the walk has compared
};
