// The table-of-allocation editor on the demo table, driven as a user drives it.
#include "../ToaFixture.h"

#include "allocation/ui/ctlGenericMatrix.h"
#include "allocation/ui/frmTOA.h"
#include "editors/ui/ctlGridEditor.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/print/PrintDoc.h"
#include "reports/ui/frmPrintPreview.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"
#include "RecordingWaitWindow.h"
#include "../../editors/RecordEditorTyping.h"
#include "editors/ui/frmRecordEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QTest>

class ToaEditorTest : public ToaTest {
protected:
    std::unique_ptr<frmTOA> OpenEditor(bool certifier)
    {
        if (certifier)
            rights.AddAccessRight(clsAccessRights::Certifier());
        auto form = std::make_unique<frmTOA>();
        form->SetConnection(data);
        form->SetDD_Dsp(dd.get());
        form->SetAccessRights(&rights);
        form->SetToaSqlKey(QStringLiteral("ToaID = %1").arg(demoToaId));
        EXPECT_TRUE(form->Setup());
        return form;
    }
    // Check... on the editor: the texts the report prints into the preview.
    QStringList PrintedCheck(frmTOA& form)
    {
        QStringList printed;
        dialogs.OnModal("frmPrintPreview", [&](QObject* d) {
            const print::PrintDoc& doc = static_cast<frmPrintPreview*>(d)->VSPrinter();
            for (int p = 1; p <= doc.PageCount(); ++p)
                for (const print::PrintOp& op : doc.Page(p).ops)
                    if (op.kind == print::PrintOp::Text)
                        printed << op.text;
            return int(ModalAccepted);
        });
        form.CheckButton()->click();
        return printed;
    }
    // The station classes and radio services (with their mark) of the band with the upper edge
    // in a stored version, sorted.
    QStringList StoredAt(qint32 toaId, double high)
    {
        QStringList found;
        const QString band = QStringLiteral("(select AllocationSeq from AllocationFrequency where ToaID = %1 and HighFreq = %2)")
                                 .arg(toaId)
                                 .arg(QString::number(high, 'g', 17));
        for (RecordsetPtr rs = data->Execute(QStringLiteral("select StationClassCode from AllocationStationClass where "
                                                            "ToaID = %1 and AllocationSeq = %2").arg(toaId).arg(band));
             !rs->IsEOF(); rs->MoveNext())
            found << rs->Fields(0).Value().toString();
        for (RecordsetPtr rs = data->Execute(QStringLiteral("select RadioService, PrimarySecondary from AllocationRadioService "
                                                            "where ToaID = %1 and AllocationSeq = %2").arg(toaId).arg(band));
             !rs->IsEOF(); rs->MoveNext())
            found << rs->Fields(0).Value().toString() + u'/' + rs->Fields(1).Value().toString();
        found.sort();
        return found;
    }
    clsAccessRights rights;
};

