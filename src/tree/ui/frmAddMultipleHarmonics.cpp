/*
 * Shows three harmonics of one record as editable rows and hands the user's wishes to
 * TreeHarmonics when OK is clicked. Setup configures the boxes from the dictionary and keeps what
 * TreeHarmonics::Load found in m_shown; OnOk collects the wanted state and passes both to Save, so
 * the stored and the wanted state travel together. The key, connection and dictionary must be set
 * before Setup. Because the window has a fixed size, Arrange computes all positions, and it runs
 * last in Setup, once the labels have their final text.
 */
#include "tree/ui/frmAddMultipleHarmonics.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

namespace {
constexpr int kRatio = 30;  // the boxes hold linear ratios and show decibels
}  // namespace

frmAddMultipleHarmonics::frmAddMultipleHarmonics(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmAddMultipleHarmonics"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Add Multiple Harmonics"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_lblClassification = new QLabel(QStringLiteral("Classification"), this);
    m_lblHarmonic = new QLabel(QStringLiteral("Attenuation"), this);
    const char* captions[] = {"&2nd Harmonic", "&3rd Harmonic", "O&ther Harmonic"};
    // The same index runs through m_rows, m_shown and the wanted rows of OnOk: 0 is the second
    // harmonic, 1 the third, 2 the other. A change of order here must be made in TreeHarmonics as
    // well.
    for (int i = 0; i < 3; ++i) {
        Row& r = m_rows[std::size_t(i)];
        r.check = new QCheckBox(QString::fromLatin1(captions[i]), this);
        r.check->setObjectName(QStringLiteral("chkHarmonic%1").arg(i));
        r.classification = new qv7dcClassification(this);
        r.classification->setObjectName(QStringLiteral("fplClassification%1").arg(i));
        r.value = new StdUnits2(this);
        r.value->setObjectName(QStringLiteral("sutHarmonic%1").arg(i));
        // The column header names the value; the box shows only the number and its units.
        r.value->SetLabelVisible(false);
        r.deleteLabel = new QLabel(QStringLiteral("Delete"), this);
        r.deleteLabel->setFrameShape(QFrame::Box);
        r.deleteLabel->setAlignment(Qt::AlignCenter);
        r.deleteLabel->hide();
        // QCheckBox::clicked comes from the user's action, not from setChecked, so Setup calls
        // RowClicked itself after ticking a box.
        connect(r.check, &QCheckBox::clicked, this, [this, i] { RowClicked(i); });
    }
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAddMultipleHarmonics::OnOk);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmAddMultipleHarmonics::reject);
    // Esc is Cancel from every box, the value boxes included.
    SetCancelButton(m_cmdCancel);
    modKavloUtilities::ApplyScreenFont(this, true);
    // The headers are underlined copies of the font the window now has.
    QFont underlined = font();
    underlined.setUnderline(true);
    m_lblClassification->setFont(underlined);
    m_lblHarmonic->setFont(underlined);
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

