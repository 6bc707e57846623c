// The certification diagram on a copy of the demo data, driven as a user drives it: opening a
// certification's diagram, dragging a station, drawing links in link mode, dropping palette kinds,
// deleting, and an approved certification that a non-certifier cannot change.
#include "../../editors/EditorFixture.h"
#include "approval/clsStatusLogger.h"
#include "LinkEditorStandIn.h"
#include "ProgrammingErrors.h"
#include "certification/LinkEditorDialogs.h"
#include "certification/LinkEditorEvents.h"
#include "certification/ui/ctlDiagramEditor.h"
#include "shell/clsActionMgr.h"
#include "certification/ui/frmChangeName.h"
#include "certification/ui/frmIcon.h"
#include "certification/ui/frmNewSystem.h"
#include "certification/NewCertification.h"
#include "platform/canvas/Canvas.h"
#include "shared/ui/UtilitiesUi.h"
#include "ScreenColours.h"

#include <QApplication>
#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QClipboard>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives a real diagram editor with mouse events. Positions are given in twips, the unit of the
// stored station places, and At turns them into viewport pixels.
class DiagramEditorTest : public EditorTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as data and dd are used right after it.
        EditorTest::SetUp();
        logger.SetConnection(data);
        logger.SetAgencyCode("DARE");
        dd->SetStatusLogger(&logger);
    }
    void Open(int certificationId)
    {
        // A second Open in one test replaces the editor with a new one, so whatever is still there
        // afterwards was kept outside the editor object.
        editor = std::make_unique<ctlDiagramEditor>();
        editor->resize(900, 700);
        // Connection, data dictionary and record key are all in place before Setup, and the editor
        // is on show before Activate.
        editor->SetConnection(data);
        editor->SetDD_Dsp(dd.get());
        editor->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(certificationId));
        editor->Setup();
        editor->show();
        editor->Activate();
    }
    // Gives whole pixels, so a twip position is rounded here; Landed works out where it really
    // ended up.
    QPoint At(QPointF twips) { return editor->canvas()->mapFromScene(twips); }
    void Press(QPointF twips) { QTest::mousePress(editor->canvas()->viewport(), Qt::LeftButton, {}, At(twips)); }
    void Release(QPointF twips) { QTest::mouseRelease(editor->canvas()->viewport(), Qt::LeftButton, {}, At(twips)); }
    void DragTo(QPointF twips)
    {
        const QPoint p = At(twips);
        // A move has no button of its own, hence NoButton, but the left button is listed as held
        // down, which makes the move part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), editor->canvas()->viewport()->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->canvas()->viewport(), &move);
    }
    // The centre of a station's picture, in twips.
    QPointF Centre(qint64 id) { return editor->StationPlace(id) + QPointF(210, 210); }
    // Where a press at a canvas point really lands, after rounding to the screen's pixels.
    QPointF Landed(QPointF twips) { return editor->canvas()->ToTwips(At(twips)); }
    void Click(qint64 id)
    {
        Press(Centre(id));
        Release(Centre(id));
    }
    // Gives the first station of that name, or 0 when there is none, so callers check for a value
    // above 0 before using it.
    qint64 StationNamed(const QString& name)
    {
        for (const DiagramStation& s : editor->Stations())
            if (s.name == name)
                return s.stationId;
        return 0;
    }

    clsStatusLogger logger;
    // Declared after the logger, so it is destroyed before it: members go in reverse order, and
    // the logger is still there while the editor closes.
    std::unique_ptr<ctlDiagramEditor> editor;
};

} // namespace

