#include "shared/ui/WindowFit.h"

#include "shared/ui/UtilitiesUi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace WindowFit {

QSize GridShortfall(const QAbstractItemView* grid)
{
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model)
        return QSize(0, 0);
    const auto* table = qobject_cast<const QTableView*>(grid);
    const auto* tree = qobject_cast<const QTreeView*>(grid);
    if (!table && !tree)
        return QSize(0, 0);
    const QHeaderView* header = table ? table->horizontalHeader() : tree->header();
    const int columns = header->stretchLastSection() ? 0 : header->length();
    int rows = 0;
    int counted = 0;
    for (int r = 0; r < model->rowCount() && counted < kFirstRows; ++r) {
        if (table ? table->isRowHidden(r) : tree->isRowHidden(r, QModelIndex()))
            continue;
        ++counted;
        rows += table ? table->rowHeight(r) : tree->visualRect(model->index(r, 0)).height();
    }
    return QSize(std::max(0, columns - grid->viewport()->width()), std::max(0, rows - grid->viewport()->height()));
}

QSize Shortfall(const QWidget* window)
{
    QSize most(0, 0);
    for (const QAbstractItemView* grid : window->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->window() == window)
            most = most.expandedTo(GridShortfall(grid));
    // A row of tabs that has to scroll hides some of them.
    for (const QTabBar* tabs : window->findChildren<QTabBar*>())
        if (tabs->isVisible() && tabs->window() == window && tabs->count() > 0) {
            const QRect last = tabs->tabRect(tabs->count() - 1), first = tabs->tabRect(0);
            const int needed = last.right() - first.left() + 1;
            most = most.expandedTo(QSize(std::max(0, needed - tabs->width()), 0));
        }
    return most;
}

QSize PageReadable(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window ? window->size() : QSize();
    const QSize area = screen->availableGeometry().size() - Utilities::FrameExtent(window);
    const int height = area.height() * 9 / 10;
    // A letter page is 8.5 by 11 inches; the rest of the width holds the preview's margins.
    const int width = std::min(area.width() * 9 / 10, height * 4 / 5);
    return QSize(width, height).expandedTo(window ? window->minimumSize() : QSize());
}

void Fit(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = Utilities::FrameExtent(window);
    // Within the free area, a pixel short of filling it: the editors keep only sizes smaller
    // than the screen, and a window as large as the screen would not open at its size again.
    const QSize most = (area.size() - frame - QSize(1, 1)).expandedTo(window->minimumSize());
    const QSize start = window->size();
    // A window whose layout needs more than a least size set by hand (in twips, for the default
    // font) takes the layout's: with a larger screen font its controls would be squashed.
    if (QLayout* layout = window->layout(); layout && layout->sizeConstraint() == QLayout::SetDefaultConstraint) {
        const QSize least = window->minimumSize().expandedTo(layout->totalMinimumSize()).boundedTo(window->maximumSize());
        if (least != window->minimumSize())
            window->setMinimumSize(least);
        if (window->size().expandedTo(least) != window->size())
            window->resize(window->size().expandedTo(least));
    }
    // A size its user left stays; only what the window holds must still fit.
    const bool userSize = Utilities::SizeRestored(window);
    if (!userSize && !start.boundedTo(most).isEmpty() && start.boundedTo(most) != start)
        window->resize(start.boundedTo(most));
    // Each pass grows by what is still missing, scaled by how much of the last growth reached
    // the grids (a grid that shares the growth with others gets a part of it); a dimension whose
    // growth did not help the grids (a pane of fixed width) goes back and stays.
    bool widthHelps = true, heightHelps = true;
    double widthRatio = 1, heightRatio = 1;
    for (int pass = 0; pass < 8 && !userSize; ++pass) {
        const QSize need = Shortfall(window);
        const QSize before = window->size();
        QSize next(widthHelps ? before.width() + int(std::ceil(need.width() * widthRatio)) : before.width(),
                   heightHelps ? before.height() + int(std::ceil(need.height() * heightRatio)) : before.height());
        next = next.boundedTo(most).expandedTo(before);
        if (next == before)
            break;
        window->resize(next);
        const QSize after = Shortfall(window);
        QSize kept = window->size();
        const auto judge = [](int grew, int needed, int left, bool& helps, double& ratio, int& keptDimension, int was) {
            if (grew <= 0)
                return;
            if (left >= needed) {
                keptDimension = was;
                helps = false;
                return;
            }
            ratio = std::clamp(double(grew) / double(needed - left), 1.0, 8.0);
        };
        int keptWidth = kept.width(), keptHeight = kept.height();
        judge(kept.width() - before.width(), need.width(), after.width(), widthHelps, widthRatio, keptWidth, before.width());
        judge(kept.height() - before.height(), need.height(), after.height(), heightHelps, heightRatio, keptHeight,
              before.height());
        kept = QSize(keptWidth, keptHeight);
        if (kept != window->size())
            window->resize(kept);
    }
    // A grid that a layout keeps short while the room goes to its neighbours claims the height of
    // its first rows from the layout.
    bool claimed = false;
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
        const QWidget* parent = grid->parentWidget();
        const int shortBy = grid->isVisible() && grid->window() == window ? GridShortfall(grid).height() : 0;
        if (shortBy > 0 && parent && parent->layout() && parent->layout()->indexOf(grid) >= 0) {
            grid->setMinimumHeight(grid->height() + shortBy);
            claimed = true;
        }
    }
    if (claimed && window->layout()) {
        window->layout()->activate();
        window->resize(window->size().expandedTo(window->minimumSizeHint()).boundedTo(most.expandedTo(window->minimumSize())));
    }
    // Centred where it stood, and within the free area.
    const QSize grown = window->size() - start;
    if (grown.isNull())
        return;
    const QSize outer = window->size() + frame;
    const int left = std::clamp(window->x() - grown.width() / 2, area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(window->y() - grown.height() / 2, area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    window->move(left, top);
}

namespace {

// Fits each of the program's dialogs (Qt's own message boxes and choosers are left as they are)
// after the dialog's own show event, which may still arrange its grids.
class DialogFitter : public QObject
{
public:
    explicit DialogFitter(QObject* parent) : QObject(parent) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("WindowFitDialogFitter"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || watched == m_showing)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || QByteArray(dialog->metaObject()->className()).startsWith('Q'))
            return false;
        QPointer<QDialog> guard(dialog);
        QObject* outer = m_showing;
        m_showing = dialog;
        QCoreApplication::sendEvent(dialog, event);
        m_showing = outer;
        if (guard)
            Fit(guard);
        // Over a main window not shown yet (the start-up's dialogs) Qt centres a dialog on where
        // that window will be, not on the screen the user looks at; over one just maximized, on
        // the size it had before the window manager made it as large as the screen.
        const QWidget* owner = guard && guard->parentWidget() ? guard->parentWidget()->window() : nullptr;
        if (owner && (!owner->isVisible() || (owner->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))))
            if (const QScreen* screen = guard->screen() ? guard->screen() : QGuiApplication::primaryScreen()) {
                QRect frame = guard->frameGeometry();
                frame.moveCenter(screen->availableGeometry().center());
                guard->move(frame.topLeft());
            }
        return true;
    }

private:
    QObject* m_showing = nullptr;
};

}  // namespace

void FitDialogsWhenShown()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(DialogFitter::Name(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new DialogFitter(app));
}

}  // namespace WindowFit