// Without a dictionary or connection this returns at once, leaving the rows neither configured,
// filled nor arranged. It first puts every row in the state of a missing harmonic, then overwrites
// the rows for which a curve is stored.
void frmAddMultipleHarmonics::Setup()
{
    if (!m_dd || !m_connection)
        return;
    RecordsetPtr config = m_dd->GetCurveInfo(QStringLiteral("HarmonicCurve"));
    RecordsetPtr units = m_dd->GetStdUnitsInfo(QStringLiteral("Gain/Loss"));
    const bool haveConfig = config && !ddrs::AtEnd(config);
    if (haveConfig) {
        const QString label = ddrs::HasField(config, QStringLiteral("ValueLabel"))
                                  ? ddrs::Text(config, QStringLiteral("ValueLabel"))
                                  : QString();
        if (!label.isEmpty())
            m_lblHarmonic->setText(label);
    }
    for (Row& r : m_rows) {
        if (units && !ddrs::AtEnd(units))
            m_dd->SetupStdUnitsControl(r.value, units);
        r.value->SetProgrammerUnits(kRatio);
        // The configuration's bounds are checked when OK stores the rows, which refuses a level
        // outside them with a message and keeps the dialog open. A box checking them itself would
        // put its old text back when the focus leaves it, and the typed level would be lost.
        r.value->SetBoundsCheck(false);
        r.classification->setLabelVisible(false);
        // The tip is built after the header may have taken its text from the configuration, so
        // that both name the value alike.
        r.classification->setToolTip(QStringLiteral("Classification of ") + m_lblHarmonic->text() +
                                     QStringLiteral(" (U, C, or S)"));
        // A row without a harmonic is Unclassified until the user picks, as OK stores it.
        r.classification->setValue(QStringLiteral("U"));
        r.check->setEnabled(true);
        r.value->setEnabled(false);
        r.classification->setEnabled(false);
    }
    // Closed after the loop because every row is set up from the same units recordset.
    ddrs::Close(config);
    ddrs::Close(units);

    m_shown = TreeHarmonics::Load(*m_dd, m_connection, m_sqlKey);
    for (std::size_t i = 0; i < 3; ++i) {
        Row& r = m_rows[i];
        const TreeHarmonics::Shown& s = m_shown[i];
        QString tip = QStringLiteral("Check box to add this harmonic.");
        if (s.curveId != 0) {
            r.check->setChecked(true);
            // Has to run while the check box is still enabled, since RowClicked ignores a disabled
            // one; the lock for curves with several points is applied further down.
            RowClicked(int(i));
            if (IsNumeric(s.ratio)) {
                r.value->SetValue(CDbl(s.ratio));
                // A stored ratio equal to the box's blank value is a real number all the same, so
                // the text 0 is put in for it.
                if (CDbl(s.ratio) == r.value->BlankValue())
                    r.value->SetText(QStringLiteral("0"));
            }
            // Filling in the stored value is not an edit by the user, so the changed mark is
            // cleared here, and likewise for the classification below.
            r.value->SetUserChanged(false);
            r.classification->setValue(s.classification);
            r.classification->setUserChanged(false);
            // One row can show one point. A curve with two or more is locked as a whole, with its
            // check box still ticked, so this dialog offers no way to alter or untick it.
            const bool locked = s.points > 1;
            r.check->setEnabled(!locked);
            r.classification->setEnabled(!locked);
            r.value->setEnabled(!locked);
            tip = locked ? QStringLiteral("This harmonic curve has more than one point.  Edit using Curve Editor.")
                         : QStringLiteral("Uncheck box to delete this existing harmonic.");
        }
        r.check->setToolTip(tip);
        r.value->setToolTip(tip);
    }
    Arrange();
}

// Brings one row in line with its check box. Ticked, the value and classification can be edited.
// Unticked, both are disabled, and if the harmonic is stored, the "Delete" label takes the place
// of the value to show what OK will do. An unticked row with nothing stored keeps its disabled
// value box in view.
void frmAddMultipleHarmonics::RowClicked(int row)
{
    Row& r = m_rows[std::size_t(row)];
    if (!r.check->isEnabled())
        return;
    const bool existing = m_shown[std::size_t(row)].curveId != 0;
    if (r.check->isChecked()) {
        r.value->setEnabled(true);
        r.value->show();
        r.classification->setEnabled(true);
        r.deleteLabel->hide();
    } else {
        r.deleteLabel->setVisible(existing);
        r.value->setVisible(!existing);
        r.value->setEnabled(false);
        r.classification->setEnabled(false);
    }
}