TEST_F(DiagramEditorTest, OpensWithStationsLinesArrowsAndLoops)
{
    Open(3);
    EXPECT_EQ(editor->Stations().size(), 4u);
    EXPECT_EQ(editor->Lines().size(), 4u);
    // Four lines with one or two heads each make 7 when three lines are shared by two links and
    // one carries a single link: 3 x 2 + 1.
    EXPECT_EQ(editor->ArrowCount(), 7); // one head per link, two on each shared line
    // The argument is the line's index in Lines(), counted from 0, whereas StationPlace takes a
    // station's ID.
    EXPECT_EQ(editor->KnobPlace(3), QPointF(1500, 8500));
    EXPECT_EQ(editor->StatusText(), "Ready");
    EXPECT_EQ(editor->StationPlace(301), QPointF(4200, 5100));
    // The drawing opens at its top left corner, where the stations and the frequency list are.
    QApplication::processEvents();
    EXPECT_EQ(editor->canvas()->ScrollTwips(), QPointF(0, 0));

    Open(1);
    EXPECT_EQ(editor->Lines().size(), 2u);
    ASSERT_EQ(editor->Palette()->ButtonCount(), 11);

    // Ctrl+C puts the diagram's own drawing on the clipboard.
    QTest::keyClick(editor->canvas(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

// Ctrl with C, X or Insert alone puts the drawing on the clipboard with a beep; with another
// modifier the key does nothing, and X cuts nothing.
TEST_F(DiagramEditorTest, CopyKeysBeepOnceAndPutTheDrawingOnTheClipboard)
{
    Open(1);
    const size_t stations = editor->Stations().size();
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; bool copies; };
    const Case cases[] = {{Qt::Key_C, Qt::ControlModifier, true},
                          {Qt::Key_X, Qt::ControlModifier, true},
                          {Qt::Key_Insert, Qt::ControlModifier, true},
                          {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
                          {Qt::Key_C, Qt::NoModifier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        // A known text goes in first, so both outcomes can be told apart: a copy replaces it with
        // an image and the text reads empty, and a key that does nothing leaves it standing.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // Dialog records add up, so they are cleared for each key; otherwise a beep from the case
        // before would be counted again.
        dialogs.ClearShown();
        QTest::keyClick(editor->canvas(), c.key, c.mods);
        const auto beeps = std::count_if(dialogs.Shown().begin(), dialogs.Shown().end(),
                                         [](const DialogRecord& r) { return r.kind == "Beep"; });
        EXPECT_EQ(beeps, c.copies ? 1 : 0);
        EXPECT_EQ(QApplication::clipboard()->image().isNull(), !c.copies);
        EXPECT_EQ(QApplication::clipboard()->text(), c.copies ? QString() : QStringLiteral("before"));
    }
    EXPECT_EQ(editor->Stations().size(), stations);
}

// Keys other than the copy, scroll and context-menu keys do nothing on the canvas: a selected
// station is neither deleted nor renamed from the keyboard.
TEST_F(DiagramEditorTest, OtherKeysLeaveTheSelectedStationAsItIs)
{
    // Granted before Open, so the keys are tried on a diagram this user may change. On a read-only
    // one, a station that stays would prove nothing about the keys.
    rights.AddAccessRight(clsAccessRights::Certifier());
    Open(4);
    editor->SelectStationById(401);
    // The stamp changes when an edit is stored, so an equal stamp at the end shows that no key
    // wrote to the certification.
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 4");
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Backspace}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        dialogs.ClearShown();
        QTest::keyClick(editor->canvas(), key);
        EXPECT_TRUE(dialogs.Shown().isEmpty());
    }
    EXPECT_EQ(Stored("select count(*) from Stations where StationID = 401"), "1");
    EXPECT_EQ(Stored("select count(*) from Links where LinkID in (13, 14)"), "2");
    EXPECT_EQ(Stored("select Timestamp from Certification where CertificationID = 4"), stamp);
}

TEST_F(DiagramEditorTest, FrequencyListBoxKeepsTheUsersChoice)
{
    Open(2);
    QCheckBox* box = editor->FrequencyListBox();
    EXPECT_TRUE(box->isChecked()); // ticked on first use
    // The click lands near the left edge, on the tick square. The middle of a wide box can lie
    // beyond its text, where a check box ignores clicks.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    // A new editor must come up unticked, so the choice is read from where it was stored and not
    // from the old widget.
    Open(2);
    box = editor->FrequencyListBox();
    EXPECT_FALSE(box->isChecked());
    // Ticks the box again, so that the kept choice is checked in both directions.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    Open(2);
    EXPECT_TRUE(editor->FrequencyListBox()->isChecked());
}

TEST_F(DiagramEditorTest, DraggedStationIsStoredWhenTheDiagramIsLeft)
{
    Open(2);
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 2");
    const QPointF from = Centre(201), to = from + QPointF(1000, 500);
    // The mouse moves in whole pixels, so the station shifts by the difference between the two
    // rounded points, which need not be exactly 1000 by 500 twips.
    const QPointF want = editor->StationPlace(201) + Landed(to) - Landed(from);
    Press(from);
    DragTo(to);
    Release(to);
    EXPECT_EQ(editor->StationPlace(201), want);
    EXPECT_EQ(editor->SelectedStation(), 201);
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 201"), "1200"); // not yet
    // Leaving the diagram is what writes the new place, along with a new timestamp; the release of
    // the mouse only moved the drawing.
    editor->Deactivate();
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 201"), QString::number(want.x()));
    EXPECT_EQ(Stored("select [Top] from Stations where StationID = 201"), QString::number(want.y()));
    EXPECT_NE(Stored("select Timestamp from Certification where CertificationID = 2"), stamp);
}

TEST_F(DiagramEditorTest, DroppedKindsBecomeStationsThatLinkModeLinks)
{
    Open(2);
    // The spies are attached after Open, so they count just what this test does.
    QSignalSpy added(editor.get(), &ctlDiagramEditor::StationAdded);
    QSignalSpy links(editor.get(), &ctlDiagramEditor::LinkAdded);
    editor->DragDropEvent("Fixed", 5000, 5000);
    editor->DragDropEvent("Fixed", 8000, 5000);
    ASSERT_EQ(added.count(), 2);
    // The second drop of a kind whose name is taken gets a number: Fixed, then Fixed2.
    const qint64 a = StationNamed("Fixed"), b = StationNamed("Fixed2");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // The drop point is not the corner that is stored: a drop at 5000 is kept as 4425, which is
    // 575 twips further left.
    EXPECT_EQ(Stored(QStringLiteral("select [Left] from Stations where StationID = %1").arg(a)), "4425");

    ASSERT_TRUE(editor->SetLinkMode(true));
    // The later checks compare with this count, so they do not depend on how many links the demo
    // certification has.
    const int arrows = editor->ArrowCount();
    // In link mode the first click picks the sender and the second the receiver, as the
    // TxStationID and RxStationID checked below confirm.
    Click(a);
    Click(b);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(editor->ArrowCount(), arrows + 1);
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Links where TxStationID = %1 and RxStationID = %2").arg(a).arg(b)),
              "1");
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Lines where Station1ID = %1").arg(a)), "1");

    // The pair from the new station to 201 is refused and ends there. The click on 202 therefore
    // starts a new link, and is refused in turn because 202 has no equipment; two messages, and no
    // link added.
    Click(a);
    Click(201);
    Click(202);
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("Link from Fixed to Radar-Land not allowed.")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "Cannot draw a link from a Generic (no equipment) station.");
    EXPECT_EQ(links.count(), 1);
    editor->SetLinkMode(false);

    // Deleting a station takes its links with it.
    editor->SelectStationById(a);
    editor->DeleteSelectedStation();
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Stations where StationID = %1").arg(a)), "0");
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Links where TxStationID = %1").arg(a)), "0");
    // Back at the count taken before the link was drawn, so the arrow went with the station.
    EXPECT_EQ(editor->ArrowCount(), arrows);
}

