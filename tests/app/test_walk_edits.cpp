// The walk of edits that go through a control's own list or a command's question: a unit chosen
// from a value's list, the deletions the node menus offer, the harmonics dialog, and the inputs of
// the model window.
#include "ProgramWalk.h"

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/CurveEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "models/ui/frmModel.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/frmAddMultipleHarmonics.h"
#include "tree/ui/frmTreeView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using WalkEdits = ProgramWalk;

// Conversion is checked both ways. The record holds 400 W, so choosing kW must turn the box into
// 0.4, and 3 typed under kW must reach TxPower as 3000. Changing the label alone would leave 400
// in the box and store 3.
TEST_F(WalkEdits, AUnitChosenFromTheListIsAppliedAndStored)
{
    frmTreeView* view = OpenRecord("FileOpenTransmitter", "TxID = 6");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    view->ExpandSubtree(0);
    const int power = view->FindNode("Power", "PowerID = 6");
    const int transmitter = view->FindNodeByEntity("Transmitter");
    ASSERT_GE(power, 0);
    ASSERT_GE(transmitter, 0);
    view->Tree()->SetRow(power);
    QApplication::processEvents();
    ctlRecordEditor* editor = view->RecordEditor();
    const int row = editor->RowOfField("Power");
    // Row 0 fails here as well as a negative row, unlike the tree checks above, where node 0 is a
    // valid row.
    ASSERT_GT(row, 0);
    // Column 2 is the value column. Selecting its cell makes the field's own control the current
    // one, which the cast below depends on.
    editor->Grid()->Select(row, 2);
    QApplication::processEvents();
    auto* units = qobject_cast<StdUnits2*>(editor->CurrentDataControl());
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->UnitsLabel()->text(), "W");

    // Chosen as the user does: the list dropped by a click on the units, the entry reached with the
    // arrow keys and taken with Return.
    units->ClickUnits();
    QApplication::processEvents();
    QAbstractItemView* list = units->UnitsList()->view();
    ASSERT_TRUE(list->isVisible()) << "a click on the units drops their list";
    // Starting at -1 turns a missing entry into a failed check instead of a walk towards a row
    // that does not exist.
    int kilowatts = -1;
    for (int i = 0; i < units->UnitsList()->count(); ++i)
        if (units->UnitsList()->itemText(i).startsWith("kilowatt", Qt::CaseInsensitive))
            kilowatts = i;
    ASSERT_GE(kilowatts, 0);
    // One key press moves one entry, so with the list at 1 and the target at 3, Down is sent
    // twice. With no current entry the row is -1, which also leads to Down.
    while (list->currentIndex().row() != kilowatts) {
        const int before = list->currentIndex().row();
        QTest::keyClick(list, before < kilowatts ? Qt::Key_Down : Qt::Key_Up);
        // A key press that moves nothing fails the test here; without this check the loop would
        // not end.
        ASSERT_NE(list->currentIndex().row(), before);
    }
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(units->UnitsLabel()->text(), "kW");
    // An exact comparison of doubles works because the box's text is parsed: "0.4" read as a
    // double equals the literal 0.4, with no arithmetic between them.
    EXPECT_EQ(units->ValueBox()->text().toDouble(), 0.4) << units->ValueBox()->text().toStdString();

    // A value typed in the chosen units is stored in the record's own.
    units->ValueBox()->setFocus();
    // With the old text selected, the typed 3 replaces 0.4 instead of being added to it.
    units->ValueBox()->selectAll();
    QTest::keyClicks(units->ValueBox(), "3");
    // Leaving the power node is what stores the edit, so the tree must move before the table is
    // read.
    view->Tree()->SetRow(transmitter);
    QApplication::processEvents();
    EXPECT_EQ(CDbl(modAdoUtilities::ScalarQuery(window->Connection(), "select Power from TxPower where PowerID = 6")),
              3000.0);
    view->Tree()->SetRow(power);
    QApplication::processEvents();
    // The prefix holds for 3 shown in kW and for 3000 shown in W, so the unit used when the record
    // is opened again is left open.
    EXPECT_TRUE(editor->Grid()->TextMatrix(editor->RowOfField("Power"), 2).startsWith("3"))
        << editor->Grid()->TextMatrix(editor->RowOfField("Power"), 2).toStdString();
    Finish();
}

