#pragma once
// The Link Status message of the link information window: the validity text of a link turned into
// numbered steps (invalid link) or reminders (valid link).
#include <QString>

namespace LinkStatusText {

// What the window shows at the moment of asking.
struct WindowState {
    bool reverseLinkEnabled = false;
    bool radioServiceListEnabled = false;
    bool spectralPowerDensityVisible = false;
};

// The explanation for a validity code (0 valid, 1 no station class, 2 no modes, 3 a radio service
// without modes) and the validity text; True only for a valid link.
bool ExplainLinkValidity(int code, const QString& validityText, const WindowState& state, QString* text);
// The whole message: in a display-only window the validity text alone; otherwise the explanation,
// or for a valid link the reminders.
QString LinkStatusMessage(int code, const QString& validityText, const WindowState& state, bool readOnly);

} // namespace LinkStatusText
