// The import as a user meets it: File, Import of a demo certification's export into a fresh data
// folder: the description, the list with its comparison texts and decisions, a changed decision,
// Apply and OK; and the same file again, found identical.
#include "../ExchangeFixture.h"

#include "exchange/ExportRun.h"
#include "exchange/ImportListRows.h"
#include "exchange/ui/frmImport.h"
#include "exchange/ui/frmImportList.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/ui/frmClassificationMarkings.h"

#include <QApplication>
#include "PressEscape.h"
#include "RecordingWaitWindow.h"
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// Each modal window is played by a handler registered by its name, which gets the open window and
// returns the user's answer. The click on Import runs the whole import, windows included, before
// it returns, so handlers and queued answers must be in place first and results can be checked
// right after.
class ImportDialogTest : public ExchangeTest {
protected:
    // Runs File, Import on the file; the list's handler sees the window before Apply.
    void ImportThroughTheDialog(const QString& file, const std::function<void(frmImportList&)>& onList)
    {
        // Registered before Import presses the button, because the list opens during that click.
        // The handler holds onList by reference, which is good only as long as this method runs.
        dialogs.OnModal("frmImportList", [&](QObject* o) {
            auto* list = static_cast<frmImportList*>(o);
            onList(*list);
            // One button does both jobs: this click applies, and the second one below closes the
            // list. The decisions are read between the two, after Apply has turned Add or Skip
            // into outcomes such as ADDED.
            list->OKButton()->click();  // Apply
            // Emptied so that a second import in the same test leaves just its own outcomes. Grid
            // row 0 is the header, so entry 0 here is grid row 1.
            listTexts.clear();
            for (int r = 1; r < list->Grid()->Rows(); ++r)
                listTexts << list->Grid()->TextMatrix(r, ImportListRows::ColAction);
            // The new caption and the disabled Cancel mark the point of no return: the records are
            // stored, and what is left is to close the window.
            EXPECT_EQ(list->OKButton()->text(), QStringLiteral("&OK"));
            EXPECT_FALSE(list->CancelButton()->isEnabled());
            list->OKButton()->click();
            return ModalAccepted;
        });
        frmImport dialog;
        Import(dialog, file);
    }
    // The Import dialog on the data folder, its Import pressed for the file.
    void Import(frmImport& dialog, const QString& file)
    {
        // The connection and the dictionary object go in before Setup. The name is then set by
        // code, which sends no focus-out event, so callers pass the full path with its extension.
        dialog.SetConnection(data);
        dialog.SetDD_Dsp(dd.get());
        dialog.Setup(QString());
        dialog.FileNameBox()->setText(file);
        dialog.ImportButton()->click();
    }
    // The Action column after the latest Apply, filled by ImportThroughTheDialog. Tests that
    // script the list themselves leave it empty.
    QStringList listTexts;
};

}  // namespace

