/*
 * Applies one font to a window, enlarges hand-placed captions to suit it, switches text controls
 * between writable and read-only, and sends the copy keys of grids to one installed handler. The
 * font path has a fixed order: the font is set first, then the captions are measured in it. The
 * grid path shares a single handler, which is looked up afresh each time the options are asked
 * for. The functions that take a widget accept null.
 */
#include "shared/ui/modKavloUtilitiesUi.h"

#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"

#include "platform/grid/FlexGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
modKavloUtilities::GridCopyOptionsHandler& gridCopyHandler()
{
    static modKavloUtilities::GridCopyOptionsHandler handler;
    return handler;
}
}  // namespace

namespace modKavloUtilities {

// includeNested limits only the font change; the captions of all descendants are measured either
// way.
void ApplyScreenFont(QWidget* widget, bool includeNested)
{
    if (!widget)
        return;
    const Utilities::FontSpec spec = Utilities::TextToFont(ScreenFontText());
    if (spec.name.isEmpty())
        return;  // nothing loaded (or no usable font): the window keeps its fonts
    Utilities::SetFontRecursive(widget, Utilities::SpecToQFont(spec), includeNested);
    // Must follow the font change, because the size hints and font metrics read there come from
    // each control's current font.
    FitCaptionsToFont(widget);
}

// Width and height grow separately: a 40 by 20 button that needs 60 by 18 becomes 60 by 20. The
// root itself is not resized.
void FitCaptionsToFont(QWidget* root)
{
    if (!root)
        return;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const QWidget* parent = w->parentWidget();
        // A layout sizes its own controls from their size hints; a grid's cell editor is the grid's.
        if (w->isWindow() || !parent || (parent->layout() && parent->layout()->indexOf(w) >= 0) ||
            qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QAbstractItemView*>(parent->parentWidget()))
            continue;
        QSize need;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->text().isEmpty() || label->pixmap().isNull() == false)
                continue;
            need = label->sizeHint();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            if (static_cast<QAbstractButton*>(w)->text().isEmpty())
                continue;
            need = QSize(w->sizeHint().width(), w->fontMetrics().height() + 2);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            QString text = button->text();
            // A single ampersand marks the shortcut letter and is not drawn, so "&Save" is
            // measured as "Save".
            text.remove(QLatin1Char('&'));
            need = QSize(button->fontMetrics().horizontalAdvance(text) + 8, button->fontMetrics().height() + 6);
        } else {
            continue;
        }
        const QSize grown = w->size().expandedTo(need);
        if (grown != w->size())
            w->resize(grown);
    }
}

void SelectAllActiveText()
{
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        edit->setSelection(0, edit->maxLength());
}

void SetControlEditable(QWidget* control, bool editable)
{
    if (!control)
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, Utilities::ColorToQColor(editable ? qint32(0x80000005u) : qint32(0x8000000Fu)));
    control->setPalette(palette);
    if (auto* e = qobject_cast<QTextEdit*>(control))
        e->setReadOnly(!editable);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setReadOnly(!editable);
    else if (auto* l = qobject_cast<QLineEdit*>(control))
        l->setReadOnly(!editable);
    else if (control->metaObject()->indexOfProperty("Locked") >= 0)
        control->setProperty("Locked", !editable);
}

// A null control fails each cast and gives false. A control that has no read-only state and no
// Locked property counts as editable.
bool IsControlEditable(QWidget* control)
{
    if (auto* e = qobject_cast<QTextEdit*>(control))
        return !e->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        return !p->isReadOnly();
    if (auto* l = qobject_cast<QLineEdit*>(control))
        return !l->isReadOnly();
    if (control && control->metaObject()->indexOfProperty("Locked") >= 0)
        return !control->property("Locked").toBool();
    return control != nullptr;
}

void ShowGridCopyOptions(QWidget* grid)
{
    if (grid && gridCopyHandler())
        gridCopyHandler()(grid);
}

// The function given to the grids captures nothing and reads the stored handler at each call. An
// empty handler clears both places.
void SetGridCopyOptionsHandler(GridCopyOptionsHandler handler)
{
    // Every grid's copy keys take this one route, whatever window holds the grid.
    FlexGrid::SetCopyKeysHandler(handler ? FlexGrid::CopyKeysHandler([](FlexGrid* grid) { ShowGridCopyOptions(grid); })
                                         : FlexGrid::CopyKeysHandler());
    // Moved last, because the test above still needs the handler's content.
    gridCopyHandler() = std::move(handler);
}

}  // namespace modKavloUtilities
