// Link Information on the demo data, opened from the record tree as a user opens it: what it
// shows, moving, justifying and splitting modes, Apply, refusals, the display-only window and the
// re-check against the table of allocation.
#include "../../shell/ui/ShellUiFixture.h"
#include "OtherWriter.h"
#include "certification/ui/LinkEditorWindows.h"
#include "certification/ui/frmLinkInfo.h"
#include "certification/ui/frmSplitBand.h"
#include "EditMenu.h"
#include "PressEscape.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "platform/grid/ColorValue.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/frmTreeView.h"
#include "ProgrammingErrors.h"
#include "ScreenColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

#include <functional>

namespace {

// Fixture for tests that open Link Information by a click in the record tree. A test grants rights
// or alters the demo tables, calls openTree, registers a handler with dialogs.OnModal and then
// calls clickLink. The window opens inside that click, so the handler must be registered first.
// Within it the test drives the window through its widgets, and once clickLink has returned it
// reads the database to see what was stored.
class LinkInfoTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The converter is looked up through the lambda when a dialog asks for it, so the
        // installation can come before start(). Until a main window exists the lambda answers
        // null.
        LinkEditorWindows::Install([this] { return window ? window->UnitsConverter() : nullptr; });
        loginAs("DARE");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // without a started main window. The texts shown so far are printed to tell why the start
        // failed.
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    }
    void TearDown() override
    {
        // The tree view works with the connection, dictionary and access rights of the main
        // window, so it is destroyed before the base class tears down. The dialogs are reset here
        // as well, because the lambda given to Install captures this fixture and must not be
        // called after it is gone.
        view.reset();
        SetLinkEditorDialogs(nullptr);
        MainWindowTest::TearDown();
    }
    // Builds a free-standing tree view on the main window's connection, dictionary, access rights
    // and action manager. certKey is a condition in text form such as "CertificationID = 3", and
    // it picks the one certification the tree shows. Tests that edit add the certifier right
    // before this call. A second call replaces the earlier tree.
    void openTree(const QString& certKey)
    {
        view = std::make_unique<frmTreeView>();
        view->SetConnection(window->Connection());
        view->SetDD_Dsp(window->DD_Dsp());
        view->SetAccessRights(window->AccessRights());
        view->SetActionMgr(window->ActionMgr());
        view->LoadForm();
        view->SetRootEntity("Certification");
        view->SetLogicalRecordSqlKey(certKey);
        view->resize(1000, 700);
        view->show();
        view->ActivateForm();
        QApplication::processEvents();
    }
    // Clicks the Link node of the link; the window opens as the tree opens it.
    void clickLink(qint64 linkId)
    {
        // The subtree is opened before the search, because a row under a collapsed parent has no
        // place on the screen that could be clicked.
        view->ExpandSubtree(view->FindNodeByEntity("Links"));
        const int node = view->FindNode("Link", "LinkID = " + QString::number(linkId));
        // A failed assertion here leaves this helper alone and the calling test goes on. That is
        // why the tests keep a flag such as shown, or count the openings, and check it after the
        // click.
        ASSERT_GE(node, 0);
        FlexGrid* tree = view->Tree();
        // FindNode answers a grid row that counts the fixed rows, while the model starts at the
        // first row below them. With one fixed row, node 5 is model row 4.
        const QModelIndex label = tree->model()->index(node - tree->FixedRows(), frmTreeView::colLabel);
        // visualRect is in viewport coordinates, so the row has to be scrolled into view first.
        // Otherwise the click would land outside the visible part of the tree.
        tree->scrollTo(label);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(label).center());
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QString stored(const QString& sql)
    {
        RecordsetPtr rs = window->Connection()->Execute(sql);
        return rs->IsEOF() ? QStringLiteral("<none>") : CStr(rs->Fields(0).Value());
    }
    // Returns one string for each row with its fields joined by "|", in the order the query gives.
    // An empty last field leaves a bar at the end, as in "150775000|0|True|P|". The comparisons
    // are by position, so a query that can return several rows needs an order by.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        for (RecordsetPtr rs = window->Connection()->Execute(sql); !rs->IsEOF(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->Fields().Count(); ++i)
                fields << CStr(rs->Fields(i).Value());
            out << fields.join("|");
        }
        return out;
    }
    // Tests read this before and after an action: an unchanged value shows that nothing was saved
    // to the certification, a changed one that something was. It is bound to certification 3, the
    // one that holds link 6; tests on other certifications query the stamp themselves.
    QString stamp() { return stored("select Timestamp from Certification where CertificationID = 3"); }
    // The class level stored for the justification of link 6's mode that starts at lowHz.
    QString justificationClassOfLink6(qint64 lowHz)
    {
        return stored(QStringLiteral("select f.Class from Field_Supp f, RequestedModes m where m.LinkEqID = 6 and "
                                     "m.LowFreq = %1 and f.TableName = 'RequestedModes' and "
                                     "f.FieldName = 'JustificationForOutOfBand' and "
                                     "f.SqlKey = 'ReqModeID = ' & m.ReqModeID")
                          .arg(lowHz));
    }
    QString logCount() { return stored("select count(*) from CertificationStatusLog where CertificationID = 3"); }
    // Gives the grid row of a band, which is its index in the list plus one for the heading row,
    // or -1 if the band is not there. The comparison is exact and relies on products such as
    // 162.05 * MHz giving the same whole number of hertz as the stored value. To get back to the
    // list, subtract one again.
    static int rowOf(const LinkModes::ModeRows& rows, double low, double high)
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key.lowFreq == low && rows[i].key.highFreq == high)
                return int(i) + 1;
        return -1;
    }
    // Makes the row current and also the one selected row, since the grid keeps the two apart and
    // the move buttons work on the selection. The loop starts at 1 to leave out the heading.
    // Pending events are then handled, so that the controls that follow the selection are up to
    // date when the test reads them.
    static void choose(FlexGrid* grid, int row)
    {
        grid->SetRow(row);
        for (int r = 1; r < grid->Rows(); ++r)
            grid->SetIsSelected(r, r == row);
        QApplication::processEvents();
    }
    // The name has to be the button's object name, as findChild gives null for an unknown one. Qt
    // ignores click() on a disabled button without a word, so a test that depends on the click
    // checks isEnabled or the effect of the click.
    static void click(frmLinkInfo* w, const char* name) { w->findChild<QPushButton*>(name)->click(); }
    // Shown and active, for keys that go through the window's shortcuts (Esc).
    static void showActive(QWidget* w)
    {
        // Keyboard focus belongs to the active window. Tests that check hasFocus or send Esc call
        // this first.
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Null until openTree is called. It is reset in TearDown, and by tests that go through several
    // certifications before they open the next tree.
    std::unique_ptr<frmTreeView> view;
};

// The rows hold frequencies in hertz as doubles, while the tests name them in megahertz: 150.775 *
// MHz is 150775000.
constexpr double MHz = 1e6;
// Reads the modes of one equipment record, so a mode stored under another antenna of link 6 does
// not show up here. Nz turns Null into empty text. The demo row reads "150775000|0|True|P|": a
// high frequency of 0, in band, code P and no justification.
const char* kModesOfLink6 = "select LowFreq, HighFreq, InBand, Nz(PrimarySecondary, ''), "
                            "Nz(JustificationForOutOfBand, '') from RequestedModes where LinkEqID = 6 order by LowFreq";

} // namespace

