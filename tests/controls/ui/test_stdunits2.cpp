#include "controls/StdUnitsCatalog.h"
#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/frmStdUnitsProperties.h"
#include "shared/DialogScripted.h"
#include "EditMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace StdUnits;

namespace {

// Counts the control's signals and keeps the last value and error text. The connections capture
// this object's address, so it must not be moved or copied to another place once Watch has run.
struct Events {
    int changedValue = 0, changedUnits = 0, errors = 0, noErrors = 0, properties = 0;
    double newValue = 0;
    QString lastError;
    void Watch(StdUnits2& c) {
        // The signal passes its two numbers by reference; the handler keeps the first and changes
        // neither, so the control goes on with its own values.
        QObject::connect(&c, &StdUnits2::UserChangedValue, [this](double& v, double&) { ++changedValue; newValue = v; });
        QObject::connect(&c, &StdUnits2::UserChangedUnits, [this](int&) { ++changedUnits; });
        QObject::connect(&c, &StdUnits2::UserError, [this](const QString& m) { ++errors; lastError = m; });
        QObject::connect(&c, &StdUnits2::UserNoError, [this] { ++noErrors; });
        QObject::connect(&c, &StdUnits2::UserChangedProperties, [this] { ++properties; });
    }
};

// Members are initialised in the order they are declared, and that order matters: form must exist
// before the control that it owns, and dialogs before its address is handed to SetDialogs.
struct StdUnits2Test : testing::Test {
    QWidget form;
    StdUnits2* control = new StdUnits2(&form);
    Events events;
    ScriptedDialogs dialogs;
    DialogService* previous = SetDialogs(&dialogs);
    StdUnits2Test() {
        control->Core().SetTimeZoneHours(0);
        control->InitProperties();
        control->resize(300, 25);
        // Watched only after the setup, so that signals raised by the defaults or the resize are
        // not counted and a test starts from zero.
        events.Watch(*control);
    }
    // The destructor's body runs before the members are destroyed, so the earlier dialog service
    // is back in place before the scripted one goes.
    ~StdUnits2Test() override { SetDialogs(previous); }