TEST_F(DiagramEditorTest, DroppedStationsAreNamedAndTypedInTheNameDialog)
{
    Open(2);
    QSignalSpy renamed(editor.get(), &ctlDiagramEditor::StationRenamed);
    QStringList answers = {"Approach Target", "  North Relay  "};
    // Stands for the user. The handler runs while DragDropEvent has the name dialog open, so it
    // has to be set before the drop.
    dialogs.OnModal("frmChangeName", [&](QObject* d) {
        auto* dialog = qobject_cast<frmChangeName*>(d);
        // The first answer is refused (another station's name), the second trimmed and taken.
        for (const QString& name : answers) {
            dialog->NameBox()->setText(name);
            dialog->OKButton()->click();
            // A refused name leaves the dialog open with its result not yet Accepted, and the loop
            // goes on to the next answer.
            if (dialog->result() == QDialog::Accepted)
                break;
        }
        return dialog->result() == QDialog::Accepted ? ModalAccepted : ModalRejected;
    });
    editor->DragDropEvent("Fixed", 5000, 5000);
    EXPECT_EQ(TakeMessages(),
              QStringList{"A station with this name already exists under this system.\r\nPlease enter a different name."});
    EXPECT_EQ(Stored("select count(*) from Stations where CertificationID = 2 and Name = 'North Relay'"), "1");
    // One signal for the whole dialog: the refused answer must not announce a new name.
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed[0][0].toString(), "North Relay");

    // A kind of several types is given the one chosen.
    dialogs.OnModal("frmChangeName", [&](QObject* d) {
        auto* dialog = qobject_cast<frmChangeName*>(d);
        // Land, Airborne and Ship, in that order, so back() is Ship and the station is stored as
        // Radar-Sea.
        EXPECT_EQ(dialog->TypeButtons().size(), 3u);
        dialog->TypeButtons().back()->setChecked(true);
        dialog->OKButton()->click();
        return ModalAccepted;
    });
    editor->DragDropEvent("Radar", 9000, 5000);
    EXPECT_EQ(Stored("select SID from Stations where CertificationID = 2 and Name = 'Radar'"), "Radar-Sea");

    // A type the station's link may not have is refused with the dialog open: the table of
    // allocation lets only radars illuminate the target.
    data->Execute("delete from StationTypeLink where TxStationType = 'Radar-Air' and RxStationType = 'Target'");
    int refused = 0;
    dialogs.OnModal("frmChangeName", [&](QObject* d) {
        auto* dialog = qobject_cast<frmChangeName*>(d);
        dialog->TypeButtons()[1]->setChecked(true);  // Airborne
        dialog->OKButton()->click();
        // Adds 1 when OK left the dialog open. The Airborne choice must be refused once before
        // Ship is tried in the same dialog.
        refused += dialog->result() != QDialog::Accepted;
        dialog->TypeButtons()[2]->setChecked(true);  // Ship
        dialog->OKButton()->click();
        return ModalAccepted;
    });
    // Throws away the messages of the drops above, so that the comparison below sees the rename's
    // alone.
    TakeMessages();
    editor->RenameStation(201);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(TakeMessages(), QStringList{"Harbor Point ASR cannot be of the type Radar-Air while it has these links, "
                                          "which the table of allocation does not allow for that type:\r\n  Harbor "
                                          "Point ASR to Approach Target (Radar-Air to Target)\r\n\r\nDelete those "
                                          "links first, or keep its type."});
    EXPECT_EQ(Stored("select SID from Stations where StationID = 201"), "Radar-Sea");
}

// The name dialog opens in the user's screen font, and selects the whole name each time the name
// box takes the focus, by the mouse or by the keyboard.
TEST_F(DiagramEditorTest, NameDialogTakesTheScreenFontAndSelectsTheWholeNameOnEachFocus)
{
    // The font is stored and the preferences are in force before the dialog is made, so what it
    // shows can be compared with the 14 points given here.
    testsupport::StoreScreenFont(QStringLiteral("Courier New"), 14);
    const testsupport::ScopedScreenColours preferences(folder.path());
    frmChangeName dialog;
    dialog.Setup(7, QStringLiteral("North Relay"), QStringLiteral("Fixed"), {}, {});
    EXPECT_EQ(dialog.NameBox()->font().pointSize(), 14);
    EXPECT_EQ(dialog.OKButton()->font().pointSize(), 14);
    dialog.show();
    // A widget can hold the keyboard focus only in the active window, so without this the focus
    // checks would fail.
    QApplication::setActiveWindow(&dialog);
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "mouse" : "keyboard");
        // Takes the focus away and sets the cursor at 3, which drops any selection. A whole name
        // selected afterwards can then only come from the new focus.
        dialog.OKButton()->setFocus();
        dialog.NameBox()->setCursorPosition(3);
        QApplication::processEvents();
        if (byMouse)
            QTest::mouseClick(dialog.NameBox(), Qt::LeftButton, {}, QPoint(4, dialog.NameBox()->height() / 2));
        else
            dialog.NameBox()->setFocus(Qt::BacktabFocusReason);
        // Lets waiting events run before the check, so a selection made once the press has been
        // handled counts as well.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.NameBox()->hasFocus());
        EXPECT_EQ(dialog.NameBox()->selectedText(), QStringLiteral("North Relay"));
    }
}

TEST_F(DiagramEditorTest, NameDialogsCancelIsHiddenAndShowingItLeavesItDisabled)
{
    frmChangeName dialog;
    dialog.Setup(7, QStringLiteral("North Relay"), QStringLiteral("Fixed"), {}, {});
    dialog.show();
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    // Asserted because the lines below use the pointer; a renamed button would give null here.
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(dialog.ShowCancel());
    dialog.SetShowCancel(true);
    EXPECT_TRUE(dialog.ShowCancel());
    EXPECT_TRUE(cancel->isVisible());
    // Showing the button is a separate matter from enabling it: it becomes visible but still
    // cannot be pressed.
    EXPECT_FALSE(cancel->isEnabled());
    dialog.SetShowCancel(false);
    EXPECT_FALSE(cancel->isVisible());
    // Showing and hiding the button must not itself count as a cancel.
    EXPECT_FALSE(dialog.Canceled());
}