// Follows one band through the window. 156 - 162.05 MHz is moved over, refused for want of a
// justification, split at 160 MHz, its lower part given back and its upper part justified,
// classified and stored. The database must then hold the old mode and 160 - 162.05 MHz.
TEST_F(LinkInfoTest, TheUserMovesJustifiesSplitsAndAppliesModes)
{
    // Without this right the window opens as "Display Only" with its Apply and Select buttons
    // disabled, as ADisplayOnlyWindowWritesNothing shows.
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    const QString before = stamp();
    const QString logBefore = logCount();
    bool shown = false;
    // The steps are in a lambda of their own that returns nothing, because a fatal ASSERT leaves
    // its function by a plain return and does not compile in the handler below, which has to
    // return a modal result. A failed ASSERT ends this lambda, and the checks on the database
    // still run.
    auto edit = [&](frmLinkInfo* w) {
        EXPECT_EQ(w->findChild<QLabel*>("lblFromStn")->text(), "From Station: Hill 402 Repeater");
        EXPECT_EQ(w->findChild<QLabel*>("lblToStn")->text(), "To Station: Patrol Vehicles");
        // The stored mode's combination is chosen, and the list shows the equipment.
        EXPECT_EQ(w->findChild<QComboBox*>("cboTXAnt")->currentIndex(), 1);
        EXPECT_EQ(w->findChild<QComboBox*>("cboRX")->count(), 2);
        ASSERT_EQ(w->SelectedRows().size(), 1u);
        EXPECT_EQ(w->SelectedRows()[0].key.lowFreq, 150.775 * MHz);
        const int gap = rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz);
        ASSERT_GT(gap, 0);
        // gap is a grid row, so one is taken off to index the list. The code "No" is how the
        // window marks a band that is out of band, and such a band needs a justification before it
        // can be stored.
        EXPECT_EQ(w->AvailableRows()[std::size_t(gap - 1)].code, "No");

        auto* available = w->findChild<FlexGrid*>("grdAvailableModes");
        auto* selected = w->findChild<FlexGrid*>("grdSelectedModes");
        choose(available, gap);
        click(w, "cmdSelect");
        ASSERT_EQ(w->SelectedRows().size(), 2u);
        EXPECT_TRUE(w->findChild<QPushButton*>("cmdApply")->isEnabled());

        // Without a justification Apply is refused and writes nothing.
        dialogs.ClearShown();
        // The refusal has to come before the first write, which the unchanged stamp below
        // confirms.
        click(w, "cmdApply");
        EXPECT_EQ(shownTexts().join(" | "), "Must give justification for out-of-band frequency 156.0000 - 162.0500");
        EXPECT_EQ(stamp(), before);

        // Split the new band at 160 MHz and give the lower part back.
        choose(selected, rowOf(w->SelectedRows(), 156 * MHz, 162.05 * MHz));
        // The split dialog opens inside the click on cmdSplitMode, so its handler is registered
        // before that click. The entry takes megahertz, so "160" cuts 156 - 162.05 into 156 - 160
        // and 160 - 162.05.
        dialogs.OnModal("frmSplitBand", [](QObject* s) {
            auto* split = static_cast<frmSplitBand*>(s);
            split->SplitFreqEntry()->SetText("160");
            QMetaObject::invokeMethod(split->findChild<QPushButton*>("cmdOK"), "click");
            return ModalAccepted;
        });
        click(w, "cmdSplitMode");
        // Three rows: the stored mode at 150.775 MHz and the two halves of the split band.
        ASSERT_EQ(w->SelectedRows().size(), 3u);
        choose(selected, rowOf(w->SelectedRows(), 156 * MHz, 160 * MHz));
        click(w, "cmdUnselect");
        // The row is looked up again, because splitting and moving renumber the rows of the grid.
        choose(selected, rowOf(w->SelectedRows(), 160 * MHz, 162.05 * MHz));
        w->findChild<QPlainTextEdit*>("rtbJustification")->setPlainText("7.18 Needed for the coastal patrol net");
        auto* justificationClass = w->findChild<qv7dcClassification*>("qv7dcJustificationClass");
        ASSERT_TRUE(justificationClass->isEnabled());
        justificationClass->setText("C");
        // setText puts the letter into the box as a program does. The signal is emitted by hand so
        // that the window takes the change as a pick by the user and assigns it to the selected
        // mode.
        emit justificationClass->UserChangedValue(justificationClass, "U", "C");
        dialogs.ClearShown();
        click(w, "cmdApply");
        EXPECT_TRUE(shownTexts().contains("Coupling and Modes saved.")) << shownTexts().join(" | ").toStdString();
        // The grids show what was stored: each justification stays with its own mode.
        ASSERT_EQ(w->SelectedRows().size(), 2u);
        // Two modes are listed, one in band and one not. Checking both catches a justification
        // that slipped to the neighbouring row when the grids were loaded again after the save.
        for (const auto& row : w->SelectedRows())
            EXPECT_EQ(row.justification, row.code == "No" ? "7.18 Needed for the coastal patrol net" : "")
                << row.key.ToText().toStdString();
        // After a save nothing is pending, so Apply is off until the next edit.
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdApply")->isEnabled());
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    ASSERT_TRUE(shown) << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|", "160000000|162050000|False||7.18 Needed for the coastal patrol net"}));
    // The typed justification begins with 7.18, and that leading number is what the Policy column
    // must hold.
    EXPECT_EQ(stored("select Policy from RequestedModes where LinkEqID = 6 and LowFreq = 160000000"), "7.18");
    // The class letter C picked in the window is stored as the level "2".
    EXPECT_EQ(justificationClassOfLink6(160000000), "2");
    EXPECT_NE(stamp(), before);
    EXPECT_NE(logCount(), logBefore);
}

// The demo's stored links are as the link editor writes them: a class picked for the coupling loss
// and applied leaves every stored column of every link as it was (no policy text, primary or
// secondary code, justification or value of a mode changes), only the class is stored.
TEST_F(LinkInfoTest, ApplyOnADemoLinkKeepsWhatItStores)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    // Every column as stored, Null told apart from the empty text.
    const auto snapshot = [this] {
        QStringList out;
        for (RecordsetPtr rs = window->Connection()->Execute(
                 "select m.*, e.*, c.* from ((RequestedModes m inner join LinkEquipments e on e.LinkEqID = m.LinkEqID) "
                 "inner join Couplings c on c.CouplingID = e.CouplingID) order by m.ReqModeID");
             !rs->IsEOF(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const Variant v = rs->Fields(i).Value();
                // Null is written bare and other values in quotes, so a column that goes from Null
                // to an empty text differs: Name=Null against Name=''.
                fields << rs->Fields(i).Name() + "=" + (IsNull(v) ? QStringLiteral("Null") : "'" + CStr(v) + "'");
            }
            out << fields.join("|");
        }
        return out;
    };
    const QStringList before = snapshot();
    // An empty picture would make the comparison at the end pass without having compared anything.
    ASSERT_FALSE(before.isEmpty());
    // A tree shows one certification, so the links are grouped by the certification under which
    // they can be found.
    const struct {
        int certification;
        std::vector<qint64> links;
    } certifications[] = {{1, {1, 2, 3, 4}}, {2, {5}}, {3, {6, 7, 8, 9, 10, 11, 12}}, {4, {13, 14}}};
    for (const auto& c : certifications) {
        openTree(QStringLiteral("CertificationID = %1").arg(c.certification));
        for (const qint64 link : c.links) {
            SCOPED_TRACE(link);
            QStringList saved;
            // The handler captures saved, a local of this round, by reference. It is registered
            // anew for each link so that it refers to the variable of the current round.
            dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
                auto* w = static_cast<frmLinkInfo*>(d);
                auto* lossClass = w->findChild<qv7dcClassification*>("qv7dcCouplingLossClass");
                EXPECT_TRUE(lossClass->isEnabled());
                // The box starts at U, so typing "c" is a real change and gives Apply something to
                // store. Keys are sent to the combo instead of setText, so that the change takes
                // the path of a user's pick.
                EXPECT_EQ(lossClass->Text(), "U");
                QTest::keyClicks(lossClass->Combo(), "c");
                dialogs.ClearShown();
                click(w, "cmdApply");
                // The messages are read before Close is clicked, so the list holds what Apply said
                // and nothing from the closing.
                saved = shownTexts();
                click(w, "cmdClose");
                return ModalAccepted;
            });
            view->Tree()->SetRow(view->FindNodeByEntity("Links"));
            QApplication::processEvents();
            clickLink(link);
            EXPECT_EQ(saved, QStringList({"Coupling and Modes saved."}));
            // In the demo data the coupling of a link carries the link's own number, so link 6 is
            // looked up as "CouplingID = 6". The letter C is expected back as level "2".
            EXPECT_EQ(stored(QStringLiteral("select Class from Field_Supp where TableName = 'Couplings' and FieldName = "
                                            "'CouplingLoss' and SqlKey = 'CouplingID = %1'").arg(link)),
                      "2");
        }
        view.reset();
    }
    const QStringList after = snapshot();
    // Fatal, because the loop below indexes both lists by the same position and would run past the
    // end of a shorter one.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]);
}

