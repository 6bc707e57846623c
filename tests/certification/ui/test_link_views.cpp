// The read-only views of stored modes on a copy of the demo data, as a user meets them: View Link
// and the links summary with today's in-band state and the column order they keep, and the
// frequency list on the diagram and on paper.
#include "../../editors/EditorFixture.h"
#include "PdfRead.h"
#include "certification/ui/ctlDiagramEditor.h"
#include "certification/ui/LinkEditorServices.h"
#include "certification/ui/LinkEditorWindows.h"
#include "certification/ui/ctlFrequencyList.h"
#include "certification/ui/frmLinkSummary.h"
#include "certification/ui/frmModesGrid.h"
#include "PressEscape.h"
#include "platform/grid/FlexGrid.h"
#include "shared/ui/UtilitiesUi.h"
#include "platform/print/PrintDoc.h"
#include "shared/IniFile.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "ProgrammingErrors.h"
#include "RecordingWaitWindow.h"
#include "ScreenColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QFontMetrics>
#include <QScreen>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

class LinkViewsTest : public EditorTest
{
protected:
    QString Toa() { return dd->LatestToaSqlKey(Variant(QStringLiteral("J/F 12"))); }
    std::unique_ptr<frmModesGrid> ViewLink(qint64 linkId)
    {
        auto w = std::make_unique<frmModesGrid>();
        w->SetToaSqlKey(Toa());
        w->SetConnection(data);
        w->SetDD_Dsp(dd.get());
        w->SetLinkID(linkId);
        w->Setup();
        return w;
    }
    std::unique_ptr<frmLinkSummary> Summary(int certificationId)
    {
        auto w = std::make_unique<frmLinkSummary>();
        w->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(certificationId));
        w->SetConnection(data);
        w->SetDD_Dsp(dd.get());
        w->Setup();
        return w;
    }
    std::unique_ptr<ctlFrequencyList> FrequencyList(int certificationId)
    {
        auto list = std::make_unique<ctlFrequencyList>();
        list->SetConnection(data);
        list->SetDD_Dsp(dd.get());
        if (certificationId)
            list->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(certificationId));
        return list;
    }
    static QString Cell(const FlexGrid* g, int row, const char* key) { return g->TextMatrix(row, g->ColIndex(QLatin1String(key))); }
    static QStringList Keys(const FlexGrid* g)
    {
        QStringList keys;
        for (int c = 0; c < g->Cols(); ++c)
            keys << g->ColKey(c);
        return keys;
    }
    // The rows of a column from the first data row.
    static QStringList Column(const FlexGrid* g, const char* key)
    {
        QStringList cells;
        for (int r = 1; r < g->Rows(); ++r)
            cells << Cell(g, r, key);
        return cells;
    }
};

TEST_F(LinkViewsTest, ViewLinkShowsTheStoredModesWithTodaysState)
{
    // One of the two channels was stored in-band without its primary or secondary code.
    data->Execute(QStringLiteral("update RequestedModes set PrimarySecondary = Null where ReqModeID = 10"));
    auto w = ViewLink(9);  // Dismounted Teams to the Hill 402 repeater: two channels
    ASSERT_TRUE(w->Ready());
    const FlexGrid* g = w->Grid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(w->FromStationLabel()->text(), QStringLiteral("From Station: Dismounted Teams"));
    EXPECT_EQ(w->ToStationLabel()->text(), QStringLiteral("To Station: Hill 402 Repeater"));
    EXPECT_EQ(Column(g, "0"), (QStringList{QStringLiteral("Land Mobile"), QStringLiteral("Land Mobile")}));
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("4"))));
    // Today's table gives both "PRI": bold where the stored state says otherwise.
    EXPECT_EQ(Column(g, "12"), (QStringList{QStringLiteral("PRI"), QStringLiteral("PRI")}));
    for (int r = 1; r < g->Rows(); ++r) {
        SCOPED_TRACE(r);
        const bool stored = Cell(g, r, "10") == u"PRI";
        EXPECT_TRUE(stored || Cell(g, r, "10") == u"Yes");
        EXPECT_EQ(g->Cell(FlexGrid::CellFontBold, r, g->ColIndex(QStringLiteral("12"))).toBool(), !stored);
    }
    EXPECT_EQ(w->RadioServiceList()->count(), 1);
    EXPECT_TRUE(w->RadioServiceList()->item(0)->text().startsWith(QStringLiteral("Land Mobile / ML - ")));
    EXPECT_TRUE(w->ReverseLinkButton()->isEnabled());

    // Reverse Link shows the other direction; the stations keep their sides.
    w->ReverseLinkButton()->click();
    EXPECT_EQ(w->LinkID(), 8);
    EXPECT_TRUE(w->ArrowReversed());
    EXPECT_EQ(w->FromStationLabel()->text(), QStringLiteral("From Station: Hill 402 Repeater"));
    EXPECT_EQ(w->Grid()->Rows(), 2);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Stored gains and losses are ratios, shown in decibels: the earth station's 400 W into its
