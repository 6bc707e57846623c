// The approval window driven as a review engineer and a certifier drive it on the demo data:
// modes accepted and narrowed (refused values say why and change nothing), recommendations
// written, classified, ordered, deleted and taken from the policy library, Apply, Esc and Close.
#include "../ApprovalFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSplitter>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "approval/ui/ApprovalWindows.h"
#include "approval/ui/frmCertify.h"
#include "approval/ui/frmPolicies.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/ModelWindowSeam.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"

namespace col = ApprovalColumns;

class CertifyWindowTest : public ApprovalTest
{
protected:
    std::unique_ptr<frmCertify> Open(const QString& key)
    {
        auto w = std::make_unique<frmCertify>();
        w->SetConnection(data);
        w->SetDD_Dsp(dd.get());
        w->SetUnitsConverter(&converter);
        w->SetAccessRights(&rights);
        w->SetLogicalRecordSqlKey(key);
        EXPECT_TRUE(w->Setup());
        EXPECT_TRUE(w->Ready());
        return w;
    }
    int RowOf(frmCertify& w, qint64 reqModeId)
    {
        for (int r = 1; r < w.ModesGrid()->Rows(); ++r)
            if (w.ModeAt(r).reqModeId == reqModeId)
                return r;
        return -1;
    }
    // Types a value into a cell of the modes grid as the user does; true when the edit closed.
    bool Type(frmCertify& w, int row, int key, const QString& text)
    {
        FlexGrid* g = w.ModesGrid();
        g->Select(row, w.ModesCol(key));
        g->EditCell();
        if (!g->IsEditing())
            return false;
        g->SetEditText(text);
        g->FinishEditing(true);
        return !g->IsEditing();
    }
    void Tick(frmCertify& w, int row, bool on)
    {
        FlexGrid* g = w.ModesGrid();
        const QModelIndex index = g->model()->index(row - g->FixedRows(), w.ModesCol(col::Accepted));
        g->model()->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    void WriteRecommendation(const QString& text)
    {
        dialogs.OnModal("frmGenericMemoBox", [text](QObject* o) {
            auto* box = static_cast<frmGenericMemoBox*>(o);
            box->EditBox()->setPlainText(text);
            box->OkButton()->click();
            return ModalAccepted;
        });
    }
};

TEST_F(CertifyWindowTest, ReviewEngineerAcceptsNarrowsAndApplies)
{
    AsReviewEngineer();
    const QString key = PolarStation();
    ExecuteUpdate("update RequestedModes set HighFreq = 3960000000 where ReqModeID = 15");
    data->Execute("delete from Policy");
    data->Execute("insert into Policy (PolicyID, Policy, LowFreq, HighFreq) values (1, 'C-band earth stations are "
                  "coordinated before use.', 3900000000, 4000000000)");
    data->Execute("insert into Policy (PolicyID, Policy, LowFreq, HighFreq) values (2, 'Far away', 100, 200)");
    // The recommendations are written from none.
    data->Execute("delete from ApprovalComment where " + key);
    auto w = Open(key);
    EXPECT_FALSE(w->IsReadOnly());
    EXPECT_TRUE(w->windowTitle().startsWith("Approval Operating Characteristics and Recommendations - "));
    EXPECT_FALSE(w->windowTitle().contains("READONLY"));
    EXPECT_FALSE(w->ApplyButton()->isEnabled());
    EXPECT_TRUE(w->ApproveBox()->isHidden());
    EXPECT_EQ(w->CloseButton()->text(), "&Close");
    FlexGrid* g = w->ModesGrid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(0, w->ModesCol(col::LowFreq)), "Low Freq. (MHz)");
    EXPECT_TRUE(g->ColHidden(w->ModesCol(col::Location)));
    const int row = RowOf(*w, 15);
    ASSERT_GE(row, 1);
    EXPECT_EQ(g->TextMatrix(row, w->ModesCol(col::HighFreq)), "3960.000");