// Two imports of one file into one data folder: the first adds the certification, the second has
// to recognise it. The second therefore runs without another FreshDataFolder.
TEST_F(ImportDialogTest, FileImportListsComparesAndAppliesTheRecords)
{
    const QString system = QStringLiteral("Ridgeline Microwave Backbone");
    // Exported while the demo certification is still in the database. The fresh folder that
    // follows holds no certification, so the first import finds nothing to compare with.
    const QString file = ExportOf(system);
    FreshDataFolder();
    // Filled inside the handler, while the list exists, and judged after the import has ended.
    QStringList comparisons;
    ImportThroughTheDialog(file, [&](frmImportList& list) {
        FlexGrid& grid = *list.Grid();
        EXPECT_EQ(list.OKButton()->text(), QStringLiteral("&Apply"));
        EXPECT_TRUE(grid.ColHidden(ImportListRows::ColSrcSqlId));
        EXPECT_FALSE(grid.ColHidden(ImportListRows::ColAction));
        EXPECT_EQ(grid.TextMatrix(0, ImportListRows::ColComparisonResults), QStringLiteral("Comparison Results"));
        EXPECT_EQ(grid.TextMatrix(1, ImportListRows::ColType), QStringLiteral("Certification"));
        EXPECT_EQ(grid.TextMatrix(1, ImportListRows::ColID).isEmpty(), false);
        for (int r = 1; r < grid.Rows(); ++r)
            comparisons << grid.TextMatrix(r, ImportListRows::ColComparisonResults);
        // Texts wrap, and the ID column takes the width the others leave, also after a resize.
        EXPECT_TRUE(grid.WordWrap());
        // The widths follow the viewport, so the window has to be shown and its resize events
        // delivered before they are measured.
        list.show();
        list.resize(1100, 500);
        QApplication::processEvents();
        // The sum of the four shown columns has to match the viewport, with both sides in twips.
        // At 96 dpi a pixel is 15 twips, so the tolerances of 15 and 30 below allow for one and
        // two pixels of rounding.
        const int filled = grid.ColWidth(ImportListRows::ColAction) + grid.ColWidth(ImportListRows::ColType) +
                           grid.ColWidth(ImportListRows::ColID) +
                           grid.ColWidth(ImportListRows::ColComparisonResults);
        EXPECT_NEAR(grid.ColWidth(ImportListRows::ColAction), 1400, 15);
        EXPECT_NEAR(filled, grid.PixelsToTwipsX(grid.viewport()->width()), 30);
        // The user skips the certification: its dependents follow.
        bool cancel = false;
        // The grid's signals are raised by hand in place of a user's typing. The handler answers
        // through cancel: false lets the edit begin. It is still false when the Type column is
        // tried next, so the true there comes from the handler.
        emit grid.BeforeEdit(1, ImportListRows::ColAction, cancel);
        EXPECT_FALSE(cancel);
        emit grid.BeforeEdit(1, ImportListRows::ColType, cancel);
        EXPECT_TRUE(cancel) << "only the decision is edited";
        // The cell is written before AfterEdit is raised, because the signal carries just row and
        // column and the new decision has to be read from the grid.
        grid.SetTextMatrix(1, ImportListRows::ColAction, QStringLiteral("Skip"));
        emit grid.AfterEdit(1, ImportListRows::ColAction);
        for (int r = 2; r < grid.Rows(); ++r)
            EXPECT_EQ(grid.TextMatrix(r, ImportListRows::ColAction), QStringLiteral("Skip"));
        // ... and changes its mind.
        grid.SetTextMatrix(1, ImportListRows::ColAction, QStringLiteral("Add"));
        // With the decision back at Add, the Apply that follows this handler stores the
        // certification. Left at Skip, the outcome would not be ADDED and the count in the
        // database would not be 1.
        emit grid.AfterEdit(1, ImportListRows::ColAction);
    });
    // Stops the test here if the list had no rows, since first() must not be called on an empty
    // list.
    ASSERT_FALSE(comparisons.isEmpty());
    EXPECT_EQ(comparisons.first(), QStringLiteral("No matching record in database"));
    ASSERT_FALSE(listTexts.isEmpty());
    EXPECT_EQ(listTexts.first(), QStringLiteral("ADDED"));
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Certification where System = ") +
                              clsDD_Dsp::SqlLiteral(system)),
              1);
    // Looks up the description message among the recorded dialogs and cuts it into lines. If it
    // was not shown the result is an empty list, which fails the size check below before a line is
    // indexed.
    const QStringList description = [this] {
        for (const DialogRecord& r : dialogs.Shown())
            if (r.title == QLatin1String("File Description"))
                return r.text.split(QStringLiteral("\r\n"));
        return QStringList();
    }();
    ASSERT_GE(description.size(), 5);
    EXPECT_EQ(description[2], QStringLiteral("1 Certifications"));
    EXPECT_TRUE(description[3].startsWith(QLatin1String("Exported on ")));

    // The printed list carries every shown text whole, however narrow its column on screen.
    dialogs.OnModal("frmClassificationMarkings", [](QObject* o) {
        // The OK is pressed, but the answer comes from the dialog's own Canceled, so a window that
        // did not accept its OK is reported as rejected.
        auto* d = static_cast<frmClassificationMarkings*>(o);
        d->OkButton()->click();
        return d->Canceled() ? ModalRejected : ModalAccepted;
    });
    QString printed;
    // Collects the text operations of all pages, counted from 1, into one string. A text that was
    // wrapped arrives in several pieces, which the joining puts next to each other again.
    dialogs.OnModal("frmPrintPreview", [&](QObject* o) {
        print::PrintDoc& doc = qobject_cast<frmPrintPreview*>(o)->VSPrinter();
        for (int p = 1; p <= doc.PageCount(); ++p)
            for (const print::PrintOp& op : doc.Page(p).ops)
                if (op.kind == print::PrintOp::Text)
                    printed += op.text;
        return ModalAccepted;
    });
    QStringList shownTexts;
    // The same file into the same folder: the certification stored by the first import is now
    // there to be compared with.
    ImportThroughTheDialog(file, [&](frmImportList& list) {
        EXPECT_EQ(list.Grid()->TextMatrix(1, ImportListRows::ColComparisonResults),
                  QStringLiteral("IDENTICAL record found in database"));
        bool cancel = false;
        emit list.Grid()->BeforeEdit(1, ImportListRows::ColAction, cancel);
        EXPECT_TRUE(cancel) << "an identical record keeps its decision";
        FlexGrid& grid = *list.Grid();
        // Squeezes the shown columns to 500 twips, about 33 pixels at 96 dpi, far less than the
        // longer texts need. A print that followed the screen widths by cutting texts would lose
        // part of them.
        for (int c = 0; c < grid.Cols(); ++c)
            if (!grid.ColHidden(c))
                grid.SetColWidth(c, 500);
        // Gathers what the print must contain, header row included. Hidden columns and empty cells
        // are left out, and this happens before Print is pressed and before Apply changes the
        // decisions.
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                if (!grid.ColHidden(c) && !grid.TextMatrix(r, c).isEmpty())
                    shownTexts << grid.TextMatrix(r, c);
        list.PrintButton()->click();
    });
    ASSERT_FALSE(printed.isEmpty());
    // Wrapping may drop or move blanks at the line breaks, so blanks are taken out of both sides
    // before they are compared.
    printed.remove(u' ');
    for (const QString& text : std::as_const(shownTexts)) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(printed.contains(QString(text).remove(u' ')));
    }
    // An identical record is skipped, and the count over the whole table shows that no second
    // certification came in beside the first.
    EXPECT_EQ(listTexts.first(), QStringLiteral("SKIPPED"));
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Certification")), 1);
}

