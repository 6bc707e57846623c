/*
 * Hooks into the document's page callback and, once a second has passed since construction, shows
 * the number of the page being begun in the wait window.
 */
#include "reports/PrintProgress.h"

#include "platform/print/PrintDoc.h"

PrintProgress::PrintProgress(print::PrintDoc& doc) : m_doc(doc)
{
    m_clock.start();
    // Laying out pages cannot be undone part way: the window has no Cancel.
    m_wait.CancelButtonVisible(false);
    m_wait.Msg1(QStringLiteral("Preparing the printout..."));
    m_doc.SetPageHook([this](int pages) { PageBegun(pages); });
}

PrintProgress::~PrintProgress()
{
    // The hook captures this, so it is removed before the members go.
    m_doc.SetPageHook({});
    m_wait.CloseWaitWindow();
}

int& PrintProgress::DelayMs()
{
    static int delay = 1000;
    return delay;
}

void PrintProgress::PageBegun(int pages)
{
    if (m_clock.elapsed() >= DelayMs())
        m_wait.UpdateWaitWindow(pages, QStringLiteral("#"), QStringLiteral("Page %1").arg(pages));
}