TEST_F(ToaEditorTest, EveryTabShowsItsContentAndOkSavesANewVersion)
{
    auto form = OpenEditor(true);
    EXPECT_TRUE(form->windowTitle().startsWith("[Table Of Allocation] ")) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->OKButton()->isVisibleTo(form.get()));
    EXPECT_EQ(form->Tabs()->count(), 9);
    EXPECT_EQ(form->Tabs()->currentIndex(), ToaTabStationTypes);
    for (int tab = 0; tab < 9; ++tab) {
        SCOPED_TRACE(form->Tabs()->tabText(tab).toStdString());
        form->Tabs()->setCurrentIndex(tab);
        EXPECT_EQ(form->Tabs()->currentIndex(), tab);
        if (ctlGenericMatrix* m = form->Matrix(tab)) {
            EXPECT_GT(m->Grid()->Rows(), 2);
            EXPECT_GT(m->Grid()->Cols(), 2);
        }
    }
    EXPECT_TRUE(form->RadioServiceBandsCount()->text().endsWith(" rows"));
    EXPECT_GT(form->RadioServiceBandsGrid()->Rows(), 1);
    // The bands' services are headed by the working table's columns, the frequencies with their unit.
    QStringList headings;
    for (int c = 0; c < form->RadioServiceBandsGrid()->Cols(); ++c)
        if (!form->RadioServiceBandsGrid()->ColHidden(c))
            headings << form->RadioServiceBandsGrid()->TextMatrix(0, c);
    EXPECT_EQ(headings, (QStringList{"RadioService", "Low Freq (Hz)", "High Freq (Hz)", "PrimarySecondary"}));
    // A tick on the links matrix lands in the working table at once.
    form->Tabs()->setCurrentIndex(ToaTabLinks);
    ctlGenericMatrix* links = form->Matrix(ToaTabLinks);
    int row = -1, col = -1;
    for (int r = 2; r < links->Grid()->Rows() && row < 0; ++r)
        for (int c = 2; c < links->Grid()->Cols() && row < 0; ++c)
            if (links->Grid()->Cell(FlexGrid::CellChecked, r, c).toInt() == grid::Unchecked)
                row = r, col = c;
    ASSERT_GE(row, 0);
    const long before = Count("TmpToa_StationTypeLink");
    links->CellClicked(row, col);
    EXPECT_EQ(links->Grid()->Cell(FlexGrid::CellChecked, row, col).toInt(), grid::Checked);
    EXPECT_EQ(Count("TmpToa_StationTypeLink"), before + 1);
    form->NameBox()->setText("Edited table");
    // The pair of station types just linked may have no radio service: the warning is answered OK.
    dialogs.Answer(vbOK);
    form->OKButton()->click();
    EXPECT_FALSE(form->Canceled());
    EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 0);
    EXPECT_EQ(Count("TableOfAllocation where ToaName = 'Edited table'"), 1);
    EXPECT_EQ(Count(QStringLiteral("StationTypeLink where ToaID <> %1").arg(demoToaId)), before + 1);
    EXPECT_EQ(WorkingTables(), 0);
}

TEST_F(ToaEditorTest, CancelLeavesTheStoredTablesAndNoWorkingTable)
{
    const long rows = Count("AllocationFrequency") + Count("RSStnClass") + Count("StationTypeLink");
    auto form = OpenEditor(false);
    // The demo table is approved: a user who is no certifier only looks.
    EXPECT_TRUE(form->ToaReadOnly());
    EXPECT_FALSE(form->OKButton()->isVisibleTo(form.get()));
    EXPECT_EQ(form->CancelButton()->text(), "Close");
    EXPECT_TRUE(form->windowTitle().endsWith(" (READONLY)"));
    form->Tabs()->setCurrentIndex(ToaTabLinks);
    ctlGenericMatrix* links = form->Matrix(ToaTabLinks);
    const long before = Count("TmpToa_StationTypeLink");
    links->CellClicked(2, 2);
    EXPECT_EQ(Count("TmpToa_StationTypeLink"), before);
    form->CancelButton()->click();
    EXPECT_TRUE(form->Canceled());
    EXPECT_EQ(Count("AllocationFrequency") + Count("RSStnClass") + Count("StationTypeLink"), rows);
    EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 1);
    EXPECT_EQ(WorkingTables(), 0);
}

TEST_F(ToaEditorTest, CheckPrintsTheReportIntoThePreview)
{
    auto form = OpenEditor(true);
    const QString all = PrintedCheck(*form).join(' ');
    EXPECT_EQ(all.count("None found.  GOOD."), 15) << all.toStdString();
    EXPECT_TRUE(all.contains("Checking for Station Types that have no Links."));
    EXPECT_TRUE(all.contains("Checking for bands that overlap or share a number."));
    // A palette entry no station type uses is found on the next run.
    form->Workspace()->Run("insert into TmpToa_StationPalette (ToaID, PaletteType, PaletteIconFilename, DisplayOrder) "
                           "values (0, 'Unused', 'u.bmp', 99)");
    EXPECT_TRUE(PrintedCheck(*form).join(' ').contains("Unused"));
    form->CancelButton()->click();
}