// Picks an antenna for which link 6 has no coupling yet, gives it an in-band mode and applies. A
// new coupling with its equipment and mode must be stored, and the records of the first antenna
// must stay as they were.
TEST_F(LinkInfoTest, AnotherAntennaShowsItsOwnCouplingAndApplyStoresIt)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        // A dialog of another part the program installs, missing here: a programming error that
        // shows nothing and changes nothing.
        dialogs.ClearShown();
        {
            testsupport::ExpectProgrammingErrors errors;
            click(w, "cmdAllocationTable");
            EXPECT_EQ(errors.Reported().size(), 1);
        }
        EXPECT_TRUE(shownTexts().isEmpty());

        auto* antenna = w->findChild<QComboBox*>("cboTXAnt");
        antenna->setCurrentIndex(0);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand to make the window load the combination of the other antenna.
        emit antenna->activated(0);
        EXPECT_TRUE(w->SelectedRows().empty());  // no coupling stored for this antenna yet
        auto* available = w->findChild<FlexGrid*>("grdAvailableModes");
        const int first = rowOf(w->AvailableRows(), 148 * MHz, 156 * MHz);
        ASSERT_GT(first, 0);
        choose(available, first);
        click(w, "cmdSelect");
        // 148 - 156 MHz is in band and needs no justification, so this Apply goes through at once.
        // Nothing is pending afterwards, so no answer has to be prepared for the Close below.
        click(w, "cmdApply");
        ASSERT_EQ(w->SelectedRows().size(), 1u);
        click(w, "cmdClose");
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    // The joins lead from the coupling of the new antenna through its equipment to its modes.
    // Exactly one row means that one coupling, one equipment record and one mode were stored for
    // it.
    EXPECT_EQ(rows("select e.ReceiverID, e.RxAntennaID, m.LowFreq, m.HighFreq, m.InBand from (Couplings c inner join "
                   "LinkEquipments e on e.CouplingID = c.CouplingID) inner join RequestedModes m on m.LinkEqID = e.LinkEqID "
                   "where c.LinkID = 6 and c.TxAntennaID = 6"),
              QStringList{"9|11|148000000|156000000|True"});
    // The other antenna's coupling and mode stay.
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|"}));
}

TEST_F(LinkInfoTest, InBandOnlyHidesOutOfBandModesAndMoveAllPassesThemOver)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        auto* available = w->findChild<FlexGrid*>("grdAvailableModes");
        const int gap = rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz);
        ASSERT_GT(gap, 0);
        w->findChild<QCheckBox*>("chkInBandOnly")->click();
        // The filter hides the row and does not take it out of the list, so its row number stays
        // valid and the row still counts in AvailableRows.
        EXPECT_TRUE(available->RowHidden(gap));
        click(w, "cmdSelectAll");
        // Moving all bands leaves hidden rows behind. The one row that remains is the out-of-band
        // gap, and none with the code "No" may have gone over.
        ASSERT_EQ(w->AvailableRows().size(), 1u);
        EXPECT_EQ(w->AvailableRows()[0].code, "No");
        for (const auto& row : w->SelectedRows())
            EXPECT_NE(row.code, "No");
        // The question comes up inside the click on Close, so its answer has to be queued
        // beforehand. With No the moved bands are dropped, which the check on the stored modes
        // confirms.
        dialogs.Answer(vbNo);
        click(w, "cmdClose");
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|"}));
}

// Each activation of the window sets the mode controls again from the grids, as on its first
// showing: a filter ticked while the window was not in front takes effect when it comes back.
TEST_F(LinkInfoTest, EachActivationSetsTheModeControlsAgain)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    bool shown = false;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        auto* w = static_cast<frmLinkInfo*>(d);
        w->show();
        auto* available = w->findChild<FlexGrid*>("grdAvailableModes");
        const int gap = rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz);
        EXPECT_GT(gap, 0);
        auto* box = w->findChild<QCheckBox*>("chkInBandOnly");
        {
            // With its signals blocked the box is ticked without the window hearing of it. The row
            // must still be visible after that; otherwise the check after the activation would
            // prove nothing.
            const QSignalBlocker quiet(box);
            box->setChecked(true);
        }
        EXPECT_FALSE(available->RowHidden(gap));
        QEvent activate(QEvent::WindowActivate);
        // The event is sent straight to the window, so the activation happens at this point and
        // does not depend on the window system.
        QApplication::sendEvent(w, &activate);
        EXPECT_TRUE(available->RowHidden(gap));
        dialogs.Answer(vbNo);
        click(w, "cmdClose");
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
}

// Opens link 6 twice, before and after the dictionary item of the coupling loss is switched off.
// The value must be typable the first time and locked the second, while its class box and the
// spectral power density stay usable both times.
TEST_F(LinkInfoTest, TheCouplingLossIsEditableOnlyWhereItsItemAllowsIt)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    // Whether a value can be typed: the coupling loss, the spectral power density.
    std::vector<std::pair<bool, bool>> seen;
    // The units control has an enabled state of its own beside the one of the widget, and a value
    // can be typed when both are on.
    const auto typable = [](StdUnits2* u) { return u->isEnabled() && u->Enabled(); };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        auto* w = static_cast<frmLinkInfo*>(d);
        seen.push_back({typable(w->findChild<StdUnits2*>("sutCouplingLoss")),
                        typable(w->findChild<StdUnits2*>("sutSpectralPowerDensity"))});
        EXPECT_TRUE(w->findChild<qv7dcClassification*>("qv7dcCouplingLossClass")->isEnabled());
        click(w, "cmdClose");
        return ModalAccepted;
    });
    clickLink(6);
    window->DD_Dsp()->Connection()->Execute(QStringLiteral(
        "update DD_Dsp_Item set EnabledConstraint = 'False' where TableName = 'Couplings' and FieldName = 'CouplingLoss'"));
    // The dictionary keeps what it has read in caches, so the changed table row takes effect only
    // after these are emptied.
    window->DD_Dsp()->ClearAllCaches();
    // Link 6 is still the current node after the first opening. Moving to the parent node first
    // makes the next click a change of row again.
    view->Tree()->SetRow(view->FindNodeByEntity("Links"));
    QApplication::processEvents();
    clickLink(6);
    ASSERT_EQ(seen.size(), 2u) << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(seen[0], std::make_pair(true, true));
    EXPECT_EQ(seen[1], std::make_pair(false, true));
}

TEST_F(LinkInfoTest, ASatelliteTransmitterShowsItsSpectralPowerDensity)
{
    openTree("CertificationID = 4");
    std::vector<std::pair<bool, double>> seen;
    QString shown;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        auto* w = static_cast<frmLinkInfo*>(d);
        auto* density = w->findChild<StdUnits2*>("sutSpectralPowerDensity");
        // isHidden tells whether the control itself was hidden. isVisible would also depend on the
        // window being on the screen, which need not be so while the handler runs.
        seen.push_back({!density->isHidden() && !w->findChild<QPushButton*>("cmdPFD")->isHidden(), density->Value()});
        // Both openings run through this handler. The text is kept from the first one, the link
        // from the satellite, whose value is checked below.
        if (seen.size() == 1)
            shown = density->Text() + " " + density->UnitsToAbbr(density->Units());
        click(w, "cmdClose");
        return ModalAccepted;
    });
    clickLink(14);  // from the satellite
    view->Tree()->SetRow(view->FindNodeByEntity("Links"));
    QApplication::processEvents();
    clickLink(13);  // from the earth station
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].first);
    // Stored in W/Hz, shown in dBW/Hz.
    EXPECT_NEAR(seen[0].second, 5.623413e-6, 1e-12);
    // Ten times the base-ten logarithm of 5.623413e-6 is -52.50.
    EXPECT_EQ(shown, "-52.50 dBw/Hz");
    EXPECT_FALSE(seen[1].first);
}

