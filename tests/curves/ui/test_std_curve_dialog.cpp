// The standard-curve dialog as a user drives it, on a copy of the demo data folder.
#include "../../editors/EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "controls/ui/frmGenericDBPickList.h"
#include "curves/ui/CurveDisplayHost.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "platform/canvas/PlotSurface.h"
#include "curves/ui/StdCurveForm.h"
#include "curves/ui/frmStdCurve.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "controls/ui/StdUnits2.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/IniFile.h"
#include "ScreenColours.h"
#include <QApplication>

namespace {

// The foreground colour the grids give an entry added or changed since loading. The tests read it
// back through CLng, and a cell that came unchanged from the database is expected to differ from
// it.
constexpr qint32 kBlue = 16711680;

// Holds one dialog at a time. A test calls Open first and then drives the form through mouse and
// key events, comparing the form's state with what Stored and Rows read from the database.
class StdCurveDialogTest : public EditorTest {
protected:
    // The dialog holds pointers to the rights and dictionary given in Open, so it is destroyed
    // before the base fixture takes down its own state.
    void TearDown() override
    {
        dialog.reset();
        EditorTest::TearDown();
    }
    // The dialog on curve id, in a screen font of that size (0: its own font).
    StdCurveForm& Open(qint32 id, bool certifier = true, int points = 0)
    {
        // The right is added and not reset on a later Open. A test that goes on from a certifier
        // to another user must first assign a fresh clsAccessRights.
        if (certifier)
            rights.AddAccessRight(clsAccessRights::Certifier());
        // Replaces an earlier dialog, so a StdCurveForm reference kept from a previous Open is no
        // longer valid after this line.
        dialog = std::make_unique<frmStdCurve>();
        // The font goes on before Setup and show, so that both already work with the final text
        // sizes.
        if (points)
            Utilities::SetFontRecursive(dialog.get(), QFont(QStringLiteral("Lucida Sans Unicode"), points), true);
        // Connection, dictionary, rights and curve id are all in place before Setup loads the
        // curve. The rights go in by address, so a test can change them while the dialog is open.
        dialog->SetConnection(data);
        dialog->SetDD_Dsp(dd.get());
        dialog->SetAccessRights(&rights);
        dialog->SetCurveID(id);
        dialog->Setup();
        dialog->show();
        return dialog->Form();
    }
    // Needs an earlier Open, since it dereferences the dialog pointer.
    StdCurveForm& F() { return dialog->Form(); }
    qint32 IdOf(const QString& name)
    {
        // The name goes between single quotes as it is, so it must contain none. Text that is not
        // a number turns into 0, which the tests treat as "no such curve".
        return Stored(QStringLiteral("select StdCurveID from StdCurve where Name = '") + name + u'\'').toInt();
    }
    QStringList SegmentRow(int row)
    {
        // Row 0 is the heading, so the first segment is row 1. The cells come in StdCurveColumn
        // order and can be compared as one list.
        QStringList cells;
        for (int c = 0; c < StdCurveColumn::Count; ++c)
            cells << F().grdSegments->TextMatrix(row, c);
        return cells;
    }
    QStringList StoredSegments(qint32 id, const QString& field)
    {
        // Reads the table and not the grid, so it shows what has really been written. Ordering by
        // segment id makes position 0 the first stored segment; a curve without segments gives an
        // empty list.
        QStringList values;
        RecordsetPtr rs = Rows(QStringLiteral("select ") + field + QStringLiteral(" from StdCurveSegment where StdCurveID = ") +
                               QString::number(id) + QStringLiteral(" order by StdCurveSegmentID"));
        for (; !rs->IsEOF(); rs->MoveNext())
            values << CStr(rs->Fields(0).Value());
        return values;
    }
    // Sends a real press and release, so a disabled button does not react as it would to a direct
    // call of its handler.
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A press on a cell of a grid, as the mouse gives it.
    void ClickCell(FlexGrid* g, int row, int col)
    {
        // Select makes the cell current before the press, and ShowCell scrolls it into view,
        // because visualRect gives a usable position only for a cell inside the viewport.
        g->Select(row, col);
        g->ShowCell(row, col);
        // The model does not count the fixed rows: with one heading row, grid row 1 is model row
        // 0.
        const QRect cell = g->visualRect(g->model()->index(row - g->FixedRows(), col));
        // Item views take mouse events on their viewport, and visualRect is in viewport
        // coordinates, so the events go there and not to the grid itself.
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Chooses the entry shown as text in a pick list's drop-down.
    void Choose(qv7dcPickList* list, const QString& text)
    {
        QComboBox* combo = list->Combo();
        combo->showPopup();  // the list is filled as it drops down
        const int i = combo->findText(text);
        // A failed ASSERT leaves this helper only; the calling test runs on after it.
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
        combo->hidePopup();
        // The list takes the choice once its drop-down has closed.
        for (int wait = 0; wait < 100 && list->CommittedText() != text; ++wait)
            QTest::qWait(10);
        ASSERT_EQ(list->CommittedText(), text);
    }
    void TypeFormula(const QString& text)
    {
        // Typing over the selection replaces the old formula. The text stays in the helper's box,
        // and the grid cell changes only when cmdApply is pressed.
        QLineEdit* box = F().gtbFormula->TextBox();
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void TypeName(const QString& text)
    {
        F().gdbplCurveName->TextBox()->selectAll();
        QTest::keyClicks(F().gdbplCurveName->TextBox(), text);
        // Runs the handling of a left field directly, so the name is checked without depending on
        // real focus changes in the test run.
        F().gdbplCurveName->SimulateLostFocus();
    }
    // Writes a formula cell through the expression helper.
    void ApplyFormula(int row, int col, const QString& text)
    {
        // The order matters: pressing the cell loads its formula into the box, typing replaces it,
        // and Apply writes to the current cell. The column must be a formula column, since the box
        // is disabled in a variable column.
        ClickCell(F().grdSegments, row, col);
        TypeFormula(text);
        Click(F().cmdApply);
    }

    // Null until Open. It owns the form that F returns, and after Cancel it still exists, so its
    // result can be read.
    std::unique_ptr<frmStdCurve> dialog;
};

TEST_F(StdCurveDialogTest, ADemoCurveOpensWithItsNameEntitiesAndSegments)
{
    StdCurveForm& f = Open(IdOf(QStringLiteral("Fixed service 6 GHz emission mask")));
    EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("[Standard Curve] Fixed service 6 GHz emission mask")));
    EXPECT_EQ(f.gdbplCurveName->Text(), QStringLiteral("Fixed service 6 GHz emission mask"));
    ASSERT_EQ(f.grdEntities->Rows(), 1);
    EXPECT_EQ(f.grdEntities->TextMatrix(0, 0), QStringLiteral("Fundamental"));
    // Four rows are the heading and three segments.
    ASSERT_EQ(f.grdSegments->Rows(), 4);
    // Reads as a sentence: for 0 <= Fd < 14000000 the level in dB must be <= 0, otherwise the
    // result is a FAILURE.
    EXPECT_EQ(SegmentRow(1), (QStringList{"0", "<=", "Fd", "<", "14000000", "dB", "<=", "0", "FAILURE"}));
    EXPECT_EQ(SegmentRow(3).at(StdCurveColumn::Severity), QStringLiteral("WARNING"));
    // A loaded cell must not carry the colour of a changed one.
    EXPECT_NE(CLng(f.grdSegments->Cell(FlexGrid::CellForeColor, 2, 4)), kBlue);
    // OK stays disabled until something differs from the stored curve.
    EXPECT_FALSE(f.cmdOK->isEnabled());
    EXPECT_FALSE(dialog->ReadOnly());
    EXPECT_TRUE(f.chkApproved->isEnabled());
    EXPECT_FALSE(f.chkApproved->isChecked());
    EXPECT_EQ(f.cmdCancel->text(), QStringLiteral("&Cancel"));
    // The helper follows the first cell: a formula column.
    EXPECT_TRUE(f.gtbFormula->Enabled());
    EXPECT_EQ(f.gtbFormula->Text(), QStringLiteral("0"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// The dialog reads in the user's screen font, its segment grid and buttons included.
TEST_F(StdCurveDialogTest, TheDialogTakesTheScreenFont)
{
    // The preferences are written before the dialog is built. Size:12 in this text is the point
    // size checked below.
    IniFile ini;
    ini.SectionName(QStringLiteral("GeneralScreen"));
    ini.WriteString(QStringLiteral("ScreenFont"), QStringLiteral("Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,"
                                                                 "Italic:False,StrikeThrough:False,Underline:False"));
    const testsupport::ScopedScreenColours preferences(folder.path());
    StdCurveForm& f = Open(IdOf(QStringLiteral("Fixed service 6 GHz emission mask")));
    // The casts give the list one element type, as grids and a button have no common type the
    // compiler would deduce.
    for (QWidget* w : {static_cast<QWidget*>(f.grdSegments), static_cast<QWidget*>(f.grdEntities),
                       static_cast<QWidget*>(f.cmdOK)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().pointSize(), 12);
    }
    // Destroys the dialog while the preferences object still lives; TearDown would come only after
    // this local has gone.
    dialog.reset();
}

TEST_F(StdCurveDialogTest, ANewCurveStartsEmpty)
{
    // Id 0 stands for a curve not yet stored. The segment grid then has its heading row alone,
    // while the entity grid has no heading and so no rows at all.
    StdCurveForm& f = Open(0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("[Standard Curve]- New"));
    EXPECT_TRUE(f.gdbplCurveName->Text().isEmpty());
    EXPECT_EQ(f.grdEntities->Rows(), 0);
    EXPECT_EQ(f.grdSegments->Rows(), 1);
    EXPECT_FALSE(f.cmdOK->isEnabled());
}

TEST_F(StdCurveDialogTest, ClearAllShowsANewCurveAndKeepsTheApprovalTick)
{
    StdCurveForm& f = Open(IdOf(QStringLiteral("Fixed service 6 GHz emission mask")));
    // Two changes are made: the approval tick and a removed entity. Clear All must drop the second
    // and keep the first.
    f.chkApproved->click();
    Click(f.cmdDeleteEntity);
    EXPECT_EQ(f.grdEntities->Rows(), 0);
    Click(f.cmdClearAll);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("[Standard Curve]- New"));
    EXPECT_EQ(dialog->CurveID(), 0);
    EXPECT_TRUE(f.gdbplCurveName->Text().isEmpty());
    EXPECT_EQ(f.grdSegments->Rows(), 1);
    EXPECT_TRUE(f.chkApproved->isChecked());
    // The tick that was kept does not count as a pending change on the empty curve.
    EXPECT_FALSE(f.cmdOK->isEnabled());
    // Nothing was written.
    EXPECT_EQ(Stored(QStringLiteral("select Entities from StdCurve where Name = 'Fixed service 6 GHz emission mask'")),
              QStringLiteral("RFFundamentalCurve"));
}

TEST_F(StdCurveDialogTest, ApprovedCurvesAndCurvesOfApprovedChecksAreReadOnlyForOthersThanCertifiers)
{
    // Anyone may change an unapproved curve that no approved check uses; only a certifier approves.
    Open(2, false);
    // The baseline for curve 2: the same user is shut out further down, once an approved check
    // uses the curve.
    EXPECT_FALSE(dialog->ReadOnly());
    EXPECT_FALSE(F().chkApproved->isEnabled());
    EXPECT_FALSE(F().cmdOK->isHidden());
    // Curve 1 is approved but, here, used by no approved check.
    data->Execute(QStringLiteral("delete from ComplianceCheckStdCurve where StdCurveID = 1"));
    // Check 900 is approved and linked to curve 2, which alone turns that curve read-only for an
    // engineer.
    data->Execute(QStringLiteral("insert into ComplianceCheck (ComplianceCheckID, Name, Approved) values "
                                 "(900, 'Mask check', 'Approved')"));
    data->Execute(QStringLiteral("insert into ComplianceCheckStdCurve (ComplianceCheckStdCurveID, ComplianceCheckID, "
                                 "StdCurveID) values (900, 900, 2)"));
    // Editing and approving are separate outcomes, so each case states both expectations.
    struct Case {
        const char* what;
        qint32 id;
        bool certifier;
        bool readOnly;
        bool approvalEnabled;
    };
    // Curve 2 shows the difference: a certifier may edit it, but its approval tick stays shut
    // while an approved check uses it. On curve 1, which no check uses any more, the certifier may
    // do both.
    const Case cases[] = {
        {"approved curve, engineer", 1, false, true, false},
        {"curve of an approved check, engineer", 2, false, true, false},
        {"curve of an approved check, certifier", 2, true, false, false},
        {"approved curve, certifier", 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Open only adds rights, so without this reset the certifier's right would carry over into
        // a following engineer case.
        rights = clsAccessRights();
        StdCurveForm& f = Open(c.id, c.certifier);
        EXPECT_EQ(dialog->ReadOnly(), c.readOnly);
        EXPECT_EQ(f.chkApproved->isEnabled(), c.approvalEnabled);
        // isHidden looks at the button's own flag. isVisible would also be false for a button
        // whose parent is not shown, and would not prove that the dialog hid it.
        for (QPushButton* b : {f.cmdOK, f.cmdClearAll, f.cmdDeleteCurve, f.cmdAddSegment, f.cmdDeleteSegment,
                               f.cmdAddEntity, f.cmdDeleteEntity, f.cmdApply, f.cmdUpSegment, f.cmdDownSegment})
            EXPECT_EQ(b->isHidden(), c.readOnly) << b->objectName().toStdString();
        EXPECT_EQ(f.gplEntity->Enabled(), !c.readOnly);
        EXPECT_EQ(f.cmdCancel->text(), c.readOnly ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
        // The reply to the modal editor is registered before the click, because the click returns
        // only after the editor has closed.
        if (c.readOnly) {
            // The criteria open for reading only, and closing them changes nothing.
            dialogs.OnModal(QStringLiteral("frmGridEditor"), [](QObject* o) {
                auto* g = qobject_cast<frmGridEditor*>(o);
                EXPECT_TRUE(g->ReadOnly());
                // Closes with OK on purpose: even an accepted editor must not mark a read-only
                // curve as changed.
                g->OK();
                return ModalAccepted;
            });
            Click(f.cmdCriteria);
            EXPECT_FALSE(f.cmdOK->isEnabled());
        }
        // Cancel hides the dialog but does not destroy it, so Canceled can still be asked.
        Click(f.cmdCancel);
        EXPECT_TRUE(dialog->Canceled());
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(StdCurveDialogTest, AUserBuildsANewCurveAndOKStoresIt)
{
    StdCurveForm& f = Open(0);
    TypeName(QStringLiteral("Receiver mask"));
    Click(f.cmdAddEntity);
    // The choice goes straight into the entity row just added, without a press of Apply.
    Choose(f.gplEntity, QStringLiteral("RF Selectivity"));
    EXPECT_EQ(f.grdEntities->TextMatrix(0, 0), QStringLiteral("RF Selectivity"));
    EXPECT_EQ(CLng(f.grdEntities->Cell(FlexGrid::CellForeColor, 0, 0)), kBlue);
    EXPECT_TRUE(f.cmdOK->isEnabled());

    Click(f.cmdAddSegment);
    // A first segment starts at 0 with the upper limit and the Y value left blank for the user.
    EXPECT_EQ(SegmentRow(1), (QStringList{"0", "<=", "Fd", "<=", "", "dB", ">=", "", "FAILURE"}));
    // The current cell is placed on the first blank one, the upper limit.
    EXPECT_EQ(f.grdSegments->Col(), StdCurveColumn::XHigh);
    EXPECT_EQ(CLng(f.grdSegments->Cell(FlexGrid::CellForeColor, 1, 0)), kBlue);
    ApplyFormula(1, StdCurveColumn::XHigh, QStringLiteral("Bn"));
    ApplyFormula(1, StdCurveColumn::Y, QStringLiteral("-3"));
    Click(f.cmdAddSegment);
    // A further segment continues the one before: its lower limit is that one's upper limit, Bn.
    // As the first ends with <= Bn, the second starts with Bn <, so the point Bn belongs to one
    // segment only.
    EXPECT_EQ(SegmentRow(2).mid(0, 3), (QStringList{"Bn", "<", "Fd"}));
    ApplyFormula(2, StdCurveColumn::XHigh, QStringLiteral("infinite"));  // rewritten for the check only
    ApplyFormula(2, StdCurveColumn::Y, QStringLiteral("60"));
    EXPECT_EQ(f.grdSegments->TextMatrix(2, StdCurveColumn::XHigh), QStringLiteral("infinite"));

    // A formula that does not compile is refused with the evaluator's reason; the cell keeps its text.
    ApplyFormula(2, StdCurveColumn::Y, QStringLiteral("60+"));
    // Taking the messages also empties the list, so each later count covers only what came up
    // since.
    const QStringList refused = TakeMessages();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_FALSE(refused.front().isEmpty());
    EXPECT_EQ(f.grdSegments->TextMatrix(2, StdCurveColumn::Y), QStringLiteral("60"));
    ApplyFormula(2, StdCurveColumn::Y, QStringLiteral("((((((((("));
    EXPECT_EQ(TakeMessages().size(), 1);

    // Severity comes from the pick list as shown; moving the second segment up and back again.
    ClickCell(f.grdSegments, 2, StdCurveColumn::Severity);
    Choose(f.gplPickList, QStringLiteral("WARNING"));
    Click(f.cmdApply);
    EXPECT_EQ(f.grdSegments->TextMatrix(2, StdCurveColumn::Severity), QStringLiteral("WARNING"));
    Click(f.cmdUpSegment);
    // The current row moves along with the segment, so the next Up or Down acts on the same
    // segment.
    EXPECT_EQ(f.grdSegments->Row(), 1);
    EXPECT_EQ(f.grdSegments->TextMatrix(1, StdCurveColumn::Severity), QStringLiteral("WARNING"));
    Click(f.cmdUpSegment);  // already first: nothing happens
    EXPECT_EQ(f.grdSegments->Row(), 1);
    Click(f.cmdDownSegment);
    EXPECT_EQ(f.grdSegments->TextMatrix(2, StdCurveColumn::Severity), QStringLiteral("WARNING"));

    // A third segment added and removed again.
    Click(f.cmdAddSegment);
    // The heading and three segments. The segment just added is current, so Delete takes that one,
    // which the stored list at the end confirms.
    ASSERT_EQ(f.grdSegments->Rows(), 4);
    Click(f.cmdDeleteSegment);
    EXPECT_EQ(f.grdSegments->Rows(), 3);

    // The criteria in the grid editor, in memory until OK.
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [](QObject* o) {
        auto* form = qobject_cast<frmRecordEditor*>(o);
        form->show();
        ctlRecordEditor* ed = form->Editor();
        const int row = ed->RowOfField(QStringLiteral("Qualifier"));
        // Selects the value cell of the Qualifier row. SetGridRow then brings up the control for
        // that row, which CurrentDataControl returns.
        ed->Grid()->Select(row, 2);
        ed->SetGridRow(row);
        // If either cast fails nothing is typed, and the Qualifier check at the end of the test
        // fails instead of the run crashing here.
        if (auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl()))
            if (auto* box = qobject_cast<QLineEdit*>(control->ValueBox()))
                QTest::keyClicks(box, QStringLiteral("L band"));
        form->OK();
        return ModalAccepted;
    });
    dialogs.OnModal(QStringLiteral("frmGridEditor"), [](QObject* o) {
        auto* g = qobject_cast<frmGridEditor*>(o);
        EXPECT_EQ(g->Title(), QStringLiteral("Edit [Standard Curve Criteria]"));
        EXPECT_FALSE(g->ReadOnly());
        // Opens the record editor, answered by the handler registered above.
        g->Editor()->NewRow();
        g->OK();
        return ModalAccepted;
    });
    Click(f.cmdCriteria);
    // Accepting both editors leaves the table untouched; the criteria are written together with
    // the curve on OK.
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from StdCurveCriteria where Qualifier = 'L band'")),
              QStringLiteral("0"));

    Click(f.cmdOK);
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_FALSE(dialog->Canceled());
    const qint32 id = IdOf(QStringLiteral("Receiver mask"));
    ASSERT_GT(id, 0);
    // After the save the dialog has taken over the key given to the new curve, so further work
    // applies to the stored record.
    EXPECT_EQ(dialog->CurveID(), id);
    const QString key = QString::number(id);
    EXPECT_EQ(Stored(QStringLiteral("select Entities from StdCurve where StdCurveID = ") + key),
              QStringLiteral("RF Selectivity"));
    // Stored returns the text <null> for an empty column, so this proves that the save set a
    // timestamp.
    EXPECT_NE(Stored(QStringLiteral("select Timestamp from StdCurve where StdCurveID = ") + key),
              QStringLiteral("<null>"));
    // The removed third segment is absent, and "infinite" is stored as typed, not in the form used
    // for the compile check.
    EXPECT_EQ(StoredSegments(id, QStringLiteral("XHigh")), (QStringList{"Bn", "infinite"}));
    EXPECT_EQ(StoredSegments(id, QStringLiteral("Severity")), (QStringList{"FAILURE", "WARNING"}));
    EXPECT_EQ(Stored(QStringLiteral("select Qualifier from StdCurveCriteria where StdCurveID = ") + key),
              QStringLiteral("L band"));
}

TEST_F(StdCurveDialogTest, ValidationCancelAndARefusedSaveStoreNothing)
{
    const qint32 id = IdOf(QStringLiteral("Fixed service 6 GHz emission mask"));
    StdCurveForm& f = Open(id);
    // The stored Y values before any action; each refused or cancelled step below is compared with
    // them.
    const QStringList before = StoredSegments(id, QStringLiteral("Y"));
    // A blank cell: the dialog says where and stays open.
    Click(f.cmdAddSegment);
    Click(f.cmdOK);
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The curve has three segments, so the new one is grid row 4. Columns count from 0, which
    // makes the blank upper limit column 4. Y is blank too, but only the first blank cell is
    // reported.
    EXPECT_EQ(messages.front(), QStringLiteral("All cells in segments may not be blank.  Cell at row 4 column  4 is blank."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(StoredSegments(id, QStringLiteral("Y")), before);

    // Semicolons are taken out of a typed name.
    TypeName(QStringLiteral("a;b;c"));
    // Two semicolons give one message, and both are removed.
    EXPECT_EQ(TakeMessages(), QStringList{"Semicolons (;) are not allowed in a Standard Curve name."});
    EXPECT_EQ(f.gdbplCurveName->Text(), QStringLiteral("abc"));

    // Approval by someone who lost the right meanwhile is refused before anything is written.
    ApplyFormula(4, StdCurveColumn::XHigh, QStringLiteral("90000000"));
    ApplyFormula(4, StdCurveColumn::Y, QStringLiteral("-70"));
    TypeName(QStringLiteral("Fixed service 6 GHz emission mask"));
    // Ticked while the user still is a certifier, because the box is disabled for others.
    f.chkApproved->click();
    // Changes the object whose address the open dialog holds, so the right is gone by the time OK
    // is pressed.
    rights = clsAccessRights();
    Click(f.cmdOK);
    ASSERT_EQ(TakeMessages().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(StoredSegments(id, QStringLiteral("Y")), before);
    EXPECT_NE(Stored(QStringLiteral("select Approved from StdCurve where StdCurveID = ") + QString::number(id)),
              QStringLiteral("Approved"));

    Click(f.cmdCancel);
    EXPECT_TRUE(dialog->Canceled());
    EXPECT_EQ(StoredSegments(id, QStringLiteral("Y")), before);
}

TEST_F(StdCurveDialogTest, SwitchingCurvesWithPendingChangesAsksAndStoresTheCurveLeftUnderItsOwnName)
{
    const qint32 fixed = IdOf(QStringLiteral("Fixed service 6 GHz emission mask"));
    const qint32 mobile = IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask"));
    StdCurveForm& f = Open(fixed);
    // One changed cell is enough for the question about pending changes.
    ApplyFormula(1, StdCurveColumn::Y, QStringLiteral("1"));
    ASSERT_TRUE(f.cmdOK->isEnabled());
    // Registers a reply for one opening of the chooser and then presses its button, so it is
    // called afresh for each attempt. The loop starts after the fixed rows and picks the row by
    // the start of its name.
    const auto chooseMobile = [&] {
        dialogs.OnModal(QStringLiteral("frmGenericDBPickList"), [](QObject* o) {
            auto* p = static_cast<frmGenericDBPickList*>(o);
            for (int r = p->Grid()->FixedRows(); r < p->Grid()->Rows(); ++r)
                if (p->Grid()->TextMatrix(r, 0).startsWith(QStringLiteral("Land mobile")))
                    p->Grid()->SetRow(r);
            p->OK();
            return ModalAccepted;
        });
        QTest::mouseClick(f.gdbplCurveName->PickListButton(), Qt::LeftButton);
    };
    // A renamed curve whose chooser is cancelled stays as it is, with no question.
    TypeName(QStringLiteral("Fixed service mask, renamed"));
    dialogs.OnModal(QStringLiteral("frmGenericDBPickList"), [](QObject* o) {
        static_cast<frmGenericDBPickList*>(o)->CancelDialog();
        return ModalRejected;
    });
    QTest::mouseClick(f.gdbplCurveName->PickListButton(), Qt::LeftButton);
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(dialog->CurveID(), fixed);
    EXPECT_EQ(f.gdbplCurveName->Text(), QStringLiteral("Fixed service mask, renamed"));
    // Puts the stored name back, so that the question and the later save are checked with the
    // curve's own name.
    TypeName(QStringLiteral("Fixed service 6 GHz emission mask"));
    // Cancel keeps the curve being edited.
    dialogs.Answer(vbCancel);
    chooseMobile();
    ASSERT_EQ(dialogs.Last()->text,
              QStringLiteral("Changes are pending to curve Fixed service 6 GHz emission mask\r\n\r\nSave?"));
    EXPECT_EQ(dialog->CurveID(), fixed);
    EXPECT_EQ(f.gdbplCurveName->Text(), QStringLiteral("Fixed service 6 GHz emission mask"));
    // The unsaved edit survives the cancelled switch, not just the curve's identity.
    EXPECT_EQ(f.grdSegments->TextMatrix(1, StdCurveColumn::Y), QStringLiteral("1"));
    // Yes stores the curve left under its own key and name, then loads the chosen one.
    dialogs.Answer(vbYes);
    chooseMobile();
    EXPECT_EQ(dialog->CurveID(), mobile);
    // The heading and the four segments of the curve chosen.
    EXPECT_EQ(f.grdSegments->Rows(), 5);
    // value(0) gives an empty string for an empty list, so a lost curve fails the comparison and
    // does not crash.
    EXPECT_EQ(StoredSegments(fixed, QStringLiteral("Y")).value(0), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("select Name from StdCurve where StdCurveID = ") + QString::number(fixed)),
              QStringLiteral("Fixed service 6 GHz emission mask"));
    // A save that took the newly chosen name for the curve being left would make this count 2.
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from StdCurve where Name = 'Land mobile 12.5 kHz emission mask'")),
              QStringLiteral("1"));
    EXPECT_FALSE(f.cmdOK->isEnabled());
}

// The formula box follows who may change the curve chosen, both ways, from the first segment on.
TEST_F(StdCurveDialogTest, ChoosingAnotherCurveOpensOrShutsTheFormulaBoxForIt)
{
    // This curve is approved and the user is no certifier, so the dialog opens read-only.
    const qint32 approved = IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask"));
    StdCurveForm& f = Open(approved, false);
    ASSERT_TRUE(dialog->ReadOnly());
    EXPECT_FALSE(f.gtbFormula->Enabled());
    // Works like the chooser step in the previous test, with the start of the name as its
    // parameter.
    const auto choose = [&](const char* start) {
        dialogs.OnModal(QStringLiteral("frmGenericDBPickList"), [start](QObject* o) {
            auto* p = static_cast<frmGenericDBPickList*>(o);
            for (int r = p->Grid()->FixedRows(); r < p->Grid()->Rows(); ++r)
                if (p->Grid()->TextMatrix(r, 0).startsWith(QLatin1String(start)))
                    p->Grid()->SetRow(r);
            p->OK();
            return ModalAccepted;
        });
        QTest::mouseClick(f.gdbplCurveName->PickListButton(), Qt::LeftButton);
    };
    choose("Fixed service");
    ASSERT_EQ(dialog->CurveID(), IdOf(QStringLiteral("Fixed service 6 GHz emission mask")));
    ASSERT_FALSE(dialog->ReadOnly());
    // The lower limit is a formula column, so the box may be open here and its state depends only
    // on who may change the curve.
    ASSERT_EQ(f.grdSegments->Col(), StdCurveColumn::XLow);
    EXPECT_TRUE(f.gtbFormula->Enabled());
    EXPECT_EQ(f.gtbFormula->Text(), f.grdSegments->TextMatrix(1, StdCurveColumn::XLow));
    // Goes back to the approved curve: the box must also shut again, not merely open.
    choose("Land mobile");
    ASSERT_EQ(dialog->CurveID(), approved);
    EXPECT_FALSE(f.gtbFormula->Enabled());
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(StdCurveDialogTest, DeleteEntireCurveRemovesItWithItsRowsAndLeavesANewCurve)
{
    // The key is looked up before the deletion, because afterwards the name finds no record.
    const qint32 id = IdOf(QStringLiteral("Fixed service 6 GHz emission mask"));
    StdCurveForm& f = Open(id);
    Click(f.cmdDeleteCurve);
    EXPECT_TRUE(TakeMessages().isEmpty());
    // Segments and criteria have their own tables, so all three are counted by the curve's key to
    // prove that no rows are left behind.
    for (const char* table : {"StdCurve", "StdCurveSegment", "StdCurveCriteria"})
        EXPECT_EQ(Stored(QStringLiteral("select count(*) from ") + QString::fromLatin1(table) +
                         QStringLiteral(" where StdCurveID = ") + QString::number(id)),
                  QStringLiteral("0"))
            << table;
    EXPECT_EQ(dialog->CurveID(), 0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("[Standard Curve]- New"));
    EXPECT_EQ(f.grdSegments->Rows(), 1);
    Click(f.cmdCancel);
    EXPECT_TRUE(dialog->Canceled());
}

TEST_F(StdCurveDialogTest, ThePreviewBuildsTheCurveFromTypedValues)
{
    StdCurveForm& f = Open(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")));
    // The upper limit of the first segment and the lower limit of the second are the same edge, so
    // both get the formula.
    ApplyFormula(1, StdCurveColumn::XHigh, QStringLiteral("HBW"));
    ApplyFormula(2, StdCurveColumn::XLow, QStringLiteral("HBW"));
    f.optShowCurve->click();
    EXPECT_TRUE(f.fraExpressionHelper->isHidden());
    EXPECT_FALSE(f.fraShowCurve->isHidden());
    // The heading and one variable. The formulas use HBW twice, yet the user is asked once, and
    // for BW.
    ASSERT_EQ(f.grdVariables->Rows(), 2);
    EXPECT_EQ(f.grdVariables->TextMatrix(1, 0), QStringLiteral("BW"));
    // Without a value for BW no curve can be built.
    EXPECT_EQ(f.ctlCurveDisplay->Curve(), nullptr);
    f.grdVariables->SetTextMatrix(1, 1, QStringLiteral("11250"));
    // Setting the text from code is not a user edit, so the signal that follows an edit is sent by
    // hand to make the preview rebuild.
    emit f.grdVariables->AfterEdit(1, 1);
    ASSERT_NE(f.ctlCurveDisplay->Curve(), nullptr);
    const clsSpectralCurve* curve = f.ctlCurveDisplay->Curve();
    // Four segments give two offsets each, 8 in all.
    EXPECT_EQ(curve->OffsetsCount(), 8);
    // HBW is half of BW: 11250 / 2 = 5625, the limit this curve had as a plain number.
    EXPECT_NEAR(CDbl(curve->Offsets(2)), 5625, 1e-6);
    auto* display = qobject_cast<ctlCurveDisplay*>(f.ctlCurveDisplay->Widget());
    ASSERT_NE(display, nullptr);
    // The curve is drawn: axes, labels and the curve's lines.
    EXPECT_GT(display->picCurves->ItemCount(), 10);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Values typed into the preview belong to the curve they were typed for: loading the dialog
// afresh leaves the variables grid with its heading only.
TEST_F(StdCurveDialogTest, ResettingTheDialogEmptiesThePreviewsVariables)
{
    // Clear All comes first because it leaves the stored curve alone. Delete Entire Curve removes
    // it, after which the name could not be found for another pass.
    for (const bool deleteCurve : {false, true}) {
        SCOPED_TRACE(deleteCurve ? "Delete Entire Curve" : "Clear All");
        StdCurveForm& f = Open(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")));
        ApplyFormula(1, StdCurveColumn::XHigh, QStringLiteral("HBW"));
        f.optShowCurve->click();
        ASSERT_EQ(f.grdVariables->Rows(), 2);
        f.grdVariables->SetTextMatrix(1, 1, QStringLiteral("11250"));
        emit f.grdVariables->AfterEdit(1, 1);
        Click(deleteCurve ? f.cmdDeleteCurve : f.cmdClearAll);
        // Only the heading row is left, and its two captions must still be there.
        EXPECT_EQ(f.grdVariables->Rows(), 1);
        EXPECT_EQ(f.grdVariables->TextMatrix(0, 0), QStringLiteral("Variable"));
        EXPECT_EQ(f.grdVariables->TextMatrix(0, 1), QStringLiteral("Value"));
        // Drops whatever messages came up, so that they do not reach the next pass.
        TakeMessages();
    }
}

TEST_F(StdCurveDialogTest, SymbolsAndConstantsGoIntoTheFormulaAndVariablesAreStoredByCode)
{
    StdCurveForm& f = Open(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")));
    ClickCell(f.grdSegments, 1, StdCurveColumn::XHigh);
    EXPECT_EQ(f.gtbFormula->Text(), QStringLiteral("5625"));
    TypeFormula(QStringLiteral("2*"));
    // The list shows the full description, while only the code in brackets, Bn, goes into the
    // formula.
    Choose(f.gplPickList, QStringLiteral("Necessary Bandwidth (Bn)"));
    Click(f.cmdAddPickListToFormula);
    // Appears in the formula as -.5, without a leading zero, so 2* followed by Bn and the constant
    // gives 2*Bn-.5.
    f.sutConstant->SetValue(-0.5);
    Click(f.cmdAddConstantToFormula);
    EXPECT_EQ(f.gtbFormula->Text(), QStringLiteral("2*Bn-.5"));
    Click(f.cmdApply);
    EXPECT_EQ(f.grdSegments->TextMatrix(1, StdCurveColumn::XHigh), QStringLiteral("2*Bn-.5"));
    // In a variable column the entry goes into the cell at once, as its code.
    ClickCell(f.grdSegments, 1, StdCurveColumn::XVariable);
    EXPECT_FALSE(f.gtbFormula->Enabled());
    Choose(f.gplPickList, QStringLiteral("Angle of arrival (Ar)"));
    Click(f.cmdAddPickListToFormula);
    // Ar is in the cell without a press of Apply, which a formula column needs.
    EXPECT_EQ(f.grdSegments->TextMatrix(1, StdCurveColumn::XVariable), QStringLiteral("Ar"));
    EXPECT_EQ(CLng(f.grdSegments->Cell(FlexGrid::CellForeColor, 1, StdCurveColumn::XVariable)), kBlue);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(StdCurveDialogTest, TheHelperFollowsTheCellPressedNotTheOneBefore)
{
    StdCurveForm& f = Open(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")));
    // Starts in the Y column, whose constants are of the kind Gain/Loss, so that a helper still
    // looking at the old cell would show that kind after the next press.
    ClickCell(f.grdSegments, 1, StdCurveColumn::Y);
    EXPECT_EQ(f.gdbplConstantKind->Text(), QStringLiteral("Gain/Loss"));
    // A press alone, as the mouse gives it: the grid's current cell moves only after the press.
    const QRect cell = f.grdSegments->visualRect(
        f.grdSegments->model()->index(1 - f.grdSegments->FixedRows(), StdCurveColumn::XHigh));
    // ClickCell is not used here, as its Select would move the current cell before the press and
    // hide the order being tested.
    QTest::mouseClick(f.grdSegments->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(f.grdSegments->Col(), StdCurveColumn::XHigh);
    EXPECT_EQ(f.gdbplConstantKind->Text(), QStringLiteral("Frequency"));
    EXPECT_EQ(f.gtbFormula->Text(), f.grdSegments->TextMatrix(1, StdCurveColumn::XHigh));
}

TEST_F(StdCurveDialogTest, CtrlCAndCtrlInsertOpenTheCopyOptionsOfAGrid)
{
    StdCurveForm& f = Open(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")));
    QList<QWidget*> opened;
    // The handler only records which grid asked. It captures a local list by reference, so it is
    // taken out again before the test ends.
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* grid) { opened << grid; });
    QTest::keyClick(f.grdSegments, Qt::Key_C, Qt::ControlModifier);
    // With Shift held as well, the shortcut must not react: three key presses, two entries in the
    // list.
    QTest::keyClick(f.grdSegments, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f.grdEntities, Qt::Key_Insert, Qt::ControlModifier);
    modKavloUtilities::SetGridCopyOptionsHandler(nullptr);
    EXPECT_EQ(opened, (QList<QWidget*>{f.grdSegments, f.grdEntities}));
}

}  // namespace

// The constant row and the preview read whole in the dialog's font and in a larger one: the kind
// list's label stands clear of its box and of the number box, and "Show curve" gives the curve
// display the room its plot and its controls need.
TEST_F(StdCurveDialogTest, TheConstantRowAndThePreviewReadWholeInEachFont)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    for (const int points : {0, 12}) {
        SCOPED_TRACE(points);
        // The dialog as it opens in that font.
        dialog = std::make_unique<frmStdCurve>();
        if (points)
            Utilities::SetFontRecursive(dialog.get(), QFont(QStringLiteral("Lucida Sans Unicode"), points), true);
        dialog->SetConnection(data);
        dialog->SetDD_Dsp(dd.get());
        dialog->SetAccessRights(&rights);
        dialog->SetCurveID(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")));
        dialog->Setup();
        dialog->show();
        StdCurveForm& f = dialog->Form();
        // Lets pending layout work finish, so that the positions read below are final.
        QApplication::processEvents();
        qv7dcGenericDBPickList* kind = f.gdbplConstantKind;
        const QLabel* label = kind->CaptionLabel();
        // The & marks the shortcut letter and is not drawn, so it must not count in the width.
        const QString caption = label->text().trimmed().remove(u'&');
        // Measures the drawn text and not the label widget, whose own width may differ from that
        // of its caption.
        const int captionRight = label->x() + label->fontMetrics().horizontalAdvance(caption);
        EXPECT_LE(captionRight, kind->TextBox()->x()) << "the label runs under the box";
        // right() is the last pixel inside a widget: at x 10 with width 50 it is 59, so a
        // neighbour that just touches starts at 60. The + 1 also accepts one starting at 58.
        EXPECT_LE(kind->geometry().right(), f.sutConstant->geometry().left() + 1);
        EXPECT_LE(f.sutConstant->geometry().right(), f.cmdAddConstantToFormula->geometry().left() + 1);
        EXPECT_LE(f.cmdAddConstantToFormula->geometry().right(), f.fraExpressionHelper->width());

        f.optShowCurve->click();
        // The preview has just been switched in, so its layout must run before its size is read.
        QApplication::processEvents();
        QWidget* display = f.ctlCurveDisplay->Widget();
        EXPECT_GE(display->height(), display->minimumSizeHint().height());
        // The scale row reads whole: Log scale stands right of Autoscale, not over it.
        EXPECT_GE(display->width(), display->minimumSizeHint().width());
        // The button is searched for by its caption among the display's descendants.
        const QPushButton* autoscale = nullptr;
        for (const QPushButton* b : display->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Autoscale"))
                autoscale = b;
        const QCheckBox* log = display->findChild<QCheckBox*>();
        ASSERT_NE(autoscale, nullptr);
        ASSERT_NE(log, nullptr);
        // geometry() is relative to the parent, so comparing the two is meaningful only when they
        // share one.
        ASSERT_EQ(log->parentWidget(), autoscale->parentWidget());
        EXPECT_LT(autoscale->geometry().right(), log->geometry().left());
    }
}

TEST_F(StdCurveDialogTest, TheHelperChoicesStandWholeSideBySideInEachFont)
{
    // "Expression helper" and "Show curve" each as wide as its caption needs, the second after
    // the first, both within their strip: at 12 points the second used to cover the first's end.
    for (const int points : {0, 12}) {
        SCOPED_TRACE(points);
        StdCurveForm& f = Open(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")), true, points);
        for (QRadioButton* option : {f.optExpressionHelper, f.optShowCurve}) {
            SCOPED_TRACE(option->text().toStdString());
            // sizeHint follows the font, so the same check holds at both sizes without fixed
            // numbers.
            EXPECT_GE(option->width(), option->sizeHint().width());
            EXPECT_GE(option->height(), option->sizeHint().height());
            // In a strip 100 pixels wide the last pixel is 99, hence the - 1.
            EXPECT_LE(option->geometry().right(), f.fraHelperChoice->width() - 1);
            EXPECT_LE(option->geometry().bottom(), f.fraHelperChoice->height() - 1);
        }
        // Strictly less: the two options may touch but not share a pixel.
        EXPECT_LT(f.optExpressionHelper->geometry().right(), f.optShowCurve->geometry().left());
        EXPECT_LE(f.fraHelperChoice->geometry().bottom(), f.fraExpressionHelper->geometry().top());
    }
}

TEST_F(StdCurveDialogTest, ThePickListsShowTheirChooseButtonsAndLeaveTheirCaptionsWhole)
{
    // The curve name's and the constant kind's "..." stand within their lists, and the symbols
    // list beside its caption leaves "Symbols:" whole, at the default font and at 12 points.
    for (const int points : {0, 12}) {
        SCOPED_TRACE(points);
        StdCurveForm& f = Open(IdOf(QStringLiteral("Land mobile 12.5 kHz emission mask")), true, points);
        // The lower limit is a formula column, for which the pick list offers symbols and carries
        // the caption checked below.
        ClickCell(f.grdSegments, 1, StdCurveColumn::XLow);
        QApplication::processEvents();
        for (qv7dcGenericDBPickList* list : {f.gdbplCurveName, f.gdbplConstantKind}) {
            SCOPED_TRACE(list->objectName().toStdString());
            const QRect button = list->PickListButton()->geometry();
            // The whole button must lie inside the list; one cut off at the edge fails as well.
            EXPECT_TRUE(list->rect().contains(button)) << button.x() << "+" << button.width() << " in " << list->width();
            EXPECT_GT(button.left(), list->TextBox()->geometry().right());
        }
        const QLabel* caption = f.gplPickList->CaptionLabel();
        ASSERT_EQ(caption->text().trimmed(), QStringLiteral("Symbols:"));
        // Compares the end of the drawn caption with the start of the box, as a label may be wider
        // than its text.
        EXPECT_LE(caption->x() + caption->fontMetrics().horizontalAdvance(caption->text().trimmed()),
                  f.gplPickList->ValueBox()->x())
            << "the list covers its caption";
        EXPECT_LE(f.gplPickList->ValueBox()->geometry().right(), f.gplPickList->width() - 1);
    }
}
