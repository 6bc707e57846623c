/*
 * Shows one progress window during long work and lets that work ask whether the user cancelled.
 * MakeWait sets the type, WaitInit resets and shows the window, UpdateWait changes its texts and
 * step, and WaitGoAway deletes it. The work runs on the same thread as the window, so it has to
 * call a pump function between its steps for a click to arrive, and then ask WaitCancelled.
 * Setters create the window when there is none, but only WaitInit shows it.
 */
#include "platform/waitwnd/KavloWaitWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class WaitWindow : public QWidget {
public:
    WaitWindow()
        : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("KavloWaitWindow"));
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        msg1 = new QLabel(this);
        msg1->setObjectName(QStringLiteral("lblMsg1"));
        msg2 = new QLabel(this);
        msg2->setObjectName(QStringLiteral("lblMsg2"));
        for (QLabel* l : {msg1, msg2}) {
            l->setMinimumWidth(320);
            // Otherwise the label would guess the format, and a message that contains tags could
            // appear as rich text.
            l->setTextFormat(Qt::PlainText);
        }
        progress = new QProgressBar(this);
        progress->setObjectName(QStringLiteral("prgWait"));
        count = new QLabel(this);
        count->setObjectName(QStringLiteral("lblCount"));
        cancel = new QPushButton(QObject::tr("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        layout->addWidget(msg1);
        layout->addWidget(msg2);
        layout->addWidget(progress);
        layout->addWidget(count);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        // The click only sets a flag. The window stays open until the work has seen the flag and
        // ended by itself.
        QObject::connect(cancel, &QPushButton::clicked, this, [this] { cancelled = true; });
    }

    void SetType(int t)
    {
        type = t;
        progress->setVisible(type == 1);
        count->setVisible(false);
    }

    void ShowStep(int current)
    {
        if (type == 1) {
            // The range is at least 0 to 1, because Qt shows a range of 0 to 0 as a busy bar. With
            // a total of 8, step 12 shows as 8; with a total of 0, step 5 shows as 1 of 1.
            progress->setRange(0, std::max(total, 1));
            progress->setValue(std::clamp(current, 0, std::max(total, 1)));
        }
    }

    QLabel* msg1;
    QLabel* msg2;
    QProgressBar* progress;
    QLabel* count;
    QPushButton* cancel;
    int type = 0;
    int total = 0;
    bool cancelled = false;

protected:
    // The title bar's close counts as Cancel; the caller closes the window.
    void closeEvent(QCloseEvent* event) override
    {
        // Spontaneous events come from the window system, that is, from the user. A close made by
        // the program passes through and does not count as a cancel.
        if (event->spontaneous()) {
            cancelled = true;
            event->ignore();
        }
    }
};

// Drops what the user does to any window but the wait window.
class InputToOthersFilter : public QObject {
public:
    explicit InputToOthersFilter(const QWidget* wait) : m_wait(wait) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::Close: {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            // Only widgets are held back; events for other objects go on. The test uses the
            // top-level window, so the Cancel button inside the wait window still gets its clicks.
            return widget && widget->window() != m_wait;
        }
        default:
            return false;
        }
    }

private:
    const QWidget* m_wait;
};

// The window can be the child of a modal dialog and is then deleted with it. The guarded pointer
// turns null in that case, and Ensure makes a new window.
QPointer<WaitWindow> g_window;
// Kept outside the window, so that one created later still gets the type last asked for.
int g_type = 0;

// Without a QApplication (a program or test without windows) there is no window to show: the
// functions then do nothing and report a window that exists and is never cancelled, so long
// work runs on as it would with a user who never presses Cancel.
bool Headless()
{
    // True as well when there is no application object at all, since the cast of a null pointer
    // gives null.
    return !qobject_cast<QApplication*>(QCoreApplication::instance());
}

WaitWindow* Ensure()
{
    if (!g_window)
        g_window = new WaitWindow;
    return g_window;
}

} // namespace

namespace KavloWaitWnd {

bool MakeWait(int windowType)
{
    if (Headless())
        return true;
    g_type = windowType;
    Ensure()->SetType(windowType);
    return true;
}

bool WaitInit(int total, const QString& msg1, const QString& msg2, bool cancelHidden)
{
    if (Headless())
        return true;
    WaitWindow* w = Ensure();
    // A modal dialog (the import's, say) blocks every window that is not its own: the wait
    // window shown from its work goes with it, so that its Cancel can be clicked.
    QWidget* owner = QApplication::activeModalWidget();
    // The wait window cannot be its own parent, so it keeps the one it has.
    if (owner == w)
        owner = w->parentWidget();
    // The flags are passed again because setParent without them would turn the window into a plain
    // child inside the dialog. Reparenting also hides the window, so it happens only on a change
    // and before show.
    if (w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags());
    w->SetType(g_type);
    // The total must be set before ShowStep, which takes the range of the bar from it.
    w->total = total;
    w->cancelled = false;
    w->msg1->setText(msg1);
    w->msg2->setText(msg2);
    w->cancel->setVisible(!cancelHidden);
    w->ShowStep(0);
    w->adjustSize();
    w->show();
    w->raise();
    // Lets the window appear before the caller starts work that may not pump events for a while.
    QCoreApplication::processEvents();
    return w->isVisible();
}

bool SetWaitTitle(const QString& title)
{
    if (Headless())
        return true;
    Ensure()->setWindowTitle(title);
    return true;
}

bool SetWaitMsg1(const QString& text)
{
    if (Headless())
        return true;
    Ensure()->msg1->setText(text);
    return true;
}

bool SetWaitMsg2(const QString& text)
{
    if (Headless())
        return true;
    Ensure()->msg2->setText(text);
    return true;
}

bool HideCancelButton(bool hidden)
{
    if (Headless())
        return true;
    Ensure()->cancel->setVisible(!hidden);
    return true;
}

bool UpdateWait(int current, const QString& msg1, const QString& msg2)
{
    if (Headless())
        return true;
    WaitWindow* w = Ensure();
    w->msg1->setText(msg1);
    w->msg2->setText(msg2);
    // No events are processed here, so a click on Cancel is noticed only at the caller's next
    // pump.
    w->ShowStep(current);
    return true;
}

void WaitPump()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void WaitPumpAlone()
{
    if (!QCoreApplication::instance())
        return;
    // Without a wait window the filter holds a null pointer, and input to every widget is dropped.
    InputToOthersFilter filter(g_window.data());
    // On the application object the filter sees events before their receivers do. It is installed
    // for this one round only, and input dropped meanwhile is not delivered later.
    QCoreApplication::instance()->installEventFilter(&filter);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&filter);
}

bool WaitCancelled()
{
    // The flag lives in the window, so after WaitGoAway the answer is False; the work has to ask
    // before it closes the window.
    return g_window && g_window->cancelled;
}

void WaitGoAway()
{
    // A second call finds the pointer null and does nothing. The title and texts go with the
    // window, while the type stays for the next one.
    if (g_window) {
        g_window->hide();
        delete g_window.data();
    }
}

QWidget* Window()
{
    return g_window.data();
}

} // namespace KavloWaitWnd