TEST_F(LinkInfoTest, CloseAsksAboutPendingChangesAndARefusedStoreKeepsTheWindow)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    const QString before = stamp();
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        const int gap = rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz);
        ASSERT_GT(gap, 0);
        choose(w->findChild<FlexGrid*>("grdAvailableModes"), gap);
        click(w, "cmdSelect");
        // Yes, but the out-of-band mode has no justification: the store is refused, the window stays.
        dialogs.ClearShown();
        // Yes leads into the store, which refuses because the justification is missing. Two texts
        // are expected in this order: the question, then the refusal.
        dialogs.Answer(vbYes);
        click(w, "cmdClose");
        EXPECT_EQ(shownTexts(), QStringList({"Changes not saved.  Save now?",
                                             "Must give justification for out-of-band frequency 156.0000 - 162.0500"}));
        // A dialog's result is Rejected until it is accepted, so here it means that Close did not
        // finish. The moved band must still be among the selected modes, so that the user can add
        // the justification and try again.
        EXPECT_EQ(w->result(), int(QDialog::Rejected));
        EXPECT_EQ(w->SelectedRows().size(), 2u);
        // No: the window closes without storing.
        dialogs.Answer(vbNo);
        click(w, "cmdClose");
        EXPECT_EQ(w->result(), int(QDialog::Accepted));
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|"}));
    EXPECT_EQ(stamp(), before);
}

// Esc in a classification box takes its pick back; with nothing else changed Apply is off again,
// so leaving asks nothing. With another edit pending Apply stays on.
TEST_F(LinkInfoTest, EscTakingBackAClassPickLeavesNothingPending)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    const QString before = stamp();
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        auto* apply = w->findChild<QPushButton*>("cmdApply");
        auto* lossClass = w->findChild<qv7dcClassification*>("qv7dcCouplingLossClass");
        ASSERT_FALSE(apply->isEnabled());
        ASSERT_TRUE(lossClass->isEnabled());
        const QString letter = lossClass->Text();
        // Picks a letter other than the one shown, and the second pick below is a third letter.
        // From U the picks are c and then s, from C they are s and then u. Both are real changes,
        // and Esc has to go back over the two of them.
        const QString other = letter == "C" ? "s" : "c";
        // A pick, then a second pick in the same box: one Esc puts the window's class back.
        QTest::keyClicks(lossClass->Combo(), other);
        QTest::keyClicks(lossClass->Combo(), "u" == letter.toLower() ? "s" : "u");
        EXPECT_NE(lossClass->Text(), letter);
        EXPECT_TRUE(apply->isEnabled());
        // This Esc is used up by the class box. It restores the letter and must not reach the
        // window, which would close.
        QTest::keyClick(lossClass->Combo(), Qt::Key_Escape);
        EXPECT_EQ(lossClass->Text(), letter);
        EXPECT_FALSE(apply->isEnabled());

        // A mode moved over stays pending through a pick taken back.
        const int gap = rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz);
        ASSERT_GT(gap, 0);
        choose(w->findChild<FlexGrid*>("grdAvailableModes"), gap);
        click(w, "cmdSelect");
        ASSERT_TRUE(apply->isEnabled());
        QTest::keyClicks(lossClass->Combo(), other);
        QTest::keyClick(lossClass->Combo(), Qt::Key_Escape);
        EXPECT_EQ(lossClass->Text(), letter);
        // Taking the pick back may undo the change of the class but not the pending state as a
        // whole, since the moved mode is still not stored.
        EXPECT_TRUE(apply->isEnabled());
        dialogs.ClearShown();
        dialogs.Answer(vbNo);
        click(w, "cmdClose");
        EXPECT_EQ(shownTexts(), QStringList{"Changes not saved.  Save now?"});
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|"}));
    EXPECT_EQ(stamp(), before);
}

// In a units box a key that edits nothing leaves Apply off, and Esc or an undo (its key or the
// box's menu) that takes typing back puts it off again, so the next Esc leaves without a question
// and nothing is stored. Typing a value, even the one shown, is an edit, until it is undone.
TEST_F(LinkInfoTest, KeysThatEditNothingInAUnitsBoxLeaveApplyAsItWas)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    // The expected text is what the box shows on opening, with its decimals. It is compared as
    // text, and it is also what the later passes type in again.
    const struct
    {
        int certification;
        qint64 link;
        const char* box;
        const char* shown;
    } boxes[] = {
        {3, 9, "sutCouplingLoss", "0.500"},           // Dismounted Teams to Hill 402 Repeater
        {4, 14, "sutSpectralPowerDensity", "-52.50"}, // from the satellite
    };
    // The three passes open the same link one after the other. None of them stores anything, so
    // each starts from the same value.
    enum Pass { NothingEdited, SameDigits, SameDigitsUndone };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const QString cert = QString::number(b.certification);
        const auto stampOf = [&] { return stored("select Timestamp from Certification where CertificationID = " + cert); };
        const auto logOf = [&] {
            return stored("select count(*) from CertificationStatusLog where CertificationID = " + cert);
        };
        const QString stampBefore = stampOf(), logBefore = logOf();
        openTree("CertificationID = " + cert);
        for (const Pass pass : {NothingEdited, SameDigits, SameDigitsUndone}) {
            SCOPED_TRACE(pass == NothingEdited ? "keys that edit nothing, typing taken back"
                         : pass == SameDigits  ? "the shown digits typed"
                                               : "the shown digits typed, then undone by the box's menu");
            bool shown = false;
            // This handler returns a modal result on several paths, so its checks are the
            // non-fatal EXPECT kind.
            dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
                auto* w = static_cast<frmLinkInfo*>(d);
                shown = true;
                showActive(w);
                auto* apply = w->findChild<QPushButton*>("cmdApply");
                QLineEdit* value = w->findChild<StdUnits2*>(b.box)->ValueBox();
                EXPECT_FALSE(apply->isEnabled());
                QApplication::processEvents();
                QTest::mouseClick(value, Qt::LeftButton);
                EXPECT_TRUE(value->hasFocus());
                EXPECT_EQ(value->text(), b.shown);
                dialogs.ClearShown();
                if (pass != NothingEdited) {
                    value->selectAll();
                    QTest::keyClicks(value, b.shown);
                    EXPECT_EQ(value->text(), b.shown);
                    // The text is the same as before, yet Apply is on: the window goes by the fact
                    // that something was typed and not by comparing the values.
                    EXPECT_TRUE(apply->isEnabled());
                    if (pass == SameDigits) {
                        dialogs.Answer(vbNo);
                        // The box shows its original text and has nothing to put back, so this one
                        // Esc goes on to the window. That leaves with an edit pending and
                        // therefore asks.
                        QTest::keyClick(value, Qt::Key_Escape);
                        EXPECT_EQ(shownTexts(), QStringList{"Changes not saved.  Save now?"});
                        return ModalAccepted;
                    }
                    // How many undo steps the typing makes up is left open, so the loop undoes
                    // until there is none left. The limit of 8 keeps it from running on if an undo
                    // has no effect.
                    for (int undo = 0; undo < 8 && value->isUndoAvailable(); ++undo)
                        EXPECT_TRUE(testsupport::ChooseFromEditMenu(value, "&Undo"));
                    EXPECT_FALSE(value->isUndoAvailable());
                    EXPECT_EQ(value->text(), b.shown);
                    EXPECT_FALSE(apply->isEnabled());
                    QTest::keyClick(value, Qt::Key_Escape);
                    EXPECT_FALSE(w->isVisible());
                    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
                    return ModalAccepted;
                }
                for (const Qt::Key key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_Right})
                    QTest::keyClick(value, key);
                // Copying, selecting all, Delete at the end and Backspace at the start edit nothing.
                QTest::keyClick(value, Qt::Key_C, Qt::ControlModifier);
                QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
                // End drops the selection made by Ctrl+A. With the whole text still selected,
                // Delete would clear the box and so be an edit.
                QTest::keyClick(value, Qt::Key_End);
                QTest::keyClick(value, Qt::Key_Delete);
                QTest::keyClick(value, Qt::Key_Home);
                QTest::keyClick(value, Qt::Key_Backspace);
                for (const auto& [key, modifier] : {std::pair{Qt::Key_Shift, Qt::ShiftModifier},
                                                    std::pair{Qt::Key_Control, Qt::ControlModifier}}) {
                    // A modifier pressed by itself produces no text. The press is sent as a bare
                    // event, without a release or another key.
                    QKeyEvent alone(QEvent::KeyPress, key, modifier);
                    QApplication::sendEvent(value, &alone);
                }
                EXPECT_EQ(value->text(), b.shown);
                EXPECT_FALSE(apply->isEnabled());
                value->selectAll();
                QTest::keyClicks(value, "5.5");
                EXPECT_TRUE(apply->isEnabled());
                // Ctrl+Z back to the shown value takes the typing back as Esc would.
                for (int undo = 0; undo < 8 && value->text() != b.shown; ++undo)
                    QTest::keyClick(value, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(value->text(), b.shown);
                EXPECT_FALSE(apply->isEnabled());
                // Typing away from it again is an edit again, which Esc takes back.
                QTest::keyClick(value, Qt::Key_End);
                // Typed at the end, this gives "0.5007" or "-52.507". The first Esc restores the
                // text and leaves the window open, the second one closes it.
                QTest::keyClicks(value, "7");
                EXPECT_TRUE(apply->isEnabled());
                QTest::keyClick(value, Qt::Key_Escape);
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(value->text(), b.shown);
                EXPECT_FALSE(apply->isEnabled());
                // The next Esc leaves: nothing to ask about.
                QTest::keyClick(value, Qt::Key_Escape);
                EXPECT_FALSE(w->isVisible());
                EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
                return ModalAccepted;
            });
            view->Tree()->SetRow(view->FindNodeByEntity("Links"));
            QApplication::processEvents();
            clickLink(b.link);
            EXPECT_TRUE(shown);
        }
        view.reset();
        // Checked once after the three passes: neither the stamp nor the number of log entries of
        // this certification may have changed.
        EXPECT_EQ(stampOf(), stampBefore);
        EXPECT_EQ(logOf(), logBefore);
    }
}