// After Apply has stored the rows, Cancel is disabled; Esc and the title-bar close then close
// the list as OK does: the import is done, not counted as cancelled. Before Apply they cancel.
TEST_F(ImportDialogTest, EscAndTheCloseBoxAfterApplyCloseTheListAsOK)
{
    const QString system = QStringLiteral("Ridgeline Microwave Backbone");
    const QString file = ExportOf(system);
    // Both ways of closing start from a fresh folder, so the count of 1 at the end belongs to that
    // pass alone. The exported file is used again for each.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        FreshDataFolder();
        // Both flags start at the value that fails the test, so a handler that did not run cannot
        // pass for a good result.
        bool leftOpen = true;
        bool canceledAfter = true;
        dialogs.OnModal("frmImportList", [&](QObject* o) {
            auto* list = static_cast<frmImportList*>(o);
            list->OKButton()->click();  // Apply
            EXPECT_FALSE(list->CancelButton()->isEnabled());
            int result = ModalRejected;
            if (closeBox) {
                // The window must really be on screen here: close() is then seen to hide it, which
                // isVisible reports.
                list->show();
                (void)QTest::qWaitForWindowExposed(list);
                EXPECT_TRUE(list->close());
                leftOpen = list->isVisible();
                // The handler has to return what the dialog itself decided, so the result set by
                // the closing is passed on instead of a fixed answer.
                result = list->result() == QDialog::Accepted ? ModalAccepted : ModalRejected;
            } else {
                // Sends the key to the list, stores in leftOpen whether the window stayed open,
                // and gives back the modal result.
                result = testsupport::PressEscape(o, &leftOpen);
            }
            // Read in the handler, after the closing and while the list still exists. With Cancel
            // disabled, the closing must not have marked the list as cancelled.
            canceledAfter = list->Canceled();
            return result;
        });
        frmImport dialog;
        Import(dialog, file);
        EXPECT_FALSE(leftOpen);
        EXPECT_FALSE(canceledAfter);
        // The outcome travels from the list to the Import dialog: records stored means imported,
        // although the window was closed without its OK button.
        EXPECT_TRUE(dialog.Imported());
        EXPECT_FALSE(dialog.Canceled());
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Certification where System = ") +
                                  clsDD_Dsp::SqlLiteral(system)),
                  1);
    }
    // Before Apply, Esc is Cancel: nothing is stored.
    FreshDataFolder();
    bool canceled = false;
    dialogs.OnModal("frmImportList", [&](QObject* o) {
        // No Apply comes first this time, so the same key now has the opposite meaning. Canceled
        // is read after the key has been handled.
        const int result = testsupport::PressEscape(o);
        canceled = static_cast<frmImportList*>(o)->Canceled();
        return result;
    });
    frmImport dialog;
    Import(dialog, file);
    EXPECT_TRUE(canceled);
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Certification")), 0);
}

