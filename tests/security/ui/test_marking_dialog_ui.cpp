// The classification markings dialog as the query window's text file and printout use it: the
// gathered marking is shown, confirmed or raised, and the output carries it.
#include "../SecurityFixture.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "query/ui/QueryOutputOpeners.h"
#include "query/ui/frmQuery.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/ui/SecurityCheckGrid.h"
#include "security/ui/SecurityDateField.h"
#include "security/ui/SecurityWindows.h"
#include "security/ui/frmClassificationMarkings.h"
#include <QFontMetrics>
#include <QHeaderView>
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "ScreenColours.h"
#include "shell/clsActionMgr.h"

namespace {
int Row(SecurityCheckGrid* grid, const QString& code)
{
    for (int r = 0; r < grid->DataRows(); ++r)
        if (grid->Grid()->TextMatrix(r + 1, 1) == code)
            return r;
    return -1;
}
}  // namespace

class MarkingDialogUi : public SecurityTest
{
protected:
    void SetUp() override
    {
        SecurityTest::SetUp();
        SecurityWindows::Install();
        actions.SetNoPrompt(false);
        window = std::make_unique<frmQuery>();
        window->SetConnection(data);
        window->SetDD_Dsp(dd.get());
        window->SetActionMgr(&actions);
        window->SetQueryName(QStringLiteral("Unnamed1"));
        window->SetLogicalRecordName(QStringLiteral("Certification"));
        window->Setup();
        window->DoQuery();
        ASSERT_EQ(window->Tabs()->currentIndex(), 1);
        dialogs.ClearShown();
    }
    void TearDown() override
    {
        QueryOutputOpeners::SetMarkingDialog(nullptr);
        window.reset();
        SecurityTest::TearDown();
    }
    // Answers the markings dialog: raised to Secret with a date instruction and code B.
    void RaiseToSecret()
    {
        dialogs.OnModal("frmClassificationMarkings", [this](QObject* o) {
            auto* d = static_cast<frmClassificationMarkings*>(o);
            gathered = d->Model().level;
            d->Option(3)->click();
            d->DeclassChoice()->setCurrentIndex(0);
            SecurityDateField::SetDate(d->DeclassDate(), QDate(2040, 12, 31));
            d->SpecialHandling()->Tick(Row(d->SpecialHandling(), "B"), true);
            d->OkButton()->click();
            return d->Canceled() ? ModalRejected : ModalAccepted;
        });
    }

    // The dialog as an output of these certifications opens it.
    void SetUpOver(frmClassificationMarkings& d, const QStringList& keys)
    {
        d.SetLogicalRecordName("Certification");
        d.SetDD_Dsp(dd.get());
        d.SetConnection(data);
        d.Reset();
        for (const QString& key : keys)
            d.Gathering().CalcMarkingsGivenSqlKey(key);
        d.Setup();
    }

    clsActionMgr actions;
    std::unique_ptr<frmQuery> window;
    int gathered = 0;
};

TEST_F(MarkingDialogUi, ExportCarriesTheConfirmedMarkingAndCompanion)
{
    RaiseToSecret();
    dialogs.AnswerLongText(false, false);
    const QString file = folder.filePath("results.txt");
    window->ExportGridToFile(file);
    EXPECT_GE(gathered, 1);
    ASSERT_TRUE(QFile::exists(file));
    QFile companion(folder.filePath("results_Security.txt"));
    ASSERT_TRUE(companion.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(companion.readAll());
    EXPECT_TRUE(text.contains("is\r\n\r\n  SECRET - SPECIAL HANDLING\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Declassify On: 20401231")) << text.toStdString();
    bool confirmed = false;
    for (const DialogRecord& r : dialogs.Shown())
        if (r.kind == "LongText" && r.title == "Save to File - Security Markings")
            confirmed = r.text.contains("SECRET - SPECIAL HANDLING");
    EXPECT_TRUE(confirmed);
}

TEST_F(MarkingDialogUi, CancelWritesNothing)
{
    dialogs.OnModal("frmClassificationMarkings", [](QObject* o) {
        auto* d = static_cast<frmClassificationMarkings*>(o);
        QTest::keyClick(d, Qt::Key_Escape);
        return d->Canceled() ? ModalRejected : ModalAccepted;
    });
    const QString file = folder.filePath("results.txt");
    window->ExportGridToFile(file);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(folder.filePath("results_Security.txt")));
}

TEST_F(MarkingDialogUi, PrintCarriesTheMarking)
{
    RaiseToSecret();
    QString header;
    QStringList firstPage;
    dialogs.OnModal("frmPrintPreview", [&](QObject* d) {
        print::PrintDoc& doc = static_cast<frmPrintPreview*>(d)->VSPrinter();
        header = doc.Page(1).header;
        for (const print::PrintOp& op : doc.Page(1).ops)
            if (op.kind == print::PrintOp::Text)
                firstPage << op.text;
        return int(ModalRejected);
    });
    window->PrintGrid();
    EXPECT_TRUE(header.contains("SECRET - SPECIAL HANDLING")) << header.toStdString();
    EXPECT_TRUE(firstPage.join(" ").contains("SPECIAL HANDLING INSTRUCTION SUMMARY")) << firstPage.join("|").toStdString();
}