// Typing in an out-of-band mode's justification turns Apply on; an undo (its key or the box's menu)
// back to the text the mode showed puts Apply back, while typing back to that text is an edit.
TEST_F(LinkInfoTest, AnUndoBackToTheShownJustificationPutsApplyBack)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    const QString justification = "7.18 Needed for the coastal patrol net";
    QString applied;
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        showActive(w);
        auto* apply = w->findChild<QPushButton*>("cmdApply");
        auto* selected = w->findChild<FlexGrid*>("grdSelectedModes");
        auto* box = w->findChild<QPlainTextEdit*>("rtbJustification");
        choose(w->findChild<FlexGrid*>("grdAvailableModes"), rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz));
        click(w, "cmdSelect");
        choose(selected, rowOf(w->SelectedRows(), 156 * MHz, 162.05 * MHz));
        box->setPlainText(justification);
        click(w, "cmdApply");
        // Read after the one Apply that is meant to store. The same stamp at the end of the test
        // shows that none of the later typing and undoing wrote anything.
        applied = stamp();
        ASSERT_FALSE(apply->isEnabled());
        // Apply loads the grids again, so the row is looked up and chosen once more. The box then
        // shows the stored text, and that is the state the undos must lead back to.
        choose(selected, rowOf(w->SelectedRows(), 156 * MHz, 162.05 * MHz));
        ASSERT_FALSE(box->isReadOnly());
        ASSERT_EQ(box->toPlainText(), justification);
        // The click goes to the viewport, since in a scrolling text box that is the widget that
        // receives the mouse.
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        ASSERT_TRUE(box->hasFocus());
        const auto typeAtTheEnd = [&](const char* keys) {
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(box, keys);
        };
        const struct
        {
            // Both ways of undoing go through the same steps, because the menu command does not
            // arrive as a key press and has to be noticed by the window separately.
            const char* what;
            std::function<void()> undo;
        } undos[] = {
            {"Ctrl+Z", [&] { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }},
            {"the box's menu", [&] { EXPECT_TRUE(testsupport::ChooseFromEditMenu(box, "&Undo")); }},
        };
        for (const auto& u : undos) {
            SCOPED_TRACE(u.what);
            typeAtTheEnd("!");
            EXPECT_TRUE(apply->isEnabled());
            u.undo();
            EXPECT_EQ(box->toPlainText(), justification);
            EXPECT_FALSE(apply->isEnabled());
        }
        // A character typed and rubbed out: the text is the shown one, and an edit all the same.
        typeAtTheEnd("!");

        // The text is equal again but was reached by two edits, so Apply stays on. The loop below
        // takes those edits back through the undo history, and then Apply goes off.
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->toPlainText(), justification);
        EXPECT_TRUE(apply->isEnabled());
        for (int undo = 0; undo < 8 && box->document()->isUndoAvailable(); ++undo)
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), justification);
        EXPECT_FALSE(apply->isEnabled());
        dialogs.ClearShown();
        click(w, "cmdClose");
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    ASSERT_TRUE(shown);
    EXPECT_EQ(stamp(), applied);
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|", "156000000|162050000|False||" + justification}));
}

// Esc in Split Frequency Band splits nothing: the band stays one row, and closing stores nothing.
TEST_F(LinkInfoTest, EscInTheSplitDialogSplitsNothing)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    const QString before = stamp();
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        const int gap = rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz);
        ASSERT_GT(gap, 0);
        choose(w->findChild<FlexGrid*>("grdAvailableModes"), gap);
        click(w, "cmdSelect");
        ASSERT_EQ(w->SelectedRows().size(), 2u);
        choose(w->findChild<FlexGrid*>("grdSelectedModes"), rowOf(w->SelectedRows(), 156 * MHz, 162.05 * MHz));
        dialogs.OnModal("frmSplitBand", [](QObject* s) { return testsupport::PressEscape(s); });
        click(w, "cmdSplitMode");
        // Still two rows, where a split would have made three, and the band is found with both of
        // its old ends.
        ASSERT_EQ(w->SelectedRows().size(), 2u);
        EXPECT_GT(rowOf(w->SelectedRows(), 156 * MHz, 162.05 * MHz), 0);
        dialogs.Answer(vbNo);
        click(w, "cmdClose");
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|"}));
    EXPECT_EQ(stamp(), before);
}

// Esc and the title-bar close leave as Close does: a pending change is asked about ("Save
// now?"), No stores nothing; Split Frequency Band does not open.
TEST_F(LinkInfoTest, EscAndTheTitleBarCloseLeaveAsCloseDoes)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    const QString before = stamp();
    const QStringList modes = rows(kModesOfLink6);
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close");
        bool shown = false;
        // A trap: if a key or the close led to the split command, this handler would run and fail
        // the test. ADD_FAILURE does not return, so the handler can still give a result.
        dialogs.OnModal("frmSplitBand", [](QObject*) {
            ADD_FAILURE() << "Split Frequency Band opened";
            return ModalRejected;
        });
        dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
            auto* w = static_cast<frmLinkInfo*>(d);
            shown = true;
            showActive(w);
            choose(w->findChild<FlexGrid*>("grdSelectedModes"), 1);
            click(w, "cmdUnselect");
            dialogs.ClearShown();
            dialogs.Answer(vbNo);
            // A key press goes to the widget that has the focus, as it would from the keyboard, or
            // to the window if none has it.
            if (esc)
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
            else
                w->close();
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(dialogs.Shown().size(), 1);
            // first() must not be called on an empty list. The count above has already reported
            // the failure in that case.
            if (!dialogs.Shown().isEmpty()) {
                EXPECT_EQ(dialogs.Shown().first().text, QStringLiteral("Changes not saved.  Save now?"));
            }
            return ModalAccepted;
        });
        clickLink(6);
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(rows(kModesOfLink6), modes);
    EXPECT_EQ(stamp(), before);
}

