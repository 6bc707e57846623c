#pragma once
// The consistency check of a table of allocation: fourteen checks read from the editor's working
// tables, so that they see the unsaved changes, and a last one of the bands' edges and numbers.
// Nothing of the data database changes.
#include "allocation/clsToaWorkspace.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ToaCheck {

struct Section {
    QString progress;      // the progress line
    QString heading;       // the printed heading
    QString explanation;   // printed before the rows when there are any
    QStringList rows;      // each printed after four blanks; none: "None found.  GOOD."
};

// Asked before each check (step 2..16) and after each row read; True stops the run.
using Progress = std::function<bool(int step, const QString& line)>;

// The fifteen sections in order; no value when the run was cancelled.
std::optional<std::vector<Section>> Run(clsToaWorkspace& toa, const Progress& progress = {});

// The report's body as paragraphs, as the preview prints them.
QStringList Paragraphs(const std::vector<Section>& sections);

inline const char* Good() { return "None found.  GOOD."; }

}  // namespace ToaCheck