// Leaving the file box completes the name. A typed extension stays, whatever it is, and in
// report.old.kvl the last one counts; a name without one, or with a bare dot at its end, gets
// .kvl.
TEST_F(ImportDialogTest, ATypedNameKeepsItsExtensionAndAMissingFileIsNamed)
{
    frmImport dialog;
    dialog.SetConnection(data);
    dialog.SetDD_Dsp(dd.get());
    dialog.Setup(QString());
    const QString dir = QDir::toNativeSeparators(tmp.filePath(QStringLiteral("in")));
    // Without the C++ escapes, the last case types two backslashes after the drive and has one
    // left: the doubled separator is folded and .kvl is added in the same step.
    const struct {
        QString typed, left;
    } cases[] = {
        {dir + QStringLiteral("/h.sh"), dir + QStringLiteral("/h.sh")},
        {dir + QStringLiteral("/export.xml"), dir + QStringLiteral("/export.xml")},
        {dir + QStringLiteral("/report.old.kvl"), dir + QStringLiteral("/report.old.kvl")},
        {dir + QStringLiteral("/h"), dir + QStringLiteral("/h.kvl")},
        {dir + QStringLiteral("/h."), dir + QStringLiteral("/h.kvl")},
        {QStringLiteral("C:\\\\in\\h"), QStringLiteral("C:\\in\\h.kvl")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialog.FileNameBox()->setText(c.typed);
        // The event is sent straight to the box, so the test does not depend on a window having
        // the focus. sendEvent returns after it is handled, and the text can be read at once.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(dialog.FileNameBox(), &out);
        EXPECT_EQ(dialog.FileNameBox()->text(), c.left);
    }
    dialog.FileNameBox()->setText(dir + QStringLiteral("/h.sh"));
    // Forgets earlier dialogs, so that Last() is the answer to this press of Import. The name in
    // the box has an extension, so no .kvl is added to it and the message is about h.sh itself.
    dialogs.ClearShown();
    dialog.ImportButton()->click();
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("File does not exist."));
    EXPECT_EQ(dialogs.Last()->buttons, vbOKOnly);
}

