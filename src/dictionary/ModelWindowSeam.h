#pragma once
// How a window opens the model calculator on one data item or curve without knowing it: the model
// window lives in a higher layer and installs its opener here. Until one is installed, openers
// say that the models are not available and change nothing.
#include <QString>
#include <functional>
#include <memory>

#include "dictionary/DictionarySeams.h"

class QWidget;
class clsDD_Dsp;
class clsSpectralCurve;

namespace ModelWindowSeam {

struct Request {
    QWidget* parent = nullptr;
    clsDD_Dsp* dd = nullptr;
    QString tableName;          // the header table of the item or curve
    QString entity;             // models are listed by their output entity
    RecordsetPtr dataRecord;    // the header row, or null
    const clsSpectralCurve* curve = nullptr;  // the curve as the caller shows it, or null
};

struct Result {
    bool canceled = true;
    std::shared_ptr<clsSpectralCurve> calculatedCurve;  // null when no curve was calculated
    int calculatedClassIndex = 1;                       // 1 = unclassified
};

using Opener = std::function<Result(const Request& request)>;

inline Opener& Installed()
{
    static Opener opener;
    return opener;
}

inline QString NotAvailableText() { return QStringLiteral("The engineering models are not available in this version of KAVLO."); }

}  // namespace ModelWindowSeam
