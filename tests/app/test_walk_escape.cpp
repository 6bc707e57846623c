// Esc and the title-bar close as the user meets them on the demo data: a class picked and taken
// back with Esc, the link windows, the station name, the value boxes of two dialogs, the font
// chooser, the equipment replace's question and the approval window's close box. None of them
// stores anything unasked; where changes are pending they ask the question Close asks.
#include "ProgramWalk.h"

#include "approval/ApprovalModes.h"
#include "approval/ui/frmCertify.h"
#include "certification/ui/ctlDiagramEditor.h"
#include "certification/ui/frmChangeName.h"
#include "certification/ui/frmLinkInfo.h"
#include "certification/ui/frmLinkSummary.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlEmissionDesignator.h"
#include "controls/ui/frmEDWiz.h"
#include "controls/ui/qv7dcClassification.h"
#include "curves/ui/CurveEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "../query/ui/FinderAnswers.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/ui/ChooseFontDialog.h"
#include "shared/ui/QtDialogService.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/frmAddMultipleHarmonics.h"
#include "tree/ui/frmTreeView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Gives the walks two ways to judge an exit: which questions were put, and which tables changed. A
// test takes DatabaseText before it acts, clears the messages just before the step of interest,
// and compares both afterwards.
class WalkEscape : public ProgramWalk
{
protected:
    // Shows a dialog a modal handler was given, active, as the user has it.
    // The messages shown since the last ClearShown.
    QStringList Asked() const
    {
        // Message boxes alone are kept, in the order shown, so other dialogs recorded on the way
        // do not upset a comparison with an exact list.
        QStringList asked;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == "MsgBox")
                asked << r.text;
        return asked;
    }
    // Tables whose rows differ from before.
    QStringList ChangedSince(const std::map<QString, QString>& before) const
    {
        // A table counts as changed if its text differs or if it was not there before. The count
        // test comes first because at() throws for a missing key. An empty result means that every
        // table present now reads as it did.
        QStringList changed;
        for (const auto& [table, rows] : DatabaseText())
            if (!before.count(table) || before.at(table) != rows)
                changed << table;
        return changed;
    }
};

// Esc must restore the class itself and also leave nothing pending, so the checks go on past the
// box to the moment the node is left.
TEST_F(WalkEscape, AClassPickedInTheCurveEditorAndTakenBackWithEscStoresNothing)
{
    // SKT-6's fundamental emission: the class box reads U; the user picks C, presses Esc and goes
    // on to the power: nothing is stored, the NASA certification that uses SKT-6 stays as it was.
    frmTreeView* view = OpenRecord("FileOpenTransmitter", "TxID = 6");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const int curve = view->FindNodeByEntity("RFFundamentalCurve");
    const int power = view->FindNodeByEntity("Power");
    ASSERT_GE(curve, 0);
    ASSERT_GE(power, 0);
    // Taken before the curve is opened, so that a write caused merely by showing it would also be
    // found.
    const std::map<QString, QString> before = DatabaseText();
    view->Tree()->SetRow(curve);
    QApplication::processEvents();
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    ASSERT_TRUE(ed->isVisible());
    // The walk relies on U as the starting class: it proves that C was a change and that Esc
    // brought the old class back.
    ASSERT_EQ(ed->fplClassification->Text(), "U");
    QComboBox* box = ed->fplClassification->Combo();
    box->setFocus();
    QTest::keyClicks(box, "c");
    EXPECT_EQ(ed->fplClassification->Text(), "C");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(ed->fplClassification->Text(), "U");
    dialogs.ClearShown();
    // Leaving the curve is when a pending change would be stored or asked about. A class restored
    // on screen but still marked as changed would show up here.
    view->Tree()->SetRow(view->FindNodeByEntity("Power"));
    QApplication::processEvents();
    EXPECT_TRUE(Asked().isEmpty()) << Asked().join(" | ").toStdString();
    EXPECT_EQ(ChangedSince(before), QStringList());
    Finish();
}

