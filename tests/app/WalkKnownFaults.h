#pragma once
// Faults the walk finds that are being mended at the same time on other branches. Each switch
// turns the failures of its own checks into notes (the test then ends as skipped, naming the
// fault); the checks still run. Turn a switch off (false) once its fault is mended.
namespace walkfaults {

enum Fault {
    None,
    UnitsValueBlank,      // a units item (power, frequency, cost, date, Last Modified) shows no value
    UnitsCaptionBlank,    // a units item shows its value without its units
    YesNoShowsTrueFalse,  // a Yes/No item shows "true"/"false" instead of its pick list text
    ColumnNarrowerThanHeading,  // pickers and finder: columns narrower than their headings
    DialogSizeDrifts,     // a dialog opened again is larger than before
};

constexpr bool Known(Fault f)
{
    switch (f) {
    case UnitsValueBlank: return false;
    case UnitsCaptionBlank: return false;
    case YesNoShowsTrueFalse: return false;
    case ColumnNarrowerThanHeading: return false;
    case DialogSizeDrifts: return false;
    case None: return false;
    }
    return false;
}

inline const char* Name(Fault f)
{
    switch (f) {
    case UnitsValueBlank: return "UnitsValueBlank";
    case UnitsCaptionBlank: return "UnitsCaptionBlank";
    case YesNoShowsTrueFalse: return "YesNoShowsTrueFalse";
    case ColumnNarrowerThanHeading: return "ColumnNarrowerThanHeading";
    case DialogSizeDrifts: return "DialogSizeDrifts";
    case None: return "";
    }
    return "";
}

}  // namespace walkfaults