// 52.2 dBi dish over a 3 dB coupling loss radiate 26.02 - 3 + 52.2 = 75.22 dBW.
// The cells of classified values take the user's colour of their class, loaded as the program
// loads it at start-up; values without a class of their own show the unclassified colour.
TEST_F(LinkViewsTest, ViewLinkColoursClassifiedCellsInTheUsersColours)
{
    const testsupport::ScopedScreenColours colours(folder.path());
    for (const char* row : {"'Transmitter', 'TxID = 3', 'TxID = 3', 'TxNomenclature', 3",
                            "'TxFreq', 'TxFreqID = 3', 'TxID = 3', 'LowTuned', 2"})
        data->Execute(QStringLiteral("insert into Field_Supp (TableName, SqlKey, LogicalRecordSqlKey, FieldName, Class) "
                                     "values (%1)").arg(QLatin1String(row)));
    auto w = ViewLink(9);  // both channels of the transmitter 3 in its tuning range 3
    ASSERT_TRUE(w->Ready());
    const FlexGrid* g = w->Grid();
    const auto background = [g](int row, const char* key) {
        return CLng(g->Cell(FlexGrid::CellBackColor, row, g->ColIndex(QLatin1String(key))));
    };
    for (int r = 1; r < g->Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(background(r, "1"), colours.colours.secret);         // Transmitter
        EXPECT_EQ(background(r, "3"), colours.colours.confidential);   // Frequency
        EXPECT_EQ(background(r, "7"), colours.colours.unclassified);   // TX Antenna
        EXPECT_EQ(background(r, "0"), 0);                              // Radio Service: no class
    }
}

// The window takes the user's screen font; "Reverse Link" keeps the window's design font.
TEST_F(LinkViewsTest, ViewLinkTakesTheScreenFontAndReverseLinkKeepsItsOwn)
{
    IniFile ini;
    ini.SectionName(QStringLiteral("GeneralScreen"));
    ini.WriteString(QStringLiteral("ScreenFont"), QStringLiteral("Name:<Courier New>,CharSet:0,Size:14,Weight:400,"
                                                                 "Bold:False,Italic:False,StrikeThrough:False,Underline:False"));
    const testsupport::ScopedScreenColours preferences(folder.path());
    auto w = ViewLink(9);
    EXPECT_EQ(w->Grid()->font().pointSize(), 14);
    for (QPushButton* button : w->findChildren<QPushButton*>())
        if (button != w->ReverseLinkButton()) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_EQ(button->font().pointSize(), 14);
        }
    EXPECT_EQ(w->ReverseLinkButton()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(w->ReverseLinkButton()->font().pointSize(), 9);
}