// Another program holding the data file: Apply says so, writes nothing and the window stays.
TEST_F(LinkInfoTest, ApplyWhileAnotherProgramWritesTheFileIsRefusedWithAMessage)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    const QString before = stamp();
    // The wait for a locked file is cut short, so that Apply gives up while the other writer still
    // holds it.
    window->Connection()->SetBusyTimeout(50);
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        choose(w->findChild<FlexGrid*>("grdSelectedModes"), 1);
        click(w, "cmdUnselect");
        dialogs.ClearShown();
        {
            // The statement sets a column to its own value: it takes the write lock without
            // changing any data. The writer lives in this block so that it is finished before the
            // messages and the window are examined.
            OtherWriter other(folder + "/KAVLO.mdb", {"update Agency set AgencyName = AgencyName"}, 1500);
            click(w, "cmdApply");
            EXPECT_EQ(other.Finish(), "");
        }
        const QStringList texts = shownTexts();
        ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts[0].startsWith("The coupling and modes could not be stored.")) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains("in use by another user or program")) << texts[0].toStdString();
        // The refused change stays pending. Apply can be pressed again and the list of selected
        // modes is still empty, although the stored mode is untouched.
        EXPECT_TRUE(w->findChild<QPushButton*>("cmdApply")->isEnabled());
        EXPECT_TRUE(w->SelectedRows().empty());
        dialogs.Answer(vbNo);
        click(w, "cmdClose");
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|"}));
    EXPECT_EQ(stamp(), before);
}

// No certifier right is added here, and that is what makes the window display-only. Looking
// through the modes, asking for the status and reversing the link must work all the same, without
// a write or a question.
TEST_F(LinkInfoTest, ADisplayOnlyWindowWritesNothing)
{
    openTree("CertificationID = 3");
    const QString before = stamp();
    bool shown = false;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        auto* w = static_cast<frmLinkInfo*>(d);
        EXPECT_EQ(w->windowTitle(), "Link Information - Display Only");
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdApply")->isEnabled());
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdSelect")->isEnabled());
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdSelectAll")->isEnabled());
        // The available modes can still be looked through.
        auto* available = w->findChild<FlexGrid*>("grdAvailableModes");
        EXPECT_GT(available->Rows(), available->FixedRows());
        EXPECT_TRUE(available->isEnabled());
        // A click on a station tells the link's status, in a display-only window without reminders.
        QString validity;
        // The expected text is computed by validating link 6 directly, so the test does not depend
        // on the wording of the status.
        modKavloUtilities::ValidateLink(Variant(6), window->Connection(), validity);
        QTest::mouseClick(w->findChild<QLabel*>("lblFromStn"), Qt::LeftButton);
        const DialogRecord* status = dialogs.Last();
        EXPECT_TRUE(status && status->title == "Link Status" && status->text == validity);
        // Reverse Link: each station keeps its place, the roles change, and nothing is asked.
        dialogs.ClearShown();
        click(w, "cmdReverseLink");
        // Link 7 is the reverse of link 6. The two labels keep their stations and swap the
        // captions "From Station" and "To Station", so lblToStn now names the sender.
        EXPECT_EQ(w->LinkID(), 7);
        EXPECT_EQ(w->findChild<QLabel*>("lblToStn")->text(), "From Station: Patrol Vehicles");
        EXPECT_EQ(w->findChild<QLabel*>("lblFromStn")->text(), "To Station: Hill 402 Repeater");
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
        QMetaObject::invokeMethod(w->findChild<QPushButton*>("cmdClose"), "click");
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(stamp(), before);
}

TEST_F(LinkInfoTest, AStationClassTheTableNoLongerPermitsIsOfferedForDeletion)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    // Takes the permission for this pair of station types out of the table before the window
    // opens, so that the check on opening finds the stored station class of link 6 no longer
    // allowed.
    window->Connection()->Execute("delete from RSStnClass where StnType1 = 'Land' and StnType2 = 'Land Mobile'");
    openTree("CertificationID = 3");
    const QString before = stamp();
    bool shown = false;
    dialogs.OnModal("frmLinkInfo", [&](QObject*) {
        shown = true;
        return ModalAccepted;
    });

    // Cancel: the window is not shown and nothing is deleted.
    dialogs.Answer(vbCancel);
    clickLink(6);
    EXPECT_FALSE(shown);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(stored("select count(*) from SelStnClasses where LinkID = 6"), "1");
    EXPECT_EQ(stamp(), before);

    // OK: the station class goes, then the link's modes that used it, and the certification is
    // stamped. The radio service stays: the reverse pair still permits it.
    dialogs.ClearShown();
    view->Tree()->SetRow(view->FindNodeByEntity("Links"));
    QApplication::processEvents();
    // Two answers are queued, one for the invalid station classes and one for the modes that
    // depended on them, in the order in which the questions come.
    dialogs.Answer(vbOK);
    dialogs.Answer(vbOK);
    clickLink(6);
    EXPECT_TRUE(shown);
    QStringList titles;
    for (const auto& r : dialogs.Shown())
        titles << r.title;
    EXPECT_TRUE(titles.contains("Invalid Station Classes")) << titles.join(" | ").toStdString();
    EXPECT_TRUE(titles.contains("Invalid Selected Modes")) << titles.join(" | ").toStdString();
    EXPECT_EQ(stored("select count(*) from SelStnClasses where LinkID = 6"), "0");
    EXPECT_EQ(stored("select count(*) from RequestedModes where LinkEqID = 6"), "0");
    EXPECT_EQ(stored("select count(*) from SelRadioSrvc where LineID = 4"), "1");
    EXPECT_NE(stamp(), before);
}

// Uses the split dialog directly, without the link window around it. An empty entry and values
// just outside 225 - 400 MHz are refused, and the upper end itself is accepted because splitting
// at the ends is allowed here.
TEST_F(LinkInfoTest, TheSplitDialogAcceptsOnlyAFrequencyOfTheBand)
{
    frmSplitBand dialog;
    dialog.SetDD_Dsp(window->DD_Dsp());
    dialog.SetUnitsConverter(window->UnitsConverter());
    dialog.SetLowFreqHz(225 * MHz);
    dialog.SetHighFreqHz(400 * MHz);
    dialog.SetAllowSplitAtEndpoints(true);
    dialog.Setup();
    EXPECT_EQ(dialog.BandText(), "Split band from 225.0000 to 400.0000 MHz inclusive");
    // Laid out by the dialog's layout, the frequency input must be tall enough to type in.
    dialog.show();
    EXPECT_GE(dialog.SplitFreqEntry()->height(), dialog.SplitFreqEntry()->RecommendedHeight());
    EXPECT_GT(dialog.SplitFreqEntry()->width(), dialog.SplitFreqEntry()->UnitsWidth());
    dialog.hide();
    auto* ok = dialog.findChild<QPushButton*>("cmdOK");
    for (const char* wrong : {"", "224.9", "400.1"}) {
        SCOPED_TRACE(wrong);
        dialogs.ClearShown();
        dialog.SplitFreqEntry()->SetText(wrong);
        ok->click();
        EXPECT_EQ(shownTexts(), QStringList{"Invalid split frequency.  The split frequency must be between 225.0000 to "
                                            "400.0000 MHz inclusive."});
        // The dialog has not been accepted, so the next value can be tried in the same dialog.
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    }
    dialog.SplitFreqEntry()->SetText("400");
    ok->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_EQ(dialog.SplitFreqHz(), 400 * MHz);
    EXPECT_TRUE(dialog.SplitFreqIsFixed());  // an end of the band is a fixed frequency
}