    // Replaces the box's text by real key clicks. The focus event is sent straight to the box, so
    // the form need not be shown or active. With an empty text only the Delete is sent, which is
    // how a test clears a value.
    void Type(QLineEdit* box, const QString& text) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Sends the loss of focus that makes the control take, or put back, what was typed.
    void Leave(QLineEdit* box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
};

}  // namespace

TEST_F(StdUnits2Test, NewInstanceShowsAnEmptyFrequency) {
    EXPECT_EQ(control->LabelWidget()->text(), "Frequency");
    EXPECT_EQ(control->UnitsLabel()->text(), "MHz");
    EXPECT_EQ(control->ValueBox()->text(), "");
    QStringList items;
    for (int i = 0; i < control->UnitsList()->count(); ++i) items << control->UnitsList()->itemText(i);
    // Five units followed by the entry that switches the kind, at index 5. The test of switching
    // units relies on these positions.
    EXPECT_EQ(items, QStringList({"hertz", "kilohertz", "megahertz", "gigahertz", "terahertz", "Wavelength"}));
    EXPECT_EQ(control->UnitsList()->currentText(), "megahertz");
}

TEST_F(StdUnits2Test, TypedValuesAreStoredInProgrammerUnits) {
    control->SetKind(ukDistance);          // stored in km
    control->SetProgrammerUnits(suMeters);
    control->SetDefaultDisplayUnits(suKm);
    struct Case { QString typed; double stored; int units; QString shown; };
    // The cases build on one another, because a unit typed with a number stays as the display
    // unit. 1.5 has no unit and is read in km, giving 1500 m; "3 mi" is 15840 feet, or about
    // 4828.03 m; the blank entry leaves miles in place.
    const Case cases[] = {
        {"1.5", 1500, suKm, "1.50"},
        {"250 m", 250, suMeters, "250"},
        {"3 mi", 3 * 5280 / 3.280839895013333, suMiles, "3.00"},
        {"", BlankValue(), suMiles, ""},
    };
    int expectedUnitChanges = 0, unitsBefore = control->Units();
    for (const auto& c : cases) {
        Type(control->ValueBox(), c.typed);
        Leave(control->ValueBox());
        // A blank is stored as a special number, so it is recognised by IsBlank instead of being
        // compared within a tolerance.
        if (IsBlank(c.stored)) EXPECT_TRUE(IsBlank(control->Value()));
        else EXPECT_NEAR(control->Value(), c.stored, 1e-9) << c.typed.toStdString();
        EXPECT_EQ(control->Units(), c.units);
        EXPECT_EQ(control->ValueBox()->text(), c.shown);
        // From km the units go to km, m, mi and mi, so two changes are expected although four
        // entries are made.
        if (c.units != unitsBefore) ++expectedUnitChanges;
        unitsBefore = c.units;
    }
    // Clearing the box counts as a change of value too, hence four and not three.
    EXPECT_EQ(events.changedValue, 4);
    EXPECT_EQ(events.changedUnits, expectedUnitChanges);
    EXPECT_TRUE(control->UserChanged());
    EXPECT_EQ(control->UnitsLabel()->text(), "mi");
}

TEST_F(StdUnits2Test, InvalidTextTurnsRedAndIsPutBack) {
    control->SetValue(5);
    EXPECT_EQ(control->ValueBox()->text(), "5.00");
    // The 5 alone is still a number; the x makes the text invalid, and the error comes while
    // typing, before the box is left.
    Type(control->ValueBox(), "5x");
    EXPECT_GT(events.errors, 0);
    EXPECT_EQ(events.lastError, "Invalid format");
    EXPECT_EQ(control->BoxColour(1), control->Core().InvalidColor());
    Leave(control->ValueBox());
    EXPECT_EQ(control->Value(), 5);
    EXPECT_EQ(control->ValueBox()->text(), "5.00");
    EXPECT_EQ(events.changedValue, 1);  // the user typed, so the host hears of it
    QString msg;
    EXPECT_TRUE(control->IsValid(msg));
    // A blank set by the host is not put back the way a typed error is. It stays, and IsValid
    // reports it.
    control->SetText("");
    EXPECT_FALSE(control->IsValid(msg));
    EXPECT_EQ(msg, "Blank or undefined values not allowed.");
}

TEST_F(StdUnits2Test, APastedTextIsJudgedAsATypedOne) {
    // Pasted by the menu (no key says so), the text is judged at once and put back on leaving,
    // as a typed one is; a valid pasted value is taken.
    control->SetValue(5);
    QApplication::clipboard()->setText("abc");
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(control->ValueBox(), &in);
    // Moves the cursor to the end and selects nothing, so the paste is added to the 5.00 already
    // there instead of replacing it.
    control->ValueBox()->end(false);
    control->ValueBox()->paste();
    EXPECT_EQ(control->ValueBox()->text(), "5.00abc");
    // Exactly one error: the whole pasted text is judged once, not once per character.
    EXPECT_EQ(events.errors, 1);
    EXPECT_EQ(control->BoxColour(1), control->Core().InvalidColor());
    Leave(control->ValueBox());
    EXPECT_EQ(control->Value(), 5);
    EXPECT_EQ(control->ValueBox()->text(), "5.00");

    QApplication::clipboard()->setText("7");
    QApplication::sendEvent(control->ValueBox(), &in);
    control->ValueBox()->selectAll();
    control->ValueBox()->paste();
    EXPECT_NE(control->BoxColour(1), control->Core().InvalidColor());
    Leave(control->ValueBox());
    EXPECT_EQ(control->Value(), 7);

    // A typed key is still judged once.
    const int judged = events.noErrors + events.errors;
    QApplication::sendEvent(control->ValueBox(), &in);
    control->ValueBox()->end(false);
    QTest::keyClick(control->ValueBox(), Qt::Key_5);
    EXPECT_EQ(events.noErrors + events.errors, judged + 1);
}

// The box shows 12.3 for a stored 12.3456. If leaving the box read the text back without an edit,
// the stored value would lose its last digits just because the user passed through.
TEST_F(StdUnits2Test, MovingTheCursorKeepsTheStoredValue) {
    control->SetValue(12.3456);
    EXPECT_EQ(control->ValueBox()->text(), "12.3");
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(control->ValueBox(), &in);
    QTest::keyClick(control->ValueBox(), Qt::Key_Left);
    QTest::keyClick(control->ValueBox(), Qt::Key_Home);
    Leave(control->ValueBox());
    EXPECT_EQ(control->Value(), 12.3456);
    EXPECT_FALSE(control->UserChanged());
    EXPECT_EQ(events.changedValue, 0);
}

TEST_F(StdUnits2Test, SwitchingUnitsReformatsButKeepsTheValue) {
    control->SetValue(300);
    control->UnitsList()->setCurrentIndex(1);  // kilohertz
    control->ClickUnits();
    EXPECT_TRUE(control->UnitsList()->isVisibleTo(control));
    // Chosen with the keys in the dropped list: the list closes before the combo takes the entry.
    QAbstractItemView* list = control->UnitsList()->view();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // Lets events that are still queued after the list closes run, so that the checks below see
    // the finished choice.
    QApplication::processEvents();
    EXPECT_EQ(control->Units(), suKHz);
    // 300 MHz is 300000 kHz. The three significant digits do not round a whole number, and the
    // stored value stays 300 because the programmer units have not changed.
    EXPECT_EQ(control->ValueBox()->text(), "300000");
    EXPECT_EQ(control->UnitsLabel()->text(), "kHz");
    EXPECT_EQ(control->Value(), 300);
    // Setting the list's index in code and then choosing the same row by key add up to one event,
    // the user's.
    EXPECT_EQ(events.changedUnits, 1);

    // The kind-switch entry goes over to wavelengths.
    control->ClickUnits();
    control->UnitsList()->setCurrentIndex(5);
    control->UnitsList()->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(control->Kind(), ukWaveLength);
    EXPECT_EQ(control->Units(), suMeters);
    // The wavelength is the speed of light over the frequency: 299.792458 / 300 is about 0.99931
    // m, shown to three digits. The value is still the 300 set at the start.
    EXPECT_EQ(control->ValueBox()->text(), "0.999");
    EXPECT_EQ(control->Value(), 300);
}

// The second box holds the latitude and the first the longitude, although the second stands on the
// left. The sign turns into a letter: 0.5125 degrees is 30.75 minutes, so 25.5125 shows as 25
// 30'45"N, and -12.425 shows as 12 25'30"W.
TEST_F(StdUnits2Test, CoordinatesShowInTwoBoxes) {
    control->SetKind(ukGeoCoordinate);
    control->SetProgrammerUnits(suSignedDecimalDegrees);
    control->SetDefaultDisplayUnits(suLatLon);
    control->SetLatitude(25.5125);
    control->SetLongitude(-12.425);
    EXPECT_TRUE(control->ValueBox2()->isVisibleTo(control));
    EXPECT_EQ(control->ValueBox2()->text(), "25 30'45\"N");
    EXPECT_EQ(control->ValueBox()->text(), "12 25'30\"W");
    EXPECT_LT(control->ValueBox2()->x(), control->ValueBox()->x());
    Type(control->ValueBox2(), "10 0 0s");   // typed in lower case, entered in capitals
    EXPECT_EQ(control->ValueBox2()->text(), "10 0 0S");
    Leave(control->ValueBox2());
    // The letter S gives the negative sign back, so 10 degrees south is stored as -10.
    EXPECT_NEAR(control->Value2(), -10, 1e-9);
    // UTM needs only one box, so the latitude box has to go away again.
    control->SetDefaultDisplayUnits(suUtm);
    EXPECT_FALSE(control->ValueBox2()->isVisibleTo(control));
}

TEST_F(StdUnits2Test, PropertiesDialog) {
    control->SetSignificantDigits(3);
    // The script runs in place of the modal dialog when the control opens it, and its return value
    // is what the control gets as the dialog's result.
    dialogs.OnModal("frmStdUnitsProperties", [](QObject* d) {
        auto* dialog = static_cast<frmStdUnitsProperties*>(d);
        auto* error = dialog->findChild<QLineEdit*>("txtDisplayError");
        auto* places = dialog->findChild<QLineEdit*>("txtDecimalPlaces");
        auto* digits = dialog->findChild<QLineEdit*>("txtSignificantDigits");
        struct Case { QLineEdit* box; QString typed; QString kept; };
        // Text that is refused is replaced when the field is left. Decimal places go up to 19 and
        // fall back to -1 at 20, while halves are rounded to the even neighbour: 2.5 gives 2 and
        // 3.5 gives 4. Significant digits go up to 29, and 30 falls back to the 3 set above.
        const Case cases[] = {
            {error, "0.01", "0.01"}, {error, "1", "0.005"}, {error, "-0.5", "0.005"}, {error, "x", "0.005"},
            {places, "19", "19"},    {places, "20", "-1"},  {places, "2.5", "2"},     {places, "3.5", "4"},
            {places, "x", "0"},      {digits, "29", "29"},  {digits, "30", "3"},      {digits, "-1", "-1"},
        };
        for (const auto& c : cases) {
            c.box->setText(c.typed);
            if (c.box == error) dialog->LeaveDisplayError();
            else if (c.box == places) dialog->LeaveDecimalPlaces();
            else dialog->LeaveSignificantDigits();
            EXPECT_EQ(c.box->text(), c.kept) << c.typed.toStdString();
        }
        dialog->findChild<QLineEdit*>("txtLabel")->setText("Centre");
        error->setText("0.01");
        digits->setText("4");
        places->setText("-1");
        dialog->findChild<QCheckBox*>("chkDropDown")->setChecked(false);
        // The datum means something only for coordinates. This control shows a frequency, so the
        // list is disabled and the spheroid code must come through OK unchanged.
        EXPECT_FALSE(dialog->findChild<QComboBox*>("cboDatum")->isEnabled());
        // Called directly instead of clicking the button, since the dialog is not run as a modal
        // window here.
        dialog->cmdOK_Click();
        return dialog->result();
    });
    // A right click on the caption is the user's way to the dialog; the scripted answer comes back
    // within this call.
    QTest::mouseClick(control->LabelWidget(), Qt::RightButton);
    EXPECT_EQ(events.properties, 1);
    EXPECT_EQ(control->Label(), "Centre");
    EXPECT_EQ(control->SignificantDigits(), 4);
    // The four significant digits win over the display error of 0.01 typed beside them: the stored
    // error is 0.0005, that is 5 times ten to the minus 4.
    EXPECT_DOUBLE_EQ(control->DisplayError(), 0.0005);
    EXPECT_FALSE(control->DropDown());
    EXPECT_EQ(control->SpheroidCode(), 12);

    // Cancel writes nothing and raises nothing.
    dialogs.OnModal("frmStdUnitsProperties", [](QObject* d) {
        static_cast<frmStdUnitsProperties*>(d)->findChild<QLineEdit*>("txtLabel")->setText("Other");
        // Zero is QDialog::Rejected, so the control has to ignore what was typed into the dialog.
        return 0;
    });
    control->ShowPropertiesDialog();
    EXPECT_EQ(control->Label(), "Centre");
    EXPECT_EQ(events.properties, 1);
}

TEST_F(StdUnits2Test, PropertiesDialogShowsItsTextsWhole) {
    control->SetLabel("Transmitter Frequency");
    // Such a small number makes a long text, which a narrow field would cut off.
    control->SetDisplayError(0.000005);
    frmStdUnitsProperties dialog;
    dialog.SetStdUnitsInstance(control);
    dialog.show();
    // The fields have their final widths only once the window is shown and laid out, so the
    // measuring below waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {"txtLabel", "txtDisplayError"}) {
        auto* box = dialog.findChild<QLineEdit*>(name);
        ASSERT_TRUE(box) << name;
        EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(box->text())) << name;
    }
}

