/*
 * Edits the settings of one StdUnits2 control on a working copy held in the dialog's widgets. The
 * first show fills them from the control, leaving a number box tidies its text or puts the
 * control's value back, and OK alone writes to the control. The control has to be set before the
 * first show, because the filling happens once. Boxes that do not apply to the control's current
 * units are disabled, and OK passes over them.
 */
#include "controls/ui/frmStdUnitsProperties.h"

#include "controls/StdUnitsParse.h"
#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/frmStdUnitsAbout.h"
#include "shared/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A list entry: the text shown and the spheroid code stored with it as item data.
struct Datum {
    const char* name;
    int code;
};
// In alphabetical order, as the list shows them. The codes travel as item data, so the order here
// has no bearing on them.
const Datum kDatums[] = {
    {"Airy", 8},          {"Australian National", 15}, {"Bessel", 3},         {"Clarke 1858", 9},
    {"Clarke 1866", 2},   {"Clarke 1880", 0},          {"Everest", 4},        {"Fischer", 10},
    {"Hough", 11},        {"International", 1},        {"Kraskovsky", 7},     {"Modified Airy", 14},
    {"Walbeck", 5},       {"World Geodetic System 1972", 16}, {"World Geodetic System 1984", 12},
};

// A whole text read as a number; false when it is not one.
bool Number(const QString& text, double& v) {
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    return ok;
}
}  // namespace

frmStdUnitsProperties::frmStdUnitsProperties(QWidget* parent) : DialogBase(parent) {
    setObjectName("frmStdUnitsProperties");
    setWindowTitle("StdUnits Properties");
    resize(TwipsToPixels(4680), TwipsToPixels(3495));
    auto* grid = new QGridLayout(this);
    // Takes the box by reference to its pointer, so the call sets the member itself. It returns
    // the label for the rows that Fill later enables or disables together with their box.
    auto addRow = [&](int row, const char* caption, QLineEdit*& box, const char* name, const char* note,
                      const char* tip) {
        auto* label = new QLabel(caption, this);
        box = new QLineEdit(this);
        box->setObjectName(name);
        box->setToolTip(tip);
        grid->addWidget(label, row, 0);
        // A box without a note takes the note's room too; a number box is wide enough for a
        // display error written out in full.
        grid->addWidget(box, row, 1, 1, note ? 1 : 2);
        if (note) {
            grid->addWidget(new QLabel(note, this), row, 2);
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0.0000005")) + 12);
        }
        return label;
    };
    addRow(0, "Label:", txtLabel_, "txtLabel", nullptr, "The label of the control.");
    lblDisplayError_ = addRow(1, "Display Error:", txtDisplayError_, "txtDisplayError", "Err = | x - x' | / | x |",
                              "Relative error between displayed value and actual value.  0 < Err < 1");
    lblDecimalPlaces_ = addRow(2, "Decimal Places:", txtDecimalPlaces_, "txtDecimalPlaces", "-1 = Ignore",
                               "Number of places to right of decimal point.  Overrides Significant Digits.");
    lblSignificantDigits_ =
        addRow(3, "Significant Digits:", txtSignificantDigits_, "txtSignificantDigits",
               "-1 = Ignore; recalcs Display Error",
               "Number of significant digits.  Changing this recalculates the Display Error.");
    chkDropDown_ = new QCheckBox("Dropdown on units left click", this);
    chkDropDown_->setObjectName("chkDropDown");
    chkDropDown_->setToolTip("When checked, clicking the units drops down a list.");
    grid->addWidget(chkDropDown_, 4, 0, 1, 3);
    chkShowTooltipExamples_ = new QCheckBox("Show Tooltip examples", this);
    chkShowTooltipExamples_->setObjectName("chkShowTooltipExamples");
    chkShowTooltipExamples_->setToolTip("When checked, an example pops up when mouse is held on edit box.");
    grid->addWidget(chkShowTooltipExamples_, 5, 0, 1, 3);
    lblDatum_ = new QLabel("Geocoordinate Datum:", this);
    lblDatum_->setObjectName("lblDatum");
    cboDatum_ = new QComboBox(this);
    cboDatum_->setObjectName("cboDatum");
    cboDatum_->setToolTip("Spheroid code used in geocoordingate conversion.");
    grid->addWidget(lblDatum_, 6, 0);
    grid->addWidget(cboDatum_, 6, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* about = new QPushButton("About", this);
    about->setObjectName("cmdAbout");
    about->setToolTip("About StdUnits ActiveX control.");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);
    for (QPushButton* b : {about, cancel, ok}) {
        b->setAutoDefault(false);  // neither OK nor Cancel answers Enter
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 7, 0, 1, 3);
    connect(about, &QPushButton::clicked, this, &frmStdUnitsProperties::cmdAbout_Click);
    connect(cancel, &QPushButton::clicked, this, &frmStdUnitsProperties::cmdCancel_Click);
    connect(ok, &QPushButton::clicked, this, &frmStdUnitsProperties::cmdOK_Click);
    // The filter sees these boxes lose the focus without a subclass of QLineEdit being needed.
    for (QLineEdit* box : {txtDisplayError_, txtDecimalPlaces_, txtSignificantDigits_}) box->installEventFilter(this);
}