// A new point must not start as a second row at offset 0, since offset 0 marks the peak. The grid
// is checked for that before any typing, and the table after the node is left.
TEST_F(WalkEdits, APointAddedToASpuriousCurveIsStoredBesideItsPeak)
{
    frmTreeView* view = OpenRecord("FileOpenTransmitter", "TxID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    view->ExpandSubtree(0);
    const int curve = view->FindNode("SpuriousEmission", "TxSpuriousEmCurveID = 1");
    ASSERT_GE(curve, 0);
    view->Tree()->SetRow(curve);
    QApplication::processEvents();
    ctlSpectralCurveEditor* editor = view->SpectralCurveEditor();
    ASSERT_EQ(view->CurrentEditorKind(), "SpectralCurve");
    // The far point clicked, then Add Point.
    FlexGrid* points = editor->grdPoints;
    // Model rows leave out the grid's fixed rows. With 3 grid rows of which 1 is fixed, 3 - 1 - 1
    // = 1 is the model row of the last point.
    const QRect far = points->visualRect(points->model()->index(points->Rows() - 1 - points->FixedRows(), 2));
    QTest::mouseClick(points->viewport(), Qt::LeftButton, {}, far.center());
    QTest::mouseClick(editor->cmdAddPoint, Qt::LeftButton);
    int peaks = 0;
    for (int r = points->FixedRows(); r < points->Rows(); ++r)
        peaks += CDbl(points->Cell(FlexGrid::CellData, r, 0)) == 0 ? 1 : 0;
    EXPECT_EQ(peaks, 1) << "the new point is no second peak";
    // Fatal, because keys sent to a disabled box would change nothing and the later counts would
    // fail for a misleading reason.
    ASSERT_TRUE(editor->sutFreqOffset->isEnabled());
    EXPECT_TRUE(editor->cmdDeletePoint->isEnabled());
    for (const auto& [item, text] : {std::pair{editor->sutFreqOffset, "75"}, std::pair{editor->sutGain, "-70"}}) {
        item->ValueBox()->setFocus();
        item->ValueBox()->selectAll();
        QTest::keyClicks(item->ValueBox(), text);
        // Each value is committed before the next box is filled, so the new point has both its
        // offset and its gain when the node is left.
        item->SimulateLostFocus();
    }
    // Messages already shown are counted first, so that the loop below reports just those raised
    // by leaving the curve, each with its text.
    const qsizetype before = dialogs.Shown().size();
    view->Tree()->SetRow(view->FindNodeByEntity("Transmitter"));
    QApplication::processEvents();
    for (qsizetype i = before; i < dialogs.Shown().size(); ++i)
        ADD_FAILURE() << "leaving the curve: " << dialogs.Shown()[i].text.toStdString();
    EXPECT_EQ(CLng(modAdoUtilities::ScalarQuery(window->Connection(), "select count(*) from TxSpuriousEmCurvePt "
                                                                       "where TxSpuriousEmCurveID = 1")),
              3);
    EXPECT_EQ(CLng(modAdoUtilities::ScalarQuery(window->Connection(), "select count(*) from TxSpuriousEmCurvePt "
                                                                       "where TxSpuriousEmCurveID = 1 and Offset = 0")),
              1);
    view->Tree()->SetRow(curve);
    QApplication::processEvents();
    CheckCurveEditor(editor, "the spurious curve opened again");
    Finish();
}

// SKT-6's fundamental emission: the 18000 point clicked, then Tab twice in the grid moves to the
// 25000 point; the fields show it, and Delete Point removes it, as leaving the node stores.
TEST_F(WalkEdits, TheCurvePointDeletedIsTheOneTheFieldsShow)
{
    // The id is looked up by nomenclature, so this walk does not depend on the number the demo
    // data gives the record.
    const QString tx = CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                         "select TxID from Transmitter where TxNomenclature = 'SKT-6'"));
    frmTreeView* view = OpenRecord("FileOpenTransmitter", "TxID = " + tx);
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    // The keys below go to the application's focus widget, and there is none unless one of its
    // windows is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->ExpandSubtree(0);
    int curve = -1;
    for (int r = 0; r < view->Tree()->Rows() && curve < 0; ++r)
        if (view->GetNodeEntity(r) == "RFFundamentalCurve")
            curve = r;
    ASSERT_GE(curve, 0);
    // The node's key is an SQL condition. It is kept here so that the stored points of this same
    // curve can be read at the end.
    const QString key = view->GetNodeSqlKey(curve);
    ClickNode(view, curve);
    ASSERT_EQ(view->CurrentEditorKind(), "SpectralCurve");
    ctlSpectralCurveEditor* editor = view->SpectralCurveEditor();
    FlexGrid* points = editor->grdPoints;
    int clicked = -1;
    // The data cells hold offsets at a thousand times the figure shown, so the 18000 point is
    // found as 18000000.
    for (int r = points->FixedRows(); r < points->Rows(); ++r)
        if (CDbl(points->Cell(FlexGrid::CellData, r, 0)) == 18000000)
            clicked = r;
    ASSERT_GE(clicked, 0);
    QTest::mouseClick(points->viewport(), Qt::LeftButton, {},
                      points->visualRect(points->model()->index(clicked - points->FixedRows(), 2)).center());
    // Tab leaves the grid for the next control: the point shown stays the one clicked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(points->Row(), clicked);
    EXPECT_DOUBLE_EQ(editor->sutFreqOffset->Value(), 18000000);
    points->setFocus();
    // Down moves the current row by the keyboard alone, without a click. The fields must follow
    // it, or Delete Point would act on a point other than the one shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(points->Row(), clicked + 1);
    EXPECT_DOUBLE_EQ(editor->sutFreqOffset->Value(), 25000000);
    EXPECT_DOUBLE_EQ(editor->sutGain->Value(), CDbl(points->Cell(FlexGrid::CellData, clicked + 1, 1)));
    QTest::mouseClick(editor->cmdDeletePoint, Qt::LeftButton);
    view->Tree()->SetRow(view->FindNodeByEntity("Transmitter"));
    QApplication::processEvents();
    // This reads the table, not the grid, so it must be called after the node has been left. The
    // division by 1000 brings 18000000 back to 18000, and the ordering makes the list comparable.
    const auto offsets = [&] {
        QStringList found;
        RecordsetPtr rs = std::make_shared<db::Recordset>();
        rs->Open("select Offset from TxFundamentalCurvePt where " + key + " order by Offset", window->Connection());
        for (; !rs->IsEOF(); rs->MoveNext())
            found << QString::number(CDbl(rs->Fields("Offset").Value()) / 1000);
        return found;
    };
    // Just 25000 is gone. Had the deletion gone by the row first clicked, the list would read 0,
    // 25000, 40000.
    EXPECT_EQ(offsets(), (QStringList{"0", "18000", "40000"}));
    Finish();
}

