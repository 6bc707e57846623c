/*
 * Builds the split dialog, fills it from the values the setters stored, and accepts only a valid
 * split frequency. The caller sets the limits, the endpoint rule, the dictionary and the converter
 * first and then calls Setup, which copies them into the bounds and the label text. Ok reads the
 * frequency box and either accepts or shows a message and leaves the dialog open. SplitFreqHz and
 * SplitFreqIsFixed read the widgets directly, so the answer lives in the controls and not in a
 * copy.
 */
#include "certification/ui/frmSplitBand.h"

#include "certification/LinkModes.h"
#include "certification/ModeRows.h"
#include "controls/frmUnitsConverter.h"
#include "controls/ui/StdUnits2.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSplitBand::frmSplitBand(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmSplitBand"));
    setWindowTitle(QStringLiteral("Split Frequency Band"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_lblExistingBand = new QLabel(QStringLiteral("Split band from XX MHz to YY MHz inclusive"), this);
    m_lblExistingBand->setObjectName(QStringLiteral("lblExistingBand"));
    m_sutSplitFreq = new StdUnits2(this);
    m_sutSplitFreq->setObjectName(QStringLiteral("sutSplitFreq"));
    m_chkFixedFreq = new QCheckBox(QStringLiteral("Fixed Frequency"), this);
    m_chkFixedFreq->setObjectName(QStringLiteral("chkFixedFreq"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_lblExistingBand);
    main->addWidget(m_sutSplitFreq);
    main->addWidget(m_chkFixedFreq);
    main->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmSplitBand::Ok);
    // The flag is set before reject(), so it is already in place when the dialog closes.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        SetCanceled(true);
        reject();
    });
    // Esc is Cancel, also while the frequency box has the focus.
    SetCancelButton(m_cmdCancel);
}

void frmSplitBand::Setup()
{
    modKavloUtilities::ApplyScreenFont(this, true);
    if (m_dd) {
        RecordsetPtr units = m_dd->GetStdUnitsInfo(QStringLiteral("Frequency"));
        if (units && !units->IsEOF())
            m_dd->SetupStdUnitsControl(m_sutSplitFreq, units);
    }
    // The box starts blank, and Ok refuses the blank value, so a frequency has to be entered
    // before the dialog can be accepted.
    m_sutSplitFreq->SetValue(m_sutSplitFreq->BlankValue());
    m_sutSplitFreq->SetLabel(QStringLiteral("at:"));
    // Without endpoints the bounds move inward by 1 Hz on each side: a band of 1000 to 2000 Hz
    // allows 1001 to 1999, and with endpoints 1000 to 2000.
    m_sutSplitFreq->SetBoundsMin(m_allowEndpoints ? m_low : m_low + 1);
    m_sutSplitFreq->SetBoundsMax(m_allowEndpoints ? m_high : m_high - 1);
    m_sutSplitFreq->SetBoundsCheck(true);
    m_lblExistingBand->setText(QStringLiteral("Split band from ") + RangeText());
    // The user's colours for value states, also on the box the dictionary has just configured.
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
    adjustSize();
}

QString frmSplitBand::RangeText() const
{
    QString units;
    auto shown = [&](double hz) {
        return m_converter ? m_converter->DataToDisplayString(Variant(hz), QStringLiteral("Frequency"), units)
                           : LinkModes::HzText(hz);
    };
    // Both limits are converted before the text is put together, because the unit name used below
    // is filled in during the conversion. Without a converter the numbers stay in hertz and the
    // unit is set by hand.
    const QString low = shown(m_low);
    const QString high = shown(m_high);
    if (!m_converter)
        units = QStringLiteral("Hz");
    return low + QStringLiteral(" to ") + high + QStringLiteral(" ") + units +
           (m_allowEndpoints ? QStringLiteral(" inclusive") : QStringLiteral(" exclusive"));
}

QString frmSplitBand::BandText() const
{
    return m_lblExistingBand->text();
}

double frmSplitBand::SplitFreqHz() const
{
    return m_sutSplitFreq->Value();
}

// A split on a band limit counts as fixed even when the box is not ticked: for 1000 to 2000 Hz a
// split at 2000 returns true. The comparison is exact, without a tolerance.
bool frmSplitBand::SplitFreqIsFixed() const
{
    const double s = SplitFreqHz();
    return m_chkFixedFreq->isChecked() || s == m_low || s == m_high;
}

void frmSplitBand::Ok()
{
    // Enter can trigger the default button while the frequency box still has the focus, so leaving
    // the box is simulated before its value is read.
    m_sutSplitFreq->SimulateLostFocus();
    const double s = m_sutSplitFreq->Value();
    if (s != m_sutSplitFreq->BlankValue() && LinkModes::SplitFrequencyValid(m_low, m_high, s, m_allowEndpoints)) {
        SetCanceled(false);
        accept();
        return;
    }
    Dialogs().MsgBox(QStringLiteral("Invalid split frequency.  The split frequency must be between ") + RangeText() +
                     QStringLiteral("."));
}