namespace {

// The mark a radio-service row shows: "viewed" (green), "valid" (grey) or "none".
std::string MarkOf(const FlexGrid* grid, int row)
{
    const QVariant picture = grid->Cell(FlexGrid::CellPicture, row, 0);
    if (!picture.canConvert<QPixmap>())
        return "none";
    const QImage image = picture.value<QPixmap>().toImage();
    bool green = false, grey = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            green = green || (c.alpha() == 255 && c == QColor(0, 255, 0));
            grey = grey || (c.alpha() == 255 && c == QColor(192, 192, 192));
        }
    return green ? "viewed" : grey ? "valid" : "none";
}

}  // namespace

// A second radio service on the line that still lacks its station class (the table permits two
// for the pair, so none is chosen by itself): no service is current and modes are not editable,
// yet a click on the other service shows its station classes and marks it viewed.
TEST_F(LinkInfoTest, AClickedRadioServiceShowsItsStationClassesWhileAnotherLacksThem)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    // Two classes for the service Fixed are added for the pair of link 6, and the service is put
    // on its line. With a single class the window could choose it by itself, and the state under
    // test would not arise.
    for (const char* sql : {"insert into RSStnClass (RSStnClassID, ToaID, StnType1, StnType2, RadioService, StationClassCode) "
                            "values (901, 1, 'Land', 'Land Mobile', 'Fixed', 'FX')",
                            "insert into RSStnClass (RSStnClassID, ToaID, StnType1, StnType2, RadioService, StationClassCode) "
                            "values (902, 1, 'Land', 'Land Mobile', 'Fixed', 'FB')",
                            "insert into SelRadioSrvc (LineID, RadioService) values (4, 'Fixed')"})
        window->Connection()->Execute(sql);
    openTree("CertificationID = 3");
    bool shown = false;
    auto check = [](frmLinkInfo* w) {
        auto* services = w->findChild<FlexGrid*>("grdRadioService");
        auto* classes = w->findChild<QPlainTextEdit*>("rtbStationClass");
        ASSERT_EQ(services->Rows(), 2);
        EXPECT_TRUE(services->isEnabled());
        EXPECT_EQ(classes->toPlainText(), "???");
        // Modes are not editable: the equipment and its captions are disabled, the modes read grey.
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdSelect")->isEnabled());
        // The captions are found through their buddy, the control they belong to. The caption of
        // the transmitter must be disabled, that of the service list enabled, since the list can
        // still be clicked.
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->buddy() == w->findChild<QComboBox*>("cboTX") || label->buddy() == services) {
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_EQ(label->isEnabled(), label->buddy() == services);
            }
        for (const char* grid : {"grdAvailableModes", "grdSelectedModes"}) {
            SCOPED_TRACE(grid);
            EXPECT_EQ(w->findChild<FlexGrid*>(grid)->ForeColor(), qint32(0x80000011u));
            EXPECT_EQ(w->findChild<FlexGrid*>(grid)->ForeColorFixed(), qint32(0x80000011u));
        }
        // The order of the two services in the list is not assumed. The row of Land Mobile is
        // looked up, and the other one is 1 minus it.
        const int landMobile = services->TextMatrix(0, 0) == "Land Mobile" ? 0 : 1;
        const int fixed = 1 - landMobile;
        ASSERT_EQ(services->TextMatrix(fixed, 0), "Fixed");
        EXPECT_EQ(MarkOf(services, landMobile), "valid");
        EXPECT_EQ(MarkOf(services, fixed), "none");

        const auto clickRow = [services](int row) {
            const QRect cell = services->visualRect(services->model()->index(row - services->FixedRows(), 0));
            QTest::mouseClick(services->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QApplication::processEvents();
        };
        // Viewing the service that has its class shows the class text and turns its mark from
        // "valid" to "viewed".
        clickRow(landMobile);
        EXPECT_EQ(classes->toPlainText(), "FB - Base station");
        EXPECT_EQ(MarkOf(services, landMobile), "viewed");
        // A service without a mark stays without one; its missing class shows as before.
        clickRow(fixed);
        EXPECT_EQ(classes->toPlainText(), "???");
        EXPECT_EQ(MarkOf(services, fixed), "none");
        EXPECT_EQ(MarkOf(services, landMobile), "viewed");
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        auto* w = static_cast<frmLinkInfo*>(d);
        check(w);
        QMetaObject::invokeMethod(w->findChild<QPushButton*>("cmdClose"), "click");
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown) << shownTexts().join(" | ").toStdString();
    // Clicking through the services is just viewing: no station class may have been stored for
    // Fixed.
    EXPECT_EQ(stored("select count(*) from SelStnClasses where LinkID = 6 and RadioService = 'Fixed'"), "0");
}

// The line's one radio service lacks its station class (the table permits two): the window takes
// it as the current service all the same, with a beep, and shows that no class is chosen.
TEST_F(LinkInfoTest, TheOnlyRadioServiceWithoutStationClassesIsTakenWithABeep)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    // Removes the chosen station class of link 6 and adds a second permitted one for its service.
    // With two to choose from, the window cannot fill in the class by itself.
    for (const char* sql : {"delete from SelStnClasses where LinkID = 6",
                            "insert into RSStnClass (RSStnClassID, ToaID, StnType1, StnType2, RadioService, StationClassCode) "
                            "values (901, 1, 'Land', 'Land Mobile', 'Land Mobile', 'FX')"})
        window->Connection()->Execute(sql);
    openTree("CertificationID = 3");
    // Starts at -1, so a handler that did not run is told apart from a window that opened without
    // a beep.
    int beeps = -1;
    QString classes;
    bool listEnabled = true;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        auto* w = static_cast<frmLinkInfo*>(d);
        // The beep comes while the window is loading, before this handler runs, so it is already
        // among the recorded dialogs. They are cleared just before the click, which keeps earlier
        // beeps out of the count.
        beeps = int(std::count_if(dialogs.Shown().begin(), dialogs.Shown().end(),
                                  [](const DialogRecord& r) { return r.kind == "Beep"; }));
        classes = w->findChild<QPlainTextEdit*>("rtbStationClass")->toPlainText();
        listEnabled = w->findChild<FlexGrid*>("grdRadioService")->isEnabled();
        QMetaObject::invokeMethod(w->findChild<QPushButton*>("cmdClose"), "click");
        return ModalAccepted;
    });
    dialogs.ClearShown();
    clickLink(6);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(classes, "???");
    EXPECT_FALSE(listEnabled);
    EXPECT_EQ(stored("select count(*) from SelStnClasses where LinkID = 6"), "0");
}

// The window background is the colour of an editable box, not the dialog's face; the user's own
// unclassified colour keeps it apart from a box's classification colour.
TEST_F(LinkInfoTest, AnEquipmentBoxWithItsListOpenShowsTheWindowBackground)
{
    const testsupport::ScopedScreenColours preferences(folder);
    openTree("CertificationID = 3");
    bool shown = false;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        auto* w = static_cast<frmLinkInfo*>(d);
        auto* antenna = w->findChild<QComboBox*>("cboTXAnt");
        EXPECT_GT(antenna->count(), 1);
        // The colour is compared by its name as it appears in the style sheet. The next checks
        // make sure that the closed box has a background of its own that differs from it; without
        // that the check with the list open would prove nothing.
        const QString window = grid::ToQColor(qint32(0x80000005u)).name();
        const QString classified = antenna->styleSheet();
        EXPECT_TRUE(classified.contains(QStringLiteral("background-color"))) << classified.toStdString();
        EXPECT_FALSE(classified.contains(window));
        antenna->showPopup();
        EXPECT_TRUE(antenna->styleSheet().contains(window)) << antenna->styleSheet().toStdString();
        // Loading the chosen combination brings the classification colour back.
        const int other = antenna->currentIndex() == 0 ? 1 : 0;
        antenna->hidePopup();
        antenna->setCurrentIndex(other);
        emit antenna->activated(other);
        EXPECT_FALSE(antenna->styleSheet().contains(window)) << antenna->styleSheet().toStdString();
        EXPECT_TRUE(antenna->styleSheet().contains(QStringLiteral("background-color")));
        click(w, "cmdClose");
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
}