// Each record is tried with No and then with Yes, and the table and the tree must agree after both
// answers: one row and a node after No, neither after Yes.
TEST_F(WalkEdits, StationsAndLinksAreDeletedOnlyAfterTheQuestion)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    struct Case {
        const char* entity;
        const char* key;
        const char* action;
        const char* question;
        const char* table;
    };
    for (const Case& c :
         {Case{"Link", "LinkID = 5", "LinkDelete", "Are you sure you want to delete this link?", "Links"},
          Case{"Station", "StationID = 201", "StationDelete",
               "Are you sure you want to delete this station and all related data?", "Stations"}}) {
        SCOPED_TRACE(c.action);
        // One key string serves both the tree and the table. For the link, the query is "select
        // count(*) from Links where LinkID = 5", which gives 1 or 0.
        const auto count = [&] {
            return CLng(modAdoUtilities::ScalarQuery(window->Connection(),
                                                    QString("select count(*) from %1 where %2").arg(c.table, c.key)));
        };
        // No has to come first: after Yes the record is gone, and the search for its node at the
        // top of the next pass would fail.
        for (const int answer : {vbNo, vbYes}) {
            const int row = view->FindNode(c.entity, c.key);
            ASSERT_GE(row, 0);
            view->Tree()->SetRow(row);
            QApplication::processEvents();
            const qsizetype before = dialogs.Shown().size();
            // The answer is set before the command runs, because the question is put and answered
            // inside DoClick.
            dialogs.Answer(answer);
            window->ActionMgr()->DoClick(c.action);
            QApplication::processEvents();
            ASSERT_GT(dialogs.Shown().size(), before) << "deleted without a question";
            // The entry at the old size is the first message this command raised. The check above
            // keeps that index within the list.
            EXPECT_EQ(dialogs.Shown()[before].text, c.question);
            EXPECT_EQ(count(), answer == vbNo ? 1 : 0);
            EXPECT_EQ(view->FindNode(c.entity, c.key) >= 0, answer == vbNo);
        }
    }
    Finish();
}

