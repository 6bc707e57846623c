#pragma once
// How a window opens the model calculator on one data item or curve without knowing it: the model
// window lives in a higher layer and installs its opener here when the program starts (a missing
// one is a programming error, see MissingService).
#include <QString>
#include <QVariant>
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
    RecordsetPtr suppFieldData{};              // the record's field classifications, or null
    bool readOnly = false;                     // view mode: no OK
    QString sqlKey{};                          // the record's key; made from dataRecord when empty
    QString desiredModelName{};                // offer this model alone
    bool certify = false;                      // radiation hazard from the accepted modes
};

struct Result {
    bool canceled = true;
    std::shared_ptr<clsSpectralCurve> calculatedCurve;  // null when no curve was calculated
    int calculatedClassIndex = 1;                       // 1 = unclassified
    QVariant calculatedValue;                           // Null when no value was calculated
};

using Opener = std::function<Result(const Request& request)>;

inline Opener& Installed()
{
    static Opener opener;
    return opener;
}

}  // namespace ModelWindowSeam