// Both exits go through the same window and the same pending change. The answer No discards it, so
// the second pass starts from the state the first one found.
TEST_F(WalkEscape, LinkInformationAsksOnEscAndOnTheCloseBoxAsCloseDoes)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const std::map<QString, QString> before = DatabaseText();
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        int opened = 0;
        // Registered just to fail: this window has no part in the walk, and rejecting it lets the
        // rest of the test finish.
        dialogs.OnModal("frmSplitBand", [](QObject*) {
            ADD_FAILURE() << "Split Frequency Band opened";
            return int(ModalRejected);
        });
        dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
            auto* w = static_cast<frmLinkInfo*>(d);
            ShowActive(w);
            ++opened;
            auto* selected = w->findChild<FlexGrid*>("grdSelectedModes");
            selected->SetRow(1);
            // Row 1 is left as the sole selected row, so Unselect takes out one mode whatever was
            // selected when the window opened.
            for (int r = 1; r < selected->Rows(); ++r)
                selected->SetIsSelected(r, r == 1);
            // This makes the pending change; without it neither exit would have anything to ask
            // about.
            w->findChild<QPushButton*>("cmdUnselect")->click();
            dialogs.ClearShown();
            dialogs.Answer(vbNo);
            // The key goes to whichever widget has the focus, as a real key press would, or to the
            // window itself if none has.
            if (esc)
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
            else
                w->close();
            EXPECT_FALSE(w->isVisible());
            // Comparing the whole list also rejects a second question, which a close handled twice
            // would raise.
            EXPECT_EQ(Asked(), QStringList({"Changes not saved.  Save now?"}));
            return int(ModalAccepted);
        });
        view->ExpandSubtree(view->FindNodeByEntity("Links"));
        // The link's row is looked up again on each pass, after the expansion, as tree rows are
        // positions and not lasting names.
        const int link = view->FindNode("Link", "LinkID = 6");
        ASSERT_GE(link, 0);
        ClickNode(view, link);
        EXPECT_EQ(opened, 1);
    }
    EXPECT_EQ(ChangedSince(before), QStringList());
    Finish();
}