// Three runs in one folder, in an order that matters: the cancelled and the failed run must leave
// it empty, so the transmitters counted at the end come from the last run.
TEST_F(ImportDialogTest, ARunThatReachesItsEndClosesTheDialogAndMendsOldTuningMethods)
{
    // The certification's transmitters carry an old spelling of their tuning method.
    const QString system = QStringLiteral("Ridgeline Microwave Backbone");
    // Changed before the export, so that the file carries the old spelling. The joins go from
    // transmitter over station to certification and limit the change to the transmitters of this
    // system.
    data->Execute(QStringLiteral("update Transmitter set TxTuneMethod = 'Microprocessor' where TxID in (select "
                                 "TxID from StationTransmitter u join Stations s on s.StationID = u.StationID join "
                                 "Certification c on c.CertificationID = s.CertificationID where c.System = ") +
                  clsDD_Dsp::SqlLiteral(system) + u')');
    const QString file = ExportOf(system);
    FreshDataFolder();
    // Hands back the dialog itself, so that the caller can still ask whether it is visible after
    // the run. The temporary lives until the end of the EXPECT statement that uses it.
    const auto run = [&](const QString& name, bool cancelList) {
        // cancelList is captured by value, because the handler stays registered after this call of
        // run has returned.
        dialogs.OnModal("frmImportList", [cancelList](QObject* o) {
            auto* list = static_cast<frmImportList*>(o);
            if (cancelList) {
                list->CancelButton()->click();
                return ModalRejected;
            }
            list->OKButton()->click();
            list->OKButton()->click();
            return ModalAccepted;
        });
        auto dialog = std::make_unique<frmImport>();
        dialog->SetConnection(data);
        dialog->SetDD_Dsp(dd.get());
        dialog->Setup(QString());
        // A dialog that was not shown is invisible anyway. Shown first, it makes isVisible() tell
        // whether the run closed it.
        dialog->show();
        dialog->FileNameBox()->setText(name);
        dialog->ImportButton()->click();
        return dialog;
    };
    // A cancelled list ends the run: the dialog goes, nothing is stored.
    EXPECT_FALSE(run(file, true)->isVisible());
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Certification")), 0);
    // A run that stops before its end keeps the dialog for another try.
    EXPECT_TRUE(run(tmp.filePath(QStringLiteral("missing.kvl")), false)->isVisible());
    // Applied: the old spellings are mended at once.
    EXPECT_FALSE(run(file, false)->isVisible());
    // Rules out an empty table, in which the next check, for no old spellings, would hold without
    // any mending.
    EXPECT_GT(Count(data, QStringLiteral("select count(*) from Transmitter")), 0);
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Transmitter where TxTuneMethod = 'Microprocessor'")), 0);
    EXPECT_GT(Count(data, QStringLiteral("select count(*) from Transmitter where TxTuneMethod = "
                                         "'Microprocessor Controlled Synthesizer'")),
              0);
}

// The file taken away while the list is shown: Apply asks for it back until it is there or the
// user gives up, and giving up writes nothing.
TEST_F(ImportDialogTest, AFileThatDisappearedIsAskedForUntilCancel)
{
    const QString system = QStringLiteral("Ridgeline Microwave Backbone");
    const QString file = ExportOf(system);
    FreshDataFolder();
    // The baseline for the check at the end: giving up must leave the number of certifications
    // where it was.
    const int before = Count(data, QStringLiteral("select count(*) from Certification"));
    bool okEnabled = true;
    dialogs.OnModal("frmImportList", [&](QObject* o) {
        auto* list = static_cast<frmImportList*>(o);
        // Renamed once the list is up, so the file could be read for the listing but is gone when
        // Apply needs it again.
        QFile::rename(file, file + QStringLiteral(".away"));
        // Two answers queued in order: OK makes Apply look again, the file is still away, and
        // Cancel then gives up. That is why the message is expected exactly twice.
        dialogs.Answer(vbOK);
        dialogs.Answer(vbCancel);
        list->OKButton()->click();  // Apply
        // After the user gave up, Apply is no longer offered, and the list is left through Cancel.
        okEnabled = list->OKButton()->isEnabled();
        list->CancelButton()->click();
        return ModalRejected;
    });
    frmImport dialog;
    Import(dialog, file);
    // Sorts the recorded dialogs into requests for the file, known by their text, and errors of
    // the apply, known by their title.
    QStringList asked, errors;
    for (const DialogRecord& r : dialogs.Shown()) {
        if (r.text.contains(QLatin1String("has disappeared!")))
            asked << r.text;
        if (r.title == QLatin1String("ERROR in module frmImportList.DoApply"))
            errors << r.text;
    }
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.first(), QStringLiteral("The import file, ") + file +
                                 QStringLiteral(", has disappeared!\r\n\r\nIf the file was on removable media, "
                                                "please put it back in the drive."));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Error importing data.\r\n\r\nUser canceled import.")});
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Certification")), before);
}

