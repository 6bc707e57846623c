/*
 * Builds the dialog in code and keeps its boxes consistent while the user works. Changes to the
 * band box or the upper frequency, by the user or through the setters, end in ApplyBandRule, which
 * decides whether the "completely within" box can be used. Showing or activating the window runs
 * ApplyActivationRules, which sets up the Examine frame from the main table's name, so the opener
 * has to set that name before showing the dialog. OK takes over what is typed, checks it and
 * accepts; a failed check gives a message and leaves the dialog open. Cancel and Esc both leave
 * the cancelled mark set.
 */
#include "query/ui/frmFrequencySelect.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {

// Certification is the one table for which the user chooses among the Examine boxes, and so the
// one for which Ok checks that something is ticked.
bool IsCertification(const QString& table) { return table == QLatin1String("Certification"); }

// Programmer units are fixed at MHz, so values set and read by code stay in MHz while the display
// units may differ. The field starts blank.
StdUnits2* FrequencyInput(QWidget* parent, const char* name, const QString& label)
{
    auto* input = new StdUnits2(parent);
    input->setObjectName(QLatin1String(name));
    input->SetKind(StdUnits::ukFrequency);
    input->SetProgrammerUnits(StdUnits::suMHz);
    input->SetDefaultDisplayUnits(StdUnits::suMHz);
    input->SetValueWidth(16);
    input->SetLabel(label);
    input->SetValue(input->BlankValue());
    input->LabelWidget()->setBuddy(input->ValueBox());   // Alt and the marked letter go to the value
    return input;
}

// IsValid insists on a string for its message; the text is dropped because Ok words its own
// refusals.
bool HoldsValidValue(const StdUnits2* input)
{
    QString message;
    return input->IsValid(message);
}

}  // namespace