TEST_F(LinkViewsTest, EirpOfADemoLinkIsPowerLessCouplingLossPlusGain)
{
    const double handDbw = 10 * std::log10(400.0) - 3 + 52.2;
    auto w = ViewLink(13);
    ASSERT_TRUE(w->Ready());
    ASSERT_EQ(w->Grid()->Rows(), 2);
    bool ok = false;
    const double eirp = Cell(w->Grid(), 1, "6").toDouble(&ok);
    ASSERT_TRUE(ok) << Cell(w->Grid(), 1, "6").toStdString();
    EXPECT_NEAR(10 * std::log10(eirp), handDbw, 0.01) << Cell(w->Grid(), 1, "6").toStdString();

    auto summary = Summary(4);
    ASSERT_TRUE(summary->Ready());
    const FlexGrid* g = summary->Grid();
    EXPECT_EQ(g->TextMatrix(0, g->ColIndex(QStringLiteral("8"))), QStringLiteral("TX Ant. Gain (dBi)"));
    EXPECT_TRUE(Column(g, "8").contains(QStringLiteral("52.2"))) << Column(g, "8").join(" | ").toStdString();
}

TEST_F(LinkViewsTest, AModeWhoseLinkHasNoStationClassReadsNoInBothWindows)
{
    data->Execute(QStringLiteral("delete from SelStnClasses where LinkID = 9"));
    auto view = ViewLink(9);
    EXPECT_EQ(Column(view->Grid(), "12"), (QStringList{QStringLiteral("No"), QStringLiteral("No")}));
    EXPECT_EQ(view->LinkStatusButton()->text(), QStringLiteral("Link is Invalid..."));
    EXPECT_TRUE(view->ArrowDashed());

    auto summary = Summary(3);
    const FlexGrid* g = summary->Grid();
    int seen = 0;
    for (int r = 1; r < g->Rows(); ++r) {
        if (Cell(g, r, "0") != u"Dismounted Teams")
            continue;
        ++seen;
        EXPECT_EQ(Cell(g, r, "2"), QString());
        EXPECT_EQ(Cell(g, r, "16"), QStringLiteral("No"));
    }
    EXPECT_EQ(seen, 2);
}

// The allocation table viewer as the shell would install it, keeping what it was asked.
class ViewerSpy : public LinkEditorServices
{
public:
    bool ChooseRadioServiceAndStationClass(QWidget*, const Link&) override { return false; }
    void ShowAllocationTable(QWidget*, const ConnectionPtr&, clsDD_Dsp*, const QString& toa, double start) override
    {
        asked << QStringLiteral("%1 at %2").arg(toa, NumberToText(start));
    }
    bool ChoosePolicy(QWidget*, const ConnectionPtr&, clsDD_Dsp*, double, double, bool, QString*) override { return false; }
    void ShowModel(QWidget*, clsDD_Dsp*, const QString&, const QString&, const QString&, const QString&, bool, bool) override {}
    QStringList asked;
};

TEST_F(LinkViewsTest, AllocationTableOpensAtTheCurrentRowsFrequency)
{
    auto view = ViewLink(9);
    {
        // Without the viewer the program installs: a programming error, nothing shown.
        testsupport::ExpectProgrammingErrors errors;
        view->AllocationTableButton()->click();
        EXPECT_EQ(errors.Reported().size(), 1);
        EXPECT_TRUE(TakeMessages().isEmpty());
    }

    ViewerSpy viewer;
    InstalledLinkEditorServices() = &viewer;
    view->AllocationTableButton()->click();  // the first channel is current
    view->Grid()->Select(2, 0);
    view->AllocationTableButton()->click();
    auto summary = Summary(3);
    summary->AllocationTableButton()->click();  // no data row is current
    summary->Grid()->Select(summary->Grid()->Rows() - 1, 0);  // the UHF simplex band
    summary->AllocationTableButton()->click();
    InstalledLinkEditorServices() = nullptr;
    EXPECT_EQ(viewer.asked, (QStringList{Toa() + QStringLiteral(" at 155475000"), Toa() + QStringLiteral(" at 155487500"),
                                         Toa() + QStringLiteral(" at 0"), Toa() + QStringLiteral(" at 406500000")}));
}