// While the records are copied, which cannot be stopped half-way, the progress window offers no
// Cancel; before that it does. The bar moves table by table while the records are rekeyed and
// while they are added; a Cancel while they are rekeyed stops the apply with nothing written.
TEST_F(ImportDialogTest, TheCopyOfTheRecordsOffersNoCancel)
{
    const QString file = ExportOf(QStringLiteral("Ridgeline Microwave Backbone"));
    FreshDataFolder();
    const int before = Count(data, QStringLiteral("select count(*) from Certification"));
    {
        // The recorder takes the place of the progress window for as long as it lives. The braces
        // end this one before the second part of the test sets up its own.
        testsupport::ScopedRecordingWait wait;
        wait.cancelAtLine1 = QStringLiteral("Rekeying records.  Please wait...");
        dialogs.OnModal("frmImportList", [&](QObject* o) {
            auto* list = static_cast<frmImportList*>(o);
            list->OKButton()->click();  // Apply
            EXPECT_FALSE(list->OKButton()->isEnabled());
            list->CancelButton()->click();
            return ModalRejected;
        });
        frmImport dialog;
        Import(dialog, file);
        QStringList errors;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.title == QLatin1String("ERROR in module frmImportList.DoApply"))
                errors << r.text;
        // A Cancel in the progress window ends in the same error message as a missing file does,
        // but with no reason after the blank line.
        EXPECT_EQ(errors, QStringList{QStringLiteral("Error importing data.\r\n\r\n")});
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Certification")), before);
    }
    // The cancelled apply wrote nothing, so the same folder serves for a full run, and its first
    // record must again come out as ADDED.
    testsupport::ScopedRecordingWait wait;
    ImportThroughTheDialog(file, [](frmImportList&) {});
    ASSERT_EQ(listTexts.value(0), QStringLiteral("ADDED"));
    // Picks the bar values recorded while the given line was shown. updates and shown are read
    // side by side, entry i of one belonging to entry i of the other; value(i) gives an empty text
    // where shown is shorter.
    const auto stepsOf = [&wait](const QString& line) {
        QList<int> steps;
        for (qsizetype i = 0; i < wait.updates.size(); ++i)
            if (wait.shown.value(i).startsWith(line + QStringLiteral(" / ")))
                steps << wait.updates[i];
        return steps;
    };
    const QList<int> rekeyed = stepsOf(QStringLiteral("Rekeying records.  Please wait..."));
    const QList<int> added = stepsOf(QStringLiteral("Adding records..."));
    ASSERT_GT(rekeyed.size(), 2) << wait.shown.join(u'|').toStdString();
    // The bar starts at 1 and does not go back. Equal neighbours would pass here.
    EXPECT_TRUE(std::is_sorted(rekeyed.cbegin(), rekeyed.cend()) && rekeyed.first() == 1);
    EXPECT_EQ(added, rekeyed) << "one step per table in both walks";
    // The copy has two texts: this line is the one checked for a missing Cancel, while the bar
    // steps above were taken from "Adding records...".
    EXPECT_TRUE(wait.linesWithoutCancel.contains(QStringLiteral("Adding records.  Please wait...")))
        << wait.lines.join(u'|').toStdString();
    // Being absent from linesWithoutCancel proves something only for a line that was shown, so
    // skipping and rekeying are both looked up in lines as well.
    EXPECT_TRUE(wait.lines.contains(QStringLiteral("Skipping...")));
    EXPECT_FALSE(wait.linesWithoutCancel.contains(QStringLiteral("Skipping...")));
    EXPECT_FALSE(wait.linesWithoutCancel.contains(QStringLiteral("Rekeying records.  Please wait...")));
    EXPECT_TRUE(wait.lines.contains(QStringLiteral("Rekeying records.  Please wait...")));
}

