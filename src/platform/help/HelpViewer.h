#pragma once
// The help viewer: the program's HTML help pages in a window of their own, beside the program.
// F1 opens the page of what has the focus: the nearest widget (or, failing that, a widget of
// the same window) that names its page in the property HelpPageProperty().
#include <QDialog>
#include <QString>

#include <functional>

class QTextBrowser;

class HelpViewer : public QDialog
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Shows the file, scrolled to the anchor when one is given. False when the file does not exist.
    bool Open(const QString& file, const QString& anchor = QString());
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

namespace KavloHelp {

// The dynamic property a widget names its help page in ("page.html" or "page.html#anchor").
const char* HelpPageProperty();

// The page of a widget: its own or its nearest parent's; else the first visible widget of its
// window (its MDI child window, when it has one) that names a page. Empty when none does.
QString PageFor(const QWidget* widget);

// Opens a page ("page.html#anchor") of the help folder in the run's one viewer. False when the
// page's file does not exist (the caller says so).
bool ShowPage(QWidget* owner, const QString& folder, const QString& page);

// The run's viewer, when one is open.
HelpViewer* CurrentViewer();

// From now on F1 anywhere in the application calls `open` with the focused widget's page
// (empty when none names one). A second call replaces the first.
void InstallF1(std::function<void(const QString& page)> open);

}  // namespace KavloHelp