frmFrequencySelect::frmFrequencySelect(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmFrequencySelect"));
    setWindowTitle(QStringLiteral("Frequency Select"));
    // With these flags the title bar has a caption but no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* range = new QGroupBox(QStringLiteral("&Frequency Range"), this);
    range->setObjectName(QStringLiteral("fraSelectRange"));
    m_lower = FrequencyInput(range, "sutLowerFreq", QStringLiteral("&Lower/Discrete frequency:"));
    m_upper = FrequencyInput(range, "sutUpperFreq", QStringLiteral("&Upper frequency (optional):"));
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(m_lower);
    rangeLayout->addWidget(m_upper);

    auto* bandFrame = new QGroupBox(this);
    bandFrame->setObjectName(QStringLiteral("fraBand"));
    m_band = new QCheckBox(QStringLiteral("Consider frequency &bands in records:"), bandFrame);
    m_band->setObjectName(QStringLiteral("chkBand"));
    m_band->setChecked(true);
    m_bandsComplete =
        new QCheckBox(QStringLiteral("Record's band must be completely &within Frequency Range"), bandFrame);
    m_bandsComplete->setObjectName(QStringLiteral("chkBandsComplete"));
    // No upper frequency has been entered yet; ApplyBandRule enables the box once there is one.
    m_bandsComplete->setEnabled(false);
    auto* bandLayout = new QVBoxLayout(bandFrame);
    bandLayout->addWidget(m_band);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(16);
    indented->addWidget(m_bandsComplete);
    bandLayout->addLayout(indented);

    m_examineFrame = new QGroupBox(QStringLiteral("E&xamine"), this);
    m_examineFrame->setObjectName(QStringLiteral("fraExamine"));
    // The position in this array is the index that Examine and SetExamine take. The grid below
    // uses another order: box 5 stands under the antennas, and boxes 3 and 4 under the links
    // label.
    const char* const captions[6] = {"&Transmitters", "&Receivers", "&Antennas", "&Selected Modes",
                                     "Accepted &Modes", "L&egacy Frequencies"};
    for (int i = 0; i < 6; ++i) {
        m_examine[i] = new QCheckBox(QLatin1String(captions[i]), m_examineFrame);
        m_examine[i]->setObjectName(QStringLiteral("chkExamine%1").arg(i));
        m_examine[i]->setChecked(true);
    }
    m_links = new QLabel(QStringLiteral("In links:"), m_examineFrame);
    m_links->setObjectName(QStringLiteral("lblLinks"));
    auto* examineLayout = new QGridLayout(m_examineFrame);
    examineLayout->addWidget(m_examine[0], 0, 0);
    examineLayout->addWidget(m_examine[1], 1, 0);
    examineLayout->addWidget(m_examine[2], 2, 0);
    examineLayout->addWidget(m_examine[5], 3, 0);
    examineLayout->addWidget(m_links, 0, 1);
    examineLayout->addWidget(m_examine[3], 1, 1);
    examineLayout->addWidget(m_examine[4], 2, 1);

    m_not = new QCheckBox(QStringLiteral("&Not"), this);
    m_not->setObjectName(QStringLiteral("chkNot"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_not);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* main = new QVBoxLayout(this);
    main->addWidget(range);
    main->addWidget(bandFrame);
    main->addWidget(m_examineFrame);
    main->addLayout(buttons);

    // The font is applied before the minimum sizes below are measured from its metrics.
    modKavloUtilities::ApplyScreenFont(this, true);
    modKavloUtilities::ApplyStateColors(this, true);
    // The units controls place their parts themselves and give the layout no size of their own.
    for (StdUnits2* input : {m_lower, m_upper}) {
        input->setMinimumHeight(std::max(input->RecommendedHeight(), input->ValueBox()->sizeHint().height() + 4));
        // Room for the caption, for 16 digits to match the value width set in FrequencyInput, and
        // 120 pixels for the remaining parts.
        input->setMinimumWidth(input->fontMetrics().horizontalAdvance(QStringLiteral("Upper frequency (optional):")) +
                               input->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16 + 120);
    }

    // The clicked signal does not fire for setChecked, which is why SetConsiderBands applies the
    // band rule itself.
    connect(m_band, &QCheckBox::clicked, this, [this] { ApplyBandRule(); });
    connect(m_upper, &StdUnits2::UserChangedValue, this, [this](double&, double&) { ApplyBandRule(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        SetCanceled(true);
        reject();
    });
    // Esc cancels as the button does.
    connect(this, &QDialog::rejected, this, [this] { SetCanceled(true); });
}

double frmFrequencySelect::LowerFreqValue() const { return m_lower->Value(); }
void frmFrequencySelect::SetLowerFreqValue(double value) { m_lower->SetValue(value); }
double frmFrequencySelect::UpperFreqValue() const { return m_upper->Value(); }
// Applies the band rule at once, so that a range set by the opener enables the "completely within"
// box just as an entered one does.
void frmFrequencySelect::SetUpperFreqValue(double value)
{
    m_upper->SetValue(value);
    ApplyBandRule();
}
QString frmFrequencySelect::LowerFreqText() const { return m_lower->Text(); }
void frmFrequencySelect::SetLowerFreqText(const QString& text) { m_lower->SetText(text); }
QString frmFrequencySelect::UpperFreqText() const { return m_upper->Text(); }
void frmFrequencySelect::SetUpperFreqText(const QString& text)
{
    m_upper->SetText(text);
    ApplyBandRule();
}
int frmFrequencySelect::LowerFreqUnits() const { return m_lower->Units(); }
void frmFrequencySelect::SetLowerFreqUnits(int units) { m_lower->SetDefaultDisplayUnits(units); }
int frmFrequencySelect::UpperFreqUnits() const { return m_upper->Units(); }
void frmFrequencySelect::SetUpperFreqUnits(int units) { m_upper->SetDefaultDisplayUnits(units); }

// An index outside 0 to 5 gives null, which Examine reads as false and SetExamine ignores.
QCheckBox* frmFrequencySelect::ExamineBox(int index) const
{
    return index >= 0 && index < 6 ? m_examine[index] : nullptr;
}

bool frmFrequencySelect::Examine(int index) const
{
    const QCheckBox* box = ExamineBox(index);
    return box && box->isChecked();
}

void frmFrequencySelect::SetExamine(int index, bool value)
{
    if (QCheckBox* box = ExamineBox(index))
        box->setChecked(value);
}

bool frmFrequencySelect::ConsiderBands() const { return m_band->isChecked(); }
void frmFrequencySelect::SetConsiderBands(bool value)
{
    m_band->setChecked(value);
    ApplyBandRule();
}
bool frmFrequencySelect::BandsComplete() const { return m_bandsComplete->isChecked() && m_bandsComplete->isEnabled(); }
// The tick is kept even while the box is disabled. It takes effect once the band box is ticked and
// the upper frequency is valid, so the opener may call the setters in any order.
void frmFrequencySelect::SetBandsComplete(bool value) { m_bandsComplete->setChecked(value); }
bool frmFrequencySelect::Notted() const { return m_not->isChecked(); }
void frmFrequencySelect::SetNotted(bool value) { m_not->setChecked(value); }

// The rules run at each showing, because the table name and the values are set after construction.
void frmFrequencySelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ApplyActivationRules();
}

void frmFrequencySelect::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; the rules run
    // on gaining it. This also happens on return from a message box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ApplyActivationRules();
}