TEST_F(WalkEdits, TheHarmonicsDialogShowsItsRowsAndTakesALevel)
{
    frmTreeView* view = OpenRecord("FileOpenTransmitter", "TxID = 6");
    ASSERT_NE(view, nullptr);
    const int transmitter = view->FindNodeByEntity("Transmitter");
    ASSERT_GE(transmitter, 0);
    view->Tree()->SetRow(transmitter);
    QApplication::processEvents();
    bool opened = false;
    // The handler stands in for the user while the dialog is up, so it must be registered before
    // the command that opens it. Its return value is the result the program gets.
    dialogs.OnModal("frmAddMultipleHarmonics", [&](QObject* o) -> int {
        auto* d = qobject_cast<frmAddMultipleHarmonics*>(o);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        QApplication::processEvents();
        opened = true;
        CheckDialogSize(d);
        // Holds the bottom edge of the row before, 0 for the first. A box that starts above it
        // overlaps its predecessor.
        int below = 0;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QCheckBox* box = d->HarmonicBox(i);
            StdUnits2* level = d->AttenuationBox(i);
            for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(d->ClassificationChooser(i)),
                               static_cast<QWidget*>(level)}) {
                EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
                EXPECT_TRUE(d->rect().contains(w->geometry())) << w->objectName().toStdString();
            }
            EXPECT_GE(box->height(), box->sizeHint().height());
            EXPECT_GE(level->ValueBox()->width(), level->ValueBox()->fontMetrics().horizontalAdvance("000.0"));
            // The rows stand one below the other.
            EXPECT_GE(box->y(), below);
            below = box->y() + box->height();
            // Ticked, the row takes a level in decibels, held as a ratio.
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            // A row that stays unticked is reported and skipped, so the other rows are still
            // checked.
            if (!box->isChecked()) {
                ADD_FAILURE() << "a click does not tick the row";
                continue;
            }
            EXPECT_TRUE(level->ValueBox()->isEnabled());
            level->ValueBox()->setFocus();
            level->ValueBox()->selectAll();
            QTest::keyClicks(level->ValueBox(), "-30");
            // Moving the focus to Cancel makes the level box commit its text without pressing the
            // button.
            d->CancelButton()->setFocus();
            QApplication::processEvents();
            // -30 dB is 10^(-30/10) = 0.001. The tolerance allows for rounding in the conversion.
            EXPECT_NEAR(level->Value(), 0.001, 1e-9);
        }
        QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
    // Checks inside a handler count for nothing if the dialog does not open, so the flag it sets
    // is tested here.
    EXPECT_TRUE(opened);
    Finish();
}

}  // namespace


namespace {

// The first calculation must stop at the text in Noise Figure. The second must succeed with that
// one input corrected, which also shows that the other two inputs survive the refusal.
TEST_F(WalkEdits, TheModelWindowRefusesWhatItsBoxesRefuseAndComputesWhatIsTyped)
{
    QStringList refusals;
    QString sensitivity;
    dialogs.OnModal("frmModel", [&](QObject* d) {
        auto* w = qobject_cast<frmModel*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->ModelPickList()->setValue(QStringLiteral("RxSensitivityTerrestrial"));
        // The inputs belong to the chosen model, so the model is taken before any field is looked
        // up by name.
        w->ChooseModel();
        ctlRecordEditor* inputs = w->InputsEditor();
        // Types into one input by selecting its value cell and clearing the control that appears.
        // A failed assertion in here leaves this lambda, not the whole test.
        auto type = [&](const char* field, const char* text) {
            inputs->Grid()->Select(inputs->RowOfField(QString::fromLatin1(field)), 2);
            QApplication::processEvents();
            auto* units = qobject_cast<StdUnits2*>(inputs->CurrentDataControl());
            ASSERT_NE(units, nullptr) << field;
            units->ValueBox()->setFocus();
            units->ValueBox()->selectAll();
            QTest::keyClick(units->ValueBox(), Qt::Key_Delete);
            QTest::keyClicks(units->ValueBox(), QString::fromLatin1(text));
        };
        // Earlier messages are cleared first, so the list returned belongs to this one click. An
        // empty list means the inputs were accepted.
        auto calculate = [&] {
            dialogs.ClearShown();
            QTest::mouseClick(w->CalculateButton(), Qt::LeftButton);
            QApplication::processEvents();
            return shownTexts();
        };
        // In the units the boxes show: kHz, dB and dB.
        type("NecessaryBW", "25");
        type("SignalToNoise", "10");
        type("NoiseFigure", "wide");
        refusals = calculate();
        type("NoiseFigure", "8");
        EXPECT_EQ(calculate(), QStringList());
        // The text stays empty if no output row is called Sensitivity, and the comparison after
        // the dialog then fails.
        for (int r = w->Outputs()->FixedRows(); r < w->Outputs()->Rows(); ++r)
            if (w->Outputs()->TextMatrix(r, 0) == QLatin1String("Sensitivity"))
                sensitivity = w->Outputs()->TextMatrix(r, 1) + u' ' + w->Outputs()->TextMatrix(r, 2);
        w->CancelButton()->click();
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("ToolsModels");
    EXPECT_EQ(refusals, QStringList{"Noise Figure is invalid.\r\n\r\n\"wide\" is not a valid value."});
    // 10 log10(25000) + 10 log10(10^0.8 - 1) - 174 + 10 = -112.77 dBm.
    EXPECT_EQ(sensitivity, "-112.8 dBm");
    Finish();
}

}  // namespace