TEST_F(MarkingDialogUi, DialogOverClassifiedCertifications)
{
    frmClassificationMarkings d;
    SetUpOver(d, {HarborRadar(), PolarStation()});
    EXPECT_TRUE(d.Option(2)->isChecked());
    EXPECT_FALSE(d.Option(1)->isEnabled());
    EXPECT_TRUE(d.Option(4)->isHidden());
    EXPECT_EQ(d.DeclassChoice()->currentIndex(), 1);
    EXPECT_EQ(d.Source()->text(), "Derived From: J/F 12: 9034");
    EXPECT_TRUE(d.SpecialHandling()->IsTicked(Row(d.SpecialHandling(), "B")));
    EXPECT_EQ(d.Marking(), "CONFIDENTIAL - SPECIAL HANDLING");
    EXPECT_TRUE(d.Cover().contains("Declassify On: DEX5  (Exempt from automatic declassification"));
}

// At a 12-point screen font the check lists' headings ("Reason for Exemption") are as high as
// their letters.
TEST_F(MarkingDialogUi, CheckListHeadingsAreAsHighAsTheScreenFont)
{
    IniFile ini;
    ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
    ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                  "StrikeThrough:False,Underline:False");
    modKavloUtilities::LoadPreferences();
    frmClassificationMarkings d;
    testsupport::LoadDefaultScreenColours();
    for (const char* name : {"grdDeclass", "grdSpecialHandling"}) {
        SCOPED_TRACE(name);
        auto* grid = d.findChild<FlexGrid*>(name);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->font().pointSize(), 12);
        EXPECT_GE(grid->horizontalHeader()->height(), QFontMetrics(grid->font()).height() + 2);
    }
}

TEST_F(MarkingDialogUi, ShowsTheUsersScreenFontWithItsGroupTitlesBold)
{
    IniFile ini;
    ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
    ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,Italic:False,"
                                  "StrikeThrough:False,Underline:False");
    modKavloUtilities::LoadPreferences();
    frmClassificationMarkings d;
    testsupport::LoadDefaultScreenColours();
    const QList<QGroupBox*> groups = d.findChildren<QGroupBox*>();
    ASSERT_FALSE(groups.isEmpty());
    for (QGroupBox* group : groups) {
        EXPECT_EQ(group->font().family(), "Arial") << group->title().toStdString();
        EXPECT_EQ(group->font().pointSize(), 12) << group->title().toStdString();
        EXPECT_TRUE(group->font().bold()) << group->title().toStdString();
        for (QWidget* inside : group->findChildren<QWidget*>()) {
            EXPECT_EQ(inside->font().pointSize(), 12) << inside->metaObject()->className();
            EXPECT_FALSE(inside->font().bold()) << inside->metaObject()->className();
        }
    }
    EXPECT_EQ(d.OkButton()->font().pointSize(), 12);
}

TEST_F(MarkingDialogUi, MarkingTakesOnlyTheFourLevelLetters)
{
    frmClassificationMarkings d;
    d.SetLogicalRecordName("Certification");
    d.SetDD_Dsp(dd.get());
    d.SetConnection(data);
    d.Reset();
    d.Setup();
    d.SetMarking("secret");
    EXPECT_TRUE(d.Option(3)->isChecked());
    for (const char* text : {"X", "", "1", "Zulu"}) {
        SCOPED_TRACE(text);
        try {
            d.SetMarking(QString::fromLatin1(text));
            ADD_FAILURE() << "no error raised";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 1101);
            EXPECT_EQ(e.Description(), "Program error on Let frmClassificationMarkings.Marking");
        }
        EXPECT_TRUE(d.Option(3)->isChecked()) << "the level stays";
        EXPECT_EQ(d.Marking(), "SECRET");
    }
    for (const char* text : {"X", ""}) {
        SCOPED_TRACE(text);
        try {
            d.SetMaximumMarking(QString::fromLatin1(text));
            ADD_FAILURE() << "no error raised";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 1101);
            EXPECT_EQ(e.Description(), "Program error on Let frmClassificationMarkings.MaximumMarking");
        }
    }
    d.SetMaximumMarking("C");
    EXPECT_FALSE(d.Option(3)->isVisibleTo(&d));
    EXPECT_TRUE(d.Option(2)->isVisibleTo(&d));
    // Secret was selected: it is cleared with the options above the maximum, none is selected,
    // and the user picks one of those still offered.
    for (int level = 1; level <= 4; ++level)
        EXPECT_FALSE(d.Option(level)->isChecked()) << level;
    EXPECT_FALSE(d.Marking().startsWith("SECRET")) << d.Marking().toStdString();
    d.Option(2)->click();
    EXPECT_TRUE(d.Option(2)->isChecked());
    EXPECT_EQ(d.Marking(), "CONFIDENTIAL");
}