    // An unaccepted mode cannot be narrowed; ticking Accepted? takes the requested values.
    EXPECT_FALSE(Type(*w, row, col::HighFreq, "3955") && w->ModeAt(row).accepted);
    g->FinishEditing(false);
    Tick(*w, row, true);
    EXPECT_TRUE(w->ModeAt(row).accepted);
    EXPECT_EQ(CDbl(w->ModeAt(row).accHigh), 3960000000.0);
    EXPECT_TRUE(w->ApplyButton()->isEnabled());

    // Refused values say why, keep the editor open and change nothing.
    struct Refusal {
        int key;
        const char* text;
        const char* message;
    } refusals[] = {
        {col::LowFreq, "3940", "Low Freq may not be lower than 3950.000 MHz.\r\n\r\nPress Esc key to exit from editing."},
        {col::HighFreq, "3970", "High Freq may not be greater than 3960.000 MHz.\r\n\r\nPress Esc key to exit from editing."},
        {col::LowFreq, "39x0", "Incorrectly formatted number.\r\n\r\nPress Esc key to exit from editing."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text);
        EXPECT_FALSE(Type(*w, row, r.key, r.text));
        g->FinishEditing(false);
        EXPECT_EQ(TakeMessages(), QStringList({r.message}));
        EXPECT_EQ(CDbl(w->ModeAt(row).accLow), 3950000000.0);
        EXPECT_EQ(CDbl(w->ModeAt(row).accHigh), 3960000000.0);
    }
    // A narrower range is taken and drawn in the modified colour.
    EXPECT_TRUE(Type(*w, row, col::HighFreq, "3955"));
    EXPECT_EQ(CDbl(w->ModeAt(row).accHigh), 3955000000.0);
    EXPECT_EQ(g->Cell(FlexGrid::CellForeColor, row, w->ModesCol(col::HighFreq)).toInt(),
              modKavloUtilities::ModifiedValidColor());
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Recommendations: two written, the first classified Secret, moved down, one taken from the policies.
    WriteRecommendation("Coordinate the earth station with the fixed links.");
    w->NewCommentButton()->click();
    WriteRecommendation("Limit the elevation to 5 degrees or more.");
    w->NewCommentButton()->click();
    FlexGrid* c = w->CommentsGrid();
    ASSERT_EQ(c->Rows(), 2);
    EXPECT_EQ(c->Row(), 1);
    EXPECT_FALSE(w->DownButton()->isEnabled());
    c->SetRow(0);
    EXPECT_FALSE(w->UpButton()->isEnabled());
    w->CommentClass()->setValue("S");
    emit w->CommentClass()->UserChangedValue(w->CommentClass(), "U", "S");
    EXPECT_EQ(w->RecommendationLetter(0), "S");
    w->DownButton()->click();
    EXPECT_EQ(c->Row(), 1);
    EXPECT_EQ(c->TextMatrix(1, 0), "Coordinate the earth station with the fixed links.");
    EXPECT_EQ(w->RecommendationLetter(1), "S");
    EXPECT_EQ(w->RecommendationLetter(0), "U");
    dialogs.OnModal("frmPolicies", [](QObject* o) {
        auto* p = static_cast<frmPolicies*>(o);
        // Only the policy of the certification's band is listed, and it is chosen at once.
        EXPECT_EQ(p->Grid()->Rows(), 2);
        p->OkButton()->click();
        return ModalAccepted;
    });
    w->PolicyButton()->click();
    ASSERT_EQ(c->Rows(), 3);
    EXPECT_EQ(c->TextMatrix(2, 0), "C-band earth stations are coordinated before use.");
    // The last one written is deleted again.
    c->SetRow(0);
    w->DeleteCommentButton()->click();
    EXPECT_EQ(c->Rows(), 2);
    // The recommendations library lists the rows whose band meets the modes' bands.
    bool libraryReadOnly = false;
    dialogs.OnModal("frmGridEditor", [&libraryReadOnly](QObject* o) {
        auto* library = static_cast<frmGridEditor*>(o);
        libraryReadOnly = library->ReadOnly();
        FlexGrid* rows = library->Editor()->Grid();
        EXPECT_EQ(rows->Rows() - rows->FixedRows(), 1);
        library->Editor()->SetGridRow(rows->FixedRows());
        library->OK();
        return ModalAccepted;
    });
    w->RecommendationButton()->click();
    // A library the user may not change is still a library to pick from.
    EXPECT_TRUE(libraryReadOnly);
    ASSERT_EQ(c->Rows(), 3);
    EXPECT_EQ(w->RecommendationLetter(2), "U");