// The windows of the apply: skipping and deleting the replaced records carry the program's name,
// the rekeying and the copy "Import".
TEST_F(ImportDialogTest, TheSkippingAndDeletingWindowsCarryTheProgramsName)
{
    // An antenna type (a record without versions) exported, then changed here: the file's
    // replaces it.
    const QString code = CStr(ddrs::Scalar(data, QStringLiteral("select min(AntennaTypeCode) from AntennaType")));
    // Exported before the record is changed, and with no fresh folder afterwards, so the import
    // finds the same code with other contents and replaces it.
    const QString file = ExportOfKind(QStringLiteral("AntennaType"),
                                      QStringLiteral("select * from AntennaType where AntennaTypeCode = ") +
                                          clsDD_Dsp::SqlLiteral(code));
    ddrs::Execute(data, QStringLiteral("update AntennaType set EntityType = 'Changed' where AntennaTypeCode = ") +
                            clsDD_Dsp::SqlLiteral(code));
    testsupport::ScopedRecordingWait wait;
    ImportThroughTheDialog(file, [](frmImportList&) {});
    ASSERT_EQ(listTexts.value(0), QStringLiteral("REPLACED"));
    // Titles are recorded as the line shown, a bar and the window's title, so one text checks both
    // which step ran and the name it carried.
    const QString program = modKavloUtilities::ProgramName();
    for (const QString& expected :
         {QStringLiteral("Skipping... | ") + program, QStringLiteral("Deleting replaced records.  Please wait... | ") + program,
          QStringLiteral("Rekeying records.  Please wait... | Import")})
        EXPECT_TRUE(wait.titles.contains(expected)) << expected.toStdString() << "\n"
                                                    << wait.titles.join(u'\n').toStdString();
}

// A certifier's purge and replace of a location file asks what it keeps and replaces, and says at
// its end what it added, kept, replaced and removed.
TEST_F(ImportDialogTest, ALocationPurgeTellsWhatItKeptReplacedAndRemoved)
{
    const QString file = ExportOfKind(QStringLiteral("Location"), QStringLiteral("select * from Location"), true);
    // Rights that answer yes for a certifier and no for a review engineer. The dialog gets just
    // its address, so it is declared first and outlives the dialog.
    struct Certifier : AccessRightsView {
        bool IsCertifier() const override { return true; }
        bool IsReviewEngineer() const override { return false; }
    } certifier;
    // Answers are used up in the order the questions appear, so the description must come before
    // the purge question.
    dialogs.Answer(vbOK);    // the file's description
    dialogs.Answer(vbYes);   // purge and replace
    frmImport dialog;
    dialog.SetAccessRights(&certifier);
    Import(dialog, file);
    QStringList told;
    for (const DialogRecord& r : dialogs.Shown())
        if (r.title == QLatin1String("Purge/Replace on Import"))
            told << r.text;
    // Checked before the two texts are indexed: told[0] is the question asked beforehand, told[1]
    // the summary at the end.
    ASSERT_EQ(told.size(), 2) << "the question and the closing line";
    EXPECT_TRUE(told[0].contains(QLatin1String("the used Locations the file does not hold are kept"))) << told[0].toStdString();
    // Fixed parts of the sentence are compared, as the numbers between them depend on the demo
    // data.
    EXPECT_TRUE(told[1].startsWith(QLatin1String("The "))) << told[1].toStdString();
    EXPECT_TRUE(told[1].contains(QLatin1String("Locations of the import file were added. Of the ")))
        << told[1].toStdString();
    EXPECT_TRUE(dialog.Imported());
}