// Esc and the title-bar close leave the name dialog as OK with the name and type it opened with,
// whatever the box holds by then.
TEST_F(DiagramEditorTest, EscAndTheCloseBoxLeaveTheNameDialogWithTheNameItOpenedWith)
{
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close");
        frmChangeName dialog;
        dialog.Setup(7, QStringLiteral("North Relay"), QStringLiteral("Fixed"), {}, {});
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.NameBox()->setFocus();
        // Emptied and then typed into, so the box holds "South" by the time the dialog closes and
        // a returned "North Relay" cannot have been read from it.
        dialog.NameBox()->setText(QString());
        QTest::keyClicks(dialog.NameBox(), "South");
        if (esc)
            QTest::keyClick(dialog.NameBox(), Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        // Both ways out count as Accepted, so a caller goes on as after OK, with the opening name
        // and type.
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_FALSE(dialog.Canceled());
        EXPECT_EQ(dialog.Name(), QStringLiteral("North Relay"));
        EXPECT_EQ(dialog.Sid(), QStringLiteral("Fixed"));
        EXPECT_TRUE(TakeMessages().isEmpty());
    }
}

// A read-only diagram (an approved certification, a user who is no certifier) keeps its stations
// where they are, while a self link's knob can still be dragged; nothing of it is stored.
TEST_F(DiagramEditorTest, AKnobOfAReadOnlyDiagramFollowsTheMouseAndNothingIsStored)
{
    Open(3);
    // The rest means something only on a read-only diagram. No certifier right was added before
    // Open, and certification 3 opens read-only on that account.
    ASSERT_TRUE(editor->ReadOnly());
    // Holds the index of a line from a station to itself; -1 means none was found, and the
    // assertion below stops the test before it is used as an index.
    int self = -1;
    for (size_t i = 0; i < editor->Lines().size(); ++i)
        if (editor->Lines()[i].IsSelf())
            self = int(i);
    ASSERT_GE(self, 0);
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 3");
    const QString knobLeft = Stored("select KnobLeft from Links where LinkID = 12");
    const QPointF knob = editor->KnobPlace(self);
    // A little inside the knob from its top left corner, so that rounding to pixels does not make
    // the press miss it.
    const QPointF grab = knob + QPointF(105, 105);
    Press(grab);
    DragTo(grab + QPointF(0, 900));
    Release(grab + QPointF(0, 900));
    EXPECT_NE(editor->KnobPlace(self), knob);
    const QPointF station = editor->StationPlace(303);
    Press(Centre(303));
    DragTo(Centre(303) + QPointF(900, 0));
    Release(Centre(303) + QPointF(900, 0));
    EXPECT_EQ(editor->StationPlace(303), station);
    // A moved diagram is stored on leaving it, so the database is compared after this call; before
    // it, unchanged values would prove nothing.
    editor->Deactivate();
    EXPECT_EQ(Stored("select KnobLeft from Links where LinkID = 12"), knobLeft);
    // The place where the knob stood on opening, the lower of its two coordinates in the first
    // test of this fixture.
    EXPECT_EQ(Stored("select KnobTop from Links where LinkID = 12"), "8500");
    EXPECT_EQ(Stored("select Timestamp from Certification where CertificationID = 3"), stamp);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DiagramEditorTest, DeleteCommandsAskFirstAndKeepTheOppositeLink)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    Open(4);
    ASSERT_EQ(editor->Lines().size(), 1u); // links 13 and 14 share one line
    // A press on the middle of the line, nearer the station that receives link 13, selects it.
    const QRectF a = editor->StationRect(401), b = editor->StationRect(402);
    // Six tenths of the way from station 401 to 402, so past the middle and nearer 402. Which half
    // is pressed decides which of the two links on the shared line is meant; the exact middle
    // would leave it open.
    const QPointF nearB = a.center() + (b.center() - a.center()) * 0.6;
    Press(nearB);
    Release(nearB);
    ASSERT_EQ(editor->SelectedLine(), 0);
    // The answer is laid ready before the command, because the question comes up inside
    // RunCommand.
    dialogs.Answer(vbNo);
    ASSERT_TRUE(editor->RunCommand("LinkDelete"));
    // A No is answered too: the question is followed by the notice that the link stays.
    EXPECT_EQ(TakeMessages(), (QStringList{"Are you sure you want to delete this link?", "Link will not be deleted."}));
    EXPECT_EQ(Stored("select count(*) from Links where LinkID in (13, 14)"), "2");

    // The line is pressed again, so that the second try starts from a fresh selection.
    Press(nearB);
    Release(nearB);
    dialogs.Answer(vbYes);
    ASSERT_TRUE(editor->RunCommand("LinkDelete"));
    EXPECT_EQ(Stored("select count(*) from Links where LinkID in (13, 14)"), "1");
    // The opposite link still needs the line, so the line stays and just one of its two arrowheads
    // goes.
    ASSERT_EQ(editor->Lines().size(), 1u);
    EXPECT_EQ(editor->ArrowCount(), 1);

    editor->SelectStationById(401);
    dialogs.Answer(vbNo);
    editor->RunCommand("StationDelete");
    EXPECT_EQ(Stored("select count(*) from Stations where StationID = 401"), "1");
    dialogs.Answer(vbYes);
    editor->RunCommand("StationDelete");
    EXPECT_EQ(Stored("select count(*) from Stations where StationID = 401"), "0");
    // The remaining link ended at the deleted station, so its line had to go as well.
    EXPECT_EQ(editor->Lines().size(), 0u);
}