    w->ApplyButton()->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_FALSE(w->ApplyButton()->isEnabled());
    EXPECT_FALSE(w->Canceled());
    EXPECT_EQ(Stored("select Accepted & '|' & AcceptedHighFreq from RequestedModes where ReqModeID = 15"),
              "1|3955000000");
    EXPECT_EQ(Recommendations(key), QStringList({"1|Coordinate the earth station with the fixed links.|3",
                                                 "2|C-band earth stations are coordinated before use.|<none>",
                                                 "3|Operation is subject to successful coordination with the "
                                                 "fixed-satellite earth stations in the area.|<none>"}));
    EXPECT_EQ(LogOf(key).last(), "MODIFIED BY|DARE|");

    // Close asks first while changes are pending, and No leaves them unstored.
    Tick(*w, row, false);
    dialogs.Answer(vbNo);
    w->CloseButton()->click();
    EXPECT_EQ(TakeMessages(), QStringList({"Changes not saved.  Save now?"}));
    EXPECT_EQ(Stored("select Accepted from RequestedModes where ReqModeID = 15"), "True");
}

// Esc is the way out, as Close is: it never stores unasked. With changes pending it asks, No
// leaves the window with nothing stored and Yes applies; with nothing pending it closes at once.
TEST_F(CertifyWindowTest, EscLeavesAsCloseDoesAndStoresOnlyOnYes)
{
    AsCertifier();
    const QString key = CoastalRadio();
    const QString accepted = "select Accepted & '|' & AcceptedPower from RequestedModes where ReqModeID = ";
    struct Case {
        const char* name;
        bool change;
        int answer;
        bool stored;
    } cases[] = {{"nothing pending", false, 0, false}, {"No", true, vbNo, false}, {"Yes", true, vbYes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Open(key);
        ASSERT_FALSE(w->IsReadOnly());
        const ApprovalModeRow& mode = w->ModeAt(1);
        const QString before = Stored(accepted + QString::number(mode.reqModeId));
        const QStringList log = LogOf(key);
        if (c.change) {
            Tick(*w, 1, !mode.accepted);
            dialogs.Answer(c.answer);
        }
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_EQ(TakeMessages(), c.change ? QStringList({"Changes not saved.  Save now?"}) : QStringList());
        EXPECT_EQ(w->result(), int(QDialog::Accepted)) << "the window is left";
        EXPECT_EQ(Stored(accepted + QString::number(mode.reqModeId)) != before, c.stored);
        EXPECT_EQ(LogOf(key) != log, c.stored);
    }
}

TEST_F(CertifyWindowTest, ClosingFromTheTitleBarAsksTheQuestionCloseAndEscAsk)
{
    AsReviewEngineer();
    const QString key = PolarStation();
    const QString before = Stored("select Accepted from RequestedModes where ReqModeID = 15");
    const int logRows = LogOf(key).size();
    struct Case {
        int answer;
        bool stays;
        bool stored;
    } cases[] = {{vbNo, false, false}, {vbYes, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        auto w = Open(key);
        const int row = RowOf(*w, 15);
        ASSERT_GE(row, 1);
        Tick(*w, row, before == "False");
        dialogs.Answer(c.answer);
        // The window manager's close box (or Alt+F4) on the modal window as the user has it.
        bool shownAfterClose = false;
        QTimer::singleShot(0, w.get(), [&w, &shownAfterClose] {
            w->close();
            shownAfterClose = w->isVisible();
            if (shownAfterClose)
                w->done(QDialog::Rejected);
        });
        dialogs.ClearShown();
        w->exec();
        EXPECT_EQ(shownAfterClose, c.stays);
        // Yes and No, as Close and Esc offer them.
        ASSERT_NE(dialogs.Last(), nullptr);
        EXPECT_EQ(dialogs.Last()->buttons & 0xF, vbYesNo);
        EXPECT_EQ(TakeMessages(), QStringList({"Changes not saved.  Save now?"}));
        EXPECT_EQ(Stored("select Accepted from RequestedModes where ReqModeID = 15") != before, c.stored);
        EXPECT_EQ(LogOf(key).size() > logRows, c.stored);
    }
}

TEST_F(CertifyWindowTest, EscInTheRecommendationClassBoxPutsBackItsClassThenLeaves)
{
    AsReviewEngineer();
    auto w = Open(PolarStation());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const int stored = w->CommentsGrid()->Rows();
    WriteRecommendation("Coordinate the earth station with the fixed links.");
    w->NewCommentButton()->click();
    ASSERT_EQ(w->CommentsGrid()->Rows(), stored + 1);
    const int added = stored;
    QComboBox* box = w->CommentClass()->Combo();
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    QTest::keyClicks(box, "s");
    EXPECT_EQ(w->RecommendationLetter(added), "S");
    // The first Esc takes the pick back, in the box and in the recommendation's row.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(w->CommentClass()->Text(), "U");
    EXPECT_EQ(w->RecommendationLetter(added), "U");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(TakeMessages().isEmpty());
    // The next is the window's: the new recommendation is pending, so it asks as Close does.
    dialogs.Answer(vbNo);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(TakeMessages(), QStringList({"Changes not saved.  Save now?"}));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CertifyWindowTest, CertifierApprovesTheCertification)
{
    AsCertifier();
    const QString key = HarborRadar();
    auto w = Open(key);
    EXPECT_FALSE(w->ApproveBox()->isHidden());
    EXPECT_FALSE(w->ApproveBox()->isChecked());
    w->AcceptAllButton()->click();
    EXPECT_EQ(w->AcceptAllButton()->text(), "Unaccept All");
    for (int r = 1; r < w->ModesGrid()->Rows(); ++r)
        EXPECT_TRUE(w->ModeAt(r).accepted);
    w->ApproveBox()->click();
    EXPECT_TRUE(w->ApplyButton()->isEnabled());
    w->ApplyButton()->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Stored("select Approved from Certification where " + key), "Approved");
    EXPECT_TRUE(LogOf(key).contains("APPROVED BY|DARE|"));
    EXPECT_EQ(Stored("select count(*) from RequestedModes where ReqModeID = 5 and Accepted = 1"), "1");
}

TEST_F(CertifyWindowTest, ReadOnlyForAReviewEngineerOnAnApprovedCertification)
{
    AsReviewEngineer();
    auto w = Open(CoastalRadio());
    EXPECT_TRUE(w->IsReadOnly());
    EXPECT_TRUE(w->windowTitle().contains(" - READONLY - "));
    EXPECT_EQ(w->CloseButton()->text(), "OK");
    for (QWidget* hidden : std::initializer_list<QWidget*>{w->ApplyButton(), w->AcceptAllButton(), w->NewCommentButton(),
                                                           w->PolicyButton(), w->RecommendationButton(),
                                                           w->AddLocationButton(), w->ApproveBox()})
        EXPECT_TRUE(hidden->isHidden());
    FlexGrid* g = w->ModesGrid();
    EXPECT_EQ(g->Editable(), FlexGrid::EditNone);
    EXPECT_EQ(g->TextMatrix(1, w->ModesCol(col::Accepted)), "Yes");
    // The recommendations load with their classification colours.
    FlexGrid* c = w->CommentsGrid();
    ASSERT_EQ(c->Rows(), 4);
    EXPECT_EQ(w->RecommendationLetter(1), "C");
    EXPECT_EQ(w->RecommendationLetter(2), "U");
    EXPECT_EQ(c->Cell(FlexGrid::CellBackColor, 1, 0).toInt(), modKavloUtilities::ClassLetterToColor("C"));
    // The locations list the stage locations first, and the Location column fills when shown.
    EXPECT_GT(w->LocationsGrid()->Rows(), 1);
    EXPECT_EQ(w->LocationsGrid()->TextMatrix(1, 6), "");
    w->HideLocationsBox()->click();
    EXPECT_FALSE(g->ColHidden(w->ModesCol(col::Location)));
    EXPECT_FALSE(g->TextMatrix(1, w->ModesCol(col::Location)).isEmpty());
    // Esc leaves a read-only window as its OK does, without a question.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(w->Canceled());
}

// Radiation Hazard opens the model as writable as the window is, so a writable window's model
// asks whether its changes were applied; a read-only window's model is read-only.
TEST_F(CertifyWindowTest, RadiationHazardOpensTheModelAsWritableAsTheWindow)
{
    ApprovalWindows::Install({});
    std::vector<bool> readOnly;
    ModelWindowSeam::Installed() = [&](const ModelWindowSeam::Request& request) {
        EXPECT_EQ(request.desiredModelName, "RadiationHazard");
        EXPECT_TRUE(request.certify);
        readOnly.push_back(request.readOnly);
        return ModelWindowSeam::Result{};
    };
    AsReviewEngineer();
    for (const QString& key : {PolarStation(), CoastalRadio()}) {
        auto w = Open(key);
        w->RadHazButton()->click();
    }
    ModelWindowSeam::Installed() = nullptr;
    EXPECT_EQ(readOnly, (std::vector<bool>{false, true}));
}

// The modes grid's rows take the height of their texts: a justification of three lines shows
// them all, and a row raised for the Location column comes down when the column is hidden again.
TEST_F(CertifyWindowTest, ModesRowsFitTheirTexts)
{
    AsReviewEngineer();
    const QString key = PolarStation();
    ExecuteUpdate("update RequestedModes set InBand = 0, JustificationForOutOfBand = 'First line' & Chr(13) & Chr(10) "
                  "& 'second line' & Chr(13) & Chr(10) & 'third line' where ReqModeID = 15");
    // The earth station at three accepted locations: its Location cell holds three lines.
    ExecuteUpdate("update StationLocation set Accepted = 1 where StationID = 401");
    for (const char* values : {"91, 401, 1, 1, 0", "92, 401, 2, 1, 0"})
        ExecuteUpdate(QString("insert into StationLocation (StationLocationID, StationID, LocationID, Accepted, "
                              "AddedByCertifier) values (%1)").arg(values));
    auto w = Open(key);
    FlexGrid* g = w->ModesGrid();
    const int row = RowOf(*w, 15);
    ASSERT_GE(row, 1);
    ASSERT_TRUE(g->TextMatrix(row, w->ModesCol(col::Justification)).contains("third line"));
    const int line = g->PixelsToTwipsY(g->fontMetrics().height());
    EXPECT_GE(g->RowHeight(row), 3 * line) << "three lines of justification";
    const int other = row == 1 ? 2 : 1;
    const int plain = g->RowHeight(other);
    EXPECT_LT(plain, 2 * line);
    // The Location column shown raises the plain row; hidden again, the row is as high as before.
    w->HideLocationsBox()->click();
    ASSERT_FALSE(g->ColHidden(w->ModesCol(col::Location)));
    ASSERT_GE(g->TextMatrix(other, w->ModesCol(col::Location)).count('\r'), 2);
    EXPECT_GE(g->RowHeight(other), 3 * line);
    w->HideLocationsBox()->click();
    ASSERT_TRUE(g->ColHidden(w->ModesCol(col::Location)));
    EXPECT_EQ(g->RowHeight(other), plain);
}

// A class pick that Esc took back was the only change: Apply is off again, the next Esc leaves
// without asking, and the approved certification is not stamped again.
TEST_F(CertifyWindowTest, AClassPickTakenBackLeavesNothingToApply)
{
    AsCertifier();
    const QString key = CoastalRadio();
    const QString stamp = Stored("select Timestamp from Certification where " + key);
    const QString approved = Stored("select Approved from Certification where " + key);
    const QStringList log = LogOf(key);
    const QStringList recommendations = Recommendations(key);
    ASSERT_FALSE(recommendations.isEmpty());
    auto w = Open(key);
    ASSERT_FALSE(w->IsReadOnly());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_FALSE(w->ApplyButton()->isEnabled());
    w->CommentsGrid()->SetRow(0);
    QComboBox* box = w->CommentClass()->Combo();
    const QString letter = w->CommentClass()->Text();
    box->setFocus();
    QTest::keyClicks(box, letter == "C" ? "s" : "c");
    box->hidePopup();
    w->CommentClass()->SimulateLostFocus();
    ASSERT_NE(w->RecommendationLetter(0), letter);
    EXPECT_TRUE(w->ApplyButton()->isEnabled());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(w->CommentClass()->Text(), letter);
    EXPECT_EQ(w->RecommendationLetter(0), letter);
    EXPECT_FALSE(w->ApplyButton()->isEnabled());
    EXPECT_TRUE(w->isVisible());
    dialogs.Answer(vbYes);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Stored("select Timestamp from Certification where " + key), stamp);
    EXPECT_EQ(Stored("select Approved from Certification where " + key), approved);
    EXPECT_EQ(LogOf(key), log);
    EXPECT_EQ(Recommendations(key), recommendations);
}