TEST_F(StdUnits2Test, ReenabledLabelTakesTheControlsTextColour) {
    // The colour has its red in the lowest byte, the reverse of Qt's order: 0x0000C0 is a dark red
    // and must come out as QColor(0xC0, 0, 0).
    control->SetForeColor(0x0000C0u);
    // Disabling paints the caption grey, so enabling it again has to bring the host's colour back
    // and not a default one.
    control->SetEnabled(false);
    EXPECT_EQ(control->LabelWidget()->palette().color(QPalette::WindowText), DataItemColor::ToQColor(DataItemColor::GrayText));
    control->SetEnabled(true);
    EXPECT_EQ(control->LabelWidget()->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    EXPECT_TRUE(control->UnitsLabel()->isEnabled());
}

TEST_F(StdUnits2Test, DatumListOffersTheSpheroids) {
    control->SetKind(ukGeoCoordinate);
    control->SetSpheroidCode(1);
    dialogs.OnModal("frmStdUnitsProperties", [](QObject* d) {
        auto* dialog = static_cast<frmStdUnitsProperties*>(d);
        auto* datum = dialog->findChild<QComboBox*>("cboDatum");
        EXPECT_TRUE(datum->isEnabled());
        EXPECT_EQ(datum->count(), 15);
        EXPECT_EQ(datum->currentText(), "International");
        // Picked by name, so that the test does not depend on the row. The control must then store
        // the spheroid's code, 8 for Airy.
        datum->setCurrentIndex(datum->findText("Airy"));
        dialog->cmdOK_Click();
        return dialog->result();
    });
    control->ShowPropertiesDialog();
    EXPECT_EQ(control->SpheroidCode(), 8);
}

// Writes one control's settings and value to a bag and reads them into a fresh control.
// InitProperties is not called on the copy, so ReadProperties alone has to leave it ready for use,
// with its texts shown.
TEST(StdUnits2Store, StoredSettingsComeBack) {
    StdUnits2 original;
    original.InitProperties();
    original.SetKind(ukGainLoss);
    original.SetProgrammerUnits(suBels);
    original.SetDefaultDisplayUnits(suBels);
    original.SetLabel("Gain:");
    original.SetValue(2);
    PropertyBag bag;
    original.WriteProperties(bag);
    StdUnits2 copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Kind(), ukGainLoss);
    EXPECT_EQ(copy.UnitsLabel()->text(), "B");
    EXPECT_EQ(copy.Label(), "Gain:");
    EXPECT_EQ(copy.Value(), 2);
    EXPECT_EQ(copy.ValueBox()->text(), "2.00");
}