TEST_F(DiagramEditorTest, RepeatersMakeTheCertificationATrunkingSystem)
{
    Open(2);
    QSignalSpy trunking(editor.get(), &ctlDiagramEditor::TrunkingAdded);
    // A No must leave both tables as they were: no trunking row, and no repeater on its own
    // either.
    dialogs.Answer(vbNo);
    ASSERT_TRUE(editor->RunCommand("StationAddRepeater"));
    EXPECT_EQ(Stored("select count(*) from Trunking where CertificationID = 2"), "0");
    EXPECT_EQ(Stored("select count(*) from Stations where CertificationID = 2"), "2");

    dialogs.Answer(vbYes);
    editor->RunCommand("StationAddRepeater");
    editor->RunCommand("StationAddRepeater"); // no question the second time
    // One question from the refused command and one from the accepted one; the third command finds
    // the trunking row and does not ask.
    EXPECT_EQ(TakeMessages().size(), 2);
    EXPECT_EQ(Stored("select NumRepeaters from Trunking where CertificationID = 2"), "2");
    // False is also what the switch to generic stores, so a repeater starts out without equipment.
    EXPECT_EQ(Stored("select Data from Stations where CertificationID = 2 and Name = 'Repeater2'"), "False");
    EXPECT_EQ(Stored("select SID from Stations where CertificationID = 2 and Name = 'Repeater'"), "Land");
    // The signal tells that the certification became a trunking system, which happens once, though
    // two repeaters were added.
    ASSERT_EQ(trunking.count(), 1);
    EXPECT_EQ(editor->Stations().size(), 4u);
}

TEST_F(DiagramEditorTest, NonCertifierChangesNothingOnAnApprovedCertification)
{
    Open(1);
    // The steps below try to change the diagram in turn: a drop, link mode, a drag, a delete and a
    // repeater. They share one set of database checks at the end.
    ASSERT_TRUE(editor->ReadOnly());
    EXPECT_TRUE(editor->Palette()->DenyDragging());
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 1");
    editor->DragDropEvent("Fixed", 5000, 5000);
    EXPECT_FALSE(editor->SetLinkMode(true));
    const QPointF from = Centre(101);
    Press(from);
    DragTo(from + QPointF(1000, 1000));
    Release(from + QPointF(1000, 1000));
    editor->DeleteSelectedStation();
    // Yes is laid ready, so if no repeater appears, it is not for want of consent.
    dialogs.Answer(vbYes);
    editor->RunCommand("StationAddRepeater");
    // A dragged station would be written here, so the checks on its place and on the timestamp
    // come after.
    editor->Deactivate();
    EXPECT_EQ(Stored("select count(*) from Trunking where CertificationID = 1"), "0");
    EXPECT_EQ(Stored("select count(*) from Stations where CertificationID = 1"), "3");
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 101"), "900");
    EXPECT_EQ(Stored("select Timestamp from Certification where CertificationID = 1"), stamp);
}

TEST_F(DiagramEditorTest, GenericSwitchDropsSentLinksAndReturnClearsReceivedModes)
{
    Open(2);
    QSignalSpy deleted(editor.get(), &ctlDiagramEditor::LinkDeleted);
    editor->DragDropEvent("Fixed", 5000, 5000);
    editor->DragDropEvent("Fixed", 8000, 5000);
    const qint64 a = StationNamed("Fixed"), b = StationNamed("Fixed2");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_TRUE(editor->SetLinkMode(true));
    // Four clicks draw two links: a to b, then b to a. The switch to generic must treat them
    // differently, so both are needed.
    Click(a);
    Click(b);
    Click(b);
    Click(a);
    editor->SetLinkMode(false);
    // Counts the links a station sends; arg() fills in the station, and the same text serves for a
    // and b.
    const QString links = QStringLiteral("select count(*) from Links where TxStationID = %1");
    ASSERT_EQ(Stored(links.arg(a)), "1");
    const QString received = Stored(QStringLiteral("select LinkID from Links where TxStationID = %1").arg(b));
    // Gives the link that a receives one chosen mode, so there is something to lose when a becomes
    // a data station again.
    data->Execute("insert into Couplings (CouplingID, LinkID, TransmitterID) values (900, " + received + ", 0)");
    TakeMessages();

    // To generic: the link it sends goes, the one it receives stays.
    editor->SelectStationById(a);
    ASSERT_TRUE(editor->RunCommand("StationGeneric"));
    EXPECT_EQ(Stored(QStringLiteral("select Data from Stations where StationID = %1").arg(a)), "False");
    EXPECT_EQ(Stored(links.arg(a)), "0");
    EXPECT_EQ(Stored(links.arg(b)), "1");
    // One signal for the one link removed; the received link must not be announced.
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(editor->SelectedStation(), a);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Back to a data station: the station is one (stored and drawn so) when the user is told that
    // the modes chosen for the links it receives go; then they go.
    struct Watching : ScriptedDialogs {
        // Runs at the moment a message comes up, so a test can look at the database and the
        // drawing in the state the user would see behind it.
        std::function<void()> onMessage;
        int MsgBox(const QString& text, int flags, const QString& title) override
        {
            if (onMessage)
                onMessage();
            // Handed on to the base class, which records the message and gives the scripted
            // answer, so Shown() works as usual.
            return ScriptedDialogs::MsgBox(text, flags, title);
        }
    } watching;
    QString dataAtMessage, couplingsAtMessage;
    bool boldAtMessage = false;
    // The values are only captured here and are compared after the command has returned.
    watching.onMessage = [&] {
        dataAtMessage = Stored(QStringLiteral("select Data from Stations where StationID = %1").arg(a));
        couplingsAtMessage = Stored("select count(*) from Couplings where CouplingID = 900");
        boldAtMessage = editor->LabelBold(a);
    };
    SetDialogs(&watching);
    // The result is kept and checked after the usual dialogs are back. An assertion failing in
    // between would leave the program with a pointer to a local object that no longer exists.
    const bool ran = editor->RunCommand("StationGeneric");
    SetDialogs(&dialogs);
    ASSERT_TRUE(ran);
    QStringList told;
    for (const DialogRecord& r : watching.Shown())
        told << r.text;
    EXPECT_EQ(told, QStringList{"Any previously selected modes for this link will be deleted."});
    // Together the next checks fix the order: Data is stored and the label is bold first, then the
    // message comes while the coupling still exists, and the coupling goes after it.
    EXPECT_EQ(dataAtMessage, "True");
    EXPECT_TRUE(boldAtMessage);
    EXPECT_EQ(couplingsAtMessage, "1");
    EXPECT_EQ(Stored(QStringLiteral("select Data from Stations where StationID = %1").arg(a)), "True");
    EXPECT_EQ(Stored("select count(*) from Couplings where CouplingID = 900"), "0");
    EXPECT_EQ(Stored(links.arg(b)), "1");

    // A station with equipment stays as it is; a target has no switch.
    struct Case {
        qint64 station;
        QStringList messages;
        const char* data;
    };
    // Station 201 is told why and keeps True. Station 202, the target, stays False without any
    // message.
    for (const Case& c : {Case{201, {"This station has equipment."}, "True"}, Case{202, {}, "False"}}) {
        editor->SelectStationById(c.station);
        editor->RunCommand("StationGeneric");
        EXPECT_EQ(TakeMessages(), c.messages) << c.station;
        EXPECT_EQ(Stored(QStringLiteral("select Data from Stations where StationID = %1").arg(c.station)), c.data);
    }
}