// Collects all three rows, ticked or not, before anything is saved. If Save returns false, the
// dialog stays open with the user's entries and remains marked as it was; the canceled mark is
// cleared only after success.
void frmAddMultipleHarmonics::OnOk()
{
    std::array<TreeHarmonics::Wanted, 3> wanted;
    for (std::size_t i = 0; i < 3; ++i) {
        const Row& r = m_rows[i];
        // What was typed counts, also when the focus has not left the box.
        r.value->SimulateLostFocus();
        wanted[i].ticked = r.check->isChecked();
        const double v = r.value->Value();
        // The box reports "nothing entered" as one of two special numbers. Both become Null here
        // so that neither can be stored as if it were a ratio.
        wanted[i].ratio = v == r.value->Undefined() || v == r.value->BlankValue() ? Null() : Variant(v);
        // Only the first letter counts: "Secret" gives "S", and an empty choice gives "U".
        const QString letter = CStr(r.classification->Value()).left(1);
        wanted[i].classification = letter.isEmpty() ? QStringLiteral("U") : letter;
    }
    bool changed = false;
    if (!TreeHarmonics::Save(*m_dd, m_connection, m_sqlKey, m_shown, wanted, changed, &m_written))
        return;
    m_classificationChanged = changed;
    SetCanceled(false);
    accept();
}

void frmAddMultipleHarmonics::reject()
{
    SetCanceled(true);
    DialogBase::reject();
}

// Places the rows from top to bottom and the columns from left to right, each column starting
// where the wider of the previous column's header and control ends. Labels and check boxes must
// have their final text and font before this runs.
void frmAddMultipleHarmonics::Arrange()
{
    // The controls keep their design sizes (they have no layout of their own to ask); every row
    // is as high as the classification chooser.
    const int gap = Px(120);
    const int h = qMax(m_rows[0].classification->height(), m_rows[0].check->sizeHint().height());
    m_lblClassification->adjustSize();
    m_lblHarmonic->adjustSize();
    const int t0 = m_lblClassification->height() + Px(240);
    int checkWidth = 0;
    for (const Row& r : m_rows)
        checkWidth = qMax(checkWidth, r.check->sizeHint().width());
    int top = t0;
    for (Row& r : m_rows) {
        r.check->setGeometry(gap, top, checkWidth + Px(100), h);
        r.classification->move(r.check->x() + r.check->width() + gap, top);
        top += h + gap;
    }
    const QWidget* chooser = m_rows[0].classification;
    // Centres the header over its column: a chooser at x 100, 60 wide, with a label 40 wide puts
    // the label at 100 + 30 - 20 = 110. The qMax keeps a wide label from starting left of the
    // window.
    m_lblClassification->move(qMax(chooser->x() + chooser->width() / 2 - m_lblClassification->width() / 2, 0), gap);
    const int valueLeft = qMax(m_lblClassification->x() + m_lblClassification->width(),
                               chooser->x() + chooser->width()) + Px(240);
    const int valueWidth = m_rows[0].value->width();
    for (Row& r : m_rows) {
        r.value->setGeometry(valueLeft, r.check->y(), valueWidth, h);
        // The label has exactly the value box's geometry, so RowClicked can swap the two without
        // moving anything.
        r.deleteLabel->setGeometry(r.value->geometry());
    }
    const QWidget* value = m_rows[0].value;
    m_lblHarmonic->move(qMax(value->x() + value->width() / 2 - m_lblHarmonic->width() / 2, 0), gap);
    // The right edge is that of the value column or its header, whichever reaches further; the
    // buttons are aligned to it, and the window size follows from the Cancel button.
    const int right = qMax(m_rows[2].value->x() + m_rows[2].value->width(), m_lblHarmonic->x() + m_lblHarmonic->width());
    m_cmdCancel->resize(m_cmdCancel->sizeHint());
    m_cmdOK->resize(m_cmdCancel->size());
    m_cmdCancel->move(qMax(right - m_cmdCancel->width(), 0), m_rows[2].value->y() + h + gap);
    m_cmdOK->move(qMax(m_cmdCancel->x() - gap - m_cmdOK->width(), 0), m_cmdCancel->y());
    setFixedSize(m_cmdCancel->x() + m_cmdCancel->width() + gap, m_cmdCancel->y() + m_cmdCancel->height() + gap);
}