// Four entries hold text that cannot be read as their number, and each must leave its default
// standing. The good entries after them must still be read, so one bad entry may not end the
// reading.
TEST(StdUnits2Store, AnEntryOfTheWrongKindIsSkipped) {
    PropertyBag bag;
    bag.Set("ValueWidth", QString("abc"));
    bag.Set("SignificantDigits", QString("many"));
    bag.Set("InvalidColor", QString("red"));
    bag.Set("Kind", QString("x"));
    bag.Set("Label", "Gain:");
    bag.Set("DisplayError", 0.01);
    StdUnits2 copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.ValueWidth(), -1);
    EXPECT_EQ(copy.SignificantDigits(), 3);
    // This is the default colour and not a reading of the word "red": with red in the lowest byte,
    // 0xFF happens to be red as well.
    EXPECT_EQ(copy.Core().InvalidColor(), 0xFFu);
    EXPECT_EQ(copy.Kind(), ukFrequency);
    EXPECT_EQ(copy.Label(), "Gain:");
    EXPECT_DOUBLE_EQ(copy.DisplayError(), 0.01);
    // A width of 0 hides the value box. Had "abc" been turned into 0 instead of being skipped, the
    // box would be gone.
    EXPECT_FALSE(copy.ValueBox()->isHidden());
}