// A generic receiving station offers no receiver or antenna: its two boxes stay empty and show the
// window's background, while the transmitting side keeps its classification colours.
TEST_F(LinkInfoTest, AnEmptyEquipmentBoxShowsTheWindowBackground)
{
    const testsupport::ScopedScreenColours preferences(folder);
    // Turns the receiving station of link 6 into a generic one before the window opens, so that
    // its equipment boxes have nothing to list.
    window->Connection()->Execute(
        "update Stations set Data = 0 where StationID = (select RxStationID from Links where LinkID = 6)");
    openTree("CertificationID = 3");
    bool shown = false;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        auto* w = static_cast<frmLinkInfo*>(d);
        const QString windowColour = grid::ToQColor(qint32(0x80000005u)).name();
        for (const char* name : {"cboRX", "cboRXAnt", "cboTX", "cboTXAnt"}) {
            SCOPED_TRACE(name);
            auto* box = w->findChild<QComboBox*>(name);
            // Serves as the expected value of both checks below: the receiving boxes must be empty
            // and in the window colour, the transmitting ones filled and in another colour.
            const bool receiving = QByteArray(name).startsWith("cboRX");
            EXPECT_EQ(box->count() == 0, receiving);
            EXPECT_TRUE(box->styleSheet().contains("background-color")) << box->styleSheet().toStdString();
            EXPECT_EQ(box->styleSheet().contains(windowColour), receiving) << box->styleSheet().toStdString();
        }
        click(w, "cmdClose");
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown) << shownTexts().join(" | ").toStdString();
}

TEST_F(LinkInfoTest, EveryRowMovedToSelectedModesStaysSelected)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    bool shown = false;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        auto* w = static_cast<frmLinkInfo*>(d);
        auto* available = w->findChild<FlexGrid*>("grdAvailableModes");
        auto* selected = w->findChild<FlexGrid*>("grdSelectedModes");
        const std::size_t kept = w->SelectedRows().size();
        const int moving = int(w->AvailableRows().size());
        // With several rows moving, a grid that kept just the last one selected would be caught.
        EXPECT_GE(moving, 3);
        // The buttons ">" and ">>" go through the same checks. The second round can start from the
        // same lists because "<" has sent the moved rows back at the end of the first.
        for (const bool all : {false, true}) {
            SCOPED_TRACE(all ? ">>" : ">");
            if (!all) {
                for (int r = 1; r < available->Rows(); ++r)
                    available->SetIsSelected(r, true);
                QApplication::processEvents();
            }
            click(w, all ? "cmdSelectAll" : "cmdSelect");
            EXPECT_EQ(int(w->SelectedRows().size()), int(kept) + moving);
            // The moved rows are selected and the mode that was there before is not. That is why
            // "<" right afterwards returns exactly the moved ones.
            EXPECT_EQ(selected->SelectedRows(), moving);
            EXPECT_EQ(selected->Row(), selected->Rows() - 1);
            // "<" right after sends every one of them back.
            click(w, "cmdUnselect");
            EXPECT_EQ(w->SelectedRows().size(), kept);
            EXPECT_EQ(int(w->AvailableRows().size()), moving);
        }
        dialogs.Answer(vbNo);
        click(w, "cmdClose");
        return ModalAccepted;
    });
    clickLink(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|"}));
}

// A justification typed for an out-of-band mode stays with its row while the window loses and
// regains the activation (a message box over it), and so does the class picked for it: the row
// stays selected, the box takes the class's colour and stays open for editing, and Apply stores
// the text and the class the user sees. An edit of the stored text stays the same way.
TEST_F(LinkInfoTest, ATypedJustificationAndItsClassStayWithTheirRowThroughActivations)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    openTree("CertificationID = 3");
    bool shown = false;
    auto edit = [&](frmLinkInfo* w) {
        showActive(w);
        auto* selected = w->findChild<FlexGrid*>("grdSelectedModes");
        auto* box = w->findChild<QPlainTextEdit*>("rtbJustification");
        auto* boxClass = w->findChild<qv7dcClassification*>("qv7dcJustificationClass");
        auto* status = w->findChild<QPushButton*>("cmdLinkStatus");
        // The box left for the status button and its message box, and the window active again.
        const auto awayAndBack = [&] {
            status->setFocus();
            QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
            QApplication::sendEvent(w, &deactivate);
            QApplication::sendEvent(w, &activate);
        };
        const auto typeAtTheEnd = [&](const char* keys) {
            QTest::mouseClick(box->viewport(), Qt::LeftButton);
            // Leaves just this helper if it fails; the steps after it still run and report what is
            // missing.
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(box, keys);
        };
        choose(w->findChild<FlexGrid*>("grdAvailableModes"), rowOf(w->AvailableRows(), 156 * MHz, 162.05 * MHz));
        click(w, "cmdSelect");
        const int gap = rowOf(w->SelectedRows(), 156 * MHz, 162.05 * MHz);
        ASSERT_EQ(selected->Row(), gap);
        typeAtTheEnd("Coastal net");
        awayAndBack();
        EXPECT_EQ(box->toPlainText(), "Coastal net");

        QTest::keyClicks(boxClass->Combo(), "c");
        ASSERT_EQ(boxClass->Text(), "C");
        EXPECT_TRUE(selected->IsSelected(gap));
        // Column 7 of the selected modes holds the class letter of the justification. It is
        // checked beside the box, since the row is what Apply stores.
        EXPECT_EQ(selected->TextMatrix(gap, 7), "C");
        const QString colour = grid::ToQColor(window->DD_Dsp()->ClassLetterToColor("C")).name();
        EXPECT_TRUE(box->styleSheet().contains(colour)) << box->styleSheet().toStdString();
        awayAndBack();
        EXPECT_FALSE(box->isReadOnly());
        EXPECT_EQ(box->toPlainText(), "Coastal net");
        EXPECT_EQ(boxClass->Text(), "C");
        EXPECT_EQ(selected->TextMatrix(gap, 7), "C");

        dialogs.ClearShown();
        click(w, "cmdApply");
        EXPECT_TRUE(shownTexts().contains("Coupling and Modes saved.")) << shownTexts().join(" | ").toStdString();

        // The stored text edited, and the window activated again before Apply.
        choose(selected, rowOf(w->SelectedRows(), 156 * MHz, 162.05 * MHz));
        ASSERT_EQ(box->toPlainText(), "Coastal net");
        typeAtTheEnd(" patrol");
        awayAndBack();
        EXPECT_EQ(box->toPlainText(), "Coastal net patrol");
        dialogs.ClearShown();
        click(w, "cmdApply");
        EXPECT_TRUE(shownTexts().contains("Coupling and Modes saved.")) << shownTexts().join(" | ").toStdString();
        click(w, "cmdClose");
    };
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        shown = true;
        edit(static_cast<frmLinkInfo*>(d));
        return ModalAccepted;
    });
    clickLink(6);
    ASSERT_TRUE(shown);
    // The second Apply must have replaced the text with the edited one, in the same mode and
    // without a further row. The class picked before the first Apply has to survive the second,
    // again as level "2".
    EXPECT_EQ(rows(kModesOfLink6), QStringList({"150775000|0|True|P|", "156000000|162050000|False||Coastal net patrol"}));
    EXPECT_EQ(justificationClassOfLink6(156000000), "2");
}