void frmStdUnitsProperties::AddItemWithData(QComboBox* list, const QString& text, int code) { list->addItem(text, code); }

// Returns the list's count, one past the last index, when no entry has the code; callers must test
// for that before they select.
int frmStdUnitsProperties::FindItemData(const QComboBox* list, int code) {
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toInt() == code) return i;
    return list->count();
}

// Esc does not cancel: only the Cancel button does.
void frmStdUnitsProperties::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    DialogBase::keyPressEvent(event);
}

void frmStdUnitsProperties::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the dialog again keeps what the boxes hold.
    if (!filled_) Fill();
}

void frmStdUnitsProperties::Fill() {
    // Set even when there is no control yet, so a control given after the first show is not read.
    filled_ = true;
    if (!instance_) return;
    const StdUnitsCore& c = instance_->Core();
    // The three precision settings apply only where a value is shown at all and its units have no
    // fixed display format.
    const bool precision = c.ValueWidth() != 0 && !StdUnitsCore::IsFixedDisplayFormat(c.Units());
    // Labels and edit boxes are different types; the casts give the braced list the one element
    // type it needs.
    for (QWidget* w : {static_cast<QWidget*>(lblDisplayError_), static_cast<QWidget*>(txtDisplayError_),
                       static_cast<QWidget*>(lblDecimalPlaces_), static_cast<QWidget*>(txtDecimalPlaces_),
                       static_cast<QWidget*>(lblSignificantDigits_), static_cast<QWidget*>(txtSignificantDigits_)})
        w->setEnabled(precision);
    // Only geographic coordinates use a datum. For other kinds the list stays empty and disabled.
    const bool geo = c.Kind() == StdUnits::ukGeoCoordinate;
    lblDatum_->setEnabled(geo);
    cboDatum_->setEnabled(geo);
    cboDatum_->clear();
    if (geo) {
        for (const Datum& d : kDatums) AddItemWithData(cboDatum_, d.name, d.code);
        const int i = FindItemData(cboDatum_, c.SpheroidCode());
        // A code with no entry selects nothing, and OK then leaves the control's code alone.
        cboDatum_->setCurrentIndex(i < cboDatum_->count() ? i : -1);
    }
    chkDropDown_->setChecked(c.DropDown());
    chkShowTooltipExamples_->setChecked(c.ShowToolTipExamples());
    chkShowTooltipExamples_->setEnabled(c.ValueWidth() != 0 && instance_->Enabled());
    txtLabel_->setText(c.Label());
    // Fifteen digits show 0.05 as typed, without the trailing digits of its binary form.
    txtDisplayError_->setText(QString::number(c.DisplayError(), 'g', 15));
    txtDecimalPlaces_->setText(QString::number(c.DecimalPlaces()));
    txtSignificantDigits_->setText(QString::number(c.SignificantDigits()));
}