// Three exits share one snapshot, so the comparison at the end covers the summary, the renaming
// and the replacement together.
TEST_F(WalkEscape, TheLinksSummaryChangeStationNameAndTheEquipmentQuestionLeaveOnEsc)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const std::map<QString, QString> before = DatabaseText();

    // View Links Summary: Esc and the close box close it; there is nothing to store.
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "summary, Esc" : "summary, close box");
        bool closed = false;
        dialogs.OnModal("frmLinkSummary", [&](QObject* d) {
            auto* w = static_cast<frmLinkSummary*>(d);
            ShowActive(w);
            if (esc)
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
            else
                w->close();
            closed = !w->isVisible();
            // A window that refused to close is hidden by hand, so the failure is reported below
            // without the window staying up for the next pass.
            if (!closed)
                w->hide();
            return int(ModalAccepted);
        });
        view->Tree()->SetRow(0);
        QApplication::processEvents();
        window->ActionMgr()->DoClick("CertificationLinksSummary");
        EXPECT_TRUE(closed);
    }

    // Change Station Name, from the diagram: Esc leaves as OK with the name it opened with.
    view->Tree()->SetRow(view->FindNodeByEntity("Diagram"));
    QApplication::processEvents();
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(diagram->isVisible());
    // The rename command takes no station as an argument, so the station to rename is selected in
    // the diagram first.
    diagram->SelectStationById(102);
    QApplication::processEvents();
    bool named = false;
    dialogs.OnModal("frmChangeName", [&](QObject* d) {
        auto* w = static_cast<frmChangeName*>(d);
        ShowActive(w);
        named = true;
        w->NameBox()->setFocus();
        w->NameBox()->selectAll();
        QTest::keyClicks(w->NameBox(), "Walked Away");
        QTest::keyClick(w->NameBox(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        // The typed "Walked Away" must be dropped by Esc, because this is the name the caller
        // would read from an accepted dialog.
        EXPECT_EQ(w->Name(), "Eagle Ridge Relay");
        // The dialog's own result is passed on instead of a fixed one, so the program continues as
        // it would for the user. If that is an acceptance, the unchanged name must still store
        // nothing.
        return w->result() == QDialog::Accepted ? int(ModalAccepted) : int(ModalRejected);
    });
    window->ActionMgr()->DoClick("StationRename");
    EXPECT_TRUE(named);
    EXPECT_GE(view->FindNode("Station", "StationID = 102"), 0);

    // MRL-7000 stands at three stations: replacing it at one asks whether at that station only,
    // and Esc cancels the replace instead of replacing throughout.
    const int transmitter = view->FindNode("Transmitter", "TxID = 1");
    ASSERT_GE(transmitter, 0);
    view->Tree()->SetRow(transmitter);
    QApplication::processEvents();
    // The picker gives the key of its current row, so rows are made current one by one until TxID
    // = 3 comes up, and OK then takes that row.
    dialogs.OnModal("frmPickLogicalRecord", [](QObject* d) {
        auto* picker = qobject_cast<frmPickLogicalRecord*>(d);
        for (int r = picker->Grid()->FixedRows(); r < picker->Grid()->Rows(); ++r) {
            picker->Grid()->SetRow(r);
            if (picker->LogicalRecordSqlKey() == "TxID = 3")
                break;
        }
        QTest::mouseClick(picker->OKButton(), Qt::LeftButton);
        return int(ModalAccepted);
    });
    bool replaceShown = false;
    // Reaching this dialog means the replacement went ahead after Esc. It is rejected so that the
    // flag records the fact and nothing is replaced.
    dialogs.OnModal("frmEquipmentReplace", [&](QObject*) {
        replaceShown = true;
        return int(ModalRejected);
    });
    dialogs.ClearShown();
    // The answer is worked out from the question's buttons, so the script gives what Esc itself
    // would give on a Yes, No and Cancel box.
    dialogs.Answer(DialogFlags::EscapeResult(vbYesNoCancel | vbQuestion));
    window->ActionMgr()->DoClick("TransmitterReplace");
    QApplication::processEvents();
    // Fatal, because first() may not be called on an empty list.
    ASSERT_FALSE(Asked().isEmpty());
    EXPECT_TRUE(Asked().first().startsWith("Replace the equipment at this single Station?"));
    EXPECT_FALSE(replaceShown) << "Esc on the question went on to the replace";
    EXPECT_EQ(ChangedSince(before), QStringList());
    Finish();
}

// Esc has two meanings that must come in order: with text typed it restores the box and the dialog
// stays open, and with nothing left to restore it closes the dialog. The same pair of presses is
// tried in two dialogs.
TEST_F(WalkEscape, EscInAValueBoxTakesBackWhatWasTypedThenClosesTheHarmonicsDialogAndTheDesignatorWizard)
{
    frmTreeView* view = OpenRecord("FileOpenTransmitter", "TxID = 6");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const std::map<QString, QString> before = DatabaseText();
    view->Tree()->SetRow(view->FindNodeByEntity("Transmitter"));
    QApplication::processEvents();
    bool harmonicsClosed = false;
    dialogs.OnModal("frmAddMultipleHarmonics", [&](QObject* o) {
        auto* d = qobject_cast<frmAddMultipleHarmonics*>(o);
        ShowActive(d);
        // The row is ticked first, since its level is to be typed into. The click lands near the
        // left edge, on the box itself, not in the middle of the caption.
        QTest::mouseClick(d->HarmonicBox(0), Qt::LeftButton, {}, QPoint(4, d->HarmonicBox(0)->height() / 2));
        QLineEdit* value = d->AttenuationBox(0)->ValueBox();
        value->setFocus();
        // Read once the box has the focus and before any typing: this is the text that the first
        // Esc has to bring back.
        const QString shown = value->text();
        QTest::keyClicks(value, "-30");
        // The first Esc takes the typed level back; the next is the dialog's Cancel.
        QTest::keyClick(value, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(value->text(), shown);
        QTest::keyClick(value, Qt::Key_Escape);
        harmonicsClosed = !d->isVisible();
        if (!harmonicsClosed)
            d->hide();
        return int(ModalRejected);
    });
    window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
    EXPECT_TRUE(harmonicsClosed);

    const int emission = view->FindNodeByEntity("Emission Designator");
    ASSERT_GE(emission, 0);
    view->Tree()->SetRow(emission);
    QApplication::processEvents();
    ctlRecordEditor* editor = view->RecordEditor();
    const int row = editor->RowOfField("EmDes");
    ASSERT_GT(row, 0);
    editor->Grid()->Select(row, 2);
    QApplication::processEvents();
    auto* designator = qobject_cast<ctlEmissionDesignator*>(editor->CurrentDataControl());
    ASSERT_NE(designator, nullptr);
    const QString shown = designator->Text();
    bool wizardClosed = false;
    dialogs.OnModal("frmEDWiz", [&](QObject* o) {
        auto* w = qobject_cast<frmEDWiz*>(o);
        ShowActive(w);
        QLineEdit* value = w->BandwidthControl()->ValueBox();
        value->setFocus();
        // Despite its name, this holds the text before the 9 is typed, and the first Esc must
        // return to it.
        const QString typed = value->text();
        QTest::keyClicks(value, "9");
        QTest::keyClick(value, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(value->text(), typed);
        QTest::keyClick(value, Qt::Key_Escape);
        wizardClosed = !w->isVisible();
        // Hiding the window is not enough: the wizard must also report that it was cancelled. The
        // designator is compared with its old text after the click.
        EXPECT_TRUE(w->Canceled());
        if (!wizardClosed)
            w->hide();
        return int(ModalRejected);
    });
    designator->EditButton()->click();
    EXPECT_TRUE(wizardClosed);
    EXPECT_EQ(designator->Text(), shown);
    // The record is closed before the tables are compared, so that an edit left pending would have
    // had its chance to be written.
    window->ActionMgr()->DoClick("FileClose");
    QApplication::processEvents();
    EXPECT_EQ(ChangedSince(before), QStringList());
    Finish();
}

// The real chooser blocks until it closes, so the test cannot press Esc after opening it. A timer
// started beforehand does so from inside the chooser's event loop and notes what it sees for the
// checks at the end.
TEST_F(WalkEscape, EscInTheFontChooserOfThePreferencesTakesNothing)
{
    // The real font dialog of the program's dialog service, opened from the preferences' font
    // button: one Esc in its lists closes it, and the font button still names the font it had.
    QString fontCaption, after;
    bool fontClosed = false, listsStayed = false;
    dialogs.OnModal("frmPreferences", [&](QObject* d) {
        auto* w = qobject_cast<QDialog*>(d);
        ShowActive(w);
        auto* fontButton = w->findChild<QPushButton*>("chkFont");
        EXPECT_NE(fontButton, nullptr);
        if (!fontButton)
            return int(ModalRejected);
        fontCaption = fontButton->text();
        QtDialogService platform;
        // The scripted service is kept so that it can be put back. That must happen before this
        // handler returns, because the real one is a local object and the pointer to it would
        // dangle.
        DialogService* scripted = SetDialogs(&platform);
        auto* timer = new QTimer;
        int ticks = 0;
        // Runs every 10 ms until the chooser is the active modal window. After 300 ticks without
        // it, about 3 seconds, it gives up and the flags stay false. Other modal windows, such as
        // the preferences, fail the cast and are waited out.
        QObject::connect(timer, &QTimer::timeout, [&, timer]() mutable {
            auto* chooser = qobject_cast<ChooseFontDialog*>(QApplication::activeModalWidget());
            if (!chooser && ++ticks < 300)
                return;
            timer->stop();
            // The timer is inside its own signal here, so it is deleted later and not at once.
            // Stopping it first prevents a second run while the key press is handled.
            timer->deleteLater();
            if (!chooser)
                return;
            auto* list = chooser->FontPart()->findChild<QAbstractItemView*>();
            if (list) {
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Escape);
            }
            // isHidden tells whether this part was hidden itself, not whether its window is still
            // up, so it can be read after the chooser has closed. Esc must close the whole
            // chooser, not just take the lists out of it.
            listsStayed = !chooser->FontPart()->isHidden();
            fontClosed = !chooser->isVisible();
            // Without this a chooser that ignored Esc would keep click() below from returning, and
            // the test would hang.
            if (!fontClosed)
                chooser->reject();
        });
        timer->start(10);
        fontButton->click();
        SetDialogs(scripted);
        after = fontButton->text();
        w->reject();
        return int(ModalRejected);
    });
    window->ActionMgr()->DoClick("EditPreferences");
    EXPECT_TRUE(fontClosed);
    EXPECT_TRUE(listsStayed);
    EXPECT_FALSE(fontCaption.isEmpty());
    EXPECT_EQ(after, fontCaption);
    Finish();
}

// A new query with a field chosen and a value typed: Esc takes the value back, a second Esc asks
// before the query goes (a third, No, keeps it), and the Close button closes it unasked.
TEST_F(WalkEscape, AQueryAsksOnTheSecondEscBeforeItGoesAndCloseClosesItUnasked)
{
    // Both strings are passed by address, so they stay in this scope while the command below opens
    // the finder.
    QString entity = QStringLiteral("General Information"), field = QStringLiteral("System");
    AnswerFinder(dialogs, &entity, &field);
    window->ActionMgr()->DoClick("FileNewQuery");
    auto* query = dynamic_cast<frmQuery*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(query, nullptr);
    ASSERT_EQ(query->Builder()->Core()->ConditionCount(), 1);
    // Kept in the type the form list uses, converted while the query exists. After the close it
    // serves as an address to look for and is not dereferenced.
    ManagedForm* managed = query;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* value = nullptr;
    // The value input may contain hidden boxes as well; the visible one is where a user would
    // type.
    for (QLineEdit* box : query->Builder()->ValueInput()->findChildren<QLineEdit*>())
        if (box->isVisible())
            value = box;
    ASSERT_NE(value, nullptr);
    value->setFocus();
    QTest::keyClicks(value, QStringLiteral("Radar"));
    dialogs.ClearShown();
    QTest::keyClick(value, Qt::Key_Escape);
    EXPECT_EQ(value->text(), QString()) << "the first Esc takes the typing back";
    EXPECT_EQ(Asked(), QStringList());
    dialogs.Answer(vbNo);
    // The second Esc goes to wherever the focus now is, which need not be the value box any more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Asked(), QStringList{"The Query \"" + query->QueryName() +
                                   "\" has changes that are not saved.  Close it and lose them?"});
    // Fatal, because the Close button used next belongs to the query and exists just as long as
    // the query does.
    ASSERT_TRUE(window->FormMgr()->Forms().contains(managed)) << "No keeps the query";
    dialogs.ClearShown();
    query->CloseButton()->click();
    EXPECT_EQ(Asked(), QStringList());
    EXPECT_FALSE(window->FormMgr()->Forms().contains(managed));
    Finish();
}