TEST_F(LinkViewsTest, ALinkWithoutModesIsNotShown)
{
    data->Execute(QStringLiteral("delete from RequestedModes where LinkEqID = 5"));
    LinkEditorDialogs::Context c;
    c.connection = data;
    c.dd = dd.get();
    EXPECT_FALSE(frmModesGrid::ShowFor(c, Toa(), 5));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("There are no Selected Modes for this link.")});
    EXPECT_TRUE(frmModesGrid::ShowFor(c, Toa(), 9));

    // An opener without a dictionary: the window makes its own.
    frmModesGrid own;
    own.SetToaSqlKey(Toa());
    own.SetConnection(data);
    own.SetLinkID(9);
    own.Setup();
    EXPECT_TRUE(own.Ready());
    EXPECT_EQ(Column(own.Grid(), "12"), (QStringList{QStringLiteral("PRI"), QStringLiteral("PRI")}));
}

// A link of very many modes: the grid takes the screen's height, less the room of the header, the
// radio service list and its label, and the whole window stays on the screen.
TEST_F(LinkViewsTest, ViewLinkOfManyModesFillsTheScreenHeightAndStaysOnIt)
{
    data->ExecuteNative(QStringLiteral("create temp table Copies as select * from RequestedModes where LinkEqID = "
                                       "(select LinkEqID from RequestedModes where ReqModeID = 10)"));
    for (int k = 1; k <= 60; ++k)
        data->ExecuteNative(QStringLiteral("update Copies set ReqModeID = ReqModeID + 100000; "
                                           "insert into RequestedModes select * from Copies"));
    auto w = ViewLink(9);
    ASSERT_TRUE(w->Ready());
    ASSERT_GT(w->Grid()->Rows(), 100);
    w->show();
    QApplication::processEvents();
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_LE(w->frameGeometry().height(), screen.height());
    EXPECT_GT(w->Grid()->height(), screen.height() / 2);
}

// Under the grid: the radio service list at the left, and at its foot, level with OK, the link
// status button, as wide as "Link is Invalid..." needs, 120 twips left of OK.
TEST_F(LinkViewsTest, ViewLinkSetsTheLinkStatusLevelWithOkAtTheListsFoot)
{
    for (const qint64 link : {9, 13}) {
        SCOPED_TRACE(link);
        auto w = ViewLink(link);
        ASSERT_TRUE(w->Ready());
        w->show();
        QApplication::processEvents();
        const QRect status = w->LinkStatusButton()->geometry();
        const QRect ok = w->OKButton()->geometry();
        const QRect list = w->RadioServiceList()->geometry();
        EXPECT_EQ(status.bottom(), ok.bottom());
        EXPECT_EQ(ok.bottom(), list.bottom());
        EXPECT_GT(status.top(), list.top());
        EXPECT_NEAR(ok.left() - status.right() - 1, w->Grid()->TwipsToPixelsX(120), 1);
        EXPECT_EQ(status.width(), w->LinkStatusButton()->fontMetrics().horizontalAdvance("Link is Invalid...") +
                                      w->Grid()->TwipsToPixelsX(200));
        EXPECT_LT(list.right(), status.left());
    }
    TakeMessages();
}

