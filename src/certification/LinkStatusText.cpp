/*
 * Builds the numbered advice shown for a link's validity code. LinkStatusMessage calls
 * ExplainLinkValidity first and uses its text for an invalid link; a True answer makes it drop
 * that text and list reminders instead. The window state decides which lines appear, so the
 * numbers are counted while the text is built and not written into the strings.
 */
#include "certification/LinkStatusText.h"

#include <QStringList>

namespace LinkStatusText {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

// Writes *text on every path, so the pointer must not be null. Any code other than 0 and 1 gets
// the numbered steps; code 3 adds a heading and, if enabled, the reverse link step.
bool ExplainLinkValidity(int code, const QString& validityText, const WindowState& state, QString* text)
{
    if (code == 0) {
        *text = validityText;
        return true;
    }
    if (code == 1) {
        *text = validityText + QStringLiteral("  Click the Select Radio Service / Station Class button.");
        return false;
    }
    QString out = validityText;
    if (code == 3)
        out += kCrLf + kCrLf + QStringLiteral("To complete EACH Radio Service:");
    out += kCrLf;
    int n = 0;
    // Returns the number just given, so that later steps can refer back to it whichever optional
    // steps came before.
    auto step = [&](const QString& s) {
        ++n;
        out += kCrLf + QStringLiteral("  ") + QString::number(n) + QStringLiteral(".  ") + s;
        return n;
    };
    if (code == 3 && state.reverseLinkEnabled)
        step(QStringLiteral("Click Reverse Link button if appropriate."));
    // Stays 0 when the list is disabled; the closing step that quotes it has the same condition,
    // so "Step 0" is never shown.
    int radioServiceStep = 0;
    if (state.radioServiceListEnabled)
        radioServiceStep = step(QStringLiteral("Highlight a Radio Service at the top of the screen."));
    // Target of the loop over equipment. For code 3 with both the reverse link and the list
    // enabled this is step 3, and step 8 sends the user back to it; for code 2 with neither it is
    // step 1, quoted by step 6.
    const int equipmentStep = step(QStringLiteral("Choose the appropriate equipment combination."));
    step(QStringLiteral("Highlight one or more modes in the Available Modes grid."));
    step(QStringLiteral("Move them to the Selected Modes grid using the buttons between the grids."));
    step(QStringLiteral("Give a Justification for each mode that is not In-band."));
    step(QStringLiteral("Click Apply to save."));
    step(QStringLiteral("If there are more equipment combinations") +
         (state.radioServiceListEnabled ? QStringLiteral(" for the Radio Service") : QString()) +
         QStringLiteral(", go to Step ") + QString::number(equipmentStep) + QStringLiteral("."));
    if (state.radioServiceListEnabled)
        step(QStringLiteral("Go to Step ") + QString::number(radioServiceStep) +
             QStringLiteral(" for the next Radio Service."));
    *text = out;
    return false;
}

QString LinkStatusMessage(int code, const QString& validityText, const WindowState& state, bool readOnly)
{
    if (readOnly)
        return validityText;
    QString text;
    // False means an invalid link, and text then already holds the full explanation.
    if (!ExplainLinkValidity(code, validityText, state, &text))
        return text;
    QString out = QStringLiteral("Link is valid.  However, did you remember to:") + kCrLf;
    int n = 0;
    auto item = [&](const QString& s) {
        ++n;
        out += kCrLf + QStringLiteral("    ") + QString::number(n) + QStringLiteral(".  ") + s;
    };
    if (state.radioServiceListEnabled)
        item(QStringLiteral("Choose Selected Modes for EACH appropriate Radio Service?"));
    item(QStringLiteral("Choose Selected Modes for EACH appropriate combination of Transmitter, Transmitting "
                        "antenna, Receiver, and Receiving antenna?"));
    item(QStringLiteral("Enter Coupling Loss for each combination of Transmitter and Transmitting antenna?"));
    if (state.spectralPowerDensityVisible)
        item(QStringLiteral("Enter Spectral Power Density for each combination of Transmitter and Transmitting "
                            "antenna?"));
    return out;
}

} // namespace LinkStatusText