// With bands considered and the upper field blank the box is disabled, and BandsComplete then
// answers false even if the box is ticked.
void frmFrequencySelect::ApplyBandRule()
{
    // "Completely within" needs a range to lie within.
    m_bandsComplete->setEnabled(m_band->isChecked() && HoldsValidValue(m_upper));
}

// For Certification the user's ticks are left alone, so this can run repeatedly while the dialog
// is open. For other tables the ticks are set anew each time: "Receiver" leaves box 1 ticked, and
// a table not named below leaves none.
void frmFrequencySelect::ApplyActivationRules()
{
    ApplyBandRule();
    const bool certification = IsCertification(m_mainTableName);
    m_examineFrame->setEnabled(certification);
    if (certification)
        return;
    // Other record types have one kind of frequency of their own.
    for (QCheckBox* box : m_examine) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    m_links->setEnabled(false);
    if (m_mainTableName == QLatin1String("Transmitter"))
        m_examine[0]->setChecked(true);
    else if (m_mainTableName == QLatin1String("Receiver"))
        m_examine[1]->setChecked(true);
    else if (m_mainTableName == QLatin1String("Antenna"))
        m_examine[2]->setChecked(true);
}

void frmFrequencySelect::Refuse(const QString& message)
{
    Dialogs().MsgBox(message, vbOKOnly | vbExclamation, windowTitle());
}

void frmFrequencySelect::Ok()
{
    // What is typed but not yet taken counts.
    m_lower->SimulateLostFocus();
    m_upper->SimulateLostFocus();
    // Repeated here because the upper value may have been taken over only just now.
    ApplyBandRule();
    // A lower frequency is required even when an upper one is given; a discrete frequency is a
    // lower value alone.
    if (!HoldsValidValue(m_lower)) {
        Refuse(QStringLiteral("A lower/discrete frequency must be entered."));
        return;
    }
    // Equal values pass: 100 to 100 is accepted and 100 to 99 refused. Without a valid upper value
    // the comparison is skipped.
    if (HoldsValidValue(m_upper) && m_lower->Value() > m_upper->Value()) {
        Refuse(QStringLiteral("Upper frequency must be greater than lower frequency or leave blank."));
        return;
    }
    // For other tables the boxes are disabled and set by ApplyActivationRules, so there is no
    // choice of the user's to check.
    if (IsCertification(m_mainTableName)) {
        bool any = false;
        for (int i = 0; i < 6; ++i)
            any = any || Examine(i);
        if (!any) {
            Refuse(QStringLiteral("Nothing to select against.  At least one checkbox in the Examine frame must be "
                                  "checked."));
            return;
        }
    }
    // The mark is cleared before accept, so that it is right when the opener gets control back; it
    // may still be set from an earlier showing.
    SetCanceled(false);
    accept();
}