TEST_F(ToaEditorTest, HeaderFieldsComeFromTheDictionaryAndLoadingAndSavingShowTheirProgress)
{
    testsupport::ScopedRecordingWait wait;
    auto form = OpenEditor(true);
    // Loading: eight steps, no Cancel, closed at the end.
    EXPECT_TRUE(wait.calls.contains("init 8 no cancel")) << wait.calls.join(',').toStdString();
    EXPECT_EQ(wait.updates, (QList<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(wait.lines.first(), "Loading Table of Allocation..");
    EXPECT_EQ(wait.calls.last(), "gone");

    // The header fields are set up from their items and show the stored row.
    const QString stored = Scalar(QStringLiteral("select ToaName from TableOfAllocation where ToaID = %1").arg(demoToaId)).toString();
    struct Case {
        DataItemControl* control;
        const char* label;
        QString value;
    };
    const Case cases[] = {{form->NameBox(), "TOA Name:", stored},
                          {form->CoordinationBox(), "Coordination ID:", "J/F 12"},
                          {form->ApprovalBox(), "Approval Status:", "Approved"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.control->Label(), c.label);
        EXPECT_EQ(c.control->Text(), c.value);
        EXPECT_FALSE(c.control->ClassificationVisible());
        EXPECT_TRUE(c.control->isEnabled()) << "a certifier edits every field";
    }
    EXPECT_EQ(form->NameBox()->ToolTipText(), "Name of the table of frequency allocations");
    EXPECT_EQ(form->ApprovalBox()->Value().toString(), "Approved");

    // OK: six steps with their lines; what the user typed and chose is stored.
    form->NameBox()->setText("Renamed table");
    form->ApprovalBox()->setValue("Unapproved");
    wait.calls.clear();
    wait.updates.clear();
    wait.lines.clear();
    form->OKButton()->click();
    EXPECT_FALSE(form->Canceled());
    EXPECT_TRUE(wait.calls.contains("init 6")) << wait.calls.join(',').toStdString();
    EXPECT_EQ(wait.updates, (QList<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(wait.lines, (QStringList{"Checking data..", "Applying updates to temporary tables..", "Keying records.",
                                       "Cleaning up orphans..", "Saving to database..", "Deleting old version of TOA."}));
    EXPECT_EQ(wait.calls.last(), "gone");
    EXPECT_EQ(Count("TableOfAllocation where ToaName = 'Renamed table' and Approved = 'Unapproved'"), 1);
}

TEST_F(ToaEditorTest, CancelInTheSaveProgressWritesNothingAndOkCanBePressedAgain)
{
    auto form = OpenEditor(true);
    testsupport::ScopedRecordingWait wait;
    wait.cancelAtStep = 2;
    form->NameBox()->setText("Renamed table");
    TakeMessages();
    form->OKButton()->click();
    EXPECT_EQ(TakeMessages(), QStringList{"\n\nTOA not saved."});
    EXPECT_EQ(Count("TableOfAllocation where ToaName = 'Renamed table'"), 0);
    EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 1);
    wait.cancelAtStep = -1;
    form->OKButton()->click();
    EXPECT_EQ(Count("TableOfAllocation where ToaName = 'Renamed table'"), 1);
    EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 0);
}

// OK on a tab whose rows its check refuses: the refusal is said once, by the tab, and the tab
// stays selected with nothing saved. A refusal on another tab is still said, by the save, which
// selects that tab.
TEST_F(ToaEditorTest, OkSaysARefusalOnceWhetherTheTabShownOrTheSaveFindsIt)
{
    struct Case {
        const char* what;
        int shown;                        // the tab OK is pressed on
        RecordsetPtr clsToaWorkspace::*set;
        const char* field;                // blanked in the first row
        const char* message;
        int refusedTab;                   // the tab selected afterwards
    };
    const Case cases[] = {
        {"palette icon, on its tab", ToaTabStationTypes, &clsToaWorkspace::StationPaletteRecordSet, "PaletteIconFilename",
         "PaletteIconFilename may not be blank.", ToaTabStationTypes},
        {"radio service, on its tab", ToaTabRadioServices, &clsToaWorkspace::RadioServiceRecordSet, "RadioService",
         "RadioService may not be blank.", ToaTabRadioServices},
        {"station class name, on its tab", ToaTabStationClasses, &clsToaWorkspace::StationClassRecordSet, "Name",
         "Name may not be blank.", ToaTabStationClasses},
        {"band edge, on its tab", ToaTabBands, &clsToaWorkspace::AllocationFrequencyRecordSet, "HighFreq",
         "HighFreq may not be blank.", ToaTabBands},
        {"palette icon, from the bands tab", ToaTabBands, &clsToaWorkspace::StationPaletteRecordSet,
         "PaletteIconFilename", "PaletteIconFilename may not be blank.", ToaTabStationTypes},
        {"band edge, from the links tab", ToaTabLinks, &clsToaWorkspace::AllocationFrequencyRecordSet, "HighFreq",
         "HighFreq may not be blank.", ToaTabBands},
    };
    const long versions = Count("TableOfAllocation");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = OpenEditor(true);
        form->Tabs()->setCurrentIndex(c.shown);
        const RecordsetPtr& rs = form->Workspace()->*c.set;
        ASSERT_TRUE(rs);
        rs->MoveFirst();
        rs->Fields(QString::fromLatin1(c.field)).SetValue(Null());
        rs->Update();
        TakeMessages();
        form->OKButton()->click();
        EXPECT_EQ(TakeMessages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(form->Tabs()->currentIndex(), c.refusedTab);
        EXPECT_NE(form->result(), int(QDialog::Accepted));
        EXPECT_EQ(Count("TableOfAllocation"), versions);
        form->CancelButton()->click();
    }
}

TEST_F(ToaEditorTest, TheUsersStateColoursReachTheEditorsControls)
{
    IniFile ini;
    ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
    ASSERT_TRUE(ini.WriteString("ModifiedValidColor", "255"));
    modKavloUtilities::LoadPreferences();
    auto form = OpenEditor(false);
    EXPECT_EQ(form->NameBox()->property("ModifiedValidColor").toInt(), 255);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form->Editor(i)->ModifiedValidColor(), 255u) << i;
    ini.WriteString("ModifiedValidColor", QString::number(GeneralSettings::DefaultColor("ModifiedValidColor")));
    modKavloUtilities::LoadPreferences();
}

// A grid editor stores its working row when the focus leaves it for another control of the
// editor: a palette type added with New... is in its working table (and so offered to the
// diagram station types beside it) as soon as the user moves on, not only at the tab's leaving.
TEST_F(ToaEditorTest, ARowAddedInAnEditorReachesItsWorkingTableWhenTheFocusLeavesIt)
{
    auto form = OpenEditor(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ASSERT_EQ(form->Tabs()->currentIndex(), ToaTabStationTypes);
    ctlGridEditor* palette = form->Editor(0);
    ctlGridEditor* types = form->Editor(1);
    palette->Grid()->setFocus();
    QApplication::processEvents();
    dialogs.OnModal("frmRecordEditor", [](QObject* o) {
        auto* editor = qobject_cast<frmRecordEditor*>(o);
        editor->show();
        TypeIntoRecordEditor(*editor, "PaletteType", "Tower");
        TypeIntoRecordEditor(*editor, "PaletteIconFilename", "tower.bmp");
        editor->OK();
        return editor->Canceled() ? int(ModalRejected) : int(ModalAccepted);
    });
    palette->NewRow();
    // The dialog gone, the editor's window is the active one again.
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 1000));
    EXPECT_EQ(Count("TmpToa_StationPalette where PaletteType = 'Tower'"), 0) << "still being edited";
    // Within the editor the row stays in hand.
    palette->Grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Count("TmpToa_StationPalette where PaletteType = 'Tower'"), 0);
    types->Grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Count("TmpToa_StationPalette where PaletteType = 'Tower'"), 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->Tabs()->currentIndex(), ToaTabStationTypes);
    form->CancelButton()->click();
    EXPECT_EQ(Count("StationPalette where PaletteType = 'Tower'"), 0);
}