// Each time the dialog becomes active its special-handling list shows the last ticked code as the
// current row; when the last real code is unticked the list falls back to "A" and scrolls to it.
TEST_F(MarkingDialogUi, SpecialHandlingShowsTheLastTickedCodeOnEachActivation)
{
    for (char code = 'F'; code <= 'Z'; ++code)
        data->Execute(QString("insert into SpHand (SpHandCode, SpHand) values ('%1', 'Handling %1')").arg(code));
    frmClassificationMarkings d;
    d.SetLogicalRecordName("Certification");
    d.SetDD_Dsp(dd.get());
    d.SetConnection(data);
    d.Reset();
    d.Setup();
    SecurityCheckGrid* codes = d.SpecialHandling();
    FlexGrid* grid = codes->Grid();
    const int a = Row(codes, "A"), y = Row(codes, "Y");
    ASSERT_GE(a, 0);
    ASSERT_GT(y, a);
    codes->Tick(y, true);
    grid->SetRow(a + 1);
    d.resize(d.minimumSize());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(grid->Row(), y + 1) << "the last ticked code";
    // Away to another window and back: the same again.
    grid->SetRow(a + 1);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(grid->Row(), y + 1);
    // The only real code unticked: "A" is ticked and scrolled to the top of the list.
    grid->SetTopRow(grid->Rows() - 1);
    ASSERT_GT(grid->TopRow(), a + 1) << "the list scrolls";
    codes->Tick(y, false);
    EXPECT_TRUE(codes->IsTicked(a));
    EXPECT_EQ(grid->TopRow(), a + 1);
}

// An unclassified output leaves the exemption list empty; its headings still show whole, at the
// default font and at 12 points.
TEST_F(MarkingDialogUi, AnEmptyExemptionListShowsItsHeadingsWhole)
{
    for (const int size : {9, 12}) {
        SCOPED_TRACE(size);
        IniFile ini;
        ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
        ini.WriteString("ScreenFont", QString("Name:<Arial>,CharSet:0,Size:%1,Weight:400,Bold:False,Italic:False,"
                                              "StrikeThrough:False,Underline:False").arg(size));
        modKavloUtilities::LoadPreferences();
        frmClassificationMarkings d;
        d.SetLogicalRecordName("Certification");
        d.SetDD_Dsp(dd.get());
        d.SetConnection(data);
        d.Reset();
        d.Gathering().CalcMarkingsGivenSqlKey(CertKey("Ridgeline Microwave Backbone"));
        d.Setup();
        ASSERT_TRUE(d.Option(1)->isChecked());
        FlexGrid* grid = d.Exemptions()->Grid();
        ASSERT_EQ(d.Exemptions()->DataRows(), 0);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const QFontMetrics metrics(grid->font());
        EXPECT_EQ(grid->font().pointSize(), size);
        for (int c = 1; c < grid->Cols(); ++c) {
            const QString heading = grid->TextMatrix(0, c);
            EXPECT_GE(grid->TwipsToPixelsX(grid->ColWidth(c)), metrics.horizontalAdvance(heading)) << heading.toStdString();
        }
    }
}

// The cover sheet's special handling is given by the keys alone: Space on a code ticks it beside
// the codes ticked before, or clears it, and the marking follows.
TEST_F(MarkingDialogUi, SpecialHandlingIsTickedBySpace)
{
    frmClassificationMarkings d;
    SetUpOver(d, {HarborRadar()});
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    SecurityCheckGrid* codes = d.SpecialHandling();
    const int b = Row(codes, "B"), c = Row(codes, "C");
    ASSERT_TRUE(codes->IsTicked(b));
    codes->Grid()->setFocus(Qt::TabFocusReason);
    codes->SetCurrent(b);
    QTest::keyClick(codes->Grid(), Qt::Key_Down);
    ASSERT_EQ(codes->Grid()->Row(), c + 1);
    QTest::keyClick(codes->Grid(), Qt::Key_Space);
    EXPECT_TRUE(codes->IsTicked(c));
    EXPECT_TRUE(codes->IsTicked(b)) << "several real codes may stand together";
    EXPECT_EQ(d.SpecialHandlingCodes(), "BC");
    QTest::keyClick(codes->Grid(), Qt::Key_Up);
    QTest::keyClick(codes->Grid(), Qt::Key_Space);
    EXPECT_FALSE(codes->IsTicked(b));
    EXPECT_EQ(d.SpecialHandlingCodes(), "C");
    EXPECT_EQ(d.Marking(), "CONFIDENTIAL - SPECIAL HANDLING");
}