// Runs the check that fits the box being left. The event is passed on in any case, as the box
// needs it for its own focus handling.
bool frmStdUnitsProperties::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtDisplayError_) LeaveDisplayError();
        else if (watched == txtDecimalPlaces_) LeaveDecimalPlaces();
        else if (watched == txtSignificantDigits_) LeaveSignificantDigits();
    }
    return QDialog::eventFilter(watched, event);
}

void frmStdUnitsProperties::LeaveDisplayError() {
    double v;
    // Both bounds are excluded: "5e-2" is rewritten as 0.05, while "0", "1" or a word gives way to
    // the control's current value. Without a control the text stays as typed.
    if (Number(txtDisplayError_->text(), v) && v > 0 && v < 1) txtDisplayError_->setText(QString::number(v, 'g', 15));
    else if (instance_) txtDisplayError_->setText(QString::number(instance_->DisplayError(), 'g', 15));
}

void frmStdUnitsProperties::LeaveDecimalPlaces() {
    const double v = StdUnits::RoundEven(StdUnits::ReadNumber(txtDecimalPlaces_->text()));
    // Whole numbers from -1, which means ignore, to 19 stay; 20 is replaced by the control's
    // current setting.
    if (v >= -1 && v <= 19) txtDecimalPlaces_->setText(QString::number(int(v)));
    else if (instance_) txtDecimalPlaces_->setText(QString::number(instance_->DecimalPlaces()));
}

void frmStdUnitsProperties::LeaveSignificantDigits() {
    double v;
    // The text must read as a number before v is looked at. After rounding, -1 to 29 is accepted,
    // so 30 brings back the control's own setting.
    if (Number(txtSignificantDigits_->text(), v) && StdUnits::RoundEven(v) >= -1 && StdUnits::RoundEven(v) <= 29)
        txtSignificantDigits_->setText(QString::number(int(StdUnits::RoundEven(v))));
    else if (instance_) txtSignificantDigits_->setText(QString::number(instance_->SignificantDigits()));
}

void frmStdUnitsProperties::cmdOK_Click() {
    // Without a control there is nothing to write to, and the dialog ends as cancelled.
    if (!instance_) return reject();
    StdUnits2* c = instance_;
    c->SetLabel(txtLabel_->text());
    double v;
    // The precision settings are written only when they differ from the control's. By the box's
    // own tooltip, changing the significant digits recalculates the display error, so digits equal
    // to the control's must not be set again.
    if (txtDisplayError_->isEnabled() && Number(txtDisplayError_->text(), v) && v != c->DisplayError())
        c->SetDisplayError(v);
    const int places = int(StdUnits::RoundEven(StdUnits::ReadNumber(txtDecimalPlaces_->text())));
    if (txtDecimalPlaces_->isEnabled() && places != c->DecimalPlaces()) c->SetDecimalPlaces(places);
    // Comes after the display error, since new digits recalculate that value and so have the last
    // word.
    if (txtSignificantDigits_->isEnabled() && Number(txtSignificantDigits_->text(), v) &&
        int(StdUnits::RoundEven(v)) != c->SignificantDigits())
        c->SetSignificantDigits(int(StdUnits::RoundEven(v)));
    c->SetDropDown(chkDropDown_->isChecked());
    c->SetShowToolTipExamples(chkShowTooltipExamples_->isChecked());
    // An index of -1 means the control's code has no entry in the list and the user chose none.
    if (cboDatum_->isEnabled() && cboDatum_->currentIndex() >= 0) c->SetSpheroidCode(cboDatum_->currentData().toInt());
    accept();
    // Raised once for the whole set of changes, after the last of them is written and the dialog
    // has been accepted, so a listener finds the control complete. It is raised on each OK, even
    // if no value changed.
    c->Core().RaiseUserChangedProperties();
}

void frmStdUnitsProperties::cmdAbout_Click() {
    // Lives on the stack, so it exists only until RunModal returns; this dialog is its parent.
    frmStdUnitsAbout about(this);
    Dialogs().RunModal(&about);
}
