/*
 * Drives the emission designator wizard and the text control that opens it, using simulated keys,
 * focus moves and scripted dialogs. The wizard tests open the form on a designator, change a list,
 * the grid or a box, and read the designator back, so both directions of the translation are
 * covered. The control tests place the control beside a button that can take the focus, and follow
 * its events in a log. Typed text is taken over when the focus leaves or a key such as Return is
 * pressed, so the order of focus and key steps matters. The data path is process-wide, and each
 * setup points it at a temporary folder before creating the widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/frmEDWiz.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "test_data_item_recorders.h"

namespace
{
// Gives the code in the first column of the current row, or an empty string when no row is
// current, so a lost selection shows up as a failed comparison and not as a null item.
QString NatureRow(frmEDWiz& w)
{
    const int r = w.NatureGrid()->currentRow();
    return r < 0 ? QString() : w.NatureGrid()->item(r, 0)->text();
}

// Opens the wizard as the control does, on a designator.
struct Wizard
{
    // Declared before the wizard because members are destroyed in reverse order: the folder still
    // exists while the wizard is being destroyed.
    QTemporaryDir dir;
    std::unique_ptr<frmEDWiz> w;
    // The data path is set before the form is constructed. The radar flag and the disallowed list
    // are in place before Setup, and the designator is carried into the controls only once
    // everything it is checked against is known.
    Wizard(const QString& designator, bool radar = false, const QString& disallowed = {}, bool readOnly = false)
    {
        modKavloUtilities::SetDataPath(dir.path());
        w = std::make_unique<frmEDWiz>();
        w->setTxRadar(radar);
        w->setDisallowedEmissionDesignators(disallowed);
        w->Setup();
        w->setEmissionDesignator(designator);
        w->setReadOnly(readOnly);
        w->ApplyEmissionDesignatorToControls(true);
        w->show();
    }
};

TEST(DesignatorWizard, ReadsADesignatorIntoItsChoices)
{
    ScopedScriptedDialogs dialogs;
    Wizard z("16K0F3E");
    // The letter stands where the decimal point goes: 16K0 is 16.0 kHz, held as 16000 Hz.
    EXPECT_DOUBLE_EQ(z.w->BandwidthControl()->Value(), 16000);
    EXPECT_EQ(z.w->BandwidthControl()->DefaultDisplayUnits(), 2);
    EXPECT_EQ(z.w->ModTypeList()->currentText(), "Frequency Modulated");
    EXPECT_EQ(NatureRow(*z.w), "3");
    EXPECT_EQ(z.w->InformationList()->currentText(), "E - Telephone (including sound broadcasting)");
    EXPECT_EQ(z.w->EmissionDesignator(), "16K0F3E");
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

TEST(DesignatorWizard, ReadsWholeInEachScreenFont)
{
    // Each size gets its own folder and a newly built form, so no measurement carries over from
    // the size before.
    for (const int points : {8, 10, 12}) {
        SCOPED_TRACE(points);
        QTemporaryDir dir;
        modKavloUtilities::SetDataPath(dir.path());
        {
            // The inner block ends the IniFile's life before LoadPreferences is called, so the
            // written font is there to be read.
            IniFile ini;
            ini.SectionName("GeneralScreen");
            ini.WriteString("ScreenFont", QString("Name:<Arial>,CharSet:0,Size:%1,Weight:400,Bold:False,Italic:False,"
                                                  "StrikeThrough:False,Underline:False")
                                              .arg(points));
        }
        modKavloUtilities::LoadPreferences();
        ScopedScriptedDialogs dialogs;
        frmEDWiz w;
        w.Setup();
        w.ApplyEmissionDesignatorToControls(true);
        w.show();
        // Lets pending layout and show events run first; sizes measured earlier could still be
        // those from before the layout.
        QApplication::processEvents();
        for (QLabel* label : w.findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            const QFontMetrics metrics(label->font());
            // The ampersand marks the shortcut letter and is not drawn, so it must not count
            // towards the width needed.
            const QString text = QString(label->text()).remove('&');
            EXPECT_GE(label->width(), metrics.horizontalAdvance(text)) << text.toStdString();
            EXPECT_GE(label->height(), metrics.height()) << text.toStdString();
        }
        // A row is as high as its description wraps in the column it is shown in.
        QTableWidget* grid = w.NatureGrid();
        const QFontMetrics metrics(grid->font());
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString text = grid->item(r, 1)->text();
            // Measures the description wrapped to the column less 6 pixels; the height of 10000 is
            // only there so that it never limits the result. The row may exceed the wrapped text
            // by up to 10 pixels: text that wraps to 32 allows 42, unless the header's minimum
            // section is larger.
            const int wrapped = metrics.boundingRect(QRect(0, 0, grid->columnWidth(1) - 6, 10000), Qt::TextWordWrap, text).height();
            EXPECT_LE(grid->rowHeight(r), std::max(grid->verticalHeader()->minimumSectionSize(), wrapped + 10))
                << text.toStdString();
        }
    }
    // The loaded preferences outlive the loop, so they are loaded again from the empty path;
    // otherwise later tests would run with the 12-point font.
    modKavloUtilities::SetDataPath(QString());
    modKavloUtilities::LoadPreferences();
}

// Tab leaves the list of the signal's nature for the next control, as from the program's other
// lists, and Shift+Tab for the one before; the nature chosen stays.
TEST(DesignatorWizard, TabLeavesTheNatureList)
{
    Wizard z("16K0F3E");
    z.w->activateWindow();
    // Focus changes take effect only in an active window, so the test stops here if the window
    // never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(z.w.get()));
    QTableWidget* grid = z.w->NatureGrid();
    // Remembered before the key is pressed, because an item view can use Tab to move its current
    // cell, which would change the choice without notice.
    const QString nature = NatureRow(*z.w);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(grid->hasFocus());
        EXPECT_EQ(NatureRow(*z.w), nature);
    }
}

TEST(DesignatorWizard, EmptyDesignatorShowsTheDefaults)
{
    ScopedScriptedDialogs dialogs;
    Wizard z("");
    EXPECT_EQ(z.w->ModTypeList()->currentText(), "Amplitude Modulated");
    EXPECT_EQ(z.w->AmplitudeList()->currentText(), "A - Double-sideband");
    // The lists show defaults, but these are not written into the designator until the user makes
    // a choice.
    EXPECT_EQ(z.w->EmissionDesignator(), "");
    z.w->AmplitudeList()->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // tests emit it themselves. This first choice completes the empty designator: bandwidth 0H00,
    // then J, 0 and N, making 0H00J0N.
    emit z.w->AmplitudeList()->activated(3);
    EXPECT_EQ(z.w->EmissionDesignator(), "0H00J0N");
    z.w->ModTypeList()->setCurrentIndex(1);
    emit z.w->ModTypeList()->activated(1);
    // A change of modulation type puts the dependent list back to its first entry, so the earlier
    // index 3 does not survive.
    EXPECT_EQ(z.w->AmplitudeList()->currentIndex(), 0);
}

TEST(DesignatorWizard, TypedDesignatorsAreReadWhenTheBoxIsLeft)
{
    // A bandwidth is brought to three digits, so 1k5 becomes 1K50. A bandwidth alone keeps the
    // rest of the designator open before: 12K5 on 16K0F3E gives 12K5F3E. Text with an invalid
    // letter stays in the box as typed, and one message names the invalid part.
    const struct { QString typed; QString box; QStringList messages; } cases[] = {
        {"1k5f3e", "1K50F3E", {}},
        {"12K5Z3E", "12K5Z3E", {"Invalid Type of Modulation."}},
        {"12K5F4E", "12K5F4E", {"Invalid Nature of signals"}},
        {"12K5", "12K5F3E", {}},
    };
    for (const auto& c : cases) {
        ScopedScriptedDialogs dialogs;
        Wizard z("16K0F3E");
        // Without an active window setFocus would not give the box the focus, and leaving it later
        // would raise no event.
        QApplication::setActiveWindow(z.w.get());
        z.w->DesignatorBox()->setFocus();
        z.w->DesignatorBox()->clear();
        QTest::keyClicks(z.w->DesignatorBox(), c.typed);
        // Only the focus moves to Cancel; the button is not clicked. Leaving the box is what makes
        // the wizard read the text.
        z.w->CancelButton()->setFocus();
        EXPECT_EQ(z.w->EmissionDesignator(), c.box) << c.typed.toStdString();
        // All messages are gathered, so a second or unexpected one fails the case too.
        QStringList shown;
        for (const DialogRecord& r : dialogs.Shown())
            shown << r.text;
        EXPECT_EQ(shown, c.messages) << c.typed.toStdString();
    }
}

TEST(DesignatorWizard, BandwidthEnteredInTheUnitsControl)
{
    ScopedScriptedDialogs dialogs;
    Wizard z("16K0F3E");
    StdUnits2* bw = z.w->BandwidthControl();
    bw->SetDefaultDisplayUnits(1);
    // The user's entry, as the units control reports it.
    bw->SetValue(12540);
    double v = 12540, v2 = 0;
    emit bw->UserChangedValue(v, v2);
    // A designator holds three digits of bandwidth: 12540 Hz is 12.54 kHz, written as 12K5. The
    // rounded 12500 is then put back into the units control, so box and control agree, and the
    // display unit set above changes to the one that suits the value.
    EXPECT_EQ(z.w->EmissionDesignator(), "12K5F3E");
    EXPECT_DOUBLE_EQ(bw->Value(), 12500);
    EXPECT_EQ(bw->DefaultDisplayUnits(), 2);
}

TEST(DesignatorWizard, RadarTransmitterHasNoNatureX)
{
    ScopedScriptedDialogs dialogs;
    // For a radar the grid has no row for X, so the selection falls to row 0. Opening the wizard
    // does not alter the designator, which still reads 5M00PXN.
    Wizard z("5M00PXN", true);
    EXPECT_EQ(z.w->NatureGrid()->rowCount(), 7);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_EQ(NatureRow(*z.w), "0");
    EXPECT_EQ(z.w->EmissionDesignator(), "5M00PXN");
    // OK takes the nature from the selected row, and only now does X become 0.
    z.w->OkButton()->click();
    EXPECT_FALSE(z.w->Canceled());
    EXPECT_EQ(z.w->EmissionDesignator(), "5M00P0N");
}

TEST(DesignatorWizard, UnmodulatedDisablesTheOtherChoices)
{
    ScopedScriptedDialogs dialogs;
    Wizard z("16K0F3E");
    // The first modulation type resets the whole designator to 0H00N0N and the bandwidth to 0, and
    // leaves the nature and information choices with nothing to decide.
    z.w->ModTypeList()->setCurrentIndex(0);
    emit z.w->ModTypeList()->activated(0);
    EXPECT_EQ(z.w->EmissionDesignator(), "0H00N0N");
    EXPECT_DOUBLE_EQ(z.w->BandwidthControl()->Value(), 0);
    EXPECT_FALSE(z.w->NatureGrid()->isEnabled());
    EXPECT_FALSE(z.w->InformationList()->isEnabled());
}

TEST(DesignatorWizard, OkRefusesADuplicateAndKeepsATypedDesignator)
{
    ScopedScriptedDialogs dialogs;
    // The disallowed designators are separated by bars and compared without regard to case: the
    // lower-case 16k0f3e still blocks 16K0F3E.
    Wizard z("16K0F3E", false, "16k0f3e|6K00A3E");
    z.w->OkButton()->click();
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown().last().text, "The specified emission designator already exists for this frequency.");
    // After a refusal the form stays open, so the user can correct the designator.
    EXPECT_TRUE(z.w->isVisible());

    QApplication::setActiveWindow(z.w.get());
    z.w->DesignatorBox()->setFocus();
    z.w->DesignatorBox()->clear();
    QTest::keyClicks(z.w->DesignatorBox(), "25k0g7w");
    // Return is pressed while the focus is still in the box, so the text has not been read by
    // leaving it. The wizard must take it over, in upper case, before it closes.
    QTest::keyClick(z.w->DesignatorBox(), Qt::Key_Return);
    EXPECT_FALSE(z.w->isVisible());
    EXPECT_EQ(z.w->EmissionDesignator(), "25K0G7W");
}

TEST(DesignatorWizard, ReadOnlyLeavesOnlyCancel)
{
    ScopedScriptedDialogs dialogs;
    // Read-only is set after Setup and before the designator is applied; filling the controls must
    // not enable them again.
    Wizard z("16K0F3E", false, {}, true);
    EXPECT_FALSE(z.w->OkButton()->isEnabled());
    EXPECT_FALSE(z.w->ModTypeList()->isEnabled());
    EXPECT_TRUE(z.w->CancelButton()->isEnabled());
    z.w->CancelButton()->click();
    EXPECT_TRUE(z.w->Canceled());
}

TEST(DesignatorWizard, EscFromAnyBoxIsCancelAndKeepsTheSize)
{
    // Esc in the bandwidth box the user typed in takes the typing back and the next Esc leaves;
    // the designator box, whose text the wizard reads as it is typed, leaves on the first. The
    // size is kept as Cancel keeps it.
    ScopedScriptedDialogs dialogs;
    for (const bool bandwidth : {true, false}) {
        SCOPED_TRACE(bandwidth ? "bandwidth box" : "designator box");
        Wizard z("16K0F3E");
        z.w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(z.w.get()));
        // The two runs use different widths, 710 and 720, so a size left from the first could not
        // satisfy the second.
        z.w->resize(700 + (bandwidth ? 10 : 20), 420);
        // Read while the form is still open, since the check below needs the width it had when it
        // was left.
        const int width = z.w->frameGeometry().width();
        QLineEdit* box = bandwidth ? z.w->BandwidthControl()->ValueBox() : z.w->findChild<QLineEdit*>("txtEmissionDesignator");
        ASSERT_TRUE(box);
        box->setFocus();
        // Taken after focusing and before typing, as the text that the first Esc has to bring
        // back.
        const QString shown = box->text();
        QTest::keyClicks(box, "9");
        if (bandwidth) {
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_TRUE(z.w->isVisible());
            EXPECT_EQ(box->text(), shown);
        }
        // For the bandwidth box this is the second Esc, for the designator box the first.
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(z.w->isVisible());
        EXPECT_TRUE(z.w->Canceled());
        IniFile ini;
        ini.SectionName(QStringLiteral("FormSizes"));
        // The stored width is the pixel width times 15, so a frame 710 pixels wide is kept as
        // 10650. The frame is measured, not the client area that resize sets.
        EXPECT_EQ(ini.ReadString(QStringLiteral("frmEDWizWidth"), QString()).trimmed().toInt(), width * 15);
    }
}

// Fixture with the control above a plain button, whose only task is to take the focus away so that
// the control commits its text.
class DesignatorControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modKavloUtilities::SetDataPath(dir.path());
        window = new QWidget;
        auto* lay = new QVBoxLayout(window);
        ctl = new ctlEmissionDesignator(window);
        other = new QPushButton("other", window);
        lay->addWidget(ctl);
        lay->addWidget(other);
        window->resize(400, 100);
        // Recording starts before the window is shown, so the log may already hold entries. Tests
        // therefore look at the last entry, or clear the log before the step they check.
        RecordEvents(ctl, &log);
        ShowActive(window);
    }
    // The window is the parent of the control and the button, so deleting it deletes both. The log
    // they report to is a fixture member and is still alive at that point.
    void TearDown() override { delete window; }
    // Adds to what the box already holds and does not clear it; a test that wants to replace the
    // text has to send backspaces first.
    void Type(const QString& s)
    {
        ctl->TextBox()->setFocus();
        QTest::keyClicks(ctl->TextBox(), s);
    }

    QTemporaryDir dir;
    ServicesScope services;
    QWidget* window = nullptr;
    ctlEmissionDesignator* ctl = nullptr;
    QPushButton* other = nullptr;
    QStringList log;
};

TEST_F(DesignatorControlTest, TypedLettersBecomeUpperCase)
{
    Type("16k0f3e");
    EXPECT_EQ(ctl->Text(), "16K0F3E");
    other->setFocus();
    // Entries read old value, then ">", then new value. Nothing was committed before, so the old
    // side is empty.
    EXPECT_EQ(log.last(), "UserChangedValue:>16K0F3E");
}

TEST_F(DesignatorControlTest, PastedLowerCaseIsCommittedInUpperCase)
{
    // Setting the text directly sends no key events, as with a paste, so the conversion to upper
    // case has to come from the commit.
    ctl->TextBox()->setText("16k0f3e");
    EXPECT_EQ(ctl->PaintedColor(), DataItemColor::Blue);
    ctl->SimulateLostFocus();
    EXPECT_EQ(ctl->Text(), "16K0F3E");
    EXPECT_EQ(log.last(), "UserChangedValue:>16K0F3E");
}

TEST_F(DesignatorControlTest, ValidationMessages)
{
    // The designator has at most seven characters, so the eight of 16K0F3EN are too long. Nature X
    // is refused only for a radar, and the last case is found in the list of disallowed
    // designators set below.
    const struct { QString text; bool allowBlank; bool radar; QString message; } cases[] = {
        {"", true, false, ""},
        {"", false, false, "May not be blank"},
        {"16K0F3EN", true, false, "Too long."},
        {"5M00PXN", true, true, "Invalid Nature of signals for a transmitting radar"},
        {"5M00PXN", true, false, ""},
        {"16K0F3E", true, false, "The specified emission designator already exists for this frequency."},
    };
    ctl->setDisallowedEmissionDesignators("16K0F3E|6K00A3E");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ctl->setAllowBlank(c.allowBlank);
        ctl->setTxRadar(c.radar);
        ctl->TextBox()->setText(c.text);
        // Changing the text can already trigger a check with its own message box, so the record is
        // cleared and only what IsValid shows is counted.
        services.dialogs.ClearShown();
        QString msg;
        EXPECT_EQ(ctl->IsValid(msg), c.message.isEmpty() && (c.allowBlank || !c.text.isEmpty()));
        EXPECT_EQ(msg, c.message);
        // Only the duplicate is also said in a box, by the check itself.
        const bool duplicate = c.message.startsWith("The specified");
        EXPECT_EQ(services.Messages(), duplicate ? QStringList{"64|" + c.message} : QStringList{});
    }
}

TEST_F(DesignatorControlTest, DuplicateIsSaidAtEveryCheck)
{
    // Typing the seventh character of a designator the frequency has says so at once; leaving
    // says it again and puts the committed text back.
    const QString said = "64|The specified emission designator already exists for this frequency.";
    ctl->setDisallowedEmissionDesignators("16K0F3E|6K00A3E");
    ctl->setText("12K5F3E");
    // The seven backspaces remove 12K5F3E. The six characters that follow are not yet a whole
    // designator, so no duplicate is reported.
    Type("\b\b\b\b\b\b\b16k0f3");
    EXPECT_TRUE(services.Messages().isEmpty());
    Type("e");
    EXPECT_EQ(ctl->TextBox()->text(), "16K0F3E");
    EXPECT_EQ(ctl->PaintedColor(), DataItemColor::Red);
    EXPECT_EQ(services.Messages(), QStringList{said});
    other->setFocus();
    EXPECT_EQ(services.Messages(), (QStringList{said, said}));
    // The duplicate never became the committed value, so leaving the box falls back to 12K5F3E.
    EXPECT_EQ(ctl->Text(), "12K5F3E");
}

TEST_F(DesignatorControlTest, EscapeRestoresTheCommittedText)
{
    ctl->setText("16K0F3E");
    Type("X");
    // Esc is pressed before the focus leaves, so the added X has not been committed.
    QTest::keyClick(ctl->TextBox(), Qt::Key_Escape);
    EXPECT_EQ(ctl->Text(), "16K0F3E");
}

TEST_F(DesignatorControlTest, WizardOkWithANewDesignator)
{
    ctl->setText("16K0F3E");
    // Drops whatever setText may have recorded, so the entry checked at the end comes from the
    // wizard.
    log.clear();
    // The script has to be registered before View, which opens the form modally. It then acts as
    // the user, and its return value stands for the result of the modal form.
    services.dialogs.OnModal("frmEDWiz", [](QObject* o) {
        auto* w = static_cast<frmEDWiz*>(o);
        w->setEmissionDesignator("6K00A3E");
        // Carries the new designator into the lists and the grid before OK, which reads its result
        // from the controls.
        w->ApplyEmissionDesignatorToControls(false);
        w->OkButton()->click();
        return ModalAccepted;
    });
    ctl->View();
    EXPECT_EQ(ctl->Text(), "6K00A3E");
    EXPECT_TRUE(ctl->UserChanged());
    EXPECT_EQ(ctl->PaintedColor(), DataItemColor::Blue);
    EXPECT_EQ(log.last(), "UserChangedValue:16K0F3E>6K00A3E");
}

TEST_F(DesignatorControlTest, CancelOrDisabledChangesNothing)
{
    ctl->setText("16K0F3E");
    ctl->setControlEnabled(false);
    // Copied out inside the script, while the form is certain to exist, and checked after View has
    // returned.
    bool readOnly = false;
    services.dialogs.OnModal("frmEDWiz", [&](QObject* o) {
        auto* w = static_cast<frmEDWiz*>(o);
        readOnly = w->ReadOnly();
        w->CancelButton()->click();
        return ModalRejected;
    });
    log.clear();
    // A disabled control still opens the wizard, but read-only, so the designator can be looked at
    // and not changed.
    ctl->View();
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(ctl->ClassificationCombo()->isVisible());
    EXPECT_FALSE(ctl->ClassificationCombo()->isEnabled());
}

TEST_F(DesignatorControlTest, HiddenCaptionAndCombo)
{
    ctl->setLabelVisible(false);
    ctl->setClassificationVisible(false);
    // The space of the hidden caption and combo is given up: the text box begins at the left edge
    // and the edit button ends at the right edge of the control.
    EXPECT_EQ(ctl->TextBox()->x(), 0);
    EXPECT_EQ(ctl->EditButton()->x() + ctl->EditButton()->width(), ctl->width());
}
}
