#pragma once
// The wait window of a long printout: once laying out the pages has taken longer than a moment,
// it shows which page is being laid out, until the object goes.
#include <QElapsedTimer>
#include <QString>

#include "shared/clsWaitWindow.h"

namespace print {
class PrintDoc;
}

class PrintProgress
{
public:
    explicit PrintProgress(print::PrintDoc& doc);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // How long a printout runs with the wait cursor alone before the window shows.
    static int& DelayMs();

private:
    void PageBegun(int pages);

    print::PrintDoc& m_doc;
    clsWaitWindow m_wait;
    QElapsedTimer m_clock;
};