TEST_F(LinkViewsTest, BothWindowsKeepTheirColumnOrder)
{
    struct Case
    {
        const char* section;
        std::function<std::unique_ptr<QDialog>(FlexGrid*&)> open;
    };
    const Case cases[] = {
        {"ViewLinkGrid", [&](FlexGrid*& g) { auto w = ViewLink(9); g = w->Grid(); return std::unique_ptr<QDialog>(std::move(w)); }},
        {"LinkSummaryGrid", [&](FlexGrid*& g) { auto w = Summary(3); g = w->Grid(); return std::unique_ptr<QDialog>(std::move(w)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        FlexGrid* g = nullptr;
        auto first = c.open(g);
        const QStringList defaults = Keys(g);
        g->SetColPosition(g->ColIndex(QStringLiteral("3")), 0);  // the user drags a column to the front
        const QStringList moved = Keys(g);
        for (QPushButton* b : first->findChildren<QPushButton*>())
            if (b->text() == u"&OK")
                b->click();
        auto second = c.open(g);
        EXPECT_EQ(Keys(g), moved);

        // A key that no column has ends the restore where it stands (here before any move).
        IniFile ini;
        ini.SectionName(QLatin1String(c.section));
        ini.WriteString(QStringLiteral("Column0"), QStringLiteral("99"));
        auto third = c.open(g);
        EXPECT_EQ(Keys(g), defaults);
    }
}

// Esc in View Link is OK: it closes and keeps the moved column order. The links summary closes
// only through OK: Esc leaves it open, and its order is kept only when OK is pressed.
TEST_F(LinkViewsTest, EscIsOkInViewLinkAndNothingInTheSummary)
{
    struct Case
    {
        const char* section;
        bool escCloses;
        std::function<std::unique_ptr<QDialog>(FlexGrid*&)> open;
    };
    const Case cases[] = {
        {"ViewLinkGrid", true, [&](FlexGrid*& g) { auto w = ViewLink(9); g = w->Grid(); return std::unique_ptr<QDialog>(std::move(w)); }},
        {"LinkSummaryGrid", true, [&](FlexGrid*& g) { auto w = Summary(3); g = w->Grid(); return std::unique_ptr<QDialog>(std::move(w)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        FlexGrid* g = nullptr;
        auto first = c.open(g);
        const QStringList defaults = Keys(g);
        g->SetColPosition(g->ColIndex(QStringLiteral("3")), 0);
        const QStringList moved = Keys(g);
        bool leftOpen = false;
        testsupport::PressEscape(first.get(), &leftOpen);
        EXPECT_EQ(leftOpen, !c.escCloses);
        auto second = c.open(g);
        EXPECT_EQ(Keys(g), c.escCloses ? moved : defaults);
    }
}

// Cancel in the loading window: the row in hand is still filled, the rows not reached stand
// empty, and the window is not shown.
TEST_F(LinkViewsTest, SummaryCancelledWhileLoadingFillsTheRowInHandAndLeavesTheRestEmpty)
{
    testsupport::RecordingWaitLibrary wait;
    wait.cancelAtStep = 3;
    WaitWindowLibrary* before = SetWaitWindowLibrary(&wait);
    auto w = Summary(3);
    SetWaitWindowLibrary(before);
    EXPECT_FALSE(w->Ready());
    const FlexGrid* g = w->Grid();
    ASSERT_EQ(g->Rows(), 9);
    int filled = 0, empty = 0;
    for (int r = 1; r < g->Rows(); ++r) {
        bool any = false;
        for (int c = 0; c < g->Cols(); ++c)
            any = any || !g->TextMatrix(r, c).isEmpty();
        (any ? filled : empty)++;
    }
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(empty, 5);
}

TEST_F(LinkViewsTest, SummaryListsEveryModeAndHidesColumnGroups)
{
    auto w = Summary(3);
    ASSERT_TRUE(w->Ready());
    const FlexGrid* g = w->Grid();
    EXPECT_EQ(g->Rows(), 9);
    EXPECT_EQ(g->Cols(), 17);
    EXPECT_EQ(Cell(g, 1, "0"), QStringLiteral("Dismounted Teams"));
    // Both stations' locations, each once, marked by the side that has them.
    EXPECT_EQ(Cell(g, 1, "13"), QStringLiteral("Coastal operating area, NC (Tx)\rHill 402, NC (Rx)"));
    bool selfLink = false;
    for (int r = 1; r < g->Rows(); ++r)
        if (Cell(g, r, "0") == u"Patrol Vehicles" && Cell(g, r, "12") == u"Patrol Vehicles") {
            selfLink = true;
            EXPECT_EQ(Cell(g, r, "13"), QStringLiteral("Coastal operating area, NC (Tx, Rx)"));
        }
    EXPECT_TRUE(selfLink);
    const auto hidden = [&](const char* key) { return g->ColHidden(g->ColIndex(QLatin1String(key))); };
    w->HideModesBox()->click();
    w->HideStationsBox()->click();
    EXPECT_TRUE(hidden("9"));
    w->HideStationsBox()->click();
    EXPECT_FALSE(hidden("9"));  // the box clicked last decides
    EXPECT_TRUE(hidden("7"));
    EXPECT_TRUE(hidden("6"));

    // A rebuild orders the rows by the shown columns only, left to right: the hidden stations
    // and modes take no part.
    w->HideStationsBox()->click();
    w->SelectedModesOption()->click();
    ASSERT_EQ(g->Rows(), 9);
    const auto shownRow = [&](int r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            if (!g->ColHidden(c))
                cells << g->TextMatrix(r, c);
        return cells;
    };
    const auto before = [](const QStringList& a, const QStringList& b) {
        for (int i = 0; i < a.size(); ++i) {
            bool na = false, nb = false;
            const double x = a[i].toDouble(&na), y = b[i].toDouble(&nb);
            const int c = na && nb ? (x < y ? -1 : (y < x ? 1 : 0)) : a[i].compare(b[i], Qt::CaseInsensitive);
            if (c)
                return c < 0;
        }
        return false;
    };
    for (int r = 2; r < g->Rows(); ++r)
        EXPECT_FALSE(before(shownRow(r), shownRow(r - 1))) << "row " << r;

    // The accepted set of a certification without accepted modes is empty.
    auto requested = Summary(4);
    EXPECT_TRUE(requested->Ready());
    requested->AcceptedModesOption()->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("There are no records to view.")});
    EXPECT_FALSE(requested->Ready());
    EXPECT_FALSE(requested->RadiationHazardButton()->isEnabled());
}

TEST_F(LinkViewsTest, FrequencyListRebuildsOnlyWhenTheCertificationChanged)
{
    auto owned = FrequencyList(4);
    ctlFrequencyList& list = *owned;
    QSignalSpy sized(&list, &ctlFrequencyList::SizeMe);
    list.Refresh();
    EXPECT_EQ(list.BuildCount(), 1);
    EXPECT_EQ(sized.count(), 1);
    const FlexGrid* g = list.Grid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("Fairbanks Earth Station"));
    EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("TC"));

    list.Refresh();  // nothing changed: only the timestamp is read
    EXPECT_EQ(list.BuildCount(), 1);
    EXPECT_EQ(sized.count(), 1);

    data->Execute(QStringLiteral("delete from RequestedModes where ReqModeID = 15"));
    data->Execute(QStringLiteral("update Certification set Timestamp = #1/2/2027 3:04:05 PM# where CertificationID = 4"));
    list.Refresh();
    EXPECT_EQ(list.BuildCount(), 2);
    EXPECT_EQ(g->Rows(), 2);

    data->Execute(QStringLiteral("delete from RequestedModes where ReqModeID = 14"));
    list.PopulateGrid(QStringLiteral("CertificationID = 4"), true, nullptr);  // no print control: as a refresh
    EXPECT_EQ(list.BuildCount(), 2);
    data->Execute(QStringLiteral("update Certification set Timestamp = #1/3/2027# where CertificationID = 4"));
    list.Refresh();
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("There are no Selected Modes for this Certification"));
}

// In a large font a heading wider than its column wraps, and its row is as high as its lines.
TEST_F(LinkViewsTest, FrequencyListHeadingsShowWholeInALargeFont)
{
    auto owned = FrequencyList(4);
    ctlFrequencyList& list = *owned;
    Utilities::SetFontRecursive(&list, QFont(QStringLiteral("Arial"), 14), true);
    list.show();
    list.Refresh();
    FlexGrid* g = list.Grid();
    ASSERT_EQ(g->Rows(), 3);
    const int frequency = 2;
    ASSERT_TRUE(g->TextMatrix(0, frequency).startsWith("Frequency ("));
    const QFontMetrics fm(g->font());
    const QRect room(0, 0, g->columnWidth(frequency) - 6 - 14, 10000);
    const int needed = fm.boundingRect(room, Qt::TextWordWrap, g->TextMatrix(0, frequency)).height();
    EXPECT_GE(g->horizontalHeader()->height(), needed);
}

// A rebuild leaves no row current: the rows are new, and the one the user had picked may be gone
// or stand for another mode. The current column is the first.
TEST_F(LinkViewsTest, FrequencyListRebuildLeavesNoRowCurrent)
{
    auto owned = FrequencyList(4);
    ctlFrequencyList& list = *owned;
    list.show();
    list.Refresh();
    FlexGrid* g = list.Grid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), -1);
    EXPECT_EQ(g->Col(), 0);
    g->SetRow(2);
    g->SetCol(3);
    ASSERT_EQ(g->Row(), 2);
    list.Refresh();  // nothing changed: the user's row stays
    EXPECT_EQ(g->Row(), 2);
    data->Execute(QStringLiteral("delete from RequestedModes where ReqModeID = 15"));
    data->Execute(QStringLiteral("update Certification set Timestamp = #1/2/2027 3:04:05 PM# where CertificationID = 4"));
    list.Refresh();
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Row(), -1);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_FALSE(g->selectionModel()->hasSelection());
}

