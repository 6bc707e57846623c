/*
 * Lays movable text labels over a plot surface and lets the user change them with the mouse and a
 * pop-up menu. Each label is a child of the surface and sends its mouse events through the event
 * filter here. A right press stores the label's index as the current one and opens the menu, whose
 * actions then work on that index; a left press starts a drag that lasts until a button is
 * released. The index refers to the label list, so it is reset whenever labels are removed.
 */
#include "curves/ui/CurveAnnotations.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "platform/canvas/PlotSurface.h"
#include "shared/DialogService.h"

// The surface is the parent of this object and of the menu, so both are destroyed with it.
CurveAnnotations::CurveAnnotations(QWidget* surface) : QObject(surface), m_surface(surface)
{
    m_menu = new QMenu(QStringLiteral("Annotation"), surface);
    m_menu->addAction(QStringLiteral("Delete Annotation"), this, [this] { Delete(); });
    m_menu->addAction(QStringLiteral("Edit Annotation..."), this, [this] { Edit(); });
    m_menu->addAction(QStringLiteral("Font and Color..."), this, [this] { ChooseFont(); });
}

// SetCurrent accepts any number, so the range is tested here and the menu actions get nullptr when
// no label is chosen.
QLabel* CurveAnnotations::Current() const
{
    return m_current >= 0 && m_current < m_labels.size() ? m_labels.at(m_current) : nullptr;
}

void CurveAnnotations::Add()
{
    bool ok = false;
    const QString text = Dialogs().InputBox(QString(), QStringLiteral("Annotation"), QString(), &ok);
    if (!ok || text.isEmpty())
        return;
    auto* label = new QLabel(text, m_surface);
    label->setObjectName(QStringLiteral("lblAnnotation"));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    // Every annotation starts where the design put the template.
    label->move(PlotSurface::ToPixels(1320), PlotSurface::ToPixels(360));
    label->installEventFilter(this);
    // A child created after its parent is on screen stays hidden until it is shown explicitly.
    label->show();
    label->raise();
    m_labels.append(label);
}

void CurveAnnotations::Clear()
{
    // deleteLater leaves each label alive until control returns to the event loop, so a label
    // still handling an event is not destroyed under it.
    for (QLabel* l : m_labels)
        l->deleteLater();
    m_labels.clear();
    m_current = -1;
}

void CurveAnnotations::Edit()
{
    QLabel* label = Current();
    if (!label)
        return;
    bool ok = false;
    const QString text = Dialogs().InputBox(QString(), QStringLiteral("Annotation"), label->text(), &ok);
    // An empty answer keeps the old text; removing a label is left to Delete.
    if (ok && !text.isEmpty()) {
        label->setText(text);
        label->adjustSize();
    }
}

void CurveAnnotations::Delete()
{
    if (QLabel* label = Current()) {
        m_labels.removeAt(m_current);
        label->deleteLater();
    }
    // Removal shifts the later labels down. With three labels, deleting index 1 would leave that
    // index on the former third one, so the choice is dropped.
    m_current = -1;
}

void CurveAnnotations::ChooseFont()
{
    QLabel* label = Current();
    if (!label)
        return;
    DialogFont f;
    f.name = label->font().family();
    f.size = label->font().pointSizeF();
    f.bold = label->font().bold();
    f.italic = label->font().italic();
    f.underline = label->font().underline();
    // The chosen colour is kept as a property on the label, because the style sheet that shows it
    // is not a value that can be read back as a number.
    f.color = label->property("ForeColor").isValid() ? label->property("ForeColor").toInt() : SystemColorWindowText;
    if (!Dialogs().ChooseFont(f, QStringLiteral("Annotation Font")))
        return;
    QFont font(f.name);
    // pointSizeF gives -1 for a font sized in pixels, and such a size must not be set.
    if (f.size > 0)
        font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    label->setFont(font);
    label->setProperty("ForeColor", f.color);
    if (f.color != SystemColorWindowText) {
        // The lowest byte is red and the third is blue, so 0x0000FF is pure red and 0xFF0000 pure
        // blue.
        const QColor c(f.color & 0xFF, (f.color >> 8) & 0xFF, (f.color >> 16) & 0xFF);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
    }
    label->adjustSize();
}

bool CurveAnnotations::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    const int index = label ? int(m_labels.indexOf(label)) : -1;
    if (index < 0)
        return QObject::eventFilter(watched, event);
    // The cast is used only in the mouse cases below, where the event type has been established.
    auto* me = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (me->button() == Qt::RightButton) {
            m_current = index;
            m_menu->popup(me->globalPosition().toPoint());
        } else if (me->button() == Qt::LeftButton) {
            m_dragged = label;
            m_dragStart = me->position().toPoint();
        }
        // Handled here, so the press does not go on to the surface, whose own right-click menu
        // would open as well.
        return true;
    case QEvent::MouseMove:
        // Keeps the grabbed spot under the pointer. A label at (100, 40) gripped at (5, 5) with
        // the pointer now at (15, 8) inside it moves by (10, 3) to (110, 43).
        if (m_dragged == label)
            label->move(label->mapToParent(me->position().toPoint() - m_dragStart));
        return m_dragged == label;
    case QEvent::MouseButtonRelease:
        if (m_dragged == label) {
            m_dragged = nullptr;
            label->raise();
            return true;
        }
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}
