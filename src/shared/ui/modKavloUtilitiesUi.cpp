#include "shared/ui/modKavloUtilitiesUi.h"

#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"

#include <QApplication>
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

void ApplyScreenFont(QWidget* widget, bool includeNested)
{
    if (!widget)
        return;
    const Utilities::FontSpec spec = Utilities::TextToFont(ScreenFontText());
    if (spec.name.isEmpty())
        return;  // nothing loaded (or no usable font): the window keeps its fonts
    Utilities::SetFontRecursive(widget, Utilities::SpecToQFont(spec), includeNested);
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

void SetGridCopyOptionsHandler(GridCopyOptionsHandler handler) { gridCopyHandler() = std::move(handler); }

}  // namespace modKavloUtilities