TEST_F(LinkViewsTest, FrequencyListSortsDesignatorsByBandwidthAndCopies)
{
    auto owned = FrequencyList(3);
    ctlFrequencyList& list = *owned;
    list.resize(900, 400);
    list.show();
    list.Refresh();
    FlexGrid* g = list.Grid();
    g->SetColPosition(g->ColIndex(QStringLiteral("4")), 0);  // moving the columns changes nothing below
    const auto bandwidths = [&] {
        std::vector<double> values;
        for (int r = 1; r < g->Rows(); ++r)
            values.push_back(g->TextMatrix(r, g->ColIndex(QStringLiteral("3"))).toDouble());
        return values;
    };
    const auto clickDesignator = [&] {
        QHeaderView* header = g->horizontalHeader();
        const int section = g->ColIndex(QStringLiteral("4"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    clickDesignator();
    std::vector<double> values = bandwidths();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    clickDesignator();
    values = bandwidths();
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    EXPECT_NE(values.front(), values.back());

    int copies = 0;
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* grid) { copies += grid == g; });
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    modKavloUtilities::SetGridCopyOptionsHandler({});
    EXPECT_EQ(copies, 2);
}

TEST_F(LinkViewsTest, FrequencyListDrawsAgainAfterAFailedBuild)
{
    auto owned = FrequencyList(4);
    ctlFrequencyList& list = *owned;
    data->Execute(QStringLiteral("drop table TxEmDes"));
    list.Refresh();
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown().front().title, QStringLiteral("Error in module ctlFrequencyList.PopulateGrid"));
    (void)TakeMessages();
    EXPECT_TRUE(list.Grid()->Redraw());
    list.Refresh();  // the failed build is not taken for a good one
    EXPECT_EQ(TakeMessages().size(), 1);
}