// A description longer than its box shows its start.
TEST_F(ToaEditorTest, ALongDescriptionReadsFromItsStart)
{
    const QString text = QStringLiteral("Joint frequency allocations of the demo range, ") + QString(200, u'x');
    data->Execute(QStringLiteral("update TableOfAllocation set Description = '%1' where ToaID = %2").arg(text).arg(demoToaId));
    auto form = OpenEditor(true);
    form->Tabs()->setCurrentIndex(ToaTabBands);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* box = qobject_cast<QLineEdit*>(form->DescriptionBox()->ValueBox());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), text);
    // The cursor at the start keeps the start in view.
    EXPECT_EQ(box->cursorPosition(), 0);
    form->CancelButton()->click();
}

namespace {

// The grid row of a band editor whose column shows the text.
int RowShowing(ctlGridEditor* editor, const char* field, const QString& text)
{
    FlexGrid* g = editor->Grid();
    const int col = g->ColIndex(QLatin1String(field));
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, col) == text)
            return r;
    return -1;
}

}  // namespace

// Bands, band 13 (406 - 420 MHz), Modify, Band 12, OK: refused, band 12 is another band's number;
// Band 99, OK, OK: the band up to 420 MHz keeps its own station classes and radio services as band
// 99, band 12 its own. And the rows of the band and palette grids, which live in the editor's
// working copies, offer no Up or Down that cannot move them.
TEST_F(ToaEditorTest, ABandRenumberedInItsDialogKeepsItsAllocations)
{
    const QStringList band12 = StoredAt(demoToaId, 406e6), band13 = StoredAt(demoToaId, 420e6);
    ASSERT_EQ(band13, (QStringList{"FB", "FX", "Fixed/P", "Land Mobile/P", "ML"}));
    ASSERT_EQ(band12, (QStringList{"Meteorological Aids/P", "SA", "SM"}));
    auto form = OpenEditor(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    struct Grid {
        int tab;
        int editor;
    };
    for (const Grid& g : {Grid{ToaTabStationTypes, 0}, Grid{ToaTabBands, 4}}) {
        form->Tabs()->setCurrentIndex(g.tab);
        ctlGridEditor* e = form->Editor(g.editor);
        SCOPED_TRACE(e->objectName().toStdString());
        ASSERT_GT(e->Grid()->Rows(), e->Grid()->FixedRows() + 2);
        for (const int row : {e->Grid()->FixedRows(), e->Grid()->FixedRows() + 1, e->Grid()->Rows() - 1}) {
            e->SetGridRow(row);
            EXPECT_TRUE(e->ModifyButton()->isEnabled()) << row;
            EXPECT_FALSE(e->UpButton()->isEnabled()) << row;
            EXPECT_FALSE(e->DownButton()->isEnabled()) << row;
        }
    }
    ctlGridEditor* bands = form->Editor(4);
    const int row = RowShowing(bands, "AllocationSeq", "13");
    ASSERT_GE(row, 0);
    ASSERT_EQ(bands->Grid()->TextMatrix(row, bands->Grid()->ColIndex("HighFreq")).isEmpty(), false);
    bands->SetGridRow(row);
    int dialogs_ = 0;
    bool refusedOpen = false;
    QStringList refusal;
    dialogs.OnModal("frmRecordEditor", [&](QObject* o) {
        auto* editor = qobject_cast<frmRecordEditor*>(o);
        editor->show();
        TakeMessages();
        TypeIntoRecordEditor(*editor, "AllocationSeq", "12");
        editor->OK();
        refusedOpen = editor->isVisible();
        refusal = TakeMessages();
        TypeIntoRecordEditor(*editor, "AllocationSeq", "99");
        editor->OK();
        ++dialogs_;
        return editor->isVisible() ? int(ModalRejected) : int(ModalAccepted);
    });
    bands->ModifyButton()->click();
    ASSERT_EQ(dialogs_, 1);
    EXPECT_TRUE(refusedOpen);
    EXPECT_EQ(refusal, QStringList{"Band number 12 is taken: another band has it, the band ending at 406000000 Hz. Give "
                                   "this band a number no other band has."});
    TakeMessages();
    form->OKButton()->click();
    ASSERT_FALSE(form->Canceled()) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(TakeMessages(), QStringList{});
    const qint32 saved = Scalar("select max(ToaID) from TableOfAllocation").toInt();
    ASSERT_NE(saved, demoToaId);
    EXPECT_EQ(StoredAt(saved, 420e6), band13);
    EXPECT_EQ(StoredAt(saved, 406e6), band12);
    EXPECT_EQ(Scalar(QStringLiteral("select AllocationSeq from AllocationFrequency where ToaID = %1 and HighFreq = 420000000")
                         .arg(saved))
                  .toInt(),
              99);
}

namespace {

// Types an upper edge, in MHz as the dialog shows it, into a band's dialog: a value with its unit,
// typed into the units control's value box.
void TypeUpperEdge(frmRecordEditor& dialog, double hz)
{
    ctlRecordEditor* ed = dialog.Editor();
    ed->Grid()->Select(ed->RowOfField("HighFreq"), 2);
    ed->SetGridRow(ed->RowOfField("HighFreq"));
    auto* box = ed->CurrentDataControl() ? ed->CurrentDataControl()->findChild<QLineEdit*>("txtValue") : nullptr;
    ASSERT_TRUE(box);
    box->selectAll();
    QTest::keyClicks(box, QString::number(hz / 1e6, 'f', 4));
}

}  // namespace

// Bands, band 13 (406 - 420 MHz), Modify, High Frequency past the upper edge of band 14, OK: the
// dialog refuses it naming the two bands and stays open; an edge within band 14 is taken, band 14
// then starts there, and each band keeps its own station classes and radio services. An overlap
// that reached the bands anyway is refused by Check's report and by OK, which saves nothing.
TEST_F(ToaEditorTest, AnUpperEdgePastTheNextBandsIsRefusedByTheDialogCheckAndOk)
{
    const double e13 = 420e6;
    const double e14 = Scalar(QStringLiteral("select min(HighFreq) from AllocationFrequency where ToaID = %1 and HighFreq > %2")
                                  .arg(demoToaId)
                                  .arg(QString::number(e13, 'g', 17)))
                           .toDouble();
    ASSERT_GT(e14, e13 + 2e6);
    const QStringList band13 = StoredAt(demoToaId, e13), band14 = StoredAt(demoToaId, e14);
    ASSERT_FALSE(band13.isEmpty());
    auto form = OpenEditor(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Tabs()->setCurrentIndex(ToaTabBands);
    ctlGridEditor* bands = form->Editor(4);
    const int row = RowShowing(bands, "AllocationSeq", "13");
    ASSERT_GE(row, 0);
    bands->SetGridRow(row);
    const QString hz = NumberToText(e14 + 1e6) + " Hz";
    const QString overlap = "Band 13 cannot end at " + hz + ": that is past the upper edge of band 14, " +
                            NumberToText(e14) + " Hz, and bands may not overlap. Give band 13 an upper edge below " +
                            NumberToText(e14) + " Hz, or first move the upper edge of band 14.";
    bool refusedOpen = false;
    QStringList refusal;
    const double within = (e13 + e14) / 2;
    dialogs.OnModal("frmRecordEditor", [&](QObject* o) {
        auto* editor = qobject_cast<frmRecordEditor*>(o);
        editor->show();
        TakeMessages();
        TypeUpperEdge(*editor, e14 + 1e6);
        editor->OK();
        refusedOpen = editor->isVisible();
        refusal = TakeMessages();
        TypeUpperEdge(*editor, within);
        editor->OK();
        return editor->isVisible() ? int(ModalRejected) : int(ModalAccepted);
    });
    bands->ModifyButton()->click();
    EXPECT_TRUE(refusedOpen);
    EXPECT_EQ(refusal, QStringList{overlap});
    // Leaving the tab and coming back: band 14 starts where band 13 now ends, band 13 still current.
    form->Tabs()->setCurrentIndex(ToaTabStationClassBands);
    form->Tabs()->setCurrentIndex(ToaTabBands);
    const int r13 = RowShowing(bands, "AllocationSeq", "13"), r14 = RowShowing(bands, "AllocationSeq", "14");
    ASSERT_GE(r13, 0);
    ASSERT_GE(r14, 0);
    FlexGrid* g = bands->Grid();
    EXPECT_EQ(g->TextMatrix(r14, g->ColIndex("LowFreq")), g->TextMatrix(r13, g->ColIndex("HighFreq")));
    EXPECT_NE(g->TextMatrix(r14, g->ColIndex("LowFreq")), g->TextMatrix(r13, g->ColIndex("LowFreq")));
    EXPECT_EQ(g->Row(), r13);

    // An edge past band 14's in the working bands (as no dialog lets it): Check reports it after
    // the band check's own refusal, and OK refuses it once, storing nothing.
    const RecordsetPtr rs = form->Workspace()->AllocationFrequencyRecordSet;
    for (rs->MoveFirst(); !rs->IsEOF() && CLng(rs->Fields("AllocationSeq").Value()) != 13;)
        rs->MoveNext();
    ASSERT_FALSE(rs->IsEOF());
    ASSERT_EQ(CDbl(rs->Fields("HighFreq").Value()), within);
    rs->Fields("HighFreq").SetValue(e14 + 1e6);
    rs->Update();
    TakeMessages();
    const QStringList printed = PrintedCheck(*form);
    EXPECT_EQ(TakeMessages(), QStringList{overlap});
    const int heading = printed.indexOf("Checking for bands that overlap or share a number.");
    ASSERT_GE(heading, 0) << printed.join('\n').toStdString();
    // The report wraps a long row at its blanks.
    EXPECT_TRUE(printed.mid(heading).join(' ').simplified().contains(overlap))
        << printed.mid(heading).join('\n').toStdString();
    const long versions = Count("TableOfAllocation");
    form->OKButton()->click();
    EXPECT_EQ(TakeMessages(), QStringList{overlap});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Tabs()->currentIndex(), int(ToaTabBands));
    EXPECT_EQ(Count("TableOfAllocation"), versions);

    // Corrected to the edge within band 14: saved, each band with its own.
    for (rs->MoveFirst(); !rs->IsEOF() && CLng(rs->Fields("AllocationSeq").Value()) != 13;)
        rs->MoveNext();
    rs->Fields("HighFreq").SetValue(within);
    rs->Update();
    form->OKButton()->click();
    ASSERT_FALSE(form->Canceled()) << TakeMessages().join(" | ").toStdString();
    const qint32 saved = Scalar("select max(ToaID) from TableOfAllocation").toInt();
    ASSERT_NE(saved, demoToaId);
    EXPECT_EQ(StoredAt(saved, within), band13);
    EXPECT_EQ(StoredAt(saved, e14), band14);
    EXPECT_EQ(Scalar(QStringLiteral("select LowFreq from AllocationFrequency where ToaID = %1 and HighFreq = %2")
                         .arg(saved)
                         .arg(QString::number(e14, 'g', 17)))
                  .toDouble(),
              within);
}

// Radio Services, a radio service deleted: the tab of the radio services per band no longer
// lists it, and Check finds what the Check of the saved table finds next.
TEST_F(ToaEditorTest, ADeletedRadioServiceIsGoneFromTheBandsTabAndFromTheCheck)
{
    const QString service = QStringLiteral("Radiolocation");
    ASSERT_GT(Count(QStringLiteral("RSStnClass where RadioService = '%1'").arg(service)), 0);
    auto form = OpenEditor(true);
    form->Tabs()->setCurrentIndex(ToaTabRadioServices);
    ctlGridEditor* services = form->Editor(2);
    const int row = RowShowing(services, "RadioService", service);
    ASSERT_GE(row, 0);
    services->SetGridRow(row);
    services->DeleteButton()->click();
    ASSERT_EQ(RowShowing(services, "RadioService", service), -1);
    form->Tabs()->setCurrentIndex(ToaTabRadioServiceBands);
    FlexGrid* grid = form->RadioServiceBandsGrid();
    const int col = grid->ColIndex("RadioService");
    ASSERT_GE(col, 0);
    ASSERT_GT(grid->Rows(), 1);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_NE(grid->TextMatrix(r, col), service) << r;
    const QStringList before = PrintedCheck(*form);
    // The radio service's station classes are allocated, but no radio service has them now.
    const QString all = before.join('\n');
    EXPECT_TRUE(all.contains("LR: ")) << all.toStdString();
    EXPECT_TRUE(all.contains("MR: ")) << all.toStdString();
    EXPECT_LT(all.count("None found.  GOOD."), 14);
    TakeMessages();
    dialogs.Answer(vbOK);
    form->OKButton()->click();
    ASSERT_FALSE(form->Canceled()) << TakeMessages().join(" | ").toStdString();
    const qint32 saved = Scalar("select max(ToaID) from TableOfAllocation").toInt();
    frmTOA next;
    next.SetConnection(data);
    next.SetDD_Dsp(dd.get());
    next.SetAccessRights(&rights);
    next.SetToaSqlKey(QStringLiteral("ToaID = %1").arg(saved));
    ASSERT_TRUE(next.Setup());
    EXPECT_EQ(PrintedCheck(next), before);
    next.CancelButton()->click();
}

// Bands, the top two deleted, New... with an upper edge of one of them: the new band (numbered by
// New as a deleted one was) starts with no station class or radio service; the band below keeps
// its own.
TEST_F(ToaEditorTest, TheTopTwoBandsDeletedAndOneAddedWithNewLeavesTheNewBandWithoutAllocations)
{
    const double second = Scalar(QStringLiteral("select max(HighFreq) from AllocationFrequency where ToaID = %1 and HighFreq < "
                                                "(select max(HighFreq) from AllocationFrequency where ToaID = %1)")
                                     .arg(demoToaId))
                              .toDouble();
    const double third = Scalar(QStringLiteral("select max(HighFreq) from AllocationFrequency where ToaID = %1 and HighFreq < %2")
                                    .arg(demoToaId)
                                    .arg(QString::number(second, 'g', 17)))
                             .toDouble();
    ASSERT_FALSE(StoredAt(demoToaId, second).isEmpty());
    const QStringList below = StoredAt(demoToaId, third);
    ASSERT_FALSE(below.isEmpty());
    auto form = OpenEditor(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Tabs()->setCurrentIndex(ToaTabBands);
    ctlGridEditor* bands = form->Editor(4);
    const int rows = bands->Grid()->Rows();
    bands->SetGridRow(rows - 1);
    TakeMessages();
    bands->DeleteButton()->click();
    bands->DeleteButton()->click();
    ASSERT_EQ(TakeMessages(), QStringList{});
    ASSERT_EQ(bands->Grid()->Rows(), rows - 2);
    dialogs.OnModal("frmRecordEditor", [&](QObject* o) {
        auto* editor = qobject_cast<frmRecordEditor*>(o);
        editor->show();
        TypeUpperEdge(*editor, second);
        editor->OK();
        return editor->Canceled() ? int(ModalRejected) : int(ModalAccepted);
    });
    bands->AddButton()->click();
    ASSERT_EQ(bands->Grid()->Rows(), rows - 1) << TakeMessages().join(" | ").toStdString();
    form->OKButton()->click();
    ASSERT_FALSE(form->Canceled()) << TakeMessages().join(" | ").toStdString();
    const qint32 saved = Scalar("select max(ToaID) from TableOfAllocation").toInt();
    ASSERT_NE(saved, demoToaId);
    EXPECT_EQ(StoredAt(saved, second), QStringList{});
    EXPECT_EQ(StoredAt(saved, third), below);
    EXPECT_EQ(Count(QStringLiteral("AllocationFrequency where ToaID = %1 and HighFreq = %2").arg(saved).arg(QString::number(second, 'g', 17))), 1);
}