// While the program shows the hourglass a press on the canvas withdraws the station selection
// and selects no line; afterwards the same press selects it.
TEST_F(DiagramEditorTest, ABusyProgramTakesACanvasPressOnlyToWithdrawTheStation)
{
    Open(4);
    Click(401);
    ASSERT_EQ(editor->SelectedStation(), 401);
    const QRectF a = editor->StationRect(401), b = editor->StationRect(402);
    const QPointF onLine = a.center() + (b.center() - a.center()) * 0.6;
    // The hourglass belongs to the whole application and is kept on a stack, so it is taken off
    // before the checks and cannot leak into later tests.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Press(onLine);
    Release(onLine);
    QApplication::restoreOverrideCursor();
    // The press does its first half, dropping station 401, but the line under it is not picked up:
    // -1 stands for no line.
    EXPECT_EQ(editor->SelectedStation(), 0);
    EXPECT_EQ(editor->SelectedLine(), -1);
    Press(onLine);
    Release(onLine);
    EXPECT_EQ(editor->SelectedLine(), 0);
}

TEST_F(DiagramEditorTest, LinkCommandsReachTheLinkEditor)
{
    Open(4);
    QSignalSpy modified(editor.get(), &ctlDiagramEditor::LinkModified);
    const QRectF a = editor->StationRect(401), b = editor->StationRect(402);
    // Beyond the middle towards 402, which selects link 13 and not 14; the calls recorded below
    // name that number.
    const QPointF nearB = a.center() + (b.center() - a.center()) * 0.6;
    Press(nearB);
    Release(nearB);
    ASSERT_EQ(editor->SelectedLine(), 0);
    TakeMessages();

    {
        // Without the link editor the program installs, it was put together wrong: nothing opens.
        testsupport::ExpectProgrammingErrors errors;
        // RunCommand still returns true, as the command is known and was dealt with. Each of the
        // two reports one programming error and shows the user nothing.
        for (const char* command : {"LinkEdit", "LinkView"})
            ASSERT_TRUE(editor->RunCommand(command));
        EXPECT_EQ(errors.Reported().size(), 2);
        EXPECT_TRUE(TakeMessages().isEmpty());
    }
    EXPECT_EQ(modified.count(), 0);

    LinkEditorStandIn standIn;
    editor->RunCommand("LinkEdit");
    editor->RunCommand("LinkView");
    // Edit is given the certification's key and view is not. Only the edit can have changed
    // something, hence the single LinkModified signal below.
    EXPECT_EQ(standIn.calls, (QStringList{"edit 13 CertificationID = 4", "view 13 toa"}));
    ASSERT_EQ(modified.count(), 1);
    EXPECT_EQ(modified[0][0].toString(), "LinkID = 13");
    EXPECT_EQ(editor->SelectedLine(), 0); // the selection outlives the rebuild
}

namespace {
// A link editor whose window stores something while it is up.
class StoringLinkEditor : public LinkEditorStandIn
{
public:
    // The order matters: the call is recorded, store writes to the database, the signal tells the
    // diagram, and whileUp looks at the result before the window closes. Both functions must be
    // set beforehand, as calling an empty std::function throws.
    bool EditLink(const Context& c, qint64 linkId, qint64 couplingId) override
    {
        LinkEditorStandIn::EditLink(c, linkId, couplingId);
        store();
        emit events.LinkModesSaved(linkId);
        whileUp();
        return true;
    }
    // Gives the diagram the object whose signals it listens to while the window is up.
    LinkEditorEvents* Events() override { return &events; }
    LinkEditorEvents events;
    std::function<void()> store, whileUp;
};
} // namespace

TEST_F(DiagramEditorTest, TheDiagramFollowsTheLinkEditorsStoresWhileItsWindowIsUp)
{
    Open(4);
    Press(editor->StationRect(401).center() + (editor->StationRect(402).center() - editor->StationRect(401).center()) * 0.6);
    Release(editor->StationRect(401).center() + (editor->StationRect(402).center() - editor->StationRect(401).center()) * 0.6);
    ASSERT_EQ(editor->SelectedLine(), 0);
    const std::size_t before = editor->Stations().size();
    // Filled in from inside the edit, so it holds what the diagram showed before RunCommand had
    // returned.
    std::size_t seen = 0;
    StoringLinkEditor linkEditor;
    linkEditor.store = [&] {
        data->Execute("insert into Stations (StationID, CertificationID, Name, SID, Data, Top, Left) "
                      "values (499, 4, 'Relay-5', 'Satellite', 1, 600, 2400)");
    };
    linkEditor.whileUp = [&] { seen = editor->Stations().size(); };
    SetLinkEditorDialogs(&linkEditor);
    editor->RunCommand("LinkEdit");
    // Taken out again while linkEditor still exists, so the program is not left pointing at a
    // local object.
    SetLinkEditorDialogs(nullptr);
    // The station stored during the edit was already drawn while the window was up, so the signal
    // alone caused the refresh.
    EXPECT_EQ(seen, before + 1);
    // After the window the diagram no longer listens.
    data->Execute("delete from Stations where StationID = 499");
    emit linkEditor.events.LinkModesSaved(13);
    // The station is gone from the database, so a diagram that still listened would have dropped
    // back to the earlier count. One more than before shows that it did not react.
    EXPECT_EQ(editor->Stations().size(), before + 1);
}