TEST_F(LinkViewsTest, PrintedFrequencyListReadsBackFromThePdf)
{
    auto owned = FrequencyList(0);
    ctlFrequencyList& list = *owned;
    list.Refresh();
    print::PrintDoc doc;
    doc.StartDoc();
    doc.SetMarginLeft(720.0);
    doc.SetMarginBottom(720.0);
    doc.SetFontName(QStringLiteral("Times New Roman"));
    doc.SetFontSize(10);
    doc.PrintParagraph(QStringLiteral("Cover"));
    const QString key = QStringLiteral("CertificationID = 3");
    list.PopulateGrid(key, true, &doc);
    const int pages = doc.PageCount();
    EXPECT_GE(pages, 2);
    // The host's page settings and font are as they were.
    EXPECT_EQ(doc.MarginLeft(), 720.0);
    EXPECT_EQ(doc.MarginBottom(), 720.0);
    EXPECT_EQ(doc.FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(doc.FontSize(), 10.0);
    EXPECT_FALSE(doc.FontBold());
    EXPECT_EQ(doc.Header(), QString());
    // A print request always prints, also when nothing changed since the last build.
    list.PopulateGrid(key, true, &doc);
    EXPECT_GT(doc.PageCount(), pages);
    doc.EndDoc();

    const QString pdf = folder.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(doc.WritePdf(pdf));
    const QString text = testsupport::PdfText(pdf, 2, pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Frequency List")));
    EXPECT_TRUE(text.contains(QStringLiteral("CONFIDENTIAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("(U) Hill 402")));
    EXPECT_TRUE(text.contains(QStringLiteral("(U) Land Mobile")));
    EXPECT_FALSE(testsupport::PdfText(pdf, 1, 1).contains(QStringLiteral("CONFIDENTIAL")));
}

TEST_F(LinkViewsTest, DiagramShowsTheFrequencyListOfItsCertification)
{
    ctlDiagramEditor editor;
    editor.resize(900, 700);
    editor.SetConnection(data);
    editor.SetDD_Dsp(dd.get());
    editor.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = 4"));
    editor.Setup();
    editor.show();
    editor.Activate();
    ctlFrequencyList* list = editor.FrequencyList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->Grid()->Rows(), 3);
    // A stored change of the certification shows at the diagram's next repaint.
    data->Execute(QStringLiteral("delete from RequestedModes where ReqModeID = 15"));
    data->Execute(QStringLiteral("update Certification set Timestamp = #1/2/2027# where CertificationID = 4"));
    editor.RecreateDiagram();
    QApplication::processEvents();
    EXPECT_EQ(list->Grid()->Rows(), 2);
    editor.FrequencyListBox()->click();
    EXPECT_FALSE(list->isVisible());
}

// A certification without modes: the diagram's list shows its message whole, in the box it is
// given, however narrow its column.
TEST_F(LinkViewsTest, DiagramShowsTheWholeMessageOfAListWithoutModes)
{
    data->Execute(QStringLiteral("delete from RequestedModes"));
    ctlDiagramEditor editor;
    editor.resize(900, 700);
    editor.SetConnection(data);
    editor.SetDD_Dsp(dd.get());
    editor.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = 4"));
    editor.Setup();
    editor.show();
    editor.Activate();
    QApplication::processEvents();
    ctlFrequencyList* list = editor.FrequencyList();
    ASSERT_TRUE(list->isVisible());
    const FlexGrid* g = list->Grid();
    ASSERT_EQ(g->Rows(), 1);
    const QString message = g->TextMatrix(0, 0);
    EXPECT_EQ(message, QStringLiteral("There are no Selected Modes for this Certification"));
    const int width = g->TwipsToPixelsX(g->ColWidth(0));
    const QRect needed = QFontMetrics(g->font()).boundingRect(QRect(0, 0, width - 6, 100000), Qt::TextWordWrap, message);
    EXPECT_GE(g->TwipsToPixelsY(g->RowHeight(0)), needed.height());
    // The box the diagram gives the list holds the cell.
    EXPECT_GE(list->width(), width);
    EXPECT_GE(list->height(), g->TwipsToPixelsY(g->RowHeight(0)));
    // Built again after a change of the certification (a station dropped), the same.
    editor.DragDropEvent(QStringLiteral("Fixed"), 6000, 6000);
    QApplication::processEvents();
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_GE(g->TwipsToPixelsY(g->RowHeight(0)), needed.height());
    EXPECT_GE(list->height(), g->TwipsToPixelsY(g->RowHeight(0)));
}

}  // namespace

TEST_F(LinkViewsTest, TheLinkWindowsBelongToTheMainWindowWhileAnotherProgramHasTheFocus)
{
    // The user switched to another program: no window of this one is active when a command
    // opens the links summary or View Link.
    QMainWindow main;
    main.setObjectName(QStringLiteral("MDIFrmMain"));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    LinkEditorWindows windows(nullptr);
    LinkEditorDialogs::Context context;
    context.connection = data;
    context.dd = dd.get();
    context.certificationSqlKey = QStringLiteral("CertificationID = 3");
    const std::pair<const char*, std::function<bool()>> roads[] = {
        {"frmLinkSummary", [&] { return windows.ShowSummary(context); }},
        {"frmModesGrid", [&] { return windows.ViewModes(context, Toa(), 9); }},
    };
    for (const auto& [name, open] : roads) {
        SCOPED_TRACE(name);
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        QWidget* owner = nullptr;
        dialogs.OnModal(QLatin1String(name), [&](QObject* dialog) {
            owner = static_cast<QWidget*>(dialog)->parentWidget();
            return int(ModalRejected);
        });
        EXPECT_TRUE(open());
        EXPECT_EQ(owner, &main);
    }
}
