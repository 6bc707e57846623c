#include "platform/help/HelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelpViewer"));
    setWindowTitle(QStringLiteral("KAVLO Help"));
    // A help window stays open beside the program's windows and does not block them.
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(false);
    layout->addWidget(m_browser);
    resize(800, 600);
}

bool HelpViewer::Open(const QString& file, const QString& anchor)
{
    if (!QFileInfo::exists(file))
        return false;
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_browser->setSource(url);
    if (!anchor.isEmpty())
        m_browser->scrollToAnchor(anchor);
    return true;
}

namespace KavloHelp {
namespace {

QPointer<HelpViewer> g_viewer;

QString OwnPage(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QString page = w->property(HelpPageProperty()).toString();
        if (!page.isEmpty())
            return page;
    }
    return QString();
}

class F1Filter : public QObject
{
public:
    std::function<void(const QString&)> open;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !open)
            return QObject::eventFilter(watched, event);
        // The key goes to the widget with the focus; its page is the one asked for.
        QWidget* target = qobject_cast<QWidget*>(watched);
        if (!target)
            target = QApplication::focusWidget();
        // F1 inside the help viewer itself opens nothing new.
        if (target && g_viewer && (target == g_viewer || g_viewer->isAncestorOf(target)))
            return true;
        open(PageFor(target));
        return true;
    }
};

QPointer<F1Filter> g_filter;

}  // namespace

const char* HelpPageProperty() { return "kavloHelpPage"; }

QString PageFor(const QWidget* widget)
{
    if (!widget)
        return QString();
    QString page = OwnPage(widget);
    if (!page.isEmpty())
        return page;
    const QWidget* scope = widget->window();
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w)) {
            scope = w;
            break;
        }
    for (const QWidget* child : scope->findChildren<QWidget*>()) {
        if (!child->isVisible())
            continue;
        page = child->property(HelpPageProperty()).toString();
        if (!page.isEmpty())
            return page;
    }
    return QString();
}

bool ShowPage(QWidget* owner, const QString& folder, const QString& page)
{
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    const QString file = folder + QLatin1Char('/') + (hash < 0 ? page : page.left(hash));
    if (!QFileInfo::exists(file))
        return false;
    // One viewer for the run; it stays open beside the program. While a modal dialog runs, the
    // viewer belongs to it, or the dialog would keep the user from reading or closing the help.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* parent = modal ? modal : owner;
    if (!g_viewer)
        g_viewer = new HelpViewer(parent);
    else if (g_viewer->parentWidget() != parent)
        g_viewer->setParent(parent, g_viewer->windowFlags());
    // Shown before the page is set: the page is laid out at the window's width, so the item's
    // anchor scrolls to the top and stays there.
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
    g_viewer->Open(file, hash < 0 ? QString() : page.mid(hash + 1));
    return true;
}

HelpViewer* CurrentViewer() { return g_viewer; }

void InstallF1(std::function<void(const QString& page)> open)
{
    if (!g_filter) {
        g_filter = new F1Filter;
        g_filter->setParent(qApp);
        qApp->installEventFilter(g_filter);
    }
    g_filter->open = std::move(open);
}

}  // namespace KavloHelp