// Another program deletes the library recommendation the user has picked before OK: the list says
// so and stays open, showing what is stored, and nothing is added to the recommendations.
TEST_F(CertifyWindowTest, ARecommendationAnotherProgramDeletedIsNotTakenFromTheLibrary)
{
    AsCertifier();
    const QString key = PolarStation();
    auto w = Open(key);
    FlexGrid* c = w->CommentsGrid();
    const int before = c->Rows();
    bool stayedOpen = false;
    int listedAfter = -1;
    QString pickedKey;
    dialogs.OnModal("frmGridEditor", [&](QObject* o) {
        auto* library = static_cast<frmGridEditor*>(o);
        FlexGrid* rows = library->Editor()->Grid();
        EXPECT_GE(rows->Rows() - rows->FixedRows(), 1);
        library->Editor()->SetGridRow(rows->FixedRows());
        pickedKey = library->Editor()->SelectedSqlKey();
        OtherProgramStores({"delete from Recommendation where " + pickedKey});
        library->OK();
        stayedOpen = library->result() != QDialog::Accepted;
        listedAfter = rows->Rows() - rows->FixedRows();
        library->Cancel();
        return ModalRejected;
    });
    w->RecommendationButton()->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(listedAfter, 0);
    EXPECT_EQ(TakeMessages(), QStringList({"This Recommendation was deleted by another user or program since this list "
                                           "was read, so it was not taken.\r\n\r\nThe list now shows what is stored: "
                                           "choose again."}));
    EXPECT_EQ(c->Rows(), before);
    EXPECT_FALSE(w->ApplyButton()->isEnabled());
}