// The trunking box lists the predefined trunking systems; with none it turns itself off, and without
// the clone engine the program installs the copy is a programming error with nothing written.
TEST_F(DiagramEditorTest, NewSystemDialogListsTrunkingTemplates)
{
    struct Case {
        bool templateThere;
        QStringList messages;
        bool boxEnabled;
    };
    for (const Case& c : {Case{false, {"There are no Predefined Trunking Systems Available"}, false},
                          Case{true, {}, true}}) {
        // The demo data's trunking template, or none at all.
        data->Execute(c.templateThere ? "update Certification set PredefinedTrunkSystem = True where System = "
                                        "'Regional Trunked Land Mobile System'"
                                      : "update Certification set PredefinedTrunkSystem = False");
        frmNewSystem dialog;
        dialog.Setup(data, dd.get(), "AF");
        // Ticking the box is what looks for templates, so the message and the disabled box come
        // from this line.
        dialog.TrunkingBox()->setChecked(true);
        EXPECT_EQ(TakeMessages(), c.messages) << c.templateThere;
        EXPECT_EQ(dialog.TrunkingBox()->isEnabled(), c.boxEnabled);
        EXPECT_EQ(dialog.TemplateList()->count(), c.templateThere ? 1 : 0);
        // The copy needs a chosen template, so the case without one ends here.
        if (!c.templateThere)
            continue;
        EXPECT_TRUE(dialog.TemplateList()->currentText().contains("Regional Trunked Land Mobile System"))
            << dialog.TemplateList()->currentText().toStdString();
        dialog.SystemBox()->setText("Coastal Copy");
        testsupport::ExpectProgrammingErrors errors;  // the program installs the clone engine
        dialog.OKButton()->click();
        // Pressing OK without the clone engine is reported to the programmer, not the user, and
        // must leave no half-made system in the table.
        EXPECT_EQ(errors.Reported().size(), 1);
        EXPECT_TRUE(TakeMessages().isEmpty());
        EXPECT_EQ(Stored("select count(*) from Certification where System = 'Coastal Copy'"), "0");
    }
}

// The dialog is laid out as drawn: fixed in size, the name box filling the row after its label, the
// repeater box at the trunking frame's right edge with its label before it, the stage frame under the
// trunking frame, the buttons in the bottom right corner; nothing overlaps and nothing is cut off.
TEST_F(DiagramEditorTest, NewSystemDialogIsLaidOutAsDrawn)
{
    frmNewSystem dialog;
    dialog.Setup(data, dd.get(), "AF");
    dialog.show();
    QApplication::processEvents();
    const auto px = [](int twips) { return Utilities::TwipsToPixels(twips); };
    EXPECT_EQ(dialog.size(), QSize(px(6960), px(4335)));
    // Equal smallest and largest sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // The first label placed directly on the dialog is taken for the name's label, so this depends
    // on the order in which the dialog makes its labels.
    auto* label = dialog.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).value(0);
    ASSERT_NE(label, nullptr);
    const QRect name = dialog.SystemBox()->geometry();
    // The two frames are reached through a control inside each of them.
    auto* trunking = qobject_cast<QWidget*>(dialog.TrunkingBox()->parent());
    auto* stage = qobject_cast<QWidget*>(dialog.StageOption(0)->parent());
    const QRect repeaters = dialog.RepeatersBox()->geometry();
    QPushButton* cancel = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "C&ancel")
            cancel = b;
    ASSERT_NE(cancel, nullptr);
    struct Gap {
        const char* what;
        int actual, twips;
    };
    // QRect::right() and bottom() give the last pixel inside, not the one after it, hence the
    // extra 1. A label 10 wide at x 0 has right() 9, so a box at x 12 leaves a gap of 12 - 9 - 1 =
    // 2.
    const Gap gaps[] = {
        {"name box after its label", name.left() - label->geometry().right() - 1, 120},
        {"name box to the right edge", dialog.width() - name.right() - 1, 120},
        {"trunking frame under the name", trunking->y() - name.bottom() - 1, 120},
        {"repeater box to the frame's edge", trunking->width() - repeaters.right() - 1, 120},
        {"template list to the frame's bottom", trunking->height() - dialog.TemplateList()->geometry().bottom() - 1, 120},
        {"stage frame under the trunking frame", stage->y() - trunking->geometry().bottom() - 1, 120},
        {"stage frame's height", stage->height(), 1845},
        {"Cancel to the right edge", dialog.width() - cancel->geometry().right() - 1, 120},
        {"Cancel to the bottom", dialog.height() - cancel->geometry().bottom() - 1, 120},
        {"OK before Cancel", cancel->x() - dialog.OKButton()->geometry().right() - 1, 120},
    };
    for (const Gap& g : gaps)
        EXPECT_NEAR(g.actual, px(g.twips), 1) << g.what;
    EXPECT_EQ(dialog.OKButton()->y(), cancel->y());
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(dialog.StageOption(i)->width(), dialog.StageOption(2)->width()) << i;

    // The cast gives the list one element type, QWidget*, which the braces need. Each parent is
    // checked with its direct children only, as a child's geometry is relative to its own parent.
    for (QWidget* parent : {static_cast<QWidget*>(&dialog), trunking, stage}) {
        QList<QWidget*> children;
        // Separate windows and hidden children take no room in the layout and are left out.
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->isVisible())
                children << w;
        for (int i = 0; i < children.size(); ++i) {
            const QRect r = children[i]->geometry();
            EXPECT_TRUE(parent->rect().contains(r)) << children[i]->metaObject()->className();
            // Starting at i + 1 compares each pair once and no widget with itself. Widgets that
            // merely touch do not intersect.
            for (int j = i + 1; j < children.size(); ++j)
                EXPECT_FALSE(r.intersects(children[j]->geometry()))
                    << children[i]->metaObject()->className() << " / " << children[j]->metaObject()->className();
        }
    }
    // Until the box is ticked, the repeater and template controls and their labels are off.
    for (QLabel* l : trunking->findChildren<QLabel*>())
        EXPECT_FALSE(l->isEnabled()) << l->text().toStdString();
}