TEST_F(StdUnits2Test, LayoutFollowsTheSettings) {
    control->resize(400, 25);
    const int unitsLeft = control->UnitsLabel()->x();
    EXPECT_GT(unitsLeft, 0);
    EXPECT_LT(control->ValueBox()->x() + control->ValueBox()->width(), unitsLeft + 1);
    // A width of 0 takes the value box away and gives its room to the caption, which then reaches
    // almost to the units. The -1 set further down returns to the automatic width.
    control->SetValueWidth(0);
    EXPECT_FALSE(control->ValueBox()->isVisibleTo(control));
    EXPECT_GT(control->LabelWidget()->width(), unitsLeft - 20);
    control->SetValueWidth(-1);
    control->SetLabelVisible(false);
    control->Layout();
    EXPECT_EQ(control->LabelWidget()->text(), "");
    EXPECT_LE(control->ValueBox()->x(), 5);
    control->SetLabelVisible(true);
    control->SetDottedLabel(true);
    control->SetLabel("Gain");
    // The dots fill the caption up to the value box, but must end within the label's own width, or
    // the last of them would be cut off.
    EXPECT_TRUE(control->LabelWidget()->text().startsWith("Gain: ."));
    EXPECT_LE(control->LabelWidget()->fontMetrics().horizontalAdvance(control->LabelWidget()->text()),
              control->LabelWidget()->width());
}

TEST_F(StdUnits2Test, PropertiesDialogDisablesWhatDoesNotApply) {
    // One row sets up the control and tells which dialog fields should be usable. Precision needs
    // a value box and a kind without a fixed format; examples need a value box and an enabled
    // control.
    struct Case { int kind; int valueWidth; bool enabled; bool precision; bool examples; };
    const Case cases[] = {
        {ukFrequency, -1, true, true, true},
        {ukDate, -1, true, false, true},      // a date has a fixed format
        {ukFrequency, 0, true, false, false},  // no value box
        {ukFrequency, -1, false, true, false},
    };
    for (const auto& c : cases) {
        // The control is shared by the rows, so all three settings are made anew each time and
        // nothing is left over from the row before.
        control->SetKind(c.kind);
        control->SetValueWidth(c.valueWidth);
        control->SetEnabled(c.enabled);
        frmStdUnitsProperties dialog;
        dialog.SetStdUnitsInstance(control);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtDisplayError")->isEnabled(), c.precision) << c.kind;
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSignificantDigits")->isEnabled(), c.precision) << c.kind;
        EXPECT_EQ(dialog.findChild<QCheckBox*>("chkShowTooltipExamples")->isEnabled(), c.examples) << c.kind;
        // None of these kinds is a coordinate, so the datum list is left empty; for coordinates it
        // holds the spheroids.
        EXPECT_EQ(dialog.findChild<QComboBox*>("cboDatum")->count(), 0);
    }
}