TEST_F(WalkEscape, TheApprovalWindowsCloseBoxAsksTheQuestionOfCloseAndEsc)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const std::map<QString, QString> before = DatabaseText();
    int buttons = 0;
    dialogs.OnModal("frmCertify", [&](QObject* d) {
        auto* w = static_cast<frmCertify*>(d);
        ShowActive(w);
        // A mode unticked: a change pending.
        FlexGrid* g = w->ModesGrid();
        // The cell below is in model row 0, the first row under the fixed ones, so a grid without
        // modes has to stop here.
        if (g->Rows() <= g->FixedRows()) {
            ADD_FAILURE() << "no modes to untick";
            return int(ModalRejected);
        }
        const QModelIndex cell = g->model()->index(0, w->ModesCol(ApprovalColumns::Accepted));
        // The tick is reversed from whatever it was, so this makes a change whether the mode was
        // accepted or not.
        g->model()->setData(cell, g->model()->data(cell, Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                            Qt::CheckStateRole);
        // Apply being enabled shows that the window noticed the change. Otherwise a missing
        // question on closing would prove nothing.
        EXPECT_TRUE(w->ApplyButton()->isEnabled());
        dialogs.ClearShown();
        dialogs.Answer(vbNo);
        w->close();
        EXPECT_FALSE(w->isVisible());
        // The low four bits carry the set of buttons and the icon lies above them: a Yes and No
        // question is 4 + 32 = 36, and 36 & 0xF = 4. With no message shown the value stays 0,
        // which is not vbYesNo.
        if (const DialogRecord* asked = dialogs.Last())
            buttons = asked->buttons & 0xF;
        EXPECT_EQ(Asked(), QStringList({"Changes not saved.  Save now?"}));
        return int(ModalAccepted);
    });
    // A click on this node opens the approval window, so the handler above has already run by the
    // time the next line is reached.
    ClickNode(view, view->FindNodeByEntity("Operating Characteristics"));
    EXPECT_EQ(buttons, vbYesNo);
    EXPECT_EQ(ChangedSince(before), QStringList());
    Finish();
}

}  // namespace