// A kind that comes in pairs drops two stations, each named in its dialog; dropped in the bottom right
// corner, both fit on the canvas with their labels, and a radiosonde's ground station is generic.
TEST_F(DiagramEditorTest, PairedKindsDropTwoStationsThatFitOnTheCanvas)
{
    Open(2);
    int named = 0;
    // Accepts each proposed name and counts the dialogs, so the stored names are the ones the
    // diagram suggests.
    dialogs.OnModal("frmChangeName", [&](QObject* d) {
        ++named;
        qobject_cast<frmChangeName*>(d)->OKButton()->click();
        return ModalAccepted;
    });
    struct Case {
        const char* kind;
        QString first, second, secondSid, secondData;
    };
    const Case cases[] = {
        {"2ndary Radar", "Secondary Radar", "Secondary Radar2", "2ndary Radar", "True"},
        {"METAIDS Radiosonde", "METAIDS Radiosonde", "METAIDS Ground", "METAIDS Ground", "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The handler keeps counting across cases, so the count starts again for each kind.
        named = 0;
        editor->DragDropEvent(c.kind, 15000, 11400);
        EXPECT_EQ(named, 2);
        const QString where = " from Stations where CertificationID = 2 and Name = '";
        EXPECT_EQ(Stored("select SID" + where + c.first + "'"), c.kind);
        EXPECT_EQ(Stored("select SID" + where + c.second + "'"), c.secondSid);
        EXPECT_EQ(Stored("select Data" + where + c.second + "'"), c.secondData);
        for (const QString& name : {c.first, c.second}) {
            // With the canvas ending at 15120 and 855 added for the station, a stored left may be
            // 14265 at most. The drop at 15000 lies beyond that, so the stations must have been
            // moved back in.
            EXPECT_LE(Stored("select [Left]" + where + name + "'").toDouble() + 855, 15120) << name.toStdString();
            EXPECT_LE(Stored("select [Top]" + where + name + "'").toDouble() + 855 + 300, 11520) << name.toStdString();
        }
    }
    // The two stations of the demo certification and two from each of the two kinds.
    EXPECT_EQ(editor->Stations().size(), 6u);
}

// Link mode needs a station to start from.
TEST_F(DiagramEditorTest, LinkModeIsRefusedOnAnEmptyDiagram)
{
    // The links go first, since they refer to the stations deleted next.
    data->Execute("delete from Links where TxStationID in (201, 202)");
    data->Execute("delete from Stations where CertificationID = 2");
    Open(2);
    ASSERT_TRUE(editor->Stations().empty());
    TakeMessages();
    // True tells that the command was recognised, not that link mode began; the message and the
    // mode of 0 show the refusal.
    ASSERT_TRUE(editor->RunCommand("CertificationLinkMode"));
    EXPECT_EQ(TakeMessages(), QStringList{"You must have a station displayed in order to link."});
    EXPECT_EQ(editor->Mode(), 0);
}

namespace {

TEST_F(DiagramEditorTest, ActivatingAgainAnnouncesTheClassificationAndTheStationStillSelected)
{
    clsActionMgr actions;
    clsAction hi;
    // The manager gets this one action, so an announcement of the classification has something to
    // invoke.
    hi.Name = "HiClassification";
    actions.AddAction(hi);
    QStringList invoked;
    QObject::connect(&actions, &clsActionMgr::ActionInvoked, [&](const clsAction& a) { invoked << a.Name; });
    Open(2);
    Click(201);
    ASSERT_EQ(editor->SelectedStation(), 201);
    editor->Deactivate();
    // The manager and the spy are attached while the diagram is inactive, so what they record
    // comes from the second Activate and not from opening or clicking.
    editor->SetActionMgr(&actions);
    QSignalSpy selections(editor.get(), &DiagramPane::SelectionChanged);
    editor->Activate();
    EXPECT_TRUE(invoked.contains("HiClassification")) << invoked.join(",").toStdString();
    ASSERT_FALSE(selections.isEmpty());
    // The signal's second argument is the selected record's key, so the selection came through the
    // deactivation and is announced again.
    EXPECT_EQ(selections.last().at(1).toString(), "StationID = 201");
}

}  // namespace

namespace {

TEST_F(DiagramEditorTest, ALongStationNameWrapsIntoASquareBlockUnderItsPicture)
{
    Open(3);
    // The widths below are measured in the editor's own font, so the test does not depend on which
    // font the machine has.
    const QFontMetricsF fm(editor->font());
    for (qint64 id : {301, 302}) {
        SCOPED_TRACE(id);
        const QString label = editor->LabelText(id);
        EXPECT_TRUE(label.contains('\n')) << label.toStdString();
        // Putting blanks back for the line breaks must give the full name, so the wrapping breaks
        // between words and loses no letter.
        EXPECT_EQ(QString(label).replace('\n', ' '), id == 301 ? "Hill 402 Repeater" : "Lighthouse Repeater");
        // Narrower than the name on one line, and as many lines high as it needs.
        const QRectF block = editor->LabelRect(id);
        // The font gives pixels and the block is in twips, so the width is converted first; 100
        // twips are allowed for the block's margin.
        EXPECT_LT(block.width(), fm.horizontalAdvance(QString(label).replace('\n', ' ')) * Canvas::TwipsPerPixel() + 100);
        // More than one and a half line heights cannot be reached by a single line, so the block
        // is at least two lines high.
        EXPECT_GT(block.height(), fm.height() * Canvas::TwipsPerPixel() * 1.5);
    }
}

}  // namespace