// Keys on the control's own surface reach the host as KeyDown, KeyPress and KeyUp.
TEST_F(StdUnits2Test, KeysOnTheControlReachTheHostDownPressAndUp) {
    // One list for the three signals, so that their order is checked along with their content.
    QStringList heard;
    QObject::connect(control, &StdUnits2::KeyDown, [&heard](int& code, int& shift) {
        heard << QStringLiteral("down %1 %2").arg(code).arg(shift);
    });
    QObject::connect(control, &StdUnits2::KeyPress, [&heard](int& ascii) { heard << QStringLiteral("press %1").arg(ascii); });
    QObject::connect(control, &StdUnits2::KeyUp, [&heard](int& code, int& shift) {
        heard << QStringLiteral("up %1 %2").arg(code).arg(shift);
    });
    QTest::keyClick(control, Qt::Key_B);
    QTest::keyClick(control, Qt::Key_F2);
    // The B key has the code 66, while the character it types is a lower-case b, 98. F2 has the
    // code 113 and types no character, so there is no press between its down and its up.
    EXPECT_EQ(heard, QStringList({"down 66 0", "press 98", "up 66 0", "down 113 0", "up 113 0"}))
        << heard.join(" | ").toStdString();
}

// The host hears of typing whenever a key, a paste or an undo changed the box's text, and of the
// typing taken back by Esc, or by an undo that brings the shown text back. Typing that ends at the
// shown text (the same digits again, a Backspace after a digit) is an edit all the same.
TEST_F(StdUnits2Test, TheHostHearsOfTypingThatEditsAndOfEscThatTakesItBack) {
    int edited = 0, restored = 0;
    QObject::connect(control, &StdUnits2::UserEditedText, [&edited] { ++edited; });
    QObject::connect(control, &StdUnits2::UserRestoredText, [&restored] { ++restored; });
    QLineEdit* box = control->ValueBox();
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    // Turns a list of keys into a step to be run later. The box and the list are captured by
    // value, so the step stays usable after this helper has returned.
    const auto keys = [box](Keys list) {
        return [box, list] {
            for (const auto& [key, mods] : list) {
                // A modifier alone has no text, which the test keys cannot give it.
                if (key == Qt::Key_Shift || key == Qt::Key_Control) {
                    QKeyEvent press(QEvent::KeyPress, key, mods);
                    QApplication::sendEvent(box, &press);
                } else {
                    QTest::keyClick(box, key, mods);
                }
            }
        };
    };
    const auto undoAll = [box] {
        // The limit of 8 ends the loop even if undoing should keep making new steps to undo; the
        // four characters typed in the case that uses it need fewer.
        for (int undo = 0; undo < 8 && box->isUndoAvailable(); ++undo)
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    };
    const Qt::KeyboardModifiers none, ctrl = Qt::ControlModifier;
    // The flags are separate because they can differ: typing that is undone and then redone was
    // edited, was taken back, and still ends as a change.
    const struct {
        const char* what;
        std::function<void()> steps;
        bool edits;      // the host heard of typing
        bool takenBack;  // and, before any Esc, of the typing taken back
        bool changed;    // the value is marked changed and shows the changed colour
    } cases[] = {
        {"cursor keys, Home and End", keys({{Qt::Key_End, none}, {Qt::Key_Left, none}, {Qt::Key_Home, none}, {Qt::Key_Right, Qt::ShiftModifier}}), false, false, false},
        {"a modifier alone", keys({{Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, ctrl}}), false, false, false},
        {"Delete at the end and copying", keys({{Qt::Key_End, none}, {Qt::Key_Delete, none}, {Qt::Key_C, ctrl}}), false, false, false},
        {"Backspace at the start and selecting all", keys({{Qt::Key_Home, none}, {Qt::Key_Backspace, none}, {Qt::Key_A, ctrl}}), false, false, false},
        {"Ctrl+Z with nothing typed", keys({{Qt::Key_Z, ctrl}}), false, false, false},
        {"a digit", keys({{Qt::Key_End, none}, {Qt::Key_5, none}}), true, false, true},
        {"Backspace", keys({{Qt::Key_End, none}, {Qt::Key_Backspace, none}}), true, false, true},
        {"a digit taken back by Ctrl+Z", keys({{Qt::Key_End, none}, {Qt::Key_5, none}, {Qt::Key_Z, ctrl}}), true, true, false},
        {"a digit taken back by the box's menu", [&] { box->end(false); QTest::keyClicks(box, "12"); ASSERT_TRUE(testsupport::ChooseFromEditMenu(box, "&Undo")); }, true, true, false},
        {"taken back by Ctrl+Z, then typed again", keys({{Qt::Key_End, none}, {Qt::Key_5, none}, {Qt::Key_Z, ctrl}, {Qt::Key_6, none}}), true, true, true},
        {"taken back by Ctrl+Z, then redone", keys({{Qt::Key_End, none}, {Qt::Key_5, none}, {Qt::Key_Z, ctrl}, {Qt::Key_Y, ctrl}}), true, true, true},
        {"a digit and a Backspace", keys({{Qt::Key_End, none}, {Qt::Key_5, none}, {Qt::Key_Backspace, none}}), true, false, true},
        {"the same digits over the selection", [&] { box->selectAll(); QTest::keyClicks(box, "5.00"); }, true, false, true},
        {"the same digits, undone", [&] { box->selectAll(); QTest::keyClicks(box, "5.00"); undoAll(); }, true, true, false},
        {"a paste", [&] { QApplication::clipboard()->setText("7"); box->selectAll(); box->paste(); }, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control->SetValue(5);
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
        // Reset after the focus event, so that only the steps of the case are counted.
        edited = restored = 0;
        // Counts how often the control has put its value into the box. It must not rise through
        // typing, undoing or Esc, as the check after Esc confirms.
        const int showings = control->Core().Showings();
        c.steps();
        EXPECT_EQ(edited > 0, c.edits);
        EXPECT_EQ(restored > 0, c.takenBack);
        EXPECT_EQ(control->UserChanged(), c.changed);
        EXPECT_EQ(control->BoxColour(1), c.changed ? control->ModifiedValidColor() : control->UnmodifiedColor());
        // A digit and a Backspace end at 5.00 again, so the text does not differ although the user
        // edited. Esc then has nothing to take back and the changed mark stays.
        const bool differs = box->text() != "5.00";
        // An undo may already have counted, so the count starts again for Esc alone.
        restored = 0;
        // Esc takes back a text that differs; the shown text it leaves to the window.
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(restored, differs ? 1 : 0);
        EXPECT_EQ(box->text(), "5.00");
        EXPECT_EQ(control->UserChanged(), c.changed && !differs);
        EXPECT_EQ(control->Core().Showings(), showings);
        Leave(box);
        EXPECT_EQ(control->Value(), 5);
        // By now the box shows 5.00 in every case, so leaving it must not report a new value, not
        // even where the changed mark was kept.
        EXPECT_EQ(events.changedValue, 0);
    }
}

// A latitude and longitude are entered in the order they show: the control's focus goes to the
// latitude on the left, Tab from there to the longitude and on to the next control, Shift+Tab
// back the same way (keys sent to the widget with the focus). With one value the control's focus
// is its one box.
TEST_F(StdUnits2Test, TabGoesThroughTheLatitudeThenTheLongitude) {
    // A form of three controls in the order they were made.
    QWidget host;
    auto* before = new QLineEdit(&host);
    auto* pair = new StdUnits2(&host);
    auto* after = new QLineEdit(&host);
    before->setObjectName("before");
    after->setObjectName("after");
    before->setGeometry(0, 0, 100, 25);
    pair->setGeometry(0, 30, 300, 25);
    after->setGeometry(0, 60, 100, 25);
    pair->SetKind(ukGeoCoordinate);
    pair->SetDefaultDisplayUnits(suLatLon);
    host.show();
    host.activateWindow();
    // Tab moves the focus only in an active window, so the test stops here if the window does not
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // With no focus at all this gives an empty name, so a lost focus shows up as a failed
    // comparison instead of a null pointer.
    const auto name = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    struct Case {
        const char* from;
        Qt::Key key;
        const char* lands;
    } cases[] = {
        {"before", Qt::Key_Tab, "txtValue2"},
        {"txtValue2", Qt::Key_Tab, "txtValue"},
        {"txtValue", Qt::Key_Tab, "after"},
        {"after", Qt::Key_Backtab, "txtValue"},
        {"txtValue", Qt::Key_Backtab, "txtValue2"},
        {"txtValue2", Qt::Key_Backtab, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.key == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
        host.findChild<QWidget*>(c.from)->setFocus();
        // The key goes to the widget that really has the focus, as it would from the keyboard, and
        // Backtab carries Shift the way a real Shift+Tab does.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(name(), QString::fromLatin1(c.lands));
    }
    // The focus is first moved away, so that giving it to the pair is a real change and the
    // control has to choose a box.
    after->setFocus();
    pair->setFocus();
    EXPECT_EQ(name(), "txtValue2");
    // UTM leaves one box, so the focus must now go to that one and not to the hidden latitude box.
    pair->SetDefaultDisplayUnits(suUtm);
    after->setFocus();
    pair->setFocus();
    EXPECT_EQ(name(), "txtValue");
}

// A host that tells the user of a refused entry has the box keep it: the text stays, red, the
// value stays as it was, and it is judged again each time the box is left; a valid entry in the
// other box of a pair leaves it; Esc takes it back, and a value the host sets replaces it.
TEST_F(StdUnits2Test, ARefusedEntryStaysInItsBoxWhenTheHostKeepsIt) {
    control->SetKind(ukGeoCoordinate);
    control->SetProgrammerUnits(suSignedDecimalDegrees);
    control->SetDefaultDisplayUnits(suLatLon);
    control->SetLatitude(25.5);
    control->SetLongitude(-12.5);
    control->SetKeepsRefusedText(true);
    Type(control->ValueBox2(), "25 30 0 Q");
    Leave(control->ValueBox2());
    // Left a second time with nothing typed in between: the kept text has to be refused again and
    // must not be taken or put back on the second pass.
    Leave(control->ValueBox2());
    EXPECT_EQ(control->ValueBox2()->text(), "25 30 0 Q");
    EXPECT_EQ(control->BoxColour(2), control->Core().InvalidColor());
    EXPECT_DOUBLE_EQ(control->Value2(), 25.5);
    QString why;
    // Lets the host ask whether a refused entry is standing. It gets a message that quotes the
    // text as the box shows it.
    EXPECT_TRUE(control->RefusesTypedText(why));
    EXPECT_EQ(why, "\"25 30 0 Q\" is not a valid value.");

    // The longitude typed and taken: the refused latitude stays as typed and is not read.
    Type(control->ValueBox(), "10 0 0 W");
    Leave(control->ValueBox());
    EXPECT_DOUBLE_EQ(control->Value(), -10);
    EXPECT_DOUBLE_EQ(control->Value2(), 25.5);
    EXPECT_EQ(control->ValueBox2()->text(), "25 30 0 Q");
    // The texts come in the order of the box numbers, longitude first, and not in the order on the
    // screen.
    EXPECT_EQ(control->BoxTexts(), (QStringList{control->ValueBox()->text(), "25 30 0 Q"}));

    // Esc in the box takes the typing back.
    control->ValueBox2()->setFocus();
    QTest::keyClick(control->ValueBox2(), Qt::Key_Escape);
    // The stored 25.5 was never touched, so Esc can show it again in the normal form: half a
    // degree is 30 minutes and 0 seconds.
    EXPECT_EQ(control->ValueBox2()->text(), "25 30'0\"N");
    EXPECT_FALSE(control->RefusesTypedText(why));

    // Kept again, then replaced by the host's value.
    Type(control->ValueBox2(), "abc");
    Leave(control->ValueBox2());
    // The text is kept as the box holds it, and coordinate entries are turned into capitals while
    // typing.
    EXPECT_EQ(control->ValueBox2()->text(), "ABC");
    // A value from the host replaces the refused text and also ends the refusal, so the host is
    // not held up by an entry that is no longer there.
    control->SetLatitude(30);
    EXPECT_EQ(control->ValueBox2()->text(), "30 0'0\"N");
    EXPECT_FALSE(control->RefusesTypedText(why));

    // Without the host's keeping, the box puts the value back, as it always has.
    control->SetKeepsRefusedText(false);
    Type(control->ValueBox2(), "abc");
    Leave(control->ValueBox2());
    EXPECT_EQ(control->ValueBox2()->text(), "30 0'0\"N");
}