// Close and Esc with changes pending, Yes, and an Apply refused because another program stored
// the certification meanwhile: the window stays open with the changes, as Apply's own refusal
// leaves it; No then leaves it with nothing stored.
TEST_F(CertifyWindowTest, ARefusedApplyOnTheWayOutKeepsTheWindowOpenWithTheChanges)
{
    AsReviewEngineer();
    const QString key = PolarStation();
    const QString accepted = "select Accepted from RequestedModes where ReqModeID = 15";
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Close");
        const QString before = Stored(accepted);
        auto w = Open(key);
        const int row = RowOf(*w, 15);
        ASSERT_GE(row, 1);
        Tick(*w, row, before == "False");
        OtherProgramStores({"update Certification set Timestamp = '" + QString(esc ? "2027-07-08" : "2027-07-07") +
                            " 07:07:07' where " + key});
        auto leave = [&] {
            if (esc)
                QTest::keyClick(w.get(), Qt::Key_Escape);
            else
                w->CloseButton()->click();
        };
        dialogs.Answer(vbYes);
        leave();
        const QStringList messages = TakeMessages();
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0], "Changes not saved.  Save now?");
        EXPECT_TRUE(messages[1].startsWith("This Certification was changed by another user or program since you "
                                           "opened it, so your changes were not stored."));
        EXPECT_NE(w->result(), int(QDialog::Accepted)) << "the window stays open";
        EXPECT_TRUE(w->ApplyButton()->isEnabled());
        EXPECT_EQ(w->ModeAt(row).accepted, before == "False") << "the change is still shown";
        EXPECT_EQ(Stored(accepted), before);
        dialogs.Answer(vbNo);
        leave();
        EXPECT_EQ(TakeMessages(), QStringList({"Changes not saved.  Save now?"}));
        EXPECT_EQ(w->result(), int(QDialog::Accepted));
        EXPECT_EQ(Stored(accepted), before);
    }
}
